// Machine part data files, machine records and the debug pages, guest 0x26f078 up to 0x270de0, as
// far as they are translated here: the machine part data file loaders and the four text-file
// loaders, the debug page routine with its follow-unit picker and pad-to-unit driver, the seven value-editor items and
// the value-editor panel driver, the normalisation and the four checks of a MachineRecord with the validation that runs
// them, and the counter reset with the empty routine after it.
//
// How these functions are written:
//  - A MachineRecord is reached through a0 by byte offset: part ids are signed halfwords, the A
//    and B values and the limits unsigned halfwords, the type bytes and two-slot flags unsigned
//    bytes. The normalisation copies a 160-byte part block as forty words in ascending order.
//  - The part loader calls the one-file load once per part slot, slots 0-12 from one site
//    (0x26f540) in a loop that charges one unit a pass at the routine's entry, slot 13 as its tail
//    call. The one-file load keeps its name buffer at the bottom of its 192-byte frame; its four
//    calls stand at entry + 8 ... + 32. Whatever the text reader's open answers, the text-file
//    loaders return 0.
//  - The debug page routine continues at the code address that the page's word of the seven-word
//    table at 0x43a0f0 (game data, read at each call) holds, and is written in the per-instruction
//    form: its entry, the unit page (0x26fe54), the camera page (0x2700bc) and the exit (0x27044c)
//    cut it into stretches, each charged on every arrival, one unit for each of its instructions
//    up to the next named address (21, 154, 228 and 15); a table word inside a stretch enters it
//    there (charged from that instruction, its step run as from its first), and a word outside
//    the routine is a tail jump. Its calls stand at the address of the page that makes them + 8,
//    + 16, ... in the order written. It stores its ten registers at the game's slots for them in its
//    736-byte frame and loads them back at the exit.
//  - The pad-to-unit driver has one call site per button group. The picker reads the stage's unit
//    count as a signed halfword.
//  - A value-editor item opens its 272-byte frame with the line buffer at its base; its one call
//    stands at entry + 8. The panel driver opens its 208-byte frame as it gives it; its item calls
//    stand at entry + 8 (one site for every line), and its line loop charges one unit a pass at
//    its entry.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kPartNameFormat = 0x00439F48, kPartNames = 0x00441230;
constexpr u32 kCurrentMarker = 0x004412C0, kOtherMarker = 0x004412C8;
constexpr u32 kLeft = 0x80, kRight = 0x20, kUp = 0x10, kDown = 0x40;
constexpr u32 kTriangle = 0x1000, kCross = 0x4000, kSquare = 0x8000, kL1 = 0x400, kR1 = 0x800;
constexpr u32 kPageTable = 0x0043A0F0;
constexpr u32 kDebugFlip = 0x00440914;
constexpr u32 kL2R2 = 0x300, kCircle = 0x2000;
constexpr u64 kDoubleOne = 0x3FF0000000000000ull;
constexpr u32 kType2 = 600, kType3 = 792, kFlag10 = 1920, kFlag11 = 2080;
constexpr u32 kBlock10 = 1792, kBlock11 = 1952, kBlockBytes = 160;
constexpr u32 kLimitA1 = 424, kLimitA3 = 794, kLimitB6 = 1344;

// The byte size of part slot k's block.
u32 PartBlockSize(u32 k) {
  switch (k) {
    case 1:
    case 13:
      return 176;
    case 2:
      return 192;
    case 3:
    case 5:
      return 208;
    case 0:
    case 10:
    case 11:
      return 160;
    default:
      return 144;
  }
}

// The name entry of part slot k: slots 10 and 11 share one.
u32 PartName(u32 k) { return kPartNames + 8 * (k < 11 ? k : k - 1); }

// One text-file loader: the text reader's open of name with mode 1, from site; v0 = 0.
void OpenText(Context& c, u32 site, u32 name) {
  CallArgs(c, site, game::kTextOpen, {name, 1});
  Set(c, kV0, 0);
}

