// The movie library's coded macroblock at its interface, over recording stand-ins of the IPU
// layer: one vector component from its predictor on the worked numbers of ISO/IEC 13818-2
// 7.6.3.1, one motion vector with its halving and dual-prime values, the vectors of one
// direction, and the macroblock header up to the BDEC command with its IPU_FROM transfer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;
using movie::kIpuCtrl;

constexpr u32 kCoded = 0x002928D8, kComponent = 0x00292E00, kDirection = 0x00292E88, kVector = 0x00293008,
              kDmvectorValue = 0x00292120;
// The predictors are eight words addressed as row r, direction s, component t at 16r + 8s + 4t, so
// +8 is the first backward vector and +0x10 the second forward one. The four select words are
// indexed 2r + s.
constexpr u32 kPmv = 0x00650000, kSelect = 0x00650020, kDmv = 0x00650030, kType = 0x00650048, kMotion = 0x0065004C,
              kDct = 0x00650050;

// The first argument of each call in order: the table number for a variable-length read, the bit
// count for a plain read, the command word for an issue.
std::vector<u64> A0s(const StandIns& s, u32 address) {
  std::vector<u64> out;
  for (const RecordedCall& call : s.Calls(address)) out.push_back(call.Arg(0));
  return out;
}

// Each call returns the next value, widened as a 32-bit guest result so that negative codes arrive
// sign-extended.
StandIns::Behaviour Values(std::vector<i32> values) {
  std::vector<StandIns::Behaviour> per_call;
  for (const i32 v : values) per_call.push_back(StandIns::Returns(Arg32(static_cast<u32>(v))));
  return StandIns::Script(per_call);
}

// The difference is ((|code| - 1) << r_size) + residual + 1 with the sign of the code, and 0 for
// code 0. The sum is brought into -(16 << r_size) to (16 << r_size) - 1 by one step of 32 <<
// r_size. For r_size 2 that is -64 to 63, so 63 + 1 becomes 64 - 128 = -64, while -64 itself
// stays.
TEST(VectorComponent, ThePredictorPlusTheCodedDifferenceWrappedIntoRange) {
  GuestTable table;
  UseRows(table, {kComponent});
  struct Case {
    i32 pred;
    u32 r_size;
    i32 code;
    u32 residual, unit;
    i32 expect;
  };
  // clang-format off
  const Case cases[] = {
      {10, 2, 1, 0, 0, 11},     // r_size 2, code +1, residual 0: one more
      {63, 2, 1, 0, 0, -64},    // 64 wraps by 128
      {-64, 2, -1, 0, 0, 63},   // -65 wraps by 128
      {5, 2, 3, 2, 0, 16},      // 5 + (2 << 2) + 2 + 1
      {5, 2, -3, 2, 0, -6},     // 5 - ((2 << 2) + 2 + 1)
      {9, 0, 0, 0, 0, 9},       // code 0 keeps the predictor
      {0, 0, 16, 0, 0, -16},    // 16 reaches 16 x f and wraps by 32
      {7, 0, 2, 0, 1, 10},      // a full-sample vector: 7 >> 1 = 3, + 2 = 5, stored doubled
      {-7, 0, 0, 0, 1, -8},     // -7 >> 1 = -4, doubled
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.pred << " r " << k.r_size << " code " << k.code << " res " << k.residual);
    Put32(kPmv, static_cast<u32>(k.pred));
    // The word after the predictor is the vertical component of the same vector, so a store wider
    // than 32 bits would destroy it.
    Put32(kPmv + 4, 0x5A5A5A5A);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPmv, k.r_size, Arg32(static_cast<u32>(k.code)), k.residual, k.unit});
    EXPECT_EQ(CallGuest(ctx, kComponent, Returns::kWord).Word(), k.expect);
    // The returned value and the stored predictor agree even for full-sample vectors, where both
    // are the doubled value.
    EXPECT_EQ(static_cast<i32>(Get32(kPmv)), k.expect);
    EXPECT_EQ(Get32(kPmv + 4), 0x5A5A5A5Au);
  }
}

