// Tests of the menu exit link flow (generated/guest/lifted_011/001ec3a0.cpp): the other console
// is scripted through stand-ins of the link module's buffer routines (its identification string,
// its role word and its exchange block arrive as the module update moves bytes; a module error
// and the cancel button end the flow), with the real link handshake, readiness poll, block
// exchange start and poll, the real exit dialog routines and string routines; the dialog
// constructor and close-all, the pad read, the menu frame, the module shut-down and the uploads
// and reloads are recording stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Size of one player record; two stand back to back from kMenuDataBlock0, which is why the
// snapshot takes twice this length.
constexpr u32 kRecordBytes = 42112;
// The block is 656 + 4736 + 608 (the four tables) + 17440 = 23440 bytes. The flow's frame holds
// one block to send and one received, 46880 bytes, and then 176 bytes for the slot index and saved
// registers.
constexpr u32 kBlock = 23440, kFrameBytes = 47056;

// The value tables the block carries: block offset, offset in a player record, size.
struct Table {
  u32 block, record, size;
};
// The tables are packed in the block, each starting where the one before ends, up to offset 6000.
// In the record there is a gap of 144 bytes after the first table, while the other three are
// contiguous.
constexpr Table kTables[] = {{5392, 0x89B0, 144}, {5536, 0x8AD0, 160}, {5696, 0x8B70, 160}, {5856, 0x8C10, 144}};

// The seed keeps the buffers apart. k * 7 alone repeats every 256 bytes, so k / 251 is added: with
// seed 1, byte 0 is 37 but byte 256 is 38, and a copy that is 256 bytes off shows up.
std::vector<u8> Pattern(u32 seed, u32 n) {
  std::vector<u8> b(n);
  for (u32 k = 0; k < n; ++k) b[k] = static_cast<u8>(seed * 37 + k * 7 + k / 251);
  return b;
}

// The caller must keep from + n within the vector, as nothing checks it here.
std::vector<u8> Slice(const std::vector<u8>& b, u32 from, u32 n) {
  return std::vector<u8>(b.begin() + from, b.begin() + from + n);
}

// Low byte first, the guest's order: 0x7FFF is stored as FF 7F.
void PutHalf(std::vector<u8>& b, u32 at, u16 v) {
  b[at] = static_cast<u8>(v);
  b[at + 1] = static_cast<u8>(v >> 8);
}

// The other console and the link between the two, as the module update moves bytes: what this
// side queues leaves at the next update; the peer's string comes once ours has left and
// id_at updates have run, its role word once ours has left, its block once ours has left and
// block_at updates have run.
struct Peer {
  std::string id = "ZOE2";
  i32 role = 1;
  std::vector<u8> block;
  // ready_at, id_at, block_at and fail_at count module updates from 1, while cancel_at counts pad
  // reads. ready_at, fail_at and cancel_at must match exactly, so -1 means it does not happen;
  // id_at and block_at are lower bounds, so 0 adds no delay.
  int ready_at = 1, id_at = 0, block_at = 0, fail_at = -1, cancel_at = -1;
  u32 side = 0;
  // out holds what was queued since the last update, sent all that has left so far, and in what
  // has arrived but was not yet taken.
  std::vector<u8> out, in, sent;
  bool id_given = false, role_given = false, block_given = false;
  int updates = 0, pad_reads = 0;
  std::vector<std::string> frames;  // the dialog text at each menu frame
  // The return address of each frame call tells which of the flow's loops drew it.
  std::vector<u32> frame_ras;
  // Length of this side's string "ZOE2" without a terminator; the thresholds in the module update
  // are built on it.
  u32 own_id_size = 4;
  StandIns s;

