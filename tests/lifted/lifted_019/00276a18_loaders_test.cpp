// The bank loaders at their interface: from EE memory with the sample data kept in IOP memory or
// streamed into SPU RAM, from IOP memory, and from disc files. Strict stand-ins play the command
// sender (answering uploads with their byte count), the transfer, the IOP heap, SIF DMA and the
// disc file routines. Expected values are the game's sizes, SPU address rule and command words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kFromDisc = 0x002787B8, kKept = 0x002789F0, kInIop = 0x00278FC8;

u64 R(i32 v) { return Arg32(static_cast<u32>(v)); }
u32 Bank(u32 i) { return game::kSoundWorkArea + 32 * i; }

struct Cmd {
  u32 command;
  std::vector<u32> words;
};
std::string Text(const std::vector<Cmd>& cmds) {
  std::string out;
  for (const Cmd& c : cmds) {
    out += std::to_string(c.command) + ":";
    for (u32 w : c.words) out += " " + std::to_string(w);
    out += "\n";
  }
  return out;
}
// The commands sent, each with as many words as the wanted one names.
std::string Sent(const StandIns& s, const std::vector<Cmd>& want) {
  std::vector<Cmd> got;
  const auto& calls = s.Calls(game::kSoundCommand);
  for (size_t i = 0; i < calls.size(); ++i) {
    Cmd one{.command = static_cast<u32>(calls[i].Arg(1)), .words = {}};
    const size_t n = i < want.size() ? want[i].words.size() : 0;
    for (size_t k = 0; k < n; ++k) one.words.push_back(static_cast<u32>(calls[i].Arg(2 + static_cast<int>(k))));
    got.push_back(one);
  }
  return Text(got);
}

class Loaders : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {kFromDisc, kKept, game::kBankLoad, kInIop}) AddGameRow(table_, a);
    table_.Register();
    Fill();
  }
  static void Fill() {
    Poison(game::kSoundWorkArea, 512, 0);
    Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
    for (u32 k = 0; k < 16; ++k) Put32(Bank(k) + 28, 1);
    Put32(Bank(0), 0x1000);
    Put32(Bank(1), 0x2000);
    Put32(Bank(2), 0x3000);  // slots 0-2 in use: loads go to slot 3
    Put32(Bank(3) + 28, 0);  // slot 3 registers its mono header
    Put32(game::kSoundWorkArea + 1216, 0x9010);
  }
  // The services: allocations from a script, uploads answered with their count, the 0x1010
  // reply given.
  void Services(StandIns& s, std::vector<u32> allocs, i32 reply_1010 = 0) {
    s.Add(game::kSoundCommand, [reply_1010](Context& c) {
      const u32 cmd = static_cast<u32>(c.gpr[lifted::kA1]);
      c.gpr[lifted::kV0] = cmd == 0x90 ? c.gpr[lifted::kT2] : cmd == 0x1010 ? R(reply_1010) : 0;
    });
    std::vector<StandIns::Behaviour> per_call;
    for (u32 a : allocs) per_call.push_back(StandIns::Returns(a));
    s.Add(game::kIopAlloc, StandIns::Script(per_call));
    s.Add(game::kXferStart, StandIns::Returns(0));
    s.Add(game::kXferStep, StandIns::Returns(1));
    s.Add(game::kBankRelease, StandIns::Returns(0));
    s.Add(game::kFlushCache);
    s.Add(game::kSifSetDma, StandIns::Returns(5));
    s.Add(game::kSifDmaStat, StandIns::Returns(R(-1)));
    s.Add(game::kIopFree, StandIns::Returns(0));
    s.Add(game::kFileSize, [](Context& c) {
      c.gpr[lifted::kV0] = c.gpr[lifted::kA0] == 0x00300000 ? 0x440 : 0x1000;
    });
    s.Add(game::kFileLoad, StandIns::Returns(0));
  }
  GuestTable table_;
};

TEST_F(Loaders, KeptInIopMemoryRoundsSizesAndPlacesTheSamplesAtTheTop) {
  StandIns s;
  Services(s, {0x100000, 0x108000, 0x110000});
  EXPECT_EQ(Call(kKept, {R(-1), 0x00400000, 0x431, 0x00410000, 0x1FF1, 0x105}, Returns::kWord).Word(), 3);
  const std::vector<Cmd> want = {{0x1070, {0x108000, 0x100000, 0x440}}, {0x1010, {3, 0x9010, 0x108000, 5}}};
  EXPECT_EQ(Sent(s, want), Text(want));
  EXPECT_EQ(GetBytes(Bank(3), 24), (std::vector<u8>{0, 0, 0x10, 0, 0, 0x80, 0x10, 0, 0, 0, 0x11, 0, 0x10, 0x90, 0, 0,
                                                    0x40, 4, 0, 0, 0, 0x20, 0, 0}));
  EXPECT_EQ(Get16(Bank(3) + 24), 3u);
  EXPECT_EQ(Get8(Bank(3) + 27), 5u);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), 0xB010u);
  ASSERT_EQ(s.Calls(game::kXferStart).size(), 2u);
  EXPECT_EQ(s.Calls(game::kXferStart)[1].Arg(0), 0x110000u);
  EXPECT_EQ(s.Calls(game::kXferStart)[1].Arg(1), 0x00410000u);
  EXPECT_EQ(s.Calls(game::kXferStart)[1].Arg(2), 0x2000u);
  EXPECT_EQ(s.Order().back(), game::kFlushCache);
  // The header's six calls, the samples' and the registration's each from a place of their own.
  EXPECT_TRUE(OwnSites(ReturnAddresses(s), kKept, 640));
}

