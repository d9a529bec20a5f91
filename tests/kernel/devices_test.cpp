// The device registers and DMA channel starts (STR, D_STAT, INTC_STAT, scratchpad transfers,
// faults and endless chains, notes, the kick trace, the VIF1 hand-off), the GIF_STAT guesses
// with and without the VIF1 worker, and the GS registers the EE sees (privileged registers, CSR
// and FINISH, the GS-to-EE download).
#include "host/kernel/devices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include "generated/accessors.h"
#include "host/gs/gs.h"
#include "host/gs/gs_thread.h"
#include "host/kernel/threads.h"
#include "host/kernel/vif1_worker.h"
#include "host/vu/vif.h"
#include "tests/kernel/devices_kit.h"
#include "tests/support/capture.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

using namespace std::chrono_literals;
using testing::Gate;
using testing::Get;
using testing::GifPacket;
using testing::GsRecorder;
using testing::OutputCapture;
using testing::Peek;
using testing::Put;
using testing::StoreWords;

constexpr u32 kDStat = 0x1000E010;
constexpr u32 kIntcStat = 0x1000F000;
constexpr u32 kGifStat = 0x10003020;
constexpr u32 kGifChcr = 0x1000A000;
constexpr u32 kVif1Chcr = 0x10009000;
constexpr u32 kSprFrom = 0x1000D000;
constexpr u32 kSprTo = 0x1000D400;
constexpr u32 kMadr = 0x10, kQwc = 0x20, kTadr = 0x30, kSadr = 0x80;

