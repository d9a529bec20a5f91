// A second reference model of UNPACK, kept deliberately plain: every element is processed one at
// a time, in write order, straight from the element rules (write address and column, data or
// filled element, format decode, MASK codes, MODE with ROW). The differential fuzz holds the
// stream's paths to it as well as to the golden model beside it.
//
// P is any type with the members format, usn, masked, cl, wl, mode, mask, row[4], col[4],
// address (qword address of element 0, TOPS already added) and num (1-256).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vif_model {

// Data elements of an UNPACK: all of them unless the cycle fills (WL > CL).
template <typename P>
uint32_t DataElements(const P& p) {
  if (p.wl <= p.cl) return p.num;
  return (p.num / p.wl) * p.cl + std::min(p.num % p.wl, p.cl);
}

// Bits one element takes in the data: V4-5 16, otherwise (32 >> vl) per component.
template <typename P>
uint32_t ElementBits(const P& p) {
  const uint32_t vn = (p.format >> 2) & 3, vl = p.format & 3;
  if (vn == 3 && vl == 3) return 16;
  return (32u >> vl) * (vn + 1);
}

// Data words the UNPACK consumes; the last word is padded.
template <typename P>
uint32_t DataWords(const P& p) {
  return (DataElements(p) * ElementBits(p) + 31) / 32;
}

// Decodes the element at byte offset `at`; returns false when the data ends before it.
template <typename P>
bool Decode(const P& p, const std::vector<uint8_t>& data, size_t at, uint32_t v[4]) {
  const uint32_t vn = (p.format >> 2) & 3, vl = p.format & 3;
  if (vn == 3 && vl == 3) {  // V4-5: one 16-bit colour
    if (at + 2 > data.size()) return false;
    const uint32_t c = data[at] | (data[at + 1] << 8);
    v[0] = (c << 3) & 0xF8;
    v[1] = (c >> 2) & 0xF8;
    v[2] = (c >> 7) & 0xF8;
    v[3] = (c >> 8) & 0x80;
    return true;
  }
  // Component size in bytes and the stride between components; vl 3 (no vn 3) reads 8-bit values
  // at stride 0.
  const uint32_t size = vl == 0 ? 4 : vl == 1 ? 2 : 1;
  const uint32_t stride = vl == 3 ? 0 : size;
  const uint32_t comps = vn + 1;
  if (at + stride * (comps - 1) + size > data.size()) return false;
  uint32_t c[4] = {};
  for (uint32_t i = 0; i < comps; ++i) {
    const size_t b = at + stride * i;
    if (size == 4) {
      c[i] = data[b] | (data[b + 1] << 8) | (data[b + 2] << 16) | (uint32_t(data[b + 3]) << 24);
    } else if (size == 2) {
      const uint32_t h = data[b] | (data[b + 1] << 8);
      c[i] = p.usn ? h : uint32_t(int32_t(int16_t(h)));
    } else {
      c[i] = p.usn ? data[b] : uint32_t(int32_t(int8_t(data[b])));
    }
  }
  switch (vn) {
    case 0: v[0] = v[1] = v[2] = v[3] = c[0]; break;                      // S: y, z, w copy x
    case 1: v[0] = c[0], v[1] = c[1], v[2] = c[0], v[3] = c[1]; break;  // V2: z, w copy x, y
    case 2: v[0] = c[0], v[1] = c[1], v[2] = c[2], v[3] = 0; break;     // V3: w is 0
    default: v[0] = c[0], v[1] = c[1], v[2] = c[2], v[3] = c[3]; break;
  }
  return true;
}

// Bytes one element takes: 0 for the formats with vl 3 but not vn 3.
template <typename P>
uint32_t ElementBytes(const P& p) {
  const uint32_t vn = (p.format >> 2) & 3, vl = p.format & 3;
  if (vl == 3) return vn == 3 ? 2 : 0;
  return (vl == 0 ? 4 : vl == 1 ? 2 : 1) * (vn + 1);
}

// Runs one whole UNPACK. memory: data memory as u32 words, qword q at [4q, 4q + 3], or null when
// no VU is attached (elements are counted, ROW still accumulates); quads: its size in qwords.
template <typename P>
void Unpack(const P& p, const std::vector<uint8_t>& data, std::vector<uint32_t>* memory, uint32_t quads,
            uint32_t row[4]) {
  const uint32_t cl = p.cl, wl = p.wl;
  const bool v3 = ((p.format >> 2) & 3) == 2;
  size_t at = 0;  // byte offset of the next data element
  for (uint32_t k = 0; k < p.num; ++k) {
    uint32_t address;
    if (wl == 0) {
      address = p.address + k * std::max(cl, 1u);
    } else if (wl > cl) {
      address = p.address + k;
    } else {
      address = p.address + cl * (k / wl) + k % wl;
    }
    const uint32_t column = wl == 0 ? 0 : std::min(k % wl, 3u);
    const bool from_data = wl > cl ? k % wl < cl : true;

    uint32_t lanes[4];
    bool write[4] = {true, true, true, true};
    if (from_data) {
      uint32_t v[4];
      if (!Decode(p, data, at, v)) return;  // the data ended: the UNPACK would wait for more
      at += ElementBytes(p);
      for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t code = p.masked ? (p.mask >> (8 * column + 2 * i)) & 3 : 0;
        if (code == 0) {
          if (p.mode == 1) {
            lanes[i] = v[i] + row[i];
          } else if (p.mode == 2) {
            row[i] = row[i] + v[i];
            lanes[i] = row[i];
          } else {
            lanes[i] = v[i];
          }
          if (i == 3 && v3) write[i] = false;
        } else if (code == 1) {
          lanes[i] = row[i];
        } else if (code == 2) {
          lanes[i] = p.col[column];
        } else {
          write[i] = false;
        }
      }
    } else {
      for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t code = p.masked ? (p.mask >> (8 * column + 2 * i)) & 3 : 1;
        if (code == 0 || code == 1) {
          lanes[i] = row[i];
        } else if (code == 2) {
          lanes[i] = p.col[column];
        } else {
          write[i] = false;
        }
      }
    }
    if (memory == nullptr) continue;
    const uint32_t q = address % quads;
    for (uint32_t i = 0; i < 4; ++i) {
      if (write[i]) (*memory)[4 * q + i] = lanes[i];
    }
  }
}

}  // namespace vif_model
