// The loop charges of the hub objects' routines: every pass of every loop (outer and inner) is
// charged one unit at the routine's entry, counted with the recording loop-head hook on a starved
// budget; a routine without loops charges nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

TEST(HubObjectLoops, EveryPassOfEveryLoopIsChargedAtTheEntry) {
  struct Case {
    const char* name;
    u32 fn;
    std::function<void(FixtureHeap&)> lay;
    size_t passes;
  };
  auto scene = [](u32 frames, float z) {
    return [frames, z](FixtureHeap& heap) {
      const u32 r = heap.Record(0x2170, {U32(0x2160, frames)});
      for (u32 c = 0; c < 3; ++c) {
        for (u32 i = 0; i < 35; ++i) PutF32(r + 0x248 + 0xAF0 * c + 16 * i, z);
      }
      Put32(game::kSceneWord, r);
    };
  };
  auto hub = [](u32 frames) {
    return [frames](FixtureHeap& heap) { Put32(game::kHubWord, heap.Record(496, {U32(0xB4, frames)})); };
  };
  auto ring = [](u32 frames) {
    return [frames](FixtureHeap& heap) { Put32(game::kRingWord, heap.Record(384, {U32(0x170, frames)})); };
  };
  auto blocks = [](u32 size) {
    return [size](FixtureHeap& heap) {
      Put32(0x01BF0000, heap.Alloc(size));
    };
  };
  const Case cases[] = {
      // 35 positions, 35 tilts, 13 gradient pieces, 15 + 7 fade steps, 3 columns of 35 colours.
      {"scene creation", 0x001FAF08, blocks(0x2170), 35 + 35 + 13 + 15 + 7 + 3 + 105},
      {"scene update, first frame", 0x001FB528, scene(0, 5.0f), 0},
      {"scene update", 0x001FB528, scene(5, 5.0f), 3 * (3 + 105)},
      {"scene draw, nothing visible", 0x001FB878, scene(5, -5.0f), 3 + 105},
      {"scene close", 0x001FBA58, scene(5, 5.0f), 0},
      {"hub menu creation", 0x001FBAC8, blocks(496), 3},
      {"hub menu draw", 0x001FC898, hub(100), 3},
      {"hub menu close", 0x001FCB48, hub(100), 0},
      {"ring creation", 0x001FCBD0, blocks(384), 6},
      {"ring update, moving", 0x001FCE60, ring(18), 6},
      {"ring update, still", 0x001FCE60, ring(19), 0},
      {"ring draw", 0x001FCF68, ring(5), 6},
      {"ring close", 0x001FD098, ring(5), 0},
      {"center model creation", 0x001FD108, blocks(224), 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({t.fn});
    StandIns s;
    FixtureHeap heap;
    t.lay(heap);
    // Every callee stands in (the heap hands out the fixture block), so that only the routine's
    // own loops are counted.
    s.Add(game::kFill);
    s.Add(game::kCopyMatrix);
    s.Add(game::kSlotAllocate, StandIns::Returns(0));
    s.Add(game::kAllocate, [](lifted::Context& c) { c.gpr[lifted::kV0] = Get32(0x01BF0000); });
    s.Add(game::kHeapFree);
    s.Add(game::kSound198858);
    s.Add(game::kRepeatOn);
    s.Add(game::kRepeatOff);
    s.Add(game::kSine, StandIns::ReturnsFloat(0.0f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.0f));
    s.Add(game::kPackEntry);
    s.Add(game::kMesh);
    s.Add(game::kProjection);
    for (u32 a :
         {game::kOpenSection, game::kVuBase, game::kVuColour, game::kVuPart, game::kVuRows, game::kCloseSection})
      s.Add(a);
    for (u32 a : {game::kIdentity4, game::kRotateY, game::kRotate, game::kTranslate, game::kProduct, game::kCacheRange})
      s.Add(a);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, t.fn);
    EXPECT_EQ(heads.Count(t.fn), t.passes);
    EXPECT_EQ(heads.Heads().size(), t.passes) << "no head elsewhere";
  }
}

}  // namespace
}  // namespace zo2zori::testing
