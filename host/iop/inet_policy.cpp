// What the IOP network libraries may reach: the switches, the allow-list and the bind address.
#include "host/iop/inet_policy.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "host/base/notes.h"
#include "host/base/reset.h"

namespace zo2zori::iop::inet {
namespace {

// Route target -> (the host's interface address on that route, its netmask), as the host
// reported them the first time.
std::map<u32, std::pair<u32, u32>>& Interfaces() {
  // A function-local static is built at the first call, so the map is ready even if code in
  // another file asks for it during static construction.
  static std::map<u32, std::pair<u32, u32>> interfaces;
  return interfaces;
}

// ZO2ZORI_INET_BIND as first read.
std::optional<u32>& BindSetting() {
  static std::optional<u32> bind;
  return bind;
}

// Both caches otherwise last for the whole process. Clearing them makes the next CurrentPolicy
// read the bind setting and look up the interface again.
const zo2zori::testing::ResetHook kReset("inet policy", 30, [] {
  Interfaces().clear();
  BindSetting().reset();
});

// Gives the netmask of the first IPv4 entry that has this address. 0 means that the list could not
// be read or holds no such entry, and OnLan takes 0 as "no subnet known".
u32 Netmask(u32 address) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return 0;
  u32 mask = 0;
  for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
    // An entry may come without an address or netmask, and the casts below are valid only for
    // AF_INET, so these tests must come first.
    if (i->ifa_addr == nullptr || i->ifa_netmask == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    if (ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr) != address) continue;
    mask = ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_netmask)->sin_addr.s_addr);
    break;
  }
  freeifaddrs(list);
  return mask;
}

// try_emplace adds a zeroed pair and tells whether the target is new, so the system is asked once
// per target. A failed lookup is kept too, until the reset hook runs. The reference survives later
// insertions because std::map does not move its elements.
const std::pair<u32, u32>& Interface(u32 target) {
  auto [it, fresh] = Interfaces().try_emplace(target);
  if (fresh) {
    it->second.first = RouteAddress(target);
    it->second.second = Netmask(it->second.first);
  }
  return it->second;
}

bool In(u32 address, u32 network, int bits) { return (address >> (32 - bits)) == (network >> (32 - bits)); }

// Never reachable through the LAN subnet, only by naming it as a peer.
bool Special(u32 a) {
  return In(a, 0x00000000, 8) || In(a, 0x7F000000, 8) || In(a, 0xA9FE0000, 16) || In(a, 0xE0000000, 4) ||
         In(a, 0xF0000000, 4);
}

bool Private(u32 a) { return In(a, 0x0A000000, 8) || In(a, 0xAC100000, 12) || In(a, 0xC0A80000, 16); }

// "address" or "address:port" (a port of 1-65535 in decimal, no sign, no blanks).
bool ParsePeer(std::string_view entry, u32* address, std::optional<u16>* port) {
  const size_t colon = entry.find(':');
  const std::optional<u32> parsed = ParseAddress(entry.substr(0, colon));
  if (!parsed) return false;
  *address = *parsed;
  port->reset();
  if (colon == std::string_view::npos) return true;
  const std::string_view digits = entry.substr(colon + 1);
  // Five digits keep value at 99999 or less, so the sum cannot overflow. Leading zeros pass:
  // "00080" is port 80.
  if (digits.empty() || digits.size() > 5) return false;
  u32 value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<u32>(c - '0');
  }
  if (value == 0 || value > 65535) return false;
  *port = static_cast<u16>(value);
  return true;
}

std::vector<Peer> Peers(const char* text) {
  std::vector<Peer> peers;
  if (text == nullptr) return peers;
  // Needed because an empty port list is ambiguous inside the loop: a peer just inserted has one
  // as well. Without this list, a port named after the plain address would narrow the host again.
  std::vector<u32> every_port;  // hosts named without a port at least once
  const std::string_view all = text;
  size_t at = 0;
  while (at < all.size()) {
    const size_t end = all.find_first_of(", \t", at);
    const std::string_view entry = all.substr(at, end == std::string_view::npos ? end : end - at);
    at = end == std::string_view::npos ? all.size() : end + 1;
    // Two separators in a row, as in ", ", leave an empty entry between them.
    if (entry.empty()) continue;
    u32 address = 0;
    std::optional<u16> port;
    if (!ParsePeer(entry, &address, &port)) {
      Note("inet peer " + std::string(entry),
           "ZO2ZORI_INET_HOST: \"" + std::string(entry) +
               "\" is not a dotted IPv4 address or address:port (a port of 1-65535) and names no peer");
      continue;
    }
    // 0 has to stay out of the list because ConfiguredHost returns it for "no peer".
    if (address == 0) continue;
    auto peer = std::find_if(peers.begin(), peers.end(), [&](const Peer& p) { return p.address == address; });
    if (peer == peers.end()) peer = peers.insert(peers.end(), Peer{address, {}});
    const bool open = std::find(every_port.begin(), every_port.end(), address) != every_port.end();
    if (!port) {
      if (!open) every_port.push_back(address);
      peer->ports.clear();
    } else if (!open && std::find(peer->ports.begin(), peer->ports.end(), *port) == peer->ports.end()) {
      peer->ports.push_back(*port);
    }
  }
  return peers;
}

