// Tests of the single save loader, the memory-card scan with its outcome and the save entry
// query (generated/guest/lifted_009/001af458.cpp), frame by frame as the card operation driver
// calls them, with the memory-card layer, the print, the string copy and the failure ending as
// scripted stand-ins and the real find of the save list entry; the cases are the documented edge
// cases with their numbers.
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001af458_kit.h"

namespace {

using namespace save_layer;

// Checks guest save and memory-card routines by preparing guest memory, calling one routine per
// simulated frame and comparing answers, memory and recorded calls with expected values. The start
// tests call a routine once. Load and ScanRun drive the step routines through Run, which stops at
// the first nonzero answer. Progress between frames lives in the guest operation block at kOpPort
// and in the card records, so a second Run continues where the first stopped. Build the fixture
// first, then set the operation and scripted results, then run, because the constructors and
// LoadCard lay the records afresh.
constexpr u32 kMainData = 0x01330000, kInfo = 0x01350000;

// ---- the single save loader ----

TEST(SaveLoadStart, StartsOperationFiveOrRefusesAsTheRecordAllows) {
  // Port numbers count from 1 here. The highest number accepted depends on the kind byte: 8 is
  // refused for kinds 0 and 1 but accepted for kind 2. The last case is refused only because
  // operation code 6 is already set.
  struct Case {
    const char* what;
    u32 port_number, n;
    u8 kind;
    u32 buffer;
    u16 code;
    i32 v0;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"kind S, port 1, 3", 1, 3, 0, kMainData, 0, 0},
      {"kind E, port 2, 8", 2, 8, 1, kMainData, 0, -1},
      {"kind byte 2, port 2, 8", 2, 8, 2, kMainData, 0, 0},
      {"kind S, 8", 1, 8, 0, kMainData, 0, -1},
      {"n = -1", 1, 0xFFFFFFFF, 0, kMainData, 0, -1},
      {"no buffer", 1, 1, 0, 0, 0, -1},
      {"a scan runs", 2, 1, 1, kMainData, 6, -1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kStartLoad});
    SaveRecords();
    const u32 rec = k.port_number == 1 ? kRecord0 : kRecord1;
    Put32(rec, k.buffer);
    Put8(rec + 0x17, k.kind);
    // The poison comes before the operation code is set; in the other order it would overwrite the
    // code and the start would look refused because of a running operation.
    Poison(game::kOpPort, 32);
    Put16(game::kOpCode, k.code);
    MemorySnapshot snap({{game::kOpPort, 32}, {kRecord0, 0x200}});
    EXPECT_EQ(Call(game::kStartLoad, {k.port_number, Arg32(k.n)}, Returns::kWord).Word(), k.v0);
    // A refusal must leave both the operation block and the save records exactly as they were.
    if (k.v0 != 0) {
      EXPECT_EQ(snap.ChangesOutside({}), "");
      continue;
    }
    // Starting from the poison value proves which bytes the start leaves alone: offsets 8 to 0x0F
    // and 0x18 to 0x1F must still read 0xCD.
    std::vector<u8> want(32, 0xCD);
    want[0] = static_cast<u8>(k.port_number - 1);
    want[1] = want[2] = want[3] = 0;
    // The save number is stored as a little-endian word, so 3 becomes 03 00 00 00 at offsets 4 to
    // 7. The port at offset 0 counts from 0, so port number 2 is stored as 1.
    for (int b = 0; b < 4; ++b) want[4 + b] = static_cast<u8>(k.n >> (8 * b));
    want[0x10] = 5;
    want[0x11] = 0;
    want[0x12] = 5;
    want[0x13] = 0;
    for (int b = 0x14; b < 0x18; ++b) want[b] = 0;
    EXPECT_EQ(GetBytes(game::kOpPort, 32), want);
    EXPECT_EQ(snap.ChangesOutside({{game::kOpPort, 32}}), "");
  }
}

struct Load {
  Rows rows{game::kSaveLoadStep};
  StandIns s;
  CardLayer card;
  Load() {
    card.Install(s);
    s.Add(game::kSprintf);
    s.Capture(game::kSprintf, {StandIns::At(game::kLoaderCode, 4)});
    s.Add(game::kCardFailureStep, StandIns::Returns(Arg32(0xFFFFFFFF)));
  }
  // Returns one answer per frame, including the final nonzero one, so the length shows how many
  // frames the work took. The frame limit keeps a loader that never finishes from hanging the
  // test.
  std::vector<i32> Run(int frames) {
    std::vector<i32> out;
    for (int f = 0; f < frames; ++f) {
      out.push_back(Step(game::kSaveLoadStep));
      if (out.back() != 0) break;
    }
    return out;
  }
};

