// The nested submenu frame loop (generated/guest/lifted_015/0022e930.cpp) as a whole chain under
// the scheduler, its frames' routines real: the arena from the real heap 1 (and back to it), the
// real alpha fix, the real root cell with its pulse and end-watch steps, the real pad reader over
// the pad layer's record, the real 2D layer with its pool walks and cell drawer, the real direct
// GS writes and image uploads on DMA channel 2 into the software GS, the real flip through the GS
// library's vertical-blank wait, the real menu passes and both menu chains on DMA channel 1. A
// pad press ends the submenu through a fixture page cell; afterwards the software GS's memory
// holds the caller's own picture and colour table where the tear-down put them back, and the
// last pulse's working and exchanged colour tables, against an independent model
// (0022e930_loop_model.py). Recording stand-ins: the grid page's creation (it takes a real pool-0
// cell and gives it a fixture step), the pad layer's per-frame poll, the sound tick and the
// pointer device's RPC clients.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/threads.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/lifted/lifted_015/menu_lists_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_program.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using sdk::GuestCall;

constexpr u32 kRegion0 = 0x01000000, kRegion1 = 0x01200000;
constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030, kD2Chcr = 0x1000A000;
constexpr u32 kChainArea = 0x01980000, kPacketArea = 0x01990000;
constexpr u32 kRecord = 0x01B00000, kRecordSize = 17440, kPixels = 32, kClut = 16416;
// Pad 0/0's record of the pad layer: its held-button word and its status byte.
constexpr u32 kPadHeld = game::kPadRecord + 0x102, kPadStatus = game::kPadRecord + 0x17E;
constexpr u32 kCross = 0x4000;
// The fixture page's step routine.
constexpr u32 kPageStep = 0x00300000;
// Where the nested loop and the root cell put the images (buffer bases in blocks).
constexpr u32 kPictureBase = 8144, kOwnClutBase = 15736, kWorkingBase = 15516, kExchangedBase = 15512;
// GS registers whose writes the chain counts.
constexpr u32 kTex0 = 0x06, kTex1 = 0x14, kAlpha = 0x42, kTest = 0x47, kTexFlush = 0x3F, kBitBltBuf = 0x50;

// The caller's record: a header, a picture whose every pixel differs from its neighbours, and a
// colour table with entry 0's alpha 0 and varied alphas elsewhere.
std::vector<u8> CallerRecord() {
  std::vector<u8> r(kRecordSize);
  for (u32 i = 0; i < kPixels; ++i) r[i] = static_cast<u8>(0xA0 + i);
  for (u32 y = 0; y < 128; ++y)
    for (u32 x = 0; x < 128; ++x) r[kPixels + 128 * y + x] = static_cast<u8>(x * 3 + y * 7 + (x * y >> 3));
  for (u32 e = 0; e < 256; ++e) {
    u8* entry = &r[kClut + 4 * e];
    entry[0] = static_cast<u8>(e);
    entry[1] = static_cast<u8>(255 - e);
    entry[2] = static_cast<u8>(e * 37);
    entry[3] = e == 0 ? 0 : static_cast<u8>(e * 11 + 1);
  }
  return r;
}

u32 Word(const std::vector<u8>& bytes, u32 at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<u32>(bytes[at + 3]) << 24;
}

// A 16 x 16 PSMCT32 colour table read back from GS memory, entry e at (e mod 16, e div 16).
std::vector<u32> ClutAt(const gs::Gs& gs, u32 base) {
  std::vector<u32> out;
  for (u32 e = 0; e < 256; ++e) out.push_back(gs.memory.Read(base, 1, e % 16, e / 16, 0));
  return out;
}

// What the walk of pool 0 and the 2D layer leave behind, read when the loop frees its arena.
struct AtFree {
  u32 arena = 0;
  std::vector<u8> root, record_cell, page;
  std::vector<u32> copy_clut;
};

