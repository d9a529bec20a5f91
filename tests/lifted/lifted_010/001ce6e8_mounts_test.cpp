// The attached model mounts at their interface, with stand-ins for the marker translation, the
// matrix routines and the part-tree walker: which mounts open for a table of list words and
// flags, each open mount's marker number, mesh data, machine part slot, output array, model and
// t1 with its call sites, the kind tilts of mounts 2 and 3, the walker's count cleared, and the
// selected item's bare mount matrix.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// The panel must reach past the highest output array used here, a 64-byte matrix at 15504, and the
// data block past its word at 0xA300.
constexpr u32 kPanelSize = 15808, kDataSize = 0xA500;

// Guest addresses of the laid blocks. They come from the caller's FixtureHeap and are not freed
// here.
struct World {
  u32 panel = 0, data = 0, records = 0;
};

// Lays a state in which no mount opens: the list words are -1 and the selection is 0. Each test
// then opens what it needs. The flag and mode bytes are not written here, so a test that depends
// on them must set them.
World Lay(FixtureHeap& heap, StandIns& s) {
  World w;
  w.panel = heap.Alloc(kPanelSize);
  Poison(w.panel, kPanelSize, 0xCD);
  w.data = heap.Alloc(kDataSize);
  Poison(w.data, kDataSize, 0x5A);
  // Eight records of 128 bytes, zeroed rather than poisoned so that the part kinds read 0 and no
  // tilt runs unless a test asks for one.
  w.records = heap.Alloc(128 * 8);
  Poison(w.records, 128 * 8, 0);
  Put32(game::kPanelWord, w.panel);
  Put32(game::kDataWord, w.data);
  Put32(game::kPartDataWord, w.records);
  // The two mesh words and the six model words below all differ, so a wrong choice of word shows
  // up in the recorded arguments.
  Put32(w.data + 0xA2F8, 0x00A2F800);
  Put32(w.data + 0xA300, 0x00A30000);
  for (u32 k = 0; k < 6; ++k) Put32(w.data + 0x8100 + 0x50 * k, 0x00810000 + 0x100 * k);
  for (u32 k = 0; k < 14; ++k) Put32(game::kPartListB + 4 * k, 0xFFFFFFFFu);
  Put32(game::kTreeSlot, 0);
  // This value comes back as t1 in the walks of mounts 0 and 1; mounts 2 to 5 pass 0xFFFFFFFF
  // instead.
  Put32(game::kMountRecord, 0x55);
  Put32(game::kWalkCounter, 0x77);
  for (u32 a : {game::kMarkerMatrix, game::kMatrixProduct, game::kRotateX}) s.Add(a);
  // Writing 9 makes a walk visible in the counter, which starts at 0x77.
  s.Add(game::kTreeWalk, [](lifted::Context&) { Put32(game::kWalkCounter, 9); });
  return w;
}

// The mounts as (marker, mesh data word, part slot, array, model or 0, t1).
struct Expected {
  float marker;
  u32 mesh, slot, array, model, t1;
};

// Marker calls are matched to mounts by position. Walks need an index of their own, because a
// mount with model 0 makes none.
void ExpectMounts(const StandIns& s, const World& w, const std::vector<Expected>& mounts) {
  ASSERT_EQ(s.Calls(game::kMarkerMatrix).size(), mounts.size());
  size_t walk = 0;
  for (size_t i = 0; i < mounts.size(); ++i) {
    SCOPED_TRACE(i);
    const Expected& e = mounts[i];
    const RecordedCall& m = s.Calls(game::kMarkerMatrix)[i];
    EXPECT_EQ(m.Arg(0), 0x01D1DEA0u);
    EXPECT_EQ(m.Arg(1), e.mesh);
    EXPECT_EQ(Float(m.fpr[0]), e.marker);
    const u32 out = w.panel + e.array;
    bool found = false;
    // The product is searched for rather than indexed, so a second product by a mount would not
    // shift the match. For slot 17 the source is 6544 + 64 * 17 = 7632 bytes into the panel.
    for (const RecordedCall& p : s.Calls(game::kMatrixProduct)) {
      if (p.Arg(0) == out && p.Arg(1) == w.panel + 6544 + 64 * e.slot && p.Arg(2) == 0x01D1DEB0u) found = true;
    }
    EXPECT_TRUE(found) << "mount product";
    if (e.model != 0) {
      const RecordedCall& t = s.Calls(game::kTreeWalk)[walk++];
      // The walker gets the model, the address 16 bytes into it, and the mount's output array
      // twice.
      EXPECT_EQ(t.Arg(0), e.model);
      EXPECT_EQ(t.Arg(1), e.model + 16);
      EXPECT_EQ(t.Arg(2), out);
      EXPECT_EQ(t.Arg(3), out);
      EXPECT_EQ(t.Arg(4), 0u);
      EXPECT_EQ(static_cast<u32>(t.Arg(5)), e.t1);
    }
  }
  EXPECT_EQ(s.Calls(game::kTreeWalk).size(), walk);
}

