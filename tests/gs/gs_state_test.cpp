// GS state: what each register write changes, TEX2, snapshots and the CLUT, privileged
// registers, HWREG, transfers' starts, the effect register, native packets, the vertex queue's
// kicks and the statistics line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "tests/gs/gs_kit.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

using testing::gs_kit::Gif;

// Drives the one process-wide Gs through its register, packet and word entry points, then checks
// the fields, local memory and hook calls that result. Fields and Changed turn a write's effect
// into a list of names, so a test also notices a field that should have stayed put. The hooks are
// lambdas that capture a test's locals by reference and record calls in order. As all tests share
// this object, they count on starting from a fresh Gs, and table-driven ones reset it before each
// row.
gs::Gs& G() { return gs::TheGs(); }

// Every register the Gs stores, by name.
std::map<std::string, u64> Fields(const gs::Gs& g) {
  std::map<std::string, u64> f;
  const char* names[] = {"tex0", "clamp", "tex1", "xyoffset", "scissor", "alpha", "test", "fba", "frame", "zbuf",
                         "miptbp1", "miptbp2"};
  for (int c = 0; c < 2; ++c) {
    // Reads the twelve context registers as one run of u64 starting at tex0, so the order of names
    // must match the order in which the context struct declares them. A member inserted or moved
    // there would silently shift every later label.
    const u64* regs = &g.contexts[c].tex0;
    for (int i = 0; i < 12; ++i) f[std::string(names[i]) + "_" + std::to_string(c + 1)] = regs[i];
  }
  f["prim"] = g.prim;
  f["prmode"] = g.prmode;
  f["prmodecont"] = g.prmodecont;
  f["texclut"] = g.texclut;
  f["texa"] = g.texa;
  f["fogcol"] = g.fogcol;
  f["dthe"] = g.dthe;
  f["colclamp"] = g.colclamp;
  f["pabe"] = g.pabe;
  f["bitbltbuf"] = g.bitbltbuf;
  f["trxpos"] = g.trxpos;
  f["trxreg"] = g.trxreg;
  f["trxdir"] = g.trxdir;
  f["vertex_count"] = g.vertex_count;
  f["pmode"] = g.pmode;
  f["smode2"] = g.smode2;
  f["dispfb1"] = g.dispfb1;
  f["dispfb2"] = g.dispfb2;
  f["display1"] = g.display1;
  f["display2"] = g.display2;
  f["bgcolor"] = g.bgcolor;
  f["transfer_count"] = g.transfer_count;
  f["clut_load_count"] = g.clut_load_count;
  // These are registers 0x70 to 0x7D: 0x70 lands in effect0 and 0x7D in effect13.
  for (int i = 0; i < 14; ++i) f["effect" + std::to_string(i)] = g.effect_params[i];
  return f;
}

// The fields that differ between two readings.
std::vector<std::string> Changed(const std::map<std::string, u64>& a, const std::map<std::string, u64>& b) {
  std::vector<std::string> out;
  // Both readings come from Fields and so have the same keys; at() would throw on a missing one.
  // The result comes out in the map's sorted name order, not in the order of the writes.
  for (const auto& [name, value] : a) {
    if (b.at(name) != value) out.push_back(name);
  }
  return out;
}

