// The colour preset screen at its interface: the init byte for byte on poisoned memory (state
// record laid from its tables, the colour cache and the saved set), then the update frame by
// frame over MenuPadWord sequences with recording stand-ins for the widgets, sounds, lookups and
// the palette queue, and the pass-B removal.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecord = 0x01C10000, kData = 0x01C30000;
constexpr u32 kSlot = 4, kNameKey = 3, kNumberKey = 7, kAssembly = 1;
constexpr u32 kConfirm = 0x20000000, kCancel = 0x40000000;

// Address of the first word of colour i in group o. Five colours of three words fill 0x3C bytes of
// each 0x40 byte group and leave one word unused. Current(2, 4) is kData + 0x8DE0 + 0x300 + 0x80 +
// 0x30 = kData + 0x9190.
u32 Current(u32 o, u32 i) { return kData + 0x8DE0 + 0x300 * kAssembly + 0x40 * o + 0xC * i; }
// The saved set lies 0x100 bytes after the current one, directly behind its four groups and inside
// the same assembly's 0x300 bytes.
u32 Saved(u32 o, u32 i) { return kData + 0x8EE0 + 0x300 * kAssembly + 0x40 * o + 0xC * i; }
// Gives each word its own value, so a mixed-up group, colour or channel is visible: group 2,
// colour 4, channel 1 holds 2041.
u32 CurrentWord(u32 o, u32 i, u32 ch) { return 1000 * o + 10 * i + ch; }

// Building a Screen lays out guest memory and runs the init, so each test starts with the screen
// just opened and the init's calls already recorded.
struct Screen {
  Rows rows{game::kPresetInit, game::kPresetUpdate, game::kPresetPassB, game::kPresetBackup};
  StandIns s;
  explicit Screen(u32 variant = 2) {
    for (u32 a : {game::kHeapFree, game::kRepeatOn, game::kRepeatOff, game::kWindow, game::kBox, game::kBar,
                  game::kSound, game::kPanelPictures})
      s.Add(a);
    s.Add(game::kScreenSlot, StandIns::Returns(kSlot));
    s.Add(game::kAllocate, StandIns::Returns(kRecord));
    s.Add(game::kFindName, StandIns::Returns(kNameKey));
    s.Add(game::kFindNumber, StandIns::Returns(kNumberKey));
    s.Add(game::kFreeSpecial, StandIns::Returns(3));
    Poison(kRecord, 0x6F0);
    // The filled range reaches to +0xA500 and so covers the colours and the assembly byte at
    // +0xA43A. The real values must therefore be written after it.
    Poison(kData + 0x8000, 0x2500);
    Poison(game::kColourTableA, 256);
    Poison(game::kMenuPadWord, 0x2D0);
    Poison(game::kMenuScreenPassA - 4, 0x70);
    Poison(0x41EA80, 0x40);
    Poison(game::kSpecialRoutines, 0x20);
    Put32(game::kDataWord, kData);
    Put8(kData + 0xA43A, kAssembly);
    for (u32 o = 0; o < 4; ++o)
      for (u32 i = 0; i < 5; ++i)
        for (u32 ch = 0; ch < 3; ++ch) Put32(Current(o, i) + 4 * ch, CurrentWord(o, i, ch));
    // The variant picks one of these as the title window's left edge; the default variant 2 gives
    // 140.
    PutVec(game::kLeftEdges, {100.0f, 120.0f, 140.0f});
    // Number records 16 bytes apart: value word +0 of record n is 0x5000 + n.
    for (u32 n = 0; n < 200; ++n) Put32(game::kNumbers + 16 * n, 0x5000 + n);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {variant});
    CallGuest(ctx, game::kPresetInit);
    Put32(game::kDecided, 0);
    Put32(game::kScreenState, 0);
    // The pad word was filled with poison above and would read as held buttons on the first
    // update.
    Put32(game::kMenuPadWord, 0);
  }
  void Frame(u32 pad = 0) {
    Put32(game::kMenuPadWord, pad);
    Call(game::kPresetUpdate);
  }
  // Runs idle frames until the opening step at +0x6E4 reaches open_step, so that step itself has
  // not run yet. The counter stops at 100000, and a larger argument would never return.
  void RunTo(u32 open_step) {
    while (Get32(kRecord + 0x6E4) < open_step) Frame();
  }
  size_t Count(u32 a) const { return s.Calls(a).size(); }
};

