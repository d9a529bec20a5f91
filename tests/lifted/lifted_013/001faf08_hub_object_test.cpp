// The hub menu object's creation, draw and close routines at their interface: the creation with
// the real memory fill and matrix copy and stand-ins for the slot allocator, the heap and the pad
// auto-repeat (normal and re-entry starts, the copy entries, the replacement of a running
// object), the draw with stand-ins for every routine it calls (the squeezed projection while a
// selection is decided, the copies by frame count), and the close routine's removal request.
// Expected values are worked by hand with game floats of small exact values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kSize = 496;
// Arbitrary addresses that are only passed along: the draw must hand kPack to the pack lookup and
// the lookup's result, kModel, to the mesh routine.
constexpr u32 kModel = 0x00ABC000, kPack = 0x00AB0000;

void LayHubData() {
  // The 64 bytes all differ, from 0x80 to 0xBF, so a copy that is shifted or cut short cannot
  // match.
  for (u32 k = 0; k < 64; ++k) Put8(0x00435830 + k, static_cast<u8>(0x80 + k));
  PutF32(0x0043FE24, 0.5f);     // start angle
  // The creation test derives its copies from these: z goes -100, -150, -200 in steps of 50, and
  // the angle starts at 0.5 + 0.25 = 0.75 and falls by 0.125 to 0.625 and 0.5. All are exact in
  // binary, so they can be compared for equality.
  PutF32(0x0043FE28, -100.0f);  // copy 0 z
  PutF32(0x0043FE2C, 0.25f);    // copy 0 angle term
  PutF32(0x0043FE30, 50.0f);    // z step
  PutF32(0x0043FE34, 0.125f);   // angle step
}

TEST(HubMenuCreation, FillsTheRecordForTheNormalAndTheReentryStart) {
  // The value 0x80 shows that the flag counts as set for a byte other than 1, even with only its
  // top bit on.
  for (const u8 reentry : {0, 1, 0x80}) {
    SCOPED_TRACE(static_cast<int>(reentry));
    ResetRuntime();
    Rows rows({game::kHubCreate, game::kFill, game::kCopyMatrix});
    StandIns s;
    FixtureHeap heap;
    const u32 r = heap.Alloc(kSize);
    // The record is filled with 0xCD first, so the checks can tell bytes the creation clears from
    // bytes it never touches.
    Poison(r, kSize);
    // Slot 3 decides the later addresses: the object's words lie at 3 * 4 = 12 in the update, draw
    // and close tables, and the 3 itself is kept in the record at +0xB0.
    s.Add(game::kSlotAllocate, StandIns::Returns(3));
    s.Add(game::kAllocate, StandIns::Returns(r));
    s.Add(game::kHeapFree);
    s.Add(game::kRepeatOn);
    LayHubData();
    Put8(game::kReentry, reentry);
    Call(game::kHubCreate);
    const bool again = reentry != 0;

    std::vector<u32> direction(16, 0);
    // The first 64 bytes are all zero except word 8, which holds -1.0.
    direction[8] = Bits(-1.0f);
    EXPECT_EQ(GetWords(r, 16), direction);
    EXPECT_EQ(GetBytes(r + 0x40, 64), GetBytes(0x00435830, 64));
    EXPECT_EQ(GetVec(r + 0x80), again ? (std::vector<float>{128.0f, 128.0f, 128.0f, 0.0f})
                                      : (std::vector<float>{20.0f, 20.0f, 20.0f, 128.0f}));
    EXPECT_EQ(GetVec(r + 0x90), (std::vector<float>{0.0f, 0.0f, again ? 1000.0f : 0.0f, 1.0f}));
    EXPECT_EQ(GetVec(r + 0xA0), (std::vector<float>{0.0f, 0.0f, again ? 0.0f : 0.5f, 1.0f}));
    // From +0xB0 on come the slot, the frame count, two zero words and the factors 0.5 and 1.0. A
    // re-entry starts the count at 10000, far beyond the frames in which the draw shows the
    // copies.
    EXPECT_EQ(GetWords(r + 0xB0, 6), (std::vector<u32>{3, again ? 10000u : 0u, 0, 0, Bits(0.5f), Bits(1.0f)}));
    // Only the two bytes at +0xC8 and +0xC9 are cleared; the six after them keep the fill. The
    // byte at +0xC9 is the removal request that the close routine reads, so it has to start at 0.
    EXPECT_EQ(GetBytes(r + 0xC8, 8), (std::vector<u8>{0, 0, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD}));
    const float z[] = {-100.0f, -150.0f, -200.0f}, angle[] = {0.75f, 0.625f, 0.5f}, b[] = {90.0f, 65.0f, 40.0f};
    for (u32 i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      // The three copies lie 48 bytes apart from +0xD0: position, then colour at +0x10, then
      // rotation at +0x20. The colour falls by 25 from one copy to the next.
      const u32 e = r + 0xD0 + 48 * i;
      EXPECT_EQ(GetVec(e), (std::vector<float>{0.0f, 0.0f, z[i], 1.0f}));
      EXPECT_EQ(GetVec(e + 0x10), (std::vector<float>{b[i], b[i], b[i], 128.0f}));
      EXPECT_EQ(GetVec(e + 0x20), (std::vector<float>{0.0f, 0.0f, angle[i], 1.0f}));
    }
    // The third copy ends at 0xD0 + 3 * 48 = 0x160, and the creation must leave the rest of the
    // record alone.
    EXPECT_EQ(GetBytes(r + 0x160, kSize - 0x160), std::vector<u8>(kSize - 0x160, 0xCD));
    EXPECT_EQ(Get32(game::kHubWord), r);
    EXPECT_EQ(Get32(game::kCreatedFlag), 1u);
    EXPECT_EQ(Get32(game::kUpdateWords + 12), game::kUpEntry);
    EXPECT_EQ(Get32(game::kDrawWords + 12), game::kHubDraw);
    EXPECT_EQ(Get32(game::kCloseWords + 12), game::kHubClose);

    // The fill and the matrix copy run for real and so are not in this list. No heap free appears
    // either, as there is no earlier hub to replace.
    ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kRepeatOn, game::kRepeatOn}));
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 3u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), kSize);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Sp(), kTestSp - 224);
    const u32 buttons[] = {0x20, 0x80};
    for (u32 k = 0; k < 2; ++k) {
      const RecordedCall& on = s.Calls(game::kRepeatOn)[k];
      // Auto-repeat is switched on for button masks 0x20 and 0x80 with the same last two
      // arguments, 20 and 10.
      EXPECT_EQ((std::vector<u64>{on.Arg(0), on.Arg(1), on.Arg(2), on.Arg(3), on.Arg(4)}),
                (std::vector<u64>{0, 0, buttons[k], 20, 10}));
      EXPECT_EQ(on.Ra(), game::kHubCreate + 64 + 8 * k);
    }
    EXPECT_EQ(Get32(kTestSp - 224 + 208), FloatCanary(20)) << "f20 saved at +208";
  }
}

