// Tests of the machine load driver with its entry, the companion body loader and the draw chain
// set-up (generated/guest/lifted_009/001af458.cpp) at their interfaces, with their callees as
// recording stand-ins that place "files" of known lengths; the file numbers, load addresses and
// orders are the documented tables.
#include <map>
#include <string>
#include <vector>

#include "tests/lifted/lifted_009/001af458_kit.h"

namespace {

using namespace save_layer;

constexpr u32 kEntryPoint = 0x001B1810, kDriver = 0x001B1870, kCompanions = 0x001B2980, kChain = 0x001B28A8;
constexpr u32 kClearObject = 0x00101888, kArchiveRead = 0x001ADEC0, kLoadingFrames = 0x00107A90;
constexpr u32 kAttach = 0x0010A078, kDiscFirstC = 0x001B31A0, kDiscAppendC = 0x001B30C0;
constexpr u32 kDiscFirst = 0x001B2628, kDiscAppend = 0x001B23D8, kImages = 0x00126100, kModelHeader = 0x00126D28;
constexpr u32 kSwitches = 0x001B2228, kLinkMain = 0x001B2808, kLinkBody = 0x001B2E80, kLinkSub = 0x001B2F50;
constexpr u32 kPartPass = 0x00110BA0, kTextureMove = 0x00124010, kTwoFrames = 0x00107CE0;
constexpr u32 kMachineObject = 0x00138A48, kRecordCheck = 0x0026F878;
constexpr u32 kPrepare = 0x00129388, kGeometry = 0x00124118, kCopyObject = 0x00128350;
constexpr u32 kFree = 0x004406DC, kGameMode = 0x002B6902, kCount = 0x00441468;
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
    if (a == kArchiveRead || a == kDiscFirstC || a == kDiscAppendC || a == kDiscFirst || a == kDiscAppend ||
        a == kImages) {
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
    Rows rows({kChain});
    StandIns s;
    s.Add(kPrepare);
    s.Add(kGeometry);
    s.Add(kCopyObject, [](Context& c) { c.gpr[lifted::kV0] = Arg32(static_cast<u32>(c.gpr[lifted::kA0]) + 0x210); });
    constexpr u32 p = 0x01500100, body = 0x01510000, list = 0x01520000;
    Put32(kFree, p);
    Poison(p - 16, 16 + 496 + 16);
    Poison(body, 384);
    Put32(body + 0xAC, 0xAAAA0000);
    PutWords(list, {0x01510200, 0x01510400});
    Put32(0x01510200 + 0xAC, 0xBBBB0000);
    Put32(0x01510400 + 0xAC, 0xCCCC0000);
    MemorySnapshot snap({{p - 16, 16 + 496}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {body, static_cast<u64>(subs), list});
    const GuestResult r = CallGuest(ctx, kChain, Returns::kWord);
    EXPECT_EQ(GetWords(p - 16, 4), (std::vector<u32>{0x20000000, p, 0, 0}));
    EXPECT_EQ(snap.ChangesOutside({{p - 16, 16}}), "");  // the reserve is left alone
    EXPECT_EQ(Get32(body + 0x11C), p);
    const u32 end = p + 496 + 0x210 * (1 + subs) - 16 * (1 + subs);
    EXPECT_EQ(static_cast<u32>(r.v0), end);
    EXPECT_EQ(Get32(body + 0x120), end);
    EXPECT_EQ(Get32(kFree), end);
    ASSERT_EQ(s.Calls(kCopyObject).size(), static_cast<size_t>(1 + subs));
    const std::vector<u32> objects = {body, 0x01510200, 0x01510400};
    const std::vector<u32> blocks = {0xAAAA0000, 0xBBBB0000, 0xCCCC0000};
    u32 at = p + 496;
    for (int k = 0; k <= subs; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(s.Calls(kPrepare)[k].Arg(0), objects[k]);
      EXPECT_EQ(static_cast<u32>(s.Calls(kPrepare)[k].Arg(1)), blocks[k]);
      EXPECT_EQ(s.Calls(kPrepare)[k].Arg(2), 0x180000u);
      EXPECT_EQ(s.Calls(kGeometry)[k].Arg(0), objects[k]);
      EXPECT_EQ(static_cast<u32>(s.Calls(kGeometry)[k].Arg(1)), blocks[k]);
      EXPECT_EQ(s.Calls(kCopyObject)[k].Arg(0), at);
      EXPECT_EQ(s.Calls(kCopyObject)[k].Arg(1), objects[k]);
      at += 0x210 - 16;
    }
    EXPECT_EQ(s.Calls(kCopyObject)[0].Ra(), kChain + 32);
    EXPECT_EQ(s.Calls(kCopyObject)[0].Sp(), kTestSp - 64);
  }
}

// ---- the companion body loader ----

struct Companion {
  Rows rows{kCompanions};
  StandIns s;
  Companion() {
    s.Add(kClearObject);
    Placing(s, kDiscFirstC, lifted::kA1);
    Placing(s, kDiscAppendC, lifted::kA1);
    Placing(s, kAttach, lifted::kA0);
    s.Add(kArchiveRead);
    s.Add(kLoadingFrames);
    s.Add(kLinkBody);
    s.Add(kLinkSub);
  }
};

TEST(CompanionLoader, SixBodyFilesThenTheNamedCompanionSubObjects) {
  for (const u32 player : {0u, 1u}) {
    SCOPED_TRACE(player);
    Companion c;
    const u32 r = Record(player, {{0x02, 2}, {0x08, 3}, {0x00, 4}, {0x04, 5}, {0x06, 6}, {0x18, 1}, {0x16, 2},
                                  {0x12, 3}});
    Put32(kCount, 0x55);
    Put8(kGameMode, 3);  // not read
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBuffer, player, r});
    const u32 v0 = static_cast<u32>(CallGuest(ctx, kCompanions, Returns::kWord).v0);
    EXPECT_EQ(Get32(kCount), 0u);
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
    got.push_back(static_cast<u32>(c.s.Calls(kDiscFirstC)[0].Arg(1)));
    for (const RecordedCall& k : c.s.Calls(kDiscAppendC)) got.push_back(static_cast<u32>(k.Arg(1)));
    for (const RecordedCall& k : c.s.Calls(kArchiveRead)) got.push_back(static_cast<u32>(k.Arg(1)));
    EXPECT_EQ(got, at);
    const u32 body = 0x002CF600 + 384 * player;
    for (const RecordedCall& k : c.s.Calls(kDiscAppendC)) {
      EXPECT_EQ(k.Arg(2), body);
      EXPECT_EQ(k.Arg(3), player);
    }
    EXPECT_EQ(c.s.Calls(kLinkBody)[0].Arg(1), body);
    EXPECT_EQ(c.s.Calls(kLinkBody)[0].Arg(2), 0x002C2B00 + 384 * player);
    // All six companion sub-objects cleared; those loaded attached with their flags and linked
    // to their sources.
    std::vector<u32> cleared;
    for (const RecordedCall& k : c.s.Calls(kClearObject)) cleared.push_back(static_cast<u32>(k.Arg(0)));
    std::vector<u32> want_cleared = {body};
    for (const u32 base : {0x002D2900u, 0x002D2C00u, 0x002D2F00u, 0x002D3200u, 0x002D3500u, 0x002D3800u}) {
      want_cleared.push_back(base + 384 * player);
    }
    EXPECT_EQ(cleared, want_cleared);
    const auto& attach = c.s.Calls(kAttach);
    ASSERT_EQ(attach.size(), 4u);
    const u32 objects[] = {0x002D2900, 0x002D3200, 0x002D3500, 0x002D3800};
    const u32 sources[] = {0x002CE400, 0x002CED00, 0x002CF000, 0x002CF300};
    const u32 flags[] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(attach[i].Arg(1), objects[i] + 384 * player);
      EXPECT_EQ(attach[i].Arg(2), flags[i]);
      EXPECT_EQ(c.s.Calls(kLinkSub)[i].Arg(0), player);
      EXPECT_EQ(c.s.Calls(kLinkSub)[i].Arg(1), objects[i] + 384 * player);
      EXPECT_EQ(c.s.Calls(kLinkSub)[i].Arg(2), sources[i] + 384 * player);
    }
    EXPECT_EQ(c.s.Calls(kClearObject)[0].Sp(), kTestSp - 320);
  }
}

