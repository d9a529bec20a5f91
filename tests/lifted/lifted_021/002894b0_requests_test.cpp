// What the pad and CD/DVD routines of the SDK slice 0x2894b0-0x28db58
// (generated/guest/lifted_021/002894b0.cpp) hand the SIF RPC call, the kernel calls and the
// library's own lock, sync and print routines, and what they make of the answers: each routine
// runs alone in a table of its own rows, every routine it calls is a recording stand-in, and a
// case lists every call the routine makes in order with its arguments, the request bytes the
// stand-in was shown at the moment of the call, the result and the state words afterwards. The
// families: the pad library's queries, the library's frame (semaphores, notification request,
// read progress, the S-command lock and sync), the callback thread and exchange, the no-wait
// N-commands, the S-commands with answer records, and the stream command wrappers over the real
// stream command.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using lifted::Context;

// An argument that is not compared (a frame address the routine chooses itself).
constexpr u64 kAny = u64{1} << 40;

// The CD/DVD library's state block (CdLibState) and its words by offset.
constexpr u32 kState = game::kCdDebugLevel;
// The two bound words read 0 once their client is bound and 0xFFFFFFFF before that. Check zeroes
// the whole block, so a case starts with both clients bound unless its `before` bytes say
// otherwise. The holder word keeps the code of the caller that last took the S-command lock.
constexpr u32 kSHolder = kState + 0x04, kNotifyBound = kState + 0x24, kSBound = kState + 0x34;

// Test fixtures: destinations and a user routine.
constexpr u32 kOut = 0x01C00000, kUserRoutine = 0x01C10000;

// Little-endian bytes of words, and runs of bytes joined.
std::vector<u8> Le(std::initializer_list<u32> words) {
  std::vector<u8> out;
  for (const u32 w : words) {
    // The low byte goes first: 0x12345 becomes 45 23 01 00. Request and answer bytes can then be
    // compared directly with guest memory, whatever the byte order of the host.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(w >> (8 * i)));
  }
  return out;
}
std::vector<u8> Cat(std::initializer_list<std::vector<u8>> parts) {
  std::vector<u8> out;
  // The parts keep their order and nothing is padded, so a field's offset is the sum of the sizes
  // before it. A part left out moves each later field and the comparison fails.
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// The filler has to be the byte that Poison lays on the guest stack, because sema_record expects
// the parts of a frame record that were not written to read as this value.
std::vector<u8> Poisoned(size_t n) { return std::vector<u8>(n, 0xCD); }
std::vector<u8> Count(u8 first, size_t n) {
  std::vector<u8> out;
  // Neighbouring bytes differ, so a copy that is shifted or cut short shows. Count(0x40, 8) gives
  // 0x40 to 0x47; the cast wraps past 0xFF.
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<u8>(first + i));
  return out;
}

// One call a stand-in saw: the routine, its arguments from a0 on (kAny: any), the ninth argument
// (the word at the caller's sp) where it matters, and the bytes of each window that routine is
// shown, in the order the case lists them.
struct Seen {
  u32 routine;
  // Only the arguments listed are compared, so a short list checks a prefix of the real ones.
  // Values are compared with the low 32 bits of the register: a guest -1 must be written
  // 0xFFFFFFFF here, and kAny, being above 32 bits, cannot collide with a real value.
  std::vector<u64> args;
  // Left empty, the word at the caller's sp is not looked at. For the RPC call it is the parameter
  // handed to the end routine, the one argument that no longer fits in the eight registers.
  std::optional<u32> ninth = std::nullopt;
  // These are matched by position with the windows the case lists under `shown` for the same
  // routine. Fewer entries than windows leaves the rest unchecked; more entries than windows must
  // not be listed.
  std::vector<std::vector<u8>> windows = {};
};

// Calls joined: those before a repeated run, the run, those after.
std::vector<Seen> Join(std::vector<Seen> first, const std::vector<Seen>& run, const std::vector<Seen>& last) {
  // `first` is taken by value, so growing it leaves the caller's list as it was and the same run
  // can be joined again for the next case.
  first.insert(first.end(), run.begin(), run.end());
  first.insert(first.end(), last.begin(), last.end());
  return first;
}

// Guest bytes by address: laid before a call, or expected after it.
using Memory = std::vector<std::pair<u32, std::vector<u8>>>;

// One case: the routine with its arguments, the guest bytes laid first, the stand-ins' scripted
// replies and windows, then every stand-in call in order, the result (v0 as a signed word) and
// the guest bytes afterwards. Routines in `real` run for real beside the routine under test;
// `heads` counts the loop-head arrivals where the case asks for them.
struct Case {
  std::string name;
  u32 routine;
  std::vector<u64> args;
  // Laid after the library's start-up state, so an entry here overrides a default word, for
  // instance a semaphore id set to 0xFFFFFFFF to make it missing.
  Memory before;
  // The behaviours of one routine are used up in the order of its calls. The case of 18 binds
  // without a server word lists a single answer and relies on it serving all 18 calls.
  std::vector<std::pair<u32, std::vector<StandIns::Behaviour>>> replies;
  // Windows of the same routine are listed as separate entries, and their order here is the order
  // in which Seen::windows is compared.
  std::vector<std::pair<u32, StandIns::Window>> shown;
  std::vector<Seen> calls;
  // Empty where the routine leaves no meaningful v0, as with the semaphore and thread bodies; v0
  // is then not compared.
  std::optional<i32> result;
  Memory after;
  std::vector<u32> real = {};
  // A negative value means arrivals are not counted. 0 is a real expectation: the sync check with
  // a nonzero argument must not enter its polling loop, while the wait answered 1, 1, 0 arrives
  // three times.
  int heads = -1;
};

// The conversion keeps the sign across all 64 bits, so Answers(-1) fills the register with ones,
// as a negative 32-bit result does on the guest, and signed tests in the routine see it as
// negative.
StandIns::Behaviour Answers(i64 v0) { return StandIns::Returns(static_cast<u64>(v0)); }
// The RPC call's stand-in: the answer bytes written at address, then v0.
StandIns::Behaviour Replies(u32 address, std::vector<u8> bytes, i64 v0 = 0) {
  // The bytes are written even when v0 reports failure. The failure cases depend on that: a
  // plausible answer lies in the buffer and the routine has to ignore it.
  return StandIns::Writes(address, std::move(bytes), Answers(v0));
}
// A bind answered: the client's server word (+36) becomes nonzero.
void Bound(Context& c) {
  Put32(Lo(c, lifted::kA0) + 0x24, 0x00180000);
  c.gpr[lifted::kV0] = 0;
}