u32 Count(const std::string& text, const std::string& what) {
  u32 n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class Devices : public ::testing::Test {
 protected:
  void SetUp() override { InstallDevices(); }
};

// ---- channel starts ----

struct Start {
  const char* name;
  u32 base;
  u32 bit;
  u32 chcr;  // the transfer itself moves nothing (QWC 0, normal mode)
};

const Start kStarts[] = {
    {"VIF0", 0x10008000, 0, 0x101},     {"VIF1", 0x10009000, 1, 0x101}, {"GIF", 0x1000A000, 2, 0x101},
    {"SIF0", 0x1000C000, 5, 0x100},     {"SIF1", 0x1000C400, 6, 0x101}, {"SIF2", 0x1000C800, 7, 0x100},
    {"SPR_FROM", 0x1000D000, 8, 0x100}, {"SPR_TO", 0x1000D400, 9, 0x100},
};

TEST_F(Devices, AStartEndsTheChannelWithinTheWrite) {
  for (const Start& s : kStarts) {
    SCOPED_TRACE(s.name);
    S().pending_dmac = 0;
    Put(kDStat, Get(kDStat) & 0xFFFF);  // clears every status bit
    // Without STR only the register changes.
    Put(s.base, s.chcr & ~0x100u);
    EXPECT_EQ(Get(s.base), s.chcr & ~0x100u);
    EXPECT_EQ(Get(kDStat), 0u);
    EXPECT_EQ(S().pending_dmac, 0u);
    Put(s.base, s.chcr);
    EXPECT_EQ(Get(s.base), s.chcr & ~0x100u);
    EXPECT_EQ(Get(kDStat), 1u << s.bit);
    EXPECT_EQ(S().pending_dmac, 1u << s.bit);
  }
}

TEST_F(Devices, SifStartsMoveNothing) {
  // A source outside guest memory is never read.
  Put(0x1000C400 + kMadr, 0xDEAD0000);
  Put(0x1000C400 + kQwc, 5);
  Put(0x1000C400, 0x101);
  EXPECT_EQ(Get(kDStat) & 0x40, 0x40u);
  EXPECT_EQ(Get(0x1000C400 + kQwc), 5u);
}

TEST_F(Devices, DStatClearsStatusBitsAndTogglesMaskBits) {
  DmaChannelEnded(1);
  DmaChannelEnded(2);
  EXPECT_EQ(Get(kDStat), 0x6u);
  Put(kDStat, 0x2);
  EXPECT_EQ(Get(kDStat), 0x4u);
  Put(kDStat, 0x00060000);
  EXPECT_EQ(Get(kDStat), 0x00060004u);
  Put(kDStat, 0x00020000);
  EXPECT_EQ(Get(kDStat), 0x00040004u);
  Put(kDStat, 0);
  EXPECT_EQ(Get(kDStat), 0x00040004u);
  S().pending_dmac = 0;
  Put(kDStat, 0x00020000);  // unmasking raises nothing
  EXPECT_EQ(S().pending_dmac, 0u);
}

TEST_F(Devices, AnotherDevicesChannelEndsWithoutItsChcr) {
  Put(0x1000B000, 0x1);  // IPU_FROM's CHCR, no STR
  DmaChannelEnded(3);
  EXPECT_EQ(Get(kDStat), 0x8u);
  EXPECT_EQ(S().pending_dmac, 0x8u);
  EXPECT_EQ(Get(0x1000B000), 0x1u);
}

TEST_F(Devices, TheIpuChannelsAreTheIpuModels) {
  // Both start with nothing to move: the IPU model ends each at once, STR cleared, its D_STAT bit
  // set and its interrupt posted, as the device set-up's own channels end.
  Put(0x1000B400 + kQwc, 0);
  Put(0x1000B400, 0x101);
  EXPECT_EQ(Get(0x1000B400), 0x1u);
  EXPECT_EQ(Get(kDStat), 0x10u);
  Put(0x1000B000 + kQwc, 0);
  Put(0x1000B000, 0x100);
  EXPECT_EQ(Get(0x1000B000), 0x0u);
  EXPECT_EQ(Get(kDStat), 0x18u);
  EXPECT_EQ(S().pending_dmac, 0x18u);
}

TEST_F(Devices, IntcStatIsTheInterruptStatusAndClearsOnlyBits0To14) {
  g_intc_stat = 0xFFFFFFFF;
  Put(kIntcStat, 0x4);
  EXPECT_EQ(IntcStat(), 0xFFFFFFFBu);
  Put(kIntcStat, 0xFFFFFFFF);
  EXPECT_EQ(IntcStat(), 0xFFFF8000u);
  EXPECT_EQ(Get(kIntcStat), 0xFFFF8000u);  // not the word last written
}

// ---- scratchpad transfers ----

TEST_F(Devices, SprToWrapsAtTheEndOfTheScratchpad) {
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "direct");
    GuestMemory().WatchWrites(watched ? std::vector<u32>{0x01FFFFF0} : std::vector<u32>{});
    std::memset(GuestMemory().scratchpad.data(), 0, Memory::kScratchpadSize);
    const std::vector<u32> words = {1, 2, 3, 4, 5, 6, 7, 8};
    StoreWords(0x100000, words);
    Put(kSprTo + kSadr, 0x3FF0);
    Put(kSprTo + kMadr, 0x100000);
    Put(kSprTo + kQwc, 2);
    Put(kSprTo, 0x101);
    EXPECT_EQ(Peek(0x70003FF0, 4), std::vector<u32>(words.begin(), words.begin() + 4));
    EXPECT_EQ(Peek(0x70000000, 4), std::vector<u32>(words.begin() + 4, words.end()));
    EXPECT_EQ(Get(kSprTo + kSadr), 0x10u);
    EXPECT_EQ(Get(kSprTo + kQwc), 0u);
    EXPECT_EQ(Get(kSprTo + kMadr), 0x100020u);
    EXPECT_EQ(Get(kSprTo), 0x1u);
    EXPECT_EQ(g_dma_source, 0x10001Cu);
  }
  GuestMemory().WatchWrites({});
}

TEST_F(Devices, SprFromWrapsAtTheEndOfTheScratchpad) {
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "direct");
    GuestMemory().WatchWrites(watched ? std::vector<u32>{0x01FFFFF0} : std::vector<u32>{});
    StoreWords(0x70003FF0, {1, 2, 3, 4});
    StoreWords(0x70000000, {5, 6, 7, 8});
    StoreWords(0x100000, std::vector<u32>(9, 0));
    Put(kSprFrom + kSadr, 0x3FF0);
    Put(kSprFrom + kMadr, 0x100000);
    Put(kSprFrom + kQwc, 2);
    Put(kSprFrom, 0x100);
    EXPECT_EQ(Peek(0x100000, 9), (std::vector<u32>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(Get(kSprFrom + kSadr), 0x10u);
    EXPECT_EQ(Get(kSprFrom + kQwc), 0u);
    EXPECT_EQ(Get(kSprFrom + kMadr), 0x100020u);
  }
  GuestMemory().WatchWrites({});
}

