// The picture state's set-up and window opener at their interfaces: the header and list data
// copies and the eight uploads in the first step only, the 17 sprite elements with every
// register and stack argument (the game's tables), the private source record copy, the markers'
// grid positions (worked cases), the text element, the list state, the clears byte for byte on
// poisoned memory and the volume; the window record written on the state's first frame and the
// window opened on its sixth. Every callee is a recording stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00244368_kit.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_module;

constexpr u32 kHeader = kBufferBase + 0xA00, kSubScreen = 0x01200000;

struct PictureScreen {
  StandIns s;
  PictureScreen() {
    AddCopyWords(s);
    for (u32 a : {game::kPictureUpload, game::kSpriteInit, game::kTextInit, game::kListInit, game::kMusicVolume})
      s.Add(a);
    LayWorkArea();
    Put32(game::kRevealTable, kHeader);
    // 4496 bytes are the 400-byte header followed by 4096 bytes of list data, which go to two
    // different places.
    for (u32 i = 0; i < 4496; ++i) Put8(kLoadBuffer + i, static_cast<u8>(i * 5 + 1));
    // Eight 48-byte marker records start at offset 16 and end at 16 + 8 * 48 = 400, the header's
    // full length. Their first two halfwords are the marker's grid column and row.
    for (u32 k = 0; k < 8; ++k)
      PutRecord(kLoadBuffer + 16 + 48 * k, {U16(0, static_cast<u16>(k)), U16(2, static_cast<u16>(2 * k))});
    PutRecord(kLoadBuffer + 16, {U16(0, 0), U16(2, 0)});
    PutRecord(kLoadBuffer + 16 + 48, {U16(0, 0xFFFF), U16(2, 2)});
    // Each constant holds its own distance from 0x004400F0, so 0x004400FC holds 12 and 0x00440100
    // holds 16. A value read from the wrong address shows up as a different number.
    for (u32 a = 0x004400FC; a <= 0x00440128; a += 4) PutF32(a, static_cast<float>(a - 0x004400F0));
    for (u32 i = 0; i < 32; ++i) Put8(game::kBodyUv + i, static_cast<u8>(0x40 + i));
  }
};

TEST(SubmenuPictureSetUp, FirstStepCopiesTheFileAndUploadsTheEightPictures) {
  for (u8 step : {0, 1}) {
    SCOPED_TRACE(step);
    Rows rows({game::kSetUp2463A0});
    PictureScreen u;
    Put8(kWork + 5, step);
    // In step 1 the header must keep this fill, which shows that no copy took place; in step 0 the
    // copy has to replace all 400 bytes.
    Poison(kHeader, 400);
    EXPECT_EQ(Call(game::kSetUp2463A0, {}, Returns::kWord).Word(), 1);
    std::vector<u32> uploads;
    for (const auto& call : u.s.Calls(game::kPictureUpload)) {
      uploads.push_back(static_cast<u32>(call.Arg(0)) - kLoadBuffer);
      EXPECT_EQ(call.Ra(), game::kSetUp2463A0 + 32);
    }
    if (step != 0) {
      EXPECT_TRUE(u.s.Calls(game::kCopyWords).empty());
      EXPECT_TRUE(uploads.empty());
      EXPECT_EQ(GetBytes(kHeader, 400), std::vector<u8>(400, 0xCD));
    } else {
      // The first upload is at 0x1190 = 4496, right behind the header and list data. The first
      // four pictures are 0x20420 bytes apart, and from the fifth on the distance is 0x4420.
      EXPECT_EQ(uploads, (std::vector<u32>{0x1190, 0x215B0, 0x419D0, 0x61DF0, 0x82210, 0x86630, 0x8AA50, 0x8EE70}));
      EXPECT_EQ(GetBytes(kHeader, 400), GetBytes(kLoadBuffer, 400));
      EXPECT_EQ(GetBytes(kWork + 0x2790, 4096), GetBytes(kLoadBuffer + 400, 4096));
      ASSERT_EQ(u.s.Calls(game::kCopyWords).size(), 2u);
      EXPECT_EQ(u.s.Calls(game::kCopyWords)[0].Ra(), game::kSetUp2463A0 + 16);
      EXPECT_EQ(u.s.Calls(game::kCopyWords)[1].Ra(), game::kSetUp2463A0 + 24);
    }
    // The elements, the text and the volume are set up whatever the step, so these counts sit
    // outside the branch.
    EXPECT_EQ(u.s.Calls(game::kSpriteInit).size(), 16u);
    EXPECT_EQ(u.s.Calls(game::kTextInit).size(), 1u);
    EXPECT_EQ(u.s.Calls(game::kMusicVolume).size(), 1u);
  }
}

