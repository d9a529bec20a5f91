// The SDK slice's IOP service clients at their interface: the file client (bind, slots, the
// request layouts of open, close, read, write, lseek and poll, the read end callback), the IOP
// heap client and the module loader, with a stand-in for the RPC call; then each against the
// host's own servers under the scheduler, on the genisoimage disc of the SIF tests, the bytes
// read compared with isoinfo's extract of the same files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/kernel/devices.h"
#include "tests/fixtures/fixture.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace sdk;

// Guest addresses where the tests lay their inputs. A path goes at kPath, with a second name 0x100
// bytes further on where a routine takes two; kData holds argument blocks and values, and takes
// the results a routine stores through a pointer.
constexpr u32 kPath = 0x00300000;
constexpr u32 kData = 0x00310000;

// What the RPC call was handed.
struct RpcCall {
  // The fields follow the argument order of the call: eight in registers, the ninth on the guest
  // stack. The sent bytes are a copy taken when the call was made, which matters for the module
  // loader: it receives into the buffer it sends from, so the reply has replaced the first word by
  // the time a test looks at guest memory.
  u32 client, function, mode, send, send_size, receive, receive_size, callback, ninth;
  std::vector<u8> sent;
};
// Turns a recorded call into named fields. Each register is cut to its low 32 bits, and the sent
// bytes stay empty when no window was captured for the call.
RpcCall CallOf(const RecordedCall& call) {
  return RpcCall{static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(1)), static_cast<u32>(call.Arg(2)),
                 static_cast<u32>(call.Arg(3)), static_cast<u32>(call.Arg(4)), static_cast<u32>(call.Arg(5)),
                 static_cast<u32>(call.Arg(6)), static_cast<u32>(call.Arg(7)), call.Word(0),
                 call.windows.empty() ? std::vector<u8>{} : call.windows[0]};
}

// The RPC call stood in for: the server answers `reply` in the receive buffer and the call
// returns `result`; the send buffer is shown (up to 1040 bytes).
void StandInCall(StandIns& stand_ins, i32 reply, i32 result = 0) {
  // The receive buffer is the sixth argument, so its address is in t1. A negative result writes no
  // reply, so a routine that read the buffer after a failed call would find whatever was there
  // before.
  stand_ins.Add(game::kRpcCall, [reply, result](Context& c) {
    if (result >= 0) Put32(static_cast<u32>(c.gpr[lifted::kT1]), static_cast<u32>(reply));
    c.gpr[lifted::kV0] = R(static_cast<u32>(result));
  });
  // The window starts at the send buffer, the fourth argument in a3. 1040 bytes cover the largest
  // request of these tests, the 1028 bytes of an open with a full path.
  stand_ins.Capture(game::kRpcCall, {StandIns::AtRegister(lifted::kA3, 1040)});
}

// The bind stood in for: the first comes back without a server word, the second with one.
void BindsOnTheSecondTry(StandIns& stand_ins, u32 client, u32 server) {
  // Both tries return 0, so the return value alone cannot tell a caller that it is bound. What
  // ends the retry loop is the server word at offset 36 of the client record, which only the
  // second try fills.
  stand_ins.Add(game::kRpcBind, StandIns::Script({StandIns::Returns(0), [client, server](Context& c) {
                                              Put32(client + 36, server);
                                              c.gpr[lifted::kV0] = 0;
                                            }}));
}

// Letters that run through the alphabet and start over, so that a copy shifted by one or cut at
// the wrong place compares unequal. Text(28) is the 26 letters followed by "ab".
std::string Text(size_t n, char first = 'a') {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>(first + i % 26);
  return s;
}

// ---- file client ----

TEST(FileClient, TheBindStartsTheLayerRetriesUntilBoundAndFreesEverySlot) {
  GuestTable table;
  UseRows(table, {0x00285CE8});
  StandIns stand_ins;
  stand_ins.Add(game::kRpcStart);
  stand_ins.Add(game::kWriteBack);
  BindsOnTheSecondTry(stand_ins, game::kFileClient, 0x180400);
  // 256 bytes are the 16 slots of 16 bytes. With the poison beneath, the loop further down can
  // tell a word the bind cleared from one it never wrote.
  Poison(game::kFileSlots, 256);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // The delay takes 0x100001 passes, 1048577, and the limit lies one above that, so the expected
  // delay fits under it.
  heads.Limit(0x100001 + 1);
  EXPECT_EQ(CallGuest(ctx, 0x00285CE8, Returns::kWord).Word(), 0);
  // The layer is started once, before the first bind and not again for the retry, and the
  // write-back comes only after the bind has succeeded.
  ASSERT_TRUE(CallsAre(stand_ins, {game::kRpcStart, game::kRpcBind, game::kRpcBind, game::kWriteBack}));
  EXPECT_EQ(stand_ins.Calls(game::kRpcStart)[0].Arg(0), 0u);
  const RecordedCall& bind = stand_ins.Calls(game::kRpcBind)[0];
  EXPECT_EQ(bind.Arg(0), game::kFileClient);
  EXPECT_EQ(bind.Arg(1), R(0x80000001));
  EXPECT_EQ(bind.Arg(2), 0u);
  EXPECT_EQ(heads.Count(0x00285CE8), 0x100001u) << "the delay loop between the two binds";
  // A slot is free when its flags word at +4 is 0. The bind clears that word alone: the server
  // descriptor at +0 still holds the poison.
  for (u32 n = 0; n < 16; ++n) {
    EXPECT_EQ(Get32(game::kFileSlots + 16 * n + 4), 0u);
    EXPECT_EQ(Get32(game::kFileSlots + 16 * n), 0xCDCDCDCDu);
  }
  EXPECT_EQ(stand_ins.Calls(game::kWriteBack)[0].Arg(0), game::kFileSideBuffer);
  EXPECT_EQ(stand_ins.Calls(game::kWriteBack)[0].Arg(1), 64u);
  EXPECT_EQ(Get32(game::kFileBound), 1u);

  // A bind call that fails: -1, still not bound.
  ResetRuntime();
  GuestTable again;
  UseRows(again, {0x00285CE8});
  StandIns failing;
  failing.Add(game::kRpcStart);
  // The bind call answers -2 here, but the routine reports its own -1. A failed call ends the bind
  // at once, whereas a call that succeeds without a server word is retried.
  failing.Add(game::kRpcBind, StandIns::Returns(R(0xFFFFFFFE)));
  Context other = NewGuestContext();
  EXPECT_EQ(CallGuest(other, 0x00285CE8, Returns::kWord).Word(), -1);
  EXPECT_EQ(Get32(game::kFileBound), 0u);
}

