// Tests of the machine load driver with its entry, the companion body loader and the draw chain
// set-up (generated/guest/lifted_009/001af458.cpp) at their interfaces, with their callees as
// recording stand-ins that place "files" of known lengths; the file numbers, load addresses and
// orders are the documented tables.
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001af458_kit.h"

namespace {

using namespace save_layer;

constexpr u32 kBuffer = 0x01400000;

// Every loader "places" a file of 0x1234 bytes at its load address (a1, or a0 for the attach and
// the model header); the stand-ins answer the end.
void Placing(StandIns& s, u32 address, int gpr) {
  s.Add(address, [gpr](Context& c) { c.gpr[lifted::kV0] = Arg32(static_cast<u32>(c.gpr[gpr]) + 0x1234); });
}

u32 Aligned(u32 v) { return (v + 127) / 128 * 128; }

// The file numbers asked of the archive read and the loaders, in call order.
std::vector<u32> FileNumbers(const StandIns& s) {
  std::vector<u32> out;
  std::map<u32, size_t> seen;
  for (const u32 a : s.Order()) {
    if (a == game::kReadFile || a == game::kDiscFirstC || a == game::kDiscAppendC || a == game::kDiscFirst ||
        a == game::kDiscAppend || a == game::kImages) {
      out.push_back(static_cast<u32>(s.Calls(a)[seen[a]].Arg(0)));
    }
    ++seen[a];
  }
  return out;
}

// A MachineRecord with the given signed halfword part numbers.
u32 Record(u32 player, const std::map<u32, i16>& parts) {
  const u32 r = 0x002B93F0 + 4736 * player;
  Poison(r, 0x40, 0);
  for (const auto& [offset, n] : parts) Put16(r + offset, static_cast<u16>(n));
  return r;
}

// ---- the draw chain set-up ----

TEST(DrawChain, TheBlockHasItsTagReserveAndCopiesInListOrder) {
  for (const int subs : {0, 2}) {
    SCOPED_TRACE(subs);
    Rows rows({game::kChainSetUp});
    StandIns s;
    s.Add(game::kAttributes);
    s.Add(game::kGeometry);
    s.Add(game::kModelCopy,
          [](Context& c) { c.gpr[lifted::kV0] = Arg32(static_cast<u32>(c.gpr[lifted::kA0]) + 0x210); });
    constexpr u32 p = 0x01500100, body = 0x01510000, list = 0x01520000;
    Put32(game::kCursorWord, p);
    Poison(p - 16, 16 + 496 + 16);
    Poison(body, 384);
    Put32(body + 0xAC, 0xAAAA0000);
    PutWords(list, {0x01510200, 0x01510400});
    Put32(0x01510200 + 0xAC, 0xBBBB0000);
    Put32(0x01510400 + 0xAC, 0xCCCC0000);
    MemorySnapshot snap({{p - 16, 16 + 496}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {body, static_cast<u64>(subs), list});
    const GuestResult r = CallGuest(ctx, game::kChainSetUp, Returns::kWord);
    EXPECT_EQ(GetWords(p - 16, 4), (std::vector<u32>{0x20000000, p, 0, 0}));
    EXPECT_EQ(snap.ChangesOutside({{p - 16, 16}}), "");  // the reserve is left alone
    EXPECT_EQ(Get32(body + 0x11C), p);
    const u32 end = p + 496 + 0x210 * (1 + subs) - 16 * (1 + subs);
    EXPECT_EQ(static_cast<u32>(r.v0), end);
    EXPECT_EQ(Get32(body + 0x120), end);
    EXPECT_EQ(Get32(game::kCursorWord), end);
    ASSERT_EQ(s.Calls(game::kModelCopy).size(), static_cast<size_t>(1 + subs));
    const std::vector<u32> objects = {body, 0x01510200, 0x01510400};
    const std::vector<u32> blocks = {0xAAAA0000, 0xBBBB0000, 0xCCCC0000};
    u32 at = p + 496;
    for (int k = 0; k <= subs; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(s.Calls(game::kAttributes)[k].Arg(0), objects[k]);
      EXPECT_EQ(static_cast<u32>(s.Calls(game::kAttributes)[k].Arg(1)), blocks[k]);
      EXPECT_EQ(s.Calls(game::kAttributes)[k].Arg(2), 0x180000u);
      EXPECT_EQ(s.Calls(game::kGeometry)[k].Arg(0), objects[k]);
      EXPECT_EQ(static_cast<u32>(s.Calls(game::kGeometry)[k].Arg(1)), blocks[k]);
      EXPECT_EQ(s.Calls(game::kModelCopy)[k].Arg(0), at);
      EXPECT_EQ(s.Calls(game::kModelCopy)[k].Arg(1), objects[k]);
      at += 0x210 - 16;
    }
    EXPECT_EQ(s.Calls(game::kModelCopy)[0].Ra(), game::kChainSetUp + 32);
    EXPECT_EQ(s.Calls(game::kModelCopy)[0].Sp(), kTestSp - 64);
  }
}

// ---- the companion body loader ----

struct Companion {
  Rows rows{game::kCompanions};
  StandIns s;
  Companion() {
    s.Add(game::kZeroWords);
    Placing(s, game::kDiscFirstC, lifted::kA1);
    Placing(s, game::kDiscAppendC, lifted::kA1);
    Placing(s, game::kAttach, lifted::kA0);
    s.Add(game::kReadFile);
    s.Add(game::kLoadingFrames);
    s.Add(game::kLinkBody);
    s.Add(game::kLinkSub);
  }
};

TEST(CompanionLoader, SixBodyFilesThenTheNamedCompanionSubObjects) {
  for (const u32 player : {0u, 1u}) {
    SCOPED_TRACE(player);
    Companion c;
    const u32 r = Record(player, {{0x02, 2}, {0x08, 3}, {0x00, 4}, {0x04, 5}, {0x06, 6}, {0x18, 1}, {0x16, 2},
                                  {0x12, 3}});
    Put32(game::kCompanionCount, 0x55);
    Put8(game::kGameMode, 3);  // not read
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBuffer, player, r});
    const u32 v0 = static_cast<u32>(CallGuest(ctx, game::kCompanions, Returns::kWord).v0);
    EXPECT_EQ(Get32(game::kCompanionCount), 0u);
    EXPECT_EQ(FileNumbers(c.s), (std::vector<u32>{902, 913, 914, 934, 955, 986, 1021, 1112, 1153, 1173}));
    // Load addresses: each file at the aligned end of the one before.
    u32 y = kBuffer;
    std::vector<u32> at;
    for (int i = 0; i < 10; ++i) {
      at.push_back(y);
      y = Aligned(y + 0x1234);
    }
    EXPECT_EQ(v0, y);
    std::vector<u32> got;
    got.push_back(static_cast<u32>(c.s.Calls(game::kDiscFirstC)[0].Arg(1)));
    for (const RecordedCall& k : c.s.Calls(game::kDiscAppendC)) got.push_back(static_cast<u32>(k.Arg(1)));
    for (const RecordedCall& k : c.s.Calls(game::kReadFile)) got.push_back(static_cast<u32>(k.Arg(1)));
    EXPECT_EQ(got, at);
    const u32 body = 0x002CF600 + 384 * player;
    for (const RecordedCall& k : c.s.Calls(game::kDiscAppendC)) {
      EXPECT_EQ(k.Arg(2), body);
      EXPECT_EQ(k.Arg(3), player);
    }
    EXPECT_EQ(c.s.Calls(game::kLinkBody)[0].Arg(1), body);
    EXPECT_EQ(c.s.Calls(game::kLinkBody)[0].Arg(2), 0x002C2B00 + 384 * player);
    // All six companion sub-objects cleared; those loaded attached with their flags and linked
    // to their sources.
    std::vector<u32> cleared;
    for (const RecordedCall& k : c.s.Calls(game::kZeroWords)) cleared.push_back(static_cast<u32>(k.Arg(0)));
    std::vector<u32> want_cleared = {body};
    for (const u32 base : {0x002D2900u, 0x002D2C00u, 0x002D2F00u, 0x002D3200u, 0x002D3500u, 0x002D3800u}) {
      want_cleared.push_back(base + 384 * player);
    }
    EXPECT_EQ(cleared, want_cleared);
    const auto& attach = c.s.Calls(game::kAttach);
    ASSERT_EQ(attach.size(), 4u);
    const u32 objects[] = {0x002D2900, 0x002D3200, 0x002D3500, 0x002D3800};
    const u32 sources[] = {0x002CE400, 0x002CED00, 0x002CF000, 0x002CF300};
    const u32 flags[] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(attach[i].Arg(1), objects[i] + 384 * player);
      EXPECT_EQ(attach[i].Arg(2), flags[i]);
      EXPECT_EQ(c.s.Calls(game::kLinkSub)[i].Arg(0), player);
      EXPECT_EQ(c.s.Calls(game::kLinkSub)[i].Arg(1), objects[i] + 384 * player);
      EXPECT_EQ(c.s.Calls(game::kLinkSub)[i].Arg(2), sources[i] + 384 * player);
    }
    EXPECT_EQ(c.s.Calls(game::kZeroWords)[0].Sp(), kTestSp - 320);
    // Every call from a place of its own, in the order written; the clears stand where they stand
    // whichever sub-objects are loaded (five calls a sub-object, four of them the load's).
    EXPECT_TRUE(OwnSites(ReturnAddresses(c.s), game::kCompanions, 1280));
    const u32 e = game::kCompanions;
    EXPECT_EQ(ReturnAddresses(c.s.Calls(game::kZeroWords)),
              (std::vector<u32>{e + 16, e + 80, e + 120, e + 160, e + 200, e + 240, e + 248}));
  }
}

