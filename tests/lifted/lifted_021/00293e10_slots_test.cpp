// The movie library's picture slots and per-picture steps at their interface: the set-up's slot
// rotation, current-picture words, group flags and readiness table with the record it fills;
// slice decoding into the current record; the output step's hand-over and pending stamp; and
// pictures in stream order through the three steps as the frame decode step drives them, handed
// out in display order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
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

// Each call gets a new register context, so the set-ups of one test are linked only through guest
// memory: the slots, the records and the header words. a0 is 0 for a frame or the first field of a
// pair and 1 for a second field.
GuestResult PictureSetUpCall(u64 a0) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {a0});
  return CallGuest(ctx, kSetUp, Returns::kWord);
}

// Writes the two header words that steer all three steps. Types are 1 for I, 2 for P and 3 for B;
// structures are 1 for a top field, 2 for a bottom field and 3 for a frame.
void Header(u32 type, u32 structure) {
  Put32(game::kPictureType, type);
  Put32(game::kPictureStructure, structure);
}

// Lays the decoder and the slots anew. The tests call it before their own writes to records, flags
// and counters, so that those writes have the last word.
void Fresh() {
  PutDecoder();
  PutSlots();
}

TEST(PictureSetUp, ReadinessFollowsTheReferenceRecordsInTheSlotsAfterRotation) {
  // Slots hold records 0..8 before the call; an anchor with a0 = 0 exchanges slots 0 and 1 of
  // each set first, so that 0x42FD00 then holds record 1, 0x42FD0C record 4, 0x42FD18 record 7,
  // 0x42FD04 record 0, 0x42FD10 record 3, 0x42FD1C record 6.
  struct Case {
    const char* what;
    u32 type, structure, a0;
    std::set<u32> decoded;  // records with +40 = 1
    u32 closed;
    // 1 when the references the picture needs are decoded, 0 when its slices have to be skipped.
    i32 result;
    u32 current;  // the record filled
  };
  // The expectations follow from the slots after rotation. For a P frame with a0 = 0, slot 0 holds
  // record 1, the reference, and slot 1 holds record 0, the one to fill. Having only record 0
  // decoded therefore gives 0, while record 1 alone gives 1. A B picture does not rotate: record 0
  // is its forward anchor, record 1 its backward anchor and record 2 its own.
  const Case cases[] = {
      {"I frame, nothing decoded", 1, 3, 0, {}, 0, 1, 0},
      {"I second field keeps the slots", 1, 2, 1, {}, 0, 1, 7},
      {"P frame, previous anchor decoded", 2, 3, 0, {1}, 0, 1, 0},
      {"P frame, only the record it reuses decoded", 2, 3, 0, {0}, 0, 0, 0},
      {"P first field, both previous fields", 2, 1, 0, {4, 7}, 0, 1, 3},
      {"P first field, one previous field", 2, 1, 0, {4}, 0, 0, 3},
      {"P second top field, its bottom first field decoded", 2, 1, 1, {7}, 0, 1, 4},
      {"P second top field, previous anchor's fields", 2, 1, 1, {3, 6}, 0, 1, 4},
      {"P second top field, the top first field does not count", 2, 1, 1, {4}, 0, 0, 4},
      {"P second bottom field, its top first field decoded", 2, 2, 1, {4}, 0, 1, 7},
      {"B frame, both anchors", 3, 3, 0, {0, 1}, 0, 1, 2},
      {"B frame, backward anchor only", 3, 3, 0, {1}, 0, 0, 2},
      {"B frame, backward anchor only in a closed group", 3, 3, 0, {1}, 1, 1, 2},
      {"B frame, forward anchor only in a closed group", 3, 3, 0, {0}, 1, 0, 2},
      {"B field, all four fields", 3, 2, 0, {3, 4, 6, 7}, 0, 1, 8},
      {"B field, one backward field missing", 3, 1, 1, {3, 4, 6}, 0, 0, 5},
      {"B field, backward fields only in a closed group", 3, 1, 0, {4, 7}, 1, 1, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Every case starts from a reset runtime, because the rotation and the cleared flags stay in
    // guest memory and would shift the record numbers of the next case.
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kSetUp});
    Fresh();
    for (u32 r = 0; r < 9; ++r) Put32(Record(r) + kPicDecoded, k.decoded.count(r) != 0 ? 1 : 0);
    Header(k.type, k.structure);
    Put32(game::kClosedGop, k.closed);
    EXPECT_EQ(PictureSetUpCall(k.a0).Word(), k.result);
    // Only the first call for an anchor rotates. A second field (a0 = 1) must find the slots as
    // its first field left them, or the two fields of one picture would land in different slot
    // positions.
    const bool rotated = k.type != 3 && k.a0 == 0;
    for (const u32 set : {0u, 1u, 2u}) {
      // The frame, top and bottom sets lie one after the other, each of three word-sized slots,
      // hence the step of 12 bytes and the record numbers 3 * set to 3 * set + 2.
      const u32 slot0 = game::kFrameSlot0 + 12 * set;
      EXPECT_EQ(Get32(slot0), Record(3 * set + (rotated ? 1 : 0)));
      EXPECT_EQ(Get32(slot0 + 4), Record(3 * set + (rotated ? 0 : 1)));
      EXPECT_EQ(Get32(slot0 + 8), Record(3 * set + 2));
      // All three current words are set whatever the structure is: to slot 2 for a B picture, to
      // slot 1 for an anchor.
      EXPECT_EQ(Get32(game::kFrameOutput + 4 * set), Get32(slot0 + (k.type == 3 ? 8 : 4)));
    }
    // The structure picks which of the three current words names the record that is filled. For a
    // P first top field that is record 3, which the rotation has just moved to slot 1 of the top
    // set.
    EXPECT_EQ(k.structure == 3   ? Get32(game::kFrameOutput)
              : k.structure == 1 ? Get32(game::kCurrentTop)
                                 : Get32(game::kCurrentBottom),
              Record(k.current));
    // This matters where the reused record began as decoded, as in the P frame case with record 0:
    // its old mark must not vouch for the new picture before the slices have run.
    EXPECT_EQ(Get32(Record(k.current) + kPicDecoded), 0u) << "the filled record is not decoded yet";
  }
}

