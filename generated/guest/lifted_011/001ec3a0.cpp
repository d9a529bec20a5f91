// The menu object system (guest 0x1ec3a0-0x1f03e7): the menu frame start, the menu set-up
// initialisers (item flag tables, current-entry reset, current-data words and pointer lists,
// assembly entry defaults, value-triple slots of both records and of the current one), the
// passes over the object, screen, task and special slot tables, their slot finders and in-use
// test, the two menu heap wrappers, the link identification handshake, the menu exit dialog's
// open, text and close routines, the two halt routines, the machine screen start routine, the
// named file read, the item flag increment, the menu block copies and id-list search, the two
// text metrics, the menu pad read, the disc read with default options and the loaders of the
// menu text data files, the four keyed record lookups, the menu display list (the end-and-send
// routines of the main and the second chain, the section opener, the bare link and the packet
// close), and the menu frame that runs all passes, waits for the GS and the vertical blank,
// flips the display double buffer and sends the two menu display chains, and the menu exit link
// flow that exchanges the player data with the other console.
//
// How these functions are written:
//  - The set-up initialisers charge one unit at the routine's entry for every pass of their
//    record loops, of their value-triple loops (one pass a triple) and of the item flag tables'
//    item loops (one pass an item).
//  - Each pass and each finder charges one unit at the routine's entry for every slot it looks
//    at (the slot loops have no named head). The object slot finder's scan form with a start
//    beyond slot 511 looks at no slot and charges nothing.
//  - A pass has its one call site at entry + 8 for every slot.
//  - The halt routines' endless loops charge one unit a pass at the routine's entry. The halt
//    with values keeps its three values and its frame counter in host locals, and its calls have
//    the sites entry + 8 (cache), + 16 to + 40 (the four console prints), then, in each pass,
//    + 48 to + 64 (the three debug prints), + 72 (draw), + 80 (vertical blank), + 88 (drawing
//    offset), + 96, + 104 (flip), + 112 and + 120 (GS path wait).
//  - The named file read's calls have the sites entry + 8 (format), + 16 (cache), + 24 (open),
//    + 32 and + 40 (the two seeks), + 48 (read), + 56 (close) and + 64 (cache); the machine screen
//    start calls the screen's init from entry + 8.
//  - The link identification handshake keeps its string copy and the peer's role word in its
//    112-byte frame (+0 and +16); each pass of its two waits is charged one unit at its entry. Its
//    calls have the sites entry + 8 (length), + 16 (queue), then in the first wait + 24 (update),
//    + 32 (fill), + 40 and + 48 (the two count reads), + 56 (pad read), + 64 (frame); + 72 (take),
//    + 80 (compare), + 88 (queue); in the second wait + 96 (update), + 104 (count), + 112 (fill),
//    + 120 (take), + 128 (side word), + 136 (pad read), + 144 (frame).
//  - The menu exit link flow keeps both exchange blocks, the copy of the slot index and its ten
//    saved registers in its 47056-byte frame; it charges one unit at its entry for
//    every pass of its two waits, of each 90-frame message loop, of every block copy (one a
//    32-byte step) and of the entry-word loop (one a word). Its calls have the sites entry + 8
//    (hold on), + 16 (dialog), + 24 (text); in the readiness wait + 32 (poll), + 40 and + 48
//    (message 2 and its frames), + 56 (pad read), + 64 and + 72 (message 3 and its frames), + 80
//    (frame); + 88 (handshake), + 96 and + 104 (message 3 and its frames); + 112 (text), + 120
//    (update), + 128 (exchange start); in the exchange wait + 136 (poll), + 144 and + 152, + 160,
//    + 168 and + 176, + 184 (as in the readiness wait); + 192 (dialog close), + 200 (hold off);
//    slot 0's uploads + 208 to + 224, slot 1's + 232 to + 256; + 264 (HUD sheets), + 272 to + 296
//    (the two resource sets, each with its GS wait); the abort path + 304 (dialog close), + 312
//    (sync step), + 320 (hold off), + 328 (shut-down). The end phase passes the slot index read
//    back from the frame.
//  - The exit dialog's opener writes its parameter block at the base of its 144-byte frame; its
//    floats are the bit patterns of the instructions, and the words +64, +72 and +76 are not
//    written. The text and close routines are tail calls.
//  - The item flag increment charges one unit at its entry for every pass of its two increment
//    loops.
//  - The text metrics charge one unit at the routine's entry for every byte they count, the
//    id-list search one for every id it reads. The centring's 0.5 and 320.0 are the bit patterns
//    of the instructions.
//  - The text data file loaders share one scanner; each pass of it (one cursor position) is
//    charged one unit at the loader's entry. A loader keeps ra and the tokenizers' count word in
//    a 16-byte frame, the count word at its base; its calls have the sites entry + 8 (buffer),
//    + 16 (read), + 24 (tokenizer) and + 32 (free), whichever path reaches them.
//  - The four record lookups charge one unit at the routine's entry for every record compared.
//  - The two send routines poll D1_CHCR until the channel has stopped, each read charged one
//    unit at the routine's entry. The main chain's send keeps ra and the 32-byte zero record it
//    hands to the VU1 data record writer in a 32-byte frame, the record at the frame's base.
//  - The pad read's calls have fixed sites, in the order of its steps whichever of them run:
//    poll entry + 8, the two status reads + 16 and + 24, the alternative mode's two newly pressed
//    reads + 32 and + 40, pad 1's newly pressed, repeat and held reads + 48, + 56 and + 64, pad
//    2's + 72, + 80 and + 88.
//  - The menu heap free wrapper continues in the heap free with a0 unchanged (a tail call); with
//    a0 = 0 it returns at once.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The slot tables.
constexpr u32 kObjectSlots = 512, kScreenSlots = 10, kTaskSlots = 160, kSpecialSlots = 5;

// The menu display list.
constexpr u32 kMainPacketHalf = 0x120000, kMainChainHalf = 0x8000, kSecondPacketHalf = 0x5000, kSecondChainHalf = 0x800;
constexpr u32 kD1Chcr = 0x10009000, kD1Madr = 0x10009010, kD1Qwc = 0x10009020, kD1Tadr = 0x10009030;

// The halt screen's clear colours, its format strings and the named file read's path.
constexpr u32 kClearColour0 = 0x003EFB60, kClearColour1 = 0x003EFC50;
constexpr u32 kHaltHeading = 0x00435620, kHaltLine1 = 0x00435630, kHaltLine2 = 0x00435640, kHaltLine3 = 0x00435650;
constexpr u32 kPathBuffer = 0x01D219E0, kPathFormat = 0x00435660;

// The menu exit link flow: this side's player slot and the words set to it, the second player
// record, the machine records, the image archive word and the exit state word.
constexpr u32 kPictureBytes = 17440;
constexpr u32 kMachineRecordBytes = 4736;

// The menu player records and part records.
constexpr u32 kPlayerRecordBytes = 42112, kPartRecordBytes = 656;

// Circle and cross trade places: bits 13 and 14 exchanged.
u32 ExchangeCircleCross(u32 w) {
  return (w & 0x9FFF) | ((w & 0x2000) != 0 ? 0x4000 : 0) | ((w & 0x4000) != 0 ? 0x2000 : 0);
}

// v0 of a pad layer routine for port, slot 0, called from site.
u32 PadValue(Context& c, u32 site, u32 routine, u32 port) {
  CallArgs(c, site, routine, {port, 0});
  return Lo(c, kV0);
}

