// Tests of the assembly checks with message dialogs 0x1f7f70, 0x1f8488, 0x1f8828 and 0x1f8988
// (generated/guest/lifted_012/001f7f70.cpp): the check sequence as a table of cases (which check
// fails, which totals are asked for) run through each routine, the dialog records byte for byte
// as the dialog stand-in sees them (laid out here from the game's tables), the part-data record
// each routine reads, the sites, the loop heads and the results. The mask, the totals, the
// centring, the dialogs, the sound and the message lookup are recording stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kList = 0x00500000, kRecords = 0x00500100;
constexpr u32 kBoundRecord = 0x00520000;  // the record the word at 0x440bfc names
constexpr float kCentredX = 250.5f;

u32 Text(u32 n) { return 0x00404C64 + 76 * n; }
u32 PartRecord(u32 k) { return 0x00510000 + 0x100 * k; }

struct Sequence {
  const char* name;
  u32 mask;       // the empty-slot mask
  u16 halfword;   // +4 of the part-data record
  u16 limit1;     // +138 of the slot 3 record
  u32 total1;
  u16 limit2;     // +136 of the slot 1 record
  u32 total2;
  u16 limit3;     // +128 of the slot 6 record
  u32 total3;
  int failing;    // k, -1 for none
  std::vector<u32> totals;  // the routines asked, in order
};

const std::vector<Sequence>& Sequences() {
  // clang-format off
  static const std::vector<Sequence> cases = {
      {"empty required slot", 0x10, 0, 0, 999, 0, 999, 0, 999, 0, {game::kEmptySlots}},
      {"halfword set: only check 0", 0, 7, 0, 999, 0, 999, 0, 999, -1, {game::kEmptySlots}},
      {"limit 1 below its total", 0, 0, 99, 100, 500, 1, 500, 1, 1, {game::kEmptySlots, game::kFirstTotal}},
      {"all three exceeded: check 1", 0, 0, 1, 2, 1, 2, 1, 2, 1, {game::kEmptySlots, game::kFirstTotal}},
      {"limit 1 equal passes, limit 2 below", 0, 0, 100, 100, 49, 50, 500, 1, 2,
       {game::kEmptySlots, game::kFirstTotal, game::kSecondTotal}},
      {"limit 3 one below", 0, 0, 100, 100, 50, 50, 0xFFFF, 0x10000, 3,
       {game::kEmptySlots, game::kFirstTotal, game::kSecondTotal, game::kThirdTotal}},
      {"every limit at least its total", 0, 0, 0xFFFF, 0xFFFF, 50, 50, 7, 7, -1,
       {game::kEmptySlots, game::kFirstTotal, game::kSecondTotal, game::kThirdTotal}},
  };
  // clang-format on
  return cases;
}

class AssemblyChecks : public ::testing::Test {
 protected:
  AssemblyChecks() {
    s_.Add(game::kCentreText, [](lifted::Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA1]), kCentredX); });
    for (u32 f : {game::kOpenDialog, game::kThreeLineDialog}) {
      s_.Add(f);
      s_.Capture(f, {StandIns::AtRegister(lifted::kA0, 96)});
    }
    s_.Add(game::kSound);
    s_.Add(game::kFindMessage, StandIns::Returns(40));
    for (u32 k = 0; k < 14; ++k) {
      Put32(kList + 4 * k, k);
      Put32(kRecords + 4 * k, PartRecord(k));
    }
    Put32(0x00440BFC, kBoundRecord);
  }
  // Lays a sequence case on the part-data record at p (and a clear halfword on the others).
  void Lay(const Sequence& q, u32 p) {
    for (u32 r : {game::kProgress, game::kProgress + 656 * 3, kBoundRecord}) Put16(r + 4, 0);
    Put16(p + 4, q.halfword);
    Put16(PartRecord(3) + 138, q.limit1);
    Put16(PartRecord(1) + 136, q.limit2);
    Put16(PartRecord(6) + 128, q.limit3);
    s_.Add(game::kEmptySlots, StandIns::Returns(q.mask));
    s_.Add(game::kFirstTotal, StandIns::Returns(q.total1));
    s_.Add(game::kSecondTotal, StandIns::Returns(q.total2));
    s_.Add(game::kThirdTotal, StandIns::Returns(q.total3));
  }
  // The calls made since mark, by address.
  std::vector<u32> Since(size_t mark) const {
    return std::vector<u32>(s_.Order().begin() + static_cast<long>(mark), s_.Order().end());
  }
  Rows rows_{game::kFinishCheck, game::kThreeLine, game::kAssemblyCheck, game::kSilent};
  StandIns s_;
};

