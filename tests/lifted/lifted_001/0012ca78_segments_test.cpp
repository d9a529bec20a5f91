// Tests of the segment builders of the slice generated/guest/lifted_001/0012ca78.cpp (dynamic
// stage objects, bodies, body shadows): small stage tables with a recording copy routine that
// lays a marked template copy of a per-object length, and the segment words, link quadwords,
// cursor, head word and calls checked against the layout worked out here from those lengths.
#include <gtest/gtest.h>

#include <vector>

#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kDynamic = 0x0012DE40, kBodies = 0x0012E4D8, kShadows = 0x0012E590;
constexpr u32 kBindTemplate = 0x00110BA0, kBindCopy = 0x00110DA0, kPrepareBody = 0x00124118,
              kCopyTemplate = 0x00128350, kAdaptShadow = 0x0012A318;
constexpr u32 kStageDataWord = 0x440764, kObjectTableWord = 0x440730, kBodyTableWord = 0x440738,
              kShadowTableWord = 0x440748, kCursorWord = 0x4406DC;
constexpr u32 kDynamicHead = 0x4406F0, kBodyHead = 0x4406F4, kShadowHead = 0x4406F8;

constexpr u32 kStageData = 0x01C00000, kObjects = 0x01C01000, kBodyRecords = 0x01C04000,
              kShadowRecords = 0x01C07000, kArea = 0x01D00000, kAreaBytes = 0x4000;
constexpr u32 kRecord = 384;

// Template length of an object in the fixtures: 64 bytes per mesh (u16 +6), the copy then
// ending with one closing quadword.
u32 TemplateBytes(u32 obj) { return 64u * Get16(obj + 6); }

// A model of the copy routine, over the fixtures' templates: F = a0 rounded up to 16 is kept at
// +244, the copy is marked with the low byte of the object's address, and the result is past its
// closing quadword.
void CopyTemplate(Context& c) {
  const u32 f = (static_cast<u32>(c.gpr[lifted::kA0]) + 15) & ~15u;
  const u32 obj = static_cast<u32>(c.gpr[lifted::kA1]);
  Put32(obj + 244, f);
  const u32 len = TemplateBytes(obj) + 16;
  PutBytes(f, std::vector<u8>(len, static_cast<u8>(obj >> 4)));
  c.gpr[lifted::kV0] = f + len;
}

struct Stage {
  std::vector<u16> object_flags;  // u16 +170 of each stage object
  std::vector<u16> object_meshes;
  std::vector<u16> body_meshes;
};

void LayStage(const Stage& s) {
  Poison(kObjects, kRecord * 8);
  Poison(kBodyRecords, kRecord * 8);
  Poison(kShadowRecords, kRecord * 8);
  Poison(kArea, kAreaBytes);
  Poison(kDynamicHead, 12);
  Put32(kStageDataWord, kStageData);
  Put32(kObjectTableWord, kObjects);
  Put32(kBodyTableWord, kBodyRecords);
  Put32(kShadowTableWord, kShadowRecords);
  Put16(kStageData + 0, static_cast<u16>(s.object_flags.size()));
  Put16(kStageData + 4, static_cast<u16>(s.body_meshes.size()));
  for (size_t i = 0; i < s.object_flags.size(); ++i) {
    Put16(kObjects + kRecord * i + 170, s.object_flags[i]);
    Put16(kObjects + kRecord * i + 6, s.object_meshes[i]);
  }
  for (size_t i = 0; i < s.body_meshes.size(); ++i) {
    Put16(kBodyRecords + kRecord * i + 6, s.body_meshes[i]);
    Put32(kBodyRecords + kRecord * i + 172, 0x01E00000 + 0x1000 * static_cast<u32>(i));
  }
  Put32(kCursorWord, kArea + 16);
}

void ExpectLink(u32 at, u32 to) {
  EXPECT_EQ(Get32(at), 0x20000000u) << std::hex << at;
  EXPECT_EQ(Get32(at + 4), to) << std::hex << at;
  EXPECT_EQ(Get64(at + 8), 0u) << std::hex << at;
}

void Register(GuestTable& table, StandIns& stand_ins) {
  AddGameRow(table, kDynamic);
  AddGameRow(table, kBodies);
  AddGameRow(table, kShadows);
  table.Register();
  stand_ins.Add(kBindTemplate);
  stand_ins.Add(kBindCopy);
  stand_ins.Add(kPrepareBody);
  stand_ins.Add(kCopyTemplate, CopyTemplate);
  stand_ins.Add(kAdaptShadow);
  stand_ins.Strict({kDynamic, kBodies, kShadows});
}

