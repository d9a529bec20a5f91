// Tests of the decision routines (generated/guest/lifted_005/00169738.cpp): the range-band
// routines, the routines with the bounds test, the home-holding routine, the two routines reached
// through guest data, the distance rating, the back-off action and the attached-unit set-up. The
// band rows (windows, sight, roll index, bit, charged heads) are those of the routines' tables;
// the window limits are laid as fixtures, +-1.0 for both windows of the row under test.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// This address plays two parts: BoundsTest runs the routine itself, while the decision tests
// answer it with a fixed reply, so that they cover the caller's branch and not the geometry.
constexpr u32 kBounds = 0x0016CFF0;
constexpr u32 kMounts = 0x00169D38;

// Guest addresses for the fixture records, 0x400 bytes apart. The highest unit field these tests
// touch is the word at +368 and the largest snapshot of a unit is 0x200 bytes, so a write to one
// record does not reach the next.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kTarget = 0x01000800;

// Reads argument n of a recorded call as a 32-bit word. The cast drops the upper half of the wider
// register, so the result compares directly with the u32 addresses and counts used here.
u32 A(const RecordedCall& r, int n) { return static_cast<u32>(r.Arg(n)); }

// One band row of a routine's attack table.
struct BandRow {
  // Entry address of the routine under test. CheckRow also branches on it, since 0x0016AF78 clears
  // the command word first and 0x0016CB58 ends with steering.
  u32 routine;
  i8 band;  // the band as tested
  // True when the row also needs a clear line of sight. For such a row CheckRow expects neither a
  // roll nor a charged head once sight is blocked; for the others the same frame must still roll.
  bool sight;
  // Guest addresses, not values: low and high heading limit, then low and high elevation limit.
  // Several rows name the same pair for both axes, so a test that needs different limits for
  // heading and elevation cannot use them.
  u32 hl, hh, el, eh;
  // Index expected in a2 of the chance call. It does not follow from the band: band 0 rows use 4,
  // and band 2 of 0x0016BF60 uses 0 just as its band 1 does.
  u32 roll;
  // Bit ORed into the command word at unit +124 when the roll succeeds. Other bits must survive:
  // 0x0001 with bit 0x8000 gives 0x8001.
  u16 bit;
  u32 roll_head, fail_head;  // 0: the path charges nothing
  u32 last_head = 0;          // charged when the last comparison fails (0: fail_head)
};

// The relation, the angles and the replies one frame sees.
struct Frame {
  i8 band_given = 0;  // what the band routine stores (or the forced band)
  float heading = 0.0f, elevation = 0.0f;
  // Nonzero means the line of sight is clear. With the other defaults (angles 0.0, chance 1), a
  // frame passes every window that contains 0.0, so a test need only change the input it is about.
  u32 sight = 1;
  // Reply of the chance routine: nonzero is a successful roll, 0 a failed one. A failed roll is
  // still recorded as a roll; it just leaves the command word alone.
  u64 chance = 1;
  float distance = 100.0f, home_distance = 100.0f;
  // The smallest random value that leaves band 1 of 0x0016BF60 unchanged; 0x27FFF would turn it
  // into band 2 and make that routine's band 1 row fail.
  u64 rand = 0x28000;
  // A candidate of 0 means that the search found nobody. A nonzero outcode means that the target
  // lies outside the area, which makes 0x00169A00 keep the candidate without measuring its
  // distance to the target.
  u64 candidate = 0, outcode = 1;  // the target search and the area test
  float length = 100.0f;           // the library square root's result
};

struct Seen {
  RecordList<u32> order;
  std::vector<u32> rolls;  // roll indices
  u16 command = 0;
  RecordList<u32> heads;
  u32 sp = 0;
  GuestResult result;
};

// Runs routine on a unit with command word 0x0001 and a target; the stand-ins fill the relation
// buffer and the band byte as the frame says.
Seen RunFrame(u32 routine, const Frame& f, std::function<void()> lay = {}) {
  // The routine under test runs for real; the routines it calls are answered below. One set of
  // replies serves all routines, so some go unused: 0x0016AD48 and 0x0016CB58, for instance, work
  // out their band without the band routine.
  Rows rows({routine});
  StandIns s;
  // The relation buffer lies in the routine's own stack frame and its address arrives in a1.
  // Filling it during the call is what matters: the routine reads distance, angles, sight and home
  // distance back from these offsets afterwards.
  s.Add(game::kLookAhead, [&](Context& c) {
    const u32 buf = static_cast<u32>(c.gpr[lifted::kA1]);
    PutF32(buf + 36, f.distance);
    PutF32(buf + 44, f.elevation);
    PutF32(buf + 48, f.heading);
    Put32(buf + 60, f.sight);
    PutF32(buf + 64, f.home_distance);
  });
  s.Add(game::kChoose);
  // The band travels through memory, not through v0: the routine reads the byte at unit +9 after
  // this call. The cast keeps negative bands as their byte, so -1 is stored as 0xFF.
  s.Add(game::kBand, [&](Context&) { Put8(kUnit + 9, static_cast<u8>(f.band_given)); });
  s.Add(game::kChance, StandIns::Returns(f.chance));
  // The action runner returns 0x55 and the steering 0x66, so v0 at the end of the frame tells
  // which of the two ran last.
  s.Add(game::kAction, StandIns::Returns(0x55));
  s.Add(game::kRandom, StandIns::Returns(f.rand));
  // The bounds test passes in every frame run here; the failing side has its own test, which
  // builds its calls by hand.
  s.Add(kBounds, StandIns::Returns(1));
  s.Add(game::kTurn1612D0);
  s.Add(game::kSteerTo, StandIns::Returns(0x66));
  s.Add(game::kSearch, StandIns::Returns(f.candidate));
  s.Add(game::kRectangleTest, StandIns::Returns(f.outcode));
  s.Add(game::kVectorSub);
  s.Add(game::kSqrt, StandIns::ReturnsFloat(f.length));
  // These defaults go in before lay() runs, so a test can override any of them, for example the
  // flags at +112 or the timer at +16. Swapping the two would undo the test's own set-up.
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Put16(kUnit + 124, 0x0001);
  if (lay) lay();
  Context ctx = NewGuestContext();
  Seen seen;
  seen.sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  {
    // The recorder covers just this call, and its list is copied before the scope closes. Nothing
    // else run on this context can add heads to the expected list.
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    seen.result = CallGuest(ctx, routine, Returns::kWord);
    seen.heads = heads.Heads();
  }
  seen.order = s.Order();
  // Each roll must be made for this unit and this body, so that is checked here once for all
  // tests; the roll index alone differs by row and is handed back.
  for (const RecordedCall& r : s.Calls(game::kChance)) {
    EXPECT_EQ(A(r, 0), kUnit);
    EXPECT_EQ(A(r, 1), kBody);
    seen.rolls.push_back(A(r, 2));
  }
  seen.command = Get16(kUnit + 124);
  return seen;
}

void LayRow(const BandRow& r) {
  // Opens both windows to -1.0..1.0. Where a row shares one address pair for both axes, the second
  // pair of writes repeats the first with the same values, so the order does not matter.
  PutF32(r.hh, 1.0f);
  PutF32(r.hl, -1.0f);
  PutF32(r.eh, 1.0f);
  PutF32(r.el, -1.0f);
}