TEST(MotionVector, HalvedVerticalPredictorDualPrimeValuesAndResiduals) {
  GuestTable table;
  // The component and dual-prime routines run for real here; only the bit reading is replaced, so
  // the expected numbers cover the whole path from codes to stored predictors.
  UseRows(table, {kVector, kComponent, kDmvectorValue});
  StandIns stand_ins;
  // motion_code 2, dmvector -1, motion_code -1, dmvector +1.
  stand_ins.Add(kVdec, Values({2, -1, -1, 1}));
  stand_ins.Add(kGet, StandIns::Returns(1));
  Put32(kPmv + 8, 5);
  // An odd vertical predictor shows the halving: 7 >> 1 drops the low bit, and the doubled result
  // cannot bring it back.
  Put32(kPmv + 12, 7);
  Put32(kDmv, 0x77);
  Put32(kDmv + 4, 0x77);
  Context ctx = NewGuestContext();
  // r_size 0 horizontal (no residual read), 1 vertical; dual prime, halve.
  SetArgs(ctx, {kPmv + 8, kDmv, 0, 1, 1, 1, 0});
  CallGuest(ctx, kVector);
  // The reads alternate between table 2 for the motion code and table 3 for the dual-prime value,
  // horizontal component first. Reading both motion codes first would pair the scripted values
  // wrongly.
  EXPECT_EQ(A0s(stand_ins, kVdec), (std::vector<u64>{2, 3, 2, 3}));
  // The bit count of a residual is the component's r_size, so the horizontal component with r_size
  // 0 reads nothing.
  EXPECT_EQ(A0s(stand_ins, kGet), std::vector<u64>{1});
  EXPECT_EQ(Get32(kPmv + 8), 7u) << "5 + 1 + 0 + 1";
  // 7 >> 1 = 3; 3 - ((0 << 1) + 1 + 1) = 1; doubled.
  EXPECT_EQ(Get32(kPmv + 12), 2u);
  // The horizontal and vertical dual-prime values go to consecutive words, replacing the 0x77 laid
  // there.
  EXPECT_EQ(static_cast<i32>(Get32(kDmv)), -1);
  EXPECT_EQ(Get32(kDmv + 4), 1u);
}

TEST(MotionVector, ACodeOfZeroReadsNoResidualAndMpeg1UsesTheFullSampleUnit) {
  GuestTable table;
  // With the dual-prime argument 0, the two scripted codes are the only table reads, and the
  // dual-prime routine is not needed.
  UseRows(table, {kVector, kComponent});
  StandIns stand_ins;
  stand_ins.Add(kVdec, Values({0, 1}));
  stand_ins.Add(kGet, StandIns::Returns(3));
  Put32(kPmv, 8);
  Put32(kPmv + 4, 4);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kPmv, kDmv, 2, 2, 0, 0, 1});
  CallGuest(ctx, kVector);
  EXPECT_EQ(A0s(stand_ins, kGet), std::vector<u64>{2}) << "only the vertical residual";
  // The value is unchanged because 8 is even: with a code of 0 the shift and the doubling cancel
  // out.
  EXPECT_EQ(Get32(kPmv), 8u) << "8 >> 1 = 4, doubled";
  EXPECT_EQ(Get32(kPmv + 4), 12u) << "(4 >> 1) + 0 + 3 + 1 = 6, doubled";
}

