// Texture-pack names: the text form and its parser as tables, and NameOf's hashes against xxhsum
// -H3 (package xxhash) of the same bytes written to a file in the order packs are named by: whole
// GS blocks, texel rows with the byte-offset column rule, and the CLUT entries CSA selects; the
// regions, TEXA and the bound on TW and TH.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "host/gs/gs_memory.h"
#include "host/bridge/texture_pack.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace tp = texture_pack;

u64 Tex0(u32 tbp, u32 tbw, u32 psm, u32 tw, u32 th, u32 csa = 0) {
  return tbp | static_cast<u64>(tbw) << 14 | static_cast<u64>(psm) << 20 | static_cast<u64>(tw) << 26 |
         static_cast<u64>(th) << 30 | static_cast<u64>(csa) << 56;
}
u64 RegionClamp(u32 minu, u32 maxu) { return 2 | static_cast<u64>(minu) << 4 | static_cast<u64>(maxu) << 14; }

TEST(PackNames, TheTextForm) {
  struct Case {
    tp::Name name;
    const char* text;
  };
  const Case cases[] = {
      {{}, "0-00000000"},
      {{0x1A2B, 0, 0, 0, 0x13}, "1a2b-00000013"},
      {{0xFFFFFFFFFFFFFFFF, 0x5, 0, 0, 0xDEADBEEF}, "ffffffffffffffff-5-deadbeef"},
      {{0x10, 0, 63, 0, 0x2}, "10-r63x0-00000002"},
      {{0x10, 0xC1, 7, 9, 0x14}, "10-c1-r7x9-00000014"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.name.Text(), c.text);
    tp::Name back;
    ASSERT_TRUE(tp::ParseName(c.text, &back)) << c.text;
    EXPECT_TRUE(back == c.name) << c.text;
  }
}

TEST(PackNames, ParsingAcceptsTheFourShapesAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    tp::Name name;  // when ok
  };
  const Case cases[] = {
      {"ABCDEF-0000BEEF", true, {0xABCDEF, 0, 0, 0, 0xBEEF}},
      {"abc-DEF-00000001", true, {0xABC, 0xDEF, 0, 0, 1}},
      {"abc-r12x34-00000001", true, {0xABC, 0, 12, 34, 1}},
      {"abc-123-r4x5-00000001", true, {0xABC, 0x123, 4, 5, 1}},  // hexadecimal, then a region
      {"abc-00004001", true, {0xABC, 0, 0, 0, 1}},                // bit 14 cleared
      {"abc-ffffffff", true, {0xABC, 0, 0, 0, 0xFFFFBFFF}},
      {"abc-r0x0-00000001", true, {0xABC, 0, 0, 0, 1}},           // a zero region is none
      {"abc-r12abcx5zz-00000001", true, {0xABC, 0, 12, 5, 1}},    // leading digits only
      {"abc-r4294967301x1-00000001", true, {0xABC, 0, 5, 1, 1}},  // cut to 32 bits
      {"1234567890abcdef-0-00000000", true, {0x1234567890ABCDEF, 0, 0, 0, 0}},
      {"abc-0000001", false, {}},                  // a tag of 7 digits
      {"abc-000000001", false, {}},                // and of 9
      {"-abc-00000001", false, {}},
      {"abc-00000001-", false, {}},
      {"abc--00000001", false, {}},
      {"abc", false, {}},
      {"a-b-r1x1-c-00000001", false, {}},          // five parts
      {"abc-r12-00000001", false, {}},             // no x
      {"abc-rx5-00000001", false, {}},             // no digits before it
      {"abc-r5x-00000001", false, {}},             // nor after it
      {"abc-r18446744073709551616x1-00000001", false, {}},  // beyond 64 bits
      {"abc-12-34-00000001", false, {}},           // a second hash where the region belongs
      {"abc-r1x1-12-00000001", false, {}},         // a region before the CLUT
      {"12345678901234567-00000001", false, {}},   // 17 digits
      {"abg-00000001", false, {}},
      {"abc-0000000g", false, {}},
      {"abc-00000001.png", false, {}},
  };
  for (const Case& c : cases) {
    tp::Name name;
    name.texture = 77;
    EXPECT_EQ(tp::ParseName(c.text, &name), c.ok) << c.text;
    if (c.ok) {
      EXPECT_TRUE(name == c.name) << c.text << " read as " << name.Text();
    } else {
      EXPECT_EQ(name.texture, 77u) << c.text;  // untouched
    }
  }
  EXPECT_EQ(tp::Name({0xABC, 0, 0, 0, 1}).Text(), "abc-00000001");
  u64 v = 0;
  EXPECT_TRUE(tp::ParseHex("FFFFffffFFFFffff", &v));
  EXPECT_EQ(v, ~0ull);
  EXPECT_TRUE(tp::ParseHex("0", &v));
  EXPECT_EQ(v, 0u);
  for (const char* bad : {"", "00000000000000000", "12 3", "x", "-1"}) EXPECT_FALSE(tp::ParseHex(bad, &v)) << bad;
}