TEST(CompanionLoader, NoSubObjectPartsLoadsOnlyTheBody) {
  Companion c;
  const u32 r = Record(0, {{0x08, 7}});
  const u32 v0 = static_cast<u32>(Call(kCompanions, {kBuffer, 0, r}, Returns::kWord).v0);
  EXPECT_EQ(FileNumbers(c.s), (std::vector<u32>{900, 917, 918, 930, 950, 980}));
  u32 y = kBuffer;
  for (int i = 0; i < 6; ++i) y = Aligned(y + 0x1234);
  EXPECT_EQ(v0, y);
  EXPECT_EQ(c.s.Calls(kClearObject).size(), 7u);
  EXPECT_TRUE(c.s.Calls(kLinkSub).empty());
}

// ---- the load driver ----

struct Driver {
  Rows rows{kDriver, kEntryPoint};
  StandIns s;
  Driver() {
    for (const u32 a : {kClearObject, kArchiveRead, kLoadingFrames, kSwitches, kLinkMain, kPartPass, kTextureMove,
                        kTwoFrames, kMachineObject, kChain, kImages, kRecordCheck}) {
      s.Add(a);
    }
    Placing(s, kDiscFirst, lifted::kA1);
    Placing(s, kDiscAppend, lifted::kA1);
    Placing(s, kAttach, lifted::kA0);
    Placing(s, kModelHeader, lifted::kA0);
    s.Add(kCompanions, StandIns::Returns(0x01777700));
    s.Capture(kChain, {StandIns::AtRegister(lifted::kA2, 24)});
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
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Driver d;
    const u32 r = Record(k.player, k.parts);
    Put8(kGameMode, k.mode);
    Put32(kFree, 0x01500000);
    const u32 body = 0x002C2B00 + 384 * k.player;
    Poison(body, 384);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBuffer, k.player, r});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, kDriver, Returns::kWord).v0), 0x01777700u);
    EXPECT_EQ(FileNumbers(d.s), k.files);
    // The body's words.
    EXPECT_EQ(Get32(body + 0x80), 3u);
    EXPECT_EQ(GetWords(body + 0x30, 3), (std::vector<u32>{0x3F800000, 0x3F800000, 0x3F800000}));
    // The list handed to the chain set-up, in the frame at sp + 0x80.
    const RecordedCall& chain = d.s.Calls(kChain).at(0);
    EXPECT_EQ(chain.Arg(0), body);
    ASSERT_EQ(chain.Arg(1), k.listed.size());
    EXPECT_EQ(chain.Arg(2), kTestSp - 0x140 + 0x80);
    const std::vector<u32> words = WordsOf(chain.windows.at(0));
    for (size_t i = 0; i < k.listed.size(); ++i) EXPECT_EQ(words[i], k.listed[i] + 384 * k.player) << i;
    // Part passes for every listed sub-object; texture moves only for player 1; the free pointer.
    ASSERT_EQ(d.s.Calls(kPartPass).size(), k.listed.size());
    EXPECT_EQ(d.s.Calls(kTextureMove).size(), k.player == 1 ? 1 + k.listed.size() : 0u);
    for (const RecordedCall& m : d.s.Calls(kTextureMove)) {
      EXPECT_EQ(m.Arg(1), 0x600u);
      EXPECT_EQ(m.Arg(2), 0x40u);
    }
    EXPECT_EQ(Get32(kFree), k.player == 1 ? 0x01500010u : 0x01500000u);
    EXPECT_EQ(d.s.Calls(kMachineObject)[0].Arg(0), k.player);
    EXPECT_EQ(d.s.Calls(kTwoFrames).size(), 2u);
    EXPECT_EQ(d.s.Calls(kSwitches)[0].Arg(1), r);
    ASSERT_TRUE(CallsInclude(d.s, {kModelHeader, kSwitches, kLinkMain, kTwoFrames, kMachineObject, kTwoFrames, kChain,
                                   kCompanions}));
    // The image upload with the player's offsets; the body's next file at the same address.
    if (k.parts.count(0x08) != 0) {
      const RecordedCall& up = d.s.Calls(kImages).at(0);
      EXPECT_EQ(up.Arg(2), 1u);
      EXPECT_EQ(up.Arg(3), 1536 * k.player);
      EXPECT_EQ(up.Arg(4), 64 * k.player);
      EXPECT_EQ(up.Arg(1), d.s.Calls(kDiscAppend)[2].Arg(1));
      EXPECT_EQ(up.Arg(1), d.s.Calls(kDiscAppend)[1].Arg(1));
    } else {
      EXPECT_TRUE(d.s.Calls(kImages).empty());
    }
    // Steps c and e at the aligned end of b; f at the aligned end of e.
    const auto& appends = d.s.Calls(kDiscAppend);
    EXPECT_EQ(appends[1].Arg(1), Aligned(static_cast<u32>(appends[0].Arg(1)) + 0x1234));
    EXPECT_EQ(appends[2].Arg(1), appends[1].Arg(1));
    EXPECT_EQ(appends[3].Arg(1), Aligned(static_cast<u32>(appends[2].Arg(1)) + 0x1234));
    EXPECT_EQ(appends[0].Arg(1), Aligned(kBuffer + 0x1234));
    // The companion loader gets the aligned end of the body's last file.
    const RecordedCall& comp = d.s.Calls(kCompanions)[0];
    EXPECT_EQ(comp.Arg(0), Aligned(static_cast<u32>(d.s.Calls(kModelHeader).back().Arg(0)) + 0x1234));
    EXPECT_EQ(comp.Arg(1), k.player);
    EXPECT_EQ(comp.Arg(2), r);
  }
}

TEST(MachineLoad, TheEntryChecksTheRecordThenRunsTheDriver) {
  Rows rows({kEntryPoint});
  StandIns s;
  s.Add(kRecordCheck, StandIns::Returns(0xFF));
  s.Add(kDriver, StandIns::Returns(0x01234500));
  const CallResult r = Call(kEntryPoint, {kBuffer, 1}, Returns::kWord);
  EXPECT_EQ(static_cast<u32>(r.v0), 0x01234500u);
  ASSERT_TRUE(CallsAre(s, {kRecordCheck, kDriver}));
  EXPECT_EQ(s.Calls(kRecordCheck)[0].Arg(0), 0x002B93F0u + 4736);
  EXPECT_EQ(s.Calls(kRecordCheck)[0].Sp(), kTestSp - 0x40);
  EXPECT_EQ(s.Calls(kDriver)[0].Arg(0), kBuffer);
  EXPECT_EQ(s.Calls(kDriver)[0].Arg(1), 1u);
  EXPECT_EQ(s.Calls(kDriver)[0].Arg(2), 0x002B93F0u + 4736);
  EXPECT_EQ(s.Calls(kDriver)[0].Ra(), kEntryPoint + 24);
}

}  // namespace
