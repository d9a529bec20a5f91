// The hub submenu with the part-model machine preview (guest 0x2551a8-0x2580b0): the list
// screen's draw handler (0x2551a8) and its entry windows and markers (0x2555a8), the copy of the
// selected machine slot into the preview machine record (0x255828), the step-start handler of
// the preview's loading state (0x2559a8) and its step handler (0x255ad8), the top and bottom
// bar windows (0x2564a8), the preview screen's frame handler (0x2567c0) and its two draw
// handlers (0x2573b8, 0x257670), and the preview's sprite drawers: the number plate (0x257710),
// the single picture of set-up 0x427be0 (0x257af0), the pulsing two-piece picture (0x257c38)
// and the 128 x 128 list box picture (0x257f90).
//
// How these functions are written:
//  - The list screen's draw handler keeps its 256-byte frame with the colour block at +0, the
//    first window's address at +32 and f20-f25 written at +208 ... +248 (they come back
//    unchanged). Its entry loop charges one unit a pass at its entry. Its calls stand at entry
//    + 8 (label box), + 16 (entry text), + 24 (index box), + 32 (entry plate), + 40 (fixed
//    text), + 48 (number box), + 56 (its plate), + 64 and + 72 (the icons), + 80 and + 88 (the
//    windows) and + 96 (the picture).
//  - The entry windows and markers handler keeps its 160-byte frame with f20-f22 written at
//    +128, +136 and +144; while its entry loop runs they hold 0.5, 448.0 and 0.0, and they come
//    back as they were. Its entry loop charges one unit a pass at its entry. Its calls stand at
//    entry + 8 (label frame), + 16 (picture), + 24 (index frame), + 32 and + 40 (the markers).
//  - The machine slot copy's part-number loop charges one unit a pass at its entry.
//  - The step-start handler's reads stand at entry + 8 (step 0 of mode 0), + 16 (step 1), + 24
//    (the part model), + 32 (step 0 of mode 1) and + 40 (of mode 2).
//  - The loading step handler keeps its 352-byte frame with the game's slots (the vectors at +16
//    ... +79, the screen's record addresses at +80 ... +104, n x 64 at +108, the ninth float
//    argument of the window set-ups at +0) and f20-f29 written at +272 ... +344 and restored
//    from there; its constants live in host locals, so f20-f29 come back as they were. Its calls
//    return to the game's addresses, and its loops charge at their heads 0x255e00, 0x255ef0,
//    0x256140 and 0x256430.
//  - The preview screen's frame handler keeps its 192-byte frame with the text window's ninth
//    float argument at +0 and the text measure's two floats at +16 and +20. Its calls stand at
//    entry + 8 (fade), + 16 (turn), + 24 ... + 48 (the picture copy: sound, copy, cache, upload),
//    + 56, + 64 and + 72 (the sounds of triangle, circle and cross), + 80, + 88 and + 96 (the
//    three windows' handlers), + 104 ... + 128 (the prompt's answer: text, measure, text window,
//    picture window), + 136 ... + 192 (the picture window: its step, the two moves with their
//    sounds, the choice and cancel sounds, its step again), + 200 ... + 256 (the records of view
//    1 and view 0), + 264 (the rows), + 272 (the list), + 280 (the bar windows' close), + 288 ...
//    + 304 (the closing frames of view 1), + 312 ... + 328 (of view 0) and + 336 ... + 360 (the
//    three windows and the picture window's step). Its loops (the phase scan, the rows, the row
//    states of the view swap and of the leave) charge one unit a pass at its entry.
//  - The bar windows handler keeps its 80-byte frame with s0-s3 and ra written as doublewords
//    at +0, +16, +32, +48 and +64 (the width of the saves is not known); s3 holds HubPreviewWork
//    +26800 while it runs. Its two opening tests are a loop (j = 0, 1) that charges one unit a
//    pass at its entry, with the window call at entry + 8; it ends with a jump to the animator.
//  - The preview screen's first-pass handler keeps a 176-byte frame whose word +0 holds the
//    address of HubPreviewWork +28496 for its last window; its six text panels are six calls, not
//    a loop. Its calls stand at entry + 8 (number box), + 16 (plate), + 24 and + 32 (the two
//    windows), + 40 (frame box), + 48 (frame texts), + 56 ... + 96 (the panels), + 104 (preview
//    upload), + 112 (3D preview), + 120 (list box), + 128 (picture, +19 non-zero), + 136
//    (picture upload), + 144 (picture after it), + 152 (list text), + 160, + 168 and + 176 (the
//    flag-gated windows) and + 184 (the picture window's contents). The second-pass handler keeps
//    a 48-byte frame with nothing in it and calls from entry + 8 (list markers), + 16 and + 24
//    (the two icons) and + 32 (the picture window's markers).
//  - The sprite drawers keep the game's frames (192, 48, 208 and 32 bytes), with the colour
//    quadword at sp+0 and the number plate's UV pair at sp+16 (their places in the frame are not
//    known); their working values live in host locals, so f20-f23 are not touched.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the loading step handler ----

constexpr u32 kVectors = 0x004370D0, kRowTexts = 0x00427BA0;

// ---- the preview screen's frame handler ----

// ---- the preview screen's draw handlers ----

constexpr u32 kFixedText = 0x00440EC8;

// ---- the sprite packets ----

constexpr u64 kTex0Plate = 0x80079085DD40B040ull, kTex0Pieces = 0x8007910621312BB0ull,
              kTex0ListBox = 0x8007B705DD30A5D0ull;
constexpr u32 kBlendAdd = 0x48, kBlendSubtract = 0x42, kBlendAlpha = 0x44;

// The packet frame at p: the A+D tag, TEST_1, ALPHA_1, TEX1_1, TEX0_1 and the sprite tag whose
// first word is tag (NLOOP, with 0x8000 for EOP).
void PutFrame(u32 p, u32 blend, u64 tex0, u32 tag) {
  WriteMenuGsHead(p, blend, tex0);
  StoreFourWords(p + 80, tag, 0x30AB4000, 0x513, 0);
}

// The one-sprite pictures of 0x257af0 and 0x257f90.
void OnePicture(Context& c, u32 entry, u32 frame_bytes, u32 blend, u64 tex0, u32 alpha, u32 setup, u32 w, u32 h,
                u32 depth) {
  const u32 x = c.fpr[12], y = c.fpr[13];
  Frame frame(c, frame_bytes);
  const u32 colour = frame.Sp();
  const u32 p = GifPacketStart();
  PutFrame(p, blend, tex0, 0x8002);
  StoreFourWords(colour, 128, 128, 128, alpha);
  const u32 end = WriteSprite(c, entry + 8, p + 96, setup, colour, x, y, w, h, depth);
  CallArgs(c, entry + 16, game::kSender, {end});
}

}  // namespace

