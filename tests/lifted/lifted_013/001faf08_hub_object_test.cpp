// The hub menu object's creation, draw and close routines at their interface: the creation with
// the real memory fill and matrix copy and stand-ins for the slot allocator, the heap and the pad
// auto-repeat (normal and re-entry starts, the copy entries, the replacement of a running
// object), the draw with stand-ins for every routine it calls (the squeezed projection while a
// selection is decided, the copies by frame count), and the close routine's removal request.
// Expected values are worked by hand with game floats of small exact values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kCreate = 0x001FBAC8, kUpdate = 0x001FBDB0, kDraw = 0x001FC898, kClose = 0x001FCB48;
constexpr u32 kMemset = 0x0029E048, kMatrixCopy = 0x001ED958, kSlotAllocate = 0x001ED820,
              kHeapAllocate = 0x001ED8E0, kHeapFree = 0x001ED900, kRepeatOn = 0x00277C28, kRepeatOff = 0x00277CB0;
constexpr u32 kGsWrite = 0x001ED9D0, kUploadPreset = 0x001B8718, kUploadColour = 0x001B8618,
              kProjection = 0x001B3D90, kUnit = 0x0028A860, kRotate = 0x0028AAF8, kMultiply = 0x00276810,
              kTranslate = 0x0028A7B8, kUploadMatrix = 0x001B84C0, kUploadDirection = 0x001B8570,
              kPackEntry = 0x001B3470, kMesh = 0x001B8878;
constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
constexpr u32 kHubWord = 0x00440C8C, kDecided = 0x00441570, kReentry = 0x00441578, kCreatedFlag = 0x003F8944;
constexpr u32 kResourcePack = 0x003F8040;
constexpr u32 kViewToScreen = 0x003EFD00, kWorldToScreen = 0x003EFD40, kWorldToView = 0x003EFD80;
constexpr u32 kSize = 496;
constexpr u32 kModel = 0x00ABC000, kPack = 0x00AB0000;

void LayHubData() {
  for (u32 k = 0; k < 64; ++k) Put8(0x00435830 + k, static_cast<u8>(0x80 + k));
  PutF32(0x0043FE24, 0.5f);     // start angle
  PutF32(0x0043FE28, -100.0f);  // copy 0 z
  PutF32(0x0043FE2C, 0.25f);    // copy 0 angle term
  PutF32(0x0043FE30, 50.0f);    // z step
  PutF32(0x0043FE34, 0.125f);   // angle step
}

