// Tests of the pad library of the SDK slice 0x2894b0-0x28db58
// (generated/guest/lifted_021/002894b0.cpp): start-up, open, the commands and the readers run for
// real against the host's padman server and its per-frame writes of the pad areas; the readers'
// choice of the current record and their answers on hand-built PadDmaArea fixtures; the command
// buffer as sent and the request-state handshake with a scripted server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/kernel/devices.h"
#include "host/window/dbc.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using namespace zo2zori::testing::sdk;
using lifted::Context;

// kOut receives what the readers write and kBytes holds the input bytes of the commands; they lie
// 0x100 apart so that neither reaches into the other.
constexpr u32 kOut = 0x00400000, kBytes = 0x00400100;

// A port spans 0x300 bytes, which is eight slots of 0x60: port 1, slot 7 lies at 0x300 + 7 * 0x60
// = 0x5A0 from the base.
u32 PortRecord(u32 port, u32 slot) { return game::kPadPorts + port * 0x300 + slot * 0x60; }

// One guest run goes through the whole life of a pad, and the order of the calls is part of the
// test: start-up before open, a frame before the first read, close before end. Each answer is
// pushed in turn and the list is compared only after the run, so an inserted call needs its value
// at the same place in the expected list.
TEST(PadHostServer, StartUpOpenReadAndTheCommandsAgainstPadman) {
  InstallDbc();
  InstallDevices();
  UseEveryRow();
  PutWords(game::kPadStarted, {0});
  // Marks a record that no later call opens, so only the clearing at start-up can turn these words
  // into zeros.
  PutWords(PortRecord(1, 7), {0x11, 0x22, 0x33});
  // A fill other than zero shows that the answers before the first frame do not depend on an area
  // that happened to be clear.
  Poison(game::kPadRecord, 256, 0xEE);
  Poison(kOut, 40);
  PutBytes(kBytes, {0, 1, 0xFF, 0xFF, 0xFF, 0xFF});
  std::vector<i32> results;
  Guest guest(kTestEntry + 0x100);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kRpcStart, {0});  // the SIF RPC layer, started by the game before its pads
    results.push_back(GuestCall(c, game::kPadInit, {}));                 // start-up: 1
    results.push_back(GuestCall(c, game::kPadPortOpen, {0, 0, game::kPadRecord}));      // open: 1
    results.push_back(GuestCall(c, game::kPadGetState, {0, 0}));             // state before a frame: 5
    results.push_back(GuestCall(c, game::kPadGetReqState, {0, 0}));             // request state: 2
    results.push_back(GuestCall(c, game::kPadRead2899B0, {0, 0, kOut}));       // nothing to read: 0
    results.push_back(GuestCall(c, game::kPadInfoMode, {0, 0, 1, 0}));       // mode info: 0 while busy
    // Until the host has written a frame the state stays 5 and the read answers 0; the calls after
    // this one see the first frame.
    DbcFrame();
    results.push_back(GuestCall(c, game::kPadGetState, {0, 0}));             // 6
    results.push_back(GuestCall(c, 0x00289990, {0, 0}));             // frame 1
    results.push_back(GuestCall(c, game::kPadRead2899B0, {0, 0, kOut}));       // 8 bytes
    results.push_back(GuestCall(c, game::kPadInfoMode, {0, 0, 1, 0}));       // type of id 0x73: 7
    results.push_back(GuestCall(c, game::kPadInfoMode, {0, 0, 2, 0}));       // current mode id (index 1): 7
    results.push_back(GuestCall(c, game::kPadInfoMode, {0, 0, 4, R(0xFFFFFFFF)}));  // mode count 2
    results.push_back(GuestCall(c, game::kPadInfoMode, {0, 0, 4, 0}));       // first mode id 4
    results.push_back(GuestCall(c, game::kPadInfoAct, {0, 0, R(0xFFFFFFFF), 1}));  // actuators: 2
    // An accepted mode command takes the state from 6 back to 5, and it needs another frame to
    // return to 6; the actuator commands below come after that frame.
    results.push_back(GuestCall(c, game::kPadSetMainMode, {0, 0, 1, 3}));       // mode command: accepted
    results.push_back(GuestCall(c, game::kPadGetState, {0, 0}));             // busy again: 5
    DbcFrame();
    results.push_back(GuestCall(c, game::kPadGetState, {0, 0}));             // 6
    results.push_back(GuestCall(c, game::kPadSetActAlign, {0, 0, kBytes}));     // actuator map: 1
    results.push_back(GuestCall(c, game::kPadSetActDirect, {0, 0, kBytes}));     // actuator values: 1
    results.push_back(GuestCall(c, game::kPadInfoPressMode, {0, 0}));             // pressure test: 0
    results.push_back(GuestCall(c, game::kPadEnterPressMode, {0, 0}));             // pressure on: 1
    results.push_back(GuestCall(c, 0x0028A2D0, {0, 0, kBytes + 1}));  // parameters: 0
    results.push_back(GuestCall(c, 0x0028A4D8, {}));                 // version 0x400
    // 0x220 is 8 * 64 + 32, so this area lies half a 64-byte line off the alignment of the one
    // accepted above.
    results.push_back(GuestCall(c, game::kPadPortOpen, {1, 2, game::kPadRecord + 0x220}));  // misaligned: 0
    results.push_back(GuestCall(c, 0x002898B8, {0, 0}));             // close: 1
    results.push_back(GuestCall(c, 0x002896E0, {}));                 // end: 1
  });
  EXPECT_EQ(outcome, "GuestExit 0");
  EXPECT_EQ(results, (std::vector<i32>{1, 1, 5, 2, 0, 0, 6, 1, 8, 7, 7, 2, 4, 2, 1, 5, 6, 1, 1, 0, 1, 0, 0x400, 0,
                                       1, 1}));
  // The data as the host wrote it (neutral pad), and nothing past its 8 bytes.
  EXPECT_EQ(GetBytes(kOut, 10), (std::vector<u8>{0x00, 0x73, 0xFF, 0xFF, 0x80, 0x80, 0x80, 0x80, 0xCD, 0xCD}));
  // The port record: open word, the cleared words, the area, the server's port address.
  EXPECT_EQ(GetWords(PortRecord(0, 0), 5), (std::vector<u32>{1, 0, 0, game::kPadRecord, 0x1F0000}));
  EXPECT_EQ(GetWords(PortRecord(1, 7), 3), (std::vector<u32>{0, 0, 0})) << "start-up clears every record";
  // The word at +0x0C takes the area's address on a successful open, as record (0, 0) shows, so
  // zero here means that the refused address was not stored.
  EXPECT_EQ(Get32(PortRecord(1, 2) + 0x0C), 0u) << "the misaligned open changed nothing";
  EXPECT_EQ(Get32(game::kPadStarted), 0u);
}