// The list screen: up to 80 entries (label box and text, index box, number plate and the fixed
// text of kind-3 entries), the number box and its plate, two icons, two windows and the second
// window's picture. v0 = 0 unless the picture is drawn.
void F_002551A8(lifted::Context& c) {
  Frame frame(c, 256);
  const u32 sp = frame.Sp(), colour = sp;
  for (u32 k = 0; k < 6; ++k) W32(sp + 208 + 8 * k, c.fpr[20 + k]);
  const u32 w = R32(game::kHubPreviewWork);
  W32(sp + 32, w + 25664);
  Set(c, kV0, 0);
  if (R8(w + 2) == 0 || R8(w + 5) == 0) return;
  // An element lies on the screen: height above 0, bottom below the top edge, top above 448.
  auto on_screen = [](u32 e) {
    const u32 y = R32(e + 4), h = R32(e + 12);
    return FloatValue(h) > 0.0f && FloatValue(FloatAdd(y, h)) > 0.0f && FloatValue(y) < 448.0f;
  };
  auto shown = [](u32 e) {
    const u32 state = R32(e + 32) & 0xFF0000FFu;
    return state == 1 || state == 2;
  };
  // The element's vertical centre less half its set height: ([+4] + 0.5 x [+12]) - 0.5 x [+28].
  auto centre = [](u32 e) {
    return FloatSub(FloatAdd(R32(e + 4), FloatMul(Imm(0.5f), R32(e + 12))), FloatMul(Imm(0.5f), R32(e + 28)));
  };
  if (R8(w + 26436) != 0) {
    u32 wi = w;
    for (u32 i = 0;; ++i) {
      lifted::LoopHead(c, game::kListScreen);
      const u32 label = wi + 64 + 160 * i, index = wi + 12864 + 160 * i;
      const u32 t = R8(wi + 26437 + 4 * i);
      if (on_screen(label)) {
        CallArgs(c, game::kListScreen + 8, game::kBoxDrawer, {label});
        if (shown(label)) {
          StoreFourWords(colour, R32(game::kListColours), R32(game::kListColours + 4), R32(game::kListColours + 8),
                   R32(label + 76));
          PutArgs(c, {R32(game::kEntriesWord) + 64 * t, 255, 0, colour});
          CallFloats(c, game::kListScreen + 16, game::kTextPicture,
                     {FloatAdd(R32(label + 16), Imm(8.0f)), FloatAdd(centre(label), Imm(4.0f)), R32(0x00440288)});
        }
      }
      if (on_screen(index)) {
        CallArgs(c, game::kListScreen + 24, game::kBoxDrawer, {index});
        if (shown(index)) {
          const u32 mid = centre(index);
          PutArgs(c, {i + 1, R32(index + 76)});
          CallFloats(c, game::kListScreen + 32, game::kPlate,
                     {FloatAdd(R32(index + 16), Imm(8.0f)), FloatAdd(mid, Imm(18.0f))});
          if (R8(R32(game::kHubPreviewWork) + 26436 + 4 * i) == 3) {
            StoreFourWords(colour, R32(game::kTextColour), R32(game::kTextColour + 4), R32(game::kTextColour + 8),
                     R32(index + 76));
            PutArgs(c, {kFixedText, 255, colour});
            CallFloats(c, game::kListScreen + 40, game::kRightText,
                       {FloatSub(FloatAdd(R32(label + 24), R32(label + 16)), Imm(8.0f)),
                        FloatAdd(FloatAdd(mid, Imm(12.0f)), Imm(4.0f)), R32(0x0044028C)});
          }
        }
      }
      if (i == 79) break;
      wi = R32(game::kHubPreviewWork);
      if (R8(wi + 26436 + 4 * (i + 1)) == 0) break;
    }
  }
  if (R8(w + 26832) == 1) {
    CallArgs(c, game::kListScreen + 48, game::kBoxDrawer, {w + 26800});
    PutArgs(c, {static_cast<u32>(RS16(R32(game::kHubPreviewWork) + 34)), R32(w + 26876)});
    CallFloats(c, game::kListScreen + 56, game::kPlate,
               {FloatAdd(R32(w + 26800), Imm(8.0f)), FloatAdd(R32(w + 26804), Imm(18.0f))});
  }
  if (R8(R32(game::kHubPreviewWork) + 40) != 0) {
    PutArgs(c, {0});
    CallFloats(c, game::kListScreen + 64, game::kIcon, {Imm(580.0f), Imm(52.0f), R32(0x00440290)});
  }
  if (R8(R32(game::kHubPreviewWork) + 41) != 0) {
    PutArgs(c, {1});
    CallFloats(c, game::kListScreen + 72, game::kIcon, {Imm(580.0f), Imm(376.0f), R32(0x00440294)});
  }
  CallArgs(c, game::kListScreen + 80, game::kDrawPanel, {R32(sp + 32)});
  CallArgs(c, game::kListScreen + 88, game::kDrawPanel, {w + 26048});
  const u32 second = R8(w + 26112);
  if (second == 1 || second == 2) {
    CallArgs(c, game::kListScreen + 96, game::kPanelPicture, {w + 26048});
  } else {
    Set(c, kV0, 0);
  }
}

