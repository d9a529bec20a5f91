// The memory card client at its interface: every operation's request fields byte for byte, its
// one RPC call without waiting and its command number; refusals while a request is pending and
// before start-up; the write's head and aligned part; start-up with its version check; sync; the
// end callbacks. Then the whole client against the runtime's own memory card server over a host
// folder under the scheduler: files and folders really made, written, read, listed and deleted,
// the rename answered without a change, and a write the host cannot complete reported as failed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/iop/cdvd.h"
#include "host/iop/mc2.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_021/slice_kit.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/support/folders.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace slice021;
namespace fs = std::filesystem;

constexpr u32 kBuffers = 0x00296088;
constexpr u32 kReadEnd = 0x002962F0;
constexpr u32 kInfoEnd = 0x00296680;
constexpr u32 kChangeEnd = 0x00296908;
constexpr u32 kDelete = 0x00296B08;
constexpr u32 kRequest10 = 0x00296BE0;
constexpr u32 kSetInfo = 0x00296C70;
constexpr u32 kRename = 0x00296DC8;
constexpr u32 kRequest17 = 0x00296EC8;
constexpr u32 kRequest18 = 0x00296F58;

constexpr u32 kName = 0x00300000;
// Lies 0x400 bytes after kName, which leaves room there for a full 1024-byte name. The server test
// packs several short names into that room, 0x40 bytes apart.
constexpr u32 kName2 = 0x00300400;
constexpr u32 kData = 0x00310000;
constexpr u32 kOut = 0x00320000;  // the caller's words and tables

// The routines of this client, all rows of the strict tables.
const std::initializer_list<u32> kRows = {game::kMcStartUp,
                                          kBuffers,
                                          game::kMcOpen,
                                          game::kMcMakeDirectory,
                                          game::kMcClose,
                                          game::kMcSeek,
                                          kReadEnd,
                                          game::kMcRead,
                                          game::kMcWrite,
                                          game::kMcSync,
                                          kInfoEnd,
                                          game::kGetInfo,
                                          game::kGetDir,
                                          kChangeEnd,
                                          game::kMcChangeDirectory,
                                          game::kMcProcedure16,
                                          kDelete,
                                          kRequest10,
                                          kSetInfo,
                                          kRename,
                                          kRequest17,
                                          kRequest18};

// The RPC call stood in for: it returns `result` and, when that is 0, answers `reply` in the
// receive buffer; the send buffer is shown (1044 bytes).
void StandInCall(StandIns& stand_ins, i32 result = 0, i32 reply = 0) {
  // The receive buffer's address arrives in t1. On a failing result the buffer is left alone, so a
  // test that expects a failure cannot pass on an answer that was never given.
  stand_ins.Add(game::kRpcCall, [result, reply](Context& c) {
    if (result == 0) Put32(static_cast<u32>(c.gpr[lifted::kT1]), static_cast<u32>(reply));
    c.gpr[lifted::kV0] = sdk::R(static_cast<u32>(result));
  });
  // 1044 is the longer of the two request sizes: 0x14 bytes of words plus a 1024-byte name field.
  // Short requests fill 48 bytes of the captured range.
  stand_ins.Capture(game::kRpcCall, {StandIns::AtRegister(lifted::kA3, 1044)});
}

// A ready library: initialised, nothing pending, the request areas poisoned.
void ReadyLibrary() {
  // Any nonzero value counts as initialised here; other tests use 1. The poison is written last,
  // so the two words set first must lie outside the poisoned range or they would be overwritten.
  Put32(game::kMcInitialised, 0x00180400);
  Put32(game::kMcPending, 0);
  Poison(game::kMcEntry, 0x1D89ECC - game::kMcEntry);
}

// Repeats 26 characters in order from `first`, so Letters(28) ends in "AB" and a shifted copy does
// not match. With a start after 'A' the run goes past 'Z'.
std::string Letters(size_t n, char first = 'A') {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>(first + i % 26);
  return s;
}

// The bytes of a request field: a little-endian word or a name field (bounded copy of 1023
// bytes, zero-filled) with its last byte 0.
struct Expect {
  u32 address;
  std::vector<u8> bytes;
};
// The low byte comes first: 0x203 becomes 03 02 00 00. Building the bytes by shifts keeps the
// expectation independent of the host's byte order.
Expect Word(u32 address, u32 value) {
  return Expect{address, {static_cast<u8>(value), static_cast<u8>(value >> 8), static_cast<u8>(value >> 16),
                          static_cast<u8>(value >> 24)}};
}
// The field always sits at offset 0x14 of the named request. Stopping at index 1022 leaves byte
// 1023 as the zero terminator even for a longer name, and the zeros behind a short name make
// leftover poison in the field a failure.
Expect NameField(const std::string& name) {
  std::vector<u8> bytes(1024, 0);
  for (size_t i = 0; i < name.size() && i < 1023; ++i) bytes[i] = static_cast<u8>(name[i]);
  return Expect{game::kMcNamed + 0x14, bytes};
}

// ---- the operations ----