TEST(PictureSetUp, FillsTheCurrentRecordWithTheHeaderFieldsWhateverItsReadiness) {
  for (const u32 structure : {3u, 1u, 2u, 0u}) {
    SCOPED_TRACE(structure);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kSetUp});
    Fresh();
    // The poison also covers the decoded words. They are then nonzero but not 1, and the set-up
    // still answers 0 for the P picture, so a record counts as decoded only with the value 1.
    for (u32 r = 0; r < 9; ++r) Poison(Record(r), 104);
    Header(2, structure);  // a P picture with nothing decoded: not ready
    Put32(game::kProgressiveSequence, 0x11);
    Put32(game::kProgressiveFrame, 0x12);
    Put32(game::kTopFieldFirst, 0x13);
    Put32(game::kRepeatFirstField, 0x14);
    // Values with bit 15 set show that the offsets are copied as whole words: a sign-extended
    // halfword would turn 0xFFF0 into 0xFFFFFFF0.
    for (u32 i = 0; i < 3; ++i) {
      Put32(game::kCentreHorizontal + 4 * i, 0xFFF0 + i);
      Put32(game::kCentreVertical + 4 * i, 0x8000 + i);
    }
    Put64(game::kPictureTimeStamp0, 0x8877665544332211u);
    Put64(game::kPictureTimeStamp1, ~u64{0});
    Put32(game::kDisplayWidth, 720);
    Put32(game::kDisplayHeight, 480);
    // Taken after all preparation and just before the call, so that any difference found in the
    // nine records comes from the set-up itself.
    MemorySnapshot before({{game::kDescriptors, 9 * 104}});
    EXPECT_EQ(PictureSetUpCall(0).Word(), 0);
    // The P picture with a0 = 0 rotates first, which brings records 0, 3 and 6 into slot 1 of
    // their sets.
    const u32 r = structure == 3 ? Record(0) : structure == 1 ? Record(3) : Record(6);
    if (structure == 0) {
      EXPECT_EQ(before.Describe(), "") << "picture_structure 0 fills no record";
      continue;
    }
    // The filled part runs from +24 to +99: two time stamps of 8 bytes and 15 words make 76 bytes.
    // Any change to another record, or to the rest of this one, fails here.
    EXPECT_EQ(before.ChangesOutside({{r + 24, 76}}), "");
    EXPECT_EQ(Get64(r + 24), 0x8877665544332211u);
    EXPECT_EQ(Get64(r + 32), ~u64{0});
    // The first word, at +40, is the decoded mark and has to go from poison to 0. Type, structure,
    // the four flags, three horizontal and three vertical offsets and the display size follow it.
    EXPECT_EQ(GetWords(r + 40, 15), (std::vector<u32>{0, 2, structure, 0x11, 0x12, 0x13, 0x14, 0xFFF0, 0xFFF1, 0xFFF2,
                                                        0x8000, 0x8001, 0x8002, 720, 480}));
    EXPECT_EQ(Get32(r), 0xCDCDCDCDu) << "the frame-memory word is left";
    // The last word of the 104-byte record lies just past the filled part.
    EXPECT_EQ(Get32(r + 100), 0xCDCDCDCDu);
  }
}

