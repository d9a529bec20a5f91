// The preview's loading state as a chain, in its three loading modes: the submenu's real driver
// F_00253CB0 runs the state frame by frame with the real step-start handler F_002559A8 and the
// real step handler F_00255AD8 with its real copiers; the disc read F_001ADEC0 is a stand-in
// whose read ends after three polls of F_001AE008, when it lays the fixture file at its
// destination. Mode 0 reads one file per step through the real part file read F_002443B0; mode 1
// reads the whole step-0 file into the second buffer and places the list box picture (the real
// F_0024AFB8 sets its bases) and the part sections through the real F_002443F8; mode 2 reads the
// lists from it, takes the machine from the selected machine slot through the real F_00255828 and
// the saved picture through the real F_002597A0. The files read, the preview machine record, the
// two data blocks, the part slot entries and records, the placed part data and the finish's
// copies are checked byte for byte against an independent model (002551a8_loading_model.py);
// the picture upload, the resident part fill and the screen's builders of the last step stay
// recording stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kDriver = 0x00253CB0, kStep = 0x00255AD8;
const std::vector<u32> kBuilders = {0x00258478, 0x002585F8, 0x00258628, 0x00244E80, 0x0024EBA8, 0x00250148,
                                    0x00250AD8, 0x0024DFA0, 0x00252C60, 0x00258658};
constexpr u32 kB0 = 0x00500000, kMachine = kB0 + 5120, kWork = kB0 + 5488, kBuffer = 0x00900000;
constexpr u32 kState = 3, kN = 3;

u8 FileByte(u32 f, u32 k) { return static_cast<u8>(31 * f + 7 * k + (k >> 8)); }

// The disc read the stand-ins of the read request and its poll share: the file and buffer asked
// for and the polls so far.
struct PendingRead {
  u32 file = 0, dest = 0, polls = 0;
  bool active = false;
};

// The read request 0x1adec0 as a stand-in: notes the file and buffer (also in reads), clears the
// completion word and accepts.
void AddReadRequest(StandIns& s, PendingRead& pending, std::vector<u32>& reads) {
  s.Add(game::kReadFile, [&pending, &reads](lifted::Context& c) {
    pending = {static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA1]), 0, true};
    reads.insert(reads.end(), {pending.file, pending.dest});
    Put32(game::kReadDone, 0);
    c.gpr[lifted::kV0] = 0;
  });
}