// One pad's newly pressed, repeat and held words into record (sites from first_site on).
void ReadPad(Context& c, u32 first_site, u32 record, u32 port) {
  W16(record + 2, PadValue(c, first_site, game::kPadPressed, port));
  W16(record + 0, PadValue(c, first_site + 8, game::kPadRepeat, port));
  const u32 held = PadValue(c, first_site + 16, game::kPadHeld277BB0, port);
  W16(record + 2, ExchangeCircleCross(R16(record + 2)));
  W16(record + 0, ExchangeCircleCross(R16(record + 0)));
  W16(record + 4, ExchangeCircleCross(held));
  if (RS32(game::kScreenState) == 1) {
    W16(record + 2, R16(record + 2) & 0x2000);
    W16(record + 0, R16(record + 0) & 0x2000);
    W16(record + 4, R16(record + 4) & 0x2000);
  }
}

// The index of the first of count records (size bytes apart from table) whose key word at +key,
// sign-extended, equals the whole of a0: v0 = v1 = i; none: v0 = 0, v1 = count.
void FindKey(Context& c, u32 entry, u32 table, u32 size, u32 key, u32 count) {
  const u64 wanted = c.gpr[kA0];
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, entry);
    if (S32(R32(table + size * i + key)) == wanted) {
      Set(c, kV0, i);
      Set(c, kV1, i);
      return;
    }
  }
  Set(c, kV0, 0);
  Set(c, kV1, count);
}

// What a text data file loader does with a record marker and with a token at the cursor: the
// marker action gives false when the parse ends there.
enum class Tokens { kLines, kWords, kNumbers };
struct TextFile {
  u32 entry, file, size, heap;
  Tokens tokens;
  u32 table, record, copy_arg;
  bool markers;
};

// The shared scanner of the menu text data files (see the opening comment for its charges).
void LoadTextFile(Context& c, const TextFile& f) {
  Frame frame(c, 16);
  const u32 count = frame.Sp();
  CallArgs(c, f.entry + 8, game::kAllocate, {f.size, f.heap});
  const u32 buffer = Lo(c, kV0);
  CallArgs(c, f.entry + 16, game::kReadWhole, {f.file, buffer});
  u32 cursor = buffer;
  bool comment = false;
  u32 r = 0, l = 0, k = 0, n = 0;
  for (;;) {
    lifted::LoopHead(c, f.entry);
    if (R8(cursor) == 0x45 && R8(cursor + 1) == 0x4E && R8(cursor + 2) == 0x44) break;
    const u32 b = R8(cursor);
    if (b == 0x3B) {
      comment = true;
      cursor += 1;
    } else if (comment) {
      if (b == 0x0A) comment = false;
      cursor += 1;
    } else if (b == 0x0A || b == 0x20) {
      cursor += 1;
    } else if (b == 0x40 && f.markers) {
      if (f.tokens == Tokens::kLines) {
        r += 1;
        if (r > 31) break;
        l = 0;
      } else {
        k += 1;
      }
      cursor += 1;
    } else {
      switch (f.tokens) {
        case Tokens::kLines:
          CallArgs(c, f.entry + 24, game::kCopyLine, {cursor, count, f.table + 4 + r * f.record + l * 32, f.copy_arg});
          W32(f.table + r * f.record, r);
          l += 1;
          break;
        case Tokens::kWords:
          CallArgs(c, f.entry + 24, game::kCopyWord,
                   {cursor, count, f.table + n * f.record + (f.markers ? 4 : 0), f.copy_arg});
          if (f.markers) W32(f.table + n * f.record, k);
          n += 1;
          break;
        case Tokens::kNumbers:
          CallArgs(c, f.entry + 24, game::kParseNumber, {cursor, count});
          W32(f.table + n * f.record, Lo(c, kV0));
          W32(f.table + n * f.record + 4, k);
          n += 1;
          break;
      }
      cursor += R32(count);
    }
  }
  CallArgs(c, f.entry + 32, game::kFree, {buffer});
}

// The default contents of the three assembly entries at record + 0x8000.
void DefaultAssemblies(u32 record) {
  for (u32 e = 0; e < 3; ++e) {
    const u32 a = record + 0x8000 + 60 * e;
    for (u32 w = 0; w < 15; ++w) W32(a + 4 * w, 0);
    W32(a + 4, 1);
    W32(a + 8, 1);
    W32(a + 32, 0xFFFFFFFFu);
    W32(a + 36, 0xFFFFFFFFu);
    W32(a + 44, 20);
  }
}

// The value triples of the first set of every slot of record (and of the second set with both),
// from the number records first, first + 1, ... first + 14.
void FillTriples(Context& c, u32 entry, u32 record, u32 first, bool both) {
  for (u32 g = 0; g < 3; ++g)
    for (u32 q = 0; q < 4; ++q)
      for (u32 k = 0; k < 5; ++k) {
        lifted::LoopHead(c, entry);
        const u32 at = record + 0x8DE0 + 768 * g + 64 * q + 12 * k;
        for (u32 j = 0; j < 3; ++j) {
          const u32 value = R32(game::kNumbers + 16 * (first + 3 * k + j));
          W32(at + 4 * j, value);
          if (both) W32(at + 0x200 + 4 * j, value);
        }
      }
}

// Steps shared by both sends: END at the chain pointer, the cache written back, the wait for
// channel 1, and the start of half h of the chain area; gives h.
u32 EndAndSend(Context& c, u32 entry, u32 chain_word, u32 chain_base_word, u32 chain_half) {
  const u32 p = R32(chain_word);
  StoreDmaTag(p, 0x70000000, 0);
  W32(chain_word, p + 16);
  CallArgs(c, entry + 8, game::kFlushCache, {0});
  WaitChannelIdle(c, kD1Chcr, entry);
  W32(kD1Qwc, 0);
  W32(kD1Madr, 0);
  const u32 h = R32(game::kBufferHalf);
  W32(kD1Tadr, R32(chain_base_word) + h * chain_half);
  W32(kD1Chcr, 0x105);
  return h;
}

// One routine-table pass: every non-zero word of table[0 .. count - 1], read just before its
// test, called with a0 = slot.
void RoutinePass(Context& c, u32 entry, u32 table, u32 count) {
  Frame frame(c, 16);
  for (u32 slot = 0; slot < count; ++slot) {
    lifted::LoopHead(c, entry);
    const u32 routine = R32(table + 4 * slot);
    if (routine != 0) CallArgs(c, entry + 8, routine, {slot});
  }
}

// The first slot of table[0 .. count - 1] whose word is 0, or none_free.
void FirstFree(Context& c, u32 entry, u32 table, u32 count, u32 none_free) {
  for (u32 slot = 0; slot < count; ++slot) {
    lifted::LoopHead(c, entry);
    if (R32(table + 4 * slot) == 0) {
      Set(c, kV0, slot);
      return;
    }
  }
  Set(c, kV0, none_free);
}

}  // namespace

void F_001EC3A0(lifted::Context& c) {
  (void)c;
  if (RS32(game::kSignal) != 0) W32(game::kSignal, 0);
}

