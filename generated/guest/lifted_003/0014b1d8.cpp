// Machine effect attachments and stage collision routines of the game (guest 0x14b1d8-0x14ea17),
// translated: the random draws and approach step of an attachment instance, its creation,
// per-frame advance, placement, reset and copy; the attachment profiles built from the effect
// descriptor rows or the default templates; the rotating attachment sets with their mirrors; the
// attachment holders with their periodic spawns; the stage wall sweep and its shifted variant,
// which push a moved body out of the stage's walls; the three stage ground probes, the ground
// height search and the vertical stage probe; the body overlap probes against the machines and
// units; the line-of-sight clip; and the ramped mover steps with the empty and zero-returning
// routines that the game reaches only through routine addresses in its data.
//
// How these functions are written:
//  - The ground probes, the vertical probe and the sight clip call from the game's call sites. The
//    other routines' sites are not known: an attachment routine's calls stand at its entry + 8 on,
//    8 bytes apart, in the order they are written (a call inside a loop keeps its site); a wall
//    sweep, the height search and a body probe give each call instruction one site of its own,
//    entry + 8 on in the order of their steps. The holder restart,
//    16 bytes long, jumps into the instance reset as its last act (ra unchanged).
//  - Loop heads: the ground probes, the vertical probe and the sight clip charge their known heads
//    at every arrival (block, vertex batch, single vertex, strip, triangle; the sight clip also the
//    plane-distance step of each triangle whose slope leaves the parallel band).
//  - Running values live where the game's code puts them: a ground probe keeps its top in f20 (the
//    flagged-strip probe: the top in f21, its threshold in f20), the height search its best y in
//    f20, the vertical probe its smallest y in f20, the upward and downward body probes their best
//    y in f20 and the push-outs the current table's margin in f20; each saves the register's entry
//    value in its frame (sp+0xB0 and sp+0xB8; the body probes at the old sp - 16) and gives it
//    back on return. The frame words the game's code keeps (result address, block count, next
//    block's index and address, start and output addresses, the sight clip's work vectors) are kept
//    at its offsets.
//  - A routine that calls keeps ra in its guest frame: the attachment routines at sp+0 of a 16-byte
//    frame, or one large enough for the locals the game's code places there (a Matrix4 at sp+16 and
//    a second at sp+80, the random scale targets at sp+16; the spawning holder keeps its matrix at
//    sp+32, ra at sp+96 and the spawn's two stack argument slots at sp+0 and sp+8); the stage tests
//    at sp+0xA0 or sp+0xB0 of their 0xC0-byte frames, the sight clip at sp+0xE0 of its 240 bytes;
//    the body probes, which write no other register to the frame, in no frame word.
//  - Vector work VU0's macro operations; the constants of the game's data (thresholds, divisors,
//    margins, bands, the templates, the descriptor table, the base matrix) are read from their
//    guest addresses at every use.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Guest data.
constexpr u32 kProfileTemplate = 0x003c9020;  // 80 bytes
constexpr u32 kPairTemplate = 0x003c8f70;     // 176 bytes
constexpr u32 kRandomDivisor = 0x0043dc08, kSignedRandomDivisor = 0x0043dc0c;
constexpr u32 kResetThreshold = 0x0043dc10, kFlickerThreshold = 0x0043dc14;

constexpr u32 kOne = 0x3f800000, kAlphaFull = 0x43000000;

// A routine's frame that keeps ra at sp+0 (or at ra_at), and its call sites from entry + 8 on.
class Calls {
 public:
  Calls(Context& c, u32 entry, u32 bytes, u32 ra_at = 0) : sites(entry + 8), c_(c), frame_(c, bytes) {
    W64(frame_.Sp() + ra_at, c.gpr[lifted::kRa]);
  }
  u32 Sp() const { return frame_.Sp(); }
  void Call(u32 site, u32 target, std::initializer_list<u32> args = {}) { CallArgs(c_, site, target, args); }
  // A call with f12 (and f13) set.
  void CallF(u32 site, u32 target, std::initializer_list<u32> args, u32 f12, u32 f13 = 0, bool with_f13 = false) {
    c_.fpr[12] = f12;
    if (with_f13) c_.fpr[13] = f13;
    Call(site, target, args);
  }

  CallSites sites;

 private:
  Context& c_;
  Frame frame_;
};

// The descriptor row of type t, when 1 <= t <= 255.
bool HasRow(u32 t) { return t - 1 <= 254; }
// game::kDescriptorWord: word: the effect descriptor rows, 256 bytes each
u32 Row(u32 t) { return R32(game::kDescriptorWord) + t * 256; }

// A block copy with 64-bit loads and stores.
void CopyDoublewords(u32 to, u32 from, u32 bytes) {
  for (u32 i = 0; i < bytes; i += 8) W64(to + i, R64(from + i));
}

}  // namespace

// ============================================================================================
// Attachment instances
// ============================================================================================

// f0 = a random value from f12 = a toward f13 = b: a + (r & 0x7FF) * (b - a) / divisor.
void F_0014B1D8(lifted::Context& c) {
  const u32 a = c.fpr[12];
  const u32 d = generated::FloatSub(c.fpr[13], a);
  if (IsZero(d)) {
    c.fpr[0] = a;
    return;
  }
  Calls calls(c, game::kRandomToward, 16);
  calls.Call(calls.sites.At(0), game::kRandom);
  const u32 r = generated::FloatFromInt(Lo(c, kV0) & 0x7ff);
  const u32 q = generated::FloatDiv(generated::FloatMul(r, d), R32(kRandomDivisor));
  c.fpr[0] = generated::FloatAdd(a, q);
}

// f0 = a random magnitude between f12 and f13 with a random sign: one draw for the magnitude
// unless the bounds are equal, then one for the sign.
void F_0014B248(lifted::Context& c) {
  u32 lo = c.fpr[12], hi = c.fpr[13];
  if (FloatBelow(hi, lo)) {
    const u32 t = lo;
    lo = hi;
    hi = t;
  }
  const u32 d = generated::FloatSub(hi, lo);
  Calls calls(c, 0x0014B248, 16);
  u32 m = lo;
  if (!IsZero(d)) {
    calls.Call(calls.sites.At(0), game::kRandom);
    const u32 r = generated::FloatFromInt(Lo(c, kV0) & 0x7ff);
    m = generated::FloatAdd(lo, generated::FloatDiv(generated::FloatMul(r, d), R32(kSignedRandomDivisor)));
  }
  calls.Call(calls.sites.At(1), game::kRandom);
  c.fpr[0] = (Lo(c, kV0) & 0x100) != 0 ? m : generated::FloatNeg(m);
}

// The approach step: the f32 at a0 moves by f13 times its distance to f12; f0 = the new value.
void F_0014B2E0(lifted::Context& c) {
  const u32 at = Lo(c, kA0);
  const u32 x = R32(at);
  const u32 t = generated::FloatMul(c.fpr[13], generated::FloatSub(c.fpr[12], x));
  const u32 v = generated::FloatAdd(x, t);
  W32(at, v);
  c.fpr[0] = v;
}

// Creates the instance a0 from the profile a1 and its effect object; v0 = the effect object or 0.
void F_0014B2F8(lifted::Context& c) {
  const u32 inst = Lo(c, kA0), prof = Lo(c, kA1);
  Calls calls(c, game::kCreateInstance, 16);
  W8(inst + 0, 0);
  W32(inst + 4, prof);
  W32(inst + 16, R32(prof + 0));
  W32(inst + 20, R32(prof + 4));
  W32(inst + 24, R32(prof + 8));
  W32(inst + 28, 0);
  W32(inst + 32, 0);
  W32(inst + 36, 0);
  W32(inst + 40, 0);
  W32(inst + 44, kOne);
  calls.Call(calls.sites.At(0), game::kMatrixCopy, {inst + 48, game::kBaseMatrix});
  calls.Call(calls.sites.At(1), game::kAttached, {R32(prof + 12), inst + 16, inst + 48});
  const u32 e = Lo(c, kV0);
  W32(inst + 8, e);
  Set(c, kV0, e);
}

