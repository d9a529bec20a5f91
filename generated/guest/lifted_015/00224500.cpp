// Record list screen 6's purchase and sale confirmations, the list panels and the submenu
// launchers with their nested frame loops (guest 0x224500-0x2276c7): the purchase confirmation
// 0x224500 and the sale confirmation 0x2246d0 (called through the dialog callback word
// 0x421970); the balance panel (0x224ab8 ... 0x224f30, record at 0x4415e4), the part name panel
// (0x224f40 ... 0x2254c8, record at 0x4415e8), the part price panel (0x2254d8 ... 0x225ab0,
// record at 0x4415ec) and the comparison mark panel (0x225ac0 ... 0x226288, record at 0x4415f0),
// each a menu object of MenuObjectTable; and submenu launchers 1 and 2 (launch entry, init, pass-A and
// pass-B screen handlers, state words 0x440d7c and 0x440d80), launcher 3's launch entry and init (state
// word 0x440d84) and the three nested submenu frame loops.
//
// How these functions are written:
//  - Plain form; the two layers of a panel's draw each have their own call sites. The mark fill
//    0x226288 is the exception (below).
//  - Every loop has no named head and charges one unit a pass at its routine's entry: the sale's
//    assembly loop, the mark draw's row loop and the nested frame loops (one unit a cycle, the
//    first included).
//  - The mark fill 0x226288 is in the per-instruction form: it jumps through the game's 14-word
//    table at 0x4364b0. Its named addresses are its entry, the category-0 case (the table's word
//    for category 0, read at run time), that case's return address (case + 8) and the common
//    ending 0x2264d0; they cut it into stretches charged one unit an instruction. The entry
//    stretch runs up to the next named address; the category-0 case is its call (2 units), the
//    step after the call jumps to the ending (1 unit), and the ending (4 units) loads ra back
//    from sp+0 of the 16-byte frame and returns. A table word past the routine is a jump there;
//    a word that lands in the case code of categories 1 to 13 (any other instruction after the
//    category-0 case) stops the run, lifted::UnknownCase(0x226288, category): that code is
//    not known. A word inside the entry stretch enters it there.
//  - The launch entries 0x2264e0, 0x226bd8 and 0x2272c8 set a0 = 0 and continue into their init, which
//    follows them, as a jump (lifted::TailCall); the mark panel's creator continues into the mark
//    fill the same way.
//  - Where what the game's code does is not known: a panel creator whose slot request is refused
//    (a negative or out-of-table slot) returns having written nothing; one whose menu heap gives
//    no block clears the three handler words it stored and returns; the balance panel's close
//    request and the name and price panels' setters with no panel (pointer word 0) write nothing
//    and leave v0 = 1 and v1 = 0 (close request) or v0 = 0 (setters). A launcher init that finds
//    no free screen slot stops the run (lifted::UnknownCase, init, the slot's -1), and one whose
//    heap gives no block likewise (index 0). The sale of a category-14 part whose data has no
//    entry of type 3 stops the run (lifted::UnknownCase(0x2246d0, the search's answer)), as does
//    a sale in a category outside 0 to 14 (index = the category), before the assemblies are
//    touched.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The menu object table, the screen slots and the menu's words.
constexpr u32 kPartBlockBytes = 144;
constexpr u32 kFormat = 0x00440D78;

// Float bit patterns of the instructions.
constexpr u32 kZeroF = 0x00000000, kOneF = 0x3F800000, k128F = 0x43000000, k210F = 0x43520000;
constexpr u32 k8F = 0x41000000, k12F = 0x41400000, k16F = 0x41800000, k24F = 0x41C00000;

// ---- small shared pieces ----

bool Is128(u32 f) { return FloatEqual(f, k128F); }
// x - d when that is above 0.0, else 0.0.
// x + d when that is below 128.0, else 128.0.
u32 StepUp(u32 x, u32 d) {
  const u32 v = FloatAdd(x, d);
  return FloatBelow(v, k128F) ? v : k128F;
}
// The low byte of the doubleword at a replaced by 0x48 (the text's ALPHA selectors).
void SetBlend(u32 a) { W64(a, (R64(a) & ~u64{0xFF}) | 0x48); }
// A slot the allocator granted, one of the table's 512.
// The frame counter at a: +1 while below 1000000 and no dialog is open.
void CountFrame(u32 a) {
  if (R32(a) < 1000000 && RS8(game::kDialog) == 0) W32(a, R32(a) + 1);
}
// A layer is drawn when its alpha truncates to non-zero and its state word is not -1.
bool LayerShown(u32 alpha, u32 state) { return IntFromFloat(alpha) != 0 && static_cast<i32>(state) != -1; }

// A panel's slot claimed and its record allocated at the creator's two sites, first and first + 8:
// the record, or 0 when either was refused (nothing left registered then).
u32 ClaimPanel(Context& c, u32 first, u32 request, u32 size, u32 update, u32 draw, u32 close, u32& slot) {
  CallArgs(c, first, game::kSlotAllocate, {request});
  slot = Lo(c, kV0);
  if (!MenuSlotValid(slot)) return 0;
  MenuSlotRoutines(slot, update, draw, close);
  CallArgs(c, first + 8, game::kAllocate, {size, 0});
  const u32 rec = Lo(c, kV0);
  if (rec == 0) ClearMenuSlot(slot);
  return rec;
}

// A panel's close handler: once the close byte is set, the slot's words cleared, the record
// freed and the pointer word cleared.
void ClosePanel(Context& c, u32 entry, u32 pointer, u32 close_byte, u32 slot_word) {
  const u32 rec = R32(pointer);
  if (R8(rec + close_byte) == 0) return;
  Frame f(c, 16);
  ClearMenuSlot(R32(rec + slot_word));
  CallArgs(c, entry + 8, game::kHeapFree, {rec});
  W32(pointer, 0);
}

}  // namespace

// ---- list screen 6's confirmations ----

namespace {

constexpr u32 kCategory = 0x23B4, kSwitch = 0x2418, kConfirmed = 0x241E;

i32 Category() { return RS32(R32(game::kListScreen6Word) + kCategory); }
// The count byte [row][n] of the table whose address is in the word table, moved by d.
void Bump(u32 table, u32 row, u32 n, i32 d) {
  const u32 a = R32(table) + 64 * row + n;
  W8(a, R8(a) + static_cast<u32>(d));
}
u32 Count(u32 table, u32 row, u32 n) { return R8(R32(table) + 64 * row + n); }
// A sale's unit move on one row: table 3 +1; table 1 -1 when not 0, else table 2 -1 when not 0.
void SaleMove(u32 row, u32 n) {
  Bump(game::kThirdFlags, row, n, 1);
  if (Count(game::kFirstFlags, row, n) != 0) {
    Bump(game::kFirstFlags, row, n, -1);
  } else if (Count(game::kSecondFlags, row, n) != 0) {
    Bump(game::kSecondFlags, row, n, -1);
  }
}

}  // namespace

