// The hub menu update up to its item dispatch, at its interface with stand-ins for every routine
// it calls: the creation schedule by frame count, the confirm gate and the entry check, the
// refusal dialog's parameter block, the collapse, the fly-in and copy steps, the angle folds and
// colour caps, the re-entry slide and fade, and the dispatch's writes and the registers it hands
// to a case body. Expected values are worked by hand with game floats of small exact values.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_013/hub_update_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using namespace hub_update;

// Bit 29 of the 64-bit menu pad word, and the one bit of it that the confirm gate looks at.
constexpr u64 kPress = 0x20000000;

// A confirm press while the screen takes input.
void Press() {
  // State 2 is the one in which a press counts. Press leaves the dialog byte, the menu state and
  // the item alone, so a test that needs other values there has to write them itself.
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kPress);
}

// Flag tables of 128 zero bytes; their addresses in the two words.
std::pair<u32, u32> LayFlagTables(FixtureHeap& heap) {
  // The update reaches both tables through two adjacent words, so a test that lets the entry check
  // run with item 0 lays them first. The addresses are returned so that a test can raise single
  // flags afterwards.
  const u32 t1 = heap.Record(128), t2 = heap.Record(128);
  Put32(game::kFirstFlags, t1);
  Put32(game::kFirstFlags + 4, t2);
  return {t1, t2};
}

// Each case runs one update with a fresh runtime and compares the complete list of calls, so a
// creator that runs at a wrong count fails as surely as one that is left out. The count is tested
// for equality with each schedule value.
TEST(HubMenuUpdate, CreatesTheHubObjectsAtTheirFrameCounts) {
  struct Case {
    u32 frames;
    u8 reentry;
    std::vector<u32> calls;
  };
  // Counts 59 and 121 lie just outside the schedule and create nothing. The last three rows repeat
  // schedule counts with the re-entry byte set; 0x80 shows that the byte is tested against zero
  // and not for bit 0.
  const Case cases[] = {{59, 0, {}},
                        {60, 0, {game::kScene, game::kRingCreate, game::kVignette}},
                        {75, 0, {game::kModelObject}},
                        {78, 0, {game::kCenterCreate}},
                        {85, 0, {game::kSound}},
                        {95, 0, {game::kSpriteObject}},
                        {120, 0, {game::kItemObject, game::kSlotNineObject}},
                        {121, 0, {}},
                        {60, 1, {}},
                        {85, 0x80, {}},
                        {120, 1, {}}};
  // The sites entry + 8k, in the order the calls are written.
  const std::map<u32, u32> site = {{game::kScene, 1}, {game::kRingCreate, 2}, {game::kCenterCreate, 3},
                                   {game::kModelObject, 4}, {game::kSound, 5},  {game::kSpriteObject, 6},
                                   {game::kVignette, 7},    {game::kItemObject, 8}, {game::kSlotNineObject, 9}};
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.frames << " re-entry " << int{t.reentry});
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    FixtureHeap heap;
    const u32 r = LayHub(heap, t.frames);
    Put8(game::kReentry, t.reentry);
    Call(game::kUpEntry, {kSlot});
    ASSERT_EQ(k.s.Order(), t.calls);
    for (u32 a : t.calls) {
      const RecordedCall& call = k.s.Calls(a)[0];
      // A MIPS call returns 8 bytes past itself, behind its delay slot. The site number thus tells
      // which call was taken: for the center creator, site 3, the call is at entry + 24 and
      // returns to entry + 32.
      EXPECT_EQ(call.Ra(), game::kUpEntry + 8 * site.at(a) + 8) << a;
      EXPECT_EQ(call.Sp(), kFrame);
      if (a == game::kSound) {
        EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1)}), (std::vector<u64>{1010, 127}));
      }
      if (a == game::kItemObject || a == game::kSlotNineObject) {
        EXPECT_EQ(call.Arg(0), 0u);
      }
    }
    // Creation does not hold up the count: the same update still adds 1 at its end, so a schedule
    // frame is met once.
    EXPECT_EQ(Get32(r + 0xB4), t.frames + 1);
    EXPECT_EQ(Get32(game::kOutro), 0u);
  }
}

TEST(HubMenuUpdate, CreatesTheSlotNineObjectOnlyWhileTheFrameCountIsStill120) {
  Rows rows({game::kUpEntry});
  Callees k;
  FixtureHeap heap;
  const u32 r = LayHub(heap, 120);
  k.s.Add(game::kItemObject, [r](lifted::Context&) { Put32(r + 0xB4, 500); });
  Call(game::kUpEntry, {kSlot});
  EXPECT_TRUE(CallsAre(k.s, {game::kItemObject}));
  EXPECT_EQ(Get32(r + 0xB4), 501u);
}

