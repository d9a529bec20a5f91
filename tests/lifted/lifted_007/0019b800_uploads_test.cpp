// Tests of the text printer's helpers (generated/guest/lifted_007/0019b800.cpp): the glyph and
// small-glyph uploads with their transfer records, cache flushes, sends and GIF-idle waits, the
// font load, and the four formatters with their print into the buffer and the jump into the
// printer (one run with the translated library's formatted print). Expected records and
// addresses come from the game's font layout and GS blocks; calls whose sites in the game's
// code are not known stand at entry + 8, entry + 16, ... in calling order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_022/libc_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBank = 0x00A00000;
constexpr u32 kD2Chcr = 0x1000A000;

// One expected call: target, a0-a3 and t0-t3 as far as given, return address, and how many times
// the DMA channel 2 control word and the GIF status had been read when it was made.
struct Expected {
  u32 target;
  std::vector<u64> args;
  u32 ra;
  u32 chcr_reads, gif_reads;
};

struct UploadRun {
  RecordList<u32> heads;
  u32 chcr_reads = 0, gif_reads = 0;
};

// Runs one upload routine with stand-ins that note the register reads at each call; the control
// word reads busy twice, then the GIF status once, at the first wait, and both idle afterwards.
UploadRun RunUpload(u32 routine, std::initializer_list<u64> args, const std::vector<Expected>& expected) {
  GuestTable table;
  AddGameRow(table, routine);
  table.Register();
  ScriptedRegister chcr(kD2Chcr), gif(kGifStat);
  chcr.Reads({0x100, 0x100, 0});
  gif.Reads({0x400, 0});
  std::vector<std::pair<u32, u32>> reads_at_call;
  StandIns stand_ins;
  for (u32 a : {game::kFillUpload, game::kRunLoadImage, game::kFlushCache}) {
    stand_ins.Add(a, [&](Context&) { reads_at_call.emplace_back(chcr.ReadCount(), gif.ReadCount()); });
  }
  Put32(game::kFontBank, kBank);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, args);
  CallGuest(ctx, routine);
  std::vector<u32> order;
  for (const Expected& e : expected) order.push_back(e.target);
  EXPECT_EQ(stand_ins.Order(), order);
  std::map<u32, size_t> seen;
  for (size_t n = 0; n < expected.size() && n < stand_ins.Order().size(); ++n) {
    SCOPED_TRACE(n);
    const Expected& e = expected[n];
    const RecordedCall& call = stand_ins.Calls(e.target)[seen[e.target]++];
    for (size_t a = 0; a < e.args.size(); ++a) EXPECT_EQ(call.Arg(static_cast<int>(a)), e.args[a]) << "argument " << a;
    EXPECT_EQ(call.Ra(), e.ra);
    EXPECT_EQ(reads_at_call[n], std::make_pair(e.chcr_reads, e.gif_reads));
  }
  return {heads.Heads(), chcr.ReadCount(), gif.ReadCount()};
}

