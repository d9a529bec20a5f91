// Tests of the VU0 library's vertex projections and vertex lighting (generated/guest/lifted_019/
// 00275170.cpp): the words stored against the worked values and the independent model
// (00275170_vu0_model.py), the three-vertex forms against the one-vertex ones, the order of their
// stores, in-place use, and the registers left behind.
#include "generated/guest/names.h"
#include "tests/lifted/lifted_019/vu0_kit.h"

namespace {

using namespace vu0_kit;

constexpr u32 kLight = 0x002766D8, kLight3 = 0x00276750;
constexpr u32 kIn = 0x00505000, kOut = 0x00505100;

const std::vector<u32> kIdentity = {Bits(1), 0, 0, 0, 0, Bits(1), 0, 0, 0, 0, Bits(1), 0, 0, 0, 0, Bits(1)};
// Unlike the identity, this matrix mixes the lanes, w included, so the divisor is no longer the
// vertex's own w.
const std::vector<u32> kScreen = {Bits(0.8f), Bits(-0.6f), Bits(0.1f),   Bits(0.05f),   Bits(0.6f), Bits(0.8f),
                                  Bits(0.3f), 0,           Bits(300.5f), Bits(-20.25f), Bits(0.7f), Bits(1.1f),
                                  Bits(1e3f), Bits(-7.0f), Bits(3.0f),   Bits(2.5f)};

// Puts the matrix into vf1 to vf4, four words each, and the two w-term constants into the w lanes
// of vf12 and vf13. It must follow FilledContext, whose patterns stay in the other lanes of vf12
// and vf13.
void LoadMatrix(Context& c, const std::vector<u32>& m, u32 a, u32 b) {
  for (unsigned r = 0; r < 4; ++r) {
    for (unsigned l = 0; l < 4; ++l) c.vf[1 + r].u[l] = m[4 * r + l];
  }
  c.vf[12].u[3] = a;
  c.vf[13].u[3] = b;
}

struct Vertex {
  const std::vector<u32>* m;
  std::vector<u32> v;
  // Constants of the w term, as float bits: the stored w is 16 * (A + B * Q), where Q is 1 / w'.
  // With A = 100, B = -50 and w' = 2 that is 16 * 75 = 1200.
  u32 a, b;
  // The plain form scales all four lanes by Q and stores them as integers with four fraction bits:
  // 320 / 2 * 16 = 2560. Q is cut toward zero, so 6 / 3 gives 31 and not 32. With w' = 0, Q is the
  // largest value: 3 saturates to 0x7FFFFFFF, -2 to 0x80000000, and 0 stays 0.
  std::vector<u32> plain, wterm;  // worked values (empty: the model only)
};

// clang-format off
const Vertex kVertices[] = {
    {&kIdentity, {Bits(320), Bits(240), Bits(1), Bits(1)}, Bits(100), Bits(-50), {5120, 3840, 16, 16}, {}},
    {&kIdentity, {Bits(6), Bits(9), Bits(3), Bits(3)}, 0, 0, {31, 47, 15, 15}, {31, 47, 15, 0}},
    {&kIdentity, {Bits(320), Bits(240), Bits(1), Bits(2)}, Bits(100), Bits(-50), {2560, 1920, 8, 16},
     {2560, 1920, 8, 1200}},
    {&kIdentity, {Bits(3), Bits(-2), 0, Bits(0)}, Bits(1), 0, {0x7FFFFFFF, 0x80000000, 0, 0},
     {0x7FFFFFFF, 0x80000000, 0, 16}},
    {&kIdentity, {Bits(3), 0, 0, 0x80000000}, Bits(1), 0, {0x7FFFFFFF, 0, 0, 0}, {}},  // w = -0 sums to w' = +0
    {&kScreen, {Bits(12.5f), Bits(-3.25f), Bits(40.0f), Bits(1)}, Bits(0.5f), Bits(7), {}, {}},
    {&kScreen, {0x7FC00000, Bits(2), Bits(3), Bits(1)}, Bits(0.5f), Bits(7), {}, {}},  // NaN lane clamps
    {&kScreen, {Bits(-1.5f), Bits(6), Bits(-9), Bits(0)}, Bits(2), Bits(-3), {}, {}},
};
// clang-format on

std::vector<std::vector<u32>> Expected() {
  std::vector<std::string> commands;
  // The model answers each command with nine words: 0 to 3 the plain result, 4 to 7 the one with
  // the w term, and 8 the value of Q. The tests below slice them by these positions.
  for (const Vertex& k : kVertices)
    commands.push_back("proj" + Words(*k.m) + Words(k.v) + " " + Hex(k.a) + " " + Hex(k.b));
  return Model(commands);
}

TEST(Projection, OneVertexFormsAgreeWithTheWorkedValuesAndTheModel) {
  Rows rows({game::kProjectFixed, game::kProject1});
  const auto expected = Expected();
  for (size_t i = 0; i < std::size(kVertices); ++i) {
    const Vertex& k = kVertices[i];
    SCOPED_TRACE(Words(k.v));
    const std::vector<u32> plain(expected[i].begin(), expected[i].begin() + 4);
    const std::vector<u32> wterm(expected[i].begin() + 4, expected[i].begin() + 8);
    // This checks the model against values worked by hand, so that a mistake shared by model and
    // routine would still show.
    if (!k.plain.empty()) {
      EXPECT_EQ(plain, k.plain) << "model, plain";
    }
    if (!k.wterm.empty()) {
      EXPECT_EQ(wterm, k.wterm) << "model, w term";
    }
    for (u32 routine : {game::kProjectFixed, game::kProject1}) {
      SCOPED_TRACE(Hex(routine));
      PutVector(kIn, k.v);
      MemorySnapshot snapshot({{0x00505000, 0x200}});
      Context before = FilledContext();
      LoadMatrix(before, *k.m, k.a, k.b);
      // Both addresses are off alignment on purpose. The low four bits must be dropped, so the
      // result is expected at kOut itself.
      SetArgs(before, {kOut + 7, kIn + 4});
      Context ctx = before;
      CallGuest(ctx, routine);
      const std::vector<u32>& want = routine == game::kProjectFixed ? plain : wterm;
      EXPECT_EQ(GetWords(kOut, 4), want);
      EXPECT_EQ(snapshot.ChangesOutside({{kOut, 16}}), "");
      EXPECT_EQ(Lanes(ctx.vf[16]), want);
      EXPECT_EQ(ctx.vi[lifted::kVuQ], expected[i][8]);
      if (routine == game::kProject1) {
        EXPECT_EQ(ctx.acc.u[3], k.a) << "ACC.w = A";
      }
      // The routine may change only vf16 (the result), vf26, the accumulator and Q. Callers can
      // therefore load the matrix once and project many vertices.
      ExpectOthersKept(before, ctx, {.vf = {16, 26}, .acc = 0xf, .q = true});
      for (unsigned r = 0; r < 32; ++r) EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << "r" << r;
      // A second call from the registers left behind gives the same words.
      CallGuest(ctx, routine);
      EXPECT_EQ(GetWords(kOut, 4), want);
    }
  }
}

TEST(Projection, ThreeVertexFormsGiveEachVertexItsOneVertexWordsAndStoreInOrder) {
  Rows rows({game::kProject3, game::kProjectFog3});
  const auto expected = Expected();
  // Indexes into kVertices. The picks mix ordinary vertices with the NaN lane and the zero w, and
  // one vertex appears twice.
  const size_t picks[][3] = {{0, 5, 2}, {6, 3, 7}, {1, 1, 4}};
  for (const auto& pick : picks) {
    for (u32 routine : {game::kProject3, game::kProjectFog3}) {
      SCOPED_TRACE(Hex(routine) + " " + std::to_string(pick[0]) + std::to_string(pick[1]) + std::to_string(pick[2]));
      const bool w = routine == game::kProjectFog3;
      // The w-term constants of the last vertex picked serve all three.
      const Vertex& last = kVertices[pick[2]];
      // The model is asked again because a vertex may now go through another matrix than its own:
      // in the first pick vertex 5, listed with kScreen, is projected by the identity of vertex 2.
      std::vector<std::string> commands;
      for (size_t p : pick)
        commands.push_back("proj" + Words(*last.m) + Words(kVertices[p].v) + " " + Hex(last.a) + " " + Hex(last.b));
      const auto want = Model(commands);
      for (unsigned j = 0; j < 3; ++j) PutVector(kIn + 16 * j, kVertices[pick[j]].v);
      Context before = FilledContext();
      LoadMatrix(before, *last.m, last.a, last.b);
      // Three outputs come first, then three inputs. The uneven ones round down to their
      // quadwords, for example kOut + 0x2C to kOut + 0x20.
      SetArgs(before, {kOut, kOut + 0x10, kOut + 0x2C, kIn, kIn + 0x11, kIn + 0x2F});
      Context ctx = before;
      CallGuest(ctx, routine);
      for (unsigned j = 0; j < 3; ++j) {
        const std::vector<u32> words(want[j].begin() + (w ? 4 : 0), want[j].begin() + (w ? 8 : 4));
        EXPECT_EQ(GetWords(kOut + 16 * j, 4), words) << "vertex " << j;
        EXPECT_EQ(Lanes(ctx.vf[16 + j]), words) << "vf" << 16 + j;
      }
      // There is one Q register for three divisions, so only the last quotient is left.
      EXPECT_EQ(ctx.vi[lifted::kVuQ], want[2][8]) << "Q of the third vertex";
      ExpectOthersKept(before, ctx, {.vf = {16, 17, 18, 26, 27, 28}, .acc = 0xf, .q = true});
    }
  }
  // In place, and two outputs in one quadword: every input is read first, the later vertex wins.
  for (u32 routine : {game::kProject3, game::kProjectFog3}) {
    SCOPED_TRACE(Hex(routine) + " in place");
    const bool w = routine == game::kProjectFog3;
    for (unsigned j = 0; j < 3; ++j) PutVector(kIn + 16 * j, kVertices[j].v);
    Context ctx = FilledContext();
    LoadMatrix(ctx, kIdentity, Bits(100), Bits(-50));
    // Vertices 0 and 1 both go to kIn + 16 and vertex 2 to kIn. Storing before all inputs were
    // read would feed vertex 0's integers to vertex 1.
    SetArgs(ctx, {kIn + 16, kIn + 16, kIn, kIn, kIn + 16, kIn + 32});
    CallGuest(ctx, routine);
    // Only vertices 2 and 1 are modelled, since vertex 0's result is overwritten. The hex words
    // are 100 and -50 as floats.
    const auto want = Model({"proj" + Words(kIdentity) + Words(kVertices[2].v) + " 42c80000 c2480000",
                             "proj" + Words(kIdentity) + Words(kVertices[1].v) + " 42c80000 c2480000"});
    EXPECT_EQ(GetWords(kIn, 4), std::vector<u32>(want[0].begin() + (w ? 4 : 0), want[0].begin() + (w ? 8 : 4)));
    EXPECT_EQ(GetWords(kIn + 16, 4), std::vector<u32>(want[1].begin() + (w ? 4 : 0), want[1].begin() + (w ? 8 : 4)));
    EXPECT_EQ(GetWords(kIn + 32, 4), kVertices[2].v) << "not an output";
  }
}

// Light rows: vf5-vf7 directions (lane k = light k), vf8-vf10 colours, vf11 ambient.
const std::vector<u32> kDirections = {Bits(0.6f), 0,       Bits(-1), Bits(5), Bits(0.8f), Bits(1),
                                      0,          Bits(5), 0,        0,       0,          Bits(5)};
const std::vector<u32> kColourRows = {Bits(100),   Bits(90),    Bits(80),   Bits(1),     Bits(20),  Bits(30),
                                      Bits(40),    Bits(2),     Bits(200),  0,           Bits(-64), Bits(3),
                                      Bits(10.5f), Bits(11.9f), Bits(0.4f), Bits(127.9f)};

// Word i goes to lane i % 4 of the register i / 4 places on, so direction word 7 lands in the w
// lane of vf6.
void LoadLights(Context& c) {
  for (unsigned i = 0; i < 12; ++i) c.vf[5 + i / 4].u[i % 4] = kDirections[i];
  for (unsigned i = 0; i < 16; ++i) c.vf[8 + i / 4].u[i % 4] = kColourRows[i];
}

struct Lit {
  // In the first entry the normal (0, -1, 0) gives the lights -0.8, -1 and 0. Negative amounts
  // count as zero, so only the ambient row is left: 11.9 * 1 is cut to 11, and 0.4 * -1.25 = -0.5
  // to 0.
  std::vector<u32> normal, base, want;  // want: the worked result (empty: the model's)
};
const Lit kLit[] = {
    // Facing away from all three lights: ambient times the base colour, truncated.
    {{0, Bits(-1), 0, Bits(9)}, {Bits(1), Bits(1), Bits(-1.25f), Bits(1)}, {10, 11, 0, 127}},
    {{Bits(0.6f), Bits(0.8f), 0, 0x7FC00000}, {Bits(0.5f), Bits(2), Bits(1), Bits(1)}, {}},
    {{0, Bits(1), 0, 0}, {Bits(3e7f), Bits(-3e7f), Bits(1), Bits(1)}, {}},  // saturates
    {{Bits(0.1f), Bits(-0.2f), Bits(0.97f), 0}, {Bits(0.75f), Bits(0.5f), Bits(0.25f), Bits(1)}, {}},
};

// One command per entry of kLit, in the same order, so expected[i] holds the four result words of
// kLit[i].
std::vector<std::vector<u32>> LitExpected() {
  std::vector<std::string> commands;
  for (const Lit& k : kLit)
    commands.push_back("light" + Words(kDirections) + Words(kColourRows) + Words(k.normal) + Words(k.base));
  return Model(commands);
}

TEST(Lighting, OneVertexAgreesWithTheModelAndWorksInPlace) {
  Rows rows({kLight});
  const auto expected = LitExpected();
  for (size_t i = 0; i < std::size(kLit); ++i) {
    const Lit& k = kLit[i];
    SCOPED_TRACE(Words(k.normal));
    if (!k.want.empty()) {
      EXPECT_EQ(expected[i], k.want) << "model against the worked value";
    }
    // The output is a separate quadword, then the normal's own, then the base colour's. The inputs
    // are written anew each time because the last two overwrite them.
    for (int place = 0; place < 3; ++place) {
      PutVector(kIn, k.normal);
      PutVector(kIn + 16, k.base);
      Context before = FilledContext();
      LoadLights(before);
      const u32 out = place == 0 ? kOut : place == 1 ? kIn : kIn + 16;
      SetArgs(before, {out, kIn, kIn + 16});
      Context ctx = before;
      CallGuest(ctx, kLight);
      EXPECT_EQ(GetWords(out, 4), expected[i]) << "place " << place;
      // vf19 keeps the base colour as loaded, even when the result was stored over it in memory.
      EXPECT_EQ(Lanes(ctx.vf[19]), k.base);
      ExpectOthersKept(before, ctx, {.vf = {16, 19}, .acc = 0xf, .q = false});
    }
  }
}

TEST(Lighting, ThreeVerticesLightAsOneAndReadTheThirdBaseColourAfterTheFirstStore) {
  Rows rows({kLight3});
  const auto expected = LitExpected();
  // The third base colour gets a place of its own, away from the normals and the other two, so the
  // second half of the test can aim an output at it.
  constexpr u32 kBase3 = 0x00505080;
  for (unsigned j = 0; j < 3; ++j) {
    PutVector(kIn + 16 * j, kLit[j + 1].normal);
    PutVector(kIn + 0x40 + 16 * j, kLit[j + 1].base);
  }
  PutVector(kBase3, kLit[3].base);
  Context before = FilledContext();
  LoadLights(before);
  // Eight arguments fill the argument registers, so the ninth, the third base colour's address,
  // goes on the stack.
  SetArgs(before, {kOut, kOut + 16, kOut + 32, kIn, kIn + 16, kIn + 32, kIn + 0x40, kIn + 0x50});
  SetStackArg(before, 0, kBase3);
  Context ctx = before;
  CallGuest(ctx, kLight3);
  for (unsigned j = 0; j < 3; ++j) EXPECT_EQ(GetWords(kOut + 16 * j, 4), expected[j + 1]) << "vertex " << j;
  // The routine fetches the stacked address through v0 and leaves it there, so v0 is not a result.
  EXPECT_EQ(ctx.gpr[lifted::kV0], Arg32(kBase3));
  EXPECT_EQ(Lanes(ctx.vf[21]), kLit[3].base);
  ExpectOthersKept(before, ctx, {.vf = {16, 17, 18, 19, 20, 21}, .acc = 0xf, .q = false});

  // Vertex 1 stored over vertex 3's base colour: vertex 3 takes vertex 1's integers as its base.
  PutVector(kBase3, kLit[3].base);
  Context over = FilledContext();
  LoadLights(over);
  // The first output is now the address the third base colour is read from. The other arguments
  // are as before, so only vertex 3 can differ.
  SetArgs(over, {kBase3, kOut + 16, kOut + 32, kIn, kIn + 16, kIn + 32, kIn + 0x40, kIn + 0x50});
  SetStackArg(over, 0, kBase3);
  CallGuest(over, kLight3);
  // expected[1] is the result of the first vertex passed, kLit[1]. Its integer words serve as the
  // base colour bit for bit, read as floats without conversion.
  const auto third =
      Model({"light" + Words(kDirections) + Words(kColourRows) + Words(kLit[3].normal) + Words(expected[1])});
  EXPECT_EQ(GetWords(kOut + 32, 4), third[0]);
}

}  // namespace