TEST_F(Loaders, StreamedPiecesGoThroughTheHalvedBufferIntoSpuRam) {
  StandIns s;
  // Headers, then the 512 KiB and 256 KiB buffers refused, 128 KiB given.
  Services(s, {0x100000, 0x108000, 0, 0, 0x120000});
  s.Capture(game::kSifSetDma, {StandIns::At(game::kXferDma, 16)});
  Put8(Bank(3) + 26, 2);  // the slot's channel
  EXPECT_EQ(Call(game::kBankLoad, {4, 0x00400000, 0x440, 0x00500000, 0x30000, 1}, Returns::kWord).Word(), 3);
  const std::vector<u32> sizes = {0x80000, 0x40000, 0x20000};
  ASSERT_EQ(s.Calls(game::kIopAlloc).size(), 5u);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(s.Calls(game::kIopAlloc)[2 + k].Arg(0), sizes[k]);
  // clang-format off
  const std::vector<Cmd> want = {
      {0x1070, {0x108000, 0x100000, 0x440}},
      {0x80, {2, 1}},
      {0x90, {2, 0, 0x120000, 0x9010, 0x20000}},
      {0x80, {2, 1}},
      {0x90, {2, 0, 0x120000, 0x29010, 0x10000}},
      {0x80, {2, 1}},
      {0x1010, {4, 0x9010, 0x108000, 1}},
  };
  // clang-format on
  EXPECT_EQ(Sent(s, want), Text(want));
  ASSERT_EQ(s.Calls(game::kSifSetDma).size(), 2u);
  const std::vector<u32> src = {0x00500000, 0x00520000}, count = {0x20000, 0x10000};
  for (size_t k = 0; k < 2; ++k) {
    std::vector<u8> rec;
    for (u32 w : {src[k], 0x120000u, count[k], 0u}) {
      for (int i = 0; i < 4; ++i) rec.push_back(static_cast<u8>(w >> (8 * i)));
    }
    EXPECT_EQ(s.Calls(game::kSifSetDma)[k].windows[0], rec);
    EXPECT_EQ(s.Calls(game::kSifSetDma)[k].Arg(1), 1u);
  }
  ASSERT_EQ(s.Calls(game::kIopFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kIopFree)[0].Arg(0), 0x120000u);
  EXPECT_EQ(Get32(Bank(3) + 8), 0u) << "no IOP copy kept";
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), 0x39010u);
  // The calls by their place among the routine's: the header's (0-5, the release 2 not made), the
  // buffer's allocation tried three times from one place (7), each piece's wait, DMA, status and
  // upload (8-11), the last wait (13) and the free (12), the registration and the write-back (14,
  // 16).
  std::vector<u32> returns;
  for (const u32 n : {0, 1, 3, 4, 5, 7, 7, 7, 8, 9, 10, 11, 8, 9, 10, 11, 13, 12, 14, 16}) {
    returns.push_back(game::kBankLoad + 16 + 8 * n);
  }
  EXPECT_EQ(ReturnAddresses(s), returns);
}

