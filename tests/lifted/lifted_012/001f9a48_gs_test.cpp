// The picture path of generated/guest/lifted_012/001f9a48.cpp on the real devices, with every
// routine of the game's table running: pictures uploaded by the menu picture upload through the
// GS library, DMA channel 2 and the software GS (GS memory compared pixel by pixel with the
// fixture's pixels and CLUT), the GS register write through DMA channel 1 and VIF1's DIRECTHL,
// the texture-cache flush queued in the menu display chain and run through channel 1, and the
// display-chain transfers (pictures, CLUTs and the two fixed GS-to-GS copies) run the same way.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/gs_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kCopyRows = 0x001FABD8, kCopyLine = 0x001FAD70;
constexpr u32 kChain = 0x01000000, kPackets = 0x01100000;
constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030;
constexpr u32 kPicture = 0x00800000, kSecond = 0x00810000;

u64 Tex0(u64 tbp0, u64 tbw, u64 psm, u64 tw, u64 th, u64 cbp) {
  return tbp0 | tbw << 14 | psm << 20 | tw << 26 | th << 30 | cbp << 37;
}

std::vector<u8> RandomBytes(u32 n, u32 seed) {
  std::mt19937 random(seed);
  std::vector<u8> v(n);
  for (u8& b : v) b = static_cast<u8>(random());
  return v;
}

u32 Word(const std::vector<u8>& bytes, u32 i) {
  return static_cast<u32>(bytes[4 * i]) | static_cast<u32>(bytes[4 * i + 1]) << 8 |
         static_cast<u32>(bytes[4 * i + 2]) << 16 | static_cast<u32>(bytes[4 * i + 3]) << 24;
}

// Every routine for real, the devices installed, an open menu display list.
void RealRun() {
  gslib::UseEveryRow();
  InstallDevices();
  gslib::PutUploadTable();
  Put32(game::kChainPointer, kChain);
  Put32(game::kPacketPointer, kPackets);
}

// Closes the main chain with an END tag and sends it on channel 1 as the menu frame code does.
void SendChain() {
  const u32 end = Get32(game::kChainPointer);
  PutWords(end, {0x70000000, 0, 0, 0});
  Put32(kD1Tadr, kChain);
  Put32(0x10009020, 0);
  Put32(kD1Chcr, 0x105);
  EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u) << "the chain ended at its END tag";
  gs::TheGs().Finish();
}

// The GS register writes seen while the observer lives.
struct Applied {
  std::vector<std::pair<u32, u64>> writes;
  Applied() {
    gs::TheGs().apply_observer = [this](u32 reg, u64 value) { writes.push_back({reg, value}); };
  }
  ~Applied() { gs::TheGs().apply_observer = nullptr; }
  size_t Count(u32 reg) const {
    size_t n = 0;
    for (const auto& w : writes) n += w.first == reg;
    return n;
  }
};

