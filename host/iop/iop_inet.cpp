// The IOP network libraries' export table and the logged handler; the network state, the waits
// and the connection lifecycle of the inet library: Create, Open, Close and Abort, with the
// progress step that completes connects and accepts.
#include "host/iop/iop_inet.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/iop/inet_policy.h"
#include "host/iop/iop_libs.h"

namespace zo2zori::iop {

namespace inet {
namespace {

// A deadline the clock does not reach in practice; it lets an endless wait use the same comparison
// as a limited one.
constexpr u64 kNoLimit = std::numeric_limits<u64>::max();
// The sleep between two runs of a waiting call, in microseconds of IOP time.
constexpr u64 kRepeatUs = 1000;
// Peers refused in one progress step at most; the rest wait for the next repeat.
constexpr int kRefusalsPerStep = 16;

// Without this, a later thread with the same id would inherit the old deadline, since WaitOrGiveUp
// keeps an entry it finds.
void DropDeadline(Vm&, u32 thread) { N().deadlines.erase(thread); }

// A thread that ends while it waits in a network call takes its deadline with it.
const bool kHooked = (OnThreadEnd(DropDeadline), true);

// Sets the variable to -1, the mark for "no socket" in Connection and Listener, so a second call
// on the same variable does nothing.
void CloseSocket(int& socket) {
  if (socket >= 0) close(socket);
  socket = -1;
}

// The address is already in network byte order but the port is in host order. Callers with a
// host-order policy address convert it with htonl first.
sockaddr_in Endpoint(u32 network_address, u16 port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = network_address;
  return a;
}

void SetOption(int socket, int option) {
  const int one = 1;
  setsockopt(socket, SOL_SOCKET, option, &one, sizeof one);
}

// A negative port becomes 0, which lets the host choose one. A port above 65535 keeps its low 16
// bits, so 65537 becomes 1.
u16 ClampedPort(i32 port) { return static_cast<u16>(port < 0 ? 0 : port); }

// A UDP connection: its socket bound to the policy's address and the local port.
Outcome OpenUdp(Vm& vm, Context& ctx, i32 id, Connection& c, const Policy& policy) {
  c.socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (c.socket < 0) {
    c.failed = true;
    return Done(vm, ctx, kFailed);
  }
  // Both options are set before bind, because address reuse has to be in force when the port is
  // claimed. Broadcast is enabled only under the LAN policy.
  if (policy.lan) SetOption(c.socket, SO_BROADCAST);
  SetOption(c.socket, SO_REUSEADDR);
  const sockaddr_in local = Endpoint(htonl(BindAddress(policy)), ClampedPort(c.local_port));
  if (bind(c.socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    Line("udp bind to port " + std::to_string(c.local_port) + " failed");
    // The socket stays with the failed connection; Close or Clear closes it later.
    c.failed = true;
    return Done(vm, ctx, kFailed);
  }
  // Adds the non-blocking flag to those already set, so that a transfer on this socket cannot
  // stall the thread that steps the IOP model.
  const int flags = fcntl(c.socket, F_GETFL);
  fcntl(c.socket, F_SETFL, flags | O_NONBLOCK);
  // UDP has no handshake, so the connection is ready as soon as it is bound.
  c.state = kEstablished;
  // Asks the host for the port really bound, since local port 0 leaves the choice to the host and
  // the log should show the result.
  sockaddr_in bound{};
  socklen_t size = sizeof bound;
  getsockname(c.socket, reinterpret_cast<sockaddr*>(&bound), &size);
  Line("udp cid " + std::to_string(id) + " on port " + std::to_string(ntohs(bound.sin_port)));
  return Done(vm, ctx, 0);
}

// Starts a TCP connect to an allowed peer; false when the connection failed.
bool StartConnect(Connection& c, const Policy& policy) {
  // The policy is tested before a socket exists, so nothing is sent to a refused peer.
  if (!Allowed(policy, ntohl(c.remote_address), c.remote_port)) {
    Refused("a connection to", c.remote_address, c.remote_port);
    c.failed = true;
    return false;
  }
  c.socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (c.socket < 0) {
    c.failed = true;
    return false;
  }
  // An explicit bind is needed only for a requested local port or a policy address; otherwise
  // connect picks both itself.
  if (c.local_port > 0 || policy.bind != 0) {
    SetOption(c.socket, SO_REUSEADDR);
    const sockaddr_in local = Endpoint(htonl(policy.bind), ClampedPort(c.local_port));
    bind(c.socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);  // the result does not matter
  }
  Line("connecting to " + Text(c.remote_address, c.remote_port));
  const sockaddr_in remote = Endpoint(c.remote_address, c.remote_port);
  // A non-blocking connect may finish at once, but usually reports that it is in progress. The
  // connection is then left pending, and Progress finds out how it ended.
  if (connect(c.socket, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0) {
    c.state = kEstablished;
  } else if (WouldBlock(errno)) {
    c.state = kPending;
  } else {
    c.failed = true;
    return false;
  }
  return true;
}

// Takes one use of the port's listener, setting up its socket when it has none; false when the
// connection failed.
bool StartListen(Connection& c, const Policy& policy) {
  const u16 port = ListenerKey(c);
  // Indexing creates the entry with socket -1 when the port has none. The failure path below must
  // erase it again, and the reference must not be used after that.
  Listener& listener = N().listeners[port];
  if (listener.socket < 0) {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    bool ok = s >= 0;
    if (ok) {
      SetOption(s, SO_REUSEADDR);
      const sockaddr_in local = Endpoint(htonl(BindAddress(policy)), port);
      ok = bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 && listen(s, 8) == 0;
    }
    if (!ok) {
      Line("listen on port " + std::to_string(port) + " failed");
      // s may be -1 here if socket itself failed; CloseSocket accepts that.
      CloseSocket(s);
      N().listeners.erase(port);
      c.failed = true;
      return false;
    }
    // Progress calls accept4 on this socket from the IOP thread, so it must return at once when no
    // peer is queued.
    fcntl(s, F_SETFL, fcntl(s, F_GETFL) | O_NONBLOCK);
    listener.socket = s;
    Line("listening on port " + std::to_string(port));
  }
  // Each pending listen connection holds one use. Two connections on port 5000 share one socket
  // with users = 2, and the flag set below makes sure each use is given back once.
  listener.users += 1;
  c.listening = true;
  c.state = kPending;
  return true;
}

}  // namespace

Inet::~Inet() { Clear(); }

// The maps hold plain descriptor numbers, so the sockets must be closed before the entries are
// dropped. Listening sockets belong to the listeners and not to the connections, so no descriptor
// is closed twice.
void Inet::Clear() {
  for (auto& [id, c] : connections) CloseSocket(c.socket);
  for (auto& [port, listener] : listeners) CloseSocket(listener.socket);
  connections.clear();
  listeners.clear();
  deadlines.clear();
  next_id = 1;
}

// A function-local static is built on its first use, so static initialisers in other source files
// can call this whatever their order.
Inet& N() {
  static Inet state;
  return state;
}

namespace {
const zo2zori::testing::ResetHook kReset("inet", 30, [] { N().Clear(); });
}  // namespace

// The pointer stays valid while other connections come and go, because map entries do not move; it
// dies when Close or Clear erases this one.
Connection* Find(i32 id) {
  auto it = N().connections.find(id);
  return it == N().connections.end() ? nullptr : &it->second;
}

u16 ListenerKey(const Connection& c) { return ClampedPort(c.local_port); }

// Every finished network call must end here. A deadline left behind would be taken over by the
// thread's next waiting call and cut its timeout short.
Outcome Done(Vm& vm, Context& ctx, i32 value) {
  N().deadlines.erase(vm.current);
  ctx.gpr[2] = static_cast<u32>(value);
  return Outcome::Done;
}

Outcome WaitOrGiveUp(Vm& vm, Context& ctx, i32 timeout) {
  // Code in a handler or outside any thread has nothing to put to sleep, so the call below returns
  // 0 instead of waiting.
  auto thread = vm.current == 0 || vm.in_handler ? vm.threads.end() : vm.threads.find(vm.current);
  if (timeout == 0 || thread == vm.threads.end()) return Done(vm, ctx, 0);
  const u64 now = vm.NowUs();
  auto& deadlines = N().deadlines;
  // try_emplace keeps the deadline of the first wait when the call runs again. With timeout 5 at
  // time 10000 it stores 15000; the run at 11000 computes 16000, which is discarded, and the first
  // run at or after 15000 ends with kTimedOut.
  const auto deadline =
      deadlines.try_emplace(thread->first, timeout < 0 ? kNoLimit : now + u64{static_cast<u32>(timeout)} * 1000).first;
  if (now >= deadline->second) return Done(vm, ctx, kTimedOut);
  // The thread sleeps for one repeat interval, not until the deadline, because no host event wakes
  // it when the network is ready.
  thread->second.wake_at = now + kRepeatUs;
  // Retry leaves the deadline in place and the registers unchanged, so the next run sees the same
  // arguments. If the thread cannot be blocked, the call ends with 0.
  return vm.Block(ctx, Wait::Delay, 0) ? Outcome::Retry : Done(vm, ctx, 0);
}

// Makes one non-blocking step and reports through the connection's fields, not a return value, so
// callers must look at failed and state afterwards. Calling it again on a settled connection
// changes nothing.
void Progress(Connection& c) {
  if (!c.opened || c.failed || c.state == kEstablished || c.state == kEnded) return;
  if (c.type == kTcpConnect && c.socket >= 0) {
    // A connecting socket becomes writable when the attempt ends, whether it worked or not. The
    // zero timeout makes this a test and not a wait.
    pollfd p{c.socket, POLLOUT, 0};
    if (poll(&p, 1, 0) <= 0 || p.revents == 0) return;  // not finished yet
    // SO_ERROR tells success from failure: 0 means connected, anything else is the reason the
    // connect failed.
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(c.socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    if ((p.revents & POLLERR) != 0 || error != 0) {
      c.failed = true;
      // Leaves the pending state, while the failed flag stops further steps and makes Open return
      // kFailed.
      c.state = kCreated;
      Line("connect to " + Text(c.remote_address, c.remote_port) + " failed");
    } else {
      c.state = kEstablished;
      Line("connected to " + Text(c.remote_address, c.remote_port));
    }
  } else if (c.type == kTcpListen && c.listening) {
    auto listener = N().listeners.find(ListenerKey(c));
    if (listener == N().listeners.end() || listener->second.socket < 0) return;
    // Refused peers are closed and the next queued one is tried, so one of them does not hide an
    // allowed peer behind it. The bound keeps a long run of refusals from holding up the IOP
    // model.
    for (int refused = 0; refused < kRefusalsPerStep; ++refused) {
      sockaddr_in peer{};
      socklen_t size = sizeof peer;
      const int s = accept4(listener->second.socket, reinterpret_cast<sockaddr*>(&peer), &size,
                            SOCK_NONBLOCK | SOCK_CLOEXEC);
      // Usually no peer is queued; the connection stays pending and the next repeat tries again.
      if (s < 0) return;
      if (!AllowedHost(CurrentPolicy(), ntohl(peer.sin_addr.s_addr))) {
        close(s);
        Refused("a peer from", peer.sin_addr.s_addr, ntohs(peer.sin_port));
        continue;
      }
      c.socket = s;
      c.remote_address = peer.sin_addr.s_addr;
      c.remote_port = ntohs(peer.sin_port);
      c.state = kEstablished;
      // The accepted socket is independent of the listening one, so the use can be given back now,
      // and the last one closes the listener. One listen connection therefore takes one peer.
      ReleaseListener(c);
      Line("accepted " + Text(c.remote_address, c.remote_port) + " on port " + std::to_string(c.local_port));
      return;
    }
  }
}

// The listening flag makes this harmless to repeat: Close calls it for any connection, including
// one whose use was already given back on accept.
void ReleaseListener(Connection& c) {
  if (!c.listening) return;
  c.listening = false;
  auto listener = N().listeners.find(ListenerKey(c));
  if (listener == N().listeners.end()) return;
  const i32 before = listener->second.users;
  listener->second.users -= 1;
  // With two users the first release leaves users = 1 and the socket open; the second finds before
  // = 1, closes it and removes the entry, so a later listen sets up a new socket.
  if (before <= 1) {
    CloseSocket(listener->second.socket);
    N().listeners.erase(listener);
  }
}

bool WouldBlock(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS || error == EALREADY;
}

std::string Text(u32 address, u16 port) {
  const u32 a = ntohl(address);
  // The longest text is 21 characters, four three-digit octets and a five-digit port, so it fits
  // with its zero byte.
  char text[32];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u:%u", a >> 24, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF,
                unsigned{port});
  return text;
}

void Line(const std::string& text) { std::fprintf(stderr, "[inet] %s\n", text.c_str()); }

void Refused(const char* what, u32 address, u16 port) {
  // One note per kind and address: a peer that keeps trying from new ports is named once.
  Note(std::string("inet refused ") + what + " " + Text(address, 0),
       std::string("IOP networking refused ") + what + " " + Text(address, port) +
           ": not a peer (or a peer's port) named in ZO2ZORI_INET_HOST (or, with ZO2ZORI_INET_LAN, the local "
           "subnet)");
}

// ---------------------------------------------------------------------------------------------
// The connection lifecycle

Outcome Create(Vm& vm, Context& ctx) {
  const u32 record = ctx.gpr[4];
  const u32 type = vm.Read32(record);
  const u32 local_port = vm.Read32(record + 4);
  const u32 remote_address = vm.Read32(record + 12);
  const u32 remote_port = vm.Read32(record + 24);
  // The type is unsigned here, so a negative value from the guest is refused as well. A refused
  // record uses up no id.
  if (type >= 4) return Done(vm, ctx, kFailed);
  Inet& n = N();
  const i32 id = n.next_id++;
  Connection& c = n.connections[id];
  c.type = static_cast<i32>(type);
  c.local_port = static_cast<i32>(local_port);
  // The record's word has the first octet most significant. htonl stores 0x01020304 as the bytes
  // 01 02 03 04, the order the socket calls expect.
  c.remote_address = htonl(remote_address);
  c.remote_port = static_cast<u16>(remote_port);
  return Done(vm, ctx, id);
}

// Runs again from the top on each repeat of a wait, so it looks the connection up afresh each
// time; if another thread closed it meanwhile, the call ends with kNoConnection.
Outcome Open(Vm& vm, Context& ctx) {
  const i32 id = static_cast<i32>(ctx.gpr[4]);
  const i32 timeout = static_cast<i32>(ctx.gpr[5]);
  Connection* c = Find(id);
  if (c == nullptr) return Done(vm, ctx, kNoConnection);
  // The setup happens once per connection. Without this flag each repeat would create another
  // socket or take another use of the listener.
  if (!c->opened) {
    c->opened = true;
    const Policy policy = CurrentPolicy();
    if (!policy.enabled) {
      Note("inet off",
           "IOP networking is off: a guest module's connection is refused (ZO2ZORI_INET_ENABLE=1 turns it on)");
      c->failed = true;
      return Done(vm, ctx, kFailed);
    }
    switch (c->type) {
      case kUdp:
        return OpenUdp(vm, ctx, id, *c, policy);
      case kTcpConnect:
        if (!StartConnect(*c, policy)) return Done(vm, ctx, kFailed);
        break;
      case kTcpListen:
        if (!StartListen(*c, policy)) return Done(vm, ctx, kFailed);
        break;
      default:
        Line("a raw connection: sends are dropped, nothing is received");
        c->state = kEstablished;
        return Done(vm, ctx, 0);
    }
  }
  // Also runs right after the setup, so a peer already queued on a shared listener is taken
  // without a sleep.
  Progress(*c);
  // Tested before failed, so a connection that is both reports kAborted.
  if (c->aborted) return Done(vm, ctx, kAborted);
  if (c->failed) return Done(vm, ctx, kFailed);
  // With timeout 0 a pending connection also returns 0, so that result alone does not mean
  // connected. A later Open on the same id moves it on.
  if (c->state == kEstablished || timeout == 0) return Done(vm, ctx, 0);
  return WaitOrGiveUp(vm, ctx, timeout);
}

Outcome Close(Vm& vm, Context& ctx) {
  const i32 id = static_cast<i32>(ctx.gpr[4]);
  Connection* c = Find(id);
  if (c == nullptr) return Done(vm, ctx, kNoConnection);
  // The listener key comes from the connection's local port, so the use must be given back before
  // the entry is erased. The erase comes last because c points into the map.
  ReleaseListener(*c);
  CloseSocket(c->socket);
  N().connections.erase(id);
  return Done(vm, ctx, 0);
}

Outcome Abort(Vm& vm, Context& ctx) {
  Connection* c = Find(static_cast<i32>(ctx.gpr[4]));
  if (c == nullptr) return Done(vm, ctx, kNoConnection);
  // Only sets a flag and closes nothing. An Open that is waiting sees it on its next run, and the
  // connection keeps its id and socket until Close.
  c->aborted = true;
  return Done(vm, ctx, 0);
}

namespace testing {

int ListenerSocket(u16 port) {
  auto it = N().listeners.find(port);
  return it == N().listeners.end() ? -1 : it->second.socket;
}

}  // namespace testing

}  // namespace inet

// ---------------------------------------------------------------------------------------------
// The logged handler and the table

namespace {

// (library, index, call site) of every logged call printed so far.
std::set<std::tuple<std::string, u32, u32>>& LoggedCalls() {
  static std::set<std::tuple<std::string, u32, u32>> seen;
  return seen;
}

const zo2zori::testing::ResetHook kLoggedReset("iop logged calls", 30, [] { LoggedCalls().clear(); });

}  // namespace

// The returned handler owns copies of the strings, so it may outlive the arguments. It gives the
// guest the fixed result on each call but prints only the first call from each site.
LibraryHandler Logged(std::string library, u32 index, std::string name, u32 result) {
  return [library = std::move(library), index, name = std::move(name), result](Vm&, Context& ctx) {
    // On MIPS the return address points past the call and its delay slot, two 4-byte instructions.
    // With ra = 0x1008 the call itself is at 0x1000.
    const u32 site = ctx.gpr[31] - 8;
    // emplace reports true only when the key is new, so a call repeated in a loop prints one line,
    // while the same function called from another place prints its own.
    if (LoggedCalls().emplace(library, index, site).second) {
      std::fprintf(stderr, "[iop] %s#%u %s(%08X, %08X, %08X, %08X) from %08X -> %08X\n", library.c_str(), index,
                   name.c_str(), ctx.gpr[4], ctx.gpr[5], ctx.gpr[6], ctx.gpr[7], site, result);
    }
    ctx.gpr[2] = result;
    return Outcome::Done;
  };
}

const ExportTable& NetworkLibraries() {
  // Built once on the first call and shared afterwards, so callers may keep the reference.
  static const ExportTable table = [] {
    ExportTable t;
    const auto row = [&t](const char* library, u32 index, LibraryHandler handler) {
      // emplace does not replace an existing entry: if a library and index were listed twice, the
      // first row would stay.
      t.emplace(ExportKey{library, index}, std::move(handler));
    };
    // For exports without a given name, the log shows the library and index in its place, such as
    // "inet#30".
    const auto logged = [&row](const char* library, u32 index, u32 result) {
      row(library, index, Logged(library, index, std::string(library) + "#" + std::to_string(index), result));
    };
    row("inet", 4, inet::Name2Address);
    row("inet", 6, inet::Create);
    row("inet", 7, inet::Open);
    row("inet", 8, inet::Close);
    row("inet", 9, inet::Recv);
    row("inet", 10, inet::Send);
    row("inet", 11, inet::Abort);
    row("inet", 12, inet::RecvFrom);
    row("inet", 13, inet::SendTo);
    row("inet", 15, inet::Control);
    row("inet", 24, inet::GetInterfaceList);
    row("inet", 25, inet::InterfaceControl);
    // As a signed value 0xFFFFFFFF is -1, the same failure code the inet handlers return.
    logged("inet", 30, 0xFFFFFFFF);
    for (u32 index : {4u, 5u, 6u}) logged("netcnf", index, 0xFFFFFFFF);
    for (u32 index : {4u, 6u, 7u, 8u, 9u, 10u, 11u}) logged("inetctl", index, 0xFFFFFFFF);
    // Calls of other libraries that the main table lacks.
    row("modload", 22, Logged("modload", 22, "SearchModuleByName", 1));
    row("cdvdman", 74, Logged("cdvdman", 74, "sceCdPowerOff", 1));
    row("cdvdman", 78, Logged("cdvdman", 78, "sceCdPOffCallback", 0));
    row("ioman", 31, Logged("ioman", 31, "ioman#31", 0));
    return t;
  }();
  return table;
}

}  // namespace zo2zori::iop
