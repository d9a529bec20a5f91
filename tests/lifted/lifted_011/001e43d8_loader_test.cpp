// The two menu resource file loaders at their interface, with recording stand-ins for every
// callee: the calls of each mode and of the one-player loader in order with their arguments and
// return addresses, the pack entries handed on to the uploads, the loop heads, the save slot by
// the full 64-bit comparison, and a mode no caller passes.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kFirst = 0x01000000, kSecond = 0x01100000;

// Each call as "callee(a0, a1, ...) @ra", the argument count by callee.
std::string Line(const RecordedCall& c) {
  // A callee not named below prints a0 alone, so a change in its other arguments goes unnoticed.
  int n = 1;
  if (c.address == game::kAllocate || c.address == game::kReadWhole || c.address == game::kPackEntry ||
      c.address == game::kHudSheets || c.address == game::kSync) {
    n = 2;
  }
  if (c.address == game::kUpload) n = 5;
  char text[128];
  int at = std::snprintf(text, sizeof text, "%x(", c.address);
  // Arguments are cut to 32 bits, so 0x100000001 would print as 1. The longest line, five
  // arguments of eight digits, takes 63 characters, so the offset stays inside the buffer and the
  // remaining size can't wrap.
  for (int i = 0; i < n; ++i)
    at += std::snprintf(text + at, sizeof text - at, i ? ",%x" : "%x", static_cast<u32>(c.Arg(i)));
  std::snprintf(text + at, sizeof text - at, ")@%x", c.Ra());
  return text;
}

struct Loader {
  StandIns s;
  Loader() {
    // The script is used up in call order: the first allocation gets kFirst, the second kSecond.
    // Each case therefore needs its own Loader.
    s.Add(game::kAllocate, StandIns::Script({StandIns::Returns(kFirst), StandIns::Returns(kSecond)}));
    for (u32 a : {game::kReadWhole, game::kFlushCache, game::kUpload, game::kFree, game::kHudSheets, game::kSaveHudPage,
                  game::kSync, game::kSlotLabels, game::kShortLabels, game::kCellStrip})
      s.Add(a);
    // The entry address: the block plus 0x100 x (i + 1).
    s.Add(game::kPackEntry, [](lifted::Context& ctx) {
      // Entry 0 of kFirst gives 0x1000100 and entry 3 gives 0x1000400, so an upload handed the
      // bare block or the wrong entry shows up in the text.
      ctx.gpr[lifted::kV0] =
          static_cast<u32>(ctx.gpr[lifted::kA0]) + 0x100 * (static_cast<u32>(ctx.gpr[lifted::kA1]) + 1);
    });
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    std::map<u32, size_t> next;
    // Order holds only addresses, while the arguments are kept by callee. The counter, starting at
    // 0, pairs the nth appearance of an address with that callee's nth record.
    for (u32 a : s.Order()) out.push_back(Line(s.Calls(a)[next[a]++]));
    return out;
  }
};

// Both head and upload are addresses of call instructions; a call returns 8 bytes on, past its
// delay slot. With head 0x1e8e9c the entry lookup returns to 0x1e8ea4.
std::vector<std::string> Uploads(u32 block, u32 head, u32 upload) {
  std::vector<std::string> out;
  char text[128];
  for (u32 i = 0; i < 4; ++i) {
    std::snprintf(text, sizeof text, "1b3470(%x,%x)@%x", block, i, head + 8);
    out.push_back(text);
    std::snprintf(text, sizeof text, "1fa2d8(%x,0,1,0,0)@%x", block + 0x100 * (i + 1), upload + 8);
    out.push_back(text);
  }
  return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(MenuResourceLoader, TheCallsOfEachMode) {
  const std::vector<std::string> head = {"1ed8e0(28000,0)@1e8e10"};
  struct Case {
    u32 mode;
    // read_first comes between the first allocation and the first upload loop, composers between
    // the second upload loop and the last free.
    std::vector<std::string> read_first, composers;
  };
  // clang-format off
  const Case cases[] = {
      {0, {"1eded0(bba,1000000)@1e8e64", "2833a0(0)@1e8e6c"},
       {"1e9138(0)@1e8f7c", "1e96d0(0)@1e8f84", "1e9c18(0)@1e8f8c"}},
      {1,
       {"1eded0(bbb,1000000)@1e8e64", "2833a0(0)@1e8e6c"},
       {"112ce8(0,778000)@1e8fa0", "1e9138(0)@1e8fa8", "1e96d0(0)@1e8fb0", "1e9c18(0)@1e8fb8", "103b60(0)@1e8fc0",
        "1e9138(1)@1e8fc8", "1e96d0(1)@1e8fd0", "1e9c18(1)@1e8fd8", "103b60(1)@1e8fe0"}},
      {2,
       {"1eded0(bbc,1000000)@1e8e88", "2833a0(0)@1e8e90"},
       {"1e9138(0)@1e8ff0", "1e96d0(0)@1e8ff8", "1e9138(1)@1e9000", "1e96d0(1)@1e9008"}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.mode);
    Rows rows({game::kReload});
    Loader l;
    // Mode 1 passes this word on as the second argument of its 112ce8 call, seen there as 778000.
    Put32(game::kImageArchive, 0x00778000);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {t.mode});
    CallGuest(ctx, game::kReload);
    const std::vector<std::string> expected =
        Join({head, t.read_first, Uploads(kFirst, 0x001E8E9C, 0x001E8EB8),
              {"1b3658(1000000)@1e8ed8", "1ed8e0(28000,0)@1e8ee8", "1eded0(bb9,1100000)@1e8f00", "2833a0(0)@1e8f08"},
              Uploads(kSecond, 0x001E8F10, 0x001E8F2C), t.composers, {"1b3658(1100000)@1e9010"}});
    EXPECT_EQ(l.Lines(), expected);
    std::vector<u32> expected_heads;
    // Mode 0 alone passes this head, once and before both upload loops, although mode 1 reads from
    // the same call site.
    if (t.mode == 0) expected_heads.push_back(0x001E8E54);
    for (u32 h : {0x001E8E9Cu, 0x001E8F10u}) expected_heads.insert(expected_heads.end(), 4, h);
    EXPECT_EQ(heads.Heads(), expected_heads);
  }
}