TEST(McOperations, EachWritesItsRequestFieldsAndStartsOneCallWithoutWaiting) {
  const std::string name = "/BASLUS-20000/SAVE.DAT";
  // One operation with everything it may do. `function` is the number sent over RPC and `command`
  // the number left in the pending word. They usually agree but must be kept apart: directory
  // creation sends 2 and leaves 11, and rename sends 14 and leaves 19.
  struct Case {
    const char* what;
    u32 routine;
    std::vector<u64> args;
    u32 function, command, callback, argument;
    // Chooses which request is sent: the 1044-byte one with a name field, or the short one of 48
    // bytes.
    bool named;
    std::vector<Expect> fields;                 // everything the operation writes
    std::vector<std::pair<u32, u32>> writebacks;  // F_00287860's (a0, a1), in order
    bool flush;                                 // FlushCache before the call
  };
  // The odd address makes the record's copy into the library work from an unaligned source.
  const u32 record = kData + 3;  // any alignment
  std::vector<u8> record_bytes;
  // The 64 values run from 0x40 to 0x7F without a repeat, so a byte that is dropped or moved shows
  // up, and none of them equals the 0xCD poison.
  for (u32 i = 0; i < 64; ++i) record_bytes.push_back(static_cast<u8>(0x40 + i));
  // clang-format off
  const std::vector<Case> cases = {
      {"open", game::kMcOpen, {0, 0, kName, 0x0203}, 2, 2, 0, 0, true,
       {Word(game::kMcNamed, 0), Word(game::kMcNamed + 4, 0), Word(game::kMcNamed + 8, 0x203), NameField(name)}, {},
       false},
      {"directory creation", game::kMcMakeDirectory, {1, 2, kName, 0x0203}, 2, 11, 0, 0, true,
       {Word(game::kMcNamed, 1), Word(game::kMcNamed + 4, 2), Word(game::kMcNamed + 8, 0x40), NameField(name)}, {},
       false},
      {"close", game::kMcClose, {7}, 3, 3, 0, 0, false, {Word(game::kMcShort, 7)}, {}, false},
      {"seek", game::kMcSeek, {7, sdk::R(0xFFFFFFEC), 2}, 4, 4, 0, 0, false,
       {Word(game::kMcShort, 7), Word(game::kMcShort + 0x10, 0xFFFFFFEC), Word(game::kMcShort + 0x14, 2)}, {}, false},
      {"read", game::kMcRead, {7, kData + 5, 300}, 5, 5, kReadEnd, game::kMcSide, false,
       {Word(game::kMcShort, 7), Word(game::kMcShort + 0x18, kData + 5), Word(game::kMcShort + 0xC, 300),
        Word(game::kMcShort + 0x1C, game::kMcSide)},
       {{kData + 5, 300}, {game::kMcSide, 192}}, false},
      {"information, all wanted", game::kGetInfo, {0, 0, kOut, kOut + 4, kOut + 8}, 1, 1, kInfoEnd, game::kMcSide,
       false,
       {Word(game::kMcShort + 4, 0), Word(game::kMcShort + 8, 0), Word(game::kMcShort + 0x1C, game::kMcSide),
        Word(game::kMcShort + 0x14, 1),
        // game::kMcWantType: three words
        Word(game::kMcShort + 0x10, 1), Word(game::kMcShort + 0xC, 1), Word(game::kMcWantType, kOut),
        Word(game::kMcWantType + 4, kOut + 4),
        Word(game::kMcWantType + 8, kOut + 8)},
       {{game::kMcSide, 192}}, false},
      {"information, none wanted", game::kGetInfo, {1, 0, 0, 0, 0}, 1, 1, kInfoEnd, game::kMcSide, false,
       {Word(game::kMcShort + 4, 1), Word(game::kMcShort + 8, 0), Word(game::kMcShort + 0x1C, game::kMcSide),
        Word(game::kMcShort + 0x14, 0),
        Word(game::kMcShort + 0x10, 0), Word(game::kMcShort + 0xC, 0), Word(game::kMcWantType, 0),
        Word(game::kMcWantType + 4, 0), Word(game::kMcWantType + 8, 0)},
       {{game::kMcSide, 192}}, false},
      {"directory listing", game::kGetDir, {0, 0, kName, 1, 18, kOut}, 13, 13, 0, 0, true,
       {Word(game::kMcNamed, 0), Word(game::kMcNamed + 4, 0), Word(game::kMcNamed + 8, 1),
        Word(game::kMcNamed + 0xC, 18), Word(game::kMcNamed + 0x10, kOut),
        NameField(name)},
       {{kOut, 18 * 64}}, false},
      {"change directory", game::kMcChangeDirectory, {0, 0, kName, kOut}, 12, 12, kChangeEnd, kOut, true,
       {Word(game::kMcNamed, 0), Word(game::kMcNamed + 4, 0), Word(game::kMcNamed + 0x10, game::kMcDirectoryName),
        NameField(name)},
       {{game::kMcDirectoryName, 1024}}, false},
      {"delete", kDelete, {0, 0, kName}, 15, 15, 0, 0, true,
       {Word(game::kMcNamed, 0), Word(game::kMcNamed + 4, 0), Word(game::kMcNamed + 8, 0), NameField(name)}, {}, false},
      {"set entry information", kSetInfo, {0, 0, kName, record, 0x1F}, 14, 14, 0, 0, true,
       {Word(game::kMcNamed, 0), Word(game::kMcNamed + 4, 0), Word(game::kMcNamed + 8, 7),
        Word(game::kMcNamed + 0x10, game::kMcEntry), NameField(name),
        Expect{game::kMcEntry, record_bytes}},
       {}, true},
      {"rename", kRename, {0, 0, kName, kName2}, 14, 19, 0, 0, true,
       {Word(game::kMcNamed, 0), Word(game::kMcNamed + 4, 0), Word(game::kMcNamed + 8, 16),
        Word(game::kMcNamed + 0x10, game::kMcEntry), NameField(name),
        Expect{game::kMcEntry + 32, {'N', 'E', 'W', '.', 'D', 'A', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             0,   0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0}}},
       {}, true},
      {"request 10", kRequest10, {9}, 10, 10, 0, 0, false, {Word(game::kMcShort, 9)}, {}, false},
      {"request 16", game::kMcProcedure16, {1, 2}, 16, 16, 0, 0, false,
       {Word(game::kMcShort + 4, 1), Word(game::kMcShort + 8, 2)}, {}, false},
      {"request 17", kRequest17, {0, 3}, 17, 17, 0, 0, false,
       {Word(game::kMcShort + 4, 0), Word(game::kMcShort + 8, 3)}, {}, false},
      {"request 18", kRequest18, {0, 0, kName}, 18, 18, 0, 0, true,
       {Word(game::kMcNamed, 0), Word(game::kMcNamed + 4, 0), NameField(name)}, {}, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, kRows);
    StandIns stand_ins;
    CLibraryStandIns(stand_ins);
    StandInCall(stand_ins);
    stand_ins.Add(game::kWriteBack);
    stand_ins.Add(game::kFlushCache);
    ReadyLibrary();
    PutString(kName, name);
    PutString(kName2, "NEW.DAT");
    PutBytes(record, record_bytes);
    // Taken after the inputs and the poison are in place, so the changes it reports come from the
    // call. The range starts 0x40 bytes before the first request area to catch a write that runs
    // below it.
    MemorySnapshot snapshot(
        {{game::kMcEntry - 0x40, 0x1D89ECC - game::kMcEntry + 0x40}, {game::kMcPending, 4}, {kTestSp - 0x100, 0x100}});
    Context ctx = NewGuestContext();
    for (size_t i = 0; i < k.args.size(); ++i) SetArg(ctx, static_cast<int>(i), k.args[i]);
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), 0);
    // The operation returns 0 as soon as the call is started, and the command stays pending until
    // sync collects it.
    EXPECT_EQ(Get32(game::kMcPending), k.command);

    // An ASSERT, because the next line takes element 0 and would read past the end if no call was
    // made.
    ASSERT_EQ(stand_ins.Calls(game::kRpcCall).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(game::kRpcCall)[0];
    // In order: client, function, mode, send buffer and size, receive buffer and size, end
    // callback and its argument. The mode is 1 for all operations here, while the start-up test
    // expects 0. The answer is a single 4-byte word.
    const RpcArgs expected{game::kMcClient,
                           k.function,
                           1,
                           k.named ? game::kMcNamed : game::kMcShort,
                           k.named ? 1044u : 48u,
                           game::kMcAnswer,
                           4,
                           k.callback,
                           k.argument};
    EXPECT_EQ(RpcArgsOf(call), expected) << Describe(RpcArgsOf(call));
    // Every field in place when the call is made, and nothing else of the library's memory
    // changed (the answer word is the stand-in's; the ninth argument lies in the frame).
    std::vector<std::pair<u32, u32>> allowed = {{game::kMcAnswer, 4}, {game::kMcPending, 4}, {kTestSp - 0x100, 0x100}};
    // Each listed field does double duty: its bytes are compared, and its range joins the
    // addresses that may change. A field missing from the table therefore fails the check on
    // outside bytes below.
    for (const Expect& e : k.fields) {
      EXPECT_EQ(GetBytes(e.address, static_cast<u32>(e.bytes.size())), e.bytes) << Hex32(e.address);
      allowed.emplace_back(e.address, static_cast<u32>(e.bytes.size()));
    }
    if (k.routine == kRename) {
      allowed.emplace_back(game::kMcEntry + 63, 1);
      // The new name's copy is bounded by the full 32 bytes of its field, not one less as with the
      // 1024-byte name, so the last byte is checked separately to be the terminator.
      EXPECT_EQ(Get8(game::kMcEntry + 63), 0u);
    }
    std::string outside;
    // Collects the stray addresses into one string, so a single failure names them all. A write
    // that happens to store the poison value over itself makes no change and does not appear.
    for (const MemorySnapshot::Change& change : snapshot.Changes()) {
      for (size_t i = 0; i < change.after.size(); ++i) {
        const u32 a = change.address + static_cast<u32>(i);
        bool ok = false;
        // Testing a >= base first keeps a - base from wrapping, and the subtraction avoids
        // computing base + length, which could overflow 32 bits at the top of the address space.
        for (const auto& [base, length] : allowed) ok = ok || (a >= base && a - base < length);
        if (!ok) outside += " " + Hex32(a);
      }
    }
    EXPECT_EQ(outside, "") << "bytes changed outside the operation's fields";
    // The extra calls: the name copy, the write-backs, the flush, in the routine's order.
    const auto& copies = stand_ins.Calls(game::kBoundedCopy);
    if (k.named) {
      // At least one rather than exactly one, since rename makes a second bounded copy for the new
      // name.
      ASSERT_GE(copies.size(), 1u);
      EXPECT_EQ(copies[0].Arg(0), game::kMcNamed + 0x14);
      EXPECT_EQ(copies[0].Arg(1), kName);
      EXPECT_EQ(copies[0].Arg(2), 1023u);
    }
    if (k.routine == kRename) {
      ASSERT_EQ(copies.size(), 2u);
      EXPECT_EQ(copies[1].Arg(0), game::kMcEntry + 32);
      EXPECT_EQ(copies[1].Arg(1), kName2);
      EXPECT_EQ(copies[1].Arg(2), 32u);
    }
    // Compares addresses, lengths and order together. The read writes back the caller's 300 bytes
    // and then the 192-byte side buffer; the listing covers 18 entries of 64 bytes, 1152 in all.
    EXPECT_EQ(sdk::FirstTwoArgs(stand_ins, game::kWriteBack), k.writebacks);
    ASSERT_EQ(stand_ins.Calls(game::kFlushCache).size(), k.flush ? 1u : 0u);
    if (k.flush) {
      EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
    }
    // The request must be complete and flushed before it is sent, since the other side may read it
    // as soon as the call starts.
    EXPECT_EQ(stand_ins.Order().back(), game::kRpcCall) << "the call comes last";
  }
}