// The entry windows and markers: the window frames of the entries' label and index elements on
// the screen, the picture beside each entry of kind 2, and the upper and lower markers.
void F_002555A8(lifted::Context& c) {
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  const u32 f20 = c.fpr[20], f21 = c.fpr[21], f22 = c.fpr[22];
  W32(sp + 128, f20);
  W32(sp + 136, f21);
  W32(sp + 144, f22);
  u32 w = R32(game::kHubPreviewWork);
  if (R8(w + 2) == 0 || R8(w + 5) == 0) return;
  auto on_screen = [](u32 e) {
    const u32 y = R32(e + 4), h = R32(e + 12);
    return FloatValue(h) > 0.0f && FloatValue(FloatAdd(y, h)) > 0.0f && FloatValue(y) < 448.0f;
  };
  if (R8(w + 26436) != 0) {
    c.fpr[20] = Imm(0.5f);
    c.fpr[21] = Imm(448.0f);
    c.fpr[22] = Imm(0.0f);
    for (u32 i = 0;;) {
      lifted::LoopHead(c, game::kEntryWindows);
      const u32 label = w + 64 + 160 * i, index = w + 12864 + 160 * i;
      if (on_screen(label)) {
        if (R8(label + 34) != 0) CallArgs(c, game::kEntryWindows + 8, game::kFrameDrawer, {label});
        const u32 state = static_cast<u32>(R64(label + 32)) & 0xFF0000FFu;
        if (state == 1 || state == 2) {
          const u32 half_h = FloatMul(Imm(0.5f), R32(label + 12)), half_set = FloatMul(Imm(0.5f), R32(label + 28));
          const u32 y = FloatSub(FloatAdd(R32(label + 4), half_h), half_set);
          w = R32(game::kHubPreviewWork);
          if (RS8(w + 26436 + 4 * i) == 2) {
            c.fpr[0] = y;
            c.fpr[1] = half_h;
            c.fpr[2] = half_set;
            PutArgs(c, {R32(index + 76), R32(w + 12)});
            CallFloats(c, game::kEntryWindows + 16, game::kPulsingPicture, {Imm(460.0f), FloatAdd(y, Imm(12.0f))});
          }
        }
      }
      if (on_screen(index) && R8(index + 34) != 0) CallArgs(c, game::kEntryWindows + 24, game::kFrameDrawer, {index});
      ++i;
      if (i == 80) break;
      w = R32(game::kHubPreviewWork);
      if (RS8(w + 26436 + 4 * i) == 0) break;
    }
  }
  w = R32(game::kHubPreviewWork);
  if (R8(w + 40) != 0) {
    const u32 which = R8(w + 43);
    const u32 alpha = which == 0 || which == 1 ? R32(w + 44) : Imm(28.0f);
    PutArgs(c, {0});
    CallFloats(c, game::kEntryWindows + 32, game::kMarker, {Imm(580.0f), Imm(52.0f), R32(0x00440298), alpha});
  }
  w = R32(game::kHubPreviewWork);
  if (R8(w + 41) != 0) {
    const u32 which = R8(w + 43);
    const u32 alpha = which == 0 || which == 2 ? R32(w + 44) : Imm(28.0f);
    PutArgs(c, {1});
    CallFloats(c, game::kEntryWindows + 40, game::kMarker, {Imm(580.0f), Imm(376.0f), R32(0x0044029C), alpha});
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
  c.fpr[22] = f22;
}

// The step handler of the preview's loading state: turns the data of loading step HubPreviewWork
// +6 into the preview (the machine record, the data blocks, the list box picture, the part slot
// records), and on the state's last step builds the preview screen. v0 = 1 once the state is
// complete, else 0.
void F_00255AD8(lifted::Context& c) {
  auto work = [] { return R32(game::kHubPreviewWork); };
  auto machine = [] { return R32(game::kMachineWord); };
  Frame frame(c, 352);
  const u32 sp = frame.Sp();
  for (u32 k = 0; k < 10; ++k) W32(sp + 272 + 8 * k, c.fpr[20 + k]);
  // Every way out: v0, with f20-f29 given back from the frame (this routine leaves them as they
  // were).
  auto finish = [&](u32 v0) {
    for (u32 k = 0; k < 10; ++k) c.fpr[20 + k] = R32(sp + 272 + 8 * k);
    Set(c, kV0, v0);
  };
  {
    const u32 w = work();
    W32(sp + 80, w + 26960);
    W32(sp + 84, w + 27344);
    W32(sp + 88, w + 27728);
    W32(sp + 92, w + 28496);
    W32(sp + 96, w + 28880);
    W32(sp + 100, w + 29856);
    W32(sp + 104, w + 30000);
  }
  const i32 n = RS8(work() + 19);
  W64(sp + 16, R64(kVectors));
  W64(sp + 24, R64(kVectors + 8));
  CallArgs(c, 0x00255B94 - 8, game::kFill, {sp + 32, 0, 16});
  W64(sp + 48, R64(kVectors + 16));
  W64(sp + 56, R64(kVectors + 24));
  W64(sp + 64, R64(kVectors + 32));
  W64(sp + 72, R64(kVectors + 40));
  W32(sp + 44, Imm(1.0f));
  // The part slot i: its record and entry cleared, then the empty mark or the part placed.
  auto clear_slot = [&](u32 clear_entry_ret, u32 clear_record_ret, u32 i) {
    CallArgs(c, clear_entry_ret - 8, game::kZeroFill, {game::kSlotEntries + 16 * i, 4});
    CallArgs(c, clear_record_ret - 8, game::kZeroFill, {game::kSlotRecords + 64 * i, 16});
    return RS16(machine() + 48 + 2 * i);
  };
  auto align_next = [&](u32 ret) {
    CallArgs(c, ret - 8, game::kRoundUp, {R32(game::kFreeAddress), 16});
    W32(game::kFreeAddress, Lo(c, kV0));
  };
  u32 w = work();
  if (R8(w + 26780) == 0) {
    const u32 step = R8(w + 6);
    if (step == 0) {
      const u32 b = R32(game::kLoadBufferWord);
      CallArgs(c, 0x00255C8C - 8, game::kCopyWords, {machine(), b, 92});
      CallArgs(c, 0x00255CAC - 8, game::kCopyWords, {work() + 163456, R32(game::kLoadBufferWord) + 368, 1024});
      CallArgs(c, 0x00255CC4 - 8, game::kCopyWords, {game::kPilotParamBlocks, R32(game::kLoadBufferWord) + 4464, 2048});
      if (n == 0) CallFrom(c, 0x00255CD4 - 8, game::kSlotCopy);
      finish(0);
      return;
    }
    if (step == 1) {
      if (n != 0) {
        CallArgs(c, 0x00255CF0 - 8, game::kPictureSetTex, {R32(game::kLoadBufferWord), 9680, 15800});
        CallArgs(c, 0x00255CF8 - 8, game::kPictureUpload, {Lo(c, kV0)});
      } else {
        CallFrom(c, 0x00255D08 - 8, game::kSavedPictureUpload);
      }
      finish(0);
      return;
    }
    const u32 i = step - 2;
    const u32 entry = game::kSlotEntries + 16 * i, record = game::kSlotRecords + 64 * i;
    if (clear_slot(0x00255C10, 0x00255C28, i) == -1) {
      W16(record + 48, 0xFFFF);
      CallArgs(c, 0x00255D20 - 8, game::kStoreWord, {entry, record});
    } else {
      align_next(0x00255C4C);
      CallArgs(c, 0x00255C68 - 8, game::kPlacePart,
               {machine(), record, i, R32(game::kLoadBufferWord), game::kFreeAddress});
      CallArgs(c, 0x00255C74 - 8, game::kStoreWord, {entry, record});
    }
    w = work();
    const i32 count = RS32(game::kStepCounts + 4 * R8(w + 0));
    if (static_cast<i32>(R8(w + 6)) < count - 1) {
      finish(0);
      return;
    }
  }
  // 0x255d54.
  const u32 mode = R8(w + 26780);
  W32(sp + 108, static_cast<u32>(n * 64));
  if (mode == 1) {
    const u32 second = R32(w + 24);
    if (R8(w + 6) == 0) {
      CallArgs(c, 0x00255D94 - 8, game::kCopyWords, {machine(), second, 92});
      CallArgs(c, 0x00255DB4 - 8, game::kCopyWords, {work() + 163456, second + 368, 1024});
      CallArgs(c, 0x00255DC8 - 8, game::kCopyWords, {game::kPilotParamBlocks, second + 4464, 2048});
      W32(work() + 28, second + 12656);
      CallArgs(c, 0x00255DE4 - 8, game::kPictureSetTex, {second + 12656, 9680, 15800});
      CallArgs(c, 0x00255DEC - 8, game::kPictureUpload, {Lo(c, kV0)});
      u32 data = Lo(c, kV0);
      for (u32 i = 0; i < 14; ++i) {
        lifted::LoopHead(c, 0x00255E00);
        const u32 entry = game::kSlotEntries + 16 * i, record = game::kSlotRecords + 64 * i;
        const i32 h = clear_slot(0x00255E0C, 0x00255E18, i);
        if (h == -1) {
          W16(record + 48, static_cast<u32>(h));
          CallArgs(c, 0x00255E80 - 8, game::kStoreWord, {entry, record});
        } else {
          align_next(0x00255E3C);
          CallArgs(c, 0x00255E58 - 8, game::kPlacePart, {machine(), record, i, data, game::kFreeAddress});
          data = Lo(c, kV0);
          CallArgs(c, 0x00255E68 - 8, game::kStoreWord, {entry, record});
        }
      }
    }
  }
  // The mode-2 test and the reload of loading mode 2 at step 0.
  w = work();
  if (R8(w + 26780) == 2) {
    const u32 step = R8(w + 6);
    const u32 second = R32(w + 24);
    if (step == 0) {
      CallFrom(c, 0x00255EBC - 8, game::kSlotCopy);
      CallArgs(c, 0x00255ED8 - 8, game::kCopyWords, {work() + 163456, second + 368, 1024});
      CallFrom(c, 0x00255EE0 - 8, game::kSavedPictureUpload);
      for (u32 i = 0; i < 14; ++i) {
        lifted::LoopHead(c, 0x00255EF0);
        const u32 entry = game::kSlotEntries + 16 * i, record = game::kSlotRecords + 64 * i;
        if (clear_slot(0x00255EFC, 0x00255F08, i) == -1) {
          W16(record + 48, 0xFFFF);
          CallArgs(c, 0x00255F6C - 8, game::kStoreWord, {entry, record});
        } else {
          align_next(0x00255F2C);
          CallArgs(c, 0x00255F48 - 8, game::kFillPart, {machine(), record, i, 0, game::kFreeAddress});
          CallArgs(c, 0x00255F54 - 8, game::kStoreWord, {entry, record});
        }
      }
    }
  }
  // The common finish: the preview model, the screen's windows, boxes, rows, list box and list.
  W8(work() + 26771, 1);
  if (RS8(work() + 19) == 0) {
    W32(0x01D2672C, 0);
    W32(0x01D2676C, 0);
  }
  StoreQuad(0x01D269A0, LoadQuad(sp + 16));
  StoreQuad(0x01D269B0, LoadQuad(sp + 32));
  StoreQuad(0x01D269C0, LoadQuad(sp + 64));
  StoreQuad(0x01D269D0, LoadQuad(sp + 48));
  CallFrom(c, 0x00255FE8 - 8, game::kModelEntry);
  W32(game::kTakenHalf, Lo(c, kV0));
  CallFrom(c, 0x00255FF4 - 8, game::kSlotTwoByte);
  const u32 a = Lo(c, kV0);
  CallFrom(c, 0x00256008 - 8, game::kSlotThreeByte);
  const u32 b = Lo(c, kV0);
  CallArgs(c, 0x00256024 - 8, game::kPartTree, {0x01D26A20, R32(game::kTakenHalf), a, b});
  auto window = [&](u32 ret, u32 record, u32 kind, u32 first, u32 second, std::initializer_list<u32> floats,
                    u32 stack_float) {
    W32(sp + 0, stack_float);
    PutArgs(c, {record, kind, first, second});
    CallFloats(c, ret - 8, game::kWindowInit, floats);
  };
  const u32 z = Imm(0.0f);
  window(0x00256070, R32(sp + 80), 0, 0x00440ED0, machine(),
         {Imm(112.0f), Imm(56.0f), Imm(304.0f), Imm(52.0f), z, z, z, z}, z);
  window(0x002560BC, R32(sp + 84), 0, 0x00437100, R32(game::kEntriesWord) + static_cast<u32>(n * 64),
         {Imm(16.0f), Imm(116.0f), Imm(304.0f), Imm(52.0f), z, z, z, z}, z);
  PutArgs(c, {R32(sp + 96), 17});
  CallFloats(c, 0x002560EC - 8, game::kBoxInit, {Imm(24.0f), Imm(116.0f), Imm(304.0f), Imm(272.0f), Imm(16.0f)});
  W8(R32(sp + 96) + 32, 2);
  for (u32 i = 0; i < 6; ++i) {
    lifted::LoopHead(c, 0x00256140);
    const u32 row = work() + 28992 + 144 * i;
    const u32 fi = FloatFromInt(i);
    PutArgs(c, {row, 0, i == 5 ? 20u : 10u, R32(kRowTexts + 4 * i)});
    CallFloats(c, 0x00256174 - 8, game::kTextElementInit,
               {FloatAdd(Imm(336.0f), FloatMul(Imm(20.0f), fi)), FloatAdd(Imm(72.0f), FloatMul(Imm(16.0f), fi)),
                FloatAdd(Imm(120.0f), FloatMul(Imm(12.0f), fi)), Imm(220.0f)});
    W8(row + 32, 2);
    W8(row + 35, 1);
  }
  PutArgs(c, {R32(sp + 100), 0x00440ED8, 0});
  CallFloats(c, 0x002561E4 - 8, game::kTextInit, {Imm(16.0f), Imm(176.0f), Imm(392.0f), Imm(216.0f), Imm(1.0f)});
  u32 g = RS8(R32(game::kEntriesWord) + static_cast<u32>(n * 64) + 48) == 1 && RS16(game::kPlayerRank) == 1 ? 1 : 0;
  if (n == 0) {
    const i32 h = RS16(game::kPlayerRank);
    g = h <= 1 ? 7 : h == 2 ? 6 : h <= 5 ? 5 : h <= 10 ? 4 : h <= 20 ? 3 : h <= 30 ? 2 : h <= 40 ? 1 : 0;
  }
  CallArgs(c, 0x002562B4 - 8, game::kListInit, {R32(sp + 104), work() + 163456 + 512 * g, 0, 0, 0});
  window(0x00256328, R32(sp + 88), 1, 0x00440EC0, 0x00437110,
         {Imm(168.0f), Imm(158.0f), Imm(304.0f), Imm(72.0f), z, Imm(160.0f), Imm(150.0f), Imm(320.0f)},
         Imm(120.0f));
  window(0x0025638C, R32(sp + 92), 2, 0x00437128, 0x00440ED8,
         {Imm(172.0f), Imm(96.0f), Imm(296.0f), Imm(236.0f), Imm(24.0f), Imm(136.0f), Imm(84.0f), Imm(368.0f)},
         Imm(260.0f));
  W8(work() + 28496 + 89, 0);
  w = work();
  W8(w + 26768, 0);
  W8(w + 26772, 0);
  W8(w + 26775, 0);
  W8(w + 26774, 0);
  W8(w + 26770, 0);
  CallArgs(c, 0x002563C4 - 8, game::kGauges, {game::kSlotRecords});
  CallArgs(c, 0x002563E0 - 8, game::kCopyBytes, {0x00427D88, R32(game::kEntriesWord) + static_cast<u32>(n * 64), 64});
  CallArgs(c, 0x002563F0 - 8, game::kCopyBytes, {0x00427DC8, machine(), 368});
  const i32 k = RS8(work() + 19);
  if ((R8(game::kMarks + static_cast<u32>(k)) & 1) != 0) {
    W16(game::kPrizeMoney, 0);
    W16(game::kPrizeItem, 0xFFFF);
  }
  for (u32 i = 0; i < 14; ++i) {
    lifted::LoopHead(c, 0x00256430);
    W32(game::kSourceSlots + 4 * i, R32(game::kSlotRecords + 64 * i + 32));
  }
  finish(1);
}

// The copy of the selected machine slot (the signed byte 0x41434a) into HubPreviewMachine: the
// fourteen part numbers, the four 15-byte rows, the 48-byte name (its byte +47 then 0) and the
// grade 1 to 5 from the halfword 0x3b8c94.
void F_00255828(lifted::Context& c) {
  Frame frame(c, 16);
  for (u32 j = 0; j < 14; ++j) {
    lifted::LoopHead(c, game::kSlotCopy);
    const u32 slot = static_cast<u32>(RS8(game::kSlotByte));
    const u32 part = R16(game::kSlotParts + 60 * slot + 4 * j);
    W16(R32(game::kMachineWord) + 48 + 2 * j, part);
  }
  for (u32 k = 0; k < 4; ++k) {
    const u32 slot = static_cast<u32>(RS8(game::kSlotByte));
    CallArgs(c, game::kSlotCopy + 8 + 8 * k, game::kCopyBytes,
             {R32(game::kMachineWord) + 80 + 15 * k, game::kSlotRows + 768 * slot + 64 * k, 15});
  }
  const u32 slot = static_cast<u32>(RS8(game::kSlotByte));
  CallArgs(c, game::kSlotCopy + 40, game::kCopyBytes, {R32(game::kMachineWord), game::kSlotNames + 48 * slot, 48});
  W8(R32(game::kMachineWord) + 47, 0);
  W8(R32(game::kMachineWord) + 166, 1);
  if (RS16(game::kPlayerRank) <= 30) W8(R32(game::kMachineWord) + 166, 2);
  if (RS16(game::kPlayerRank) <= 20) W8(R32(game::kMachineWord) + 166, 3);
  if (RS16(game::kPlayerRank) <= 10) W8(R32(game::kMachineWord) + 166, 4);
  if (RS16(game::kPlayerRank) == 1) W8(R32(game::kMachineWord) + 166, 5);
}

// The step-start handler of the preview's loading state: starts the background read of loading
// step HubPreviewWork +6. v0 = 0 when the step's part slot is empty, else 1.
void F_002559A8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 step0_file = static_cast<u32>(2200 + RS8(R32(game::kHubPreviewWork) + 19));
  if (R8(R32(game::kHubPreviewWork) + 6) == 0) W32(game::kFreeAddress, R32(R32(game::kHubPreviewWork) + 26776));
  if (R8(R32(game::kHubPreviewWork) + 26780) == 0) {
    const u32 s = R8(R32(game::kHubPreviewWork) + 6);
    if (s == 0) {
      CallArgs(c, game::kStepStart + 8, game::kReadFile, {step0_file, R32(game::kLoadBufferWord), 0, 0});
    } else if (s == 1) {
      CallArgs(c, game::kStepStart + 16, game::kReadFile,
               {2300 + R8(R32(game::kMachineWord) + 164), R32(game::kLoadBufferWord), 0, 0});
    } else {
      const u32 m = R32(game::kMachineWord);
      const u32 slot = s - 2;
      if (RS16(m + 48 + 2 * slot) == -1) {
        Set(c, kV0, 0);
        return;
      }
      CallArgs(c, game::kStepStart + 24, game::kPartModelRead, {m, slot, R32(game::kLoadBufferWord)});
    }
  }
  if (R8(R32(game::kHubPreviewWork) + 26780) == 1 && R8(R32(game::kHubPreviewWork) + 6) == 0) {
    CallArgs(c, game::kStepStart + 32, game::kReadFile, {step0_file, R32(R32(game::kHubPreviewWork) + 24), 0, 0});
  }
  if (R8(R32(game::kHubPreviewWork) + 26780) == 2 && R8(R32(game::kHubPreviewWork) + 6) == 0) {
    CallArgs(c, game::kStepStart + 40, game::kReadFile, {step0_file, R32(R32(game::kHubPreviewWork) + 24), 0, 0});
  }
  Set(c, kV0, 1);
}