// The request is a flags word followed by the path and its terminator, so its size is 4 +
// min(length + 1, 1024). The 11 characters of "cdrom0:\A;1" give 4 + 12 = 16 bytes; 1023 and 1500
// characters both give 1028.
TEST(FileClient, OpenSendsTheMaskedFlagsAndAtMost1023CharactersOfThePath) {
  struct Case {
    const char* what;
    std::string path;
    u32 flags;
    i32 reply;
    i32 result;
    u32 sent;  // bytes sent
  };
  const Case cases[] = {
      {"an empty path", "", 1, 3, 0, 5},
      {"a path of 1023 characters", Text(1023), 1, 3, 0, 1028},
      {"a path of 1500 characters", Text(1500), 1, 3, 0, 1028},
      {"flags with top bits", "cdrom0:\\A;1", 0xA0008001, 3, 0, 16},
      {"a negative answer", "cdrom0:\\NONE;1", 1, -2, -2, 19},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kFileOpen, 0x00285C50});
    StandIns stand_ins;
    StandInCall(stand_ins, k.reply);
    // With the bound word already 1, open goes straight to its request, and the one RPC call
    // recorded is the open itself.
    Put32(game::kFileBound, 1);
    PutString(kPath, k.path);
    // The request proper ends at 4 + 1024 = 1028, so the poison reaches 60 bytes beyond it and
    // shows a copy that runs over the path field.
    Poison(game::kFileRequest, 1088);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPath, k.flags});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kFileOpen, Returns::kWord).Word(), k.result);
    ASSERT_EQ(stand_ins.Calls(game::kRpcCall).size(), 1u);
    const RpcCall call = CallOf(stand_ins.Calls(game::kRpcCall)[0]);
    EXPECT_EQ(call.client, game::kFileClient);
    EXPECT_EQ(call.function, 0u);
    EXPECT_EQ(call.mode, 0u);
    EXPECT_EQ(call.send, game::kFileRequest);
    EXPECT_EQ(call.send_size, k.sent);
    EXPECT_EQ(call.receive, game::kFileReply);
    EXPECT_EQ(call.receive_size, 4u);
    EXPECT_EQ(call.callback, 0u);
    EXPECT_EQ(call.ninth, 0u);
    // The top four bits stay on this side: 0xA0008001 goes out as 0x00008001. The slot keeps them,
    // as the check of its two words shows.
    EXPECT_EQ(Get32(game::kFileRequest), k.flags & 0x0FFFFFFF);
    const std::string arrived = GetString(game::kFileRequest + 4, 1024);
    EXPECT_EQ(arrived, k.path.substr(0, 1023));
    EXPECT_EQ(Get8(game::kFileRequest + 4 + static_cast<u32>(arrived.size())), 0u);
    EXPECT_EQ(Get8(game::kFileRequest + 4 + 1024), 0xCDu) << "nothing past the path field";
    // The terminator counts as a copied byte, and the first byte passes no loop head. An empty
    // path copies 1 byte with 0 heads, 11 characters copy 12 with 11 heads, and 1500 characters
    // stop at 1024 with 1023 heads.
    const u32 copied = std::min<u32>(static_cast<u32>(k.path.size()) + 1, 1024);
    EXPECT_EQ(heads.Count(game::kFileOpen), copied - 1) << "a yield point per byte after the first";
    EXPECT_EQ(heads.Count(0x00285C50), 1u) << "slot 0 looked at";
    if (k.result == 0) {
      // The slot pairs the server's descriptor with the caller's flags and the in-use bit
      // 0x10000000, so 0xA0008001 is stored as 0xB0008001. The caller gets the slot's index, 0,
      // and not the server's 3.
      EXPECT_EQ(GetWords(game::kFileSlots, 2), (std::vector<u32>{3, 0x10000000 | k.flags}));
    } else {
      EXPECT_EQ(Get32(game::kFileSlots + 4), 0u) << "the slot is free again";
    }
  }
}

TEST(FileClient, DescriptorsAreTheLowestFreeSlotsAndRunOutAtSixteen) {
  GuestTable table;
  UseRows(table, {game::kFileOpen, 0x00285C50, game::kFileClose, 0x00285CC0});
  StandIns stand_ins;
  // The server answers 40 to every open, so the rising numbers 0 to 15 can only come from the slot
  // table.
  StandInCall(stand_ins, 40);
  Put32(game::kFileBound, 1);
  PutString(kPath, "cdrom0:\\F;1");
  auto open = [] {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPath, 1});
    return CallGuest(ctx, game::kFileOpen, Returns::kWord).Word();
  };
  for (i32 d = 0; d < 16; ++d) EXPECT_EQ(open(), d);
  // The count is taken before the seventeenth open, which has to fail with -19 in the slot search,
  // before a request is built and sent.
  const size_t calls = stand_ins.Calls(game::kRpcCall).size();
  EXPECT_EQ(open(), -19);
  EXPECT_EQ(stand_ins.Calls(game::kRpcCall).size(), calls) << "nothing sent";
  Context close = NewGuestContext();
  SetArgs(close, {2});
  EXPECT_EQ(CallGuest(close, game::kFileClose, Returns::kWord).Word(), 40) << "the server's answer";
  // Close translates its argument: the caller names slot 2, and the request carries the 40 that
  // open stored there.
  EXPECT_EQ(Get32(game::kFileRequest), 40u) << "the server descriptor of slot 2";
  // Slot 2 is the only free one among the 16, so the next open must find it again.
  EXPECT_EQ(open(), 2);
}