TEST(McOperations, AreRefusedWhilePendingAndBeforeStartUpAndPassAFailedCallThrough) {
  GuestTable table;
  UseRows(table, kRows);
  StandIns stand_ins;
  CLibraryStandIns(stand_ins);
  stand_ins.Add(game::kWriteBack);
  stand_ins.Add(game::kFlushCache);
  PutString(kName, "X");
  // Sixteen operations with just enough arguments to be called. The write appears here although
  // the field table above leaves it out, as its request layout has a test of its own.
  const std::vector<std::pair<u32, std::vector<u64>>> operations = {
      // clang-format off
      {game::kMcOpen, {0, 0, kName, 1}}, {game::kMcMakeDirectory, {0, 0, kName}}, {game::kMcClose, {1}},
      {game::kMcSeek, {1, 0, 0}},
      {game::kMcRead, {1, kData, 16}},   {game::kMcWrite, {1, kData, 16}},        {game::kGetInfo, {0, 0, kOut, 0, 0}},
      {game::kGetDir, {0, 0, kName, 0, 4, kOut}}, {game::kMcChangeDirectory, {0, 0, kName, 0}},
      {kDelete, {0, 0, kName}},
      {kSetInfo, {0, 0, kName, kData, 0}}, {kRename, {0, 0, kName, kName}}, {kRequest10, {1}},
      {game::kMcProcedure16, {0, 0}}, {kRequest17, {0, 0}}, {kRequest18, {0, 0, kName}}};
      // clang-format on
  struct Case {
    // A refused operation returns the pending command itself, so the caller learns what is in the
    // way: a pending read gives 5 and a pending rename 19. Before start-up the result is -100, and
    // a call that fails to start returns its own code.
    const char* what;
    u32 initialised, pending;
    i32 call_result;
    i32 result;
    u32 pending_after;
  };
  for (const Case& k : {Case{"pending read", 1, 5, 0, 5, 5}, Case{"pending rename", 1, 19, 0, 19, 19},
                        Case{"not initialised", 0, 0, 0, -100, 0}, Case{"no packet", 1, 0, -1, -1, 0},
                        Case{"not sent", 1, 0, -2, -2, 0}}) {
    for (const auto& [routine, args] : operations) {
      SCOPED_TRACE(std::string(k.what) + " " + Hex32(routine));
      // Installed again for each operation so that its result follows the case. The recorded order
      // keeps growing, which is why the length is noted before the call below.
      StandInCall(stand_ins, k.call_result);
      Poison(game::kMcEntry, 0x1D89ECC - game::kMcEntry);
      // Here the two words are set after the poison, and before the snapshot, so neither step
      // counts as a change made by the operation.
      Put32(game::kMcInitialised, k.initialised);
      Put32(game::kMcPending, k.pending);
      MemorySnapshot snapshot({{game::kMcEntry, 0x1D89ECC - game::kMcEntry}});
      const size_t calls = stand_ins.Order().size();
      Context ctx = NewGuestContext();
      for (size_t i = 0; i < args.size(); ++i) SetArg(ctx, static_cast<int>(i), args[i]);
      EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).Word(), k.result);
      // A call that failed to start must leave nothing pending; otherwise the next operation would
      // be refused and sync would wait for a call that was not made.
      EXPECT_EQ(Get32(game::kMcPending), k.pending_after);
      // In this table a call result of 0 marks the cases refused before any call. A case whose
      // call succeeds would need a branch of its own.
      if (k.call_result == 0) {
        ASSERT_EQ(stand_ins.Order().size(), calls) << "nothing called";
        EXPECT_EQ(snapshot.Describe(), "") << "nothing stored";
      } else {
        EXPECT_EQ(stand_ins.Order().back(), game::kRpcCall);
      }
    }
  }
}