// Comparing whole readings proves both that the named field took the value and that no other
// listed field moved. The serial is not part of Fields, so it is checked apart, and it must rise
// by one even for a register number that stores nothing, such as 0x12345.
TEST(GsApply, EachRegisterChangesItsFieldAndRaisesTheSerial) {
  const struct {
    u32 reg;
    const char* field;  // nullptr: nothing but the serial
  } rows[] = {
      {0x00, "prim"},      {0x06, "tex0_1"},    {0x07, "tex0_2"},      {0x08, "clamp_1"},   {0x09, "clamp_2"},
      {0x14, "tex1_1"},    {0x15, "tex1_2"},    {0x18, "xyoffset_1"},  {0x19, "xyoffset_2"}, {0x1A, "prmodecont"},
      {0x1B, "prmode"},    {0x1C, "texclut"},   {0x34, "miptbp1_1"},   {0x35, "miptbp1_2"}, {0x36, "miptbp2_1"},
      {0x37, "miptbp2_2"}, {0x3B, "texa"},      {0x3D, "fogcol"},      {0x40, "scissor_1"}, {0x41, "scissor_2"},
      {0x42, "alpha_1"},   {0x43, "alpha_2"},   {0x45, "dthe"},        {0x46, "colclamp"},  {0x47, "test_1"},
      {0x48, "test_2"},    {0x49, "pabe"},      {0x4A, "fba_1"},       {0x4B, "fba_2"},     {0x4C, "frame_1"},
      {0x4D, "frame_2"},   {0x4E, "zbuf_1"},    {0x4F, "zbuf_2"},      {0x50, "bitbltbuf"}, {0x51, "trxpos"},
      {0x52, "trxreg"},    {0x70, "effect0"},   {0x7D, "effect13"},    {0x44, nullptr},     {0x22, nullptr},
      {0x3F, nullptr},     {0x60, nullptr},     {0x62, nullptr},       {0x01, nullptr},     {0x05, nullptr},
      {0x7F, nullptr},     {0xFF, nullptr},     {0x12345, nullptr},
  };
  // A value with a non-indexed texture format, so that TEX0 loads no CLUT.
  constexpr u64 kValue = 0x0123456780ABCDEFull & ~(0x3Full << 20);
  for (const auto& r : rows) {
    // Without a reset per row, a field already holding kValue from an earlier row could not show
    // as changed.
    testing::ResetRuntime();
    const auto before = Fields(G());
    const u64 serial = G().register_serial;
    G().Apply(r.reg, kValue);
    const auto after = Fields(G());
    EXPECT_EQ(G().register_serial, serial + 1) << std::hex << r.reg;
    const std::vector<std::string> changed = Changed(before, after);
    if (r.field == nullptr) {
      EXPECT_TRUE(changed.empty()) << std::hex << r.reg << " changed " << (changed.empty() ? "" : changed[0]);
    } else {
      ASSERT_EQ(changed, std::vector<std::string>{r.field}) << std::hex << r.reg;
      EXPECT_EQ(after.at(r.field), kValue) << std::hex << r.reg;
    }
  }
}

TEST(GsApply, PrimEmptiesTheVertexQueue) {
  G().vertex_count = 2;
  G().Apply(0x00, 3);
  EXPECT_EQ(G().vertex_count, 0u);
}

// TEX2 replaces only the format (bits 20 to 25) and the CLUT fields (bits 37 to 63) of the stored
// TEX0. The mask 0x1FFC0FFFFF covers what is kept: bits 0 to 19 and 26 to 36.
TEST(GsApply, Tex2KeepsTheTextureFieldsAndDecidesTheClutLoadFromTheMergedValue) {
  const u64 tex0 = 0x3FFFull | 0x3Full << 14 | 0xFFull << 26 | 1ull << 34 | 3ull << 35 | 0x1234ull << 37;
  const u64 tex2 = 19ull << 20 | 0x0777ull << 37 | 1ull << 55 | 5ull << 56 | 1ull << 61 | 0xFFFFFull;
  std::vector<u64> loads;
  // Records the TEX0 value given for each CLUT load. It has to be the merged one, since the raw
  // TEX2 value lacks the kept texture size and function bits.
  G().clut_hook = [&](u64 t, u64) {
    loads.push_back(t);
    return true;
  };
  G().Apply(0x06, tex0);
  EXPECT_TRUE(loads.empty());  // PSMCT32: no CLUT
  // Format 19 is the 8-bit indexed PSMT8 and bit 61 sets CLD to 1, so this write asks for a load
  // where the CT32 one did not. The CLUT base goes from 0x1234 to 0x0777.
  G().Apply(0x16, tex2);
  const u64 merged = (tex0 & 0x1FFC0FFFFFull) | (tex2 & ~0x1FFC0FFFFFull);
  EXPECT_EQ(G().contexts[0].tex0, merged);
  EXPECT_EQ((merged >> 37) & 0x3FFF, 0x0777u);
  EXPECT_EQ(merged & 0x3FFF, 0x3FFFu);
  ASSERT_EQ(loads, std::vector<u64>{merged});
  EXPECT_EQ(G().clut_load_count, 1u);
}