// One frame of the instance a0 with the active flag a1: alpha, scale and flicker flag; v0 = the
// flicker flag after the step.
void F_0014B390(lifted::Context& c) {
  const u32 inst = Lo(c, kA0);
  const bool active = Lo(c, kA1) != 0;
  const u32 prof = R32(inst + 4);
  Calls calls(c, game::kAdvance, 32);
  const u32 drawn = calls.Sp() + 16;  // the random targets x, y, z
  u32 rate = 0;
  u32 targets = 0;  // address of the three targets
  if (active) {
    if (FloatBelow(R32(inst + 28), R32(kResetThreshold))) {
      W32(inst + 32, 0);
      W32(inst + 44, kOne);
      W32(inst + 36, 0);
      W32(inst + 40, 0);
    }
    calls.CallF(calls.sites.At(0), game::kApproach, {inst + 28}, kAlphaFull, R32(prof + 72), true);
    rate = R32(prof + 64);
    if (R8(inst + 0) != 0) {
      for (u32 i = 0; i < 3; ++i) {
        calls.CallF(calls.sites.At(1), game::kRandomToward, {}, R32(prof + 48 + 4 * i), R32(prof + 16 + 4 * i), true);
        W32(drawn + 4 * i, c.fpr[0]);
      }
      targets = drawn;
    } else {
      targets = prof + 16;
    }
  } else {
    calls.CallF(calls.sites.At(2), game::kApproach, {inst + 28}, 0, R32(prof + 76), true);
    rate = R32(prof + 68);
    targets = prof + 32;
  }
  for (u32 i = 0; i < 3; ++i)
    calls.CallF(calls.sites.At(3), game::kApproach, {inst + 32 + 4 * i}, R32(targets + 4 * i), rate, true);
  if (active && R8(inst + 0) == 0) {
    const u32 d = generated::FloatSub(R32(inst + 32), R32(prof + 28));
    if (FloatAtMost(d, R32(kFlickerThreshold))) W8(inst + 0, 1);
  }
  Set(c, kV0, R8(inst + 0));
}

// Resets the instance a0: alpha 0, scale (0, 0, 0, 1.0), and the same on its effect object.
void F_0014B500(lifted::Context& c) {
  const u32 inst = Lo(c, kA0);
  W32(inst + 44, kOne);
  W32(inst + 28, 0);
  W32(inst + 32, 0);
  W32(inst + 36, 0);
  W32(inst + 40, 0);
  const u32 e = R32(inst + 8);
  if (e != 0) {
    W32(e + 188, 0);
    StoreQuad(e + 160, LoadQuad(inst + 32));
  }
}

// Copies the scale and then the colour with alpha of the instance a1 to the instance a0.
void F_0014B540(lifted::Context& c) {
  const u32 to = Lo(c, kA0), from = Lo(c, kA1);
  Calls calls(c, game::kCopyLook, 16);
  calls.Call(calls.sites.At(0), game::kCopyQuadword, {to + 32, from + 32});
  calls.Call(calls.sites.At(1), game::kCopyQuadword, {to + 16, from + 16});
}

// Places the instance a0 from the matrix a1: rows 0-2 scaled by the instance's scale, row 3
// copied; the colour goes to the effect object.
void F_0014B580(lifted::Context& c) {
  const u32 inst = Lo(c, kA0), m = Lo(c, kA1);
  Calls calls(c, game::kPlace14B580, 16);
  calls.Call(calls.sites.At(0), game::kCopyQuadword, {inst + 96, m + 48});
  for (u32 i = 0; i < 3; ++i)
    calls.CallF(calls.sites.At(1), game::kScale, {inst + 48 + 16 * i, m + 16 * i}, R32(inst + 32 + 4 * i));
  const u32 e = R32(inst + 8);
  if (e != 0) calls.Call(calls.sites.At(2), game::kCopyQuadword, {e + 176, inst + 16});
}

// ============================================================================================
// Attachment profiles
// ============================================================================================

// Fills the profile a0 from the descriptor row of type a1, or from the template; v0 = the row or 0.
void F_0014B5F8(lifted::Context& c) {
  const u32 prof = Lo(c, kA0), t = Lo(c, kA1);
  Calls calls(c, game::kProfile, 16);
  if (!HasRow(t)) {
    calls.Call(calls.sites.At(0), game::kCopyProfileTemplate, {prof});
    Set(c, kV0, 0);
    return;
  }
  const u32 row = Row(t);
  W32(prof + 0, R32(row + 32));
  W32(prof + 4, R32(row + 36));
  W32(prof + 8, R32(row + 40));
  W32(prof + 12, R16(row + 12));
  calls.Call(calls.sites.At(1), game::kCopyQuadword, {prof + 16, row + 80});
  calls.Call(calls.sites.At(2), game::kCopyQuadword, {prof + 48, row + 96});
  calls.Call(calls.sites.At(3), game::kCopyQuadword, {prof + 32, row + 112});
  W32(prof + 64, R32(row + 48));
  W32(prof + 68, R32(row + 52));
  W32(prof + 72, R32(row + 56));
  W32(prof + 76, R32(row + 60));
  Set(c, kV0, row);
}

// Copies the 80-byte profile template to a0.
void F_0014B6B0(lifted::Context& c) { CopyDoublewords(Lo(c, kA0), kProfileTemplate, 80); }

// Fills the profile pair a0 from the rows of types a1 and a1 + 1; v0 = 1, or 0 with the template.
void F_0014B708(lifted::Context& c) {
  const u32 pair = Lo(c, kA0), t = Lo(c, kA1);
  Calls calls(c, 0x0014B708, 16);
  calls.Call(calls.sites.At(0), game::kProfile, {pair + 16, t});
  const u32 first = Lo(c, kV0);
  if (first != 0) {
    calls.Call(calls.sites.At(1), game::kProfile, {pair + 96, t + 1});
    const u32 second = Lo(c, kV0);
    if (second != 0) {
      W32(pair + 0, R32(first + 128));
      W32(pair + 4, R32(second + 128));
      Set(c, kV0, 1);
      return;
    }
  }
  calls.Call(calls.sites.At(2), game::kCopyPairTemplate, {pair});
  Set(c, kV0, 0);
}

// Copies the 176-byte profile pair template to a0.
void F_0014B788(lifted::Context& c) { CopyDoublewords(Lo(c, kA0), kPairTemplate, 176); }

// Copies the red, green and blue of both profiles of the pair a1 to the pair a0.
void F_0014B7E0(lifted::Context& c) {
  const u32 to = Lo(c, kA0), from = Lo(c, kA1);
  for (u32 off : {16u, 20u, 24u, 96u, 100u, 104u}) W32(to + off, R32(from + off));
}

// ============================================================================================
// Rotating attachment sets
// ============================================================================================

// Creates the set a0 from the profile pair a1, placed by the parent matrix a2 and the local a3.
void F_0014B818(lifted::Context& c) {
  const u32 set = Lo(c, kA0), pair = Lo(c, kA1), parent = Lo(c, kA2), local = Lo(c, kA3);
  Calls calls(c, 0x0014B818, 80);
  const u32 t = calls.Sp() + 16;
  W32(set + 0, 0);
  W32(set + 4, 0);
  W32(set + 16, parent);
  W32(set + 20, local);
  W32(set + 8, R32(pair + 0));
  W32(set + 12, R32(pair + 4));
  calls.Call(calls.sites.At(0), game::kProduct, {t, parent, local});
  for (u32 k = 0; k < 2; ++k) {
    calls.Call(calls.sites.At(1), game::kCreateInstance, {set + 256 + 112 * k, pair + 96});
    calls.Call(calls.sites.At(2), game::kCreateInstance, {set + 32 + 112 * k, pair + 16});
    calls.Call(calls.sites.At(3), game::kMatrixCopy, {set + 304 + 112 * k, t});
    calls.Call(calls.sites.At(4), game::kMatrixCopy, {set + 80 + 112 * k, t});
  }
}

// Restarts the set a0: both pairs faded out at once.
void F_0014B8F0(lifted::Context& c) {
  const u32 set = Lo(c, kA0);
  Calls calls(c, game::kAttachmentReset, 16);
  calls.Call(calls.sites.At(0), game::kReset, {set + 256});
  calls.Call(calls.sites.At(1), game::kCopyLook, {set + 368, set + 256});
  calls.Call(calls.sites.At(2), game::kReset, {set + 32});
  calls.Call(calls.sites.At(3), game::kCopyLook, {set + 144, set + 32});
}

// One frame of the set a0 with the active flag a1: spin, advance, place.
void F_0014B950(lifted::Context& c) {
  const u32 set = Lo(c, kA0), flag = Lo(c, kA1);
  Calls calls(c, game::kLeadUpdate, 16);
  calls.CallF(calls.sites.At(0), game::kWrappedSum, {}, R32(set + 0), R32(set + 8), true);
  W32(set + 0, c.fpr[0]);
  calls.CallF(calls.sites.At(1), game::kWrappedSum, {}, R32(set + 4), R32(set + 12), true);
  W32(set + 4, c.fpr[0]);
  calls.Call(calls.sites.At(2), game::kAdvance, {set + 32, flag});
  calls.Call(calls.sites.At(3), game::kCopyLook, {set + 144, set + 32});
  calls.Call(calls.sites.At(4), game::kAdvance, {set + 256, flag});
  calls.Call(calls.sites.At(5), game::kCopyLook, {set + 368, set + 256});
  calls.CallF(calls.sites.At(6), game::kPlacePair, {set, set + 32}, R32(set + 0));
  calls.CallF(calls.sites.At(7), game::kPlacePair, {set, set + 256}, R32(set + 4));
}

