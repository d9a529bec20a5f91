// Tests of the draw-list model strip renderer of the draw-primitive slice (generated/guest/
// lifted_000/0010bfb8.cpp): the projected-vertex and colour arrays, the ADC flags and window, the
// fog fade, the strip packets and their split into packets of at most 4096 bytes, the parts that
// are skipped or dropped, and the loop heads. Expected values come from a small model of the
// projection over matrices, points and fog parameters whose products, sums and quotients are
// exact, so that no rounding question arises.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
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

// Both packet buffers lie in scratchpad memory, 4096 bytes apart. That spacing is the size limit
// of one packet, so a longer packet in the first would run into the second.
constexpr u32 kBuffer0 = 0x70002000, kBuffer1 = 0x70003000;
constexpr u32 kObject = 0x00500000, kEntry = 0x00501000, kWork = 0x00502000, kParts = 0x00510000,
              kMeshes = 0x00520000, kVertices = 0x00530000, kStrips = 0x00540000;
constexpr u32 kOne = 0x3F800000;

// Homogeneous coordinates: w must not be zero, because the projection divides by it. A negative w
// gives a negative fog word.
struct Point {
  float x, y, z, w;
};
// The entries of vertices are indexes into the points of the owning Part, and an index may occur
// more than once.
struct Strip {
  u16 prim;
  std::vector<u16> vertices;
};
struct Part {
  bool skip = false;
  std::vector<Point> points;
  std::vector<Strip> strips;
};