TEST(MotionVectors, OneOrTwoVectorsOfADirectionWithTheirFieldSelects) {
  GuestTable table;
  UseRows(table, {kDirection});
  struct Case {
    const char* what;
    u32 s, count, frame_format, dual;
    std::vector<u64> vectors;  // a0 of each motion vector read
    std::vector<u32> selects;  // the four field-select words after
    bool copied;
  };
  const Case cases[] = {
      {"frame-based: no select, PMV[0] copied into PMV[1]", 1, 1, 1, 0, {kPmv + 8}, {9, 9, 9, 9}, true},
      {"one field vector: its select in both rows", 0, 1, 0, 0, {kPmv}, {1, 9, 1, 9}, true},
      {"dual prime reads no select", 0, 1, 0, 1, {kPmv}, {9, 9, 9, 9}, true},
      {"two field vectors, backward", 1, 2, 0, 0, {kPmv + 8, kPmv + 0x18}, {9, 1, 9, 0}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    // The first select read is 1 and the second 0, so the expected words show which vector each
    // bit was stored for.
    stand_ins.Add(kGet, Values({1, 0}));
    // Each vector stores values made from its own address, for example 0x108 and 0x208 at kPmv +
    // 8. A copied row can then be traced to its source.
    stand_ins.Add(kVector, [](Context& c) {
      const u32 p = static_cast<u32>(c.gpr[lifted::kA0]);
      Put32(p, 0x100 + p % 0x100);
      Put32(p + 4, 0x200 + p % 0x100);
    });
    for (u32 i = 0; i < 8; ++i) Put32(kPmv + 4 * i, 0x40 + i);
    // The 9 marks select words that must stay untouched, since a select bit can only be 0 or 1.
    for (u32 i = 0; i < 4; ++i) Put32(kSelect + 4 * i, 9);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPmv, kDmv, kSelect, k.s, k.count, k.frame_format, 3, 4});
    SetStackArg(ctx, 0, k.dual);
    // The second stack argument is the halve flag, expected again as the sixth argument of each
    // vector call.
    SetStackArg(ctx, 1, 1);
    CallGuest(ctx, kDirection);
    EXPECT_EQ(A0s(stand_ins, kVector), k.vectors);
    for (const RecordedCall& call : stand_ins.Calls(kVector)) {
      EXPECT_EQ(call.Arg(1), kDmv);
      EXPECT_EQ(call.Arg(2), 3u);
      EXPECT_EQ(call.Arg(3), 4u);
      EXPECT_EQ(call.Arg(4), k.dual);
      EXPECT_EQ(call.Arg(5), 1u) << "halve";
      EXPECT_EQ(call.Arg(6), 0u);
    }
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get32(kSelect + 4 * i), k.selects[i]) << "select word " << i;
    // After a single vector, row 1 takes over row 0 of the same direction, so a later macroblock
    // with two vectors finds both predictors current. With two vectors each row has its own value
    // and nothing is copied.
    if (k.copied) {
      const u32 from = kPmv + 8 * k.s;
      EXPECT_EQ(Get32(from + 0x10), Get32(from));
      EXPECT_EQ(Get32(from + 0x14), Get32(from + 4));
      EXPECT_EQ(Get32(from + 0x10), 0x100 + from % 0x100);
    }
  }
}

// ---- the macroblock header ----

struct Ipu {
  std::vector<std::unique_ptr<ScriptedRegister>> registers;
  Ipu() {
    for (const u32 a : {kIpuCtrl, kD3Chcr, kD3Madr, kD3Qwc}) registers.push_back(std::make_unique<ScriptedRegister>(a));
  }
};

// The defaults describe an MPEG-2 B frame picture (picture 3, structure 3). In type, bit 0 is
// intra, bit 1 coded pattern, bit 2 backward motion, bit 3 forward motion and bit 4 a new
// quantiser scale; 0x1E is thus everything except intra.
struct Header {
  u32 picture = 3, structure = 3, frame_pred = 0, concealment = 0, mpeg2 = 1;
  i32 type = 0;
  std::vector<i32> bits;  // the get-bits results in order
};

struct HeaderRun {
  std::unique_ptr<StandIns> stand_ins;
  u32 v0;
};

