// Machine screen variant 2's init and its picture pack loader, at their interface. The init runs
// with the real screen slot search and name lookup and recording stand-ins for the allocator, the
// free, the two item searches and the key repeat; its 1824-byte state block, laid on poisoned
// memory, is checked byte for byte against an image typed from the layout tables (the row
// windows' worked tops and bottoms and the labels' worked positions included), with the slot
// record completion, the freeing of both MenuDataBlocks' blocks, the loop heads and the stops as
// tables of cases. The loader: the start of the read, the poll, the upload of every picture and
// the counter, over recording stand-ins.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_013/block_image.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The all-ones word, -1 as a signed word. It marks an empty part word in the slot records, is the
// searches' answer for no item, and fills several words of the expected state block.
constexpr u32 kNo = 0xFFFFFFFF;
constexpr u32 kStateBlock = 0x01C30000, kStateSize = 1824;
// 42112 is 0xA480, the distance from one MenuDataBlock to the next. The highest offset these tests
// touch is the last halfword at 0xA374 + 4, so work on one block stays clear of the other.
constexpr u32 kMenuData1 = 0x00409F10 + 42112;
constexpr u32 kFirstFlags = 0x01C40000, kSecondFlags = 0x01C40400;

// Name records are 44 bytes with the key at +0 and the text at +4. Record 300's text is therefore
// at kNames + 13204.
u32 NameText(u32 n) { return game::kNames + 4 + 44 * n; }

using block_image::Differences;
using block_image::Image;

// A WindowLayoutRecord column of the init's table.
void Window(Image& m, u32 r, float left, float top, float right, float bottom, u32 w56, u32 w60, u32 id, u32 w72,
            u8 b76, u8 b77) {
  // These ten floats fill +16 to +52, between the rectangle at +0 to +12 and the words from +56.
  // They are the same for the seven windows, so a caller passes just what differs. Bytes +78 and
  // +79 of the 80-byte record get no value here.
  const float shared[10] = {16, 16, 7, 50, 5, 125, 150, 128, -1, -1};
  m.F(r + 0, left);
  m.F(r + 4, top);
  m.F(r + 8, right);
  m.F(r + 12, bottom);
  for (u32 f = 0; f < 10; ++f) m.F(r + 16 + 4 * f, shared[f]);
  m.W(r + 56, w56);
  m.W(r + 60, w60);
  m.W(r + 64, id);
  m.W(r + 68, 1);
  m.W(r + 72, w72);
  m.B(r + 76, b76);
  m.B(r + 77, b77);
}

// The state block after the init: n the name record of key 22, s the screen slot, kept the
// screen set-up byte at entry.
Image StateImage(u32 n, u32 s, u8 kept) {
  // The layout is seven 80-byte window records from +0, five 48-byte label records from +1200,
  // then single fields from +1680 up to the last byte at +1823. Offsets that are not set below,
  // such as +560 to +1199 and +1821, keep whatever Image starts with.
  Image m(kStateSize);
  Window(m, 0, 168, 24, 324, 40, kNo, kNo, 15, kNo, 0, 0xFF);
  // The rows are 24 high and 32 apart. Row 2 is the record at +240, with top 56 + 2 * 32 = 120,
  // bottom 144, word +60 of 25 and id 18. The ids run on from 15 in the first window to 21 in the
  // last.
  const float tops[5] = {56, 88, 120, 152, 184}, bottoms[5] = {80, 112, 144, 176, 208};
  const u32 w60[5] = {35, 30, 25, 20, 15};
  for (u32 j = 0; j < 5; ++j) Window(m, 80 + 80 * j, 16, tops[j], 196, bottoms[j], j, w60[j], 16 + j, 0, 1, 0);
  Window(m, 480, 16, 408, 624, 424, kNo, kNo, 21, kNo, 0, 0xFF);
  // Each label's y is its row's top plus 5, for example 120 + 5 = 125 for row 2. The values are
  // typed out rather than computed, so a wrong sum in the init cannot be repeated here.
  const float y[5] = {61, 93, 125, 157, 189};
  for (u32 k = 0; k < 5; ++k) {
    const u32 r = 1200 + 48 * k;
    m.F(r + 0, 210);
    m.F(r + 4, 210);
    m.F(r + 8, 210);
    m.F(r + 16, 24);
    m.F(r + 20, y[k]);
    m.F(r + 24, 15);
    m.W(r + 28, 40 + k);
    // The five labels take consecutive name records from n on. With n = 300 the last label points
    // at record 304's text.
    m.W(r + 32, NameText(n + k));
    m.B(r + 38, 1);
  }
  m.F(1680, 12);
  m.F(1684, 52);
  m.F(1688, 200);
  m.F(1692, 84);
  m.F(1696, 32);
  m.W(1712, 5);
  m.W(1716, kNo);
  m.W(1720, kNo);
  m.W(1724, 410);
  m.B(1728, 0);
  m.B(1729, 1);
  m.W(1744, s);
  m.W(1748, 0);
  m.W(1752, 0);
  // The set-up byte is widened to a word here. It must be the value from before the call, because
  // the init sets the byte itself to 1.
  m.W(1756, kept);
  m.B(1816, 0);
  m.B(1817, 1);
  m.B(1818, 0);
  m.B(1819, 0);
  m.B(1820, 0);
  m.B(1822, 0);
  m.B(1823, 0);
  return m;
}