TEST(McOperations, AWriteSendsUpTo16BytesInTheRequestAndOnlyTheUnalignedHeadOfALongerOne) {
  struct Case {
    u32 source;
    i64 count;
    // The number of bytes carried in the request, then the count and address of the part fetched
    // from the caller's memory.
    u32 head, aligned_count, aligned;
  };
  // clang-format off
  const Case cases[] = {
      {kData, 16, 16, 0, 0},           {kData + 7, 16, 16, 0, 0},       {kData, 17, 0, 17, kData},
      {kData + 1, 17, 15, 2, kData + 16}, {kData + 15, 100, 1, 99, kData + 16}, {kData + 3, 5000, 13, 4987, kData + 16},
      {kData + 9, 0, 0, 0, 0},         {kData + 9, -5, 0, 0, 0},        {kData + 9, i64{-1} << 40, 0, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    // Up to 16 bytes travel wholly in the request. A longer write sends only the bytes before the
    // next 16-byte boundary: from kData + 3 with count 5000 that is 13, leaving 4987 at kData +
    // 16. From an aligned source the head is 0. Counts of zero or less give three zeros, yet the
    // request is still sent.
    SCOPED_TRACE(Hex32(k.source) + " count " + std::to_string(k.count));
    ResetRuntime();
    GuestTable table;
    UseRows(table, kRows);
    StandIns stand_ins;
    StandInCall(stand_ins);
    stand_ins.Add(game::kFlushCache);
    ReadyLibrary();
    // Marks 32 bytes although at most 16 may be copied, so a head that is too long brings
    // recognisable values with it instead of stray memory.
    for (u32 i = 0; i < 32; ++i) Put8(k.source + i, static_cast<u8>(0xA0 + i));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {3, k.source, static_cast<u64>(k.count)});
    LoopHeads heads(ctx);
    heads.Refill(0);
    EXPECT_EQ(CallGuest(ctx, game::kMcWrite, Returns::kWord).Word(), 0);
    EXPECT_EQ(GetWords(game::kMcShort, 1), std::vector<u32>{3});
    EXPECT_EQ(Get32(game::kMcShort + 0x14), k.head);
    EXPECT_EQ(Get32(game::kMcShort + 0x0C), k.aligned_count);
    EXPECT_EQ(Get32(game::kMcShort + 0x18), k.aligned);
    for (u32 i = 0; i < 16; ++i) {
      // The space behind the head is not cleared, so the poison must survive there. For kData + 1
      // with count 17 the bytes 0xA0 to 0xAE are copied and the sixteenth stays 0xCD.
      EXPECT_EQ(Get8(game::kMcShort + 0x20 + i), i < k.head ? 0xA0 + i : 0xCD)
          << "request byte 0x" << std::hex << 0x20 + i;
    }
    // Offset 0x30 is 48, the length of the short request, so this is the first word that is not
    // sent.
    EXPECT_EQ(Get32(game::kMcShort + 0x30), 0xCDCDCDCDu) << "nothing past the request";
    EXPECT_EQ(heads.Count(0x00296508), k.head) << "one arrival per byte copied";
    EXPECT_TRUE(CallsAre(stand_ins, {game::kFlushCache, game::kRpcCall}));
    EXPECT_EQ(Get32(game::kMcPending), 6u);
  }
}

// ---- start-up, buffers and sync ----

