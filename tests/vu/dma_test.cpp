// DMA source chains: the tag table, resumed chains, the call stack, the tag transfer, IRQ stops,
// scratchpad addresses, the collector's spans, the tag limit and faults, on both walkers; and a
// differential test of the fast walker against the reference walker over seeded random chains.
#include "host/vu/dma.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

// The mode sits in bits 2-3 of CHCR, so 0x4 selects mode 1, and a state built with 0 there is a
// plain block transfer that reads no tags.
constexpr u32 kChain = 0x4;  // CHCR MOD 1
constexpr u32 kTte = 0x40;
constexpr u32 kTie = 0x80;

// The call-stack depth sits in bits 4-5 of CHCR, which is why the tests set it with `asp << 4`.
u32 Asp(const DmaChannelState& ch) { return (ch.chcr >> 4) & 3; }

// Which walker SendDmaBlocks uses in this process.
bool FastSelected() {
  // An unset variable means the fast walker. Only the exact strings "0" and "off" select the
  // reference walker, so "OFF" or an empty value still counts as fast.
  const char* value = std::getenv("ZO2ZORI_DMA_FAST");
  return value == nullptr || (std::strcmp(value, "0") != 0 && std::strcmp(value, "off") != 0);
}

// A DMA tag at `at`: the low 64 bits steer the walk, words 2 and 3 are its payload.
void PutTag(u32 at, u32 qwc, u32 id, u32 addr = 0, bool irq = false, bool spr = false, u32 w2 = 0, u32 w3 = 0,
            u32 pce = 0) {
  Memory& m = GuestMemory();
  // Nothing is masked here: a qwc above 0xFFFF or an id above 7 would spill into neighbouring
  // fields. QWC 2, PCE 3 and ID 5 give 2 | 0x0C000000 | 0x50000000 = 0x5C000002.
  const u32 low = qwc | (pce << 26) | (id << 28) | (irq ? 0x80000000u : 0u);
  // Bit 31 of addr is dropped, so that the spr argument alone decides whether the tag points into
  // the scratchpad.
  const u32 high = (addr & 0x7FFFFFFFu) | (spr ? 0x80000000u : 0u);
  m.Write(at, low, 4);
  m.Write(at + 4, high, 4);
  m.Write(at + 8, w2, 4);
  m.Write(at + 12, w3, 4);
}

// Distinct words: seed + index.
void Fill(u32 at, u32 words, u32 seed) {
  for (u32 i = 0; i < words; ++i) GuestMemory().Write(at + 4 * i, seed + i, 4);
}

// Keeps what a walk sent in two forms. The flat stream lets two walks be compared however they cut
// their data into sink calls, and calls keeps the cuts for the tests that are about them.
struct Recorder {
  struct Call {
    u32 address;
    u32 count;
  };
  std::vector<std::pair<u32, u32>> stream;  // (address, word)
  std::vector<Call> calls;

  // The lambda captures this, so the Recorder must outlive the walk that uses the sink. It copies
  // the words during the call and keeps no pointer to them.
  DmaSink Sink() {
    return [this](const u32* words, u32 count, u32 address) {
      calls.push_back({address, count});
      for (u32 i = 0; i < count; ++i) stream.emplace_back(address + 4 * i, words[i]);
    };
  }
};

using Walker = DmaOutcome (*)(DmaChannelState&, const DmaSink&, u32, bool);

// Both walkers share one signature, so a test can loop over kWalkers and hold each to the same
// expectations; the name goes into the failure message.
struct NamedWalker {
  const char* name;
  Walker walk;
};

const NamedWalker kWalkers[] = {{"SendDmaBlocks", SendDmaBlocks}, {"SendDmaBlocksReference", SendDmaBlocksReference}};

// The stream a walk should give for a block written by Fill with the same address, count and seed.
std::vector<std::pair<u32, u32>> Words(u32 at, u32 count, u32 seed) {
  std::vector<std::pair<u32, u32>> out;
  for (u32 i = 0; i < count; ++i) out.emplace_back(at + 4 * i, seed + i);
  return out;
}

// ---- the tag table ----

struct IdCase {
  const char* name;
  u32 id;
  u32 asp;        // call-stack depth before the tag
  u32 data;       // where the two data quadwords come from
  u32 tadr;       // TADR afterwards
  u32 asp_after;
  u32 asr0, asr1;  // afterwards
  bool ended;
};

