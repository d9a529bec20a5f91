// Tests of the three stage ground probes (generated/guest/lifted_003/0014b1d8.cpp), with the game's
// own quadword copy and matrix load and stand-ins for the circle pre-test and the two triangle
// tests of the subsystem's other pieces: the empty stage, the strip classes each probe walks, the
// lowered top with the record fields and first block, the threshold of the flagged-strip probe,
// the height gates at their edges, the surface step, the running top in f20 (f21) during the
// triangle tests and the loop heads charged.
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kZero = 0x0014D648;
constexpr u32 kCounts = 0x00710000, kBlocks = 0x00720000, kBounds = 0x00730000, kMesh = 0x00740000;
constexpr u32 kVerts = 0x00750000, kStrips = 0x00760000;
constexpr u32 kStart = 0x00770000, kOut = 0x00770020, kBody = 0x00780000;
constexpr u32 kBuffer = 0x70000100;

struct Block {
  float min_y = -100.0f, max_y = 100.0f;
  u32 surface = 0;
};

// Blocks with their own bounds records (circle radius 4.25, surface word), one shared mesh of
// five vertices under the identity, and strips of three entries each with the given first-entry
// words +0x08, +0x0A, +0x0C (one triangle per strip).
struct Strip {
  u16 wall, ground, attr;
};
void PutStage(const std::vector<Block>& blocks, const std::vector<Strip>& strips, u16 mesh16 = 1, u16 mesh1e = 1) {
  Put32(game::kObjectTableWord, kBlocks);
  Put32(game::kStageData, kCounts);
  Put16(kCounts, static_cast<u16>(blocks.size()));
  for (size_t i = 0; i < blocks.size(); ++i) {
    const u32 b = kBlocks + 384 * static_cast<u32>(i);
    PutVec(b + 0x40, 1, 0, 0, 0);
    PutVec(b + 0x50, 0, 1, 0, 0);
    PutVec(b + 0x60, 0, 0, 1, 0);
    PutVec(b + 0x70, 0, 0, 0, 1);
    Put32(b + 0xB8, kMesh);
    Put32(b + 0xC0, kBounds + 64 * static_cast<u32>(i));
    PutF32(kBounds + 64 * static_cast<u32>(i) + 0x34, 4.25f);
    Put32(kBounds + 64 * static_cast<u32>(i) + 0x38, blocks[i].surface);
    PutF32(b + 0x148, blocks[i].min_y);
    PutF32(b + 0x14C, blocks[i].max_y);
  }
  PutRecord(kMesh, {U32(0, static_cast<u32>(strips.size())), U32(4, kStrips), U32(8, kVerts), U32(12, 5),
                    U16(0x16, mesh16), U16(0x1C, 1), U16(0x1E, mesh1e)});
  for (u32 k = 0; k < 5; ++k) PutVec(kVerts + 16 * k, static_cast<float>(k), 1.0f, 0.0f, 1.0f);
  u32 s = kStrips;
  for (const Strip& st : strips) {
    Put16(s, 3);
    for (u32 e = 0; e < 3; ++e) {
      const u32 at = s + 32 + 16 * e;
      Put32(at, kBuffer + 16 * e);
      Put16(at + 8, e == 0 ? st.wall : 0);
      Put16(at + 10, e == 0 ? st.ground : 0);
      Put16(at + 12, e == 0 ? st.attr : 0x77);
    }
    s += 32 + 48;
  }
}

void UseTable(GuestTable& table, u32 probe) {
  for (u32 a : {probe, game::kCopyQuadword, game::kLoadMatrixRegisters}) AddGameRow(table, a);
  table.Register();
}

// Start (1, 10, 2, 1), height 5: the column 10 .. 15.
void CallProbe(Context& ctx, u32 probe) {
  PutVec(kStart, 1, 10, 2, 1);
  SetArgs(ctx, {kBody, kStart, kOut});
  SetFloatArg(ctx, 0, 5.0f);
  SetFloatArg(ctx, 1, 0.5f);
  CallGuest(ctx, probe, Returns::kWord);
}