// The purchase confirmation: when the first item was chosen, the price debited, one unit moved
// from table 3 to table 1 (rows 10 and 11 for category 10), the list panels' state requests and
// the menu's state words.
void F_00224500(lifted::Context& c) {
  if (RS8(game::kAnswer) != 0) return;
  Frame f(c, 16);
  const CallSites sites(game::kBuyAnswer + 8);
  const u32 s = R32(game::kListScreen6Word);
  const i32 k = Category();
  const u32 r = R32(game::kEntryTable + 4 * static_cast<u32>(k));
  W32(game::kProgress, R32(game::kProgress) - R32(r + 0x24));
  const u32 n = R32(game::kCursorEntry);
  Bump(game::kThirdFlags, static_cast<u32>(k), n, -1);
  Bump(game::kFirstFlags, static_cast<u32>(k), n, 1);
  if (Category() == 10 && Count(game::kSecondFlags, 10, n) != 0) {
    Bump(game::kSecondFlags, 10, n, -1);
    Bump(game::kFirstFlags, static_cast<u32>(Category()), n, 1);
  }
  if (Category() == 10) {
    Bump(game::kThirdFlags, 11, n, -1);
    Bump(game::kFirstFlags, 11, n, 1);
    if (Count(game::kSecondFlags, 11, n) != 0) {
      Bump(game::kSecondFlags, 11, n, -1);
      Bump(game::kFirstFlags, 11, n, 1);
    }
  }
  if (RS8(s + kSwitch) != 0) {
    CallFrom(c, sites.At(0), game::kCloseRequest);
    CallFrom(c, sites.At(1), game::kListPanel21CA9D0);
  }
  W32(game::kScreenState, 0);
  W8(R32(game::kListScreen6Word) + kConfirmed, 1);
  W32(game::kMenuWordE4, 7);
  W32(game::kDecided, 5);
  W32(game::kSignal, 1);
}

// The sale confirmation: when the first item was chosen, the price credited (capped at
// 9,999,999), one unit moved back to table 3, the part taken out of the stored assemblies where
// it may no longer be fitted, and the menu's state words.
void F_002246D0(lifted::Context& c) {
  if (RS8(game::kAnswer) != 0) return;
  Frame f(c, 16);
  const i32 k = Category();
  const u32 p = R32(game::kEntryTable + 4 * static_cast<u32>(k));
  W32(game::kProgress, R32(game::kProgress) + R32(p + 36));
  if (RS32(game::kProgress) >= 10000000) W32(game::kProgress, 9999999);
  const u32 n = R32(game::kCursorEntry);
  SaleMove(static_cast<u32>(Category()), n);
  if (Category() == 10) SaleMove(11, n);

  const u32 b = R32(game::kDataWord);
  const i32 kind = Category();
  if (kind < 0 || kind > 14) lifted::UnknownCase(game::kSellAnswer, static_cast<u32>(kind));
  u32 less = 0;
  if (kind == 14) {
    const u32 rd = R32(game::kDataFileWord);
    CallArgs(c, game::kSellAnswer + 8, game::kFindEntry, {rd, 0, 3});
    const i32 pos = V0(c);
    if (pos < 0) lifted::UnknownCase(game::kSellAnswer, static_cast<u32>(pos));
    less = R8(rd + 128 + R32(rd + 52 + 4 * static_cast<u32>(pos)));
  }
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, game::kSellAnswer);
    const u32 a = R32(game::kDataWord) + 0x8000 + 60 * i;
    if (kind == 14) {
      const u32 bit = 1u << (n % 32);
      if ((R32(a + 56) & bit) != 0) {
        W32(a + 56, R32(a + 56) & ~bit);
        const u32 count = b + 0xA374 + 2 * i;
        W16(count, R16(count) - less);
      }
    } else if (kind == 10) {
      if (R32(a + 40) == n) {
        if (static_cast<i32>(n) > 24) {
          W32(a + 44, 0xFFFFFFFF);
          W8(b + 0x8B50, 0);
          W8(b + 0x8BF0, 0);
          W32(a + 40, 0xFFFFFFFF);
        } else if (RS8(R32(game::kFirstFlags) + 640 + n) <= 0) {
          W32(a + 40, 0xFFFFFFFF);
        } else if (R32(a + 44) == n) {
          W32(a + 40, 0xFFFFFFFF);
        }
      } else if (R32(a + 44) == n && RS8(R32(game::kFirstFlags) + 704 + n) <= 0) {
        W32(a + 44, 0xFFFFFFFF);
      }
    } else {
      if (R32(a + 4 * static_cast<u32>(kind)) == n) {
        W32(a + 4 * static_cast<u32>(kind), 0xFFFFFFFF);
        if (kind == 2) {
          W32(a + 52, 0xFFFFFFFF);
          W32(a + 36, 0xFFFFFFFF);
          W32(a + 48, 0xFFFFFFFF);
        }
      }
    }
  }
  W32(game::kScreenState, 0);
  W8(R32(game::kListScreen6Word) + kConfirmed, 1);
  W32(game::kDecided, 5);
  W32(game::kMenuWordE4, 7);
  W32(game::kSignal, 1);
}

// ---- the balance panel ----

namespace {

constexpr u32 kBalanceSlot = 171, kBalanceText = 0x01D245C0;
constexpr u32 kBalanceY = 0x00440014, kBalanceClose = 0x00440018, kBalanceShownStep = 0x0044001C,
              kBalanceIncomingStep = 0x00440020, kBalanceShownEdge = 0x00440024,
              kBalanceIncomingEdge = 0x00440028;

// One layer of the balance: alpha and right edge, its three calls from site on.
void BalanceLayer(Context& c, u32 site, u32 alpha, u32 edge) {
  u32 rec = R32(game::kBalancePanel);
  W32(rec + 16, k210F);
  W32(rec + 4, R32(rec + 76));
  W32(rec + 28, alpha);
  W32(rec + 24, k210F);
  W32(rec + 20, k210F);
  CallArgs(c, site, game::kSprintf, {kBalanceText, kFormat, R32(game::kProgress)});
  rec = R32(game::kBalancePanel);
  W32(rec + 44, kBalanceText);
  CallArgs(c, site + 8, game::kTextWidth, {kBalanceText});
  const u32 w = Lo(c, kV0);
  rec = R32(game::kBalancePanel);
  W32(rec + 0, FloatSub(edge, FloatFromInt(w)));
  CallArgs(c, site + 16, game::kDrawText, {rec});
}

}  // namespace