// The record image as the init's tables give it.
std::vector<u8> ExpectedRecord(float title_x) {
  // Starts from the poison byte, so the comparison also covers the bytes that the init must leave
  // alone.
  std::vector<u8> m(0x6F0, 0xCD);
  const auto w32 = [&](u32 off, u32 v) {
    // Words are stored low byte first, as the guest's memory holds them.
    for (int i = 0; i < 4; ++i) m[off + i] = static_cast<u8>(v >> (8 * i));
  };
  const auto f = [&](u32 off, float v) { w32(off, Bits(v)); };
  // One window takes 0x50 bytes: four corner floats, ten style floats that are the same for all
  // windows, five words and two bytes. The last two bytes keep the fill.
  const auto window = [&](u32 w, float x0, float y0, float x1, float y1, i32 index, i32 delay, u32 id, i32 last,
                          u8 b4c) {
    const float style[] = {16, 16, 5, 50, 5, 125, 150, 128, 0, 0};
    f(w, x0);
    f(w + 4, y0);
    f(w + 8, x1);
    f(w + 12, y1);
    for (u32 i = 0; i < 10; ++i) f(w + 0x10 + 4 * i, style[i]);
    w32(w + 0x38, static_cast<u32>(index));
    w32(w + 0x3C, static_cast<u32>(delay));
    w32(w + 0x40, id);
    w32(w + 0x44, 1);
    w32(w + 0x48, static_cast<u32>(last));
    m[w + 0x4C] = b4c;
    m[w + 0x4D] = 0xFF;
  };
  window(0, title_x, 24, 464, 40, -1, -1, 15, -1, 0);
  // The twelve rows are 28 apart and 24 high, and the delays fall by 5 per row. Row 0 spans y 56
  // to 80 with delay 65, row 11 spans 364 to 388 with delay 10.
  for (u32 k = 0; k < 12; ++k) {
    const float y = 56.0f + 28.0f * static_cast<float>(k);
    window(0x50 * (k + 1), 16, y, 196, y + 24, static_cast<i32>(k), static_cast<i32>(65 - 5 * k), 16 + k, 0, 1);
  }
  // The fourteenth window ends at 0x460, which is where the twelve boxes begin. They take 0x30
  // bytes each and end at 0x6A0, where the bar starts.
  window(0x50 * 13, 16, 408, 624, 424, -1, -1, 28, -1, 0);
  for (u32 k = 0; k < 12; ++k) {
    const u32 b = 0x460 + 0x30 * k;
    f(b, 210);
    f(b + 4, 210);
    f(b + 8, 210);
    f(b + 0x10, 24);
    // Each box sits 5 below the top of its row's window, which starts at 56 + 28 * k.
    f(b + 0x14, 61.0f + 28.0f * static_cast<float>(k));
    f(b + 0x18, 10);
    w32(b + 0x1C, 30 + k);
    // The name records are 44 bytes apart and start at the index the name lookup returned. Row 0
    // uses record 3, at offset 132, and row 11 uses record 14, at offset 616.
    w32(b + 0x20, 0x3FF464 + 44 * (kNameKey + k));
    m[b + 0x26] = 1;
  }
  // The bar surrounds the first row's window by 4 on every side: 16, 56, 196, 80 becomes 12, 52,
  // 200, 84. The 28 after it equals the distance between rows.
  f(0x6A0, 12);
  f(0x6A4, 52);
  f(0x6A8, 200);
  f(0x6AC, 84);
  f(0x6B0, 28);
  w32(0x6C0, 12);
  w32(0x6C4, 0xFFFFFFFF);
  w32(0x6C8, 0xFFFFFFFF);
  w32(0x6CC, 0x19A);
  m[0x6D0] = 0;
  m[0x6D1] = 1;
  // The screen's running state: its slot, the opening step, the count of closing frames, and
  // further on the closing mark at +0x6ED and the removal request at +0x6EE, which pass B waits
  // for.
  w32(0x6E0, kSlot);
  w32(0x6E4, 0);
  w32(0x6E8, 0);
  m[0x6EC] = 0;
  m[0x6ED] = 0;
  m[0x6EE] = 0;
  return m;
}

