// The menu text objects at their interface: both creators (table entry, slot, routine words, the
// record byte for byte, the palette upload, the slot refused), the updates frame by frame with
// the real glyph conversions (the fade-in sequence, the close request, the leave word, the
// two-stage removal through the close routines), the ASCII kind's close request and destroy, and
// every operation by id acting on the first record with that id. Stand-ins for the slot allocator,
// the heap and the pack and upload services.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kAsciiUpdate = 0x001BC048, kAsciiClose = 0x001BC4D0, kJisUpdate = 0x001BC780, kJisClose = 0x001BCB58;
constexpr u32 kPack = 0x00700000, kEntry9 = 0x00700400;

struct Kind {
  u32 create, update, draw, close, table, fade_out;
};
constexpr Kind kAscii{game::kNewText, kAsciiUpdate,      game::kAsciiDraw,
                      kAsciiClose,    game::kAsciiTable, game::kAsciiFadeOut};
constexpr Kind kJis{game::kText, kJisUpdate, game::kJisDraw, kJisClose, game::kJisTable, game::kJisFadeOut};

u32 Args(FixtureHeap& heap, i32 request, i32 frames, u32 text) {
  return heap.Record(64, {F32(0, 128.0f), F32(4, 96.0f), F32(8, 64.0f), U32(12, 0xDDDDDDDD), U32(24, request),
                          U32(28, frames), F32(32, 40.5f), F32(36, 200.0f), U32(40, text)});
}

TEST(TextObjectCreate, FillsTheRecordAndTheSlotAndUploadsThePaletteForEitherKind) {
  for (const Kind& k : {kAscii, kJis}) {
    SCOPED_TRACE(k.create);
    Rows rows({k.create});
    StandIns s;
    FixtureHeap heap;
    const u32 record = heap.Alloc(384);
    Poison(record, 384);
    s.Add(game::kSlotAllocate, StandIns::Returns(468));
    s.Add(game::kAllocate, StandIns::Returns(record));
    s.Add(game::kPackEntry, StandIns::Returns(kEntry9));
    s.Add(game::kLinkPicture);
    Put32(game::kPackWord, kPack);
    Put32(kEntry9 + 4, 0x8000);
    // Entries 0 to 2 in use, 3 free: entry 3.
    PutWords(k.table, {0x100, 0x200, 0x300, 0, 0});
    const u32 text = heap.String("Hi");
    const u32 args = Args(heap, -400, 10, text);
    Call(k.create, {args});
    ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kPackEntry, game::kLinkPicture}));
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), static_cast<u64>(-400));
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), k.create + 16);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 384u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kPackEntry)[0].Arg(0), kPack);
    EXPECT_EQ(s.Calls(game::kPackEntry)[0].Arg(1), 9u);
    const RecordedCall& up = s.Calls(game::kLinkPicture)[0];
    EXPECT_EQ((std::vector<u64>{up.Arg(0), up.Arg(1), up.Arg(2), up.Arg(3), up.Arg(4), up.Arg(5), up.Arg(6),
                                up.Arg(7)}),
              (std::vector<u64>{kEntry9 + 32 + 0x8000, 0x3C85, 1, 0, 0, 0, 8, 2}));
    EXPECT_EQ(GetWords(k.table, 5), (std::vector<u32>{0x100, 0x200, 0x300, record, 0}));
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 468), k.update);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 468), k.draw);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 468), k.close);
    const u32 P = 0xCDCDCDCD;
    EXPECT_EQ(GetWords(record, 28),
              (std::vector<u32>{P, Bits(200.0f), Bits(1.0f), P, P, Bits(224.0f), Bits(1.0f), P, Bits(128.0f),
                                Bits(96.0f), Bits(64.0f), 0, P, P, P, P, P, P, P, P, P, P, P, P, Bits(40.5f), 0,
                                text, 468}));
    EXPECT_EQ(GetWords(record + 112, 64), std::vector<u32>(64, P)) << "the glyph list waits for the update";
    EXPECT_EQ(Get32(record + 368), 0x414CCCCCu) << "128 / 10 in the EE's arithmetic";
    EXPECT_EQ(GetBytes(record + 372, 12), (std::vector<u8>{0, 0, 0, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD,
                                                           0xCD, 0xCD}));
  }
}

