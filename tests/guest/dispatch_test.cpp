// The dispatcher: lookup order, call cache, overrides, copies, untranslated code, statistics,
// trace and watch output; and translated code written as the translator writes it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "generated/accessors.h"
#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/kernel/threads.h"
#include "lifted/context.h"
#include "tests/support/allocations.h"
#include "tests/support/capture.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace {

using lifted::kA0;
using lifted::kA1;
using lifted::kRa;
using lifted::kS0;
using lifted::kS1;
using lifted::kSp;
using lifted::kV0;
using zo2zori::Dispatch;
using zo2zori::RunStats;
using zo2zori::testing::GuestTable;
using zo2zori::testing::OutputCapture;
using zo2zori::testing::PutWords;
using zo2zori::testing::StandIns;

// A 32-bit result, kept sign-extended as on the R5900.
u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

// ---- translated functions, as the translator writes them ----

// 0x00100000 AddPair: v0 = a0 + a1.
//   00100000  00851021  addu  v0, a0, a1
//   00100004  03E00008  jr    ra
//   00100008  00000000  nop
const std::vector<u32> kAddPairCode = {0x00851021, 0x03E00008, 0x00000000};

void F_00100000(lifted::Context& c) { c.gpr[kV0] = S32(static_cast<u32>(c.gpr[kA0]) + static_cast<u32>(c.gpr[kA1])); }

// 0x00100100 SumWords: v0 = the a1 words at a0, added up one by one by AddPair.
//   00100100  27BDFFE0  addiu sp, sp, -32
//   00100104  AFBF0010  sw    ra, 16(sp)
//   00100108  AFB00014  sw    s0, 20(sp)
//   0010010C  AFB10018  sw    s1, 24(sp)
//   00100110  00808025  move  s0, a0
//   00100114  00A08825  move  s1, a1
//   00100118  00001025  move  v0, zero
//   0010011C  12200007  beqz  s1, 0x0010013C        <- loop head (target of the b below)
//   00100120  00000000  nop
//   00100124  8E050000  lw    a1, 0(s0)
//   00100128  0C040000  jal   0x00100000
//   0010012C  00402025  move  a0, v0
//   00100130  26100004  addiu s0, s0, 4
//   00100134  1000FFF9  b     0x0010011C
//   00100138  2631FFFF  addiu s1, s1, -1
//   0010013C  8FBF0010  lw    ra, 16(sp)
//   00100140  8FB00014  lw    s0, 20(sp)
//   00100144  8FB10018  lw    s1, 24(sp)
//   00100148  03E00008  jr    ra
//   0010014C  27BD0020  addiu sp, sp, 32
void F_00100100(lifted::Context& c) {
  u64 sp = S32(static_cast<u32>(c.gpr[kSp]) - 32);
  generated::Write32(static_cast<u32>(sp) + 16, static_cast<u32>(c.gpr[kRa]));
  generated::Write32(static_cast<u32>(sp) + 20, static_cast<u32>(c.gpr[kS0]));
  generated::Write32(static_cast<u32>(sp) + 24, static_cast<u32>(c.gpr[kS1]));
  u64 s0 = c.gpr[kA0];
  u64 s1 = c.gpr[kA1];
  u64 v0 = 0;
  for (;;) {
    // 0x0010011C: write back, loop-head check, reload.
    c.gpr[kSp] = sp, c.gpr[kS0] = s0, c.gpr[kS1] = s1, c.gpr[kV0] = v0;
    lifted::LoopHead(c, 0x0010011C);
    sp = c.gpr[kSp], s0 = c.gpr[kS0], s1 = c.gpr[kS1], v0 = c.gpr[kV0];
    if (s1 == 0) break;
    const u64 a1 = generated::ReadS32(static_cast<u32>(s0));
    const u64 a0 = v0;  // delay slot of the jal
    // jal 0x00100000: ra, write back, dispatch, reload.
    c.gpr[kA0] = a0, c.gpr[kA1] = a1, c.gpr[kRa] = 0x00100130;
    c.gpr[kSp] = sp, c.gpr[kS0] = s0, c.gpr[kS1] = s1, c.gpr[kV0] = v0;
    Dispatch(c, 0x00100000);
    sp = c.gpr[kSp], s0 = c.gpr[kS0], s1 = c.gpr[kS1], v0 = c.gpr[kV0];
    s0 = S32(static_cast<u32>(s0) + 4);
    s1 = S32(static_cast<u32>(s1) - 1);  // delay slot of the b
  }
  c.gpr[kRa] = generated::ReadS32(static_cast<u32>(sp) + 16);
  c.gpr[kS0] = generated::ReadS32(static_cast<u32>(sp) + 20);
  c.gpr[kS1] = generated::ReadS32(static_cast<u32>(sp) + 24);
  c.gpr[kV0] = v0;
  c.gpr[kSp] = S32(static_cast<u32>(sp) + 32);  // delay slot of the jr ra, then return
}

