// Native replacements of whole microprograms and of VIF1 segments: the mode's precedence, an
// empty registry, the match cache, check mode against the emulated run with handlers registered
// here (the report lines of agreement and difference, and a run or a segment in check mode
// leaving the VU and the stream exactly as a plain run does), and the VIF profile's report.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "host/base/settings.h"
#include "host/vu/vif.h"
#include "host/vu/vif_native.h"
#include "host/vu/vu_native.h"
#include "tests/support/capture.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vif_kit.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;
using testing::OutputCapture;
using testing::vu::Capture;
using testing::vu::Differences;
using testing::vu::Pair;
using testing::vu::Write;
using namespace testing::vif;

const Pair kNop{lo::Nop(), up::Nop()};

// SQ vf1 to data quadword 5, then the end: what the native programs below replace.
void WriteStore(Vu& vu) {
  Write(vu, 0, {{lo::Iaddiu(2, 0, 5), up::Nop()}, {lo::Sq(15, 1, 2, 0), up::Nop() | up::kE}, kNop});
}

// A state with something in flight: a Q result, a flag update, a register not ready yet.
void Busy(Vu& vu) {
  vu.regs.vf[1].u[0] = 0x3F800000u, vu.regs.vf[1].u[3] = 0x40000000u;
  vu.cycle = 100;
  vu.q_next = 0x40400000u, vu.q_due = 104, vu.q_pending = 1, vu.next_landing = 104;
  vu.flag_ring[0] = FlagUpdate{103, 0x11, 0x2, 0, 1, 0};
  vu.ring_count = 1;
  vu.mac_next = 0x11;
  vu.ready[4][2] = 102;
}

// A native program that changes everything it can: data, registers, flags, timing.
bool Scribble(Vu& vu, u32, u64* cycles, bool same_store) {
  std::memcpy(vu.Quad(5), vu.regs.vf[1].u, 16);
  if (!same_store) vu.Quad(5)[1] = 0xDEAD;
  vu.regs.vf[2].u[0] = 0x12345678u;
  vu.regs.vi[3] = 7;
  vu.cycle += 5000;
  vu.ready[4][2] = 9999;
  vu.q_pending = 0;
  vu.ring_count = 0;
  vu.tpc = 0x40;
  VuNativeAccess::SetClip(vu, 0xABCDEF);
  *cycles = 3;
  return true;
}

TEST(NativeMode, TheVariableWinsOverTheSettingAndOnlyThreeWordsMeanSomething) {
  struct Case {
    const char* variable;
    const char* setting;
    int mode;
  } cases[] = {
      // clang-format off
      {nullptr, "on", 1},   {nullptr, "off", 0},  {nullptr, "0", 0},        {nullptr, "check", 2},
      {nullptr, "yes", 1},  {nullptr, "", 1},     {"off", "check", 0},      {"0", "on", 0},
      {"check", "off", 2},  {"on", "off", 1},     {"CHECK", "off", 1},      {"", "check", 1},
      {"false", "off", 1},
      // clang-format on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NativeModeFrom(c.variable, c.setting), c.mode)
        << (c.variable != nullptr ? c.variable : "(unset)") << " / " << c.setting;
  }
}

// Run with ZO2ZORI_VIF_NATIVE=check (its own ctest entry).
TEST(NativeModeEnvironment, TheVifVariableDecidesWhateverTheSettingSays) {
  RunSetting("vif_native", "off");
  EXPECT_EQ(GetVifNativeMode(), 2);
}

// Run with ZO2ZORI_VU_NATIVE=off (its own ctest entry).
TEST(NativeModeEnvironment, TheVuVariableDecidesWhateverTheSettingSays) {
  RunSetting("vu_native", "check");
  int asked = 0;
  Vu vu(1);
  WriteStore(vu);
  testing::RegisterVuNative({"any", [&](const Vu&) { return ++asked, true; },
                             [](Vu&, u32, u64* c) { return *c = 1, true; }});
  const u64 pairs = vu.Run(0, 0x1000000);
  EXPECT_EQ(pairs, 3u);  // emulated
  EXPECT_EQ(asked, 0);
}

TEST(NativeRun, AnEmptyRegistryDeclinesEveryRunAndTheReportsSayNothing) {
  for (int mode : {0, 1, 2}) {
    testing::SetVuNativeMode(mode);
    testing::SetVifNativeMode(mode);
    Vu vu(1);
    u64 cycles = 0;
    int index = -1;
    u64 generation = 0;
    EXPECT_FALSE(VuNativeRun(vu, 1, 0, 100, &cycles, vu.code_generation, &index, &generation));
    VifStream stream;
    EXPECT_FALSE(vif_native_detail::DispatchSegment(0, VifSegment{}, stream, vu, 0, [] {}));
    EXPECT_FALSE(vif_native_detail::ShouldDefer(0, VifUnpackInfo{}));
    EXPECT_EQ(vif_native_detail::MatchProgram(vu), -1);
  }
  EXPECT_FALSE(VifNativeEnabled());
  OutputCapture err(2);
  VuNativeReport();
  VifNativeReport();
  EXPECT_EQ(err.Text(), "");
}