TEST(TextObjectCreate, TheTableEntryAndTheRefusedSlot) {
  Rows rows({game::kNewText});
  struct Case {
    std::vector<u32> table;  // ten entries before
    i32 request;
    u32 answer;              // F_001ED820's v0
    i32 entry;               // the entry used, -1: nothing made
    u32 slot;
  };
  std::vector<u32> full(10, 0x500);
  // clang-format off
  const Case cases[] = {
      {{0, 0x100, 0x200, 0x300, 0, 0, 0, 0, 0, 0}, 12, 12, 0, 12},
      {{0x100, 0x200, 0x300, 0, 0, 0, 0, 0, 0, 0}, -5, 7, 3, 7},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 33, 0xFFFFFFFF, 0, 33},  // taken: goes on with the request
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -33, 0xFFFFFFFF, -1, 0},  // no slot number to go on with
      {full, 12, 12, -1, 0},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.request << " " << t.answer << " " << t.entry);
    StandIns s;
    FixtureHeap heap;
    const u32 record = heap.Alloc(384);
    s.Add(game::kSlotAllocate, StandIns::Returns(t.answer));
    s.Add(game::kAllocate, StandIns::Returns(record));
    s.Add(game::kHeapFree);
    s.Add(game::kPackEntry, StandIns::Returns(kEntry9));
    s.Add(game::kLinkPicture);
    PutWords(game::kAsciiTable, t.table);
    Put32(game::kAsciiTable + 40, 0x777);  // entry 0 of the Shift-JIS table, after the ASCII one
    Poison(game::kUpdateWords, 0x1800);
    const MemorySnapshot before({{game::kUpdateWords - 0x100, 0x1900}, {game::kAsciiTable, 44}});
    Call(game::kNewText, {Args(heap, t.request, 10, 0)});
    if (t.entry < 0) {
      EXPECT_TRUE(s.Order().size() <= 1u);
      EXPECT_EQ(before.Describe(), "");
      continue;
    }
    if (t.answer == 0xFFFFFFFF) {
      ASSERT_TRUE(
          CallsAre(s, {game::kSlotAllocate, game::kHeapFree, game::kAllocate, game::kPackEntry, game::kLinkPicture}));
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), 0u);
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), game::kNewText + 24);
    }
    std::vector<u32> after = t.table;
    after[t.entry] = record;
    EXPECT_EQ(GetWords(game::kAsciiTable, 10), after);
    EXPECT_EQ(Get32(game::kAsciiTable + 40), 0x777u);
    EXPECT_EQ(Get32(record + 108), t.slot);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * t.slot), game::kAsciiDraw);
  }
}

TEST(TextObjectCreate, AFadeInOfNoFramesTakesTheLargestStep) {
  Rows rows({game::kText});
  StandIns s;
  FixtureHeap heap;
  const u32 record = heap.Alloc(384);
  s.Add(game::kSlotAllocate, StandIns::Returns(70));
  s.Add(game::kAllocate, StandIns::Returns(record));
  s.Add(game::kPackEntry, StandIns::Returns(kEntry9));
  s.Add(game::kLinkPicture);
  Call(game::kText, {Args(heap, 70, 0, 0)});
  EXPECT_EQ(Get32(record + 368), 0x7F7FFFFFu);
}