// The MenuDialogParams record, laid out by hand.
std::vector<u8> DialogRecord(float left, float right, u32 n, u8 variant) {
  std::vector<u8> r(96, 0);
  auto f = [&](u32 o, float v) {
    const u32 b = Bits(v);
    for (u32 i = 0; i < 4; ++i) r[o + i] = static_cast<u8>(b >> (8 * i));
  };
  auto w = [&](u32 o, u32 v) {
    for (u32 i = 0; i < 4; ++i) r[o + i] = static_cast<u8>(v >> (8 * i));
  };
  f(0, left), f(4, 180), f(8, right), f(12, 268), f(16, left + 8), f(20, 188), f(24, right - 8), f(28, 260);
  f(32, left + 16), f(36, 192), f(40, kCentredX), f(44, 220), f(48, 208), f(52, 222), f(56, 248), f(60, 222);
  f(64, 104), w(68, 0), w(72, 100), w(80, 0x00440C70), w(84, Text(n));
  r[76] = variant;
  r[88] = 2;
  return r;
}

// The compared bytes of a record: every byte of its fields (the padding after +76 and +88 left
// out).
std::vector<u8> Given(std::vector<u8> r) {
  for (u32 o : {77u, 78u, 79u, 89u, 90u, 91u}) r[o] = 0;
  return std::vector<u8>(r.begin(), r.begin() + 92);
}

TEST_F(AssemblyChecks, TheSequenceStopsAtTheFirstFailingCheckInEveryRoutine) {
  struct Routine {
    u32 address;
    u32 part;  // the part-data record it reads
    u32 mode;
  };
  const std::vector<Routine> routines = {
      // clang-format off
      {game::kFinishCheck, game::kProgress + 656 * 3, 1}, {game::kFinishCheck, kBoundRecord, 0},
      {game::kThreeLine, kBoundRecord, 1}, {game::kSilent, game::kProgress, 1}};
      // clang-format on
  Put32(game::kPlayerIndex, 3);
  for (const Routine& routine : routines) {
    for (const Sequence& q : Sequences()) {
      SCOPED_TRACE(::testing::Message() << std::hex << routine.address << " mode " << routine.mode << ": " << q.name);
      Put32(game::kTitleWord, routine.mode);
      Lay(q, routine.part);
      const size_t mark = s_.Order().size();
      const CallResult r = Call(routine.address, {kList, kRecords, 20}, Returns::kWord, {130.0f, 510.0f});
      std::vector<u32> calls = Since(mark);
      if (routine.address == game::kSilent) {
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), game::kFindMessage);
        EXPECT_EQ(s_.Calls(game::kFindMessage).back().Arg(0), 6u);
        calls.erase(calls.begin());
        EXPECT_EQ(r.v0, q.failing < 0 ? 0u : Text(40 + static_cast<u32>(q.failing)));
        EXPECT_EQ(calls, q.totals);
        continue;
      }
      std::vector<u32> want = q.totals;
      if (q.failing >= 0) {
        if (routine.address == game::kThreeLine && q.failing == 3) {
          want.push_back(game::kThreeLineDialog);
        } else {
          want.insert(want.end(), {game::kCentreText, game::kOpenDialog});
        }
        want.push_back(game::kSound);
      }
      EXPECT_EQ(calls, want);
      EXPECT_EQ(r.Word(), q.failing < 0 ? 1 : -1);
      for (u32 total : q.totals) {
        const RecordedCall& call = s_.Calls(total).back();
        EXPECT_EQ(call.Arg(0), kList);
        EXPECT_EQ(call.Arg(1), kRecords);
        if (total == game::kFirstTotal) {
          EXPECT_EQ(call.Arg(2), 0u);
        }
      }
      if (q.failing >= 0 && !(routine.address == game::kThreeLine && q.failing == 3)) {
        const u32 n = 20 + static_cast<u32>(q.failing);
        EXPECT_EQ(s_.Calls(game::kCentreText).back().Arg(0), Text(n));
        EXPECT_EQ(Given(s_.Calls(game::kOpenDialog).back().windows[0]), Given(DialogRecord(130, 510, n, 0)));
        EXPECT_EQ(s_.Calls(game::kCentreText).back().Arg(1), s_.Calls(game::kOpenDialog).back().Arg(0) + 96);
        const RecordedCall& sound = s_.Calls(game::kSound).back();
        EXPECT_EQ((std::vector<u64>{sound.Arg(0), sound.Arg(1)}), (std::vector<u64>{1017, 127}));
      }
    }
  }
}

