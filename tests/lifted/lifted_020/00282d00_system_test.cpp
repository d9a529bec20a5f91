// The SDK slice's system side at its interface: the C-library glue (write, read, heap break and
// the small routines), the DECI2 TTY channel (open, write, read, the event handler, the ring and
// the kernel print lines), the IOP reboot, and the EE-side RPC server (queues, servers, the
// bind and call handlers, running and answering a request); then the reboot and the glue against
// the host's kernel and SIF link.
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
#include "tests/support/capture.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace sdk;

constexpr u32 kBuffer = 0x00300000;
// The faked kErrorNumber call hands out this address, so an error number the routines store shows
// up in the first word here.
constexpr u32 kReent = 0x00430AB0;  // the C library's state record, as a fixture

// ---- C-library glue ----

TEST(LibcGlue, WriteAndReadTakeOnlyTheirDescriptorsAndOpenTheChannelOnFirstUse) {
  // One call per row. The descriptor is 64 bits wide, so 0x100000002 can show that just the low 32
  // bits are compared: it counts as descriptor 2.
  struct Case {
    const char* what;
    u32 routine;
    u64 descriptor;
    std::vector<u64> opens;  // what the open answers in turn
    i32 result;
    // The faked routines expected, in order. An empty list means the descriptor was turned down
    // before the channel was touched, one entry means the open failed, and two mean the transfer
    // followed.
    std::vector<u32> calls;
    u32 opened;
  };
  const Case cases[] = {
      {"write on 3", 0x00283620, 3, {1}, -1, {}, 0},
      {"write on 0", 0x00283620, 0, {1}, -1, {}, 0},
      {"write on -1", 0x00283620, ~0ull, {1}, -1, {}, 0},
      {"write on 1, the open refused", 0x00283620, 1, {0}, -1, {0x00284308}, 0},
      {"write on 2 (low 32 bits)", 0x00283620, 0x100000002ull, {1}, 33, {0x00284308, 0x002840E0}, 1},
      {"read on 1", 0x002836A0, 1, {1}, -1, {}, 0},
      {"read on 0", 0x002836A0, 0, {1}, 44, {0x00284308, 0x00284230}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The opened flag must be 0 again for each row. Without this, the write on 2 would leave it at
    // 1, and the later read on 1 would fail its check for 0.
    ResetRuntime();
    GuestTable table;
    UseRows(table, {k.routine});
    StandIns stand_ins;
    std::vector<StandIns::Behaviour> opens;
    for (const u64 v : k.opens) opens.push_back(StandIns::Returns(v));
    stand_ins.Add(0x00284308, StandIns::Script(opens));
    // 33 and 44 differ so that the result shows which transfer ran and that its answer is passed
    // on unchanged.
    stand_ins.Add(0x002840E0, StandIns::Returns(33));
    stand_ins.Add(0x00284230, StandIns::Returns(44));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.descriptor, kBuffer, 12});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), k.result);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    EXPECT_EQ(Get32(game::kTtyOpened), k.opened);
    // Rows whose open was refused or never tried have no transfer to inspect.
    if (k.calls.size() == 2) {
      const RecordedCall& transfer = stand_ins.Calls(k.calls[1])[0];
      EXPECT_EQ(transfer.Arg(0), kBuffer);
      EXPECT_EQ(transfer.Arg(1), 12u);
      EXPECT_EQ(transfer.gpr[lifted::kS0], 0x430000u) << "s0, s1 and s2 as the routine keeps them";
      EXPECT_EQ(transfer.gpr[lifted::kS1], kBuffer);
      EXPECT_EQ(transfer.gpr[lifted::kS2], 12u);
      EXPECT_EQ(transfer.Sp(), kTestSp - 64);
      // Once open, the next call goes straight to the channel.
      Context again = NewGuestContext();
      // The same runtime state is kept here, with the flag at 1, so the open count must stay at
      // one after this second call.
      SetArgs(again, {k.descriptor, kBuffer, 12});
      CallGuest(again, k.routine, Returns::kWord);
      EXPECT_EQ(stand_ins.Calls(0x00284308).size(), 1u);
    }
  }
}

// The faked 0x00283100 supplies the heap end, 0x00501000, and the break starts at 0x00500000.
// Success returns the old break: an increment of 0x1000 lands exactly on the end and is allowed,
// while 0x1001 returns -1, leaves the break alone and stores error 12.
TEST(LibcGlue, TheHeapBreakMovesUpToTheHeapEndAndNoFurther) {
  struct Case {
    const char* what;
    // A negative increment gives memory back: 0xFFFFF000 is -4096, so the break goes from
    // 0x00500000 to 0x004FF000 while the result is still the old break.
    u64 increment;
    i32 result;
    u32 after;
  };
  const Case cases[] = {
      {"0", 0, 0x00500000, 0x00500000},
      {"up to the end", 0x1000, 0x00500000, 0x00501000},
      {"a byte past the end", 0x1001, -1, 0x00500000},
      {"negative", R(0xFFFFF000), 0x00500000, 0x004FF000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00283758});
    StandIns stand_ins;
    stand_ins.Add(0x00283100, StandIns::Returns(0x00501000));
    stand_ins.Add(game::kErrorNumber, StandIns::Returns(kReent));
    Put32(game::kBreak, 0x00500000);
    // Cleared first, so that a 0 after a successful call proves no error was stored by that call.
    Put32(kReent, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.increment});
    EXPECT_EQ(CallGuest(ctx, 0x00283758, Returns::kWord).Word(), k.result);
    EXPECT_EQ(Get32(game::kBreak), k.after);
    EXPECT_EQ(Get32(kReent), k.result < 0 ? 12u : 0u) << "the error number";
    EXPECT_EQ(stand_ins.Calls(0x00283100)[0].Sp(), kTestSp - 64);
  }
}