// One frame of the mirror set a0 of the set a1: negated angles, the source's looks, own placement.
void F_0014BA00(lifted::Context& c) {
  const u32 mirror = Lo(c, kA0), source = Lo(c, kA1);
  Calls calls(c, game::kFollower, 16);
  W32(mirror + 0, generated::FloatNeg(R32(source + 0)));
  W32(mirror + 4, generated::FloatNeg(R32(source + 4)));
  for (u32 off : {32u, 144u, 256u, 368u}) calls.Call(calls.sites.At(0), game::kCopyLook, {mirror + off, source + off});
  calls.CallF(calls.sites.At(1), game::kPlacePair, {mirror, mirror + 32}, R32(mirror + 0));
  calls.CallF(calls.sites.At(2), game::kPlacePair, {mirror, mirror + 256}, R32(mirror + 4));
}

// Places the pair of instances a1 and a1 + 112 of the set a0, turned about z by f12 and by -f12.
void F_0014BAA8(lifted::Context& c) {
  const u32 set = Lo(c, kA0), inst = Lo(c, kA1), angle = c.fpr[12];
  Calls calls(c, game::kPlacePair, 144);
  const u32 r = calls.Sp() + 16, t = calls.Sp() + 80;
  for (u32 k = 0; k < 2; ++k) {
    calls.CallF(calls.sites.At(0), game::kRotZ, {r, game::kBaseMatrix}, k == 0 ? angle : generated::FloatNeg(angle));
    calls.Call(calls.sites.At(1), game::kProduct, {r, R32(set + 20), r});
    calls.Call(calls.sites.At(2), game::kProduct, {t, R32(set + 16), r});
    calls.Call(calls.sites.At(3), game::kPlace14B580, {inst + 112 * k, t});
  }
}

// ============================================================================================
// Attachment holders
// ============================================================================================

namespace {

// The instance of the holder h created from the profile prof by the call at site; v0 = its effect
// object, whose byte +40 is cleared.
void CreateHolderInstance(Context& c, Calls& calls, u32 site, u32 h, u32 prof) {
  calls.Call(site, game::kCreateInstance, {h + 16, prof});
  const u32 e = R32(h + 24);
  if (e != 0) W8(e + 40, 0);
  Set(c, kV0, e);
}

// Advance the holder's instance with the flag and place it from local then parent: three calls
// at first, first + 8 and first + 16.
void AdvanceAndPlace(Calls& calls, u32 first, u32 h, u32 flag, u32 t) {
  calls.Call(first, game::kAdvance, {h + 16, flag});
  calls.Call(first + 8, game::kProduct, {t, R32(h + 8), R32(h + 12)});
  calls.Call(first + 16, game::kPlace14B580, {h + 16, t});
}

}  // namespace

// Creates the holder a0 from the profile a1, placed by the parent matrix a2 and the local a3,
// without spawn fields; v0 = the instance's effect object or 0.
void F_0014BB50(lifted::Context& c) {
  const u32 h = Lo(c, kA0), prof = Lo(c, kA1);
  Calls calls(c, 0x0014BB50, 16);
  W32(h + 0, 0);
  W32(h + 8, Lo(c, kA2));
  W32(h + 12, Lo(c, kA3));
  CreateHolderInstance(c, calls, calls.sites.At(0), h, prof);
}

// Restarts the holder a0: counter cleared, then the instance reset (a jump into it).
void F_0014BB90(lifted::Context& c) {
  const u32 h = Lo(c, kA0);
  W32(h + 0, 0);
  Set(c, kA0, h + 16);
  lifted::TailCall(c, game::kReset);
}

// One frame of the holder a0 with the active flag a1: advance and place.
void F_0014BBA0(lifted::Context& c) {
  const u32 h = Lo(c, kA0), flag = Lo(c, kA1);
  Calls calls(c, game::kPartEffect, 80);
  AdvanceAndPlace(calls, calls.sites.At(0), h, flag, calls.Sp() + 16);
}

// Creates the holder a0 with the spawn type a1 (low 16 bits) from the profile a2, placed by the
// parent matrix a3 and the local t0; v0 = the instance's effect object or 0.
void F_0014BBF0(lifted::Context& c) {
  const u32 h = Lo(c, kA0), t = Lo(c, kA1) & 0xffff, prof = Lo(c, kA2), parent = Lo(c, kA3), local = Lo(c, kT0);
  Calls calls(c, 0x0014BBF0, 16);
  W32(h + 0, 0);
  W16(h + 6, t);
  if (!HasRow(t)) {
    W16(h + 6, 0);
    W16(h + 4, 0x7fff);
  } else {
    W16(h + 4, (R16(Row(t) + 8) + 1) >> 1);
  }
  W32(h + 8, parent);
  W32(h + 12, local);
  CreateHolderInstance(c, calls, calls.sites.At(0), h, prof);
}

// One frame of the holder a0 with the active flag a1: advance, place, count and spawn every
// period's active frame.
void F_0014BC78(lifted::Context& c) {
  const u32 h = Lo(c, kA0), flag = Lo(c, kA1);
  Calls calls(c, game::kPartEffectAlt, 112, 96);
  AdvanceAndPlace(calls, calls.sites.At(0), h, flag, calls.Sp() + 32);
  if (flag == 0) {
    W32(h + 0, 0);
    return;
  }
  const i32 n = RS32(h + 0) + 1;
  W32(h + 0, static_cast<u32>(n));
  if (n < static_cast<i32>(R16(h + 4))) return;
  // The spawner's two stack arguments at sp+0 and sp+8.
  W64(calls.Sp() + 0, 0);
  W64(calls.Sp() + 8, 0);
  calls.Call(calls.sites.At(3), game::kEffectSpawn, {R16(h + 6), 0, 0, 0, 0, 0, 0, 0});
  const u32 e = Lo(c, kV0);
  if (e != 0) {
    W32(e + 32, h + 64);
    W8(e + 12, R8(e + 12) | 0x40);
  }
  W32(h + 0, 0);
}

// An empty routine.
void F_0014BD40(lifted::Context&) {}

// ============================================================================================
// Stage wall sweeps
// ============================================================================================

