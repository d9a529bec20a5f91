// The setup model object's update (generated/guest/lifted_010/001c22b0.cpp) frame by frame over
// the road of part changes, with its pictures going to the software GS for real: the create, the
// first parse, the read start, the kind search, the byte copy, the VU0 matrix routines and the
// menu picture upload with every routine below it (the pixel and CLUT transfers, the GS library,
// DMA channels 1 and 2) are the game's own; the heap, the disc archive's read (a stand-in that
// lays the part's file and finishes two polls later), the parameter rebuild and the part-tree
// walker stand in. The test plays the state machine between the updates: the pad, the part list
// and slot words, the progress counter, the rebuild gate (1 to 2 after its checks, 2 to 0 on the
// next frame) and the second-model flag (0: no pair slot). After every frame the whole GS memory
// is compared with what the pictures laid in the fixture make of it, written pixel by pixel into
// an expected copy: the rebuild's uploads of a sideways swap's block, the re-upload of the held
// copies when a slot change rebuilds, and nothing on any other frame.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/gs_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kMenu = 0x00800000, kFirstBlock = 0x00A00000, kHeap = 0x01000000, kChain = 0x01800000,
              kPackets = 0x01900000;
constexpr u32 kPictures = 1636, kShownSlot = 1662, kSwapMode = 1661;
constexpr u64 kRight = 0x20, kDown = 0x40, kConfirm = 0x20000000;

// A MenuPicture of the fixture: a PSMT8 32 x 16 picture (buffer width 2) at block tbp, its
// 256-entry PSMCT32 colour table at block cbp, pixels and colours from the seed.
struct Picture {
  u32 tbp = 0, cbp = 0;
  std::vector<u8> pixels, clut;

  static constexpr u32 kWidth = 32, kHeight = 16, kBufferWidth = 2, kPsmt8 = 0x13;
  static constexpr u32 kBytes = 32 + kWidth * kHeight + 1024;

  Picture(u32 tbp_, u32 cbp_, u32 seed) : tbp(tbp_), cbp(cbp_), pixels(kWidth * kHeight), clut(1024) {
    std::mt19937 random(seed);
    for (u8& b : pixels) b = static_cast<u8>(random());
    for (u8& b : clut) b = static_cast<u8>(random());
  }
  // The entry's bytes: +4 the pixel bytes, +16 TEX0 (TW 5, TH 4, CPSM 0), +24 TEX1 0, then the
  // pixels and the colour table.
  std::vector<u8> Bytes() const {
    std::vector<u8> out(32, 0);
    const u64 tex0 = tbp | u64{kBufferWidth} << 14 | u64{kPsmt8} << 20 | u64{5} << 26 | u64{4} << 30 | u64{cbp} << 37;
    const u32 size = kWidth * kHeight;
    std::memcpy(out.data() + 4, &size, 4);
    std::memcpy(out.data() + 16, &tex0, 8);
    out.insert(out.end(), pixels.begin(), pixels.end());
    out.insert(out.end(), clut.begin(), clut.end());
    return out;
  }
  u32 ClutWord(u32 i) const {
    return static_cast<u32>(clut[4 * i]) | static_cast<u32>(clut[4 * i + 1]) << 8 |
           static_cast<u32>(clut[4 * i + 2]) << 16 | static_cast<u32>(clut[4 * i + 3]) << 24;
  }
  // What an upload leaves in GS memory: the pixels, and the colour table with the CLUT routine.
  void UploadInto(gs::Memory& memory, bool with_clut) const {
    for (u32 y = 0; y < kHeight; ++y)
      for (u32 x = 0; x < kWidth; ++x) memory.Write(tbp, kBufferWidth, x, y, kPsmt8, pixels[kWidth * y + x]);
    if (!with_clut) return;
    for (u32 y = 0; y < 16; ++y)
      for (u32 x = 0; x < 16; ++x) memory.Write(cbp, 1, x, y, 0, ClutWord(16 * y + x));
  }
  // Whether GS memory shows the picture's pixels (and its colour table).
  ::testing::AssertionResult ShownIn(const gs::Memory& memory, bool with_clut) const {
    for (u32 y = 0; y < kHeight; ++y)
      for (u32 x = 0; x < kWidth; ++x)
        if (memory.Read(tbp, kBufferWidth, x, y, kPsmt8) != pixels[kWidth * y + x])
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " at block " << std::hex << tbp;
    for (u32 i = 0; with_clut && i < 256; ++i)
      if (memory.Read(cbp, 1, i % 16, i / 16, 0) != ClutWord(i))
        return ::testing::AssertionFailure() << "colour " << i << " at block " << std::hex << cbp;
    return ::testing::AssertionSuccess();
  }
};

