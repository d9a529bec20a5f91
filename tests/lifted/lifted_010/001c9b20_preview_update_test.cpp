// The machine preview panel's update at its interface: the machine model entry number as a table
// of list 1's slots, the request state and timer and the leave flag frame by frame, the pose
// steps and the end of the update (calls, part counter, shown parts, frame count), and the event
// of a slot change frame by frame: the first update's loads of slot 9, the move to slot 12 with
// the hand-over of slot 9's blocks, and the arrival of the new pack, with every block checked
// byte for byte against the pack's entries and every release. Real pack search, copy and entry
// lookup; stand-ins for the heap, the matrix routines and the part-tree walkers (whose
// translation lands separately).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Panel fields.
constexpr u32 kFrameCount = 0x3D28, kRequestFrames = 0x3D2C, kShownParts = 0x3D38, kModelEntrySeen = 0x3D70,
              kPartCounter = 0x3D74, kSetupWordCopy = 0x3D7C, kModelCopyA = 0x3D90, kModelCopyB = 0x3D94,
              kRecordCopyA = 0x3DA0, kRecordCopyB = 0x3DA4, kFirstUpdate = 0x3DA8, kLeaveState = 0x3DA9,
              kDecidedSeen = 0x3DAA, kRequestState = 0x3DAC, kShownSlot = 0x3DAE;
// SetupDataRecord fields.
constexpr u32 kCache = 0x8100, kPairs = 0xA2F0, kModelEntry = 0xA364, kModelIndex = 0xA43B, kAngles = 0x8430,
              kOffset = 0x8440;

// The world of one update: the panel and setup records, the machine model pack, the heap-1
// blocks handed out and released, the part counter at each walker call.
struct World {
  FixtureHeap heap{0x01000000, 0x00C00000};
  StandIns s;
  u32 panel = 0, setup = 0, model_pack = 0;
  std::vector<u32> blocks, released, counters;

  World() {
    // Every case of a table starts from the same addresses: the records and the globals the
    // update reads are cleared here.
    panel = heap.Alloc(0x3DC0);
    setup = heap.Alloc(0xA500);
    Poison(panel, 0x3DC0, 0);
    Poison(setup, 0xA500, 0);
    for (u32 a :
         {game::kListState, game::kCurrentBlock, game::kReadDone, game::kDecided, game::kPartSlot, game::kCursorItem})
      Put32(a, 0);
    for (u32 a : {game::kAssemblyCheckRequest, game::kPartDataState, game::kLoadState, game::kDialog,
                  game::kCurrentPairFlag, game::kSlot10Enable, game::kConfirmHeld})
      Put8(a, 0);
    Put64(game::kMenuPadWord, 0);
    Put32(game::kPanelWord, panel);
    Put32(game::kDataWord, setup);
    Put32(panel + kFrameCount, 5);
    // The machine model pack: entry e at pack + 0x1000 + 0x10 e.
    model_pack = heap.Alloc(16 + 16 * 64);
    for (u32 e = 0; e < 64; ++e) Put32(model_pack + 16 + 16 * e + 4, 0x1000 + 0x10 * e);
    Put32(game::kMenuPackWord, model_pack);
    for (u32 k = 0; k < 14; ++k) {
      Put32(game::kPartListA + 4 * k, 0xFFFFFFFF);
      Put32(game::kPartListB + 4 * k, 100 + k);
      Put32(game::kBlockSizes + 4 * k, 0x40 + 0x10 * k);
    }
    s.Add(game::kAllocate, [this](lifted::Context& c) {
      const u32 b = heap.Alloc(static_cast<u32>(c.gpr[lifted::kA0]));
      blocks.push_back(b);
      c.gpr[lifted::kV0] = b;
    });
    s.Add(game::kHeapFree, [this](lifted::Context& c) { released.push_back(static_cast<u32>(c.gpr[lifted::kA0])); });
    s.Add(game::kIdentity4);
    s.Add(game::kRotate);
    s.Add(game::kTranslate);
    auto walker = [this](lifted::Context&) {
      counters.push_back(Get32(panel + kPartCounter));
      Put32(panel + kPartCounter, 77);
    };
    s.Add(game::kWalkMachine, walker);
    s.Add(game::kMounts, walker);
  }
  u32 Cache(u32 j) const { return Get32(setup + kCache + 80 * j); }
  u32 Field(u32 o) const { return Get32(panel + o); }
};

