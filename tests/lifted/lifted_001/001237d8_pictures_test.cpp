// Tests of the picture uploads with CLUT in the geometry slice
// (generated/guest/lifted_001/001237d8.cpp): the transfers by pixel format and size (one or two,
// the CLUT rectangle, the GIF waits), the moved addresses with their 16-bit wrap, the stepping
// wrappers, and uploads through the real GS library, channel 2 and the software GS with GS
// memory checked after the transfer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/gs_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kRecord = 0x00800000;

// Packs the fields at their TEX0 bit positions without masking, so an oversized value would spill
// into the next field. tw and th are base-2 logarithms: 8 means 256 texels. th starts at bit 30
// and crosses into the upper word, hence the 64-bit arguments.
u64 Tex0(u64 tbp0, u64 tbw, u64 psm, u64 tw, u64 th, u64 cbp, u64 cpsm) {
  return tbp0 | tbw << 14 | psm << 20 | tw << 26 | th << 30 | cbp << 37 | cpsm << 51;
}

// The word at 0 is the signed distance to the next record, the word at 4 the CLUT's offset from
// the pixel data, which starts at 32. With the default 0x400 the CLUT source is kRecord + 32 +
// 0x400.
void LayPicture(u64 tex0, i32 size = 0x1000, i32 clut = 0x400) {
  Poison(kRecord, 64, 0);
  Put32(kRecord + 0, static_cast<u32>(size));
  Put32(kRecord + 4, static_cast<u32>(clut));
  Put64(kRecord + 16, tex0);
}

std::vector<u64> Args(const RecordedCall& c, int n) {
  std::vector<u64> out;
  for (int i = 0; i < n; ++i) out.push_back(c.Arg(i));
  return out;
}

// A transfer as the stand-ins saw it: the fill's eight arguments and the start's source.
struct Seen {
  // In order: packet, base block, buffer width, format, x, y, width, height.
  std::vector<u64> fill;
  u64 source;
  bool operator==(const Seen&) const = default;
};

// Pairs the i-th fill with the i-th start and checks on the way that both name the same packet.
std::vector<Seen> Transfers(const StandIns& s, u32 packet) {
  std::vector<Seen> out;
  const auto& fills = s.Calls(game::kFillUpload);
  const auto& starts = s.Calls(game::kRunLoadImage);
  EXPECT_EQ(fills.size(), starts.size());
  // Bounded by both lists, so a count mismatch fails the check above without reading past the
  // shorter one.
  for (size_t i = 0; i < fills.size() && i < starts.size(); ++i) {
    EXPECT_EQ(fills[i].Arg(0), Arg32(packet));
    EXPECT_EQ(starts[i].Arg(0), Arg32(packet));
    out.push_back({Args(fills[i], 8), starts[i].Arg(1)});
  }
  for (const RecordedCall& f : s.Calls(game::kFlushCache)) EXPECT_EQ(f.Arg(0), 0u);
  // Fill, write-back, start for every transfer, in that order.
  for (size_t i = 0; i < s.Order().size(); ++i) {
    EXPECT_EQ(s.Order()[i], (std::vector<u32>{game::kFillUpload, game::kFlushCache, game::kRunLoadImage})[i % 3]) << i;
  }
  return out;
}

u64 S(u32 v) { return Arg32(v); }

