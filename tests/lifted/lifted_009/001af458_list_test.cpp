// Tests of the kind E save list scan (generated/guest/lifted_009/001af458.cpp), called frame by
// frame as the card operation driver calls it, with the memory-card layer, the C library's fill
// and print and the failure ending as scripted stand-ins and the real entry table reset; the
// cases are the documented edge cases with their numbers.
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001af458_kit.h"

namespace {

using namespace save_layer;

constexpr u32 kCode = kTestSp - 16;  // the name code in the scan's 16-byte frame
const std::string kDamageText = "** damaged save data **..";  // 25 characters, 27 bytes with padding

// The step table: ten code addresses inside the routine.
void StepTable() {
  PutJumpTable(game::kListSteps, {0x001AF4C0, 0x001AF520, 0x001AF5A0, 0x001AF600, 0x001AF7A0, 0x001AF800, 0x001AF880,
                        0x001AF960, 0x001AF9C0, 0x001AFA60});
}

// A card in port `port` checked as usable (type 2, status 0, both flags), kind E, with the
// listed directories' save numbers as two digits at name characters 13 and 14.
void Card(u32 port, const std::vector<std::string>& numbers) {
  SaveRecords();
  StepTable();
  const u32 rec = port ? kRecord1 : kRecord0;
  Put8(rec + 0x14, 2);
  Put8(rec + 0x15, 0);
  Put8(rec + 0x17, 1);
  Put8(rec + 0x19, 1);
  Put8(rec + 0x1A, 1);
  Poison(kListing, 8 * 64);
  for (size_t i = 0; i < numbers.size(); ++i) {
    Put8(kListing + 64 * static_cast<u32>(i) + 0x2D, static_cast<u8>(numbers[i][0]));
    Put8(kListing + 64 * static_cast<u32>(i) + 0x2E, static_cast<u8>(numbers[i][1]));
  }
  Put8(game::kNameCodeFirst, 0x51);
  std::vector<u8> text(kDamageText.begin(), kDamageText.end());
  text.push_back(0);
  text.push_back(0x7E);  // 27 bytes; the byte after them is not copied
  text.push_back(0x7F);
  PutBytes(game::kPlaceholder, text);
  Operation(port, 3);
}

struct Scan {
  Rows rows{game::kListKindESaves, game::kSlotsReset};
  StandIns s;
  CardLayer card;
  Scan() {
    card.Install(s);
    s.Add(game::kFill);
    s.Add(game::kSprintf);
    s.Capture(game::kSprintf, {StandIns::AtRegister(lifted::kA3, 4)});
    s.Add(game::kCardFailureStep, StandIns::Returns(Arg32(0xFFFFFFFF)));
  }
  // Calls the scan once per frame until it answers other than 0 or `frames` calls were made;
  // the answers.
  std::vector<i32> Run(int frames) {
    std::vector<i32> out;
    for (int f = 0; f < frames; ++f) {
      out.push_back(Step(game::kListKindESaves));
      if (out.back() != 0) break;
    }
    return out;
  }
  std::vector<u32> ReadSlots() const {
    std::vector<u32> slots;
    for (const RecordedCall& r : s.Calls(game::kReadRequest)) slots.push_back(static_cast<u32>(r.Arg(3)));
    return slots;
  }
};

u32 Slot(u32 n) { return kKindEArray + n * 0x4420; }

TEST(KindEListScan, SavesOneThreeAndSixAreListedReadAndTestedInTurn) {
  Scan scan;
  Card(1, {"06", "01", "03"});
  scan.card.listed = 3;
  scan.card.results = {0, 72, 46, 72, 46, 72, 46};
  const std::vector<i32> answers = scan.Run(40);
  // Check, list request, two frames of listing, numbers; per save: read request, two frames of
  // read, existence request, two frames of test.
  ASSERT_EQ(answers.size(), 5u + 3 * 6u);
  EXPECT_EQ(answers.back(), 1);
  EXPECT_EQ(Get32(Entry(0)), 0xCD00CD13u);
  EXPECT_EQ(Get32(Entry(1)), 0xCD00CD33u);
  EXPECT_EQ(Get32(Entry(2)), 0xCD00CD63u);
  for (u32 i = 3; i < 8; ++i) EXPECT_EQ(Get32(Entry(i)), 0xCD00CD02u) << i;
  EXPECT_EQ(Get8(kRecord1 + 0x15), 1u);
  EXPECT_EQ(Get8(kRecord1 + 0x16), 3u);
  EXPECT_EQ(Get8(kRecord1 + 0x18), 0u);
  EXPECT_EQ(Get8(kRecord1 + 0x1B), 1u);
  EXPECT_EQ(Get8(game::kOpStep), 9u);
  EXPECT_EQ(Get8(game::kOpRefusals), 0u);
  EXPECT_EQ(Get32(game::kScanIndex), 3u);
  EXPECT_EQ(GetBytes(Entry(0) + 2, 1), std::vector<u8>{0});  // no damage text
  EXPECT_EQ(scan.ReadSlots(), (std::vector<u32>{Slot(1), Slot(3), Slot(6)}));
  // The listing request.
  ASSERT_EQ(scan.s.Calls(game::kListRequest).size(), 1u);
  const RecordedCall& list = scan.s.Calls(game::kListRequest)[0];
  EXPECT_EQ(list.Arg(0), 1u);
  EXPECT_EQ(list.Arg(1), 0u);
  EXPECT_EQ(list.Arg(2), game::kListPattern);
  EXPECT_EQ(list.Arg(3), 0u);
  EXPECT_EQ(list.Arg(4), 8u);
  EXPECT_EQ(list.Arg(5), kListing);
  // Every read: port 1, slot 0, the path, 0x4420 bytes; every test: port 1, slot 0, the path.
  for (const RecordedCall& r : scan.s.Calls(game::kReadRequest)) {
    EXPECT_EQ(r.Arg(0), 1u);
    EXPECT_EQ(r.Arg(1), 0u);
    EXPECT_EQ(r.Arg(2), game::kPath);
    EXPECT_EQ(r.Arg(4), 0x4420u);
  }
  for (const RecordedCall& r : scan.s.Calls(game::kExistRequest)) {
    EXPECT_EQ(r.Arg(0), 1u);
    EXPECT_EQ(r.Arg(2), game::kPath);
  }
  // The names: main data, then icon header, for each save; the name code "E" and two digits.
  const auto& prints = scan.s.Calls(game::kSprintf);
  ASSERT_EQ(prints.size(), 6u);
  const char* digits[] = {"01", "03", "06"};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const RecordedCall& p = prints[i];
    EXPECT_EQ(p.Arg(0), game::kPath);
    EXPECT_EQ(p.Arg(1), i % 2 == 0 ? game::kMainFormat : game::kIconFormat);
    EXPECT_EQ(p.Arg(2), game::kPrefix);
    EXPECT_EQ(p.Arg(3), kCode);
    if (i % 2 == 0) {
      EXPECT_EQ(p.Arg(4), game::kPrefix);
      EXPECT_EQ(p.Arg(5), kCode);
    }
    const std::vector<u8> want = {'E', static_cast<u8>(digits[i / 2][0]), static_cast<u8>(digits[i / 2][1]), 0};
    EXPECT_EQ(p.windows.at(0), want);
  }
  // The name code's fill at every call: 3 bytes from its second byte.
  ASSERT_EQ(scan.s.Calls(game::kFill).size(), answers.size());
  EXPECT_EQ(scan.s.Calls(game::kFill)[0].Arg(0), kCode + 1);
  EXPECT_EQ(scan.s.Calls(game::kFill)[0].Arg(1), 0u);
  EXPECT_EQ(scan.s.Calls(game::kFill)[0].Arg(2), 3u);
  EXPECT_EQ(scan.s.Calls(game::kFill)[0].Ra(), game::kListKindESaves + 16);
  EXPECT_TRUE(scan.s.Calls(game::kCardFailureStep).empty());
}

