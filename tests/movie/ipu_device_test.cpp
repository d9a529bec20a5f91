// The IPU's device side: IPU_TO over every chain tag kind (IRQ with TIE, calls beyond depth 2,
// RET at depth 0, empty tags, endless empty chains), normal mode and the scratchpad, IPU_FROM (with
// its wrap at the end of the scratchpad), the register words (the 64-bit IPU_CMD read, IPU_CTRL
// with RST, IPU_BP, IPU_TOP, both FIFO registers) and the native path's two host operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "tests/movie/ipu_test_kit.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kT = 0x00100000;  // tags
constexpr u32 kD = 0x00140000;  // data blocks
constexpr u32 kS = 0x00120000;  // subroutine chains

// A data quadword whose first word names it.
void Data(u32 at, std::initializer_list<u32> labels) {
  for (const u32 label : labels) {
    IpuPut(at, label, 4);
    IpuPut(at + 4, 0, 4);
    IpuPut(at + 8, 0, 8);
    at += 16;
  }
}

// Everything IPU_TO delivers, as the labels of its quadwords in order.
std::vector<u32> Delivered() {
  std::vector<u8> bytes;
  IpuDrainToChannel(&bytes, 1u << 20);
  std::vector<u32> labels;
  for (std::size_t at = 0; at + 16 <= bytes.size(); at += 16) {
    labels.push_back(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<u32>(bytes[at + 3]) << 24);
  }
  return labels;
}

class IpuDevice : public ::testing::Test {
 protected:
  void SetUp() override { InstallDevices(); }
};

struct ChainCase {
  const char* name;
  void (*build)();
  u32 chcr;  // written with STR
  u32 madr, qwc;
  std::vector<u32> labels;
  u32 tadr;  // D4_TADR at the end
};

const ChainCase kChainCases[] = {
    {"cnt then end", [] {
       WriteTag(kT, {1, 2});
       Data(kT + 16, {1, 2});
       WriteTag(kT + 48, {7, 1});
       Data(kT + 64, {3});
     }, 0x105, 0, 0, {1, 2, 3}, kT + 48},
    {"next", [] {
       WriteTag(kT, {2, 1, kT + 0x100});
       Data(kT + 16, {1});
       WriteTag(kT + 0x100, {7, 1});
       Data(kT + 0x110, {2});
     }, 0x105, 0, 0, {1, 2}, kT + 0x100},
    {"ref and refs", [] {
       WriteTag(kT, {3, 2, kD});
       Data(kD, {1, 2});
       WriteTag(kT + 16, {4, 1, kD + 0x100});
       Data(kD + 0x100, {3});
       WriteTag(kT + 32, {7, 0});
     }, 0x105, 0, 0, {1, 2, 3}, kT + 32},
    {"refe ends the chain", [] {
       WriteTag(kT, {0, 1, kD});
       Data(kD, {1});
       WriteTag(kT + 16, {1, 1});
       Data(kT + 32, {9});
     }, 0x105, 0, 0, {1}, kT + 16},
    {"call and ret", [] {
       WriteTag(kT, {5, 1, kS});
       Data(kT + 16, {1});
       WriteTag(kS, {6, 1});
       Data(kS + 16, {2});
       WriteTag(kT + 32, {7, 1});
       Data(kT + 48, {3});
     }, 0x105, 0, 0, {1, 2, 3}, kT + 32},
    {"a call beyond depth 2 saves no return", [] {
       WriteTag(kT, {5, 0, kS});               // depth 1, returns to kT + 16
       WriteTag(kT + 16, {6, 0});              // RET at depth 0 ends the chain
       WriteTag(kS, {5, 0, kS + 0x100});       // depth 2, returns to kS + 16
       WriteTag(kS + 16, {6, 1});
       Data(kS + 32, {2});
       WriteTag(kS + 0x100, {5, 0, kS + 0x200});  // beyond depth 2: a plain jump
       WriteTag(kS + 0x110, {1, 1});
       Data(kS + 0x120, {7});
       WriteTag(kS + 0x200, {1, 1});
       Data(kS + 0x210, {1});
       WriteTag(kS + 0x220, {6, 0});
     }, 0x105, 0, 0, {1, 2}, kT + 16},
    {"ret at depth 0 delivers its data and ends", [] {
       WriteTag(kT, {6, 1});
       Data(kT + 16, {1});
     }, 0x105, 0, 0, {1}, kT},
    {"an empty first tag reads the next at once", [] {
       WriteTag(kT, {1, 0});
       WriteTag(kT + 16, {1, 1});
       Data(kT + 32, {1});
       WriteTag(kT + 48, {7, 0});
     }, 0x105, 0, 0, {1}, kT + 48},
    {"IRQ with TIE ends after the tag's data", [] {
       WriteTag(kT, {1, 1, 0, true});
       Data(kT + 16, {1});
       WriteTag(kT + 32, {7, 1});
       Data(kT + 48, {2});
     }, 0x185, 0, 0, {1}, kT + 32},
    {"IRQ without TIE goes on", [] {
       WriteTag(kT, {1, 1, 0, true});
       Data(kT + 16, {1});
       WriteTag(kT + 32, {7, 1});
       Data(kT + 48, {2});
     }, 0x105, 0, 0, {1, 2}, kT + 32},
    {"a start inside an END tag's block delivers it and ends", [] {
       Data(kD, {1, 2});
       WriteTag(kT, {1, 1});
       Data(kT + 16, {9});
     }, 0x70000105, kD, 2, {1, 2}, kT},
    {"a start inside a CNT tag's block goes on with the tags", [] {
       Data(kD, {1});
       WriteTag(kT, {7, 1});
       Data(kT + 16, {2});
     }, 0x10000105, kD, 1, {1, 2}, kT},
    {"normal mode", [] { Data(kD, {1, 2, 3}); }, 0x101, kD, 3, {1, 2, 3}, kT},
    {"normal mode with QWC 0 delivers nothing", [] { Data(kD, {1}); }, 0x101, kD, 0, {}, kT},
    {"normal mode from the scratchpad", [] { Data(0x70000100, {5, 6}); }, 0x101, 0x80000100, 2, {5, 6}, kT},
    {"main RAM addresses wrap at 32 MiB", [] { Data(kD, {4}); }, 0x101, 0x02000000 + kD, 1, {4}, kT},
};