// The model: a unit part matrix, the work matrix a translation by (2048, 2048, 4096) in
// homogeneous coordinates, fog a = 0 and b = 255, the colour (200, 100, 50, 128).
void PutModel(const std::vector<Part>& parts) {
  // The counts are stored in 16 bits, here and in the mesh and strip headers, so a larger model
  // would be cut short silently.
  Put16(kObject + 4, static_cast<u16>(parts.size()));
  Put32(kObject + 8, kMeshes);
  Put32(kObject + 160, kParts);
  Put8(kEntry + 14, 0x44);
  // The fractions of 200.75 and 50.5 show that the conversion truncates: the packets must carry
  // 200 and 50.
  PutF32(kEntry + 176, 200.75f);
  PutF32(kEntry + 180, 100.0f);
  PutF32(kEntry + 184, 50.5f);
  PutF32(kEntry + 188, 128.0f);
  // Points are row vectors, so the translation stands in the last row: x becomes x + 2048 w before
  // the division by w.
  const float work[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2048, 2048, 4096, 1};
  for (u32 k = 0; k < 16; ++k) PutF32(kWork + 4 * k, work[k]);
  // Both cursors run on through all parts, so each mesh header must take its start addresses
  // before the loops below advance them.
  u32 vertices = kVertices, strips = kStrips;
  for (u32 i = 0; i < parts.size(); ++i) {
    const Part& p = parts[i];
    const u32 part = kParts + 256 * i, mesh = kMeshes + 80 * i;
    // Elements 0, 5, 10 and 15 are the diagonal, which leaves the work matrix as the whole
    // transformation.
    for (u32 k = 0; k < 16; ++k) PutF32(part + 64 + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
    Put8(part + 168, p.skip ? 1 : 0);
    Put16(mesh + 48, static_cast<u16>(p.strips.size()));
    Put32(mesh + 52, strips);
    Put16(mesh + 56, static_cast<u16>(p.points.size()));
    Put32(mesh + 60, vertices);
    for (const Point& q : p.points) {
      PutF32(vertices, q.x);
      PutF32(vertices + 4, q.y);
      PutF32(vertices + 8, q.z);
      PutF32(vertices + 12, q.w);
      vertices += 16;
    }
    // A strip is a 32-byte header followed by one 32-byte record per vertex; the next header
    // follows directly.
    for (const Strip& s : p.strips) {
      Put16(strips, static_cast<u16>(s.vertices.size()));
      Put16(strips + 6, s.prim);
      // Adding the part number gives the strips of each part their own TEX0 value, so a packet
      // built from the wrong part's strip shows up.
      Put64(strips + 8, 0x0123456789ABCDEFull + i);
      Put64(strips + 24, 0x60);
      strips += 32;
      for (size_t k = 0; k < s.vertices.size(); ++k) {
        Put16(strips, s.vertices[k]);
        // S follows the position in the strip and not the vertex index, so a repeated vertex still
        // has distinct coordinates in the packet.
        PutF32(strips + 8, 0.125f * static_cast<float>(k));
        PutF32(strips + 12, 0.5f);
        strips += 32;
      }
    }
  }
}

// The model of one vertex: projected quadword and faded colour, and how it counts.
struct Projected {
  u32 words[4];
  u32 colour[4];
  bool marked, faded;
};
// With w = 2 the fog word is 255 / 2 x 16 = 2040 (0x7F8) and the alpha 128 x 2040 / 4080 = 64.
// Powers of two for w keep the quotient exact.
Projected Model(const Point& p) {
  const double q = 1.0 / p.w;
  const double x = (p.x + 2048.0 * p.w) * q, y = (p.y + 2048.0 * p.w) * q, z = (p.z + 4096.0 * p.w) * q;
  const double fog = 0.0 + 255.0 * q;
  Projected r{};
  const i32 xi = static_cast<i32>(std::trunc(x * 16)), yi = static_cast<i32>(std::trunc(y * 16));
  const i32 zi = static_cast<i32>(std::trunc(z * 16));
  i32 w = static_cast<i32>(std::trunc(fog * 16));
  r.colour[0] = 200;
  r.colour[1] = 100;
  r.colour[2] = 50;
  r.colour[3] = 128;
  // The cast to unsigned lets one comparison catch both ends of the depth range, since a negative
  // depth becomes a very large number.
  r.marked = static_cast<u32>(zi) >= 0xFFFF29 || xi < 0 || xi > 0xFFFF || yi < 0 || yi > 0xFFFF;
  if (r.marked) {
    // A marked vertex keeps its fog word unclamped and its alpha at 128; only bit 15, the ADC
    // flag, is added.
    w |= 0x8000;
  } else {
    if (w < 0) {
      w = 0;
      r.faded = true;
    }
    // 0xFF0 is 255 in 28.4 fixed point, the divisor 4080 below, so a clamped vertex keeps exactly
    // its alpha of 128.
    if (w > 0xFF0) w = 0xFF0;
    r.colour[3] = static_cast<u32>(128 * w / 4080);
  }
  r.words[0] = static_cast<u32>(xi);
  r.words[1] = static_cast<u32>(yi);
  r.words[2] = static_cast<u32>(zi);
  r.words[3] = static_cast<u32>(w);
  return r;
}

// The packet of one strip as the routine builds it.
void AppendStrip(std::vector<u32>& out, const Strip& s, const std::vector<Projected>& v, u32 part) {
  const u64 tex0 = 0x0123456789ABCDEFull + part;
  // The mask clears the context bit of PRIM and 0x200 sets it, so drawing uses context 2, whose
  // TEX1, TEX0 and ALPHA registers the packet loads first. The shift moves PRIM to its place in
  // the tag's second word.
  const u32 prim = ((u32{s.prim} & 0x5FF) | 0x200) << 15;
  out.insert(out.end(), {3, 0x10004000, 0xE, 0, 0x60, 0, 0x15, 0, static_cast<u32>(tex0), static_cast<u32>(tex0 >> 32),
                         7, 0, 0x44, 0, 0x43, 0});
  // The low bits hold the vertex count and 0x8000 is the end-of-packet flag. The register list
  // 0x412 reads from its low digit: ST, RGBAQ, XYZF2.
  out.insert(out.end(), {static_cast<u32>(s.vertices.size()) | 0x8000, prim | 0x30004000, 0x412, 0});
  for (size_t k = 0; k < s.vertices.size(); ++k) {
    bool adc = false;
    // A strip vertex completes the triangle with its two predecessors, so a mark on any of the
    // three suppresses the drawing. The test on k keeps the unsigned subtraction from wrapping at
    // the first two vertices.
    for (size_t j = k >= 2 ? k - 2 : 0; j <= k; ++j) adc |= v[s.vertices[j]].marked;
    const Projected& p = v[s.vertices[k]];
    // The fourth word is still the poison pattern, which shows that the routine leaves it
    // unwritten.
    out.insert(out.end(), {Bits(0.125f * static_cast<float>(k)), Bits(0.5f), kOne, 0xCDCDCDCD});
    out.insert(out.end(), std::begin(p.colour), std::end(p.colour));
    out.insert(out.end(), {p.words[0], p.words[1], p.words[2], p.words[3] | (adc ? 0x8000u : 0u)});
  }
}

struct RenderRun {
  RecordList<u32> heads;
  Context ctx;
};
// The model must be in memory before this call. Index chooses the buffer that receives the first
// packet.
RenderRun Render(StandIns& stand_ins, u32 index = 0) {
  Put32(game::kBufferIndex, index);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  // The range covers the projected vertices, the colours and both packet buffers, so stale results
  // of an earlier run cannot satisfy a test.
  Poison(0x70000000, 0x4000);
  stand_ins.Add(game::kToInt, [](Context& c) {
    const u32 out = static_cast<u32>(c.gpr[lifted::kA0]), in = static_cast<u32>(c.gpr[lifted::kA1]);
    for (u32 k = 0; k < 4; ++k) Put32(out + 4 * k, static_cast<u32>(static_cast<i32>(GetF32(in + 4 * k))));
  });
  stand_ins.Add(game::kGifSend);
  // The bytes are captured at the time of each call because the buffers alternate: a third send
  // overwrites what the first one held.
  stand_ins.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kA0, 4096)});
  RenderRun run{{}, NewGuestContext()};
  // The fog parameters a and b are handed over in the w lanes of VU0 registers 12 and 13, not as
  // arguments.
  run.ctx.vf[12].f[3] = 0.0f;
  run.ctx.vf[13].f[3] = 255.0f;
  LoopHeads heads(run.ctx);
  SetArgs(run.ctx, {kObject, kEntry, kWork});
  CallGuest(run.ctx, game::kDrawListModel);
  run.heads = heads.Heads();
  return run;
}
// The second argument of the send counts quadwords, hence 16 bytes each; the words are assembled
// in little-endian order. The captured window holds at most 256 quadwords.
std::vector<u32> Sent(const StandIns& s, size_t call) {
  const RecordedCall& c = s.Calls(game::kGifSend)[call];
  std::vector<u32> w;
  const std::vector<u8>& b = c.windows[0];
  for (u32 i = 0; i < 16 * static_cast<u32>(c.Arg(1)); i += 4)
    w.push_back(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | u32{b[i + 3]} << 24);
  return w;
}

