// The movie library's decoder records at their interface: sceMpegAddCallback and the two callback
// invokers, the single-field accessors, the error reporter with its formatted and printing
// halves, and the work-area pool with its divide trap.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;

constexpr u32 kCallbackA = kCallbacks, kCallbackB = kCallbacks + 16;
// The reporter test expects the bytes 00 00 62 00 in the callback's record, which are this address
// in little-endian order, so moving it means changing them too.
constexpr u32 kMessage = 0x00620000;

// The changed runs of a snapshot that lie outside every allowed {address, length}.
std::string ChangedOutside(const MemorySnapshot& snapshot, const std::vector<std::pair<u32, u32>>& allowed) {
  // Compares byte by byte, so a run that straddles an allowed range still reports the part outside
  // it. An empty result means no stray write, and an empty allowed list reports every changed
  // byte.
  std::string out;
  for (const MemorySnapshot::Change& change : snapshot.Changes()) {
    for (u32 i = 0; i < change.after.size(); ++i) {
      // A run can carry bytes whose value stayed the same; these are no change and must not be
      // reported.
      if (change.before[i] == change.after[i]) continue;
      const u32 a = change.address + i;
      bool ok = false;
      // The range is half open: {0x94, 4} covers 0x94 to 0x97, and a change at 0x98 needs an entry
      // of its own.
      for (const auto& [from, length] : allowed) ok = ok || (a >= from && a < from + length);
      if (!ok) out += Hex32(a) + " ";
    }
  }
  return out;
}

// ---- callbacks ----

TEST(Callbacks, AddCallbackStoresTheArgumentAndFunctionOfTheTypesSlotAndGivesBackTheOldFunction) {
  GuestTable table;
  UseRows(table, {game::kAddCallback});
  LayDecoder();
  // Comes after LayDecoder so that this fill is what the slots hold when first read; types 0, 5
  // and 6 therefore give back 0xCDCDCDCD on their first step. The 0x118 bytes reach to the end of
  // the pool record at +0x108.
  Poison(kWork, 0x118);
  struct Step {
    u32 type, function, argument;
    u32 previous;
  };
  // clang-format off
  const Step steps[] = {
      {0, kCallbackA, 0x11, 0xCDCDCDCD},  // the slot as the work area held it
      {0, kCallbackB, 0x22, kCallbackA},
      {5, kCallbackA, 0x55, 0xCDCDCDCD},
      {5, 0, 0x66, kCallbackA},           // function 0 empties the slot
      {6, kCallbackB, 0x77, 0xCDCDCDCD},
  };
  // clang-format on
  for (const Step& s : steps) {
    SCOPED_TRACE("type " + std::to_string(s.type) + " function " + Hex32(s.function));
    // Taken anew in each step, so the slots written by earlier steps do not count as changes of
    // this one.
    MemorySnapshot snapshot({{kWork, 0x118}, {kRecord, 0x48}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, s.type, s.function, s.argument});
    EXPECT_EQ(CallGuest(ctx, game::kAddCallback, Returns::kWord).v0, R(s.previous));
    // A slot is eight bytes, function then argument: type 5 has its function at 0x0C + 40 = +0x34
    // and its argument at +0x38.
    EXPECT_EQ(Get32(kWork + 0x0C + 8 * s.type), s.function);
    EXPECT_EQ(Get32(kWork + 0x10 + 8 * s.type), s.argument);
    EXPECT_EQ(snapshot.ChangesOutside({{kWork + 0x0C + 8 * s.type, 8}}), "");
  }
  // A type past 6 is not checked: type 7 writes the stream-callback table word and count.
  Context ctx = NewGuestContext();
  // The slots of types 0 to 6 fill +0x0C to +0x43, so type 7 lands on 0x0C + 56 = +0x44 and the
  // word after it.
  SetArgs(ctx, {kRecord, 7, kCallbackA, 0x99});
  CallGuest(ctx, game::kAddCallback, Returns::kWord);
  EXPECT_EQ(Get32(kWork + 0x44), kCallbackA);
  EXPECT_EQ(Get32(kWork + 0x48), 0x99u);
}