// A 16-entry CT32 CLUT at block cbp: entry i at pixel (i & 7, i >> 3).
void PutClut(u32 cbp, u32 first) {
  // With first at 0xA0, entry 3 goes to pixel (3, 0) as 0xA3 and entry 15 to pixel (7, 1) as 0xAF,
  // the two values the snapshot test looks for.
  for (u32 i = 0; i < 16; ++i) G().memory.Write(cbp, 1, i & 7, i >> 3, gs::kPsmCt32, first + i);
}

// Every saved item is given one value before Save and another before Restore, so a field that
// Restore forgot would keep its later value and fail.
TEST(GsSnapshot, RestoreBringsBackTheOldClutAndRegisters) {
  const u64 load = 20ull << 20 | 0x100ull << 37 | 1ull << 61;  // T4, CBP 0x100, CT32, CSM1, CLD 1
  PutClut(0x100, 0xA0);
  G().Apply(0x06, load);
  ASSERT_EQ((*G().clut_buffer)[3], 0xA3u);
  G().Apply(0x3B, 0x55);
  G().vertex_count = 1;
  G().gif.q = 3.0f;
  const std::shared_ptr<gs::Gs::Saved> saved = G().Save();
  PutClut(0x100, 0xB0);
  // Changing local memory alone leaves the CLUT buffer as it was; the same TEX0 value has to be
  // applied again for CLD 1 to load the new entries.
  G().Apply(0x06, load);
  G().Apply(0x3B, 0x66);
  G().vertex_count = 0;
  G().gif.q = 1.0f;
  G().pmode = 7;
  ASSERT_EQ((*G().clut_buffer)[3], 0xB3u);
  // Taken right before Restore, so the check shows that the serial moves on by one and does not go
  // back to its value at Save. Code that compares serials can then still see that the registers
  // changed.
  const u64 serial = G().register_serial;
  G().Restore(*saved);
  EXPECT_EQ((*G().clut_buffer)[3], 0xA3u);
  EXPECT_EQ((*G().clut_buffer)[15], 0xAFu);
  EXPECT_EQ(G().texa, 0x55u);
  EXPECT_EQ(G().vertex_count, 1u);
  EXPECT_EQ(G().gif.q, 3.0f);
  EXPECT_EQ(G().pmode, 7u);  // privileged registers are not in the snapshot
  EXPECT_EQ(G().register_serial, serial + 1);
}

TEST(GsSummary, AFreshGsAndOneThatWasWritten) {
  EXPECT_EQ(G().Summary(), "GIF tags: PATH1 0, PATH2 0, PATH3 0; image 0 quadwords; register writes:");
  Gif g;
  g.AD({{0x3B, 1}, {0x3B, 2}, {0x00, 0}});
  // This image tag and its single data quadword make the second PATH2 tag and the one image
  // quadword in the summary.
  g.TagQ(1, 2, 0, 0).Q(0, 0);
  GsWords(2, g.w.data(), static_cast<u32>(g.w.size()), 0xFFFFFFFF);
  // Four words are just the first quadword, the A+D tag, so PATH3 counts one tag and adds no
  // register writes.
  GsWords(3, g.w.data(), 4, 0xFFFFFFFF);
  // Counts are listed by ascending register number, not in the order of the writes, and registers
  // without a write are left out: 3B was written first but follows 00.
  EXPECT_EQ(G().Summary(), "GIF tags: PATH1 0, PATH2 2, PATH3 1; image 1 quadwords; register writes: 00:1 3B:2");
  EXPECT_EQ(gs::Summary(), G().Summary());
}

