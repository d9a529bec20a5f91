// The selected part label panel at its interface: the 128-byte record over poison byte for byte
// for a fitted and an empty slot, the refusals, the update frame by frame (the fade-in from
// creation, a change to an empty slot, the fade-out) and as a table of single frames, and the
// draw's layer tests.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Copies four bytes in the host's byte order, so the vector matches guest memory only on a
// little-endian host. Nothing checks the range: offset + 4 must not pass the end of the vector.
void Word(std::vector<u8>& b, u32 offset, u32 value) { std::memcpy(&b[offset], &value, 4); }

// Slot s names text 0xB000 + s in table B and 0xA000 + s in the part record table; slots 5 and
// 9 are empty.
void LaySlots() {
  // Each slot gets its own number in both text tables, so an expected text tells both table and
  // slot: 0xA005 is the part record table's entry for slot 5. The list word 0xFFFFFFFF marks an
  // empty slot; the others hold 40 + s, such as 43 for slot 3.
  for (u32 s = 0; s < 14; ++s) {
    Put32(game::kShownTable + 4 * s, 0xB000 + s);
    Put32(game::kEntryTable + 4 * s, 0xA000 + s);
    Put32(game::kPartListA + 4 * s, s == 5 || s == 9 ? 0xFFFFFFFF : 40 + s);
  }
  // The expected alphas below rest on these amounts: 32 a frame while cross-fading and 16 a frame
  // while fading out. Changing one means working out the frame tests again.
  PutF32(0x0043FBE4, 16.0f);
  PutF32(0x0043FBE8, 32.0f);
  PutF32(0x0043FBEC, 32.0f);
}

TEST(PartLabel, CreationFillsTheRecordByteForByte) {
  Rows rows({game::kSetupPanel128});
  for (u32 slot : {3u, 5u}) {
    SCOPED_TRACE(slot);
    StandIns s;
    FixtureHeap heap;
    LaySlots();
    const u32 r = heap.Alloc(128);
    // The expected bytes start from the same 0xCD, so a byte the creation should leave alone fails
    // the comparison if it is written.
    Poison(r, 128, 0xCD);
    // The poisoned range starts 16 bytes below the update words, so a store just before the tables
    // shows up as well.
    Poison(game::kUpdateWords - 16, 0x1810, 0xEE);
    const MemorySnapshot before({{game::kUpdateWords - 16, 0x1810}});
    Put32(game::kPartSlot, slot);
    s.Add(game::kSlotAllocate, StandIns::Returns(52));
    s.Add(game::kAllocate, StandIns::Returns(r));
    Call(game::kSetupPanel128, {});
    std::vector<u8> b(128, 0xCD);
    // Pairs of byte offset and float value. The offset is held as a float too and cast back below,
    // which is exact for such small whole numbers.
    const float text[][2] = {{0, 48}, {4, 90}, {8, 1}, {16, 210}, {20, 210}, {24, 210}, {28, 0}, {104, 0}, {108, 0}};
    for (const auto& t : text) Word(b, static_cast<u32>(t[0]), Bits(t[1]));
    b[32] = 0x48;
    b[36] = 0;
    Word(b, 40, 0);
    b[48] = 1;
    b[49] = 1;
    // The claimed slot number is kept in the record; it also places the handler words, at 4 * 52 =
    // 208 in each table.
    Word(b, 84, 52);
    Word(b, 92, 1);
    Word(b, 96, 1);
    b[112] = 0;
    Word(b, 116, 0xB000 + slot);
    Word(b, 120, 0xA000 + slot);
    b[124] = 0;
    // Only a fitted slot starts with the cross-fade on. The empty slot 5 starts with it off,
    // though both content words are 1 in either case.
    b[125] = slot == 5 ? 0 : 1;
    EXPECT_EQ(GetBytes(r, 128), b);
    EXPECT_EQ(Get32(game::kPartLabelWord), r);
    EXPECT_EQ(before.ChangesOutside(
                  {{game::kUpdateWords + 208, 4}, {game::kDrawWords + 208, 4}, {game::kCloseWords + 208, 4}}),
              "");
    EXPECT_EQ(Get32(game::kUpdateWords + 208), game::kPartLabelUpdate);
    EXPECT_EQ(Get32(game::kDrawWords + 208), game::kPartLabelDraw);
    EXPECT_EQ(Get32(game::kCloseWords + 208), 0x001CB460u);
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 52u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 128u);
  }
}

