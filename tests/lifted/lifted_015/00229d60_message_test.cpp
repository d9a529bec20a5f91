// The submenu message window at its interface: the creation's cells field by field (panel, frame,
// header, lines with a centred one, the choice pair, the shade and its quarters) and its
// variants as a table, the full pools, the shade routine's GS writes and removal, and the step
// frame by frame through opening, the pulse, a close request and the release. The arena's
// allocator and constructors and the panel's phases are stand-ins (00229d60_arena.h); the 16-byte
// copy and the string length are the game's.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/00229d60_arena.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_arena;

// This repeats the last entry of kPoolOffsets, so the two must change together. Cell i of the pool
// is at kPool5 + 256 * i.
constexpr u32 kPool5 = kArena + 0x38000;

// The constructor lays the inputs for creation: a rectangle with a fractional left, and line
// records of two words, an x offset and a string. The three offsets cover a plain 20, the centring
// mark 0xFFFFFFFF and a negative one, 0xFFFFFFF0 = -16.
class MessageWindow : public ::testing::Test {
 protected:
  MessageWindow() {
    AddArena(s_);
    s_.Add(game::kGsRegister);
    ResetArena();
    // Five rows of 32 bytes are filled with 0 to 159; the shade's quarters use rows 1 to 4, so a
    // quarter built from the wrong row shows.
    for (u32 i = 0; i < 32 * 5; ++i) Put8(game::kSpriteRows + i, static_cast<u8>(i));
    for (u32 i = 0; i < 28; ++i) {
      // The two choice records use separate value ranges, from 0x40 and from 0x80, so swapped
      // choices cannot pass.
      Put8(game::kChoiceSetup0 + i, static_cast<u8>(0x40 + i));
      Put8(game::kChoiceSetup1 + i, static_cast<u8>(0x80 + i));
    }
    PutF32(game::kPulseStep440060, 8.0f);
    rect_ = heap_.Alloc(16);
    PutVec(rect_, {100.5f, 60.0f, 540.0f, 300.0f});
    lines_ = heap_.Alloc(64);
    PutWords(lines_, {20, heap_.String("HELLO"), 0xFFFFFFFF, heap_.String("ABC"), 0xFFFFFFF0, heap_.String("x")});
  }
  // A selection of 64 one bits asks for a window without choices; 0 or 1 picks the highlighted
  // one.
  CallResult Create(u32 count, u64 selection) {
    return Call(game::kGroupMake, {rect_, count, lines_, selection}, Returns::kWordPair);
  }
  Rows rows_{game::kCreateShade, game::kShadeRoutine, game::kGroupMake,
             game::kWindowStep,  game::kStringLength, game::kCopyQuadword};
  StandIns s_;
  FixtureHeap heap_;
  u32 rect_ = 0, lines_ = 0;
};

