// The preview panel's close at its interface, with stand-ins for the heap release, the parameter
// panel's release, the pack entry and the part record copy: the close count and its unsigned
// test against the offset, the hand-over of the panel's blocks by category with what it releases
// in order, the model index from the chosen list, the assembly record, the record copies, slot T
// given its words back and slot 260's draw word cleared, checked byte for byte against the
// poisoned records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Both records are allocated and poisoned at these full sizes, so the byte comparisons run to
// their ends.
constexpr u32 kPanelSize = 15808, kDataSize = 0xA500;
constexpr u32 kSlotT = 37;

struct World {
  u32 panel = 0, data = 0;
};

// Builds a state in which a single close call does the whole teardown: request byte 1, count 19,
// offset 0. Each test then changes the few words it is about. Addresses carry their owner in their
// digits, such as 0x0D000300 for category 3, so a released or stored value can be traced by eye.
World Lay(FixtureHeap& heap, StandIns& s, u32 category) {
  World w;
  w.panel = heap.Alloc(kPanelSize);
  Poison(w.panel, kPanelSize, 0xCD);
  w.data = heap.Alloc(kDataSize);
  Poison(w.data, kDataSize, 0x5A);
  Put32(game::kPanelWord, w.panel);
  Put32(game::kDataWord, w.data);
  Put32(game::kPartSlot, category);
  Put8(w.panel + 0x3DAA, 1);
  // The call raises the count before testing it, so 19 becomes 20 and meets the limit.
  Put32(w.panel + 0x3D30, 19);
  Put32(w.panel + 0x3D34, 0);
  Put32(w.panel + 0x1904, 260);
  // The panel's four blocks. Depending on the category, the teardown moves each into the data
  // record, releases it or leaves it where it is.
  Put32(w.panel + 0x3D90, 0x0C000090);
  Put32(w.panel + 0x3D94, 0x0C000094);
  Put32(w.panel + 0x3DA0, 0x0C0000A0);
  Put32(w.panel + 0x3DA4, 0x0C0000A4);
  for (u32 c = 0; c < 14; ++c) {
    // Two words for each category, 8 bytes apart: the first at 0xA2F0 + 8c, the second 4 bytes
    // after it.
    Put32(w.data + 0xA2F0 + 8 * c, 0x0D000000 + 0x100 * c);
    Put32(w.data + 0xA2F4 + 8 * c, 0x0D800000 + 0x100 * c);
    Put32(game::kPartListA + 4 * c, 100 + c);
  }
  // Six records 80 bytes apart; only the first word of each is given a value here, and the rest
  // stays poison.
  for (u32 j = 0; j < 6; ++j) Put32(w.data + 0x8100 + 80 * j, 0x0E000000 + 0x100 * j);
  Put32(game::kPartListA + 4, 0xFFFFFFFFu);
  Put32(game::kPartListA + 8, 0xFFFFFFFFu);
  Put32(game::kPartListA + 12, 0xFFFFFFFFu);  // model index 33
  Put8(w.data + 0xA43A, 2);
  Put32(w.data + 0xA2E0, kSlotT);
  // The three words that slot T must get back in its update, draw and close entries, in that
  // order.
  Put32(w.data + 0xA368, 0x00111110);
  Put32(w.data + 0xA36C, 0x00222220);
  Put32(w.data + 0xA370, 0x00333330);
  Put32(game::kCurrentBlock, 0x0F000000);
  Put32(game::kCloseEnable, 0);
  Put32(game::kMenuPackWord, 0x00A00000);
  // Chosen so that the bit patterns are easy to recognise in the data record: 1.25 is 0x3FA00000
  // and -7.5 is 0xC0F00000.
  PutF32(0x0043FC54, 1.25f);
  PutF32(0x0043FC58, -7.5f);
  Put32(game::kUpdateWords + 4 * kSlotT, 0x001CC7A8);
  Put32(game::kDrawWords + 4 * kSlotT, 0x001CDF18);
  Put32(game::kCloseWords + 4 * kSlotT, 0x001CEE58);
  // Slot 260's update and close entries hold markers, because the teardown may clear its draw
  // entry only.
  Put32(game::kUpdateWords + 4 * 260, 0x99);
  Put32(game::kDrawWords + 4 * 260, 0x001CDF18);
  Put32(game::kCloseWords + 4 * 260, 0x98);
  s.Add(game::kHeapFree);
  s.Add(game::kReleasePanel);
  s.Add(game::kPackEntry, StandIns::Returns(0x00A12340));
  s.Add(game::kCheck);
  return w;
}

// Lists the first argument of each release in call order, so one comparison covers both what was
// released and when.
std::vector<u32> Released(const StandIns& s) {
  std::vector<u32> out;
  for (const RecordedCall& c : s.Calls(game::kHeapFree)) out.push_back(static_cast<u32>(c.Arg(0)));
  return out;
}