// Each row walks a single tag. The tag is one quadword and its data two, so data behind the tag
// starts at 0x1010 and ends at 0x1030: cnt goes on there, and call pushes that address. ref and
// refs take their data elsewhere, so their next tag is at 0x1010. A tag that ends the chain leaves
// TADR on itself. At depth 2 the stack is full, and call replaces ASR1 while the depth stays 2.
TEST(DmaChain, EveryTagIdTakesItsDataAndNextTagFromTheTable) {
  // The tag at 0x1000 has QWC 2 and ADDR 0x8000; ASR0 and ASR1 start as 0x5000 and 0x6000.
  const IdCase cases[] = {
      {"refe", 0, 0, 0x8000, 0x1000, 0, 0x5000, 0x6000, true},
      {"cnt", 1, 0, 0x1010, 0x1030, 0, 0x5000, 0x6000, false},
      {"next", 2, 0, 0x1010, 0x8000, 0, 0x5000, 0x6000, false},
      {"ref", 3, 0, 0x8000, 0x1010, 0, 0x5000, 0x6000, false},
      {"refs", 4, 0, 0x8000, 0x1010, 0, 0x5000, 0x6000, false},
      {"call at depth 0", 5, 0, 0x1010, 0x8000, 1, 0x1030, 0x6000, false},
      {"call at depth 1", 5, 1, 0x1010, 0x8000, 2, 0x5000, 0x1030, false},
      {"call at depth 2", 5, 2, 0x1010, 0x8000, 2, 0x5000, 0x1030, false},
      {"ret at depth 0", 6, 0, 0x1010, 0x1000, 0, 0x5000, 0x6000, true},
      {"ret at depth 1", 6, 1, 0x1010, 0x5000, 0, 0x5000, 0x6000, false},
      {"ret at depth 2", 6, 2, 0x1010, 0x6000, 1, 0x5000, 0x6000, false},
      {"end", 7, 0, 0x1010, 0x1000, 0, 0x5000, 0x6000, true},
  };
  for (const NamedWalker& w : kWalkers) {
    for (const IdCase& c : cases) {
      SCOPED_TRACE(std::string(w.name) + " " + c.name);
      GuestMemory().Reset();
      // PCE is 3 so that the CHCR check below can see bits 26-27 of the tag arrive there as well
      // as the ID.
      PutTag(0x1000, 2, c.id, 0x8000, false, false, 0, 0, 3);
      Fill(0x1010, 8, 0x100);
      Fill(0x8000, 8, 0x800);
      // The fields are, in order, CHCR, MADR, QWC, TADR, ASR0 and ASR1.
      DmaChannelState ch{kChain | (c.asp << 4), 0, 0, 0x1000, 0x5000, 0x6000};
      Recorder r;
      // A limit of one tag stops the walk right after this tag's data, so the registers show the
      // effect of this tag alone, and out.ended tells a real end from the limit.
      const DmaOutcome out = w.walk(ch, r.Sink(), 1, true);
      // TTE is off, so the stream holds the eight data words and nothing of the tag itself. The
      // two seeds tell apart data behind the tag and data at ADDR.
      EXPECT_EQ(r.stream, Words(c.data, 8, c.data == 0x8000 ? 0x800 : 0x100));
      EXPECT_EQ(out.tags, 1u);
      EXPECT_EQ(out.quadwords, 2u);
      EXPECT_EQ(out.ended, c.ended);
      EXPECT_EQ(ch.tadr, c.tadr);
      // MADR ends just past the block: two quadwords are 32 bytes.
      EXPECT_EQ(ch.madr, c.data + 32);
      EXPECT_EQ(ch.qwc, 0u);
      EXPECT_EQ(Asp(ch), c.asp_after);
      EXPECT_EQ(ch.asr0, c.asr0);
      EXPECT_EQ(ch.asr1, c.asr1);
      // CHCR's upper half is the tag's (ID, PCE and QWC's neighbours), the lower half stays.
      EXPECT_EQ(ch.chcr >> 16, (c.id << 12) | (3u << 10));
      // The mask leaves out bits 4-5, the stack depth, which call and ret change and which is
      // checked separately above.
      EXPECT_EQ(ch.chcr & 0xFFCF, kChain);
    }
  }
}

// ---- the start of a walk ----