TEST(LibcGlue, TheSmallRoutinesAnswerAsTheConsoleWould) {
  GuestTable table;
  UseRows(table, {0x00283718, 0x00283740, 0x00283748, 0x00283750, 0x00283800, 0x00283808, 0x00283820, 0x00283828,
                  0x00283850, 0x00283878, 0x002838A0, 0x002838F8, game::kExit});
  StandIns stand_ins;
  stand_ins.Add(game::kErrorNumber, StandIns::Returns(kReent));
  stand_ins.Add(0x002834B0, StandIns::Returns(0));
  // Nine bytes cover the eight hex digits and the closing 0 that are compared further down.
  stand_ins.Capture(0x002834B0, {StandIns::AtRegister(lifted::kA0, 9)});
  // Each call gets a new context, so no register left over from one routine can feed the next.
  auto call = [](u32 routine, std::initializer_list<u64> args) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, args);
    return CallGuest(ctx, routine, Returns::kWord).Word();
  };
  for (const u32 refusal : {0x00283718u, 0x00283850u, 0x00283878u}) {
    // Cleared for each routine, otherwise the 5 stored by the previous refusal would satisfy the
    // check.
    Put32(kReent, 0);
    EXPECT_EQ(call(refusal, {}), -1) << Hex32(refusal);
    EXPECT_EQ(Get32(kReent), 5u);
  }
  // These three are checked for the -1 alone, not for an error number.
  for (const u32 plain : {0x00283740u, 0x00283748u, 0x00283750u}) EXPECT_EQ(call(plain, {}), -1);
  EXPECT_EQ(call(0x00283800, {7}), 1);
  EXPECT_EQ(call(0x00283820, {}), 1);
  // Poison fills with 0xCD, so any byte the routine leaves alone can be told from one it sets to
  // 0.
  Poison(kBuffer, 96);
  EXPECT_EQ(call(0x00283808, {3, kBuffer}), 0);
  // Expected picture of the 96 bytes: bytes 4 to 7 read as the little-endian word 0x00002000,
  // bytes 72 to 79 are 0, and the rest keeps the fill value.
  std::vector<u8> status(96, 0xCD);
  status[4] = 0x00;
  status[5] = 0x20;
  status[6] = status[7] = 0;
  for (u32 i = 72; i < 80; ++i) status[i] = 0;
  EXPECT_EQ(GetBytes(kBuffer, 96), status) << "only the mode and the word at +72";
  EXPECT_EQ(call(0x002838F8, {kBuffer}), 0x200000);
  // The size is both returned and stored in the first word, with two zero words after it.
  EXPECT_EQ(GetWords(kBuffer, 3), (std::vector<u32>{0x200000, 0, 0}));
  EXPECT_EQ(call(0x002838A0, {0x1F}), 0);
  const RecordedCall& print = stand_ins.Calls(0x002834B0)[0];
  // The number is printed as eight lower-case hex digits with leading zeros, 0x1F becoming
  // 0000001f. The second argument points just behind the last digit, at the closing 0.
  EXPECT_EQ(print.windows[0], (std::vector<u8>{'0', '0', '0', '0', '0', '0', '1', 'f', 0}));
  EXPECT_EQ(print.Arg(1), print.Arg(0) + 8);
  EXPECT_EQ(print.Arg(2), ~0ull);
  // The first argument decides: with 2 the routine returns 0 and the program goes on, with 1 it
  // ends the program and the second argument, 9, becomes the exit code.
  EXPECT_EQ(call(0x00283828, {2, 9}), 0);
  Context end = NewGuestContext();
  SetArgs(end, {1, 9});
  EXPECT_EQ(Outcome([&] { CallGuest(end, 0x00283828); }), "GuestExit 9");
}

TEST(LibcGlue, OnTheHostTheStandardStreamsWriteNothing) {
  // Nothing is faked in this test, so the write runs through the real open and on to the host's
  // kernel.
  UseEveryRow();
  PutString(kBuffer, "hello\n");
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1, kBuffer, 6});
  EXPECT_EQ(CallGuest(ctx, 0x00283620, Returns::kWord).Word(), -1) << "the DECI2 open is refused";
  EXPECT_EQ(Get32(game::kTtyOpened), 0u);
  // A refused open still stores its -1 in the record, while the opened flag stays 0, so a later
  // write would try the open again.
  EXPECT_EQ(Get32(game::kTtyRecord), 0xFFFFFFFFu) << "the socket word";
}

// ---- DECI2 TTY channel ----

constexpr u32 kSendPacket = 0x01D82640;
// This lies 0x140, or 320, bytes after the send packet, and 320 is also the most the event handler
// will receive. The code under test reaches both packets through addresses with 0x20000000 added,
// the uncached view of the same memory.
constexpr u32 kReceivePacket = 0x01D82780;

TEST(TtyChannel, TheOpenSetsUpTheRecordTheHeaderAndTheRingOrWritesOnlyTheSocket) {
  // A socket of 0 or more is success and gives 1; a negative one gives 0.
  for (const i32 socket : {3, -1}) {
    SCOPED_TRACE(socket);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00284308, 0x00283EB8});
    StandIns stand_ins;
    stand_ins.Add(game::kFlushCache);
    stand_ins.Add(0x00287000, StandIns::Returns(R(static_cast<u32>(socket))));
    Poison(game::kTtyRing, 0x140);
    // Taken after the fill and before the call, so that the refused case can show that nothing but
    // the socket word changed in this range.
    MemorySnapshot memory({{game::kTtyRing, 0x140}});
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, 0x00284308, Returns::kWord).Word(), socket >= 0 ? 1 : 0);
    const RecordedCall& open = stand_ins.Calls(0x00287000)[0];
    EXPECT_EQ(open.Arg(0), 0x210u);
    // The record is given to the open together with the handler at 0x00283F60. The event handler
    // test further down passes the same record as that handler's third argument.
    EXPECT_EQ(open.Arg(1), game::kTtyRecord);
    EXPECT_EQ(open.Arg(2), 0x00283F60u);
    EXPECT_EQ(Get32(game::kTtyRecord), static_cast<u32>(socket));
    if (socket < 0) {
      EXPECT_EQ(memory.ChangesOutside({{game::kTtyRecord, 4}}), "");
      continue;
    }
    // In order: the socket, bytes to send, bytes received, the busy word, the send position, the
    // receive packet and the ring. The two packet addresses are kSendPacket and kReceivePacket
    // with 0x20000000 added.
    EXPECT_EQ(GetWords(game::kTtyRecord, 7), (std::vector<u32>{3, 0, 0, 0, 0x21D82640, 0x21D82780, game::kTtyRing}));
    // The compare starts at +2 because the length at +0 is filled in by each write. Bytes +4 and
    // +5 give 0x0210, the same number passed to the open, and the 0x48 at +7 is the destination
    // byte a write reads back.
    EXPECT_EQ(GetBytes(kSendPacket + 2, 10), (std::vector<u8>{0, 0, 0x10, 0x02, 0x45, 0x48, 0, 0, 0, 0}));
    EXPECT_EQ(GetWords(game::kTtyRing, 4), (std::vector<u32>{256, 0, 0x01D82510, 0x01D82510}))
        << "size, count, read, write";
  }
}