TEST(LoadingChain, ModeZeroThroughTheDriverMatchesTheModel) {
  const std::vector<i16> parts = {105, 206, -1, 408, 1, 99, 710, 811, 12, -1, 1015, 16, 1217, 1318};
  Rows rows({kDriver, game::kStepStart, kStep, game::kPartModelRead, game::kCopyWords, game::kZeroFill, game::kRoundUp,
             game::kStoreWord, game::kFill, game::kCopyBytes});
  StandIns s;
  PendingRead pending;
  std::vector<u32> reads;
  AddReadRequest(s, pending, reads);
  s.Add(game::kPoll, [&](lifted::Context&) {
    ASSERT_TRUE(pending.active);
    if (++pending.polls < 3) return;
    const u32 f = pending.file;
    const u32 size = f >= 2200 && f < 2300 ? 12656 : f >= 2300 && f < 2400 ? 256 : 512;
    std::vector<u8> bytes(size);
    for (u32 k = 0; k < size; ++k) bytes[k] = FileByte(f, k);
    if (f == 2200 + kN) {
      for (u32 i = 0; i < 14; ++i) {
        bytes[48 + 2 * i] = static_cast<u8>(parts[i]);
        bytes[49 + 2 * i] = static_cast<u8>(static_cast<u16>(parts[i]) >> 8);
      }
    }
    PutBytes(pending.dest, bytes);
    Put32(game::kReadDone, f + 1);
    pending.active = false;
  });
  for (u32 a : {game::kPictureSetTex, game::kPictureUpload, game::kPlacePart, game::kBars}) s.Add(a);
  s.Add(game::kPictureSetTex, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0]; });
  s.Add(game::kPreviewScreenFrame, StandIns::Returns(kState));
  for (u32 a : kBuilders) s.Add(a);
  s.Strict({kDriver, game::kStepStart, kStep, game::kPartModelRead, game::kCopyWords, game::kZeroFill, game::kRoundUp,
            game::kStoreWord, game::kFill, game::kCopyBytes});

  Put32(game::kSetUpDone, 1);  // the submenu's start-up has run
  Put32(game::kHubPreviewWork, kWork);
  Put32(game::kMachineWord, kMachine);
  Put32(game::kEntriesWord, kB0);
  Put32(game::kLoadBufferWord, kBuffer);
  Poison(kMachine, 368, 0xCD);
  Poison(kWork + 163456, 4096, 0xCD);
  Poison(game::kPilotParamBlocks, 8192, 0xCD);
  Poison(game::kSlotRecords, 1024 + 224, 0xCD);
  Put8(kWork + 0, 0);
  Put8(kWork + 1, kState);
  Put8(kWork + 19, kN);
  Put8(kWork + 26780, 0);
  Put32(kWork + 26776, 0x00C00004);
  Put32(game::kStateTable427CB0 + 24 * kState + 0, game::kStepStart);
  Put32(game::kStateTable427CB0 + 24 * kState + 4, kStep);
  Put32(game::kStateTable427CB0 + 24 * kState + 8, game::kBars);
  Put32(game::kStateTable427CB0 + 24 * kState + 12, game::kPreviewScreenFrame);
  Put32(game::kStepCounts + 4 * kState, 16);
  for (u32 i = 0; i < 14; ++i) Put32(game::kPartFileTable + 4 * i, 3000 + 10 * i);

  u32 frames = 0;
  while (Get8(kWork + 2) == 0 && frames < 200) {
    Call(kDriver, {}, Returns::kWord);
    ++frames;
  }
  ASSERT_EQ(Get8(kWork + 2), 1u);
  EXPECT_EQ(Get8(kWork + 1), kState);
  EXPECT_EQ(Get8(kWork + 6), 16u);
  EXPECT_EQ(s.Calls(game::kPreviewScreenFrame).size(), 1u);
  // Fourteen reads of four calls each (start, three polls) and two empty slots of two calls each.
  EXPECT_EQ(frames, 14u * 4 + 2u * 2);

  std::string input = "0 " + std::to_string(kN) + " " + std::to_string(kBuffer) + " " +
                      std::to_string(game::kSlotRecords) + " " + std::to_string(game::kSlotEntries);
  for (i16 p : parts) input += " " + std::to_string(p);
  for (u32 i = 0; i < 14; ++i) input += " " + std::to_string(3000 + 10 * i);
  const auto model =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/002551a8_loading_model.py", input);
  ASSERT_EQ(model.size(), 6u);
  EXPECT_EQ(reads, model[0]);
  EXPECT_EQ(GetWords(kMachine, 92), model[1]);
  EXPECT_EQ(GetWords(kWork + 163456, 1024), model[2]);
  EXPECT_EQ(GetWords(game::kPilotParamBlocks, 2048), model[3]);
  std::vector<u32> slots = GetWords(game::kSlotEntries, 56);
  const std::vector<u32> records = GetWords(game::kSlotRecords, 224);
  slots.insert(slots.end(), records.begin(), records.end());
  EXPECT_EQ(slots, model[4]);
  std::vector<u32> placed;
  for (const auto& c : s.Calls(game::kPlacePart)) {
    placed.push_back(static_cast<u32>(c.Arg(2)));
    placed.push_back(static_cast<u32>(c.Arg(3)));
    EXPECT_EQ(c.Arg(0), kMachine);
    EXPECT_EQ(c.Arg(1), game::kSlotRecords + 64 * c.Arg(2));
    EXPECT_EQ(c.Arg(4), 0x00441618u);
  }
  EXPECT_EQ(placed, model[5]);
  // Reset from +26776 at step 0, then aligned to 16 before the first placement.
  EXPECT_EQ(Get32(game::kFreeAddress), 0x00C00010u);
  // The list box picture (the step-1 file) went to the GS bases 9680 / 15800 from the buffer.
  ASSERT_EQ(s.Calls(game::kPictureSetTex).size(), 1u);
  EXPECT_EQ(s.Calls(game::kPictureSetTex)[0].Arg(0), kBuffer);
  EXPECT_EQ(s.Calls(game::kPictureUpload)[0].Arg(0), kBuffer);
}

