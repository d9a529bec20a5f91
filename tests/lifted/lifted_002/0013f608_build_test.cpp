// Tests of the machine build for a mission (generated/guest/lifted_002/0013f608.cpp): a poisoned
// record built through the game's own memory fill and state entry, with every other callee a
// recording stand-in (the parameter record's stand-in writes the parameters, the anchor
// positioning writes its counts), then the whole record compared byte for byte with the fields
// the build sets, the body's changed fields, and the calls with their arguments in order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kPadPort = 0x0013B7F8;
constexpr u32 kVibration = 0x001436B8, kPitchReset = 0x0013E998, kAnchors = 0x0013E3D8;
constexpr u32 kTimerReset = 0x00142C28;
constexpr u32 kResist = 0x00140158, kSlots = 0x00147920, kPose = 0x00141910;
constexpr u32 kAttachment = 0x0014B708, kCopyAttachment = 0x0014B7E0, kGroup = 0x001419B0;
constexpr u32 kPartsArray = 0x01C20000, kSoundTable = 0x01C30000, kDesc = 0x01C31000;

// One build: the inputs planted in guest memory or in the parameters, then the results that depend
// on them. Fields named want_ are expected values; the remaining expectations are derived from the
// inputs inside the test.
struct Case {
  const char* name;
  u32 p;
  u8 mode;
  u8 kind;
  // Byte +600 of the source record. The value 1 selects part mask 32 for parts 13 to 20; the cases
  // with 0 and 2 both expect 9 and 5.
  u8 r600;
  u16 parts;
  bool present;       // the five presence words non-zero
  float a2084, a2096;
  // The square root of the larger of a2084 and a2096, or 0 when neither is positive: 9 and 4 give
  // 3, 1 and 16 give 4, -4 and -9 give 0.
  float want_radius;  // body +316
  u64 body_bits;      // bits 23 and 24 of kind_flags
  u8 trait;
  float f1972;
  // Chooses the closing effect calls: 2 expects one kKindEffect call, 0 and 1 leave the choice to
  // w1944 and desc136, and 3 expects no effect call even with w1944 set.
  u8 effect;          // +2866
  u32 w1944;
  u8 desc136;
  // The state table follows the kind: kinds 0 and 7 share one table, 1 and 2 another, and 3 has
  // its own. The routine at +3408 changes together with it.
  u32 want_table, want_routine;
};

// clang-format off
const Case kCases[] = {
    {"player 1, kind 0", 0, 0, 0, 0, 30, true, 9.0f, 4.0f, 3.0f, 0x1800000, 0, 2.0f, 0, 1, 0, 0x3c8368, 0x144cc8},
    {"player 2 against player 1, kind 1", 1, 1, 1, 1, 30, false, -4.0f, -9.0f, 0.0f, 0x1000000, 0x4, -1.0f, 2, 0, 0,
     0x3c8020, 0x144598},
    {"kind 3 with both anchor effects", 0, 2, 3, 2, 24, true, 1.0f, 16.0f, 4.0f, 0x800000, 0, 0.0f, 1, 0, 2, 0x3c86d8,
     0x145178},
    {"kind 7 and no anchor effect", 1, 0, 7, 0, 24, true, 4.0f, 4.0f, 2.0f, 0, 0, 1.0f, 3, 1, 2, 0x3c8368, 0x144cc8},
    {"kind 2", 1, 0, 2, 0, 24, true, 4.0f, 4.0f, 2.0f, 0, 0, 1.0f, 3, 0, 0, 0x3c8020, 0x144598},
    {"kind 1 with 24 parts", 0, 0, 1, 0, 24, true, 4.0f, 0.0f, 2.0f, 0, 0, 1.0f, 1, 0, 1, 0x3c8020, 0x144598},
};
// clang-format on