void F_001ECC68(lifted::Context& c) {
  const u32 r = game::kMenuDataBlock0 + kPlayerRecordBytes * Lo(c, kA0);
  const u32 first = r + 0x96E0, second = r + 0x9AE0, third = r + 0x9EE0;
  for (u32 j = 0; j < 15; ++j) {
    const i32 n = RS32(game::kCategorySizes + 4 * j);
    i32 h = 0;
    for (; h < n; ++h) {
      lifted::LoopHead(c, game::kItemFlags);
      const u32 at = 64 * j + static_cast<u32>(h);
      W8(third + at, (j == 10 || j == 11) && h <= 24 ? 2 : 1);
      W8(second + at, 0);
      W8(first + at, 0);
    }
    for (; h <= 63; ++h) {
      lifted::LoopHead(c, game::kItemFlags);
      const u32 at = 64 * j + static_cast<u32>(h);
      W8(first + at, 0);
      W8(second + at, 0);
      W8(third + at, 0);
    }
  }
  // The fixed entries.
  // Category 0.
  W8(third + 0, 0);
  W8(third + 1, 0);
  W8(first + 0, 1);
  // Category 1.
  W8(third + 65, 0);
  W8(third + 67, 0);
  W8(third + 69, 0);
  W8(first + 65, 1);
  // Category 2.
  W8(third + 129, 0);
  W8(third + 131, 0);
  W8(third + 133, 0);
  W8(third + 142, 0);
  W8(third + 147, 0);
  W8(first + 129, 1);
  // Category 3.
  W8(third + 192, 0);
  W8(third + 196, 0);
  W8(third + 198, 0);
  W8(third + 207, 0);
  W8(third + 217, 0);
  W8(third + 220, 0);
  W8(third + 222, 0);
  W8(first + 192, 1);
  // Category 4.
  W8(third + 256, 0);
  W8(third + 260, 0);
  W8(third + 261, 0);
  W8(first + 256, 1);
  // Category 5.
  W8(third + 320, 0);
  W8(third + 322, 0);
  W8(third + 324, 0);
  W8(third + 328, 0);
  W8(third + 329, 0);
  W8(first + 320, 1);
  // Category 6.
  W8(third + 384, 0);
  W8(third + 387, 0);
  W8(third + 389, 0);
  W8(third + 390, 0);
  W8(third + 391, 0);
  W8(first + 384, 1);
  // Category 7.
  W8(third + 448, 0);
  W8(third + 451, 0);
  W8(third + 452, 0);
  W8(third + 453, 0);
  W8(third + 455, 0);
  W8(first + 448, 1);
  // Category 8.
  W8(third + 514, 0);
  W8(third + 515, 0);
  W8(third + 518, 0);
  // Category 9.
  W8(third + 576, 0);
  W8(third + 581, 0);
  W8(third + 583, 0);
  // Category 10.
  W8(third + 642, 0);
  W8(third + 647, 0);
  W8(third + 649, 0);
  W8(third + 658, 0);
  W8(third + 662, 0);
  W8(third + 668, 0);
  W8(third + 669, 0);
  W8(third + 670, 0);
  W8(third + 671, 0);
  W8(third + 640, 1);
  W8(third + 660, 1);
  W8(first + 640, 1);
  W8(first + 660, 1);
  // Category 11.
  W8(third + 706, 0);
  W8(third + 711, 0);
  W8(third + 713, 0);
  W8(third + 722, 0);
  W8(third + 726, 0);
  W8(third + 732, 0);
  W8(third + 733, 0);
  W8(third + 734, 0);
  W8(third + 735, 0);
  W8(third + 704, 1);
  W8(third + 724, 1);
  W8(first + 704, 1);
  W8(first + 724, 1);
  // Category 12.
  W8(third + 768, 0);
  W8(third + 770, 0);
  W8(third + 772, 0);
  W8(third + 779, 0);
  W8(third + 782, 0);
  W8(third + 786, 0);
  W8(third + 787, 0);
  W8(third + 789, 0);
  W8(third + 790, 0);
  W8(first + 768, 1);
  // Category 13.
  W8(third + 832, 0);
  W8(third + 834, 0);
  W8(third + 836, 0);
  W8(third + 839, 0);
  W8(third + 840, 0);
  W8(first + 832, 1);
  // Category 14.
  W8(third + 898, 0);
  W8(third + 901, 0);
  W8(third + 904, 0);
  W8(third + 905, 0);
  W8(third + 909, 0);
  W8(third + 910, 0);
}

void F_001ECF58(lifted::Context& c) {
  Frame frame(c, 16);
  CallFrom(c, game::kPadRead + 8, game::kPadPoll);
  for (u32 a : {game::kMenuPadWord + 2, game::kMenuPadWord + 4, game::kMenuPadWord + 0, game::kMenuPadWord2 + 2,
                game::kMenuPadWord2 + 4, game::kMenuPadWord2 + 0})
    W16(a, 0);
  const u32 status1 = PadValue(c, game::kPadRead + 16, game::kPadStatus, 0);
  const u32 status2 = PadValue(c, game::kPadRead + 24, game::kPadStatus, 1);
  if (RS32(game::kButtonSwapOption) != 0) {
    W16(game::kMenuPadWord + 6, ExchangeCircleCross(PadValue(c, game::kPadRead + 32, game::kPadPressed, 0)));
    if (RS8(game::kPadMode) != 0)
      W16(game::kMenuPadWord2 + 6, ExchangeCircleCross(PadValue(c, game::kPadRead + 40, game::kPadPressed, 1)));
  } else if (RS32(game::kScreenState) != 0) {
    ReadPad(c, game::kPadRead + 48, game::kMenuPadWord, 0);
    if (RS8(game::kPadMode) != 0) ReadPad(c, game::kPadRead + 72, game::kMenuPadWord2, 1);
  }
  if (RS8(game::kPadMode) == 2) {
    W16(game::kMenuPadWord + 2, R16(game::kMenuPadWord2 + 2));
    W16(game::kMenuPadWord + 0, R16(game::kMenuPadWord2 + 0));
    W16(game::kMenuPadWord + 4, R16(game::kMenuPadWord2 + 4));
  }
  const i32 selection = RS8(game::kPadMode);
  if ((selection == 0 && status1 == 0xFF) || (selection == 2 && status2 == 0xFF)) {
    W16(game::kMenuPadWord + 0, 0);
    W16(game::kMenuPadWord + 4, 0);
    W16(game::kMenuPadWord + 2, 0);
  }
  if (RS8(game::kPadMode) == 1 && status2 == 0xFF) {
    W16(game::kMenuPadWord2 + 0, 0);
    W16(game::kMenuPadWord2 + 2, 0);
    W16(game::kMenuPadWord2 + 4, 0);
  }
}

void F_001EC3C0(lifted::Context& c) {
  Frame frame(c, 16);
  DefaultAssemblies(R32(game::kDataWord));
  CallArgs(c, game::kResetMachines + 8, game::kFindNumber, {0});
  const u32 first = Lo(c, kV0);
  FillTriples(c, game::kResetMachines, R32(game::kDataWord), first, true);
}

void F_001EC570(lifted::Context& c) {
  for (u32 p = 0; p < 2; ++p) {
    lifted::LoopHead(c, game::kTables);
    const u32 r = game::kMenuDataBlock0 + kPlayerRecordBytes * p, part = game::kProgress + kPartRecordBytes * p;
    W8(r + 0xA43A, 0);
    W16(r + 0xA374, 0);
    W16(r + 0xA376, 0);
    W16(r + 0xA378, 0);
    W8(part + 0x5D, 0);
    W8(part + 0x5E, 0);
    W8(part + 0x5F, 0);
    for (u32 b = 0xA3AA; b <= 0xA439; ++b) W8(r + b, 0);
    DefaultAssemblies(r);
  }
}

