// The machine's parameter record and equipment slots (guest 0x1468c8-0x14b1d7), translated: the
// routines that the record builder calls while it turns a player's machine record into the
// machine's parameter record (the part sum limits and the three ratings, the kind code, the
// copied and merged part blocks, the optional part blocks' actions, the percentage raises and the
// equipment entries); and the machine's equipment slots: their set-up and mount points, selection,
// switching, use payment and per-frame update, usability, slot model motions and lock-on update,
// aim point, aim angles, trigger test and joint aiming, the handlers of the direct-fire, lock-on
// volley and held-volley slot kinds, the handler sub-routines and the equipment aim and pose
// routines that run from the machine's two routine records.
//
// How these functions are written:
//  - Where a routine hands callees vectors or matrices by address, those lie in its frame from
//    sp+16 on (the aim point, the mount matrix, the frame of the leaving routine, the placement
//    record of the id-87 shot, whose address is also the ninth argument at sp+0), and the lock-on
//    update's origin and angles at sp+0 and sp+16.
//  - The three routines of the per-instruction form call from the stretch that makes the call, its
//    address + 8 or + 16, and the slot set-up's common steps from its entry + 8 on. A routine that
//    ends with a call as its last act (the merged block, the motion starts on the second model, the
//    lock-on volley select, the id-88 put-away, the background easing of kind A, the held-volley
//    background wrapper) jumps there, ra unchanged, after its frame is closed.
//  - Routine words of the slot records (select, use, state, every-frame, put-away, background,
//    shot) and the machine's routine word +3412 are called by the address they hold. The kind
//    installers store routine addresses as the immediates of the game's code.
//  - The part blocks are reached through the part-block words the builder set, the equipment
//    type and object descriptor tables through their table words; the game's constant words,
//    modifier words, mask tables, limit angles, vectors and matrices are read from their guest
//    address at every use. The only constants in the code are the immediates of the routines
//    (0.5, 1.0, 10.0, 12.0, 62.0, 180.0, the limits and counts).
//  - No loop of these routines has a named head: none charges the budget, but the three routines
//    that continue through a table of their own code addresses (the optional part block's action,
//    table 0x433c70; the set-up of one slot, table 0x433c90; the start of a hold routine, table
//    0x433d10) are written in the per-instruction form: their named addresses (the entry and the
//    entry points the table words lead to) cut them into stretches, each charged on every arrival,
//    one unit for each of its instructions at its own address, and each the step that starts at
//    its address (a body's step runs on through the steps that follow it in the game's code). A
//    table word inside a stretch enters it there (charged from that instruction, its step run as
//    from its first); a word outside the routine is a jump there. The early returns of the
//    entries lie inside the entry stretch, which is charged whole on every arrival.
//  - A held-volley shot that made no object leaves its shot word 0; the growth and aiming steps
//    pass over such a word rather than write through it.
//  - The model-kind test and the held-volley standby state dispatch through the game's tables at
//    0x433cb0 and 0x433cd0, whose words are not read, because the code addresses they lead to are
//    not known; each charges one unit at its entry. Not known, and so a stop naming the
//    routine and the index: which modes 0-6 the model-kind test answers 1 for, and which action
//    states 0-15 the standby state admits to the take-up (its steps after the table are not
//    built).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;


// Modifier words the builder prepares.
constexpr u32 kPercent2 = 0x0044135c, kFlagCopy = 0x00441360;
// Float words, three of them added (kModBase, kModRatio, kModCount) and the others used as
// factors. kPercent2 and kFlagCopy above are integer words: one gathers signed part percentages,
// the other is tested for bit 0x1000.
constexpr u32 kModConvert = 0x00441364, kModRating1 = 0x00441368, kModRating2 = 0x0044136c,
              kModBase = 0x00441370, kModRatio = 0x00441374, kModCount = 0x00441378, kModRange = 0x00441380,
              kModByte11 = 0x00441384, kModScaled = 0x00441388, kModCost = 0x0044138c, kModPrimary = 0x00441390,
              kModConvert2 = 0x0044139c;

// Single-precision values as raw bits, the form the Float helpers and the guest words take: 64.0,
// 180.0 and 0.0.
constexpr u32 kFloat64 = 0x42800000, kFloat180 = 0x43340000, kFloatZero = 0;

// The 1-to-45 rating of the field summed over the blocks of positions 0 to 3.
void Rating45(Context& c, u32 field, u32 multiplier, u32 reference) {
  // The caller's a1 is an extra amount added to the four block fields. It is read here because the
  // rating routines pass their registers through untouched.
  const u32 sum = Lo(c, kA1) + R16(R32(game::kPartBlockPointer0) + field) + R16(R32(game::kPartBlockPointer1) + field) +
                  R16(R32(game::kPartBlockPointer2) + field) + R16(R32(game::kPartBlockPointer3) + field);
  // Both products are cut to integers before the subtraction, so fractions are dropped from each
  // side separately. Subtracting as floats first could move the rating by one step.
  const i32 t =
      SIntFromFloat(FloatMul(FloatFromInt(static_cast<i32>(sum)), R32(multiplier))) - SIntFromFloat(R32(reference));
  // The rating falls by one for about 50 units above the reference, worked in 20.12 fixed point,
  // where 184320 is 45 * 4096. With t = 500, q is 2048000 / 50 = 40960, and (184320 - 40960) >> 12
  // = 35. With t = 10 the shift rounds down and the result is 44.
  const i32 q = static_cast<i32>(static_cast<u32>(t) << 12) / 50;
  const i32 r = static_cast<i32>(184320u - static_cast<u32>(q)) >> 12;
  // A sum below the reference makes r exceed 45 and is held there (t = -100 gives 47, so 45). The
  // lower end stops at 1, so a very large sum still leaves a rating of 1.
  Set(c, kV0, static_cast<u32>(r >= 46 ? 45 : (r <= 1 ? 1 : r)));
}

}  // namespace

// ============================================================================================
// Part sums and clamped ratings
// ============================================================================================

void F_001468C8(lifted::Context& c) {
  // Derives three related limits (+1048, +1052, +1056) from a1 and from what the summed part
  // fields leave over. They are clamped one by one, then doubled or halved for some machines, then
  // averaged against +1048. The order matters, since the last step compares the already adjusted
  // values.
  const u32 rec = Lo(c, kA0);
  const u32 n = Lo(c, kA1);
  const u32 b3 = R32(game::kPartBlockPointer3), b6 = R32(game::kPartBlockPointer6);
  u32 sum = 0;
  // These six blocks are read without a test, so their words must be set before this runs. The
  // seven positions in the next loop, and position 10 after it, may be absent and then add
  // nothing.
  for (u32 word : {game::kPartBlockPointer0, game::kPartBlockPointer1, game::kPartBlockPointer2,
                   game::kPartBlockPointer3, game::kPartBlockPointer5, game::kPartBlockPointer6})
    sum += R16(R32(word) + 116);
  for (u32 word :
       {game::kPartBlockPointer4, game::kPartBlockPointer7, game::kPartBlockPointer8, game::kPartBlockPointer9,
        game::kPartBlockPointer11, game::kPartBlockPointer12, game::kPartBlockPointer13}) {
    if (R32(word) != 0) sum += R16(R32(word) + 116);
  }
  // Position 10 counts only while its byte +128 is 0. With another value there the part is left
  // out of the sum even though it is fitted.
  if (R32(game::kPartBlockPointer10) != 0 && R8(R32(game::kPartBlockPointer10) + 128) == 0)
    sum += R16(R32(game::kPartBlockPointer10) + 116);

  const u32 c1 = R32(0x004291cc), c0 = R32(0x004291c8);
  // The floor of 1 is applied before the halving further down, so a value of 1 can still end as 0
  // for a machine whose byte +113 is 5 or more.
  i32 w1048 = SIntFromFloat(FloatMul(FloatFromInt(static_cast<i32>(n)), c1));
  if (w1048 < 1) w1048 = 1;
  W32(rec + 1048, static_cast<u32>(w1048));

  // Block 3's own +116 is inside sum, so adding it here cancels it and its +150 is charged
  // instead. The arithmetic is unsigned and may wrap; the cast to i32 turns it back into a
  // negative difference, which the clamp below then lifts to the minimum.
  const u32 d1 = R16(b3 + 116) + R16(b6 + 128) - sum - R16(b3 + 150);
  const i32 v = SIntFromFloat(FloatMul(c0, FloatFromInt(static_cast<i32>(d1))));
  const i32 m = SIntFromFloat(R32(0x00429380));
  i32 w1052 = v > m ? v : m;
  if (w1052 > 384) w1052 = 384;
  W32(rec + 1052, static_cast<u32>(w1052));

  // The same remainder without the exchange for block 3. If block 6 gives 800 and the sum is 900,
  // d2 reads as -100 after the cast and +1056 becomes 1.
  const u32 d2 = R16(b6 + 128) - sum;
  const i32 w = SIntFromFloat(FloatMul(c0, FloatFromInt(static_cast<i32>(d2))));
  i32 w1056 = w > 1 ? w : 1;
  if (w1056 > 192) w1056 = 192;
  W32(rec + 1056, static_cast<u32>(w1056));

  // This runs after the clamps, so here +1052 can reach 768 and +1056 can reach 384, twice their
  // usual ceilings.
  if (R8(rec + 113) >= 5) {
    W32(rec + 1056, static_cast<u32>(2 * RS32(rec + 1056)));
    W32(rec + 1048, static_cast<u32>(RS32(rec + 1048) >> 1));
    W32(rec + 1052, static_cast<u32>(2 * RS32(rec + 1052)));
  }
  // Both comparisons use the halved +1048 where that applied. A limit above it is pulled halfway
  // down: with +1048 = 100 and +1052 = 300 the stored value is 200. A limit at or below it stays
  // as it is.
  const i32 b = RS32(rec + 1048);
  if (b < RS32(rec + 1052)) W32(rec + 1052, static_cast<u32>((b + RS32(rec + 1052)) / 2));
  if (b < RS32(rec + 1056)) W32(rec + 1056, static_cast<u32>((b + RS32(rec + 1056)) / 2));

  const u32 b1 = R32(game::kPartBlockPointer1);
  W32(rec + 1044, R16(b6 + 132));
  W32(rec + 1068, static_cast<u32>(SIntFromFloat(FloatMul(c1, FloatFromInt(static_cast<i32>(R16(b1 + 146)))))));
  W32(rec + 1040,
      static_cast<u32>(SIntFromFloat(FloatAdd(FloatFromInt(static_cast<i32>(R16(b6 + 130))), R32(kModBase)))));
  W32(rec + 1064, static_cast<u32>(SIntFromFloat(FloatMul(c1, FloatFromInt(static_cast<i32>(R16(b1 + 144)))))));
  // Without a block at position 9 the field +1072 keeps its earlier content, so the builder has to
  // start from a record in which that content is acceptable.
  if (R32(game::kPartBlockPointer9) != 0) W32(rec + 1072, R16(R32(game::kPartBlockPointer9) + 132));
}

// The two ratings differ only in the block field summed (+130 or +132), the factor and the
// reference word. a1 must hold the extra amount to add and v0 returns 1 to 45.
void F_00146C98(lifted::Context& c) { Rating45(c, 130, kModRating1, 0x00429384); }

void F_00146D40(lifted::Context& c) { Rating45(c, 132, kModRating2, 0x00429388); }

void F_00146DE8(lifted::Context& c) {
  const u32 entry = 0x00146DE8;
  // Multiplies three factors, each obtained from the ratio routine for a value divided by its
  // reference constant: a1 plus a field of block 3, a field of block 0, and the record's +216.
  // F_00146F10 uses the same three references the other way up.
  const u32 rec = Lo(c, kA0);
  const u32 n = Lo(c, kA1);
  Frame frame(c, 16);
  const i32 k = SIntFromFloat(
      FloatAdd(FloatFromInt(static_cast<i32>(n + R16(R32(game::kPartBlockPointer3) + 146))), R32(kModRatio)));
  const u32 f1 =
      CallFloats(c, entry + 8, game::kRatio,
                 {FloatDiv(FloatFromInt(k), R32(0x0042921c)), R32(0x00429220), R32(0x00429224), R32(0x00429228)});
  const u32 f2 =
      CallFloats(c, entry + 16, game::kRatio,
                 {FloatDiv(FloatFromInt(static_cast<i32>(R16(R32(game::kPartBlockPointer0) + 138))), R32(0x0042922c)),
                  R32(0x00429230), R32(0x00429234), R32(0x00429238)});
  const u32 f3 = CallFloats(c, entry + 24, game::kRatio,
                            {FloatDiv(FloatFromInt(RS32(rec + 216)), R32(0x00429190)), R32(0x0042923c), R32(0x00429240),
                             R32(0x00429244)});
  // A product of 1.0 stands for 64, so 0.75 gives 48 and 5.0 gives 320, which is held at 255. The
  // low end is 32, so the result fits a byte.
  const i32 v = SIntFromFloat(FloatMul(FloatMul(FloatMul(f1, f2), f3), kFloat64));
  Set(c, kV0, static_cast<u32>(v < 33 ? 32 : (v >= 256 ? 255 : v)));
}

// ============================================================================================
// Kind code, copied part blocks and percentage raises
// ============================================================================================

void F_00146FB8(lifted::Context& c) {
  // With a block at position 13 its byte +128 is the kind, with values above 2 folded to 3.
  // Without one, block 2 decides: its byte +136 equal to 2 gives kind 0, another value gives 3.
  const u32 b13 = R32(game::kPartBlockPointer13);
  u32 kind;
  if (b13 != 0) {
    const u32 k = R8(b13 + 128);
    kind = k <= 2 ? k : 3;
  } else {
    kind = R8(R32(game::kPartBlockPointer2) + 136) == 2 ? 0 : 3;
  }
  Set(c, kV0, kind);
}

void F_00147030(lifted::Context& c) {
  // Fills three related 8-byte groups, +352, +360 and +368. The first two end as scaled copies of
  // one source; the third is copied from its own place in the same part.
  const u32 rec = Lo(c, kA0);
  W8(rec + 358, 0);
  W16(rec + 352, 0);
  W16(rec + 354, 0);
  // Only +352, +354 and byte +358 were cleared, so the copy also carries over what the record
  // already holds in the remaining bytes of the group.
  CopyBytewise(rec + 368, rec + 352, 8);
  const u32 b13 = R32(game::kPartBlockPointer13);
  const u32 b2 = R32(game::kPartBlockPointer2);
  // Block 13 wins when its byte +128 is 0 or 1. Otherwise block 2 supplies the groups if its byte
  // +136 is 2, and if neither holds the cleared fields stay and the scaling below works on 0.
  if (b13 != 0 && R8(b13 + 128) < 2) {
    CopyBytewise(rec + 352, b13 + 136, 8);
    CopyBytewise(rec + 368, b13 + 152, 8);
  } else if (R8(b2 + 136) == 2) {
    CopyBytewise(rec + 352, b2 + 164, 8);
    CopyBytewise(rec + 368, b2 + 178, 8);
  }
  // The amount is scaled twice, by the modifier and then by block 2's percentage, and cut to an
  // integer after each. An amount of 50 with modifier 1.0 and 120 percent becomes 60.
  W16(rec + 354,
      static_cast<u32>(SIntFromFloat(FloatMul(FloatFromInt(static_cast<i32>(R16(rec + 354))), R32(kModPrimary)))));
  const i32 product = static_cast<i32>(R16(R32(game::kPartBlockPointer2) + 138) * R16(rec + 354));
  W16(rec + 354, static_cast<u32>(product / 100));
  // This copy has to follow the scaling, because +362 is meant to start from the scaled +354 and
  // then takes a further factor of its own.
  CopyBytewise(rec + 360, rec + 352, 8);
  W16(rec + 362,
      static_cast<u32>(SIntFromFloat(FloatMul(FloatFromInt(static_cast<i32>(R16(rec + 362))), R32(0x0042938c)))));
}

void F_00147150(lifted::Context& c) {
  const u32 entry = 0x00147150;
  // Builds a 48-byte block from block 5 with the same field places that F_00147670 fills: four
  // bytes, a float, four angles at +8 to +20 and three halfwords at +24 to +28.
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  // The fill comes first because it clears the whole block; the bytes and angles written
  // afterwards would be lost if it ran later.
  CallArgs(c, entry + 8, game::kFill, {block, 0, 48});
  W8(block + 1, 2);
  W8(block + 2, 4);
  W8(block + 0, 4);
  W8(block + 3, 0);
  const u32 b5 = R32(game::kPartBlockPointer5);
  W32(block + 4, R32(b5 + 136));
  const u32 k = R32(0x0043dbc4);
  // The halfword is signed, so a negative angle stays negative. One result goes to both +8 and
  // +16, the other, from block 5's +142, to +12 and +20, which makes the second pair of angles
  // equal to the first.
  const u32 a = FloatDiv(FloatMul(k, FloatFromInt(static_cast<i16>(R16(b5 + 140)))), kFloat180);
  W32(block + 8, a);
  W32(block + 16, a);
  W16(block + 26, 1);
  W16(block + 28, 0);
  W16(block + 24, 0);
  const u32 d = FloatDiv(FloatMul(k, FloatFromInt(static_cast<i16>(R16(b5 + 142)))), kFloat180);
  W32(block + 12, d);
  W32(block + 20, d);
}