TEST(TranslatedCode, CallerSeesItsCalleeThroughTheDispatcher) {
  GuestTable table;
  table.Add(0x00100100, F_00100100, "SumWords").Add(0x00100000, F_00100000, "AddPair").Register();
  PutWords(0x00180000, {5, 7, 0xFFFFFFFF});

  StandIns stand_ins;
  stand_ins.Add(0x00100000, F_00100000);  // the real sum, recorded
  stand_ins.Strict({0x00100100});

  lifted::Context ctx{};
  ctx.gpr[kA0] = 0x00180000;
  ctx.gpr[kA1] = 3;
  ctx.gpr[kSp] = 0x01FFFF00;
  ctx.gpr[kRa] = 0x00100ABC;
  ctx.gpr[kS0] = 0x1111;
  ctx.gpr[kS1] = 0x2222;
  ctx.budget = 100;
  Dispatch(ctx, 0x00100100);

  EXPECT_EQ(ctx.gpr[kV0], 11u);
  EXPECT_EQ(ctx.gpr[kSp], 0x01FFFF00u);
  EXPECT_EQ(ctx.gpr[kS0], 0x1111u);
  EXPECT_EQ(ctx.gpr[kS1], 0x2222u);
  EXPECT_EQ(ctx.gpr[kRa], 0x00100ABCu);
  EXPECT_EQ(ctx.budget, 96) << "one loop-head check per arrival: three iterations and the exit";

  const auto& calls = stand_ins.Calls(0x00100000);
  ASSERT_EQ(calls.size(), 3u);
  const u64 sums[] = {0, 5, 12};
  const u64 words[] = {5, 7, 0xFFFFFFFFFFFFFFFFull};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].gpr[kRa], 0x00100130u);
    EXPECT_EQ(calls[i].Arg(0), sums[i]);
    EXPECT_EQ(calls[i].Arg(1), words[i]);
    EXPECT_EQ(calls[i].gpr[kS0], 0x00180000u + 4 * i) << "registers are written back before the call";
    EXPECT_EQ(calls[i].gpr[kS1], 3u - i);
    EXPECT_EQ(calls[i].gpr[kSp], 0x01FFFEE0u);
    ASSERT_TRUE(calls[i].stack_mapped);
    EXPECT_EQ(calls[i].Word(4), 0x00100ABCu) << "saved ra";
    EXPECT_EQ(calls[i].Word(5), 0x1111u);
    EXPECT_EQ(calls[i].Word(6), 0x2222u);
  }
}

TEST(TranslatedCode, CallCountsOfARealRun) {
  GuestTable table;
  table.Add(0x00100000, F_00100000, "AddPair").Add(0x00100100, F_00100100, "SumWords").Register();
  zo2zori::SetCallCounting(true);
  PutWords(0x00180000, {1, 2, 3, 4});
  lifted::Context ctx{};
  ctx.gpr[kSp] = 0x01FFFF00;
  ctx.budget = 1000;
  for (int run = 0; run < 2; ++run) {
    ctx.gpr[kA0] = 0x00180000;
    ctx.gpr[kA1] = 4;
    Dispatch(ctx, 0x00100100);
    EXPECT_EQ(ctx.gpr[kV0], 10u);
  }
  EXPECT_EQ(RunStats().calls, (std::map<u32, u64>{{0x00100000, 8}, {0x00100100, 2}}));
  EXPECT_TRUE(zo2zori::CurrentCalls()->empty());
}

// ---- call cache, overrides, their names ----

void SetV0To1(lifted::Context& c) { c.gpr[kV0] = 1; }
void SetV0To2(lifted::Context& c) { c.gpr[kV0] = 2; }
void SetV0To7(lifted::Context& c) { c.gpr[kV0] = 7; }
void SetV0To8(lifted::Context& c) { c.gpr[kV0] = 8; }
void Empty(lifted::Context&) {}