// Checks one band row: a roll inside the windows, a limit value failing each window, the sight
// test, a failed roll, and the heads charged.
void CheckRow(const BandRow& r, Frame base, std::function<void()> lay = {}) {
  SCOPED_TRACE(::testing::Message() << std::hex << r.routine << std::dec << " band " << +r.band);
  // LayRow comes after the caller's set-up, so the row's windows hold whatever the caller wrote.
  // RunFrame calls this once per case, which also resets anything the previous case changed in
  // those fields.
  auto lay_all = [&] {
    if (lay) lay();
    LayRow(r);
  };
  struct Case {
    const char* name;
    float heading, elevation;
    u32 sight;
    u64 chance;
    // Whether the chance routine must be asked, not whether the attack happens: the failed roll
    // has true here although no bit is set.
    bool rolls;
  };
  // The windows are open intervals. A value of exactly 1.0 or -1.0 must fail, while 0.5 and -0.5
  // pass. In each limit case the other angle is 0.0 and sight is clear, so just one comparison can
  // stop the roll.
  const std::vector<Case> cases = {
      {"inside", 0.5f, -0.5f, 1, 1, true},
      {"failed roll", 0.5f, -0.5f, 1, 0, true},
      {"heading at the high limit", 1.0f, 0.0f, 1, 1, false},
      {"heading at the low limit", -1.0f, 0.0f, 1, 1, false},
      {"elevation at the high limit", 0.0f, 1.0f, 1, 1, false},
      {"elevation at the low limit", 0.0f, -1.0f, 1, 1, false},
      {"sight blocked", 0.0f, 0.0f, 0, 1, !r.sight},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Frame f = base;
    f.heading = k.heading;
    f.elevation = k.elevation;
    f.sight = k.sight;
    f.chance = k.chance;
    const Seen seen = RunFrame(r.routine, f, lay_all);
    // Compares the whole list, so a second roll in one frame fails as well as a missing one or a
    // wrong index.
    EXPECT_EQ(seen.rolls, k.rolls ? std::vector<u32>{r.roll} : std::vector<u32>{});
    const u16 before = r.routine == 0x0016AF78 ? 0 : 0x0001;  // that routine clears the word first
    // The conditional applies to the whole right side: the bit is expected only when a roll was
    // due and succeeded. From 0x0001 with bit 0x2000 the result is 0x2001; for 0x0016AF78, which
    // starts from 0, it is 0x2000.
    EXPECT_EQ(seen.command, k.rolls && k.chance ? before | r.bit : before);
    const bool home = r.routine == 0x0016CB58;  // no action routine: the steering comes last
    if (r.routine != 0x0016AF78) {  // its action routine runs before the band; no result of use
      EXPECT_EQ(seen.result.v0, home ? 0x66u : 0x55u) << "the last call's v0";
      ASSERT_FALSE(seen.order.empty());
      EXPECT_EQ(seen.order.back(), home ? game::kSteerTo : game::kAction) << "runs last, after the attack decision";
    }
    RecordList<u32> heads;
    // The low elevation limit is the last of the four comparisons. It gets its own flag because
    // one routine leaves by another path there. The name is turned into a string because comparing
    // two char pointers would compare addresses.
    const bool last = std::string(k.name) == "elevation at the low limit";
    if (r.roll_head != 0 && (k.sight != 0 || !r.sight)) {
      // Picks one head per frame: the roll head after a roll, last_head if the final comparison
      // failed and the row has one, else fail_head. For band 2 of 0x0016BF60, rolls and a failed
      // low elevation expect 0x0016C188, and the three other failed limits expect 0x0016C1A8. A
      // blocked row that needs sight expects none.
      heads.push_back(k.rolls ? r.roll_head : last && r.last_head != 0 ? r.last_head : r.fail_head);
    }
    EXPECT_EQ(seen.heads, heads);
  }
}

// The attack tables of the range-band routines.
const std::vector<BandRow> kRangeBandRows = {
    {0x0016C1E0, 1, true, 0x0043E618, 0x0043E614, 0x0043E618, 0x0043E614, 0, 0x8000, 0x0016C3B8, 0x0016C3CC},
    {0x0016C1E0, 2, true, 0x0043E620, 0x0043E61C, 0x0043E628, 0x0043E624, 1, 0x8000, 0, 0},
    {0x0016C1E0, 3, true, 0x0043E630, 0x0043E62C, 0x0043E638, 0x0043E634, 2, 0x8000, 0x0016C3B8, 0x0016C3CC},
    {0x0016C408, 0, false, 0x0043E640, 0x0043E63C, 0x0043E640, 0x0043E63C, 4, 0x2000, 0, 0},
    {0x0016C408, 1, false, 0x0043E648, 0x0043E644, 0x0043E650, 0x0043E64C, 0, 0x8000, 0, 0},
    {0x0016C408, 2, false, 0x0043E658, 0x0043E654, 0x0043E660, 0x0043E65C, 1, 0x8000, 0x0016C624, 0x0016C638},
    {0x0016C670, 0, false, 0x0043E668, 0x0043E664, 0x0043E668, 0x0043E664, 4, 0x2000, 0, 0},
    {0x0016C670, 1, true, 0x0043E670, 0x0043E66C, 0x0043E678, 0x0043E674, 0, 0x8000, 0, 0},
    {0x0016C670, 2, false, 0x0043E680, 0x0043E67C, 0x0043E688, 0x0043E684, 1, 0x8000, 0x0016C878, 0x0016C88C},
    {0x0016C8C8, 0, false, 0x0043E694, 0x0043E690, 0x0043E694, 0x0043E690, 4, 0x2000, 0, 0},
    {0x0016C8C8, 1, true, 0x0043E69C, 0x0043E698, 0x0043E69C, 0x0043E698, 0, 0x8000, 0, 0},
    {0x0016C8C8, 2, false, 0x0043E6A4, 0x0043E6A0, 0x0043E6AC, 0x0043E6A8, 1, 0x8000, 0x0016CAA4, 0x0016CAB8},
};

// Each of the twelve rows goes through the seven cases of CheckRow, so a wrong limit address, roll
// index or command bit shows up with its routine, band and case in the trace.
TEST(RangeBandDecision, EachBandRowRollsInsideItsWindowsOnly) {
  for (const BandRow& r : kRangeBandRows) {
    // F_0016C408 tests the band after exchanging 1 and 2.
    const i8 given = r.routine == 0x0016C408 && r.band != 0 ? static_cast<i8>(3 - r.band) : r.band;
    Frame f;
    f.band_given = given;
    CheckRow(r, f);
  }
}

TEST(RangeBandDecision, BandsWithoutARowNeverRoll) {
  struct Case {
    u32 routine;
    i8 band;
  };
  // Besides bands 0 to 3 without a row, the list has two bytes outside that range, -1 and 0x40.
  // They must fall through without a roll instead of being taken for a valid band.
  for (const Case& k : std::vector<Case>{{0x0016C1E0, 0}, {0x0016C408, 3}, {0x0016C8C8, 3}, {0x0016C670, 3},
                                         {0x0016C1E0, -1}, {0x0016C670, 0x40}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << std::dec << " band " << +k.band);
    Frame f;
    f.band_given = k.band;
    // All rows of the routine are opened, and angles, sight and chance are left favourable. If the
    // band were matched to any row by mistake, the frame would roll and set a bit, so the
    // unchanged 0x0001 is a real result.
    const Seen seen = RunFrame(k.routine, f, [&] {
      for (const BandRow& r : kRangeBandRows) {
        if (r.routine == k.routine) LayRow(r);
      }
    });
    EXPECT_TRUE(seen.rolls.empty());
    EXPECT_EQ(seen.command, 0x0001);
    EXPECT_TRUE(seen.heads.empty());
  }
}