TEST(NativeRun, OnModeTakesMatchingRunsOfItsUnitAndCachesTheMatchPerCodeGeneration) {
  testing::SetVuNativeMode(1);
  int asked = 0;
  bool take = true;
  const int index = testing::RegisterVuNative(
      {"store", [&](const Vu& v) { return ++asked, v.micro.bytes[0] != 0xFF; },
       [&](Vu& v, u32, u64* c) { return take && Scribble(v, 0, c, true); }, 1});
  Vu vu0(0);
  WriteStore(vu0);
  EXPECT_EQ(vu0.Run(0, 0x1000000), 3u);  // a VU1 program never matches VU0
  EXPECT_EQ(asked, 0);
  Vu vu(1);
  WriteStore(vu);
  EXPECT_EQ(vu.Run(0, 0x1000000), 3u);
  EXPECT_EQ(vu.cycle, 5000u);  // the native program's state stays
  vu.Run(0, 0x1000000);
  EXPECT_EQ(asked, 1);  // matched once for the generation
  take = false;
  vu.Run(0, 0x1000000);
  EXPECT_EQ(testing::VuNative(index).taken, 2u);
  EXPECT_EQ(testing::VuNative(index).declined, 1u);
  // New code that nothing matches: declined without asking again until the code changes.
  vu.micro.bytes[0] = 0xFF;
  ++vu.code_generation;
  vu.Run(0, 0x1000000);
  vu.Run(0, 0x1000000);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(vu.native_index, -1);
  OutputCapture err(2);
  VuNativeReport();
  EXPECT_EQ(err.Text(), "[vu native] store: 2 runs taken, 1 declined\n");
}

TEST(NativeRun, CheckModeKeepsTheEmulatedRunAndReportsWhatTheNativeOneDidOtherwise) {
  testing::SetVuNativeMode(2);
  const int same = testing::RegisterVuNative(
      {"same", [](const Vu& v) { return v.micro.bytes[0x100] == 0; },
       [](Vu& v, u32, u64* c) {
         // The emulated run's results, with the timing state left otherwise.
         std::memcpy(v.Quad(5), v.regs.vf[1].u, 16);
         v.regs.vi[2] = 5;
         v.regs.vi[22] = 0x40400000u;
         v.tpc = 0x18;
         v.cycle += 777;
         v.q_pending = 0;
         v.ring_count = 0;
         v.ready[4][2] = 5;
         *c = 3;
         return true;
       }});
  // The plain run from the same state is what a check must leave.
  Vu plain(1);
  WriteStore(plain);
  Busy(plain);
  const u64 plain_pairs = plain.RunEmulated(0, 0x1000000);
  const auto expected = Capture(plain, plain_pairs);

  Vu vu(1);
  WriteStore(vu);
  Busy(vu);
  {
    OutputCapture err(2);
    const u64 pairs = vu.Run(0, 0x1000000);
    EXPECT_EQ(err.Text(), "");
    EXPECT_EQ(Differences(Capture(vu, pairs), expected), std::vector<std::string>{});
  }
  EXPECT_EQ(testing::VuNative(same).same, 1u);

  testing::RegisterVuNative({"scribble", [](const Vu&) { return true; },
                             [](Vu& v, u32 s, u64* c) { return Scribble(v, s, c, false); }});
  Vu other(1);
  WriteStore(other);
  other.micro.bytes[0x100] = 1;  // "same" no longer matches: this code is scribble's
  Vu fresh(1);
  std::memcpy(fresh.micro.bytes, other.micro.bytes, other.micro.size);
  Busy(fresh);
  const auto fresh_result = Capture(fresh, fresh.RunEmulated(0, 0x1000000));
  Busy(other);
  OutputCapture err(2);
  const u64 pairs = other.Run(0, 0x1000000);
  EXPECT_EQ(Differences(Capture(other, pairs), fresh_result), std::vector<std::string>{});
  EXPECT_EQ(err.Text(),
            "[vu native] scribble from 0x0 differs: data 5: native 3F800000 0000DEAD 00000000 40000000, emulated "
            "3F800000 00000000 00000000 40000000; (1 quadwords of data differ) vf02 12345678 00000000 00000000 "
            "00000000 / 00000000 00000000 00000000 00000000; vc2 0 / 5; vc3 7 / 0; vc22 0 / 40400000; clip ABCDEF / "
            "000000; resume 40 / "
            "18;\n");
  OutputCapture report(2);
  VuNativeReport();
  EXPECT_EQ(report.Text(),
            "[vu native] same: 1 runs taken, 0 declined; checked: 1 the same, 0 different\n"
            "[vu native] scribble: 1 runs taken, 0 declined; checked: 0 the same, 1 different\n");
}