namespace {

// The stage tables and the work area.
constexpr u32 kContactPoint = 0x70000000, kEnd = 0x70000010, kContactFlag = 0x70000050;
constexpr u32 kRadius = 0x70000058, kHeight = 0x7000005C, kVertexBuffer = 0x70000100;
constexpr u32 kBlockBytes = 384;

// The sweep's own sites: entry + 8 on, one per call instruction, in the order of the steps.
struct SweepSites {
  u32 add, circle, matrix, reject, contact, normalise, scale, copy;
  explicit SweepSites(u32 entry)
      : add(entry + 8), circle(entry + 16), matrix(entry + 24), reject(entry + 32), contact(entry + 40),
        normalise(entry + 48), scale(entry + 56), copy(entry + 64) {}
};

// The vertices of a mesh transformed by the matrix in vf1-vf4 into the vertex buffer: four at a
// time in vf16-vf19, then one at a time in vf16.
void TransformVertices(Context& c, u32 mesh) {
  const u32 n = R32(mesh + 0x0c);
  u32 src = R32(mesh + 0x08), dst = kVertexBuffer;
  for (u32 b = n >> 2; b != 0; --b) {
    for (unsigned k = 0; k < 4; ++k) LoadVf(c, 16 + k, src + 16 * k);
    for (unsigned k = 0; k < 4; ++k) VuTransformPoint(c, 16 + k);
    for (unsigned k = 0; k < 4; ++k) StoreVf(c, 16 + k, dst + 16 * k);
    src += 64;
    dst += 64;
  }
  for (u32 r = n & 3; r != 0; --r) {
    LoadVf(c, 16, src);
    VuTransformPoint(c, 16);
    StoreVf(c, 16, dst);
    src += 16;
    dst += 16;
  }
}

// The two wall sweeps differ in where their arguments sit and in four steps.
struct WallSweep {
  u32 entry;
  bool shifted;  // the shifted sweep: lowered end, no height gate, no first block, v0 = 0
};

// Steps F2-F5 over every block: the gates, the transform, the strip walk and the push-outs; the
// first block with a contact, or 0.
u32 WalkBlocks(Context& c, const WallSweep& w, const SweepSites& sites, u32 d, u32 array, u32 count) {
  u32 first = 0;
  bool seen = false;
  for (u32 i = 0; i < count; ++i) {
    const u32 block = array + kBlockBytes * i;
    if ((R16(block + 0x02) & 0x0002) != 0) continue;
    const u32 mesh = R32(block + 0xb8);
    if (R32(mesh + 0x0c) < 4) continue;
    if (static_cast<i16>(R16(mesh + 0x1c)) == 0) continue;
    c.fpr[12] = generated::FloatAdd(R32(kRadius), R32(R32(block + 0xc0) + 0x34));
    CallArgs(c, sites.circle, game::kCircle, {block, kEnd});
    if (Lo(c, kV0) != 0) continue;
    if (!w.shifted) {
      const u32 y = R32(kEnd + 4);
      if (FloatBelow(y, R32(block + 0x148))) continue;
      if (FloatBelow(R32(block + 0x14c), generated::FloatSub(y, R32(kHeight)))) continue;
    }
    CallArgs(c, sites.matrix, game::kLoadMatrixRegisters, {block + 0x40});
    TransformVertices(c, mesh);
    u32 strip = R32(mesh + 0x04);
    i32 strips = static_cast<i32>(R32(mesh + 0x00));
    do {
      const u32 entries = R16(strip);
      if (static_cast<i16>(R16(strip + 32 + 8)) == 255) {
        u32 e = strip + 32;
        u32 triangles = entries - 2;
        do {
          const u32 a = R32(e), b = R32(e + 16), cc = R32(e + 32);
          CallArgs(c, sites.reject, game::kReject, {a, b, cc});
          if (Lo(c, kV0) == 0) {
            c.fpr[12] = R32(kRadius);
            c.fpr[13] = R32(kHeight);
            if (w.shifted) Set(c, kV0, 0);
            CallArgs(c, sites.contact, game::kContact, {a, b, cc, kEnd});
            if (R32(kContactFlag) != 0) {
              W32(d + 0, generated::FloatSub(R32(kEnd + 0), R32(kContactPoint + 0)));
              W32(d + 4, 0);
              W32(d + 8, generated::FloatSub(R32(kEnd + 8), R32(kContactPoint + 8)));
              CallArgs(c, sites.normalise, game::kNorm, {d, d});
              c.fpr[12] = R32(kRadius);
              CallArgs(c, sites.scale, game::kScale, {d, d});
              W32(kEnd + 0, generated::FloatAdd(R32(kContactPoint + 0), R32(d + 0)));
              W32(kEnd + 8, generated::FloatAdd(R32(kContactPoint + 8), R32(d + 8)));
              if (!seen) first = block;
              seen = true;
            }
          }
          e += 16;
        } while (--triangles != 0);
      }
      strip += 32 + 16 * entries;
    } while (--strips > 0);
  }
  return w.shifted ? 0 : first;
}

}  // namespace

// Moves the body at a0 by a1 through the stage walls into a2 (f12 = radius, f13 = height); v0 =
// the first block touched or 0.
void F_0014BD48(lifted::Context& c) {
  const WallSweep w{0x0014BD48, false};
  const SweepSites sites(w.entry);
  const u32 start = Lo(c, kA0), move = Lo(c, kA1), out = Lo(c, kA2);
  Frame frame(c, 0xc0);
  W64(frame.Sp() + 0xb0, c.gpr[lifted::kRa]);
  W32(kRadius, c.fpr[12]);
  W32(kHeight, c.fpr[13]);
  CallArgs(c, sites.add, game::kAdd, {kEnd, start, move});
  const u32 array = R32(game::kObjectTableWord);
  const u32 count = R16(R32(game::kStageData));
  const u32 first = WalkBlocks(c, w, sites, frame.Sp(), array, count);
  CallArgs(c, sites.copy, game::kCopyQuadword, {out, kEnd});
  const u32 y = R32(start + 4);
  W32(out + 4, y);
  Set(c, kV0, first);
  Set(c, kV1, out);
  c.fpr[0] = y;
}

// The shifted wall sweep: start a1, movement a2, result a3; the end lowered by 1.0 for the tests;
// v0 = 0.
void F_0014D2C0(lifted::Context& c) {
  const WallSweep w{0x0014D2C0, true};
  const SweepSites sites(w.entry);
  Frame frame(c, 0xc0);
  const u32 sp = frame.Sp();
  W64(sp + 0xb0, c.gpr[lifted::kRa]);
  W32(sp + 0x10, Lo(c, kA1));
  W32(sp + 0x14, Lo(c, kA3));
  W32(kRadius, c.fpr[12]);
  W32(kHeight, c.fpr[13]);
  CallArgs(c, sites.add, game::kAdd, {kEnd, R32(sp + 0x10), Lo(c, kA2)});
  const u32 array = R32(game::kObjectTableWord);
  W32(sp + 0x18, R16(R32(game::kStageData)));
  W32(kEnd + 4, generated::FloatAdd(R32(kEnd + 4), 0xbf800000));
  WalkBlocks(c, w, sites, sp, array, R32(sp + 0x18));
  const u32 out = R32(sp + 0x14);
  CallArgs(c, sites.copy, game::kCopyQuadword, {out, kEnd});
  const u32 y = R32(R32(sp + 0x10) + 4);
  W32(out + 4, y);
  Set(c, kV0, 0);
  Set(c, kV1, out);
  c.fpr[0] = y;
}

// ============================================================================================
// Stage ground probes
// ============================================================================================