TEST(RangeBandDecision, CallsItsServicesWithTheRoutinesTablesAndInputs) {
  struct Case {
    u32 routine, table, thresholds, count;
    // Return addresses expected for the four calls, in call order. They pin each call to its site
    // in the routine, which matters to callees or tables that look at ra.
    std::vector<u32> ras;  // relation, selector, band, action
    std::vector<float> inputs;  // +68 .. +100; NaN: not written (left as poisoned)
    std::vector<float> f;       // f0, f1 (f2, f3 when set)
  };
  // Poison value for the stack. A slot that still holds -123.0 when the selector is called was not
  // written by the routine, which is how the optional inputs at +88 to +100 are told from real
  // zeros.
  const float kKept = -123.0f;  // the poisoned stack's value
  // clang-format off
  const std::vector<Case> cases = {
      {0x0016C1E0, 0x003CB598, 0x003CB618, 3, {0x0016C20C, 0x0016C244, 0x0016C25C, 0x0016C3F0},
       {0.0f, 1.0f, 7.0f, 0.0f, 0.0f, kKept, kKept, kKept, kKept}, {1.0f, 7.0f}},
      {0x0016C408, 0x003CB628, 0x003CB6A8, 3, {0x0016C434, 0x0016C488, 0x0016C4A0, 0x0016C65C},
       {1.0f, 1.0f, 1.0f, 0.0f, 15.0f, kKept, kKept, 100.0f, 80.0f}, {1.0f, 80.0f, 100.0f, 15.0f}},
      {0x0016C670, 0x003CB6B8, 0x003CB738, 2, {0x0016C69C, 0x0016C6F8, 0x0016C710, 0x0016C8B0},
       {1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 100.0f, 150.0f, 150.0f, 50.0f}, {1.0f, 100.0f, 50.0f, 150.0f}},
      {0x0016C8C8, 0x003CB740, 0x003CB7C0, 3, {0x0016C8F4, 0x0016C92C, 0x0016C944, 0x0016CADC},
       {1.0f, 1.0f, 1.0f, 0.0f, 9.0f, kKept, kKept, kKept, kKept}, {1.0f, 9.0f}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine);
    Rows rows({k.routine});
    StandIns s;
    std::vector<u32> f_seen;
    std::vector<float> inputs;
    s.Add(game::kLookAhead);
    // The inputs are read inside the selector call because the buffer is on the routine's stack
    // and is complete at that moment. The float registers are kept as raw bits, so the comparison
    // is exact and also shows registers that merely pass through.
    s.Add(game::kChoose, [&](Context& c) {
      for (unsigned i = 0; i < 4; ++i) f_seen.push_back(c.fpr[i]);
      const u32 buf = static_cast<u32>(c.gpr[lifted::kA3]);
      for (u32 o = 68; o <= 100; o += 4) inputs.push_back(GetF32(buf + o));
    });
    // Band 7 has no row in any of the four routines, so no roll happens and the call order below
    // has just four entries.
    s.Add(game::kBand, [](Context&) { Put8(kUnit + 9, 7); });
    s.Add(game::kChance);
    s.Add(game::kAction, StandIns::Returns(0));
    // Distinct values make the source of each input visible: 7.0 turns up at +76 for 0x0016C1E0
    // and 9.0 at +84 for 0x0016C8C8. Equal values would hide a mix-up of the two constants.
    PutF32(0x0043E610, 7.0f);
    PutF32(0x0043E68C, 9.0f);
    Put32(kUnit + 304, kTarget);
    // Filled with ones beforehand, so that finding the target there later proves that this frame
    // stored it.
    Put32(kUnit + 368, 0xFFFFFFFF);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    // Covers the 160 bytes that become the routine's stack frame. The relation buffer starts at
    // its lowest address, sp - 160. The loop has to finish before the call, as the routine writes
    // its inputs over the poison.
    for (u32 a = sp - 160; a < sp; a += 4) PutF32(a, kKept);
    // Two of the four routines do not set f2 and f3, so these seeds must reach the selector
    // unchanged: 2.5 and 3.5. The other two replace them, for example with 100.0 and 15.0 in
    // 0x0016C408.
    ctx.fpr[2] = Bits(2.5f);
    ctx.fpr[3] = Bits(3.5f);
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    // Fatal on mismatch, because the lines below index the first call of each routine.
    ASSERT_TRUE(CallsAre(s, {game::kLookAhead, game::kChoose, game::kBand, game::kAction}));
    EXPECT_EQ(Get32(kUnit + 368), kTarget);
    const u32 buf = sp - 160;
    const RecordedCall& rel = s.Calls(game::kLookAhead)[0];
    EXPECT_EQ(A(rel, 0), kUnit);
    EXPECT_EQ(A(rel, 1), buf);
    EXPECT_EQ(A(rel, 2), kTarget);
    const RecordedCall& sel = s.Calls(game::kChoose)[0];
    EXPECT_EQ(A(sel, 1), k.table);
    EXPECT_EQ(A(sel, 2), 4u);
    EXPECT_EQ(A(sel, 3), buf);
    const RecordedCall& band = s.Calls(game::kBand)[0];
    EXPECT_EQ(A(band, 1), k.thresholds);
    EXPECT_EQ(A(band, 2), k.count);
    EXPECT_EQ(A(band, 3), buf);
    const RecordedCall& act = s.Calls(game::kAction)[0];
    EXPECT_EQ(A(act, 0), kUnit);
    EXPECT_EQ(A(act, 1), kBody);
    EXPECT_EQ(A(act, 2), buf);
    EXPECT_EQ(rel.Ra(), k.ras[0]);
    EXPECT_EQ(sel.Ra(), k.ras[1]);
    EXPECT_EQ(band.Ra(), k.ras[2]);
    EXPECT_EQ(act.Ra(), k.ras[3]);
    EXPECT_EQ(inputs, k.inputs);
    ASSERT_EQ(f_seen.size(), 4u);
    EXPECT_EQ(f_seen[0], Bits(k.f[0]));
    EXPECT_EQ(f_seen[1], Bits(k.f[1]));
    ASSERT_EQ(f_seen[2], Bits(k.f.size() > 2 ? k.f[2] : 2.5f)) << "f2 as it was when not set";
    EXPECT_EQ(f_seen[3], Bits(k.f.size() > 2 ? k.f[3] : 3.5f));
  }
}

TEST(RangeBandDecision, TheExchangeOfBandsOneAndTwoStaysInTheRecord) {
  // Band 1 must end as 2 and band 2 as 1, while 0 and 3 stay. The byte is read after the routine
  // has returned, so the exchange has to be written back to unit +9 and not just held in a
  // register.
  for (i8 given : {0, 1, 2, 3}) {
    Frame f;
    f.band_given = given;
    RunFrame(0x0016C408, f);
    const u8 want = given == 1 ? 2 : given == 2 ? 1 : static_cast<u8>(given);
    EXPECT_EQ(Get8(kUnit + 9), want) << +given;
  }
}

TEST(RangeBandDecision, TheRollSitesOfBandZeroAndTheOtherBands) {
  // Band 0 has its own roll site and the other bands share one, so the return address depends on
  // that distinction alone. 0x0016C1E0 needs no choice because it has no row for band 0; the
  // default branch is 0x0016C8C8.
  auto ra = [](const BandRow& r) -> u32 {
    switch (r.routine) {
      case 0x0016C1E0: return 0x0016C3C0;
      case 0x0016C408: return r.band == 0 ? 0x0016C550 : 0x0016C62C;
      case 0x0016C670: return r.band == 0 ? 0x0016C79C : 0x0016C880;
      default: return r.band == 0 ? 0x0016C9D0 : 0x0016CAAC;
    }
  };
  for (const BandRow& r : kRangeBandRows) {
    SCOPED_TRACE(::testing::Message() << std::hex << r.routine << " band " << +r.band);
    Rows rows({r.routine});
    StandIns s;
    for (u32 a : {game::kLookAhead, game::kChoose, game::kAction}) s.Add(a);
    // The exchange in 0x0016C408 is undone in advance: to have row 1 tested the band routine must
    // give 2, as 3 - 1 = 2, and the reverse for row 2.
    const i8 given = r.routine == 0x0016C408 && r.band != 0 ? static_cast<i8>(3 - r.band) : r.band;
    s.Add(game::kBand, [&](Context&) { Put8(kUnit + 9, static_cast<u8>(given)); });
    s.Add(game::kChance, StandIns::Returns(0));
    LayRow(r);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    // The look-ahead reply writes nothing here, so the relation is laid straight into the future
    // stack frame. Zeros put both angles at 0.0, inside the windows, and the word at +60 must then
    // be set or the rows that need sight would not roll.
    for (u32 a = sp - 160; a < sp; a += 4) Put32(a, 0);
    Put32(sp - 160 + 60, 1);
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, r.routine);
    ASSERT_EQ(s.Calls(game::kChance).size(), 1u);
    EXPECT_EQ(s.Calls(game::kChance)[0].Ra(), ra(r));
  }
}

// ---- routines with the bounds test ----

TEST(BoundsTest, InsideTheCylinderStrictly) {
  Rows rows({kBounds});
  struct Case {
    float x, y, z;
    u32 inside;
    float f0;
  };
  // radius 5.0
  // clang-format off
  const std::vector<Case> cases = {
      {3.0f, 0.0f, 3.9f, 1, -240.0f}, {3.0f, 0.0f, 4.0f, 0, 5.0f},     {0.0f, 9.9f, 0.0f, 1, -240.0f},
      {0.0f, 10.0f, 0.0f, 0, 10.0f},  {0.0f, -240.0f, 0.0f, 0, -240.0f}, {0.0f, -239.5f, 0.0f, 1, -240.0f},
      {-4.0f, 50.0f, -3.0f, 0, 5.0f},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.x << " " << k.y << " " << k.z);
    PutF32(0x0043E704, 5.0f);
    PutF32(kBody + 16, k.x);
    PutF32(kBody + 20, k.y);
    PutF32(kBody + 24, k.z);
    Context ctx = NewGuestContext();
    // The first argument is a junk address on purpose: the test works from the body in a1 alone,
    // and its position at +16, +20 and +24.
    SetArgs(ctx, {0xDEAD0000, kBody});
    const GuestResult r = CallGuest(ctx, kBounds, Returns::kWord);
    EXPECT_EQ(r.v0, k.inside);
    EXPECT_EQ(std::bit_cast<float>(r.f0), k.f0);
  }
}