// A text object laid by hand in a table entry, driven frame by frame by the menu frame's passes
// over the slot's routine words, with the real conversions.
class TextFrames : public ::testing::Test {
 protected:
  TextFrames() {
    s_.Add(game::kHeapFree);
    PutF32(game::kAsciiFadeOut, 32.0f);
    PutF32(game::kJisFadeOut, 40.0f);
  }
  // The fade-in step is the one of a 10-frame fade, 0x414ccccc.
  u32 Lay(const Kind& k, u32 entry, u32 slot, u32 text, float alpha = 0.0f) {
    const u32 t = heap_.Alloc(384);
    Poison(t, 384);
    PutRecord(t, {F32(44, alpha), U32(104, text), U32(108, slot), U32(368, 0x414CCCCC), U8(372, 0), U8(373, 0)});
    Put32(k.table + 4 * entry, t);
    Put32(game::kUpdateWords + 4 * slot, k.update);
    Put32(game::kDrawWords + 4 * slot, k.draw);
    Put32(game::kCloseWords + 4 * slot, k.close);
    return t;
  }
  // The update pass and the close pass of one frame for slot (the draw is left out here).
  void Frame(u32 slot) {
    if (const u32 u = Get32(game::kUpdateWords + 4 * slot); u != 0) Call(u, {slot});
    if (const u32 c = Get32(game::kCloseWords + 4 * slot); c != 0) Call(c, {slot});
  }
  Rows rows_{kAsciiUpdate,     kAsciiClose,        kJisUpdate,          kJisClose,
             game::kCloseText, game::kDestroyText, game::kCountedAscii, game::kJapanese};
  StandIns s_;
  FixtureHeap heap_;
};

TEST_F(TextFrames, TheTenFrameFadeInOfThePartAndTheGlyphListEveryFrame) {
  const u32 ascii = heap_.Alloc(64);
  std::vector<u8> bytes = {'A', 'B', 0};
  bytes.resize(62, 0x01);
  bytes.push_back('~');
  bytes.push_back('!');  // byte 63: not converted
  PutBytes(ascii, bytes);
  const u32 jis = heap_.Alloc(16);
  PutBytes(jis, {0x82, 0x60, 0x20, 0x82, 0x61, 0});
  const u32 a = Lay(kAscii, 0, 467, ascii);
  const u32 j = Lay(kJis, 0, 70, jis);
  const float expected_floats[] = {12.799999f, 25.599998f, 38.399998f, 51.199997f, 63.999996f, 76.799995f,
                                   89.59999f,  102.39999f, 115.19998f, 127.99998f, 128.0f,     128.0f};
  for (u32 f = 0; f < 12; ++f) {
    SCOPED_TRACE(f);
    Frame(467);
    Frame(70);
    EXPECT_EQ(GetF32(a + 44), expected_floats[f]);
    EXPECT_EQ(GetF32(j + 44), expected_floats[f]);
    EXPECT_EQ(Get32(a + 44), Get32(j + 44));
  }
  std::vector<u32> list = {32, 33, 0xFFFF};
  list.resize(62, 0);
  list.push_back(93);
  list.push_back(0xFFFFFFFF);
  EXPECT_EQ(GetWords(a + 112, 64), list);
  EXPECT_EQ(Get32(a + 368), 0x414CCCCCu);
  EXPECT_EQ(GetWords(j + 112, 4), (std::vector<u32>{50, 51, 0xFFFFFFFF, 0xCDCDCDCD}));
  // The caller's string changed between frames: the next frame's list follows it.
  Put8(ascii + 1, 'C');
  Frame(467);
  EXPECT_EQ(Get32(a + 116), u32{'C' - 33});
}

