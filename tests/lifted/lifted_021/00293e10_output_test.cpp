// The movie library's picture output at its interface: the time stamps with their extrapolation
// and the flags word of one picture (with the game's own 64-bit multiply), the size check with its
// formatted report, the delivery mark, and the frame and field-pair outputs:
// what they write into the decoder record and state, which transfer they choose, and when a
// picture is delivered. The transfers themselves are recording stand-ins here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_021/mpeg_inner_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace mpeg;

// This block of 24 bytes ends where the display words begin (180 + 24 = 204), so 32 bytes from
// here cover all eight words, and the tests below poison, compare and exempt them as one range.
constexpr u32 kStCentre = 180;  // six words: horizontal 1-3, vertical 1-3
constexpr u32 kStDisplay = 204;  // display width, height

// Header fields of a picture record: +44 type, +48 structure, +52 progressive_sequence,
// +56 progressive_frame, +60 top_field_first, +64 repeat_first_field.
struct Header {
  // The tests fill this by position, so the order of the members matters. It is the order in the
  // record, not that of the flag bits: repeat_first_field is last here but takes bit 5, below
  // top_field_first at bit 6.
  u32 type, structure, progressive_sequence, progressive_frame, top_field_first, repeat_first_field;
};

// The flags word as the data model lays it out.
u64 FlagsOf(const Header& h) {
  // For {2, 3, 0, 1, 0, 1} this gives 2 + 24 + 32 + 128 = 0xBA. Nothing is masked, so a type above
  // 7 or a structure above 3 would spill into the next field's bits.
  return h.type | h.structure << 3 | h.repeat_first_field << 5 | h.top_field_first << 6 | h.progressive_frame << 7 |
         h.progressive_sequence << 8;
}

// Touches only +44 and +48 to +64, which PutPicture leaves alone, so the two can be called in
// either order on the same record.
void PutHeader(u32 r, const Header& h) {
  PutRecord(r, {U32(44, h.type), U32(48, h.structure), U32(52, h.progressive_sequence), U32(56, h.progressive_frame),
                U32(60, h.top_field_first), U32(64, h.repeat_first_field)});
}

// A picture record of w x h macroblocks with its stamps, decoded flag and display fields (each
// display word distinct: 0x100 * tag + field index).
void PutPicture(u32 r, u32 w, u32 h, i64 stamp, i64 second, u32 decoded, u32 tag) {
  // The first word differs with the tag, and the size is stored twice, in pixels at +4 and +8 and
  // in macroblocks at +12 and +16. A field of a pair is put with its own height, 15 rather than
  // 30.
  PutRecord(r, {U32(0, 0x21000000 + tag * 0x10000), U32(4, 16 * w), U32(8, 16 * h), U32(12, w), U32(16, h),
                U64(24, static_cast<u64>(stamp)), U64(32, static_cast<u64>(second)), U32(40, decoded)});
  // Tag 2 gives 0x200 to 0x207. A copied word therefore shows both the record and the position it
  // came from, which the field pair test needs because it mixes words of two records.
  for (u32 i = 0; i < 8; ++i) Put32(r + 68 + 4 * i, 0x100 * tag + i);
}

// A fresh state as sceMpegCreate and the RGB32 request leave it: base -1, no extrapolation,
// linear output of the given capacity.
void PutState(u32 capacity, u32 rgb32 = 1) {
  PutDecoder();
  // These 48 bytes hold two groups of stamp, second stamp and flags, at +16 and at +40. Poisoning
  // them makes a slot that was never written differ from one that was written with zero.
  Poison(kDecoder + 16, 48);
  // A height limit of 0 is what makes the buffer linear, so that only the capacity counts. The
  // pending stamp starts at -1 with state 0, so it replaces nothing until a test arms it.
  PutRecord(kState, {U32(kStOutputState, 0), U32(kStExtrapolate, 0), U64(kStStep, 0), U32(kStBase, 0xFFFFFFFF),
                     U64(kStDuration, 0), U32(kStAlternator, 0), U32(kStFirstDelivery, 0), U32(kStRgb32, rgb32),
                     U32(kStOutput, 0x20400000), U32(kStWidthLimit, 0), U32(kStHeightLimit, 0),
                     U32(kStCapacity, capacity), U64(kStPendingStamp, ~u64{0}), U32(kStPendingState, 0)});
  Poison(kState + kStCentre, 32);
}

