// The VIF0/VIF1 command streams, as far as guest memory needs them now: the deferred UNPACKs
// that must be made visible before the EE thread touches VU1 data memory. The command decoder
// and the unpacker join this with the VIF code.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori {

struct VifStream {
  // Set while UNPACKs are being deferred; nothing defers until the unpacker exists.
  u8 deferral = 0;

  // Executes every deferred UNPACK in order, writing VU memory as the UNPACK would have.
  void FlushDeferred();
};

VifStream& Vif0();
VifStream& Vif1();

}  // namespace zo2zori