TEST(DynamicSegments, LaysOneSegmentPerFlaggedObjectLinkedInTableOrder) {
  struct Case {
    std::vector<u16> flags;
    std::vector<u16> meshes;
  };
  for (const Case& t : {Case{{0x40, 0x00, 0x7F, 0x40}, {1, 3, 2, 0}}, Case{{0x00, 0x3F}, {1, 1}},
                        Case{{}, {}}, Case{{0xFFFF}, {5}}}) {
    SCOPED_TRACE(t.flags.size());
    ResetRuntime();
    GuestTable table;
    StandIns stand_ins;
    Register(table, stand_ins);
    LayStage({t.flags, t.meshes, {}});
    MemorySnapshot snap({{kObjects, kRecord * 8}, {kArea, kAreaBytes}, {kDynamicHead, 12}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, kDynamic);

    // The layout worked out from the template lengths: 16 reserved, then per flagged object
    // S, 496 header bytes, the template and its closing quadword.
    u32 cursor = kArea + 32;
    std::vector<std::pair<u32, u32>> allowed = {{kDynamicHead, 4}, {kArea + 16, 16}};
    std::vector<u32> expected_calls;
    size_t flagged = 0;
    for (size_t i = 0; i < t.flags.size(); ++i) {
      const u32 obj = kObjects + kRecord * static_cast<u32>(i);
      if ((t.flags[i] & 0x40) == 0) continue;
      const u32 s = cursor;
      const u32 end = s + 496 + 64 * t.meshes[i] + 16;
      EXPECT_EQ(Get32(obj + 284), s);
      EXPECT_EQ(Get32(obj + 288), end - 16);
      EXPECT_EQ(Get32(obj + 244), s + 496);
      ExpectLink(s - 16, s);
      ASSERT_GT(stand_ins.Calls(kCopyTemplate).size(), flagged);
      const RecordedCall& bind = stand_ins.Calls(kBindTemplate)[flagged];
      const RecordedCall& copy = stand_ins.Calls(kCopyTemplate)[flagged];
      EXPECT_EQ(static_cast<u32>(bind.Arg(0)), obj);
      EXPECT_EQ(static_cast<u32>(copy.Arg(0)), s + 496);
      EXPECT_EQ(static_cast<u32>(copy.Arg(1)), obj);
      EXPECT_EQ(bind.Ra(), kDynamic + 16);
      EXPECT_EQ(copy.Ra(), kDynamic + 24);
      allowed.push_back({obj + 244, 4});
      allowed.push_back({obj + 284, 8});
      allowed.push_back({s, end - s});
      expected_calls.push_back(kBindTemplate);
      expected_calls.push_back(kCopyTemplate);
      cursor = end;
      ++flagged;
    }
    EXPECT_EQ(stand_ins.Order(), expected_calls);
    EXPECT_EQ(Get32(kCursorWord), flagged ? cursor : kArea + 32);
    EXPECT_EQ(Get32(kDynamicHead), 0u);
    // Only the segment words of flagged objects, their segments and the head word change; the
    // other head words and the records of static objects are left as they were.
    for (const auto& change : snap.Changes()) {
      bool ok = false;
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
  LayStage({{}, {}, {2, 0, 1}});
  // The static chain's last closing quadword sits just below the cursor.
  Put32(kCursorWord, kArea + 0x100);
  MemorySnapshot snap({{kBodyRecords, kRecord * 3}, {kShadowRecords, kRecord * 3}, {kArea, kAreaBytes}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, kBodies);

  u32 s = kArea + 0x100;
  for (u32 i = 0; i < 3; ++i) {
    const u32 body = kBodyRecords + kRecord * i;
    const u32 end = s + 496 + 64 * Get16(body + 6) + 16;
    SCOPED_TRACE(i);
    ExpectLink(s - 16, s);
    EXPECT_EQ(Get32(body + 284), s);
    EXPECT_EQ(Get32(body + 288), end - 16);
    const RecordedCall& prep = stand_ins.Calls(kPrepareBody)[i];
    const RecordedCall& copy = stand_ins.Calls(kCopyTemplate)[i];
    const RecordedCall& bind = stand_ins.Calls(kBindCopy)[i];
    EXPECT_EQ(static_cast<u32>(prep.Arg(0)), body);
    EXPECT_EQ(static_cast<u32>(prep.Arg(1)), 0x01E00000 + 0x1000 * i);
    EXPECT_EQ(static_cast<u32>(copy.Arg(0)), s + 496);
    EXPECT_EQ(static_cast<u32>(copy.Arg(1)), body);
    EXPECT_EQ(static_cast<u32>(bind.Arg(0)), body);
    EXPECT_EQ(static_cast<u32>(bind.Arg(1)), s + 496);
    EXPECT_EQ(prep.Ra(), kBodies + 16);
    EXPECT_EQ(copy.Ra(), kBodies + 24);
    EXPECT_EQ(bind.Ra(), kBodies + 32);
    s = end;
  }
  EXPECT_TRUE(CallsAre(stand_ins, {kPrepareBody, kCopyTemplate, kBindCopy, kPrepareBody, kCopyTemplate, kBindCopy,
                                   kPrepareBody, kCopyTemplate, kBindCopy}));
  EXPECT_EQ(Get32(kCursorWord), s);
  EXPECT_EQ(Get32(kBodyHead), 0u);
  EXPECT_EQ(Get32(kDynamicHead), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(kShadowHead), 0xCDCDCDCDu);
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
  CallGuest(ctx, kShadows);

  u32 s = kArea + 32;
  for (u32 i = 0; i < 2; ++i) {
    const u32 body = kBodyRecords + kRecord * i;
    const u32 shadow = kShadowRecords + kRecord * i;
    const u32 end = s + 48 + 64 * Get16(body + 6) + 16;
    SCOPED_TRACE(i);
    ExpectLink(s - 16, s);
    EXPECT_EQ(Get32(shadow + 284), s);
    EXPECT_EQ(Get32(shadow + 288), end - 16);
    EXPECT_EQ(Get32(body + 284), 0xCDCDCDCDu) << "the body's own segment words stay";
    for (u32 callee : {kCopyTemplate, kBindCopy, kAdaptShadow}) {
      const RecordedCall& call = stand_ins.Calls(callee)[i];
      const bool copy = callee == kCopyTemplate;
      EXPECT_EQ(static_cast<u32>(call.Arg(copy ? 1 : 0)), body);
      EXPECT_EQ(static_cast<u32>(call.Arg(copy ? 0 : 1)), s + 48);
    }
    EXPECT_EQ(stand_ins.Calls(kCopyTemplate)[i].Ra(), kShadows + 16);
    EXPECT_EQ(stand_ins.Calls(kBindCopy)[i].Ra(), kShadows + 24);
    EXPECT_EQ(stand_ins.Calls(kAdaptShadow)[i].Ra(), kShadows + 32);
    s = end;
  }
  EXPECT_TRUE(CallsAre(stand_ins, {kCopyTemplate, kBindCopy, kAdaptShadow, kCopyTemplate, kBindCopy, kAdaptShadow}));
  EXPECT_EQ(Get32(kCursorWord), s);
  EXPECT_EQ(Get32(kShadowHead), 0u);
  EXPECT_EQ(snap.ChangesOutside({{kBodyRecords + 244, 4}, {kBodyRecords + kRecord + 244, 4},
                                 {kShadowRecords + 284, 8}, {kShadowRecords + kRecord + 284, 8},
                                 {kArea + 16, s - (kArea + 16)}}),
            "");
}

TEST(SegmentBuilders, WithNoRecordsMoveOnlyTheReservedQuadwordAndStillZeroTheHead) {
  struct Case {
    u32 routine, head, advance;
  };
  for (const Case& t : {Case{kDynamic, kDynamicHead, 16}, Case{kBodies, kBodyHead, 0}, Case{kShadows, kShadowHead, 16}}) {
    SCOPED_TRACE(t.routine);
    ResetRuntime();
    GuestTable table;
    StandIns stand_ins;
    Register(table, stand_ins);
    LayStage({{}, {}, {}});
    MemorySnapshot snap({{kArea, kAreaBytes}, {kDynamicHead, 12}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, t.routine);
    EXPECT_EQ(Get32(kCursorWord), kArea + 16 + t.advance);
    EXPECT_EQ(snap.ChangesOutside({{t.head, 4}}), "");
    EXPECT_EQ(Get32(t.head), 0u);
    EXPECT_TRUE(stand_ins.Order().empty());
  }
}

}  // namespace
}  // namespace zo2zori::testing