TEST_F(AssemblyChecks, TheFullFormReadsTheRecordItsModeNames) {
  // Mode nonzero: the PlayerPartData record of the index word, not the one 0x440bfc names.
  Put32(game::kPlayerIndex, 5);
  const Sequence& fails1 = Sequences()[2];
  for (u32 mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    Put32(game::kTitleWord, mode);
    Lay(fails1, game::kProgress);
    Put16(kBoundRecord + 4, mode == 0 ? 0 : 1);           // read only with mode 0
    Put16(game::kProgress + 656 * 5 + 4, mode == 0 ? 1 : 0);      // read only with mode 1
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kList, kRecords, 3});
    ctx.fpr[12] = Bits(180.0f);
    ctx.fpr[13] = Bits(460.0f);
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kFinishCheck, Returns::kWord).Word(), -1) << "check 1 fails on the record read";
    EXPECT_TRUE(heads.Heads().empty()) << "no head before check 2";
  }
  // Every check passing with mode nonzero: the heads of checks 2 and 3, once each; the index
  // word read again for each.
  const Sequence& passes = Sequences()[6];
  Put32(game::kTitleWord, 1);
  Lay(passes, game::kProgress + 656 * 5);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kList, kRecords, 3});
  LoopHeads heads(ctx);
  heads.At(1, [](lifted::Context&) {
    Put32(game::kPlayerIndex, 6);
    Put16(game::kProgress + 656 * 6 + 4, 9);
  });
  EXPECT_EQ(CallGuest(ctx, game::kFinishCheck, Returns::kWord).Word(), 1)
      << "check 2 reads the record of index 6: passed";
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x001F804C}));
  EXPECT_EQ(s_.Calls(game::kThirdTotal).size(), 0u);
}