class PackNaming : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 random(2024);
    for (u32 i = 0; i < gs::kMemoryBytes; i += 4) {
      const u32 r = static_cast<u32>(random());
      std::memcpy(memory_.Data() + i, &r, 4);
    }
    for (u32& e : clut_) e = static_cast<u32>(random());
    folder_ = testing::FreshTestFolder("pack_names");
    xxhsum_ = testing::RequireTool("xxhsum", "xxhash");
  }
  void TearDown() override { testing::RemoveTestFolder(folder_); }

  // xxhsum -H3 of the bytes.
  u64 Xxhsum(const std::string& bytes) {
    const std::filesystem::path file = folder_ / "bytes.bin";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    int status = 0;
    const std::string out = testing::CommandOutput(xxhsum_ + " -H3 " + file.string() + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    const std::size_t at = out.rfind("= ");
    return at == std::string::npos ? ~0ull : std::strtoull(out.c_str() + at + 2, nullptr, 16);
  }
  // The 256-byte blocks holding the texels, in rows of blocks.
  std::string Blocks(u32 tbp, u32 tbw, u32 psm, u32 w, u32 h, u32 bw, u32 bh) {
    std::string bytes;
    for (u32 v = 0; v < h; v += bh) {
      for (u32 u = 0; u < w; u += bw) {
        const u32 a = gs::Memory::Address(tbp, tbw, u, v, psm) & ~0xFFu;
        bytes.append(reinterpret_cast<const char*>(memory_.Data() + a), 256);
      }
    }
    return bytes;
  }

  gs::Memory memory_;
  u32 clut_[256];
  std::filesystem::path folder_;
  std::string xxhsum_;
};

TEST_F(PackNaming, WholeBlocksAndTheClutHashAsXxhsumHashesTheirBytes) {
  if (xxhsum_.empty()) return;
  // PSMCT32 64 x 32: 8 x 4 blocks of 8 x 8 texels; no CLUT.
  u64 tex0 = Tex0(0x200, 1, gs::kPsmCt32, 6, 5);
  tp::Name n = tp::NameOf(memory_, tex0, 0, 0, clut_);
  EXPECT_EQ(n.texture, Xxhsum(Blocks(0x200, 1, gs::kPsmCt32, 64, 32, 8, 8)));
  EXPECT_EQ(n.clut, 0u);
  EXPECT_EQ(n.tag, (tex0 >> 20) & 0x3FFF);
  EXPECT_EQ(n.region_width | n.region_height, 0u);
  // TEXA does not change a 32-bit texture's name.
  EXPECT_TRUE(tp::NameOf(memory_, tex0, 0, 0xFFFF00FFull | 0x8000, clut_) == n);
  // PSMT4 64 x 32 (blocks of 32 x 16), CSA 3: the 16 CLUT entries from entry 48.
  tex0 = Tex0(0x400, 2, gs::kPsmT4, 6, 5, 3);
  n = tp::NameOf(memory_, tex0, 0, 0, clut_);
  EXPECT_EQ(n.texture, Xxhsum(Blocks(0x400, 2, gs::kPsmT4, 64, 32, 32, 16)));
  EXPECT_EQ(n.clut, Xxhsum(std::string(reinterpret_cast<const char*>(clut_ + 48), 64)));
  // Entries outside CSA's window leave the name; those inside change it.
  u32 other[256];
  std::memcpy(other, clut_, sizeof other);
  other[47] ^= 1;
  other[64] ^= 1;
  EXPECT_TRUE(tp::NameOf(memory_, tex0, 0, 0, other) == n);
  other[50] ^= 1;
  EXPECT_NE(tp::NameOf(memory_, tex0, 0, 0, other).clut, n.clut);
  // PSMT8 32 x 32 with a vertical region starting at row 0 still hashes whole blocks, 256 entries.
  tex0 = Tex0(0x800, 1, gs::kPsmT8, 5, 5);
  const u64 clamp = 2ull << 2 | 0ull << 24 | 19ull << 34;  // WMT region clamp, rows 0-19
  n = tp::NameOf(memory_, tex0, clamp, 0, clut_);
  EXPECT_EQ(n.texture, Xxhsum(Blocks(0x800, 1, gs::kPsmT8, 32, 32, 16, 16)));
  EXPECT_EQ(n.clut, Xxhsum(std::string(reinterpret_cast<const char*>(clut_), 1024)));
  EXPECT_EQ(n.region_height, 20u);
  EXPECT_EQ(n.region_width, 0u);
}