// Every routine outside the one under test that the pad and CD/DVD routines call, with the
// answer each gives unless a case scripts it: locks granted, the drive ready (2), nothing busy,
// binds answered, calls succeeding, PollSema taking the semaphore (it answers the id it was given).
std::vector<std::pair<u32, StandIns::Behaviour>> Callees() {
  // The defaults carry a routine down its successful path, so a case scripts only the answer that
  // turns it aside. Some entries, such as 0x0028B5C0 and 0x0028CAA0, are also routines under test;
  // Check leaves those out when their own turn comes.
  return {
      {game::kRpcCall, Answers(0)},
      {game::kRpcBind, Bound},
      {game::kRpcStart, Answers(0)},
      {game::kRpcStatus, Answers(0)},
      {game::kWriteBack, Answers(0)},
      {game::kSignalSema, Answers(0)},
      {game::kWaitSema, Answers(0)},
      {game::kCreateSema, Answers(0)},
      {game::kDeleteSema, Answers(0)},
      {game::kPrintf, Answers(0)},
      {game::kGetThreadId, Answers(0)},
      {game::kCreateThread, Answers(0)},
      {game::kStartThread, Answers(0)},
      {game::kChangeThreadPriority, Answers(0)},
      {0x00282F50, Answers(0)},                                                   // ExitThread
      {0x00283020, Answers(0)},                                                   // ReferThreadStatus
      {0x00283150, Answers(0)},                                                   // iSignalSema
      {0x00283170, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0]; }},  // PollSema
      {0x00289B30, Answers(0)},                                                   // the pad's request-state setter
      {0x0028B5C0, Answers(0)},
      {0x0028B7D0, Answers(0)},
      {0x0028BC20, Answers(1)},
      {0x0028BDA0, Answers(2)},
      {game::kCommandSync, Answers(0)},
      {0x0028CAA0, Answers(0)},
      {0x0028CB08, Answers(1)},
      {0x0028DB58, Answers(0)},
  };
}

std::string Args(const RecordedCall& call, size_t n) {
  std::string out;
  // Only as many arguments are printed as the case compares, since the registers beyond them may
  // hold leftovers that mean nothing for this call.
  for (size_t i = 0; i < n; ++i) out += (i ? ", " : "") + Hex32(static_cast<u32>(call.Arg(static_cast<int>(i))));
  return out;
}

void Check(const Case& k) {
  SCOPED_TRACE(k.name);
  ResetRuntime();    // fresh memory, no stand-in of an earlier case left in place
  GuestTable table;  // sizes 0: no row is taken for a copy of zeroed code
  table.Add(k.routine, GameFunction(k.routine));
  for (const u32 a : k.real) table.Add(a, GameFunction(a));
  table.Register();
  // The library as start-up leaves it: semaphores 7 (N), 8 (S), 9 (callback), owner thread 77.
  for (u32 a = kState; a < kState + 0x5C; a += 4) Put32(a, 0);
  // These ids are what the expected calls rely on: PollSema and SignalSema with 8 belong to the
  // S-command lock, SignalSema with 7 ends an N-command, and WaitSema with 9 is the callback
  // thread's. The callback-pending word follows directly behind the three ids, which lets cases
  // compare all four as one run.
  PutWords(game::kCdNSema, {7, 8, 9});
  Put32(0x01D85640, 77);
  // This comes after the defaults and before the call, so the case's own bytes win over the zeroed
  // block and the ids above.
  for (const auto& [address, bytes] : k.before) PutBytes(address, bytes);
  Poison(kTestSp - 0x400, 0x400);  // the callee's frame: bytes it does not write show
  StandIns s;
  for (auto& [address, behaviour] : Callees()) {
    bool runs = address == k.routine;
    for (const u32 a : k.real) runs = runs || a == address;
    if (!runs) s.Add(address, behaviour);
  }
  for (const auto& [address, script] : k.replies) s.Add(address, StandIns::Script(script));
  std::map<u32, std::vector<StandIns::Window>> windows;
  // Gathered per routine first because Capture is given the whole list for an address at once. The
  // map is used again below for the number of windows each call should carry.
  for (const auto& [address, window] : k.shown) windows[address].push_back(window);
  for (const auto& [address, list] : windows) s.Capture(address, list);
  Context c = NewGuestContext();
  SetArgs(c, {});
  for (size_t i = 0; i < k.args.size(); ++i) SetArg(c, static_cast<int>(i), Arg32(static_cast<u32>(k.args[i])));
  std::optional<LoopHeads> heads;
  // The counter is built only on request, and it is held outside this block so that it lives
  // through the guest call and can be read afterwards.
  if (k.heads >= 0) heads.emplace(c);
  const GuestResult r = CallGuest(c, k.routine, Returns::kWord);
  if (heads) {
    EXPECT_EQ(heads->Heads().size(), static_cast<size_t>(k.heads)) << "loop-head arrivals";
  }
  std::vector<u32> want_order, order;
  for (const Seen& w : k.calls) want_order.push_back(w.routine);
  for (size_t i = 0; i < s.Order().size(); ++i) order.push_back(s.Order()[i]);
  // The whole order is settled before any single call is examined. If it differs, the indexing
  // below could run past the recorded calls, so Check returns here; the assertion leaves only this
  // function, and the caller goes on with its next case.
  ASSERT_EQ(order, want_order) << "the calls made, in order";
  std::map<u32, size_t> nth;
  for (size_t i = 0; i < k.calls.size(); ++i) {
    const Seen& w = k.calls[i];
    // Calls are recorded per routine, so the position in the case is turned into a count for that
    // routine. In the callback thread case WaitSema stands at positions 0, 2, 5 and 6 and takes
    // its records 0, 1, 2 and 3.
    const RecordedCall& call = s.Calls(w.routine)[nth[w.routine]++];
    SCOPED_TRACE("call " + std::to_string(i) + " to " + Hex32(w.routine) + "(" + Args(call, w.args.size()) + ")");
    for (size_t a = 0; a < w.args.size(); ++a) {
      if (w.args[a] != kAny) {
        // Both sides are compared as 32-bit values; the upper half of the guest register is
        // dropped, so a sign-extended -1 matches 0xFFFFFFFF.
        EXPECT_EQ(static_cast<u32>(call.Arg(static_cast<int>(a))), w.args[a]) << "argument " << a;
      }
    }
    if (w.ninth) {
      EXPECT_EQ(call.Word(0), *w.ninth) << "the ninth argument";
    }
    // Guards the indexing in the next line: each call must carry as many captured windows as the
    // case asked for. A routine without windows gets an empty entry from the map and expects none.
    ASSERT_EQ(call.windows.size(), windows[w.routine].size());
    for (size_t n = 0; n < w.windows.size(); ++n) EXPECT_EQ(call.windows[n], w.windows[n]) << "window " << n;
  }
  if (k.result) {
    EXPECT_EQ(r.Word(), *k.result) << "v0";
  }
  for (const auto& [address, bytes] : k.after) {
    // The size of the expected bytes decides how much is read, so a longer run also checks that
    // the neighbouring bytes stayed untouched.
    EXPECT_EQ(GetBytes(address, static_cast<u32>(bytes.size())), bytes) << "at " << Hex32(address);
  }
}