TEST(DmaChain, NormalModeSendsQwcQuadwordsFromMadr) {
  // Six quadwords are filled but QWC is 5, so the word after the block is also a recognisable
  // value. MADR must end at 0x2000 + 5 * 16 = 0x2050.
  Fill(0x2000, 24, 0x2000);
  for (const NamedWalker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    DmaChannelState ch{0, 0x2000, 5, 0x0A000000, 0, 0};  // TADR unmapped: no tag is read
    Recorder r;
    const DmaOutcome out = w.walk(ch, r.Sink(), 65536, true);
    EXPECT_EQ(r.stream, Words(0x2000, 20, 0x2000));
    EXPECT_EQ(out.quadwords, 5u);
    EXPECT_EQ(out.tags, 0u);
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(ch.madr, 0x2050u);
    EXPECT_EQ(ch.qwc, 0u);

    // With QWC 0 there is nothing to send: the sink must not be called at all, not even with a
    // count of zero, and the transfer still counts as ended.
    DmaChannelState empty{0, 0x2000, 0, 0x0A000000, 0, 0};
    Recorder none;
    const DmaOutcome nothing = w.walk(empty, none.Sink(), 65536, true);
    EXPECT_TRUE(none.calls.empty());
    EXPECT_TRUE(nothing.ended);
    EXPECT_EQ(nothing.quadwords, 0u);
  }
}

// CHCR keeps the ID of the last tag read in bits 28-30. With refe (0) or end (7) there, the block
// in progress is the last one, so the walk must stop after it. TADR is unmapped, so reading a tag
// would fault.
TEST(DmaChain, AChainResumedAfterItsLastTagSendsTheRestWithoutReadingATag) {
  Fill(0x3000, 12, 0x3000);
  for (const NamedWalker& w : kWalkers) {
    for (const u32 id : {0u, 7u}) {
      SCOPED_TRACE(std::string(w.name) + " id " + std::to_string(id));
      DmaChannelState ch{kChain | (id << 28), 0x3000, 3, 0x0A000000, 0, 0};
      Recorder r;
      const DmaOutcome out = w.walk(ch, r.Sink(), 65536, true);
      EXPECT_EQ(r.stream, Words(0x3000, 12, 0x3000));
      EXPECT_EQ(out.tags, 0u);
      EXPECT_TRUE(out.ended);
      EXPECT_EQ(ch.madr, 0x3030u);
    }
  }
}

// With cnt (1) as the ID in CHCR, the chain is not over after the pending block: its quadword goes
// out first, then the tag at TADR is read. The pending block counts in quadwords but not in tags,
// hence 2 and 1.
TEST(DmaChain, AChainResumedInsideACntBlockGoesOnAtTadr) {
  Fill(0x3000, 4, 0x3000);
  PutTag(0x4000, 1, 7);
  Fill(0x4010, 4, 0x4010);
  for (const NamedWalker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    DmaChannelState ch{kChain | (1u << 28), 0x3000, 1, 0x4000, 0, 0};
    Recorder r;
    const DmaOutcome out = w.walk(ch, r.Sink(), 65536, false);
    std::vector<std::pair<u32, u32>> expected = Words(0x3000, 4, 0x3000);
    for (const auto& p : Words(0x4010, 4, 0x4010)) expected.push_back(p);
    EXPECT_EQ(r.stream, expected);
    EXPECT_EQ(out.tags, 1u);
    EXPECT_EQ(out.quadwords, 2u);
    EXPECT_TRUE(out.ended);
  }
}

// ---- the call stack ----

TEST(DmaChain, ThreeCallsAndThreeRetsOverwriteAsr1AndEndAtDepthZero) {
  // Each ret tag is placed at an address that a call pushes. The third call carries one quadword,
  // so it pushes 0x1200 + 16 + 16 = 0x1220. That replaces 0x1110, which is therefore never
  // returned to.
  PutTag(0x1000, 0, 5, 0x1100);  // call: pushes 0x1010 to ASR0
  PutTag(0x1100, 0, 5, 0x1200);  // call: pushes 0x1110 to ASR1
  PutTag(0x1200, 1, 5, 0x1300);  // call: pushes 0x1220 over ASR1
  Fill(0x1210, 4, 0x1210);
  PutTag(0x1300, 0, 6);  // ret to ASR1
  PutTag(0x1220, 0, 6);  // ret to ASR0
  PutTag(0x1010, 0, 6);  // ret with an empty stack: the end
  struct Step {
    u32 tadr, asp, asr0, asr1;
    bool ended = false;
  };
  // One row per tag, in the order walked. A ret lowers the depth but leaves ASR0 and ASR1 as they
  // were, and the last ret, at depth 0, ends the chain with TADR still on it.
  const Step steps[] = {
      {0x1100, 1, 0x1010, 0}, {0x1200, 2, 0x1010, 0x1110}, {0x1300, 2, 0x1010, 0x1220},
      {0x1220, 1, 0x1010, 0x1220}, {0x1010, 0, 0x1010, 0x1220}, {0x1010, 0, 0x1010, 0x1220, true},
  };
  for (const NamedWalker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    // One tag at a time, each walk going on where the last one stopped.
    DmaChannelState ch{kChain, 0, 0, 0x1000, 0, 0};
    // One recorder serves all six steps, so the check after the loop also shows that only the
    // third call sent data.
    Recorder r;
    for (const Step& s : steps) {
      // ch carries over between the calls: TADR, the depth in CHCR and the two ASRs are all that a
      // later walk needs to go on.
      const DmaOutcome out = w.walk(ch, r.Sink(), 1, false);
      EXPECT_EQ(out.tags, 1u);
      EXPECT_EQ(ch.tadr, s.tadr);
      EXPECT_EQ(Asp(ch), s.asp);
      EXPECT_EQ(ch.asr0, s.asr0);
      EXPECT_EQ(ch.asr1, s.asr1);
      EXPECT_EQ(out.ended, s.ended);
    }
    EXPECT_EQ(r.stream, Words(0x1210, 4, 0x1210));
    // The same chain in one walk.
    DmaChannelState whole{kChain, 0, 0, 0x1000, 0, 0};
    // The temporary Recorder lives until the end of this full expression, so the sink's pointer to
    // it is valid throughout the walk. Storing the sink in a variable first would leave it
    // dangling.
    const DmaOutcome out = w.walk(whole, Recorder().Sink(), 65536, false);
    EXPECT_EQ(out.tags, 6u);
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(whole.tadr, 0x1010u);
    EXPECT_EQ(Asp(whole), 0u);
  }
}