// Lays the complete decoder state, runs the header once and returns its result with the recorded
// calls. The optional behaviour serves both vector routines, so a test can raise an error from
// inside whichever one is called.
HeaderRun RunHeader(const Header& h, std::function<void(Context&)> vectors = {}) {
  HeaderRun run{std::make_unique<StandIns>(), 0};
  StandIns& s = *run.stand_ins;
  s.Add(kVdec, StandIns::Returns(Arg32(static_cast<u32>(h.type))));
  s.Add(kGet, Values(h.bits.empty() ? std::vector<i32>{0} : h.bits));
  s.Add(kSkip);
  s.Add(kWaitIdle);
  s.Add(kIssue);
  s.Add(kDirection, vectors);
  s.Add(kVector, vectors);
  s.Add(kReport);
  Put32(game::kPictureType, h.picture);
  Put32(game::kPictureStructure, h.structure);
  Put32(game::kFramePredFrameDct, h.frame_pred);
  Put32(game::kConcealment, h.concealment);
  Put32(game::kMpeg2, h.mpeg2);
  // The codes become 2, 3 for forward and 4, 5 for backward. As all four differ, a swapped
  // direction or component shows up in the r_size arguments.
  for (u32 i = 0; i < 4; ++i) Put32(game::kFCodes + 4 * i, 2 + i);
  Put32(game::kForwardCode, 3);
  Put32(game::kFullPelForward, 1);
  // This scale stays in force for a macroblock whose type carries no new one, and then appears in
  // its BDEC command.
  Put32(game::kQuantiserScaleCode, 9);
  Put32(game::kDcReset, 1);
  Put32(game::kNoCode, 0);
  // Index 1 selects the prediction job laid just below. Its word at +0x004 is the output address
  // and its word at +0x13C becomes 1 when the macroblock has no coded blocks.
  Put32(game::kJobIndex, 1);
  Put32(game::kPredictionJob1 + 0x004, 0x70003300);
  Put32(game::kPredictionJob1 + 0x13C, 0);
  for (u32 i = 0; i < 8; ++i) Put32(kPmv + 4 * i, 0x40 + i);
  for (u32 i = 0; i < 4; ++i) Put32(kSelect + 4 * i, 9);
  // A value that is no motion type, so that a test can tell a stored type from one left alone.
  Put32(kMotion, 0x33);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kType, kMotion, kDct, kPmv, kSelect, kDmv});
  run.v0 = static_cast<u32>(CallGuest(ctx, kCoded, Returns::kWord).v0);
  return run;
}

// Reads are left out, so polling a register does not disturb the expected sequence of writes.
std::vector<std::pair<u32, u64>> DeviceWrites() {
  std::vector<std::pair<u32, u64>> writes;
  for (const RegisterAccess& a : DeviceLog()) {
    if (a.kind == 'W') writes.push_back({a.address, a.value});
  }
  return writes;
}

TEST(CodedMacroblock, ABidirectionalFieldPredictedMacroblockWithCodedBlocks) {
  GuestTable table;
  UseRows(table, {kCoded});
  Ipu ipu;
  // Motion type 1 (field-based), dct_type 1, quantiser_scale_code 21.
  const HeaderRun r = RunHeader({.picture = 3, .type = 0x1E, .bits = {1, 1, 21}});
  EXPECT_EQ(r.v0, 1u);
  const StandIns& s = *r.stand_ins;
  EXPECT_EQ(A0s(s, kVdec), std::vector<u64>{1});
  EXPECT_EQ(A0s(s, kGet), (std::vector<u64>{2, 1, 5}));
  EXPECT_EQ(Get32(kType), 0x1Eu);
  EXPECT_EQ(Get32(kMotion), 1u);
  EXPECT_EQ(Get32(kDct), 1u);
  EXPECT_EQ(Get32(game::kQuantiserScaleCode), 21u);
  ASSERT_EQ(s.Calls(kDirection).size(), 2u);
  for (u32 d = 0; d < 2; ++d) {
    const RecordedCall& call = s.Calls(kDirection)[d];
    EXPECT_EQ(call.Arg(0), kPmv);
    EXPECT_EQ(call.Arg(1), kDmv);
    EXPECT_EQ(call.Arg(2), kSelect);
    EXPECT_EQ(call.Arg(3), d);
    EXPECT_EQ(call.Arg(4), 2u) << "two vectors";
    EXPECT_EQ(call.Arg(5), 0u);
    // Forward codes 2 and 3 give r_size 1 and 2, backward codes 4 and 5 give 3 and 4.
    EXPECT_EQ(call.Arg(6), 1u + 2 * d) << "f_code[s][0] - 1";
    EXPECT_EQ(call.Arg(7), 2u + 2 * d);
    EXPECT_EQ(call.Word(0), 0u) << "dual prime";
    EXPECT_EQ(call.Word(2), 1u) << "halve";
  }
  // IPU_CTRL PCT, then the output transfer before the BDEC.
  const auto writes = DeviceWrites();
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(writes[0].first, kIpuCtrl);
  EXPECT_EQ(writes[0].second & 0x07000000u, 0x03000000u);
  // The scratchpad address 0x70003300 becomes offset 0x3300 with bit 31 set, which is how the DMA
  // controller is told to use the scratchpad. The length 0x30 is 48 quadwords, or 768 bytes: six
  // blocks of 64 coefficients at 2 bytes each. The start bit 0x100 has to be written last, once
  // address and length are in place.
  const std::vector<std::pair<u32, u64>> transfer = {{kD3Madr, 0x80003300}, {kD3Qwc, 0x30}, {kD3Chcr, 0x100}};
  const std::vector<std::pair<u32, u64>> after(writes.begin() + 1, writes.end());
  EXPECT_EQ(after, transfer);
  // Bit 26 is the DC reset, bit 25 the dct_type and bits 16 up the quantiser scale, giving
  // 0x26150000. Bit 27 is clear as the macroblock is not intra.
  const std::vector<u64> bdec = {0x20000000u | 1u << 26 | 1u << 25 | 21u << 16};
  EXPECT_EQ(A0s(s, kIssue), bdec);
  EXPECT_EQ(Get32(game::kDcReset), 1u) << "set again after a non-intra macroblock";
  EXPECT_EQ(Get32(game::kPredictionJob1 + 0x13C), 0u);
  EXPECT_EQ(Get32(kPmv), 0x40u);
}

