// Tests of the preview vertex projection F_00242B00 (generated/guest/lifted_016/00242b00.cpp):
// every vertex of meshes of 1 to 7 vertices against an independent model of the VU0 operations
// (00242b00_projection_model.py), the range test's edges in both loops, the results in v0 and v1,
// the loop heads, the registers left alone, the bytes written and the arrays overlapping.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kV0;
using lifted::kV1;

// The three tables are 0x1000 bytes apart and kArea spans all of them, so each has room for 256
// quadwords of 16 bytes. A larger mesh would run one table into the next.
constexpr u32 kSource = 0x01000000, kScreen = 0x01001000, kQ = 0x01002000, kArea = 0x3000;
// The upper half is neither all zeros nor all ones, so a v1 that was loaded as a sign-extended
// word can be told from one that was never written.
constexpr u64 kV1Entry = 0x0123456789ABCDEFull;
// Bits of the largest finite float, which is what the edge cases expect as Q when w is zero,
// rather than an infinity.
constexpr u32 kFltMax = 0x7F7FFFFF;

using Quad = std::array<u32, 4>;
using Matrix = std::array<Quad, 4>;  // vf1 ... vf4

Quad Vec(float x, float y, float z, float w) { return {Bits(x), Bits(y), Bits(z), Bits(w)}; }
const Matrix kIdentity = {Vec(1, 0, 0, 0), Vec(0, 1, 0, 0), Vec(0, 0, 1, 0), Vec(0, 0, 0, 1)};

struct Projection {
  GuestResult result;
  Context before{};
  Context after{};
  RecordList<u32> heads;
  std::string outside;  // changes outside the two output tables
};

// The vertices laid at src (the rest of the area poisoned), the call with count in a3, the
// matrix in vf1-vf4 and kV1Entry in v1.
Projection Project(const Matrix& m, const std::vector<Quad>& vertices, i64 count, u32 src = kSource,
                   u32 screen = kScreen, u32 q = kQ) {
  Rows rows({game::kVertexStep});
  // Poisoning must come before the vertices are laid, or it would overwrite them. It also gives
  // the output tables a known pattern, which the zero-count test looks for.
  Poison(kSource, kArea);
  for (size_t i = 0; i < vertices.size(); ++i)
    for (int k = 0; k < 4; ++k) Put32(src + 16 * static_cast<u32>(i) + 4 * k, vertices[i][k]);
  // Taken after the inputs are laid so that they do not count as changes. The window reaches 0x100
  // bytes beyond the area on both sides to catch stray writes just outside it.
  MemorySnapshot snapshot({{kSource - 0x100, kArea + 0x200}});
  Projection p;
  Context ctx = NewGuestContext();
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) ctx.vf[1 + r].u[k] = m[r][k];
  // The count goes in as a full 64-bit value, so a negative count keeps its upper half set.
  SetArgs(ctx, {src, screen, q, static_cast<u64>(count)});
  ctx.gpr[kV1] = kV1Entry;
  // Copied once the arguments, matrix and v1 are in place, so that later comparisons are against
  // the true entry state.
  p.before = ctx;
  {
    LoopHeads heads(ctx);
    p.result = CallGuest(ctx, game::kVertexStep);
    p.heads = heads.Heads();
  }
  p.after = ctx;
  // With a count of zero or below both permitted ranges are empty, and any changed byte in the
  // window is reported.
  const u32 n = count > 0 ? static_cast<u32>(count) : 0;
  p.outside = snapshot.ChangesOutside({{screen, 16 * n}, {q, 16 * n}});
  return p;
}

Quad Words(u32 a) { return {Get32(a), Get32(a + 4), Get32(a + 8), Get32(a + 12)}; }

std::string Hex(const Quad& q) {
  char text[64];
  std::snprintf(text, sizeof text, "%08x %08x %08x %08x", q[0], q[1], q[2], q[3]);
  return text;
}