TEST(McStartUp, BindsRetriesAndChecksTheServersVersion) {
  // The server's answer and the outcome start-up must draw from it. `initialised` says whether the
  // library may be used afterwards: a version mismatch or a failed check call has to leave it
  // unusable.
  struct Case {
    const char* what;
    std::vector<u32> answer;
    i32 call_result;
    i32 result;
    u32 message;  // 0: none printed
    bool initialised;
  };
  // The lowest versions accepted are 517 and 518: 516 as the first number gives -120 and 517 as
  // the second gives -121. On success the first answer word is the result, hence the 7. A failed
  // check call returns its code less 100, so -2 becomes -102.
  const Case cases[] = {
      {"the host's server", {0, 522, 526}, 0, 0, 0, true},
      {"a first answer word", {7, 517, 518}, 0, 7, 0, true},
      {"first number too old", {0, 516, 526}, 0, -120, 0x0043BEB0, false},
      {"second number too old", {0, 522, 517}, 0, -121, 0x0043BED8, false},
      {"the call failed", {0, 522, 526}, -2, -102, 0, false},
      {"no semaphore", {0, 522, 526}, -3, -103, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, kRows);
    StandIns stand_ins;
    stand_ins.Add(game::kRpcStart);
    stand_ins.Add(game::kPrintf);
    // Stands for a bind the server answers at once: besides returning 0 it sets the word that
    // start-up waits on. Without that write start-up would spin and bind again.
    stand_ins.Add(game::kRpcBind, [](Context& c) {
      Put32(game::kMcInitialised, 0x00180400);
      c.gpr[lifted::kV0] = 0;
    });
    stand_ins.Add(game::kRpcCall, [&k](Context& c) {
      if (k.call_result == 0) PutWords(static_cast<u32>(c.gpr[lifted::kT1]), {k.answer[0], k.answer[1], k.answer[2]});
      c.gpr[lifted::kV0] = sdk::R(static_cast<u32>(k.call_result));
    });
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kMcStartUp, Returns::kWord).Word(), k.result);
    EXPECT_EQ(Get32(game::kMcInitialised) != 0, k.initialised);
    if (k.message != 0) {
      // The order matters: the RPC layer is started before the bind, and the version request needs
      // a bound client. The message comes last, after the answer has been judged.
      ASSERT_TRUE(CallsAre(stand_ins, {game::kRpcStart, game::kRpcBind, game::kRpcCall, game::kPrintf}));
      EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(0), k.message);
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kRpcStart, game::kRpcBind, game::kRpcCall}));
    }
    EXPECT_EQ(stand_ins.Calls(game::kRpcStart)[0].Arg(0), 0u);
    const RecordedCall& bind = stand_ins.Calls(game::kRpcBind)[0];
    EXPECT_EQ(bind.Arg(0), game::kMcClient);
    EXPECT_EQ(bind.Arg(1), sdk::R(0x80000400));
    EXPECT_EQ(bind.Arg(2), 0u);
    // The version check sends the short request with function 0xFE and receives 12 bytes, the
    // three answer words. Its mode is 0, unlike the operations, and it has no callback, as the
    // answer is used right after the call.
    EXPECT_EQ(RpcArgsOf(stand_ins.Calls(game::kRpcCall)[0]),
              (RpcArgs{game::kMcClient, 0xFE, 0, game::kMcShort, 48, game::kMcAnswer, 12, 0, 0}));
  }
}

TEST(McStartUp, AnUnansweredBindIsRetriedAfterTheSpinAndAFailedOneNeverReturns) {
  GuestTable table;
  UseRows(table, kRows);
  StandIns stand_ins;
  stand_ins.Add(game::kRpcStart);
  stand_ins.Add(game::kPrintf);
  stand_ins.Add(game::kRpcCall, [](Context& c) {
    PutWords(game::kMcAnswer, {0, 522, 526});
    c.gpr[lifted::kV0] = 0;
  });
  // The first bind returns 0 but leaves the word clear, meaning sent and not yet answered. The
  // second sets it, which ends the retry loop.
  stand_ins.Add(game::kRpcBind, StandIns::Script({StandIns::Returns(0), [](Context& c) {
                                              Put32(game::kMcInitialised, 1);
                                              c.gpr[lifted::kV0] = 0;
                                            }}));
  {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // Just above the length of the spin: the wait between the binds can finish, while a loop that
    // fails to end is stopped soon after.
    heads.Limit(0x100000 + 10);
    EXPECT_EQ(CallGuest(ctx, game::kMcStartUp, Returns::kWord).Word(), 0);
    EXPECT_EQ(stand_ins.Calls(game::kRpcBind).size(), 2u);
    EXPECT_EQ(heads.Count(0x00295F8C), 2u) << "each bind";
    EXPECT_EQ(heads.Count(0x00295F70), 0x100000u) << "1,048,576 steps between the binds";
  }
  // A bind that cannot be sent: the message, then a yielding loop for ever.
  stand_ins.Add(game::kRpcBind, StandIns::Returns(sdk::R(0xFFFFFFFF)));
  // The first half left the word nonzero, so it is cleared to begin again from an unbound client.
  Put32(game::kMcInitialised, 0);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Limit(1000);
  // The loop has no exit of its own, so the limit on loop arrivals ends the call. The abort names
  // the address of the loop's head, which shows that start-up stayed there and did not go on to
  // the version call.
  EXPECT_EQ(Outcome([&] { CallGuest(ctx, game::kMcStartUp, Returns::kWord); }), "Abort 0x00295FB8 reason 2");
  EXPECT_EQ(stand_ins.Calls(game::kPrintf).back().Arg(0), 0x0043BE98u);
  EXPECT_EQ(heads.Count(0x00295FB8), 999u);
}