TEST(CompanionLoader, NoSubObjectPartsLoadsOnlyTheBody) {
  Companion c;
  const u32 r = Record(0, {{0x08, 7}});
  const u32 v0 = static_cast<u32>(Call(game::kCompanions, {kBuffer, 0, r}, Returns::kWord).v0);
  EXPECT_EQ(FileNumbers(c.s), (std::vector<u32>{900, 917, 918, 930, 950, 980}));
  u32 y = kBuffer;
  for (int i = 0; i < 6; ++i) y = Aligned(y + 0x1234);
  EXPECT_EQ(v0, y);
  EXPECT_EQ(c.s.Calls(game::kZeroWords).size(), 7u);
  EXPECT_TRUE(c.s.Calls(game::kLinkSub).empty());
  const u32 e = game::kCompanions;
  EXPECT_EQ(ReturnAddresses(c.s.Calls(game::kZeroWords)),
            (std::vector<u32>{e + 16, e + 80, e + 120, e + 160, e + 200, e + 240, e + 248}));
}

// ---- the load driver ----

struct Driver {
  Rows rows{game::kLoadPlayerMachine, game::kEntryPoint};
  StandIns s;
  Driver() {
    for (const u32 a : {game::kZeroWords, game::kReadFile, game::kLoadingFrames, game::kSwitches, game::kLinkMain,
                        game::kPartPass, game::kTextureMove, game::kTwoFrames, game::kMachineObject, game::kChainSetUp,
                        game::kImages, game::kValidate}) {
      s.Add(a);
    }
    Placing(s, game::kDiscFirst, lifted::kA1);
    Placing(s, game::kDiscAppend, lifted::kA1);
    Placing(s, game::kAttach, lifted::kA0);
    Placing(s, game::kModelHeader, lifted::kA0);
    s.Add(game::kCompanions, StandIns::Returns(0x01777700));
    s.Capture(game::kChainSetUp, {StandIns::AtRegister(lifted::kA2, 24)});
  }
};