TEST_F(IpuDevice, IpuToFollowsEveryTagKind) {
  for (const ChainCase& c : kChainCases) {
    SCOPED_TRACE(c.name);
    testing::ResetRuntime();
    InstallDevices();
    c.build();
    IpuPut(kToMadr, c.madr);
    IpuPut(kToQwc, c.qwc);
    IpuPut(kToTadr, kT);
    IpuPut(kToChcr, c.chcr);
    EXPECT_EQ(Delivered(), c.labels);
    EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0u);
    EXPECT_EQ(IpuGet(kDStatWord) & 0x10, 0x10u);
    if ((c.chcr & 0xC) == 4) {
      EXPECT_EQ(IpuGet(kToTadr), c.tadr);
    }
    EXPECT_EQ(IpuGet(kToQwc), 0u);
  }
}

TEST_F(IpuDevice, ChainRegistersFollowTheWalk) {
  WriteTag(kT, {3, 2, kD});  // REF, tag bits 16-31 = 0x3000
  Data(kD, {1, 2});
  WriteTag(kT + 16, {7, 0});
  IpuPut(kToTadr, kT);
  IpuPut(kToQwc, 0);
  IpuPut(kToChcr, 0x105);
  // The IPU took both quadwords into its queues and read on to the END tag: the channel shows the
  // walk up to the last quadword it took, and has ended.
  EXPECT_EQ(IpuGet(kToMadr), kD + 32);
  EXPECT_EQ(IpuGet(kToQwc), 0u);
  EXPECT_EQ(IpuGet(kToTadr), kT + 16);
  EXPECT_EQ(IpuGet(kToChcr) >> 16, 0x3000u);
  EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0u);
  EXPECT_EQ(IpuBp() >> 16, 2u);
}