TEST(ColourPresetInit, LaysTheRecordBacksUpTheColoursAndSwitchesKeyRepeatOn) {
  Screen f(2);
  EXPECT_EQ(GetBytes(kRecord, 0x6F0), ExpectedRecord(140.0f));
  EXPECT_EQ(Get32(game::kPresetRecordWord), kRecord);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot), game::kPresetUpdate);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * kSlot), game::kPresetPassB);
  for (u32 o = 0; o < 4; ++o) {
    for (u32 i = 0; i < 5; ++i)
      for (u32 ch = 0; ch < 3; ++ch) {
        // The init copies the current colours twice, into the colour cache and into the saved set
        // that entry 0 later restores.
        EXPECT_EQ(Get32(game::kColourTableA + 0x40 * o + 0xC * i + 4 * ch), CurrentWord(o, i, ch));
        EXPECT_EQ(Get32(Saved(o, i) + 4 * ch), CurrentWord(o, i, ch));
      }
    EXPECT_EQ(Get32(game::kColourTableA + 0x40 * o + 0x3C), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(Saved(o, 0) + 0x3C), 0xCDCDCDCDu);
  }
  EXPECT_EQ(Get32(Saved(0, 0) - 0x300), 0xCDCDCDCDu) << "another assembly's saved set";
  ASSERT_TRUE(CallsAre(f.s, {game::kScreenSlot, game::kAllocate, game::kFindName, game::kRepeatOn, game::kRepeatOn,
                             game::kRepeatOn, game::kRepeatOn}));
  EXPECT_EQ(f.s.Calls(game::kScreenSlot)[0].Ra(), 0x001DACD0u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Ra(), 0x001DAD14u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 0x6F0u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(f.s.Calls(game::kFindName)[0].Arg(0), 2u);
  EXPECT_EQ(f.s.Calls(game::kFindName)[0].Ra(), 0x001DAF9Cu);
  // The masks are the two pad bits that move the cursor up and down, and key repeat is switched on
  // for both of them on each port.
  const u32 ports[] = {0, 0, 1, 1}, masks[] = {0x10, 0x40, 0x10, 0x40};
  // The fourth call is a jump in place of a return, so its return address is the one the test
  // passed to the init.
  const u32 sites[] = {0x001DB168, 0x001DB180, 0x001DB198, kReturnSentinel};
  for (int i = 0; i < 4; ++i) {
    const RecordedCall& r = f.s.Calls(game::kRepeatOn)[i];
    EXPECT_EQ(r.Arg(0), ports[i]);
    EXPECT_EQ(r.Arg(1), 0u);
    EXPECT_EQ(r.Arg(2), masks[i]);
    EXPECT_EQ(r.Arg(3), 20u);
    EXPECT_EQ(r.Arg(4), 10u);
    EXPECT_EQ(r.Ra(), sites[i]) << "the fourth is the tail call";
  }
  EXPECT_EQ(f.s.Calls(game::kRepeatOn)[3].Sp(), kTestSp) << "the frame is given back before the tail call";
}

