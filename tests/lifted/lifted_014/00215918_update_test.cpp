// The preview panel's update at its interface, with the real block search and recording
// stand-ins for the data routines, the heap free, the picture upload, the matrix routines and the
// part-tree walker: the fade-in and its completion, the slide table, the leaving panel's return,
// Up and Down with their bounds, dialog and lock, the disc load steps and the reload, the
// adoption of an incoming file (blocks chosen by entry, pictures), the model matrices and tree
// walks, the turn's wrap and the menu's fade-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// The panel is 1648 bytes long, and these addresses leave room between it, the current file, the
// incoming file and the entry record. Each pointer found in the panel can thus be traced to the
// one block it came from.
constexpr u32 kPanel = 0x01D00000, kOld = 0x01D40000, kNew = 0x01D90000, kRecord = 0x01DF0000;

// A panel at rest in which nothing is due: slide state 255, load state 29, no buttons, no dialog
// and no fade-out. Each test then changes just the fields it is about. The default entry 14 has no
// tree to walk, which keeps the call lists short.
struct Updating {
  Rows rows{{game::kPreviewPanelUpdate, game::kFindEntry}};
  StandIns s;
  explicit Updating(u8 entry = 14) {
    for (u32 a : {game::kPoint, game::kStartEntryFileRead, game::kPreviewFileProcess, game::kHeapFree, game::kUpload,
                  game::kIdentity4, game::kRotate, game::kTranslate, game::kTreeWalk})
      s.Add(a);
    Poison(kPanel, 1648);
    Put32(game::kPanelWord4415B8, kPanel);
    // The rest position is 432, 95. The words from +1580 hold the slide's limits: x at rest, left
    // 402 and right 462, then y at rest, top 75 and bottom 115. The selection at +1552 is 4 within
    // the bounds 0 (+1544) and 9 (+1548).
    PutRecord(kPanel, {F32(1500, 0.0f), F32(1508, 0.0f), U32(1544, 0), U32(1548, 9), U32(1552, 4),
                       F32(1560, 432.0f), F32(1564, 95.0f), F32(1568, -250.0f), F32(1580, 432.0f), F32(1584, 402.0f),
                       F32(1588, 462.0f), F32(1592, 95.0f), F32(1596, 75.0f), F32(1600, 115.0f), U8(1612, 0),
                       U8(1613, 0), U8(1632, 255), U8(1633, 2), U8(1634, entry), U8(1635, 0), U8(1636, 0),
                       U8(1637, 0), U8(1638, 0), U8(1639, 0), U32(1624, 0x01E80000), U32(1628, 0x01E90000)});
    Put8(game::kLoadState, 29);
    Put8(game::kDialog, 0);
    // One 64-bit word carries several pad fields: held buttons start at bit 32 and newly pressed
    // ones at bit 16.
    Put64(game::kMenuPadWord, 0);
    Put32(game::kScreenState, 0);
    Put32(game::kDecided, 0);
    Put8(game::kPulse, 0);
    Put8(game::kSlide, 0);
    Put32(game::kReadDone, 5);
    // Clears all eight step and bound words, 0x0043FF94 to 0x0043FFB0, so turning and the menu's
    // fade-out do nothing until a test sets their amounts.
    for (u32 k = 0; k < 8; ++k) PutF32(0x0043FF94 + 4 * k, 0.0f);
    PutF32(0x0043FF94, 40.0f);  // fade-in step
    PutF32(0x0043FF98, 50.0f);  // leaving fade step
  }
};

// The panel's opacity, from 0 to 128, which the slide and the menu's fade-out both change.
float Fade() { return GetF32(kPanel + 1500); }