TEST(PictureSetUp, BPicturesApplyAndClearTheGroupFlags) {
  struct Case {
    const char* what;
    u32 structure;
    // The two counters are added and compared with a threshold, 2 for a frame and 4 for a field
    // picture. Once the sum reaches it, the closed-group flag is cleared.
    u32 intra, predicted;  // MpegDecoderState +160, +164
    u32 closed, broken, discard;
    // Whether the older anchor loses its decoded marks, which makes a B picture in an open group
    // unready.
    bool previous_cleared;
    u32 closed_after;
    i32 result;
  };
  // The field cases sit on both sides of the threshold: 2 + 1 = 3 keeps the closed flag and 3 + 1
  // = 4 clears it. In the last case 0x7FFFFFFF + 1 becomes 0x80000000, which is negative as a
  // signed word and so below 2; an unsigned comparison would clear the flag.
  const Case cases[] = {
      {"broken link in an open group hides the older anchor", 3, 1, 0, 0, 1, 0, true, 0, 0},
      {"a discard request does the same", 3, 0, 1, 0, 0, 7, true, 0, 0},
      {"a closed group keeps the older anchor", 3, 1, 0, 1, 1, 0, false, 1, 1},
      {"two anchors decoded: the flags go and the older anchor counts again", 3, 1, 1, 1, 1, 3, false, 0, 1},
      {"a field picture needs four", 1, 2, 1, 1, 1, 0, false, 1, 1},
      {"four for a field picture", 2, 3, 1, 1, 1, 0, false, 0, 1},
      {"a counter sum that wraps negative is below the threshold", 3, 0x7FFFFFFF, 1, 1, 0, 0, false, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kSetUp});
    Fresh();
    // With every record decoded at the start, an answer of 0 can only come from marks that this
    // call cleared.
    for (u32 r = 0; r < 9; ++r) Put32(Record(r) + kPicDecoded, 1);
    Header(3, k.structure);
    Put32(kState + kStIntraCount, k.intra);
    Put32(kState + kStPredictedCount, k.predicted);
    Put32(kState + kStDiscardForward, k.discard);
    Put32(game::kClosedGop, k.closed);
    Put32(game::kBrokenLink, k.broken);
    EXPECT_EQ(PictureSetUpCall(0).Word(), k.result);
    // B pictures do not rotate, so slot 0 of each set still holds records 0, 3 and 6. The frame
    // record and both field records are cleared together, even for a frame picture.
    for (const u32 r : {0u, 3u, 6u}) EXPECT_EQ(Get32(Record(r) + kPicDecoded), k.previous_cleared ? 0u : 1u);
    EXPECT_EQ(Get32(game::kClosedGop), k.closed_after);
    // The broken link and the discard request last for one B picture: both are gone after the call
    // even where a closed group kept them from having an effect.
    EXPECT_EQ(Get32(game::kBrokenLink), 0u);
    EXPECT_EQ(Get32(kState + kStDiscardForward), 0u);
  }
}