TEST(BoundsDecision, OutsideTheBodyReturnsHomeAndNothingElseHappens) {
  for (u32 routine : {0x0016CD98u, 0x0016D090u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << routine);
    Rows rows({routine});
    StandIns s;
    s.Add(kBounds, StandIns::Returns(0));
    s.Add(game::kCopyQuadword);
    for (u32 a : {game::kLookAhead, game::kChoose, game::kBand, game::kChance, game::kAction}) s.Add(a);
    // 0x0016D090 makes the bounds test in mode 21 only, so without this value its half of the loop
    // would go on to a normal decision.
    Put32(game::kMissionNumber, 21);
    Put32(kUnit + 304, kTarget);
    // Taken after the fixtures are laid, so an empty description means the routine itself wrote
    // nothing to the unit. The quadword copy is answered without copying, which is why its two
    // addresses are checked as arguments.
    MemorySnapshot snap({{kUnit, 0x200}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, routine);
    ASSERT_TRUE(CallsAre(s, {kBounds, game::kCopyQuadword}));
    EXPECT_EQ(A(s.Calls(kBounds)[0], 0), kUnit);
    EXPECT_EQ(A(s.Calls(kBounds)[0], 1), kBody);
    EXPECT_EQ(A(s.Calls(game::kCopyQuadword)[0], 0), kBody + 16);
    EXPECT_EQ(A(s.Calls(game::kCopyQuadword)[0], 1), kUnit + 128);
    EXPECT_EQ(snap.Describe(), "") << "no evaluated body, no command bits";
    EXPECT_TRUE(heads.Heads().empty());
  }
}

TEST(BoundsDecision, TheSecondRoutineTestsTheBoundsInGameMode21Only) {
  // Mode 20 must go straight to the look-ahead with no head charged. In mode 21 a passed bounds
  // test charges head 0x0016D0DC before the same four calls follow.
  for (u32 mode : {21u, 20u}) {
    Rows rows({0x0016D090});
    StandIns s;
    s.Add(kBounds, StandIns::Returns(1));
    for (u32 a : {game::kCopyQuadword, game::kLookAhead, game::kChoose, game::kBand, game::kChance, game::kAction})
      s.Add(a);
    Put32(game::kMissionNumber, mode);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, 0x0016D090);
    if (mode == 21) {
      EXPECT_TRUE(CallsAre(s, {kBounds, game::kLookAhead, game::kChoose, game::kBand, game::kAction}));
      EXPECT_EQ(heads.Heads(), std::vector<u32>{0x0016D0DC});
    } else {
      EXPECT_TRUE(CallsAre(s, {game::kLookAhead, game::kChoose, game::kBand, game::kAction}));
      EXPECT_TRUE(heads.Heads().empty());
    }
  }
}

TEST(BoundsDecision, BandRowsOfTheThreeRoutines) {
  const std::vector<BandRow> rows = {
      {0x0016CD98, 0, false, 0x0043E6E0, 0x0043E6DC, 0x0043E6E0, 0x0043E6DC, 4, 0x2000, 0, 0},
      {0x0016CD98, 1, true, 0x0043E6E8, 0x0043E6E4, 0x0043E6F0, 0x0043E6EC, 0, 0x8000, 0, 0},
      {0x0016CD98, 2, false, 0x0043E6F8, 0x0043E6F4, 0x0043E700, 0x0043E6FC, 1, 0x8000, 0x0016CFA0, 0x0016CFB4},
      {0x0016D090, 1, true, 0x0043E714, 0x0043E710, 0x0043E71C, 0x0043E718, 0, 0x8000, 0, 0},
      {0x0016D1F8, 1, true, 0x0043E728, 0x0043E724, 0x0043E728, 0x0043E724, 0, 0x8000, 0, 0},
  };
  for (const BandRow& r : rows) {
    Frame f;
    // 0x0016D1F8 is given band 3 but has to act on its band 1 row. A band taken from the band
    // routine would match nothing, and the row would fail for lack of a roll.
    f.band_given = r.routine == 0x0016D1F8 ? 3 : r.band;  // the third routine forces band 1
    // For 0x0016D090 the rows expect no heads, so the mission number must not be 21 here; that
    // mode would add head 0x0016D0DC to each frame.
    CheckRow(r, f);
  }
  for (u32 routine : {0x0016CD98u, 0x0016D090u}) {
    // 0x0016CD98 has rows for bands 0, 1 and 2, which leaves band 3, simply repeated by the list.
    // 0x0016D090 has a row for band 1 alone, so 3, 0 and 2 are tried.
    for (i8 band : {3, routine == 0x0016D090u ? 0 : 3, routine == 0x0016D090u ? 2 : 3}) {
      Frame f;
      f.band_given = band;
      const Seen seen = RunFrame(routine, f, [] {
        for (u32 a = 0x0043E6D4; a < 0x0043E72C; a += 8) {
          PutF32(a, 5.0f);
          PutF32(a + 4, -5.0f);
        }
      });
      EXPECT_TRUE(seen.rolls.empty()) << std::hex << routine << " band " << +band;
    }
  }
}

TEST(BoundsDecision, TablesInputsAndTheForcedBand) {
  struct Case {
    u32 routine, table, entries, thresholds, count;
    std::vector<float> inputs;  // +68 .. +100
  };
  const float kKept = -123.0f;
  const std::vector<Case> cases = {
      {0x0016CD98, 0x003CB7F8, 3, 0x003CB858, 3, {0.5f, 6.0f, 6.0f, 0.0f, 7.0f, kKept, kKept, kKept, kKept}},
      {0x0016D090, 0x003CB868, 4, 0x003CB8E8, 2, {0.5f, 8.0f, 8.0f, 0.0f, 9.0f, kKept, kKept, kKept, kKept}},
      {0x0016D1F8, 0x003CB8F0, 5, 0x003CB990, 2, {0.5f, 1.0f, 1.0f, 0.0f, 11.0f, kKept, kKept, 200.0f, 50.0f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine);
    Rows rows({k.routine});
    StandIns s;
    std::vector<float> inputs;
    s.Add(kBounds, StandIns::Returns(1));
    s.Add(game::kLookAhead);
    s.Add(game::kChoose, [&](Context& c) {
      const u32 buf = static_cast<u32>(c.gpr[lifted::kA3]);
      for (u32 o = 68; o <= 100; o += 4) inputs.push_back(GetF32(buf + o));
    });
    // Band 2 is returned to all three routines. The first two must keep it, while 0x0016D1F8 still
    // makes the call with its thresholds and then overwrites the byte with 1, as the last check
    // shows.
    s.Add(game::kBand, [](Context&) { Put8(kUnit + 9, 2); });
    s.Add(game::kChance);
    s.Add(game::kAction, StandIns::Returns(0x77));
    // One distinct value per constant: 6.0 and 7.0 belong to 0x0016CD98, 8.0 and 9.0 to
    // 0x0016D090, and 11.0 to 0x0016D1F8. The first routine stores 6.0 twice, at +72 and +76, and
    // 7.0 at +84.
    PutF32(0x0043E6D4, 6.0f);
    PutF32(0x0043E6D8, 7.0f);
    PutF32(0x0043E708, 8.0f);
    PutF32(0x0043E70C, 9.0f);
    PutF32(0x0043E720, 11.0f);
    Put32(kUnit + 304, kTarget);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    for (u32 a = sp - 160; a < sp; a += 4) PutF32(a, kKept);
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.v0, 0x77u);
    EXPECT_EQ(inputs, k.inputs);
    EXPECT_EQ(A(s.Calls(game::kLookAhead)[0], 2), kTarget);
    EXPECT_EQ(A(s.Calls(game::kLookAhead)[0], 1), sp - 160);
    EXPECT_EQ(A(s.Calls(game::kChoose)[0], 1), k.table);
    EXPECT_EQ(A(s.Calls(game::kChoose)[0], 2), k.entries);
    EXPECT_EQ(A(s.Calls(game::kBand)[0], 1), k.thresholds);
    EXPECT_EQ(A(s.Calls(game::kBand)[0], 2), k.count);
    EXPECT_EQ(Get32(kUnit + 368), kTarget);
    EXPECT_EQ(Get8(kUnit + 9), k.routine == 0x0016D1F8 ? 1 : 2);
  }
}

// ---- home holding ----