TEST_F(MessageWindow, TheCreationsCellsFieldByField) {
  const CallResult r = Create(2, 0);
  const u32 head = static_cast<u32>(r.v0);
  ASSERT_EQ(head, kArena);
  EXPECT_EQ(r.v1, 2u);
  // The order matters beyond this check: Take gives out the lowest free cell, so the pool 5
  // addresses below hold just for this sequence.
  EXPECT_TRUE(CallsAre(s_, {game::kTakeCell, game::kBoxCell, game::kBoxAppear, game::kRectCell, game::kTextCell,
                            game::kTextCell, game::kTextCell, game::kSpriteCell, game::kSpriteCell, game::kTakeCell,
                            game::kSpriteCell, game::kSpriteCell, game::kSpriteCell, game::kSpriteCell}));
  // Pool 5 in allocation order: panel, frame, header, two lines, two choices, shade, four quarters.
  const u32 panel = kPool5, frame = kPool5 + 256, header = kPool5 + 512, line0 = kPool5 + 768,
            line1 = kPool5 + 1024, choice0 = kPool5 + 1280, choice1 = kPool5 + 1536, shade = kPool5 + 1792;
  // From +16 come the frame, the panel and the header, then eight line words of which two are used
  // here, the two choices at +60 and +64, the shade at +68 and the pulse level at +72.
  EXPECT_EQ(GetWords(head + 16, 15),
            (std::vector<u32>{frame, panel, header, line0, line1, 0, 0, 0, 0, 0, 0, choice0, choice1, shade,
                              Bits(128.0f)}));
  EXPECT_EQ(Get32(head + 4), game::kWindowStep);
  EXPECT_EQ(GetF32(head + 76), 8.0f);
  // Bytes 80 to 85 are the line count, the pulse direction, whether there are choices, the
  // selection, the close request and the status.
  EXPECT_EQ(GetBytes(head + 80, 6), (std::vector<u8>{2, 0, 1, 0, 0, 0}));
  // The panel from R, opened; pool 5, a2 = 5.
  EXPECT_EQ(GetVec(panel + 48), (std::vector<float>{108.5f, 68.0f, 532.0f, 260.0f}));
  EXPECT_EQ((std::vector<u32>{Get32(panel + 88), Get32(panel + 92), Get8(panel + 108), Get8(panel + 109),
                              Get8(panel + 110), Get8(panel + 112)}),
            (std::vector<u32>{0x113455, 1010001, 0, 5, 0, 0}));
  // The panel is the rectangle drawn in by 8 on each side: 100.5 + 8 = 108.5 and 540 - 8 = 532.
  // Its bottom gives up 32 more for the choices: 300 - 8 - 32 = 260. All this must be done on a
  // copy.
  EXPECT_EQ(GetVec(rect_), (std::vector<float>{100.5f, 60.0f, 540.0f, 300.0f})) << "the caller's rectangle kept";
  // The frame's record words and routines.
  EXPECT_EQ((std::vector<u32>{Get8(frame), Get32(frame + 32), Get32(frame + 36), Get32(frame + 40),
                              Get32(frame + 48), Get32(frame + 4), Get32(frame + 8)}),
            (std::vector<u32>{5, 0, 0, 0, 1010000, 0x230D58, 0x230D68}));
  auto text = [](u32 cell) {
    return std::vector<u32>{Get16(cell + 16), Get16(cell + 18), Get32(cell + 20), Get32(cell + 24),
                            Get32(cell + 28), Get32(cell + 32), Get8(cell + 36), Get8(cell + 37), Get8(cell + 38)};
  };
  EXPECT_EQ(text(header), (std::vector<u32>{116, 72, 0x426208, 210, 0, 1010002, 1, 0, 0}));
  // The left edge is cut to 100 before the offset is added, so x is 100 + 20 = 120. Lines are 24
  // apart: y is 92 here and 116 for the next.
  EXPECT_EQ(text(line0), (std::vector<u32>{120, 92, Get32(lines_ + 4), 210, 0, 1010002, 4, 0, 0}));
  // Centred: (540 - 100 - 12 * 3) / 2 = 202.
  EXPECT_EQ(text(line1), (std::vector<u32>{302, 116, Get32(lines_ + 12), 210, 0, 1010002, 4, 0, 0}));
  auto sprite = [](u32 cell) {
    return std::vector<u32>{Get8(cell), Get16(cell + 44), Get16(cell + 46), Get32(cell + 48), Get32(cell + 52),
                            Get32(cell + 56), Get8(cell + 60)};
  };
  EXPECT_EQ(GetBytes(choice0 + 16, 28), GetBytes(game::kChoiceSetup0, 28));
  // In sixteenths, 4288 is y 268, inside the band between the panel's bottom at 260 and 292, and
  // 2368 is x 148. Choice 0 is selected, so it has its highlight colour and choice 1 its plain
  // one.
  EXPECT_EQ(sprite(choice0), (std::vector<u32>{1, 2368, 4288, 0, 0xFFA090, 1010002, 0}));
  EXPECT_EQ(GetBytes(choice1 + 16, 28), GetBytes(game::kChoiceSetup1, 28));
  EXPECT_EQ(sprite(choice1), (std::vector<u32>{1, 5952, 4288, 0, 0x304040, 1010002, 0}));
  // The shade and its quarters.
  EXPECT_EQ((std::vector<u32>{Get8(shade), Get32(shade + 4), Get32(shade + 16), Get8(shade + 36)}),
            (std::vector<u32>{0, game::kShadeRoutine, panel + 32, 0}));
  // The corners are 320 * 16 = 5120 and 224 * 16 = 3584, taken down the left column first and then
  // down the right.
  const u32 xs[] = {0, 0, 5120, 5120}, ys[] = {0, 3584, 0, 3584};
  for (u32 k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const u32 q = Get32(shade + 20 + 4 * k);
    EXPECT_EQ(q, shade + 256 * (k + 1));
    EXPECT_EQ(GetBytes(q + 16, 28), GetBytes(game::kSpriteRows + 32 * (k + 1), 28));
    EXPECT_EQ(sprite(q), (std::vector<u32>{1, xs[k], ys[k], 64, 128, 1010005, 0}));
    // Of the four quarters, just the last one taken gets a second routine word.
    EXPECT_EQ(Get32(q + 8), k == 3 ? 0x230D98u : 0u);
  }
}

