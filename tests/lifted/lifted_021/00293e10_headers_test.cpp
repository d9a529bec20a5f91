// The movie library's group of pictures header, picture numbering and the quant matrix, picture
// display and copyright extensions at their interface: the stream read through a get-bits
// stand-in over a bit string, the static words they write, the IPU commands and reports they make,
// and the numbering of three stream orders: closed, open and wrapping.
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

// A group header with the given closed_gop and broken_link, run for real over a bit source.
void GroupHeader(StandIns& stand_ins, u32 closed, u32 broken) {
  // The stream is 27 bits: drop flag 0, hours 1, minutes 2, a marker, seconds 3, pictures 4 and
  // the two flags. The numbering checks do not look at the time code, so its values only have to
  // fill their widths.
  BitSource bits(stand_ins, "0" + BitText(1, 5) + BitText(2, 6) + "1" + BitText(3, 6) + BitText(4, 6) +
                                BitText(closed, 1) + BitText(broken, 1));
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kGroupHeader);
  // Nothing left means the header took exactly its 27 bits.
  EXPECT_EQ(bits.Left(), 0u);
}

// One picture in stream order, so an anchor comes before the B pictures shown ahead of it.
// `number` is the display number expected for it.
struct Picture {
  char type;  // I, P or B
  u32 tr;
  i32 number;
};

// Sets the temporal reference and type words directly, with no picture header run, then calls the
// numbering. Nothing is reset here, so the group base and highest number carry over from one call
// to the next.
void Number(const Picture& p) {
  Put32(game::kTemporalReference, p.tr);
  Put32(game::kPictureType, p.type == 'I' ? 1 : p.type == 'P' ? 2 : 3);
  Context ctx = NewGuestContext();
  CallGuest(ctx, kNumbering);
}

TEST(PictureNumbering, FollowsTheGroupBaseAndTemporalReferenceAcrossGroupsAndWraps) {
  GuestTable table;
  UseRows(table, {game::kGroupHeader, kNumbering});
  StandIns stand_ins;
  stand_ins.Add(kExtensionLoop);
  PutDecoder();
  struct Group {
    const char* what;
    i32 highest_before;  // -1: as the groups before left it
    std::vector<Picture> pictures;
    // The base once the last picture is numbered. It differs from the starting base only if
    // temporal_reference wrapped: 1 becomes 1 + 1024 = 1025, and the P picture with reference 2
    // then gets 1027.
    i32 base_after;
  };
  // clang-format off
  const Group groups[] = {
      {"closed group after the highest number 99", 99,
       {{'I', 0, 100}, {'P', 3, 103}, {'B', 1, 101}, {'B', 2, 102}, {'P', 6, 106}, {'B', 4, 104}, {'B', 5, 105}}, 100},
      {"open group after it", -1,
       {{'I', 2, 109}, {'B', 0, 107}, {'B', 1, 108}, {'P', 5, 112}, {'B', 3, 110}, {'B', 4, 111}}, 107},
      {"temporal_reference wrapping inside a group of base 1", 0,
       {{'I', 1020, 1021},
        {'B', 1018, 1019},
        {'B', 1019, 1020},
        {'P', 1023, 1024},
        {'B', 1021, 1022},
        {'B', 1022, 1023},
        {'P', 2, 1027},
        {'B', 0, 1025},
        {'B', 1, 1026},
        {'P', 5, 1030},
        {'B', 3, 1028},
        {'B', 4, 1029}},
       1025},
  };
  // clang-format on
  for (const Group& g : groups) {
    SCOPED_TRACE(g.what);
    // With -1 the highest number stays as the previous row left it, so the rows must run in order:
    // the first ends at 106, which gives the second its base of 107.
    if (g.highest_before >= 0) Put32(game::kHighestNumber, static_cast<u32>(g.highest_before));
    // Read before the header runs, because the numbering later raises the highest number.
    const u32 expected_base = Get32(game::kHighestNumber) + 1;
    GroupHeader(stand_ins, 0, 0);
    EXPECT_EQ(Get32(game::kGroupBase), expected_base);
    EXPECT_EQ(Get32(game::kGroupStart), 1u);
    for (const Picture& p : g.pictures) {
      SCOPED_TRACE(std::string(1, p.type) + std::to_string(p.tr));
      Number(p);
      EXPECT_EQ(static_cast<i32>(Get32(game::kPictureNumber)), p.number);
      // Comparing addresses finds the first picture only because `p` is a reference into the
      // vector; a copy would never match.
      if (&p == &g.pictures.front()) {
        EXPECT_EQ(Get32(game::kWrapPending), 0u) << "the first anchor after a group header never sets the wrap";
      }
    }
    EXPECT_EQ(static_cast<i32>(Get32(game::kGroupBase)), g.base_after);
  }
  // 1025 + 5, from the last P picture. The B pictures numbered after it, 1028 and 1029, must not
  // lower it.
  EXPECT_EQ(Get32(game::kHighestNumber), 1030u);
}