TEST(PreviewPanelUpdate, NewPanelFadesInAndCompletes) {
  Updating u;
  // State 1 is a panel coming in, 0 one leaving, and 255 one at rest.
  Put8(kPanel + 1632, 1);
  // The fourth step would reach 160 and is held at 128.
  const std::vector<float> expected = {40.0f, 80.0f, 120.0f, 128.0f};
  for (size_t f = 0; f < expected.size(); ++f) {
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(Fade(), expected[f]);
    EXPECT_EQ(GetF32(kPanel + 1560), 432.0f);
    // The state changes to 255 in the same call that reaches 128, not one call later.
    EXPECT_EQ(Get8(kPanel + 1632), f + 1 < expected.size() ? 1u : 255u) << f;
  }
  // The first completion just sets this byte and leaves the screen state alone. The byte stays
  // set, which is what makes the next completion behave differently.
  EXPECT_EQ(Get8(kPanel + 1638), 1u);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  // A later completion writes 2 into the screen state word.
  Put8(kPanel + 1632, 1);
  // 100 + 40 passes 128, so a single call completes the fade.
  PutF32(kPanel + 1500, 100.0f);
  Call(game::kPreviewPanelUpdate, {145});
  EXPECT_EQ(Get32(game::kScreenState), 2u);
}

// A slide moves 4 a frame vertically or 6 horizontally and stops at its limit: 77 becomes 81, but
// 93 becomes 95. Coming in, the limit is the rest position; leaving, it is the far edge. The
// direction keeps its sense in both states: 0 moves down, 1 up, 2 left, 3 right.
TEST(PreviewPanelUpdate, SlideTable) {
  struct Case {
    // Directions 7 and 9 match no row of the table, so the panel stays in place while its fade
    // goes on.
    u8 state, direction;
    float x, y;          // before
    float after_x, after_y;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0, 432.0f, 77.0f, 432.0f, 81.0f},  {1, 0, 432.0f, 93.0f, 432.0f, 95.0f},
      {1, 1, 432.0f, 113.0f, 432.0f, 109.0f}, {1, 1, 432.0f, 97.0f, 432.0f, 95.0f},
      {1, 2, 460.0f, 95.0f, 454.0f, 95.0f},  {1, 2, 435.0f, 95.0f, 432.0f, 95.0f},
      {1, 3, 404.0f, 95.0f, 410.0f, 95.0f},  {1, 3, 430.0f, 95.0f, 432.0f, 95.0f},
      {1, 7, 404.0f, 90.0f, 404.0f, 90.0f},  {0, 0, 432.0f, 95.0f, 432.0f, 99.0f},
      {0, 0, 432.0f, 113.0f, 432.0f, 115.0f}, {0, 1, 432.0f, 77.0f, 432.0f, 75.0f},
      {0, 2, 405.0f, 95.0f, 402.0f, 95.0f},  {0, 3, 459.0f, 95.0f, 462.0f, 95.0f},
      {0, 9, 433.0f, 96.0f, 433.0f, 96.0f},  {255, 0, 440.0f, 90.0f, 440.0f, 90.0f},
  };
  // clang-format on
  for (const Case& k : cases) {
    Updating u;
    PutRecord(kPanel, {U8(1632, k.state), U8(1633, k.direction), F32(1560, k.x), F32(1564, k.y), F32(1500, 60.0f)});
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(GetF32(kPanel + 1560), k.after_x) << int{k.state} << "/" << int{k.direction};
    EXPECT_EQ(GetF32(kPanel + 1564), k.after_y) << int{k.state} << "/" << int{k.direction};
    // Starting from 60, coming in adds 40 and leaving takes 50. At rest the fade is untouched.
    const float fade = k.state == 1 ? 100.0f : k.state == 0 ? 10.0f : 60.0f;
    EXPECT_EQ(Fade(), fade) << int{k.state} << "/" << int{k.direction};
  }
}