// A pack of entries with the given kinds (0xff ends the list); entry i holds size 0x30 + 8i bytes
// of the pattern seed + i + offset.
struct Pack {
  u32 address;
  std::vector<u8> kinds;
  u8 seed;
  std::vector<u8> Data(u32 i) const {
    std::vector<u8> d(0x30 + 8 * i);
    for (u32 o = 0; o < d.size(); ++o) d[o] = static_cast<u8>(seed + 0x10 * i + o);
    return d;
  }
};
Pack LayPack(World& w, std::vector<u8> kinds, u8 seed) {
  Pack p{w.heap.Alloc(0x800), kinds, seed};
  Poison(p.address + 6, 10, 0xFF);
  for (u32 i = 0; i < kinds.size(); ++i) {
    Put8(p.address + 6 + i, kinds[i]);
    const std::vector<u8> d = p.Data(i);
    Put32(p.address + 0x14 + 4 * i, static_cast<u32>(d.size()));
    Put32(p.address + 0x34 + 4 * i, 0x100 + 0x100 * i);
    PutBytes(p.address + 0x100 + 0x100 * i, d);
  }
  return p;
}

void ExpectHolds(u32 block, const std::vector<u8>& data, const char* what) {
  ASSERT_NE(block, 0u) << what;
  EXPECT_EQ(GetBytes(block, static_cast<u32>(data.size())), data) << what;
}

Rows UpdateRows() { return Rows({game::kPreviewUpdate, game::kFindEntry, game::kMemCopy, game::kPackEntry}); }

TEST(PreviewUpdate, MachineModelEntryNumberFromList1) {
  Rows rows = UpdateRows();
  struct Case {
    i32 a, b, c;
    u8 expected;
  };
  // clang-format off
  const Case cases[] = {
      {1, 6, 12, 44}, {4, 9, 9, 0},   {-1, -1, -1, 33}, {2, 5, 5, 66},  {3, 8, 7, 66},  {0, 0, 8, 32},
      {0, 0, 10, 32}, {0, 0, 11, 36}, {0, 0, 13, 36},  {0, 0, 14, 35}, {0, 0, 15, 35}, {0, 0, 16, 37},
      {0, 0, 20, 37}, {0, 0, 21, 38}, {0, 0, 25, 38},  {0, 0, 26, 39}, {0, 0, -5, 33}, {0, 9, 4, 25},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.a << " " << t.b << " " << t.c);
    World w;
    Put32(game::kPartListB + 4, static_cast<u32>(t.a));
    Put32(game::kPartListB + 8, static_cast<u32>(t.b));
    Put32(game::kPartListB + 12, static_cast<u32>(t.c));
    Call(game::kPreviewUpdate, {0}, Returns::kWord);
    EXPECT_EQ(Get8(w.setup + kModelIndex), t.expected);
  }
}

TEST(PreviewUpdate, RequestTimerAndLeaveFlagFrameByFrame) {
  Rows rows = UpdateRows();
  World w;
  Put32(game::kListState, 1);
  Call(game::kPreviewUpdate, {0});
  EXPECT_EQ(Get8(w.panel + kRequestState), 1u);
  EXPECT_EQ(Get8(w.panel + kLeaveState), 0u) << "the request is seen by the next update";
  Put32(game::kListState, 2);
  for (u32 frame = 1; frame <= 10; ++frame) {
    Call(game::kPreviewUpdate, {0});
    EXPECT_EQ(Get8(w.panel + kRequestState), 2u) << frame;
    EXPECT_EQ(w.Field(kRequestFrames), frame);
  }
  EXPECT_EQ(Get8(w.panel + kLeaveState), 2u);
  Put32(game::kDecided, 1);
  Call(game::kPreviewUpdate, {0});
  EXPECT_EQ(Get8(w.panel + kRequestState), 0u);
  EXPECT_EQ(w.Field(kRequestFrames), 0u);
  EXPECT_EQ(Get8(w.panel + kLeaveState), 2u) << "kept once set";
  // A dialog ends the count at once; the word 2 without state 1 does nothing.
  Put32(game::kListState, 1);
  Call(game::kPreviewUpdate, {0});
  Put32(game::kListState, 2);
  Call(game::kPreviewUpdate, {0});
  EXPECT_EQ(w.Field(kRequestFrames), 1u);
  Put8(game::kDialog, 1);
  Call(game::kPreviewUpdate, {0});
  EXPECT_EQ(Get8(w.panel + kRequestState), 0u);
  EXPECT_EQ(w.Field(kRequestFrames), 0u);
  Call(game::kPreviewUpdate, {0});
  EXPECT_EQ(Get8(w.panel + kRequestState), 0u);
}