TEST(GsPrivileged, TheTableStoresSevenRegistersAndIgnoresTheRest) {
  const struct {
    u32 address;
    const char* field;
  } rows[] = {
      {0x12000000, "pmode"},    {0x12000020, "smode2"},   {0x12000070, "dispfb1"}, {0x12000080, "display1"},
      {0x12000090, "dispfb2"},  {0x120000A0, "display2"}, {0x120000E0, "bgcolor"}, {0x12000010, nullptr},
      {0x12001000, nullptr},    {0x12000030, nullptr},    {0x120000F0, nullptr},
  };
  for (const auto& r : rows) {
    testing::ResetRuntime();
    const auto before = Fields(G());
    GsPrivileged(r.address, 0xABCD);
    const std::vector<std::string> changed = Changed(before, Fields(G()));
    if (r.field == nullptr) {
      EXPECT_TRUE(changed.empty()) << std::hex << r.address;
    } else {
      EXPECT_EQ(changed, std::vector<std::string>{r.field}) << std::hex << r.address;
    }
    // SMODE2 is also copied into the GIF state; a write to another address in the table must leave
    // that copy at 0.
    EXPECT_EQ(G().gif.smode2, r.address == 0x12000020 ? 0xABCDu : 0u);
  }
}

// The rectangle is 4 by 1 pixels of CT32, 16 bytes, so it takes two HWREG writes of two pixels
// each, low word first. If a write counted as a whole quadword, the first would already finish the
// transfer and done would be 1 too early.
TEST(GsTransfers, HwregFeedsExactlyItsEightBytes) {
  int done = 0;
  G().transferred_hook = [&] { ++done; };
  GsRegister(0x50, 1ull << 48);  // DBP 0, DBW 1, CT32
  GsRegister(0x51, 0);
  GsRegister(0x52, 4 | 1ull << 32);
  GsRegister(0x53, 0);
  GsRegister(0x54, 0x2222222211111111ull);
  EXPECT_EQ(done, 0);
  GsRegister(0x54, 0x4444444433333333ull);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(G().transfer.active);
  const u32 expect[4] = {0x11111111, 0x22222222, 0x33333333, 0x44444444};
  for (u32 x = 0; x < 4; ++x) EXPECT_EQ(G().memory.Read(0, 1, x, 0, gs::kPsmCt32), expect[x]) << x;
  // The pixel just past the rectangle must stay untouched.
  EXPECT_EQ(G().memory.Read(0, 1, 4, 0, gs::kPsmCt32), 0u);
  EXPECT_EQ(G().transfer_count, 2u);
}