// Unlike the start routine's argument, the port here counts from 0. Only three code characters are
// poisoned and the fourth byte is zeroed beforehand, so the terminator is present even if the
// loader writes just the three characters.
void LoadCard(u32 port, u8 kind, u32 n) {
  SaveRecords();
  const u32 rec = port ? kRecord1 : kRecord0;
  Put32(rec, kMainData);
  Put8(rec + 0x17, kind);
  Poison(game::kLoaderCode, 3);
  Put8(game::kLoaderCode + 3, 0);
  Operation(port, 5, n);
}

TEST(SaveLoader, ReadsTheSaveIntoTheMainDataBufferWhenTheLayerIsIdle) {
  struct Case {
    u32 port;
    u8 kind;
    u32 n;
    std::vector<u8> code;
    u32 size;
  };
  // The kind selects both the letter and the read size: kind 0 with number 3 gives S03 and 0x7430
  // bytes, while kind 2 with number 8 gives E08 and 0x4420 bytes.
  for (const Case& k : {Case{0, 0, 3, {'S', '0', '3', 0}, 0x7430}, Case{1, 2, 8, {'E', '0', '8', 0}, 0x4420}}) {
    SCOPED_TRACE(k.n);
    Load l;
    LoadCard(k.port, k.kind, k.n);
    l.card.results = {72};
    l.card.running = 2;  // another request still runs for two polls
    const std::vector<i32> answers = l.Run(20);
    // Busy twice; then the name and the request in one call; then two polls of the read.
    EXPECT_EQ(answers, (std::vector<i32>{0, 0, 0, 0, 1}));
    ASSERT_EQ(l.s.Calls(game::kSprintf).size(), 1u);
    const RecordedCall& p = l.s.Calls(game::kSprintf)[0];
    EXPECT_EQ(p.Arg(0), game::kLoaderPath);
    EXPECT_EQ(p.Arg(1), game::kMainFormat);
    EXPECT_EQ(p.Arg(2), game::kPrefix);
    EXPECT_EQ(p.Arg(3), game::kLoaderCode);
    EXPECT_EQ(p.Arg(4), game::kPrefix);
    EXPECT_EQ(p.Arg(5), game::kLoaderCode);
    EXPECT_EQ(p.windows.at(0), k.code);
    ASSERT_EQ(l.s.Calls(game::kReadRequest).size(), 1u);
    const RecordedCall& r = l.s.Calls(game::kReadRequest)[0];
    EXPECT_EQ(r.Arg(0), k.port);
    EXPECT_EQ(r.Arg(1), 0u);
    EXPECT_EQ(r.Arg(2), game::kLoaderPath);
    EXPECT_EQ(r.Arg(3), kMainData);
    EXPECT_EQ(r.Arg(4), k.size);
    // The return address identifies the call site: a MIPS call returns 8 bytes past its jump, so
    // this one sits at offset 24 of the step routine.
    EXPECT_EQ(r.Ra(), game::kSaveLoadStep + 32);
    EXPECT_EQ(Get8(game::kOpStep), 2u);
    EXPECT_TRUE(l.s.Calls(game::kCardFailureStep).empty());
  }
}