// Each routine tests the bound word before the descriptor: a bad descriptor gives -1 while the
// client is unbound and -9 once it is bound.
TEST(FileClient, CallsOnADescriptorCheckTheBindAndTheSlotFirst) {
  GuestTable table;
  UseRows(table, {game::kFileClose, game::kFileSeek, game::kFileServerRead, game::kFileWrite, 0x00286410, 0x00285CC0});
  StandIns stand_ins;
  StandInCall(stand_ins, 0);
  stand_ins.Add(game::kWriteBack);
  stand_ins.Add(game::kRpcStatus);
  // Descriptor 1 is in use, yet it is not among the descriptors tried. Its neighbour 0 is in range
  // but free, and must be refused all the same.
  PutWords(game::kFileSlots + 16, {9, 0x10000001});  // descriptor 1 open
  for (const bool bound : {false, true}) {
    Put32(game::kFileBound, bound ? 1 : 0);
    for (const u32 routine :
         {game::kFileClose, game::kFileSeek, game::kFileServerRead, game::kFileWrite, 0x00286410u}) {
      // One past the last slot, a negative number, and a slot in range that nobody opened. The
      // three take different ways to the same refusal.
      for (const u64 descriptor : {u64{16}, ~u64{0}, u64{0}}) {
        Context ctx = NewGuestContext();
        SetArgs(ctx, {descriptor, kData, 4});
        EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).Word(), bound ? -9 : -1)
            << Hex32(routine) << " descriptor " << static_cast<i64>(descriptor);
      }
    }
  }
  EXPECT_TRUE(stand_ins.Order().empty()) << "nothing sent";
}

// The slot of descriptor 1 with flags.
void OpenSlot(u32 flags) { PutWords(game::kFileSlots + 16, {9, 0x10000000 | flags}); }

// Both requests start with server descriptor, address and count. The fourth word is the side
// buffer for a read; for a write it is the number of bytes up to the next 16-byte boundary, at
// most the count. From an address ending in 3 that is 16 - 3 = 13, or 5 when only 5 bytes are
// written, and 0 from an aligned address.
TEST(FileClient, ReadAndWriteSendTheirRequestsWithTheirWriteBacksAndModes) {
  struct Case {
    const char* what;
    u32 routine;
    u32 flags;
    u32 source;
    u64 count;
    i32 result;
    u32 mode;
    std::vector<u32> request;  // words from +0
    std::vector<std::pair<u32, u32>> write_backs;
  };
  // clang-format off
  const Case cases[] = {
      {"read", 0x00286160, 1, 0x00310000, 100, 77, 0, {9, 0x00310000, 100, game::kFileSideBuffer},
       {{0x00310000, 100}, {game::kFileSideBuffer, 0x90}, {game::kFileRequest, 0x10}}},
      {"read without write-back", 0x00286160, 0x20000001, 0x00310000, 100, 77, 0,
       {9, 0x00310000, 100, game::kFileSideBuffer},
       {{game::kFileSideBuffer, 0x90}, {game::kFileRequest, 0x10}}},
      {"read, no wait", 0x00286160, 0x8001, 0x00310000, 100, 0, 1, {9, 0x00310000, 100, game::kFileSideBuffer},
       {{0x00310000, 100}, {game::kFileSideBuffer, 0x90}, {game::kFileRequest, 0x10}}},
      {"write from 0x1003, 100 bytes", 0x00286290, 2, 0x00311003, 100, 77, 0, {9, 0x00311003, 100, 13},
       {{0x00311003, 100}}},
      {"write from 0x1003, 5 bytes", 0x00286290, 2, 0x00311003, 5, 77, 0, {9, 0x00311003, 5, 5}, {{0x00311003, 5}}},
      {"write from 0x1000", 0x00286290, 0x20000002, 0x00311000, 100, 77, 0, {9, 0x00311000, 100, 0}, {}},
      {"write of a negative count", 0x00286290, 2, 0x00311003, R(0xFFFFFFFC), 77, 0,
       {9, 0x00311003, 0xFFFFFFFC, 0xFFFFFFFC}, {{0x00311003, 0xFFFFFFFC}}},
      {"write, no wait", 0x00286290, 0x8002, 0x00311003, 100, 0, 1, {9, 0x00311003, 100, 13}, {{0x00311003, 100}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {k.routine, 0x00285CC0});
    StandIns stand_ins;
    StandInCall(stand_ins, 77);
    stand_ins.Add(game::kWriteBack);
    Put32(game::kFileBound, 1);
    // Two flag bits steer the call. 0x8000 selects RPC mode 1, in which the routine answers 0
    // instead of the server's 77; 0x20000000 leaves out the write-back of the caller's data, while
    // a read still writes back its side buffer and request.
    OpenSlot(k.flags);
    // Sixteen known bytes, 0xB0 to 0xBF, from the aligned address below the source. A write from
    // 0x00311003 must therefore carry 0xB3 first, and with 13 head bytes 0xBF last.
    for (u32 i = 0; i < 16; ++i) Put8(0x00311000 + i, static_cast<u8>(0xB0 + i));
    Poison(game::kFileRequest, 64);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, k.source, k.count});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), k.result);
    const RpcCall call = CallOf(stand_ins.Calls(game::kRpcCall).at(0));
    const bool read = k.routine == 0x00286160;
    EXPECT_EQ(call.function, read ? 2u : 3u);
    EXPECT_EQ(call.mode, k.mode);
    // A write sends 16 bytes more than a read: the head bytes travel inside the request, behind
    // its four words.
    EXPECT_EQ(call.send_size, read ? 16u : 32u);
    // A read names the end callback and passes the side buffer as that callback's argument in the
    // ninth place. A write has nothing to copy when it ends and names none.
    EXPECT_EQ(call.callback, read ? 0x002860D0u : 0u);
    EXPECT_EQ(call.ninth, read ? game::kFileSideBuffer : 0u);
    ASSERT_EQ(GetWords(game::kFileRequest, static_cast<u32>(k.request.size())), k.request);
    EXPECT_EQ(FirstTwoArgs(stand_ins, game::kWriteBack), k.write_backs);
    if (!read) {
      // The comparison has to be signed. A count of -4 makes the head word 0xFFFFFFFC, which means
      // no head bytes; read as unsigned it would claim all 16.
      const i32 head = static_cast<i32>(k.request[3]);
      for (u32 i = 0; i < 16; ++i) {
        const u8 expected = static_cast<i32>(i) < head ? static_cast<u8>(0xB0 + (k.source & 15) + i) : 0xCD;
        EXPECT_EQ(Get8(game::kFileRequest + 16 + i), expected) << "head byte " << i;
      }
    }
  }
}

