// The menu's machine-screen helpers (guest 0x1f7f70-0x1f9a47): the assembly checks that answer
// a machine with an empty required slot or a total above a part limit with a message dialog (and
// their silent form), the key-point search and the attachment matrix of the menu's part models,
// the two frame-copy sections of the menu's display list, the part file number lookup and the
// cut of a blank-padded text field at its first blank.
//
// How these functions are written:
//  - The three dialog routines build their dialog record in a frame of 112 bytes: the record at
//    sp + 0 (92 or 96 bytes) and the float the text centring stores at sp + 96.
//  - With the mode word nonzero, the full form's halfword reads of checks 2 and 3 are charged at
//    its loop heads 0x1f804c and 0x1f80a4 on each arrival; the index word is read again for
//    each of checks 1 to 3, the word at 0x440bfc once.
//  - The key-point search's calls stand at entry + 8 (the first point's copy), + 16 (the adds),
//    + 24 (the second output's copy) and + 32 (the scale); the attachment matrix's at + 8 (the
//    search), + 16 (the matrix copy) and + 24 (row 3). Its 0.5 and 3.0 are immediates.
//  - The frame-copy sections write their words in the section's order, the chain pointer last;
//    their register values are immediates of the code.
//  - The dialog records' float values (180.0, 268.0, ...) are immediates of the code; the inner
//    box and the first text's x are the EE single-precision sums L + 8, R - 8 and L + 16.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kBlank = 0x20;

// ---- the assembly checks ----

constexpr u32 kPartDataWord = 0x00440BFC;
constexpr u32 kPlayerPartDataSize = 656;
constexpr u32 kMessageSize = 76;
constexpr u32 kFailSound = 1017, kFailSoundParameter = 127;
// The dialog routines' frame: the dialog record at sp + 0, the centred x at sp + 96.
constexpr u32 kDialogFrame = 112, kCentredX = 96;

u32 MessageText(u32 n) { return game::kMessageTexts + kMessageSize * n; }

// The calls and the part-data record of one run of the check sequence.
struct CheckRun {
  Context& c;
  u32 list, records;
  u32 empty_site, first_site, second_site, third_site;
};

// The check sequence: the number k of the first check that fails, or -1 when every check passes.
// part() gives the part-data record P for the halfword read of check k (1, 2 or 3), reading what
// it is read from afresh where the routine does.
template <typename Part>
i32 RunChecks(CheckRun& r, Part part) {
  CallArgs(r.c, r.empty_site, game::kEmptySlots, {r.list, r.records});
  if (Lo(r.c, kV0) != 0) return 0;
  if (R16(part(1) + 4) != 0) return -1;
  CallArgs(r.c, r.first_site, game::kFirstTotal, {r.list, r.records, 0});
  if (static_cast<i32>(R16(R32(r.records + 12) + 138)) < V0(r.c)) return 1;
  if (R16(part(2) + 4) != 0) return -1;
  CallArgs(r.c, r.second_site, game::kSecondTotal, {r.list, r.records});
  if (static_cast<i32>(R16(R32(r.records + 4) + 136)) < V0(r.c)) return 2;
  if (R16(part(3) + 4) != 0) return -1;
  CallArgs(r.c, r.third_site, game::kThirdTotal, {r.list, r.records});
  if (static_cast<i32>(R16(R32(r.records + 24) + 128)) < V0(r.c)) return 3;
  return -1;
}