TEST(ColourPresetUpdate, OpeningSequenceCreatesWindowsBoxesAndBarOnTheirFrames) {
  Screen f;
  std::vector<u32> window_steps, box_steps;
  // At the top of each pass, step equals the record's opening step, since both start at 0 and rise
  // by one a frame. Comparing the call counts before and after a frame gives the step that made
  // each piece.
  for (u32 step = 0; step <= 46; ++step) {
    const size_t windows = f.Count(game::kWindow), boxes = f.Count(game::kBox);
    f.Frame();
    if (f.Count(game::kWindow) > windows) window_steps.push_back(step);
    if (f.Count(game::kBox) > boxes) box_steps.push_back(step);
    if (step == 19 || step == 20 || step == 43) {
      EXPECT_EQ(Get32(game::kScreenState), step == 19 ? 0u : 1u) << step;
    }
    // Step 44 makes the last window, 5 + 3 * 13, and in the same frame the bar, the cursor's start
    // at 0 and state 2, in which the tests below use the cursor.
    if (step == 44) {
      EXPECT_EQ(Get32(game::kScreenState), 2u);
      EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
      EXPECT_EQ(f.Count(game::kBar), 1u);
    }
  }
  std::vector<u32> expected_windows, expected_boxes;
  // Window i appears at step 5 + 3 * i, from 5 to 44. Only windows 1 to 12 have a box, made in the
  // same frame, so the boxes run from step 8 to 41.
  for (u32 i = 0; i < 14; ++i) expected_windows.push_back(5 + 3 * i);
  for (u32 i = 1; i <= 12; ++i) expected_boxes.push_back(5 + 3 * i);
  EXPECT_EQ(window_steps, expected_windows);
  EXPECT_EQ(box_steps, expected_boxes);
  for (u32 i = 0; i < 14; ++i) {
    EXPECT_EQ(f.s.Calls(game::kWindow)[i].Arg(0), kRecord + 0x50 * i);
    EXPECT_EQ(f.s.Calls(game::kWindow)[i].Ra(), 0x001DB224u);
  }
  for (u32 k = 0; k < 12; ++k) {
    EXPECT_EQ(f.s.Calls(game::kBox)[k].Arg(0), kRecord + 0x460 + 0x30 * k);
    EXPECT_EQ(f.s.Calls(game::kBox)[k].Ra(), 0x001DB23Cu);
  }
  EXPECT_EQ(f.s.Calls(game::kBar)[0].Arg(0), kRecord + 0x6A0);
  EXPECT_EQ(f.s.Calls(game::kBar)[0].Ra(), 0x001DB270u);
  // The two frames after step 44 must not make the bar again.
  EXPECT_EQ(f.Count(game::kBar), 1u);
}

TEST(ColourPresetUpdate, CursorWrapsAndPlaysTheMoveSound) {
  struct Case {
    u32 from, pad, to, site;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0x10, 11, 0x001DB504},  {11, 0x40, 0, 0x001DB544},    {5, 0x400000, 6, 0x001DB544},
      {5, 0x100000, 4, 0x001DB504}, {3, 0x50, 2, 0x001DB504},
  };
  // clang-format on
  for (const Case& k : cases) {
    // Bits 0x10 and 0x100000 move up, 0x40 and 0x400000 move down, and both ends wrap. With both
    // directions held, as in pad 0x50, up wins and 3 becomes 2. The call site tells which of the
    // two branches ran.
    SCOPED_TRACE(::testing::Message() << k.from << " pad " << std::hex << k.pad);
    Screen f;
    f.RunTo(45);
    // Step 44 sets the cursor to 0, so the starting entry is written only once the opening is
    // over.
    Put32(game::kMenuCursorWord, k.from);
    f.Frame(k.pad);
    EXPECT_EQ(Get32(game::kMenuCursorWord), k.to);
    EXPECT_EQ(Get32(game::kCursorCopy), k.to);
    // The count covers the whole life of the screen, so it also shows that the opening plays no
    // sound.
    ASSERT_EQ(f.Count(game::kSound), 1u);
    EXPECT_EQ(f.s.Calls(game::kSound)[0].Arg(0), 1001u);
    EXPECT_EQ(f.s.Calls(game::kSound)[0].Arg(1), 0x7Fu);
    EXPECT_EQ(f.s.Calls(game::kSound)[0].Ra(), k.site);
  }
}