TEST(PictureUpload, StoredAddressesByFormatAndSize) {
  GuestTable table;
  AddGameRow(table, game::kUploadStored);
  table.Register();
  // The packet lives in the routine's own stack frame, so this address follows from the frame
  // size.
  const u32 packet = kTestSp - 208;
  // In a split the second half starts at half the height, and its source moves by the bytes of the
  // first: 256 x 128 x 4 = 0x20000 for PSMCT32, 1024 x 256 = 0x40000 for PSMT8. Across the table a
  // split accounts for two waits and a CLUT for one, so the split PSMT8 picture has three. The
  // CLUT rectangle holds 256 entries for 8-bit indices and 16 for 4-bit ones.
  struct Case {
    std::string what;
    u64 tex0;
    std::vector<Seen> transfers;
    size_t waits;
  } cases[] = {
      // clang-format off
      {"PSMT8 256 x 256: one transfer, no wait, a 16 x 16 CLUT",
       Tex0(0x1200, 4, 0x13, 8, 8, 0x3F00, 0),
       {{{packet, 0x1200, 4, 0x13, 0, 0, 256, 256}, kRecord + 32},
        {{packet, 0x3F00, 1, 0, 0, 0, 16, 16}, kRecord + 32 + 0x400}},
       1},
      {"PSMCT32 256 x 256: two halves, no CLUT",
       Tex0(0x2000, 4, 0, 8, 8, 0x3F00, 0),
       {{{packet, 0x2000, 4, 0, 0, 0, 256, 128}, kRecord + 32},
        {{packet, 0x2000, 4, 0, 0, 128, 256, 128}, kRecord + 32 + 0x20000}},
       2},
      {"PSMCT32 128 x 128: below the limit",
       Tex0(0x2000, 2, 0, 7, 7, 0, 0),
       {{{packet, 0x2000, 2, 0, 0, 0, 128, 128}, kRecord + 32}},
       0},
      {"PSMT4HH 64 x 32: an 8 x 2 CLUT of its own format",
       Tex0(0x0100, 1, 0x2C, 6, 5, 0x1234, 2),
       {{{packet, 0x0100, 1, 0x2C, 0, 0, 64, 32}, kRecord + 32},
        {{packet, 0x1234, 1, 2, 0, 0, 8, 2}, kRecord + 32 + 0x400}},
       1},
      {"PSMT8H", Tex0(0x10, 1, 0x1B, 4, 4, 0x20, 10),
       {{{packet, 0x10, 1, 0x1B, 0, 0, 16, 16}, kRecord + 32},
        {{packet, 0x20, 1, 10, 0, 0, 16, 16}, kRecord + 32 + 0x400}},
       1},
      {"PSMT4 and PSMT4HL", Tex0(0x10, 1, 0x24, 4, 4, 0x20, 0),
       {{{packet, 0x10, 1, 0x24, 0, 0, 16, 16}, kRecord + 32},
        {{packet, 0x20, 1, 0, 0, 0, 8, 2}, kRecord + 32 + 0x400}},
       1},
      {"PSMCT16 has no CLUT", Tex0(0x10, 1, 2, 4, 4, 0x20, 0), {{{packet, 0x10, 1, 2, 0, 0, 16, 16}, kRecord + 32}}, 0},
      {"PSMT8 1024 x 512: n = 0x100000, split", Tex0(0x0, 16, 0x13, 10, 9, 0x3000, 0),
       {{{packet, 0, 16, 0x13, 0, 0, 1024, 256}, kRecord + 32},
        {{packet, 0, 16, 0x13, 0, 256, 1024, 256}, kRecord + 32 + 0x40000},
        {{packet, 0x3000, 1, 0, 0, 0, 16, 16}, kRecord + 32 + 0x400}},
       3},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayPicture(k.tex0);
    StandIns stand_ins;
    stand_ins.Add(game::kFillUpload);
    stand_ins.Add(game::kFlushCache);
    stand_ins.Add(game::kRunLoadImage, StandIns::Returns(Arg32(0xFFFFFFFF)));  // a time-out is ignored
    MemorySnapshot snapshot({{kRecord, 64}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, game::kUploadStored);
    EXPECT_EQ(Transfers(stand_ins, packet), k.transfers);
    // Counts every loop head seen, so a loop other than the waits would fail here too.
    EXPECT_EQ(heads.Heads().size(), k.waits) << "one idle pass per GIF wait";
    EXPECT_EQ(snapshot.Describe(), "") << "the record is only read";
  }
}

TEST(PictureUpload, MovedAddressesWaitAfterThePixelsAndWrapAt16Bits) {
  GuestTable table;
  AddGameRow(table, game::kUploadMoved);
  table.Register();
  const u32 packet = kTestSp - 144;
  // This routine does not split: 256 x 256 PSMCT32 goes out whole, with one wait per transfer. In
  // the wrap case 0x3000 + 0x5100 = 0x8100 has bit 15 set and arrives sign-extended as 0xFFFF8100,
  // while the CLUT offset acts as -0x10 and gives 0x100 - 0x10 = 0xF0.
  struct Case {
    std::string what;
    u64 tex0;
    u32 moved_pixels, moved_clut;
    std::vector<Seen> transfers;
    size_t waits;
  } cases[] = {
      // clang-format off
      {"no offsets: the stored addresses", Tex0(0x1200, 4, 0x13, 8, 8, 0x3F00, 0), 0, 0,
       {{{packet, 0x1200, 4, 0x13, 0, 0, 256, 256}, kRecord + 32},
        {{packet, 0x3F00, 1, 0, 0, 0, 16, 16}, kRecord + 32 + 0x400}},
       2},
      {"PSMCT32 256 x 256 in one transfer", Tex0(0x2000, 4, 0, 8, 8, 0, 0), 0x600, 0x40,
       {{{packet, 0x2600, 4, 0, 0, 0, 256, 256}, kRecord + 32}}, 1},
      {"offsets added, the pixel base past 0x7FFF wraps", Tex0(0x3000, 2, 0x14, 5, 5, 0x100, 0), 0x5100, 0xFFFFFFF0,
       {{{packet, S(0xFFFF8100), 2, 0x14, 0, 0, 32, 32}, kRecord + 32},
        {{packet, 0xF0, 1, 0, 0, 0, 8, 2}, kRecord + 32 + 0x400}},
       2},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayPicture(k.tex0);
    StandIns stand_ins;
    stand_ins.Add(game::kFillUpload);
    stand_ins.Add(game::kFlushCache);
    stand_ins.Add(game::kRunLoadImage);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kRecord, Arg32(k.moved_pixels), Arg32(k.moved_clut)});
    CallGuest(ctx, game::kUploadMoved);
    EXPECT_EQ(Transfers(stand_ins, packet), k.transfers);
    EXPECT_EQ(heads.Heads().size(), k.waits);
  }
}