// The parameter fields the parameter record's stand-in writes: {machine offset, width, value}.
struct Param {
  // The value is written from its low byte up, and only width bytes of it are used, so a float has
  // to be passed as its bit pattern.
  u32 offset, width;
  u64 value;
};
// The values differ from field to field where the build passes them on, so that a copy from the
// wrong offset shows up. For example 900 at +2048 must reappear at +4, 333 at +2880 at +8, and
// 12.5 at +1992 at +3120, +3244 and body +216.
std::vector<Param> ParamsOf(const Case& k) {
  const u16 presence = k.present ? 1 : 0;
  // clang-format off
  return {
      {1886, 2, presence}, {1888, 2, presence}, {1890, 2, presence}, {1892, 2, presence}, {1894, 2, presence},
      {1904, 4, kDesc}, {1932, 4, 0x01C32000}, {1936, 4, 0x01C33000}, {1940, 4, 0x01C34000},
      {1944, 4, k.w1944}, {1952, 8, k.body_bits | k.kind | 0x2000000}, {1962, 1, k.trait},
      {1972, 4, Bits(k.f1972)}, {1988, 4, kSoundTable}, {1992, 4, Bits(12.5f)}, {2048, 4, 900},
      {2060, 4, 0x44332211}, {2084, 4, Bits(k.a2084)}, {2096, 4, Bits(k.a2096)}, {2866, 1, k.effect},
      {2870, 1, 5}, {2871, 1, 6}, {2873, 1, 7}, {2875, 1, 8}, {2880, 4, 333}, {2952, 4, Bits(0.125f)},
  };
  // clang-format on
}

// The expected machine record, built up field by field and then compared with guest memory over
// its whole length, so that a stray write fails as surely as a missing one.
class Image {
 public:
  // Every byte starts as 0. As the real record is poisoned beforehand, an offset that no Set names
  // must have been cleared by the build.
  Image() : bytes_(kMachineSize, 0) {}
  // Stores little-endian, as the guest does, and drops the bits above width: 0x3c8368 >> 4 is
  // 0x3c836, and at width 2 it becomes the bytes 0x36, 0xC8. The caller keeps offset + width
  // within kMachineSize, as there is no bounds check.
  void Set(u32 offset, u32 width, u64 value) {
    for (u32 i = 0; i < width; ++i) bytes_[offset + i] = static_cast<u8>(value >> (8 * i));
  }
  void SetF(u32 offset, float f) { Set(offset, 4, Bits(f)); }
  void Vec(u32 offset, float x, float y, float z, float w) {
    SetF(offset, x);
    SetF(offset + 4, y);
    SetF(offset + 8, z);
    SetF(offset + 12, w);
  }
  // The offsets where guest memory at base differs, as text.
  std::string Diff(u32 base) const {
    const std::vector<u8> got = GetBytes(base, kMachineSize);
    std::ostringstream out;
    int shown = 0;
    // Stops after 20 differing bytes, so a record that went wrong as a whole still gives a
    // readable message. An empty result means that all bytes agree.
    for (u32 i = 0; i < kMachineSize && shown < 20; ++i) {
      if (got[i] != bytes_[i]) {
        out << "+" << i << ": " << int{got[i]} << " want " << int{bytes_[i]} << "\n";
        ++shown;
      }
    }
    return out.str();
  }

 private:
  std::vector<u8> bytes_;
};

// Compares the leading arguments of the n-th call (from 0) to address. Registers beyond args are
// not looked at.
void ExpectArgs(const StandIns& s, u32 address, size_t n, std::vector<u64> args) {
  // The fatal assertion leaves only this helper, before the index below could run past the
  // recorded calls; the calling test carries on.
  ASSERT_GT(s.Calls(address).size(), n) << std::hex << address;
  const RecordedCall& call = s.Calls(address)[n];
  for (size_t i = 0; i < args.size(); ++i) {
    EXPECT_EQ(call.Arg(static_cast<int>(i)), args[i]) << std::hex << address << " call " << n << " arg " << i;
  }
}

