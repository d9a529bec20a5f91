// The movie library's picture requests and picture stages at their interface: the output
// parameters of the three requests; the stage selector; the single-picture and field-pair stages
// with their limits, counters and half-pair flag over recording stand-ins of the preparation,
// slice decoding, display and next-picture routines; the end-of-sequence flush and the output of
// the newest reference picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;

// Checks the layer above slice decoding by calling each request or stage with the routines below
// it scripted. A request stores its output parameters in the work area and enters the picture
// loop; the selector then sends a picture to the single-picture or the field-pair stage. Both
// stages prepare, decode unless the limit is reached, hand over to the output step and raise the
// counters, while the flush puts out the last reference picture. They share the picture counter,
// the count since the last flush, the decode state and the half-pair flag, so the tests follow
// these words through each path.
constexpr u32 kGetPictureRaw8 = 0x0028ED90, kGetPictureSized = 0x0028EDD8, kSelect = 0x0028F3B8, kPair = 0x0028F3F8,
              kFlush = 0x0028F570, kOutputNewest = 0x0028F5F0;
constexpr u32 kPrepare = 0x002943A0;

// The three entries differ only in what they store before the common loop, whose result they pass
// back unchanged. A scripted -1 ends the loop at once and leaves the stored parameters to be
// inspected.
TEST(PictureRequests, EachEntryStoresTheOutputParametersAndRunsTheLoop) {
  GuestTable table;
  UseRows(table, {game::kGetPicture, kGetPictureRaw8, kGetPictureSized});
  struct Case {
    u32 entry;
    u32 a1, a2, a3;
    u32 form, address, width, height, capacity;
  };
  // The address keeps its low 28 bits and gets 0x20000000 as its top, so both 0x00001000 and
  // 0x30C04000 end up in the same segment. The sized entry takes macroblocks: 40 * 16 = 640 by 28
  // * 16 = 448 pixels, with a capacity of 40 * 28 = 1120. The other two take the capacity directly
  // and store a size of 0 by 0.
  const Case cases[] = {
      {game::kGetPicture, 0x00001000, 1120, 0, 1, 0x20001000, 0, 0, 1120},
      {game::kGetPicture, 0x30C04000, 1120, 0, 1, 0x20C04000, 0, 0, 1120},
      {kGetPictureRaw8, 0x00A00040, 300, 0, 0, 0x20A00040, 0, 0, 300},
      {kGetPictureSized, 0x00A00000, 40, 28, 0, 0x20A00000, 640, 448, 1120},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.entry << " " << k.a1);
    StandIns stand_ins;
    stand_ins.Add(game::kMpegPictureLoop, StandIns::Returns(Arg32(static_cast<u32>(-1))));
    LayDecoder();
    // Filling the fields first shows that the zeros for form, width and height are really stored
    // and not left from before.
    for (const u32 o : {0xB0u, 0xD8u, 0xDCu, 0xE0u, 0xE4u}) Put32(kWork + o, 0x55555555);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, k.a1, k.a2, k.a3});
    EXPECT_EQ(CallGuest(ctx, k.entry, Returns::kWord).Word(), -1);
    ASSERT_EQ(stand_ins.Calls(game::kMpegPictureLoop).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kMpegPictureLoop)[0].Arg(0), kRecord);
    EXPECT_EQ(Get32(kWork + 0xB0), k.form);
    EXPECT_EQ(Get32(kWork + 0xD8), k.address);
    EXPECT_EQ(Get32(kWork + 0xDC), k.width);
    EXPECT_EQ(Get32(kWork + 0xE0), k.height);
    EXPECT_EQ(Get32(kWork + 0xE4), k.capacity);
  }
}

// Only structure 3 takes the frame path; 0, 1 and 2 all go to the pair stage. The stages return
// different numbers so that the result also shows which one ran, and the arguments must pass
// through unchanged, including a limit of -1 with its sign in the upper half.
TEST(PictureStages, TheSelectorRunsTheFramePathOnlyForStructure3) {
  GuestTable table;
  UseRows(table, {kSelect});
  for (const u32 structure : {3u, 0u, 1u, 2u}) {
    SCOPED_TRACE(structure);
    StandIns stand_ins;
    stand_ins.Add(game::kDecodeFramePicture, StandIns::Returns(7));
    stand_ins.Add(kPair, StandIns::Returns(9));
    Put32(game::kPictureStructure, structure);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, 5, Arg32(static_cast<u32>(-1))});
    EXPECT_EQ(CallGuest(ctx, kSelect, Returns::kWord).v0, structure == 3 ? 7u : 9u);
    const u32 stage = structure == 3 ? game::kDecodeFramePicture : kPair;
    ASSERT_EQ(stand_ins.Order(), std::vector<u32>{stage});
    const RecordedCall& call = stand_ins.Calls(stage)[0];
    EXPECT_EQ(call.Arg(0), kRecord);
    EXPECT_EQ(call.Arg(1), 5u);
    EXPECT_EQ(call.Arg(2), ~0ull);
    EXPECT_EQ(call.Word(0), kReturnSentinel) << "the caller's return address at the frame's base";
  }
}

