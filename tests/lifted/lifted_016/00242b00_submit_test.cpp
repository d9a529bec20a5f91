// Tests of the preview packet submit F_00242ED8 (generated/guest/lifted_016/00242b00.cpp): the
// packets of meshes with no group, with skipped and drawn groups, the blend flag and the field
// word, word for word as the routine lays them and with their GIF tags read back by an
// independent decoder (00242b00_gif_decoder.py); the ADC history and the kick marker; the sends'
// arguments and return addresses through a recording stand-in for the menu packet sender, and as
// a chain through the real sender with a stand-in for the PATH3 send; the loop heads, the frame's
// saves and the registers kept.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBuffer0 = 0x01100000, kBuffer1 = 0x01108000, kBufferBytes = 0x800;
constexpr u32 kEntry = 0x01000000, kBuffers = 0x01000100, kTag = 0x01000200, kTexTag = 0x01000300;
constexpr u32 kGroups = 0x01010000, kScreens = 0x01020000, kColours = 0x01030000, kQs = 0x01040000;
constexpr u32 kVf16W = 0xDEADBEEF;

struct Vertex {
  u16 p, c;
  float s, t, marker;
};
struct Group {
  u16 prim;
  std::vector<Vertex> vertices;
};

u64 Tex0(size_t g) { return 0x1111000000000000ull + g; }
u64 Tex1(size_t g) { return 0x2222000000000000ull + g; }
// Entry i of the three tables: ScreenVertex (i, 2i, 3i, W with bit 15 for the flagged ones),
// colour (i, 10 + i, 20 + i, 128), VertexQ (0, 0, 0.5 or 0.25, 0).
std::vector<u32> kFlaggedScreens = {5};
u32 ScreenW(u32 i) {
  for (u32 f : kFlaggedScreens)
    if (f == i) return 0x8010;
  return 0x10;
}
float QOf(u32 i) { return i % 2 == 0 ? 0.5f : 0.25f; }

void LayMesh(const std::vector<Group>& groups, u32 field, u32 blend, Context& ctx) {
  Poison(kBuffer0, kBufferBytes);
  Poison(kBuffer1, kBufferBytes);
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Put32(game::kFieldWord, field);
  Put16(kEntry + 48, static_cast<u16>(groups.size()));
  Put32(kBuffers + 12, kGroups);
  Put128(kTag, 0xCDCDCDCDCDCDCDCDull, 0x412);
  Put128(kTexTag, 0x1000000000000002ull, 0xE);
  for (u32 i = 0; i < 16; ++i) {
    PutWords(kScreens + 16 * i, {i * 16, i * 32, i * 48, ScreenW(i)});
    PutWords(kColours + 16 * i, {i, 10 + i, 20 + i, 128});
    PutWords(kQs + 16 * i, {0, 0, Bits(QOf(i)), 0});
  }
  u32 g = kGroups;
  for (size_t k = 0; k < groups.size(); ++k) {
    Poison(g, 32);
    Put16(g, static_cast<u16>(groups[k].vertices.size()));
    Put16(g + 6, groups[k].prim);
    Put64(g + 8, Tex0(k));
    Put64(g + 24, Tex1(k));
    u32 v = g + 32;
    for (const Vertex& x : groups[k].vertices) {
      Poison(v, 32);
      Put16(v, x.p);
      Put16(v + 2, x.c);
      PutF32(v + 8, x.s);
      PutF32(v + 12, x.t);
      PutF32(v + 28, x.marker);
      v += 32;
    }
    g = v;
  }
  ctx = NewGuestContext();
  SetArgs(ctx, {0x5A5A, 0x6B6B, kEntry, kBuffers, kTag, kTexTag, kScreens, kColours});
  SetStackArg(ctx, 0, kQs);
  SetStackArg(ctx, 1, blend);
  ctx.vf[16].u[3] = kVf16W;
}

using Words = std::vector<u32>;
void Quad4(Words& w, u32 a, u32 b, u32 c, u32 d) { w.insert(w.end(), {a, b, c, d}); }
void Ad(Words& w, u64 value, u32 reg) { Quad4(w, static_cast<u32>(value), static_cast<u32>(value >> 32), reg, 0); }