TEST(GroundProbe, EmptyStageGivesTheFullColumn) {
  for (u32 probe : {game::kStageTest, game::kSurfaceSearch, kZero}) {
    SCOPED_TRACE(testing::Message() << std::hex << probe);
    GuestTable table;
    UseTable(table, probe);
    PutStage({}, {});
    Poison(kBody, 384);
    Put16(kBody + 0x118, 0);  // the surface step reads block 0 of the table
    Put32(kBlocks + 0xC0, kBounds);
    Put32(kBounds + 0x38, 0xCDCDCDCD);
    PutF32(0x70000070, -9.0f);
    MemorySnapshot snap({{kBody, 384}});
    StandIns s;
    Context ctx = NewGuestContext();
    CallProbe(ctx, probe);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
    EXPECT_EQ(Get32(kOut + 0), Bits(1));
    EXPECT_EQ(Get32(kOut + 4), Bits(15));
    EXPECT_EQ(Get32(kOut + 8), Bits(2));
    EXPECT_EQ(Get32(kOut + 12), Bits(1));
    EXPECT_EQ(Get32(0x70000058), Bits(0.5f));
    EXPECT_EQ(Get32(0x7000005C), Bits(5.0f));
    EXPECT_EQ(Get32(0x70000070), probe == kZero ? Bits(-9.0f) : Bits(15.0f));
    if (probe == game::kStageTest) {
      // +0x100 = the top; the surface step on the old index: same word, count 0xCD + 1 as a
      // signed byte is negative, below 13, and stays.
      EXPECT_EQ(snap.ChangesOutside({{kBody + 0x8F, 1}, {kBody + 0x100, 4}}), "");
      EXPECT_EQ(Get32(kBody + 0x100), Bits(15.0f));
      EXPECT_EQ(Get8(kBody + 0x8F), 0xCE);
    } else {
      EXPECT_EQ(snap.Describe(), "");
    }
    EXPECT_EQ(ctx.fpr[20], FloatCanary(20));
    EXPECT_EQ(ctx.fpr[21], FloatCanary(21));
  }
}

TEST(GroundProbe, EachProbeWalksItsStripClass) {
  const std::vector<Strip> strips = {
      {0, 255, 0x0000},    // bit clear and zero
      {0, 255, 0x0001},    // bit set
      {0, 255, 0x0106},    // bit clear, not zero
      {255, 254, 0x0000},  // the wall sweep's mark only
      {0, 255, 0x0002},
  };
  struct Case {
    u32 probe;
    std::vector<u32> walked;  // strip numbers
  } cases[] = {{game::kStageTest, {0, 2, 4}}, {game::kSurfaceSearch, {1}}, {kZero, {0}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.probe);
    GuestTable table;
    UseTable(table, k.probe);
    PutStage({{}}, strips);
    StandIns s;
    s.Add(game::kCircle, StandIns::Returns(0));
    s.Add(game::kGroundReject, StandIns::Returns(1));
    s.Add(game::kGroundContact);
    Context ctx = NewGuestContext();
    CallProbe(ctx, k.probe);
    ASSERT_EQ(s.Calls(game::kGroundReject).size(), k.walked.size());
    for (size_t i = 0; i < k.walked.size(); ++i) {
      EXPECT_EQ(s.Calls(game::kGroundReject)[i].Ra(), k.probe == game::kStageTest       ? 0x14C378u
                                                      : k.probe == game::kSurfaceSearch ? 0x14C748u
                                                                                        : 0x14D888u);
    }
  }
}

TEST(GroundProbe, MeshGatesAndHeightGates) {
  struct Case {
    const char* what;
    Block block;
    u16 mesh16, mesh1e;
    bool clear_tested, set_tested, zero_tested;
  } cases[] = {
      {"highest y at the start", {-100, 10}, 1, 1, true, true, true},
      {"lowest y at the top", {15, 100}, 1, 1, true, true, true},
      {"wholly above the start", {-100, 9.999999f}, 1, 1, false, false, true},
      {"wholly beyond the top", {15.000001f, 100}, 1, 1, false, false, true},
      {"zero +0x16", {}, 0, 1, true, false, true},
      {"zero +0x1E", {}, 1, 0, false, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 probe : {game::kStageTest, game::kSurfaceSearch, kZero}) {
      GuestTable table;
      UseTable(table, probe);
      PutStage({k.block}, {{0, 255, 0}, {0, 255, 1}}, k.mesh16, k.mesh1e);
      Poison(kBuffer, 16 * 6);
      StandIns s;
      s.Add(game::kCircle, StandIns::Returns(0));
      s.Add(game::kGroundReject, StandIns::Returns(1));
      Context ctx = NewGuestContext();
      CallProbe(ctx, probe);
      const bool want = probe == game::kStageTest       ? k.clear_tested
                        : probe == game::kSurfaceSearch ? k.set_tested
                                                        : k.zero_tested;
      EXPECT_EQ(Get32(kBuffer + 16 * 4 + 4) == Bits(1.0f), want) << std::hex << probe;
      EXPECT_EQ(Get32(kBuffer + 16 * 5), 0xCDCDCDCDu);
    }
  }
}