TEST(TtyChannel, AWritePacksOnePacketAndWaitsUntilTheHandlerEndsIt) {
  // The result counts bytes taken from the caller, while packed is what goes out. A line feed
  // becomes CR LF, so 3 bytes in give 4 out. Packed text stops at 256 bytes: after 255 letters the
  // CR takes the last place, and the line feed is not counted in the result of 255.
  struct Case {
    const char* what;
    std::string text;
    i32 result;
    std::string packed;
  };
  const Case cases[] = {
      {"nothing", "", 0, ""},
      {"a line", "ab\n", 3, "ab\r\n"},
      {"300 bytes", std::string(300, 'q'), 256, std::string(256, 'q')},
      {"a line feed at the edge", std::string(255, 'q') + "\nq", 255, std::string(255, 'q') + "\r"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x002840E0});
    StandIns stand_ins;
    stand_ins.Add(0x00287070, StandIns::Returns(0));
    // The send ends (event 4 clears the busy word) after the second code-4 call.
    stand_ins.Add(0x002870A0, StandIns::Script({StandIns::Returns(0), [](Context& c) {
                                                  Put32(game::kTtyRecord + 12, 0);
                                                  c.gpr[lifted::kV0] = 0;
                                                }}));
    // Socket 5, and a busy word of 0, without which the write would give up at once.
    PutWords(game::kTtyRecord, {5, 0, 0, 0});
    // The open is not run here, so the destination byte it would have put in the header is set by
    // hand.
    PutBytes(kSendPacket + 7, {0x48});
    PutBytes(kBuffer, std::vector<u8>(k.text.begin(), k.text.end()));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBuffer, k.text.size()});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, 0x002840E0, Returns::kWord).Word(), k.result);
    // The header takes 12 bytes, so the four bytes of the packed line make a packet of 16. Even an
    // empty text sends the bare header of 12.
    const u32 length = static_cast<u32>(k.packed.size()) + 12;
    EXPECT_EQ(Get16(kSendPacket), length);
    // No event 3 arrives in this test to count the bytes down, so the full length is still there
    // after the call.
    EXPECT_EQ(Get32(game::kTtyRecord + 4), length);
    EXPECT_EQ(Get32(game::kTtyRecord + 16), 0x21D82640u);
    const std::vector<u8> text = GetBytes(kSendPacket + 12, static_cast<u32>(k.packed.size()));
    EXPECT_EQ(std::string(text.begin(), text.end()), k.packed);
    EXPECT_EQ(stand_ins.Calls(0x00287070)[0].Arg(0), 5u);
    EXPECT_EQ(stand_ins.Calls(0x00287070)[0].Arg(1), 0x48u) << "the destination byte read back";
    EXPECT_EQ(heads.Count(0x002840E0), 2u) << "a yield point per wait";
  }
  // Busy, or the send refused: -1.
  ResetRuntime();
  GuestTable table;
  UseRows(table, {0x002840E0});
  StandIns stand_ins;
  stand_ins.Add(0x00287070, StandIns::Returns(R(0xFFFFFFFF)));
  // The fourth word is the busy flag. With it set, the write must return -1 before it calls
  // anything.
  PutWords(game::kTtyRecord, {5, 0, 0, 1});
  Context busy = NewGuestContext();
  SetArgs(busy, {kBuffer, 1});
  EXPECT_EQ(CallGuest(busy, 0x002840E0, Returns::kWord).Word(), -1);
  EXPECT_TRUE(stand_ins.Order().empty());
  Put32(game::kTtyRecord + 12, 0);
  Context refused = NewGuestContext();
  SetArgs(refused, {kBuffer, 1});
  EXPECT_EQ(CallGuest(refused, 0x002840E0, Returns::kWord).Word(), -1);
  // The busy word must be 0 after a refused send: no event will come to clear it, and every later
  // write would be turned away.
  EXPECT_EQ(Get32(game::kTtyRecord + 12), 0u);
}

// Bytes are taken one at a time until the asked length is reached or a CR or LF has been copied,
// and the line end itself counts. With "ab\rcd" and a length of 10, three bytes are read and two
// stay in the ring. A length of 0 returns at once with the ring untouched.
TEST(TtyChannel, AReadTakesBytesFromTheRingUpToALineEnd) {
  struct Case {
    const char* what;
    std::string ring;
    u64 length;
    std::string read;
  };
  const Case cases[] = {
      {"one byte asked", "xyz", 1, "x"},
      {"up to a carriage return", "ab\rcd", 10, "ab\r"},
      {"up to a line feed", "ab\ncd", 10, "ab\n"},
      {"nothing asked", "ab", 0, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    // 0x00283F20, the step that moves the read position and lowers the count, runs for real here,
    // so the count can be checked at the end.
    UseRows(table, {0x00284230, 0x00283F20});
    PutWords(game::kTtyRecord + 24, {game::kTtyRing});
    // The ring header holds the size, the count, the read position and the write position. The
    // count and the distance between the positions must agree, hence the write position at start
    // plus length.
    PutWords(game::kTtyRing,
             {256, static_cast<u32>(k.ring.size()), 0x01D82510, 0x01D82510 + static_cast<u32>(k.ring.size())});
    PutString(0x01D82510, k.ring);
    Poison(kBuffer, 16);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBuffer, k.length});
    EXPECT_EQ(CallGuest(ctx, 0x00284230, Returns::kWord).Word(), static_cast<i32>(k.read.size()));
    const std::vector<u8> got = GetBytes(kBuffer, static_cast<u32>(k.read.size()));
    EXPECT_EQ(std::string(got.begin(), got.end()), k.read);
    EXPECT_EQ(Get8(kBuffer + static_cast<u32>(k.read.size())), 0xCDu) << "no terminating 0";
    EXPECT_EQ(Get32(game::kTtyRing + 4), k.ring.size() - k.read.size());
  }
  // An empty ring: the read waits, a yield point per pass, until the handler fills it.
  ResetRuntime();
  GuestTable table;
  UseRows(table, {0x00284230, 0x00283F20});
  PutWords(game::kTtyRecord + 24, {game::kTtyRing});
  PutWords(game::kTtyRing, {256, 0, 0x01D82510, 0x01D82510});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kBuffer, 1});
  LoopHeads heads(ctx);
  // On the third pass the byte is stored first and the count raised after it, since a nonzero
  // count is what tells the reader that a byte is there.
  heads.At(3, [](Context&) {
    Put8(0x01D82510, 'k');
    Put32(game::kTtyRing + 4, 1);
  });
  EXPECT_EQ(CallGuest(ctx, 0x00284230, Returns::kWord).Word(), 1);
  // Exactly three passes: the byte that arrives on the third is taken in that same pass.
  EXPECT_EQ(heads.Heads(), std::vector<u32>(3, 0x00284230));
  EXPECT_EQ(Get8(kBuffer), 'k');
}

