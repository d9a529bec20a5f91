// Tests of the save writer (generated/guest/lifted_009/001af458.cpp), called frame by frame as
// the card operation driver calls it, with the memory-card layer, the print, the icon texture,
// the icon header builder and the failure ending as scripted stand-ins and the real find or
// claim of the save list entry; the cases are the documented edge cases with their numbers.
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001af458_kit.h"

namespace {

using namespace save_layer;

constexpr u32 kHeader = 0x01320000;
constexpr u32 kMainData = 0x01330000, kIconModel = 0x01340000;

// A checked usable card on port `port` of the kind, with the save list entries in use for the
// given numbers (count = their number), and the write of save n started.
void Card(u32 port, u8 kind, const std::vector<u32>& numbers, u32 n) {
  SaveRecords();
  // Eleven step addresses, for the states 0 to 10; the writer picks its step by reading this table
  // from guest memory.
  PutJumpTable(game::kWriterSteps, {0x001AFD40, 0x001AFDA0, 0x001AFE60, 0x001AFEA0, 0x001AFF00, 0x001AFF40,
                              0x001AFFA0, 0x001B0060, 0x001B00A0, 0x001B0160, 0x001B01A0});
  const u32 rec = port ? kRecord1 : kRecord0;
  Put32(rec, kMainData);
  Put32(rec + 4, kIconModel);
  Put8(rec + 0x14, 2);
  Put8(rec + 0x15, 0);
  Put8(rec + 0x16, static_cast<u8>(numbers.size()));
  Put8(rec + 0x17, kind);
  Put8(rec + 0x19, 1);
  Put8(rec + 0x1A, 1);
  // All eight entries are first marked free, then the leading ones are put in use. Bit 0 is the
  // in-use mark and the number sits from bit 4 up, so number 5 in use reads 0xCD00CD53.
  for (size_t i = 0; i < 8; ++i) Put32(Entry(static_cast<u32>(i)), 0xCD00CD02);
  for (size_t i = 0; i < numbers.size(); ++i) Put32(Entry(static_cast<u32>(i)), 0xCD00CD03 | numbers[i] << 4);
  // Three poisoned bytes and a zero: the writer has to put in the letter and two digits, and the
  // zero ends the text for the print.
  Poison(game::kWriterCode, 3);
  Put8(game::kWriterCode + 3, 0);
  Put32(game::kHeaderWord, kHeader);
  // This comes last, when the record, the list and the table that the first step may read are in
  // place.
  Operation(port, 4, n);
}

struct Writer {
  Rows rows{game::kSaveWriteStep, game::kSaveEntryFind};
  StandIns s;
  CardLayer card;
  Writer() {
    card.Install(s);
    s.Add(game::kSprintf);
    // The code text is captured at every print, because the check at the end of a run sees just
    // its last state.
    s.Capture(game::kSprintf, {StandIns::At(game::kWriterCode, 4)});
    s.Add(game::kIconTexture);
    s.Add(game::kIconHeader);
    // The failure ending answers -1, which stops Run and lets a test tell a handover from the
    // finished write's 1.
    s.Add(game::kCardFailureStep, StandIns::Returns(Arg32(0xFFFFFFFF)));
  }
  // Calls the writer once per frame until it answers something other than 0. The limit keeps a
  // writer that does not finish from hanging the test; its last answer is then 0 and the check on
  // back() fails. At least one frame is needed for back() to be valid.
  std::vector<i32> Run(int frames) {
    std::vector<i32> out;
    for (int f = 0; f < frames; ++f) {
      out.push_back(Step(game::kSaveWriteStep));
      if (out.back() != 0) break;
    }
    return out;
  }
};

TEST(SaveWriter, ANewKindESaveGetsItsDirectoryAndFilesAndTheLowestFreeNumber) {
  Writer w;
  Card(1, 1, {0, 1, 3}, 5);
  // One result per finished card operation, in order: check 0, directory 0, then 62 for each of
  // the three writes.
  w.card.results = {0, 0, 62, 62, 62};
  const std::vector<i32> answers = w.Run(40);
  // Check request, verdict (2 frames), directory request and result (2), main name, main write
  // request and result (2), model request and result (2), header request and result (2).
  ASSERT_EQ(answers.size(), 16u);
  EXPECT_EQ(answers.back(), 1);
  // The list held three saves, so the claim falls on entry 3, and number 5 gives the 0x50.
  EXPECT_EQ(Get32(Entry(3)), 0xCD00CD53u);  // claimed at the count, then in use
  EXPECT_EQ(Get8(kRecord1 + 0x16), 4u);
  // Numbers 0, 1, 3 and 5 are now in use, so the lowest free one is 2.
  EXPECT_EQ(Get8(kRecord1 + 0x18), 2u);
  EXPECT_EQ(Get8(kRecord1 + 0x15), 1u);
  EXPECT_EQ(Get8(game::kOpNew), 1u);
  EXPECT_EQ(Get32(game::kCursor441430), Entry(4));  // just past the last entry counted
  EXPECT_EQ(GetBytes(game::kWriterCode, 4), (std::vector<u8>{'E', '0', '5', 0}));
  // The requests in order, each on port 1, slot 0, with the path.
  const std::vector<u32> order(w.s.Order().begin(), w.s.Order().end());
  // The list of calls also holds prints and other calls between the requests, so these four
  // addresses are picked out before comparing.
  std::vector<u32> requests;
  for (const u32 a : order) {
    if (a == game::kCheckRequest || a == game::kMakeDir || a == game::kCheckedWrite || a == game::kPlainWrite)
      requests.push_back(a);
  }
  EXPECT_EQ(requests, (std::vector<u32>{game::kCheckRequest, game::kMakeDir, game::kCheckedWrite, game::kPlainWrite,
                                        game::kPlainWrite}));
  const RecordedCall& main = w.s.Calls(game::kCheckedWrite)[0];
  EXPECT_EQ(main.Arg(0), 1u);
  EXPECT_EQ(main.Arg(1), 0u);
  EXPECT_EQ(main.Arg(2), game::kWriterPath);
  EXPECT_EQ(main.Arg(3), kMainData);
  EXPECT_EQ(main.Arg(4), 0x4420u);
  const RecordedCall& model = w.s.Calls(game::kPlainWrite)[0];
  EXPECT_EQ(model.Arg(3), kIconModel);
  EXPECT_EQ(model.Arg(4), 0x9240u);
  const RecordedCall& header = w.s.Calls(game::kPlainWrite)[1];
  EXPECT_EQ(header.Arg(3), kHeader);
  // 0x3C4 is 964, the length of the icon header.
  EXPECT_EQ(header.Arg(4), 0x3C4u);
  EXPECT_EQ(w.s.Calls(game::kMakeDir)[0].Arg(2), game::kWriterPath);
  // The names, in order: directory, main data, icon model, icon header.
  const auto& prints = w.s.Calls(game::kSprintf);
  // All four names are printed into the same path buffer, so a name is valid just until the next
  // print, and its request has to be made before that.
  ASSERT_EQ(prints.size(), 4u);
  EXPECT_EQ(prints[0].Arg(1), game::kDirFormat);
  EXPECT_EQ(prints[0].Arg(2), game::kPrefix);
  EXPECT_EQ(prints[0].Arg(3), game::kWriterCode);
  EXPECT_EQ(prints[1].Arg(1), game::kMainFormat);
  EXPECT_EQ(prints[1].Arg(4), game::kPrefix);
  EXPECT_EQ(prints[1].Arg(5), game::kWriterCode);
  EXPECT_EQ(prints[2].Arg(1), game::kModelFormat);
  EXPECT_EQ(prints[2].Arg(4), game::kIconNameE);
  EXPECT_EQ(prints[3].Arg(1), game::kIconFormat);
  for (const RecordedCall& p : prints) {
    EXPECT_EQ(p.Arg(0), game::kWriterPath);
    EXPECT_EQ(p.windows.at(0), (std::vector<u8>{'E', '0', '5', 0}));
  }
  // The texture before the model's name, the header after the header file's name.
  ASSERT_EQ(w.s.Calls(game::kIconTexture).size(), 1u);
  EXPECT_EQ(w.s.Calls(game::kIconTexture)[0].Arg(0), 1u);
  ASSERT_EQ(w.s.Calls(game::kIconHeader).size(), 1u);
  EXPECT_EQ(w.s.Calls(game::kIconHeader)[0].Arg(0), 1u);
  EXPECT_EQ(w.s.Calls(game::kIconHeader)[0].Arg(1), 5u);
  // The order matters for the data: the model's write must find the texture already made, and the
  // header's write the built header.
  EXPECT_TRUE(CallsInclude(w.s, {game::kCheckedWrite, game::kIconTexture, game::kSprintf, game::kPlainWrite,
                                 game::kSprintf, game::kIconHeader, game::kPlainWrite}));
  EXPECT_TRUE(w.s.Calls(game::kCardFailureStep).empty());
}

TEST(SaveWriter, AnExistingKindSSaveIsRewrittenWithoutDirectoryAndKeepsTheCount) {
  Writer w;
  Card(0, 0, {2, 0}, 0);
  // The low byte 0x0F is the used entry 0x03 with the marks 0x04 and 0x08, which a failed main
  // write and a failed header write leave behind.
  Put32(Entry(1), 0xCD00CD0F);  // number 0 in use, both marks from an earlier failure
  Put8(kRecord0 + 0x18, 1);
  Put8(kRecord0 + 0x1B, 1);
  // No directory is made for a save that exists, so there is one result fewer than for a new one.
  w.card.results = {0, 62, 62, 62};
  const std::vector<i32> answers = w.Run(40);
  // Three frames fewer than the 16 of a new save: the directory request and its two result frames
  // fall away.
  ASSERT_EQ(answers.size(), 13u);
  EXPECT_EQ(answers.back(), 1);
  EXPECT_TRUE(w.s.Calls(game::kMakeDir).empty());
  EXPECT_TRUE(w.s.Calls(game::kIconTexture).empty());
  EXPECT_EQ(Get32(Entry(1)), 0xCD00CD03u);  // the marks cleared by the good writes
  EXPECT_EQ(Get8(kRecord0 + 0x16), 2u);
  // Numbers 0 and 2 are in use before and after, so 1 stays the lowest free number.
  EXPECT_EQ(Get8(kRecord0 + 0x18), 1u);
  EXPECT_EQ(Get8(game::kOpNew), 0u);
  // An existing save leaves the cursor on the entry that matched, not past the last one as a claim
  // does.
  EXPECT_EQ(Get32(game::kCursor441430), Entry(1));
  EXPECT_EQ(GetBytes(game::kWriterCode, 4), (std::vector<u8>{'S', '0', '0', 0}));
  EXPECT_EQ(w.s.Calls(game::kCheckedWrite)[0].Arg(4), 0x7430u);
  EXPECT_EQ(w.s.Calls(game::kPlainWrite)[0].Arg(4), 0x8494u);
  EXPECT_EQ(w.s.Calls(game::kSprintf)[1].Arg(4), game::kIconNameS);
}

TEST(SaveWriter, TheEighthSaveFillsTheCard) {
  Writer w;
  Card(0, 1, {0, 1, 2, 3, 4, 5, 6}, 7);
  Put8(kRecord0 + 0x1B, 1);
  w.card.results = {0, 0, 62, 62, 62};
  EXPECT_EQ(w.Run(40).back(), 1);
  EXPECT_EQ(Get8(kRecord0 + 0x16), 8u);
  // With 0 to 7 all in use there is no free number, and the byte becomes -1; the byte at + 0x1B
  // drops from 1 to 0 in the same step.
  EXPECT_EQ(Get8(kRecord0 + 0x18), 0xFFu);
  EXPECT_EQ(Get8(kRecord0 + 0x1B), 0u);
  EXPECT_EQ(Get32(Entry(7)), 0xCD00CD73u);
}

TEST(SaveWriter, FiveRefusedChecksEndAtOnceWithStatusOne) {
  for (const int refusals : {4, 5}) {
    SCOPED_TRACE(refusals);
    Writer w;
    Card(0, 1, {}, 0);
    w.card.answers[game::kCheckRequest] = std::deque<u32>(static_cast<size_t>(refusals), 1);
    // One frame more than the refusals: after four, the fifth request is accepted and moves the
    // writer to step 1 with the count back at 0. After five, the run ends on the fifth frame with
    // answer 1 and the extra frame is not used.
    const std::vector<i32> answers = w.Run(refusals + 1);
    if (refusals == 4) {
      EXPECT_EQ(answers, (std::vector<i32>{0, 0, 0, 0, 0}));
      EXPECT_EQ(Get8(game::kOpStep), 1u);
      EXPECT_EQ(Get8(game::kOpRefusals), 0u);
    } else {
      EXPECT_EQ(answers, (std::vector<i32>{0, 0, 0, 0, 1}));
      EXPECT_EQ(Get16(kRecord0 + 0x1C), 1u);
      EXPECT_EQ(Get8(kRecord0 + 0x15), 2u);
      EXPECT_EQ(Get8(game::kOpStep), 0u);
    }
    EXPECT_TRUE(w.s.Calls(game::kCardFailureStep).empty());
  }
}

TEST(SaveWriter, FailedStepsMarkTheEntryAsTheyShouldAndHandOver) {
  struct Case {
    const char* what;
    std::deque<u32> results;
    std::deque<i32> ends;
    u8 state;       // where it failed
    u32 flags;      // entry 0 after
  };
  // A failure before the entry is claimed leaves 0x02. A failed main write leaves the claimed
  // entry with mark 0x04, so 0x07, and a failed header write leaves mark 0x08, so 0x0B. A failed
  // icon model sets no mark and leaves 0x03.
  const std::vector<Case> cases = {
      {"card check result 2", {2}, {}, 1, 0xCD00CD02},
      {"directory result 100", {0, 100}, {}, 3, 0xCD00CD02},
      {"directory run failed", {0, 0}, {0, -11}, 3, 0xCD00CD02},
      {"main data result 61", {0, 0, 61}, {}, 6, 0xCD00CD07},
      {"icon model result 61", {0, 0, 62, 61}, {}, 8, 0xCD00CD03},
      {"icon header result 31", {0, 0, 62, 62, 31}, {}, 10, 0xCD00CD0B},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Writer w;
    Card(0, 1, {}, 0);
    w.card.results = k.results;
    w.card.ends = k.ends;
    const std::vector<i32> answers = w.Run(40);
    EXPECT_EQ(answers.back(), -1);
    EXPECT_EQ(w.s.Calls(game::kCardFailureStep).size(), 1u);
    EXPECT_EQ(Get8(game::kOpStep), k.state);
    EXPECT_EQ(Get32(Entry(0)), k.flags);
    // The count goes up after the last write succeeds, so it is still 0 even where the entry has
    // been claimed.
    EXPECT_EQ(Get8(kRecord0 + 0x16), 0u);
  }
}

TEST(SaveWriter, TheFifthRefusalOfALaterRequestHandsOver) {
  for (const u32 request : {game::kMakeDir, game::kCheckedWrite, game::kPlainWrite}) {
    SCOPED_TRACE(request);
    Writer w;
    Card(0, 1, {}, 0);
    // Enough good results to reach the last of the three requests: check, directory and main
    // write. The earlier requests stop before using them all.
    w.card.results = {0, 0, 62};
    w.card.answers[request] = std::deque<u32>(5, 1);
    EXPECT_EQ(w.Run(40).back(), -1);
    EXPECT_EQ(Get8(game::kOpRefusals), 5u);
    EXPECT_EQ(w.s.Calls(request).size(), 5u);
    // The step stays on the refused request, 2, 5 or 7, when the failure ending takes over.
    EXPECT_EQ(Get8(game::kOpStep), request == game::kMakeDir ? 2u : request == game::kCheckedWrite ? 5u : 7u);
  }
}

TEST(SaveWriter, AStateOfElevenOrMoreOrNegativeChangesNothing) {
  // 11 is the first state past the table, and 0x80 and 0xFF are negative as signed bytes; an index
  // made from either kind must not reach the table.
  for (const u8 state : {11, 0x7F, 0x80, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(state));
    Writer w;
    Card(0, 1, {}, 0);
    Put8(game::kOpStep, state);
    MemorySnapshot snap(
        {{game::kOpPort, 32}, {kRecord0, 0x200}, {kEntries, 8 * 36}, {game::kCursor441430, 4}, {game::kWriterCode, 4}});
    EXPECT_EQ(Step(game::kSaveWriteStep), 0);
    EXPECT_EQ(snap.ChangesOutside({}), "");
    EXPECT_TRUE(w.s.Order().empty());
  }
}

TEST(SaveWriter, AStateTableWordOutsideTheRoutineIsAJumpThere) {
  constexpr u32 kElsewhere = 0x00200000;
  Writer w;
  Card(0, 1, {}, 0);
  w.s.Add(kElsewhere, StandIns::Returns(9));
  // Word 3 of the table is at byte offset 12 and normally leads to 0x001AFEA0.
  Put32(game::kWriterSteps + 4 * 3, kElsewhere);
  Put8(game::kOpStep, 3);
  EXPECT_EQ(Step(game::kSaveWriteStep), 9);
  // The stack pointer is the caller's again at the jump, so the routine there runs without the
  // writer's frame, and its answer 9 is the answer of the call.
  EXPECT_EQ(w.s.Calls(kElsewhere)[0].Sp(), kTestSp);
  EXPECT_TRUE(CallsAre(w.s, {kElsewhere}));
}

}  // namespace