TEST(KindEListScan, CountsFreeNumberAndRoomFromTheListedNumbers) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<u32> numbers;  // the entries' save numbers in order
    u8 free, room;
  };
  const std::vector<Case> cases = {
      {"eight saves", {"07", "06", "05", "04", "03", "02", "01", "00"}, {0, 1, 2, 3, 4, 5, 6, 7}, 0, 0},
      {"0, 1, 2: free 3", {"02", "00", "01"}, {0, 1, 2}, 3, 1},
      {"number 9 gives no bit: numbers repeat", {"09", "04"}, {4, 4}, 0, 1},
      {"non-digits and 12 contribute nothing", {"1A", "12", "05", "02"}, {2, 5, 2, 5}, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scan scan;
    Card(0, k.names);
    scan.card.listed = static_cast<u32>(k.names.size());
    // Stop after the numbers (frame 5): step 4 then runs into the read request.
    scan.card.answers[game::kReadRequest] = {1};
    scan.Run(6);
    for (size_t i = 0; i < k.numbers.size(); ++i) {
      EXPECT_EQ(Get32(Entry(static_cast<u32>(i))), 0xCD00CD03u | k.numbers[i] << 4) << i;
    }
    EXPECT_EQ(Get8(kRecord0 + 0x16), k.names.size());
    EXPECT_EQ(Get8(kRecord0 + 0x18), k.free);
    EXPECT_EQ(Get8(kRecord0 + 0x1B), k.room);
    EXPECT_EQ(Get8(game::kOpStep), 5u);
    EXPECT_EQ(Get8(game::kOpRefusals), 1u);
  }
}