// 0x00283EE0 moves the write position at +12 and raises the count, and 0x00283F20 moves the read
// position at +8 and lowers it. The data runs from 0x01D82510 for 256 bytes, so 0x01D8260F is the
// last byte and the step after it must return to the start.
TEST(TtyChannel, TheRingStepsWrapAtTheLastByte) {
  GuestTable table;
  UseRows(table, {0x00283EE0, 0x00283F20});
  for (const auto& [routine, position_at] : {std::pair{0x00283EE0u, 12u}, std::pair{0x00283F20u, 8u}}) {
    // Both positions are put back on the last byte and the count back to 5 for each routine, so
    // neither sees what the other did.
    PutWords(game::kTtyRing, {256, 5, 0x01D8260F, 0x01D8260F});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kTtyRing});
    const GuestResult wrapped = CallGuest(ctx, routine, Returns::kWordPair);
    EXPECT_EQ(Get32(game::kTtyRing + position_at), 0x01D82510u) << Hex32(routine);
    EXPECT_EQ(wrapped.v0, 0x01D82510u);
    EXPECT_EQ(wrapped.v1, 0x01D82610u);
    Context next = NewGuestContext();
    SetArgs(next, {game::kTtyRing});
    const GuestResult moved = CallGuest(next, routine, Returns::kWordPair);
    EXPECT_EQ(Get32(game::kTtyRing + position_at), 0x01D82511u);
    // Two steps have been made from a count of 5, which gives 7 when adding and 3 when taking.
    EXPECT_EQ(moved.v0, routine == 0x00283EE0 ? 7u : 3u) << "the count after the step";
  }
}

TEST(TtyChannel, TheEventHandlerReceivesSendsAndEndsTransfers) {
  struct Case {
    const char* what;
    // For events 1 and 2 the parameter is the number of bytes waiting, and 0 means the packet is
    // complete. The rows for events 3 and 4 pass 0.
    u64 event, parameter;
    std::vector<u32> record;  // +0 socket, +4 to send, +8 received, +12 busy, +16 send position
    u32 packet_length;        // the receive packet's length word
    std::vector<u32> calls;
    std::vector<u32> after;   // the record's first five words afterwards
    // A complete packet gives the ring its length less the 12-byte header, so 16 bytes move 4 and
    // a packet of 12 moves none.
    u32 ring_bytes;           // bytes moved into the ring
  };
  // This is 16 bytes into the send packet, so a step of 10 shows as an advance from the current
  // position and not from the packet's start.
  const u32 position = 0x21D82650;
  // clang-format off
  const Case cases[] = {
      {"a piece received", 1, 20, {5, 0, 40, 1, position}, 0, {0x002870C8}, {5, 0, 60, 1, position}, 0},
      {"a piece past the 320 bytes", 2, 20, {5, 0, 310, 1, position}, 0, {0x00284D38, 0x002870C8},
       {5, 0, 320, 1, position}, 0},
      {"no room left", 2, 20, {5, 0, 320, 1, position}, 0, {0x00284D38}, {5, 0, 320, 1, position}, 0},
      {"a whole packet", 1, 0, {5, 0, 16, 1, position}, 16, {0x00283EE0, 0x00283EE0, 0x00283EE0, 0x00283EE0},
       {5, 0, 0, 1, position}, 4},
      {"a packet of 12 bytes", 2, 0, {5, 0, 12, 1, position}, 12, {}, {5, 0, 0, 1, position}, 0},
      {"the kernel takes a piece", 3, 0, {5, 30, 0, 1, position}, 0, {0x00287100}, {5, 20, 0, 1, position + 10}, 0},
      {"the end of a send", 4, 0, {5, 0, 0, 1, position}, 0, {}, {5, 0, 0, 0, position}, 0},
      {"the end with bytes left", 4, 0, {5, 7, 0, 1, position}, 0, {0x00284D38}, {5, 7, 0, 0, position}, 0},
      {"another event", 5, 3, {5, 7, 0, 1, position}, 0, {}, {5, 7, 0, 1, position}, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00283F60});
    StandIns stand_ins;
    stand_ins.Add(0x00284D38);
    // Answers with the length asked for, as if the kernel delivered all of it. The received count
    // then grows by that much, from 40 to 60 in the first row.
    stand_ins.Add(0x002870C8, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA2]; });
    // The kernel takes 10 of the 30 bytes offered, so 20 must remain to be sent and the position
    // must move on by 10.
    stand_ins.Add(0x00287100, StandIns::Returns(10));
    // This replacement moves just the write position and stores no byte, so the text found in the
    // ring was put there by the handler itself.
    stand_ins.Add(0x00283EE0, [](Context&) { Put32(game::kTtyRing + 12, Get32(game::kTtyRing + 12) + 1); });
    PutWords(game::kTtyRecord, k.record);
    PutWords(game::kTtyRecord + 20, {0x21D82780, game::kTtyRing});
    PutWords(game::kTtyRing, {256, 0, 0x01D82510, 0x01D82510});
    Put16(kReceivePacket, static_cast<u16>(k.packet_length));
    PutBytes(kReceivePacket + 12, {'w', 'x', 'y', 'z'});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.event, k.parameter, game::kTtyRecord});
    CallGuest(ctx, 0x00283F60);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    EXPECT_EQ(GetWords(game::kTtyRecord, 5), k.after);
    if (k.ring_bytes != 0) {
      EXPECT_EQ(GetString(0x01D82510, 8), "wxyz");
    }
    if (!stand_ins.Calls(0x002870C8).empty()) {
      const RecordedCall& receive = stand_ins.Calls(0x002870C8)[0];
      EXPECT_EQ(receive.Arg(0), 5u);
      // A new piece goes behind what has already arrived: with 40 bytes received it starts at
      // 0x21D827A8.
      EXPECT_EQ(receive.Arg(1), 0x21D82780u + k.record[2]);
      // The request is cut to the room left in the 320 bytes. With 310 received, a piece of 20 is
      // cut to 10; with 320 received there is no receive call at all.
      EXPECT_EQ(receive.Arg(2), k.record[2] + 20 > 320 ? 320 - k.record[2] : 20u);
    }
    if (!stand_ins.Calls(0x00284D38).empty()) {
      const RecordedCall& message = stand_ins.Calls(0x00284D38)[0];
      // The two messages differ by address: one reports the 7 bytes left when a send ends early,
      // the other the full size of a piece that did not fit.
      EXPECT_EQ(message.Arg(0), k.event == 4 ? 0x0043B1C8u : 0x0043B170u);
      EXPECT_EQ(message.Arg(1), k.event == 4 ? 7u : 20u);
    }
    if (!stand_ins.Calls(0x00287100).empty()) {
      EXPECT_EQ(stand_ins.Calls(0x00287100)[0].Arg(1), position);
      // All the remaining bytes are offered each time; the kernel's answer decides how far the
      // position moves.
      EXPECT_EQ(stand_ins.Calls(0x00287100)[0].Arg(2), 30u);
    }
  }
}