TEST(SubmenuPictureSetUp, BuildsTheSixteenSpritesFromTheGamesTables) {
  Rows rows({game::kSetUp2463A0});
  PictureScreen u;
  Put8(kWork + 5, 1);
  PutRecord(kHeader + 16, {U16(0, 0), U16(2, 0)});
  // 0xFFFF is column -1, so the marker lands left of the grid's origin: x = 100 - 16 = 84 and y =
  // 52 + 2 * 16 = 84. Reading the column as unsigned would put it far off to the right.
  PutRecord(kHeader + 64, {U16(0, 0xFFFF), U16(2, 2)});
  // Columns and rows differ here so that swapping them would show. Marker 2 has column 2 and row
  // 6, giving x = 132 and y = 148.
  for (u32 k = 2; k < 8; ++k)
    PutRecord(kHeader + 16 + 48 * k, {U16(0, static_cast<u16>(k)), U16(2, static_cast<u16>(3 * k))});
  u32 copy_seen = 0;
  // Checks the copy from inside the call. Looking after set-up returned would prove that the copy
  // was made, but not that it came before sprite 1 was given its address.
  u.s.Add(game::kSpriteInit, [&copy_seen](lifted::Context& c) {
    if (Lo(c, lifted::kA0) == kWork + 0x1A30 + 128)
      copy_seen = GetBytes(kWork + 0x1A10, 32) == GetBytes(game::kBodyUv, 32);
  });
  Call(game::kSetUp2463A0);
  EXPECT_EQ(copy_seen, 1u) << "the private source record is in place at sprite 1's call";
  // One row per expected call, in call order: four pictures, four thumbnails, eight markers.
  // Sprite 1 alone takes its source from the private copy at W+0x1A10, which the zoom stage
  // rewrites, so the shared record at 0x427070 stays as it is for the others.
  struct Sprite {
    u32 element;
    std::vector<u64> colours;
    float x, y, width, height, f16, f17;
    u64 tex0, tex1, prim;
    u32 source, byte76;
    i32 sound;
  };
  auto f = [](u32 a) { return static_cast<float>(a - 0x004400F0); };  // the fixture's float at a
  // Six numbers make two colours of three components. The thumbnails differ from the rest in the
  // first colour only.
  const std::vector<u64> warm = {180, 112, 64, 180, 112, 64}, grey = {160, 160, 160, 180, 112, 64};
  // clang-format off
  std::vector<Sprite> expected = {
      {kWork + 0x1A30, warm, 104, 56, 432, 240, f(0x4400FC), f(0x440100), 0x8007910625323240, 0, 278, 0x427070, 1,
       1004},
      {kWork + 0x1AB0, warm, 104, 56, 432, 240, f(0x440104), 1.0f, 0x8007910625323440, 96, 342, kWork + 0x1A10, 1, -1},
      {kWork + 0x1B30, warm, 104, 56, 432, 240, f(0x440108), 1.0f, 0x8007910625323640, 96, 342, 0x427070, 1, -1},
      {kWork + 0x1BB0, warm, 104, 56, 432, 240, f(0x44010C), 1.0f, 0x8007910625323040, 0, 342, 0x427070, 1, -1},
      {kWork + 0x1C30, grey, 40, 72, 128, 96, f(0x440118), f(0x44011C), 0x8007a405dd30b840, 96, 278, 0x427090, 1, 1015},
      {kWork + 0x1CB0, grey, 472, 72, 128, 96, f(0x440110), f(0x440114), 0x8007a485dd30b880, 96, 278, 0x427090, 1,
       1015},
      {kWork + 0x1D30, grey, 40, 184, 128, 96, f(0x440118), f(0x44011C), 0x8007a505dd30b8c0, 96, 278, 0x427090, 1,
       1015},
      {kWork + 0x1DB0, grey, 472, 184, 128, 96, f(0x440120), f(0x440124), 0x8007a585dd30b900, 96, 278, 0x427090, 1,
       1015},
      {kWork + 0x1E30, warm, 100, 52, 24, 24, f(0x440128), 1.0f, 0x8007910621312bb0, 0, 342, 0x4270B0, 0, -1},
      {kWork + 0x1EB0, warm, 84, 84, 24, 24, f(0x440128), 1.0f, 0x8007910621312bb0, 0, 342, 0x4270B0, 0, -1},
  };
  // clang-format on
  for (u32 k = 2; k < 8; ++k)
    expected.push_back({kWork + 0x1E30 + 128 * k, warm, 16.0f * k + 100.0f, 16.0f * 3 * k + 52.0f, 24, 24, f(0x440128),
                        1.0f, 0x8007910621312bb0, 0, 342, 0x4270B0, 0, -1});
  const auto& calls = u.s.Calls(game::kSpriteInit);
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& call = calls[i];
    const Sprite& e = expected[i];
    EXPECT_EQ(call.Arg(0), e.element);
    EXPECT_EQ((std::vector<u64>{call.Arg(1), call.Arg(2), call.Arg(3), call.Arg(4), call.Arg(5), call.Arg(6)}),
              e.colours);
    EXPECT_EQ(call.Arg(7), 0x30003u);
    EXPECT_EQ((std::vector<float>{Float(call.fpr[0]), Float(call.fpr[1]), Float(call.fpr[2]), Float(call.fpr[3]),
                                  Float(call.fpr[4]), Float(call.fpr[5])}),
              (std::vector<float>{e.x, e.y, e.width, e.height, e.f16, e.f17}));
    EXPECT_EQ(call.StackSlot(0), 72u);
    EXPECT_EQ(call.StackSlot(1), e.tex0);
    EXPECT_EQ(call.StackSlot(2), e.tex1);
    // Narrow arguments are masked to their own width, because the rest of a 64-bit stack slot is
    // not part of the value. The sound number is read as signed, so that -1 compares as such.
    EXPECT_EQ(call.StackSlot(3) & 0xFFFF, e.prim);
    EXPECT_EQ(static_cast<u32>(call.StackSlot(4)), e.source);
    EXPECT_EQ(call.StackSlot(5) & 0xFF, e.byte76);
    EXPECT_EQ(static_cast<i16>(call.StackSlot(6) & 0xFFFF), e.sound);
    EXPECT_EQ(call.StackSlot(7) & 0xFF, 0u);
    EXPECT_EQ(call.Sp(), kTestSp - 400);
    // Three loops make the calls, each from its own site: calls 0 to 3 return to +40, calls 4 to 7
    // to +48 and the later ones to +56.
    EXPECT_EQ(call.Ra(), game::kSetUp2463A0 + (i < 4 ? 40 : i < 8 ? 48 : 56));
  }
}