// The value-editor items' variable types.
enum class Item { kS8, kS16, kS32, kU32, kS64, kU64, kF32 };

u32 Bytes(Item t) {
  switch (t) {
    case Item::kS8:
      return 1;
    case Item::kS16:
      return 2;
    case Item::kS64:
    case Item::kU64:
      return 8;
    default:
      return 4;
  }
}

u64 Mask(Item t) { return Bytes(t) == 8 ? ~0ull : (1ull << (8 * Bytes(t))) - 1; }

// A value of type t at a, zero-extended from its width.
u64 LoadItem(u32 a, Item t) {
  switch (Bytes(t)) {
    case 1:
      return R8(a);
    case 2:
      return R16(a);
    case 8:
      return R64(a);
    default:
      return R32(a);
  }
}

void StoreItem(u32 a, Item t, u64 v) {
  switch (Bytes(t)) {
    case 1:
      W8(a, static_cast<u32>(v));
      break;
    case 2:
      W16(a, static_cast<u32>(v));
      break;
    case 8:
      W64(a, v);
      break;
    default:
      W32(a, static_cast<u32>(v));
      break;
  }
}

bool Signed(Item t) { return t == Item::kS8 || t == Item::kS16 || t == Item::kS32 || t == Item::kS64; }

// v as a signed number of t's width.
i64 AsSigned(u64 v, Item t) {
  const u32 shift = 64 - 8 * Bytes(t);
  return static_cast<i64>(v << shift) >> shift;
}

// a > b in t's comparison.
bool Greater(u64 a, u64 b, Item t) {
  if (t == Item::kF32) {
    return FloatAbove(static_cast<u32>(a), static_cast<u32>(b));
  }
  return Signed(t) ? AsSigned(a, t) > AsSigned(b, t) : a > b;
}

// One value-editor line: the five arguments from the cursor at a0, the variable stepped by Left
// and Right on the current line (a1 non-zero), the line's text built on the frame and dropped.
void ValueItem(Context& c, u32 entry, Item t) {
  const u32 cursor = Lo(c, kA0);
  const bool current = c.gpr[kA1] != 0;
  const u32 args = R32(cursor);
  const u32 label = R32(args), variable = R32(args + 8);
  const u64 low = LoadItem(args + 16, t), high = LoadItem(args + 24, t), step = LoadItem(args + 32, t);
  W32(cursor, args + 40);
  u64 m = step;
  if (t == Item::kF32) {
    if (generated::FloatValue(static_cast<u32>(step)) < 0) m = FloatNeg(static_cast<u32>(step));
  } else if (Signed(t) && AsSigned(step, t) < 0) {
    m = (0 - step) & Mask(t);
  }
  Frame frame(c, 272);
  const u32 line = frame.Sp();
  const u32 marker = current ? kCurrentMarker : kOtherMarker;
  W16(line, R16(marker));
  W8(line + 2, R8(marker + 2));
  if (current) {
    const u32 e = R32(game::kPadPrevious) & R32(game::kPadDown);
    if ((e & kLeft) != 0) {
      const u64 v = LoadItem(variable, t);
      const u64 sum = t == Item::kF32 ? FloatAdd(static_cast<u32>(v), static_cast<u32>(m)) : (v + m) & Mask(t);
      StoreItem(variable, t, sum);
      if (Greater(sum, high, t)) StoreItem(variable, t, low);
    } else if ((e & kRight) != 0) {
      const u64 v = LoadItem(variable, t);
      const u64 difference = t == Item::kF32 ? FloatSub(static_cast<u32>(v), static_cast<u32>(m)) : (v - m) & Mask(t);
      StoreItem(variable, t, difference);
      if (Greater(low, difference, t)) StoreItem(variable, t, high);
    }
  }
  CallArgs(c, entry + 8, game::kStringAppend, {line, label});
}

bool Occupied(u32 record, u32 slot) { return RS16(record + 2 * slot) != 0; }

