// The IOP network libraries: the policy as pure functions (what an address table allows and
// refuses, what a switch turns on, what a listener binds), and the inet calls made as an IOP
// thread makes them, against peer sockets of the test on loopback, with waits on the virtual
// clock.
//
// The program first moves into a network namespace of its own whose only interface is loopback
// (as `unshare -rn` does), so nothing it does can reach past the machine; where the machine does
// not allow that it says so and stays on the host's loopback, which is all the tests address.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "host/base/reset.h"
#include "host/iop/inet_policy.h"
#include "host/iop/iop_inet.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "tests/iop/iop_kit.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

using namespace iop_kit;
using iop::inet::Policy;

// ---------------------------------------------------------------------------------------------
// A network of the program's own

bool WriteText(const char* path, const std::string& text) {
  // Without O_CREAT a missing path is an error rather than a new file, which suits the /proc
  // entries this helper writes.
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The text goes out in one write call because the kernel takes an id map whole in a single
  // write. A short write counts as failure.
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// Enters a network namespace of the program's own; false when the machine does not allow one.
bool EnterPrivateNetwork() {
  // The ids are read before unshare: inside a new user namespace that has no map yet, getuid and
  // getgid return the overflow id, and the maps written below would then name the wrong user.
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  // A process with enough privilege gets a network namespace directly and keeps its ids, so no map
  // has to be written.
  if (unshare(CLONE_NEWNET) == 0) return true;
  // An unprivileged process asks for both namespaces in one call. The new user namespace gives it
  // full capabilities over the network namespace created with it, which LoopbackUp needs to change
  // interface flags.
  if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
  // This comes before gid_map: the kernel refuses an unprivileged gid_map write until setgroups is
  // denied.
  WriteText("/proc/self/setgroups", "deny");
  // Each map line reads "inside outside count". For uid 1000 the text is "0 1000 1", so id 0 in
  // the namespace is user 1000 outside and no other id is mapped.
  return WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") &&
         WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n");
}

// A new namespace's loopback interface starts down.
bool LoopbackUp() {
  // The interface ioctls need some socket as a handle. Nothing is sent through it.
  const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq request{};
  std::strcpy(request.ifr_name, "lo");
  bool up = s >= 0 && ioctl(s, SIOCGIFFLAGS, &request) == 0;
  // An interface that is up already, as the host's loopback normally is, is left alone, so the
  // fallback without a namespace needs no privilege here.
  if (up && (request.ifr_flags & IFF_UP) == 0) {
    // SIOCSIFFLAGS replaces the whole flag word, so the bit is added to the flags just read and
    // the others keep their values.
    request.ifr_flags |= IFF_UP;
    up = ioctl(s, SIOCSIFFLAGS, &request) == 0;
  }
  if (s >= 0) close(s);
  return up;
}

// Moves the process into its own network before the first test. Googletest runs a global
// environment's SetUp once, ahead of the tests, and that timing matters: unshare with
// CLONE_NEWUSER fails in a process that has more than one thread, and sockets opened earlier would
// stay in the old namespace.
class PrivateNetwork : public ::testing::Environment {
 public:
  void SetUp() override {
    // A refusal is printed and the run goes on, since the tests address loopback in either case.
    if (!EnterPrivateNetwork()) {
      std::fprintf(stderr, "[inet test] no network namespace of our own here (%s): the tests use the host's "
                   "loopback, and address nothing else\n", std::strerror(errno));
    }
    // This one is fatal: without loopback no peer socket could reach the calls under test, and
    // googletest runs no tests after a fatal failure in an environment's SetUp.
    ASSERT_TRUE(LoopbackUp()) << "the loopback interface cannot be brought up: " << std::strerror(errno);
  }
};

::testing::Environment* const kPrivateNetwork = ::testing::AddGlobalTestEnvironment(new PrivateNetwork);

// ---------------------------------------------------------------------------------------------
// Addresses and peer sockets

constexpr u32 Ip(u32 a, u32 b, u32 c, u32 d) { return a << 24 | b << 16 | c << 8 | d; }
// Addresses are u32 values in host order with the first octet on top, so this is 0x7F000001.
// Endpoint converts to network order at the socket boundary.
constexpr u32 kLo = Ip(127, 0, 0, 1);

// Takes address and port in host order and stores both in network order, as sockaddr_in requires.
sockaddr_in Endpoint(u32 address, u16 port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(address);
  return a;
}

// Owns one host socket of the test and closes it when destroyed; -1 means it holds none. It can be
// moved but not copied, so a descriptor has one owner and is closed once.
struct Peer {
  int fd = -1;
  Peer() = default;
  explicit Peer(int f) : fd(f) {}
  Peer(Peer&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  Peer& operator=(Peer&& other) noexcept {
    // Swapping hands the old descriptor to the temporary on the right, whose destructor closes it.
    // Accepted relies on this when it assigns a new client over the caller's Peer.
    std::swap(fd, other.fd);
    return *this;
  }
  ~Peer() {
    if (fd >= 0) close(fd);
  }
  // Asks the kernel for the bound name, which is the way to learn the port when Bound was given
  // port 0.
  sockaddr_in Name() const {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    return a;
  }
  u16 Port() const { return ntohs(Name().sin_port); }
  // Waits (in host time, up to 5 s) until the socket has something to read.
  bool Readable() const {
    // End of stream also makes poll report the socket, so tests use this to wait for a close as
    // well as for data. A timeout or a poll error gives false.
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 5000) == 1;
  }
  // Takes what is there now, at most 256 bytes. The results differ on purpose: "(nothing)" means
  // no data or an error, while an empty string on a TCP socket means the other side ended the
  // stream.
  std::string Receive(sockaddr_in* from = nullptr) const {
    char data[256];
    sockaddr_in sender{};
    socklen_t size = sizeof sender;
    // MSG_DONTWAIT keeps the call from blocking even on a blocking socket, so a test that expects
    // data calls Readable first, and one that expects none gets its answer at once.
    const ssize_t n = recvfrom(fd, data, sizeof data, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender), &size);
    if (from != nullptr) *from = sender;
    return n < 0 ? "(nothing)" : std::string(data, static_cast<size_t>(n));
  }
};