Words SetUpPacket(u32 field) {
  Words w;
  Quad4(w, 0x8003, 0x10000000, 0xE, 0);
  Ad(w, 0x7000F, 0x47);
  Ad(w, 0x44, 0x42);
  Ad(w, (static_cast<u64>(field) << 35) + 0x00007C0000006000ull, 0x18);
  return w;
}
Words ClosingPacket(u32 field) {
  Words w;
  Quad4(w, 0x8001, 0x10000000, 0xE, 0);
  Ad(w, (static_cast<u64>(field) << 35) + 0x0000790000006C00ull, 0x18);
  return w;
}
// The packet of drawn group k as the routine lays it, with the ADC history and marker.
Words GroupPacket(const Group& g, size_t k, bool blend) {
  Words w;
  Quad4(w, 0x0002, 0x10000000, 0xE, 0);
  Ad(w, Tex1(k), 0x14);
  Ad(w, Tex0(k), 0x06);
  const u32 n = static_cast<u32>(g.vertices.size());
  Quad4(w, n | 0x8000, (static_cast<u32>(g.prim) << 15) | (blend ? 0x30204000u : 0x30004000u), 0x412, 0);
  u32 h = 0;
  for (const Vertex& v : g.vertices) {
    const float q = QOf(v.p);
    Quad4(w, Bits(v.s * q), Bits(v.t * q), Bits(q), kVf16W);
    Quad4(w, v.c, 10u + v.c, 20u + v.c, 128);
    u32 sw = ScreenW(v.p);
    h = ((h << 1) & 6) | ((sw >> 15) & 1);
    if (h != 0 || v.marker == 255.0f) sw |= 0x8000;
    Quad4(w, v.p * 16u, v.p * 32u, v.p * 48u, sw);
  }
  return w;
}

std::string HexLine(const Words& w) {
  std::string s;
  char t[16];
  for (u32 x : w) {
    std::snprintf(t, sizeof t, "%x ", x);
    s += t;
  }
  return s;
}

// The packet a send was handed: the window of the buffer it started at, a0 - B bytes.
Words Sent(const RecordedCall& call, int k) {
  const u32 b = k % 2 == 0 ? kBuffer0 : kBuffer1;
  const std::vector<u8>& bytes = call.windows[k % 2 == 0 ? 0 : 1];
  const u32 length = static_cast<u32>(call.Arg(0)) - b;
  Words w;
  for (u32 i = 0; i + 4 <= length && i + 4 <= bytes.size(); i += 4)
    w.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<u32>(bytes[i + 3]) << 24);
  return w;
}

struct Submitted {
  RecordList<RecordedCall> sends;
  RecordList<u32> heads;
  Context before{}, after{};
};

// The call with a recording stand-in for the sender that flips the buffer index as it does.
Submitted Submit(const std::vector<Group>& groups, u32 field, u32 blend) {
  Rows rows({game::kSubmit});
  StandIns stand_ins;
  stand_ins.Add(game::kSender, [](Context&) { Put32(game::kBufferIndex, Get32(game::kBufferIndex) == 0 ? 1 : 0); });
  stand_ins.Capture(game::kSender, {StandIns::At(kBuffer0, kBufferBytes), StandIns::At(kBuffer1, kBufferBytes)});
  Submitted s;
  Context ctx;
  LayMesh(groups, field, blend, ctx);
  s.before = ctx;
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kSubmit);
    s.heads = heads.Heads();
  }
  s.after = ctx;
  s.sends = stand_ins.Calls(game::kSender);
  return s;
}

// The expected packets of a call, in order.
std::vector<Words> Expected(const std::vector<Group>& groups, u32 field, bool blend) {
  std::vector<Words> out = {SetUpPacket(field)};
  for (size_t k = 0; k < groups.size(); ++k)
    if ((groups[k].prim & 0x10) != 0) out.push_back(GroupPacket(groups[k], k, blend));
  out.push_back(ClosingPacket(field));
  return out;
}

const std::string kDecoder = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00242b00_gif_decoder.py";

// clang-format off
const std::vector<Group> kMesh = {
    // Drawn: vertex 1's screen entry 5 is flagged (it and the next two get ADC), vertex 4 has the
    // marker, vertex 5 does not inherit it.
    {0x0014, {{2, 1, 2.0f, 3.0f, 0}, {5, 2, 4.0f, 8.0f, 0}, {3, 3, 1.0f, 1.0f, 254.99998f},
              {4, 4, 6.0f, 2.0f, 0}, {6, 5, 8.0f, 4.0f, 255.0f}, {7, 6, 12.0f, 16.0f, 0}}},
    // TME off: walked, not drawn.
    {0x0004, {{1, 1, 1, 1, 255.0f}, {2, 2, 2, 2, 0}}},
    // Drawn, ABE already set in the data, history starting afresh.
    {0x0054, {{1, 7, 2.0f, 2.0f, 0}, {0, 8, 4.0f, 4.0f, 0}, {9, 9, 16.0f, 32.0f, 0}}},
};
// clang-format on