u64 CallV0(u32 address) {
  lifted::Context ctx{};
  Dispatch(ctx, address);
  return ctx.gpr[kV0];
}

// With call counting off, only the slow path counts: a count that grows shows a call that
// missed the cache.
TEST(CallCache, TwoAddressesOfOneEntryBothKeepWorking) {
  static_assert(((0x00100000 >> 2) & 0x3FFF) == ((0x00110000 >> 2) & 0x3FFF));
  GuestTable table;
  table.Add(0x00100000, SetV0To1).Add(0x00110000, SetV0To2).Register();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(CallV0(0x00100000), 1u);
    EXPECT_EQ(CallV0(0x00110000), 2u);
  }
  EXPECT_EQ(RunStats().calls[0x00100000], 3u) << "every call missed: the other address had the entry";
  EXPECT_EQ(RunStats().calls[0x00110000], 3u);

  EXPECT_EQ(CallV0(0x00110000), 2u);
  EXPECT_EQ(RunStats().calls[0x00110000], 3u) << "a repeated call hits the cache";
}

TEST(CallCache, CountingCountsFastPathCalls) {
  GuestTable table;
  table.Add(0x00100000, SetV0To1).Register();
  for (int i = 0; i < 3; ++i) CallV0(0x00100000);
  EXPECT_EQ(RunStats().calls[0x00100000], 1u) << "counting off: the cached calls are not counted";
  zo2zori::SetCallCounting(true);
  for (int i = 0; i < 3; ++i) CallV0(0x00100000);
  EXPECT_EQ(RunStats().calls[0x00100000], 4u);
}

TEST(CallCache, CodeChangedWithoutOverlaysKeepsTheCache) {
  GuestTable table;
  table.Add(0x00100000, SetV0To1).Register();
  CallV0(0x00100000);
  zo2zori::CodeChanged();
  CallV0(0x00100000);
  EXPECT_EQ(RunStats().calls[0x00100000], 1u) << "the second call came from the cache";
}

TEST(Overrides, AnOverrideInstalledAfterCachingTakesEffectAtTheNextCall) {
  GuestTable table;
  table.Add(0x00100000, SetV0To1, "Original").Register();
  EXPECT_EQ(CallV0(0x00100000), 1u);
  EXPECT_EQ(CallV0(0x00100000), 1u);
  EXPECT_FALSE(zo2zori::Overridden(0x00100000));

  zo2zori::Override(0x00100000, SetV0To7, "host replacement");
  EXPECT_TRUE(zo2zori::Overridden(0x00100000));
  EXPECT_EQ(CallV0(0x00100000), 7u);
  EXPECT_STREQ(zo2zori::FunctionName(0x00100000), "host replacement");

  zo2zori::Override(0x00100000, SetV0To8, "second replacement");
  EXPECT_EQ(CallV0(0x00100000), 8u) << "a later override replaces the earlier one";
  EXPECT_EQ(zo2zori::Describe(0x00100000), "0x00100000 second replacement");

  // An address with no row at all can be overridden too.
  zo2zori::Override(0x00340000, SetV0To2, nullptr);
  EXPECT_EQ(CallV0(0x00340000), 2u);
  EXPECT_EQ(zo2zori::Describe(0x00340000), "0x00340000");
}

TEST(Overrides, RegisteringATableAppliesTheSdkOverridesByName) {
  GuestTable table;
  table.Add(0x00100000, SetV0To1, "sceGsSyncPath").Add(0x00100100, SetV0To2, "other").Add(0x00100200, SetV0To7,
                                                                                         "sceGsSyncPath");
  OutputCapture err;
  table.Register();
  for (u32 a : {0x00100000u, 0x00100200u}) {
    EXPECT_TRUE(zo2zori::Overridden(a));
    lifted::Context ctx{};
    ctx.gpr[kV0] = 5;
    Dispatch(ctx, a);
    EXPECT_EQ(ctx.gpr[kV0], 0u);
  }
  EXPECT_FALSE(zo2zori::Overridden(0x00100100));
  EXPECT_EQ(RunStats().notes, std::vector<std::string>{"SDK routine sceGsSyncPath runs on the host"});
}