void F_00147208(lifted::Context& c) {
  const u32 entry = 0x00147208;
  // Reads block 13 without testing its word, so it may be called only for a machine that has that
  // part. The part's field is the divisor: a larger +148 gives the ratio routine a smaller input.
  const u32 rec = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 x = FloatDiv(R32(0x0042931c), FloatFromInt(static_cast<i32>(R16(R32(game::kPartBlockPointer13) + 148))));
  const u32 f = CallFloats(c, entry + 8, game::kRatio, {x, R32(0x00429324), R32(0x00429328), R32(0x0042932c)});
  W32(rec + 1188, FloatMul(R32(0x00429320), f));
}

void F_00147898(lifted::Context& c) {
  // Raises an entry's amount +26 by up to two percentages, chosen by flags 0x10 and 0x20, then
  // sets the remaining amount +24 to the new full amount.
  const u32 e = Lo(c, kA0);
  const i32 p1 = SLo(c, kA1), p2 = SLo(c, kA2);
  // With both percentages 0 the routine leaves +24, +26 and v0 exactly as they were.
  if (p1 == 0 && p2 == 0) return;
  const u32 v = R16(e + 26);
  const u32 flags = R16(e + 44);
  // Both raises are taken from the original amount v, not from each other's result, and the + 99
  // rounds a positive raise up. With v = 30, p1 = 10, p2 = 5 and both flags, the first adds 399 /
  // 100 = 3 and the second 249 / 100 = 2, giving 35.
  if (flags & 0x10) W16(e + 26, v + static_cast<u32>((static_cast<i32>(static_cast<u32>(p1) * v) + 99) / 100));
  if (flags & 0x20) {
    W16(e + 26, R16(e + 26) + static_cast<u32>((static_cast<i32>(static_cast<u32>(p2) * v) + 99) / 100));
  }
  const u32 full = R16(e + 26);
  W16(e + 24, full);
  Set(c, kV0, full);
}

// ============================================================================================
// Merged part block
// ============================================================================================

void F_00146B70(lifted::Context& c) {
  // Folds one block into the record field by field: flags are joined, the two floats keep the
  // larger value, and the two halfwords keep the smaller value that is not 0. It can be repeated
  // for further blocks, and relies on the starting values F_00146C10 sets.
  const u32 rec = Lo(c, kA0), m = Lo(c, kA1);
  W8(rec + 120, R8(rec + 120) | R8(m + 12));
  // Byte +119 belongs to the float +132 and changes only together with it. On a tie the earlier
  // block's pair stays.
  if (FloatAbove(R32(m + 0), R32(rec + 132))) {
    W32(rec + 132, R32(m + 0));
    W8(rec + 119, R8(m + 13));
  }
  if (FloatAbove(R32(m + 4), R32(rec + 136))) W32(rec + 136, R32(m + 4));
  // A 0 in the incoming halfword means that the block sets no limit, so it must not win the
  // minimum.
  const u32 a = R16(m + 8);
  if (a != 0 && a < R16(rec + 130)) W16(rec + 130, a);
  const u32 b = R16(m + 10);
  if (b != 0 && b < R16(rec + 128)) W16(rec + 128, b);
}

void F_00146C10(lifted::Context& c) {
  // Starts the merged record from block 0: its own fields are copied, the merged fields get
  // neutral starting values, and the block's data at +144 is merged as the first contribution.
  const u32 rec = Lo(c, kA0);
  const u32 p = R32(game::kPartBlockPointer0);
  W8(rec + 122, R8(p + 143));
  W16(rec + 124, R16(p + 136));
  W16(rec + 126, R16(p + 138));
  W8(rec + 118, R8(p + 141));
  // Byte +140 is split: its low four bits go to +116 and bit 4 goes to +121. The word load on the
  // next line still tests that byte, since it is the lowest one of the word.
  W8(rec + 116, R8(p + 140) & 0x0f);
  W8(rec + 121, (R32(p + 140) >> 4) & 1);
  W8(rec + 117, R8(p + 142));
  W8(rec + 120, 0);
  W8(rec + 119, 0);
  // 999 is the neutral start for a minimum and 0.0 for a maximum. The merge would keep these
  // values if no block supplied a smaller halfword or a larger float.
  W16(rec + 128, 999);
  W32(rec + 132, kFloatZero);
  W32(rec + 136, kFloatZero);
  W16(rec + 130, 999);
  PutArgs(c, {rec, p + 144});
  lifted::TailCall(c, game::kMerge);
}

// ============================================================================================
// Equipment parameter entries
// ============================================================================================

void F_00147378(lifted::Context& c) {
  const u32 entry = 0x00147378;
  // Appends an equipment entry. The entries lie 128 bytes apart from +384, so five of them end at
  // the count byte +1024 itself, and the count must be below 5 on entry.
  const u32 rec = Lo(c, kA0), id = Lo(c, kA1), mode = Lo(c, kA2);
  Frame frame(c, 16);
  const u32 n = R8(rec + 1024);
  const u32 e = rec + 384 + 128 * n;
  CallArgs(c, entry + 8, game::kFillEntry, {rec, e, id, mode});
  // The count rises only when the entry was filled. A refused one leaves the place free for the
  // next call, and v0 is the new entry's address or 0.
  if (Lo(c, kV0) != 0) {
    W8(rec + 1024, n + 1);
    Set(c, kV0, e);
  } else {
    Set(c, kV0, 0);
  }
}

void F_001473E0(lifted::Context& c) {
  const u32 entry = 0x001473E0;
  // Builds a 128-byte equipment entry from the part data row of the id, the limits in block 5 and
  // the descriptor the row names. Id 0 means no equipment: nothing is written and v0 is 0.
  const u32 rec = Lo(c, kA0), e = Lo(c, kA1), id = Lo(c, kA2), mode = Lo(c, kA3);
  if (id == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  const u32 t = R32(game::kPartDataWord) + 128 * id;
  const u32 b = R32(game::kPartBlockPointer5);
  W8(e + 6, mode & 0xff);
  W32(e + 0, id);
  W8(e + 14, R8(t + 18));
  W8(e + 15, R8(t + 19));
  W8(e + 16, R8(t + 20));
  W8(e + 17, R8(t + 2));
  W8(e + 7, R8(t + 12));
  W8(e + 8, R8(t + 13));
  W8(e + 9, R8(t + 14));
  // The smaller of the part's own number and block 5's limit. F_00147670 takes the same minimum
  // for its field +26, so the two have to change together.
  W8(e + 12, R8(t + 10) < R8(b + 130) ? R8(t + 10) : R8(b + 130));
  W8(e + 13, R8(t + 15));
  W8(e + 4, R8(t + 0));
  W8(e + 5, R8(t + 3));
  W8(e + 102, R8(t + 23));
  W8(e + 11, R8(t + 16));
  // The flags occupy bits 16 to 18 of the word whose two low bytes, +16 and +17, were just
  // written. The masked updates keep those bytes, and a plain word store here would destroy them.
  W32(e + 16, (R32(e + 16) & ~0x20000u) | ((R32(kFlagCopy) & 0x1000) != 0 ? 0x20000u : 0));
  W32(e + 16, (R32(e + 16) & ~0x40000u) | ((R8(t + 21) & 1) << 18));
  // A block 2 whose byte +136 is not 0 cancels flag 0x40000. F_0014A0F8 needs that flag before it
  // reports part groups to take over.
  if (R8(R32(game::kPartBlockPointer2) + 136) != 0) W32(e + 16, R32(e + 16) & ~0x40000u);
  W32(e + 16, (R32(e + 16) & ~0x10000u) | ((R8(t + 22) & 1) << 16));
  W16(e + 20, R8(t + 1));
  W16(e + 24, R16(t + 4));
  W16(e + 26, R16(t + 4));
  W16(e + 28, R16(t + 6));
  // Object descriptors are 256 bytes apart and are chosen by the row's byte +1, which was also
  // stored as the entry's object number +20.
  const u32 o = R32(game::kDescriptorTable) + 256 * R8(t + 1);
  W32(e + 32, R32(o + 40));
  W16(e + 22, R16(o + 34));
  if (R8(b + 132) < R16(e + 22)) W16(e + 22, R8(b + 132));
  W32(e + 36, R32(o + 36));
  // Byte +4 is the kind by which F_00147988 chooses the installer. Kind 2, the held volley, gets a
  // computed strength at +40, from which its push and its kick are scaled; the others get 0.
  if (R8(e + 4) == 2) {
    CallArgs(c, entry + 8, game::kEntryCount, {rec, R8(t + 17)});
    W32(e + 40, Lo(c, kV0));
  } else {
    W32(e + 40, 0);
  }
  CopyBytewise(e + 44, t + 24, 8);
  W16(e + 104, R16(t + 32));
  W16(e + 106, R16(t + 34));
  // Flag 0x20 comes from the eight bytes copied just above, so this must follow the copy. It marks
  // equipment that costs energy: its wait +11, its halfword +46 and its cost +28 are scaled here,
  // and F_00147FD0 charges that cost under the same flag.
  if (R16(e + 44) & 0x20) {
    W8(e + 11, static_cast<u32>(SIntFromFloat(FloatMul(FloatFromInt(static_cast<i32>(R8(e + 11))), R32(kModByte11)))));
    W16(e + 46, static_cast<u32>(SIntFromFloat(FloatMul(FloatFromInt(static_cast<i32>(R16(e + 46))), R32(kModRange)))));
    W16(e + 28, static_cast<u32>(SIntFromFloat(FloatMul(FloatFromInt(static_cast<i32>(R16(e + 28))), R32(kModCost)))));
  }
  CallArgs(c, entry + 16, game::kFillSubBlock, {e + 52, t});
  // +76 is field +24 of the sub-block at +52, so it has a value only after the call above.
  W16(e + 100, R16(e + 76));
  Set(c, kV0, 1);
}

void F_00146F10(lifted::Context& c) {
  // Scales k by three quotients, each a reference constant divided by the machine's value, so
  // larger values reduce the result, the opposite of F_00146DE8. With all three values at their
  // references k = 40 stays 40. The result is kept within 1 to 64.
  const u32 rec = Lo(c, kA0);
  const i32 k = SLo(c, kA1);
  const i32 cnt = SIntFromFloat(R32(kModCount));
  const u32 d = R16(R32(game::kPartBlockPointer3) + 146);
  const i32 f = RS32(rec + 216);
  const u32 j = R16(R32(game::kPartBlockPointer0) + 138);
  const u32 q1 = FloatDiv(R32(0x0042922c), FloatFromInt(static_cast<i32>(j)));
  const u32 q2 = FloatDiv(R32(0x0042921c), FloatFromInt(static_cast<i32>(static_cast<u32>(cnt) + d)));
  const u32 q3 = FloatDiv(R32(0x00429190), FloatFromInt(f));
  const i32 v = SIntFromFloat(FloatMul(FloatFromInt(k), FloatMul(q3, FloatMul(q1, q2))));
  Set(c, kV0, static_cast<u32>(v <= 0 ? 1 : (v >= 65 ? 64 : v)));
}

void F_00147670(lifted::Context& c) {
  // Fills the sub-block from the 16-byte row of block 5 that the part's byte +8 selects. A row
  // holds a float, four signed angles and one more signed halfword. v0 ends as the number stored
  // at +26.
  const u32 d = Lo(c, kA0), t = Lo(c, kA1);
  const u32 b = R32(game::kPartBlockPointer5);
  const u32 o = R32(game::kDescriptorTable) + 256 * R8(t + 1);
  const u32 r = R8(t + 8);
  const u32 w = b + 144 + 16 * r;
  W8(d + 0, R8(t + 0));
  W8(d + 1, R8(b + 40));
  W8(d + 2, R8(t + 9));
  W8(d + 3, R8(b + 129));
  W32(d + 4, R32(w + 0));
  // The row's float may not exceed the descriptor's +40, the same value that F_001473E0 stores in
  // the entry at +32.
  if (FloatAbove(R32(d + 4), R32(o + 40))) W32(d + 4, R32(o + 40));
  // Row 4 has no angles: they are set to 0.0 and +24 to 1. The float at +4 has already been taken
  // from the row and stays in force.
  if (r == 4) {
    W32(d + 8, kFloatZero);
    W16(d + 24, 1);
    W32(d + 12, kFloatZero);
    W32(d + 16, kFloatZero);
    W32(d + 20, kFloatZero);
    W16(d + 28, 0);
  } else {
    const u32 a = R32(0x0043dbc8), g = R32(kModConvert);
    // The four signed halfwords become the angles at +8 to +20 in order. Each is multiplied by the
    // game's constant, divided by 180 and then multiplied by the first conversion modifier; the
    // second modifier follows in the loop below.
    for (u32 i = 0; i < 4; ++i) {
      const u32 value = FloatFromInt(static_cast<i16>(R16(w + 4 + 2 * i)));
      W32(d + 8 + 4 * i, FloatMul(FloatDiv(FloatMul(a, value), kFloat180), g));
    }
    const u32 h = R32(kModConvert2);
    for (u32 off : {16u, 20u, 8u, 12u}) W32(d + off, FloatMul(h, R32(d + off)));
    const u32 s = R32(kModScaled);
    W16(d + 24, static_cast<u32>(SIntFromFloat(FloatMul(s, FloatFromInt(static_cast<i32>(R8(b + 131)))))));
    // The row's halfword reduced to the percentage in the part's byte +11, then cut to a signed
    // halfword before scaling: 45 at 80 percent gives 36.
    const i32 x =
        static_cast<i16>(static_cast<u16>((static_cast<i16>(R16(w + 12)) * static_cast<i32>(R8(t + 11))) / 100));
    W16(d + 28, static_cast<u32>(SIntFromFloat(FloatMul(s, FloatFromInt(x)))));
  }
  const u32 v = R8(t + 10) < R8(b + 130) ? R8(t + 10) : R8(b + 130);
  W16(d + 26, v);
  Set(c, kV0, v);
}

// ============================================================================================
// Equipment slot set-up, selection, switching and the per-frame update
// ============================================================================================

namespace {

// The 128-byte entries start at machine +2224 and five of them end at the count byte +2864, the
// same spacing as +384 and +1024 in the parameter record. Slot i uses entry i, and its record lies
// at +6624 + 512 * i.
constexpr u32 kSlots = 6624, kSlotSize = 512, kEntries = 2224;
constexpr u32 kSlotCount = 2864, kSelected = 28, kPending = 29, kPutAway = 3308, kMainModel = 3140;
constexpr u32 kFloat1 = 0x3f800000, kFloatHalf = 0x3f000000;

u32 SlotRecord(u32 m, u32 i) { return m + kSlots + kSlotSize * i; }

// Player control: the cutscene byte 0x2b68ed is 0 and the game mode byte 0x2b6902 is not 0 or
// the cutscene byte 0x2b68ec is not 1 (signed bytes).
bool ControlAllowed() {
  if (static_cast<i8>(R8(game::kFadeState)) != 0) return false;
  return static_cast<i8>(R8(game::kGameMode)) != 0 || static_cast<i8>(R8(game::kInputBlock)) != 1;
}

// A slot routine word w of slot record s: called with a0 = machine, a1 = s when not 0.
bool CallRoutine(Context& c, u32 site, u32 m, u32 s, u32 word) {
  const u32 r = R32(s + word);
  // A zero word means that the slot's kind has no such routine. v0 then keeps its old value, so a
  // caller that returns a result must set it itself, as F_00147F20 does.
  if (r == 0) return false;
  CallArgs(c, site, r, {m, s});
  return true;
}

}  // namespace

void F_00147920(lifted::Context& c) {
  const u32 entry = 0x00147920;
  // Sets up the slots the machine has and leaves it with slot 0 chosen but put away: +3308 stays 1
  // until F_00147F20 selects a slot, and until then F_00148040 reports no slot as usable.
  const u32 m = Lo(c, kA0);
  Frame frame(c, 16);
  for (u32 i = 0; i < R8(m + kSlotCount); ++i) CallArgs(c, entry + 8, game::kSetUpSlot, {m, i});
  W8(m + kPending, 0);
  W8(m + kPutAway, 1);
  W8(m + kSelected, 0);
  Set(c, kV0, 1);
}

void F_00147B40(lifted::Context& c) {
  const u32 entry = 0x00147B40;
  // Returns a mount model to its rest state: two vectors at +16 and +32 become 0, 0, 0, 1, its
  // parts all join group 1 (+186), and motion 0 starts.
  const u32 x = Lo(c, kA0);
  Frame frame(c, 16);
  for (u32 v : {16u, 32u}) {
    W32(x + v, kFloatZero);
    W32(x + v + 4, kFloatZero);
    W32(x + v + 8, kFloatZero);
    W32(x + v + 12, kFloat1);
  }
  for (u32 p = 0; p < R16(x + 4); ++p) {
    const u32 part = R32(x + 160) + 256 * p;
    W8(part + 186, 1);
    W8(part + 185, 0xff);
  }
  CallArgs(c, entry + 8, game::kStartMotion, {x, 0, 0});
}

void F_00147BC8(lifted::Context& c) {
  const u32 entry = 0x00147BC8;
  // Looks for mount points with five consecutive numbers, from 62 for an entry of mode 3 and from
  // 12 otherwise, and rebuilds the slot's mount list from empty.
  const u32 s = Lo(c, kA0);
  Frame frame(c, 16);
  W16(s + 12, 0);
  const u32 base = R8(R32(s + 0) + 6) == 3 ? 0x42780000u : 0x41400000u;  // 62.0, 12.0
  for (i32 k = 0; k < 5; ++k) {
    const u32 number = FloatAdd(base, FloatFromInt(k));
    // Each number is tried on both mount models before the next, so with two models the list
    // alternates between them: 12 on the first, 12 on the second, then 13. Shots take mounts by
    // index and so alternate too. The number travels in f12 and is set again before each call.
    for (u32 word : {4u, 8u}) {
      c.fpr[12] = number;
      CallArgs(c, entry + (word == 4 ? 8 : 16), game::kAddMount, {s, R32(s + word)});
    }
  }
  // When nothing was found, mount 0 is made up from the base matrix, attached to the first model's
  // matrix or, without a model, to the base matrix itself. Index 0 therefore holds a mount once
  // this routine is done.
  if (R16(s + 12) == 0) {
    W16(s + 12, 1);
    const u32 first = R32(s + 4);
    W32(s + 176, first != 0 ? first + 64 : game::kBaseMatrix);
    CallArgs(c, entry + 24, game::kMatrixCopy, {s + 112, game::kBaseMatrix});
  }
}

void F_00147CC0(lifted::Context& c) {
  const u32 entry = 0x00147CC0;
  // Tries to add one mount. The number wanted is still in f12 from the caller and passes through
  // to the search, so f12 must not be changed here.
  const u32 s = Lo(c, kA0), model = Lo(c, kA1);
  if (model == 0) {
    Set(c, kV0, 0);
    return;
  }
  // Five mount records of 80 bytes fit the list. Further finds are refused with v0 = 0, which
  // matters because two models can offer up to ten.
  const u32 n = R16(s + 12);
  if (n >= 5) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kFindMount, {s + 112 + 80 * n, model, 0});
  if (Lo(c, kV0) != 0) {
    // The count moves only on success, so the record written by a failed search is used again for
    // the next try.
    W16(s + 12, n + 1);
    Set(c, kV0, 1);
  } else {
    Set(c, kV0, 0);
  }
}