// The count stands at 19, so a close that ignored the request byte would raise it and tear the
// panel down at once.
TEST(PreviewPanelClose, NoRequestWritesNothing) {
  Rows rows({game::kPreviewClose});
  StandIns s;
  FixtureHeap heap;
  const World w = Lay(heap, s, 3);
  Put8(w.panel + 0x3DAA, 0);
  const MemorySnapshot before({{w.panel, kPanelSize}, {w.data, kDataSize}, {game::kUpdateWords, 0x1800}});
  Call(game::kPreviewClose, {0});
  EXPECT_TRUE(s.Order().empty());
  EXPECT_TRUE(before.Changes().empty()) << before.Describe();
}

// The count: the teardown comes when count + offset, unsigned, reaches 20.
TEST(PreviewPanelClose, CountsAgainstTheOffsetUnsigned) {
  struct Case {
    u32 count_before, offset;
    bool teardown;
  };
  // The sum wraps at 32 bits. 19 becomes 20, and 20 + 0xFFFFFFFF is 19: no teardown. From 20 it is
  // 21 + 0xFFFFFFFF = 20: teardown. With 0x80000000 a signed test would see a negative number and
  // wait; the unsigned one passes.
  for (const Case& k : {Case{0, 0, false}, Case{18, 0, false}, Case{19, 0, true}, Case{19, 0xFFFFFFFFu, false},
                        Case{20, 0xFFFFFFFFu, true}, Case{0, 0x80000000u, true}, Case{0, 19, true}}) {
    SCOPED_TRACE(::testing::Message() << k.count_before << " + " << k.offset);
    Rows rows({game::kPreviewClose});
    StandIns s;
    FixtureHeap heap;
    const World w = Lay(heap, s, 3);
    Put32(w.panel + 0x3D30, k.count_before);
    Put32(w.panel + 0x3D34, k.offset);
    const MemorySnapshot before({{w.panel, kPanelSize}, {w.data, kDataSize}});
    Call(game::kPreviewClose, {0});
    // The count goes up by one on both paths, and on the waiting path it is the only word that
    // changes.
    EXPECT_EQ(Get32(w.panel + 0x3D30), k.count_before + 1);
    EXPECT_EQ(Get32(game::kPanelWord), k.teardown ? 0u : w.panel);
    if (!k.teardown) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(before.ChangesOutside({{w.panel + 0x3D30, 4}}), "");
    }
  }
}