// Each case breaks one link of the chain from decoder to state to function and keeps the others
// valid, so the zero result can be put down to that link alone.
TEST(Callbacks, TheInvokerCallsNothingWithoutADecoderStateOrFunction) {
  struct Case {
    const char* what;
    u32 decoder;
    u32 state;
    u32 function;
  };
  const Case cases[] = {
      {"no decoder", 0, kWork, kCallbackA},
      {"a decoder without state", kRecord, 0, kCallbackA},
      {"an empty slot", kRecord, kWork, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kInvoke});
    StandIns stand_ins;
    // Returns 5 rather than 0, so a callback called by mistake would show in v0 as well as in the
    // call order.
    stand_ins.Add(kCallbackA, StandIns::Returns(5));
    Put32(kRecord + 0x40, k.state);
    Put32(kWork + 0x0C + 8 * 3, k.function);
    // The invoker takes the type from the first word of the record, not from a register; type 3
    // selects the slot at 0x0C + 24 = +0x24, filled just above.
    Put32(0x00620100, 3);  // the record: type 3
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.decoder, 0x00620100});
    EXPECT_EQ(CallGuest(ctx, kInvoke, Returns::kWord).v0, 0u);
    EXPECT_TRUE(stand_ins.Order().empty());
  }
}

// The callback's two result registers must come back unaltered, v0 with its upper half included,
// which is why a pair with the top bit of v0 set is used.
TEST(Callbacks, TheInvokerHandsTheCallbackItsRecordAndArgumentAndPassesItsResultsBack) {
  GuestTable table;
  UseRows(table, {kInvoke});
  StandIns stand_ins;
  stand_ins.Add(kCallbackA, StandIns::ReturnsPair(R(0x80000001), 0x1234));
  LayDecoder();
  for (u32 t = 0; t < 7; ++t) Put32(kWork + 0x0C + 8 * t, t == 4 ? kCallbackA : kCallbackB);
  Put32(kWork + 0x10 + 8 * 4, 0xA4A4A4A4);
  constexpr u32 kData = 0x00620100;
  Put32(kData, 4);
  Context ctx = NewGuestContext();
  // The third and fourth arguments are junk on purpose: the callback must see the slot's argument
  // and 0 in their place, not what the invoker's caller left there.
  SetArgs(ctx, {kRecord, kData, 0x777, 0x888});
  const GuestResult r = CallGuest(ctx, kInvoke, Returns::kWordPair);
  EXPECT_EQ(r.v0, R(0x80000001));
  EXPECT_EQ(r.v1, 0x1234u);
  ASSERT_TRUE(CallsAre(stand_ins, {kCallbackA}));
  const RecordedCall& call = stand_ins.Calls(kCallbackA)[0];
  EXPECT_EQ(call.Arg(0), kRecord);
  EXPECT_EQ(call.Arg(1), kData);
  EXPECT_EQ(call.Arg(2), R(0xA4A4A4A4));
  EXPECT_EQ(call.Arg(3), 0u);
}

// Both invokers run as translated code here: the input invoker makes the record and goes through
// the general one, which looks up slot 1 and calls the function.
TEST(Callbacks, TheTypeOneInvokerBuildsTheRecordOneOnItsStack) {
  GuestTable table;
  UseRows(table, {kInvokeInput, kInvoke});
  StandIns stand_ins;
  stand_ins.Add(kCallbackA, StandIns::Returns(9));
  // The four bytes are copied at the moment of the call, because the record lies in a stack frame
  // that is no longer live once the invoker returns.
  stand_ins.Capture(kCallbackA, {StandIns::AtRegister(lifted::kA1, 4)});
  LayDecoder();
  // Slot 1 lies at 0x0C + 8 = +0x14, with its argument in the next word.
  Put32(kWork + 0x14, kCallbackA);
  Put32(kWork + 0x18, 0x31);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  EXPECT_EQ(CallGuest(ctx, kInvokeInput, Returns::kWord).v0, 9u);
  ASSERT_TRUE(CallsAre(stand_ins, {kCallbackA}));
  const RecordedCall& call = stand_ins.Calls(kCallbackA)[0];
  EXPECT_EQ(call.windows[0], (std::vector<u8>{1, 0, 0, 0}));
  EXPECT_LT(call.Arg(1), kTestSp) << "the record lies in the invoker's frame";
  EXPECT_GE(call.Arg(1), kTestSp - 16u);
  EXPECT_EQ(call.Arg(2), 0x31u);
}

