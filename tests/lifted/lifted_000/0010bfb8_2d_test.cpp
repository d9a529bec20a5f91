// Tests of the 2D packet primitives of the draw-primitive slice (generated/guest/lifted_000/
// 0010bfb8.cpp): the flat sprite and line packets, the textured sprites of both contexts and the
// flushing one, the textured quad and triangle, the projected line and the projection of point
// arrays, each with a recording stand-in for the GIF send; the packets are built here from their
// layout in the game's code, the buffer pair alternates and nothing outside the packet, the staging words
// and the index changes.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// The two packet buffers lie 0x1000 bytes apart in the scratchpad. The buffer index says which one
// the next packet is built in.
constexpr u32 kBuffer0 = 0x70001000, kBuffer1 = 0x70002000;
// Colours start at offset 0, vertices at 0x100 and texture coordinates at 0x200, so the blocks do
// not overlap in these tests.
constexpr u32 kRecords = 0x00500000;  // colour, vertex and texture records
// The bit pattern of 1.0f, which the routines put in the third word of each texture coordinate
// quadword.
constexpr u32 kOne = 0x3F800000;

void Append(std::vector<u32>& to, std::initializer_list<u32> words) { to.insert(to.end(), words); }

// Sets the current index and the two start words, then poisons both buffers and the staging area
// from 0x70000080 to 0x700000FF, so that a word the routine fails to write does not match by
// chance.
void PutBuffers(u32 index) {
  Put32(game::kBufferIndex, index);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Poison(kBuffer0, 0x400);
  Poison(kBuffer1, 0x400);
  Poison(0x70000080, 0x80);
}

// The send stand-in, capturing the packet it is handed (up to 18 quadwords).
void AddSend(StandIns& s) {
  s.Add(game::kGifSend);
  // The window is 18 quadwords because the largest packet here, the textured quad, has 6 + 3 * 4 =
  // 18.
  s.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kA0, 18 * 16)});
}
// The captured window has a fixed size, so it is cut to the packet's length before comparing; what
// lies behind the packet is not part of it.
std::vector<u32> Sent(const StandIns& s, size_t call, u32 quadwords) {
  std::vector<u32> w = WordsOf(s.Calls(game::kGifSend)[call].windows[0]);
  w.resize(4 * quadwords);
  return w;
}

// ============================================================================================
// Flat sprites and lines
// ============================================================================================

struct FlatCase {
  // The heads are the loop-head addresses expected from a single call. The list is empty for the
  // routine that goes through VU0, which passes none.
  const char* name;
  u32 routine;
  u32 colour;  // colour record address
  std::vector<u32> heads;
};

// Calls each routine twice on the same memory, so the second call must start from the index the
// first one left and fill the other buffer.
TEST(FlatPrimitives, TwoCallsSendTheFiveQuadwordPacketFromEachBufferInTurn) {
  const std::vector<u32> colour = {0x11, 0x22, 0x33, 0x80};
  const std::vector<u32> v = {0x7800, 0x7810, 0xFFFFF0, 0, 0x8800, 0x8820, 0x1230, 16};
  for (const FlatCase& k : {FlatCase{"general", 0x0010CD50, kRecords, {0x10CDD8, 0x10CDD8}},
                            FlatCase{"through VU0", 0x0010D338, kRecords, {}}}) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    AddSend(stand_ins);
    PutBuffers(0);
    PutWords(kRecords, colour);
    PutWords(kRecords + 0x100, v);
    // Taken after all seeding, so the differences found later come from the routine alone.
    MemorySnapshot snap({{0x00440000, 0x1000}, {0x70000000, 0x4000}, {kRecords, 0x200}});
    for (u32 call = 0; call < 2; ++call) {
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      SetArgs(ctx, {k.colour, kRecords + 0x100, 0x20234000});
      const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
      // The result is the new index: 1 after the first call, 0 after the second.
      EXPECT_EQ(r.Word(), call == 0 ? 1 : 0);
      EXPECT_EQ(heads.Heads(), k.heads);
      const RecordedCall& send = stand_ins.Calls(game::kGifSend)[call];
      EXPECT_EQ(send.Arg(0), call == 0 ? kBuffer0 : kBuffer1);
      EXPECT_EQ(send.Arg(1), 5u);
      EXPECT_EQ(send.Ra(), k.routine + 16);
    }
    // One tag quadword, then colour and vertex for each end: 1 + 2 * 2 = 5 quadwords, or 20 words.
    // The same colour record is written twice. The low digit of 0x8002 is the number of vertices.
    std::vector<u32> want = {0x8002, 0x20234000, 0x41, 0};
    want.insert(want.end(), colour.begin(), colour.end());
    want.insert(want.end(), v.begin(), v.begin() + 4);
    want.insert(want.end(), colour.begin(), colour.end());
    want.insert(want.end(), v.begin() + 4, v.end());
    EXPECT_EQ(GetWords(kBuffer0, 20), want);
    EXPECT_EQ(GetWords(kBuffer1, 20), want);
    // The buffers are read after both calls, whereas this is the packet as it stood at the moment
    // of the send, so a packet finished too late would fail here.
    EXPECT_EQ(Sent(stand_ins, 0, 5), want);
    EXPECT_EQ(Get32(game::kBufferIndex), 0u);
    // The general routine stages its tag at 0x70000090 and keeps its write position at 0x700000E0,
    // which ends at 80 bytes past the second buffer's start. The VU0 routine must leave both
    // untouched, so its list of permitted changes is shorter.
    if (k.routine == 0x0010CD50) {
      EXPECT_EQ(GetWords(0x70000090, 4), (std::vector<u32>{0x8002, 0x20234000, 0x41, 0}));
      EXPECT_EQ(Get32(0x700000E0), kBuffer1 + 80);
      EXPECT_EQ(snap.ChangesOutside(
                    {{game::kBufferIndex, 4}, {kBuffer0, 80}, {kBuffer1, 80}, {0x70000090, 16}, {0x700000E0, 4}}),
                "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{game::kBufferIndex, 4}, {kBuffer0, 80}, {kBuffer1, 80}}), "");
    }
  }
}

