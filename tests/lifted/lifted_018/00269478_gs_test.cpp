// Tests of the movie's GS packet writers and its display set-up and screen clear
// (generated/guest/lifted_018/00269478.cpp): the three framing writers and the register writers
// at their stated edge cases, and the environment and clear packets the set-up and the clear build
// with the real writers, quadword by quadword as the GS register set lays them out. The GS
// library routines are recording stand-ins; the DMA channel 2 registers are scripted.
#include <gtest/gtest.h>

#include <vector>

#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kDmaTag = 0x0026ACF0, kGifTag = 0x0026AD48, kAd = 0x0026ADA0, kTexflush = 0x0026ADD0,
              kTex1 = 0x0026ADF0, kTex0 = 0x0026AE58, kPrim = 0x0026AEF8, kUv = 0x0026AF80, kRgbaq = 0x0026AFB0,
              kXyz2 = 0x0026B000, kFrame1 = 0x0026B038, kTest1 = 0x0026B080, kScissor = 0x0026B0F8,
              kXyoffset = 0x0026B138, kPrmodecont = 0x0026B168, kPrmode = 0x0026B190, kClamp = 0x0026B208,
              kBitbltbuf = 0x0026B268, kTrxpos = 0x0026B298, kTrxreg = 0x0026B2C8, kTrxdir = 0x0026B2F8;
constexpr u32 kSetUp = 0x0026A460, kEnd = 0x0026A678, kShow = 0x0026AA18, kClear = 0x0026AA50,
              kSprite = 0x0026AC40;
constexpr u32 kGsReset = 0x002810E8, kGsRecord = 0x002812A0, kGsPut = 0x00281500, kGsSync = 0x00281C38;
constexpr u32 kDisplay = 0x004288E8, kQ = 0x00500000;

const std::initializer_list<u32> kWriters = {kDmaTag, kGifTag, kAd,      kTexflush,  kTex1,   kTex0,
                                             kPrim,   kUv,     kRgbaq,   kXyz2,      kFrame1, kTest1,
                                             kScissor, kXyoffset, kPrmodecont, kPrmode, kClamp, kBitbltbuf,
                                             kTrxpos, kTrxreg, kTrxdir, kSprite};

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
  EXPECT_EQ(Call(kDmaTag, {kQ, 1, 0x1D27805, 1, 3, 0, 0x1234}, Returns::kWord).v0, kQ + 16);
  EXPECT_EQ(Get64(kQ), 0x01D27800ull << 32 | 1ull << 63 | 1ull << 31 | 3ull << 28 | 0x1234);
  EXPECT_EQ(Get64(kQ + 8), 0xCDCDCDCDCDCDCDCDull) << "the upper 8 bytes are left";
  EXPECT_EQ(Call(kGifTag, {kQ + 16, 0xE, 1, 0, 0, 0, 1, 5}, Returns::kWord).v0, kQ + 32);
  EXPECT_EQ(GetWords(kQ + 16, 4), (std::vector<u32>{0x8005, 0x10000000, 0xE, 0}));
  Call(kGifTag, {kQ + 16, 0x0000000512345678ull, 15, 3, 0x7FF, 1, 1, 0x7FFF});
  EXPECT_EQ(GetWords(kQ + 16, 4), (std::vector<u32>{0xFFFF, 0xFFFFC000, 0x12345678, 5}));
  EXPECT_EQ(Call(kAd, {kQ + 32, 0x51, 0x0123456789ABCDEFull}, Returns::kWord).v0, kQ + 48);
  EXPECT_EQ(GetWords(kQ + 32, 4), (std::vector<u32>{0x89ABCDEF, 0x01234567, 0x51, 0}));
}

