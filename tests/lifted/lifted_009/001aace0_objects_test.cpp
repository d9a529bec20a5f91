// Tests of the unit voice, mount-point spawn and unit link commands, the object spawn, release
// and timed-entry commands, and the object value queries and interpolations
// (generated/guest/lifted_009/001aace0.cpp), run through the command handler table. The unit,
// spawner, matrix and variable routines are stand-ins; the point transform is the real one.
// Expected values are worked out by hand.
#include <bit>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

constexpr u32 kVoice = 0x001AD2E8, kMount = 0x001AD328, kMountOffset = 0x001AD390, kMountReport = 0x001AD418;
constexpr u32 kAllVoices = 0x001AD4B8, kLink = 0x001AD4E0, kTwoWay = 0x001AD600;
constexpr u32 kSpawnA = 0x001AD790, kSpawnB = 0x001AD800, kPlaced = 0x001AD870, kPlacedReport = 0x001ADA20;
constexpr u32 kReleaseCmd = 0x001ADB20, kTimed = 0x001ADB60, kType28 = 0x001ADBE8;
constexpr u32 kPartAngles = 0x001AD538, kOwnIndex = 0x001AD678, kOwnCoord = 0x001AD6E8;
constexpr u32 kLinear = 0x001ADC28, kSmooth = 0x001ADCC8, kNoOp = 0x001ADD68;
// The expected store addresses below follow from the block layout: operand i has its slot at
// kBlock + 4 + 8 * i, so operand 0 is at +4, operand 3 at +28 and operand 12 at +100.
constexpr u32 kBlock = 0x01D00260 + 12 + 192 * 4, kCommand = 250;
constexpr u32 kBody = 0x01300000, kUnit3 = 0x00324D80 + 384 * 3;

std::vector<u64> Args(const RecordedCall& r, int n) {
  std::vector<u64> v;
  for (int i = 0; i < n; ++i) v.push_back(r.Arg(i));
  return v;
}

void StartCommand(u32 handler, const std::vector<u32>& values) {
  StartCommandIn(kBlock, kCommand, 0x00000013, handler, values);
}

void Frame() { FrameOf(kBlock); }
bool Running() { return Get32(kBlock) == kCommand; }

TEST(UnitVoices, OneUnitEveryUnitAndTheTwoWayCommand) {
  Rows rows({kVoice, kAllVoices, kTwoWay});
  StandIns s;
  s.Add(game::kKill);
  s.Add(game::kStopAllVoices);
  Put32(game::kObjectTableWord, 0x01400000);
  StartCommand(kVoice, {3});
  Frame();
  StartCommand(kAllVoices, {});
  Frame();
  ASSERT_TRUE(CallsAre(s, {game::kKill, game::kStopAllVoices}));
  EXPECT_EQ(s.Calls(game::kKill)[0].Arg(0), kUnit3);
  // Mode 0 clears the word at +308 of object record 5, mode 2 makes the kill call for unit record
  // 5, and 1, 3 and -1 do neither but still end the command.
  for (const i32 mode : {0, 1, 2, 3, -1}) {
    SCOPED_TRACE(mode);
    Put32(0x01400000 + 384 * 5 + 308, 0x55555555);
    const size_t before = s.Calls(game::kKill).size();
    // Taken after the marker word is written, so that the test's own write does not count as a
    // change.
    MemorySnapshot snap({{0x01400000, 384 * 8}});
    StartCommand(kTwoWay, {static_cast<u32>(mode), 5});
    Frame();
    EXPECT_FALSE(Running());
    ASSERT_EQ(s.Calls(game::kKill).size() - before, mode == 2 ? 1u : 0u);
    if (mode == 2) {
      EXPECT_EQ(s.Calls(game::kKill).back().Arg(0), 0x00324D80u + 384 * 5);
    }
    EXPECT_EQ(snap.ChangesOutside({{0x01400000 + 384 * 5 + 308, 4}}), "");
    EXPECT_EQ(Get32(0x01400000 + 384 * 5 + 308), mode == 0 ? 0u : 0x55555555u);
  }
}