TEST(KindEListScan, AnEmptyCardEndsAtOnceUnlessTheCardChanged) {
  for (const u32 info : {0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(info);
    Scan scan;
    Card(0, {});
    scan.card.listed = 0;
    scan.card.last_info = info;
    const std::vector<i32> answers = scan.Run(10);
    EXPECT_EQ(answers, (std::vector<i32>{0, 0, 0, 0, info == 0 ? 1 : -1}));
    EXPECT_EQ(scan.s.Calls(game::kCardFailureStep).size(), info == 0 ? 0u : 1u);
    EXPECT_EQ(Get8(kRecord0 + 0x16), 0u);
    EXPECT_EQ(Get8(kRecord0 + 0x1B), info == 0 ? 1u : 0u);
    EXPECT_EQ(Get8(kRecord0 + 0x18), 0u);
    EXPECT_EQ(Get8(game::kOpStep), info == 0 ? 4u : 3u);
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Get32(Entry(i)) & 1, 0u);
    ASSERT_EQ(scan.s.Calls(game::kLastInfo).size(), 1u);
    EXPECT_EQ(scan.s.Calls(game::kLastInfo)[0].Arg(0), 0u);
  }
}

TEST(KindEListScan, ADamagedReadAndAMissingIconHeaderAreMarkedWithTheDamageText) {
  // Save 2 of three fails its read (71), save 5 has no icon header (45).
  Scan scan;
  Card(0, {"02", "05", "07"});
  scan.card.listed = 3;
  scan.card.results = {0, 71, 72, 45, 72, 46};
  const std::vector<i32> answers = scan.Run(40);
  EXPECT_EQ(answers.back(), 1);
  EXPECT_EQ(scan.ReadSlots(), (std::vector<u32>{Slot(2), Slot(5), Slot(7)}));
  EXPECT_EQ(scan.s.Calls(game::kExistRequest).size(), 2u);
  // The text covers the flag word's upper two bytes ("**").
  EXPECT_EQ(Get32(Entry(0)), 0x2A2ACD27u);
  EXPECT_EQ(Get32(Entry(1)), 0x2A2ACD5Bu);
  EXPECT_EQ(Get32(Entry(2)), 0xCD00CD73u);
  std::vector<u8> text(kDamageText.begin(), kDamageText.end());
  text.push_back(0);
  text.push_back(0x7E);
  for (const u32 i : {0u, 1u}) {
    EXPECT_EQ(GetBytes(Entry(i) + 2, 27), text) << i;
    EXPECT_EQ(Get8(Entry(i) + 29), 0u) << i;  // the reset's +0x1c halfword
  }
  EXPECT_EQ(Get8(Entry(2) + 2), 0u);
  EXPECT_EQ(Get8(Entry(2) + 3), 0xCDu);
}