TEST(MovieGsWriters, RegisterWritersComposeTheirFields) {
  WriterRows rows;
  struct Case {
    u32 routine;
    std::vector<u64> args;
    std::vector<u32> stack;
    u64 value;
    u32 reg;
  };
  const Case cases[] = {
      {kTexflush, {}, {}, 0, 0x3F},
      {kUv, {8, 0x18}, {}, 0x180008, 0x03},
      {kScissor, {0, 639, 0, 447}, {}, 639ull << 16 | 447ull << 48, 0x40},
      {kPrim, {9, 0, 0, 0, 0, 0, 1}, {0, 0}, 9 | 1 << 8, 0x00},
      {kPrim, {6, 1, 1, 0, 1, 0, 1}, {1, 1}, 6 | 1 << 3 | 1 << 4 | 1 << 6 | 1 << 8 | 1 << 9 | 1 << 10, 0x00},
      {kRgbaq, {0x10, 0x20, 0x40, 0x80, 0x3F800000}, {}, 0x3F80000080402010ull, 0x01},
      {kXyz2, {0x2800, 0x3800, 7}, {}, 7ull << 32 | 0x38002800, 0x05},
      {kFrame1, {70, 10, 0, 0xFF}, {}, 0xFFull << 32 | 10 << 16 | 70, 0x4C},
      {kTest1, {1, 7, 0x80, 1, 1, 1, 1}, {3}, 1 | 7 << 1 | 0x80 << 4 | 1 << 12 | 1 << 14 | 1 << 15 | 1 << 16 | 3 << 17,
       0x47},
      {kXyoffset, {0x6C00, 0x7900}, {}, 0x7900ull << 32 | 0x6C00, 0x18},
      {kPrmodecont, {1}, {}, 1, 0x1A},
      {kPrmode, {1, 1, 0, 1, 0, 1, 0}, {1}, 1 << 3 | 1 << 4 | 1 << 6 | 1 << 8 | 1 << 10, 0x1B},
      {kClamp, {1, 1, 0, 639, 0, 447}, {}, 1 | 1 << 2 | 639 << 14 | 447ull << 34, 0x08},
      {kTex1, {1, 2, 1, 1, 0, 3, 0x10}, {}, 1 | 2 << 2 | 1 << 5 | 1 << 6 | 3 << 19 | 0x10ull << 32, 0x14},
      {kTex0, {4480, 10, 0, 10, 9, 1, 1}, {0x1000, 2, 1, 3, 1},
       4480 | 10 << 14 | 10 << 26 | 9ull << 30 | 1ull << 34 | 1ull << 35 | 0x1000ull << 37 | 2ull << 51 |
           1ull << 55 | 3ull << 56 | 1ull << 61,
       0x06},
      {kBitbltbuf, {4480, 10, 0}, {}, 4480ull << 32 | 10ull << 48, 0x50},
      {kTrxpos, {2, 0, 224}, {}, 224ull << 48 | 2ull << 59, 0x51},
      {kTrxreg, {640, 224}, {}, 224ull << 32 | 640, 0x52},
      {kTrxdir, {0}, {}, 0, 0x53},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.routine << " value " << t.value);
    Poison(kQ, 16);
    lifted::Context ctx = NewGuestContext();
    SetArg(ctx, 0, kQ);
    for (size_t i = 0; i < t.args.size(); ++i) SetArg(ctx, static_cast<int>(i + 1), t.args[i]);
    for (size_t i = 0; i < t.stack.size(); ++i) SetStackArg(ctx, static_cast<int>(i), t.stack[i]);
    EXPECT_EQ(CallGuest(ctx, t.routine, Returns::kWord).v0, kQ + 16);
    EXPECT_EQ(GetWords(kQ, 4), Ad(t.value, t.reg));
  }
}

struct DisplayRun {
  WriterRows rows{{kSetUp, kClear, kShow, kEnd}};
  StandIns s;
  ScriptedRegister madr{0x1000A010}, qwc{0x1000A020}, chcr{0x1000A000};
  size_t from = 0;
  DisplayRun() {
    s.Add(kGsReset);
    s.Add(kGsRecord, [](lifted::Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 0x10, 0xFFFFFFFF); });
    s.Add(kGsPut, StandIns::Returns(0x44));
    s.Add(kGsSync);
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
  PutWords(0x004411A4, {1, 2, 3, 4, 5});
  Call(kSetUp, {kDisplay, 0, 0, 640, 448, 640, 448});
  EXPECT_EQ(GetWords(0x004411A4, 5), (std::vector<u32>(5, 0)));
  EXPECT_EQ(GetWords(kDisplay + 0x28, 8), (std::vector<u32>{0, 70, 0, 0, 640, 448, 640, 448}));
  EXPECT_EQ(Get32(kDisplay + 0x10), (0xFFFFFFFFu & ~(0x3Fu << 9)) | 10u << 9) << "buffer width 10 in DISPFB";
  ASSERT_TRUE(CallsAre(run.s, {kGsReset, kGsRecord, kGsPut, kGsSync}));
  const RecordedCall& reset = run.s.Calls(kGsReset)[0];
  EXPECT_EQ((std::vector<u64>{reset.Arg(0), reset.Arg(1), reset.Arg(2), reset.Arg(3)}), (std::vector<u64>{0, 1, 2, 1}));
  const RecordedCall& rec = run.s.Calls(kGsRecord)[0];
  EXPECT_EQ((std::vector<u64>{rec.Arg(0), rec.Arg(1), rec.Arg(2), rec.Arg(3), rec.Arg(4), rec.Arg(5)}),
            (std::vector<u64>{kDisplay, 0, 640, 224, 0, 0}));
  EXPECT_EQ(run.s.Calls(kGsPut)[0].Arg(0), kDisplay);
  EXPECT_EQ(run.s.Calls(kGsSync)[0].Arg(0), 0u);
  EXPECT_EQ(GetWords(0x01D276C0, 24),
            Quadwords({{0x8005, 0x10000000, 0xE, 0}, Ad(1, 0x1A), Ad(0, 0x18), Ad(10 << 16, 0x4C), Ad(0, 0x47),
                       Ad(1 | 1 << 2, 0x08)}));
  EXPECT_EQ(run.Writes(0x1000A010), (std::vector<u64>{0x01D276C0}));
  EXPECT_EQ(run.Writes(0x1000A020), (std::vector<u64>{6}));
  EXPECT_EQ(run.Writes(0x1000A000), (std::vector<u64>{0x100}));
}