TEST(TtyChannel, KernelPrintLinesAreCutAt126CharactersAndSerialBytesGoOut) {
  GuestTable table;
  UseRows(table, {0x00284400, 0x002843C8, 0x002844B0});
  StandIns stand_ins;
  std::vector<std::string> lines;
  // The line is copied out during the call, as the address alone would later show just what memory
  // holds by then.
  stand_ins.Add(0x002871B8, [&](Context& c) { lines.push_back(GetString(static_cast<u32>(c.gpr[lifted::kA0]), 200)); });
  auto put = [](u64 character) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {character});
    CallGuest(ctx, 0x00284400);
  };
  // Of the 130 characters, 126 go out as one line when the next one arrives. The last four wait
  // until the line feed sends them.
  for (int i = 0; i < 130; ++i) put('a' + i % 26);
  ASSERT_EQ(lines.size(), 1u) << "the first 126 when the 127th arrives";
  std::string first;
  for (int i = 0; i < 126; ++i) first += static_cast<char>('a' + i % 26);
  EXPECT_EQ(lines[0], first);
  put('\n');
  ASSERT_EQ(lines.size(), 2u);
  std::string rest;
  for (int i = 126; i < 130; ++i) rest += static_cast<char>('a' + i % 26);
  EXPECT_EQ(lines[1], rest + "\n");
  EXPECT_EQ(Get32(0x0042FA38), 0u);
  // The serial port: waits for bit 15 to clear, a line feed goes out as CR LF.
  ScriptedRegister status(0x1000F130);
  // Bit 15 reads as set twice and then as clear, which makes three polls before the first byte may
  // be written.
  status.BusyFor(0x8000, 2);
  ScriptedRegister data(0x1000F180);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {'\n'});
  LoopHeads heads(ctx);
  CallGuest(ctx, 0x002844B0);
  const std::vector<RegisterAccess> out = data.Writes();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].value, 0x0Du);
  EXPECT_EQ(out[1].value, 0x0Au);
  // The data register must be written as a single byte, not as a wider store.
  EXPECT_EQ(out[0].width, 1u);
  EXPECT_EQ(heads.Count(0x002843C8), 4u) << "three polls for the first byte, one for the second";
}

// ---- IOP reboot ----

TEST(IopReboot, TheResetCommandCarriesItsTextAndSetsTheSifRegisters) {
  struct Case {
    const char* what;
    std::string text;
    // The answer of the faked DMA call: 0 means the transfer was refused, and the routine then
    // returns 0 as well.
    u64 transfer;
    i32 result;
    // The length counts the characters without a closing 0 and is capped at the 80 bytes of the
    // text field.
    u32 length;
    std::string tail;  // the text field's first bytes afterwards
  };
  const Case cases[] = {
      {"a text", "rom0:UDNL cdrom0:\\IOPRP.IMG;1", 1, 1, 29, "rom0:UDNL cdrom0:\\IOPRP.IMG;1"},
      {"a shorter text keeps the tail", "rom0:X", 1, 1, 6, "rom0:XDNL cdrom0:\\IOPRP.IMG;1"},
      {"an empty text", "", 1, 1, 0, "rom0:XDNL cdrom0:\\IOPRP.IMG;1"},
      {"a text past the field", std::string(100, 'p'), 1, 1, 80, std::string(80, 'p')},
      {"the transfer refused", "rom0:Y", 0, 0, 6, "rom0:Y"},
  };
  // Memory is not reset between the rows, so their order matters: the shorter and the empty text
  // can only show an untouched tail because an earlier row left one.
  GuestTable table;
  UseRows(table, {0x00286CC8});
  PutString(game::kResetPacket + 24, "rom0:UDNL cdrom0:\\IOPRP.IMG;1");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    for (const u32 a : {0x002833F0u, game::kWriteBack, 0x00283520u}) stand_ins.Add(a);
    stand_ins.Add(0x00283530, StandIns::Returns(~0ull));
    stand_ins.Add(game::kSifSetDma, StandIns::Returns(k.transfer));
    // The 16 bytes of the transfer record are captured during the call because they sit in the
    // routine's stack frame, which is gone once it returns.
    stand_ins.Capture(game::kSifSetDma, {StandIns::AtRegister(lifted::kA0, 16)});
    PutString(kBuffer, k.text);
    // A marker that must still be there afterwards: the routine fills the words around +12 but not
    // this one.
    Put32(game::kResetPacket + 12, 0x0C0C0C0C);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBuffer, 0x55});
    EXPECT_EQ(CallGuest(ctx, 0x00286CC8, Returns::kWord).Word(), k.result);
    // 104 is the whole packet, a 24-byte head and the 80-byte text field. The second argument,
    // 0x55, ends up in the word at +20.
    EXPECT_EQ(GetWords(game::kResetPacket, 6), (std::vector<u32>{104, 0, 0x80000003, 0x0C0C0C0C, k.length, 0x55}));
    EXPECT_EQ(GetString(game::kResetPacket + 24, static_cast<u32>(k.tail.size())), k.tail);
    EXPECT_EQ(Get8(game::kResetPacket + 104), 0u) << "nothing past the packet";
    const RecordedCall& dma = stand_ins.Calls(game::kSifSetDma)[0];
    EXPECT_EQ(dma.Arg(0), kTestSp - 64);
    EXPECT_EQ(dma.Arg(1), 1u);
    // Source, destination, size and flags. The destination is whatever 0x00283530 answered, here
    // all ones.
    EXPECT_EQ(WindowWords(dma.windows[0]), (std::vector<u32>{game::kResetPacket, 0xFFFFFFFF, 104, 0x44}));
    // DMA reads main memory and not the data cache, so the whole packet has to be written back or
    // stale bytes could be sent.
    EXPECT_EQ(stand_ins.Calls(game::kWriteBack)[0].Arg(0), game::kResetPacket);
    EXPECT_EQ(stand_ins.Calls(game::kWriteBack)[0].Arg(1), 104u);
    std::vector<std::pair<u32, u32>> sets = FirstTwoArgs(stand_ins, 0x00283520);
    if (k.transfer == 0) {
      // After a refused transfer no SIF register may change, as no reset is on its way.
      EXPECT_TRUE(sets.empty());
    } else {
      EXPECT_EQ(sets, (std::vector<std::pair<u32, u32>>{{4, 0x10000}, {4, 0x20000}, {0x80000002, 0}, {0x80000000, 0}}));
    }
    EXPECT_EQ(stand_ins.Order().front(), 0x002833F0u) << "kernel call 107 first";
  }
}

