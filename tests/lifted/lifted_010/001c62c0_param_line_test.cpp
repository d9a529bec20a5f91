// The parameter list's line routine at its interface: with the real text width routine (a chain:
// the width rule of the menu font, 4 for ' ', '$' and 'I' and 12 for any other byte) and a
// recording string drawer, the line's x ends at the right edge read from 0x43fbc0 for a table of
// texts, y moves down 16.0, and the registers it leaves are the ones the guest code leaves.
#include <gtest/gtest.h>

#include <string>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecord = 0x01C80000;

TEST(ParamListLine, EndsTheLineAtTheRightEdge) {
  struct Case {
    const char* text;
    float edge, x;
  };
  // clang-format off
  const Case cases[] = {
      {"120", 600.0f, 564.0f},        // three ordinary characters: 36 pixels
      {"I $", 600.0f, 588.0f},        // 4 + 4 + 4
      {"", 512.5f, 512.5f},           // empty: width 0
      {"Speed 9", 300.0f, 300.0f - 76.0f},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.text);
    Rows rows({game::kParamLine, game::kTextWidth});
    StandIns s;
    s.Add(game::kDrawText, StandIns::Returns(0x5151));
    s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 8)});
    Poison(kRecord, 112);
    PutRecord(kRecord, {U32(44, game::kLineBuffer), F32(4, 296.0f)});
    PutString(game::kLineBuffer, t.text);
    Put32(game::kListPanel, kRecord);
    PutF32(game::kLineRightEdge, t.edge);
    const CallResult r = Call(game::kParamLine, {56});
    ASSERT_TRUE(CallsAre(s, {game::kDrawText}));
    const RecordedCall& call = s.Calls(game::kDrawText)[0];
    EXPECT_EQ(call.Arg(0), kRecord);
    EXPECT_EQ(call.Ra(), 0x001C9648u + 8);
    EXPECT_EQ(Float(WordsOf(call.windows[0])[0]), t.x);
    EXPECT_EQ(Float(WordsOf(call.windows[0])[1]), 296.0f);
    EXPECT_EQ(GetF32(kRecord + 0), t.x);
    EXPECT_EQ(GetF32(kRecord + 4), 312.0f);
    EXPECT_EQ(Get32(kRecord + 8), 0xCDCDCDCDu);
    EXPECT_EQ(r.ctx.gpr[lifted::kV1], kRecord);
    EXPECT_EQ(r.ctx.gpr[lifted::kAt], 0x41800000u);
    EXPECT_EQ(r.ctx.gpr[lifted::kV0], 0x5151u);
    EXPECT_EQ(Float(r.ctx.fpr[0]), 312.0f);
    EXPECT_EQ(Float(r.ctx.fpr[1]), 16.0f);
  }
}

}  // namespace
}  // namespace zo2zori::testing
