// The inet calls that move data over a connection (Recv, Send, RecvFrom, SendTo) and those that
// answer questions about names, connections and the interface (Name2Address, Control,
// GetInterfaceList, InterfaceControl), with the traffic log (ZO2ZORI_INET_LOG set, to any value).
//
// Data goes straight between the socket and IOP RAM. A destination or source that does not lie
// wholly in IOP RAM (a negative count never does) ends the call with -1 before any host call, so
// data waiting in the socket stays there for the next call.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/iop/inet_policy.h"
#include "host/iop/iop_inet.h"

namespace zo2zori::iop::inet {
namespace {

// Datagrams from senders outside the allow-list that one call drops at most before it waits.
constexpr int kDropsPerCall = 64;
constexpr u32 kInfoSize = 76;

struct Queries {
  std::set<u32> control_codes;    // reported as unknown
  std::set<u32> interface_codes;
  std::optional<bool> traffic;    // the log switch, read on first use
};

Queries& Q() {
  static Queries q;
  return q;
}

const zo2zori::testing::ResetHook kReset("inet queries", 30, [] { Q() = Queries{}; });

// One line of the traffic log: the first 64 bytes of data, bytes outside 32-126 as '.'.
void Traffic(const std::string& what, i32 id, const u8* data, i64 length) {
  if (!Q().traffic) Q().traffic = std::getenv("ZO2ZORI_INET_LOG") != nullptr;
  if (!*Q().traffic) return;
  std::string line = what + " cid " + std::to_string(id) + ": " + std::to_string(length) + " bytes";
  if (data != nullptr && length > 0) {
    line += " |";
    for (i64 i = 0; i < std::min<i64>(length, 64); ++i) line += data[i] >= 32 && data[i] <= 126 ? char(data[i]) : '.';
    line += "|";
  }
  Line(line);
}

// A block of count bytes (a negative count is none) wholly in IOP RAM.
bool InRam(u32 buffer, i32 count) { return count >= 0 && Vm::BlockInRam(buffer, static_cast<u32>(count)); }

// Receives one datagram into data without waiting. On a UDP connection datagrams from senders
// the policy does not allow are dropped unread. -1 with errno as the host leaves it.
ssize_t ReceiveDatagram(const Connection& c, u8* data, size_t count, sockaddr_in* from) {
  const Policy policy = c.type == kUdp ? CurrentPolicy() : Policy{};
  for (int dropped = 0; dropped < kDropsPerCall; ++dropped) {
    socklen_t size = sizeof *from;
    *from = {};
    if (c.type != kUdp) return recvfrom(c.socket, data, count, 0, reinterpret_cast<sockaddr*>(from), &size);
    if (recvfrom(c.socket, nullptr, 0, MSG_PEEK | MSG_TRUNC, reinterpret_cast<sockaddr*>(from), &size) < 0) return -1;
    if (Allowed(policy, ntohl(from->sin_addr.s_addr), ntohs(from->sin_port))) {
      size = sizeof *from;
      return recvfrom(c.socket, data, count, 0, reinterpret_cast<sockaddr*>(from), &size);
    }
    recv(c.socket, nullptr, 0, 0);  // drops it
    Refused("a datagram from", from->sin_addr.s_addr, ntohs(from->sin_port));
  }
  errno = EAGAIN;
  return -1;
}

void WriteAddressRecord(Vm& vm, u32 record, u32 address) {
  vm.Write(record, 0);
  vm.Write(record + 4, address);
  vm.Write(record + 8, 0);
  vm.Write(record + 12, 0);
}

// a0-a3 of the transfer calls: the connection id, the buffer, the byte count and the address
// of the flags word (byte for Send), or 0.
struct Transfer {
  explicit Transfer(const Context& ctx)
      : id(static_cast<i32>(ctx.gpr[4])), buffer(ctx.gpr[5]), count(static_cast<i32>(ctx.gpr[6])), flags(ctx.gpr[7]) {}
  i32 id;
  u32 buffer;
  i32 count;
  u32 flags;
};

// The connection of a transfer call; null when the call has ended with *end: -503 when there is
// no such connection, -501 when it was aborted.
Connection* Usable(Vm& vm, Context& ctx, i32 id, Outcome* end) {
  Connection* c = Find(id);
  if (c != nullptr && !c->aborted) return c;
  *end = Done(vm, ctx, c == nullptr ? kNoConnection : kAborted);
  return nullptr;
}

}  // namespace

Outcome Recv(Vm& vm, Context& ctx) {
  const i32 timeout = static_cast<i32>(Arg(vm, ctx, 4));
  const auto [id, buffer, count, flags] = Transfer(ctx);
  Outcome end;
  Connection* c = Usable(vm, ctx, id, &end);
  if (c == nullptr) return end;
  if (!InRam(buffer, count)) return Done(vm, ctx, kFailed);
  Progress(*c);
  if (c->failed) return Done(vm, ctx, kFailed);
  if (flags != 0) vm.Write(flags, 0);
  if (c->ended) {
    if (flags != 0) vm.Write(flags, 4);
    return Done(vm, ctx, 0);
  }
  if (c->state == kEstablished && c->socket >= 0) {
    if (count == 0) return Done(vm, ctx, 0);  // nothing asked for: the socket is not read
    u8* data = vm.At(buffer);
    sockaddr_in from{};
    const ssize_t n = c->type == kUdp ? ReceiveDatagram(*c, data, count, &from) : recv(c->socket, data, count, 0);
    if (n > 0) {
      Traffic("recv", id, data, n);
      return Done(vm, ctx, static_cast<i32>(n));
    }
    if (n == 0 && c->type != kUdp) {
      Traffic("recv end", id, nullptr, 0);
      c->ended = true;
      c->state = kEnded;
      if (flags != 0) vm.Write(flags, 4);
      return Done(vm, ctx, 0);
    }
    if (n == 0) return Done(vm, ctx, 0);  // an empty datagram
    if (!WouldBlock(errno)) {
      c->failed = true;
      return Done(vm, ctx, kFailed);
    }
  }
  return WaitOrGiveUp(vm, ctx, timeout);
}

Outcome Send(Vm& vm, Context& ctx) {
  const i32 timeout = static_cast<i32>(Arg(vm, ctx, 4));
  const auto [id, buffer, count, flags] = Transfer(ctx);
  Outcome end;
  Connection* c = Usable(vm, ctx, id, &end);
  if (c == nullptr) return end;
  Progress(*c);
  if (c->failed) return Done(vm, ctx, kFailed);
  if (c->type == kRaw) return Done(vm, ctx, count);  // dropped
  const bool finish = flags != 0 && (vm.Read8(flags) & 4) != 0;
  if (c->state != kEstablished && c->state != kEnded) return WaitOrGiveUp(vm, ctx, timeout);
  ssize_t n = 0;
  if (count != 0) {
    if (!Vm::BlockInRam(buffer, static_cast<u32>(count)) || c->socket < 0) {
      Traffic("send", id, nullptr, -1);
      c->failed = true;
      return Done(vm, ctx, kFailed);
    }
    n = send(c->socket, vm.At(buffer), static_cast<u32>(count), MSG_NOSIGNAL);
    Traffic("send", id, vm.At(buffer), n);
    if (n < 0) {
      if (WouldBlock(errno)) return WaitOrGiveUp(vm, ctx, timeout);
      c->failed = true;
      return Done(vm, ctx, kFailed);
    }
  }
  if (finish && n == count && c->socket >= 0) shutdown(c->socket, SHUT_WR);
  return Done(vm, ctx, static_cast<i32>(n));
}

Outcome RecvFrom(Vm& vm, Context& ctx) {
  const u32 record = Arg(vm, ctx, 4);
  const u32 port_word = Arg(vm, ctx, 5);
  const i32 timeout = static_cast<i32>(Arg(vm, ctx, 6));
  const auto [id, buffer, count, flags] = Transfer(ctx);
  Outcome end;
  Connection* c = Usable(vm, ctx, id, &end);
  if (c == nullptr) return end;
  // A raw connection receives nothing, unless it was refused: then it has failed.
  if (c->type == kRaw && !c->failed) return WaitOrGiveUp(vm, ctx, timeout);
  if (c->failed || c->socket < 0 || !InRam(buffer, count)) return Done(vm, ctx, kFailed);
  if (flags != 0) vm.Write(flags, 0);
  u8* data = vm.At(buffer);
  sockaddr_in from{};
  const ssize_t n = ReceiveDatagram(*c, data, count, &from);
  if (n < 0) return WouldBlock(errno) ? WaitOrGiveUp(vm, ctx, timeout) : Done(vm, ctx, kFailed);
  if (record != 0) WriteAddressRecord(vm, record, ntohl(from.sin_addr.s_addr));
  if (port_word != 0) vm.Write(port_word, ntohs(from.sin_port));
  Traffic("recvfrom " + Text(from.sin_addr.s_addr, ntohs(from.sin_port)), id, data, n);
  return Done(vm, ctx, static_cast<i32>(n));
}

Outcome SendTo(Vm& vm, Context& ctx) {
  const u32 record = Arg(vm, ctx, 4);
  const u16 port = static_cast<u16>(Arg(vm, ctx, 5));
  const i32 timeout = static_cast<i32>(Arg(vm, ctx, 6));
  const auto [id, buffer, count, flags] = Transfer(ctx);
  Outcome end;
  Connection* c = Usable(vm, ctx, id, &end);
  if (c == nullptr) return end;
  // A raw connection drops what it is given, unless it was refused: then it has failed.
  if (c->type == kRaw && !c->failed) return Done(vm, ctx, count);
  if (c->failed || c->socket < 0) return Done(vm, ctx, kFailed);
  const u32 address = vm.Read32(record + 4);
  const std::string where = Text(htonl(address), port);
  if (!Allowed(CurrentPolicy(), address, port)) {
    Refused("a datagram to", htonl(address), port);
    return Done(vm, ctx, kFailed);
  }
  if (!Vm::BlockInRam(buffer, static_cast<u32>(count))) {
    Line("sendto " + where + " failed");
    return Done(vm, ctx, kFailed);
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(address);
  const ssize_t n = sendto(c->socket, vm.At(buffer), static_cast<u32>(count), MSG_NOSIGNAL,
                           reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (n < 0) {
    if (WouldBlock(errno)) return WaitOrGiveUp(vm, ctx, timeout);
    Line("sendto " + where + " failed");
    return Done(vm, ctx, kFailed);
  }
  Traffic("sendto " + where, id, vm.At(buffer), n);
  return Done(vm, ctx, static_cast<i32>(n));
}

Outcome Name2Address(Vm& vm, Context& ctx) {
  const std::string name = vm.String(ctx.gpr[6], 256);
  const Policy policy = CurrentPolicy();
  u32 address = 0;
  if (const std::optional<u32> dotted = ParseAddress(name)) {
    address = *dotted;
  } else if (!policy.enabled) {
    Note("inet off names", "IOP networking is off: names are not resolved (ZO2ZORI_INET_ENABLE=1 turns it on)");
  } else if (const u32 host = ConfiguredHost(policy); host != 0) {
    address = host;
  } else {
    // The host's resolver is never asked: the query would carry the guest's text off the machine,
    // and the EE thread would wait on it. With no peer a name is unreachable.
    Note("inet no peer names",
         "IOP networking names no peer: names are not resolved (ZO2ZORI_INET_HOST names the peers)");
  }
  Line("name " + name + " -> " + (address != 0 ? Text(htonl(address), 0) : std::string("not found")));
  if (address == 0) return Done(vm, ctx, kFailed);
  WriteAddressRecord(vm, ctx.gpr[5], address);
  return Done(vm, ctx, 0);
}

Outcome Control(Vm& vm, Context& ctx) {
  Connection* c = Find(static_cast<i32>(ctx.gpr[4]));
  if (c == nullptr) return Done(vm, ctx, kNoConnection);
  const u32 code = ctx.gpr[5];
  const u32 buffer = ctx.gpr[6];
  const u32 length = ctx.gpr[7];
  if (code != 1 || length < kInfoSize) {
    if (Q().control_codes.insert(code).second) {
      Line("sceInetControl code " + std::to_string(code) + " (length " + std::to_string(length) + ") is not known");
    }
    return Done(vm, ctx, kFailed);
  }
  Progress(*c);
  for (u32 offset = 0; offset < kInfoSize; offset += 4) vm.Write(buffer + offset, 0);
  u32 local_address = 0;
  u32 local_port = ListenerKey(*c);
  sockaddr_in own{};
  socklen_t size = sizeof own;
  if (c->socket >= 0 && getsockname(c->socket, reinterpret_cast<sockaddr*>(&own), &size) == 0) {
    local_address = ntohl(own.sin_addr.s_addr);
    local_port = ntohs(own.sin_port);
  }
  vm.Write(buffer + 20, local_address);
  vm.Write(buffer + 32, local_port);
  vm.Write(buffer + 40, ntohl(c->remote_address));
  vm.Write(buffer + 52, c->remote_port);
  vm.Write(buffer + 56, c->failed ? kCreated : c->state);
  return Done(vm, ctx, 0);
}

Outcome GetInterfaceList(Vm& vm, Context& ctx) {
  if (ctx.gpr[5] == 0) return Done(vm, ctx, 0);
  vm.Write(ctx.gpr[4], 1);
  return Done(vm, ctx, 1);
}

Outcome InterfaceControl(Vm& vm, Context& ctx) {
  const u32 code = ctx.gpr[5];
  const u32 buffer = ctx.gpr[6];
  const u32 length = ctx.gpr[7];
  if (code == 8 && length >= 4) {
    vm.Write(buffer, 3);
    return Done(vm, ctx, 0);
  }
  if (code == 0x80030000 || code == 0x80000100) return Done(vm, ctx, 1);
  if (code == 9 && length >= 8) {
    vm.Write(buffer, 0);
    for (u32 offset = 4; offset < 16 && length > offset; offset += 4) vm.Write(buffer + offset, 0);
    // While networking is off no socket is made, as when none can be: 0.0.0.0.
    const Policy policy = CurrentPolicy();
    const u32 host = ConfiguredHost(policy);
    const u32 address = policy.enabled ? RouteAddress(host != 0 ? host : kDefaultRouteTarget) : 0;
    vm.Write(buffer + 4, address);
    return Done(vm, ctx, 0);
  }
  if (Q().interface_codes.insert(code).second) {
    Line("sceInetInterfaceControl code " + std::to_string(code) + " (length " + std::to_string(length) +
         ") is not known");
  }
  return Done(vm, ctx, kFailed);
}

}  // namespace zo2zori::iop::inet