  void Install() {
    s.Add(game::kLinkQueue, [this](Context& c) {
      const std::vector<u8> b = GetBytes(Lo(c, lifted::kA0), Lo(c, lifted::kA1));
      out.insert(out.end(), b.begin(), b.end());
      c.gpr[lifted::kV0] = 1;
    });
    s.Add(game::kModuleUpdate, [this](Context& c) {
      ++updates;
      // The error returns before any bytes move, so what was queued stays queued and nothing new
      // arrives.
      if (updates == fail_at) {
        c.gpr[lifted::kV0] = static_cast<u64>(-1);
        return;
      }
      // Queued bytes leave before the checks below, so an answer can arrive in the same update
      // that sends what it waits for.
      sent.insert(sent.end(), out.begin(), out.end());
      out.clear();
      if (updates == ready_at) {
        Put32(game::kLinkState, 3);
        Put32(game::kPeerState, 1);
      }
      // The three replies are tested in the order string, role word, block, and each is given
      // once. Their thresholds are 4, 8 and 23448 bytes sent, so they enter the incoming queue in
      // the order the flow takes them.
      if (!id_given && sent.size() >= own_id_size && updates >= id_at) {
        in.insert(in.end(), id.begin(), id.end());
        id_given = true;
      }
      if (!role_given && sent.size() >= own_id_size + 4) {
        for (int i = 0; i < 4; ++i) in.push_back(static_cast<u8>(static_cast<u32>(role) >> (8 * i)));
        role_given = true;
      }
      if (!block_given && sent.size() >= own_id_size + 4 + kBlock && updates >= block_at) {
        in.insert(in.end(), block.begin(), block.end());
        block_given = true;
      }
      c.gpr[lifted::kV0] = 0;
    });
    s.Add(game::kLinkFill, [this](Context& c) { c.gpr[lifted::kV0] = out.size(); });
    s.Add(game::kLinkCount, [this](Context& c) { c.gpr[lifted::kV0] = in.size(); });
    s.Add(game::kIncomingTake, [this](Context& c) {
      const u32 n = Lo(c, lifted::kA1);
      // A failed assertion leaves just this lambda: the guest code carries on, with nothing taken
      // and v0 not set.
      ASSERT_LE(n, in.size());
      PutBytes(Lo(c, lifted::kA0), std::vector<u8>(in.begin(), in.begin() + n));
      in.erase(in.begin(), in.begin() + n);
      c.gpr[lifted::kV0] = 1;
    });
    s.Add(game::kSide, [this](Context& c) { c.gpr[lifted::kV0] = side; });
    // The screen state must be 2 around the pad read and 0 again by the menu frame. Reads that do
    // not cancel still set another bit, so a flow that took any nonzero pad word for cancel would
    // fail.
    s.Add(game::kPadRead, [this](Context&) {
      EXPECT_EQ(Get32(game::kScreenState), 2u);
      ++pad_reads;
      Put64(game::kMenuPadWord, pad_reads == cancel_at ? 0x40000000ull : 0x20000000ull);
    });
    s.Add(game::kMenuFrame, [this](Context& c) {
      EXPECT_EQ(Get32(game::kScreenState), 0u);
      frames.push_back(GetString(game::kExitText));
      frame_ras.push_back(Lo(c, lifted::kRa));
    });
    for (u32 a : {game::kDialogOpen, game::kCloseAll, game::kHoldOn, game::kHoldOff, game::kMusicStep, game::kShutDown,
                  game::kMachineTextures, game::kUpload, game::kHudSheets, game::kOnePlayer, game::kSync})
      s.Add(a);
  }
};

// This side's data and the other side's block, with the part numbers the entry words come from.
struct Fixture {
  u32 i;
  std::vector<u8> parts, machine0, machine1, first, block;
  // Edge values for a signed 16-bit number less one: 0 gives -1, 0x7FFF gives 32766, 0x8000 gives
  // -32769 and 0xFFFF gives -2.
  static constexpr u16 kPeerParts[14] = {0, 1, 5, 0x7FFF, 0x8000, 0xFFFF, 2, 3, 4, 0, 0, 12, 13, 14};