u64 Sx(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

// v0 and v1 as the routine leaves them, from the expected screen words.
void ExpectResults(const Projection& p, const std::vector<Quad>& screens) {
  // These are the results when no vertex passes the Z test: v1 as it was on entry and v0 at 1.
  u64 v1 = kV1Entry, v0 = 1;
  for (size_t i = 0; i < screens.size(); ++i) {
    const Quad& s = screens[i];
    // The last size % 3 vertices go through the single-vertex loop. With 7 vertices that is index
    // 6 alone; with 2 it is both.
    const bool single = i >= screens.size() - screens.size() % 3;
    // The compare is unsigned, so a negative Z such as 0xFFFFFFFF fails along with 2^24 and above.
    // A failing Z leaves v1 alone, and sets v0 only in the single-vertex loop.
    if (s[2] >= 0x01000000u) {
      if (single) v0 = 1;
      continue;
    }
    v1 = Sx(s[1]);
    // Zero when X and Y both lie in 0 to 0xFFFF. X 0x10000 with Y 0 gives 0x10000, and X -1 gives
    // 0xFFFFFFFFFFFF0000. The three-vertex loop leaves v0 as it was.
    if (single) v0 = (Sx(s[0]) | Sx(s[1])) & 0xFFFFFFFFFFFF0000ull;
  }
  EXPECT_EQ(p.after.gpr[kV0], v0);
  EXPECT_EQ(p.after.gpr[kV1], v1);
}

// Everything but v0 and v1 as on entry (a0-a3 keep their values; vf0-vf4 unchanged).
void ExpectRegistersKept(const Projection& p) {
  for (unsigned r = 0; r < 32; ++r)
    if (r != kV0 && r != kV1) {
      EXPECT_EQ(p.after.gpr[r], p.before.gpr[r]) << "gpr " << r;
    }
  // Only vf0 to vf4 are compared; changes to the higher vector registers are not checked.
  for (unsigned v = 0; v <= 4; ++v)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(p.after.vf[v].u[k], p.before.vf[v].u[k]) << "vf" << v;
}

// Triples come first, then the remainder: 7 vertices give two triple heads and one single head,
// and 0 gives an empty list.
std::vector<u32> ExpectedHeads(u32 count) {
  std::vector<u32> heads(count / 3, game::kTripleHead);
  heads.insert(heads.end(), count % 3, game::kSingleHead);
  return heads;
}

// ---- against the model ----

const Matrix kPerspective = {Vec(1.3f, 0.2f, 0.1f, 0.01f), Vec(-0.25f, 1.7f, 0.3f, 0.02f),
                             Vec(0.5f, -0.4f, 2.1f, 0.5f), Vec(320.5f, 224.25f, 1000.0f, 3.0f)};
const std::vector<Quad> kVertices = {
    // clang-format off
    Vec(10.5f, -3.25f, 7.0f, 1.0f),     Vec(-120.125f, 44.0f, 3.3f, 1.0f), Vec(0.1f, 0.2f, 0.3f, 1.0f),
    Vec(900.0f, 700.0f, -5.9f, 1.0f),   Vec(-2.0f, -7.5f, -10.0f, 0.7f),   Vec(33.3f, 66.6f, 99.9f, 1.0f),
    Vec(-400.0f, 0.0f, -9.0f, 1.0f)};
    // clang-format on

std::vector<Quad> ModelVertices(const Matrix& m, const std::vector<Quad>& vertices, std::vector<Quad>* qs) {
  // Each model input line is 20 hex words, the four matrix rows followed by the vertex. Each
  // answer is 8 words, the screen quadword and then the Q quadword.
  std::vector<std::string> lines;
  for (const Quad& v : vertices) {
    std::string line;
    for (const Quad& row : m) line += Hex(row) + " ";
    lines.push_back(line + Hex(v));
  }
  std::vector<Quad> screens;
  for (const auto& row :
       ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00242b00_projection_model.py", lines)) {
    // A malformed row fails the test but still adds a placeholder to both lists, so later rows
    // keep their vertex index.
    if (row.size() != 8) {
      ADD_FAILURE() << "model row of " << row.size() << " words";
      screens.push_back({});
      qs->push_back({});
      continue;
    }
    screens.push_back({row[0], row[1], row[2], row[3]});
    qs->push_back({row[4], row[5], row[6], row[7]});
  }
  return screens;
}

class ProjectionCount : public testing::TestWithParam<u32> {};

TEST_P(ProjectionCount, EveryVertexAsTheModelAndTheLoopsByCount) {
  const u32 n = GetParam();
  const std::vector<Quad> vertices(kVertices.begin(), kVertices.begin() + n);
  std::vector<Quad> qs;
  const std::vector<Quad> screens = ModelVertices(kPerspective, vertices, &qs);
  const Projection p = Project(kPerspective, vertices, n);
  for (u32 i = 0; i < n; ++i) {
    EXPECT_EQ(Hex(Words(kScreen + 16 * i)), Hex(screens[i])) << "screen vertex " << i;
    EXPECT_EQ(Hex(Words(kQ + 16 * i)), Hex(qs[i])) << "VertexQ " << i;
  }
  EXPECT_EQ(p.heads, ExpectedHeads(n));
  EXPECT_EQ(p.outside, "");
  ExpectResults(p, screens);
  ExpectRegistersKept(p);
}

// Counts 1 and 2 use only the single-vertex loop, 3 and 6 only the three-vertex loop, and 4, 5 and
// 7 pass from one to the other.
INSTANTIATE_TEST_SUITE_P(Counts, ProjectionCount, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u));