// Words the init must leave at zero. The fixture first fills them with 0x77777777, so a zero
// afterwards proves that the init wrote it.
constexpr u32 kClearedWords[] = {0x00440BE4, 0x00440BE8, 0x00440BD8, 0x00440BDC, 0x00440BE0, 0x00441594};

struct InitFixture {
  explicit InitFixture(u8 set_up = 0x5A) {
    // Key 22 goes into record 300, far from record 0, because a failed lookup also ends at record
    // 0 and the two results must differ.
    Put32(game::kNames + 44 * 300, 22);
    Put32(game::kDataWord, game::kMenuDataBlock0);
    Put32(game::kFirstFlags, kFirstFlags);
    Put32(game::kSecondFlags, kSecondFlags);
    Put8(game::kSetUpByte, set_up);
    for (u32 a : kClearedWords) Put32(a, 0x77777777);
    Put8(game::kLoadState, 0x77);
    Put32(game::kMenuScreenPassA, 0x00100000);  // screen slot 0 taken, the others free
    for (u32 slot = 1; slot < 10; ++slot) Put32(game::kMenuScreenPassA + 4 * slot, 0);
    // The poison runs 64 bytes past the block, so a write beyond its end shows up.
    Poison(kStateBlock, kStateSize + 64);
    // The part words become 0, 2 and 4. None is -1, so the init finds nothing to complete and
    // calls neither search unless a test empties a record.
    for (u32 i = 0; i < 3; ++i) Put32(game::kMenuDataBlock0 + 0x8000 + 60 * i + 4, 2 * i);
    s.Add(game::kAllocate, StandIns::Returns(kStateBlock));
    s.Add(game::kHeapFree);
    // The two searches answer with different items, 5 and 6, so the item stored in a record tells
    // which search supplied it.
    s.Add(game::kFirstItem, StandIns::Returns(5));
    s.Add(game::kSecondItem, StandIns::Returns(6));
    s.Add(game::kRepeatOn);
  }
  Rows rows{{game::kMachineScreen2Init, game::kScreenSlot, game::kFindName}};
  StandIns s;
};

