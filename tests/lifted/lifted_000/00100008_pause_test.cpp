// Tests of the pause menu, its drawing and the map overlay of the game's start-up slice
// (generated/guest/lifted_000/00100008.cpp): the records and arguments of the backdrop and the
// pause box, and the two frame loops of their own run frame by frame with a scripted pad: the
// opening, menu, prompt and closing states, the linked exchange of mode 1, the silenced and
// restored voices, the extra swap and the display records' FBP fields, with stand-ins for every
// routine of other slices.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// ============================================================================================
// Pause menu drawing
// ============================================================================================

TEST(PauseDrawing, TheBackdropIsOneDimmedSpriteOfTheKeptPicture) {
  // The sprite routine gets its records by address. Arg(0) is kTestSp - 0x50, inside the
  // backdrop's own stack frame, so the test captures the three windows when the call happens and
  // does not read that memory after the return.
  GuestTable table;
  AddGameRow(table, game::kBackdrop);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kSync);
  stand_ins.Add(game::kSprite10C950);
  stand_ins.Capture(game::kSprite10C950, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32),
                                 StandIns::AtRegister(lifted::kA3, 16)});
  // The three floats differ so that each texture coordinate shows its source: 0.25 is used for
  // both u and v of the first corner, 640.5 and 224.5 for the second.
  PutF32(0x0043D484, 0.25f);
  PutF32(0x0043D488, 640.5f);
  PutF32(0x0043D48C, 224.5f);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kBackdrop);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kSync, game::kSprite10C950}));
  const RecordedCall& sprite = stand_ins.Calls(game::kSprite10C950)[0];
  EXPECT_EQ(WordsOf(sprite.windows[0]), (std::vector<u32>{0x20, 0x20, 0x20, 0x80}));
  // Corner positions are in sixteenths of a pixel: 0x9400 - 0x6C00 = 0x2800 is 640 pixels and
  // 0x8700 - 0x7900 = 0xE00 is 224 lines, both centred on 0x8000.
  EXPECT_EQ(WordsOf(sprite.windows[1]), (std::vector<u32>{0x6C00, 0x7900, 0x10, 0, 0x9400, 0x8700, 0xFFFFFF, 0}));
  EXPECT_EQ(WordsOf(sprite.windows[2]),
            (std::vector<u32>{Bits(0.25f), Bits(0.25f), Bits(640.5f), Bits(224.5f)}));
  EXPECT_EQ(sprite.Arg(2), 0x8007F40628129180ull);
  EXPECT_EQ(sprite.Arg(4), 0x304B4000u);
  EXPECT_EQ(sprite.Arg(0), kTestSp - 0x50);
}

