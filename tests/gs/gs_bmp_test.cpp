// Picture read-out: which circuit is shown, the picture's size and lines, its pixels, and the
// BMP file (whose independent check with PIL and ImageMagick is gs_bmp_check.py).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host/gs/gs_memory.h"
#include "tests/support/capture.h"

namespace zo2zori::gs {
namespace {

// Fields are shifted into place unmasked, so a value too wide for its field would spill into the
// next one. FBP counts in steps of 32 of the base that Memory's Write and Read take, which is why
// the tests below pass 5 here and 5 * 32 there.
u64 Dispfb(u32 fbp, u32 fbw, u32 psm, u32 dbx = 0, u32 dby = 0) {
  return fbp | fbw << 9 | psm << 15 | u64{dbx} << 32 | u64{dby} << 43;
}
// Sizes and magnifications are stored less one: DW 639 means 640 and MAGH 3 means 4x. The low 23
// bits stay zero.
u64 Display(u32 dw, u32 dh, u32 magh = 0, u32 magv = 0) {
  return u64{magh} << 23 | u64{magv} << 27 | u64{dw} << 32 | u64{dh} << 44;
}

TEST(GsPicture, WhichCircuitIsShown) {
  const u64 fb1 = Dispfb(1, 10, kPsmCt32), fb2 = Dispfb(2, 10, kPsmCt32);
  struct Case {
    const char* what;
    u64 pmode, dispfb1, dispfb2;
    bool shown;
    u32 fbp;  // of the circuit shown
  };
  // The two frame buffers differ only in FBP, so the FBP that comes back tells which circuit was
  // picked.
  const Case cases[] = {
      {"EN2 wins over EN1", 3, fb1, fb2, true, 2},
      {"EN1 alone", 1, fb1, fb2, true, 1},
      {"neither: DISPFB2 when set", 0, fb1, fb2, true, 2},
      {"neither: else DISPFB1", 0, fb1, 0, true, 1},
      {"nothing at all", 0, 0, 0, false, 0},
      {"shown circuit with FBW 0", 2, fb1, Dispfb(2, 0, kPsmCt32), false, 0},
  };
  for (const Case& c : cases) {
    DisplayRegisters regs;
    regs.pmode = c.pmode;
    regs.dispfb1 = c.dispfb1;
    regs.dispfb2 = c.dispfb2;
    // The heights differ, 224 against 448, so pairing one circuit's DISPFB with the other's
    // DISPLAY would be noticed.
    regs.display1 = Display(639, 223);
    regs.display2 = Display(639, 447);
    PictureSource s{};
    ASSERT_EQ(ChoosePicture(regs, &s), c.shown) << c.what;
    if (c.shown) {
      EXPECT_EQ(s.fbp, c.fbp) << c.what;
      EXPECT_EQ(s.height, c.fbp == 2 ? 448u : 224u) << c.what;  // its own DISPLAY
    }
  }
  // The shown lines fall back to circuit 1 even when nothing is displayed.
  DisplayRegisters regs;
  regs.display1 = Display(639, 99);
  regs.display2 = Display(639, 447);
  EXPECT_EQ(ShownLines(regs), 100u);
  // PMODE is still 0 here; setting DISPFB2 alone moves the answer from circuit 1's 99 + 1 lines to
  // circuit 2's 447 + 1.
  regs.dispfb2 = fb2;
  EXPECT_EQ(ShownLines(regs), 448u);
}

TEST(GsPicture, SizesFromDisplay) {
  struct Case {
    const char* what;
    u64 display, smode2;
    u32 width, height, shown;
  };
  // The size is (DW + 1) / (MAGH + 1), so 2560 / 4 gives 640. Where the division gives 0, as in 3
  // / 4 or 2 / 3, or the result is above 1024, 640 or 448 is expected instead. Field mode halves
  // only the shown lines, never the height.
  const Case cases[] = {
      {"plain", Display(639, 447), 0, 640, 448, 448},
      {"magnified 4x across", Display(2559, 223, 3, 0), 0, 640, 224, 224},
      {"DW below MAGH", Display(2, 447, 3, 0), 0, 640, 448, 448},
      {"DH below MAGV", Display(639, 1, 0, 2), 0, 640, 448, 448},
      {"over 1024 wide", Display(2047, 447), 0, 640, 448, 448},
      {"over 1024 high", Display(639, 1279), 0, 640, 448, 448},
      {"interlaced field mode", Display(639, 447), 3, 640, 448, 224},
      {"interlaced frame mode", Display(639, 447), 1, 640, 448, 448},
  };
  for (const Case& c : cases) {
    DisplayRegisters regs;
    regs.pmode = 1;
    regs.smode2 = c.smode2;
    regs.dispfb1 = Dispfb(0, 10, kPsmCt32);
    regs.display1 = c.display;
    PictureSource s{};
    ASSERT_TRUE(ChoosePicture(regs, &s)) << c.what;
    EXPECT_EQ(s.width, c.width) << c.what;
    EXPECT_EQ(s.height, c.height) << c.what;
    EXPECT_EQ(s.shown_lines, c.shown) << c.what;
    // ShownLines works from the registers alone and has to agree with what ChoosePicture stored.
    EXPECT_EQ(ShownLines(regs), c.shown) << c.what;
  }
}

TEST(GsPicture, FieldModeRepeatsEachLine) {
  Memory m;
  // Each line carries its own number as its red value; all 224 fit in the 8 bits of that channel.
  for (u32 y = 0; y < 224; ++y) m.Write(5 * 32, 10, 3, 17 + y, kPsmCt32, y);
  DisplayRegisters regs;
  regs.pmode = 1;
  regs.smode2 = 3;
  // The offset 3, 17 puts the marked pixels in column 0 of the picture, the column checked below.
  regs.dispfb1 = Dispfb(5, 10, kPsmCt32, 3, 17);
  regs.display1 = Display(639, 447);
  PictureSource s{};
  ASSERT_TRUE(ChoosePicture(regs, &s));
  std::vector<u32> out;
  ReadPicture(m, s, &out);
  ASSERT_EQ(out.size(), 640u * 448);
  for (u32 r = 0; r < 448; ++r) ASSERT_EQ(out[r * 640], (r / 2) << 16) << r;  // R of line r/2, now in byte 2
}

TEST(GsPicture, PixelsComeOutBlueFirst) {
  struct Case {
    u32 psm, stored, shown;
  };
  // Five-bit channels are widened by a shift of 3 with the low bits left zero, so full intensity
  // is 0xF8 and not 0xFF.
  const Case cases[] = {
      {kPsmCt32, 0x80112233, 0x80332211},  // R and B swap, alpha kept
      {kPsmCt24, 0x80112233, 0x00332211},  // no alpha
      {kPsmCt16, 0x7FFF, 0x00F8F8F8},
      {kPsmCt16, 0x801F, 0x00F80000},      // red 31 -> bits 19-23; bit 15 dropped
      {kPsmCt16S, 0x7C00, 0x000000F8},     // blue -> bits 3-7
      {kPsmZ32, 0x01020304, 0x01040302},
  };
  for (const Case& c : cases) {
    Memory m;
    m.Write(0, 1, 0, 0, c.psm, c.stored);
    // The initialiser is positional and so depends on the field order of PictureSource. Of the
    // eight pixels only the first was written, and only that one is compared.
    PictureSource s{0, 1, c.psm, 0, 0, 4, 2, 2};
    std::vector<u32> out;
    ReadPicture(m, s, &out);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0], c.shown) << "psm " << c.psm;
  }
}