TEST(StampsAndFlags, GiveTheStampTheExtrapolationOrThePendingStampAndTheFlagsWord) {
  // The first group of values is put into the state and the record before the call. The expected
  // stamp and the fields ending in _after are what must be found when it returns.
  struct Case {
    const char* what;
    u32 extrapolate;
    i64 stamp;
    u32 base;
    u64 step;
    u64 duration;
    u32 alternator;
    // 2 is armed: a pending stamp that is not negative is then used once, after which this goes to
    // 0 and the stamp to -1. With 1, or with a negative stamp, both stay as they were.
    u32 pending_state;
    i64 pending;
    i64 expected;
    u32 alternator_after;
    u32 pending_state_after;
    i64 pending_after;
  };
  // An extrapolated stamp is base + step * duration / 2, as the duration counts fields. For 3003
  // and one field the half is 1501.5: an even alternator drops the odd half (10501), an odd one
  // adds it (10502), and either way the alternator goes up by one. Three fields give 9009 / 2 =
  // 4504 remainder 1, so 13504 with the alternator at 2. An even product leaves the alternator
  // alone.
  const Case cases[] = {
      {"off: a negative stamp is delivered as it is", 0, -5, 9000, 3003, 1, 0, 0, -1, -5, 0, 0, -1},
      {"on: a stamp of its own is kept", 1, 12345, 9000, 3003, 1, 0, 0, -1, 12345, 0, 0, -1},
      {"on without a base: the negative stamp stays", 1, -1, 0xFFFFFFFF, 3003, 2, 0, 0, -1, -1, 0, 0, -1},
      {"a frame of two fields: a whole step, the alternator stays", 1, -1, 9000, 3003, 2, 0, 0, -1, 12003, 0, 0, -1},
      {"one field, first odd half: dropped", 1, -1, 9000, 3003, 1, 0, 0, -1, 10501, 1, 0, -1},
      {"one field, second odd half: added", 1, -1, 9000, 3003, 1, 1, 0, -1, 10502, 2, 0, -1},
      {"three fields", 1, -1, 9000, 3003, 3, 2, 0, -1, 13504, 3, 0, -1},
      {"an even step never moves the alternator", 1, -1, 9000, 3000, 1, 1, 0, -1, 10500, 1, 0, -1},
      {"the sum is kept in 32 bits, sign-extended", 1, -1, 0x7FFFFFFF, 2, 1, 0, 0, -1, INT32_MIN, 0, 0, -1},
      {"an armed pending stamp replaces the picture's", 1, 12345, 9000, 3003, 1, 0, 2, 777, 777, 0, 0, -1},
      {"an armed pending stamp replaces an extrapolated one", 1, -1, 9000, 3003, 1, 0, 2, 0, 0, 1, 0, -1},
      {"a negative pending stamp is not used", 0, 55, 9000, 3003, 1, 0, 2, -9, 55, 0, 2, -9},
      {"a pending stamp only set, not armed, waits", 0, 55, 9000, 3003, 1, 0, 1, 777, 55, 0, 1, 777},
  };
  // Between them the two headers give each one-bit flag both values; their words are 0xBA and
  // 0x14B. The expected stamps are the same for both, since the duration comes from the state and
  // not from the repeat flag of the picture at hand.
  const Header headers[] = {{2, 3, 0, 1, 0, 1}, {3, 1, 1, 0, 1, 0}};
  for (const Case& k : cases) {
    for (const Header& h : headers) {
      SCOPED_TRACE(k.what);
      ResetRuntime();
      GuestTable table;
      UseRows(table, {game::kStampsAndFlags, game::kMultiply64});
      PutState(1);
      PutRecord(kState, {U32(kStExtrapolate, k.extrapolate), U64(kStStep, k.step), U32(kStBase, k.base),
                         U64(kStDuration, k.duration), U32(kStAlternator, k.alternator),
                         U32(kStPendingState, k.pending_state), U64(kStPendingStamp, static_cast<u64>(k.pending))});
      const u32 r = Record(4);
      PutPicture(r, 45, 30, k.stamp, 0x0102030405060708, 1, 1);
      PutHeader(r, h);
      // Three slots apart from the decoder record: the routine writes where it is told.
      constexpr u32 kSlotsAt = 0x00310000;
      // The slots at +8, +24 and +40 have eight poisoned bytes before each of them. The snapshot
      // is taken after this, so a write that is too wide or misplaced shows up as a change in a
      // gap.
      Poison(kSlotsAt, 48);
      MemorySnapshot before({{kSlotsAt, 48}, {kState, 256}, {game::kDescriptors, 9 * 104}});
      const GuestResult result =
          Call(game::kStampsAndFlags, {r, kSlotsAt + 8, kSlotsAt + 24, kSlotsAt + 40}, Returns::kWord);
      EXPECT_EQ(result.v0, FlagsOf(h));
      EXPECT_EQ(static_cast<i64>(Get64(kSlotsAt + 8)), k.expected);
      EXPECT_EQ(Get64(kSlotsAt + 24), 0x0102030405060708u);
      EXPECT_EQ(Get64(kSlotsAt + 40), FlagsOf(h));
      EXPECT_EQ(Get32(kState + kStAlternator), k.alternator_after);
      EXPECT_EQ(Get32(kState + kStPendingState), k.pending_state_after);
      EXPECT_EQ(static_cast<i64>(Get64(kState + kStPendingStamp)), k.pending_after);
      // The 12 bytes at the pending stamp are its doubleword and the pending state word behind it.
      // The descriptors are in the snapshot but not in this list, so an extrapolated stamp must
      // not be written back there.
      EXPECT_EQ(before.ChangesOutside({{kSlotsAt + 8, 8}, {kSlotsAt + 24, 8}, {kSlotsAt + 40, 8},
                                       {kState + kStAlternator, 4}, {kState + kStPendingStamp, 12}}),
                "");
    }
  }
}

