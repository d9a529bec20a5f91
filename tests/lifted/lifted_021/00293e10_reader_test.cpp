// The movie library's stream bit reader at its interface: random rings, cut points and sequences
// of set-up, show, consume, read, bit, byte seeks (backward too) and bit addresses across the
// ring's end, each result and the whole reader record after each step against the independent
// Python model beside this test (bit_reader_model.py); and worked cases by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_021/mpeg_inner_kit.h"
#include "tests/support/capture.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace mpeg;

constexpr u32 kReader = 0x00310000;  // 44 bytes, poisoned around

void UseReader(GuestTable& table) {
  UseRows(table,
          {kReaderSetUp, kReaderShow, kReaderConsume, game::kReaderGet, game::kReaderBit, kReaderSeek, kReaderAddress});
}

u64 Hex(const std::string& s) { return std::strtoull(s.c_str(), nullptr, 16); }

std::string Record() {
  std::ostringstream o;
  o << std::hex << "window " << Get64(kReader) << " next " << Get32(kReader + 12) << " valid " << Get32(kReader + 16)
    << " position " << Get64(kReader + 24);
  return o.str();
}

TEST(BitReader, AgreesWithTheIndependentModelOverRandomRingsAndCutPoints) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_021/bit_reader_model.py";
  int status = 0;
  const std::string text = CommandOutput("python3 " + script + " 20240100 120 2>&1", &status);
  ASSERT_EQ(status, 0) << text;
  GuestTable table;
  UseReader(table);
  std::istringstream in(text);
  std::string line;
  u32 ring_start = 0, ring_size = 0, start = 0;
  size_t ops = 0, cases = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "case") {
      std::string a, b, c;
      words >> a >> b >> c;
      ring_start = static_cast<u32>(Hex(a));
      ring_size = static_cast<u32>(Hex(b));
      start = static_cast<u32>(Hex(c));
      ++cases;
      Poison(0x00400000, 0x800);
      Poison(kReader - 16, 80);
    } else if (kind == "ring") {
      std::string hex;
      words >> hex;
      std::vector<u8> bytes;
      for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<u8>(Hex(hex.substr(i, 2))));
      ASSERT_EQ(bytes.size(), ring_size);
      PutBytes(ring_start, bytes);
    } else if (kind == "op") {
      std::string name, arg, v0, v1, window, next, valid, position;
      words >> name >> arg >> v0 >> v1 >> window >> next >> valid >> position;
      SCOPED_TRACE("case " + std::to_string(cases) + ": ring " + Hex32(ring_start) + "+" + std::to_string(ring_size) +
                   " from " + Hex32(start) + ", " + name + " " + arg);
      const u64 a = Hex(arg);
      GuestResult r;
      if (name == "setup") {
        r = Call(kReaderSetUp, {kReader, start, ring_start, ring_size}, Returns::kDoubleword);
      } else if (name == "show") {
        r = Call(kReaderShow, {kReader, a}, Returns::kWordPair);
      } else if (name == "consume") {
        r = Call(kReaderConsume, {kReader, a}, Returns::kDoubleword);
      } else if (name == "read") {
        r = Call(game::kReaderGet, {kReader, a}, Returns::kWord);
      } else if (name == "bit") {
        r = Call(game::kReaderBit, {kReader}, Returns::kWord);
      } else if (name == "seek") {
        r = Call(kReaderSeek, {kReader, a}, Returns::kDoubleword);
      } else {
        r = Call(kReaderAddress, {kReader, a}, Returns::kWordPair);
      }
      EXPECT_EQ(r.v0, Hex(v0));
      if (v1 != "-") {
        EXPECT_EQ(r.v1, Hex(v1));
      }
      std::ostringstream expected;
      expected << "window " << window << " next " << next << " valid " << valid << " position " << position;
      ASSERT_EQ(Record(), expected.str());
      ++ops;
      // The record's own fields that set-up writes and nothing changes afterwards.
      EXPECT_EQ(Get32(kReader + 8), start);
      EXPECT_EQ(Get32(kReader + 20), 0xCDCDCDCDu) << "+20 is not used";
      EXPECT_EQ(Get32(kReader + 32), ring_start);
      EXPECT_EQ(Get32(kReader + 36), ring_start + ring_size);
      EXPECT_EQ(Get32(kReader + 40), ring_size);
      EXPECT_EQ(Get32(kReader + 44), 0xCDCDCDCDu);
      EXPECT_EQ(Get32(kReader - 4), 0xCDCDCDCDu);
    }
  }
  EXPECT_EQ(cases, 120u);
  EXPECT_GT(ops, 1500u) << "the model gave too few operations:\n" << text.substr(0, 2000);
}

// A ring of 16 bytes 0x10..0x1F at 0x00400100.
void SmallRing(u32 start) {
  for (u32 i = 0; i < 16; ++i) Put8(0x00400100 + i, static_cast<u8>(0x10 + i));
  Poison(kReader, 48);
  Call(kReaderSetUp, {kReader, start, 0x00400100, 16}, Returns::kDoubleword);
}