// ---- the pad library's queries ----

TEST(PadQueries, TheCommandCodeAndPortAreSentAndReplyWord12Answers) {
  // Both queries use the pad buffer for sending and receiving. The command code goes to +0, the
  // port to +4 where there is one, and the answer comes back at +12.
  struct Query {
    u32 routine;
    std::vector<u64> args;
    std::vector<u8> fields;  // bytes +0 to +11 of the command buffer as sent
  };
  const Query queries[] = {
      {0x0028A398, {}, Cat({Le({12}), Poisoned(8)})},
      {0x0028A400, {3}, Cat({Le({13, 3}), Poisoned(4)})},
  };
  for (const Query& q : queries) {
    const Seen exchange{game::kRpcCall,
                        {0x01D84F40, 1, 0, game::kPadBuffer, 128, game::kPadBuffer, 128, 0},
                        0,
                        {Cat({q.fields, Poisoned(4)})}};
    // The reply word 0x77 is written in both rounds. With -1 from the call the query must answer
    // 0, which proves that it tests the call's result and does not simply hand on the buffer word.
    for (const bool fails : {false, true}) {
      Check({.name = Hex32(q.routine) + (fails ? " with a failed call" : " answered"),
             .routine = q.routine,
             .args = q.args,
             .before = {{game::kPadBuffer, Poisoned(128)}},
             .replies = {{game::kRpcCall, {Replies(game::kPadBuffer + 12, Le({0x77}), fails ? -1 : 0)}}},
             .shown = {{game::kRpcCall, StandIns::At(game::kPadBuffer, 16)}},
             .calls = {exchange},
             .result = fails ? 0 : 0x77,
             .after = {}});
    }
  }
}

// ---- the library's frame: semaphores, notification request, read progress, S-command lock and sync ----

