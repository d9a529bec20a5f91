// What the IOP network libraries may reach on the player's machine and network. The guest code
// comes from a disc image the player supplies, and IOP RAM is filled from EE memory, so any guest
// data could otherwise go to any address: networking is off unless the player turns it on, and
// then the guest may only talk to the peers the player names (and, with LAN play, to the local
// subnet).
//
// The switches, read from the environment at each use:
//   ZO2ZORI_INET_ENABLE  "1", "on", "true" or "yes" (any case) turns networking on; anything
//                        else, or unset, leaves it off: no socket is ever made.
//   ZO2ZORI_INET_HOST    the peers, separated by commas or blanks: a dotted IPv4 address (every
//                        port of that host) or address:port (that port only; name the host once
//                        per port for several). 0.0.0.0 and entries of any other form name no
//                        peer. The first peer is the configured host that every name resolves
//                        to; with no peer no name resolves. The host's resolver is never asked.
//   ZO2ZORI_INET_BIND    the dotted address that listeners and UDP sockets bind (and TCP
//                        connects start from); unset: see BindAddress. Read once.
//   ZO2ZORI_INET_LAN     "1", "on", "true" or "yes": LAN play. The private subnet of the host
//                        interface reported to the guest and its broadcast address become
//                        reachable, and UDP sockets may broadcast.
//
// Addresses here are numbers whose most significant byte is the first octet (a.b.c.d is
// a << 24 | b << 16 | c << 8 | d), as the guest's address records hold them.
//
// Part of the IOP model (host/iop); calls only the host's socket interface and host/base.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::iop::inet {

constexpr u32 kLoopback = 0x7F000001;        // 127.0.0.1
constexpr u32 kDefaultRouteTarget = 0x0A000001;  // 10.0.0.1, when no peer is configured

// A peer the player named, and the ports of it the guest may reach.
struct Peer {
  u32 address = 0;
  std::vector<u16> ports;  // in the order named; empty: every port
  bool operator==(const Peer&) const = default;
};

struct Policy {
  bool enabled = false;
  std::vector<Peer> peers;  // in the order named, each address once
  u32 bind = 0;          // 0: none
  bool lan = false;
  // With LAN play: the host's interface address on the route the guest is told about, and its
  // netmask (0 when the interface is not found).
  u32 lan_address = 0;
  u32 lan_mask = 0;
};

// A dotted IPv4 address: four decimal numbers 0-255 and nothing else.
std::optional<u32> ParseAddress(std::string_view text);
// Whether an environment switch is on ("1", "on", "true", "yes", any case).
bool SwitchOn(const char* name);
// The policy as the environment gives it now. The other fields are left empty while networking
// is off; the LAN interface and subnet are looked up (once per process and route) only with LAN play on.
Policy CurrentPolicy();

// Whether the guest may send to (connect to, receive datagrams from) this address and port: only
// while networking is on, and then a configured peer, whatever it is, on a port named for it (any
// when none is); or with LAN play any port of an address of the interface's subnet (its
// broadcast included) that is private (10/8, 172.16/12, 192.168/16) and none of loopback,
// link-local, 0.0.0.0/8, multicast or 240/4.
bool Allowed(const Policy& policy, u32 address, u16 port);
// The same for a host whose port is its own choice (a peer connecting to a listener): a
// configured peer, whatever ports are named for it, or an address of the LAN subnet as above.
bool AllowedHost(const Policy& policy, u32 address);
// The configured host (the first peer), or 0.
u32 ConfiguredHost(const Policy& policy);
// The host's own address on the route towards target, found by connecting a UDP socket to
// target port 9 (which sends nothing): 0 when no socket can be made; 127.0.0.1 when the connect
// or the query fails or gives 0.0.0.0.
u32 RouteAddress(u32 target);
// The address listeners and UDP sockets bind, never 0.0.0.0: ZO2ZORI_INET_BIND; else 127.0.0.1
// for a loopback configured host, or the interface on the route towards it; else with LAN play
// the interface reported to the guest; else 127.0.0.1.
u32 BindAddress(const Policy& policy);

}  // namespace zo2zori::iop::inet