TEST_F(MessageWindow, TheVariantsOfTheCreation) {
  struct Case {
    u32 count;
    u64 selection;
    float bottom;  // R's bottom
    u32 colours[2];
    u32 line_words;  // non-zero line words
  };
  // Without choices the panel keeps the band and its bottom is 300 - 8 = 292; with them it is 260.
  // The line count does not move it.
  const Case cases[] = {{0, ~u64{0}, 292.0f, {0, 0}, 0}, {3, 1, 260.0f, {0x403028, 0x80B4C8}, 3},
                        {1, ~u64{0}, 292.0f, {0, 0}, 1}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.count);
    ResetArena();
    const u32 head = static_cast<u32>(Create(t.count, t.selection).v0);
    const u32 panel = Get32(head + 20);
    EXPECT_EQ(GetF32(panel + 60), t.bottom);
    EXPECT_EQ(Get8(head + 82), t.selection == ~u64{0} ? 0u : 1u);
    // With no choices the stored selection is the low byte of the all-ones value, 0xFF, so byte 82
    // is the one that tells whether choices exist.
    EXPECT_EQ(Get8(head + 83), static_cast<u32>(t.selection & 0xFF));
    EXPECT_EQ(Get8(head + 80), t.count);
    u32 lines = 0;
    // Counting all eight line words also catches a word left unset or filled past the count.
    for (u32 k = 0; k < 8; ++k) lines += Get32(head + 28 + 4 * k) != 0;
    EXPECT_EQ(lines, t.line_words);
    if (t.selection == ~u64{0}) {
      EXPECT_EQ(GetWords(head + 60, 2), (std::vector<u32>{0, 0}));
    } else {
      EXPECT_EQ(Get32(Get32(head + 60) + 52), t.colours[0]);
      EXPECT_EQ(Get32(Get32(head + 64) + 52), t.colours[1]);
    }
    if (t.count == 3) {
      EXPECT_EQ(Get16(Get32(head + 36) + 16), (100u - 16u) & 0xFFFF) << "a negative offset, low 16 bits";
    }
  }
}

TEST_F(MessageWindow, FullPoolsMakeNoWindow) {
  FillPool(0);
  // The snapshot spans all 1024 cells of the arena, so a creation that fails on its first cell
  // must leave every pool as it was.
  const MemorySnapshot before({{kArena, 0x40000}});
  EXPECT_EQ(Create(2, 0).v0, 0u);
  EXPECT_EQ(before.Describe(), "");
  // Pool 5 with room for the panel, the frame and the header only: what was taken is released.
  ResetArena();
  FillPool(5);
  // The first line's text cell is the one that fails. The window's own cell in pool 0 has been
  // taken by then, so it has to be released along with the three from pool 5.
  for (u32 i = 0; i < 3; ++i) Put8(kPool5 + 256 * i + 1, 0);
  EXPECT_EQ(Create(2, 0).v0, 0u);
  EXPECT_EQ((std::vector<u32>{Get8(kArena + 2), Get8(kPool5 + 2), Get8(kPool5 + 256 + 2), Get8(kPool5 + 512 + 2)}),
            (std::vector<u32>{1, 1, 1, 1}));
}

