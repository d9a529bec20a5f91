// The movie library's IPU command and bit-access layer at its interface, over the IPU stream
// model: commands and the stale word, the idle and result waits with their polls and the type-1
// callback at the 5002nd poll, VDEC with the cache count from IPU_TOP and IPU_BP, and showing,
// skipping and getting bits and finding start codes, the values taken from the stream's own bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_021/ipu_stream_model.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;

constexpr u32 kInputCallback = kCallbacks;

// The layer's rows with the type-1 invokers, and a type-1 callback that counts.
struct Layer {
  GuestTable table;
  StandIns stand_ins;
  Layer() {
    UseRows(table, {kIssue, kWaitIdle, kWaitResult, kVdec, kShow, kSkip, kGet, kNextStartCode, kInvokeInput, kInvoke});
    stand_ins.Add(kInputCallback, StandIns::Returns(1));
    LayDecoder();
    // The type-1 callback's address and, in the word after it, the value it is handed: 0x1111
    // comes back as the callback's third argument in the idle wait test.
    Put32(kWork + 0x14, kInputCallback);
    Put32(kWork + 0x18, 0x1111);
    LayStaleTable();
  }
  size_t InputCalls() const { return stand_ins.Calls(kInputCallback).size(); }
};

std::vector<u8> Stream(std::initializer_list<u8> bytes) { return std::vector<u8>(bytes); }

// ---- commands and waits ----

TEST(IpuCommands, IssuingWritesTheWordAndCopiesItsCommandsStaleEntry) {
  Layer layer;
  // Each table entry gets its own value, so the copied word tells which index was used. The index
  // is the top four bits of the command: 0x50000000 and 0x58000000 both take entry 5 and must give
  // 0x105, whatever their lower bits hold.
  for (u32 k = 0; k < 16; ++k) Put32(game::kStaleTable + 4 * k, 0x100 + k);
  IpuStream ipu;
  for (const u32 word : {0x50000000u, 0x58000000u, 0x40000005u, 0x00000000u, 0xF0000001u, 0x70123456u}) {
    SCOPED_TRACE(Hex32(word));
    EXPECT_EQ(Call(kIssue, {R(word)}, Returns::kWord).v0, 0x100u + (word >> 28));
    EXPECT_EQ(ipu.Commands().back(), word);
    EXPECT_EQ(Get32(game::kStale), 0x100u + (word >> 28));
  }
}

TEST(IpuWaits, TheIdleWaitPollsWhileBusyAndCallsTheInputCallbackEvery5002Polls) {
  struct Case {
    u32 busy;  // IPU_CTRL reads that show BUSY
    size_t callbacks;
  };
  // The counts sit on both sides of each threshold. The poll counter starts again after a
  // callback, so 10003 busy polls still give one call and 10004, twice 5002, give the second.
  for (const Case& k : {Case{0, 0}, Case{1, 0}, Case{5001, 0}, Case{5002, 1}, Case{10003, 1}, Case{10004, 2}}) {
    SCOPED_TRACE("busy for " + std::to_string(k.busy) + " reads");
    ResetRuntime();
    Layer layer;
    IpuStream ipu;
    ipu.CtrlBusyFor(k.busy);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, kWaitIdle);
    // A loop head is counted for each poll that finds BUSY. The read that finds the IPU idle
    // leaves the loop, so there is one more IPU_CTRL read than there are heads.
    EXPECT_EQ(heads.Heads().size(), k.busy) << "one unit a poll";
    EXPECT_EQ(ipu.CtrlReads(), k.busy + 1);
    EXPECT_EQ(layer.InputCalls(), k.callbacks);
    for (const RecordedCall& call : layer.stand_ins.Calls(kInputCallback)) {
      EXPECT_EQ(call.Arg(0), kRecord) << "the current decoder";
      EXPECT_EQ(call.Arg(2), 0x1111u);
    }
  }
}