TEST(PictureUploadOnTheDevices, PixelsAndClutLandInGsMemoryAndTheFlushFollows) {
  RealRun();
  const gs::Gs& gs = gs::TheGs();
  // A PSMT8 32 x 16 picture (buffer width 1) at block 0x1000 with its CLUT at block 0x3C80, and a
  // PSMCT32 16 x 16 one at block 0x1100.
  const std::vector<u8> indexed = RandomBytes(32 * 16, 1), clut = RandomBytes(1024, 2), direct = RandomBytes(1024, 3);
  Poison(kPicture, 0x1000, 0);
  Put32(kPicture + 4, 32 * 16);
  Put64(kPicture + 0x10, Tex0(0x1000, 1, 0x13, 5, 4, 0x3C80));
  PutBytes(kPicture + 32, indexed);
  PutBytes(kPicture + 32 + 32 * 16, clut);
  Poison(kSecond, 0x1000, 0);
  Put32(kSecond + 4, 1024);
  Put64(kSecond + 0x10, Tex0(0x1100, 1, 0x00, 4, 4, 0));
  PutBytes(kSecond + 32, direct);

  Applied applied;
  // The PSMT8 picture with mode 2 through the CLUT transfer, moved by 0x600 and 0x40 blocks.
  EXPECT_EQ(Call(game::kUpload, {kPicture, 2, 1, 0x600, 0x40}, Returns::kWord).v0, 1u);
  gs.Finish();
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 32; ++x) ASSERT_EQ(gs.memory.Read(0x1600, 1, x, y, 0x13), indexed[32 * y + x]) << x << "," << y;
  }
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 16; ++x) ASSERT_EQ(gs.memory.Read(0x3CC0, 1, x, y, 0), Word(clut, 16 * y + x)) << x << "," << y;
  }
  EXPECT_EQ(gs.memory.Read(0x1000, 1, 5, 5, 0x13), 0u) << "not at the picture's own TBP0";
  EXPECT_EQ(Get32(game::kTextureCount), 1u);
  EXPECT_EQ(Get64(game::kTextureList), Tex0(0x1000, 1, 0x13, 5, 4, 0x3C80));
  EXPECT_EQ(Get32(game::kClutSlot), 1u);
  EXPECT_EQ(Get32(game::kClutAddresses), 0x3C8000u);
  EXPECT_EQ(GetBytes(game::kClutStage, 1024), clut);
  EXPECT_EQ(applied.Count(0x3F), 0u) << "the flush waits in the display chain";
  EXPECT_EQ(GetWords(kChain, 16), (std::vector<u32>{0x10000003, 0, 0, 0, 0, 0, 0x11000000, 0x51000002, 0x00008001,
                                                    0x10000000, 0xE, 0, 0, 0, 0x3F, 0}));

  // The PSMCT32 picture through the pixel transfer: its flush goes out at once on channel 1.
  EXPECT_EQ(Call(game::kUpload, {kSecond, 0, 0, 0, 0}, Returns::kWord).v0, 1u);
  gs.Finish();
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 16; ++x)
      ASSERT_EQ(gs.memory.Read(0x1100, 1, x, y, 0), Word(direct, 16 * y + x)) << x << "," << y;
  }
  EXPECT_EQ(applied.Count(0x3F), 1u);
  EXPECT_EQ(Get32(game::kUploadCount), 2u);

  SendChain();
  EXPECT_EQ(applied.Count(0x3F), 2u) << "the queued flush reached the GS";
}

TEST(PictureUploadOnTheDevices, TheRegisterWriteReachesTheGs) {
  RealRun();
  Applied applied;
  const u64 test = 0x0000000000051001ull;
  Call(game::kRegisterWrite, {0x47, test});
  Call(game::kRegisterWrite, {0x3F, 0});
  gs::TheGs().Finish();
  EXPECT_EQ(applied.writes, (std::vector<std::pair<u32, u64>>{{0x47, test}, {0x3F, 0}}));
  EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u);
}

TEST(ChainTransferOnTheDevices, PicturesAndCopiesGoOutWithTheChain) {
  RealRun();
  const gs::Gs& gs = gs::TheGs();
  // A 64 x 32 PSMCT32 picture to block 0x1a40 (width 1), an 8 x 2 CLUT to block 0x3c85, then the
  // two copies; and a 1024 x 1 line at block 0x3d40 (width 16) written before the chain runs.
  const std::vector<u8> pixels = RandomBytes(64 * 32 * 4, 7), clut = RandomBytes(64, 8);
  PutBytes(kPicture, pixels);
  PutBytes(kSecond, clut);
  gs::Gs& writable = gs::TheGs();
  for (u32 x = 0; x < 1024; ++x) writable.memory.Write(0x3D40, 16, x, 0, 0, 0xA5000000 | x);
  Call(game::kLinkPicture, {kPicture, 0x1A40, 16, 0, 0, 0, 64, 24});
  Call(game::kLinkPicture, {kSecond, 0x3C85, 1, 0, 0, 0, 8, 2});
  Call(kCopyRows);
  Call(kCopyLine);
  EXPECT_EQ(Get32(game::kChainPointer), kChain + 6 * 16);
  EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 2 * 176 + 2 * 128);
  SendChain();
  for (u32 y = 0; y < 24; ++y) {
    for (u32 x = 0; x < 64; ++x) {
      ASSERT_EQ(gs.memory.Read(0x1A40, 16, x, y, 0), Word(pixels, 64 * y + x)) << x << "," << y;
      ASSERT_EQ(gs.memory.Read(0x2040, 16, x, y, 0), Word(pixels, 64 * y + x)) << "copied " << x << "," << y;
    }
  }
  for (u32 y = 0; y < 2; ++y) {
    for (u32 x = 0; x < 8; ++x) ASSERT_EQ(gs.memory.Read(0x3C85, 1, x, y, 0), Word(clut, 8 * y + x)) << x << "," << y;
  }
  for (const u32 x : {0u, 1u, 511u, 1023u}) EXPECT_EQ(gs.memory.Read(0x3D80, 16, x, 0, 0), 0xA5000000 | x) << x;
}

}  // namespace
}  // namespace zo2zori::testing