TEST(SubmenuPictureSetUp, TextListStateClearsAndVolume) {
  Rows rows({game::kSetUp2463A0});
  PictureScreen u;
  Put8(kWork + 5, 3);
  Poison(kWork + 0x19E0, 0x1A30 - 0x19E0);
  // The three boxes are 384 bytes each and lie end to end; the last one ends at 0x2740, where the
  // 80 bytes of list state begin.
  for (u32 box : {0x22C0u, 0x2440u, 0x25C0u}) Poison(kWork + box, 384);
  Poison(kWork + 0x2740, 80);
  // Taken after the poisoning, so a byte cleared to 0 counts as a change from 0xCD. Taken earlier,
  // it would report the poison itself.
  const MemorySnapshot before({{kWork, kWorkSize}});
  Call(game::kSetUp2463A0);
  // Changed: only the cleared bytes, the private source copy; the element records belong to the
  // stand-ins (which write nothing here).
  EXPECT_EQ(before.ChangesOutside({{kWork + 0x19E0, 3}, {kWork + 0x19E5, 9}, {kWork + 0x19F0, 12}, {kWork + 0x19FC, 4},
                                   {kWork + 0x1A10, 32}, {kWork + 0x22C0 + 90, 1}, {kWork + 0x2440 + 90, 1},
                                   {kWork + 0x25C0 + 90, 1}}),
            "");
  EXPECT_EQ(GetBytes(kWork + 0x19E0, 3), std::vector<u8>(3, 0));
  EXPECT_EQ(Get8(kWork + 0x19E3), 0xCDu);
  // The byte at 0x19E4 is the answer latch. Set-up leaves it alone; it is cleared when a box
  // opens.
  EXPECT_EQ(Get8(kWork + 0x19E4), 0xCDu);
  EXPECT_EQ(GetBytes(kWork + 0x19E5, 9), std::vector<u8>(9, 0));
  // Twelve flag bytes: four for the thumbnails, then eight for the markers from 0x19F4.
  EXPECT_EQ(GetBytes(kWork + 0x19F0, 12), std::vector<u8>(12, 0));
  EXPECT_EQ(Get32(kWork + 0x19FC), 0u);
  EXPECT_EQ(Get8(kWork + 0x19EE), 0xCDu);
  // Byte 90 of a box is its open flag, the one byte of each box that set-up writes. With it at 0
  // the update does not run the box.
  for (u32 box : {0x22C0u, 0x2440u, 0x25C0u}) EXPECT_EQ(Get8(kWork + box + 90), 0u);
  const auto& text = u.s.Calls(game::kTextInit)[0];
  EXPECT_EQ((std::vector<u64>{text.Arg(0), text.Arg(1), text.Arg(2)}), (std::vector<u64>{kWork + 0x2230, 0x436B20, 0}));
  EXPECT_EQ((std::vector<float>{Float(text.fpr[0]), Float(text.fpr[1]), Float(text.fpr[2]), Float(text.fpr[3]),
                                Float(text.fpr[4])}),
            (std::vector<float>{36.0f, 308.0f, 568.0f, 124.0f, 16.0f}));
  EXPECT_EQ(text.Ra(), game::kSetUp2463A0 + 64);
  const auto& list = u.s.Calls(game::kListInit)[0];
  EXPECT_EQ((std::vector<u64>{list.Arg(0), list.Arg(1), list.Arg(2), list.Arg(3), list.Arg(4)}),
            (std::vector<u64>{kWork + 0x2740, kWork + 0x2790, 1, 0x248360, 0x2483C8}));
  EXPECT_EQ(list.Ra(), game::kSetUp2463A0 + 72);
  // The music drops to 80 for this screen, and the closing transition puts it back to 127.
  EXPECT_EQ(u.s.Calls(game::kMusicVolume)[0].Arg(0), 80u);
  EXPECT_EQ(u.s.Calls(game::kMusicVolume)[0].Ra(), game::kSetUp2463A0 + 80);
  EXPECT_TRUE(CallsInclude(u.s, {game::kTextInit, game::kListInit, game::kMusicVolume}));
}

