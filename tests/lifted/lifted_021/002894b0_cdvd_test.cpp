// Tests of the CD/DVD library of the SDK slice 0x2894b0-0x28db58
// (generated/guest/lifted_021/002894b0.cpp): start-up, file search, sector reads, the other
// N-commands, the S-commands and the disk-ready query run for real against the host's CD/DVD
// servers on a genisoimage disc, the expected bytes coming from dd and isoinfo; the chained read's
// request, the read end routine's fix-up copy, the stream read's passes and the time codes at the
// routines' interface with stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/kernel/devices.h"
#include "tests/fixtures/fixture.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using namespace zo2zori::testing::sdk;
using lifted::Context;

// Test data.
constexpr u32 kRecord = 0x00400000, kPath = 0x00400100, kMode = 0x00400200, kOut = 0x00410000,
              kList = 0x00420000;

// The library's state as the game's data image leaves it before the first start-up.
void FreshLibrary() {
  // Clears the 23 words from 0x0042FB90 to 0x0042FBE8. Tests that expect a first start-up depend
  // on this, because guest memory is what carries the library's state from call to call.
  for (u32 a = 0x0042FB90; a < 0x0042FBEC; a += 4) PutWords(a, {0});
  // The value -1 means that no semaphore exists yet: start-up replaces it and the shutdown puts it
  // back.
  PutWords(game::kCdNSema, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
}

// Runs the whole game table against the host's servers with a disc opened. Tests on it make their
// guest calls inside a Guest entry and check memory after the entry has ended.
class CdHostServers : public ::testing::Test {
 protected:
  void SetUp() override {
    iso_ = RequireFixture("sif/sif.iso");
    // Returning here does not stop the test body from running, so each test checks iso_ again
    // before it uses the disc.
    if (iso_.empty()) return;
    ASSERT_TRUE(GuestDisc().Open(iso_));
    InstallIopServers();
    InstallDevices();
    UseEveryRow();
    FreshLibrary();
  }
  static std::vector<u8> Reference(const std::string& name) {
    const std::string text = ReadFixture(FixturePath(name));
    return std::vector<u8>(text.begin(), text.end());
  }
  std::string iso_;
};

// One session from start-up to a failed search. The calls are made in a scheduler entry so that
// the sync can wait for a read to end; results are collected there and compared afterwards.
TEST_F(CdHostServers, StartUpFindsAFileReadsItsSectorsAndLearnsTheEndThroughTheSync) {
  if (iso_.empty()) return;
  const std::vector<u8> file = Reference("sif/FILE.BIN.isoinfo");
  const std::vector<u8> sectors = Reference("sif/sectors_16_5.dd");
  ASSERT_EQ(file.size(), 5000u);
  PutString(kPath, "\\DATA\\FILE.BIN;1");
  PutString(kPath + 0x80, "\\DATA\\NONE.BIN;1");
  PutString(kPath + 0x400, std::string(300, 'A'));
  // The three read-mode bytes; the last one is the sector pattern, and 0 means 2048 bytes of data
  // per sector.
  PutBytes(kMode, {0, 1, 0});
  // The 5000-byte file takes 3 sectors, 6144 bytes. The 16 bytes more are a guard that must still
  // be poison after the read.
  Poison(kOut, 3 * 2048 + 16);
  Poison(kOut + 0x4000, 5 * 2048 + 16);
  Poison(kRecord, 32);
  std::vector<i32> results;
  std::vector<u8> not_found_record;
  // These two words are sampled while the read is still running, because its end clears both of
  // them.
  u32 pending_after_send = 0, current_after_send = 0;
  Guest guest(kTestEntry + 0x100);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    results.push_back(GuestCall(c, game::kLibraryStart, {0}));  // start-up
    results.push_back(GuestCall(c, game::kFindFile, {kRecord, kPath}));
    const u32 first = Get32(kRecord);
    results.push_back(GuestCall(c, game::kSectorRead, {first, 3, kOut, kMode}));
    // This has to come before the sync: the read has only been sent here, and the end routine has
    // not yet reset the state.
    pending_after_send = Get32(game::kCdCallbackPending);
    current_after_send = Get32(game::kCdCurrentN);
    results.push_back(GuestCall(c, game::kSectorRead, {first, 1, kOut + 0x8000, kMode}));  // refused: busy
    results.push_back(GuestCall(c, game::kCommandSync, {0}));                              // wait for the end
    results.push_back(GuestCall(c, game::kCommandSync, {1}));
    results.push_back(GuestCall(c, game::kSectorRead, {16, 5, kOut + 0x4000, kMode}));
    results.push_back(GuestCall(c, game::kCommandSync, {0}));
    results.push_back(GuestCall(c, game::kFindFile, {kRecord + 0x40, kPath + 0x80}));  // not found
    not_found_record = GetBytes(kRecord + 0x40, 32);
    results.push_back(GuestCall(c, game::kFindFile, {kRecord + 0x40, kPath + 0x400}));  // 300 characters
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  // In call order: start-up, search and read succeed, the read while busy is refused with 0, both
  // syncs give 0, the second read succeeds and syncs, and the two searches without a match give 0.
  EXPECT_EQ(results, (std::vector<i32>{1, 1, 1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(pending_after_send, 1u);
  EXPECT_EQ(current_after_send, 1u);
  // The record: size, then the last component's first 16 bytes, zero-filled.
  EXPECT_EQ(Get32(kRecord + 4), 5000u);
  EXPECT_EQ(GetString(kRecord + 8), "FILE.BIN;1");
  // The name field is 16 bytes, and the 8 bytes after it up to the record's end at 32 are zero as
  // well, although the record was poisoned before.
  EXPECT_EQ(GetBytes(kRecord + 8, 24), (std::vector<u8>{'F', 'I', 'L', 'E', '.', 'B', 'I', 'N', ';', '1', 0, 0, 0, 0,
                                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // A not-found search still receives the answer area: the last found record.
  EXPECT_EQ(not_found_record, GetBytes(kRecord, 32));
  // The file's first 3 sectors (the 5000 bytes, then the sector's rest), nothing past them.
  const std::vector<u8> read = GetBytes(kOut, 5000);
  EXPECT_EQ(read, file);
  EXPECT_EQ(GetBytes(kOut + 3 * 2048, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(kOut + 0x4000, 5 * 2048), sectors);
  EXPECT_EQ(GetBytes(kOut + 0x4000 + 5 * 2048, 16), std::vector<u8>(16, 0xCD));
  // The request of the last read and the state after its end.
  EXPECT_EQ(GetWords(game::kCdReadRequest, 3), (std::vector<u32>{16, 5, kOut + 0x4000}));
  EXPECT_EQ(GetBytes(game::kCdReadRequest + 12, 3), (std::vector<u8>{0, 1, 0}));
  // The request ends with the addresses of the fix-up record and the position word, which makes it
  // 24 bytes long.
  EXPECT_EQ(GetWords(game::kCdReadRequest + 16, 2), (std::vector<u32>{game::kCdReadFixup, game::kCdReadPosition}));
  EXPECT_EQ(Get32(game::kCdCurrentN), 0u);
  EXPECT_EQ(Get32(game::kCdCallbackPending), 0u);
  // The reason keeps the code of the last command that ended, here 1 for a read, while the current
  // command goes back to 0. The searches made after the read leave it as it is.
  EXPECT_EQ(Get32(game::kCdCallbackReason), 1u);
  EXPECT_EQ(Get32(game::kCdNHolder), 1u) << "the last lock taken was the search's";
  EXPECT_EQ(Get32(game::kCdInitBound), 0u);
  EXPECT_EQ(Get32(game::kCdNBound), 0u);
  EXPECT_EQ(Get32(game::kCdStartupCount), 1u);
  EXPECT_EQ(Get32(game::kCdStartupActive), 0u);
  EXPECT_EQ(Get32(game::kCdDebugLevel), 0u);
  EXPECT_NE(Get32(game::kCdNSema), 0xFFFFFFFFu);
  EXPECT_NE(Get32(game::kCdSSema), 0xFFFFFFFFu);
  // The search request: a longer path cut to its first 255 characters, the record address.
  EXPECT_EQ(GetString(game::kCdSearchRequest + 32), std::string(255, 'A'));
  // The path field is 256 bytes, 255 characters and the ending zero, so the record address follows
  // at 32 + 256 = 288.
  EXPECT_EQ(Get32(game::kCdSearchRequest + 288), game::kCdSearchRequest);
}

// Each command is called once between start-up and shutdown. The seek and the command after it are
// each followed by a sync, because only one of these commands can be under way at a time.
TEST_F(CdHostServers, TheOtherCommandsGetTheHostsAnswers) {
  if (iso_.empty()) return;
  PutWords(0x01D85E40, {0x11111111});  // cdTocBuffer's first word, copied as it is
  Poison(kOut, 2064 + 16);
  Poison(kRecord, 32);
  // A value the answer cannot be mistaken for, so the 0 found there later must have been written
  // by the call.
  PutWords(kRecord + 0x20, {0xAAAAAAAA});
  std::vector<i32> results;
  Guest guest(kTestEntry + 0x100);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    results.push_back(GuestCall(c, game::kLibraryStart, {0}));
    results.push_back(GuestCall(c, 0x0028BDA0, {}));          // drive state: 2
    results.push_back(GuestCall(c, 0x0028D1D8, {}));          // disc type: a CD
    results.push_back(GuestCall(c, game::kErrorQuery, {}));          // error: none
    results.push_back(GuestCall(c, 0x0028CF28, {0}));         // disk ready: 2
    results.push_back(GuestCall(c, 0x0028D640, {kRecord + 1}));  // clock at an odd address
    results.push_back(GuestCall(c, game::kSCommand22, {2}));
    results.push_back(GuestCall(c, 0x0028D738, {0, kRecord + 0x20}));
    results.push_back(GuestCall(c, 0x0028D270, {}));
    results.push_back(GuestCall(c, 0x0028D120, {}));
    results.push_back(GuestCall(c, game::kSeek28C6C8, {0x123456}));  // seek
    results.push_back(GuestCall(c, game::kCommandSync, {0}));
    results.push_back(GuestCall(c, 0x0028C7B0, {}));
    results.push_back(GuestCall(c, game::kCommandSync, {0}));
    results.push_back(GuestCall(c, 0x0028C458, {kOut + 1}));  // table of contents
    results.push_back(GuestCall(c, 0x0028D8B8, {}));          // stream stop: zeros
    results.push_back(GuestCall(c, game::kLibraryStart, {5}));         // shutdown
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  // The answers follow the order of the calls above, 17 in all, so a call added or removed there
  // needs its value changed here as well.
  EXPECT_EQ(results, (std::vector<i32>{1, 2, 0x12, 0, 2, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1}));
  // The clock record: byte 0 zero, then BCD seconds, minutes, hours, 0, day, month, year.
  const std::vector<u8> clock = GetBytes(kRecord + 1, 8);
  EXPECT_EQ(clock[0], 0);
  EXPECT_EQ(clock[4], 0);
  // Only the form of the digits is checked: both halves of a byte must be below 10, so 0x59 passes
  // and 0x5A does not.
  for (const int i : {1, 2, 3, 5, 6, 7}) EXPECT_TRUE((clock[i] & 15) < 10 && (clock[i] >> 4) < 10) << i;
  // The record takes bytes 1 to 8 from the odd address on; its neighbours at 0 and 9 must keep
  // their poison.
  EXPECT_EQ(GetBytes(kRecord, 1), std::vector<u8>{0xCD});
  EXPECT_EQ(GetBytes(kRecord + 9, 1), std::vector<u8>{0xCD});
  EXPECT_EQ(Get32(kRecord + 0x20), 0u) << "S-command 5's second word";
  EXPECT_EQ(Get32(0x01D86650), 0x123456u);
  EXPECT_EQ(Get32(game::kCdCallbackReason), 5u) << "standby ended last";
  // The table of contents: 1024 bytes (answer word +4 is 0) from the buffer, nothing after.
  EXPECT_EQ(Get32(0x01D85E10), 0x01D85E40u);
  // The first buffer word, set before the run, arrives at an odd destination, so the copy does not
  // need an aligned target.
  EXPECT_EQ(GetBytes(kOut + 1, 4), (std::vector<u8>{0x11, 0x11, 0x11, 0x11}));
  EXPECT_EQ(GetBytes(kOut + 1 + 1024, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(kOut, 1), std::vector<u8>{0xCD});
  EXPECT_EQ(Get32(game::kCdStreamActive), 0u);
  EXPECT_EQ(Get32(game::kCdCurrentN), 0u);
  // The shutdown left -1 in the three semaphore words.
  EXPECT_EQ(GetWords(game::kCdNSema, 3), (std::vector<u32>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));
}

// Start-up, the disc type and the disk-ready query with the disc image given (none: "").
std::vector<i32> DiscTypeAndDiskReady(const std::string& image) {
  // An empty name leaves the drive without a disc and still runs the same calls, which makes both
  // outcomes comparable.
  if (!image.empty()) {
    // The function returns a value, and gtest's ASSERT macros need a void function, so a failed
    // open is recorded and the run goes on.
    EXPECT_TRUE(GuestDisc().Open(image));
  }
  InstallIopServers();
  InstallDevices();
  UseEveryRow();
  FreshLibrary();
  std::vector<i32> results;
  Guest guest(kTestEntry + 0x100);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    results.push_back(GuestCall(c, game::kLibraryStart, {0}));
    results.push_back(GuestCall(c, 0x0028D1D8, {}));
    results.push_back(GuestCall(c, 0x0028CF28, {0}));
    // Asked once more with another argument, 8 instead of 0; both callers expect the same answer
    // for both.
    results.push_back(GuestCall(c, 0x0028CF28, {8}));
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  return results;
}

TEST(CdDvdDisc, ADvdImageIsTypedDvdAndReady) {
  const std::string dvd = RequireFixture("sif/dvd.iso");
  if (dvd.empty()) return;
  // Start-up gives 1, the type is 0x14 where the CD image gave 0x12, and both ready queries answer
  // 2.
  EXPECT_EQ(DiscTypeAndDiskReady(dvd), (std::vector<i32>{1, 0x14, 2, 2}));
}

TEST(CdDvdDisc, WithoutAnImageTheTypeIsNoneAndTheDiskIsNotReady) {
  // Start-up succeeds without a disc. The type is then 0 and both ready queries answer 6, the
  // drive state that makes a sector read refuse further down.
  EXPECT_EQ(DiscTypeAndDiskReady(""), (std::vector<i32>{1, 0, 6, 6}));
}

// ---- at the interface, with stand-ins ----

// A strict table of the CD/DVD library's rows with every callee outside it stood in for: the
// drive state query answers 2, locks are free, RPC calls succeed.
struct CdRig {
  GuestTable table;
  StandIns stand_ins;
  explicit CdRig(std::initializer_list<u32> rows) {
    LayDistinctCode();
    for (const u32 a : rows) AddGameRow(table, a);
    table.Register();
    FreshLibrary();
    // Three different semaphore numbers let a test tell from a signal's argument which one was
    // meant: 7 is the command semaphore and 9 the one for the callback thread.
    PutWords(game::kCdNSema, {7, 8, 9});
    stand_ins.Add(0x0028BDA0, StandIns::Returns(2));
    stand_ins.Add(0x0028BC20, StandIns::Returns(1));
    stand_ins.Add(game::kRpcCall, StandIns::Returns(0));
    stand_ins.Add(game::kWriteBack);
    stand_ins.Add(game::kSignalSema);
    stand_ins.Add(game::kPrintf);
  }
};

// An entry is three words: sector, count and destination. The request holds 64 entries and an
// ending one of three -1 words, 65 x 12 = 780 bytes, then the mode bytes and the position's
// address, 788 in all.
TEST(CdChainedRead, TheListIsCutToWholeEntriesAndEndedAndOnlyEeDestinationsAreWrittenBack) {
  struct Case {
    std::vector<u32> words;  // the caller's list before its -1 word (none when 200 words)
    bool terminated;
    u32 entries;
  };
  // 200 words are 66 whole entries and 2 words more, and there is no -1 among them, so the copy
  // has to stop by itself at 64.
  std::vector<u32> many;
  for (u32 i = 0; i < 200; ++i) many.push_back(0x100 + i);
  // The second list has 7 words, two entries and a lone 77, which is dropped. The empty list is
  // still sent, with just the ending entry.
  for (const Case& k : {Case{{}, true, 0}, Case{{10, 2, 0x500001, 20, 3, 0x600000, 77}, true, 2},
                        Case{many, false, 64}}) {
    CdRig rig({0x0028BE68});
    Poison(game::kCdChainRequest, 788);
    PutWords(kList, k.words);
    if (k.terminated) PutWords(kList + 4 * static_cast<u32>(k.words.size()), {0xFFFFFFFF});
    PutBytes(kMode, {5, 1, 2});
    // Any nonzero value will do: the routine has to set the position back to 0 before it sends the
    // request.
    PutWords(game::kCdReadPosition, {0x55});
    Context c = NewGuestContext();
    SetArgs(c, {kList, kMode});
    EXPECT_EQ(CallGuest(c, 0x0028BE68, Returns::kWord).Word(), 1u);
    for (u32 i = 0; i < 3 * k.entries; ++i) EXPECT_EQ(Get32(game::kCdChainRequest + 4 * i), k.words[i]) << i;
    EXPECT_EQ(GetWords(game::kCdChainRequest + 12 * k.entries, 3),
              (std::vector<u32>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));
    // With 64 entries the bytes after the ending entry are already the mode bytes at 780, so there
    // is no untouched gap to look at.
    if (k.entries < 64) {
      EXPECT_EQ(GetBytes(game::kCdChainRequest + 12 * k.entries + 12, 4), std::vector<u8>(4, 0xCD));
    }
    EXPECT_EQ(GetBytes(game::kCdChainRequest + 780, 4), (std::vector<u8>{5, 1, 2, 0xCD}));
    EXPECT_EQ(Get32(game::kCdChainRequest + 784), game::kCdReadPosition);
    EXPECT_EQ(Get32(game::kCdReadPosition), 0u);
    // Write-backs: the EE destinations (pattern 2: 2340 bytes a sector), the request, the position.
    std::vector<std::pair<u32, u32>> expected;
    // Bit 0 of the destination marks memory that is not the EE's. 0x500001 is therefore skipped,
    // and 0x600000 is written back over 3 x 2340 = 7020 bytes.
    if (k.entries == 2) expected.emplace_back(0x600000, 3 * 2340);
    if (k.entries == 64) {
      for (u32 i = 0; i < 64; ++i) {
        // The destinations are 0x102, 0x105, 0x108 and so on, alternately even and odd, so 32 of
        // the 64 entries are expected in the list.
        if ((many[3 * i + 2] & 1) == 0) expected.emplace_back(many[3 * i + 2], many[3 * i + 1] * 2340);
      }
    }
    expected.emplace_back(game::kCdChainRequest, 788);
    expected.emplace_back(game::kCdReadPosition, 4);
    EXPECT_EQ(FirstTwoArgs(rig.stand_ins, game::kWriteBack), expected);
    ASSERT_EQ(rig.stand_ins.Calls(game::kRpcCall).size(), 1u);
    const RecordedCall& call = rig.stand_ins.Calls(game::kRpcCall)[0];
    EXPECT_EQ(call.Arg(0), 0x01D85940u);
    EXPECT_EQ(call.Arg(1), 15u);
    EXPECT_EQ(call.Arg(2), 1u);
    EXPECT_EQ(call.Arg(3), game::kCdChainRequest);
    EXPECT_EQ(call.Arg(4), 788u);
    EXPECT_EQ(call.Arg(5), 0u);
    EXPECT_EQ(call.Arg(6), 0u);
    EXPECT_EQ(call.Arg(7), 0x0028B2C0u);
    EXPECT_EQ(call.Word(0), game::kCdCurrentN) << "the end routine's argument";
    EXPECT_EQ(Get32(game::kCdCurrentN), 1u);
    EXPECT_EQ(Get32(game::kCdCallbackPending), 1u);
    EXPECT_EQ(rig.stand_ins.Calls(game::kSignalSema).size(), 1u);
    EXPECT_EQ(rig.stand_ins.Calls(game::kPrintf).size(), 0u) << "debugLevel 0 prints nothing";
  }
}

// The checks come in a fixed order, drive state, lock, send, and each case fails at the next one.
// The call counts show that nothing behind the failing step was done.
TEST(CdReads, RefusalsAndAFailedSendLeaveTheRequestAndClearTheState) {
  struct Case {
    i32 drive_state, lock, rpc;
    u32 result, locks, calls;
  };
  // Drive state 6 stops the read before the lock is tried, a lock answer of 0 stops it before the
  // request is written, and -1 from the RPC call fails it after that.
  for (const Case& k : {Case{6, 1, 0, 0, 0, 0}, Case{2, 0, 0, 0, 1, 0}, Case{2, 1, -1, 0, 1, 1}}) {
    CdRig rig({game::kSectorRead});
    rig.stand_ins.Add(0x0028BDA0, StandIns::Returns(static_cast<u64>(k.drive_state)));
    rig.stand_ins.Add(0x0028BC20, StandIns::Returns(static_cast<u64>(k.lock)));
    // The value goes through i64 so that -1 fills the whole 64-bit register, the way the guest
    // holds a negative word.
    rig.stand_ins.Add(game::kRpcCall, StandIns::Returns(static_cast<u64>(static_cast<i64>(k.rpc))));
    Poison(game::kCdReadRequest, 24);
    PutBytes(kMode, {0, 1, 3});
    Context c = NewGuestContext();
    SetArgs(c, {100, 2, 0x00500000, kMode});
    EXPECT_EQ(CallGuest(c, game::kSectorRead, Returns::kWord).Word(), k.result);
    EXPECT_EQ(rig.stand_ins.Calls(0x0028BC20).size(), k.locks);
    ASSERT_EQ(rig.stand_ins.Calls(game::kRpcCall).size(), k.calls);
    if (k.calls == 0) {
      EXPECT_EQ(GetBytes(game::kCdReadRequest, 24), std::vector<u8>(24, 0xCD));
    } else {
      // A failed send does not take the request back: the words and mode bytes stay in memory, and
      // only the command state is cleared.
      EXPECT_EQ(GetWords(game::kCdReadRequest, 3), (std::vector<u32>{100, 2, 0x00500000}));
      EXPECT_EQ(GetBytes(game::kCdReadRequest + 12, 4), (std::vector<u8>{0, 1, 3, 0xCD}));
      // Pattern 3 writes back count x 2048 bytes of the destination, then the records.
      EXPECT_EQ(FirstTwoArgs(rig.stand_ins, game::kWriteBack),
                (std::vector<std::pair<u32, u32>>{
                    // clang-format off
                    {0x00500000, 4096}, {game::kCdReadFixup, 144}, {game::kCdReadRequest, 24},
                    {game::kCdReadPosition, 4}}));
                    // clang-format on
      EXPECT_EQ(rig.stand_ins.Calls(game::kRpcCall)[0].Word(0), game::kCdReadFixup);
      // This end routine gets the fix-up record as its argument, because it still has bytes to
      // copy before the command can end.
      EXPECT_EQ(rig.stand_ins.Calls(game::kRpcCall)[0].Arg(7), 0x0028B528u);
      EXPECT_EQ(Get32(game::kCdCurrentN), 0u);
      EXPECT_EQ(Get32(game::kCdCallbackPending), 0u);
      // The lock must be given back on this path as well, or the next command would be refused.
      EXPECT_EQ(rig.stand_ins.Calls(game::kSignalSema).size(), 1u);
    }
  }
}

// The routine copies the unaligned edges of a read out of the fix-up record and then runs the
// common end routine, which is why both rows are registered.
TEST(CdEndRoutines, TheReadEndCopiesTheHeadAndTailThenEndsTheCommand) {
  for (const bool with_runs : {true, false}) {
    CdRig rig({0x0028B528, 0x0028B2C0});
    rig.stand_ins.Add(0x00283150);
    // The record starts with the head's length, the tail's length and the two destinations. The
    // 64-byte head and tail buffers follow at 16 and 80, which gives the 144 bytes written back
    // when a read is sent.
    std::vector<u32> record = {with_runs ? 3u : 0u, with_runs ? 2u : 0u, 0x00500001, 0x00500100};
    PutWords(game::kCdReadFixup, record);
    for (u32 i = 0; i < 64; ++i) PutBytes(game::kCdReadFixup + 16 + i, {static_cast<u8>(0x10 + i)});
    for (u32 i = 0; i < 64; ++i) PutBytes(game::kCdReadFixup + 80 + i, {static_cast<u8>(0x80 + i)});
    Poison(0x00500000, 0x110);
    PutWords(game::kCdCurrentN, {1});
    PutWords(game::kCdCallbackPending, {1});
    Context c = NewGuestContext();
    SetArgs(c, {game::kCdReadFixup});
    CallGuest(c, 0x0028B528, Returns::kNothing);
    std::vector<u8> head(5, 0xCD), tail(4, 0xCD);
    if (with_runs) {
      // Three head bytes go to 0x00500001 and two tail bytes to 0x00500100, so the bytes on either
      // side keep their poison. With lengths of 0 nothing is copied.
      head = {0xCD, 0x10, 0x11, 0x12, 0xCD};
      tail = {0x80, 0x81, 0xCD, 0xCD};
    }
    EXPECT_EQ(GetBytes(0x00500000, 5), head);
    EXPECT_EQ(GetBytes(0x00500100, 4), tail);
    // The reason is taken from the current command, set to 1 above, before that word is cleared.
    EXPECT_EQ(Get32(game::kCdCallbackReason), 1u);
    EXPECT_EQ(Get32(game::kCdCurrentN), 0u);
    EXPECT_EQ(Get32(game::kCdCallbackPending), 0u);
    ASSERT_EQ(rig.stand_ins.Calls(0x00283150).size(), 1u);
    EXPECT_EQ(rig.stand_ins.Calls(0x00283150)[0].Arg(0), 7u) << "iSignalSema of nCommandSema";
  }
}

TEST(CdEndRoutines, TheNotificationEndDuringStartUpSignalsNothingAndACallbackThreadIsWoken) {
  struct Case {
    u32 startup, code, thread, func;
    std::vector<u32> signalled;
    u32 pending;
  };
  // Code 11 during start-up signals nothing, while either condition alone still signals 7. The
  // callback thread is woken through 9 only if both a thread and a function are set, and the
  // pending flag then stays 1.
  for (const Case& k : {Case{1, 11, 0, 0, {}, 0}, Case{0, 11, 0, 0, {7}, 0}, Case{1, 4, 0, 0, {7}, 0},
                        Case{0, 4, 3, 0x00123400, {7, 9}, 1}, Case{0, 4, 3, 0, {7}, 0}}) {
    CdRig rig({0x0028B2C0});
    rig.stand_ins.Add(0x00283150);
    PutWords(game::kCdStartupActive, {k.startup});
    PutWords(game::kCdCallbackThread, {k.thread});
    PutWords(game::kCdCallbackFunc, {k.func});
    PutWords(game::kCdCallbackPending, {1});
    // The end routine gets a pointer to the command code and not the code itself.
    PutWords(kList, {k.code});
    Context c = NewGuestContext();
    SetArgs(c, {kList});
    CallGuest(c, 0x0028B2C0, Returns::kNothing);
    std::vector<u32> signalled;
    for (const RecordedCall& call : rig.stand_ins.Calls(0x00283150)) signalled.push_back(static_cast<u32>(call.Arg(0)));
    EXPECT_EQ(signalled, k.signalled) << k.startup << " " << k.code;
    EXPECT_EQ(Get32(game::kCdCallbackPending), k.pending);
    EXPECT_EQ(Get32(game::kCdCurrentN), 0u);
    EXPECT_EQ(Get32(game::kCdCallbackReason), k.code);
  }
}

// An answer holds the sectors delivered in its low half and an error in its high half: 0x00050003
// is 3 sectors with error 5. Each pass asks for the rest and moves the destination on by 2048
// bytes a sector.
TEST(CdStreamRead, PassesUntilDoneOrAnErrorWithNothingDelivered) {
  struct Case {
    u32 wanted, mode;
    std::vector<u32> answers;
    u32 result, error;
    std::vector<std::pair<u32, u32>> asked;  // (count, destination) of each pass
  };
  const u32 d = 0x00500000;
  // Mode 0 makes one pass. In mode 1 an error with data does not stop the loop: 0x00040001
  // delivers 1 of 3, so 2 more are asked for at d + 2048, and 0x00040000 then ends it with result
  // 1.
  for (const Case& k : {Case{3, 0, {0x00050003}, 3, 5, {{3, d}}},
                        Case{3, 1, {0x00000002, 0x00000001}, 3, 0, {{3, d}, {1, d + 2 * 2048}}},
                        Case{3, 1, {0x00040001, 0x00040000}, 1, 4, {{3, d}, {2, d + 2048}}},
                        Case{0, 1, {0}, 0, 0, {{0, d}}}}) {
    CdRig rig({0x0028D8F0});
    std::vector<StandIns::Behaviour> replies;
    // One reply per expected pass, in order.
    for (const u32 a : k.answers) replies.push_back(StandIns::Returns(a));
    rig.stand_ins.Add(0x0028DB58, StandIns::Script(replies));
    PutWords(game::kCdStreamActive, {1});
    // A marker that shows whether the error word was written, also when the error is 0.
    PutWords(kList, {0xEEEEEEEE});
    Context c = NewGuestContext();
    LoopHeads heads(c);
    heads.Refill(1000);
    SetArgs(c, {k.wanted, d, k.mode, kList});
    EXPECT_EQ(CallGuest(c, 0x0028D8F0, Returns::kWord).Word(), k.result);
    EXPECT_EQ(Get32(kList), k.error);
    std::vector<std::pair<u32, u32>> asked;
    for (const RecordedCall& call : rig.stand_ins.Calls(0x0028DB58)) {
      asked.emplace_back(static_cast<u32>(call.Arg(1)), static_cast<u32>(call.Arg(2)));
      EXPECT_EQ(call.Arg(0), 0u);
      EXPECT_EQ(call.Arg(3), 2u);
      EXPECT_EQ(call.Arg(4), game::kCdStreamReadMode);
    }
    EXPECT_EQ(asked, k.asked);
    // The data cache is written back over the whole destination first: its start and its length.
    const auto& written_back = rig.stand_ins.Calls(game::kWriteBack);
    // One write-back covers all passes, since the later ones stay inside the same range. It is
    // made for a count of 0 too, with length 0.
    ASSERT_EQ(written_back.size(), 1u);
    EXPECT_EQ(written_back[0].Arg(0), d);
    EXPECT_EQ(written_back[0].Arg(1), k.wanted * 2048);
  }
  // Not active: nothing sent, the error word untouched.
  CdRig rig({0x0028D8F0});
  rig.stand_ins.Add(0x0028DB58, StandIns::Returns(1));
  PutWords(kList, {0xEEEEEEEE});
  Context c = NewGuestContext();
  SetArgs(c, {3, 0x00500000, 0, kList});
  EXPECT_EQ(CallGuest(c, 0x0028D8F0, Returns::kWord).Word(), 0u);
  // The marker must survive: a caller cannot take the error word as an answer when the stream is
  // not active.
  EXPECT_EQ(Get32(kList), 0xEEEEEEEEu);
  EXPECT_TRUE(rig.stand_ins.Calls(0x0028DB58).empty());
}

TEST(CdStreamCommand, TheRequestCarriesTheWordsCodeAndReadModeBytes) {
  CdRig rig({0x0028DB58, 0x0028D850});
  rig.stand_ins.Add(game::kRpcCall, StandIns::Writes(0x01D856C0, {0x21, 0x43, 0, 0}, StandIns::Returns(0)));
  Poison(game::kCdStreamSend, 20);
  PutBytes(kMode + 1, {4, 5, 6});
  Context c = NewGuestContext();
  // The mode bytes lie at an odd address, so they have to be copied one at a time.
  SetArgs(c, {1234, kMode + 1});
  EXPECT_EQ(CallGuest(c, 0x0028D850, Returns::kWord).Word(), 0x4321u);
  // The words are the sector, a count and a destination, both 0 for a start, and the command code
  // 1. Three mode bytes follow, and the last of the 20 bytes is not written.
  EXPECT_EQ(GetWords(game::kCdStreamSend, 4), (std::vector<u32>{1234, 0, 0, 1}));
  EXPECT_EQ(GetBytes(game::kCdStreamSend + 16, 4), (std::vector<u8>{4, 5, 6, 0xCD}));
  EXPECT_EQ(Get32(game::kCdStreamActive), 1u);
  ASSERT_EQ(rig.stand_ins.Calls(game::kRpcCall).size(), 1u);
  const RecordedCall& call = rig.stand_ins.Calls(game::kRpcCall)[0];
  EXPECT_EQ(call.Arg(1), 9u);
  // Mode 0 and no end routine: the call waits, so the answer can be read as soon as it returns.
  EXPECT_EQ(call.Arg(2), 0u);
  EXPECT_EQ(call.Arg(4), 20u);
  EXPECT_EQ(call.Arg(5), 0x01D856C0u);
  EXPECT_EQ(call.Arg(6), 4u);
  EXPECT_EQ(call.Arg(7), 0u);
  EXPECT_EQ(rig.stand_ins.Calls(0x0028BC20)[0].Arg(0), 15u);
  EXPECT_EQ(rig.stand_ins.Calls(game::kSignalSema).size(), 1u);
}

TEST(CdTimeCodes, SectorsAndMinuteSecondFrameBytesConvertBothWays) {
  struct Case {
    u32 sector;
    std::vector<u8> code;
  };
  GuestTable table;
  AddGameRow(table, 0x0028B6A8);
  AddGameRow(table, 0x0028B770);
  table.Register();
  // (m, s, f) worked out by hand: h = sector + 150, m = h / 4500, s = h / 75 - 60 m, f = h % 75.
  for (const Case& k : {Case{0, {0x00, 0x02, 0x00}}, Case{449849, {0x99, 0x59, 0x74}},
                        Case{16, {0x00, 0x02, 0x16}}, Case{4350, {0x01, 0x00, 0x00}}}) {
    Poison(kRecord, 4);
    Context c = NewGuestContext();
    SetArgs(c, {k.sector, kRecord});
    // The routine returns the address of the buffer it filled, and the fourth byte must keep its
    // poison because a code is three bytes long.
    EXPECT_EQ(CallGuest(c, 0x0028B6A8, Returns::kWord).Word(), kRecord);
    EXPECT_EQ(GetBytes(kRecord, 4), (std::vector<u8>{k.code[0], k.code[1], k.code[2], 0xCD})) << k.sector;
    Context back = NewGuestContext();
    SetArgs(back, {kRecord});
    EXPECT_EQ(CallGuest(back, 0x0028B770, Returns::kWord).Word(), k.sector);
  }
  // 100 minutes: m + 6 (m div 10) = 160 = 0xA0.
  Context c = NewGuestContext();
  // The first sector past 99:59:74, one above the 449849 used before. The tens digit no longer
  // fits in BCD and runs on into 0xA.
  SetArgs(c, {100 * 4500 - 150, kRecord});
  CallGuest(c, 0x0028B6A8, Returns::kWord);
  EXPECT_EQ(GetBytes(kRecord, 3), (std::vector<u8>{0xA0, 0x00, 0x00}));
}

}  // namespace