// The MenuDialogParams record at d for the box from left to right, second text n and centred x.
void FillDialogRecord(u32 d, u32 left, u32 right, u32 x, u32 n, u32 variant) {
  constexpr u32 k8 = 0x41000000, k16 = 0x41800000;
  W32(d + 0, left);
  W32(d + 4, 0x43340000);  // 180.0
  W32(d + 8, right);
  W32(d + 12, 0x43860000);  // 268.0
  W32(d + 16, FloatAdd(left, k8));
  W32(d + 20, 0x433C0000);  // 188.0
  W32(d + 24, FloatSub(right, k8));
  W32(d + 28, 0x43820000);  // 260.0
  W32(d + 32, FloatAdd(left, k16));
  W32(d + 36, 0x43400000);  // 192.0
  W32(d + 40, x);
  W32(d + 44, 0x435C0000);  // 220.0
  W32(d + 48, 0x43500000);  // 208.0
  W32(d + 52, 0x435E0000);  // 222.0
  W32(d + 56, 0x43780000);  // 248.0
  W32(d + 60, 0x435E0000);  // 222.0
  W32(d + 64, 0x42D00000);  // 104.0
  W32(d + 68, 0);
  W32(d + 72, 100);
  W8(d + 76, variant);
  W32(d + 80, game::kFirstText);
  W32(d + 84, MessageText(n));
  W8(d + 88, 2);
}

// The MenuThreeLineDialogParams record at d with the messages base + 3 and base + 4.
void FillThreeLineRecord(u32 d, u32 base) {
  W32(d + 0, 0x42C80000);   // 100.0
  W32(d + 4, 0x43240000);   // 164.0
  W32(d + 8, 0x44070000);   // 540.0
  W32(d + 12, 0x438E0000);  // 284.0
  W32(d + 16, 0x42D80000);  // 108.0
  W32(d + 20, 0x432C0000);  // 172.0
  W32(d + 24, 0x44050000);  // 532.0
  W32(d + 28, 0x438A0000);  // 276.0
  W32(d + 32, 0x42E80000);  // 116.0
  W32(d + 36, 0x43300000);  // 176.0
  W32(d + 40, 0x42E80000);  // 116.0
  W32(d + 44, 0x434C0000);  // 204.0
  for (u32 o = 48; o < 64; o += 4) W32(d + o, 0);
  W32(d + 64, 0x42D00000);  // 104.0
  W32(d + 68, 0);
  W32(d + 72, 100);
  W8(d + 76, 0);
  W32(d + 80, MessageText(base + 3));
  W32(d + 84, MessageText(base + 4));
  W32(d + 88, 0);
  W8(d + 92, 2);
}

// The message dialog of message n: the text centred, the record filled, the dialog opened.
void OpenMessageDialog(Context& c, u32 sp, u32 centre_site, u32 dialog_site, u32 left, u32 right, u32 n,
                       u32 variant) {
  CallArgs(c, centre_site, game::kCentreText, {MessageText(n), sp + kCentredX});
  FillDialogRecord(sp, left, right, R32(sp + kCentredX), n, variant);
  CallArgs(c, dialog_site, game::kOpenDialog, {sp});
}

// ---- the key-point search ----

constexpr u32 kHalf = 0x3F000000, kThree = 0x40400000;

// The attachment matrix of a0 + 16 from the key-point centroid of the geometry at a1 (entry is
// the routine's own address, for its call sites).
void AttachmentMatrix(Context& c, u32 entry) {
  const u32 destination = Lo(c, kA0), geometry = Lo(c, kA1);
  Frame frame(c, 80);
  const u32 centroid = frame.Sp(), second = frame.Sp() + 16;
  CallArgs(c, entry + 8, game::kKeyPointSearch, {geometry, centroid, second});
  CallArgs(c, entry + 16, game::kMatrixCopy, {destination + 16, game::kBaseMatrix});
  CallArgs(c, entry + 24, game::kCopyQuadword, {destination + 64, centroid});
}

// ---- the frame-copy sections ----

constexpr u32 kSectionBytes = 352;