TEST(MachineScreen2Init, FillsItsStateBlockAndInstallsItsRoutines) {
  InitFixture f;
  const CallResult r = Call(game::kMachineScreen2Init, {4}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, 0x003F8650u);
  // The item searches and the free are absent because the fixture's records are filled and its
  // set-up byte is nonzero.
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn}));
  const RecordedCall& alloc = f.s.Calls(game::kAllocate)[0];
  EXPECT_EQ(alloc.Arg(0), 1824u);
  EXPECT_EQ(alloc.Arg(1), 0u);
  EXPECT_EQ(alloc.Ra(), 0x00208E14u);
  EXPECT_EQ(alloc.Sp(), kTestSp - 160);
  // The screen slot is 1 because the fixture takes slot 0 and leaves the others free. The routine
  // words checked below are therefore the ones at +4 of both pass tables.
  EXPECT_EQ(Differences(kStateBlock, StateImage(300, 1, 0x5A)), "");
  EXPECT_EQ(GetBytes(kStateBlock + kStateSize, 64), std::vector<u8>(64, 0xCD)) << "nothing past the block";
  EXPECT_EQ(Get32(game::kScreen2Word), kStateBlock);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4), 0x0020AC10u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 4), 0x0020BB20u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), 0x00100000u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 4u);
  EXPECT_EQ(Get32(game::kCursorCopy), 4u);
  EXPECT_EQ(Get8(game::kSetUpByte), 1u);
  for (u32 a : kClearedWords) EXPECT_EQ(Get32(a), 0u) << std::hex << a;
  EXPECT_EQ(Get8(game::kLoadState), 0u);

  // Key repeat for Up and Down on both pads, in that order, from their own sites.
  const u32 ports[4] = {0, 0, 1, 1}, masks[4] = {0x10, 0x40, 0x10, 0x40};
  const u32 ras[4] = {0x002092E8, 0x00209300, 0x00209318, 0x00209330};
  for (u32 k = 0; k < 4; ++k) {
    const RecordedCall& c = f.s.Calls(game::kRepeatOn)[k];
    EXPECT_EQ(c.Arg(0), ports[k]) << k;
    EXPECT_EQ(c.Arg(1), 0u) << k;
    EXPECT_EQ(c.Arg(2), masks[k]) << k;
    EXPECT_EQ(c.Arg(3), 20u) << k;
    EXPECT_EQ(c.Arg(4), 10u) << k;
    EXPECT_EQ(c.Ra(), ras[k]) << k;
  }

  // The frame's saves: s0-s7, fp and ra as doublewords at +0 ... +144.
  const u32 frame = kTestSp - 160;
  // Each save takes a 16-byte step although its value is 8 bytes, so s7 lies at +112 and fp
  // follows at +128. The values are read from the stack after the call has returned.
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(Get64(frame + 16 * k), Canary(lifted::kS0 + k)) << k;
  EXPECT_EQ(Get64(frame + 128), Canary(lifted::kFp));
  EXPECT_EQ(Get64(frame + 144), u64{kReturnSentinel});
}

// With key 23 in place of 22 the lookup fails and the labels fall back to records 0 to 4. The
// argument must reach both cursor words unchanged whether or not the key is found.
TEST(MachineScreen2Init, CursorAndLabelTextsFollowTheArgumentAndTheNameKey) {
  struct Case {
    u32 argument;
    bool key_present;
    u32 n;
  };
  for (const Case& k : {Case{0, true, 300}, Case{4, false, 0}, Case{2, false, 0}}) {
    InitFixture f;
    if (!k.key_present) Put32(game::kNames + 44 * 300, 23);
    Call(game::kMachineScreen2Init, {k.argument});
    EXPECT_EQ(Get32(game::kMenuCursorWord), k.argument);
    EXPECT_EQ(Get32(game::kCursorCopy), k.argument);
    for (u32 j = 0; j < 5; ++j) EXPECT_EQ(Get32(kStateBlock + 1200 + 48 * j + 32), NameText(k.n + j)) << j;
    ASSERT_EQ(Differences(kStateBlock, StateImage(k.n, 1, 0x5A)), "") << k.argument;
  }
}