// ---- the accessors ----

TEST(Accessors, EachReadsOrWritesItsWordsOfTheState) {
  // One row describes one routine: the state words laid before the call, the words expected after
  // it and their widths. A routine that only reads has empty after and widths lists.
  struct Case {
    const char* what;
    u32 routine;
    std::vector<u64> args;
    std::vector<std::pair<u32, u64>> before;  // state offset -> value (64-bit words)
    std::vector<std::pair<u32, u64>> after;   // the changed 32/64-bit words: offset -> value
    std::vector<std::pair<u32, u32>> widths;  // offset -> width of each changed word
    std::optional<u64> v0;
    std::optional<u64> v1;
  };
  constexpr u32 S = kWork;
  // clang-format off
  const Case cases[] = {
      {"sceMpegDelete", game::kMpegDelete, {kRecord}, {}, {}, {}, 1, {}},
      {"sceMpegIsEnd", game::kIsEnd, {kRecord}, {{0x00, 0x00000007}}, {}, {}, 7, {}},
      {"sceMpegIsRefIErr, nothing decoded", game::kIsRefIErr, {kRecord}, {{0x04, 0}}, {}, {}, 1, {}},
      {"sceMpegIsRefIErr, a picture decoded", game::kIsRefIErr, {kRecord}, {{0x04, 1}}, {}, {}, 0, {}},
      {"sceMpegSetDecodeMode", game::kSetDecodeMode, {kRecord, 0, R(0xFFFFFFFF), 5}, {},
       {{0x94, 0}, {0x98, 0xFFFFFFFF}, {0x9C, 5}},
       {{0x94, 4}, {0x98, 4}, {0x9C, 4}}, R(S), {}},
      {"value set", kSetValue, {kRecord, 0x8877665544332211ull}, {}, {{0x70, 1}, {0x78, 0x8877665544332211ull}},
       {{0x70, 4}, {0x78, 8}}, R(S), 1},
      {"value cleared", kClearValue, {kRecord}, {{0x70, 1}, {0x78, ~0ull}}, {{0x70, 0}, {0x78, 0}},
       {{0x70, 4}, {0x78, 8}}, R(S), {}},
      {"word +0xCC", kWordCC, {kRecord}, {{0xCC, 0x8000CCCC}}, {}, {}, R(0x8000CCCC), {}},
      {"word +0xD0", kWordD0, {kRecord}, {{0xD0, 0x0000D0D0}}, {}, {}, 0xD0D0, {}},
      {"sub-record", kSubRecord, {kRecord}, {}, {}, {}, R(S + 0xB4), {}},
      {"sub-record, the second routine", kSubRecordAgain, {kRecord}, {}, {}, {}, R(S + 0xB4), {}},
      {"exchange +0xE8", kExchangeE8, {kRecord, R(0x9000E8E8)}, {{0xE8, 0x1234}}, {{0xE8, 0x9000E8E8}}, {{0xE8, 4}},
       0x1234, {}},
      {"stamp +0xF0", kSetF0, {kRecord, 0x0102030405060708ull}, {{0xF8, 0}}, {{0xF0, 0x0102030405060708ull}, {0xF8, 1}},
       {{0xF0, 8}, {0xF8, 4}}, 1, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {k.routine});
    Put32(kRecord + 0x40, S);
    // Fills the state before the case's own words are laid, so fields the case does not name hold
    // a known nonzero pattern instead of zeros that might pass by chance.
    Poison(S, 0x118, 0xC3);
    for (const auto& [offset, value] : k.before) {
      Put32(S + offset, static_cast<u32>(value));
      // The value itself decides the width: one with a nonzero upper half is written as 64 bits. A
      // 64-bit field given a small value gets its low word only, and its upper word keeps the 0xC3
      // fill.
      if (value >> 32) Put64(S + offset, value);
    }
    MemorySnapshot snapshot({{S, 0x118}, {kRecord, 0x48}});
    Context ctx = NewGuestContext();
    for (size_t i = 0; i < k.args.size(); ++i) SetArg(ctx, static_cast<int>(i), k.args[i]);
    // A row that expects v1 asks for the register pair; an empty v0 or v1 leaves that register
    // unchecked.
    const GuestResult r = CallGuest(ctx, k.routine, k.v1 ? Returns::kWordPair : Returns::kWord);
    if (k.v0) {
      EXPECT_EQ(r.v0, *k.v0);
    }
    if (k.v1) {
      EXPECT_EQ(r.v1, *k.v1);
    }
    std::vector<std::pair<u32, u32>> allowed;
    // The widths double as the list of permitted writes, so a row without any, such as
    // sceMpegIsEnd, requires the whole state and the record to stay as they were.
    for (const auto& [offset, width] : k.widths) allowed.emplace_back(S + offset, width);
    for (const auto& [offset, value] : k.after) {
      // Every offset in after must also appear in widths, because the search result is
      // dereferenced without a test for the end.
      const u32 width =
          std::find_if(k.widths.begin(), k.widths.end(), [o = offset](auto& w) { return w.first == o; })->second;
      EXPECT_EQ(width == 8 ? Get64(S + offset) : Get32(S + offset), value) << "+" << Hex32(offset);
    }
    EXPECT_EQ(ChangedOutside(snapshot, allowed), "");
  }
}