// ---- the range test's edges (identity matrix, w = 1 unless said) ----

struct EdgeCase {
  const char* name;
  Quad vertex;
  Quad screen;  // with the ADC bit as the test leaves it
  u32 q;        // bits of Q
};

// Each screen word is the coordinate times Q times 16. 4095.9375 becomes 0xFFFF, the last value
// kept, and 4096 becomes 0x10000, so W gains bit 0x8000 and reads 0x8010. In the last case w 2
// gives Q 0.5: X is 64 * 0.5 * 16 = 512 and Y is -256, or 0xFFFFFF00. With w zero, W is 0 and X
// saturates.
const EdgeCase kEdges[] = {
    {"(100, 50, 2)", Vec(100.0f, 50.0f, 2.0f, 1.0f), {1600, 800, 32, 16}, 0x3F800000},
    {"X 0xFFFF kept", Vec(4095.9375f, 0, 0, 1), {0xFFFF, 0, 0, 16}, 0x3F800000},
    {"X 0x10000 flagged", Vec(4096.0f, 0, 0, 1), {0x10000, 0, 0, 0x8010}, 0x3F800000},
    {"X -1 flagged", Vec(-0.0625f, 0, 0, 1), {0xFFFFFFFF, 0, 0, 0x8010}, 0x3F800000},
    {"Y 0x10000 flagged", Vec(0, 4096.0f, 0, 1), {0, 0x10000, 0, 0x8010}, 0x3F800000},
    {"Z 0xFFFFFF kept", Vec(0, 0, 1048575.9375f, 1), {0, 0, 0xFFFFFF, 16}, 0x3F800000},
    {"Z 2^24 flagged", Vec(0, 0, 1048576.0f, 1), {0, 0, 0x1000000, 0x8010}, 0x3F800000},
    {"Z negative flagged", Vec(0, 0, -0.0625f, 1), {0, 0, 0xFFFFFFFF, 0x8010}, 0x3F800000},
    {"all zero, w zero", Vec(0, 0, 0, 0), {0, 0, 0, 0}, kFltMax},
    {"X saturates, w zero", Vec(1, 0, 0, 0), {0x7FFFFFFF, 0, 0, 0x8000}, kFltMax},
    {"X saturates low, w zero", Vec(-1, 0, 0, 0), {0x80000000, 0, 0, 0x8000}, kFltMax},
    {"w 2 halves, Y negative flagged", Vec(64.0f, -32.0f, 8.0f, 2.0f), {512, 0xFFFFFF00, 64, 0x8010}, 0x3F000000},
};

TEST(ProjectionRange, EachEdgeAloneInTheSingleVertexLoop) {
  for (const EdgeCase& e : kEdges) {
    SCOPED_TRACE(e.name);
    const Projection p = Project(kIdentity, {e.vertex}, 1);
    EXPECT_EQ(Hex(Words(kScreen)), Hex(e.screen));
    // Q sits in the third word, and the other three must be written as zero over the poison.
    EXPECT_EQ(Hex(Words(kQ)), Hex({0, 0, e.q, 0}));
    EXPECT_EQ(p.outside, "");
    ExpectResults(p, {e.screen});
  }
}