// There are two ways to the entry check. One is a press in screen state 2; the other is frame
// count 150 in menu state 1 or 2, with no press needed and in any of the screen states tried. A
// nonzero dialog byte shuts both. Menu states 0, 3 and 0xFFFFFFFF border the accepted pair, the
// last one as a signed -1.
TEST(HubMenuUpdate, RunsTheEntryCheckOnAPressOrAtFrame150InMenuStates1And2) {
  struct Case {
    u32 screen, menu, frames;
    u8 dialog;
    bool press, check;
  };
  // clang-format off
  const Case cases[] = {
      {2, 0, 200, 0, true, true},       {2, 0, 200, 1, true, false},   {2, 0, 200, 0, false, false},
      {2, 1, 150, 0, false, true},      {1, 0, 200, 0, true, false},   {1, 1, 200, 0, true, false},
      {1, 1, 150, 0, true, true},       {0, 2, 150, 0, false, true},   {0, 2, 150, 0x80, false, false},
      {0, 0, 150, 0, false, false},     {0, 3, 150, 0, false, false},  {0, 0xFFFFFFFF, 150, 0, true, false},
      {2, 2, 150, 0xFF, true, false},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "S " << t.screen << " M " << t.menu << " n " << t.frames << " D "
                                    << int{t.dialog} << " P " << t.press);
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    FixtureHeap heap;
    const u32 r = LayHub(heap, t.frames);
    LayFlagTables(heap);
    // Item 3 passes the entry check whatever the flags hold, so the outcome of each case depends
    // on the gate alone.
    Put32(game::kHubItem, 3);
    Put32(game::kChoiceTable + 12, 9);  // past the case table: no body runs
    Put32(game::kScreenState, t.screen);
    Put32(game::kMenuState, t.menu);
    Put8(game::kDialog, t.dialog);
    // The complement sets every pad bit but the confirm bit, so a gate that tested the word for
    // nonzero would fail here.
    Put64(game::kMenuPadWord, t.press ? kPress : ~kPress);
    const CallResult res = Call(game::kUpEntry, {kSlot});
    if (t.check) {
      ASSERT_TRUE(CallsAre(k.s, {game::kSound}));
      EXPECT_EQ(k.s.Calls(game::kSound)[0].Arg(0), 1002u);
      EXPECT_EQ(k.s.Calls(game::kSound)[0].Arg(1), 127u);
      EXPECT_EQ(k.s.Calls(game::kSound)[0].Ra(), game::kUpEntry + 88);
      EXPECT_EQ(Get32(game::kScreenState), 0u);
      EXPECT_EQ(Get32(game::kOutro), 1u);
      EXPECT_EQ(Get32(game::kEntryChoice), 9u) << "the dispatch ran on the pending byte";
      // The entry check sets the pending byte and the dispatch clears it again within the same
      // update, so zero here means consumed. The choice word 9 above proves that the dispatch did
      // run.
      EXPECT_EQ(Get8(r + 0xC8), 0u);
      EXPECT_EQ(GetF32(r + 0xBC), 1.0f) << "the first collapse step in the same update";
      // The register holds the outcome of the entry check at the end of the update: 1 when the
      // item is allowed, 0 after a refusal.
      EXPECT_EQ(res.ctx.gpr[lifted::kA3], 1u);
    } else {
      EXPECT_TRUE(CallsAre(k.s, {}));
      EXPECT_EQ(Get32(game::kScreenState), t.screen);
      EXPECT_EQ(Get32(game::kOutro), 0u);
      // The table would have given 9, so a zero proves that the dispatch stayed out as well as the
      // sound.
      EXPECT_EQ(Get32(game::kEntryChoice), 0u);
      EXPECT_EQ(GetF32(r + 0xBC), 0.0f);
    }
    EXPECT_EQ(Get32(r + 0xB4), t.frames + 1);
  }
}