std::vector<u32> Repeat(u32 head, size_t n) { return std::vector<u32>(n, head); }
std::vector<u32> Join(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(GlyphUpload, ImageWidthAndTheColourTableFollowTheFlags) {
  constexpr u32 kSp = kTestSp - 160, kImage = 0x00600000, kTable = 0x00610000;
  struct Case {
    const char* name;
    u32 flags;
    u32 width;
    bool table;
  };
  const Case cases[] = {
      {"single-byte glyph, no table", 0x20, 16, false},
      {"single-byte glyph with table B", 0x21, 16, true},
      {"24 x 24 glyph, no table", 0x10, 24, false},
      {"24 x 24 glyph with table A", 0x11, 24, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<Expected> expected = {
        {game::kFillUpload, {kSp, 0x3B20, 0, 0x13, 0, 0, k.width, 24}, 0x19F698, 0, 0},
        {game::kFlushCache, {0}, 0x19F6A0, 0, 0},
        {game::kRunLoadImage, {kSp, kImage}, 0x19F6AC, 0, 0},
    };
    if (k.table) {
      expected.push_back({game::kFillUpload, {kSp, 0x3FFC, 1, 0, 0, 0, 16, 16}, game::kGlyphUpload + 16, 4, 2});
      expected.push_back({game::kFlushCache, {0}, game::kGlyphUpload + 24, 4, 2});
      expected.push_back({game::kRunLoadImage, {kSp, kTable}, game::kGlyphUpload + 32, 4, 2});
    }
    const UploadRun run = RunUpload(game::kGlyphUpload, {kImage, kTable, k.flags}, expected);
    EXPECT_EQ(run.heads, k.table ? Join(Repeat(0x19F6C8, 4), Repeat(0x19F738, 1)) : std::vector<u32>{});
    EXPECT_EQ(run.chcr_reads, k.table ? 5u : 0u);
    EXPECT_EQ(run.gif_reads, k.table ? 3u : 0u);
  }
}

TEST(SmallGlyphUpload, GlyphFromTheBankThenWaitAndTableAOnRequest) {
  constexpr u32 kSp = kTestSp - 144;
  struct Case {
    const char* name;
    u32 glyph, with_table;
  };
  const Case cases[] = {
      {"glyph 0 without table", 0, 0},
      {"glyph 5 with table", 5, 1},
      {"last glyph, any nonzero a1", 1259, 0x80},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<Expected> expected = {
        {game::kFillUpload, {kSp, 0x3B20, 0, 0x13, 0, 0, 16, 16}, game::kSmallUpload + 16, 0, 0},
        {game::kFlushCache, {0}, game::kSmallUpload + 24, 0, 0},
        {game::kRunLoadImage, {kSp, kBank + 0xBA000 + 256 * k.glyph}, game::kSmallUpload + 32, 0, 0},
    };
    if (k.with_table != 0) {
      expected.push_back({game::kFillUpload, {kSp, 0x3FFC, 1, 0, 0, 0, 16, 16}, game::kSmallUpload + 40, 4, 2});
      expected.push_back({game::kFlushCache, {0}, game::kSmallUpload + 48, 4, 2});
      expected.push_back({game::kRunLoadImage, {kSp, kBank}, game::kSmallUpload + 56, 4, 2});
    }
    const UploadRun run = RunUpload(game::kSmallUpload, {k.glyph, k.with_table}, expected);
    const std::vector<u32> first = Repeat(0x19F7F0, 4);
    EXPECT_EQ(run.heads, k.with_table != 0 ? Join(first, Repeat(0x19F868, 1)) : first);
    EXPECT_EQ(run.chcr_reads, k.with_table != 0 ? 5u : 4u);
    EXPECT_EQ(run.gif_reads, k.with_table != 0 ? 3u : 2u);
  }
}

TEST(FontLoad, ReadsFileSixIntoTheLoadBufferWaitsAndSetsTheFontPointers) {
  constexpr u32 kFont = 0x00C00000, kLoadBuffer = 0x00800000;
  GuestTable table;
  AddGameRow(table, game::kFontLoad);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kFileRead);
  stand_ins.Add(game::kReadWait);
  Put32(game::kLoadBufferWord, kLoadBuffer);
  PutWords(0x004413F0, {0x11111111, 0, 0, 0, 0x22222222, 0x33333333, 0x44444444});
  Poison(kTestSp - 32, 32);
  MemorySnapshot snap({{0x00441300, 0x200}, {kTestSp - 64, 64}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kFont});
  CallGuest(ctx, game::kFontLoad);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kFileRead, game::kReadWait}));
  const RecordedCall& read = stand_ins.Calls(game::kFileRead)[0];
  EXPECT_EQ(read.Arg(0), 6u);
  EXPECT_EQ(read.Arg(1), kLoadBuffer);
  EXPECT_EQ(read.Arg(2), 1u);
  EXPECT_EQ(read.Ra(), game::kFontLoad + 16);
  EXPECT_EQ(read.Sp(), kTestSp - 32);
  EXPECT_EQ(stand_ins.Calls(game::kReadWait)[0].Ra(), game::kFontLoad + 24);
  EXPECT_EQ(Get32(game::kFontBank), kFont);
  EXPECT_EQ(Get32(0x00441408), 0u);
  EXPECT_EQ(Get32(0x004413F0), kFont + 0x108C00);
  EXPECT_EQ(Get32(0x00441404), 0x33333333u);
  // The three pointer words change; the frame is not written.
  EXPECT_EQ(snap.ChangesOutside({{0x004413F0, 4}, {game::kFontBank, 4}, {0x00441408, 4}}), "");
}