TEST(DeliveryMark, EndsTheDecodeLoopAndKeepsTheCounterOfTheFirstDelivery) {
  for (const u32 output_state : {0u, 1u, 2u}) {
    SCOPED_TRACE(output_state);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kDeliveryMark});
    PutState(1);
    Put32(kState + kStOutputState, output_state);
    // 3 stands for an earlier delivery and 17 for the current picture, so the value left behind
    // tells whether the mark stored the counter again.
    Put32(kState + kStFirstDelivery, 3);
    Put32(game::kPictureCounter, 17);
    Put32(game::kPictureComplete, 0);
    EXPECT_EQ(Call(kDeliveryMark, {}, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get32(game::kPictureComplete), 1u);
    EXPECT_EQ(Get32(kState + kStOutputState), 2u);
    // Only an output state that is already 2 keeps the old value. States 0 and 1 both count as not
    // yet delivered and take the current counter.
    EXPECT_EQ(Get32(kState + kStFirstDelivery), output_state == 2 ? 3u : 17u);
  }
}

// The size check, its report formatted through a sprintf stand-in that writes the two numbers it
// is given into the buffer it is given, and the report routine of the other half stood in for.
TEST(SizeCheck, ReportsAPictureTheBufferCannotHoldWithItsSizeInPixels) {
  struct Case {
    const char* what;
    u32 w, h;  // macroblocks
    u32 capacity, width_limit, height_limit;
    bool fits;
  };
  // 45 x 30 macroblocks are 1350 in number and 720 x 480 pixels. A linear buffer is measured by
  // the count alone, a 2-D one by its two pixel limits alone: capacity 0 still fits within the
  // limits, and capacity 5000 does not help a picture 16 pixels too wide or too tall.
  const Case cases[] = {
      {"linear, exactly the capacity", 45, 30, 1350, 0, 0, true},
      {"linear, one macroblock short", 45, 30, 1349, 0, 0, false},
      {"linear, the limits do not count", 45, 30, 1350, 16, 0, true},
      {"2-D, within both limits", 45, 30, 0, 720, 480, true},
      {"2-D, wider than the width limit although the count would fit", 45, 30, 5000, 704, 512, false},
      {"2-D, taller than the height limit", 45, 30, 5000, 720, 464, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kSizeCheck});
    StandIns stand_ins;
    stand_ins.Add(game::kSprintf, [](Context& c) {
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA1]), game::kSizeFormat);
      PutString(static_cast<u32>(c.gpr[lifted::kA0]),
                std::to_string(c.gpr[lifted::kA2]) + " x " + std::to_string(c.gpr[lifted::kA3]));
    });
    std::string text;
    // The text is read while the call is being made, because the buffer lies in the stack frame of
    // the size check and need not survive its return.
    stand_ins.Add(kReportMessage, [&text](Context& c) { text = GetString(static_cast<u32>(c.gpr[lifted::kA0])); });
    PutState(k.capacity);
    PutRecord(kState, {U32(kStWidthLimit, k.width_limit), U32(kStHeightLimit, k.height_limit)});
    const u32 r = Record(1);
    PutPicture(r, k.w, k.h, 0, 0, 1, 1);
    MemorySnapshot before({{game::kDescriptors, 9 * 104}, {kState, 256}});
    EXPECT_EQ(Call(game::kSizeCheck, {r}, Returns::kWord).Word(), k.fits ? 1 : 0);
    // The check only reads: neither the picture records nor the state may differ afterwards,
    // whether the picture fits or not.
    EXPECT_EQ(before.Describe(), "");
    if (k.fits) {
      EXPECT_TRUE(stand_ins.Order().empty());
      continue;
    }
    // This has to be an ASSERT, since the lines below index the first recorded call of each
    // routine.
    ASSERT_TRUE(CallsAre(stand_ins, {game::kSprintf, kReportMessage}));
    EXPECT_EQ(stand_ins.Calls(game::kSprintf)[0].Arg(0), kTestSp - 288) << "the text at the frame's start";
    EXPECT_EQ(stand_ins.Calls(kReportMessage)[0].Arg(0), kTestSp - 288);
    EXPECT_EQ(text, "720 x 480");
  }
}

