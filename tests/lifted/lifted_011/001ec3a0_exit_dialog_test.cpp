// Tests of the menu exit dialog's open, text and close routines
// (generated/guest/lifted_011/001ec3a0.cpp); the dialog constructor, the close-all routine and
// the string copy are recording stand-ins (the copy a real one in the chain case).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// The capture holds the parameter block as the constructor sees it, 88 bytes or 22 words from a0.
// The constructor's result, 0x1234 here, must come back as the routine's own.
TEST(MenuExitDialog, OpenPassesItsParameterBlockOnItsFrame) {
  Rows rows({game::kOpenExitDialog});
  StandIns s;
  s.Add(game::kDialogOpen, StandIns::Returns(0x1234));
  s.Capture(game::kDialogOpen, {StandIns::AtRegister(lifted::kA0, 88)});
  Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  // A known fill below the stack pointer shows which fields the routine leaves alone: words 16, 18
  // and 19 must still read 0xABABABAB at the call.
  Poison(sp - 144, 144, 0xAB);
  const MemorySnapshot before({{sp - 256, 512}});
  EXPECT_EQ(CallGuest(ctx, game::kOpenExitDialog, Returns::kWord).Word(), 0x1234);
  ASSERT_EQ(s.Calls(game::kDialogOpen).size(), 1u);
  const RecordedCall& call = s.Calls(game::kDialogOpen)[0];
  EXPECT_EQ(call.Arg(0), sp - 144);
  EXPECT_EQ(call.Arg(1), 1u);
  EXPECT_EQ(call.Arg(2), 2u);
  EXPECT_EQ(call.Arg(3), 100u);
  EXPECT_EQ(call.Ra(), game::kOpenExitDialog + 16);
  const std::vector<u32> words = WordsOf(call.windows[0]);
  const float floats[] = {130, 180, 510, 268, 138, 188, 502, 260, 146, 192, 160, 220, 208, 222, 248, 222};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(words[i], Bits(floats[i])) << i;
  EXPECT_EQ(words[16], 0xABABABABu) << "+64 not written";
  EXPECT_EQ(words[17], 1u);
  EXPECT_EQ(words[18], 0xABABABABu);
  EXPECT_EQ(words[19], 0xABABABABu);
  EXPECT_EQ(words[20], 0x00440C70u);
  EXPECT_EQ(words[21], game::kExitText);
  EXPECT_EQ(before.ChangesOutside({{sp - 144, 64}, {sp - 144 + 68, 4}, {sp - 144 + 80, 8}}), "");
}

// An entry is 80 bytes, so index 2 gives kExitMessages + 160. The index is signed and not
// range-checked: -1 gives kExitMessages - 80.
TEST(MenuExitDialog, SetTextCopiesTheEntryByATailCall) {
  Rows rows({game::kSetText});
  StandIns s;
  s.Add(game::kStringCopy, StandIns::Returns(game::kExitText));
  for (i32 index : {2, 0, -1}) {
    Call(game::kSetText, {static_cast<u64>(static_cast<i64>(index))});
  }
  const auto& calls = s.Calls(game::kStringCopy);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Arg(0), game::kExitText);
  EXPECT_EQ(calls[0].Arg(1), game::kExitMessages + 160);
  EXPECT_EQ(calls[1].Arg(1), game::kExitMessages);
  EXPECT_EQ(calls[2].Arg(1), game::kExitMessages - 80);
  // A tail call leaves ra as the caller set it, so the copy sees the test's sentinel and returns
  // straight to it.
  for (const RecordedCall& call : calls) EXPECT_EQ(call.Ra(), kReturnSentinel);
}

// 79 characters and the terminating zero fill one 80-byte entry, the largest text that fits. The
// 16 poisoned bytes after it must survive, and the shorter second text must end at its own zero,
// not run on into the old one.
TEST(MenuExitDialog, SetTextWithTheRealStringCopyFillsTheBufferExactly) {
  Rows rows({game::kSetText, game::kStringCopy});
  const std::string full(79, 'm');
  PutString(game::kExitMessages + 160, full);
  PutString(game::kExitMessages + 240, "Link error");
  Poison(game::kExitText, 96, 0xEE);
  const MemorySnapshot before({{game::kExitText, 96}});
  Call(game::kSetText, {2});
  EXPECT_EQ(GetString(game::kExitText), full);
  EXPECT_EQ(before.ChangesOutside({{game::kExitText, 80}}), "");
  Call(game::kSetText, {3});
  EXPECT_EQ(GetString(game::kExitText), "Link error");
}

// Closing is a tail call as well, so the close-all routine must see the sentinel in ra.
TEST(MenuExitDialog, CloseContinuesInTheCloseAll) {
  Rows rows({game::kCloseExitDialog});
  StandIns s;
  s.Add(game::kCloseAll);
  Call(game::kCloseExitDialog);
  ASSERT_EQ(s.Calls(game::kCloseAll).size(), 1u);
  EXPECT_EQ(s.Calls(game::kCloseAll)[0].Ra(), kReturnSentinel);
}

}  // namespace
