// IPU_TO's walk taken in runs (Source::Take) against the walk one quadword at a time
// (Source::Next): over a chain of every tag kind with an empty tag, a call and its return, a block
// that wraps at the end of main RAM and chains and blocks in the scratchpad that wrap at its end;
// Source::TakeReady, which stays within the current block; and the reader's byte reads, which
// take the read-ahead in runs, against its reads through At (the same bytes, waits, starvation,
// read-ahead limit and walk).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "host/kernel/devices.h"
#include "host/movie/ipu_reader.h"
#include "tests/movie/ipu_test_kit.h"

namespace zo2zori::testing {
namespace {

using ipu::Quad;
using ipu::Source;

// Guest addresses of the scratchpad (the DMA address with bit 31 picks it).
constexpr u32 kScratchpad = 0x70000000;

void Fill(u32 guest, u32 quads, u32 seed) {
  std::vector<u8> bytes(16 * std::size_t{quads});
  std::mt19937 random(seed);
  for (u8& b : bytes) b = static_cast<u8>(random());
  GuestPoke(guest, bytes.data(), bytes.size());
}

void ScratchpadTag(u32 offset, const ChainTag& tag) {
  const u64 word = (tag.qwc & 0xFFFF) | u64{tag.id & 7} << 28 | u64{tag.addr & 0x7FFFFFFF} << 32;
  IpuPut(kScratchpad + offset, word, 8);
  IpuPut(kScratchpad + offset + 8, 0, 8);
}

Source Chain(u32 tadr) {
  Source s;
  s.chain = true;
  s.done = false;
  s.tadr = tadr;
  return s;
}

Source Normal(u32 madr, u32 qwc) {
  Source s;
  s.madr = madr;
  s.qwc = qwc;
  return s;
}

// A chain in main RAM: CNT 3, an empty REF, CALL 2 into a subchain (REF 5 over the end of RAM,
// RET 1), NEXT 2, REFS 4, END 3.
Source MainChain() {
  constexpr u32 kMain = 0x00300000, kSub = 0x00310000, kNext = 0x00320000, kRefs = 0x00330000;
  WriteTag(kMain, {1, 3});
  Fill(kMain + 16, 3, 1);
  WriteTag(kMain + 64, {3, 0, 0x00340000});
  WriteTag(kMain + 80, {5, 2, kSub});
  Fill(kMain + 96, 2, 2);
  WriteTag(kSub, {3, 5, 0x01FFFFD0});  // 0x1FFFFD0 to 0x1FFFFF0, then 0 and 0x10
  Fill(0x01FFFFD0, 3, 3);
  Fill(0x00000000, 2, 4);
  WriteTag(kSub + 16, {6, 1});
  Fill(kSub + 32, 1, 5);
  WriteTag(kMain + 128, {2, 2, kNext});
  Fill(kMain + 144, 2, 6);
  WriteTag(kNext, {4, 4, kRefs});
  Fill(kRefs, 4, 7);
  WriteTag(kNext + 16, {7, 3});
  Fill(kNext + 32, 3, 8);
  return Chain(kMain);
}

// A chain in the scratchpad: CNT 4 from 0x3FD0, its data over the end (0x3FE0, 0x3FF0, 0, 0x10),
// then END 1 at 0x20.
Source ScratchpadChain() {
  ScratchpadTag(0x3FD0, {1, 4});
  Fill(kScratchpad + 0x3FE0, 2, 9);
  Fill(kScratchpad + 0x0000, 2, 10);
  ScratchpadTag(0x20, {7, 1});
  Fill(kScratchpad + 0x30, 1, 11);
  return Chain(0x80003FD0);
}

void ExpectSameWalk(const Source& a, const Source& b) {
  EXPECT_EQ(a.madr, b.madr);
  EXPECT_EQ(a.qwc, b.qwc);
  EXPECT_EQ(a.tadr, b.tadr);
  EXPECT_EQ(a.asr, b.asr);
  EXPECT_EQ(a.asp, b.asp);
  EXPECT_EQ(a.tag_hi, b.tag_hi);
  EXPECT_EQ(a.done, b.done);
  EXPECT_EQ(a.tag_read, b.tag_read);
  EXPECT_EQ(a.tag_addr, b.tag_addr);
  EXPECT_EQ(a.tag, b.tag);
}

class IpuSource : public ::testing::Test {
 protected:
  void SetUp() override { InstallDevices(); }
};

struct WalkCase {
  const char* name;
  Source (*make)();
  u32 quads;                  // the walk's quadwords
  std::vector<u32> runs;      // Take's runs when asked for as many as there are
};

TEST_F(IpuSource, TakeWalksAsNextDoesAndStopsWhereTheWindowWraps) {
  // clang-format off
  const WalkCase cases[] = {
      {"main RAM chain", MainChain, 3 + 2 + 5 + 1 + 2 + 4 + 3, {3, 2, 3, 2, 1, 2, 4, 3}},
      {"scratchpad chain", ScratchpadChain, 4 + 1, {2, 2, 1}},
      {"scratchpad block",
       [] { Fill(kScratchpad + 0x3FC0, 4, 12); Fill(kScratchpad, 4, 13); return Normal(0x80003FC0, 8); },
       8, {4, 4}},
      {"scratchpad block into RAM",
       [] { Fill(kScratchpad + 0x3FE0, 2, 14); Fill(0, 3, 15); return Normal(0xFFFFFFE0, 5); },
       5, {2, 3}},
  };
  // clang-format on
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One quadword at a time, the walk's state after each.
    Source one = c.make();
    std::vector<Quad> quads;
    std::vector<Source> after;
    for (Quad q; one.Next(&q);) {
      quads.push_back(q);
      after.push_back(one);
    }
    ASSERT_EQ(quads.size(), c.quads);

    // Whole runs: where each stops.
    Source whole = c.make();
    std::vector<u32> runs;
    std::size_t taken = 0;
    const u8* host;
    for (u32 got; (got = whole.Take(1000, &host)) != 0; taken += got) {
      runs.push_back(got);
      for (u32 k = 0; k < got; ++k) {
        Quad q;
        std::memcpy(q.data(), host + 16 * k, 16);
        ASSERT_EQ(q, quads.at(taken + k)) << "quadword " << taken + k;
      }
      ExpectSameWalk(whole, after[taken + got - 1]);
    }
    EXPECT_EQ(runs, c.runs);
    ExpectSameWalk(whole, one);

    // Runs of any length up to a random limit.
    for (u32 seed = 0; seed < 20; ++seed) {
      std::mt19937 random(seed);
      Source some = c.make();
      taken = 0;
      for (;;) {
        const u32 max = 1 + random() % 4;
        const u32 got = some.Take(max, &host);
        if (got == 0) break;
        ASSERT_LE(got, max);
        for (u32 k = 0; k < got; ++k) ASSERT_EQ(std::memcmp(host + 16 * k, quads.at(taken + k).data(), 16), 0);
        taken += got;
        ExpectSameWalk(some, after[taken - 1]);
      }
      EXPECT_EQ(taken, quads.size());
      ExpectSameWalk(some, one);
    }
  }
}

TEST_F(IpuSource, TakeReadyTakesOnlyWhatTheCurrentBlockHolds) {
  // Where a block has quadwords left it takes the run Take would; before the first tag and at each
  // block's end it takes nothing and leaves the walk as it was (no tag is read).
  for (Source (*make)() : {MainChain, ScratchpadChain}) {
    Source ready = make(), reference = make();
    u32 refused = 0;
    for (u32 step = 0; step < 100; ++step) {
      const Source before = ready;
      const u8* host = nullptr;
      u32 got = ready.TakeReady(3, &host);
      if (got == 0) {
        ExpectSameWalk(ready, before);
        EXPECT_EQ(ready.qwc, 0u);
        ++refused;
        got = ready.Take(1, &host);
        if (got == 0) break;
      }
      const u8* expected;
      ASSERT_EQ(reference.Take(got, &expected), got);
      EXPECT_EQ(host, expected);
      ExpectSameWalk(ready, reference);
    }
    Quad q;
    EXPECT_FALSE(ready.Next(&q)) << "the walk went to its end";
    EXPECT_GE(refused, 3u);
  }
}

// The outcome of a read: the bytes, or that it waits; and the reader's walk and read-ahead.
struct ReadOutcome {
  bool waits = false;
  std::vector<u8> bytes;
  bool starved = false;
  std::size_t ahead = 0;
  u64 pos = 0;
  Source source;
};

// The bit buffer with 2 quadwords and the input FIFO with 3 ahead of the given walk.
ipu::Ipu UnitWith(const Source& to, bool active) {
  ipu::Ipu unit;
  for (u32 q = 0; q < 5; ++q) {
    Quad quad = {0x11111111u * q, 0x01020304u + q, 0xA0B0C0D0u ^ q, 0xFFu << q};
    (q < 2 ? unit.bit_buffer : unit.in_fifo).push_back(quad);
  }
  unit.to = to;
  unit.to_active = active;
  return unit;
}

ReadOutcome ByReadBytes(ipu::Ipu unit, u64 pos, u32 n) {
  ipu::Ipu::Reader reader(unit);
  reader.pos = pos;
  ReadOutcome r;
  r.bytes.resize(n);
  try {
    reader.ReadBytes(r.bytes.data(), n);
  } catch (const ipu::NeedData&) {
    r.waits = true;
    r.bytes.clear();
  }
  r.starved = reader.starved;
  r.ahead = reader.ahead.size();
  r.pos = r.waits ? 0 : reader.pos;
  r.source = reader.source;
  return r;
}

// The same bytes quadword by quadword through At, each quadword fetched by itself.
ReadOutcome ByAt(ipu::Ipu unit, u64 pos, u32 n) {
  ipu::Ipu::Reader reader(unit);
  ReadOutcome r;
  try {
    for (u64 byte = pos / 8; byte < pos / 8 + n; ++byte) {
      const Quad& q = reader.At(byte / 16);
      r.bytes.push_back(reinterpret_cast<const u8*>(q.data())[byte % 16]);
    }
    r.pos = pos + 8 * u64{n};
  } catch (const ipu::NeedData&) {
    r.waits = true;
    r.bytes.clear();
  }
  r.starved = reader.starved;
  r.ahead = reader.ahead.size();
  r.source = reader.source;
  return r;
}

TEST_F(IpuSource, ByteReadsTakeTheReadAheadInRunsAsAtReadsIt) {
  struct ReadCase {
    u64 pos;
    u32 n;
    bool active;
  };
  // Byte positions within the bit buffer, the FIFO and beyond; lengths that end in each, that
  // reach through the chain's every block and that run past its end; and an ended IPU_TO.
  const ReadCase reads[] = {{0, 16, true},         {24, 40, true},       {8 * 20, 60, true},
                            {8 * 7, 384, true},    {8 * 80, 5, true},    {8 * 79, 16 * 25 - 79, true},
                            {8 * 33, 16 * 27, true}, {0, 16 * 28 + 1, true}, {8 * 90, 300, true},
                            {0, 16 * 5, false},    {8 * 3, 16 * 5, false}, {8 * 70, 1, false}};
  for (Source (*make)() : {MainChain, ScratchpadChain}) {
    for (const ReadCase& c : reads) {
      SCOPED_TRACE(::testing::Message() << "pos " << c.pos << ", " << c.n << " bytes, active " << c.active);
      const ipu::Ipu unit = UnitWith(make(), c.active);
      const ReadOutcome runs = ByReadBytes(unit, c.pos, c.n);
      const ReadOutcome at = ByAt(unit, c.pos, c.n);
      EXPECT_EQ(runs.waits, at.waits);
      EXPECT_EQ(runs.bytes, at.bytes);
      EXPECT_EQ(runs.starved, at.starved);
      EXPECT_EQ(runs.ahead, at.ahead);
      EXPECT_EQ(runs.pos, at.pos);
      ExpectSameWalk(runs.source, at.source);
    }
  }
}

TEST_F(IpuSource, ByteReadsStopAtTheReadAheadLimitAsAtDoes) {
  // A block of more quadwords than the read-ahead may hold, in one run of main RAM.
  const u32 quads = static_cast<u32>(ipu::kMaxReadAhead) + 100;
  Fill(0x00400000, quads, 16);
  const ipu::Ipu unit = UnitWith(Normal(0x00400000, quads), true);
  for (const u32 n :
       {u32{16} * static_cast<u32>(ipu::kMaxReadAhead) + 80, u32{16} * static_cast<u32>(ipu::kMaxReadAhead) + 81}) {
    SCOPED_TRACE(n);
    const ReadOutcome runs = ByReadBytes(unit, 0, n);
    const ReadOutcome at = ByAt(unit, 0, n);
    EXPECT_EQ(runs.waits, at.waits);
    EXPECT_EQ(runs.bytes, at.bytes);
    EXPECT_EQ(runs.starved, at.starved);
    EXPECT_EQ(runs.ahead, at.ahead);
    ExpectSameWalk(runs.source, at.source);
  }
  // 5 quadwords held and the read-ahead's limit: the first length fits, the second waits.
  EXPECT_FALSE(ByReadBytes(unit, 0, 16 * static_cast<u32>(ipu::kMaxReadAhead) + 80).waits);
  const ReadOutcome limited = ByReadBytes(unit, 0, 16 * static_cast<u32>(ipu::kMaxReadAhead) + 81);
  EXPECT_TRUE(limited.waits);
  EXPECT_FALSE(limited.starved);
  EXPECT_EQ(limited.ahead, ipu::kMaxReadAhead);
}

}  // namespace
}  // namespace zo2zori::testing