TEST(MountSpawns, TheThreeSpawnersAndTheLink) {
  // The second pass lets the unit lookup fail. No spawn or link call may follow then, yet the
  // commands still have to end.
  for (const u64 unit : {static_cast<u64>(kUnit3), u64{0}}) {
    SCOPED_TRACE(unit);
    Rows rows({kMount, kMountOffset, kMountReport, kLink});
    StandIns s;
    s.Add(game::kUnitLookup, StandIns::Returns(unit));
    s.Add(game::kMountSpawn);
    // The fourth argument is an address, so comparing the register alone would say nothing about
    // the offset; the capture keeps the 16 bytes behind it.
    s.Capture(game::kMountSpawn, {StandIns::AtRegister(lifted::kA3, 16)});
    s.Add(game::kLinkUnit);
    const u32 object = 0x01350000;
    // The first byte of the spawned object is the number that the reporting command hands to the
    // script, here 0x2A.
    Put8(object, 0x2A);
    s.Add(game::kSpawnMount, StandIns::Returns(object));
    s.Add(game::kStoreInt);
    StartCommand(kMount, {3, 0x1FFFF, 4});
    Frame();
    StartCommand(kMountOffset, {3, 7, 2, Bits(0), Bits(0), Bits(0)});
    Frame();
    StartCommand(kMountReport, {3, 9, 1, 0});
    Frame();
    StartCommand(kLink, {3, 8, 1});
    Frame();
    EXPECT_FALSE(Running());
    for (const RecordedCall& r : s.Calls(game::kUnitLookup)) EXPECT_EQ(r.Arg(0), 3u);
    ASSERT_EQ(s.Calls(game::kStoreInt).size(), 1u);
    EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(0), kBlock + 28);
    if (unit == 0) {
      ASSERT_TRUE(
          CallsAre(s, {game::kUnitLookup, game::kUnitLookup, game::kUnitLookup, game::kStoreInt, game::kUnitLookup}));
      // Without a unit the reporting command still stores, and stores 0, so the script does not go
      // on with an old number in that operand.
      EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(1), 0u);
      continue;
    }
    ASSERT_TRUE(
        CallsAre(s, {game::kUnitLookup, game::kMountSpawn, game::kUnitLookup, game::kMountSpawn, game::kUnitLookup,
                     game::kSpawnMount, game::kStoreInt, game::kUnitLookup, game::kLinkUnit}));
    // The second operand arrives as the full word 0x1FFFF, not cut to 16 bits as in the point
    // spawns below. The command without an offset passes 0 as the vector address.
    EXPECT_EQ(Args(s.Calls(game::kMountSpawn)[0], 6), (std::vector<u64>{kUnit3, 0x1FFFF, 4, 0, 0, 0}));
    const RecordedCall& offset = s.Calls(game::kMountSpawn)[1];
    // An offset of zero is still passed as a vector, (0, 0, 0, 1), and not as a null address,
    // which is what sets this command apart from the one before.
    EXPECT_NE(offset.Arg(3), 0u);
    EXPECT_EQ(offset.windows.at(0), Vec({0, 0, 0, 1}));
    EXPECT_EQ(Args(offset, 3), (std::vector<u64>{kUnit3, 7, 2}));
    EXPECT_EQ(Args(s.Calls(game::kSpawnMount)[0], 3), (std::vector<u64>{kUnit3, 9, 1}));
    EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(1), 0x2Au);
    EXPECT_EQ(Args(s.Calls(game::kLinkUnit)[0], 3), (std::vector<u64>{kUnit3, 8, 1}));
  }
}

TEST(ObjectSpawns, ThePointSpawnsPassTheVectorAndTheNinthArgument) {
  for (const u32 handler : {kSpawnA, kSpawnB}) {
    SCOPED_TRACE(handler);
    Rows rows({handler});
    StandIns s;
    s.Add(game::kSpawn);
    s.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kT0, 16)});
    // The low half of 0x0001FFFE is 0xFFFE, which sign-extends to -2; the upper 1 is dropped.
    StartCommand(handler, {0x0001FFFE, Bits(1), Bits(2), Bits(3)});
    Frame();
    ASSERT_EQ(s.Calls(game::kSpawn).size(), 1u);
    const RecordedCall& r = s.Calls(game::kSpawn)[0];
    EXPECT_EQ(r.Arg(0), 0xFFFFFFFFFFFFFFFEull);  // the low half, sign-extended
    EXPECT_EQ(std::vector<u64>({r.Arg(1), r.Arg(2), r.Arg(3), r.Arg(5), r.Arg(6), r.Arg(7)}), std::vector<u64>(6, 0));
    EXPECT_EQ(r.windows.at(0), Vec({1, 2, 3, 1}));
    // Eight arguments travel in registers, so the ninth is the first word on the stack. It has to
    // be written as 0, or the spawn would read whatever was there.
    EXPECT_EQ(r.Word(0), 0u);
    EXPECT_FALSE(Running());
  }
}

