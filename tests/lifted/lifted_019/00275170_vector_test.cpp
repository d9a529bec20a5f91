// Tests of the VU0 library's vector arithmetic and its 4x4 routines (generated/guest/lifted_019/
// 00275170.cpp): results against the independent model (00275170_vu0_model.py) and worked values,
// the lanes each routine computes or carries over, in-place use, and the VU0 registers each
// leaves changed or untouched.
#include "generated/guest/names.h"
#include "tests/lifted/lifted_019/vu0_kit.h"

namespace {

using namespace vu0_kit;

// All three lie on 16-byte boundaries, with A and B side by side. Tests add small offsets to them
// to check that the low four address bits are dropped, and a store to the wrong quadword would hit
// a neighbour.
constexpr u32 kA = 0x00502000, kB = 0x00502010, kOut = 0x00502100;
// The largest finite float, both signs of NaN and infinity. The VU0 has neither NaN nor infinity,
// so such patterns show whether operands and results are clamped its way instead of handled by the
// host's rules.
constexpr u32 kFlt = 0x7F7FFFFF, kNan = 0x7FC00000, kNegNan = 0xFFC00000, kInf = 0x7F800000;

const std::vector<u32> kP = {Bits(1.5f), Bits(-2.25f), Bits(1e-3f), Bits(7.0f)};
const std::vector<u32> kQ = {Bits(3.1f), Bits(0.7f), Bits(-1e-3f), Bits(-0.5f)};
const std::vector<u32> kBig = {kFlt, kInf, 0x00400000, kNegNan};  // clamps: saturation, denormal

// Describes one routine of the form out = a1 op a2, taken lane by lane.
struct TwoCase {
  u32 routine;
  const char* op;  // model operation
  // Bit 3 stands for lane 0 and bit 0 for lane 3. A mask of 0xe computes the first three lanes and
  // passes on the fourth from a1.
  u32 mask;        // lanes computed; the others keep a1's
};
const TwoCase kTwo[] = {
    {0x002768B8, "mul", 0xf}, {0x00276910, "add", 0xe}, {0x00276928, "add", 0xf},
    {0x00276940, "sub", 0xe}, {0x00276958, "sub", 0xf},
};

// Runs each routine on each operand pair in three placements, since writing over an operand must
// not change the result.
TEST(VectorLanes, TwoOperandMembersAgreeWithTheModelAndKeepTheirRegistersToThemselves) {
  GuestTable table;
  for (const TwoCase& k : kTwo) AddGameRow(table, k.routine);
  table.Register();
  const std::vector<std::pair<std::vector<u32>, std::vector<u32>>> pairs = {
      {kP, kQ}, {kBig, kBig}, {kQ, kBig}, {{kFlt, 0x80000001, Bits(1e-30f), kNan}, {kFlt, 0, Bits(1e-10f), Bits(2)}}};
  // The model gets all commands in one batch. Its answers are taken up by position, so the loops
  // that build the list and those that read it must visit routines and pairs in the same order.
  std::vector<std::string> commands;
  for (const TwoCase& k : kTwo) {
    for (const auto& p : pairs) commands.push_back(std::string("vec ") + k.op + Words(p.first) + Words(p.second));
  }
  const auto expected = Model(commands);
  size_t n = 0;
  for (const TwoCase& k : kTwo) {
    for (const auto& p : pairs) {
      const std::vector<u32>& want = expected[n++];
      for (int place = 0; place < 3; ++place) {  // distinct, a0 = a1, a0 = a2
        SCOPED_TRACE(Hex(k.routine) + Words(p.first) + " /" + Words(p.second) + " place " + std::to_string(place));
        // Laid again for each placement, because the in-place ones overwrite an operand.
        PutVector(kA, p.first);
        PutVector(kB, p.second);
        // The offsets 4 and 12 are there on purpose: the store has to land on the quadword that
        // contains the address, which is why the result is read from out & ~15.
        const u32 out = place == 0 ? kOut : place == 1 ? kA + 4 : kB + 12;
        // Filled with known values and kept as a reference; the call works on a copy so that the
        // two can be compared register by register.
        Context before = FilledContext();
        SetArgs(before, {out, kA + 8, kB + 1});  // low bits ignored
        Context ctx = before;
        CallGuest(ctx, k.routine);
        std::vector<u32> got = GetWords(out & ~15u, 4);
        for (unsigned l = 0; l < 4; ++l) {
          // For mask 0xe, lane 3 tests bit 0, finds it clear and must equal the first operand's
          // lane 3.
          EXPECT_EQ(got[l], (k.mask >> (3 - l) & 1) ? want[l] : p.first[l]) << "lane " << l;
        }
        EXPECT_EQ(Lanes(ctx.vf[16]), got);
        // Checked against the operand as it was laid, not against memory, which the result has
        // replaced when a0 = a2.
        EXPECT_EQ(Lanes(ctx.vf[17]), p.second);
        // Lists what the routine may change; anything else has to equal the context from before
        // the call.
        ExpectOthersKept(before, ctx, {.vf = {16, 17}, .acc = 0, .q = false});
      }
    }
  }
}

// The factor arrives in f12 and travels through the general register v0 into vf31, so both keep a
// trace of it. One routine scales three lanes and passes on the fourth, the other scales all four.
TEST(VectorLanes, ScalesAndTheirTraceInV0AndVf31) {
  GuestTable table;
  AddGameRow(table, game::kScale);
  AddGameRow(table, 0x00276988);
  table.Register();
  // The negative factor shows the sign extension, the largest float makes lanes saturate, and the
  // last is a denormal.
  const std::vector<u32> factors = {Bits(-2.0f), Bits(0.1f), kFlt, 0x00000010};
  std::vector<std::string> commands;
  for (u32 f : factors) commands.push_back("scale" + Words(kP) + " " + Hex(f));
  const auto expected = Model(commands);
  for (size_t i = 0; i < factors.size(); ++i) {
    for (u32 routine : {game::kScale, 0x00276988u}) {
      SCOPED_TRACE(Hex(routine) + " f12 " + Hex(factors[i]));
      PutVector(kA, kP);
      Context before = FilledContext();
      SetArgs(before, {kOut, kA});
      SetFloatBits(before, 0, factors[i]);  // f12
      // The upper half of v0 gets a recognisable pattern, because the move to vf31 takes the whole
      // 128-bit register and not just the factor.
      SetHigh(before, lifted::kV0, 0x0102030405060708ull);
      Context ctx = before;
      CallGuest(ctx, routine);
      const bool w = routine == 0x00276988;
      EXPECT_EQ(GetWords(kOut, 4),
                (std::vector<u32>{expected[i][0], expected[i][1], expected[i][2], w ? expected[i][3] : kP[3]}));
      EXPECT_EQ(ctx.gpr[lifted::kV0], Arg32(factors[i]));
      EXPECT_EQ(ctx.gpr_hi[lifted::kV0], 0x0102030405060708ull);
      // Lane by lane: the factor's bits, its sign spread over a word, then the low and the high
      // word of v0's upper half. For -2.0 the second lane is 0xFFFFFFFF, for 0.1 it is 0.
      EXPECT_EQ(Lanes(ctx.vf[31]),
                (std::vector<u32>{factors[i], factors[i] >> 31 ? 0xFFFFFFFFu : 0u, 0x05060708u, 0x01020304u}));
      ExpectOthersKept(before, ctx, {.vf = {16, 31}, .acc = 0, .q = false});
    }
  }
}

// Float to integer drops the fraction and stops at the ends of the signed range. The variants with
// 4 fraction bits scale by 16: 1.03125 becomes 16.5 and then 16, and -134217728.0 gives exactly
// 0x80000000. In the other direction 16777217 needs 25 bits, one more than a float holds, and
// loses its last.
TEST(VectorLanes, ConversionsSaturateAndTruncate) {
  GuestTable table;
  for (u32 a : {0x002768D0u, game::kToInt, 0x002768F0u, game::kToFloats}) AddGameRow(table, a);
  table.Register();
  struct Case {
    u32 routine;
    std::vector<u32> in, want;  // want empty: the model's
    const char* model;
  } cases[] = {
      // clang-format off
      {0x002768E0, {Bits(1.9f), Bits(-1.9f), Bits(3.0e9f), Bits(-3.0e9f)}, {1, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000},
       "ftoi 0"},
      {0x002768E0, {kNan, kNegNan, 0x00000001, 0x80400000}, {0x7FFFFFFF, 0x80000000, 0, 0}, "ftoi 0"},
      {0x002768D0, {Bits(1.03125f), Bits(2.0e8f), Bits(-134217728.0f), Bits(-0.07f)},
       {16, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF}, "ftoi 4"},
      {0x002768F0, {16, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000}, {Bits(1.0f), Bits(-0.0625f)}, "itof 4"},
      {0x00276900, {16777217, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000001}, {Bits(16777216.0f), Bits(-1.0f)}, "itof 0"},
      // clang-format on
  };
  std::vector<std::string> commands;
  for (const Case& k : cases) commands.push_back(std::string(k.model) + Words(k.in));
  const auto expected = Model(commands);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(Hex(k.routine) + Words(k.in));
    // Tests the model itself on the lanes that have a worked value. A case may give fewer than
    // four; the remaining lanes rest on the model alone.
    for (size_t l = 0; l < k.want.size(); ++l) EXPECT_EQ(expected[i][l], k.want[l]) << "model, lane " << l;
    PutVector(kA, k.in);
    Context before = FilledContext();
    SetArgs(before, {kA, kA});  // in place
    Context ctx = before;
    CallGuest(ctx, k.routine);
    EXPECT_EQ(GetWords(kA, 4), expected[i]);
    ExpectOthersKept(before, ctx, {.vf = {16}, .acc = 0, .q = false});
  }
}

