// Texture-pack names: the name of a texture computed from GS memory (its bytes, its CLUT, the part
// of it a clamp region reaches and the register bits that change how its texels read), its text
// form, and the parser of that form.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/bridge/content_hash.h"
#include "host/bridge/texture_pack.h"

namespace zo2zori::texture_pack {

namespace {

bool Hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The leading decimal digits of text; false without any or past 64 bits.
bool Decimal(const std::string& text, u64* out) {
  // Each digit is tested before it is added, so value cannot wrap: 1844674407370955161 followed by
  // 5 gives the largest 64-bit number, while a following 6 is refused. *out is written on success
  // alone.
  u64 value = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const u64 digit = static_cast<u64>(text[i] - '0');
    if (value > (~0ull - digit) / 10) return false;
    value = value * 10 + digit;
  }
  if (i == 0) return false;
  *out = value;
  return true;
}

// A clamp region of one axis as [*start, *end); false for none.
bool Region(u32 mode, u32 min, u32 max, u32 size, u32* start, u32* end) {
  // Mode 2 is region clamp, with min and max as inclusive texel bounds. Bounds 0 and 255 on a
  // 256-texel axis count as no region, while 0 and 299 reach past the texture and give [0, 300).
  if (mode == 2 && min <= max) {
    if (max < size && max - min + 1 >= size) return false;  // exactly the whole texture
    *start = min;
    *end = max + 1;
    return true;
  }
  // Mode 3 is region repeat: min is a mask of the coordinate bits kept and max the bits forced on.
  // Mask 0x3F with fixed bits 0x40 reaches 64 to 127, so n is 64 and the result [64, 128). A span
  // as large as the texture counts only when it starts away from 0.
  if (mode == 3 && min != 0) {
    const u32 hi = min | max, n = hi - max + 1;
    if (n < size || (n == size && max != 0)) {
      *start = max;
      *end = hi + 1;
      return true;
    }
  }
  return false;
}

u32 AlignUp(u32 v, u32 unit) { return (v + unit - 1) / unit * unit; }

}  // namespace

// The parts are the texture hash, the CLUT hash when not zero, the region when either side is not
// zero, and the tag. The region's leading r is no hex digit, which lets ParseName tell it from a
// CLUT hash. The longest form is 65 characters, so the buffer holds it.
std::string Name::Text() const {
  char text[96];
  int n = std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(texture));
  if (clut != 0) n += std::snprintf(text + n, sizeof text - n, "-%llx", static_cast<unsigned long long>(clut));
  if (region_width != 0 || region_height != 0) {
    n += std::snprintf(text + n, sizeof text - n, "-r%ux%u", region_width, region_height);
  }
  // The tag is padded to eight digits because ParseName takes no other length.
  std::snprintf(text + n, sizeof text - n, "-%08x", tag);
  return text;
}

// Region width and height share the low 32 bits under the tag. Different names may still give the
// same hash, so a lookup must also compare the names themselves.
std::size_t NameHash::operator()(const Name& name) const {
  const u64 region = static_cast<u64>(name.tag) << 32 | static_cast<u32>(name.region_width << 16 | name.region_height);
  return static_cast<std::size_t>(name.texture * 0x9E3779B97F4A7C15ull ^ region ^ name.clut);
}

// Describes how a pixel format is stored; a case sets just the fields that differ from
// BlockFormat's defaults. whole_blocks lets NameOf hash raw memory. It stays unset for 24-bit
// texels and for indices held in the top byte of a word, whose blocks also carry bits that are not
// part of the texture.
BlockFormat FormatOf(u32 psm) {
  BlockFormat f;
  f.known = true;
  switch (psm) {
    case gs::kPsmCt32:
    case gs::kPsmZ32:
      f.whole_blocks = true;
      break;
    case gs::kPsmCt24:
    case gs::kPsmZ24:
      f.bits = 24;
      break;
    case gs::kPsmCt16:
    case gs::kPsmCt16S:
    case gs::kPsmZ16:
    case gs::kPsmZ16S:
      f.block_width = 16;
      f.bits = 16;
      break;
    case gs::kPsmT8:
      f.block_width = 16, f.block_height = 16, f.clut_entries = 256, f.whole_blocks = true;
      break;
    case gs::kPsmT4:
      f.block_width = 32, f.block_height = 16, f.clut_entries = 16, f.whole_blocks = true;
      break;
    case gs::kPsmT8H:
      f.clut_entries = 256;
      break;
    case gs::kPsmT4HL:
    case gs::kPsmT4HH:
      f.clut_entries = 16;
      break;
    default:
      f.known = false;
      break;
  }
  return f;
}