// The GS blocks of the pictures: picture n of a slot-2 part at 0x1000 + 0x40 n with its colours
// at 0x3000 + 0x20 n, of a slot-3 part at 0x2000 + 0x40 n and 0x3400 + 0x20 n; the menu
// picture at 0x1800 and 0x3800.
Picture Slot2Picture(u32 n, u32 seed) { return Picture(0x1000 + 0x40 * n, 0x3000 + 0x20 * n, seed); }
Picture Slot3Picture(u32 n, u32 seed) { return Picture(0x2000 + 0x40 * n, 0x3400 + 0x20 * n, seed); }

// A PartDataBlock: entry k at +0x100 + 0x800 k; kind-1 entries take the pictures in order, the
// others 0x40 bytes of a pattern.
struct PartFile {
  std::vector<u8> kinds;
  std::vector<Picture> pictures;
  u32 EntryAt(u32 block, u32 k) const { return block + 0x100 + 0x800 * k; }
  void LayAt(u32 block) const {
    std::vector<u8> list(10, 0xFF);
    for (u32 k = 0; k < kinds.size(); ++k) list[k] = kinds[k];
    PutBytes(block + 6, list);
    u32 picture = 0;
    for (u32 k = 0; k < kinds.size(); ++k) {
      std::vector<u8> bytes;
      if (kinds[k] == 1) {
        bytes = pictures[picture++].Bytes();
      } else {
        for (u32 i = 0; i < 0x40; ++i) bytes.push_back(static_cast<u8>(0x80 + 16 * k + i));
      }
      Put32(block + 0x14 + 4 * k, static_cast<u32>(bytes.size()));
      Put32(block + 0x34 + 4 * k, EntryAt(block, k) - block);
      PutBytes(EntryAt(block, k), bytes);
    }
  }
};

// One frame's inputs and the state machine's part in it, and what the update leaves.
enum class Uploads { kNone, kSidewaysRebuild, kHeldCopies };
struct Step {
  u64 pad;
  u8 mode, gate;  // the swap mode and the gate after the frame
  Uploads uploads = Uploads::kNone;
};

class ModelUploadChain : public ::testing::Test {
 protected:
  void SetUp() override {
    gslib::UseEveryRow();
    InstallDevices();
    gslib::PutUploadTable();
    Put32(game::kChainPointer, kChain);
    Put32(game::kPacketPointer, kPackets);
    // GS memory filled with a pattern, so that every byte an upload writes shows.
    gs::Gs& gs = gs::TheGs();
    gs.Finish();
    std::memset(gs.memory.Data(), 0x5A, gs::kMemoryBytes);
    expected_.emplace(gs.memory);

    // The game's data: the fade, slide and turn steps, the VU0 sine series, the slots' files,
    // views and model sizes; part lists A (slot 2 holds part 4, slot 3 part 7) and B.
    PutF32(game::kFadeInStep43FB2C, 32);
    PutF32(game::kFadeOutStep43FB30, 32);
    PutF32(game::kTurnStep, 0.25f);
    for (u32 a : {game::kTurnUpper, game::kTurnDown, game::kTurnUp, game::kTurnExtraDown}) PutF32(a, 6);
    PutF32(game::kTurnLower, -6);
    PutF32(game::kTurnExtraUpper, 3);
    PutF32(game::kExitFadeStep, 16);
    PutVec(game::kCoefficients, 1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6);
    for (u32 slot = 0; slot < 14; ++slot) {
      Put32(game::kPartListA + 4 * slot, slot == 2 ? 4 : slot == 3 ? 7 : 1);
      Put32(game::kPartListB + 4 * slot, 0);
      Put32(game::kPartFileBase + 4 * slot, 100 * slot + 100);
      Put32(game::kBlockSizes + 4 * slot, 0x1000);
      const u32 view = heap_.Record(128, {F32(120, 20.0f + slot), U16(124, 4), U16(126, 2)});
      Put32(game::kEntryTable + 4 * slot, view);
    }
    Put32(game::kShownTable, Get32(game::kEntryTable + 8));
    // The menu data block begins with the menu picture.
    PutBytes(kMenu, menu_picture_.Bytes());
    Put32(game::kDataWord, kMenu);

    s_.emplace();
    s_->Add(game::kAllocate, [this](Context& c) {
      const u32 block = next_;
      next_ += (static_cast<u32>(c.gpr[lifted::kA0]) + 0xFFFF) & ~0xFFFFu;
      c.gpr[lifted::kV0] = block;
    });
    s_->Add(game::kHeapFree);
    s_->Add(game::kParameters);
    s_->Add(game::kTreeWalk);
    // The archive's read: the file of part 5 of slot 2 or part 7 of slot 3 laid into the block.
    s_->Add(game::kReadFile, [this](Context& c) {
      const u32 file = static_cast<u32>(c.gpr[lifted::kA0]), block = static_cast<u32>(c.gpr[lifted::kA1]);
      if (file == 305) {
        second_file_.LayAt(block);
      } else if (file == 407) {
        third_file_.LayAt(block);
      } else {
        ADD_FAILURE() << "read of file " << file;
      }
      Put32(game::kReadDone, 0);
      polls_ = 2;
      c.gpr[lifted::kV0] = 0;
    });

    // The screen's init: slot 2 current, its file read into the first block (still running),
    // the progress counter at 5; then the model object's create.
    Put32(game::kPartSlot, 2);
    first_file_.LayAt(kFirstBlock);
    Put32(game::kCurrentBlock, kFirstBlock);
    Put8(game::kLoadState, 5);
    Put32(game::kReadDone, 0);
    polls_ = 2;
    Call(game::kSetupModelCreate);
    record_ = Get32(game::kRecordPtr);
  }