// ---- tag transfer and IRQ ----

TEST(DmaChain, ATagWithoutDataStillSendsItsUpperHalfWhenTteIsOn) {
  // An end tag with QWC 0: the only thing there is to send is its words 2 and 3.
  PutTag(0x1000, 0, 7, 0, false, false, 0xAAAA0001, 0xBBBB0002);
  for (const NamedWalker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    for (const bool tte_allowed : {true, false}) {
      // TTE is set in CHCR both times, so the tte_allowed argument alone makes the difference.
      DmaChannelState ch{kChain | kTte, 0, 0, 0x1000, 0, 0};
      Recorder r;
      const DmaOutcome out = w.walk(ch, r.Sink(), 65536, tte_allowed);
      if (tte_allowed) {
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(r.stream, (std::vector<std::pair<u32, u32>>{{0x1008, 0xAAAA0001}, {0x100C, 0xBBBB0002}}));
      } else {
        EXPECT_TRUE(r.calls.empty());  // the GIF channel never transfers tags
      }
      // The two tag words are not counted: quadwords covers block data only.
      EXPECT_EQ(out.quadwords, 0u);
      EXPECT_TRUE(out.ended);
    }
  }
}

// The cnt tag would normally lead on to 0x1020. With TIE set its IRQ bit ends the walk, but only
// after its data has gone out and TADR has moved to the next tag.
TEST(DmaChain, TieStopsTheWalkAtATagWithIrq) {
  PutTag(0x1000, 1, 1, 0, true);
  Fill(0x1010, 4, 1);
  PutTag(0x1020, 1, 7);
  Fill(0x1030, 4, 2);
  for (const NamedWalker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    DmaChannelState with_tie{kChain | kTie, 0, 0, 0x1000, 0, 0};
    Recorder r;
    DmaOutcome out = w.walk(with_tie, r.Sink(), 65536, true);
    EXPECT_EQ(out.tags, 1u);
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(with_tie.tadr, 0x1020u);
    EXPECT_EQ(r.stream, Words(0x1010, 4, 1));
    EXPECT_EQ(with_tie.chcr >> 31, 1u);  // the IRQ bit stands in CHCR

    // The same chain without TIE: the IRQ bit alone stops nothing, and the walk runs on to the end
    // tag.
    DmaChannelState without{kChain, 0, 0, 0x1000, 0, 0};
    out = w.walk(without, Recorder().Sink(), 65536, true);
    EXPECT_EQ(out.tags, 2u);
    EXPECT_EQ(out.quadwords, 2u);
    EXPECT_TRUE(out.ended);
  }
}

// ---- scratchpad ----