// Whole pictures of random frame buffers against the rule pixel by pixel: every display format
// (and one that is not), corners on and off the column groups, odd widths, field mode's
// repeated lines, narrow buffers whose pixels beyond the width alias later rows.
TEST(GsPicture, PicturesEqualPixelByPixelReads) {
  // A fixed seed makes every run draw the same memory and the same pictures, so a failure can be
  // repeated. Adding or reordering rng() calls changes all later cases.
  std::mt19937_64 rng(77);
  Memory m;
  for (u32 i = 0; i < kMemoryBytes; i += 8) {
    const u64 v = rng();
    std::memcpy(m.Data() + i, &v, 8);
  }
  const u32 formats[] = {kPsmCt32, kPsmCt24, kPsmCt16, kPsmCt16S, kPsmT8};
  for (u32 psm : formats) {
    for (int round = 0; round < 12; ++round) {
      PictureSource s{};
      s.fbp = rng() % 512;
      s.fbw = 1 + rng() % 16;
      s.psm = psm;
      s.dbx = rng() % 2048;
      s.dby = rng() % 2048;
      // Every fourth round may be up to 1024 wide; the others stay within 100, which keeps the
      // pixel by pixel comparison short.
      s.width = 1 + rng() % (round % 4 == 0 ? 1024 : 100);
      s.height = 1 + rng() % 40;
      // Every third round repeats lines. The max keeps a height of 1 from giving 0 shown lines,
      // which would be a division by zero below.
      s.shown_lines = round % 3 == 0 ? std::max<u32>(s.height / 2, 1) : s.height;
      std::vector<u32> out;
      ReadPicture(m, s, &out);
      ASSERT_EQ(out.size(), u64{s.width} * s.height);
      const u32 step = s.height < s.shown_lines ? 1 : s.height / s.shown_lines;
      for (u32 r = 0; r < s.height; ++r) {
        for (u32 c = 0; c < s.width; ++c) {
          const u32 v = m.Read(s.fbp * 32, s.fbw, s.dbx + c, s.dby + r / step, psm);
          // The expected value is worked out from a single Read. Sixteen-bit formats lose bit 15;
          // the rest, kPsmT8 included, swap bytes 0 and 2 and keep the others as Read returned
          // them.
          const u32 want = psm == kPsmCt16 || psm == kPsmCt16S
                               ? (v & 0x1F) << 19 | ((v >> 5) & 0x1F) << 11 | ((v >> 10) & 0x1F) << 3
                               : (v & 0xFF00FF00u) | (v & 0xFF) << 16 | ((v >> 16) & 0xFF);
          ASSERT_EQ(out[u64{r} * s.width + c], want) << "psm " << psm << " round " << round << " at " << c << "," << r;
        }
      }
    }
  }
}