TEST(Describe, HexFormAndName) {
  GuestTable table;
  table.Add(0x00100000, SetV0To1, "Named").Add(0x00100100, SetV0To1).Add(0x00100200, nullptr, "NoTranslation");
  table.Register();
  zo2zori::Override(0x00100300, SetV0To1, "override");
  // clang-format off
  const std::pair<u32, const char*> cases[] = {
      {0x00100000, "0x00100000 Named"},
      {0x00100100, "0x00100100"},
      {0x00100200, "0x00100200 NoTranslation"},
      {0x00100300, "0x00100300 override"},
      {0xABCDEF01, "0xABCDEF01"},
      {0x00000000, "0x00000000"},
  };
  // clang-format on
  for (const auto& [address, text] : cases) EXPECT_EQ(zo2zori::Describe(address), text);
  EXPECT_EQ(zo2zori::Hex(0x12AB), "0x000012AB");
  EXPECT_EQ(zo2zori::FunctionName(0x00100100), nullptr);
  EXPECT_EQ(zo2zori::FunctionName(0x00100104), nullptr);
}

// ---- trace and watch output ----

TEST(CallLines, FirstCallOfEachAddressPrintsOneLine) {
  GuestTable table;
  table.Add(0x00100000, SetV0To1, "First").Add(0x00100100, SetV0To2).Register();
  OutputCapture err;
  for (u32 a : {0x00100000u, 0x00100000u, 0x00100100u, 0x00100000u, 0x00100100u}) CallV0(a);
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[call] 0x00100000 First", "[call] 0x00100100"}));
}

TEST(CallLines, TracingPrintsEveryCallOnBothPaths) {
  GuestTable table;
  table.Add(0x00100000, SetV0To1, "First").Add(0x00110000, SetV0To2).Register();
  zo2zori::SetTracing(true);
  OutputCapture err;
  // Slow, fast, slow (evicts), slow, fast.
  for (u32 a : {0x00100000u, 0x00100000u, 0x00110000u, 0x00100000u, 0x00100000u}) CallV0(a);
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[call] 0x00100000 First", "[call] 0x00100000 First",
                                                   "[call] 0x00110000", "[call] 0x00100000 First",
                                                   "[call] 0x00100000 First"}));
  EXPECT_EQ(RunStats().calls[0x00100000], 2u) << "two of the four calls took the fast path";
}

void Watched(lifted::Context& c) {
  c.gpr[kV0] = 0xFFFFFFFF80000000ull;
  c.fpr[0] = 0x3F800000;
  c.gpr[kS0] = 0x20;
}

TEST(CallLines, WatchPrintsEntryAndReturnForTheWatchedAddressOnly) {
  GuestTable table;
  table.Add(0x00100000, SetV0To1).Add(0x00100100, Watched, "Watched").Register();
  zo2zori::SetCallWatch({0x00100100, 0x00100100});
  OutputCapture err;
  lifted::Context ctx{};
  ctx.gpr[kA0] = 0xFFFFFFFF80001234ull;
  ctx.gpr[kA1] = 1;
  ctx.gpr[lifted::kA2] = 2;
  ctx.gpr[lifted::kA3] = 0x123456789ABCDEF0ull;
  ctx.fpr[12] = 0x3F800000;
  ctx.fpr[13] = 0xC0000000;
  ctx.gpr[kRa] = 0xFFFFFFFF80100ABCull;
  ctx.gpr[kS0] = 0x10;
  ctx.gpr[kS1] = 0x11;
  ctx.gpr[kSp] = 0x01FFFF00;
  ctx.gpr[lifted::kGp] = 0x00300000;
  ctx.gpr[lifted::kT0] = ~0ull;
  for (int i = 0; i < 2; ++i) {
    ctx.gpr[kS0] = 0x10;
    Dispatch(ctx, 0x00100100);
    Dispatch(ctx, 0x00100000);
  }
  const std::string entry =
      "[watch] 0x00100100 Watched a0=FFFFFFFF80001234 a1=0000000000000001 a2=0000000000000002 "
      "a3=123456789ABCDEF0 f12=3F800000 f13=C0000000 ra=80100ABC s0=00000010 s1=00000011 sp=01FFFF00 "
      "gp=00300000 t0=FFFFFFFF";
  const std::string back =
      "[watch] 0x00100100 Watched returned v0=FFFFFFFF80000000 f0=3F800000 s0=00000020 s1=00000011 sp=01FFFF00";
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[call] 0x00100100 Watched", entry, back, "[call] 0x00100000",
                                                   entry, back}));
  EXPECT_EQ(RunStats().calls[0x00100000], 2u) << "with a watch every call takes the slow path";
}