// Once a leaving panel has faded out and the load state is 100, it jumps to the opposite edge and
// starts coming in. With direction 0 it leaves at y 115 and returns at 75, so it appears to keep
// moving the same way.
TEST(PreviewPanelUpdate, LeavingPanelComesBackAt100) {
  struct Case {
    u8 direction;
    float x, y;
    u8 load;
    float back_x, back_y;
  };
  for (const Case& k : {Case{0, 432.0f, 115.0f, 100, 432.0f, 75.0f}, Case{1, 432.0f, 75.0f, 100, 432.0f, 115.0f},
                        Case{2, 402.0f, 95.0f, 100, 462.0f, 95.0f}, Case{3, 462.0f, 95.0f, 100, 402.0f, 95.0f},
                        Case{0, 432.0f, 115.0f, 41, 432.0f, 115.0f}}) {
    Updating u;
    Put8(game::kLoadState, k.load);
    // Without this the case with load state 41 would finish its read during the call and move on
    // to 100, and so no longer show a panel that waits.
    Put32(game::kReadDone, 0);
    // A fade of 30 is less than the leaving step of 50, so it is held at 0 and the panel is ready
    // to return within one call.
    PutRecord(kPanel, {U8(1632, 0), U8(1633, k.direction), F32(1560, k.x), F32(1564, k.y), F32(1500, 30.0f)});
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(Fade(), 0.0f);
    EXPECT_EQ(Get8(kPanel + 1632), k.load == 100 ? 1u : 0u) << int{k.direction};
    // The pulse byte goes to 1 at the moment the panel turns round, and stays 0 while it still
    // waits for the load.
    EXPECT_EQ(Get8(game::kPulse), k.load == 100 ? 1u : 0u);
    EXPECT_EQ(GetF32(kPanel + 1560), k.back_x) << int{k.direction};
    EXPECT_EQ(GetF32(kPanel + 1564), k.back_y) << int{k.direction};
  }
}

// A held Up or Down moves the selection by one within its bounds. Up is tested first, but when it
// is refused at the lower bound, Down still gets its turn. A dialog, the lock, or a newly pressed
// Triangle or Cross holds both back.
TEST(PreviewPanelUpdate, UpAndDown) {
  struct Case {
    const char* name;
    // Held buttons select, so 0x10 shifted by 32 steps up, while the same bit in the newly pressed
    // field does nothing.
    u64 pad;
    u8 dialog, locked;
    u32 index;
    u32 after;
    // The fixture's direction is 2, a value that neither button writes, so it shows that no step
    // was taken.
    u8 direction;  // 2: unchanged
  };
  const std::vector<Case> cases = {
      {"up", 0x10ull << 32, 0, 0, 4, 3, 0},
      {"down", 0x40ull << 32, 0, 0, 4, 5, 1},
      {"up at the lower bound, down tested", 0x50ull << 32, 0, 0, 0, 1, 1},
      {"both, up wins", 0x50ull << 32, 0, 0, 4, 3, 0},
      {"down at the upper bound", 0x40ull << 32, 0, 0, 9, 9, 2},
      {"dialog", 0x10ull << 32, 1, 0, 4, 4, 2},
      {"locked", 0x40ull << 32, 0, 1, 4, 4, 2},
      {"triangle newly pressed", 0x10ull << 32 | 0x1000ull << 16, 0, 0, 4, 4, 2},
      {"cross newly pressed with down", 0x40ull << 32 | 0x4000ull << 16, 0, 0, 4, 4, 2},
      {"up newly pressed only", 0x10ull << 16 | 0x10, 0, 0, 4, 4, 2},
  };
  for (const Case& k : cases) {
    Updating u;
    Put64(game::kMenuPadWord, k.pad);
    Put8(game::kDialog, k.dialog);
    PutRecord(kPanel, {U8(1635, k.locked), U32(1552, k.index)});
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(Get32(kPanel + 1552), k.after) << k.name;
    const bool stepped = k.after != k.index;
    EXPECT_EQ(Get8(kPanel + 1633), k.direction) << k.name;
    EXPECT_EQ(Get8(kPanel + 1632), stepped ? 0u : 255u) << k.name;
    // A step does four things together: it moves the index, sets the direction, starts the leaving
    // slide and asks for a reload. The request stays at 1 here because +1612 is 0.
    EXPECT_EQ(Get8(kPanel + 1639), stepped ? 1u : 0u) << k.name;
  }
  // The lock byte is taken after the buttons: it holds them back from the next call on.
  Updating u;
  Put64(game::kMenuPadWord, 0x10ull << 32);
  // The panel copies this byte into its own lock at +1635, and the buttons are tested against that
  // copy.
  Put8(game::kSlide, 1);
  Call(game::kPreviewPanelUpdate, {145});
  EXPECT_EQ(Get32(kPanel + 1552), 3u);
  EXPECT_EQ(Get8(kPanel + 1635), 1u);
  Call(game::kPreviewPanelUpdate, {145});
  EXPECT_EQ(Get32(kPanel + 1552), 3u);
}

