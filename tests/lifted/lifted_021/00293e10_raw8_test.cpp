// The movie library's RAW8 copy through the scratchpad at its interface: on the device model's
// toSPR and fromSPR channels, the caller's buffer checked byte for byte against a model of the
// column layout (frames and field pairs, linear and 2-D buffers, the 720 x 480 cases), the
// three polling loops charged; and with the channel registers scripted, the order of the writes
// and a poll charged on every pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_021/mpeg_inner_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace mpeg;

constexpr u32 kFrameMemory = 0x00600000;
constexpr u32 kBuffer = 0x00700000;
constexpr u32 kBufferBytes = 0x00090000;  // room for 1440 macroblocks and a guard after them
constexpr u32 kToSprHead = 0x00294940, kFromSprHead = 0x00294978, kFromSprQwcHead = 0x002949A0;

u8 SourceByte(u32 i) { return static_cast<u8>((i * 2654435761u) >> 24); }

struct Geometry {
  u32 structure;     // picture_structure of the picture decoded last
  u32 w, h;          // the record's macroblock width and height (h doubled for a field pair)
  u32 height_limit;  // pixels; 0: linear buffer
  u32 capacity;      // macroblocks
};

// The buffer the copy must leave: the model of the column layout, independent of the routine's
// arithmetic: the source's columns (each h macroblocks of 384 bytes, or h/2 per pass for a
// field pair into a 2-D buffer) go to column c of image p at p * capacity * 192 + c * stride.
std::vector<u8> ExpectedBuffer(const Geometry& g) {
  std::vector<u8> out(kBufferBytes, 0xCD);
  const bool two_images = g.structure != 3 && g.height_limit != 0;
  const u32 per_column = two_images ? g.h / 2 : g.h;  // macroblocks
  const u32 column_bytes = per_column * 384;
  const u32 buffer_rows = g.height_limit / 16;  // macroblocks per buffer column
  const u32 stride = g.height_limit == 0 ? column_bytes : two_images ? buffer_rows * 192 : buffer_rows * 384;
  u32 source = 0;
  for (u32 image = 0; image < (two_images ? 2u : 1u); ++image) {
    for (u32 c = 0; c < g.w; ++c) {
      const u32 to = image * g.capacity * 192 + c * stride;
      for (u32 i = 0; i < column_bytes; ++i) out[to + i] = SourceByte(source + i);
      source += column_bytes;
    }
  }
  return out;
}

void PutCopyFixture(const Geometry& g, i32 width) {
  PutDecoder();
  Put32(game::kPictureStructure, g.structure);
  PutRecord(kState, {U32(kStRgb32, 0), U32(kStOutput, kBuffer | 0x20000000), U32(kStWidthLimit, 0),
                     U32(kStHeightLimit, g.height_limit), U32(kStCapacity, g.capacity)});
  const u32 bytes = (g.w == 0 ? 1 : g.w) * g.h * 384;
  std::vector<u8> source(bytes);
  for (u32 i = 0; i < bytes; ++i) source[i] = SourceByte(i);
  PutBytes(kFrameMemory, source);
  PutRecord(Record(2), {U32(kPicFrameMemory, kFrameMemory | 0x20000000), U32(kPicMbWidth, static_cast<u32>(width)),
                        U32(kPicMbHeight, g.h)});
  Poison(kBuffer, kBufferBytes);
}

TEST(Raw8Copy, CopiesTheMacroblockColumnsIntoTheBufferThroughTheScratchpad) {
  struct Case {
    const char* what;
    Geometry g;
  };
  const Case cases[] = {
      {"720 x 480 frame, linear: 45 stretches of 11520 bytes, contiguous", {3, 45, 30, 0, 1350}},
      {"720 x 480 frame, 2-D of height 512: two macroblocks free below each column", {3, 45, 30, 512, 1440}},
      {"720 x 480 field pair, linear: a straight copy of the frame memory", {1, 45, 30, 0, 1350}},
      {"720 x 480 field pair, 2-D 45 x 32: two half-height images, the second at 276480", {2, 45, 30, 512, 1440}},
      {"a frame with an odd field height into 2-D: the frame's columns as they are", {3, 3, 5, 128, 24}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    InstallDevices();
    GuestTable table;
    UseRows(table, {kRaw8Copy});
    PutCopyFixture(k.g, static_cast<i32>(k.g.w));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Record(2)});
    EXPECT_EQ(Outcome([&] { EXPECT_EQ(CallGuest(ctx, kRaw8Copy, Returns::kWord).Word(), 0); }), "returned");
    const std::vector<u8> expected = ExpectedBuffer(k.g);
    const std::vector<u8> got = GetBytes(kBuffer, kBufferBytes);
    ASSERT_EQ(got.size(), expected.size());
    u32 first_difference = 0;
    while (first_difference < got.size() && got[first_difference] == expected[first_difference]) ++first_difference;
    EXPECT_EQ(first_difference, kBufferBytes) << "the first byte that differs";
    const bool two_images = k.g.structure != 3 && k.g.height_limit != 0;
    const u32 stretches = k.g.w * (two_images ? 2 : 1);
    std::vector<u32> expected_heads;
    for (u32 s = 0; s < stretches; ++s)
      expected_heads.insert(expected_heads.end(), {kToSprHead, kFromSprHead, kFromSprQwcHead});
    EXPECT_EQ(heads.Heads(), expected_heads);
    // The last stretch is what the scratchpad holds from offset 0.
    const u32 stretch = (two_images ? k.g.h / 2 : k.g.h) * 384;
    const u32 last = (stretches - 1) * stretch;
    std::vector<u8> last_stretch;
    for (u32 i = 0; i < stretch; ++i) last_stretch.push_back(SourceByte(last + i));
    EXPECT_EQ(GetBytes(0x70000000, stretch), last_stretch);
    EXPECT_EQ(Get32(0x1000D020), 0u);
    EXPECT_EQ(Get32(0x1000D420), 0u);
  }
}

