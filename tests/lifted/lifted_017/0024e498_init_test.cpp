// Tests of the menu text panel initialiser F_0024EBA8 (generated/guest/lifted_017/0024e498.cpp):
// the record it fills, the colour and opening-sound bodies the game's two tables select (fixtures
// at 0x436dc0 and 0x436de0), entries into the bodies, the jumps out of the routine, the texts
// copied through the real string copy, and the budget sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

// The tests choose these guest addresses for the record and the two source texts. The body text is
// copied to +144, so a 384-byte record leaves 240 bytes from there, enough to show a write that
// runs on past the terminator.
constexpr u32 kRecord = 0x00500000, kTitleText = 0x00501000, kBodyText = 0x00501100;
constexpr u32 kRecordSize = 384;
// Bytes that still hold this after a call count as not written, so a field check can only notice a
// store whose value differs from 0x5A.
constexpr u8 kFill = 0x5A;

// Two colours of four words, compared with the record at +112 (top) and +128 (middle).
struct Colours {
  u32 top[4];
  u32 middle[4];
};
const Colours kBlue{{5, 125, 150, 128}, {2, 99, 119, 128}};
const Colours kOrange{{159, 68, 10, 128}, {128, 54, 8, 128}};
const Colours kSteel{{5, 125, 150, 128}, {2, 77, 99, 128}};
const Colours kNavy{{23, 66, 109, 128}, {17, 52, 85, 128}};
// The fill byte seen as whole words, which is what both colours hold when no colour body ran.
const Colours kUntouched{{0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A},
                         {0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A}};

// A screen's call: panel (156, 96, 328, 244), bottom band 24, outer (144, 84, 352, 268).
void SetUpCall(lifted::Context& ctx, u64 kind, u32 body) {
  SetArgs(ctx, {kRecord, kind, kTitleText, body});
  // The first eight floats go in registers: the panel rectangle, the band 24, then three parts of
  // the outer rectangle. Its last part, 268, is the ninth float and travels as raw bits in the
  // first stack slot.
  for (int n = 0; n < 8; ++n) SetFloatArg(ctx, n, std::vector<float>{156, 96, 328, 244, 24, 144, 84, 352}[n]);
  SetStackArg(ctx, 0, Bits(268.0f));
}

// Refills the record, lays both texts and points one entry of each table at the wanted bodies. The
// other five entries lead to 0x0024ECE4, which skips the colours, and to 0x0024ED14, which leaves
// the sound flag alone, so a lookup with a wrong index shows up as missing values. The kind must
// be below 6, because it indexes the six-word vectors here.
void LayFixtures(u32 colour_target, u32 sound_target, u32 kind = 2) {
  Poison(kRecord, kRecordSize, kFill);
  PutString(kTitleText, "SORTIE");
  PutString(kBodyText, "Launch now?");
  std::vector<u32> colours(6, 0x0024ECE4), sounds(6, 0x0024ED14);
  colours[kind] = colour_target;
  sounds[kind] = sound_target;
  for (u32 i = 0; i < 6; ++i) {
    // Six words from 0x436DC0 end at 0x436DD8, short of the second table at 0x436DE0, so the two
    // fixtures do not overlap.
    Put32(game::kColourTable436DC0 + 4 * i, colours[i]);
    Put32(game::kSoundTable + 4 * i, sounds[i]);
  }
}