TEST(PartLabel, CreationRefusesAFailedClaimAndAnEmptyHeap) {
  Rows rows({game::kSetupPanel128});
  // The first pass fails at the claim. The second gets slot 52 but a null block, so it checks that
  // a good claim alone installs no handler and no panel word.
  for (u32 claim : {0xFFFFFFFFu, 52u}) {
    SCOPED_TRACE(claim);
    StandIns s;
    LaySlots();
    Poison(game::kUpdateWords - 16, 0x1810, 0xEE);
    // These words are set before the snapshot, so they must still be 0 after the refused creation.
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 208, 0);
    Put32(game::kPartLabelWord, 0);
    const MemorySnapshot before({{game::kUpdateWords - 16, 0x1810}, {game::kPartLabelWord, 4}});
    s.Add(game::kSlotAllocate, StandIns::Returns(claim));
    s.Add(game::kAllocate, StandIns::Returns(0));
    Call(game::kSetupPanel128, {});
    EXPECT_EQ(before.ChangesOutside({}), "");
  }
}

// The fields are filled by position in the tables below, so their order must stay in step with Get
// and every braced list.
struct Layers {
  u8 refresh, cross_fading, finished;
  u32 content0, content1, text0, text1;
  float alpha0, alpha1;
};

Layers Get(u32 r) {
  // The cross-fade byte at +125 is read before the finished byte at +124, following the struct's
  // order and not the record's.
  return {Get8(r + 112), Get8(r + 125), Get8(r + 124), Get32(r + 92), Get32(r + 96), Get32(r + 116), Get32(r + 120),
          GetF32(r + 104), GetF32(r + 108)};
}
void ExpectLayers(u32 r, const Layers& e) {
  const Layers g = Get(r);
  EXPECT_EQ(g.refresh, e.refresh) << "refreshRequest";
  EXPECT_EQ(g.cross_fading, e.cross_fading) << "crossFading";
  EXPECT_EQ(g.finished, e.finished) << "finished";
  EXPECT_EQ(g.content0, e.content0) << "content 0";
  EXPECT_EQ(g.content1, e.content1) << "content 1";
  EXPECT_EQ(g.text0, e.text0) << "text 0";
  EXPECT_EQ(g.text1, e.text1) << "text 1";
  EXPECT_EQ(g.alpha0, e.alpha0) << "alpha 0";
  EXPECT_EQ(g.alpha1, e.alpha1) << "alpha 1";
}