TEST(CdLibraryFrame, EachRoutineCallsAndAnswersAsTheLibraryFrameDoes) {
  // Followed through a0 because the record lies in the routine's own stack frame, whose address
  // the case does not fix. The bytes have to be taken during the call, as the frame is gone
  // afterwards.
  const StandIns::Window record = StandIns::AtRegister(lifted::kA0, 24);
  // The semaphore parameter record: +4 maximum 1, +8 initial count, +20 option 0, the rest unwritten.
  const auto sema_record = [](u32 initial) { return Cat({Poisoned(4), Le({1, initial}), Poisoned(8), Le({0})}); };
  // A missing N or S semaphore makes the routine create all three, replacing ids that were still
  // valid: {7, missing, 9} becomes {31, -2, 33}, a failed id being stored as it came. The pending
  // word is cleared on that path only. For the notification request, a refused bind and a bind
  // without a server word both lead to another try; success on try 18 still sends, while 18 empty
  // tries answer 0 and leave the bound word and the send word alone.
  const std::vector<Case> cases = {
      {.name = "semaphores present: nothing created",
       .routine = 0x0028B5C0,
       .args = {},
       .before = {{game::kCdCallbackPending, Le({1})}},
       .replies = {},
       .shown = {},
       .calls = {},
       .result = std::nullopt,
       .after = {{game::kCdNSema, Le({7, 8, 9, 1})}}},
      {.name = "N-command semaphore missing: all three created",
       .routine = 0x0028B5C0,
       .args = {},
       .before = {{game::kCdNSema, Le({0xFFFFFFFF, 8, 9, 1})}},
       .replies = {{game::kCreateSema, {Answers(21), Answers(22), Answers(23)}}},
       .shown = {{game::kCreateSema, record}},
       .calls = {{game::kCreateSema, {kAny}, std::nullopt, {sema_record(1)}},
                 {game::kCreateSema, {kAny}, std::nullopt, {sema_record(1)}},
                 {game::kCreateSema, {kAny}, std::nullopt, {sema_record(0)}}},
       .result = std::nullopt,
       .after = {{game::kCdNSema, Le({21, 22, 23, 0})}}},
      {.name = "S-command semaphore missing: all three created",
       .routine = 0x0028B5C0,
       .args = {},
       .before = {{game::kCdNSema, Le({7, 0xFFFFFFFF, 9, 1})}},
       .replies = {{game::kCreateSema, {Answers(31), Answers(-2), Answers(33)}}},
       .shown = {},
       .calls = {{game::kCreateSema, {kAny}}, {game::kCreateSema, {kAny}}, {game::kCreateSema, {kAny}}},
       .result = std::nullopt,
       .after = {{game::kCdNSema, Le({31, 0xFFFFFFFE, 33, 0})}}},
      {.name = "semaphores deleted without a callback thread",
       .routine = 0x0028B648,
       .args = {},
       .before = {{game::kCdCurrentN, Le({4})}},
       .replies = {},
       .shown = {},
       .calls = {{game::kDeleteSema, {7}}, {game::kDeleteSema, {8}}, {game::kDeleteSema, {9}}},
       .result = std::nullopt,
       .after = {{game::kCdCurrentN, Le({4})}, {game::kCdNSema, Le({7, 8, 9})}}},
      {.name = "a callback thread is told to stop first",
       .routine = 0x0028B648,
       .args = {},
       .before = {{game::kCdCallbackThread, Le({5})}, {game::kCdCurrentN, Le({4})}},
       .replies = {},
       .shown = {{game::kSignalSema, StandIns::At(game::kCdCurrentN, 4)}},
       .calls = {{game::kSignalSema, {9}, std::nullopt, {Le({0xFFFFFFFF})}},
                 {game::kDeleteSema, {7}},
                 {game::kDeleteSema, {8}},
                 {game::kDeleteSema, {9}}},
       .result = std::nullopt,
       .after = {{game::kCdCurrentN, Le({0xFFFFFFFF})}}},
      {.name = "notification request on a bound client",
       .routine = 0x0028B7D0,
       .args = {},
       .before = {{0x01D85748, Le({0xCDCDCDCD})}},
       .replies = {},
       .shown = {{game::kRpcCall, StandIns::At(0x01D85748, 4)}},
       .calls = {{game::kRpcStart, {0}},
                 {game::kRpcCall, {0x01D85720, 1, 1, 0, 0, 0, 0, 0x0028B2C0}, 0x01D85748, {Le({11})}}},
       .result = 1,
       .after = {{kNotifyBound, Le({0})}}},
      {.name = "notification request binds its client first",
       .routine = 0x0028B7D0,
       .args = {},
       .before = {{kNotifyBound, Le({0xFFFFFFFF})}},
       .replies = {},
       .shown = {},
       .calls = {{game::kRpcStart, {0}},
                 {game::kRpcBind, {0x01D85720, 0x80000596, 0}},
                 {game::kRpcCall, {0x01D85720, 1, 1, 0, 0, 0, 0, 0x0028B2C0}, 0x01D85748}},
       .result = 1,
       .after = {{kNotifyBound, Le({0})}}},
      {.name = "a refused bind prints its diagnostic and binds again",
       .routine = 0x0028B7D0,
       .args = {},
       .before = {{kNotifyBound, Le({0xFFFFFFFF})}, {game::kCdDebugLevel, Le({1})}},
       .replies = {{game::kRpcBind, {Answers(-1), Bound}}},
       .shown = {},
       .calls = {{game::kRpcStart, {0}},
                 {game::kRpcBind, {0x01D85720, 0x80000596, 0}},
                 {game::kPrintf, {0x0043B5A0}},
                 {game::kRpcBind, {0x01D85720, 0x80000596, 0}},
                 {game::kRpcCall, {0x01D85720, 1, 1}}},
       .result = 1,
       .after = {{kNotifyBound, Le({0})}}},
      {.name = "a server that answers on the 18th try is still used",
       .routine = 0x0028B7D0,
       .args = {},
       .before = {{kNotifyBound, Le({0xFFFFFFFF})}},
       .replies = {{game::kRpcBind,
                    {Answers(0), Answers(0), Answers(0), Answers(0), Answers(0), Answers(0), Answers(0), Answers(0),
                     Answers(0), Answers(0), Answers(0), Answers(0), Answers(0), Answers(0), Answers(0), Answers(0),
                     Answers(0), Bound}}},
       .shown = {},
       .calls = Join({{game::kRpcStart, {0}}}, std::vector<Seen>(18, Seen{game::kRpcBind, {0x01D85720}}),
                     {{game::kRpcCall, {0x01D85720, 1, 1}}}),
       .result = 1,
       .after = {{kNotifyBound, Le({0})}}},
      {.name = "18 tries without a server word give up without sending",
       .routine = 0x0028B7D0,
       .args = {},
       .before = {{kNotifyBound, Le({0xFFFFFFFF})}, {0x01D85748, Le({0xCDCDCDCD})}},
       .replies = {{game::kRpcBind, {Answers(0)}}},
       .shown = {},
       .calls = Join({{game::kRpcStart, {0}}}, std::vector<Seen>(18, Seen{game::kRpcBind, {0x01D85720}}), {}),
       .result = 0,
       .after = {{kNotifyBound, Le({0xFFFFFFFF})}, {0x01D85748, Le({0xCDCDCDCD})}}},
      {.name = "a failed notification call answers 0",
       .routine = 0x0028B7D0,
       .args = {},
       .before = {},
       .replies = {{game::kRpcCall, {Answers(-1)}}},
       .shown = {},
       .calls = {{game::kRpcStart, {0}}, {game::kRpcCall, {0x01D85720}}},
       .result = 0,
       .after = {}},
      {.name = "read progress while a sector read is in flight",
       .routine = 0x0028BE38,
       .args = {},
       .before = {{game::kCdCurrentN, Le({1})}, {game::kCdReadPosition, Le({0x1234})}},
       .replies = {},
       .shown = {},
       .calls = {},
       .result = 0x1234,
       .after = {}},
      {.name = "read progress while a seek is in flight",
       .routine = 0x0028BE38,
       .args = {},
       .before = {{game::kCdCurrentN, Le({4})}, {game::kCdReadPosition, Le({0x1234})}},
       .replies = {},
       .shown = {},
       .calls = {},
       .result = 0,
       .after = {}},
      {.name = "read progress with code 0x101",
       .routine = 0x0028BE38,
       .args = {},
       .before = {{game::kCdCurrentN, Le({0x101})}, {game::kCdReadPosition, Le({0x1234})}},
       .replies = {},
       .shown = {},
       .calls = {},
       .result = 0,
       .after = {}},
      {.name = "S-command sync check: idle",
       .routine = 0x0028CAA0,
       .args = {1},
       .before = {},
       .replies = {},
       .shown = {},
       .calls = {{game::kRpcStatus, {0x01D86AA0}}},
       .result = 0,
       .after = {}},
      {.name = "S-command sync check: in flight",
       .routine = 0x0028CAA0,
       .args = {7},
       .before = {},
       .replies = {{game::kRpcStatus, {Answers(1)}}},
       .shown = {},
       .calls = {{game::kRpcStatus, {0x01D86AA0}}},
       .result = 1,
       .after = {},
       .heads = 0},
      {.name = "S-command sync wait polls until the client is idle",
       .routine = 0x0028CAA0,
       .args = {0},
       .before = {{game::kCdDebugLevel, Le({1})}},
       .replies = {{game::kRpcStatus, {Answers(1), Answers(1), Answers(0)}}},
       .shown = {},
       .calls = {{game::kPrintf, {0x0043B720}},
                 {game::kRpcStatus, {0x01D86AA0}},
                 {game::kRpcStatus, {0x01D86AA0}},
                 {game::kRpcStatus, {0x01D86AA0}}},
       .result = 0,
       .after = {},
       .heads = 3},
      {.name = "S-command lock refused at the poll",
       .routine = 0x0028CB08,
       .args = {26},
       .before = {{kSHolder, Le({3})}},
       .replies = {{0x00283170, {Answers(0)}}},
       .shown = {},
       .calls = {{0x0028B5C0, {}}, {0x00283170, {8}}},
       .result = 0,
       .after = {{kSHolder, Le({3})}}},
      {.name = "S-command lock refused at the poll, with diagnostics",
       .routine = 0x0028CB08,
       .args = {26},
       .before = {{kSHolder, Le({3})}, {game::kCdDebugLevel, Le({1})}},
       .replies = {{0x00283170, {Answers(-1)}}},
       .shown = {},
       .calls = {{0x0028B5C0, {}}, {0x00283170, {8}}, {game::kPrintf, {0x0043B730, 26, 3}}},
       .result = 0,
       .after = {{kSHolder, Le({3})}}},
      {.name = "S-command lock refused while a call is in flight",
       .routine = 0x0028CB08,
       .args = {26},
       .before = {},
       .replies = {{0x0028CAA0, {Answers(1)}}},
       .shown = {},
       .calls = {{0x0028B5C0, {}},
                 {0x00283170, {8}},
                 {0x00283020, {77, 0x01D85648}},
                 {0x0028CAA0, {1}},
                 {game::kSignalSema, {8}}},
       .result = 0,
       .after = {{kSHolder, Le({26})}}},
      {.name = "S-command lock on a bound client",
       .routine = 0x0028CB08,
       .args = {5},
       .before = {},
       .replies = {},
       .shown = {},
       .calls = {{0x0028B5C0, {}},
                 {0x00283170, {8}},
                 {0x00283020, {77, 0x01D85648}},
                 {0x0028CAA0, {1}},
                 {game::kRpcStart, {0}}},
       .result = 1,
       .after = {{kSHolder, Le({5})}}},
      {.name = "S-command lock binds its client, printing a refused bind",
       .routine = 0x0028CB08,
       .args = {5},
       .before = {{kSBound, Le({0xFFFFFFFF})}, {game::kCdDebugLevel, Le({1})}},
       .replies = {{game::kRpcBind, {Answers(-3), Bound}}},
       .shown = {},
       .calls = {{0x0028B5C0, {}},
                 {0x00283170, {8}},
                 {0x00283020, {77, 0x01D85648}},
                 {0x0028CAA0, {1}},
                 {game::kRpcStart, {0}},
                 {game::kRpcBind, {0x01D86AA0, 0x80000593, 0}},
                 {game::kPrintf, {0x0043B758}},
                 {game::kRpcBind, {0x01D86AA0, 0x80000593, 0}}},
       .result = 1,
       .after = {{kSBound, Le({0})}, {kSHolder, Le({5})}}},
  };
  // In the lock cases the holder word shows how far the routine got. Refused at the poll, it keeps
  // the old holder 3. Refused because a call is in flight, it already holds 26, although the
  // semaphore is given back. On success the semaphore stays taken, so no SignalSema appears; the
  // caller has to release it.
  for (const Case& k : cases) Check(k);
}

