// The fixture the tests of machine screen variant 2's data parse share: the parse's words, fixture
// part files for the fourteen categories (part data, pictures, 3D part models, a text block of two
// blank-padded fields, as each category's steps need) and the empty file 3780, the selected slot
// record of the second MenuDataBlock, the file and size tables, the members' jump table in address
// order, and stand-ins for the allocation (a poisoning bump allocator with one file buffer), the
// read (the file copied in, the completion word cleared), the free and the upload.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::screen2_parse {

inline constexpr u32 kMdbSize = 42112;
inline constexpr u32 kHeap = 0x01D00000, kBuffer = 0x01900000;
inline constexpr u32 kSlotIndex = 2;
inline constexpr u32 kEmptyFile = 3780;
inline constexpr u32 kFrame = kTestSp - 5296;

// The members in address order.
inline constexpr u32 kMember[14] = {0x00209B5C, 0x00209C80, 0x00209DA4, 0x00209EC8, 0x00209FEC, 0x0020A110, 0x0020A234,
                             0x0020A358, 0x0020A498, 0x0020A5D8, 0x0020A6FC, 0x0020A820, 0x0020A944, 0x0020AA84};

inline bool Present(u32 k) { return k != 2 && k != 6 && k != 12; }
inline u32 SizeOf(u32 k) { return 0x40 + 16 * k; }
inline u32 FileNumber(u32 k) { return Present(k) ? 1000 + 100 * k + 10 + k : kEmptyFile; }

// A MachineScreen2File: entries (id, bytes) in id list order; an offset word of -1 where asked.
struct Entry {
  u8 id;
  std::vector<u8> bytes;
  bool no_offset = false;
};
inline std::vector<u8> MakeFile(const std::vector<Entry>& entries) {
  std::vector<u8> f(96, 0);
  for (u32 i = 0; i < 10; ++i) f[6 + i] = i < entries.size() ? entries[i].id : 0xFF;
  for (u32 i = 0; i < entries.size(); ++i) {
    const u32 off = static_cast<u32>(f.size());
    const u32 len = static_cast<u32>(entries[i].bytes.size());
    const u32 o = entries[i].no_offset ? 0xFFFFFFFF : off;
    for (u32 b = 0; b < 4; ++b) {
      f[20 + 4 * i + b] = static_cast<u8>(len >> (8 * b));
      f[52 + 4 * i + b] = static_cast<u8>(o >> (8 * b));
    }
    f.insert(f.end(), entries[i].bytes.begin(), entries[i].bytes.end());
    while (f.size() % 16 != 0) f.push_back(0);
  }
  return f;
}
inline std::vector<u8> Pattern(u32 length, u8 seed) {
  std::vector<u8> v(length);
  for (u32 i = 0; i < length; ++i) v[i] = static_cast<u8>(seed + 7 * i);
  return v;
}
// The text block: two blank-padded fields at 0 and 41.
inline std::vector<u8> TextBlock(u32 k) {
  std::string t = "PART" + std::to_string(k) + " SHORT NAME";
  t.resize(41, ' ');
  t += "MAKER" + std::to_string(k) + " LTD";
  t.resize(120, ' ');
  if (k == 3) t[0] = ' ';  // a field that starts with a blank becomes empty
  return std::vector<u8>(t.begin(), t.end());
}
// The part file of category k: part data, pictures, models, text, as the category's steps need.
inline std::vector<Entry> EntriesOf(u32 k) {
  std::vector<Entry> e = {{0, Pattern(24, static_cast<u8>(16 * k))}};
  const u32 pictures = k == 4 ? 6 : k == 11 ? 2 : k == 7 ? 3 : 1;
  for (u32 p = 0; p < pictures; ++p) e.push_back({1, Pattern(32, static_cast<u8>(100 + 10 * k + p)), k == 7 && p == 1});
  if (k <= 3 || k >= 9) e.push_back({2, Pattern(40, static_cast<u8>(200 + k))});
  if (k >= 5 && k <= 9) e.push_back({0, Pattern(28, static_cast<u8>(50 + k))});
  if (k == 9) e.push_back({2, Pattern(44, static_cast<u8>(220 + k))});
  e.push_back({3, TextBlock(k)});
  return e;
}
inline std::vector<Entry> EmptyEntries() { return {{0, Pattern(20, 0xA0)}, {0, Pattern(24, 0xB0)}}; }

inline std::string Hex(const std::vector<u8>& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (u8 x : b) {
    s += d[x >> 4];
    s += d[x & 15];
  }
  return s;
}
inline std::vector<u8> BytesOfWords(const std::vector<u32>& w) {
  std::vector<u8> b;
  for (u32 x : w) {
    for (u32 i = 0; i < 4; ++i) b.push_back(static_cast<u8>(x >> (8 * i)));
  }
  return b;
}

struct Block {
  u32 address, size;
};

// The stand-ins: a poisoning bump allocator, the read (the file copied in, the completion word
// cleared), the free and the upload recording.
struct Parse {
  StandIns s;
  std::map<u32, std::vector<u8>> files;
  std::vector<Block> blocks;
  u32 next = kHeap;
  Parse() {
    s.Add(game::kAllocate, [this](lifted::Context& c) {
      const u32 size = static_cast<u32>(c.gpr[lifted::kA0]);
      const u32 a = size == 0x48000 ? kBuffer : next;  // the file buffer, freed by every step
      if (a != kBuffer) next += (size + 15) & ~15u;
      Poison(a, size);
      blocks.push_back({a, size});
      c.gpr[lifted::kV0] = a;
    });
    s.Add(game::kReadFile, [this](lifted::Context& c) {
      const u32 n = static_cast<u32>(c.gpr[lifted::kA0]);
      auto it = files.find(n);
      ASSERT_NE(it, files.end()) << "file " << n;
      PutBytes(static_cast<u32>(c.gpr[lifted::kA1]), it->second);
      Put32(game::kReadDone, 0);
      c.gpr[lifted::kV0] = 0;
    });
    s.Add(game::kHeapFree);
    s.Add(game::kUpload, StandIns::Returns(1));
  }
};

// The fixture: MenuDataBlock mdb current and both poisoned, slot record 2 selected with
// part 10 + k in category k (none in 2, 6 and 12), the two tables, the members' jump table, the
// record pairs at 0x2e, the counts and the parse's words 0.
inline void Lay(Parse& p, u32 mdb = game::kMenuDataBlock1) {
  Poison(game::kMenuDataBlock0, 2 * kMdbSize);
  Put32(game::kDataWord, mdb);
  Put8(mdb + 0xA43A, kSlotIndex);
  for (u32 k = 0; k < 14; ++k) {
    Put32(mdb + 0x8000 + 60 * kSlotIndex + 4 * k, Present(k) ? 10 + k : 0xFFFFFFFF);
    Put32(game::kPartFileBase + 4 * k, 1000 + 100 * k);
    Put32(game::kBlockSizes + 4 * k, SizeOf(k));
    Put32(game::kMemberTable + 4 * k, kMember[k]);
    if (Present(k)) p.files[FileNumber(k)] = MakeFile(EntriesOf(k));
  }
  p.files[kEmptyFile] = MakeFile(EmptyEntries());
  Poison(game::kPairs, game::kPairsEnd - game::kPairs, 0x2E);
  for (u32 a : {game::kParseFlag, game::kFileBuffer, game::kReadDone, game::kFirstModels, game::kSecondModels})
    Put32(a, 0);
  Put8(game::kLoadState, 0);
}

}  // namespace zo2zori::testing::screen2_parse