TEST(ObjectSpawns, ThePlacedSpawnInAnObjectsFrameOrAbsolutely) {
  for (const u64 object : {static_cast<u64>(kBody), u64{0}}) {
    SCOPED_TRACE(object);
    Rows rows({kPlaced});
    StandIns s;
    s.Add(game::kOperand, StandIns::Returns(object));
    s.Add(game::kLocalMatrix);
    s.Capture(game::kLocalMatrix, {StandIns::AtRegister(lifted::kA1, 16), StandIns::AtRegister(lifted::kA2, 16),
                             StandIns::AtRegister(lifted::kA3, 16)});
    s.Add(game::kProduct);
    s.Add(game::kSpawnAtMatrix);
    s.Add(game::kSpawn);
    s.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kT0, 16), StandIns::AtRegister(lifted::kT1, 16)});
    // The two factors differ so that a mix-up shows. Angle operands 4, 8 and -2 become 2, 4 and -1
    // with 0.5 in an object's frame, and 1, 2 and -0.5 with 0.25 in the absolute spawn.
    PutF32(0x0043FA74, 0.5f);
    PutF32(0x0043FA78, 0.25f);
    StartCommand(kPlaced, {12, 2, 6, Bits(1), Bits(2), Bits(3), Bits(4), Bits(8), Bits(-2), Bits(1), Bits(1), Bits(2)});
    Frame();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Args(s.Calls(game::kOperand)[0], 2), (std::vector<u64>{2, 6}));
    if (object != 0) {
      ASSERT_TRUE(CallsAre(s, {game::kOperand, game::kLocalMatrix, game::kProduct, game::kSpawnAtMatrix}));
      const RecordedCall& m = s.Calls(game::kLocalMatrix)[0];
      // In an object's frame x and z change sign before the local matrix is built, so (1, 2, 3)
      // goes in as (-1, 2, -3); the absolute spawn takes the point as it stands.
      EXPECT_EQ(m.windows.at(0), Vec({-1, 2, -3, 1}));
      EXPECT_EQ(m.windows.at(1), Vec({2, 4, -1, 1}));
      EXPECT_EQ(m.windows.at(2), Vec({1, 1, 2, 1}));
      const u32 matrix = static_cast<u32>(m.Arg(0));
      // The product writes back into the local matrix, and that same address then goes to the
      // spawn. The object's own matrix at +64 is just the second factor.
      EXPECT_EQ(Args(s.Calls(game::kProduct)[0], 3), (std::vector<u64>{matrix, kBody + 64, matrix}));
      EXPECT_EQ(Args(s.Calls(game::kSpawnAtMatrix)[0], 7), (std::vector<u64>{12, 0, 0, 0, matrix, 0, 0}));
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{kPlaced + 16, kPlaced + 24, kPlaced + 32, kPlaced + 40}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kOperand, game::kSpawn}));
      const RecordedCall& r = s.Calls(game::kSpawn)[0];
      EXPECT_EQ(r.windows.at(0), Vec({1, 2, 3, 1}));
      EXPECT_EQ(r.windows.at(1), Vec({1, 2, -0.5f, 1}));
      EXPECT_EQ(std::vector<u64>({r.Arg(0), r.Arg(1), r.Arg(2), r.Arg(3), r.Arg(6), r.Arg(7)}),
                (std::vector<u64>{12, 0, 0, 0, 0, 0}));
      EXPECT_EQ(r.Word(0), 0u);
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{kPlaced + 16, kPlaced + 48})) << "the absolute spawn's own place";
    }
  }
}