// The process id keeps test processes running at the same time from sharing a file. The caller
// removes it.
std::string TempName(const char* stem) {
  return ::testing::TempDir() + stem + std::to_string(::getpid()) + ".bmp";
}

TEST(GsBmp, HeaderAndLength) {
  std::vector<u32> pixels(640 * 448);
  // Every pixel is different, so a shifted or reordered row cannot pass the final memcmp.
  for (u32 i = 0; i < pixels.size(); ++i) pixels[i] = i;
  std::string path = TempName("gs_bmp_header");
  ASSERT_TRUE(WriteBmpFile(path, pixels.data(), 640, 448));
  std::ifstream in(path, std::ios::binary);
  std::vector<u8> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The bytes are already in memory, so the file goes before the checks and a failing one leaves
  // nothing behind.
  std::remove(path.c_str());
  // 54 header bytes plus 640 * 448 * 4 = 1146880 pixel bytes. The fixed offsets read below rely on
  // this check having passed.
  ASSERT_EQ(file.size(), 1146934u);
  // The top byte is widened to u32 first, since shifting it by 24 as an int could reach the sign
  // bit.
  auto u32_at = [&](int at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | u32{file[at + 3]} << 24; };
  auto u16_at = [&](int at) { return u32{file[at]} | u32{file[at + 1]} << 8; };
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(u32_at(2), 1146934u);
  EXPECT_EQ(u32_at(6), 0u);
  EXPECT_EQ(u32_at(10), 54u);
  EXPECT_EQ(u32_at(14), 40u);
  EXPECT_EQ(u32_at(18), 640u);
  // A negative height marks rows stored top to bottom, which is why the pixel data can be compared
  // in its original order.
  EXPECT_EQ(static_cast<i32>(u32_at(22)), -448);
  EXPECT_EQ(u16_at(26), 1u);
  EXPECT_EQ(u16_at(28), 32u);
  EXPECT_EQ(u32_at(30), 0u);
  EXPECT_EQ(u32_at(34), 640u * 448 * 4);
  for (int i = 38; i < 54; ++i) EXPECT_EQ(file[i], 0) << i;
  EXPECT_EQ(std::memcmp(file.data() + 54, pixels.data(), pixels.size() * 4), 0);
}

TEST(GsBmp, FailuresAreReported) {
  std::vector<u32> pixels(16 * 16, 0x01020304);
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"missing folder", ::testing::TempDir() + "no/such/folder/x.bmp"},
      {"full device", "/dev/full"},  // opens, but nothing can be written
  };
  for (const Case& c : cases) {
    // The device case is skipped where /dev/full is absent or not writable.
    if (c.path == "/dev/full" && ::access("/dev/full", W_OK) != 0) continue;
    // A new capture for each case keeps an earlier message out of the count of one line.
    testing::OutputCapture err;
    EXPECT_FALSE(WriteBmpFile(c.path, pixels.data(), 16, 16)) << c.what;
    std::vector<std::string> lines = err.Lines();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
  }
}

}  // namespace
}  // namespace zo2zori::gs
