// The SIF link: SIF DMA descriptor lists, the SIF commands they carry, RPC bind and call answered
// by host servers or handed to the IOP model, and the FIFO queue of packets for the EE with
// their due times.
#include "host/iop/iop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <new>
#include <string>
#include <utility>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/iop/iop_vm.h"
#include "host/iop/loadfile.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

// Ids with the top bit set are the link's own commands. Command handles those listed here except
// kRpcEnd, which goes the other way: QueueEnd puts it into packets for the EE.
constexpr u32 kSetReceiveAddress = 0x80000000;
constexpr u32 kSetRegister = 0x80000001;
constexpr u32 kIopReset = 0x80000003;
constexpr u32 kRpcEnd = 0x80000008;
constexpr u32 kRpcBind = 0x80000009;
constexpr u32 kRpcCall = 0x8000000A;

constexpr u32 kIopRam = 0x1C000000;
constexpr u32 kIopDataLimit = 0x17FFFF;  // the highest IOP address SIF DMA writes
// Bind numbers host servers from these, starting one step above the base. The base lies just past
// kIopDataLimit, so SifDma does not store data blocks that start at these addresses; they serve as
// handles.
constexpr u32 kHostServerBase = 0x180000;
constexpr u32 kHostServerStep = 0x400;

// A packet waiting for the EE. rpc_end must be set before Enqueue, which counts by it, and
// DeliverIopReply counts down by the same flag.
struct Reply {
  std::vector<u8> packet;
  u64 due = 0;  // guest ns; 0: at once
  bool rpc_end = false;
};

// rpc_ends must equal the number of replies flagged rpc_end, so entries should enter through
// Enqueue and leave through DeliverIopReply. A receive_address of 0 means the EE has not given one
// yet, and the queue waits.
struct Iop {
  u32 receive_address = 0;
  std::map<u32, u32> registers;
  std::map<u32, u32> bindings;  // server id -> host server address
  std::deque<Reply> replies;
  u64 rpc_ends = 0;  // RPC ends among the replies
  u64 pending_delay = 0;
};

Iop& State() {
  static Iop iop;
  return iop;
}

std::map<u32, RpcHandler>& Servers() {
  static std::map<u32, RpcHandler> servers;
  return servers;
}

// Also drops the registered handlers, so host servers have to be registered again after a reset.
void ResetSif() {
  State() = Iop{};
  Servers().clear();
}

const testing::ResetHook kReset("sif", 10, ResetSif);

// Does no bounds check: bytes must already hold offset + 4 bytes.
void PutWord(std::vector<u8>& bytes, size_t offset, u32 value) { std::memcpy(bytes.data() + offset, &value, 4); }

// The unsigned subtractions test both ends at once: an address below the base wraps to a huge
// value and fails. Only the start of a range is judged here; ReadBlock leaves its length to
// Translate.
bool PlainRegion(u32 address) {
  const u32 e = FoldAddress(address);
  return e < Memory::kRamSize || e - kIopRam < Memory::kIopRamSize || e - 0x70000000u < Memory::kScratchpadSize;
}

[[noreturn]] void NoRoom(const char* what, u64 size, u32 address) {
  char text[160];
  std::snprintf(text, sizeof text, "SIF: %s of %llu bytes at 0x%08X does not fit in host memory", what,
                static_cast<unsigned long long>(size), address);
  throw Unimplemented{text};
}

// size bytes of guest memory from source. One copy when the range is EE RAM, IOP RAM or the
// scratchpad as one range; otherwise byte by byte, so that the first byte outside guest memory
// stops the run before the block grows past what guest memory can hold.
std::vector<u8> ReadBlock(u32 source, u32 size) {
  Memory& memory = GuestMemory();
  std::vector<u8> block;
  try {
    if (PlainRegion(source)) {
      if (const u8* host = memory.Translate(source, size)) {
        block.assign(host, host + size);
        return block;
      }
    }
    // size is a guest word and may be close to 4 GiB, so at most 64 KiB is reserved up front and
    // the block grows only as bytes are really read.
    block.reserve(size < 0x10000u ? size : 0x10000u);
    for (u32 i = 0; i < size; ++i) block.push_back(static_cast<u8>(memory.Read(source + i, 1)));
  } catch (const std::bad_alloc&) {
    NoRoom("a SIF DMA block", size, source);
  }
  return block;
}