TEST(FileClient, LseekPassesItsWordsThroughAndPollTellsWhetherARequestIsInFlight) {
  GuestTable table;
  UseRows(table, {game::kFileSeek, 0x00286410, 0x00285CC0});
  StandIns stand_ins;
  StandInCall(stand_ins, 5000);
  // The first status query reports a request in flight and the second reports none, in step with
  // the two passes of the loop below.
  stand_ins.Add(game::kRpcStatus, StandIns::Script({StandIns::Returns(1), StandIns::Returns(0)}));
  Put32(game::kFileBound, 1);
  OpenSlot(1);
  Context seek = NewGuestContext();
  // 7 is passed as the origin to show that the client forwards the word without checking it; a
  // negative offset arrives unchanged too.
  SetArgs(seek, {1, R(0xFFFFFFF0), 7});
  EXPECT_EQ(CallGuest(seek, game::kFileSeek, Returns::kWord).Word(), 5000);
  EXPECT_EQ(GetWords(game::kFileRequest, 3), (std::vector<u32>{9, 0xFFFFFFF0, 7}));
  const RpcCall call = CallOf(stand_ins.Calls(game::kRpcCall)[0]);
  EXPECT_EQ(call.function, 4u);
  EXPECT_EQ(call.send_size, 12u);
  // Poll in mode 1 stores whether the client has a request in flight; in another mode it answers
  // the last reply word, or 0 on a no-wait descriptor.
  for (const u32 expected : {1u, 0u}) {
    // The poison separates a stored 0 from a result that was never written.
    Put32(kData, 0xCDCDCDCD);
    Context poll = NewGuestContext();
    SetArgs(poll, {1, 1, kData});
    EXPECT_EQ(CallGuest(poll, 0x00286410, Returns::kWord).Word(), 0);
    EXPECT_EQ(Get32(kData), expected);
  }
  EXPECT_EQ(stand_ins.Calls(game::kRpcStatus)[0].Arg(0), game::kFileClient);
  Context last = NewGuestContext();
  SetArgs(last, {1, 0, kData});
  // Nothing new was sent since the seek, so the 5000 is its reply, still in the reply word.
  EXPECT_EQ(CallGuest(last, 0x00286410, Returns::kWord).Word(), 5000);
  // The reply word still holds 5000 after this change of flags, so the 0 that poll answers comes
  // from the no-wait bit alone.
  OpenSlot(0x8001);
  Context no_wait = NewGuestContext();
  SetArgs(no_wait, {1, 0, kData});
  EXPECT_EQ(CallGuest(no_wait, 0x00286410, Returns::kWord).Word(), 0);
  EXPECT_EQ(stand_ins.Calls(game::kRpcCall).size(), 1u) << "poll never sends";
}

TEST(FileClient, AFailedCallAnswersMinusOneAndLeavesTheSlot) {
  GuestTable table;
  UseRows(table, {game::kFileOpen, 0x00285C50, game::kFileClose, 0x00285CC0});
  StandIns stand_ins;
  // The call itself fails, so no reply arrives. This is a different path from a server that
  // answers with a negative number, where open hands that number on and frees the slot.
  StandInCall(stand_ins, 0, -1);
  Put32(game::kFileBound, 1);
  PutString(kPath, "cdrom0:\\F;1");
  Context open = NewGuestContext();
  SetArgs(open, {kPath, 1});
  EXPECT_EQ(CallGuest(open, game::kFileOpen, Returns::kWord).Word(), -1);
  // Open claims its slot before it sends, with the in-use bit alone. The caller's flags are added
  // only after an answer; otherwise the word would be 0x10000001 here.
  EXPECT_EQ(Get32(game::kFileSlots + 4), 0x10000000u) << "claimed, not freed";
  OpenSlot(1);
  Context close = NewGuestContext();
  SetArgs(close, {1});
  EXPECT_EQ(CallGuest(close, game::kFileClose, Returns::kWord).Word(), -1);
  EXPECT_EQ(Get32(game::kFileSlots + 16 + 4), 0x10000001u) << "still open";
}

// The side buffer holds head count, tail count, head address and tail address, then 64 head bytes
// at +16 and 64 tail bytes at +80. That makes 16 + 128 = 0x90 bytes, the size a read writes back.
// Each count is limited to its 64-byte area, and a negative one copies nothing.
TEST(FileClient, TheReadEndCallbackCopiesTheSideBuffersHeadAndTail) {
  struct Case {
    const char* what;
    i32 head, tail;
    u32 head_copied, tail_copied;
  };
  const Case cases[] = {
      {"both counts 0, as the host leaves them", 0, 0, 0, 0},
      {"3 head and 2 tail bytes", 3, 2, 3, 2},
      {"a negative count", -1, 64, 0, 64},
      {"a count past the byte area", 100, 0, 64, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x002860D0});
    PutWords(game::kFileSideBuffer, {static_cast<u32>(k.head), static_cast<u32>(k.tail), 0x00320000, 0x00330000});
    // The bytes run from 1 to 128, so the tail area starts with 65 and none of them equals the
    // poison 0xCD. A byte copied from the wrong area shows by its value.
    for (u32 i = 0; i < 128; ++i) Put8(game::kFileSideBuffer + 16 + i, static_cast<u8>(i + 1));
    Poison(0x00320000, 128);
    Poison(0x00330000, 128);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kFileSideBuffer});
    LoopHeads heads(ctx);
    CallGuest(ctx, 0x002860D0);
    for (u32 i = 0; i < 128; ++i) {
      EXPECT_EQ(Get8(0x00320000 + i), i < k.head_copied ? i + 1 : 0xCD) << "head " << i;
      EXPECT_EQ(Get8(0x00330000 + i), i < k.tail_copied ? i + 65 : 0xCD) << "tail " << i;
    }
    // One loop head for each byte copied: 3 head and 2 tail bytes give 5, and a count of 100 gives
    // 64.
    EXPECT_EQ(heads.Count(0x002860D0), k.head_copied + k.tail_copied);
    // The limiting is done on copies of the counts; the words in the side buffer keep their
    // values, 100 and -1 included.
    EXPECT_EQ(GetWords(game::kFileSideBuffer, 2),
              (std::vector<u32>{static_cast<u32>(k.head), static_cast<u32>(k.tail)}));
  }
}