// The first three loops run whatever the set-up byte holds. The last four are the freeing loops
// and run when it is 0: one pass for each of the two MenuDataBlocks, then 2 * 4, 2 * 7 and 2 * 14
// passes over their pointer words.
TEST(MachineScreen2Init, LoopHeadsAreChargedOncePerPass) {
  for (u8 set_up : {0, 1}) {
    InitFixture f(set_up);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kMachineScreen2Init);
    EXPECT_EQ(heads.Count(0x00208E98), 3u);
    EXPECT_EQ(heads.Count(0x00209070), 5u);
    EXPECT_EQ(heads.Count(0x00209218), 5u);
    EXPECT_EQ(heads.Count(0x00209370), set_up == 0 ? 2u : 0u);
    EXPECT_EQ(heads.Count(0x002093A0), set_up == 0 ? 8u : 0u);
    EXPECT_EQ(heads.Count(0x002093D0), set_up == 0 ? 14u : 0u);
    EXPECT_EQ(heads.Count(0x00209408), set_up == 0 ? 28u : 0u);
  }
}

// The three slot records: record i's category-1 word, and what the two searches answer.
TEST(MachineScreen2Init, EmptyCategoryOnePartsAreCompleted) {
  // The fields first and second are the answers of the two searches, calls is the expected order
  // of searches over the three records, want holds the part words afterwards, and counts is the
  // exact text of the changes in the flag tables.
  struct Case {
    const char* name;
    u32 parts[3];
    u32 first, second;
    std::vector<u32> calls;
    u32 want[3];
    std::string counts;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"all filled", {3, 0, 0x7FFFFFFF}, 5, 6, {}, {3, 0, 0x7FFFFFFF}, ""},
      {"first table", {kNo, 3, kNo}, 5, 6, {game::kFirstItem, game::kFirstItem}, {5, 3, 5}, ""},
      // Both bytes wrap: 0xff + 1 and 0 - 1.
      {"second table", {8, kNo, 8}, kNo, 6, {game::kFirstItem, game::kSecondItem}, {8, 6, 8},
       "0x01C40046: FF -> 00\n0x01C40446: 00 -> FF\n"},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    InitFixture f;
    // These replace the answers the fixture installed.
    f.s.Add(game::kFirstItem, StandIns::Returns(k.first));
    f.s.Add(game::kSecondItem, StandIns::Returns(k.second));
    const u32 e = game::kMenuDataBlock0 + 0x8000;
    for (u32 i = 0; i < 3; ++i) {
      Put32(e + 60 * i + 4, k.parts[i]);
      // Nonzero marks, different for each record, go into word +56 and the halfword. A filled
      // record must keep its marks, and an emptied one must show zeros.
      Put32(e + 60 * i + 56, 0x1111 * (i + 1));
      Put16(game::kMenuDataBlock0 + 0xA374 + 2 * i, static_cast<u16>(0x2222 * (i + 1)));
    }
    // The byte for an item is at 64 * category + item, so category 1 and item 6 give offset 70,
    // the 0x46 in the expected text. Taking an item from the second table raises its byte in the
    // first and lowers it in the second; an item found in the first table changes neither.
    Put8(kFirstFlags + 64 + 6, 0xFF);
    Put8(kSecondFlags + 64 + 6, 0);
    // Copies the three 60-byte records and the three halfwords at the moment of each first search.
    // The final memory could not show whether the clearing came before the search or after it.
    f.s.Capture(game::kFirstItem, {StandIns::At(e, 180), StandIns::At(game::kMenuDataBlock0 + 0xA374, 6)});
    // The snapshots are taken after the set-up writes, so they report just what the init changes.
    MemorySnapshot counts({{kFirstFlags, 0x100}, {kSecondFlags, 0x100}});
    MemorySnapshot other({{kMenuData1 + 0x8000, 180}, {kMenuData1 + 0xA374, 6}});
    Call(game::kMachineScreen2Init, {0});
    std::vector<u32> searches;
    for (u32 a : f.s.Order()) {
      if (a == game::kFirstItem || a == game::kSecondItem) searches.push_back(a);
    }
    EXPECT_EQ(searches, k.calls);
    for (const RecordedCall& c : f.s.Calls(game::kFirstItem)) {
      EXPECT_EQ(c.Arg(0), 1u);
      EXPECT_EQ(c.Arg(1), 0u);
      EXPECT_EQ(c.Ra(), 0x00208ED4u);
    }
    for (const RecordedCall& c : f.s.Calls(game::kSecondItem)) {
      EXPECT_EQ(c.Arg(0), 1u);
      EXPECT_EQ(c.Arg(1), 0u);
      EXPECT_EQ(c.Ra(), 0x00208EF4u);
    }
    // Counts the empty records met so far. Each of them makes exactly one first search, in record
    // order, so this index pairs a record with its captured call. In the first-table case record 2
    // pairs with call 1.
    u32 searched = 0;
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(Get32(e + 60 * i + 4), k.want[i]) << i;
      // Only -1 means empty. The first case shows that 0 and 0x7FFFFFFF count as filled parts.
      const bool empty = k.parts[i] == kNo;
      EXPECT_EQ(Get32(e + 60 * i + 56), empty ? 0u : 0x1111 * (i + 1)) << i;
      EXPECT_EQ(Get16(game::kMenuDataBlock0 + 0xA374 + 2 * i), empty ? 0u : 0x2222 * (i + 1)) << i;
      if (!empty) continue;
      // Word +56 and the halfword are cleared before the first search of that record.
      const RecordedCall& c = f.s.Calls(game::kFirstItem)[searched++];
      // A record is 15 words, so word 14 is offset +56 and word 1 is the part word at +4. The part
      // word must still be -1 here, since the item is stored after the search has answered.
      EXPECT_EQ(WordsOf(c.windows[0])[15 * i + 14], 0u) << i;
      EXPECT_EQ(WordsOf(c.windows[0])[15 * i + 1], kNo) << i;
      EXPECT_EQ(c.windows[1][2 * i] | c.windows[1][2 * i + 1], 0) << i;
    }
    EXPECT_EQ(counts.Describe(), k.counts);
    EXPECT_EQ(other.Describe(), "") << "only the current MenuDataBlock";
  }
}