TEST(DmaChain, ScratchpadAddressesComeFromTadrBit31AndTheTagsSprBit) {
  // TADR 0x80004120 names scratchpad 0x120; the ref tag there points at scratchpad 0x1670.
  PutTag(0x70000120, 2, 3, 0x12345670, false, true, 0x51, 0x52);
  // A ref tag's successor lies directly behind it, so the end tag goes at 0x130. Only the low 14
  // bits of a scratchpad address count: 0x80004120 gives 0x120, and 0x12345670 gives 0x1670.
  PutTag(0x70000130, 0, 7, 0, false, false, 0x53, 0x54);
  Fill(0x70001670, 8, 0x1670);
  for (const NamedWalker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    DmaChannelState ch{kChain | kTte, 0, 0, 0x80004120, 0, 0};
    Recorder r;
    const DmaOutcome out = w.walk(ch, r.Sink(), 65536, true);
    // The sink is given addresses in the 0x70000000 form, whichever form TADR or the tag used.
    std::vector<std::pair<u32, u32>> expected = {{0x70000128, 0x51}, {0x7000012C, 0x52}};
    for (const auto& p : Words(0x70001670, 8, 0x1670)) expected.push_back(p);
    expected.emplace_back(0x70000138, 0x53);
    expected.emplace_back(0x7000013C, 0x54);
    EXPECT_EQ(r.stream, expected);
    EXPECT_EQ(out.tags, 2u);
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(ch.tadr, 0x80004130u);  // the chain address keeps its own form
  }
  // A resumed block from a MADR with bit 31 set.
  for (const NamedWalker& w : kWalkers) {
    // Normal mode, one quadword. 0x8FFF1670 has bit 31 set and low 14 bits 0x1670, so it reads the
    // scratchpad block filled above.
    DmaChannelState ch{0, 0x8FFF1670, 1, 0, 0, 0};
    Recorder r;
    w.walk(ch, r.Sink(), 65536, true);
    EXPECT_EQ(r.stream, Words(0x70001670, 4, 0x1670)) << w.name;
  }
}

// ---- call shapes ----

TEST(DmaChain, ACntTagWithTteIsOneSinkCallOnTheFastPathAndTwoOnTheReferencePath) {
  // The tag's payload at 0x1008 runs straight into its data at 0x1010, which lets 2 + 12 words go
  // out as one call of 14.
  PutTag(0x1000, 3, 1, 0, false, false, 0x77, 0x78);
  Fill(0x1010, 12, 0x900);
  PutTag(0x1040, 0, 7);
  // Each call builds a fresh state, because a walk changes the one it is given. The limit of 1
  // keeps the end tag's own payload out of the recorded calls.
  const auto walk = [](Walker walker, Recorder& r) {
    DmaChannelState ch{kChain | kTte, 0, 0, 0x1000, 0, 0};
    return walker(ch, r.Sink(), 1, true);
  };
  Recorder fast, reference;
  walk(SendDmaBlocks, fast);
  walk(SendDmaBlocksReference, reference);
  // The streams must match whichever way they were cut; only the shape of the calls may differ
  // between the walkers.
  EXPECT_EQ(fast.stream, reference.stream);
  ASSERT_EQ(reference.calls.size(), 2u);
  EXPECT_EQ(reference.calls[0].address, 0x1008u);
  EXPECT_EQ(reference.calls[0].count, 2u);
  EXPECT_EQ(reference.calls[1].address, 0x1010u);
  EXPECT_EQ(reference.calls[1].count, 12u);
  if (FastSelected()) {
    ASSERT_EQ(fast.calls.size(), 1u);
    EXPECT_EQ(fast.calls[0].address, 0x1008u);
    EXPECT_EQ(fast.calls[0].count, 14u);
  } else {
    EXPECT_EQ(fast.calls.size(), 2u);  // ZO2ZORI_DMA_FAST=0: SendDmaBlocks is the reference walker
  }
}

TEST(DmaChain, AnEmptySinkThrowsBadFunctionCall) {
  // The tag has a quadword of data, so the walk really does reach a call of the sink.
  PutTag(0x1000, 1, 7);
  for (const NamedWalker& w : kWalkers) {
    DmaChannelState ch{kChain, 0, 0, 0x1000, 0, 0};
    EXPECT_THROW(w.walk(ch, DmaSink{}, 65536, true), std::bad_function_call) << w.name;
  }
}

// ---- the collector ----