TEST_F(IpuDevice, AnEndlessChainOfEmptyTagsEndsAsAnEndTagWouldWithOneNote) {
  WriteTag(kT, {2, 0, kT});  // NEXT to itself, no data
  OutputCapture err;
  IpuPut(kToTadr, kT);
  IpuPut(kToQwc, 0);
  IpuPut(kToChcr, 0x105);
  EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0u);
  EXPECT_EQ(IpuGet(kDStatWord) & 0x10, 0x10u);
  IpuPut(kToChcr, 0x105);  // again: the note is not repeated
  EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0u);
  const std::string text = err.Text();
  EXPECT_NE(text.find("IPU_TO: 65536 chain tags in a row carried no data"), std::string::npos) << text;
  EXPECT_EQ(text.find("IPU_TO", text.find("IPU_TO") + 1), std::string::npos) << text;
}

TEST_F(IpuDevice, IpuFromDrainsTheOutputFifo) {
  // QWC 0 ends at once.
  IpuPut(kFromQwc, 0);
  IpuPut(kFromChcr, 0x100);
  EXPECT_EQ(IpuGet(kFromChcr) & 0x100, 0u);
  EXPECT_EQ(IpuGet(kDStatWord) & 0x8, 0x8u);
  IpuPut(kDStatWord, 0x8);

  // Two RGB16 macroblocks (32 quadwords each) into a transfer of 40: the channel waits after the
  // first with 8 left, and ends once the second arrives; the rest stays in the FIFO.
  IpuPut(kFromMadr, 0x00200000);
  IpuPut(kFromQwc, 40);
  IpuPut(kFromChcr, 0x100);
  IpuCommand(0x78000002);  // CSC RGB16, 2 macroblocks
  PushFifo(std::vector<u8>(384, 0x80));
  EXPECT_EQ(IpuGet(kFromChcr) & 0x100, 0x100u);
  EXPECT_EQ(IpuGet(kFromQwc), 8u);
  EXPECT_EQ(IpuGet(kFromMadr), 0x00200000u + 32 * 16);
  EXPECT_EQ(IpuGet(kDStatWord) & 0x8, 0u);
  PushFifo(std::vector<u8>(384, 0x80));
  EXPECT_EQ(IpuGet(kFromChcr) & 0x100, 0u);
  EXPECT_EQ(IpuGet(kFromQwc), 0u);
  EXPECT_EQ(IpuGet(kFromMadr), 0x00200000u + 40 * 16);
  EXPECT_EQ(IpuGet(kDStatWord) & 0x8, 0x8u);
  EXPECT_EQ((IpuCtrl() >> 4) & 15, 8u);
  EXPECT_EQ(IpuState().out_fifo.size(), 24u);
}

TEST_F(IpuDevice, IpuFromWrapsAtTheScratchpadEndAndKeepsQwcsLow16Bits) {
  // Waiting with nothing to move, the channel keeps QWC's low 16 bits.
  IpuPut(kFromMadr, 0x80003F00);
  IpuPut(kFromQwc, 0x10000 | 40);
  IpuPut(kFromChcr, 0x100);
  EXPECT_EQ(IpuGet(kFromQwc), 40u);
  EXPECT_EQ(IpuGet(kFromMadr), 0x80003F00u);
  // An RGB16 macroblock (32 quadwords): 16 up to the end of the scratchpad, 16 from its start.
  std::vector<u8> in(384);
  for (u32 i = 0; i < 384; ++i) in[i] = static_cast<u8>(i * 7 + 3);
  IpuCommand(0x78000001);
  PushFifo(in);
  const std::vector<u8> pixels = ConvertByTheRule(in.data(), 0, 0, true, false);
  EXPECT_EQ(GuestPeek(0x70003F00, 256), std::vector<u8>(pixels.begin(), pixels.begin() + 256));
  EXPECT_EQ(GuestPeek(0x70000000, 256), std::vector<u8>(pixels.begin() + 256, pixels.end()));
  EXPECT_EQ(IpuGet(kFromQwc), 8u);
  EXPECT_EQ(IpuGet(kFromMadr), 0x80004100u);
  EXPECT_EQ(IpuGet(kFromChcr) & 0x100, 0x100u);
}

