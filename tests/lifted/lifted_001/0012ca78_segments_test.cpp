// Tests of the segment builders of the slice generated/guest/lifted_001/0012ca78.cpp (dynamic
// stage objects, bodies, body shadows): small stage tables with a recording copy routine that
// lays a marked template copy of a per-object length, and the segment words, link quadwords,
// cursor, head word and calls checked against the layout worked out here from those lengths.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// Lays small stage tables in guest memory, runs the three segment builders on them and compares
// the result with addresses recomputed here from the mesh counts. CopyTemplate plays the copy
// routine and returns the end of its copy, so segment sizes vary per record and a wrong cursor
// shows in the next segment's address. Each test resets the runtime, registers the routines, lays
// the stage and only then takes its snapshot, because laying afterwards would count as a change
// made by the builder.
constexpr u32 kStageData = 0x01C00000, kObjects = 0x01C01000, kBodyRecords = 0x01C04000,
              kShadowRecords = 0x01C07000, kArea = 0x01D00000, kAreaBytes = 0x4000;
// Stride shared by the object, body and shadow tables. Eight poisoned records take 0xC00 bytes,
// well inside the 0x3000 between table bases.
constexpr u32 kRecord = 384;

// Template length of an object in the fixtures: 64 bytes per mesh (u16 +6), the copy then
// ending with one closing quadword.
u32 TemplateBytes(u32 obj) { return 64u * Get16(obj + 6); }

// A model of the copy routine, over the fixtures' templates: F = a0 rounded up to 16 is kept at
// +244, the copy is marked with the low byte of the object's address, and the result is past its
// closing quadword.
void CopyTemplate(Context& c) {
  // Rounds up to a quadword: 0x01D00201 becomes 0x01D00210, while an aligned address stays as it
  // is.
  const u32 f = (static_cast<u32>(c.gpr[lifted::kA0]) + 15) & ~15u;
  const u32 obj = static_cast<u32>(c.gpr[lifted::kA1]);
  Put32(obj + 244, f);
  const u32 len = TemplateBytes(obj) + 16;
  // The mark is address bits 4 to 11. Records lie 0x180 apart, so neighbours get different marks:
  // object 0 gets 0x00, object 1 gets 0x18. The closing quadword is marked too, until a following
  // segment's link overwrites it.
  PutBytes(f, std::vector<u8>(len, static_cast<u8>(obj >> 4)));
  c.gpr[lifted::kV0] = f + len;
}

// The two object vectors run in parallel and need equal lengths, since LayStage indexes both by
// the flag count. Bodies are counted separately.
struct Stage {
  std::vector<u16> object_flags;  // u16 +170 of each stage object
  std::vector<u16> object_meshes;
  std::vector<u16> body_meshes;
};

// Poisoning comes first, since it would wipe the fields set below. Whatever is not set afterwards
// reads as 0xCDCDCDCD, which lets a test tell an untouched word from one written as 0.
void LayStage(const Stage& s) {
  Poison(kObjects, kRecord * 8);
  Poison(kBodyRecords, kRecord * 8);
  Poison(kShadowRecords, kRecord * 8);
  Poison(kArea, kAreaBytes);
  Poison(game::kDynamicHead, 12);
  Put32(game::kStageData, kStageData);
  Put32(game::kObjectTableWord, kObjects);
  Put32(game::kBodyTableWord, kBodyRecords);
  Put32(game::kShadowTableWord, kShadowRecords);
  Put16(kStageData + 0, static_cast<u16>(s.object_flags.size()));
  // This count serves the shadow tests as well: one shadow record goes with each body, at the same
  // index.
  Put16(kStageData + 4, static_cast<u16>(s.body_meshes.size()));
  for (size_t i = 0; i < s.object_flags.size(); ++i) {
    Put16(kObjects + kRecord * i + 170, s.object_flags[i]);
    Put16(kObjects + kRecord * i + 6, s.object_meshes[i]);
  }
  for (size_t i = 0; i < s.body_meshes.size(); ++i) {
    Put16(kBodyRecords + kRecord * i + 6, s.body_meshes[i]);
    // A different value per body, so the second argument of the kGeometry call shows whose record
    // it was read from; body 2 holds 0x01E02000.
    Put32(kBodyRecords + kRecord * i + 172, 0x01E00000 + 0x1000 * static_cast<u32>(i));
  }
  // Starting one quadword into the area leaves room below the cursor for the link that a builder
  // without a reserved quadword writes there.
  Put32(game::kCursorWord, kArea + 16);
}