// The state of a decoder whose counters tell the calls apart.
void LayCounters() {
  LayDecoder();
  // This mark stays in place when a routine does not store the picture number. When one does, the
  // expected value is the counter less its mark, 10 - 2 = 8.
  Put32(kRecord + 0x08, 0x99);
  Put32(kWork + 0x00, 0);
  Put32(kWork + 0x04, 4);     // decoded since the last flush
  Put32(kWork + 0x08, 0);     // decode state
  Put32(kWork + 0xAC, 2);     // the counter's mark
  Put32(game::kPictureCounter, 10);
  Put32(game::kHalfPair, 0);
}

// A limit of -1 means no limit; otherwise decoding happens only while the count is below it.
// Whatever the outcome, the output step runs and the counters go up by one, so a picture that was
// refused or failed still takes its place in the count.
TEST(PictureStages, TheSinglePictureStageDecodesWithinItsLimitAndCountsFramesAtOnce) {
  GuestTable table;
  UseRows(table, {game::kDecodeFramePicture});
  struct Case {
    const char* what;
    i64 count, limit;
    u32 prepared, decoded;
    std::vector<u32> calls;
    u64 display_v0;
    i32 result;
  };
  // clang-format off
  const Case cases[] = {
      {"decoded", 0, -1, 1, 1, {kPrepare, game::kSlices, game::kOutputStep}, 1, 1},
      {"decoding failed", 7, -1, 1, 0, {kPrepare, game::kSlices, game::kOutputStep}, 0, 0},
      {"refused by the preparation", 0, 2, 0, 1, {kPrepare, game::kOutputStep}, 0, 0},
      {"below the limit", 1, 2, 1, 5, {kPrepare, game::kSlices, game::kOutputStep}, 5, 1},
      {"at the limit: the type-1 callback, the preparation's result", 2, 2, 3, 1,
       {kPrepare, kInvokeInput, game::kOutputStep}, 0x44, 3},
      {"limit 0", 0, 0, 1, 1, {kPrepare, kInvokeInput, game::kOutputStep}, 0x44, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(kPrepare, StandIns::Returns(k.prepared));
    stand_ins.Add(game::kSlices, StandIns::Returns(k.decoded));
    stand_ins.Add(game::kOutputStep);
    stand_ins.Add(kInvokeInput, StandIns::Returns(0x44));
    LayCounters();
    Put32(game::kPictureStructure, 3);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, static_cast<u64>(k.count), static_cast<u64>(k.limit)});
    EXPECT_EQ(CallGuest(ctx, game::kDecodeFramePicture, Returns::kWord).Word(), k.result);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    EXPECT_EQ(stand_ins.Calls(kPrepare)[0].Arg(0), 0u);
    if (!stand_ins.Calls(game::kSlices).empty()) {
      // Slices and output step both get the counter and the decoded count as they were before this
      // picture, 10 and 4. Raising them earlier would shift every number handed on.
      EXPECT_EQ(stand_ins.Calls(game::kSlices)[0].Arg(0), 10u);
      EXPECT_EQ(stand_ins.Calls(game::kSlices)[0].Arg(1), 4u);
    }
    if (!stand_ins.Calls(kInvokeInput).empty()) {
      EXPECT_EQ(stand_ins.Calls(kInvokeInput)[0].Arg(0), kRecord);
    }
    const RecordedCall& display = stand_ins.Calls(game::kOutputStep).at(0);
    // The output step is entered with the last result still in v0: the slices' raw value, 0 after
    // a refusal, or the callback's 0x44.
    EXPECT_EQ(display.gpr[lifted::kV0], k.display_v0);
    EXPECT_EQ(display.Arg(0), 10u);
    EXPECT_EQ(display.Arg(1), 4u);
    // The second call of a case tells whether the limit was reached. A refused preparation counts
    // as within it, so the decode state starts there too.
    const bool within = k.calls[1] != kInvokeInput;
    EXPECT_EQ(Get32(kWork + 0x08), within ? 1u : 0u) << "the decode state starts only within the limit";
    EXPECT_EQ(Get32(kRecord + 0x08), 8u) << "the counter before the raise less the mark";
    EXPECT_EQ(Get32(game::kPictureCounter), 11u);
    EXPECT_EQ(Get32(kWork + 0x04), 5u);
    EXPECT_EQ(Get32(game::kHalfPair), 0u);
  }
}