// The unsigned halfword at +offset when slot is occupied, else 0.
u32 IfOccupied(u32 record, u32 slot, u32 offset) { return Occupied(record, slot) ? R16(record + offset) : 0; }

void CopyBlock(u32 record, u32 to, u32 from) {
  for (u32 i = 0; i < kBlockBytes; i += 4) W32(record + to + i, R32(record + from + i));
}

bool TypeThreeOrFour(u32 record) {
  const u32 t = R8(record + kType3);
  return t == 3 || t == 4;
}

}  // namespace

// Machine text loader: the text settings first when a1 is 0, then the text reader; v0 = 0.
void F_0026F078(lifted::Context& c) {
  const u32 name = Lo(c, kA0);
  const bool first = c.gpr[kA1] == 0;
  Frame frame(c, 16);
  if (first) CallArgs(c, 0x0026F080, game::kSettingsLoad, {name, 0});
  OpenText(c, 0x0026F088, name);
}

// Text loader of a0; v0 = 0.
void F_0026F2B8(lifted::Context& c) {
  const u32 name = Lo(c, kA0);
  Frame frame(c, 16);
  OpenText(c, 0x0026F2C0, name);
}

// Text loader of a1; v0 = 0.
void F_0026F4B0(lifted::Context& c) {
  const u32 name = Lo(c, kA1);
  Frame frame(c, 16);
  OpenText(c, 0x0026F4B8, name);
}

// Part blocks of the MachineRecord at a0, one file per part slot with a part id of 1 or more.
void F_0026F538(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  Frame frame(c, 16);
  u32 block = 128;
  for (u32 k = 0; k < 13; ++k) {
    lifted::LoopHead(c, 0x0026F538);
    CallArgs(c, 0x0026F540, game::kOneFile,
             {record + block, PartBlockSize(k), PartName(k), static_cast<u32>(RS16(record + 2 * k))});
    block += PartBlockSize(k);
  }
  lifted::LoopHead(c, 0x0026F538);
  PutArgs(c, {record + block, PartBlockSize(13), PartName(13), static_cast<u32>(RS16(record + 26))});
  frame.Leave();
  lifted::TailCall(c, game::kOneFile);
}

// One part file: a1 bytes of file number a3 - 1 of the name entry a2 into a0; v0 = the close's
// result, the open's when it failed, unchanged when a3 is 0 or less.
void F_0026F6B0(lifted::Context& c) {
  if (static_cast<i64>(c.gpr[kA3]) <= 0) return;
  const u32 destination = Lo(c, kA0), count = Lo(c, kA1), entry = Lo(c, kA2), id = Lo(c, kA3);
  Frame frame(c, 192);
  const u32 name = frame.Sp();
  CallArgs(c, 0x0026F6B8, game::kSprintf, {name, kPartNameFormat, entry, id - 1});
  CallArgs(c, 0x0026F6C0, game::kFileOpen, {name, 1});
  const u32 fd = Lo(c, kV0);
  if (SLo(c, kV0) < 0) return;
  CallArgs(c, 0x0026F6C8, game::kFileServerRead, {fd, destination, count});
  CallArgs(c, 0x0026F6D0, game::kFileClose, {fd});
}

// Text loader of a0; v0 = 0.
void F_0026F728(lifted::Context& c) {
  const u32 name = Lo(c, kA0);
  Frame frame(c, 16);
  OpenText(c, 0x0026F730, name);
}

// Machine-record validation: normalises the record at a0, then the four checks; v0 = v1 = the mask
// of the checks that failed.
void F_0026F878(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x0026F880, game::kNormalise26F8E8, {record});
  u32 mask = 0;
  CallArgs(c, 0x0026F888, game::kRequired, {record});
  if (Lo(c, kV0) == 0) mask |= 1;
  CallArgs(c, 0x0026F890, game::kBudgetB, {record});
  if (Lo(c, kV0) == 0) mask |= 2;
  CallArgs(c, 0x0026F898, game::kBudgetA1, {record});
  if (Lo(c, kV0) == 0) mask |= 4;
  CallArgs(c, 0x0026F8A0, game::kBudgetA3, {record});
  if (Lo(c, kV0) == 0) mask |= 8;
  Set(c, kV0, mask);
  Set(c, kV1, mask);
}