// ---- the callback exchange, the callback thread's body and its start ----

// The end of an N-command as the end routine leaves it for the callback thread: the reason, and
// callbackPending 1; or the shutdown's stop value.
StandIns::Behaviour Ends(u32 reason) {
  // Installed as WaitSema's behaviour, this plays an N-command ending while the thread sleeps. The
  // reason is captured by value because the lambda runs long after Ends has returned. Pending is
  // set to 1 each time so that the next window can show the thread clearing it.
  return [reason](Context&) {
    Put32(game::kCdCallbackReason, reason);
    Put32(game::kCdCallbackPending, 1);
  };
}
void Stops(Context&) {
  // 0xFFFFFFFF in the current-command word is what makes the thread leave its loop. Without this
  // as the last scripted wait, the thread's loop would go on waiting and the case would not end.
  Put32(game::kCdCurrentN, 0xFFFFFFFF);
  Put32(game::kCdCallbackPending, 1);
}

TEST(CdCallbackThread, TheExchangeTheThreadsPassesAndItsStart) {
  // Shown at each wait and at the thread's exit. The first wait sees the 1 laid by the case, the
  // later ones see 0: the thread clears the word after each wake-up, and after the stop too,
  // before it exits.
  const StandIns::Window pending = StandIns::At(game::kCdCallbackPending, 4);
  const std::vector<u8> one = Le({1}), zero = Le({0});
  // The thread parameter record before anything is written. When the thread already exists all 24
  // bytes must stay like this; on creation the first 4 remain filler and five words follow: entry,
  // stack, stack size, the guest's global pointer and priority.
  const std::vector<u8> parameters = Poisoned(24);
  // The exchange answers the old routine, or 0 without changing anything while a command is busy.
  // In the thread, reason 0 calls nothing. Reason 11 calls the user routine first and then
  // requests the notification again, and that request is also made when no routine is set. The
  // print depends on the debug level alone and comes before the call.
  const std::vector<Case> cases = {
      {.name = "exchange while idle",
       .routine = 0x0028B280,
       .args = {0x00222200},
       .before = {{game::kCdCallbackFunc, Le({0x00123400})}},
       .replies = {},
       .shown = {},
       .calls = {{game::kCommandSync, {1}}},
       .result = 0x00123400,
       .after = {{game::kCdCallbackFunc, Le({0x00222200})}}},
      {.name = "exchange refused while an N-command is busy",
       .routine = 0x0028B280,
       .args = {0x00222200},
       .before = {{game::kCdCallbackFunc, Le({0x00123400})}},
       .replies = {{game::kCommandSync, {Answers(1)}}},
       .shown = {},
       .calls = {{game::kCommandSync, {1}}},
       .result = 0,
       .after = {{game::kCdCallbackFunc, Le({0x00123400})}}},
      {.name = "exchange clearing the routine",
       .routine = 0x0028B280,
       .args = {0},
       .before = {{game::kCdCallbackFunc, Le({kUserRoutine})}},
       .replies = {},
       .shown = {},
       .calls = {{game::kCommandSync, {1}}},
       .result = static_cast<i32>(kUserRoutine),
       .after = {{game::kCdCallbackFunc, Le({0})}}},
      {.name = "the thread runs the routine for each reason, sends the notification again after 11 and stops",
       .routine = 0x0028B378,
       .args = {0},
       .before = {{game::kCdCallbackFunc, Le({kUserRoutine})}, {game::kCdCallbackPending, one}},
       .replies = {{game::kWaitSema, {Ends(4), Ends(11), Ends(0), Stops}}, {kUserRoutine, {Answers(0)}}},
       .shown = {{game::kWaitSema, pending}, {0x00282F50, pending}},
       .calls = {{game::kWaitSema, {9}, std::nullopt, {one}},
                 {kUserRoutine, {4}},
                 {game::kWaitSema, {9}, std::nullopt, {zero}},
                 {kUserRoutine, {11}},
                 {0x0028B7D0, {}},
                 {game::kWaitSema, {9}, std::nullopt, {zero}},
                 {game::kWaitSema, {9}, std::nullopt, {zero}},
                 {0x00282F50, {}, std::nullopt, {zero}}},
       .result = std::nullopt,
       .after = {{game::kCdCallbackPending, zero}}},
      {.name = "without a routine the thread prints, sends the notification again and stops",
       .routine = 0x0028B378,
       .args = {0},
       .before = {{game::kCdDebugLevel, Le({1})}},
       .replies = {{game::kWaitSema, {Ends(11), Stops}}},
       .shown = {},
       .calls = {{game::kWaitSema, {9}},
                 {game::kPrintf, {0x0043B578, 0, 11}},
                 {0x0028B7D0, {}},
                 {game::kWaitSema, {9}},
                 {0x00282F50, {}}},
       .result = std::nullopt,
       .after = {{game::kCdCallbackPending, zero}}},
      {.name = "the print names the routine and the reason before the call",
       .routine = 0x0028B378,
       .args = {0},
       .before = {{game::kCdDebugLevel, Le({2})}, {game::kCdCallbackFunc, Le({kUserRoutine})}},
       .replies = {{game::kWaitSema, {Ends(6), Stops}}, {kUserRoutine, {Answers(0)}}},
       .shown = {},
       .calls = {{game::kWaitSema, {9}},
                 {game::kPrintf, {0x0043B578, kUserRoutine, 6}},
                 {kUserRoutine, {6}},
                 {game::kWaitSema, {9}},
                 {0x00282F50, {}}},
       .result = std::nullopt,
       .after = {}},
      {.name = "a thread that exists only gets the new priority",
       .routine = 0x0028B450,
       .args = {30, 0x01D00000, 0x4000},
       .before = {{game::kCdCallbackThread, Le({5})}, {0x01D85678, parameters}},
       .replies = {},
       .shown = {},
       .calls = {{game::kChangeThreadPriority, {5, 30}}},
       .result = 0,
       .after = {{game::kCdCallbackThread, Le({5})}, {0x01D85678, parameters}}},
      {.name = "the thread is created from the parameter record and started",
       .routine = 0x0028B450,
       .args = {30, 0x01D00000, 0x4000},
       .before = {{0x01D85678, parameters}},
       .replies = {{game::kGetThreadId, {Answers(33)}}, {game::kCreateThread, {Answers(44)}}},
       .shown = {{game::kCreateThread, StandIns::AtRegister(lifted::kA0, 24)}},
       .calls = {{game::kGetThreadId, {}},
                 {0x00283020, {33, 0x01D85648}},
                 {game::kCreateThread,
                  {0x01D85678},
                  std::nullopt,
                  {Cat({Poisoned(4), Le({0x0028B378, 0x01D00000, 0x4000, 0x00445470, 30})})}},
                 {game::kStartThread, {44, 0}}},
       .result = 1,
       .after = {{game::kCdCallbackThread, Le({44})}, {0x01D85640, Le({33})}}},
      {.name = "a failed creation is kept and started all the same",
       .routine = 0x0028B450,
       .args = {30, 0x01D00000, 0x4000},
       .before = {},
       .replies = {{game::kCreateThread, {Answers(-1)}}},
       .shown = {},
       .calls = {{game::kGetThreadId, {}},
                 {0x00283020, {0, 0x01D85648}},
                 {game::kCreateThread, {0x01D85678}},
                 {game::kStartThread, {0xFFFFFFFF, 0}}},
       .result = 1,
       .after = {{game::kCdCallbackThread, Le({0xFFFFFFFF})}}},
  };
  // The last case fixes behaviour that is easily changed by accident: a creation answering -1 is
  // stored as the thread id and passed on to StartThread, and the routine still answers 1.
  for (const Case& k : cases) Check(k);
}