TEST(SaveLoader, RefusalsResultsAndOddStepsAsDocumented) {
  {
    Load l;
    LoadCard(0, 1, 2);
    // Four refusals are tolerated: frames 1 to 4 are refused, frame 5 is accepted, frame 6 polls
    // and frame 7 finishes. Acceptance also resets the refusal count to 0.
    l.card.answers[game::kReadRequest] = {1, 1, 1, 1};
    l.card.results = {72};
    EXPECT_EQ(l.Run(20), (std::vector<i32>{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Get8(game::kOpRefusals), 0u);
    EXPECT_EQ(l.s.Calls(game::kSprintf).size(), 1u);  // the refused requests repeat step 1 only
  }
  {
    Load l;
    LoadCard(0, 1, 2);
    // The fifth refusal in a row ends the load through the failure step, with the count left at 5
    // and the step still at 1.
    l.card.answers[game::kReadRequest] = {1, 1, 1, 1, 1};
    EXPECT_EQ(l.Run(20).back(), -1);
    EXPECT_EQ(Get8(game::kOpRefusals), 5u);
    EXPECT_EQ(Get8(game::kOpStep), 1u);
    EXPECT_EQ(l.s.Calls(game::kCardFailureStep)[0].Ra(), game::kSaveLoadStep + 40);
  }
  // Success needs both the expected result 72 and an end value that is not negative. The first
  // case breaks only the result (71), the second only the end value (-6), and both reach the same
  // failure call.
  for (const i32 end : {0, -6}) {
    Load l;
    LoadCard(0, 1, 2);
    l.card.results = {end == 0 ? 71u : 72u};
    l.card.ends = {end};
    EXPECT_EQ(l.Run(20).back(), -1);
    EXPECT_EQ(l.s.Calls(game::kCardFailureStep)[0].Ra(), game::kSaveLoadStep + 64);
  }
  // Step values without work of their own, including one that is negative as a signed byte, answer
  // 0 and make no calls, so the operation simply stays pending.
  for (const u8 step : {3, 0x80}) {
    Load l;
    LoadCard(0, 1, 2);
    Put8(game::kOpStep, step);
    EXPECT_EQ(Step(game::kSaveLoadStep), 0);
    EXPECT_TRUE(l.s.Order().empty());
  }
}

// ---- the memory-card scan ----

TEST(ScanStart, StartsOperationSixOrRefuses) {
  for (const u16 code : {0, 4}) {
    Rows rows({game::kStartScan});
    Poison(game::kOpPort, 32);
    Put16(game::kOpCode, code);
    MemorySnapshot snap({{game::kOpPort, 32}});
    const CallResult r = Call(game::kStartScan, {}, Returns::kWordPair);
    EXPECT_EQ(r.Word(), code == 0 ? 0 : -1);
    // The second result register holds 6 whether the scan was started or refused.
    EXPECT_EQ(r.v1, 6u);
    if (code != 0) {
      EXPECT_EQ(snap.ChangesOutside({}), "");
      continue;
    }
    // The scan start writes neither port nor number: the first 16 bytes must keep their poison,
    // unlike those of a load start.
    std::vector<u8> want(32, 0xCD);
    want[0x10] = 6;
    want[0x11] = 0;
    want[0x12] = 6;
    want[0x13] = 0;
    for (int b = 0x14; b < 0x18; ++b) want[b] = 0;
    EXPECT_EQ(GetBytes(game::kOpPort, 32), want);
  }
}

struct ScanRun {
  Rows rows{game::kCardScanStep, game::kSlotTest};
  StandIns s;
  CardLayer card;
  u32 type[2] = {2, 2};
  u32 free[2] = {0, 0};
  ScanRun() {
    card.Install(s);
    s.Add(game::kCardTypeOf, [this](Context& c) { c.gpr[lifted::kV0] = Arg32(type[c.gpr[lifted::kA0] & 1]); });
    s.Add(game::kCardFree, [this](Context& c) { c.gpr[lifted::kV0] = Arg32(free[c.gpr[lifted::kA0] & 1]); });
    SaveRecords();
    // The step routine branches through this table in guest memory, so it has to be in place
    // before the first step.
    PutJumpTable(game::kScanSteps, {0x001B1100, 0x001B1160, 0x001B1260, 0x001B12C0, 0x001B1320});
    Operation(0, 6);
    // Poisoned after the operation is set up, so that a scan depending on the port or number
    // fields would show.
    Poison(game::kOpPort, 8);
  }
  std::vector<i32> Run(int frames) {
    std::vector<i32> out;
    for (int f = 0; f < frames; ++f) {
      out.push_back(Step(game::kCardScanStep));
      if (out.back() != 0) break;
    }
    return out;
  }
  // Takes a port number counting from 1 and gives back both result registers: v0 is the outcome
  // code, v1 is compared with the card type.
  GuestResult Outcome(u32 port_number) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {port_number});
    return CallGuest(ctx, game::kSlotTest, Returns::kNothing);
  }
};