// Port 0 lets the kernel pick a free one, which Port() then reports. Flags such as SOCK_NONBLOCK
// may be combined into type, as Client does.
Peer Bound(int type, u32 address, u16 port = 0) {
  Peer p(socket(AF_INET, type | SOCK_CLOEXEC, 0));
  const sockaddr_in a = Endpoint(address, port);
  EXPECT_EQ(bind(p.fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0) << std::strerror(errno);
  return p;
}

Peer Udp(u32 address) { return Bound(SOCK_DGRAM, address); }

// The backlog sets how many finished handshakes wait for accept. Most tests give it room, while
// Stuck passes 0 to make the queue fill.
Peer Listening(u32 address, int backlog) {
  Peer p = Bound(SOCK_STREAM, address);
  EXPECT_EQ(listen(p.fd, backlog), 0);
  return p;
}

// A TCP client from address `from` to 127.0.0.1:port; a non-blocking one does not wait for the
// connection.
Peer Client(u16 port, u32 from = kLo, bool wait = true) {
  Peer p = Bound(SOCK_STREAM | (wait ? 0 : SOCK_NONBLOCK), from);
  const sockaddr_in to = Endpoint(kLo, port);
  const int r = connect(p.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  // EINPROGRESS passes for a non-blocking client alone; a blocking one must have finished its
  // handshake by now.
  EXPECT_TRUE(r == 0 || (!wait && errno == EINPROGRESS)) << std::strerror(errno);
  return p;
}

// A port nothing listens on.
u16 FreePort() { return Bound(SOCK_STREAM, kLo).Port(); }

// A listener whose queue of connections is full, so a further connect stays in progress.
struct Stuck {
  // Declared before fillers because the constructor needs its port. Linux still queues one
  // finished handshake with a backlog of 0, and no one accepts here, so the queue stays full for
  // as long as the object lives.
  Peer listener = Listening(kLo, 0);
  std::vector<Peer> fillers;
  Stuck() {
    // Both clients are non-blocking, since a blocking connect to the full queue would hold up the
    // test itself.
    for (int i = 0; i < 2; ++i) fillers.push_back(Client(listener.Port(), kLo, false));
  }
};

// The count includes the descriptor that the directory iterator itself holds open. Tests compare
// two counts taken the same way, so that extra one cancels out.
size_t OpenDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------
// The policy as pure functions

TEST(InetPolicy, TheAddressTable) {
  // Builds each policy by changing a copy of an earlier one, then checks every row both with a
  // port and without. An address is in host order, and a peer with an empty port list is open on
  // every port.
  Policy none;
  none.enabled = true;
  Policy loopback_peer = none;
  loopback_peer.peers = {{kLo, {}}};
  Policy two_peers = none;
  two_peers.peers = {{Ip(192, 168, 1, 20), {}}, {Ip(10, 1, 2, 3), {}}};
  Policy named_specials = none;
  named_specials.peers = {{Ip(255, 255, 255, 255), {}}, {Ip(169, 254, 169, 254), {}}, {Ip(224, 0, 0, 1), {}}};
  Policy ports = none;
  // The non-empty list narrows the peer to ports 3000 and 3001; the table's default port 80 is
  // therefore refused for it.
  ports.peers = {{Ip(10, 1, 2, 3), {3000, 3001}}};
  Policy lan_and_ports = ports;
  lan_and_ports.lan = true;
  lan_and_ports.lan_address = Ip(10, 1, 2, 5);
  lan_and_ports.lan_mask = 0xFFFFFF00;
  Policy lan = none;
  lan.lan = true;
  lan.lan_address = Ip(192, 168, 1, 5);
  lan.lan_mask = 0xFFFFFF00;
  Policy lan_link_local = lan;
  lan_link_local.lan_address = Ip(169, 254, 3, 4);
  lan_link_local.lan_mask = 0xFFFF0000;
  Policy lan_public = lan;
  lan_public.lan_address = Ip(203, 0, 113, 5);
  // A mask of 0 would make every address match the subnet in a plain masked comparison, so it has
  // to count as "no subnet known" and allow nothing.
  Policy lan_unknown = lan;
  lan_unknown.lan_mask = 0;
  Policy off = loopback_peer;
  off.enabled = false;

  struct Case {
    const char* what;
    // Holds a reference, so the policies above must outlive the table; as locals of the same test
    // they do.
    const Policy& policy;
    u32 address;
    bool allowed;   // on port 80
    bool host = allowed;  // on a port of the host's own choice
    u16 port = 80;
  };
  const Case cases[] = {
      {"no peer: loopback", none, kLo, false},
      {"no peer: cloud metadata", none, Ip(169, 254, 169, 254), false},
      {"no peer: 0.0.0.0", none, 0, false},
      {"no peer: broadcast", none, Ip(255, 255, 255, 255), false},
      {"no peer: public", none, Ip(8, 8, 8, 8), false},
      {"no peer: private", none, Ip(192, 168, 1, 20), false},
      {"loopback peer", loopback_peer, kLo, true},
      {"loopback peer: another loopback address", loopback_peer, Ip(127, 0, 0, 2), false},
      {"loopback peer: 0.x", loopback_peer, Ip(0, 1, 2, 3), false},
      {"listed peer", two_peers, Ip(192, 168, 1, 20), true},
      {"second listed peer", two_peers, Ip(10, 1, 2, 3), true},
      {"beside a listed peer", two_peers, Ip(192, 168, 1, 21), false},
      {"named broadcast", named_specials, Ip(255, 255, 255, 255), true},
      {"named link-local", named_specials, Ip(169, 254, 169, 254), true},
      {"named multicast", named_specials, Ip(224, 0, 0, 1), true},
      {"other multicast", named_specials, Ip(224, 0, 0, 2), false},
      {"lan: subnet neighbour", lan, Ip(192, 168, 1, 77), true},
      {"lan: subnet broadcast", lan, Ip(192, 168, 1, 255), true},
      {"lan: next subnet", lan, Ip(192, 168, 2, 1), false},
      {"lan: broadcast of all", lan, Ip(255, 255, 255, 255), false},
      {"lan: loopback", lan, kLo, false},
      {"lan: multicast", lan, Ip(239, 255, 255, 250), false},
      {"lan: public", lan, Ip(1, 1, 1, 1), false},
      {"lan on a link-local interface", lan_link_local, Ip(169, 254, 169, 254), false},
      {"lan on a public interface", lan_public, Ip(203, 0, 113, 7), false},
      {"lan with no netmask found", lan_unknown, Ip(192, 168, 1, 77), false},
      {"off: the configured peer", off, kLo, false},
      {"a peer's named port", ports, Ip(10, 1, 2, 3), true, true, 3000},
      {"a peer's second named port", ports, Ip(10, 1, 2, 3), true, true, 3001},
      {"a peer's other port", ports, Ip(10, 1, 2, 3), false, true},
      {"beside a peer with ports", ports, Ip(10, 1, 2, 4), false, false, 3000},
      {"lan: a peer's other port on the subnet", lan_and_ports, Ip(10, 1, 2, 3), true},
  };
  for (const Case& c : cases) {
    // Allowed judges an address together with a port and serves what we send to. AllowedHost
    // ignores the port and suits a peer that connects in from a port of its own choice.
    EXPECT_EQ(iop::inet::Allowed(c.policy, c.address, c.port), c.allowed) << c.what;
    EXPECT_EQ(iop::inet::AllowedHost(c.policy, c.address), c.host) << c.what << ", any port";
  }
}

// Covers the step from environment text to a Policy. It changes process-wide variables, so it
// unsets them again before it ends its work with the environment.
TEST(InetPolicy, SwitchesAndAddresses) {
  struct Dotted {
    const char* text;
    bool valid;
    u32 address;
  };
  // clang-format off
  const Dotted dotted[] = {
      {"1.2.3.4", true, Ip(1, 2, 3, 4)}, {"255.255.255.255", true, 0xFFFFFFFF}, {"0.0.0.0", true, 0},
      {"1.2.3", false, 0}, {"1.2.3.4.5", false, 0}, {"256.1.1.1", false, 0}, {" 1.2.3.4", false, 0},
      {"1.2.3.4 ", false, 0}, {"localhost", false, 0}, {"", false, 0}, {"0x7f.0.0.1", false, 0},
  };
  // clang-format on
  for (const Dotted& d : dotted) {
    // The parser takes exactly four decimal octets and nothing around them: spaces, hexadecimal,
    // names and a missing or extra octet give an empty result, which must not be dereferenced.
    const auto parsed = iop::inet::ParseAddress(d.text);
    EXPECT_EQ(parsed.has_value(), d.valid) << d.text;
    if (parsed) {
      EXPECT_EQ(*parsed, d.address) << d.text;
    }
  }

  // CurrentPolicy is called after every setenv and must follow it, so the enable switch is read on
  // each call, unlike the bind address further down.
  for (const char* on : {"1", "on", "ON", "true", "Yes"}) {
    setenv("ZO2ZORI_INET_ENABLE", on, 1);
    EXPECT_TRUE(iop::inet::CurrentPolicy().enabled) << on;
  }
  // The switch accepts a fixed set of words. Anything else, such as "2" or "enable", leaves
  // networking off.
  for (const char* off : {"0", "off", "", "2", "enable"}) {
    setenv("ZO2ZORI_INET_ENABLE", off, 1);
    EXPECT_FALSE(iop::inet::CurrentPolicy().enabled) << off;
  }
  // The loop above left the enable variable at "enable", which counts as off, so the address set
  // here must not appear in the policy.
  setenv("ZO2ZORI_INET_HOST", "127.0.0.1", 1);
  EXPECT_TRUE(iop::inet::CurrentPolicy().peers.empty()) << "networking off names no peer";

  setenv("ZO2ZORI_INET_ENABLE", "1", 1);
  // Hosts with every port, hosts with their ports named (repeats once), a bare entry opening every
  // port whether it comes before or after ports, and entries that name nothing.
  setenv("ZO2ZORI_INET_HOST",
         "127.0.0.1, 10.0.0.9:3000 peer.example 0.0.0.0,,192.168.4.4 10.0.0.9:3001\t10.0.0.9:3000 "
         "192.168.4.4:80 10.0.0.7:5 10.0.0.7 0.0.0.0:80 1.2.3.4:0 1.2.3.4:65536 1.2.3.4: 1.2.3.4:8:9 1.2.3.4:+8 "
         "peer.example:80",
         1);
  setenv("ZO2ZORI_INET_BIND", "127.0.0.2", 1);
  ResetAreas({"inet policy"});  // the policies above read it already (unset)
  OutputCapture errors;
  const Policy policy = iop::inet::CurrentPolicy();
  EXPECT_EQ(policy.peers, (std::vector<iop::inet::Peer>{{kLo, {}},
                                                         {Ip(10, 0, 0, 9), {3000, 3001}},
                                                         {Ip(192, 168, 4, 4), {}},
                                                         {Ip(10, 0, 0, 7), {}}}));
  // The first peer in the list is the configured host, so the order of the setting matters.
  EXPECT_EQ(iop::inet::ConfiguredHost(policy), kLo);
  EXPECT_EQ(policy.bind, Ip(127, 0, 0, 2));
  EXPECT_FALSE(policy.lan);
  for (const char* entry : {"peer.example", "1.2.3.4:0", "1.2.3.4:65536", "1.2.3.4:", "1.2.3.4:8:9", "1.2.3.4:+8",
                            "peer.example:80"}) {
    EXPECT_NE(errors.Text().find(
                  "ZO2ZORI_INET_HOST: \"" + std::string(entry) +
                  "\" is not a dotted IPv4 address or address:port (a port of 1-65535) and names no peer"),
              std::string::npos)
        << entry << ": " << errors.Text();
  }
  // ZO2ZORI_INET_BIND is read once; the runtime's reset reads it afresh.
  setenv("ZO2ZORI_INET_BIND", "127.0.0.3", 1);
  // The variable has changed but the cached address still answers. A test that sets it must reset
  // the "inet policy" area for the new value to count.
  EXPECT_EQ(iop::inet::CurrentPolicy().bind, Ip(127, 0, 0, 2));
  ResetAreas({"inet policy"});
  EXPECT_EQ(iop::inet::CurrentPolicy().bind, Ip(127, 0, 0, 3));
  for (const char* name : {"ZO2ZORI_INET_ENABLE", "ZO2ZORI_INET_HOST", "ZO2ZORI_INET_BIND"}) unsetenv(name);

  // What listeners and UDP sockets bind: never 0.0.0.0.
  Policy p;
  p.enabled = true;
  // Loopback is the fallback when neither a bind address nor LAN play is set. The later checks
  // show each of those replacing it.
  EXPECT_EQ(iop::inet::BindAddress(p), kLo) << "no peer";
  p.peers = {{Ip(127, 0, 0, 5), {}}};
  EXPECT_EQ(iop::inet::BindAddress(p), kLo) << "a loopback peer";
  p.bind = Ip(127, 0, 0, 3);
  EXPECT_EQ(iop::inet::BindAddress(p), Ip(127, 0, 0, 3)) << "ZO2ZORI_INET_BIND";
  Policy lan;
  lan.enabled = lan.lan = true;
  lan.lan_address = Ip(192, 168, 1, 5);
  EXPECT_EQ(iop::inet::BindAddress(lan), Ip(192, 168, 1, 5)) << "LAN play";
}

// ---------------------------------------------------------------------------------------------
// The inet calls, as an IOP thread makes them

constexpr u32 kSpin = 0x1000;
// The areas below lie in IOP RAM, which ends at 0x200000, and do not overlap for the sizes used
// here: a parameter record is 28 bytes and an address record 16.
constexpr u32 kParams = 0x1E0000;  // connection parameter records
constexpr u32 kRecord = 0x1E0100;  // address records
constexpr u32 kWord = 0x1E0200;    // flags and port words
constexpr u32 kBuffer = 0x1E1000;  // data
constexpr u32 kInfo = 0x1E2000;    // information records

// Export numbers within the library "inet", passed to Inet or Call as the index.
enum : u32 { kName2Address = 4, kCreate = 6, kOpen = 7, kClose = 8, kRecv = 9, kSend = 10, kAbort = 11,
             kRecvFrom = 12, kSendTo = 13, kControl = 15, kInterfaceList = 24, kInterfaceControl = 25 };

// Calls the library handlers directly in the name of one IOP thread. Two clocks are at work: IOP
// time is virtual and moves when a test advances it, while the peer sockets live in host time.
// Complete ties them together for calls that must wait.
class IopInet : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings from the shell that started the program, or from an earlier test, must not decide
    // what is allowed here.
    for (const char* name : {"ZO2ZORI_INET_ENABLE", "ZO2ZORI_INET_HOST", "ZO2ZORI_INET_BIND", "ZO2ZORI_INET_LAN",
                             "ZO2ZORI_INET_LOG"}) {
      unsetenv(name);
    }
    SetVirtualClock(true);
    TheVm().NowUs();  // the model clock starts here
    // The thread needs a valid entry point, though the tests call handlers directly and do not
    // depend on its code running.
    Put(kSpin, {Spin(), Nop()});
    caller_ = NewThread(kSpin, 10).id;
  }
  // Running SetUp again clears the variables the test set, so no networking setting leaks into a
  // later test. It also leaves caller_ naming a fresh thread.
  void TearDown() override { SetUp(); }

  // Networking on, with the given peers (none when null).
  static void Enable(const char* peers = "127.0.0.1") {
    // A null peers leaves ZO2ZORI_INET_HOST as it stands rather than clearing it. After SetUp it
    // is unset; a test that calls this repeatedly has to unset it itself.
    setenv("ZO2ZORI_INET_ENABLE", "1", 1);
    if (peers != nullptr) setenv("ZO2ZORI_INET_HOST", peers, 1);
  }

  // Looks the thread up on each use, so a test can point caller_ at another thread and every later
  // call follows.
  Thread& Caller() { return TheVm().threads.at(caller_); }

  // Calls export (library, index) as the calling thread would: a0-a3 from args, the words at
  // sp + 16, sp + 20, ... from stack, ra from ra. Returns v0.
  i32 Call(const char* library, u32 index, std::initializer_list<u32> args, std::initializer_list<u32> stack = {},
           Outcome* outcome = nullptr, u32 ra = 0) {
    Vm& vm = TheVm();
    const LibraryHandler handler = iop::FindLibrary(library, index);
    EXPECT_TRUE(handler) << library << "#" << index;
    // EXPECT_TRUE does not end the function, so this return keeps an empty handler from being
    // called.
    if (!handler) return 0;
    Context& ctx = Caller().ctx;
    // The default return address differs for each export, for example 0x2020 for index 4, so each
    // looks like its own call site. Calls that are logged once a site depend on this, and
    // LoggedRows passes its own value to choose the site.
    ctx.gpr[31] = ra != 0 ? ra : 0x2000 + 8 * index;
    int n = 0;
    // Register 4 is a0. Registers without an argument keep what the previous call left there,
    // because the thread's context persists between calls.
    for (u32 a : args) ctx.gpr[4 + n++] = a;
    u32 at = ctx.gpr[29] + 16;
    // In the MIPS calling convention the first 16 bytes above sp are reserved for a0-a3, so the
    // fifth argument is at sp + 16 and the next at sp + 20.
    for (u32 w : stack) Put(at, {w}), at += 4;
    // The handler has to see the caller as the running thread, because a wait and its deadline are
    // recorded for that thread. The field goes back to 0 afterwards, and clearing reschedule drops
    // any request left by an earlier call.
    vm.current = caller_;
    vm.reschedule = false;
    const Outcome result = handler(vm, ctx);
    vm.current = 0;
    if (outcome != nullptr) *outcome = result;
    // After a Retry this is not a result yet, so callers that may have to wait look at *outcome
    // first.
    return static_cast<i32>(ctx.gpr[v0]);
  }
  i32 Inet(u32 index, std::initializer_list<u32> args, std::initializer_list<u32> stack = {},
           Outcome* outcome = nullptr) {
    return Call("inet", index, args, stack, outcome);
  }

  // Runs an inet call to its end as the scheduler would: each Retry has put the thread to sleep
  // for 1 ms of IOP time, which then passes (with pause_us of host time for data in flight)
  // before the call runs again. The number of repeats goes to *repeats.
  i32 Complete(u32 index, std::initializer_list<u32> args, std::initializer_list<u32> stack = {},
               int* repeats = nullptr, u32 pause_us = 0) {
    // A bound instead of an endless loop: 20000 repeats are 20 s of IOP time, after which the test
    // fails rather than hangs.
    for (int k = 0; k < 20000; ++k) {
      Outcome outcome;
      // Arguments and stack words are written afresh for every repeat, as the same call
      // instruction would find them.
      const i32 v = Inet(index, args, stack, &outcome);
      if (outcome != Outcome::Retry) {
        EXPECT_EQ(outcome, Outcome::Done);
        // k counts the Retry outcomes before this one, so a call that finishes at once reports 0
        // and one with a timeout of 100 ms reports 100.
        if (repeats != nullptr) *repeats = k;
        return v;
      }
      Thread& t = Caller();
      // Checks what the handler did to the thread: a delay wait, not ready, and a wake time
      // exactly 1000 microseconds ahead. The clock has not moved since the call, so equality
      // holds.
      if (t.wait != Wait::Delay || t.ready || t.wake_at != TheVm().NowUs() + 1000) {
        ADD_FAILURE() << "a waiting call sleeps 1 ms";
        return 0;
      }
      // The clock advances in nanoseconds: 1000000 of them are the 1000 microseconds checked
      // above.
      AdvanceClock(1000000);
      // No scheduler runs here, so the test wakes the thread by hand before it repeats the call.
      t.ready = true;
      t.wait = Wait::None;
      // Virtual time passes instantly, but the kernel needs real time to deliver data or finish a
      // handshake. Without this pause the repeats could run out first.
      if (pause_us != 0) usleep(pause_us);
    }
    ADD_FAILURE() << "the call did not end";
    return 0;
  }

  // A new connection; the remote address as the record holds it (first octet most significant).
  i32 Create(u32 type, i32 local_port, u32 remote = 0, u16 remote_port = 0) {
    // The words written are the type at +0, local port at +4, remote address at +12 and remote
    // port at +24. The tests use type 0 for UDP, 1 for a TCP connect, 2 for a TCP listener and 3
    // for a raw connection.
    Put(kParams, {type, static_cast<u32>(local_port), 0, remote, 0, 0, remote_port});
    return Inet(kCreate, {kParams});
  }
  // With the default timeout of 0 a listener returns 0 while it still waits for a peer, so
  // "opened" does not mean connected. A timeout of -1 becomes 0xFFFFFFFF and waits without limit.
  i32 Opened(u32 type, i32 local_port, u32 remote = 0, u16 remote_port = 0, i32 timeout = 0) {
    const i32 id = Create(type, local_port, remote, remote_port);
    EXPECT_EQ(Complete(kOpen, {static_cast<u32>(id), static_cast<u32>(timeout)}, {}, nullptr, 200), 0);
    return id;
  }
  // An established TCP connection accepted on a listen connection from a client of the test.
  i32 Accepted(Peer* client) {
    // The port is chosen first because the client must know it. FreePort has closed its own probe
    // socket by the time it returns, which leaves the port free for the listener.
    const u16 port = FreePort();
    const i32 id = Opened(2, port);
    *client = Client(port);
    // The first open merely started listening. Opening the same connection again, now without a
    // time limit, is what waits for the client and accepts it.
    EXPECT_EQ(Complete(kOpen, {static_cast<u32>(id), 0xFFFFFFFF}, {}, nullptr, 200), 0);
    EXPECT_EQ(State(id), 7u);
    return id;
  }

  // The connection information record's word at offset (Control code 1).
  u32 Info(i32 id, u32 offset) {
    // The length has to be the record's full 76 bytes. Offsets used by the tests are 20 for the
    // local address, 32 local port, 40 remote address, 52 remote port and 56 state. Each call
    // overwrites kInfo.
    EXPECT_EQ(Inet(kControl, {static_cast<u32>(id), 1, kInfo, 76}), 0);
    return Word(kInfo + offset);
  }
  // Values the tests meet: 0 for a connection not opened or failed, 3 while connecting or
  // listening, 7 when open, and 8 once the peer has finished sending.
  u32 State(i32 id) { return Info(id, 56); }

  static u32 Word(u32 address) { return TheVm().Read32(address); }
  // Copies the characters without a terminator, so a name meant for the IOP must carry its own NUL
  // inside the string.
  static void PutText(u32 address, const std::string& text) {
    std::memcpy(TheVm().At(address), text.data(), text.size());
  }
  static std::string Text(u32 address, size_t n) {
    return std::string(reinterpret_cast<const char*>(TheVm().At(address)), n);
  }
  // The address is the second word. The other three get non-zero patterns, so a call that fills in
  // the record can be seen to clear them.
  static void AddressRecord(u32 address) { Put(kRecord, {0xAAAAAAAA, address, 0xBBBBBBBB, 0xCCCCCCCC}); }

  u32 caller_ = 0;
};

