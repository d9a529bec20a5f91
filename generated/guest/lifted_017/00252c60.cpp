// The paged typewriter text box: its set-up, per-frame update, page-marker scan and the drawing
// of its shown page (guest 0x252c60, 0x252d00, 0x253378, 0x253420); the ranking list's loader
// and rank update (0x253958); the hub submenu's first-frame set-up, driver and draw step
// (0x253b20, 0x253cb0, 0x253ed8), the ranking list's load and build steps (0x253f48, 0x253f88)
// and the timed window creation step (0x2545f0), and the ranking list's run handler (0x254668)
// with its cursor keys, confirm, cancel, closing, prize modes, row refresh and scroll arrows.
//
// How these functions are written:
//  - MenuPagedTextState is the 80-byte record of the text box; the set-up clears it with the
//    byte fill 0x24c788 (site entry + 8) and then stores its fields in the game's order.
//  - The page-marker scan charges its loop head 0x253390 on every step and its second budget
//    point 0x2533f8 on each step whose byte is below 0x79 and is none of the four escape letters
//    'g', 'c', 'w', 'x' (0x2a and 0x00 included), before that byte is classified.
//  - The update's forward page walk charges 0x252ed8 on each byte that reaches the marker test
//    (neither a lead byte nor the 0x00).
//  - The typewriter drawing is in the per-instruction form, every instruction from 0x253420 to
//    0x253954 an entry. Its steps are its known blocks together with its call sites (0x253594 the
//    insert handler's, 0x2535fc, 0x253674, 0x25371c, 0x253794, 0x253804 and 0x25387c the
//    pictures'); each step charges its stretch up to the next one on every arrival, a width word
//    inside a stretch enters it there. The 240-byte frame is opened once on entry (a width word
//    naming the set-up's stretch runs the set-up's step again on the same frame); a width word
//    outside the function is a jump there with the frame given back first. A zero byte of the
//    main text before the typing position stops the run (its behaviour is not known).
//  - The run handler is in the per-instruction form too, every instruction from 0x254668 to
//    0x2551a4 an entry; its steps are its known blocks and entries (0x254668, 0x254a68, 0x254bd0,
//    0x254bd4, 0x254c5c, 0x254c60, the jump 0x254cdc and its delay slot 0x254ce0, the four mode
//    steps, their tail 0x254d8c, 0x254d9c, the loop heads 0x254da8, 0x254e10, 0x254e48, 0x254f80,
//    0x254fd8, 0x25501c, 0x25509c and the exits 0x255164, 0x255168, 0x25516c). Its 16-byte frame
//    is opened once on entry; a mode-table word outside the function is a jump there with the
//    frame given back first. The loops inside a step (the closing's 80 rows, the page keys' row
//    counts, the closing start of confirm and cancel) charge each further pass at the step's first
//    address. The input-lock path reads the word +0x08 in the cancel step.
//  - The rank update's test of the counter word 0x3b8c98 is built as the guest code makes it: with
//    the three conditions of the exchange holding, the counter is raised by one when the chosen
//    index plus 0x3b8c80 is 1 and the player's rank is 2, before the exchange. No index 0..79
//    meets it.
//  - Loops whose heads are not named (the ranking loader's 80 records, its renumbering's ranks
//    and the scan of the entries for each) charge one unit a pass at the routine's entry. Calls
//    stand at the game's return addresses.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the paged text box ----

constexpr u32 kScanHead = 0x00253390, kScanOrdinary = 0x002533F8;

// MenuPagedTextState fields.
constexpr u32 kTextStart = 0, kPageStart = 4, kTypingAt = 8, kFinished = 12, kPeriod = 13;
// The page index counts the pages before the shown one and the byte at 17 counts those after it.
// Paging back or forward moves one count from one to the other, so their sum stays fixed once the
// text is finished.
constexpr u32 kPageIndex = 16, kPagesAfter = 17, kPageEnd = 18, kEventsW = 20, kEventsG = 21;
// The resume word is non-zero while an inserted string is being typed and holds the main-text
// address to return to. Zero means that the typing position lies in the main text itself.
constexpr u32 kPulseState = 22, kLastTurn = 23, kPulse = 24, kResumeAt = 28, kInsertHandler = 60;
constexpr u32 kPageHandler = 64, kRevealed = 68, kFrames = 72;
constexpr u32 kRecordBytes = 80;

}  // namespace

// Arguments are the record, the text, the frames per typing step, the routine called when a page
// starts and the routine that supplies inserted strings. The last two may be zero, and the update
// tests both before it calls them.
void F_00252C60(lifted::Context& c) {
  const u32 record = Lo(c, kA0), text = Lo(c, kA1), period = Lo(c, kA2);
  const u32 page_handler = Lo(c, kA3), insert_handler = Lo(c, kT0);
  Frame frame(c, 16);
  // The fill also covers bytes that the stores below leave out: the confirm latch at 19 and the
  // inserted-string buffer at 32 to 59.
  CallArgs(c, game::kListInit + 8, game::kFillZero, {record, kRecordBytes});
  W32(record + kTypingAt, text);
  // The low byte alone is kept, so a period of 256 is stored as 0, which the update takes as no
  // typing delay at all.
  W8(record + kPeriod, period & 0xFF);
  W32(record + kPageHandler, page_handler);
  W32(record + kInsertHandler, insert_handler);
  W32(record + kTextStart, text);
  // Page start and typing position both begin at the text start, so the first page is empty until
  // the update has typed something.
  W32(record + kPageStart, text);
  W32(record + kRevealed, 0);
  W32(record + kFrames, 0);
  W32(record + kPulse, 0);
  W32(record + kResumeAt, 0);
  for (u32 field : {kFinished, kPageIndex, kPagesAfter, kPageEnd, kEventsW, kEventsG, kPulseState, kLastTurn}) {
    W8(record + field, 0);
  }
}

// ---- the paged text box's per-frame update ----