TEST(ColourPresetUpdate, ConfirmAppliesAPresetToAllFourGroups) {
  Screen f;
  f.RunTo(45);
  Put32(game::kMenuCursorWord, 3);
  // Remembers how many calls the opening made, so that the list below holds only those of the
  // confirm frame.
  const size_t before = f.s.Order().size();
  f.Frame(kConfirm | kCancel);  // cancel with confirm is not a cancel
  for (u32 o = 0; o < 4; ++o) {
    // A preset is fifteen number records in a row, three per colour, and every group gets the same
    // fifteen. Entry 3 skips two presets after record 7, so colour 4, channel 2 reads record 7 +
    // 30 + 12 + 2 = 51.
    for (u32 i = 0; i < 5; ++i)
      for (u32 ch = 0; ch < 3; ++ch)
        EXPECT_EQ(Get32(Current(o, i) + 4 * ch), 0x5000u + kNumberKey + 15 * 2 + 3 * i + ch) << o << " " << i;
    EXPECT_EQ(Get32(Current(o, 0) + 0x3C), 0xCDCDCDCDu);
  }
  EXPECT_EQ(std::vector<u32>(f.s.Order().begin() + static_cast<long>(before), f.s.Order().end()),
            (std::vector<u32>{game::kSound, game::kFindNumber, game::kPanelPictures}));
  EXPECT_EQ(f.s.Calls(game::kSound)[0].Arg(0), 1002u);
  EXPECT_EQ(f.s.Calls(game::kSound)[0].Ra(), 0x001DB2E8u);
  EXPECT_EQ(f.s.Calls(game::kFindNumber)[0].Arg(0), 1u);
  EXPECT_EQ(f.s.Calls(game::kFindNumber)[0].Ra(), 0x001DB3B8u);
  EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Arg(0), Current(0, 0));
  EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Ra(), 0x001DB4E0u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(Get8(kRecord + 0x6ED), 0u);
}

TEST(ColourPresetUpdate, ConfirmOnEntryZeroRestoresTheColoursOfTheOpening) {
  Screen f;
  f.RunTo(45);
  Put32(game::kMenuCursorWord, 1);
  f.Frame(kConfirm);
  // Entry 1 starts right at record 7, so colour 4, channel 2 comes from record 21. The check makes
  // sure the colours really changed before entry 0 restores them.
  EXPECT_EQ(Get32(Current(2, 4) + 8), 0x5000u + kNumberKey + 12 + 2);
  Put32(game::kMenuCursorWord, 0);
  f.Frame(kConfirm);
  for (u32 o = 0; o < 4; ++o)
    for (u32 i = 0; i < 5; ++i)
      for (u32 ch = 0; ch < 3; ++ch) EXPECT_EQ(Get32(Current(o, i) + 4 * ch), CurrentWord(o, i, ch));
  // The number lookup also runs for entry 0, with key 0, although the colours written back are
  // those saved by the init.
  EXPECT_EQ(f.s.Calls(game::kFindNumber)[1].Arg(0), 0u);
  EXPECT_EQ(f.s.Calls(game::kFindNumber)[1].Ra(), 0x001DB304u);
  EXPECT_EQ(f.Count(game::kPanelPictures), 2u);
}