TEST(IopReboot, ARebootRefusesALongPathAndOtherwiseRestartsTheLayerAndSends) {
  struct Case {
    size_t path_length;
    i32 result;
  };
  // The prefix has 10 characters, so a path of 69 makes 79 and, with the closing 0, just fills 80
  // bytes. A path of 70 leaves no room for the 0 and is refused. An empty path is accepted and
  // sends the prefix alone.
  for (const Case& k : {Case{69, 1}, Case{70, 0}, Case{0, 1}}) {
    SCOPED_TRACE(k.path_length);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00286E68});
    StandIns stand_ins;
    for (const u32 a : {game::kPrintf, game::kRpcStart, 0x00284F80u}) stand_ins.Add(a);
    stand_ins.Add(0x00286CC8, StandIns::Returns(1));
    // 81 bytes hold the longest accepted text with its closing 0, which the string compare below
    // needs in order to stop.
    stand_ins.Capture(0x00286CC8, {StandIns::AtRegister(lifted::kA0, 81)});
    // The prefix is read from guest memory, so it has to be put back after each reset.
    PutString(0x0043B350, "rom0:UDNL ");
    const std::string path(k.path_length, 'p');
    PutString(kBuffer, path);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBuffer});
    EXPECT_EQ(CallGuest(ctx, 0x00286E68, Returns::kWord).Word(), k.result);
    if (k.result == 0) {
      // A refusal prints one message, naming the path, and must touch neither the RPC layer nor
      // the IOP.
      ASSERT_EQ(stand_ins.Order(), std::vector<u32>{0x0029E158});
      EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(0), 0x0043B360u);
      EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(1), kBuffer);
      continue;
    }
    // The layer is started, then 0x00284F80 runs, and the reset command must come last.
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{0x00284DF0, 0x00284F80, 0x00286CC8}));
    const RecordedCall& send = stand_ins.Calls(0x00286CC8)[0];
    EXPECT_EQ(send.Arg(0), kTestSp - 128);
    EXPECT_EQ(send.Arg(1), 0u);
    const std::string text = "rom0:UDNL " + path;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(send.windows[0].data())), text);
  }
}

TEST(IopReboot, TheChecksReadSifRegisterFour) {
  GuestTable table;
  UseRows(table, {0x00286E20, 0x00286DF8});
  StandIns stand_ins;
  stand_ins.Add(0x00283520);
  stand_ins.Add(0x00284308);
  // The four values set neither bit, only 0x40000, only 0x10000, and all bits, so each of the two
  // checks is seen to follow its own bit.
  for (const u64 reg : {u64{0}, u64{0x40000}, u64{0x10000}, ~u64{0}}) {
    stand_ins.Add(0x00283530, StandIns::Returns(reg));
    // Recorded calls pile up over the loop, so a pass that should set nothing is judged against
    // the count before it.
    const size_t sets = stand_ins.Calls(0x00283520).size();
    Context check = NewGuestContext();
    EXPECT_EQ(CallGuest(check, 0x00286E20, Returns::kWord).Word(), (reg & 0x40000) != 0 ? 1 : 0);
    if ((reg & 0x40000) != 0) {
      // On finding the bit set, the check writes that same bit to register 4 and then opens the
      // console channel.
      EXPECT_EQ(stand_ins.Calls(0x00283520).back().Arg(0), 4u);
      EXPECT_EQ(stand_ins.Calls(0x00283520).back().Arg(1), 0x40000u);
      EXPECT_EQ(stand_ins.Order().back(), 0x00284308u) << "the console channel opened again";
    } else {
      EXPECT_EQ(stand_ins.Calls(0x00283520).size(), sets);
    }
    Context bit = NewGuestContext();
    EXPECT_EQ(CallGuest(bit, 0x00286DF8, Returns::kWord).Word(), (reg & 0x10000) != 0 ? 1 : 0);
  }
}

TEST(IopReboot, TheHostRebootsWithTheImageTheTextNames) {
  const std::string iso = RequireFixture("sif/sif.iso");
  // Without the disc fixture there is no path, and the test ends here.
  if (iso.empty()) return;
  ASSERT_TRUE(GuestDisc().Open(iso));
  InstallIopServers();
  InstallDevices();
  UseEveryRow();
  PutString(0x0043B350, "rom0:UDNL ");
  PutString(kBuffer, "cdrom0:\\IOPRP.IMG;1");
  // Must exist before the call, since the reboot line it looks for is printed during it.
  OutputCapture errors;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kBuffer});
  EXPECT_EQ(CallGuest(ctx, 0x00286E68, Returns::kWord).Word(), 1);
  Context check = NewGuestContext();
  EXPECT_EQ(CallGuest(check, 0x00286E20, Returns::kWord).Word(), 1) << "the host's register 4 reads all ones";
  const std::string text = errors.Text();
  EXPECT_NE(text.find("SIF: IOP reboot: rom0:UDNL cdrom0:\\IOPRP.IMG;1"), std::string::npos) << text;
  EXPECT_EQ(Get32(game::kRpcStarted), 0u) << "the layer was shut down for the reboot";
}

// ---- EE-side RPC server ----

constexpr u32 kQueueA = 0x00320000, kQueueB = 0x00320100;
// The servers lie 0x100 apart, so one fill of 0x300 bytes covers all three, and likewise 0x200
// bytes cover the two queues.
constexpr u32 kServer1 = 0x00330000, kServer2 = 0x00330100, kServer3 = 0x00330200;

