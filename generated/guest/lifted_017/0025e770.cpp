// The memory-card file screens A (a list of the current card's files) and B (a grid of file
// pictures) and the options screen (guest 0x25e770-0x260ed7): the card screens' per-frame
// drivers `F_0025E770` (A) and `F_0025F418` (B), their list draw routines `F_0025EC38` (A) and
// `F_0025FA68` (B), their second draw routines `F_0025EF48` and `F_0025FCF8` (row windows, the
// card panel, the panel icons), their idle handlers `F_0025F030` and `F_0025FDE0` (v0 = 1),
// screen B's set-up `F_0025F038` (window layouts, the 2 x 4 grid of cells, panels, file slots,
// card buffer, menu input), the window set-ups of screen B `F_0025F3A0` and of the options screen
// `F_002602F0`, and the options screen's set-up `F_0025FDE8` and per-frame update `F_00260360`.
// Every routine finds the screen's state record (`CardScreenState`, `OptionsScreenState`)
// through the word 0x44111c and reads it again before each use after a call and at each loop
// pass.
//
// How it is written:
//  - The draw routines' calls stand at the game's sites (the return addresses less 8); the window
//    set-ups call the window constructor from entry + 8; screen B's set-up calls from entry + 8
//    (the cell set-up, in its loop), + 16 (panel 7), + 24 (the round-up), + 32 (the card request)
//    and + 40 (the menu input), in a 192-byte frame with f20-f23 saved at sp + 160, + 168, + 176
//    and + 184.
//  - Screen A's list draw works in a 272-byte frame: the number text buffer at sp + 0, the
//    colour rows 0, 1 and 2 at sp + 32, + 48 and + 64 (red, green, blue copied from 0x4271e0,
//    0x4271f0 and 0x427200 before the rows; the alpha word from each drawn row's element +76),
//    f20-f22 saved at sp + 240, + 248 and + 256. Screen B's works in 192 bytes: colour row 1 at
//    sp + 16 (from 0x4271f0), f20 saved at sp + 176. The second draw routines keep s0, s1, s2
//    and ra at sp + 0, + 16, + 32 and + 48 of a 64-byte frame. The float registers they save
//    come back unchanged (the routines' constants live in host locals).
//  - The row elements' place and extent are read again for each call that uses them.
//  - Loop heads are the game's: 0x25ed08 and 0x25eee8 (A), 0x25fb20 and 0x25fca8 (B), 0x25ef78
//    and 0x25eff0, 0x25fd28 and 0x25fda0 (the second draw routines), 0x25f3c0 and 0x260318 (the
//    window set-ups), 0x25f1d8, 0x25f1f8, 0x25f278, 0x25f2e0 and 0x25f2f8 (screen B's set-up:
//    grid rows, cells, panels, cards, slots); the draws' row loops are charged on every row,
//    the first included, and not at all when `rowCount` is below 1.
//  - Every routine returns with ra zero-extended from its low 32 bits.
//  - The two drivers are in the per-instruction form over their whole code (305 and 403
//    instructions): their dialog tables at 0x437d20 (A) and 0x437db0 (B) are read at run time and
//    each word taken as a jump target. The only known addresses are the entry, the table jump
//    (0x25eab8, 0x25f8e8), A's two divide checks (0x25e954, 0x25e998, which trap on a zero
//    `rowCount`) and the return's delay slot (0x25ec30, 0x25fa60); the instructions in between
//    are not known, so the entry and the delay slot cut each driver into two stretches. The
//    frame's stretch is charged on every arrival, one unit an instruction up to the delay slot
//    (304 and 402 units from the entry); its loops (rows, panels, the grid cursor's repeated
//    step) charge each further pass one unit at the entry. A table word naming one of the
//    routine's instructions before the delay slot enters the frame's stretch there: charged from
//    that instruction, the frame runs again from its first step in the frame already open (the
//    table's cases all continue in code the frame's own paths run). A word naming the delay slot
//    charges it, gives back the frame's 0x70 bytes and continues at the address after the
//    routine; any other word is a jump there with the frame still open. At the jump s0 holds the
//    panel, s1 its index, a0 the target, v0 the table and v1 the word's address; s5 holds
//    `CardScreenState` + 0x30 through the frame. s0-s5 and ra are stored at sp + 0x00 ... 0x60.
//  - The drivers' calls stand at entry + 8 (card poll), + 16 and + 24 (closing alphas), + 32
//    (closing rows), + 40 (card check restart), + 48 and + 56 (opening alphas), + 64 (pending
//    step), then in A + 72 (Up sound), + 80 (Down sound), + 88 (confirm sound), + 96 (confirm),
//    + 104 (cancel sound), + 112 (cancel), + 120 and + 128 (panel run and work), + 136 (opening
//    rows), + 144 (window close); in B + 72 (Up or Down sound), + 80 (Left), + 88 (Right), + 96
//    (confirm sound), + 104 (confirm), + 112 (cancel sound), + 120 (cancel), + 128 (window
//    close), + 136 and + 144 (panel run and work), + 152 (opening rows).
//  - The options screen's set-up jumps through the seven words at 0x437e20 by item kind - 7, but
//    the code addresses of the blocks they lead to are not known: it is written in the plain
//    form, dispatching on the kind to its block (7 and 8 the two sliders, 9, 10, 11 and 13 the
//    four on/off settings, 12 and every other kind no value element), without reading the table;
//    it charges one unit at its entry on every call and one at the entry for each further item
//    and each pass of a setting's two-pass loop. Its 0x70-byte frame holds s0-s4 at sp + 0x00 ...
//    0x40, ra at + 0x50 and f20 at + 0x60; its calls stand at entry + 8 (labels), + 16 and + 24
//    (the two sliders), + 32, + 40, + 48 and + 56 (the four settings' loops) and + 64 (the frame
//    element). The return's delay slot (0x2602e8) has no entry of its own: no row names it. The
//    six glow words are written as six stores.
//  - The options screen's update is in the per-instruction form over its 733 instructions: its
//    four switch tables (0x437e40, 0x437e60, 0x437e80, 0x437ea0) are read at run time and each
//    word taken as a jump target. Its known addresses (the entry, the closing steps 0x2603a4,
//    0x2603b4, 0x26052c, 0x26057c, the cursor block 0x2605b8, 0x2606e4, the switches' jumps, case
//    bodies and joins, the known delay slots, the cancel test's three entries, the item loop
//    0x260924 and 0x260938, the opening test 0x260c3c, the close start 0x260cfc and 0x260d00, the
//    return 0x260e9c, the epilogue 0x260ea4 and 0x260ea8 and the return's delay slot 0x260ed0) cut
//    it into stretches, each charged on every arrival, one unit an instruction up to the next; a
//    table word inside a stretch enters it there (charged from that instruction, its step run as
//    from its first), one outside the routine is a jump there with the frame open. The close
//    start's loop body, whose address is not known, charges each further item one unit at
//    0x260d00; the loops inside a stretch (the glow loops, the element pairs) charge each further
//    pass one unit at their stretch's first address; the closing item loop goes back to 0x2603b4,
//    the active one to 0x260938. The guest registers the steps hand each other (s0-s5, s7, fp, s6,
//    v0, v1, a0, a1, a3) are kept as the game's code keeps them and are exact at every call and
//    jump. Its calls count their sites from their stretch's first address; the sliders' shared call
//    stands at 0x260a04 and the window close at 0x260e70. Its 0xa0-byte frame holds s0-s7, fp and
//    ra at sp + 0x00 ... 0x90. A cursor move with no items stops at the divide check's trap, named
//    0x2605b8 (the check's own address is not known).
//  - A cursor move of screen A with `rowCount` 0 stops at the divide check's trap; a grid move
//    of screen B whose cycle holds no row with a file stops the run, naming the driver and the
//    cursor number it started from.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- guest words and game data ----

constexpr u32 kDepthTitleA = 0x00440328, kDepthEmptyA = 0x0044032C, kDepthMarkedA = 0x00440330,
              kDepthMarkedB = 0x00440334;
constexpr u32 kFirstFormatA = 0x00437D98, kSecondFormatA = 0x004410F0;

// ---- `CardScreenState` and its records ----

constexpr u32 kTitleLeft = 0x08, kCardBuffer = 0x20, kInputLocked = 0xDD5, kStepByte = 0xDD8, kListShown = 0xDDA,
              kStepByteB = 0xDDB, kStepByteC = 0xDDC;