// The preview screen's frame handler: fades and turns the 3D preview, follows the menu pad,
// opens and answers the prompt, text and picture windows, runs the screen's record handlers, and
// after a leave runs the closing frames. v0 = the current state, or 1 on the return to state 1.
void F_002567C0(lifted::Context& c) {
  auto work = [] { return R32(game::kHubPreviewWork); };
  auto byte = [](u32 offset) { return R8(R32(game::kHubPreviewWork) + offset); };
  auto put = [](u32 offset, u32 v) { W8(R32(game::kHubPreviewWork) + offset, v); };
  auto done = [&](u32 offset) { return byte(offset) == 1 && byte(offset + 1) != 0; };
  auto closed = [&](u32 offset) { return byte(offset) == 2 && byte(offset + 1) != 0; };
  auto sound = [&](u32 site, u32 number) { PlaySound(c, site, number); };
  auto run = [&](u32 site, u32 handler, u32 offset) { CallArgs(c, site, handler, {work() + offset}); };
  auto pad = [] { return R64(game::kMenuPadWord); };
  auto result = [&] { Set(c, kV0, byte(0)); };
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  // The leave sequence: every shown record asked to close, the bar windows closed, +3 = 1.
  auto leave = [&] {
    put(26832, 2);
    put(27024, 2);
    if (byte(26770) != 0) {
      put(28912, 2);
      for (u32 i = 0; i < 6; ++i) {
        lifted::LoopHead(c, game::kPreviewScreenFrame);
        put(28992 + 144 * i + 32, 2);
      }
    } else {
      put(27408, 2);
      put(29888, 2);
    }
    CallArgs(c, game::kPreviewScreenFrame + 280, game::kCloseWindows, {10, 11});
    put(3, byte(3) + 1);
    result();
  };
  if (byte(26771) != 0) {
    const bool shown = byte(3) == 0 && byte(26770) == 0 && done(29888);
    PutArgs(c, {game::kFade});
    CallFloats(c, game::kPreviewScreenFrame + 8, game::kMoveToward, {shown ? Imm(128.0f) : Imm(0.0f), Imm(8.0f)});
  }
  W32(game::kTurnD269B4,
      CallFloats(c, game::kPreviewScreenFrame + 16, game::kWrap, {FloatAdd(R32(game::kTurnD269B4), R32(0x004402A0))}));
  if (byte(3) != 0) {
    // The closing frames.
    bool all = true;
    if (byte(26770) != 0) {
      run(game::kPreviewScreenFrame + 288, game::kPanelRun, 26960);
      run(game::kPreviewScreenFrame + 296, game::kAdvancePanel, 28880);
      for (u32 i = 0; i < 6; ++i) {
        lifted::LoopHead(c, game::kPreviewScreenFrame);
        run(game::kPreviewScreenFrame + 304, game::kHub, 28992 + 144 * i);
      }
      all = closed(27024) && closed(28912);
      for (u32 i = 0; i < 6; ++i) all = all && closed(28992 + 144 * i + 32);
    } else {
      run(game::kPreviewScreenFrame + 312, game::kPanelRun, 26960);
      run(game::kPreviewScreenFrame + 320, game::kPanelRun, 27344);
      run(game::kPreviewScreenFrame + 328, game::kBoxAnimate, 29856);
      all = closed(27024) && closed(27408) && closed(29888);
    }
    if (byte(26772) != 0) {
      run(game::kPreviewScreenFrame + 336, game::kPanelRun, 27728);
      all = all && closed(27792);
    }
    if (byte(26774) != 0) {
      run(game::kPreviewScreenFrame + 344, game::kPanelRun, 28112);
      all = all && closed(28176);
    }
    if (byte(26775) != 0) {
      run(game::kPreviewScreenFrame + 352, game::kPanelRun, 28496);
      CallFrom(c, game::kPreviewScreenFrame + 360, game::kBrowserStep);
      all = all && closed(28560);
    }
    put(3, byte(3) + 1);
    if (!all || FloatValue(R32(game::kFade)) != 0.0f) {
      result();
      return;
    }
    if (RS32(game::kChosen) != -1) {
      if (byte(3) > 15) put(4, 1);
      result();
      return;
    }
    if (byte(3) < 16) {
      result();
      return;
    }
    const u32 t = R32(game::kScreenRecord);
    WriteWindowLayout(t, Imm(140.0f), Imm(24.0f), Imm(464.0f), Imm(40.0f), 10);
    WriteWindowLayout(t + 80, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), 11);
    W32(game::kMenuWordE4, 7);
    W32(game::kSignal, 1);
    Set(c, kV0, 1);
    return;
  }
  // The open frame: the pad.
  if (byte(26772) == 0 && byte(26774) == 0 && byte(26775) == 0 && byte(26768) != 0) {
    auto current_kind = [&] { return RS8(work() + 26432 + 4 * static_cast<u32>(RS16(work() + 34))); };
    u64 p = pad();
    if ((p & 0x90000) == 0x90000 && RS8(work() + 19) != 0 && current_kind() == 3) {
      sound(game::kPreviewScreenFrame + 24, 1009);
      CallArgs(c, game::kPreviewScreenFrame + 32, game::kCopyWords, {0x00409F30, R32(work() + 28) + 32, 4352});
      CallArgs(c, game::kPreviewScreenFrame + 40, game::kFlushCache, {0});
      if (R32(game::kMenuDataBlock0) != 0)
        CallArgs(c, game::kPreviewScreenFrame + 48, game::kPictureUpload, {game::kMenuDataBlock0});
      p = pad();
    }
    if ((p & 0x10000000) != 0) {
      const bool view = byte(26770) != 0;
      if ((view && done(28912)) || (!view && done(29888))) {
        sound(game::kPreviewScreenFrame + 56, 1002);
        put(26770, byte(26770) == 0 ? 1 : 0);
        const bool second = byte(26770) != 0;
        put(27408, second ? 2 : 0);
        put(27410, second ? 0 : 5);
        put(29888, second ? 2 : 0);
        put(29890, second ? 0 : 5);
        put(28912, second ? 0 : 2);
        put(28914, second ? 5 : 0);
        for (u32 i = 0; i < 6; ++i) {
          lifted::LoopHead(c, game::kPreviewScreenFrame);
          put(28992 + 144 * i + 32, second ? 0 : 2);
        }
      }
    } else if ((p & 0x20000000) != 0) {
      if (current_kind() == 2 ||
          RS16(game::kPlayerRank) < static_cast<i32>(R8(game::kRankTable + static_cast<u32>(RS8(work() + 19))))) {
        sound(game::kPreviewScreenFrame + 64, 1002);
        put(26772, 1);
      }
    } else if ((p & 0x40000000) != 0 && R32(work() + 8) >= 16) {
      sound(game::kPreviewScreenFrame + 72, 1003);
      leave();
      return;
    }
  }
  if (byte(26772) != 0) run(game::kPreviewScreenFrame + 80, game::kPanelRun, 27728);
  if (byte(26774) != 0) run(game::kPreviewScreenFrame + 88, game::kPanelRun, 28112);
  if (byte(26775) != 0) run(game::kPreviewScreenFrame + 96, game::kPanelRun, 28496);
  if (byte(26772) != 0) {
    const u32 answer = byte(27728 + 69);
    if (answer == 1) {
      CallFrom(c, game::kPreviewScreenFrame + 104, game::kFollowUp);
      const u32 t = Lo(c, kV0);
      W32(work() + 26784, t);
      if (t != 0) {
        put(26774, 1);
        CallArgs(c, game::kPreviewScreenFrame + 112, game::kMeasure, {t, sp + 16, sp + 20});
        u32 w = FloatAdd(R32(sp + 16), Imm(48.0f));
        if (FloatValue(w) < 304.0f) w = Imm(304.0f);
        const u32 x = FloatSub(Imm(320.0f), FloatMul(w, Imm(0.5f)));
        W32(sp + 0, Imm(88.0f));
        PutArgs(c, {work() + 28112, 4, 0x00440EC0, t});
        CallFloats(c, game::kPreviewScreenFrame + 120, game::kWindowInit,
                   {x, Imm(158.0f), w, Imm(72.0f), Imm(0.0f), FloatSub(x, Imm(8.0f)), Imm(150.0f),
                    FloatAdd(w, Imm(16.0f))});
        put(28112 + 66, 15);
      } else {
        put(26775, 1);
        put(28496 + 66, 20);
        CallFrom(c, game::kPreviewScreenFrame + 128, game::kBrowserReset);
      }
      put(27728 + 69, 0);
    } else if (answer == 2) {
      W32(game::kChosen, 0xFFFFFFFF);
      leave();
      return;
    } else if (answer != 0) {
      put(27728 + 69, 0);
    }
  }
  if (byte(26774) != 0 && closed(28176)) {
    leave();
    return;
  }
  if (byte(26775) != 0) {
    if (byte(30080) == 0) {
      CallFrom(c, game::kPreviewScreenFrame + 136, game::kBrowserStep);
    } else {
      if ((pad() & 0x80) != 0) {
        sound(game::kPreviewScreenFrame + 144, 1001);
        CallArgs(c, game::kPreviewScreenFrame + 152, game::kBrowserItem, {0});
      }
      if ((pad() & 0x20) != 0) {
        sound(game::kPreviewScreenFrame + 160, 1001);
        CallArgs(c, game::kPreviewScreenFrame + 168, game::kBrowserItem, {1});
      }
      const u64 p = pad();
      if ((p & 0x20000000) != 0) {
        sound(game::kPreviewScreenFrame + 176, 1002);
        W32(game::kChosen, static_cast<u32>(RS8(work() + 19)));
        W32(game::kSubValue, R32(0x00427B50 + 4 * static_cast<u32>(RS8(work() + 30081))));
        put(28560, 2);
        leave();
        return;
      }
      if (R32(work() + 8) >= 16 && (p & 0x40000000) != 0) {
        sound(game::kPreviewScreenFrame + 184, 1003);
        W32(game::kChosen, 0xFFFFFFFF);
        put(28560, 2);
        leave();
        return;
      }
      CallFrom(c, game::kPreviewScreenFrame + 192, game::kBrowserStep);
    }
  }
  // The opening timeline: the phase of the frame counter in the durations table.
  const u32 count = R32(work() + 8);
  u32 phase = 0, start = 0;
  for (;;) {
    lifted::LoopHead(c, game::kPreviewScreenFrame);
    const u32 d = R32(0x00427CA0 + 4 * phase);
    if (start <= count && count < start + d) break;
    start += d;
    ++phase;
  }
  if (phase != 0) {
    if (byte(26770) != 0) {
      run(game::kPreviewScreenFrame + 200, game::kPanelRun, 26960);
      run(game::kPreviewScreenFrame + 208, game::kAdvancePanel, 28880);
      run(game::kPreviewScreenFrame + 216, game::kPanelRun, 27344);
      run(game::kPreviewScreenFrame + 224, game::kBoxAnimate, 29856);
    } else {
      run(game::kPreviewScreenFrame + 232, game::kPanelRun, 26960);
      run(game::kPreviewScreenFrame + 240, game::kAdvancePanel, 28880);
      if (done(27024)) {
        run(game::kPreviewScreenFrame + 248, game::kPanelRun, 27344);
        run(game::kPreviewScreenFrame + 256, game::kBoxAnimate, 29856);
      }
    }
    for (u32 i = 0; i < 6; ++i) {
      lifted::LoopHead(c, game::kPreviewScreenFrame);
      run(game::kPreviewScreenFrame + 264, game::kHub, 28992 + 144 * i);
    }
  }
  put(26769, phase);
  put(26768, 0);
  if (byte(26770) != 0) {
    if (done(28912)) put(26768, 1);
  } else if (done(29888)) {
    put(26768, 1);
  }
  if (done(29888)) CallArgs(c, game::kPreviewScreenFrame + 272, game::kListUpdate, {work() + 30000, work() + 29856});
  result();
}

