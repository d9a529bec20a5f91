// The tail of the game's C library (guest 0x2a4a60 up to the end of 0x2a6788), translated:
// decimal text to double (strtod, strtof and their worker with its big-integer correction and
// the double-to-integer step it uses), text to 64-bit integers (strtol and strtoul, reentrant and
// plain), pushing characters back into a stream (ungetc and the growth of its storage), heap
// reallocation and zeroed allocation, and the reentrant file-status call.
//
// How these functions are written:
//  - Frames are opened around the calls; the decimal worker's frame also holds the two words the
//    double-to-big-integer routine writes for it (at sp+0 and sp+4).
//  - Doubles are 64-bit patterns in general registers; all arithmetic on them is done by the
//    guest's own soft-double routines, called in the game's order. Only their words are
//    worked on directly (exponent steps, the largest finite double, the last bit).
//  - The decimal worker jumps through a table of its own code addresses in game data and is
//    written in the per-instruction form: any of its 960 instructions is a valid target. Its known
//    places cut it into stretches, each the step that starts there; a table word naming an
//    instruction inside a stretch enters the stretch there (charged from that instruction, its
//    step run as from its first one), and a word past the routine is a tail jump. Each stretch is
//    charged on every arrival, one unit for each of its instructions at its own address; a loop of
//    the scan or the scaling, whose heads are not known, charges each further pass one unit at its
//    stretch's first address.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- registers and memory ----


// ---- the C library's shared memory and routines ----

constexpr u32 kRangeError = 34;

// A call of a two-operand routine (a0, a1), its v0.
u64 Call2(Context& c, u32 routine, u32 site, u64 a0, u64 a1) {
  // Operands travel as raw 64-bit register values, so one helper serves doubles, integers and
  // big-integer addresses. A call nested in the arguments, such as the unit lookup inside an
  // addition, runs before this one.
  c.gpr[kA0] = a0;
  c.gpr[kA1] = a1;
  CallFrom(c, site, routine);
  return c.gpr[kV0];
}
// The three-way comparison's answer as a signed value.
i64 Compare(Context& c, u32 site, u64 a, u64 b) { return static_cast<i64>(Call2(c, game::kCompare, site, a, b)); }

// ---- double words ----

constexpr u64 kOne = 0x3FF0000000000000ull;
constexpr u64 kHalf = 0x3FE0000000000000ull;
constexpr u64 kMinusOne = 0xBFF0000000000000ull;
constexpr u64 kTwo = 0x4000000000000000ull;
constexpr u64 kTwoTo32 = 0x41F0000000000000ull;
constexpr u64 kLargest = 0x7FEFFFFFFFFFFFFFull;
constexpr u64 kFraction = 0x000FFFFFFFFFFFFFull;
// The 32-bit constants here apply to the upper word of a double. One exponent unit doubles or
// halves a normal double; 53 of them (53 * 0x00100000 = 0x03500000) scale it by 2^53.
constexpr u32 kExponentField = 0x7FF00000;
constexpr u32 kExponentUnit = 0x00100000;
constexpr u32 k53Units = 0x03500000;

// Keeps the lower 32 bits, so an exponent step leaves the fraction alone: 3.0 (0x4008000000000000)
// with its upper word lowered by 0x00100000 becomes 1.5 (0x3FF8000000000000).
u64 WithHigh(u64 d, u32 high) { return (d & 0xFFFFFFFFull) | static_cast<u64>(high) << 32; }

// ---- the decimal worker's game data ----

constexpr u32 kUpperTolerance = 0x0043D420;
constexpr u32 kPowerOfTwoTolerance = 0x0043D428;

// The worker's named places.
constexpr u32 kWorkerInstructions = 3840 / 4;
// The places ascend by address, and stretch() takes them in neighbouring pairs. A new place
// therefore needs the range around it cut in two, an entry in WorkerNamed and a case in the
// worker's switch.
constexpr u32 kLeadHead = 0x002A4AA8;
constexpr u32 kNoDigits = 0x002A4E50;
constexpr u32 kApproximation = 0x002A4E88;
constexpr u32 kOverflowExit = 0x002A5048;
constexpr u32 kOverflowAfterScaling = 0x002A504C;
constexpr u32 kUnderflowExit = 0x002A526C;
constexpr u32 kStepUp = 0x002A5288;
constexpr u32 kCorrection = 0x002A52B4;
constexpr u32 kStepDown = 0x002A5354;
constexpr u32 kLastBit = 0x002A5394;
constexpr u32 kPass = 0x002A56F4;
constexpr u32 kReleaseExit = 0x002A58D0;
constexpr u32 kCommonExit = 0x002A590C;
constexpr u32 kCommonExitStored = 0x002A5910;
constexpr u32 kFrame = 272;


// A big-integer routine that takes the record: a0 = record, a1-a3 as given; v0 (an address).
u32 Big(Context& c, u32 routine, u32 site, u32 record, u64 a1, u64 a2 = 0, u64 a3 = 0) {
  // Writes a0 to a3 on each call, unused ones as 0, but leaves t0 alone; the digit conversion
  // relies on that for its fifth argument.
  Set(c, kA0, record);
  c.gpr[kA1] = a1;
  c.gpr[kA2] = a2;
  c.gpr[kA3] = a3;
  CallFrom(c, site, routine);
  return Lo(c, kV0);
}

// The unsigned cast folds both bounds into one test: a character below '0' wraps to a huge number
// and fails.
bool IsDigit(i32 ch) { return static_cast<u32>(ch - '0') < 10; }
bool IsNonZeroDigit(i32 ch) { return static_cast<u32>(ch - '1') < 9; }