TEST_F(IopInet, NetworkingOffMakesNoSocket) {
  setenv("ZO2ZORI_INET_HOST", "127.0.0.1", 1);  // a peer alone does not turn networking on
  Peer listener = Listening(kLo, 8);
  Peer udp = Udp(kLo);
  OutputCapture errors;
  // Taken after the test's own sockets are open. The same count at the end shows that the calls
  // left no host socket behind.
  const size_t before = OpenDescriptors();

  EXPECT_EQ(Create(0, 0), 1) << "Create works";
  EXPECT_EQ(Create(1, 0, kLo, listener.Port()), 2);
  EXPECT_EQ(Create(2, FreePort()), 3);
  EXPECT_EQ(Create(3, 0), 4);
  // Ids run from 1 in order of creation, so the loop covers all four types with the ids checked
  // above. Even a wait without limit returns at once when networking is off.
  for (u32 id = 1; id <= 4; ++id) EXPECT_EQ(Inet(kOpen, {id, 0xFFFFFFFF}), -1) << id;
  EXPECT_EQ(Inet(kOpen, {1, 0}), -1) << "and later calls";
  AddressRecord(kLo);
  PutText(kBuffer, "data");
  for (u32 id : {1u, 4u}) {
    EXPECT_EQ(Inet(kSendTo, {id, kBuffer, 4, 0}, {kRecord, udp.Port(), 0}), -1) << id;
    EXPECT_EQ(Inet(kRecvFrom, {id, kBuffer, 4, 0}, {kRecord, kWord, 0}), -1) << id;
    EXPECT_EQ(Inet(kSend, {id, kBuffer, 4, 0}, {0}), -1) << id;
  }
  // The explicit length 10 keeps the NUL in the string: nine letters and the terminator. A plain
  // literal would stop before it.
  PutText(kBuffer, std::string("localhost\0", 10));
  AddressRecord(0x12345678);
  EXPECT_EQ(Inet(kName2Address, {0, kRecord, kBuffer}), -1) << "names are not resolved";
  EXPECT_EQ(Word(kRecord + 4), 0x12345678u);
  PutText(kBuffer, std::string("10.1.2.3\0", 9));
  EXPECT_EQ(Inet(kName2Address, {0, kRecord, kBuffer}), 0) << "a dotted address needs no resolver";
  EXPECT_EQ(Word(kRecord + 4), Ip(10, 1, 2, 3));
  Put(kInfo, {0xFFFFFFFF, 0xFFFFFFFF});
  EXPECT_EQ(Call("inet", kInterfaceControl, {1, 9, kInfo, 8}), 0);
  EXPECT_EQ(Word(kInfo + 4), 0u) << "no socket asks for the host's address";

  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(udp.Receive(), "(nothing)");
  pollfd pending{listener.fd, POLLIN, 0};
  // A zero timeout is enough, because a connect to a listener on loopback finishes its handshake
  // at once and would already be waiting here.
  EXPECT_EQ(poll(&pending, 1, 0), 0) << "no connection reached the listener";
  EXPECT_NE(errors.Text().find("[host] IOP networking is off"), std::string::npos) << errors.Text();
}