TEST(SliceDecode, DecodesIntoTheCurrentRecordOfThePictureStructureAndMarksIt) {
  struct Case {
    const char* what;
    u32 structure;
    // Nonzero while the second field of a pair is still to come.
    u32 second_field;
    u64 result;
    // The guest addresses of the messages reported, in order.
    std::vector<u64> messages;
    u32 record;
  };
  const Case cases[] = {
      {"frame", 3, 0, 1, {}, 0},
      {"top field", 1, 1, 1, {}, 1},
      {"bottom field", 2, 0, 1, {}, 2},
      {"a frame while a second field is awaited", 3, 1, 1, {0x0043BD98}, 0},
      {"picture_structure 0 decodes into the frame record", 0, 0, 1, {0x0043BDB8}, 0},
      {"slices that fail leave the record", 1, 0, 0, {}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kSlices});
    StandIns stand_ins;
    stand_ins.Add(kReportMessage);
    stand_ins.Add(kDecodeSlices, StandIns::Returns(k.result));
    Put32(game::kPictureStructure, k.structure);
    Put32(game::kHalfPair, k.second_field);
    // The current words point straight at records 0 to 2 here, without slots, so the record number
    // equals the position of the word: frame, top, bottom. Only the decoded mark is poisoned, so
    // that a mark left alone can be told from one set to 0.
    for (u32 i = 0; i < 3; ++i) {
      Put32(game::kFrameOutput + 4 * i, Record(i));
      Poison(Record(i) + kPicDecoded, 4);
    }
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x1234});
    const GuestResult r = CallGuest(ctx, game::kSlices, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.result);
    EXPECT_EQ(r.v1, k.result);
    ASSERT_EQ(stand_ins.Calls(kDecodeSlices).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(kDecodeSlices)[0].Arg(0), 0x1234u) << "the picture number passed on";
    std::vector<u64> messages;
    for (const RecordedCall& call : stand_ins.Calls(kReportMessage)) messages.push_back(call.Arg(0));
    EXPECT_EQ(messages, k.messages);
    // A frame ends the wait for a second field, whether or not one was awaited.
    if (k.structure == 3) {
      EXPECT_EQ(Get32(game::kHalfPair), 0u);
    }
    for (u32 i = 0; i < 3; ++i) {
      // The mark is written only after the slices succeeded, and only in the chosen record. A
      // failed picture thus keeps whatever its record held, which after a real set-up is 0, and
      // later pictures see it as undecoded.
      EXPECT_EQ(Get32(Record(i) + kPicDecoded), i == k.record && k.result != 0 ? 1u : 0xCDCDCDCDu);
    }
  }
}