constexpr u32 kCloseTimer = 0x03, kWindowStep = 0x1C, kCardPictureIndex = 0x32, kCardMark = 0x40, kFileEntries = 0x90,
              kCurrentCard = 0xDD6, kCardAlpha = 0xDE0, kRowElements = 0xDF0, kPanels = 0x12F0, kRowSlot = 0x42F5;
constexpr u32 kRowStride = 160, kPanelStride = 384, kPanelCount = 28, kCardBytes = 384, kEntryBytes = 48;
constexpr u32 kPanelInUse = 90;
constexpr u32 kElementX = 16, kElementY = 20, kElementWidth = 24, kElementState = 32, kElementHighlight = 34,
              kElementDelay = 35, kElementLevel = 36, kElementAlpha = 76;
constexpr u32 kEntryPicture = 32, kEntryMarker = 36, kEntryFirst = 40, kEntrySecond = 44;

// ---- routines ----

u32 RowElement(u32 row) { return WorkBlock() + kRowElements + kRowStride * row; }
u32 Panel(u32 i) { return WorkBlock() + kPanels + kPanelStride * i; }
u32 FileEntry(u32 j, u32 card, i32 slot) {
  return j + kFileEntries + kCardBytes * card + kEntryBytes * static_cast<u32>(slot);
}

// Every panel in use (byte +90 non-zero), in index order, handed to draw from site; each pass is
// charged at head.
void DrawPanelsInUse(Context& c, u32 head, u32 site, u32 draw) {
  for (u32 i = 0; i < kPanelCount; ++i) {
    lifted::LoopHead(c, head);
    const u32 p = Panel(i);
    if (R8(p + kPanelInUse) != 0) CallArgs(c, site, draw, {p});
  }
}

// ---- screen A's list draw ----

void DrawListA(Context& c) {
  Frame frame(c, 272);
  const u32 sp = frame.Sp();
  const u32 text = sp, colour0 = sp + 32, colour1 = sp + 48, colour2 = sp + 64;
  W32(sp + 240, c.fpr[20]);
  W32(sp + 248, c.fpr[21]);
  W32(sp + 256, c.fpr[22]);
  const u32 card = R8(WorkBlock() + kCurrentCard);
  for (u32 row = 0; row < 3; ++row) {
    for (u32 k = 0; k < 3; ++k) W32(colour0 + 16 * row + 4 * k, R32(game::kListColours + 16 * row + 4 * k));
  }
  if (RS32(game::kRowCount) >= 1) {
    const u32 depth = R32(kDepthTitleA);
    for (u32 row = 0; static_cast<i32>(row) < RS32(game::kRowCount); ++row) {
      lifted::LoopHead(c, 0x0025ED08);
      const u32 e = RowElement(row);
      CallArgs(c, 0x0025ED1C, game::kBoxDrawer, {e});
      const u32 state = R8(e + kElementState);
      if ((state != 1 && state != 2) || R8(e + kElementDelay) != 0) continue;
      const u32 alpha = R32(e + kElementAlpha);
      W32(colour0 + 12, alpha);
      W32(colour1 + 12, alpha);
      W32(colour2 + 12, alpha);
      const u32 j = WorkBlock();
      const i32 slot = RS8(j + kRowSlot + 4 * row);
      const u32 entry = FileEntry(j, card, slot);
      const auto x = [&] { return FloatAdd(R32(e + kElementX), Imm(8.0f)); };
      const auto y = [&](u32 inset) { return FloatAdd(R32(e + kElementY), inset); };
      if (RS32(entry + kEntryMarker) == -1) {
        PutArgs(c, {game::kEmptyLabelA, 255, colour2});
        CallFloats(c, 0x0025EDA0, game::kTitleText, {x(), y(Imm(4.0f)), R32(kDepthEmptyA)});
      } else if (R8(j + kCardMark + 8 * card + static_cast<u32>(slot)) == 1) {
        PutArgs(c, {game::kMarkedLabelA, 255, 1, colour1});
        CallFloats(c, 0x0025EDE8, game::kTextPicture, {x(), y(Imm(4.0f)), R32(kDepthMarkedA)});
      } else {
        PutArgs(c, {entry, 255, 0, colour0});
        CallFloats(c, 0x0025EE1C, game::kTextPicture, {x(), y(Imm(4.0f)), depth});
        const auto right = [&] { return FloatSub(FloatAdd(R32(e + kElementWidth), R32(e + kElementX)), Imm(8.0f)); };
        CallArgs(c, 0x0025EE40, game::kSprintf, {text, kFirstFormatA, R32(entry + kEntryFirst)});
        PutArgs(c, {text, 255, colour2});
        CallFloats(c, 0x0025EE6C, game::kRightText, {right(), y(Imm(8.0f)), depth});
        CallArgs(c, 0x0025EE8C, game::kSprintf, {text, kSecondFormatA, R32(entry + kEntrySecond)});
        PutArgs(c, {text, 255, colour2});
        CallFloats(c, 0x0025EEC0, game::kRightText, {right(), y(Imm(20.0f)), depth});
      }
    }
  }
  DrawPanelsInUse(c, 0x0025EEE8, 0x0025EEFC, game::kDrawPanel);
}

// ---- screen B's list draw ----

void DrawListB(Context& c) {
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  const u32 colour1 = sp + 16;
  W32(sp + 176, c.fpr[20]);
  const u32 card = R8(WorkBlock() + kCurrentCard);
  for (u32 k = 0; k < 3; ++k) W32(colour1 + 4 * k, R32(game::kListColours + 16 + 4 * k));
  if (RS32(game::kRowCount) >= 1) {
    for (u32 row = 0; static_cast<i32>(row) < RS32(game::kRowCount); ++row) {
      lifted::LoopHead(c, 0x0025FB20);
      const u32 e = RowElement(row);
      CallArgs(c, 0x0025FB34, game::kBoxDrawer, {e});
      W32(colour1 + 12, R32(e + kElementAlpha));
      const u32 j = WorkBlock();
      const i32 slot = RS8(j + kRowSlot + 4 * row);
      const u32 entry = FileEntry(j, card, slot);
      const auto x = [&] { return FloatAdd(R32(e + kElementX), Imm(4.0f)); };
      const auto y = [&](u32 inset) { return FloatAdd(R32(e + kElementY), inset); };
      if (RS32(entry + kEntryMarker) == -1) {
        const u32 alpha = R32(e + kElementAlpha);
        if (alpha == 128 && R8(e + kElementHighlight) != 0) {
          PutArgs(c, {0, IntFromFloat(R32(e + kElementLevel)), 1});
        } else {
          PutArgs(c, {0, alpha, 0});
        }
        CallFloats(c, 0x0025FBC4, game::kDrawFilePicture, {x(), y(Imm(4.0f))});
      } else if (R8(j + kCardMark + 8 * card + static_cast<u32>(slot)) == 1) {
        PutArgs(c, {game::kMarkedLabelB, 255, 1, colour1});
        CallFloats(c, 0x0025FC10, game::kTextPicture, {x(), y(Imm(28.0f)), R32(kDepthMarkedB)});
      } else {
        PutArgs(c, {R32(entry + kEntryPicture), R32(e + kElementAlpha), 0});
        CallFloats(c, 0x0025FC38, game::kDrawFilePicture, {x(), y(Imm(4.0f))});
      }
    }
  }
  const u32 picture = R32(game::kPictureWord);
  if (picture != 0 && R32(picture) != 0) {
    PutArgs(c, {picture, IntFromFloat(R32(WorkBlock() + kCardAlpha + 4 * card)), 0});
    CallFloats(c, 0x0025FC94, game::kDrawFilePicture, {Imm(28.0f), Imm(232.0f)});
  }
  DrawPanelsInUse(c, 0x0025FCA8, 0x0025FCBC, game::kDrawPanel);
}

// ---- the second draw routines ----