TEST(DmaCollect, ACntChainGivesOneSpanPerTag) {
  // The tags are 0x30 apart, one quadword of tag and two of data, so each cnt leads to the next:
  // 0x1000, 0x1030, 0x1060, then the end tag at 0x1090.
  for (u32 t = 0; t < 3; ++t) {
    PutTag(0x1000 + 0x30 * t, 2, 1, 0, false, false, 0xA0 + t, 0xB0 + t);
    Fill(0x1010 + 0x30 * t, 8, 0x100 * (t + 1));
  }
  PutTag(0x1090, 0, 7, 0, false, false, 0xEE, 0xEF);
  for (const bool tte : {true, false}) {
    SCOPED_TRACE(tte ? "TTE" : "no TTE");
    DmaChannelState ch{kChain | (tte ? kTte : 0), 0, 0, 0x1000, 0, 0};
    std::vector<u32> words = {0xDEAD};  // appended to, never cleared
    // A span is a word count and the address of its first word. This earlier entry must survive,
    // like the earlier word above.
    std::vector<DmaSpan> spans = {{1, 0x0BAD0000}};
    const DmaOutcome out = CollectDmaChain(ch, words, spans, 65536, true);
    EXPECT_EQ(out.tags, 4u);
    EXPECT_EQ(out.quadwords, 6u);
    std::vector<DmaSpan> expected = {{1, 0x0BAD0000}};
    std::vector<u32> expected_words = {0xDEAD};
    for (u32 t = 0; t < 3; ++t) {
      const u32 tag = 0x1000 + 0x30 * t;
      if (tte) {
        // Two tag words and eight data words form one span that starts at the tag's word 2.
        expected.emplace_back(10, tag + 8);
        expected_words.push_back(0xA0 + t);
        expected_words.push_back(0xB0 + t);
      } else {
        expected.emplace_back(8, tag + 16);
      }
      for (u32 i = 0; i < 8; ++i) expected_words.push_back(0x100 * (t + 1) + i);
    }
    // The end tag has no data, so it gives a span of its two payload words with TTE and no span at
    // all without it.
    if (tte) {
      expected.emplace_back(2, 0x1098);
      expected_words.push_back(0xEE);
      expected_words.push_back(0xEF);
    }
    EXPECT_EQ(spans, expected);
    EXPECT_EQ(words, expected_words);
  }
}

TEST(DmaCollect, ABlockSentWordByWordIsStillOneSpan) {
  // An unaligned MADR and a block in VU memory both go word by word.
  Fill(0x2000, 12, 0x2000);
  // Eight words, the two quadwords that the refe tag below names.
  for (u32 i = 0; i < 8; ++i) GuestMemory().Write(0x11004000 + 4 * i, 0xC000 + i, 4);
  PutTag(0x1000, 2, 0, 0x11004000);
  struct Case {
    const char* name;
    DmaChannelState ch;
    DmaSpan span;
  };
  const Case cases[] = {
      {"unaligned MADR", {0, 0x2002, 2, 0, 0, 0}, {8, 0x2002}},
      {"VU memory", {kChain, 0, 0, 0x1000, 0, 0}, {8, 0x11004000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DmaChannelState ch = c.ch;
    std::vector<u32> words;
    std::vector<DmaSpan> spans;
    CollectDmaChain(ch, words, spans, 65536, true);
    EXPECT_EQ(spans, std::vector<DmaSpan>{c.span});
    Recorder r;
    // The collector has already advanced its copy of the state, so the reference walk starts from
    // a fresh one.
    DmaChannelState again = c.ch;
    SendDmaBlocksReference(again, r.Sink(), 65536, true);
    EXPECT_EQ(r.calls.size(), 8u);  // one call per word
    ASSERT_EQ(words.size(), r.stream.size());
    // The expected words come from the reference walk and not from the fill pattern, because a
    // read at 0x2002 straddles two filled words.
    for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], r.stream[i].second);
  }
}

// ---- limits and faults ----

TEST(DmaChain, TheTagLimitLeavesTadrAtTheNextTag) {
  // The data blocks are not filled, since this test looks only at counts and registers.
  PutTag(0x1000, 1, 1);
  PutTag(0x1020, 1, 7);
  for (const NamedWalker& w : kWalkers) {
    SCOPED_TRACE(w.name);
    DmaChannelState ch{kChain, 0, 0, 0x1000, 0, 0};
    DmaOutcome out = w.walk(ch, Recorder().Sink(), 1, true);
    EXPECT_EQ(out.tags, 1u);
    EXPECT_FALSE(out.ended);
    EXPECT_EQ(ch.tadr, 0x1020u);
    // MADR equals TADR here because a cnt tag's data ends where the next tag begins: 0x1000 + 16 +
    // 16.
    EXPECT_EQ(ch.madr, 0x1020u);
    // The second walk gets the state as the first left it and reads the end tag, whose data runs
    // from 0x1030 to 0x1040.
    out = w.walk(ch, Recorder().Sink(), 1, true);
    EXPECT_EQ(out.tags, 1u);
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(ch.madr, 0x1040u);
  }
}

