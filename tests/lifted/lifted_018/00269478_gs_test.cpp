// Tests of the movie's GS packet writers and its display set-up and screen clear
// (generated/guest/lifted_018/00269478.cpp): the three framing writers and the register writers
// at their edge cases, and the environment and clear packets the set-up and the clear build
// with the real writers, quadword by quadword as the GS register set lays them out. The GS
// library routines are recording stand-ins; the DMA channel 2 registers are scripted.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kPrmode = 0x0026B190;
constexpr u32 kQ = 0x00500000;

const std::initializer_list<u32> kWriters = {
    game::kDmaTagWrite,  game::kGifTagWrite,    game::kAdWrite,         game::kTexflushWrite,
    game::kTex1Write,    game::kTex0Write,      game::kPrimWrite,       game::kUvWrite,
    game::kRgbaqWrite,   game::kXyz2Write,      game::kFrameWrite,      game::kTestWrite,
    game::kScissorWrite, game::kXyoffsetWrite,  game::kPrmodecontWrite, kPrmode,
    game::kClampWrite,   game::kBitbltbufWrite, game::kTrxposWrite,     game::kTrxregWrite,
    game::kTrxdirWrite,  game::kFlatSprite};

// Registers each writer as real code; a test that also needs routines built on the writers passes
// them in more.
struct WriterRows {
  GuestTable table;
  WriterRows(std::initializer_list<u32> more = {}) {
    for (u32 a : kWriters) AddGameRow(table, a);
    for (u32 a : more) AddGameRow(table, a);
    table.Register();
  }
};

// A register write's quadword: value, register number, zero.
std::vector<u32> Ad(u64 value, u32 reg) { return {static_cast<u32>(value), static_cast<u32>(value >> 32), reg, 0}; }

TEST(MovieGsWriters, FramingWriters) {
  WriterRows rows;
  Poison(kQ, 48);
  // The low four bits of the address are dropped, 0x1D27805 becoming 0x01D27800, since a DMA tag's
  // address is in whole quadwords. ID 3 goes to bit 28 and the count to the low 16 bits.
  EXPECT_EQ(Call(game::kDmaTagWrite, {kQ, 1, 0x1D27805, 1, 3, 0, 0x1234}, Returns::kWord).v0, kQ + 16);
  EXPECT_EQ(Get64(kQ), 0x01D27800ull << 32 | 1ull << 63 | 1ull << 31 | 3ull << 28 | 0x1234);
  EXPECT_EQ(Get64(kQ + 8), 0xCDCDCDCDCDCDCDCDull) << "the upper 8 bytes are left";
  EXPECT_EQ(Call(game::kGifTagWrite, {kQ + 16, 0xE, 1, 0, 0, 0, 1, 5}, Returns::kWord).v0, kQ + 32);
  EXPECT_EQ(GetWords(kQ + 16, 4), (std::vector<u32>{0x8005, 0x10000000, 0xE, 0}));
  // Each field is at its maximum, so one that was too narrow or shifted wrongly would show. PRE at
  // bit 14, PRIM from bit 15, FLG from bit 26 and NREG from bit 28 fill the second word to
  // 0xFFFFC000. The register list needs all 64 bits: its upper half is the 5 in the last word.
  Call(game::kGifTagWrite, {kQ + 16, 0x0000000512345678ull, 15, 3, 0x7FF, 1, 1, 0x7FFF});
  EXPECT_EQ(GetWords(kQ + 16, 4), (std::vector<u32>{0xFFFF, 0xFFFFC000, 0x12345678, 5}));
  EXPECT_EQ(Call(game::kAdWrite, {kQ + 32, 0x51, 0x0123456789ABCDEFull}, Returns::kWord).v0, kQ + 48);
  EXPECT_EQ(GetWords(kQ + 32, 4), (std::vector<u32>{0x89ABCDEF, 0x01234567, 0x51, 0}));
}