// Writes the mode with the setter and reads it back with the getter, so the two must agree on the
// words at +0x94, +0x98 and +0x9C.
TEST(Accessors, TheDecodeModeComesBackThroughThreePointers) {
  GuestTable table;
  UseRows(table, {game::kSetDecodeMode, kGetDecodeMode});
  LayDecoder();
  Context set = NewGuestContext();
  SetArgs(set, {kRecord, 0, R(0xFFFFFFFF), R(0xFFFFFFFF)});
  CallGuest(set, game::kSetDecodeMode, Returns::kWord);
  constexpr u32 kOut = 0x00620200;
  // One word more than the getter fills, so that the fourth word shows a write past the third
  // pointer.
  Poison(kOut, 16);
  Context get = NewGuestContext();
  SetArgs(get, {kRecord, kOut, kOut + 4, kOut + 8});
  const GuestResult r = CallGuest(get, kGetDecodeMode, Returns::kWordPair);
  EXPECT_EQ(Get32(kOut), 0u);
  EXPECT_EQ(Get32(kOut + 4), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kOut + 8), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kOut + 12), 0xCDCDCDCDu);
  // The stored 32-bit 0xFFFFFFFF arrives as 64 one bits, that is, sign-extended. Both registers
  // simply keep the last words loaded, and the test pins them down too.
  EXPECT_EQ(r.v0, ~0ull) << "+0x9C";
  EXPECT_EQ(r.v1, ~0ull) << "+0x98";
}

// The routine gets no decoder argument and must find the current one itself. Two decoders with
// separate states are laid to tell the current one from the usual kRecord.
TEST(Accessors, TheOutputAddressGoesToTheCurrentDecodersStateUnchanged) {
  GuestTable table;
  UseRows(table, {kSetOutput});
  constexpr u32 kOther = 0x00600100, kOtherState = 0x00680000;
  Put32(kOther + 0x40, kOtherState);
  LayDecoder(kOther, kOtherState);
  // Gives the decoder that is not current a valid state as well, so a write through the wrong one
  // lands in kWork, where the snapshot sees it.
  Put32(kRecord + 0x40, kWork);
  MemorySnapshot snapshot({{kWork, 0x118}, {kOtherState, 0x118}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x00123440});
  CallGuest(ctx, kSetOutput);
  EXPECT_EQ(Get32(kOtherState + 0xD8), 0x00123440u) << "no uncached alias";
  EXPECT_EQ(snapshot.ChangesOutside({{kOtherState + 0xD8, 4}}), "");
}

// ---- the error reporter ----