TEST(HomeHolding, BandByHomeDistanceThenTurnAndSteerEveryFrame) {
  // The two bands this routine can choose. It makes no call to the band routine: a home distance
  // below 15.0 gives band 0, and 15.0 or more gives band 2. Only the second row charges heads.
  const BandRow band0 = {0x0016CB58, 0, false, 0x0043E6B8, 0x0043E6B4, 0x0043E6B8, 0x0043E6B4, 4, 0x2000, 0, 0};
  const BandRow band2 = {0x0016CB58, 2, true, 0x0043E6C8, 0x0043E6C4, 0x0043E6D0, 0x0043E6CC, 1, 0x8000,
                         0x0016CD3C, 0x0016CD50};
  Frame near;
  near.home_distance = 14.5f;
  CheckRow(band0, near);
  Frame away;
  away.home_distance = 15.0f;  // at exactly 15.0 the band is 2
  CheckRow(band2, away);
  // Frames without a roll. At 15.0 the heading 0.75 lies inside the band 2 window and sight is
  // clear, so the timer is what stops it, and the failure head is charged. At 14.5 the heading is
  // also outside the narrowed window of 0.5.
  for (float d : {14.5f, 15.0f}) {
    Frame f;
    f.home_distance = d;
    f.heading = 0.75f;
    f.sight = 1;
    const Seen seen = RunFrame(0x0016CB58, f, [] {
      Put32(kUnit + 16, 1);  // the action timer still running
      LayRow({0x0016CB58, 2, true, 0x0043E6C8, 0x0043E6C4, 0x0043E6D0, 0x0043E6CC, 1, 0x8000, 0, 0});
      PutF32(0x0043E6B4, 0.5f);
      PutF32(0x0043E6B8, -0.5f);
    });
    EXPECT_TRUE(seen.rolls.empty()) << d;
    EXPECT_EQ(Get8(kUnit + 9), d < 15.0f ? 0 : 2);
    EXPECT_EQ(seen.heads, d < 15.0f ? std::vector<u32>{} : std::vector<u32>{0x0016CD50});
    EXPECT_EQ(seen.result.v0, 0x66u) << "the steering's v0";
    ASSERT_GE(seen.order.size(), 2u);
    // Turning comes second to last and steering last even when no attack was possible. The size is
    // checked first because this index would wrap below zero on a shorter list.
    ASSERT_EQ(seen.order[seen.order.size() - 2], game::kTurn1612D0);
    EXPECT_EQ(seen.order.back(), game::kSteerTo);
  }
}

TEST(HomeHolding, TurnAndSteerArguments) {
  Rows rows({0x0016CB58});
  StandIns s;
  // Just the heading is supplied, with a sign and a value that occur nowhere else, so the -0.25 in
  // f0 of the turn call can only come from +48 of the buffer.
  s.Add(game::kLookAhead, [](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA1]) + 48, -0.25f); });
  for (u32 a : {game::kChance, game::kTurn1612D0, game::kSteerTo}) s.Add(a);
  Put32(kUnit + 304, kTarget);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, 0x0016CB58);
  EXPECT_EQ(A(s.Calls(game::kLookAhead)[0], 2), kTarget);
  EXPECT_EQ(Get32(kUnit + 368), kTarget);
  EXPECT_EQ(A(s.Calls(game::kTurn1612D0)[0], 0), kUnit);
  EXPECT_EQ(s.Calls(game::kTurn1612D0)[0].fpr[0], Bits(-0.25f));
  EXPECT_EQ(A(s.Calls(game::kSteerTo)[0], 0), kUnit);
  // The steering goal is the unit's home position at +128, the same field that the bounds routines
  // copy from, and the speed argument in f0 is 0.5.
  EXPECT_EQ(A(s.Calls(game::kSteerTo)[0], 1), kUnit + 128);
  EXPECT_EQ(s.Calls(game::kSteerTo)[0].fpr[0], Bits(0.5f));
}

// ---- the two routines reached through guest data ----

TEST(DataReachedDecision, BandRows) {
  Frame near;
  // 0x0016AD48 derives the band from distance by itself: below 60.0 it is 3, from 60.0 on it is 1.
  // These two frames sit on either side of that edge, and the band byte given by the frame plays
  // no part.
  near.distance = 59.5f;
  CheckRow({0x0016AD48, 3, false, 0x0043E584, 0x0043E580, 0x0043E58C, 0x0043E588, 2, 0x8000, 0x0016AECC,
            0x0016AEE0},
           near);
  Frame at;
  at.distance = 60.0f;  // exactly 60.0: band 1
  CheckRow({0x0016AD48, 1, true, 0x0043E574, 0x0043E570, 0x0043E57C, 0x0043E578, 0, 0x8000, 0, 0}, at);
  for (i8 band : {0, 1, 2}) {
    Frame f;
    f.band_given = band;
    if (band == 0) CheckRow({0x0016BF60, 0, false, 0x0043E5F4, 0x0043E5F0, 0x0043E5F4, 0x0043E5F0, 4, 0x2000, 0, 0}, f);
    if (band == 1) CheckRow({0x0016BF60, 1, true, 0x0043E5FC, 0x0043E5F8, 0x0043E5FC, 0x0043E5F8, 0, 0x8000, 0, 0}, f);
    if (band == 2) {
      // Here last_head equals roll_head: a failed low elevation limit leaves through the same head
      // as a roll, unlike the three other limits.
      CheckRow({0x0016BF60, 2, true, 0x0043E604, 0x0043E600, 0x0043E60C, 0x0043E608, 0, 0x8000, 0x0016C188,
                0x0016C1A8, 0x0016C188},
               f);
    }
  }
}

TEST(DataReachedDecision, BandOneBecomesTwoOnTheLowTenthOfTheRandomRemainders) {
  struct Case {
    i8 given;
    u64 rand;
    u8 band;
    bool rand_called;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0x27FFF, 2, true}, {1, 0x28000, 1, true}, {1, 0x190000 + 7, 2, true},
      {1, 0x18FFFF, 1, true}, {2, 0, 2, false},     {0, 0, 0, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << +k.given << " rand " << std::hex << k.rand);
    Frame f;
    f.band_given = k.given;
    f.rand = k.rand;
    const Seen seen = RunFrame(0x0016BF60, f);
    EXPECT_EQ(Get8(kUnit + 9), k.band);
    int rands = 0;
    for (u32 a : seen.order) rands += a == game::kRandom;
    EXPECT_EQ(rands, k.rand_called ? 1 : 0);
  }
}

TEST(DataReachedDecision, InputsAndTables) {
  struct Case {
    u32 routine, table;
    std::vector<float> inputs;
    std::vector<u32> calls;
  };
  const float kKept = -123.0f;
  // clang-format off
  const std::vector<Case> cases = {
      {0x0016AD48, 0x003CB070, {1.0f, 0.5f, 0.5f, 0.0f, 3.0f, kKept, kKept, 100.0f, 50.0f},
       {game::kLookAhead, game::kChoose, game::kAction}},
      {0x0016BF60, 0x003CB510, {0.5f, 1.0f, 4.0f, 0.0f, 5.0f, kKept, kKept, 100.0f, 50.0f},
       {game::kLookAhead, game::kChoose, game::kBand, game::kAction}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine);
    Rows rows({k.routine});
    StandIns s;
    std::vector<float> inputs;
    s.Add(game::kLookAhead);
    s.Add(game::kChoose, [&](Context& c) {
      const u32 buf = static_cast<u32>(c.gpr[lifted::kA3]);
      for (u32 o = 68; o <= 100; o += 4) inputs.push_back(GetF32(buf + o));
    });
    // Band 5 has no row in 0x0016BF60, so the order stays free of rolls. 0x0016AD48 makes no band
    // call, and its expected call list shows that.
    s.Add(game::kBand, [](Context&) { Put8(kUnit + 9, 5); });
    s.Add(game::kAction, StandIns::Returns(0x21));
    PutF32(0x0043E56C, 3.0f);
    PutF32(0x0043E5E8, 4.0f);
    PutF32(0x0043E5EC, 5.0f);
    Put32(kUnit + 304, kTarget);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    for (u32 a = sp - 160; a < sp; a += 4) PutF32(a, kKept);
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.v0, 0x21u);
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(inputs, k.inputs);
    EXPECT_EQ(A(s.Calls(game::kChoose)[0], 1), k.table);
    EXPECT_EQ(A(s.Calls(game::kChoose)[0], 2), 4u);
    EXPECT_EQ(A(s.Calls(game::kLookAhead)[0], 2), kTarget);
    if (k.routine == 0x0016BF60) {
      EXPECT_EQ(A(s.Calls(game::kBand)[0], 1), 0x003CB590u);
      EXPECT_EQ(A(s.Calls(game::kBand)[0], 2), 2u);
    }
  }
}

// ---- distance rating and back-off ----