TEST_F(IpuDevice, RegisterWords) {
  const std::vector<u8> data = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 1, 2, 3, 4, 5, 6, 7, 8};
  // The input FIFO register: only a write of its last word pushes the quadword as it stands.
  IpuPut(kIpuInFifo, 0x78563412, 4);
  IpuPut(kIpuInFifo + 4, 0xF0DEBC9A, 4);
  EXPECT_EQ(IpuBp(), 0u) << "the low half alone pushes nothing";
  IpuPut(kIpuInFifo + 8, 0x04030201, 4);
  IpuPut(kIpuInFifo + 12, 0x08070605, 4);
  EXPECT_EQ(IpuBp(), 1u << 16) << "one quadword, in the bit buffer";
  // IPU_TOP: the 32 bits at the bit pointer, the first stream bit as bit 31; bit 63 once fewer
  // than 32 bits are left.
  EXPECT_EQ(IpuGet(kIpuTopWord, 8), 0x12345678u);
  IpuCommand(0x40000000 | 56);  // FDEC past 56 bits
  EXPECT_EQ(IpuCmd64(), 0xF0010203u) << "bits 56-87, not busy";
  EXPECT_EQ(IpuGet(kIpuTopWord, 8), 0xF0010203u);
  IpuCommand(0x40000000 | 44);  // at bit 100 only 28 bits are left: FDEC waits
  EXPECT_EQ(IpuGet(0x10002004), 0x80000000u);
  EXPECT_EQ(IpuCmd64() >> 63, 1u);
  EXPECT_EQ(IpuGet(kIpuTopWord, 8) >> 63, 1u);
  EXPECT_EQ(IpuGet(kIpuTopWord + 4), 0x80000000u);
  EXPECT_EQ(IpuCtrl() & 0x80000000u, 0x80000000u);
  PushFifo(data);
  EXPECT_EQ(IpuCmd64(), 0x50607081u) << "done with the next quadword";
  EXPECT_EQ(IpuBp(), 100u | 2u << 16) << "bp 100, IFC 0, FP 2";
  EXPECT_EQ(IpuCtrl() & 0x800000FFu, 0u);

  // The output FIFO register, empty: zeros, and zeros in its three following words.
  IpuPut(kIpuOutFifo + 4, 0xFFFFFFFF, 4);
  IpuPut(kIpuOutFifo + 8, ~u64{0}, 8);
  EXPECT_EQ(IpuGet(kIpuOutFifo, 8), 0u);
  EXPECT_EQ(IpuGet(kIpuOutFifo + 4, 4), 0u);
  EXPECT_EQ(IpuGet(kIpuOutFifo + 8, 8), 0u);

  // IPU_CTRL: RST empties the queues and clears CBP, ECD and SCD; the written fields are stored
  // and the others kept.
  IpuState().ctrl |= 0x3F00 | kEcdBit | kScdBit;
  IpuSetCtrl(0x07F30000);
  EXPECT_EQ(IpuCtrl() & 0x07F3FF00u, 0x07F3FF00u);
  IpuSetCtrl(0x40000000 | 0x03000000);
  EXPECT_EQ(IpuCtrl(), 0x03000000u) << "RST, PCT 3";
  EXPECT_EQ(IpuBp(), 0u);

  // BCLR takes the bit pointer from bits 0-6.
  PushFifo(data);
  IpuCommand(0x00000000 | 0x7D);
  EXPECT_EQ(IpuBp(), 0x7Du);
  EXPECT_FALSE(IpuBusy());
}

