// libFuzzer target: any bytes as the arguments of the IOP network libraries' calls, made as an
// interpreted IOP module's thread makes them, with networking on and the loopback peer allowed,
// in a network namespace of the program's own (its loopback only). Input: calls one after
// another, each a byte choosing the export and seven argument words (a0-a3, then the words at
// sp + 16, + 20, + 24); a word's top two bits say what it is (0 its low byte, 1 an address in IOP
// RAM at 0x1E0000 plus its low 17 bits, 2 its low 16 bits, 3 the word itself). The whole input
// also lies in IOP RAM at 0x1E0000, where the addresses point. A call that must wait is run again
// a few times with 1 ms of IOP time between. Every outcome is fine (a result, or a stop with its
// "IOP: " text) except a crash, a hang, a leak or a sanitizer report.
#include <net/if.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/base/reset.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "zo2zori/errors.h"

namespace {

using zo2zori::iop::LibraryHandler;
using zo2zori::iop::Outcome;
using zo2zori::iop::Thread;
using zo2zori::iop::Vm;

struct Export {
  const char* library;
  u32 index;
};
constexpr Export kExports[] = {{"inet", 4},  {"inet", 6},  {"inet", 7},  {"inet", 8},  {"inet", 9},
                               {"inet", 10}, {"inet", 11}, {"inet", 12}, {"inet", 13}, {"inet", 15},
                               {"inet", 24}, {"inet", 25}, {"inet", 30}, {"netcnf", 4}, {"inetctl", 6}};
constexpr u32 kWindow = 0x1E0000;
constexpr u32 kWindowBytes = 0x20000;
constexpr u32 kSpin = 0x1000;

bool WriteText(const char* path, const std::string& text) {
  std::FILE* f = std::fopen(path, "w");
  if (f == nullptr) return false;
  const bool ok = std::fputs(text.c_str(), f) >= 0;
  return std::fclose(f) == 0 && ok;
}

// A network namespace of the program's own with its loopback up; the host's loopback when the
// machine allows none (the policy lets nothing but loopback addresses through either way).
void PrivateNetwork() {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWNET) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0) {
      WriteText("/proc/self/setgroups", "deny");
      WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n");
      WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n");
    } else {
      std::fprintf(stderr, "iop-inet-fuzz: no network namespace of our own (%s): the host's loopback\n",
                   std::strerror(errno));
    }
  }
  const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq request{};
  std::strcpy(request.ifr_name, "lo");
  if (s >= 0 && ioctl(s, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_UP) == 0) {
    request.ifr_flags |= IFF_UP;
    ioctl(s, SIOCSIFFLAGS, &request);
  }
  if (s >= 0) close(s);
}

u32 Word(const uint8_t* p) {
  u32 w;
  std::memcpy(&w, p, 4);
  switch (w >> 30) {
    case 0: return w & 0xFF;
    case 1: return kWindow + (w & 0x1FFFF);
    case 2: return w & 0xFFFF;
    default: return w;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    PrivateNetwork();
    setenv("ZO2ZORI_INET_ENABLE", "1", 1);
    setenv("ZO2ZORI_INET_HOST", "127.0.0.1", 1);
    zo2zori::testing::ResetRuntime();
    zo2zori::SetVirtualClock(true);
    return true;
  }();
  (void)once;
  zo2zori::testing::ResetAreas({"host", "iop", "inet", "inet queries", "inet policy", "iop logged calls"});
  Vm& vm = zo2zori::iop::TheVm();
  vm.NowUs();
  std::memset(vm.At(kWindow), 0, kWindowBytes);
  std::memcpy(vm.At(kWindow), data, size < kWindowBytes ? size : kWindowBytes);
  vm.Write(kSpin, 0x1000FFFF);  // a branch to itself
  vm.Write(kSpin + 4, 0);
  const u32 id = vm.next_id++;
  Thread& thread = vm.threads[id];
  thread.id = id;
  thread.priority = 10;
  thread.entry = kSpin;
  thread.ctx.pc = kSpin;
  thread.ctx.npc = kSpin + 4;
  thread.ctx.gpr[29] = 0x1D0000;
  thread.ctx.gpr[31] = zo2zori::iop::kThreadReturn;
  vm.MakeReady(thread);
  try {
    for (size_t at = 0; at + 29 <= size; at += 29) {
      const Export& e = kExports[data[at] % std::size(kExports)];
      const LibraryHandler handler = zo2zori::iop::FindLibrary(e.library, e.index);
      if (!handler) std::abort();
      for (int attempt = 0; attempt < 4; ++attempt) {
        Thread& t = vm.threads.at(id);
        for (int a = 0; a < 4; ++a) t.ctx.gpr[4 + a] = Word(data + at + 1 + 4 * a);
        for (int s = 0; s < 3; ++s) vm.Write(t.ctx.gpr[29] + 16 + 4 * s, Word(data + at + 17 + 4 * s));
        t.ctx.gpr[31] = 0x2000 + 8 * e.index;
        vm.current = id;
        vm.reschedule = false;
        const Outcome outcome = handler(vm, t.ctx);
        vm.current = 0;
        if (outcome != Outcome::Retry) break;
        zo2zori::AdvanceClock(1000000);
        t.ready = true;
        t.wait = zo2zori::iop::Wait::None;
      }
    }
  } catch (const zo2zori::Unimplemented&) {
  } catch (const zo2zori::MemoryFault&) {
  }
  return 0;
}