TEST_F(Devices, ScratchpadTransfersTakeOnlyTheSixteenBitsOfQwc) {
  StoreWords(0x70000000, {1, 2, 3, 4, 5, 6, 7, 8});
  StoreWords(0x100000, std::vector<u32>(8, 0));
  Put(kSprFrom + kSadr, 0);
  Put(kSprFrom + kMadr, 0x100000);
  Put(kSprFrom + kQwc, 0x10001);  // the field holds 1
  Put(kSprFrom, 0x100);
  EXPECT_EQ(Peek(0x100000, 8), (std::vector<u32>{1, 2, 3, 4, 0, 0, 0, 0}));
  EXPECT_EQ(Get(kSprFrom + kMadr), 0x100010u);
  StoreWords(0x100000, {9, 10, 11, 12, 13, 14, 15, 16});
  Put(kSprTo + kSadr, 0);
  Put(kSprTo + kMadr, 0x100000);
  Put(kSprTo + kQwc, 0x10001);
  Put(kSprTo, 0x100);
  EXPECT_EQ(Peek(0x70000000, 8), (std::vector<u32>{9, 10, 11, 12, 5, 6, 7, 8}));
  EXPECT_EQ(Get(kSprTo + kSadr), 0x10u);
}

TEST_F(Devices, SprFromInChainModeCopiesNothingButEnds) {
  OutputCapture err;
  StoreWords(0x70000000, {5, 6, 7, 8});
  Put(kSprFrom + kSadr, 0x0);
  Put(kSprFrom + kMadr, 0x100000);
  Put(kSprFrom + kQwc, 1);
  Put(kSprFrom, 0x104);
  EXPECT_EQ(Peek(0x100000, 1)[0], 0u);
  EXPECT_EQ(Get(kSprFrom + kMadr), 0x100000u);
  EXPECT_EQ(Get(kSprFrom + kQwc), 1u);
  EXPECT_EQ(Get(kSprFrom + kSadr), 0u);
  EXPECT_EQ(Get(kDStat), 1u << 8);
  EXPECT_EQ(err.Text(),
            "[host] DMA SPR_FROM started: CHCR=0x00000104 MADR=0x00100000 QWC=1 TADR=0x00000000 (completed at once): "
            "chain mode is not modelled (nothing copied)\n");
}

// ---- chain walks, faults, notes ----

TEST_F(Devices, AChainTagOutsideMemoryEndsTheChannelWithANote) {
  OutputCapture err;
  Put(kGifChcr + kQwc, 0);
  Put(kGifChcr + kTadr, 0x0F000000);
  Put(kGifChcr, 0x105);
  EXPECT_EQ(Get(kGifChcr) & 0x100, 0u);
  EXPECT_EQ(Get(kDStat), 0x4u);
  EXPECT_EQ(S().pending_dmac, 0x4u);
  EXPECT_EQ(Get(kGifChcr + kTadr), 0x0F000000u);
  EXPECT_EQ(err.Text(),
            "[host] DMA GIF started: CHCR=0x00000105 MADR=0x00000000 QWC=0 TADR=0x0F000000 (completed at once): "
            "stopped: read outside memory at 0x0F000000\n");
}

TEST_F(Devices, AChainWithoutEndStopsAfter0x10000TagsAndEndsNormally) {
  OutputCapture err;
  StoreWords(0x100000, {0x20000000, 0x100000, 0, 0});  // next, to itself
  Put(kGifChcr + kQwc, 0);
  Put(kGifChcr + kTadr, 0x100000);
  Put(kGifChcr, 0x105);
  EXPECT_EQ(Get(kDStat), 0x4u);
  EXPECT_EQ(Get(kGifChcr) & 0x100, 0u);
  EXPECT_NE(err.Text().find("(completed at once): 0 quadwords, 65536 tags, stopped: the chain does not end\n"),
            std::string::npos)
      << err.Text();
}