// The top and bottom bar windows: their layout records on the state's first frame, the top bar
// opened on frame 5 and the bottom bar on frame 11; every call ends in the animator of the
// element at HubPreviewWork +26800, whose v0 is the result.
void F_002564A8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  const u64 saved_s3 = c.gpr[kS3];
  W64(sp + 0, c.gpr[kS0]);
  W64(sp + 16, c.gpr[kS1]);
  W64(sp + 32, c.gpr[kS2]);
  W64(sp + 48, c.gpr[kS3]);
  W64(sp + 64, ra);
  const u32 w = R32(game::kHubPreviewWork);
  const u32 element = w + 26800;
  Set(c, kS3, element);
  if (RS32(w + 20) == 0) {
    const u32 n = static_cast<u32>(RS16(w + 34));
    const i32 kind = RS8(w + 26432 + 4 * n);
    const bool wide = kind != 2 &&
                      RS16(game::kPlayerRank) >= static_cast<i32>(R8(game::kRankTable + static_cast<u32>(RS8(w + 19))));
    const u32 t = R32(game::kScreenRecord);
    WriteWindowLayout(t, Imm(140.0f), Imm(24.0f), wide ? Imm(488.0f) : Imm(392.0f), Imm(40.0f), 10);
    W32(game::kMenuWordE4, wide ? 4 : 2);
    W32(game::kSignal, 1);
    WriteWindowLayout(t + 80, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), 11);
  }
  for (u32 j = 0; j < 2; ++j) {
    lifted::LoopHead(c, game::kBars);
    if (RS32(R32(game::kHubPreviewWork) + 20) == static_cast<i32>(6 * j + 5)) {
      CallArgs(c, game::kBars + 8, game::kWindow, {R32(game::kScreenRecord) + 80 * j});
    }
  }
  c.gpr[kS3] = saved_s3;
  frame.Leave();
  Set(c, kA0, element);
  Set(c, kV0, 0);
  lifted::TailCall(c, game::kAnimate);
}