// A PadDmaArea fixture: both records' frame numbers, then the fields of the record given.
struct AreaRig {
  // The fixture runs the readers themselves and replaces only the cache and copy routines they
  // call with recorders. An area is 256 bytes, two records of 128, and each test fills the fields
  // it needs after construction.
  GuestTable table;
  StandIns stand_ins;
  AreaRig() {
    LayDistinctCode();
    // The helpers that readers share, such as the choice of the current record at 0x00289930, are
    // registered as well, so a reader is tested together with them.
    for (const u32 a :
         {0x00289930u, 0x00289990u, game::kPadRead2899B0, game::kPadGetState, 0x00289B30u, game::kPadGetReqState,
          game::kPadInfoAct, 0x00289D38u, game::kPadInfoMode, 0x00289AF8u, 0x00289C10u}) {
      AddGameRow(table, a);
    }
    table.Register();
    stand_ins.Add(game::kWriteBack);
    stand_ins.Add(game::kCacheRange);
    stand_ins.Add(game::kMemCopy);
    stand_ins.Add(game::kStringCopy);
    Poison(game::kPadRecord, 256, 0);
    // Writing the area's address straight into the port record takes the place of an open, so no
    // server is needed. Port 1, slot 3 must agree with the pair that PadCall passes.
    PutWords(PortRecord(1, 3) + 0x0C, {game::kPadRecord});
  }
  // The frame number sits at +88 of each record, so the second one is at 128 + 88 = 216 from the
  // start of the area.
  static void Frames(i32 first, i32 second) {
    PutWords(game::kPadRecord + 88, {static_cast<u32>(first)});
    PutWords(game::kPadRecord + 128 + 88, {static_cast<u32>(second)});
  }
  // Puts port 1 and slot 3 in the first two argument registers, so a test's own arguments begin at
  // the third.
  u32 PadCall(u32 routine, std::vector<u32> args) {
    Context c = NewGuestContext();
    std::vector<u64> regs = {1, 3};
    for (const u32 a : args) regs.push_back(R(a));
    for (size_t i = 0; i < regs.size(); ++i) c.gpr[lifted::kA0 + i] = regs[i];
    return CallGuest(c, routine, Returns::kWord).Word();
  }
};

