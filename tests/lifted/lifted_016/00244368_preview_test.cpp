// The machine preview's work areas and part model file read at their interfaces: the three area
// words for aligned and unaligned bases, and the file number from the slot's table word and the
// part number's last two digits (signed remainder) with the registers the tail call leaves. The
// round-up and the disc reader are stand-ins (the round-up does what its interface states).
#include <gtest/gtest.h>

#include <vector>

#include "tests/lifted/lifted_016/00244368_kit.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_module;

constexpr u32 kAreas = 0x00244368, kPartRead = 0x002443B0, kRoundUp = 0x0024C868;
constexpr u32 kAreaTable = 0x01D24A00, kPartFileTable = 0x00426FF0;

TEST(PreviewWorkAreas, PlacesThreeAreasFromTheRoundedBase) {
  struct Case {
    u32 a0, a;
  };
  for (const Case& k : {Case{0x00800000, 0x00800000}, Case{0x00800001, 0x00800010}, Case{0x0083E7F0, 0x0083E7F0},
                        Case{0x0083E7FF, 0x0083E800}}) {
    SCOPED_TRACE(k.a0);
    Rows rows({kAreas});
    StandIns s;
    s.Add(kRoundUp, [](lifted::Context& c) {
      const u32 a = Reg(c, lifted::kA0), m = Reg(c, lifted::kA1);
      SetV0(c, a % m == 0 ? a : a + (m - a % m));
    });
    Poison(kAreaTable - 4, 20);
    const MemorySnapshot before({{kAreaTable - 4, 20}});
    const auto r = Call(kAreas, {k.a0}, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.a + 0x30000);
    EXPECT_EQ(r.v1, k.a + 0x20000);
    EXPECT_EQ(GetWords(kAreaTable, 3), (std::vector<u32>{k.a, k.a + 0x10000, k.a + 0x20000}));
    EXPECT_EQ(before.ChangesOutside({{kAreaTable, 12}}), "");
    ASSERT_EQ(s.Calls(kRoundUp).size(), 1u);
    EXPECT_EQ(s.Calls(kRoundUp)[0].Arg(0), k.a0);
    EXPECT_EQ(s.Calls(kRoundUp)[0].Arg(1), 16u);
    EXPECT_EQ(s.Calls(kRoundUp)[0].Ra(), kAreas + 16);
    EXPECT_EQ(s.Calls(kRoundUp)[0].Sp(), kTestSp - 16);
  }
}

TEST(PreviewPartFile, ReadsTheSlotsFileOfThePartsLastTwoDigits) {
  struct Case {
    u32 slot;
    i16 part;
    u32 base, file;
    i32 q, r;
  };
  for (const Case& k : {Case{2, 7, 3000, 3007, 0, 7}, Case{2, 1207, 3000, 3007, 12, 7}, Case{2, 2207, 3000, 3007, 22, 7},
                        Case{0, -5, 3000, 2995, 0, -5}, Case{13, 399, 500, 599, 3, 99}, Case{5, -1207, 4000, 3993, -12, -7}}) {
    SCOPED_TRACE(k.part);
    Rows rows({kPartRead});
    StandIns s;
    s.Add(kReadFile, StandIns::Returns(1));
    const u32 record = 0x01200000;
    Poison(record, 128);
    Put16(record + 48 + 2 * k.slot, static_cast<u16>(k.part));
    Put32(kPartFileTable + 4 * k.slot, k.base);
    std::vector<u64> at_call;
    s.Add(kReadFile, [&at_call](lifted::Context& c) {
      at_call = {c.gpr[lifted::kV0], c.gpr[lifted::kV1], c.hi, c.lo};
      SetV0(c, 1);
    });
    const auto r = Call(kPartRead, {record, k.slot, kLoadBuffer}, Returns::kWord);
    EXPECT_EQ(r.Word(), 1) << "the reader's answer passes through";
    ASSERT_EQ(s.Calls(kReadFile).size(), 1u);
    const auto& call = s.Calls(kReadFile)[0];
    EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1), call.Arg(2), call.Arg(3)}), (std::vector<u64>{k.file, kLoadBuffer, 0, 0}));
    EXPECT_EQ(call.Ra(), kReturnSentinel) << "a tail call";
    EXPECT_EQ(call.Sp(), kTestSp);
    EXPECT_EQ(at_call, (std::vector<u64>{Arg32(static_cast<u32>(k.r)), Arg32(static_cast<u32>(k.part)),
                                         Arg32(static_cast<u32>(k.r)), Arg32(static_cast<u32>(k.q))}));
  }
}

}  // namespace
}  // namespace zo2zori::testing