TEST(IpuWaits, AnErrorCodeEndsEitherWaitAtOnce) {
  {
    Layer layer;
    IpuStream ipu;
    // BUSY would last 100 reads, so only the error code can end the wait early. It shows from the
    // third read: two polls go round the loop and the third leaves it.
    ipu.CtrlBusyFor(100).EcdFrom(3);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, kWaitIdle);
    EXPECT_EQ(heads.Heads().size(), 2u);
  }
  ResetRuntime();
  {
    Layer layer;
    IpuStream ipu(Stream({0x12, 0x34, 0x56, 0x78}));
    // The result wait looks at IPU_CTRL only after a busy result. Three rounds pass without the
    // error code, then the fourth busy result is followed by the read that shows it, hence four
    // result reads, three heads and a returned value with bit 63 still set.
    ipu.CmdBusyFor(100).EcdFrom(4);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, kWaitResult, Returns::kDoubleword);
    EXPECT_EQ(r.v0 >> 63, 1u) << "BUSY still set in the result";
    EXPECT_EQ(heads.Heads().size(), 3u);
    EXPECT_EQ(ipu.CmdReads(), 4u);
  }
}

TEST(IpuWaits, TheResultWaitGivesTheFirstValueWithoutBusy) {
  for (const u32 busy : {0u, 1u, 7u, 5002u}) {
    SCOPED_TRACE(busy);
    ResetRuntime();
    Layer layer;
    IpuStream ipu(Stream({0x80, 0x00, 0x00, 0x01}));
    ipu.CmdBusyFor(busy);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, kWaitResult, Returns::kDoubleword);
    EXPECT_EQ(r.v0, 0u) << "no command yet: DATA 0";
    EXPECT_EQ(heads.Heads().size(), busy);
    EXPECT_EQ(ipu.CmdReads(), busy + 1);
    EXPECT_EQ(ipu.CtrlReads(), busy) << "IPU_CTRL read after each busy result";
    // The division gives 1 for 5002 and 0 for the smaller counts: the result wait has the same
    // callback threshold as the idle wait.
    EXPECT_EQ(layer.InputCalls(), busy / 5002);
  }
}

// ---- VDEC ----

TEST(IpuVdec, TheTableSelectsTheCommandAndTheResultFillsTheCacheFromTop) {
  struct Case {
    u32 table;
    u32 data;
    // Decides how count is derived. With IPU_TOP not busy a full word is there and the count is 32
    // whatever the bit position; with it busy, only the bits up to the next 32-bit boundary count,
    // so bp 95 leaves (32 - 31) % 32 = 1.
    bool top_busy;
    u64 bp;
    u32 count;
    // The low 16 bits of the result, sign-extended: data 0x0003FFFE gives 0xFFFFFFFE, and the
    // upper half of the data does not reach the return value.
    u64 v0;
    u32 no_code;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0x00010001, false, 5, 32, 1, 0},
      {1, 0x0003FFFE, true, 37, 27, R(0xFFFFFFFE), 0},  // (32 - 37 % 32) % 32
      {2, 0x00058000, true, 64, 0, R(0xFFFF8000), 0},  // (32 - 0) % 32
      {3, 0x00000000, true, 95, 1, 0, 1},               // no code
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE("table " + std::to_string(k.table));
    ResetRuntime();
    Layer layer;
    IpuStream ipu(
        Stream({0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x55, 0xAA, 0x55, 0xAA}));
    ipu.Position(k.bp).TopBusy(k.top_busy).Vdec(k.data, 0).Delays(0, 3);
    // Neither 7 nor 9 is a value the call may leave behind, so both words must be written even
    // when the expected result is 0.
    Put32(game::kNoCode, 7);
    Put32(game::kStale, 9);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.table});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, kVdec, Returns::kWord).v0, k.v0);
    // The table number goes in from bit 26 up: table 3 gives 0x30000000 + 0x0C000000 = 0x3C000000.
    EXPECT_EQ(ipu.Commands(), (std::vector<u32>{0x30000000u + k.table * 0x4000000u}));
    EXPECT_EQ(Get32(game::kIpuBitCache), ipu.Bits32(k.bp));
    EXPECT_EQ(Get32(game::kCacheCount), k.count);
    EXPECT_EQ(Get32(game::kStale), 0u) << "entry 3";
    EXPECT_EQ(Get32(game::kNoCode), k.no_code);
    EXPECT_EQ(heads.Heads().size(), 3u) << "the result wait";
  }
}