TEST(MachineBuild, FillsThePoisonedRecordFieldByField) {
  UseGameFunctions();
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    // The two players' data lie at fixed strides: kMachineSize for machines, 384 bytes for bodies
    // and 4736 for source records.
    const u32 m = game::kMachine0 + kMachineSize * k.p;
    const u32 body = 0x002c2b00 + 384 * k.p;
    const u32 record = 0x002b93f0 + 4736 * k.p;
    // Poisoning comes before the setup writes below, which it would otherwise overwrite. It makes
    // a field the build forgets to clear or set differ from the expected image.
    Poison(m, kMachineSize);
    Poison(body, 384);
    Put16(body + 4, k.parts);
    Put32(body + 160, kPartsArray);
    Put8(record + 600, k.r600);
    Put8(game::kGameMode, k.mode);
    Put32(game::kCurrentMachine, m);
    // The halfword is read as signed: 0xfffe has to arrive at the first kChannelSound call as -2.
    // The 21 at +14 is the code of the second call.
    Put16(kSoundTable, 0xfffe);
    Put16(kSoundTable + 14, 21);
    Put8(kDesc + 136, k.desc136);
    PutF32(0x0043dadc, 0.5f);
    for (u32 table : {0x003c8020u, 0x003c8368u, 0x003c86d8u}) {
      // Entry 0 of each state table gets values derived from the table's own address, so the
      // record shows which table was used: the code lands at +14 and the word at +4 lands at
      // +3400. The zero at +8 means there is no exit routine to call.
      Put16(table, static_cast<u16>(table >> 4));
      Put32(table + 4, table + 1);
      Put32(table + 8, 0);
    }
    const std::vector<Param> params = ParamsOf(k);
    StandIns s;
    for (u32 a : {game::kClearInput,
                  game::kStartMotion,
                  game::kMotionStep,
                  game::kMatrices,
                  game::kLockOnReset,
                  game::kPrepare,
                  kVibration,
                  kPitchReset,
                  game::kPartMask,
                  game::kAnchorPoint,
                  kTimerReset,
                  game::kSubReset,
                  game::kToggle,
                  kResist,
                  kSlots,
                  game::kMatrixCopy,
                  kPose,
                  kAttachment,
                  kCopyAttachment,
                  kGroup,
                  game::kChannelSound,
                  game::kEffect,
                  game::kKindEffect,
                  game::kStates}) {
      s.Add(a);
    }
    s.Add(game::kBuildParamRecord, [m, params](Context&) {
      for (const Param& f : params) {
        for (u32 i = 0; i < f.width; ++i) Put8(m + f.offset + i, static_cast<u8>(f.value >> (8 * i)));
      }
    });
    s.Add(kPadPort, StandIns::Returns(Arg32(0xffffffff)));
    // Positioning the anchors sets these three count bytes in the real routine; without it they
    // would stay 0 from the fill. The image expects the same 2, 1, 1.
    s.Add(kAnchors, [m](Context&) {
      Put8(m + 3489, 2);
      Put8(m + 3490, 1);
      Put8(m + 3491, 1);
    });
    s.Capture(game::kChannelSound, {StandIns::At(m + 3176, 8)});
    // Taken after the poison and the setup writes, so the comparison at the end sees only what the
    // build itself changes in the body.
    MemorySnapshot body_snap({{body, 384}});
    Context ctx = NewGuestContext();
    // The second argument, 0x5555, appears in no expected field or call argument, so a trace of it
    // in the record would show as a difference.
    SetArgs(ctx, {k.p, 0x5555});
    CallGuest(ctx, game::kMachineBuild);

    // The record.
    Image want;
    for (const Param& f : params) want.Set(f.offset, f.width, f.value);
    const u32 h = Bits(12.5f);
    want.Set(0, 4, k.p);
    want.Set(4, 4, 900);
    want.Set(8, 4, 333);
    want.Set(14, 2, k.want_table >> 4);  // the code of entry 0
    want.Vec(80, 0, -300.0f, 0, 1.0f);
    want.Vec(96, 0, 0, 0, 1.0f);
    want.Set(164, 4, Bits(0.125f));
    want.Set(188, 2, 3);
    if ((k.trait & 0x4) == 0) want.Set(254, 2, 0x200);
    want.Set(3120, 4, h);
    want.SetF(3124, 7.0f);
    // In modes other than 0 the record points at the other player's machine: for player index 1
    // this is 1 - 1 = 0, the first machine. In mode 0 the pointer stays null.
    if (k.mode != 0) want.Set(3128, 4, game::kMachine0 + kMachineSize * (1 - k.p));
    want.SetF(3132, 2.5f);
    want.Set(3140, 4, body);
    want.Set(3144, 4, kPartsArray);
    // Each address is the first of a pair of 384-byte objects, one per player, which is why they
    // lie 0x300 apart. They are listed in the order of the pointers from +3152, not by address.
    // With the presence words at 0 all six pointers stay null.
    const u32 extra[6] = {0x002ced00, 0x002cea00, 0x002cf300, 0x002cf000, 0x002ce700, 0x002ce400};
    for (u32 i = 0; i < 6; ++i) want.Set(3152 + 4 * i, 4, k.present ? extra[i] + 384 * k.p : 0);
    for (u32 i = 0; i < 8; ++i) want.Set(3176 + i, 1, 80);
    want.Vec(3184, 0, 0, 0, 1.0f);
    want.Set(3200, 2, 0xffff);
    want.SetF(3204, 1.0f);
    want.SetF(3208, k.f1972);
    // Set only for a value strictly above zero: 2.0 gives 1, while 0.0 and -1.0 give 0.
    want.Set(3238, 1, k.f1972 > 0 ? 1 : 0);
    want.Set(3244, 4, h);
    want.Vec(3248, 0, 0, 0, 1.0f);
    want.Vec(3264, 0, 0, 0, 1.0f);
    want.Vec(3280, 0, 0, 0, 1.0f);
    want.Set(3309, 1, 1);
    want.Set(3400, 4, k.want_table + 1);
    want.Set(3408, 4, k.want_routine);
    // Entry pointer and table pointer are equal because the build enters state 0, whose entry lies
    // at the start of the table.
    want.Set(3432, 4, k.want_table);
    want.Set(3436, 4, k.want_table);
    want.Set(3488, 1, k.parts - 1u);
    want.Set(3489, 1, 2);
    want.Set(3490, 1, 1);
    want.Set(3491, 1, 1);
    want.SetF(6164, 1.0f);
    want.SetF(6172, 1.0f);
    EXPECT_EQ(want.Diff(m), "");

    // The body object.
    EXPECT_EQ(Get32(body + 132), 0x0013e020u);
    EXPECT_EQ(Get32(body + 136), m);
    const u16 flags =
        static_cast<u16>(0xCDCD | ((k.body_bits & 0x1000000) ? 0x800 : 0) | ((k.body_bits & 0x800000) ? 0x400 : 0));
    EXPECT_EQ(Get16(body + 140), flags);
    EXPECT_EQ(GetF32(body + 212), 7.0f);
    EXPECT_EQ(Get32(body + 216), h);
    EXPECT_EQ(GetF32(body + 316), k.want_radius);
    // Covers the rest of the 384 bytes: outside the listed ranges the body must still hold its
    // poison.
    EXPECT_EQ(body_snap.ChangesOutside(
                  {{body + 4, 2}, {body + 132, 10}, {body + 160, 4}, {body + 212, 8}, {body + 316, 4}}),
              "");

    // The calls, in order, with their arguments.
    std::vector<u32> order = {
        game::kBuildParamRecord, game::kClearInput, game::kStartMotion, game::kMotionStep, game::kMatrices,
        game::kLockOnReset,      game::kPrepare,    kPadPort,           kVibration,        kPitchReset};
    for (int i = 0; i < 14; ++i) order.push_back(game::kPartMask);
    // Only kind 1 masks parts past 24: 30 parts give 6 extra calls, 24 give none. The comparison
    // also keeps the subtraction from going negative, which would turn into a huge unsigned loop
    // count.
    const u32 wide = k.kind == 1 && k.parts > 24 ? k.parts - 24 : 0;
    for (u32 i = 0; i < wide; ++i) order.push_back(game::kPartMask);
    for (int i = 0; i < 6; ++i) order.push_back(game::kPrepare);
    order.push_back(kAnchors);
    for (int i = 0; i < 4; ++i) order.push_back(game::kAnchorPoint);
    for (u32 a : {kTimerReset,
                  kTimerReset,
                  game::kSubReset,
                  game::kToggle,
                  kResist,
                  kSlots,
                  game::kMatrixCopy,
                  game::kMotionStep,
                  game::kMatrices,
                  kPose,
                  kPose,
                  kAttachment,
                  kAttachment,
                  kCopyAttachment,
                  kGroup,
                  kGroup,
                  kGroup,
                  kGroup,
                  kGroup,
                  game::kChannelSound,
                  game::kChannelSound,
                  game::kChannelSound}) {
      order.push_back(a);
    }
    // At most one of these branches applies. Effect 1 with w1944 = 0 and desc136 = 2 expects two
    // kEffect calls, with desc136 = 1 none, and a non-zero w1944 expects one whatever desc136
    // holds.
    if (k.effect == 2) order.push_back(game::kKindEffect);
    if (k.effect < 2 && k.w1944 != 0) order.push_back(game::kEffect);
    if (k.effect < 2 && k.w1944 == 0 && k.desc136 == 2) {
      order.push_back(game::kEffect);
      order.push_back(game::kEffect);
    }
    order.push_back(game::kStates);
    // Fatal, because the checks below rely on it: the return addresses pair up with this order,
    // and some calls are indexed without a further size check.
    ASSERT_EQ(s.Order(), order);
    // Each written call at a site of its own, entry + 8 + 8n for the n-th (the fill, run for real,
    // the first); a call in a loop keeps its site on every pass; the action step is a jump.
    std::vector<u32> n = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The 14 part mask calls come from sites 11 and 12 once each and from three loops of four
    // passes: 2 + 3 x 4.
    for (u32 loop : {13u, 14u, 15u}) n.insert(n.end(), 4, loop);
    n.insert(n.end(), wide, 16);
    n.insert(n.end(), 6, 17);
    n.push_back(18);
    n.insert(n.end(), 4, 19);
    for (u32 i = 20; i <= 35; ++i) n.push_back(i);
    // The third and fourth kGroup calls share site 36 as two passes of a loop; the fifth has site
    // 37, and the three kChannelSound calls have 38 to 40.
    n.insert(n.end(), {36, 36, 37, 38, 39, 40});
    if (k.effect == 2) n.push_back(41);
    if (k.effect < 2 && k.w1944 != 0) n.push_back(42);
    if (k.effect < 2 && k.w1944 == 0 && k.desc136 == 2) n.insert(n.end(), {43, 44});
    std::vector<u32> returns;
    // The return address is 8 past the call, since a MIPS call returns behind its delay slot: site
    // entry + 8 + 8n gives entry + 16 + 8n, so n = 1 returns to entry + 24.
    for (u32 x : n) returns.push_back(game::kMachineBuild + 16 + 8 * x);
    // The last recorded call is a jump that leaves the return address register alone, so it still
    // holds the address the test's own call put there.
    returns.push_back(kReturnSentinel);
    EXPECT_EQ(ReturnAddresses(s), returns);

    ExpectArgs(s, game::kBuildParamRecord, 0, {m + 1840, record, 0x003b8c80 + 656 * k.p});
    ExpectArgs(s, game::kClearInput, 0, {m});
    ExpectArgs(s, game::kStartMotion, 0, {body, 0, 0});
    ExpectArgs(s, game::kLockOnReset, 0, {m});
    ExpectArgs(s, game::kPrepare, 0, {body});
    ExpectArgs(s, kPadPort, 0, {k.p});
    ExpectArgs(s, kVibration, 0, {m + 14464, Arg32(0xffffffff)});
    ExpectArgs(s, kPitchReset, 0, {m, 0});
    const u32 a = k.r600 == 1 ? 32 : 9, c = k.r600 == 1 ? 32 : 5;
    // Pairs of part number and mask, in call order. The order matters because ExpectArgs matches
    // them by call index.
    const u32 masks[14][2] = {{12, 3}, {3, 3}, {13, a}, {14, a}, {15, a}, {16, a}, {17, c}, {18, c}, {19, c}, {20, c},
                              {4, 16}, {5, 16}, {6, 16}, {7, 16}};
    for (size_t i = 0; i < 14; ++i) ExpectArgs(s, game::kPartMask, i, {body, masks[i][0], masks[i][1]});
    // With 30 parts this covers parts 23 to 28, following the 14 fixed calls.
    for (u32 i = 0; i < wide; ++i) ExpectArgs(s, game::kPartMask, 14 + i, {body, 23 + i, 128});
    // Call 0 was for the main body, so these start at 1. All six calls are made even when the
    // pointers are null.
    for (u32 i = 0; i < 6; ++i) ExpectArgs(s, game::kPrepare, 1 + i, {k.present ? extra[i] + 384 * k.p : 0});
    for (u32 i = 0; i < 4; ++i) ExpectArgs(s, game::kAnchorPoint, i, {m + 6176 + 16 * i, m, 7 + i});
    ExpectArgs(s, kTimerReset, 0, {m + 3440});
    ExpectArgs(s, kTimerReset, 1, {m + 3472});
    ExpectArgs(s, game::kSubReset, 0, {m + 208});
    ExpectArgs(s, game::kToggle, 0, {m, 0x01C32000});
    ExpectArgs(s, kResist, 0, {m, m + 2060});
    ExpectArgs(s, kSlots, 0, {m});
    ExpectArgs(s, game::kMatrixCopy, 0, {m + 14496, 0x002ac180});
    ExpectArgs(s, kPose, 0, {k.present ? extra[0] + 384 * k.p : 0, 0x01C33000});
    ExpectArgs(s, kPose, 1, {k.present ? extra[1] + 384 * k.p : 0, 0x01C34000});
    // The 5 and 6 come from the parameter bytes at +2870 and +2871.
    ExpectArgs(s, kAttachment, 0, {m + 8672, 5});
    ExpectArgs(s, kAttachment, 1, {m + 8848, 6});
    ExpectArgs(s, kCopyAttachment, 0, {m + 8848, m + 8672});
    ExpectArgs(s, kGroup, 0, {m + 9280, m, m + 4464, m + 8672});
    ExpectArgs(s, kGroup, 1, {m + 9760, m, m + 4544, m + 8672});
    ExpectArgs(s, kGroup, 2, {m + 11200, m, m + 4624, m + 8848});
    ExpectArgs(s, kGroup, 3, {m + 11680, m, m + 4704, m + 8848});
    ExpectArgs(s, kGroup, 4, {m + 13120, m, m + 5104, m + 8848});
    ExpectArgs(s, game::kChannelSound, 0, {m, 0, Arg32(0xfffffffe), 0});
    ExpectArgs(s, game::kChannelSound, 1, {m, 5, 21, 0});
    ExpectArgs(s, game::kChannelSound, 2, {m, 1, 3, 0});
    for (size_t i = 0; i < 3; ++i) {
      // The float argument is the 0.5 planted at 0x0043dadc. It is compared as bits, so no
      // rounding is tolerated.
      EXPECT_EQ(s.Calls(game::kChannelSound)[i].fpr[0], Bits(0.5f));
      EXPECT_EQ(s.Calls(game::kChannelSound)[i].windows[0], std::vector<u8>(8, 80)) << "all channels free";
    }
    if (k.effect == 2) ExpectArgs(s, game::kKindEffect, 0, {m + 14080, m, m + 5264, 8});
    // The last argument tells the two routines apart: kEffect gets the 7 from +2873, kKindEffect
    // the 8 from +2875. A second kEffect call works 128 bytes further on in the record.
    if (k.effect < 2 && (k.w1944 != 0 || k.desc136 == 2)) ExpectArgs(s, game::kEffect, 0, {m + 14080, m, m + 5264, 7});
    if (k.effect < 2 && k.w1944 == 0 && k.desc136 == 2) ExpectArgs(s, game::kEffect, 1, {m + 14208, m, m + 5344, 7});
    ExpectArgs(s, game::kStates, 0, {m});
    EXPECT_EQ(s.Calls(game::kStates)[0].Ra(), kReturnSentinel) << "the closing jump into the action step";
  }
}