// The row windows, the card panel and the panel icons, from the routine at entry; heads and
// sites are given as offsets from it (the two copies differ only in their addresses).
void DrawFrames(Context& c, u32 entry) {
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  W64(sp + 0, c.gpr[kS0]);
  W64(sp + 16, c.gpr[kS1]);
  W64(sp + 32, c.gpr[kS2]);
  W64(sp + 48, c.gpr[kRa]);
  if (RS32(game::kRowCount) >= 1) {
    for (u32 row = 0; static_cast<i32>(row) < RS32(game::kRowCount); ++row) {
      lifted::LoopHead(c, entry + 0x30);
      CallArgs(c, entry + 0x38, game::kFrameDrawer, {RowElement(row)});
    }
  }
  const u32 j = WorkBlock();
  const u32 card = R8(j + kCurrentCard);
  PutArgs(c,
          {card, static_cast<u32>(RS8(j + kCardPictureIndex + card)), 0, IntFromFloat(R32(j + kCardAlpha + 4 * card))});
  CallFloats(c, entry + 0x9C, game::kPanel, {Imm(28.0f), Imm(72.0f), Imm(16.0f), Imm(56.0f)});
  DrawPanelsInUse(c, entry + 0xA8, entry + 0xBC, game::kDrawIcon);
}

// ---- the card screens' drivers ----

constexpr u32 kRestoredOnClose = 0x04, kOpenTimer = 0x18, kCardStatus = 0x30, kCursorIndex = 0xDD0,
              kCursorNumber = 0xDD2, kOpenedFlag = 0xDD4, kDialogCode = 0xDD7, kRowPresent = 0x42F0;
constexpr u32 kPanelState = 0x40, kPanelRest = 0x41, kPanelUse = 0x5A;
constexpr u32 kRowState = 0x20, kRowRest = 0x21, kRowHighlight = 0x22, kRowDelay = 0x23, kRowLit = 0x2C;

// What differs between the two drivers: their addresses, the dialog table, the cursor (screen A's
// list or screen B's grid) and the call sites.
struct CardDriver {
  u32 entry, slot, table;  // slot: the return's delay slot, the last instruction
  bool grid;
  u32 poll, close_ease, close_animate, restart, open_ease, pending, move_sound[3], confirm_sound, confirm, cancel_sound,
      cancel, close_windows, panel_run, panel_work, open_animate;
};

constexpr CardDriver kDriverA{.entry = 0x0025E770, .slot = 0x0025EC30, .table = 0x00437D20, .grid = false,
                              .poll = 8, .close_ease = 16, .close_animate = 32, .restart = 40, .open_ease = 48,
                              .pending = 64, .move_sound = {72, 80, 0}, .confirm_sound = 88, .confirm = 96,
                              .cancel_sound = 104, .cancel = 112, .close_windows = 144, .panel_run = 120,
                              .panel_work = 128, .open_animate = 136};
constexpr CardDriver kDriverB{.entry = 0x0025F418, .slot = 0x0025FA60, .table = 0x00437DB0, .grid = true,
                              .poll = 8, .close_ease = 16, .close_animate = 32, .restart = 40, .open_ease = 48,
                              .pending = 64, .move_sound = {72, 80, 88}, .confirm_sound = 96, .confirm = 104,
                              .cancel_sound = 112, .cancel = 120, .close_windows = 128, .panel_run = 136,
                              .panel_work = 144, .open_animate = 152};

u32 ResultByte() { return R8(WorkBlock()); }
u32 Rem(i32 a, i32 n) { return static_cast<u32>(n == -1 ? 0 : a % n); }

// The two card alphas eased toward target by 8.0, from two sites 8 bytes apart.
void EaseAlphas(Context& c, u32 site, u32 target) {
  for (u32 k = 0; k < 2; ++k) {
    PutArgs(c, {WorkBlock() + kCardAlpha + 4 * k});
    CallFloats(c, site + 8 * k, game::kMoveToward, {target, Imm(8.0f)});
  }
}

// The eight rows animated from site; how many are afterwards in state and at rest.
u32 AnimateRows(Context& c, const CardDriver& d, u32 site, u32 state) {
  u32 count = 0;
  for (u32 i = 0; i < 8; ++i) {
    if (i != 0) lifted::LoopHead(c, d.entry);
    const u32 e = RowElement(i);
    CallArgs(c, site, game::kAnimate, {e});
    if (R8(e + kRowState) == state && R8(e + kRowRest) != 0) ++count;
  }
  return count;
}

// How a pass of a driver's frame ends: a return with its v0, or the dialog table's jump.
struct DriverExit {
  bool jump;
  u32 value;
};

DriverExit Closing(Context& c, const CardDriver& d, u32 status) {
  const u32 timer = R8(WorkBlock() + kCloseTimer);
  if (timer < 255) W8(WorkBlock() + kCloseTimer, timer + 1);
  EaseAlphas(c, d.entry + d.close_ease, 0);
  const u32 closed = AnimateRows(c, d, d.entry + d.close_animate, 2);
  const i32 card = RS8(status);
  const u32 j = WorkBlock();
  const bool done = card > 0 && R8(j + kCloseTimer) >= 16 && FloatValue(R32(j + kCardAlpha)) == 0.0f &&
                    FloatValue(R32(j + kCardAlpha + 4)) == 0.0f && closed == 8;
  if (done) {
    if (d.grid || R32(game::kReloaded) == 0) return {false, 2};
    W8(WorkBlock() + kRestoredOnClose, 1);
    return {false, ResultByte()};
  }
  if (card < 0) {
    Set(c, kA0, d.grid ? R8(status) : static_cast<u32>(card));
    CallFrom(c, d.entry + d.restart, game::kRequestCheck);
  }
  return {false, ResultByte()};
}

// Screen A's cursor moves: Up one row up, Down one row down, over `rowCount` rows with wrap.
void ListCursor(Context& c, const CardDriver& d) {
  const auto store = [](u32 k) {
    W16(WorkBlock() + kCursorIndex, k);
    W16(WorkBlock() + kCursorNumber, k + 1);
  };
  if (MenuPadHas(0x10)) {
    PlaySound(c, d.entry + d.move_sound[0], 1001);
    const i32 n = RS32(game::kRowCount), cursor = RS16(WorkBlock() + kCursorNumber);
    if (n == 0) lifted::Trap(0x0025E954);
    lifted::Divide(c.hi, c.lo, S32(static_cast<u32>(n) - 2 + static_cast<u32>(cursor)), S32(static_cast<u32>(n)), true);
    store(static_cast<u32>(c.hi));
  }
  if (MenuPadHas(0x40)) {
    PlaySound(c, d.entry + d.move_sound[1], 1001);
    const i32 n = RS32(game::kRowCount), cursor = RS16(WorkBlock() + kCursorNumber);
    if (n == 0) lifted::Trap(0x0025E998);
    lifted::Divide(c.hi, c.lo, S32(static_cast<u32>(cursor)), S32(static_cast<u32>(n)), true);
    store(static_cast<u32>(c.hi));
  }
}

// One of screen B's grid moves: the step applied, and again while the row reached has no file.
template <typename Step>
void GridMove(Context& c, const CardDriver& d, u32 site, u32 cycle, Step step) {
  PlaySound(c, site, 1001);
  const i32 from = RS16(WorkBlock() + kCursorNumber);
  i32 cursor = step(from);
  W16(WorkBlock() + kCursorNumber, static_cast<u32>(cursor));
  for (u32 passes = 1; R8(WorkBlock() + kRowPresent + 4 * static_cast<u32>(cursor)) == 0; ++passes) {
    // Only screen B's driver, 0x25f418, moves on the grid.
    if (passes >= cycle) lifted::UnknownCase(0x0025F418, static_cast<u32>(from));
    lifted::LoopHead(c, d.entry);
    cursor = step(cursor);
    W16(WorkBlock() + kCursorNumber, static_cast<u32>(cursor));
  }
  W16(WorkBlock() + kCursorIndex, static_cast<u32>(cursor - 1));
}

// Screen B's cursor moves: Up or Down between the two groups, Left and Right within one.
void GridCursor(Context& c, const CardDriver& d) {
  if (MenuPadHas(0x50)) {
    GridMove(c, d, d.entry + d.move_sound[0], 2, [](i32 n) { return static_cast<i32>(Rem(n + 3, 8)) + 1; });
  }
  if (MenuPadHas(0x80)) {
    const i32 base = RS16(WorkBlock() + kCursorNumber) < 5 ? 1 : 5;
    GridMove(c, d, d.entry + d.move_sound[1], 4, [base](i32 n) { return static_cast<i32>(Rem(n + 2, 4)) + base; });
  }
  if (MenuPadHas(0x20)) {
    const i32 base = RS16(WorkBlock() + kCursorNumber) < 5 ? 1 : 5;
    GridMove(c, d, d.entry + d.move_sound[2], 4, [base](i32 n) { return static_cast<i32>(Rem(n, 4)) + base; });
  }
}