// States 30 and 40 each call their routine on every update; the recorded routines do nothing, so
// the state stays. State 41 waits for a nonzero read result, then processes the file and moves to
// 100. A reload request waits until +1612 is set, and is cleared when the read is started.
TEST(PreviewPanelUpdate, DiscLoadStepsAndReload) {
  struct Case {
    u8 load;
    u32 done;
    // The two conditions are independent, so state 40 with a reload due starts the read twice in
    // one call. A nonzero loaded byte also brings the model matrices into the call list.
    u8 reload, loaded;
    std::vector<u32> calls;
    u8 load_after, reload_after;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {30, 5, 0, 0, {game::kPoint}, 30, 0},
      {40, 0, 0, 0, {game::kStartEntryFileRead}, 40, 0},
      {41, 0, 0, 0, {}, 41, 0},
      {41, 7, 0, 0, {game::kPreviewFileProcess}, 100, 0},
      {29, 5, 1, 0, {}, 29, 1},
      {29, 5, 1, 1, {game::kStartEntryFileRead, game::kIdentity4, game::kRotate, game::kTranslate}, 29, 0},
      {40, 5, 1, 1,
       {game::kStartEntryFileRead, game::kStartEntryFileRead, game::kIdentity4, game::kRotate, game::kTranslate}, 40,
       0},
  };
  // clang-format on
  for (const Case& k : cases) {
    Updating u;
    Put8(game::kLoadState, k.load);
    Put32(game::kReadDone, k.done);
    PutRecord(kPanel, {U8(1639, k.reload), U8(1612, k.loaded)});
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(u.s.Order(), k.calls) << int{k.load};
    EXPECT_EQ(Get8(game::kLoadState), k.load_after) << int{k.load};
    EXPECT_EQ(Get8(kPanel + 1639), k.reload_after) << int{k.load};
  }
}

// Block ids 1, 2, 0, 1, 2, 2, 0, 1, 2, 1; block i at offset 0x1000 × (i + 1).
void LayNewFile() {
  // The id bytes start at +6 and the offsets at +52. Offsets count from the start of the file, so
  // block 5 lies at kNew + 0x6000.
  PutBytes(kNew + 6, {1, 2, 0, 1, 2, 2, 0, 1, 2, 1});
  for (u32 i = 0; i < 10; ++i) Put32(kNew + 52 + 4 * i, 0x1000 * (i + 1));
}