// ---- copies and code without a translation ----

void Twin(lifted::Context& c) { c.gpr[kV0] = 0xBAD; }

TEST(Copies, ACopyRunsTheLowestMatchingRowAndIsNeverCached) {
  // A row without a translation and a row too short to compare, both with the same code, come
  // before the row that matches; a higher row with the same code loses to it.
  PutWords(0x000FF000, kAddPairCode);
  PutWords(0x000FF100, kAddPairCode);
  PutWords(0x00100000, kAddPairCode);
  PutWords(0x00100400, kAddPairCode);
  PutWords(0x01F00000, kAddPairCode);
  GuestTable table;
  table.Add(0x000FF000, nullptr, "NoTranslation", 12)
      .Add(0x000FF100, Twin, "Short", 4)
      .Add(0x00100000, F_00100000, "AddPair", 12)
      .Add(0x00100400, Twin, "Twin", 12)
      .Register();
  static_assert(((0x01F00000 >> 2) & 0x3FFF) == ((0x00100000 >> 2) & 0x3FFF));

  OutputCapture err;
  lifted::Context ctx{};
  Dispatch(ctx, 0x00100000);  // fills the cache entry the copy shares
  ctx.gpr[kA0] = 40;
  ctx.gpr[kA1] = 2;
  Dispatch(ctx, 0x01F00000);
  EXPECT_EQ(ctx.gpr[kV0], 42u);
  ctx.gpr[kA0] = 1;
  Dispatch(ctx, 0x01F00000);
  EXPECT_EQ(ctx.gpr[kV0], 3u);
  Dispatch(ctx, 0x00100000);

  const std::string note = "code at 0x01F00000 is a copy of 0x00100000 AddPair; running its translation";
  EXPECT_EQ(err.Lines(),
            (std::vector<std::string>{"[call] 0x00100000 AddPair", "[host] " + note, "[call] 0x01F00000"}));
  EXPECT_EQ(RunStats().notes, std::vector<std::string>{note});
  EXPECT_EQ(RunStats().calls[0x01F00000], 2u) << "both calls of the copy took the slow path";
  EXPECT_EQ(RunStats().calls[0x00100000], 1u) << "the copy left the original's cache entry alone";
  EXPECT_TRUE(RunStats().discovered.empty());

  // The search is made once per address: what it found stays, whatever the code there becomes.
  PutWords(0x01F00000, {0x1234, 0x5678, 0x9ABC});
  Dispatch(ctx, 0x01F00000);
  EXPECT_EQ(ctx.gpr[kV0], 3u);
}

TEST(Copies, AnAddressWhereNoCopyWasFoundStaysWithout) {
  PutWords(0x00100000, kAddPairCode);
  GuestTable table;
  table.Add(0x00100000, F_00100000, "AddPair", 12).Register();
  lifted::Context ctx{};
  EXPECT_THROW(Dispatch(ctx, 0x01F00000), zo2zori::Unimplemented);
  PutWords(0x01F00000, kAddPairCode);
  EXPECT_THROW(Dispatch(ctx, 0x01F00000), zo2zori::Unimplemented);
  EXPECT_TRUE(RunStats().notes.empty());
}

TEST(Copies, ARowWithoutATranslationLooksForACopy) {
  PutWords(0x00100000, kAddPairCode);
  PutWords(0x00100600, kAddPairCode);
  GuestTable table;
  table.Add(0x00100000, F_00100000, "AddPair", 12).Add(0x00100600, nullptr, "Gap", 12).Register();
  OutputCapture err;
  lifted::Context ctx{};
  ctx.gpr[kA0] = 2;
  ctx.gpr[kA1] = 3;
  Dispatch(ctx, 0x00100600);
  EXPECT_EQ(ctx.gpr[kV0], 5u);
  EXPECT_EQ(RunStats().notes,
            std::vector<std::string>{"code at 0x00100600 is a copy of 0x00100000 AddPair; running its translation"});
  EXPECT_EQ(err.Lines().back(), "[call] 0x00100600 Gap");
}