namespace {

constexpr u64 kConfirm = 0x20000000, kUp = 0x10, kDown = 0x40;
constexpr u32 kPageSound = 1001, kSoundParameter = 127;
// The inserted-string buffer runs from 32 up to the insert handler word at 60, which leaves 28
// bytes for the string and its terminating zero.
constexpr u32 kConfirmLatch = 19, kInsertBuffer = 32;
constexpr u32 kFlagBack = 35, kFlagForward = 36, kFlagWaiting = 37;
constexpr u32 kPulseTop = 0x43000000, kPulseBottom = 0x41E00000;  // 128.0, 28.0
// Besides being the counter's ceiling, this value is stored when the reader pages through finished
// text. It puts the reveal count far ahead of the characters drawn, so a revisited page shows in
// full colour at once.
constexpr i32 kRevealedCap = 9999;
// Return addresses of the calls: the page sounds, the insert handler and the page-start handler
// for a byte of an inserted string, a two-byte and a one-byte character.
constexpr u32 kSoundBack = 0x00252D8C, kSoundForward = 0x00252EB4, kSoundTurn = 0x00252F84;
constexpr u32 kSoundFinish = 0x00252FBC, kInsertReturn = 0x00253124;
constexpr u32 kStartInserted = 0x00253184, kStartDouble = 0x002531D0, kStartSingle = 0x00253200;
// Budget points: the backward walk and its exit, the forward walk, its marker test and exit, and
// the typing loop.
constexpr u32 kBackHead = 0x00252DFC, kBackExit = 0x00252DC0, kForwardHead = 0x00252EF0;
constexpr u32 kForwardMarker = 0x00252ED8, kForwardExit = 0x00252DD0, kTypingHead = 0x00253040;

// Bytes 0x80 to 0xA0 and 0xE0 upwards begin a two-byte character, while 0xA1 to 0xDF stand alone.
// For example 0x82 takes its successor with it and 0xB1 does not.
bool LeadsDouble(u32 b) { return (b >= 0x80 && b <= 0xA0) || b >= 0xE0; }

// The constants passed in are return addresses; the call itself stands 8 bytes earlier, which
// covers the jump and its delay slot.
void PageSound(Context& c, u32 return_address) {
  CallArgs(c, return_address - 8, game::kSound, {kPageSound, kSoundParameter});
}

// Page back: from the page start, back over the markers to just after the second one met (the
// start of the page before), or to the text start.
void PageBack(Context& c, u32 r) {
  PageSound(c, kSoundBack);
  W32(r + kRevealed, static_cast<u32>(kRevealedCap));
  // The page before ends where the shown page begins, and the drawing stops at the typing
  // position, so the old page start becomes the new typing position.
  W32(r + kTypingAt, R32(r + kPageStart));
  const u32 start = R32(r + kTextStart);
  // With the text "AB@*CD@*E" pages start at 0, 4 and 8. From 8 the walk meets the marker at 6 (k
  // = 1) and the one at 2 (k = 2), giving page 4. From 4 it meets just the marker at 2 and runs
  // out of text, so the preset text start 0 stays.
  u32 p = R32(r + kPageStart), k = 0, page = start;
  for (;;) {
    lifted::LoopHead(c, kBackHead);
    const u32 b = R8(p);
    u32 step = 1;
    if (LeadsDouble(b)) {
      step = 2;
    } else if (b == 0x40 && R8(p + 1) == 0x2A && ++k == 2) {
      lifted::LoopHead(c, kBackExit);
      page = p + 2;
      break;
    }
    // The test comes before the subtraction, so the pointer is not moved below the text start.
    if (p - start <= step) break;  // at or past the text start: the page starts there
    p -= step;
  }
  W8(r + kPageIndex, R8(r + kPageIndex) - 1);
  W8(r + kPagesAfter, R8(r + kPagesAfter) + 1);
  W32(r + kPageStart, page);
  // The value tells the turns apart: 1 is back, 2 is forward and 3 is the first turn to a new
  // page. The pulse clears it when its first fall reaches the bottom.
  W8(r + kLastTurn, 1);
  // Pulse state 0 restarts the pulse from its top, in the same call, since the update runs the
  // pulse last.
  W8(r + kPulseState, 0);
}

// Page forward: the following page begins at the typing position; the typing position moves on
// to just after that page's marker, or onto the terminating 0x00.
void PageForward(Context& c, u32 r) {
  PageSound(c, kSoundForward);
  W32(r + kRevealed, static_cast<u32>(kRevealedCap));
  // The typing position already stands just after the shown page's marker, which is the first byte
  // of the page that follows.
  W32(r + kPageStart, R32(r + kTypingAt));
  u32 p = R32(r + kTypingAt);
  for (;;) {
    lifted::LoopHead(c, kForwardHead);
    const u32 b = R8(p);
    // Both bytes are skipped together because the second byte of such a character may itself be
    // 0x40 and must not be taken for the start of a marker.
    if (LeadsDouble(b)) {
      p += 2;
      continue;
    }
    if (b == 0) {
      // The position is left on the zero, not behind it. The update reads this byte to refuse a
      // further page forward, and the drawing ends on it.
      W32(r + kTypingAt, p);
      break;
    }
    lifted::LoopHead(c, kForwardMarker);
    if (b == 0x40 && R8(p + 1) == 0x2A) {
      lifted::LoopHead(c, kForwardExit);
      W32(r + kTypingAt, p + 2);
      break;
    }
    p += 1;
  }
  W8(r + kPageIndex, R8(r + kPageIndex) + 1);
  W8(r + kPagesAfter, R8(r + kPagesAfter) - 1);
  W8(r + kLastTurn, 2);
  W8(r + kPulseState, 0);
}

// The typing loop with the step budget n (-1: no limit).
void TypingLoop(Context& c, u32 r, i32 n) {
  // The budget counts characters, not bytes: escapes, bytes below 0x20 in the main text and the
  // switch into or out of an inserted string are handled without using it up.
  u32 p = R32(r + kTypingAt);
  // Counting down from -1 moves away from zero, so with no limit the loop ends at a page marker or
  // at the end of the text.
  while (n != 0) {
    lifted::LoopHead(c, kTypingHead);
    u32 b = R8(p);
    if (b == 0x40) {
      p += 1;
      const u32 code = R8(p);
      if (code == 0x67 || code == 0x77) {
        // The digit after the letter picks a bit in the event byte. For "@g3" the byte 0x33 less
        // 0x30 is 3, so bit value 8 is added to what is there. The byte mask keeps digits 0 to 7.
        const u32 bits = code == 0x67 ? r + kEventsG : r + kEventsW;
        const u32 d = R8(p + 1);
        W8(bits, (R8(bits) | (1u << ((d - 0x30) & 31))) & 0xFF);
        p += 2;
        continue;
      }
      // A colour change has no effect on typing; the code and its digit are stepped over here and
      // acted on by the drawing.
      if (code == 0x63) {
        p += 2;
        continue;
      }
      if (code == 0x78) {
        // The handler gets the number after the letter and writes its string into the record's
        // buffer. With no handler the buffer is read as it stands, which after the set-up is an
        // empty string.
        const u32 handler = R32(r + kInsertHandler);
        if (handler != 0) CallArgs(c, kInsertReturn - 8, handler, {R8(p + 1) - 0x30, r + kInsertBuffer});
        p += 2;
        // The return address must be saved before the pointer moves into the buffer. It lies past
        // the letter and its digit, so the same insert is not entered again.
        W32(r + kResumeAt, p);
        p = r + kInsertBuffer;
        continue;
      }
      if (code == 0x2A) {
        // The flag halts further typing until confirm is pressed. The pointer ends just after the
        // marker, which is where the next page starts.
        W8(r + kPageEnd, 1);
        p += 1;
        n = 0;
        break;
      }
      // The pointer stands on the code byte, so an unlisted code loses its 0x40 and is then typed
      // like a plain character. The line break "@/" therefore takes one typing step for its slash.
      if (code != 0) continue;  // the code byte is read as the next pass's byte
      b = 0;
    }
    if (b == 0) {
      // A zero byte has two meanings. Inside an inserted string it leads back to the main text,
      // and clearing the resume word marks that return; in the main text it ends the whole text.
      const u32 resume = R32(r + kResumeAt);
      if (resume != 0) {
        p = resume;
        W32(r + kResumeAt, 0);
        continue;
      }
      // The pointer stays on the terminating zero, so the stored typing position is the exact end
      // that the drawing compares with.
      W8(r + kFinished, 1);
      n = 0;
      break;
    }
    u32 length = 1, start_return = kStartSingle;
    // Inserted strings are taken one byte at a time, without the two-byte test and without the
    // skipping of bytes below 0x20. The choice of address matters for the page handler's call
    // alone.
    if (R32(r + kResumeAt) != 0) {
      start_return = kStartInserted;
    } else if (LeadsDouble(b)) {
      length = 2;
      start_return = kStartDouble;
    } else if (b < 0x20) {
      p += 1;
      continue;
    }
    p += length;
    n -= 1;
    const u32 page_handler = R32(r + kPageHandler);
    // The reveal count is zero just before the first character of a newly turned page, so the
    // handler runs once for that page, with its index. The increment below must come after this
    // test. Paging back and forth stores 9999 and so does not call it.
    if (RS32(r + kRevealed) == 0 && page_handler != 0) {
      CallArgs(c, start_return - 8, page_handler, {R8(r + kPageIndex)});
    }
    W32(r + kRevealed, R32(r + kRevealed) + 1);
  }
  // When the budget runs out inside an inserted string this stores an address in the record's own
  // buffer. The next call continues there, and the drawing translates that address into its own
  // copy.
  W32(r + kTypingAt, p);
}

// The value swings between 128 and 28. State 0 sets it to the top and enters the fall (2), the
// fall changes to the rise (1) at the bottom, and the rise changes back at the top.
void Pulse(u32 r) {
  // A text with no page before or after and none waiting has nothing to turn to, so its pulse
  // value is left alone.
  if (R8(r + kPageIndex) == 0 && R8(r + kPagesAfter) == 0 && R8(r + kPageEnd) == 0) return;
  switch (R8(r + kPulseState)) {
    case 0:
      W32(r + kPulse, kPulseTop);
      W8(r + kPulseState, 2);
      break;
    case 1: {
      const u32 v = FloatAdd(R32(r + kPulse), R32(game::kRiseStep));
      // A step that would reach or pass the limit is replaced by the limit itself, so the value
      // does not overshoot whatever the step size is.
      if (FloatBelow(v, kPulseTop)) {
        W32(r + kPulse, v);
      } else {
        W32(r + kPulse, kPulseTop);
        W8(r + kPulseState, 2);
      }
      break;
    }
    case 2: {
      const u32 v = FloatSub(R32(r + kPulse), R32(game::kFallStep));
      if (FloatAbove(v, kPulseBottom)) {
        W32(r + kPulse, v);
      } else {
        W32(r + kPulse, kPulseBottom);
        W8(r + kPulseState, 1);
        W8(r + kLastTurn, 0);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// The order within a frame matters: keys first, as they may turn the page or clear the waiting
// flag, then one typing step, then the caller's flags from the resulting state, and the pulse
// last. The flag pointer may be zero.
void F_00252D00(lifted::Context& c) {
  const u32 r = Lo(c, kA0), flags = Lo(c, kA1);
  Frame frame(c, 16);
  // Pad input.
  i32 n = 1;
  const u64 pad = R64(game::kMenuPadWord);
  if (R8(r + kFinished) == 0) {
    if ((pad & kConfirm) != 0) {
      // While a page waits, confirm starts the next one: the page start moves up to the typing
      // position and clearing the waiting flag lets the typing go on.
      if (R8(r + kPageEnd) != 0) {
        PageSound(c, kSoundTurn);
        W8(r + kLastTurn, 3);
        W32(r + kPageStart, R32(r + kTypingAt));
        W8(r + kPageIndex, R8(r + kPageIndex) + 1);
        W8(r + kPageEnd, 0);
        W8(r + kPulseState, 0);
        // A reveal count of zero makes the typing loop call the page handler for the new page and
        // restarts the fade from its first character.
        W32(r + kRevealed, 0);
      } else {
        PageSound(c, kSoundFinish);
        n = -1;
      }
    }
  } else {
    // The update sets this latch but does not clear it; the set-up's fill does.
    if ((pad & kConfirm) != 0) W8(r + kConfirmLatch, 1);
    // Paging works on finished text alone. Up needs an earlier page and Down a later one, and Down
    // tests the record again after a page back in the same frame.
    if ((pad & kUp) != 0 && R8(r + kPageIndex) != 0 && R32(r + kTextStart) < R32(r + kPageStart)) PageBack(c, r);
    if ((pad & kDown) != 0 && R8(r + kPagesAfter) != 0 && R8(R32(r + kTypingAt)) != 0) PageForward(c, r);
  }
  // Frame counter, period and typing step.
  const i32 frames = static_cast<i32>(R32(r + kFrames) + 1);
  W32(r + kFrames, static_cast<u32>(frames));
  const i32 period = static_cast<i32>(R8(r + kPeriod));
  bool typing = true;
  // Zero means the rest of the page is typed in one go. Testing it here also keeps it out of the
  // remainder below, where it would divide by zero.
  if (period == 0) {
    n = -1;
  } else {
    // With a period of 3 a character is due when the frame counter is 3, 6, 9 and so on.
    typing = frames % period == 0;
  }
  if (typing) {
    // When nothing is left to type, the reveal count still grows. The drawing measures each
    // character's fade by it, so without this the last few characters would stay half faded.
    if (R8(r + kPageEnd) != 0 || R8(r + kFinished) != 0) {
      const i32 revealed = RS32(r + kRevealed);
      if (revealed < kRevealedCap) W32(r + kRevealed, static_cast<u32>(revealed + 1));
    } else {
      TypingLoop(c, r, n);
    }
  }
  // Caller flags.
  if (flags != 0) {
    const bool finished = R8(r + kFinished) != 0;
    // Waiting is reported for unfinished text and the two paging flags for finished text, so the
    // caller does not see waiting together with back or forward.
    W8(flags + kFlagWaiting, R8(r + kPageEnd) != 0 && !finished ? 1 : 0);
    W8(flags + kFlagBack, finished && R8(r + kPageIndex) != 0 ? 1 : 0);
    W8(flags + kFlagForward, finished && R8(r + kPagesAfter) != 0 ? 1 : 0);
  }
  Pulse(r);
}

// Returns 1 when a page marker lies ahead of the page start and 0 when the text ends first or is
// already finished. It changes nothing in the record, and inserted strings are not opened.
void F_00253378(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record + kFinished) != 0) {
    Set(c, kV0, 0);
    return;
  }
  u32 at = R32(record + kPageStart);
  for (;;) {
    lifted::LoopHead(c, kScanHead);
    const u32 b = R8(at);
    // Stepping two bytes passes over the escape letter's argument. In "@c2A@*" the scan goes over
    // 0x40, then "c2" together, then "A" and 0x40, and stops at 0x2A with 1.
    if (b == 0x67 || b == 0x63 || b == 0x77 || b == 0x78) {
      at += 2;
      continue;
    }
    if (b < 0x79) lifted::LoopHead(c, kScanOrdinary);
    if (b == 0x2A) {
      Set(c, kV0, 1);
      Set(c, kV1, 0x2A);
      return;
    }
    if (b == 0) {
      Set(c, kV0, 0);
      Set(c, kV1, 0);
      return;
    }
    // A two-byte character is passed whole, so its second byte is not compared with 0x2A.
    at += ((b >= 0x80 && b <= 0xA0) || b >= 0xE0) ? 2 : 1;
  }
}

// ---- the typewriter drawing of the shown page ----

namespace {

constexpr u32 kColours1 = 0x004271F0;
constexpr u32 kDepthInsertFull = 0x00440268, kDepthInsertFaded = 0x0044026C;
constexpr u32 kDepthDoubleFull = 0x00440270, kDepthDoubleFaded = 0x00440274;
constexpr u32 kDepthSingleFull = 0x00440278, kDepthSingleFaded = 0x0044027C;
// The frame holds two 16-byte colour records at 0 and 16, the faded record at 32 and the inserted
// string from 64 on. The string has its own buffer here, so drawing does not disturb the one the
// typing is reading.
constexpr u32 kDrawFrameBytes = 240, kFadedRecord = 32, kDrawInsertBuffer = 64;
// The width tables cover the 44 characters from 0x49 to 0x74; anything outside takes the default
// width of 12.
constexpr u32 kWidthEntries = 44, kFirstWidthChar = 0x49;
// The steps, each the stretch from its address to the next one named here.
constexpr u32 kTwBody = 0x002534E0, kTwInsert = 0x00253594;
constexpr u32 kTwInsertFull = 0x002535FC, kTwInsertFaded = 0x00253674, kTwInsert6 = 0x002536AC;
constexpr u32 kTwInsert10 = 0x002536BC, kTwClassify = 0x002536CC, kTwDouble = 0x002536EC;
constexpr u32 kTwDoubleFull = 0x0025371C, kTwDoubleFaded = 0x00253794, kTwSpace = 0x002537B4;
constexpr u32 kTwSingle = 0x002537D4, kTwSingleFull = 0x00253804, kTwSingleFaded = 0x0025387C;
constexpr u32 kTwAdvance6 = 0x002538B4, kTwAdvance10 = 0x002538C4, kTwAdvance12 = 0x002538D4;
constexpr u32 kTwNext = 0x002538E0, kTwTest = 0x002538E4, kTwReturn = 0x00253928;

// The step addresses that end a stretch and that a width word may enter. A step added to the
// switch below needs its address here too, or its instructions are charged as part of the step
// before it.
bool TypewriterNamed(u32 a) {
  switch (a) {
    case game::kListText: case kTwBody: case kTwInsert: case kTwInsertFull: case kTwInsertFaded:
    case kTwInsert6: case kTwInsert10: case kTwClassify: case kTwDouble: case kTwDoubleFull:
    case kTwDoubleFaded: case kTwSpace: case kTwSingle: case kTwSingleFull: case kTwSingleFaded:
    case kTwAdvance6: case kTwAdvance10: case kTwAdvance12: case kTwNext: case kTwTest: case kTwReturn:
      return true;
    default:
      return false;
  }
}

// The faded colour record at frame + 32: words 0-2 of the selected record, word 3 scaled by n/6.
void WriteFaded(u32 sp, u32 colour, i32 n) {
  // The three colour words are copied and the fourth is scaled. With 128 in it and n = 3 the
  // result is 128 * 3 / 6 = 64.
  for (u32 w = 0; w < 3; ++w) W32(sp + kFadedRecord + 4 * w, R32(colour + 4 * w));
  const u32 scaled = FloatMul(FloatFromInt(R32(colour + 12)), FloatFromInt(static_cast<u32>(n)));
  W32(sp + kFadedRecord + 12, IntFromFloat(FloatDiv(scaled, Imm(6.0f))));
}

}  // namespace

// Redraws the page from its start up to the typing position on each call and keeps no state in the
// record. Left, top and opacity come in as floats. The loop runs one step per pass, and each step
// names the next one in `at`.
void F_00253420(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 left = c.fpr[12], top = c.fpr[13], opacity_float = c.fpr[14];
  Frame frame(c, kDrawFrameBytes);
  const u32 sp = frame.Sp();
  u32 pen_x = left, pen_y = top, cursor = 0, resume = 0;
  i32 drawn = 0, colour_index = 0;
  u32 byte = 0;
  // The digit of a colour escape selects the record: two are built, so "@c0" gives the one at the
  // frame's start and "@c1" the one 16 bytes on.
  auto colour = [&] { return sp + 16 * static_cast<u32>(colour_index); };
  auto draw = [&](u32 site, u32 a2, u32 record_address, u32 depth) {
    c.fpr[12] = pen_x;
    c.fpr[13] = pen_y;
    c.fpr[14] = R32(depth);
    CallArgs(c, site, game::kTextPicture, {cursor, 1, a2, record_address});
  };
  // This is how many typing steps ago the character appeared. With 10 revealed and 7 drawn before
  // it the result is 3, so it is drawn at 3/6 of its opacity.
  auto fade = [&] { return RS32(record + kRevealed) - drawn; };
  StretchEntry entry;
  u32 at = game::kListText;
  // The jump through a width table for the character at the cursor; false when the word leads
  // out of the function (a tail jump, made by the caller).
  auto width_jump = [&](u32 table) -> bool {
    byte = R8(cursor);
    // The count goes up after the character is drawn, because the choice between full and faded
    // reads the count of the characters before it.
    drawn += 1;
    // The subtraction is unsigned, so a byte below 0x49 becomes a huge index and is caught by the
    // same test as one above the table.
    const u32 i = byte - kFirstWidthChar;
    if (i >= kWidthEntries) {
      at = kTwAdvance12;
      return true;
    }
    // The table holds code addresses, not widths. One that lies in this function becomes the next
    // step, which adds the width to the pen.
    const u32 t = R32(table + 4 * i);
    if (entry.Jump(t, game::kListText, game::kRanking, TypewriterNamed, at)) return true;
    at = t;
    return false;
  };
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kRanking, TypewriterNamed));
    switch (at) {
      case game::kListText: {
        const u32 opacity = IntFromFloat(opacity_float);
        pen_x = left;
        pen_y = top;
        colour_index = 0;
        drawn = 0;
        resume = 0;
        for (u32 w = 0; w < 3; ++w) W32(sp + 32 + 4 * w, R32(game::kListColours + 4 * w));
        W32(sp + 44, opacity);
        for (u32 w = 0; w < 3; ++w) W32(sp + 48 + 4 * w, R32(kColours1 + 4 * w));
        W32(sp + 60, opacity);
        // The records are copied down to the frame's start because the faded record reuses the
        // space at 32. Fading therefore starts from unscaled colours for the next character.
        for (u32 w = 0; w < 8; ++w) W32(sp + 4 * w, R32(sp + 32 + 4 * w));
        cursor = R32(record + kPageStart);
        // The end test comes before the first character, so a page with nothing typed yet draws
        // nothing.
        at = kTwTest;
        break;
      }
      case kTwBody:
        if (byte == 0x40) {
          cursor += 1;
          const u32 code = R8(cursor);
          // Escapes go back to the end test without moving the drawn count, and of them the line
          // break alone moves the pen. An unlisted code leaves the cursor on its code byte, which
          // is then drawn as a character.
          at = kTwTest;
          if (code == 0x67 || code == 0x77) {
            cursor += 2;
          } else if (code == 0x63) {
            colour_index = static_cast<i32>(R8(cursor + 1)) - 0x30;
            cursor += 2;
          } else if (code == 0x2F) {
            pen_x = left;
            // A line is 24 units high, and the pen returns to the left edge that was passed in.
            pen_y = FloatAdd(pen_y, Imm(24.0f));
            cursor += 1;
          } else if (code == 0x2A) {
            cursor += 1;
          } else if (code == 0x78) {
            at = kTwInsert;
          }
        } else if (byte == 0) {
          if (resume != 0) {
            cursor = resume;
            resume = 0;
            at = kTwTest;
          } else if (cursor == R32(record + kTypingAt)) {
            at = kTwReturn;
          } else {
            lifted::UnknownCase(game::kListText, cursor);  // a zero of the main text before the typing position
          }
        } else if (resume == 0) {
          // Main text is sorted into two-byte, space and single characters first. Inserted text
          // skips that and is drawn byte by byte with its own width table.
          at = kTwClassify;
        } else if (fade() >= 6) {
          at = kTwInsertFull;
        } else {
          WriteFaded(sp, colour(), fade());
          at = kTwInsertFaded;
        }
        break;
      case kTwInsert: {
        const u32 handler = R32(record + kInsertHandler);
        // The handler is asked for the string again on every draw, so it must give the same text
        // as it gave the typing, or the two positions no longer match.
        if (handler != 0) CallArgs(c, kTwInsert, handler, {R8(cursor + 1) - 0x30, sp + kDrawInsertBuffer});
        resume = cursor + 2;
        cursor = sp + kDrawInsertBuffer;
        at = kTwTest;
        break;
      }
      case kTwInsertFull:
      case kTwInsertFaded:
        if (at == kTwInsertFull) {
          draw(kTwInsertFull, 1, colour(), kDepthInsertFull);
        } else {
          draw(kTwInsertFaded, 1, sp + kFadedRecord, kDepthInsertFaded);
        }
        if (!width_jump(game::kInsertWidths)) {
          frame.Leave();
          lifted::TailCall(c, at);
          return;
        }
        break;
      case kTwInsert6:
        pen_x = FloatAdd(pen_x, Imm(6.0f));
        at = kTwNext;
        break;
      case kTwInsert10:
        pen_x = FloatAdd(pen_x, Imm(10.0f));
        at = kTwNext;
        break;
      case kTwClassify:
        if (LeadsDouble(byte)) {
          at = kTwDouble;
        } else if (byte <= 0x20) {
          at = kTwSpace;
        } else {
          at = kTwSingle;
        }
        break;
      case kTwDouble:
      case kTwSingle: {
        const bool two = at == kTwDouble;
        // At exactly 6 the faded record is used, but 6/6 gives the full opacity. Inserted
        // characters switch to the full record one step earlier with the same look.
        if (fade() >= 7) {
          at = two ? kTwDoubleFull : kTwSingleFull;
        } else {
          WriteFaded(sp, colour(), fade());
          at = two ? kTwDoubleFaded : kTwSingleFaded;
        }
        break;
      }
      case kTwDoubleFull:
      case kTwDoubleFaded:
        if (at == kTwDoubleFull) {
          draw(kTwDoubleFull, 0, colour(), kDepthDoubleFull);
        } else {
          draw(kTwDoubleFaded, 0, sp + kFadedRecord, kDepthDoubleFaded);
        }
        // A two-byte character counts as one drawn character, as it does in the typing, and takes
        // 24 units, twice the default single width.
        cursor += 2;
        drawn += 1;
        pen_x = FloatAdd(pen_x, Imm(24.0f));
        at = kTwTest;
        break;
      case kTwSpace:
        // A space draws no picture but counts as a character, since the typing spent a step on it.
        // Bytes below 0x20 are passed without counting, again as in the typing.
        if (byte == 0x20) {
          drawn += 1;
          at = kTwAdvance12;
        } else {
          cursor += 1;
          at = kTwTest;
        }
        break;
      case kTwSingleFull:
      case kTwSingleFaded:
        if (at == kTwSingleFull) {
          draw(kTwSingleFull, 0, colour(), kDepthSingleFull);
        } else {
          draw(kTwSingleFaded, 0, sp + kFadedRecord, kDepthSingleFaded);
        }
        if (!width_jump(game::kMainWidths)) {
          frame.Leave();
          lifted::TailCall(c, at);
          return;
        }
        break;
      case kTwAdvance6:
      case kTwAdvance10:
      case kTwAdvance12:
        pen_x = FloatAdd(pen_x, at == kTwAdvance6 ? Imm(6.0f) : at == kTwAdvance10 ? Imm(10.0f) : Imm(12.0f));
        at = kTwNext;
        break;
      case kTwNext:
        cursor += 1;
        at = kTwTest;
        break;
      case kTwTest: {
        bool done = false;
        // In the main text the end is simply the typing position. In an inserted string it needs
        // translating, since the drawing reads a copy in its own frame.
        if (resume == 0) {
          done = cursor == R32(record + kTypingAt);
        } else if (resume >= R32(record + kResumeAt)) {
          // The typing position's offset in the record's buffer is carried over to the frame's
          // buffer. A position of record + 35 is offset 3, so the drawing stops at frame + 67.
          done = cursor == sp + kDrawInsertBuffer + (R32(record + kTypingAt) - kInsertBuffer - record);
        }
        if (done) {
          at = kTwReturn;
        } else {
          byte = R8(cursor);
          at = kTwBody;
        }
        break;
      }
      default:  // kTwReturn
        return;
    }
  }
}

