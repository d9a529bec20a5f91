// Tests of the picture path (generated/guest/lifted_012/001f9a48.cpp) at its interfaces with
// stand-in callees and scripted device registers: the GS register write's packet and its channel 1
// start, the pixel and CLUT transfers by storage mode with the CLUT staging and the flush, and the
// menu picture upload with its texture list registration and upload count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The four registers sit 0x10 apart, which gives the device log below its decimal offsets: 0 for
// CHCR, 16 for MADR, 32 for QWC and 48 for TADR.
constexpr u32 kD1Chcr = 0x10009000, kD1Madr = 0x10009010, kD1Qwc = 0x10009020, kD1Tadr = 0x10009030;
constexpr u32 kD2Chcr = 0x1000A000;
constexpr u32 kPicture = 0x00800000;

// Fields are shifted into place without masking, so a value too wide for its field spills into the
// next one. tw and th are exponents: 8 and 7 describe a 256 x 128 picture.
u64 Tex0(u64 tbp0, u64 tbw, u64 psm, u64 tw, u64 th, u64 cbp, u64 cpsm = 0, u64 csm = 0) {
  return tbp0 | tbw << 14 | psm << 20 | tw << 26 | th << 30 | cbp << 37 | cpsm << 51 | csm << 55;
}

// A MenuPicture whose pixel data is `size` bytes, with 1024 bytes of CLUT data after it (entry j
// = 0xC0000000 | j) and the CLUT-skip field given.
void LayPicture(u64 tex0, u32 size, u32 skip = 0, u32 at = kPicture) {
  // The block is a 32-byte header, the pixels and 1024 bytes of CLUT. Poisoning must come first,
  // since the header and CLUT writes below go into the same range.
  Poison(at, 32 + size + 1024, 0x11);
  Put32(at + 4, size);
  Put64(at + 16, tex0);
  // The skip field starts at bit 21, so skip 1 sets bit 21 and skip 0x400 sets bit 31. The
  // constant sets bits on both sides of the field, so a routine that tests more than the field
  // would skip the CLUT even with skip 0.
  Put64(at + 24, 0x0000012300000061ull | static_cast<u64>(skip) << 21);
  for (u32 j = 0; j < 256; ++j) Put32(at + 32 + size + 4 * j, 0xC0000000 | j);
}

std::vector<u64> Args(const RecordedCall& c, int n) {
  std::vector<u64> out;
  for (int i = 0; i < n; ++i) out.push_back(c.Arg(i));
  return out;
}

