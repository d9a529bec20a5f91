// The SIF link between the EE and the IOP, as the kernel and the scheduler reach it.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori {

// The guest's SifSetDma: count descriptors of four words at descriptors.
void SifDma(u32 descriptors, u32 count);
// Delivers the next due RPC-end packet into the EE's receive buffer; false when none is due.
bool DeliverIopReply();
// True when a reply is queued and due.
bool IopReplyPending();

}  // namespace zo2zori