void F_001EC858(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kNumberTables + 8, game::kFindNumber, {0});
  const u32 first = Lo(c, kV0);
  for (u32 p = 0; p < 2; ++p) {
    lifted::LoopHead(c, game::kNumberTables);
    FillTriples(c, game::kNumberTables, game::kMenuDataBlock0 + kPlayerRecordBytes * p, first, false);
  }
}

void F_001EC970(lifted::Context& c) {
  (void)c;
  W8(game::kSlotByte, 0);
  W8(game::kAssemblySelection, 0);
  W8(game::kKeptB, 2);
  W8(game::kKeptA, 0);
  W16(game::kSavedPicture, 0);
}

void F_001EC9B0(lifted::Context& c) {
  const i32 b = RS8(game::kSlotByte);
  W32(0x00440BFC, game::kProgress);
  W32(game::kDataWord, game::kMenuDataBlock0);
  W32(game::kPartListWord, game::kSlotParts + static_cast<u32>(60 * b));
  for (u32 p = 0; p < 2; ++p) {
    lifted::LoopHead(c, game::kEverySetUp);
    const u32 r = game::kMenuDataBlock0 + kPlayerRecordBytes * p;
    for (u32 w = 0; w < 30; ++w) W32(r + 0xA2F0 + 4 * w, 0);
    for (u32 i = 0; i < 7; ++i) W32(r + 0x8100 + 80 * i, 0);
    for (u32 i = 0; i < 4; ++i) W32(r + 0x8330 + 80 * i, 0);
    const u32 list = r + 0xA43C;
    W32(list + 0, r + 0x8450);
    W32(list + 4, r + 0x84F0);
    W32(list + 8, r + 0x85A0);
    W32(list + 12, r + 0x8660);
    W32(list + 16, r + 0x8730);
    W32(list + 20, r + 0x87C0);
    W32(list + 24, r + 0x8890);
    W32(list + 28, r + 0x8920);
    W32(list + 32, r + 0x89B0);
    W32(list + 36, r + 0x8A40);
    W32(list + 40, r + 0x8AD0);
    W32(list + 44, r + 0x8B70);
    W32(list + 48, r + 0x8C10);
    W32(list + 52, r + 0x8CA0);
  }
}

void F_001ED288(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 h = EndAndSend(c, game::kMainChain, game::kChainPointer, game::kMainChainBase, kMainChainHalf);
  const u32 packets = R32(game::kMainPacketBase);
  W32(game::kChainPointer, R32(game::kMainChainBase) + (1 - h) * kMainChainHalf);
  W32(game::kPacketPointer, packets + (1 - h) * kMainPacketHalf);
  W32(game::kBufferHalf, 1 - h);
  CallFrom(c, game::kMainChain + 16, game::kCallTag);
  const u32 record = frame.Sp();
  for (u32 i = 0; i < 32; i += 4) W32(record + i, 0);
  CallArgs(c, game::kMainChain + 24, game::kVu1DataRecord, {record});
  CallFrom(c, game::kMainChain + 32, game::kCloseSection);
}

void F_001ED3C0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 h = EndAndSend(c, game::kSecondChain, game::kSecondChain3F8940, game::kSecondChainBase, kSecondChainHalf);
  W32(game::kSecondChain3F8940, R32(game::kSecondChainBase) + (1 - h) * kSecondChainHalf);
  W32(game::kSecondPacket, R32(game::kSecondPacketBase) + (1 - h) * kSecondPacketHalf);
}

void F_001ED4C0(lifted::Context& c) { RoutinePass(c, game::kUpdatePass, game::kUpdateWords, kObjectSlots); }

void F_001ED518(lifted::Context& c) { RoutinePass(c, game::kDrawPass, game::kDrawWords, kObjectSlots); }

void F_001ED570(lifted::Context& c) { RoutinePass(c, game::kClosePass, game::kCloseWords, kObjectSlots); }

void F_001ED5C8(lifted::Context& c) { RoutinePass(c, game::kScreenPassB, game::kMenuScreenPassB, kScreenSlots); }

void F_001ED620(lifted::Context& c) {
  Set(c, kV0, R32(game::kUpdateWords + 4 * Lo(c, kA0)) != 0 ? 1 : 0);
}

void F_001ED640(lifted::Context& c) { RoutinePass(c, game::kScreenPassA, game::kMenuScreenPassA, kScreenSlots); }

void F_001ED698(lifted::Context& c) {
  if (c.gpr[kA0] != 0) return;
  const u32 v1 = Lo(c, kA1), v2 = Lo(c, kA2), v3 = Lo(c, kA3);
  Frame frame(c, 16);
  for (u32 at : {kClearColour0, kClearColour1}) {
    W8(at, 16);
    W8(at + 1, 16);
    W8(at + 2, 16);
    W8(at + 3, 255);
  }
  CallArgs(c, game::kHaltShow + 8, game::kFlushCache, {0});
  CallArgs(c, game::kHaltShow + 16, game::kPrintf, {kHaltHeading});
  CallArgs(c, game::kHaltShow + 24, game::kPrintf, {kHaltLine1, v1});
  CallArgs(c, game::kHaltShow + 32, game::kPrintf, {kHaltLine2, v2});
  CallArgs(c, game::kHaltShow + 40, game::kPrintf, {kHaltLine3, v3});
  for (u32 n = 0;; ++n) {
    lifted::LoopHead(c, game::kHaltShow);
    CallArgs(c, game::kHaltShow + 48, game::kDebugPrint276FD8, {kHaltLine1, v1});
    CallArgs(c, game::kHaltShow + 56, game::kDebugPrint276FD8, {kHaltLine2, v2});
    CallArgs(c, game::kHaltShow + 64, game::kDebugPrint276FD8, {kHaltLine3, v3});
    CallFrom(c, game::kHaltShow + 72, game::kDebugDraw);
    CallArgs(c, game::kHaltShow + 80, game::kVsync, {0});
    const u32 field = V0(c) == 0 ? 1 : 0;
    CallArgs(c, game::kHaltShow + 88, game::kDrawOffset,
             {(n & 1) == 0 ? game::kDrawEnv0 : game::kDrawEnv1, 2048, 2048, field});
    CallArgs(c, game::kHaltShow + 96, game::kFlushCache, {0});
    CallArgs(c, game::kHaltShow + 104, game::kFlip, {game::kDoubleBuffer, n});
    CallArgs(c, game::kHaltShow + 112, game::kFlushCache, {0});
    CallArgs(c, game::kHaltShow + 120, game::kSync, {0, 0});
  }
}

void F_001ED820(lifted::Context& c) {
  const i64 request = static_cast<i64>(c.gpr[kA0]);
  if (request >= 0) {
    const u32 slot = static_cast<u32>(request);
    Set(c, kV0, R32(game::kDrawWords + 4 * slot) == 0 ? slot : 0xFFFFFFFFu);
    return;
  }
  const i64 first = -request;
  if (first <= static_cast<i64>(kObjectSlots) - 1) {
    for (u32 slot = static_cast<u32>(first); slot < kObjectSlots; ++slot) {
      lifted::LoopHead(c, game::kSlotAllocate);
      if (R32(game::kDrawWords + 4 * slot) == 0) {
        Set(c, kV0, slot);
        return;
      }
    }
  }
  Set(c, kV0, 0xFFFFFFFFu);
}

void F_001ED918(lifted::Context& c) {
  const u32 skip = R32(game::kEntryChoice);
  W32(game::kDecided, 0);
  if (skip != 0) return;
  Frame frame(c, 16);
  CallArgs(c, 0x001ED918 + 8, game::kMachineInit, {0});
  W8(game::kInitFlag, 1);
}