  explicit Fixture(u32 index) : i(index) {
    parts = Pattern(1, 656 * 3);
    machine0 = Pattern(2, 4736);
    machine1 = Pattern(3, 4736);
    first = Pattern(4, kRecordBytes);
    block = Pattern(5, kBlock);
    // Offset 656 is where the machine record starts in the block, so the part numbers are its
    // first 28 bytes.
    for (u32 k = 0; k < 14; ++k) PutHalf(block, 656 + 2 * k, kPeerParts[k]);
    Poison(game::kLinkId, 8, 0);
    PutString(game::kLinkId, "ZOE2");
    for (u32 m = 0; m < 4; ++m) PutString(game::kExitMessages + 80 * m, "message " + std::to_string(m));
    Put32(game::kPlayerIndex, i);
    // Values that are no slot index, so the checks on these two words prove that the flow wrote
    // them.
    Put32(game::kModePlayer, 0xAAAA);
    Put32(game::kCurrentPlayer, 0xBBBB);
    Put32(game::kImageArchive, 0x01A00000);
    Put32(game::kExitKind, 6);
    // Both words start at 0 so that readiness can come from the scripted update alone, not from
    // what an earlier case left.
    Put32(game::kLinkState, 0);
    Put32(game::kPeerState, 0);
    PutBytes(game::kProgress, parts);
    PutBytes(game::kMachineRecord0, machine0);
    PutBytes(game::kMachineRecord1, machine1);
    PutBytes(game::kMenuDataBlock0, first);
    // The receiving record is poisoned so that bytes the install must skip can be told from bytes
    // it copied.
    Poison(game::kMenuDataBlock1, kRecordBytes, 0x5A);
    Put8(game::kAssemblySelection, 2);
  }

  // What this side sends, from the layout of the exchange block.
  std::vector<u8> OwnBlock() const {
    // The slot index picks the 656-byte record, but the machine record, the tables and the last
    // 17440 bytes come from record 0 whatever the slot.
    std::vector<u8> b = Slice(parts, 656 * i, 656);
    const std::vector<u8> m = machine0;
    b.insert(b.end(), m.begin(), m.end());
    for (const Table& t : kTables) {
      const std::vector<u8> v = Slice(first, t.record, t.size);
      b.insert(b.end(), v.begin(), v.end());
    }
    const std::vector<u8> p = Slice(first, 0, 17440);
    b.insert(b.end(), p.begin(), p.end());
    return b;
  }
};

// The memory the flow may touch, with the words it sets.
MemorySnapshot Around() {
  return MemorySnapshot({{game::kProgress, 656 * 3},
                         {game::kMachineRecord0, 2 * 4736},
                         {game::kMenuDataBlock0, 2 * kRecordBytes},
                         {game::kModePlayer, 4},
                         {game::kCurrentPlayer, 4},
                         {game::kPlayerIndex, 4},
                         {game::kExitKind, 4},
                         {game::kImageArchive, 4}});
}

// Whole 32-byte steps per piece: 656 / 32 gives 20 and 144 / 32 gives 4, each with 16 bytes left
// over that add no pass. 4736 gives 148, 17440 gives 545 and 160 gives 5, so one full copy of the
// block is 731 passes.
constexpr u32 kCopyPasses = 20 + 148 + 545 + 4 + 5 + 5 + 4;  // the block's copies, in 32-byte steps