TEST_F(Devices, AChannelIsNotedOnceAndCounted) {
  OutputCapture err;
  const std::vector<u32> packet = GifPacket(1, true, 0, 1, 1, 0x100);
  StoreWords(0x100000, packet);
  for (int i = 0; i < 3; ++i) {
    Put(kGifChcr + kMadr, 0x100000);
    Put(kGifChcr + kQwc, 2);
    Put(kGifChcr, 0x101);
  }
  EXPECT_EQ(Count(err.Text(), "[host] DMA GIF started: CHCR=0x00000101 MADR=0x00100000 QWC=2 TADR=0x00000000 "
                              "(completed at once): 2 quadwords, 0 tags\n"),
            1u)
      << err.Text();
  Put(kVif1Chcr + kQwc, 0);
  Put(kVif1Chcr, 0x101);
  Put(kVif1Chcr, 0x101);
  EXPECT_EQ(g_vif1_transfers.load(), 2u);
}

TEST_F(Devices, AVif1ChainReachesTheStreamInsideTheWriteWithoutTheWorker) {
  StoreWords(0x100000, {0x01000403, 0x07000000, 0, 0});  // STCYCL CL 3 WL 4, MARK, NOP, NOP
  Put(kVif1Chcr + kMadr, 0x100000);
  Put(kVif1Chcr + kQwc, 1);
  Put(kVif1Chcr, 0x101);
  // Read straight from the stream: no join, nothing else could have fed it.
  EXPECT_EQ(Vif1().cl, 3u);
  EXPECT_EQ(Vif1().wl, 4u);
  EXPECT_EQ(Vif1().counts[0x07], 1u);
  EXPECT_EQ(Vif1().counts[0x00], 2u);
  EXPECT_EQ(Vif0().counts[0x07], 0u);
  // The FIFO: the last word of the quadword feeds it; the first three do nothing by themselves.
  Put(0x10005000, 0x07000000);
  Put(0x10005004, 0x01000102);
  Put(0x10005008, 0);
  EXPECT_EQ(Vif1().counts[0x07], 1u);
  EXPECT_EQ(Vif1().cl, 3u);
  Put(0x1000500C, 0x07000000);
  EXPECT_EQ(Vif1().counts[0x07], 3u);
  EXPECT_EQ(Vif1().cl, 2u);
  EXPECT_EQ(Vif1().wl, 1u);
  EXPECT_EQ(Vif1().counts[0x00], 3u);
}

TEST_F(Devices, WithTheWorkerAVif1ChainIsCopiedAndFedInQueueOrder) {
  StartVif1Worker();
  // STROW (1, 2, 3, 4), then STCYCL CL 5 WL 6, NOP.
  StoreWords(0x100000, {0x30000000, 1, 2, 3, 4, 0x01000605, 0, 0});
  Gate gate;
  Vif1Run([&] { gate.Wait(); });
  gate.AwaitWaiter();
  Put(kVif1Chcr + kMadr, 0x100000);
  Put(kVif1Chcr + kQwc, 2);
  Put(kVif1Chcr, 0x101);  // returns: the chain waits in the queue behind the gate
  EXPECT_EQ(Get(kVif1Chcr) & 0x100, 0u);
  EXPECT_EQ(Get(kVif1Chcr + kQwc), 0u);
  EXPECT_EQ(Get(kVif1Chcr + kMadr), 0x100020u);
  EXPECT_EQ(Get(kDStat), 0x2u);
  EXPECT_EQ(g_chain_words.load(), 8u);
  EXPECT_TRUE(Vif1Busy());
  // The chain was copied at the start: changing guest memory now does not reach the stream.
  StoreWords(0x100000, {0x30000000, 9, 9, 9, 9, 0x01000909, 0, 0});
  // A job queued after the chain sees the chain's effect: the worker keeps queue order.
  u32 seen_row = 0, seen_cl = 0;
  Vif1Run([&] {
    seen_row = Vif1().row[3];
    seen_cl = Vif1().cl;
  });
  gate.Open();
  JoinVif1();
  EXPECT_EQ(seen_row, 4u);
  EXPECT_EQ(seen_cl, 5u);
  EXPECT_EQ(Vif1().row[0], 1u);
  EXPECT_EQ(Vif1().wl, 6u);
  EXPECT_EQ(Vif1().counts[0x30], 1u);
}