TEST_F(PackNaming, TexelRowsWithTheByteOffsetColumnRule) {
  if (xxhsum_.empty()) return;
  // PSMCT16 64 x 16 with a horizontal region of columns 3-20 (W 18) off the 16-texel block: the
  // texels of columns 0-31 expanded to 32 bits with TEXA's alphas, rows of 128 bytes, and each
  // hashed row starting 3 bytes (not texels) into its buffer row.
  const u32 tbp = 0x1000, tbw = 1;
  const u64 tex0 = Tex0(tbp, tbw, gs::kPsmCt16, 6, 4);
  const u64 texa = 0x11 | 1ull << 15 | 0xEEull << 32;  // TA0, AEM, TA1
  memory_.Write(tbp, tbw, 5, 2, gs::kPsmCt16, 0);       // a zero texel: alpha 0 under AEM
  const tp::Name n = tp::NameOf(memory_, tex0, RegionClamp(3, 20), texa, clut_);
  const u32 stride = 128;
  std::string buffer(stride * 16 + 64, '\0');
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 32; ++x) {
      const u32 p = memory_.Read(tbp, tbw, x, y, gs::kPsmCt16);
      const u32 r = (p & 0x1F) << 3, g = ((p >> 5) & 0x1F) << 3, b = ((p >> 10) & 0x1F) << 3;
      const u32 a = (p & 0xFFFF) == 0 ? 0 : (p & 0x8000) ? 0xEE : 0x11;
      const u8 texel[4] = {static_cast<u8>(r), static_cast<u8>(g), static_cast<u8>(b), static_cast<u8>(a)};
      std::memcpy(buffer.data() + y * stride + x * 4, texel, 4);
    }
  }
  std::string rows;
  for (u32 r = 0; r < 16; ++r) rows += buffer.substr(3 + r * stride, 18 * 4);
  EXPECT_EQ(n.texture, Xxhsum(rows));
  EXPECT_EQ(n.region_width, 18u);
  EXPECT_EQ(n.region_height, 0u);
  EXPECT_EQ(n.Text().find("-r18x0-"), n.Text().find('-'));
  EXPECT_EQ(n.tag, static_cast<u32>((tex0 >> 20) & 0x3FFF) | 0x11u << 15 | 1u << 23 | 0xEEu << 24);
  // Another TEXA: another name, through the alphas and the tag.
  const tp::Name other = tp::NameOf(memory_, tex0, RegionClamp(3, 20), 0x22, clut_);
  EXPECT_NE(other.texture, n.texture);
  EXPECT_NE(other.tag, n.tag);

  // PSMCT32 4 x 4 is smaller than a block: texel rows of 32 bytes, the hashed rows 16 bytes.
  const u64 small = Tex0(0x2000, 1, gs::kPsmCt32, 2, 2);
  std::string texels;
  for (u32 y = 0; y < 4; ++y) {
    for (u32 x = 0; x < 4; ++x) {
      const u32 p = memory_.Read(0x2000, 1, x, y, gs::kPsmCt32);
      texels.append(reinterpret_cast<const char*>(&p), 4);
    }
  }
  EXPECT_EQ(tp::NameOf(memory_, small, 0, 0, clut_).texture, Xxhsum(texels));

  // PSMT8H 16 x 8 in the texel form: one index byte a texel.
  const u64 t8h = Tex0(0x2400, 1, gs::kPsmT8H, 4, 3);
  std::string indices;
  for (u32 y = 0; y < 8; ++y) {
    for (u32 x = 0; x < 16; ++x) indices += static_cast<char>(memory_.Read(0x2400, 1, x, y, gs::kPsmT8H));
  }
  const tp::Name h = tp::NameOf(memory_, t8h, 0, 0, clut_);
  EXPECT_EQ(h.texture, Xxhsum(indices));
  EXPECT_EQ(h.clut, Xxhsum(std::string(reinterpret_cast<const char*>(clut_), 1024)));
}

TEST_F(PackNaming, RegionsUnknownFormatsAndTheBoundOnTheSize) {
  // REGION_CLAMP over the whole width is no region; one texel less is.
  const u64 tex0 = Tex0(0x300, 1, gs::kPsmCt32, 6, 6);
  EXPECT_TRUE(tp::NameOf(memory_, tex0, RegionClamp(0, 63), 0, clut_) == tp::NameOf(memory_, tex0, 0, 0, clut_));
  const tp::Name less = tp::NameOf(memory_, tex0, RegionClamp(0, 62), 0, clut_);
  EXPECT_EQ(less.region_width, 63u);
  EXPECT_NE(less.Text().find("-r63x0-"), std::string::npos);
  // REGION_REPEAT: MINU 0x30 | MAXU 0x08 gives columns 8-56.
  const u64 repeat = 3 | 0x30ull << 4 | 0x08ull << 14;
  EXPECT_EQ(tp::NameOf(memory_, tex0, repeat, 0, clut_).region_width, 0x38u - 8 + 1);
  // An unknown PSM: the all-zero name.
  const tp::Name unknown = tp::NameOf(memory_, Tex0(0, 1, 7, 6, 6), 0, 0, clut_);
  EXPECT_TRUE(unknown == tp::Name{});
  EXPECT_EQ(unknown.Text(), "0-00000000");
  // TW and TH past 10 read as 10: the same texels as a 1024 x 1024 texture, named at once.
  const u64 huge = Tex0(0, 16, gs::kPsmCt16, 15, 15), big = Tex0(0, 16, gs::kPsmCt16, 10, 10);
  const tp::Name a = tp::NameOf(memory_, huge, 0, 0, clut_), b = tp::NameOf(memory_, big, 0, 0, clut_);
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_EQ(a.tag, static_cast<u32>((huge >> 20) & 0x3FFF));
}

}  // namespace
}  // namespace zo2zori
