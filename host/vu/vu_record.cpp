// VU snapshots and program records: the two recorders at the start of the emulated run path,
// the frame hook that arms the snapshots, and the reachability walk behind a program's line.
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "host/base/reset.h"
#include "host/vu/vu_tools.h"

namespace zo2zori {

// Keeps two recordings of VU runs: binary snapshots of the state a run starts from, and text lines
// listing the code each program can reach. Snapshots opens its file and sets the first frame and
// the count, SnapshotFrame raises g_snapshotting once that frame comes, and SnapshotRun writes
// records until the count is used up, then closes the file. RecordPrograms opens the text file, to
// which RecordProgram adds a ProgramLine not seen before, under g_record_mutex. The snapshot side
// has no lock and passes its state through atomics.
std::atomic<std::FILE*> g_record{nullptr};
std::atomic<bool> g_snapshotting{false};
std::atomic<u32> g_snapshots_left{0};

namespace {

std::atomic<std::FILE*> g_snapshots{nullptr};
std::atomic<u64> g_snapshot_from{~u64{0}};
std::atomic<u32> g_snapshots_written{0};
std::atomic<u64> g_frame{0};
// The snapshot file's name, and whether a failed write was reported (belong to the VU1 thread
// once the file is open).
std::string g_snapshot_path;
bool g_snapshot_failed = false;

// The program recorder's seen lines and the record file's writes, shared by VU0 and VU1.
std::mutex g_record_mutex;
std::unordered_set<u64>& Recorded() {
  static std::unordered_set<u64> seen;
  return seen;
}

void ResetRecorders() {
  // exchange hands the file to one caller alone, so two paths cannot both close it.
  if (std::FILE* f = g_snapshots.exchange(nullptr)) std::fclose(f);
  g_snapshotting = false;
  g_snapshots_left = 0;
  g_snapshot_from = ~u64{0};
  g_snapshots_written = 0;
  g_snapshot_path.clear();
  g_snapshot_failed = false;
  g_frame = 0;
  const std::lock_guard lock(g_record_mutex);
  if (std::FILE* f = g_record.exchange(nullptr)) std::fclose(f);
  Recorded().clear();
}

const testing::ResetHook kReset("vu record", 19, ResetRecorders);

inline u32 Word(const Vu::Span& micro, u32 at) {
  u32 w;
  std::memcpy(&w, micro.bytes + at, 4);
  return w;
}

void Put32(u8* to, u32 value) { std::memcpy(to, &value, 4); }

}  // namespace

bool Vu::Snapshots(const char* path, u64 from_frame, u32 count) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "vu: cannot write %s\n", path);
    return false;
  }
  if (std::FILE* old = g_snapshots.exchange(nullptr)) std::fclose(old);
  g_snapshot_path = path;
  g_snapshot_failed = false;
  g_snapshotting = false;
  g_snapshot_from = from_frame;
  g_snapshots_left = count;
  // Published last with release, so that a thread whose acquire load finds the file also sees the
  // path, frame and count set above.
  g_snapshots.store(file, std::memory_order_release);
  return true;
}

void Vu::SnapshotFrame(u64 frame) {
  g_frame.store(frame, std::memory_order_relaxed);
  if (g_snapshots.load(std::memory_order_acquire) == nullptr || frame < g_snapshot_from.load()) return;
  g_snapshotting.exchange(true);
  std::fprintf(stderr, "[vu-snapshot] frame %llu at run %u\n", static_cast<unsigned long long>(frame),
               g_snapshots_written.load());
}

bool Vu::RecordPrograms(const char* path) {
  std::FILE* file = std::fopen(path, "a");
  if (file == nullptr) {
    std::fprintf(stderr, "vu: cannot write %s\n", path);
    return false;
  }
  const std::lock_guard lock(g_record_mutex);
  if (std::FILE* old = g_record.exchange(file)) std::fclose(old);
  return true;
}

u64 VuFrameNumber() { return g_frame.load(std::memory_order_relaxed); }

