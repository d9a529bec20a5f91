// The assembly totals panel's draw at its interface: each drawn row's text block as the text
// drawer receives it (x from the real print and width routines, y of the row layout, colour by
// the limit comparison, alpha of the layer), the candidate totals recomputed before their layer,
// the layers skipped at alpha 0.0, the call sites and the loop charges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

struct Drawn {
  float x, y, r, g, b, alpha;
  u32 text;
};
Drawn Read(const RecordedCall& call) {
  const std::vector<u8>& w = call.windows[0];
  auto word = [&w](u32 o) { return u32{w[o]} | u32{w[o + 1]} << 8 | u32{w[o + 2]} << 16 | u32{w[o + 3]} << 24; };
  return {Float(word(0)), Float(word(4)), Float(word(16)), Float(word(20)), Float(word(24)), Float(word(28)),
          word(44)};
}

struct Fixture {
  u32 record;
};
Fixture Lay(FixtureHeap& heap, float shown, float candidate, const std::vector<i32>& shown_totals) {
  const u32 r = heap.Alloc(192);
  Poison(r, 192, 0xCD);
  PutF32(r + 168, 232.0f);
  PutF32(r + 172, shown);
  PutF32(r + 176, candidate);
  for (u32 k = 0; k < shown_totals.size(); ++k) Put32(r + 64 + 4 * k, static_cast<u32>(shown_totals[k]));
  Put32(game::kTotalsWord, r);
  const float edges[] = {500, 600, 610, 620, 400, 450, 460, 470};
  for (u32 k = 0; k < 8; ++k) PutF32(0x0043FC08 + 4 * k, edges[k]);
  return {r};
}

void AddStandIns(StandIns& s, const std::vector<i32>& candidate) {
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  // The print as "%d" does it.
  s.Add(game::kSprintf, [](lifted::Context& c) {
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA1]), game::kTotalsFormat);
    PutString(static_cast<u32>(c.gpr[lifted::kA0]), std::to_string(static_cast<i32>(c.gpr[lifted::kA2])));
  });
  s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 48)});
  s.Add(game::kDrawText);
  s.Add(game::kTotals, [candidate](lifted::Context& c) {
    for (u32 k = 0; k < candidate.size(); ++k)
      Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * k, static_cast<u32>(candidate[k]));
  });
}

// The expected rows of one layer (the texts "%d" gives): digits and the minus sign are 12 pixels wide.
std::vector<Drawn> Expected(const std::vector<i32>& t, const float edges[4], float alpha) {
  auto width = [](i32 v) { return 12.0f * static_cast<float>(std::to_string(v).size()); };
  const float y[] = {232, 248, 272, 288, 304, 328, 344, 360};
  std::vector<Drawn> rows;
  for (u32 j = 0; j < 8; ++j) rows.push_back({edges[0] - width(t[j]), y[j], 210, 210, 210, alpha, game::kTotalsText});
  const float y8[] = {272, 288, 304};
  for (u32 k = 0; k < 3; ++k) {
    const bool red = t[2 + k] < t[8 + k];
    rows.push_back({edges[1 + k] - width(t[8 + k]) - 70, y8[k], red ? 200.0f : 210.0f, red ? 50.0f : 210.0f,
                    red ? 50.0f : 210.0f, alpha, game::kTotalsText});
  }
  return rows;
}

void ExpectRows(const RecordList<RecordedCall>& calls, size_t first, const std::vector<Drawn>& rows, u32 record) {
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(::testing::Message() << "row " << k);
    const Drawn d = Read(calls[first + k]);
    EXPECT_EQ(calls[first + k].Arg(0), record);
    EXPECT_EQ(d.x, rows[k].x);
    EXPECT_EQ(d.y, rows[k].y);
    EXPECT_EQ(d.r, rows[k].r);
    EXPECT_EQ(d.g, rows[k].g);
    EXPECT_EQ(d.b, rows[k].b);
    EXPECT_EQ(d.alpha, rows[k].alpha);
    EXPECT_EQ(d.text, rows[k].text);
  }
}

// Total 8 one above its limit (red), total 9 equal to its limit and total 10 below it (grey).
const std::vector<i32> kShown = {5, 12, 100, 7, 9, 1234, 0, -3, 101, 7, 8};
// Candidate: total 8 below its limit, totals 9 and 10 above theirs; a wide number runs left.
const std::vector<i32> kCandidate = {1, 22, 50, 3, 4, 5, 6, -2147483647, 49, 4, 5};

