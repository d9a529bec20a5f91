// Tests of the screen fills, fades, letterbox bands, line and corner marker of
// generated/guest/lifted_000/0010f1a0.cpp: the colour and vertex records and primitive words each
// routine hands the flat primitives, the GS waits around them and the frame they build in; then
// the records drawn by the software GS (through a primitive stand-in that sends the packet of
// its interface on PATH3): a fill in both contexts, a half-strength fade, the bands.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

using Words = std::array<u32, 12>;  // colour, vertex 1, vertex 2 as 32-bit words
struct Draw {
  u32 routine;  // kPrim or kPrimQ
  Words records;
  u32 word;
};
struct FillCase {
  const char* name;
  u32 routine;
  std::vector<u64> args;
  std::vector<u32> order;  // every call, the waits included
  std::vector<Draw> draws;
};

Words Rec(std::array<u32, 4> colour, u32 x1, u32 y1, u32 x2, u32 y2, u32 z) {
  return {colour[0], colour[1], colour[2], colour[3], x1, y1, z, 0, x2, y2, z, 0};
}

std::vector<FillCase> Cases() {
  const Words black_fill = Rec({0, 0, 0, 0x80}, 0x6C00, 0x7600, 0x9400, 0x8A00, 16777000);
  // clang-format off
  return {
      {"fill", game::kScreenFill, {0, 0, 0, 0x80}, {game::kFlat, game::kSync, game::kFlat, game::kSync},
       {{game::kFlat, black_fill, 0x20034000}, {game::kFlat, black_fill, 0x21034000}}},
      {"fade", game::kFadeSprite, {255, 255, 255, 0x40}, {game::kFlat},
       {{game::kFlat, Rec({255, 255, 255, 0x40}, 0x6C00, 0x7600, 0x9400, 0x8A00, 0xFFFFFF), 0x21234000}}},
      {"bands 0 and 0", game::kBands, {0, 0}, {game::kFlat, game::kFlat},
       {{game::kFlat, Rec({0, 0, 0, 0}, 0x6C00, 0x7900, 0x9400, 0x7900, 0xFFFFFF), 0x20034000},
        {game::kFlat, Rec({0, 0, 0, 0}, 0x6C00, 0x8700, 0x9400, 0x8700, 0xFFFFFF), 0x20034000}}},
      {"bands 16 and 24", game::kBands, {16, 24}, {game::kFlat, game::kFlat},
       {{game::kFlat, Rec({0, 0, 0, 0}, 0x6C00, 0x7900, 0x9400, 0x7A00, 0xFFFFFF), 0x20034000},
        {game::kFlat, Rec({0, 0, 0, 0}, 0x6C00, 0x8580, 0x9400, 0x8700, 0xFFFFFF), 0x20034000}}},
      {"line, t1 -3 and t3 7", game::kLine111E18,
       {1, 2, 3, 4, 10, Arg32(static_cast<u32>(-3)), Arg32(static_cast<u32>(-5)), 7},
       {game::kLine},
       {{game::kLine, Rec({1, 2, 3, 4}, 0x6C00 + 160, 0x7600 - 16, 0x9400 - 80, 0x8A00 + 48, 0xFFFFFF), 0x2020C000}}},
      {"marker", game::kMarker111F60, {}, {game::kSync, game::kFlat, game::kSync},
       {{game::kFlat, Rec({255, 255, 255, 0x80}, 0x6B80, 0x7880, 0x6C80, 0x7980, 0xFFFFF0), 0x20034000}}},
  };
  // clang-format on
}

Words AsWords(const std::vector<u8>& colour, const std::vector<u8>& vertices) {
  Words w{};
  for (u32 i = 0; i < 12; ++i) {
    const std::vector<u8>& b = i < 4 ? colour : vertices;
    const u32 o = 4 * (i < 4 ? i : i - 4);
    w[i] = b[o] | b[o + 1] << 8 | b[o + 2] << 16 | static_cast<u32>(b[o + 3]) << 24;
  }
  return w;
}

TEST(Fills, EachHandsThePrimitiveItsRecordsAndWordAndWaitsWhereItShould) {
  for (const FillCase& k : Cases()) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {game::kFlat, game::kLine, game::kSync}) stand_ins.Add(a);
    for (u32 a : {game::kFlat, game::kLine}) {
      stand_ins.Capture(a, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32)});
    }
    Context ctx = NewGuestContext();
    for (size_t i = 0; i < k.args.size(); ++i) SetArg(ctx, static_cast<int>(i), k.args[i]);
    const MemorySnapshot memory({{0x00100000, 0x1F00000}});
    CallGuest(ctx, k.routine);
    ASSERT_EQ(stand_ins.Order(), k.order);
    for (const RecordedCall& s : stand_ins.Calls(game::kSync)) {
      EXPECT_EQ(s.Arg(0), 0u);
      EXPECT_EQ(s.Arg(1), 0u);
    }
    ASSERT_EQ(stand_ins.Calls(game::kFlat).size() + stand_ins.Calls(game::kLine).size(), k.draws.size());
    size_t prim = 0, prim_q = 0;
    for (const Draw& want : k.draws) {
      const RecordedCall& got = want.routine == game::kFlat ? stand_ins.Calls(game::kFlat)[prim++]
                                                            : stand_ins.Calls(game::kLine)[prim_q++];
      EXPECT_EQ(AsWords(got.windows[0], got.windows[1]), want.records);
      EXPECT_EQ(got.Arg(2), want.word);
      EXPECT_EQ(got.Arg(1), got.Arg(0) + 16) << "the vertices follow the colour";
      EXPECT_EQ(got.Arg(0) % 16, 0u) << "16-byte aligned records";
      EXPECT_EQ(got.Arg(0), got.Sp()) << "the records lie in the routine's own frame";
      EXPECT_LT(got.Sp(), kTestSp);
      EXPECT_GE(got.Ra(), k.routine);
      EXPECT_LT(got.Ra(), k.routine + 0xB0) << "ra inside the routine";
    }
    EXPECT_EQ(memory.ChangesOutside({{kTestStackLow, kTestSp - kTestStackLow}}), "")
        << "nothing but the frame is written";
  }
}

