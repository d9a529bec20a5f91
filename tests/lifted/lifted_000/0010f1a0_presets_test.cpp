// Tests of the preset GS register packets of generated/guest/lifted_000/0010f1a0.cpp: each
// routine's packet word for word as the PATH3 send is handed it (with the GS's own field layouts
// worked out by hand), the jump into the send with the caller's ra, what else the routines leave
// in memory; then the packets through the real GIF channel into the software GS, register by
// register per context, two sends in a row included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// The area spans every packet address in the table with room for its body: the lowest is at
// +0x180, and the highest, the full-width packet at +0xB00, takes five quadwords and ends at
// +0xB50, below 0xC00. A case added outside this range would be neither poisoned nor watched for
// stray writes.
constexpr u32 kPacketArea = 0x01C7D000, kPacketAreaSize = 0xC00;

// The fields follow the order of an A+D quadword: the register's data in the low eight bytes, its
// GS address in the high eight.
struct Ad {
  u64 value, reg;
};
// Arguments are 64 bits wide so that a case can set bits above the low word. 0x100000001 as a
// context must count as "not 1", which a compare of the low word alone would get wrong.
struct PresetCase {
  const char* name;
  u32 routine;
  std::vector<u64> args;  // a0 ...
  // It is signed so that -1 can be given; every value in the table but 1 selects the second
  // context.
  i32 stack_word;         // the ninth argument (pixel test)
  u32 parity;
  u32 packet;
  std::vector<Ad> regs;
};

// Expected values from the GS register layouts (ALPHA: A 0-1, B 2-3, C 4-5, D 6-7, FIX 32-39;
// TEST: ATE 0, ATST 1-3, AREF 4-11, AFAIL 12-13, DATE 14, DATM 15, ZTE 16, ZTST 17-18; ...).
const std::vector<Ad> kFrameRegs = {{0, 0x49}, {0x0A, 0x42}, {0, 0x49}, {0x44, 0x43},
                                    {0x7000F, 0x47}, {0x70FF5, 0x48}, {0, 0x08}};