TEST(PreviewUpdate, LeaveFlagFromTheDecidedWord) {
  Rows rows = UpdateRows();
  World w;
  Put32(game::kDecided, 5);
  Call(game::kPreviewUpdate, {0});
  EXPECT_EQ(Get8(w.panel + kLeaveState), 1u);
  EXPECT_EQ(Get8(w.panel + kDecidedSeen), 1u);
}

// The offset and angle steps with the data image's constants chosen here: offset step 2, limit
// 10; angle step 0.5, upper bound 3 (take 6), lower bound -3 (add 6).
TEST(PreviewUpdate, PoseSteps) {
  Rows rows = UpdateRows();
  struct Case {
    float x, y, x_after, y_after;
  };
  const Case cases[] = {
      {4, 1, 6, 0.5f}, {9, 3.25f, 10, 2.75f}, {10, 4, 10, -2.5f}, {-20, -2.75f, -18, 2.75f}, {0, 20, 2, 13.5f},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.x << " " << t.y);
    World w;
    PutF32(0x0043FC28, 2);
    PutF32(0x0043FC2C, 10);
    PutF32(0x0043FC30, 0.5f);
    PutF32(0x0043FC34, 3);
    PutF32(0x0043FC38, 6);
    PutF32(0x0043FC3C, -3);
    PutF32(0x0043FC40, 6);
    PutVec(w.setup + kAngles, 0.25f, t.y, 0.75f, 1);
    PutVec(w.setup + kOffset, t.x, 7, 8, 1);
    Call(game::kPreviewUpdate, {0});
    EXPECT_EQ(GetVec(w.setup + kOffset), (std::vector<float>{t.x_after, 7, 8, 1}));
    EXPECT_EQ(GetVec(w.setup + kAngles), (std::vector<float>{0.25f, t.y_after, 0.75f, 1}));
  }
}