// Pulse 2 makes the update replace the current file with the incoming one. The blocks are found by
// id and by how many of that id come before: id 2 gives trees and id 0 meshes. Entry 9 takes the
// third id 2, block 5, as its tree and the second id 0, block 6, as its second mesh.
TEST(PreviewPanelUpdate, AdoptsTheIncomingFile) {
  // The fill pattern of the fixture, expected where the second mesh word must not be written.
  constexpr u32 kKept = 0xCDCDCDCD;
  struct Case {
    // The variant byte matters for entry 10: with 1 it takes two trees and a second mesh, with 2 a
    // single tree, the second id 2 in block 4.
    u8 entry, variant;
    u32 tree, second_tree, second_mesh;
    u8 has_second;
    u32 upload_a2;
  };
  const std::vector<Case> cases = {
      {0, 1, kNew + 0x2000, 0x01E90000, kKept, 0, 0},
      {3, 0, kNew + 0x2000, 0x01E90000, kKept, 0, 0},
      {9, 0, kNew + 0x6000, 0x01E90000, kNew + 0x7000, 0, 1},
      {10, 1, kNew + 0x6000, kNew + 0x9000, kNew + 0x7000, 1, 1},
      {10, 2, kNew + 0x5000, 0x01E90000, kKept, 0, 1},
      {11, 1, kNew + 0x5000, 0x01E90000, kKept, 0, 1},
      {13, 0, kNew + 0x5000, 0x01E90000, kKept, 0, 1},
      {14, 1, 0x01E80000, 0x01E90000, kKept, 0, 1},
      {5, 0, 0x01E80000, 0x01E90000, kKept, 0, 1},
  };
  for (const Case& k : cases) {
    // Each case runs with and without a current file, because the old block may be freed just when
    // there is one.
    for (u32 old : {kOld, 0u}) {
      Updating u(k.entry);
      Put8(game::kPulse, 2);
      Put8(game::kTwoModelFlag10, k.variant);
      Put32(game::kDataFileWord, old);
      Put32(game::kIncomingFileWord, kNew);
      LayNewFile();
      // The table holds one 4-byte pointer per entry, so the record must be planted at the index
      // of the entry under test.
      Put32(game::kEntryTable + 4 * k.entry, kRecord);
      // 0x7F800001 is a signalling NaN, which float arithmetic could alter, so finding it
      // unchanged shows a plain copy of the word. The halfword 0xFFF0 is read as signed and
      // becomes -16.0; unsigned it would give 65520.
      PutRecord(kRecord, {U32(120, 0x7F800001), U16(124, 0xFFF0), U16(126, 3)});
      Call(game::kPreviewPanelUpdate, {145});
      const std::string at = "entry " + std::to_string(k.entry);
      EXPECT_EQ(Get32(game::kDataFileWord), kNew) << at;
      // The incoming word is not cleared on adoption, so afterwards both words name the same
      // block.
      EXPECT_EQ(Get32(game::kIncomingFileWord), kNew);
      ASSERT_EQ(u.s.Calls(game::kHeapFree).size(), old != 0 ? 1u : 0u);
      if (old != 0) {
        EXPECT_EQ(u.s.Calls(game::kHeapFree)[0].Arg(0), kOld);
      }
      EXPECT_EQ(Get8(kPanel + 1613), k.has_second) << at;
      EXPECT_EQ(Get32(kPanel + 1616), kNew + 0x3000) << at;
      EXPECT_EQ(Get32(kPanel + 1620), k.second_mesh) << at;
      // Entries 5 and 14 have no tree, and for them the fixture's old pointer stays in place.
      EXPECT_EQ(Get32(kPanel + 1624), k.tree) << at;
      EXPECT_EQ(Get32(kPanel + 1628), k.second_tree) << at;
      EXPECT_EQ(Get32(kPanel + 1568), 0x7F800001u);
      EXPECT_EQ(GetF32(kPanel + 1572), -16.0f);
      EXPECT_EQ(GetF32(kPanel + 1576), 3.0f);
      // Four of the five pictures (blocks 0, 3, 7, 9).
      const auto& uploads = u.s.Calls(game::kUpload);
      ASSERT_EQ(uploads.size(), 4u) << at;
      const u32 blocks[4] = {0, 3, 7, 9};
      for (u32 n = 0; n < 4; ++n) {
        // The pictures must be uploaded in file order, each from its own block: block 3 starts at
        // kNew + 0x4000.
        EXPECT_EQ(uploads[n].Arg(0), kNew + 0x1000 * (blocks[n] + 1)) << at;
        EXPECT_EQ(uploads[n].Arg(1), 0u);
        EXPECT_EQ(uploads[n].Arg(2), k.upload_a2) << at;
        EXPECT_EQ(uploads[n].Arg(3), 0u);
        EXPECT_EQ(uploads[n].Arg(4), 0u);
      }
    }
  }
  {
    // Fewer pictures: the loop stops at the first search that finds none; a dialog stops the
    // adoption.
    Updating u(14);
    Put8(game::kPulse, 2);
    Put32(game::kIncomingFileWord, kNew);
    LayNewFile();
    // The 0xFF ends the search, so the ids 1 behind it are not reached and a single picture is
    // uploaded.
    PutBytes(kNew + 6, {1, 0, 0xFF, 1, 1, 1, 1, 1, 1, 1});
    // 56 is 4 × 14, the table position for entry 14.
    Put32(game::kEntryTable + 56, kRecord);
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(u.s.Calls(game::kUpload).size(), 1u);
  }
  {
    Updating u(14);
    Put8(game::kPulse, 2);
    Put8(game::kDialog, 1);
    Put32(game::kDataFileWord, kOld);
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(Get32(game::kDataFileWord), kOld);
    EXPECT_TRUE(CallsAre(u.s, {}));
  }
}