// The known places cut the worker into stretches (the step that starts at each one); named()
// tells them.
bool WorkerNamed(u32 t) {
  // Must agree with the worker's switch on StretchStart: a place named here without a case there
  // would land in the default, the stored exit.
  switch (t) {
    case game::kTextToDoubleWorker:
    case kLeadHead:
    case game::kMinusBlock:
    case game::kPlusBlock:
    case game::kEndOfText:
    case game::kWhiteSpace:
    case game::kLeadingZeros: case kNoDigits: case kApproximation: case kOverflowExit: case kOverflowAfterScaling:
    case kUnderflowExit: case kStepUp: case kCorrection: case kStepDown: case kLastBit: case kPass:
    case kReleaseExit: case kCommonExit: case kCommonExitStored:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ==== decimal to double ====

void F_002A4A60(lifted::Context& c) {
  // Each stretch is charged on arrival, one unit an instruction from where it was entered; a
  // loop of the scan or the scaling without a head of its own charges each further pass one unit
  // at its stretch's first address.
  StretchEntry entry;
  const auto stretch = [&](u32 from, u32 to) { entry.Charge(c, from, to); };
  // The first turn is already paid for by the stretch, so a loop of three turns charges two. Each
  // loop needs its own flag, started as true.
  const auto pass = [&](bool& first, u32 at) {
    if (!first) lifted::LoopHead(c, at);
    first = false;
  };
  // C++ forbids a goto that enters the scope of an initialised variable past its initialisation,
  // so the state shared by the labelled steps is declared up here. The zeros also let the release
  // exit run with some big integers not made yet.
  u32 record = 0, text = 0, end_pointer = 0, frame = 0;
  u64 ra = 0;

  bool negative = false;
  u32 scan = 0;
  i32 ch = 0;
  i32 digits = 0, integer_digits = 0, fraction_digits = 0, pending_zeros = 0, kept = 0;
  bool leading_zero = false;
  u32 head = 0;
  u64 tail = 0;
  u32 digit_start = 0;
  i64 exponent = 0;
  i32 exponent_copy = 0;
  i32 scale = 0;
  u64 approximation = 0;
  // The big integers of the correction step.
  u32 scaled_approximation = 0, scaled_digits = 0, digit_big = 0, half_unit = 0, difference = 0;
  // One correction pass.
  bool upward = false;
  i64 comparison = 0;
  u64 adjustment = 0, signed_adjustment = 0;
  u32 old_field = 0;
  i32 k = 0, n = 0, approximation_fives = 0, approximation_twos = 0, digit_fives = 0, digit_twos = 0;
  i32 half_twos = 0, shift = 0, least = 0;
  u32 target = 0;

  const auto mul = [&](u32 site, u64 a0, u64 a1) { return Call2(c, game::kDoubleMul, site, a0, a1); };
  const auto add = [&](u32 site, u64 a0, u64 a1) { return Call2(c, game::kDoubleAdd, site, a0, a1); };
  const auto sub = [&](u32 site, u64 a0, u64 a1) { return Call2(c, game::kDoubleSub, site, a0, a1); };
  const auto ulp = [&](u32 site, u64 d) {
    c.gpr[kA0] = d;
    CallFrom(c, site, game::kUlp);
    return c.gpr[kV0];
  };
  const auto big = [&](u32 routine, u32 site, u64 a1, u64 a2 = 0, u64 a3 = 0) {
    return Big(c, routine, site, record, a1, a2, a3);
  };
  const auto power = [](u32 table, i32 index) { return R64(table + 8 * static_cast<u32>(index)); };
  const auto fraction_zero = [&] { return (approximation & kFraction) == 0; };
  // A power of two with the doubles below it half as far apart. The smallest normal power
  // (exponent field 1) is not one: the subnormals below it lie as far apart as the doubles
  // above it, and stepping down there would miss the nearest double by one unit.
  const auto narrower_below = [&] {
    return fraction_zero() && (HighWord(approximation) & kExponentField) > kExponentUnit;
  };

  // ---- the entry ----
worker:
  stretch(game::kTextToDoubleWorker, kLeadHead);
  record = Lo(c, kA0);
  text = Lo(c, kA1);
  end_pointer = Lo(c, kA2);
  OpenFrame(c, kFrame);
  frame = Sp(c);
  ra = c.gpr[kRa];
  negative = false;
  pending_zeros = 0;
  leading_zero = false;
  approximation = 0;
  scan = text;

  // ---- the scan ----
  for (;;) {
  lead_head:
    stretch(kLeadHead, game::kMinusBlock);
    ch = RS8(scan);
    // A negative character becomes huge in the unsigned cast and leaves the loop, so the table
    // index stays within 0 to 45. '.' (46), digits and letters leave here too.
    if (static_cast<u64>(static_cast<i64>(ch)) >= 46) break;
    // game::kLeadTable: 46 code addresses, by character
    target = R32(game::kLeadTable + 4 * static_cast<u32>(ch));
    // The frame is closed before the jump, so the target starts with the stack pointer the worker
    // was entered with.
    if (lifted::EntryIndex(target, game::kTextToDoubleWorker) >= kWorkerInstructions) {
      CloseFrame(c, kFrame);
      lifted::TailCall(c, target);
      return;
    }
    // Any instruction of the worker: the named place, or the stretch that holds it.
    entry.Enter(target);
    // The default stands for kCommonExitStored, the one named place without a case of its own.
    switch (StretchStart(target, WorkerNamed)) {
      case game::kTextToDoubleWorker: goto worker;
      case kLeadHead: goto lead_head;
      case game::kMinusBlock: goto minus_block;
      case game::kPlusBlock: goto plus_block;
      case game::kEndOfText: goto end_of_text;
      case game::kWhiteSpace: goto white_space;
      case game::kLeadingZeros: goto leading_zeros;
      case kNoDigits: goto no_digits;
      case kApproximation: goto first_approximation;
      case kOverflowExit: goto overflow_exit;
      case kOverflowAfterScaling: goto overflow_after_scaling;
      case kUnderflowExit: goto underflow_exit;
      case kStepUp: goto step_up;
      case kCorrection: goto correction;
      case kStepDown: goto step_down;
      case kLastBit: goto last_bit;
      case kPass: goto correction_pass;
      case kReleaseExit: goto release_exit;
      case kCommonExit: goto common_exit;
      default: goto common_exit_stored;
    }
  minus_block:
    stretch(game::kMinusBlock, game::kPlusBlock);
    // Falls into the plus step, which moves past the sign for both.
    negative = true;
  plus_block:
    stretch(game::kPlusBlock, game::kEndOfText);
    ++scan;
    ch = RS8(scan);
    // A character after the sign ends the scan at once, so white space between sign and digits is
    // not skipped. A sign followed by the end of the text falls through and puts scan back to the
    // start, reporting nothing read.
    if (ch != 0) break;
  end_of_text:
    stretch(game::kEndOfText, game::kWhiteSpace);
    scan = text;
    goto common_exit;
  white_space:
    stretch(game::kWhiteSpace, game::kLeadingZeros);
    ++scan;
  }

  // Leading zeros.
leading_zeros:
  stretch(game::kLeadingZeros, kNoDigits);
  if (ch == '0') {
    // Leading zeros are not counted in digits, so the flag is what tells "0" from text without a
    // number. When the text ends right after them, the result is the zero already in
    // approximation.
    leading_zero = true;
    for (bool first = true; RS8(scan) == '0'; ++scan) pass(first, game::kLeadingZeros);
    ch = RS8(scan);
    if (ch == 0) goto common_exit;
  }

  // Integer digits.
  digit_start = scan;
  ch = RS8(scan);
  for (bool first = true; ch >= 48 && ch < 58;) {
    pass(first, game::kLeadingZeros);
    // The first nine digits go to head, which they cannot overflow (at most 999999999), and the
    // next seven to tail. Later digits are only counted here; the correction step reads them again
    // from digit_start.
    if (digits < 9) {
      head = head * 10 + static_cast<u32>(ch - 48);
    } else if (digits < 16) {
      tail = tail * 10 + static_cast<u64>(ch - 48);
    }
    ++digits;
    ch = RS8(++scan);
  }
  integer_digits = digits;

  // Decimal point and fraction digits.
  if (ch == '.') {
    ch = RS8(++scan);
    bool fraction = false;
    // With no integer digits, zeros after the point only shift the exponent. For "0.0012" two
    // zeros are counted, digit_start moves to the '1', and the loop below ends with head 12 and
    // fraction_digits 4, which gives 12 / 10^4.
    if (digits == 0) {
      for (bool first = true; ch == '0';) {
        pass(first, game::kLeadingZeros);
        ++pending_zeros;
        ch = RS8(++scan);
      }
      if (IsNonZeroDigit(ch)) {
        fraction_digits = pending_zeros;
        digit_start = scan;
        pending_zeros = 0;
        fraction = true;
      }
    } else {
      fraction = IsDigit(ch);
    }
    if (fraction) {
      bool first = true;
      do {
        pass(first, game::kLeadingZeros);
        const i32 d = ch - 48;
        // Zeros are held back until a non-zero digit follows, so trailing ones never become
        // digits. For "12.3005" the '5' arrives with pending_zeros 3: two zeros and the 5 are
        // appended, head becomes 123005 and fraction_digits 4.
        ++pending_zeros;
        if (d != 0) {
          fraction_digits += pending_zeros;
          bool first_digit = true;
          for (i32 z = 1; z <= pending_zeros; ++z) {
            pass(first_digit, game::kLeadingZeros);
            const i32 value = z < pending_zeros ? 0 : d;
            const i32 at = digits++;
            if (at < 9) {
              head = head * 10 + static_cast<u32>(value);
            } else if (at + 1 <= 16) {
              tail = tail * 10 + static_cast<u64>(value);
            }
          }
          pending_zeros = 0;
        }
        ch = RS8(++scan);
      } while (IsDigit(ch));
    }
  }

  // Exponent.
  exponent = 0;
  if (ch == 'e' || ch == 'E') {
    // An exponent mark without a digit or zero before it is no number, so the end position returns
    // to the start of the text.
    if (digits == 0 && pending_zeros == 0 && !leading_zero) {
      scan = text;
      goto common_exit;
    }
    // From here text remembers the exponent mark. If no digit follows it, as in "1e+", scan goes
    // back there and the number ends before the 'e'.
    text = scan;
    ch = RS8(++scan);
    bool exponent_negative = false;
    if (ch == '+') {
      ch = RS8(++scan);
    } else if (ch == '-') {
      exponent_negative = true;
      ch = RS8(++scan);
    }
    if (!IsDigit(ch)) {
      scan = text;
    } else {
      for (bool first = true; ch == '0';) {
        pass(first, game::kLeadingZeros);
        ch = RS8(++scan);
      }
      if (IsNonZeroDigit(ch)) {
        const u32 first_digit = scan;
        u64 value = static_cast<u64>(ch - 48);
        for (bool first = true;;) {
          pass(first, game::kLeadingZeros);
          ch = RS8(++scan);
          if (!(ch >= 48 && ch < 58)) break;
          value = value * 10 + static_cast<u64>(ch - 48);
        }
        // Nine or more significant exponent digits are replaced by 9999999, which hides any wrap
        // of value and still keeps the sums with digit counts inside 32 bits.
        if (static_cast<i32>(scan - first_digit) >= 9) value = 9999999;
        exponent = exponent_negative ? -static_cast<i64>(value) : static_cast<i64>(value);
      }
    }
  }

  // No digits.
  if (digits == 0) {
  no_digits:
    stretch(kNoDigits, kApproximation);
    // Zeros alone are a valid number, so scan stays where it is if a zero was seen before or after
    // the point. Otherwise it returns to text, which still holds the start.
    if (leading_zero) text = scan;
    if (pending_zeros == 0) scan = text;
    goto common_exit;
  }

  // Hand-over.
  kept = digits < 17 ? digits : 16;
  // When the first digit lies after the point, digit_start is past the point too, and the whole
  // run is handed on as unbroken. Lowering the exponent by fraction_digits lets the digits be
  // treated as one integer.
  if (integer_digits == 0) integer_digits = digits;
  exponent -= fraction_digits;
  exponent_copy = static_cast<i32>(exponent);

  // ---- first approximation ----
first_approximation:
  stretch(kApproximation, kOverflowExit);
  c.gpr[kA0] = S32(head);
  CallFrom(c, 0x002A4E90, game::kI32ToDouble);
  approximation = c.gpr[kV0];
  // The conversion takes a signed word, so a head with its top bit set comes out 2^32 too low:
  // 0x80000000 gives -2147483648, and adding 4294967296 restores 2147483648.
  if (static_cast<i32>(head) < 0) approximation = add(0x002A4EA8, approximation, kTwoTo32);
  // Joins the two parts. For "1234567890123" kept is 13, so head 123456789 times 10^4 plus tail
  // 123 gives 1234567890123.
  if (kept >= 10) {
    // game::kPowers: 10^i
    approximation = mul(0x002A4ED0, power(game::kPowers, kept - 9), approximation);
    u64 t;
    if (static_cast<i64>(tail) >= 0) {
      c.gpr[kA0] = tail;
      CallFrom(c, 0x002A4EF0, game::kI64ToDouble);
      t = c.gpr[kV0];
    } else {
      // A value with the top bit set is halved for the signed conversion and doubled afterwards.
      // Keeping the lowest bit in the half preserves its effect on rounding.
      c.gpr[kA0] = (tail >> 1) | (tail & 1);
      CallFrom(c, 0x002A4F08, game::kI64ToDouble);
      t = add(0x002A4F18, c.gpr[kV0], c.gpr[kV0]);
    }
    approximation = add(0x002A4F28, approximation, t);
  }
  // The overflow and underflow exits test digit_big to learn whether there are big integers to
  // release; a jump from the scaling must find 0.
  digit_big = 0;

  // Exact cases.
  if (digits <= 15) {
    if (exponent == 0) goto common_exit;
    if (exponent > 0) {
      if (exponent <= 22) {
        approximation = mul(0x002A4F60, power(game::kPowers, static_cast<i32>(exponent)), approximation);
        goto common_exit;
      }
      // Spare digits take part of the power first. For 12e30 i is 13: 12 * 10^13 is still exact,
      // and only the multiplication by 10^17 rounds.
      const i32 i = 15 - digits;
      if (exponent <= 22 + i) {
        approximation = mul(0x002A4F98, power(game::kPowers, i), approximation);
        approximation = mul(0x002A4FA8, power(game::kPowers, static_cast<i32>(exponent) - i), approximation);
        goto common_exit;
      }
    } else if (exponent >= -22) {
      approximation =
          Call2(c, game::kDiv, 0x002A4FD8, approximation, power(game::kPowers, static_cast<i32>(-exponent)));
      goto common_exit;
    }
  }

  // Scaling.
  scale = static_cast<i32>(static_cast<u32>(exponent_copy) + static_cast<u32>(digits) - static_cast<u32>(kept));
  if (scale > 0) {
    // The low four bits of scale use one small power, the rest the table of squared powers. A
    // scale of 100 gives 10^4, then 96 >> 4 = 6 picks 10^32 in the loop and 10^64 in the last
    // multiplication.
    const i32 i = scale & 15;
    if (i != 0) approximation = mul(0x002A5008, power(game::kPowers, i), approximation);
    scale &= -16;
    if (scale != 0) {
      if (scale >= 309) goto overflow_exit;
      scale >>= 4;
      i32 j = 0;
      for (bool first = true; scale > 1; scale >>= 1, ++j) {
        pass(first, kApproximation);
        // game::kLargePowers: 10^(16 * 2^j)
        if ((scale & 1) != 0) approximation = mul(0x002A5068, power(game::kLargePowers, j), approximation);
      }
      // The last multiplication is done 2^53 lower so that it cannot overflow. The limits below
      // are lowered alike: 0x7FF00000 - 0x03500000 = 0x7CA00000.
      approximation = WithHigh(approximation, HighWord(approximation) - k53Units);
      approximation = mul(0x002A50A0, power(game::kLargePowers, j), approximation);
      const u32 field = HighWord(approximation) & kExponentField;
      if (field > 0x7CA00000) goto overflow_after_scaling;
      // A product only just past the range may be the fault of rounding, so it becomes the largest
      // finite double and the exact comparison decides.
      if (field > 0x7C900000) {
        approximation = kLargest;
      } else {
        approximation = WithHigh(approximation, HighWord(approximation) + k53Units);
      }
    }
  } else if (scale < 0) {
    scale = -scale;
    const i32 i = scale & 15;
    if (i != 0) approximation = Call2(c, game::kDiv, 0x002A5110, approximation, power(game::kPowers, i));
    scale &= -16;
    if (scale != 0) {
      scale >>= 4;
      // Sixteen times 32 is 10^-512, far below the smallest double for the 16 or fewer digits held
      // here.
      if (scale >= 32) goto underflow_exit;
      i32 j = 0;
      for (bool first = true; scale > 1; scale >>= 1, ++j) {
        pass(first, kApproximation);
        // game::kSmallPowers: 10^-(16 * 2^j)
        if ((scale & 1) != 0) approximation = mul(0x002A5170, power(game::kSmallPowers, j), approximation);
      }
      // The value before the last multiplication is kept so that a product of zero can be tried
      // again at twice the size. If that is non-zero, the smallest subnormal (pattern 1) goes to
      // the correction step as a starting point.
      const u64 before = approximation;
      approximation = mul(0x002A51A8, power(game::kSmallPowers, j), approximation);
      if (Compare(c, 0x002A51B8, approximation, 0) == 0) {
        const u64 doubled = add(0x002A51D8, before, before);
        approximation = mul(0x002A51E8, power(game::kSmallPowers, j), doubled);
        if (Compare(c, 0x002A51F8, approximation, 0) == 0) goto underflow_exit;
        approximation = 1;
      }
    }
  }

  // ---- the correction step ----
correction:
  stretch(kCorrection, kStepDown);
  // The fifth argument of the digit conversion: the first nine digits, already gathered in head.
  c.gpr[kT0] = S32(head);
  digit_big = big(game::kDigitsToBig, 0x002A52B8, S32(digit_start), S32(static_cast<u32>(integer_digits)),
                  S32(static_cast<u32>(digits)));
  // A failed allocation here or in a pass ends the work with the approximation reached so far; no
  // range error is recorded for it.
  if (digit_big == 0) goto release_exit;
  for (;;) {
  correction_pass:
    stretch(kPass, kReleaseExit);
    // Scaled digits: a copy of the digit big integer.
    scaled_digits = big(game::kBigAlloc, 0x002A56F8, S32(static_cast<u32>(RS32(digit_big + 4))));
    if (scaled_digits == 0) goto release_exit;
    Set(c, kA0, scaled_digits + 12);
    Set(c, kA1, digit_big + 12);
    // The copy starts at the sign word (+12) and takes in the word count (+16) and the words after
    // it: 8 bytes plus 4 for each word. The new block keeps its own size word at +4.
    Set(c, kA2, 8 + 4 * R32(digit_big + 16));
    CallFrom(c, 0x002A5718, game::kMemCopy);
    // Scaled approximation, with its power-of-two exponent k and bit count n in the frame.
    scaled_approximation = big(game::kDoubleToBig, 0x002A5730, approximation, S32(frame + 0), S32(frame + 4));
    if (scaled_approximation == 0) goto release_exit;
    k = RS32(frame + 0);
    n = RS32(frame + 4);
    half_unit = big(game::kSmallBig, 0x002A5748, 1);
    if (half_unit == 0) goto release_exit;

    // The approximation, the digits and half a unit are brought to one common scale in whole
    // numbers. A negative decimal exponent is moved to the other side: for digits * 10^-4, the
    // approximation and the half unit are multiplied by 5^4 and 2^4 instead.
    if (exponent >= 0) {
      approximation_fives = approximation_twos = 0;
      digit_fives = digit_twos = exponent_copy;
    } else {
      approximation_fives = approximation_twos = -exponent_copy;
      digit_fives = digit_twos = 0;
    }
    if (k >= 0) {
      approximation_twos += k;
    } else {
      digit_twos -= k;
    }
    half_twos = approximation_twos;
    // The shift makes the half unit a whole number. An approximation of 1.0, held as 1 with k = 0
    // and n = 1, shifts by 53 to 2^53 against a half unit of 1, matching the gap of 2^-52 above
    // 1.0. Subnormals share one fixed gap, hence the other formula.
    shift = k + n - 1 < -1022 ? k + 1075 : 54 - n;
    approximation_twos += shift;
    digit_twos += shift;
    least = approximation_twos < digit_twos ? approximation_twos : digit_twos;
    if (half_twos < least) least = half_twos;
    // Twos common to the three numbers are dropped; the comparison stays the same and the big
    // integers smaller.
    if (least > 0) {
      approximation_twos -= least;
      digit_twos -= least;
      half_twos -= least;
    }
    if (approximation_fives > 0) {
      // The power and shift routines take over the number passed in: their result replaces it and
      // the old one is not released here. The product leaves its operands alone, so the old
      // approximation is freed by hand.
      half_unit = big(game::kBigPow5, 0x002A57D0, S32(half_unit), static_cast<u64>(approximation_fives));
      if (half_unit == 0) goto release_exit;
      const u32 product = big(game::kBigProduct, 0x002A57E0, S32(half_unit), S32(scaled_approximation));
      if (product == 0) goto release_exit;
      big(game::kBigFree, 0x002A57F0, S32(scaled_approximation));
      scaled_approximation = product;
    }
    if (approximation_twos > 0) {
      scaled_approximation =
          big(game::kBigShift, 0x002A5808, S32(scaled_approximation), static_cast<u64>(approximation_twos));
      if (scaled_approximation == 0) goto release_exit;
    }
    if (digit_fives > 0) {
      scaled_digits = big(game::kBigPow5, 0x002A5820, S32(scaled_digits), static_cast<u64>(digit_fives));
      if (scaled_digits == 0) goto release_exit;
    }
    if (digit_twos > 0) {
      scaled_digits = big(game::kBigShift, 0x002A5838, S32(scaled_digits), static_cast<u64>(digit_twos));
      if (scaled_digits == 0) goto release_exit;
    }
    if (half_twos > 0) {
      half_unit = big(game::kBigShift, 0x002A5850, S32(half_unit), static_cast<u64>(half_twos));
      if (half_unit == 0) goto release_exit;
    }
    difference = big(game::kBigDifference, 0x002A5868, S32(scaled_approximation), S32(scaled_digits));
    if (difference == 0) goto release_exit;
    // The sign word of approximation minus digits tells the direction: set means the approximation
    // is too small. It is cleared so that the comparison with the half unit sees only the size.
    upward = R32(difference + 12) != 0;
    W32(difference + 12, 0);
    comparison = static_cast<i64>(Call2(c, game::kBigCompare, 0x002A5888, S32(difference), S32(half_unit)));

    if (comparison < 0) {
      // Below half a unit.
      if (upward || !narrower_below()) goto release_exit;
      difference = big(game::kBigShift, 0x002A52D0, S32(difference), 1);
      if (difference == 0) goto release_exit;
      if (static_cast<i64>(Call2(c, game::kBigCompare, 0x002A52E0, S32(difference), S32(half_unit))) > 0)
        goto step_down;
      goto release_exit;
    }
    if (comparison == 0) {
      // Exactly half a unit.
      if (upward) {
        // With the fraction bits all ones, the next double up is a power of two: the exponent
        // rises by one and the lower bits clear.
        if ((approximation & kFraction) == kFraction) {
          approximation = (static_cast<u64>(HighWord(approximation) & kExponentField) + kExponentUnit) << 32;
          goto release_exit;
        }
      } else if (narrower_below()) {
        goto step_down;
      }
    last_bit:
      stretch(kLastBit, kPass);
      // A tie goes to the double whose last bit is 0, so an even approximation stays and an odd
      // one moves one unit towards the digits.
      if ((approximation & 1) == 0) goto release_exit;
      if (upward) {
      step_up:
        stretch(kStepUp, kCorrection);
        approximation = add(0x002A5298, ulp(0x002A5288, approximation), approximation);
        goto release_exit;
      }
      approximation = sub(0x002A53B8, approximation, ulp(0x002A53A8, approximation));
      if (Compare(c, 0x002A53C8, approximation, 0) == 0) goto underflow_exit;
      goto release_exit;
    }

    // Above half a unit.
    c.gpr[kA0] = S32(difference);
    c.gpr[kA1] = S32(half_unit);
    CallFrom(c, 0x002A53F0, game::kBigRatio);
    adjustment = c.gpr[kV0];
    // Within one whole unit the move is exactly one unit, except downwards from a power of two,
    // where the smaller gap below calls for half the ratio, but at least a half.
    if (Compare(c, 0x002A5400, adjustment, kTwo) <= 0) {
      if (upward) {
        adjustment = signed_adjustment = kOne;
      } else if (!fraction_zero()) {
        // Pattern 1 is the smallest subnormal, so a step down from it would be zero.
        if (approximation == 1) goto underflow_exit;
        adjustment = kOne;
        signed_adjustment = kMinusOne;
      } else {
        if (Compare(c, 0x002A5440, adjustment, kOne) < 0) {
          adjustment = kHalf;
        } else {
          adjustment = mul(0x002A5458, adjustment, kHalf);
        }
        signed_adjustment = sub(0x002A5468, 0, adjustment);
      }
    } else {
      adjustment = mul(0x002A5488, adjustment, kHalf);
      signed_adjustment = upward ? adjustment : sub(0x002A5498, 0, adjustment);
    }

    // The move.
    old_field = HighWord(approximation) & kExponentField;
    // In the top exponent the move could overflow, so it is made 2^53 lower, with the unit taken
    // from the lowered value. If the result is past the range, the largest double gets another
    // pass, unless it was already the starting point, which means a true overflow.
    if (old_field == 0x7FE00000) {
      const u64 saved = approximation;
      approximation = WithHigh(approximation, HighWord(approximation) - k53Units);
      const u64 step = mul(0x002A54E8, signed_adjustment, ulp(0x002A54D8, approximation));
      approximation = add(0x002A54F8, step, approximation);
      if ((HighWord(approximation) & kExponentField) >= 0x7CA00000) {
        if (saved == kLargest) goto overflow_exit;
        approximation = kLargest;
        goto end_of_pass;
      }
      approximation = WithHigh(approximation, HighWord(approximation) + k53Units);
    } else {
      // At such small exponents the unit itself is subnormal, and a fractional multiple of it
      // would lose bits. Rounding the adjustment to a whole number makes the step an exact
      // multiple of the unit.
      if (old_field <= 0x03400000 && Compare(c, 0x002A5538, adjustment, kOne) >= 0) {
        const u64 rounded = add(0x002A5548, adjustment, kHalf);
        c.gpr[kA0] = rounded;
        CallFrom(c, 0x002A5558, game::kDoubleToI32);
        c.gpr[kA0] = c.gpr[kV0];
        CallFrom(c, 0x002A5568, game::kI32ToDouble);
        signed_adjustment = c.gpr[kV0];
        if (!upward) signed_adjustment = sub(0x002A5578, 0, signed_adjustment);
      }
      const u64 step = mul(0x002A55A0, signed_adjustment, ulp(0x002A5590, approximation));
      approximation = add(0x002A55B0, step, approximation);
    }

    // Stopping test.
    if ((HighWord(approximation) & kExponentField) == old_field) {
      c.gpr[kA0] = adjustment;
      CallFrom(c, 0x002A55D8, game::kDoubleToI64);
      c.gpr[kA0] = c.gpr[kV0];
      CallFrom(c, 0x002A55E8, game::kI64ToDouble);
      adjustment = sub(0x002A55F8, adjustment, c.gpr[kV0]);
      if (upward || !fraction_zero()) {
        if (Compare(c, 0x002A5620, adjustment, R64(game::kLowerTolerance)) < 0) goto release_exit;
        if (Compare(c, 0x002A5638, adjustment, R64(kUpperTolerance)) > 0) goto release_exit;
      } else if (Compare(c, 0x002A5660, adjustment, R64(kPowerOfTwoTolerance)) < 0) {
        goto release_exit;
      }
    }

  end_of_pass:
    big(game::kBigFree, 0x002A5690, S32(scaled_approximation));
    big(game::kBigFree, 0x002A56A0, S32(scaled_digits));
    big(game::kBigFree, 0x002A56B0, S32(half_unit));
    big(game::kBigFree, 0x002A56C0, S32(difference));
    // The handles are cleared after their release, so an early exit in the next pass cannot free
    // them twice. digit_big is kept for that pass.
    scaled_approximation = scaled_digits = half_unit = difference = 0;
    continue;

  step_down:
    stretch(kStepDown, kLastBit);
    // Builds the double just below a power of two: the exponent drops by one and the fraction
    // becomes all ones, as in 0x4000000000000000 to 0x3FFFFFFFFFFFFFFF.
    approximation = static_cast<u64>(((HighWord(approximation) & kExponentField) - kExponentUnit) | 0x000FFFFF) << 32 |
                    0xFFFFFFFFull;
    goto release_exit;
  }

overflow_exit:
  stretch(kOverflowExit, kOverflowAfterScaling);
overflow_after_scaling:
  stretch(kOverflowAfterScaling, kUnderflowExit);
  W32(record, kRangeError);
  approximation = R64(game::kOverflowValue);
  // Without digit_big the jump came from the scaling, before any big integer existed, so the
  // release is skipped.
  if (digit_big != 0) goto release_exit;
  goto common_exit_stored;

underflow_exit:
  stretch(kUnderflowExit, kStepUp);
  W32(record, kRangeError);
  approximation = 0;
  if (digit_big != 0) goto release_exit;
  goto common_exit_stored;

release_exit:
  stretch(kReleaseExit, kCommonExit);
  big(game::kBigFree, 0x002A58D8, S32(scaled_approximation));
  big(game::kBigFree, 0x002A58E0, S32(scaled_digits));
  big(game::kBigFree, 0x002A58E8, S32(half_unit));
  big(game::kBigFree, 0x002A58F0, S32(digit_big));
  big(game::kBigFree, 0x002A58F8, S32(difference));

common_exit:
  stretch(kCommonExit, kCommonExitStored);
common_exit_stored:
  stretch(kCommonExitStored, game::kTextToDoubleWorker + 4 * kWorkerInstructions);
  if (end_pointer != 0) W32(end_pointer, scan);
  if (negative) approximation = sub(0x002A5920, 0, approximation);
  c.gpr[kV0] = approximation;
  CloseFrame(c, kFrame);
  c.gpr[kRa] = ra;
}

void F_002A5960(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  // The arguments move up from the last one down, so each is read before it is overwritten; the
  // record takes the freed a0. The worker's answer stays in v0 as this routine's own.
  c.gpr[kA2] = c.gpr[kA1];
  c.gpr[kA1] = c.gpr[kA0];
  // game::kReentWord: the word naming the current LibcReentRecord
  c.gpr[kA0] = S32(R32(game::kReentWord));
  OpenFrame(c, 16);
  CallFrom(c, 0x002A5978, game::kTextToDoubleWorker);
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

void F_002A5990(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  // Text and end pointer are still in a0 and a1 and pass straight on; only the double that comes
  // back is narrowed.
  CallFrom(c, 0x002A5998, 0x002A5960);
  c.gpr[kA0] = c.gpr[kV0];
  CallFrom(c, 0x002A59A0, game::kToFloat);
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

// The integer part of a double, as a signed 64-bit integer.
void F_002A6788(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 x = c.gpr[kA0];
  OpenFrame(c, 48);
  if (Compare(c, game::kDoubleToI64 + 0x10, x, 0) < 0) {
    const u64 minus_x = Call2(c, game::kDoubleSub, game::kDoubleToI64 + 0x20, 0, x);
    c.gpr[kA0] = minus_x;
    CallFrom(c, game::kDoubleToI64 + 0x28, game::kDoubleToU64);
    // The size is converted as unsigned and then negated, so fractions are cut towards zero: -2.75
    // becomes 2.75, then 2, then -2.
    c.gpr[kV0] = 0 - c.gpr[kV0];
  } else {
    c.gpr[kA0] = x;
    CallFrom(c, game::kDoubleToI64 + 0x38, game::kDoubleToU64);
  }
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// ==== text to integer ====

namespace {

// The class byte of character ch (signed).
// game::kCharClasses: class of character c (signed) at + c
u32 CharClass(i32 ch) { return R8(game::kCharClasses + static_cast<u32>(ch)); }

// The reentrant conversions: a0 record, a1 text, a2 end pointer or 0, a3 base.
void TextToInteger(Context& c, bool is_signed, u32 entry) {
  const u64 ra = c.gpr[kRa];
  const u32 record = Lo(c, kA0);
  const u32 text = Lo(c, kA1);
  const u32 end_pointer = Lo(c, kA2);
  i64 base = static_cast<i64>(c.gpr[kA3]);
  // From the first read on, s stands one past the character in ch. The sign and prefix steps keep
  // that up, and the end pointer at the bottom depends on it.
  u32 s = text;
  i32 ch;
  do {
    ch = RS8(s++);
  } while ((CharClass(ch) & 0x08) != 0);
  bool negative = false;
  if (ch == '-') {
    negative = true;
    ch = RS8(s++);
  } else if (ch == '+') {
    ch = RS8(s++);
  }
  // The prefix is looked for only when base 16 is given or the base is open. At this point s is at
  // the 'x', so the character after it is loaded and s moves two on.
  if ((base == 0 || base == 16) && ch == '0' && (RS8(s) == 'x' || RS8(s) == 'X')) {
    ch = RS8(s + 1);
    s += 2;
    base = 16;
  }
  // The '0' that selects base 8 is not consumed, so it still counts as a digit.
  if (base == 0) base = ch == '0' ? 8 : 10;

  OpenFrame(c, 64);
  u64 limit;
  u64 cutoff;
  i32 cutlim;
  if (is_signed) {
    // A negative number may reach 2^63, one more than a positive one. In base 10 the cutoff is
    // 922337203685477580 either way, and the last digit allowed is 7, or 8 after a minus sign.
    limit = negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull;
    cutlim = static_cast<i32>(Call2(c, game::kRemU64, entry + 0x80, limit, static_cast<u64>(base)));
    cutoff = Call2(c, game::kDivU64, entry + 0x90, limit, static_cast<u64>(base));
  } else {
    limit = ~0ull;
    cutoff = Call2(c, game::kDivU64, entry + 0x80, limit, static_cast<u64>(base));
    cutlim = static_cast<i32>(Call2(c, game::kRemU64, entry + 0x90, limit, static_cast<u64>(base)));
  }
  u64 acc = 0;
  enum { kNone, kDigits, kOverflow } state = kNone;
  for (;;) {
    const u32 cls = CharClass(ch);
    i64 value;
    // The class bits choose the offset: digits subtract 48, while 'A' (65 - 55) and 'a' (97 - 87)
    // both give 10. A value not below the base ends the number.
    if ((cls & 0x04) != 0) {
      value = ch - 48;
    } else if ((cls & 0x01) != 0) {
      value = ch - 55;
    } else if ((cls & 0x02) != 0) {
      value = ch - 87;
    } else {
      break;
    }
    if (value >= base) break;
    // The test comes before the multiplication, so acc cannot wrap. Once overflow is reached it
    // sticks, but the loop still consumes the remaining digits so that the end pointer lands after
    // the whole number.
    if (state == kOverflow || acc > cutoff || (acc == cutoff && value > cutlim)) {
      state = kOverflow;
    } else {
      acc = Call2(c, game::kMultiply64, entry + 0x100, acc, static_cast<u64>(base)) + static_cast<u64>(value);
      state = kDigits;
    }
    ch = RS8(s++);
  }
  CloseFrame(c, 64);
  // Overflow gives the limit itself, already right for the sign in the signed form, and skips the
  // negation. Without overflow a minus sign negates modulo 2^64, so an unsigned "-1" yields all
  // ones.
  if (state == kOverflow) {
    acc = is_signed ? limit : ~0ull;
    W32(record, kRangeError);
  } else if (negative) {
    acc = 0 - acc;
  }
  // One before s is the character that stopped the loop. If no digit was taken, the original text
  // is stored instead, before any white space or sign.
  if (end_pointer != 0) W32(end_pointer, state != kNone ? s - 1 : text);
  c.gpr[kV0] = acc;
  c.gpr[kRa] = ra;
}

// The plain conversions: a0 text, a1 end pointer, a2 base, for the current record.
void PlainTextToInteger(Context& c, u32 entry, u32 reentrant) {
  const u64 ra = c.gpr[kRa];
  // Shifted from the last argument down so that none is lost, which leaves a0 free for the record.
  c.gpr[kA3] = c.gpr[kA2];
  c.gpr[kA2] = c.gpr[kA1];
  c.gpr[kA1] = c.gpr[kA0];
  c.gpr[kA0] = S32(R32(game::kReentWord));
  OpenFrame(c, 16);
  CallFrom(c, entry + 0x18, reentrant);
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

}  // namespace

void F_002A59B8(lifted::Context& c) { TextToInteger(c, true, 0x002A59B8); }
void F_002A5BF0(lifted::Context& c) { PlainTextToInteger(c, 0x002A5BF0, 0x002A59B8); }
void F_002A5C28(lifted::Context& c) { TextToInteger(c, false, 0x002A5C28); }
void F_002A5E48(lifted::Context& c) { PlainTextToInteger(c, 0x002A5E48, 0x002A5C28); }

// ==== pushing characters back ====

namespace {

// LibcStream fields.
constexpr u32 kPosition = 0, kReadCount = 4, kWriteSpace = 8, kFlags = 12, kBufferBase = 16, kLineSize = 24,
              kPushBase = 48, kPushSize = 52, kSavedPosition = 56, kSavedReadCount = 60, kOwnBytes = 64,
              kStreamRecord = 84;
constexpr u32 kReading = 0x0004, kWriting = 0x0008, kReadWrite = 0x0010, kEndOfFile = 0x0020;

}  // namespace

// Grows a stream's full push-back storage.
void F_002A5E80(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 stream = Lo(c, kA0);
  OpenFrame(c, 32);
  const auto done = [&](i32 result) {
    CloseFrame(c, 32);
    c.gpr[kRa] = ra;
    c.gpr[kV0] = S32(static_cast<u32>(result));
  };
  // Storage fills from its end downwards. The first growth leaves the three bytes inside the
  // stream for a block of 1024 and puts them at offsets 1021 to 1023, with the position on the
  // first, so 1021 places are free below.
  if (R32(stream + kPushBase) == stream + kOwnBytes) {
    Set(c, kA0, R32(stream + kStreamRecord));
    c.gpr[kA1] = 1024;
    CallFrom(c, game::kGrowPushBack + 0x20, game::kMalloc);
    const u32 block = Lo(c, kV0);
    if (block == 0) return done(-1);
    W32(stream + kPushBase, block);
    W32(stream + kPushSize, 1024);
    W8(block + 1023, R8(stream + kOwnBytes + 2));
    W8(block + 1022, R8(stream + kOwnBytes + 1));
    W8(block + 1021, R8(stream + kOwnBytes + 0));
    W32(stream + kPosition, block + 1021);
    return done(0);
  }
  const u32 n = R32(stream + kPushSize);
  Set(c, kA0, R32(stream + kStreamRecord));
  Set(c, kA1, R32(stream + kPushBase));
  // Doubles the block and copies the old n bytes to its upper half, leaving the lower half free:
  // 1024 becomes 2048 with the position at block + 1024. This relies on the storage being full,
  // since all n bytes are taken as waiting characters.
  Set(c, kA2, 2 * n);
  CallFrom(c, game::kGrowPushBack + 0x80, game::kRealloc);
  const u32 block = Lo(c, kV0);
  // On failure no field has been changed yet, so the stream still describes its old storage.
  if (block == 0) return done(-1);
  Set(c, kA0, block + n);
  Set(c, kA1, block);
  Set(c, kA2, n);
  CallFrom(c, game::kGrowPushBack + 0xA0, game::kMemCopy);
  W32(stream + kPushSize, 2 * n);
  W32(stream + kPosition, block + n);
  W32(stream + kPushBase, block);
  done(0);
}

// ungetc: a0 the character, a1 the stream.
void F_002A5F70(lifted::Context& c) {
  // The end-of-file value cannot be pushed back; it is refused before the stream is touched.
  if (c.gpr[kA0] == ~0ull) {
    c.gpr[kV0] = ~0ull;
    return;
  }
  const u64 ra = c.gpr[kRa];
  const u64 character = c.gpr[kA0];
  const u32 stream = Lo(c, kA1);
  OpenFrame(c, 32);
  const auto done = [&](u64 result) {
    CloseFrame(c, 32);
    c.gpr[kRa] = ra;
    c.gpr[kV0] = result;
  };
  u32 record = R32(stream + kStreamRecord);
  // The growth routine allocates through the stream's own record, so a stream without one is given
  // the current record first.
  if (record == 0) {
    record = R32(game::kReentWord);
    W32(stream + kStreamRecord, record);
  }
  if (R32(record + 56) == 0) {
    Set(c, kA0, record);
    CallFrom(c, game::kUngetc + 0x40, 0x0029D4A0);
  }
  const u32 flags = R16(stream + kFlags);
  // A pushed character is there to be read, so the end-of-file mark no longer holds.
  W16(stream + kFlags, flags & ~kEndOfFile);
  // A stream not in reading mode can switch only if it is open for both directions. If it was
  // writing, the routine called here must return zero first; then the write counts are cleared and
  // the mode bit is dropped.
  if ((flags & kReading) == 0) {
    if ((flags & kReadWrite) == 0) return done(~0ull);
    if ((flags & kWriting) != 0) {
      Set(c, kA0, stream);
      CallFrom(c, game::kUngetc + 0x78, 0x002A28B0);
      if (c.gpr[kV0] != 0) return done(~0ull);
      // The flags are read again because the call may have changed them.
      const u32 now = R16(stream + kFlags);
      W32(stream + kWriteSpace, 0);
      W32(stream + kLineSize, 0);
      W16(stream + kFlags, now & ~kWriting);
    }
    W16(stream + kFlags, R16(stream + kFlags) | kReading);
  }
  const u32 ch = static_cast<u32>(character) & 0xFF;
  if (R32(stream + kPushBase) != 0) {
    // The position is loaded only after this check, since growing moves the storage to another
    // block.
    if (RS32(stream + kReadCount) >= RS32(stream + kPushSize)) {
      Set(c, kA0, stream);
      CallFrom(c, game::kUngetc + 0xE8, game::kGrowPushBack);
      if (c.gpr[kV0] != 0) return done(~0ull);
    }
    const u32 position = R32(stream + kPosition) - 1;
    W32(stream + kPosition, position);
    W8(position, ch);
    W32(stream + kReadCount, R32(stream + kReadCount) + 1);
    return done(ch);
  }
  const u32 base = R32(stream + kBufferBase);
  const u32 position = R32(stream + kPosition);
  // If the character just before the read position is the one pushed back, stepping back is enough
  // and nothing is stored. base < position keeps the step inside the buffer.
  if (base != 0 && base < position && R8(position - 1) == ch) {
    W32(stream + kPosition, position - 1);
    W32(stream + kReadCount, R32(stream + kReadCount) + 1);
    return done(ch);
  }
  // The first character that differs switches the stream to its own three bytes, after the normal
  // position and count are saved. It goes into the last byte, so two more fit below it and a
  // fourth push triggers the growth.
  const u32 read_count = R32(stream + kReadCount);
  W32(stream + kReadCount, 1);
  W32(stream + kSavedReadCount, read_count);
  W32(stream + kSavedPosition, position);
  W32(stream + kPushBase, stream + kOwnBytes);
  W32(stream + kPushSize, 3);
  W32(stream + kPosition, stream + kOwnBytes + 2);
  W8(stream + kOwnBytes + 2, ch);
  done(ch);
}

// ==== heap reallocation and zeroed allocation ====

namespace {

// The block size a request of n bytes needs.
u32 RequestSize(u32 n) {
  // Adds the 4-byte size word and rounds up to 16, so a block of s bytes offers s - 4 to the user:
  // 12 bytes need 16, 13 need 32, 28 still need 32 and 29 need 48.
  const u32 t = n + 19;
  return t < 31 ? 16 : t & ~15u;
}

// A count the request size no longer holds (n + 19 past 31 bits): refused as a failed allocation.
constexpr u32 kLargestCount = 0x7FFFFFEC;

// Takes the free block b out of its bin list.
void Unlink(u32 b) {
  // A free block keeps its list links at +8 and +12, the start of what is the user area of a block
  // in use. They must be read before data is moved there.
  const u32 forward = R32(b + 8);
  const u32 backward = R32(b + 12);
  W32(forward + 12, backward);
  W32(backward + 8, forward);
}

// Stores of 32-bit words from a block's user area (the moves and clears of blocks up to 32
// bytes): 3 words, 2 more from 20 bytes on, 2 more from 28, 2 more at 36.
u32 InlineWords(u32 bytes) { return 3 + (bytes >= 20 ? 2 : 0) + (bytes >= 28 ? 2 : 0) + (bytes >= 36 ? 2 : 0); }

}  // namespace

void F_002A6218(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 record = Lo(c, kA0);
  const u32 user = Lo(c, kA1);
  const u32 count = Lo(c, kA2);
  if (user == 0) {
    OpenFrame(c, 64);
    c.gpr[kA1] = c.gpr[kA2];
    CallFrom(c, game::kRealloc + 0x18, game::kMalloc);
    CloseFrame(c, 64);
    c.gpr[kRa] = ra;
    return;
  }
  // Refused before the lock is taken, with the old block left as it was.
  if (count > kLargestCount) {
    c.gpr[kV0] = 0;
    return;
  }
  OpenFrame(c, 64);
  const auto lock = [&](u32 routine, u32 site) {
    Set(c, kA0, record);
    CallFrom(c, site, routine);
  };
  const auto leave = [&](u32 result) {
    // Each path after the lock ends here, since this is where it is released. The result is stored
    // last because the unlock call may overwrite v0.
    lock(game::kHeapUnlock, game::kRealloc + 0x540);
    CloseFrame(c, 64);
    c.gpr[kRa] = ra;
    Set(c, kV0, result);
  };
  // Old size - 4 bytes from the old user area to destination, ascending.
  const auto move = [&](u32 destination, u32 old_size) {
    const u32 bytes = old_size - 4;
    if (bytes > 36) {
      Set(c, kA0, destination);
      Set(c, kA1, user);
      Set(c, kA2, bytes);
      CallFrom(c, game::kRealloc + 0x400, game::kMemCopy);
      return;
    }
    const u32 words = InlineWords(bytes);
    // When the block below is taken over, the destination lies under the source, so copying
    // upwards reads each word before a store reaches it.
    for (u32 k = 0; k < words; ++k) W32(destination + 4 * k, R32(user + 4 * k));
  };
  // Finishes result block r of result size s for the need: splits off a rest of 16 or more.
  const auto finish = [&](u32 r, u32 s, u32 need) {
    const u32 rest = s - need;
    const u32 in_use_below = R32(r + 4) & 1;
    // Bit 0 of a size word says that the block below is in use, so r keeps its own bit. With s =
    // 64 and need = 32 the upper 32 bytes get a header of their own, are marked as in use and then
    // handed to the free routine, with the lock still held.
    if (rest >= 16) {
      W32(r + 4, need | in_use_below);
      W32(r + need + 4, rest | 1);
      W32(r + need + rest + 4, R32(r + need + rest + 4) | 1);
      Set(c, kA0, record);
      Set(c, kA1, r + need + 8);
      CallFrom(c, game::kRealloc + 0x4F0, game::kFree2A2AD8);
    } else {
      W32(r + 4, s | in_use_below);
      W32(r + s + 4, R32(r + s + 4) | 1);
    }
    leave(r + 8);
  };

  lock(game::kLock, game::kRealloc + 0x30);
  // A block begins 8 bytes before its user area: the word at +0 gives the size of the block below
  // when that one is free, the word at +4 its own size with flags in the low two bits.
  const u32 old = user - 8;
  const u32 size_word = R32(old + 4);
  const u32 old_size = size_word & ~3u;
  const u32 need = RequestSize(count);
  // A block already large enough stays in place, and a shrinking request gives its surplus back.
  if (old_size >= need) return finish(old, old_size, need);

  const u32 above = old + old_size;
  // game::kTopWord: the heap's top block
  const u32 top = R32(game::kTopWord);
  enum { kNothing, kTop, kFreeBlock } remembered = kNothing;
  u32 above_size = 0;
  if (above == top) {
    above_size = R32(top + 4) & ~3u;
    // The top block must keep at least 16 bytes, hence the larger demand than for an ordinary free
    // block.
    if (above_size + old_size >= need + 16) {
      const u32 new_top = old + need;
      W32(new_top + 4, (above_size + old_size - need) | 1);
      W32(game::kTopWord, new_top);
      W32(old + 4, need | (R32(old + 4) & 1));
      return leave(user);
    }
    remembered = kTop;
  } else {
    const u32 above_word = R32(above + 4);
    // Whether the block above is free is recorded one block further on, in bit 0 of the size word
    // that follows it.
    if ((R32(above + (above_word & ~1u) + 4) & 1) == 0) {
      above_size = above_word & ~3u;
      if (above_size + old_size >= need) {
        Unlink(above);
        return finish(old, old_size + above_size, need);
      }
      remembered = kFreeBlock;
    }
  }

  if ((size_word & 1) == 0) {
    const u32 lower = old - R32(old + 0);
    const u32 lower_size = R32(lower + 4) & ~3u;
    if (remembered == kTop && above_size + lower_size + old_size >= need + 16) {
      // The links of the lower block lie where the data is about to go, so it is unlinked before
      // the move. The new headers are written after it, because they may fall inside the old user
      // area.
      Unlink(lower);
      move(lower + 8, old_size);
      const u32 new_top = lower + need;
      W32(new_top + 4, (above_size + lower_size + old_size - need) | 1);
      W32(game::kTopWord, new_top);
      W32(lower + 4, need | (R32(lower + 4) & 1));
      return leave(lower + 8);
    }
    // Both neighbours together are tried before the lower one alone; neither was enough by the
    // tests above if only the upper one was used.
    if (remembered == kFreeBlock && above_size + lower_size + old_size >= need) {
      Unlink(above);
      Unlink(lower);
      move(lower + 8, old_size);
      return finish(lower, above_size + lower_size + old_size, need);
    }
    if (lower_size + old_size >= need) {
      Unlink(lower);
      move(lower + 8, old_size);
      return finish(lower, lower_size + old_size, need);
    }
  }

  Set(c, kA0, record);
  Set(c, kA1, count);
  CallFrom(c, game::kRealloc + 0x3A0, game::kMalloc);
  const u32 fresh = Lo(c, kV0);
  // The old block and its contents are still intact when no new block can be had.
  if (fresh == 0) return leave(0);
  // If the new block happens to start right where the old one ends, the two are joined and the
  // data stays where it is. Otherwise the contents are copied before the old block is freed.
  if (fresh - 8 == old + (R32(old + 4) & ~1u)) return finish(old, old_size + (R32(fresh - 4) & ~3u), need);
  move(fresh, old_size);
  Set(c, kA0, record);
  Set(c, kA1, user);
  CallFrom(c, game::kRealloc + 0x3E0, game::kFree2A2AD8);
  leave(fresh);
}

void F_002A60F8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 record = Lo(c, kA0);
  // The product is formed in 64 bits, so a count and size that exceed 32 bits are refused instead
  // of wrapping to a small block.
  const u64 product = static_cast<u64>(Lo(c, kA1)) * Lo(c, kA2);
  if (product > 0xFFFFFFFFull) {
    c.gpr[kV0] = 0;
    return;
  }
  OpenFrame(c, 32);
  Set(c, kA0, record);
  Set(c, kA1, static_cast<u32>(product));
  CallFrom(c, game::kCalloc + 0x18, game::kMalloc);
  const u32 block = Lo(c, kV0);
  if (block != 0) {
    // Clears the whole usable area of the block, not just the bytes asked for: a request for 10
    // gets a 16-byte block and 12 zeroed bytes.
    const u32 bytes = (R32(block - 4) & ~3u) - 4;
    if (bytes > 36) {
      Set(c, kA0, block);
      c.gpr[kA1] = 0;
      Set(c, kA2, bytes);
      CallFrom(c, game::kCalloc + 0x50, game::kFill);
    } else {
      const u32 words = InlineWords(bytes);
      for (u32 k = 0; k < words; ++k) W32(block + 4 * k, 0);
    }
  }
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
  Set(c, kV0, block);
}

// ==== file status ====

void F_002A61B8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 record = Lo(c, kA0);
  // Cleared before the call, so that a non-zero value afterwards must come from this call and not
  // from an earlier one.
  W32(game::kKernelErrno, 0);
  c.gpr[kA0] = c.gpr[kA1];
  c.gpr[kA1] = c.gpr[kA2];
  OpenFrame(c, 32);
  CallFrom(c, 0x002A61B8 + 0x18, 0x00283808);
  CloseFrame(c, 32);
  const u64 result = c.gpr[kV0];
  if (result == ~0ull) {
    // The error is copied to the record only when the call returned -1 and left a code; otherwise
    // the record keeps its previous value.
    const u32 error = R32(game::kKernelErrno);
    if (error != 0) W32(record, error);
  }
  c.gpr[kV0] = result;
  c.gpr[kV1] = result;
  c.gpr[kRa] = ra;
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x002A4A60, F_002A4A60, nullptr, 3840},
    {0x002A5960, F_002A5960, nullptr, 48},
    {0x002A5990, F_002A5990, nullptr, 40},
    {0x002A59B8, F_002A59B8, nullptr, 568},
    {0x002A5BF0, F_002A5BF0, nullptr, 56},
    {0x002A5C28, F_002A5C28, nullptr, 544},
    {0x002A5E48, F_002A5E48, nullptr, 56},
    {0x002A5E80, F_002A5E80, nullptr, 240},
    {0x002A5F70, F_002A5F70, nullptr, 392},
    {0x002A60F8, F_002A60F8, nullptr, 192},
    {0x002A61B8, F_002A61B8, nullptr, 96},
    {0x002A6218, F_002A6218, nullptr, 1392},
    {0x002A6788, F_002A6788, nullptr, 8},
};
// clang-format on