TEST(ErrorReporter, PrintsWithoutADecoderStateOrTypeZeroFunctionAndCallsTheFunctionOtherwise) {
  struct Case {
    const char* what;
    u32 current, state, function;
    bool callback;
  };
  const Case cases[] = {
      {"no decoder yet", 0, kWork, kCallbackA, false},
      {"a decoder without state", kRecord, 0, kCallbackA, false},
      {"no type-0 function", kRecord, kWork, 0, false},
      {"a type-0 function", kRecord, kWork, kCallbackA, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kReport, kPrint, kInvoke});
    StandIns stand_ins;
    stand_ins.Add(game::kPrintf, StandIns::ReturnsPair(21, 0x2121));
    stand_ins.Add(kCallbackA, StandIns::ReturnsPair(R(0xFFFFFFFE), 0x3434));
    // Eight bytes cover the whole record: the type word 0 and the pointer to the message.
    stand_ins.Capture(kCallbackA, {StandIns::AtRegister(lifted::kA1, 8)});
    // The links are laid one by one instead of through LayDecoder, since the cases need some of
    // them to be zero.
    Put32(game::kCurrentDecoder, k.current);
    Put32(kRecord + 0x40, k.state);
    Put32(kWork + 0x0C, k.function);
    Put32(kWork + 0x10, 0x0A0A0A0A);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMessage});
    const GuestResult r = CallGuest(ctx, kReport, Returns::kWordPair);
    if (k.callback) {
      ASSERT_TRUE(CallsAre(stand_ins, {kCallbackA}));
      const RecordedCall& call = stand_ins.Calls(kCallbackA)[0];
      EXPECT_EQ(call.Arg(0), kRecord);
      EXPECT_EQ(call.Arg(1), kTestSp - 0x20) << "the record at the bottom of the 0x20-byte frame";
      EXPECT_EQ(call.windows[0], (std::vector<u8>{0, 0, 0, 0, 0x00, 0x00, 0x62, 0x00}));
      EXPECT_EQ(call.Arg(2), 0x0A0A0A0Au);
      EXPECT_EQ(r.v0, R(0xFFFFFFFE));
      EXPECT_EQ(r.v1, 0x3434u);
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kPrintf}));
      const RecordedCall& call = stand_ins.Calls(game::kPrintf)[0];
      EXPECT_EQ(call.Arg(0), kPrintFormat);
      EXPECT_EQ(call.Arg(1), kMessage);
      EXPECT_EQ(r.v0, 21u);
      EXPECT_EQ(r.v1, 0x2121u);
    }
    // The 0x20-byte frame starts at kTestSp - 0x20, so +0x10 in it is kTestSp - 0x10. This holds
    // on both paths, whether the report is printed or handed to the callback.
    EXPECT_EQ(Get64(kTestSp - 0x10), Arg32(kReturnSentinel)) << "ra saved at +0x10";
  }
}

// The unchanged return address and stack pointer show a jump, not a nested call: printf's result
// goes directly to whoever called the printing half.
TEST(ErrorReporter, ThePrintingHalfContinuesInPrintfWithTheFormat) {
  GuestTable table;
  UseRows(table, {kPrint});
  StandIns stand_ins;
  stand_ins.Add(game::kPrintf, StandIns::Returns(4));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMessage});
  EXPECT_EQ(CallGuest(ctx, kPrint, Returns::kWord).v0, 4u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kPrintf}));
  const RecordedCall& call = stand_ins.Calls(game::kPrintf)[0];
  EXPECT_EQ(call.Arg(0), kPrintFormat);
  EXPECT_EQ(call.Arg(1), kMessage);
  EXPECT_EQ(call.Ra(), kReturnSentinel) << "printf returns straight to the caller";
  EXPECT_EQ(call.Sp(), kTestSp);
}