TEST(HubMenuUpdate, EntryCheckAllowsAnItemOtherThan0OrAnyFlagOfCategory1) {
  struct Case {
    u32 item;
    std::vector<std::pair<int, u32>> flags;  // {table 0 or 1, offset}
    u8 value;
    bool allowed;
  };
  // For item 0 the flags that count are the 64 bytes from 0x40 to 0x7F, which is 64 times category
  // 1 and up. The last row sets the neighbours 0x3F and 0x80 of both tables and is still refused.
  // The values 1, 0x80 and 0xFF show that a flag counts when its byte is nonzero.
  const Case cases[] = {{3, {}, 0, true},
                        {5, {}, 0, true},
                        {0, {}, 0, false},
                        {0, {{1, 0x7F}}, 1, true},
                        {0, {{0, 0x40}}, 0x80, true},
                        {0, {{0, 0x5A}}, 0xFF, true},
                        {0, {{0, 0x3F}, {1, 0x3F}, {0, 0x80}, {1, 0x80}}, 1, false}};
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "item " << t.item << " flags " << t.flags.size());
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    FixtureHeap heap;
    LayHub(heap, 200);
    const auto [t1, t2] = LayFlagTables(heap);
    for (const auto& [table, offset] : t.flags) Put8((table == 0 ? t1 : t2) + offset, t.value);
    Put32(game::kHubItem, t.item);
    // Choice 9 lies past the six cases, so an allowed item goes through the dispatch without a
    // jump and needs no case body.
    Put32(game::kChoiceTable + 4 * t.item, 9);
    Press();
    Call(game::kUpEntry, {kSlot});
    ASSERT_FALSE(k.s.Order().empty());
    // Only the first call is compared, because a refusal goes on to further calls for its dialog;
    // the test of that dialog checks them.
    EXPECT_EQ(k.s.Order()[0], game::kSound);
    EXPECT_EQ(k.s.Calls(game::kSound)[0].Arg(0), t.allowed ? 1002u : 1017u);
    EXPECT_EQ(Get32(game::kOutro), t.allowed ? 1u : 0u);
  }
}

// The item word reads 0 here and both flag tables are zero, which is the one combination that the
// entry check turns down.
TEST(HubMenuUpdate, RefusalOpensTheMessageDialogOfRecord8) {
  Rows rows({game::kUpEntry});
  Callees k;
  FixtureHeap heap;
  const u32 r = LayHub(heap, 200);
  LayFlagTables(heap);
  Press();
  // The byte starts nonzero so that its clearing can be seen at all.
  Put8(game::kNoticeByte, 5);
  // The parameter block lies in the update's own stack frame, so its bytes are copied at the
  // moment of the call. The window of 0x58 bytes ends just behind the text pointer at +0x54. The
  // second window shows the state of the request byte at that same moment, which gives the order
  // of the two steps.
  k.s.Capture(game::kOpenDialog, {StandIns::AtRegister(lifted::kA0, 0x58), StandIns::At(game::kNoticeByte, 1)});
  const CallResult res = Call(game::kUpEntry, {kSlot});
  ASSERT_TRUE(CallsAre(k.s, {game::kSound, game::kFindMessage, game::kCentreText, game::kOpenDialog}));
  // This works out to 0x00404CFC. The centring call and the dialog block both get this address, so
  // the update has to keep it across the centring call.
  const u32 text = 0x00404C64 + 76 * 2;
  const RecordedCall& sound = k.s.Calls(game::kSound)[0];
  EXPECT_EQ((std::vector<u64>{sound.Arg(0), sound.Arg(1), sound.Ra()}),
            (std::vector<u64>{1017, 127, game::kUpEntry + 96}));
  EXPECT_EQ(k.s.Calls(game::kFindMessage)[0].Arg(0), 8u);
  EXPECT_EQ(k.s.Calls(game::kFindMessage)[0].Ra(), game::kUpEntry + 104);
  EXPECT_EQ(k.s.Calls(game::kCentreText)[0].Arg(0), text);
  // Frame + 0x70 lies behind the 0x58 bytes of the dialog block, so the two areas of the frame do
  // not overlap.
  EXPECT_EQ(k.s.Calls(game::kCentreText)[0].Arg(1), kFrame + 0x70);
  const RecordedCall& dialog = k.s.Calls(game::kOpenDialog)[0];
  EXPECT_EQ(dialog.Arg(0), kFrame);
  EXPECT_EQ(dialog.Ra(), game::kUpEntry + 120);
  const std::vector<u32> block = WordsOf(dialog.windows[0]);
  // The second four values are the first four moved inwards by 8 on each side: 130 + 8 = 138 and
  // 510 - 8 = 502 across, 180 + 8 = 188 and 268 - 8 = 260 down.
  const float corners[] = {130.0f, 180.0f, 510.0f, 268.0f, 138.0f, 188.0f, 502.0f,
                           260.0f, 146.0f, 192.0f, 301.0f, 220.0f};
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(block[i], Bits(corners[i])) << "+" << 4 * i;
  EXPECT_EQ(block[0x44 / 4], 0u);
  // The guest is little-endian, so the mask picks the byte at +0x4C; the other three bytes of the
  // word are left open.
  EXPECT_EQ(block[0x4C / 4] & 0xFF, 1u);
  EXPECT_EQ(block[0x50 / 4], 0x00440C90u);
  EXPECT_EQ(block[0x54 / 4], text);
  EXPECT_EQ(dialog.windows[1], (std::vector<u8>{0})) << "the request byte is cleared before the dialog";
  EXPECT_EQ(Get32(game::kOutro), 0u);
  // A refusal changes no state: the screen still takes input, no collapse starts and nothing is
  // pending, while the frame count moves on as usual.
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(Get8(r + 0xC8), 0u);
  EXPECT_EQ(res.ctx.gpr[lifted::kA3], 0u);
  EXPECT_EQ(Get32(r + 0xB4), 201u);
}