// The end of the update: the calls and their registers, the part counter at 0 for each walker,
// the model entry lookup (the real one) on the first counted frame only, the shown parts, the frame count.
TEST(PreviewUpdate, EndOfTheUpdate) {
  Rows rows = UpdateRows();
  struct Case {
    const char* what;
    u32 frames, decided;
    u8 dialog;
    u32 frames_after;
    bool lookup, copies;
  };
  const Case cases[] = {
      {"first frame looks the entry up", 0, 0, 0, 1, true, true},
      {"later frame", 41, 0, 0, 42, false, true},
      {"count stops at 100000", 100000, 0, 0, 100000, false, true},
      {"bit 31 counts as large", 0x80000001, 0, 0, 0x80000001, false, true},
      {"dialog holds the count", 41, 0, 1, 41, false, true},
      {"decided keeps the shown parts", 41, 3, 0, 42, false, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    World w;
    Put32(w.panel + kFrameCount, t.frames);
    Put32(game::kDecided, t.decided);
    Put8(game::kDialog, t.dialog);
    Put32(game::kPartListB + 4, 0);
    Put32(game::kPartListB + 8, 0);
    Put32(game::kPartListB + 12, 0);  // entry number 33
    Put32(w.setup + kModelEntry, 0x00ABC000);
    Put32(w.panel + kModelEntrySeen, 33);
    Put8(w.panel + kFirstUpdate, 1);
    Put8(w.panel + kShownSlot, 3);
    Put32(game::kPartSlot, 3);
    Put8(game::kPartDataState, 0);  // no slot work
    const CallResult r = Call(game::kPreviewUpdate, {0}, Returns::kWord);
    EXPECT_EQ(r.v0, 1u);
    ASSERT_TRUE(CallsAre(w.s, {game::kIdentity4, game::kRotate, game::kTranslate, game::kWalkMachine, game::kMounts}));
    const u32 entry = t.lookup ? w.model_pack + 0x1000 + 0x10 * 33 : 0x00ABC000;
    EXPECT_EQ(Get32(w.setup + kModelEntry), entry);
    const RecordedCall& id = w.s.Calls(game::kIdentity4)[0];
    const u32 m = static_cast<u32>(id.Arg(0));
    EXPECT_EQ(m % 16, 0u);
    EXPECT_EQ(m, id.Sp()) << "the pose matrix in the update's frame";
    EXPECT_EQ(static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 80, m);
    EXPECT_EQ(id.Ra(), game::kPreviewUpdate + 8 * 82 + 8);
    const RecordedCall& rot = w.s.Calls(game::kRotate)[0];
    EXPECT_EQ(rot.Arg(0), m);
    EXPECT_EQ(rot.Arg(1), m);
    EXPECT_EQ(rot.Arg(2), w.setup + kAngles);
    const RecordedCall& tr = w.s.Calls(game::kTranslate)[0];
    EXPECT_EQ(tr.Arg(0), m);
    EXPECT_EQ(tr.Arg(1), m);
    EXPECT_EQ(tr.Arg(2), w.setup + kOffset);
    const RecordedCall& walk = w.s.Calls(game::kWalkMachine)[0];
    EXPECT_EQ(walk.Arg(0), entry + 16);
    EXPECT_EQ(walk.Arg(1), m);
    EXPECT_EQ(w.counters, (std::vector<u32>{0, 0}));
    EXPECT_EQ(w.Field(kModelEntrySeen), 33u);
    EXPECT_EQ(Get8(w.panel + kFirstUpdate), 0u);
    EXPECT_EQ(w.Field(kFrameCount), t.frames_after);
    EXPECT_EQ(Get8(w.panel + kDecidedSeen), t.decided != 0 ? 1u : 0u);
    std::vector<u32> list = GetWords(game::kPartListB, 14);
    if (t.copies) {
      EXPECT_EQ(GetWords(w.panel + kShownParts, 14), list);
    } else {
      EXPECT_EQ(GetWords(w.panel + kShownParts, 14), std::vector<u32>(14, 0));
    }
  }
}

// The model entry refresh in browse: a changed entry number is looked up; mode not 2 skips it.
TEST(PreviewUpdate, ModelEntryRefresh) {
  Rows rows = UpdateRows();
  for (u8 mode : {u8{2}, u8{1}}) {
    SCOPED_TRACE(int{mode});
    World w;
    Put8(game::kAssemblyCheckRequest, mode);
    Put32(game::kCursorItem, 0x5151);
    Put32(w.panel + kModelEntrySeen, 7);  // list 1's 0, 0, 0 below give 33
    Put32(game::kPartListB + 4, 0);
    Put32(game::kPartListB + 8, 0);
    Put32(game::kPartListB + 12, 0);
    Call(game::kPreviewUpdate, {0});
    if (mode == 2) {
      EXPECT_EQ(Get32(w.setup + kModelEntry), w.model_pack + 0x1000 + 0x10 * 33);
      EXPECT_EQ(w.Field(kSetupWordCopy), 0x5151u);
    } else {
      EXPECT_EQ(Get32(w.setup + kModelEntry), 0u);
      EXPECT_EQ(w.Field(kSetupWordCopy), 0u);
    }
  }
}

// The event frame by frame: the first update on slot 9, the move to slot 12 with slot 9's
// blocks handed over, the arrival of slot 12's pack.
TEST(PreviewUpdate, SlotChangeEventFrameByFrame) {
  Rows rows = UpdateRows();
  World w;
  Put8(game::kAssemblyCheckRequest, 2);
  Put8(game::kPartDataState, 1);
  Put32(game::kPartListA + 4 * 9, 40);
  Put32(game::kPartListA + 4 * 12, 41);
  const Pack nine = LayPack(w, {0, 2, 2, 0xFF}, 0x10);
  Put32(game::kCurrentBlock, nine.address);
  Put32(game::kPartSlot, 9);
  Put8(w.panel + kShownSlot, 9);
  Put8(w.panel + kFirstUpdate, 1);

  // Frame 1: records A and B, cache entries 0 and 1, model A; no second kind-0 entry.
  Call(game::kPreviewUpdate, {0});
  ExpectHolds(w.Field(kRecordCopyA), nine.Data(1), "record A");
  ExpectHolds(w.Field(kRecordCopyB), nine.Data(2), "record B");
  ExpectHolds(w.Cache(0), nine.Data(1), "cache 0");
  ExpectHolds(w.Cache(1), nine.Data(2), "cache 1");
  ExpectHolds(w.Field(kModelCopyA), nine.Data(0), "model A");
  EXPECT_EQ(w.Field(kModelCopyB), 0u);
  EXPECT_NE(w.Cache(0), w.Field(kRecordCopyA)) << "fresh copies";
  EXPECT_EQ(w.blocks.size(), 5u);
  EXPECT_EQ(w.released, (std::vector<u32>{0, 0})) << "cache entries 0 and 1 passed unchanged";
  const u32 record_a = w.Field(kRecordCopyA), record_b = w.Field(kRecordCopyB), model_a = w.Field(kModelCopyA);
  const u32 cache0 = w.Cache(0), cache1 = w.Cache(1);
  EXPECT_EQ(Get8(w.panel + kFirstUpdate), 0u);

  // Frame 2: the cursor on slot 12, its read under way (the old pack still named).
  const Pack twelve = LayPack(w, {2, 0, 0xFF}, 0x80);
  Put32(game::kPartSlot, 12);
  Put8(game::kLoadState, 1);
  w.released.clear();
  w.blocks.clear();
  Call(game::kPreviewUpdate, {0});
  EXPECT_EQ(w.Cache(0), record_a) << "slot 9's records to the cache";
  EXPECT_EQ(w.Cache(1), record_b);
  EXPECT_EQ(Get32(w.setup + kPairs + 8 * 9), model_a) << "slot 9's model to its pair";
  EXPECT_EQ(Get32(w.setup + kPairs + 8 * 9 + 4), 0u);
  // Slot 12 loaded from the pack still named (slot 9's): record A, cache entry 4, model A.
  ExpectHolds(w.Field(kRecordCopyA), nine.Data(1), "record A of 12");
  EXPECT_EQ(w.Field(kRecordCopyB), 0u);
  ExpectHolds(w.Cache(4), nine.Data(1), "cache 4");
  ExpectHolds(w.Field(kModelCopyA), nine.Data(0), "model A of 12");
  EXPECT_EQ(w.released, (std::vector<u32>{cache0, cache1}));
  EXPECT_EQ(Get8(w.panel + kShownSlot), 12u);
  EXPECT_EQ(Get8(game::kLoadState), 1u);

  // Frame 3: the read completes; the pack is taken and model A reloaded from it; the browse
  // reload refreshes cache entry 4.
  Put32(game::kCurrentBlock, twelve.address);
  Put32(game::kReadDone, 1);
  const u32 old_model = w.Field(kModelCopyA), old_cache4 = w.Cache(4);
  w.released.clear();
  Call(game::kPreviewUpdate, {0});
  EXPECT_EQ(Get8(game::kLoadState), 5u);
  EXPECT_EQ(Get32(game::kNewBlock), twelve.address);
  ExpectHolds(w.Field(kModelCopyA), twelve.Data(1), "model A from the new pack");
  EXPECT_EQ(w.Field(kModelCopyB), 0u);
  ExpectHolds(w.Cache(4), twelve.Data(0), "cache 4 from the new pack");
  EXPECT_EQ(w.released, (std::vector<u32>{old_model, old_cache4}));
  ExpectHolds(w.Field(kRecordCopyA), nine.Data(1), "record A kept");

  // Frame 4: nothing new arrives; the browse reload copies cache entry 4 again.
  w.released.clear();
  Call(game::kPreviewUpdate, {0});
  EXPECT_EQ(Get8(game::kLoadState), 5u);
  EXPECT_EQ(w.released.size(), 1u);
}


// A first update in the slot work on slot w with the given occupied slots; the pack named.
void FirstUpdateOn(World& w, u32 slot, std::initializer_list<u32> occupied, const Pack& pack) {
  Put8(game::kAssemblyCheckRequest, 2);
  Put8(game::kPartDataState, 1);
  for (u32 k : occupied) Put32(game::kPartListA + 4 * k, 50 + k);
  Put32(game::kCurrentBlock, pack.address);
  Put32(game::kPartSlot, slot);
  Put8(w.panel + kShownSlot, static_cast<u8>(slot));
  Put8(w.panel + kFirstUpdate, 1);
}

std::vector<u8> Pattern(u32 size, u8 seed) {
  std::vector<u8> d(size);
  for (u32 o = 0; o < size; ++o) d[o] = static_cast<u8>(seed + o * 7 + (o >> 8));
  return d;
}

// Slots 10 and 11 with the twin byte 0: the partner's cache entry borrowed into record B (the
// routine's own 32-byte-step copy, charged a unit a pass at the entry) and the partner's model
// copied into model B, whether or not slot w itself is occupied.
TEST(PreviewUpdate, Slot10BorrowsThePartnersBlocks) {
  Rows rows = UpdateRows();
  for (bool own : {true, false}) {
    SCOPED_TRACE(own ? "slot 10 occupied" : "slot 10 empty");
    World w;
    const Pack pack = LayPack(w, {0, 2, 0xFF}, 0x30);
    if (own) {
      FirstUpdateOn(w, 10, {10, 11}, pack);
    } else {
      FirstUpdateOn(w, 10, {11}, pack);
    }
    const u32 partner_cache = w.heap.Alloc(32768), partner_model = w.heap.Alloc(0x100);
    PutBytes(partner_cache, Pattern(32768, 0x21));
    PutBytes(partner_model, Pattern(0x100, 0x65));
    Put32(w.setup + kCache + 80 * 3, partner_cache);
    Put32(w.setup + kPairs + 8 * 11, partner_model);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {0});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kPreviewUpdate);
    ExpectHolds(w.Field(kRecordCopyB), Pattern(32768, 0x21), "record B borrowed");
    EXPECT_NE(w.Field(kRecordCopyB), partner_cache);
    const std::vector<u8> model = Pattern(0x100, 0x65);
    ExpectHolds(w.Field(kModelCopyB), std::vector<u8>(model.begin(), model.begin() + 0xE0), "model B");
    if (own) {
      ExpectHolds(w.Field(kRecordCopyA), pack.Data(1), "record A");
      ExpectHolds(w.Cache(2), pack.Data(1), "cache 2");
      ExpectHolds(w.Field(kModelCopyA), pack.Data(0), "model A");
    } else {
      EXPECT_EQ(w.Field(kRecordCopyA), 0u);
      EXPECT_EQ(w.Cache(2), 0u);
      EXPECT_EQ(w.Field(kModelCopyA), 0u);
    }
    EXPECT_EQ(w.Cache(3), partner_cache) << "the partner keeps its blocks";
    // The real search and copy charge their own heads; the update's are all at its entry.
    const auto all = heads.Heads();
    EXPECT_EQ(std::count(all.begin(), all.end(), game::kPreviewUpdate), 1024 + 14);
  }
}