TEST(ObjectSpawns, TheReportingSpawnStoresTheNumberOrZero) {
  struct Case {
    u64 object, spawned;
    std::vector<float> point;
    u32 stored;
  };
  const u32 made = 0x01360000;
  // The first case turns the point by an identity matrix, so (-1, 2, -3) shows the sign change of
  // x and z alone. In the last case the spawn returns 0, and 0 is stored without a number being
  // taken from an object.
  const std::vector<Case> cases = {
      {kBody, made, {-1, 2, -3, 1}, 0x17},
      {0, made, {1, 2, 3, 1}, 0x17},
      {0, 0, {1, 2, 3, 1}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.object + k.spawned);
    Rows rows({kPlacedReport, game::kTransform});
    StandIns s;
    s.Add(game::kOperand, StandIns::Returns(k.object));
    s.Add(game::kSpawn, StandIns::Returns(k.spawned));
    s.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kT0, 16), StandIns::AtRegister(lifted::kT2, 16)});
    s.Add(game::kStoreInt);
    Put8(made, 0x17);
    // The identity matrix.
    for (u32 i = 0; i < 16; ++i) PutF32(kBody + 64 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    // Operands 6 to 8 are set to 9, a value that none of the checked arguments or vectors may
    // contain: the sixth argument stays 0, and the seventh points to operands 9 to 11, (4, 5, 6).
    StartCommand(kPlacedReport,
                 {5, 1, 2, Bits(1), Bits(2), Bits(3), Bits(9), Bits(9), Bits(9), Bits(4), Bits(5), Bits(6), 0});
    Frame();
    ASSERT_TRUE(CallsAre(s, {game::kOperand, game::kSpawn, game::kStoreInt}));
    const RecordedCall& r = s.Calls(game::kSpawn)[0];
    EXPECT_EQ(r.windows.at(0), Vec({k.point[0], k.point[1], k.point[2], k.point[3]}));
    EXPECT_EQ(r.windows.at(1), Vec({4, 5, 6, 1}));
    EXPECT_EQ(std::vector<u64>({r.Arg(0), r.Arg(1), r.Arg(2), r.Arg(3), r.Arg(5), r.Arg(7)}),
              (std::vector<u64>{5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.Word(0), 0u);
    EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(0), kBlock + 100);
    EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(1), k.stored);
    // The spawn and the store return to the same places with or without the turn into the frame.
    const u32 h = kPlacedReport;
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{h + 16, h + 32, h + 40}));
    EXPECT_FALSE(Running());
  }
}

TEST(ObjectSpawns, ReleaseAndTheType28Word) {
  Rows rows({kReleaseCmd, kType28});
  StandIns s;
  s.Add(game::kRelease);
  // Numbers 0 and -1 name no object and end the command without a call. Number 5 becomes the
  // record address 0x00333480 + 256 * 5.
  for (const i32 n : {0, -1, 5}) {
    StartCommand(kReleaseCmd, {static_cast<u32>(n)});
    Frame();
    EXPECT_FALSE(Running());
  }
  ASSERT_EQ(s.Calls(game::kRelease).size(), 1u);
  EXPECT_EQ(s.Calls(game::kRelease)[0].Arg(0), 0x00333480u + 256 * 5);
  const u32 o = 0x00333480 + 256 * 6, d = 0x01370000;
  // After the case that writes, each case breaks one condition: type 27 instead of 28, a null
  // descriptor, or object number 0. The word at +200 must then keep 0x12.
  for (const auto& [descriptor, type, n, written] : std::vector<std::tuple<u32, u16, i32, bool>>{
           {d, 28, 6, true}, {d, 27, 6, false}, {0, 28, 6, false}, {d, 28, 0, false}}) {
    Put32(o + 32, descriptor);
    Put16(d, type);
    Put32(o + 200, 0x12);
    StartCommand(kType28, {static_cast<u32>(n), 0x99});
    Frame();
    EXPECT_EQ(Get32(o + 200), written ? 0x99u : 0x12u);
    EXPECT_FALSE(Running());
  }
}