TEST(DmaChain, AnUnmappedTagOrBlockPassesMemoryFaultThrough) {
  PutTag(0x1000, 2, 3, 0x0A000000, false, false, 1, 2);  // ref to an address outside guest memory
  struct Case {
    const char* name;
    u32 tadr;
    u32 fault;
    size_t words_before;
  };
  // In the second row the tag's first 8 bytes lie at the very end of RAM and can be read, so the
  // fault names 0x02000000, where word 2 would be. In the third the tag is sound, and with TTE its
  // two payload words go out before the block faults.
  const Case cases[] = {
      {"tag", 0x0A000010, 0x0A000010, 0},
      {"tag half past the end of RAM", 0x01FFFFF8, 0x02000000, 0},
      {"block", 0x1000, 0x0A000000, 2},
  };
  for (const NamedWalker& w : kWalkers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.name) + " " + c.name);
      DmaChannelState ch{kChain | kTte, 0, 0, c.tadr, 0, 0};
      Recorder r;
      try {
        w.walk(ch, r.Sink(), 65536, true);
        // Reached only when the walk returns without throwing.
        ADD_FAILURE() << "no fault";
      } catch (const MemoryFault& fault) {
        EXPECT_EQ(fault.address, c.fault);
        EXPECT_FALSE(fault.write);
      }
      // Words sent before the fault stay sent; the walk does not hold them back.
      EXPECT_EQ(r.stream.size(), c.words_before);
    }
  }
}

// ---- fast against reference ----

struct WalkResult {
  std::vector<std::pair<u32, u32>> stream;
  DmaChannelState ch;
  // Stays at its default when the walk throws, so it means something only when faulted is false.
  // The stream and ch are filled in either way.
  DmaOutcome out;
  bool faulted = false;
  u32 fault = 0;
  std::vector<u32> collected;
  std::vector<DmaSpan> spans;
};