// Slot and role vary independently. With side at 0 in all four cases, the role after the handshake
// is the opposite of the one the peer sends.
TEST(MenuExitFlow, CompletedExchangeInstallsTheOtherSideBySlot) {
  const struct {
    const char* what;
    u32 i;
    i32 peer_role;
    u32 side;
    i32 role;  // LinkRoleWord after the handshake
  } cases[] = {
      {"slot 0, role 0: fields +34 and +104 from record 1", 0, 1, 0, 0},
      {"slot 0, role 1: machine 0 left alone", 0, 0, 0, 1},
      {"slot 1, role 1: own fields back into record 0", 1, 0, 0, 1},
      {"slot 1, role 0: the received machine whole", 1, 1, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kExitFlow, game::kHandshake, game::kSetText, game::kOpenExitDialog, game::kCloseExitDialog,
               game::kStringCopy, game::kStringLength, game::kStrcmp, game::kWaitModulesReady, game::kExchangeStart,
               game::kExchangePoll});
    Fixture f(k.i);
    Peer peer;
    peer.role = k.peer_role;
    peer.side = k.side;
    peer.block = f.block;
    // Updates 1 to 3 are readiness polls, 4 and 5 belong to the handshake, and 6 is the flow's
    // own. The exchange polls are then 7, 8 and 9, so block_at 9 makes the third one succeed and
    // each wait draws two frames.
    peer.ready_at = 3;
    peer.block_at = 9;
    peer.Install();
    const MemorySnapshot before = Around();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kExitFlow, Returns::kWord).Word(), 0);
    EXPECT_EQ(static_cast<i32>(Get32(game::kRole)), k.role);

    // What went out: the string, the role word, then this side's block.
    ASSERT_EQ(peer.sent.size(), 4u + 4u + kBlock);
    // The first 8 bytes sent are the string and the role word.
    EXPECT_EQ(Slice(peer.sent, 8, kBlock), f.OwnBlock());
    EXPECT_TRUE(peer.in.empty());

    const std::vector<u8>& b = f.block;
    std::vector<u8> machine0 = f.machine0, machine1 = f.machine1;
    if (k.i == 0) {
      machine1 = Slice(b, 656, 4736);
      EXPECT_EQ(GetBytes(game::kPlayer2, 656), Slice(b, 0, 656));
      EXPECT_EQ(GetBytes(game::kProgress, 656), Slice(f.parts, 0, 656));
    } else {
      // In slot 1 this side's machine record moves up to record 1 before the received one
      // overwrites record 0. In the reverse order this side's data would be lost.
      machine1 = f.machine0;
      machine0 = Slice(b, 656, 4736);
      EXPECT_EQ(GetBytes(game::kProgress, 656), Slice(b, 0, 656));
      EXPECT_EQ(GetBytes(game::kPlayer2, 656), Slice(f.parts, 656, 656));
    }
    // In all four cases record 0 ends up with fields +34 and +104 of the side whose role is 1. In
    // slot 0 with role 0 that is the peer, in slot 1 with role 1 it is this side; in the other two
    // cases record 0 already holds them.
    if ((k.i == 0 && k.role == 0) || (k.i == 1 && k.role == 1)) {
      for (u32 n = 0; n < 2; ++n) machine0[34 + n] = machine1[34 + n];
      for (u32 n = 0; n < 4; ++n) machine0[104 + n] = machine1[104 + n];
    }
    EXPECT_EQ(GetBytes(game::kMachineRecord0, 4736), machine0);
    EXPECT_EQ(GetBytes(game::kMachineRecord1, 4736), machine1);
    EXPECT_EQ(GetBytes(game::kMenuDataBlock1, 17440), Slice(b, 6000, 17440));
    for (const Table& t : kTables)
      EXPECT_EQ(GetBytes(game::kMenuDataBlock1 + t.record, t.size), Slice(b, t.block, t.size)) << t.block;
    // The halfwords are sign-extended before 1 is subtracted; a zero-extended 0xFFFF would give
    // 65534 in place of -2.
    for (u32 w = 0; w < 14; ++w)
      EXPECT_EQ(static_cast<i32>(Get32(game::kAssemblyItemTable + 120 + 4 * w)),
                static_cast<i16>(Fixture::kPeerParts[w]) - 1)
          << "entry word " << w;
    // Word 14 still shows the fixture's poison, so the loop stops after 14 entries.
    EXPECT_EQ(Get32(game::kAssemblyItemTable + 120 + 56), 0x5A5A5A5Au) << "word 14 left as it was";
    EXPECT_EQ(Get32(game::kModePlayer), k.i);
    EXPECT_EQ(Get32(game::kCurrentPlayer), k.i);
    EXPECT_EQ(Get32(game::kExitKind), 6u);
    // Everything else as it was (the windows' contents are checked above).
    EXPECT_EQ(before.ChangesOutside({{game::kModePlayer, 4},
                                     {game::kCurrentPlayer, 4},
                                     {game::kProgress, 2 * 656},
                                     {game::kMachineRecord0, 2 * 4736},
                                     {game::kMenuDataBlock1, 17440},
                                     {game::kMenuDataBlock1 + 0x89B0, 144},
                                     {game::kMenuDataBlock1 + 0x8AD0, 160 + 160 + 144},
                                     {game::kAssemblyItemTable + 120, 56}}),
              "");

    // Uploads, then the end phase.
    const auto& textures = peer.s.Calls(game::kMachineTextures);
    const auto& pictures = peer.s.Calls(game::kUpload);
    // Received picture data sits in kMenuDataBlock1 in either slot, so the destination is what
    // changes. In slot 0 it goes to 1536, 64 and this side's to 0, 0; in slot 1 they swap. Machine
    // record 0 is uploaded again only in slot 1, where it was replaced.
    if (k.i == 0) {
      ASSERT_EQ(textures.size(), 1u);
      EXPECT_EQ(textures[0].Arg(0), 1u);
      EXPECT_EQ(textures[0].Arg(1), 1536u);
      EXPECT_EQ(textures[0].Arg(2), 64u);
      ASSERT_EQ(pictures.size(), 2u);
      EXPECT_EQ(pictures[0].Arg(0), game::kMenuDataBlock1);
      EXPECT_EQ(pictures[0].Arg(3), 1536u);
      EXPECT_EQ(pictures[0].Arg(4), 64u);
      EXPECT_EQ(pictures[1].Arg(0), game::kMenuDataBlock0);
      EXPECT_EQ(pictures[1].Arg(3), 0u);
      EXPECT_EQ(pictures[1].Arg(4), 0u);
      EXPECT_EQ(textures[0].Ra(), game::kExitFlow + 216);
    } else {
      ASSERT_EQ(textures.size(), 2u);
      EXPECT_EQ(textures[0].Arg(0), 0u);
      EXPECT_EQ(textures[0].Arg(1), 0u);
      EXPECT_EQ(textures[0].Arg(2), 0u);
      EXPECT_EQ(textures[1].Arg(0), 1u);
      EXPECT_EQ(textures[1].Arg(1), 1536u);
      EXPECT_EQ(textures[1].Arg(2), 64u);
      ASSERT_EQ(pictures.size(), 2u);
      EXPECT_EQ(pictures[0].Arg(0), game::kMenuDataBlock0);
      EXPECT_EQ(pictures[0].Arg(3), 1536u);
      EXPECT_EQ(pictures[0].Arg(4), 64u);
      EXPECT_EQ(pictures[1].Arg(0), game::kMenuDataBlock1);
      EXPECT_EQ(pictures[1].Arg(3), 0u);
      EXPECT_EQ(pictures[1].Arg(4), 0u);
      EXPECT_EQ(textures[0].Ra(), game::kExitFlow + 240);
    }
    for (const RecordedCall& p : pictures) {
      EXPECT_EQ(p.Arg(1), 0u);
      EXPECT_EQ(p.Arg(2), 1u);
    }
    ASSERT_EQ(peer.s.Calls(game::kHudSheets).size(), 1u);
    EXPECT_EQ(peer.s.Calls(game::kHudSheets)[0].Arg(0), 0u);
    EXPECT_EQ(peer.s.Calls(game::kHudSheets)[0].Arg(1), 0x01A00000u);
    const auto& sets = peer.s.Calls(game::kOnePlayer);
    ASSERT_EQ(sets.size(), 2u);
    for (u32 n = 0; n < 2; ++n) {
      EXPECT_EQ(sets[n].Arg(0), n);
      EXPECT_EQ(sets[n].Arg(1), k.i);
    }
    EXPECT_TRUE(CallsInclude(peer.s, {game::kHoldOn, game::kDialogOpen, game::kCloseAll, game::kHoldOff,
                                      game::kHudSheets, game::kOnePlayer, game::kSync, game::kOnePlayer, game::kSync}));
    EXPECT_EQ(peer.s.Order().back(), game::kSync);
    EXPECT_TRUE(peer.s.Calls(game::kShutDown).empty());
    EXPECT_TRUE(peer.s.Calls(game::kMusicStep).empty());

    // Menu frames: two in the readiness wait, two while the blocks travel, all with message 1.
    std::vector<u32> wanted_ras = {game::kExitFlow + 88, game::kExitFlow + 88, game::kExitFlow + 192,
                                   game::kExitFlow + 192};
    EXPECT_EQ(peer.frame_ras, wanted_ras);
    for (const std::string& t : peer.frames) EXPECT_EQ(t, "message 1");
    // Two full copies, one to build the block and one to install it, the 148 extra passes of slot
    // 1's record move, 14 entry words and three passes for each wait: 1482 in slot 0, 1630 in slot
    // 1.
    EXPECT_EQ(heads.Count(game::kExitFlow), 2 * kCopyPasses + (k.i == 1 ? 148 : 0) + 14 + 3 + 3)
        << "copies, entry words and the passes of both waits";
  }
}