TEST_F(AssemblyChecks, ANegativeBaseShowsNothingButTheMaskOnlyFormShowsAnyBase) {
  Put32(game::kTitleWord, 0);
  Lay(Sequences()[0], kBoundRecord);
  for (u32 routine : {game::kFinishCheck, game::kThreeLine}) {
    SCOPED_TRACE(routine);
    const size_t mark = s_.Order().size();
    EXPECT_EQ(Call(routine, {kList, kRecords, 0xFFFFFFFFFFFFFFFFull}, Returns::kWord, {130.0f, 510.0f}).Word(), 1);
    EXPECT_EQ(Since(mark), (std::vector<u32>{game::kEmptySlots}));
  }
  // 0x1f8828: check 0 only, the second look, message a2 itself, no sound.
  for (u32 base : {7u, 0xFFFFFFFEu}) {
    SCOPED_TRACE(base);
    const size_t mark = s_.Order().size();
    const CallResult r = Call(game::kAssemblyCheck,
                              {kList, kRecords, static_cast<u64>(static_cast<i64>(static_cast<i32>(base)))},
                              Returns::kWord, {180.0f, 460.0f});
    EXPECT_EQ(r.Word(), -1);
    EXPECT_EQ(Since(mark), (std::vector<u32>{game::kEmptySlots, game::kCentreText, game::kOpenDialog}));
    EXPECT_EQ(Given(s_.Calls(game::kOpenDialog).back().windows[0]), Given(DialogRecord(180, 460, base, 1)));
  }
  s_.Add(game::kEmptySlots, StandIns::Returns(0));
  const size_t mark = s_.Order().size();
  EXPECT_EQ(Call(game::kAssemblyCheck, {kList, kRecords, 7}, Returns::kWord, {180.0f, 460.0f}).Word(), 1);
  EXPECT_EQ(Since(mark), (std::vector<u32>{game::kEmptySlots}));
}

TEST_F(AssemblyChecks, AFailedCheck3ShowsTwoLinesInTheFixedBox) {
  Lay(Sequences()[5], kBoundRecord);
  EXPECT_EQ(Call(game::kThreeLine, {kList, kRecords, 30}, Returns::kWord, {100.0f, 540.0f}).Word(), -1);
  std::vector<u8> want(96, 0);
  auto f = [&](u32 o, float v) {
    const u32 b = Bits(v);
    for (u32 i = 0; i < 4; ++i) want[o + i] = static_cast<u8>(b >> (8 * i));
  };
  auto w = [&](u32 o, u32 v) {
    for (u32 i = 0; i < 4; ++i) want[o + i] = static_cast<u8>(v >> (8 * i));
  };
  f(0, 100), f(4, 164), f(8, 540), f(12, 284), f(16, 108), f(20, 172), f(24, 532), f(28, 276);
  f(32, 116), f(36, 176), f(40, 116), f(44, 204), f(64, 104), w(72, 100), w(80, Text(33)), w(84, Text(34));
  want[92] = 2;
  std::vector<u8> got = s_.Calls(game::kThreeLineDialog).back().windows[0];
  for (u32 o : {77u, 78u, 79u, 93u, 94u, 95u}) got[o] = 0;
  EXPECT_EQ(got, want);
  EXPECT_EQ(s_.Calls(game::kSound).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kCentreText).size(), 0u);
}

TEST_F(AssemblyChecks, CallsStandAtTheirOwnSitesAndTheBoxFollowsTheCallersX) {
  Put32(game::kTitleWord, 0);
  Lay(Sequences()[5], kBoundRecord);
  Call(game::kFinishCheck, {kList, kRecords, 0}, Returns::kWord, {130.0f, 510.0f});
  u32 site = game::kFinishCheck + 8;
  for (u32 f : {game::kEmptySlots, game::kFirstTotal, game::kSecondTotal, game::kThirdTotal, game::kCentreText,
                game::kOpenDialog, game::kSound}) {
    EXPECT_EQ(s_.Calls(f).back().Ra(), site + 8) << std::hex << f;
    site += 8;
  }
  // The box spans L to R: 180/460, 130/510 and 100/540 give widths 280, 380 and 440.
  for (const auto& [l, r] : std::vector<std::pair<float, float>>{{180, 460}, {130, 510}, {100, 540}, {0.5f, 639.25f}}) {
    Call(game::kFinishCheck, {kList, kRecords, 0}, Returns::kWord, {l, r});
    EXPECT_EQ(Given(s_.Calls(game::kOpenDialog).back().windows[0]), Given(DialogRecord(l, r, 3, 0)));
  }
}

}  // namespace