TEST(DrawListStrips, ProjectsClassifiesAndSendsOneStripWithItsAdcWindow) {
  GuestTable table;
  AddGameRow(table, game::kDrawListModel);
  table.Register();
  StandIns stand_ins;
  // clang-format off
  const std::vector<Point> points = {
      {0, 0, 0, 1},            // the centre, full fog word: alpha kept
      {0, 0, 1044480, 1},      // depth 0x1000000: marked
      {2048, 0, 0, 1},         // X 0x10000: marked
      {10, -20, 100, 2},       // fog word 0x7F8: alpha halved
      {0, 0, 0, 0.5f},         // fog word 0x1FE0, clamped to 0xFF0
  };
  // clang-format on
  const Strip strip{0x074, {0, 1, 2, 3, 4}};
  PutModel({Part{false, points, {strip}}});
  const RenderRun run = Render(stand_ins);
  std::vector<Projected> model;
  for (const Point& p : points) model.push_back(Model(p));
  // Pins the model itself to a value worked out by hand, so that an error shared by model and
  // routine would not pass unseen.
  EXPECT_EQ(model[3].colour[3], 64u);
  for (u32 v = 0; v < points.size(); ++v) {
    EXPECT_EQ(GetWords(0x70000000 + 16 * v, 4), std::vector<u32>(model[v].words, model[v].words + 4)) << v;
    EXPECT_EQ(GetWords(0x70001000 + 16 * v, 4), std::vector<u32>(model[v].colour, model[v].colour + 4)) << v;
  }
  EXPECT_EQ(GetWords(0x70000000 + 16 * 5, 1), std::vector<u32>{0xCDCDCDCD});  // nothing past n
  std::vector<u32> want;
  AppendStrip(want, strip, model, 0);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kToInt, game::kGifSend}));
  EXPECT_EQ(stand_ins.Calls(game::kToInt)[0].Arg(1), kEntry + 176);
  EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(0), kBuffer0);
  EXPECT_EQ(Sent(stand_ins, 0), want);
  // Word 17 is the second word of the strip tag, after the first tag and three register quadwords.
  // The strip asked for 0x074; the context bit makes it 0x274.
  EXPECT_EQ(want[4 * 4 + 1], 0x313A4000u);  // PRIM 0x274
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  EXPECT_EQ(Get32(game::kStripWrite), kBuffer1);
  // One head for the part at 0x10D830, one for the strip at 0x10DCB0 and one for each of the five
  // strip vertices at 0x10DD78.
  EXPECT_EQ(run.heads, (std::vector<u32>{0x10D830, 0x10D910, 0x10DB68, 0x10DB68, 0x10DCB0, 0x10DD78, 0x10DD78,
                                         0x10DD78, 0x10DD78, 0x10DD78}));
  // What the routine leaves in VU0: the combined matrix (here the work matrix) and the colour.
  EXPECT_EQ(run.ctx.vf[4].f[0], 2048.0f);
  EXPECT_EQ(run.ctx.vf[4].f[2], 4096.0f);
  // The colour is left as integers, so the raw bits are compared and not floats.
  EXPECT_EQ(run.ctx.vf[30].u[0], 200u);
  EXPECT_EQ(run.ctx.vf[30].u[3], 128u);
}