// Writes bytes at address and zeros after them up to total bytes: one copy where guest memory
// allows it, byte by byte through Memory::Write otherwise.
void WriteArea(u32 address, const u8* bytes, u32 length, u32 total) {
  Memory& memory = GuestMemory();
  memory.WriteBytes(address, bytes, length);
  static const u8 kZeros[4096] = {};
  // With length 12 and total 10000 the zeros go out as 4096, 4096 and 1796 bytes. When length
  // already reaches total, nothing is added.
  for (u32 done = length; done < total;) {
    const u32 n = total - done < sizeof kZeros ? total - done : static_cast<u32>(sizeof kZeros);
    memory.WriteBytes(address + done, kZeros, n);
    done += n;
  }
}

void Enqueue(Reply reply) {
  Iop& iop = State();
  if (reply.rpc_end) ++iop.rpc_ends;
  iop.replies.push_back(std::move(reply));
  RequestDelivery();
}

// The text starts at byte 24 and ends at a zero byte, at the length in word 16 (capped at 80) or
// at the end of the packet. What follows its first space is the image path; without a space no
// image is chosen.
void IopReset(const std::vector<u8>& packet) {
  const u32 limit = std::min<u32>(PacketWord(packet, 16), 80);
  std::string text;
  for (size_t i = 24; i < packet.size() && text.size() < limit && packet[i] != 0; ++i) {
    text.push_back(static_cast<char>(packet[i]));
  }
  const size_t space = text.find(' ');
  const std::string path = space == std::string::npos ? std::string() : text.substr(space + 1);
  Note("sif reset", "SIF: IOP reboot: " + (text.empty() ? std::string("(the ROM's modules)") : text));
  if (!path.empty()) UseIopImage(path);
}

// A server of the IOP model comes before a host server with the same id, and gets no entry in
// bindings.
void Bind(const std::vector<u8>& packet) {
  const u32 id = PacketWord(packet, 32);
  u32 key = 0, buffer = 0, callback = 0;
  if (iop::RpcServer(id, &key, &buffer, &callback)) {
    Note("bind " + Hex(id), "SIF: bound to IOP server " + Hex(id) + " (a module the host runs)");
    QueueEnd(packet, kRpcBind, key, buffer, callback);
    return;
  }
  auto& bindings = State().bindings;
  auto it = bindings.find(id);
  if (it == bindings.end()) {
    // The entry is added before size() is read, so the first server gets 0x180400 and the next
    // 0x180800. Binding an id again finds its old address.
    it = bindings.emplace(id, 0).first;
    it->second = kHostServerBase + static_cast<u32>(bindings.size()) * kHostServerStep;
  }
  const u32 address = it->second;
  const std::string key_text = "bind " + Hex(id);
  if (Noting(key_text)) {
    const bool served = Servers().count(id) != 0;
    Note(key_text, "SIF: bound to IOP server " + Hex(id) + (served ? "" : " (no host implementation yet)"));
  }
  // A server with no handler is bound all the same; Call then answers it with zeros. The three
  // addresses fit within one 0x400 step, so servers do not overlap.
  QueueEnd(packet, kRpcBind, address, address + 0x100, address + 0x200);
}