TEST(HubMenuCreation, ReplacesARunningHubMenuObject) {
  Rows rows({game::kHubCreate, game::kFill, game::kCopyMatrix});
  StandIns s;
  FixtureHeap heap;
  // The old record carries its slot at +0xB0, which tells the creation which table words to clear.
  const u32 old = heap.Record(kSize, {U32(0xB0, 3)});
  const u32 r = heap.Alloc(kSize);
  Put32(game::kHubWord, old);
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 12, 0x1234);
  s.Add(game::kHeapFree);
  // Captured at the free, the update word is already 0 while the hub word still points to the old
  // record. The object therefore leaves the table before its memory is released, and the hub word
  // changes only afterwards.
  s.Capture(game::kHeapFree, {StandIns::At(game::kUpdateWords + 12, 4), StandIns::At(game::kHubWord, 4)});
  s.Add(game::kSlotAllocate, StandIns::Returns(3));
  s.Add(game::kAllocate, StandIns::Returns(r));
  s.Add(game::kRepeatOn);
  LayHubData();
  Call(game::kHubCreate);
  ASSERT_TRUE(CallsAre(s, {game::kHeapFree, game::kSlotAllocate, game::kAllocate, game::kRepeatOn, game::kRepeatOn}));
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(WordsOf(s.Calls(game::kHeapFree)[0].windows[0]), (std::vector<u32>{0}));
  EXPECT_EQ(WordsOf(s.Calls(game::kHeapFree)[0].windows[1]), (std::vector<u32>{old}));
  EXPECT_EQ(Get32(game::kHubWord), r);
  // The allocator returns slot 3 again, so the words just cleared are filled for the new object.
  EXPECT_EQ(Get32(game::kUpdateWords + 12), game::kUpEntry);
}

// The calls of one model: unit, rotate, translate, the two products, the uploads, the mesh.
std::vector<u32> ModelCalls(bool with_colour) {
  std::vector<u32> out;
  // Each copy uploads its own colour first. The main model does not, because its colour was
  // already uploaded among the routine's opening calls.
  if (with_colour) out.push_back(game::kVuColour);
  out.insert(out.end(), {game::kIdentity4, game::kRotate, game::kTranslate, game::kProduct, game::kProduct,
                         game::kVuPart, game::kVuRows, game::kPackEntry, game::kMesh});
  return out;
}