TEST(GsTransfers, TrxdirStartsEachDirection) {
  std::vector<std::string> calls;
  // Records block ranges with an exclusive end. The 2 by 1 rectangle at block 0x40 is reported as
  // 64-96, the 32 blocks of a whole page.
  G().touch_hook = [&](u32 first, u32 end, bool write) {
    calls.push_back(std::string(write ? "w " : "r ") + std::to_string(first) + "-" + std::to_string(end));
  };
  G().transferred_hook = [&] { calls.push_back("done"); };
  G().memory.Write(0x40, 1, 1, 0, gs::kPsmCt32, 0xCAFE);
  G().Apply(0x50, 0x40 | 1ull << 16 | 0x80ull << 32 | 1ull << 48);  // SBP 0x40, DBP 0x80
  G().Apply(0x52, 2 | 1ull << 32);
  G().Apply(0x53, 1);  // local to host: reads the source
  EXPECT_EQ(calls, std::vector<std::string>{"r 64-96"});
  ASSERT_EQ(G().HostReadbackQwords(), 1u);
  u8 q[32];
  // Two CT32 pixels are 8 bytes, rounded up to one quadword, so a request for two returns 1. Pixel
  // 1 starts at byte 4, where the low byte of 0xCAFE comes first. As q is not initialised, the
  // zero at q[16] has to come from the read clearing the space it had no data for.
  EXPECT_EQ(G().ReadHostQwords(q, 2), 1u);
  EXPECT_EQ(q[4], 0xFE);
  EXPECT_EQ(q[16], 0);
  calls.clear();
  G().Apply(0x53, 2);  // local to local: the destination, the source, the copy
  EXPECT_EQ(calls, (std::vector<std::string>{"w 128-160", "r 64-96", "done"}));
  EXPECT_EQ(G().memory.Read(0x80, 1, 1, 0, gs::kPsmCt32), 0xCAFEu);
  calls.clear();
  // A hook that returns true takes over the copy: the touch calls no longer appear, yet the
  // transfer is still counted and reported as done.
  G().local_copy_hook = [&](u64, u64, u64) { return true; };
  const u64 count = G().transfer_count;
  G().Apply(0x53, 2);  // taken by the bridge
  EXPECT_EQ(calls, std::vector<std::string>{"done"});
  EXPECT_EQ(G().transfer_count, count + 1);
  calls.clear();
  // Host to local reports its destination as soon as it starts, before data arrives, and stays
  // active without a "done". Direction 3 below then ends it.
  G().Apply(0x53, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"w 128-160"});
  EXPECT_TRUE(G().transfer.active);
  G().Apply(0x53, 3);
  EXPECT_FALSE(G().transfer.active);
}

TEST(GsEffects, TheEffectRegisterCarriesItsParameters) {
  G().Apply(0x70, 11);
  G().Apply(0x7D, 22);
  {
    testing::OutputCapture err;
    // The log variable is set for one effect only. The second effect runs with it unset and must
    // add nothing, which would fail if the setting were remembered from the first look.
    setenv("ZO2ZORI_EFFECT_LOG", "1", 1);
    G().Apply(0x7E, 0x5A);
    unsetenv("ZO2ZORI_EFFECT_LOG");
    G().Apply(0x7E, 0x5B);  // looked up at every write
    EXPECT_EQ(err.Text(), "[gs] effect 5A set 0\n");
  }
  std::vector<u64> seen;
  // The parameters written at the top are still 11 and 22 here, so the two effects in between did
  // not use them up.
  G().effect_hook = [&](u64 v, const u64* params) { seen = {v, params[0], params[13]}; };
  FILE* trace = std::tmpfile();
  G().trace_file = trace;
  G().trace_on = true;
  G().Apply(0x7E, 0x7);
  EXPECT_EQ(seen, (std::vector<u64>{7, 11, 22}));
  // The stream was last written, so it must be repositioned before it can be read.
  std::rewind(trace);
  char line[64] = {};
  ASSERT_NE(std::fgets(line, sizeof line, trace), nullptr);
  EXPECT_STREQ(line, "[gs] PC effect 7\n");
  // Points the Gs back at stderr before the close, so that it never holds a closed stream.
  G().trace_file = stderr;
  std::fclose(trace);
  int finished = 0;
  G().finish_hook = [&] { ++finished; };
  G().Apply(0x61, 0);
  EXPECT_EQ(finished, 1);
}

TEST(GsKick, EachPrimitiveTypeDrawsFromSixVertices) {
  // Draws from six vertices, by primitive type 0 to 7: 6 points, 6/2 lines, 6-1 strip lines, 6/3
  // triangles, 6-2 strip triangles, 6-2 fan triangles, 6/2 sprites, and none for type 7.
  const u32 draws[8] = {6, 3, 5, 2, 4, 4, 3, 0};
  for (u32 type = 0; type < 8; ++type) {
    testing::ResetRuntime();
    G().software_drawing = false;
    std::vector<u32> first;
    G().draw_hook = [&](const gs::Gs::DrawCall& c) { first.push_back(c.vertices[0].z); };
    G().Apply(0x00, type);
    // The upper word of XYZ2 is Z, so each vertex carries its own index and the hook can tell
    // which vertex a primitive starts with. A triangle strip slides by one and gives 0, 1, 2, 3.
    for (u32 i = 0; i < 6; ++i) G().WriteRegister(0x05, static_cast<u64>(i) << 32);
    EXPECT_EQ(first.size(), draws[type]) << "type " << type;
    if (type == 5) {
      EXPECT_EQ(first, (std::vector<u32>{0, 0, 0, 0}));  // a fan keeps its first vertex
    }
    if (type == 4) {
      EXPECT_EQ(first, (std::vector<u32>{0, 1, 2, 3}));
    }
  }
}