TEST_F(TextFrames, ACloseRequestFadesOutFromTheAlphaReachedAndTheClosePassRemovesIt) {
  const u32 text = heap_.String("x");
  const u32 t = Lay(kAscii, 2, 468, text);
  for (int f = 0; f < 3; ++f) Frame(468);
  EXPECT_EQ(Get32(t + 44), 0x42199999u);
  const CallResult r = Call(game::kCloseText, {468}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, t);
  EXPECT_EQ(Get8(t + 373), 1u);
  Frame(468);  // 38.399998 - 32 = 6.399998
  EXPECT_EQ(Get32(t + 44), Bits(Float(0x42199999) - 32.0f));
  EXPECT_EQ(Get8(t + 372), 0u);
  EXPECT_EQ(Get32(game::kAsciiTable + 8), t);
  Frame(468);  // below 0: alpha 0, finished, and the close pass of the same frame removes it
  EXPECT_EQ(GetF32(t + 44), 0.0f);
  EXPECT_EQ(Get8(t + 372), 1u);
  EXPECT_EQ(Get32(game::kAsciiTable + 8), 0u);
  EXPECT_EQ((std::vector<u32>{Get32(game::kUpdateWords + 4 * 468), Get32(game::kDrawWords + 4 * 468),
                              Get32(game::kCloseWords + 4 * 468)}),
            (std::vector<u32>{0, 0, 0}));
  ASSERT_EQ(s_.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Arg(0), t);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Ra(), kAsciiClose + 16);
}

TEST_F(TextFrames, TheLeaveWordFadesOutBothKindsAndFadingInResumesWhenItClears) {
  const u32 text = heap_.String("x");
  const u32 a = Lay(kAscii, 0, 467, text, 128.0f);
  const u32 j = Lay(kJis, 0, 70, text + 1, 128.0f);  // an empty Shift-JIS text
  Put32(game::kDecided, 5);
  Frame(467);
  Frame(70);
  EXPECT_EQ(GetF32(a + 44), 96.0f);
  EXPECT_EQ(GetF32(j + 44), 88.0f);
  Put32(game::kDecided, 0);
  Frame(467);
  EXPECT_EQ(Get32(a + 44), 0x42D99999u) << "96 + 12.799999 truncated";
  Put32(game::kDecided, 1);
  for (int f = 0; f < 3; ++f) Frame(70);  // 48, 8, then 0 and removed
  EXPECT_EQ(Get8(j + 372), 1u);
  EXPECT_EQ(Get32(game::kJisTable), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 70), 0u);
  EXPECT_EQ(Get32(game::kAsciiTable), a) << "the ASCII object is still fading";
}

TEST_F(TextFrames, EveryOperationByIdActsOnTheFirstRecordWithThatId) {
  const u32 text = heap_.String("x");
  const u32 other = Lay(kAscii, 0, 90, text, 64.0f);
  const u32 first = Lay(kAscii, 3, 467, text, 64.0f);
  const u32 second = Lay(kAscii, 5, 467, text, 64.0f);
  const u32 jis = Lay(kJis, 1, 469, text + 1, 64.0f);
  // An id that only a Shift-JIS object holds is not found by the close request.
  EXPECT_EQ(Call(game::kCloseText, {469}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Get8(jis + 373), 0u);
  EXPECT_EQ(Call(game::kCloseText, {467}, Returns::kWordPair).v1, first);
  EXPECT_EQ(Get8(second + 373), 0u);
  Frame(467);
  EXPECT_EQ(GetF32(first + 44), 32.0f);
  EXPECT_EQ(GetF32(second + 44), 64.0f);
  EXPECT_EQ(GetF32(other + 44), 64.0f);
  // Destroy takes the first at once, fading or not; the second then answers to the id.
  Call(game::kDestroyText, {467});
  EXPECT_EQ(GetWords(game::kAsciiTable, 6), (std::vector<u32>{other, 0, 0, 0, 0, second}));
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 467), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 467), 0u);
  ASSERT_EQ(s_.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Arg(0), first);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Ra(), game::kDestroyText + 16);
  EXPECT_EQ(Call(game::kCloseText, {467}, Returns::kWordPair).v1, second);
  // An id no object holds: destroy does nothing, the close request answers 0.
  const MemorySnapshot before({{game::kAsciiTable, 80}, {game::kUpdateWords, 0x1800}});
  Call(game::kDestroyText, {12});
  EXPECT_EQ(Call(game::kCloseText, {12}, Returns::kWord).v0, 0u);
  EXPECT_EQ(before.Describe(), "");
  EXPECT_EQ(s_.Calls(game::kHeapFree).size(), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