namespace {

constexpr u32 kContactY = 0x70000004, kTop = 0x70000070;

enum class StripClass { kBitClear, kZero, kBitSet };

struct GroundProbe {
  u32 entry;
  u32 copy_result, copy_start, circle, matrix, reject, contact;  // return addresses
  u32 block_head, batch_head, single_head, strip_head, triangle_head;
  StripClass strips;
  u32 frame_index, frame_address;  // frame offsets of the next block's index and address
};

constexpr GroundProbe kBitClearProbe{0x0014C0F8, 0x14C158, 0x14C168, 0x14C1F8, 0x14C244, 0x14C378, 0x14C398,
                                     0x14C198, 0x14C258, 0x14C2F0, 0x14C348, 0x14C368, StripClass::kBitClear, 8, 12};
constexpr GroundProbe kZeroProbe{0x0014D648, 0x14D6A8, 0x14D6B8, 0x14D740, 0x14D754, 0x14D888, 0x14D8A8,
                                 0x14D6E0, 0x14D768, 0x14D800, 0x14D858, 0x14D878, StripClass::kZero, 12, 8};
constexpr GroundProbe kBitSetProbe{0x0014C4C8, 0x14C52C, 0x14C53C, 0x14C5C8, 0x14C614, 0x14C748, 0x14C768,
                                   0x14C568, 0x14C628, 0x14C6C0, 0x14C718, 0x14C738, StripClass::kBitSet, 12, 8};

void Ret(Context& c, u32 ra, u32 target, std::initializer_list<u32> args) { CallArgs(c, ra - 8, target, args); }

// The mesh's vertices through the matrix in vf1-vf4 into the buffer, charging the batch and
// single-vertex heads.
void TransformCharged(Context& c, const GroundProbe& p, u32 mesh) {
  const u32 n = R32(mesh + 0x0c);
  u32 src = R32(mesh + 0x08), dst = kVertexBuffer;
  for (u32 b = n >> 2; b != 0; --b) {
    lifted::LoopHead(c, p.batch_head);
    for (unsigned k = 0; k < 4; ++k) LoadVf(c, 16 + k, src + 16 * k);
    for (unsigned k = 0; k < 4; ++k) VuTransformPoint(c, 16 + k);
    for (unsigned k = 0; k < 4; ++k) StoreVf(c, 16 + k, dst + 16 * k);
    src += 64;
    dst += 64;
  }
  for (u32 r = n & 3; r != 0; --r) {
    lifted::LoopHead(c, p.single_head);
    LoadVf(c, 16, src);
    VuTransformPoint(c, 16);
    StoreVf(c, 16, dst);
    src += 16;
    dst += 16;
  }
}

bool StripTaken(StripClass k, u32 first_entry) {
  if (static_cast<i16>(R16(first_entry + 0x0a)) != 255) return false;
  const u32 attr = R16(first_entry + 0x0c);
  switch (k) {
    case StripClass::kBitClear: return (attr & 1) == 0;
    case StripClass::kZero: return attr == 0;
    case StripClass::kBitSet: return (attr & 1) != 0;
  }
  return false;
}

// The three ground probes: a0 = body record, a1 = start, a2 = result, f12 = height, f13 = radius.
void RunGroundProbe(Context& c, const GroundProbe& p) {
  const u32 body = Lo(c, kA0), start = Lo(c, kA1), result = Lo(c, kA2);
  const u32 h = c.fpr[12];
  const bool flagged = p.strips == StripClass::kBitSet;
  const unsigned top_reg = flagged ? 21 : 20;
  const u32 saved20 = c.fpr[20], saved21 = c.fpr[21];
  Frame frame(c, 0xc0);
  const u32 sp = frame.Sp();
  W64(sp + 0xa0, c.gpr[lifted::kRa]);
  if (flagged) W32(sp + 0xb8, saved21);
  W32(sp + 0xb0, saved20);
  W32(sp + 0, result);
  if (p.strips == StripClass::kZero) c.fpr[20] = h;
  W32(kRadius, c.fpr[13]);
  Ret(c, p.copy_result, game::kCopyQuadword, {result, start});
  Ret(c, p.copy_start, game::kCopyQuadword, {kEnd, start});
  W32(kHeight, h);
  u32& top = c.fpr[top_reg];
  top = generated::FloatAdd(R32(kEnd + 4), h);
  const u32 count = R16(R32(game::kStageData));
  const u32 array = R32(game::kObjectTableWord);
  W32(sp + 4, count);
  if (p.strips == StripClass::kZero) {
    W32(kEnd + 4, R32(start + 4));
  } else {
    W32(kTop, top);
    if (flagged) {
      c.fpr[20] = R32(body + 0x100);
    } else {
      W32(body + 0x100, top);
    }
  }
  u32 first = 0;
  bool seen = false;
  if (count != 0) {
    u32 i = 0, block = array;
    do {
      lifted::LoopHead(c, p.block_head);
      W32(sp + p.frame_index, i + 1);
      W32(sp + p.frame_address, block + kBlockBytes);
      const u32 mesh = R32(block + 0xb8);
      bool skip = (R16(block + 0x02) & 0x0002) != 0 || R32(mesh + 0x0c) < 4;
      if (!skip) skip = (flagged ? R16(mesh + 0x16) : R16(mesh + 0x1e)) == 0;
      if (!skip) {
        c.fpr[12] = generated::FloatAdd(R32(kRadius), R32(R32(block + 0xc0) + 0x34));
        Ret(c, p.circle, game::kCircle, {block, kEnd});
        skip = Lo(c, kV0) != 0;
      }
      if (!skip && p.strips != StripClass::kZero) {
        skip = FloatBelow(R32(block + 0x14c), R32(kEnd + 4)) || FloatBelow(R32(kTop), R32(block + 0x148));
      }
      if (!skip) {
        Ret(c, p.matrix, game::kLoadMatrixRegisters, {block + 0x40});
        TransformCharged(c, p, mesh);
        u32 strip = R32(mesh + 0x04);
        i32 strips = static_cast<i32>(R32(mesh + 0x00));
        do {
          lifted::LoopHead(c, p.strip_head);
          const u32 entries = R16(strip);
          if (StripTaken(p.strips, strip + 32)) {
            u32 e = strip + 32;
            u32 triangles = entries - 2;
            do {
              lifted::LoopHead(c, p.triangle_head);
              const u32 a = R32(e), b = R32(e + 16), cc = R32(e + 32);
              Ret(c, p.reject, game::kGroundReject, {a, b, cc});
              if (Lo(c, kV0) == 0) {
                Ret(c, p.contact, game::kGroundContact, {a, b, cc, kEnd});
                if (R32(kContactFlag) != 0 && FloatBelow(R32(kContactY), top)) {
                  const u32 y = R32(kContactY);
                  if (p.strips == StripClass::kBitClear) {
                    top = y;
                    W16(body + 0x118, i);
                    W32(body + 0x100, top);
                    W32(kTop, top);
                    W8(body + 0x11a, R8(e + 0x0c));
                  } else if (p.strips == StripClass::kZero) {
                    W16(body + 0x118, i);
                    W8(body + 0x11a, R8(e + 0x0c));
                    top = R32(kContactY);
                    W32(body + 0x100, top);
                  } else {
                    top = y;
                    W32(kTop, top);
                    W32(body + 0x138, top);
                    if (FloatBelow(y, c.fpr[20])) W16(body + 0x118, i);
                    W8(body + 0x11b, R8(e + 0x0c));
                  }
                  if (!seen) first = block;
                  seen = true;
                }
              }
              e += 16;
            } while (--triangles != 0);
          }
          strip += 32 + 16 * entries;
        } while (--strips > 0);
      }
      i = R32(sp + p.frame_index);
      block = R32(sp + p.frame_address);
    } while (static_cast<i32>(i) < static_cast<i32>(count));
    Set(c, kV1, count);
  }
  W32(R32(sp + 0) + 4, top);
  if (p.strips == StripClass::kBitClear) {
    // The surface the body was last found on, from the recorded block.
    const u32 k = R16(body + 0x118);
    const u32 bounds = R32(R32(game::kObjectTableWord) + kBlockBytes * k + 0xc0);
    const u32 id = R32(bounds + 0x38);
    if (R32(body + 0x90) == id) {
      const u32 n = (R8(body + 0x8f) + 1) & 0xff;
      W8(body + 0x8f, n);
      const bool below = static_cast<i8>(n) < 13;
      if (!below) W8(body + 0x8f, 12);
      Set(c, kV1, below ? 1 : 0);
    } else {
      W32(body + 0x94, R32(body + 0x90));
      W8(body + 0x8f, 0);
      W32(body + 0x90, id);
      Set(c, kV1, bounds);
    }
  }
  c.fpr[20] = R32(sp + 0xb0);
  if (flagged) c.fpr[21] = R32(sp + 0xb8);
  Set(c, kV0, p.strips == StripClass::kZero ? 0 : first);
}

}  // namespace

// The ground height search: a1 = the probe point, a2 = the result, f12 = height, f13 = radius; the
// largest contact y above the body's foot, v0 = the block of the first contact that raised it.
// Its calls are made from entry + 8 on, one site per call instruction in the order of its steps.
void F_0014C848(lifted::Context& c) {
  const u32 point = Lo(c, kA1), result = Lo(c, kA2);
  const u32 saved20 = c.fpr[20];
  Frame frame(c, 0xc0);
  const u32 sp = frame.Sp();
  W64(sp + 0xa0, c.gpr[lifted::kRa]);
  W32(sp + 0xb0, saved20);
  const u32 h = c.fpr[12], r = c.fpr[13];
  CallArgs(c, game::kStageCeiling + 8, game::kCopyQuadword, {result, point});
  CallArgs(c, game::kStageCeiling + 16, game::kCopyQuadword, {kEnd, point});
  W32(kRadius, r);
  W32(kHeight, h);
  const u32 count = R16(R32(game::kStageData));
  const u32 array = R32(game::kObjectTableWord);
  u32& best = c.fpr[20];
  best = generated::FloatSub(R32(kEnd + 4), R32(kHeight));
  u32 first = 0;
  bool raised = false;
  for (u32 i = 0; i < count; ++i) {
    const u32 block = array + kBlockBytes * i;
    if ((R16(block + 0x02) & 0x0002) != 0) continue;
    const u32 mesh = R32(block + 0xb8);
    if (R32(mesh + 0x0c) < 4) continue;
    if (R16(mesh + 0x1e) == 0) continue;
    c.fpr[12] = generated::FloatAdd(R32(kRadius), R32(R32(block + 0xc0) + 0x34));
    CallArgs(c, game::kStageCeiling + 24, game::kCircle, {block, kEnd});
    if (Lo(c, kV0) != 0) continue;
    const u32 y = R32(kEnd + 4);
    if (FloatBelow(y, R32(block + 0x148))) continue;
    if (FloatBelow(R32(block + 0x14c), generated::FloatSub(y, R32(kHeight)))) continue;
    CallArgs(c, game::kStageCeiling + 32, game::kLoadMatrixRegisters, {block + 0x40});
    TransformVertices(c, mesh);
    u32 strip = R32(mesh + 0x04);
    i32 strips = static_cast<i32>(R32(mesh + 0x00));
    do {
      const u32 entries = R16(strip);
      if (static_cast<i16>(R16(strip + 32 + 0x0a)) == 255 && R16(strip + 32 + 0x0c) == 0) {
        u32 e = strip + 32;
        u32 triangles = entries - 2;
        do {
          const u32 a = R32(e), b = R32(e + 16), cc = R32(e + 32);
          CallArgs(c, game::kStageCeiling + 40, game::kReject, {a, b, cc});
          if (Lo(c, kV0) == 0) {
            Set(c, kV0, 0);
            CallArgs(c, game::kStageCeiling + 48, game::kSearchContact, {a, b, cc, kEnd});
            if (R32(kContactFlag) != 0 && FloatBelow(best, R32(kContactY))) {
              best = R32(kContactY);
              if (!raised) first = block;
              raised = true;
            }
          }
          e += 16;
        } while (--triangles != 0);
      }
      strip += 32 + 16 * entries;
    } while (--strips > 0);
  }
  W32(result + 4, best);
  c.fpr[20] = R32(sp + 0xb0);
  Set(c, kV0, first);
  Set(c, kV1, count);
}

