// The GIF paths as the GS sees them (its stream record): PATH3 held while VIF1 masks it and
// released a packet at a time at the unmask, whole at FLUSHA, a GIF reset or a frame end; packets
// split over DMA pieces and over spans; the tag sizes of PACKED, REGLIST and IMAGE; FQC while
// held; the PATH2 filter; VU1's XGKICK output as PATH1. Each case runs with and without the VIF1
// worker: with it, the VIF1 hooks are called from worker jobs, as the VIF1 stream calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "host/kernel/vif1_worker.h"
#include "host/vu/vif.h"
#include "tests/kernel/devices_kit.h"
#include "tests/support/capture.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using testing::GifPacket;
using testing::GsRecorder;
using testing::Put;
using testing::StoreWords;

constexpr u32 kGifChcr = 0x1000A000;
constexpr u32 kGifMadr = 0x1000A010;
constexpr u32 kGifQwc = 0x1000A020;
constexpr u32 kGifTadr = 0x1000A030;
constexpr u32 kGifStat = 0x10003020;
constexpr u32 kM3p = 0x2;
constexpr u32 kFqc = 0x1F000000;

std::vector<u32> Join(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const std::vector<u32>& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The GIF channel in normal mode over words laid at address.
void SendGif(u32 address, const std::vector<u32>& words) {
  StoreWords(address, words);
  Put(kGifMadr, address);
  Put(kGifQwc, static_cast<u32>(words.size() / 4));
  Put(kGifChcr, 0x101);
}

// The VIF1 stream's calls, on the thread that feeds the GIF.
void Mask(bool masked) {
  Vif1Run([masked] { Vif1().mskpath3_hook(masked); });
}
void FlushA() {
  Vif1Run([] { Vif1().flusha_hook("FLUSHA"); });
}

// GIF_STAT after all queued work.
u32 GifStat() {
  JoinVif1();
  return testing::Get(kGifStat);
}

class Path3 : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    InstallDevices();
    if (GetParam()) StartVif1Worker();
  }

  std::vector<u32> Sent() {
    JoinVif1();
    return gs_.Words(3);
  }

  GsRecorder gs_;
};

INSTANTIATE_TEST_SUITE_P(Feeding, Path3, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "OnTheWorker" : "OnTheEeThread";
});

TEST_P(Path3, UnmaskedDataGoesStraightToTheGs) {
  const std::vector<u32> p = GifPacket(1, true, 0, 1, 1, 0x100);
  SendGif(0x100000, p);
  EXPECT_EQ(Sent(), p);
  EXPECT_EQ(GifStat() & (kM3p | kFqc), 0u);
}

struct Releaser {
  const char* name;
  void (*release)();
};

const Releaser kReleasers[] = {
    {"FLUSHA", FlushA},
    {"GIF reset", [] { Put(0x10003000, 1); }},
    {"frame end", [] { Vif1Run(ReleaseHeldPath3AtFrameEnd); }},
};

TEST_P(Path3, TheUnmaskReleasesTheFirstPacketAndTheRestWaitsForTheNextRelease) {
  const std::vector<u32> p1 = GifPacket(2, true, 1, 2, 2, 0x1000);  // REGLIST 2 x 2: 2 quadwords
  const std::vector<u32> p2 = GifPacket(1, true, 0, 1, 1, 0x2000);
  for (const Releaser& r : kReleasers) {
    SCOPED_TRACE(r.name);
    const size_t before = gs_.Words(3).size();
    Mask(true);
    SendGif(0x100000, Join({p1, p2}));
    EXPECT_EQ(Sent().size(), before);
    EXPECT_EQ(GifStat() & (kM3p | kFqc), kM3p | (5u << 24));  // 5 quadwords in the GIF
    FlushA();  // FLUSHA releases nothing while PATH3 is masked
    EXPECT_EQ(Sent().size(), before);
    Mask(false);
    std::vector<u32> sent = Sent();
    EXPECT_EQ(std::vector<u32>(sent.begin() + before, sent.end()), p1);
    EXPECT_EQ(GifStat() & (kM3p | kFqc), 0u);
    r.release();
    sent = Sent();
    EXPECT_EQ(std::vector<u32>(sent.begin() + before, sent.end()), Join({p1, p2}));
  }
}