TEST(HubMenuDraw, DrawsTheModelTheSqueezedProjectionAndTheCopiesByFrameCount) {
  struct Case {
    u32 frames;
    u32 decided;
    std::vector<u32> copies;
  };
  // Copy k is drawn while the frame count is below 60 + k: at 60 copy 0 is gone, at 61 only copy 2
  // is left, at 62 none. The comparison has no sign, as 0xFFFFFFFF draws none. The decided values
  // 7 and 0xFFFFFFFF show that a word other than 0 counts as decided.
  const Case cases[] = {{0, 0, {0, 1, 2}}, {59, 0, {0, 1, 2}},    {60, 0, {1, 2}}, {61, 7, {2}},
                        {62, 0, {}},       {10000, 0xFFFFFFFF, {}}, {0xFFFFFFFF, 0, {}}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.frames);
    ResetRuntime();
    Rows rows({game::kHubDraw});
    StandIns s;
    for (u32 a : {game::kOpenSection, game::kVuBase, game::kVuColour, game::kProjection, game::kIdentity4,
                  game::kRotate, game::kProduct, game::kTranslate, game::kVuPart, game::kVuRows, game::kMesh}) {
      s.Add(a);
    }
    s.Add(game::kPackEntry, StandIns::Returns(kModel));
    FixtureHeap heap;
    // The factors at +0xC0 and +0xC4 have values of their own, so that they can be recognised
    // among the projection's arguments.
    const u32 r = heap.Record(kSize, {U32(0xB4, t.frames), F32(0xC0, 0.375f), F32(0xC4, 0.625f)});
    Put32(game::kHubWord, r);
    Put32(game::kOutro, t.decided);
    Put32(game::kPackWord, kPack);
    PutF32(0x0043FE7C, 7000.0f);
    PutF32(0x0043FE80, 9000.0f);
    const MemorySnapshot snap({{r, kSize}});
    const CallResult result = Call(game::kHubDraw, {3}, Returns::kWord);
    EXPECT_EQ(result.v0, 0u);
    // Drawing must not change the record; its count and factors are only read.
    EXPECT_EQ(snap.Describe(), "");

    const bool decided = t.decided != 0;
    std::vector<u32> order = {game::kOpenSection, game::kVuBase, game::kVuColour};
    if (decided) order.insert(order.end(), {game::kProjection, game::kProduct});
    const std::vector<u32> model = ModelCalls(false);
    order.insert(order.end(), model.begin(), model.end());
    // The projection is set a second time after the model, so the squeeze applies to the model
    // alone and anything drawn later, the copies included, uses the normal view.
    if (decided) order.insert(order.end(), {game::kProjection, game::kProduct});
    for (size_t k = 0; k < t.copies.size(); ++k) {
      const std::vector<u32> copy = ModelCalls(true);
      order.insert(order.end(), copy.begin(), copy.end());
    }
    ASSERT_EQ(s.Order(), order);

    // Two matrices of 64 bytes each lie in the 240-byte frame, m at +16 and n at +80.
    const u32 sp = kTestSp - 240, m = sp + 16, n = sp + 80;
    const RecordedCall& gs = s.Calls(game::kOpenSection)[0];
    EXPECT_EQ((std::vector<u64>{gs.Arg(0), gs.Arg(1), gs.Arg(2), gs.Arg(3)}), (std::vector<u64>{0x47, 0x50000, 1, 0}));
    EXPECT_EQ(s.Calls(game::kVuBase)[0].Arg(0), r + 0x40);
    EXPECT_EQ(s.Calls(game::kVuColour)[0].Arg(0), r + 0x80);
    if (decided) {
      // Index 0 is the squeezed call, which takes its factors from the record at +0xC4 and +0xC0.
      // Index 1 goes back to the fixed 1.0 and 0.5.
      const float h[] = {0.625f, 1.0f}, v[] = {0.375f, 0.5f}, far[] = {7000.0f, 9000.0f};
      for (u32 k = 0; k < 2; ++k) {
        const RecordedCall& p = s.Calls(game::kProjection)[k];
        EXPECT_EQ(p.Arg(0), game::kViewScreen);
        EXPECT_EQ(std::vector<u32>(p.fpr.begin(), p.fpr.end()),
                  (std::vector<u32>{Bits(512.0f), Bits(h[k]), Bits(v[k]), Bits(2048.0f), Bits(2048.0f), Bits(1.0f),
                                    Bits(far[k]), Bits(1.0f)}));
        // Eight float arguments travel in registers, so the ninth is passed on the stack.
        EXPECT_EQ(p.Word(0), Bits(65536.0f)) << "the far clip at 0(sp)";
        // With a decided selection the products come in the order squeezed view, the model's two,
        // normal view, so the two view products have the indices 0 and 3.
        const RecordedCall& w = s.Calls(game::kProduct)[k == 0 ? 0 : 3];
        EXPECT_EQ((std::vector<u64>{w.Arg(0), w.Arg(1), w.Arg(2)}),
                  (std::vector<u64>{game::kWorldToScreen, game::kViewScreen, game::kWorldView}));
      }
    }
    const u32 first = decided ? 1 : 0;  // the model's first product
    EXPECT_EQ(s.Calls(game::kRotate)[0].Arg(2), r + 0xA0);
    EXPECT_EQ(s.Calls(game::kTranslate)[0].Arg(2), r + 0x90);
    const RecordedCall& np = s.Calls(game::kProduct)[first];
    // The order of the two products matters: n is built from m as the rotation and translation
    // left it, and only then is m overwritten with its product with the screen matrix.
    EXPECT_EQ((std::vector<u64>{np.Arg(0), np.Arg(1), np.Arg(2)}), (std::vector<u64>{n, r, m}));
    const RecordedCall& mp = s.Calls(game::kProduct)[first + 1];
    EXPECT_EQ((std::vector<u64>{mp.Arg(0), mp.Arg(1), mp.Arg(2)}), (std::vector<u64>{m, game::kWorldToScreen, m}));
    EXPECT_EQ(s.Calls(game::kVuPart)[0].Arg(0), m);
    EXPECT_EQ((std::vector<u64>{s.Calls(game::kVuRows)[0].Arg(0), s.Calls(game::kVuRows)[0].Arg(1),
                                s.Calls(game::kVuRows)[0].Arg(2)}),
              (std::vector<u64>{n, 5, 1}));
    EXPECT_EQ(s.Calls(game::kPackEntry)[0].Arg(0), kPack);
    EXPECT_EQ(s.Calls(game::kPackEntry)[0].Arg(1), 4u);
    EXPECT_EQ(s.Calls(game::kMesh)[0].Arg(0), kModel);
    for (size_t k = 0; k < t.copies.size(); ++k) {
      SCOPED_TRACE(k);
      const u32 e = r + 0xD0 + 48 * t.copies[k];
      // Index 0 of each list belongs to the main model, so copy k is found at k + 1. The offsets
      // into e match the layout that the creation writes.
      EXPECT_EQ(s.Calls(game::kVuColour)[k + 1].Arg(0), e + 0x10);
      EXPECT_EQ(s.Calls(game::kRotate)[k + 1].Arg(2), e + 0x20);
      EXPECT_EQ(s.Calls(game::kTranslate)[k + 1].Arg(2), e);
      EXPECT_EQ(s.Calls(game::kPackEntry)[k + 1].Arg(1), 4u);
      EXPECT_EQ(s.Calls(game::kMesh)[k + 1].Arg(0), kModel);
    }
  }
}