// ---- IOP heap client ----

TEST(HeapClient, TheBindRetriesUntilBoundAndThenTheStateWordIsZero) {
  GuestTable table;
  UseRows(table, {0x002864A8});
  StandIns stand_ins;
  BindsOnTheSecondTry(stand_ins, game::kHeapClient, 0x180800);
  // A negative state word means not bound, the state in which the client refuses its requests.
  // Starting from it shows that the 0 at the end was written by the bind.
  Put32(game::kHeapState, 0xFFFFFFFF);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Limit(0x100001 + 1);
  EXPECT_EQ(CallGuest(ctx, 0x002864A8, Returns::kWord).Word(), 0);
  ASSERT_EQ(stand_ins.Calls(game::kRpcBind).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kRpcBind)[0].Arg(0), game::kHeapClient);
  EXPECT_EQ(stand_ins.Calls(game::kRpcBind)[0].Arg(1), R(0x80000003));
  EXPECT_EQ(heads.Count(0x002864A8), 0x100001u);
  EXPECT_EQ(Get32(game::kHeapState), 0u);
}

TEST(HeapClient, RequestsAreRefusedWhileTheStateWordIsNegative) {
  GuestTable table;
  UseRows(table, {game::kIopAlloc, game::kIopFree, game::kIopLoad});
  StandIns stand_ins;
  StandInCall(stand_ins, 0x1000);
  Put32(game::kHeapState, 0xFFFFFFFF);
  PutString(kPath, "cdrom0:\\F;1");
  // A refusal is 0 for all three routines. For allocate that is the same answer as a failed call,
  // but free and load answer -1 when their call fails, so their 0 does not by itself prove that
  // anything was sent.
  for (const u32 routine : {game::kIopAlloc, game::kIopFree, game::kIopLoad}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPath, 0x1000});
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).Word(), 0) << Hex32(routine);
  }
  EXPECT_TRUE(stand_ins.Order().empty());
}

// Each request has a buffer of its own. Allocate and free send one word; load sends the
// destination address, the path and its terminator, 4 + length + 1 bytes. The path is cut at 251
// characters, which makes the largest request 4 + 251 + 1 = 256.
TEST(HeapClient, AllocateFreeAndLoadSendTheirRequests) {
  struct Case {
    const char* what;
    u32 routine;
    std::string path;
    i32 call_result;
    i32 result;
    u32 function;
    u32 send;
    u32 sent;
  };
  const Case cases[] = {
      {"allocate", 0x00286538, "", 0, 0x1C1230, 1, 0x01D84840, 4},
      {"allocate, the call failed", 0x00286538, "", -1, 0, 1, 0x01D84840, 4},
      {"free", 0x002865A8, "", 0, 0x1C1230, 2, 0x01D84880, 4},
      {"free, the call failed", 0x002865A8, "", -1, -1, 2, 0x01D84880, 4},
      {"load, an empty path", 0x00286620, "", 0, 0x1C1230, 3, 0x01D848C0, 5},
      {"load, 251 characters", 0x00286620, Text(251), 0, 0x1C1230, 3, 0x01D848C0, 256},
      {"load, 300 characters", 0x00286620, Text(300), 0, 0x1C1230, 3, 0x01D848C0, 256},
      {"load, the call failed", 0x00286620, "x", -1, -1, 3, 0x01D848C0, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {k.routine});
    StandIns stand_ins;
    StandInCall(stand_ins, 0x1C1230, k.call_result);
    Put32(game::kHeapState, 0);
    PutString(kPath, k.path);
    // 0x180 bytes cover the three request buffers together: 0x40 for allocate, 0x40 for free and
    // 0x100 for load.
    Poison(0x01D84840, 0x180);
    Context ctx = NewGuestContext();
    const bool load = k.routine == 0x00286620;
    SetArgs(ctx, {load ? kPath : 0x1C0010, 0x1C2000});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), k.result);
    const RpcCall call = CallOf(stand_ins.Calls(game::kRpcCall).at(0));
    EXPECT_EQ(call.client, game::kHeapClient);
    EXPECT_EQ(call.function, k.function);
    EXPECT_EQ(call.mode, 0u);
    EXPECT_EQ(call.send, k.send);
    EXPECT_EQ(call.send_size, k.sent);
    EXPECT_EQ(call.receive, game::kHeapReply);
    EXPECT_EQ(call.receive_size, 4u);
    EXPECT_EQ(call.callback | call.ninth, 0u);
    if (load) {
      EXPECT_EQ(Get32(k.send), 0x1C2000u);
      EXPECT_EQ(GetString(k.send + 4, 256), k.path.substr(0, 251));
      // Offset 0xFF is 4 + 251, where the terminator of the longest path falls. The byte is
      // cleared for short paths too, although it then lies beyond the bytes sent.
      EXPECT_EQ(Get8(k.send + 0xFF), 0u) << "the field's last byte is always 0";
      if (k.path.size() < 250) {
        EXPECT_EQ(Get8(k.send + 0xFE), 0xCDu) << "the rest of the field is not written";
      }
    } else {
      EXPECT_EQ(Get32(k.send), 0x1C0010u);
    }
  }
}

// ---- module loader ----