TEST(PictureUpload, SteppingWrappersGiveTheNextRecord) {
  GuestTable table;
  AddGameRow(table, game::kStepPicture);
  AddGameRow(table, game::kStepMoved);
  table.Register();
  StandIns stand_ins;
  // Changes the record's size during the upload, so the returned address tells whether the wrapper
  // read it before or after the call.
  stand_ins.Add(game::kUploadStored, [](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA0]), 0x2000); });
  stand_ins.Add(game::kUploadMoved);
  // The last flag has a zero low word, so it counts as set only if all 64 bits are tested.
  for (const u64 flag : {u64{0}, u64{1}, u64{0x100000000}}) {
    SCOPED_TRACE(flag);
    const size_t before = stand_ins.Order().size();
    LayPicture(Tex0(0, 1, 0, 4, 4, 0, 0), 0x1000);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, flag});
    const u32 next = flag ? kRecord + 0x2000 : kRecord + 0x1000;
    EXPECT_EQ(CallGuest(ctx, game::kStepPicture, Returns::kWord).v0, Arg32(next)) << "the size read after the upload";
    LayPicture(Tex0(0, 1, 0, 4, 4, 0, 0), -0x20);
    Context moved = NewGuestContext();
    SetArgs(moved, {kRecord, flag, 0x600, 0x40});
    EXPECT_EQ(CallGuest(moved, game::kStepMoved, Returns::kWord).v0, Arg32(kRecord - 0x20));
    // With the flag set each wrapper makes one upload call; with zero neither does, yet both still
    // return the next address.
    EXPECT_EQ(stand_ins.Order().size() - before, flag ? 2u : 0u);
  }
  // The flag is dropped on the way: the two offsets move up to the second and third arguments.
  EXPECT_EQ(Args(stand_ins.Calls(game::kUploadMoved).back(), 3), (std::vector<u64>{kRecord, 0x600, 0x40}));
  EXPECT_EQ(stand_ins.Calls(game::kUploadStored).back().Arg(0), Arg32(kRecord));
}

