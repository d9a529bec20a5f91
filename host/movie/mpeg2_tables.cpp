// The MPEG-2 code lookups: building a direct 16-bit lookup from a code table and its short
// 10-bit form, and the shared lookups, each built once on first use.
#include "host/movie/mpeg2_tables.h"

namespace zo2zori::mpeg2 {

// The trailing parentheses zero both arrays. An index that no code covers keeps length 0, which
// ShortCodes and ShortLookup test for.
Lookup::Lookup() : length_(new u8[kEntries]()), value_(new i32[kEntries]()) {}

// Places each code at the top of a 16-bit window and fills every index that starts with it, so one
// read decodes it whatever bits follow. Code 101 of length 3 leaves 13 spare bits and fills 0xA000
// to 0xBFFF. Lengths must be 1 to 16; were one code the prefix of another, the later row would
// overwrite the earlier.
void Lookup::Fill(const Vlc* rows, std::size_t count) {
  for (std::size_t r = 0; r < count; ++r) {
    const Vlc& row = rows[r];
    const unsigned spare = 16u - row.length;
    const u32 first = u32{row.code} << spare;
    const u32 span = 1u << spare;
    for (u32 k = 0; k < span; ++k) {
      length_[first + k] = row.length;
      value_[first + k] = row.value;
    }
  }
}

// The function-local static is built on the first call, and C++ makes that safe when several
// threads arrive together. The accessors below work the same way.
const Lookup& AddressIncrement() {
  static const Lookup lookup = Build(kAddressIncrement);
  return lookup;
}

const Lookup& BlockPattern() {
  static const Lookup lookup = Build(kBlockPattern);
  return lookup;
}

const Lookup& DcLuminance() {
  static const Lookup lookup = Build(kDcLuminance);
  return lookup;
}

const Lookup& DcChrominance() {
  static const Lookup lookup = Build(kDcChrominance);
  return lookup;
}

const Lookup& CoefficientsB14() {
  static const Lookup lookup = Build(kCoefficientsB14);
  return lookup;
}

const Lookup& CoefficientsB15() {
  static const Lookup lookup = Build(kCoefficientsB15);
  return lookup;
}

const Lookup& MotionCode() {
  static const Lookup lookup = Build(kMotionCode);
  return lookup;
}

namespace {

struct TypeLookups {
  Lookup i = Build(kTypeI);
  Lookup p = Build(kTypeP);
  Lookup b = Build(kTypeB);
  Lookup d = Build(kTypeD);
};

}  // namespace

const Lookup& MacroblockType(unsigned picture_coding_type) {
  static const TypeLookups lookups;
  switch (picture_coding_type) {
    case 2: return lookups.p;
    case 3: return lookups.b;
    case 4: return lookups.d;
    default: return lookups.i;
  }
}

ShortCodes::ShortCodes(const Lookup& table) {
  for (u32 i = 0; i < 1024; ++i) {
    // The ten index bits become the top of a 16-bit window with zeros below. For a code of at most
    // 10 bits those zeros do not affect the result.
    const u32 bits = i << 6;
    const u32 length = table.LengthAt(bits);
    const i32 value = table.ValueAt(bits);
    // A longer code depends on bits the index does not hold, so it is marked kLong, as is a
    // pattern without a code.
    if (length == 0 || length > 10) {
      entry[i] = kLong;
    } else if (value == kEndOfBlock) {
      entry[i] = kEnd | length;
    } else if (value == kCoefficientEscape) {
      entry[i] = kEscape | length;
    } else {
      // The length takes the low byte, the value's upper part starts at bit 8 and its low byte at
      // bit 16: length 6 with value 0x0503 gives 0x030506.
      entry[i] = length | static_cast<u32>(value >> 8) << 8 | static_cast<u32>(value & 255) << 16;
    }
  }
}

// Keeps a pointer to the full table, which must therefore outlive this object; the accessors below
// pass function-local statics.
ShortLookup::ShortLookup(const Lookup& table) : full(&table) {
  for (u32 i = 0; i < 1024; ++i) {
    const u32 length = table.LengthAt(i << 6);
    // An entry of 0 means the ten bits do not settle a code. Otherwise the length is the low byte
    // with the value above it: length 4 and value 5 give 0x504.
    entry[i] = length == 0 || length > 10 ? 0 : length | static_cast<u32>(table.ValueAt(i << 6)) << 8;
  }
}

const ShortCodes& ShortCoefficientsB14() {
  static const ShortCodes codes(CoefficientsB14());
  return codes;
}

const ShortCodes& ShortCoefficientsB15() {
  static const ShortCodes codes(CoefficientsB15());
  return codes;
}

const ShortLookup& ShortAddressIncrement() {
  static const ShortLookup lookup(AddressIncrement());
  return lookup;
}

const ShortLookup& ShortBlockPattern() {
  static const ShortLookup lookup(BlockPattern());
  return lookup;
}

const ShortLookup& ShortDcLuminance() {
  static const ShortLookup lookup(DcLuminance());
  return lookup;
}

const ShortLookup& ShortDcChrominance() {
  static const ShortLookup lookup(DcChrominance());
  return lookup;
}

const ShortLookup& ShortMotionCode() {
  static const ShortLookup lookup(MotionCode());
  return lookup;
}

const ShortLookup& ShortMacroblockType(unsigned picture_coding_type) {
  // The arguments 1 to 4 must match the cases of MacroblockType, and the switch below must map
  // them back in the same way.
  struct Types {
    ShortLookup i{MacroblockType(1)}, p{MacroblockType(2)}, b{MacroblockType(3)}, d{MacroblockType(4)};
  };
  static const Types types;
  switch (picture_coding_type) {
    case 2: return types.p;
    case 3: return types.b;
    case 4: return types.d;
    default: return types.i;
  }
}

}  // namespace zo2zori::mpeg2