TEST(ProjectionRange, AllEdgesThroughTheThreeVertexLoop) {
  std::vector<Quad> vertices, screens;
  for (const EdgeCase& e : kEdges) {
    vertices.push_back(e.vertex);
    screens.push_back(e.screen);
  }
  // A case added to or removed from the table must keep its size a multiple of three, or the last
  // edges would go through the single-vertex loop instead.
  ASSERT_EQ(vertices.size() % 3, 0u);
  const Projection p = Project(kIdentity, vertices, static_cast<i64>(vertices.size()));
  for (size_t i = 0; i < vertices.size(); ++i) {
    EXPECT_EQ(Hex(Words(kScreen + 16 * static_cast<u32>(i))), Hex(screens[i])) << kEdges[i].name;
    EXPECT_EQ(Get32(kQ + 16 * static_cast<u32>(i) + 8), kEdges[i].q) << kEdges[i].name;
  }
  EXPECT_EQ(p.heads, ExpectedHeads(static_cast<u32>(vertices.size())));
  EXPECT_EQ(p.outside, "");
  ExpectResults(p, screens);
}

TEST(ProjectionRange, ZFailingLastLeavesV1FromTheVertexBefore) {
  // Single loop: vertex 0 passes (v1 = its Y), vertex 1's Z fails (v1 kept, v0 = 1).
  const Projection p = Project(kIdentity, {Vec(1.0f, -2.0f, 0, 1), Vec(0, 7.0f, -1.0f, 1)}, 2);
  // Y is -2 * 16 = -32, sign-extended to 64 bits.
  EXPECT_EQ(p.after.gpr[kV1], Sx(0xFFFFFFE0));
  EXPECT_EQ(p.after.gpr[kV0], 1u);
  // No vertex passes: v1 keeps its entry value.
  const Projection none = Project(kIdentity, {Vec(0, 7.0f, -1.0f, 1)}, 1);
  EXPECT_EQ(none.after.gpr[kV1], kV1Entry);
}

// ---- counts, registers and overlapping arrays ----

TEST(ProjectionCalls, ACountOfZeroOrBelowTouchesNothing) {
  // The last count has 3 in its low word but is negative as a 64-bit value, so a routine that
  // tested only the low word would project three vertices.
  for (i64 count : {i64{0}, i64{-1}, i64{-5}, static_cast<i64>(0xFFFFFFFF00000003ull)}) {
    SCOPED_TRACE(count);
    const Projection p = Project(kIdentity, {Vec(1, 2, 3, 1)}, count);
    EXPECT_EQ(p.outside, "");
    EXPECT_EQ(Words(kScreen), (Quad{0xCDCDCDCD, 0xCDCDCDCD, 0xCDCDCDCD, 0xCDCDCDCD}));
    EXPECT_TRUE(p.heads.empty());
    EXPECT_EQ(p.after.gpr[kV0], 1u);
    EXPECT_EQ(p.after.gpr[kV1], kV1Entry);
    ExpectRegistersKept(p);
  }
}

TEST(ProjectionCalls, KeepsArgumentRegistersAndTheMatrix) {
  const Projection p = Project(kPerspective, kVertices, 7);
  ExpectRegistersKept(p);
  // Checked against literal values as well, since the comparison with the entry state would also
  // pass if the arguments had been set up wrongly.
  EXPECT_EQ(p.after.gpr[kA0], kSource);
  EXPECT_EQ(p.after.gpr[kA3], 7u);
}

// With an output table laid exactly over the input, each vertex must be loaded before its own slot
// is stored. The expected values come from the host's copy of the vertices, so overwriting the
// guest's input does not disturb them.
TEST(ProjectionCalls, InputMayBeTheScreenOrTheQTable) {
  std::vector<Quad> qs;
  const std::vector<Quad> screens = ModelVertices(kPerspective, kVertices, &qs);
  for (bool onto_screen : {true, false}) {
    SCOPED_TRACE(onto_screen ? "input is the ScreenVertex table" : "input is the VertexQ table");
    const u32 screen = onto_screen ? kSource : kScreen, q = onto_screen ? kQ : kSource;
    const Projection p = Project(kPerspective, kVertices, 7, kSource, screen, q);
    for (u32 i = 0; i < 7; ++i) {
      EXPECT_EQ(Hex(Words(screen + 16 * i)), Hex(screens[i])) << i;
      EXPECT_EQ(Hex(Words(q + 16 * i)), Hex(qs[i])) << i;
    }
  }
}

}  // namespace