TEST(PauseDrawing, ThePauseBoxDrawsItsNinePiecesByTheModeByte) {
  struct Piece {
    u32 x, y, w, h;
    float u, v;
  };
  // Six pieces are drawn the same way for each mode byte tried and always come before the label
  // row, so the expected list is these six followed by one of the two rows below.
  const std::vector<Piece> common = {{226, 184, 188, 28, 0, 0},  {248, 224, 140, 8, 0, 28},
                                     {208, 192, 12, 36, 0, 52},  {208, 228, 12, 16, 0, 104},
                                     {420, 192, 12, 36, 12, 52}, {420, 228, 12, 16, 12, 104}};
  const std::vector<Piece> versus = {{260, 236, 116, 8, 0, 36}, {220, 236, 36, 8, 0, 120}, {380, 236, 40, 8, 0, 120}};
  const std::vector<Piece> solo = {{262, 236, 112, 8, 144, 28}, {220, 236, 38, 8, 0, 120}, {378, 236, 42, 8, 0, 120}};
  // Only mode 0 takes the solo row. 3 and 0xFF are tried besides 1 so that a test for mode 1
  // alone, or one that treats the byte as signed, would show.
  for (u8 mode : {0, 1, 3, 0xFF}) {
    SCOPED_TRACE(testing::Message() << "mode byte " << int(mode));
    GuestTable table;
    AddGameRow(table, game::kPauseBox);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kAlphaPreset);
    stand_ins.Add(game::kFlat);
    stand_ins.Add(game::kSpriteBlit);
    stand_ins.Capture(game::kFlat, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32)});
    stand_ins.Capture(game::kSpriteBlit, {StandIns::AtRegister(lifted::kT1, 16)});
    Put8(game::kGameMode, mode);
    Put64(game::kHudSheet3, 0x123456789ABCDEF0ull);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kPauseBox);  // checks f20-f31 come back
    // Twelve calls: two alpha presets around one flat rectangle, then six common pieces and three
    // of the label row.
    ASSERT_EQ(stand_ins.Order().size(), 12u);
    const auto& alpha = stand_ins.Calls(game::kAlphaPreset);
    ASSERT_EQ(alpha.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      std::vector<u64> args;
      for (int n = 0; n < 6; ++n) args.push_back(alpha[k].Arg(n));
      EXPECT_EQ(args, k == 0 ? (std::vector<u64>{2, 0, 0, 1, 0, 1}) : (std::vector<u64>{0, 2, 0, 1, 0, 1}));
    }
    EXPECT_EQ(stand_ins.Order()[0], 0x001104A0u);
    EXPECT_EQ(stand_ins.Order()[1], 0x0010CD50u);
    EXPECT_EQ(stand_ins.Order()[2], 0x001104A0u) << "the additive setting is left behind";
    const RecordedCall& flat = stand_ins.Calls(game::kFlat)[0];
    EXPECT_EQ(WordsOf(flat.windows[0]), (std::vector<u32>{64, 64, 64, 32}));
    // Measured from the screen's left edge at 0x6C00, x runs from (0x78C0 - 0x6C00) / 16 = 204 to
    // (0x8740 - 0x6C00) / 16 = 436. That is four pixels outside the pieces on either side, which
    // span 208 to 432.
    EXPECT_EQ(WordsOf(flat.windows[1]), (std::vector<u32>{0x78C0, 0x7EA0, 0xFFFF28, 16, 0x8740, 0x80C0, 0xFFFF28, 16}));
    EXPECT_EQ(flat.Arg(2), 0x20234000u);
    std::vector<Piece> want = common;
    const std::vector<Piece>& row = mode == 0 ? solo : versus;
    want.insert(want.end(), row.begin(), row.end());
    const auto& pieces = stand_ins.Calls(game::kSpriteBlit);
    ASSERT_EQ(pieces.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
      SCOPED_TRACE(testing::Message() << "piece " << i + 1);
      const RecordedCall& p = pieces[i];
      EXPECT_EQ((std::vector<u64>{p.Arg(0), p.Arg(1), p.Arg(2), p.Arg(3)}),
                (std::vector<u64>{want[i].x, want[i].y, want[i].w, want[i].h}));
      EXPECT_EQ(p.fpr[0], Bits(want[i].u));
      EXPECT_EQ(p.fpr[1], Bits(want[i].v));
      EXPECT_EQ(p.Arg(4), 0x123456789ABCDEF0ull);
      EXPECT_EQ(WordsOf(p.windows[0]), (std::vector<u32>{208, 143, 24, 128}));
    }
    // Each call returns to its own place: the label row of mode 0 is written after the other's.
    std::vector<u32> ras;
    // Call sites lie 8 bytes apart, the first returning to kPauseBox + 16. Sites 0 to 2 are the
    // presets and the rectangle, 3 to 8 the common pieces. The label rows have separate sites:
    // mode 0 goes from site 8 straight to site 12, which returns to kPauseBox + 112.
    for (u32 n : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) ras.push_back(game::kPauseBox + 8 * n + 16);
    for (u32 n : mode == 0 ? std::vector<u32>{12, 13, 14} : std::vector<u32>{9, 10, 11}) {
      ras.push_back(game::kPauseBox + 8 * n + 16);
    }
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
  }
}

// ============================================================================================
// The pause menu and the map overlay, frame by frame
// ============================================================================================

constexpr u32 kDisp[4] = {0x002B8FA0, 0x002B8FC8, 0x002B91D0, 0x002B91F8};

// Voices: slot i active when i % 3 != 2, exempt when i % 5 == 4; voice number 100 + i, level
// 1000 + i.
void LayVoices() {
  // Slots are 128 bytes and are cleared first, so only the four fields written here carry
  // information. Voice number and level both encode the slot, so a recorded command such as (107,
  // 1007) can come from slot 7 alone. No level is zero, which keeps a restore distinct from a
  // silencing command.
  for (u32 i = 0; i < 63; ++i) {
    const u32 s = game::kSoundVoiceSlots + 128 * i;
    PutBytes(s, std::vector<u8>(128, 0));
    Put8(s, i % 3 != 2 ? 1 : 0);
    Put8(s + 0x44, i % 5 == 4 ? 1 : 0);
    Put16(s + 0x0E, static_cast<u16>(1000 + i));
    Put16(s + 0x36, static_cast<u16>(100 + i));
  }
}
// Must agree with the active and exempt patterns of LayVoices. It holds for 34 of the 63 slots: 42
// are active, and 8 of those (4, 9, 19, 24 and so on) are exempt.
bool Live(u32 i) { return i % 3 != 2 && i % 5 != 4; }

// Display records with FBP 0x101..0x104 and other bits that must stay.
void LayDisplays() {
  // The low nine bits of the constant are zero, so the OR puts 0x101 + k into the FBP field
  // without touching a neighbouring bit.
  for (u32 k = 0; k < 4; ++k) Put64(kDisp[k], 0xABCD000012345E00ull | (0x101 + k));
}