void F_001ED958(lifted::Context& c) {
  const u32 dst = Lo(c, kA0) & ~15u, src = Lo(c, kA1) & ~15u;
  for (u32 k = 0; k < 4; ++k) StoreQuad(dst + 16 * k, LoadQuad(src + 16 * k));
}

void F_001ED980(lifted::Context& c) {
  const u32 dst = Lo(c, kA0), src = Lo(c, kA1);
  for (u32 k = 0; k < 3; ++k) {
    const u32 word = R32(src + 4 * k);
    const Quad quad = LoadQuad((src + 16 * (k + 1)) & ~15u);
    W32(dst + 4 * k, word);
    StoreQuad((dst + 16 * (k + 1)) & ~15u, quad);
  }
  W32(dst + 12, R32(src + 12));
  W64(dst + 64, R64(src + 64));
  W8(dst + 72, R8(src + 72));
}

void F_001ED8A8(lifted::Context& c) {
  FirstFree(c, game::kScreenSlot, game::kMenuScreenPassA, kScreenSlots, 0xFFFFFFFFu);
}

void F_001ED8E0(lifted::Context& c) {
  Frame frame(c, 16);
  CallFrom(c, game::kAllocate + 8, game::kHeapAlloc);
}

void F_001ED900(lifted::Context& c) {
  if (c.gpr[kA0] == 0) return;
  lifted::TailCall(c, game::kFree);
}

void F_001ED9D0(lifted::Context& c) {
  const u32 p = R32(game::kChainPointer);
  W32(p, Lo(c, kA2) << 28 | 3);
  W32(p + 4, c.gpr[kA3] != 0 ? R32(game::kPacketPointer) : 0);
  W32(p + 8, 0);
  W32(p + 12, 0);
  W32(p + 16, 0);
  W32(p + 20, 0);
  W32(p + 24, 0x11000000);
  W32(p + 28, 0x51000002);
  W64(p + 32, 0x1000000000008001ull);
  W64(p + 40, 0xE);
  W64(p + 48, c.gpr[kA1]);
  W64(p + 56, Lo(c, kA0));
  W32(game::kChainPointer, p + 64);
  Set(c, kV0, p + 48);
  Set(c, kV1, p + 64);
}

void F_001EDC10(lifted::Context& c) {
  constexpr u32 kHalf = 0x3F000000, kScreenCentre = 0x43A00000;
  u32 w = 0;
  for (u32 p = Lo(c, kA0);; ++p) {
    lifted::LoopHead(c, game::kCentreText);
    const u32 b = R8(p);
    if (b == 0) break;
    w += (b == 0x49 || b == 0x69 || b == 0x6C) ? 6 : 12;
  }
  W32(Lo(c, kA1), FloatSub(kScreenCentre, FloatMul(FloatFromInt(w), kHalf)));
}

void F_001EDC90(lifted::Context& c) {
  const i32 selector = static_cast<i8>(Lo(c, kA0) & 0xFF);
  const i32 category = static_cast<i8>(Lo(c, kA1) & 0xFF);
  const u32 item = Lo(c, kA2) & 0xFF;
  const u32 x = static_cast<u32>(64 * category + static_cast<i8>(item));
  const u32 third = R32(game::kThirdFlags), first = R32(game::kFirstFlags), second = R32(game::kSecondFlags);
  if (RS8(third + x) != 0 || RS8(first + x) != 0 || RS8(second + x) != 0) return;
  const bool paired = category == 10 || category == 11;
  const u32 n = item < 25 && paired ? 2 : 1;
  const u32 table = selector == 0 ? third : selector == 1 ? first : selector == 2 ? second : 0;
  auto raise = [&](u32 index) {
    for (u32 pass = 0; pass < n; ++pass) {
      lifted::LoopHead(c, game::kGiveItem);
      if (selector >= 0 && selector <= 2) W8(table + index, R8(table + index) + 1);
    }
  };
  raise(x);
  if (paired) raise(category == 10 ? x + 64 : x - 64);
}

void F_001EDDE0(lifted::Context& c) {
  const u32 name = Lo(c, kA0), destination = Lo(c, kA1), wanted = Lo(c, kT0);
  Frame frame(c, 16);
  CallArgs(c, game::kNamedRead + 8, game::kSprintf, {kPathBuffer, kPathFormat, name});
  CallArgs(c, game::kNamedRead + 16, game::kFlushCache, {0});
  CallArgs(c, game::kNamedRead + 24, game::kFileOpen, {kPathBuffer, 1});
  const u32 fd = Lo(c, kV0);
  CallArgs(c, game::kNamedRead + 32, game::kFileSeek, {fd, 0, 2});
  const u32 size = Lo(c, kV0);
  const u32 count = wanted == 0 ? size : wanted;
  CallArgs(c, game::kNamedRead + 40, game::kFileSeek, {fd, 0, 0});
  CallArgs(c, game::kNamedRead + 48, game::kFileServerRead, {fd, destination, count});
  const u32 result = Lo(c, kV0);
  CallArgs(c, game::kNamedRead + 56, game::kFileClose, {fd});
  CallArgs(c, game::kNamedRead + 64, game::kFlushCache, {0});
  Set(c, kV0, result);
}

void F_001EDED0(lifted::Context& c) {
  Set(c, kA2, 0);
  Set(c, kA3, 1);
  lifted::TailCall(c, game::kReadFile);
}

void F_001EDEE0(lifted::Context& c) {
  const i64 start = static_cast<i64>(c.gpr[kA1]);
  const i32 id = static_cast<i8>(Lo(c, kA2) & 0xFF);
  if (start >= 10) {
    Set(c, kV0, 0xFFFFFFFEu);
    return;
  }
  const u32 record = Lo(c, kA0);
  for (i64 i = start; i < 10; ++i) {
    lifted::LoopHead(c, game::kFindEntry);
    const i32 b = RS8(record + 6 + static_cast<u32>(i));
    if (b == id) {
      Set(c, kV0, static_cast<u32>(i));
      return;
    }
    if (b == -1) {
      Set(c, kV0, 0xFFFFFFFFu);
      return;
    }
  }
  Set(c, kV0, 0xFFFFFFFEu);
}

void F_001EDF38(lifted::Context& c) {
  LoadTextFile(c, {0x001EDF38, 3201, 0x8000, 0, Tokens::kLines, game::kShortPages, 200, 32, true});
}

void F_001EE0D0(lifted::Context& c) {
  LoadTextFile(c, {0x001EE0D0, 3200, 0x8000, 0, Tokens::kLines, game::kLongPages, 656, 32, true});
}

void F_001EE268(lifted::Context& c) {
  LoadTextFile(c, {0x001EE268, 3300, 0x8000, 0, Tokens::kWords, game::kNames, 44, 32, true});
}

void F_001EE3E0(lifted::Context& c) {
  LoadTextFile(c, {0x001EE3E0, 3302, 0x8000, 0, Tokens::kWords, game::kMessages, 76, 64, true});
}

void F_001EE558(lifted::Context& c) {
  LoadTextFile(c, {0x001EE558, 3303, 0x8000, 0, Tokens::kWords, game::kListRecords, 32, 20, true});
}

void F_001EE6D0(lifted::Context& c) {
  LoadTextFile(c, {0x001EE6D0, Lo(c, kT1), Lo(c, kA1), 1, Tokens::kWords, Lo(c, kA2), 44, Lo(c, kT0), true});
}

