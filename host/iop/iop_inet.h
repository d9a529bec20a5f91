// The IOP network library model: the inet calls of interpreted IOP modules on host sockets
// (IPv4 only), held to what the player allows (host/iop/inet_policy.h). host/iop/iop_inet.cpp has
// the export table, the network state, the waits and the connection lifecycle (Create, Open,
// Close, Abort); host/iop/iop_inet_data.cpp the data transfer, names and interface queries.
//
// Host sockets are never blocking and no host thread waits on the network: names resolve from the
// player's peer setting alone, never through the host's resolver. A call that cannot complete yet
// puts its IOP thread to sleep for 1 ms of IOP time and runs again from the start when it resumes,
// until it completes or its timeout runs out (WaitOrGiveUp).
//
// Everything runs on the thread that steps the IOP model; nothing is locked.
//
// IOP records are little-endian words in IOP RAM:
//   address record (16 bytes): +0 reserved (written 0), +4 the IPv4 address (first octet most
//     significant), +8 and +12 reserved (written 0);
//   connection parameter record (read by Create): +0 type, +4 local port, +8 the remote address
//     record (the address at +12), +24 the remote port (low 16 bits).
// Errors in v0: -1 failure, -501 aborted, -502 the wait timed out, -503 no such connection.
//
// Part of the IOP model (host/iop); calls host/iop, host/base and the notes of host/run/host.h.
#pragma once

#include <map>
#include <string>

#include "host/iop/iop_vm.h"
#include "zo2zori/types.h"

namespace zo2zori::iop::inet {

constexpr i32 kFailed = -1;
constexpr i32 kAborted = -501;
constexpr i32 kTimedOut = -502;
constexpr i32 kNoConnection = -503;

// The state numbers the guest sees.
enum : u32 { kCreated = 0, kPending = 3, kEstablished = 7, kEnded = 8 };
// Connection types.
enum : i32 { kUdp = 0, kTcpConnect = 1, kTcpListen = 2, kRaw = 3 };

struct Connection {
  i32 type = kUdp;
  i32 local_port = 0;       // as the caller gave it; uses clamp a negative one to 0
  u32 remote_address = 0;   // network byte order
  u16 remote_port = 0;      // host order
  int socket = -1;
  u32 state = kCreated;
  bool opened = false;
  bool failed = false;      // can no longer work
  bool aborted = false;
  bool ended = false;       // a receive saw the end of the peer's stream
  bool listening = false;   // holds one use of its port's listener
};

// The listening socket shared by the pending listen connections of one port.
struct Listener {
  int socket = -1;
  i32 users = 0;
};

struct Inet {
  std::map<i32, Connection> connections;
  std::map<u16, Listener> listeners;
  std::map<u32, u64> deadlines;  // IOP thread id -> NowUs deadline; the largest value: no limit
  i32 next_id = 1;               // never reused
  ~Inet();
  // Closes every socket and forgets every connection, listener and deadline; ids start at 1.
  void Clear();
};

// The network state, built on first use, alive for the process.
Inet& N();
// The connection with that id, or null.
Connection* Find(i32 id);
// The listener key of a connection: its local port, a negative one taken as 0, low 16 bits.
u16 ListenerKey(const Connection& c);
// Ends a network call with value: the current thread's deadline goes, v0 = value.
Outcome Done(Vm& vm, Context& ctx, i32 value);
// A call that cannot complete yet: returns 0 at once with timeout 0 or with no calling thread;
// else sleeps 1 ms and runs the call again (Retry) until the timeout (ms; negative: none) that
// its first wait set runs out, and then ends with -502.
Outcome WaitOrGiveUp(Vm& vm, Context& ctx, i32 timeout);
// Advances a pending TCP connection: a finished connect, or an accepted peer for a listen.
void Progress(Connection& c);
// Gives back the connection's use of its listener; the last use closes the listening socket.
void ReleaseListener(Connection& c);
// A host error that means "not yet": would block, in progress, already in progress.
bool WouldBlock(int error);
// "a.b.c.d:port" of an address in network byte order.
std::string Text(u32 address, u16 port);
// A line "[inet] text" on standard error.
void Line(const std::string& text);
// The note of a refused destination or peer (once per kind and address), address in network
// byte order.
void Refused(const char* what, u32 address, u16 port);

// The handlers (a0-a3 and the stack arguments of the IOP call, the result in v0).
Outcome Create(Vm& vm, Context& ctx);
Outcome Open(Vm& vm, Context& ctx);
Outcome Close(Vm& vm, Context& ctx);
Outcome Abort(Vm& vm, Context& ctx);
Outcome Recv(Vm& vm, Context& ctx);
Outcome Send(Vm& vm, Context& ctx);
Outcome RecvFrom(Vm& vm, Context& ctx);
Outcome SendTo(Vm& vm, Context& ctx);
Outcome Name2Address(Vm& vm, Context& ctx);
Outcome Control(Vm& vm, Context& ctx);
Outcome GetInterfaceList(Vm& vm, Context& ctx);
Outcome InterfaceControl(Vm& vm, Context& ctx);

namespace testing {

// The listening socket of a port, or -1.
int ListenerSocket(u16 port);

}  // namespace testing

}  // namespace zo2zori::iop::inet