// The section at the main chain pointer: the DMA tag, the VIF codes, the GIF tag and the 19
// register writes (the four that differ between the two routines given), the pointer advanced.
// v0 = the GIF tag's address.
void FrameCopySection(Context& c, u32 frame_low, u32 texture_low, u32 first_v, u32 last_v) {
  const u32 tag = Lo(c, kA0) << 28 | 21, use_packet = Lo(c, kA1);
  const u32 at = R32(game::kChainPointer);
  W32(at + 0, tag);
  W32(at + 4, use_packet != 0 ? R32(game::kPacketPointer) : 0);
  W32(at + 8, 0);
  W32(at + 12, 0);
  W32(at + 16, 0);
  W32(at + 20, 0);
  W32(at + 24, 0x11000000);  // FLUSH
  W32(at + 28, 0x51000014);  // DIRECTHL, 20 quadwords
  W64(at + 32, 0x1000000000008013ull);
  W64(at + 40, 0xE);
  u32 q = at + 48;
  auto write = [&](u32 low, u32 high, u32 reg) {
    W32(q, low);
    W32(q + 4, high);
    W64(q + 8, reg);
    q += 16;
  };
  write(1, 0, 0x1A);                    // PRMODECONT
  write(frame_low, 0, 0x4C);            // FRAME_1
  write(0, 0, 0x47);                    // TEST_1
  write(0x027F0000, 0x00DF0000, 0x40);  // SCISSOR_1
  write(0x64, 0x30, 0x42);              // ALPHA_1
  write(5, 0, 0x08);                    // CLAMP_1
  write(0, 0, 0x18);                    // XYOFFSET_1
  write(1, 0, 0x46);                    // COLCLAMP
  write(0, 0, 0x49);                    // PABE
  write(texture_low, 6, 0x06);          // TEX0_1
  write(0x60, 0, 0x14);                 // TEX1_1
  write(0x80, 0x80, 0x3B);              // TEXA
  write(0x80808080, 0x3F800000, 0x01);  // RGBAQ
  write(0x15E, 0, 0x00);                // PRIM
  write(first_v, 0, 0x03);              // UV
  write(0, 1, 0x04);                    // XYZF2
  write(last_v, 0, 0x03);               // UV
  write(0x0E002800, 0, 0x04);           // XYZF2
  write(0, 0, 0x3F);                    // TEXFLUSH
  W32(game::kChainPointer, at + kSectionBytes);
  Set(c, kV0, at + 32);
}

}  // namespace

// ---- the frame-copy sections ----

// a0 = the DMA tag's id (bits 28 to 31 of its tag word), a1 = nonzero to give the tag the packet
// pointer as its address: the section that draws the frame area at base 70 over the one at base
// 0, one row further down, on the main chain.
void F_001F8DC0(lifted::Context& c) { FrameCopySection(c, 0x000A0000, 0xA80288C0, 0x00100000, 0x0E102800); }

// The twin: the frame area at base 0 over the one at base 70, rows 0 to 224.
void F_001F93D0(lifted::Context& c) { FrameCopySection(c, 0x000A0046, 0xA8028000, 0, 0x0E002800); }

// ---- the key-point search and the attachment matrix ----

// a0 = destination record (its bytes +16 to +79 receive the matrix), a1 = part geometry, f12 =
// key: rows 0 to 2 of the matrix at 0x2ac180, row 3 the centroid of the key's points.
void F_001F8AC8(lifted::Context& c) { AttachmentMatrix(c, game::kMarkerMatrix); }

// The second copy of 0x1f8ac8.
void F_001F8B38(lifted::Context& c) { AttachmentMatrix(c, 0x001F8B38); }