// ---- the ranking list loader and rank update ----

namespace {

constexpr u32 kReadSite = 0x00253988, kLengthSite = 0x002539A8;
constexpr u32 kRankingFile = 2199, kEntries = 80, kEntryBytes = 64, kStartRank = 48;

}  // namespace

// A non-zero argument loads the ranking file and fills the rank table from it. Zero applies the
// last result to the table and then closes gaps in the ranks. Both ways return 0.
void F_00253958(lifted::Context& c) {
  const bool load = c.gpr[kA0] != 0;
  Frame frame(c, 16);
  if (load) {
    const u32 buffer = R32(game::kLoadBufferWord);
    W32(game::kEntriesWord, buffer);
    // The loop below reads the records straight after this call, so the file has to be in the
    // buffer when it returns.
    CallArgs(c, kReadSite, game::kReadFile, {kRankingFile, buffer, 0, 1});
    for (u32 i = 0; i < kEntries; ++i) {
      lifted::LoopHead(c, game::kRanking);
      const u32 entry = R32(game::kEntriesWord) + kEntryBytes * i;
      CallArgs(c, kLengthSite, game::kStringLength, {entry});
      // An empty name marks an unused record, and its rank becomes 0, which the renumbering skips.
      if (Lo(c, kV0) != 0) {
        const u32 rank = R8(entry + kStartRank);
        W8(game::kRankTable + i, rank);
        // Entry 0 is the player. The rank is held twice, as a byte in the table and as a signed
        // 16-bit word, and the two must be changed together.
        if (i == 0) W16(game::kPlayerRank, static_cast<u32>(static_cast<i32>(static_cast<i8>(rank))));
      } else {
        W8(game::kRankTable + i, 0);
      }
    }
    Set(c, kV0, 0);
    return;
  }
  // The result of the entry chosen last.
  const i32 chosen = RS32(game::kChosen);
  const i32 player = RS16(game::kPlayerRank);
  const u32 j = static_cast<u32>(chosen);
  // The exchange needs a chosen entry, bit 0 of its mark, and a better rank, meaning a smaller
  // number, than the player's. With the player at 5 and the entry at 3 they end as 3 and 5.
  if (chosen != -1 && (R8(game::kMarks + j) & 1) != 0 && static_cast<i32>(R8(game::kRankTable + j)) < player) {
    if (j + game::kProgress == 1 && player == 2) W32(game::kProgressCounter, R32(game::kProgressCounter) + 1);
    // The entry's rank is read first because its table byte is overwritten by the player's old
    // rank at the end.
    const u32 taken = R8(game::kRankTable + j);
    W8(game::kRankTable + 0, taken);
    W16(game::kPlayerRank, taken);
    W8(game::kRankTable + j, static_cast<u32>(player) & 0xFF);
  }
  // The renumbering.
  u32 next = 1;
  for (i32 k = 1; k <= static_cast<i32>(kEntries); ++k) {
    lifted::LoopHead(c, game::kRanking);
    for (u32 i = 0; i < kEntries; ++i) {
      lifted::LoopHead(c, game::kRanking);
      const u32 rank = R8(game::kRankTable + i);
      // Ranks 0 and 255 stand for entries outside the ranking and keep their values.
      if (rank == 0 || rank == 255) continue;
      const bool match = i == 0 ? RS16(game::kPlayerRank) == k : static_cast<i32>(rank) == k;
      if (!match) continue;
      W8(game::kRankTable + i, next);
      if (i == 0) W16(game::kPlayerRank, next & 0xFF);
      ++next;
      // One entry is taken for each k. Should two share a rank, the lower index is renumbered and
      // the other keeps its number.
      break;
    }
  }
  Set(c, kV0, 0);
}