  // The state machine's pass A and the archive's poll, then the update; GS memory compared.
  void Run(const Step& step, int frame) {
    SCOPED_TRACE(frame);
    if (polls_ > 0 && --polls_ == 0) Put32(game::kReadDone, 1);
    if (Get8(game::kLoadState) == 10) Put8(game::kLoadState, 15);
    if (Get8(game::kAssemblyCheckRequest) == 2) {
      Put8(game::kAssemblyCheckRequest, 0);
    } else if (Get8(game::kAssemblyCheckRequest) == 1) {
      Put8(game::kAssemblyCheckRequest, 2);
      Put8(game::kCurrentPairFlag, 0);  // slots 2 and 3 take no second model
    }
    Put64(game::kMenuPadWord, step.pad);
    if (step.pad == kRight) Put32(game::kPartListA + 8, Get32(game::kPartListA + 8) + 1);  // the next held part
    if (step.pad == kDown) Put32(game::kPartSlot, Get32(game::kPartSlot) + 1);
    const u32 uploads = Get32(game::kUploadCount);
    gs::Memory& expected = *expected_;
    if (step.uploads == Uploads::kSidewaysRebuild) {
      // The new block's first four pictures, the fourth of slot 2 with its colours; the menu
      // picture with its colours.
      for (u32 n = 0; n < 4; ++n) second_file_.pictures[n].UploadInto(expected, n == 3);
      menu_picture_.UploadInto(expected, true);
    } else if (step.uploads == Uploads::kHeldCopies) {
      // GS memory filled again, so that pictures already there show when they come again.
      gs::TheGs().Finish();
      std::memset(gs::TheGs().memory.Data(), 0x3C, gs::kMemoryBytes);
      std::memset(expected.Data(), 0x3C, gs::kMemoryBytes);
      for (u32 n = 0; n < 4; ++n) held_[n].UploadInto(expected, n == 3);
      menu_picture_.UploadInto(expected, true);
    }

    Call(game::kModelUpdate, {11});
    gs::TheGs().Finish();

    EXPECT_EQ(Get8(record_ + kSwapMode), step.mode);
    EXPECT_EQ(Get8(game::kAssemblyCheckRequest), step.gate);
    EXPECT_EQ(Get32(game::kUploadCount) - uploads, step.uploads == Uploads::kNone ? 0u : 5u);
    EXPECT_EQ((std::vector<u32>{Get32(game::kTextureCount), Get32(game::kClutSlot)}), (std::vector<u32>{0, 0}))
        << "no texture registered, no colour table staged";
    const u8* actual = gs::TheGs().memory.Data();
    const u8* wanted = expected.Data();
    if (std::memcmp(actual, wanted, gs::kMemoryBytes) != 0) {
      u32 at = 0;
      while (actual[at] == wanted[at]) ++at;
      ADD_FAILURE() << "GS memory differs first at byte 0x" << std::hex << at << ": 0x" << int{actual[at]}
                    << ", expected 0x" << int{wanted[at]};
    }
  }
  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) Run(step, ++frame_);
  }

  // The picture copies' words, and whether each holds the bytes of the picture given.
  void ExpectCopies(const std::vector<Picture>& pictures) {
    for (u32 n = 0; n < 4; ++n) {
      SCOPED_TRACE(n);
      const u32 copy = Get32(record_ + kPictures + 4 * n);
      if (n >= pictures.size()) {
        EXPECT_EQ(copy, 0u);
        continue;
      }
      ASSERT_NE(copy, 0u);
      EXPECT_EQ(GetBytes(copy, Picture::kBytes), pictures[n].Bytes());
    }
  }

  // Frames 1 to 16: the screen's first file arrives on frame 2 (the first parse copies its
  // pictures), the first slide-in ends on frame 5, right is pressed on frame 6, the new part's
  // read runs over frames 6 to 8, the slide-out ends on frame 11 and the gate opens on frame 12
  // for the rebuild, which uploads the new block's pictures; the slide-in ends on frame 16.
  void SidewaysChange() {
    Run({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 255, 0}});
    EXPECT_EQ(Get8(game::kLoadState), 15u);
    ExpectCopies(first_file_.pictures);
    Run({{kRight, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 1}});
    EXPECT_EQ(Get8(game::kPartDataState), 1u);
    Run({{0, 1, 2, Uploads::kSidewaysRebuild}});
    EXPECT_NE(Get32(game::kCurrentBlock), kFirstBlock) << "the new block adopted";
    ExpectCopies(first_file_.pictures);
    EXPECT_EQ(Get8(record_ + kShownSlot), 2u);
    Run({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 255, 0}});
    for (u32 n = 0; n < 4; ++n) EXPECT_TRUE(second_file_.pictures[n].ShownIn(gs::TheGs().memory, n == 3)) << n;
    EXPECT_TRUE(menu_picture_.ShownIn(gs::TheGs().memory, true));
  }

  // A press of down: the slot word moves to 3; the read of slot 3's file; the slide-out to
  // the upper bound over five frames; on the sixth the gate opens and the rebuild, after a swap
  // down, uploads none of the new block's pictures, while the slot change re-uploads the held
  // copies and the menu picture and the copies are taken from the new block; the slide-in ends
  // four frames later.
  void SlotChange() {
    Run({{kDown, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 1}});
    Run({{0, 1, 2, Uploads::kHeldCopies}});
    for (u32 n = 0; n < 4; ++n) EXPECT_TRUE(held_[n].ShownIn(gs::TheGs().memory, n == 3)) << n;
    EXPECT_TRUE(menu_picture_.ShownIn(gs::TheGs().memory, true));
    ExpectCopies(third_file_.pictures);
    EXPECT_EQ(Get8(record_ + kShownSlot), 3u);
    Run({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 255, 0}});
  }

  // The screen's first file (part 4 of slot 2): a model, a tree and four pictures; the file of
  // part 5: five pictures around a model and a tree; the file of part 7 of slot 3: two pictures.
  const PartFile first_file_{{0, 2, 1, 1, 1, 1}, {Slot2Picture(0, 11), Slot2Picture(1, 12), Slot2Picture(2, 13),
                                                  Slot2Picture(3, 14)}};
  const PartFile second_file_{{1, 0, 1, 2, 1, 1, 1}, {Slot2Picture(0, 21), Slot2Picture(1, 22), Slot2Picture(2, 23),
                                                      Slot2Picture(3, 24), Slot2Picture(4, 25)}};
  const PartFile third_file_{{0, 1, 2, 1}, {Slot3Picture(0, 31), Slot3Picture(1, 32)}};
  const Picture menu_picture_{0x1800, 0x3800, 41};
  std::vector<Picture> held_;  // the copies the slot change re-uploads
  std::optional<gs::Memory> expected_;
  std::optional<StandIns> s_;
  FixtureHeap heap_;
  u32 record_ = 0, next_ = kHeap;
  int polls_ = 0, frame_ = 0;
};

TEST_F(ModelUploadChain, ASidewaysChangeUploadsTheNewBlockAndASlotChangeBringsBackTheHeldCopies) {
  SidewaysChange();
  // No confirm press: the copies still hold the first file's pictures, which the slot change
  // puts back over the new part's.
  held_ = first_file_.pictures;
  SlotChange();
  for (u32 n = 0; n < 2; ++n) {
    EXPECT_FALSE(third_file_.pictures[n].ShownIn(gs::TheGs().memory, false)) << "slot 3's picture " << n;
  }
}

TEST_F(ModelUploadChain, AConfirmPressRefreshesTheCopiesWithoutAnUploadAndTheSlotChangeBringsThoseBack) {
  SidewaysChange();
  Run({{kConfirm, 255, 0}});
  std::vector<Picture> four(second_file_.pictures.begin(), second_file_.pictures.begin() + 4);
  ExpectCopies(four);
  EXPECT_EQ(Get8(record_ + kShownSlot), 2u);
  held_ = four;
  SlotChange();
}

}  // namespace
}  // namespace zo2zori::testing