// With the default timing the link is ready at update 1 and the block arrives at the first
// exchange poll, so neither wait draws a frame.
TEST(MenuExitFlow, FrameSavesBlocksAndTheFirstPollWithoutAFrame) {
  Rows rows({game::kExitFlow, game::kHandshake, game::kSetText, game::kOpenExitDialog, game::kCloseExitDialog,
             game::kStringCopy, game::kStringLength, game::kStrcmp, game::kWaitModulesReady, game::kExchangeStart,
             game::kExchangePoll});
  Fixture f(0);
  Peer peer;
  peer.block = f.block;
  peer.Install();
  // The stack area is captured during the kHoldOff call, while the flow's frame is still live and
  // both blocks have been written below the saves.
  peer.s.Capture(game::kHoldOff, {StandIns::At(kTestSp - kFrameBytes + 46880, 176)});
  EXPECT_EQ(Call(game::kExitFlow, {}, Returns::kWord).Word(), 0);
  const u32 sp = kTestSp - kFrameBytes;
  const std::vector<u32> saved = WordsOf(peer.s.Calls(game::kHoldOff)[0].windows[0]);
  EXPECT_EQ(saved[0], 0u) << "the slot index copy at +46880";
  const unsigned regs[] = {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3, lifted::kS4,
                           lifted::kS5, lifted::kS6, lifted::kS7, lifted::kFp};
  // The saves stand 16 bytes apart from +46896, and the low 64 bits of each are compared. Nine
  // registers put ra at +46896 + 144 = +47040.
  for (u32 k = 0; k < 9; ++k) {
    const u64 v = saved[4 + 4 * k] | static_cast<u64>(saved[5 + 4 * k]) << 32;
    EXPECT_EQ(v, Canary(regs[k])) << "saved register " << k;
  }
  EXPECT_EQ(saved[4 + 4 * 9], kReturnSentinel) << "ra at +47040";

  // The block goes out from the frame's base, the reply lands 23440 bytes above it.
  const auto& queued = peer.s.Calls(game::kLinkQueue);
  // The string, the role word and the block are queued in that order and taken in the same order,
  // so index 2 is the block in both lists.
  ASSERT_EQ(queued.size(), 3u);
  EXPECT_EQ(queued[2].Arg(0), sp);
  EXPECT_EQ(queued[2].Arg(1), kBlock);
  const auto& taken = peer.s.Calls(game::kIncomingTake);
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[2].Arg(0), sp + kBlock);
  EXPECT_EQ(taken[2].Arg(1), kBlock);

  // Ready at the first poll and the block back at the first exchange poll: no menu frame at all.
  EXPECT_TRUE(peer.frames.empty());
  EXPECT_EQ(peer.s.Calls(game::kHoldOn)[0].Ra(), game::kExitFlow + 16);
  EXPECT_EQ(peer.s.Calls(game::kDialogOpen).size(), 1u);
  ASSERT_TRUE(CallsInclude(peer.s, {game::kHoldOn, game::kDialogOpen, game::kModuleUpdate, game::kLinkQueue}));
  EXPECT_EQ(peer.s.Calls(game::kModuleUpdate)[0].Ra(), game::kWaitModulesReady + 16)
      << "the readiness poll's update comes first";
  // Index 3 is the fourth update: one readiness poll and two in the handshake come before it.
  EXPECT_EQ(peer.s.Calls(game::kModuleUpdate)[3].Ra(), game::kExitFlow + 128)
      << "the flow's own update before the exchange starts";
  EXPECT_EQ(peer.s.Calls(game::kHoldOff)[0].Ra(), game::kExitFlow + 208);
  EXPECT_EQ(GetString(game::kExitText), "message 1");
}