TEST_F(IopInet, WithNoPeerSpecialAddressesAreRefusedBeforeAnySocket) {
  // Networking is on but no peer is named, so each refusal below comes from the address check and
  // not from the switch.
  Enable(nullptr);
  OutputCapture errors;
  const u32 refused[] = {kLo, Ip(169, 254, 169, 254), 0, Ip(255, 255, 255, 255)};
  for (u32 address : refused) {
    // Counted before Create, so the comparison covers creating the connection as well as opening
    // it.
    const size_t before = OpenDescriptors();
    const i32 id = Create(1, 0, address, 80);
    EXPECT_EQ(Inet(kOpen, {static_cast<u32>(id), 0}), -1) << std::hex << address;
    EXPECT_EQ(OpenDescriptors(), before) << std::hex << address;
    EXPECT_EQ(Inet(kOpen, {static_cast<u32>(id), 0}), -1) << "it stays failed";
  }
  EXPECT_NE(errors.Text().find("IOP networking refused a connection to 169.254.169.254:80"), std::string::npos)
      << errors.Text();
  // A permitted connect logs "connecting to", so its absence shows that the refusal came earlier.
  EXPECT_EQ(errors.Text().find("connecting to"), std::string::npos);

  // Datagrams: a UDP socket exists, but nothing goes to a refused address.
  Peer target = Udp(kLo);
  // Opening UDP binds a local address and contacts no one, so it succeeds without a peer. The
  // check then falls on each datagram.
  const i32 id = Opened(0, 0);
  PutText(kBuffer, "data");
  for (u32 address : refused) {
    AddressRecord(address);
    EXPECT_EQ(Inet(kSendTo, {static_cast<u32>(id), kBuffer, 4, 0}, {kRecord, target.Port(), 0}), -1)
        << std::hex << address;
  }
  EXPECT_EQ(target.Receive(), "(nothing)");
  EXPECT_EQ(State(id), 7u) << "a refused datagram does not fail the connection";
}

