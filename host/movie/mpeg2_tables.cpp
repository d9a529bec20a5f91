// The MPEG-2 code lookups: building a direct 16-bit lookup from a code table, and the shared
// lookups, each built once on first use.
#include "host/movie/mpeg2_tables.h"

namespace zo2zori::mpeg2 {

Lookup::Lookup() : length_(new u8[kEntries]()), value_(new i32[kEntries]()) {}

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

}  // namespace zo2zori::mpeg2
