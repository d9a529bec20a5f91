// The SIF link between the EE and the IOP: the guest's SIF DMA, the SIF commands and RPC calls
// it carries, the host RPC servers that answer them, and the queue of packets bound for the EE.
//
// Everything here runs on the EE thread (inside the kernel's SifSetDma, the scheduler and the
// IOP model it steps); nothing is locked.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

// A host RPC server: (procedure, request bytes) -> reply bytes. The reply is written into the
// caller's receive area, cut or zero-filled to its size.
using RpcHandler = std::function<std::vector<u8>(u32 procedure, const std::vector<u8>& request)>;

// The little-endian word at offset of a request or packet; 0 where it lies past the end.
inline u32 PacketWord(const std::vector<u8>& bytes, size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  u32 v;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// A reply or packet of the given little-endian words.
std::vector<u8> PacketWords(std::initializer_list<u32> words);

// The guest's SifSetDma: count descriptors of four words (source, destination, size,
// attributes) at list, carried out at once and in order.
void SifDma(u32 list, u32 count);

// The host implementation of a server id, replacing any earlier one.
void RegisterRpcServer(u32 id, RpcHandler handler);

// Queues the 64-byte RPC end of a request packet (command 0x80000009 bind, 0x8000000A call),
// due now plus the pending delay, and asks the running guest thread to yield soon.
void QueueEnd(const std::vector<u8>& request, u32 command, u32 server, u32 receive, u32 completion);
// QueueEnd of a call that an interpreted module served.
void QueueRpcEnd(const std::vector<u8>& request, u32 server, u32 receive, u32 completion);
// The next RPC end queued is due ns nanoseconds of guest time after it is queued.
void DelayRpcReply(u64 ns);
// A SIF command packet from the IOP side, due at once.
void QueueIopPacket(std::vector<u8> packet);

// True when a packet is queued, the EE has set its receive address and the first packet is due.
bool IopReplyPending();
// The number of packets in the queue.
u64 IopRepliesQueued();
// The number of RPC ends among them.
u64 IopRpcEndsQueued();
// Delivers the first packet when it is due: writes it at the EE receive address and raises DMA
// channel 5. False when nothing was delivered.
bool DeliverIopReply();

}  // namespace zo2zori