// ---- show, skip, get ----

TEST(IpuBits, GettingRunsOfBitsGivesTheStreamsBitsInOrder) {
  Layer layer;
  const std::vector<u8> bytes = Counting(0x5B, 64);
  IpuStream ipu(bytes);
  ipu.Delays(2, 2);
  // A nonzero stale word makes the first show refresh the cache before it answers, since nothing
  // has filled it yet.
  Put32(game::kStale, 1);
  // The reference: the bits of the bytes, read by hand.
  u64 at = 0;
  // Reads from the most significant bit of each byte down: bit 9 is in byte 1, shifted right by 6.
  // It does not use the stream model, so a fault shared by the model and the layer would still
  // show.
  const auto bits = [&bytes](u64 from, u32 n) {
    u64 v = 0;
    for (u32 i = 0; i < n; ++i) v = v << 1 | ((bytes[(from + i) / 8] >> (7 - (from + i) % 8)) & 1);
    return static_cast<u32>(v);
  };
  // The runs add up to 138 bits, and the 24-bit one goes from bit 112 to bit 136, across the
  // 128-bit boundary. Widths 1 and 32 are the ends of the range; zero has its own test below.
  for (const u32 n : {1u, 7u, 8u, 3u, 32u, 13u, 16u, 1u, 31u, 24u, 2u}) {
    SCOPED_TRACE("get " + std::to_string(n) + " at bit " + std::to_string(at));
    // The show comes first because it must leave the position alone: the get after it has to
    // return the same bits, and only the get moves the stream on by n.
    EXPECT_EQ(Call(kShow, {n}, Returns::kWord).v0, R(bits(at, n))) << "show";
    EXPECT_EQ(Call(kGet, {n}, Returns::kWord).v0, R(bits(at, n))) << "get";
    at += n;
    EXPECT_EQ(ipu.Position(), at);
    EXPECT_EQ(Get32(game::kIpuBitCache), bits(at, 32));
    EXPECT_EQ(Get32(game::kCacheCount), 32u);
  }
  // A skip of 0 must still leave a usable cache at an unchanged position, and a skip of 32
  // replaces the whole cached word.
  for (const u32 n : {0u, 5u, 32u}) {
    SCOPED_TRACE("skip " + std::to_string(n));
    Call(kSkip, {n});
    at += n;
    EXPECT_EQ(ipu.Position(), at);
    EXPECT_EQ(Get32(game::kIpuBitCache), bits(at, 32));
    EXPECT_EQ(Call(kShow, {32}, Returns::kWord).v0, R(bits(at, 32)));
  }
}

TEST(IpuBits, AUsableCacheAnswersShowsWithoutTheIpuAndAStaleOrShortOneIsRefreshedFirst) {
  struct Case {
    const char* what;
    u32 stale;
    i32 count;
    u32 n;
    // A show needs a command only when the cache is stale or holds fewer than n bits; the refresh
    // is 0x40000000, which moves the stream by zero bits. A get adds its own 0x40000000 + n in
    // each case, because the stream has to advance even when the cache has the answer.
    std::vector<u32> show_commands;  // what a show issues
    std::vector<u32> get_commands;   // what a get issues
  };
  const Case cases[] = {
      {"usable", 0, 32, 12, {}, {0x4000000C}},
      {"usable, all 32", 0, 32, 32, {}, {0x40000020}},
      {"short after a VDEC", 0, 11, 12, {0x40000000}, {0x40000000, 0x4000000C}},
      {"exactly enough", 0, 12, 12, {}, {0x4000000C}},
      {"stale from another command", 1, 32, 4, {0x40000000}, {0x40000000, 0x40000004}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const bool get : {false, true}) {
      ResetRuntime();
      Layer layer;
      IpuStream ipu(Stream({0xF0, 0x0F, 0xAA, 0x55, 0x12, 0x34, 0x56, 0x78}));
      // The cache holds a word of its own; a refresh replaces it with the stream's.
      Put32(game::kIpuBitCache, 0xC0DE1234);
      Put32(game::kCacheCount, static_cast<u32>(k.count));
      Put32(game::kStale, k.stale);
      // The expected word shows where the bits came from. For 12 bits an untouched cache gives
      // 0xC0D, while a refresh gives 0xF00 from the stream.
      const u32 word = k.show_commands.empty() ? 0xC0DE1234 : ipu.Bits32(0);
      const u64 v0 = Call(get ? kGet : kShow, {k.n}, Returns::kWord).v0;
      EXPECT_EQ(v0, R(k.n == 32 ? word : word >> (32 - k.n)));
      EXPECT_EQ(ipu.Commands(), get ? k.get_commands : k.show_commands) << (get ? "get" : "show");
    }
  }
}