void F_00147D30(lifted::Context& c) {
  const u32 entry = 0x00147D30;
  // Drives slot switching in two parts: a command moves the pending slot, and the exchange follows
  // in whichever frame the present slot is idle. Until then the pending number stays and is tried
  // again on the next call.
  const u32 m = Lo(c, kA0);
  if (R8(m + kSlotCount) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  const u32 s = SlotRecord(m, R8(m + kSelected));
  const u32 e = R32(s + 0);
  CallArgs(c, entry + 8, game::kStepPending, {m});
  if (Lo(c, kV0) != 0) {
    CallArgs(c, entry + 16, game::kPlaysSound, {m});
    if (Lo(c, kV0) != 0) PlaySound(c, entry + 24, 36);
    // Id 88 gives up its hold as soon as another slot is asked for, so the test below does not
    // delay the switch.
    if (R32(e + 0) == 88) W16(s + 18, 0);
  }
  Set(c, kV0, 1);
  // A hold means that a shot, a volley or its waiting time is still running, and the slot is not
  // changed during it.
  if (R16(s + 18) != 0) return;
  // Neither the raise motion (+14) nor the put-away motion (+15) may still be running. Starting
  // the exchange in the middle of one would cut it off.
  CallArgs(c, entry + 32, game::kEnded, {s, static_cast<u32>(static_cast<i8>(R8(e + 14)))});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 1);
    return;
  }
  CallArgs(c, entry + 40, game::kEnded, {s, static_cast<u32>(static_cast<i8>(R8(e + 15)))});
  const bool ended = Lo(c, kV0) != 0;
  Set(c, kV0, 1);
  if (!ended) return;
  // In action states 2, 11, 12 and 13 the exchange waits, although the pending number may already
  // have changed.
  const u32 state = R16(m + 12);
  if (state == 2 || state == 11 || state == 12 || state == 13) return;
  if (R8(m + kSelected) == R8(m + kPending)) return;
  // Putting away must come before selecting: F_00147F80 sets +3308 and F_00147F20 clears it, so
  // the opposite order would leave the new slot marked as put away. The selected number is also
  // still the old one at this point.
  CallArgs(c, entry + 48, game::kSlotAway, {m, R8(m + kSelected)});
  CallArgs(c, entry + 56, game::kSelect, {m, R8(m + kPending)});
  Set(c, kV0, 1);
}

void F_00147E40(lifted::Context& c) {
  // On a newly pressed switch command, moves the pending number to the next slot that can be used.
  // v0 is 1 only if the number really changed.
  const u32 m = Lo(c, kA0);
  Set(c, kV0, 0);
  if ((R16(m + 184) & R16(m + 1848)) == 0) return;
  const u32 n = R8(m + kSlotCount);
  if (n < 2) return;
  const u32 k = R8(m + kPending);
  u32 idx = k;
  // The search starts after the pending slot, wraps at n and comes back to the pending slot last.
  // With three slots, pending 1 and slot 2 empty, it tries 2, then 0, and takes 0. If no slot
  // qualifies, the pending number stays and v0 is 0.
  for (u32 t = 0; t < n; ++t) {
    idx = idx + 1 >= n ? 0 : idx + 1;
    const u32 e = R32(SlotRecord(m, idx) + 0);
    // Slots of mode 5 and slots with nothing left in +24 are passed over.
    if (R8(e + 6) != 5 && R16(e + 24) != 0) {
      W8(m + kPending, idx);
      Set(c, kV0, idx != k ? 1 : 0);
      return;
    }
  }
}

void F_00147F20(lifted::Context& c) {
  const u32 entry = 0x00147F20;
  // Clears the lock-on state, records the slot as selected and in hand, then runs its select
  // routine. These fields are written first because routines such as F_00148630 look the slot up
  // through the selected number. v0 is the routine's result, or 0 without one.
  const u32 m = Lo(c, kA0), n = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kLockReset, {m + 240});
  W8(m + kSelected, n & 0xff);
  W8(m + kPutAway, 0);
  if (!CallRoutine(c, entry + 16, m, SlotRecord(m, n), 68)) Set(c, kV0, 0);
}

void F_00147F80(lifted::Context& c) {
  const u32 entry = 0x00147F80;
  // Marks the slot as put away before its routine runs and clears the lock-on state afterwards, so
  // no target found for the old slot reaches the next one.
  const u32 m = Lo(c, kA0), n = Lo(c, kA1);
  Frame frame(c, 16);
  W8(m + kPutAway, 1);
  CallRoutine(c, entry + 8, m, SlotRecord(m, n), 92);
  CallArgs(c, entry + 16, game::kLockReset, {m + 240});
}

void F_00147FD0(lifted::Context& c) {
  const u32 entry = 0x00147FD0;
  // Charges one use to an entry. Nothing is taken when the amount left is 0.
  const u32 m = Lo(c, kA0), p = Lo(c, kA1);
  if (R16(p + 24) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  // Energy is charged before the count. If the machine cannot pay, the routine ends here and the
  // use is not lost from +24.
  if (R16(p + 44) & 0x20) {
    CallArgs(c, entry + 8, game::kUseEnergy, {m, R16(p + 28)});
    if (Lo(c, kV0) == 0) {
      Set(c, kV0, 0);
      return;
    }
  }
  W16(p + 24, R16(p + 24) - 1);
  Set(c, kV0, 1);
}

void F_0014A3F8(lifted::Context& c) {
  const u32 entry = 0x0014A3F8;
  // Runs the slots once per frame. The selected slot advances its state while control is allowed,
  // the others run their background routine, and the routine at +88 runs for each slot in both
  // cases.
  const u32 m = Lo(c, kA0);
  Frame frame(c, 16);
  for (u32 j = 0; j < R8(m + kSlotCount); ++j) {
    const u32 s = SlotRecord(m, j);
    CallRoutine(c, entry + 8, m, s, 88);
    // Slots of mode 5 get nothing beyond their every-frame routine.
    if (R8(R32(s + 0) + 6) == 5) continue;
    const bool selected = j == R8(m + kSelected);
    if (ControlAllowed()) {
      if (selected) {
        CallArgs(c, entry + 16, game::kStateStep, {m, s});
        // Read after the state step, so a hold set in this frame already loses one in the same
        // frame: a hold of 1 is gone before the next. Holds count down only for the selected slot
        // and while control is allowed.
        const i32 hold = static_cast<i16>(R16(s + 18));
        if (hold > 0) W16(s + 18, static_cast<u32>(hold - 1));
      } else {
        CallRoutine(c, entry + 24, m, s, 96);
      }
    } else if (!selected || R8(m + kPutAway) != 0) {
      CallRoutine(c, entry + 32, m, s, 96);
    }
  }
  Set(c, kV0, 0);
}

void F_0014A540(lifted::Context& c) {
  const u32 entry = 0x0014A540;
  // Runs the slot's current state and counts its frames in +16. The routine word and the step are
  // remembered first, since the state may change either.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 r = R32(s + 80);
  const u32 t = R16(s + 14);
  if (r != 0) CallArgs(c, entry + 8, r, {m, s});
  // The frame is counted only if neither the state nor the step changed, so a new state starts
  // from the 0 that F_0014A720 wrote. A change of step alone does not clear the count; a state
  // that wants a fresh one must clear it, as F_00148E38 does.
  if (R32(s + 80) == r && R16(s + 14) == t) W16(s + 16, R16(s + 16) + 1);
}

// ============================================================================================
// Slot usability, slot model motions and lock-on update
// ============================================================================================

void F_00148040(lifted::Context& c) {
  const u32 entry = 0x00148040;
  const u32 m = Lo(c, kA0);
  // Answers whether slot i could be used now, without paying. The index is signed, and one outside
  // the slot count simply gives 0, as does each test below that fails.
  const i32 i = SLo(c, kA1);
  Set(c, kV0, 0);
  if (i < 0 || static_cast<u32>(i) >= R8(m + kSlotCount)) return;
  const u32 s = SlotRecord(m, static_cast<u32>(i));
  const u32 e = R32(s + 0);
  if (R8(m + 3309) == 0 || R8(m + kPutAway) != 0) return;
  if (R16(e + 24) == 0 || R16(s + 18) != 0) return;
  // Energy equipment also needs the machine free of flag 0x4 in +16, no running count in +234, and
  // at least the cost in +8. This is only a check; F_00147FD0 does the charging.
  if (R16(e + 44) & 0x20) {
    if ((R16(m + 16) & 0x4) != 0 || static_cast<i16>(R16(m + 234)) > 0 ||
        RS32(m + 8) < static_cast<i32>(R16(e + 28))) {
      return;
    }
  }
  const u32 kind = R8(e + 4);
  // A lock-on slot is usable only while a lock can be found, so the cursor at +52 is set to the
  // lock state and stepped once. F_00149248 repeats this before firing, because the cursor is
  // working storage here.
  if (kind == 1) {
    Frame frame(c, 16);
    CallArgs(c, entry + 8, game::kCursorSetUp, {s + 52, m + 240});
    CallArgs(c, entry + 16, game::kCursorStep, {s + 52});
    Set(c, kV0, Lo(c, kV0) != 0 ? 1 : 0);
    return;
  }
  // A held volley needs flag 0x20000 or action state 14, and in addition flag 0x40000 or a clear
  // bit 0 in +14. The ready state F_00149748 stops on the same second condition.
  if (kind == 2) {
    const u64 f = R64(m + 1952);
    if ((f & 0x20000) == 0 && R16(m + 12) != 14) return;
    Set(c, kV0, (f & 0x40000) != 0 || (R16(m + 14) & 1) == 0 ? 1 : 0);
    return;
  }
  Set(c, kV0, 1);
}

namespace {

// The two motion starts: the model test, then the motion on each mount model within its count.
void StartSlotMotion(Context& c, u32 entry, u32 start, bool with_end) {
  // Here m is the motion number, not the machine. It is compared as signed, so a negative number
  // starts nothing on either model.
  const u32 s = Lo(c, kA0), m = Lo(c, kA1), a2 = Lo(c, kA2), a3 = Lo(c, kA3);
  const i32 motion = static_cast<i32>(m);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kModelTest, {R32(s + 0)});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  // The number of motions a model has is byte +752 of its data at +164. A number at or beyond it
  // is refused rather than started.
  const auto count = [](u32 model) { return static_cast<i32>(R8(R32(model + 164) + 752)); };
  const u32 a = R32(s + 4);
  if (a != 0 && motion >= 0) {
    if (motion < count(a)) {
      if (with_end) {
        CallArgs(c, entry + 16, start, {a, m, a2, a3});
      } else {
        CallArgs(c, entry + 16, start, {a, m, a2});
      }
    } else {
      Set(c, kV0, 0);
    }
  }
  const u32 b = R32(s + 8);
  // Without a second model the result of the first start stays in v0. If the first model lacks the
  // motion v0 is 0, but the second is still tried and its result replaces that.
  if (b == 0 || motion < 0) return;
  if (motion < count(b)) {
    if (with_end) {
      PutArgs(c, {b, m, a2, a3});
    } else {
      PutArgs(c, {b, m, a2});
    }
    frame.Leave();
    lifted::TailCall(c, start);
    return;
  }
  Set(c, kV0, 0);
}

}  // namespace

// The model-kind test of the entry a0: v0 = 0 for a mode u8 +6 of 7 or more. The modes below 7
// go through the game's table at 0x433cb0 to the exit that returns 1 or to the one that returns
// 0; which mode leads to which is not known, so those modes stop the run.
void F_00148198(lifted::Context& c) {
  lifted::LoopHead(c, game::kModelTest);
  const u32 mode = R8(Lo(c, kA0) + 6);
  if (mode >= 7) {
    Set(c, kV0, 0);
    return;
  }
  lifted::UnknownCase(game::kModelTest, mode);
}

// Both starts share the checks above. This one hands on three arguments to the immediate start,
// while F_001482E0 uses the other start routine and hands on a fourth.
void F_001481D0(lifted::Context& c) { StartSlotMotion(c, game::kMotionNow, game::kStartMotion, false); }

void F_001482E0(lifted::Context& c) { StartSlotMotion(c, game::kMotionStart1482E0, game::kMotionStart, true); }

void F_00148290(lifted::Context& c) {
  const u32 entry = 0x00148290;
  // Tells whether a motion has finished. A slot whose mode has no model motions answers 1, so
  // states that wait for a motion go straight on. Only the first mount model is asked.
  const u32 s = Lo(c, kA0), m = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kModelTest, {R32(s + 0)});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 1);
    return;
  }
  CallArgs(c, entry + 16, game::kMotionDone, {R32(s + 4), m});
}

void F_001483B8(lifted::Context& c) {
  const u32 entry = 0x001483B8;
  // Advances the slot's own mount models by one motion step and then recomputes their part
  // matrices from the model matrix at +64.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kModelTest, {R32(s + 0)});
  if (Lo(c, kV0) == 0) return;
  for (u32 word : {4u, 8u}) {
    const u32 model = R32(s + word);
    const u32 site = entry + (word == 4 ? 16 : 32);
    // F_00147988 can give a slot the machine's main model as its mount. That model is passed over
    // here, so the slot does not advance the machine's body as well.
    if (model != 0 && model != R32(m + kMainModel)) {
      CallArgs(c, site, game::kMotionStep, {model});
      CallArgs(c, site + 8, game::kWalk, {R32(model + 160), model + 64});
    }
  }
}