TEST_F(MessageWindow, TheShadeRoutineWritesTheGsStateOrRemovesTheShade) {
  const u32 rect = heap_.Alloc(16);
  PutVec(rect, {108.9f, 9.0f, -3.5f, 261.0f});
  // The shade keeps the address of the rectangle and not its values, so the change to rect further
  // down shows in the next run. In a real window it points at the panel's current rectangle.
  const u32 shade = static_cast<u32>(Call(game::kCreateShade, {rect}, Returns::kWord).v0);
  ASSERT_NE(shade, 0u);
  Put64(0x003EFAF8, 0x40);
  Put64(0x003EFBE8, 0x41);
  Call(game::kShadeRoutine, {shade});
  const auto& calls = s_.Calls(game::kGsRegister);
  // Two of the five writes carry the scissor, after the three fixed pairs that the GS state
  // routine also makes.
  ASSERT_EQ(calls.size(), 5u);
  // X0 108, Y0 9 >> 1 = 4, X1 -3 (sign-extended: its ones cover the y fields), Y1 261 >> 1 = 130.
  const u64 scissor = 108 | (~u64{2} << 16) | u64{4} << 32 | u64{130} << 48;
  // Fractions are cut toward zero: 108.9 gives 0x6C and -3.5 gives -3. Shifted left by 16, -3
  // fills the upper bits with ones, and the or with the y values changes nothing there.
  EXPECT_EQ(scissor, 0xFFFFFFFFFFFD006Cull);
  const std::vector<std::vector<u64>> expected = {
      {0x14, 0x60}, {0x42, 0x42}, {0x47, 0x31001}, {0x40, scissor}, {0x41, scissor}};
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ((std::vector<u64>{calls[k].Arg(0), calls[k].Arg(1)}), expected[k]) << k;
    EXPECT_EQ(calls[k].Ra(), game::kShadeRoutine + 16 + 8 * k);
  }
  PutVec(rect, {16.0f, 9.0f, 600.0f, 261.0f});
  Call(game::kShadeRoutine, {shade});
  ASSERT_EQ(s_.Calls(game::kGsRegister).size(), 10u);
  // With a positive right edge the four fields stay apart. Index 8 is the fourth write of the
  // second run.
  EXPECT_EQ(s_.Calls(game::kGsRegister)[8].Arg(1), 16 | u64{600} << 16 | u64{4} << 32 | u64{130} << 48);
  const u32 q1 = Get32(shade + 24), q3 = Get32(shade + 32);
  // Two of the quarter words are emptied first, so the removal has to cope with quarters that are
  // missing.
  Put32(shade + 20, 0);
  Put32(shade + 28, 0);
  Put8(shade + 36, 1);
  EXPECT_EQ(Call(game::kShadeRoutine, {shade}, Returns::kWord).v0, 1u);
  // The count is still 10: a run that removes the shade writes no GS state.
  EXPECT_EQ(s_.Calls(game::kGsRegister).size(), 10u);
  EXPECT_EQ(GetWords(shade + 20, 4), (std::vector<u32>{0, 0, 0, 0}));
  EXPECT_EQ((std::vector<u32>{Get8(q1 + 2), Get8(q3 + 2), Get8(shade + 2)}), (std::vector<u32>{1, 1, 1}));
}