// Taking the first list by value leaves the shared frame list intact. A split-screen packet
// becomes 7 + 4 = 11 registers, so 12 quadwords with the tag.
std::vector<Ad> Join(std::vector<Ad> a, const std::vector<Ad>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Two rows worked through: the alpha arguments 0, 2, 0, 1, 0x80 give 2 << 2 | 1 << 6 = 0x48 with
// 0x80 << 32 above it. The pixel test 1, 7, 0xFF, 0, 1, 1, 1, 3 gives 1 + 0xE + 0xFF0 + 0x4000 +
// 0x8000 + 0x10000 + 0x60000 = 0x7CFFF. Window offsets count sixteenths of a pixel, so primitive x
// 2048 (0x8000) lands at 160 with 0x7600, at 480 with 0x6200 and at 320 with 0x6C00: the middle of
// the left half, the right half and the full width. The odd field adds 8, half a pixel, to y.
std::vector<PresetCase> Cases() {
  // clang-format off
  return {
      {"frame preset", 0x001102F8, {}, 0, 0, 0x01C7D180, kFrameRegs},
      {"twin", 0x001103D0, {}, 0, 0, 0x01C7D380,
       {{0, 0x49}, {0x48, 0x42}, {0, 0x49}, {0x48, 0x43}, {0x70FF5, 0x47}, {0x71FF1, 0x48}, {0, 0x3D}}},
      {"alpha (Cs-Cd)As+Cd, context 1", 0x001104A0, {0, 1, 0, 1, 0, 1}, 0, 0, 0x01C7D510, {{0, 0x49}, {0x44, 0x42}}},
      {"alpha, context 0 is 2", 0x001104A0, {0, 1, 0, 1, 0, 0}, 0, 0, 0x01C7D510, {{0, 0x49}, {0x44, 0x43}}},
      {"alpha, context 2", 0x001104A0, {0, 1, 0, 1, 0, 2}, 0, 0, 0x01C7D510, {{0, 0x49}, {0x44, 0x43}}},
      {"alpha Cs As + Cd with FIX 0x80", 0x001104A0, {0, 2, 0, 1, 0x80, 1}, 0, 0, 0x01C7D510,
       {{0, 0x49}, {0x8000000048ull, 0x42}}},
      {"alpha, 2^32 + 1 as context is 2", 0x001104A0, {0, 0, 0, 0, 0, 0x100000001ull}, 0, 0, 0x01C7D510,
       {{0, 0x49}, {0, 0x43}}},
      {"pixel test, stack word 2", 0x00110550, {0, 0, 0, 1, 0, 0, 1, 3}, 2, 0, 0x01C7D590, {{0x71000, 0x48}}},
      {"pixel test, stack word 1", 0x00110550, {1, 7, 0xFF, 0, 1, 1, 1, 3}, 1, 0, 0x01C7D590, {{0x7CFFF, 0x47}}},
      {"pixel test, stack word -1", 0x00110550, {1, 0, 0, 0, 0, 0, 0, 0}, -1, 0, 0x01C7D590, {{1, 0x48}}},
      {"pixel test, stack word 0", 0x00110550, {0, 0, 0, 0, 0, 0, 0, 1}, 0, 0, 0x01C7D590, {{0x20000, 0x48}}},
      {"depth buffer, unmasked ZBP", 0x00110610, {0x1180, 0x31, 1, 1}, 0, 0, 0x01C7D610,
       {{0x0000000131001180ull, 0x4E}}},
      {"depth buffer, context 2", 0x00110610, {0x8C, 0, 0, 3}, 0, 0, 0x01C7D610, {{0x8C, 0x4F}}},
      {"texture alpha", 0x001106A0, {0x80, 1, 0x80}, 0, 0, 0x01C7D690, {{0x0000008000008080ull, 0x3B}}},
      {"fog colour", 0x00110720, {0x12, 0x34, 0x56}, 0, 0, 0x01C7D710, {{0x563412, 0x3D}}},
      {"texture filtering, context 1", 0x001107A8, {1, 2, 1, 5, 3, 1, 0x7FF, 1}, 0, 0, 0x01C7D790,
       {{1 | 2 << 2 | 1 << 5 | 5 << 6 | 3 << 9 | 1 << 19 | 0x7FFull << 32, 0x14}}},
      {"texture filtering, context 2", 0x001107A8, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0x01C7D790, {{0, 0x15}}},
      {"mipmap bases, context 1", 0x00110858, {0x100, 2, 0x200, 1, 0x300, 4, 1}, 0, 0, 0x01C7D810,
       {{0x100 | 2ull << 14 | 0x200ull << 20 | 1ull << 34 | 0x300ull << 40 | 4ull << 54, 0x34}}},
      {"mipmap bases, context 2", 0x00110858, {0, 0, 0, 0, 0, 0, 7}, 0, 0, 0x01C7D810, {{0, 0x35}}},
      {"texture flush", 0x00110900, {}, 0, 0, 0x01C7D890, {{0x00000000FFFFFFFFull, 0x3F}}},
      {"split screen, left, even field", 0x00110978, {0}, 0, 0, 0x01C7D980,
       Join(kFrameRegs, {{0x00DF0000013F0000ull, 0x40}, {0x00DF0000013F0000ull, 0x41},
                         {0x0000790000007600ull, 0x18}, {0x0000790000007600ull, 0x19}})},
      {"split screen, right, odd field", 0x00110978, {1}, 0, 1, 0x01C7D980,
       Join(kFrameRegs, {{0x00DF0000027F0140ull, 0x40}, {0x00DF0000027F0140ull, 0x41},
                         {0x0000790800006200ull, 0x18}, {0x0000790800006200ull, 0x19}})},
      {"split screen, any non-zero half is the right", 0x00110978, {0x100000000ull}, 0, 5, 0x01C7D980,
       Join(kFrameRegs, {{0x00DF0000027F0140ull, 0x40}, {0x00DF0000027F0140ull, 0x41},
                         {0x0000790800006200ull, 0x18}, {0x0000790800006200ull, 0x19}})},
      {"full width, even field", 0x00110AE0, {}, 0, 0, 0x01C7DB00,
       {{0x00DF0000027F0000ull, 0x40}, {0x00DF0000027F0000ull, 0x41}, {0x0000790000006C00ull, 0x18},
        {0x0000790000006C00ull, 0x19}}},
      {"full width, odd field", 0x00110AE0, {}, 0, 1, 0x01C7DB00,
       {{0x00DF0000027F0000ull, 0x40}, {0x00DF0000027F0000ull, 0x41}, {0x0000790800006C00ull, 0x18},
        {0x0000790800006C00ull, 0x19}}},
  };
  // clang-format on
}

// Must run before the call on the same context. Every case writes the stack word and the parity,
// even where its routine takes neither, so that nothing carries over from the case before.
void SetPresetArgs(Context& ctx, const PresetCase& k) {
  for (size_t i = 0; i < k.args.size(); ++i) SetArg(ctx, static_cast<int>(i), k.args[i]);
  // Eight arguments travel in registers, so the ninth lies at the stack pointer on entry.
  Put32(kTestSp, static_cast<u32>(k.stack_word));
  Put32(game::kParity, k.parity);
}

TEST(Presets, EachWritesItsWholePacketAndJumpsIntoTheSend) {
  for (const PresetCase& k : Cases()) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSendMain);
    // One quadword for the GIF tag and one for each register.
    const u32 quadwords = static_cast<u32>(k.regs.size()) + 1;
    // The window is read through a0 when the send is called, so it follows the address the routine
    // really passed.
    stand_ins.Capture(game::kSendMain, {StandIns::AtRegister(lifted::kA0, 16 * quadwords)});
    Poison(kPacketArea, kPacketAreaSize);  // a packet's old contents are never sent
    Context ctx = NewGuestContext();
    SetPresetArgs(ctx, k);
    // Taken after the poison and the arguments are in place, so that only the routine's own writes
    // count as changes.
    const MemorySnapshot memory({{kPacketArea, kPacketAreaSize}, {0x00400000, 0x80000}});
    // Read before the call, because the context is live and the routine may change it.
    const u64 ra = ctx.gpr[lifted::kRa];
    CallGuest(ctx, k.routine);
    // This has to be fatal, since the next line indexes the first recorded call.
    ASSERT_TRUE(CallsAre(stand_ins, {game::kSendMain}));
    const RecordedCall& send = stand_ins.Calls(game::kSendMain)[0];
    EXPECT_EQ(send.Arg(0), k.packet);
    EXPECT_EQ(send.Arg(1), quadwords);
    EXPECT_EQ(send.Ra(), static_cast<u32>(ra)) << "a tail call keeps the caller's ra";
    EXPECT_EQ(send.Sp(), kTestSp) << "no frame is left open for the send";
    std::vector<u8> want(16 * quadwords);
    // Stores little-endian, low byte first, as the guest's memory holds a doubleword.
    auto put = [&](u32 at, u64 v) {
      for (int i = 0; i < 8; ++i) want[at + i] = static_cast<u8>(v >> (8 * i));
    };
    // For the seven registers of the frame preset the low word is 0x8007: seven loops with the
    // end-of-packet bit. The format bits stay zero, which is PACKED mode.
    put(0, (0x10004000ull << 32) | (0x8000 + k.regs.size()));  // NLOOP, EOP, PRE with PRIM 0, one A+D
    // The tag's upper half lists the register descriptors; 0x0E stands for A+D, so each following
    // quadword names its own target.
    put(8, 0x0E);
    for (size_t i = 0; i < k.regs.size(); ++i) {
      put(16 * (i + 1), k.regs[i].value);
      put(16 * (i + 1) + 8, k.regs[i].reg);
    }
    EXPECT_EQ(send.windows[0], want);
    // Within the two watched ranges only the packet's bytes may differ, so a routine that spills
    // into a neighbouring packet fails here.
    EXPECT_EQ(memory.ChangesOutside({{k.packet, 16 * quadwords}}), "");
  }
}