// The comparison is signed: for -2 and 1 the second record must win, although -2 read as unsigned
// would be the larger number.
TEST(PadReaders, TheRecordWithTheLargerFrameNumberIsCurrentRecordZeroOnATie) {
  struct Case {
    i32 first, second;
    u32 current;
  };
  for (const Case& k :
       {Case{0, 0, game::kPadRecord}, Case{2, 1, game::kPadRecord}, Case{2, 3, game::kPadRecord + 128},
        Case{5, 5, game::kPadRecord}, Case{-1, -2, game::kPadRecord}, Case{-2, 1, game::kPadRecord + 128}}) {
    // A new rig for each case clears the area and starts the recorded calls at none, which the
    // exact call counts below rely on.
    AreaRig rig;
    AreaRig::Frames(k.first, k.second);
    EXPECT_EQ(rig.PadCall(0x00289930, {}), k.current) << k.first << " " << k.second;
    EXPECT_EQ(rig.PadCall(0x00289990, {}), static_cast<u32>(k.current == game::kPadRecord ? k.first : k.second));
    // The request-state setter writes the current record only.
    EXPECT_EQ(rig.PadCall(0x00289B30, {0x102}), 1u);
    // The request state is a single byte at +113, so of the 0x102 passed in only the low byte, 2,
    // is stored.
    EXPECT_EQ(GetBytes(k.current + 113, 1), std::vector<u8>{2});
    EXPECT_EQ(GetBytes((k.current == game::kPadRecord ? game::kPadRecord + 128 : game::kPadRecord) + 113, 1),
              std::vector<u8>{0});
    // Of the three calls made, two go through kCacheRange and one through kWriteBack. The first
    // takes the address just past the area, the second a start and a length, and both must cover
    // the two records.
    ASSERT_EQ(rig.stand_ins.Calls(game::kCacheRange).size(), 2u);
    EXPECT_EQ(rig.stand_ins.Calls(game::kCacheRange)[0].Arg(1), game::kPadRecord + 256u);
    EXPECT_EQ(FirstTwoArgs(rig.stand_ins, game::kWriteBack),
              (std::vector<std::pair<u32, u32>>{{game::kPadRecord, 256}}));
  }
}