TEST(GroupHeader, StoresTheTimeCodeAndFlagsClearsTheDiscardRequestAndGoesOnToTheExtensions) {
  GuestTable table;
  UseRows(table, {game::kGroupHeader});
  StandIns stand_ins;
  stand_ins.Add(kExtensionLoop);
  PutDecoder();
  // Nonzero beforehand, so that the 0 expected below shows the header cleared it.
  Put32(kState + kStDiscardForward, 5);
  Put32(game::kHighestNumber, 0xFFFFFFFF);
  // Nine words: one below the stored fields, the seven fields, and one above them.
  Poison(0x0042FF18, 0x24);
  // drop 1, hours 23, minutes 59, marker 0, seconds 58, pictures 29, closed 1, broken 0
  BitSource bits(stand_ins, "1" + BitText(23, 5) + BitText(59, 6) + "0" + BitText(58, 6) + BitText(29, 6) + "1" + "0");
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kGroupHeader);
  // Eight reads but seven stored words: the marker is read on its own and dropped.
  EXPECT_EQ(bits.Counts(), (std::vector<u32>{1, 5, 6, 1, 6, 6, 1, 1}));
  EXPECT_EQ(GetWords(0x0042FF1C, 7), (std::vector<u32>{1, 23, 59, 58, 29, 1, 0}));
  EXPECT_EQ(Get32(0x0042FF18), 0xCDCDCDCDu);
  // The header prepares the base but numbers no picture itself.
  EXPECT_EQ(Get32(game::kPictureNumber), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(kState + kStDiscardForward), 0u);
  EXPECT_EQ(Get32(game::kGroupBase), 0u) << "one above the highest number, in 32 bits";
  EXPECT_EQ(Get32(game::kGroupStart), 1u);
  ASSERT_EQ(stand_ins.Calls(kExtensionLoop).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(kExtensionLoop)[0].Ra(), kReturnSentinel) << "a tail call";
  // Each return address lies inside the routine's 232 bytes, so the header itself makes these
  // reads as ordinary calls.
  for (const RecordedCall& call : stand_ins.Calls(kGetBits)) {
    EXPECT_GT(call.Ra(), game::kGroupHeader);
    EXPECT_LT(call.Ra(), game::kGroupHeader + 232);
  }
}

TEST(QuantMatrixExtension, LoadsTheFlaggedMatricesThroughTheIpuAndReportsChromaMatrices) {
  struct Case {
    const char* bits;
    std::vector<u32> order;
    std::vector<u64> commands;
    std::vector<u64> messages;
    bool last_is_tail;
  };
  // clang-format off
  const Case cases[] = {
      {"0000", {}, {}, {}, false},
      {"1000", {kIpuWait, kIpuCommand, kIpuWait}, {0x50000000}, {}, false},
      {"0100", {kIpuWait, kIpuCommand, kIpuWait}, {0x58000000}, {}, false},
      {"0001", {kReportMessage}, {}, {0x0043BD68}, true},
      {"1111", {kIpuWait, kIpuCommand, kIpuWait, kIpuWait, kIpuCommand, kIpuWait, kReportMessage, kReportMessage},
       {0x50000000, 0x58000000}, {0x0043BD40, 0x0043BD68}, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bits);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kQuantExtension});
    StandIns stand_ins;
    for (const u32 a : {kIpuWait, kIpuCommand, kReportMessage}) stand_ins.Add(a);
    BitSource bits(stand_ins, k.bits);
    // Poisoned so that a flag of 0 has to be written by the routine, not merely left over.
    Poison(game::kLoadIntra, 8);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kQuantExtension);
    // Only the four flag bits go through get-bits, even when matrices are loaded.
    EXPECT_EQ(bits.Left(), 0u);
    EXPECT_EQ(Get32(game::kLoadIntra), k.bits[0] == '1' ? 1u : 0u);
    EXPECT_EQ(Get32(game::kLoadNonIntra), k.bits[1] == '1' ? 1u : 0u);
    std::vector<u32> order;
    for (const u32 a : stand_ins.Order()) {
      if (a != kGetBits) order.push_back(a);
    }
    EXPECT_EQ(order, k.order);
    std::vector<u64> commands, messages;
    for (const RecordedCall& call : stand_ins.Calls(kIpuCommand)) commands.push_back(call.Arg(0));
    for (const RecordedCall& call : stand_ins.Calls(kReportMessage)) messages.push_back(call.Arg(0));
    EXPECT_EQ(commands, k.commands);
    EXPECT_EQ(messages, k.messages);
    // The guard also keeps back() off an empty list in the rows that report nothing.
    if (k.last_is_tail) {
      EXPECT_EQ(stand_ins.Calls(kReportMessage).back().Ra(), kReturnSentinel);
    }
  }
}