// The whole teardown for a category outside 9-13 with both model files: everything that changes
// in the two records and the slot words, and the calls in order.
TEST(PreviewPanelClose, TeardownByteForByte) {
  Rows rows({game::kPreviewClose});
  StandIns s;
  FixtureHeap heap;
  const World w = Lay(heap, s, 3);
  // Both images are taken after the layout and before the call, then edited with the expected
  // changes alone, so any other difference is a failure.
  std::vector<u8> panel = GetBytes(w.panel, kPanelSize);
  std::vector<u8> data = GetBytes(w.data, kDataSize);
  auto word = [](std::vector<u8>& b, u32 o, u32 v) { std::memcpy(&b[o], &v, 4); };
  Call(game::kPreviewClose, {0});
  word(panel, 0x3D30, 20);
  // Category 3's pair lies at 8 x 3 = 24. The panel's first two blocks replace the old pair, whose
  // addresses head the release list below.
  word(data, 0xA2F0 + 24, 0x0C000090);
  word(data, 0xA2F4 + 24, 0x0C000094);
  data[0xA43B] = 33;
  word(data, 0xA364, 0x00A12340);
  // The assembly record takes the fourteen list words as they are, including the 0xFFFFFFFF of the
  // empty slots 1 to 3.
  for (u32 i = 0; i < 14; ++i) word(data, 0x8000 + 120 + 4 * i, i >= 1 && i <= 3 ? 0xFFFFFFFFu : 100 + i);
  // The bits of 1.25 and -7.5, copied from the two constants set in the layout.
  word(data, 0xA2E4, 0x3FA00000);
  word(data, 0xA2E8, 0xC0F00000);
  data[0xA474] = 0;
  const std::vector<u8> got_panel = GetBytes(w.panel, kPanelSize), got_data = GetBytes(w.data, kDataSize);
  // The ASSERT stops at the first differing byte and names its offset, instead of reporting
  // thousands of them.
  for (u32 o = 0; o < kPanelSize; ++o) {
    ASSERT_EQ(got_panel[o], panel[o]) << "panel +0x" << std::hex << o;
  }
  for (u32 o = 0; o < kDataSize; ++o) {
    ASSERT_EQ(got_data[o], data[o]) << "data +0x" << std::hex << o;
  }
  // Category 3's old pair goes first, then the current block; the panel itself comes last, once
  // its words are no longer needed.
  EXPECT_EQ(Released(s), (std::vector<u32>{0x0D000300, 0x0D800300, 0x0F000000, w.panel}));
  EXPECT_EQ(Get32(game::kCurrentBlock), 0u);
  EXPECT_EQ(Get32(game::kCloseEnable), 1u);
  EXPECT_EQ(Get32(game::kPanelWord), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * kSlotT), 0x00111110u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * kSlotT), 0x00222220u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * kSlotT), 0x00333330u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 260), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 260), 0x99u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 260), 0x98u);
  ASSERT_EQ(s.Calls(game::kReleasePanel).size(), 1u);
  EXPECT_EQ(s.Calls(game::kReleasePanel)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kPackEntry)[0].Arg(0), 0x00A00000u);
  EXPECT_EQ(s.Calls(game::kPackEntry)[0].Arg(1), 33u);
  // Two copies for each of the fourteen slots. They alternate within one pass, so call 2i + t
  // belongs to slot i.
  ASSERT_EQ(s.Calls(game::kCheck).size(), 28u);
  for (u32 i = 0; i < 14; ++i) {
    for (u32 t = 0; t < 2; ++t) {
      const RecordedCall& c = s.Calls(game::kCheck)[2 * i + t];
      EXPECT_EQ(c.Arg(0), i);
      EXPECT_EQ(c.Arg(1), w.data + 0xA43C);
      EXPECT_EQ(c.Arg(2), t == 0 ? 0x003EEA20u : 0x003EEA60u);
      EXPECT_EQ(c.Arg(3), 1u);
      EXPECT_EQ(c.Ra(), game::kPreviewClose + 176 + 8 * t) << "one place for each of the loop's two copies";
    }
  }
  // The panel's release and the pack entry, calls 18 and 19 of the routine's text.
  EXPECT_EQ(s.Calls(game::kReleasePanel)[0].Ra(), game::kPreviewClose + 160);
  EXPECT_EQ(s.Calls(game::kPackEntry)[0].Ra(), game::kPreviewClose + 168);
  EXPECT_TRUE(CallsInclude(s, {game::kHeapFree, game::kHeapFree, game::kHeapFree, game::kReleasePanel, game::kPackEntry,
                               game::kCheck, game::kHeapFree}));
}