// The flip is a test for zero, not a toggle of the low bit: 7 goes to 0, just as 1 does.
TEST(FlatPrimitives, TheIndexFlipsToOneFromZeroAndToZeroFromAnythingElse) {
  for (u32 routine : {0x0010CD50u, 0x0010D338u}) {
    for (const auto& [before, after] : {std::pair{0u, 1u}, std::pair{1u, 0u}, std::pair{7u, 0u}}) {
      SCOPED_TRACE(testing::Message() << std::hex << routine << " index " << before);
      GuestTable table;
      AddGameRow(table, routine);
      table.Register();
      StandIns stand_ins;
      AddSend(stand_ins);
      PutBuffers(0);
      // The index is used to look up the start without a range check, so index 7 reads the word 28
      // bytes past the first start. It needs a known address there.
      Put32(game::kBufferStarts + 4 * 7, kBuffer1 + 0x200);  // the start word index 7 reads
      Put32(game::kBufferIndex, before);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kRecords, kRecords + 0x100, 0x2000C000});
      const GuestResult r = CallGuest(ctx, routine, Returns::kWord);
      EXPECT_EQ(r.Word(), static_cast<i32>(after));
      EXPECT_EQ(Get32(game::kBufferIndex), after);
      // The packet goes to the buffer of the index before the flip, while the result and the
      // stored index are those after it.
      const u32 start = before == 0 ? kBuffer0 : before == 1 ? kBuffer1 : kBuffer1 + 0x200;
      EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(0), start);
    }
  }
}

TEST(FlatPrimitives, TheGeneralRoutineSizesThePacketFromTheStartItReadsAgain) {
  // The start of the current buffer moved while the records were written: the packet runs from
  // the new start to the write position, taken unsigned, and fewer than 16 bytes send nothing.
  struct Case {
    u32 new_start;
    bool sent;
    i64 quadwords;
  };
  // The write position ends at kBuffer0 + 80. A start at +72 leaves 8 bytes and sends nothing, and
  // +64 leaves 16, one quadword. A start at +0x100 gives 80 - 256 = -176, which passes the
  // unsigned size check and is sent as -176 / 16 = -11 quadwords.
  for (const Case& k :
       {Case{kBuffer0 + 72, false, 0}, Case{kBuffer0 + 64, true, 1}, Case{kBuffer0 + 0x100, true, -11}}) {
    SCOPED_TRACE(testing::Message() << std::hex << k.new_start);
    GuestTable table;
    AddGameRow(table, game::kFlat);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kGifSend);
    PutBuffers(0);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // The start is changed at the second loop head, when the write position has already been
    // derived from the old one. Changing it before the call would move both and hide the second
    // read.
    heads.At(2, [&](Context&) { Put32(game::kBufferStarts, k.new_start); });
    SetArgs(ctx, {kRecords, kRecords + 0x100, 0x20034000});
    CallGuest(ctx, game::kFlat);
    ASSERT_EQ(stand_ins.Calls(game::kGifSend).size(), k.sent ? 1u : 0u);
    // The index flips just when a packet goes out, so a skipped send leaves buffer 0 current.
    EXPECT_EQ(Get32(game::kBufferIndex), k.sent ? 1u : 0u);
    if (k.sent) {
      EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(0), k.new_start);
      EXPECT_EQ(static_cast<i64>(stand_ins.Calls(game::kGifSend)[0].Arg(1)), k.quadwords);
    }
  }
}