// The cross product takes its fourth lane from the first operand, so swapping the operands flips
// the sign of the product and also changes that lane from 5 to 7.
TEST(VectorLanes, CrossProductAndFourRowSum) {
  GuestTable table;
  AddGameRow(table, game::kCross);
  AddGameRow(table, game::kWeightedSum);
  table.Register();
  // The worked cross products, then a model case.
  struct Cross {
    std::vector<u32> a, b, want;
  } crosses[] = {
      {{Bits(1), 0, 0, Bits(5)}, {0, Bits(1), 0, Bits(7)}, {0, 0, Bits(1), Bits(5)}},
      {{0, Bits(1), 0, Bits(7)}, {Bits(1), 0, 0, Bits(5)}, {0, 0, Bits(-1), Bits(7)}},
      {kP, kQ, {}},
  };
  const auto model = Model({"cross" + Words(kP) + Words(kQ)});
  for (const Cross& k : crosses) {
    SCOPED_TRACE(Words(k.a) + " x" + Words(k.b));
    PutVector(kA, k.a);
    PutVector(kB, k.b);
    Context before = FilledContext();
    // The output is the first operand, so the routine must have read all of it before it stores.
    SetArgs(before, {kA, kA, kB});
    Context ctx = before;
    CallGuest(ctx, game::kCross);
    const std::vector<u32> want = k.want.empty() ? std::vector<u32>{model[0][0], model[0][1], model[0][2], kP[3]}
                                                 : k.want;
    EXPECT_EQ(GetWords(kA, 4), want);
    // The hand-worked cases carry no accumulator values, so these lanes are compared for the model
    // case alone. The model lists them after the three result lanes.
    if (k.want.empty()) {
      EXPECT_EQ(ctx.acc.u[0], model[0][3]);
      EXPECT_EQ(ctx.acc.u[1], model[0][4]);
      EXPECT_EQ(ctx.acc.u[2], model[0][5]);
    }
    // The accumulator mask uses the same bit order as the lanes: 0xe lets the first three change,
    // and the fourth must be as before.
    ExpectOthersKept(before, ctx, {.vf = {16, 17}, .acc = 0xe, .q = false});
  }
  // The four-row sum: identity rows give v back; Hermite-like weights against the model.
  const std::vector<u32> rows = {Bits(1.5f), Bits(-2), Bits(3), Bits(9), Bits(0.25f), Bits(8), Bits(-1), Bits(9),
                                 Bits(-7), Bits(0.5f), Bits(2), Bits(9), Bits(4), Bits(4), Bits(-4), Bits(9)};
  // With these rows each weight comes back in its own lane, which checks the order of the rows
  // without the model.
  const std::vector<u32> identity = {Bits(1), 0, 0, 0, 0, Bits(1), 0, 0, 0, 0, Bits(1), 0, 0, 0, 0, Bits(1)};
  const std::vector<u32> weights = {Bits(0.104f), Bits(0.896f), Bits(0.128f), Bits(-0.032f)};
  const auto sum = Model({"rows" + Words(rows) + Words(weights)});
  // Goes over pointers, so that the checks below can tell by address which matrix is in use.
  for (const std::vector<u32>* m : {&identity, &rows}) {
    PutVector(0x00503000, *m);
    PutVector(kA, weights);
    Context before = FilledContext();
    // The output is also the address of the weights. The rows of the second matrix have 9 in their
    // fourth lane, which must not reach the result: that lane comes from the weights.
    SetArgs(before, {kA, 0x00503000, 0x00503010, 0x00503020, 0x00503030, kA});
    Context ctx = before;
    CallGuest(ctx, game::kWeightedSum);
    const std::vector<u32> want = m == &identity ? weights
                                                 : std::vector<u32>{sum[0][0], sum[0][1], sum[0][2], weights[3]};
    EXPECT_EQ(GetWords(kA, 4), want);
    for (unsigned r = 0; r < 4; ++r) EXPECT_EQ(Lanes(ctx.vf[1 + r]), GetWords(0x00503000 + 16 * r, 4)) << "row " << r;
    if (m == &rows) {
      EXPECT_EQ((std::vector<u32>{ctx.acc.u[0], ctx.acc.u[1], ctx.acc.u[2]}),
                (std::vector<u32>{sum[0][3], sum[0][4], sum[0][5]}));
    }
    EXPECT_EQ(ctx.acc.u[3], before.acc.u[3]);
    ExpectOthersKept(before, ctx, {.vf = {1, 2, 3, 4, 16}, .acc = 0xe, .q = false});
  }
}