std::string UnimplementedText(u32 address) {
  lifted::Context ctx{};
  try {
    Dispatch(ctx, address);
  } catch (const zo2zori::Unimplemented& e) {
    return e.text;
  }
  return "(no zo2zori::Unimplemented)";
}

// Fresh guest memory equals every row whose own code is not loaded: it is no copy of any of
// them, while code that only starts with zero words still is.
TEST(Copies, ZeroedCodeIsNoCopy) {
  static bool twin_ran;
  twin_ran = false;
  const auto twin = [](lifted::Context&) { twin_ran = true; };
  const std::vector<u32> padded = {0, 0, 0x00851021, 0x03E00008, 0};  // nop, nop, AddPair
  PutWords(0x00100200, padded);
  PutWords(0x01F00200, padded);
  GuestTable table;
  table.Add(0x00100000, twin, "Unloaded", 16)
      .Add(0x001000B0, nullptr, "Pending", 16)
      .Add(0x00100200, F_00100000, "Padded", 20)
      .Register();

  OutputCapture err;
  for (const u32 address : {0x001000B0u, 0x01F00000u, 0x01F00010u}) {
    SCOPED_TRACE(zo2zori::Hex(address));
    EXPECT_EQ(UnimplementedText(address), "a call to " + zo2zori::Hex(address) + ", which has no translated function");
  }
  EXPECT_FALSE(twin_ran);
  EXPECT_TRUE(RunStats().notes.empty());

  lifted::Context ctx{};
  ctx.gpr[kA0] = 4;
  ctx.gpr[kA1] = 5;
  Dispatch(ctx, 0x01F00200);
  EXPECT_EQ(ctx.gpr[kV0], 9u);
  EXPECT_EQ(RunStats().notes,
            std::vector<std::string>{"code at 0x01F00200 is a copy of 0x00100200 Padded; running its translation"});
}