// The addresses passed are deliberately unaligned. Their low four bits are dropped, so kRecords +
// 8 reads from kRecords and kRecords + 0x10C from kRecords + 0x100.
TEST(FlatPrimitives, TheVu0RoutineReadsWholeAlignedQuadwordsAndKeepsThemInVf16To18) {
  GuestTable table;
  AddGameRow(table, game::kLine);
  table.Register();
  StandIns stand_ins;
  AddSend(stand_ins);
  PutBuffers(1);
  PutWords(kRecords, {1, 2, 3, 4});
  PutWords(kRecords + 0x100, {5, 6, 7, 8, 9, 10, 11, 12});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecords + 8, kRecords + 0x10C, 0x2060C000});
  CallGuest(ctx, game::kLine, Returns::kWord);
  EXPECT_EQ(GetWords(kBuffer1, 20), (std::vector<u32>{0x8002, 0x2060C000, 0x41, 0, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2,
                                                         3, 4, 9, 10, 11, 12}));
  // The colour stays in VF16 and the two vertices in VF17 and VF18 after the return; one word of
  // each is enough to tell the records apart.
  EXPECT_EQ(ctx.vf[16].u[0], 1u);
  EXPECT_EQ(ctx.vf[17].u[3], 8u);
  EXPECT_EQ(ctx.vf[18].u[0], 9u);
}

// X becomes 0x6C00 + 16 * x, and y is halved before it becomes 0x7900 + 16 * (y / 2). The halving
// rounds toward zero: 251 gives 125, and -3 gives -1, hence 0x78F0 and not 0x78E0.
TEST(FlatPrimitives, ThePixelLineMapsAPixelLayoutIntoTheFieldAndCallsTheVu0Routine) {
  struct Case {
    i32 x0, y0, x1, y1;
    u32 z;
    // Both ends as the line routine receives them: x, y, the shared z and a fourth word of 16.
    std::vector<u32> records;
  };
  // clang-format off
  const Case cases[] = {
      {39, 298, 100, 251, 0xFFFFF0, {0x6C00 + 39 * 16, 0x7900 + 149 * 16, 0xFFFFF0, 16, 0x6C00 + 100 * 16,
                                     0x7900 + 125 * 16, 0xFFFFF0, 16}},
      {640, -3, 0, 447, 7, {0x9400, 0x78F0, 7, 16, 0x6C00, 0x7900 + 223 * 16, 7, 16}},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kLine10D2B8);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kLine, StandIns::Returns(1));
    // The vertex records live in the routine's own stack frame, so their 32 bytes are captured
    // during the call.
    stand_ins.Capture(game::kLine, {StandIns::AtRegister(lifted::kA1, 32)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecords, Arg32(k.x0), Arg32(k.y0), Arg32(k.x1), Arg32(k.y1), k.z});
    const GuestResult r = CallGuest(ctx, game::kLine10D2B8, Returns::kWord);
    EXPECT_EQ(r.Word(), 1);
    const RecordedCall& line = stand_ins.Calls(game::kLine)[0];
    EXPECT_EQ(WordsOf(line.windows[0]), k.records);
    EXPECT_EQ(line.Arg(0), kRecords);
    EXPECT_EQ(line.Arg(1), kTestSp - 48);
    EXPECT_EQ(line.Arg(2), 0x2000C000u);
  }
}

// ============================================================================================
// Textured sprites
// ============================================================================================

struct TexturedCase {
  const char* name;
  u32 routine, head;
  // Each pair becomes one quadword of the packet: the low and high halves of the value, the
  // register number and 0.
  u64 ad[4][2];  // value, register
};