void F_00148468(lifted::Context& c) {
  const u32 entry = 0x00148468;
  // Updates the lock-on state for a slot. While the slots are put away it does nothing, and v0
  // returns the flag.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  const u32 away = R8(m + kPutAway);
  if (away != 0) {
    Set(c, kV0, away);
    return;
  }
  Frame frame(c, 48);
  const u32 origin = frame.Sp(), angles = frame.Sp() + 16;
  W32(origin + 0, R32(m + 80));
  // The origin is the machine's position with half of +3120 taken off its y, the same correction
  // that F_00148590 makes for the aim point.
  W32(origin + 4, FloatSub(R32(m + 84), FloatMul(kFloatHalf, R32(m + 3120))));
  W32(origin + 8, R32(m + 88));
  W32(origin + 12, kFloat1);
  const u32 c1 = R32(0x0043dbcc);
  // The heading is shifted by a game constant and then stepped back between the two limit words by
  // the loops below, so the search gets an angle in one fixed range.
  u32 a = FloatAdd(R32(m + 100), c1);
  while (FloatAbove(a, R32(0x0043dbcc))) a = FloatSub(a, R32(0x0043dbd0));
  while (FloatBelow(a, R32(0x0043dbd4))) a = FloatAdd(a, R32(0x0043dbd8));
  const u32 pitch = R32(m + 48);
  W32(angles + 0, pitch);
  W32(angles + 4, a);
  W32(angles + 8, kFloatZero);
  W32(angles + 12, kFloat1);
  const u32 e = R32(s + 0);
  // An entry with a lock count of 0 has nothing to search for. Only the sub-block address and the
  // two angles are stored, to keep the state at +240 in step with the machine's view.
  if (R8(e + 12) != 0) {
    CallArgs(c, entry + 8, game::kDispatch, {m + 240, origin, angles, e});
    return;
  }
  W32(m + 244, e + 52);
  W32(m + 272, pitch);
  W32(m + 276, a);
  Set(c, kV0, e + 52);
}

// ============================================================================================
// Aim point, aim angles, trigger test and joint aiming
// ============================================================================================

void F_00148590(lifted::Context& c) {
  const u32 entry = 0x00148590;
  // Finds a point ahead of the machine for a pitch in f12 and a heading in f13: a fixed vector is
  // turned about x, then about y, and added to the machine's position.
  const u32 r = Lo(c, kA0), m = Lo(c, kA1);
  // The heading is saved first, because f12 and f13 may be overwritten by the first call. The
  // pitch is already in f12, where that call expects it.
  const u32 y = c.fpr[13];
  Frame frame(c, 80);
  const u32 t = frame.Sp();
  CallArgs(c, entry + 8, game::kRotateX, {t, game::kBaseMatrix});
  c.fpr[12] = y;
  CallArgs(c, entry + 16, game::kRotateY, {t, t});
  CallArgs(c, entry + 24, game::kTransform, {r, t, 0x003c8ef0});
  CallArgs(c, entry + 32, game::kAdd, {r, m + 80, r});
  W32(r + 4, FloatSub(R32(r + 4), FloatMul(kFloatHalf, R32(m + 3120))));
}

void F_00148630(lifted::Context& c) {
  const u32 entry = 0x00148630;
  // Gives the point the selected slot aims at. v0 is 1 if it comes from a locked target and 0 if
  // it is merely the point ahead.
  const u32 r = Lo(c, kA0), m = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 e = R32(SlotRecord(m, R8(m + kSelected)) + 0);
  // The locked point is used only with a target at +304 and bit 0x2 in +318. Kind 1 is left out
  // because its shots receive their target directly from F_001493E0.
  if (R8(e + 4) != 1 && R32(m + 304) != 0 && (R16(m + 318) & 0x2) != 0) {
    CallArgs(c, entry + 8, game::kCopyQuadword, {r, m + 384});
    Set(c, kV0, 1);
    return;
  }
  c.fpr[12] = FloatNeg(R32(m + 48));
  c.fpr[13] = R32(m + 100);
  CallArgs(c, entry + 16, game::kPointAhead, {r, m});
  Set(c, kV0, 0);
}

void F_001486B8(lifted::Context& c) {
  const u32 entry = 0x001486B8;
  // Computes the two angles from point p to the aim point and writes them as a vector with 0.0 and
  // 1.0 behind them.
  const u32 out = Lo(c, kA0), m = Lo(c, kA1), p = Lo(c, kA2);
  Frame frame(c, 48);
  const u32 q = frame.Sp(), d = frame.Sp() + 16;
  CallArgs(c, entry + 8, game::kAimPoint, {q, m});
  CallArgs(c, entry + 16, game::kVectorSub, {d, q, p});
  const u32 dx = R32(d + 0), dy = R32(d + 4), dz = R32(d + 8);
  const u32 sum = FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz));
  // The horizontal distance: dx = 3 and dz = 4 give 5. Only when the direct root is not a number
  // is the game's own root routine called and its result taken.
  u32 h = FloatSqrt(sum);
  if (IsNan(h)) {
    c.fpr[12] = sum;
    CallFrom(c, entry + 24, game::kSqrt);
    h = c.fpr[0];
  }
  // The arc tangent takes the opposite side in f12 and the adjacent one in f13. The pitch uses
  // height over horizontal distance, the second angle dx over dz.
  c.fpr[12] = dy;
  c.fpr[13] = h;
  CallFrom(c, entry + 32, game::kAtan2);
  W32(out + 0, c.fpr[0]);
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, entry + 40, game::kAtan2);
  W32(out + 4, c.fpr[0]);
  W32(out + 12, kFloat1);
  W32(out + 8, kFloatZero);
}

void F_00148768(lifted::Context& c) {
  const u32 entry = 0x00148768;
  // Tells whether the slot fires in this frame: it must be usable, and then either fires by itself
  // or needs its fire command. Callers should test v0 for not 0, since it can be a command mask
  // and not just 1.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 e = R32(s + 0);
  // Recovers the slot number from its address, the reverse of SlotRecord, because the usability
  // test works by number.
  const i32 index = static_cast<i32>(s - m - kSlots) / 512;
  CallArgs(c, entry + 8, game::kUsable148040, {m, static_cast<u32>(index)});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 flags = R32(e + 16);
  // A lock-on slot with flag 0x20000 fires without a command when the halfword +252 is 0.
  if (R8(e + 4) == 1 && (flags & 0x20000) != 0 && R16(m + 252) == 0) {
    Set(c, kV0, 1);
    return;
  }
  // Flag 0x10000 selects the newly pressed commands in +184, so one press gives one shot. Without
  // it the command word +180 is used. Both are limited to the fire command mask in +1852.
  Set(c, kV0, R16(m + 1852) & ((flags & 0x10000) != 0 ? R16(m + 184) : R16(m + 180)));
}

void F_00148808(lifted::Context& c) {
  const u32 entry = 0x00148808;
  // Aims the joints of a list at one point. The list holds a count and the address of 64-byte rows
  // naming parent, joint, reference part, limits and easing. A running kick from the joint's
  // record at +5424 is added to its pitch.
  const u32 m = Lo(c, kA0), aim = Lo(c, kA1), list = Lo(c, kA2);
  Frame frame(c, 16);
  i32 i = 0;
  for (; i < RS32(list + 0); ++i) {
    const u32 n = R32(list + 4) + 64 * static_cast<u32>(i);
    const u32 parts = R32(m + 3144);
    const u32 joint = parts + 256 * R8(n + 1), parent = parts + 256 * R8(n + 0);
    u32 ease = R32(n + 20), kick = kFloatZero;
    const u32 k = m + 5424 + 32 * R8(n + 1);
    // A length of 0 in +4 means no kick. Otherwise the counter runs past the delay in +2 before
    // the kick shows. With delay 2 and length 3, counters 0 to 2 give none, 3 and 4 give the kick,
    // and after counter 4 the length is set to 0.
    if (R16(k + 4) != 0) {
      const i32 counter = static_cast<i16>(R16(k + 0));
      const i32 start = static_cast<i16>(R16(k + 2));
      if (start < counter) {
        // During the kick the row's second easing value at +32 replaces the normal one at +20.
        ease = R32(n + 32);
        kick = FloatMul(R32(k + 12), R32(k + 16));
      }
      W16(k + 0, static_cast<u32>(counter + 1));
      if (static_cast<i16>(counter + 1) >= static_cast<i16>(R16(k + 4)) + start) W16(k + 4, 0);
    }
    const u32 pitch = FloatAdd(R32(n + 24), kick);
    c.fpr[12] = ease;
    c.fpr[13] = pitch;
    // Reference -1 aims the joint relative to its parent alone. Another value names the part whose
    // matrix, from its second row on, serves as the reference.
    const i32 ref = static_cast<i8>(R8(n + 2));
    if (ref == -1) {
      CallArgs(c, entry + 8, game::kAimJoint, {joint, parent, aim, n + 4});
    } else {
      CallArgs(c, entry + 16, game::kAimPart,
               {joint, parent + 64, parts + static_cast<u32>(256 * ref) + 80, aim, n + 4});
    }
    // The joint's matrix is rebuilt at once, since a later row may have this joint as its parent.
    // Rows must therefore list parents before their children.
    CallArgs(c, entry + 24, game::kNodeMatrix, {joint, parent + 64});
  }
  // An empty list returns its count, which is 0 or negative. After at least one row the result is
  // 0.
  Set(c, kV0, i == 0 ? static_cast<u32>(RS32(list + 0)) : 0);
}

// ============================================================================================
// Direct-fire equipment slots (kind A)
// ============================================================================================

namespace {

constexpr u32 kFloat10 = 0x41200000;

// Motion bytes are widened with their sign, so 0xff becomes -1, which the motion starts take as no
// motion.
u32 SignedByte(u32 a) { return static_cast<u32>(static_cast<i8>(R8(a))); }
u32 SignedHalf(u32 a) { return static_cast<u32>(static_cast<i16>(R16(a))); }

}  // namespace

void F_00148980(lifted::Context& c) {
  const u32 entry = 0x00148980;
  // Installs the direct-fire routines in the slot's routine words. It has to run after F_00147988
  // has cleared those words, and ends by starting motion 0 on the mount models.
  const u32 s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 p = R32(s + 0);
  const u32 id = R32(p + 0);
  W32(s + 68, game::kASelect);
  W32(s + 92, game::kAPutAway);
  W32(s + 84, game::kAReady);
  W32(s + 72, game::kAUse);
  W32(s + 76, game::kAKicks);
  W32(s + 96, game::kABackground);
  // Id 88 replaces only the use and the put-away. Its selecting, ready state, kicks and background
  // stay those of the other direct-fire slots.
  if (id == 88) {
    W32(s + 92, game::kAPutAway88);
    W32(s + 72, game::kAUse88);
  }
  CallArgs(c, entry + 8, game::kMotionNow, {s, 0, 0});
}

void F_00148A08(lifted::Context& c) {
  const u32 entry = 0x00148A08;
  // Brings a direct-fire slot into hand: the count shown on its models is refreshed, its ready
  // state and the machine's hold routine start, and the raise motion +14 plays.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kACountDisplay, {s});
  CallArgs(c, entry + 16, game::kSetState14A720, {s, game::kAReady});
  CallArgs(c, entry + 24, game::kStartHold, {m, s});
  CallArgs(c, entry + 32, game::kMotionStart1482E0, {s, SignedByte(R32(s + 0) + 14), 10, 0});
  Set(c, kV0, 1);
}

void F_00148A78(lifted::Context& c) {
  const u32 entry = 0x00148A78;
  // Ends the machine's hold and starts the put-away motion +15. The state word is left alone,
  // since the next selection sets it afresh.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kEndHold, {m, s});
  CallArgs(c, entry + 16, game::kMotionStart1482E0, {s, SignedByte(R32(s + 0) + 15), 10, 0});
  Set(c, kV0, 1);
}

void F_00148AB8(lifted::Context& c) {
  const u32 entry = 0x00148AB8;
  // The lock-on update comes before the trigger test, so the test and the shot see this frame's
  // target. The use goes through the slot's word, which lets id 88 fire differently from the same
  // state.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kLockOn, {m, s});
  CallArgs(c, entry + 16, game::kTrigger, {m, s});
  if (Lo(c, kV0) != 0) CallArgs(c, entry + 24, R32(s + 72), {m, s});
  Set(c, kV0, 1);
}

void F_00148B10(lifted::Context& c) {
  const u32 entry = 0x00148B10;
  // Fires up to byte +7 shots in one use, each paid for and aimed separately. v0 is the number
  // fired, and the firing motion and kicks follow only if it is not 0.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 aim = frame.Sp() + 16;
  const u32 p = R32(s + 0);
  u32 j = 0;
  while (j < R8(p + 7)) {
    u32 i = j;
    // Id 84 chooses its mount from the amount left, and this must be read before the payment below
    // lowers that amount. It also goes over to its reload state with each shot.
    if (R32(p + 0) == 84) {
      CallArgs(c, entry + 8, game::kAMountPosition, {p});
      i = Lo(c, kV0);
      CallArgs(c, entry + 16, game::kSetState14A720, {s, game::kAReload});
    }
    CallArgs(c, entry + 24, game::kPay, {m, p});
    // The first refused payment ends the burst. Shots already made stay, so a burst can be shorter
    // than byte +7.
    if (Lo(c, kV0) == 0) break;
    CallArgs(c, entry + 32, game::kAimPoint, {aim, m});
    // The sixth argument is the aim point and the seventh, the target, is 0. Lock-on shots pass
    // them the other way round.
    CallArgs(c, entry + 40, game::kSpawnAtMount,
             {SignedHalf(p + 20), 2, SignedByte(m + 0), p + 44, s + 112 + 80 * i, aim, 0});
    W16(s + 18, R8(p + 11));
    ++j;
  }
  if (j != 0) {
    CallArgs(c, entry + 48, game::kMotionNow, {s, SignedByte(p + 16), 0});
    CallArgs(c, entry + 56, game::kAKicks, {m, s});
  }
  Set(c, kV0, j);
}

void F_00148C38(lifted::Context& c) {
  // Starts a kick on the joints of the equipment's aim list. The records written here are run down
  // by F_00148808, which adds the kick to each joint's pitch.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  const u32 p = R32(s + 0);
  const u32 b = R8(p + 102);
  // Aim list 0 means the equipment moves no joints, so there is nothing to kick.
  if (b == 0) return;
  const u32 list = R32(game::kDataPack) + 16 + 8 * b;
  const i32 n = RS32(list + 0);
  const u32 first = R32(list + 4);
  if (n < 1) return;
  const u32 parts = R32(m + 3144);
  for (i32 x = 0; x < n; ++x) {
    const u32 je = first + 64 * static_cast<u32>(x);
    const u32 k = R8(je + 1);
    const u32 kick = m + 5424 + 32 * k;
    // Joints in part group 4 have their kick scaled by the machine's factor +2184; the others take
    // the row's kick unchanged.
    if (R8(parts + 256 * k + 186) & 0x04) {
      W32(kick + 12, R32(m + 2184));
    } else {
      W32(kick + 12, kFloat1);
    }
    const u32 f = R32(m + 2184);
    W16(kick + 0, 0);
    // The same factor stretches the timing of each joint. With a factor of 1.5, a delay of 4 and a
    // length of 10 become 6 and 15.
    W16(kick + 2, static_cast<u32>(SIntFromFloat(FloatMul(f, FloatFromInt(static_cast<i16>(R16(p + 104)))))));
    W32(kick + 16, R32(je + 28));
    W16(kick + 4, static_cast<u32>(SIntFromFloat(FloatMul(f, FloatFromInt(static_cast<i16>(R16(p + 106)))))));
  }
}

void F_00148D10(lifted::Context& c) {
  const u32 entry = 0x00148D10;
  const u32 s = Lo(c, kA1);
  // Applies only to hold number 2. It eases the first two parts of the mount model, the ones
  // F_0014ADA8 turns, back to rest while the slot is in the background.
  const u32 p = R32(s + 0);
  if (static_cast<i8>(R8(p + 5)) != 2) return;
  Frame frame(c, 16);
  // The part address is fetched again at each use rather than kept across the easing calls. Part 1
  // lies 256 bytes on, hence +440 and +400 below for its +184 and +144.
  const auto part0 = [s]() { return R32(R32(s + 4) + 160); };
  W8(part0() + 184, 1);
  for (u32 a = 0; a < 3; ++a) {
    // Only the first angle of part 0 has a rest value other than 0.0. f12 and f13 are loaded anew
    // before each call because the callee may change them.
    c.fpr[12] = a == 0 ? R32(0x0043dbdc) : kFloatZero;
    c.fpr[13] = kFloat10;
    CallArgs(c, entry + 8 + 8 * a, game::kEase, {part0() + 144 + 4 * a});
  }
  W8(part0() + 440, 1);
  for (u32 a = 0; a < 3; ++a) {
    c.fpr[12] = kFloatZero;
    c.fpr[13] = kFloat10;
    CallArgs(c, entry + 32 + 8 * a, game::kEase, {part0() + 400 + 4 * a});
  }
  PutArgs(c, {part0(), R32(s + 4) + 64});
  frame.Leave();
  lifted::TailCall(c, game::kWalk);
}