TEST(CodedMacroblock, AnIntraMacroblockResetsThePredictorsAndClearsTheDcReset) {
  GuestTable table;
  UseRows(table, {kCoded});
  Ipu ipu;
  const HeaderRun r = RunHeader({.picture = 1, .frame_pred = 1, .type = 0x01, .bits = {}});
  EXPECT_EQ(r.v0, 1u);
  EXPECT_TRUE(r.stand_ins->Calls(kGet).empty()) << "no motion type, no dct_type";
  EXPECT_EQ(Get32(kMotion), 0x33u) << "the previous motion type stays";
  EXPECT_EQ(Get32(kDct), 0u);
  // Intra sets bit 27, and the DC reset laid by RunHeader sets bit 26. With the old scale 9 the
  // command is 0x2C090000.
  const std::vector<u64> bdec = {0x20000000u | 1u << 27 | 1u << 26 | 9u << 16};
  EXPECT_EQ(A0s(*r.stand_ins, kIssue), bdec);
  // The reset is used up by this command, so a following intra macroblock carries on from the DC
  // predictors of this one.
  EXPECT_EQ(Get32(game::kDcReset), 0u);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Get32(kPmv + 4 * i), 0u);
}

TEST(CodedMacroblock, ConcealmentVectorsOfAnIntraMacroblockThenTheMarkerBit) {
  GuestTable table;
  UseRows(table, {kCoded});
  Ipu ipu;
  const HeaderRun r = RunHeader({.picture = 1, .frame_pred = 1, .concealment = 1, .type = 0x01, .bits = {}});
  EXPECT_EQ(r.v0, 1u);
  // No motion type is read; a frame picture with frame_pred_frame_dct set implies type 2,
  // frame-based.
  EXPECT_EQ(Get32(kMotion), 2u);
  ASSERT_EQ(r.stand_ins->Calls(kDirection).size(), 1u);
  EXPECT_EQ(r.stand_ins->Calls(kDirection)[0].Arg(4), 1u);
  EXPECT_EQ(r.stand_ins->Calls(kDirection)[0].Arg(5), 1u) << "frame format";
  EXPECT_EQ(A0s(*r.stand_ins, kSkip), std::vector<u64>{1});
  const auto order = r.stand_ins->Order();
  // The marker bit follows the vectors in the stream, so it has to be skipped after they are read
  // and before the BDEC takes over the bit position.
  EXPECT_EQ(order, (std::vector<u32>{kVdec, kDirection, kSkip, kWaitIdle, kIssue}));
  // Without concealment vectors an intra macroblock zeroes the predictors; with them the
  // predictors have just been updated and must survive.
  EXPECT_EQ(Get32(kPmv), 0x40u) << "not reset";
}

