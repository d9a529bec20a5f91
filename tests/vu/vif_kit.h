// What the VIF tests share: VIFcodes by name, a stream on a unit of its own, and feeding a word
// list in one of the three ways the stream takes words.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "host/vu/vif.h"
#include "zo2zori/types.h"
#include "zo2zori/vu.h"

namespace zo2zori::testing::vif {

constexpr u32 Code(u32 cmd, u32 num = 0, u32 immediate = 0) {
  return cmd << 24 | (num & 0xFF) << 16 | (immediate & 0xFFFF);
}

constexpr u32 Nop() { return Code(0x00); }
constexpr u32 Stcycl(u32 cl, u32 wl) { return Code(0x01, 0, (wl & 0xFF) << 8 | (cl & 0xFF)); }
constexpr u32 Offset(u32 qwords) { return Code(0x02, 0, qwords); }
constexpr u32 Base(u32 qwords) { return Code(0x03, 0, qwords); }
constexpr u32 Itop(u32 value) { return Code(0x04, 0, value); }
constexpr u32 Stmod(u32 mode) { return Code(0x05, 0, mode); }
constexpr u32 Mskpath3(bool masked) { return Code(0x06, 0, masked ? 0x8000 : 0); }
constexpr u32 Mark(u32 value = 0) { return Code(0x07, 0, value); }
constexpr u32 Flushe() { return Code(0x10); }
constexpr u32 Flush() { return Code(0x11); }
constexpr u32 Flusha() { return Code(0x13); }
constexpr u32 Mscal(u32 pair) { return Code(0x14, 0, pair); }
constexpr u32 Mscalf(u32 pair) { return Code(0x15, 0, pair); }
constexpr u32 Mscnt() { return Code(0x17); }
constexpr u32 Direct(u32 quadwords) { return Code(0x50, 0, quadwords); }
constexpr u32 Directhl(u32 quadwords) { return Code(0x51, 0, quadwords); }

// UNPACK of format 0x0-0xF: NUM (0 stands for 256), qword address (10 bits), mask flag, USN, FLG.
constexpr u32 Unpack(u32 format, u32 num, u32 address, bool masked = false, bool usn = false, bool flg = false) {
  return (0x60 | (masked ? 0x10 : 0) | (format & 0xF)) << 24 | (num & 0xFF) << 16 | (flg ? 0x8000 : 0) |
         (usn ? 0x4000 : 0) | (address & 0x3FF);
}

inline std::vector<u32> Stmask(u32 mask) { return {Code(0x20), mask}; }
inline std::vector<u32> Strow(u32 x, u32 y, u32 z, u32 w) { return {Code(0x30), x, y, z, w}; }
inline std::vector<u32> Stcol(u32 x, u32 y, u32 z, u32 w) { return {Code(0x31), x, y, z, w}; }

// MPG of the words (whole pairs) to micro byte address (a multiple of 8).
inline std::vector<u32> Mpg(u32 address, const std::vector<u32>& words) {
  std::vector<u32> out = {Code(0x4A, static_cast<u32>(words.size() / 2), address / 8)};
  out.insert(out.end(), words.begin(), words.end());
  return out;
}

inline std::vector<u32> Join(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const std::vector<u32>& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// How words reach the stream.
// clang-format off
enum class Feed {
  kWords,      // one Words call
  kWordByWord, // Word for each
  kSplit,      // Words calls of 1, 2, 3, ... words
};
// clang-format on

inline const char* FeedName(Feed f) {
  return f == Feed::kWords ? "Words" : f == Feed::kWordByWord ? "WordByWord" : "Split";
}

inline void FeedWords(VifStream& s, const std::vector<u32>& words, Feed how, u32 source = 0x100000) {
  const u32 n = static_cast<u32>(words.size());
  if (how == Feed::kWords) {
    s.Words(words.data(), n, source);
  } else if (how == Feed::kWordByWord) {
    for (const u32 w : words) s.Word(w);
  } else {
    u32 piece = 1;
    for (u32 at = 0; at < n; at += piece, ++piece) {
      s.Words(words.data() + at, std::min(piece, n - at), source + 4 * at);
    }
  }
}

// A stream attached to a unit of its own (zeroed memories, nothing else of the runtime).
struct Unit {
  explicit Unit(int unit, bool vif1 = true) : vu(std::make_unique<Vu>(unit)) {
    stream.vu = vu.get();
    stream.is_vif1 = vif1;
  }
  // Data memory as words, quadword q at 4q.
  u32* Data() { return reinterpret_cast<u32*>(vu->data.bytes); }
  u32 Quads() const { return vu->data_mask + 1; }

  std::unique_ptr<Vu> vu;
  VifStream stream;
};

}  // namespace zo2zori::testing::vif