// The vertical stage probe: a0 = the query point, a1 = where the smallest crossing y goes; v1 =
// the hit triangle's attribute (-1 none), v0 = that + 1.
void F_0014E1E0(lifted::Context& c) {
  const u32 q = Lo(c, kA0), out = Lo(c, kA1);
  const u32 saved20 = c.fpr[20];
  Frame frame(c, 0xc0);
  const u32 sp = frame.Sp();
  W64(sp + 0xa0, c.gpr[lifted::kRa]);
  W32(sp + 0xb0, saved20);
  u32& best = c.fpr[20];
  best = 0x47800000;  // 65536.0
  i32 attribute = -1;
  const u32 array = R32(game::kObjectTableWord);
  const u32 count = R16(R32(game::kStageData));
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, 0x14E248);
    const u32 block = array + kBlockBytes * i;
    if ((R16(block + 0x02) & 0x0002) != 0) continue;
    const u32 mesh = R32(block + 0xb8);
    const u32 n = R32(mesh + 0x0c);
    if (n < 4) continue;
    c.fpr[12] = R32(mesh + 0x18);
    CallArgs(c, 0x14E280 - 8, game::kCircle, {block, q});
    if (Lo(c, kV0) != 0) continue;
    CallArgs(c, 0x14E290 - 8, game::kLoadMatrixRegisters, {block + 0x40});
    c.lo = S32(n / 3);
    c.hi = S32(n % 3);
    u32 src = R32(mesh + 0x08), dst = kVertexBuffer;
    for (u32 b = n / 3; b != 0; --b) {
      lifted::LoopHead(c, 0x14E2B8);
      for (unsigned k = 0; k < 3; ++k) LoadVf(c, 16 + k, src + 16 * k);
      for (unsigned k = 0; k < 3; ++k) VuTransformPoint(c, 16 + k);
      for (unsigned k = 0; k < 3; ++k) StoreVf(c, 16 + k, dst + 16 * k);
      src += 48;
      dst += 48;
    }
    for (u32 r = n % 3; r != 0; --r) {
      lifted::LoopHead(c, 0x14E348);
      LoadVf(c, 16, src);
      VuTransformPoint(c, 16);
      StoreVf(c, 16, dst);
      src += 16;
      dst += 16;
    }
    u32 strip = R32(mesh + 0x04);
    i32 strips = static_cast<i32>(R32(mesh + 0x00));
    do {
      lifted::LoopHead(c, 0x14E3A8);
      const u32 entries = R16(strip);
      if (static_cast<i16>(R16(strip + 42)) == 255 && static_cast<i16>(R16(strip + 44)) != 1) {
        u32 e = strip + 32;
        u32 triangles = entries - 2;
        do {
          lifted::LoopHead(c, 0x14E3C8);
          CallArgs(c, 0x14E3DC - 8, game::kVerticalTest, {R32(e), R32(e + 16), R32(e + 32), q});
          if (R32(kContactFlag) != 0) {
            const u32 h = R32(kContactY);
            c.fpr[0] = h;
            if (FloatBelow(h, best)) {
              best = h;
              attribute = static_cast<i16>(R16(e + 0x0c));
            }
          }
          e += 16;
        } while (--triangles != 0);
      }
      strip += 32 + 16 * entries;
    } while (--strips > 0);
  }
  W32(out, best);
  c.fpr[20] = R32(sp + 0xb0);
  Set(c, kV1, static_cast<u32>(attribute));
  Set(c, kV0, static_cast<u32>(attribute) + 1);
}

// The ground probe over strips with bit 0 of their attribute clear; v0 = the first block whose
// contact lowered the top.
void F_0014C0F8(lifted::Context& c) { RunGroundProbe(c, kBitClearProbe); }

// The ground probe over strips with bit 0 of their attribute set, against the first probe's top.
void F_0014C4C8(lifted::Context& c) { RunGroundProbe(c, kBitSetProbe); }

// The ground probe over zero-attribute strips; v0 = 0.
void F_0014D648(lifted::Context& c) { RunGroundProbe(c, kZeroProbe); }

// ============================================================================================
// Body overlap probes
// ============================================================================================

namespace {

enum class BodyOp { kPushOut, kUpward, kDownward };

struct BodyProbe {
  u32 entry;
  BodyOp op;
  bool unit_form;  // a0 = own record in the unit table (else own index in the machine table)
  u32 frame;
  u32 machine_margin, unit_margin;  // the push-out's margins
};

// The machine and unit bodies that take part: the machine form leaves out its own index among the
// machines, the unit form its own record among the units; units with flag 0x4 or 0x2 never take
// part. fn(body, margin) runs for each, after the contact flag is cleared.
template <typename Fn>
void WalkBodies(const BodyProbe& p, u32 self, Fn fn) {
  const i32 machines = RS32(game::kMachineCount);
  const u32 machine_margin = machines > 0 && p.op == BodyOp::kPushOut ? R32(p.machine_margin) : 0;
  for (i32 j = 0; j < machines; ++j) {
    if (!p.unit_form && static_cast<u32>(j) == self) continue;
    W32(kContactFlag, 0);
    fn(game::kMachines + kBlockBytes * static_cast<u32>(j), machine_margin);
  }
  const u32 units = R16(R32(game::kStageData) + 4);
  const u32 table = R32(game::kBodyTableWord);
  const u32 unit_margin = units > 0 && p.op == BodyOp::kPushOut ? R32(p.unit_margin) : 0;
  for (u32 k = 0; k < units; ++k) {
    const u32 body = table + kBlockBytes * k;
    const u32 flags = R16(body + 0x02);
    if ((flags & 0x4) != 0 || (flags & 0x2) != 0) continue;
    if (p.unit_form && body == self) continue;
    W32(kContactFlag, 0);
    fn(body, unit_margin);
  }
}

void RunBodyProbe(Context& c, const BodyProbe& p) {
  const u32 self = Lo(c, kA0), point = Lo(c, kA1);
  const u32 f12 = c.fpr[12], f13 = c.fpr[13];
  const u32 saved20 = c.fpr[20];
  Frame frame(c, p.frame);
  const u32 sp = frame.Sp();
  W32(sp + p.frame - 16, saved20);
  u32 first = 0;
  bool found = false;
  const auto touch = [&](u32 body) {
    if (!found) first = body;
    found = true;
  };
  if (p.op == BodyOp::kPushOut) {
    const u32 move = Lo(c, kA2), out = Lo(c, kA3);
    W32(kRadius, f12);
    W32(kHeight, f13);
    CallArgs(c, p.entry + 8, game::kAdd, {kEnd, point, move});
    WalkBodies(p, self, [&](u32 body, u32 margin) {
      c.fpr[20] = margin;
      c.fpr[12] = R32(kRadius);
      c.fpr[13] = R32(kHeight);
      c.fpr[14] = R32(body + 0xd4);
      c.fpr[15] = R32(body + 0xd8);
      CallArgs(c, p.entry + 16, game::kPair, {kEnd, body + 0x10});
      if (R32(kContactFlag) == 0) return;
      W32(sp + 0, generated::FloatSub(R32(kEnd + 0), R32(body + 0x10)));
      W32(sp + 4, 0);
      W32(sp + 8, generated::FloatSub(R32(kEnd + 8), R32(body + 0x18)));
      CallArgs(c, p.entry + 24, game::kNorm, {sp, sp});
      c.fpr[12] = generated::FloatAdd(margin, R32(kRadius));
      CallArgs(c, p.entry + 32, game::kScale, {sp, sp});
      W32(kEnd + 0, generated::FloatAdd(R32(kContactPoint + 0), R32(sp + 0)));
      W32(kEnd + 8, generated::FloatAdd(R32(kContactPoint + 8), R32(sp + 8)));
      touch(body);
    });
    CallArgs(c, p.entry + 40, game::kCopyQuadword, {out, kEnd});
    const u32 y = R32(point + 4);
    W32(out + 4, y);
    c.fpr[0] = y;
  } else {
    const u32 out = Lo(c, kA2);
    W32(kRadius, f13);
    CallArgs(c, p.entry + 8, game::kCopyQuadword, {out, point});
    CallArgs(c, p.entry + 16, game::kCopyQuadword, {kEnd, point});
    W32(kHeight, f12);
    u32& best = c.fpr[20];
    if (p.op == BodyOp::kUpward) {
      W32(kEnd + 4, generated::FloatAdd(R32(point + 4), f12));
    }
    best = R32(kEnd + 4);
    WalkBodies(p, self, [&](u32 body, u32) {
      c.fpr[12] = R32(body + 0xd4);
      c.fpr[13] = R32(body + 0xd8);
      c.fpr[14] = R32(kRadius);
      c.fpr[15] = R32(kHeight);
      CallArgs(c, p.entry + 24, game::kPair, {body + 0x10, kEnd});
      if (R32(kContactFlag) == 0) return;
      const u32 cy = R32(kContactY);
      if (p.op == BodyOp::kUpward) {
        if (FloatBelow(cy, best) && FloatBelow(R32(point + 4), R32(body + 0x14))) {
          best = generated::FloatSub(R32(body + 0x14), R32(body + 0xd8));
          touch(body);
        }
      } else if (FloatBelow(cy, best) && FloatBelow(cy, R32(kEnd + 4))) {
        best = R32(body + 0x14);
        touch(body);
      }
    });
    W32(out + 4, best);
  }
  c.fpr[20] = R32(sp + p.frame - 16);
  Set(c, kV0, first);
}

}  // namespace