TEST(RpcServer, QueuesAndServersAreListedFoundAndRemovedInOrder) {
  GuestTable table;
  UseRows(table, {game::kRpcQueue, game::kRpcRegister, 0x00285328, 0x002858D8, 0x00285958});
  Poison(kQueueA, 0x200);
  Poison(kServer1, 0x300);
  Call(game::kRpcQueue, {kQueueA, 7}, Returns::kWord);
  Call(game::kRpcQueue, {kQueueB, R(0xFFFFFFFF)}, Returns::kWord);
  EXPECT_EQ(Get32(game::kRpcState + 40), kQueueA);
  // Thread 7, the busy flag, the first server, the first and last pending server, and the next
  // queue. A new queue goes to the end of the list, so the first now points to the second.
  EXPECT_EQ(GetWords(kQueueA, 6), (std::vector<u32>{7, 0, 0, 0, 0, kQueueB}));
  for (const auto& [server, id] : {std::pair{kServer1, 0x80000701u}, std::pair{kServer2, 0x80000702u},
                                   std::pair{kServer3, 0x80000703u}}) {
    Context ctx = NewGuestContext();
    // The server, its id, a handler with its buffer, a second handler with its buffer, and the
    // queue it joins.
    SetArgs(ctx, {server, id, 0x00F60000, server + 0x1000, 0x00F60100, server + 0x2000, kQueueA});
    EXPECT_EQ(CallGuest(ctx, game::kRpcRegister, Returns::kWord).Word(), 0);
  }
  // The word at +12 keeps its fill value because registration does not set it; a call request
  // later stores its size there.
  EXPECT_EQ(GetWords(kServer1, 6), (std::vector<u32>{0x80000701, 0x00F60000, kServer1 + 0x1000, 0xCDCDCDCD, 0x00F60100,
                                                   kServer1 + 0x2000}));
  // The next server of the same queue, the next pending server, and the queue the server belongs
  // to.
  EXPECT_EQ(GetWords(kServer1 + 56, 3), (std::vector<u32>{kServer2, 0, kQueueA}));
  for (const auto& [id, server] : {std::pair{0x80000702u, kServer2}, std::pair{0x80000703u, kServer3},
                                   std::pair{0x80000799u, 0u}}) {
    EXPECT_EQ(static_cast<u32>(Call(0x00285328, {R(id), game::kRpcState}, Returns::kWord).v0), server) << Hex32(id);
  }
  // A removal answers with the server before the one removed, with the server itself when it was
  // first, or with 0 when it is not in the list, as the second try with kServer2 shows.
  EXPECT_EQ(static_cast<u32>(Call(0x002858D8, {kServer2, kQueueA}, Returns::kWord).v0), kServer1)
      << "the middle one: its predecessor";
  EXPECT_EQ(Get32(kServer1 + 56), kServer3);
  EXPECT_EQ(static_cast<u32>(Call(0x002858D8, {kServer1, kQueueA}, Returns::kWord).v0), kServer1)
      << "the first: itself";
  // The head skips to kServer3 because kServer2 has already been unlinked.
  EXPECT_EQ(Get32(kQueueA + 8), kServer3);
  EXPECT_EQ(static_cast<u32>(Call(0x002858D8, {kServer2, kQueueA}, Returns::kWord).v0), 0u);
  EXPECT_EQ(static_cast<u32>(Call(0x00285958, {0x00320200}, Returns::kWord).v0), 0u) << "a queue not in the list";
  EXPECT_EQ(static_cast<u32>(Call(0x00285958, {kQueueA}, Returns::kWord).v0), kQueueA);
  EXPECT_EQ(Get32(game::kRpcState + 40), kQueueB);
}

TEST(RpcServer, TheBindHandlerAnswersWithTheServerOrWithZeros) {
  GuestTable table;
  UseRows(table, {0x00285378, 0x00285328, 0x00285070});
  StandIns stand_ins;
  stand_ins.Add(0x00287700, StandIns::Returns(1));
  // Twelve words are captured; the compare starts at the sixth, since the ones before it are not
  // checked.
  stand_ins.Capture(0x00287700, {StandIns::AtRegister(lifted::kA1, 48)});
  // Three packet pools of 32 entries of 64 bytes each, which is why their addresses lie 0x800
  // apart. The last word, at +40, is the head of the queue list that the id search walks.
  PutWords(game::kRpcState, {1, 0x21D82940, 32, 0, 0, 0x21D83140, 32, 0x21D83940, 32, 0, kQueueA});
  PutWords(kQueueA, {7, 0, kServer1, 0, 0, 0});
  PutWords(kServer1, {0x80000704, 0x00F60000, 0x01D888C0, 0, 0, 0x01D889C0});
  // Ends the server list. The search for the unknown id has to stop here to answer 0.
  Put32(kServer1 + 56, 0);
  for (const auto& [id, server] : {std::pair{0x80000704u, kServer1}, std::pair{0x80000705u, 0u}}) {
    const u32 request = 0x00340000;
    // The words at +20 and +28 come back in the answer at the same offsets, and +32 holds the id
    // to look up.
    PutWords(request, {64, 0, 0x80000009, 0, 0x5, 0x000A0000, 3, 0x000B0000, id});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {request, game::kRpcState});
    CallGuest(ctx, 0x00285378);
    const RecordedCall& send = stand_ins.Calls(0x00287700).back();
    EXPECT_EQ(send.Arg(0), R(0x80000008));
    EXPECT_EQ(send.Arg(2), 64u);
    EXPECT_EQ(send.Arg(3) | send.Arg(4) | send.Arg(5), 0u);
    const std::vector<u32> answer = WindowWords(send.windows[0]);
    // The word at +24 is compared with itself and so left open. After it come the caller's
    // pointer, the command being answered, the server and its two buffers; for an unknown id the
    // last three are 0.
    EXPECT_EQ(std::vector<u32>(answer.begin() + 5, answer.end()),
              (std::vector<u32>{0x000A0000, answer[6], 0x000B0000, 0x80000009, server, server ? 0x01D888C0u : 0u,
                                server ? 0x01D889C0u : 0u}));
  }
}

