// Motion vector components and dual-prime vectors.
#include "host/movie/mpeg2_vectors.h"

#include "host/movie/mpeg2_tables.h"

namespace zo2zori::mpeg2 {
i32 DecodeMvComponent(BitReader& reader, i32* predictor, u32 f_code, bool full_pel, bool field_vertical) {
  const u32 bits = reader.Peek16();
  // The motion codes by their first 10 bits (4 KiB that stay cached).
  const u32 entry = ShortMotionCode().entry[bits >> 6];
  u32 length = entry & 31;
  // The unsigned shift is enough because motion magnitudes run only from 0 to 16; the sign is a
  // separate stream bit.
  i32 magnitude = static_cast<i32>(entry >> 8);
  if (length == 0) {
    const Lookup& codes = MotionCode();
    length = codes.LengthAt(bits);
    if (length == 0) return *predictor;
    magnitude = codes.ValueAt(bits);
  }
  // Peeked bits may lie past the end of the stream, so a code that doesn't fit is dropped and the
  // predictor stays as it was.
  if (length > reader.BitsLeft()) {
    reader.Skip(length);  // to the end, with overrun
    return *predictor;
  }
  reader.Skip(length);
  const u32 r_size = f_code == 0 ? 0 : (f_code > 15 ? 14 : f_code - 1);
  i32 delta = 0;
  if (magnitude != 0) {
    const bool negative = reader.ReadBit();
    const i32 residual = r_size > 0 ? static_cast<i32>(reader.Read(r_size)) : 0;
    // With f_code 3 (r_size 2), magnitude 3 and residual 1 give 2 * 4 + 1 + 1 = 10.
    delta = (magnitude - 1) * (i32{1} << r_size) + residual + 1;
    if (negative) delta = -delta;
  }
  const i32 prediction = field_vertical ? (*predictor >> 1) : *predictor;
  const i32 high = 16 * (i32{1} << r_size);
  i32 vector = prediction + delta;
  // The delta never exceeds high in size, so one correction suffices for a prediction already in
  // range: with high 64, 60 + 10 = 70 wraps to -58.
  if (vector < -high) {
    vector += 2 * high;
  } else if (vector > high - 1) {
    vector -= 2 * high;
  }
  *predictor = field_vertical ? vector * 2 : vector;
  return full_pel ? vector * 2 : vector;
}

i32 ReadDualPrimeDifferential(BitReader& reader) {
  if (!reader.ReadBit()) return 0;
  return reader.ReadBit() ? -1 : 1;
}

void DecodeMotionVector(BitReader& reader, i32* predictor, const u32* f_codes, bool full_pel,
                        bool field_vertical, i32* vector, i32* dmvector) {
  // Each differential directly follows its component in the stream, so these four reads must keep
  // their order.
  vector[0] = DecodeMvComponent(reader, &predictor[0], f_codes[0], full_pel, false);
  dmvector[0] = ReadDualPrimeDifferential(reader);
  vector[1] = DecodeMvComponent(reader, &predictor[1], f_codes[1], full_pel, field_vertical);
  dmvector[1] = ReadDualPrimeDifferential(reader);
}

}  // namespace zo2zori::mpeg2