TEST(ColourPresetUpdate, CancelDuringTheOpeningClosesAfterTwentyFramesAndRequeuesThePrompt) {
  Screen f;
  // Steps 0 to 29 have run. Windows 0 to 8 are made by then, the last at step 29, along with eight
  // boxes, and the counts at the end must still be the same.
  f.RunTo(30);
  // A recognisable value that must come back as the argument of the queued routine.
  Put32(game::kLastChoice, 0x42);
  f.Frame(kCancel);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(kRecord + 0x6ED), 1u);
  EXPECT_EQ(f.s.Calls(game::kSound).back().Arg(0), 1003u);
  EXPECT_EQ(f.s.Calls(game::kSound).back().Ra(), 0x001DB59Cu);
  EXPECT_EQ(Get32(kRecord + 0x6E8), 1u) << "the cancel frame counts";
  // The cancel frame was the first, so these eighteen bring the count to 19, and nothing may have
  // been finished yet. The next frame is the twentieth.
  for (int n = 2; n < 20; ++n) f.Frame();
  EXPECT_EQ(Get8(kRecord + 0x6EE), 0u);
  EXPECT_EQ(f.Count(game::kFreeSpecial), 0u);
  f.Frame();
  EXPECT_EQ(Get8(kRecord + 0x6EE), 1u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
  EXPECT_EQ(f.s.Calls(game::kFreeSpecial)[0].Ra(), 0x001DB628u);
  // The free entry lookup answered 3. Arguments are 8 bytes apart and routines 4 bytes apart, so
  // both writes must use that same index with their own stride.
  EXPECT_EQ(Get32(game::kSpecialArguments + 8 * 3), 0x42u);
  EXPECT_EQ(Get32(game::kSpecialRoutines + 4 * 3), 0x001D4680u);
  EXPECT_EQ(f.Count(game::kWindow), 9u) << "windows 9 to 13 are never made";
  EXPECT_EQ(f.Count(game::kBox), 8u);
  EXPECT_EQ(f.Count(game::kBar), 0u);
  EXPECT_NE(Get32(game::kScreenState), 2u);
}

TEST(ColourPresetUpdate, OutsideRequestHandsTheCursorOverAndOpenStepStops) {
  Screen f;
  f.RunTo(45);
  Put32(game::kMenuCursorWord, 7);
  // The request comes from outside instead of from the pad. The screen closes after the same
  // twenty frames, but it stores its cursor as the last choice and queues no routine.
  Put32(game::kDecided, 1);
  for (int n = 0; n < 19; ++n) f.Frame();
  EXPECT_EQ(Get8(kRecord + 0x6EE), 0u);
  f.Frame();
  EXPECT_EQ(Get32(game::kLastChoice), 7u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get8(kRecord + 0x6EE), 1u);
  EXPECT_EQ(f.Count(game::kFreeSpecial), 0u);
  // The step rises from 99999 to 100000 and then stays. 0xFFFFFFF0 must stay too, which it does
  // only if the limit is compared unsigned; as a signed number it would be -16 and still count up.
  for (u32 step : {99999u, 100000u, 0xFFFFFFF0u}) {
    Put32(kRecord + 0x6E4, step);
    f.Frame();
    EXPECT_EQ(Get32(kRecord + 0x6E4), step == 99999u ? 100000u : step);
  }
}

TEST(ColourPresetPassB, RemovesTheScreenOnlyOnceAskedTo) {
  Screen f;
  // Pass B leaves everything in place while the byte at +0x6EE is 0, and the call list below
  // confirms it, as it has no extra entries between the init's calls and the removal.
  Call(game::kPresetPassB);
  EXPECT_EQ(f.Count(game::kRepeatOff), 0u);
  EXPECT_EQ(Get32(game::kPresetRecordWord), kRecord);
  Put8(kRecord + 0x6EE, 1);
  Call(game::kPresetPassB);
  ASSERT_TRUE(CallsAre(f.s, {game::kScreenSlot, game::kAllocate, game::kFindName, game::kRepeatOn, game::kRepeatOn,
                             game::kRepeatOn, game::kRepeatOn, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff,
                             game::kRepeatOff, game::kHeapFree}));
  // The same ports and masks as in the init, so each repeat switched on there is switched off
  // here. All four are ordinary calls with their own return sites, because the heap call still
  // follows.
  const u32 ports[] = {0, 0, 1, 1}, masks[] = {0x10, 0x40, 0x10, 0x40};
  const u32 sites[] = {0x001DB6C4, 0x001DB6D4, 0x001DB6E4, 0x001DB6F4};
  for (int i = 0; i < 4; ++i) {
    const RecordedCall& r = f.s.Calls(game::kRepeatOff)[i];
    EXPECT_EQ(r.Arg(0), ports[i]);
    EXPECT_EQ(r.Arg(1), 0u);
    EXPECT_EQ(r.Arg(2), masks[i]);
    EXPECT_EQ(r.Ra(), sites[i]);
  }
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), 0x001DB724u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * kSlot), 0u);
  EXPECT_EQ(Get32(game::kPresetRecordWord), 0u);
}

}  // namespace
}  // namespace zo2zori::testing