TEST(DistanceRating, HandsTheDistanceToTheSoftThresholdAbout300) {
  Rows rows({0x0016CAF0});
  StandIns s;
  s.Add(game::kFalling, StandIns::ReturnsFloat(0.75f));
  PutF32(0x01100000 + 36, 275.0f);
  MemorySnapshot snap({{0x01100000, 0x80}, {kUnit, 0x180}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, 0x01100000});
  const GuestResult r = CallGuest(ctx, 0x0016CAF0, Returns::kFloat);
  EXPECT_EQ(std::bit_cast<float>(r.f0), 0.75f) << "the threshold's f0 is the rating";
  const RecordedCall& c = s.Calls(game::kFalling).at(0);
  // Three floats go to the threshold routine: the distance read from +36 of the relation, the
  // centre 300.0 and the width 50.0. The rating adds no scaling of its own, so 0.75 comes back
  // untouched.
  EXPECT_EQ(c.fpr[0], Bits(275.0f));
  EXPECT_EQ(c.fpr[1], Bits(300.0f));
  EXPECT_EQ(c.fpr[2], Bits(50.0f));
  // The context's stack pointer is back at its starting value by now, so the recorded one shows
  // that the routine had a 16-byte frame open during the call.
  EXPECT_EQ(c.Sp(), static_cast<u32>(ctx.gpr[lifted::kSp]) - 16);
  EXPECT_EQ(snap.Describe(), "");
}

TEST(BackOff, TurnsThenAddsTheBackwardBit) {
  Rows rows({0x0016CB20});
  struct Case {
    u16 turn;  // what the turn routine ORs in
  };
  for (u16 turn : {u16{0x20}, u16{0x80}, u16{0}}) {
    StandIns s;
    // The turn reply changes the command word in memory. The routine must load the word after this
    // call: a copy loaded earlier would lose the turn bit on the write back. With turn 0x20 the
    // word goes from 0x8000 to 0x8020 and then to 0x8060.
    s.Add(game::kTurn1612D0, [&](Context&) { Put16(kUnit + 124, static_cast<u16>(Get16(kUnit + 124) | turn)); });
    Put16(kUnit + 124, 0x8000);
    PutF32(0x01100000 + 48, 0.125f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, 0x01100000});
    const GuestResult r = CallGuest(ctx, 0x0016CB20, Returns::kWord);
    EXPECT_EQ(Get16(kUnit + 124), 0x8040u | turn);
    EXPECT_EQ(r.v0, 0x8040u | turn);
    EXPECT_EQ(A(s.Calls(game::kTurn1612D0)[0], 0), kUnit);
    EXPECT_EQ(s.Calls(game::kTurn1612D0)[0].fpr[0], Bits(0.125f));
  }
}

// ---- attached-unit set-up ----