// The preview screen, first pass: the number box and its plate, then, once the state's steps are
// done, the windows, the frame box with its texts, the six text panels, the 3D preview, the list
// box with its picture and list text, and the three flag-gated windows.
void F_002573B8(lifted::Context& c) {
  Frame frame(c, 176);
  const u32 w0 = R32(game::kHubPreviewWork);
  W32(frame.Sp(), w0 + 28496);
  auto flag = [](u32 offset) { return R8(R32(game::kHubPreviewWork) + offset); };
  CallArgs(c, game::kPreviewScreen + 8, game::kBoxDrawer, {w0 + 26800});
  const bool closing = R8(w0 + 26832) == 2;
  const u32 x = R32(w0 + (closing ? 26816 : 26800)), y = R32(w0 + (closing ? 26820 : 26804));
  PutArgs(c, {static_cast<u32>(RS16(R32(game::kHubPreviewWork) + 34)), R32(w0 + 26876)});
  CallFloats(c, game::kPreviewScreen + 16, game::kPlate, {FloatAdd(x, Imm(8.0f)), FloatAdd(y, Imm(18.0f))});
  if (flag(2) == 0 || flag(5) == 0) return;
  CallArgs(c, game::kPreviewScreen + 24, game::kDrawPanel, {w0 + 26960});
  CallArgs(c, game::kPreviewScreen + 32, game::kDrawPanel, {w0 + 27344});
  CallArgs(c, game::kPreviewScreen + 40, game::kStriped, {w0 + 28880});
  if (FloatValue(R32(w0 + 28888)) > 0.0f && FloatValue(R32(w0 + 28892)) > 0.0f) {
    CallArgs(c, game::kPreviewScreen + 48, game::kFrameTexts, {w0 + 28880});
  }
  for (u32 j = 0; j < 6; ++j) CallArgs(c, game::kPreviewScreen + 56 + 8 * j, game::kTextPanel, {w0 + 28992 + 144 * j});
  if (flag(26771) != 0) {
    if (RS8(R32(game::kHubPreviewWork) + 19) == 0) CallFrom(c, game::kPreviewScreen + 104, game::kPreviewUpload);
    CallArgs(c, game::kPreviewScreen + 112, game::kPreviewModelDraw, {game::kSlotRecords});
  }
  CallArgs(c, game::kPreviewScreen + 120, game::kListBox, {w0 + 29856});
  const u32 list_state = R8(w0 + 29888);
  if (list_state == 1 || list_state == 2) {
    const u32 second_alpha = R32(w0 + 29964);
    if (RS8(R32(game::kHubPreviewWork) + 19) != 0) {
      PutArgs(c, {second_alpha});
      CallFloats(c, game::kPreviewScreen + 128, game::kListBoxPicture, {Imm(32.0f), Imm(188.0f)});
    } else if (R32(game::kMenuDataBlock0) != 0) {
      CallFrom(c, game::kPreviewScreen + 136, game::kSavedPictureUpload);
      PutArgs(c, {second_alpha});
      CallFloats(c, game::kPreviewScreen + 144, game::kListBoxPicture, {Imm(32.0f), Imm(188.0f)});
    }
    PutArgs(c, {w0 + 30000});
    CallFloats(c, game::kPreviewScreen + 152, game::kListText,
               {FloatAdd(R32(w0 + 29872), Imm(16.0f)), FloatAdd(R32(w0 + 29876), Imm(12.0f)),
                FloatFromInt(R32(w0 + 29948))});
  }
  if (flag(26772) != 0) CallArgs(c, game::kPreviewScreen + 160, game::kDrawPanel, {w0 + 27728});
  if (flag(26774) != 0) CallArgs(c, game::kPreviewScreen + 168, game::kDrawPanel, {w0 + 28112});
  if (flag(26775) != 0) {
    CallArgs(c, game::kPreviewScreen + 176, game::kDrawPanel, {R32(frame.Sp())});
    CallFrom(c, game::kPreviewScreen + 184, game::kBrowserDraw);
  }
}