// Runs in a process of its own with ZO2ZORI_TRACE_KICKS=0 (read once per process).
TEST_F(Devices, KickTraceNamesTheCallChain) {
  if (std::getenv("ZO2ZORI_TRACE_KICKS") == nullptr) GTEST_SKIP() << "runs with ZO2ZORI_TRACE_KICKS set";
  std::vector<u32>& calls = *CurrentCalls();
  calls = {0x00100000, 0x00100100};
  OutputCapture err;
  Put(kGifChcr + kQwc, 0);
  Put(kGifChcr, 0x101);
  Put(0x1000C000, 0x100);  // a SIF channel is not traced
  S().frame = 1;
  Put(kGifChcr, 0x101);  // not the frame
  calls.clear();
  EXPECT_NE(err.Text().find("[kick] GIF MADR=0x00000000 QWC=0 CHCR=0x00000101 <- 00100000 00100100\n"),
            std::string::npos)
      << err.Text();
  EXPECT_EQ(Count(err.Text(), "[kick]"), 1u);
}

// ---- GIF_STAT guesses ----

TEST(Guessable, OnlyAFourByteReadOfGifStat) {
  EXPECT_TRUE(Vif1Guessable(kGifStat, 4));
  EXPECT_FALSE(Vif1Guessable(kGifStat, 8));
  EXPECT_FALSE(Vif1Guessable(kGifStat + 4, 4));
  EXPECT_FALSE(Vif1Guessable(0x10003000, 4));
}

class Guesses : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallDevices();
    StartVif1Worker();
  }
  void Mask(bool on) {
    Vif1Run([on] { Vif1().mskpath3_hook(on); });
  }
  // A read the worker has caught up with: the shadow learns the real value.
  u32 SettledRead() {
    JoinVif1();
    return Get(kGifStat);
  }
  // Holds the worker until Open.
  void Hold() {
    Gate* gate = &gates_.emplace_back();
    Vif1Run([gate] { gate->Wait(); });
    gate->AwaitWaiter();
  }
  void Open() { gates_.back().Open(); }

  std::list<Gate> gates_;
};

TEST_F(Guesses, AReadWhileTheWorkerIsBusyIsGuessedAndTheNextOneWaits) {
  Mask(true);
  EXPECT_EQ(SettledRead(), 0x2u);
  Hold();
  EXPECT_EQ(Get(kGifStat), 0x2u);  // the worker is held: only a guess can answer
  std::atomic<bool> answered{false};
  std::atomic<u32> value{0};
  std::thread reader([&] {
    value = Get(kGifStat);
    answered = true;
  });
  std::this_thread::sleep_for(30ms);
  EXPECT_FALSE(answered.load()) << "a second guess in a row";
  Open();
  reader.join();
  EXPECT_EQ(value.load(), 0x2u);
  JoinVif1();
  EXPECT_EQ(g_guesses.load(), 1u);
  EXPECT_EQ(g_wrong.load(), 0u);
}

TEST_F(Guesses, AWrongGuessTurnsGuessingOff) {
  EXPECT_EQ(SettledRead(), 0u);
  OutputCapture err;
  Hold();
  Mask(true);  // the shadow cannot know: no FIFO write, no channel start
  EXPECT_EQ(Get(kGifStat), 0u);
  Open();
  JoinVif1();
  EXPECT_EQ(err.Text(), "[vif1] GIF_STAT guessed 0x00000000, held 0x00000002: no more guesses\n");
  EXPECT_EQ(g_wrong.load(), 1u);
  // From now on every read waits.
  EXPECT_EQ(SettledRead(), 0x2u);
  Hold();
  std::atomic<bool> answered{false};
  std::thread reader([&] {
    Get(kGifStat);
    answered = true;
  });
  std::this_thread::sleep_for(30ms);
  EXPECT_FALSE(answered.load()) << "guessed after a wrong guess";
  Open();
  reader.join();
  EXPECT_EQ(g_guesses.load(), 1u);
}