// Push-out of a moved point from the bodies (machine form: a0 = own machine index).
void F_0014CBA0(lifted::Context& c) {
  RunBodyProbe(c, {0x0014CBA0, BodyOp::kPushOut, false, 0xc0, 0x0043dc18, 0x0043dc1c});
}
// Upward body probe (machine form).
void F_0014CE70(lifted::Context& c) { RunBodyProbe(c, {0x0014CE70, BodyOp::kUpward, false, 0xb0, 0, 0}); }
// Downward body probe (machine form).
void F_0014D0A8(lifted::Context& c) { RunBodyProbe(c, {0x0014D0A8, BodyOp::kDownward, false, 0xa0, 0, 0}); }
// Push-out (unit form: a0 = own body record).
void F_0014D988(lifted::Context& c) {
  RunBodyProbe(c, {0x0014D988, BodyOp::kPushOut, true, 0xb0, 0x0043dc20, 0x0043dc24});
}
// Upward body probe (unit form).
void F_0014DC48(lifted::Context& c) { RunBodyProbe(c, {0x0014DC48, BodyOp::kUpward, true, 0xa0, 0, 0}); }
// Downward body probe (unit form).
void F_0014DE60(lifted::Context& c) { RunBodyProbe(c, {0x0014DE60, BodyOp::kDownward, true, 0x90, 0, 0}); }

// ============================================================================================
// Line-of-sight clip
// ============================================================================================

namespace {

constexpr u32 kSightLow = 0x00440890, kBandLow = 0x0043dc30, kBandHigh = 0x0043dc34;
constexpr u32 kCandidateT = 0x70000054;
constexpr u32 kXyz = 0xe;

u32 Lane(const Context& c, unsigned vf, unsigned lane) { return c.vf[vf].u[lane]; }
u32 Dot3(u32 ax, u32 ay, u32 az, u32 bx, u32 by, u32 bz) {
  return FloatAdd(FloatAdd(FloatMul(ax, bx), FloatMul(ay, by)), FloatMul(az, bz));
}

// The line test of one triangle (vertex addresses v0-v2) against P at the work area, the
// direction d and the reach at 0x70000058; true when it is crossed within the reach, which then
// becomes the crossing's distance.
bool SightTriangle(Context& c, u32 sp, u32 d, u32 v0, u32 v1, u32 v2) {
  LoadVf(c, 16, v0);
  LoadVf(c, 17, v1);
  LoadVf(c, 18, v2);
  VuFmac(c, kFmacSub, kFmacVector, false, 19, 16, 17, kXyz);  // a = P0 - P1
  VuFmac(c, kFmacSub, kFmacVector, false, 20, 18, 17, kXyz);  // b = P2 - P1
  const u32 p0x = Lane(c, 16, 0), p0y = Lane(c, 16, 1), p0z = Lane(c, 16, 2);
  lifted::Cop2Slow(c, 0x4bd49afe);  // VOPMULA.xyz ACC, vf19, vf20
  lifted::Cop2Slow(c, 0x4bd3a42e);  // VOPMSUB.xyz vf16, vf20, vf19: N = a x b
  StoreVf(c, 19, sp + 0x00);
  StoreVf(c, 20, sp + 0x10);
  StoreVf(c, 16, sp + 0x30);
  const u32 nx = Lane(c, 16, 0), ny = Lane(c, 16, 1), nz = Lane(c, 16, 2);
  const u32 dn = Dot3(nx, ny, nz, R32(d + 0), R32(d + 4), R32(d + 8));
  if (FloatBelow(R32(kBandLow), dn) && FloatBelow(dn, R32(kBandHigh))) return false;
  lifted::LoopHead(c, 0x14E77C);
  const u32 px = R32(kEnd + 0), py = R32(kEnd + 4), pz = R32(kEnd + 8);
  const u32 e0 = Dot3(nx, ny, nz, p0x, p0y, p0z);
  const u32 e1 = FloatSub(FloatSub(FloatMul(FloatNeg(nx), px), FloatMul(ny, py)), FloatMul(nz, pz));
  const u32 t = FloatDiv(FloatAdd(e1, e0), dn);
  if (FloatBelow(t, R32(kSightLow)) || FloatBelow(R32(kRadius), t)) return false;
  W32(kContactPoint + 0, FloatAdd(px, FloatMul(R32(d + 0), t)));
  W32(kContactPoint + 4, FloatAdd(py, FloatMul(R32(d + 4), t)));
  W32(kContactPoint + 8, FloatAdd(pz, FloatMul(R32(d + 8), t)));
  W32(kCandidateT, t);
  LoadVf(c, 16, sp + 0x30);
  LoadVf(c, 17, kContactPoint);
  LoadVf(c, 18, v1);
  VuFmac(c, kFmacMul, kFmacVector, false, 16, 16, 16, kXyz);  // Q = N * N
  VuFmac(c, kFmacSub, kFmacVector, false, 19, 17, 18, kXyz);  // h = H - P1
  StoreVf(c, 16, sp + 0x30);
  StoreVf(c, 19, sp + 0x20);
  const u32 qx = R32(sp + 0x30), qy = R32(sp + 0x34), qz = R32(sp + 0x38);
  u32 u = 0, v = 1;
  if (FloatBelow(qy, qx) && FloatBelow(qz, qx)) {
    u = 2, v = 1;
  } else if (FloatAtMost(qx, qy) && FloatBelow(qz, qy)) {
    u = 0, v = 2;
  }
  const auto lane = [&](u32 base, u32 k) { return R32(base + 4 * k); };
  const u32 a = sp + 0x00, b = sp + 0x10, h = sp + 0x20;
  const u32 c0 = FloatSub(FloatMul(lane(b, u), lane(a, v)), FloatMul(lane(b, v), lane(a, u)));
  const u32 c1 = FloatSub(FloatMul(lane(b, u), lane(h, v)), FloatMul(lane(b, v), lane(h, u)));
  const u32 c2 = FloatSub(FloatMul(lane(h, u), lane(a, v)), FloatMul(lane(h, v), lane(a, u)));
  const u32 q = FloatDiv(kOne, c0);
  const u32 sw = FloatMul(c2, q), ww = FloatMul(c1, q);
  const u32 low = R32(kSightLow);
  if (FloatBelow(sw, low) || FloatBelow(ww, low) || FloatBelow(kOne, FloatAdd(sw, ww))) return false;
  W32(kRadius, t);
  return true;
}

}  // namespace