TEST(RegisterWrite, WritesTheFixedPacketThenStartsChannel1AfterItStops) {
  Rows rows({game::kRegisterWrite});
  StandIns stand_ins;
  stand_ins.Add(game::kFlushCache);
  Poison(game::kRegisterPacket, 64);
  ScriptedRegister chcr(kD1Chcr), madr(kD1Madr), qwc(kD1Qwc), tadr(kD1Tadr);
  // Bit 0x100 is the channel's busy bit: two polls find it set and the third, 0x45, finds it
  // clear.
  chcr.Reads({0x145, 0x145, 0x45});
  struct Case {
    // The second pair fills the upper half of the register argument, which must be dropped (0x47
    // remains), while all 64 bits of the value must survive.
    u64 reg, value;
  } cases[] = {{0x3F, 0}, {0xFFFFFFFF00000047ull, 0x8877665544332211ull}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.reg);
    // The log keeps growing over both cases, so each one reads only from where it began. A zero
    // here also marks the first case, the one the polling script is written for.
    const size_t before = DeviceLog().size();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.reg, k.value});
    CallGuest(ctx, game::kRegisterWrite);
    // One DMA tag with a count of 3, then three quadwords: the VIF codes ending in a DIRECTHL of
    // two quadwords, the GIF tag, and the value with its register number, checked separately
    // below.
    EXPECT_EQ(GetWords(game::kRegisterPacket, 12),
              (std::vector<u32>{0x70000003, 0, 0, 0, 0, 0, 0x11000000, 0x51000002, 0x00008001, 0x10000000, 0xE, 0}));
    EXPECT_EQ(Get64(game::kRegisterPacket + 0x30), k.value);
    EXPECT_EQ(Get64(game::kRegisterPacket + 0x38), k.reg & 0xFFFFFFFF) << "the register number zero-extended";
    // This is 64 bytes past the address written to TADR below (30546736 is 0x01D21B30), so it is
    // the end of the packet.
    EXPECT_EQ(Get32(0x0044156C), 0x01D21B70u);
    std::vector<std::string> seen;
    for (size_t i = before; i < DeviceLog().size(); ++i) {
      const RegisterAccess& a = DeviceLog()[i];
      seen.push_back(std::string(1, a.kind) + std::to_string(a.address - kD1Chcr) + "=" + std::to_string(a.value));
    }
    // The order matters: nothing is written until a poll reads idle, and CHCR comes last because
    // 261 (0x105) starts the channel, which by then needs its count and tag address in place.
    if (before == 0) {
      EXPECT_EQ(seen, (std::vector<std::string>{"R0=325", "R0=325", "R0=69", "W32=0", "W16=0", "W48=30546736",
                                                "W0=261"}))
          << DescribeDeviceLog();
      EXPECT_EQ(heads.Heads(), std::vector<u32>(3, game::kRegisterWrite)) << "each poll charged at the entry";
    }
    ASSERT_EQ(stand_ins.Calls(game::kFlushCache).size(), before == 0 ? 1u : 2u);
    EXPECT_EQ(stand_ins.Calls(game::kFlushCache).back().Arg(0), 0u);
    EXPECT_EQ(stand_ins.Calls(game::kFlushCache).back().Ra(), game::kRegisterWrite + 16);
  }
}

// ---- the transfers ----

struct Transfer {
  std::vector<u64> fill;  // the fill's a1-t3
  // The data address, taken from the second argument of the send.
  u64 source;
  bool operator==(const Transfer&) const = default;
};

// Pairs the i-th fill with the i-th send, which is valid because each transfer is sent before the
// next is filled. A count mismatch is reported without aborting, so the loop stops at the shorter
// list.
std::vector<Transfer> Transfers(const StandIns& s) {
  std::vector<Transfer> out;
  const auto& fills = s.Calls(game::kFillUpload);
  const auto& sends = s.Calls(game::kRunLoadImage);
  EXPECT_EQ(fills.size(), sends.size());
  for (size_t i = 0; i < fills.size() && i < sends.size(); ++i) {
    EXPECT_EQ(fills[i].Arg(0), sends[i].Arg(0)) << "the packet the fill built is sent";
    std::vector<u64> a = Args(fills[i], 8);
    // The packet address has just been compared, so it is dropped. What stays is block, buffer
    // width, storage mode, x, y, width and height.
    a.erase(a.begin());
    out.push_back({a, sends[i].Arg(1)});
  }
  return out;
}