TEST(ObjectSpawns, TheTimedEntryNeedsASizeOrALifetime) {
  struct Case {
    float s;
    i32 life;
    bool added;
  };
  // One positive value is enough, either size or lifetime. A size of -2 with lifetime 5 is added,
  // and so is size 1.5 with lifetime -3, while -1 with 0 is not.
  for (const Case& k : {Case{0, 0, false}, Case{-1, 0, false}, Case{0, 5, true}, Case{-2, 5, true}, Case{1.5f, 0, true},
                        Case{1.5f, -3, true}}) {
    SCOPED_TRACE(k.s * 100 + static_cast<float>(k.life));
    Rows rows({kTimed});
    StandIns s;
    s.Add(game::kTimedEntry);
    s.Capture(game::kTimedEntry, {StandIns::AtRegister(lifted::kA2, 16)});
    StartCommand(kTimed, {Bits(1), Bits(2), Bits(3), Bits(0.25f), Bits(0.5f), Bits(0.75f), Bits(k.s),
                          static_cast<u32>(k.life)});
    Frame();
    EXPECT_FALSE(Running());
    ASSERT_EQ(s.Calls(game::kTimedEntry).size(), k.added ? 1u : 0u);
    if (!k.added) continue;
    const RecordedCall& r = s.Calls(game::kTimedEntry)[0];
    EXPECT_EQ(r.Arg(0), 3u);
    EXPECT_EQ(r.Arg(1), 0u);
    // The lifetime is passed on unclamped as a signed 64-bit value, so -3 arrives as
    // 0xFFFFFFFFFFFFFFFD.
    EXPECT_EQ(r.Arg(3), static_cast<u64>(static_cast<i64>(k.life)));
    EXPECT_EQ(r.windows.at(0), Vec({1, 2, 3, 1}));
    EXPECT_EQ(std::vector<u32>(r.fpr.begin(), r.fpr.begin() + 4),
              (std::vector<u32>{Bits(k.s), Bits(0.25f), Bits(0.5f), Bits(0.75f)}));
  }
}

TEST(ValueQueries, ThePartAnglesOfAnObjectOrNothing) {
  for (const u64 object : {static_cast<u64>(kBody), u64{0}}) {
    Rows rows({kPartAngles});
    StandIns s;
    s.Add(game::kOperand, StandIns::Returns(object));
    s.Add(game::kStoreFloat);
    Put32(kBody + 160, 0x01380000);
    // Part 2 starts at 256 * 2 in the array that the word at +160 points to, and its angles lie
    // 144 bytes further on.
    PutBytes(0x01380000 + 256 * 2 + 144, Vec({0.5f, -1, 2}));
    StartCommand(kPartAngles, {1, 3, 2, 0, 0, 0});
    Frame();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Args(s.Calls(game::kOperand)[0], 2), (std::vector<u64>{1, 3}));
    // Without an object nothing is stored, so the three output operands keep their values, unlike
    // the reporting spawns, which store 0.
    ASSERT_EQ(s.Calls(game::kStoreFloat).size(), object ? 3u : 0u);
    const std::vector<float> want = {0.5f, -1, 2};
    for (u32 i = 0; i < s.Calls(game::kStoreFloat).size(); ++i) {
      EXPECT_EQ(s.Calls(game::kStoreFloat)[i].Arg(0), kBlock + 28 + 8 * i);
      EXPECT_EQ(s.Calls(game::kStoreFloat)[i].fpr[0], Bits(want[i]));
    }
  }
}

TEST(ValueQueries, TheOwnIndexAndTheOwnCoordinate) {
  Rows rows({kOwnIndex, kOwnCoord});
  StandIns s;
  // The index is worked back from the address: own - table = 1152, and 1152 / 384 = 3.
  const u32 table = 0x01400000, own = table + 384 * 3;
  s.Add(game::kOperand, StandIns::Returns(own));
  s.Add(game::kStoreInt);
  s.Add(game::kStoreFloat);
  Put32(game::kObjectTableWord, table);
  PutBytes(own + 16, Vec({7, 8, 9}));
  StartCommand(kOwnIndex, {0, 0});
  Frame();
  EXPECT_FALSE(Running());
  StartCommand(kOwnIndex, {0, 1});
  Frame();
  EXPECT_FALSE(Running());
  // The two index commands differ in their second operand, and between them they may make just one
  // store.
  ASSERT_EQ(s.Calls(game::kStoreInt).size(), 1u);
  EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(0), kBlock + 4);
  EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(1), 3u);
  // Checked before the coordinate commands run, so this covers the lookups of the index commands.
  // They ask for the object with -1 and 0 instead of taking a kind and number from the script.
  for (const RecordedCall& r : s.Calls(game::kOperand)) {
    EXPECT_EQ(r.Arg(0), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(r.Arg(1), 0u);
  }
  // Axes 0 to 2 read the floats at +16, +20 and +24, that is 7, 8 and 9. Axis 3 is out of range:
  // it stores nothing but still ends the command.
  for (u32 axis = 0; axis < 4; ++axis) {
    StartCommand(kOwnCoord, {0, axis});
    Frame();
    EXPECT_FALSE(Running());
  }
  ASSERT_EQ(s.Calls(game::kStoreFloat).size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(s.Calls(game::kStoreFloat)[i].Arg(0), kBlock + 4);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[i].fpr[0], Bits(7.0f + static_cast<float>(i)));
  }
}