TEST(MachineLoad, TheFilesOfEachModeAndPlayerInOrder) {
  struct Case {
    const char* what;
    u32 player;
    u8 mode;
    std::map<u32, i16> parts;
    std::vector<u32> files;
    std::vector<u32> listed;  // bases of the listed sub-objects
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"player 0, mission, all parts", 0, 1,
       {{0x00, 4}, {0x02, 2}, {0x04, 5}, {0x06, 6}, {0x08, 3}, {0x12, 1}, {0x14, 7}, {0x16, 8}, {0x18, 9},
        {0x1A, 10}, {0x20, 11}},
       {302, 316, 317, 1703, 334, 355, 386, 509, 539, 570, 590, 607, 647, 688, 728, 761, 781, 801, 821, 431},
       {0x002CE400, 0x002CE700, 0x002CEA00, 0x002CED00, 0x002CF000, 0x002CF300}},
      {"player 1, versus, all parts", 1, 3,
       {{0x00, 4}, {0x02, 2}, {0x04, 5}, {0x06, 6}, {0x08, 3}, {0x12, 1}, {0x14, 7}, {0x16, 8}, {0x18, 9},
        {0x1A, 10}, {0x20, 11}},
       {1202, 1216, 1217, 1703, 1234, 1255, 1286, 1329, 539, 1360, 590, 1377, 647, 1418, 728, 1451, 781, 1471,
        821, 431},
       {0x002CE400, 0x002CE700, 0x002CEA00, 0x002CED00, 0x002CF000, 0x002CF300}},
      {"player 0, no sub-objects, part 8 = 0", 0, 0, {{0x20, 1}}, {300, 310, 311, 330, 350, 380, 421}, {}},
      {"player 1, sub-objects 2 and 4", 1, 0, {{0x1A, 1}, {0x16, 2}},
       {300, 310, 311, 330, 350, 380, 561, 581, 682, 722, 420}, {0x002CE700, 0x002CED00}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Driver d;
    const u32 r = Record(k.player, k.parts);
    Put8(game::kGameMode, k.mode);
    Put32(game::kCursorWord, 0x01500000);
    const u32 body = 0x002C2B00 + 384 * k.player;
    Poison(body, 384);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBuffer, k.player, r});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kLoadPlayerMachine, Returns::kWord).v0), 0x01777700u);
    EXPECT_EQ(FileNumbers(d.s), k.files);
    // The body's words.
    EXPECT_EQ(Get32(body + 0x80), 3u);
    EXPECT_EQ(GetWords(body + 0x30, 3), (std::vector<u32>{0x3F800000, 0x3F800000, 0x3F800000}));
    // The list handed to the chain set-up, in the frame at sp + 0x80.
    const RecordedCall& chain = d.s.Calls(game::kChainSetUp).at(0);
    EXPECT_EQ(chain.Arg(0), body);
    ASSERT_EQ(chain.Arg(1), k.listed.size());
    EXPECT_EQ(chain.Arg(2), kTestSp - 0x140 + 0x80);
    const std::vector<u32> words = WordsOf(chain.windows.at(0));
    for (size_t i = 0; i < k.listed.size(); ++i) EXPECT_EQ(words[i], k.listed[i] + 384 * k.player) << i;
    // Part passes for every listed sub-object; texture moves only for player 1; the free pointer.
    ASSERT_EQ(d.s.Calls(game::kPartPass).size(), k.listed.size());
    EXPECT_EQ(d.s.Calls(game::kTextureMove).size(), k.player == 1 ? 1 + k.listed.size() : 0u);
    for (const RecordedCall& m : d.s.Calls(game::kTextureMove)) {
      EXPECT_EQ(m.Arg(1), 0x600u);
      EXPECT_EQ(m.Arg(2), 0x40u);
    }
    EXPECT_EQ(Get32(game::kCursorWord), k.player == 1 ? 0x01500010u : 0x01500000u);
    EXPECT_EQ(d.s.Calls(game::kMachineObject)[0].Arg(0), k.player);
    EXPECT_EQ(d.s.Calls(game::kTwoFrames).size(), 2u);
    EXPECT_EQ(d.s.Calls(game::kSwitches)[0].Arg(1), r);
    ASSERT_TRUE(CallsInclude(d.s, {game::kModelHeader, game::kSwitches, game::kLinkMain, game::kTwoFrames,
                                   game::kMachineObject, game::kTwoFrames, game::kChainSetUp, game::kCompanions}));
    // The image upload with the player's offsets; the body's next file at the same address.
    if (k.parts.count(0x08) != 0) {
      const RecordedCall& up = d.s.Calls(game::kImages).at(0);
      EXPECT_EQ(up.Arg(2), 1u);
      EXPECT_EQ(up.Arg(3), 1536 * k.player);
      EXPECT_EQ(up.Arg(4), 64 * k.player);
      EXPECT_EQ(up.Arg(1), d.s.Calls(game::kDiscAppend)[2].Arg(1));
      EXPECT_EQ(up.Arg(1), d.s.Calls(game::kDiscAppend)[1].Arg(1));
    } else {
      EXPECT_TRUE(d.s.Calls(game::kImages).empty());
    }
    // Steps c and e at the aligned end of b; f at the aligned end of e.
    const auto& appends = d.s.Calls(game::kDiscAppend);
    EXPECT_EQ(appends[1].Arg(1), Aligned(static_cast<u32>(appends[0].Arg(1)) + 0x1234));
    EXPECT_EQ(appends[2].Arg(1), appends[1].Arg(1));
    EXPECT_EQ(appends[3].Arg(1), Aligned(static_cast<u32>(appends[2].Arg(1)) + 0x1234));
    EXPECT_EQ(appends[0].Arg(1), Aligned(kBuffer + 0x1234));
    // The companion loader gets the aligned end of the body's last file.
    const RecordedCall& comp = d.s.Calls(game::kCompanions)[0];
    EXPECT_EQ(comp.Arg(0), Aligned(static_cast<u32>(d.s.Calls(game::kModelHeader).back().Arg(0)) + 0x1234));
    EXPECT_EQ(comp.Arg(1), k.player);
    EXPECT_EQ(comp.Arg(2), r);
    // Each written call returns to a place of its own whichever sub-objects are loaded: the clears
    // (seven calls a sub-object, six of them the load's), the part passes and texture moves of
    // the loops (one place each) and the companion loader at the end.
    const u32 e = game::kLoadPlayerMachine;
    EXPECT_EQ(ReturnAddresses(d.s.Calls(game::kZeroWords)),
              (std::vector<u32>{e + 16, e + 80, e + 136, e + 192, e + 248, e + 304, e + 312}));
    for (const u32 ra : ReturnAddresses(d.s.Calls(game::kPartPass))) EXPECT_EQ(ra, e + 456);
    const std::vector<u32> moves = ReturnAddresses(d.s.Calls(game::kTextureMove));
    for (size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(moves[i], i == 0 ? e + 464 : e + 472) << i;
    EXPECT_EQ(comp.Ra(), e + 512);
  }
}