TEST(MachineScreen2Init, FirstEntryFreesTheBlocksOfBothMenuDataBlocksInOrder) {
  // Every pointer word of both blocks, in the order they are freed, with the site of each kind.
  struct Word {
    u32 address;
    u32 ra;
  };
  std::vector<Word> words;
  // Block 0 is finished before block 1 starts. Each block has 1 + 4 + 7 + 2 * 14 = 40 pointer
  // words, which gives the 80 checked below. Within the last group the two words of a pair are
  // freed together before the next pair.
  for (u32 b : {game::kMenuDataBlock0, kMenuData1}) {
    words.push_back({b + 0xA360, 0x0020938C});
    for (u32 j = 0; j < 4; ++j) words.push_back({b + 0x8330 + 80 * j, 0x002093B4});
    for (u32 j = 0; j < 7; ++j) words.push_back({b + 0x8100 + 80 * j, 0x002093E4});
    for (u32 k = 0; k < 14; ++k) {
      words.push_back({b + 0xA2F0 + 8 * k, 0x0020941C});
      words.push_back({b + 0xA2F4 + 8 * k, 0x00209434});
    }
  }
  ASSERT_EQ(words.size(), 80u);
  for (u8 set_up : {0, 1}) {
    SCOPED_TRACE(set_up);
    InitFixture f(set_up);
    std::vector<Word> freed_words;
    for (size_t i = 0; i < words.size(); ++i) {
      // Every third word, starting with the second, is zero and must be passed over without a
      // free. The others get distinct addresses, 0x01C60020 for i = 2, so the order of the frees
      // can be checked. That leaves 53 frees for 80 words.
      const u32 block = i % 3 == 1 ? 0 : 0x01C60000 + 0x10 * static_cast<u32>(i);
      Put32(words[i].address, block);
      if (block != 0) freed_words.push_back({block, words[i].ra});
    }
    Call(game::kMachineScreen2Init, {0});
    EXPECT_EQ(Get8(game::kSetUpByte), 1u);
    EXPECT_EQ(Get32(kStateBlock + 1756), set_up);
    const auto& frees = f.s.Calls(game::kHeapFree);
    // With the byte already set, the init must neither free the blocks nor clear the pointers to
    // them, so the words still hold what was laid.
    if (set_up != 0) {
      EXPECT_TRUE(frees.empty());
      for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(Get32(words[i].address), i % 3 == 1 ? 0u : 0x01C60000 + 0x10 * static_cast<u32>(i)) << i;
      }
      continue;
    }
    ASSERT_EQ(frees.size(), freed_words.size());
    for (size_t i = 0; i < frees.size(); ++i) {
      EXPECT_EQ(frees[i].Arg(0), freed_words[i].address) << i;
      EXPECT_EQ(frees[i].Ra(), freed_words[i].ra) << i;
    }
    // Freed words must be zeroed as well, so that no stale pointer to a freed block stays behind.
    for (const Word& w : words) EXPECT_EQ(Get32(w.address), 0u) << std::hex << w.address;
  }
}