// A mode no caller passes (3, and -1 as the unsigned compare sees it): no first read and no
// write-back, the never-filled first block's four entries uploaded all the same, the second pack
// as usual, no composer.
TEST(MenuResourceLoader, AnotherModeSkipsTheFirstReadAndEveryComposer) {
  // 3 is the first value past the handled modes, and -1 would count as below 3 in a signed
  // compare.
  for (const u32 mode : {3u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(mode);
    Rows rows({game::kReload});
    Loader l;
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {mode});
    CallGuest(ctx, game::kReload);
    const std::vector<std::string> expected =
        Join({{"1ed8e0(28000,0)@1e8e10"}, Uploads(kFirst, 0x001E8E9C, 0x001E8EB8),
              {"1b3658(1000000)@1e8ed8", "1ed8e0(28000,0)@1e8ee8", "1eded0(bb9,1100000)@1e8f00", "2833a0(0)@1e8f08"},
              Uploads(kSecond, 0x001E8F10, 0x001E8F2C), {"1b3658(1100000)@1e9010"}});
    EXPECT_EQ(l.Lines(), expected);
    std::vector<u32> expected_heads;
    for (u32 h : {0x001E8E9Cu, 0x001E8F10u}) expected_heads.insert(expected_heads.end(), 4, h);
    EXPECT_EQ(heads.Heads(), expected_heads);
  }
}

TEST(MenuResourceLoader, OnePlayerWithItsWaitsAndSaveSlot) {
  struct Case {
    u64 a0, a1;
    u32 slot;
  };
  // The slot is 0 when the two arguments are equal and 1 otherwise. In the last case the low words
  // are both 1, so a 32-bit compare would wrongly give 0.
  const Case cases[] = {{1, 1, 0}, {0, 1, 1}, {0, 0, 0}, {1, 0x100000001ull, 1}};
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.a0 << " " << t.a1);
    Rows rows({game::kOnePlayer});
    Loader l;
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {t.a0, t.a1});
    CallGuest(ctx, game::kOnePlayer);
    const u32 p = static_cast<u32>(t.a0);
    char a[32], b[32], c[32], save[32];
    std::snprintf(a, sizeof a, "1e9138(%x)@1e90c4", p);
    std::snprintf(b, sizeof b, "1e96d0(%x)@1e90d8", p);
    std::snprintf(c, sizeof c, "1e9c18(%x)@1e90ec", p);
    std::snprintf(save, sizeof save, "103b60(%x)@1e9104", t.slot);
    // One block serves the whole run: file bb9, which the reload puts in its second block, goes
    // into the first here. A sync call stands before each of the four calls that take a player or
    // slot, and one more before the free.
    const std::vector<std::string> expected =
        Join({{"1ed8e0(28000,0)@1e905c", "1eded0(bb9,1000000)@1e9074", "2833a0(0)@1e907c"},
              Uploads(kFirst, 0x001E9080, 0x001E909C),
              {"281c38(0,0)@1e90bc", a, "281c38(0,0)@1e90d0", b, "281c38(0,0)@1e90e4", c, "281c38(0,0)@1e90f8",
               save, "281c38(0,0)@1e9110", "1b3658(1000000)@1e9118"}});
    EXPECT_EQ(l.Lines(), expected);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(4, 0x001E9080));
  }
}

}  // namespace
}  // namespace zo2zori::testing
