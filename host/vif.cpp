#include "host/vif.h"

#include "zo2zori/errors.h"

namespace zo2zori {

void VifStream::FlushDeferred() {
  if (!deferral) return;
  throw Unimplemented{"VIF UNPACK: deferred unpacks are not built yet"};
}

VifStream& Vif0() {
  static VifStream stream;
  return stream;
}

VifStream& Vif1() {
  static VifStream stream;
  return stream;
}

}  // namespace zo2zori
