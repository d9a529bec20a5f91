// The IPU's command engine: FDEC, VDEC over its four tables, SETIQ and SETVQ; a command that
// runs out of data waits, rolls back everything it did and resumes exactly; the starvation rule
// that ends IPU_TO; the early-out that spares the repeated attempt (a million polls), which a
// changed chain tag lifts; damaged streams; IDEC's one message; undefined and replaced commands.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/kernel/devices.h"
#include "tests/movie/ipu_test_kit.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

class IpuEngine : public ::testing::Test {
 protected:
  void SetUp() override { InstallDevices(); }
};

// An intra macroblock of 6 blocks whose luminance blocks carry 12 escapes: 316 bits, then a
// sequence header's start code (3 quadwords).
std::vector<u8> LongIntraMacroblock() {
  BitStream s;
  for (u32 k = 0; k < 6; ++k) {
    DcSizeZero(s, k);
    if (k < 4) {
      for (u32 e = 0; e < 3; ++e) Escape(s, 0, 1);
    }
    EndOfBlock(s);
  }
  s.writer().AlignZero();
  s.Bytes({0x00, 0x00, 0x01, 0xB3});
  return s.Quadwords();
}

TEST_F(IpuEngine, FdecPeeksWithoutConsuming) {
  std::vector<u8> bytes(32);
  for (u32 i = 0; i < 32; ++i) bytes[i] = static_cast<u8>(0x5A ^ (i * 37));
  IpuCommand(120);  // BCLR, bp 120
  PushFifo(bytes);
  IpuCommand(0x40000005);
  EXPECT_EQ(IpuCmd64(), BitsAt(bytes, 125, 32));
  EXPECT_EQ(IpuBp(), 125u | 2u << 16) << "bp 125, the first quadword still in the bit buffer";
}

struct VdecCase {
  const char* name;
  u32 table;
  u32 pct;
  u32 skip;   // FB
  u32 bits;   // the stream's first bits, left-aligned in 32
  u32 result;
  bool error;
  u32 bp;     // after the command
};

const VdecCase kVdecCases[] = {
    {"increment 1", 0, 1, 0, 0x80000000, 0x00010001, false, 1},
    {"increment 33", 0, 1, 0, 0b00000011000u << 21, 0x000B0021, false, 11},
    {"stuffing", 0, 1, 0, 0b00000001111u << 21, 0x000B0022, false, 11},
    {"escape", 0, 1, 0, 0b00000001000u << 21, 0x000B0023, false, 11},
    {"increment after FB", 0, 1, 5, 0b11111011u << 24, 0x00030002, false, 8},
    {"no increment code", 0, 1, 3, 0, 0, true, 3},
    {"I: intra with quant", 1, 1, 0, 0b01u << 30, 0x00020011, false, 2},
    {"P: forward coded", 1, 2, 0, 0x80000000, 0x0001000A, false, 1},
    {"B: interpolated, coded, quant", 1, 3, 0, 0b00010u << 27, 0x0005001E, false, 5},
    {"D: intra", 1, 4, 0, 0x80000000, 0x00010001, false, 1},
    {"D: no code", 1, 4, 0, 0x7FFFFFFF, 0, true, 0},
    {"no type code", 1, 1, 2, 0, 0, true, 2},
    {"motion 0", 2, 1, 0, 0x80000000, 0x00010000, false, 1},
    {"motion +1", 2, 1, 0, 0b010u << 29, 0x00030001, false, 3},
    {"motion -1", 2, 1, 0, 0b011u << 29, 0x0003FFFF, false, 3},
    {"motion -3", 2, 1, 0, 0b00011u << 27, 0x0005FFFD, false, 5},
    {"motion 16", 2, 1, 0, 0b00000011000u << 21, 0x000B0010, false, 11},
    {"no motion code", 2, 1, 0, 0, 0, true, 0},
    {"dmvector 0", 3, 1, 0, 0, 0x00010000, false, 1},
    {"dmvector +1", 3, 1, 0, 0b10u << 30, 0x00020001, false, 2},
    {"dmvector -1", 3, 1, 0, 0b11u << 30, 0x0002FFFF, false, 2},
};

TEST_F(IpuEngine, VdecDecodesEachTable) {
  for (const VdecCase& c : kVdecCases) {
    SCOPED_TRACE(c.name);
    IpuCommand(0);  // BCLR
    IpuSetCtrl(c.pct << 24);
    PushFifo({static_cast<u8>(c.bits >> 24), static_cast<u8>(c.bits >> 16), static_cast<u8>(c.bits >> 8),
              static_cast<u8>(c.bits)});
    IpuCommand(0x30000000 | c.table << 26 | c.skip);
    EXPECT_EQ(IpuCmd64(), c.result);
    EXPECT_EQ((IpuCtrl() & kEcdBit) != 0, c.error);
    EXPECT_EQ(IpuBp() & 0x7F, c.bp);
  }
}