TEST_F(Loaders, RefusalsAndFailuresRelease) {
  struct Case {
    std::string name;
    u32 fn;
    u32 port;
    bool full;
    std::vector<u32> allocs;
    i32 reply_1010;
    u32 spu;  // the slot's preset samples_spu
    i32 v0;
    bool released;
  };
  // clang-format off
  const Case cases[] = {
      {"all in use", kKept, 0, true, {0x100000}, 0, 0, -2, false},
      {"all in use, IOP", kInIop, 0, true, {0x100000}, 0, 0, -2, false},
      {"port 16, kept", kKept, 16, false, {0x100000}, 0, 0, -1, false},
      {"port 16, streamed: the driver refuses", game::kBankLoad, 16, false, {0x100000, 0x108000, 0x120000}, -1, 0, -1,
       true},
      {"port 16, in IOP: not released", kInIop, 16, false, {0x108000}, -1, 0, -1, false},
      {"no mono header", kKept, 0, false, {0x100000, 0}, 0, 0, -1, true},
      {"header beyond IOP memory", game::kBankLoad, 0, false, {0x100000, 0x1FFBD0}, 0, 0, -1, true},
      {"samples end beyond SPU RAM", kKept, 0, false, {0x100000, 0x108000, 0x110000}, 0, 0x1E5FC0, -1, true},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Fill();
    if (t.full) {
      for (u32 k = 0; k < 16; ++k) Put32(Bank(k), 0x1000 * (k + 1));
    }
    Put32(Bank(3) + 12, t.spu);
    StandIns s;
    Services(s, t.allocs, t.reply_1010);
    MemorySnapshot snap({{game::kSoundWorkArea, 1240}});
    const u32 header = t.fn == kInIop ? 0x130000 : 0x00400000, samples = t.fn == kInIop ? 0x140000 : 0x00500000;
    EXPECT_EQ(Call(t.fn, {t.port, header, 0x440, samples, 0x2000, 0}, Returns::kWord).Word(), t.v0);
    ASSERT_EQ(s.Calls(game::kBankRelease).size(), t.released ? 1u : 0u);
    if (t.released) {
      EXPECT_EQ(s.Calls(game::kBankRelease)[0].Arg(0), 3u);
    }
    if (t.v0 == -2 || (t.fn == kKept && t.port == 16)) {
      EXPECT_EQ(snap.ChangesOutside({}), "") << "nothing written";
    }
  }
}

TEST_F(Loaders, FromIopMemoryKeepsTheCallersAreasAndSizes) {
  StandIns s;
  Services(s, {0x108000});
  Put32(Bank(3) + 12, 0x6000);  // an address set in advance is kept
  EXPECT_EQ(Call(kInIop, {R(-1), 0x130000, 0x431, 0x140000, 0x1FF1, 2}, Returns::kWord).Word(), 3);
  const std::vector<Cmd> want = {{0x1070, {0x108000, 0x130000, 0x431}}, {0x1010, {3, 0x6000, 0x108000, 2}}};
  EXPECT_EQ(Sent(s, want), Text(want));
  EXPECT_EQ(Get32(Bank(3) + 16), 0x431u);
  EXPECT_EQ(Get32(Bank(3) + 20), 0x1FF1u);
  EXPECT_EQ(Get32(Bank(3) + 8), 0x140000u);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), 0x9010u) << "below the top: the top stays";
  EXPECT_TRUE(OwnSites(ReturnAddresses(s), kInIop, 424));
}

TEST_F(Loaders, FromDiscFilesWithAndWithoutSampleData) {
  struct Case {
    u32 samples_path;
    u32 spu;
    i32 v0;
    bool registered, released;
  };
  const Case cases[] = {
      {0, 0, 3, false, false},
      {0x00310000, 0, 3, true, false},
      {0x00310000, 0x1E6FBF, 3, true, false},  // ends exactly at 0x1e7fbf
      {0x00310000, 0x1E6FC0, -1, false, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.spu);
    Fill();
    Put32(Bank(3) + 12, t.spu);
    StandIns s;
    Services(s, {0x100000, 0x108000, 0x110000});
    EXPECT_EQ(Call(kFromDisc, {R(-1), 0x00300000, t.samples_path, 6}, Returns::kWord).Word(), t.v0);
    std::vector<Cmd> want = {{0x1070, {0x108000, 0x100000, 0x440}}};
    if (t.registered) want.push_back({0x1010, {3, t.spu == 0 ? 0x9010u : t.spu, 0x108000, 6}});
    EXPECT_EQ(Sent(s, want), Text(want));
    EXPECT_EQ(s.Calls(game::kBankRelease).size(), t.released ? 1u : 0u);
    EXPECT_EQ(s.Calls(game::kFlushCache).size(), t.registered ? 1u : 0u);
    // The calls from places of their own in order; every refusal's release from the one place
    // after the header allocations.
    const std::vector<u32> returns = ReturnAddresses(s);
    std::vector<u32> own;
    for (size_t i = 0; i < returns.size(); ++i) {
      if (s.Order()[i] != game::kBankRelease) own.push_back(returns[i]);
    }
    EXPECT_TRUE(OwnSites(own, kFromDisc, 568));
    if (t.released) {
      EXPECT_EQ(s.Calls(game::kBankRelease)[0].Ra(), kFromDisc + 40);
    }
    EXPECT_EQ(s.Calls(game::kFileLoad)[0].Arg(1), 0x100000u);
    if (t.samples_path != 0) {
      EXPECT_EQ(s.Calls(game::kFileLoad)[1].Arg(0), t.samples_path);
      EXPECT_EQ(s.Calls(game::kFileLoad)[1].Arg(1), 0x110000u);
      EXPECT_EQ(Get32(Bank(3) + 20), 0x1000u);
    }
    if (t.samples_path != 0 && t.spu == 0) {
      EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), 0xA010u);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