TEST(BitReader, WorkedCases) {
  GuestTable table;
  UseReader(table);
  // A fresh reader holds the first eight bytes and position 0.
  SmallRing(0x00400100);
  EXPECT_EQ(Get64(kReader), 0x1011121314151617u);
  EXPECT_EQ(Get32(kReader + 16), 64u);
  EXPECT_EQ(Get64(kReader + 24), 0u);
  // 32 bits consumed from a full window: four bytes loaded, back to 64.
  EXPECT_EQ(Call(kReaderConsume, {kReader, 32}, Returns::kDoubleword).v0, 32u);
  EXPECT_EQ(Get64(kReader), 0x1415161718191A1Bu);
  EXPECT_EQ(Get32(kReader + 16), 64u);
  // One bit from a full window: 63 left, nothing loaded.
  Call(kReaderConsume, {kReader, 1}, Returns::kDoubleword);
  EXPECT_EQ(Get32(kReader + 16), 63u);
  EXPECT_EQ(Get32(kReader + 12), 0x0040010Cu);
  // A seek of 0 bytes restarts the window at the current byte's first bit; the position stays.
  EXPECT_EQ(Call(kReaderSeek, {kReader, 0}, Returns::kDoubleword).v0, 33u);
  EXPECT_EQ(Get64(kReader), 0x1415161718191A1Bu);
  // Showing 32 bits whose first is 1 is negative; 48 bits give their last 32.
  SmallRing(0x0040010C);  // 1C 1D 1E 1F 10 11 ...: the refill wrapped to the ring's start
  EXPECT_EQ(Get64(kReader), 0x1C1D1E1F10111213u);
  EXPECT_EQ(Get32(kReader + 12), 0x00400104u);
  Put64(kReader, 0x89ABCDEF01234567u);
  const GuestResult shown = Call(kReaderShow, {kReader, 32}, Returns::kWordPair);
  EXPECT_EQ(shown.v0, 0xFFFFFFFF89ABCDEFu);
  EXPECT_EQ(shown.v1, 32u);
  EXPECT_EQ(Call(kReaderShow, {kReader, 48}, Returns::kWordPair).v0, 0xFFFFFFFFCDEF0123u);
  // A bit address more than one ring size past the end is wrapped only once.
  SmallRing(0x00400100);
  EXPECT_EQ(Call(kReaderAddress, {kReader, 8 * 20}, Returns::kWordPair).v0, 0x00400104u);
  EXPECT_EQ(Call(kReaderAddress, {kReader, 8 * 40}, Returns::kWordPair).v0, 0x00400118u);
  EXPECT_EQ(Call(kReaderAddress, {kReader, Arg32(static_cast<u32>(-9))}, Returns::kWordPair).v0, 0x004000FEu);
  // A seek past the ring's end wraps by one ring size.
  EXPECT_EQ(Call(kReaderSeek, {kReader, 18}, Returns::kDoubleword).v0, 144u);
  EXPECT_EQ(Get64(kReader), 0x1213141516171819u);
}

TEST(BitReader, ReadsConsumeThroughTheConsumeRoutine) {
  GuestTable table;
  UseRows(table, {game::kReaderGet, game::kReaderBit, kReaderSetUp, kReaderSeek});
  StandIns stand_ins;
  stand_ins.Add(kReaderConsume, StandIns::Returns(77));
  Put64(kReader, 0xF000000000000000u);
  struct Case {
    u32 routine;
    u64 a1;
    u64 value;
    u64 consumed;
  };
  const Case cases[] = {{game::kReaderGet, 4, 15, 4}, {game::kReaderGet, 5, 30, 5}, {game::kReaderBit, 0, 1, 1}};
  for (const Case& k : cases) {
    const GuestResult r = Call(k.routine, {kReader, k.a1}, Returns::kWord);
    EXPECT_EQ(r.v0, k.value);
    const RecordedCall& call = stand_ins.Calls(kReaderConsume).back();
    EXPECT_EQ(call.Arg(0), kReader);
    EXPECT_EQ(call.Arg(1), k.consumed);
    EXPECT_EQ(call.Ra(), k.routine + 16) << "called from inside the routine";
  }
  // Set-up and seek continue into it: their caller's ra, a1 = 0, its v0 theirs.
  for (const u32 routine : {kReaderSetUp, kReaderSeek}) {
    PutRecord(kReader, {U32(36, 0x00400200)});
    EXPECT_EQ(Call(routine, {kReader, 0x00400100, 0x00400100, 16}, Returns::kDoubleword).v0, 77u);
    EXPECT_EQ(stand_ins.Calls(kReaderConsume).back().Arg(1), 0u);
    EXPECT_EQ(stand_ins.Calls(kReaderConsume).back().Ra(), kReturnSentinel);
  }
}

}  // namespace
}  // namespace zo2zori::testing