// The pointer leads into policy.peers and is valid only while that vector is unchanged.
const Peer* FindPeer(const Policy& policy, u32 address) {
  for (const Peer& peer : policy.peers) {
    if (peer.address == address) return &peer;
  }
  return nullptr;
}

bool OnLan(const Policy& policy, u32 address) {
  if (!policy.lan || policy.lan_mask == 0 || Special(address) || !Private(address)) return false;
  return (address & policy.lan_mask) == (policy.lan_address & policy.lan_mask);
}

}  // namespace

std::optional<u32> ParseAddress(std::string_view text) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  in_addr parsed{};
  if (inet_pton(AF_INET, std::string(text).c_str(), &parsed) != 1) return std::nullopt;
  return ntohl(parsed.s_addr);
}

bool SwitchOn(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return false;
  std::string v = value;
  for (char& c : v) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return v == "1" || v == "on" || v == "true" || v == "yes";
}

// The peers must be parsed before the LAN part, which picks its route by the first of them.
Policy CurrentPolicy() {
  Policy policy;
  policy.enabled = SwitchOn("ZO2ZORI_INET_ENABLE");
  if (!policy.enabled) return policy;
  policy.peers = Peers(std::getenv("ZO2ZORI_INET_HOST"));
  // An unset or malformed address is stored as 0, which still counts as read, so later changes of
  // the variable have no effect until a reset.
  if (!BindSetting()) {
    const char* bind = std::getenv("ZO2ZORI_INET_BIND");
    BindSetting() = bind != nullptr ? ParseAddress(bind).value_or(0) : 0;
  }
  policy.bind = *BindSetting();
  policy.lan = SwitchOn("ZO2ZORI_INET_LAN");
  if (policy.lan) {
    const u32 host = ConfiguredHost(policy);
    std::tie(policy.lan_address, policy.lan_mask) = Interface(host != 0 ? host : kDefaultRouteTarget);
  }
  return policy;
}

// A peer whose port list lacks this port is not refused outright: the LAN test still follows, so
// with LAN play a peer in the subnet is reachable on its other ports too.
bool Allowed(const Policy& policy, u32 address, u16 port) {
  if (!policy.enabled) return false;
  if (const Peer* peer = FindPeer(policy, address)) {
    if (peer->ports.empty() || std::find(peer->ports.begin(), peer->ports.end(), port) != peer->ports.end()) {
      return true;
    }
  }
  return OnLan(policy, address);
}

bool AllowedHost(const Policy& policy, u32 address) {
  return policy.enabled && (FindPeer(policy, address) != nullptr || OnLan(policy, address));
}

u32 ConfiguredHost(const Policy& policy) { return policy.peers.empty() ? 0 : policy.peers.front().address; }

u32 RouteAddress(u32 target) {
  const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (s < 0) return 0;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(9);
  to.sin_addr.s_addr = htonl(target);
  sockaddr_in own{};
  socklen_t size = sizeof own;
  u32 address = 0;
  // Connecting makes the system choose a route and with it a local address, which getsockname then
  // reads back.
  if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&own), &size) == 0) {
    address = ntohl(own.sin_addr.s_addr);
  }
  close(s);
  return address != 0 ? address : kLoopback;
}

u32 BindAddress(const Policy& policy) {
  if (policy.bind != 0) return policy.bind;
  if (const u32 host = ConfiguredHost(policy); host != 0) {
    if (In(host, 0x7F000000, 8)) return kLoopback;
    // Looked up afresh at each call, unlike lan_address, which comes from the cache in Interface.
    const u32 route = RouteAddress(host);
    return route != 0 ? route : kLoopback;
  }
  if (policy.lan && policy.lan_address != 0) return policy.lan_address;
  return kLoopback;
}

}  // namespace zo2zori::iop::inet