// Normalisation: empties the slots the installed parts rule out and puts a two-slot part into both
// slots 10 and 11.
void F_0026F8E8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (!Occupied(r, 2) || R8(r + kType2) != 0) {
    W16(r + 24, 0);
    W16(r + 26, 0);
  }
  if (Occupied(r, 3) && TypeThreeOrFour(r)) W16(r + 8, 0);
  if (Occupied(r, 11) && R8(r + kFlag11) != 0) {
    W16(r + 20, R16(r + 22));
    CopyBlock(r, kBlock10, kBlock11);
  }
  if (Occupied(r, 10) && R8(r + kFlag10) != 0) {
    W16(r + 22, R16(r + 20));
    CopyBlock(r, kBlock11, kBlock10);
  }
}

// Required-slots check: v0 = 1 when slots 0-3 and 5-7 are filled and slot 4 is filled or ruled out.
void F_0026FAB8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const bool pass = Occupied(r, 0) && Occupied(r, 1) && Occupied(r, 2) && Occupied(r, 3) &&
                    (TypeThreeOrFour(r) || Occupied(r, 4)) && Occupied(r, 5) && Occupied(r, 6) && Occupied(r, 7);
  Set(c, kV0, pass ? 1 : 0);
}

// B budget check: the B values of the occupied slots but 6 within slot 6's B limit.
void F_0026FB30(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (!Occupied(r, 6)) {
    Set(c, kV0, 0);
    return;
  }
  u32 sum = IfOccupied(r, 0, 244) + IfOccupied(r, 1, 404) + IfOccupied(r, 2, 580) + IfOccupied(r, 3, 772);
  sum += IfOccupied(r, 4, 980) + IfOccupied(r, 5, 1124) + IfOccupied(r, 7, 1476) + IfOccupied(r, 8, 1620);
  sum += IfOccupied(r, 9, 1764) + IfOccupied(r, 10, 1908) + IfOccupied(r, 12, 2228) + IfOccupied(r, 13, 2372);
  if (R8(r + kFlag11) == 0) sum += IfOccupied(r, 11, 2068);
  Set(c, kV0, R16(r + kLimitB6) >= sum ? 1 : 0);
}

// Slot-1 A budget check: the A values of slots 2, 9, 12 and 13 within slot 1's A limit.
void F_0026FC60(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (!Occupied(r, 1)) {
    Set(c, kV0, 0);
    return;
  }
  const u32 sum = IfOccupied(r, 2, 578) + IfOccupied(r, 9, 1762) + IfOccupied(r, 12, 2226) + IfOccupied(r, 13, 2370);
  Set(c, kV0, R16(r + kLimitA1) >= sum ? 1 : 0);
}

// Slot-3 A budget check: the A values of the occupied slots but 3 within slot 3's A limit.
void F_0026FCD0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (!Occupied(r, 3)) {
    Set(c, kV0, 0);
    return;
  }
  u32 sum = IfOccupied(r, 0, 242) + IfOccupied(r, 1, 402) + IfOccupied(r, 2, 578) + IfOccupied(r, 4, 978);
  sum += IfOccupied(r, 5, 1122) + IfOccupied(r, 6, 1330) + IfOccupied(r, 7, 1474) + IfOccupied(r, 8, 1618);
  sum += IfOccupied(r, 9, 1762) + IfOccupied(r, 10, 1906) + IfOccupied(r, 12, 2226) + IfOccupied(r, 13, 2370);
  if (R8(r + kFlag11) == 0) sum += IfOccupied(r, 11, 2066);
  Set(c, kV0, R16(r + kLimitA3) >= sum ? 1 : 0);
}

bool PageNamed(u32 t) {
  return t == game::kPageEntry || t == game::kUnitPage || t == game::kCameraPage || t == game::kPageExit;
}