// ---- through the real GIF channel into the software GS ----

class RealGsPresets : public ::testing::Test {
 protected:
  // All twelve routines are registered at once because one test runs several of them in a row, and
  // the devices must be installed before the send touches a DMA register.
  void SetUp() override {
    for (const u32 a :
         {game::kPreset, 0x001103D0u, game::kAlphaPreset, game::kSetPixelTest, 0x00110610u, game::kTexaPreset,
          game::kFogColour, 0x001107A8u, 0x00110858u, 0x00110900u, game::kHalfPreset, 0x00110AE0u}) {
      AddGameRow(table_, a);
    }
    table_.Register();
    zo2zori::InstallDevices();
    // The PATH3 send as the routine does it: wait for channel 2, then QWC, MADR, TADR and
    // the chain-mode start whose tag ID 0 makes it one block.
    stand_ins_.Add(game::kSendMain, [](Context& c) {
      // Bit 0x100 of the channel control is the start bit, which stays set while a transfer runs.
      // Without the wait a second send would overwrite the address and count of a transfer still
      // in progress.
      while (Get32(0x1000A000) & 0x100) {
      }
      Put32(0x1000A020, static_cast<u32>(c.gpr[lifted::kA1]));
      // Clearing bit 31 makes the address mean main memory and not the scratchpad.
      Put32(0x1000A010, static_cast<u32>(c.gpr[lifted::kA0]) & 0x7FFFFFFF);
      Put32(0x1000A030, 0x3B9760);
      // 0x105 is start (0x100), chain mode (4) and direction from memory (1). It must be the last
      // write, as it sets the transfer off with the count and address already stored.
      Put32(0x1000A000, 0x105);
    });
  }
  // Returns once the send has been started; the GS state may be read only after Finish.
  void Run(const PresetCase& k) {
    Context ctx = NewGuestContext();
    SetPresetArgs(ctx, k);
    CallGuest(ctx, k.routine);
  }
  GuestTable table_;
  StandIns stand_ins_;
};