// The three routines share one packet layout and differ in the four register writes. The second
// context uses register numbers one higher, and the flushing routine starts with register 0x3F and
// writes 0 to 0x14 where the others write 0x60 or its counterpart.
TEST(TexturedSprites, OnePacketOfTwelveQuadwordsWithTheRoutinesTextureRegisters) {
  constexpr u64 kTex0 = 0x8007BC0669342640ull;
  const TexturedCase cases[] = {
      {"context 1", 0x0010C950, 0x10CA80, {{0, 0x00}, {0x60, 0x14}, {kTex0, 0x06}, {0, 0x08}}},
      {"context 2", 0x0010CB50, 0x10CC80, {{0, 0x00}, {0x60, 0x15}, {kTex0, 0x07}, {0, 0x09}}},
      {"flush", 0x0010D5A8, 0x10D6D8, {{0, 0x3F}, {0, 0x14}, {kTex0, 0x06}, {0, 0x08}}},
  };
  const std::vector<u32> colour = {128, 128, 128, 128};
  const std::vector<u32> v = {0x6C00, 0x7900, 0x10, 0, 0x9400, 0x8700, 0xFFFFFF, 0};
  const u32 st[4] = {Bits(0.25f), Bits(0.5f), Bits(640.5f), Bits(224.5f)};
  for (const TexturedCase& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    AddSend(stand_ins);
    PutBuffers(0);
    PutWords(kRecords, colour);
    PutWords(kRecords + 0x100, v);
    // The texture record is four floats, two for each corner. The fifth word is a marker that must
    // not turn up in the packet.
    PutWords(kRecords + 0x200, {st[0], st[1], st[2], st[3], 0xDEADBEEF});
    MemorySnapshot snap({{0x00440000, 0x1000}, {0x70000000, 0x4000}, {kRecords, 0x300}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kRecords, kRecords + 0x100, kTex0, kRecords + 0x200, 0x302B4000});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.Word(), 1);
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{k.head, k.head}));
    // The packet is a tag with four register writes, then a second tag with three quadwords for
    // each of two vertices: 1 + 4 + 1 + 2 * 3 = 12. Within a vertex the order is texture
    // coordinate, colour, position.
    std::vector<u32> want = {0x8004, 0x10004000, 0xE, 0};
    for (const auto& ad : k.ad) {
      Append(want, {static_cast<u32>(ad[0]), static_cast<u32>(ad[0] >> 32), static_cast<u32>(ad[1]), 0});
    }
    Append(want, {0x8002, 0x302B4000, 0x412, 0, st[0], st[1], kOne, 0});
    want.insert(want.end(), colour.begin(), colour.end());
    want.insert(want.end(), v.begin(), v.begin() + 4);
    Append(want, {st[2], st[3], kOne, 0});
    want.insert(want.end(), colour.begin(), colour.end());
    want.insert(want.end(), v.begin() + 4, v.end());
    EXPECT_EQ(GetWords(kBuffer0, 48), want);
    EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(0), kBuffer0);
    EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(1), 12u);
    // The first tag is staged at the higher address, 0x700000A0, and the second at 0x70000090. The
    // write position is kept at 0x700000E4, not at 0x700000E0 as in the flat routine.
    EXPECT_EQ(GetWords(0x700000A0, 4), (std::vector<u32>{0x8004, 0x10004000, 0xE, 0}));
    EXPECT_EQ(GetWords(0x70000090, 4), (std::vector<u32>{0x8002, 0x302B4000, 0x412, 0}));
    EXPECT_EQ(Get32(0x700000E4), kBuffer0 + 192);
    EXPECT_EQ(snap.ChangesOutside({{game::kBufferIndex, 4}, {kBuffer0, 192}, {0x70000090, 32}, {0x700000E4, 4}}), "");
  }
}