// Which loads of the slot work run, by slot and pack (twin byte 0, first update).
TEST(PreviewUpdate, SlotWorkLoadsBySlot) {
  Rows rows = UpdateRows();
  struct Case {
    const char* what;
    u32 slot;
    std::vector<u8> kinds;
    int record_a, record_b, model_a, model_b, cache_own;  // entry index held, -1 none
    u32 cache_entry;
  };
  const Case cases[] = {
      {"slot 6: two models", 6, {0, 0, 0xFF}, -1, -1, 0, 1, -1, 0},
      {"slot 2: one model, its record in cache 9", 2, {2, 0, 0, 0xFF}, -1, -1, 1, -1, 0, 9},
      {"slot 9: record B missing", 9, {2, 0, 0xFF}, 0, -1, 1, -1, 0, 0},
      {"slot 12: record A only", 12, {0, 2, 2, 0xFF}, 1, -1, 0, -1, 1, 4},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    World w;
    const Pack pack = LayPack(w, t.kinds, 0x44);
    FirstUpdateOn(w, t.slot, {t.slot}, pack);
    Call(game::kPreviewUpdate, {0});
    auto check = [&](u32 field_value, int index, const char* what) {
      if (index < 0) {
        EXPECT_EQ(field_value, 0u) << what;
      } else {
        ExpectHolds(field_value, pack.Data(static_cast<u32>(index)), what);
      }
    };
    check(w.Field(kRecordCopyA), t.record_a, "record A");
    check(w.Field(kRecordCopyB), t.record_b, "record B");
    check(w.Field(kModelCopyA), t.model_a, "model A");
    check(w.Field(kModelCopyB), t.model_b, "model B");
    check(w.Cache(t.cache_entry), t.cache_own, "cache entry");
    EXPECT_EQ(w.released, std::vector<u32>(t.slot == 9 ? 2 : 0, 0u));
  }
}