// Slot 2 has a third 656-byte record to send but matches neither install case. The exchange still
// completes and the flow still returns 0.
TEST(MenuExitFlow, SlotIndexBeyondOneInstallsNothingAndStillRunsTheEndPhase) {
  Rows rows({game::kExitFlow, game::kHandshake, game::kSetText, game::kOpenExitDialog, game::kCloseExitDialog,
             game::kStringCopy, game::kStringLength, game::kStrcmp, game::kWaitModulesReady, game::kExchangeStart,
             game::kExchangePoll});
  Fixture f(2);
  Peer peer;
  peer.block = f.block;
  peer.Install();
  const MemorySnapshot before = Around();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kExitFlow, Returns::kWord).Word(), 0);
  ASSERT_EQ(peer.sent.size(), 4u + 4u + kBlock);
  EXPECT_EQ(Slice(peer.sent, 8, 656), Slice(f.parts, 2 * 656, 656)) << "the record at 0x3b8c80 + 656 * 2 is sent";
  EXPECT_EQ(before.ChangesOutside({{game::kModePlayer, 4}, {game::kCurrentPlayer, 4}}), "");
  EXPECT_EQ(Get32(game::kModePlayer), 2u);
  EXPECT_EQ(Get32(game::kCurrentPlayer), 2u);
  EXPECT_TRUE(peer.s.Calls(game::kMachineTextures).empty());
  EXPECT_TRUE(peer.s.Calls(game::kUpload).empty());
  ASSERT_EQ(peer.s.Calls(game::kOnePlayer).size(), 2u);
  EXPECT_EQ(peer.s.Calls(game::kOnePlayer)[1].Arg(1), 2u);
  EXPECT_EQ(peer.s.Calls(game::kHudSheets).size(), 1u);
  EXPECT_EQ(peer.s.Calls(game::kSync).size(), 2u);
  EXPECT_EQ(heads.Count(game::kExitFlow), kCopyPasses + 1 + 1) << "the send copies and one pass of each wait";
}