// ---- the hub submenu's set-up, driver and draw step ----

namespace {

constexpr u32 kStateFrames = 20;
constexpr u32 kStateWords = 62624;  // the 250,496-byte record
constexpr i32 kMoneyCap = 9999999;
constexpr u32 kRunArgument = 24;

// HubSubmenuState fields.
constexpr u32 kState = 0, kNextState = 1, kReady = 2, kCleared3 = 3, kCleared4 = 4, kStarted = 5;
constexpr u32 kFinishRuns = 6, kWaitRead = 7, kRunFrames = 8, kSetUpFrames = 12, kHandlers16 = 16;
constexpr u32 kReadAgain = 18, kHandlerArea = 24, kHandlers32 = 32, kHandlers34 = 34;
constexpr u32 kMoneyPaid = 38, kItemGiven = 39, kHandlers49 = 49, kFreeCopy = 0x6898;
// HubSubmenuStateTable slots.
constexpr u32 kStartSlot = 0, kFinishSlot = 4, kFrameSlot = 8, kRunSlot = 12, kDrawSlot1 = 16, kDrawSlot2 = 20;

// The table has one 24-byte record per state with six routine addresses: start, finish, frame, run
// and two draw routines.
u32 Slot(u32 state, u32 slot) { return R32(game::kStateTable427CB0 + 24 * state + slot); }
// The record's address is read from its global word each time, and callers fetch it again after
// calling out instead of trusting an old copy.
u32 SubmenuState() { return R32(game::kHubPreviewWork); }

}  // namespace

// Divides the work area, clears the submenu's record and pays out the prizes of the last result.
// The driver runs it once, before it touches the record.
void F_00253B20(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 base = R32(game::kWorkArea), r = base + 0x1570;
  W32(game::kMachineWord, base + 0x1400);
  W32(game::kEntriesWord, base);
  // The parts lie back to back. The 80 entries of 64 bytes end at 0x1400, and the record at 0x1570
  // is 0x3D280 bytes long and ends at 0x3E7F0, where the free space starts. A change of one size
  // moves the others.
  W32(game::kHubPreviewWork, r);
  W32(game::kFreeAddress, base + 0x3E7F0);
  CallArgs(c, 0x00253B54, game::kPreviewAreas, {base + 0x3E7F0});
  W32(game::kFreeAddress, Lo(c, kV0));
  CallArgs(c, 0x00253B64, game::kZeroFill, {r, kStateWords});
  W8(r + kState, 0);
  // Current state 0 and next state 1 differ, so the driver sees a change on its first pass and
  // enters state 1 with its phase bytes cleared.
  W8(r + kNextState, 1);
  W8(r + kReadAgain, 1);
  W32(r + kSetUpFrames, 0);
  W8(r + kHandlers16, 0);
  W8(r + kHandlers49, 0);
  W16(r + kHandlers32, 0);
  W16(r + kHandlers34, 1);
  W32(r + kFreeCopy, R32(game::kFreeAddress));
  W32(r + kHandlerArea, base + 0x300000);
  const i32 chosen = RS32(game::kChosen);
  // Prizes need a chosen entry with bit 0 of its mark set, the same first two conditions as the
  // rank exchange.
  if (chosen != -1 && (R8(game::kMarks + static_cast<u32>(chosen)) & 1) != 0) {
    const u32 money = R16(game::kPrizeMoney);
    if (money != 0) {
      // This byte and the one set for an item are the prize marks that the list's run handler
      // tests to open its message box and its picture panel.
      W8(r + kMoneyPaid, 1);
      // The prize is stored in hundreds: a value of 50 adds 5000. The total is held at 9999999.
      i32 sum = static_cast<i32>(R32(game::kProgress) + money * 100);
      if (sum >= kMoneyCap + 1) sum = kMoneyCap;
      W32(game::kProgress, static_cast<u32>(sum));
    }
    const i32 item = RS16(game::kPrizeItem);
    if (item != -1) {
      W8(r + kItemGiven, 1);
      // The item word packs two numbers: 305 is category 3 and number 5. The value -1 stands for
      // no item.
      const i32 category = item / 100;
      const i32 number = item - 100 * category;
      CallArgs(c, 0x00253C74, game::kGiveItem,
               {static_cast<u32>(1), static_cast<u32>(static_cast<i32>(static_cast<i8>(category))),
                static_cast<u32>(number)});
      W32(game::kProgressCounter, R32(game::kProgressCounter) + 1);
    }
  }
  CallFrom(c, 0x00253C8C, game::kReadPicture);
  // Clearing the choice keeps the prizes from being paid again at the next set-up. The rank
  // exchange tests the same word, so it has to be applied before this point.
  W32(game::kChosen, 0xFFFFFFFF);
  Set(c, kV0, 0xFFFFFFFF);
}