TEST(OutputStep, HandsTheDuePicturesToTheOutputsAndArmsThePendingStamp) {
  struct Case {
    const char* what;
    u32 type, structure;
    // The second argument, the number of pictures before this one. An anchor with 0 here has no
    // predecessor to hand out.
    u64 earlier;
    u32 output;  // 0: none
    std::vector<u64> args;
    u32 pending;
    u64 v0, v1;
    u32 pending_after;
  };
  // The set-up does not run here, so slots and records have equal numbers. Anchors hand out slot 0
  // and B pictures slot 2. With a count of 7, the frame output gets 6 and 7 and the pair output
  // gets 6. A pending state of 1 becomes 2 and makes v0 2, states 0 and 2 stay as they are, and v1
  // is the state before the call.
  const Case cases[] = {
      {"first anchor: nothing earlier", 1, 3, 0, 0, {}, 0, 1, 0, 0},
      {"anchor frame: the previous anchor", 2, 3, 1, game::kOutputFrame, {Record(0), 6, 7}, 0, 1, 0, 0},
      {"B frame: itself", 3, 3, 5, game::kOutputFrame, {Record(2), 6, 7}, 1, 2, 1, 2},
      {"anchor field pair", 1, 2, 1, game::kOutputPair, {Record(3), Record(6), 6}, 2, 1, 2, 2},
      {"B field pair", 3, 1, 1, game::kOutputPair, {Record(5), Record(8), 6}, 0, 1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kOutputStep});
    StandIns stand_ins;
    stand_ins.Add(game::kOutputFrame);
    stand_ins.Add(game::kOutputPair);
    Fresh();
    Header(k.type, k.structure);
    Put32(kState + kStPendingState, k.pending);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {7, k.earlier});
    const GuestResult r = CallGuest(ctx, game::kOutputStep, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
    EXPECT_EQ(Get32(kState + kStPendingState), k.pending_after);
    if (k.output == 0) {
      EXPECT_TRUE(stand_ins.Order().empty());
      continue;
    }
    ASSERT_TRUE(CallsAre(stand_ins, {k.output}));
    const RecordedCall& call = stand_ins.Calls(k.output)[0];
    EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1), call.Arg(2)}), k.args);
  }
}

// Pictures in stream order through set-up, slice decoding and output, as the frame decode step
// runs them: the set-up with a0 = 0, slices only when it answered 1, the output with the running
// count and the pictures decoded so far.
TEST(PictureSteps, FramePicturesComeOutInDisplayOrder) {
  struct Case {
    const char* what;
    std::string types;
    std::vector<std::string> out;  // the pictures handed out, by their stream index and type
    std::string skipped;           // 'x' where the set-up answered 0
  };
  // In the first stream I0 goes into record 0 and P1 into record 1. P1's set-up moves I0 to slot
  // 0, where the output step finds it; B2 and B3 come out at once, and P1 waits for the next
  // anchor. The last anchor of a stream stays inside, as P4 does.
  const Case cases[] = {
      {"I P B B P B B", "IPBBPBB", {"I0", "B2", "B3", "P1", "B5", "B6"}, "......."},
      {"a first P or B after create is skipped", "PBIP", {"B1", "P0", "I2"}, "xx.."},
      {"two I pictures in a row", "II", {"I0"}, ".."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kSetUp, game::kSlices, game::kOutputStep});
    StandIns stand_ins;
    stand_ins.Add(kDecodeSlices, StandIns::Returns(1));
    stand_ins.Add(game::kOutputFrame);
    Fresh();
    // All marks start at 0, so readiness has to come from the slice step of earlier pictures in
    // the same stream.
    for (u32 r = 0; r < 9; ++r) Put32(Record(r) + kPicDecoded, 0);
    std::vector<u32> record_of;  // the record each picture went into
    std::string skipped;
    for (size_t i = 0; i < k.types.size(); ++i) {
      const char t = k.types[i];
      Header(t == 'I' ? 1 : t == 'P' ? 2 : 3, 3);
      const bool ready = PictureSetUpCall(0).Word() == 1;
      // The record is noted right after the set-up, because the next anchor moves it to another
      // slot.
      record_of.push_back(Get32(game::kFrameOutput));
      skipped += ready ? '.' : 'x';
      // Skipping the slices leaves the record undecoded, which is why B1 of the second stream is
      // skipped after P0. The output step still runs, so skipped pictures are handed out too.
      if (ready) {
        Context ctx = NewGuestContext();
        SetArgs(ctx, {i});
        CallGuest(ctx, game::kSlices, Returns::kWordPair);
      }
      Context ctx = NewGuestContext();
      SetArgs(ctx, {i, i});
      CallGuest(ctx, game::kOutputStep, Returns::kWordPair);
    }
    EXPECT_EQ(skipped, k.skipped);
    std::vector<std::string> out;
    for (const RecordedCall& call : stand_ins.Calls(game::kOutputFrame)) {
      // The latest picture up to this step (a2) that went into the record handed out.
      std::string name = "?";
      for (size_t i = 0; i < record_of.size() && i <= call.Arg(2); ++i) {
        // Later matches overwrite earlier ones because records are reused: B2 and B3 both use
        // record 2, and with a2 = 3 the name ends as B3, with a2 = 2 as B2.
        if (record_of[i] == call.Arg(0)) name = std::string(1, k.types[i]) + std::to_string(i);
      }
      out.push_back(name);
    }
    EXPECT_EQ(out, k.out);
  }
}