// A first entry with nothing loaded still has to set the byte to 1 and build the same state block,
// with 0 as the kept byte.
TEST(MachineScreen2Init, AllPointerWordsZeroFreesNothing) {
  InitFixture f(0);
  Call(game::kMachineScreen2Init, {0});
  EXPECT_TRUE(CallsAre(f.s, {game::kAllocate, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn}));
  EXPECT_EQ(Get8(game::kSetUpByte), 1u);
  EXPECT_EQ(Differences(kStateBlock, StateImage(300, 1, 0)), "");
}

TEST(MachineScreen2Init, UnknownCasesStopTheRun) {
  {
    // No free screen slot: no routine word is written.
    InitFixture f;
    for (u32 s = 0; s < 10; ++s) Put32(game::kMenuScreenPassA + 4 * s, 0x00100000 + s);
    // Taken after the ten slots are filled, so any write to the covered words during the stopped
    // run would be reported. The empty call list shows that the stop comes before the allocation.
    MemorySnapshot slots({{0x004244B0, 0x60}});
    EXPECT_THROW(Call(game::kMachineScreen2Init, {0}), Unimplemented);
    EXPECT_EQ(slots.Describe(), "");
    EXPECT_TRUE(f.s.Order().empty());
  }
  {
    // Menu heap 0 gives no block.
    InitFixture f;
    f.s.Add(game::kAllocate, StandIns::Returns(0));
    EXPECT_THROW(Call(game::kMachineScreen2Init, {0}), Unimplemented);
    EXPECT_EQ(Get32(game::kScreen2Word), 0u);
  }
  {
    // Neither flag table has an item for an empty record: the record takes the -1, no count moves.
    InitFixture f;
    f.s.Add(game::kFirstItem, StandIns::Returns(kNo));
    f.s.Add(game::kSecondItem, StandIns::Returns(kNo));
    // Empties record 1, at +60, and leaves the other two filled, so the stop can come from this
    // record alone.
    Put32(game::kMenuDataBlock0 + 0x8000 + 60 + 4, kNo);
    MemorySnapshot counts({{kFirstFlags, 0x100}, {kSecondFlags, 0x100}});
    EXPECT_THROW(Call(game::kMachineScreen2Init, {0}), Unimplemented);
    EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0x8000 + 60 + 4), kNo);
    EXPECT_EQ(counts.Describe(), "");
  }
}

// ---- the picture pack loader ----

constexpr u32 kBuffer = 0x01C80000, kBuffer2 = 0x01C90000;