// The registers the page routine keeps: the one of frame slot i (sp + 720 - 16i).
unsigned PageSaved(u32 i) { return i == 0 ? kRa : i == 1 ? kFp : kS7 - (i - 2); }

// A panel line's five argument slots from at: label and variable as words, then the bounds and
// step as words (kind 0) or doublewords (kind 8).
void PutLineArgs(u32 at, u32 kind, u32 label, u32 variable, u64 low, u64 high, u64 step) {
  W32(at + 0, label);
  W32(at + 8, variable);
  if (kind == 8) {
    W64(at + 16, low);
    W64(at + 24, high);
    W64(at + 32, step);
  } else {
    W32(at + 16, static_cast<u32>(low));
    W32(at + 24, static_cast<u32>(high));
    W32(at + 32, static_cast<u32>(step));
  }
}

// A whole panel line on the stack from at: its kind slot, then its five argument slots.
void PutLine(u32 at, u32 kind, u32 label, u32 variable, u64 low, u64 high, u64 step) {
  W32(at, kind);
  PutLineArgs(at + 8, kind, label, variable, low, high, step);
}

// The panel driver with a0 = count and the first line (kind, label, variable, minimum, maximum,
// step) and the next line's kind in a1-t3, the rest on the stack as laid.
void RunPanel(Context& c, u32 site, u32 count, u32 kind, u32 label, u32 variable, u64 low, u64 high, u64 step,
              u32 next_kind) {
  Set(c, kA0, count);
  Set(c, kA1, kind);
  Set(c, kA2, label);
  Set(c, kA3, variable);
  c.gpr[kT0] = low;
  c.gpr[kT1] = high;
  c.gpr[kT2] = step;
  Set(c, kT3, next_kind);
  CallFrom(c, site, game::kPanel270CD8);
}

// The camera variable of mode-3 line l (1 to 12): triples at +0x70, +0x90, +0x80, +0xa0.
u32 CameraLineVariable(u32 l) {
  const u32 g = (l - 1) / 3, k = (l - 1) % 3;
  const u32 base = g == 0 ? 0x70 : g == 1 ? 0x90 : g == 2 ? 0x80 : 0xA0;
  return game::kCameraRecords + base + 4 * k;
}

void UnitPage(Context& c, u32 sp) {
  CallArgs(c, game::kUnitPage + 8, game::kUnitLookup, {R32(game::kSelected)});
  const u32 r = Lo(c, kV0);
  bool done = false;
  const u32 held = R32(game::kPadDown);
  if ((held & kL2R2) == kL2R2) {
    const u32 e = R32(game::kPadDown) & R32(game::kPadPrevious);
    done = true;
    if ((e & kSquare) != 0) {
      CallArgs(c, game::kUnitPage + 16, game::kToggleBit51, {R32(game::kSelected), 0});
    } else if ((e & kCircle) != 0) {
      W64(r + 0x70, R64(r + 0x70) ^ (1ull << 54));
    } else if ((e & kUp) != 0) {
      CallArgs(c, game::kUnitPage + 24, game::kSetMode, {0, 0});
    } else if ((e & kDown) != 0) {
      W32(kDebugFlip, R32(kDebugFlip) ^ 1);
    } else if ((e & kLeft) != 0) {
      W64(r + 0x70, R64(r + 0x70) ^ (1ull << 59));
    } else {
      CallArgs(c, game::kUnitPage + 32, game::kPicker, {game::kSelected});
    }
  }
  CallArgs(c, game::kUnitPage + 40, game::kPadToUnit, {R32(game::kSelected)});
  if (!done) return;
  PutLineArgs(sp, 8, 0x00439FA0, game::kLevelNext, 0, R64(0x0043A110), R64(0x0043A118));
  for (u32 i = 0; i < 5; ++i) {
    const u32 p = R32(R32(r + 0) + 220);
    PutLine(sp + 40 + 48 * i, 0, 0x00439FB0 + 16 * i, p + 0x10C + 16 * i, 0, 100, 1);
  }
  RunPanel(c, game::kUnitPage + 48, 7, 2, 0x00439F90, game::kDifficultyLevel, 0, 4, 1, 8);
}