TEST(PictureDisplayExtension, ReadsOneOffsetSetPerFieldShownAndLeavesTheOthers) {
  struct Case {
    u32 progressive_sequence, structure, repeat, top_first;
    u32 sets;
  };
  // A progressive sequence has one set, or with repeat two or three by top_first. Otherwise a
  // single field (structure 1 or 2) has one set whatever repeat says, and a frame has two, or
  // three with repeat.
  const Case cases[] = {
      {1, 3, 0, 1, 1}, {1, 3, 1, 0, 2}, {1, 3, 1, 1, 3}, {0, 1, 1, 1, 1},
      {0, 2, 0, 0, 1}, {0, 3, 0, 1, 2}, {0, 3, 1, 0, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.progressive_sequence) + " " + std::to_string(k.structure) + " " +
                 std::to_string(k.repeat) + " " + std::to_string(k.top_first));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kDisplayExtension});
    StandIns stand_ins;
    std::string stream;
    // Each value differs by set and by direction, so a swap would show. The top bit is set in all
    // of them, and the words expected below are not sign-extended.
    for (u32 i = 0; i < k.sets; ++i) stream += BitText(0x8001 + i, 16) + "1" + BitText(0xF000 + i, 16) + "1";
    BitSource bits(stand_ins, stream);
    Put32(game::kProgressiveSequence, k.progressive_sequence);
    Put32(game::kPictureStructure, k.structure);
    Put32(game::kRepeatFirstField, k.repeat);
    Put32(game::kTopFieldFirst, k.top_first);
    // 28 bytes, one word more than the six offsets.
    Poison(game::kCentreHorizontal, 0x1C);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kDisplayExtension);
    EXPECT_EQ(bits.Left(), 0u);
    EXPECT_EQ(bits.Counts().size(), 4 * k.sets) << "16, 1, 16, 1 bits a set";
    // Checks all three slots, so those past the last set must still hold the poison.
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(Get32(game::kCentreHorizontal + 4 * i), i < k.sets ? 0x8001 + i : 0xCDCDCDCDu);
      EXPECT_EQ(Get32(game::kCentreVertical + 4 * i), i < k.sets ? 0xF000 + i : 0xCDCDCDCDu);
    }
    EXPECT_EQ(Get32(0x0042FEF4), 0xCDCDCDCDu);
  }
}

TEST(CopyrightExtension, StoresItsFieldsAndDropsTheReservedAndMarkerBits) {
  GuestTable table;
  UseRows(table, {game::kExtension4});
  StandIns stand_ins;
  // The reserved bits and markers are all ones, so one leaking into a neighbouring field would
  // change its stored word.
  BitSource bits(stand_ins, "1" + BitText(0xA5, 8) + "0" + BitText(0x7F, 7) + "1" + BitText(0xABCDE, 20) + "1" +
                                BitText(0x3FFFFF, 22) + "1" + BitText(0x155555, 22));
  // Seven words: one below the fields, then the six fields.
  Poison(0x0042FF00, 0x1C);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kExtension4);
  EXPECT_EQ(bits.Counts(), (std::vector<u32>{1, 8, 1, 7, 1, 20, 1, 22, 1, 22}));
  EXPECT_EQ(GetWords(0x0042FF04, 6), (std::vector<u32>{1, 0xA5, 0, 0xABCDE, 0x3FFFFF, 0x155555}));
  EXPECT_EQ(Get32(0x0042FF00), 0xCDCDCDCDu);
}

}  // namespace
}  // namespace zo2zori::testing