TEST(ErrorReporter, TheFormattedReportFormatsOneValueOnItsFrameAndReportsThatText) {
  GuestTable table;
  UseRows(table, {kReportFormatted, kReport, kInvoke});
  StandIns stand_ins;
  // The guest sprintf as the routine formats, for a format with one %d.
  stand_ins.Add(game::kSprintf, [](Context& c) {
    const std::string format = GetString(static_cast<u32>(c.gpr[lifted::kA1]));
    // The format must contain %d, since its position is used unchecked. With -7 the pieces are
    // "motion type ", "-7" and " unknown".
    const std::string text = format.substr(0, format.find("%d")) +
                             std::to_string(static_cast<i32>(c.gpr[lifted::kA2])) +
                             format.substr(format.find("%d") + 2);
    PutString(static_cast<u32>(c.gpr[lifted::kA0]), text);
    c.gpr[lifted::kV0] = text.size();
  });
  stand_ins.Add(kCallbackA, StandIns::Returns(1));
  std::string seen;
  // Reads the text during the call, through the message pointer at +4 of the record, because the
  // buffer is in the reporting routine's frame and does not outlive it.
  stand_ins.Add(kCallbackA, [&seen](Context& c) {
    seen = GetString(Get32(static_cast<u32>(c.gpr[lifted::kA1]) + 4));
    c.gpr[lifted::kV0] = 1;
  });
  LayDecoder();
  Put32(kWork + 0x0C, kCallbackA);
  PutString(kMessage, "motion type %d unknown");
  Context ctx = NewGuestContext();
  // The value -7 comes in as the second argument and must reach sprintf as the third, replacing
  // 0x1111; the fourth is passed on untouched.
  SetArgs(ctx, {kMessage, R(0xFFFFFFF9), 0x1111, 0x5A5A});
  CallGuest(ctx, kReportFormatted, Returns::kWord);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kSprintf, kCallbackA}));
  const RecordedCall& format = stand_ins.Calls(game::kSprintf)[0];
  EXPECT_EQ(format.Arg(0), kTestSp - 0x110) << "the buffer at the bottom of the 0x110-byte frame";
  EXPECT_EQ(format.Arg(1), kMessage);
  EXPECT_EQ(format.Arg(2), R(0xFFFFFFF9));
  EXPECT_EQ(format.Arg(3), 0x5A5Au) << "a3 as the caller left it";
  EXPECT_EQ(seen, "motion type -7 unknown");
}

// ---- the work-area pool ----

constexpr u32 kPool = kWork + 0x108;

// Lays the four words of a pool directly: base, size, next free address and mark. Tests can thus
// start from a partly used pool without running the initialiser.
void LayPool(u32 base, u32 size, u32 next, u32 mark) {
  Put32(kPool + 0x00, base);
  Put32(kPool + 0x04, size);
  Put32(kPool + 0x08, next);
  Put32(kPool + 0x0C, mark);
}

// Walks one pool through its life in order; each call depends on the pool words left by the one
// before.
TEST(WorkPool, InitialiseMarkReleaseAndSpaceLeft) {
  GuestTable table;
  UseRows(table, {kPoolInit, kPoolMark, kPoolRelease, kPoolLeft, kPoolAlloc});
  Poison(kPool, 16);
  Context init = NewGuestContext();
  SetArgs(init, {kPool, 0x00640000, 0x1000});
  CallGuest(init, kPoolInit);
  // In little-endian order these are base 0x00640000, size 0x1000, then next free and mark, both
  // set to the base.
  EXPECT_EQ(GetBytes(kPool, 16), (std::vector<u8>{0x00, 0x00, 0x64, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x64,
                                                  0x00, 0x00, 0x00, 0x64, 0x00}));
  Context left = NewGuestContext();
  SetArgs(left, {kPool});
  EXPECT_EQ(CallGuest(left, kPoolLeft, Returns::kWord).v0, 0x1000u);

  // Mark, two blocks, release: the next block is the first one again.
  Context mark = NewGuestContext();
  SetArgs(mark, {kPool});
  EXPECT_EQ(CallGuest(mark, kPoolMark, Returns::kWord).v0, 0x00640000u);
  u32 first = 0;
  for (int i = 0; i < 2; ++i) {
    Context a = NewGuestContext();
    SetArgs(a, {kPool, 0x100, 64});
    const u32 got = static_cast<u32>(CallGuest(a, kPoolAlloc, Returns::kWord).v0);
    // Only the first address is kept. The two blocks move next free to base + 0x200, so the
    // release has something to undo.
    if (i == 0) first = got;
  }
  EXPECT_EQ(first, 0x00640000u);
  Context release = NewGuestContext();
  SetArgs(release, {kPool});
  EXPECT_EQ(CallGuest(release, kPoolRelease, Returns::kWord).v0, 0x00640000u);
  EXPECT_EQ(Get32(kPool + 0x08), 0x00640000u);
  Context again = NewGuestContext();
  // Size and alignment differ from the first request, yet the address must match it, because the
  // base is already a multiple of 8 and of 64.
  SetArgs(again, {kPool, 0x20, 8});
  EXPECT_EQ(CallGuest(again, kPoolAlloc, Returns::kWord).v0, first);
}