// Stand-ins for the C library's copies that do what their callers rely on.
TEST(ModuleLoader, TheFirstRequestBindsUntilTheServerAnswersAndLaterOnesDoNot) {
  GuestTable table;
  UseRows(table, {game::kLoadModule, 0x002867C0, 0x00286700, 0x002867A8});
  StandIns stand_ins;
  CLibraryCopies(stand_ins);
  StandInCall(stand_ins, 1);
  BindsOnTheSecondTry(stand_ins, game::kLoadfileClient, 0x180C00);
  // The loader's bind word runs the other way from the file client's: -1 is unbound and 0 is
  // bound, where the file client has 0 and 1.
  Put32(game::kLoadfileBind, 0xFFFFFFFF);
  PutString(kPath, "cdrom0:\\M.IRX;1");
  auto load = [] {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPath, 0, 0});
    return CallGuest(ctx, game::kLoadModule, Returns::kWord).Word();
  };
  {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPath, 0, 0});
    LoopHeads heads(ctx);
    heads.Limit(0x100001 + 1);
    EXPECT_EQ(CallGuest(ctx, game::kLoadModule, Returns::kWord).Word(), 1);
    EXPECT_EQ(heads.Count(0x00286700), 0x100001u) << "one delay loop between the two binds";
  }
  EXPECT_EQ(Get32(game::kLoadfileBind), 0u);
  ASSERT_EQ(stand_ins.Calls(game::kRpcBind).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kRpcBind)[0].Arg(0), game::kLoadfileClient);
  EXPECT_EQ(stand_ins.Calls(game::kRpcBind)[0].Arg(1), R(0x80000006));
  EXPECT_EQ(load(), 1);
  EXPECT_EQ(stand_ins.Calls(game::kRpcBind).size(), 2u) << "bound: no further bind";
  // F_002867A8 makes the next request bind again; a failed bind answers -0x10000, sends nothing.
  Context unbind = NewGuestContext();
  EXPECT_EQ(CallGuest(unbind, 0x002867A8, Returns::kWord).Word(), 0);
  EXPECT_EQ(Get32(game::kLoadfileBind), 0xFFFFFFFFu);
  // From here on each bind call fails outright. The request must give up with -0x10000 instead of
  // retrying, and leave the bind word at -1 so that a later request tries again.
  stand_ins.Add(game::kRpcBind, StandIns::Returns(R(0xFFFFFFFF)));
  const size_t calls = stand_ins.Calls(game::kRpcCall).size();
  EXPECT_EQ(load(), -0x10000);
  EXPECT_EQ(stand_ins.Calls(game::kRpcCall).size(), calls);
  EXPECT_EQ(Get32(game::kLoadfileBind), 0xFFFFFFFFu);
}

// The request is always 512 bytes: the argument length at 0, the path in 252 bytes at 8 and the
// arguments in 252 bytes at 260. Lengths are held between 0 and 252, so 300 becomes 252 and -16
// becomes 0. Without a block the length passed, 19 in the first case, is ignored and 0 is sent.
TEST(ModuleLoader, AModuleRequestCarriesThePathAndTheArgumentBlock) {
  struct Case {
    const char* what;
    std::string path;
    u64 length;
    bool block;
    u32 length_word;
    u32 copied;  // bytes of the block that arrive
    i32 call_result;
    i32 result;
  };
  const Case cases[] = {
      {"no argument block", "cdrom0:\\M.IRX;1", 19, false, 0, 0, 0, 7},
      {"a block of 5 bytes", "cdrom0:\\M.IRX;1", 5, true, 5, 5, 0, 7},
      {"length 0 with a block", "cdrom0:\\M.IRX;1", 0, true, 0, 0, 0, 7},
      {"length 300", "cdrom0:\\M.IRX;1", 300, true, 252, 252, 0, 7},
      {"a negative length", "cdrom0:\\M.IRX;1", R(0xFFFFFFF0), true, 0, 0, 0, 7},
      {"a path of 251 characters", Text(251), 0, false, 0, 0, 0, 7},
      {"a path of 300 characters", Text(300), 0, false, 0, 0, 0, 7},
      {"the call failed", "x", 0, false, 0, 0, -1, -0x10001},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kLoadModule, 0x002867C0, 0x00286700});
    StandIns stand_ins;
    CLibraryCopies(stand_ins);
    StandInCall(stand_ins, 7, k.call_result);
    Put32(game::kLoadfileBind, 0);
    PutString(kPath, k.path);
    for (u32 i = 0; i < 300; ++i) Put8(kData + i, static_cast<u8>(i + 1));
    Poison(game::kLoadfileBuffer, 512);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPath, k.length, k.block ? kData : 0});
    EXPECT_EQ(CallGuest(ctx, game::kLoadModule, Returns::kWord).Word(), k.result);
    const RpcCall call = CallOf(stand_ins.Calls(game::kRpcCall).at(0));
    EXPECT_EQ(call.client, game::kLoadfileClient);
    EXPECT_EQ(call.function, 0u);
    EXPECT_EQ(call.mode, 0u);
    EXPECT_EQ(call.send, game::kLoadfileBuffer);
    EXPECT_EQ(call.send_size, 512u);
    EXPECT_EQ(call.receive, game::kLoadfileBuffer);
    EXPECT_EQ(call.receive_size, 4u);
    EXPECT_EQ(call.callback | call.ninth, 0u);
    // The checks use the bytes as they were at the call, since the reply 7 has since been written
    // over the length word in the same buffer.
    const std::vector<u8> sent = call.sent;
    const u32 length_word = sent[0] | sent[1] << 8 | sent[2] << 16 | static_cast<u32>(sent[3]) << 24;
    EXPECT_EQ(length_word, k.length_word);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent.data()) + 8), k.path.substr(0, 251));
    // The path field is filled with zeros to its end, unlike the heap client's load request, which
    // leaves the middle of its field as it was.
    for (u32 i = static_cast<u32>(std::min<size_t>(k.path.size(), 251)); i < 252; ++i) {
      EXPECT_EQ(sent[8 + i], 0u) << "path field byte " << i;
    }
    for (u32 i = 0; i < 252; ++i) {
      // Without a block, one 0 byte is stored at the start of the argument field. With a block of
      // length 0 not even that is written, and the poison remains.
      const u8 expected = i < k.copied ? static_cast<u8>(i + 1) : (!k.block && i == 0) ? 0 : 0xCD;
      EXPECT_EQ(sent[260 + i], expected) << "argument byte " << i;
    }
    EXPECT_EQ(Get32(kTestSp - 16 - 96), 0u) << "the ninth argument on the 96-byte frame";
  }
}