TEST_P(Path3, NewDataQueuesBehindHeldDataEvenWhenUnmasked) {
  const std::vector<u32> a1 = GifPacket(1, true, 0, 1, 1, 0x100);
  const std::vector<u32> a2 = GifPacket(1, true, 0, 2, 2, 0x200);
  const std::vector<u32> b = GifPacket(1, true, 0, 1, 1, 0x300);
  Mask(true);
  SendGif(0x100000, Join({a1, a2}));
  Mask(false);
  SendGif(0x110000, b);
  EXPECT_EQ(Sent(), a1);
  FlushA();
  EXPECT_EQ(Sent(), Join({a1, a2, b}));
}

TEST_P(Path3, APacketSplitOverTwoPiecesIsReleasedAtItsEopAndASpanIsSplit) {
  // P1 (PACKED, 2 registers: 3 quadwords) and P2 (2 quadwords): a cnt tag carries P1's tag and
  // first quadword, a ref tag P1's second quadword and all of P2.
  const std::vector<u32> p1 = GifPacket(1, true, 0, 2, 2, 0x1000);
  const std::vector<u32> p2 = GifPacket(1, true, 0, 1, 1, 0x2000);
  const std::vector<u32> rest = Join({std::vector<u32>(p1.begin() + 8, p1.end()), p2});
  StoreWords(0x200000, {0x10000002, 0, 0, 0});  // cnt, 2 quadwords
  StoreWords(0x200010, std::vector<u32>(p1.begin(), p1.begin() + 8));
  StoreWords(0x200030, {0x30000003, 0x300000, 0, 0});  // ref, 3 quadwords at 0x300000
  StoreWords(0x200040, {0x70000000, 0, 0, 0});         // end
  StoreWords(0x300000, rest);
  Mask(true);
  Put(kGifQwc, 0);
  Put(kGifTadr, 0x200000);
  Put(kGifChcr, 0x105);
  EXPECT_TRUE(Sent().empty());
  Mask(false);
  EXPECT_EQ(Sent(), p1);
  FlushA();
  EXPECT_EQ(Sent(), Join({p1, p2}));
}

TEST_P(Path3, TagSizesOfPackedReglistAndImage) {
  // One packet of three tags: REGLIST NLOOP 3 NREG 3 (5 quadwords), IMAGE NLOOP 2 (2), PACKED
  // NLOOP 1 NREG 0 (16 registers: 16) with EOP; then a second packet.
  const std::vector<u32> first = Join({GifPacket(3, false, 1, 3, 5, 0x100), GifPacket(2, false, 2, 1, 2, 0x200),
                                       GifPacket(1, true, 0, 0, 16, 0x300)});
  const std::vector<u32> second = GifPacket(1, true, 0, 1, 1, 0x400);
  ASSERT_EQ(first.size(), 4u * (1 + 5 + 1 + 2 + 1 + 16));
  Mask(true);
  SendGif(0x100000, Join({first, second}));
  EXPECT_EQ(GifStat() & kFqc, 16u << 24);  // 28 quadwords: FQC shows at most 16
  Mask(false);
  EXPECT_EQ(Sent(), first);
  FlushA();
  EXPECT_EQ(Sent(), Join({first, second}));
}

TEST_P(Path3, AHeldPacketCutShortIsReleasedWholeAtTheUnmask) {
  // A PACKED tag of 4 quadwords of which only 2 arrived.
  const std::vector<u32> cut = GifPacket(4, true, 0, 1, 2, 0x100);
  Mask(true);
  SendGif(0x100000, cut);
  Mask(false);
  EXPECT_EQ(Sent(), cut);
}