TEST(PixelTransfer, SendsThePixelsWaitsForChannel2AndTheGifThenFlushes) {
  Rows rows({game::kPixelTransfer});
  StandIns stand_ins;
  for (const u32 a : {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kRegisterWrite})
    stand_ins.Add(a);
  ScriptedRegister d2(kD2Chcr), gif(kGifStat);
  // The script has three values, yet the order expected below reads channel 2 a fourth time, after
  // the GIF was found busy. That read has to see the channel stopped as well.
  d2.Reads({0x101, 0x101, 0x001});
  gif.Reads({0x400, 0});
  LayPicture(Tex0(0x1234, 4, 0x13, 8, 7, 0x3F00), 0x8000);
  // Covers the whole picture (32 + 0x8000 + 1024 bytes fit in 0x9000) and the texture list with
  // the tables after it: this routine must send without registering or staging, even with mode 1.
  MemorySnapshot snapshot({{kPicture, 0x9000}, {game::kTextureList, 0x290}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kPicture, 1, 0x600});
  EXPECT_EQ(CallGuest(ctx, game::kPixelTransfer, Returns::kWord).v0, 1u);
  // 0x1234 + 0x600 gives block 0x1834, the exponents 8 and 7 give 256 x 128, and the pixels start
  // right after the 32-byte header.
  EXPECT_EQ(Transfers(stand_ins), (std::vector<Transfer>{{{0x1834, 4, 0x13, 0, 0, 256, 128}, kPicture + 32}}));
  ASSERT_TRUE(CallsAre(stand_ins, {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kRegisterWrite}));
  EXPECT_EQ(Args(stand_ins.Calls(game::kRegisterWrite)[0], 2), (std::vector<u64>{0x3F, 0}));
  EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
  std::vector<u32> ras;
  for (const u32 a : stand_ins.Order()) ras.push_back(stand_ins.Calls(a).back().Ra());
  // Successive call sites return 8 bytes apart, starting at the entry + 16.
  EXPECT_EQ(ras, (std::vector<u32>{game::kPixelTransfer + 16, game::kPixelTransfer + 24, game::kPixelTransfer + 32,
                                   game::kPixelTransfer + 40}));
  std::string order;
  for (const RegisterAccess& a : DeviceLog()) order += a.address == kD2Chcr ? 'D' : 'G';
  EXPECT_EQ(order, "DDDGDG") << "channel 2 until it stops, then the GIF, and over again while the GIF is busy";
  // Four passes: two end at a busy channel 2, the third gets as far as a busy GIF, and the fourth
  // finds both idle.
  EXPECT_EQ(heads.Heads(), std::vector<u32>(4, game::kPixelTransfer));
  EXPECT_EQ(snapshot.Describe(), "");
}

// Sizes are 1 << tw and 1 << th, so exponent 0 gives 1. Destination and sizes are narrowed to
// signed 16 bits: 0x3000 + 0x5100 = 0x8100 arrives as 0xFFFF8100, and 1 << 15 as 0xFFFF8000. The
// offset may be negative: 0x40 + 0xFFFFFFC0 wraps to block 0.
TEST(PixelTransfer, SizesAndTheSixteenBitDestination) {
  Rows rows({game::kPixelTransfer});
  StandIns stand_ins;
  for (const u32 a : {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kRegisterWrite})
    stand_ins.Add(a);
  struct Case {
    u64 tex0;
    u32 offset;
    std::vector<u64> fill;
  } cases[] = {
      // clang-format off
      {Tex0(0x0100, 1, 0x00, 0, 0, 0), 0, {0x100, 1, 0, 0, 0, 1, 1}},
      {Tex0(0x3FFF, 63, 0x3F, 10, 9, 0x3FFF), 0, {0x3FFF, 63, 0x3F, 0, 0, 1024, 512}},
      {Tex0(0x3000, 2, 0x14, 15, 15, 0), 0x5100,
       {Arg32(0xFFFF8100), 2, 0x14, 0, 0, Arg32(0xFFFF8000), Arg32(0xFFFF8000)}},
      {Tex0(0x0040, 1, 0x02, 4, 4, 0), 0xFFFFFFC0, {0, 1, 2, 0, 0, 16, 16}},
      // clang-format on
  };
  size_t n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(n);
    LayPicture(k.tex0, 0x40);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPicture, 0, k.offset});
    EXPECT_EQ(CallGuest(ctx, game::kPixelTransfer, Returns::kWord).v0, 1u);
    ASSERT_EQ(Transfers(stand_ins).size(), ++n);
    EXPECT_EQ(Transfers(stand_ins).back().fill, k.fill);
  }
}