TEST(Interpolation, LinearAndSmoothWithExactEnds) {
  // The fraction is k / (n - 1), so 1 of 5 is 0.25 and gives 2.5 between 0 and 10; past the end, 5
  // of 5 gives 1.25 and 12.5, with no clamp. A k of 0 or an n of 0 or less yields the start value,
  // and 0 of 1 shows that the start wins over the end. For 1 of 1 the division by zero gives the
  // largest finite float, and the linear result stays at that limit.
  struct Case {
    i32 k, n;
    float linear;
    float t;  // the smooth step's t, or -1 when it is not called
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 5, 0, -1}, {1, 5, 2.5f, 0.25f}, {2, 5, 5, 0.5f}, {3, 5, 7.5f, 0.75f}, {4, 5, 10, -1},
      {5, 5, 12.5f, 1.25f}, {3, 0, 0, -1}, {3, -2, 0, -1}, {0, 1, 0, -1},
      {1, 1, std::bit_cast<float>(0x7F7FFFFFu), std::bit_cast<float>(0x7F7FFFFFu)},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.k * 100 + k.n);
    Rows rows({kLinear, kSmooth});
    StandIns s;
    s.Add(game::kStoreFloat);
    // -77 lies outside anything these cases can compute, so finding it in the store proves that
    // the result of the smooth step is passed on unchanged.
    s.Add(game::kSmoothStep, StandIns::ReturnsFloat(-77.0f));
    StartCommand(kLinear, {Bits(0), Bits(10), static_cast<u32>(k.k), static_cast<u32>(k.n), 0});
    Frame();
    EXPECT_FALSE(Running());
    StartCommand(kSmooth, {Bits(0), Bits(10), static_cast<u32>(k.k), static_cast<u32>(k.n), 0});
    Frame();
    EXPECT_FALSE(Running());
    ASSERT_EQ(s.Calls(game::kStoreFloat).size(), 2u);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].Arg(0), kBlock + 36);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].fpr[0], Bits(k.linear));
    // At the start and at the last step the smooth command skips the curve and stores the same
    // value as the linear one, which keeps the ends exact.
    if (k.t < 0) {
      EXPECT_TRUE(s.Calls(game::kSmoothStep).empty());
      EXPECT_EQ(s.Calls(game::kStoreFloat)[1].fpr[0], Bits(k.linear));
    } else {
      ASSERT_EQ(s.Calls(game::kSmoothStep).size(), 1u);
      const RecordedCall& r = s.Calls(game::kSmoothStep)[0];
      EXPECT_EQ(std::vector<u32>(r.fpr.begin(), r.fpr.begin() + 3), (std::vector<u32>{Bits(0), Bits(10), Bits(k.t)}));
      EXPECT_EQ(s.Calls(game::kStoreFloat)[1].fpr[0], Bits(-77.0f));
    }
  }
  Rows rows({kNoOp});
  StartCommand(kNoOp, {});
  // Called directly and not through Frame, so that the registers can be set beforehand and read
  // afterwards. The handler has to leave both result registers alone and still end the command.
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kBlock)});
  ctx.gpr[lifted::kV0] = 5;
  ctx.gpr[lifted::kV1] = 6;
  CallGuest(ctx, kNoOp);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 5u);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 6u);
  EXPECT_FALSE(Running());
}

}  // namespace
