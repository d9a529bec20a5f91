// The register and field bits of a VU instruction word: upper words, lower FMAC words and the
// COP2 macro-mode words share them.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori::vu_fields {

inline u32 Fd(u32 word) { return (word >> 6) & 31; }
inline u32 Fs(u32 word) { return (word >> 11) & 31; }
inline u32 Ft(u32 word) { return (word >> 16) & 31; }
inline u32 Dest(u32 word) { return (word >> 21) & 15; }
inline u32 Fsf(u32 word) { return (word >> 21) & 3; }
inline u32 Ftf(u32 word) { return (word >> 23) & 3; }

}  // namespace zo2zori::vu_fields