// Clips the line from a0 along a1 up to f12 at the stage: a2 = the nearest crossing (or the end of
// the reach); v0 = 1 when a triangle was crossed.
void F_0014E4A8(lifted::Context& c) {
  const u32 start = Lo(c, kA0), d = Lo(c, kA1);
  Frame frame(c, 0xf0);
  const u32 sp = frame.Sp();
  W64(sp + 0xe0, c.gpr[lifted::kRa]);
  const u32 count = R16(R32(game::kStageData));
  W32(sp + 0x40, Lo(c, kA2));
  W32(sp + 0x44, count);
  W32(kRadius, c.fpr[12]);
  CallArgs(c, 0x14E50C - 8, game::kCopyQuadword, {kEnd, start});
  u32 hit = 0;
  const u32 array = R32(game::kObjectTableWord);
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, 0x14E520);
    const u32 block = array + kBlockBytes * i;
    const u32 flags = R16(block + 0x02);
    if ((flags & 0x0020) != 0 || (flags & 0x0002) != 0) continue;
    const u32 mesh = R32(block + 0xb8);
    if (R32(mesh + 0x0c) < 4) continue;
    const u32 bounds = R32(block + 0xc0);
    c.fpr[12] = generated::FloatAdd(R32(kRadius), R32(bounds + 0x1c));
    CallArgs(c, 0x14E578 - 8, game::kCircle, {block, kEnd});
    if (Lo(c, kV0) != 0) continue;
    c.fpr[12] = R32(bounds + 0x1c);
    c.fpr[13] = R32(kRadius);
    CallArgs(c, 0x14E5A0 - 8, game::kSphere, {bounds + 0x10, kEnd, d});
    if (Lo(c, kV0) != 0) continue;
    CallArgs(c, 0x14E5B4 - 8, game::kLoadMatrixRegisters, {block + 0x40});
    {
      const u32 n = R32(mesh + 0x0c);
      u32 src = R32(mesh + 0x08), dst = kVertexBuffer;
      for (u32 b = n >> 2; b != 0; --b) {
        lifted::LoopHead(c, 0x14E5C8);
        for (unsigned k = 0; k < 4; ++k) LoadVf(c, 16 + k, src + 16 * k);
        for (unsigned k = 0; k < 4; ++k) VuTransformPoint(c, 16 + k);
        for (unsigned k = 0; k < 4; ++k) StoreVf(c, 16 + k, dst + 16 * k);
        src += 64;
        dst += 64;
      }
      for (u32 r = n & 3; r != 0; --r) {
        lifted::LoopHead(c, 0x14E660);
        LoadVf(c, 16, src);
        VuTransformPoint(c, 16);
        StoreVf(c, 16, dst);
        src += 16;
        dst += 16;
      }
    }
    u32 strip = R32(mesh + 0x04);
    i32 strips = static_cast<i32>(R32(mesh + 0x00));
    do {
      lifted::LoopHead(c, 0x14E6C8);
      const u32 entries = R16(strip);
      u32 e = strip + 0x20;
      u32 triangles = entries - 2;
      do {
        lifted::LoopHead(c, 0x14E6D8);
        if (SightTriangle(c, sp, d, R32(e), R32(e + 16), R32(e + 32))) hit = 1;
        e += 16;
      } while (--triangles != 0);
      strip += 0x20 + 16 * entries;
    } while (--strips > 0);
  }
  c.fpr[12] = R32(kRadius);
  CallArgs(c, 0x14E9BC - 8, game::kScale, {sp + 0x10, d});
  CallArgs(c, 0x14E9D4 - 8, game::kAdd, {kEnd, kEnd, sp + 0x10});
  CallArgs(c, 0x14E9E4 - 8, game::kCopyQuadword, {R32(sp + 0x40), kEnd});
  Set(c, kV0, hit);
}

// ============================================================================================
// Ramped mover steps and the empty routines
// ============================================================================================

namespace {
constexpr u32 kRiseMargin = 0x0043dc28, kFallMargin = 0x0043dc2c;
}  // namespace

// v0 = 0.
void F_0014D980(lifted::Context& c) { Set(c, kV0, 0); }

void F_0014E070(lifted::Context&) {}

// One step of the increase of the ramped mover a0; v0 = the counter's new value, v1 = the moved
// record.
void F_0014E078(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 m = R32(r + 0);
  W8(r + 88, 1);
  if (FloatBelow(R32(m + 20), R32(r + 84))) {
    const i32 n = static_cast<i16>(R16(r + 92));
    u32 s = generated::FloatMul(generated::FloatFromInt(static_cast<u32>(n * n)), 0x3d800000);
    if (FloatBelow(s, 0x40800000)) s = 0x40800000;
    if (FloatBelow(0x42000000, s)) s = 0x42000000;
    const u32 v = generated::FloatAdd(R32(m + 20), s);
    W32(m + 20, v);
    if (FloatBelow(generated::FloatSub(R32(r + 84), v), R32(kRiseMargin))) {
      W32(m + 20, R32(r + 84));
      W8(r + 88, 0);
      W16(r + 92, 0);
    }
  }
  const u32 next = R16(r + 92) + 1;
  W16(r + 92, next);
  Set(c, kV0, next);
  Set(c, kV1, m);
}

// One step of the decrease of the ramped mover a0; v0 = the counter's new value, v1 = the moved
// record.
void F_0014E128(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 m = R32(r + 0);
  W8(r + 89, 1);
  if (FloatBelow(R32(r + 84), R32(m + 20))) {
    const i32 n = static_cast<i16>(R16(r + 94));
    u32 s =
        generated::FloatAdd(generated::FloatMul(generated::FloatFromInt(static_cast<u32>(n * n)), 0x3e000000), kOne);
    if (FloatBelow(0x41000000, s)) s = 0x41000000;
    const u32 v = generated::FloatSub(R32(m + 20), s);
    W32(m + 20, v);
    if (FloatBelow(generated::FloatSub(v, R32(r + 84)), R32(kFallMargin))) W32(m + 20, R32(r + 84));
  }
  const u32 next = R16(r + 94) + 1;
  W16(r + 94, next);
  Set(c, kV0, next);
  Set(c, kV1, m);
}

void F_0014E1C0(lifted::Context&) {}
void F_0014E1C8(lifted::Context&) {}

// v0 = 0.
void F_0014E1D0(lifted::Context& c) { Set(c, kV0, 0); }

void F_0014E1D8(lifted::Context&) {}
void F_0014E498(lifted::Context&) {}
void F_0014E4A0(lifted::Context&) {}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0014B1D8, F_0014B1D8, nullptr, 112},
    {0x0014B248, F_0014B248, nullptr, 152},
    {0x0014B2E0, F_0014B2E0, nullptr, 24},
    {0x0014B2F8, F_0014B2F8, nullptr, 152},
    {0x0014B390, F_0014B390, nullptr, 368},
    {0x0014B500, F_0014B500, nullptr, 64},
    {0x0014B540, F_0014B540, nullptr, 64},
    {0x0014B580, F_0014B580, nullptr, 120},
    {0x0014B5F8, F_0014B5F8, nullptr, 184},
    {0x0014B6B0, F_0014B6B0, nullptr, 88},
    {0x0014B708, F_0014B708, nullptr, 128},
    {0x0014B788, F_0014B788, nullptr, 88},
    {0x0014B7E0, F_0014B7E0, nullptr, 56},
    {0x0014B818, F_0014B818, nullptr, 216},
    {0x0014B8F0, F_0014B8F0, nullptr, 96},
    {0x0014B950, F_0014B950, nullptr, 176},
    {0x0014BA00, F_0014BA00, nullptr, 168},
    {0x0014BAA8, F_0014BAA8, nullptr, 168},
    {0x0014BB50, F_0014BB50, nullptr, 64},
    {0x0014BB90, F_0014BB90, nullptr, 16},
    {0x0014BBA0, F_0014BBA0, nullptr, 80},
    {0x0014BBF0, F_0014BBF0, nullptr, 136},
    {0x0014BC78, F_0014BC78, nullptr, 200},
    {0x0014BD40, F_0014BD40, nullptr, 8},
    {0x0014BD48, F_0014BD48, nullptr, 944},
    {0x0014C0F8, F_0014C0F8, nullptr, 976},
    {0x0014C4C8, F_0014C4C8, nullptr, 896},
    {0x0014C848, F_0014C848, nullptr, 856},
    {0x0014CBA0, F_0014CBA0, nullptr, 720},
    {0x0014CE70, F_0014CE70, nullptr, 568},
    {0x0014D0A8, F_0014D0A8, nullptr, 536},
    {0x0014D2C0, F_0014D2C0, nullptr, 904},
    {0x0014D648, F_0014D648, nullptr, 824},
    {0x0014D980, F_0014D980, nullptr, 8},
    {0x0014D988, F_0014D988, nullptr, 704},
    {0x0014DC48, F_0014DC48, nullptr, 536},
    {0x0014DE60, F_0014DE60, nullptr, 528},
    {0x0014E070, F_0014E070, nullptr, 8},
    {0x0014E078, F_0014E078, nullptr, 176},
    {0x0014E128, F_0014E128, nullptr, 152},
    {0x0014E1C0, F_0014E1C0, nullptr, 8},
    {0x0014E1C8, F_0014E1C8, nullptr, 8},
    {0x0014E1D0, F_0014E1D0, nullptr, 8},
    {0x0014E1D8, F_0014E1D8, nullptr, 8},
    {0x0014E1E0, F_0014E1E0, nullptr, 696},
    {0x0014E498, F_0014E498, nullptr, 8},
    {0x0014E4A0, F_0014E4A0, nullptr, 8},
    {0x0014E4A8, F_0014E4A8, nullptr, 1392},
};
// clang-format on