TEST(MachineLoad, TheEntryChecksTheRecordThenRunsTheDriver) {
  Rows rows({game::kEntryPoint});
  StandIns s;
  s.Add(game::kValidate, StandIns::Returns(0xFF));
  s.Add(game::kLoadPlayerMachine, StandIns::Returns(0x01234500));
  const CallResult r = Call(game::kEntryPoint, {kBuffer, 1}, Returns::kWord);
  EXPECT_EQ(static_cast<u32>(r.v0), 0x01234500u);
  ASSERT_TRUE(CallsAre(s, {game::kValidate, game::kLoadPlayerMachine}));
  EXPECT_EQ(s.Calls(game::kValidate)[0].Arg(0), 0x002B93F0u + 4736);
  EXPECT_EQ(s.Calls(game::kValidate)[0].Sp(), kTestSp - 0x40);
  EXPECT_EQ(s.Calls(game::kLoadPlayerMachine)[0].Arg(0), kBuffer);
  EXPECT_EQ(s.Calls(game::kLoadPlayerMachine)[0].Arg(1), 1u);
  EXPECT_EQ(s.Calls(game::kLoadPlayerMachine)[0].Arg(2), 0x002B93F0u + 4736);
  EXPECT_EQ(s.Calls(game::kLoadPlayerMachine)[0].Ra(), game::kEntryPoint + 24);
}

}  // namespace