TEST(Transfers, RefuseAClutOfAnotherStorageOrLayoutBeforeAnything) {
  Rows rows({game::kPixelTransfer, game::kClutTransfer, game::kClutTransferFixed});
  StandIns stand_ins;
  for (const u32 a :
       {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kRegisterWrite, game::kOpenSection})
    stand_ins.Add(a);
  // The first has csm 1, the other two have cpsm 2 and 8. The pixel transfer refuses them too,
  // although it sends no CLUT.
  for (const u64 tex0 : {Tex0(0x100, 4, 0x13, 8, 8, 0x200, 0, 1), Tex0(0x100, 4, 0x13, 8, 8, 0x200, 2),
                         Tex0(0x100, 4, 0x14, 8, 8, 0x200, 8)}) {
    SCOPED_TRACE(tex0);
    LayPicture(tex0, 0x100);
    // Slot 3 leaves room and mode 2 asks for staging, so an untouched stage can only come from the
    // refusal.
    Put32(game::kClutSlot, 3);
    MemorySnapshot snapshot({{game::kClutStage, 0x8290}, {kPicture, 0x600}});
    for (const u32 routine : {game::kPixelTransfer, game::kClutTransfer, game::kClutTransferFixed}) {
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      SetArgs(ctx, {kPicture, 2, 0, 0});
      EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).Word(), -1);
      // No loop was entered, so the refusal comes before any wait on the devices.
      EXPECT_TRUE(heads.Heads().empty());
    }
    EXPECT_TRUE(stand_ins.Order().empty());
    EXPECT_EQ(snapshot.Describe(), "") << "nothing staged";
  }
}