// The close start: every row closing at once, windows 10 and 11 asked to close, `closeTimer` 1.
DriverExit CloseStart(Context& c, const CardDriver& d) {
  for (u32 i = 0; i < 8; ++i) {
    if (i != 0) lifted::LoopHead(c, d.entry);
    const u32 e = RowElement(i);
    W8(e + kRowDelay, 0);
    W8(e + kRowState, 2);
  }
  CallArgs(c, d.entry + d.close_windows, game::kCloseWindows, {10, 11});
  W8(WorkBlock() + kCloseTimer, 1);
  return {false, ResultByte()};
}

// One frame of a card screen's driver, from its first instruction.
DriverExit DriverFrame(Context& c, const CardDriver& d) {
  const u32 status = WorkBlock() + kCardStatus;
  Set(c, kS5, status);
  CallArgs(c, d.entry + d.poll, game::kCardPoll, {0});
  if (R8(WorkBlock() + kCloseTimer) != 0) return Closing(c, d, status);
  EaseAlphas(c, d.entry + d.open_ease, Imm(128.0f));
  Set(c, kA0, WorkBlock());
  CallFrom(c, d.entry + d.pending, game::kCardStep);
  const i32 pending = V0(c);
  if (pending == -1) {
    if (R8(WorkBlock() + kInputLocked) == 0) {
      if (d.grid) {
        GridCursor(c, d);
      } else {
        ListCursor(c, d);
      }
      if (MenuPadHas(0x20000000)) {
        PlaySound(c, d.entry + d.confirm_sound, 1002);
        CallFrom(c, d.entry + d.confirm, game::kConfirm);
        return {false, ResultByte()};
      }
    }
    if (R32(WorkBlock() + kOpenTimer) >= 16 && MenuPadHas(0x40000000)) {
      PlaySound(c, d.entry + d.cancel_sound, 1003);
      CallFrom(c, d.entry + d.cancel, game::kCancel);
      return CloseStart(c, d);
    }
  } else if (pending == 0) {
    if (R8(WorkBlock() + kDialogCode) != 0) {
      for (u32 i = 0; i < kPanelCount; ++i) {
        if (i != 0) lifted::LoopHead(c, d.entry);
        if (R8(Panel(i) + kPanelUse) == 0) continue;
        CallArgs(c, d.entry + d.panel_run, game::kPanelRun, {Panel(i)});
        CallArgs(c, d.entry + d.panel_work, game::kPanelWork, {Panel(i)});
        if (V0(c) != -1) return {false, ResultByte()};
        const u32 p = Panel(i);
        if (R8(p + kPanelState) != 2 || R8(p + kPanelRest) == 0) continue;
        if (R8(p + kPanelUse) != 2) {
          W8(p + kPanelUse, 0);
          continue;
        }
        const u32 code = R8(WorkBlock() + kDialogCode);
        W8(WorkBlock() + kDialogCode, 0);
        if (code - 4 >= 22) {
          W8(p + kPanelUse, 0);
          continue;
        }
        const u32 word = d.table + 4 * (code - 4);
        const u32 target = R32(word);
        Set(c, kS0, p);
        Set(c, kS1, i);
        Set(c, kA0, target);
        Set(c, kV0, d.table);
        Set(c, kV1, word);
        return {true, target};
      }
    }
  } else {
    return {false, ResultByte()};
  }
  const u32 cursor = static_cast<u32>(RS16(WorkBlock() + kCursorNumber));
  for (u32 i = 0; i < 8; ++i) {
    if (i != 0) lifted::LoopHead(c, d.entry);
    const u32 e = RowElement(i);
    if (i + 1 == cursor) {
      if (R8(WorkBlock() + kDialogCode) != 0) {
        W8(e + kRowLit, 0);
        W8(e + kRowHighlight, 1);
      } else {
        if (R8(e + kRowHighlight) == 0) W8(e + kRowHighlight, 1);
        W8(e + kRowLit, 1);
      }
    } else {
      W8(e + kRowHighlight, 0);
    }
  }
  const u32 open = RS8(WorkBlock() + kListShown) == 1 ? AnimateRows(c, d, d.entry + d.open_animate, 1) : 0;
  const bool unlocked = open == 8 && RS8(status) > 0;
  W8(WorkBlock() + kInputLocked, unlocked ? 0 : 1);
  if (unlocked) W8(WorkBlock() + kOpenedFlag, 1);
  return {false, ResultByte()};
}

// A card screen's driver: its frame, re-run from a table word that names one of its own
// instructions (charged from there), a table word naming the return's delay slot given back
// its frame and continued after the routine, any other word jumped to with the frame open.
void RunCardDriver(Context& c, const CardDriver& d) {
  Frame frame(c, 0x70);
  const u32 sp = frame.Sp();
  const u64 saved[6] = {c.gpr[kS0], c.gpr[kS1], c.gpr[kS2], c.gpr[kS3], c.gpr[kS4], c.gpr[kS5]};
  for (u32 k = 0; k < 6; ++k) W64(sp + 16 * k, saved[k]);
  W64(sp + 0x60, c.gpr[kRa]);
  const auto restore = [&] {
    c.gpr[kS0] = saved[0];
    c.gpr[kS1] = saved[1];
    c.gpr[kS5] = saved[5];
  };
  u32 at = d.entry;
  for (;;) {
    lifted::ChargeStretch(c, at, (d.slot - at) / 4);
    const DriverExit out = DriverFrame(c, d);
    if (!out.jump) {
      restore();
      Set(c, kV0, out.value);
      return;
    }
    const u32 t = out.value;
    if (lifted::EntryIndex(t, d.entry) < (d.slot - d.entry) / 4) {
      at = t;
      continue;
    }
    if (t == d.slot) {
      lifted::LoopHead(c, d.slot);
      Set(c, kSp, Sp(c) + 0x70);
      lifted::TailCall(c, d.slot + 4);
      return;
    }
    lifted::TailCall(c, t);
    return;
  }
}

// ---- screen B's set-up ----

void SetUpB(Context& c) {
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  for (u32 f = 0; f < 4; ++f) W32(sp + 160 + 8 * f, c.fpr[20 + f]);
  WriteWindowLayout(R32(game::kLayoutWord), R32(WorkBlock() + kTitleLeft), Imm(24.0f), Imm(464.0f), Imm(40.0f), 10);
  WriteWindowLayout(R32(game::kLayoutWord) + 80, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), 11);
  u32 y = Imm(116.0f), delay = 3;
  for (u32 row = 0; row < 2; ++row) {
    lifted::LoopHead(c, 0x0025F1D8);
    u32 x = Imm(164.0f);
    for (u32 column = 0; column < 4; ++column) {
      lifted::LoopHead(c, 0x0025F1F8);
      const u32 cell = WorkBlock() + kRowElements + 640 * row + kRowStride * column;
      PutArgs(c, {cell, 2, 99, 119, 0, 0, 0, delay});
      CallFloats(c, game::kSetUpB + 8, game::kElementInit, {x, y, Imm(104.0f), Imm(104.0f), Imm(4.0f)});
      W8(cell + 46, 1);
      W8(cell + 44, 0);
      W8(cell + 45, 1);
      x = FloatAdd(x, Imm(112.0f));
      delay += 3;
    }
    y = FloatAdd(y, Imm(112.0f));
  }
  for (u32 k = 0; k < kPanelCount; ++k) {
    lifted::LoopHead(c, 0x0025F278);
    W8(Panel(k) + kPanelInUse, 0);
  }
  CallArgs(c, game::kSetUpB + 16, game::kBuild, {7, 0xFFFFFFFFu});
  const u32 j = WorkBlock();
  W8(j + kStepByte, 0);
  W8(j + kStepByteB, 0);
  W8(j + kListShown, 0);
  W8(j + kStepByteC, 0);
  W8(j + kInputLocked, 1);
  for (u32 card = 0; card < 2; ++card) {
    lifted::LoopHead(c, 0x0025F2E0);
    for (u32 slot = 0; slot < 8; ++slot) {
      lifted::LoopHead(c, 0x0025F2F8);
      W32(FileEntry(WorkBlock(), card, static_cast<i32>(slot)) + kEntryMarker, 0xFFFFFFFFu);
      W8(WorkBlock() + kCardMark + 8 * card + slot, 0);
    }
  }
  CallArgs(c, game::kSetUpB + 24, game::kRoundUp, {R32(WorkBlock() + kCardBuffer), 16});
  W32(WorkBlock() + kCardBuffer, Lo(c, kV0));
  CallArgs(c, game::kSetUpB + 32, game::kCardRequest, {R8(WorkBlock() + kCurrentCard) + 1, Lo(c, kV0)});
  W32(WorkBlock() + kCardBuffer, Lo(c, kV0));
  CallArgs(c, game::kSetUpB + 40, game::kInputReset, {0});
  Set(c, kV0, 1);
}