TEST_F(IpuEngine, VdecWaitsForSixteenBitsEvenForAShortCode) {
  IpuCommand(120);
  std::vector<u8> first(16, 0);
  first[15] = 0x80;  // increment 1 at bit 120
  PushFifo(first);
  IpuCommand(0x30000000);
  EXPECT_TRUE(IpuBusy());
  PushFifo(std::vector<u8>(16, 0));
  EXPECT_EQ(IpuCmd64(), 0x00010001u);
  EXPECT_EQ(IpuBp() & 0x7F, 121u);
}

TEST_F(IpuEngine, SetiqAndSetvqLoadTheirTablesInStreamOrder) {
  BitStream s;
  s.Put(0, 4);  // FB 4
  for (u32 i = 0; i < 64; ++i) s.Put(200 - i, 8);
  PushFifo(s.Quadwords());
  IpuCommand(0x58000004);  // SETIQ, non-intra matrix
  EXPECT_FALSE(IpuBusy());
  for (u32 i = 0; i < 64; ++i) ASSERT_EQ(IpuState().non_intra_matrix[i], 200 - i) << i;
  EXPECT_EQ(IpuState().intra_matrix[0], 0);
  EXPECT_EQ(IpuBp() & 0x7F, 4u);

  IpuCommand(0);
  std::vector<u8> clut(32);
  clut[0] = 0x34;
  clut[1] = 0x12;
  for (u32 i = 2; i < 32; ++i) clut[i] = static_cast<u8>(i);
  PushFifo(clut);
  IpuCommand(0x60000000);  // SETVQ
  EXPECT_EQ(IpuState().vq_clut[0], 0x1234);
  EXPECT_EQ(IpuState().vq_clut[15], 0x1F1E);
  EXPECT_EQ(IpuBp(), 0u) << "both quadwords consumed";
}

// A starved BDEC waits, the next polls make no new attempt, and new data makes it decode.
TEST_F(IpuEngine, AStarvedCommandWaitsAndPollsMakeNoNewAttempt) {
  const std::vector<u8> stream = LongIntraMacroblock();
  ASSERT_GE(stream.size(), 48u);
  IpuSetCtrl(0);
  PushFifo(std::vector<u8>(stream.begin(), stream.begin() + 32));
  IpuCommand(0x2C000000);  // BDEC, intra, DC reset
  const u64 attempts = IpuState().attempts;
  EXPECT_GE(attempts, 1u);
  EXPECT_TRUE(IpuBusy());
  EXPECT_TRUE(IpuState().snapshot_valid);
  for (u32 i = 0; i < 1000000; ++i) {
    if ((IpuCtrl() & 0x80000000u) == 0) FAIL() << "the command finished without data";
  }
  EXPECT_EQ(IpuState().attempts, attempts) << "a million polls attempted the command again";
  PushFifo(std::vector<u8>(stream.begin() + 32, stream.end()));
  EXPECT_FALSE(IpuBusy());
  EXPECT_EQ(IpuState().attempts, attempts + 1);
  EXPECT_EQ((IpuCtrl() >> 4) & 15, 8u);
  const std::array<i16, 384> samples = PopMacroblock();
  EXPECT_EQ(samples[0], 128);
  EXPECT_NE((IpuCtrl() & kScdBit), 0u);
}

TEST_F(IpuEngine, ARolledBackStepLeavesCtrlAsItWas) {
  IpuState().ctrl = 0x00A31F00;  // CBP 0x1F and MPEG-2 fields
  PushFifo(std::vector<u8>(32, 0));
  // Non-intra: the pattern code is none (ECD, CBP 0), then the start-code check runs out of
  // zero bytes: the attempt rolls back.
  IpuCommand(0x20000000);
  EXPECT_TRUE(IpuBusy());
  EXPECT_EQ(IpuState().ctrl, 0x00A31F00u);
  EXPECT_EQ(IpuBp(), 2u << 16);
}

TEST_F(IpuEngine, AStarvedCommandEndsIpuToAndTakesWhatItHad) {
  // 12 zero quadwords by IPU_TO: BDEC's start-code check reads through all of them and starves.
  const u32 data = 0x00200000;
  GuestPoke(data, std::vector<u8>(12 * 16, 0).data(), 12 * 16);
  IpuPut(kToMadr, data);
  IpuPut(kToQwc, 12);
  IpuPut(kToChcr, 0x101);
  EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0x100u) << "the FIFO is full, the transfer goes on";
  IpuCommand(0x20000000);
  EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0u);
  EXPECT_EQ(IpuGet(kDStatWord) & 0x10, 0x10u);
  EXPECT_EQ(IpuGet(kToQwc), 0u);
  EXPECT_EQ(IpuState().bit_buffer.size() + IpuState().in_fifo.size(), 12u);
  EXPECT_EQ(IpuBp(), 8u << 8 | 2u << 16) << "IFC counts at most 8";
  EXPECT_TRUE(IpuBusy());
  PushFifo({0x00, 0x00, 0x01, 0xB3});
  EXPECT_FALSE(IpuBusy());
  EXPECT_NE(IpuCtrl() & kScdBit, 0u);
  EXPECT_EQ(IpuBp(), 1u << 16) << "bp 0 at the start code, the zero quadwords dropped";
}