// Everything the record must hold after a call whose kind byte is kind.
void ExpectRecord(const Colours& colours, int sound_flag, u8 kind, const std::string& body) {
  EXPECT_EQ(Get32(kRecord + 8), 0u);
  EXPECT_EQ(Get32(kRecord + 12), 0u);
  EXPECT_EQ(GetVec(kRecord + 16), (std::vector<float>{156, 96, 328, 244}));
  EXPECT_EQ(GetVec(kRecord + 48), (std::vector<float>{144, 84, 352, 268}));
  EXPECT_EQ(Get8(kRecord + 64), 0);
  EXPECT_EQ(Get8(kRecord + 66), 0);
  // The record keeps only the low byte of the kind: a 64-bit kind of all ones reads back as 255.
  EXPECT_EQ(Get8(kRecord + 67), kind);
  EXPECT_EQ(Get8(kRecord + 68), 0);
  EXPECT_EQ(Get8(kRecord + 69), 0);
  EXPECT_EQ(GetString(kRecord + 70), "SORTIE");
  EXPECT_EQ(Get8(kRecord + 89), 1);
  EXPECT_EQ(Get8(kRecord + 90), 0);
  EXPECT_EQ(Get8(kRecord + 91), sound_flag < 0 ? kFill : sound_flag);
  EXPECT_EQ(Get8(kRecord + 92), 0);
  // 16 is none of the values SetUpCall passes, so the routine supplies it itself, while 24 at +100
  // is the band argument.
  EXPECT_EQ(GetF32(kRecord + 96), 16.0f);
  EXPECT_EQ(GetF32(kRecord + 100), 24.0f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Get32(kRecord + 112 + 4 * i), colours.top[i]) << "top " << i;
    EXPECT_EQ(Get32(kRecord + 128 + 4 * i), colours.middle[i]) << "middle " << i;
  }
  EXPECT_EQ(GetString(kRecord + 144), body);
}

// The bytes the routine must leave alone: every byte not written above.
void ExpectUntouched(u32 title_length, u32 body_length) {
  // Fixed gaps as offset and length. Byte 91 is not among them, because whether it is written
  // depends on the sound body; ExpectRecord checks it instead.
  std::vector<std::pair<u32, u32>> kept = {{0, 8}, {32, 16}, {65, 1}, {88, 1}, {93, 3}, {104, 8}};
  // What is left of the title field after the terminator. SORTIE has 6 characters, so this is 11
  // bytes, +77 to +87. A title of 17 gives length 0, and a longer one would make the unsigned
  // subtraction wrap.
  kept.push_back({70 + title_length + 1, 88 - (70 + title_length + 1)});
  kept.push_back({144 + body_length + 1, kRecordSize - (144 + body_length + 1)});
  for (auto [offset, length] : kept) {
    for (u32 k = 0; k < length; ++k) EXPECT_EQ(Get8(kRecord + offset + k), kFill) << "+" << offset + k;
  }
}