// The pad halfwords of port 0 and 1 for frame k.
using PadScript = std::function<std::pair<u16, u16>(u32 frame)>;

// Fixture for one run of a frame loop. Its pad stub captures this, so a LoopRun must stay where it
// was built and must not be copied or moved.
struct LoopRun {
  GuestTable table;
  StandIns stand_ins;
  u32 frame = 0;  // frames begun (calls of the pad edge update)
  PadScript pad = [](u32) { return std::pair<u16, u16>{0, 0}; };
  std::function<void(u32 frame)> each_frame;

  LoopRun(u32 routine, std::initializer_list<u32> callees) {
    AddGameRow(table, routine);
    table.Register();
    for (u32 a : callees) stand_ins.Add(a);
    // The pad update acts as the frame clock. The script is asked first, then each_frame runs and
    // may overwrite what the pad wrote, and the counter advances last. Stubs called later in frame
    // n therefore see frame == n + 1.
    stand_ins.Add(game::kPadEdge, [this](Context&) {
      const auto [p0, p1] = pad(frame);
      Put16(game::kPadHeld, p0);
      Put16(0x002AD132, p1);
      if (each_frame) each_frame(frame);
      ++frame;
    });
    // The set-up of the first double buffer rewrites its display records.
    stand_ins.Add(game::kDoubleBufferSetUp, [](Context&) {
      // Values 0x1F0 and 0x1F1 appear nowhere else. If the loop read the FBP fields only after the
      // set-up, or wrote them back before the closing one, these would turn up in the final check.
      Put64(game::kDispfb0, 0xABCD000012345E00ull | 0x1F0);
      Put64(game::kDispfb1, 0xABCD000012345E00ull | 0x1F1);
    });
    // Guest memory is laid out here, so a test that changes voices, displays or the combined
    // button words has to do it after construction.
    LayVoices();
    LayDisplays();
    Put32(game::kCombined, 0);
    Put32(game::kPrevCombinedNot, 0);
  }
  size_t Count(u32 a) const { return stand_ins.Calls(a).size(); }
};

constexpr std::initializer_list<u32> kPauseCallees = {
    // clang-format off
    0x00278130, 0x0027A2F0, 0x0027A530, 0x00277D38, 0x001129A8, 0x00281C38, 0x00110610, 0x00199AD0,
    0x0010A840, 0x00277438, 0x0027FC90, 0x00280998, 0x00280510, 0x00280610, 0x001104A0, 0x001036E0,
    0x00102D88, 0x00199D00, 0x001AE008, 0x00199810, 0x00277010, 0x00112AE0};
    // clang-format on

// Checks the voices silenced on entry and restored on exit, and the restored display records.
void ExpectVoicesAndDisplays(const StandIns& s, const std::vector<u32>& restored_live) {
  // The expected list is strictly ordered: all silencing commands with level 0 in ascending slot
  // order, then all restoring ones. With slot 0 live, it contributes (100, 0) to the first part
  // and (100, 1000) to the second.
  std::vector<std::pair<u64, u64>> calls;
  for (const RecordedCall& call : s.Calls(game::kVoiceCommand)) calls.push_back({call.Arg(1), call.Arg(2)});
  std::vector<std::pair<u64, u64>> want;
  for (u32 i = 0; i < 63; ++i) {
    if (Live(i)) want.push_back({100 + i, 0});
  }
  for (u32 i : restored_live) want.push_back({100 + i, 1000 + i});
  EXPECT_EQ(calls, want);
  EXPECT_EQ(s.Calls(game::kSendQueue).size(), 2u);
  for (u32 k = 0; k < 4; ++k) {
    // LayDisplays gave the second buffer 0x103 and 0x104, yet all four records must end with the
    // first buffer's pair. Records 2 and 3 thus take the values of 0 and 1, while the bits above
    // the field stay as laid.
    const u32 fbp = k % 2 == 0 ? 0x101 : 0x102;  // display record 0's and 1's of the first buffer
    EXPECT_EQ(Get64(kDisp[k]), 0xABCD000012345E00ull | fbp) << std::hex << kDisp[k];
  }
}

// The restore list for runs in which no voice changes state during the pause, so what was silenced
// at entry is exactly what comes back.
std::vector<u32> AllLive() {
  std::vector<u32> out;
  for (u32 i = 0; i < 63; ++i) {
    if (Live(i)) out.push_back(i);
  }
  return out;
}

struct PauseResult {
  GuestResult r;
  RecordList<u32> heads;
};
PauseResult RunPause() {
  Context ctx = NewGuestContext();
  // The recorder has to be attached to the context before the call. Its list is copied into the
  // result because the recorder itself ends with this function.
  LoopHeads heads(ctx);
  PauseResult out;
  out.r = CallGuest(ctx, game::kPauseMenu, Returns::kWordPair);
  out.heads = heads.Heads();
  return out;
}