TEST(PadReaders, StateRequestStateAndInformationFollowTheirBytes) {
  struct Case {
    // These bytes are laid into the record; the line below holds the answers. A valid byte of 0
    // empties the information queries, while the request state is still answered as stored.
    u8 state, request, valid, config, id;
    // State 6 with request 2 is answered as 5. The type is the high half of the id, 0x73 giving 7,
    // but 0xF3 gives 0. Mode information is 0 while the request is 2, whereas the actuators still
    // answer.
    u32 answered_state, type, mode_id, actuators, actuator_1_item_2, combos;
  };
  // Fields of the current record: +100 config, +101 id, +104 modes 3 (ids 0x41, 0x73, 0x79),
  // +105 index 2, +106 actuators 2 (entries at +48), +107 combinations 1 (at +64).
  for (const Case& k : {Case{6, 0, 1, 2, 0x73, 6, 7, 0x79, 2, 0xB5, 1}, Case{6, 2, 1, 2, 0x41, 5, 0, 0, 2, 0xB5, 1},
                        Case{5, 0, 1, 1, 0x41, 5, 4, 0, 0, 0, 0}, Case{0, 2, 0, 2, 0x73, 0, 0, 0, 0, 0, 0},
                        Case{6, 0, 1, 2, 0xF3, 6, 0, 0x79, 2, 0xB5, 1}}) {
    AreaRig rig;
    // The second record is made current and the first stays zero, so a reader that looked at the
    // wrong one would answer zeros.
    AreaRig::Frames(1, 2);
    const u32 r = game::kPadRecord + 128;
    PutBytes(r + 112, {k.state, k.request, k.valid});
    PutBytes(r + 100, {k.config, k.id, 0, 0, 3, 2, 2, 1});
    // Mode ids take two bytes each, low byte first: index 2 is read at 80 + 2 * 2 = 84 and gives
    // 0x79.
    PutBytes(r + 80, {0x41, 0, 0x73, 0, 0x79, 0});
    // Actuator entries are four bytes and their items count from 1: actuator 1, item 2 is at 48 +
    // 4 + 1 = 53, the byte 0xB5.
    PutBytes(r + 48, {0xA0, 0xA1, 0xA2, 0xA3, 0xB4, 0xB5, 0xB6, 0xB7});
    PutBytes(r + 64, {0xC0, 0xC1, 0xC2, 0xC3});
    EXPECT_EQ(rig.PadCall(game::kPadGetState, {}), k.answered_state);
    // One write-back belongs to the state query itself; the second comes from the request-state
    // query, which can change the answer only when the state is 6.
    EXPECT_EQ(rig.stand_ins.Calls(game::kWriteBack).size(), k.state == 6 ? 2u : 1u)
        << "the request state asked only for 6";
    EXPECT_EQ(rig.PadCall(game::kPadGetReqState, {}), k.request);
    EXPECT_EQ(rig.PadCall(game::kPadInfoMode, {1, 0}), k.type);
    EXPECT_EQ(rig.PadCall(game::kPadInfoMode, {2, 0}), k.mode_id);
    EXPECT_EQ(rig.PadCall(game::kPadInfoAct, {0xFFFFFFFF, 1}), k.actuators);
    EXPECT_EQ(rig.PadCall(game::kPadInfoAct, {1, 2}), k.actuator_1_item_2);
    EXPECT_EQ(rig.PadCall(0x00289D38, {0xFFFFFFFF, 0}), k.combos);
    // These bounds need a valid record with config 2 or more, since below that the same queries
    // answer 0 whatever the index.
    if (k.valid == 1 && k.config >= 2) {
      EXPECT_EQ(rig.PadCall(game::kPadInfoAct, {2, 1}), 0u) << "index equal to the count";
      EXPECT_EQ(rig.PadCall(game::kPadInfoAct, {0, 0}), 0u);
      EXPECT_EQ(rig.PadCall(game::kPadInfoAct, {0, 5}), 0u);
      // Combination items count from -1, unlike the actuators' items: -1 is the first byte, 0xC0,
      // and 2 is the fourth, 0xC3.
      EXPECT_EQ(rig.PadCall(0x00289D38, {0, 0xFFFFFFFF}), 0xC0u);
      EXPECT_EQ(rig.PadCall(0x00289D38, {0, 2}), 0xC3u);
      EXPECT_EQ(rig.PadCall(0x00289D38, {1, 0}), 0u);
    }
    // Request 2 or config 1 would turn these answers into 0, so the block runs for the first and
    // last cases only.
    if (k.valid == 1 && k.request != 2 && k.config != 1) {
      EXPECT_EQ(rig.PadCall(game::kPadInfoMode, {3, 0}), 2u);
      EXPECT_EQ(rig.PadCall(game::kPadInfoMode, {4, 0xFFFFFFFF}), 3u);
      EXPECT_EQ(rig.PadCall(game::kPadInfoMode, {4, 1}), 0x73u);
      // Index 3 equals the count of modes and is already out of range; query number 5 on the next
      // line is unknown and also answers 0.
      EXPECT_EQ(rig.PadCall(game::kPadInfoMode, {4, 3}), 0u);
      EXPECT_EQ(rig.PadCall(game::kPadInfoMode, {5, 0}), 0u);
    }
  }
}