TEST(PreviewSubmit, PacketsWordForWordAndTheirTags) {
  struct Case {
    const char* name;
    std::vector<Group> groups;
    u32 field, blend;
  };
  const Case cases[] = {{"no group", {}, 0, 0},
                        {"all groups TME off", {{0x0004, {{1, 1, 1, 1, 0}}}, {0x0000, {{2, 2, 2, 2, 0}}}}, 1, 0},
                        {"mixed groups, field 1", kMesh, 1, 0},
                        {"mixed groups, blend", kMesh, 0, 7}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    const Submitted s = Submit(cs.groups, cs.field, cs.blend);
    const std::vector<Words> expected = Expected(cs.groups, cs.field, cs.blend != 0);
    ASSERT_EQ(s.sends.size(), expected.size());
    std::vector<std::string> lines;
    for (size_t k = 0; k < expected.size(); ++k) {
      SCOPED_TRACE(k);
      const u32 b = k % 2 == 0 ? kBuffer0 : kBuffer1;
      EXPECT_EQ(static_cast<u32>(s.sends[k].Arg(0)), b + 4 * static_cast<u32>(expected[k].size()));
      const u32 ra = k == 0 ? 0x00242FC4 : k + 1 == expected.size() ? kReturnSentinel : 0x00243130;
      EXPECT_EQ(s.sends[k].Ra(), ra);
      EXPECT_EQ(HexLine(Sent(s.sends[k], static_cast<int>(k))), HexLine(expected[k]));
      lines.push_back(HexLine(Sent(s.sends[k], static_cast<int>(k))));
    }
    // The tags read back independently: set-up and closing A+D tags, and per group the texture
    // tag and the primitive tag (NLOOP n, EOP, PRE, PRIM with ABE by the flag, NREG 3: ST,
    // RGBAQ, XYZF2), each packet ending where its tags say.
    const std::string decoded = ModelText(kDecoder, [&] {
      std::string in;
      for (const std::string& l : lines) in += l + "\\n";
      return in;
    }());
    std::string want = "3 1 0 0 0 1 e\ne 4 4\n";
    for (const Group& g : cs.groups) {
      if ((g.prim & 0x10) == 0) continue;
      const u32 n = static_cast<u32>(g.vertices.size());
      char line[128];
      std::snprintf(line, sizeof line, "2 0 0 0 0 1 e\n%x 1 1 %x 0 3 2 1 4\ne %x %x\n", n,
                    cs.blend != 0 ? (g.prim | 0x40) : g.prim, 4 + 3 * n, 4 + 3 * n);
      want += line;
    }
    want += "1 1 0 0 0 1 e\ne 2 2\n";
    EXPECT_EQ(decoded, want);
    // The template keeps the last drawn group's tag; untouched without one.
    if (expected.size() == 2) {
      EXPECT_EQ(Get64(kTag), 0xCDCDCDCDCDCDCDCDull);
    }
    EXPECT_EQ(Get32(game::kBufferIndex), expected.size() % 2);
  }
}

TEST(PreviewSubmit, LoopHeadsFramesAndRegisters) {
  const Submitted s = Submit(kMesh, 0, 0);
  std::vector<u32> heads = {game::kGroupHead};
  heads.insert(heads.end(), 6, game::kVertexHead);
  heads.push_back(game::kGroupHead);
  heads.push_back(game::kGroupHead);
  heads.insert(heads.end(), 3, game::kVertexHead);
  EXPECT_EQ(s.heads, heads);
  // At each send the frame is open and holds the saves; the stack word +0 the blend flag copy.
  ASSERT_EQ(s.sends.size(), 4u);
  const u32 frame = kTestSp - 176;
  for (size_t k = 0; k + 1 < s.sends.size(); ++k) {
    EXPECT_EQ(s.sends[k].Sp(), frame);
    EXPECT_EQ(s.sends[k].Word(0), 0u);
    EXPECT_EQ(s.sends[k].Word(4), static_cast<u32>(Canary(lifted::kS0)));
    EXPECT_EQ(s.sends[k].Word(8), static_cast<u32>(Canary(lifted::kS1)));
  }
  EXPECT_EQ(Get32(frame + 160), kReturnSentinel);
  // The tail jump: the frame gone, s0-s7, fp and ra the caller's.
  const RecordedCall& last = s.sends.back();
  EXPECT_EQ(last.Sp(), kTestSp);
  for (unsigned r : {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS7, lifted::kFp})
  {
    EXPECT_EQ(last.gpr[r], Canary(r)) << r;
  }
}

TEST(PreviewSubmit, ChainThroughTheRealSender) {
  Rows rows({game::kSubmit, game::kSender});
  StandIns stand_ins;
  stand_ins.Add(game::kGifSend);
  Context ctx;
  LayMesh(kMesh, 0, 0, ctx);
  CallGuest(ctx, game::kSubmit);
  const auto& sends = stand_ins.Calls(game::kGifSend);
  ASSERT_EQ(sends.size(), 4u);
  const u32 qwc[] = {4, 4 + 3 * 6, 4 + 3 * 3, 2};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(static_cast<u32>(sends[k].Arg(0)), k % 2 == 0 ? kBuffer0 : kBuffer1) << k;
    EXPECT_EQ(static_cast<u32>(sends[k].Arg(1)), qwc[k]) << k;
  }
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
}

}  // namespace