// The two routines read the texture argument differently. The quad takes a single record of four
// floats as opposite corners, and the triangle takes one quadword per vertex and uses its first
// two words.
TEST(TexturedSprites, TheQuadTakesTheRectanglesCornersAndTheTriangleTwoWordsOfEachRecord) {
  constexpr u64 kTex0 = 0x0000000600001234ull;
  // Four records are built for both routines. The triangle must stop after three, and the filler
  // words 0xAAAAAAAA and 0xBBBBBBBB must not reach its packet.
  std::vector<u32> colours, vertices, sts;
  for (u32 i = 0; i < 4; ++i) {
    Append(colours, {10 * i + 1, 10 * i + 2, 10 * i + 3, 0x80});
    Append(vertices, {0x7000 + 0x100 * i, 0x7400 + 0x80 * i, 0x1000 + i, 0});
    Append(sts, {Bits(0.125f * i), Bits(0.25f * i), 0xAAAAAAAA, 0xBBBBBBBB});
  }
  struct Case {
    const char* name;
    u32 routine, vertex_tag, count, head;
  };
  for (const Case& k :
       {Case{"quad", 0x0010CE78, 0x8004, 4, 0x10CFA8}, Case{"triangle", 0x0010D0A8, 0x8003, 3, 0x10D1E8}}) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    AddSend(stand_ins);
    PutBuffers(1);
    PutWords(kRecords, colours);
    PutWords(kRecords + 0x100, vertices);
    // The rectangle from (0, 0) to (1, 0.5) has unequal sides, so swapped axes would show.
    if (k.count == 4) PutWords(kRecords + 0x200, {Bits(0.0f), Bits(0.0f), Bits(1.0f), Bits(0.5f)});
    else PutWords(kRecords + 0x200, sts);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kRecords, kRecords + 0x100, kTex0, kRecords + 0x200, 0x3005C000});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.Word(), 0);
    // One loop pass per vertex: four for the quad and three for the triangle.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.count, k.head));
    std::vector<u32> want = {0x8004, 0x10004000, 0xE,    0, 0,    0, 0, 0, 0x60, 0,
                             0x14,   0,          0x1234, 6, 0x06, 0, 0, 0, 0x08, 0};
    Append(want, {k.vertex_tag, 0x3005C000, 0x412, 0});
    // The corners run left to right, then top to bottom, matching vertices 0 to 3: the second
    // changes s alone and the third t alone.
    const float quad_st[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}};
    for (u32 i = 0; i < k.count; ++i) {
      if (k.count == 4) Append(want, {Bits(quad_st[i][0]), Bits(quad_st[i][1]), kOne, 0});
      else Append(want, {Bits(0.125f * i), Bits(0.25f * i), kOne, 0});
      want.insert(want.end(), colours.begin() + 4 * i, colours.begin() + 4 * i + 4);
      want.insert(want.end(), vertices.begin() + 4 * i, vertices.begin() + 4 * i + 4);
    }
    // Two tags and four register writes make 6, plus 3 per vertex: 18 for the quad and 15 for the
    // triangle.
    const u32 quadwords = 6 + 3 * k.count;
    EXPECT_EQ(GetWords(kBuffer1, 4 * quadwords), want);
    EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(0), kBuffer1);
    EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(1), quadwords);
    EXPECT_EQ(Get32(0x700000E4), kBuffer1 + 16 * quadwords);
  }
}

// ============================================================================================
// Projected line and point projection
// ============================================================================================