TEST(TotalsDraw, TheShownLayerAlone) {
  Rows rows({game::kTotalsDraw, game::kTextWidth});
  StandIns s;
  AddStandIns(s, kCandidate);
  FixtureHeap heap;
  const Fixture f = Lay(heap, 128, 0, kShown);
  Call(game::kTotalsDraw, {80});
  std::vector<u32> order = {game::kOpenSection};
  for (u32 k = 0; k < 11; ++k) order.insert(order.end(), {game::kSprintf, game::kDrawText});
  order.push_back(game::kCloseSection);
  ASSERT_EQ(s.Order(), order);
  EXPECT_EQ(s.Calls(game::kSprintf)[0].Ra(), game::kTotalsDraw + 24);
  EXPECT_EQ(s.Calls(game::kSprintf)[9].Arg(2), 7u) << "total 9 on its row";
  const float edges[] = {500, 600, 610, 620};
  ExpectRows(s.Calls(game::kDrawText), 0, Expected(kShown, edges, 128), f.record);
  const RecordedCall& open = s.Calls(game::kOpenSection)[0];
  EXPECT_EQ(open.Arg(0), 0x47u);
  EXPECT_EQ(open.Arg(1), 0x30000u);
  EXPECT_EQ(open.Arg(2), 5u);
  EXPECT_EQ(open.Arg(3), 1u);
  EXPECT_EQ(open.Ra(), game::kTotalsDraw + 16);
  EXPECT_EQ(s.Calls(game::kDrawText)[0].Ra(), game::kTotalsDraw + 40);
  EXPECT_EQ(s.Calls(game::kDrawText)[8].Ra(), game::kTotalsDraw + 64);
  EXPECT_EQ(s.Calls(game::kCloseSection)[0].Ra(), game::kTotalsDraw + 128);
}

TEST(TotalsDraw, BothLayersWithTheCandidateRecomputed) {
  Rows rows({game::kTotalsDraw, game::kTextWidth});
  StandIns s;
  AddStandIns(s, kCandidate);
  FixtureHeap heap;
  const Fixture f = Lay(heap, 96, 32, kShown);
  Call(game::kTotalsDraw, {80});
  ASSERT_EQ(s.Calls(game::kDrawText).size(), 22u);
  EXPECT_EQ(s.Order()[23], game::kTotals) << "the candidate totals before their layer";
  const RecordedCall& totals = s.Calls(game::kTotals)[0];
  EXPECT_EQ(totals.Arg(0), f.record + 108);
  EXPECT_EQ(totals.Arg(1), 0x003EEA60u);
  EXPECT_EQ(totals.Arg(2), 0x01D1DF00u);
  EXPECT_EQ(totals.Ra(), game::kTotalsDraw + 72);
  const float shown_edges[] = {500, 600, 610, 620}, candidate_edges[] = {400, 450, 460, 470};
  ExpectRows(s.Calls(game::kDrawText), 0, Expected(kShown, shown_edges, 96), f.record);
  ExpectRows(s.Calls(game::kDrawText), 11, Expected(kCandidate, candidate_edges, 32), f.record);
  EXPECT_EQ(s.Calls(game::kDrawText)[11].Ra(), game::kTotalsDraw + 96);
  EXPECT_EQ(s.Calls(game::kDrawText)[19].Ra(), game::kTotalsDraw + 120);
}

TEST(TotalsDraw, LayersAtAlphaZeroAreSkipped) {
  Rows rows({game::kTotalsDraw, game::kTextWidth});
  for (float alpha : {0.0f, -0.0f}) {
    StandIns s;
    AddStandIns(s, kCandidate);
    FixtureHeap heap;
    const Fixture f = Lay(heap, alpha, 0, kShown);
    const MemorySnapshot before({{f.record, 192}});
    Call(game::kTotalsDraw, {80});
    EXPECT_TRUE(CallsAre(s, {game::kOpenSection, game::kCloseSection}));
    EXPECT_EQ(before.ChangesOutside({}), "");
  }
}

// Eight and three passes a layer, charged at the entry (the real print and width routines
// charge their own).
TEST(TotalsDraw, ChargesItsRowLoopsAtTheEntry) {
  Rows rows({game::kTotalsDraw, game::kTextWidth});
  StandIns s;
  AddStandIns(s, kCandidate);
  FixtureHeap heap;
  Lay(heap, 96, 32, kShown);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {80});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kTotalsDraw);
  const auto all = heads.Heads();
  EXPECT_EQ(std::count(all.begin(), all.end(), game::kTotalsDraw), 22);
}

}  // namespace
}  // namespace zo2zori::testing
