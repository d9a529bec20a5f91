// Tests of the machine parameter record builder F_00145180 (generated/guest/lifted_003/
// 00143670.cpp) as a whole: the MachineParamRecord, the ParamFactorBlock and the part block
// pointers it leaves, byte for byte, against the independent Python model beside this test
// (00143670_builder_model.py, which also lays the fixture), with the builder's own routines
// running for real and the other code's routines as stand-ins whose calls are checked in order.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRecord = 0x00600730;
constexpr u32 kIntegers = 0x001468C8, kMerge = 0x00146C10, kMode = 0x00146FB8;
constexpr u32 kModeTwo = 0x00147208, kByte0 = 0x00146C98, kByte1 = 0x00146D40, kByte2 = 0x00146DE8;
constexpr u32 kGroups = 0x00147030, kSubBlock = 0x00147150;
constexpr u32 kBonus = 0x00147898;

std::vector<u8> Hex(const std::string& text) {
  std::vector<u8> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    out.push_back(static_cast<u8>(std::stoul(text.substr(i, 2), nullptr, 16)));
  return out;
}

struct Model {
  u32 mode = 0;
  std::vector<std::pair<u32, std::vector<u8>>> wants;
  u32 v0 = 0;
};

// Runs the model: lays its fixture in guest memory and gives what the build must leave.
Model RunModel(const std::string& scenario) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_003/00143670_builder_model.py";
  int status = 0;
  const std::string text = CommandOutput("python3 " + script + " " + scenario + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  Model model;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    std::string a, b;
    if (word == "put") {
      in >> a >> b;
      Put8(static_cast<u32>(std::stoul(a, nullptr, 16)), static_cast<u8>(std::stoul(b, nullptr, 16)));
    } else if (word == "want") {
      in >> a >> b;
      model.wants.push_back({static_cast<u32>(std::stoul(a, nullptr, 16)), Hex(b)});
    } else if (word == "mode") {
      in >> model.mode;
    } else if (word == "v0") {
      in >> model.v0;
    }
  }
  return model;
}

// The stand-ins of the other code's routines, with the behaviour the model mirrors.
void AddStandIns(StandIns& s, u32 mode) {
  for (u32 f :
       {game::kValidate, kIntegers, kMerge, kModeTwo, kGroups, kSubBlock, game::kPartEntry, game::kFillEntry, kBonus})
    s.Add(f);
  s.Add(kMode, StandIns::Returns(mode));
  s.Add(kByte0, [](Context& c) { c.gpr[lifted::kV0] = 20 + c.gpr[lifted::kA1]; });
  s.Add(kByte1, [](Context& c) { c.gpr[lifted::kV0] = 30 + c.gpr[lifted::kA1]; });
  s.Add(kByte2, StandIns::Returns(0x1C8));
  s.Add(game::kAppendEquipment, [](Context& c) {
    const u32 rec = static_cast<u32>(c.gpr[lifted::kA0]), id = static_cast<u32>(c.gpr[lifted::kA1]);
    if (id == 0) {
      c.gpr[lifted::kV0] = 0;
      return;
    }
    const u32 n = Get8(rec + 1024), entry = rec + 384 + 128 * n;
    Put32(entry, id);
    Put8(entry + 17, id == 0x55 ? 0 : 7);
    Put8(rec + 1024, static_cast<u8>(n + 1));
    c.gpr[lifted::kV0] = entry;
  });
}

struct ExpectedCall {
  u32 address;
  std::vector<u64> args;  // a0, a1, ... as far as given
  u32 site;               // the place of the call among the builder's written calls, from 0
};

void ExpectCalls(const StandIns& s, const std::vector<ExpectedCall>& expected) {
  ASSERT_EQ(s.Order().size(), expected.size());
  std::map<u32, size_t> seen;
  u32 last_ra = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(s.Order()[i], expected[i].address);
    const RecordedCall& call = s.Calls(expected[i].address)[seen[expected[i].address]++];
    for (size_t k = 0; k < expected[i].args.size(); ++k)
      EXPECT_EQ(call.Arg(static_cast<int>(k)), expected[i].args[k]) << "arg " << k;
    EXPECT_EQ(call.Ra(), game::kBuildParamRecord + 16 + 8 * expected[i].site) << "the call's own site";
    EXPECT_GE(call.Ra(), last_ra) << "calls from ascending sites";
    EXPECT_GT(call.Ra(), 0x00145180u);
    EXPECT_LT(call.Ra(), 0x00145D20u);
    last_ra = call.Ra();
  }
}