TEST_F(IopInet, ListenersAndUdpBindTheConfiguredAddress) {
  struct Case {
    const char* bind;  // ZO2ZORI_INET_BIND, or null
    u32 address;
  };
  const Case cases[] = {{nullptr, kLo}, {"127.0.0.2", Ip(127, 0, 0, 2)}, {"0.0.0.0", kLo}};
  for (const Case& c : cases) {
    Enable();
    if (c.bind != nullptr) setenv("ZO2ZORI_INET_BIND", c.bind, 1);
    ResetAreas({"inet policy"});  // the bind address is read once
    const u16 port = FreePort();
    const i32 listen = Opened(2, port);
    // Asks for the host descriptor behind the listener so that the kernel, not the library's own
    // record, says where it is bound. -1 would mean that no listener uses the port.
    const int socket = iop::inet::testing::ListenerSocket(port);
    ASSERT_GE(socket, 0);
    sockaddr_in name{};
    socklen_t size = sizeof name;
    ASSERT_EQ(getsockname(socket, reinterpret_cast<sockaddr*>(&name), &size), 0);
    EXPECT_EQ(ntohl(name.sin_addr.s_addr), c.address) << (c.bind ? c.bind : "no bind address");
    EXPECT_EQ(ntohs(name.sin_port), port);
    const i32 udp = Opened(0, 0);
    EXPECT_EQ(Info(udp, 20), c.address) << "the UDP socket's local address";
    // Both are closed before the next row, so no listener stays behind with the previous bind
    // address.
    EXPECT_EQ(Inet(kClose, {static_cast<u32>(listen)}), 0);
    EXPECT_EQ(Inet(kClose, {static_cast<u32>(udp)}), 0);
    unsetenv("ZO2ZORI_INET_BIND");
  }
}

TEST_F(IopInet, AnAcceptedPeerOutsideTheAllowListIsClosed) {
  Enable();
  OutputCapture errors;
  const u16 port = FreePort();
  const i32 id = Opened(2, port);
  // This connect succeeds although the address is not a peer: the kernel completes the handshake
  // for a listening socket before anyone accepts, so the check can happen only at accept.
  Peer stranger = Client(port, Ip(127, 0, 0, 9));
  // This open takes the stranger from the queue, finds it is not a peer and closes it. With no one
  // else queued and a timeout of 0 it returns 0 and keeps listening.
  EXPECT_EQ(Inet(kOpen, {static_cast<u32>(id), 0}), 0);
  EXPECT_EQ(State(id), 3u) << "still waiting for a peer";
  ASSERT_TRUE(stranger.Readable());
  // An empty string is the end of the stream; "(nothing)" would mean that the connection was still
  // open and silent.
  EXPECT_EQ(stranger.Receive(), "") << "the stranger's connection was closed";

  Peer friendly = Client(port);
  EXPECT_EQ(Complete(kOpen, {static_cast<u32>(id), 1000}, {}, nullptr, 200), 0);
  EXPECT_EQ(State(id), 7u);
  EXPECT_EQ(Info(id, 40), kLo);
  EXPECT_EQ(Info(id, 52), friendly.Port());
  EXPECT_NE(errors.Text().find("IOP networking refused a peer from 127.0.0.9:" + std::to_string(stranger.Port())),
            std::string::npos)
      << errors.Text();
  EXPECT_NE(errors.Text().find("[inet] accepted 127.0.0.1:" + std::to_string(friendly.Port()) + " on port " +
                               std::to_string(port)),
            std::string::npos);
}

// A peer named with ports is reached on those ports only: connects and datagrams to another of its
// ports are refused before any host call, its datagrams from another port are dropped; it may
// still connect in from a port of its own choice.
TEST_F(IopInet, APeersNamedPortsAreItsOnlyPorts) {
  Peer service = Listening(kLo, 8);
  Peer other_service = Listening(kLo, 8);
  Peer named = Udp(kLo);
  Peer unnamed = Udp(kLo);
  // One address with two ports, the TCP service's and the UDP socket's. The other two sockets
  // share the address, so the port alone decides between them.
  const std::string peers =
      "127.0.0.1:" + std::to_string(service.Port()) + ",127.0.0.1:" + std::to_string(named.Port());
  Enable(peers.c_str());
  OutputCapture errors;

  const i32 refused = Create(1, 0, kLo, other_service.Port());
  EXPECT_EQ(Inet(kOpen, {static_cast<u32>(refused), 0}), -1);
  pollfd pending{other_service.fd, POLLIN, 0};
  // The refused open must not have touched this listener, and a loopback connect would show up
  // without any wait.
  EXPECT_EQ(poll(&pending, 1, 0), 0) << "nothing reached the port not named";
  const i32 connected = Opened(1, 0, kLo, service.Port(), 1000);
  EXPECT_EQ(State(connected), 7u);

  const i32 udp = Opened(0, 0);
  const u16 local = static_cast<u16>(Info(udp, 32));
  PutText(kBuffer, "ping");
  AddressRecord(kLo);
  EXPECT_EQ(Inet(kSendTo, {static_cast<u32>(udp), kBuffer, 4, 0}, {kRecord, unnamed.Port(), 0}), -1);
  EXPECT_EQ(Inet(kSendTo, {static_cast<u32>(udp), kBuffer, 4, 0}, {kRecord, named.Port(), 0}), 4);
  ASSERT_TRUE(named.Readable());
  EXPECT_EQ(named.Receive(), "ping");
  EXPECT_EQ(unnamed.Receive(), "(nothing)");
  const sockaddr_in to = Endpoint(kLo, local);
  // The unwanted datagram is sent first. If it were not dropped, the receive below would return
  // "spam" instead of "pong".
  ASSERT_EQ(sendto(unnamed.fd, "spam", 4, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to), 4);
  ASSERT_EQ(sendto(named.fd, "pong", 4, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to), 4);
  EXPECT_EQ(Complete(kRecvFrom, {static_cast<u32>(udp), kBuffer, 16, 0}, {kRecord, kWord, 0xFFFFFFFF}, nullptr, 200),
            4);
  EXPECT_EQ(Text(kBuffer, 4), "pong");
  EXPECT_EQ(Word(kWord), named.Port());

  const u16 port = FreePort();
  const i32 listen = Opened(2, port);
  // The client's source port is picked by the kernel and is not in the list. Accepting it shows
  // that incoming connections are judged by address alone.
  Peer caller = Client(port);
  EXPECT_EQ(Complete(kOpen, {static_cast<u32>(listen), 1000}, {}, nullptr, 200), 0);
  EXPECT_EQ(Info(listen, 52), caller.Port()) << "accepted from a port not named";

  const std::string text = errors.Text();
  for (const std::string& refusal :
       {"a connection to 127.0.0.1:" + std::to_string(other_service.Port()),
        "a datagram to 127.0.0.1:" + std::to_string(unnamed.Port()),
        "a datagram from 127.0.0.1:" + std::to_string(unnamed.Port())}) {
    EXPECT_NE(text.find("IOP networking refused " + refusal + ": not a peer (or a peer's port) named"),
              std::string::npos)
        << refusal << "\n" << text;
  }
}