TEST(PadReaders, TheReadCopiesTheLengthWordsBytesAndTheTextsComeFromTheirTables) {
  AreaRig rig;
  AreaRig::Frames(3, 2);
  // The length is read from the word at +96 of the current record, and the data starts at the
  // record's first byte.
  PutWords(game::kPadRecord + 96, {8});
  EXPECT_EQ(rig.PadCall(game::kPadRead2899B0, {kOut}), 8u);
  ASSERT_EQ(rig.stand_ins.Calls(game::kMemCopy).size(), 1u);
  const RecordedCall& copy = rig.stand_ins.Calls(game::kMemCopy)[0];
  EXPECT_EQ(copy.Arg(0), kOut);
  EXPECT_EQ(copy.Arg(1), game::kPadRecord);
  EXPECT_EQ(copy.Arg(2), 8u);
  // Texts: an entry of the table in range, else the single byte at 0x43B540.
  PutWords(0x0042FB18, {0x00430000, 0x00430010, 0x00430020, 0x00430030, 0x00430040, 0x00430050, 0x00430060,
                        0x00430070});
  // The second table begins right after the eight entries of the first (0x0042FB18 + 32). Value 8
  // without a range check would therefore yield 0x00431000 instead of the fallback byte.
  PutWords(0x0042FB38, {0x00431000, 0x00431010, 0x00431020, 0x00431030});
  PutBytes(0x0043B540, {0x2A});
  struct Case {
    u32 routine, value, text;  // text 0: the out-of-range byte
  };
  for (const Case& k : {Case{0x00289AF8, 7, 0x00430070}, Case{0x00289AF8, 8, 0}, Case{0x00289AF8, 0xFFFFFFFF, 0},
                        Case{0x00289C10, 3, 0x00431030}, Case{0x00289C10, 4, 0}}) {
    // The rig is shared by all cases here, so the copies are counted relative to this number.
    const size_t before = rig.stand_ins.Calls(game::kStringCopy).size();
    Poison(kOut, 2);
    Context c = NewGuestContext();
    SetArgs(c, {k.value, kOut});
    CallGuest(c, k.routine, Returns::kNothing);
    if (k.text != 0) {
      ASSERT_EQ(rig.stand_ins.Calls(game::kStringCopy).size(), before + 1);
      EXPECT_EQ(rig.stand_ins.Calls(game::kStringCopy).back().Arg(0), kOut);
      EXPECT_EQ(rig.stand_ins.Calls(game::kStringCopy).back().Arg(1), k.text);
      // The recorder copies nothing, so the poison still being there shows that the routine left
      // the writing to the string copy.
      EXPECT_EQ(GetBytes(kOut, 1), std::vector<u8>{0xCD});
    } else {
      EXPECT_EQ(rig.stand_ins.Calls(game::kStringCopy).size(), before);
      // Out of range, exactly one byte is written and the one after it keeps its poison.
      EXPECT_EQ(GetBytes(kOut, 2), (std::vector<u8>{0x2A, 0xCD}));
    }
  }
}