// The preview screen, second pass: the list box's markers, the icons of the prompt and text
// windows and the picture window's markers.
void F_00257670(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 w0 = R32(game::kHubPreviewWork);
  auto flag = [](u32 offset) { return R8(R32(game::kHubPreviewWork) + offset); };
  if (flag(2) == 0 || flag(5) == 0) return;
  CallArgs(c, game::kPreviewOverlay + 8, game::kMarkers, {w0 + 29856, w0 + 30000});
  if (flag(26772) != 0) CallArgs(c, game::kPreviewOverlay + 16, game::kDrawIcon, {w0 + 27728});
  if (flag(26774) != 0) CallArgs(c, game::kPreviewOverlay + 24, game::kDrawIcon, {w0 + 28112});
  if (flag(26775) != 0) CallFrom(c, game::kPreviewOverlay + 32, game::kBrowserMarkers);
}

// A number from 0 to 99 on its plate: a0 = the number, a1 = alpha, f12/f13 = the plate's top-left.
void F_00257710(lifted::Context& c) {
  constexpr u32 kDepth = 0x004402A4;
  const i32 number = SLo(c, kA0);
  const u32 alpha = Lo(c, kA1);
  const u32 x = c.fpr[12], y = c.fpr[13];
  Frame frame(c, 192);
  const u32 colour = frame.Sp(), uv = frame.Sp() + 16;
  const u32 p = GifPacketStart();
  PutFrame(p, kBlendAdd, kTex0Plate, number < 10 ? 0x8004 : 0x8006);
  StoreFourWords(colour, R32(game::kTextColour), R32(game::kTextColour + 4), R32(game::kTextColour + 8), alpha);
  const u32 depth = R32(kDepth);
  u32 end = WriteSprite(c, game::kPlate + 8, p + 96, game::kPlateSetup, colour, x, y,
                        FloatOfWord(game::kPlateSetup + 8), FloatOfWord(game::kPlateSetup + 12), depth);
  const u32 glyph_y = FloatSub(y, Imm(12.0f));
  auto digit = [&](u32 site, u32 glyph, u32 dx) {
    const u32 u = R8(glyph), v = R8(glyph + 1), w = R8(glyph + 2), h = R8(glyph + 3);
    W32(uv + 0, u * 16);
    W32(uv + 4, v * 16);
    W32(uv + 16, (u + w) * 16);
    W32(uv + 20, (v + h) * 16);
    end = WriteSprite(c, site, end, uv, colour, FloatAdd(x, dx), glyph_y, FloatFromInt(w), FloatFromInt(h), depth);
  };
  if (number < 10) {
    digit(game::kPlate + 16, game::kOneDigit + 4 * static_cast<u32>(number), Imm(50.0f));
  } else {
    digit(game::kPlate + 24, game::kTwoDigits + 4 * static_cast<u32>(number / 10), Imm(44.0f));
    digit(game::kPlate + 32, game::kTwoDigits + 4 * static_cast<u32>(number % 10), Imm(60.0f));
  }
  CallArgs(c, game::kPlate + 40, game::kSender, {end});
}