// One pass per frame. A state goes through start, an optional wait for a read, finish and then
// run, and the run routine's result names the state for the next frame.
void F_00253CB0(lifted::Context& c) {
  Frame frame(c, 16);
  if (R32(game::kSetUpDone) == 0) {
    CallFrom(c, 0x00253CCC, game::kSubmenuSetUp253B20);
    W32(game::kSetUpDone, 1);
  }
  u32 r = SubmenuState();
  bool changed = false;
  // A requested state is taken over here, at the start of a pass, so its routines find the phase
  // bytes and both counters at zero.
  if (R8(r + kNextState) != R8(r + kState)) {
    changed = true;
    W8(r + kState, R8(r + kNextState));
    W8(r + kReady, 0);
    W8(r + kCleared3, 0);
    W32(r + kRunFrames, 0);
    W32(r + kStateFrames, 0);
    for (u32 field : {kCleared4, kStarted, kFinishRuns, kWaitRead}) W8(r + field, 0);
  }
  const u32 s = R8(r + kState);
  if (s != 0) {
    CallArgs(c, 0x00253D54, Slot(s, kFrameSlot), {changed ? r : s});
    r = SubmenuState();
    // The frame counter is raised after the frame routine, which therefore sees 0 on its first
    // call. A value of -1 stays as it is.
    if (RS32(r + kStateFrames) != -1) W32(r + kStateFrames, R32(r + kStateFrames) + 1);
    bool run = R8(r + kReady) != 0;
    if (!run) {
      // Start and finish fall in different frames, as a pass does one or the other. Once ready is
      // set, both are skipped.
      if (R8(r + kStarted) == 0) {
        const u32 start = Slot(s, kStartSlot);
        if (start != 0) {
          CallArgs(c, 0x00253DB4, start, {r});
          r = SubmenuState();
          // A non-zero result from the start routine says that a read is under way, and the finish
          // routine is then held back until the read is reported done.
          W8(r + kWaitRead, Lo(c, kV0) & 0xFF);
        }
        W8(r + kStarted, 1);
      } else {
        bool finish = true;
        if (R8(r + kWaitRead) != 0) {
          CallFrom(c, 0x00253DDC, game::kPoll);
          r = SubmenuState();
          finish = R32(game::kReadDone) != 0;
        }
        if (finish) {
          CallArgs(c, 0x00253E04, Slot(s, kFinishSlot), {r});
          r = SubmenuState();
          W8(r + kReady, Lo(c, kV0) & 0xFF);
          W8(r + kFinishRuns, R8(r + kFinishRuns) + 1);
          // A state may load in several parts. With a step count of 2 the first finish sends it
          // back to start, and the second leaves it there. If ready is still 0 after that, finish
          // is simply called again each frame.
          if (static_cast<i32>(R8(r + kFinishRuns)) < RS32(game::kStepCounts + 4 * s)) W8(r + kStarted, 0);
          // Run can follow in the same frame in which the finish routine reports ready.
          run = R8(r + kReady) != 0;
        }
      }
    }
    if (run) {
      CallArgs(c, 0x00253E78, Slot(s, kRunSlot), {r, kRunArgument});
      r = SubmenuState();
      W8(r + kNextState, Lo(c, kV0) & 0xFF);
      // Raised after the run routine, so its first call sees 0. The ranking list uses this count
      // to hold off its cancel key.
      if (RS32(r + kRunFrames) != -1) W32(r + kRunFrames, R32(r + kRunFrames) + 1);
    }
  }
  const u32 frames = R32(r + kSetUpFrames) + 1;
  W32(r + kSetUpFrames, frames);
  Set(c, kV0, frames);
}

// The first argument selects one of the state's two draw routines. The second is stored even in
// state 0, where nothing is drawn.
void F_00253ED8(lifted::Context& c) {
  const bool second = c.gpr[kA0] != 0;
  W32(game::kFieldWord, Lo(c, kA1));
  const u32 s = R8(SubmenuState() + kState);
  if (s == 0) return;
  Frame frame(c, 16);
  const u32 routine = Slot(s, second ? kDrawSlot2 : kDrawSlot1);
  CallArgs(c, second ? 0x00253F34 : 0x00253F10, routine, {routine, s});
}

// ---- the ranking list's load and build steps ----

namespace {

constexpr u32 kMessageFormat = 0x00440EB8, kMessageTail = 0x00437078, kPanelText = 0x00437090;
constexpr u32 kBoxTitle = 0x00440EC0;
// HubSubmenuState fields of the ranking list.
constexpr u32 kWindowRow = 0x20, kSelectedRow = 0x22, kRowsAtRest = 0x24, kInputLock = 0x25;
constexpr u32 kPrizeMarks = 0x26, kListInput = 0x28, kListWord = 0x2C, kListMode = 0x30, kPlaced = 0x31;
constexpr u32 kFirstSet = 0x40, kSecondSet = 0x3240, kMessageBox = 0x6440, kPicturePanel = 0x65C0;
constexpr u32 kRowTable = 0x6740, kSelectedElement = 0x68B0;
// Rows are numbered from 1, so the 80 rows need 82 slots: slot 0 and slot 81 stay at kind 0 and
// stop the cursor and page tests at both ends without a range check.
constexpr u32 kElementBytes = 160, kBoxDelay = 66, kRowSlots = 82;
// Floats of the layout (IEEE single bits).
constexpr u32 kF0_5 = 0x3F000000, kF4 = 0x40800000, kF8 = 0x41000000, kF16 = 0x41800000;
constexpr u32 kF32 = 0x42000000, kF40_5 = 0x42220000, kF46 = 0x42380000, kF48 = 0x42400000;
constexpr u32 kF56 = 0x42600000, kF84 = 0x42A80000, kF88 = 0x42B00000, kF96 = 0x42C00000;
constexpr u32 kF144 = 0x43100000, kF150 = 0x43160000, kF152 = 0x43180000, kF156 = 0x431C0000;
constexpr u32 kF158 = 0x431E0000, kF244 = 0x43740000, kF268 = 0x43860000, kF320 = 0x43A00000;
constexpr u32 kF328 = 0x43A40000, kF352 = 0x43B00000, kF420 = 0x43D20000;

// Float arguments go to consecutive registers from number 12 on, as raw single-precision bits. A
// ninth value does not fit this scheme and is stored on the stack by the caller.
void SetFloats(Context& c, std::initializer_list<u32> floats) {
  unsigned f = 12;
  for (u32 v : floats) c.fpr[f++] = v;
}

}  // namespace