TEST(CardScan, AUsableCardWithRoomEndsOnPortZero) {
  ScanRun scan;
  scan.card.results = {0};
  // 70 is the smallest free space that counts as enough room; the next test uses 69 for the other
  // side of the limit.
  scan.free[0] = 70;
  MemorySnapshot snap({{kRecord1, 32}});
  // Check request, two polls, type and space.
  EXPECT_EQ(scan.Run(20), (std::vector<i32>{0, 0, 0, 1}));
  // Record offsets used in these tests: 0x10 free space, 0x14 card type, 0x15 status, 0x16 number
  // of saves found, 0x1A usable flag.
  EXPECT_EQ(Get32(kRecord0 + 0x10), 70u);
  EXPECT_EQ(Get8(kRecord0 + 0x14), 2u);
  EXPECT_EQ(Get8(kRecord0 + 0x15), 0u);
  EXPECT_EQ(Get8(kRecord0 + 0x19), 1u);
  EXPECT_EQ(Get8(kRecord0 + 0x1A), 1u);
  EXPECT_EQ(Get8(game::kOpStep), 2u);
  EXPECT_EQ(snap.ChangesOutside({}), "");
  EXPECT_EQ(scan.Outcome(1).v0, 0u);
  EXPECT_EQ(scan.s.Calls(game::kCheckRequest)[0].Arg(0), 0u);
  EXPECT_EQ(scan.s.Calls(game::kCheckRequest)[0].Ra(), game::kCardScanStep + 24);
}

TEST(CardScan, LittleRoomAndNoSaveGoesOnToPortOne) {
  ScanRun scan;
  scan.card.results = {0, 0, 0, 0};
  scan.card.listed = 0;
  scan.free[0] = 69;
  scan.free[1] = 100;
  const std::vector<i32> answers = scan.Run(30);
  EXPECT_EQ(answers.back(), 1);
  EXPECT_EQ(Get8(kRecord0 + 0x16), 0u);
  EXPECT_EQ(Get32(kRecord0 + 0x10), 69u);
  // Port one having room does not alter port zero's outcome, which stays 8: too little space and
  // no saves.
  EXPECT_EQ(scan.Outcome(1).v0, 8u);
  EXPECT_EQ(Get32(kRecord1 + 0x10), 100u);
  // The states run in fives per port: 7 is 5 + 2, matching the state 2 in which port zero ends
  // when it has room.
  EXPECT_EQ(Get8(game::kOpStep), 7u);
  const RecordedCall& list = scan.s.Calls(game::kListRequest)[0];
  EXPECT_EQ(list.Arg(0), 0u);
  EXPECT_EQ(list.Arg(2), game::kScanPattern);
  EXPECT_EQ(list.Arg(3), 0u);
  EXPECT_EQ(list.Arg(4), 8u);
  EXPECT_EQ(list.Arg(5), kListing);
  EXPECT_EQ(scan.s.Calls(game::kCheckRequest)[1].Arg(0), 1u);
}

TEST(CardScan, SavesFoundEndTheScanOnPortZero) {
  ScanRun scan;
  scan.card.results = {0, 0};
  scan.card.listed = 3;
  // 20 is below the limit of 70, yet the three saves found are enough for outcome 0 and port one
  // is not scanned.
  scan.free[0] = 20;
  EXPECT_EQ(scan.Run(30).back(), 1);
  EXPECT_EQ(Get8(kRecord0 + 0x16), 3u);
  EXPECT_EQ(Get8(game::kOpStep), 4u);
  EXPECT_EQ(scan.Outcome(1).v0, 0u);
}

