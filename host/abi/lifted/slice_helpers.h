// The small register, frame and memory helpers that translated slices written in the plain form
// share: 32-bit register values kept sign-extended, the stack frame opened and closed through sp,
// the return address of a call made from a guest instruction, and word reads and writes through
// the guest accessors. A slice takes them with `using namespace lifted::slice;`; a slice that
// declares a helper of the same name keeps its own (its declaration hides this one).
#pragma once

#include "generated/accessors.h"
#include "lifted/context.h"
#include "zo2zori/types.h"

namespace lifted::slice {

// ---- registers and the stack frame ----

inline u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }
inline u32 Lo(const Context& c, unsigned r) { return static_cast<u32>(c.gpr[r]); }
inline void Set(Context& c, unsigned r, u32 v) { c.gpr[r] = S32(v); }
inline u32 Sp(const Context& c) { return Lo(c, kSp); }
inline i32 V0(const Context& c) { return static_cast<i32>(Lo(c, kV0)); }
// ra of a call made from the guest instruction at site.
inline void Site(Context& c, u32 site) { Set(c, kRa, site + 8); }
inline void OpenFrame(Context& c, u32 bytes) { Set(c, kSp, Sp(c) - bytes); }
inline void CloseFrame(Context& c, u32 bytes) { Set(c, kSp, Sp(c) + bytes); }

// ---- guest memory ----

inline u32 R8(u32 a) { return static_cast<u32>(generated::ReadU8(a)); }
inline u32 R16(u32 a) { return static_cast<u32>(generated::ReadU16(a)); }
inline u32 R32(u32 a) { return static_cast<u32>(generated::ReadU32(a)); }
inline i32 RS32(u32 a) { return static_cast<i32>(generated::ReadU32(a)); }
inline u64 R64(u32 a) { return generated::ReadU64(a); }
inline void W8(u32 a, u32 v) { generated::Write8(a, v); }
inline void W16(u32 a, u32 v) { generated::Write16(a, v); }
inline void W32(u32 a, u32 v) { generated::Write32(a, v); }
inline void W64(u32 a, u64 v) { generated::Write64(a, v); }

}  // namespace lifted::slice