// One frame picture's output, with the size check and the delivery mark for real.
TEST(FrameOutput, WritesStampsFlagsAndDisplayFieldsThenDeliversAPictureThatFitsAndWasDecoded) {
  struct Case {
    const char* what;
    u32 rgb32;
    u32 capacity;
    u32 decoded;
    u32 transfer;  // 0: not delivered
  };
  // Delivery needs both conditions, room in the buffer and a decoded flag of exactly 1. The rgb32
  // word then picks the transfer.
  const Case cases[] = {
      {"RGB32 through the IPU", 1, 1350, 1, game::kConvertPictureColours},
      {"RAW8 through the scratchpad", 0, 1350, 1, kRaw8Copy},
      {"too large: reported, not delivered", 1, 1349, 1, 0},
      {"not decoded in full: skipped", 1, 1350, 0, 0},
      {"a decoded flag other than 1 is not decoded", 0, 1350, 2, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kOutputFrame, game::kStampsAndFlags, game::kMultiply64, game::kSizeCheck, kDeliveryMark});
    StandIns stand_ins;
    stand_ins.Add(game::kConvertPictureColours);
    stand_ins.Add(kRaw8Copy);
    stand_ins.Add(game::kSprintf);
    stand_ins.Add(kReportMessage);
    PutState(k.capacity, k.rgb32);
    // progressive_frame and repeat_first_field: table word 4 + 1 = 5.
    for (u32 i = 0; i < 16; ++i) Put32(game::kDurationTable + 4 * i, i == 5 ? 0xFFFFFFFE : 100 + i);
    const Header h{1, 3, 0, 1, 0, 1};
    const u32 r = Record(1);
    // The eight bytes of the stamp all differ, so the check of the base below shows that it keeps
    // the low word, 0x55667788. The second stamp of -1 must arrive unchanged, as it is not
    // extrapolated.
    PutPicture(r, 45, 30, 0x1122334455667788, -1, k.decoded, 2);
    PutHeader(r, h);
    Put32(game::kPictureCounter, 9);
    MemorySnapshot records({{game::kDescriptors, 9 * 104}});
    MemorySnapshot before({{kDecoder, 64}, {kState, 256}});
    Call(game::kOutputFrame, {r, 4, 5});
    EXPECT_EQ(records.Describe(), "");
    // The checks from here to the display fields hold in every case: stamps, flags, base and
    // duration are written even when the picture is too large or not decoded. Only the delivery
    // and the transfer depend on the case.
    EXPECT_EQ(Get64(kDecoder + 16), 0x1122334455667788u);
    EXPECT_EQ(Get64(kDecoder + 24), ~u64{0});
    EXPECT_EQ(Get64(kDecoder + 32), FlagsOf(h));
    EXPECT_EQ(Get32(kState + kStBase), 0x55667788u);
    // Entry 5 is -2 and the others are 100 + i, so a wrong index, or a load that fills the upper
    // half with zeros, gives another value.
    EXPECT_EQ(Get64(kState + kStDuration), ~u64{1}) << "table word 5, sign-extended";
    EXPECT_EQ(GetWords(kState + kStCentre, 8),
              (std::vector<u32>{0x200, 0x201, 0x202, 0x203, 0x204, 0x205, 0x206, 0x207}));
    const bool delivered = k.transfer != 0;
    EXPECT_EQ(Get32(game::kPictureComplete), delivered ? 1u : 0u);
    EXPECT_EQ(Get32(kState + kStOutputState), delivered ? 2u : 0u);
    EXPECT_EQ(Get32(kState + kStFirstDelivery), delivered ? 9u : 0u);
    // Only the first group of the decoder record may change for a frame. The second, from +40,
    // belongs to the later field of a pair and must keep its poison.
    EXPECT_EQ(before.ChangesOutside({{kDecoder + 16, 24},
                                     {kState + kStOutputState, 4},
                                     {kState + kStBase, 4},
                                     {kState + kStDuration, 8},
                                     {kState + kStFirstDelivery, 4},
                                     {kState + kStCentre, 32}}),
              "");
    if (delivered) {
      ASSERT_TRUE(CallsAre(stand_ins, {k.transfer}));
      EXPECT_EQ(stand_ins.Calls(k.transfer)[0].Arg(0), r);
    } else if (k.capacity < 1350) {
      EXPECT_TRUE(CallsAre(stand_ins, {game::kSprintf, kReportMessage}));
    } else {
      EXPECT_TRUE(stand_ins.Order().empty());
    }
  }
}