TEST(ModuleLoader, TheOtherRequestsReadTheirAnswersAndCheckTheirWidths) {
  GuestTable table;
  UseRows(table, {0x002869C0, 0x00286AB0, 0x00286AD0, 0x00286AF8, 0x00286BE8, 0x00286700});
  StandIns stand_ins;
  CLibraryCopies(stand_ins);
  std::vector<u32> answer = {0xFFFFFFFF, 0};
  // The answer is captured by reference, so the test changes what the server says by assigning to
  // it between calls. Two words are written because the request with two names takes both into the
  // caller's record.
  stand_ins.Add(game::kRpcCall, [&](Context& c) {
    PutWords(static_cast<u32>(c.gpr[lifted::kT1]), {answer[0], answer[1]});
    c.gpr[lifted::kV0] = 0;
  });
  stand_ins.Capture(game::kRpcCall, {StandIns::AtRegister(lifted::kA3, 512)});
  Put32(game::kLoadfileBind, 0);
  PutString(0x0043B348, "FIXED");  // the game's fixed name, as a fixture
  PutString(kPath, "FIRST");
  PutString(kPath + 0x100, "SECOND");
  const u32 record = 0x00340000;
  // Two names: answers in the record, or -0x10003 for a first word of 0.
  PutWords(record, {0xAAAA, 0xBBBB});
  Context names = NewGuestContext();
  SetArgs(names, {kPath, kPath + 0x100, record});
  EXPECT_EQ(CallGuest(names, 0x00286AB0, Returns::kWord).Word(), 0);
  EXPECT_EQ(GetWords(record, 2), (std::vector<u32>{0xFFFFFFFF, 0}));
  RpcCall call = CallOf(stand_ins.Calls(game::kRpcCall).back());
  EXPECT_EQ(call.function, 1u);
  EXPECT_EQ(call.send_size, 512u);
  EXPECT_EQ(call.receive_size, 16u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(call.sent.data()) + 8), "FIRST");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(call.sent.data()) + 260), "SECOND");
  Context fixed = NewGuestContext();
  SetArgs(fixed, {kPath, record});
  // The first word decides: 0 gives -0x10003 and the record stays as it was, even though the
  // second word holds 5. In the call before, 0xFFFFFFFF counted as an answer and was passed on.
  answer = {0, 5};
  PutWords(record, {0xAAAA, 0xBBBB});
  EXPECT_EQ(CallGuest(fixed, 0x00286AD0, Returns::kWord).Word(), -0x10003);
  EXPECT_EQ(GetWords(record, 2), (std::vector<u32>{0xAAAA, 0xBBBB})) << "left untouched";
  call = CallOf(stand_ins.Calls(game::kRpcCall).back());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(call.sent.data()) + 260), "FIXED");
  // One value of IOP memory, read and written by width.
  answer = {0x89AB12EF, 0};
  struct Width {
    u64 code;
    i32 result;
    std::vector<u8> stored;
  };
  // The width codes 0, 1 and 2 stand for 1, 2 and 4 bytes. Of 0x89AB12EF, lowest byte first, they
  // store EF, then EF 12, then EF 12 AB 89. Code 3 is refused with -0x10002 before any call.
  for (const Width& w : {Width{0, 0, {0xEF, 0xCD, 0xCD, 0xCD}}, Width{1, 0, {0xEF, 0x12, 0xCD, 0xCD}},
                         Width{2, 0, {0xEF, 0x12, 0xAB, 0x89}}, Width{3, -0x10002, {0xCD, 0xCD, 0xCD, 0xCD}}}) {
    Poison(kData, 4);
    const size_t before = stand_ins.Calls(game::kRpcCall).size();
    Context read = NewGuestContext();
    SetArgs(read, {0x1C0100, kData, w.code});
    EXPECT_EQ(CallGuest(read, 0x00286AF8, Returns::kWord).Word(), w.result) << "width " << w.code;
    EXPECT_EQ(GetBytes(kData, 4), w.stored) << "width " << w.code;
    ASSERT_EQ(stand_ins.Calls(game::kRpcCall).size(), before + (w.code < 3 ? 1 : 0));
    if (w.code < 3) {
      call = CallOf(stand_ins.Calls(game::kRpcCall).back());
      EXPECT_EQ(call.function, 3u);
      EXPECT_EQ(call.send_size, 32u);
      EXPECT_EQ(call.receive_size, 32u);
    }
    PutWords(kData + 8, {0x11223344});
    Poison(game::kLoadfileBuffer, 16);
    Context write = NewGuestContext();
    SetArgs(write, {0x1C0200, kData + 8, w.code});
    EXPECT_EQ(CallGuest(write, 0x00286BE8, Returns::kWord).Word(), w.result);
    // What was sent (or, with no call, what the buffer holds): the address and width words, also
    // for a bad width, then the value by its width.
    std::vector<u8> sent = GetBytes(game::kLoadfileBuffer, 12);
    // After a call the answer has been written over the start of the buffer, so the captured copy
    // is used. Width 3 makes no call, and there the buffer itself still shows what was prepared.
    if (w.code < 3) sent = CallOf(stand_ins.Calls(game::kRpcCall).back()).sent;
    EXPECT_EQ(WindowWords(std::vector<u8>(sent.begin(), sent.begin() + 8)),
              (std::vector<u32>{0x1C0200, static_cast<u32>(w.code)}));
    const u32 width = w.code == 0 ? 1 : w.code == 1 ? 2 : w.code == 2 ? 4 : 0;
    // 0x11223344 lies in memory as 44 33 22 11, each byte 0x11 below the one before. Past the
    // width the poison must remain.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(sent[8 + i], i < width ? 0x44 - 0x11 * i : 0xCD) << "byte " << i;
    ASSERT_EQ(stand_ins.Calls(game::kRpcCall).size(), before + (w.code < 3 ? 2 : 0));
    if (w.code < 3) {
      call = CallOf(stand_ins.Calls(game::kRpcCall).back());
      EXPECT_EQ(call.function, 2u);
      EXPECT_EQ(call.receive_size, 16u);
    }
  }
}

// ---- against the host's servers ----