// ---- VIF1 segments ----

// An UNPACK of a GIF packet (a tag with EOP and one quadword) to data quadword 0, then the
// program that kicks it.
struct Segment {
  Unit u{1};
  std::vector<u32> packet = {0x00008001u, 0x10000000u, 0x0000000Eu, 0, 1, 2, 3, 4};
  std::vector<u32> kicked;
  VifSegment segment{0, {{Unpack(0xC, 2, 0), 8}}};

  Segment() {
    Write(*u.vu, 0, {{lo::Xgkick(0), up::Nop() | up::kE}, kNop});
    u.vu->packet_sink = [this](const u32* w, u32 n) { kicked.insert(kicked.end(), w, w + n); };
    FeedWords(u.stream, {Base(0x20), Offset(0x100), Itop(9)}, Feed::kWords);
  }
  void Emulate() {
    std::vector<u32> words = {Unpack(0xC, 2, 0)};
    words.insert(words.end(), packet.begin(), packet.end());
    FeedWords(u.stream, words, Feed::kWords);
  }
};

TEST(VifNative, CheckModeAgreesOrDiffersAndLeavesTheStreamAsAPlainSegmentDoes) {
  testing::SetVifNativeMode(2);
  // The plain segment twice: UNPACK, then the start with its double buffering.
  Segment plain;
  for (int i = 0; i < 2; ++i) {
    plain.Emulate();
    FeedWords(plain.u.stream, {Mscal(0)}, Feed::kWords);
  }
  for (const bool agree : {true, false}) {
    Segment s;
    const int slot = testing::RegisterVifNative(
        {agree ? "kicker" : "liar", [](const Vu&) { return true; }, nullptr,
         [&s, agree](const VifSegment&, Vu& vu, VifStream&, u32) {
           std::vector<u32> words = s.packet;
           if (!agree) words.pop_back();
           vu.packet_sink(words.data(), static_cast<u32>(words.size()));
           vu.cycle += 1000;
           vu.top = 0x3FF;
           return true;
         }});
    OutputCapture err(2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(vif_native_detail::DispatchSegment(slot, s.segment, s.u.stream, *s.u.vu, 0, [&s] { s.Emulate(); }));
    }
    EXPECT_EQ(s.kicked, plain.kicked);  // only the emulated kicks reach the VU's sink
    const VifStream& a = s.u.stream;
    const VifStream& b = plain.u.stream;
    EXPECT_EQ(std::vector<u32>({a.top, a.tops, a.dbf, a.itop, a.next_pc, s.u.vu->top, s.u.vu->itop}),
              std::vector<u32>({b.top, b.tops, b.dbf, b.itop, b.next_pc, plain.u.vu->top, plain.u.vu->itop}));
    EXPECT_EQ(s.u.vu->cycle, plain.u.vu->cycle);
    const std::vector<u64> counts = testing::VifNativeCounts(slot);
    EXPECT_EQ(counts, (std::vector<u64>{2, 0, agree ? 2u : 0u, agree ? 0u : 2u, 2, 16}));
    EXPECT_EQ(err.Text(), agree ? "" :
              "[vif native] liar at pc 0x0 differs: native kicked 7 words vs emulated 8 (first diff word 7)\n"
              "[vif native] liar at pc 0x0 differs: native kicked 7 words vs emulated 8 (first diff word 7)\n");
  }
  OutputCapture report(2);
  VifNativeReport();
  EXPECT_EQ(report.Text(),
            "[vif native] kicker: 2 segments taken (2 unpacks, 0.00 MB bypassed), 0 declined; checked: 2 agreed, 0 "
            "differed\n"
            "[vif native] liar: 2 segments taken (2 unpacks, 0.00 MB bypassed), 0 declined; checked: 0 agreed, 2 "
            "differed\n");
}

