// The main road end to end: a VIF1 DMA chain of cnt tags with the tag transfer on carries BASE,
// OFFSET, STCYCL, an UNPACK with FLG, the MPG of a small VU1 program and its MSCAL; the program,
// interpreted, finds its data through TOP, computes, and XGKICKs a GIF packet built from the
// unpacked data. The packet reaches a capture sink through SendDmaBlocks, through
// CollectDmaChain fed piece by piece (on the VIF1 worker too), and the GS feed through a VIF1
// channel start, with and without the worker.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "host/kernel/devices.h"
#include "host/kernel/vif1_worker.h"
#include "host/vu/dma.h"
#include "host/vu/vif.h"
#include "host/vu/vu_jit.h"
#include "tests/kernel/devices_kit.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vif_kit.h"
#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

// The counts of compiled pairs below are those of programs compiled before their first run.
const bool kCompileAtFirstRun = (SetJitInterpretedRuns(0), true);

using namespace testing::vif;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;
using testing::GifTag;
using testing::GsRecorder;
using testing::vu::Bits;
using testing::vu::kXYZW;

constexpr u32 kChain = 0x100000;
constexpr u32 kVif1Chcr = 0x10009000;
constexpr u32 kVif1Tadr = 0x10009030;

// A packet of two quadwords: the sum and the product of the two unpacked vectors.
//   0x00  XTOP VI2                 NOP
//   0x08  LQ VF1, 1(VI2)           NOP
//   0x10  LQ VF2, 2(VI2)           NOP
//   0x18  LQ VF4, 0(VI2)           NOP
//   0x20  NOP                      ADD VF3, VF1, VF2
//   0x28  NOP                      MUL VF5, VF1, VF2
//   0x30  SQ VF4, 3(VI2)           NOP
//   0x38  SQ VF3, 4(VI2)           NOP
//   0x40  SQ VF5, 5(VI2)           NOP
//   0x48  IADDIU VI1, VI2, 3       NOP
//   0x50  XGKICK VI1               NOP [E]
//   0x58  NOP                      NOP
std::vector<u32> Program() {
  const testing::vu::Pair pairs[] = {
      {lo::Xtop(2), up::Nop()},
      {lo::Lq(kXYZW, 1, 2, 1), up::Nop()},
      {lo::Lq(kXYZW, 2, 2, 2), up::Nop()},
      {lo::Lq(kXYZW, 4, 2, 0), up::Nop()},
      {lo::Nop(), up::Add(kXYZW, 3, 1, 2)},
      {lo::Nop(), up::Mul(kXYZW, 5, 1, 2)},
      {lo::Sq(kXYZW, 4, 2, 3), up::Nop()},
      {lo::Sq(kXYZW, 3, 2, 4), up::Nop()},
      {lo::Sq(kXYZW, 5, 2, 5), up::Nop()},
      {lo::Iaddiu(1, 2, 3), up::Nop()},
      {lo::Xgkick(1), up::Nop() | up::kE},
      {lo::Nop(), up::Nop()},
  };
  std::vector<u32> words;
  for (const auto& p : pairs) {
    words.push_back(p.lower);
    words.push_back(p.upper);
  }
  return words;
}

std::vector<u32> Floats(std::initializer_list<float> values) {
  std::vector<u32> out;
  for (const float f : values) out.push_back(Bits(f));
  return out;
}

// The GIF tag (one loop of two NOP registers) and the two vectors, as the UNPACK carries them.
std::vector<u32> Vertices() {
  return Join({GifTag(1, true, 0, 2), Floats({1, 2, 3, 4}), Floats({10, 20, 30, 40})});
}

std::vector<u32> Expected() {
  return Join({GifTag(1, true, 0, 2), Floats({11, 22, 33, 44}), Floats({10, 40, 90, 160})});
}

// A tag quadword: QWC, ID and the two words the tag transfer hands to the VIF.
std::vector<u32> Tag(u32 qwc, u32 id, u32 code0, u32 code1) { return {qwc | id << 28, 0, code0, code1}; }