TEST(MovieDisplay, OddSizesRoundTheBufferWidthAndPages) {
  struct Case {
    u32 width, height, page1;
  };
  for (const Case t : {Case{600, 448, 70}, Case{640, 450, 80}}) {
    DisplayRun run;
    Call(kSetUp, {kDisplay, 0, 0, t.width, t.height, 640, 448});
    EXPECT_EQ(Get32(kDisplay + 0x2C), t.page1) << t.width << "x" << t.height;
    EXPECT_EQ((Get32(kDisplay + 0x10) >> 9) & 0x3F, 10u);
    EXPECT_EQ(run.s.Calls(kGsRecord)[0].Arg(3), t.height / 2);
  }
}

TEST(MovieDisplay, ClearSendsTheSpriteOverBothBuffersAndTheTextures) {
  struct Case {
    u32 width, height, sprite_height, first_scissor_y;
  };
  for (const Case t : {Case{640, 448, 896, 896}, Case{640, 450, 928, 900}}) {
    SCOPED_TRACE(t.height);
    DisplayRun run;
    PutWords(kDisplay + 0x38, {t.width, t.height});
    Call(kClear, {kDisplay, 0x80402010});
    EXPECT_EQ(GetWords(0x01D27800, 28),
              Quadwords({{0x8006, 0x10000000, 0xE, 0}, Ad(u64{t.width} << 16 | u64{t.first_scissor_y} << 48, 0x40),
                         Ad(6 | 1 << 8, 0x00), Ad(0, 0x05), Ad(0x80402010, 0x01),
                         Ad(u64{t.sprite_height * 16} << 16 | t.width * 16, 0x05),
                         Ad(u64{t.width - 1} << 16 | u64{t.height - 1} << 48, 0x40)}));
    EXPECT_EQ(run.Writes(0x1000A010), (std::vector<u64>{0x01D27800}));
    EXPECT_EQ(run.Writes(0x1000A020), (std::vector<u64>{7}));
    EXPECT_EQ(run.Writes(0x1000A000), (std::vector<u64>{0x101}));
    EXPECT_TRUE(CallsAre(run.s, {kGsSync}));
  }
}

TEST(MovieDisplay, ShowSelectsAFrameBufferPage) {
  DisplayRun run;
  struct Case {
    u32 which, page0, page1, dispfb;
  };
  for (const Case t : {Case{0, 0, 70, 0x1400}, Case{1, 0, 70, 0x1446}, Case{5, 0, 70, 0x1446}, Case{1, 0, 0x2C5, 0x14C5}}) {
    PutWords(kDisplay + 0x28, {t.page0, t.page1});
    Put32(kDisplay + 0x10, 0x000015FF);
    EXPECT_EQ(Call(kShow, {kDisplay, t.which}, Returns::kWord).v0, 0x44u);
    EXPECT_EQ(Get32(kDisplay + 0x10), t.dispfb) << t.which << " " << t.page1;
  }
  MemorySnapshot d({{kDisplay, 72}});
  Call(kEnd, {kDisplay});
  EXPECT_EQ(d.Describe(), "");
}

}  // namespace