bool ParseHex(const std::string& text, u64* out) {
  // Sixteen digits fill 64 bits exactly, so the shift below cannot lose any.
  if (text.empty() || text.size() > 16) return false;
  u64 value = 0;
  for (char c : text) {
    if (!Hex(c)) return false;
    // Hex has already refused other characters, so anything above '9' is a letter; setting bit
    // 0x20 makes it lower case, and both 'B' and 'b' give 11.
    const u32 digit = c <= '9' ? static_cast<u32>(c - '0') : static_cast<u32>((c | 0x20) - 'a' + 10);
    value = value << 4 | digit;
  }
  *out = value;
  return true;
}

// Splits the text at its dashes, takes the first part as texture and the last as tag, then walks
// the optional middle parts with next. *out is left alone on failure.
bool ParseName(const std::string& text, Name* out) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t dash = text.find('-', from);
    parts.push_back(text.substr(from, dash == std::string::npos ? std::string::npos : dash - from));
    if (dash == std::string::npos) break;
    from = dash + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return false;
  for (const std::string& p : parts) {
    if (p.empty()) return false;
  }
  Name name;
  u64 value = 0;
  if (!ParseHex(parts.front(), &name.texture)) return false;
  const std::string& tag = parts.back();
  if (tag.size() != 8 || !ParseHex(tag, &value)) return false;
  // NameOf leaves bit 14 of the tag clear, so it is dropped here too and a parsed name can equal a
  // computed one.
  name.tag = static_cast<u32>(value) & ~(1u << 14);
  std::size_t next = 1;
  const std::size_t last = parts.size() - 1;
  if (parts.size() >= 3 && parts[1][0] != 'r') {
    if (!ParseHex(parts[1], &name.clut)) return false;
    next = 2;
  }
  if (next < last) {
    const std::string& region = parts[next];
    const std::size_t x = region.find('x');
    if (region[0] != 'r' || x == std::string::npos) return false;
    u64 width = 0, height = 0;
    if (!Decimal(region.substr(1, x - 1), &width) || !Decimal(region.substr(x + 1), &height)) return false;
    name.region_width = static_cast<u32>(width);
    name.region_height = static_cast<u32>(height);
    ++next;
  }
  // A part left over means the order was wrong, such as a region ahead of a CLUT hash.
  if (next != last) return false;
  *out = name;
  return true;
}