TEST(Mounts, ClosedEverywhereWritesAndCallsNothing) {
  Rows rows({game::kMounts});
  StandIns s;
  FixtureHeap heap;
  const World w = Lay(heap, s);
  // A selection and both flag bits are set while the list words stay -1, so the empty words alone
  // must keep the mounts closed.
  Put32(game::kTreeSlot, 9);
  Put8(game::kMountFlags, 3);
  const MemorySnapshot before({{w.panel, kPanelSize}, {game::kWalkCounter, 4}, {game::kWorkRecord, 80}});
  Call(game::kMounts, {});
  EXPECT_TRUE(s.Order().empty());
  EXPECT_TRUE(before.Changes().empty()) << before.Describe();
}

TEST(Mounts, EveryMountOpenInOrderWithItsCallSites) {
  Rows rows({game::kMounts});
  StandIns s;
  FixtureHeap heap;
  const World w = Lay(heap, s);
  for (u32 k = 0; k < 14; ++k) Put32(game::kPartListB + 4 * k, 0);
  // Byte 48 is list word 12.
  Put32(game::kPartListB + 48, 22);  // marker 11
  Put8(game::kMountFlags, 3);
  Put8(game::kModeByte, 0);
  Put32(game::kTreeSlot, 7);
  Call(game::kMounts, {});
  const u32 none = 0xFFFFFFFFu;
  ExpectMounts(s, w,
               {{6.0f, 0x00A30000, 17, 9744, 0x00810000, 0x55},
                {4.0f, 0x00A30000, 13, 10704, 0x00810100, 0x55},
                {2.0f, 0x00A2F800, 3, 11664, 0x00810200, none},
                {0.0f, 0x00A2F800, 3, 12624, 0x00810300, none},
                {11.0f, 0x00A30000, 20, 13584, 0x00810400, none},
                {8.0f, 0x00A30000, 15, 14544, 0x00810500, none},
                {80.0f, 0x00A2F800, 3, 15504, 0, 0}});
  EXPECT_EQ(Get32(game::kWalkCounter), 9u);
  // Sites: 0 at +8, 1 at +32, 2 at +56, 3 at +112, 4 at +168, 5 at +192, 6 at +216.
  const u32 sites[7] = {8, 32, 56, 112, 168, 192, 216};
  for (int i = 0; i < 7; ++i) {
    // A MIPS call returns 8 bytes past its own address, after the delay slot, so mount 1 at +32
    // records +40.
    EXPECT_EQ(s.Calls(game::kMarkerMatrix)[i].Ra(), game::kMounts + sites[i] + 8) << i;
  }
  EXPECT_EQ(s.Calls(game::kTreeWalk)[2].Ra(), game::kMounts + 56 + 48 + 8);
  EXPECT_TRUE(s.Calls(game::kRotateX).empty());  // kinds 0
}