// ---- the no-wait N-commands ----

TEST(CdNCommands, TheRequestTheCallAndTheStateLeftForTheEndRoutine) {
  // Guest address of the three mode bytes that the read command takes by pointer in its fourth
  // argument.
  constexpr u32 kMode = 0x01C20000;
  struct Command {
    u32 routine;
    std::vector<u64> args;
    // Three separate numberings meet here: the code given to the lock, the code left in the
    // current-command word and the function number of the RPC call. For 0x0028C7B0 they are 10, 5
    // and 6, so one cannot be derived from another by reuse.
    u32 lock, code, function, send, size;
    std::vector<Seen> write_backs;  // before the call
    // The read request is 24 bytes: three words, the three mode bytes, one byte that is not
    // written and keeps its filler, and two addresses. 12 + 4 + 8 makes up the size that is
    // written back and sent.
    std::vector<u8> request;        // the send area as the call is made
    bool prints;                    // the diagnostic after a successful send
  };
  // clang-format off
  const Command commands[] = {
      {0x0028C310, {100, 3, 0x00100000, kMode}, 5, 1, 13, game::kCdReadRequest, 24,
       {{game::kWriteBack, {game::kCdReadRequest, 24}}},
       Cat({Le({100, 3, 0x00100000}), {2, 1, 3, 0xCD}, Le({game::kCdReadFixup, game::kCdReadPosition})}), true},
      {0x0028C6C8, {0xFFFFFFF0}, 9, 4, 5, 0x01D86650, 4, {{game::kWriteBack, {0x01D86650, 4}}}, Le({0xFFFFFFF0}),
       false},
      {0x0028C7B0, {}, 10, 5, 6, 0, 0, {}, {}, false},
      {0x0028C870, {}, 11, 6, 7, 0, 0, {}, {}, false},
      {0x0028C938, {}, 12, 7, 8, 0, 0, {}, {}, false},
  };
  // clang-format on

  const std::vector<u8> poison = Poisoned(4);
  for (const Command& m : commands) {
    // The state words start as filler rather than 0, so the refused cases can tell a word that was
    // left alone from one that was cleared.
    const Memory before = {{kMode, {2, 1, 3}},
                           {game::kCdCurrentN, poison},
                           {game::kCdCallbackPending, poison},
                           {game::kCdReadRequest, Poisoned(24)},
                           {game::kCdReadPosition, poison},
                           {0x01D86650, poison}};
    // The state words are looked at during the call because this call does not wait: the end
    // routine may run at any time after it, and it must find the command code and the pending flag
    // already in place.
    std::vector<std::pair<u32, StandIns::Window>> shown = {{game::kRpcCall, StandIns::At(game::kCdCurrentN, 4)},
                                                           {game::kRpcCall, StandIns::At(game::kCdCallbackPending, 4)}};
    std::vector<std::vector<u8>> at_call = {Le({m.code}), Le({1})};
    // Three of the commands send no data. They have neither a request to compare nor a window, and
    // their call passes 0 for both the send address and the size.
    if (m.size != 0) {
      shown.push_back({game::kRpcCall, StandIns::At(m.send, m.size)});
      at_call.push_back(m.request);
    }
    // Mode 1 returns without waiting. 0x0028B2C0 is passed as the end routine, and the ninth
    // argument hands it the address of the current-command word.
    const Seen call{
        game::kRpcCall, {0x01D85940, m.function, 1, m.send, m.size, 0, 0, 0x0028B2C0}, game::kCdCurrentN, at_call};
    const Seen take{0x0028BC20, {m.lock}};
    const Seen release{game::kSignalSema, {7}};
    // The sequence shared by each case that reaches the call: readiness, lock, write-back where
    // there is a request, then the call. The release is not part of it, since a print may come in
    // between.
    const std::vector<Seen> issue = Join({{0x0028BDA0, {}}, take}, m.write_backs, {call});
    // The request area and the read position as a call that was not refused leaves them.
    Memory sent_area = {{game::kCdReadPosition, poison}};
    if (m.size != 0) sent_area.push_back({m.send, m.request});
    // Expected after both kinds of refusal: neither the state words nor the request areas may have
    // been touched before the drive check and the lock have passed.
    const Memory untouched = {{game::kCdCurrentN, poison},
                              {game::kCdCallbackPending, poison},
                              {game::kCdReadRequest, Poisoned(24)},
                              {game::kCdReadPosition, poison},
                              {0x01D86650, poison}};
    auto with = [](Memory a, const Memory& b) {
      a.insert(a.end(), b.begin(), b.end());
      return a;
    };
    auto debug_on = before;
    debug_on.push_back({game::kCdDebugLevel, Le({1})});
    const std::string name = Hex32(m.routine);
    // Answering 1 means that the command was sent, not that it has finished. The semaphore is
    // released straight away, while the code and the pending flag stay set.
    Check({.name = name + " sent",
           .routine = m.routine,
           .args = m.args,
           .before = before,
           .replies = {},
           .shown = shown,
           .calls = Join(issue, {release}, {}),
           .result = 1,
           .after = with({{game::kCdCurrentN, Le({m.code})}, {game::kCdCallbackPending, Le({1})}}, sent_area)});
    // Only the read command prints here, after the call and before the release. The other four
    // make the same calls as without diagnostics.
    Check({.name = name + " sent with diagnostics on",
           .routine = m.routine,
           .args = m.args,
           .before = debug_on,
           .replies = {},
           .shown = shown,
           .calls = Join(issue, m.prints ? std::vector<Seen>{{game::kPrintf, {0x0043B6E8}}} : std::vector<Seen>{},
                         {release}),
           .result = 1,
           .after = {{game::kCdCurrentN, Le({m.code})}}});
    // The code and the pending flag were set before the call, so a failure has to take them back:
    // both end at 0, not at their earlier filler. Otherwise the library would seem busy with a
    // command that will not end. The request bytes stay and the semaphore is still released.
    Check({.name = name + " with a failed call",
           .routine = m.routine,
           .args = m.args,
           .before = before,
           .replies = {{game::kRpcCall, {Answers(-1)}}},
           .shown = shown,
           .calls = Join(issue, {release}, {}),
           .result = 0,
           .after = with({{game::kCdCurrentN, Le({0})}, {game::kCdCallbackPending, Le({0})}}, sent_area)});
    // The drive check comes before the lock, so a refusal here has nothing to release. 6 stands
    // for an answer other than the 2 that means ready.
    Check({.name = name + " while the drive is not ready",
           .routine = m.routine,
           .args = m.args,
           .before = before,
           .replies = {{0x0028BDA0, {Answers(6)}}},
           .shown = shown,
           .calls = {{0x0028BDA0, {}}},
           .result = 0,
           .after = untouched});
    // A refused lock means the semaphore was not taken, so there must be no SignalSema; an extra
    // one would release it on behalf of its real holder.
    Check({.name = name + " locked out",
           .routine = m.routine,
           .args = m.args,
           .before = before,
           .replies = {{0x0028BC20, {Answers(0)}}},
           .shown = shown,
           .calls = {{0x0028BDA0, {}}, take},
           .result = 0,
           .after = untouched});
  }
}