// Leaving a slot without confirm: who gets which block. Confirm moves nothing and releases the
// models.
TEST(PreviewUpdate, HandOverOfTheOldSlot) {
  Rows rows = UpdateRows();
  struct Case {
    const char* what;
    u32 old_slot;
    u8 pair;
    bool confirm;
  };
  const Case cases[] = {
      {"slot 12", 12, 0, false},
      {"slot 11 with the pair byte", 11, 1, false},
      {"slot 12 on confirm", 12, 0, true},
      {"slot 5 with the pair byte: the pair words stay", 5, 1, false},
  };
  constexpr u32 kRecA = 0x00E00000, kRecB = 0x00E10000, kModA = 0x00E20000, kModB = 0x00E30000;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    World w;
    Put8(game::kAssemblyCheckRequest, 2);
    Put8(game::kPartDataState, 1);
    Put8(game::kSlot10Enable, t.pair);
    Put32(game::kPartSlot, 0);  // the new slot, empty
    Put8(w.panel + kShownSlot, static_cast<u8>(t.old_slot));
    Put32(w.panel + kRecordCopyA, kRecA);
    Put32(w.panel + kRecordCopyB, kRecB);
    Put32(w.panel + kModelCopyA, kModA);
    Put32(w.panel + kModelCopyB, kModB);
    for (u32 j = 0; j < 6; ++j) Put32(w.setup + kCache + 80 * j, 0x00D00000 + 0x100 * j);
    for (u32 k = 0; k < 14; ++k) Put32(w.setup + kPairs + 8 * k, 0x00C00000 + 0x100 * k);
    for (u32 k = 0; k < 14; ++k) Put32(w.setup + kPairs + 8 * k + 4, 0x00C80000 + 0x100 * k);
    if (t.confirm) Put64(game::kMenuPadWord, 0x20000000);
    Call(game::kPreviewUpdate, {0});
    const u32 s = w.setup;
    if (t.confirm) {
      EXPECT_EQ(w.released, (std::vector<u32>{kModA, kModB}));
      EXPECT_EQ(Get32(s + kCache + 80 * 4), 0x00D00400u);
      EXPECT_EQ(w.Field(kRecordCopyA), kRecA);
    } else if (t.old_slot == 12) {
      EXPECT_EQ(w.released, (std::vector<u32>{0x00D00400, 0x00C00C00, 0x00C80C00}));
      EXPECT_EQ(Get32(s + kCache + 80 * 4), kRecA);
      EXPECT_EQ(w.Field(kRecordCopyA), 0u);
      EXPECT_EQ(w.Field(kRecordCopyB), kRecB) << "record B stays with the panel";
      EXPECT_EQ(Get32(s + kPairs + 8 * 12), kModA);
      EXPECT_EQ(Get32(s + kPairs + 8 * 12 + 4), kModB);
    } else if (t.old_slot == 11) {
      EXPECT_EQ(w.released, (std::vector<u32>{0x00D00300, 0x00D00200, 0x00C00A00, 0x00C00B00}));
      EXPECT_EQ(Get32(s + kCache + 80 * 3), kRecA);
      EXPECT_EQ(Get32(s + kCache + 80 * 2), kRecB);
      EXPECT_EQ(w.Field(kRecordCopyB), 0u);
      EXPECT_EQ(Get32(s + kPairs + 8 * 11), kModA) << "crosswise";
      EXPECT_EQ(Get32(s + kPairs + 8 * 10), kModB);
      EXPECT_EQ(Get32(s + kPairs + 8 * 10 + 4), 0x00C80A00u) << "model B words untouched";
    } else {
      EXPECT_EQ(w.released, (std::vector<u32>{kModA, kModB}));
      EXPECT_EQ(Get32(s + kPairs + 8 * 10), 0x00C00A00u);
      EXPECT_EQ(Get32(s + kPairs + 8 * 11), 0x00C00B00u);
      EXPECT_EQ(Get32(s + kPairs + 8 * 5), 0x00C00500u);
    }
    EXPECT_EQ(w.Field(kModelCopyA), 0u);
    EXPECT_EQ(w.Field(kModelCopyB), 0u);
    EXPECT_EQ(Get8(w.panel + kShownSlot), 0u);
  }
}