TEST_P(Path3, XgkickOutputIsPath1WhateverTheMask) {
  Mask(true);
  const std::vector<u32> packet = GifPacket(1, true, 0, 1, 1, 0x500);
  Vif1Run([packet] {
    Vu1().packet_sink(packet.data(), static_cast<u32>(packet.size()));
    Vu1().qword_sink(0x8000, 0);  // a tag of no loops, as one quadword
  });
  JoinVif1();
  EXPECT_EQ(gs_.Words(1), packet);
  EXPECT_EQ(gs::TheGs().gif.tags[1], 2u);
  EXPECT_TRUE(gs_.Words(3).empty());
}

TEST_P(Path3, ThePath2FilterChangesWhatTheGsSeesButNotGuestMemory) {
  const std::vector<u32> words = {0x8001, 0x10000000, 0xE, 0, 5, 6, 0x7F, 8};  // a tag and an A+D NOP
  StoreWords(0x100000, words);
  bool active = true;
  u32 calls = 0;
  SetPath2Filter([&calls](u32* w, u32 count, u32 source) {
    ++calls;
    EXPECT_EQ(source, 0x100000u);
    for (u32 i = 4; i < count; ++i) w[i] += 0x100;
  });
  SetPath2FilterActive([&active] { return active; });
  std::vector<u32> filtered = words;
  for (size_t i = 4; i < filtered.size(); ++i) filtered[i] += 0x100;
  const u32* guest = reinterpret_cast<const u32*>(GuestMemory().Translate(0x100000, 32));

  // On the EE thread the words may be guest memory: the filter works on a copy.
  Vif1().direct_block_hook(guest, 8, 0x100000);
  EXPECT_EQ(gs_.Words(2), filtered);
  EXPECT_EQ(testing::Peek(0x100000, 8), words);
  // Switched off, or words without a guest address: unchanged, the filter not called.
  active = false;
  Vif1().direct_block_hook(guest, 8, 0x100000);
  active = true;
  Vif1().direct_block_hook(guest, 8, 0xFFFFFFFF);
  EXPECT_EQ(calls, 1u);
  EXPECT_EQ(gs_.Words(2), Join({filtered, words, words}));
  EXPECT_EQ(testing::Peek(0x100000, 8), words);

  // On the worker the words are the worker's own copy: filtered in place.
  if (GetParam()) {
    std::vector<u32> copy = words;
    Vif1Run([&copy] { Vif1().direct_block_hook(copy.data(), 8, 0x100000); });
    JoinVif1();
    EXPECT_EQ(copy, filtered);
    EXPECT_EQ(gs_.Words(2), Join({filtered, words, words, filtered}));
  }
}

TEST_P(Path3, DirectSingleWordsAreGifPath2) {
  Vif1Run([] {
    for (const u32 w : {0x8000u, 0u, 0u, 0u}) Vif1().direct_word_hook(w);
  });
  JoinVif1();
  EXPECT_EQ(gs::TheGs().gif.tags[2], 1u);
}

TEST(Path3Trace, TheMaskAndFlushaLinesShowTheHeldWords) {
  InstallDevices();
  gs::TheGs().trace_on = true;
  testing::OutputCapture err;
  Vif1().mskpath3_hook(true);
  SendGif(0x100000, GifPacket(1, true, 0, 1, 1, 0x100));
  Vif1().flusha_hook("FLUSHA");
  Vif1().mskpath3_hook(false);
  Vif1().flusha_hook("FLUSHA");
  const std::string text = err.Text();
  gs::TheGs().trace_on = false;
  EXPECT_NE(text.find("[vif1] MSKPATH3 1, 0 PATH3 words held\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[vif1] FLUSHA, 8 PATH3 words held\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[vif1] MSKPATH3 0, 8 PATH3 words held\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[vif1] FLUSHA, 0 PATH3 words held\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[dma] DMA GIF started: CHCR=0x00000101 MADR=0x00100000 QWC=2"), std::string::npos) << text;
}

}  // namespace
}  // namespace zo2zori