TEST(SubmenuPictureWindow, WritesTheRecordOnTheFirstFrameAndOpensTheWindowOnTheSixth) {
  // The counter starts at 0, so the state's sixth frame is count 5. Counts 1, 11, 65 and -1 must
  // neither write nor open anything.
  for (i32 frames : {0, 5, 1, 11, 65, -1}) {
    SCOPED_TRACE(frames);
    Rows rows({game::kWindowOpener});
    StandIns s;
    s.Add(game::kWindow);
    LayWorkArea();
    Put32(game::kSubScreenWord, kSubScreen);
    Poison(kSubScreen, 160);
    Put32(game::kMenuWordE4, 3);
    Put32(game::kSignal, 0);
    Put32(kWork + 20, static_cast<u32>(frames));
    const MemorySnapshot before({{kSubScreen, 160}});
    EXPECT_EQ(Call(game::kWindowOpener, {}, Returns::kWord).Word(), 0);
    if (frames != 0) {
      // On frame 5 the opener passes the record's address without writing to it, so here it is
      // still poison when the window routine is called.
      EXPECT_EQ(before.Describe(), "");
      EXPECT_EQ(Get32(game::kMenuWordE4), 3u);
    } else {
      std::vector<u32> words;
      for (float v : {156.0f, 24.0f, 488.0f, 40.0f, 16.0f, 16.0f, 5.0f, 50.0f, 5.0f, 125.0f, 150.0f, 128.0f})
        words.push_back(Bits(v));
      for (u32 v : {0u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu, 10u, 1u, 0xFFFFFFFFu}) words.push_back(v);
      // Twelve floats and seven integers fill the first 76 bytes; two single bytes follow, and the
      // record's last two bytes are left as they were.
      EXPECT_EQ(GetWords(kSubScreen, 19), words);
      EXPECT_EQ(GetBytes(kSubScreen + 76, 4), (std::vector<u8>{0, 255, 0xCD, 0xCD}));
      EXPECT_EQ(before.ChangesOutside({{kSubScreen, 78}}), "");
      EXPECT_EQ(Get32(game::kMenuWordE4), 20u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
    }
    if (frames == 5) {
      ASSERT_EQ(s.Calls(game::kWindow).size(), 1u);
      EXPECT_EQ(s.Calls(game::kWindow)[0].Arg(0), kSubScreen);
      EXPECT_EQ(s.Calls(game::kWindow)[0].Ra(), game::kWindowOpener + 16);
      EXPECT_EQ(s.Calls(game::kWindow)[0].Sp(), kTestSp - 64);
    } else {
      EXPECT_TRUE(s.Order().empty());
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