size_t CountOf(const RecordList<u32>& v, u32 x) { return static_cast<size_t>(std::count(v.begin(), v.end(), x)); }

TEST(PauseMenu, AHeldStartIsIgnoredAndANewStartResumesFourFramesLater) {
  LoopRun run(game::kPauseMenu, kPauseCallees);
  // Frames 0 to 9 ignore input altogether. Holding Start until frame 11 also covers the first two
  // frames that do listen, where a button that was already down must not count as new.
  Put8(game::kGameMode, 0);
  // Start held in frames 0-11, released, pressed again in frame 15.
  run.pad = [](u32 f) { return std::pair<u16, u16>{static_cast<u16>(f < 12 || f == 15 ? 0x0008 : 0), 0}; };
  Poison(game::kInputBlock, 0x30, 0x00);
  const PauseResult p = RunPause();
  EXPECT_EQ(p.r.Word(), -1);
  EXPECT_EQ(static_cast<i32>(p.r.v1), 1);
  EXPECT_EQ(run.frame, 20u) << "frames 16-19 drawn after the choice";
  // 19 completed frames: no extra swap.
  EXPECT_EQ(run.Count(game::kSwapA), 20u);
  // These are guest addresses of loop heads: the frame loop and its drawing part are entered once
  // per frame, while the silencing and the restoring loop each walk all 63 voice slots.
  EXPECT_EQ(CountOf(p.heads, 0x1031F0), 20u);
  EXPECT_EQ(CountOf(p.heads, 0x103364), 20u);
  EXPECT_EQ(CountOf(p.heads, 0x103118), 63u);
  EXPECT_EQ(CountOf(p.heads, 0x103530), 63u);
  EXPECT_EQ(GetBytes(game::kInputBlock, 0x30), std::vector<u8>(0x30, 0)) << "a resume writes no flags";
  EXPECT_EQ(run.Count(game::kPauseBox), 20u);
  ExpectVoicesAndDisplays(run.stand_ins, AllLive());
  // Entry and exit set-ups of the first double buffer.
  const auto& setups = run.stand_ins.Calls(game::kDoubleBufferSetUp);
  // Both calls name the same buffer and differ only in the fifth and sixth arguments, so the
  // closing call has to come after the last menu frame to put the play settings back.
  ASSERT_EQ(setups.size(), 2u);
  std::vector<u64> in, out;
  for (int n = 0; n < 7; ++n) {
    in.push_back(setups[0].Arg(n));
    out.push_back(setups[1].Arg(n));
  }
  EXPECT_EQ(in, (std::vector<u64>{0x2B8F90, 0, 640, 224, 0, 0, 1}));
  EXPECT_EQ(out, (std::vector<u64>{0x2B8F90, 0, 640, 224, 3, 0x31, 1}));
  const auto& z = run.stand_ins.Calls(0x00110610);
  EXPECT_EQ((std::vector<u64>{z[0].Arg(0), z[0].Arg(1), z[0].Arg(2), z[0].Arg(3)}),
            (std::vector<u64>{0x1180, 0x31, 1, 1}));
  EXPECT_EQ(z[1].Arg(2), 0u);
  const RecordedCall& status = run.stand_ins.Calls(game::kSoundCommand)[0];
  EXPECT_EQ((std::vector<u64>{status.Arg(0), status.Arg(1), status.Arg(2)}), (std::vector<u64>{1, 0x81020, 0x42F780}));
}