void RunBuild(const std::string& scenario, const std::vector<ExpectedCall>& calls) {
  UseGameFunctions();
  Poison(kRecord, 1280);  // the build clears it first
  const Model model = RunModel(scenario);
  StandIns s;
  AddStandIns(s, model.mode);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, game::kMachineRecord0, game::kProgress});
  const GuestResult r = CallGuest(ctx, game::kBuildParamRecord, Returns::kWord);
  EXPECT_EQ(r.v0, model.v0);
  for (const auto& [address, bytes] : model.wants) {
    SCOPED_TRACE(address);
    const std::vector<u8> got = GetBytes(address, static_cast<u32>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
      EXPECT_EQ(got[i], bytes[i]) << "+" << i;
    }
  }
  ExpectCalls(s, calls);
}

TEST(ParameterBuilder, ClassTwoWithPartFourSourceModeTwoEntriesAndTheClosingCheck) {
  constexpr u32 r = kRecord;
  RunBuild("class2", {{game::kValidate, {game::kMachineRecord0}, 0},
                      {kIntegers, {r, 0x0430}, 15},  // part block 4's +130 (class 2 with part 4)
                      {kMerge, {r}, 18},
                      {kMode, {}, 19},
                      {kModeTwo, {r}, 20},
                      {kByte0, {r, 0}, 21},
                      {kByte1, {r, 0}, 22},
                      {kByte2, {r, 0}, 23},
                      {kByte0, {r, 10}, 24},  // trunc(7 * 1.5)
                      {kByte1, {r, 13}, 25},  // trunc(9 * 1.5)
                      {kGroups, {r}, 26},
                      {kSubBlock, {r + 272}, 27},
                      {game::kAppendEquipment, {r, 0x55, 0}, 29},  // part block 12, kind 0
                      {game::kPartEntry, {r, 0, 1}, 30},
                      {game::kPartEntry, {r, 0, 2}, 31},
                      {game::kAppendEquipment, {r, 0x0832, 3}, 32},
                      {game::kFillEntry, {r, r + 896, 0x0936, 7}, 33},
                      {kBonus, {r + 384, 0, 0}, 35},
                      {kBonus, {r + 512, 0, 0}, 35},
                      {kBonus, {r + 896, 0, 0}, 36}});
}

TEST(ParameterBuilder, ClassOneWithoutOptionalPartsFromPartBlockTwo) {
  constexpr u32 r = kRecord;
  RunBuild("class1", {{game::kValidate, {game::kMachineRecord0}, 0},
                      {kIntegers, {r, 0x0154}, 15},  // part block 3's +154
                      {kMerge, {r}, 18},
                      {kMode, {}, 19},
                      {kByte0, {r, 0}, 21},
                      {kByte1, {r, 0}, 22},
                      {kByte2, {r, 0}, 23},
                      {kGroups, {r}, 26},
                      {kSubBlock, {r + 272}, 27},
                      {game::kAppendEquipment, {r, 0x0256, 6}, 28},  // part block 2's +156, kind 6
                      {game::kPartEntry, {r, 0, 1}, 30},
                      {game::kPartEntry, {r, 0, 2}, 31},
                      {kBonus, {r + 384, 0, 0}, 35}});
}

// Class 3 with part 4 fitted still takes part block 3's values; source mode 1 copies from part
// block 13; part block 2's byte +136 of 2 appends no first entry; flag bit 31 alone sets nothing.
TEST(ParameterBuilder, ClassThreeModeOneFromPartBlockThirteen) {
  constexpr u32 r = kRecord;
  RunBuild("class3", {{game::kValidate, {game::kMachineRecord0}, 0},
                      {kIntegers, {r, 0x0154}, 15},
                      {kMerge, {r}, 18},
                      {kMode, {}, 19},
                      {kByte0, {r, 0}, 21},
                      {kByte1, {r, 0}, 22},
                      {kByte2, {r, 0}, 23},
                      {kGroups, {r}, 26},
                      {kSubBlock, {r + 272}, 27},
                      {game::kPartEntry, {r, game::kMachineRecord0 + 1952, 1}, 30},
                      {game::kPartEntry, {r, game::kMachineRecord0 + 1792, 2}, 31}});
}

}  // namespace