// Two fields make one counted picture. The first raises the half-pair flag and leaves both
// counters alone, and the second, run on the state the first left behind, lowers the flag and
// raises them. The picture number is stored at the first field already.
TEST(PictureStages, SingleFieldsFlipTheHalfPairFlagAndCountOnTheSecond) {
  GuestTable table;
  UseRows(table, {game::kDecodeFramePicture});
  StandIns stand_ins;
  stand_ins.Add(kPrepare, StandIns::Returns(1));
  stand_ins.Add(game::kSlices, StandIns::Returns(1));
  stand_ins.Add(game::kOutputStep);
  LayCounters();
  Put32(game::kPictureStructure, 1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, 0, ~0ull});
  CallGuest(ctx, game::kDecodeFramePicture);
  EXPECT_EQ(Get32(game::kHalfPair), 1u);
  EXPECT_EQ(Get32(game::kPictureCounter), 10u);
  EXPECT_EQ(Get32(kWork + 0x04), 4u);
  EXPECT_EQ(Get32(kRecord + 0x08), 8u);
  Put32(game::kPictureStructure, 2);
  // The argument registers are set again because the first call may have changed them.
  SetArgs(ctx, {kRecord, 0, ~0ull});
  CallGuest(ctx, game::kDecodeFramePicture);
  EXPECT_EQ(Get32(game::kHalfPair), 0u);
  EXPECT_EQ(Get32(game::kPictureCounter), 11u);
  EXPECT_EQ(Get32(kWork + 0x04), 5u);
}

// The pair stage decodes one field, reads the next header itself and goes on only if that field
// has the opposite parity to the latched one. Otherwise it returns -1 with the counters unmoved
// and the flag still up, since the pair is not complete.
TEST(PictureStages, TheFieldPairStageDecodesTheSecondFieldOnlyWhenItIsTheOneDue) {
  GuestTable table;
  UseRows(table, {kPair});
  struct Case {
    const char* what;
    i64 count, limit;
    u32 latched, next_kind, next_structure;
    u32 second_decoded;
    std::vector<u32> calls;
    i32 result;
    bool counted;
  };
  // clang-format off
  const Case cases[] = {
      {"top then bottom", 0, -1, 1, 2, 2, 1,
       {kPrepare, game::kSlices, kNextPicture, kPrepare, game::kSlices, game::kOutputStep}, 1, true},
      {"bottom then top, second field fails", 0, -1, 2, 3, 1, 0,
       {kPrepare, game::kSlices, kNextPicture, kPrepare, game::kSlices, game::kOutputStep}, 0, true},
      {"over the limit", 4, 1, 1, 2, 2, 1, {kPrepare, kNextPicture, kPrepare, game::kOutputStep, kInvokeInput}, 0,
       true},
      {"a bottom field where the second field is due", 0, -1, 2, 2, 2, 1, {kPrepare, game::kSlices, kNextPicture}, -1,
       false},
      {"sequence end after the first field", 0, -1, 1, 0, 2, 1, {kPrepare, game::kSlices, kNextPicture, kFlush}, 0,
       false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(kPrepare, StandIns::Returns(1));
    // The first field succeeds in each case where slices run, so a result of 0 in the second case
    // comes from the second field.
    stand_ins.Add(game::kSlices, StandIns::Script({StandIns::Returns(1), StandIns::Returns(k.second_decoded)}));
    stand_ins.Add(game::kOutputStep);
    stand_ins.Add(kInvokeInput);
    stand_ins.Add(kFlush);
    stand_ins.Add(kNextPicture, [&k](Context& c) {
      EXPECT_EQ(Get32(game::kHalfPair), 1u) << "the flag is up while the next header is read";
      // Reading a header replaces the current structure, which is why the first field's parity has
      // to be kept in its own word at 0xD4 for the comparison.
      Put32(game::kPictureStructure, k.next_structure);
      c.gpr[lifted::kV0] = k.next_kind;
    });
    LayCounters();
    Put32(kWork + 0xD4, k.latched);
    Put32(game::kPictureStructure, k.latched);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, static_cast<u64>(k.count), static_cast<u64>(k.limit)});
    EXPECT_EQ(CallGuest(ctx, kPair, Returns::kWord).Word(), k.result);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    const auto& prepares = stand_ins.Calls(kPrepare);
    for (size_t i = 0; i < prepares.size(); ++i) EXPECT_EQ(prepares[i].Arg(0), i) << "first field 0, second 1";
    EXPECT_EQ(Get32(kWork + 0x08), 1u) << "the decode state starts in both limit cases";
    EXPECT_EQ(Get32(kWork + 0x00), k.next_kind == 0 ? 1u : 0u) << "the end flag";
    if (k.next_kind == 0) {
      EXPECT_EQ(stand_ins.Calls(kFlush)[0].Arg(0), kRecord);
    }
    EXPECT_EQ(Get32(game::kPictureCounter), k.counted ? 11u : 10u);
    EXPECT_EQ(Get32(kWork + 0x04), k.counted ? 5u : 4u);
    EXPECT_EQ(Get32(game::kHalfPair), k.counted ? 0u : 1u);
    // The 0x99 laid down before is gone even when the pair is not counted: the stage sets the
    // picture number to 0 early and stores 10 - 2 = 8 only when it reaches the output.
    EXPECT_EQ(Get32(kRecord + 0x08), k.counted ? 8u : 0u);
    if (k.counted) {
      EXPECT_EQ(stand_ins.Calls(game::kOutputStep)[0].gpr[lifted::kV0], k.result == 1 ? 1u : 0u);
    }
  }
}