void Call(const std::vector<u8>& packet, const std::vector<u8>& request) {
  const u32 procedure = PacketWord(packet, 32);
  const u32 request_size = PacketWord(packet, 36);
  const u32 receive = PacketWord(packet, 40);
  const u32 receive_size = PacketWord(packet, 44);
  const u32 server = PacketWord(packet, 52);
  // No end is queued here on this path: the model has to do that through QueueRpcEnd once the
  // module has served the call.
  if (iop::OwnsServer(server)) {
    iop::RpcCall(server, procedure, request_size, receive, receive_size, packet);
    return;
  }
  u32 id = 0;
  // The packet carries the address Bind handed out, so the id is searched backwards. Addresses are
  // distinct, so the first match is the only one; an unknown address leaves id at 0.
  for (const auto& [bound, address] : State().bindings) {
    if (address == server) {
      id = bound;
      break;
    }
  }
  std::vector<u8> reply;
  const auto handler = Servers().find(id);
  if (handler != Servers().end()) {
    reply = handler->second(procedure, request);
  } else {
    const std::string key = "call " + Hex(id) + " " + std::to_string(procedure);
    if (Noting(key)) {
      std::string text = "SIF: call to IOP server " + Hex(id) + ", procedure " + std::to_string(procedure) + ", " +
                         std::to_string(request.size()) +
                         " bytes sent (no host implementation: answered with zeros); from";
      const std::vector<u32>& calls = *CurrentCalls();
      for (size_t i = calls.size() > 4 ? calls.size() - 4 : 0; i < calls.size(); ++i) text += " " + Hex(calls[i]);
      Note(key, text);
    }
  }
  // The results are written before the end is queued, so they are in place when the EE learns of
  // it. A 4-byte reply to a 16-byte area is followed by 12 zeros, and a 32-byte one is cut to 16.
  if (receive != 0 && receive_size != 0) {
    const u32 length = reply.size() < receive_size ? static_cast<u32>(reply.size()) : receive_size;
    WriteArea(receive, reply.data(), length, receive_size);
  }
  QueueEnd(packet, kRpcCall, server, server + 0x100, server + 0x200);
}

void Command(const std::vector<u8>& packet, const std::vector<u8>& request) {
  const u32 id = PacketWord(packet, 8);
  switch (id) {
    case kSetReceiveAddress:
      State().receive_address = PacketWord(packet, 16);
      if (Noting("sif saddr")) Note("sif saddr", "SIF: the EE receives at " + Hex(State().receive_address));
      return;
    case kSetRegister:
      State().registers[PacketWord(packet, 16)] = PacketWord(packet, 20);
      return;
    case kIopReset:
      IopReset(packet);
      return;
    case kRpcBind:
      Bind(packet);
      return;
    case kRpcCall:
      Call(packet, request);
      return;
    default:
      break;
  }
  if (id & 0x80000000u) {
    Note("sif command " + Hex(id), "SIF: command " + Hex(id) + " (not handled)");
    return;
  }
  iop::Command(id, packet);
}

// The first byte holds the packet's size, so a packet has 16 to 255 bytes and any larger block is
// data. Ids without the top bit count only if the IOP model has a handler for them.
bool IsPacket(const std::vector<u8>& block) {
  if (block.size() < 16 || block[0] != block.size()) return false;
  const u32 id = PacketWord(block, 8);
  return (id & 0x80000000u) != 0 || (id <= 255 && iop::HasCommandHandler(id));
}

bool SifLog() {
  static const bool on = std::getenv("ZO2ZORI_SIF_LOG") != nullptr;
  return on;
}

}  // namespace