// ---- the S-commands with answer records ----

TEST(CdSCommands, TheAnswerRecordIsCopiedOutAndItsResultWordReturned) {
  struct Command {
    u32 routine, lock, function, receive;
  };
  // The receive size includes the two leading words, so 16 and 24 leave 8 and 16 data bytes to
  // copy out.
  const Command commands[] = {{0x0028D3C0, 4, 6, 16}, {0x0028D498, 5, 26, 24}};
  for (const Command& m : commands) {
    // The answer: result word, second word, then the data bytes.
    const std::vector<u8> answer = Cat({Le({0x11, 0x22222222}), Count(0x40, m.receive - 8)});
    // With 8 data bytes the expected output is 1 filler byte, 8 data bytes and 55 filler bytes,
    // together the 0x40 bytes before the second word. With 16 the tail is 47. A copy that is
    // aligned down or runs too far changes the filler.
    const u32 data = m.receive - 8;
    const Memory before = {{kOut, Poisoned(0x48)}};
    const Memory untouched = {{kOut, Poisoned(0x48)}};
    // Nothing is sent. Mode 0 waits for the answer, so the routine can copy from the receive area
    // before it releases the lock.
    const Seen call{game::kRpcCall, {0x01D86AA0, m.function, 0, 0, 0, 0x01D86680, m.receive, 0}, 0};
    const Seen take{0x0028CB08, {m.lock}};
    const Seen release{game::kSignalSema, {8}};
    const std::string name = Hex32(m.routine);
    // The data bytes go to a0 at an odd address, the second word to a1.
    Check({.name = name + " answered",
           .routine = m.routine,
           .args = {kOut + 1, kOut + 0x40},
           .before = before,
           .replies = {{game::kRpcCall, {Replies(0x01D86680, answer)}}},
           .shown = {},
           .calls = {take, call, release},
           .result = 0x11,
           .after = {{kOut, Cat({Poisoned(1), Count(0x40, data), Poisoned(0x40 - 1 - data)})},
                     {kOut + 0x40, Le({0x22222222})},
                     {kOut + 0x44, Poisoned(4)}}});
    // The full answer lies in the receive area here as well, yet neither output may be written and
    // the result is 0 instead of 0x11. The lock was taken, so it must still be released.
    Check({.name = name + " with a failed call",
           .routine = m.routine,
           .args = {kOut + 1, kOut + 0x40},
           .before = before,
           .replies = {{game::kRpcCall, {Replies(0x01D86680, answer, -1)}}},
           .shown = {},
           .calls = {take, call, release},
           .result = 0,
           .after = untouched});
    // Without the lock the shared receive area is not used, and semaphore 8 is not signalled
    // because this routine does not hold it.
    Check({.name = name + " refused by the lock",
           .routine = m.routine,
           .args = {kOut + 1, kOut + 0x40},
           .before = before,
           .replies = {{0x0028CB08, {Answers(0)}}},
           .shown = {},
           .calls = {take},
           .result = 0,
           .after = untouched});
  }
}