// A loaded panel builds one matrix, or two when +1613 is set, with both rotations done before the
// first translation. Whether a tree is walked depends on the entry as well: entry 12 has two
// matrices but one walk, and entry 6 has two and none.
TEST(PreviewPanelUpdate, ModelMatricesAndWalks) {
  struct Case {
    u8 entry, has_second;
    std::vector<u32> calls;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {14, 0, {game::kIdentity4, game::kRotate, game::kTranslate}},
      {0, 0, {game::kIdentity4, game::kRotate, game::kTranslate, game::kTreeWalk}},
      {10, 1,
       {game::kIdentity4, game::kRotate, game::kIdentity4, game::kRotate, game::kTranslate, game::kTranslate,
        game::kTreeWalk, game::kTreeWalk}},
      {12, 1,
       {game::kIdentity4, game::kRotate, game::kIdentity4, game::kRotate, game::kTranslate, game::kTranslate,
        game::kTreeWalk}},
      {6, 1, {game::kIdentity4, game::kRotate, game::kIdentity4, game::kRotate, game::kTranslate, game::kTranslate}},
  };
  // clang-format on
  for (const Case& k : cases) {
    Updating u(k.entry);
    PutRecord(kPanel, {U8(1612, 1), U8(1613, k.has_second)});
    // The recorded walker leaves this counter alone, so a 0 after the call must come from the
    // update, which resets it when it walks.
    Put32(game::kWalkCounter, 77);
    Call(game::kPreviewPanelUpdate, {145});
    // This has to stop the test on a mismatch, because the checks below index into the recorded
    // calls by number.
    ASSERT_EQ(u.s.Order(), k.calls) << int{k.entry};
    // The depth at +1568 is copied into the third float of the vector at +1520, which the
    // translation then uses.
    EXPECT_EQ(GetF32(kPanel + 1528), -250.0f);
    const auto& rotations = u.s.Calls(game::kRotate);
    EXPECT_EQ(rotations[0].Arg(0), kPanel + 144);
    EXPECT_EQ(rotations[0].Arg(1), kPanel + 144);
    // The rotation reads its angles from +1504, so the turn angle at +1508 is the second of them.
    // Source and target are the same matrix.
    EXPECT_EQ(rotations[0].Arg(2), kPanel + 1504);
    EXPECT_EQ(u.s.Calls(game::kIdentity4)[0].Arg(0), kPanel + 144);
    EXPECT_EQ(u.s.Calls(game::kTranslate)[0].Arg(2), kPanel + 1520);
    if (k.has_second) {
      EXPECT_EQ(rotations[1].Arg(0), kPanel + 1168);
      EXPECT_EQ(u.s.Calls(game::kTranslate)[1].Arg(0), kPanel + 1168);
    }
    const auto& walks = u.s.Calls(game::kTreeWalk);
    // The first tree goes with the matrices at +144, the second with those at +1168.
    const u32 trees[2] = {0x01E80000, 0x01E90000}, arrays[2] = {kPanel + 144, kPanel + 1168};
    for (size_t n = 0; n < walks.size(); ++n) {
      EXPECT_EQ(walks[n].Arg(0), trees[n]);
      EXPECT_EQ(walks[n].Arg(1), trees[n] + 16);
      EXPECT_EQ(walks[n].Arg(2), arrays[n]);
      EXPECT_EQ(walks[n].Arg(3), arrays[n]);
      EXPECT_EQ(walks[n].Arg(4), 0u);
      // The last argument is -1, widened with its sign to 64 bits.
      EXPECT_EQ(walks[n].Arg(5), 0xFFFFFFFFFFFFFFFFull);
    }
    if (!walks.empty()) {
      EXPECT_EQ(Get32(game::kWalkCounter), 0u);
    }
  }
}