TEST(McSync, ReportsTheCommandAndResultOnceFinished) {
  struct Case {
    const char* what;
    u32 pending;
    // Nonzero asks for the state once and returns; zero waits until the call has finished.
    u64 look_once;
    bool give_command, give_result;
    std::vector<u64> status;  // the RPC status routine's answers, one per call
    i32 result;
    u32 pending_after;
    u32 command_word, result_word;  // 0xCDCDCDCD: not written
    // `polls` counts status calls made inside the wait loop, beyond the first one. `spins` counts
    // the delays, which follow a poll that still finds the call running.
    size_t polls, spins;
  };
  // The result is -1 with nothing pending, 0 while running and 1 once finished. A running command
  // is already named in the command word, but its result word is left alone. In "a wait" the
  // status is asked four times, once before the loop and three times in it; two of those three
  // find it busy, giving 2 delays.
  const Case cases[] = {
      {"nothing pending", 0, 0, true, true, {1}, -1, 0, 0xCDCDCDCD, 0xCDCDCDCD, 0, 0},
      {"a look while running", 5, 1, true, true, {1}, 0, 5, 5, 0xCDCDCDCD, 0, 0},
      {"a look once finished", 11, 1, true, true, {0}, 1, 0, 11, 0x12345678, 0, 0},
      {"a wait", 19, 0, true, true, {1, 1, 1, 0}, 1, 0, 19, 0x12345678, 3, 2},
      {"a wait with no words", 19, 0, false, false, {1, 0}, 1, 0, 0xCDCDCDCD, 0xCDCDCDCD, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, kRows);
    StandIns stand_ins;
    std::vector<StandIns::Behaviour> answers;
    for (const u64 s : k.status) answers.push_back(StandIns::Returns(s));
    stand_ins.Add(game::kRpcStatus, StandIns::Script(answers));
    Put32(game::kMcPending, k.pending);
    // A recognisable answer, so the result word can be told apart from both poison and zero.
    Put32(game::kMcAnswer, 0x12345678);
    Poison(kOut, 8);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.look_once, k.give_command ? kOut : 0, k.give_result ? kOut + 4 : 0});
    LoopHeads heads(ctx);
    // The longest case takes 200,000 delay steps, so this limit lets it finish and still ends a
    // wait that does not stop.
    heads.Limit(400000);
    EXPECT_EQ(CallGuest(ctx, game::kMcSync, Returns::kWord).Word(), k.result);
    EXPECT_EQ(Get32(game::kMcPending), k.pending_after);
    EXPECT_EQ(Get32(kOut), k.command_word);
    EXPECT_EQ(Get32(kOut + 4), k.result_word);
    const size_t calls = stand_ins.Calls(game::kRpcStatus).size();
    // With nothing pending the status routine must not be asked at all.
    EXPECT_EQ(calls, k.pending == 0 ? 0 : 1 + k.polls);
    for (const RecordedCall& call : stand_ins.Calls(game::kRpcStatus)) EXPECT_EQ(call.Arg(0), game::kMcClient);
    EXPECT_EQ(heads.Count(0x0029661C), k.polls);
    EXPECT_EQ(heads.Count(0x00296600), 100000 * k.spins) << "100,000 steps after each unfinished poll";
  }
}

TEST(McSync, TheBufferRoutineNamesTheAnswerAndThePendingWord) {
  GuestTable table;
  UseRows(table, kRows);
  Poison(kOut, 16);
  Context ctx = NewGuestContext();
  // The two outputs lie 8 bytes apart with poison between them, so a store wider than one word
  // would be seen in the word after it.
  SetArgs(ctx, {kOut, kOut + 8});
  const GuestResult r = CallGuest(ctx, kBuffers, Returns::kWordPair);
  EXPECT_EQ(r.v0, game::kMcClient);
  EXPECT_EQ(r.v1, game::kMcPending);
  EXPECT_EQ(GetWords(kOut, 4), (std::vector<u32>{game::kMcAnswer, 0xCDCDCDCD, game::kMcPending, 0xCDCDCDCD}));
}

// ---- end callbacks ----

TEST(McCallbacks, TheReadCallbackCopiesTheHeadAndTailFromTheSideBuffer) {
  struct Case {
    i32 head, tail;
  };
  // The two lengths are independent: a negative head copies nothing and must not keep the tail
  // from being copied, and the reverse pair leaves the head empty. 64 is the full size of each
  // part in the side buffer.
  for (const Case& k : {Case{0, 0}, Case{3, 2}, Case{64, 64}, Case{-4, 1}, Case{0, 7}}) {
    SCOPED_TRACE(std::to_string(k.head) + " " + std::to_string(k.tail));
    ResetRuntime();
    GuestTable table;
    UseRows(table, kRows);
    // The layout the callback reads: head and tail lengths, their two destinations, then 64 head
    // bytes at offset 16 and 64 tail bytes at offset 80. The odd destinations force copies to
    // unaligned addresses.
    PutWords(game::kMcSide, {static_cast<u32>(k.head), static_cast<u32>(k.tail), kOut + 1, kOut + 0x101});
    // Numbers the bytes from 1, so the head holds 1 to 64 and the tail 65 to 128, and a byte taken
    // from the wrong part is recognised by its value.
    for (u32 i = 0; i < 128; ++i) Put8(game::kMcSide + 16 + i, static_cast<u8>(i + 1));
    Poison(kOut, 0x200);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMcSide});
    LoopHeads heads(ctx);
    heads.Refill(0);
    CallGuest(ctx, kReadEnd);
    const u32 head = k.head > 0 ? static_cast<u32>(k.head) : 0;
    const u32 tail = k.tail > 0 ? static_cast<u32>(k.tail) : 0;
    for (u32 i = 0; i < 0x100; ++i) {
      const u32 at = kOut + i;
      // The destination starts at offset 1, so byte i receives value i. For a head of 3, bytes 1
      // to 3 hold 1, 2, 3, and bytes 0 and 4 keep the poison, which catches a copy that runs over
      // on either side.
      const u8 expected = (i >= 1 && i <= head) ? static_cast<u8>(i) : 0xCD;
      ASSERT_EQ(Get8(at), expected) << "head byte " << i;
      const u8 tail_expected = (i >= 1 && i <= tail) ? static_cast<u8>(64 + i) : 0xCD;
      ASSERT_EQ(Get8(kOut + 0x100 + i), tail_expected) << "tail byte " << i;
    }
    // One arrival at the loop head per byte, and none for a length of zero or less.
    EXPECT_EQ(heads.Count(0x00296318), head);
    EXPECT_EQ(heads.Count(0x00296358), tail);
  }
}

TEST(McCallbacks, TheInformationCallbackStoresOnlyWhatWasAskedFor) {
  GuestTable table;
  UseRows(table, kRows);
  // The first two wanted values come from the start of the side buffer and the third from offset
  // 0x90.
  PutWords(game::kMcSide, {2, 7890});
  Put32(game::kMcSide + 0x90, 1);
  for (const u32 mask : {0u, 1u, 2u, 4u, 7u}) {
    SCOPED_TRACE(mask);
    Poison(kOut, 16);
    // The operation stored these three addresses when it started; a zero stands for a value the
    // caller did not want and must not be written through. Each bit of the mask turns one of them
    // on.
    PutWords(game::kMcWantType, {mask & 1 ? kOut : 0, mask & 2 ? kOut + 4 : 0, mask & 4 ? kOut + 8 : 0});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMcSide});
    CallGuest(ctx, kInfoEnd);
    EXPECT_EQ(GetWords(kOut, 4), (std::vector<u32>{mask & 1 ? 2u : 0xCDCDCDCD, mask & 2 ? 7890u : 0xCDCDCDCD,
                                                      mask & 4 ? 1u : 0xCDCDCDCD, 0xCDCDCDCD}));
  }
}