// Checks a DMA NEXT tag with a quadword count of 0: the channel transfers nothing for it and goes
// on at the address in the second word. The upper eight bytes must be cleared, or the copy's marks
// would remain in them.
void ExpectLink(u32 at, u32 to) {
  EXPECT_EQ(Get32(at), 0x20000000u) << std::hex << at;
  EXPECT_EQ(Get32(at + 4), to) << std::hex << at;
  EXPECT_EQ(Get64(at + 8), 0u) << std::hex << at;
}

// Only kModelCopy gets a behaviour, as the expected segment ends follow from its result. The other
// callees are recorded for their arguments, order and return addresses.
void Register(GuestTable& table, StandIns& stand_ins) {
  AddGameRow(table, game::kChainPass2);
  AddGameRow(table, game::kChainPass3);
  AddGameRow(table, game::kChainPass4);
  table.Register();
  stand_ins.Add(game::kPartPass);
  stand_ins.Add(game::kBindCopy);
  stand_ins.Add(game::kGeometry);
  stand_ins.Add(game::kModelCopy, CopyTemplate);
  stand_ins.Add(game::kAdaptShadow);
  stand_ins.Strict({game::kChainPass2, game::kChainPass3, game::kChainPass4});
}

TEST(DynamicSegments, LaysOneSegmentPerFlaggedObjectLinkedInTableOrder) {
  struct Case {
    std::vector<u16> flags;
    std::vector<u16> meshes;
  };
  // The flag values single out bit 0x40: 0x7F and 0xFFFF contain it among others, 0x3F has every
  // lower bit but not this one. In the first case objects 0, 2 and 3 are built, with sizes 576,
  // 640 and 512, so they start at kArea + 0x20, 0x260 and 0x4E0 and the cursor ends at 0x6E0.
  for (const Case& t : {Case{{0x40, 0x00, 0x7F, 0x40}, {1, 3, 2, 0}}, Case{{0x00, 0x3F}, {1, 1}},
                        Case{{}, {}}, Case{{0xFFFF}, {5}}}) {
    SCOPED_TRACE(t.flags.size());
    ResetRuntime();
    GuestTable table;
    StandIns stand_ins;
    Register(table, stand_ins);
    LayStage({t.flags, t.meshes, {}});
    MemorySnapshot snap({{kObjects, kRecord * 8}, {kArea, kAreaBytes}, {game::kDynamicHead, 12}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kChainPass2);

    // The layout worked out from the template lengths: 16 reserved, then per flagged object
    // S, 496 header bytes, the template and its closing quadword.
    u32 cursor = kArea + 32;
    // The head word and the reserved quadword may change in every case; the loop adds the ranges
    // of flagged objects.
    std::vector<std::pair<u32, u32>> allowed = {{game::kDynamicHead, 4}, {kArea + 16, 16}};
    std::vector<u32> expected_calls;
    size_t flagged = 0;
    for (size_t i = 0; i < t.flags.size(); ++i) {
      const u32 obj = kObjects + kRecord * static_cast<u32>(i);
      // A passed over object moves neither the cursor nor the call index. In the first case object
      // 2 is therefore checked against call 1.
      if ((t.flags[i] & 0x40) == 0) continue;
      const u32 s = cursor;
      const u32 end = s + 496 + 64 * t.meshes[i] + 16;
      EXPECT_EQ(Get32(obj + 284), s);
      // The second segment word is the address of the closing quadword, the same place where the
      // link to the next segment is expected on the next round.
      EXPECT_EQ(Get32(obj + 288), end - 16);
      EXPECT_EQ(Get32(obj + 244), s + 496);
      ExpectLink(s - 16, s);
      ASSERT_GT(stand_ins.Calls(game::kModelCopy).size(), flagged);
      const RecordedCall& bind = stand_ins.Calls(game::kPartPass)[flagged];
      const RecordedCall& copy = stand_ins.Calls(game::kModelCopy)[flagged];
      EXPECT_EQ(static_cast<u32>(bind.Arg(0)), obj);
      EXPECT_EQ(static_cast<u32>(copy.Arg(0)), s + 496);
      EXPECT_EQ(static_cast<u32>(copy.Arg(1)), obj);
      // The return address tells which call site was used. A MIPS call returns past its delay
      // slot, so +16 means a call at +8 from the routine's entry, and +24 one at +16.
      EXPECT_EQ(bind.Ra(), game::kChainPass2 + 16);
      EXPECT_EQ(copy.Ra(), game::kChainPass2 + 24);
      allowed.push_back({obj + 244, 4});
      allowed.push_back({obj + 284, 8});
      allowed.push_back({s, end - s});
      expected_calls.push_back(game::kPartPass);
      expected_calls.push_back(game::kModelCopy);
      cursor = end;
      ++flagged;
    }
    EXPECT_EQ(stand_ins.Order(), expected_calls);
    EXPECT_EQ(Get32(game::kCursorWord), flagged ? cursor : kArea + 32);
    EXPECT_EQ(Get32(game::kDynamicHead), 0u);
    // Only the segment words of flagged objects, their segments and the head word change; the
    // other head words and the records of static objects are left as they were.
    for (const auto& change : snap.Changes()) {
      bool ok = false;
      // A change passes only if a single range holds it whole; straddling two ranges is not
      // accepted.
      for (const auto& [a, n] : allowed) ok |= change.address >= a && change.address + change.after.size() <= a + n;
      EXPECT_TRUE(ok) << "unexpected change at 0x" << std::hex << change.address;
    }
  }
}

TEST(BodySegments, ContinueTheChainLaidBeforeThemWithoutReserving) {
  ResetRuntime();
  GuestTable table;
  StandIns stand_ins;
  Register(table, stand_ins);
  // Sizes 640, 512 and 576 put the segments at kArea + 0x100, 0x380 and 0x580 and leave the cursor
  // at 0x7C0. The body with 0 meshes still gets a full header and closing quadword.
  LayStage({{}, {}, {2, 0, 1}});
  // The static chain's last closing quadword sits just below the cursor.
  Put32(game::kCursorWord, kArea + 0x100);
  MemorySnapshot snap({{kBodyRecords, kRecord * 3}, {kShadowRecords, kRecord * 3}, {kArea, kAreaBytes}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kChainPass3);

  // The first segment starts right at the cursor, so its link goes into the quadword below, at
  // kArea + 0xF0, which this builder did not reserve.
  u32 s = kArea + 0x100;
  for (u32 i = 0; i < 3; ++i) {
    const u32 body = kBodyRecords + kRecord * i;
    const u32 end = s + 496 + 64 * Get16(body + 6) + 16;
    SCOPED_TRACE(i);
    ExpectLink(s - 16, s);
    EXPECT_EQ(Get32(body + 284), s);
    EXPECT_EQ(Get32(body + 288), end - 16);
    const RecordedCall& prep = stand_ins.Calls(game::kGeometry)[i];
    const RecordedCall& copy = stand_ins.Calls(game::kModelCopy)[i];
    const RecordedCall& bind = stand_ins.Calls(game::kBindCopy)[i];
    EXPECT_EQ(static_cast<u32>(prep.Arg(0)), body);
    EXPECT_EQ(static_cast<u32>(prep.Arg(1)), 0x01E00000 + 0x1000 * i);
    EXPECT_EQ(static_cast<u32>(copy.Arg(0)), s + 496);
    EXPECT_EQ(static_cast<u32>(copy.Arg(1)), body);
    EXPECT_EQ(static_cast<u32>(bind.Arg(0)), body);
    EXPECT_EQ(static_cast<u32>(bind.Arg(1)), s + 496);
    EXPECT_EQ(prep.Ra(), game::kChainPass3 + 16);
    EXPECT_EQ(copy.Ra(), game::kChainPass3 + 24);
    EXPECT_EQ(bind.Ra(), game::kChainPass3 + 32);
    s = end;
  }
  // The three calls are made body by body, not grouped by callee: the bind call needs the copy's
  // address, which is known once that body's copy is made.
  EXPECT_TRUE(
      CallsAre(stand_ins, {game::kGeometry, game::kModelCopy, game::kBindCopy, game::kGeometry, game::kModelCopy,
                           game::kBindCopy, game::kGeometry, game::kModelCopy, game::kBindCopy}));
  EXPECT_EQ(Get32(game::kCursorWord), s);
  EXPECT_EQ(Get32(game::kBodyHead), 0u);
  EXPECT_EQ(Get32(game::kDynamicHead), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kShadowHead), 0xCDCDCDCDu);
  // The 8 bytes at +284 take in both segment words, and the area range begins at 0xF0 to include
  // the first link. An empty string means that nothing else changed, shadow records included.
  EXPECT_EQ(snap.ChangesOutside({{kBodyRecords + 244, 4}, {kBodyRecords + 284, 8},
                                 {kBodyRecords + kRecord + 244, 4}, {kBodyRecords + kRecord + 284, 8},
                                 {kBodyRecords + 2 * kRecord + 244, 4}, {kBodyRecords + 2 * kRecord + 284, 8},
                                 {kArea + 0xF0, s - (kArea + 0xF0)}}),
            "");
}

TEST(ShadowSegments, KeepTheirWordsInTheShadowRecordsAndAdaptEachCopy) {
  ResetRuntime();
  GuestTable table;
  StandIns stand_ins;
  Register(table, stand_ins);
  LayStage({{}, {}, {1, 2}});
  MemorySnapshot snap({{kBodyRecords, kRecord * 2}, {kShadowRecords, kRecord * 2}, {kArea, kAreaBytes}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kChainPass4);

  // A quadword is reserved here, as for dynamic objects, so the first link lies at kArea + 16.
  u32 s = kArea + 32;
  for (u32 i = 0; i < 2; ++i) {
    const u32 body = kBodyRecords + kRecord * i;
    const u32 shadow = kShadowRecords + kRecord * i;
    // The header takes 48 bytes instead of 496. The bodies' segments are 128 and 192 bytes long,
    // starting at kArea + 0x20 and 0xA0 and ending at 0x160.
    const u32 end = s + 48 + 64 * Get16(body + 6) + 16;
    SCOPED_TRACE(i);
    ExpectLink(s - 16, s);
    EXPECT_EQ(Get32(shadow + 284), s);
    EXPECT_EQ(Get32(shadow + 288), end - 16);
    EXPECT_EQ(Get32(body + 284), 0xCDCDCDCDu) << "the body's own segment words stay";
    for (u32 callee : {game::kModelCopy, game::kBindCopy, game::kAdaptShadow}) {
      const RecordedCall& call = stand_ins.Calls(callee)[i];
      // The copy routine takes the destination first and the record second; the other two callees
      // take them the other way round.
      const bool copy = callee == game::kModelCopy;
      EXPECT_EQ(static_cast<u32>(call.Arg(copy ? 1 : 0)), body);
      EXPECT_EQ(static_cast<u32>(call.Arg(copy ? 0 : 1)), s + 48);
    }
    EXPECT_EQ(stand_ins.Calls(game::kModelCopy)[i].Ra(), game::kChainPass4 + 16);
    EXPECT_EQ(stand_ins.Calls(game::kBindCopy)[i].Ra(), game::kChainPass4 + 24);
    EXPECT_EQ(stand_ins.Calls(game::kAdaptShadow)[i].Ra(), game::kChainPass4 + 32);
    s = end;
  }
  EXPECT_TRUE(CallsAre(stand_ins, {game::kModelCopy, game::kBindCopy, game::kAdaptShadow, game::kModelCopy,
                                   game::kBindCopy, game::kAdaptShadow}));
  EXPECT_EQ(Get32(game::kCursorWord), s);
  EXPECT_EQ(Get32(game::kShadowHead), 0u);
  // Word +244 of the body does change, because the copy routine is given the body record and
  // stores the copy's address there.
  EXPECT_EQ(snap.ChangesOutside({{kBodyRecords + 244, 4}, {kBodyRecords + kRecord + 244, 4},
                                 {kShadowRecords + 284, 8}, {kShadowRecords + kRecord + 284, 8},
                                 {kArea + 16, s - (kArea + 16)}}),
            "");
}

TEST(SegmentBuilders, WithNoRecordsMoveOnlyTheReservedQuadwordAndStillZeroTheHead) {
  struct Case {
    u32 routine, head, advance;
  };
  for (const Case& t : {Case{game::kChainPass2, game::kDynamicHead, 16}, Case{game::kChainPass3, game::kBodyHead, 0},
                        Case{game::kChainPass4, game::kShadowHead, 16}}) {
    SCOPED_TRACE(t.routine);
    ResetRuntime();
    GuestTable table;
    StandIns stand_ins;
    Register(table, stand_ins);
    LayStage({{}, {}, {}});
    MemorySnapshot snap({{kArea, kAreaBytes}, {game::kDynamicHead, 12}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, t.routine);
    EXPECT_EQ(Get32(game::kCursorWord), kArea + 16 + t.advance);
    // The area must be unchanged even where the cursor moved: with no segment to point to, the
    // reserved quadword is not written.
    EXPECT_EQ(snap.ChangesOutside({{t.head, 4}}), "");
    EXPECT_EQ(Get32(t.head), 0u);
    EXPECT_TRUE(stand_ins.Order().empty());
  }
}

}  // namespace
}  // namespace zo2zori::testing