TEST(GsKick, AnXyz3VertexQueuesWithoutDrawing) {
  G().software_drawing = false;
  int draws = 0;
  G().draw_hook = [&](const gs::Gs::DrawCall&) { ++draws; };
  G().Apply(0x00, 3);
  G().WriteRegister(0x05, 0);
  G().WriteRegister(0x05, 0);
  // The third vertex completes the triangle, but through XYZ3 (0x0D). The queue is used up just as
  // for a drawn triangle, while neither the hook nor the draw counter sees it.
  G().WriteRegister(0x0D, 0);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(G().vertex_count, 0u);
  EXPECT_EQ(G().draws, 0u);
}

TEST(GsKick, PointsReachTheSoftwareRasteriser) {
  testing::OutputCapture err;
  G().Apply(0x40, 63ull << 16 | 31ull << 48);  // SCISSOR_1: 64 x 32 pixels of a CT32 frame at 0
  G().WriteRegister(0x01, 0x80FFFFFFull);
  G().Apply(0x00, 0);
  G().WriteRegister(0x05, 0);
  // Vertex coordinates have four fraction bits, hence the factor 16: this point covers pixel (5,
  // 3), and its neighbour (4, 3) must stay 0.
  G().WriteRegister(0x05, (5 * 16) | (3 * 16) << 16);
  // Waits for the drawing jobs; local memory may only be read for the result after this.
  G().FinishJobs();
  EXPECT_EQ(G().draws, 2u);
  EXPECT_EQ(G().memory.Read(0, 1, 0, 0, 0), 0x80FFFFFFu);
  EXPECT_EQ(G().memory.Read(0, 1, 5, 3, 0), 0x80FFFFFFu);
  EXPECT_EQ(G().memory.Read(0, 1, 4, 3, 0), 0u);
  EXPECT_EQ(err.Text(), "");
}

TEST(GsNative, PacketsByTheirFlagsAndPrim) {
  std::vector<gs::Gs::NativeCall> calls;
  bool answer = false;
  G().native_hook = [&](const gs::Gs::NativeCall& c) {
    calls.push_back(c);
    return answer;
  };
  G().Apply(0x00, 0x13);
  G().Apply(0x18, 0x120 | 0x8008ull << 32);
  GsPrivileged(0x12000020, 3);
  // Set by hand to show that even a packet too short to reach the hook clears the flag.
  G().native_drawn = true;
  const u32 short_packet[4] = {4, 0, 0, 0x5};
  G().Native(short_packet, 4);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(G().native_drawn);

  // Word 3 is the packet's PRIM, and 0xFFFFFFFF there means it has none: the current 0x13 stays in
  // force and the serial does not move.
  const u32 none[6] = {4, 1, 2, 0xFFFFFFFF, 0xFFFFFFFF, 9};
  const u64 serial = G().register_serial;
  G().Native(none, 6);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(G().prim, 0x13u);
  EXPECT_EQ(G().register_serial, serial);
  EXPECT_EQ(calls[0].prim, 0x13u);
  EXPECT_EQ(calls[0].count, 6u);
  EXPECT_EQ(calls[0].offset_x, 0x120u);
  // Y offset 0x8008 loses its low four bits and becomes 0x8000 with SMODE2 at 3.
  EXPECT_EQ(calls[0].offset_y, 0x8000u);  // field mode drops the fraction
  EXPECT_EQ(calls[0].context, &G().contexts[0]);

  // A packet PRIM acts like a register write: it is stored in both the Gs and the GIF state,
  // counted under register 0, and empties the vertex queue. Bit 9 of 0x206 selects the second
  // context.
  const u32 own[6] = {4, 1, 2, 0x206, 0, 9};
  G().vertex_count = 2;
  G().Native(own, 6);
  EXPECT_EQ(G().prim, 0x206u);
  EXPECT_EQ(G().gif.prim, 0x206u);
  EXPECT_EQ(G().gif.register_writes[0], 1u);
  EXPECT_EQ(G().vertex_count, 0u);
  EXPECT_EQ(calls[1].context, &G().contexts[1]);
  EXPECT_FALSE(G().native_drawn);  // it carried its own PRIM

  // The hook captured answer by reference, so it returns true from here on without being installed
  // again.
  answer = true;
  const u32 drawn[5] = {0, 1, 2, 3, 4};
  G().Native(drawn, 5);
  EXPECT_TRUE(G().native_drawn);
}