void SnapshotRun(const Vu& vu, u32 pc) {
  std::FILE* file = g_snapshots.load(std::memory_order_acquire);
  if (file == nullptr || g_snapshots_left.load() == 0) return;
  u8 state[kSnapshotStateBytes];
  // The reader finds everything by byte offset: seven words at 0 to 24, vf from 28, vi from 540
  // and acc from 668, 684 bytes in all, followed by micro and data memory.
  Put32(state + 0, pc & static_cast<u32>(vu.micro.size - 1) & ~7u);
  Put32(state + 4, vu.mac);
  Put32(state + 8, vu.status);
  Put32(state + 12, vu.clip);
  Put32(state + 16, vu.p);
  Put32(state + 20, vu.top);
  Put32(state + 24, vu.itop);
  constexpr size_t kRegisters = offsetof(lifted::Context, acc) + sizeof(lifted::Vector) - offsetof(lifted::Context, vf);
  static_assert(kRegisters == 656 && 28 + kRegisters == kSnapshotStateBytes);
  std::memcpy(state + 28, reinterpret_cast<const u8*>(&vu.regs) + offsetof(lifted::Context, vf), kRegisters);
  bool written = std::fwrite(state, 1, sizeof state, file) == sizeof state;
  // written stands last in the test so that this write is still made after an earlier one failed.
  written = std::fwrite(vu.micro.bytes, 1, vu.micro.size, file) == vu.micro.size && written;
  written = std::fwrite(vu.data.bytes, 1, vu.data.size, file) == vu.data.size && written;
  // Each record reaches the file at once: a run stopped by the watchdog or a crash keeps it.
  written = std::fflush(file) == 0 && written;
  if (!written && !g_snapshot_failed) {
    g_snapshot_failed = true;
    std::fprintf(stderr, "[vu-snapshot] writing %s failed (%s): the snapshot file is incomplete\n",
                 g_snapshot_path.c_str(), std::strerror(errno));
  }
  g_snapshots_written.fetch_add(1);
  if (g_snapshots_left.fetch_sub(1) == 1) {
    g_snapshotting = false;
    if (std::FILE* f = g_snapshots.exchange(nullptr)) std::fclose(f);
  }
}

std::string ProgramLine(Vu::Span micro, int unit, u32 entry) {
  const u32 size = static_cast<u32>(micro.size);
  const u32 mask = size - 1;
  std::vector<u8> marks(size / 8, 0);
  struct Item {
    u32 address;
    bool follow;
  };
  std::vector<Item> work{{entry & mask & ~7u, true}};
  while (!work.empty()) {
    const Item item = work.back();
    work.pop_back();
    const u32 a = item.address;
    // Bit 0 says the pair was followed, 2 alone that it is only listed. A pair first met as a
    // delay slot can still be followed later, since just bit 0 stops the walk.
    u8& mark = marks[a / 8];
    if ((mark & 1) != 0) continue;
    if (!item.follow) {
      if (mark == 0) mark = 2;
      continue;
    }
    mark |= 1;
    const u32 upper = Word(micro, a + 4);
    const u32 lower = Word(micro, a);
    const u32 next = (a + 8) & mask;
    // Bit 30 is the E bit: the program ends after the next pair, which is listed but not followed.
    if ((upper & 0x40000000u) != 0) {
      work.push_back({next, false});
      continue;
    }
    if ((upper & 0x80000000u) != 0) {
      work.push_back({next, true});
      continue;
    }
    const u32 top = lower & 0xFC000000u;
    const bool jump = top == 0x48000000u;
    const bool conditional = top == 0x50000000u || (lower >= 0x58000000u && lower < 0x60000000u);
    if (top != 0x40000000u && !jump && !conditional) {
      work.push_back({next, true});
      continue;
    }
    work.push_back({next, false});
    if (!jump) {
      // Sign-extends the 11-bit offset, counted in pairs from the next one: 0x7FF is -1 and leads
      // back to a itself. A register jump's target is not in the code, so the walk stops after its
      // delay slot.
      const i32 offset = static_cast<i32>(lower << 21) >> 21;
      work.push_back({static_cast<u32>(a + 8 + 8 * offset) & mask, true});
    }
    if (conditional) work.push_back({(a + 16) & mask, true});
  }
  char text[48];
  std::snprintf(text, sizeof text, "vu%d %X ", unit, entry & mask);
  std::string line = text;
  bool first = true;
  u32 previous = 0;
  for (u32 i = 0; i < marks.size(); ++i) {
    if (marks[i] == 0) continue;
    const u32 a = i * 8;
    // Neighbouring pairs are joined by commas and a gap starts a new address: pairs at 10, 18 and
    // 40 give 10:L,U,L,U;40:L,U.
    if (!first && a == previous + 8) {
      std::snprintf(text, sizeof text, "%s%X,%X", ",", Word(micro, a), Word(micro, a + 4));
    } else {
      std::snprintf(text, sizeof text, "%s%X:%X,%X", first ? "" : ";", a, Word(micro, a), Word(micro, a + 4));
    }
    line += text;
    first = false;
    previous = a;
  }
  return line;
}

void RecordProgram(Vu::Span micro, int unit, u32 entry) {
  const std::string line = ProgramLine(micro, unit, entry);
  const u64 hash = std::hash<std::string>{}(line);
  const std::lock_guard lock(g_record_mutex);
  std::FILE* file = g_record.load(std::memory_order_relaxed);
  // The file is tested first so that a line is not marked as seen while nothing can be written.
  if (file == nullptr || !Recorded().insert(hash).second) return;
  std::fputs(line.c_str(), file);
  std::fputc('\n', file);
  std::fflush(file);
}

}  // namespace zo2zori
