// Tests of the menu exit dialog's open, text and close routines
// (generated/guest/lifted_011/001ec3a0.cpp); the dialog constructor, the close-all routine and
// the string copy are recording stand-ins (the copy a real one in the chain case).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kSetText = 0x001EEE38, kOpen = 0x001EEE58, kClose = 0x001EEF90;
constexpr u32 kDialog = 0x001E43D8, kCloseAll = 0x001E4998, kStrcpy = 0x0029E790;
constexpr u32 kMessages = 0x00425C98, kText = 0x01D21AE0;

TEST(MenuExitDialog, OpenPassesItsParameterBlockOnItsFrame) {
  Rows rows({kOpen});
  StandIns s;
  s.Add(kDialog, StandIns::Returns(0x1234));
  s.Capture(kDialog, {StandIns::AtRegister(lifted::kA0, 88)});
  Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  Poison(sp - 144, 144, 0xAB);
  const MemorySnapshot before({{sp - 256, 512}});
  EXPECT_EQ(CallGuest(ctx, kOpen, Returns::kWord).Word(), 0x1234);
  ASSERT_EQ(s.Calls(kDialog).size(), 1u);
  const RecordedCall& call = s.Calls(kDialog)[0];
  EXPECT_EQ(call.Arg(0), sp - 144);
  EXPECT_EQ(call.Arg(1), 1u);
  EXPECT_EQ(call.Arg(2), 2u);
  EXPECT_EQ(call.Arg(3), 100u);
  EXPECT_EQ(call.Ra(), kOpen + 16);
  const std::vector<u32> words = WordsOf(call.windows[0]);
  const float floats[] = {130, 180, 510, 268, 138, 188, 502, 260, 146, 192, 160, 220, 208, 222, 248, 222};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(words[i], Bits(floats[i])) << i;
  EXPECT_EQ(words[16], 0xABABABABu) << "+64 not written";
  EXPECT_EQ(words[17], 1u);
  EXPECT_EQ(words[18], 0xABABABABu);
  EXPECT_EQ(words[19], 0xABABABABu);
  EXPECT_EQ(words[20], 0x00440C70u);
  EXPECT_EQ(words[21], kText);
  EXPECT_EQ(before.ChangesOutside({{sp - 144, 64}, {sp - 144 + 68, 4}, {sp - 144 + 80, 8}}), "");
}

TEST(MenuExitDialog, SetTextCopiesTheEntryByATailCall) {
  Rows rows({kSetText});
  StandIns s;
  s.Add(kStrcpy, StandIns::Returns(kText));
  for (i32 index : {2, 0, -1}) {
    Call(kSetText, {static_cast<u64>(static_cast<i64>(index))});
  }
  const auto& calls = s.Calls(kStrcpy);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Arg(0), kText);
  EXPECT_EQ(calls[0].Arg(1), kMessages + 160);
  EXPECT_EQ(calls[1].Arg(1), kMessages);
  EXPECT_EQ(calls[2].Arg(1), kMessages - 80);
  for (const RecordedCall& call : calls) EXPECT_EQ(call.Ra(), kReturnSentinel);
}

TEST(MenuExitDialog, SetTextWithTheRealStringCopyFillsTheBufferExactly) {
  Rows rows({kSetText, kStrcpy});
  const std::string full(79, 'm');
  PutString(kMessages + 160, full);
  PutString(kMessages + 240, "Link error");
  Poison(kText, 96, 0xEE);
  const MemorySnapshot before({{kText, 96}});
  Call(kSetText, {2});
  EXPECT_EQ(GetString(kText), full);
  EXPECT_EQ(before.ChangesOutside({{kText, 80}}), "");
  Call(kSetText, {3});
  EXPECT_EQ(GetString(kText), "Link error");
}

TEST(MenuExitDialog, CloseContinuesInTheCloseAll) {
  Rows rows({kClose});
  StandIns s;
  s.Add(kCloseAll);
  Call(kClose);
  ASSERT_EQ(s.Calls(kCloseAll).size(), 1u);
  EXPECT_EQ(s.Calls(kCloseAll)[0].Ra(), kReturnSentinel);
}

}  // namespace