// The result refers into the given vector, which must outlive it. An unknown name fails the test
// without stopping it and falls back to the first case, so the list must not be empty.
const PresetCase& Named(const std::vector<PresetCase>& all, const std::string& name) {
  for (const PresetCase& k : all) {
    if (name == k.name) return k;
  }
  ADD_FAILURE() << "no case " << name;
  return all[0];
}

// Addresses 0x42 and 0x47 belong to the first context and 0x43 and 0x48 to the second, so the
// unequal values show that neither write landed in the other context.
TEST_F(RealGsPresets, TheFramePresetAndTheSplitScreenLeaveTheirRegistersPerContext) {
  const std::vector<PresetCase> all = Cases();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  Run(Named(all, "frame preset"));
  Run(Named(all, "split screen, right, odd field"));
  gs.Finish();
  EXPECT_EQ(gs.pabe, 0u);
  EXPECT_EQ(gs.contexts[0].alpha, 0x0Au);
  EXPECT_EQ(gs.contexts[1].alpha, 0x44u);
  EXPECT_EQ(gs.contexts[0].test, 0x7000Fu);
  EXPECT_EQ(gs.contexts[1].test, 0x70FF5u);
  EXPECT_EQ(gs.contexts[0].clamp, 0u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(gs.contexts[i].scissor, 0x00DF0000027F0140ull) << i;
    EXPECT_EQ(gs.contexts[i].xyoffset, 0x0000790800006200ull) << i;
  }
  // This packet holds only scissors and window offsets, so both contexts must go from the right
  // half back to columns 0 to 639.
  Run(Named(all, "full width, even field"));
  gs.Finish();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(gs.contexts[i].scissor, 0x00DF0000027F0000ull) << i;
    EXPECT_EQ(gs.contexts[i].xyoffset, 0x0000790000006C00ull) << i;
  }
}

TEST_F(RealGsPresets, TwoSendsOfOnePacketInARowEachReachTheGs) {
  // The second call rewrites the packet right after the first send started.
  const std::vector<PresetCase> all = Cases();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  // Both alpha cases build their packet at 0x01C7D510, the first for context 1 and the second for
  // context 2. Had the second call replaced the data before it was taken, the first context would
  // lack 0x8000000048. The two depth buffer cases share 0x01C7D610 in the same way.
  Run(Named(all, "alpha Cs As + Cd with FIX 0x80"));
  Run(Named(all, "alpha, context 2"));
  Run(Named(all, "depth buffer, unmasked ZBP"));
  Run(Named(all, "depth buffer, context 2"));
  Run(Named(all, "texture alpha"));
  Run(Named(all, "fog colour"));
  Run(Named(all, "texture filtering, context 1"));
  Run(Named(all, "mipmap bases, context 1"));
  gs.Finish();
  EXPECT_EQ(gs.contexts[0].alpha, 0x8000000048ull);
  EXPECT_EQ(gs.contexts[1].alpha, 0x44u);
  EXPECT_EQ(gs.contexts[0].zbuf, 0x0000000131001180ull);
  EXPECT_EQ(gs.contexts[1].zbuf, 0x8Cu);
  EXPECT_EQ(gs.texa, 0x0000008000008080ull);
  EXPECT_EQ(gs.fogcol, 0x563412u);
  // The low word adds up to 0x80769, and the LOD bias 0x7FF sits above it from bit 32.
  EXPECT_EQ(gs.contexts[0].tex1, 1 | 2 << 2 | 1 << 5 | 5 << 6 | 3 << 9 | 1 << 19 | 0x7FFull << 32);
  EXPECT_EQ(gs.contexts[0].miptbp1, 0x100 | 2ull << 14 | 0x200ull << 20 | 1ull << 34 | 0x300ull << 40 | 4ull << 54);
}

}  // namespace