// IPU_TOP with fewer than 32 bits left at the bit pointer (a BCLR's bit pointer in the one
// quadword that has come): busy, with the bits that are there from bit 31 down and zeros below.
// The MPEG library counts the bits up to bp's next 32-bit boundary as valid in a busy IPU_TOP
// (its bit cache after a macroblock's blocks), so zeros there would end a slice early.
TEST_F(IpuDevice, IpuTopHoldsTheBitsThatAreLeft) {
  const struct {
    u32 bp;
    u64 top;
  } cases[] = {
      {0, 0x12345678u},
      {96, 0x05060709u},
      {100, u64{1} << 63 | 0x50607090u},
      {101, u64{1} << 63 | 0xA0C0E120u},
      {127, u64{1} << 63 | 0x80000000u},
  };
  for (const auto& c : cases) {
    IpuCommand(c.bp);  // BCLR: queues emptied, bit pointer set
    PushFifo({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 1, 2, 3, 4, 5, 6, 7, 9});
    EXPECT_EQ(IpuBp(), c.bp | 1u << 16) << "bp " << c.bp;
    EXPECT_EQ(IpuGet(kIpuTopWord, 8), c.top) << "bp " << c.bp;
  }
  // Nothing at all left: busy and no bits.
  IpuCommand(0x00000000);
  EXPECT_EQ(IpuGet(kIpuTopWord, 8), u64{1} << 63);
}

TEST_F(IpuDevice, DrainToChannelHandsOverTheQueuedStream) {
  std::vector<u8> out;
  EXPECT_EQ(IpuDrainToChannel(nullptr, 100), 0u);
  EXPECT_EQ(IpuDrainToChannel(&out, 0), 0u);
  std::vector<u8> stream(64);
  for (u32 i = 0; i < 64; ++i) stream[i] = static_cast<u8>(i);
  PushFifo(stream);  // bit buffer 2, input FIFO 2
  IpuCommand(0x40000000 | 13);
  EXPECT_EQ(IpuBp() & 0x7F, 13u);
  // From byte 1 of the front quadword (the bit offset within the byte dropped), then whole
  // quadwords while fewer than the count were appended.
  EXPECT_EQ(IpuDrainToChannel(&out, 16), 31u);
  EXPECT_EQ(out, std::vector<u8>(stream.begin() + 1, stream.begin() + 32));
  EXPECT_EQ(IpuBp(), 2u << 16) << "bp 0, the rest refilled into the bit buffer";

  // Straight from IPU_TO after the queues: the transfer ends when it has no more.
  IpuCommand(0);  // BCLR
  Data(kD, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  IpuPut(kToMadr, kD);
  IpuPut(kToQwc, 14);
  IpuPut(kToChcr, 0x101);
  out.clear();
  EXPECT_EQ(IpuDrainToChannel(&out, 12 * 16), 12u * 16);
  EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0x100u) << "two quadwords are left";
  EXPECT_EQ(IpuGet(kToQwc), 2u);
  EXPECT_EQ(IpuGet(kToMadr), kD + 12 * 16);
  out.clear();
  EXPECT_EQ(IpuDrainToChannel(&out, 1000), 32u);
  EXPECT_EQ(out[0], 13);
  EXPECT_EQ(out[16], 14);
  EXPECT_EQ(IpuGet(kToChcr) & 0x100, 0u);
  EXPECT_EQ(IpuGet(kDStatWord) & 0x10, 0x10u);
}

TEST_F(IpuDevice, ResetStateDropsTheQueuesAndTheCommandAndKeepsTheTables) {
  std::vector<u8> matrix(64);
  for (u32 i = 0; i < 64; ++i) matrix[i] = static_cast<u8>(i + 1);
  PushFifo(matrix);
  IpuCommand(0x50000000);  // SETIQ
  IpuCommand(0x90100008);  // SETTH
  IpuState().ctrl |= 0x00230000 | kEcdBit;
  PushFifo(std::vector<u8>(16, 0));
  IpuCommand(0x20000000);  // a non-intra BDEC that waits
  EXPECT_TRUE(IpuBusy());
  IpuResetState();
  EXPECT_FALSE(IpuBusy());
  EXPECT_EQ(IpuCtrl(), 0x00230000u);
  EXPECT_EQ(IpuBp(), 0u);
  EXPECT_EQ(IpuState().intra_matrix[63], 64);
  EXPECT_EQ(IpuState().th0, 8u);
  EXPECT_EQ(IpuState().th1, 0x10u);
  EXPECT_FALSE(IpuState().snapshot_valid);
}

}  // namespace
}  // namespace zo2zori::testing