TEST_F(Guesses, AGifResetClearsMaskAndCountInTheShadowBeforeItsJobRuns) {
  Mask(true);
  const std::vector<u32> packet = GifPacket(1, true, 0, 1, 1, 0x100);
  StoreWords(0x100000, packet);
  Put(kGifChcr + kMadr, 0x100000);
  Put(kGifChcr + kQwc, 2);
  Put(kGifChcr, 0x101);
  EXPECT_EQ(SettledRead(), 0x02000002u);  // masked, 2 quadwords held
  Hold();
  Put(0x10003000, 1);
  EXPECT_EQ(Get(kGifStat), 0u);
  Open();
  EXPECT_EQ(SettledRead(), 0u);
  EXPECT_EQ(g_wrong.load(), 0u);
}

TEST_F(Guesses, AGifStartWhileMaskedPredictsTheCount) {
  Mask(true);
  EXPECT_EQ(SettledRead(), 0x2u);
  StoreWords(0x100000, GifPacket(19, true, 0, 1, 19, 0x100));  // 20 quadwords
  Hold();
  Put(kGifChcr + kMadr, 0x100000);
  Put(kGifChcr + kQwc, 20);
  Put(kGifChcr, 0x101);
  EXPECT_EQ(Get(kGifStat), 0x10000002u);
  Open();
  EXPECT_EQ(SettledRead(), 0x10000002u);
  EXPECT_EQ(g_wrong.load(), 0u);
}

TEST_F(Guesses, AMskpath3WrittenToTheFifoIsPredicted) {
  EXPECT_EQ(SettledRead(), 0u);
  Hold();
  StoreWords(0x10005000, {0, 0, 0, 0x06008000});  // NOP, NOP, NOP, MSKPATH3 on
  EXPECT_EQ(Get(kGifStat), 0x2u);
  Open();
  JoinVif1();
  EXPECT_EQ(Vif1().counts[0x06], 1u);  // the stream read the code on the worker
  EXPECT_EQ(SettledRead(), 0x2u);     // and the prediction held
  EXPECT_EQ(g_wrong.load(), 0u);
}

TEST_F(Guesses, AFifoCodeThatIsNotPredictedStopsGuessingUntilARealRead) {
  EXPECT_EQ(SettledRead(), 0u);
  Hold();
  StoreWords(0x10005000, {0, 0, 0, 0x6C000000});  // UNPACK
  std::atomic<bool> answered{false};
  std::thread reader([&] {
    try {
      Get(kGifStat);
    } catch (const Unimplemented&) {
      // the FIFO job's failure, handed to the join that waited
    }
    answered = true;
  });
  std::this_thread::sleep_for(30ms);
  EXPECT_FALSE(answered.load()) << "a read was guessed with the shadow unknown";
  Open();
  reader.join();
  EXPECT_EQ(g_guesses.load(), 0u);
}

TEST(GuessChecks, WithoutTheWorkerEveryOtherReadIsComparedAndMismatchesArePrinted) {
  InstallDevices();
  SetCheckGuesses(true);
  OutputCapture err;
  EXPECT_EQ(Get(kGifStat), 0u);  // the shadow is unknown: not compared
  EXPECT_EQ(Get(kGifStat), 0u);  // compared
  EXPECT_EQ(Get(kGifStat), 0u);  // not compared: every other read
  EXPECT_EQ(Get(kGifStat), 0u);  // compared
  EXPECT_EQ(g_guesses.load(), 2u);
  EXPECT_EQ(g_wrong.load(), 0u);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(Get(kGifStat), (i & 1) != 0 ? 0x2u : 0u);
    Vif1().mskpath3_hook((i & 1) == 0);
    // Compared against the value before the change: a mismatch, and never the predicted value.
    EXPECT_EQ(Get(kGifStat), (i & 1) == 0 ? 0x2u : 0u);
  }
  EXPECT_EQ(g_guesses.load(), 42u);
  EXPECT_EQ(g_wrong.load(), 40u);
  EXPECT_EQ(Count(err.Text(), "[check] GIF_STAT would have been guessed "), 32u);
  EXPECT_NE(err.Text().find("[check] GIF_STAT would have been guessed 0x00000000, holds 0x00000002\n"),
            std::string::npos);
  // A FIFO code the shadow cannot follow (an UNPACK, its first three data words): the next read
  // is not compared.
  StoreWords(0x10005000, {0x6C000000, 0, 0, 0});
  EXPECT_EQ(Vif1().counts[0x6C], 1u);
  EXPECT_EQ(Vif1().words_left, 1024u - 3u);
  Get(kGifStat);
  EXPECT_EQ(g_guesses.load(), 42u);
}