TEST(Attach, MarksTheUnitAsCarriedAtTheSlot) {
  Rows rows({game::kAttachUnit});
  const u32 attached = 0x01200000, body = 0x01200400, carrier = 0x01300000;
  // The second round has the lookup find nothing. The routine must then return 0 and leave all
  // three records as they were.
  for (u32 found : {attached, 0u}) {
    for (int pass = 0; pass < 2; ++pass) {  // attaching twice leaves the same fields
      StandIns s;
      s.Add(game::kUnitLookup, StandIns::Returns(found));
      // Laid in the first pass only, so the second pass starts from the fields the first one
      // wrote. If a flag were added or toggled instead of ORed, the second result would differ.
      if (pass == 0) {
        PutRecord(attached, {U32(0, body), U8(8, 0x11), U8(9, 0x22), U32(192, 0x0015D260), U32(200, 0x0015CBB0)});
        PutRecord(body, {U16(2, 0x0801), U16(140, 0x0003)});
        Put8(carrier + 6, 7);
      }
      MemorySnapshot snap({{attached, 0x180}, {body, 0x100}, {carrier, 0x180}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {carrier, 9, 0x10D});
      const GuestResult r = CallGuest(ctx, game::kAttachUnit, Returns::kWordPair);
      EXPECT_EQ(A(s.Calls(game::kUnitLookup)[0], 0), 9u);
      if (found == 0) {
        EXPECT_EQ(r.v0, 0u);
        EXPECT_EQ(snap.Describe(), "");
        continue;
      }
      EXPECT_EQ(r.v0, attached);
      // v1 carries the new flag half-word of the body: 0x0801 with bit 0x0200 set is 0x0A01. The
      // half-word at +140 gains 0x5000 in the same way, so 0x0003 becomes 0x5003 with its low bits
      // kept.
      EXPECT_EQ(r.v1, 0x0A01u);
      EXPECT_EQ(Get8(attached + 8), 7);
      EXPECT_EQ(Get8(attached + 9), 0x0D) << "the low byte of a2";
      EXPECT_EQ(Get32(attached + 192), 0u);
      EXPECT_EQ(Get32(attached + 200), 0x0015CC78u);
      EXPECT_EQ(Get16(body + 2), 0x0A01);
      EXPECT_EQ(Get16(body + 140), 0x5003);
      // Lists each field that may change, with its size. The two unit bytes at +8 and +9 share one
      // entry, and the carrier has none, so any write to it fails the test.
      EXPECT_EQ(snap.ChangesOutside({{attached + 8, 2}, {attached + 192, 4}, {attached + 200, 4}, {body + 2, 2},
                                     {body + 140, 2}}),
                "");
    }
  }
}

// ---- the searching kind's family, the two-band routine and the switchable kind ----

TEST(FamilyDecision, BandRowsOfTheFamily) {
  const u32 other = 0x01000C00;
  // The search routine: a candidate outside the area keeps it evaluated, so the band is measured.
  Frame measured;
  measured.candidate = other;
  measured.outcode = 2;
  measured.band_given = 1;
  CheckRow({0x00169A00, 1, true, 0x0043E528, 0x0043E524, 0x0043E530, 0x0043E52C, 0, 0x8000, 0, 0}, measured);
  measured.band_given = 2;
  CheckRow({0x00169A00, 2, true, 0x0043E538, 0x0043E534, 0x0043E538, 0x0043E534, 1, 0x8000, 0, 0}, measured,
           [] { Put64(kUnit + 112, u64{1} << 57); });  // on the ground: band 2 stays
  measured.band_given = 2;  // airborne: band 2 is decided as band 1
  CheckRow({0x00169A00, 1, true, 0x0043E528, 0x0043E524, 0x0043E530, 0x0043E52C, 0, 0x8000, 0, 0}, measured,
           [] { Put64(kUnit + 112, u64{1} << 51 | 0xFFFF); });
  Frame target;  // no candidate: the target is evaluated and the band forced to 3
  // The band routine would answer 0, so acting on the band 3 row proves that the value was forced.
  target.band_given = 0;
  CheckRow({0x00169A00, 3, false, 0x0043E540, 0x0043E53C, 0x0043E540, 0x0043E53C, 2, 0x8000, 0x00169CEC,
            0x00169D00},
           target);
  const std::vector<BandRow> rows = {
      {0x00169738, 1, true, 0x0043E4F4, 0x0043E4F0, 0x0043E4F4, 0x0043E4F0, 0, 0x8000, 0, 0},
      {0x00169738, 2, false, 0x0043E4FC, 0x0043E4F8, 0x0043E504, 0x0043E500, 1, 0x8000, 0, 0},
      {0x00169738, 3, true, 0x0043E50C, 0x0043E508, 0x0043E514, 0x0043E510, 2, 0x8000, 0x00169908, 0x0016991C},
      {0x0016DD08, 1, true, 0x0043E764, 0x0043E760, 0x0043E764, 0x0043E760, 0, 0x8000, 0, 0},
      {0x0016DD08, 2, true, 0x0043E76C, 0x0043E768, 0x0043E774, 0x0043E770, 1, 0x8000, 0, 0},
      {0x0016AF78, 0, false, 0x0043E598, 0x0043E594, 0x0043E598, 0x0043E594, 4, 0x2000, 0, 0},
      {0x0016AF78, 1, false, 0x0043E5A0, 0x0043E59C, 0x0043E5A8, 0x0043E5A4, 0, 0x8000, 0, 0},
      {0x0016AF78, 3, false, 0x0043E5B0, 0x0043E5AC, 0x0043E5B8, 0x0043E5B4, 2, 0x8000, 0x0016B180, 0x0016B194},
  };
  for (const BandRow& r : rows) {
    Frame f;
    f.band_given = r.routine == 0x0016AF78 && r.band == 3 ? 2 : r.band;  // 2 is read as 3
    CheckRow(r, f);
  }
  for (const BandRow& r : {BandRow{0x00169738, 0, false, 0, 0, 0, 0, 0, 0, 0, 0},
                           BandRow{0x0016DD08, 0, false, 0, 0, 0, 0, 0, 0, 0, 0},
                           BandRow{0x0016DD08, 3, false, 0, 0, 0, 0, 0, 0, 0, 0}}) {
    Frame f;
    f.band_given = r.band;
    f.heading = f.elevation = 0.0f;
    const Seen seen = RunFrame(r.routine, f, [] {
      for (u32 a = 0x0043E4F0; a < 0x0043E778; a += 4) PutF32(a, 0.0f);
    });
    EXPECT_TRUE(seen.rolls.empty()) << std::hex << r.routine;
  }
}

TEST(FamilyDecision, TheSearchersEvaluatedBody) {
  const u32 other = 0x01000C00;
  struct Case {
    const char* name;
    u64 candidate, outcode;
    float length;
    u32 evaluated;
    bool measured;  // the band routine ran (else band 3 forced)
  };
  // The candidate wins if the target is outside the area, whatever the distance, or if the two are
  // at most 150.0 apart: 150.0 still counts and 150.5 does not. Otherwise the target is evaluated
  // and band 3 forced.
  const std::vector<Case> cases = {
      {"no candidate", 0, 0, 0.0f, kTarget, false},
      {"candidate near the target inside the area", other, 0, 150.0f, other, true},
      {"candidate far from the target inside the area", other, 0, 150.5f, kTarget, false},
      {"target outside the area", other, 4, 1000.0f, other, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({0x00169A00});
    StandIns s;
    s.Add(game::kSearch, StandIns::Returns(k.candidate));
    s.Add(game::kRectangleTest, StandIns::Returns(k.outcode));
    // Writes the vector (3, 4, 12) to the address in a0, so the sum of squares handed to the
    // square root is known. The root's reply is set by the case instead of being 13.0, which lets
    // the distance limit be tested on its own.
    s.Add(game::kVectorSub, [](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(v, 3.0f);
      PutF32(v + 4, 4.0f);
      PutF32(v + 8, 12.0f);
    });
    s.Add(game::kSqrt, StandIns::ReturnsFloat(k.length));
    for (u32 a : {game::kLookAhead, game::kChoose, game::kChance, game::kAction}) s.Add(a);
    s.Add(game::kBand, [](Context&) { Put8(kUnit + 9, 0); });
    PutF32(0x0043E518, 11.0f);
    PutF32(0x0043E51C, 12.0f);
    PutF32(0x0043E520, 13.0f);
    // A pointer, not the data itself: the rectangle handed to the area test must be this address
    // plus 368, so the routine has to load the pointer first.
    Put32(game::kStageData, 0x01100000);
    Put32(kUnit, kBody);
    Put32(kUnit + 304, kTarget);
    Put64(kUnit + 112, u64{2} << 52 | u64{1} << 51);  // side 2, the decision flag
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    LoopHeads heads(ctx);
    heads.Refill(100);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, 0x00169A00);
    const RecordedCall& search = s.Calls(game::kSearch).at(0);
    EXPECT_EQ(A(search, 0), kBody + 16);
    EXPECT_EQ(A(search, 1), kBody + 32);
    EXPECT_EQ(A(search, 2), 2u);
    EXPECT_EQ(A(search, 3), 0u);
    EXPECT_EQ(A(search, 4), 0u);
    EXPECT_EQ(A(search, 5), 0u);
    EXPECT_EQ(search.fpr[0], Bits(11.0f));
    EXPECT_EQ(search.fpr[1], Bits(12.0f));
    EXPECT_EQ(search.fpr[2], Bits(13.0f));
    EXPECT_EQ(Get32(kUnit + 368), k.evaluated);
    EXPECT_EQ(A(s.Calls(game::kLookAhead).at(0), 2), k.evaluated);
    EXPECT_EQ(s.Calls(game::kBand).size(), k.measured ? 1u : 0u);
    if (!k.measured) {
      EXPECT_EQ(Get8(kUnit + 9), 3);
    }
    if (k.candidate == 0) {
      EXPECT_TRUE(s.Calls(game::kRectangleTest).empty());
      continue;
    }
    EXPECT_EQ(A(s.Calls(game::kRectangleTest)[0], 0), kTarget + 16);
    EXPECT_EQ(A(s.Calls(game::kRectangleTest)[0], 1), 0x01100000u + 368);
    // With the target outside the area the distance plays no part, so the subtraction must not run
    // at all.
    if (k.outcode != 0) {
      EXPECT_TRUE(s.Calls(game::kVectorSub).empty());
      continue;
    }
    const RecordedCall& sub = s.Calls(game::kVectorSub).at(0);
    // This routine's frame is 176 bytes instead of 160. The difference vector sits at +112, above
    // the relation buffer, whose last input slot at +100 ends at +104.
    EXPECT_EQ(A(sub, 0), sp - 176 + 112);
    EXPECT_EQ(A(sub, 1), kTarget + 16);
    EXPECT_EQ(A(sub, 2), other + 16);
    EXPECT_EQ(s.Calls(game::kSqrt).at(0).fpr[0], Bits(169.0f)) << "9 + 16 + 144";
  }
}

TEST(FamilyDecision, InputsAndTables) {
  struct Case {
    u32 routine, table, entries, thresholds, count;
    std::vector<float> inputs;  // +68 .. +100
  };
  const float kKept = -123.0f;
  const std::vector<Case> cases = {
      {0x00169A00, 0x003CAF08, 4, 0x003CAF88, 3, {1.0f, 0.0f, 1.0f, 0.0f, 0.0f, kKept, kKept, 80.0f, 50.0f}},
      {0x00169738, 0x003CACA0, 5, 0x003CAD40, 2, {0.0f, 1.0f, 1.0f, 0.0f, 3.0f, kKept, kKept, kKept, kKept}},
      {0x0016DD08, 0x003CBC78, 5, 0x003CBD18, 2, {0.5f, 4.0f, 5.0f, 0.0f, 6.0f, kKept, kKept, 200.0f, 50.0f}},
      {0x0016AF78, 0x003CB3E0, 3, 0x003CB440, 2, {0.5f, 7.0f, 7.0f, 0.0f, 0.0f, kKept, kKept, kKept, kKept}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine);
    Rows rows({k.routine});
    StandIns s;
    std::vector<float> inputs;
    // A candidate and a nonzero outcode lead 0x00169A00 through the band routine; without a
    // candidate it would force band 3 and the threshold checks would have no call to look at.
    s.Add(game::kSearch, StandIns::Returns(0x01000C00));
    s.Add(game::kRectangleTest, StandIns::Returns(1));
    s.Add(game::kLookAhead);
    s.Add(game::kChoose, [&](Context& c) {
      const u32 buf = static_cast<u32>(c.gpr[lifted::kA3]);
      for (u32 o = 68; o <= 100; o += 4) inputs.push_back(GetF32(buf + o));
    });
    s.Add(game::kBand, [](Context&) { Put8(kUnit + 9, 5); });
    s.Add(game::kChance);
    s.Add(game::kAction, StandIns::Returns(0x31));
    PutF32(0x0043E4EC, 3.0f);
    PutF32(0x0043E754, 4.0f);
    PutF32(0x0043E758, 5.0f);
    PutF32(0x0043E75C, 6.0f);
    PutF32(0x0043E590, 7.0f);
    Put32(kUnit + 304, kTarget);
    Put16(kUnit + 124, 0x0404);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    // The buffer is at the bottom of the frame in all four routines, so its address follows from
    // the frame size: 176 bytes for 0x00169A00 and 160 for the others.
    const u32 buf = sp - (k.routine == 0x00169A00 ? 176 : 160);
    for (u32 a = buf; a < sp; a += 4) PutF32(a, kKept);
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kNothing);
    EXPECT_EQ(inputs, k.inputs);
    EXPECT_EQ(A(s.Calls(game::kLookAhead).at(0), 1), buf);
    EXPECT_EQ(A(s.Calls(game::kChoose)[0], 1), k.table);
    EXPECT_EQ(A(s.Calls(game::kChoose)[0], 2), k.entries);
    EXPECT_EQ(A(s.Calls(game::kBand).at(0), 1), k.thresholds);
    EXPECT_EQ(A(s.Calls(game::kBand)[0], 2), k.count);
    EXPECT_EQ(A(s.Calls(game::kAction).at(0), 2), buf);
    if (k.routine == 0x0016AF78) {
      // The order differs from the rest: 0x0016AF78 runs the action before it asks for the band.
      // Its result is therefore not the action's v0, and only the other routines are checked for
      // 0x31.
      EXPECT_TRUE(CallsAre(s, {game::kLookAhead, game::kChoose, game::kAction, game::kBand}));
      EXPECT_EQ(Get16(kUnit + 124), 0u) << "cleared before the decision";
      EXPECT_EQ(Get32(kUnit + 368), kTarget);
    } else {
      EXPECT_EQ(static_cast<u32>(r.v0), 0x31u);
      EXPECT_EQ(Get16(kUnit + 124), 0x0404u);
    }
  }
}