TEST(VifNative, OnModeRunsTheHandlerAndADeclineRestoresTheRegisters) {
  testing::SetVifNativeMode(1);
  bool take = false;
  Segment s;
  const int slot = testing::RegisterVifNative({"", [](const Vu&) { return true; },
                                               [](const VifUnpackInfo& i) { return i.words > 4; },
                                               [&take](const VifSegment&, Vu& vu, VifStream&, u32) {
                                                 vu.tpc = 0x30;
                                                 return take;
                                               }});
  const auto registers = [&s] {
    const VifStream& r = s.u.stream;
    return std::vector<u32>({r.top, r.tops, r.dbf, r.itop, s.u.vu->top, s.u.vu->itop});
  };
  const std::vector<u32> before = registers();
  EXPECT_FALSE(vif_native_detail::DispatchSegment(slot, s.segment, s.u.stream, *s.u.vu, 0, [] {}));
  EXPECT_EQ(registers(), before);
  take = true;
  EXPECT_TRUE(vif_native_detail::DispatchSegment(slot, s.segment, s.u.stream, *s.u.vu, 0, [] {}));
  EXPECT_EQ(s.u.stream.next_pc, 0x30u);
  EXPECT_EQ(s.u.stream.dbf, 1u);
  EXPECT_TRUE(vif_native_detail::ShouldDefer(slot, VifUnpackInfo{0, 8}));
  EXPECT_FALSE(vif_native_detail::ShouldDefer(slot, VifUnpackInfo{0, 2}));
  EXPECT_FALSE(vif_native_detail::ShouldDefer(slot + 1, VifUnpackInfo{0, 8}));
  EXPECT_FALSE(vif_native_detail::ShouldDefer(-1, VifUnpackInfo{0, 8}));
  EXPECT_EQ(vif_native_detail::MatchProgram(*s.u.vu), slot);
  testing::SetVifNativeMode(0);
  EXPECT_FALSE(vif_native_detail::DispatchSegment(slot, s.segment, s.u.stream, *s.u.vu, 0, [] {}));
  OutputCapture report(2);
  VifNativeReport();
  EXPECT_EQ(report.Text(), "[vif native] ?: 1 segments taken (1 unpacks, 0.00 MB bypassed), 1 declined\n");
}

TEST(VifProfile, TheReportCountsUnpacksByFormatAndStartsByMicrocode) {
  testing::SetVifProfile(1);
  Unit u(1);
  Write(*u.vu, 0, {{lo::Nop(), up::Nop() | up::kE}, kNop});
  // Formats 0x3 (no such format) and 0xF, then two starts of the same code, then one more after
  // a changed microcode word.
  std::vector<u32> words = {Unpack(0x3, 4, 0), 1, Unpack(0xF, 2, 8), 7, Unpack(0xC, 1, 0x10), 1, 2, 3, 4,
                            Mscal(0), Mscal(0)};
  FeedWords(u.stream, words, Feed::kWords);
  FeedWords(u.stream, Join({Mpg(0x100, {1, 2}), {Unpack(0x3, 2, 0), 9, Mscal(0)}}), Feed::kWords);
  OutputCapture err(2);
  VifNativeReport();
  const std::vector<std::string> lines = err.Lines();
  ASSERT_EQ(lines.size(), 7u) << err.Text();
  EXPECT_EQ(lines[0], "[vif profile] UNPACK census by format:");
  EXPECT_EQ(lines[1], "  ?     (0x3): 2 unpacks, 6 elems, 0.00 MB");
  EXPECT_EQ(lines[2], "  V4-32 (0xC): 1 unpacks, 1 elems, 0.00 MB");
  EXPECT_EQ(lines[3], "  V4-5  (0xF): 1 unpacks, 2 elems, 0.00 MB");
  EXPECT_EQ(lines[4], "[vif profile] VIF1 segments by microcode hash:");
  std::vector<std::string> records(lines.begin() + 5, lines.end());
  std::sort(records.begin(), records.end(), [](const std::string& a, const std::string& b) {
    return a.substr(a.find(':')) < b.substr(b.find(':'));
  });
  const std::regex record("  key [0-9A-F]{16} pc 0x0: (.*)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(records[0], m, record)) << records[0];
  EXPECT_EQ(m[1], "1 kicks, 1 unpacks, 0.00 MB");
  ASSERT_TRUE(std::regex_match(records[1], m, record)) << records[1];
  EXPECT_EQ(m[1], "2 kicks, 3 unpacks, 0.00 MB");
}

TEST(VifProfile, OnlyExactlyOneOrOnSwitchesTheProfileOnAndOffItPrintsNothing) {
  // The switch as read from the environment (unset here) is off.
  EXPECT_FALSE(VifProfileEnabled());
  Unit u(1);
  Write(*u.vu, 0, {{lo::Nop(), up::Nop() | up::kE}, kNop});
  FeedWords(u.stream, {Unpack(0x0, 1, 0), 5, Mscal(0)}, Feed::kWords);
  OutputCapture err(2);
  VifNativeReport();
  EXPECT_EQ(err.Text(), "");
}

}  // namespace
}  // namespace zo2zori