// Contacts scripted by call: y, or no contact; each call records f20 and f21.
struct Contacts {
  std::vector<float> ys;  // NaN-free; a value below -1000 means no contact
  size_t calls = 0;
  std::vector<std::pair<u32, u32>> regs;
  void operator()(Context& c) {
    regs.push_back({c.fpr[20], c.fpr[21]});
    const float y = calls < ys.size() ? ys[calls] : -2000.0f;
    ++calls;
    Put32(0x70000050, y < -1000.0f ? 0 : 1);
    if (y >= -1000.0f) PutF32(0x70000004, y);
  }
};

TEST(GroundProbe, ContactsLowerTheTopAndRecordTheirBlock) {
  // Two blocks with three strips each (first entry attribute +0x0C given per probe), one
  // triangle a strip: a contact at 14 in block 0, then 15 (ignored), 12 and 12 (equal, ignored)
  // in block 1.
  struct Case {
    u32 probe;
    u16 attr;
    std::vector<float> ys;
    float threshold;  // +0x100 before the call (read by the flagged probe)
    u32 top;
    u16 index;         // +0x118 after
    u8 attribute;      // +0x11A (+0x11B for the flagged probe)
    u64 v0;
  } cases[] = {
      // clang-format off
      {game::kStageTest, 0x0106, {14.0f, -2000.0f, -2000.0f, 15.0f, 12.0f, 12.0f}, 0, Bits(12.0f), 1, 0x06, kBlocks},
      {kZero, 0x0000, {14.0f, -2000.0f, -2000.0f, 15.0f, 12.0f, 12.0f}, 0, Bits(12.0f), 1, 0x00, 0},
      // Threshold 13: the contact at 14 is recorded without its index; the one at 12 with it.
      {game::kSurfaceSearch, 0x0107, {14.0f, -2000.0f, -2000.0f, 15.0f, 12.0f, 12.0f}, 13.0f, Bits(12.0f), 1, 0x07,
       kBlocks},
      // Threshold 12: a contact exactly at it records the top and byte but not the index.
      {game::kSurfaceSearch, 0x0109, {14.0f, -2000.0f, -2000.0f, 15.0f, 12.0f, 12.0f}, 12.0f, Bits(12.0f), 0xAAAA, 0x09,
       kBlocks},
      // The smaller contact first: the later one is ignored, v0 its block.
      {game::kStageTest, 0x0004, {-2000.0f, -2000.0f, -2000.0f, 9.0f, 11.0f}, 0, Bits(9.0f), 1, 0x04, kBlocks + 384},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.probe << " " << k.attr);
    GuestTable table;
    UseTable(table, k.probe);
    const Strip st{0, 255, k.attr};
    PutStage({{-100, 100, 0x51}, {-100, 100, 0x51}}, {st, st, st});
    Poison(kBody, 384);
    Put16(kBody + 0x118, 0xAAAA);
    PutF32(kBody + 0x100, k.threshold);
    StandIns s;
    s.Add(game::kCircle, StandIns::Returns(0));
    s.Add(game::kGroundReject, StandIns::Returns(0));
    Contacts contacts{k.ys, 0, {}};
    s.Add(game::kGroundContact, [&](Context& c) { contacts(c); });
    Context ctx = NewGuestContext();
    CallProbe(ctx, k.probe);
    EXPECT_EQ(Get32(kOut + 4), k.top);
    EXPECT_EQ(Get16(kBody + 0x118), k.index);
    EXPECT_EQ(Get8(kBody + (k.probe == game::kSurfaceSearch ? 0x11B : 0x11A)), k.attribute);
    EXPECT_EQ(Get8(kBody + (k.probe == game::kSurfaceSearch ? 0x11A : 0x11B)), 0xCD);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.v0);
    if (k.probe == game::kSurfaceSearch) {
      EXPECT_EQ(Get32(kBody + 0x138), k.top);
      EXPECT_EQ(Get32(kBody + 0x100), Bits(k.threshold)) << "the threshold is only read";
      EXPECT_EQ(Get32(0x70000070), k.top);
    } else {
      EXPECT_EQ(Get32(kBody + 0x100), k.top);
      EXPECT_EQ(Get32(kBody + 0x138), 0xCDCDCDCDu);
    }
    // The running top during each contact test: f20 (f21 for the flagged probe, with the
    // threshold in f20), 15 at first and then each lowered top.
    ASSERT_EQ(contacts.regs.size(), 6u);
    float running = 15.0f;
    for (size_t i = 0; i < 6; ++i) {
      const u32 seen = k.probe == game::kSurfaceSearch ? contacts.regs[i].second : contacts.regs[i].first;
      EXPECT_EQ(seen, Bits(running)) << i;
      if (k.probe == game::kSurfaceSearch) {
        EXPECT_EQ(contacts.regs[i].first, Bits(k.threshold)) << i;
      }
      if (i < k.ys.size() && k.ys[i] > -1000.0f && k.ys[i] < running) running = k.ys[i];
    }
    EXPECT_EQ(ctx.fpr[20], FloatCanary(20));
    EXPECT_EQ(ctx.fpr[21], FloatCanary(21));
  }
}