TEST(HubMenuUpdate, CollapseSqueezesTheProjectionAndFadesTheModel) {
  struct Case {
    float t, alpha, vertical, horizontal, faded;
    u8 remove;
  };
  // vertical = -0.5 t^3 + 0.5, horizontal = 0.5 t^3 + 1.0, alpha - 16 not below 0.
  const Case cases[] = {{0.0f, 128.0f, 0.5f, 1.0f, 112.0f, 0},
                        {1.0f, 20.0f, 0.0f, 1.5f, 4.0f, 1},
                        {2.0f, 16.0f, 0.0f, 5.0f, 0.0f, 1},
                        {3.0f, 10.0f, 0.0f, 14.5f, 0.0f, 1}};
  // The curves use the time from before the step. At t = 2 the cube is 8, so vertical is 0.5 - 4 =
  // -3.5, held at 0, and horizontal is 4 + 1 = 5. The remove byte goes with vertical reaching 0,
  // not with the alpha: at t = 1 it is set although the alpha is still 4.
  for (const Case& t : cases) {
    SCOPED_TRACE(t.t);
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    FixtureHeap heap;
    const u32 r = LayHub(heap, 10);
    PutF32(r + 0xBC, t.t);
    PutF32(r + 0x8C, t.alpha);
    // Setting the outro word directly enters the collapse without a press, so no sound and no
    // dispatch mix into the result.
    Put32(game::kOutro, 1);
    const MemorySnapshot snap({{r, kSize}});
    Call(game::kUpEntry, {kSlot});
    EXPECT_EQ(GetF32(r + 0xC0), t.vertical);
    EXPECT_EQ(GetF32(r + 0xC4), t.horizontal);
    EXPECT_EQ(GetF32(r + 0x8C), t.faded);
    EXPECT_EQ(GetF32(r + 0xBC), t.t + 1.0f);
    EXPECT_EQ(Get8(r + 0xC9), t.remove);
    EXPECT_EQ(Get32(r + 0xB4), 11u);
    // Neither the fly-in nor the copy steps run, although the frame count is below 60.
    EXPECT_EQ(snap.ChangesOutside({{r + 0x8C, 4}, {r + 0xB4, 4}, {r + 0xBC, 12}, {r + 0xC9, 1}}), "");
    EXPECT_TRUE(CallsAre(k.s, {}));
  }
}

TEST(HubMenuUpdate, FlyInCopyStepsAndPinByFrameCount) {
  struct Case {
    u32 frames;
    bool fly;
    bool copies[3];
  };
  // The fly-in runs below 60, and copy step i runs up to count 60 + i, so the three copies stop
  // one frame after another. 0x80000000 would be below 60 as a signed number; that nothing moves
  // shows an unsigned comparison.
  const Case cases[] = {{0, true, {true, true, true}},       {59, true, {true, true, true}},
                        {60, false, {true, true, true}},     {61, false, {false, true, true}},
                        {62, false, {false, false, true}},   {63, false, {false, false, false}},
                        {0x80000000, false, {false, false, false}}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.frames);
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    FixtureHeap heap;
    const u32 r = LayHub(heap, t.frames);
    Call(game::kUpEntry, {kSlot});
    const float c = t.fly ? 22.0f : 20.0f;
    EXPECT_EQ(GetVec(r + 0x80), (std::vector<float>{c, c, c, 128.0f}));
    EXPECT_EQ(GetF32(r + 0x98), t.fly ? 4.0f : 728.0f);
    EXPECT_EQ(GetF32(r + 0xA8), t.fly ? 0.75f : 0.5f);
    // Each copy is a record of 48 bytes from +0xD0. One step adds 8 to the value at +0x08 and 0.5
    // to the angle: copy 2 goes from -200 to -192 and from 0.5 to 1.0.
    for (u32 i = 0; i < 3; ++i) {
      const u32 e = r + 0xD0 + 48 * i;
      const float fi = static_cast<float>(i);
      EXPECT_EQ(GetF32(e + 0x08), -100.0f - 50.0f * fi + (t.copies[i] ? 8.0f : 0.0f)) << i;
      EXPECT_EQ(GetF32(e + 0x28), 0.25f * fi + (t.copies[i] ? 0.5f : 0.0f)) << i;
    }
    // The count also has an upper stop, so a value this large is kept and not raised.
    EXPECT_EQ(Get32(r + 0xB4), t.frames == 0x80000000 ? t.frames : t.frames + 1);
  }
}