void F_00148E38(lifted::Context& c) {
  const u32 entry = 0x00148E38;
  // The reload of id 84 in four steps: wait, lower the model, wait, raise it. Frame counts come
  // from +16, which F_0014A540 advances.
  const u32 s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 p = R32(s + 0);
  const i32 t = static_cast<i16>(R16(s + 16));
  switch (static_cast<i16>(R16(s + 14))) {
    case 0:
      if (t > 30) {
        CallArgs(c, entry + 8, game::kMotionStart1482E0, {s, SignedByte(p + 15), 10, 0});
        W16(s + 14, R16(s + 14) + 1);
      }
      break;
    case 1:
      CallArgs(c, entry + 16, game::kEnded, {s, SignedByte(p + 15)});
      if (Lo(c, kV0) != 0) {
        // The shown count changes at the lowest point, between the two motions. The frame count
        // must be cleared here, as it is already above 30 and step 2 would otherwise not wait.
        CallArgs(c, entry + 24, game::kACountDisplay, {s});
        W16(s + 16, 0);
        W16(s + 14, R16(s + 14) + 1);
      }
      break;
    case 2:
      if (t > 30) {
        CallArgs(c, entry + 32, game::kMotionStart1482E0, {s, SignedByte(p + 14), 10, 0});
        W16(s + 14, R16(s + 14) + 1);
      }
      break;
    case 3:
      CallArgs(c, entry + 40, game::kEnded, {s, SignedByte(p + 14)});
      // Returning to the ready state is what allows the next shot, since this state does not test
      // the trigger.
      if (Lo(c, kV0) != 0) CallArgs(c, entry + 48, game::kSetState14A720, {s, game::kAReady});
      break;
    default:
      break;
  }
}

void F_00148F58(lifted::Context& c) {
  // Sets byte +186 of parts 1 and 2 on both mount models according to the number of shots used.
  // Only id 84 with a second model shows this.
  const u32 s = Lo(c, kA0);
  const u32 p = R32(s + 0);
  if (R32(p + 0) != 84 || R32(s + 8) == 0) return;
  // Five table positions exist, 0 to 4, so larger numbers share the last: 6 full with 3 left gives
  // 3, and 6 with none left gives 4. The amount left must not exceed the full amount, as n is used
  // as an index.
  i32 n = static_cast<i32>(R16(p + 26)) - static_cast<i32>(R16(p + 24));
  if (n >= 4) n = 4;
  const u32 un = static_cast<u32>(n);
  W8(R32(R32(s + 4) + 160) + 442, R8(0x003c8f00 + un));
  W8(R32(R32(s + 4) + 160) + 698, R8(0x003c8f08 + un));
  W8(R32(R32(s + 8) + 160) + 442, R8(0x003c8f10 + un));
  W8(R32(R32(s + 8) + 160) + 698, R8(0x003c8f18 + un));
}

void F_00149008(lifted::Context& c) {
  // Goes through four mounts in turn by the number of shots used. With 8 full, 8 left gives mount
  // 0, 7 left gives 1, and 4 left gives 0 again. v1 returns the amount left.
  const u32 p = Lo(c, kA0);
  const u32 current = R16(p + 24);
  Set(c, kV0, (R16(p + 26) - current) & 3);
  Set(c, lifted::kV1, current);
}

void F_00149020(lifted::Context& c) {
  const u32 entry = 0x00149020;
  // The use of id 88 makes no object itself. After payment it sets the machine's count +3220 to
  // 900 and goes into a waiting state until that count has run out.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kPay, {m, R32(s + 0)});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  W16(s + 18, 1);
  W16(m + 3220, 900);
  CallArgs(c, entry + 16, game::kSetState14A720, {s, game::kAWait88});
  Set(c, kV0, 1);
}

void F_00149088(lifted::Context& c) {
  const u32 entry = 0x00149088;
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  // The count is read before the state change and returned in v0 either way. Below 1 the slot
  // becomes ready again.
  const i32 count = static_cast<i16>(R16(m + 3220));
  if (count < 1) CallArgs(c, entry + 8, game::kSetState14A720, {s, game::kAReady});
  Set(c, kV0, static_cast<u32>(count));
}

void F_001490A8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  // Putting id 88 away shortens its running count to at most 30. A count already lower is left to
  // run out as it is.
  if (static_cast<i16>(R16(m + 3220)) > 30) W16(m + 3220, 30);
  PutArgs(c, {s, SignedByte(R32(s + 0) + 15), 10, 0});
  lifted::TailCall(c, game::kMotionStart1482E0);
}

// ============================================================================================
// Lock-on volley equipment slots (kind B)
// ============================================================================================

void F_001490D8(lifted::Context& c) {
  // Installs the lock-on volley routines. Unlike the direct-fire installer it starts no motion.
  const u32 s = Lo(c, kA1);
  W32(s + 68, game::kBSelect);
  W32(s + 96, game::kBBackground);
  W32(s + 92, game::kBPutAway);
  W32(s + 84, game::kBReady);
  W32(s + 76, game::kBMachineRoutine);
  W32(s + 72, game::kBUse);
}

void F_00149128(lifted::Context& c) {
  const u32 entry = 0x00149128;
  // Selecting differs from the direct-fire slot in its result: v0 is whatever the motion start
  // returns, not a fixed 1.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kSetState14A720, {s, game::kBReady});
  CallArgs(c, entry + 16, game::kStartHold, {m, s});
  PutArgs(c, {s, SignedByte(R32(s + 0) + 14), 10, 0});
  frame.Leave();
  lifted::TailCall(c, game::kMotionStart1482E0);
}

void F_00149188(lifted::Context& c) {
  const u32 entry = 0x00149188;
  // Leaves the state word as it is. F_00149128 sets the ready state again on the next selection.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kEndHold, {m, s});
  CallArgs(c, entry + 16, game::kMotionStart1482E0, {s, SignedByte(R32(s + 0) + 15), 10, 0});
  Set(c, kV0, 1);
}

void F_001491C8(lifted::Context& c) {
  const u32 entry = 0x001491C8;
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kEnded, {s, SignedByte(R32(s + 0) + 14)});
  // Targets are gathered only after the raise motion has ended and while no hold is running. The
  // trigger test below runs regardless and refuses by itself during a hold.
  if (Lo(c, kV0) != 0 && R16(s + 18) == 0) CallArgs(c, entry + 16, game::kLockOn, {m, s});
  CallArgs(c, entry + 24, game::kTrigger, {m, s});
  if (Lo(c, kV0) != 0) CallArgs(c, entry + 32, R32(s + 72), {m, s});
  Set(c, kV0, 1);
}

void F_00149248(lifted::Context& c) {
  const u32 entry = 0x00149248;
  // Begins a volley only if the lock state offers at least one lock. Payment is left to the
  // individual shots.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kCursorSetUp, {s + 52, m + 240});
  CallArgs(c, entry + 16, game::kCursorStep, {s + 52});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  // The long hold keeps F_00147D30 from changing the slot and F_00148040 from reporting it usable
  // during the volleys. The volley state replaces it with the real waiting time at the end.
  W16(s + 18, 255);
  CallArgs(c, entry + 24, game::kSetState14A720, {s, game::kBVolleys});
  Set(c, kV0, 1);
}

void F_001492B0(lifted::Context& c) {
  const u32 entry = 0x001492B0;
  // Works through the locks one volley at a time: fire at the current lock, lower it, look for the
  // next, then wait or finish.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 p = R32(s + 0);
  if (R16(s + 14) == 0) {
    // A count of 1 becomes 0 in the lines below, so the first volley is fired in the same frame.
    W32(s + 24, 1);
    W16(s + 14, 1);
    W32(s + 20, 0);
  }
  const i32 count = RS32(s + 24) - 1;
  W32(s + 24, static_cast<u32>(count));
  if (count > 0) return;
  // +56 is the cursor's current lock, whose first word is the target. The target may be gone by
  // now; no shot is made then, but the lock is still lowered so the sequence moves on.
  const u32 target = R32(R32(s + 56) + 0);
  if (target != 0) {
    u32 j = 0;
    while (j < R8(p + 7)) {
      CallArgs(c, entry + 8, game::kBShot, {m, s, j, target});
      // A shot that cannot be paid for ends this volley. The kick follows only if at least one
      // shot was made.
      if (Lo(c, kV0) == 0) break;
      ++j;
    }
    if (j != 0) CallArgs(c, entry + 16, game::kBMachineRoutine, {m, s});
  }
  W32(s + 20, R32(s + 20) + 1);
  // The lock must be lowered before the cursor is set up again, or the search could return the
  // lock just served.
  CallArgs(c, entry + 24, game::kLowerLock, {R32(s + 56)});
  CallArgs(c, entry + 32, game::kCursorSetUp, {s + 52, m + 240});
  CallArgs(c, entry + 40, game::kCursorStep, {s + 52});
  if (Lo(c, kV0) != 0) {
    // Another lock was found, so the next volley follows after byte +9 frames: 8 gives a volley
    // eight frames later.
    W32(s + 24, R8(p + 9));
  } else {
    CallArgs(c, entry + 48, game::kSetState14A720, {s, game::kBReady});
    // With no locks left, the wait from byte +11 replaces the hold of 255 that F_00149248 set.
    W16(s + 18, R8(p + 11));
  }
}

void F_001493E0(lifted::Context& c) {
  const u32 entry = 0x001493E0;
  // Pays for and fires one shot from mount j at the given target, with 0 in place of an aim point.
  // v0 reports the payment, not whether an object could be made.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1), j = Lo(c, kA2), target = Lo(c, kA3);
  Frame frame(c, 16);
  const u32 p = R32(s + 0);
  CallArgs(c, entry + 8, game::kPay, {m, p});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, entry + 16, game::kSpawnAtMount,
           {SignedHalf(p + 20), 2, SignedByte(m + 0), p + 44, s + 112 + 80 * j, 0, target});
  Set(c, kV0, 1);
}

void F_00149478(lifted::Context& c) {
  const u32 entry = 0x00149478;
  // Calls the routine in the machine's word +3412 with the argument registers as they came in, so
  // it receives machine and slot. Without a routine v0 is 0.
  const u32 m = Lo(c, kA0);
  const u32 r = R32(m + 3412);
  if (r == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallFrom(c, entry + 8, r);
}

void F_001494A0(lifted::Context& c) {
  const u32 entry = 0x001494A0;
  // Applies only to hold number 5. It eases the root part of each mount model back to zero angles
  // and then recomputes the models' matrices.
  const u32 s = Lo(c, kA1);
  if (static_cast<i8>(R8(R32(s + 0) + 5)) != 5) return;
  Frame frame(c, 16);
  for (u32 word : {4u, 8u}) {
    const u32 model = R32(s + word);
    // The first model is expected to exist and is not tested. Only the second may be absent.
    if (word == 8 && model == 0) break;
    W8(R32(model + 160) + 184, 1);
    for (u32 a = 0; a < 3; ++a) {
      c.fpr[12] = kFloatZero;
      c.fpr[13] = kFloat10;
      CallArgs(c, entry + 8 + 8 * a, game::kEase, {R32(model + 160) + 144 + 4 * a});
    }
    CallArgs(c, entry + 32, game::kWalk, {R32(model + 160), model + 64});
  }
}

// ============================================================================================
// Slot handler sub-routines
// ============================================================================================

namespace {

// Two routine records of the machine, in the layout F_0014A5A8 writes: step at +0, frame count at
// +2, argument at +4 and routine at +8. Two of them allow a leaving movement to run beside the
// hold.
constexpr u32 kRecordA = 3472, kRecordB = 3440;

}  // namespace

void F_0014A720(lifted::Context& c) {
  // Changes a slot's state. Clearing step and frame count belongs to the change, since the states
  // use step 0 to do their own set-up.
  const u32 s = Lo(c, kA0);
  W32(s + 80, Lo(c, kA1));
  W16(s + 14, 0);
  W16(s + 16, 0);
}

void F_0014A5A8(lifted::Context& c) {
  // Gives a machine routine record a new routine (a1) and its argument (a2), starting at step 0.
  // Routine 0 empties the record.
  const u32 r = Lo(c, kA0);
  W32(r + 8, Lo(c, kA1));
  W32(r + 4, Lo(c, kA2));
  W16(r + 0, 0);
  W16(r + 2, 0);
}

void F_0014A7E0(lifted::Context& c) {
  const u32 entry = 0x0014A7E0;
  // Ends what F_0014A730 began: part groups 2 and 4 are handed back, group 8 too unless machine
  // byte +25 is 1, and the hold routine is removed. Equipment with hold number 0 had none, so
  // nothing is done.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  const u32 p = R32(s + 0);
  if (R8(p + 5) == 0) return;
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kHandBack, {m, 1, 2, 60});
  CallArgs(c, entry + 16, game::kHandBack, {m, 1, 4, 60});
  CallArgs(c, entry + 24, game::kSetRoutine, {m + kRecordA, 0, 0});
  if (R8(m + 25) != 1) CallArgs(c, entry + 32, game::kHandBack, {m, 1, 8, 60});
  // Mode 6 does not stop at once: group 32 is held on and record B runs the leaving routine, with
  // the slot as its argument.
  if (R8(p + 6) == 6) {
    CallArgs(c, entry + 40, game::kHoldParts, {m, 32, 30});
    CallArgs(c, entry + 48, game::kSetRoutine, {m + kRecordB, game::kLeaving, s});
  }
}

void F_0014A5C0(lifted::Context& c) {
  const u32 entry = 0x0014A5C0;
  const u32 o = Lo(c, kA0), s = Lo(c, kA1);
  // Gives the matrix of mount i as the product of the mount's own matrix and that of the part it
  // hangs on, whose address is stored behind it at +64. The index is compared as a full signed
  // register value.
  const i64 i = static_cast<i64>(c.gpr[kA2]);
  Frame frame(c, 16);
  if (i < static_cast<i16>(R16(s + 12))) {
    const u32 e = s + 112 + 80 * static_cast<u32>(i);
    CallArgs(c, entry + 8, game::kProduct, {o, R32(e + 64), e});
    Set(c, kV0, 1);
  } else {
    // Beyond the last mount the first model's matrix is used instead. v0 = 0 tells the caller,
    // although the matrix is filled in both cases.
    CallArgs(c, entry + 16, game::kMatrixCopy, {o, R32(s + 4) + 64});
    Set(c, kV0, 0);
  }
}

void F_0014A618(lifted::Context& c) {
  const u32 entry = 0x0014A618;
  // The position alone, made from the mount matrix's last row at +48, which is cheaper than the
  // full product. A missing mount gives 0, 0, 0, 1 and v0 = 0.
  const u32 v = Lo(c, kA0), s = Lo(c, kA1);
  const i64 i = static_cast<i64>(c.gpr[kA2]);
  if (i < static_cast<i16>(R16(s + 12))) {
    Frame frame(c, 16);
    const u32 e = s + 112 + 80 * static_cast<u32>(i);
    CallArgs(c, entry + 8, game::kTransform, {v, R32(e + 64), e + 48});
    Set(c, kV0, 1);
    return;
  }
  W32(v + 0, kFloatZero);
  W32(v + 4, kFloatZero);
  W32(v + 8, kFloatZero);
  W32(v + 12, kFloat1);
  Set(c, kV0, 0);
}

void F_0014A680(lifted::Context& c) {
  const u32 entry = 0x0014A680;
  // Splits a mount's matrix into a position (a) and angles (b). The fifth argument, in t0, decides
  // what happens without such a mount: not 0 clears both outputs, 0 leaves them untouched.
  const u32 a = Lo(c, kA0), b = Lo(c, kA1), s = Lo(c, kA2), i = Lo(c, kA3), f = Lo(c, lifted::kT0);
  Frame frame(c, 80);
  const u32 t = frame.Sp();
  CallArgs(c, entry + 8, game::kMountMatrix, {t, s, i});
  if (Lo(c, kV0) != 0) {
    CallArgs(c, entry + 16, game::kCopyQuadword, {a, t + 48});
    CallArgs(c, entry + 24, game::kMatrixAngles, {b, t});
    Set(c, kV0, 1);
    return;
  }
  if (f != 0) {
    for (u32 out : {a, b}) {
      W32(out + 0, kFloatZero);
      W32(out + 4, kFloatZero);
      W32(out + 8, kFloatZero);
      W32(out + 12, kFloat1);
    }
  }
  Set(c, kV0, 0);
}

// ============================================================================================
// Held-volley equipment slots (kind C): installer, select, ready, use and volley sequence
// ============================================================================================