// ---- the options screen's set-up ----

constexpr u32 kOptionsInputLocked = 0x4325, kCursorMoved = 0x4326, kItemKind = 0x4327, kItemElements = 0x4330,
              kFrameElement = 0x4CD0, kItemGlow = 0x4D70, kAssignCursor = 0x4D90, kAssignCursorNumber = 0x4D92;

// A `MenuElement` of the options screen through the element set-up from site.
void OptionsElement(Context& c, u32 site, u32 e, u32 x, u32 y, u32 width, u32 height, u32 first, u32 second, u32 third,
                    u32 delay) {
  PutArgs(c, {e, first, second, third, 255, 134, 45, delay});
  CallFloats(c, site, game::kElementInit, {x, y, width, height, Imm(4.0f)});
}

void SetUpOptions(Context& c) {
  Frame frame(c, 0x70);
  const u32 sp = frame.Sp();
  for (u32 k = 0; k < 5; ++k) W64(sp + 16 * k, c.gpr[kS0 + k]);
  W64(sp + 0x50, c.gpr[kRa]);
  W32(sp + 0x60, c.fpr[20]);
  lifted::LoopHead(c, game::kOptionsSetUp);
  WriteWindowLayout(R32(game::kLayoutWord), R32(WorkBlock() + kTitleLeft), Imm(24.0f), Imm(464.0f), Imm(40.0f), 10);
  u32 y = Imm(56.0f), delay = 3;
  if (RS32(game::kItemCount) > 0) {
    for (u32 i = 0; static_cast<i32>(i) < RS32(game::kItemCount); ++i) {
      if (i != 0) lifted::LoopHead(c, game::kOptionsSetUp);
      OptionsElement(c, game::kOptionsSetUp + 8, WorkBlock() + kItemElements + kRowStride * i, Imm(16.0f), y,
                     Imm(180.0f), Imm(24.0f), 5, 125, 150, delay);
      const u32 kind = R8(WorkBlock() + kItemKind + i);
      if (kind == 7 || kind == 8) {
        const u32 slider = WorkBlock() + (kind == 7 ? 0x46F0 : 0x4760);
        PutArgs(c, {slider, 2, 99, 119, 0, delay});
        CallFloats(c, game::kOptionsSetUp + (kind == 7 ? 16 : 24), game::kSpriteSetUp,
                   {Imm(204.0f), y, Imm(208.0f), Imm(24.0f), Imm(16.0f), Imm(8.0f), Imm(129.0f), Imm(10.0f)});
      } else if (kind >= 9 && kind <= 13 && kind != 12) {
        const u32 setting = kind == 13 ? 3 : kind - 9;
        const u32 pair = 0x47D0 + 0x140 * setting;
        for (u32 pass = 0; pass < 2; ++pass) {
          lifted::LoopHead(c, game::kOptionsSetUp);
          const u32 x = pass == 0 ? Imm(204.0f) : (setting == 0 ? Imm(320.0f) : Imm(310.0f));
          const u32 width = setting != 0 ? Imm(102.0f) : (pass == 0 ? Imm(112.0f) : Imm(92.0f));
          OptionsElement(c, game::kOptionsSetUp + 32 + 8 * setting, WorkBlock() + pair + kRowStride * pass, x, y, width,
                         Imm(24.0f), 2, 99, 119, delay);
        }
      }
      delay += 3;
      y = FloatAdd(y, Imm(32.0f));
    }
  }
  OptionsElement(c, game::kOptionsSetUp + 64, WorkBlock() + kFrameElement, Imm(16.0f), Imm(396.0f), Imm(608.0f),
                 Imm(32.0f), 5, 125, 150, delay);
  const u32 j = WorkBlock();
  W8(j + kCursorMoved, 1);
  W16(j + kAssignCursor, 0);
  W16(j + kAssignCursorNumber, 1);
  W8(j + kOptionsInputLocked, 1);
  for (u32 k = 6; k-- > 0;) W32(WorkBlock() + kItemGlow + 4 * k, 0);
  Set(c, kV0, 1);
}

// ---- the options screen's update ----

constexpr u32 kUpdateSlot = 0x00260ED0;
constexpr u32 kSwitchTable1 = 0x00437E40, kSwitchTable2 = 0x00437E60, kSwitchTable3 = 0x00437E80,
              kSwitchTable4 = 0x00437EA0;
constexpr u32 kExitCode = 0x10, kOptionsCursorIndex = 0x4320, kOptionsCursorNumber = 0x4322, kOptionsOpened = 0x4324;
constexpr u32 kSliderA = 0x46F0, kSliderB = 0x4760;

// The named addresses of the update routine, which cut it into its stretches.
bool UpdateNamed(u32 t) {
  switch (t) {
    case game::kOptionsScreenUpdate:
    case 0x002603A4:
    case 0x002603B4:
    case 0x0026042C:
    case 0x00260434:
    case 0x0026044C:
    case 0x00260464:
    case 0x00260490:
    case 0x002604C0:
    case 0x002604F0:
    case 0x00260518:
    case 0x0026052C:
    case 0x0026057C:
    case 0x002605B8:
    case 0x002606E4:
    case 0x00260700:
    case 0x00260710:
    case 0x00260714:
    case 0x00260718:
    case 0x0026079C:
    case 0x00260804:
    case 0x002608B8:
    case 0x002608E4:
    case 0x002608E8:
    case 0x002608EC:
    case 0x00260924:
    case 0x00260938:
    case 0x002609C0:
    case 0x002609D0:
    case 0x002609D4:
    case 0x002609D8:
    case 0x002609EC:
    case 0x002609F0:
    case 0x00260A04:
    case 0x00260A10:
    case 0x00260A14:
    case 0x00260A94:
    case 0x00260A98:
    case 0x00260B1C:
    case 0x00260B20:
    case 0x00260BA4:
    case 0x00260BA8:
    case 0x00260C00:
    case 0x00260C28:
    case 0x00260C2C:
    case 0x00260C3C:
    case 0x00260CFC:
    case 0x00260D00:
    case 0x00260D5C:
    case 0x00260D64:
    case 0x00260D78:
    case 0x00260D94:
    case 0x00260DD0:
    case 0x00260E08:
    case 0x00260E34:
    case 0x00260E38:
    case 0x00260E68:
    case 0x00260E9C:
    case 0x00260EA4:
    case 0x00260EA8:
    case 0x00260ED0:
      return true;
    default:
      return false;
  }
}

// The guest registers the update routine's steps hand each other.
struct UpdateRegs {
  u32 s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s7 = 0, fp = 0, s6 = 0;
  u32 v0 = 0, v1 = 0, a0 = 0, a1 = 0, a3 = 0;
};

u32 CursorKind() { return R8(WorkBlock() + 0x4326 + static_cast<u32>(RS16(WorkBlock() + kOptionsCursorNumber))); }

// The callee-saved registers the steps keep, as the guest holds them at a call.
void SyncRegs(Context& c, const UpdateRegs& r) {
  Set(c, kS0, r.s0);
  Set(c, kS1, r.s1);
  Set(c, kS2, r.s2);
  Set(c, kS3, r.s3);
  Set(c, kS4, r.s4);
  Set(c, kS5, r.s5);
  Set(c, kS6, r.s6);
  Set(c, kS7, r.s7);
  Set(c, kFp, r.fp);
}

void CallElement(Context& c, const UpdateRegs& r, u32 site, u32 target, u32 e) {
  SyncRegs(c, r);
  CallArgs(c, site, target, {e});
}