TEST(ProjectedLine, ProjectsBothPointsThroughTheScreenMatrixAndAddsTheDepthBias) {
  // The fifth argument is the depth bias. All bits set selects the default of 400000, while other
  // values are taken as they are, so 0 means no bias.
  struct Case {
    u64 t0;
    u32 bias;
  };
  for (const Case& k : {Case{~0ull, 400000}, Case{0, 0}, Case{0x1234, 0x1234}}) {
    SCOPED_TRACE(testing::Message() << std::hex << k.t0);
    GuestTable table;
    AddGameRow(table, 0x0010D3C8);
    table.Register();
    StandIns stand_ins;
    AddSend(stand_ins);
    stand_ins.Add(game::kLoadMatrixRegisters);
    // The projection writes X, Y, Z and the fourth word made from the point's address.
    stand_ins.Add(game::kProjectFixed, [](Context& c) {
      // Deriving the output from the input address makes each point recognisable: kRecords + 0x40
      // gives 0x40, 0x7040, 0x100040 and 0x10, so swapped points would be caught.
      const u32 out = static_cast<u32>(c.gpr[lifted::kA0]), in = static_cast<u32>(c.gpr[lifted::kA1]);
      PutWords(out, {in & 0xFFFF, 0x7000 + (in & 0xFF), 0x100000 + (in & 0xFF), 0x10});
    });
    PutBuffers(0);
    PutWords(kRecords + 0x20, {1, 2, 3, 4});
    PutWords(kRecords + 0x30, {5, 6, 7, 8});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // The two points come first and the two colours after them, although the packet writes each
    // colour ahead of its vertex.
    SetArgs(ctx, {kRecords + 0x40, kRecords + 0x50, kRecords + 0x20, kRecords + 0x30, k.t0});
    const GuestResult r = CallGuest(ctx, 0x0010D3C8, Returns::kWord);
    EXPECT_EQ(r.Word(), 1);
    // The matrix has to be loaded before the first projection, and both points are projected
    // before the packet is sent.
    ASSERT_TRUE(
        CallsAre(stand_ins, {game::kLoadMatrixRegisters, game::kProjectFixed, game::kProjectFixed, game::kGifSend}));
    EXPECT_EQ(stand_ins.Calls(game::kLoadMatrixRegisters)[0].Arg(0), 0x002B5C00u);
    const auto& p = stand_ins.Calls(game::kProjectFixed);
    // The projected points go to two neighbouring 16-byte slots on the routine's stack.
    EXPECT_EQ(p[0].Arg(0), kTestSp - 160);
    EXPECT_EQ(p[0].Arg(1), kRecords + 0x40);
    EXPECT_EQ(p[1].Arg(0), kTestSp - 144);
    EXPECT_EQ(p[1].Arg(1), kRecords + 0x50);
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x10D4B8, 0x10D4B8}));
    // The bias is added to the third word of both vertices; x, y and the fourth word pass through
    // unchanged. Unlike the flat line, each end has its own colour.
    EXPECT_EQ(GetWords(kBuffer0, 20),
              (std::vector<u32>{0x8002, 0x2000C000, 0x41, 0, 1, 2, 3, 4, 0x40, 0x7040, 0x100040 + k.bias, 0x10, 5, 6,
                                7, 8, 0x50, 0x7050, 0x100050 + k.bias, 0x10}));
    EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(1), 5u);
    EXPECT_EQ(Get32(0x700000E0), kBuffer0 + 80);
  }
}

// The counts cover one and two leftover points as well as none: 7 is 2 * 3 + 1, 11 is 3 * 3 + 2,
// and 3 must not enter the single-point loop at all.
TEST(PointProjection, ThreePointsAtATimeThenOneAtATime) {
  struct Case {
    u32 n;
    u32 groups, singles;
  };
  for (const Case& k : {Case{7, 2, 1}, Case{3, 1, 0}, Case{11, 3, 2}}) {
    SCOPED_TRACE(k.n);
    GuestTable table;
    AddGameRow(table, 0x0010E0E8);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kProject3);
    stand_ins.Add(game::kProjectFixed);
    constexpr u32 kOut = 0x00600000, kIn = 0x00610000;
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kOut, kIn, k.n});
    CallGuest(ctx, 0x0010E0E8);
    const auto& g = stand_ins.Calls(game::kProject3);
    const auto& s = stand_ins.Calls(game::kProjectFixed);
    ASSERT_EQ(g.size(), k.groups);
    ASSERT_EQ(s.size(), k.singles);
    for (u32 i = 0; i < k.groups; ++i) {
      // Points are 16 bytes each, so a group of three moves both arrays on by 48.
      const u32 o = kOut + 48 * i, in = kIn + 48 * i;
      std::vector<u64> args;
      for (int a = 0; a < 6; ++a) args.push_back(g[i].Arg(a));
      EXPECT_EQ(args, (std::vector<u64>{o, o + 16, o + 32, in, in + 16, in + 32}));
    }
    for (u32 i = 0; i < k.singles; ++i) {
      // The single points carry on where the groups stopped. With 7 points the leftover one lies
      // at offset 96 in both arrays.
      EXPECT_EQ(s[i].Arg(0), kOut + 48 * k.groups + 16 * i);
      EXPECT_EQ(s[i].Arg(1), kIn + 48 * k.groups + 16 * i);
    }
    // One loop head per group, then one per single point at a different address, which also proves
    // that the groups come first.
    std::vector<u32> want(k.groups, 0x10E128);
    want.insert(want.end(), k.singles, 0x10E178);
    EXPECT_EQ(heads.Heads(), want);
    // The division by 3 leaves its quotient in LO and its remainder in HI, and both must still be
    // there on return: 2 and 1 for 7 points.
    EXPECT_EQ(ctx.lo, k.n / 3);
    EXPECT_EQ(ctx.hi, k.n % 3);
  }
}

}  // namespace