// A table of gates: list words, L2, flags, mode byte and the selected category.
TEST(Mounts, GatesAndMarkerChoice) {
  // Words are pairs of list index and value, and unlisted words stay -1. The markers are in call
  // order; an empty list means no mount opened.
  struct Case {
    const char* what;
    std::vector<std::pair<u32, i32>> words;
    u8 flags, mode;
    i32 selected;
    std::vector<float> markers;
  };
  // In the labels L2 and L12 are list words 2 and 12, and K is the selected value. Word 12 picks
  // the marker of mount 4: 20 and 24 give 10, 21 gives 11. Selections 5 and 8 open mount 6 when
  // their own word is filled. Selections 4 and 9 stay closed even then, and 6 is not opened by its
  // filled neighbours 5 and 7.
  const std::vector<Case> cases = {
      {"L2 empty closes 0, 1, 4, 5", {{9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}}, 3, 0, 0, {2.0f, 0.0f}},
      {"flags 0", {{2, 0}, {9, 0}, {13, 0}}, 0, 0, 0, {}},
      {"flag bit 0", {{2, 0}, {9, 0}, {13, 0}}, 1, 0, 0, {6.0f, 4.0f}},
      {"flag bit 1", {{2, 0}, {9, 0}, {13, 0}}, 2, 0, 0, {8.0f}},
      {"L12 20", {{2, 0}, {12, 20}}, 0, 0, 0, {10.0f}},
      {"L12 24", {{2, 0}, {12, 24}}, 0, 0, 0, {10.0f}},
      {"L12 21", {{2, 0}, {12, 21}}, 0, 0, 0, {11.0f}},
      {"mode 1 closes 4", {{2, 0}, {12, 23}}, 0, 1, 0, {}},
      {"K 4", {{4, 0}, {5, 0}}, 0, 0, 4, {}},
      {"K 9", {{9, 0}}, 0, 0, 9, {}},
      {"K 6 empty", {{5, 0}, {7, 0}}, 0, 0, 6, {}},
      {"K 5", {{5, 3}}, 0, 0, 5, {80.0f}},
      {"K 8", {{8, 3}}, 0, 0, 8, {80.0f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Built anew for each case, so the recorded calls of one case cannot count in the next.
    Rows rows({game::kMounts});
    StandIns s;
    FixtureHeap heap;
    Lay(heap, s);
    for (const auto& [word, value] : k.words) Put32(game::kPartListB + 4 * word, static_cast<u32>(value));
    Put8(game::kMountFlags, k.flags);
    Put8(game::kModeByte, k.mode);
    Put32(game::kTreeSlot, static_cast<u32>(k.selected));
    Call(game::kMounts, {});
    std::vector<float> got;
    for (const RecordedCall& m : s.Calls(game::kMarkerMatrix)) got.push_back(Float(m.fpr[0]));
    EXPECT_EQ(got, k.markers);
  }
}

// Kind tilts of mount 2 (part number at 0x1d1e704, gate byte 0x1d1e700, angles 0x43fc5c and
// 0x43fc60, scratch sp + 0) and mount 3 (0x1d1e7a4, 0x1d1e7a0, 0x43fc64, 0x43fc68, sp + 64).
TEST(Mounts, KindTiltsOfMountsTwoAndThree) {
  struct Case {
    int mount;
    i8 kind;
    u8 gate, style;
    float angle;  // 0 = no tilt
  };
  // For mount 2, kind 2 tilts even with gate 1 and style 0, while kind 3 needs gate 0 and is
  // refused at style 1 but taken at 2 and 7. For mount 3, kind 3 is refused at style 0 and taken
  // at 4. Kind -2 checks that the byte is read as signed.
  const std::vector<Case> cases = {
      {2, 2, 1, 0, 1.5f}, {2, 3, 0, 2, 2.5f}, {2, 3, 0, 7, 2.5f}, {2, 3, 1, 2, 0},    {2, 3, 0, 1, 0},
      {2, 0, 0, 9, 0},    {2, -2, 0, 9, 0},   {3, 2, 0, 0, 3.5f}, {3, 3, 0, 4, 4.5f}, {3, 3, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mount " << k.mount << " kind " << int{k.kind} << " gate " << int{k.gate}
                                      << " style " << int{k.style});
    Rows rows({game::kMounts});
    StandIns s;
    FixtureHeap heap;
    const World w = Lay(heap, s);
    // Opening a single list word leaves one mount, so the whole call order can be compared.
    const u32 word = k.mount == 2 ? 10 : 11;
    Put32(game::kPartListB + 4 * word, 0);
    const u32 gate = k.mount == 2 ? 0x01D1E700 : 0x01D1E7A0;
    Put8(gate, k.gate);
    // Part number 5 leads to the kind byte at 128 * 5 + 3 = 643 in the records.
    Put16(gate + 4, 5);
    Put8(w.records + 128 * 5 + 3, static_cast<u8>(k.kind));
    Put8(game::kStyle, k.style);
    // Four different angles, so the one passed on tells which constant was read.
    PutF32(0x0043FC5C, 1.5f);
    PutF32(0x0043FC60, 2.5f);
    PutF32(0x0043FC64, 3.5f);
    PutF32(0x0043FC68, 4.5f);
    const CallResult r = Call(game::kMounts, {});
    // The stack pointer is back at its entry value on return, so taking off the 208-byte frame
    // gives the base the scratch matrices are measured from.
    const u32 sp = static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 208;
    const u32 out = w.panel + (k.mount == 2 ? 11664 : 12624);
    if (k.angle == 0) {
      ASSERT_TRUE(CallsAre(s, {game::kMarkerMatrix, game::kMatrixProduct, game::kTreeWalk}));
      continue;
    }
    // The tilt must fall between the mount product and the walk, or the walker would be handed an
    // untilted matrix.
    ASSERT_TRUE(CallsAre(s, {game::kMarkerMatrix, game::kMatrixProduct, game::kRotateX, game::kMatrixProduct,
                             game::kTreeWalk}));
    const u32 scratch = sp + (k.mount == 2 ? 0 : 64);
    const RecordedCall& rot = s.Calls(game::kRotateX)[0];
    EXPECT_EQ(rot.Arg(0), scratch);
    EXPECT_EQ(rot.Arg(1), 0x002AC180u);
    EXPECT_EQ(Float(rot.fpr[0]), k.angle);
    // Call 0 is the mount product. The second multiplies the output array in place by the scratch
    // rotation.
    const RecordedCall& mul = s.Calls(game::kMatrixProduct)[1];
    EXPECT_EQ(mul.Arg(0), out);
    EXPECT_EQ(mul.Arg(1), out);
    EXPECT_EQ(mul.Arg(2), scratch);
  }
}

}  // namespace
}  // namespace zo2zori::testing