// ---- drawn by the software GS ----

constexpr u32 kD2 = 0x1000A000;

// The flat primitive's packet (tag NLOOP 2, EOP, the word, RGBAQ then XYZ2; colour and vertex
// per vertex) laid in main memory and sent on PATH3 as one block.
void SendFlat(Context& c) {
  static constexpr u32 kPacket = 0x00300000;
  const u32 colour = static_cast<u32>(c.gpr[lifted::kA0]), vertices = static_cast<u32>(c.gpr[lifted::kA1]);
  PutWords(kPacket, {0x8002, static_cast<u32>(c.gpr[lifted::kA2]), 0x41, 0});
  for (u32 v = 0; v < 2; ++v) {
    for (u32 i = 0; i < 4; ++i) Put32(kPacket + 16 + 32 * v + 4 * i, Get32(colour + 4 * i));
    for (u32 i = 0; i < 4; ++i) Put32(kPacket + 32 + 32 * v + 4 * i, Get32(vertices + 16 * v + 4 * i));
  }
  while (Get32(kD2) & 0x100) {
  }
  Put32(kD2 + 0x20, 5);
  Put32(kD2 + 0x10, kPacket);
  Put32(kD2, 0x101);
}

class FillPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kFadeSprite, game::kScreenFill, game::kBands}) AddGameRow(table_, a);
    table_.Register();
    zo2zori::InstallDevices();
    stand_ins_.Add(game::kFlat, SendFlat);
    stand_ins_.Add(game::kSync, [](Context&) { zo2zori::gs::TheGs().Finish(); });
    zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
    // Context 1 draws into page 0 and context 2 into page 70, both 640 wide, PSMCT32, with the
    // frame preset's blending and the whole picture's offset and scissor.
    gs.WriteRegister(0x4C, 0 | 10ull << 16);
    gs.WriteRegister(0x4D, 70 | 10ull << 16);
    for (u32 i = 0; i < 2; ++i) {
      gs.WriteRegister(0x18 + i, 0x0000790000006C00ull);
      gs.WriteRegister(0x40 + i, 0x00DF0000027F0000ull);
      gs.WriteRegister(0x47 + i, 0x30000);  // ZTE, ZTST ALWAYS
      gs.WriteRegister(0x4E + i, 0x1C0ull | 1ull << 32);  // Z buffer off the picture, not written
    }
    gs.WriteRegister(0x42, 0x0A);
    gs.WriteRegister(0x43, 0x44);
    for (u32 base : {0u, 70u * 32}) {
      for (u32 y = 0; y < 224; ++y) {
        for (u32 x = 0; x < 640; ++x) gs.memory.Write(base, 10, x, y, 0, 0x80204060);
      }
    }
  }
  void Run(u32 routine, std::initializer_list<u64> args) {
    Context ctx = NewGuestContext();
    int n = 0;
    for (u64 a : args) SetArg(ctx, n++, a);
    CallGuest(ctx, routine);
    zo2zori::gs::TheGs().Finish();
  }
  static u32 Pixel(u32 page, u32 x, u32 y) { return zo2zori::gs::TheGs().memory.Read(page * 32, 10, x, y, 0); }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(FillPictures, TheFillClearsBothBuffersEdgeToEdge) {
  Run(game::kScreenFill, {0x11, 0x22, 0x33, 0x80});
  for (u32 page : {0u, 70u}) {
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{639u, 0u}, std::pair{0u, 223u}, std::pair{639u, 223u}}) {
      EXPECT_EQ(Pixel(page, x, y), 0x80332211u) << page << " " << x << "," << y;
    }
  }
}

TEST_F(FillPictures, AFadeAtAlpha0x40AveragesTheColourAndThePicture) {
  Run(game::kFadeSprite, {0xC0, 0x80, 0x00, 0x40});
  // (Cs - Cd) x 0x40 / 128 + Cd per channel, on the context-2 buffer only; the source alpha is
  // written.
  EXPECT_EQ(Pixel(70, 320, 100), 0x40106090u);
  EXPECT_EQ(Pixel(70, 0, 223), 0x40106090u);
  EXPECT_EQ(Pixel(0, 320, 100), 0x80204060u);
}

TEST_F(FillPictures, BandsCoverTheirLinesAndHalfAndHalfCoverThePicture) {
  Run(game::kBands, {16, 24});
  EXPECT_EQ(Pixel(0, 5, 15) & 0xFFFFFF, 0u);
  EXPECT_EQ(Pixel(0, 5, 16), 0x80204060u);
  EXPECT_EQ(Pixel(0, 5, 199), 0x80204060u);
  EXPECT_EQ(Pixel(0, 639, 200) & 0xFFFFFF, 0u);
  EXPECT_EQ(Pixel(70, 5, 0), 0x80204060u) << "context 1 only";
  Run(game::kBands, {0, 0});
  EXPECT_EQ(Pixel(0, 5, 16), 0x80204060u) << "zero-height bands draw nothing";
  Run(game::kBands, {112, 112});
  u32 left = 0;
  for (u32 y = 0; y < 224; ++y) left += (Pixel(0, 320, y) & 0xFFFFFF) != 0;
  EXPECT_EQ(left, 0u);
}

}  // namespace
