// The fixture the hub menu update's tests share: the addresses the update reads and writes, the
// game floats of its collapse, fly-in, fold and re-entry steps laid with small exact values, a
// hub record on the fixture heap, and recording stand-ins for every routine it calls or jumps to
// (the nested menu loops run two frames, noting what the hub's slot and record word held).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::hub_update {

inline constexpr u32 kSize = 496, kSlot = 3, kTaskSlot = 4;
inline constexpr u32 kFrame = kTestSp - 0xA0;

// The steps of the game's data: collapse cubic -0.5 and 0.5, fade 16, colour 2, z 4, turn 0.25,
// copy z 8, copy turn 0.5; model angle range (-6, 6) with the amounts 6.5 and 6.25, copy range
// (-3, 3) with 6; re-entry z -20 and alpha 8.
inline void LayGameFloats() {
  const float v[] = {-0.5f, 0.5f, 16.0f, 2.0f, 4.0f, 0.25f, 8.0f, 0.5f, 6.0f,
                     6.5f,  -6.0f, 6.25f, 3.0f, 6.0f, -3.0f, -20.0f, 8.0f};
  for (u32 k = 0; k < 17; ++k) PutF32(0x0043FE38 + 4 * k, v[k]);
}

// A hub record at frame count frames in slot 3 (its three routine words set), colours 20.0,
// alpha 128.0, position z 0.0, angle 0.5; copy i at z -100 - 50i, colour 90 - 25i, angle 0.25i.
inline u32 LayHub(FixtureHeap& heap, u32 frames) {
  const u32 r = heap.Record(kSize, {U32(0xB0, kSlot), U32(0xB4, frames), F32(0xC0, 0.5f), F32(0xC4, 1.0f)});
  PutVec(r + 0x80, 20.0f, 20.0f, 20.0f, 128.0f);
  PutVec(r + 0x90, 0.0f, 0.0f, 0.0f, 1.0f);
  PutVec(r + 0xA0, 0.0f, 0.0f, 0.5f, 1.0f);
  for (u32 i = 0; i < 3; ++i) {
    const u32 e = r + 0xD0 + 48 * i;
    const float b = 90.0f - 25.0f * static_cast<float>(i);
    PutVec(e, 0.0f, 0.0f, -100.0f - 50.0f * static_cast<float>(i), 1.0f);
    PutVec(e + 0x10, b, b, b, 128.0f);
    PutVec(e + 0x20, 0.0f, 0.0f, 0.25f * static_cast<float>(i), 1.0f);
  }
  Put32(game::kHubWord, r);
  Put32(game::kUpdateWords + 4 * kSlot, game::kUpEntry);
  Put32(game::kDrawWords + 4 * kSlot, 0x001FC898);
  Put32(game::kCloseWords + 4 * kSlot, 0x001FCB48);
  LayGameFloats();
  return r;
}

// What a nested menu loop saw in each of its two frames.
struct LoopFrame {
  u32 update, draw, close, hub_word;
};

// Stand-ins for every callee; the task and special slot searches answer 4 and 2, the message
// search 2, the text centring stores 301.0 at a1. The nested loops run two frames and lay their
// results in the second (set the words before the call: they are copied in then).
struct Callees {
  StandIns s;
  std::vector<LoopFrame> frames;
  u32 entry_index = 0xFFFFFFFF, sub_result = 0xFFFFFFFF, first_a = 0, first_b = 0;

  Callees() {
    for (u32 a :
         {game::kScene, game::kRingCreate, game::kCenterCreate, game::kModelObject, game::kSound, game::kSpriteObject,
          game::kVignette, game::kItemObject, game::kSlotNineObject, game::kOpenDialog, game::kVsync, game::kHeapFree,
          game::kEntryLaunch, game::kSecondLaunch, game::kFirstLaunch, game::kFirstScreen, game::kHubDraw}) {
      s.Add(a);
    }
    s.Add(game::kFreeTask, StandIns::Returns(kTaskSlot));
    s.Add(game::kFreeSpecial, StandIns::Returns(2));
    s.Add(game::kFindMessage, StandIns::Returns(2));
    s.Add(game::kCentreText, [](lifted::Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA1]), Bits(301.0f)); });
    s.Add(game::kEntryLoop, Loop([this] { Put32(game::kEntryWord, entry_index); }));
    s.Add(game::kSecondLoop, Loop([] {}));
    s.Add(game::kFirstLoop, Loop([this] { Put32(game::kChosen, sub_result); }));
    s.Add(game::kSubmenuLoop, Loop([this] {
      Put32(game::kReloaded, first_a);
      Put32(game::kRequestLast, first_b);
    }));
  }

  StandIns::Behaviour Loop(std::function<void()> result) {
    return [this, result](lifted::Context&) {
      for (int f = 0; f < 2; ++f) {
        frames.push_back({Get32(game::kUpdateWords + 4 * kSlot), Get32(game::kDrawWords + 4 * kSlot),
                          Get32(game::kCloseWords + 4 * kSlot), Get32(game::kHubWord)});
        if (f == 1) result();
      }
    };
  }
};

}  // namespace zo2zori::testing::hub_update