TEST(HubMenuUpdate, FoldsTheAnglesAndCapsTheColours) {
  struct Case {
    u32 frames;
    float model, model_after, copy, copy_after;
  };
  // Model range (-6, 6): above less 6.5, below plus 6.25; copies (-3, 3), 6 either way; a bound
  // itself stays; one move per update. At frame 59 the fold takes the stepped angle (5.875 + 0.25).
  const Case cases[] = {{100, 6.0f, 6.0f, 3.0f, 3.0f},       {100, 6.5f, 0.0f, 3.5f, -2.5f},
                        {100, -6.0f, -6.0f, -3.0f, -3.0f},   {100, -7.0f, -0.75f, -3.5f, 2.5f},
                        {100, 20.0f, 13.5f, 10.0f, 4.0f},    {59, 5.875f, -0.375f, 0.0f, 0.5f}};
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.frames << " " << t.model << " " << t.copy);
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    FixtureHeap heap;
    const u32 r = LayHub(heap, t.frames);
    PutF32(r + 0xA8, t.model);
    PutVec(r + 0x80, {128.0f, 128.5f, 127.0f});
    // The values cover a channel exactly at the cap, a quarter above it and far above it. The -5
    // has to come through unchanged, since there is no lower limit.
    const float colours[3][3] = {{200.0f, 128.0f, 0.0f}, {128.25f, 3.0f, 1e30f}, {-5.0f, 128.0f, 129.0f}};
    for (u32 i = 0; i < 3; ++i) {
      PutF32(r + 0xD0 + 48 * i + 0x28, t.copy);
      PutVec(r + 0xD0 + 48 * i + 0x10, {colours[i][0], colours[i][1], colours[i][2]});
    }
    Call(game::kUpEntry, {kSlot});
    EXPECT_EQ(GetF32(r + 0xA8), t.model_after);
    const bool fly = t.frames < 60;
    // At count 59 the fly-in adds 2 to each model channel first, so the 127 laid above would not
    // survive and the plain caps do not apply.
    if (!fly) {
      EXPECT_EQ(GetVec(r + 0x80), (std::vector<float>{128.0f, 128.0f, 127.0f, 128.0f}));
    }
    for (u32 i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const u32 e = r + 0xD0 + 48 * i;
      EXPECT_EQ(GetF32(e + 0x28), t.copy_after);
      std::vector<float> capped(3);
      for (u32 j = 0; j < 3; ++j) capped[j] = colours[i][j] > 128.0f ? 128.0f : colours[i][j];
      capped.push_back(128.0f);
      EXPECT_EQ(GetVec(e + 0x10), capped);
    }
  }
}

// The two limits work separately. 740 - 20 = 720 is raised to 728 and 125 + 8 = 133 is cut to 128,
// while 749 and 119.5 take their whole steps to 729 and 127.5.
TEST(HubMenuUpdate, ReentrySlidesTheModelInAndRaisesItsAlpha) {
  struct Case {
    float z, alpha, z_after, alpha_after;
  };
  // z - 20 not below 728, alpha + 8 not above 128.
  const Case cases[] = {{1000.0f, 0.0f, 980.0f, 8.0f},
                        {748.0f, 120.0f, 728.0f, 128.0f},
                        {740.0f, 125.0f, 728.0f, 128.0f},
                        {749.0f, 119.5f, 729.0f, 127.5f}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.z);
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    FixtureHeap heap;
    const u32 r = LayHub(heap, 60);  // a schedule frame: nothing is created on re-entry
    Put8(game::kReentry, 1);
    PutF32(r + 0x98, t.z);
    PutF32(r + 0x8C, t.alpha);
    // On a normal start, count 60 would still step all three copies. The snapshot shows that
    // re-entry leaves them alone, along with the model's angle and colour.
    const MemorySnapshot snap({{r, kSize}});
    Call(game::kUpEntry, {kSlot});
    EXPECT_EQ(GetF32(r + 0x98), t.z_after);
    EXPECT_EQ(GetF32(r + 0x8C), t.alpha_after);
    EXPECT_EQ(Get32(r + 0xB4), 61u);
    EXPECT_EQ(snap.ChangesOutside({{r + 0x8C, 4}, {r + 0x98, 4}, {r + 0xB4, 4}}), "");
    EXPECT_TRUE(CallsAre(k.s, {}));
  }
}