// From creation on slot 3: four frames of 32 fade layer 1 in, then layer 0 takes table B's text;
// a move to empty slot 5 fades it away and leaves content -1; the decided word finishes.
TEST(PartLabel, FadeInChangeAndFadeOutFrameByFrame) {
  // Creation and update both run here, so the frames start from the record the creation really
  // leaves.
  Rows rows({game::kSetupPanel128, game::kPartLabelUpdate});
  StandIns s;
  FixtureHeap heap;
  LaySlots();
  const u32 r = heap.Alloc(128);
  Put32(game::kPartSlot, 3);
  s.Add(game::kSlotAllocate, StandIns::Returns(52));
  s.Add(game::kAllocate, StandIns::Returns(r));
  Call(game::kSetupPanel128, {});
  for (u32 frame = 1; frame <= 3; ++frame) {
    Call(game::kPartLabelUpdate, {52});
    EXPECT_EQ(GetF32(r + 108), 32.0f * frame);
  }
  // The fourth frame brings layer 1 to 128 and settles at once: layer 0 takes over at 128 and
  // layer 1 returns to 0, so 128 is never seen in layer 1.
  Call(game::kPartLabelUpdate, {52});
  ExpectLayers(r, {0, 0, 0, 1, 1, 0xB003, 0xA003, 128, 0});
  // Left pressed on slot 5; the change waits for the state byte.
  Put32(game::kPartSlot, 5);
  Put64(game::kMenuPadWord, 0x80);
  Call(game::kPartLabelUpdate, {52});
  ExpectLayers(r, {1, 0, 0, 1, 1, 0xB003, 0xA003, 128, 0});
  // The pad is released first, so the next frame shows only the pending request being taken. That
  // frame also makes the first fade step: 128 - 32 = 96 and 0 + 32 = 32.
  Put64(game::kMenuPadWord, 0);
  Put8(game::kPartDataState, 1);
  Call(game::kPartLabelUpdate, {52});
  ExpectLayers(r, {0, 1, 0, 1, 0xFFFFFFFF, 0xB003, 0xA005, 96, 32});
  // Three more steps take layer 0 from 96 to 0 and layer 1 from 32 to 128. Layer 0 then takes over
  // the content -1 as well as the text.
  for (u32 k = 0; k < 3; ++k) Call(game::kPartLabelUpdate, {52});
  ExpectLayers(r, {0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xB005, 0xA005, 128, 0});
  Put32(game::kDecided, 1);
  // Seven frames leave 128 - 7 * 16 = 16, so the panel is not finished yet. The eighth reaches 0
  // and sets the finished byte in that same frame.
  for (u32 k = 0; k < 7; ++k) Call(game::kPartLabelUpdate, {52});
  EXPECT_EQ(Get8(r + 124), 0u);
  EXPECT_EQ(GetF32(r + 104), 16.0f);
  Call(game::kPartLabelUpdate, {52});
  EXPECT_EQ(Get8(r + 124), 1u);
}