TEST(ClutTransfer, ByStorageModeSkipFieldAndMode) {
  Rows rows({game::kClutTransfer});
  // Far smaller than the 256 x 256 pictures below would need. The CLUT is therefore found through
  // the size in the header, not through the dimensions in TEX0.
  constexpr u32 kSize = 0x100;
  const u64 clut = kPicture + 32 + kSize;
  struct Case {
    std::string what;
    u64 tex0;
    u32 skip, mode, tbp, cbp;
    std::vector<Transfer> transfers;
    // Zero differs from -1: with 0 a slot is still taken and its address recorded, but all 256
    // entries are cleared. Staging depends on the low byte of the mode being 2, and the skip field
    // stops only the sending, not the staging.
    u32 staged;  // CLUT entries copied into the slot (-1: no staging)
  } cases[] = {
      // clang-format off
      {"PSMT8, mode 2, no offsets", Tex0(0x2000, 4, 0x13, 8, 8, 0x3C80), 0, 2, 0, 0,
       {{{0x2000, 4, 0x13, 0, 0, 256, 256}, kPicture + 32}, {{0x3C80, 1, 0, 0, 0, 16, 16}, clut}}, 256},
      {"PSMT4: an 8 x 2 CLUT", Tex0(0x2000, 4, 0x14, 8, 8, 0x3C85), 0, 2, 0, 0,
       {{{0x2000, 4, 0x14, 0, 0, 256, 256}, kPicture + 32}, {{0x3C85, 1, 0, 0, 0, 8, 2}, clut}}, 16},
      {"PSMCT32: no CLUT sent, a slot still taken", Tex0(0x2000, 4, 0x00, 6, 6, 0x3C80), 0, 2, 0, 0,
       {{{0x2000, 4, 0, 0, 0, 64, 64}, kPicture + 32}}, 0},
      {"CLUT-skip field set", Tex0(0x2000, 4, 0x13, 8, 8, 0x3C80), 0x400, 2, 0, 0,
       {{{0x2000, 4, 0x13, 0, 0, 256, 256}, kPicture + 32}}, 256},
      {"CLUT-skip bit 21 alone", Tex0(0x2000, 4, 0x13, 8, 8, 0x3C80), 1, 1, 0, 0,
       {{{0x2000, 4, 0x13, 0, 0, 256, 256}, kPicture + 32}}, 0xFFFFFFFF},
      {"mode 1: no staging; offsets move both", Tex0(0x1000, 2, 0x13, 7, 7, 0x3C80), 0, 1, 0x600, 0x40,
       {{{0x1600, 2, 0x13, 0, 0, 128, 128}, kPicture + 32}, {{0x3CC0, 1, 0, 0, 0, 16, 16}, clut}}, 0xFFFFFFFF},
      {"mode 0x102: only the low byte", Tex0(0x1000, 2, 0x13, 7, 7, 0x3C80), 0, 0x102, 0, 0x40,
       {{{0x1000, 2, 0x13, 0, 0, 128, 128}, kPicture + 32}, {{0x3CC0, 1, 0, 0, 0, 16, 16}, clut}}, 256},
      {"CBP sum as a 16-bit signed number", Tex0(0x1000, 2, 0x14, 4, 4, 0x3FFF), 0, 0, 0, 0x4001,
       {{{0x1000, 2, 0x14, 0, 0, 16, 16}, kPicture + 32}, {{Arg32(0xFFFF8000), 1, 0, 0, 0, 8, 2}, clut}}, 0xFFFFFFFF},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    for (const u32 a : {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kOpenSection})
      stand_ins.Add(a);
    LayPicture(k.tex0, kSize, k.skip);
    // The poison also runs over the tables and counters behind the stage, so it has to come before
    // the two counters are set. Its non-zero fill shows that unused CLUT entries are really
    // cleared.
    Poison(game::kClutStage, 0x8290, 0x77);
    // Slot 5 puts the CLUT at byte 5 * 1024 of the stage and its address in word 5, byte 20, of
    // the address table.
    Put32(game::kClutSlot, 5);
    Put32(game::kTextureCount, 9);
    MemorySnapshot snapshot({{game::kClutStage, 0x8290}, {kPicture, 32 + kSize + 1024}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPicture, k.mode, k.tbp, k.cbp});
    EXPECT_EQ(CallGuest(ctx, game::kClutTransfer, Returns::kWord).v0, 1u);
    EXPECT_EQ(Transfers(stand_ins), k.transfers);
    // Fill, write-back, send per transfer, then the queued flush.
    std::vector<u32> order;
    // The write-back stands between fill and send because DMA reads memory, not the CPU's cache.
    for (size_t t = 0; t < k.transfers.size(); ++t)
      order.insert(order.end(), {game::kFillUpload, game::kFlushCache, game::kRunLoadImage});
    order.push_back(game::kOpenSection);
    ASSERT_EQ(stand_ins.Order(), order);
    EXPECT_EQ(Args(stand_ins.Calls(game::kOpenSection)[0], 4), (std::vector<u64>{0x3F, 0, 1, 0}));
    // The offset is the same when no CLUT was sent: a return address belongs to its call site, not
    // to the number of calls made before it.
    EXPECT_EQ(stand_ins.Calls(game::kOpenSection)[0].Ra(), game::kClutTransfer + 64);
    if (k.transfers.size() == 2) {
      EXPECT_EQ(stand_ins.Calls(game::kFillUpload)[1].Ra(), game::kClutTransfer + 40);
    }
    if (k.staged == 0xFFFFFFFF) {
      EXPECT_EQ(snapshot.Describe(), "");
      continue;
    }
    EXPECT_EQ(Get32(game::kClutSlot), 6u);
    // A block is 256 bytes, so CBP 0x3C80 is recorded as 0x3C8000, even in the case that sends the
    // CLUT to 0x3CC0.
    EXPECT_EQ(Get32(game::kClutAddresses + 20), static_cast<u32>((k.tex0 >> 37 & 0x3FFF) * 256))
        << "without the offset";
    // A PSMT4 picture fills entries 0 to 15, and 16 to 255 must read zero.
    for (u32 j = 0; j < 256; ++j) {
      ASSERT_EQ(Get32(game::kClutStage + 5 * 1024 + 4 * j), j < k.staged ? (0xC0000000 | j) : 0u) << j;
    }
    EXPECT_EQ(snapshot.ChangesOutside(
                  {{game::kClutStage + 5 * 1024, 1024}, {game::kClutAddresses + 20, 4}, {game::kClutSlot, 4}}),
              "");
  }
}

TEST(ClutTransfer, AFullStageIsLeftAlone) {
  Rows rows({game::kClutTransfer});
  StandIns stand_ins;
  for (const u32 a : {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kOpenSection}) stand_ins.Add(a);
  LayPicture(Tex0(0x2000, 4, 0x13, 8, 8, 0x3C80), 0x100);
  // Slots run from 0 to 31, so 32 means full.
  Put32(game::kClutSlot, 32);
  MemorySnapshot snapshot({{game::kClutStage, 0x8290}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kPicture, 2, 0, 0});
  EXPECT_EQ(CallGuest(ctx, game::kClutTransfer, Returns::kWord).v0, 1u);
  EXPECT_EQ(Transfers(stand_ins).size(), 2u) << "the CLUT is still sent";
  EXPECT_EQ(snapshot.Describe(), "") << "no slot past the 32nd, no address past the table, the counter kept";
}