TEST(PauseMenu, ChoicesByModeAndPrompt) {
  struct Case {
    const char* what;
    u8 mode;
    PadScript pad;
    i32 result;
    // A choice made in frame n ends the run after n + 5 frames: the frame of the choice and four
    // more. Select in frame 10 gives 15, and Circle accepted in frame 154 gives 159.
    u32 frames;          // frames begun
    bool prompt;         // the confirmation prompt was opened
    std::vector<std::pair<u32, u8>> flags;  // quit flags expected
  };
  // Turns a sparse list of presses into a pad script. A frame that is not listed reads as no
  // buttons on either port, so a single entry is a one-frame press and the same button in
  // consecutive entries is a held one.
  auto at = [](std::map<u32, std::pair<u16, u16>> presses) {
    return PadScript([presses](u32 f) {
      const auto it = presses.find(f);
      return it == presses.end() ? std::pair<u16, u16>{0, 0} : it->second;
    });
  };
  // clang-format off
  const Case cases[] = {
      {"mode 2: Select quits", 2, at({{10, {0x0001, 0}}}), -2, 15, false, {{0x2B68ED, 3}, {0x2B6903, 3}}},
      {"mode 3: port 1's Select quits", 3, at({{12, {0, 0x0001}}}), -2, 17, false, {{0x2B68ED, 3}, {0x2B6903, 3}}},
      {"mode 3: port 1's Start resumes", 3, at({{11, {0, 0x0008}}}), -1, 16, false, {}},
      {"mode 0: Select opens the prompt, Circle at its 144th frame resumes", 0,
       at({{10, {0x0001, 0}}, {100, {0x4000, 0}}, {152, {0x2000, 0}}, {154, {0x2000, 0}}}), -1, 159, true, {}},
      {"mode 0: Cross in the prompt quits and wins over Circle", 0,
       at({{10, {0x0001, 0}}, {160, {0x6000, 0}}}), -2, 165, true,
       {{0x2B68F6, 1}, {0x2B68ED, 4}, {0x2B6908, 1}}},
      {"mode 0: Start and Select together open the prompt and resume", 0, at({{10, {0x0009, 0}}}), -1, 15, true, {}},
      {"the first ten frames ignore input", 2, at({{9, {0x0001, 0}}, {10, {0x0001, 0}}, {11, {0, 0}}, {12, {8, 0}}}),
       -1, 17, false, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LoopRun run(game::kPauseMenu, kPauseCallees);
    // Guest memory is not reset between these cases, so the bytes a quit may set are cleared here.
    // Otherwise a flag left by an earlier case could pass for one of this run.
    Put8(game::kGameMode, k.mode);
    Put8(game::kModeByte09, 1);
    // A marker value: quitting zeroes the halfword, resuming must leave it alone.
    Put16(game::kFadeValue, 0x5555);
    Poison(game::kInputBlock, 2, 0);
    Put8(game::kOutcome, 0);
    Put8(game::kResultCode, 0);
    Put8(game::kPaused, 0);
    run.pad = k.pad;
    const PauseResult p = RunPause();
    EXPECT_EQ(p.r.Word(), k.result);
    EXPECT_EQ(run.frame, k.frames);
    EXPECT_EQ(run.Count(game::kMessageOpen), k.prompt ? 1u : 0u);
    if (k.prompt) {
      EXPECT_EQ(run.stand_ins.Calls(game::kMessageOpen)[0].Arg(0), 1u) << "the variant of byte 0x2b6909";
      // The box is still drawn in frame 10, the one in which Select opens the prompt, which makes
      // frames 0 to 10, eleven in all. The count holds for every prompt case because each opens it
      // in frame 10.
      EXPECT_EQ(run.Count(game::kPauseBox), 11u) << "no pause box once the prompt is open";
    }
    // The last frame begun does not count as completed. 15 frames leave 14 completed, an even
    // number, so one more swap is made and 16 are expected; 16 frames leave 15 completed and need
    // none.
    EXPECT_EQ(run.Count(game::kSwapA), k.frames + ((k.frames - 1) % 2 == 0 ? 1 : 0));
    for (const auto& [address, value] : k.flags) EXPECT_EQ(Get8(address), value) << std::hex << address;
    EXPECT_EQ(Get16(game::kFadeValue), k.result == -2 ? 0 : 0x5555);
  }
}

TEST(PauseMenu, ModeOneExchangesThePadWordsThroughTheModuleLink) {
  LoopRun run(game::kPauseMenu, kPauseCallees);
  Put8(game::kGameMode, 1);
  Put8(game::kLeaveFlag, 0);
  // The value changes with each frame, so a sent halfword tells which frame it was taken from.
  run.pad = [](u32 f) { return std::pair<u16, u16>{static_cast<u16>(0x0100 + f), 0}; };
  run.stand_ins.Add(game::kModuleUpdate, StandIns::Returns(3));
  // Bit 4 of the status lets the loop send and bit 8 lets it receive, so with both set each frame
  // makes a push and a pull.
  run.stand_ins.Add(game::kLinkExchangeStep, StandIns::Returns(4 | 8));
  // The modules send back the other side's pad: Start from frame 12 on.
  run.stand_ins.Add(game::kPull, [&run](Context&) {
    // The pulled records, and not the local pad, decide the menu. The frame counter has already
    // advanced when this runs, so a count above 12 means frame 12 and later, and the run ends
    // after 12 + 5 = 17 frames.
    Put16(game::kPairRecords, 0x0040);
    Put16(0x0042B16C, run.frame > 12 ? 0x0008 : 0);
  });
  std::vector<u32> sent;
  run.stand_ins.Add(game::kPush280510, [&sent](Context& c) {
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA0]), 0x0042B120u);
    // The outgoing halfword is reused each frame and has to be read during the call; after the run
    // only the last value would be left.
    sent.push_back(Get16(game::kOutgoing));
  });
  const PauseResult p = RunPause();
  EXPECT_EQ(p.r.Word(), -1);
  EXPECT_EQ(static_cast<i32>(p.r.v1), 3);
  EXPECT_EQ(run.frame, 17u);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], 0x0100) << "port 0's buttons of the frame";
  EXPECT_EQ(sent[5], 0x0105);
  // The combined word is the OR of both sides, 0x0040 | 0x0008 = 0x0048. The two separate words
  // are then read from the routine's stack frame, which begins 0x220 bytes below the test's stack
  // pointer.
  EXPECT_EQ(Get32(game::kCombined), 0x0048u);
  EXPECT_EQ(Get32(kTestSp - 0x220 + 0x40), 0x0040u);
  EXPECT_EQ(Get32(kTestSp - 0x220 + 0x44), 0x0008u);
}

