// The BC7 block decoder of texture packs: the published format's eight modes with their subset
// partitions, anchor indices, interpolation weights, p-bits, channel rotation and index selection.
// A block whose first byte has no bit set has no mode and decodes to zeros.
#include <cstring>

#include "host/bridge/texture_pack_images.h"

namespace zo2zori::texture_pack {

namespace {

// Subset of each texel for the 64 two-subset and 64 three-subset partitions, two bits a texel
// (texel i at bits 2i and 2i + 1).
constexpr u32 kPartitions2[64] = {
    0x50505050, 0x40404040, 0x54545454, 0x54505040, 0x50404000, 0x55545450, 0x55545040, 0x54504000,
    0x50400000, 0x55555450, 0x55544000, 0x54400000, 0x55555440, 0x55550000, 0x55555500, 0x55000000,
    0x55150100, 0x00004054, 0x15010000, 0x00405054, 0x00004050, 0x15050100, 0x05010000, 0x40505054,
    0x00404050, 0x05010100, 0x14141414, 0x05141450, 0x01155440, 0x00555500, 0x15014054, 0x05414150,
    0x44444444, 0x55005500, 0x11441144, 0x05055050, 0x05500550, 0x11114444, 0x41144114, 0x44111144,
    0x15055054, 0x01055040, 0x05041050, 0x05455150, 0x14414114, 0x50050550, 0x41411414, 0x00141400,
    0x00041504, 0x00105410, 0x10541000, 0x04150400, 0x50410514, 0x41051450, 0x05415014, 0x14054150,
    0x41050514, 0x41505014, 0x40011554, 0x54150140, 0x50505500, 0x00555050, 0x15151010, 0x54540404,
};
constexpr u32 kPartitions3[64] = {
    0xAA685050, 0x6A5A5040, 0x5A5A4200, 0x5450A0A8, 0xA5A50000, 0xA0A05050, 0x5555A0A0, 0x5A5A5050,
    0xAA550000, 0xAA555500, 0xAAAA5500, 0x90909090, 0x94949494, 0xA4A4A4A4, 0xA9A59450, 0x2A0A4250,
    0xA5945040, 0x0A425054, 0xA5A5A500, 0x55A0A0A0, 0xA8A85454, 0x6A6A4040, 0xA4A45000, 0x1A1A0500,
    0x0050A4A4, 0xAAA59090, 0x14696914, 0x69691400, 0xA08585A0, 0xAA821414, 0x50A4A450, 0x6A5A0200,
    0xA9A58000, 0x5090A0A8, 0xA8A09050, 0x24242424, 0x00AA5500, 0x24924924, 0x24499224, 0x50A50A50,
    0x500AA550, 0xAAAA4444, 0x66660000, 0xA5A0A5A0, 0x50A050A0, 0x69286928, 0x44AAAA44, 0x66666600,
    0xAA444444, 0x54A854A8, 0x95809580, 0x96969600, 0xA85454A8, 0x80959580, 0xAA141414, 0x96960000,
    0xAAAA1414, 0xA05050A0, 0xA0A5A5A0, 0x96000000, 0x40804080, 0xA9A8A9A8, 0xAAAAAA44, 0x2A4A5254,
};
// The texel that holds the shortened index of the second subset (two subsets), and of the second
// and third subsets (three subsets).
constexpr u8 kAnchor2[64] = {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 2,  8,  2,  2, 8,
                             8,  15, 2,  8,  2,  2,  8,  8,  2,  2,  15, 15, 6,  8,  2,  8,  15, 15, 2,  8,  2, 2,
                             2,  15, 15, 6,  6,  2,  6,  8,  15, 15, 2,  2,  15, 15, 15, 15, 15, 2,  2,  15};
constexpr u8 kAnchor3a[64] = {3, 3,  15, 15, 8, 3,  15, 15, 8,  8,  6,  6,  6,  5,  3,  3,  3,  3,  8,  15, 3, 3,
                              6, 10, 5,  8,  8, 6,  8,  5,  15, 15, 8,  15, 3,  5,  6,  10, 8,  15, 15, 3,  15, 5,
                              15, 15, 15, 15, 3, 15, 5,  5,  5,  8,  5,  10, 5,  10, 8,  13, 15, 12, 3,  3};
constexpr u8 kAnchor3b[64] = {15, 8,  8,  3,  15, 15, 3,  8,  15, 15, 15, 15, 15, 15, 15, 8,  15, 8,  15, 3,  15, 8,
                              15, 8,  3,  15, 6,  10, 15, 15, 10, 8,  15, 3,  15, 10, 10, 8,  9,  10, 6,  15, 8,  15,
                              3,  6,  6,  8,  15, 3,  15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 3,  15, 15, 8};
// Weights are in 64ths: 0 gives the first endpoint exactly and 64 the second. Each table is as
// long as its index width allows, so an index read with that width cannot run past the end.
constexpr u8 kWeights2[4] = {0, 21, 43, 64};
constexpr u8 kWeights3[8] = {0, 9, 18, 27, 37, 46, 55, 64};
constexpr u8 kWeights4[16] = {0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64};

// The layout of each mode.
struct Mode {
  // The rows of the mode table fill these fields by position, so the order here must match them.
  // Most are widths in bits; the two p-bit fields are flags, and colour_bits and alpha_bits leave
  // the p-bit out.
  u8 subsets, partition_bits, rotation_bits, selector_bits, colour_bits, alpha_bits, endpoint_pbits, shared_pbits,
      index_bits, index2_bits;
};
// The row number is the mode number. Each row accounts for exactly 128 bits: mode 6 has 7 mode
// bits, 2 x 4 x 7 = 56 endpoint bits, 2 p-bits and 16 x 4 - 1 = 63 index bits.
constexpr Mode kModes[8] = {
    {3, 4, 0, 0, 4, 0, 1, 0, 3, 0}, {2, 6, 0, 0, 6, 0, 0, 1, 3, 0}, {3, 6, 0, 0, 5, 0, 0, 0, 2, 0},
    {2, 6, 0, 0, 7, 0, 1, 0, 2, 0}, {1, 0, 2, 1, 5, 6, 0, 0, 2, 3}, {1, 0, 2, 0, 7, 8, 0, 0, 2, 2},
    {1, 0, 0, 0, 7, 7, 1, 0, 4, 0}, {2, 6, 0, 0, 5, 5, 1, 0, 2, 0},
};

// Reads the 128 bits low bit first.
class Bits {
 public:
  explicit Bits(const u8* block) { std::memcpy(words_, block, 16); }
  // The first bit read becomes bit 0 of the result, and a count of 0 leaves the position alone, so
  // fields a mode lacks can be read unconditionally. There is no end check: the widths in the mode
  // table keep the position within the two words.
  u32 Take(u32 count) {
    if (count == 0) return 0;
    u32 value = 0;
    for (u32 i = 0; i < count; ++i, ++at_) value |= static_cast<u32>((words_[at_ >> 6] >> (at_ & 63)) & 1) << i;
    return value;
  }