TEST(NoHostCode, TextsAndDiscoveredPairs) {
  const std::string later = ", not translated yet";
  std::vector<u32> image_code;
  for (u32 i = 0; i < 8; ++i) image_code.push_back(0x24020000 + i);  // addiu v0, zero, i

  struct Case {
    const char* name;
    u32 address;
    std::function<void()> setup;
    std::string text;
    std::vector<std::pair<u32, u32>> discovered;
  };
  // clang-format off
  const Case cases[] = {
      {"inside the image, no row", 0x00100800, [] {},
       "a call to 0x00100800, code no function covers" + later, {{0x00100800, 0x00100800}}},
      {"inside the image, a row without a translation", 0x00100300, [] {},
       "a call to 0x00100300, code no function covers" + later, {{0x00100300, 0x00100300}}},
      {"copied from the image", 0x01E00000, [&] { PutWords(0x01E00000, image_code); },
       "a call to 0x01E00000, code copied from 0x00100040 at run time" + later, {{0x01E00000, 0x00100040}}},
      {"outside the image, nothing like it", 0x01E00000, [] { PutWords(0x01E00000, {0x1234}); },
       "a call to 0x01E00000, which has no translated function", {}},
      {"a row without a translation outside the image", 0x00300000, [] { PutWords(0x00300000, {0x1234}); },
       "a call to 0x00300000, which has no translated function", {}},
      {"address 0", 0x00000000, [] { zo2zori::g_image_start = zo2zori::g_image_end = 0; },
       "a call to 0x00000000, which has no translated function", {}},
      // Zero bytes are no code: the image's own runs of zeros (after AddPair's nop) are no source.
      {"address 0 and an image with zero runs", 0x00000000, [] {},
       "a call to 0x00000000, which has no translated function", {}},
      {"not guest memory", 0x0F000000, [] {}, "a call to 0x0F000000, which has no translated function", {}},
      {"no image at all", 0x00100800, [] { zo2zori::g_image_start = zo2zori::g_image_end = 0; },
       "a call to 0x00100800, which has no translated function", {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zo2zori::testing::ResetRuntime();
    PutWords(0x00100000, kAddPairCode);
    PutWords(0x00100040, image_code);
    zo2zori::g_image_start = 0x00100000;
    zo2zori::g_image_end = 0x00101000;
    GuestTable table;
    table.Add(0x00100000, F_00100000, "AddPair", 12).Add(0x00100300, nullptr).Add(0x00300000, nullptr).Register();
    c.setup();
    EXPECT_EQ(UnimplementedText(c.address), c.text);
    EXPECT_EQ(RunStats().discovered, c.discovered);
    EXPECT_TRUE(zo2zori::CurrentCalls()->empty());
    EXPECT_EQ(RunStats().calls.count(c.address), 0u);
  }
}

// ---- exceptions through the dispatcher ----

void F_00100300(lifted::Context& c) {
  c.gpr[kRa] = 0x00100308;
  Dispatch(c, 0x00100400);
}

void F_00100400(lifted::Context& c) {
  c.gpr[kRa] = 0x00100408;
  Dispatch(c, c.gpr[lifted::kT9]);  // jalr t9
}

// lw v0, 0(a0) with a0 outside guest memory.
void F_00100500(lifted::Context& c) { c.gpr[kV0] = generated::ReadS32(static_cast<u32>(c.gpr[kA0])); }

TEST(Faults, TheInnermostDispatcherRecordsTheCallStack) {
  GuestTable table;
  table.Add(0x00100300, F_00100300).Add(0x00100400, F_00100400).Add(0x00100500, F_00100500).Register();
  lifted::Context ctx{};
  ctx.gpr[kA0] = 0x0F000000;
  ctx.gpr[lifted::kT9] = 0x00100500;
  EXPECT_THROW(Dispatch(ctx, 0x00100300), zo2zori::MemoryFault);
  EXPECT_EQ(RunStats().fault_calls, (std::vector<u32>{0x00100300, 0x00100400, 0x00100500}));
  EXPECT_TRUE(RunStats().interrupted_calls.empty());
  EXPECT_TRUE(zo2zori::CurrentCalls()->empty());

  // Only the first exception is kept; a missing callee is not on the stack it leaves.
  ctx.gpr[lifted::kT9] = 0x00100600;
  EXPECT_THROW(Dispatch(ctx, 0x00100300), zo2zori::Unimplemented);
  EXPECT_EQ(RunStats().fault_calls, (std::vector<u32>{0x00100300, 0x00100400, 0x00100500}));
  EXPECT_TRUE(zo2zori::CurrentCalls()->empty());

  RunStats().fault_calls.clear();
  EXPECT_THROW(Dispatch(ctx, 0x00100300), zo2zori::Unimplemented);
  EXPECT_EQ(RunStats().fault_calls, (std::vector<u32>{0x00100300, 0x00100400}));

  // The cache path records the same way.
  RunStats().fault_calls.clear();
  ctx.gpr[lifted::kT9] = 0x00100500;
  EXPECT_THROW(Dispatch(ctx, 0x00100300), zo2zori::MemoryFault);
  EXPECT_EQ(RunStats().fault_calls, (std::vector<u32>{0x00100300, 0x00100400, 0x00100500}));
  EXPECT_TRUE(zo2zori::CurrentCalls()->empty());
}

// Calls itself a0 times; at the bottom v0 = the depth of the call stack.
void F_00100700(lifted::Context& c) {
  if (c.gpr[kA0] == 0) {
    c.gpr[kV0] = zo2zori::CurrentCalls()->size();
    return;
  }
  c.gpr[kA0] -= 1;
  c.gpr[kRa] = 0x00100718;
  Dispatch(c, 0x00100700);
}

TEST(CallStack, GrowsPastItsFirstCapacityAndEmptiesAgain) {
  GuestTable table;
  table.Add(0x00100700, F_00100700).Register();
  const std::size_t capacity = zo2zori::CurrentCalls()->capacity();
  lifted::Context ctx{};
  ctx.gpr[kA0] = capacity + 100;
  Dispatch(ctx, 0x00100700);
  EXPECT_EQ(ctx.gpr[kV0], capacity + 101);
  EXPECT_TRUE(zo2zori::CurrentCalls()->empty());
  EXPECT_GT(zo2zori::CurrentCalls()->capacity(), capacity);
}

// ---- overlays ----

void OverlayA(lifted::Context& c) { c.gpr[kV0] = 0xA; }
void OverlayB(lifted::Context& c) { c.gpr[kV0] = 0xB; }
void OverlayC(lifted::Context& c) { c.gpr[kV0] = 0xC; }
void TableRow(lifted::Context& c) { c.gpr[kV0] = 0x7; }

std::vector<u8> Bytes(const std::vector<u32>& words) {
  std::vector<u8> out;
  for (u32 w : words) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<u8>(w >> (8 * b)));
  }
  return out;
}