TEST(PadCommands, TheBufferAsSentAndTheRequestStateOnlyOnAnAcceptedReply) {
  struct Case {
    u32 routine;
    std::vector<u32> args;  // after port 1, slot 2
    // The code is the first word of the buffer, and reply_offset is where the routine looks for
    // the server's answer after the call.
    u32 code, reply_offset;
    // True for the commands that set the request state once the server has accepted them.
    bool handshake;
    std::vector<u8> fields;  // bytes +12 on as sent
  };
  // Words go in low byte first, so 0xFFF becomes FF 0F 00 00 at +12. Byte arguments are copied
  // from the address given, odd ones included: kBytes + 3 gives twelve bytes from 4 to 15.
  for (const Case& k : {Case{0x00289F28, {1, 0x55}, 6, 20, true, {1, 0, 0, 0, 0x55, 0, 0, 0}},
                        Case{0x00289FD8, {kBytes + 1}, 7, 20, false, {2, 3, 4, 5, 6, 7}},
                        Case{0x0028A070, {kBytes}, 8, 20, true, {1, 2, 3, 4, 5, 6}},
                        Case{0x0028A1B0, {0xFFF}, 10, 16, true, {0xFF, 0x0F, 0, 0}},
                        Case{0x0028A2D0, {kBytes + 3}, 11, 28, true, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                        Case{0x0028A468, {}, 17, 12, false, {}}}) {
    // The reply is returned unchanged, but only exactly 1 counts as accepted; 2 separates that
    // from a test for nonzero.
    for (const u32 reply : {1u, 0u, 2u}) {
      GuestTable table;
      LayDistinctCode();
      AddGameRow(table, k.routine);
      table.Register();
      StandIns stand_ins;
      std::vector<u8> sent;
      stand_ins.Add(game::kRpcCall, [&, reply](Context& c) {
        // The copy must be taken before the reply is stored, because the same buffer carries both
        // directions and the reply would overwrite what was sent.
        sent = GetBytes(game::kPadBuffer, 128);
        PutWords(game::kPadBuffer + k.reply_offset, {reply});
        c.gpr[lifted::kV0] = 0;
      });
      stand_ins.Add(0x00289B30, StandIns::Returns(1));
      // The byte at kBytes + i is i + 1, so each expected field tells which source address it was
      // read from.
      for (u32 i = 0; i < 16; ++i) PutBytes(kBytes + i, {static_cast<u8>(1 + i)});
      Poison(game::kPadBuffer, 128);
      Context c = NewGuestContext();
      std::vector<u64> regs = {1, 2};
      for (const u32 a : k.args) regs.push_back(R(a));
      for (size_t i = 0; i < regs.size(); ++i) c.gpr[lifted::kA0 + i] = regs[i];
      EXPECT_EQ(CallGuest(c, k.routine, Returns::kWord).Word(), reply) << std::hex << k.routine;
      ASSERT_EQ(sent.size(), 128u);
      EXPECT_EQ(WindowWords(std::vector<u8>(sent.begin(), sent.begin() + 12)), (std::vector<u32>{k.code, 1, 2}));
      EXPECT_EQ(std::vector<u8>(sent.begin() + 12, sent.begin() + 12 + static_cast<long>(k.fields.size())), k.fields);
      const size_t tail = 12 + k.fields.size();
      EXPECT_EQ(std::vector<u8>(sent.begin() + static_cast<long>(tail), sent.end()), std::vector<u8>(128 - tail, 0xCD))
          << "fields a command does not name keep what the buffer held";
      const RecordedCall& call = stand_ins.Calls(game::kRpcCall)[0];
      EXPECT_EQ(call.Arg(0), 0x01D84F40u);
      EXPECT_EQ(call.Arg(1), 1u);
      EXPECT_EQ(call.Arg(2), 0u);
      EXPECT_EQ(call.Arg(3), game::kPadBuffer);
      EXPECT_EQ(call.Arg(4), 128u);
      EXPECT_EQ(call.Arg(5), game::kPadBuffer);
      EXPECT_EQ(call.Arg(6), 128u);
      EXPECT_EQ(call.Arg(7), 0u);
      EXPECT_EQ(call.Word(0), 0u);
      const bool marked = k.handshake && reply == 1;
      ASSERT_EQ(stand_ins.Calls(0x00289B30).size(), marked ? 1u : 0u);
      if (marked) {
        EXPECT_EQ(stand_ins.Calls(0x00289B30)[0].Arg(0), 1u);
        EXPECT_EQ(stand_ins.Calls(0x00289B30)[0].Arg(1), 2u);
        // Request state 2 is the value that makes the state query answer 5 in place of 6, so the
        // pad counts as busy after an accepted command.
        EXPECT_EQ(stand_ins.Calls(0x00289B30)[0].Arg(2), 2u);
      }
    }
  }
}

// The version is checked after both binds, and 0x204 itself is accepted. On refusal the start-up
// prints one message, answers 0 and does not call 0x00289648.
TEST(PadCommands, TheStartUpStopsBelowVersion0x204) {
  struct Case {
    i32 version;
    u32 result;
    bool started_command;
  };
  for (const Case& k : {Case{0x203, 0, false}, Case{0x204, 9, true}, Case{0x400, 9, true}, Case{0, 0, false}}) {
    GuestTable table;
    LayDistinctCode();
    AddGameRow(table, game::kPadInit);
    table.Register();
    StandIns stand_ins;
    // The replacement writes a nonzero word at +0x24 of the client it is given and reports
    // success, as a completed bind would; start-up then binds each of its two clients once.
    stand_ins.Add(game::kRpcBind, [](Context& c) {
      PutWords(static_cast<u32>(c.gpr[lifted::kA0]) + 0x24, {0x180000});
      c.gpr[lifted::kV0] = 0;
    });
    stand_ins.Add(0x0028A4D8, StandIns::Returns(static_cast<u64>(k.version)));
    // 9 is an arbitrary mark: finding it as the result shows that start-up passes on the answer of
    // this routine.
    stand_ins.Add(0x00289648, StandIns::Returns(9));
    stand_ins.Add(game::kPrintf);
    Context c = NewGuestContext();
    EXPECT_EQ(CallGuest(c, game::kPadInit, Returns::kWord).Word(), k.result);
    EXPECT_EQ(stand_ins.Calls(0x00289648).size(), k.started_command ? 1u : 0u);
    ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), k.started_command ? 0u : 1u);
    if (!k.started_command) {
      EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(0), 0x0043B4C0u);
    }
    ASSERT_EQ(stand_ins.Calls(game::kRpcBind).size(), 2u);
    EXPECT_EQ(static_cast<u32>(stand_ins.Calls(game::kRpcBind)[0].Arg(1)), 0x80000100u);
    // The second client lies 0x28 bytes after 0x01D84F40, the client that the commands use for
    // their calls.
    EXPECT_EQ(stand_ins.Calls(game::kRpcBind)[1].Arg(0), 0x01D84F68u);
    // The flag reads 1 in the refused cases too, so it does not tell whether start-up succeeded.
    EXPECT_EQ(Get32(game::kPadStarted), 1u);
  }
}

