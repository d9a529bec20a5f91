// The SIF link. Stand-in until the SIF DMA and RPC code is built: a transfer ends the run, so no
// reply is ever queued.
#include "host/iop.h"

#include "zo2zori/errors.h"

namespace zo2zori {

void SifDma(u32, u32) { throw Unimplemented{"SIF DMA to the IOP: the SIF link is not built yet"}; }

bool DeliverIopReply() { return false; }

bool IopReplyPending() { return false; }

}  // namespace zo2zori