// Once the native hook has drawn a packet, the next PATH1 run sends its draws to held_draw_hook
// and closes with one held_end_hook call. A PATH2 run in between draws normally and does not use
// up the hold, and the PATH1 run after the held one draws normally again.
TEST(GsNative, ThePath1RunAfterADrawnPacketIsHeld) {
  G().software_drawing = false;
  G().native_hook = [](const gs::Gs::NativeCall&) { return true; };
  int held = 0, ends = 0, drawn = 0;
  G().held_draw_hook = [&](const gs::Gs::DrawCall&) { ++held; };
  G().held_end_hook = [&] { ++ends; };
  G().draw_hook = [&](const gs::Gs::DrawCall&) { ++drawn; };
  const u32 packet[5] = {0, 0, 0, 0, 0};
  G().Native(packet, 5);
  Gif g;
  // PRIM 0 and two vertices make two points, so each run adds 2 to one of the counters.
  g.AD({{0x00, 0}, {0x05, 0}, {0x05, 0}});
  GsWords(2, g.w.data(), static_cast<u32>(g.w.size()), 0xFFFFFFFF);  // another path: not held
  EXPECT_EQ(drawn, 2);
  GsWords(1, g.w.data(), static_cast<u32>(g.w.size()), 0xFFFFFFFF);
  EXPECT_EQ(held, 2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(drawn, 2);
  GsWords(1, g.w.data(), static_cast<u32>(g.w.size()), 0xFFFFFFFF);
  EXPECT_EQ(drawn, 4);
  EXPECT_EQ(ends, 1);
}

TEST(GsKeep, RunsGoToTheKeptPicture) {
  GsPicture picture;
  G().keep_picture = &picture;
  const u32 words[6] = {1, 2, 3, 4, 5, 6};
  GsWords(2, words, 3, 0xFFFFFFFF);
  // This run is appended to the words already kept for its path, so its packet starts at index 3.
  // The word lists are indexed by path minus one, which puts PATH2 in words[1].
  GsWords(2, words + 3, 3, 0xFFFFFFFF);
  GsQword(2, 0, 0);  // single quadwords are not kept
  ASSERT_EQ(picture.packets.size(), 2u);
  EXPECT_EQ(picture.packets[1].kind, 'W');
  EXPECT_EQ(picture.packets[1].path, 2);
  EXPECT_EQ(picture.packets[1].first, 3u);
  EXPECT_EQ(picture.packets[1].count, 3u);
  EXPECT_EQ(picture.words[1], (std::vector<u32>{1, 2, 3, 4, 5, 6}));
  // The Gs holds a plain pointer to a local, which must be cleared before picture goes out of
  // scope.
  G().keep_picture = nullptr;
}

}  // namespace
}  // namespace zo2zori