// The browse reload's pair mirror on slot 10: fresh copies for slot 11, the panel keeps its own.
TEST(PreviewUpdate, PairMirrorGivesThePartnerFreshCopies) {
  Rows rows = UpdateRows();
  for (u8 twin : {u8{0}, u8{1}}) {
    SCOPED_TRACE(int{twin});
    World w;
    Put8(game::kAssemblyCheckRequest, 2);
    Put8(game::kSlot10Enable, 1);
    Put8(game::kCurrentPairFlag, twin);
    Put32(game::kPartSlot, 10);  // slot 10 empty: no cache reload
    Put8(w.panel + kShownSlot, 10);
    const u32 model_b = w.heap.Alloc(0x100), record_b = w.heap.Alloc(32768);
    PutBytes(model_b, Pattern(0x100, 0x13));
    PutBytes(record_b, Pattern(32768, 0x57));
    Put32(w.panel + kModelCopyB, model_b);
    Put32(w.panel + kRecordCopyB, record_b);
    Put32(w.setup + kPairs + 8 * 11, 0x00C00B00);
    Put32(w.setup + kCache + 80 * 3, 0x00D00300);
    Call(game::kPreviewUpdate, {0});
    if (twin != 0) {
      EXPECT_TRUE(w.released.empty());
      EXPECT_EQ(Get32(w.setup + kPairs + 8 * 11), 0x00C00B00u);
      continue;
    }
    EXPECT_EQ(w.released, (std::vector<u32>{0x00C00B00, 0x00D00300}));
    const std::vector<u8> model = Pattern(0x100, 0x13);
    ExpectHolds(Get32(w.setup + kPairs + 8 * 11), std::vector<u8>(model.begin(), model.begin() + 0xF0), "pair 11");
    ExpectHolds(w.Cache(3), Pattern(32768, 0x57), "cache 3");
    EXPECT_EQ(w.Field(kModelCopyB), model_b);
    EXPECT_EQ(w.Field(kRecordCopyB), record_b);
    EXPECT_EQ(w.blocks.size(), 2u);
  }
}

