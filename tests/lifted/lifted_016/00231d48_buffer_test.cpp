// The menu direct GIF buffer: the one-register packet, the send of a built packet and the picture
// chain, each checked for its bytes in the current scratchpad buffer, the order of its stores to
// the DMA channel 2 registers (against scripted registers), the wait's budget checks and the flip
// of the buffer index; then for real, through DMA channel 2 into the software GS (a register
// write reaching the GS, a picture reaching GS memory through the real GS library routine).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/widescreen.h"
#include "generated/guest/names.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using namespace direct2d;

// The device log from entry `from` on as "R/W address value" lines, reads shown without their
// value.
std::vector<std::string> Accesses(size_t from = 0) {
  // Read values are left out because the tests script them; what counts is how often and in what
  // order the registers are touched. A write shows its value in hex and its width in bytes after
  // the slash.
  std::vector<std::string> out;
  for (size_t i = from; i < DeviceLog().size(); ++i) {
    const RegisterAccess& a = DeviceLog()[i];
    char line[64];
    if (a.kind == 'R') {
      std::snprintf(line, sizeof line, "R %08x", a.address);
    } else {
      std::snprintf(line, sizeof line, "W %08x %x/%u", a.address, static_cast<u32>(a.value), a.width);
    }
    out.push_back(line);
  }
  return out;
}

// The control, memory address, quadword count and tag address registers of DMA channel 2, which
// feeds the GIF. Scripting them lets a test decide how long the channel looks busy.
struct Channel {
  ScriptedRegister chcr{kD2Chcr}, madr{kD2Madr}, qwc{kD2Qwc}, tadr{kD2Tadr};
};

TEST(MenuDirectBuffer, OneRegisterIsTwoQuadwordsSentFromTheCurrentBuffer) {
  Rows rows({game::kGsRegister});
  LayBuffers(1);
  Poison(kBuffer1 - 16, 64);
  Poison(kBuffer0, 32);
  Channel ch;
  // Bit 0x100 is the channel's start bit, set while a transfer runs. The first two reads are busy
  // and the third, 0x4, is free although not zero, so the wait has to test that bit and not the
  // whole register.
  ch.chcr.Reads({0x105, 0x100, 0x4});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  SetArgs(ctx, {0xFFFFFFFF00000047ull, 0x8765432112345678ull});
  CallGuest(ctx, game::kGsRegister);
  // The first quadword is a GIF tag: one loop with the end-of-packet bit (0x8001), one register in
  // the list (0x10000000), and 0xE for address-and-data mode. The second holds the value and then
  // the register number.
  EXPECT_EQ(GetWords(kBuffer1, 8), (std::vector<u32>{0x8001, 0x10000000, 0xE, 0, 0x12345678, 0x87654321, 0x47,
                                                       0xFFFFFFFF}))
      << "the full 64-bit value and the full register doubleword";
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(Get8(kBuffer1 - 16 + i), 0xCD);
  for (u32 i = 32; i < 48; ++i) EXPECT_EQ(Get8(kBuffer1 + i), 0xCD);
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(Get8(kBuffer0 + i), 0xCD) << "the other buffer is left alone";
  // The count and address must be in place before the control write, which starts the transfer.
  // The address is the buffer's scratchpad address 0x70001800 with bit 31 set, the DMA
  // controller's mark for scratchpad memory.
  EXPECT_EQ(Accesses(), (std::vector<std::string>{"R 1000a000", "R 1000a000", "R 1000a000", "W 1000a020 2/4",
                                                  "W 1000a010 f0001800/4", "W 1000a000 105/4"}));
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00232498, 0x00232498, 0x00232498})) << "one check a poll";
  EXPECT_EQ(Get32(game::kGifHalfIndex), 0u);
}