// Three results are checked: the unit vector in memory, the length in vf17 and its reciprocal in
// Q. For (3, 4, 0) the length is 5 and Q is 0x3E4CCCCC, one unit below the nearest float to 0.2,
// since the unit cuts off instead of rounding. That carries over into 0x3F199999 and 0x3F4CCCCC.
TEST(VectorLanes, NormalisationWithItsWorkedValuesAndEdges) {
  GuestTable table;
  AddGameRow(table, game::kNormalise);
  table.Register();
  struct Case {
    // In the zero case the reciprocal of a length of 0 is the largest float, and multiplying by it
    // leaves each zero with its sign. In the third case the square of 2^64 exceeds the largest
    // float and is held there, so the length comes out just under 2^64. The square of 1e-20 falls
    // below the smallest normal float.
    std::vector<u32> v, want;  // want: x y z, length, Q (empty: the model's)
  } cases[] = {
      {{Bits(3), Bits(4), 0, Bits(7)}, {0x3F199999, 0x3F4CCCCC, 0, Bits(5), 0x3E4CCCCC}},
      {{0x80000000, 0, 0x80000000, kNan}, {0x80000000, 0, 0x80000000, 0, kFlt}},  // zero vector
      {{Bits(0x1p64f), 0, 0, Bits(1)}, {Bits(1), 0, 0, Bits(18446742974197923840.0f), Bits(0x1p-64f)}},
      {{Bits(1e-20f), 0, 0, Bits(1)}, {}},
      {{Bits(1e20f), 0, 0, Bits(1)}, {}},
      {{Bits(-0.3f), Bits(12.5f), Bits(0.01f), 0}, {}},
  };
  std::vector<std::string> commands;
  for (const Case& k : cases) commands.push_back("norm" + Words(k.v));
  const auto expected = Model(commands);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(Words(k.v));
    if (!k.want.empty()) {
      EXPECT_EQ(expected[i], k.want) << "the model against the worked values";
    }
    PutVector(kA, k.v);
    Context before = FilledContext();
    SetArgs(before, {kOut, kA});
    Context ctx = before;
    CallGuest(ctx, game::kNormalise);
    // The fourth lane is carried over from the input, even the NaN of the zero case, and has no
    // part in the length.
    EXPECT_EQ(GetWords(kOut, 4), (std::vector<u32>{expected[i][0], expected[i][1], expected[i][2], k.v[3]}));
    // The length sits in the last lane of vf17 and the other three are cleared.
    EXPECT_EQ(Lanes(ctx.vf[17]), (std::vector<u32>{0, 0, 0, expected[i][3]}));
    EXPECT_EQ(ctx.vi[lifted::kVuQ], expected[i][4]);
    ExpectOthersKept(before, ctx, {.vf = {16, 17}, .acc = 0, .q = true});
  }
}