TEST(McCallbacks, TheChangeDirectoryCallbackCopiesAtMost1023CharactersAndTerminates) {
  struct Case {
    // The buffer under test need not hold a terminated string, so the callback has to bound the
    // copy itself.
    std::string previous;  // what the server left in the directory buffer (no NUL when 1024 long)
    u64 buffer;
    u32 copied;
    size_t lengths;  // calls of StringLength
  };
  // clang-format off
  const Case cases[] = {
      {"/", kOut, 1, 2}, {"/BASLUS-20000", kOut, 13, 2}, {Letters(1023), kOut, 1023, 2},
      {Letters(1024), kOut, 1023, 1}, {"/", 0, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.previous.size()) + " characters");
    ResetRuntime();
    GuestTable table;
    UseRows(table, kRows);
    StandIns stand_ins;
    CLibraryStandIns(stand_ins);
    Poison(game::kMcDirectoryName, 1100);
    PutBytes(game::kMcDirectoryName, std::vector<u8>(k.previous.begin(), k.previous.end()));
    if (k.previous.size() < 1024) Put8(game::kMcDirectoryName + static_cast<u32>(k.previous.size()), 0);
    // Ends the string just behind the 1024-character case, so the length search stops at a known
    // place and gives 1024 instead of running into the poison.
    Put8(game::kMcDirectoryName + 1024, 0);
    Poison(kOut, 1100);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.buffer});
    CallGuest(ctx, kChangeEnd);
    EXPECT_EQ(stand_ins.Calls(game::kStringLength).size(), k.lengths);
    // Length and copy must use the same view of the buffer; otherwise the length could be measured
    // on other bytes than those copied.
    for (const RecordedCall& call : stand_ins.Calls(game::kStringLength)) EXPECT_EQ(call.Arg(0), 0x21D88EC0u);
    if (k.buffer == 0) {
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(Get8(kOut), 0xCDu);
      continue;
    }
    EXPECT_EQ(GetString(kOut, 1100), k.previous.substr(0, k.copied));
    EXPECT_EQ(Get8(kOut + k.copied), 0u);
    // The byte after the terminator is still poison. For the longest name the terminator is at
    // offset 1023, so a 1024-byte caller's buffer is enough.
    EXPECT_EQ(Get8(kOut + k.copied + 1), 0xCDu);
    ASSERT_EQ(stand_ins.Calls(game::kMemCopy).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kMemCopy)[0].Arg(1), 0x21D88EC0u) << "the uncached view";
  }
}

// ---- against the runtime's memory card server ----

class McServer : public CardServerTest {
 protected:
  McServer() : CardServerTest("mc_client") {}

};