// The depths lie one step of 1/16 apart: (1044466.5625 + 4096) x 16 = 0xFFFF29 is marked, while
// 1044466.5 gives 0xFFFF28 and passes.
TEST(DrawListStrips, TheLimitsOfDepthAndPositionAndTheThreeTrianglesAMarkedVertexSuppresses) {
  GuestTable table;
  AddGameRow(table, game::kDrawListModel);
  table.Register();
  StandIns stand_ins;
  // clang-format off
  const std::vector<Point> points = {
      {0, 0, 0, 1},
      {1, 1, 0, 1},
      {0, 0, 1044466.5625f, 1},  // depth 0xFFFF29: marked
      {0, 0, 1044466.5f, 1},     // depth 0xFFFF28: passes
      {2047.9375f, 0, 0, 1},     // X 0xFFFF: passes
      {2, 2, 0, 1},
  };
  // clang-format on
  const Strip strip{0x004, {0, 1, 2, 3, 4, 5}};
  PutModel({Part{false, points, {strip}}});
  Render(stand_ins);
  // The array holds each vertex's own mark, and only the packet spreads it: vertex 2 is marked, so
  // positions 2, 3 and 4 carry the flag.
  const std::vector<u32> adc_in_array = {0, 0, 0x8000, 0, 0, 0};
  const std::vector<u32> adc_in_packet = {0, 0, 0x8000, 0x8000, 0x8000, 0};
  ASSERT_EQ(stand_ins.Calls(game::kGifSend).size(), 1u);
  const std::vector<u32> sent = Sent(stand_ins, 0);
  for (u32 v = 0; v < 6; ++v) {
    EXPECT_EQ(Get32(0x70000000 + 16 * v + 12) & 0x8000, adc_in_array[v]) << v;
    // Five quadwords of tags and registers make 20 words, each vertex takes 12 more, and the flag
    // sits in the last of them.
    EXPECT_EQ(sent[20 + 12 * v + 11] & 0x8000, adc_in_packet[v]) << v;
  }
  EXPECT_EQ(Get32(0x70000000 + 16 * 3 + 8), 0xFFFF28u);
  EXPECT_EQ(Get32(0x70000000 + 16 * 4), 0xFFFFu);
}