// The hand-over by category: what the data block's words become and what is released, in order.
TEST(PreviewPanelClose, HandOverByCategory) {
  struct Case {
    const char* what;
    u32 category;
    u8 flag10, flag11;
    std::vector<std::pair<u32, u32>> zero_first;  // data words set to 0 before the call
    std::vector<std::pair<u32, u32>> data_words;  // expected data block words
    std::vector<u32> released_head;
    std::vector<std::pair<u32, u32>> panel_words;
    std::vector<u32> sites;  // each release's place: the routine's call n returns to entry + 16 + 8n
  };
  // The same four addresses the layout puts into the panel, so an expected value shows which block
  // moved.
  const u32 p90 = 0x0C000090, p94 = 0x0C000094, pa0 = 0x0C0000A0, pa4 = 0x0C0000A4;
  // The last two cases zero a word of category 5's pair. With the second word 0, the panel's
  // second block is released and its panel word cleared, while the first is still handed over.
  // With the first word 0, nothing is handed over: all four blocks are released and their panel
  // words cleared, and the data record's second word stays as it was.
  const std::vector<Case> cases = {
      {"k 9",
       9,
       0,
       0,
       {},
       {{0xA2F0 + 72, p90}, {0xA2F4 + 72, p94}, {0x8100, pa0}, {0x8150, pa4}},
       {0x0D000900, 0x0D800900, 0x0E000000, 0x0E000100, 0x0F000000},
       {},
       {0, 7, 9, 10, 17, 22}},
      {"k 12",
       12,
       0,
       0,
       {},
       {{0xA2F0 + 96, p90}, {0xA354, p94}, {0x8240, pa0}},
       {0x0D000C00, 0x0D800C00, 0x0E000400, pa4, 0x0F000000},
       {},
       {0, 7, 11, 12, 17, 22}},
      {"k 10 with its flag at 2",
       10,
       2,
       0,
       {},
       {{0xA2F0 + 80, p90}, {0xA344, p94}, {0x81A0, pa0}},
       {0x0D000A00, 0x0D800A00, 0x0E000200, pa4, 0x0F000000},
       {},
       {0, 7, 11, 12, 17, 22}},
      {"k 10 paired",
       10,
       1,
       0,
       {},
       {{0xA2F0 + 80, p90}, {0xA348, p94}, {0x81A0, pa0}, {0x81F0, pa4}},
       {0x0D000A00, 0x0D000B00, 0x0E000200, 0x0E000300, 0x0F000000},
       {},
       {0, 1, 2, 3, 17, 22}},
      {"k 11 paired",
       11,
       0,
       1,
       {},
       {{0xA2F0 + 88, p90}, {0xA340, p94}, {0x81F0, pa0}, {0x81A0, pa4}},
       {0x0D000B00, 0x0D000A00, 0x0E000300, 0x0E000200, 0x0F000000},
       {},
       {0, 4, 5, 6, 17, 22}},
      {"k 10 paired, record 3 empty",
       10,
       1,
       0,
       {{0x81F0, 0}},
       {{0x81A0, pa0}, {0x81F0, 0}},
       {0x0D000A00, 0x0D000B00, 0x0E000200, 0x0F000000},
       {},
       {0, 1, 2, 17, 22}},
      {"no variant 1 file",
       5,
       0,
       0,
       {{0xA2F4 + 40, 0}},
       {{0xA2F0 + 40, p90}, {0xA2F4 + 40, 0}},
       {0x0D000500, p94, 0x0F000000},
       {{0x3D94, 0}, {0x3DA0, pa0}},
       {0, 8, 17, 22}},
      {"no variant 0 file",
       5,
       0,
       0,
       {{0xA2F0 + 40, 0}},
       {{0xA2F0 + 40, 0}, {0xA2F4 + 40, 0x0D800500}},
       {p90, p94, pa0, pa4, 0x0F000000},
       {{0x3D90, 0}, {0x3D94, 0}, {0x3DA0, 0}, {0x3DA4, 0}},
       {13, 14, 15, 16, 17, 22}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kPreviewClose});
    StandIns s;
    FixtureHeap heap;
    const World w = Lay(heap, s, k.category);
    // Both flags are written in every case, so a pairing set by one case does not carry over into
    // the next.
    Put8(game::kTwoModelFlag10, k.flag10);
    Put8(game::kTwoModelFlag11, k.flag11);
    // Applied after the layout, whose nonzero words it has to replace.
    for (const auto& [o, v] : k.zero_first) Put32(w.data + o, v);
    Call(game::kPreviewClose, {0});
    for (const auto& [o, v] : k.data_words) {
      EXPECT_EQ(Get32(w.data + o), v) << std::hex << o;
    }
    const std::vector<u32> released = Released(s);
    ASSERT_GE(released.size(), k.released_head.size());
    EXPECT_EQ(std::vector<u32>(released.begin(), released.begin() + k.released_head.size()), k.released_head);
    EXPECT_EQ(released.size(), k.released_head.size() + 1);  // the panel last
    std::vector<u32> sites;
    // Turns each return address back into a site number: entry + 16 gives 0 and entry + 152 gives
    // 17, the release of the current block. The panel's own release is site 22.
    for (const u32 ra : ReturnAddresses(s.Calls(game::kHeapFree))) sites.push_back((ra - game::kPreviewClose - 16) / 8);
    EXPECT_EQ(sites, k.sites);
    for (const auto& [o, v] : k.panel_words) {
      EXPECT_EQ(Get32(w.panel + o), v) << std::hex << o;
    }
  }
}

// The index comes from the words of slots 1 to 3 together. It is checked both as the byte stored
// at 0xA43B and as the entry number asked of the pack, so the two cannot drift apart. Three empty
// slots give 33.
TEST(PreviewPanelClose, ModelIndexFromTheChosenList) {
  struct Case {
    i32 l1, l2, l3;
    u32 index;
  };
  for (const Case& k :
       {Case{-1, -1, -1, 33}, Case{3, 8, 26, 71}, Case{4, 9, 9, 0}, Case{0, 5, 14, 43}, Case{2, 4, 7, 58},
        Case{1, 9, 11, 28}, Case{5, 6, 20, 21}, Case{3, 10, 25, 54}, Case{4, 0, 10, 8}}) {
    SCOPED_TRACE(::testing::Message() << k.l1 << " " << k.l2 << " " << k.l3);
    Rows rows({game::kPreviewClose});
    StandIns s;
    FixtureHeap heap;
    const World w = Lay(heap, s, 3);
    // The cast turns -1 into 0xFFFFFFFF, the mark of an empty slot, and leaves the other numbers
    // unchanged.
    Put32(game::kPartListA + 4, static_cast<u32>(k.l1));
    Put32(game::kPartListA + 8, static_cast<u32>(k.l2));
    Put32(game::kPartListA + 12, static_cast<u32>(k.l3));
    Call(game::kPreviewClose, {0});
    EXPECT_EQ(Get8(w.data + 0xA43B), k.index);
    EXPECT_EQ(s.Calls(game::kPackEntry)[0].Arg(1), k.index);
  }
}

}  // namespace
}  // namespace zo2zori::testing