void F_001EE858(lifted::Context& c) {
  LoadTextFile(c, {0x001EE858, 3202, 0x8000, 0, Tokens::kWords, game::kWordRecords, 48, 48, false});
}

void F_001EE9C0(lifted::Context& c) {
  LoadTextFile(c, {0x001EE9C0, 3301, 0x8000, 0, Tokens::kNumbers, game::kNumbers, 16, 0, true});
}

void F_001EDAD0(lifted::Context& c) { FirstFree(c, game::kFreeTask, game::kTaskRoutines, kTaskSlots, 0); }

void F_001EDB08(lifted::Context& c) {
  Frame frame(c, 16);
  for (u32 slot = 0; slot < kTaskSlots; ++slot) {
    lifted::LoopHead(c, game::kTaskPass);
    const u32 routine = R32(game::kTaskRoutines + 4 * slot);
    if (routine == 0) continue;
    CallArgs(c, game::kTaskPass + 8, routine, {R32(game::kTaskArguments + 4 * slot)});
    W32(game::kTaskRoutines + 4 * slot, 0);
  }
}

void F_001EDB70(lifted::Context& c) { FirstFree(c, game::kFreeSpecial, game::kSpecialRoutines, kSpecialSlots, 0); }

void F_001EDBA8(lifted::Context& c) {
  Frame frame(c, 16);
  for (u32 slot = 0; slot < kSpecialSlots; ++slot) {
    lifted::LoopHead(c, game::kSpecialPass);
    const u32 routine = R32(game::kSpecialRoutines + 4 * slot);
    if (routine == 0) continue;
    const u32 pair = game::kSpecialArguments + 8 * slot;
    CallArgs(c, game::kSpecialPass + 8, routine, {R32(pair), R32(pair + 4)});
    W32(game::kSpecialRoutines + 4 * slot, 0);
  }
}

void F_001EEB20(lifted::Context& c) { FindKey(c, game::kFindName, game::kNames, 44, 0, 512); }

void F_001EEB58(lifted::Context& c) { FindKey(c, game::kFindMessage, game::kMessages, 76, 0, 128); }

void F_001EEB90(lifted::Context& c) { FindKey(c, game::kFindList, game::kListRecords, 32, 0, 256); }

void F_001EEBC8(lifted::Context& c) { FindKey(c, game::kFindNumber, game::kNumbers, 16, 4, 200); }

void F_001EEC00(lifted::Context& c) {
  u32 w = 0;
  for (u32 p = Lo(c, kA0);; ++p) {
    lifted::LoopHead(c, game::kTextWidth);
    const u32 b = R8(p);
    if (b == 0) break;
    w += (b == 0x20 || b == 0x24 || b == 0x49) ? 4 : 12;
  }
  Set(c, kV0, w);
}

void F_001EEC60(lifted::Context& c) {
  if (c.gpr[kA0] != 0) {
    Set(c, kV0, 0);
    return;
  }
  for (;;) lifted::LoopHead(c, 0x001EEC60);
}

void F_001EEE38(lifted::Context& c) {
  const u32 source = game::kExitMessages + static_cast<u32>(80 * SLo(c, kA0));
  Set(c, kA0, game::kExitText);
  Set(c, kA1, source);
  lifted::TailCall(c, game::kStringCopy);
}

void F_001EEE58(lifted::Context& c) {
  Frame frame(c, 144);
  const u32 block = frame.Sp();
  // 130, 180, 510, 268; 138, 188, 502, 260; 146, 192, 160, 220; 208, 222, 248, 222.
  W32(block + 0, 0x43020000);
  W32(block + 4, 0x43340000);
  W32(block + 8, 0x43FF0000);
  W32(block + 12, 0x43860000);
  W32(block + 16, 0x430A0000);
  W32(block + 20, 0x433C0000);
  W32(block + 24, 0x43FB0000);
  W32(block + 28, 0x43820000);
  W32(block + 32, 0x43120000);
  W32(block + 36, 0x43400000);
  W32(block + 40, 0x43200000);
  W32(block + 44, 0x435C0000);
  W32(block + 48, 0x43500000);
  W32(block + 52, 0x435E0000);
  W32(block + 56, 0x43780000);
  W32(block + 60, 0x435E0000);
  W32(block + 68, 1);
  W32(block + 80, game::kFirstText);
  W32(block + 84, game::kExitText);
  CallArgs(c, game::kOpenExitDialog + 8, game::kDialogOpen, {block, 1, 2, 100});
}

namespace {

// The exit flow's cancel test: one pad read with full input; true on the cancel bit.
bool Cancelled(Context& c, u32 site) {
  W32(game::kScreenState, 2);
  CallFrom(c, site, game::kPadRead);
  const bool cancel = (R64(game::kMenuPadWord) & 0x40000000) != 0;
  W32(game::kScreenState, 0);
  return cancel;
}

}  // namespace

void F_001EEF98(lifted::Context& c) {
  Frame frame(c, 112);
  const u32 local = frame.Sp(), peer = local + 16;
  for (u32 i = 0; i < 7; ++i) W8(local + i, R8(game::kLinkId + i));
  CallArgs(c, game::kHandshake + 8, game::kStringLength, {local});
  const u32 n = Lo(c, kV0);
  W32(game::kRole, 0);
  CallArgs(c, game::kHandshake + 16, game::kLinkQueue, {local, n});
  auto value = [&c](u32 site, u32 routine) {
    CallFrom(c, site, routine);
    return Lo(c, kV0);
  };
  for (;;) {
    lifted::LoopHead(c, game::kHandshake);
    if (static_cast<i32>(value(game::kHandshake + 24, game::kModuleUpdate)) < 0) return Set(c, kV0, 1);
    if (static_cast<i32>(value(game::kHandshake + 32, game::kLinkFill)) < 1) {
      if (value(game::kHandshake + 40, game::kLinkCount) == 0) W32(game::kRole, 1);
      if (static_cast<i32>(value(game::kHandshake + 48, game::kLinkCount)) >= static_cast<i32>(n)) break;
    }
    if (Cancelled(c, game::kHandshake + 56)) return Set(c, kV0, 1);
    CallFrom(c, game::kHandshake + 64, game::kMenuFrame);
  }
  CallArgs(c, game::kHandshake + 72, game::kIncomingTake, {local, n});
  CallArgs(c, game::kHandshake + 80, game::kStrcmp, {local, game::kLinkId});
  if (V0(c) != 0) return Set(c, kV0, 1);
  CallArgs(c, game::kHandshake + 88, game::kLinkQueue, {game::kRole, 4});
  for (;;) {
    lifted::LoopHead(c, game::kHandshake);
    if (static_cast<i32>(value(game::kHandshake + 96, game::kModuleUpdate)) < 0) return Set(c, kV0, 1);
    if (value(game::kHandshake + 104, game::kLinkCount) >= 4 &&
        static_cast<i32>(value(game::kHandshake + 112, game::kLinkFill)) < 1) {
      CallArgs(c, game::kHandshake + 120, game::kIncomingTake, {peer, 4});
      const i32 own = RS32(game::kRole), other = RS32(peer);
      if ((own == 1 && other == 1) || (own == 0 && other == 0))
        W32(game::kRole, 1 - value(game::kHandshake + 128, game::kSide));
      return Set(c, kV0, 0);
    }
    if (Cancelled(c, game::kHandshake + 136)) return Set(c, kV0, 1);
    CallFrom(c, game::kHandshake + 144, game::kMenuFrame);
  }
}