TEST_F(IpuEngine, AChangedChainTagMakesTheAttemptRunAgain) {
  const std::vector<u8> stream = LongIntraMacroblock();
  const u32 data = 0x00200000, tags = 0x00100000;
  GuestPoke(data, stream.data(), 32);
  WriteTag(tags, {3, 2, data});  // REF, the first two quadwords
  WriteTag(tags + 16, {7, 0});   // END
  IpuSetCtrl(0);
  IpuPut(kToTadr, tags);
  IpuPut(kToQwc, 0);
  IpuPut(kToChcr, 0x105);
  IpuCommand(0x2C000000);
  EXPECT_TRUE(IpuBusy());
  EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0u);
  const u64 attempts = IpuState().attempts;
  IpuCtrl();
  EXPECT_EQ(IpuState().attempts, attempts);
  WriteTag(tags + 16, {7, 1});  // the guest rewrites its chain's last tag
  IpuCtrl();
  EXPECT_GT(IpuState().attempts, attempts);
  EXPECT_TRUE(IpuBusy());
}

// Damaged streams: random bytes under random commands and IPU_CTRL settings. Every command
// finishes or waits for data within its register access, and the output stays whole macroblocks.
TEST_F(IpuEngine, DamagedStreamsEndOrWaitAndNeverOverrun) {
  std::mt19937 random(5);
  std::vector<u8> bytes(1 << 16);
  for (u8& b : bytes) b = static_cast<u8>(random() % 4 == 0 ? 0 : random());
  StartChain(bytes);
  u32 finished = 0;
  for (u32 n = 0; n < 3000 && (IpuGet(kToChcr) & 0x100) != 0; ++n) {
    IpuSetCtrl(static_cast<u32>(random()) & 0x07F30000);
    const u32 code = 2 + random() % 7;  // BDEC to PACK
    const u32 word = code << 28 | (static_cast<u32>(random()) & 0x0FFF0000) |
                     (code >= 7 ? 1 + random() % 3 : random() % 64);
    IpuCommand(word);
    while ((IpuCtrl() >> 4 & 15) != 0) PopFifo();
    if (!IpuBusy()) ++finished;
    ASSERT_EQ(IpuState().out_fifo.size(), 0u);
    IpuCommand(0x90000000);  // SETTH: drops a command that waits for output room or data
  }
  EXPECT_GT(finished, 100u);
  EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0u) << "the stream was used up";
}

// A chain that loops on a quadword of zeros never ends: a start-code check that reads through it
// stops reading ahead after 65536 quadwords and waits, with one note, instead of taking memory
// without end; its polls make no new attempt.
TEST_F(IpuEngine, AnEndlessRunOfZerosWaitsWithOneNote) {
  const u32 tags = 0x00100000;
  WriteTag(tags, {2, 1, tags});  // NEXT to itself with one quadword of zeros
  IpuPut(tags + 16, 0, 8);
  IpuPut(tags + 24, 0, 8);
  IpuPut(kToTadr, tags);
  IpuPut(kToQwc, 0);
  IpuPut(kToChcr, 0x105);
  OutputCapture err;
  IpuCommand(0x20000000);  // non-intra BDEC: no pattern code, then zeros
  EXPECT_TRUE(IpuBusy());
  EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0x100u);
  const u64 attempts = IpuState().attempts;
  for (int i = 0; i < 1000; ++i) IpuCtrl();
  EXPECT_EQ(IpuState().attempts, attempts);
  EXPECT_LE(IpuState().ahead.size(), ipu::kMaxReadAhead);
  EXPECT_NE(err.Text().find("quadwords ahead of the input FIFO without finishing"), std::string::npos) << err.Text();
}

TEST_F(IpuEngine, IdecEndsAtOnceWithOneMessagePerRun) {
  OutputCapture err;
  PushFifo(std::vector<u8>(16, 0xFF));
  IpuCommand(0x10000000);
  EXPECT_FALSE(IpuBusy());
  IpuCommand(0x10000000);
  EXPECT_EQ(err.Text(), "[ipu] IDEC is not modelled (the command ends at once)\n");
  EXPECT_EQ(IpuBp(), 1u << 16) << "its data stays unread";
}

TEST_F(IpuEngine, UndefinedAndReplacedCommands) {
  PushFifo(std::vector<u8>(16, 0xFF));
  for (u32 code = 10; code <= 15; ++code) {
    IpuCommand(code << 28 | 5);
    EXPECT_FALSE(IpuBusy()) << code;
    EXPECT_EQ(IpuBp(), 1u << 16) << code;
  }
  IpuCommand(100);  // BCLR, bp 100
  PushFifo(std::vector<u8>(16, 0xFF));
  IpuCommand(0x40000000);  // FDEC: 28 bits are there, it waits
  EXPECT_TRUE(IpuBusy());
  IpuCommand(0x90000000);  // SETTH replaces it
  EXPECT_FALSE(IpuBusy());
  EXPECT_EQ(IpuState().command_count, 9u);
}

}  // namespace
}  // namespace zo2zori::testing