// Each row gives the arguments after the packet pointer, those that spill to the stack, and the
// expected register value and number. The first PRIM row passes type 9, which is wider than the
// 3-bit type field: it is not masked, and its bit 3 lands in the shading bit. TEX0 has the most
// arguments, with five of them on the stack.
TEST(MovieGsWriters, RegisterWritersComposeTheirFields) {
  WriterRows rows;
  struct Case {
    u32 routine;
    std::vector<u64> args;
    std::vector<u32> stack;
    u64 value;
    u32 reg;
  };
  // clang-format off
  const Case cases[] = {
      {game::kTexflushWrite, {}, {}, 0, 0x3F},
      {game::kUvWrite, {8, 0x18}, {}, 0x180008, 0x03},
      {game::kScissorWrite, {0, 639, 0, 447}, {}, 639ull << 16 | 447ull << 48, 0x40},
      {game::kPrimWrite, {9, 0, 0, 0, 0, 0, 1}, {0, 0}, 9 | 1 << 8, 0x00},
      {game::kPrimWrite, {6, 1, 1, 0, 1, 0, 1}, {1, 1}, 6 | 1 << 3 | 1 << 4 | 1 << 6 | 1 << 8 | 1 << 9 | 1 << 10, 0x00},
      {game::kRgbaqWrite, {0x10, 0x20, 0x40, 0x80, 0x3F800000}, {}, 0x3F80000080402010ull, 0x01},
      {game::kXyz2Write, {0x2800, 0x3800, 7}, {}, 7ull << 32 | 0x38002800, 0x05},
      {game::kFrameWrite, {70, 10, 0, 0xFF}, {}, 0xFFull << 32 | 10 << 16 | 70, 0x4C},
      {game::kTestWrite, {1, 7, 0x80, 1, 1, 1, 1}, {3},
       1 | 7 << 1 | 0x80 << 4 | 1 << 12 | 1 << 14 | 1 << 15 | 1 << 16 | 3 << 17,
       0x47},
      {game::kXyoffsetWrite, {0x6C00, 0x7900}, {}, 0x7900ull << 32 | 0x6C00, 0x18},
      {game::kPrmodecontWrite, {1}, {}, 1, 0x1A},
      {kPrmode, {1, 1, 0, 1, 0, 1, 0}, {1}, 1 << 3 | 1 << 4 | 1 << 6 | 1 << 8 | 1 << 10, 0x1B},
      {game::kClampWrite, {1, 1, 0, 639, 0, 447}, {}, 1 | 1 << 2 | 639 << 14 | 447ull << 34, 0x08},
      {game::kTex1Write, {1, 2, 1, 1, 0, 3, 0x10}, {}, 1 | 2 << 2 | 1 << 5 | 1 << 6 | 3 << 19 | 0x10ull << 32, 0x14},
      {game::kTex0Write, {4480, 10, 0, 10, 9, 1, 1}, {0x1000, 2, 1, 3, 1},
       4480 | 10 << 14 | 10 << 26 | 9ull << 30 | 1ull << 34 | 1ull << 35 | 0x1000ull << 37 | 2ull << 51 |
           1ull << 55 | 3ull << 56 | 1ull << 61,
       0x06},
      {game::kBitbltbufWrite, {4480, 10, 0}, {}, 4480ull << 32 | 10ull << 48, 0x50},
      {game::kTrxposWrite, {2, 0, 224}, {}, 224ull << 48 | 2ull << 59, 0x51},
      {game::kTrxregWrite, {640, 224}, {}, 224ull << 32 | 640, 0x52},
      {game::kTrxdirWrite, {0}, {}, 0, 0x53},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.routine << " value " << t.value);
    // The poison covers the whole quadword, so the zero expected in its last word must have been
    // written by the routine.
    Poison(kQ, 16);
    lifted::Context ctx = NewGuestContext();
    SetArg(ctx, 0, kQ);
    // Argument 0 is the packet pointer, so the row's arguments start at 1. Eight fit in registers,
    // which leaves seven for the fields.
    for (size_t i = 0; i < t.args.size(); ++i) SetArg(ctx, static_cast<int>(i + 1), t.args[i]);
    for (size_t i = 0; i < t.stack.size(); ++i) SetStackArg(ctx, static_cast<int>(i), t.stack[i]);
    // The result is the address of the next free quadword, which lets a caller build a packet by
    // passing each result to the next writer.
    EXPECT_EQ(CallGuest(ctx, t.routine, Returns::kWord).v0, kQ + 16);
    EXPECT_EQ(GetWords(kQ, 4), Ad(t.value, t.reg));
  }
}