// Checks the matrix product as four row transforms, so the same model command serves both
// routines. Each answer holds the four result lanes followed by the four accumulator lanes.
TEST(MatrixRoutines, ProductAndTransformAgreeWithTheModelInPlaceAndUnaligned) {
  GuestTable table;
  AddGameRow(table, game::kProduct);
  AddGameRow(table, game::kTransform);
  table.Register();
  // A rotation with a shift in the last row. The point (1.25, -2, 3, 1) goes to about (10.3,
  // -5.35, 5, 1), while the direction with 0 in its fourth lane goes to about (-0.2, -2.35, 3, 0).
  const std::vector<u32> a = {Bits(0.8f), Bits(-0.6f), 0, 0, Bits(0.6f), Bits(0.8f), 0, 0,
                              0, 0, Bits(1), 0, Bits(10.5f), Bits(-3), Bits(2), Bits(1)};
  const std::vector<u32> b = {Bits(2), Bits(0.1f), Bits(-0.3f), Bits(0.01f), kInf, Bits(1), 0, 0,
                              Bits(1e-3f), Bits(3.3f), Bits(1), 0, Bits(-4), Bits(5), Bits(6), Bits(1)};
  // The model's product, row by row: row i of B through A.
  std::vector<std::string> commands;
  // These four answers come first; the point and the direction are appended after them and are
  // read below as entries 4 and 5.
  for (unsigned r = 0; r < 4; ++r) {
    commands.push_back("xform" + Words(a) + Words(std::vector<u32>(b.begin() + 4 * r, b.begin() + 4 * r + 4)));
  }
  const std::vector<u32> point = {Bits(1.25f), Bits(-2), Bits(3), Bits(1)};
  const std::vector<u32> direction = {Bits(1.25f), Bits(-2), Bits(3), 0};
  commands.push_back("xform" + Words(a) + Words(point));
  commands.push_back("xform" + Words(a) + Words(direction));
  const auto expected = Model(commands);
  std::vector<u32> product;
  // Takes the four result lanes of each answer and leaves out the accumulator part.
  for (unsigned r = 0; r < 4; ++r) product.insert(product.end(), expected[r].begin(), expected[r].begin() + 4);

  constexpr u32 kMa = 0x00504000, kMb = 0x00504040, kMo = 0x00504100;
  // Where the output overlaps an input, the routine must have read each row it still needs before
  // storing over it. The unaligned case uses offsets of 8, 4 and 15, all of which round down to
  // the matrix start.
  struct Place {
    const char* name;
    u32 out, a, b;
  } places[] = {{"apart, unaligned", kMo + 8, kMa + 4, kMb + 15},
                {"a0 = a1", kMa, kMa, kMb},
                {"a0 = a2", kMb, kMa, kMb}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    PutVector(kMa, a);
    PutVector(kMb, b);
    Context before = FilledContext();
    SetArgs(before, {p.out, p.a, p.b});
    Context ctx = before;
    CallGuest(ctx, game::kProduct);
    EXPECT_EQ(GetWords(p.out & ~15u, 16), product);
    for (unsigned r = 0; r < 4; ++r) {
      // The rows of A stay in vf1 to vf4 and the rows of the product in vf22 to vf25, also when
      // memory has been overwritten.
      EXPECT_EQ(Lanes(ctx.vf[1 + r]), std::vector<u32>(a.begin() + 4 * r, a.begin() + 4 * r + 4));
      EXPECT_EQ(Lanes(ctx.vf[22 + r]), std::vector<u32>(product.begin() + 4 * r, product.begin() + 4 * r + 4));
    }
    // The accumulator is reused for each row, so what remains belongs to the last.
    EXPECT_EQ(Lanes(ctx.acc), std::vector<u32>(expected[3].begin() + 4, expected[3].end()));
    ExpectOthersKept(before, ctx, {.vf = {1, 2, 3, 4, 22, 23, 24, 25}, .acc = 0xf, .q = false});
  }
  // A x A with all three the same.
  {
    // Laid again because an earlier placement has stored the product over A. With all three
    // addresses equal, each source row is also a destination.
    PutVector(kMa, a);
    std::vector<std::string> square;
    for (unsigned r = 0; r < 4; ++r)
      square.push_back("xform" + Words(a) + Words(std::vector<u32>(a.begin() + 4 * r, a.begin() + 4 * r + 4)));
    const auto sq = Model(square);
    Context ctx = FilledContext();
    SetArgs(ctx, {kMa, kMa, kMa});
    CallGuest(ctx, game::kProduct);
    for (unsigned r = 0; r < 4; ++r)
      EXPECT_EQ(GetWords(kMa + 16 * r, 4), std::vector<u32>(sq[r].begin(), sq[r].begin() + 4));
  }
  // The transform: a point gets the translation, a direction not; the vector in place and inside
  // the matrix.
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE("transform " + std::to_string(which));
    // Restores the matrix, which the squaring above has replaced and which the last pass
    // overwrites in part.
    PutVector(kMa, a);
    const std::vector<u32>& v = which == 1 ? direction : point;
    const std::vector<u32>& want = which == 1 ? expected[5] : expected[4];
    PutVector(kA, v);
    // Pass 0 writes to a separate place, pass 1 over the input vector, and pass 2 over the
    // matrix's own last row, which holds the translation the routine needs for the result.
    const u32 out = which == 2 ? kMa + 48 : which == 1 ? kA : kOut;
    Context before = FilledContext();
    SetArgs(before, {out, kMa, kA});
    Context ctx = before;
    CallGuest(ctx, game::kTransform);
    EXPECT_EQ(GetWords(out, 4), std::vector<u32>(want.begin(), want.begin() + 4));
    EXPECT_EQ(Lanes(ctx.vf[16]), std::vector<u32>(want.begin(), want.begin() + 4));
    // The second half of the model's answer: what the accumulator holds after the last step.
    EXPECT_EQ(Lanes(ctx.acc), std::vector<u32>(want.begin() + 4, want.end()));
    ExpectOthersKept(before, ctx, {.vf = {1, 2, 3, 4, 16}, .acc = 0xf, .q = false});
  }
}

}  // namespace