TEST(PauseMenu, ModeOneEndsAtOnceOnALinkFailureOrASortieOutcome) {
  {
    SCOPED_TRACE("the module update fails");
    LoopRun run(game::kPauseMenu, kPauseCallees);
    Put8(game::kGameMode, 1);
    Put8(game::kLeaveFlag, 0);
    Put8(0x002B690B, 0);
    run.stand_ins.Add(game::kModuleUpdate, StandIns::Returns(Arg32(0xFFFFFFFF)));
    const PauseResult p = RunPause();
    EXPECT_EQ(p.r.Word(), -2);
    EXPECT_EQ(static_cast<i32>(p.r.v1), 3);
    EXPECT_EQ(Get8(0x002B690B), 1);
    EXPECT_EQ(Get8(game::kFadeState), 5);
    EXPECT_EQ(Get8(game::kResultCode), 3);
    // The run stops inside its first frame, before any drawing and without the four closing
    // frames. Zero completed frames is an even count, hence one regular swap and one extra.
    EXPECT_EQ(run.Count(game::kSwapA), 2u) << "no frame completed: the extra swap";
    EXPECT_EQ(run.Count(game::kBackdrop), 0u);
  }
  {
    SCOPED_TRACE("the link reports failure");
    LoopRun run(game::kPauseMenu, kPauseCallees);
    Put8(game::kGameMode, 1);
    Put8(game::kLeaveFlag, 0);
    Put8(0x002B690B, 0);
    run.stand_ins.Add(game::kModuleUpdate, StandIns::Returns(3));
    // Status bit 0x10 means failure even though the module update itself succeeded, and it leads
    // to the same quit result and the same byte at 0x002B690B.
    run.stand_ins.Add(game::kLinkExchangeStep, StandIns::Returns(0x10));
    EXPECT_EQ(RunPause().r.Word(), -2);
    EXPECT_EQ(Get8(0x002B690B), 1);
  }
  {
    SCOPED_TRACE("the sortie ended");
    LoopRun run(game::kPauseMenu, kPauseCallees);
    Put8(game::kGameMode, 1);
    Put8(game::kLeaveFlag, 2);
    Put8(game::kFadeState, 0);
    const PauseResult p = RunPause();
    EXPECT_EQ(CountOf(p.heads, 0x103258), 1u);
    EXPECT_EQ(CountOf(p.heads, 0x103280), 1u);
    // The outcome is tested before the link is touched, so no module update happens. Unlike the
    // two failures above, this way out leaves the fade state at 0.
    EXPECT_EQ(run.Count(game::kModuleUpdate), 0u);
    EXPECT_EQ(Get8(game::kFadeState), 0) << "no quit flags";
  }
}

TEST(PauseMenu, VoicesAreRestoredByTheirStateAtExit) {
  LoopRun run(game::kPauseMenu, kPauseCallees);
  Put8(game::kGameMode, 2);
  run.pad = [](u32 f) { return std::pair<u16, u16>{static_cast<u16>(f == 10 ? 0x0008 : 0), 0}; };
  // During the pause slot 0 stops, slot 2 starts and slot 3 becomes exempt.
  run.each_frame = [](u32 f) {
    // The change comes after the silencing pass at entry and before the restoring pass at exit, so
    // the two passes see different voice states.
    if (f != 3) return;
    Put8(game::kSoundVoiceSlots, 0);
    Put8(game::kSoundVoiceSlots + 2 * 128, 1);
    Put8(game::kSoundVoiceSlots + 3 * 128 + 0x44, 1);
  };
  // The saved levels form an array of words at +0x60 of the stack frame, one per slot. Slot 2 is
  // inactive at entry, so its word is not filled and keeps what lay on the stack. Planting 0x77
  // there makes that visible when the slot is active at exit.
  Put32(kTestSp - 0x220 + 0x60 + 4 * 2, 0x77);  // slot 2's array word, never saved
  RunPause();
  std::vector<std::pair<u64, u64>> restored;
  for (const RecordedCall& call : run.stand_ins.Calls(game::kVoiceCommand)) {
    // Silencing commands carry level 0, so a nonzero level picks out the restoring ones.
    if (call.Arg(2) != 0) restored.push_back({call.Arg(1), call.Arg(2)});
  }
  ASSERT_GE(restored.size(), 2u);
  EXPECT_EQ(restored[0], (std::pair<u64, u64>{101, 1001}));
  EXPECT_EQ(restored[1], (std::pair<u64, u64>{102, 0x77})) << "slot 2 gets its array word";
  for (const auto& [voice, level] : restored) {
    EXPECT_NE(voice, 100u) << "slot 0 stopped";
    EXPECT_NE(voice, 103u) << "slot 3 exempt";
  }
}