// Modes 1 and 2: one read of the step-0 file into the second buffer S at step 0, and the whole
// load in the step handler's first call. Mode 1 (n = 5, flag bit set) takes the machine, the two
// blocks, the list box picture and the part sections of the nine filled slots from S, the
// sections chained from the picture's end; mode 2 (n = 0, machine slot 2) takes only the lists
// from S, the machine from the slot tables and the saved picture record, and fills the eleven
// filled slots (one part word 0x1234FFFF counts as empty) through the resident part fill.
TEST(LoadingChain, ModesOneAndTwoThroughTheDriverMatchTheModel) {
  constexpr u32 kSecond = 0x00800000, kCursor0 = 0x00C00004, kArea = 0x00C00000;
  const std::vector<u32> slot_words = {1, 2, 0x1234FFFF, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xFFFF, 14};
  const std::vector<i16> parts = {105, -1, 206, 99, -1, 408, 1, -1, 710, 12, -1, 1015, 16, -1};
  const struct {
    u8 mode;
    i8 n;
    u8 flag;
  } cases[] = {{1, 5, 1}, {2, 0, 0}};
  for (const auto& t : cases) {
    SCOPED_TRACE(int(t.mode));
    ResetRuntime();
    std::string input = std::to_string(t.mode) + " " + std::to_string(t.n) + " " + std::to_string(kSecond) + " " +
                        std::to_string(game::kSlotRecords) + " " + std::to_string(game::kSlotEntries) + " " +
                        std::to_string(kCursor0) + " " + std::to_string(t.flag);
    if (t.mode == 1) {
      for (i16 p : parts) input += " " + std::to_string(p);
    } else {
      input += " 2 15";
      for (u32 w : slot_words) input += " " + std::to_string(w);
    }
    const auto model =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/002551a8_loading_model.py", input);
    ASSERT_EQ(model.size(), 11u);

    Rows rows({kDriver, game::kStepStart, kStep, game::kCopyWords, game::kZeroFill, game::kRoundUp, game::kStoreWord,
               game::kFill, game::kCopyBytes, game::kPictureSetTex, game::kPlacePart, game::kSlotCopy,
               game::kSavedPictureUpload});
    StandIns s;
    PendingRead pending;
    std::vector<u32> reads, fills;
    AddReadRequest(s, pending, reads);
    s.Add(game::kPoll, [&](lifted::Context&) {
      ASSERT_TRUE(pending.active);
      if (++pending.polls < 3) return;
      PutWords(pending.dest, model[0]);
      Put32(game::kReadDone, pending.file + 1);
      pending.active = false;
    });
    // The picture upload as the routine returns: v0 = just past the picture.
    s.Add(game::kPictureUpload, [](lifted::Context& c) {
      c.gpr[lifted::kV0] = c.gpr[lifted::kA0] + Get32(static_cast<u32>(c.gpr[lifted::kA0]));
    });
    // The resident part fill: notes the next-free word in the record's +32 and moves it on.
    s.Add(game::kFillPart, [&](lifted::Context& c) {
      const u32 cursor = Get32(static_cast<u32>(c.gpr[lifted::kT0]));
      fills.insert(fills.end(), {static_cast<u32>(c.gpr[lifted::kA2]), cursor});
      Put32(static_cast<u32>(c.gpr[lifted::kA1]) + 32, cursor);
      Put32(static_cast<u32>(c.gpr[lifted::kT0]), cursor + 0x104 + 4 * static_cast<u32>(c.gpr[lifted::kA2]));
    });
    for (u32 a : {game::kFlushCache, game::kBuildPalettes, game::kUploadSync, game::kSync, game::kBars}) s.Add(a);
    s.Add(game::kPreviewScreenFrame, StandIns::Returns(kState));
    for (u32 a : kBuilders) s.Add(a);
    s.Strict({kDriver, game::kStepStart, kStep, game::kCopyWords, game::kZeroFill, game::kRoundUp, game::kStoreWord,
              game::kFill, game::kCopyBytes, game::kPictureSetTex, game::kPlacePart, game::kSlotCopy,
              game::kSavedPictureUpload});

    Put32(game::kSetUpDone, 1);
    Put32(game::kHubPreviewWork, kWork);
    Put32(game::kMachineWord, kMachine);
    Put32(game::kEntriesWord, kB0);
    Put32(game::kLoadBufferWord, kBuffer);
    Put32(game::kFreeAddress, 0x00F00000);  // reset from +26776 at step 0
    Poison(kMachine, 368, 0xCD);
    Poison(kWork + 163456, 4096, 0xCD);
    Poison(game::kPilotParamBlocks, 8192, 0xCD);
    Poison(game::kSlotRecords, 1024 + 224, 0xCD);
    Poison(kArea, 0x1000, 0xCD);
    Poison(kBuffer, 0x100, 0xCD);
    Put8(kWork + 0, 0);
    Put8(kWork + 1, kState);
    Put8(kWork + 19, static_cast<u8>(t.n));
    Put32(kWork + 24, kSecond);
    Put8(kWork + 26780, t.mode);
    Put32(kWork + 26776, kCursor0);
    Put8(game::kMarks + static_cast<u32>(static_cast<i32>(t.n)), t.flag);
    Put32(game::kStateTable427CB0 + 24 * kState + 0, game::kStepStart);
    Put32(game::kStateTable427CB0 + 24 * kState + 4, kStep);
    Put32(game::kStateTable427CB0 + 24 * kState + 8, game::kBars);
    Put32(game::kStateTable427CB0 + 24 * kState + 12, game::kPreviewScreenFrame);
    Put32(game::kStepCounts + 4 * kState, 16);
    // The machine slots and the saved picture record (mode 2).
    Put8(game::kSlotByte, 2);
    for (u32 j = 0; j < 14; ++j) Put32(game::kSlotParts + 60 * 2 + 4 * j, slot_words[j]);
    for (u32 a = game::kSlotRows; a < game::kSlotRows + 3 * 768; ++a) Put8(a, static_cast<u8>(13 * a + (a >> 8) + 5));
    for (u32 a = game::kSlotNames; a < game::kSlotNames + 3 * 48; ++a) Put8(a, static_cast<u8>(13 * a + (a >> 8) + 5));
    Put16(game::kPlayerRank, 15);
    Put32(game::kMenuDataBlock0, 0x4420);

    u32 frames = 0;
    while (Get8(kWork + 2) == 0 && frames < 50) {
      Call(kDriver, {}, Returns::kWord);
      ++frames;
    }
    ASSERT_EQ(Get8(kWork + 2), 1u);
    EXPECT_EQ(Get8(kWork + 6), 1u);  // one step
    EXPECT_EQ(frames, 4u);           // the read's start and three polls
    EXPECT_EQ(s.Calls(game::kPreviewScreenFrame).size(), 1u);
    EXPECT_EQ(reads, model[1]);
    EXPECT_EQ(GetWords(kMachine, 92), model[2]);
    EXPECT_EQ(GetWords(kWork + 163456, 1024), model[3]);
    EXPECT_EQ(GetWords(game::kPilotParamBlocks, 2048), model[4]);
    std::vector<u32> slots = GetWords(game::kSlotEntries, 56);
    const std::vector<u32> records = GetWords(game::kSlotRecords, 224);
    slots.insert(slots.end(), records.begin(), records.end());
    EXPECT_EQ(slots, model[5]);
    ASSERT_EQ(model[7].size(), 1u);
    EXPECT_EQ(Get32(game::kFreeAddress), model[7][0]);
    EXPECT_EQ(GetWords(kSecond, static_cast<u32>(model[8].size())), model[8]);
    EXPECT_EQ(GetWords(game::kSourceSlots, 14), model[9]);
    EXPECT_EQ(GetWords(game::kTaken, 92), model[10]);
    EXPECT_EQ(Get32(kBuffer), 0xCDCDCDCDu);  // the shared buffer is not read into
    if (t.mode == 1) {
      EXPECT_EQ(GetWords(kArea, static_cast<u32>(model[6].size())), model[6]);
      EXPECT_EQ(Get32(kWork + 28), kSecond + 12656);
      ASSERT_EQ(s.Calls(game::kPictureUpload).size(), 1u);
      EXPECT_EQ(s.Calls(game::kPictureUpload)[0].Arg(0), kSecond + 12656);
      EXPECT_EQ(s.Calls(game::kFillPart).size(), 0u);
      ASSERT_EQ(s.Calls(game::kUploadSync).size(), 0u);
    } else {
      EXPECT_EQ(fills, model[6]);
      for (const auto& c : s.Calls(game::kFillPart)) {
        EXPECT_EQ(c.Arg(0), kMachine);
        EXPECT_EQ(c.Arg(1), game::kSlotRecords + 64 * c.Arg(2));
        EXPECT_EQ(c.Arg(3), 0u);
        EXPECT_EQ(c.Arg(4), 0x00441618u);
      }
      ASSERT_EQ(s.Calls(game::kUploadSync).size(), 1u);
      const RecordedCall& up = s.Calls(game::kUploadSync)[0];
      EXPECT_EQ(std::vector<u64>({up.Arg(0), up.Arg(1), up.Arg(2)}), (std::vector<u64>{0x00409F10, 9680, 15800}));
      EXPECT_EQ(s.Calls(game::kSync).size(), 1u);
      EXPECT_EQ(s.Calls(game::kPictureUpload).size(), 0u);
      EXPECT_EQ(s.Calls(game::kFlushCache).size(), 0u);
    }
  }
}

}  // namespace