// A count of zero returns all 32 bits and not 0, so a caller cannot use it to read an empty field.
// The position stays put.
TEST(IpuBits, ShowAndGetOfZeroBitsGiveTheWholeWord) {
  Layer layer;
  IpuStream ipu(Stream({0x81, 0x42, 0x24, 0x18}));
  Put32(game::kStale, 1);
  EXPECT_EQ(Call(kShow, {0}, Returns::kWord).v0, R(0x81422418));
  EXPECT_EQ(Call(kGet, {0}, Returns::kWord).v0, R(0x81422418));
  EXPECT_EQ(ipu.Position(), 0u);
}

TEST(IpuBits, TheGetWaitsForIdleOnlyWhenTheIpuIsBusy) {
  Layer layer;
  IpuStream ipu(Stream({0xAB, 0xCD, 0xEF, 0x01, 0x23}));
  // With a clean stale word and 32 cached bits no refresh is needed, so the four polls can come
  // only from the wait for the busy IPU.
  Put32(game::kStale, 0);
  Put32(game::kIpuBitCache, 0xABCDEF01);
  Put32(game::kCacheCount, 32);
  ipu.CtrlBusyFor(4);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {8});
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, kGet, Returns::kWord).v0, 0xABu);
  EXPECT_EQ(heads.Heads().size(), 4u) << "the idle wait's polls";
  EXPECT_EQ(ipu.Commands(), (std::vector<u32>{0x40000008}));
  // After eight bits are consumed the cache is filled again from bit 8, which is why the stream
  // has a fifth byte.
  EXPECT_EQ(Get32(game::kIpuBitCache), 0xCDEF0123u);
}

// ---- start codes ----

TEST(IpuStartCodes, TheSearchAlignsToAByteThenMovesByteByByteToThePrefix) {
  struct Case {
    const char* what;
    std::vector<u8> stream;
    u64 from;
    u64 prefix;  // bit position of the 0x000001 found
    // Holds just the alignment skip, which comes before any cache refresh. From bit 130, 130 % 8 =
    // 2, so six bits are skipped to reach 136, and three byte steps then lead to 160. A start on a
    // byte boundary issues no such skip.
    std::vector<u32> first;  // the first commands
  };
  // clang-format off
  const Case cases[] = {
      {"at a prefix", {0x00, 0x00, 0x01, 0xB3}, 0, 0, {}},
      {"three bits past a byte", {0xFF, 0xFF, 0x00, 0x00, 0x01, 0xB8}, 3, 16, {0x40000005}},
      {"after zero bytes", {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00}, 8, 24, {}},
      {"from bit 130 over zero bytes", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 130,
       160,
       {0x40000006}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    Layer layer;
    IpuStream ipu(k.stream);
    ipu.Position(k.from).Delays(1, 1);
    Put32(game::kStale, 1);
    EXPECT_EQ(Call(kNextStartCode, {}, Returns::kWord).v0, 1u);
    EXPECT_EQ(ipu.Position(), k.prefix) << "the prefix is not consumed";
    std::vector<u32> commands = ipu.Commands();
    // Stops the test before the slice below would run past the end of a shorter command list.
    ASSERT_GE(commands.size(), k.first.size());
    EXPECT_EQ(std::vector<u32>(commands.begin(), commands.begin() + static_cast<long>(k.first.size())), k.first);
    // After the alignment only two commands may appear: the refresh that moves nothing and the
    // skip of one byte.
    for (size_t i = k.first.size(); i < commands.size(); ++i) {
      EXPECT_TRUE(commands[i] == 0x40000000 || commands[i] == 0x40000008) << Hex32(commands[i]) << " at " << i;
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