TEST(CodedMacroblock, MotionOnlyIssuesNoBdecAndPPicturesResetTheForwardPredictors) {
  GuestTable table;
  UseRows(table, {kCoded});
  {
    SCOPED_TRACE("B, backward only, no coded blocks");
    Ipu ipu;
    const HeaderRun r = RunHeader({.picture = 3, .frame_pred = 1, .type = 0x04, .bits = {}});
    EXPECT_EQ(r.v0, 1u);
    EXPECT_TRUE(r.stand_ins->Calls(kIssue).empty());
    EXPECT_EQ(DeviceWrites().size(), 1u) << "IPU_CTRL only";
    // With no blocks to decode, this word is the sign that the prediction stands alone, and
    // neither the output transfer nor a BDEC is started.
    EXPECT_EQ(Get32(game::kPredictionJob1 + 0x13C), 1u);
    EXPECT_EQ(Get32(game::kDcReset), 1u);
    EXPECT_EQ(Get32(kMotion), 2u);
  }
  {
    SCOPED_TRACE("P field picture, pattern without forward motion");
    Ipu ipu;
    const HeaderRun r = RunHeader({.picture = 2, .structure = 2, .type = 0x02, .bits = {}});
    EXPECT_EQ(r.v0, 1u);
    // These offsets are both rows of direction 0. The word at +0x08 below belongs to direction 1
    // and keeps the 0x42 laid there.
    for (const u32 o : {0x00u, 0x04u, 0x10u, 0x14u}) EXPECT_EQ(Get32(kPmv + o), 0u);
    EXPECT_EQ(Get32(kPmv + 0x08), 0x42u);
    EXPECT_EQ(Get32(kMotion), 1u);
    // Structure 2 is the bottom field, and a zero vector without a coded select refers to the
    // field of the same parity.
    EXPECT_EQ(Get32(kSelect), 1u) << "the bottom field's own parity";
    EXPECT_EQ(Get32(kDct), 0u) << "no dct_type in a field picture";
  }
}

TEST(CodedMacroblock, ErrorsEndTheMacroblockBeforeItsBlocks) {
  GuestTable table;
  UseRows(table, {kCoded});
  {
    SCOPED_TRACE("no valid macroblock_type");
    Ipu ipu;
    // A type of 0 stands for a code not found in the table. The routine reports it, raises the
    // error word and returns 0 before any motion is read.
    const HeaderRun r = RunHeader({.type = 0, .bits = {}});
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(A0s(*r.stand_ins, kReport), std::vector<u64>{0x0043BD20});
    EXPECT_EQ(Get32(game::kNoCode), 1u);
    EXPECT_EQ(r.stand_ins->Order(), (std::vector<u32>{kVdec, kReport}));
  }
  {
    SCOPED_TRACE("an invalid code in the forward vectors");
    Ipu ipu;
    const HeaderRun r =
        RunHeader({.picture = 3, .frame_pred = 1, .type = 0x0E, .bits = {}}, [](Context&) { Put32(game::kNoCode, 1); });
    // Type 0x0E asks for both directions, but the error word is tested after the forward one.
    // Continuing would read backward vectors from a bit position that no longer means anything.
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(r.stand_ins->Order(), (std::vector<u32>{kVdec, kDirection})) << "no backward vectors, no BDEC";
    EXPECT_EQ(Get32(game::kDcReset), 1u);
  }
}

TEST(CodedMacroblock, Mpeg1VectorsGoStraightToTheVectorRoutine) {
  GuestTable table;
  UseRows(table, {kCoded});
  Ipu ipu;
  const HeaderRun r = RunHeader({.picture = 3, .frame_pred = 1, .mpeg2 = 0, .type = 0x0A, .bits = {}});
  EXPECT_EQ(r.v0, 1u);
  ASSERT_EQ(r.stand_ins->Calls(kVector).size(), 1u);
  const RecordedCall& call = r.stand_ins->Calls(kVector)[0];
  EXPECT_EQ(call.Arg(0), kPmv);
  // Both components take r_size from the single forward code: 3 - 1 = 2. The MPEG-2 codes would
  // have given 1 and 2, so this also shows that they are not used.
  EXPECT_EQ(call.Arg(2), 2u);
  EXPECT_EQ(call.Arg(3), 2u);
  EXPECT_EQ(call.Arg(4), 0u);
  EXPECT_EQ(call.Arg(5), 0u);
  EXPECT_EQ(call.Arg(6), 1u) << "full_pel_forward_vector";
  EXPECT_TRUE(r.stand_ins->Calls(kDirection).empty());
}

}  // namespace
}  // namespace zo2zori::testing