TEST(HubMenuClose, RemovesTheObjectOnlyOnItsRemovalRequest) {
  // The request is a byte that only has to differ from 0, so 0xFF must act like 1.
  for (const u8 request : {0, 1, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(request));
    ResetRuntime();
    Rows rows({game::kHubClose});
    StandIns s;
    s.Add(game::kRepeatOff);
    s.Add(game::kHeapFree);
    FixtureHeap heap;
    const u32 r = heap.Record(kSize, {U32(0xB0, 3), U8(0xC9, request)});
    Put32(game::kHubWord, r);
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 12, 0xAB);
    const MemorySnapshot snap({{r, kSize}});
    Call(game::kHubClose, {3});
    // The record stays unchanged in each case, even when it is handed to the heap free.
    EXPECT_EQ(snap.Describe(), "");
    if (request == 0) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(Get32(game::kHubWord), r);
      EXPECT_EQ(Get32(game::kDrawWords + 12), 0xABu);
      // Without a request the routine calls nothing and leaves the hub word and the table as they
      // were, so the checks below do not apply.
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
    // These are the same two button masks for which the creation switches auto-repeat on. Both are
    // switched off before the record is freed.
    const u32 buttons[] = {0x20, 0x80};
    for (u32 k = 0; k < 2; ++k) {
      const RecordedCall& off = s.Calls(game::kRepeatOff)[k];
      EXPECT_EQ((std::vector<u64>{off.Arg(0), off.Arg(1), off.Arg(2)}), (std::vector<u64>{0, 0, buttons[k]}));
    }
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), r);
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), game::kHubClose + 32);
    EXPECT_EQ(Get32(game::kHubWord), 0u);
    // The slot 3 in the record leads to the words at +12, and all three must be cleared so that no
    // table still refers to the freed object.
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(words + 12), 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