TEST(CardScan, CheckResultsOfBothPorts) {
  struct Case {
    const char* what;
    std::deque<u32> results;
    u8 step;         // the state the scan ends in
    u16 status0;     // R0 +0x1c
    u32 outcome0, outcome1;
  };
  // Result 1 is treated as an empty port and 100 as a failure. 0xFFFFFFF6 is -10 as a signed word
  // and ends up like an empty port. All three cases go on to port one and end in its state 6.
  const std::vector<Case> cases = {
      {"both empty", {1, 1}, 6, 2, 2, 2},
      {"failure on port 0, empty port 1", {100, 1}, 6, 1, 1, 2},
      {"negative result", {0xFFFFFFF6, 1}, 6, 2, 2, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ScanRun scan;
    scan.card.results = k.results;
    EXPECT_EQ(scan.Run(30).back(), 1);
    EXPECT_EQ(Get8(game::kOpStep), k.step);
    EXPECT_EQ(Get16(kRecord0 + 0x1C), k.status0);
    EXPECT_EQ(scan.Outcome(1).v0, k.outcome0);
    EXPECT_EQ(scan.Outcome(2).v0, k.outcome1);
    if (k.status0 == 2) {
      EXPECT_EQ(Get8(kRecord0 + 0x14), 0u);
      EXPECT_EQ(scan.Outcome(1).v1, 0u);
    } else {
      EXPECT_EQ(Get8(kRecord0 + 0x15), 2u);
    }
  }
}

TEST(CardScan, AnUnformattedCardIsReadFiveTimesThenEndsAtTheType) {
  ScanRun scan;
  // Result 3 is read again on each frame until the count reaches 5; only then is it accepted and
  // the scan moves to step 2, with the usable flag left at 0.
  scan.card.results = {3};
  scan.type[0] = 0;
  std::vector<i32> answers = scan.Run(7);
  // The request, a poll while it runs, then five readings of the result.
  EXPECT_EQ(answers, (std::vector<i32>{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Get16(kRecord0 + 0x1C), 3u);
  EXPECT_EQ(Get8(game::kOpStep), 2u);
  EXPECT_EQ(Get8(game::kOpRefusals), 5u);
  EXPECT_EQ(Get8(kRecord0 + 0x19), 1u);
  EXPECT_EQ(Get8(kRecord0 + 0x1A), 0u);
  // Step 2 repeats until the type reads 2, then ends: not formatted.
  EXPECT_EQ(scan.Run(2), (std::vector<i32>{0, 0}));
  scan.type[0] = 2;
  // Two frames are allowed but one answer comes back, because Run stops at the first nonzero one.
  EXPECT_EQ(scan.Run(2), (std::vector<i32>{1}));
  EXPECT_EQ(Get8(kRecord0 + 0x15), 0u);
  // Outcome 0 despite no free space, because a card that is not usable is answered before space
  // and saves are looked at.
  EXPECT_EQ(scan.Outcome(1).v0, 0u);
  EXPECT_EQ(scan.Outcome(1).v1, 2u);
}

TEST(CardScan, FiveRefusedChecksEndWithoutTouchingPortOne) {
  ScanRun scan;
  scan.card.answers[game::kCheckRequest] = {1, 1, 1, 1, 1};
  MemorySnapshot snap({{kRecord1, 32}});
  // Running out of attempts ends the scan with 1, not -1; the failure shows in the record's status
  // instead.
  EXPECT_EQ(scan.Run(10), (std::vector<i32>{0, 0, 0, 0, 1}));
  EXPECT_EQ(Get16(kRecord0 + 0x1C), 1u);
  EXPECT_EQ(Get8(kRecord0 + 0x15), 2u);
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

TEST(CardScan, ANegativeStateMakesNoCall) {
  // Both values are negative when the state is read as a signed byte.
  for (const u8 state : {0xFF, 0x81}) {
    ScanRun scan;
    Put8(game::kOpStep, state);
    MemorySnapshot snap({{kRecord0, 0x200}, {game::kOpPort, 32}});
    EXPECT_EQ(Step(game::kCardScanStep), 0);
    EXPECT_TRUE(scan.s.Order().empty());
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

TEST(ScanOutcome, TheCodesInTheirOrder) {
  struct Case {
    u8 status, type, usable, count;
    i32 space;
    u32 v0;
  };
  // Status is tested first, then type, usable flag, space and saves; without the earlier tests the
  // first two cases would give 8. Count 0xFF and space -1 must be read as signed: taken as
  // unsigned, either would look like plenty and give 0.
  for (const Case& k : {Case{2, 2, 1, 0, 0, 1}, Case{0, 3, 1, 0, 0, 2}, Case{0, 2, 0, 0, 0, 0},
                        Case{0, 2, 1, 0, 70, 0}, Case{0, 2, 1, 0, 69, 8}, Case{0, 2, 1, 0xFF, -1, 8},
                        Case{0, 2, 1, 2, 10, 0}}) {
    Rows rows({game::kSlotTest});
    SaveRecords();
    Put8(kRecord1 + 0x15, k.status);
    Put8(kRecord1 + 0x14, k.type);
    Put8(kRecord1 + 0x1A, k.usable);
    Put8(kRecord1 + 0x16, k.count);
    Put32(kRecord1 + 0x10, static_cast<u32>(k.space));
    const CallResult r = Call(game::kSlotTest, {2}, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0) << static_cast<int>(k.type) << " " << k.space;
    if (k.v0 == 2) {
      EXPECT_EQ(r.v1, 3u);
    }
  }
}

// ---- the save entry query ----

TEST(SaveEntryQuery, DescribesTheEntryOfTheNumberByKind) {
  // The flag word's upper digit holds the save number: 0x51 is number 5 and 0x61 number 6. Bit 4
  // marks the damaged entry (0x55) and bit 8 the missing header (0x59).
  struct Case {
    const char* what;
    u8 kind;
    u32 n;
    u32 flags;  // entry 1's flag word (entry 0 holds number 6)
    i32 v0;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"kind E, number 5", 1, 5, 0x51, 0},
      {"kind S, number 5", 0, 5, 0x51, 0},
      {"damaged kind E", 1, 5, 0x55, -2},
      {"missing header kind S", 0, 5, 0x59, -2},
      {"no entry of number 3", 0, 3, 0x51, -1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kEntryQuery, game::kSaveEntryFind});
    StandIns s;
    s.Add(game::kStringCopy);
    SaveRecords();
    // Two entries are in use, so a query for number 5 has to pass over entry 0 first.
    Put8(kRecord0 + 0x16, 2);
    Put8(kRecord0 + 0x17, k.kind);
    Put32(Entry(0), 0x61);
    Put32(Entry(1), k.flags);
    Put16(Entry(1) + 0x1C, 0xFFFF);
    Put32(Entry(1) + 0x20, 0x12345678);
    Poison(kInfo, 0x30);
    MemorySnapshot snap({{kInfo, 0x30}});
    EXPECT_EQ(Call(game::kEntryQuery, {kInfo, 1, k.n}, Returns::kWord).Word(), k.v0);
    std::vector<std::pair<u32, u32>> changed;
    if (k.v0 == -1) {
      // When nothing is found, only the word at 0x20 is cleared; the rest of the block keeps its
      // poison.
      EXPECT_EQ(Get32(kInfo + 0x20), 0u);
      EXPECT_TRUE(s.Calls(game::kStringCopy).empty());
      EXPECT_EQ(snap.ChangesOutside({{kInfo + 0x20, 4}}), "");
      continue;
    }
    EXPECT_EQ(Get32(kInfo + 0x24), 5u);
    if (k.v0 == -2) {
      EXPECT_EQ(Get32(kInfo + 0x20), 0u);
      ASSERT_EQ(s.Calls(game::kStringCopy).size(), 1u);
      EXPECT_EQ(s.Calls(game::kStringCopy)[0].Arg(1), Entry(1) + 2);
      EXPECT_EQ(snap.ChangesOutside({{kInfo + 0x20, 8}}), "");
    } else if (k.kind != 0) {
      // Kind E data sits in an array indexed by number: 5 * 0x4420 = 0x154A0, with the same size
      // per save that the loader reads.
      EXPECT_EQ(Get32(kInfo + 0x20), kKindEArray + 0x154A0);
      EXPECT_TRUE(s.Calls(game::kStringCopy).empty());
      EXPECT_EQ(snap.ChangesOutside({{kInfo + 0x20, 8}}), "");
    } else {
      ASSERT_EQ(s.Calls(game::kStringCopy).size(), 1u);
      EXPECT_EQ(s.Calls(game::kStringCopy)[0].Arg(0), kInfo);
      EXPECT_EQ(s.Calls(game::kStringCopy)[0].Arg(1), Entry(1) + 2);
      // The halfword 0xFFFF is sign-extended to a full word, giving -1.
      EXPECT_EQ(Get32(kInfo + 0x28), 0xFFFFFFFFu);
      EXPECT_EQ(Get32(kInfo + 0x2C), 0x12345678u);
      // For this kind the word at 0x20 is not written at all, so a caller finds its previous
      // contents there.
      EXPECT_EQ(snap.ChangesOutside({{kInfo + 0x24, 12}}), "");
    }
  }
  // A null destination and the number 8 are both refused before the entry search is called, and
  // nothing is written.
  for (const auto& args : {std::vector<u64>{0, 1, 2}, std::vector<u64>{kInfo, 1, 8}}) {
    Rows rows({game::kEntryQuery});
    StandIns s;
    s.Add(game::kSaveEntryFind);
    Poison(kInfo, 0x30);
    MemorySnapshot snap({{kInfo, 0x30}});
    EXPECT_EQ(Call(game::kEntryQuery, {args[0], args[1], args[2]}, Returns::kWord).Word(), -1);
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

}  // namespace