// ---- the stream command wrappers, over the real stream command ----

TEST(CdStreamCommands, EachWrapperSendsItsWordsAndCodeAndSetsTheFlagFirst) {
  struct Command {
    u32 routine;
    std::vector<u64> args;
    std::vector<u32> words;    // words 0-2 and the stream command code
    // 0x55 is neither of the values the wrappers write, so it separates a wrapper that leaves the
    // flag alone from one that sets it to 0 or 1.
    u32 active;                // streamActive afterwards (0x55: not changed)
    std::vector<Seen> prints;  // the wrapper's own diagnostic at debugLevel 3
  };
  // The wrappers differ in three things: how many of their arguments fill the three words (unused
  // ones are sent as 0), the command code from 4 to 8, and the flag. Code 8 sets the flag to 1,
  // codes 5 and 7 set it to 0, codes 4 and 6 leave it.
  const Command commands[] = {
      {0x0028D820, {0x100, 0x200, 0x300}, {0x100, 0x200, 0x300, 5}, 0, {}},
      {0x0028D888, {0x12345}, {0x12345, 0, 0, 4}, 0x55, {}},
      {0x0028DA68, {}, {0, 0, 0, 7}, 0, {{game::kPrintf, {0x0043B8D0}}}},
      {0x0028DAB8, {}, {0, 0, 0, 8}, 1, {{game::kPrintf, {0x0043B8E8, 3}}}},
      {0x0028DB10, {}, {0, 0, 0, 6}, 0x55, {{game::kPrintf, {0x0043B900}}}},
  };
  for (const Command& m : commands) {
    const Memory before = {{game::kCdStreamActive, Le({0x55})},
                           {game::kCdStreamReadMode, {4, 5, 6, 7}},
                           {game::kCdStreamSend, Poisoned(20)},
                           {0x01D856C0, Poisoned(4)}};
    auto debug_on = before;
    debug_on.push_back({game::kCdDebugLevel, Le({3})});
    // The flag is shown beside the request so that its value at the moment of the call is checked
    // too, not just the one left at the end.
    const std::vector<std::pair<u32, StandIns::Window>> shown = {
        {game::kRpcCall, StandIns::At(game::kCdStreamSend, 20)},
        {game::kRpcCall, StandIns::At(game::kCdStreamActive, 4)}};
    // Four words, three mode bytes and one byte not written make the 20 bytes sent. The mode area
    // holds 4, 5, 6, 7; the 7 must not be copied, so the last byte keeps its filler.
    const std::vector<u8> request = Cat({Le({m.words[0], m.words[1], m.words[2], m.words[3]}), {4, 5, 6}, Poisoned(1)});
    const Seen take{0x0028BC20, {15}};
    const Seen write_back{game::kWriteBack, {game::kCdStreamSend, 20}};
    // The stream command goes through the same client as the N-commands but with mode 0, so it
    // waits, and its one result word comes back in the 4-byte receive area.
    const Seen call{
        game::kRpcCall, {0x01D85940, 9, 0, game::kCdStreamSend, 20, 0x01D856C0, 4, 0}, 0, {request, Le({m.active})}};
    const Seen release{game::kSignalSema, {7}};
    const StandIns::Behaviour reply = Replies(0x01D856C0, Le({0x00012345}));
    const std::pair<u32, std::vector<u8>> active{game::kCdStreamActive, Le({m.active})};
    const std::string name = Hex32(m.routine);
    // With 0x0028DB58 running for real, the recorded calls are those of wrapper and stream command
    // together, and the request is checked as it is really sent, not as the wrapper passes it on.
    Check({.name = name + " answered",
           .routine = m.routine,
           .args = m.args,
           .before = before,
           .replies = {{game::kRpcCall, {reply}}},
           .shown = shown,
           .calls = {take, write_back, call, release},
           .result = 0x00012345,
           .after = {active, {game::kCdStreamSend, request}},
           .real = {0x0028DB58}});
    // The wrapper's own print comes before the lock is taken, so it leads the list. Two prints of
    // the stream command follow between lock and write-back, and one more after the successful
    // call but before the release.
    Check({.name = name + " answered with diagnostics on",
           .routine = m.routine,
           .args = m.args,
           .before = debug_on,
           .replies = {{game::kRpcCall, {reply}}},
           .shown = shown,
           .calls = Join(m.prints,
                         {take,
                          {game::kPrintf, {0x0043B918}},
                          {game::kPrintf, {0x0043B930}},
                          write_back,
                          call,
                          {game::kPrintf, {0x0043B6E8}},
                          release},
                         {}),
           .result = 0x00012345,
           .after = {active},
           .real = {0x0028DB58}});
    // The result is 0 whatever the receive area holds, and the semaphore is released. The flag
    // keeps the wrapper's new value; a failed call does not bring back the old one.
    Check({.name = name + " with a failed call",
           .routine = m.routine,
           .args = m.args,
           .before = before,
           .replies = {{game::kRpcCall, {Answers(-1)}}},
           .shown = shown,
           .calls = {take, write_back, call, release},
           .result = 0,
           .after = {active},
           .real = {0x0028DB58}});
    // The flag is set before the lock is tried, so it changes even though nothing is sent:
    // 0x0028DAB8 leaves 1 behind and answers 0. The send area must still be filler, which shows
    // that it is written only under the lock.
    Check({.name = name + " refused by the lock",
           .routine = m.routine,
           .args = m.args,
           .before = before,
           .replies = {{0x0028BC20, {Answers(0)}}},
           .shown = shown,
           .calls = {take},
           .result = 0,
           .after = {active, {game::kCdStreamSend, Poisoned(20)}},
           .real = {0x0028DB58}});
  }
}

}  // namespace