void F_00149580(lifted::Context& c) {
  // Installs the held-volley routines. This kind also uses word +100, the routine that makes one
  // shot, so the volley sequence need not know the id.
  const u32 s = Lo(c, kA1);
  const u32 id = R32(R32(s + 0) + 0);
  W32(s + 68, game::kCSelect);
  W32(s + 92, game::kCPutAway);
  W32(s + 84, game::kCReady);
  W32(s + 72, game::kCUse);
  W32(s + 76, game::kVolleySequenceEnd);
  W32(s + 96, game::kBackground);
  // Id 87 has its own shot, one object from between two mounts. v0 is left holding the routine's
  // address.
  const u32 shot = id == 87 ? game::kShot87 : game::kCShot;
  W32(s + 100, shot);
  Set(c, kV0, shot);
}

void F_00149600(lifted::Context& c) {
  const u32 entry = 0x00149600;
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  // With flag 0x20000 the equipment can be taken up at once. Otherwise the slot waits in standby
  // and v0 is 0, although the slot is already the selected one.
  if (R64(m + 1952) & 0x20000) {
    CallArgs(c, entry + 8, game::kTakeUp, {m, s});
    CallArgs(c, entry + 16, game::kMotionStart1482E0, {s, SignedByte(R32(s + 0) + 14), 10, 0});
    CallArgs(c, entry + 24, game::kSetState14A720, {s, game::kCReady});
    Set(c, kV0, 1);
    return;
  }
  CallArgs(c, entry + 32, game::kSetState14A720, {s, game::kStandby});
  Set(c, kV0, 0);
}

// The standby state of a held-volley slot (a0 = machine, a1 = slot): the slot models ease toward
// their rest angles; a newly pressed fire command in an action state below 16 is then judged by
// the game's table at 0x433cd0, whose entries lead to the take-up or to the return. Which action
// states lead to the take-up is not known, so such a press stops the run.
void F_00149680(lifted::Context& c) {
  lifted::LoopHead(c, game::kStandby);
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kStandby + 8, game::kEaseModels, {m, s, 0});
  if (R8(m + 3309) == 0) return;
  if ((R16(m + 184) & R16(m + 1852)) == 0) return;
  const u32 a = R16(m + 12);
  if (a >= 16) return;
  lifted::UnknownCase(game::kStandby, a);
}

void F_00149748(lifted::Context& c) {
  const u32 entry = 0x00149748;
  // The ready state of a held-volley slot. It keeps the models eased and the side objects present,
  // then goes through several early ends before it updates the lock and tests the trigger.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 p = R32(s + 0);
  CallArgs(c, entry + 8, game::kEaseModels, {m, s, 1});
  CallArgs(c, entry + 16, game::kCSideObjects, {m, s});
  Set(c, kV0, 0);
  if (R16(m + 12) == 14) {
    // In action state 14 nothing happens until the body's motion on channel 0 has finished.
    CallArgs(c, entry + 24, game::kChannel0Finished, {R32(m + kMainModel)});
    if (Lo(c, kV0) == 0) {
      Set(c, kV0, 0);
      return;
    }
    const u32 masks = R16(m + 1840) | R16(m + 1842) | R16(m + 1850) | R16(m + 1856) | R16(m + 1858);
    // Once that is done, a command from one of the five other masks puts the slot away again, but
    // not while a hold is running.
    if (R16(s + 18) == 0 && (R16(m + 180) & masks) != 0) {
      CallArgs(c, entry + 32, game::kSlotAway, {m, R8(m + kSelected)});
      Set(c, kV0, 0);
      return;
    }
  }
  // The same condition makes F_00148040 refuse this kind. Here it also clears the lock state, so
  // no old target remains when firing becomes possible again.
  if ((R16(m + 14) & 1) != 0 && (R64(m + 1952) & 0x40000) == 0) {
    CallArgs(c, entry + 40, game::kLockReset, {m + 240});
    Set(c, kV0, 0);
    return;
  }
  // Step 0 waits for the raise motion and starts it if the model is playing none. Step 1 is then
  // kept until the state changes, which skips this part.
  if (R16(s + 14) == 0) {
    if (R8(R32(s + 4) + 264) == 0) CallArgs(c, entry + 48, game::kMotionStart1482E0, {s, SignedByte(p + 14), 10, 0});
    CallArgs(c, entry + 56, game::kEnded, {s, SignedByte(p + 14)});
    if (Lo(c, kV0) == 0) {
      Set(c, kV0, 0);
      return;
    }
    W16(s + 14, 1);
  }
  CallArgs(c, entry + 64, game::kLockOn, {m, s});
  // Asked again because step 1 bypasses the test above, and firing must not begin while the model
  // is moving.
  CallArgs(c, entry + 72, game::kEnded, {s, SignedByte(p + 14)});
  if (Lo(c, kV0) != 0) {
    CallArgs(c, entry + 80, game::kTrigger, {m, s});
    if (Lo(c, kV0) != 0) CallArgs(c, entry + 88, R32(s + 72), {m, s});
  }
  Set(c, kV0, 1);
}

void F_001498C8(lifted::Context& c) {
  const u32 entry = 0x001498C8;
  // Only opens the sequence: the hold of 255 blocks switching and reuse, and F_001498F8 does the
  // paying and firing. v0 is 1 even if that payment later fails.
  const u32 s = Lo(c, kA1);
  Frame frame(c, 16);
  W16(s + 18, 255);
  CallArgs(c, entry + 8, game::kSetState14A720, {s, game::kCVolleys});
  Set(c, kV0, 1);
}

void F_001498F8(lifted::Context& c) {
  const u32 entry = 0x001498F8;
  // Three steps: 0 clears the counters, 1 waits and fires, 2 lets the shots grow at their mounts.
  // A step runs on into the next in the same frame, so without a wait the first volley is made at
  // once.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 96);
  const u32 matrix = frame.Sp(), push = frame.Sp() + 64;
  const u32 p = R32(s + 0);
  CallArgs(c, entry + 8, game::kLockOn, {m, s});
  const i32 step = static_cast<i16>(R16(s + 14));
  if (step == 0) {
    W32(s + 20, 0);
    W16(s + 14, 1);
    W32(s + 24, 0);
  } else if (step != 1 && step != 2) {
    return;
  }
  if (step != 2) {
    const i32 count = RS32(s + 24) - 1;
    W32(s + 24, static_cast<u32>(count));
    if (count > 0) return;
    // One payment covers a whole volley, whatever byte +7 says. If it fails, the hold is lifted
    // and the slot returns to ready without push or kick.
    CallArgs(c, entry + 16, game::kPay, {m, p});
    if (Lo(c, kV0) == 0) {
      W16(s + 18, 0);
      CallArgs(c, entry + 24, game::kSetState14A720, {s, game::kCReady});
      return;
    }
    CallArgs(c, entry + 32, game::kMotionNow, {s, SignedByte(p + 16), 0});
    for (u32 j = 0; j < R8(p + 7); ++j) {
      CallArgs(c, entry + 40, R32(s + 100), {m, s, j});
      // The shots are kept because the growth step still has to move them. The words from +28
      // reach up to the cursor at +52, which leaves room for six.
      W32(s + 28 + 4 * j, Lo(c, kV0));
    }
    W16(s + 14, R16(s + 14) + 1);
  }
  // A length of 0 means shots without growth. They keep the placement they were made with and the
  // volley counts as finished in this frame.
  const u32 length = R8(p + 13);
  if (length != 0) {
    const i32 t = static_cast<i16>(R16(s + 16));
    c.fpr[12] = FloatDiv(FloatMul(R32(0x0043dbe0), FloatFromInt(t)), FloatFromInt(static_cast<i32>(length)));
    CallFrom(c, entry + 48, game::kSine);
    u32 g = c.fpr[0];
    // The size follows a sine over the length but is capped until the last frame, so it becomes
    // 1.0 only there. With a length of 20, frames 0 to 18 are capped and frame 19 gives 1.0, which
    // the test below takes as the end of the growth.
    if (t < static_cast<i32>(length) - 1) {
      const u32 cap = R32(0x0043dbe4);
      if (FloatBelow(cap, g)) g = cap;
    } else {
      g = kFloat1;
    }
    // A shot that made no object leaves its word 0: it is passed over.
    for (u32 j = 0; j < R8(p + 7); ++j) {
      const u32 o = R32(s + 28 + 4 * j);
      if (o == 0) continue;
      // Position and angles are taken from the mount again in each frame, so a growing shot
      // follows the movement of the equipment. Its size goes to +160.
      CallArgs(c, entry + 56, game::kMountAngles, {o + 128, o + 144, s, j, 1});
      W32(o + 160, g);
    }
    if (FloatBelow(g, kFloat1)) return;
    // Only fully grown shots are turned toward the aim point, from the position they have just
    // been given.
    for (u32 j = 0; j < R8(p + 7); ++j) {
      const u32 o = R32(s + 28 + 4 * j);
      if (o == 0) continue;
      CallArgs(c, entry + 64, game::kAimAngles, {o + 144, m, o + 128});
    }
  }
  const i32 n = RS32(s + 20) + 1;
  W32(s + 20, static_cast<u32>(n));
  // Byte +8 is the number of volleys. Going back to step 1, not 0, keeps the count in +20, and
  // byte +9 sets the wait before the next one.
  if (n < static_cast<i32>(R8(p + 8))) {
    W16(s + 14, 1);
    W32(s + 24, R8(p + 9));
    return;
  }
  // A machine whose byte +1953 is 0 is pushed by its own shot. The heading's matrix gives the
  // direction from x and z of its third row, y stays 0, and the strength grows with the entry's
  // +40.
  if (R8(m + 1953) == 0) {
    c.fpr[12] = R32(m + 100);
    CallArgs(c, entry + 72, game::kRotateY, {matrix, game::kBaseMatrix});
    const u32 strength = FloatMul(R32(0x00429354), FloatFromInt(RS32(p + 40)));
    W32(push + 0, FloatMul(strength, R32(matrix + 32)));
    W32(push + 4, kFloatZero);
    W32(push + 8, FloatMul(strength, R32(matrix + 40)));
    W32(push + 12, kFloat1);
    // The limit for the push is the machine's +3124 less a constant, but no more than a fixed
    // upper value. It is passed in f12.
    u32 limit = FloatSub(R32(m + 3124), R32(0x0043dbe8));
    const u32 upper = R32(0x00429358);
    if (FloatAbove(limit, upper)) limit = upper;
    c.fpr[12] = limit;
    CallArgs(c, entry + 80, game::kVelocityStep, {m, push});
  }
  // The hold must be set before the call below, because F_00149F90 derives the length of the kick
  // from it.
  W16(s + 18, R8(p + 11));
  CallArgs(c, entry + 88, game::kVolleySequenceEnd, {m, s});
  CallArgs(c, entry + 96, game::kSetState14A720, {s, game::kCReady});
}

// ============================================================================================
// Held-volley equipment slots (kind C): shots, side objects, end of sequence, put-away,
// take-up and background
// ============================================================================================

void F_00149C38(lifted::Context& c) {
  const u32 entry = 0x00149C38;
  // Makes one shot from mount j toward the aim point. The object stays in v0 for F_001498F8 to
  // store; payment was made there for the whole volley.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1), j = Lo(c, kA2);
  Frame frame(c, 32);
  const u32 t = frame.Sp() + 16;
  const u32 p = R32(s + 0);
  CallArgs(c, entry + 8, game::kAimPoint, {t, m});
  CallArgs(c, entry + 16, game::kSpawnAtMount,
           {SignedHalf(p + 20), 2, SignedByte(m + 0), p + 44, s + 112 + 80 * j, t, 0});
}

void F_00149CB8(lifted::Context& c) {
  const u32 entry = 0x00149CB8;
  // The shot of id 87: one object placed midway between mounts 0 and 1 and turned toward the aim
  // point. It builds its own placement record instead of using a mount.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 176);
  const u32 x0 = frame.Sp() + 16, x1 = frame.Sp() + 32, d = frame.Sp() + 48, t = frame.Sp() + 64,
            v = frame.Sp() + 80, b = frame.Sp() + 96;
  const u32 p = R32(s + 0);
  // The volley has already been paid for, so an amount of 0 here means that this is the last shot.
  // The side objects go now, and F_00149E60 makes no new ones at 0.
  if (R16(p + 24) == 0) CallArgs(c, entry + 8, game::kReleaseSides, {m, s});
  CallArgs(c, entry + 16, game::kMountPos, {x0, s, 0, 1});
  CallArgs(c, entry + 24, game::kMountPos, {x1, s, 1, 1});
  CallArgs(c, entry + 32, game::kVectorSub, {d, x1, x0});
  // Half the difference is added to the first mount's position: 2 and 6 give 4. The fourth
  // component is copied from the first mount.
  for (u32 i = 0; i < 3; ++i) W32(b + 4 * i, FloatAdd(R32(x0 + 4 * i), FloatMul(kFloatHalf, R32(d + 4 * i))));
  W32(b + 12, R32(x0 + 12));
  CallArgs(c, entry + 40, game::kAimPoint, {t, m});
  CallArgs(c, entry + 48, game::kVectorSub, {v, t, b});
  const u32 vx = R32(v + 0), vy = R32(v + 4), vz = R32(v + 8);
  // The same two angles as in F_001486B8, but measured from the midpoint.
  c.fpr[12] = FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz));
  CallFrom(c, entry + 56, game::kSqrt);
  c.fpr[13] = c.fpr[0];
  c.fpr[12] = vy;
  CallFrom(c, entry + 64, game::kAtan2);
  const u32 pitch = c.fpr[0];
  c.fpr[12] = vx;
  c.fpr[13] = vz;
  CallFrom(c, entry + 72, game::kAtan2);
  W32(b + 16, pitch);
  W32(b + 20, c.fpr[0]);
  W32(b + 24, kFloatZero);
  for (u32 i = 0; i < 4; ++i) W32(b + 32 + 4 * i, kFloat1);
  for (u32 i = 0; i < 4; ++i) W32(b + 48 + 4 * i, 0x43000000);  // 128.0
  W32(frame.Sp() + 0, b);
  CallArgs(c, entry + 80, game::kSpawn, {SignedHalf(p + 20), 2, SignedByte(m + 0), p + 44, b, b + 16, 0, 0});
}

void F_00149E60(lifted::Context& c) {
  const u32 entry = 0x00149E60;
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  // Keeps two side objects, numbers 105 and 106, on mounts 0 and 1 of id 87 while it has shots
  // left. It can be called in every frame, since a place already filled is passed over.
  const u32 p = R32(s + 0);
  if (R32(p + 0) != 87 || R16(p + 24) == 0) return;
  Frame frame(c, 16);
  for (u32 k = 0; k < 2; ++k) {
    if (R32(s + 104 + 4 * k) != 0) continue;
    CallArgs(c, entry + 8, game::kSpawnAtMount, {105 + k, 2, SignedByte(m + 0), 0, s + 112 + 80 * k, 0, 0});
    // If no object could be made the word stays 0, and the next call tries again.
    W32(s + 104 + 4 * k, Lo(c, kV0));
  }
}

void F_00149F28(lifted::Context& c) {
  const u32 entry = 0x00149F28;
  // Releases the side objects of id 87. Clearing the words prevents a second release and lets
  // F_00149E60 make new ones later.
  const u32 s = Lo(c, kA1);
  if (R32(R32(s + 0) + 0) != 87) return;
  Frame frame(c, 16);
  for (u32 k = 0; k < 2; ++k) {
    const u32 o = R32(s + 104 + 4 * k);
    if (o == 0) continue;
    CallArgs(c, entry + 8, game::kRelease, {o});
    W32(s + 104 + 4 * k, 0);
  }
}

void F_00149F90(lifted::Context& c) {
  // Kicks part 3 after the volleys: +5520 is the kick record 5424 + 32 * 3 that F_00148808 reads.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  const u32 p = R32(s + 0);
  const u32 k = m + 5520;
  // The kick is +40 * 1.5 / 64, at most 1, times -30. A strength of 32 gives 0.75 and so -22.5; 64
  // would give 1.5 and is held at 1, so -30. A machine with byte +1953 set takes a fixed factor
  // instead.
  u32 strength = FloatMul(FloatMul(FloatFromInt(RS32(p + 40)), 0x3fc00000), 0x3c800000);  // 1.5, 1/64
  if (FloatAbove(strength, kFloat1)) strength = kFloat1;
  if (R8(m + 1953) != 0) strength = R32(0x0043dbec);
  W16(k + 0, 0);
  W16(k + 2, 0);
  W32(k + 12, kFloat1);
  W32(k + 16, FloatMul(strength, 0xc1f00000));  // -30.0
  // The kick lasts two thirds of the slot's hold: 45 gives 30. The delay is 0, so it starts
  // without waiting.
  W16(k + 4, static_cast<u32>(2 * static_cast<i16>(R16(s + 18)) / 3));
}