struct LoaderFixture {
  LoaderFixture() {
    s.Add(game::kAllocate, StandIns::Returns(kBuffer));
    // The read clears the completion word when it starts, as the real one does.
    s.Add(game::kReadFile, StandIns::Writes(game::kReadDone, {0, 0, 0, 0}, StandIns::Returns(0)));
    s.Add(game::kFlushCache);
    s.Add(game::kPackCount, StandIns::Returns(0));
    // The address follows from the entry index in a1, 0x01CA0200 for entry 2, so an upload can be
    // matched to the entry it came from.
    s.Add(game::kPackEntry,
          [](Context& c) { c.gpr[lifted::kV0] = 0x01CA0000 + 0x100 * static_cast<u32>(c.gpr[lifted::kA1]); });
    s.Add(game::kUpload);
    s.Add(game::kHeapFree);
  }
  Rows rows{{game::kPictureLoader}};
  StandIns s;
};

TEST(PicturePackLoader, FirstCallStartsTheReadAndPolls) {
  LoaderFixture f;
  // A nonzero counter shows that starting the read and polling leave it alone; it is raised when
  // the load completes.
  Put32(game::kLoadCategory, 7);
  const CallResult r = Call(game::kPictureLoader, {}, Returns::kWordPair);
  EXPECT_EQ(r.Word(), -1);
  EXPECT_EQ(r.v1, 0u);
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kReadFile}));
  const RecordedCall& alloc = f.s.Calls(game::kAllocate)[0];
  EXPECT_EQ(alloc.Arg(0), 0x48000u);
  EXPECT_EQ(alloc.Arg(1), 1u);
  EXPECT_EQ(alloc.Ra(), 0x002094C0u);
  EXPECT_EQ(alloc.Sp(), kTestSp - 48);
  const RecordedCall& read = f.s.Calls(game::kReadFile)[0];
  EXPECT_EQ(read.Arg(0), 3104u);
  EXPECT_EQ(read.Arg(1), kBuffer);
  EXPECT_EQ(read.Arg(2), 0u);
  EXPECT_EQ(read.Arg(3), 1u);
  EXPECT_EQ(read.Ra(), 0x002094D8u);
  EXPECT_EQ(Get32(game::kLoadFlag), 1u);
  EXPECT_EQ(Get32(game::kPackReadBufferWord), kBuffer);
  EXPECT_EQ(Get32(game::kLoadCategory), 7u);
  const u32 frame = kTestSp - 48;
  EXPECT_EQ(Get64(frame + 0), Canary(lifted::kS0));
  EXPECT_EQ(Get64(frame + 16), Canary(lifted::kS1));
  EXPECT_EQ(Get64(frame + 32), u64{kReturnSentinel});

  // A poll while the read is under way makes no call at all.
  const CallResult again = Call(game::kPictureLoader, {}, Returns::kWordPair);
  EXPECT_EQ(again.Word(), -1);
  EXPECT_EQ(again.v1, 0u);
  EXPECT_EQ(f.s.Order().size(), 2u);
  EXPECT_EQ(Get32(game::kLoadFlag), 1u);
}