void CameraPage(Context& c, u32 sp) {
  CallArgs(c, game::kCameraPage + 8, game::kCameraModeOf, {0});
  const u32 m = Lo(c, kV0);
  if (m == 2) {
    CallArgs(c, game::kCameraPage + 16, game::kPicker, {game::kSelected});
  } else if (m == 0) {
    if ((R32(game::kPadDown) & R32(game::kPadPrevious) & kTriangle) != 0)
      CallArgs(c, game::kCameraPage + 24, game::kCameraFlip, {0, 0xFFFFFFFFu});
    PutLineArgs(sp, 8, 0x0043A010, game::kCameraRecords + 0x58, 0, kDoubleOne, R64(0x0043A120));
    RunPanel(c, game::kCameraPage + 32, 2, 8, 0x0043A000, game::kCameraRecords + 0x5C, 0, kDoubleOne, R64(0x0043A120),
             8);
  } else if (m == 3) {
    const u32 e = R32(game::kPadDown) & R32(game::kPadPrevious);
    if ((e & kCross) != 0) {
      CallArgs(c, game::kCameraPage + 40, game::kMoveRestart, {0});
    } else if ((e & kTriangle) != 0) {
      CallArgs(c, game::kCameraPage + 48, game::kMoveStep, {0, 0});
      if (Lo(c, kV0) != 0) CallArgs(c, game::kCameraPage + 56, game::kMoveRestart, {0});
    }
    if ((R32(game::kPadDown) & kR1) != 0) {
      CallArgs(c, game::kCameraPage + 64, game::kMoveStep, {0, 0});
      if (Lo(c, kV0) != 0) CallArgs(c, game::kCameraPage + 72, game::kMoveRestart, {0});
    }
    const u64 low = R64(0x0043A128), high = R64(0x0043A130);
    PutLineArgs(sp, 8, 0x0043A030, CameraLineVariable(1), low, high, kDoubleOne);
    for (u32 l = 2; l <= 12; ++l) {
      PutLine(sp + 40 + 48 * (l - 2), 8, 0x0043A020 + 16 * l, CameraLineVariable(l), low, high, kDoubleOne);
    }
    RunPanel(c, game::kCameraPage + 80, 13, 2, 0x0043A020, game::kCameraRecords + 0xB0, 0,
             R16(game::kCameraRecords + 0xB2), 1, 8);
  }
  const u32 e = R32(game::kPadDown) & R32(game::kPadPrevious);
  if ((e & kSquare) != 0) {
    CallArgs(c, game::kCameraPage + 88, game::kSetMode, {0, m == 0 ? 4 : m - 1});
  } else if ((e & kCircle) != 0) {
    CallArgs(c, game::kCameraPage + 96, game::kSetMode, {0, m + 1 >= 5 ? 0 : m + 1});
  }
}

// Debug page a0 (1 to 7) for one frame, through the page table; v0 = the word at 0x4412b8, which
// is then cleared.
void F_0026FE00(lifted::Context& c) {
  const u32 page = Lo(c, kA0);
  Frame frame(c, 736);
  const u32 sp = frame.Sp();
  StretchEntry entry;
  u32 at = game::kPageEntry;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kPicker, PageNamed));
    if (at == game::kPageEntry) {
      for (u32 i = 0; i < 10; ++i) W64(sp + 720 - 16 * i, c.gpr[PageSaved(i)]);
      const u32 index = page - 1;
      if (index >= 7) {
        at = game::kPageExit;
        continue;
      }
      const u32 target = R32(kPageTable + 4 * index);
      if (!entry.Jump(target, game::kPageEntry, game::kPicker, PageNamed, at)) {
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    if (at == game::kUnitPage) {
      UnitPage(c, sp);
      at = game::kPageExit;
      continue;
    }
    if (at == game::kCameraPage) {
      CameraPage(c, sp);
      at = game::kPageExit;
      continue;
    }
    const u32 result = R32(game::kPageResult4412B8);
    if (result != 0) W32(game::kPageResult4412B8, 0);
    for (u32 i = 1; i < 10; ++i) c.gpr[PageSaved(i)] = R64(sp + 720 - 16 * i);
    Set(c, kV0, result);
    return;
  }
}