// A field pair's output: which field is the earlier, the bit 6 of a bottom field decoded last,
// the display fields of both, the size check of the whole frame and the transfer of both fields.
TEST(FieldPairOutput, WritesBothFieldsThenTransfersTheWholeFrameWhenBothWereDecoded) {
  struct Case {
    const char* what;
    u32 structure;  // picture_structure at output time: the later field's
    u32 capacity;
    u32 top_decoded, bottom_decoded;
    bool delivered;
  };
  // Each field is 45 x 15, or 675 macroblocks, and would fit by itself at capacity 1349. The case
  // fails because the two together need 1350.
  const Case cases[] = {
      {"bottom field last: top is the earlier", 2, 1350, 1, 1, true},
      {"top field last: bottom is the earlier", 1, 1350, 1, 1, true},
      {"the whole frame must fit: one macroblock short", 2, 1349, 1, 1, false},
      {"top field not decoded", 1, 1350, 0, 1, false},
      {"bottom field not decoded", 2, 1350, 1, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    // Unlike in the frame test, game::kSizeCheck is not among the rows, yet the case that is one
    // macroblock short still expects the formatted report.
    UseRows(table, {game::kOutputPair, game::kStampsAndFlags, game::kMultiply64, kDeliveryMark});
    StandIns stand_ins;
    // The height at +16 of the record handed over has to be caught during the transfer: it is 30
    // only for that time and 15 again once the routine has returned.
    u32 height_at_transfer = 0;
    stand_ins.Add(game::kConvertPictureColours,
                  [&](Context& c) { height_at_transfer = Get32(static_cast<u32>(c.gpr[lifted::kA0]) + 16); });
    stand_ins.Add(kRaw8Copy);
    stand_ins.Add(game::kSprintf);
    stand_ins.Add(kReportMessage);
    PutState(k.capacity);
    Put32(game::kPictureStructure, k.structure);
    const u32 top = Record(3), bottom = Record(6);
    PutPicture(top, 45, 15, 1000, 11, k.top_decoded, 3);
    PutPicture(bottom, 45, 15, 2000, 22, k.bottom_decoded, 6);
    // Both headers have top_field_first at 0, so bit 6 in the expected flags can come only from
    // the order of the fields. With the bottom field last, the top's word 0x0A becomes 0x4A and
    // the bottom's 0x12 becomes 0x52.
    const Header th{2, 1, 0, 0, 0, 0}, bh{2, 2, 0, 0, 0, 0};
    PutHeader(top, th);
    PutHeader(bottom, bh);
    Put32(game::kPictureCounter, 4);
    MemorySnapshot before({{kDecoder, 64}, {kState, 256}});
    Call(game::kOutputPair, {top, bottom, 3});
    const bool bottom_last = k.structure == 2;
    const u32 earlier = bottom_last ? top : bottom;
    const u32 later = bottom_last ? bottom : top;
    const u64 bit6 = bottom_last ? 0x40 : 0;
    EXPECT_EQ(Get64(kDecoder + 16), Get64(earlier + 24));
    EXPECT_EQ(Get64(kDecoder + 24), Get64(earlier + 32));
    EXPECT_EQ(Get64(kDecoder + 32), FlagsOf(bottom_last ? th : bh) | bit6);
    EXPECT_EQ(Get64(kDecoder + 40), Get64(later + 24));
    EXPECT_EQ(Get64(kDecoder + 48), Get64(later + 32));
    EXPECT_EQ(Get64(kDecoder + 56), FlagsOf(bottom_last ? bh : th) | bit6);
    // A pair leaves a duration of one field and the later field's stamp as the base, so a
    // following picture without a stamp is extrapolated by half a step from that later field.
    EXPECT_EQ(Get64(kState + kStDuration), 1u);
    EXPECT_EQ(Get32(kState + kStBase), static_cast<u32>(Get64(later + 24)));
    // The earlier field gives the first horizontal and vertical centre and the display size, the
    // later field the second centres. The third ones are not written for a pair and keep the
    // poison, while a frame writes all three.
    const u32 e = bottom_last ? 0x300 : 0x600, l = bottom_last ? 0x600 : 0x300;
    EXPECT_EQ(GetWords(kState + kStCentre, 8),
              (std::vector<u32>{e + 0, l + 1, 0xCDCDCDCD, e + 3, l + 4, 0xCDCDCDCD, e + 6, e + 7}));
    EXPECT_EQ(Get32(top + 16), 15u) << "the top field's height comes back";
    EXPECT_EQ(Get32(game::kPictureComplete), k.delivered ? 1u : 0u);
    EXPECT_EQ(before.ChangesOutside({{kDecoder + 16, 48},
                                     {kState + kStOutputState, 4},
                                     {kState + kStBase, 4},
                                     {kState + kStDuration, 8},
                                     {kState + kStFirstDelivery, 4},
                                     {kState + kStCentre, 32}}),
              "");
    if (k.delivered) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kConvertPictureColours}));
      // The transfer gets the top field's record in both orders, even when the bottom field is the
      // earlier one.
      EXPECT_EQ(stand_ins.Calls(game::kConvertPictureColours)[0].Arg(0), top);
      EXPECT_EQ(height_at_transfer, 30u) << "both fields' macroblocks";
      EXPECT_EQ(Get32(kState + kStFirstDelivery), 4u);
    } else if (k.capacity < 1350) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kSprintf, kReportMessage}));
      // The report gives 480 lines although each record holds only 15 macroblock rows: 2 x 15 x
      // 16.
      const RecordedCall& format = stand_ins.Calls(game::kSprintf)[0];
      EXPECT_EQ((std::vector<u64>{format.Arg(0), format.Arg(1), format.Arg(2), format.Arg(3)}),
                (std::vector<u64>{kTestSp - 288, game::kSizeFormat, 720, 480}))
          << "the whole frame's size, the text at the frame's start";
      EXPECT_EQ(stand_ins.Calls(kReportMessage)[0].Arg(0), kTestSp - 288);
    } else {
      EXPECT_TRUE(stand_ins.Order().empty());
    }
  }
}