// Returns 1 when it has asked for the ranking file and 0 when the records are already in place.
// The build step clears the flag, so the file is not read again on a later entry.
void F_00253F48(lifted::Context& c) {
  if (R8(SubmenuState() + kReadAgain) == 0) {
    Set(c, kV0, 0);
    Set(c, kV1, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, 0x00253F70, game::kReadFile, {kRankingFile, R32(game::kLoadBufferWord), 0, 0});
  Set(c, kV0, 1);
}

// Turns the entries into rows sorted by rank, resets the list's input and arrow state, lays out
// both columns of elements and prepares the prize message box and the picture panel. It returns 1
// for ready.
void F_00253F88(lifted::Context& c) {
  Frame frame(c, 368);
  const u32 sp = frame.Sp();
  const u32 st = SubmenuState();
  const bool all_ranks = R8(game::kRankMode) != 0;
  const i32 ranks = all_ranks ? 80 : 50;
  if (R8(st + kReadAgain) != 0) {
    // 1280 words are the 80 records of 64 bytes. What follows them in the file, from 0x1400 on, is
    // the picture that is uploaded next.
    CallArgs(c, 0x00254010, game::kCopyWords, {R32(game::kEntriesWord), R32(game::kLoadBufferWord), 1280});
    CallArgs(c, 0x0025401C, game::kPictureUpload, {R32(game::kLoadBufferWord) + 0x1400});
    W8(st + kReadAgain, 0);
  }
  for (u32 r = 0; r < kRowSlots; ++r) {
    lifted::LoopHead(c, 0x00254050);
    // Kind 0 marks an empty slot. Clearing the table first means the slots after the last row end
    // the list.
    W8(st + kRowTable + 4 * r, 0);
  }
  // Ordering by rank.
  i32 next = 1, marked = -1;
  // One row is made for each rank found, by looking through the entries for k = 1, 2, 3 and so on.
  // Entries with an empty name keep rank 0 and are not found.
  for (i32 k = 1; k <= ranks; ++k) {
    lifted::LoopHead(c, 0x00254088);
    for (u32 i = 0; i < kEntries; ++i) {
      lifted::LoopHead(c, 0x002540A0);
      const u32 entry = R32(game::kEntriesWord) + kEntryBytes * i;
      i32 rank = 0;
      if (i == 0) {
        rank = RS16(game::kPlayerRank);
      } else {
        CallArgs(c, 0x00254120, game::kStringLength, {entry});
        if (Lo(c, kV0) != 0) {
          if (all_ranks) {
            // With the full list the order comes from the file's own start ranks, counted from 0,
            // so a stored 4 is found at k = 5. Otherwise the current rank table is used and 255
            // leaves an entry out.
            rank = RS8(entry + kStartRank) + 1;
          } else {
            const u32 b = R8(game::kRankTable + i);
            if (b == 255) continue;
            rank = static_cast<i32>(b);
          }
        }
      }
      if (rank != k) continue;
      const u32 row = st + kRowTable + 4 * static_cast<u32>(next);
      if (i == 0) {
        W8(row + 0, 1);
        W8(row + 1, 0);
        const u32 names = R32(game::kEntriesWord);
        CallArgs(c, 0x002540D8, game::kCopyBytes, {names, game::kPlayerName, 48});
        // The name is cut at 47 characters and closed with a zero. The start rank at byte 48 lies
        // just past the copied bytes.
        W8(names + 47, 0);
        // The cursor goes to the player's row on the first build only; later builds keep the place
        // the user left it at.
        if (R8(st + kPlaced) == 0) {
          W16(st + kSelectedRow, static_cast<u32>(next));
          // The window shows nine rows, and this is the cursor's place in it, 0 to 8. Row 5 gives
          // 4 and row 30 gives 8, the bottom line.
          W16(st + kWindowRow, static_cast<u32>(next < 9 ? next - 1 : 8));
          W8(st + kPlaced, 1);
        }
      } else {
        W8(row + 0, (R8(game::kMarks + i) & 1) != 0 ? 3 : (all_ranks ? 2 : 1));
        W8(row + 1, i);
        // This remembers the row of the entry ranked directly above the player. Outside the full
        // list it is changed to kind 2 after the sorting, whatever kind it had.
        if (static_cast<i32>(R8(game::kRankTable + i)) == RS16(game::kPlayerRank) - 1) marked = next;
      }
      ++next;
      break;
    }
  }
  if (!all_ranks && marked != -1) W8(st + kRowTable + 4 * static_cast<u32>(marked), 2);
  W32(game::kRowCount44161C, static_cast<u32>(next - 1));
  W8(st + kRowsAtRest, 0);
  // Input stays locked until the run handler finds the visible rows at rest.
  W8(st + kInputLock, 1);
  for (u32 b = 0; b < 4; ++b) W8(st + kListInput + b, 0);
  W8(st + kListMode, 0);
  W32(st + kListWord, 0);
  // Layout of the rows.
  const i32 window_row = RS16(st + kWindowRow), selected = RS16(st + kSelectedRow);
  const i32 above = selected - (window_row + 1);
  // The first element is placed so that the window's top row falls on 46. With the cursor on row
  // 12 and window place 8, three rows lie above, so it starts at 46 - 3 * 40.5 = -75.5.
  const u32 y0 = FloatSub(kF46, FloatMul(kF40_5, FloatFromInt(static_cast<u32>(above))));
  // Delays rise by 5 a row and are shifted so that the window's top row gets 15, or 0 when a prize
  // is to be shown. Rows above the window may get negative ones.
  const i32 d0 = (R16(st + kPrizeMarks) != 0 ? 0 : 15) - 5 * above;
  struct ElementSet {
    u32 head, site, offset, x, width, a1, a2, a3;
  };
  // The same rows are laid out twice, as a narrow column at 56 and a wide one at 152. Their
  // element sets must stay in step, since the run handler pairs them by index.
  for (const ElementSet& set : {ElementSet{0x002542E8, 0x0025432C, kSecondSet, kF56, kF88, 5, 125, 150},
                         ElementSet{0x002543B8, 0x002543FC, kFirstSet, kF152, kF420, 2, 99, 119}}) {
    u32 y = y0;
    for (u32 i = 0; i < kEntries; ++i) {
      lifted::LoopHead(c, set.head);
      SetFloats(c, {set.x, y, set.width, kF32, kF4});
      CallArgs(c, set.site, game::kElementInit,
               {st + set.offset + kElementBytes * i, set.a1, set.a2, set.a3, 255, 134, 45,
                static_cast<u32>(d0 + 5 * static_cast<i32>(i))});
      y = FloatAdd(y, kF40_5);
    }
  }
  SetFloats(c, {kF16, kF56, kF88, kF32, kF4});
  CallArgs(c, 0x00254468, game::kElementInit, {st + kSelectedElement, 5, 125, 150, 0, 0, 0, 0});
  // The message text and its box.
  CallArgs(c, 0x0025448C, game::kDigits, {R16(game::kPrizeMoney) * 100, sp + 16});
  CallArgs(c, 0x002544A8, game::kSprintf, {sp + 80, kMessageFormat, sp + 16, kMessageTail});
  CallArgs(c, 0x002544B8, game::kMeasure, {sp + 80, sp + 144, sp + 148});
  // The box is the measured text with 24 units of margin on each side, centred on 320. A text 200
  // wide gives a box 248 wide at x = 196.
  const u32 width = FloatAdd(R32(sp + 144), kF48), height = FloatAdd(R32(sp + 148), kF48);
  const u32 x = FloatSub(kF320, FloatMul(kF0_5, width));
  W32(sp + 144, width);
  W32(sp + 148, height);
  // The last four floats describe an outer frame 8 units larger on each side; its height is the
  // ninth float and goes on the stack.
  W32(sp + 0, FloatAdd(height, kF16));
  SetFloats(c, {x, kF158, width, height, 0, FloatSub(x, kF8), kF150, FloatAdd(width, kF16)});
  CallArgs(c, 0x00254538, game::kWindowInit, {st + kMessageBox, 3, kBoxTitle, sp + 80});
  W8(st + kMessageBox + kBoxDelay, 15);
  W32(sp + 0, kF268);
  SetFloats(c, {kF156, kF96, kF328, kF244, kF32, kF144, kF84, kF352});
  CallArgs(c, 0x002545A0, game::kWindowInit, {st + kPicturePanel, 5, kBoxTitle, kPanelText});
  W8(st + kPicturePanel + kBoxDelay, 15);
  CallFrom(c, 0x002545AC, game::kPreviewUpload);
  Set(c, kV0, 1);
}

// ---- the timed window creation step ----

namespace {

constexpr u32 kWindowsHead = 0x00254610, kWindowSite = 0x00254638;
constexpr u32 kLayoutBytes = 80;

}  // namespace

// Creates two windows at set times after the state was entered: the first when the state's frame
// counter is 5, the second at 11. The test is for equality, so a frame on which this step is not
// called is not made up for.
void F_002545F0(lifted::Context& c) {
  Frame frame(c, 16);
  // Eleven passes are made and charged, though the first two alone can create a window.
  for (u32 j = 0; j <= 10; ++j) {
    lifted::LoopHead(c, kWindowsHead);
    const i32 frames = RS32(R32(game::kHubPreviewWork) + kStateFrames);
    if (j < 2 && frames == static_cast<i32>(5 + 6 * j)) {
      CallArgs(c, kWindowSite, game::kWindow, {R32(game::kScreenRecord) + kLayoutBytes * j});
    }
  }
  Set(c, kV0, 0);
}

// ---- the ranking list's run handler ----

namespace {

constexpr u32 kPictureNumber = 0x00427E70, kStateTwoLimit = 0x00427AF8;
constexpr u32 kArrowRise = 0x00440280, kArrowFall = 0x00440284;
constexpr u64 kPadUp = 0x10, kPadDown = 0x40, kPadL1 = 0x400, kPadR1 = 0x800;
constexpr u64 kPadConfirm = 0x20000000, kPadCancel = 0x40000000;
// HubSubmenuState fields of the run handler.
constexpr u32 kClosing = 0x03, kClosed = 0x04, kPendingChoice = 0x10, kChosenEntry = 0x13;
constexpr u32 kArrowUp = 0x28, kArrowDown = 0x29, kArrowPhase = 0x2A, kStepDirection = 0x2B;
constexpr u32 kArrowPulse = 0x2C, kChoiceKind = 0x689C;
// The copy base is the second set less one element, because the selected row counts from 1: row 1
// times 160 lands on element 0.
constexpr u32 kSecondSetFromFirst = 0x3200, kSelectedCopyBase = 0x31A0;
// MenuElement and box element bytes.
constexpr u32 kElementY = 0x04, kElementX = 0x10, kElementTargetY = 0x14, kElementWidth = 0x18;
constexpr u32 kElementHeight = 0x1C, kElementState = 0x20, kElementDone = 0x21, kElementMark = 0x22;
constexpr u32 kElementDelay = 0x23, kElementFifth = 0x28, kBoxState = 0x40, kBoxClosed = 0x41;
// The steps, each the stretch from its address to the next one named here.
constexpr u32 kRhConfirm = 0x00254A68, kRhCancel = 0x00254BD0;
constexpr u32 kRhCancelWait = 0x00254BD4, kRhModeReload = 0x00254C5C, kRhMode = 0x00254C60;
constexpr u32 kRhModeJump = 0x00254CDC, kRhModeSlot = 0x00254CE0, kRhMessageStep = 0x00254CE4;
constexpr u32 kRhPanelStep = 0x00254D3C, kRhMessageClosing = 0x00254D70, kRhPanelClosing = 0x00254D80;
constexpr u32 kRhClosingTail = 0x00254D8C, kRhRefresh = 0x00254D9C, kRhHighlight = 0x00254DA8;
constexpr u32 kRhColumn = 0x00254E10, kRhRow = 0x00254E48, kRhRowTest = 0x00254F80;
constexpr u32 kRhSettle = 0x00254FD8, kRhArrows = 0x0025501C, kRhPulse = 0x0025509C;
constexpr u32 kRhExit = 0x00255164, kRhExitLoad = 0x00255168, kRhReturn = 0x0025516C;

// The addresses at which a stretch may end or a mode-table word may enter. It must list each step
// of the handler's switch except those that share a stretch.
bool RunHandlerNamed(u32 a) {
  switch (a) {
    case game::kRhEntry: case kRhConfirm: case kRhCancel: case kRhCancelWait: case kRhModeReload:
    case kRhMode: case kRhModeJump: case kRhModeSlot: case kRhMessageStep: case kRhPanelStep:
    case kRhMessageClosing: case kRhPanelClosing: case kRhClosingTail: case kRhRefresh:
    case kRhHighlight: case kRhColumn: case kRhRow: case kRhRowTest: case kRhSettle: case kRhArrows:
    case kRhPulse: case kRhExit: case kRhExitLoad: case kRhReturn:
      return true;
    default:
      return false;
  }
}

i32 RowKind(u32 st, i32 row) { return RS8(st + kRowTable + 4 * static_cast<u32>(row)); }

// The closing of every row element: no delay, state 2; charged a pass at the stretch's start.
void CloseAllRows(Context& c, u32 stretch) {
  // Clearing the delay makes a row that is still waiting for its turn close at once with the
  // others. The closing path counts rows in this state.
  for (u32 i = 0; i < kEntries; ++i) {
    if (i != 0) lifted::LoopHead(c, stretch);
    const u32 st = SubmenuState();
    const u32 first = st + kFirstSet + kElementBytes * i, second = first + kSecondSetFromFirst;
    W8(first + kElementDelay, 0);
    W8(first + kElementState, 2);
    W8(second + kElementDelay, 0);
    W8(second + kElementState, 2);
  }
}

// Consecutive rows of non-zero kind from `from` on in direction step, at most 9; each further
// pass charged at the stretch's start.
i32 CountRows(Context& c, u32 st, i32 from, i32 step) {
  // The count is the number of rows a page key can move, 9 at most. It stops early at the empty
  // slot before the first row or after the last.
  i32 count = 0;
  while (count < 9 && RowKind(st, from + step * count) != 0) {
    if (count != 0) lifted::LoopHead(c, game::kRhEntry);
    ++count;
  }
  return count;
}

// The value goes in as an integer and comes out as one, passing through a float. Integers up to 24
// bits come back unchanged.
u32 FloatToIntToFloat(u32 word) { return IntFromFloat(FloatFromInt(word)); }

}  // namespace

// Runs once a frame and returns the next state. A closing list comes first, then the prize boxes,
// then keys, and lastly the rows and arrows. While closing or showing a prize it skips the rest.
void F_00254668(lifted::Context& c) {
  Frame frame(c, 16);
  u32 st = SubmenuState();
  u32 selected_element = st + kSelectedElement, box = st + kMessageBox, panel = st + kPicturePanel;
  bool window_jump = false;
  u32 result = 0, mode_index = 0, closing_box = box;
  u32 highlight_row = 0, column = 0, column_base = 0, row = 1, element = 0, delay = 0, y = 0;
  i32 rest = 0, walked = 0;
  StretchEntry entry;
  u32 at = game::kRhEntry;
  CallSites sites(game::kRhEntry + 8);
  const u32 animate_first = sites.Next(), animate_second = sites.Next(), animate_selected = sites.Next();
  const u32 picture_site = sites.Next(), up_site = sites.Next(), down_site = sites.Next();
  const u32 page_up_site = sites.Next(), page_down_site = sites.Next();
  auto sound = [&](u32 site, u32 id) { CallArgs(c, site, game::kSound, {id, kSoundParameter}); };
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kListScreen, RunHandlerNamed));
    switch (at) {
      case game::kRhEntry: {
        st = SubmenuState();
        selected_element = st + kSelectedElement;
        box = st + kMessageBox;
        panel = st + kPicturePanel;
        window_jump = false;
        if (R8(st + kClosing) != 0) {
          const u32 count = R8(st + kClosing);
          // Confirm and cancel start this counter at 1, and it holds at 255 instead of wrapping to
          // 0, which would mean that the list is not closing.
          if (count != 255) W8(st + kClosing, count + 1);
          u32 closed = 0;
          for (u32 i = 0; i < kEntries; ++i) {
            if (i != 0) lifted::LoopHead(c, game::kRhEntry);
            const u32 first = SubmenuState() + kFirstSet + kElementBytes * i;
            CallArgs(c, animate_first, game::kAnimate, {first});
            CallArgs(c, animate_second, game::kAnimate, {SubmenuState() + kSecondSet + kElementBytes * i});
            if (R8(first + kElementState) == 2 && R8(first + kElementDone) != 0) ++closed;
          }
          st = SubmenuState();
          at = kRhExit;
          // The list counts as closed after at least 16 on the counter and with all 80 first-set
          // elements done. As the counter is raised before the test, 16 is reached on the
          // fifteenth closing frame.
          if (R8(st + kClosing) >= 16 && closed == kEntries) {
            if (R8(st + kPendingChoice) != 0) {
              W8(st + kPendingChoice, 0);
              // After a confirm the handler answers 2, which the driver takes as the next state.
              // After a cancel it sets the closed flag and keeps its own state.
              result = 2;
              at = kRhReturn;
              break;
            }
            W8(st + kClosed, 1);
          }
          // The copy of the chosen row is not part of the two sets, so it is animated here while
          // the others close.
          if (R8(SubmenuState() + kPendingChoice) != 0)
            CallArgs(c, animate_selected, game::kAnimate, {selected_element});
          break;
        }
        if (R8(st + kListMode) != 0) {
          at = kRhMode;
        } else if (R8(st + kPrizeMarks) != 0) {
          W8(st + kListMode, 1);
          at = kRhModeReload;
        } else if (R8(st + kPrizeMarks + 1) != 0) {
          W8(st + kListMode, 2);
          CallArgs(c, picture_site, game::kRead2470, {static_cast<u32>(RS8(kPictureNumber))});
          // While the rows are moving, the cursor keys and confirm are passed over and cancel
          // alone is looked at.
          at = kRhMode;
        } else if (R8(st + kInputLock) != 0) {
          at = kRhCancelWait;
        } else {
          // The cursor keys.
          const i32 rows = RS32(game::kRowCount44161C);
          if ((R64(game::kMenuPadWord) & kPadUp) != 0) {
            sound(up_site, kPageSound);
            st = SubmenuState();
            const i32 selected = RS16(st + kSelectedRow);
            if (RowKind(st, selected - 1) != 0) {
              W16(st + kSelectedRow, static_cast<u32>(selected - 1));
              const i32 window_row = RS16(st + kWindowRow);
              // The cursor first moves up inside the window; once it is on the top line its place
              // stays 0 and the list scrolls instead.
              if (window_row > 0) W16(st + kWindowRow, static_cast<u32>(window_row - 1));
              W8(st + kArrowPhase, 0);
              W8(st + kStepDirection, 1);
            } else if (rows < 10) {
              W16(st + kSelectedRow, static_cast<u32>(rows));
              W16(st + kWindowRow, static_cast<u32>(rows - 1));
            } else {
              W16(st + kSelectedRow, static_cast<u32>(rows) & 0xFFFF);
              W16(st + kWindowRow, 8);
              // A window jump makes the row step set the visible rows up anew at their places
              // instead of sliding them, and it makes confirm wait for another frame.
              window_jump = true;
            }
          }
          if ((R64(game::kMenuPadWord) & kPadDown) != 0) {
            sound(down_site, kPageSound);
            st = SubmenuState();
            const i32 selected = RS16(st + kSelectedRow);
            if (RowKind(st, selected + 1) != 0) {
              W16(st + kSelectedRow, static_cast<u32>(selected + 1));
              const i32 window_row = RS16(st + kWindowRow);
              if (window_row < 8) W16(st + kWindowRow, static_cast<u32>(window_row + 1));
              W8(st + kArrowPhase, 0);
              W8(st + kStepDirection, 2);
            } else {
              W16(st + kWindowRow, 0);
              W16(st + kSelectedRow, 1);
              if (rows >= 10) window_jump = true;
            }
          }
          if ((R64(game::kMenuPadWord) & kPadL1) != 0) {
            sound(page_up_site, kPageSound);
            st = SubmenuState();
            const i32 selected = RS16(st + kSelectedRow), window_row = RS16(st + kWindowRow);
            // The count starts at the row just above the window, and the cursor keeps its window
            // place. From row 30 at place 8 the window is rows 22 to 30; nine rows exist above, so
            // the cursor goes to 21.
            const i32 count = CountRows(c, st, selected - window_row - 1, -1);
            if (count > 0) {
              window_jump = true;
              W16(st + kSelectedRow, static_cast<u32>(selected - count));
            } else if (rows >= 10) {
              window_jump = true;
              // At the top the key wraps to the last nine rows. With 50 rows and window place 3
              // the cursor goes to 45, so the window starts at row 42.
              W16(st + kSelectedRow, static_cast<u32>(rows + window_row - 8));
            }
          }
          if ((R64(game::kMenuPadWord) & kPadR1) != 0) {
            sound(page_down_site, kPageSound);
            st = SubmenuState();
            const i32 selected = RS16(st + kSelectedRow), window_row = RS16(st + kWindowRow);
            // This starts at the first row below the window. With none there, the list goes back
            // to its first page with the cursor's window place kept.
            const i32 count = CountRows(c, st, selected - window_row + 9, 1);
            if (count > 0) {
              window_jump = true;
              W16(st + kSelectedRow, static_cast<u32>(selected + count));
            } else if (rows >= 10) {
              window_jump = true;
              W16(st + kSelectedRow, static_cast<u32>(window_row + 1));
            }
          }
          at = kRhConfirm;
        }
        break;
      }
      case kRhConfirm: {
        if (window_jump || (R64(game::kMenuPadWord) & kPadConfirm) == 0) {
          at = kRhCancel;
          break;
        }
        sound(0x00254A8C, 1002);
        st = SubmenuState();
        const i32 selected = RS16(st + kSelectedRow);
        // The 40 words are one whole element, the chosen row's narrow one. The copy is then sent
        // to x 16 and y 56, the same place the build step gave the selected element.
        CallArgs(c, 0x00254AB0, game::kCopyWords,
                 {st + kSelectedElement, st + kSelectedCopyBase + static_cast<u32>(selected * 160), 40});
        W32(selected_element + kElementFifth, kF16);
        W32(selected_element + kElementTargetY, kF56);
        W32(selected_element + kElementX, kF16);
        W8(selected_element + kElementMark, 0);
        CloseAllRows(c, kRhConfirm);
        st = SubmenuState();
        W8(st + kClosing, 1);
        // This byte separates the two ways of closing; cancel leaves it at 0.
        W8(st + kPendingChoice, 1);
        W8(st + kArrowUp, 0);
        W8(st + kArrowDown, 0);
        W8(st + kChosenEntry, R8(st + kRowTable + 1 + 4 * static_cast<u32>(selected)));
        // Entry 0 is the player's own row and gives 2; another entry gives 1.
        W8(st + kChoiceKind, RS8(st + kChosenEntry) != 0 ? 1 : 2);
        W32(kStateTwoLimit, 1);
        CallArgs(c, 0x00254BC0, game::kCloseWindows, {10, 11});
        at = kRhExitLoad;
        break;
      }
      case kRhCancel:
        at = kRhCancelWait;
        break;
      case kRhCancelWait:
        st = SubmenuState();
        // Cancel is ignored until the handler has run 16 frames in this state. Without cancel the
        // rows are refreshed, locked or not, as otherwise they would not come to rest.
        if (R32(st + kRunFrames) < 16 || (R64(game::kMenuPadWord) & kPadCancel) == 0) {
          at = kRhRefresh;
          break;
        }
        sound(0x00254BF8, 1003);
        CloseAllRows(c, kRhCancelWait);
        st = SubmenuState();
        W8(st + kClosing, 1);
        W8(st + kArrowUp, 0);
        W8(st + kArrowDown, 0);
        at = kRhExit;
        break;
      case kRhModeReload:
        st = SubmenuState();
        at = kRhMode;
        break;
      case kRhMode: {
        st = SubmenuState();
        const u32 mode = R8(st + kListMode);
        // In modes 2 and 5 the picture is still being read when the panel is due. While the read
        // is unfinished a panel delay of 0 is put back to 1, so the panel waits for its picture.
        if (mode == 2 || mode == 5) {
          CallFrom(c, 0x00254C78, game::kPoll);
          if (R32(game::kReadDone) != 0) {
            CallArgs(c, 0x00254CAC, game::kUploadSync, {R32(game::kLoadBufferWord), 0x3240, 0x3CA4});
          } else if (R8(SubmenuState() + kPicturePanel + kBoxDelay) == 0) {
            W8(SubmenuState() + kPicturePanel + kBoxDelay, 1);
          }
        }
        // Mode 0 wraps to a huge index and leaves by the same test as a mode above 5, so the table
        // is read for modes 1 to 5 alone.
        mode_index = R8(SubmenuState() + kListMode) - 1;
        at = mode_index >= 5 ? kRhExit : kRhModeJump;
        break;
      }
      case kRhModeJump: {
        const u32 t = R32(game::kModeTable + 4 * mode_index);
        if (!entry.Jump(t, game::kRhEntry, game::kListScreen, RunHandlerNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, t);
          return;
        }
        break;
      }
      case kRhModeSlot:
        at = kRhMessageStep;
        break;
      case kRhMessageStep:
        // Clearing the mark here keeps the message from opening again once the mode is back at 0.
        W8(SubmenuState() + kPrizeMarks, 0);
        CallArgs(c, 0x00254CEC, game::kPanelRun, {box});
        at = kRhExitLoad;
        if (R8(box + kBoxState) != 2) break;
        st = SubmenuState();
        // When the message box starts to close and an item was given too, mode 5 runs both boxes
        // and the picture read begins. With no item, mode 3 follows.
        if (R8(st + kPrizeMarks + 1) != 0) {
          W8(st + kListMode, 5);
          W8(panel + kBoxDelay, 0);
          CallArgs(c, 0x00254D20, game::kRead2470, {static_cast<u32>(RS8(kPictureNumber))});
        } else {
          W8(st + kListMode, 3);
          at = kRhExit;
        }
        break;
      case kRhPanelStep:
        CallArgs(c, kRhPanelStep, game::kPanelRun, {box});
        CallArgs(c, 0x00254D44, game::kPanelRun, {panel});
        W8(SubmenuState() + kPrizeMarks + 1, 0);
        if (R8(panel + kBoxState) == 2) {
          W8(SubmenuState() + kListMode, 4);
          at = kRhExit;
        } else {
          at = kRhExitLoad;
        }
        break;
      case kRhMessageClosing:
      case kRhPanelClosing:
        closing_box = at == kRhMessageClosing ? box : panel;
        CallArgs(c, at, game::kPanelRun, {closing_box});
        at = kRhClosingTail;
        break;
      case kRhClosingTail:
        // The mode returns to 0 when the box reports closed, and the next frame goes on to the
        // keys.
        if (R8(closing_box + kBoxClosed) != 0) W8(SubmenuState() + kListMode, 0);
        at = kRhExit;
        break;
      case kRhRefresh:
        highlight_row = 0;
        at = kRhHighlight;
        break;
      case kRhHighlight: {
        st = SubmenuState();
        const u32 first = st + kFirstSet + kElementBytes * highlight_row;
        const u32 second = st + kSecondSet + kElementBytes * highlight_row;
        if (static_cast<i32>(highlight_row + 1) != RS16(st + kSelectedRow)) {
          W8(second + kElementMark, 0);
          // The mark is set to 1 only when it is 0, so a value already running on the selected row
          // is not restarted each frame.
          W8(first + kElementMark, 0);
        } else if (R8(first + kElementMark) == 0) {
          W8(second + kElementMark, 1);
          W8(first + kElementMark, 1);
        }
        ++highlight_row;
        // Until all 80 elements are done the step repeats itself, as `at` is unchanged, and each
        // pass is charged.
        if (highlight_row < kEntries) break;
        rest = 0;
        column = 0;
        at = kRhColumn;
        break;
      }
      case kRhColumn: {
        st = SubmenuState();
        column_base = st + (column == 0 ? kFirstSet : kSecondSet);
        row = 1;
        element = 0;
        delay = 0;
        // The same start position as in the build step, worked out again from the cursor, so a
        // scroll shows up as a new target for the rows.
        const i32 above = RS16(st + kSelectedRow) - (RS16(st + kWindowRow) + 1);
        y = FloatSub(kF46, FloatMul(kF40_5, FloatFromInt(static_cast<u32>(above))));
        at = kRhRowTest;
        break;
      }
      case kRhRowTest:
        if (element < kEntries && RowKind(SubmenuState(), static_cast<i32>(row)) != 0) {
          at = kRhRow;
        } else if (column == 0) {
          column = 1;
          at = kRhColumn;
        } else {
          // The row number has gone one past the last row when the walk ends, so this is the
          // number of rows in the list.
          walked = static_cast<i32>(row) - 1;
          at = kRhSettle;
        }
        break;
      case kRhRow: {
        const u32 e = column_base + kElementBytes * element;
        const float yv = FloatValue(y);
        // The window's nine rows stand at 46 to 46 + 8 * 40.5 = 370. A row outside that range is
        // set closing.
        if (yv < FloatValue(kF46) || yv > 370.0f) {
          if (R8(e + kElementState) != 2) W8(e + kElementState, 2);
        } else if (R8(e + kElementState) == 2 || window_jump) {
          SetFloats(c, {R32(e + kElementX), y, R32(e + kElementWidth), R32(e + kElementHeight), kF4});
          CallArgs(c, 0x00254F1C, game::kElementInit,
                   {e, FloatToIntToFloat(R32(e + 0x40)), FloatToIntToFloat(R32(e + 0x44)),
                    FloatToIntToFloat(R32(e + 0x48)), FloatToIntToFloat(R32(e + 0x50)),
                    FloatToIntToFloat(R32(e + 0x54)), FloatToIntToFloat(R32(e + 0x58)), delay});
          delay += 2;
        } else if (FloatValue(R32(e + kElementTargetY)) != yv) {
          W32(e + kElementTargetY, y);
        } else if (R8(e + kElementState) == 1 && R8(e + kElementDone) != 0 &&
                   FloatEqual(R32(e + kElementY), R32(e + kElementTargetY))) {
          ++rest;
        }
        y = FloatAdd(y, kF40_5);
        CallArgs(c, 0x00254F70, game::kAnimate, {e});
        ++row;
        ++element;
        at = kRhRowTest;
        break;
      }
      case kRhSettle: {
        // The count runs over both columns, so a resting row adds two to it.
        const i32 half = rest / 2;
        // A list shorter than the window needs all its rows at rest; a longer one needs exactly
        // the nine visible rows.
        const bool at_rest = walked < 9 ? half == walked : half == 9;
        st = SubmenuState();
        W8(st + kInputLock, at_rest ? 0 : 1);
        // This flag stays set once the rows have first come to rest, so the arrows remain on show
        // while the list scrolls. The build step resets it.
        if (at_rest) W8(st + kRowsAtRest, 1);
        at = kRhArrows;
        break;
      }
      case kRhArrows: {
        st = SubmenuState();
        if (R8(st + kRowsAtRest) == 0) {
          W8(st + kArrowUp, 0);
          W8(st + kArrowDown, 0);
        } else {
          const i32 top = RS16(st + kSelectedRow) - RS16(st + kWindowRow);
          // An arrow shows when a row exists just outside the window on its side. The empty slots
          // 0 and 81 give no arrow at the ends.
          W8(st + kArrowUp, RowKind(st, top - 1) != 0 ? 1 : 0);
          W8(st + kArrowDown, RowKind(st, top + 9) != 0 ? 1 : 0);
        }
        at = kRhPulse;
        break;
      }
      case kRhPulse: {
        st = SubmenuState();
        at = kRhExit;
        // One 16-bit read covers both arrow bytes, so the pulse stands still when neither arrow is
        // shown.
        if (R16(st + kArrowUp) == 0) break;
        const u32 phase = R8(st + kArrowPhase);
        // The pulse follows the scheme of the text box, 128 down to 28 and back with its own step
        // sizes. The cursor keys reset the phase to 0, which starts it from the top.
        if (phase == 0) {
          W32(st + kArrowPulse, kPulseTop);
          W8(st + kArrowPhase, 2);
        } else if (phase == 2) {
          const u32 v = FloatSub(R32(st + kArrowPulse), R32(kArrowFall));
          if (FloatAbove(v, kPulseBottom)) {
            W32(st + kArrowPulse, v);
          } else {
            W8(st + kArrowPhase, 1);
            W32(st + kArrowPulse, kPulseBottom);
            // The direction mark set by a cursor key lasts until the first fall ends.
            W8(st + kStepDirection, 0);
          }
        } else if (phase == 1) {
          const u32 v = FloatAdd(R32(st + kArrowPulse), R32(kArrowRise));
          if (FloatBelow(v, kPulseTop)) {
            W32(st + kArrowPulse, v);
          } else {
            W32(st + kArrowPulse, kPulseTop);
            W8(st + kArrowPhase, 2);
          }
        } else {
          result = R8(st + kState);
          at = kRhReturn;
        }
        break;
      }
      case kRhExit:
        at = kRhExitLoad;
        break;
      case kRhExitLoad:
        // Returning the current state tells the driver to stay where it is.
        result = R8(SubmenuState() + kState);
        at = kRhReturn;
        break;
      default:  // kRhReturn
        Set(c, kV0, result);
        return;
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00252C60, F_00252C60, nullptr, 160},
    {0x00252D00, F_00252D00, nullptr, 1656},
    {0x00253378, F_00253378, nullptr, 168},
    {0x00253420, F_00253420, nullptr, 1336},
    {0x00253958, F_00253958, nullptr, 456},
    {0x00253B20, F_00253B20, nullptr, 400},
    {0x00253CB0, F_00253CB0, nullptr, 552},
    {0x00253ED8, F_00253ED8, nullptr, 112},
    {0x00253F48, F_00253F48, nullptr, 64},
    {0x00253F88, F_00253F88, nullptr, 1640},
    {0x002545F0, F_002545F0, nullptr, 120},
    {0x00254668, F_00254668, nullptr, 2880},
};
// clang-format on