// clut is read for indexed formats alone and must then hold 256 entries, or for 16-entry formats
// reach the selected bank's end. The bytes hashed and their order make up the name, so changing
// either renames textures. An unknown format gives a default Name.
Name NameOf(const gs::Memory& memory, u64 tex0, u64 clamp, u64 texa, const u32* clut) {
  Name name;
  const u32 psm = static_cast<u32>((tex0 >> 20) & 0x3F);
  const BlockFormat f = FormatOf(psm);
  if (!f.known) return name;
  // TW and TH past 10 name no texture the GS can sample: they are bounded there, which keeps the
  // texel form's buffer within 1024 x 1024 texels.
  const u32 tw = 1u << std::min<u32>(static_cast<u32>((tex0 >> 26) & 15), 10);
  const u32 th = 1u << std::min<u32>(static_cast<u32>((tex0 >> 30) & 15), 10);
  const u32 tbp = static_cast<u32>(tex0 & 0x3FFF), tbw = static_cast<u32>((tex0 >> 14) & 0x3F);

  u32 u_start = 0, u_end = 0, v_start = 0, v_end = 0;
  const bool across = Region(clamp & 3, (clamp >> 4) & 0x3FF, (clamp >> 14) & 0x3FF, tw, &u_start, &u_end);
  const bool down = Region((clamp >> 2) & 3, (clamp >> 24) & 0x3FF, (clamp >> 34) & 0x3FF, th, &v_start, &v_end);
  if (!across) u_start = u_end = 0;
  if (!down) v_start = v_end = 0;
  const u32 w = across ? u_end - u_start : tw, u_lo = across ? u_start : 0, u_hi = across ? u_end : tw;
  const u32 h = down ? v_end - v_start : th, v_lo = down ? v_start : 0, v_hi = down ? v_end : th;
  // The region is widened to block edges for reading: [10, 41) with blocks 16 wide is read from 0
  // to 48, while w stays 31.
  const u32 u_lo_b = u_lo - u_lo % f.block_width, u_hi_b = AlignUp(u_hi, f.block_width);
  const u32 v_lo_b = v_lo - v_lo % f.block_height, v_hi_b = AlignUp(v_hi, f.block_height);

  ContentHasher hash;
  // Raw blocks are hashed without unscrambling them, which needs a format that owns all its
  // block's bits, no horizontal region and a vertical start of 0. Anything else is read texel by
  // texel below.
  if (w >= f.block_width && h >= f.block_height && f.whole_blocks && u_end == 0 && v_start == 0) {
    // Whole blocks, in place: a row of blocks after another, each row left to right.
    for (u32 v = v_lo_b; v < v_hi_b; v += f.block_height) {
      for (u32 u = u_lo_b; u < u_hi_b; u += f.block_width) {
        const u32 address = gs::Memory::Address(tbp, tbw, u, v, psm) & ~0xFFu;
        hash.Update(memory.Data() + address, gs::kBlockBytes);
      }
    }
  } else {
    const u32 size = f.clut_entries != 0 ? 1 : 4;
    // Sized from column 0 rather than u_lo_b, so a row always has room for its texels; the padding
    // up to 32 bytes stays out of the hash.
    const u32 stride = AlignUp(u_hi_b * size, 32);
    std::vector<u8> texels(static_cast<std::size_t>(stride) * (v_hi_b - v_lo_b) + 64, 0);
    const u32 ta0 = static_cast<u32>(texa & 0xFF), ta1 = static_cast<u32>((texa >> 32) & 0xFF);
    const bool aem = (texa >> 15) & 1;
    for (u32 y = v_lo_b; y < v_hi_b; ++y) {
      u8* row = texels.data() + static_cast<std::size_t>(y - v_lo_b) * stride;
      for (u32 x = u_lo_b; x < u_hi_b; ++x) {
        const u32 p = memory.Read(tbp, tbw, x, y, psm);
        u8* at = row + static_cast<std::size_t>(x - u_lo_b) * size;
        if (size == 1) {
          *at = static_cast<u8>(p);
          continue;
        }
        u32 texel = p;
        if (f.bits == 16) {
          // Five-bit channels move to the top of their bytes with the low three bits zero, and bit
          // 15 picks the alpha: 0x7FFF with ta0 0x80 becomes 0x80F8F8F8.
          texel = (p & 0x1F) << 3 | ((p >> 5) & 0x1F) << 11 | ((p >> 10) & 0x1F) << 19 |
                  ((p & 0x8000) ? ta1 : ta0) << 24;
          if (aem && (p & 0xFFFF) == 0) texel &= 0xFFFFFF;
        } else if (f.bits == 24) {
          texel = (p & 0xFFFFFF) | ta0 << 24;
          if (aem && (p & 0xFFFFFF) == 0) texel = 0;
        }
        at[0] = static_cast<u8>(texel), at[1] = static_cast<u8>(texel >> 8);
        at[2] = static_cast<u8>(texel >> 16), at[3] = static_cast<u8>(texel >> 24);
      }
    }
    // The column offset is a byte count whatever the texel size.
    const std::size_t column = u_lo % f.block_width;
    for (u32 r = 0; r < h; ++r) {
      hash.Update(texels.data() + column + static_cast<std::size_t>(v_lo % f.block_height + r) * stride,
                  static_cast<std::size_t>(w) * size);
    }
  }
  name.texture = hash.Digest();
  // Bits 20 to 33 of TEX0 are the format, TW and TH as written, not the bounded sizes. Format 0x13
  // with both sizes 8 (256 x 256) gives 0x2213.
  name.tag = static_cast<u32>((tex0 >> 20) & 0x3FFF);
  // TEXA changes how 16-bit and 24-bit colours read, so TA0, AEM and TA1 join the tag from bit 15
  // up. Other formats leave those bits zero, so a TEXA change does not rename them.
  if (f.clut_entries == 0 && f.bits != 32) {
    name.tag |= static_cast<u32>(texa & 0xFF) << 15 | static_cast<u32>((texa >> 15) & 1) << 23 |
                static_cast<u32>((texa >> 32) & 0xFF) << 24;
  }
  name.region_width = across ? w : 0;
  name.region_height = down ? h : 0;
  if (f.clut_entries != 0) {
    // A 16-entry CLUT is one of sixteen banks picked by TEX0: bank 3 starts at entry 48. Just the
    // entries the texture can use are hashed.
    const u32 first = f.clut_entries == 16 ? 16 * static_cast<u32>((tex0 >> 56) & 15) : 0;
    u8 entries[256 * 4];
    for (u32 i = 0; i < f.clut_entries; ++i) {
      const u32 e = clut[first + i];
      entries[4 * i] = static_cast<u8>(e), entries[4 * i + 1] = static_cast<u8>(e >> 8);
      entries[4 * i + 2] = static_cast<u8>(e >> 16), entries[4 * i + 3] = static_cast<u8>(e >> 24);
    }
    name.clut = ContentHash(entries, f.clut_entries * 4u);
  }
  return name;
}

}  // namespace zo2zori::texture_pack