// The element offset of item i, with the three-operand multiply's LO and HI.
u32 ItemOffset(Context& c, u32 i) {
  lifted::Multiply(c.hi, c.lo, i, kRowStride, true, false);
  return kItemElements + static_cast<u32>(c.lo);
}

// A slider byte moved by the pad: Left lowers it down to 1, Right or confirm raises it up to 127.
void SliderInput(Context& c, const UpdateRegs& r, u32 body, u32 byte) {
  if (MenuPadHas(0x80)) {
    SyncRegs(c, r);
    PlaySound(c, body + 8, 1012);
    if (R8(byte) >= 2) W8(byte, R8(byte) - 1);
  }
  if (MenuPadHas(0x20000020)) {
    SyncRegs(c, r);
    PlaySound(c, body + 16, 1012);
    if (R8(byte) < 127) W8(byte, R8(byte) + 1);
  }
}

// A choice pair's display: the chosen element's highlight started when it is 0, the other's
// cleared, then both lit by the cursor kind and animated, first the lower address.
void PairHead(UpdateRegs& r, u32 pair, u32 kind, bool chosen_second) {
  const u32 w = WorkBlock();
  const u32 chosen = w + pair + (chosen_second ? kRowStride : 0);
  const u32 other = w + pair + (chosen_second ? 0 : kRowStride);
  if (R8(chosen + kRowHighlight) == 0) W8(chosen + kRowHighlight, 1);
  W8(other + kRowHighlight, 0);
  r.s3 = r.s1 + 1;
  r.s5 = r.s2 + 1;
  r.s4 = r.a3 == kind ? 1 : 0;
  r.s1 = 1;
  r.s2 = pair;
}
void PairLoop(Context& c, UpdateRegs& r, u32 body) {
  for (bool first = true;; first = false) {
    if (!first) lifted::LoopHead(c, body);
    r.s1 -= 1;
    const u32 e = WorkBlock() + r.s2;
    W8(e + kRowLit, r.s4);
    r.s0 = e;
    CallElement(c, r, body + 8, game::kAnimate, e);
    r.s2 += kRowStride;
    if (static_cast<i32>(r.s1) < 0) break;
  }
}

// The close start's setting of an element pair: start delay 0, then closing.
void ClosePair(Context& c, u32 body, u32 pair) {
  for (u32 k = 0; k < 2; ++k) {
    if (k != 0) lifted::LoopHead(c, body);
    const u32 e = WorkBlock() + pair + kRowStride * k;
    W8(e + kRowDelay, 0);
    W8(e + kRowState, 2);
  }
}

// The close start's end: the frame element closing, window 10 asked to close, `closeTimer` 1.
void CloseTail(Context& c, const UpdateRegs& r) {
  W8(r.fp + kRowState, 2);
  SyncRegs(c, r);
  CallArgs(c, 0x00260E70, game::kCloseWindows, {10, 10});
  W8(WorkBlock() + kCloseTimer, 1);
}

// The steps of the update routine, one a stretch: each runs as from its stretch's first
// instruction and names where the routine goes on (kUpdateSlot + 4: returned with v0, for a
// return, or dispatched, for a jump out). The close start's loop body, which no address names,
// is the pseudo-address kCloseBody.
constexpr u32 kCloseBody = 0x00260D00 + 2;
constexpr u32 kReturned = 0xFFFFFFFF;