TEST(HubMenuCreation, FillsTheRecordForTheNormalAndTheReentryStart) {
  for (const u8 reentry : {0, 1, 0x80}) {
    SCOPED_TRACE(static_cast<int>(reentry));
    ResetRuntime();
    Rows rows({kCreate, kMemset, kMatrixCopy});
    StandIns s;
    FixtureHeap heap;
    const u32 r = heap.Alloc(kSize);
    Poison(r, kSize);
    s.Add(kSlotAllocate, StandIns::Returns(3));
    s.Add(kHeapAllocate, StandIns::Returns(r));
    s.Add(kHeapFree);
    s.Add(kRepeatOn);
    LayHubData();
    Put8(kReentry, reentry);
    Call(kCreate);
    const bool again = reentry != 0;

    std::vector<u32> direction(16, 0);
    direction[8] = Bits(-1.0f);
    EXPECT_EQ(GetWords(r, 16), direction);
    EXPECT_EQ(GetBytes(r + 0x40, 64), GetBytes(0x00435830, 64));
    EXPECT_EQ(GetVec(r + 0x80), again ? (std::vector<float>{128.0f, 128.0f, 128.0f, 0.0f})
                                      : (std::vector<float>{20.0f, 20.0f, 20.0f, 128.0f}));
    EXPECT_EQ(GetVec(r + 0x90), (std::vector<float>{0.0f, 0.0f, again ? 1000.0f : 0.0f, 1.0f}));
    EXPECT_EQ(GetVec(r + 0xA0), (std::vector<float>{0.0f, 0.0f, again ? 0.0f : 0.5f, 1.0f}));
    EXPECT_EQ(GetWords(r + 0xB0, 6), (std::vector<u32>{3, again ? 10000u : 0u, 0, 0, Bits(0.5f), Bits(1.0f)}));
    EXPECT_EQ(GetBytes(r + 0xC8, 8), (std::vector<u8>{0, 0, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD}));
    const float z[] = {-100.0f, -150.0f, -200.0f}, angle[] = {0.75f, 0.625f, 0.5f}, b[] = {90.0f, 65.0f, 40.0f};
    for (u32 i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const u32 e = r + 0xD0 + 48 * i;
      EXPECT_EQ(GetVec(e), (std::vector<float>{0.0f, 0.0f, z[i], 1.0f}));
      EXPECT_EQ(GetVec(e + 0x10), (std::vector<float>{b[i], b[i], b[i], 128.0f}));
      EXPECT_EQ(GetVec(e + 0x20), (std::vector<float>{0.0f, 0.0f, angle[i], 1.0f}));
    }
    EXPECT_EQ(GetBytes(r + 0x160, kSize - 0x160), std::vector<u8>(kSize - 0x160, 0xCD));
    EXPECT_EQ(Get32(kHubWord), r);
    EXPECT_EQ(Get32(kCreatedFlag), 1u);
    EXPECT_EQ(Get32(kUpdateWords + 12), kUpdate);
    EXPECT_EQ(Get32(kDrawWords + 12), kDraw);
    EXPECT_EQ(Get32(kCloseWords + 12), kClose);

    ASSERT_TRUE(CallsAre(s, {kSlotAllocate, kHeapAllocate, kRepeatOn, kRepeatOn}));
    EXPECT_EQ(s.Calls(kSlotAllocate)[0].Arg(0), 3u);
    EXPECT_EQ(s.Calls(kHeapAllocate)[0].Arg(0), kSize);
    EXPECT_EQ(s.Calls(kHeapAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(kHeapAllocate)[0].Sp(), kTestSp - 224);
    const u32 buttons[] = {0x20, 0x80};
    for (u32 k = 0; k < 2; ++k) {
      const RecordedCall& on = s.Calls(kRepeatOn)[k];
      EXPECT_EQ((std::vector<u64>{on.Arg(0), on.Arg(1), on.Arg(2), on.Arg(3), on.Arg(4)}),
                (std::vector<u64>{0, 0, buttons[k], 20, 10}));
      EXPECT_EQ(on.Ra(), kCreate + 64 + 8 * k);
    }
    EXPECT_EQ(Get32(kTestSp - 224 + 208), FloatCanary(20)) << "f20 saved at +208";
  }
}

TEST(HubMenuCreation, ReplacesARunningHubMenuObject) {
  Rows rows({kCreate, kMemset, kMatrixCopy});
  StandIns s;
  FixtureHeap heap;
  const u32 old = heap.Record(kSize, {U32(0xB0, 3)});
  const u32 r = heap.Alloc(kSize);
  Put32(kHubWord, old);
  for (u32 words : {kUpdateWords, kDrawWords, kCloseWords}) Put32(words + 12, 0x1234);
  s.Add(kHeapFree);
  s.Capture(kHeapFree, {StandIns::At(kUpdateWords + 12, 4), StandIns::At(kHubWord, 4)});
  s.Add(kSlotAllocate, StandIns::Returns(3));
  s.Add(kHeapAllocate, StandIns::Returns(r));
  s.Add(kRepeatOn);
  LayHubData();
  Call(kCreate);
  ASSERT_TRUE(CallsAre(s, {kHeapFree, kSlotAllocate, kHeapAllocate, kRepeatOn, kRepeatOn}));
  EXPECT_EQ(s.Calls(kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(WordsOf(s.Calls(kHeapFree)[0].windows[0]), (std::vector<u32>{0}));
  EXPECT_EQ(WordsOf(s.Calls(kHeapFree)[0].windows[1]), (std::vector<u32>{old}));
  EXPECT_EQ(Get32(kHubWord), r);
  EXPECT_EQ(Get32(kUpdateWords + 12), kUpdate);
}

// The calls of one model: unit, rotate, translate, the two products, the uploads, the mesh.
std::vector<u32> ModelCalls(bool with_colour) {
  std::vector<u32> out;
  if (with_colour) out.push_back(kUploadColour);
  out.insert(out.end(), {kUnit, kRotate, kTranslate, kMultiply, kMultiply, kUploadMatrix, kUploadDirection,
                         kPackEntry, kMesh});
  return out;
}

TEST(HubMenuDraw, DrawsTheModelTheSqueezedProjectionAndTheCopiesByFrameCount) {
  struct Case {
    u32 frames;
    u32 decided;
    std::vector<u32> copies;
  };
  const Case cases[] = {{0, 0, {0, 1, 2}}, {59, 0, {0, 1, 2}},    {60, 0, {1, 2}}, {61, 7, {2}},
                        {62, 0, {}},       {10000, 0xFFFFFFFF, {}}, {0xFFFFFFFF, 0, {}}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.frames);
    ResetRuntime();
    Rows rows({kDraw});
    StandIns s;
    for (u32 a : {kGsWrite, kUploadPreset, kUploadColour, kProjection, kUnit, kRotate, kMultiply, kTranslate,
                  kUploadMatrix, kUploadDirection, kMesh}) {
      s.Add(a);
    }
    s.Add(kPackEntry, StandIns::Returns(kModel));
    FixtureHeap heap;
    const u32 r = heap.Record(kSize, {U32(0xB4, t.frames), F32(0xC0, 0.375f), F32(0xC4, 0.625f)});
    Put32(kHubWord, r);
    Put32(kDecided, t.decided);
    Put32(kResourcePack, kPack);
    PutF32(0x0043FE7C, 7000.0f);
    PutF32(0x0043FE80, 9000.0f);
    const MemorySnapshot snap({{r, kSize}});
    const CallResult result = Call(kDraw, {3}, Returns::kWord);
    EXPECT_EQ(result.v0, 0u);
    EXPECT_EQ(snap.Describe(), "");

    const bool decided = t.decided != 0;
    std::vector<u32> order = {kGsWrite, kUploadPreset, kUploadColour};
    if (decided) order.insert(order.end(), {kProjection, kMultiply});
    const std::vector<u32> model = ModelCalls(false);
    order.insert(order.end(), model.begin(), model.end());
    if (decided) order.insert(order.end(), {kProjection, kMultiply});
    for (size_t k = 0; k < t.copies.size(); ++k) {
      const std::vector<u32> copy = ModelCalls(true);
      order.insert(order.end(), copy.begin(), copy.end());
    }
    ASSERT_EQ(s.Order(), order);

    const u32 sp = kTestSp - 240, m = sp + 16, n = sp + 80;
    const RecordedCall& gs = s.Calls(kGsWrite)[0];
    EXPECT_EQ((std::vector<u64>{gs.Arg(0), gs.Arg(1), gs.Arg(2), gs.Arg(3)}), (std::vector<u64>{0x47, 0x50000, 1, 0}));
    EXPECT_EQ(s.Calls(kUploadPreset)[0].Arg(0), r + 0x40);
    EXPECT_EQ(s.Calls(kUploadColour)[0].Arg(0), r + 0x80);
    if (decided) {
      const float h[] = {0.625f, 1.0f}, v[] = {0.375f, 0.5f}, far[] = {7000.0f, 9000.0f};
      for (u32 k = 0; k < 2; ++k) {
        const RecordedCall& p = s.Calls(kProjection)[k];
        EXPECT_EQ(p.Arg(0), kViewToScreen);
        EXPECT_EQ(std::vector<u32>(p.fpr.begin(), p.fpr.end()),
                  (std::vector<u32>{Bits(512.0f), Bits(h[k]), Bits(v[k]), Bits(2048.0f), Bits(2048.0f), Bits(1.0f),
                                    Bits(far[k]), Bits(1.0f)}));
        EXPECT_EQ(p.Word(0), Bits(65536.0f)) << "the far clip at 0(sp)";
        const RecordedCall& w = s.Calls(kMultiply)[k == 0 ? 0 : 3];
        EXPECT_EQ((std::vector<u64>{w.Arg(0), w.Arg(1), w.Arg(2)}),
                  (std::vector<u64>{kWorldToScreen, kViewToScreen, kWorldToView}));
      }
    }
    const u32 first = decided ? 1 : 0;  // the model's first product
    EXPECT_EQ(s.Calls(kRotate)[0].Arg(2), r + 0xA0);
    EXPECT_EQ(s.Calls(kTranslate)[0].Arg(2), r + 0x90);
    const RecordedCall& np = s.Calls(kMultiply)[first];
    EXPECT_EQ((std::vector<u64>{np.Arg(0), np.Arg(1), np.Arg(2)}), (std::vector<u64>{n, r, m}));
    const RecordedCall& mp = s.Calls(kMultiply)[first + 1];
    EXPECT_EQ((std::vector<u64>{mp.Arg(0), mp.Arg(1), mp.Arg(2)}), (std::vector<u64>{m, kWorldToScreen, m}));
    EXPECT_EQ(s.Calls(kUploadMatrix)[0].Arg(0), m);
    EXPECT_EQ((std::vector<u64>{s.Calls(kUploadDirection)[0].Arg(0), s.Calls(kUploadDirection)[0].Arg(1),
                                s.Calls(kUploadDirection)[0].Arg(2)}),
              (std::vector<u64>{n, 5, 1}));
    EXPECT_EQ(s.Calls(kPackEntry)[0].Arg(0), kPack);
    EXPECT_EQ(s.Calls(kPackEntry)[0].Arg(1), 4u);
    EXPECT_EQ(s.Calls(kMesh)[0].Arg(0), kModel);
    for (size_t k = 0; k < t.copies.size(); ++k) {
      SCOPED_TRACE(k);
      const u32 e = r + 0xD0 + 48 * t.copies[k];
      EXPECT_EQ(s.Calls(kUploadColour)[k + 1].Arg(0), e + 0x10);
      EXPECT_EQ(s.Calls(kRotate)[k + 1].Arg(2), e + 0x20);
      EXPECT_EQ(s.Calls(kTranslate)[k + 1].Arg(2), e);
      EXPECT_EQ(s.Calls(kPackEntry)[k + 1].Arg(1), 4u);
      EXPECT_EQ(s.Calls(kMesh)[k + 1].Arg(0), kModel);
    }
  }
}

TEST(HubMenuClose, RemovesTheObjectOnlyOnItsRemovalRequest) {
  for (const u8 request : {0, 1, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(request));
    ResetRuntime();
    Rows rows({kClose});
    StandIns s;
    s.Add(kRepeatOff);
    s.Add(kHeapFree);
    FixtureHeap heap;
    const u32 r = heap.Record(kSize, {U32(0xB0, 3), U8(0xC9, request)});
    Put32(kHubWord, r);
    for (u32 words : {kUpdateWords, kDrawWords, kCloseWords}) Put32(words + 12, 0xAB);
    const MemorySnapshot snap({{r, kSize}});
    Call(kClose, {3});
    EXPECT_EQ(snap.Describe(), "");
    if (request == 0) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(Get32(kHubWord), r);
      EXPECT_EQ(Get32(kDrawWords + 12), 0xABu);
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {kRepeatOff, kRepeatOff, kHeapFree}));
    const u32 buttons[] = {0x20, 0x80};
    for (u32 k = 0; k < 2; ++k) {
      const RecordedCall& off = s.Calls(kRepeatOff)[k];
      EXPECT_EQ((std::vector<u64>{off.Arg(0), off.Arg(1), off.Arg(2)}), (std::vector<u64>{0, 0, buttons[k]}));
    }
    EXPECT_EQ(s.Calls(kHeapFree)[0].Arg(0), r);
    EXPECT_EQ(s.Calls(kHeapFree)[0].Ra(), kClose + 32);
    EXPECT_EQ(Get32(kHubWord), 0u);
    for (u32 words : {kUpdateWords, kDrawWords, kCloseWords}) EXPECT_EQ(Get32(words + 12), 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
