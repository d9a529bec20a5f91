// The fixture of the second parameter list's text formatters, shared by their own tests and the
// list draw's chain test: the formatters with their jump tables, bodies and category tables, a
// random fixture of the fifteen category tables, a separate record, part records, object
// descriptor floats and name keys (with the limits the formatters read within), the C library
// run for real, and a stand-in for the object descriptor float (not translated yet). The lines
// the formatters write for a fixture come from the independent model 0020fa68_lines_model.py.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "tests/lifted/lifted_022/libc_kit.h"

namespace zo2zori::testing::second_list {

constexpr u32 kTableBytes = 4896, kOther = 0x01C30000;
constexpr u32 kParts = 0x01C40000, kDescriptors = 0x01C50000;

// A formatter, its jump table, its bodies in address order (the words of the table) and its own
// category table (and t0, for categories 10 and 11).
struct Formatter {
  u32 address, table;
  std::vector<u32> bodies;
  u32 own = 0, size = 0, t0 = 0;
};
inline const std::vector<Formatter>& Formatters() {
  static const std::vector<u32> v1 = {0x210384, 0x2103AC, 0x2103E0, 0x2103EC, 0x210408,
                                      0x210424, 0x210440, 0x210470, 0x2104A4, 0x2104EC};
  // Every body but 0x2108EC, which the others reach as their tail.
  static const std::vector<u32> v0 = {0x210564, 0x21058C, 0x2105C0, 0x2105CC, 0x2105D8, 0x210618,
                                      0x210650, 0x210688, 0x210708, 0x210754, 0x21078C, 0x2107D0,
                                      0x210808, 0x210874, 0x2108AC, 0x21090C};
  static const std::vector<u32> v34 = {0x210984, 0x2109AC, 0x2109EC, 0x2109F8, 0x210A14, 0x210A3C};
  static const std::vector<u32> v2 = {0x210AB4, 0x210ADC, 0x210B1C, 0x210B28, 0x210B44, 0x210B60};
  static const std::vector<u32> c12 = {0x20FF04, 0x20FF2C, 0x20FF68, 0x20FF74, 0x20FF80, 0x20FFC8,
                                       0x210008, 0x210048, 0x2100D0, 0x210124, 0x210164, 0x2101B0,
                                       0x2101F0, 0x21026C, 0x2102AC, 0x210314};
  // clang-format off
  static const std::vector<Formatter> all = {
      {0x0020FEC0, 0x00435E90, c12, 0x422920, 144},
      {0x00210338, 0x00435ED0, v1, 0x4226A0, 160, 0x4226A0},
      {0x00210338, 0x00435ED0, v1, 0x4227E0, 160, 0x4227E0},
      {0x00210518, 0x00435F00, v0, 0x4226A0, 160, 0x4226A0},
      {0x00210518, 0x00435F00, v0, 0x4227E0, 160, 0x4227E0},
      {0x00210938, 0x00435F40, v34, 0x4226A0, 160, 0x4226A0},
      {0x00210938, 0x00435F40, v34, 0x4227E0, 160, 0x4227E0},
      {0x00210A68, 0x00435F60, v2, 0x4226A0, 160, 0x4226A0},
      {0x00210A68, 0x00435F60, v2, 0x4227E0, 160, 0x4227E0},
      {0x0020FA68, 0x00435E30, {0x20FAA4, 0x20FACC, 0x20FAF8, 0x20FB04, 0x20FB20, 0x20FB50, 0x20FB80, 0x20FBB0,
                                0x20FBE0, 0x20FC20, 0x20FC68}, 0x422A40, 176},
      {0x0020FC88, 0x00435E60, {0x20FCC4, 0x20FCEC, 0x20FD18, 0x20FD24, 0x20FD40, 0x20FD70, 0x20FDA0, 0x20FDD0,
                                0x20FE00, 0x20FE54, 0x20FE9C}, 0x422A40, 176},
      {0x00210B88, 0x00435F80, {0x210BC4, 0x210BEC, 0x210C3C, 0x210C48, 0x210C64, 0x210C94, 0x210CC4}, 0x422580, 144},
      {0x00210CE8, 0x00435FA0, {0x210D28, 0x210D50, 0x210D94, 0x210DA0, 0x210DAC, 0x210DEC, 0x210E74, 0x210EC8,
                                0x210F08, 0x210F38, 0x210F68, 0x210FE4, 0x211024, 0x21108C},
       0x422580, 144},
      {0x002110B0, 0x00435FE0, {0x2110F0, 0x211118, 0x211134, 0x211140, 0x21114C, 0x21118C, 0x2111CC, 0x211254,
                                0x211298, 0x2112D8, 0x211324, 0x2113A0, 0x2113E0, 0x211420, 0x211484},
       0x422580, 144},
      {0x002114A8, 0x00436020, {0x2114EC, 0x211514, 0x211550, 0x21155C, 0x211568, 0x2115B0, 0x2115E8, 0x211628,
                                0x2116B0, 0x211704, 0x211744, 0x211790, 0x2117D0, 0x21184C, 0x21188C, 0x2118F4},
       0x422460, 144},
      {0x00211918, 0x00436060, {0x211954, 0x211988, 0x211994, 0x2119B0, 0x2119E0, 0x211A10}, 0x422340, 144},
      {0x00211A30, 0x00436080, {0x211A6C, 0x211AA0, 0x211ABC, 0x211AEC, 0x211B1C, 0x211B4C, 0x211B7C}, 0x422220, 144},
      {0x00211BA0, 0x004360A0, {0x211BE4, 0x211C0C, 0x211C18, 0x211C34, 0x211C64, 0x211CC0, 0x211D18, 0x211D60,
                                0x211DC8, 0x211E60, 0x211E90, 0x211EC0}, 0x422080, 208},
      {0x00211EE8, 0x004360D0, {0x211F24, 0x211F58, 0x211F64, 0x211F80, 0x211FB0, 0x211FE0, 0x212028}, 0x421F60, 144},
      {0x00212048, 0x004360F0, {0x212090, 0x2120B8, 0x2120C4, 0x2120D0, 0x2120DC, 0x2120E8, 0x2120F4, 0x212124,
                                0x212154, 0x212184, 0x2121B4, 0x2121E8, 0x212218, 0x21226C, 0x21229C, 0x2122B8},
       0x421DC0, 208},
      {0x002122E0, 0x00436130, {0x212328, 0x212338, 0x212344, 0x212350, 0x21235C, 0x212368, 0x212374,
                                0x2123B4, 0x2123F8, 0x212428, 0x212458, 0x212488, 0x2124E8, 0x21252C,
                                0x212570, 0x2125A0, 0x2125E0, 0x212628, 0x212680, 0x2126CC, 0x2126E8}, 0x4219A0, 160},
      {0x00212710, 0x00436190, {0x212750, 0x212784, 0x212790, 0x21279C, 0x2127A8, 0x2127B4, 0x2127C0, 0x2127F0,
                                0x212820, 0x212850, 0x212880, 0x2128B0, 0x2128E0, 0x212910, 0x21292C}, 0x421AE0, 176},
      {0x00212950, 0x004361D0, {0x212990, 0x2129B8, 0x2129C4, 0x2129D0, 0x2129DC, 0x2129E8, 0x2129F4, 0x212A40,
                                0x212A70, 0x212AA0, 0x212AD0, 0x212AEC}, 0x421C40, 192},
      {0x00212B10, 0x00436200, {0x212B54, 0x212B7C, 0x212B88, 0x212B94, 0x212BA0, 0x212BD0, 0x212C10, 0x212C50,
                                0x212CC4, 0x212D08, 0x212D48, 0x212D94, 0x212DD4, 0x212E14, 0x212EAC, 0x212EFC,
                                0x212F18}, 0x421C40, 192},
      {0x00212F38, 0x00436250, {0x212F78, 0x212FA0, 0x212FAC, 0x212FB8, 0x212FC4, 0x212FF4, 0x213024, 0x21305C,
                                0x21308C, 0x2130BC, 0x213108, 0x213138, 0x213168, 0x213184}, 0x421C40, 192},
      {0x002131A8, 0, {}},
  };
  // clang-format on
  return all;
}

inline void LayTables() {
  for (const Formatter& f : Formatters()) {
    for (u32 k = 0; k < f.bodies.size(); ++k) Put32(f.table + 4 * k, f.bodies[k]);
  }
}

// The C library for real, with the data it reads laid (the library's own test kit).
inline void UseLibrary() {
  libc::PutReent();
  libc::PutEngineData();
  libc::PutConversionData();
  libc::PutEmptyAllocator();
  UseGameFunctions();
  libc::UseForeignModels();
}

// The name records: record keys[k] keyed k, the others keyed 1000 + n; texts "N<n>".
inline void LayNames(const std::map<u32, u32>& keys) {
  for (u32 i = 0; i < 512; ++i) {
    u32 key = 1000 + i;
    for (const auto& [k, n] : keys) {
      if (n == i) key = k;
    }
    Put32(game::kNames + 44 * i, key);
    PutString(game::kNames + 44 * i + 4, "N" + std::to_string(i));
  }
}

inline const u32 kFloatCases[] = {Bits(2.9f),   Bits(-2.9f),  Bits(0.5f),  Bits(3.0e9f), Bits(-3.0e9f), 0x00000001,
                           0x7FC00000,   0xFF800000,   Bits(-0.7f), Bits(1.0e10f), Bits(100.0f), Bits(-1.5e6f)};

struct Fixture {
  std::vector<u8> tables = std::vector<u8>(kTableBytes), other = std::vector<u8>(176);
  std::map<u32, u32> keys;  // key -> its record
  std::vector<u8> parts = std::vector<u8>(512);
  u32 floats[4] = {};
};

inline void SetWord(std::vector<u8>& v, u32 o, u32 x) {
  for (u32 k = 0; k < 4; ++k) v[o + k] = static_cast<u8>(x >> (8 * k));
}

inline Fixture Make(u32 seed) {
  std::mt19937 random(seed);
  Fixture f;
  for (u8& b : f.tables) b = static_cast<u8>(random());
  for (u8& b : f.other) b = static_cast<u8>(random());
  for (u32 side = 0; side < 2; ++side) {
    const u32 r = 0x422A40 - game::kPairs + 176 * side;
    // A divisor of 384120 never 0 here (the trap has its own test); the floats from the cases.
    f.tables[r + 130] = static_cast<u8>(1 + random() % 255);
    SetWord(f.tables, r + 172, kFloatCases[random() % 12]);
    SetWord(f.tables, 160 * side + 144, kFloatCases[random() % 12]);
    SetWord(f.tables, 0x421C40 - game::kPairs + 192 * side + 188, kFloatCases[random() % 12]);
  }
  // Part records 0-3, naming object descriptors 0-3.
  for (u8& b : f.parts) b = static_cast<u8>(random());
  for (u32 i = 0; i < 4; ++i) {
    f.parts[128 * i + 1] = static_cast<u8>(random() % 4);
    if (random() % 3 == 0) f.parts[128 * i + 17] = 0;
    if (random() % 3 == 0) f.parts[128 * i + 26] = f.parts[128 * i + 27] = 0;
    f.floats[i] = kFloatCases[random() % 12];
  }
  for (u32 side = 0; side < 2; ++side) {
    const u32 g = 0x422080 - game::kPairs + 208 * side + 144;
    for (u32 k = 0; k < 4; ++k) SetWord(f.tables, g + 16 * k, kFloatCases[random() % 12]);
    if (random() % 2 != 0) f.tables[g - 144 + 129] = 0;
    f.tables[0x421F60 - game::kPairs + 144 * side + 130] = static_cast<u8>(1 + random() % 255);
    if (random() % 2 != 0) f.tables[0x421DC0 - game::kPairs + 208 * side + 136] = static_cast<u8>(3 + random() % 2);
    const u32 s = 0x421C40 - game::kPairs + 192 * side;
    f.tables[s + 156] = static_cast<u8>(random() % 4);
    f.tables[s + 157] = 0;
    const u32 nine = 0x422580 - game::kPairs + 144 * side;  // category 9: the part index
    f.tables[nine + 136] = static_cast<u8>(random() % 4);
    f.tables[nine + 137] = 0;
    if (random() % 2 != 0) f.tables[nine + 128] = static_cast<u8>(random() % 5);
    for (u32 table : {0x4226A0u, 0x4227E0u}) {
      const u32 r = table - game::kPairs + 160 * side;
      f.tables[r + 130] = static_cast<u8>(random() % 16);
      f.tables[r + 131] = 0;
      f.tables[r + 132] = static_cast<u8>(random() % 4);
      f.tables[r + 133] = 0;
      SetWord(f.tables, r + 144, kFloatCases[random() % 12]);
    }
    const u32 twelve = 0x422920 - game::kPairs + 144 * side;
    f.tables[twelve + 130] = static_cast<u8>(random() % 16);
    f.tables[twelve + 131] = 0;
    f.tables[twelve + 132] = static_cast<u8>(random() % 4);
    f.tables[twelve + 133] = 0;
    const u32 e = 0x422460 - game::kPairs + 144 * side;  // category 8: key 7's offset and the part index
    f.tables[e + 130] = static_cast<u8>(random() % 16);
    f.tables[e + 131] = 0;
    f.tables[e + 132] = static_cast<u8>(random() % 4);
    f.tables[e + 133] = 0;
  }
  // Name indexes stay inside the 512 records: key 9 offset by any s8, keys 14 and 15 by any u8,
  // the others by 0 to 16; each key's record is a different one.
  const u32 bases[][2] = {{9, 128}, {14, 0}, {15, 0}, {17, 0}, {7, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {16, 0}};
  std::vector<bool> used(512);
  for (const auto& [key, low] : bases) {
    u32 n = low + random() % 240;
    while (used[n]) ++n;
    used[n] = true;
    f.keys[key] = n;
  }
  return f;
}

inline std::string Hex(const std::vector<u8>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (u8 b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// The object descriptor float as the routine gives it: f0 = f32 +40 of descriptor u8 a0 + 1.
inline void AddObjectFloat(StandIns& s) {
  s.Add(game::kObjectFloat, [](lifted::Context& c) {
    const u32 table = Get32(game::kDescriptorTable);
    const u32 d = table + 256 * Get8(static_cast<u32>(c.gpr[lifted::kA0]) + 1);
    c.fpr[0] = Get32(d + 40);
    c.gpr[lifted::kV0] = d;
    c.gpr[lifted::kV1] = table;
  });
}

// The model's lines for a fixture: address side record line v0 and the text's characters.
inline std::vector<std::vector<u32>> ModelLines(const Fixture& f) {
  std::string keys;
  for (const auto& [k, n] : f.keys) keys += (keys.empty() ? "" : ",") + std::to_string(k) + "=" + std::to_string(n);
  std::string floats;
  for (u32 x : f.floats) floats += (floats.empty() ? "" : ",") + Hex({u8(x >> 24), u8(x >> 16), u8(x >> 8), u8(x)});
  const std::string command =
      "c " + Hex(f.tables) + " " + Hex(f.other) + " " + keys + " " + Hex(f.parts) + " " + floats;
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_014/0020fa68_lines_model.py",
                   command + "\\n");
}

// The fixture in guest memory with the format texts and the formatters' jump tables.
inline void LayFixture(const Fixture& f) {
  PutBytes(game::kPairs, f.tables);
  PutBytes(kOther, f.other);
  LayNames(f.keys);
  PutBytes(kParts, f.parts);
  Put32(game::kPartDataWord, kParts);
  Put32(game::kDescriptorTable, kDescriptors);
  for (u32 i = 0; i < 4; ++i) Put32(kDescriptors + 256 * i + 40, f.floats[i]);
  PutString(game::kRowNumberFormat, "[%5d]");
  PutString(game::kZeroFormat, "%s");
  PutString(game::kZeroText, "none");
  PutString(0x00440D10, "on");
  PutString(0x00440D18, "off");
  LayTables();
}

}  // namespace zo2zori::testing::second_list