// The path choice past the first update; the model held for slot 0 shows which way it went:
// handed over to slot 0's pair (slot work without confirm), released (slot work on confirm) or
// kept (no slot work).
TEST(PreviewUpdate, PathChoice) {
  Rows rows = UpdateRows();
  enum Way { kKept, kHandedOver, kReleased };
  struct Case {
    const char* what;
    u8 mode, block, dialog;
    bool confirm;
    u32 slot;
    Way way;
  };
  const Case cases[] = {
      {"slot changed in mode 2", 2, 0, 0, false, 3, kHandedOver},
      {"slot changed in mode 1: nothing", 1, 0, 0, false, 3, kKept},
      {"mode 1, confirm", 1, 0, 0, true, 3, kReleased},
      {"confirm blocked", 2, 1, 0, true, 0, kKept},
      {"slot changed under a dialog", 2, 0, 1, false, 3, kKept},
  };
  constexpr u32 kModel = 0x00E20000;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    World w;
    Put8(game::kAssemblyCheckRequest, t.mode);
    Put8(game::kPartDataState, 1);
    Put8(game::kConfirmHeld, t.block);
    Put8(game::kDialog, t.dialog);
    if (t.confirm) Put64(game::kMenuPadWord, 0x20000000);
    Put32(game::kPartSlot, t.slot);
    Put8(w.panel + kShownSlot, 0);
    Put32(w.panel + kModelCopyA, kModel);
    Put32(w.setup + kPairs + 8, 0x00C00100);  // the word after slot 0's two model words
    Call(game::kPreviewUpdate, {0});
    EXPECT_EQ(Get8(w.panel + kShownSlot), t.way == kKept ? 0u : t.slot);
    EXPECT_EQ(w.Field(kModelCopyA), t.way == kKept ? kModel : 0u);
    EXPECT_EQ(Get32(w.setup + kPairs), t.way == kHandedOver ? kModel : 0u);
    EXPECT_EQ(Get32(w.setup + kPairs + 4), 0u);
    EXPECT_EQ(Get32(w.setup + kPairs + 8), 0x00C00100u);
    EXPECT_EQ(w.released, t.way == kReleased ? std::vector<u32>{kModel} : std::vector<u32>{});
  }
}

}  // namespace
}  // namespace zo2zori::testing