// Follow-unit picker: Triangle and Cross step the selected-unit word at a0 through the stage's
// units, camera 0 following the unit selected.
void F_00270488(lifted::Context& c) {
  const u32 selected = Lo(c, kA0);
  Frame frame(c, 16);
  i32 i = RS32(selected);
  const u32 e = R32(game::kPadPrevious) & R32(game::kPadDown);
  const i32 units = RS16(R32(game::kStageData) + 4);
  if ((e & kTriangle) != 0) {
    i = i - 1 < 0 ? units - 1 : i - 1;
    CallArgs(c, 0x00270490, game::kCameraFollow, {0, static_cast<u32>(i)});
  } else if ((e & kCross) != 0) {
    i = units - 1 < i + 1 ? 0 : i + 1;
    CallArgs(c, 0x00270498, game::kCameraFollow, {0, static_cast<u32>(i)});
  }
  W32(selected, static_cast<u32>(i));
}

// Pad-to-unit driver: the held buttons of port 1 as command flags of unit a0, then its command
// word (a tail call).
void F_00270520(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, 16);
  auto flags = [&c, unit](u32 site, u32 bits) {
    if (bits != 0) CallArgs(c, site, game::kUnitCommandFlags, {unit, bits});
  };
  u32 h = R32(game::kPadDown);
  flags(0x00270528, (h & kLeft) != 0 ? 0x20 : (h & kRight) != 0 ? 0x40 : 0);
  h = R32(game::kPadDown);
  const bool cross2 = (h & kCross) != 0;
  flags(0x00270530, (h & kUp) != 0 ? (cross2 ? 0x10000 : 0x2) : (h & kDown) != 0 ? (cross2 ? 0x20000 : 0x4) : 0);
  h = R32(game::kPadDown);
  const bool cross3 = (h & kCross) != 0;
  flags(0x00270538, (h & kL1) != 0 ? (cross3 ? 0x40000 : 0x8) : (h & kR1) != 0 ? (cross3 ? 0x80000 : 0x10) : 0);
  h = R32(game::kPadDown);
  flags(0x00270540, (h & kCross) != 0 ? 0x100 : 0);
  h = R32(game::kPadDown);
  flags(0x00270548, (h & kSquare) != 0 ? 0x400 : 0);
  PutArgs(c, {unit, R32(game::kPadDown) & 0xFFFF});
  frame.Leave();
  lifted::TailCall(c, game::kUnitCommand);
}

// Value-editor items: signed 8-bit, signed 16-bit, signed 32-bit, unsigned 32-bit, signed 64-bit,
// unsigned 64-bit and float variables.
void F_00270670(lifted::Context& c) { ValueItem(c, 0x00270670, Item::kS8); }
void F_00270780(lifted::Context& c) { ValueItem(c, 0x00270780, Item::kS16); }
void F_00270878(lifted::Context& c) { ValueItem(c, 0x00270878, Item::kS32); }
void F_00270958(lifted::Context& c) { ValueItem(c, 0x00270958, Item::kU32); }
void F_00270A30(lifted::Context& c) { ValueItem(c, 0x00270A30, Item::kS64); }
void F_00270B10(lifted::Context& c) { ValueItem(c, 0x00270B10, Item::kU64); }
void F_00270BE8(lifted::Context& c) { ValueItem(c, 0x00270BE8, Item::kF32); }