TEST(PartLabel, UpdateFrameTable) {
  Rows rows({game::kPartLabelUpdate});
  struct Case {
    const char* what;
    u64 pad;
    u8 dialog, state;
    u32 decided;
    Layers before, after;
  };
  // A settled panel showing slot 1, while the cases run with slot 7 selected. The text 0xA007
  // therefore appears only where a change was taken.
  const Layers shown{0, 0, 0, 1, 1, 0xB001, 0xA001, 128, 0};
  // clang-format off
  const Case cases[] = {
      {"direction with triangle: no request", 0x10000010, 0, 0, 0, shown, shown},
      {"direction under a dialog: no request", 0x20, 1, 0, 0, shown, shown},
      {"a pending change is taken under a dialog; the fade stands", 0, 1, 1, 0, {1, 0, 0, 1, 1, 0xB001, 0xA001, 128, 0},
       {0, 1, 0, 1, 1, 0xB001, 0xA007, 128, 0}},
      {"a change during a cross-fade continues it", 0, 0, 1, 0, {1, 1, 0, 1, 1, 0xB001, 0xA002, 64, 64},
       {0, 1, 0, 1, 1, 0xB001, 0xA007, 32, 96}},
      {"decided under a dialog, both at 0: finished", 0, 1, 0, 2, {0, 0, 0, 1, 1, 0xB001, 0xA001, 0, 0},
       {0, 0, 1, 1, 1, 0xB001, 0xA001, 0, 0}},
      {"decided beats the cross-fade", 0, 0, 0, 2, {0, 1, 0, 1, 1, 0xB001, 0xA001, 100, 40},
       {0, 1, 0, 1, 1, 0xB001, 0xA001, 84, 24}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    FixtureHeap heap;
    LaySlots();
    const u32 r = heap.Alloc(128);
    Poison(r, 128, 0xCD);
    Put8(r + 112, t.before.refresh);
    Put8(r + 125, t.before.cross_fading);
    Put8(r + 124, t.before.finished);
    Put32(r + 92, t.before.content0);
    Put32(r + 96, t.before.content1);
    Put32(r + 116, t.before.text0);
    Put32(r + 120, t.before.text1);
    PutF32(r + 104, t.before.alpha0);
    PutF32(r + 108, t.before.alpha1);
    Put32(game::kPartLabelWord, r);
    Put32(game::kPartSlot, 7);
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    Put8(game::kPartDataState, t.state);
    Put32(game::kDecided, t.decided);
    const MemorySnapshot before({{r, 128}});
    Call(game::kPartLabelUpdate, {52});
    ExpectLayers(r, t.after);
    // The three ranges cover the two contents, the two alphas with the request byte at +112, and
    // the two texts with the bytes at +124 and +125. The rest of the record must stay poison.
    EXPECT_EQ(before.ChangesOutside({{r + 92, 8}, {r + 104, 9}, {r + 116, 10}}), "");
  }
}

TEST(PartLabel, DrawsTheLayersWhoseTruncatedAlphaIsNotZero) {
  struct Case {
    const char* what;
    float alpha0, alpha1;
    u32 content0, content1;
    // The expected texts in drawing order; each also names its layer, 0xB001 for layer 0 and
    // 0xA001 for layer 1.
    std::vector<u32> texts;
  };
  const Case cases[] = {
      {"both", 128, 20, 1, 1, {0xB001, 0xA001}},
      {"alpha below 1.0 draws nothing", 0.9f, 1.0f, 1, 1, {0xA001}},
      {"content -1", 128, 64, 0xFFFFFFFF, 1, {0xA001}},
      {"nothing", 0, 0, 1, 1, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kPartLabelDraw});
    StandIns s;
    s.Add(game::kOpenSection);
    s.Add(game::kCloseSection);
    // The 48 bytes behind a0 are kept with each call, since the alpha at +28 and the text at +44
    // are checked only after the draw has returned.
    s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 48)});
    s.Add(game::kDrawText);
    FixtureHeap heap;
    const u32 r = heap.Alloc(128);
    Poison(r, 128, 0xCD);
    PutF32(r + 104, t.alpha0);
    PutF32(r + 108, t.alpha1);
    Put32(r + 92, t.content0);
    Put32(r + 96, t.content1);
    Put32(r + 116, 0xB001);
    Put32(r + 120, 0xA001);
    Put32(game::kPartLabelWord, r);
    Call(game::kPartLabelDraw, {52});
    const auto& calls = s.Calls(game::kDrawText);
    // This has to stop the test on a mismatch, because the loop indexes the expected texts by call
    // number.
    ASSERT_EQ(calls.size(), t.texts.size());
    for (size_t k = 0; k < calls.size(); ++k) {
      const std::vector<u8>& w = calls[k].windows[0];
      auto word = [&w](u32 o) { return u32{w[o]} | u32{w[o + 1]} << 8 | u32{w[o + 2]} << 16 | u32{w[o + 3]} << 24; };
      EXPECT_EQ(word(44), t.texts[k]);
      EXPECT_EQ(Float(word(28)), t.texts[k] == 0xB001 ? t.alpha0 : t.alpha1);
      // Each layer has its own call site. The return address lies 8 bytes past the call, after its
      // delay slot, so the calls sit at +16 for layer 0 and +24 for layer 1.
      EXPECT_EQ(calls[k].Ra(), t.texts[k] == 0xB001 ? game::kPartLabelDraw + 24 : game::kPartLabelDraw + 32);
    }
    // The section is opened first and closed last in every case, even when neither layer is drawn.
    EXPECT_EQ(s.Order().front(), game::kOpenSection);
    EXPECT_EQ(s.Order().back(), game::kCloseSection);
    EXPECT_EQ(s.Calls(game::kCloseSection)[0].Ra(), game::kPartLabelDraw + 40);
  }
}

}  // namespace
}  // namespace zo2zori::testing
