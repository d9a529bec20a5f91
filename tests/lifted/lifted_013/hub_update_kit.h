// The fixture the hub menu update's tests share: the addresses the update reads and writes, the
// game floats of its collapse, fly-in, fold and re-entry steps laid with small exact values, a
// hub record on the fixture heap, and recording stand-ins for every routine it calls or jumps to
// (the nested menu loops run two frames, noting what the hub's slot and record word held).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::hub_update {

inline constexpr u32 kUpdate = 0x001FBDB0, kUpdateEnd = 0x001FC898, kDraw = 0x001FC898;
inline constexpr u32 kSceneObject = 0x001B3E20, kRingCreate = 0x001FCBD0, kCenterCreate = 0x001FD108,
                     kModelObject = 0x001FD8C8, kPlaySound = 0x00198770, kSpriteObject = 0x001FE060,
                     kVignette = 0x001FE948, kItemObject = 0x001FF030, kSlotNineObject = 0x001FF888,
                     kFindMessage = 0x001EEB58, kCentreText = 0x001EDC10, kOpenDialog = 0x001E2C48,
                     kFreeTask = 0x001EDAD0, kFreeSpecial = 0x001EDB70, kVerticalBlank = 0x00281BA0,
                     kHeapFree = 0x001ED900, kEntryLaunch = 0x0020BBB8, kEntryLoop = 0x0020BF08,
                     kSecondLaunch = 0x00226BD8, kSecondLoop = 0x00226F28, kFirstLaunch = 0x002264E0,
                     kFirstLoop = 0x00226830, kFirstScreenLaunch = 0x0023D698, kFirstScreenLoop = 0x0023D890;
inline constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
inline constexpr u32 kHubWord = 0x00440C8C, kDecided = 0x00441570, kHubItem = 0x00441574, kReentry = 0x00441578;
inline constexpr u32 kScreenState = 0x003F8640, kPadWord = 0x003F8630, kMenuState = 0x003F8904,
                     kRequestByte = 0x003F8952, kDialogOpen = 0x0042197A;
inline constexpr u32 kChoice = 0x003F8664, kStateA = 0x003F88E4, kStateB = 0x003F88E8, kCursor = 0x003F88EC,
                     kMenuDecided = 0x003F88F0, kExitWord = 0x003F88F4, kOutcome = 0x003F8908;
inline constexpr u32 kFlagTables = 0x00440BC0, kChoiceTable = 0x003EEBC8, kCaseTable = 0x00435870;
inline constexpr u32 kTaskRoutines = 0x00424520, kTaskArguments = 0x0041E810;
inline constexpr u32 kSpecialRoutines = 0x004247A0, kSpecialArguments = 0x0041EA90;
inline constexpr u32 kMachineField = 0x002B9412, kEntryIndex = 0x00440DDC, kEntryByte = 0x0042713A,
                     kSubResult = 0x00440E80, kSubValue = 0x00440F70;
inline constexpr u32 kFirstWords = 0x00440FA8, kFirstA = 0x00440FB4, kFirstB = 0x00440FBC;
inline constexpr u32 kMachineInit = 0x001DB8D0, kReentryRoutine = 0x00200AC8, kRecordListInit = 0x0021E4F8;
inline constexpr u32 kSize = 496, kSlot = 3, kTaskSlot = 4;
inline constexpr u32 kFrame = kTestSp - 0xA0;
// The six case bodies.
inline constexpr u32 kMachine = 0x001FC474, kSubScreen = 0x001FC504, kSecondSub = 0x001FC5C8, kFirstSub = 0x001FC658,
                     kRecordList = 0x001FC71C, kFirstScreen = 0x001FC764;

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
  Put32(kHubWord, r);
  Put32(kUpdateWords + 4 * kSlot, kUpdate);
  Put32(kDrawWords + 4 * kSlot, 0x001FC898);
  Put32(kCloseWords + 4 * kSlot, 0x001FCB48);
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
    for (u32 a : {kSceneObject, kRingCreate, kCenterCreate, kModelObject, kPlaySound, kSpriteObject, kVignette,
                  kItemObject, kSlotNineObject, kOpenDialog, kVerticalBlank, kHeapFree, kEntryLaunch, kSecondLaunch,
                  kFirstLaunch, kFirstScreenLaunch, kDraw}) {
      s.Add(a);
    }
    s.Add(kFreeTask, StandIns::Returns(kTaskSlot));
    s.Add(kFreeSpecial, StandIns::Returns(2));
    s.Add(kFindMessage, StandIns::Returns(2));
    s.Add(kCentreText, [](lifted::Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA1]), Bits(301.0f)); });
    s.Add(kEntryLoop, Loop([this] { Put32(kEntryIndex, entry_index); }));
    s.Add(kSecondLoop, Loop([] {}));
    s.Add(kFirstLoop, Loop([this] { Put32(kSubResult, sub_result); }));
    s.Add(kFirstScreenLoop, Loop([this] {
      Put32(kFirstA, first_a);
      Put32(kFirstB, first_b);
    }));
  }

  StandIns::Behaviour Loop(std::function<void()> result) {
    return [this, result](lifted::Context&) {
      for (int f = 0; f < 2; ++f) {
        frames.push_back({Get32(kUpdateWords + 4 * kSlot), Get32(kDrawWords + 4 * kSlot),
                          Get32(kCloseWords + 4 * kSlot), Get32(kHubWord)});
        if (f == 1) result();
      }
    };
  }
};

}  // namespace zo2zori::testing::hub_update