u32 UpdateStep(Context& c, UpdateRegs& r, u32 at, u32& jump) {
  const u32 w = WorkBlock();
  const i32 n = ItemCount();
  switch (at) {
    case game::kOptionsScreenUpdate:
      r.fp = w + kFrameElement;
      r.s6 = R32(game::kRecordWord) + 0x200;
      return R8(w + kCloseTimer) == 0 ? 0x2605B8 : 0x2603A4;
    case 0x2603A4: {
      const u32 t = R8(w + kCloseTimer);
      if (t < 255) W8(w + kCloseTimer, t + 1);
      r.s7 = 0;
      r.s1 = 0;
      return n <= 0 ? 0x26052C : 0x2603B4;
    }
    case 0x2603B4: {
      const u32 e = w + ItemOffset(c, r.s1);
      r.s0 = e;
      CallElement(c, r, 0x2603BC, game::kAnimate, e);
      if (R8(e + kRowState) == 2 && R8(e + kRowRest) != 0) r.s7 += 1;
      const u32 k = R8(WorkBlock() + kItemKind + r.s1) - 7;
      r.s3 = r.s1 + 1;
      if (k >= 7) return 0x260518;
      r.v0 = kSwitchTable1;
      r.v1 = kSwitchTable1 + 4 * k;
      r.a0 = R32(r.v1);
      return 0x26042C;
    }
    case 0x26042C:
    case 0x260710:
    case 0x2609D0:
    case 0x260D5C:
      jump = r.a0;
      return 0;
    case 0x260434:
    case 0x26044C:
      CallElement(c, r, at + 8, game::kSpriteAnimate, w + (at == 0x260434 ? kSliderA : kSliderB));
      return 0x260518;
    case 0x260464:
    case 0x260490:
    case 0x2604C0:
    case 0x2604F0: {
      const u32 pair = at == 0x260464 ? 0x47D0 : at == 0x260490 ? 0x4910 : at == 0x2604C0 ? 0x4A50 : 0x4B90;
      for (u32 k = 0; k < 2; ++k) {
        if (k != 0) lifted::LoopHead(c, at);
        CallElement(c, r, at + 8, game::kAnimate, WorkBlock() + pair + kRowStride * k);
      }
      return 0x260518;
    }
    case 0x260518:
      r.s1 = r.s3;
      return static_cast<i32>(r.s1) < n ? 0x2603B4 : 0x26052C;
    case 0x26052C:
      CallElement(c, r, 0x260534, game::kAnimate, r.fp);
      for (u32 i = 0; static_cast<i32>(i) < ItemCount(); ++i) {
        if (i != 0) lifted::LoopHead(c, at);
        SyncRegs(c, r);
        PutArgs(c, {WorkBlock() + kItemGlow + 4 * i});
        CallFloats(c, 0x26053C, game::kMoveToward, {0, Imm(16.0f)});
      }
      return 0x26057C;
    case 0x26057C:
      if (R8(w + kCloseTimer) < 16 || static_cast<i32>(r.s7) != n) {
        r.v0 = R8(w);
      } else {
        const u32 code = R8(w + kExitCode);
        r.v0 = code != 0 ? code : 1;
      }
      return 0x260EA4;
    case 0x2605B8: {
      if (R8(w + kOptionsInputLocked) != 0) {
        r.v1 = w;
        return 0x2608E8;
      }
      if (MenuPadHas(0x10)) {
        SyncRegs(c, r);
        PlaySound(c, 0x2605C0, 1001);
        W8(WorkBlock() + kCursorMoved, 1);
        const i32 count = ItemCount();
        if (count == 0) lifted::Trap(0x2605B8);
        const i32 cursor = RS16(WorkBlock() + kOptionsCursorNumber);
        lifted::Divide(c.hi, c.lo, S32(static_cast<u32>(cursor + count - 2)), S32(static_cast<u32>(count)), true);
        W16(WorkBlock() + kOptionsCursorIndex, static_cast<u32>(c.hi));
        W16(WorkBlock() + kOptionsCursorNumber, static_cast<u32>(c.hi) + 1);
      }
      if (MenuPadHas(0x40)) {
        SyncRegs(c, r);
        PlaySound(c, 0x2605C8, 1001);
        W8(WorkBlock() + kCursorMoved, 1);
        const i32 count = ItemCount();
        if (count == 0) lifted::Trap(0x2605B8);
        const i32 cursor = RS16(WorkBlock() + kOptionsCursorNumber);
        lifted::Divide(c.hi, c.lo, S32(static_cast<u32>(cursor)), S32(static_cast<u32>(count)), true);
        W16(WorkBlock() + kOptionsCursorIndex, static_cast<u32>(c.hi));
        W16(WorkBlock() + kOptionsCursorNumber, static_cast<u32>(c.hi) + 1);
      }
      if (R8(WorkBlock() + kCursorMoved) != 0) {
        const i32 kind = static_cast<i32>(CursorKind());
        SyncRegs(c, r);
        if (kind < 9 && kind >= 7) {
          CallArgs(c, 0x2605D0, game::kSetKeyRepeat, {4, 20, 1});
          CallArgs(c, 0x2605D8, game::kSetKeyRepeat, {8, 20, 1});
        } else {
          CallArgs(c, 0x2605E0, game::kSetKeyRepeat, {4, 0xFFFFFFFFu, 0xFFFFFFFFu});
          CallArgs(c, 0x2605E8, game::kSetKeyRepeat, {8, 0xFFFFFFFFu, 0xFFFFFFFFu});
        }
        W8(WorkBlock() + kCursorMoved, 0);
      }
      return 0x2606E4;
    }
    case 0x2606E4:
      r.v0 = 0x00430000;
      r.v1 = CursorKind() - 7;
      return r.v1 >= 7 ? 0x2608E4 : 0x260700;
    case 0x260700:
      r.v0 = kSwitchTable2;
      r.v1 = kSwitchTable2 + 4 * r.v1;
      r.a0 = R32(r.v1);
      return 0x260710;
    case 0x260714:
      return 0x260718;
    case 0x260718:
      SliderInput(c, r, at, r.s6);
      SyncRegs(c, r);
      CallArgs(c, 0x260730, game::kSoundCommand, {1, 0x30, (R8(r.s6) << 7) + R8(r.s6)});
      r.v1 = WorkBlock();
      return 0x2608E8;
    case 0x26079C:
      SliderInput(c, r, at, r.s6 + 1);
      return 0x2608E4;
    case 0x260804: {
      if (!MenuPadHas(0x200000A0)) return 0x2608E4;
      SyncRegs(c, r);
      PlaySound(c, 0x26080C, 1001);
      const u32 kind = CursorKind();
      u32 byte = 0;
      if (kind == 10) {
        byte = r.s6 + 3;
      } else if (kind < 11) {
        if (kind == 9) byte = r.s6 + 2;
      } else if (kind == 11) {
        byte = r.s6 + 4;
      } else if (kind == 13) {
        byte = R32(game::kRecordWord) + 0x60;
      }
      if (byte == 0) {
        r.v1 = WorkBlock();
        r.v0 = R32(r.v1 + kOpenTimer);
        return 0x2608EC;
      }
      W8(byte, R8(byte) == 0 ? 1 : 0);
      return 0x2608E4;
    }
    case 0x2608B8:
      if (MenuPadHas(0x20000000)) {
        SyncRegs(c, r);
        PlaySound(c, 0x2608C0, 1002);
        W8(WorkBlock() + kExitCode, 6);
        return 0x260CFC;
      }
      return 0x2608E4;
    case 0x2608E4:
      r.v1 = w;
      return 0x2608E8;
    case 0x2608E8:
      r.v0 = R32(r.v1 + kOpenTimer);
      return 0x2608EC;
    case 0x2608EC:
      if (r.v0 >= 16 && MenuPadHas(0x40000000)) {
        SyncRegs(c, r);
        PlaySound(c, 0x2608F4, 1003);
        r.v0 = static_cast<u32>(ItemCount());
        return 0x260D00;
      }
      return 0x260924;
    case 0x260924:
      r.s7 = 0;
      r.s2 = 1;
      r.s1 = 0;
      return n <= 0 ? 0x260C3C : 0x260938;
    case 0x260938: {
      const u32 e = w + ItemOffset(c, r.s1);
      r.s0 = e;
      if (static_cast<i32>(r.s2) == RS16(w + kOptionsCursorNumber)) {
        if (R8(e + kRowHighlight) == 0) W8(e + kRowHighlight, 1);
      } else {
        W8(e + kRowHighlight, 0);
      }
      CallElement(c, r, 0x260940, game::kAnimate, e);
      if (R8(e + kRowState) == 1 && R8(e + kRowRest) != 0) r.s7 += 1;
      r.s5 = r.s2 + 1;
      r.a1 = WorkBlock() + kItemKind;
      r.a0 = R8(r.a1 + r.s1);
      r.a3 = CursorKind();
      r.v1 = r.a0 - 7;
      r.s3 = r.s1 + 1;
      if (r.v1 >= 7) return 0x260C28;
      r.v0 = 0x00430000;
      return 0x2609C0;
    }
    case 0x2609C0:
      r.v0 = kSwitchTable3;
      r.v1 = kSwitchTable3 + 4 * r.v1;
      r.a0 = R32(r.v1);
      return 0x2609D0;
    case 0x2609D4:
      return 0x2609D8;
    case 0x2609D8:
    case 0x2609F0:
      r.s5 = r.s2 + 1;
      r.v0 = R8(r.s6 + (at == 0x2609D8 ? 0 : 1));
      r.s3 = r.s1 + 1;
      r.a0 = w + (at == 0x2609D8 ? kSliderA : kSliderB);
      return 0x260A04;
    case 0x2609EC:
      r.a0 = w + kSliderA;
      return 0x2609F0;
    case 0x260A04:
      W32(r.a0 + 0x34, r.v0);
      CallElement(c, r, 0x260A04, game::kSpriteAnimate, r.a0);
      r.v0 = static_cast<u32>(ItemCount());
      return 0x260C2C;
    case 0x260A10:
    case 0x260A94:
    case 0x260B1C:
    case 0x260BA4:
      r.v0 = static_cast<u32>(n);
      return at + 4;
    case 0x260A14:
    case 0x260A98:
    case 0x260B20: {
      const u32 pair = at == 0x260A14 ? 0x47D0 : at == 0x260A98 ? 0x4910 : 0x4A50;
      const u32 kind = at == 0x260A14 ? 9 : at == 0x260A98 ? 10 : 11;
      const bool set = at == 0x260A14 ? RS8(r.s6 + 2) != 0 : at == 0x260A98 ? R8(r.s6 + 3) != 0 : RS8(r.s6 + 4) != 0;
      PairHead(r, pair, kind, kind == 9 ? set : !set);
      PairLoop(c, r, at);
      r.v0 = static_cast<u32>(ItemCount());
      return 0x260C2C;
    }
    case 0x260BA8:
      PairHead(r, 0x4B90, 13, RS8(R32(game::kRecordWord) + 0x60) != 0);
      return 0x260C00;
    case 0x260C00:
      PairLoop(c, r, at);
      return 0x260C28;
    case 0x260C28:
      r.v0 = static_cast<u32>(n);
      return 0x260C2C;
    case 0x260C2C:
      r.s1 = r.s3;
      r.s2 = r.s5;
      return static_cast<i32>(r.s1) < static_cast<i32>(r.v0) ? 0x260938 : 0x260C3C;
    case 0x260C3C: {
      CallElement(c, r, 0x260C44, game::kAnimate, r.fp);
      if (R8(r.fp + kRowState) == 1 && R8(r.fp + kRowRest) != 0) {
        r.s7 += 1;
        for (r.s2 = 0; static_cast<i32>(r.s2) < ItemCount(); ++r.s2) {
          if (r.s2 != 0) lifted::LoopHead(c, at);
          const bool cursor = static_cast<i32>(r.s2) == RS16(WorkBlock() + kOptionsCursorIndex);
          SyncRegs(c, r);
          PutArgs(c, {WorkBlock() + kItemGlow + 4 * r.s2});
          CallFloats(c, 0x260C4C, game::kMoveToward, {cursor ? Imm(128.0f) : 0, Imm(16.0f)});
        }
      }
      const bool open = static_cast<i32>(r.s7) == ItemCount() + 1;
      W8(WorkBlock() + kOptionsInputLocked, open ? 0 : 1);
      if (open) W8(WorkBlock() + kOptionsOpened, 1);
      return 0x260E9C;
    }
    case 0x260CFC:
      r.v0 = static_cast<u32>(n);
      return 0x260D00;
    case 0x260D00:
      r.s1 = 0;
      if (static_cast<i32>(r.v0) <= 0) {
        CloseTail(c, r);
        return 0x260E9C;
      }
      return kCloseBody;
    case kCloseBody: {
      const u32 e = w + ItemOffset(c, r.s1);
      W8(e + kRowState, 2);
      W8(e + kRowDelay, 0);
      const u32 k = R8(w + kItemKind + r.s1) - 7;
      r.s3 = r.s1 + 1;
      if (k >= 7) return 0x260E68;
      r.v0 = kSwitchTable4;
      r.v1 = kSwitchTable4 + 4 * k;
      r.a0 = R32(r.v1);
      return 0x260D5C;
    }
    case 0x260D64:
    case 0x260D78: {
      const u32 e = w + (at == 0x260D64 ? kSliderA : kSliderB);
      W8(e + 0x30, 2);
      W8(e + 0x32, 0);
      return 0x260E68;
    }
    case 0x260D94:
      ClosePair(c, at, 0x47D0);
      return 0x260E68;
    case 0x260DD0:
      ClosePair(c, at, 0x4910);
      return 0x260E68;
    case 0x260E08:
      ClosePair(c, at, 0x4A50);
      return 0x260E34;
    case 0x260E34:
      return 0x260E38;
    case 0x260E38:
      ClosePair(c, at, 0x4B90);
      return 0x260E68;
    case 0x260E68:
      r.s1 = r.s3;
      if (static_cast<i32>(r.s1) < ItemCount()) return kCloseBody;
      CloseTail(c, r);
      return 0x260E9C;
    case 0x260E9C:
      r.v0 = R8(w);
      r.v1 = w;
      return 0x260EA4;
    case 0x260EA4:
      return 0x260EA8;
    case 0x260EA8:
      return kReturned;
    default:
      return kReturned;
  }
}