 private:
  u64 words_[2];
  u32 at_ = 0;
};

// Widens to 8 bits by repeating the top bits below the value, so full scale stays 255. The shifts
// need 4 to 8 bits. With 5 bits, 19 becomes 19 << 3 | 19 >> 2 = 156.
u32 Expand(u32 value, u32 bits) { return (value << (8 - bits)) | (value >> (2 * bits - 8)); }

// Adding 32 rounds to nearest: from 0 to 255 at weight 21 it gives (5355 + 32) >> 6 = 84.
u32 Interpolate(u32 e0, u32 e1, u32 weight) { return ((64 - weight) * e0 + weight * e1 + 32) >> 6; }

const u8* WeightsOf(u32 bits) { return bits == 2 ? kWeights2 : bits == 3 ? kWeights3 : kWeights4; }

}  // namespace

void DecodeBc7Block(const u8* block, u32* texels) {
  // This test must come before the mode search, whose loop ends only at a set bit.
  if (block[0] == 0) {
    std::memset(texels, 0, 16 * sizeof(u32));
    return;
  }
  // The mode is the position of the lowest set bit: 0x50 has bits 4 and 6 set and means mode 4.
  u32 mode_number = 0;
  while (!((block[0] >> mode_number) & 1)) ++mode_number;
  const Mode& m = kModes[mode_number];
  Bits bits(block);
  // Skips the zeros and the one that ends them. From here on, the order of the reads is the layout
  // of the block, so none can be moved.
  bits.Take(mode_number + 1);
  const u32 partition = bits.Take(m.partition_bits);
  const u32 rotation = bits.Take(m.rotation_bits);
  const u32 selector = bits.Take(m.selector_bits);

  // Endpoints: [subset * 2 + end][channel], red, green, blue for every end, then alpha.
  u32 ends[6][4] = {};
  const u32 count = m.subsets * 2u;
  for (u32 c = 0; c < 3; ++c) {
    for (u32 e = 0; e < count; ++e) ends[e][c] = bits.Take(m.colour_bits);
  }
  // The 0 for a mode without alpha is only a filler; the widening step below replaces it with 255.
  for (u32 e = 0; e < count; ++e) ends[e][3] = m.alpha_bits != 0 ? bits.Take(m.alpha_bits) : 0;
  u32 colour_bits = m.colour_bits, alpha_bits = m.alpha_bits;
  if (m.endpoint_pbits != 0 || m.shared_pbits != 0) {
    u32 pbits[6];
    if (m.endpoint_pbits != 0) {
      for (u32 e = 0; e < count; ++e) pbits[e] = bits.Take(1);
    } else {
      // One bit serves both ends of a subset, so it is stored twice and the loop below needs no
      // second case.
      for (u32 s = 0; s < m.subsets; ++s) pbits[2 * s] = pbits[2 * s + 1] = bits.Take(1);
    }
    // The p-bit becomes the lowest bit of every channel: a 7-bit 100 with p-bit 1 becomes the
    // 8-bit 201. The widths must grow with it before the values are expanded.
    for (u32 e = 0; e < count; ++e) {
      for (u32 c = 0; c < 4; ++c) ends[e][c] = ends[e][c] << 1 | pbits[e];
    }
    ++colour_bits;
    if (alpha_bits != 0) ++alpha_bits;
  }
  for (u32 e = 0; e < count; ++e) {
    for (u32 c = 0; c < 3; ++c) ends[e][c] = Expand(ends[e][c], colour_bits);
    ends[e][3] = alpha_bits != 0 ? Expand(ends[e][3], alpha_bits) : 255;
  }

  // Each texel's subset and the anchors whose index is one bit shorter.
  u32 subset_of[16] = {};
  bool anchor[16] = {};
  // Texel 0 is an anchor in every mode, being the one for subset 0.
  anchor[0] = true;
  if (m.subsets == 2) {
    // Partition 0 is 0x50505050: each byte is a row whose first two texels are in subset 0 and
    // last two in subset 1.
    for (u32 i = 0; i < 16; ++i) subset_of[i] = (kPartitions2[partition] >> (2 * i)) & 3;
    anchor[kAnchor2[partition]] = true;
  } else if (m.subsets == 3) {
    for (u32 i = 0; i < 16; ++i) subset_of[i] = (kPartitions3[partition] >> (2 * i)) & 3;
    anchor[kAnchor3a[partition]] = true;
    anchor[kAnchor3b[partition]] = true;
  }
  u32 index[16], index2[16] = {};
  // An anchor's missing top bit is zero, so the shorter read already gives the full index. Reading
  // one bit too many here would shift every later index.
  for (u32 i = 0; i < 16; ++i) index[i] = bits.Take(m.index_bits - (anchor[i] ? 1 : 0));
  if (m.index2_bits != 0) {
    // Modes with a second index set have a single subset, so texel 0 is its only anchor. In mode 4
    // the sets take 31 and 47 bits.
    for (u32 i = 0; i < 16; ++i) index2[i] = bits.Take(m.index2_bits - (i == 0 ? 1 : 0));
  }

  for (u32 i = 0; i < 16; ++i) {
    const u32* e0 = ends[2 * subset_of[i]];
    const u32* e1 = ends[2 * subset_of[i] + 1];
    u32 rgba[4];
    if (m.index2_bits == 0) {
      const u32 w = WeightsOf(m.index_bits)[index[i]];
      for (u32 c = 0; c < 4; ++c) rgba[c] = Interpolate(e0[c], e1[c], w);
    } else {
      // Mode 4 and 5: the selector bit exchanges which index set colour and alpha use.
      const u32 colour_weight = selector ? WeightsOf(m.index2_bits)[index2[i]] : WeightsOf(m.index_bits)[index[i]];
      const u32 alpha_weight = selector ? WeightsOf(m.index_bits)[index[i]] : WeightsOf(m.index2_bits)[index2[i]];
      for (u32 c = 0; c < 3; ++c) rgba[c] = Interpolate(e0[c], e1[c], colour_weight);
      rgba[3] = Interpolate(e0[3], e1[3], alpha_weight);
    }
    // Rotation 1, 2 or 3 exchanges alpha with red, green or blue. It comes after interpolation
    // because the stored alpha endpoints and weights belong to the exchanged channel.
    if (rotation != 0) std::swap(rgba[3], rgba[rotation - 1]);
    texels[i] = rgba[0] | rgba[1] << 8 | rgba[2] << 16 | rgba[3] << 24;
  }
}

}  // namespace zo2zori::texture_pack