namespace {

// A block copy of the exit flow: 32-byte passes of four doubleword loads, then their four
// stores, each pass charged one unit at the flow's entry, then 16 trailing bytes as two
// doublewords where the size leaves them.
void CopyBlock(Context& c, u32 dst, u32 src, u32 bytes) {
  const u32 end = src + bytes / 32 * 32;
  u32 s = src, d = dst;
  for (; s != end; s += 32, d += 32) {
    lifted::LoopHead(c, game::kExitFlow);
    const u64 w0 = R64(s), w1 = R64(s + 8), w2 = R64(s + 16), w3 = R64(s + 24);
    W64(d, w0);
    W64(d + 8, w1);
    W64(d + 16, w2);
    W64(d + 24, w3);
  }
  if (bytes % 32 != 0) {
    const u64 w0 = R64(s), w1 = R64(s + 8);
    W64(d, w0);
    W64(d + 8, w1);
  }
}

// The four value tables of the exchange block (slots 8, 10, 11 and 12) between the block at
// block + 5392 and the tables of the player record at record.
void CopyTablesOut(Context& c, u32 block, u32 record) {
  CopyBlock(c, block + 5392, record + 0x89B0, 144);
  CopyBlock(c, block + 5536, record + 0x8AD0, 160);
  CopyBlock(c, block + 5696, record + 0x8B70, 160);
  CopyBlock(c, block + 5856, record + 0x8C10, 144);
}

void CopyTablesIn(Context& c, u32 record, u32 block) {
  CopyBlock(c, record + 0x89B0, block + 5392, 144);
  CopyBlock(c, record + 0x8AD0, block + 5536, 160);
  CopyBlock(c, record + 0x8B70, block + 5696, 160);
  CopyBlock(c, record + 0x8C10, block + 5856, 144);
}

// The machine record's fields +34 and +104 of record 1 given to record 0.
void TakeMachineFields() {
  W16(game::kMachineRecord0 + 34, R16(game::kMachineRecord1 + 34));
  W32(game::kMachineRecord0 + 104, R32(game::kMachineRecord1 + 104));
}

// The part numbers of the machine record at machine, each minus 1, as the words 0-13 of the
// second record's current assembly entry (its index read again for every word).
void EntryWords(Context& c, u32 machine) {
  for (u32 k = 0; k < 14; ++k) {
    lifted::LoopHead(c, game::kExitFlow);
    const i32 part = RS16(machine + 2 * k);
    const i32 b = RS8(game::kAssemblySelection);
    W32(game::kAssemblyItemTable + static_cast<u32>(60 * b) + 4 * k, static_cast<u32>(part - 1));
  }
}

}  // namespace

void F_001EF180(lifted::Context& c) {
  Frame frame(c, 47056);
  const u32 own = frame.Sp(), received = own + 23440, index_copy = own + 46880;
  for (u32 k = 0; k < 8; ++k) W64(own + 46896 + 16 * k, c.gpr[kS0 + k]);
  W64(own + 47024, c.gpr[kFp]);
  W64(own + 47040, c.gpr[kRa]);
  CallFrom(c, game::kExitFlow + 8, game::kHoldOn);
  const u32 i = R32(game::kPlayerIndex);
  W32(index_copy, i);
  W32(game::kModePlayer, i);
  W32(game::kCurrentPlayer, i);
  CopyBlock(c, own, game::kProgress + kPartRecordBytes * i, kPartRecordBytes);
  CopyBlock(c, own + 656, game::kMachineRecord0, kMachineRecordBytes);
  CopyBlock(c, own + 6000, game::kMenuDataBlock0, kPictureBytes);
  CopyTablesOut(c, own, game::kMenuDataBlock0);

  // Message m for 90 frames, with its text and frame call sites.
  auto show = [&c](u32 text_site, u32 frame_site, u32 m) {
    CallArgs(c, text_site, game::kSetText, {m});
    for (i32 n = 89;; --n) {
      lifted::LoopHead(c, game::kExitFlow);
      CallFrom(c, frame_site, game::kMenuFrame);
      if (n <= 0) break;
    }
  };
  auto abort = [&c]() {
    CallFrom(c, game::kExitFlow + 304, game::kCloseExitDialog);
    CallFrom(c, game::kExitFlow + 312, game::kMusicStep);
    CallFrom(c, game::kExitFlow + 320, game::kHoldOff);
    CallFrom(c, game::kExitFlow + 328, game::kShutDown);
    W32(game::kExitKind, 3);
    Set(c, kV0, 1);
  };

  CallFrom(c, game::kExitFlow + 16, game::kOpenExitDialog);
  CallArgs(c, game::kExitFlow + 24, game::kSetText, {1});
  for (;;) {
    lifted::LoopHead(c, game::kExitFlow);
    CallArgs(c, game::kExitFlow + 32, game::kWaitModulesReady, {0});
    const i32 r = V0(c);
    if (r == 1) break;
    if (r < 0) {
      show(game::kExitFlow + 40, game::kExitFlow + 48, 2);
      return abort();
    }
    if (Cancelled(c, game::kExitFlow + 56)) {
      show(game::kExitFlow + 64, game::kExitFlow + 72, 3);
      return abort();
    }
    CallFrom(c, game::kExitFlow + 80, game::kMenuFrame);
  }
  CallFrom(c, game::kExitFlow + 88, game::kHandshake);
  if (V0(c) != 0) {
    show(game::kExitFlow + 96, game::kExitFlow + 104, 3);
    return abort();
  }
  CallArgs(c, game::kExitFlow + 112, game::kSetText, {1});
  CallFrom(c, game::kExitFlow + 120, game::kModuleUpdate);
  CallArgs(c, game::kExitFlow + 128, game::kExchangeStart, {own, received, 23440});
  for (;;) {
    lifted::LoopHead(c, game::kExitFlow);
    CallArgs(c, game::kExitFlow + 136, game::kExchangePoll, {0});
    const i32 r = V0(c);
    if (r == 1) break;
    if (r < 0) {
      show(game::kExitFlow + 144, game::kExitFlow + 152, 2);
      return abort();
    }
    if (Cancelled(c, game::kExitFlow + 160)) {
      show(game::kExitFlow + 168, game::kExitFlow + 176, 3);
      return abort();
    }
    CallFrom(c, game::kExitFlow + 184, game::kMenuFrame);
  }
  CallFrom(c, game::kExitFlow + 192, game::kCloseExitDialog);
  CallFrom(c, game::kExitFlow + 200, game::kHoldOff);

  const i32 side = RS32(index_copy);
  if (side == 0) {
    const i32 role = RS32(game::kRole);
    CopyBlock(c, game::kPlayer2, received, kPartRecordBytes);
    CopyBlock(c, game::kMachineRecord1, received + 656, kMachineRecordBytes);
    CopyBlock(c, game::kMenuDataBlock1, received + 6000, kPictureBytes);
    CopyTablesIn(c, game::kMenuDataBlock1, received);
    if (role == 0) TakeMachineFields();
    CallArgs(c, game::kExitFlow + 208, game::kMachineTextures, {1, 1536, 64});
    CallArgs(c, game::kExitFlow + 216, game::kUpload, {game::kMenuDataBlock1, 0, 1, 1536, 64});
    CallArgs(c, game::kExitFlow + 224, game::kUpload, {game::kMenuDataBlock0, 0, 1, 0, 0});
    EntryWords(c, game::kMachineRecord1);
  } else if (side == 1) {
    const i32 role = RS32(game::kRole);
    CopyBlock(c, game::kProgress, received, kPartRecordBytes);
    CopyBlock(c, game::kMachineRecord1, game::kMachineRecord0, kMachineRecordBytes);
    CopyBlock(c, game::kMachineRecord0, received + 656, kMachineRecordBytes);
    CopyTablesIn(c, game::kMenuDataBlock1, received);
    CopyBlock(c, game::kMenuDataBlock1, received + 6000, kPictureBytes);
    EntryWords(c, game::kMachineRecord0);
    if (role == 1) TakeMachineFields();
    CallArgs(c, game::kExitFlow + 232, game::kMachineTextures, {0, 0, 0});
    CallArgs(c, game::kExitFlow + 240, game::kMachineTextures, {1, 1536, 64});
    CallArgs(c, game::kExitFlow + 248, game::kUpload, {game::kMenuDataBlock0, 0, 1, 1536, 64});
    CallArgs(c, game::kExitFlow + 256, game::kUpload, {game::kMenuDataBlock1, 0, 1, 0, 0});
  }
  CallArgs(c, game::kExitFlow + 264, game::kHudSheets, {0, R32(game::kImageArchive)});
  CallArgs(c, game::kExitFlow + 272, game::kOnePlayer, {0, static_cast<u32>(side)});
  CallArgs(c, game::kExitFlow + 280, game::kSync, {0, 0});
  CallArgs(c, game::kExitFlow + 288, game::kOnePlayer, {1, static_cast<u32>(side)});
  CallArgs(c, game::kExitFlow + 296, game::kSync, {0, 0});
  Set(c, kV0, 0);
}