void F_0014A018(lifted::Context& c) {
  const u32 entry = 0x0014A018;
  // Puts a held-volley slot away. The machine's parts and the motion are undone only if the
  // equipment was really up, but standby and the release of the side objects follow in both cases.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 p = R32(s + 0);
  const u32 motion = R8(R32(s + 4) + 264);
  // Byte +264 is the motion the first model is playing. With 0 the slot was not taken up, and with
  // the put-away motion it is already on its way down.
  if (motion != 0 && motion != SignedByte(p + 15)) {
    CallArgs(c, entry + 8, game::kTakeoverMask, {m, s});
    CallArgs(c, entry + 16, game::kGiveBack, {m, Lo(c, kV0)});
    CallArgs(c, entry + 24, game::kEndHold, {m, s});
    // Byte +184 was set for aiming and easing; clearing it on the root parts comes before the
    // put-away motion starts.
    W8(R32(R32(s + 4) + 160) + 184, 0);
    if (R32(s + 8) != 0) W8(R32(R32(s + 8) + 160) + 184, 0);
    CallArgs(c, entry + 32, game::kMotionStart1482E0, {s, SignedByte(p + 15), 10, 0});
    // Only a machine still in action state 14 is moved on to state 15. Other states are not
    // disturbed.
    if (R16(m + 12) == 14) CallArgs(c, entry + 40, game::kEnterState, {m, 15});
  }
  CallArgs(c, entry + 48, game::kSetState14A720, {s, game::kStandby});
  CallArgs(c, entry + 56, game::kReleaseSides, {m, s});
  Set(c, kV0, 1);
}

void F_0014A0F8(lifted::Context& c) {
  // Gives the mask of part groups (4, 8 or both) that the equipment takes over from the body. It
  // is worked out anew on taking up and on putting away, so nothing is stored between the two.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  const u32 p = R32(s + 0);
  Set(c, kV0, 0);
  // Flag 0x40000 comes from the part data and is the first condition.
  if ((R32(p + 16) & 0x40000) == 0) return;
  // Modes 2, 4 and 5 also take group 4, but only while the machine's word +1948 is 0.
  const bool z = R32(m + 1948) == 0;
  u32 k = 0;
  switch (R8(p + 6)) {
    case 1:
      k = 8;
      break;
    case 2:
      k = z ? 4 : 0;
      break;
    case 4:
    case 5:
      k = z ? 12 : 8;
      break;
    default:
      k = 0;
      break;
  }
  // A part block whose byte +136 is not 0 overrides the choice above; v0 then stays 0.
  if (R8(R32(m + 1904) + 136) != 0) return;
  Set(c, kV0, k);
}

void F_0014A190(lifted::Context& c) {
  const u32 entry = 0x0014A190;
  // Takes the equipment up: the groups of the mask go over to mask 64, the group on which
  // F_0014AAE8 plays the arm pose, and record A gets the hold routine.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kTakeoverMask, {m, s});
  const u32 k = Lo(c, kV0);
  // Taking group 8 first ends a part action that may be using it.
  if (k & 8) CallArgs(c, entry + 16, game::kEndPartAction, {m});
  for (u32 j = 0; j < R16(R32(m + kMainModel) + 4); ++j) {
    const u32 q = R32(m + 3144) + 256 * j;
    // A mask of 0 matches no part, so equipment without the takeover flag leaves the body as it
    // is.
    if ((R8(q + 186) & k) != 0) {
      CallArgs(c, entry + 24, game::kPartMask, {R32(m + kMainModel), j, 64});
      W8(q + 184, 0);
    }
  }
  CallArgs(c, entry + 32, game::kHoldParts, {m, 2, 30});
  CallArgs(c, entry + 40, game::kSetRoutine, {m + kRecordA, game::kHoldA, s});
}

void F_0014A268(lifted::Context& c) {
  const u32 entry = 0x0014A268;
  // Undoes the change to mask 64 for parts 13 to 16, which get 9 (8 and 1), and for 17 to 20,
  // which get 5 (4 and 1). a1 only says whether anything was taken over.
  const u32 m = Lo(c, kA0), k = Lo(c, kA1);
  if (k == 0) return;
  Frame frame(c, 16);
  for (u32 i = 0; i < 4; ++i) {
    // Only parts still at 64 are reset, so one that was not taken over keeps its present mask.
    if (R8(R32(m + 3144) + 256 * (13 + i) + 186) == 64)
      CallArgs(c, entry + 8, game::kPartMask, {R32(m + kMainModel), 13 + i, 9});
    if (R8(R32(m + 3144) + 256 * (17 + i) + 186) == 64)
      CallArgs(c, entry + 16, game::kPartMask, {R32(m + kMainModel), 17 + i, 5});
  }
}

void F_0014A310(lifted::Context& c) {
  // The background form is the easing routine with a2 = 0, which selects the lowered rest angle.
  // Machine and slot pass through in a0 and a1.
  Set(c, kA2, 0);
  lifted::TailCall(c, game::kEaseModels);
}

void F_0014A318(lifted::Context& c) {
  const u32 entry = 0x0014A318;
  const u32 m = Lo(c, kA0), s = Lo(c, kA1), r = Lo(c, kA2);
  Frame frame(c, 16);
  // In the background the first angle goes to the machine's +2180; the ready state passes 1 and
  // brings it back to 0.0. The other two angles go to 0.0 in both cases.
  const u32 target = r == 0 ? R32(m + 2180) : kFloatZero;
  for (u32 word : {4u, 8u}) {
    const u32 o = R32(s + word);
    if (word == 8 && o == 0) break;
    const u32 q = R32(o + 160);
    W8(q + 184, 1);
    for (u32 a = 0; a < 3; ++a) {
      c.fpr[12] = a == 0 ? target : kFloatZero;
      c.fpr[13] = kFloat10;
      CallArgs(c, entry + 8 + 8 * a, game::kEase, {q + 144 + 4 * a});
    }
    CallArgs(c, entry + 32, game::kWalk, {q, o + 64});
  }
}

// ============================================================================================
// Equipment aim and pose routines
// ============================================================================================

namespace {

constexpr u32 kFloat20 = 0x41a00000, kFloat3 = 0x40400000, kFloat30 = 0x41f00000;

// Part 3 of the main model's part array, 3 * 256 bytes in.
u32 Part3(u32 m) { return R32(m + 3144) + 768; }

// The equipment's AimJointList aimed at the point p.
void AimEquipmentList(Context& c, u32 site, u32 m, u32 s, u32 p) {
  // The list is the one whose joints F_00148C38 kicks, so a kick started there shows up in this
  // aiming.
  const u32 list = R32(game::kDataPack) + 16 + 8 * R8(R32(s + 0) + 102);
  CallArgs(c, site, game::kJoints, {m, p, list});
}

// One part aimed fully, then blended from its saved angles by the factor s.
void AimBlended(Context& c, u32 site, u32 saved, u32 part, u32 parent, u32 limits, u32 aim, u32 s) {
  // The old angles have to be saved first, since the aiming call overwrites them with the full
  // result.
  CallArgs(c, site, game::kCopyQuadword, {saved, part + 144});
  c.fpr[12] = kFloat1;
  c.fpr[13] = kFloatZero;
  CallArgs(c, site + 8, game::kAimPart, {part, parent, parent + 16, aim, limits});
  for (u32 k = 0; k < 3; ++k) {
    const u32 before = R32(saved + 4 * k);
    // s = 0 keeps the old angle and s = 1 takes the aimed one: from 10 toward 30 with s = 0.25
    // gives 15. The matrices are recomputed afterwards, as those from the aiming no longer fit the
    // blended angles.
    W32(part + 144 + 4 * k, FloatAdd(before, FloatMul(s, FloatSub(R32(part + 144 + 4 * k), before))));
  }
  CallArgs(c, site + 16, game::kWalk, {part, parent});
}

}  // namespace

void F_0014B150(lifted::Context& c) {
  // Takes the parts of the groups in a1 out of motion control with a blend over a2, and clears
  // their kick records so that an old kick does not act on them.
  const u32 m = Lo(c, kA0), mask = Lo(c, kA1), blend = Lo(c, kA2);
  for (u32 i = 0; i < R16(R32(m + kMainModel) + 4); ++i) {
    const u32 part = R32(m + 3144) + 256 * i;
    if ((R8(part + 186) & mask) == 0) continue;
    W8(part + 184, 1);
    W8(part + 185, 255);
    W32(part + 192, 0);
    W32(part + 196, blend);
    const u32 k = m + 5424 + 32 * i;
    W16(k + 0, 0);
    W16(k + 2, 0);
    // Length 0 is what stops a kick in F_00148808; the factor of 1.0 and the zeros are neutral
    // values for the next one.
    W16(k + 4, 0);
    W32(k + 12, kFloat1);
    W32(k + 16, kFloatZero);
    W32(k + 20, kFloatZero);
    W32(k + 24, kFloatZero);
  }
}

void F_0014A8B8(lifted::Context& c) {
  const u32 entry = 0x0014A8B8;
  // A hold routine run from a machine record: a1 is the record and a2 the slot stored in it. It
  // aims the equipment's joint list at the aim point in each call.
  const u32 m = Lo(c, kA0), r = Lo(c, kA1), s = Lo(c, kA2);
  Frame frame(c, 32);
  const u32 p = frame.Sp() + 16;
  // Group 4 is held only on the first call. Repeating it would restart the blend and clear the
  // kicks each time.
  if (R16(r + 0) == 0) {
    CallArgs(c, entry + 8, game::kHoldParts, {m, 4, 30});
    IncrementHalf(r);
  }
  CallArgs(c, entry + 16, game::kAimPoint, {p, m});
  AimEquipmentList(c, entry + 24, m, s, p);
}

void F_0014ABC8(lifted::Context& c) {
  const u32 entry = 0x0014ABC8;
  // The same pattern for two groups, 32 and 2, both held once on the first call.
  const u32 m = Lo(c, kA0), r = Lo(c, kA1), s = Lo(c, kA2);
  Frame frame(c, 32);
  const u32 p = frame.Sp() + 16;
  CallArgs(c, entry + 8, game::kAimPoint, {p, m});
  if (R16(r + 0) == 0) {
    CallArgs(c, entry + 16, game::kHoldParts, {m, 32, 30});
    CallArgs(c, entry + 24, game::kHoldParts, {m, 2, 30});
    IncrementHalf(r);
  }
  AimEquipmentList(c, entry + 32, m, s, p);
}

void F_0014A940(lifted::Context& c) {
  const u32 entry = 0x0014A940;
  // The hold routine that also turns the mount models: joint list first, then the models' root
  // parts, then an arm pose that matches the resulting angle.
  const u32 m = Lo(c, kA0), r = Lo(c, kA1), s = Lo(c, kA2);
  Frame frame(c, 128);
  const u32 p = frame.Sp() + 16, t = frame.Sp() + 32, v = frame.Sp() + 96;
  CallArgs(c, entry + 8, game::kAimPoint, {p, m});
  AimEquipmentList(c, entry + 16, m, s, p);
  // Easing is slow for the first 30 frames and quick afterwards, so the equipment swings into
  // place and then follows the aim closely. The pose below changes its blend at the same frame.
  const u32 ease = static_cast<i16>(R16(r + 2)) < 30 ? kFloat20 : kFloat3;
  for (u32 word : {4u, 8u}) {
    const u32 o = R32(s + word);
    if (word == 8 && o == 0) break;
    const u32 p0 = R32(o + 160);
    W8(p0 + 184, 1);
    c.fpr[12] = ease;
    c.fpr[13] = kFloatZero;
    CallArgs(c, entry + 24, game::kAimPart, {p0, o + 64, o + 80, p, 0x003c8f20});
    CallArgs(c, entry + 32, game::kWalk, {p0, o + 64});
  }
  if (R16(r + 0) == 0) IncrementHalf(r);
  // The transposed matrix of part 3 turns the model's third axis into part 3's own frame. The arc
  // tangent of its y over its z is then the pitch relative to the body, which the arm pose needs
  // in f12.
  CallArgs(c, entry + 40, game::kTranspose, {t, Part3(m) + 64});
  CallArgs(c, entry + 48, game::kTransform, {v, t, R32(R32(s + 4) + 160) + 96});
  c.fpr[12] = R32(v + 4);
  c.fpr[13] = R32(v + 8);
  CallFrom(c, entry + 56, game::kAtan2);
  const u32 angle = c.fpr[0];
  c.fpr[12] = angle;
  CallArgs(c, entry + 64, game::kArmPose, {m, static_cast<i16>(R16(r + 2)) < 30 ? 20u : 2u, 2});
}

void F_0014AAE8(lifted::Context& c) {
  const u32 entry = 0x0014AAE8;
  // Sets the arm pose for an angle in f12. The angle is first kept within the two limit words.
  const u32 m = Lo(c, kA0), blend = Lo(c, kA1);
  u32 angle = c.fpr[12];
  Frame frame(c, 16);
  const u32 lo = R32(0x0043dbf0), hi = R32(0x0043dbf4);
  if (FloatAbove(lo, angle)) angle = lo;
  if (FloatAbove(angle, hi)) angle = hi;
  // The limited angle becomes a position in motion 60. At the upper limit the quotient is 0 and
  // the position is the full constant; it falls in proportion to the distance below that limit.
  const u32 w = static_cast<u32>(SIntFromFloat(FloatMul(
      R32(0x0043dbfc), FloatSub(kFloat1, FloatDiv(FloatSub(R32(0x0043dbf4), angle), R32(0x0043dbf8))))));
  const u32 model = R32(m + kMainModel);
  // Both channels address mask 64, to which F_0014A190 moved the parts, so the rest of the body
  // keeps its own motion.
  CallArgs(c, entry + 8, game::kMotionChannel, {model, 64, 0, 0, 30, 0});
  CallArgs(c, entry + 16, game::kMotionChannel, {model, 64, 60, w, blend, 0});
  CallArgs(c, entry + 24, game::kEvaluate, {model, 64});
  CallArgs(c, entry + 32, game::kWalk, {R32(Part3(m) + 160), Part3(m) + 64});
  Set(c, kV0, w);
}

void F_0014ADA8(lifted::Context& c) {
  const u32 entry = 0x0014ADA8;
  // Brings the first two parts of the mount model onto the aim point one after the other, part 0
  // over 30 frames and part 1 over 20 frames starting ten later.
  const u32 m = Lo(c, kA0), r = Lo(c, kA1), s = Lo(c, kA2);
  Frame frame(c, 48);
  const u32 p = frame.Sp() + 16, saved = frame.Sp() + 32;
  if (R16(r + 0) == 0) {
    const u32 p0 = R32(R32(s + 4) + 160);
    W8(p0 + 184, 1);
    W8(p0 + 256 + 184, 1);
    IncrementHalf(r);
  }
  const i32 n = static_cast<i16>(R16(r + 2));
  u32 s0 = FloatDiv(FloatFromInt(n), kFloat30);
  if (FloatAbove(s0, kFloat1)) s0 = kFloat1;
  u32 s1 = kFloatZero;
  // At frame 20 the first factor is 20 / 30 and the second (20 - 10) / 20 = 0.5. From frame 30
  // both are 1.0, and the count is set back to 30 so it cannot grow without end.
  if (n >= 10) {
    s1 = FloatDiv(FloatFromInt(n - 10), kFloat20);
    if (!FloatBelow(s1, kFloat1)) {
      s1 = kFloat1;
      W16(r + 2, 30);
    }
  }
  CallArgs(c, entry + 8, game::kAimPoint, {p, m});
  const u32 o = R32(s + 4);
  const u32 p0 = R32(o + 160);
  // Part 0 must be finished first, because its new matrix is the parent of part 1.
  AimBlended(c, entry + 16, saved, p0, o + 64, 0x003c8f40, p, s0);
  AimBlended(c, entry + 40, saved, p0 + 256, p0 + 64, 0x003c8f50, p, s1);
}

void F_0014AFC0(lifted::Context& c) {
  const u32 entry = 0x0014AFC0;
  // Aims the root parts of the mount models straight ahead along the machine's heading, not at the
  // aim point: the pitch passed is 0.0. The blend reaches its full value after 30 frames.
  const u32 m = Lo(c, kA0), r = Lo(c, kA1), s = Lo(c, kA2);
  Frame frame(c, 48);
  const u32 p = frame.Sp() + 16, saved = frame.Sp() + 32;
  u32 f = FloatDiv(FloatFromInt(static_cast<i16>(R16(r + 2))), kFloat30);
  if (FloatAbove(f, kFloat1)) f = kFloat1;
  c.fpr[12] = kFloatZero;
  c.fpr[13] = R32(m + 100);
  CallArgs(c, entry + 8, game::kPointAhead, {p, m});
  if (R16(r + 0) == 0) {
    W8(R32(R32(s + 4) + 160) + 184, 1);
    if (R32(s + 8) != 0) W8(R32(R32(s + 8) + 160) + 184, 1);
    IncrementHalf(r);
  }
  for (u32 word : {4u, 8u}) {
    const u32 o = R32(s + word);
    if (word == 8 && o == 0) break;
    AimBlended(c, entry + (word == 4 ? 16 : 40), saved, R32(o + 160), o + 64, 0x003c8f60, p, f);
  }
}