// ---- uploads on the real devices ----

TEST(PictureUpload, APictureAndItsClutLandInGsMemory) {
  gslib::UseEveryRow();
  InstallDevices();
  gslib::PutUploadTable();
  // A PSMCT32 32 x 32 picture at block 0x1000 (width 1) and a PSMT8 16 x 16 one at block 0x1100
  // with its 256-entry CLUT at block 0x1200; then the second moved by 0x40 and 0x20 blocks.
  std::mt19937 random(5);
  // The generator's fixed seed gives the same bytes on every run, so a failure can be repeated.
  const auto bytes = [&](u32 n) {
    std::vector<u8> v(n);
    for (u8& b : v) b = static_cast<u8>(random());
    return v;
  };
  const std::vector<u8> direct = bytes(32 * 32 * 4), indexed = bytes(16 * 16), clut = bytes(256 * 4);
  // Lies exactly one size step after the first record, so the address returned for the first
  // picture is the second one. Its 256 index bytes fill offsets 0 to 0xFF of the data, which puts
  // the CLUT at 0x100.
  const u32 second = kRecord + 0x2000;
  LayPicture(Tex0(0x1000, 1, 0, 5, 5, 0, 0), 0x2000);
  PutBytes(kRecord + 32, direct);
  Poison(second, 64, 0);
  Put32(second + 0, 0x800);
  Put32(second + 4, 0x100);
  Put64(second + 16, Tex0(0x1100, 1, 0x13, 4, 4, 0x1200, 0));
  PutBytes(second + 32, indexed);
  PutBytes(second + 32 + 0x100, clut);
  const gs::Gs& gs = gs::TheGs();
  for (const u32 record : {kRecord, second}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, 1});
    EXPECT_EQ(CallGuest(ctx, game::kStepPicture, Returns::kWord).v0,
              Arg32(record + (record == kRecord ? 0x2000u : 0x800u)));
  }
  gs.Finish();
  // Texel (x, y) is word 32 * y + x of the source: (7, 19) is word 615, at byte 2460.
  for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{31u, 0u}, std::pair{7u, 19u}, std::pair{31u, 31u}}) {
    u32 expected;
    std::memcpy(&expected, direct.data() + 4 * (32 * y + x), 4);
    EXPECT_EQ(gs.memory.Read(0x1000, 1, x, y, 0), expected) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{15u, 3u}, std::pair{15u, 15u}}) {
    EXPECT_EQ(gs.memory.Read(0x1100, 1, x, y, 0x13), indexed[16 * y + x]) << x << "," << y;
  }
  // The CLUT is read back as a plain 16 x 16 PSMCT32 picture, so (3, 9) is entry 147 in upload
  // order.
  for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{15u, 15u}, std::pair{3u, 9u}}) {
    u32 expected;
    std::memcpy(&expected, clut.data() + 4 * (16 * y + x), 4);
    EXPECT_EQ(gs.memory.Read(0x1200, 1, x, y, 0), expected) << "CLUT " << x << "," << y;
  }
  // The moved upload of the second picture.
  Context ctx = NewGuestContext();
  // The offsets are in blocks: pixels go from 0x1100 to 0x1140 and the CLUT from 0x1200 to 0x1220.
  // The checks read the last index at (15, 15) and CLUT entry 17 at (1, 1).
  SetArgs(ctx, {second, 1, 0x40, 0x20});
  EXPECT_EQ(CallGuest(ctx, game::kStepMoved, Returns::kWord).v0, Arg32(second + 0x800));
  gs.Finish();
  EXPECT_EQ(gs.memory.Read(0x1140, 1, 15, 15, 0x13), indexed[255]);
  u32 entry;
  std::memcpy(&entry, clut.data() + 4 * 17, 4);
  EXPECT_EQ(gs.memory.Read(0x1220, 1, 1, 1, 0), entry);
}

}  // namespace
}  // namespace zo2zori::testing