struct DisplayRun {
  WriterRows rows{{game::kDisplaySetUp, game::kScreenClear, game::kShowFrameBuffer, game::kDisplayEnd}};
  StandIns s;
  ScriptedRegister madr{0x1000A010}, qwc{0x1000A020}, chcr{0x1000A000};
  size_t from = 0;
  DisplayRun() {
    s.Add(game::kGsReset);
    // Stands in for the library filling the display record. It sets all bits of the DISPFB word at
    // +0x10, so that the test can see which bits the set-up changes afterwards.
    s.Add(game::kGsDisplayRecord,
          [](lifted::Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 0x10, 0xFFFFFFFF); });
    s.Add(game::kGsPutDisplay, StandIns::Returns(0x44));
    s.Add(game::kSync);
    // Taken last in the constructor, so that accesses logged by earlier runs are not counted.
    from = DeviceLog().size();
  }
  std::vector<u64> Writes(u32 address) const {
    std::vector<u64> out;
    for (size_t k = from; k < DeviceLog().size(); ++k)
      if (DeviceLog()[k].width != 0 && DeviceLog()[k].address == address) out.push_back(DeviceLog()[k].value);
    return out;
  }
};

std::vector<u32> Quadwords(std::initializer_list<std::vector<u32>> qs) {
  std::vector<u32> out;
  for (const auto& q : qs) out.insert(out.end(), q.begin(), q.end());
  return out;
}

TEST(MovieDisplay, SetUpFillsTheRecordAndSendsTheEnvironmentPacket) {
  DisplayRun run;
  // The five state words start nonzero, or the check that the set-up clears them would prove
  // nothing.
  PutWords(game::kDisplayRunning, {1, 2, 3, 4, 5});
  Call(game::kDisplaySetUp, {game::kFmvDisplay, 0, 0, 640, 448, 640, 448});
  EXPECT_EQ(GetWords(game::kDisplayRunning, 5), (std::vector<u32>(5, 0)));
  EXPECT_EQ(GetWords(game::kFmvDisplay + 0x28, 8), (std::vector<u32>{0, 70, 0, 0, 640, 448, 640, 448}));
  // The buffer width is in units of 64 pixels, 640 / 64 = 10, and sits in bits 9-14. The other
  // bits must stay as the library left them.
  EXPECT_EQ(Get32(game::kFmvDisplay + 0x10), (0xFFFFFFFFu & ~(0x3Fu << 9)) | 10u << 9) << "buffer width 10 in DISPFB";
  ASSERT_TRUE(CallsAre(run.s, {game::kGsReset, game::kGsDisplayRecord, game::kGsPutDisplay, game::kSync}));
  const RecordedCall& reset = run.s.Calls(game::kGsReset)[0];
  EXPECT_EQ((std::vector<u64>{reset.Arg(0), reset.Arg(1), reset.Arg(2), reset.Arg(3)}), (std::vector<u64>{0, 1, 2, 1}));
  // The library is given 224 lines, half of the 448 asked for, because one buffer holds a single
  // field.
  const RecordedCall& rec = run.s.Calls(game::kGsDisplayRecord)[0];
  EXPECT_EQ((std::vector<u64>{rec.Arg(0), rec.Arg(1), rec.Arg(2), rec.Arg(3), rec.Arg(4), rec.Arg(5)}),
            (std::vector<u64>{game::kFmvDisplay, 0, 640, 224, 0, 0}));
  EXPECT_EQ(run.s.Calls(game::kGsPutDisplay)[0].Arg(0), game::kFmvDisplay);
  EXPECT_EQ(run.s.Calls(game::kSync)[0].Arg(0), 0u);
  // The packet is a GIF tag for five writes and then PRMODECONT, XYOFFSET, FRAME, TEST and CLAMP.
  // FRAME selects page 0 with width 10, and the zero offset lets the chains use screen coordinates
  // directly.
  EXPECT_EQ(GetWords(0x01D276C0, 24),
            Quadwords({{0x8005, 0x10000000, 0xE, 0}, Ad(1, 0x1A), Ad(0, 0x18), Ad(10 << 16, 0x4C), Ad(0, 0x47),
                       Ad(1 | 1 << 2, 0x08)}));
  EXPECT_EQ(run.Writes(0x1000A010), (std::vector<u64>{0x01D276C0}));
  // The count is in quadwords and includes the GIF tag: 1 + 5 = 6.
  EXPECT_EQ(run.Writes(0x1000A020), (std::vector<u64>{6}));
  EXPECT_EQ(run.Writes(0x1000A000), (std::vector<u64>{0x100}));
}