TEST(DrawListStrips, StripsShareAPacketWhileTheNextOneFitsAndEachPartEndsInASend) {
  GuestTable table;
  AddGameRow(table, game::kDrawListModel);
  table.Register();
  StandIns stand_ins;
  const std::vector<Point> points = {{0, 0, 0, 1}, {16, 0, 0, 1}, {0, 16, 0, 1}};
  std::vector<u16> forty;
  for (u16 k = 0; k < 40; ++k) forty.push_back(k % 3);
  // Strips a and b take 80 + 40 x 48 = 2000 bytes each. Strip c needs 128 more, and 4128 exceeds
  // 4096, so it opens a new packet.
  const Strip a{0x004, forty}, b{0x274, forty}, c{0x003, {2}}, d{0x004, {0, 1, 2}};
  PutModel({Part{false, points, {a, b, c}}, Part{false, points, {d}}});
  const RenderRun run = Render(stand_ins, 1);
  std::vector<Projected> model;
  for (const Point& p : points) model.push_back(Model(p));
  std::vector<u32> first, second, third;
  AppendStrip(first, a, model, 0);
  AppendStrip(first, b, model, 0);
  AppendStrip(second, c, model, 0);
  AppendStrip(third, d, model, 1);
  ASSERT_EQ(stand_ins.Calls(game::kGifSend).size(), 3u);
  EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(0), kBuffer1);
  EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(1), 250u);  // 4000 bytes
  EXPECT_EQ(Sent(stand_ins, 0), first);
  EXPECT_EQ(stand_ins.Calls(game::kGifSend)[1].Arg(0), kBuffer0);
  EXPECT_EQ(stand_ins.Calls(game::kGifSend)[1].Arg(1), 8u);
  EXPECT_EQ(Sent(stand_ins, 1), second);
  EXPECT_EQ(stand_ins.Calls(game::kGifSend)[2].Arg(0), kBuffer1);  // the next part starts a packet of its own
  EXPECT_EQ(Sent(stand_ins, 2), third);
  // Three sends flip the index from 1 to 0, to 1 and back to 0.
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  EXPECT_EQ(Get32(game::kStripWrite), kBuffer0);
  EXPECT_EQ(std::count(run.heads.begin(), run.heads.end(), 0x10D830u), 2);
  EXPECT_EQ(std::count(run.heads.begin(), run.heads.end(), 0x10DCB0u), 4);
  // The strips have 40 + 40 + 1 + 3 = 84 vertices, one loop pass each.
  EXPECT_EQ(std::count(run.heads.begin(), run.heads.end(), 0x10DD78u), 84);
}

TEST(DrawListStrips, PartsThatAreSkippedOrDroppedSendNothing) {
  // Deep is marked by its depth and left by X = -0.0625 x 16 = -1. Faded stays unmarked, but its
  // fog word is -4080 and is clamped to 0.
  const Point fine{0, 0, 0, 1}, deep{0, 0, 1044480, 1}, left{-2048.0625f, 0, 0, 1}, faded{0, 0, 0, -1};
  struct Case {
    const char* name;
    Part part;
    bool sent, projected;
  };
  auto strip = [](size_t n) {
    Strip s{0x004, {}};
    for (u16 k = 0; k < n; ++k) s.vertices.push_back(k);
    return s;
  };
  // In the cases with marks, a part is sent when at least three vertices remain unmarked: 10 - 7 =
  // 3 is sent, 10 - 8 = 2 is not. The faded part is dropped without a single mark.
  const Case cases[] = {
      {"skip byte", Part{true, {fine, fine, fine}, {strip(3)}}, false, false},
      {"n = 3, one marked", Part{false, {fine, deep, fine}, {strip(3)}}, false, true},
      {"n = 3, none marked", Part{false, {fine, fine, fine}, {strip(3)}}, true, true},
      {"n = 10, eight marked", Part{false, {deep, left, deep, left, fine, deep, left, deep, left, fine}, {strip(10)}},
       false, true},
      {"n = 10, seven marked", Part{false, {deep, left, deep, left, fine, deep, left, deep, fine, fine}, {strip(10)}},
       true, true},
      {"all faded", Part{false, {faded, faded, faded, faded}, {strip(4)}}, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kDrawListModel);
    table.Register();
    StandIns stand_ins;
    PutModel({k.part});
    Render(stand_ins);
    EXPECT_EQ(stand_ins.Calls(game::kGifSend).size(), k.sent ? 1u : 0u);
    EXPECT_EQ(Get32(game::kBufferIndex), k.sent ? 1u : 0u);
    // Render has poisoned the array, so its first word tells whether the projection ran, even
    // where nothing was sent.
    EXPECT_EQ(Get32(0x70000000) != 0xCDCDCDCD, k.projected);
  }
  // No parts: only the colour conversion runs.
  GuestTable table;
  AddGameRow(table, game::kDrawListModel);
  table.Register();
  StandIns stand_ins;
  PutModel({});
  const RenderRun run = Render(stand_ins);
  EXPECT_TRUE(CallsAre(stand_ins, {game::kToInt}));
  EXPECT_TRUE(run.heads.empty());
}

}  // namespace