TEST(MenuDirectBuffer, PacketsAlternateBetweenTheBuffersFromIndexZero) {
  Rows rows({game::kGsRegister, game::kSend232688});
  LayBuffers(0);
  Channel ch;
  ch.chcr.Reads({0});
  const u32 regs[3] = {0x42, 0x47, 0x14};
  const u32 index_after[3] = {1, 0, 1};
  // Each call writes its packet into the buffer the index names and then flips the index, so the
  // packet just handed to the channel is not overwritten by the next call.
  for (u32 n = 0; n < 3; ++n) {
    Call(game::kGsRegister, {regs[n], 100 + n});
    EXPECT_EQ(Get32(game::kGifHalfIndex), index_after[n]);
  }
  // The second packet went to buffer 1 and left the first one's in buffer 0 until the third.
  EXPECT_EQ(Get32(kBuffer1 + 24), 0x47u);
  EXPECT_EQ(Get32(kBuffer1 + 16), 101u);
  EXPECT_EQ(Get32(kBuffer0 + 24), 0x14u);
  std::vector<u32> madr;
  for (const RegisterAccess& a : ch.madr.Writes()) madr.push_back(static_cast<u32>(a.value));
  EXPECT_EQ(madr, (std::vector<u32>{0xF0000800, 0xF0001800, 0xF0000800}));
  // The send flips the same index and hands back the one it found.
  EXPECT_EQ(Call(game::kSend232688, {3}, Returns::kWord).v0, 1u);
  EXPECT_EQ(Call(game::kSend232688, {3}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Get32(game::kGifHalfIndex), 1u);
}

TEST(MenuDirectBuffer, TheSendStartsTheCountFromTheCurrentBufferAndLeavesThePacket) {
  struct Case {
    u64 a0;
    u32 index, qwc;
  };
  // The count is the low word of the argument, as the last case shows with 9. A count of 0 is not
  // skipped: the registers are written and the index flips all the same.
  const Case cases[] = {{5, 0, 5}, {1, 1, 1}, {0, 0, 0}, {0xFFFFFFFF00000009ull, 1, 9}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.qwc);
    Rows rows({game::kSend232688});
    LayBuffers(k.index);
    const u32 buffer = BufferOf(k.index);
    // 36 words are 9 quadwords, enough to cover the largest count among the cases.
    for (u32 i = 0; i < 36; ++i) Put32(buffer + 4 * i, 0xA0000000 + i);
    Channel ch;
    ch.chcr.Reads({0x100, 0});
    // The device log keeps growing from case to case, so each comparison starts at the entry where
    // its own call begins.
    const size_t from = DeviceLog().size();
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {k.a0});
    EXPECT_EQ(CallGuest(ctx, game::kSend232688, Returns::kWord).v0, k.index);
    char madr[48];
    std::snprintf(madr, sizeof madr, "W 1000a010 %x/4", buffer | 0x80000000);
    char qwc[48];
    std::snprintf(qwc, sizeof qwc, "W 1000a020 %x/4", k.qwc);
    EXPECT_EQ(Accesses(from), (std::vector<std::string>{"R 1000a000", "R 1000a000", qwc, madr, "W 1000a030 426100/4",
                                                    "W 1000a000 105/4"}));
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00232690, 0x00232690}));
    for (u32 i = 0; i < 36; ++i) ASSERT_EQ(Get32(buffer + 4 * i), 0xA0000000 + i) << "the packet is not changed";
    EXPECT_EQ(Get32(game::kGifHalfIndex), 1 - k.index);
  }
}

TEST(MenuDirectBuffer, ThePictureChainSetsUpTheTransferAndRefersToThePixels) {
  struct Case {
    i32 width;
    u32 columns;
  };
  // The buffer width is counted in units of 64 pixels, rounded up: 65 needs 2, 640 needs 10, and 0
  // stays 0.
  const Case cases[] = {{64, 1}, {65, 2}, {640, 10}, {1, 1}, {0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.width);
    Rows rows({game::kImageUpload});
    LayBuffers(1);
    Poison(kBuffer1, 128);
    StandIns s;
    // The GS library's fill: its image tag at record + 80 (buffer + 96) with NLOOP 0x12345 (15 bits
    // of it are the count) and other bits set.
    s.Add(game::kFillUpload, [](lifted::Context& c) {
      // Bit 15 of the tag is the end-of-packet flag and bit 16 lies above the count, so masking to
      // 15 bits must give 0x2345, the count expected in the reference tag further down.
      const u32 record = static_cast<u32>(c.gpr[lifted::kA0]);
      Put64(record + 80, 0x0800000000012345ull | u64{1} << 15);
    });
    Channel ch;
    ch.chcr.Reads({0});
    const size_t from = DeviceLog().size();
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    // Base, x, y and height carry bits that don't survive a cut to signed 16 bits: 0x1FFFF becomes
    // -1, 0x8000 becomes -32768 and 0x10010 becomes 0x10. The pixel address goes through whole.
    SetArgs(ctx, {0x00123450, 0x12345, 0x1FFFF, 0x8000, Arg32(static_cast<u32>(k.width)), 0x10010, 0x30});
    CallGuest(ctx, game::kImageUpload);
    ASSERT_EQ(s.Calls(game::kFillUpload).size(), 1u);
    const RecordedCall& f = s.Calls(game::kFillUpload)[0];
    EXPECT_EQ(f.Arg(0), kBuffer1 + 16);
    EXPECT_EQ(f.Arg(1), 0x2345u) << "base, the low 16 bits sign-extended";
    EXPECT_EQ(f.Arg(2), k.columns);
    EXPECT_EQ(f.Arg(3), 0x30u) << "the format";
    EXPECT_EQ(f.Arg(4), 0xFFFFFFFFFFFFFFFFull) << "x 0x1ffff";
    EXPECT_EQ(f.Arg(5), 0xFFFFFFFFFFFF8000ull) << "y 0x8000";
    EXPECT_EQ(f.Arg(6), static_cast<u64>(k.width));
    EXPECT_EQ(f.Arg(7), 0x10u) << "height 0x10010";
    EXPECT_EQ(f.Ra(), 0x002325E4u);
    // The first DMA tag sends the 6 quadwords that follow it, from buffer + 16 up to buffer + 112,
    // where the second tag stands. The library's record must therefore fill just those 96 bytes.
    EXPECT_EQ(GetWords(kBuffer1, 4), (std::vector<u32>{0x10000006, 0, 0, 0}));
    EXPECT_EQ(GetWords(kBuffer1 + 112, 4), (std::vector<u32>{0x2345, 0x00123450, 0, 0}))
        << "the refe tag: the image tag's count, the pixels' address";
    // Here the channel gets the buffer as its tag address and finds counts and addresses in the
    // tags themselves.
    EXPECT_EQ(Accesses(from), (std::vector<std::string>{"R 1000a000", "W 1000a030 f0001800/4", "W 1000a000 105/4"}))
        << "D2_QWC and D2_MADR are not written";
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00232610}));
    EXPECT_EQ(Get32(game::kGifHalfIndex), 0u);
  }
}