TEST(NestedLoopChainOnGs, APadPressEndsTheSubmenuAndTheCallersPictureIsBackInGsMemory) {
  ResetRuntime();
  gslib::UseEveryRow();
  gs::Gs& gs = direct2d::MenuGs();
  gslib::PutSettings({});
  gslib::PutUploadTable();
  direct2d::LayKindTable();
  direct2d::LayBuffers(1);
  Put32(game::kHeap0RegionStart, kRegion0);
  Put32(game::kHeap1RegionStart, kRegion1);
  LayMenuDisplayLists(kChainArea, kPacketArea);
  const std::vector<u8> record = CallerRecord();
  PutBytes(kRecord, record);
  Poison(game::kPadRecord, 448, 0x5A);
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  s.Add(game::kSoundTick);
  s.Add(game::kAsk0, StandIns::Returns(static_cast<u64>(-1)));
  s.Add(game::kRpcWait);
  // The pad layer's poll: a ready pad, cross held from the fifth frame on.
  std::vector<u64> frames;
  s.Add(game::kPadPoll, [&](Context&) {
    frames.push_back(S().frame);
    Put8(kPadStatus, 6);
    Put16(kPadHeld, frames.size() >= 5 ? kCross : 0);
  });
  // The grid page: a real pool-0 cell (taken after the root cell and its record cell) with a
  // fixture step that asks to end on the first frame of the press and has finished by the next.
  u32 page = 0;
  s.Add(game::kGridMake, [&](Context& c) {
    page = static_cast<u32>(GuestCall(c, game::kTakeCell, {0}));
    Put8(page + 0, 0);
    Put32(page + 4, kPageStep);
    Put8(page + 183, 0);
    Put8(page + 185, 0);
    c.gpr[lifted::kV0] = page;
  });
  std::vector<u32> counts_seen;
  s.Add(kPageStep, [&](Context& c) {
    const u32 cell = static_cast<u32>(c.gpr[lifted::kA0]);
    counts_seen.push_back(Get8(game::kPadCross));
    if (Get8(cell + 183) == 1) {
      Put8(cell + 185, 3);
      Put32(cell + 4, 0);
    } else if (Get8(game::kPadCross) == 1) {
      Put8(cell + 183, 1);
    }
  });
  AtFree at_free;
  s.Add(game::kFree, [&](Context& c) {
    at_free.arena = static_cast<u32>(c.gpr[lifted::kA0]);
    at_free.root = GetBytes(at_free.arena, 256);
    at_free.record_cell = GetBytes(at_free.arena + 256, 256);
    at_free.page = GetBytes(at_free.arena + 512, 256);
    at_free.copy_clut = GetWords(Get32(game::kGridWord) + kClut, 256);
    GameFunction(game::kFree)(c);
  });
  const std::vector<u64> writes_before(std::begin(gs.gif.register_writes), std::end(gs.gif.register_writes));
  i32 result = 99;
  u32 arena = 0, again = 0, tadr = 0;
  // The loop has no frame limit of its own: a submenu that never ends stops the run at frame 60.
  RunSettings settings;
  settings.frames = 60;
  const std::string outcome = guest.RunEntry(
      [&](Context& c) {
        GuestCall(c, game::kHeapReset, {});
        result = GuestCall(c, game::kRecordSubmenu, {kRecord});
        arena = Get32(0x004415F4);
        again = static_cast<u32>(GuestCall(c, game::kHeapAlloc, {0x80000, 1}));
        tadr = Get32(kD1Tadr);
      },
      settings);
  gs.Finish();
  ASSERT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(result, 0);

  // Seven frames, one blank apart: five to the press, one that asks to end, one that ends.
  ASSERT_EQ(frames.size(), 7u);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1) << "one blank a frame";
  EXPECT_EQ(counts_seen, (std::vector<u32>{0, 0, 0, 0, 1, 2})) << "the pad reader's hold count of cross";
  EXPECT_EQ(Get32(game::kFlipIndex), 1u) << "seven flips";
  EXPECT_EQ(Get32(game::kBufferHalf), 1u) << "seven main chains sent, the half flipped each time";
  EXPECT_TRUE(tadr > kChainArea && tadr < kChainArea + 0x10000) << "the last main chain walked by channel 1, "
                                                               << std::hex << tadr;
  EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u);
  EXPECT_EQ(Get32(kD2Chcr) & 0x100, 0u);

  // The arena: taken from heap 1, freed by the tear-down, the root cell first in pool 0.
  EXPECT_NE(arena, 0u);
  EXPECT_EQ(at_free.arena, arena);
  EXPECT_EQ(again, arena) << "the arena went back to heap 1";
  EXPECT_EQ(page, arena + 512) << "root cell, its record cell, then the page";
  ASSERT_EQ(at_free.root.size(), 256u);
  const std::vector<u8>& root = at_free.root;
  EXPECT_EQ(root[0], 0u) << "kind 0";
  EXPECT_EQ(root[1], 1u);
  EXPECT_EQ(root[2], 1u) << "released after the last frame";
  EXPECT_EQ(Word(root, 4), 0u) << "no step after the end watch";
  EXPECT_EQ(Word(root, 32), arena + 256);
  EXPECT_EQ(Word(root, 36), 0u) << "the page let go";
  EXPECT_EQ(root[45], 1u) << "end flag";
  EXPECT_EQ(at_free.record_cell[0], 1u) << "the kind-1 record cell, drawn every frame";
  EXPECT_EQ(at_free.record_cell[1], 1u);
  EXPECT_EQ(at_free.page[1], 0u) << "the page freed by the walk of the last frame";
  EXPECT_EQ(at_free.page[2], 1u);

  // The model: six pulse calls (frames 1 to 6; the seventh frame's step is the end watch).
  std::string input = "6";
  std::vector<u32> own(256);
  for (u32 e = 0; e < 256; ++e) {
    own[e] = Word(record, kClut + 4 * e);
    input += " " + Hex32(own[e]);
  }
  const auto rows = ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_015/0022e930_loop_model.py",
                              input + "\\n");
  ASSERT_EQ(rows.size(), 4u);
  ASSERT_EQ(rows[3].size(), 3u);
  EXPECT_EQ(Word(root, 40), rows[3][0]) << "glow value";
  EXPECT_EQ(root[44], rows[3][1]) << "glow direction";
  std::vector<u32> fixed = rows[0];
  fixed[0] = own[0];
  EXPECT_EQ(at_free.copy_clut, fixed) << "the copy's table after the alpha fix";

  // GS memory: the caller's own pixels and colour table put back, the last pulse's two tables.
  u32 wrong = 0;
  for (u32 y = 0; y < 128; ++y)
    for (u32 x = 0; x < 128; ++x) wrong += gs.memory.Read(kPictureBase, 2, x, y, 0x13) != record[kPixels + 128 * y + x];
  EXPECT_EQ(wrong, 0u) << "the 128 x 128 PSMT8 picture at base 8144";
  EXPECT_EQ(ClutAt(gs, kOwnClutBase), rows[2]) << "the caller's own table with its own alphas at base 15736";
  EXPECT_EQ(ClutAt(gs, kWorkingBase), rows[0]) << "the working table at base 15516";
  EXPECT_EQ(ClutAt(gs, kExchangedBase), rows[1]) << "the exchanged table at base 15512";
  EXPECT_EQ(GetBytes(kRecord, kRecordSize), record) << "the caller's record is read only";

  // The GS state pass 1 leaves, and the writes of seven frames: the layer's passes (TEST_1 four
  // times, ALPHA_1 three, TEX1_1 two a frame), the kind-1 record cell's sprite (its TEX0_1 once a
  // frame), six pulses of four uploads and TEXFLUSH, and the tear-down's two uploads and TEXFLUSH.
  EXPECT_EQ(gs.contexts[0].test, 0x7000Fu);
  EXPECT_EQ(gs.contexts[0].alpha, 0x44u);
  EXPECT_EQ(gs.contexts[0].tex1, 0u);
  struct Count {
    u32 reg;
    u64 writes;
  };
  for (const Count& k : {Count{kTest, 28}, Count{kAlpha, 21}, Count{kTex1, 14}, Count{kBitBltBuf, 26},
                         Count{kTexFlush, 7}, Count{kTex0, 7}}) {
    EXPECT_EQ(gs.gif.register_writes[k.reg] - writes_before[k.reg], k.writes) << "register " << std::hex << k.reg;
  }
  ASSERT_EQ(s.Calls(game::kGridMake).size(), 1u);
  EXPECT_EQ(s.Calls(game::kGridMake)[0].Arg(0), kRecord) << "the page gets the caller's record, not the copy";
  EXPECT_EQ(s.Calls(game::kSoundTick).size(), 7u);
}

}  // namespace
}  // namespace zo2zori::testing