// The balance panel's creator: slot 171, the handlers, the 96-byte record at 0x4415e4.
void F_00224AB8(lifted::Context& c) {
  Frame f(c, 16);
  const CallSites sites(game::kBalanceCreate + 8);
  u32 slot = 0;
  const u32 rec = ClaimPanel(c, sites.At(0), kBalanceSlot, 96, 0x00224BE8, 0x00224D78, 0x00224EC8, slot);
  if (rec == 0) return;
  W32(game::kBalancePanel, rec);
  W8(rec + 89, 0);
  W32(rec + 68, slot);
  W32(rec + 64, 0);
  W8(rec + 88, 0);
  W8(rec + 90, 1);
  W8(rec + 49, 1);
  W32(rec + 80, kZeroF);
  W32(rec + 84, kZeroF);
  const u64 blend = R64(rec + 32);
  W8(rec + 48, 1);
  W32(rec + 76, R32(kBalanceY));
  W32(rec + 8, kOneF);
  W32(rec + 16, k210F);
  W32(rec + 0, 0);
  W32(rec + 4, R32(kBalanceY));
  W32(rec + 24, k210F);
  W64(rec + 32, (blend & ~u64{0xFF}) | 0x48);
  W32(rec + 20, k210F);
  W8(rec + 36, 0);
  W32(rec + 28, 0);
  W32(rec + 40, 0);
}

// The balance panel's update: direction presses, the close fade or the cross-fade, the counter.
void F_00224BE8(lifted::Context& c) {
  (void)c;
  u32 rec = R32(game::kBalancePanel);
  if ((R64(game::kMenuPadWord) & 0x00F00000) != 0 && RS8(game::kDialog) == 0) W8(rec + 90, 1);
  if (R8(rec + 88) != 0) {
    const u32 step = R32(kBalanceClose);
    W32(rec + 80, StepDown(R32(rec + 80), step));
    W32(rec + 84, StepDown(R32(rec + 84), step));
    if (IsZero(R32(rec + 80)) && IsZero(R32(rec + 84))) W8(rec + 89, 1);
  } else if (R8(rec + 90) != 0 && RS8(game::kDialog) == 0) {
    W32(rec + 80, StepDown(R32(rec + 80), R32(kBalanceShownStep)));
    W32(rec + 84, StepUp(R32(rec + 84), R32(kBalanceIncomingStep)));
    if (IsZero(R32(rec + 80)) && Is128(R32(rec + 84))) {
      W8(rec + 90, 0);
      W32(rec + 84, kZeroF);
      W32(rec + 80, k128F);
    }
  }
  rec = R32(game::kBalancePanel);
  CountFrame(rec + 64);
}