// Compares raw bytes, so all six registers count. A member added with padding around it could make
// equal states compare unequal.
bool operator==(const DmaChannelState& a, const DmaChannelState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A random chain address: mostly inside the two arenas, sometimes unaligned, sometimes in a RAM
// mirror, the scratchpad through bit 31, VU memory or nowhere.
u32 RandomAddress(std::mt19937& rng) {
  const u32 r = rng() % 100;
  // 0x1000 quadwords of 16 bytes make 64 KiB. The smaller regions mask the offset with 0x3FF0,
  // which wraps it into 16 KiB and keeps it on a quadword.
  const u32 offset = (rng() % 0x1000) * 16;  // quadwords of the 64 KiB RAM arena
  if (r < 60) return 0x00100000 + offset;
  if (r < 70) return 0x70000000 + (offset & 0x3FF0);
  // Bits 14-30 are random, since a scratchpad address given through bit 31 has to work whatever
  // they hold.
  if (r < 76) return 0x80000000 | (rng() & 0x7FFFC000) | (offset & 0x3FF0);
  if (r < 82) return 0x20100000 + offset;
  if (r < 86) return 0x30100000 + offset;
  // Aligned to a word but not to a quadword: 4, 8 or 12 bytes in. The next case, 2 bytes in, is
  // not even aligned to a word.
  if (r < 92) return 0x00100000 + offset + 4 * (1 + rng() % 3);
  if (r < 95) return 0x00100000 + offset + 2;
  if (r < 98) return 0x11004000 + (offset & 0x3FF0);
  return 0x0A000000 + offset;
}

// Arena quadwords that read as random tags (QWC 0-8, every ID, IRQ, ADDR and SPR at random).
void FillArenas(std::mt19937& rng) {
  Memory& m = GuestMemory();
  const auto tag_word = [&](u32 at) {
    const u32 qwc = rng() % 9;
    const u32 id = rng() % 8;
    const u32 irq = rng() % 8 == 0 ? 0x80000000u : 0;
    const u32 address = RandomAddress(rng);
    const bool spr = rng() % 10 == 0;
    // The last term sets the PCE bits 26-27 at random.
    m.Write(at, qwc | (id << 28) | irq | (rng() & 0x0C000000u), 4);
    m.Write(at + 4, (address & 0x7FFFFFFFu) | (spr ? 0x80000000u : 0), 4);
    m.Write(at + 8, rng(), 4);
    m.Write(at + 12, rng(), 4);
  };
  // Every quadword filled here is a tag, so a chain that jumps to an aligned address in these
  // ranges finds another tag to follow. Blocks read from here are made of the same words.
  for (u32 at = 0x00100000; at < 0x00110000; at += 16) tag_word(at);
  for (u32 at = 0x70000000; at < 0x70004000; at += 16) tag_word(at);
  for (u32 at = 0x11004000; at < 0x11005000; at += 16) tag_word(at);
}

// ch is taken by value, so both walkers can start from the same state. With ZO2ZORI_DMA_FAST set
// to 0 or off, fast also runs the reference walker, and the comparison then says nothing about the
// fast one.
WalkResult Walk(bool fast, DmaChannelState ch, u32 max_tags, bool tte_allowed) {
  WalkResult run;
  Recorder r;
  try {
    run.out = fast ? SendDmaBlocks(ch, r.Sink(), max_tags, tte_allowed)
                   : SendDmaBlocksReference(ch, r.Sink(), max_tags, tte_allowed);
  } catch (const MemoryFault& fault) {
    run.faulted = true;
    run.fault = fault.address;
  }
  run.stream = std::move(r.stream);
  // Copied after the try block so that the registers at the moment of a fault are kept and
  // compared too.
  run.ch = ch;
  return run;
}

TEST(DmaDifferential, FastAndReferenceWalkersAgreeOnTenThousandRandomChains) {
  // The fixed seed makes a failing chain number repeatable. Adding or removing a draw anywhere in
  // the generator changes the chains that follow it.
  std::mt19937 rng(20240611);
  u64 faults = 0, limits = 0, ends = 0, words = 0;
  for (int chain = 0; chain < 10000; ++chain) {
    // Refilled every 500 chains, which gives 20 different memory images without paying for a fill
    // per chain.
    if (chain % 500 == 0) FillArenas(rng);
    // Seven in eight chains use mode 1; the rest draw any of the four modes, so mode 0 and the
    // remaining values are compared as well.
    const u32 mod = rng() % 8 == 0 ? rng() % 4 : 1;
    // The depth is drawn from 0 to 3, though a call never raises it above 2, and the random ID
    // makes some states look like chains stopped in mid-block.
    const u32 chcr = (mod << 2) | ((rng() % 4) << 4) | (rng() % 2 ? kTte : 0) | (rng() % 3 == 0 ? kTie : 0) |
                     ((rng() % 8) << 28) | (rng() & 0x0FFF0000u);
    // Three in four walks start with no pending block, so they begin at TADR at once when the mode
    // is chain.
    const u32 qwc = rng() % 4 == 0 ? rng() % 9 : 0;
    const DmaChannelState start{chcr, RandomAddress(rng), qwc, RandomAddress(rng), RandomAddress(rng),
                                RandomAddress(rng)};
    // The limit also bounds chains that loop, which random tags readily produce.
    const u32 max_tags = 1 + rng() % 64;
    const bool tte_allowed = rng() % 4 != 0;
    SCOPED_TRACE("chain " + std::to_string(chain));
    const WalkResult fast = Walk(true, start, max_tags, tte_allowed);
    const WalkResult reference = Walk(false, start, max_tags, tte_allowed);
    ASSERT_EQ(fast.stream, reference.stream);
    ASSERT_TRUE(fast.ch == reference.ch);
    ASSERT_EQ(fast.faulted, reference.faulted);
    ASSERT_EQ(fast.fault, reference.fault);
    // A walk that throws returns no outcome, so there are no counts to compare.
    if (!fast.faulted) {
      ASSERT_EQ(fast.out.quadwords, reference.out.quadwords);
      ASSERT_EQ(fast.out.tags, reference.out.tags);
      ASSERT_EQ(fast.out.ended, reference.out.ended);
    }
    // The collector sees the same words, and its spans cover the same addresses.
    DmaChannelState ch = start;
    std::vector<u32> collected;
    std::vector<DmaSpan> spans;
    // The fault is swallowed because what was collected before it must still match the stream that
    // the fast walk sent before its own.
    try {
      CollectDmaChain(ch, collected, spans, max_tags, tte_allowed);
    } catch (const MemoryFault&) {
    }
    ASSERT_TRUE(ch == fast.ch);
    ASSERT_EQ(collected.size(), fast.stream.size());
    // Runs on across the spans: word k of a span must be the next word of the stream, at the
    // span's address plus 4 * k.
    size_t i = 0;
    for (const DmaSpan& span : spans) {
      for (u32 k = 0; k < span.first; ++k, ++i) {
        ASSERT_EQ(fast.stream[i].first, span.second + 4 * k);
        ASSERT_EQ(fast.stream[i].second, collected[i]);
      }
    }
    // Without this, words collected but covered by no span would go unnoticed.
    ASSERT_EQ(i, collected.size());
    // The bools add as 0 or 1, and each chain falls into exactly one of the three counters.
    faults += fast.faulted;
    limits += !fast.faulted && !fast.out.ended;
    ends += !fast.faulted && fast.out.ended;
    words += fast.stream.size();
  }
  // The random chains reach every way out of a walk.
  EXPECT_GT(faults, 100u);
  // These floors guard the test itself: a change to the generator that made nearly all chains
  // fault early would otherwise still pass.
  EXPECT_GT(limits, 100u);
  EXPECT_GT(ends, 1000u);
  EXPECT_GT(words, 100000u);
}

}  // namespace
}  // namespace zo2zori