// The flush and the output of the newest reference run together here, with only the display
// routines and the report scripted. Something is put out only if pictures were decoded since the
// last flush and decoding has started; if either is missing, the result is 0 and the counters stay
// as they are.
TEST(PictureStages, TheFlushOutputsTheNewestReferenceUnlessAPairIsHalfDecoded) {
  GuestTable table;
  UseRows(table, {kFlush, kOutputNewest});
  struct Case {
    const char* what;
    u32 decoded, decode_state, half_pair, structure;
    std::vector<u32> calls;
    i32 result;
  };
  // With half a pair decoded there is no complete picture to show, so a message is reported
  // instead. The result is still 1 and the flag and counters are reset as after a normal output,
  // which lets the next sequence begin clean.
  const Case cases[] = {
      {"frame", 4, 1, 0, 3, {game::kOutputFrame}, 1},
      {"field pair", 4, 1, 0, 1, {game::kOutputPair}, 1},
      {"half a pair decoded", 4, 1, 1, 1, {kReport}, 1},
      {"nothing decoded since the last flush", 0, 1, 0, 3, {}, 0},
      {"not decoding", 4, 0, 0, 3, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(game::kOutputFrame);
    stand_ins.Add(game::kOutputPair);
    stand_ins.Add(kReport);
    LayCounters();
    Put32(kWork + 0x04, k.decoded);
    Put32(kWork + 0x08, k.decode_state);
    Put32(game::kHalfPair, k.half_pair);
    Put32(game::kPictureStructure, k.structure);
    // Each of the nine slots gets its own address, so the argument reveals the slot used:
    // 0x00660100 is slot 1 for a frame, and 0x00660400 and 0x00660700 are slots 4 and 7 for the
    // two fields.
    for (u32 i = 0; i < 9; ++i) Put32(game::kFrameSlot0 + 4 * i, 0x00660000 + 0x100 * i);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    const GuestResult r = CallGuest(ctx, kFlush, Returns::kNothing);
    EXPECT_EQ(r.Word(), k.result);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    if (k.result == 1) {
      EXPECT_EQ(r.v1, 2u) << "the counter's mark";
      EXPECT_EQ(Get32(kWork + 0x04), 0u);
      EXPECT_EQ(Get32(kRecord + 0x08), 8u);
      EXPECT_EQ(Get32(game::kHalfPair), 0u);
    } else {
      EXPECT_EQ(Get32(kWork + 0x04), k.decoded);
      EXPECT_EQ(Get32(kRecord + 0x08), 0x99u);
    }
    if (k.calls == std::vector<u32>{game::kOutputFrame}) {
      EXPECT_EQ(stand_ins.Calls(game::kOutputFrame)[0].Arg(0), 0x00660100u);
      // The number handed on is the counter less one, 10 - 1 = 9, because the counter already
      // stands past the last decoded picture.
      EXPECT_EQ(stand_ins.Calls(game::kOutputFrame)[0].Arg(1), 9u);
    }
    if (k.calls == std::vector<u32>{game::kOutputPair}) {
      EXPECT_EQ(stand_ins.Calls(game::kOutputPair)[0].Arg(0), 0x00660400u);
      EXPECT_EQ(stand_ins.Calls(game::kOutputPair)[0].Arg(1), 0x00660700u);
      EXPECT_EQ(stand_ins.Calls(game::kOutputPair)[0].Arg(2), 9u);
    }
    if (k.calls == std::vector<u32>{kReport}) {
      EXPECT_EQ(stand_ins.Calls(kReport)[0].Arg(0), 0x0043BA28u);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