TEST(MenuDirectBufferOnGs, ARegisterWriteReachesTheGs) {
  Rows rows({game::kGsRegister});
  gs::Gs& gs = MenuGs();
  LayBuffers(0);
  // 0x47 and 0x42 are the GS registers TEST_1 and ALPHA_1, so the values are looked for in context
  // 0 once the GS has finished its work.
  Call(game::kGsRegister, {0x47, 0x7000F});
  Call(game::kGsRegister, {0x42, 0x0000000100000044ull});
  gs.Finish();
  EXPECT_EQ(gs.contexts[0].test, 0x7000Fu);
  EXPECT_EQ(gs.contexts[0].alpha, 0x0000000100000044ull);
  EXPECT_EQ(Get32(kD2Qwc), 0u) << "the transfer has ended";
  EXPECT_EQ(Get32(kD2Chcr) & 0x100, 0u);
}

TEST(MenuDirectBufferOnGs, APictureReachesGsMemoryThroughTheChain) {
  gslib::LayDistinctCode();
  GuestTable table;
  AddGameRow(table, game::kImageUpload);
  AddGameRow(table, game::kFillUpload);
  table.Register();
  gslib::PutUploadTable();
  gs::Gs& gs = MenuGs();
  LayBuffers(0);
  // A 16 x 8 picture of PSMCT32 pixels in EE RAM, to base 0x2000 (block units), width 1 x 64, at
  // (5, 3).
  constexpr u32 kPixels = 0x00500000;
  // Each pixel carries its own x and y, so a shifted, swapped or repeated row or column gives
  // mismatches instead of passing by chance.
  for (u32 y = 0; y < 8; ++y)
    for (u32 x = 0; x < 16; ++x) Put32(kPixels + 4 * (16 * y + x), 0x80000000 | y << 8 | x);
  Call(game::kImageUpload, {kPixels, 0x2000, 5, 3, 16, 8, 0});
  gs.Finish();
  // Mismatches are summed and checked once, which keeps a failure to one message instead of up to
  // 128.
  u32 wrong = 0;
  for (u32 y = 0; y < 8; ++y)
    for (u32 x = 0; x < 16; ++x) wrong += gs.memory.Read(0x2000, 1, 5 + x, 3 + y, 0) != (0x80000000 | y << 8 | x);
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(gs.memory.Read(0x2000, 1, 4, 3, 0), 0u) << "nothing left of the rectangle";
  EXPECT_EQ(Get32(game::kGifHalfIndex), 1u);
}

TEST(MenuDirectBufferOnGs, TheGameLayersScissorWrapperHandsItsValueToTheTranslation) {
  UseGameFunctions();
  kv2::RegisterWidescreenOverrides();
  gs::Gs& gs = MenuGs();
  LayBuffers(0);
  const u64 scissor = 100 | u64{199} << 16 | u64{223} << 48;  // x 100 .. 199
  struct Case {
    const char* aspect;
    u32 reg;
    bool rewritten;
  };
  // Each of the first two cases meets one condition, the wide aspect or the scissor register 0x40,
  // and must send the value unchanged; the third meets both.
  for (const Case& k : {Case{"4:3", 0x40, false}, Case{"16:9", 0x47, false}, Case{"16:9", 0x40, true}}) {
    SCOPED_TRACE(::testing::Message() << k.aspect << " " << k.reg);
    zo2zori::SetSetting("aspect", k.aspect);
    const CallResult r = Call(game::kGsRegister, {k.reg, scissor});
    gs.Finish();
    // The call has already flipped the index, so the packet just sent is in the other buffer.
    const u32 buffer = BufferOf(1 - Get32(game::kGifHalfIndex));
    const u64 sent = Get64(buffer + 16);
    EXPECT_EQ(Get64(buffer + 24), k.reg);
    EXPECT_EQ(k.reg == 0x40 ? gs.contexts[0].scissor : gs.contexts[0].test, sent) << "the GS got the packet's value";
    // The test asks whether the value changed, not what it became, so it does not depend on the
    // numbers of the translation, which belong to the widescreen code.
    EXPECT_EQ(sent != scissor, k.rewritten);
    EXPECT_EQ(r.ctx.gpr[lifted::kA1], scissor) << "a1 given back";
  }
}

}  // namespace
}  // namespace zo2zori::testing