// The centroid of the first three entries of the geometry at a0 tagged with the key f12: the
// first point copied to a1, the next two added to its x, y and z, the third entry's second-table
// vector copied to a2 and the sum scaled by 1 / 3. No result.
void F_001F8BA8(lifted::Context& c) {
  const u32 block = Lo(c, kA0), centroid = Lo(c, kA1), second = Lo(c, kA2), key = c.fpr[12];
  Frame frame(c, 192);
  const i32 count = RS32(block + 8);
  if (count <= 0) return;
  const u32 s = block + 16;
  const u32 low = FloatSub(key, kHalf), high = FloatAdd(key, kHalf);
  u32 matches = 0;
  for (i32 r = 0; r < count; ++r) {
    lifted::LoopHead(c, 0x001F8C08);
    const u32 record = s + 80 * static_cast<u32>(r);
    const u32 groups = R16(record + 48), first_group = R32(record + 52);
    const u32 first_table = R32(record + 60), second_table = R32(record + 68);
    u32 cursor = s + first_group - 16;
    for (u32 g = 0; g < groups; ++g) {
      lifted::LoopHead(c, 0x001F8C48);
      const u32 entries = R16(cursor);
      const u32 first_entry = cursor + 32;
      if (entries > 0) {
        const u32 threshold = R32(game::kKeyThreshold);
        for (u32 i = 0; i < entries; ++i) {
          lifted::LoopHead(c, 0x001F8C60);
          const u32 e = first_entry + 32 * i;
          const u32 tag = R32(e + 16);
          if (!FloatBelow(threshold, R32(e + 28))) continue;
          if (!(FloatBelow(low, tag) && FloatBelow(tag, high))) continue;
          if (IntFromFloat(R32(e + 20)) != 0 || IntFromFloat(R32(e + 24)) != 0) continue;
          const u32 point = s + first_table + 16 * (R16(e + 0) - 1);
          if (matches == 0) {
            CallArgs(c, game::kKeyPointSearch + 8, game::kCopyQuadword, {centroid, point});
          } else {
            CallArgs(c, game::kKeyPointSearch + 16, game::kAdd, {centroid, centroid, point});
          }
          if (++matches == 3) {
            CallArgs(c, game::kKeyPointSearch + 24, game::kCopyQuadword,
                     {second, s + second_table + 16 * (R16(e + 2) - 1)});
            PutArgs(c, {centroid, centroid});
            CallFloats(c, game::kKeyPointSearch + 32, game::kDivideRow, {kThree});
            return;
          }
        }
      }
      cursor = first_entry + 32 * entries;
    }
  }
}

// ---- the assembly checks with message dialogs ----

// The full form: a0 = part list, a1 = part-record table, a2 = base message index, f12 and f13 =
// the box's left and right x. v0 = -1 when a dialog was opened, else 1.
void F_001F7F70(lifted::Context& c) {
  const u32 list = Lo(c, kA0), records = Lo(c, kA1), left = c.fpr[12], right = c.fpr[13];
  const i32 base = SLo(c, kA2);
  Frame frame(c, kDialogFrame);
  CheckRun run{c,
               list,
               records,
               game::kFinishCheck + 8,
               game::kFinishCheck + 16,
               game::kFinishCheck + 24,
               game::kFinishCheck + 32};
  const bool by_index = R32(game::kTitleWord) != 0;
  const u32 word = by_index ? 0 : R32(kPartDataWord);
  const i32 k = RunChecks(run, [&](u32 check) -> u32 {
    if (!by_index) return word;
    // The halfword reads of checks 2 and 3 are reached at the loop heads 0x1f804c and 0x1f80a4.
    if (check == 2) lifted::LoopHead(c, 0x001F804C);
    if (check == 3) lifted::LoopHead(c, 0x001F80A4);
    return game::kProgress + kPlayerPartDataSize * R32(game::kPlayerIndex);
  });
  if (k < 0 || base < 0) {
    Set(c, kV0, 1);
    return;
  }
  OpenMessageDialog(c, frame.Sp(), game::kFinishCheck + 40, game::kFinishCheck + 48, left, right,
                    static_cast<u32>(base + k), 0);
  CallArgs(c, game::kFinishCheck + 56, game::kSound, {kFailSound, kFailSoundParameter});
  Set(c, kV0, 0xFFFFFFFF);
}

// As the full form with the part-data record always the one the word at 0x440bfc names, and a
// failed check 3 shown as two message lines (base + 3 and base + 4) in a fixed box.
void F_001F8488(lifted::Context& c) {
  const u32 list = Lo(c, kA0), records = Lo(c, kA1), left = c.fpr[12], right = c.fpr[13];
  const i32 base = SLo(c, kA2);
  Frame frame(c, kDialogFrame);
  CheckRun run{
      c, list, records, game::kThreeLine + 8, game::kThreeLine + 16, game::kThreeLine + 24, game::kThreeLine + 32};
  const u32 word = R32(kPartDataWord);
  const i32 k = RunChecks(run, [&](u32) { return word; });
  if (k < 0 || base < 0) {
    Set(c, kV0, 1);
    return;
  }
  if (k == 3) {
    FillThreeLineRecord(frame.Sp(), static_cast<u32>(base));
    CallArgs(c, game::kThreeLine + 56, game::kThreeLineDialog, {frame.Sp()});
  } else {
    OpenMessageDialog(c, frame.Sp(), game::kThreeLine + 40, game::kThreeLine + 48, left, right,
                      static_cast<u32>(base + k), 0);
  }
  CallArgs(c, game::kThreeLine + 64, game::kSound, {kFailSound, kFailSoundParameter});
  Set(c, kV0, 0xFFFFFFFF);
}