void SifDma(u32 list, u32 count) {
  Memory& memory = GuestMemory();
  // The data block just before a command packet, handed to Command as the request bytes of an RPC
  // call.
  std::vector<u8> previous;
  for (u32 i = 0; i < count; ++i) {
    const u32 d = list + 16 * i;
    const u32 source = static_cast<u32>(memory.Read(d, 4));
    const u32 destination = static_cast<u32>(memory.Read(d + 4, 4));
    const u32 size = static_cast<u32>(memory.Read(d + 8, 4));
    std::vector<u8> block = ReadBlock(source, size);
    if (IsPacket(block)) {
      Command(block, previous);
      // Without this, a later call sent with no data would receive the request of this one.
      previous.clear();
      continue;
    }
    // Drops the top three address bits, so 0xA0001000 and 0x1000 name the same IOP address.
    const u32 target = destination & 0x1FFFFFFFu;
    if (SifLog()) {
      std::fprintf(stderr, "[sif] data %u bytes from 0x%08X to IOP 0x%08X: %08X %08X %08X %08X\n", size, source,
                   destination, PacketWord(block, 0), PacketWord(block, 4), PacketWord(block, 8),
                   PacketWord(block, 12));
    }
    // A block that starts above the limit is not stored but is still kept in previous. That is how
    // data sent to a host server's buffer, such as 0x180500, reaches its handler.
    if (target <= kIopDataLimit && size > 0) memory.WriteBytes(kIopRam + target, block.data(), block.size());
    previous = std::move(block);
  }
}

std::vector<u8> PacketWords(std::initializer_list<u32> words) {
  std::vector<u8> bytes(4 * words.size());
  size_t at = 0;
  for (const u32 w : words) {
    std::memcpy(bytes.data() + at, &w, 4);
    at += 4;
  }
  return bytes;
}

void RegisterRpcServer(u32 id, RpcHandler handler) { Servers()[id] = std::move(handler); }

void QueueEnd(const std::vector<u8>& request, u32 command, u32 server, u32 receive, u32 completion) {
  Reply reply;
  reply.packet.assign(64, 0);
  reply.packet[0] = 64;
  PutWord(reply.packet, 8, kRpcEnd);
  // Words 16 to 28 go back unchanged, tying the end to its request; those past the end of a short
  // request become 0.
  for (size_t offset = 16; offset <= 28; offset += 4) PutWord(reply.packet, offset, PacketWord(request, offset));
  PutWord(reply.packet, 32, command);
  PutWord(reply.packet, 36, server);
  PutWord(reply.packet, 40, receive);
  PutWord(reply.packet, 44, completion);
  Iop& iop = State();
  // With a delay of 2000 ns at clock 5000 the end is due at 7000. The delay is then cleared, so it
  // holds for one end only.
  reply.due = iop.pending_delay != 0 ? ClockNs() + iop.pending_delay : 0;
  iop.pending_delay = 0;
  reply.rpc_end = true;
  Enqueue(std::move(reply));
}

void QueueRpcEnd(const std::vector<u8>& request, u32 server, u32 receive, u32 completion) {
  QueueEnd(request, kRpcCall, server, receive, completion);
}

// Replaces an earlier delay rather than adding to it. It must be set before the end is queued, and
// the next QueueEnd takes it, whether for a bind or a call.
void DelayRpcReply(u64 ns) { State().pending_delay = ns; }

void QueueIopPacket(std::vector<u8> packet) {
  Reply reply;
  reply.packet = std::move(packet);
  Enqueue(std::move(reply));
}

bool IopReplyPending() {
  const Iop& iop = State();
  // Only the front is examined, so a delayed packet also holds back those behind it, even ones due
  // at once. This keeps packets in the order they were queued.
  return !iop.replies.empty() && iop.receive_address != 0 && iop.replies.front().due <= ClockNs();
}

u64 IopRepliesQueued() { return State().replies.size(); }

u64 IopRpcEndsQueued() { return State().rpc_ends; }

bool DeliverIopReply() {
  if (!IopReplyPending()) return false;
  Iop& iop = State();
  Reply reply = std::move(iop.replies.front());
  iop.replies.pop_front();
  if (reply.rpc_end) --iop.rpc_ends;
  if (!reply.packet.empty()) {
    const u32 n = static_cast<u32>(reply.packet.size());
    // The packet must be in guest memory before the channel is raised. Each delivery writes to the
    // same address, so the guest has to take one packet before the next is delivered.
    WriteArea(iop.receive_address, reply.packet.data(), n, n);
  }
  RaiseDmac(5);
  return true;
}

}  // namespace zo2zori