void F_001EEF90(lifted::Context& c) { lifted::TailCall(c, game::kCloseAll); }

void F_001EECA8(lifted::Context& c) {
  (void)c;
  const u32 p = R32(game::kPacketPointer);
  StoreDmaTag(p, 0x60000000, 0);
  W32(game::kPacketPointer, p + 16);
}

void F_001EECF0(lifted::Context& c) {
  (void)c;
  const u32 p = R32(game::kChainPointer);
  StoreDmaTag(p, 0x50000000, R32(game::kPacketPointer));
  W32(game::kChainPointer, p + 16);
}

void F_001EED38(lifted::Context& c) {
  if (RS32(game::kMenuState) == 4) return;
  Frame frame(c, 16);
  const CallSites site(game::kMenuFrame + 8);
  CallFrom(c, site.At(0), game::kSoundTick);
  CallFrom(c, site.At(1), game::kFrameStart);
  CallFrom(c, site.At(2), game::kCamera);
  CallFrom(c, site.At(3), game::kScreenPassA);
  CallFrom(c, site.At(4), game::kUpdatePass);
  CallFrom(c, site.At(5), game::kDrawPass);
  CallFrom(c, site.At(6), game::kClosePass);
  CallFrom(c, site.At(7), game::kScreenPassB);
  CallFrom(c, site.At(8), game::kTaskPass);
  CallFrom(c, site.At(9), game::kSpecialPass);
  CallArgs(c, site.At(10), game::kSync, {0, 0});
  CallArgs(c, site.At(11), game::kVsync, {0});
  const bool field = V0(c) == 0;
  const u32 env = RS32(game::kFlipIndex) == 1 ? game::kDrawEnv1 : game::kDrawEnv0;
  CallArgs(c, site.At(12), game::kDrawOffset, {env, 2048, 2048, field ? 1u : 0u});
  CallArgs(c, site.At(13), game::kFlushCache, {0});
  CallArgs(c, site.At(14), game::kFlip, {game::kDoubleBuffer, R32(game::kFlipIndex)});
  W32(game::kFlipIndex, 1 - R32(game::kFlipIndex));
  CallFrom(c, site.At(15), game::kSecondChain);
  CallFrom(c, site.At(16), game::kMainChain);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001EC3A0, F_001EC3A0, nullptr, 32},
    {0x001EC3C0, F_001EC3C0, nullptr, 432},
    {0x001EC570, F_001EC570, nullptr, 744},
    {0x001EC858, F_001EC858, nullptr, 280},
    {0x001EC970, F_001EC970, nullptr, 64},
    {0x001EC9B0, F_001EC9B0, nullptr, 696},
    {0x001ECC68, F_001ECC68, nullptr, 752},
    {0x001ECF58, F_001ECF58, nullptr, 816},
    {0x001ED288, F_001ED288, nullptr, 312},
    {0x001ED3C0, F_001ED3C0, nullptr, 256},
    {0x001ED4C0, F_001ED4C0, nullptr, 88},
    {0x001ED518, F_001ED518, nullptr, 88},
    {0x001ED570, F_001ED570, nullptr, 88},
    {0x001ED5C8, F_001ED5C8, nullptr, 88},
    {0x001ED620, F_001ED620, nullptr, 32},
    {0x001ED640, F_001ED640, nullptr, 88},
    {0x001ED698, F_001ED698, nullptr, 392},
    {0x001ED820, F_001ED820, nullptr, 136},
    {0x001ED8A8, F_001ED8A8, nullptr, 56},
    {0x001ED8E0, F_001ED8E0, nullptr, 32},
    {0x001ED900, F_001ED900, nullptr, 24},
    {0x001ED918, F_001ED918, nullptr, 64},
    {0x001ED958, F_001ED958, nullptr, 40},
    {0x001ED980, F_001ED980, nullptr, 80},
    {0x001ED9D0, F_001ED9D0, nullptr, 256},
    {0x001EDAD0, F_001EDAD0, nullptr, 56},
    {0x001EDB08, F_001EDB08, nullptr, 104},
    {0x001EDB70, F_001EDB70, nullptr, 56},
    {0x001EDBA8, F_001EDBA8, nullptr, 104},
    {0x001EDC10, F_001EDC10, nullptr, 128},
    {0x001EDC90, F_001EDC90, nullptr, 336},
    {0x001EDDE0, F_001EDDE0, nullptr, 240},
    {0x001EDED0, F_001EDED0, nullptr, 16},
    {0x001EDEE0, F_001EDEE0, nullptr, 88},
    {0x001EDF38, F_001EDF38, nullptr, 408},
    {0x001EE0D0, F_001EE0D0, nullptr, 408},
    {0x001EE268, F_001EE268, nullptr, 376},
    {0x001EE3E0, F_001EE3E0, nullptr, 376},
    {0x001EE558, F_001EE558, nullptr, 376},
    {0x001EE6D0, F_001EE6D0, nullptr, 392},
    {0x001EE858, F_001EE858, nullptr, 360},
    {0x001EE9C0, F_001EE9C0, nullptr, 352},
    {0x001EEB20, F_001EEB20, nullptr, 56},
    {0x001EEB58, F_001EEB58, nullptr, 56},
    {0x001EEB90, F_001EEB90, nullptr, 56},
    {0x001EEBC8, F_001EEBC8, nullptr, 56},
    {0x001EEC00, F_001EEC00, nullptr, 96},
    {0x001EEC60, F_001EEC60, nullptr, 72},
    {0x001EECA8, F_001EECA8, nullptr, 72},
    {0x001EECF0, F_001EECF0, nullptr, 72},
    {0x001EED38, F_001EED38, nullptr, 256},
    {0x001EEE38, F_001EEE38, nullptr, 32},
    {0x001EEE58, F_001EEE58, nullptr, 312},
    {0x001EEF90, F_001EEF90, nullptr, 8},
    {0x001EEF98, F_001EEF98, nullptr, 488},
    {0x001EF180, F_001EF180, nullptr, 4712},
};
// clang-format on