// Check 0 only: a dialog of message a2 (the second look) when a required slot is empty; no
// sound. v0 = -1 when the dialog was opened, else 1.
void F_001F8828(lifted::Context& c) {
  const u32 list = Lo(c, kA0), records = Lo(c, kA1), n = Lo(c, kA2), left = c.fpr[12], right = c.fpr[13];
  Frame frame(c, kDialogFrame);
  CallArgs(c, game::kAssemblyCheck + 8, game::kEmptySlots, {list, records});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 1);
    return;
  }
  OpenMessageDialog(c, frame.Sp(), game::kAssemblyCheck + 16, game::kAssemblyCheck + 24, left, right, n, 1);
  Set(c, kV0, 0xFFFFFFFF);
}

// The silent form: the checks on the fixed player part-data record; v0 = the text of message
// (index of key 6) + k for a failed check k, or 0 when every check passes.
void F_001F8988(lifted::Context& c) {
  const u32 list = Lo(c, kA0), records = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kSilent + 8, game::kFindMessage, {6});
  const u32 base = Lo(c, kV0);
  CheckRun run{c, list, records, game::kSilent + 16, game::kSilent + 24, game::kSilent + 32, game::kSilent + 40};
  const i32 k = RunChecks(run, [](u32) { return game::kProgress; });
  Set(c, kV0, k < 0 ? 0 : MessageText(base + static_cast<u32>(k)));
}

// ---- the part file number lookup ----

// v0 = the first file of part slot a0's run (PartFileBaseTable at 0x3eeaa0) + part number a1.
void F_001F99E8(lifted::Context& c) {
  Set(c, kV0, R32(game::kPartFileBase + (Lo(c, kA0) << 2)) + Lo(c, kA1));
}

// ---- the field cutter ----

// Writes 0 over the first blank of the field at a0: nothing when its first byte is 0, over the
// first byte when that is the blank, else over the first blank after it (a 0 byte does not end
// the search). v0 = 32; v1 = 0 when nothing was written, else 32.
void F_001F9A08(lifted::Context& c) {
  const u32 field = Lo(c, kA0);
  Set(c, kV0, kBlank);
  const i32 first = RS8(field);
  if (first == 0) {
    Set(c, kV1, 0);
    return;
  }
  Set(c, kV1, kBlank);
  if (first == static_cast<i32>(kBlank)) {
    W8(field, 0);
    return;
  }
  u32 a = field + 1;
  for (;; ++a) {
    lifted::LoopHead(c, game::kSearchHead);
    if (RS8(a) == static_cast<i32>(kBlank)) break;
  }
  W8(a, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001F7F70, F_001F7F70, nullptr, 1304},
    {0x001F8488, F_001F8488, nullptr, 928},
    {0x001F8828, F_001F8828, nullptr, 352},
    {0x001F8988, F_001F8988, nullptr, 320},
    {0x001F8AC8, F_001F8AC8, nullptr, 112},
    {0x001F8B38, F_001F8B38, nullptr, 112},
    {0x001F8BA8, F_001F8BA8, nullptr, 536},
    {0x001F8DC0, F_001F8DC0, nullptr, 1552},
    {0x001F93D0, F_001F93D0, nullptr, 1560},
    {0x001F99E8, F_001F99E8, nullptr, 32},
    {0x001F9A08, F_001F9A08, nullptr, 64},
};
// clang-format on