TEST(MachineBuild, EnteringState0RunsTheExitRoutineOfEntry0First) {
  UseGameFunctions();
  const u32 m = game::kMachine0, body = 0x002c2b00;
  Put32(body + 160, kPartsArray);
  Put32(game::kCurrentMachine, m);
  Put32(kSoundTable, 0);
  // Kind 0 selects this table. The word at +4 of its entry 0 is the one kept at +3400, and the
  // word at +8 is the exit routine.
  Put32(0x003c8368 + 4, 0x00271000);
  Put32(0x003c8368 + 8, 0x00271100);
  StandIns s;
  for (u32 a : {game::kClearInput,
                game::kStartMotion,
                game::kMotionStep,
                game::kMatrices,
                game::kLockOnReset,
                game::kPrepare,
                kVibration,
                kPitchReset,
                game::kPartMask,
                kAnchors,
                game::kAnchorPoint,
                kTimerReset,
                game::kSubReset,
                game::kToggle,
                kResist,
                kSlots,
                game::kMatrixCopy,
                kPose,
                kAttachment,
                kCopyAttachment,
                kGroup,
                game::kChannelSound,
                game::kEffect,
                game::kKindEffect,
                game::kStates,
                kPadPort}) {
    s.Add(a);
  }
  // Only the two pointers the build reads through are supplied. The other parameters stay 0 from
  // the fill, which is what makes this a kind 0 machine.
  s.Add(game::kBuildParamRecord, [m](Context&) { Put32(m + 1988, kSoundTable); Put32(m + 1904, kDesc); });
  s.Add(0x00271100);
  // Windows are copied when the routine is called, so later writes by the build cannot hide a
  // wrong order: +3432 holds the entry and table pointers, +3309 the transition_enable byte.
  s.Capture(0x00271100, {StandIns::At(m + 3432, 8), StandIns::At(m + 3309, 1)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kMachineBuild);
  ASSERT_EQ(s.Calls(0x00271100).size(), 1u);
  const RecordedCall& exit = s.Calls(0x00271100)[0];
  EXPECT_EQ(exit.Arg(0), m);
  EXPECT_EQ(exit.Arg(1), 0u);
  // The little-endian bytes of 0x003c8368, twice.
  EXPECT_EQ(exit.windows[0], (std::vector<u8>{0x68, 0x83, 0x3c, 0, 0x68, 0x83, 0x3c, 0}))
      << "entry and table = 0x3c8368";
  EXPECT_EQ(exit.windows[1][0], 1u) << "transition_enable already 1";
  // Read after the build has returned: running the exit routine does not keep the entry's own word
  // from being stored.
  EXPECT_EQ(Get32(m + 3400), 0x00271000u);
}

}  // namespace
