// Tests of the behaviour-routine frame as the unit kinds keep it (generated/guest/lifted_005/
// 00165088.cpp): the common state-routine shape of the five kinds that use it, the inits that
// install their state routine through the state change, and the real state change's effect.
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00165088_kit.h"

namespace {

using namespace unit_kinds;

struct Shape {
  const char* name;
  u32 state, kind;  // kind: the routine of step 1 (0: the routine in +356)
  u32 last;         // the routine of the tail call in step 4 (0: plain return)
  bool v0_is_word;
};
// clang-format off
const std::vector<Shape> kShapes = {
    {"two-mount", 0x00165538, 0, 0x001655D8, false},  {"sentry", 0x001665C8, 0x00166628, 0, true},
    {"mounted weapon", 0x00166890, 0x00166990, 0x001668F8, false},
    {"band keeping", 0x00166C10, 0x00166C70, 0, true},
};
// clang-format on

TEST(StateShape, KindRoutineBySharedUpdateThenTheCommandWordMoved) {
  for (const Shape& k : kShapes) {
    for (bool bit51 : {true, false}) {
      SCOPED_TRACE(std::string(k.name) + (bit51 ? " bit 51 set" : " bit 51 clear"));
      Rows rows({k.state});
      StandIns s;
      const u32 kind = k.kind != 0 ? k.kind : 0x00300000;  // a decision routine held in +356
      s.Add(kind, [](Context&) { Put16(kUnit + 124, static_cast<u16>(Get16(kUnit + 124) | 0x8000)); });
      s.Add(game::kSharedUpdate);
      s.Capture(game::kSharedUpdate, {StandIns::At(kUnit + 124, 4)});
      if (k.last != 0) s.Add(k.last);
      LayUnit();
      Put32(game::kMissionNumber, 0);
      if (k.kind == 0) Put32(kUnit + 356, kind);
      Put64(kUnit + 112, (bit51 ? u64{1} << 51 : 0) | u64{0x0010000000000000});
      Put16(kUnit + 124, 0x0041);
      Put16(kUnit + 126, 0x1234);
      MemorySnapshot snap({{kUnit, 384}, {kBody, 384}});
      const GuestResult r = RunUnit(k.state, k.v0_is_word ? Returns::kWord : Returns::kNothing);
      const u16 word = bit51 ? 0x8041 : 0x0041;
      std::vector<u32> order;
      if (bit51) order.push_back(kind);
      order.push_back(game::kSharedUpdate);
      if (k.last != 0) order.push_back(k.last);
      ASSERT_EQ(s.Order(), order);
      const RecordedCall& up = s.Calls(game::kSharedUpdate)[0];
      EXPECT_EQ(up.Arg(0), kUnit);
      EXPECT_EQ(up.Arg(1), kBody);
      // The shared update sees this frame's word and the previous one untouched.
      EXPECT_EQ(up.windows[0], (std::vector<u8>{static_cast<u8>(word), static_cast<u8>(word >> 8), 0x34, 0x12}));
      if (bit51) {
        EXPECT_EQ(s.Calls(kind)[0].Arg(0), kUnit);
        EXPECT_EQ(s.Calls(kind)[0].Arg(1), kBody);
      }
      EXPECT_EQ(Get16(kUnit + 124), 0u);
      EXPECT_EQ(Get16(kUnit + 126), word);
      if (k.last != 0) {
        const RecordedCall& t = s.Calls(k.last)[0];
        EXPECT_EQ(t.Arg(0), kUnit);
        EXPECT_EQ(t.Arg(1), kBody);
        EXPECT_EQ(t.Ra(), kReturnSentinel) << "a tail call keeps the caller's ra";
        EXPECT_EQ(t.Sp(), up.Sp() + 16) << "the frame is given back first";
      }
      if (k.v0_is_word) {
        EXPECT_EQ(r.v0, word);
      }
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 124, 4}}), "");
    }
  }
}

// Each init installs its state routine through the state change; with the real one the record
// shows the change (previous routine and counters saved, counters cleared).
TEST(Inits, InstallTheirStateRoutineThroughTheStateChange) {
  struct Case {
    const char* name;
    u32 init, state;
  };
  const std::vector<Case> cases = {
      {"two-mount", 0x00165460, 0x00165538},
      {"sentry", 0x00166560, 0x001665C8},
      {"mounted weapon", 0x00166828, 0x00166890},
      {"band keeping", 0x00166B50, 0x00166C10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({k.init, game::kSetState, game::kSetter});
    StandIns s;
    AddAll(s, {game::kPartMask, game::kHandOver});
    LayUnit();
    Put8(kParams + 43, 2);
    Put32(game::kMissionNumber, 0);
    Put32(kUnit + 184, k.init);
    Put16(kUnit + 108, 1);
    Put16(kUnit + 110, 7);
    RunUnit(k.init);
    EXPECT_EQ(Get32(kUnit + 184), k.state);
    EXPECT_EQ(Get32(kUnit + 188), k.init);
    EXPECT_EQ(Get16(kUnit + 112), 1u);
    EXPECT_EQ(Get16(kUnit + 114), 7u);
    EXPECT_EQ(Get16(kUnit + 108), 0u);
    EXPECT_EQ(Get16(kUnit + 110), 0u);
  }
}

}  // namespace