TEST(Formatters, PrintIntoTheBufferThenJumpIntoThePrinter) {
  constexpr u32 kSp = kTestSp - 64;
  struct Case {
    u32 entry, format;
    bool two;
  };
  const Case cases[] = {
      {0x0019F8B0, 0x00440A78, false},
      {0x0019F908, 0x00440A80, false},
      {0x0019F960, 0x004349D0, true},
      {0x0019F9C8, 0x004349E0, true},
  };
  const u64 value2 = 0xFFFFFFFF80000005ull, value1 = 7;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    GuestTable table;
    AddGameRow(table, k.entry);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSprintf);
    stand_ins.Add(game::kPrinter);
    Poison(kSp, 64);
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kA0] = 100;
    ctx.gpr[lifted::kA1] = 0xFFFFFFFFFFFFFFF0ull;
    ctx.gpr[lifted::kA2] = value2;
    ctx.gpr[lifted::kA3] = value1;
    const u64 s0 = ctx.gpr[lifted::kS0], s1 = ctx.gpr[lifted::kS1], s2 = ctx.gpr[lifted::kS2];
    CallGuest(ctx, k.entry);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kSprintf, game::kPrinter}));
    const RecordedCall& format = stand_ins.Calls(game::kSprintf)[0];
    EXPECT_EQ(format.Arg(0), game::kPrintBuffer);
    EXPECT_EQ(format.Arg(1), k.format);
    EXPECT_EQ(format.Arg(2), k.two ? value1 : value2);
    if (k.two) {
      EXPECT_EQ(format.Arg(3), value2);
    }
    EXPECT_EQ(format.Ra(), k.entry + 16);
    EXPECT_EQ(format.Sp(), kSp);
    const RecordedCall& print = stand_ins.Calls(game::kPrinter)[0];
    EXPECT_EQ(print.Arg(0), 100u);
    EXPECT_EQ(print.Arg(1), 0xFFFFFFFFFFFFFFF0ull);
    EXPECT_EQ(print.Arg(2), game::kPrintBuffer);
    EXPECT_EQ(print.Ra(), kReturnSentinel);
    EXPECT_EQ(print.Sp(), kTestSp);
    EXPECT_EQ(Get64(kSp + 0), s0);
    EXPECT_EQ(Get64(kSp + 16), s1);
    EXPECT_EQ(Get64(kSp + 32), s2);
    EXPECT_EQ(Get64(kSp + 48), u64{kReturnSentinel});
  }
}

}  // namespace

namespace {

// The two-value formatter with the translated library's formatted print (its data and the models
// of its foreign callees laid as its own tests lay them): with the format "%d %d" as a fixture,
// a2 = 5 and a3 = 7 print "7 5", and the printer gets the buffer.
TEST(Formatters, TheTwoValueFormPrintsA3First) {
  libc::PutReent();
  libc::PutEngineData();
  libc::PutConversionData();
  libc::PutEmptyAllocator();
  UseGameFunctions();
  libc::UseForeignModels();
  StandIns stand_ins;
  stand_ins.Add(game::kPrinter);
  stand_ins.Capture(game::kPrinter, {StandIns::At(game::kPrintBuffer, 8)});
  PutString(0x004349D0, "%d %d");
  Poison(game::kPrintBuffer, 16);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(1 << 20);
  SetArgs(ctx, {40, 60, 5, 7});
  CallGuest(ctx, 0x0019F960);
  ASSERT_EQ(stand_ins.Calls(game::kPrinter).size(), 1u);
  const std::vector<u8>& buffer = stand_ins.Calls(game::kPrinter)[0].windows[0];
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), std::string("7 5\0", 4));
}

}  // namespace
