// Record list screen 1's loading step at its interface, frame by frame: the read started once on
// the first frame (recording stand-ins for the allocation and the background read), the frames
// that wait, and the completion frame with the real id search and field cutter over a fixture
// ListEntryFile whose ListEntryInfo lies at an odd offset (the picture upload and the assembly
// check recording stand-ins); the skipped picture, a read that completes at once, the reload
// after a cursor move and the stops as cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kStep = 0x00214308;
constexpr u32 kAlloc = 0x001ED8E0, kReadFile = 0x001ADEC0, kFindId = 0x001EDEE0, kUpload = 0x001FA2D8;
constexpr u32 kAssemblyCheck = 0x0020C2E0, kCutField = 0x001F9A08;

constexpr u32 kReadStarted = 0x004415B2, kLoadingFlag = 0x00440BD2, kCursorEntry = 0x00421980;
constexpr u32 kFileBuffer = 0x00421984, kFileCopy = 0x00421988, kFileBase = 0x003EEAD8;
constexpr u32 kCompletion = 0x002AD32C, kGameRecord = 0x00440BCC, kEntryInfo = 0x00422C30;

constexpr u32 kBuffer = 0x01C40000, kRecord = 0x01C80000;
constexpr u32 kInfoOffset = 0x203, kPictureOffset = 0x400;

u32 RaOf(u32 k) { return kStep + 8 * (k + 1) + 8; }

// The description record in the file: field 0 "RED ARROW" and field 41 "X7 KNIGHT", blank
// padded, then bytes of their own.
std::vector<u8> InfoBytes() {
  std::vector<u8> b(136, ' ');
  const std::string f0 = "RED ARROW", f1 = "X7 KNIGHT";
  for (size_t i = 0; i < f0.size(); ++i) b[i] = static_cast<u8>(f0[i]);
  for (size_t i = 0; i < f1.size(); ++i) b[41 + i] = static_cast<u8>(f1[i]);
  for (u32 i = 82; i < 136; ++i) b[i] = static_cast<u8>(0x40 + i);
  return b;
}

// InfoBytes with both fields cut at their first blank (offsets 3 and 43).
std::vector<u8> CutInfo() {
  std::vector<u8> b = InfoBytes();
  b[3] = 0;
  b[43] = 0;
  return b;
}

struct StepFixture {
  // ids: the file's id list from +6; picture_word: the first word of the picture.
  explicit StepFixture(std::vector<u8> ids = {3, 1, 0xFF}, u32 picture_word = 0x10) {
    s.Add(kAlloc, StandIns::Returns(kBuffer));
    s.Add(kReadFile, [this](lifted::Context&) {
      // The request starts: the completion word is cleared (set again when completes_at_once).
      Put32(kCompletion, completes_at_once ? 1 : 0);
    });
    s.Add(kUpload);
    s.Add(kAssemblyCheck);
    s.Capture(kAssemblyCheck, {StandIns::At(kLoadingFlag, 1), StandIns::At(kEntryInfo, 8)});
    Poison(kBuffer, 0x800, 0xEE);
    std::vector<u8> list(10, 0xEE);
    for (size_t i = 0; i < ids.size(); ++i) list[i] = ids[i];
    PutBytes(kBuffer + 6, list);
    Put32(kBuffer + 52, kInfoOffset);
    Put32(kBuffer + 56, kPictureOffset);
    PutBytes(kBuffer + kInfoOffset, InfoBytes());
    Put32(kBuffer + kPictureOffset, picture_word);
    Put8(kReadStarted, 0);
    Put8(kLoadingFlag, 0);
    Put32(kCursorEntry, 5);
    Put32(kFileBase, 7000);
    Put32(kCompletion, 0x55);
    Put32(kGameRecord, kRecord);
    Put32(kFileBuffer, 0);
    Put32(kFileCopy, 0);
    Poison(kEntryInfo - 16, 136 + 32);
  }
  Rows rows{{kStep, kFindId, kCutField}};
  StandIns s;
  bool completes_at_once = false;
};