// A file that cannot be opened yields an empty string and not an error, so a missing save fails
// the size comparison in the test. Binary mode keeps the count equal to the bytes on disk.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(McServer, TheClientMakesWritesReadsListsAndDeletesFilesInTheCardFolder) {
  Guest guest(kTestEntry + 0x100);
  CLibraryStandIns(guest.Stands());
  constexpr u32 kCommand = kOut, kResult = kOut + 4, kCardInfo = kOut + 0x10, kPrevious = kOut + 0x100;
  // Source and destination are both off the 16-byte grid, so the large write has an unaligned head
  // and the read has to deliver to an odd address.
  constexpr u32 kTable = 0x00330000, kSource = 0x00400003, kDestination = 0x00410005;
  // i * 7 alone repeats every 256 bytes; adding i / 256 shifts each block, so byte 0 is 0 and byte
  // 256 is 1. Data read from the wrong block is thus noticed.
  for (u32 i = 0; i < 6000; ++i) Put8(kSource + i, static_cast<u8>(i * 7 + i / 256));
  const std::string payload = [] {
    std::string s;
    for (u32 i = 0; i < 5000; ++i) s += static_cast<char>(static_cast<u8>(i * 7 + i / 256));
    return s;
  }();
  PutString(kName, "/SAVE");
  PutString(kName + 0x40, "GAME.DAT");
  PutString(kName + 0x80, "/SAVE/*");
  PutString(kName + 0xC0, "NEW.DAT");
  PutString(kName + 0x100, "FULL");
  // One line of the log compared at the end: what the operation returned when started, then the
  // command and result that sync reported.
  struct Step {
    std::string what;
    i32 started;
    u32 command;
    i32 result;
  };
  std::vector<Step> steps;
  std::vector<u8> read_back;
  std::vector<std::vector<u8>> listed;
  bool folder_made = false, file_written = false;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    // Pairs an operation with the sync that must follow it, as the pending command would refuse
    // the next one. The result is returned so that an open can pass its descriptor on.
    auto op = [&](const std::string& what, u32 routine, std::initializer_list<u64> args) {
      const i32 started = sdk::GuestCall(c, routine, args);
      // Clears out the words of the previous step, so that a sync which stores nothing cannot pass
      // off old values as its own.
      Poison(kCommand, 8);
      const i32 finished = sdk::GuestCall(c, game::kMcSync, {0, kCommand, kResult});
      // A started operation ends with 1. One that was refused or failed to start leaves nothing to
      // wait for, and sync says -1.
      EXPECT_EQ(finished, started == 0 ? 1 : -1) << what;
      steps.push_back({what, started, Get32(kCommand), static_cast<i32>(Get32(kResult))});
      return static_cast<i32>(Get32(kResult));
    };
    // Start-up leaves no command pending, so it is logged directly without a sync.
    steps.push_back({"start-up", sdk::GuestCall(c, game::kMcStartUp, {}), 0, 0});
    op("information", game::kGetInfo, {0, 0, kCardInfo, kCardInfo + 4, kCardInfo + 8});
    op("information again", game::kGetInfo, {0, 0, 0, 0, 0});
    op("make /SAVE", game::kMcMakeDirectory, {0, 0, kName});
    // Looked at here and not after the run, to show that the folder exists as soon as sync reports
    // the command finished.
    folder_made = fs::is_directory(card_ / "SAVE");
    // A link in the card (an imported save can carry one), here to the full device: a save over
    // it replaces the link with the new file and never writes through it.
    fs::create_symlink("/dev/full", card_ / "SAVE" / "FULL");
    // The names that follow have no leading slash and are found under /SAVE because of this step.
    // It also delivers the directory that was current before.
    op("change to /SAVE", game::kMcChangeDirectory, {0, 0, kName, kPrevious});
    const i32 fd = op("open GAME.DAT to create", game::kMcOpen, {0, 0, kName + 0x40, 0x203});
    // From an address ending in 3 this sends 13 bytes in the request and 4987 from memory. The
    // 10-byte write after it fits wholly in the request, so both ways of sending data are used on
    // one file.
    op("write 5000", game::kMcWrite, {sdk::R(static_cast<u32>(fd)), kSource, 5000});
    op("write 10", game::kMcWrite, {sdk::R(static_cast<u32>(fd)), kSource + 5000, 10});
    op("close", game::kMcClose, {sdk::R(static_cast<u32>(fd))});
    file_written = FileText(card_ / "SAVE" / "GAME.DAT").size() == 5010;
    const i32 again = op("open GAME.DAT to read", game::kMcOpen, {0, 0, kName + 0x40, 1});
    // The last argument picks the origin, 2 for the end and 0 for the start, and the result is the
    // new position: 5010 shows that both writes arrived.
    op("seek to the end", game::kMcSeek, {sdk::R(static_cast<u32>(again)), 0, 2});
    op("seek to 100", game::kMcSeek, {sdk::R(static_cast<u32>(again)), 100, 0});
    op("read 200", game::kMcRead, {sdk::R(static_cast<u32>(again)), kDestination, 200});
    read_back = GetBytes(kDestination, 200);
    op("close", game::kMcClose, {sdk::R(static_cast<u32>(again))});
    // Room for 8 entries is offered and 4 come back, so the result is the number found and not the
    // size of the table.
    op("list /SAVE/*", game::kGetDir, {0, 0, kName + 0x80, 0, 8, kTable});
    for (u32 i = 0; i < 4; ++i) listed.push_back(GetBytes(kTable + 64 * i, 64));
    op("rename GAME.DAT", kRename, {0, 0, kName + 0x40, kName + 0xC0});
    const i32 full = op("open FULL", game::kMcOpen, {0, 0, kName + 0x100, 0x203});
    op("write over a link", game::kMcWrite, {sdk::R(static_cast<u32>(full)), kSource, 100});
    op("close FULL", game::kMcClose, {sdk::R(static_cast<u32>(full))});
    op("delete GAME.DAT", kDelete, {0, 0, kName + 0x40});
    // Repeated on purpose: the -4 shows that the first delete took effect and that an error of the
    // server reaches the caller through sync, although the operation itself started with 0.
    op("delete GAME.DAT again", kDelete, {0, 0, kName + 0x40});
    op("request 10", kRequest10, {0});
    op("request 16", game::kMcProcedure16, {0, 0});
    op("request 17", kRequest17, {0, 0});
    op("request 18", kRequest18, {0, 0, kName});
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  std::string table;
  // The log is joined into one text, so a mismatch shows the whole sequence and not just the first
  // step that differs.
  for (const Step& s : steps) {
    table += s.what + ": " + std::to_string(s.started) + " " + std::to_string(s.command) + " " +
             std::to_string(s.result) + "\n";
  }
  EXPECT_EQ(table,
            "start-up: 0 0 0\n"
            "information: 0 1 -1\n"
            "information again: 0 1 0\n"
            "make /SAVE: 0 11 0\n"
            "change to /SAVE: 0 12 0\n"
            "open GAME.DAT to create: 0 2 0\n"
            "write 5000: 0 6 5000\n"
            "write 10: 0 6 10\n"
            "close: 0 3 0\n"
            "open GAME.DAT to read: 0 2 0\n"
            "seek to the end: 0 4 5010\n"
            "seek to 100: 0 4 100\n"
            "read 200: 0 5 200\n"
            "close: 0 3 0\n"
            "list /SAVE/*: 0 13 4\n"
            "rename GAME.DAT: 0 19 0\n"
            "open FULL: 0 2 0\n"
            "write over a link: 0 6 100\n"
            "close FULL: 0 3 0\n"
            "delete GAME.DAT: 0 15 0\n"
            "delete GAME.DAT again: 0 15 -4\n"
            "request 10: 0 10 0\n"
            "request 16: 0 16 0\n"
            "request 17: 0 17 -5\n"
            "request 18: 0 18 -5\n");
  EXPECT_EQ(GetWords(kCardInfo, 3), (std::vector<u32>{2, 8000, 1})) << "a card, 8000 KB free, formatted";
  EXPECT_EQ(GetString(kPrevious), "/");
  EXPECT_TRUE(folder_made);
  EXPECT_TRUE(file_written);
  // The read began at position 100 after the seek, so its 200 bytes match 100 up to but not
  // including 300 of the source pattern.
  EXPECT_EQ(read_back, std::vector<u8>(payload.begin() + 100, payload.begin() + 300));
  // The listing: ".", ".." and the folder's two entries, each a McDirEntry.
  std::set<std::string> names;
  for (const std::vector<u8>& entry : listed) {
    // In a 64-byte entry the name starts at offset 32, the attributes are a little-endian halfword
    // at 20 and the size a word at 16.
    const std::string name(reinterpret_cast<const char*>(entry.data() + 32));
    names.insert(name);
    const u16 attributes = static_cast<u16>(entry[20] | entry[21] << 8);
    EXPECT_EQ(attributes, name == "." || name == ".." ? 0x8427 : 0x8417) << name;
    if (name == "GAME.DAT") {
      EXPECT_EQ(sdk::WindowWords(std::vector<u8>(entry.begin() + 16, entry.begin() + 20))[0], 5010u);
    }
  }
  // A set makes the order of the listing irrelevant. A repeated entry would still be noticed, as
  // four entries have to yield four different names.
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "GAME.DAT", "FULL"}));
  EXPECT_FALSE(fs::exists(card_ / "SAVE" / "GAME.DAT")) << "deleted";
  // is_symlink looks at the entry itself. The size check that follows would go through a link, so
  // it proves a real 100-byte file only together with this line.
  EXPECT_FALSE(fs::is_symlink(card_ / "SAVE" / "FULL")) << "the save replaced the link";
  EXPECT_EQ(fs::file_size(card_ / "SAVE" / "FULL"), 100u);
  EXPECT_FALSE(fs::exists(card_ / "SAVE" / "NEW.DAT")) << "the server renames nothing";
}

}  // namespace
}  // namespace zo2zori::testing