void F_0014AC68(lifted::Context& c) {
  const u32 entry = 0x0014AC68;
  // The leaving routine. It builds an upright frame at part 3, tilts it by a fixed angle and aims
  // a fixed joint list at a point in front of it.
  const u32 m = Lo(c, kA0);
  Frame frame(c, 208);
  const u32 f = frame.Sp() + 16, scaled = frame.Sp() + 80, diff = frame.Sp() + 96, x = frame.Sp() + 112,
            p = frame.Sp() + 176;
  const u32 part3 = Part3(m);
  CallArgs(c, entry + 8, game::kNormalise, {f + 0, part3 + 64});
  const u32 cv = 0x003c8f30;
  // The share of the fixed vector along the first axis. Subtracting it leaves the part at right
  // angles to that axis, and the cross product gives the third, so the frame is orthogonal
  // whatever part 3's tilt.
  const u32 d = FloatAdd(FloatAdd(FloatMul(R32(f + 4), R32(cv + 4)), FloatMul(R32(f + 0), R32(cv + 0))),
                             FloatMul(R32(f + 8), R32(cv + 8)));
  c.fpr[12] = d;
  CallArgs(c, entry + 16, game::kScale, {scaled, f + 0});
  CallArgs(c, entry + 24, game::kVectorSub, {diff, cv, scaled});
  CallArgs(c, entry + 32, game::kNormalise, {f + 16, diff});
  CallArgs(c, entry + 40, game::kCross, {f + 32, f + 0, f + 16});
  CallArgs(c, entry + 48, game::kCopyQuadword, {f + 48, part3 + 112});
  // Byte +1952 with a value of 1 to 3 selects one tilt constant, other values the second.
  const u32 mode = R8(m + 1952);
  c.fpr[12] = mode >= 1 && mode <= 3 ? R32(0x0043dc04) : R32(0x0043dc00);
  CallArgs(c, entry + 56, game::kRotateX, {x, game::kBaseMatrix});
  CallArgs(c, entry + 64, game::kProduct, {f, f, x});
  CallArgs(c, entry + 72, game::kTransform, {p, f, 0x003c8ef0});
  CallArgs(c, entry + 80, game::kJoints, {m, p, 0x00440888});
}

// ============================================================================================
// The two routines that jump through tables of their own code addresses
// ============================================================================================

namespace {

// A function of the per-instruction form: its named addresses, ascending, the first its entry;
// the stretch of a named address runs to the next one (the last to the function's end).
struct Stretches {
  const u32* named;
  u32 count;
  u32 end;
  bool Named(u32 t) const {
    for (u32 i = 0; i < count; ++i) {
      if (named[i] == t) return true;
    }
    return false;
  }
  // The scan takes the first named address above at, so it depends on the list being in ascending
  // order.
  u32 End(u32 at) const {
    for (u32 i = 0; i < count; ++i) {
      if (named[i] > at) return named[i];
    }
    return end;
  }
  bool Inside(u32 t) const { return lifted::EntryIndex(t, named[0]) < (end - named[0]) / 4; }
};

constexpr u32 kPartNamed[] = {game::kPartEntry, game::kPartMerge,         game::kPartFirst,
                              game::kPartBoth,  game::kPartAppendFlagged, game::kPartAppend};
constexpr u32 kPartTable = 0x00433c70;

constexpr u32 kHoldNamed[] = {game::kStartHold, 0x0014a770, 0x0014a780, 0x0014a790, 0x0014a7a0, 0x0014a7b0};
constexpr u32 kHoldTable = 0x00433d10;

}  // namespace

void F_00147278(lifted::Context& c) {
  const Stretches fn{kPartNamed, 6, game::kAppendEquipment};
  // Carries out what an optional part block does to the record: merge limits, add percentages or
  // append equipment. A missing block (x = 0) or an action number of 5 or more does nothing and
  // returns 0.
  const u32 r = Lo(c, kA0), x = Lo(c, kA1), mode = Lo(c, kA2);
  Frame frame(c, 16);
  StretchEntry entry;
  u32 at = game::kPartEntry;
  for (;;) {
    entry.Charge(c, at, fn.End(at));
    u32 n = 0;
    switch (at) {
      case game::kPartEntry: {
        Set(c, kV0, 0);
        if (x == 0) return;
        const u32 k = R8(x + 129);
        if (k >= 5) return;
        const u32 target = R32(kPartTable + 4 * k);
        if (!fn.Inside(target)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        entry.Enter(target);
        at = StretchStart(target, [&fn](u32 t) { return fn.Named(t); });
        continue;
      }
      case game::kPartMerge:
        CallArgs(c, at + 8, game::kMerge, {r, x + 144});
        Set(c, kV0, 0);
        return;
      case game::kPartFirst:
        // The percentage is signed, so a part can lower the total as well as raise it. The next
        // action adds the same amount to two totals.
        W32(game::kFactors, R32(game::kFactors) + static_cast<u32>(static_cast<i16>(R16(x + 134))));
        Set(c, kV0, 0);
        return;
      case game::kPartBoth:
        W32(game::kFactors, R32(game::kFactors) + static_cast<u32>(static_cast<i16>(R16(x + 134))));
        W32(kPercent2, R32(kPercent2) + static_cast<u32>(static_cast<i16>(R16(x + 134))));
        Set(c, kV0, 0);
        return;
      case game::kPartAppendFlagged:
        W32(r + 112, R32(r + 112) | 0x800000);
        n = mode != 2 ? 4 : 5;
        break;
      default:  // kPartAppend
        // A block with byte +128 set, like the flagged action above, appends in mode 4, or in 5
        // when the caller's mode is 2. Otherwise the caller's mode is used unchanged.
        n = R8(x + 128) != 0 ? (mode != 2 ? 4 : 5) : mode;
        break;
    }
    CallArgs(c, at + 16, game::kAppendEquipment, {r, R16(x + 132), n});
    // The append returns the entry's address; callers of this routine get plain 1 or 0.
    Set(c, kV0, Lo(c, kV0) != 0 ? 1 : 0);
    return;
  }
}

void F_0014A730(lifted::Context& c) {
  const Stretches fn{kHoldNamed, 6, game::kEndHold};
  // Starts the hold routine that fits the equipment's hold number, byte +5 of its entry. v0 is 1
  // if one was started.
  const u32 m = Lo(c, kA0), s = Lo(c, kA1);
  Frame frame(c, 16);
  StretchEntry entry;
  u32 at = game::kStartHold;
  for (;;) {
    entry.Charge(c, at, fn.End(at));
    if (at == game::kStartHold) {
      const u32 b = R8(R32(s + 0) + 5);
      // b - 1 is unsigned, so hold number 0 wraps to a huge value and the single comparison
      // refuses both 0 and numbers above 5.
      if (b - 1 >= 5) {
        Set(c, kV0, 0);
        return;
      }
      const u32 target = R32(kHoldTable + 4 * (b - 1));
      if (!fn.Inside(target)) {
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      entry.Enter(target);
      at = StretchStart(target, [&fn](u32 t) { return fn.Named(t); });
      continue;
    }
    // The five bodies: record A with the first four routines, record B with the last.
    u32 record = m + kRecordA, routine = 0;
    switch (at) {
      case 0x0014a770:
        routine = 0x0014a8b8;
        break;
      case 0x0014a780:
        routine = 0x0014ada8;
        break;
      case 0x0014a790:
        routine = 0x0014afc0;
        break;
      case 0x0014a7a0:
        routine = 0x0014a940;
        break;
      default:  // 0x0014a7b0
        record = m + kRecordB;
        routine = 0x0014abc8;
        break;
    }
    CallArgs(c, at + 8, game::kSetRoutine, {record, routine, s});
    Set(c, kV0, 1);
    return;
  }
}

namespace {

constexpr u32 kSlotTable = 0x00433c90;
constexpr u32 kSlotNamed[] = {game::kSetUpSlot, 0x001479ec, 0x001479f4, 0x001479fc, 0x00147a04, 0x00147a10};

}  // namespace

void F_00147988(lifted::Context& c) {
  const Stretches fn{kSlotNamed, 6, game::kResetMountModel};
  // Sets up one slot: the entry's mode chooses its mount models, the common steps reset the record
  // and find the mounts, and the entry's kind installs the routines last.
  const u32 m = Lo(c, kA0), i = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 e = m + kEntries + 128 * i, s = SlotRecord(m, i);
  StretchEntry entry;
  u32 at = game::kSetUpSlot;
  u32 first = 0, second = 0;
  for (;;) {
    entry.Charge(c, at, fn.End(at));
    if (at == game::kSetUpSlot) {
      const u32 mode = R8(e + 6);
      // Mode 7 or more takes no table step, so both models stay 0 and the slot is set up without
      // any.
      if (mode < 7) {
        const u32 target = R32(kSlotTable + 4 * mode);
        if (!fn.Inside(target)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        entry.Enter(target);
        at = StretchStart(target, [&fn](u32 t) { return fn.Named(t); });
        continue;
      }
    } else if (at == 0x001479ec) {
      first = R32(m + 3172);
    } else if (at == 0x001479f4) {
      first = R32(m + 3152);
    } else if (at == 0x001479fc) {
      first = R32(m + 3156);
    } else if (at == 0x00147a04) {
      first = R32(m + 3152);
      second = R32(m + 3156);
    } else {  // 0x00147a10
      first = R32(m + kMainModel);
    }
    break;
  }
  W32(s + 0, e);
  W32(s + 4, first);
  W32(s + 8, second);
  W32(s + 88, game::kEveryFrameRoutine);
  W16(s + 14, 0);
  W16(s + 16, 0);
  W16(s + 18, 0);
  // Cleared so that nothing from an earlier slot is called or released. The last two words are the
  // side objects of id 87, which F_00149E60 makes only where it finds 0.
  for (u32 word : {68u, 72u, 76u, 80u, 84u, 92u, 104u, 108u}) W32(s + word, 0);
  // The main model is excluded because the reset would put the machine's own parts in group 1 and
  // restart its motion.
  if (first != 0 && first != R32(m + kMainModel)) CallArgs(c, game::kSetUpSlot + 8, game::kResetMountModel, {first});
  if (second != 0 && second != R32(m + kMainModel))
    CallArgs(c, game::kSetUpSlot + 16, game::kResetMountModel, {second});
  // The search reads the two model words, so it must follow their storing and the reset of the
  // models.
  CallArgs(c, game::kSetUpSlot + 24, game::kSearchMounts, {s});
  const u32 kind = R8(e + 4);
  // The installer has to come after the clearing above. A kind over 2 installs nothing, and its
  // zero routine words are then passed over by CallRoutine.
  if (kind <= 2)
    CallArgs(c, game::kSetUpSlot + 32, kind == 0 ? game::kInstallA : (kind == 1 ? game::kInstallB : game::kInstallC),
             {m, s});
  Set(c, kV0, 1);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001468C8, F_001468C8, nullptr, 680},
    {0x00146B70, F_00146B70, nullptr, 160},
    {0x00146C10, F_00146C10, nullptr, 136},
    {0x00146C98, F_00146C98, nullptr, 168},
    {0x00146D40, F_00146D40, nullptr, 168},
    {0x00146DE8, F_00146DE8, nullptr, 296},
    {0x00146F10, F_00146F10, nullptr, 168},
    {0x00146FB8, F_00146FB8, nullptr, 120},
    {0x00147030, F_00147030, nullptr, 288},
    {0x00147150, F_00147150, nullptr, 184},
    {0x00147208, F_00147208, nullptr, 112},
    {0x00147278, F_00147278, nullptr, 256},
    {0x00147378, F_00147378, nullptr, 104},
    {0x001473E0, F_001473E0, nullptr, 656},
    {0x00147670, F_00147670, nullptr, 552},
    {0x00147898, F_00147898, nullptr, 136},
    {0x00147920, F_00147920, nullptr, 104},
    {0x00147988, F_00147988, nullptr, 440},
    {0x00147B40, F_00147B40, nullptr, 136},
    {0x00147BC8, F_00147BC8, nullptr, 248},
    {0x00147CC0, F_00147CC0, nullptr, 112},
    {0x00147D30, F_00147D30, nullptr, 272},
    {0x00147E40, F_00147E40, nullptr, 224},
    {0x00147F20, F_00147F20, nullptr, 96},
    {0x00147F80, F_00147F80, nullptr, 80},
    {0x00147FD0, F_00147FD0, nullptr, 112},
    {0x00148040, F_00148040, nullptr, 344},
    {0x00148198, F_00148198, nullptr, 56},
    {0x001481D0, F_001481D0, nullptr, 192},
    {0x00148290, F_00148290, nullptr, 80},
    {0x001482E0, F_001482E0, nullptr, 216},
    {0x001483B8, F_001483B8, nullptr, 176},
    {0x00148468, F_00148468, nullptr, 296},
    {0x00148590, F_00148590, nullptr, 160},
    {0x00148630, F_00148630, nullptr, 136},
    {0x001486B8, F_001486B8, nullptr, 176},
    {0x00148768, F_00148768, nullptr, 160},
    {0x00148808, F_00148808, nullptr, 376},
    {0x00148980, F_00148980, nullptr, 136},
    {0x00148A08, F_00148A08, nullptr, 112},
    {0x00148A78, F_00148A78, nullptr, 64},
    {0x00148AB8, F_00148AB8, nullptr, 88},
    {0x00148B10, F_00148B10, nullptr, 296},
    {0x00148C38, F_00148C38, nullptr, 216},
    {0x00148D10, F_00148D10, nullptr, 296},
    {0x00148E38, F_00148E38, nullptr, 288},
    {0x00148F58, F_00148F58, nullptr, 176},
    {0x00149008, F_00149008, nullptr, 24},
    {0x00149020, F_00149020, nullptr, 104},
    {0x00149088, F_00149088, nullptr, 32},
    {0x001490A8, F_001490A8, nullptr, 48},
    {0x001490D8, F_001490D8, nullptr, 80},
    {0x00149128, F_00149128, nullptr, 96},
    {0x00149188, F_00149188, nullptr, 64},
    {0x001491C8, F_001491C8, nullptr, 128},
    {0x00149248, F_00149248, nullptr, 104},
    {0x001492B0, F_001492B0, nullptr, 304},
    {0x001493E0, F_001493E0, nullptr, 152},
    {0x00149478, F_00149478, nullptr, 40},
    {0x001494A0, F_001494A0, nullptr, 224},
    {0x00149580, F_00149580, nullptr, 128},
    {0x00149600, F_00149600, nullptr, 128},
    {0x00149680, F_00149680, nullptr, 200},
    {0x00149748, F_00149748, nullptr, 384},
    {0x001498C8, F_001498C8, nullptr, 48},
    {0x001498F8, F_001498F8, nullptr, 832},
    {0x00149C38, F_00149C38, nullptr, 128},
    {0x00149CB8, F_00149CB8, nullptr, 424},
    {0x00149E60, F_00149E60, nullptr, 200},
    {0x00149F28, F_00149F28, nullptr, 104},
    {0x00149F90, F_00149F90, nullptr, 136},
    {0x0014A018, F_0014A018, nullptr, 224},
    {0x0014A0F8, F_0014A0F8, nullptr, 152},
    {0x0014A190, F_0014A190, nullptr, 216},
    {0x0014A268, F_0014A268, nullptr, 168},
    {0x0014A310, F_0014A310, nullptr, 8},
    {0x0014A318, F_0014A318, nullptr, 224},
    {0x0014A3F8, F_0014A3F8, nullptr, 328},
    {0x0014A540, F_0014A540, nullptr, 104},
    {0x0014A5A8, F_0014A5A8, nullptr, 24},
    {0x0014A5C0, F_0014A5C0, nullptr, 88},
    {0x0014A618, F_0014A618, nullptr, 104},
    {0x0014A680, F_0014A680, nullptr, 160},
    {0x0014A720, F_0014A720, nullptr, 16},
    {0x0014A730, F_0014A730, nullptr, 176},
    {0x0014A7E0, F_0014A7E0, nullptr, 216},
    {0x0014A8B8, F_0014A8B8, nullptr, 136},
    {0x0014A940, F_0014A940, nullptr, 424},
    {0x0014AAE8, F_0014AAE8, nullptr, 224},
    {0x0014ABC8, F_0014ABC8, nullptr, 160},
    {0x0014AC68, F_0014AC68, nullptr, 320},
    {0x0014ADA8, F_0014ADA8, nullptr, 536},
    {0x0014AFC0, F_0014AFC0, nullptr, 400},
    {0x0014B150, F_0014B150, nullptr, 136},
};
// clang-format on