// The completion frame's calls and effects.
void ExpectCompletion(const StandIns& s, bool uploads) {
  EXPECT_EQ(Get8(kLoadingFlag), 30u);
  EXPECT_EQ(Get32(kFileCopy), kBuffer);
  const std::vector<RecordedCall>& up = s.Calls(kUpload);
  ASSERT_EQ(up.size(), uploads ? 1u : 0u);
  if (uploads) {
    EXPECT_EQ(up[0].Arg(0), kBuffer + kPictureOffset);
    EXPECT_EQ(up[0].Arg(1), 0u);
    EXPECT_EQ(up[0].Arg(2), 1u);
    EXPECT_EQ(up[0].Ra(), RaOf(3));
    EXPECT_EQ(up[0].Sp(), kTestSp - 64);
  }
  ASSERT_EQ(s.Calls(kAssemblyCheck).size(), 1u);
  const RecordedCall& check = s.Calls(kAssemblyCheck)[0];
  EXPECT_EQ(check.Arg(0), 14u);
  EXPECT_EQ(check.Arg(1), kRecord + 42044);
  EXPECT_EQ(check.Arg(2), 0x003EEA60u);
  EXPECT_EQ(check.Arg(3), 1u);
  EXPECT_EQ(check.Ra(), RaOf(5));
  EXPECT_EQ(check.windows[0], std::vector<u8>{30}) << "the loading flag is set first";
  EXPECT_EQ(check.windows[1], std::vector<u8>(8, 0xCD)) << "the copy follows the check";
  EXPECT_EQ(GetBytes(kEntryInfo, 136), CutInfo());
  EXPECT_EQ(GetBytes(kEntryInfo - 16, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(kEntryInfo + 136, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(kBuffer + kInfoOffset, 136), InfoBytes()) << "the file is left alone";
}

TEST(ListScreen1LoadingStep, StartsTheReadOnceThenWaitsThenLoadsTheEntry) {
  StepFixture f;
  // Frame 1: the read starts and is still running.
  EXPECT_EQ(Call(kStep, {9, 9, 9, 9}, Returns::kWord).v0, 0xFFFFFFFFFFFFFFFFu);
  ASSERT_TRUE(CallsAre(f.s, {kAlloc, kReadFile}));
  const RecordedCall& alloc = f.s.Calls(kAlloc)[0];
  EXPECT_EQ(alloc.Arg(0), 0x48000u);
  EXPECT_EQ(alloc.Arg(1), 1u);
  EXPECT_EQ(alloc.Ra(), RaOf(0));
  EXPECT_EQ(alloc.Sp(), kTestSp - 64);
  const RecordedCall& read = f.s.Calls(kReadFile)[0];
  EXPECT_EQ(read.Arg(0), 7005u);
  EXPECT_EQ(read.Arg(1), kBuffer);
  EXPECT_EQ(read.Arg(2), 0u);
  EXPECT_EQ(read.Arg(3), 0u);
  EXPECT_EQ(read.Ra(), RaOf(1));
  EXPECT_EQ(Get8(kReadStarted), 1u);
  EXPECT_EQ(Get32(kFileBuffer), kBuffer);
  EXPECT_EQ(Get8(kLoadingFlag), 0u);
  EXPECT_EQ(Get32(kFileCopy), 0u);

  // Frames 2 and 3: still reading; the cursor entry changing does not start another read.
  Put32(kCursorEntry, 9);
  for (int frame = 2; frame <= 3; ++frame) {
    EXPECT_EQ(Call(kStep, {}, Returns::kWord).v0, 0xFFFFFFFFFFFFFFFFu) << frame;
  }
  EXPECT_EQ(f.s.Order().size(), 2u);
  EXPECT_EQ(GetBytes(kEntryInfo, 8), std::vector<u8>(8, 0xCD));

  // Frame 4: the read has completed.
  Put32(kCompletion, 1);
  EXPECT_EQ(Call(kStep, {}, Returns::kWord).v0, 1u);
  EXPECT_TRUE(CallsAre(f.s, {kAlloc, kReadFile, kUpload, kAssemblyCheck}));
  ExpectCompletion(f.s, true);
}

TEST(ListScreen1LoadingStep, CompletionCases) {
  struct Case {
    const char* name;
    bool started;       // the read-started flag on entry (a reload after a cursor move)
    bool at_once;       // the read completes as it starts
    u32 picture_word;
    bool uploads;
  };
  for (const Case& k : {Case{"at once", false, true, 0x10, true}, Case{"picture 119 skipped", false, true, 119, false},
                        Case{"picture 118 uploaded", false, true, 118, true},
                        Case{"reload", true, false, 0x10, true}, Case{"reload, 119", true, false, 119, false}}) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    StepFixture f({3, 1, 0xFF}, k.picture_word);
    f.completes_at_once = k.at_once;
    if (k.started) {
      Put8(kReadStarted, 1);
      Put32(kFileBuffer, kBuffer);
      Put32(kCompletion, 1);
    }
    EXPECT_EQ(Call(kStep, {}, Returns::kWord).v0, 1u);
    EXPECT_EQ(f.s.Calls(kReadFile).size(), k.started ? 0u : 1u);
    EXPECT_EQ(f.s.Calls(kAlloc).size(), k.started ? 0u : 1u);
    ExpectCompletion(f.s, k.uploads);
  }
}

TEST(ListScreen1LoadingStep, TheIdsAreFoundAnywhereInTheList) {
  // The picture at position 3 and the description at position 0 of a longer list.
  StepFixture f({3, 4, 2, 1, 0xFF});
  Put32(kBuffer + 52 + 12, kPictureOffset);
  Put32(kBuffer + 56, 0xDEAD);
  f.completes_at_once = true;
  EXPECT_EQ(Call(kStep, {}, Returns::kWord).v0, 1u);
  ExpectCompletion(f.s, true);
}

TEST(ListScreen1LoadingStep, AFileWithoutPictureOrDescriptionStopsTheRun) {
  for (const std::vector<u8>& ids : {std::vector<u8>{3, 0xFF}, std::vector<u8>{1, 0xFF},
                                     std::vector<u8>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}}) {
    ResetRuntime();
    StepFixture f(ids);
    f.completes_at_once = true;
    EXPECT_THROW(Call(kStep), Unimplemented);
    EXPECT_TRUE(f.s.Calls(kAssemblyCheck).empty());
    EXPECT_EQ(GetBytes(kEntryInfo, 8), std::vector<u8>(8, 0xCD));
  }
}

}  // namespace
}  // namespace zo2zori::testing