TEST(GroundProbe, SurfaceStepCountsRepeatsUpToTwelve) {
  struct Case {
    u32 word;  // +0x90 before
    u8 count;  // +0x8F before
    u8 count_after;
    u32 word_after, previous_after;
  } cases[] = {
      {0x51, 11, 12, 0x51, 0xEEEEEEEE},
      {0x51, 12, 12, 0x51, 0xEEEEEEEE},
      {0x51, 0, 1, 0x51, 0xEEEEEEEE},
      {0x77, 5, 0, 0x51, 0x77},
  };
  for (const Case& k : cases) {
    GuestTable table;
    UseTable(table, game::kStageTest);
    PutStage({{-100, 100, 0x99}, {-100, 100, 0x51}}, {{0, 255, 0}});
    Put16(kBody + 0x118, 1);
    Put32(kBody + 0x90, k.word);
    Put32(kBody + 0x94, 0xEEEEEEEE);
    Put8(kBody + 0x8F, k.count);
    StandIns s;
    s.Add(game::kCircle, StandIns::Returns(1));
    Context ctx = NewGuestContext();
    CallProbe(ctx, game::kStageTest);
    EXPECT_EQ(Get8(kBody + 0x8F), k.count_after);
    EXPECT_EQ(Get32(kBody + 0x90), k.word_after);
    EXPECT_EQ(Get32(kBody + 0x94), k.previous_after);
  }
}

TEST(GroundProbe, ChargesItsNamedLoopHeads) {
  struct Case {
    u32 probe, block, batch, single, strip, triangle;
  } cases[] = {
      {game::kStageTest, 0x14C198, 0x14C258, 0x14C2F0, 0x14C348, 0x14C368},
      {game::kSurfaceSearch, 0x14C568, 0x14C628, 0x14C6C0, 0x14C718, 0x14C738},
      {kZero, 0x14D6E0, 0x14D768, 0x14D800, 0x14D858, 0x14D878},
  };
  for (const Case& k : cases) {
    GuestTable table;
    UseTable(table, k.probe);
    // Two blocks (the second outside the circle), five vertices, two strips of which the first
    // is walked by every probe's class only when its attribute fits: both strips are taken by
    // one class each.
    PutStage({{}, {}}, {{0, 255, static_cast<u16>(k.probe == game::kSurfaceSearch ? 1 : 0)}, {0, 254, 0}});
    StandIns s;
    s.Add(game::kCircle, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    s.Add(game::kGroundReject, StandIns::Returns(1));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallProbe(ctx, k.probe);
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{k.block, k.batch, k.single, k.strip, k.triangle, k.strip, k.block}));
  }
}

}  // namespace