// The step is added first and the bounds are tested on the sum: 2.75 becomes 3.25, passes 3.0 and
// wraps to -2.75. Landing exactly on 3.0 does not wrap. The two wrap amounts differ, so each bound
// is seen to use its own.
TEST(PreviewPanelUpdate, TurnWrapAndMenuFadeOut) {
  struct Case {
    float angle;
    float after;
  };
  // Turn step 0.5, bounds 3.0 and -3.0, amounts 6.0 and 5.0.
  for (const Case& k : {Case{1.0f, 1.5f}, Case{2.75f, 3.25f - 6.0f}, Case{2.5f, 3.0f}, Case{-4.0f, -3.5f + 5.0f}}) {
    Updating u;
    PutF32(0x0043FF9C, 0.5f);
    PutF32(0x0043FFA0, 3.0f);
    PutF32(0x0043FFA4, 6.0f);
    PutF32(0x0043FFA8, -3.0f);
    PutF32(0x0043FFAC, 5.0f);
    // The angle moves just while +1612 is set, so the byte is needed for any of these cases to
    // turn.
    PutRecord(kPanel, {U8(1612, 1), F32(1508, k.angle)});
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(GetF32(kPanel + 1508), k.after) << k.angle;
  }
  {
    Updating u;
    // The menu's fade-out has its own step. It acts in the call that first sees the nonzero word,
    // taking 30 to 10, and the next call stops at 0 rather than -10.
    PutF32(0x0043FFB0, 20.0f);
    PutRecord(kPanel, {U8(1612, 1), F32(1500, 30.0f)});
    Put32(game::kDecided, 5);
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(Get8(kPanel + 1636), 1u);
    EXPECT_EQ(Get8(kPanel + 1637), 1u);
    EXPECT_EQ(Fade(), 10.0f);
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(Fade(), 0.0f);
  }
  {
    // Not loaded: the fade-out word is not acted on and nothing turns.
    Updating u;
    // A nonzero turn step is set on purpose: the angle staying 0 is then due to the unset loaded
    // byte and not to a step of 0.
    PutF32(0x0043FF9C, 0.5f);
    Put32(game::kDecided, 5);
    Call(game::kPreviewPanelUpdate, {145});
    EXPECT_EQ(Get8(kPanel + 1636), 0u);
    EXPECT_EQ(Get8(kPanel + 1637), 0u);
    EXPECT_EQ(GetF32(kPanel + 1508), 0.0f);
    EXPECT_TRUE(CallsAre(u.s, {}));
  }
}

}  // namespace
}  // namespace zo2zori::testing