class HostServers : public ::testing::Test {
 protected:
  void SetUp() override {
    iso_ = RequireFixture("sif/sif.iso");
    // This return leaves only SetUp, so each test looks at the path again before it uses the disc.
    if (iso_.empty()) return;
    ASSERT_TRUE(GuestDisc().Open(iso_));
    InstallIopServers();
    InstallDevices();
    UseEveryRow();
  }
  // The expected bytes were extracted by another program, so a mistake in the host's own disc
  // reader cannot appear on both sides of the comparison.
  static std::vector<u8> Reference(const std::string& name) {
    const std::string text = ReadFixture(FixturePath(name));
    return std::vector<u8>(text.begin(), text.end());
  }
  std::string iso_;
};

TEST_F(HostServers, TheFileClientOpensSeeksReadsAndClosesADiscFile) {
  if (iso_.empty()) return;
  const std::vector<u8> expected = Reference("sif/FILE.BIN.isoinfo");
  ASSERT_EQ(expected.size(), 5000u);
  Guest guest(kTestEntry + 0x100);
  std::vector<i32> results;
  PutString(kPath, "cdrom0:\\DATA\\FILE.BIN;1");
  PutString(kPath + 0x100, "cdrom0:\\DATA\\NONE.BIN;1");
  // The calls run as a guest routine under the scheduler, where a wait for a server can be served.
  // The lambda only collects results; they are checked after the guest has exited.
  const std::string outcome = guest.RunEntry([&](Context& c) {
    // Nothing has set the bound word, so this first open also starts the layer and binds the
    // client, which the last check of the test confirms.
    const i32 fd = GuestCall(c, game::kFileOpen, {kPath, 1});
    results.push_back(fd);
    results.push_back(GuestCall(c, game::kFileSeek, {R(fd), 0, 2}));
    results.push_back(GuestCall(c, game::kFileSeek, {R(fd), 0, 0}));
    // 6000 bytes are asked of a file of 5000, so the read has to stop at the end of the file and
    // report what it got.
    results.push_back(GuestCall(c, game::kFileServerRead, {R(fd), 0x00400000, 6000}));
    results.push_back(GuestCall(c, game::kFileClose, {R(fd)}));
    results.push_back(GuestCall(c, game::kFileOpen, {kPath + 0x100, 1}));
    // The open of the missing file claimed slot 0 for a while; getting descriptor 0 again shows
    // that it was given back.
    results.push_back(GuestCall(c, game::kFileOpen, {kPath, 1}));
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  EXPECT_EQ(results, (std::vector<i32>{0, 5000, 0, 5000, 0, -2, 0}))
      << "descriptor 0, the size, back to 0, the whole file, closed, not found, descriptor 0 again";
  EXPECT_EQ(GetBytes(0x00400000, 5000), expected);
  EXPECT_EQ(Get32(game::kFileBound), 1u);
}

TEST_F(HostServers, TheHeapClientAllocatesLoadsADiscFileIntoIopMemoryAndFrees) {
  if (iso_.empty()) return;
  const std::vector<u8> expected = Reference("sif/F2100.BIN.isoinfo");
  Guest guest(kTestEntry + 0x100);
  std::vector<i32> results;
  PutString(kPath, "cdrom0:\\DATA\\F2100.BIN;1");
  PutString(kPath + 0x100, "cdrom0:\\DATA\\NONE.BIN;1");
  Put32(game::kHeapState, 0xFFFFFFFF);
  u32 block = 0;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    // The heap client's bind does not start the RPC layer as the file client's does, so the test
    // starts it first.
    GuestCall(c, game::kRpcStart, {0});
    results.push_back(GuestCall(c, game::kIopAlloc, {4096}));  // refused before the bind
    results.push_back(GuestCall(c, 0x002864A8, {}));
    block = static_cast<u32>(GuestCall(c, game::kIopAlloc, {2100}));
    results.push_back(GuestCall(c, game::kIopLoad, {kPath, block}));
    results.push_back(GuestCall(c, game::kIopLoad, {kPath + 0x100, block}));
    results.push_back(GuestCall(c, game::kIopFree, {block}));
    // A request for 256 MB, more than the IOP's memory can hold; allocate answers 0, as it does
    // for a refused request.
    results.push_back(GuestCall(c, game::kIopAlloc, {0x10000000}));
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  EXPECT_EQ(results, (std::vector<i32>{0, 0, 0, -1, 0, 0}))
      << "refused, bound, loaded, not on the disc, freed, no room";
  ASSERT_NE(block, 0u);
  EXPECT_EQ(block % 16, 0u);
  // IOP memory is seen by the guest from 0x1C000000 on, so an IOP address is read there by adding
  // that base. The block has been freed by now, and its bytes are still in place.
  EXPECT_EQ(GetBytes(0x1C000000 + block, static_cast<u32>(expected.size())), expected);
}

TEST_F(HostServers, TheModuleLoaderCountsModulesAndTheOtherProceduresFail) {
  if (iso_.empty()) return;
  Guest guest(kTestEntry + 0x100);
  CLibraryCopies(guest.Stands());
  std::vector<i32> results;
  PutString(kPath, "cdrom0:\\IRX\\ABC.IRX;1");
  PutString(kPath + 0x100, "NAME");
  PutBytes(kData, {1, 2, 3, 4, 5});
  Put32(game::kLoadfileBind, 0xFFFFFFFF);
  const u32 record = 0x00340000;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kRpcStart, {0});
    results.push_back(GuestCall(c, game::kLoadModule, {kPath, 0, kData}));
    results.push_back(GuestCall(c, game::kLoadModule, {kPath, 5, kData}));
    // This routine and the two after it answer 0 although the server did nothing useful. The
    // failure shows only in the data: a first record word of 0xFFFFFFFF, and 0xFFFF as the 2-byte
    // value read.
    results.push_back(GuestCall(c, 0x00286AB0, {kPath, kPath + 0x100, record}));
    results.push_back(GuestCall(c, 0x00286AF8, {0x1C0000, kData + 16, 1}));
    results.push_back(GuestCall(c, 0x00286BE8, {0x1C0000, kData, 2}));
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  EXPECT_EQ(results, (std::vector<i32>{1, 2, 0, 0, 0})) << "module ids count up from 1";
  EXPECT_EQ(GetWords(record, 2), (std::vector<u32>{0xFFFFFFFF, 0}));
  EXPECT_EQ(Get16(kData + 16), 0xFFFFu);
}

}  // namespace
}  // namespace zo2zori::testing