TEST(PadCommands, AFailedCallAnswersZeroAndOpenLeavesThePortRecord) {
  GuestTable table;
  LayDistinctCode();
  for (const u32 a : {game::kPadPortOpen, game::kPadSetMainMode, 0x0028A140u, 0x0028A4D8u, 0x002896E0u})
    AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  // The cast through i64 fills the whole 64-bit register with the sign, so the routine sees -1 and
  // not 0xFFFFFFFF.
  stand_ins.Add(game::kRpcCall, StandIns::Returns(static_cast<u64>(static_cast<i64>(-1))));
  stand_ins.Add(game::kFill);
  stand_ins.Add(0x00289B30);
  // Words +12 to +28 cover the reply offsets used by the commands. With 1 already in them, a
  // routine that read the reply despite the failed call would answer 1 instead of 0.
  PutWords(game::kPadBuffer + 12, {1, 1, 1, 1, 1});
  PutWords(game::kPadStarted, {1});
  for (const u32 a : {0x00289760u, 0x00289F28u, 0x0028A140u, 0x0028A4D8u, 0x002896E0u}) {
    Context c = NewGuestContext();
    // All five routines get the same three arguments; the version and end routines take none and
    // leave them unread.
    SetArgs(c, {0, 0, game::kPadRecord});
    EXPECT_EQ(CallGuest(c, a, Returns::kWord).Word(), 0u) << std::hex << a;
  }
  EXPECT_EQ(Get32(PortRecord(0, 0) + 0x0C), 0u);
  // A successful end clears this flag, as the host server test shows; after a failed call it must
  // stay set.
  EXPECT_EQ(Get32(game::kPadStarted), 1u);
  EXPECT_TRUE(stand_ins.Calls(0x00289B30).empty());
}

}  // namespace