TEST(ClutTransfer, TheFixedFormUsesTheOwnAddressesAndWritesTheFlushAtOnce) {
  Rows rows({game::kClutTransferFixed});
  StandIns stand_ins;
  for (const u32 a :
       {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kRegisterWrite, game::kOpenSection})
    stand_ins.Add(a);
  LayPicture(Tex0(0x2000, 4, 0x14, 8, 8, 0x3C85), 0x100);
  Put32(game::kClutSlot, 0);
  Context ctx = NewGuestContext();
  // Both offsets are passed but must have no effect: the transfers below still go to 0x2000 and
  // 0x3C85.
  SetArgs(ctx, {kPicture, 2, 0x600, 0x40});
  EXPECT_EQ(CallGuest(ctx, game::kClutTransferFixed, Returns::kWord).v0, 1u);
  EXPECT_EQ(Transfers(stand_ins), (std::vector<Transfer>{{{0x2000, 4, 0x14, 0, 0, 256, 256}, kPicture + 32},
                                                          {{0x3C85, 1, 0, 0, 0, 8, 2}, kPicture + 32 + 0x100}}));
  ASSERT_TRUE(CallsAre(stand_ins, {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kFillUpload,
                                   game::kFlushCache, game::kRunLoadImage, game::kRegisterWrite}));
  EXPECT_EQ(Args(stand_ins.Calls(game::kRegisterWrite)[0], 2), (std::vector<u64>{0x3F, 0}));
  // The pixels' three calls, the CLUT's three and the flush written at once, from the places the
  // queuing form has them.
  std::vector<u32> returns;
  // Seven returns from +16 to +64. The last is where the queuing form calls kOpenSection.
  for (u32 n = 0; n < 7; ++n) returns.push_back(game::kClutTransferFixed + 16 + 8 * n);
  EXPECT_EQ(ReturnAddresses(stand_ins), returns);
  EXPECT_EQ(Get32(game::kClutSlot), 1u);
  EXPECT_EQ(Get32(game::kClutAddresses), 0x3C8500u);
}

// ---- the upload ----