// The block starts at next free rounded up to a multiple of the alignment, and is refused if its
// end passes base + size. In the last case base + 1 rounds up to base + 0x40, and adding 0xFC1
// bytes ends at base + 0x1001, one too far; without the 63-byte gap it would have fitted.
TEST(WorkPool, AllocationAlignsFromNextFreeAndRefusesWhatPassesTheEnd) {
  constexpr u32 B = 0x00640000;
  struct Case {
    const char* what;
    u32 size, next;  // pool size, next free
    u32 n, align;
    u32 block;       // 0: refused
  };
  const Case cases[] = {
      {"the whole pool", 0x1000, B, 0x1000, 1, B},
      {"ending exactly at the end", 0x1000, B + 0x800, 0x800, 8, B + 0x800},
      {"one byte past the end", 0x1000, B + 0x800, 0x801, 8, 0},
      {"one byte of an empty pool", 0x1000, B + 0x1000, 1, 1, 0},
      {"alignment 64 from base + 1", 0x1000, B + 1, 0x10, 64, B + 64},
      {"an alignment that is no power of two", 0x1000, B + 1, 0x10, 24, B + 8},  // 0x640008 = 24 x 0x42AAB
      {"the gap counts against the space", 0x1000, B + 1, 0x1000 - 63, 64, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kPoolAlloc});
    StandIns stand_ins;
    // The nonzero result proves that a refused request returns 0 of its own and does not pass on
    // what the reporter gave back.
    stand_ins.Add(kReport, StandIns::Returns(0x5555));
    // The mark is a value unrelated to the pool, so the later check shows that allocation leaves
    // it alone whether it succeeds or not.
    LayPool(B, k.size, k.next, 0x00ABCDE0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPool, k.n, k.align});
    EXPECT_EQ(CallGuest(ctx, kPoolAlloc, Returns::kWord).v0, k.block);
    EXPECT_EQ(Get32(kPool + 0x0C), 0x00ABCDE0u);
    if (k.block != 0) {
      EXPECT_TRUE(stand_ins.Order().empty());
      // Next free is the exact end of the block, not rounded: a 0x10-byte block at base + 0x40
      // leaves base + 0x50. Alignment is applied by the next request.
      EXPECT_EQ(Get32(kPool + 0x08), k.block + k.n);
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {kReport}));
      const RecordedCall& call = stand_ins.Calls(kReport)[0];
      EXPECT_EQ(call.Arg(0), kPoolFull);
      EXPECT_EQ(call.Arg(1), k.n);
      EXPECT_EQ(call.Arg(2), k.align);
      EXPECT_EQ(call.Arg(3), kPool);
      EXPECT_EQ(Get32(kPool + 0x08), k.next) << "the pool is unchanged";
    }
  }
}

// The request of 16 bytes would fit the empty pool, so the zero alignment is the sole cause of the
// stop.
TEST(WorkPool, AnAlignmentOfZeroTrapsAtTheDivision) {
  GuestTable table;
  UseRows(table, {kPoolAlloc});
  StandIns stand_ins;
  stand_ins.Add(kReport);
  LayPool(0x00640000, 0x1000, 0x00640000, 0x00640000);
  MemorySnapshot snapshot({{kPool, 16}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kPool, 16, 0});
  EXPECT_EQ(Outcome([&] { CallGuest(ctx, kPoolAlloc); }), "Abort 0x0028F0B8 reason 1");
  // The trap comes before any store to the pool and before the report, so the pool words stay as
  // laid and the reporter is not called.
  EXPECT_EQ(snapshot.Describe(), "");
  EXPECT_TRUE(stand_ins.Order().empty());
}

}  // namespace
}  // namespace zo2zori::testing