// The balance panel's draw: the shown and the incoming layer in one display-list section.
void F_00224D78(lifted::Context& c) {
  Frame f(c, 16);
  CallArgs(c, game::kBalanceDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  u32 rec = R32(game::kBalancePanel);
  if (!IsZero(R32(rec + 80))) BalanceLayer(c, game::kBalanceDraw + 16, R32(rec + 80), R32(kBalanceShownEdge));
  rec = R32(game::kBalancePanel);
  if (!IsZero(R32(rec + 84))) BalanceLayer(c, game::kBalanceDraw + 40, R32(rec + 84), R32(kBalanceIncomingEdge));
  CallFrom(c, game::kBalanceDraw + 64, game::kCloseSection);
}

// The balance panel's close handler.
void F_00224EC8(lifted::Context& c) { ClosePanel(c, 0x00224EC8, game::kBalancePanel, 89, 68); }

// The balance panel's close request: byte +88 = 1; v0 = 1, v1 = the record.
void F_00224F30(lifted::Context& c) {
  const u32 rec = R32(game::kBalancePanel);
  if (rec != 0) W8(rec + 88, 1);
  Set(c, kV0, 1);
  Set(c, kV1, rec);
}

// ---- the part name and part price panels ----

namespace {

// Where the two text panels differ: the name panel's fields and steps, or the price panel's.
struct TextPanel {
  bool name;
  u32 pointer() const { return name ? 0x004415E8 : 0x004415EC; }
  u32 shown_alpha() const { return name ? 100 : 104; }
  u32 incoming_alpha() const { return name ? 104 : 108; }
  u32 category() const { return name ? 108 : 112; }
  u32 request() const { return name ? 110 : 114; }
  u32 close() const { return name ? 120 : 115; }
  u32 fading() const { return name ? 121 : 116; }
  u32 leave_step() const { return name ? 0x0044002C : 0x00440038; }
  u32 shown_step() const { return name ? 0x00440030 : 0x0044003C; }
  u32 incoming_step() const { return name ? 0x00440034 : 0x00440040; }
};
constexpr TextPanel kNamePanel{true};
constexpr TextPanel kPricePanel{false};

// The update the two panels share (the name panel reloads its incoming table word, +116, when
// it takes a request).
void TextPanelUpdate(const TextPanel& p) {
  u32 rec = R32(p.pointer());
  if ((R64(game::kMenuPadWord) & 0x5000000000) != 0 && RS8(game::kDialog) == 0) W8(rec + p.request(), 1);
  if (R8(rec + p.request()) != 0 && RS8(game::kLoadState) == 100) {
    W8(rec + p.request(), 0);
    W8(rec + p.fading(), 1);
    W32(rec + 92, 1);
    if (p.name) W32(rec + 116, R32(game::kEntryTable + 4 * static_cast<u32>(RS16(rec + p.category()))));
  }
  if (R32(game::kDecided) != 0) {
    const u32 s = R32(p.leave_step());
    W32(rec + p.shown_alpha(), StepDown(R32(rec + p.shown_alpha()), s));
    W32(rec + p.incoming_alpha(), StepDown(R32(rec + p.incoming_alpha()), s));
    if (IsZero(R32(rec + p.shown_alpha())) && IsZero(R32(rec + p.incoming_alpha()))) W8(rec + p.close(), 1);
  } else if (R8(rec + p.fading()) != 0 && RS8(game::kDialog) == 0) {
    W32(rec + p.shown_alpha(), StepDown(R32(rec + p.shown_alpha()), R32(p.shown_step())));
    W32(rec + p.incoming_alpha(), StepUp(R32(rec + p.incoming_alpha()), R32(p.incoming_step())));
    if (IsZero(R32(rec + p.shown_alpha())) && Is128(R32(rec + p.incoming_alpha()))) {
      W8(rec + p.fading(), 0);
      for (u32 i = 0; i < kPartBlockBytes; ++i) W8(game::kPairsEnd + i, R8(game::kEntryInfo + i));
      W32(rec + p.shown_alpha(), k128F);
      W32(rec + 88, R32(rec + 92));
      W32(rec + p.incoming_alpha(), kZeroF);
    }
  }
  CountFrame(rec + 80);
}

// The creator's fields the two panels share, in the order the name panel writes its tail.
void TextPanelTail(u32 rec, u32 x, u32 y) {
  W32(rec + 0, x);
  W32(rec + 4, y);
}

constexpr u32 kPriceText = 0x01D245E0;

// One price of the price panel: alpha v, part record table, its three calls from site on.
void PriceLayer(Context& c, u32 site, u32 v, u32 table) {
  u32 rec = R32(kPricePanel.pointer());
  const u32 part = R32(table + 4 * static_cast<u32>(RS16(rec + 112)));
  CallArgs(c, site, game::kSprintf, {kPriceText, kFormat, R32(part + 36)});
  rec = R32(kPricePanel.pointer());
  W32(rec + 44, kPriceText);
  CallArgs(c, site + 8, game::kTextWidth, {kPriceText});
  const u32 w = Lo(c, kV0);
  rec = R32(kPricePanel.pointer());
  W32(rec + 28, v);
  W32(rec + 0, FloatSub(R32(rec + 96), FloatFromInt(w)));
  CallArgs(c, site + 16, game::kDrawText, {rec});
}

}  // namespace

// The part name panel's creator: a0 = category (low 16 bits, signed), a1 = slot request,
// f12 = x, f13 = y.
void F_00224F40(lifted::Context& c) {
  const u32 index = static_cast<u32>(static_cast<i32>(static_cast<i16>(Lo(c, kA0))));
  const u32 request = Lo(c, kA1), x = c.fpr[12], y = c.fpr[13];
  Frame f(c, 16);
  const CallSites sites(game::kPanelC + 8);
  u32 slot = 0;
  const u32 rec = ClaimPanel(c, sites.At(0), request, 128, 0x002250D0, 0x00225398, 0x00225460, slot);
  if (rec == 0) return;
  W32(kNamePanel.pointer(), rec);
  W8(rec + 110, 0);
  W32(rec + 84, slot);
  W32(rec + 80, 0);
  W8(rec + 120, 0);
  W16(rec + 108, index);
  W8(rec + 121, 1);
  W32(rec + 100, kZeroF);
  W32(rec + 112, R32(game::kShownTable + 4 * index));
  W32(rec + 104, kZeroF);
  W8(rec + 49, 1);
  W32(rec + 116, R32(game::kEntryTable + 4 * index));
  W32(rec + 88, 1);
  W32(rec + 92, 1);
  TextPanelTail(rec, x, y);
  SetBlend(rec + 32);
  W8(rec + 48, 1);
  W32(rec + 8, kOneF);
  W32(rec + 16, k210F);
  W32(rec + 24, k210F);
  W32(rec + 20, k210F);
  W8(rec + 36, 0);
  W32(rec + 28, 0);
  W32(rec + 40, 0);
}

// The part name panel's update.
void F_002250D0(lifted::Context& c) {
  (void)c;
  TextPanelUpdate(kNamePanel);
}

// The part name panel's draw: the shown name, then the incoming one.
void F_00225398(lifted::Context& c) {
  Frame f(c, 16);
  CallArgs(c, game::kNameDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  u32 rec = R32(kNamePanel.pointer());
  if (LayerShown(R32(rec + 100), R32(rec + 88))) {
    W32(rec + 28, R32(rec + 100));
    W32(rec + 44, R32(game::kShownTable + 4 * static_cast<u32>(RS16(rec + 108))));
    CallArgs(c, game::kNameDraw + 16, game::kDrawText, {rec});
  }
  rec = R32(kNamePanel.pointer());
  if (LayerShown(R32(rec + 104), R32(rec + 92))) {
    W32(rec + 28, R32(rec + 104));
    W32(rec + 44, R32(game::kEntryTable + 4 * static_cast<u32>(RS16(rec + 108))));
    CallArgs(c, game::kNameDraw + 24, game::kDrawText, {rec});
  }
  CallFrom(c, game::kNameDraw + 32, game::kCloseSection);
}

// The part name panel's close handler.
void F_00225460(lifted::Context& c) { ClosePanel(c, 0x00225460, kNamePanel.pointer(), 120, 84); }

// The part name panel's setter: x = f12; v0 = the record.
void F_002254C8(lifted::Context& c) {
  const u32 rec = R32(kNamePanel.pointer());
  if (rec != 0) W32(rec + 0, c.fpr[12]);
  Set(c, kV0, rec);
}

// The part price panel's creator: a0 = category (low 16 bits, signed), a1 = slot request,
// f12 = the right edge, f13 = y.
void F_002254D8(lifted::Context& c) {
  const u32 index = static_cast<u32>(static_cast<i32>(static_cast<i16>(Lo(c, kA0))));
  const u32 request = Lo(c, kA1), x = c.fpr[12], y = c.fpr[13];
  Frame f(c, 16);
  const CallSites sites(game::kPanel166 + 8);
  u32 slot = 0;
  const u32 rec = ClaimPanel(c, sites.At(0), request, 128, 0x00225640, 0x002258F0, 0x00225A48, slot);
  if (rec == 0) return;
  W32(kPricePanel.pointer(), rec);
  W8(rec + 114, 0);
  W32(rec + 84, slot);
  W32(rec + 80, 0);
  W8(rec + 115, 0);
  W16(rec + 112, index);
  W8(rec + 116, 1);
  W8(rec + 49, 1);
  W32(rec + 96, x);
  W32(rec + 104, kZeroF);
  W32(rec + 108, kZeroF);
  W32(rec + 88, 1);
  W32(rec + 92, 1);
  TextPanelTail(rec, x, y);
  W8(rec + 48, 1);
  W32(rec + 8, kOneF);
  SetBlend(rec + 32);
  W32(rec + 16, k210F);
  W32(rec + 24, k210F);
  W32(rec + 20, k210F);
  W32(rec + 28, kZeroF);
  W8(rec + 36, 0);
  W32(rec + 40, kZeroF);
}

// The part price panel's update.
void F_00225640(lifted::Context& c) {
  (void)c;
  TextPanelUpdate(kPricePanel);
}

// The part price panel's draw: the shown price, then the incoming one, right-aligned at +96.
void F_002258F0(lifted::Context& c) {
  Frame f(c, 16);
  CallArgs(c, game::kPriceDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  u32 rec = R32(kPricePanel.pointer());
  if (LayerShown(R32(rec + 104), R32(rec + 88)))
    PriceLayer(c, game::kPriceDraw + 16, R32(rec + 104), game::kShownTable);
  rec = R32(kPricePanel.pointer());
  if (LayerShown(R32(rec + 108), R32(rec + 92)))
    PriceLayer(c, game::kPriceDraw + 40, R32(rec + 108), game::kEntryTable);
  CallFrom(c, game::kPriceDraw + 64, game::kCloseSection);
}

// The part price panel's close handler.
void F_00225A48(lifted::Context& c) { ClosePanel(c, 0x00225A48, kPricePanel.pointer(), 115, 84); }

// The part price panel's setter: right edge = f12; v0 = the record.
void F_00225AB0(lifted::Context& c) {
  const u32 rec = R32(kPricePanel.pointer());
  if (rec != 0) W32(rec + 96, c.fpr[12]);
  Set(c, kV0, rec);
}

// ---- the comparison mark panel ----

namespace {

constexpr u32 kMarkLeave = 0x00440044, kMarkOldStep = 0x00440048, kMarkNewStep = 0x0044004C;

// The category-0 case: the table's word for category 0.
u32 Category0Case() { return R32(game::kMarkTable); }
bool MarkNamed(u32 t) {
  const u32 case0 = Category0Case();
  return t == game::kMarkFill || t == game::kMarkEnding || t == case0 || t == case0 + 8;
}

// One layer of marks: alpha, marks, sites of its six calls from site on.
void MarkLayer(Context& c, u32 entry, u32 site, u32 alpha, u32 marks) {
  u32 rec = R32(game::kMarkPanel);
  W32(rec + 60, alpha);
  W32(rec + 20, R32(rec + 116));
  W32(rec + 36, FloatAdd(R32(rec + 116), k8F));
  for (u32 i = 0; i < 6; ++i) {
    lifted::LoopHead(c, entry);
    rec = R32(game::kMarkPanel);
    const i32 m = RS8(rec + marks + i);
    if (m == 1 || m == -1) {
      const u32 base = m == 1 ? site : site + 24;
      const u32 left = m == 1 ? R32(rec + 120) : FloatAdd(R32(rec + 120), k12F);
      CallFloats(c, base, game::kToUnsigned, {left});
      rec = R32(game::kMarkPanel);
      W32(rec + 0, Lo(c, kV0));
      const u32 right = FloatAdd(R32(rec + 120), m == 1 ? k12F : k24F);
      CallFloats(c, base + 8, game::kToUnsigned, {right});
      rec = R32(game::kMarkPanel);
      W32(rec + 8, Lo(c, kV0));
      W32(rec + 48, m == 1 ? 0x42C40000 : 0x437D0000);
      W32(rec + 52, m == 1 ? 0x43610000 : 0x42900000);
      W32(rec + 56, m == 1 ? 0x437D0000 : 0x42800000);
      CallArgs(c, base + 16, game::kSprite, {1, rec, 1});
      rec = R32(game::kMarkPanel);
    }
    W32(rec + 20, FloatAdd(R32(rec + 20), k16F));
    W32(rec + 36, FloatAdd(R32(rec + 36), k16F));
  }
}

}  // namespace

// The comparison mark panel's creator: a0 = slot request, a1 = category (low byte, signed);
// continues into the mark fill for its new marks.
void F_00225AC0(lifted::Context& c) {
  const u32 request = Lo(c, kA0);
  const u32 category = static_cast<u32>(static_cast<i32>(static_cast<i8>(Lo(c, kA1))));
  Frame f(c, 16);
  const CallSites sites(game::kPanelD + 8);
  u32 slot = 0;
  const u32 rec = ClaimPanel(c, sites.At(0), request, 160, 0x00225CA0, 0x00225EF0, 0x00226200, slot);
  if (rec == 0) return;
  W32(game::kMarkPanel, rec);
  W8(rec + 132, 0);
  W32(rec + 96, 0);
  W8(rec + 146, 1);
  W32(rec + 116, 0x438C0000);
  W32(rec + 120, 0x43640000);
  W32(rec + 100, slot);
  W8(rec + 133, category);
  for (u32 k : {134u, 139u, 138u, 137u, 136u, 135u}) W8(rec + k, 0);
  W32(rec + 128, kZeroF);
  W32(rec + 124, kZeroF);
  for (u32 k : {140u, 145u, 144u, 143u, 142u, 141u}) W8(rec + k, 0);
  W8(rec + 147, 0);
  W32(rec + 16, 0x44050000);
  W32(rec + 32, 0x44080000);
  W32(rec + 20, kZeroF);
  W32(rec + 24, kOneF);
  W32(rec + 36, kZeroF);
  W8(rec + 72, 1);
  W32(rec + 4, 64);
  W32(rec + 12, 72);
  W32(rec + 0, 0);
  W32(rec + 8, 0);
  W32(rec + 40, kOneF);
  SetBlend(rec + 64);
  W32(rec + 48, 0x437F0000);
  W32(rec + 60, kZeroF);
  W32(rec + 52, kZeroF);
  W32(rec + 56, kZeroF);
  W8(rec + 68, 0);
  const u32 item = R32(R32(game::kDataFileWord) + 84);
  W32(rec + 108, item);
  W32(rec + 112, item);
  const u32 mark_category = static_cast<u32>(RS8(rec + 133));
  PutArgs(c, {mark_category, mark_category, rec + 140});
  f.Leave();
  lifted::TailCall(c, game::kMarkFill);
}

// The comparison mark panel's update: the cursor request, a new comparison, the fades, the
// frame counter.
void F_00225CA0(lifted::Context& c) {
  Frame f(c, 16);
  u32 rec = R32(game::kMarkPanel);
  if ((R64(game::kMenuPadWord) & 0x5000000000) != 0 && RS8(game::kDialog) == 0) W8(rec + 132, 1);
  if (R8(rec + 132) != 0 && RS8(game::kLoadState) == 100) {
    W8(rec + 132, 0);
    W8(rec + 146, 1);
    W32(rec + 112, R32(R32(game::kIncomingFileWord) + 84));
    const u32 category = static_cast<u32>(RS8(rec + 133));
    CallArgs(c, 0x00225CA0 + 8, game::kMarkFill, {category, category, rec + 140});
  }
  rec = R32(game::kMarkPanel);
  if (R32(game::kDecided) != 0) {
    const u32 step = R32(kMarkLeave);
    W32(rec + 124, StepDown(R32(rec + 124), step));
    W32(rec + 128, StepDown(R32(rec + 128), step));
    if (IsZero(R32(rec + 124)) && IsZero(R32(rec + 128))) W8(rec + 147, 1);
  } else if (R8(rec + 146) != 0 && RS8(game::kDialog) == 0) {
    W32(rec + 124, StepDown(R32(rec + 124), R32(kMarkOldStep)));
    W32(rec + 128, StepUp(R32(rec + 128), R32(kMarkNewStep)));
    if (IsZero(R32(rec + 124)) && Is128(R32(rec + 128))) {
      W8(rec + 146, 0);
      for (u32 i = 0; i < 6; ++i) W8(rec + 134 + i, R8(rec + 140 + i));
      W32(rec + 128, kZeroF);
      W32(rec + 108, R32(rec + 112));
      W32(rec + 124, k128F);
    }
  }
  CountFrame(rec + 96);
}

// The comparison mark panel's draw: the old layer's arrows, then the new layer's.
void F_00225EF0(lifted::Context& c) {
  Frame f(c, 16);
  CallArgs(c, game::kMarkDraw + 8, game::kOpenSection, {0x47, 0x30000, 1, 0});
  CallFrom(c, game::kMarkDraw + 16, game::kCallTag);
  u32 rec = R32(game::kMarkPanel);
  if (LayerShown(R32(rec + 124), R32(rec + 108)))
    MarkLayer(c, game::kMarkDraw, game::kMarkDraw + 24, R32(rec + 124), 134);
  rec = R32(game::kMarkPanel);
  if (LayerShown(R32(rec + 128), R32(rec + 112)))
    MarkLayer(c, game::kMarkDraw, game::kMarkDraw + 72, R32(rec + 128), 140);
  CallFrom(c, game::kMarkDraw + 120, game::kCloseSection);
}

// The comparison mark panel's close handler.
void F_00226200(lifted::Context& c) { ClosePanel(c, 0x00226200, game::kMarkPanel, 147, 100); }

// The comparison mark panel's setter: x0 = f12, x1 = f12 + 12.0; v0 = the record, f0 = x1.
void F_00226268(lifted::Context& c) {
  const u32 rec = R32(game::kMarkPanel);
  const u32 x1 = FloatAdd(c.fpr[12], k12F);
  W32(rec + 16, c.fpr[12]);
  W32(rec + 32, x1);
  Set(c, kV0, rec);
  c.fpr[0] = x1;
}

// The mark fill: a0 = category, a1 = the category to match, a2 = six mark bytes.
void F_00226288(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kMarkFill;
  u32 category = 0;
  for (;;) {
    const u32 case0 = Category0Case();
    if (at == game::kMarkFill) {
      entry.Charge(c, at, NextNamed(at, game::kFirstLaunch, MarkNamed));
      Set(c, kSp, Sp(c) - 16);
      W64(Sp(c), c.gpr[kRa]);
      const u32 marks = Lo(c, kA2);
      if (c.gpr[kA0] != c.gpr[kA1]) {
        for (u32 k = 0; k < 6; ++k) W8(marks + k, 0);
        at = game::kMarkEnding;
        continue;
      }
      category = Lo(c, kA0);
      const u32 rec = R32(game::kMarkPanel);
      const u32 forced = R32(R32(game::kPartListWord) + 4 * static_cast<u32>(RS8(rec + 133)));
      Set(c, kA3, static_cast<i32>(forced) == -1 ? 1 : 0);
      Set(c, kA0, R32(R32(game::kDataWord) + 0xA43C + 4 * category));
      Set(c, kA1, R32(game::kEntryTable + 4 * category));
      if (category >= 14) {
        at = game::kMarkEnding;
        continue;
      }
      const u32 t = R32(game::kMarkTable + 4 * category);
      if (!entry.Jump(t, game::kMarkFill, game::kFirstLaunch, MarkNamed, at)) {
        lifted::TailCall(c, t);
        return;
      }
      if (at == case0 + 8 && t != at) lifted::UnknownCase(game::kMarkFill, category);
      continue;
    }
    if (at == game::kMarkEnding) {
      entry.Charge(c, at, game::kFirstLaunch);
      c.gpr[kRa] = R64(Sp(c));
      Set(c, kSp, Sp(c) + 16);
      return;
    }
    if (at == case0) {
      entry.Charge(c, at, case0 + 8);
      CallFrom(c, case0, game::kCompareScaledValue);
      at = case0 + 8;
      continue;
    }
    // case0 + 8: the jump to the common ending.
    entry.Charge(c, at, at + 4);
    at = game::kMarkEnding;
  }
}

// ---- the submenu launchers ----

namespace {

// Where the launchers differ, by number (1 to 3).
struct Launcher {
  u32 n;
  u32 init() const { return n == 1 ? 0x002264E8 : n == 2 ? 0x00226BE0 : 0x002272D0; }
  u32 pass_a() const { return n == 1 ? 0x00226998 : n == 2 ? 0x00227090 : 0x002276C8; }
  u32 pass_b() const { return n == 1 ? 0x00226B20 : n == 2 ? 0x00227210 : 0x002277A0; }
  u32 state() const { return n == 1 ? 0x00440D7C : n == 2 ? 0x00440D80 : 0x00440D84; }
  u32 prepared() const { return n == 1 ? 0x00440F74 : n == 2 ? 0x00440FA0 : 0x00441160; }
  u32 work() const { return n == 1 ? 0x00440F78 : n == 2 ? 0x00440FA4 : 0x00441164; }
  // The menu flag byte; none for launcher 3.
  u32 flag() const { return n == 1 ? 0x003F8653 : n == 2 ? 0x003F8656 : 0; }
  // The float at +0 of window layout 0: 140.0, 100.0, 164.0.
  u32 layout_x() const { return n == 1 ? 0x430C0000 : n == 2 ? 0x42C80000 : 0x43240000; }
  u32 window_row() const { return n == 1 ? 1 : 4; }
};
constexpr Launcher kLauncher1{1};
constexpr Launcher kLauncher2{2};
constexpr Launcher kLauncher3{3};

constexpr u32 kScreenSlot = 160, kFrames = 164, kFades = 168, kSavedFlag = 172, kEndStarted = 176,
              kRelease = 177, kKind = 178;

// The six buttons' repeat switched off (or on, with delay 20 and interval 10), one call per
// button from site on.
void RepeatButtons(Context& c, u32 site, bool on) {
  for (u32 mask : {0x10u, 0x40u, 0x80u, 0x20u, 0x400u, 0x800u}) {
    if (on) {
      CallArgs(c, site, game::kRepeatOn, {0, 0, mask, 20, 10});
    } else {
      CallArgs(c, site, game::kRepeatOff, {0, 0, mask});
    }
    site += 8;
  }
}

// The state block at the launcher's word released: repeat off, the slot emptied, the block
// freed, the word cleared; calls from site on.
void Release(Context& c, const Launcher& l, u32 site) {
  RepeatButtons(c, site, false);
  const u32 p = R32(l.state());
  const u32 slot = R32(p + kScreenSlot);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, site + 48, game::kHeapFree, {p});
  W32(l.state(), 0);
}

// A WindowLayoutRecord as the launchers fill it.
void FillLayout(u32 r, u32 x0, u32 y0, u32 x1, u32 y1, u32 id) {
  W32(r + 0, x0);
  W32(r + 4, y0);
  W32(r + 8, x1);
  W32(r + 12, y1);
  W32(r + 16, 0x41800000);
  W32(r + 20, 0x41800000);
  W32(r + 24, 0x40A00000);
  W32(r + 28, 0x42480000);
  W32(r + 32, 0x40A00000);
  W32(r + 36, 0x42FA0000);
  W32(r + 40, 0x43160000);
  W32(r + 44, 0x43000000);
  W32(r + 48, 0);
  W32(r + 52, 0);
  W32(r + 56, 0xFFFFFFFF);
  W32(r + 60, 0xFFFFFFFF);
  W32(r + 64, id);
  W32(r + 68, 1);
  W32(r + 72, 0xFFFFFFFF);
  W8(r + 76, 0);
  W8(r + 77, 0xFF);
}

// A launcher's init (launcher 3 has no menu flag byte and no auto-repeat).
void LauncherInit(Context& c, const Launcher& l) {
  const bool full = l.flag() != 0;
  Frame f(c, 16);
  const u32 e = l.init();
  if (R32(l.state()) != 0) Release(c, l, e + 8);
  CallFrom(c, e + 64, game::kScreenSlot);
  const u32 s = Lo(c, kV0);
  if (s >= 10) lifted::UnknownCase(e, s);
  W32(game::kMenuScreenPassA + 4 * s, l.pass_a());
  W32(game::kMenuScreenPassB + 4 * s, l.pass_b());
  CallArgs(c, e + 72, game::kAllocate, {192, 0});
  const u32 p = Lo(c, kV0);
  if (p == 0) lifted::UnknownCase(e, 0);
  W32(l.state(), p);
  W8(p + kKind, 2);
  W32(p + kScreenSlot, s);
  W8(p + kEndStarted, 0);
  W32(p + kFrames, 0);
  W32(p + kFades, 0);
  W8(p + kRelease, 0);
  if (full) W32(p + kSavedFlag, R8(l.flag()));
  W32(game::kCursorCopy, 0);
  W32(game::kMenuCursorWord, 0);
  FillLayout(p, l.layout_x(), 0x41C00000, 0x43E80000, 0x42200000, 10);
  FillLayout(p + 80, 0x41800000, 0x43CC0000, 0x441C0000, 0x43D40000, 11);
  if (full) {
    RepeatButtons(c, e + 80, true);
    W8(l.flag(), 1);
  }
  W32(l.prepared(), 0);
  Set(c, kV0, full ? 1 : 0);
}

// The pass-A handler of launchers 1 and 2.
void LauncherPassA(Context& c, const Launcher& l, bool first) {
  Frame f(c, 16);
  const u32 e = l.pass_a();
  u32 p = R32(l.state());
  if (R8(p + kEndStarted) == 0) {
    const i32 n = RS32(p + kFrames);
    if (n == 25) CallArgs(c, e + 8, game::kFramedWindow, {l.window_row()});
    if (n == 20) W32(game::kScreenState, 1);
    if (n == 45 && R32(game::kDecided) == 0) W32(game::kScreenState, 2);
  }
  if (R32(game::kScreenState) != 0 && R32(l.prepared()) != 0 && R8(R32(l.work()) + 4) != 0) {
    p = R32(l.state());
    W32(game::kScreenState, 0);
    W8(p + kEndStarted, 1);
    W32(game::kDecided, 5);
    W32(game::kSignal, 1);
    W32(game::kMenuWordE4, 0);
    W8(l.flag(), 0);
    if (!first) CallArgs(c, e + 16, game::kCloseWindows, {10, 11});
  }
  p = R32(l.state());
  if (R32(game::kDecided) == 1) {
    W32(p + kFades, R32(p + kFades) + 1);
    if (RS32(p + kFades) == 20) W8(p + kRelease, 1);
  }
  if (R32(game::kDecided) == 5) {
    W32(p + kFades, R32(p + kFades) + 1);
    if (RS32(p + kFades) == 20) {
      if (first) {
        W8(p + kRelease, 1);
        if (RS32(game::kChosen) == -1) {
          W32(game::kDecided, 0);
          W32(game::kMenuCursorWord, 1);
        }
      } else {
        W32(game::kDecided, 0);
        W32(game::kMenuCursorWord, 4);
        W8(p + kRelease, 1);
      }
    }
  }
  if (R32(p + kFrames) < 100000) W32(p + kFrames, R32(p + kFrames) + 1);
}

// The pass-B handler: the release once release_request is set.
void LauncherPassB(Context& c, const Launcher& l) {
  if (R8(R32(l.state()) + kRelease) == 0) return;
  Frame f(c, 16);
  Release(c, l, l.pass_b() + 8);
}

// ---- the nested frame loops ----

struct Loop {
  u32 entry, state, input, driver, draw;
  bool state_in_v1;
};

void NestedLoop(Context& c, const Loop& l) {
  Frame f(c, 16);
  const CallSites s(l.entry + 8);
  for (;;) {
    lifted::LoopHead(c, l.entry);
    CallFrom(c, s.At(0), l.input);
    CallFrom(c, s.At(1), game::kCamera);
    CallFrom(c, s.At(2), l.driver);
    const u32 w = R32(l.state);
    Set(c, l.state_in_v1 ? kV1 : kV0, w);
    if (w == 0) return;
    CallFrom(c, s.At(3), game::kScreenPassA);
    CallFrom(c, s.At(4), game::kUpdatePass);
    CallFrom(c, s.At(5), game::kDrawPass);
    CallFrom(c, s.At(6), game::kTaskPass);
    CallFrom(c, s.At(7), game::kSpecialPass);
    CallFrom(c, s.At(8), game::kClosePass);
    CallFrom(c, s.At(9), game::kScreenPassB);
    CallFrom(c, s.At(10), game::kSoundTick);
    CallArgs(c, s.At(11), game::kSync, {0, 0});
    CallArgs(c, s.At(12), game::kVsync, {0});
    const u32 field = Lo(c, kV0) == 0 ? 1 : 0;
    const u32 env = RS32(game::kFlipIndex) == 1 ? game::kDrawEnv1 : game::kDrawEnv0;
    CallArgs(c, s.At(13), game::kDrawOffset, {env, 2048, 2048, field});
    CallArgs(c, s.At(14), game::kFlushCache, {0});
    CallArgs(c, s.At(15), game::kFlip, {game::kDoubleBuffer, R32(game::kFlipIndex)});
    W32(game::kFlipIndex, 1 - R32(game::kFlipIndex));
    CallFrom(c, s.At(16), game::kSecondChain);
    CallArgs(c, s.At(17), game::kSync, {0, 0});
    CallArgs(c, s.At(18), l.draw, {0, field});
    CallArgs(c, s.At(19), game::kSync, {0, 0});
    CallFrom(c, s.At(20), game::kMainChain);
    CallArgs(c, s.At(21), game::kSync, {0, 0});
    CallArgs(c, s.At(22), l.draw, {1, field});
    CallArgs(c, s.At(23), game::kSync, {0, 0});
    CallFrom(c, s.At(24), game::kFrameStart);
  }
}

}  // namespace

// Launcher 1's launch entry: a0 = 0, on into its init.
void F_002264E0(lifted::Context& c) {
  Set(c, kA0, 0);
  lifted::TailCall(c, kLauncher1.init());
}

// Launcher 1's init: the screen slot, the state block at 0x440d7c, the auto-repeat, the flag.
void F_002264E8(lifted::Context& c) { LauncherInit(c, kLauncher1); }

// The nested loop of launcher 1's submenu.
void F_00226830(lifted::Context& c) {
  NestedLoop(c, {0x00226830, kLauncher1.state(), 0x001ECF58, 0x00253CB0, 0x00253ED8, false});
}

// Launcher 1's pass-A handler.
void F_00226998(lifted::Context& c) { LauncherPassA(c, kLauncher1, true); }

// Launcher 1's pass-B handler.
void F_00226B20(lifted::Context& c) { LauncherPassB(c, kLauncher1); }

// Launcher 2's launch entry: a0 = 0, on into its init.
void F_00226BD8(lifted::Context& c) {
  Set(c, kA0, 0);
  lifted::TailCall(c, kLauncher2.init());
}

// Launcher 2's init.
void F_00226BE0(lifted::Context& c) { LauncherInit(c, kLauncher2); }

// The nested loop of launcher 2's submenu.
void F_00226F28(lifted::Context& c) {
  NestedLoop(c, {0x00226F28, kLauncher2.state(), 0x001ECF58, 0x00259EF8, 0x0025A120, false});
}

// Launcher 2's pass-A handler.
void F_00227090(lifted::Context& c) { LauncherPassA(c, kLauncher2, false); }

// Launcher 2's pass-B handler.
void F_00227210(lifted::Context& c) { LauncherPassB(c, kLauncher2); }

// Launcher 3's launch entry: a0 = 0, on into its init.
void F_002272C8(lifted::Context& c) {
  Set(c, kA0, 0);
  lifted::TailCall(c, kLauncher3.init());
}

// Launcher 3's init (no menu flag byte, no auto-repeat; v0 = 0).
void F_002272D0(lifted::Context& c) { LauncherInit(c, kLauncher3); }

// The nested loop of launcher 3's submenu (the state pointer goes to v1).
void F_00227560(lifted::Context& c) {
  NestedLoop(c, {0x00227560, kLauncher3.state(), 0x00268E90, 0x002656C8, 0x002658F0, true});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00224500, F_00224500, nullptr, 464},
    {0x002246D0, F_002246D0, nullptr, 1000},
    {0x00224AB8, F_00224AB8, nullptr, 304},
    {0x00224BE8, F_00224BE8, nullptr, 400},
    {0x00224D78, F_00224D78, nullptr, 336},
    {0x00224EC8, F_00224EC8, nullptr, 104},
    {0x00224F30, F_00224F30, nullptr, 16},
    {0x00224F40, F_00224F40, nullptr, 400},
    {0x002250D0, F_002250D0, nullptr, 712},
    {0x00225398, F_00225398, nullptr, 200},
    {0x00225460, F_00225460, nullptr, 104},
    {0x002254C8, F_002254C8, nullptr, 16},
    {0x002254D8, F_002254D8, nullptr, 360},
    {0x00225640, F_00225640, nullptr, 688},
    {0x002258F0, F_002258F0, nullptr, 344},
    {0x00225A48, F_00225A48, nullptr, 104},
    {0x00225AB0, F_00225AB0, nullptr, 16},
    {0x00225AC0, F_00225AC0, nullptr, 480},
    {0x00225CA0, F_00225CA0, nullptr, 592},
    {0x00225EF0, F_00225EF0, nullptr, 784},
    {0x00226200, F_00226200, nullptr, 104},
    {0x00226268, F_00226268, nullptr, 32},
    {0x00226288, F_00226288, nullptr, 600},
    {0x002264E0, F_002264E0, nullptr, 8},
    {0x002264E8, F_002264E8, nullptr, 840},
    {0x00226830, F_00226830, nullptr, 360},
    {0x00226998, F_00226998, nullptr, 392},
    {0x00226B20, F_00226B20, nullptr, 184},
    {0x00226BD8, F_00226BD8, nullptr, 8},
    {0x00226BE0, F_00226BE0, nullptr, 840},
    {0x00226F28, F_00226F28, nullptr, 360},
    {0x00227090, F_00227090, nullptr, 384},
    {0x00227210, F_00227210, nullptr, 184},
    {0x002272C8, F_002272C8, nullptr, 8},
    {0x002272D0, F_002272D0, nullptr, 656},
    {0x00227560, F_00227560, nullptr, 360},
};
// clang-format on
