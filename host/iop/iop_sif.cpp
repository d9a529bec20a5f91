// RPC servers and SIF commands of interpreted modules: the sifman and sifcmd handlers, and the
// entry points by which the SIF layer hands EE calls and commands to the modules.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/base/notes.h"
#include "host/iop/iop.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/threads.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori::iop {
namespace {

// Size of the one buffer through which Command hands EE packets to routines; the part of a packet
// beyond it is cut off.
constexpr u32 kCommandBufferSize = 256;
// What RpcLoop returns when there is no thread to put to sleep.
constexpr u32 kIllegalContext = static_cast<u32>(-417);

// size bytes of IOP memory from source by the byte rule, written to the EE at destination. The
// bytes before the first one outside IOP RAM still reach the EE; that one stops the run.
void CopyToEe(Vm& vm, u32 source, u32 destination, u32 size) {
  // With no bytes to copy the addresses are not looked at, so SendCmd can call this for a command
  // without an extra block, whatever its address.
  if (size == 0) return;
  std::vector<u8> bytes;
  u32 readable = 0;
  while (readable < size && Vm::ByteInRam(source + readable)) ++readable;
  bytes.resize(readable);
  for (u32 j = 0; j < readable; ++j) bytes[j] = *vm.At(source + j);
  GuestMemory().WriteBytes(destination, bytes.data(), readable);
  if (readable < size) vm.ReadFault(source + readable);
}

// SIF DMA descriptors (source, destination, size, attributes) at list, carried out at once.
void Transfer(Vm& vm, u32 list, u32 count) {
  for (u32 i = 0; i < count; ++i) {
    // A descriptor is four words, so the third one starts at list + 32. The attributes word is not
    // read.
    const u32 d = list + 16 * i;
    const u32 source = vm.Read32(d);
    const u32 destination = vm.Read32(d + 4);
    const u32 size = vm.Read32(d + 8);
    if (std::getenv("ZO2ZORI_SIF_LOG") != nullptr) {
      std::fprintf(stderr, "[sif] IOP 0x%08X -> EE 0x%08X, %u bytes: %08X %08X %08X %08X\n", source, destination,
                   size, vm.Read32(source), vm.Read32(source + 4), vm.Read32(source + 8), vm.Read32(source + 12));
    }
    CopyToEe(vm, source, destination, size);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// sifman

Outcome SetDma(Vm& vm, Context& ctx) {
  Transfer(vm, ctx.gpr[4], ctx.gpr[5]);
  // The data has already moved when this returns, which is why DmaStat can report every transfer
  // finished without looking at its number.
  ctx.gpr[2] = 1;
  return Outcome::Done;
}

Outcome DmaStat(Vm&, Context& ctx) {
  ctx.gpr[2] = 0xFFFFFFFFu;  // every transfer has finished
  return Outcome::Done;
}

Outcome CheckInit(Vm&, Context& ctx) {
  ctx.gpr[2] = 1;
  return Outcome::Done;
}

Outcome SetDmaIntr(Vm& vm, Context& ctx) {
  Transfer(vm, ctx.gpr[4], ctx.gpr[5]);
  // The routine and its argument are queued after the copies and not called here; a routine
  // address of 0 asks for no callback.
  if (ctx.gpr[6] != 0) vm.dma_callbacks.emplace_back(ctx.gpr[6], ctx.gpr[7]);
  ctx.gpr[2] = 1;
  return Outcome::Done;
}

// ---------------------------------------------------------------------------------------------
// sifcmd

Outcome GetSreg(Vm&, Context& ctx) {
  ctx.gpr[2] = 0;
  return Outcome::Done;
}

Outcome SetCmdBuffer(Vm& vm, Context& ctx) {
  const u32 previous = vm.command_buffer;
  vm.command_buffer = ctx.gpr[4];
  ctx.gpr[2] = previous;
  return Outcome::Done;
}

Outcome AddCmdHandler(Vm& vm, Context& ctx) {
  // A second registration for the same command replaces the first. The pair is routine, then data,
  // the order in which Command unpacks it.
  vm.command_handlers[ctx.gpr[4]] = {ctx.gpr[5], ctx.gpr[6]};
  ctx.gpr[2] = 0;
  return Outcome::Done;
}

Outcome RemoveCmdHandler(Vm& vm, Context& ctx) {
  // Removing a command that has no handler changes nothing and still answers 0.
  vm.command_handlers.erase(ctx.gpr[4]);
  ctx.gpr[2] = 0;
  return Outcome::Done;
}

Outcome SendCmd(Vm& vm, Context& ctx) {
  const u32 id = ctx.gpr[4];
  const u32 packet = ctx.gpr[5];
  const u32 size = ctx.gpr[6];
  const u32 extra = ctx.gpr[7];
  const u32 extra_destination = Arg(vm, ctx, 4);
  const u32 extra_size = Arg(vm, ctx, 5);
  // Both blocks are checked before anything is copied or written.
  if (extra_size != 0 && !Vm::BlockInRam(extra, extra_size)) vm.ReadFault(Vm::FirstOutside(extra));
  if (size != 0 && !Vm::BlockInRam(packet, size)) vm.ReadFault(Vm::FirstOutside(packet));
  // The extra block goes to the EE before the packet is queued, so its data is in place when the
  // command is handled.
  CopyToEe(vm, extra, extra_destination, extra_size);
  // The header is written into the module's own packet before the packet is copied, so it travels
  // with it. The first word holds the packet size in its low byte and the extra size above: sizes
  // 0x20 and 0x100 give 0x00010020.
  vm.Write(packet, (extra_size << 8) | (size & 0xFF));
  vm.Write(packet + 4, extra_destination);
  vm.Write(packet + 8, id);
  // The queue gets its own copy, so the module may reuse the packet's memory as soon as this
  // returns.
  std::vector<u8> bytes(vm.At(packet), vm.At(packet) + size);
  if (vm.trace) {
    std::string words;
    // The trace shows up to eight words after the 16-byte header; 20 bytes is the smallest packet
    // that has one.
    if (size >= 20) {
      for (u32 offset = 16; offset + 4 <= size && offset < 16 + 4 * 8; offset += 4) {
        char word[16];
        std::snprintf(word, sizeof word, " %08X", vm.Read32(packet + offset));
        words += word;
      }
    }
    std::fprintf(stderr, "[iop] to the EE: command %u,%s\n", id, words.c_str());
  }
  QueueIopPacket(std::move(bytes));
  // True when the send comes from a handler or with no current thread, not from a thread's
  // ordinary run.
  const bool under_call = vm.in_handler || vm.current == 0;
  // Delivered at once only if the command's top bit is clear and no handler is running on the
  // receiving side. A count of 1 means this packet is the only one waiting, so it overtakes
  // nothing; otherwise it stays queued.
  if ((id & 0x80000000u) == 0 && under_call && !S().in_handler && IopRepliesQueued() == 1) DeliverIopReply();
  ctx.gpr[2] = 1;
  return Outcome::Done;
}

Outcome RegisterRpc(Vm& vm, Context& ctx) {
  RpcServerEntry entry;
  entry.sid = ctx.gpr[5];
  entry.server_data = ctx.gpr[4];
  entry.routine = ctx.gpr[6];
  entry.buffer = ctx.gpr[7];
  entry.callback_routine = Arg(vm, ctx, 4);
  entry.callback_buffer = Arg(vm, ctx, 5);
  entry.queue = Arg(vm, ctx, 6);
  // The key is the address of the server data, not the RPC number, and RpcCall must be given that
  // same key. Registering the same server data again replaces its entry.
  vm.rpc_servers[entry.server_data] = entry;
  char text[96];
  std::snprintf(text, sizeof text, "IOP: a module serves RPC 0x%08X (function 0x%08X)", entry.sid, entry.routine);
  Note("iop rpc " + std::to_string(entry.sid), text);
  ctx.gpr[2] = 0;
  return Outcome::Done;
}

Outcome SetRpcQueue(Vm& vm, Context& ctx) {
  // Ties the queue to a thread number, by which RpcCall finds the thread to serve a request.
  vm.queue_threads[ctx.gpr[4]] = ctx.gpr[5];
  ctx.gpr[2] = 0;
  return Outcome::Done;
}

Outcome RpcLoop(Vm& vm, Context& ctx) {
  // A handler does not run as a thread and so cannot sleep; it takes the same way out as a current
  // number that names no thread.
  auto it = vm.in_handler ? vm.threads.end() : vm.threads.find(vm.current);
  if (it == vm.threads.end()) {
    ctx.gpr[2] = kIllegalContext;
    return Outcome::Done;
  }
  const u32 queue = ctx.gpr[4];
  it->second.rpc_queue = queue;
  // The thread that enters the loop takes over the queue, whatever SetRpcQueue said before. This
  // is recorded before the thread blocks, so the next RpcCall can find it.
  vm.queue_threads[queue] = it->first;
  vm.Block(ctx, Wait::Rpc, queue);
  return Outcome::Blocked;
}

Outcome SifGetOtherData(Vm& vm, Context& ctx) {
  Memory& memory = GuestMemory();
  const u32 source = ctx.gpr[5];
  const u32 destination = ctx.gpr[6];
  const u32 size = ctx.gpr[7];
  // The copy runs from EE memory to IOP memory, the opposite way to CopyToEe, and is complete on
  // return.
  for (u32 i = 0; i < size; ++i) vm.Write8(destination + i, static_cast<u8>(memory.Read(source + i, 1)));
  ctx.gpr[2] = 0;
  return Outcome::Done;
}

// ---------------------------------------------------------------------------------------------
// What the SIF layer and the scheduler call

void RpcCall(u32 key, u32 procedure, u32 size, u32 reply_address, u32 reply_size, const std::vector<u8>& packet) {
  Vm& vm = TheVm();
  // The key must be one that RegisterRpc stored, because this lookup would add a blank entry for
  // an unknown one.
  const RpcServerEntry& entry = vm.rpc_servers[key];
  char text[160];
  std::snprintf(text, sizeof text, "IOP: RPC 0x%08X procedure %u (%u bytes in, %u out) served by a module", entry.sid,
                procedure, size, reply_size);
  Note("iop rpc call " + std::to_string(entry.sid) + " " + std::to_string(procedure), text);
  if (vm.trace) {
    // The input is read from the server's buffer, where it must already be. Words are shown whole,
    // so 6 bytes of input print two words but only six characters.
    const u32 n = size < 64 ? size : 64;
    std::string words;
    std::string chars;
    for (u32 offset = 0; offset < n; offset += 4) {
      char word[16];
      std::snprintf(word, sizeof word, " %08X", vm.Read32(entry.buffer + offset));
      words += word;
    }
    for (u32 i = 0; i < n; ++i) {
      const u8 c = vm.Read8(entry.buffer + i);
      chars.push_back(c >= 0x20 && c <= 0x7E ? static_cast<char>(c) : '.');
    }
    std::fprintf(stderr, "[iop] RPC 0x%08X procedure %u:%s  \"%s\"\n", entry.sid, procedure, words.c_str(),
                 chars.c_str());
  }
  const u32 queue = entry.queue;
  vm.rpc_requests[queue].push_back({key, procedure, size, reply_address, reply_size, packet});
  // The request is queued first, so if no thread is tied to the queue yet, or that thread is gone,
  // it stays there.
  if (auto serving = vm.queue_threads.find(queue); serving != vm.queue_threads.end()) {
    if (auto thread = vm.threads.find(serving->second); thread != vm.threads.end()) ServeNext(vm, thread->second);
  }
  Run(kWorkBudget);
}

void CompleteRpc(Vm& vm, Thread& thread) {
  const u32 reply = thread.ctx.gpr[2];
  // The routine's return value is the address of its reply. Nothing is copied if it returned 0, or
  // if the caller wants no bytes or gave no address.
  if (thread.rpc_reply_size != 0 && reply != 0 && thread.rpc_reply_address != 0) {
    CopyToEe(vm, reply, thread.rpc_reply_address, thread.rpc_reply_size);
  }
  const RpcServerEntry& entry = vm.rpc_servers[thread.rpc_server];
  // The end is queued even without reply data, and after the copy, so the reply is in EE memory
  // before the caller can learn that the call is over.
  QueueRpcEnd(thread.rpc_packet, entry.server_data, entry.buffer, entry.callback_buffer);
}

void Command(u32 command, const std::vector<u8>& packet) {
  Vm& vm = TheVm();
  const auto handler = vm.command_handlers.find(command);
  // A command nobody registered for is dropped without a message.
  if (handler == vm.command_handlers.end()) return;
  // The pair is copied out of the map, so it stays valid if the routine removes or replaces its
  // own handler while it runs.
  const auto [routine, data] = handler->second;
  // The command buffer and the routine stack are the routine's that runs: a command that comes
  // back from the EE side while one runs cannot be served inside it.
  if (vm.in_handler) {
    throw Unimplemented{"IOP: SIF command " + std::to_string(command) +
                        " from the EE arrived while an IOP routine was running (a reply it delivered at once came "
                        "back into the IOP)"};
  }
  // Allocated with the first command that has a handler, then reused for later ones.
  if (vm.ee_command_buffer == 0) vm.ee_command_buffer = vm.Allocate(kCommandBufferSize);
  if (packet.size() > 23) {
    const auto word = [&](size_t offset) {
      u32 v = 0;
      // Bytes are joined lowest first, and those past the end count as zero: a 24-byte packet
      // shows its words at 16 and 20, then two zeros.
      for (size_t i = 0; i < 4 && offset + i < packet.size(); ++i) v |= static_cast<u32>(packet[offset + i]) << (8 * i);
      return v;
    };
    char text[96];
    std::snprintf(text, sizeof text, "IOP: command %u from the EE: %08X %08X %08X %08X", command, word(16), word(20),
                  word(24), word(28));
    Note("iop command " + std::to_string(command) + " " + std::to_string(word(16)), text);
  }
  const size_t n = packet.size() < kCommandBufferSize ? packet.size() : kCommandBufferSize;
  for (size_t i = 0; i < n; ++i) vm.Write8(vm.ee_command_buffer + static_cast<u32>(i), packet[i]);
  // The routine gets the buffer's IOP address and the data word it was registered with; the
  // scheduler runs only after the call.
  vm.Call(routine, {vm.ee_command_buffer, data});
  Run(kWorkBudget);
}

}  // namespace zo2zori::iop