TEST(PauseMenu, EachCallReturnsToItsOwnPlaceOnEveryPath) {
  // The frame's calls count from 0x1031f0, the drawing's from 0x103364 and the closing's from
  // 0x1034d0; the link's calls of mode 1 and the pause box keep their places when the others
  // are left out.
  struct Site {
    u32 routine;
    // Counted from zero: 15 is the sixteenth call, and for the buffer set-up 1 is the closing one.
    // With -1 on the swap routine, a case also shows that no extra swap with its other return
    // address took place.
    int k;  // the routine's k-th call; -1: every call
    u32 ra;
  };
  struct Case {
    const char* what;
    u8 mode;
    u32 status;  // the link exchange step's status bits in mode 1
    std::map<u32, std::pair<u16, u16>> presses;
    std::vector<Site> sites;
  };
  // clang-format off
  const Case cases[] = {
      {"mode 1, the link sends and receives", 1, 4 | 8, {{12, {0x0008, 0}}},
       {{game::kModuleUpdate, -1, 0x00103210}, {game::kLinkExchangeStep, -1, 0x00103218},
        {game::kPush280510, -1, 0x00103220}, {game::kPull, -1, 0x00103228}}},
      {"mode 1, the link only receives", 1, 8, {{12, {0x0008, 0}}},
       {{game::kModuleUpdate, -1, 0x00103210}, {game::kPull, -1, 0x00103228}, {game::kBackdrop, -1, 0x00103374},
        {game::kPauseBox, -1, 0x0010337C}}},
      {"mode 0, the prompt", 0, 0, {{10, {0x0001, 0}}, {160, {0x2000, 0}}},
       {{game::kPauseBox, -1, 0x0010337C}, {game::kMessageDraw, -1, 0x00103384}, {game::kPoll, -1, 0x00103394},
        {game::kMessageOpen, -1, 0x0010339C}, {game::kDebugDraw, -1, 0x001033A4},
        {game::kDoubleBufferSetUp, 1, 0x001034E0}, {0x00112AE0, 0, 0x001034E8}}},
      {"mode 2, an even count of completed frames and the extra swap", 2, 0, {{10, {0x0008, 0}}},
       {{game::kSwapA, 15, 0x001034D8}, {game::kDoubleBufferSetUp, 1, 0x001034E0}, {0x00112AE0, 0, 0x001034E8}}},
      {"mode 2, an odd count of completed frames", 2, 0, {{11, {0x0008, 0}}},
       {{game::kSwapA, -1, 0x001031F8}, {game::kDoubleBufferSetUp, 1, 0x001034E0}, {0x00112AE0, 0, 0x001034E8}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The reset has to come before LoopRun, whose constructor writes the voices and display
    // records that the loop reads.
    ResetRuntime();  // fresh guest memory for each run
    LoopRun run(game::kPauseMenu, kPauseCallees);
    Put8(game::kGameMode, k.mode);
    Put8(game::kLeaveFlag, 0);
    run.stand_ins.Add(game::kModuleUpdate, StandIns::Returns(3));
    // Only some cases set the send bit. Without it the push at 0x00103220 is skipped, yet the pull
    // must still return to 0x00103228.
    run.stand_ins.Add(game::kLinkExchangeStep, StandIns::Returns(k.status));
    const std::map<u32, std::pair<u16, u16>> presses = k.presses;
    run.pad = [presses](u32 f) {
      const auto it = presses.find(f);
      return it == presses.end() ? std::pair<u16, u16>{0, 0} : it->second;
    };
    // In mode 1 the buttons come back through the link's record.
    run.each_frame = [presses](u32 f) {
      // This runs within the pad update, ahead of the link steps. The pull stub here writes
      // nothing, so the record keeps this value until the loop reads it.
      const auto it = presses.find(f);
      Put16(game::kPairRecords, it == presses.end() ? 0 : it->second.first);
    };
    RunPause();
    for (const Site& site : k.sites) {
      const auto& calls = run.stand_ins.Calls(site.routine);
      // A routine that was never called would pass the loop over its calls without a single check,
      // so an empty list has to fail first.
      ASSERT_FALSE(calls.empty()) << std::hex << site.routine;
      if (site.k < 0) {
        for (const RecordedCall& call : calls) EXPECT_EQ(call.Ra(), site.ra) << std::hex << site.routine;
      } else {
        ASSERT_GT(calls.size(), static_cast<size_t>(site.k)) << std::hex << site.routine;
        EXPECT_EQ(calls[static_cast<size_t>(site.k)].Ra(), site.ra) << std::hex << site.routine;
      }
    }
  }
}

// ---- map overlay ----

constexpr std::initializer_list<u32> kMapCallees = {
    // clang-format off
    0x0019BBE0, 0x00278130, 0x0027A2F0, 0x0027A530, 0x00277D38, 0x00198770, 0x0019BB10, 0x00110610,
    0x0010A840, 0x00277438, 0x00281C38, 0x001AE008, 0x0019BD58, 0x00277010, 0x00196FE0};
    // clang-format on

TEST(MapOverlay, RunsUntilTheOverlayAnswersMinusOneOrMinusTwo) {
  struct Case {
    // Any answer other than -1 and -2 keeps the overlay open, including the positive values 5, 1
    // and 0x7FFFFFFF.
    std::vector<i64> answers;  // F_0019BD58's answers, one per frame
    u32 frames;
    u32 swaps;
  } cases[] = {
      // clang-format off
      {{0, 5, 1, -1}, 4, 4},    // three completed frames: odd, no extra swap
      {{0, -2}, 2, 2},          // one completed
      {{-1}, 1, 2},             // none completed: the extra swap
      {{0, 0, 0x7FFFFFFF, 0, -2}, 5, 6},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.answers.size() << " frames");
    LoopRun run(game::kMap, kMapCallees);
    // The buttons differ in each frame so that the previous frame's value can be recognised in the
    // next frame's second argument.
    run.pad = [](u32 f) { return std::pair<u16, u16>{static_cast<u16>(f == 0 ? 0x0020 : 0x1000 + f), 0}; };
    std::vector<StandIns::Behaviour> answers;
    for (i64 a : k.answers) answers.push_back(StandIns::Returns(static_cast<u64>(a)));
    run.stand_ins.Add(0x0019BD58, StandIns::Script(answers));
    // Both words start with leftovers that must not reach the first call, and both must be zero
    // again at the end.
    Put32(game::kFrameLoopButtons, 0x1234);
    Put32(game::kNotHeld0, 0x5678);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kMap);
    EXPECT_EQ(static_cast<i64>(r.v0), k.answers.back());
    EXPECT_EQ(run.frame, k.frames);
    EXPECT_EQ(run.Count(game::kSwapA), k.swaps);
    // The frame in which the overlay gives its final answer ends before the debug drawing, so
    // there is one fewer than frames begun.
    EXPECT_EQ(run.Count(game::kDebugDraw), k.frames - 1);
    EXPECT_EQ(CountOf(heads.Heads(), 0x102BF8), k.frames);
    EXPECT_EQ(CountOf(heads.Heads(), 0x102B50), 63u);
    EXPECT_EQ(CountOf(heads.Heads(), 0x102CA8), 63u);
    // The buttons: a held one is not new in the first frame.
    const auto& calls = run.stand_ins.Calls(0x0019BD58);
    EXPECT_EQ(calls[0].Arg(0), 0x20u);
    EXPECT_EQ(calls[0].Arg(1), 0u);
    for (size_t f = 1; f < calls.size(); ++f) {
      EXPECT_EQ(calls[f].Arg(0), 0x1000u + f);
      // The second argument is the complement of the previous frame's buttons, a mask for finding
      // new presses. In frame 1 it is ~0x20, or 0xFFFFFFDF. In frame 0 it is zero, which marks
      // every button as already held.
      EXPECT_EQ(calls[f].Arg(1), Arg32(~static_cast<u32>(calls[f - 1].Arg(0))));
    }
    EXPECT_EQ(Get32(game::kFrameLoopButtons), 0u);
    EXPECT_EQ(Get32(game::kNotHeld0), 0u);
    ExpectVoicesAndDisplays(run.stand_ins, AllLive());
    EXPECT_EQ(run.stand_ins.Calls(0x0019BBE0)[0].Arg(0), 0x398580u);
    const RecordedCall& sound = run.stand_ins.Calls(game::kSound)[0];
    EXPECT_EQ((std::vector<u64>{sound.Arg(0), sound.Arg(1)}), (std::vector<u64>{40, 0x7F}));
    const auto& sheets = run.stand_ins.Calls(0x0019BB10);
    EXPECT_EQ((std::vector<u64>{sheets[0].Arg(0), sheets[1].Arg(0)}), (std::vector<u64>{0, 1}));
    EXPECT_EQ(run.Count(0x00196FE0), 1u);
    // The closing calls keep their places with or without the extra swap.
    if (k.swaps > k.frames) {
      EXPECT_EQ(run.stand_ins.Calls(game::kSwapA)[k.swaps - 1].Ra(), 0x00102C78u);
    }
    EXPECT_EQ(run.stand_ins.Calls(0x00196FE0)[0].Ra(), 0x00102C80u);
    EXPECT_EQ(sheets[1].Ra(), 0x00102C88u);
    EXPECT_EQ(run.stand_ins.Calls(0x00110610)[1].Ra(), 0x00102C90u);
  }
}

}  // namespace