// ---- GS host registers ----

TEST_F(Devices, PrivilegedRegistersReachTheGsWithTheirWholeValue) {
  GsRecorder gs;
  const u32 registers[] = {0x12000000, 0x12000020, 0x12000070, 0x12000080, 0x12000090, 0x120000A0, 0x120000E0};
  for (const u32 address : registers) {
    GuestMemory().Write(address, 0x1122334455667788ull + address, 8);
  }
  GuestMemory().Write(0x12000070, 0x99, 4);  // the low word alone: the high word stays
  GuestMemory().Write(0x12000010, 5, 8);     // SMODE1 has no handler
  const std::vector<GsRecorder::Record> writes = gs.Privileged();
  ASSERT_EQ(writes.size(), 2 * std::size(registers) + 1);
  for (size_t i = 0; i < std::size(registers); ++i) {
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(writes[2 * i + k].address, registers[i]);
      EXPECT_EQ(writes[2 * i + k].value, 0x1122334455667788ull + registers[i]);
    }
  }
  EXPECT_EQ(writes.back().address, 0x12000070u);
  EXPECT_EQ(writes.back().value, ((0x1122334455667788ull + 0x12000070) & 0xFFFFFFFF00000000ull) | 0x99);
}

TEST_F(Devices, CsrShowsVsintTheFieldAndFinishAsTheGsReachesIt) {
  StartGsThread();
  S().frame = 1;
  EXPECT_EQ(Get(0x12001000) & 0x200A, 0x2008u);
  S().frame = 2;
  EXPECT_EQ(Get(0x12001000) & 0x200A, 0x8u);
  // The guest clears FINISH, then sends a FINISH packet; the GS has it only once it is consumed.
  Put(0x12001000, 0x2);
  EXPECT_EQ(Get(0x12001000) & 0x2, 0u);
  const u32 finish[] = {0x8001, 0x10000000, 0xE, 0, 0, 0, 0x61, 0};  // A+D: FINISH
  GsWords(3, finish, 8, 0xFFFFFFFF);
  EXPECT_EQ(Get(0x12001000) & 0x2, 0x2u);
  EXPECT_EQ(Get(0x12001000) & 0x2, 0x2u);  // reported again
  Put(0x12001000, 0x200);                  // RESET drops it
  EXPECT_EQ(Get(0x12001000) & 0x2, 0u);
  StopGsThread();
}

TEST_F(Devices, TheVif1FifoReadsWhatTheGsDownloaded) {
  // FIFO reads without FDR see the words last written there.
  Put(0x10005004, 0xABCD);
  EXPECT_EQ(Get(0x10005004), 0xABCDu);
  gs::HostReadback& rb = gs::TheGs().host_readback;
  rb.bytes.resize(40);
  for (u32 i = 0; i < 40; ++i) rb.bytes[i] = static_cast<u8>(i + 1);
  rb.position = 0;
  Put(0x10003C00, 0x800000);  // VIF1_STAT: FDR
  Put(0x12001040, 1);         // BUSDIR: GS to host
  EXPECT_EQ(Get(0x10003C00), 0x02800000u);  // FDR and FQC 2
  u32 expected[8];
  std::memcpy(expected, rb.bytes.data(), 32);
  for (u32 q = 0; q < 2; ++q) {
    for (u32 w = 0; w < 4; ++w) EXPECT_EQ(Get(0x10005000 + 4 * w), expected[4 * q + w]) << q << " " << w;
  }
  EXPECT_EQ(Get(0x10005000), 0u);  // 8 bytes left: not a quadword, and left in place
  EXPECT_EQ(rb.bytes.size(), 40u);
  EXPECT_EQ(rb.position, 32u);
  EXPECT_EQ(Get(0x10003C00), 0x00800000u);
  Put(0x12001040, 0);  // back to host-to-GS: the rest is dropped
  EXPECT_TRUE(rb.bytes.empty());
  Put(0x10003C00, 0);
  EXPECT_EQ(Get(0x10003C00), 0u);
}