// Value-editor panel driver: a0 lines, their ValuePanelLines from a1 on; each line's item routine
// from the ValueItemTable, then Up and Down move the current line.
void F_00270CD8(lifted::Context& c) {
  const i64 count = static_cast<i64>(c.gpr[kA0]);
  Frame frame(c, 208);
  const u32 sp = frame.Sp();
  W64(sp + 152, c.gpr[kA1]);
  W64(sp + 160, c.gpr[kA2]);
  W64(sp + 168, c.gpr[kA3]);
  W64(sp + 176, c.gpr[kT0]);
  W64(sp + 184, c.gpr[kT1]);
  W64(sp + 192, c.gpr[kT2]);
  W64(sp + 200, c.gpr[kT3]);
  W32(sp, sp + 152);
  for (i64 j = 0; j < count; ++j) {
    lifted::LoopHead(c, game::kPanel270CD8);
    const u32 args = R32(sp);
    W32(sp, args + 8);
    const u32 routine = R32(game::kItemTable42AB58 + 4 * R32(args));
    if (routine != 0) {
      const bool current = j == static_cast<i64>(RS32(game::kCurrentLine));
      CallArgs(c, 0x00270CE0, routine, {sp, current ? 1u : 0u});
    }
  }
  const u32 e = R32(game::kPadPrevious) & R32(game::kPadDown);
  const i32 line = RS32(game::kCurrentLine);
  if ((e & kUp) != 0) {
    const i64 up = static_cast<i64>(line) - 1;
    const u32 stored = static_cast<u32>(up < 0 ? count - 1 : up);
    W32(game::kCurrentLine, stored);
    Set(c, kV0, stored);
    Set(c, kV1, R32(game::kPadDown));
  } else if ((e & kDown) != 0) {
    const i64 down = static_cast<i64>(line) + 1;
    const bool wrapped = down > count - 1;
    W32(game::kCurrentLine, wrapped ? 0 : static_cast<u32>(down));
    Set(c, kV0, static_cast<u32>(down));
    Set(c, kV1, wrapped ? 1 : 0);
  } else {
    Set(c, kV0, 0);
    c.gpr[kV1] = static_cast<u64>(count - 1);
  }
}

// The empty routine.
void F_00270DD8(lifted::Context&) {}

// Counter reset: the counter word to -1; v0 = -1.
void F_00270DE0(lifted::Context& c) {
  W32(game::kHistoryFrameCounter, 0xFFFFFFFFu);
  Set(c, kV0, 0xFFFFFFFFu);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0026F078, F_0026F078, nullptr, 576},
    {0x0026F2B8, F_0026F2B8, nullptr, 504},
    {0x0026F4B0, F_0026F4B0, nullptr, 136},
    {0x0026F538, F_0026F538, nullptr, 376},
    {0x0026F6B0, F_0026F6B0, nullptr, 120},
    {0x0026F728, F_0026F728, nullptr, 336},
    {0x0026F878, F_0026F878, nullptr, 112},
    {0x0026F8E8, F_0026F8E8, nullptr, 464},
    {0x0026FAB8, F_0026FAB8, nullptr, 120},
    {0x0026FB30, F_0026FB30, nullptr, 304},
    {0x0026FC60, F_0026FC60, nullptr, 112},
    {0x0026FCD0, F_0026FCD0, nullptr, 304},
    {0x0026FE00, F_0026FE00, nullptr, 1672},
    {0x00270488, F_00270488, nullptr, 152},
    {0x00270520, F_00270520, nullptr, 336},
    {0x00270670, F_00270670, nullptr, 272},
    {0x00270780, F_00270780, nullptr, 248},
    {0x00270878, F_00270878, nullptr, 224},
    {0x00270958, F_00270958, nullptr, 216},
    {0x00270A30, F_00270A30, nullptr, 224},
    {0x00270B10, F_00270B10, nullptr, 216},
    {0x00270BE8, F_00270BE8, nullptr, 240},
    {0x00270CD8, F_00270CD8, nullptr, 256},
    {0x00270DD8, F_00270DD8, nullptr, 8},
    {0x00270DE0, F_00270DE0, nullptr, 16},
};
// clang-format on