TEST_F(MessageWindow, TheStepFrameByFrame) {
  const u32 head = static_cast<u32>(Create(2, 1).v0);
  const u32 panel = Get32(head + 20), frame = Get32(head + 16), header = Get32(head + 24),
            line0 = Get32(head + 28), line1 = Get32(head + 32), c0 = Get32(head + 60), c1 = Get32(head + 64),
            shade = Get32(head + 68);
  // +32 is the panel's current rectangle, while +48 keeps the one it was made with. Different
  // numbers here prove that the frame follows the current one.
  PutVec(panel + 32, {300.9f, 100.0f, 340.0f, 201.5f});
  Put32(panel + 96, 33);
  Call(game::kWindowStep, {head});
  // Edges are cut to whole units, turned into sixteenths and moved out by 8 units, which is 128.
  // The bottom also takes in the choice band: 32 * 16 = 512.
  EXPECT_EQ(GetWords(frame + 16, 4), (std::vector<u32>{300 * 16 - 128, 100 * 16 - 128, 340 * 16 + 128,
                                                        512 + 201 * 16 + 128}));
  // The frame gets half of the panel's fade level, cut to a whole number: 33 gives 16.
  EXPECT_EQ(Get32(frame + 36), 16u);
  EXPECT_EQ((std::vector<u32>{Get32(c0 + 48), Get32(c0 + 52), Get32(c1 + 48), Get32(c1 + 52)}),
            (std::vector<u32>{33, 0x403028, 33, 0x80B4C8}));
  // The pulse level already moves during opening, 128 + 8 = 136, although the choices do not show
  // it yet.
  EXPECT_EQ(GetF32(head + 72), 136.0f);
  EXPECT_EQ(Get8(head + 85), 0u);
  Put8(panel + 112, 1);
  Call(game::kWindowStep, {head});
  EXPECT_EQ(Get8(head + 85), 1u);
  EXPECT_EQ(Get32(c1 + 48), 33u) << "the frame that became shown does not pulse yet";
  // The pulse: 250 rising becomes 255 and turns; then 247.
  PutF32(head + 72, 250.0f);
  Call(game::kWindowStep, {head});
  // 250 + 8 = 258 is held at 255 and the direction byte turns, so the level always fits the byte
  // range. The selected choice gets it, while the other stays at the panel's level.
  EXPECT_EQ(GetF32(head + 72), 255.0f);
  EXPECT_EQ(Get8(head + 81), 1u);
  EXPECT_EQ(Get32(c1 + 48), 255u);
  EXPECT_EQ(Get32(c0 + 48), 33u);
  Call(game::kWindowStep, {head});
  EXPECT_EQ(GetF32(head + 72), 247.0f);
  PutF32(head + 72, 130.5f);
  Call(game::kWindowStep, {head});
  // 130.5 - 8 = 122.5 is below the lower limit, so the level is held at 128 and the direction
  // turns back to rising.
  EXPECT_EQ(GetF32(head + 72), 128.0f);
  EXPECT_EQ(Get8(head + 81), 0u);
  // The close request: texts told, panel closing, and the pulse still given this frame.
  Put8(head + 84, 1);
  Call(game::kWindowStep, {head});
  EXPECT_EQ(Get8(head + 85), 2u);
  ASSERT_EQ(s_.Calls(game::kTimedClose).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kTimedClose)[0].Arg(0), panel);
  EXPECT_EQ(s_.Calls(game::kTimedClose)[0].Ra(), game::kWindowStep + 16);
  EXPECT_EQ((std::vector<u32>{Get8(header + 37), Get8(line0 + 37), Get8(line1 + 37)}), (std::vector<u32>{1, 1, 1}));
  // The level was 128 and rising, so this frame gives 128 + 8 = 136.
  EXPECT_EQ(Get32(c1 + 48), 136u);
  Put32(panel + 96, 20);
  Call(game::kWindowStep, {head});
  EXPECT_EQ(Get32(c1 + 48), 20u) << "closing: both follow the panel's fade level";
  EXPECT_EQ(Get8(head + 85), 2u);
  Put8(panel + 112, 3);
  Call(game::kWindowStep, {head});
  EXPECT_EQ(Get8(head + 85), 3u);
  EXPECT_EQ(Get32(head + 4), 0u);
  // The header is not released here, as it has been told to fade out by itself. The shade gets its
  // removal flag at +36 and not byte 2, so that its own routine can release the quarters first.
  EXPECT_EQ((std::vector<u32>{Get8(panel + 2), Get8(frame + 2), Get8(c0 + 2), Get8(c1 + 2), Get8(shade + 36),
                              Get8(header + 2), Get8(head + 2)}),
            (std::vector<u32>{1, 1, 1, 1, 1, 0, 0}));
  // Words of released cells are cleared, because the pool may give those cells to another owner.
  EXPECT_EQ(GetWords(head + 16, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(GetWords(head + 60, 3), (std::vector<u32>{0, 0, 0}));
}

TEST_F(MessageWindow, ARequestTakenBackReleasesNothingAndNoLinesFlagsOnlyTheHeader) {
  const u32 head = static_cast<u32>(Create(0, ~u64{0}).v0);
  const u32 panel = Get32(head + 20), frame = Get32(head + 16), header = Get32(head + 24);
  // Setting the status to 1 by hand skips the opening frames, so the request is taken in the first
  // step.
  Put8(head + 85, 1);
  Put8(head + 84, 1);
  Call(game::kWindowStep, {head});
  EXPECT_EQ(Get8(header + 37), 1u);
  // The panel's bottom is 292 here, so the frame's is 292 * 16 + 128 = 4800, without the 512 for
  // the choices.
  EXPECT_EQ(Get32(frame + 28), 292u * 16 + 128) << "no choice band below the panel's bottom";
  // The request is withdrawn after closing began. Once the panel is closed the step still ends
  // with status 3 and no routine, but the release depends on the request being set, so the cells
  // and their words stay.
  Put8(head + 84, 0);
  Put8(panel + 112, 3);
  Call(game::kWindowStep, {head});
  EXPECT_EQ(Get8(head + 85), 3u);
  EXPECT_EQ(Get32(head + 4), 0u);
  EXPECT_EQ((std::vector<u32>{Get8(panel + 2), Get8(frame + 2)}), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Get32(head + 20), panel);
}

}  // namespace
}  // namespace zo2zori::testing