// Each case stops the flow at a different point, and all must return 1, set kExitKind to 3 and
// leave the installed data as it was. Message 2 stands for a module error, message 3 for a cancel
// or a wrong identification string.
TEST(MenuExitFlow, AbortShowsTheReasonForNinetyFramesAndShutsTheModulesDown) {
  const struct {
    const char* what;
    std::string peer_id;
    int ready_at, block_at, fail_at, cancel_at;
    u32 message;
    std::vector<u32> wait_frames;  // the ras of the frames before the message's
    // polls counts the passes of both waits. Where the link is ready at once it is 1, plus 2 in
    // the exchange wait: update 5 leaves the block outstanding and draws a frame, and update 6
    // fails or is followed by the cancelling pad read.
    u32 message_frame_ra, polls;
  } cases[] = {
      // clang-format off
      {"cancel while waiting for the link", "ZOE2", -1, 0, -1, 3, 3, {game::kExitFlow + 88, game::kExitFlow + 88},
       game::kExitFlow + 80, 3},
      {"module error in the readiness poll", "ZOE2", -1, 0, 2, -1, 2, {game::kExitFlow + 88}, game::kExitFlow + 56, 2},
      {"another identification string", "ZOE1", 1, 0, -1, -1, 3, {}, game::kExitFlow + 112, 1},
      {"module error while the blocks travel", "ZOE2", 1, 100, 6, -1, 2, {game::kExitFlow + 192}, game::kExitFlow + 160,
       1 + 2},
      {"cancel while the blocks travel", "ZOE2", 1, 100, -1, 2, 3, {game::kExitFlow + 192}, game::kExitFlow + 184,
       1 + 2},
      // clang-format on
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kExitFlow, game::kHandshake, game::kSetText, game::kOpenExitDialog, game::kCloseExitDialog,
               game::kStringCopy, game::kStringLength, game::kStrcmp, game::kWaitModulesReady, game::kExchangeStart,
               game::kExchangePoll});
    Fixture f(1);
    Peer peer;
    peer.id = k.peer_id;
    peer.block = f.block;
    peer.ready_at = k.ready_at;
    peer.block_at = k.block_at;
    peer.fail_at = k.fail_at;
    peer.cancel_at = k.cancel_at;
    peer.Install();
    const MemorySnapshot before = Around();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kExitFlow, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get32(game::kExitKind), 3u);
    EXPECT_EQ(Get32(game::kModePlayer), 1u);
    EXPECT_EQ(Get32(game::kCurrentPlayer), 1u);
    EXPECT_EQ(before.ChangesOutside({{game::kModePlayer, 4}, {game::kCurrentPlayer, 4}, {game::kExitKind, 4}}), "")
        << "nothing of the other side installed";
    // The reason stays up for 90 frames, drawn from a call site that differs from case to case,
    // after the frames of the waits.
    ASSERT_EQ(peer.frames.size(), k.wait_frames.size() + 90);
    std::vector<u32> ras = k.wait_frames;
    ras.insert(ras.end(), 90, k.message_frame_ra);
    EXPECT_EQ(peer.frame_ras, ras);
    for (size_t n = 0; n < peer.frames.size(); ++n)
      EXPECT_EQ(peer.frames[n], n < k.wait_frames.size() ? "message 1" : "message " + std::to_string(k.message))
          << n;
    // The abort path, in order, after the last frame; no upload or reload.
    const auto& order = peer.s.Order();
    // The dialog closes before the hold is released, and the module shut-down comes last, so
    // nothing else may be called after it.
    const std::vector<u32> tail(order.end() - 4, order.end());
    EXPECT_EQ(tail, (std::vector<u32>{game::kCloseAll, game::kMusicStep, game::kHoldOff, game::kShutDown}));
    EXPECT_EQ(peer.s.Calls(game::kMusicStep)[0].Ra(), game::kExitFlow + 320);
    EXPECT_EQ(peer.s.Calls(game::kHoldOff).back().Ra(), game::kExitFlow + 328);
    EXPECT_EQ(peer.s.Calls(game::kShutDown)[0].Ra(), game::kExitFlow + 336);
    EXPECT_EQ(peer.s.Calls(game::kHoldOff).size(), 1u);
    EXPECT_EQ(peer.s.Calls(game::kCloseAll).size(), 1u);
    for (u32 a : {game::kMachineTextures, game::kUpload, game::kHudSheets, game::kOnePlayer, game::kSync})
      EXPECT_TRUE(peer.s.Calls(a).empty()) << a;
    // The send block is built before the first wait, so even the earliest abort counts all 731
    // copy passes. Cancelling at the third readiness poll gives 731 + 3 + 90 = 824.
    EXPECT_EQ(heads.Count(game::kExitFlow), kCopyPasses + k.polls + 90)
        << "the send copies, the polls and the 90 frames";
  }
}

}  // namespace