TEST(RpcServer, ACallRequestIsRecordedQueuedAndWakesAnIdleThreadOnly) {
  GuestTable table;
  UseRows(table, {0x00285548, 0x002859E0});
  StandIns stand_ins;
  stand_ins.Add(0x00286F60);
  PutWords(kQueueA, {7, 0, kServer1, 0, 0, 0});
  for (const u32 server : {kServer1, kServer2}) {
    Poison(server, 68);
    // The handler reaches the queue through this word of the server, not through the request.
    Put32(server + 64, kQueueA);
  }
  const u32 request = 0x00340000;
  // From +32 on: the function number 9, a size of 16, the destination of the answer, its size of
  // 8, the mode and, at +52, the server.
  PutWords(request, {64, 0, 0x8000000A, 0, 0x00030005, 0x000A0000, 3, 0x000B0000, 9, 16, 0x000C0000, 8, 1, kServer1});
  Context first = NewGuestContext();
  SetArgs(first, {request, game::kRpcState});
  CallGuest(first, 0x00285548);
  EXPECT_EQ(GetWords(kServer1 + 12, 1), std::vector<u32>{16});
  // The request's fields are copied into the server, so a later run needs only the server. The
  // word at +56 keeps its fill value because the list of servers must not change, while +60 is
  // cleared to end the pending list.
  EXPECT_EQ(GetWords(kServer1 + 28, 10), (std::vector<u32>{0x000B0000, 0x000A0000, 9, 0x000C0000, 8, 1, 0x00030005,
                                                         0xCDCDCDCD, 0, kQueueA}))
      << "the new end of the pending list points nowhere";
  EXPECT_EQ(GetWords(kQueueA + 12, 2), (std::vector<u32>{kServer1, kServer1}));
  ASSERT_EQ(stand_ins.Calls(0x00286F60).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(0x00286F60)[0].Arg(0), 7u);
  // A second request for another server while the thread is busy: appended, no wake-up.
  Put32(kQueueA + 4, 1);
  Put32(request + 52, kServer2);
  Context second = NewGuestContext();
  SetArgs(second, {request, game::kRpcState});
  CallGuest(second, 0x00285548);
  EXPECT_EQ(Get32(kServer1 + 60), kServer2);
  EXPECT_EQ(GetWords(kQueueA + 12, 2), (std::vector<u32>{kServer1, kServer2}));
  EXPECT_EQ(stand_ins.Calls(0x00286F60).size(), 1u);
  // Taking them: the first, then the second, then none (busy flag 0).
  EXPECT_EQ(static_cast<u32>(Call(0x002859E0, {kQueueA}, Returns::kWord).v0), kServer1);
  EXPECT_EQ(Get32(kQueueA + 4), 1u);
  EXPECT_EQ(static_cast<u32>(Call(0x002859E0, {kQueueA}, Returns::kWord).v0), kServer2);
  EXPECT_EQ(static_cast<u32>(Call(0x002859E0, {kQueueA}, Returns::kWord).v0), 0u);
  // Taking from an empty list clears the busy flag, so the next request will wake the thread
  // again.
  EXPECT_EQ(Get32(kQueueA + 4), 0u);
}

TEST(RpcServer, ARequestRunsItsHandlerAndIsAnsweredByPacketOrByDma) {
  struct Case {
    const char* what;
    // Nonzero answers with a command packet; 0 answers by direct DMA.
    u32 mode;
    // In the DMA rows the upper half names the reply entry: 3 gives 0x21D83940 + 3 * 64, or
    // 0x21D83A00.
    u32 allocation;
    u32 answer;  // the handler's result
    u32 packet;  // the answer packet used
    // Each record is four words: source, destination, size and flags. The data comes before the
    // reply packet, so the caller is told only after its data has been queued.
    std::vector<u32> records;
  };
  // clang-format off
  const Case cases[] = {
      {"an end packet with data", 1, 0x00030001, 0x00350000, 0x21D83140, {}},
      {"by DMA from reply entry 3, with data", 0, 0x00030005, 0x00350000, 0x21D83940 + 3 * 64,
       {0x00350000, 0x000C0000, 8, 0, 0x21D83940 + 3 * 64, 0x000A0000, 64, 0}},
      {"by DMA, no data", 0, 0x00030005, 0, 0x21D83940 + 3 * 64, {0x21D83940 + 3 * 64, 0x000A0000, 64, 0}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00285A30, 0x00285070, 0x002850A0});
    StandIns stand_ins;
    stand_ins.Add(0x00F60000, StandIns::Returns(k.answer));
    stand_ins.Add(game::kWriteBack);
    stand_ins.Add(0x002876C0, StandIns::Returns(1));
    // The first transfer is refused and the second accepted, which forces one pass through the
    // delay and retry.
    stand_ins.Add(game::kSifSetDma, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    stand_ins.Capture(game::kSifSetDma, {StandIns::AtRegister(lifted::kA0, 32)});
    PutWords(game::kRpcState, {1, 0x21D82940, 32, 0, 0, 0x21D83140, 32, 0x21D83940, 32, 0});
    PutWords(kServer1, {0x80000704, 0x00F60000, 0x01D888C0, 16, 0, 0, 0, 0x000B0000, 0x000A0000, 9, 0x000C0000, 8,
                        k.mode, k.allocation});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kServer1});
    LoopHeads heads(ctx);
    // One delay alone makes 0x100001 passes, so the limit has to lie above that, yet a second
    // delay would still go past it.
    heads.Limit(0x100010);
    CallGuest(ctx, 0x00285A30);
    const RecordedCall& handler = stand_ins.Calls(0x00F60000)[0];
    EXPECT_EQ(handler.Arg(0), 9u);
    EXPECT_EQ(handler.Arg(1), 0x01D888C0u);
    EXPECT_EQ(handler.Arg(2), 16u);
    // A handler that returns 0 has no data to send, so the size is 0 even though the caller asked
    // for 8 bytes.
    const u32 n = k.answer != 0 ? 8 : 0;
    // The argument buffer is always written back, and the answer's data only when there is some,
    // because the transfer takes it from main memory.
    std::vector<std::pair<u32, u32>> write_backs = {{0x01D888C0, 16}};
    if (n != 0) write_backs.emplace_back(k.answer, n);
    EXPECT_EQ(FirstTwoArgs(stand_ins, game::kWriteBack), write_backs);
    // The answer names the command it belongs to at +32 and returns the caller's pointer at +28,
    // in both ways of answering.
    EXPECT_EQ(Get32(k.packet + 32), 0x8000000Au);
    EXPECT_EQ(Get32(k.packet + 28), 0x000B0000u);
    if (k.mode != 0) {
      const RecordedCall& send = stand_ins.Calls(0x002876C0)[0];
      EXPECT_EQ(send.Arg(0), R(0x80000008));
      EXPECT_EQ(send.Arg(1), k.packet);
      EXPECT_EQ(send.Arg(3), k.answer);
      EXPECT_EQ(send.Arg(4), 0x000C0000u);
      EXPECT_EQ(send.Arg(5), n);
      continue;
    }
    EXPECT_EQ(Get32(k.packet + 16), 0u);
    EXPECT_EQ(Get32(k.packet + 24), 0u);
    ASSERT_EQ(stand_ins.Calls(game::kSifSetDma).size(), 2u) << "refused once, so tried again after the delay";
    const RecordedCall& dma = stand_ins.Calls(game::kSifSetDma)[1];
    EXPECT_EQ(dma.Arg(0), kTestSp - 128);
    // Two records go out when there is data and one when there is none.
    EXPECT_EQ(dma.Arg(1), k.records.size() / 4);
    std::vector<u32> records = WindowWords(dma.windows[0]);
    // 32 bytes are captured in any case, so the unused second record is cut off before the
    // compare.
    records.resize(k.records.size());
    EXPECT_EQ(records, k.records);
    EXPECT_EQ(heads.Count(0x00285A30), 0x100001u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
