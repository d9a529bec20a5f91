// The machine preview's work areas, part model file read and model matrices at their interfaces: the three area
// words for aligned and unaligned bases, and the file number from the slot's table word and the
// part number's last two digits (signed remainder) with the registers the tail call leaves. The
// round-up and the disc reader are stand-ins (the round-up does the routine's work). The
// model matrices: the two frame copies of the fixed matrix and the node counter the walk is
// handed, with a recording walk.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00244368_kit.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_module;

TEST(PreviewWorkAreas, PlacesThreeAreasFromTheRoundedBase) {
  struct Case {
    u32 a0, a;
  };
  for (const Case& k : {Case{0x00800000, 0x00800000}, Case{0x00800001, 0x00800010}, Case{0x0083E7F0, 0x0083E7F0},
                        Case{0x0083E7FF, 0x0083E800}}) {
    SCOPED_TRACE(k.a0);
    Rows rows({game::kPreviewAreas});
    StandIns s;
    s.Add(game::kRoundUp, [](lifted::Context& c) {
      const u32 a = Lo(c, lifted::kA0), m = Lo(c, lifted::kA1);
      SetV0(c, a % m == 0 ? a : a + (m - a % m));
    });
    Poison(game::kAreaTableD24A00 - 4, 20);
    const MemorySnapshot before({{game::kAreaTableD24A00 - 4, 20}});
    const auto r = Call(game::kPreviewAreas, {k.a0}, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.a + 0x30000);
    EXPECT_EQ(r.v1, k.a + 0x20000);
    EXPECT_EQ(GetWords(game::kAreaTableD24A00, 3), (std::vector<u32>{k.a, k.a + 0x10000, k.a + 0x20000}));
    EXPECT_EQ(before.ChangesOutside({{game::kAreaTableD24A00, 12}}), "");
    ASSERT_EQ(s.Calls(game::kRoundUp).size(), 1u);
    EXPECT_EQ(s.Calls(game::kRoundUp)[0].Arg(0), k.a0);
    EXPECT_EQ(s.Calls(game::kRoundUp)[0].Arg(1), 16u);
    EXPECT_EQ(s.Calls(game::kRoundUp)[0].Ra(), game::kPreviewAreas + 16);
    EXPECT_EQ(s.Calls(game::kRoundUp)[0].Sp(), kTestSp - 16);
  }
}

TEST(PreviewPartFile, ReadsTheSlotsFileOfThePartsLastTwoDigits) {
  struct Case {
    u32 slot;
    i16 part;
    u32 base, file;
    i32 q, r;
  };
  for (const Case& k :
       {Case{2, 7, 3000, 3007, 0, 7}, Case{2, 1207, 3000, 3007, 12, 7}, Case{2, 2207, 3000, 3007, 22, 7},
        Case{0, -5, 3000, 2995, 0, -5}, Case{13, 399, 500, 599, 3, 99}, Case{5, -1207, 4000, 3993, -12, -7}}) {
    SCOPED_TRACE(k.part);
    Rows rows({game::kPartModelRead});
    StandIns s;
    s.Add(game::kReadFile, StandIns::Returns(1));
    const u32 record = 0x01200000;
    Poison(record, 128);
    Put16(record + 48 + 2 * k.slot, static_cast<u16>(k.part));
    Put32(game::kPartFileTable + 4 * k.slot, k.base);
    std::vector<u64> at_call;
    s.Add(game::kReadFile, [&at_call](lifted::Context& c) {
      at_call = {c.gpr[lifted::kV0], c.gpr[lifted::kV1], c.hi, c.lo};
      SetV0(c, 1);
    });
    const auto r = Call(game::kPartModelRead, {record, k.slot, kLoadBuffer}, Returns::kWord);
    EXPECT_EQ(r.Word(), 1) << "the reader's answer passes through";
    ASSERT_EQ(s.Calls(game::kReadFile).size(), 1u);
    const auto& call = s.Calls(game::kReadFile)[0];
    EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1), call.Arg(2), call.Arg(3)}),
              (std::vector<u64>{k.file, kLoadBuffer, 0, 0}));
    EXPECT_EQ(call.Ra(), kReturnSentinel) << "a tail call";
    EXPECT_EQ(call.Sp(), kTestSp);
    EXPECT_EQ(at_call, (std::vector<u64>{Arg32(static_cast<u32>(k.r)), Arg32(static_cast<u32>(k.part)),
                                         Arg32(static_cast<u32>(k.r)), Arg32(static_cast<u32>(k.q))}));
  }
}

TEST(PreviewModelMatrices, HandsTheWalkTwoCopiesOfTheMatrixAndACounterFrom0) {
  constexpr u32 kPack = 0x01300000;
  constexpr u32 kArray = 0x01D26A20, kModel = kPack + 0x400;
  Rows rows({game::kPartTree});
  StandIns s;
  s.Add(game::kPackEntry, StandIns::Returns(kModel));
  std::vector<u32> counters;
  std::vector<std::vector<u8>> copies;
  // The walk: records the counter it finds and the two copies, then numbers three nodes and
  // scribbles over its first matrix.
  s.Add(game::kPartWalk, [&](lifted::Context& c) {
    counters.push_back(Get32(game::kNodeCounter));
    copies.push_back(GetBytes(Lo(c, lifted::kA2), 64));
    copies.push_back(GetBytes(Lo(c, lifted::kA3), 64));
    Put32(game::kNodeCounter, Get32(game::kNodeCounter) + 3);
    Poison(Lo(c, lifted::kA2), 64, 0x11);
  });
  for (u32 i = 0; i < 16; ++i) PutF32(game::kPreviewMatrix + 4 * i, 0.25f * static_cast<float>(i) - 1.0f);
  const std::vector<u8> matrix = GetBytes(game::kPreviewMatrix, 64);
  Put32(game::kMenuPackWord, kPack);
  Put32(game::kNodeCounter, 77);
  for (int call = 0; call < 2; ++call) Call(game::kPartTree, {kArray, 5, 1, 0x1234});
  EXPECT_EQ(counters, (std::vector<u32>{0, 0})) << "each call numbers from 0";
  for (const auto& copy : copies) EXPECT_EQ(copy, matrix);
  EXPECT_EQ(GetBytes(game::kPreviewMatrix, 64), matrix) << "the data image is only read";
  ASSERT_EQ(s.Calls(game::kPartWalk).size(), 2u);
  const auto& walk = s.Calls(game::kPartWalk)[1];
  EXPECT_EQ((std::vector<u64>{walk.Arg(0), walk.Arg(1), walk.Arg(2), walk.Arg(3), walk.Arg(4), walk.Arg(5),
                              walk.Arg(6)}),
            (std::vector<u64>{kModel, kModel + 16, kTestSp - 208, kTestSp - 144, kArray, 1, 0x1234}));
  EXPECT_EQ(walk.Ra(), game::kPartTree + 24);
  const auto& entry = s.Calls(game::kPackEntry)[0];
  EXPECT_EQ((std::vector<u64>{entry.Arg(0), entry.Arg(1)}), (std::vector<u64>{kPack, 5}));
  EXPECT_EQ(entry.Ra(), game::kPartTree + 16);
  EXPECT_EQ(Get32(game::kNodeCounter), 3u);
}

}  // namespace
}  // namespace zo2zori::testing