TEST(KindFrames, DecideOnlyWithTheFlagThenUpdateAndMoveTheCommandWord) {
  struct Case {
    u32 routine, decision;
    std::vector<u32> after;  // the calls after the decision
  };
  const std::vector<Case> cases = {{0x00169990, 0x00169A00, {game::kUpdA, kMounts}},
                                   {0x0016AF18, 0x0016AF78, {game::kSharedUpdate}}};
  for (const Case& k : cases) {
    for (bool flag : {true, false}) {
      SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " flag " << flag);
      Rows rows({k.routine});
      StandIns s;
      u16 seen_by_update = 0;
      // ORs in an attack bit as a decision would, on top of 0x0010. The update must then see
      // 0x8010, which proves both that the decision ran first and that the script's bit was kept.
      s.Add(k.decision, [](Context&) { Put16(kUnit + 124, static_cast<u16>(Get16(kUnit + 124) | 0x8000)); });
      for (u32 a : k.after) {
        s.Add(a, [&](Context&) { seen_by_update = Get16(kUnit + 124); });
      }
      Put16(kUnit + 124, 0x0010);  // stored by the event script before the frame
      Put16(kUnit + 126, 0x0020);
      // The two runs differ in bit 51 alone; the lower bits are the same, so none of them can be
      // what enables the decision.
      Put64(kUnit + 112, flag ? u64{1} << 51 | 0x12345678 : 0x12345678);
      MemorySnapshot snap({{kUnit, 0x180}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kUnit, kBody});
      const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
      std::vector<u32> want = k.after;
      if (flag) want.insert(want.begin(), k.decision);
      ASSERT_EQ(s.Order(), want);
      for (u32 a : want) {
        EXPECT_EQ(A(s.Calls(a)[0], 0), kUnit);
        EXPECT_EQ(A(s.Calls(a)[0], 1), kBody);
      }
      const u16 word = flag ? 0x8010 : 0x0010;
      EXPECT_EQ(seen_by_update, word);
      EXPECT_EQ(r.v0, word);
      // The finished word moves from +124 to +126, replacing the old 0x0020, and +124 is cleared
      // for the next frame. Both half-words fall in the four bytes allowed to change below.
      // Clearing before the update would hand the update an empty word.
      EXPECT_EQ(Get16(kUnit + 126), word);
      EXPECT_EQ(Get16(kUnit + 124), 0u);
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 124, 4}}), "");
    }
  }
}

TEST(KindSetUp, InstallsTheFrameRoutineAndSetsTheMovementByte) {
  Rows rows({0x00169958});
  StandIns s;
  s.Add(game::kSetState, StandIns::Returns(1));
  Put8(kUnit + 91, 0x37);
  MemorySnapshot snap({{kUnit, 0x180}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  const GuestResult r = CallGuest(ctx, 0x00169958, Returns::kWordPair);
  EXPECT_EQ(A(s.Calls(game::kSetState).at(0), 0), kUnit);
  // The address installed is that of the frame routine tested in KindFrames, 0x00169990. The
  // movement byte goes from 0x37 to 8, and v1 still holds that 8 on return.
  EXPECT_EQ(A(s.Calls(game::kSetState)[0], 1), 0x00169990u);
  EXPECT_EQ(Get8(kUnit + 91), 8);
  EXPECT_EQ(r.v1, 8u);
  EXPECT_EQ(snap.ChangesOutside({{kUnit + 91, 1}}), "");
}

// ---- chains with the real behaviour selector and action runner ----

TEST(DecisionChain, TheSelectorChoosesTheBestWeightedRatingAndItsActionRuns) {
  // Expected choices from a numpy float32 model of the selection (each rating x weight rounded
  // toward zero from the exact product; the first strictly greater product wins; nothing above
  // 0.0 keeps the current selection, here none).
  struct Case {
    std::vector<float> weights, ratings;
    int chosen;  // -1: none
  };
  // In the last case the products are 0.5, 0.25, 0.75 and 0.7, so entry 2 wins although it has the
  // smallest weight. The all-zero case shows that a product must be greater than 0.0 to be chosen.
  const std::vector<Case> cases = {
      {{0.3f, 0.7f, 1.1f, 0.9f}, {2.0f, 0.9f, 0.55f, 0.7f}, 1},  // 0.6, 0.63, 0.605, 0.63: the first of a tie
      {{0.1f, 0.2f, 0.3f, 0.4f}, {3.0f, 1.5f, 1.0f, 0.75f}, 2},  // the products rounded toward zero fall below 0.3
      {{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, -1},
      {{0.5f, 2.0f, 0.25f, 1.0f}, {1.0f, 0.125f, 3.0f, 0.7f}, 2},
  };
  // The table address is the one 0x0016C1E0 passes to the selector, so filling it here feeds the
  // real chain. The ratings and actions get addresses of their own, 8 bytes apart, so each can be
  // told from its neighbours.
  const u32 table_at = 0x003CB598, rating = 0x00210000, action = 0x00220000;
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "chosen " << k.chosen);
    GuestTable table;
    for (u32 a : {0x0016C1E0u, game::kChoose, game::kAction}) AddGameRow(table, a);
    table.Register();
    StandIns s;
    s.Add(game::kLookAhead);
    // Band 0 has no row in 0x0016C1E0, so the chain ends without a roll and needs no chance reply.
    s.Add(game::kBand, [](Context&) { Put8(kUnit + 9, 0); });
    for (u32 i = 0; i < 4; ++i) {
      s.Add(rating + 8 * i, StandIns::ReturnsFloat(k.ratings[i]));
      s.Add(action + 8 * i, StandIns::Returns(i + 1));
      // Each table entry is 32 bytes: weight at +16, rating routine at +24, action routine at +28.
      // The action returns i + 1 and not i, so that a run of entry 0 differs from the 0 returned
      // when nothing is chosen.
      PutRecord(table_at + 32 * i, {F32(16, k.weights[i]), U32(24, rating + 8 * i), U32(28, action + 8 * i)});
    }
    Put32(kUnit, kBody);
    Put32(kUnit + 304, kTarget);
    PutRecord(kUnit + 244, {U32(0, 7), U32(4, 0), U8(8, 0)});  // age 7, no selection, minimum age 0
    PutF32(kUnit + 256, 50.0f);                                 // the anchor far from the body
    Context ctx = NewGuestContext();
    const u32 buf = static_cast<u32>(ctx.gpr[lifted::kSp]) - 160;
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, 0x0016C1E0, Returns::kWord);
    // Every entry is rated exactly once, even after a better one has been found, and each rating
    // gets the relation buffer in a1.
    for (u32 i = 0; i < 4; ++i) {
      ASSERT_EQ(s.Calls(rating + 8 * i).size(), 1u) << i;
      EXPECT_EQ(A(s.Calls(rating + 8 * i)[0], 1), buf);
    }
    if (k.chosen < 0) {
      EXPECT_EQ(Get32(kUnit + 248), 0u);
      EXPECT_EQ(Get32(kUnit + 244), 8u) << "the same (no) selection ages";
      EXPECT_EQ(r.v0, 0u);
      continue;
    }
    const u32 chosen = static_cast<u32>(k.chosen);
    // The selection is stored as the address of the table entry, not as an index. Its age restarts
    // at 0 because the selection changed, whereas the unchanged case above counts on from 7 to 8.
    EXPECT_EQ(Get32(kUnit + 248), table_at + 32 * chosen);
    EXPECT_EQ(Get32(kUnit + 244), 0u);
    ASSERT_EQ(s.Calls(action + 8 * chosen).size(), 1u);
    const RecordedCall& act = s.Calls(action + 8 * chosen)[0];
    EXPECT_EQ(A(act, 0), kUnit);
    EXPECT_EQ(A(act, 1), buf);
    EXPECT_EQ(A(act, 2), buf);
    EXPECT_EQ(r.v0, chosen + 1) << "the action routine's v0";
  }
}

}  // namespace