// The width is rounded up to 64 pixels, so 600 still takes 10 pages across. The second buffer
// begins after the first one's pages: 450 / 2 = 225 lines need 8 page rows of 32, so it starts at
// 8 * 10 = 80, while 224 lines need 7 rows and give 70.
TEST(MovieDisplay, OddSizesRoundTheBufferWidthAndPages) {
  struct Case {
    u32 width, height, page1;
  };
  for (const Case t : {Case{600, 448, 70}, Case{640, 450, 80}}) {
    DisplayRun run;
    Call(game::kDisplaySetUp, {game::kFmvDisplay, 0, 0, t.width, t.height, 640, 448});
    EXPECT_EQ(Get32(game::kFmvDisplay + 0x2C), t.page1) << t.width << "x" << t.height;
    EXPECT_EQ((Get32(game::kFmvDisplay + 0x10) >> 9) & 0x3F, 10u);
    EXPECT_EQ(run.s.Calls(game::kGsDisplayRecord)[0].Arg(3), t.height / 2);
  }
}

// One flat sprite clears the memory from page 0 down. The first scissor opens the drawing area to
// twice the height, and the last one narrows it to the display size again; without that, later
// drawing would not be clipped to the display. Scissor bounds are inclusive, hence the width - 1
// and height - 1 at the end.
TEST(MovieDisplay, ClearSendsTheSpriteOverBothBuffersAndTheTextures) {
  struct Case {
    u32 width, height, sprite_height, first_scissor_y;
  };
  // For 448 lines the sprite is 2 * 448 = 896 high. For 450 it is 928, twice 464, the next
  // multiple of 16, while the first scissor uses the unrounded 2 * 450 = 900.
  for (const Case t : {Case{640, 448, 896, 896}, Case{640, 450, 928, 900}}) {
    SCOPED_TRACE(t.height);
    DisplayRun run;
    // The clear takes its size from the record at +0x38, so the display set-up need not run here.
    PutWords(game::kFmvDisplay + 0x38, {t.width, t.height});
    Call(game::kScreenClear, {game::kFmvDisplay, 0x80402010});
    // The colour argument goes into RGBAQ unchanged. The sprite's far corner is in sixteenths of a
    // pixel, so 640 becomes 10240.
    EXPECT_EQ(GetWords(0x01D27800, 28),
              Quadwords({{0x8006, 0x10000000, 0xE, 0}, Ad(u64{t.width} << 16 | u64{t.first_scissor_y} << 48, 0x40),
                         Ad(6 | 1 << 8, 0x00), Ad(0, 0x05), Ad(0x80402010, 0x01),
                         Ad(u64{t.sprite_height * 16} << 16 | t.width * 16, 0x05),
                         Ad(u64{t.width - 1} << 16 | u64{t.height - 1} << 48, 0x40)}));
    EXPECT_EQ(run.Writes(0x1000A010), (std::vector<u64>{0x01D27800}));
    // The GIF tag and its six register writes make seven quadwords.
    EXPECT_EQ(run.Writes(0x1000A020), (std::vector<u64>{7}));
    EXPECT_EQ(run.Writes(0x1000A000), (std::vector<u64>{0x101}));
    EXPECT_TRUE(CallsAre(run.s, {game::kSync}));
  }
}

// The page goes into the low nine bits of the DISPFB word and the rest is kept: 0x15FF with page
// 70 (0x46) gives 0x1446. A page too large for the field is cut, 0x2C5 to 0xC5. A selector other
// than 0 picks the second page, as the row with 5 shows.
TEST(MovieDisplay, ShowSelectsAFrameBufferPage) {
  DisplayRun run;
  struct Case {
    u32 which, page0, page1, dispfb;
  };
  for (const Case t :
       {Case{0, 0, 70, 0x1400}, Case{1, 0, 70, 0x1446}, Case{5, 0, 70, 0x1446}, Case{1, 0, 0x2C5, 0x14C5}}) {
    PutWords(game::kFmvDisplay + 0x28, {t.page0, t.page1});
    Put32(game::kFmvDisplay + 0x10, 0x000015FF);
    EXPECT_EQ(Call(game::kShowFrameBuffer, {game::kFmvDisplay, t.which}, Returns::kWord).v0, 0x44u);
    EXPECT_EQ(Get32(game::kFmvDisplay + 0x10), t.dispfb) << t.which << " " << t.page1;
  }
  // The 72 bytes are the whole record, up to the picture height at +0x44. Ending the display must
  // leave it as it was.
  MemorySnapshot d({{game::kFmvDisplay, 72}});
  Call(game::kDisplayEnd, {game::kFmvDisplay});
  EXPECT_EQ(d.Describe(), "");
}

}  // namespace