// The chain in EE RAM: four tags, the last an end tag.
void LayChain() {
  const std::vector<u32> program = Program();
  const std::vector<u32> chain = Join({
      // clang-format off
      Tag(0, 1, Base(0x100), Offset(0x80)),                    // cnt, tag only: TOPS = 0x100
      Tag(3, 1, Stcycl(4, 4), Unpack(0xC, 3, 0, false, false, true)),  // the UNPACK's data follows
      Vertices(),
      Tag(static_cast<u32>(program.size() / 4), 1, Nop(), Code(0x4A, static_cast<u32>(program.size() / 2), 0)),
      program,
      Tag(0, 7, Flush(), Mscal(0)),
      // clang-format on
  });
  testing::StoreWords(kChain, chain);
}

DmaChannelState Channel() { return DmaChannelState{0x45, 0, 0, kChain, 0, 0}; }  // chain mode, tag transfer

// What the unit and the stream hold after the chain.
void ExpectTheRun() {
  Vu& vu = Vu1();
  EXPECT_EQ(vu.pairs, 12u);
  EXPECT_EQ(vu.aot_pairs, 0u);
  EXPECT_EQ(vu.kicks, 1u);
  EXPECT_EQ(vu.top, 0x100u);
  EXPECT_EQ(Vif1().tops, 0x180u);
  EXPECT_EQ(vu.Quad(0x101)[3], Bits(4));  // the unpacked data at TOPS
  EXPECT_EQ(Vif1().Summary(),
            " NOP 1 STCYCL 1 OFFSET 1 BASE 1 FLUSH 1 MSCAL 1 MPG 1 UNPACK 1; VU: 12 instruction pairs (0 AOT, 12 JIT: "
            "0 "
            "entered, 0 stale, 0 MB checked), 1 XGKICKs; started at 0x0 x1");
}

class Demo : public ::testing::Test {
 protected:
  void SetUp() override {
    VifStream& vif = Vif1();
    vif.vu = &Vu1();
    vif.is_vif1 = true;
    Vu1().packet_sink = [this](const u32* words, u32 count) { kicked_.insert(kicked_.end(), words, words + count); };
    LayChain();
  }

  std::vector<u32> kicked_;
};

TEST_F(Demo, SendDmaBlocksFeedsTheStreamAndThePacketReachesTheSink) {
  DmaChannelState ch = Channel();
  const DmaOutcome out = SendDmaBlocks(
      ch, [](const u32* w, u32 n, u32 source) { Vif1().Words(w, n, source); }, 65536, true);
  EXPECT_TRUE(out.ended);
  EXPECT_EQ(out.tags, 4u);
  EXPECT_EQ(out.quadwords, 9u);
  EXPECT_EQ(kicked_, Expected());
  ExpectTheRun();
}

class CollectedDemo : public Demo, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Feeding, CollectedDemo, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "OnTheWorker" : "OnTheEeThread";
});

TEST_P(CollectedDemo, TheCollectedChainFedPieceByPieceGivesTheSame) {
  if (GetParam()) StartVif1Worker();
  DmaChannelState ch = Channel();
  std::vector<u32> words;
  std::vector<DmaSpan> spans;
  const DmaOutcome out = CollectDmaChain(ch, words, spans, 65536, true);
  EXPECT_TRUE(out.ended);
  EXPECT_EQ(spans.size(), 4u);
  // As the VIF1 worker feeds a chain copy.
  Vif1Run([words, spans] {
    const u32* at = words.data();
    for (const DmaSpan& span : spans) {
      Vif1().Words(at, span.first, span.second);
      at += span.first;
    }
  });
  JoinVif1();
  EXPECT_EQ(kicked_, Expected());
  ExpectTheRun();
}

class DemoChannel : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    InstallDevices();
    if (GetParam()) StartVif1Worker();
    LayChain();
  }

  GsRecorder gs_;
};

INSTANTIATE_TEST_SUITE_P(Feeding, DemoChannel, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "OnTheWorker" : "OnTheEeThread";
});

TEST_P(DemoChannel, AVif1ChannelStartSendsThePacketToGifPath1) {
  testing::Put(kVif1Tadr, kChain);
  testing::Put(kVif1Chcr, 0x145);
  JoinVif1();
  EXPECT_EQ(gs_.Words(1), Expected());
  EXPECT_TRUE(gs_.Words(2).empty());
  EXPECT_EQ(testing::Get(kVif1Chcr) & 0x100, 0u);
  ExpectTheRun();
}

}  // namespace
}  // namespace zo2zori