TEST(PicturePackLoader, CompletionUploadsEveryPictureAndRaisesTheCounter) {
  // The counts cover a normal pack, an empty one and a negative count, which must act as empty.
  // The counter's new value is also returned in v1, so 41 gives 42 in both places.
  struct Case {
    i32 count;
    u32 counter;
    bool same_call;  // a read that has ended when it returns: completion in the call that starts it
  };
  for (const Case& k : {Case{3, 0, false}, Case{0, 5, false}, Case{-2, 1, false}, Case{1, 41, true}}) {
    SCOPED_TRACE(k.count);
    LoaderFixture f;
    // The count goes through i64 so that it is sign-extended to the 64-bit register, as a 32-bit
    // result is held there. A count of -2 becomes 0xFFFFFFFFFFFFFFFE.
    f.s.Add(game::kPackCount, StandIns::Returns(static_cast<u64>(static_cast<i64>(k.count))));
    Put32(game::kLoadCategory, k.counter);
    if (k.same_call) {
      // The bytes are little-endian: 0x0C21 is 3105, the file number 3104 plus one. The completion
      // word is then already nonzero when the loader first looks at it, so it goes straight on to
      // the uploads.
      f.s.Add(game::kReadFile, StandIns::Writes(game::kReadDone, {0x21, 0x0C, 0, 0}, StandIns::Returns(0)));
    } else {
      ASSERT_EQ(Call(game::kPictureLoader, {}, Returns::kWordPair).Word(), -1);
      Put32(game::kReadDone, 3105);
    }
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kPictureLoader, Returns::kWordPair);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(r.v1, k.counter + 1);
    EXPECT_EQ(Get32(game::kLoadCategory), k.counter + 1);
    EXPECT_EQ(Get32(game::kPackReadBufferWord), 0u);
    EXPECT_EQ(Get32(game::kLoadFlag), 0u);

    const u32 n = k.count > 0 ? static_cast<u32>(k.count) : 0;
    // The allocation and the read are in the list for both kinds of case: they come from the
    // earlier call when the read was pending, and from the measured call otherwise.
    std::vector<u32> want = {game::kAllocate, game::kReadFile, game::kFlushCache, game::kPackCount};
    for (u32 i = 0; i < n; ++i) {
      want.push_back(game::kPackEntry);
      want.push_back(game::kUpload);
    }
    want.push_back(game::kHeapFree);
    ASSERT_EQ(f.s.Order(), want);
    EXPECT_EQ(f.s.Calls(game::kFlushCache)[0].Arg(0), 0u);
    EXPECT_EQ(f.s.Calls(game::kFlushCache)[0].Ra(), 0x002094F8u);
    EXPECT_EQ(f.s.Calls(game::kPackCount)[0].Arg(0), kBuffer);
    EXPECT_EQ(f.s.Calls(game::kPackCount)[0].Ra(), 0x00209500u);
    for (u32 i = 0; i < n; ++i) {
      const RecordedCall& e = f.s.Calls(game::kPackEntry)[i];
      EXPECT_EQ(e.Arg(0), kBuffer);
      EXPECT_EQ(e.Arg(1), i);
      EXPECT_EQ(e.Ra(), 0x0020951Cu);
      const RecordedCall& u = f.s.Calls(game::kUpload)[i];
      EXPECT_EQ(u.Arg(0), 0x01CA0000 + 0x100 * i);
      for (int a = 1; a < 5; ++a) EXPECT_EQ(u.Arg(a), a == 2 ? 1u : 0u) << a;
      EXPECT_EQ(u.Ra(), 0x00209534u);
    }
    EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kBuffer);
    EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), 0x00209548u);
    // The loop head is charged once per picture and not at all for a count of 0 or -2, so the
    // count is tested before the first pass.
    EXPECT_EQ(heads.Count(0x00209510), n);
  }
}

TEST(PicturePackLoader, BufferWordIsReadAgainBeforeEveryCall) {
  LoaderFixture f;
  f.s.Add(game::kPackCount, StandIns::Returns(2));
  f.s.Add(game::kUpload, [](Context&) { Put32(game::kPackReadBufferWord, kBuffer2); });
  // A load under way whose read has ended.
  Put32(game::kLoadFlag, 1);
  Put32(game::kPackReadBufferWord, kBuffer);
  Put32(game::kReadDone, 1);
  Call(game::kPictureLoader);
  EXPECT_EQ(f.s.Calls(game::kPackEntry)[0].Arg(0), kBuffer);
  EXPECT_EQ(f.s.Calls(game::kPackEntry)[1].Arg(0), kBuffer2);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kBuffer2);
  // The load flag was already 1, so the loader resumes at the poll and allocates nothing.
  EXPECT_TRUE(f.s.Calls(game::kAllocate).empty());
}

// A failed allocation must stop the run before the read starts, since the read would have no
// buffer to fill.
TEST(PicturePackLoader, NoBufferStopsTheRun) {
  LoaderFixture f;
  f.s.Add(game::kAllocate, StandIns::Returns(0));
  EXPECT_THROW(Call(game::kPictureLoader), Unimplemented);
  EXPECT_TRUE(CallsAre(f.s, {game::kAllocate}));
}

}  // namespace
}  // namespace zo2zori::testing