TEST(KindEListScan, AFailedReadOfTheLastSaveGoesToTheFinishOnTheNextCall) {
  Scan scan;
  Card(0, {"04"});
  scan.card.listed = 1;
  scan.card.results = {0, 71};
  const std::vector<i32> answers = scan.Run(40);
  // Check, request, 2 listing, numbers, read request, 2 read frames (the second ends at step 9),
  // the finish.
  EXPECT_EQ(answers, (std::vector<i32>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(Get32(Entry(0)), 0x2A2ACD47u);
  EXPECT_TRUE(scan.s.Calls(game::kExistRequest).empty());
  ASSERT_EQ(scan.s.Calls(game::kCardSame).size(), 1u);
  EXPECT_EQ(scan.s.Calls(game::kCardSame)[0].Arg(0), 0u);
}

TEST(KindEListScan, RefusalsAreRetriedAndTheFifthGoesToTheFailureEnding) {
  for (const u32 request : {game::kListRequest, game::kReadRequest, game::kExistRequest}) {
    for (const int refusals : {4, 5}) {
      SCOPED_TRACE(testing::Message() << std::hex << request << " " << refusals);
      Scan scan;
      Card(0, {"03"});
      scan.card.listed = 1;
      scan.card.results = {0, 72, 46};
      scan.card.answers[request] = std::deque<u32>(static_cast<size_t>(refusals), 1);
      const std::vector<i32> answers = scan.Run(60);
      if (refusals == 4) {
        EXPECT_EQ(answers.back(), 1);
        EXPECT_EQ(Get8(game::kOpRefusals), 0u);
        EXPECT_EQ(scan.s.Calls(request).size(), 5u);
        EXPECT_TRUE(scan.s.Calls(game::kCardFailureStep).empty());
      } else {
        EXPECT_EQ(answers.back(), -1);
        EXPECT_EQ(Get8(game::kOpRefusals), 5u);
        EXPECT_EQ(scan.s.Calls(request).size(), 5u);
        EXPECT_EQ(scan.s.Calls(game::kCardFailureStep).size(), 1u);
        const u8 step = request == game::kListRequest ? 1 : request == game::kReadRequest ? 5 : 7;
        EXPECT_EQ(Get8(game::kOpStep), step);
      }
    }
  }
}

TEST(KindEListScan, EachCheckAndResultFailureEndsThroughTheFailureEnding) {
  struct Case {
    const char* what;
    u32 offset;
    u8 value;  // a record field that fails the check
    std::deque<u32> results;
    u32 classify;
    u8 step;  // where it failed
  };
  const std::vector<Case> cases = {
      {"card type 3", 0x14, 3, {}, 0, 0},
      {"status 1", 0x15, 1, {}, 0, 0},
      {"not answered", 0x19, 0, {}, 0, 0},
      {"not usable", 0x1A, 0, {}, 0, 0},
      {"listing result 3", 0, 0, {3}, 0, 2},
      {"read result 70", 0, 0, {0, 70}, 0, 6},
      {"card changed at the finish", 0, 0, {0, 72, 46}, 1, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scan scan;
    Card(0, {"03"});
    if (k.offset != 0) Put8(kRecord0 + k.offset, k.value);
    scan.card.listed = 1;
    scan.card.results = k.results;
    scan.card.classify = k.classify;
    const std::vector<i32> answers = scan.Run(40);
    EXPECT_EQ(answers.back(), -1);
    EXPECT_EQ(scan.s.Calls(game::kCardFailureStep).size(), 1u);
    EXPECT_EQ(Get8(game::kOpStep), k.step);
  }
}

TEST(KindEListScan, AnOddExistenceResultCallsTheFailureEndingAndMovesOn) {
  Scan scan;
  Card(0, {"03", "04"});
  scan.card.listed = 2;
  scan.card.results = {0, 72, 3};
  const std::vector<i32> answers = scan.Run(40);
  EXPECT_EQ(answers.back(), -1);
  EXPECT_EQ(scan.s.Calls(game::kCardFailureStep).size(), 1u);
  EXPECT_EQ(Get8(game::kOpStep), 4u);
  EXPECT_EQ(Get32(game::kScanIndex), 1u);
  EXPECT_EQ(Get32(Entry(0)), 0xCD00CD33u);
}

TEST(KindEListScan, AStepOfTenOrMoreOrNegativeChangesNothing) {
  for (const u8 step : {10, 0x7F, 0x80, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(step));
    Scan scan;
    Card(0, {"03"});
    Put8(game::kOpStep, step);
    MemorySnapshot snap({{game::kOpPort, 32}, {kRecord0, 0x200}, {kEntries, 8 * 36}, {game::kScanIndex, 4}});
    EXPECT_EQ(Step(game::kListKindESaves), 0);
    EXPECT_EQ(snap.ChangesOutside({}), "");
    EXPECT_TRUE(CallsAre(scan.s, {game::kFill}));
  }
}

TEST(KindEListScan, AStepTableWordOutsideTheRoutineIsAJumpThere) {
  constexpr u32 kElsewhere = 0x00200000;
  Scan scan;
  Card(0, {"03"});
  scan.s.Add(kElsewhere, StandIns::Returns(7));
  Put32(game::kListSteps + 4 * 2, kElsewhere);
  Put8(game::kOpStep, 2);
  EXPECT_EQ(Step(game::kListKindESaves), 7);
  ASSERT_EQ(scan.s.Calls(kElsewhere).size(), 1u);
  EXPECT_EQ(scan.s.Calls(kElsewhere)[0].Sp(), kTestSp);
  EXPECT_TRUE(CallsAre(scan.s, {game::kFill, kElsewhere}));
}

}  // namespace