// Field pairs in stream order as the field-pair step runs them: the set-up with a0 = 0 for the
// first field and 1 for the second (of the other parity), slices when it answered 1, then the
// output step: each pair comes out as one top and one bottom record of the same anchor or B
// picture, in display order.
TEST(PictureSteps, FieldPairsComeOutInDisplayOrder) {
  struct Case {
    const char* what;
    std::string types;  // one letter per pair
    bool top_first;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {"I P B B, top field first", "IPBB", true, {"I0", "B2", "B3"}},
      {"I P B P, bottom field first", "IPBP", false, {"I0", "B2", "P1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kSetUp, game::kSlices, game::kOutputStep});
    StandIns stand_ins;
    stand_ins.Add(kDecodeSlices, StandIns::Returns(1));
    stand_ins.Add(game::kOutputPair);
    Fresh();
    for (u32 r = 0; r < 9; ++r) Put32(Record(r) + kPicDecoded, 0);
    std::vector<std::pair<u32, u32>> records_of;  // the top and bottom record of each pair
    for (size_t i = 0; i < k.types.size(); ++i) {
      const char t = k.types[i];
      const u32 type = t == 'I' ? 1 : t == 'P' ? 2 : 3;
      u32 top = 0, bottom = 0;
      for (const u32 field : {0u, 1u}) {
        // With the bottom field first, field 0 compares true with false and gives structure 2, and
        // field 1 gives 1; with the top field first it is the other way round.
        const u32 structure = (field == 0) == k.top_first ? 1 : 2;
        Header(type, structure);
        EXPECT_EQ(PictureSetUpCall(field).Word(), 1) << i << " field " << field;
        (structure == 1 ? top : bottom) = Get32(structure == 1 ? game::kCurrentTop : game::kCurrentBottom);
        Context ctx = NewGuestContext();
        SetArgs(ctx, {i});
        CallGuest(ctx, game::kSlices, Returns::kWordPair);
      }
      records_of.emplace_back(top, bottom);
      // One output call per pair, after both fields, with the second field's structure still in
      // the header. An earlier call would hand out a B pair with only one field decoded.
      Context ctx = NewGuestContext();
      SetArgs(ctx, {i, i});
      CallGuest(ctx, game::kOutputStep, Returns::kWordPair);
    }
    std::vector<std::string> out;
    for (const RecordedCall& call : stand_ins.Calls(game::kOutputPair)) {
      std::string name = "?";
      // The pair output gets the count less one, so 1 is added to get back to the step: B2 is
      // handed out at step 2 with a2 = 1.
      for (size_t i = 0; i < records_of.size() && i <= call.Arg(2) + 1; ++i) {
        // Both records must belong to the same pair. A top field of one picture with a bottom
        // field of another leaves the name at "?".
        if (records_of[i] == std::make_pair(static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(1)))) {
          name = std::string(1, k.types[i]) + std::to_string(i);
        }
      }
      out.push_back(name);
    }
    EXPECT_EQ(out, k.out);
  }
}

}  // namespace
}  // namespace zo2zori::testing