TEST_F(Devices, DoublewordReadsOfTheVif1FifoGiveEachQuadwordInTwoHalves) {
  gs::HostReadback& rb = gs::TheGs().host_readback;
  rb.bytes.resize(32);
  for (u32 i = 0; i < 32; ++i) rb.bytes[i] = static_cast<u8>(0x10 + i);
  rb.position = 0;
  Put(0x10003C00, 0x800000);
  Put(0x12001040, 1);
  Memory& m = GuestMemory();
  EXPECT_EQ(m.Read(0x10005000, 8), 0x1716151413121110ull);
  EXPECT_EQ(m.Read(0x10005008, 8), 0x1F1E1D1C1B1A1918ull);
  EXPECT_EQ(generated::ReadU64(0x10005000), 0x2726252423222120ull) << "the next quadword";
  EXPECT_EQ(generated::ReadU64(0x10005008), 0x2F2E2D2C2B2A2928ull);
  EXPECT_TRUE(rb.bytes.empty()) << "all read";
  Put(0x12001040, 0);
  Put(0x10003C00, 0);
}

TEST_F(Devices, ADownloadIsBoundedByTheQwcFieldAndZeroFilled) {
  OutputCapture err;
  gs::HostReadback& rb = gs::TheGs().host_readback;
  rb.bytes.assign(48, 0x5A);
  rb.position = 0;
  std::memset(GuestMemory().ram.data() + 0x100000, 0xAA, 0x200000);
  Put(kVif1Chcr + kMadr, 0x100000);
  Put(kVif1Chcr + kQwc, 0x10005);  // the field holds 5
  Put(kVif1Chcr, 0x100);           // DIR clear: from the GS
  const u8* ram = GuestMemory().ram.data();
  EXPECT_EQ(ram[0x100000], 0x5A);
  EXPECT_EQ(ram[0x10002F], 0x5A);
  EXPECT_EQ(ram[0x100030], 0x00);
  EXPECT_EQ(ram[0x10004F], 0x00);
  EXPECT_EQ(ram[0x100050], 0xAA);
  EXPECT_EQ(ram[0x1FFFFF], 0xAA);
  EXPECT_EQ(Get(kVif1Chcr + kQwc), 0u);
  EXPECT_EQ(Get(kVif1Chcr + kMadr), 0x100050u);
  EXPECT_EQ(Get(kDStat), 0x2u);
  EXPECT_NE(err.Text().find("(completed at once): 3/5 quadwords from GS to 0x00100000\n"), std::string::npos)
      << err.Text();
}

TEST_F(Devices, ADownloadToTheScratchpadWraps) {
  OutputCapture err;
  gs::HostReadback& rb = gs::TheGs().host_readback;
  rb.bytes.resize(32);
  for (u32 i = 0; i < 32; ++i) rb.bytes[i] = static_cast<u8>(i);
  rb.position = 0;
  Put(kVif1Chcr + kMadr, 0x80003FF0);
  Put(kVif1Chcr + kQwc, 2);
  Put(kVif1Chcr, 0x100);
  const u8* spr = GuestMemory().scratchpad.data();
  EXPECT_EQ(spr[0x3FF0], 0);
  EXPECT_EQ(spr[0x3FFF], 15);
  EXPECT_EQ(spr[0x0000], 16);
  EXPECT_EQ(spr[0x000F], 31);
  EXPECT_EQ(Get(kVif1Chcr + kMadr), 0x80004010u);
  EXPECT_NE(err.Text().find("2/2 quadwords from GS to SPR 0x00003FF0\n"), std::string::npos) << err.Text();
}

}  // namespace
}  // namespace zo2zori