TEST(TextPanelInitialiser, EachColourAndSoundBodyFillsTheRecord) {
  struct Case {
    const char* name;
    u32 colour_target;
    u32 sound_target;
    // Null when the expected words come from registers and not from a fixed colour pair; the loop
    // then builds them from the call's arguments.
    const Colours* colours;
    int sound_flag;  // -1: left alone
  };
  // As sound targets, 0x0024ED04 ends with flag 0 and 0x0024ED0C with flag 1. A colour target of
  // 0x0024ECE4 goes straight to the sound switch, while 0x0024ED14 passes both switches, so its
  // sound entry has no effect and the flag stays at the fill.
  const Case cases[] = {
      {"blue bands, no sound", 0x0024EC2C, 0x0024ED04, &kBlue, 0},
      {"orange bands, sound", 0x0024EC4C, 0x0024ED0C, &kOrange, 1},
      {"the first body's branch slot", 0x0024EC48, 0x0024ED0C, &kOrange, 1},
      {"steel bands", 0x0024EC88, 0x0024ED04, &kSteel, 0},
      {"navy bands, the sound body's slot", 0x0024ECA8, 0x0024ED08, &kNavy, 1},
      {"no colours, sound switch", 0x0024ECE4, 0x0024ED0C, &kUntouched, 1},
      {"neither switch", 0x0024ED14, 0x0024ED04, &kUntouched, -1},
      {"the common store alone", 0x0024ECC4, 0x0024ED04, nullptr, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    Rows rows({game::kWindowInit, game::kStringCopy});
    LayFixtures(k.colour_target, k.sound_target);
    lifted::Context ctx = NewGuestContext();
    SetUpCall(ctx, 2, kBodyText);
    // Registers the common store writes when it is entered alone.
    for (unsigned r : {lifted::kV0, lifted::kV1, lifted::kT0}) ctx.gpr[r] = 0;
    const GuestResult result = CallGuest(ctx, game::kWindowInit, Returns::kNothing);
    const Colours* colours = k.colours;
    // Entered alone, the common store writes v0, v1 and t0 as the test left them (0) and a0-a3
    // as the arguments left them (record, kind, title, body text).
    const Colours common{{0, 0, kRecord, 0}, {2, kTitleText, kBodyText, 0}};
    if (colours == nullptr) colours = &common;
    ExpectRecord(*colours, k.sound_flag, 2, "Launch now?");
    ExpectUntouched(6, 11);
    // The body copy is the last call made, and its destination is what remains in v0.
    EXPECT_EQ(result.v0, kRecord + 144);
  }
}

TEST(TextPanelInitialiser, KindsOfSixAndAboveSkipBothSwitches) {
  // 6 is the first index past the tables. All ones would be -1 in a signed comparison and pass as
  // below 6, so that kind shows the range test is unsigned.
  for (u64 kind : {u64{6}, u64{255}, ~u64{0}}) {
    SCOPED_TRACE(kind);
    ResetRuntime();
    Rows rows({game::kWindowInit, game::kStringCopy});
    // Entry 2 holds a real colour and sound body, so a kind wrongly brought into range could leave
    // visible values in the record.
    LayFixtures(0x0024EC2C, 0x0024ED0C);
    lifted::Context ctx = NewGuestContext();
    SetUpCall(ctx, kind, kBodyText);
    CallGuest(ctx, game::kWindowInit);
    ExpectRecord(kUntouched, -1, static_cast<u8>(kind), "Launch now?");
    ExpectUntouched(6, 11);
  }
}

TEST(TextPanelInitialiser, NoBodyTextLeavesAnEmptyOneAndTheTitleCopyInV0) {
  Rows rows({game::kWindowInit, game::kStringCopy});
  // The bodies go in entry 3 this time, so the kind has to select the table entry and cannot be
  // fixed at 2.
  LayFixtures(0x0024EC88, 0x0024ED04, 3);
  lifted::Context ctx = NewGuestContext();
  SetUpCall(ctx, 3, 0);
  const GuestResult result = CallGuest(ctx, game::kWindowInit);
  ExpectRecord(kSteel, 0, 3, "");
  // An empty body is a single zero byte at +144; the fill must survive from +145 on.
  ExpectUntouched(6, 0);
  EXPECT_EQ(result.v0, kRecord + 70);
}

TEST(TextPanelInitialiser, SeventeenCharacterTitleEndsAtEightySeven) {
  Rows rows({game::kWindowInit, game::kStringCopy});
  LayFixtures(0x0024EC2C, 0x0024ED04);
  // 70 + 17 = 87, so the terminator takes the last byte before +88, which must keep its fill, and
  // the flag at +89 is still 1.
  PutString(kTitleText, "ABCDEFGHIJKLMNOPQ");
  lifted::Context ctx = NewGuestContext();
  SetUpCall(ctx, 2, kBodyText);
  CallGuest(ctx, game::kWindowInit);
  EXPECT_EQ(GetString(kRecord + 70), "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(Get8(kRecord + 87), 0);
  EXPECT_EQ(Get8(kRecord + 88), kFill);
  EXPECT_EQ(Get8(kRecord + 89), 1);
}

TEST(TextPanelInitialiser, CallsTheStringCopyFromItsTwoSites) {
  Rows rows({game::kWindowInit});
  // With the string copy replaced, no text reaches the record, but the arguments, return address
  // and registers of each call are recorded.
  StandIns s;
  s.Add(game::kStringCopy);
  s.Strict({game::kWindowInit});
  LayFixtures(0x0024EC2C, 0x0024ED04);
  lifted::Context ctx = NewGuestContext();
  SetUpCall(ctx, 2, kBodyText);
  CallGuest(ctx, game::kWindowInit);
  const auto& calls = s.Calls(game::kStringCopy);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Arg(0), kRecord + 70);
  EXPECT_EQ(calls[0].Arg(1), kTitleText);
  EXPECT_EQ(calls[0].Ra(), 0x0024ED40u);
  EXPECT_EQ(calls[1].Arg(0), kRecord + 144);
  EXPECT_EQ(calls[1].Arg(1), kBodyText);
  EXPECT_EQ(calls[1].Ra(), 0x0024ED50u);
  for (const RecordedCall& call : calls) {
    EXPECT_EQ(call.Sp(), kTestSp - 48);
    // The frame: s0, s1 and ra of the caller at sp + 0, + 16, + 32.
    EXPECT_EQ(Get64(call.Sp() + 0), Canary(lifted::kS0));
    EXPECT_EQ(Get64(call.Sp() + 16), Canary(lifted::kS1));
    EXPECT_EQ(static_cast<u32>(Get64(call.Sp() + 32)), kReturnSentinel);
    // The record and body pointers must survive the first copy, so they are held in saved
    // registers, whose old values the frame keeps.
    EXPECT_EQ(call.gpr[lifted::kS0], kRecord);
    EXPECT_EQ(call.gpr[lifted::kS1], kBodyText);
  }
  // The state byte is written after both texts.
  EXPECT_EQ(Get8(kRecord + 64), 0);
}

TEST(TextPanelInitialiser, JumpsOutOfTheRoutine) {
  struct Case {
    const char* name;
    u32 target;
    u32 landing;
    // The stack pointer expected at the landing. Entering at 0x0024ED70 still gives back the
    // 48-byte frame, while the two direct jumps leave with it in place.
    u32 sp;
  };
  const Case cases[] = {
      {"the frame release", 0x0024ED70, game::kInitEnd, kTestSp},
      {"a word past the routine", 0x00123450, 0x00123450, kTestSp - 48},
      {"a word below the routine", game::kWindowInit - 4, game::kWindowInit - 4, kTestSp - 48},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    Rows rows({game::kWindowInit});
    StandIns s;
    s.Add(k.landing);
    s.Add(game::kStringCopy);
    LayFixtures(k.target, 0x0024ED04);
    lifted::Context ctx = NewGuestContext();
    SetUpCall(ctx, 2, kBodyText);
    zo2zori::Dispatch(ctx, game::kWindowInit);
    ASSERT_EQ(s.Calls(k.landing).size(), 1u);
    EXPECT_EQ(s.Calls(k.landing)[0].Sp(), k.sp);
    // The colour switch comes before both copies, so a jump taken there must leave without copying
    // either text.
    EXPECT_TRUE(s.Calls(game::kStringCopy).empty());
    // The rectangles are in place, the join was not reached.
    EXPECT_EQ(GetF32(kRecord + 16), 156.0f);
    EXPECT_EQ(Get8(kRecord + 89), kFill);
  }
}

TEST(TextPanelInitialiser, BudgetSweepOverEveryPath) {
  // Each row is a colour target and a sound target. 0x0024ED40 is the return address of the title
  // copy, so that row enters just after it.
  const u32 targets[][2] = {{0x0024EC2C, 0x0024ED04}, {0x0024EC48, 0x0024ED08}, {0x0024EC88, 0x0024ED0C},
                            {0x0024ECA8, 0x0024ED04}, {0x0024EC84, 0x0024ED14}, {0x0024ED40, 0x0024ED04}};
  for (const auto& t : targets) {
    for (u32 body : {kBodyText, 0u}) {
      SCOPED_TRACE(std::to_string(t[0]) + " " + std::to_string(body));
      ResetRuntime();
      Rows rows({game::kWindowInit});
      StandIns s;
      s.Add(game::kStringCopy);
      const auto units = BudgetSweep(
          [&](lifted::Context& ctx) {
            // The fixtures are laid again inside the closure, so that every run begins from the
            // same record and tables.
            LayFixtures(t[0], t[1]);
            SetUpCall(ctx, 2, body);
            // The list of calls grows from run to run, so only those made after this mark are
            // counted for the present run.
            const size_t mark = s.Order().size();
            std::vector<std::string> slips;
            CallGuestChecked(ctx, game::kWindowInit, Returns::kNothing, &slips);
            std::string left;
            // The result of a run is turned into one string: 96 record words, the number of calls
            // and the final stack pointer. A difference in any of them makes the strings differ.
            for (u32 w : GetWords(kRecord, kRecordSize / 4)) left += std::to_string(w) + " ";
            left += std::to_string(s.Order().size() - mark) + " " + std::to_string(ctx.gpr[lifted::kSp]);
            return left;
          },
          game::kWindowInit, game::kInitEnd);
      EXPECT_FALSE(units.empty());
    }
  }
}

}  // namespace