TEST(HubMenuUpdate, DispatchRecordsTheChoiceAndHandsItsRegistersToTheCaseBody) {
  struct Case {
    u32 item, choice, state_a;
    bool jumps;
  };
  // The choice is compared unsigned with 6: 5 is the last that jumps, and 0xFFFFFFFF is out of
  // range and not a negative index. The first state word becomes 1 for item 0 and 7 for the other
  // items.
  const Case cases[] = {{0, 0, 1, true}, {3, 5, 7, true}, {2, 6, 7, false}, {4, 0xFFFFFFFF, 7, false}};
  constexpr u32 kBody = 0x00300000;
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "item " << t.item << " choice " << t.choice);
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    k.s.Add(kBody);
    FixtureHeap heap;
    const u32 r = LayHub(heap, 200);
    const auto [t1, t2] = LayFlagTables(heap);
    // This flag lets item 0 through the entry check, which the first case needs to reach the
    // dispatch.
    Put8(t1 + 0x40, 1);
    Put32(game::kHubItem, t.item);
    Put32(game::kChoiceTable + 4 * t.item, t.choice);
    // All entries lead elsewhere until the chosen one is pointed at the body, so a wrong index
    // would not be recorded as a call of kBody.
    PutJumpTable(game::kCaseTable435870, {0x00310000, 0x00310000, 0x00310000, 0x00310000, 0x00310000, 0x00310000});
    if (t.choice < 6) Put32(game::kCaseTable435870 + 4 * t.choice, kBody);
    Put32(game::kDecided, 9);
    Press();
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kSlot});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kUpEntry, Returns::kNothing, &slips);
    EXPECT_EQ(GetWords(game::kEntryChoice, 1), (std::vector<u32>{t.choice}));
    EXPECT_EQ(GetWords(game::kMenuWordE4, 4), (std::vector<u32>{t.state_a, 1, t.item, 0}));
    EXPECT_EQ(Get8(r + 0xC8), 0u);
    if (t.jumps) {
      ASSERT_TRUE(CallsAre(k.s, {game::kSound, kBody}));
      const RecordedCall& body = k.s.Calls(kBody)[0];
      EXPECT_EQ(body.gpr[lifted::kA0], kBody);
      EXPECT_EQ(body.gpr[lifted::kA1], t.item);
      EXPECT_EQ(body.gpr[lifted::kV0], game::kCaseTable435870);
      EXPECT_EQ(body.gpr[lifted::kV1], game::kCaseTable435870 + 4 * t.choice);
      EXPECT_EQ(body.gpr[lifted::kS0], 0x00400000u);
      EXPECT_EQ(body.gpr[lifted::kA3], 1u);
      EXPECT_EQ(body.Sp(), kFrame) << "the frame stays open across the jump";
      // The increment comes after the dispatch in the update, so a jump into a case body leaves it
      // undone; a choice without a body falls through to it and gives 201.
      EXPECT_EQ(Get32(r + 0xB4), 200u);
    } else {
      EXPECT_TRUE(CallsAre(k.s, {game::kSound}));
      EXPECT_TRUE(slips.empty()) << slips[0];
      EXPECT_EQ(Get32(r + 0xB4), 201u);
    }
    // The next update finds the pending byte clear: no second dispatch.
    Put32(game::kEntryChoice, 0x55);
    // The press is still in the pad word, but the first update set the screen state to 0, so the
    // gate stays shut and cannot raise the pending byte again.
    Call(game::kUpEntry, {kSlot});
    EXPECT_EQ(Get32(game::kEntryChoice), 0x55u);
    EXPECT_EQ(k.s.Calls(kBody).size(), t.jumps ? 1u : 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