namespace zo2zori::testing {
namespace {

TEST(ColourPresetDirect, BuildsThePresetAfterTheResetAndUploadsItByTailCall) {
  struct Case {
    u32 selector, preset, first_record, a2;
  };
  // a1 = 1 takes the records from the one with key 1 on, as entry 1 of the screen; a1 = 0 the
  // fifteen before it.
  const Case cases[] = {{0, 1, kNumberKey, 0}, {5, 1, kNumberKey, 64}, {0, 0, kNumberKey - 15 + 200, 0},
                        {1, 10, kNumberKey + 135, 64}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.selector << " " << k.preset);
    Rows rows({game::kDirect});
    StandIns s;
    bool set_untouched_at_reset = false;
    s.Add(game::kLoad3301);
    s.Add(game::kResetMachines,
          [&](lifted::Context&) { set_untouched_at_reset = Get32(game::kPresetSet) == 0xCDCDCDCDu; });
    // Key 1 at record 7 (0 case: record 207, so that the fifteen before it are in the table).
    s.Add(game::kFindNumber, StandIns::Returns(k.preset == 0 ? kNumberKey + 200 : kNumberKey));
    s.Add(game::kPalettes, StandIns::Returns(0x33));
    Poison(game::kPresetSet, 256);
    for (u32 n = 0; n < 400; ++n) Put32(game::kNumbers + 16 * n, 0x5000 + n);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {k.selector, k.preset});
    // The routine ends by jumping to the upload, so the upload's result reaches the caller
    // unchanged.
    EXPECT_EQ(CallGuest(ctx, game::kDirect, Returns::kWord).v0, 0x33u) << "the upload's v0";
    EXPECT_TRUE(set_untouched_at_reset);
    ASSERT_TRUE(CallsAre(s, {game::kLoad3301, game::kResetMachines, game::kFindNumber, game::kPalettes}));
    EXPECT_EQ(s.Calls(game::kLoad3301)[0].Ra(), 0x001DB804u);
    EXPECT_EQ(s.Calls(game::kResetMachines)[0].Ra(), 0x001DB80Cu);
    EXPECT_EQ(s.Calls(game::kFindNumber)[0].Arg(0), 1u);
    EXPECT_EQ(s.Calls(game::kFindNumber)[0].Ra(), 0x001DB814u);
    const RecordedCall& up = s.Calls(game::kPalettes)[0];
    EXPECT_EQ(up.Arg(0), game::kPresetSet);
    EXPECT_EQ(up.Arg(1), 0x01D1ED20u);
    EXPECT_EQ(up.Arg(2), k.a2);
    // The caller's return address together with the untouched stack pointer shows that the upload
    // was jumped to, after the frame had been given back.
    EXPECT_EQ(up.Ra(), kReturnSentinel);
    EXPECT_EQ(up.Sp(), kTestSp);
    for (u32 j = 0; j < 4; ++j) {
      for (u32 i = 0; i < 5; ++i)
        for (u32 ch = 0; ch < 3; ++ch)
          EXPECT_EQ(Get32(game::kPresetSet + 0x40 * j + 0xC * i + 4 * ch), 0x5000u + k.first_record + 3 * i + ch);
      // Only fifteen words of each group are written, and the sixteenth keeps its fill.
      EXPECT_EQ(Get32(game::kPresetSet + 0x40 * j + 0x3C), 0xCDCDCDCDu);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