void RunUpdate(Context& c) {
  Frame frame(c, 0xA0);
  const u32 sp = frame.Sp();
  const u64 saved[8] = {c.gpr[kS0], c.gpr[kS1], c.gpr[kS2], c.gpr[kS3], c.gpr[kS4], c.gpr[kS5], c.gpr[kS6], c.gpr[kS7]};
  const u64 saved_fp = c.gpr[kFp];
  for (u32 k = 0; k < 8; ++k) W64(sp + 16 * k, saved[k]);
  W64(sp + 0x80, saved_fp);
  W64(sp + 0x90, c.gpr[kRa]);
  const auto restore = [&] {
    for (u32 k = 0; k < 8; ++k) c.gpr[kS0 + k] = saved[k];
    c.gpr[kFp] = saved_fp;
  };
  UpdateRegs r;
  StretchEntry entry;
  u32 at = game::kOptionsScreenUpdate;
  for (;;) {
    if (at == kCloseBody) {
      lifted::LoopHead(c, 0x00260D00);
    } else {
      entry.Charge(c, at, NextNamed(at, kUpdateSlot + 4, UpdateNamed));
    }
    if (at == kUpdateSlot) {
      SyncRegs(c, r);
      Set(c, kSp, Sp(c) + 0xA0);
      lifted::TailCall(c, kUpdateSlot + 4);
      return;
    }
    u32 jump = 0;
    const u32 next = UpdateStep(c, r, at, jump);
    if (next == kReturned) {
      restore();
      Set(c, kV0, r.v0);
      Set(c, kV1, r.v1);
      return;
    }
    if (next != 0) {
      at = next;
      continue;
    }
    SyncRegs(c, r);
    Set(c, kA0, r.a0);
    Set(c, kV0, r.v0);
    Set(c, kV1, r.v1);
    if (!entry.Jump(jump, game::kOptionsScreenUpdate, kUpdateSlot + 4, UpdateNamed, at)) {
      lifted::TailCall(c, jump);
      return;
    }
  }
}

// ---- the window set-ups ----

// The loop of the family: for j below count, the layout record j is handed to the window
// constructor when j is below limit and `windowStep` is first + stride * j.
void CreateWindows(Context& c, u32 entry, u32 head, i32 count, i32 limit, i32 first, i32 stride) {
  for (i32 j = 0; j < count; ++j) {
    lifted::LoopHead(c, head);
    const i32 step = RS32(WorkBlock() + kWindowStep);
    if (j < limit && step == first + stride * j) {
      CallArgs(c, entry + 8, game::kWindow, {R32(game::kLayoutWord) + 80 * static_cast<u32>(j)});
    }
  }
  Set(c, kV0, 0);
}

}  // namespace

// The per-frame driver of screen A: card poll, pending card work and dialogs, the list cursor,
// confirm and cancel, opening and closing, and the restored-load report at the end of closing.
void F_0025E770(lifted::Context& c) {
  RunCardDriver(c, kDriverA);
  c.gpr[kRa] = Lo(c, kRa);
}

// The list draw of screen A: row boxes, titles, numbers and labels, then the panels in use.
void F_0025EC38(lifted::Context& c) {
  DrawListA(c);
  c.gpr[kRa] = Lo(c, kRa);
}

// The second draw routine of screen A.
void F_0025EF48(lifted::Context& c) {
  DrawFrames(c, 0x0025EF48);
  c.gpr[kRa] = Lo(c, kRa);
}

// The idle handler of screen A.
void F_0025F030(lifted::Context& c) {
  Set(c, kV0, 1);
  c.gpr[kRa] = Lo(c, kRa);
}

// The set-up of screen B: its two window layouts, the 2 x 4 grid of cells before their opening,
// the panels freed and panel 7 prepared, both cards' slots emptied, the card buffer registered
// and the menu input read.
void F_0025F038(lifted::Context& c) {
  SetUpB(c);
  c.gpr[kRa] = Lo(c, kRa);
}

// The window set-up of screen B: the title bar at `windowStep` 5, the bottom bar at 11.
void F_0025F3A0(lifted::Context& c) {
  {
    Frame frame(c, 64);
    CreateWindows(c, game::kWindowsB, 0x0025F3C0, 11, 2, 5, 6);
  }
  c.gpr[kRa] = Lo(c, kRa);
}

// The per-frame driver of screen B: as screen A's, with the grid cursor that skips empty cells.
void F_0025F418(lifted::Context& c) {
  RunCardDriver(c, kDriverB);
  c.gpr[kRa] = Lo(c, kRa);
}

// The list draw of screen B: cell boxes, file pictures, empty-slot pictures and labels, the current
// game's picture, then the panels in use.
void F_0025FA68(lifted::Context& c) {
  DrawListB(c);
  c.gpr[kRa] = Lo(c, kRa);
}

// The second draw routine of screen B.
void F_0025FCF8(lifted::Context& c) {
  DrawFrames(c, 0x0025FCF8);
  c.gpr[kRa] = Lo(c, kRa);
}

// The idle handler of screen B.
void F_0025FDE0(lifted::Context& c) {
  Set(c, kV0, 1);
  c.gpr[kRa] = Lo(c, kRa);
}

// The set-up of the options screen: its title layout, each item's label and value elements, the
// frame element, the flags and the glow words.
void F_0025FDE8(lifted::Context& c) {
  SetUpOptions(c);
  c.gpr[kRa] = Lo(c, kRa);
}

// The window set-up of the options screen: the title bar at `windowStep` 5 unless closing.
void F_002602F0(lifted::Context& c) {
  {
    Frame frame(c, 48);
    const u32 j = WorkBlock();
    const u32 closing = R8(j + kCloseTimer);
    if (closing != 0) {
      Set(c, kV0, j);
      Set(c, kV1, closing);
    } else {
      CreateWindows(c, game::kWindowsOptions, 0x00260318, 32, 1, 5, 3);
    }
  }
  c.gpr[kRa] = Lo(c, kRa);
}

// The per-frame update of the options screen: opening, the cursor, each item's input and
// display, the glow, closing and the screen's result.
void F_00260360(lifted::Context& c) {
  RunUpdate(c);
  c.gpr[kRa] = Lo(c, kRa);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0025E770, F_0025E770, nullptr, 1224},
    {0x0025EC38, F_0025EC38, nullptr, 784},
    {0x0025EF48, F_0025EF48, nullptr, 232},
    {0x0025F030, F_0025F030, nullptr, 8},
    {0x0025F038, F_0025F038, nullptr, 872},
    {0x0025F3A0, F_0025F3A0, nullptr, 120},
    {0x0025F418, F_0025F418, nullptr, 1616},
    {0x0025FA68, F_0025FA68, nullptr, 656},
    {0x0025FCF8, F_0025FCF8, nullptr, 232},
    {0x0025FDE0, F_0025FDE0, nullptr, 8},
    {0x0025FDE8, F_0025FDE8, nullptr, 1288},
    {0x002602F0, F_002602F0, nullptr, 112},
    {0x00260360, F_00260360, nullptr, 2936},
};
// clang-format on