TEST_F(IopInet, UdpRoundTrip) {
  Enable();
  setenv("ZO2ZORI_INET_LOG", "", 1);
  OutputCapture errors;
  const i32 id = Opened(0, 0);
  const u16 local = static_cast<u16>(Info(id, 32));
  EXPECT_NE(errors.Text().find("[inet] udp cid " + std::to_string(id) + " on port " + std::to_string(local)),
            std::string::npos);
  Peer peer = Udp(kLo);
  Peer stranger = Udp(Ip(127, 0, 0, 7));

  PutText(kBuffer, "ping!");
  AddressRecord(kLo);
  EXPECT_EQ(Inet(kSendTo, {static_cast<u32>(id), kBuffer, 5, 0}, {kRecord, peer.Port(), 0}), 5);
  ASSERT_TRUE(peer.Readable());
  sockaddr_in from{};
  EXPECT_EQ(peer.Receive(&from), "ping!");
  EXPECT_EQ(ntohl(from.sin_addr.s_addr), kLo);
  EXPECT_EQ(ntohs(from.sin_port), local);

  // The stranger's datagram comes first and is dropped unread.
  const sockaddr_in to = Endpoint(kLo, local);
  ASSERT_EQ(sendto(stranger.fd, "spamspamspam", 12, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to), 12);
  ASSERT_EQ(sendto(peer.fd, "pong", 4, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to), 4);
  // The filler shows how far the receive writes: "pong" must be followed by untouched 0xEE bytes
  // although the buffer offered 16.
  std::memset(TheVm().At(kBuffer), 0xEE, 16);
  Put(kWord, {0xFFFFFFFF, 0xFFFFFFFF});
  AddressRecord(0);
  // The fourth argument points at the flags word. The stack words are the sender's address record,
  // the word for its port, and the timeout.
  EXPECT_EQ(Complete(kRecvFrom, {static_cast<u32>(id), kBuffer, 16, kWord}, {kRecord, kWord + 4, 0xFFFFFFFF}, nullptr,
                     200),
            4);
  EXPECT_EQ(Text(kBuffer, 6), "pong\xEE\xEE");
  EXPECT_EQ(Word(kWord), 0u) << "flags";
  EXPECT_EQ(Word(kWord + 4), peer.Port());
  EXPECT_EQ(Word(kRecord), 0u);
  EXPECT_EQ(Word(kRecord + 4), kLo);
  EXPECT_EQ(Word(kRecord + 8), 0u);
  EXPECT_EQ(Word(kRecord + 12), 0u);
  // Null pointers for flags, address and port are accepted, and with a timeout of 0 an empty
  // socket gives 0 rather than an error.
  EXPECT_EQ(Inet(kRecvFrom, {static_cast<u32>(id), kBuffer, 16, 0}, {0, 0, 0}), 0) << "nothing more, no waiting";
  const std::string log = errors.Text();
  EXPECT_NE(log.find("[inet] sendto 127.0.0.1:" + std::to_string(peer.Port()) + " cid " + std::to_string(id) +
                     ": 5 bytes |ping!|"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("[inet] recvfrom 127.0.0.1:" + std::to_string(peer.Port()) + " cid " + std::to_string(id) +
                     ": 4 bytes |pong|"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("IOP networking refused a datagram from 127.0.0.7:"), std::string::npos) << log;
}

TEST_F(IopInet, TcpConnectRefusedAndTimedOut) {
  Enable();
  OutputCapture errors;
  const u16 closed = FreePort();
  const i32 refused = Create(1, 0, kLo, closed);
  // With a timeout of 0 the open returns 0 while the connect is in progress, so the call is polled
  // in host time until the refusal arrives. The loop gives up after about 5 s.
  i32 v = Inet(kOpen, {static_cast<u32>(refused), 0});
  for (int k = 0; v == 0 && k < 5000; ++k) {  // in progress until the host has the refusal
    usleep(1000);
    v = Inet(kOpen, {static_cast<u32>(refused), 0});
  }
  EXPECT_EQ(v, -1);
  EXPECT_EQ(State(refused), 0u);
  EXPECT_EQ(Inet(kOpen, {static_cast<u32>(refused), 0}), -1);
  EXPECT_NE(errors.Text().find("[inet] connecting to 127.0.0.1:" + std::to_string(closed)), std::string::npos);

  Stuck stuck;
  const i32 id = Create(1, 0, kLo, stuck.listener.Port());
  int repeats = 0;
  // The listener's queue is full, so the connect can neither succeed nor be refused, and the 100
  // ms must run out in virtual time. -502 is the result of a timeout.
  EXPECT_EQ(Complete(kOpen, {static_cast<u32>(id), 100}, {}, &repeats), -502);
  EXPECT_EQ(repeats, 100) << "one repeat a millisecond";
  // The entry kept for the waiting thread has to go when the call ends, or a later wait by that
  // thread would inherit an old deadline.
  EXPECT_TRUE(iop::inet::N().deadlines.empty());
  // The timeout ended the call but not the connection attempt, so opening again finds it still
  // pending in state 3.
  EXPECT_EQ(Inet(kOpen, {static_cast<u32>(id), 0}), 0) << "still pending";
  EXPECT_EQ(State(id), 3u);
}

TEST_F(IopInet, AbortAndCloseEndAWaitingCall) {
  Enable();
  Stuck stuck;
  const i32 id = Create(1, 0, kLo, stuck.listener.Port());
  Outcome outcome;
  // The return value is ignored because the call has not finished; the outcome shows that it
  // waits.
  Inet(kOpen, {static_cast<u32>(id), 0xFFFFFFFF}, {}, &outcome);
  EXPECT_EQ(outcome, Outcome::Retry);
  EXPECT_EQ(Call("inet", kAbort, {static_cast<u32>(id)}), 0);
  // Abort leaves its mark on the connection, and the waiting call meets it when it runs again. The
  // calls below show that sends and receives on that connection end with -501 too, even with an
  // unlimited timeout.
  EXPECT_EQ(Inet(kOpen, {static_cast<u32>(id), 0xFFFFFFFF}), -501) << "the next repeat";
  AddressRecord(kLo);
  EXPECT_EQ(Inet(kRecv, {static_cast<u32>(id), kBuffer, 4, 0}, {0xFFFFFFFF}), -501);
  EXPECT_EQ(Inet(kSend, {static_cast<u32>(id), kBuffer, 4, 0}, {0xFFFFFFFF}), -501);
  EXPECT_EQ(Inet(kRecvFrom, {static_cast<u32>(id), kBuffer, 4, 0}, {0, 0, 0xFFFFFFFF}), -501);
  EXPECT_EQ(Inet(kSendTo, {static_cast<u32>(id), kBuffer, 4, 0}, {kRecord, 9, 0xFFFFFFFF}), -501);
  EXPECT_EQ(Inet(kClose, {static_cast<u32>(id)}), 0);

  const i32 other = Create(1, 0, kLo, stuck.listener.Port());
  Inet(kOpen, {static_cast<u32>(other), 0xFFFFFFFF}, {}, &outcome);
  EXPECT_EQ(outcome, Outcome::Retry);
  EXPECT_EQ(Inet(kClose, {static_cast<u32>(other)}), 0);
  // After a close the id no longer names a connection, so the repeat gets -503, the same answer as
  // for an id never created.
  EXPECT_EQ(Inet(kOpen, {static_cast<u32>(other), 0xFFFFFFFF}), -503) << "the next repeat";
  EXPECT_TRUE(iop::inet::N().deadlines.empty());
  for (u32 index : {kOpen, kClose, kAbort}) EXPECT_EQ(Inet(index, {static_cast<u32>(id), 0}), -503) << index;
}

TEST_F(IopInet, TwoListenersShareOneSocket) {
  Enable();
  OutputCapture errors;
  const u16 port = FreePort();
  const i32 first = Opened(2, port);
  const int socket = iop::inet::testing::ListenerSocket(port);
  const i32 second = Opened(2, port);
  // Two sockets could not both listen on the port, so the second connection must share the first
  // one's descriptor.
  EXPECT_EQ(iop::inet::testing::ListenerSocket(port), socket);
  EXPECT_EQ(State(first), 3u);
  EXPECT_EQ(State(second), 3u);

  // The clients arrive one at a time, each accepted before the next connects, so it is certain
  // which connection gets which peer.
  Peer a = Client(port);
  EXPECT_EQ(Complete(kOpen, {static_cast<u32>(first), 0xFFFFFFFF}, {}, nullptr, 200), 0);
  EXPECT_EQ(iop::inet::testing::ListenerSocket(port), socket) << "the second still waits on it";
  Peer b = Client(port);
  EXPECT_EQ(Complete(kOpen, {static_cast<u32>(second), 0xFFFFFFFF}, {}, nullptr, 200), 0);
  EXPECT_EQ(iop::inet::testing::ListenerSocket(port), -1) << "closed after both accepted a peer";
  EXPECT_EQ(Info(first, 52), a.Port());
  EXPECT_EQ(Info(second, 52), b.Port());

  const i32 third = Opened(2, port);
  EXPECT_GE(iop::inet::testing::ListenerSocket(port), 0);
  EXPECT_EQ(Inet(kClose, {static_cast<u32>(third)}), 0);
  EXPECT_EQ(iop::inet::testing::ListenerSocket(port), -1) << "its last user closed it";
  const std::string listening = "[inet] listening on port " + std::to_string(port);
  const std::string log = errors.Text();
  // find gives the first match and rfind the last, so different positions mean that the line was
  // logged more than once.
  EXPECT_NE(log.find(listening), log.rfind(listening)) << "a socket for the pair, one for the third";
}

TEST_F(IopInet, ConnectSendAndTheEndOfTheStream) {
  Enable();
  setenv("ZO2ZORI_INET_LOG", "1", 1);
  OutputCapture errors;
  Peer listener = Listening(kLo, 8);
  const i32 id = Opened(1, 0, kLo, listener.Port(), -1);
  EXPECT_NE(errors.Text().find("[inet] connected to 127.0.0.1:" + std::to_string(listener.Port())), std::string::npos);
  // Opened waited until the connection was established, so it is already in the queue and this
  // blocking accept returns at once.
  Peer peer(accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC));
  ASSERT_GE(peer.fd, 0);

  PutText(kBuffer, "hello");
  Put(kWord, {4});  // the finish bit: the sending side ends after this data
  EXPECT_EQ(Inet(kSend, {static_cast<u32>(id), kBuffer, 5, kWord}, {0}), 5);
  ASSERT_TRUE(peer.Readable());
  EXPECT_EQ(peer.Receive(), "hello");
  ASSERT_TRUE(peer.Readable());
  EXPECT_EQ(peer.Receive(), "") << "the end of the IOP's stream";

  // The IOP side has finished sending, yet its receiving half is still open: data sent now must
  // arrive.
  ASSERT_EQ(send(peer.fd, "abc", 3, MSG_NOSIGNAL), 3);
  shutdown(peer.fd, SHUT_WR);
  Put(kWord, {0xFFFFFFFF});
  // The data comes back with flags 0 even though the peer has already ended its stream. The end is
  // reported by the next receive, after the data has been read.
  EXPECT_EQ(Complete(kRecv, {static_cast<u32>(id), kBuffer, 16, kWord}, {0xFFFFFFFF}, nullptr, 200), 3);
  EXPECT_EQ(Text(kBuffer, 3), "abc");
  EXPECT_EQ(Word(kWord), 0u);
  // The end of the stream stays: a second receive gives 0 bytes and the finish bit again instead
  // of waiting.
  for (int again = 0; again < 2; ++again) {
    Put(kWord, {0xFFFFFFFF});
    EXPECT_EQ(Complete(kRecv, {static_cast<u32>(id), kBuffer, 16, kWord}, {0xFFFFFFFF}, nullptr, 200), 0);
    EXPECT_EQ(Word(kWord), 4u) << "the peer finished sending";
  }
  EXPECT_EQ(State(id), 8u);
  const std::string log = errors.Text();
  EXPECT_NE(log.find("[inet] recv cid " + std::to_string(id) + ": 3 bytes |abc|"), std::string::npos) << log;
  // Equal positions mean no more than one match, but they would also be equal with none, so the
  // next check makes sure that the line exists.
  EXPECT_EQ(log.find("recv end"), log.rfind("recv end")) << "the socket is read to its end once";
  EXPECT_NE(log.find("[inet] recv end cid " + std::to_string(id) + ": 0 bytes\n"), std::string::npos) << log;
}

TEST_F(IopInet, BuffersOutsideIopRamReachNoSocket) {
  Enable();
  Peer client;
  const i32 id = Accepted(&client);
  // The data is queued before the bad calls, so one that touched the socket would consume some of
  // it and the valid receive below would come up short.
  ASSERT_EQ(send(client.fd, "hello", 5, MSG_NOSIGNAL), 5);
  struct Range {
    u32 buffer;
    u32 count;
  };
  // In order: a count that runs far past memory, a range crossing the end of RAM (0x1FFFFE + 5 =
  // 0x200003), an address beyond the RAM window, and a hardware address.
  const Range bad[] = {{kBuffer, 0xFFFFFFFF}, {0x1FFFFE, 5}, {0x800000, 5}, {0x1F800000, 1}};
  for (const Range& r : bad) {
    EXPECT_EQ(Inet(kRecv, {static_cast<u32>(id), r.buffer, r.count, 0}, {0}), -1) << std::hex << r.buffer;
  }
  EXPECT_EQ(Complete(kRecv, {static_cast<u32>(id), kBuffer, 5, 0}, {0xFFFFFFFF}, nullptr, 200), 5)
      << "the data waited for a valid call";
  EXPECT_EQ(Text(kBuffer, 5), "hello");
  EXPECT_EQ(Inet(kSend, {static_cast<u32>(id), 0x1FFFFE, 5, 0}, {0}), -1);
  EXPECT_EQ(client.Receive(), "(nothing)");

  const i32 udp = Opened(0, 0);
  Peer peer = Udp(kLo);
  const sockaddr_in to = Endpoint(kLo, static_cast<u16>(Info(udp, 32)));
  // The same check for UDP, where one stray read would lose the whole datagram.
  ASSERT_EQ(sendto(peer.fd, "dgram", 5, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to), 5);
  for (const Range& r : bad) {
    EXPECT_EQ(Inet(kRecvFrom, {static_cast<u32>(udp), r.buffer, r.count, 0}, {0, 0, 0}), -1) << std::hex << r.buffer;
  }
  EXPECT_EQ(Complete(kRecvFrom, {static_cast<u32>(udp), kBuffer, 5, 0}, {0, 0, 0xFFFFFFFF}, nullptr, 200), 5);
  EXPECT_EQ(Text(kBuffer, 5), "dgram");
  AddressRecord(kLo);
  for (const Range& r : bad) {
    EXPECT_EQ(Inet(kSendTo, {static_cast<u32>(udp), r.buffer, r.count, 0}, {kRecord, peer.Port(), 0}), -1);
  }
  EXPECT_EQ(peer.Receive(), "(nothing)");
  EXPECT_EQ(State(udp), 7u);
}

TEST_F(IopInet, ControlAndInterfaceRecords) {
  Enable();
  OutputCapture errors;
  Stuck stuck;
  const i32 id = Create(1, 0, kLo, stuck.listener.Port());
  EXPECT_EQ(Inet(kOpen, {static_cast<u32>(id), 0}), 0);
  // Fills 80 bytes for a 76-byte record, so the last word shows whether the call writes too far.
  std::memset(TheVm().At(kInfo), 0xAB, 80);
  EXPECT_EQ(Inet(kControl, {static_cast<u32>(id), 1, kInfo, 76}), 0);
  for (u32 offset = 0; offset < 76; offset += 4) {
    // These offsets hold addresses, ports and the state and are checked one by one below; the
    // other words must be zero.
    if (offset == 20 || offset == 32 || offset == 40 || offset == 52 || offset == 56) continue;
    EXPECT_EQ(Word(kInfo + offset), 0u) << offset;
  }
  EXPECT_EQ(Word(kInfo + 20), kLo);
  EXPECT_NE(Word(kInfo + 32), 0u) << "the host's port of the connecting socket";
  EXPECT_EQ(Word(kInfo + 40), kLo);
  EXPECT_EQ(Word(kInfo + 52), stuck.listener.Port());
  EXPECT_EQ(Word(kInfo + 56), 3u);
  EXPECT_EQ(Word(kInfo + 76), 0xABABABABu) << "nothing past the record";
  const i32 unopened = Create(2, -5);
  EXPECT_EQ(Info(unopened, 32), 0u) << "no socket: the local port, a negative one as 0";
  EXPECT_EQ(Info(unopened, 56), 0u);

  // The wrong length is tried twice on purpose: the count at the end expects one log line for both
  // calls.
  EXPECT_EQ(Inet(kControl, {static_cast<u32>(id), 1, kInfo, 75}), -1);
  EXPECT_EQ(Inet(kControl, {static_cast<u32>(id), 1, kInfo, 75}), -1);
  EXPECT_EQ(Inet(kControl, {999, 1, kInfo, 76}), -503);

  // Five marked words, one more than the longest answer. An 8-byte request may change two of them
  // and a 16-byte request four, and the next word must keep 0xAB.
  Put(kInfo, {0xAB, 0xAB, 0xAB, 0xAB, 0xAB});
  EXPECT_EQ(Inet(kInterfaceControl, {1, 9, kInfo, 8}), 0);
  EXPECT_EQ(Word(kInfo), 0u);
  EXPECT_EQ(Word(kInfo + 4), kLo) << "the host's address on the route to the peer";
  EXPECT_EQ(Word(kInfo + 8), 0xABu);
  EXPECT_EQ(Inet(kInterfaceControl, {1, 9, kInfo, 16}), 0);
  EXPECT_EQ(Word(kInfo + 8), 0u);
  EXPECT_EQ(Word(kInfo + 12), 0u);
  EXPECT_EQ(Word(kInfo + 16), 0xABu);
  EXPECT_EQ(Inet(kInterfaceControl, {1, 9, kInfo, 7}), -1);
  EXPECT_EQ(Inet(kInterfaceControl, {1, 9, kInfo, 7}), -1);
  EXPECT_EQ(Inet(kInterfaceControl, {1, 8, kInfo, 4}), 0);
  EXPECT_EQ(Word(kInfo), 3u);
  Put(kInfo, {0xAB});
  // These two codes report 1 and leave the buffer as it was, even when a length of 4 offers room.
  EXPECT_EQ(Inet(kInterfaceControl, {1, 0x80030000, kInfo, 0}), 1);
  EXPECT_EQ(Inet(kInterfaceControl, {1, 0x80000100, kInfo, 4}), 1);
  EXPECT_EQ(Word(kInfo), 0xABu);
  // With no room the list holds no interface and the buffer stays untouched. Four bytes have room
  // for one, whose id is 1.
  EXPECT_EQ(Inet(kInterfaceList, {kInfo, 0}), 0);
  EXPECT_EQ(Word(kInfo), 0xABu);
  EXPECT_EQ(Inet(kInterfaceList, {kInfo, 4}), 1);
  EXPECT_EQ(Word(kInfo), 1u);

  const std::vector<std::string> lines = errors.Lines();
  const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(count("[inet] sceInetControl code 1 (length 75) is not known"), 1);
  EXPECT_EQ(count("[inet] sceInetInterfaceControl code 9 (length 7) is not known"), 1);
}

TEST_F(IopInet, Name2Address) {
  // Names come from the peer setting alone: with no peer even "localhost", which the host's
  // resolver would answer from its own files, is unreachable.
  const std::string no_peer =
      "[host] IOP networking names no peer: names are not resolved (ZO2ZORI_INET_HOST names the peers)";
  struct Case {
    const char* host;  // ZO2ZORI_INET_HOST, or null
    const char* name;
    i32 result;
    u32 address;
    std::vector<std::string> lines;
  };
  // clang-format off
  const Case cases[] = {
      {"127.0.0.1", "10.1.2.3", 0, Ip(10, 1, 2, 3), {"[inet] name 10.1.2.3 -> 10.1.2.3:0"}},
      {"127.0.0.1", "game.example.com", 0, kLo, {"[inet] name game.example.com -> 127.0.0.1:0"}},
      {"127.0.0.2:3000 127.0.0.1", "game.example.com", 0, Ip(127, 0, 0, 2),
       {"[inet] name game.example.com -> 127.0.0.2:0"}},
      {nullptr, "localhost", -1, 0, {no_peer, "[inet] name localhost -> not found"}},
      {"0.0.0.0", "localhost", -1, 0, {no_peer, "[inet] name localhost -> not found"}},
      {nullptr, "10.1.2.3", 0, Ip(10, 1, 2, 3), {"[inet] name 10.1.2.3 -> 10.1.2.3:0"}},
      {nullptr, "0.0.0.0", -1, 0, {"[inet] name 0.0.0.0 -> not found"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    ResetAreas({"host"});  // the note shows once per area reset
    Enable(c.host);
    // Enable leaves the variable alone for a null host, so the previous row's peer would still be
    // set without this.
    if (c.host == nullptr) unsetenv("ZO2ZORI_INET_HOST");
    PutText(kBuffer, std::string(c.name) + '\0');
    // Marks the record so that a failed lookup can be shown to write nothing and a successful one
    // to clear the words around the address.
    Put(kRecord, {0xAA, 0xAA, 0xAA, 0xAA});
    OutputCapture errors;
    EXPECT_EQ(Inet(kName2Address, {0, kRecord, kBuffer}), c.result) << c.name;
    // Compares the complete output, so a dotted address must also show that it gives no note about
    // the missing peer.
    EXPECT_EQ(errors.Lines(), c.lines);
    if (c.result == 0) {
      EXPECT_EQ(Word(kRecord), 0u);
      EXPECT_EQ(Word(kRecord + 4), c.address) << c.name;
      EXPECT_EQ(Word(kRecord + 8), 0u);
      EXPECT_EQ(Word(kRecord + 12), 0u);
    } else {
      EXPECT_EQ(Word(kRecord + 4), 0xAAu) << "nothing written";
    }
  }
}

TEST_F(IopInet, CreateAndRawConnections) {
  Enable();
  // Writes the type word alone. The rest of the record does not matter when the type is refused.
  Put(kParams, {4});
  EXPECT_EQ(Inet(kCreate, {kParams}), -1) << "type 4";
  EXPECT_EQ(Create(3, 0), 1) << "the first id; type 4 used none";
  EXPECT_EQ(Create(3, 0), 2);
  // The remote port is at +24, so for this record it is at 0x7FFFF0 + 24 = 0x800008, just past the
  // 0x800000 that bounds the RAM window.
  EXPECT_NE(StopText([&] { Inet(kCreate, {0x7FFFF0}); }), "") << "a port word past IOP RAM stops the run";

  OutputCapture errors;
  EXPECT_EQ(Inet(kOpen, {1, 0}), 0);
  EXPECT_EQ(errors.Lines(),
            std::vector<std::string>{"[inet] a raw connection: sends are dropped, nothing is received"});
  // A raw connection reports the full count for data it drops, so the caller sees a successful
  // send.
  EXPECT_EQ(Inet(kSend, {1, kBuffer, 12, 0}, {0}), 12);
  AddressRecord(kLo);
  EXPECT_EQ(Inet(kSendTo, {1, kBuffer, 12, 0}, {kRecord, 9, 0}), 12);
  int repeats = 0;
  // Nothing can arrive on a raw connection, so the receive lasts exactly its timeout: 5 ms, one
  // repeat for each.
  EXPECT_EQ(Complete(kRecv, {1, kBuffer, 12, 0}, {5}, &repeats), -502);
  EXPECT_EQ(repeats, 5);
  EXPECT_EQ(Inet(kRecvFrom, {1, kBuffer, 12, 0}, {0, 0, 0}), 0);
}

TEST_F(IopInet, AThreadEndedWhileWaitingLosesItsDeadline) {
  Enable();
  Stuck stuck;
  const i32 id = Create(1, 0, kLo, stuck.listener.Port());
  Outcome outcome;
  // Uses up 50 of the 100 ms, so a deadline exists and is half spent when the thread is ended.
  for (int k = 0; k < 50; ++k) {
    Inet(kOpen, {static_cast<u32>(id), 100}, {}, &outcome);
    ASSERT_EQ(outcome, Outcome::Retry);
    AdvanceClock(1000000);
  }
  EXPECT_EQ(iop::inet::N().deadlines.count(caller_), 1u);
  const u32 waiting = caller_;
  // The call to end the waiting thread has to come from another thread, so caller_ names a second
  // one for this single call.
  caller_ = NewThread(kSpin, 20).id;
  EXPECT_EQ(Call("thbase", 10, {waiting}), 0) << "TerminateThread";
  caller_ = waiting;
  EXPECT_TRUE(iop::inet::N().deadlines.empty());

  // Moves 500 ms on, well past the old deadline. If its entry had survived, the open below would
  // time out at once instead of waiting.
  AdvanceClock(500000000);
  Caller().ready = true;
  Caller().wait = Wait::None;
  Inet(kOpen, {static_cast<u32>(id), 100}, {}, &outcome);
  EXPECT_EQ(outcome, Outcome::Retry) << "a fresh wait of 100 ms, not an old deadline";
}

TEST_F(IopInet, LoggedRows) {
  OutputCapture errors;
  // The log names the call site as ra - 8, the jump that made the call: 0x3008 is shown as
  // 00003000. The second call has other arguments but the same site and adds no line.
  EXPECT_EQ(Call("netcnf", 4, {1, 2, 3, 4}, {}, nullptr, 0x3008), -1);
  EXPECT_EQ(Call("netcnf", 4, {5, 6, 7, 8}, {}, nullptr, 0x3008), -1) << "the same site";
  EXPECT_EQ(Call("netcnf", 4, {1, 2, 3, 4}, {}, nullptr, 0x4008), -1) << "another site";
  EXPECT_EQ(errors.Lines(), (std::vector<std::string>{
                                // clang-format off
                                "[iop] netcnf#4 netcnf#4(00000001, 00000002, 00000003, 00000004) from 00003000 -> FFFFFFFF",
                                "[iop] netcnf#4 netcnf#4(00000001, 00000002, 00000003, 00000004) from 00004000 -> FFFFFFFF"}));
                                // clang-format on

  struct Row {
    const char* library;
    std::vector<u32> indices;
  };
  const Row rows[] = {{"inet", {4, 6, 7, 8, 9, 10, 11, 12, 13, 15, 24, 25, 30}},
                      {"netcnf", {4, 5, 6}},
                      {"inetctl", {4, 6, 7, 8, 9, 10, 11}}};
  // Checks that each listed export can be found at all. A module that imports one without a
  // handler could not be served.
  for (const Row& row : rows) {
    for (u32 index : row.indices) EXPECT_TRUE(iop::FindLibrary(row.library, index)) << row.library << "#" << index;
  }
  // A number between two existing exports stays unknown, so the lookup does not answer for every
  // index of a library it knows.
  EXPECT_FALSE(iop::FindLibrary("inet", 5));
  for (const auto& [library, index] : std::vector<std::pair<const char*, u32>>{{"inet", 30}, {"inetctl", 11}}) {
    EXPECT_EQ(Call(library, index, {0, 0, 0, 0}), -1) << library << "#" << index;
  }
}

}  // namespace
}  // namespace zo2zori::testing