TEST(Overlays, RowsMatchTheirReferenceCodeAndHideTheTable) {
  const std::vector<u32> code_a = {0x27BDFFF0, 0xAFBF0000, 0x0C080040, 0x00000000};
  const std::vector<u32> code_b = {0x03E00008, 0x24020001, 0x11111111, 0x22222222};
  const std::vector<u32> code_c = {0x03E00008, 0x24020002, 0x33333333, 0x44444444};
  const std::vector<u8> reference_1 = [&] {
    std::vector<u8> r = Bytes(code_a);
    const std::vector<u8> b = Bytes(code_b);
    r.insert(r.end(), b.begin(), b.end());
    return r;
  }();
  const std::vector<u8> reference_2 = Bytes(code_c);
  // Size 0 compares 16 bytes; size 8 compares 8.
  const zo2zori::FunctionEntry rows_1[] = {{0x00200000, OverlayA, "OverlayA", 0}, {0x00200100, OverlayB, nullptr, 8}};
  const zo2zori::FunctionEntry rows_2[] = {{0x00200000, OverlayC, "OverlayC", 16}};
  const zo2zori::OverlayEntry overlays[] = {
      {"menu", 0x00200000, 0x00210000, rows_1, 2, reference_1.data()},
      {"menu, other build", 0x00200000, 0x00201000, rows_2, 1, reference_2.data()},
  };

  GuestTable table;
  table.Add(0x00100010, SetV0To1).Add(0x00200000, TableRow).Add(0x00200200, TableRow, "TableRow").Register();
  PutWords(0x00200000, code_a);
  PutWords(0x00200100, {code_b[0], code_b[1], 0x99999999});  // differs after the 8 bytes compared

  EXPECT_EQ(CallV0(0x00200000), 0x7u) << "no overlays yet";
  zo2zori::RegisterOverlays(overlays, 2);
  EXPECT_EQ(CallV0(0x00200000), 0xAu) << "registering overlays empties the cache";
  EXPECT_EQ(zo2zori::Describe(0x00200000), "0x00200000 OverlayA");
  EXPECT_EQ(CallV0(0x00200100), 0xBu);
  // Only a row at the address itself counts, not the next one, even with the same code.
  PutWords(0x002000F0, {code_b[0], code_b[1]});
  EXPECT_EQ(UnimplementedText(0x002000F0),
            "a call to 0x002000F0, code no function covers, not translated yet");
  RunStats().discovered.clear();
  EXPECT_EQ(CallV0(0x00100010), 1u) << "outside every overlay the table is used";

  // New code at 0x00200000: the first overlay no longer matches, the second one does, once the
  // cache has been emptied.
  PutWords(0x00200000, code_c);
  EXPECT_EQ(CallV0(0x00200000), 0xAu) << "cached until the code is declared changed";
  zo2zori::CodeChanged();
  EXPECT_EQ(CallV0(0x00200000), 0xCu);

  // One byte of the 16 compared differs from every overlay: covered, unmatched, and the table's
  // row is not used.
  zo2zori::GuestMemory().Write(0x0020000C, 0x55, 1);
  zo2zori::CodeChanged();
  EXPECT_EQ(zo2zori::FunctionName(0x00200000), nullptr);
  EXPECT_EQ(UnimplementedText(0x00200000),
            "a call to 0x00200000, code no function covers, not translated yet");
  EXPECT_EQ(RunStats().discovered, (std::vector<std::pair<u32, u32>>{{0x00200000, 0x00200000}}));
  EXPECT_EQ(zo2zori::FunctionName(0x00200200), nullptr) << "an overlay's range hides the table's rows";
}

// ---- allocation ----

TEST(FastPath, DispatchesAllocateNothingAfterWarmUp) {
  GuestTable table;
  table.Add(0x00100000, Empty).Register();
  lifted::Context ctx{};
  for (bool counting : {false, true}) {
    zo2zori::SetCallCounting(counting);
    Dispatch(ctx, 0x00100000);
    const u64 before = zo2zori::testing::Allocations();
    for (int i = 0; i < 100000; ++i) Dispatch(ctx, 0x00100000);
    EXPECT_EQ(zo2zori::testing::Allocations() - before, 0u) << "counting " << counting;
  }
  EXPECT_EQ(RunStats().calls[0x00100000], 100002u);
}

}  // namespace