// The picture of set-up 0x427be0: a0 = alpha base (alpha (3 x a0) / 2), f12/f13 = top-left.
void F_00257AF0(lifted::Context& c) {
  const u32 alpha = static_cast<u32>(static_cast<i32>(3u * Lo(c, kA0)) / 2);
  OnePicture(c, 0x00257AF0, 48, kBlendAdd, kTex0Pieces, alpha, game::kSingleSetup, FloatOfWord(game::kSingleSetup + 8),
             FloatOfWord(game::kSingleSetup + 12), R32(0x004402A8));
}

// The two-piece picture, a darkening pass and a tinted glow pass: a0 = strength (128 pulses with
// the phase counter a1), f12/f13 = top-left.
void F_00257C38(lifted::Context& c) {
  const i32 strength = SLo(c, kA0);
  const i32 phase = SLo(c, kA1);
  const u32 x = c.fpr[12], y = c.fpr[13];
  Frame frame(c, 208);
  const u32 colour = frame.Sp();
  const u32 p = GifPacketStart();
  const u32 depth = R32(0x004402AC);
  i32 e = strength;
  if (strength == 128) {
    const i32 r = phase % 48;
    const i32 t = r < 25 ? r : 48 - r;
    e = 64 + static_cast<i32>(IntFromFloat(FloatDiv(FloatMul(FloatFromInt(static_cast<u32>(t)), Imm(64.0f)),
                                                    Imm(24.0f))));
  }
  auto pieces = [&](u32 site, u32 at) {
    const u32 right_x = FloatAdd(x, FloatOfWord(game::kLeftSetup + 8));
    const u32 mid = WriteSprite(c, site, at, game::kLeftSetup, colour, x, y, FloatOfWord(game::kLeftSetup + 8),
                                FloatOfWord(game::kLeftSetup + 12), depth);
    return WriteSprite(c, site + 8, mid, game::kRightSetup, colour, right_x, y, FloatOfWord(game::kRightSetup + 8),
                       FloatOfWord(game::kRightSetup + 12), depth);
  };
  PutFrame(p, kBlendSubtract, kTex0Pieces, 4);
  StoreFourWords(colour, 255, 255, 255, static_cast<u32>(e / 2));
  const u32 second = pieces(game::kPulsingPicture + 8, p + 96);
  PutFrame(second, kBlendAdd, kTex0Pieces, 0x8004);
  StoreFourWords(colour, 255, 160, 144, static_cast<u32>(e));
  const u32 end = pieces(game::kPulsingPicture + 24, second + 96);
  CallArgs(c, game::kPulsingPicture + 40, game::kSender, {end});
}

// The list box picture, 128 x 128 from set-up 0x427c40: a0 = alpha, f12/f13 = top-left.
void F_00257F90(lifted::Context& c) {
  OnePicture(c, game::kListBoxPicture, 32, kBlendAlpha, kTex0ListBox, Lo(c, kA0), 0x00427C40, Imm(128.0f), Imm(128.0f),
             R32(0x004402B0));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x002551A8, F_002551A8, nullptr, 1024},
    {0x002555A8, F_002555A8, nullptr, 640},
    {0x00255828, F_00255828, nullptr, 380},
    {0x002559A8, F_002559A8, nullptr, 300},
    {0x00255AD8, F_00255AD8, nullptr, 2512},
    {0x002564A8, F_002564A8, nullptr, 788},
    {0x002567C0, F_002567C0, nullptr, 3064},
    {0x002573B8, F_002573B8, nullptr, 692},
    {0x00257670, F_00257670, nullptr, 156},
    {0x00257710, F_00257710, nullptr, 992},
    {0x00257AF0, F_00257AF0, nullptr, 328},
    {0x00257C38, F_00257C38, nullptr, 856},
    {0x00257F90, F_00257F90, nullptr, 288},
};
// clang-format on