// Worked sequences of extrapolated stamps: field pairs whose later fields carry none
// get half a step, 1501 and 1502 alternately from create on; after a frame of two fields, a whole
// step without moving the alternator.
TEST(PictureOutput, ExtrapolatesStampsOverASequenceOfPictures) {
  // The runtime is reset only once here, because base, duration and alternator must carry over
  // from each call to the next.
  ResetRuntime();
  GuestTable table;
  UseRows(table, {game::kOutputFrame, game::kOutputPair, game::kStampsAndFlags, game::kMultiply64, game::kSizeCheck,
                  kDeliveryMark});
  StandIns stand_ins;
  stand_ins.Add(game::kConvertPictureColours);
  PutState(1350);
  PutRecord(kState, {U32(kStExtrapolate, 1), U64(kStStep, 3003)});
  for (u32 i = 0; i < 16; ++i) Put32(game::kDurationTable + 4 * i, 2 + (i & 1));  // rff adds a field
  const u32 top = Record(3), bottom = Record(6), frame = Record(1);
  std::vector<i64> later;
  // Only the top fields carry a stamp, one step of 3003 apart. The bottom fields are put with -1
  // and have to be extrapolated.
  for (const i64 earlier : {i64{90000}, i64{93003}, i64{96006}, i64{99009}}) {
    PutPicture(top, 45, 15, earlier, -1, 1, 3);
    PutPicture(bottom, 45, 15, -1, -1, 1, 6);
    PutHeader(top, {2, 1, 0, 0, 0, 0});
    PutHeader(bottom, {2, 2, 0, 0, 0, 0});
    Put32(game::kPictureStructure, 2);
    Call(game::kOutputPair, {top, bottom, 0});
    // The difference comes out as half a step only if the pair output has stored the earlier
    // field's stamp as the base, and a duration of one field, before it works out the later
    // field's stamp.
    later.push_back(static_cast<i64>(Get64(kDecoder + 40)) - earlier);
  }
  // Two neighbouring halves add up to 3003, so the rounding does not build up over the pairs. The
  // alternator moves once per pair and stands at 4 after four of them.
  EXPECT_EQ(later, (std::vector<i64>{1501, 1502, 1501, 1502}));
  EXPECT_EQ(Get32(kState + kStAlternator), 4u);
  // A frame of its own stamp, then one without: the table gives 2 fields, a whole step.
  Put32(game::kPictureStructure, 3);
  PutPicture(frame, 45, 30, 120000, -1, 1, 1);
  PutHeader(frame, {1, 3, 0, 1, 0, 0});
  Call(game::kOutputFrame, {frame, 0, 0});
  // The same record is filled again, now without a stamp. The duration that counts is the one the
  // previous frame left in the state, so the first frame's table entry decides this stamp.
  PutPicture(frame, 45, 30, -1, -1, 1, 1);
  PutHeader(frame, {3, 3, 0, 1, 0, 0});
  Call(game::kOutputFrame, {frame, 0, 0});
  // 120000 + 3003 * 2 / 2. The product 6006 is even, so there is no odd half and the alternator
  // stays at 4.
  EXPECT_EQ(static_cast<i64>(Get64(kDecoder + 16)), 123003);
  EXPECT_EQ(Get32(kState + kStAlternator), 4u);
  // Four pairs and two frames: a pair is one transfer, not two.
  EXPECT_EQ(stand_ins.Calls(game::kConvertPictureColours).size(), 6u);
}

}  // namespace
}  // namespace zo2zori::testing