TEST(Upload, RegistersByModeAndChoosesTheTransferByTheLowByte) {
  Rows rows({game::kUpload});
  struct Case {
    std::string what;
    // A low byte of 1 in routine picks the CLUT transfer; 0 and 2 both pick the pixel transfer,
    // which gets no CLUT offset. Any mode with a non-zero low byte registers the picture, and only
    // that byte is passed on: 0x102 becomes 2.
    u64 mode, routine, tbp, cbp;
    i32 answer;
    bool registered;
    u32 called;
    std::vector<u64> args;
  } cases[] = {
      {"mode 0, routine 1", 0, 1, 0x600, 0x40, 1, false, game::kClutTransfer, {kPicture, 0, 0x600, 0x40}},
      {"mode 1, routine 0", 1, 0, 0x600, 0x40, 1, true, game::kPixelTransfer, {kPicture, 1, 0x600}},
      {"mode 0x102, routine 2", 0x102, 2, 0, 0, 1, true, game::kPixelTransfer, {kPicture, 2, 0}},
      {"routine 0x101: the low byte is 1", 0, 0x101, 5, 6, 1, false, game::kClutTransfer, {kPicture, 0, 5, 6}},
      {"mode 0x100: the low byte is 0", 0x100, 1, 0, 0, 1, false, game::kClutTransfer, {kPicture, 0, 0, 0}},
      {"a refused picture still takes its number", 1, 1, 0, 0, -1, true, game::kClutTransfer, {kPicture, 1, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(game::kClutTransfer, StandIns::Returns(Arg32(static_cast<u32>(k.answer))));
    stand_ins.Add(game::kPixelTransfer, StandIns::Returns(Arg32(static_cast<u32>(k.answer))));
    LayPicture(Tex0(0x1234, 4, 0x13, 8, 8, 0x3C80), 0x100);
    // Replaces the doubleword LayPicture wrote, so it must follow it. The pattern makes the copy
    // in the texture list recognisable.
    Put64(kPicture + 0x18, 0x0123456789ABCDEFull);
    Poison(game::kTextureList, 0x200, 0x55);
    // Three records of 16 bytes are taken, so the new one belongs at byte 48.
    Put32(game::kTextureCount, 3);
    Put32(game::kUploadCount, 40);
    MemorySnapshot snapshot({{game::kTextureList, 0x290}, {game::kUploadCount, 4}, {kPicture, 0x600}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPicture, k.mode, k.routine, k.tbp, k.cbp});
    EXPECT_EQ(CallGuest(ctx, game::kUpload, Returns::kWord).Word(), k.answer);
    ASSERT_TRUE(CallsAre(stand_ins, {k.called}));
    const RecordedCall& c = stand_ins.Calls(k.called)[0];
    EXPECT_EQ(Args(c, static_cast<int>(k.args.size())), k.args);
    EXPECT_EQ(c.Ra(), game::kUpload + (k.called == game::kClutTransfer ? 16 : 24));
    // Only an answer of 1 is counted, whereas registration does not depend on the answer.
    EXPECT_EQ(Get32(game::kUploadCount), k.answer == 1 ? 41u : 40u);
    if (k.registered) {
      EXPECT_EQ(Get32(game::kTextureCount), 4u);
      EXPECT_EQ(Get64(game::kTextureList + 48), Tex0(0x1234, 4, 0x13, 8, 8, 0x3C80)) << "the record's own TEX0";
      EXPECT_EQ(Get64(game::kTextureList + 56), 0x0123456789ABCDEFull);
      EXPECT_EQ(snapshot.ChangesOutside(
                    {{game::kTextureList + 48, 16}, {game::kTextureCount, 4}, {game::kUploadCount, 4}}),
                "");
    } else {
      EXPECT_EQ(snapshot.ChangesOutside({{game::kUploadCount, 4}}), "");
    }
  }
}

TEST(Upload, RegistrationsFollowOneAnotherAndStopAtTheTablesEnd) {
  Rows rows({game::kUpload});
  StandIns stand_ins;
  stand_ins.Add(game::kPixelTransfer, StandIns::Returns(1));
  Poison(game::kClutAddresses, 0x80, 0x66);
  Put32(game::kTextureCount, 0);
  // Taken after the poison, and around the texture count rather than over it, since the count is
  // meant to change. A 33rd record would land at byte 0x200 of the list, on the CLUT addresses.
  MemorySnapshot after_table({{game::kClutAddresses, 0x80}, {game::kTextureCount + 4, 4}});
  for (u32 n = 0; n < 34; ++n) {
    // Each picture gets its own TBP0, n, so a record in the wrong place shows. The 0x1000 spacing
    // leaves room for the 0x460 bytes each one takes.
    LayPicture(Tex0(n, 1, 0, 4, 4, 0), 0x40, 0, kPicture + 0x1000 * n);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPicture + 0x1000 * n, 1, 0});
    EXPECT_EQ(CallGuest(ctx, game::kUpload, Returns::kWord).v0, 1u);
  }
  EXPECT_EQ(Get32(game::kTextureCount), 32u);
  for (u32 n = 0; n < 32; ++n) EXPECT_EQ(Get64(game::kTextureList + 16 * n), Tex0(n, 1, 0, 4, 4, 0)) << n;
  EXPECT_EQ(after_table.Describe(), "") << "the CLUT address table after the list is not touched";
  // Uploads 33 and 34 are not registered but still succeed and count. The counter is not set in
  // this test, so the total relies on it starting at zero.
  EXPECT_EQ(Get32(game::kUploadCount), 34u);
}

}  // namespace
}  // namespace zo2zori::testing