TEST(Raw8Copy, MakesNoTransferForAWidthOfZeroOrLess) {
  for (const i32 width : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(width);
    ResetRuntime();
    InstallDevices();
    GuestTable table;
    UseRows(table, {kRaw8Copy});
    const Geometry g{3, 0, 30, 0, 1350};
    PutCopyFixture(g, width);
    Put32(0x70000000, 0x5A5A5A5A);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Record(2)});
    EXPECT_EQ(CallGuest(ctx, kRaw8Copy, Returns::kWord).Word(), 0);
    EXPECT_TRUE(heads.Heads().empty());
    EXPECT_EQ(Get32(kBuffer), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(0x70000000), 0x5A5A5A5Au);
  }
}

// With all eight channel registers scripted: each stretch writes SADR, MADR, QWC and CHCR of
// toSPR, waits for its STR, then the same of fromSPR and waits for STR and then for QWC; a poll
// that reads the transfer still running is charged again at its head.
TEST(Raw8Copy, StartsEachChannelInOrderAndPollsUntilItHasFinished) {
  ResetRuntime();
  GuestTable table;
  UseRows(table, {kRaw8Copy});
  const Geometry g{1, 2, 4, 64, 8};  // a field pair into 2-D: two passes of two columns
  PutCopyFixture(g, 2);
  ScriptedRegister to_sadr(0x1000D480), to_madr(0x1000D410), to_qwc(0x1000D420);
  ScriptedRegister from_sadr(0x1000D080), from_madr(0x1000D010);
  ScriptedRegister to_chcr(0x1000D400), from_chcr(0x1000D000), from_qwc(0x1000D020);
  to_chcr.BusyAfterWrite(0x100, 0x100, 2);
  from_chcr.BusyAfterWrite(0x100, 0x100, 1);
  from_qwc.Reads({24, 8, 0});  // the first stretch's QWC poll passes three times, later ones once
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {Record(2)});
  CallGuest(ctx, kRaw8Copy, Returns::kWord);
  std::vector<std::string> writes;
  for (const RegisterAccess& a : DeviceLog()) {
    if (a.kind == 'W') writes.push_back(Hex32(a.address) + "=" + Hex32(static_cast<u32>(a.value)));
  }
  // stretch: 2 macroblocks (768 bytes, 48 quadwords); stride 4 x 192 = 768; second image at
  // 8 x 192 = 1536 bytes.
  std::vector<std::string> expected;
  const u32 destinations[] = {kBuffer, kBuffer + 768, kBuffer + 1536, kBuffer + 1536 + 768};
  for (u32 s = 0; s < 4; ++s) {
    const std::vector<std::string> one = {
        // clang-format off
        "0x1000D480=0x00000000", "0x1000D410=" + Hex32(kFrameMemory + 768 * s), "0x1000D420=0x00000030",
        "0x1000D400=0x00000101", "0x1000D080=0x00000000", "0x1000D010=" + Hex32(destinations[s]),
        "0x1000D020=0x00000030", "0x1000D000=0x00000100"};
        // clang-format on
    expected.insert(expected.end(), one.begin(), one.end());
  }
  EXPECT_EQ(writes, expected);
  std::vector<u32> expected_heads = {kToSprHead, kToSprHead, kToSprHead, kFromSprHead, kFromSprHead,
                                     kFromSprQwcHead, kFromSprQwcHead, kFromSprQwcHead};
  for (u32 s = 1; s < 4; ++s) {
    expected_heads.insert(expected_heads.end(),
                          {kToSprHead, kToSprHead, kToSprHead, kFromSprHead, kFromSprHead, kFromSprQwcHead});
  }
  EXPECT_EQ(heads.Heads(), expected_heads);
}

}  // namespace
}  // namespace zo2zori::testing
