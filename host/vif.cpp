/*
 * Keeps one stream object per VIF, built on first use, and ends the run with Unimplemented once
 * command words reach either; an empty run of words passes.
 */
#include "host/vif.h"

#include "zo2zori/errors.h"

namespace zo2zori {

void VifStream::Words(const u32*, u32 count, u32) {
  if (count == 0) return;
  throw Unimplemented{std::string(unit1 ? "VIF1" : "VIF0") + " command stream: the VIF command decoder is not built yet"};
}

void VifStream::Word(u32) {
  throw Unimplemented{std::string(unit1 ? "VIF1" : "VIF0") + " command stream: the VIF command decoder is not built yet"};
}

std::string VifStream::Summary() const { return ""; }

void VifStream::FlushDeferred() {
  // With deferral at zero this returns at once, so JoinVif1 can call it on every join.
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
