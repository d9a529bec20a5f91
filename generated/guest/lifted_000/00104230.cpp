// The game's code between start-up and play (guest 0x104230-0x1092ff), translated: the boot
// sequence with its two faded still pictures, its two movies and the closing four-option menu;
// the loading and blank frame loops and the movies between modes; the mission set-up, the
// mission frame loop with its pause check, the versus set-up and the versus frame loop; the
// movie interludes with their GS and memory save, the blank wait for Start, the sortie
// accounting, the digit-sprite numbers and the results screen after a sortie with its balance
// and breakdown panels.
//
// How these functions are written:
//  - The frame words that callees or later stages read (the boot sequence's image-transfer record,
//    colour block, counters and menu words, the mission loop's pad words, complements, record
//    positions and flags) are kept in the guest frame at their offsets.
//  - The mission set-up, the mission frame loop, the versus set-up and the boot menu call from
//    their recorded sites (the game layer tells the mission loop's calls apart by them). A call
//    whose site is not recorded (in the pause check, the loading loops, the boot sequence's picture
//    stages and movies) stands at a site of its own counted on by 8 from the routine's entry or, in
//    a stage, from the stage's loop head (the movie stages from 0x104900 and 0x104980), in the
//    order the calls are written; a call in a loop keeps its site. The versus frame loop's first
//    call of the player input routine returns to 0x109418 on both paths, the return address the
//    game layer tells it by; its other calls count on by 8 from its entry and, in the frame loop,
//    from entry + 0x120. A helper written once for code that stands in several places (the
//    pause check's view change and Cross request, the versus frame's pixel test and chain start)
//    counts as its calls at each place.
//  - The named loop heads are charged on every arrival, the first included: the boot sequence's
//    cycle (0x10426c), its picture stages (0x104340, 0x1046a0), the menu's frame (0x104a58) and
//    the menu's two inner targets (0x104afc where the key repeats are counted, 0x1052f8 where the
//    frame's closing steps begin); the mission loop's pass, player loops, drawing step, pass end
//    and closing DMA waits; the versus set-up's retry and player loops. The mission loop's heads
//    0x108850 and 0x108878 stand at no known step of the game's code and are not charged.
//  - The waits on device registers whose heads are not named (the GIF waits of the boot sequence
//    and the loading loops, the DMA waits of the pause check and of the versus loop's end) charge
//    each re-read one unit at the routine's entry. The versus frame loop has no named head; it
//    yields through the frame boundary's vertical-blank wait.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- guest words ----

constexpr u32 kBootPictureBase = 0x4406cc;
constexpr u32 kHeld1 = 0x2ad132;

// GameModeFlags bytes.
constexpr u32 kLoadingKind = 0x2b690a, kLinkLost = 0x2b690b;

// Device registers.
constexpr u32 kD1Chcr = 0x10009000;
constexpr u32 kD2Chcr = 0x1000a000;
constexpr u32 kGifStat = 0x10003020;

// Single-precision constants the code loads as immediates.
constexpr u32 kF128 = 0x43000000, kF160 = 0x43200000, kF256 = 0x43800000;

// ---- waits ----

// Polls until bit 8 (STR) of a DMA channel's CHCR is clear, for a wait without a head of its own:
// each re-read charged at the routine's entry (WaitChannelIdle charges every arrival at its head).
// Polls until GIF DMA has stopped and no GIF path is active, both in one pass; each re-read
// charged at the routine's entry.
void WaitGifIdleFrom(Context& c, u32 chcr, u32 stat, u32 entry) {
  for (;;) {
    const bool busy = (R32(chcr) & 0x100) != 0;
    if (!busy && (R32(stat) & 0xc00) == 0) return;
    lifted::LoopHead(c, entry);
  }
}

void SetFloat(Context& c, unsigned f, u32 bits) { c.fpr[f] = bits; }

}  // namespace

// ============================================================================================
// Boot sequence and boot menu
// ============================================================================================

namespace {

constexpr u32 kBootFrame = 480;
constexpr u64 kPictureTex0 = 0x4007680629341A40ull;
constexpr u64 kStripTex0 = 0x8007F405A8041A40ull;
constexpr u64 kOptionTex0 = 0x20076805A1311A40ull;

// ALPHA through 0x1104a0 and TEST through 0x110550 (ninth argument in the word at sp).
void SetAlpha(Context& c, u32 site, u32 a, u32 b, u32 cc, u32 d, u32 fix, u32 reg) {
  CallArgs(c, site, game::kAlphaPreset, {a, b, cc, d, fix, reg});
}
void SetTest(Context& c, u32 site, u32 sp, u32 ate, u32 which) {
  W32(sp, which);
  CallArgs(c, site, game::kSetPixelTest, {ate, 0, 0, 1, 0, 0, 1, 1});
}
// The 16-byte aligned image transfer record at sp+16, filled and sent.
void FillTransfer(Context& c, u32 site, u32 sp, u32 base, u32 width, u32 psm, u32 w, u32 h) {
  CallArgs(c, site, game::kFillUpload, {sp + 16, base, width, psm, 0, 0, w, h});
}
void SendTransfer(Context& c, u32 site, u32 sp, u32 data) { CallArgs(c, site, game::kRunLoadImage, {sp + 16, data}); }
void Flush(Context& c, u32 site) { CallArgs(c, site, game::kFlushCache, {0}); }
void WaitPaths(Context& c, u32 site) { CallArgs(c, site, game::kSync, {0, 0}); }
// game::kPadPort0: GamePadState's port 0 block (9 words)
void ClearPadBlock(Context& c, u32 site) { CallArgs(c, site, game::kZeroWords, {game::kPadPort0, 9}); }

// One sprite through 0x19ede0 with the colour block at sp+112 (its address kept at sp+284).
void Blit(Context& c, u32 site, u32 sp, u32 x, u32 y, u32 w, u32 h, u64 tex0, u32 f14, u32 f15) {
  PutArgs(c, {x, y, w, h});
  c.gpr[kT0] = tex0;
  Set(c, kT1, R32(sp + 284));
  SetFloat(c, 12, c.fpr[20]);
  SetFloat(c, 13, c.fpr[20]);
  SetFloat(c, 14, f14);
  SetFloat(c, 15, f15);
  CallFrom(c, site, game::kSplashBlit);
}
void Colour(u32 sp, u32 r, u32 g, u32 b, u32 a) {
  W32(sp + 112, r);
  W32(sp + 116, g);
  W32(sp + 120, b);
  W32(sp + 124, a);
}

// The fade of a picture stage at frame n: in over 60 frames, held, out from frame 211.
i32 PictureFade(i32 n) {
  if (n < 61) return n * 128 / 60;
  if (n < 211) return 128;
  return (34560 - n * 128) / 60;
}

// One picture stage: its preparation and its 271 frames. Stage 1 takes its picture from
// directory entry 7 and draws with the texture width of the game's float at 0x43d490; stage 2
// takes the picture at buffer + 176 and draws 160/255 of the texture's width.
void PictureStage(Context& c, u32 sp, int stage) {
  const u32 head = stage == 1 ? 0x00104340 : 0x001046A0;
  CallSites p(stage == 1 ? 0x00104270 : 0x00104600);
  if (stage == 2) {
    // game::kFrameLoopButtons: +0, +4, +8, +12
    W32(game::kFrameLoopButtons, 0);
    W32(game::kFrameLoopButtons + 4, 0);
  }
  for (u32 a : {0x2b9090u, 0x2b9180u, 0x2b92c0u, 0x2b93b0u}) W64(a, 0x100000000ull);
  SetAlpha(c, p.Next(), 0, 2, 0, 1, 0, 1);
  SetTest(c, p.Next(), sp, 1, 1);
  CallArgs(c, p.Next(), game::kScreenFill, {0, 0, 0, 128});
  W32(sp + 180, 0);
  for (;;) {
    lifted::LoopHead(c, head);
    CallSites s(head + 8);
    CallFrom(c, s.At(0), game::kSwap);
    CallFrom(c, s.At(1), game::kPadPoll);
    const i32 n = RS32(sp + 180);
    CallFrom(c, s.At(2), game::kPadEdge);
    const bool go_on = n < 270;
    W16(game::kFrameLoopButtons, R16(game::kPadHeld));
    W16(game::kFrameLoopButtons + 8, R16(kHeld1));
    Flush(c, s.At(3));
    const u32 buffer = R32(kBootPictureBase);
    const u32 pixels = stage == 1 ? buffer + R32(buffer + 128) + 32 : buffer + 176;
    FillTransfer(c, s.At(4), sp, 0x3B40, 1, 0, 16, 16);
    Flush(c, s.At(5));
    SendTransfer(c, s.At(6), sp, pixels + 0x80000);
    WaitPaths(c, s.At(7));
    WaitGifIdleFrom(c, kD2Chcr, kGifStat, game::kBoot);
    for (u32 h = 0; h < 2; ++h) {
      FillTransfer(c, s.At(8), sp, 0x1A40, 16, 0x13, 1024, 256);
      Flush(c, s.At(9));
      SendTransfer(c, s.At(10), sp, pixels + h * 0x40000);
      WaitGifIdleFrom(c, kD2Chcr, kGifStat, game::kBoot);
      Colour(sp, 128, 128, 128, static_cast<u32>(PictureFade(n)));
      Blit(c, s.At(11), sp, 0, h * 256, 640, 256, kPictureTex0, stage == 1 ? R32(0x43d490) : kF160, kF256);
      WaitPaths(c, s.At(12));
    }
    CallFrom(c, s.At(13), game::kSoundTick);
    Flush(c, s.At(14));
    WaitChannelStopped(c, kD2Chcr, game::kBoot);
    WaitPaths(c, s.At(15));
    if (stage == 1 ? n > 269 : !go_on) return;
    W32(sp + 180, static_cast<u32>(n + 1));
    W32(game::kFrameLoopButtons + 4, ~R32(game::kFrameLoopButtons));
    W32(game::kFrameLoopButtons + 12, ~R32(game::kFrameLoopButtons + 8));
  }
}

// The colour block of option picture i: the selected one, the one selected before the last
// move, or any other, blending over the 8 frames of a move (v = 32 down to 0).
void OptionColour(u32 sp, i32 v, i32 n, i32 cursor, u32* rgba) {
  const i32 u = 32 - v;
  i32 r, g, b, a;
  if (n == cursor) {
    r = (7872 - 246 * v) / 32 + (36 * v) / 32;
    g = (72 * v) / 32 + (3840 - 120 * v) / 32;
    b = 4 * u + (91 * v) / 32;
    a = 128 - v;
  } else {
    if (n == RS32(sp + 192)) {
      r = (36 * u) / 32 + (246 * v) / 32;
      g = (72 * u) / 32 + (120 * v) / 32;
      b = (2912 - 91 * v) / 32 + 4 * v;
      a = v + 32;
    } else {
      r = 36, g = 72, b = 91, a = 32;
    }
    if (a <= 32) a = 32;
  }
  rgba[0] = static_cast<u32>(r);
  rgba[1] = static_cast<u32>(g);
  rgba[2] = static_cast<u32>(b);
  rgba[3] = static_cast<u32>(a);
}

// The boot menu: true with the choice code in v0 when a choice was confirmed, false when the
// 1200-frame limit faded it out.
bool BootMenu(Context& c, u32 sp) {
  W32(game::kFrameLoopButtons, 0);
  W32(sp + 208, 32);
  W32(game::kFrameLoopButtons + 4, 0);
  SetAlpha(c, 0x00104A28, 0, 1, 0, 1, 0, 1);
  for (u32 off : {192u, 196u, 216u, 212u, 188u, 184u, 204u}) W32(sp + off, 0);
  W32(sp + 288, 128);
  i32 cursor = 0;
  for (;;) {
    lifted::LoopHead(c, 0x00104A58);
    CallFrom(c, 0x00104A58, game::kSwap);
    CallFrom(c, 0x00104A60, game::kPadPoll);
    CallFrom(c, 0x00104A68, game::kPadEdge);
    W16(game::kFrameLoopButtons, R16(game::kPadHeld));
    W16(game::kFrameLoopButtons + 8, R16(kHeld1));
    Flush(c, 0x00104A88);
    const i32 counter = RS32(sp + 180);
    if (R32(sp + 200) == 0 && counter >= 10 && counter <= 1199) {
      const u32 held = R32(game::kFrameLoopButtons), fresh = R32(game::kFrameLoopButtons + 4);
      const auto move = [&](u32 direction) {
        W32(sp + 192, static_cast<u32>(cursor));
        W32(sp + 196, direction);
        cursor = direction == 1 ? (cursor + 1) % 4 : (cursor + 3) % 4;
        W32(sp + 208, 32);
      };
      if ((held & fresh & 0x0010) != 0) {
        move(1);
      } else if ((held & fresh & 0x0040) != 0) {
        move(2);
      }
      lifted::LoopHead(c, 0x00104AFC);
      const auto repeat = [&](u32 bit, u32 slot, u32 direction) {
        if ((held & bit) == 0) {
          W32(sp + slot, 0);
          return;
        }
        W32(sp + slot, R32(sp + slot) + 1);
        if (RS32(sp + slot) < 17) return;
        W32(sp + 192, static_cast<u32>(cursor));
        W32(sp + 196, direction);
        W32(sp + 208, 32);
        W32(sp + slot, 0);
        cursor = direction == 1 ? (cursor + 1) % 4 : (cursor + 3) % 4;
      };
      repeat(0x0010, 212, 1);
      repeat(0x0040, 216, 2);
      for (u32 bit : {0x4000u, 0x0008u}) {
        if ((held & fresh & bit) == 0) continue;
        W32(sp + 184, 6);
        W32(sp + 188, 0);
        W32(sp + 208, 0);
        W32(sp + 200, 1);
        W32(sp + 204, static_cast<u32>((4 - cursor) % 4));
      }
    }
    if (R32(sp + 184) == 0) W32(sp + 188, 0);
    W32(sp + 300, R32(sp + 208) - 4);
    c.fpr[20] = 0;
    for (u32 k = 0; k < 8; ++k) {
      FillTransfer(c, 0x00104D10, sp, 0x1A40, 16, 0, 1024, 64);
      Flush(c, 0x00104D18);
      SendTransfer(c, 0x00104D28, sp, R32(kBootPictureBase) + 0x80450 + k * 0x40000 + R32(sp + 288));
      WaitGifIdleFrom(c, kD2Chcr, kGifStat, game::kBoot);
      Colour(sp, 128, 128, 128, 128);
      Blit(c, 0x00104DB0, sp, 0, 64 * k, 640, 64, kStripTex0, kF160, kF256);
      WaitPaths(c, 0x00104DC0);
    }
    SetAlpha(c, 0x00104DEC, 0, 2, 0, 1, 0, 1);
    SetTest(c, 0x00104E1C, sp, 0, 1);
    const i32 v = RS32(sp + 208), u = 32 - v;
    W32(sp + 256, static_cast<u32>(36 * v));
    W32(sp + 272, static_cast<u32>(246 * v));
    W32(sp + 276, static_cast<u32>(120 * v));
    W32(sp + 280, static_cast<u32>(2912 - 91 * v));
    W32(sp + 244, 0x10000000);
    W32(sp + 248, 0x10000000);
    W32(sp + 264, static_cast<u32>(4 * u));
    W32(sp + 252, static_cast<u32>(7872 - 246 * v));
    W32(sp + 260, static_cast<u32>(3840 - 120 * v));
    W32(sp + 268, static_cast<u32>(128 - v));
    W32(sp + 244, kD2Chcr);
    W32(sp + 248, kGifStat);
    for (i32 i = 0; i < 4; ++i) {
      const u32 picture = R32(kBootPictureBase) + 0x27C050 + static_cast<u32>(i + 1) * 0x4420 + R32(sp + 288);
      FillTransfer(c, 0x00104EF8, sp, 0x1A40, 4, 0x13, 256, 64);
      Flush(c, 0x00104F04);
      SendTransfer(c, 0x00104F1C, sp, picture);
      WaitGifIdleFrom(c, R32(sp + 244), R32(sp + 248), game::kBoot);
      const u32 palette = R32(kBootPictureBase) + 0x27C050 + static_cast<u32>(i + 1) * 0x4420 + 0x4000 + R32(sp + 288);
      FillTransfer(c, 0x00104F70, sp, 0x3B40, 1, 0, 16, 16);
      Flush(c, 0x00104F78);
      SendTransfer(c, 0x00104F8C, sp, palette);
      WaitGifIdleFrom(c, R32(sp + 244), R32(sp + 248), game::kBoot);
      i32 p = (i + cursor) * 32;
      if (R32(sp + 196) == 1) p -= v;
      else if (R32(sp + 196) == 2) p += v;
      u32 rgba[4];
      OptionColour(sp, v, (4 - i) % 4, cursor, rgba);
      i32 y = p;
      if (p < -32 || p > 32) {
        y = p < -32 ? p + 128 : p - 128;
        if (y < -32 || y > 32) rgba[3] = 0;
      }
      Colour(sp, rgba[0], rgba[1], rgba[2], rgba[3]);
      Blit(c, 0x00105204, sp, 192, static_cast<u32>(320 + y), 256, 32, kOptionTex0, kF256, kF128);
      WaitPaths(c, 0x00105214);
    }
    if (R32(sp + 208) != 0) W32(sp + 208, R32(sp + 300));
    if (RS32(sp + 208) < 1) W32(sp + 208, 0);
    if (R32(sp + 184) == 6) {
      SetAlpha(c, 0x00105264, 2, 0, 0, 1, 128, 2);
      W32(sp, 2);
      W32(sp + 188, R32(sp + 188) + 4);
      CallArgs(c, 0x0010529C, game::kSetPixelTest, {0, 0, 0, 1, 0, 0, 1, 1});
      const i32 level = RS32(sp + 188);
      if (level > 254) break;
      CallArgs(c, 0x001052E4, game::kFadeSprite,
               {static_cast<u32>(level), static_cast<u32>(level), static_cast<u32>(level), 128});
      WaitPaths(c, 0x001052F0);
    }
    lifted::LoopHead(c, 0x001052F8);
    CallFrom(c, 0x001052F8, game::kSoundTick);
    Flush(c, 0x00105308);
    WaitChannelStopped(c, kD2Chcr, game::kBoot);
    WaitPaths(c, 0x00105338);
    W32(sp + 180, R32(sp + 180) + 1);
    CallFrom(c, 0x00105340, game::kDebugDraw);
    if (RS32(sp + 180) == 1200) {
      W32(sp + 188, 0);
      W32(sp + 184, 6);
    }
    W32(game::kFrameLoopButtons + 4, ~R32(game::kFrameLoopButtons));
    W32(game::kFrameLoopButtons + 12, ~R32(game::kFrameLoopButtons + 8));
  }
  const i32 choice = RS32(sp + 204);
  if (R32(sp + 200) == 0) return false;
  i32 code = 0;
  if (choice == 1) code = 3;
  else if (choice == 2) code = 1;
  else if (choice == 3) code = 2;
  Set(c, kV0, static_cast<u32>(code));
  return true;
}

// The movie and the sound start-up after it that end both movie stages, from the site first on.
void PlayBootMovie(Context& c, u32 first, u32 name) {
  CallArgs(c, first, game::kMoviePlayer, {name, R32(game::kWorkAreaBase) + 0x500000, 0xA00000, 1});
  CallFrom(c, first + 8, game::kSoundSystemStartUp);
}

// The movie stages: movie 1, its calls counted from 0x104900, and movie 2 (whose end by Start
// the boot sequence tests), from 0x104980.
void FirstMovieStage(Context& c) {
  CallSites s(0x00104900);
  ClearPadBlock(c, s.At(0));
  W32(game::kFrameLoopButtons, 0);
  W32(game::kSkipMask, 8);
  W32(game::kFrameLoopButtons + 4, 0);
  W32(game::kSkipRequested, 0);
  CallFrom(c, s.At(1), game::kSoundSystemStartUp);
  ClearPadBlock(c, s.At(2));
  W32(game::kFrameLoopButtons, 0);
  ClearPadBlock(c, s.At(3));
  PlayBootMovie(c, s.At(4), 0x4335b0);
}
void SecondMovieStage(Context& c, u32 sp) {
  CallSites s(0x00104980);
  W32(sp + 180, 0);
  ClearPadBlock(c, s.At(0));
  W32(sp + 200, 0);
  W32(game::kFrameLoopButtons, 0);
  W32(game::kSkipMask, 8);
  W32(game::kFrameLoopButtons + 4, 0);
  W32(game::kSkipRequested, 0);
  ClearPadBlock(c, s.At(1));
  PlayBootMovie(c, s.At(2), 0x4335c8);
}

}  // namespace

// The boot sequence: picture 1, picture 2, movie 1, movie 2 in a cycle; when movie 2 is ended by
// Start, the boot menu, whose confirmed choice is the result (0..3). a0 nonzero starts the first
// pass at movie 2.
void F_00104230(lifted::Context& c) {
  Frame frame(c, kBootFrame);
  const u32 sp = frame.Sp();
  W32(sp + 464, c.fpr[20]);
  W32(sp + 176, Lo(c, kA0));
  W32(sp + 284, sp + 112);
  for (;;) {
    lifted::LoopHead(c, 0x0010426C);
    if (R32(sp + 176) != 0) {
      W32(sp + 176, 0);
    } else {
      PictureStage(c, sp, 1);
      ClearPadBlock(c, 0x001045F8);
      PictureStage(c, sp, 2);
      FirstMovieStage(c);
    }
    SecondMovieStage(c, sp);
    if (R32(game::kSkipRequested) == 0) continue;
    ClearPadBlock(c, 0x001049F8);
    if (BootMenu(c, sp)) break;
  }
  c.fpr[20] = R32(sp + 464);
}

// ============================================================================================
// Loading and blank frame loops, movies between modes
// ============================================================================================

namespace {

// One loading frame: swap, pads, black fill, the loading picture of the kind byte, the GIF waits
// and, for the disc loader's loop, its step.
void LoadingFrame(Context& c, u32 entry, bool disc_step) {
  CallSites s(entry + 8);
  CallFrom(c, s.Next(), game::kSwap);
  CallFrom(c, s.Next(), game::kPadPoll);
  CallFrom(c, s.Next(), game::kPadEdge);
  Flush(c, s.Next());
  CallArgs(c, s.Next(), game::kScreenFill, {0, 0, 0, 0x80});
  CallArgs(c, s.Next(), game::kSync, {0});
  const i32 kind = RS8(kLoadingKind);
  const u32 first = s.Next(), second = s.Next();
  if (kind == 0) CallArgs(c, first, game::kLoadingPicture, {0});
  else if (kind == 1) CallArgs(c, second, 0x0019ADE8, {2});
  WaitChannelStopped(c, kD2Chcr, entry);
  CallArgs(c, s.Next(), game::kSync, {0});
  const u32 disc = s.Next();
  if (disc_step) CallFrom(c, disc, game::kPoll);
  Flush(c, s.Next());
  WaitChannelStopped(c, kD2Chcr, entry);
  CallArgs(c, s.Next(), game::kSync, {0});
}

}  // namespace

// Loading frames until the disc loader has completed the pending background read.
void F_00107A90(lifted::Context& c) {
  Frame frame(c, 16);
  for (;;) {
    LoadingFrame(c, game::kLoadingFrames, true);
    // game::kReadDone: DiscFileRequest completion word
    if (RS32(game::kReadDone) != 0) break;
  }
  Set(c, kV1, R32(game::kReadDone));
  Set(c, kV0, 1);
}

// Loading frames until the sound driver's data stream has been handed over.
void F_00107BC0(lifted::Context& c) {
  Frame frame(c, 16);
  for (;;) {
    LoadingFrame(c, game::kStreamLoading, false);
    CallFrom(c, game::kStreamLoading + 0x100, game::kXferStep);
    if (Lo(c, kV0) != 0) break;
  }
  Set(c, kV0, 1);
}

// Exactly two loading frames.
void F_00107CE0(lifted::Context& c) {
  Frame frame(c, 16);
  for (int n = 0; n < 2; ++n) LoadingFrame(c, game::kTwoFrames, false);
  Set(c, kV0, 1);
}

// Two blank frames after one black fill, with the disc loader and the sound tick stepped in each.
void F_00107E08(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kBlank + 8, game::kScreenFill, {0, 0, 0, 0x80});
  CallArgs(c, game::kBlank + 16, game::kSync, {0});
  for (int n = 0; n < 2; ++n) {
    CallSites s(game::kBlank + 24);
    CallFrom(c, s.Next(), game::kSwap);
    CallFrom(c, s.Next(), game::kPadPoll);
    CallFrom(c, s.Next(), game::kPadEdge);
    Flush(c, s.Next());
    CallArgs(c, s.Next(), game::kScreenFill, {0, 0, 0, 0x80});
    WaitChannelStopped(c, kD2Chcr, game::kBlank);
    CallArgs(c, s.Next(), game::kSync, {0});
    CallFrom(c, s.Next(), game::kPoll);
    CallFrom(c, s.Next(), game::kSoundTick);
    Flush(c, s.Next());
    WaitChannelStopped(c, kD2Chcr, game::kBlank);
    CallArgs(c, s.Next(), game::kSync, {0});
  }
  Set(c, kV0, 0);
}

// Copies the game's 128-byte table at 0x433620 to the 128 bytes below sp; v0 = the end of the
// source, v1 = sp.
void F_00107F10(lifted::Context& c) {
  const u32 sp = Sp(c);
  u32 from = 0x433620, to = sp - 128;
  for (int pass = 0; pass < 4; ++pass) {
    for (u32 k = 0; k < 4; ++k) W64(to + 8 * k, R64(from + 8 * k));
    from += 32;
    to += 32;
  }
  Set(c, kV0, from);
  Set(c, kV1, sp);
}

void F_00107F60(lifted::Context&) {}

// The fixed movie, then the sound start-up and the effect image archive uploaded again.
void F_00107F68(lifted::Context& c) {
  Frame frame(c, 16);
  ClearPadBlock(c, game::kFixedMovie + 8);
  W32(game::kFrameLoopButtons, 0);
  CallArgs(c, game::kFixedMovie + 16, game::kMoviePlayer, {0x4336a0, R32(game::kWorkAreaBase) + 0x400000, 0xA00000, 1});
  CallFrom(c, game::kFixedMovie + 24, game::kSoundSystemStartUp);
  CallArgs(c, game::kFixedMovie + 32, game::kArchiveUpload, {R32(game::kPictureArchiveWord), 1});
  Set(c, kV0, 0);
}

void F_00107FE8(lifted::Context& c) { Set(c, kV0, 0); }

// A movie whose name is formatted from a number (a0) and a letter, 'B' for a1 = 0 and 'A'
// otherwise; Start may end it; then two blank frames.
void F_00107FF0(lifted::Context& c) {
  const u64 number = c.gpr[kA0];
  const u32 letter = c.gpr[kA1] == 0 ? 0x42 : 0x41;
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  ClearPadBlock(c, game::kNamedMovie + 8);
  W32(game::kFrameLoopButtons, 0);
  W32(game::kSkipMask, 8);
  W32(game::kSkipRequested, 0);
  PutArgs(c, {sp, 0x4336b0});
  c.gpr[lifted::kA2] = number;
  Set(c, lifted::kA3, letter);
  CallFrom(c, game::kNamedMovie + 16, game::kSprintf);
  CallArgs(c, game::kNamedMovie + 24, game::kMoviePlayer, {sp, R32(game::kWorkAreaBase) + 0x400000, 0xA00000, 1});
  CallFrom(c, game::kNamedMovie + 32, game::kSoundSystemStartUp);
  CallFrom(c, game::kNamedMovie + 40, game::kBlank);
}

void F_001080A8(lifted::Context&) {}

// ============================================================================================
// Mission set-up, frame loop and pause check; versus set-up
// ============================================================================================

// Prepares one mission (a0 = replay flag): players and view, sound data and stage (again while
// the stage load gives 0), flags, seed 100, machines, music, input record, stage preparation;
// v0 = 0, or -1 (v1 -1 too) when the stage preparation gave up.
void F_001080B0(lifted::Context& c) {
  const u64 replay = c.gpr[kA0];
  Frame frame(c, 112);
  for (;;) {
    const u32 chosen = R32(game::kNextMode);
    W32(game::kViewMode, 0);
    W32(game::kMissionNumber, chosen);
    CallFrom(c, 0x001080F0, 0x001248F0);
    if (R32(game::kTitleWord) != 0) {
      const u32 p = R32(game::kModePlayer);
      W8(game::kGameMode, 1);
      W32(game::kMachineCount, 2);
      W32(game::kViewMode, p);
      CallArgs(c, 0x00108118, 0x00103C48, {p});
      W32(game::kCurrentPlayer, R32(game::kModePlayer));
    } else {
      const i32 mode = RS8(game::kGameMode);
      W32(game::kModePlayer, 0);
      if (mode == 2) {
        W32(game::kMachineCount, 2);
        W32(game::kCurrentPlayer, 0);
        CallArgs(c, 0x00108144, 0x00103C48, {0});
      } else {
        W32(game::kMachineCount, 1);
        W32(game::kCurrentPlayer, 0);
      }
    }
    CallArgs(c, 0x00108164, 0x00196580, {R32(game::kWorkAreaBase)});
    CallFrom(c, 0x00108170, game::kPlayLayout);
    CallArgs(c, 0x0010817C, game::kZeroWords, {0x2b6080, 128});
    W8(game::kFadeState, 0);
    W16(game::kFadeValue, 0);
    const u32 block = R32(game::kHeapWord);
    CallArgs(c, 0x00108194, game::kStageLoad, {R32(game::kMissionNumber), R32(block + 4)});
    const u32 stage = Lo(c, kV0);
    W32(R32(game::kHeapWord) + 4, stage);
    if (stage != 0) break;
  }
  for (u32 a : {game::kReticleBlock, game::kInputBlock, game::kEndMarker, game::kPaused, kLinkLost}) W8(a, 0);
  for (u32 a : {game::kFrameCounter, game::kFrameLoopButtons + 4, game::kFrameLoopButtons, game::kFrameLoopButtons + 12,
                game::kFrameLoopButtons + 8})
    W32(a, 0);
  CallArgs(c, 0x001081D4, 0x0029E1A8, {100});
  for (i32 i = 0; i < RS32(game::kMachineCount); ++i) {
    // Player i's machine data address: the word 0x4406a8 for player 0, 0x4406ac for player 1.
    CallArgs(c, 0x001081F8, game::kEntryPoint,
             {R32(game::kMachineData + 4 * static_cast<u32>(i)), static_cast<u32>(i)});
  }
  if (RS8(game::kGameMode) == 0) {
    const u32 record = R32(0x2bc058);
    const i32 group = RS8(game::kClipFileP0);
    const u32 x = R8(record + 0x8c);
    const u32 selector = static_cast<u32>(6 * group) + 2 * (x & 15) + ((x >> 4) & 1);
    CallArgs(c, 0x00108254, 0x00196710, {R32(game::kLoadBufferWord), selector});
  }
  CallFrom(c, 0x0010825C, 0x00196A78);
  CallArgs(c, 0x00108264, 0x00196B08, {0xFFFFFFFF});
  if (replay != 0) {
    W32(game::kRecordCount, R32(game::kSavedSize));
  } else {
    W32(game::kRecordCount, 0);
    CallArgs(c, 0x0010827C, game::kZeroWords, {R32(game::kLoadBufferWord), 0x40000});
  }
  CallArgs(c, 0x00108290, game::kPrepareMissionStage, {R32(game::kMissionNumber)});
  if (V0(c) == -1) {
    Set(c, kV0, 0xFFFFFFFF);
    Set(c, kV1, 0xFFFFFFFF);
    return;
  }
  const u32 flag = R32(game::kMissionNumber) < 50 ? 1 : 0;
  W8(game::kInputBlock, flag);
  W8(game::kHudHide, flag);
  CallFrom(c, 0x001082D4, 0x0015A538);
  CallFrom(c, 0x001082DC, 0x001243F8);
  if (RS8(game::kGameMode) == 1) CallArgs(c, 0x00108300, game::kGsReset, {0, 1, 2, 1});
  CallArgs(c, 0x00108308, game::kVsync, {0});
  Set(c, kV0, 0);
}

namespace {

// The mission loop's update of one player on the path of the link or of the local pads: the
// pad word (replayed or live, recorded), the machine and its camera.
void PlayerInput(Context& c, u32 sp, u32 i, u32 replayed_site, u32 unrecorded_site, u32 live_site) {
  const u32 word = sp + 4 * i, position = sp + 32 + 4 * i;
  const bool advance = R32(sp + 52) != 0;
  if (R32(sp + 48) != 0) {
    if (advance || unrecorded_site == 0) {
      CallArgs(c, replayed_site, 0x00138AB8, {i, R16(R32(position))});
      if (advance) W32(position, R32(position) + 4);
    } else {
      CallArgs(c, unrecorded_site, 0x00138AB8, {i, 0});
    }
  } else {
    CallArgs(c, live_site, 0x00138AB8, {i, R32(word)});
    W16(R32(position), R32(word));
    if (advance) W32(position, R32(position) + 4);
  }
}

void CountRecord(u32 sp) {
  if (R32(sp + 52) == 0) return;
  W32(game::kRecordCount, R32(game::kRecordCount) + (R32(sp + 48) == 0 ? 4 : static_cast<u32>(-4)));
}

// The link's failure: the link-lost byte, and fade 5 when no fade runs.
void LinkLost() {
  const i32 fade = RS8(game::kFadeState);
  W8(kLinkLost, 1);
  if (fade == 0) W8(game::kFadeState, 5);
}

}  // namespace

// The mission frame loop (a0 = replay flag): one pass per video frame until the mission has
// ended; v0 = a0 when replaying, else the record length, kept as the saved one.
void F_00108338(lifted::Context& c) {
  const u32 replay = Lo(c, kA0);
  Frame frame(c, 224);
  const u32 sp = frame.Sp();
  const u32 base = R32(game::kLoadBufferWord);
  W32(sp + 48, replay);
  W32(sp + 36, base + 2);
  W32(sp + 4, 0);
  W32(sp + 32, base);
  W32(sp + 0, 0);
  W32(sp + 20, 0);
  W32(sp + 16, 0);
  W32(sp + 52, 1);
  CallArgs(c, 0x0010839C, game::kScreenFill, {0, 0, 0, 0x80});
  const i32 start_mode = RS8(game::kGameMode);
  if (start_mode != 0) {
    const u32 n = R32(game::kMissionNumber);
    const u32 track = R32(0x3b8c00 + 4 * ((n % 70) & 15));
    CallArgs(c, start_mode == 1 ? 0x001083F0 : 0x0010842C, game::kMusicStart, {track, 0});
  }
  CallArgs(c, 0x00108438, 0x0011D838, {0x3c3160});
  i32 t = RS32(game::kFreeze);
  enum class End { kNormal, kLinkPause, kLinkTop } end;
  for (;;) {
    lifted::LoopHead(c, 0x00108444);
    if (t != 0) W32(game::kFreeze, static_cast<u32>(t - 1));
    CallFrom(c, 0x00108450, game::kSwap);
    CallArgs(c, 0x00108464, game::kMatrixCopy, {0x2b5d80, 0x2b5c00});
    if (R32(game::kStageData) != 0) {
      CallFrom(c, 0x00108478, game::kPreset);
      CallArgs(c, 0x00108484, game::kSync, {0, 0});
      CallFrom(c, 0x0010848C, game::kTerrain);
      const u32 chain = R32(game::kChainHead);
      if (chain != 0) CallArgs(c, 0x001084A0, game::kKick, {chain});
    }
    if (R32(sp + 48) != 0 && RS8(game::kFadeState) == 0 && RS32(game::kRecordCount) <= 0) {
      W8(game::kFadeState, 5);
      W32(sp + 52, 0);
    }
    CallFrom(c, 0x001084D4, game::kPadPoll);
    CallFrom(c, 0x001084E0, game::kPadEdge);
    W32(game::kFrameLoopButtons, R16(game::kPadHeld));
    W32(game::kFrameLoopButtons + 8, R16(kHeld1));
    bool update = false;
    bool drawn = true;  // false: the pause check cut the pass short
    if (RS8(game::kGameMode) == 1) {
      if (R8(game::kLeaveFlag) != 0) {
        end = End::kLinkTop;
        break;
      }
      CallFrom(c, 0x001085A0, game::kModuleUpdate);
      const i32 r = V0(c);
      if (r < 0) LinkLost();
      W8(game::kFreshInputByte, 0);
      if (r == 3) {
        CallFrom(c, 0x001085E0, game::kLinkExchangeStep);
        const u32 s = Lo(c, kV0);
        if ((s & 0x04) != 0) {
          W16(game::kOutgoing, R32(game::kFrameLoopButtons));
          CallArgs(c, 0x00108600, game::kPush280510, {0x42b120});
        }
        if ((s & 0x08) != 0) {
          CallArgs(c, 0x00108620, game::kFill, {0x42b148, 0, 72});
          CallArgs(c, 0x00108630, game::kPull, {0x42b148});
          W8(game::kFreshInputByte, 1);
          update = true;
        }
        if ((s & 0x10) != 0) LinkLost();
        if (R32(sp + 48) == 0) {
          CallFrom(c, 0x00108668, game::kSide);
          W32(game::kCurrentPlayer, Lo(c, kV0));
        }
        const u32 p = R16(game::kPairRecords), q = R16(0x42b16c);
        W32(sp, p);
        // The combined button words: the last combined word's complement at +4, both players'
        // buttons now at +0.
        W32(game::kCombined + 4, ~R32(game::kCombined));
        W32(game::kCombined, p | q);
        W32(sp + 4, q);
        if ((s & 0x08) != 0) {
          CallArgs(c, 0x001086AC, game::kPause, {sp, sp + 16});
          const i32 v = V0(c);
          if (v == 3) {
            end = End::kLinkPause;
            break;
          }
          if (v == 2) {
            drawn = false;
          } else {
            for (i32 i = 0; i < RS32(game::kMachineCount); ++i) {
              lifted::LoopHead(c, 0x001086F8);
              const u32 n = static_cast<u32>(i);
              if (RS8(game::kInputBlock) != 0) W32(sp + 4 * n, 0);
              PlayerInput(c, sp, n, 0x00108714, 0, 0x00108738);
              CallArgs(c, 0x0010875C, 0x0015A198, {n});
              if (RS32(game::kCurrentPlayer) == i) CallArgs(c, 0x00108770, 0x0012C388, {0x2c2b00 + 384 * n});
            }
            CountRecord(sp);
            if (R32(sp + 48) != 0 && RS32(game::kViewMode) == 2) CallArgs(c, 0x001087D8, 0x00124498, {0x2b5c00});
            CallFrom(c, 0x001087E0, 0x00124BB8);
            CallFrom(c, 0x001087E8, 0x0015A778);
            CallFrom(c, 0x001087F0, 0x001A7CC0);
            update = true;
          }
        }
      }
    } else {
      const i32 z = RS32(game::kFreeze);
      W8(game::kFreshInputByte, 1);
      update = z == 0;
      W32(sp + 4, R16(kHeld1));
      W32(sp, R16(game::kPadHeld));
      if (RS8(game::kGameMode) == 2) {
        W32(game::kCombined + 4, ~R32(game::kCombined));
        W32(game::kCombined, R16(game::kPadHeld));
      }
      CallArgs(c, 0x00108834, game::kPause, {sp, sp + 16});
      const i32 v = V0(c);
      if (v == 3) {
        end = End::kNormal;
        break;
      }
      if (v == 2) {
        drawn = false;
      } else {
        if (RS32(game::kFreeze) == 0) {
          for (i32 i = 0; i < RS32(game::kMachineCount); ++i) {
            lifted::LoopHead(c, 0x00108948);
            const u32 n = static_cast<u32>(i);
            if (i == 1 && RS8(game::kGameMode) == 2) {
              CallArgs(c, 0x0010895C, game::kPilotStep, {0});
              W32(sp + 4, Lo(c, kV0));
            }
            if (RS8(game::kInputBlock) != 0) W32(sp + 4 * n, 0);
            const u32 fade = R8(game::kFadeState);
            if (fade >= 3 && fade <= 5) W32(sp + 4 * n, 0);
            PlayerInput(c, sp, n, 0x001089A8, 0x001089C0, 0x001089D4);
            CallArgs(c, 0x001089F8, 0x0015A198, {n});
            if (RS8(game::kGameMode) == 2) {
              if (i == 1) CallArgs(c, 0x00108A1C, 0x0012C388, {0x2c2b00 + 384 * R32(game::kCurrentPlayer)});
            } else {
              CallArgs(c, 0x00108A30, 0x0012C388, {0x2c2b00 + 384 * R32(game::kCurrentPlayer)});
            }
          }
          CountRecord(sp);
        }
        if (R32(sp + 48) != 0 && RS32(game::kViewMode) == 2) CallArgs(c, 0x00108A98, 0x00124498, {0x2b5c00});
        if (RS32(game::kFreeze) == 0) {
          CallFrom(c, 0x00108AAC, 0x00124BB8);
          CallFrom(c, 0x00108AB4, 0x0015A778);
          CallFrom(c, 0x00108ABC, 0x001A7CC0);
        }
      }
    }
    if (drawn) {
      lifted::LoopHead(c, 0x00108AC4);
      CallFrom(c, 0x00108AC4, game::kSoundTick);
      CallFrom(c, 0x00108ACC, 0x00197748);
      CallFrom(c, 0x00108AD4, 0x0012B5D0);
      if (update) {
        CallFrom(c, 0x00108AE4, 0x001A1A88);
        CallFrom(c, 0x00108AEC, game::kEffectPass);
        CallFrom(c, 0x00108AF4, 0x0014F260);
        CallArgs(c, 0x00108AFC, game::kRenderMissionScene, {1});
        CallFrom(c, 0x00108B0C, 0x0015B198);
        if (RS32(game::kFreeze) == 0) CallFrom(c, 0x00108B20, game::kScriptFrame);
      } else {
        CallArgs(c, 0x00108AFC, game::kRenderMissionScene, {0});
      }
      if (R8(game::kLeaveFlag) == 0) {
        if (RS8(game::kGameMode) == 0) {
          if (RS16(game::kFadeValue) <= 199 && R8(game::kHudHide) == 0) CallFrom(c, 0x00108B64, game::kMission);
        } else if (R8(game::kHudHide) == 0) {
          CallFrom(c, 0x00108B64, game::kMission);
        } else if (RS8(game::kReplayByte) != 0 && RS32(game::kViewMode) == 2) {
          CallFrom(c, 0x00108B98, game::kReplay);
        }
      }
      CallFrom(c, 0x00108BA0, 0x00199AF8);
      if (update) W32(game::kFrameCounter, R32(game::kFrameCounter) + 1);
      CallArgs(c, 0x00108BBC, game::kSync, {0, 0});
      CallFrom(c, 0x00108BC4, game::kPoll);
      W32(game::kFrameCounter2B68FC, R32(game::kFrameCounter2B68FC) + 1);
    }
    lifted::LoopHead(c, 0x00108BE0);
    W32(game::kFrameLoopButtons + 4, ~R32(game::kFrameLoopButtons));
    W32(game::kFrameLoopButtons + 12, ~R32(game::kFrameLoopButtons + 8));
    W32(sp + 52, RS8(game::kFadeState) == 0 ? 1 : 0);
    W32(sp + 16, ~R32(sp));
    W32(sp + 20, ~R32(sp + 4));
    if (RS8(game::kReplayByte) == 0 && RS32(game::kRecordCount) >= 0xC8000) W32(sp + 52, 0);
    t = RS32(game::kFreeze);
  }
  if (end == End::kNormal) {
    WaitChannelIdle(c, kD1Chcr, 0x001088B8);
    WaitChannelIdle(c, kD2Chcr, 0x001088E0);
    CallArgs(c, 0x00108900, game::kSync, {0, 0});
  } else if (end == End::kLinkPause) {
    Set(c, kV1, 3);
  } else {
    WaitChannelIdle(c, kD1Chcr, 0x00108518);
    WaitChannelIdle(c, kD2Chcr, 0x00108540);
    CallArgs(c, 0x00108560, game::kSync, {0, 0});
    CallFrom(c, 0x00108568, game::kMusicStep);
    CallFrom(c, 0x00108570, game::kHoldOff);
    const u32 lost = R8(kLinkLost);
    Set(c, kV1, lost);
    if (lost == 1) CallFrom(c, 0x00108590, game::kShutDown);
  }
  if (R32(sp + 48) == 0) {
    W32(game::kSavedSize, R32(game::kRecordCount));
    Set(c, kV0, R32(game::kRecordCount));
  } else {
    Set(c, kV0, R32(sp + 48));
  }
}

namespace {

// Button mask newly pressed by player p: set in word p of both pairs.
bool Fresh(u32 held, u32 complement, u32 p, u32 mask) {
  return (R32(held + 4 * p) & R32(complement + 4 * p) & mask) != 0;
}

void WaitBothChannels(Context& c) {
  WaitChannelStopped(c, kD1Chcr, game::kPause);
  WaitChannelStopped(c, kD2Chcr, game::kPause);
}

// The view change of a replay: player 1's view, player 2's view, the third view; its calls at
// first (the upload), first + 8 and first + 16 (the two view-screen rebuilds).
void ChangeView(Context& c, u32 first) {
  const i32 r = (RS32(game::kViewMode) + 1) % 3;
  W32(game::kViewMode, static_cast<u32>(r));
  if (r == 0 || r == 1) {
    W32(game::kCurrentPlayer, static_cast<u32>(r));
    CallArgs(c, first, 0x00103C48, {static_cast<u32>(r)});
    CallFrom(c, first + 8, 0x001248F0);
    W8(game::kHudHide, 0);
  } else if (r == 2) {
    CallFrom(c, first + 16, 0x001249C8);
    W8(game::kHudHide, 1);
  }
}

void CrossRequest(Context& c, u32 site) {
  CallFrom(c, site, game::kHudReset);
  W8(game::kEndMarker, 1);
  W8(game::kFadeState, 5);
  W16(game::kFadeValue, 0);
}

void RecordPause() {
  const u32 hud = R8(game::kHudHide);
  W8(game::kHudHide, 1);
  W8(game::kSavedHudOff, hud);
  W8(game::kReticleBlock, 1);
}

// The pause check's body; its result.
u32 PauseCheck(Context& c, u32 held, u32 complement) {
  if (R8(game::kLeaveFlag) != 0) return 3;
  CallSites s(game::kPause + 8);
  CallFrom(c, s.At(0), 0x00100F58);
  const u32 fade = R8(game::kFadeState);
  if (fade >= 3 && fade <= 5) {
    W32(held + 4, 0);
    W32(held, 0);
  }
  const i32 mode = RS8(game::kGameMode);
  if (mode == 0) {
    if (R8(game::kOutcome) != 0 || R8(game::kInputBlock) != 0 || R8(game::kFadeState) != 0) return 0;
    if (R8(game::kReticleBlock) == 0) {
      if (Fresh(held, complement, 0, 0x0001)) {
        WaitBothChannels(c);
        CallArgs(c, s.At(1), game::kSync, {0});
        CallArgs(c, s.At(2), game::kMap, {0});
        return 2;
      }
      if (Fresh(held, complement, 0, 0x0008)) RecordPause();
    }
  } else if (RS8(game::kReplayByte) == 0) {
    if (R8(game::kFadeState) != 0) return 0;
    if (R8(game::kReticleBlock) == 0 && (R32(game::kCombined) & R32(game::kCombined + 4) & 0x0008) != 0) RecordPause();
  } else {
    CallSites v(game::kPause + 0x100);
    if (R8(game::kInputBlock) != 0) return 0;
    if (mode == 2) {
      if (Fresh(held, complement, 0, 0x8000)) ChangeView(c, v.At(0));
      else if (Fresh(held, complement, 0, 0x4000)) CrossRequest(c, v.At(3));
    } else if (mode == 1) {
      if (R8(game::kFadeState) != 0) return 0;
      const u32 p = R32(game::kModePlayer);
      const u32 other = p == 0 ? 1 : 0;
      if (Fresh(held, complement, p, 0x8000)) {
        ChangeView(c, v.At(4));
      } else if ((R32(game::kCombined) & R32(game::kCombined + 4) & 0x4000) != 0 &&
                 !Fresh(held, complement, other, 0x8000)) {
        CrossRequest(c, v.At(7));
      }
    }
    return 0;
  }
  const i32 state = RS8(game::kReticleBlock);
  if (state > 1) {
    CallSites m(game::kPause + 0x80);
    WaitBothChannels(c);
    CallArgs(c, m.Next(), game::kSync, {0});
    CallArgs(c, m.Next(), game::kPauseMenu, {0});
    W8(game::kReticleBlock, 0);
    W8(game::kHudHide, R8(game::kSavedHudOff));
    return 2;
  }
  if (state == 0) return 0;
  W8(game::kReticleBlock, static_cast<u32>(state + 1));
  return 0;
}

}  // namespace

// The mission's per-frame check for the map, the pause menu, the replay's view change and its
// Cross request (a0 = held-button pair, a1 = previous complements); v0 = 3 when the mission has
// ended, 2 after the map or the pause menu ran, else 0.
void F_00108C88(lifted::Context& c) {
  const u32 held = Lo(c, kA0), complement = Lo(c, kA1);
  Frame frame(c, 16);
  Set(c, kV0, PauseCheck(c, held, complement));
}

// Prepares a versus match (a0 = replay flag): versus mode, two players, the match time, the input
// record, sound data and stage (again while the stage load gives 0), machines, versus stage
// preparation, seed 100, mission start set-up, cleared flags and pad words.
void F_00109190(lifted::Context& c) {
  const u64 replay = c.gpr[kA0];
  Frame frame(c, 96);
  for (;;) {
    lifted::LoopHead(c, 0x001091BC);
    const i32 time = RS32(game::kMachineTime);
    const u32 chosen = R32(game::kNextMode);
    W8(game::kGameMode, 3);
    W32(game::kMissionNumber, chosen);
    W32(game::kMachineCount, 2);
    W32(game::kTimerWord, time > 7199 ? static_cast<u32>(time) : 0xFFFFFFFF);
    if (replay != 0) {
      W32(game::kRecordCount, R32(game::kSavedSize));
    } else {
      W32(game::kRecordCount, 0);
      CallArgs(c, 0x00109208, game::kZeroWords, {R32(game::kLoadBufferWord), 0x40000});
    }
    CallArgs(c, 0x00109220, 0x00196580, {R32(game::kWorkAreaBase)});
    CallFrom(c, 0x0010922C, game::kPlayLayout);
    W8(game::kFadeState, 0);
    const u32 block = R32(game::kHeapWord);
    CallArgs(c, 0x00109240, game::kStageLoad, {R32(game::kMissionNumber), R32(block + 4)});
    const u32 stage = Lo(c, kV0);
    W32(R32(game::kHeapWord) + 4, stage);
    if (stage != 0) break;
  }
  W8(game::kInputBlock, 0);
  for (i32 i = 0; i < RS32(game::kMachineCount); ++i) {
    lifted::LoopHead(c, 0x00109270);
    CallArgs(c, 0x00109278, game::kEntryPoint,
             {R32(game::kMachineData + 4 * static_cast<u32>(i)), static_cast<u32>(i)});
  }
  CallArgs(c, 0x00109290, game::kVersus, {R32(game::kMissionNumber)});
  CallArgs(c, 0x00109298, 0x0029E1A8, {100});
  CallFrom(c, 0x001092A0, 0x0015A538);
  W32(game::kFrameCounter, 0);
  for (u32 a : {game::kReticleBlock, game::kFadeState, game::kEndMarker, game::kPaused, kLinkLost}) W8(a, 0);
  W16(game::kFadeValue, 0);
  W32(game::kFrameLoopButtons + 4, 0);
  W32(game::kFrameLoopButtons, 0);
  CallArgs(c, 0x001092D0, game::kVsync, {0});
  W32(game::kFrameLoopButtons + 12, 0);
  W32(game::kFrameLoopButtons + 8, 0);
}

namespace {

namespace vs {

// The versus match state.
constexpr u32 kHeldPad1 = 0x2ad132;
constexpr u32 kSoundTable = 0x3b8c40;
constexpr i32 kRecordLimit = 819200;

// The loop's locals in its frame.
constexpr u32 kFrameBytes = 224;
constexpr u32 kPairAt = 16, kComplementAt = 24, kComplementPointerAt = 32, kPointer1At = 36, kPointer0At = 40;

}  // namespace vs

}  // namespace

// The versus frame loop: a0 = replay flag. Returns the recorded byte count when it recorded.
void F_00109300(lifted::Context& c) {
  // The first call of the player input routine returns to 0x109418, the address the game layer
  // knows it by.
  constexpr u32 kFirstInputSite = 0x00109410;
  Frame frame(c, vs::kFrameBytes);
  const u32 sp = frame.Sp();
  const u32 pair = sp + vs::kPairAt, complement = sp + vs::kComplementAt;
  const u32 pointer0 = sp + vs::kPointer0At, pointer1 = sp + vs::kPointer1At;
  const bool replay = c.gpr[kA0] != 0;
  const u32 replay_flag = Lo(c, kA0);
  u32 k = 1;
  CallSites start(game::kVersusFrameLoop + 8);

  CallArgs(c, start.Next(), game::kScreenFill, {0, 0, 0, 128});
  // game::kLoadBufferWord: gp-19872
  const u32 buffer = R32(game::kLoadBufferWord);
  W32(pointer0, buffer);
  W32(pointer1, buffer + 2);
  W32(pair, 0);
  W32(pair + 4, 0);
  W32(complement, 0);
  W32(complement + 4, 0);
  W32(sp + vs::kComplementPointerAt, complement);
  // game::kMissionNumber: gp-19996
  CallArgs(c, start.Next(), game::kMusicStart, {R32(vs::kSoundTable + 4 * ((R32(game::kMissionNumber) % 50) & 15)), 0});
  CallArgs(c, start.Next(), game::kVsync, {0});
  CallFrom(c, start.Next(), game::kPadPoll);
  CallFrom(c, start.Next(), game::kPadEdge);
  {
    const u32 h0 = R16(game::kPadHeld), h1 = R16(vs::kHeldPad1);
    W32(game::kFrameLoopButtons, h0);
    W32(game::kNotHeld0, ~h0);
    W32(game::kPadDown, h1);
    W32(game::kPadPrevious, ~h1);
    const u32 p = R32(pointer0);
    if (replay) {
      CallArgs(c, kFirstInputSite, 0x00138AB8, {0, R16(p), h0});
      W32(pointer0, p + 4);
      // game::kRecordCount: gp-16744
      W32(game::kRecordCount, R32(game::kRecordCount) - 2);
    } else {
      CallArgs(c, kFirstInputSite, 0x00138AB8, {0, h0, h0});
      W16(p, h0);
      W32(pointer0, p + 4);
      W32(game::kRecordCount, R32(game::kRecordCount) + 2);
    }
  }
  CallArgs(c, start.Next(), 0x0015A198, {0});

  // The pixel test and the terrain chain's start, each made twice a frame from the site given.
  auto tests = [&](u32 site) {
    Set(c, kT0, 0);
    Set(c, lifted::kT1, 0);
    Set(c, lifted::kT2, 1);
    Set(c, lifted::kT3, 1);
    W64(sp + 0, 1);
    CallArgs(c, site, game::kSetPixelTest, {1, 2, 255, 1});
  };
  auto kick_terrain = [&](u32 site) {
    // game::kChainHead: gp-19844
    const u32 chain = R32(game::kChainHead);
    if (chain != 0) CallArgs(c, site, game::kKick, {chain});
  };

  for (;;) {
    CallSites s(game::kVersusFrameLoop + 0x120);
    // game::kFreeze: gp-19948
    const u32 freeze = R32(game::kFreeze);
    if (freeze != 0) W32(game::kFreeze, freeze - 1);
    CallFrom(c, s.At(0), game::kSwap);
    if (replay && RS8(game::kFadeState) == 0 && RS32(game::kRecordCount) <= 0) {
      W8(game::kFadeState, 5);
      k = 0;
    }
    CallFrom(c, s.At(1), game::kPadPoll);
    CallFrom(c, s.At(2), game::kPadEdge);
    const u32 h0 = R16(game::kPadHeld), h1 = R16(vs::kHeldPad1);
    W32(pair, h0);
    W32(pair + 4, h1);
    W32(game::kFrameLoopButtons, h0);
    W32(game::kPadDown, h1);
    if (RS8(game::kInputBlock) != 0) {
      W32(pair, 0);
      W32(pair + 4, 0);
    }
    W32(game::kPrevCombinedNot, ~R32(game::kCombined));
    W32(game::kCombined, R32(pair) | R32(pair + 4));
    CallArgs(c, s.At(3), game::kPauseCheck, {pair});
    const i32 check = V0(c);
    if (check == 3) break;
    if (check != 2) {
      // game::kCurrentPlayer: gp-19784
      W32(game::kCurrentPlayer, 0);
      CallArgs(c, s.At(4), game::kUpdateCamera, {0, game::kViewProjectionMatrix});
      CallArgs(c, s.At(5), game::kMatrixCopy, {game::kFrameWorldToScreen, game::kViewProjectionMatrix});
      CallArgs(c, s.At(6), game::kHalfPreset, {0});
      CallFrom(c, s.At(7), game::kTerrain);
      CallArgs(c, s.At(8), game::kSync, {0});
      kick_terrain(s.At(9));
      CallArgs(c, s.At(10), game::kVersusPlayerFrame, {1, replay_flag, k, pair, pointer1});
      if (R8(game::kLeaveFlag) != 0) break;
      W8(game::kFreshInputByte, 1);
      CallFrom(c, s.At(11), game::kSoundTick);
      CallFrom(c, s.At(12), 0x00197748);
      CallFrom(c, s.At(13), 0x0012B5D0);
      CallFrom(c, s.At(14), 0x001A1A88);
      if (R32(game::kFreeze) != 2) CallFrom(c, s.At(15), game::kEffectPass);
      CallArgs(c, s.At(16), game::kVersusSceneRender, {0});
      W32(game::kCurrentPlayer, 1);
      CallArgs(c, s.At(17), game::kMatrixCopy, {game::kP0View2, game::kFrameWorldToScreen});
      CallArgs(c, s.At(18), game::kMatrixCopy, {game::kP0View1, game::kViewProjectionMatrix});
      CallArgs(c, s.At(19), game::kMatrixCopy, {game::kP0View0, game::kInverseView});
      CallArgs(c, s.At(20), game::kUpdateCamera, {1, game::kViewProjectionMatrix});
      CallArgs(c, s.At(21), game::kMatrixCopy, {game::kFrameWorldToScreen, game::kViewProjectionMatrix});
      CallArgs(c, s.At(22), game::kHalfPreset, {1});
      CallFrom(c, s.At(23), game::kTerrain);
      CallArgs(c, s.At(24), game::kSync, {0});
      CallFrom(c, s.At(25), 0x00130940);
      kick_terrain(s.At(26));
      CallFrom(c, s.At(27), 0x0014F260);
      CallFrom(c, s.At(28), game::kFrozen);
      CallFrom(c, s.At(29), 0x0012B5D0);
      CallArgs(c, s.At(30), game::kVersusPlayerFrame, {0, replay_flag, k, pair, pointer0});
      CallArgs(c, s.At(31), game::kVersusSceneRender, {0});
      CallFrom(c, s.At(32), 0x001308B8);
      CallFrom(c, s.At(33), 0x0015B198);
      CallArgs(c, s.At(34), game::kSync, {0});
      tests(s.At(35));
      W32(game::kCurrentPlayer, 1);
      if (R8(game::kHudHide) == 0) CallFrom(c, s.At(36), game::kHud);
      CallArgs(c, s.At(37), game::kHalfPreset, {0});
      tests(s.At(38));
      W32(game::kCurrentPlayer, 0);
      if (R8(game::kHudHide) == 0) CallFrom(c, s.At(39), game::kHud);
      CallFrom(c, s.At(40), 0x00110AE0);
      if (R32(game::kFreeze) == 0) CallFrom(c, s.At(41), game::kScriptFrame);
      CallFrom(c, s.At(42), game::kVersusSharedHud);
      CallFrom(c, s.At(43), game::kPoll);
      // game::kFrameCounter: gp-20016
      W32(game::kFrameCounter, R32(game::kFrameCounter) + 1);
      W32(game::kFrameCounter2B68FC, R32(game::kFrameCounter2B68FC) + 1);
    }
    W32(game::kNotHeld0, ~R32(game::kFrameLoopButtons));
    W32(game::kPadPrevious, ~R32(game::kPadDown));
    W32(complement, ~R32(pair));
    W32(complement + 4, ~R32(pair + 4));
    k = RS8(game::kFadeState) == 0 && (RS8(game::kReplayByte) != 0 || RS32(game::kRecordCount) < vs::kRecordLimit) ? 1
                                                                                                                   : 0;
  }

  while ((R32(0x10009000) & 0x100) != 0) lifted::LoopHead(c, game::kVersusFrameLoop);
  while ((R32(0x1000a000) & 0x100) != 0) lifted::LoopHead(c, game::kVersusFrameLoop);
  CallArgs(c, start.Next(), game::kSync, {0});
  if (!replay) {
    // game::kSavedSize: gp-16740
    W32(game::kSavedSize, R32(game::kRecordCount));
    Set(c, kV0, R32(game::kSavedSize));
  }
}

// ============================================================================================
// Movie interludes, blank wait for Start, sortie accounting and digit-sprite numbers
// ============================================================================================

namespace {

// Areas A, the 512 KiB block and areas B-D into the save area, in that order.
void SaveForMovie(Context& c, u32 site_a, u32 site_copy, u32 site_bcd) {
  // game::kSaveAreaWord: MovieSaveArea
  CallArgs(c, site_a, 0x001039B0, {R32(game::kSaveAreaWord)});
  CallArgs(c, site_copy, game::kWordCopy,
           {R32(game::kSaveAreaWord) + 0x40000, R32(R32(game::kHeapWord) + 0x20), 0x20000});
  CallArgs(c, site_bcd, 0x00103D30, {R32(game::kSaveAreaWord) + 0xC0000});
}
void PlayMovie(Context& c, u32 site, u32 name, u32 mask) {
  W32(game::kSkipMask, mask);
  W32(game::kSkipRequested, 0);
  CallArgs(c, site, game::kMoviePlayer, {name, R32(game::kWorkAreaBase) + 0x400000, 0xA00000, 1});
}
// Area A and the block back; the cache flush when flush_site is not 0; areas B-D back.
void RestoreAfterMovie(Context& c, u32 site_a, u32 site_copy, u32 flush_site, u32 site_bcd) {
  CallArgs(c, site_a, 0x00103A88, {R32(game::kSaveAreaWord)});
  CallArgs(c, site_copy, game::kWordCopy,
           {R32(R32(game::kHeapWord) + 0x20), R32(game::kSaveAreaWord) + 0x40000, 0x20000});
  if (flush_site != 0) Flush(c, flush_site);
  CallArgs(c, site_bcd, 0x00103F88, {R32(game::kSaveAreaWord) + 0xC0000});
}

}  // namespace

void F_001053E8(lifted::Context&) {}
void F_001054C0(lifted::Context&) {}
void F_001055D8(lifted::Context&) {}

void F_001053F8(lifted::Context& c) {
  Frame frame(c, 48);
  SaveForMovie(c, 0x00105410, 0x00105428, 0x00105434);
  PlayMovie(c, 0x00105460, 0x4335D8, 8);
  CallFrom(c, 0x00105468, game::kSoundSystemStartUp);
  RestoreAfterMovie(c, 0x00105470, 0x00105488, 0x00105490, 0x0010549C);
  Set(c, kV0, 0);
}

void F_001055E8(lifted::Context& c) {
  Frame frame(c, 48);
  SaveForMovie(c, 0x00105600, 0x00105618, 0x00105624);
  PlayMovie(c, 0x00105650, 0x433610, 8);
  CallFrom(c, 0x00105658, game::kSoundSystemStartUp);
  RestoreAfterMovie(c, 0x00105660, 0x00105678, 0, 0x00105684);
  Set(c, kV0, 0);
}

// The third interlude: a0 != 0 plays the first movie, skippable; a0 = 0 plays both, neither
// skippable. s0 and s1 are kept in the frame (s1 holds a0 across the calls, s0 0x400000 between
// the movies).
void F_001054D0(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  const u64 s0 = c.gpr[kS0], s1 = c.gpr[kS1];
  W64(sp + 0, s0);
  W64(sp + 16, s1);
  W64(sp + 32, c.gpr[lifted::kRa]);
  const u32 variant = Lo(c, lifted::kA0);
  c.gpr[kS1] = c.gpr[lifted::kA0];
  SaveForMovie(c, 0x001054E4, 0x00105500, 0x00105510);
  Set(c, kS0, 0x400000);
  PlayMovie(c, 0x00105548, 0x4335E8, variant != 0 ? 8 : 0);
  CallFrom(c, 0x00105550, game::kSoundSystemStartUp);
  if (variant == 0) {
    PlayMovie(c, 0x00105578, 0x4335F8, 0);
    CallFrom(c, 0x00105580, game::kSoundSystemStartUp);
  }
  RestoreAfterMovie(c, 0x00105588, 0x001055A4, 0, 0x001055B4);
  c.gpr[kS0] = R64(sp + 0);
  c.gpr[kS1] = R64(sp + 16);
  Set(c, kV0, 0);
}

// A black screen that waits for Start newly pressed on pad port 0.
void F_001056A8(lifted::Context& c) {
  Frame frame(c, 256);
  CallArgs(c, 0x001056D8, game::kAlphaPreset, {0, 2, 0, 1, 0, 1});
  CallArgs(c, 0x001056EC, game::kScreenFill, {0, 0, 0, 0x80});
  for (;;) {
    lifted::LoopHead(c, 0x00105728);
    CallFrom(c, 0x00105728, game::kSwap);
    CallFrom(c, 0x00105730, game::kPadPoll);
    CallFrom(c, 0x00105738, game::kPadEdge);
    W16(game::kFrameLoopButtons, R16(game::kPadHeld));
    W16(game::kFrameLoopButtons + 8, R16(kHeld1));
    Flush(c, 0x00105750);
    CallFrom(c, 0x00105758, game::kSoundTick);
    Flush(c, 0x00105760);
    WaitChannelIdle(c, kD2Chcr, 0x00105770);
    CallArgs(c, 0x00105790, game::kSync, {0});
    if ((R32(game::kFrameLoopButtons) & 0x8) != 0 && (R32(game::kFrameLoopButtons + 4) & 0x8) != 0) break;
    W32(game::kFrameLoopButtons + 4, ~R32(game::kFrameLoopButtons));
    W32(game::kFrameLoopButtons + 12, ~R32(game::kFrameLoopButtons + 8));
  }
  CallArgs(c, 0x001057B8, game::kZeroWords, {game::kPadPort0, 9});
  W32(game::kFrameLoopButtons, 0);
  W32(game::kFrameLoopButtons + 4, 0);
  CallArgs(c, 0x001057D0, game::kFogColour, {0, 0, 0});
  constexpr u64 kBlack = 0x180000000ull;
  for (u32 a : {0x2b9090u, 0x2b93b0u, 0x2b9180u, 0x2b92c0u}) W64(a, kBlack);
  Set(c, kV0, 0);
  c.gpr[kV1] = kBlack;
}

// ---- sortie accounting ----

namespace {

constexpr u32 kPayoutPointer = 0x440768;
constexpr u32 kBaseReward = 0x427140;
constexpr i32 kCreditLimit = 9999999;

// The price of the shots fired from the entry at e: price x (shots at start - shots left).
i32 ShotCost(u32 e) {
  return Mul32(static_cast<i32>(R16(e + 28)), static_cast<i32>(R16(e + 26)) - static_cast<i32>(R16(e + 24)));
}

// One pass over the payout file's 32 entries, taking rewards (sign > 0) or penalties (sign < 0):
// tallies at r + tally + 2s, the line count at r + tally, lines at r + lines + 2n, amounts at
// r + tally + 0x0e + 2s.
void TallyPass(u32 file, u32 r, int sign, u32 tally, u32 lines) {
  for (u32 j = 0; j < 32; ++j) {
    const u32 e = file + 0x40 + 16 * j;
    const i32 s = RS16(e + 2), v = RS32(e + 4);
    if (s <= 0 || (sign > 0 ? v <= 0 : v >= 0)) continue;
    const u32 table = RS8(e + 8) == 0 ? game::kMissionTally0 : game::kMissionTally1;
    const u32 t = R8(table + static_cast<u32>(RS16(e)));
    if (t == 0) continue;
    const u32 slot = r + tally + 2 * static_cast<u32>(s);
    W16(slot, R16(slot) + t);
    const i32 n = RS16(r + tally);
    W16(r + lines + 2 * static_cast<u32>(n), static_cast<u32>(s - 1));
    W16(slot + 0x0e, static_cast<u32>(v));
    W16(r + tally, R16(r + tally) + 1);
  }
}
// The total of the lines counted at r + count: amount x tally of each line's category.
void SumLines(u32 r, u32 count, u32 lines, u32 amounts, u32 tallies, u32 total) {
  if (RS16(r + count) <= 0) return;
  for (i32 l = 0; l < RS16(r + count); ++l) {
    const u32 m = static_cast<u32>(RS16(r + lines + 2 * static_cast<u32>(l)));
    W32(r + total,
        static_cast<u32>(Add32(RS32(r + total), Mul32(RS16(r + amounts + 2 * m), RS16(r + tallies + 2 * m)))));
  }
}

}  // namespace

// Opens a clean result record: its address into the pointer word, then 48 zero words.
void F_00105820(lifted::Context& c) {
  W32(game::kResultPointer, game::kResultRecord);
  PutArgs(c, {game::kResultRecord, 48});
  lifted::TailCall(c, game::kZeroWords);
}

// The ammunition fired by player 1's machine, charged to record field +0x18.
void F_00105838(lifted::Context&) {
  W32(game::kResultPointer, game::kResultRecord);
  for (u32 i = 0; i < R8(game::kSlotCount); ++i) {
    const u32 e = game::kEquipment + 128 * i;
    if (R8(e + 6) == 5 || (R16(e + 44) & 0x10) == 0) continue;
    W32(game::kResultRecord + 0x18, static_cast<u32>(RS32(game::kResultRecord + 0x18) - ShotCost(e)));
  }
  const u32 e4 = game::kEquipment + 128 * 4;
  if (R8(game::kSlot4Kind) != 5 && R16(e4 + 26) != 0 && (R16(e4 + 44) & 0x10) != 0) {
    const u32 field = R32(game::kResultPointer) + 0x18;
    W32(field, static_cast<u32>(RS32(field) - ShotCost(e4)));
  }
}

// The repair of player 1's machine, charged to record field +0x1c.
void F_00105910(lifted::Context& c) {
  const i32 e = RS32(0x2b9454), h = RS32(0x2bb8f4), o = RS32(0x2bc0f0);
  W32(game::kResultPointer, game::kResultRecord);
  i32 cost = Mul32(e / 100, static_cast<i32>(static_cast<u32>(o) - static_cast<u32>(h))) / 8000;
  if (h <= 0) cost = Mul32(cost, 3) / 2;
  const i32 value = static_cast<i32>(static_cast<u32>(RS32(game::kResultRecord + 0x1c)) - static_cast<u32>(cost));
  W32(game::kResultRecord + 0x1c, static_cast<u32>(value));
  Set(c, kV0, static_cast<u32>(value));
  Set(c, kV1, static_cast<u32>(cost));
}

// The settlement of a sortie with the payout file loaded at a0; v0 = 1 when the credits fell
// below the lower limit.
void F_00105988(lifted::Context& c) {
  Frame frame(c, 160);
  const u32 file = Lo(c, lifted::kA0);
  CallArgs(c, 0x001059A8, game::kReadFile, {R32(game::kMissionNumber) + 2150, file, 0, 1});
  W32(kPayoutPointer, file);
  CallArgs(c, 0x001059B8, game::kArchiveUpload, {file + 0x240, 1});
  const u32 r = R32(game::kResultPointer);
  const bool accomplished = RS8(game::kOutcome) == 3;
  W32(r + 0x10, accomplished ? R32(kBaseReward) : 0);
  TallyPass(file, r, 1, 0x30, 0x50);
  if (!accomplished) {
    W16(r + 0x30, 0);
    for (u32 j = 0; j < 7; ++j) W16(r + 0x3e + 2 * static_cast<u32>(RS16(file + 0x40 + 16 * j + 2)), 0);
  }
  TallyPass(file, r, -1, 0x60, 0x80);
  SumLines(r, 0x30, 0x50, 0x40, 0x32, 0x14);
  SumLines(r, 0x60, 0x80, 0x70, 0x62, 0x20);
  CallFrom(c, 0x00105C80, game::kSettleCosts);
  CallFrom(c, 0x00105C88, 0x00105910);
  const u32 q = R32(game::kResultPointer);
  i32 sum = RS32(game::kProgress);
  for (u32 off : {0x10u, 0x14u, 0x18u, 0x1cu, 0x20u, 0x24u}) sum = Add32(sum, RS32(q + off));
  if (sum >= kCreditLimit) sum = kCreditLimit;
  const bool below = sum < -kCreditLimit;
  if (below) sum = -kCreditLimit;
  W32(game::kProgress, static_cast<u32>(sum));
  Set(c, kV0, below ? 1 : 0);
  Set(c, kV1, static_cast<u32>(-kCreditLimit));
}

// ---- digit-sprite numbers ----

namespace {

// One member of the digit-sprite family: cell size (also the x step), the digit and minus
// texel origins, loop head and call sites, and whether the digit's u has a base column.
struct DigitMember {
  u32 w, h;
  u32 f20;         // the texel step of one cell (F_00105FD0: its base column 56.0)
  u32 f21;         // F_00105FD0's texel step 16.0; 0 for the other two
  u32 v, minus_u, minus_v;
  u32 head, digit_site, minus_site;
};

void DrawDigits(Context& c, const DigitMember& m) {
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  W32(Sp(c) - 16, f20);
  if (m.f21 != 0) W32(Sp(c) - 8, f21);
  Frame frame(c, 176);
  const u32 sp = frame.Sp();
  const u32 x0 = Lo(c, lifted::kA0);
  const u64 y = c.gpr[lifted::kA1], sheet = c.gpr[lifted::kA2];
  const bool negative = static_cast<i64>(c.gpr[lifted::kA3]) < 0;
  const bool red = c.gpr[kT0] != 0;
  for (u32 k = 0; k < 4; ++k) W32(sp + 4 * k, 128);
  if (red && negative) {
    W32(sp + 4, 0);
    W32(sp + 8, 0);
  }
  i32 value = SLo(c, lifted::kA3);
  if (negative) value = static_cast<i32>(0u - static_cast<u32>(value));
  c.fpr[20] = m.f20;
  if (m.f21 != 0) c.fpr[21] = m.f21;
  const auto sprite = [&](u32 site, u32 x, u32 u, u32 v) {
    PutArgs(c, {x});
    c.gpr[lifted::kA1] = y;
    Set(c, lifted::kA2, m.w);
    Set(c, lifted::kA3, m.h);
    c.gpr[kT0] = sheet;
    Set(c, kT1, sp);
    c.fpr[12] = u;
    c.fpr[13] = v;
    CallFrom(c, site, game::kSpriteBlit);
  };
  u32 x = x0;
  i32 divisor = 10, place = 1;
  for (;;) {
    lifted::LoopHead(c, m.head);
    const i32 digit = (value % divisor) / place;
    const u32 d = generated::FloatFromInt(static_cast<u32>(digit));
    const u32 u = m.f21 != 0 ? generated::FloatAdd(m.f20, generated::FloatMul(d, m.f21))
                             : generated::FloatMul(d, m.f20);
    sprite(m.digit_site, x, u, m.v);
    x -= m.w;
    if (value < divisor) break;
    divisor = Mul32(divisor, 10);
    place = Mul32(place, 10);
    // Past 10^9 the divisor wraps at 32 bits and, for the largest values, reaches 0: the row
    // ends there instead of dividing by zero.
    if (divisor == 0) break;
  }
  if (negative) sprite(m.minus_site, x, m.minus_u, m.minus_v);
  c.fpr[20] = R32(sp + 160);
  if (m.f21 != 0) c.fpr[21] = R32(sp + 168);
}

}  // namespace

void F_00105D10(lifted::Context& c) {
  DrawDigits(c, {.w = 24, .h = 20, .f20 = 0x41C00000, .f21 = 0, .v = 0x42D00000, .minus_u = 0x42000000,
                 .minus_v = 0x42F80000, .head = 0x00105DA8, .digit_site = 0x00105DEC, .minus_site = 0x00105E28});
}
void F_00105E70(lifted::Context& c) {
  DrawDigits(c, {.w = 20, .h = 16, .f20 = 0x41A00000, .f21 = 0, .v = 0x42B00000, .minus_u = 0x43480000,
                 .minus_v = 0x42B00000, .head = 0x00105F08, .digit_site = 0x00105F4C, .minus_site = 0x00105F88});
}
void F_00105FD0(lifted::Context& c) {
  DrawDigits(c, {.w = 16, .h = 16, .f20 = 0x42600000, .f21 = 0x41800000, .v = 0x42F80000, .minus_u = 0x43580000,
                 .minus_v = 0x42F80000, .head = 0x00106070, .digit_site = 0x001060B8, .minus_site = 0x001060F4});
}

// ============================================================================================
// The sortie results screen and its two panels
// ============================================================================================

namespace {

constexpr u64 kSheetA = 0x8007BD0621312F40ull;  // 8-bit sheet: corner and hint sprites, footer
constexpr u64 kSheetB = 0x8007BD8621413040ull;  // 4-bit sheet: captions and digits
constexpr u64 kSheetC = 0x8007BD86214130C0ull;  // 4-bit sheet: category names
constexpr u64 kHeaderSheet = 0x8007BC8621312E40ull;
constexpr u64 kUnfoldPicture = 0x8007BC0669342640ull;
constexpr u32 kFillPrim = 0x20234000, kLinePrim = 0x2028C000;
constexpr u32 kF0 = 0x00000000;

// One sheet sprite from the call site whose return address is ra.
void SheetSprite(Context& c, u32 ra, u32 x, u32 y, u32 w, u32 h, u64 tex0, u32 colour, u32 u, u32 v) {
  PutArgs(c, {x, y, w, h});
  c.gpr[kT0] = tex0;
  Set(c, kT1, colour);
  c.fpr[12] = u;
  c.fpr[13] = v;
  CallFrom(c, ra - 8, game::kSpriteBlit);
}
// A number of digit sprites from the call site whose return address is ra.
void Number(Context& c, u32 ra, u32 routine, u32 x, u32 y, u32 value, u32 red) {
  PutArgs(c, {x, y});
  c.gpr[lifted::kA2] = kSheetB;
  Set(c, lifted::kA3, value);
  Set(c, kT0, red);
  CallFrom(c, ra - 8, routine);
}
void Rgb(u32 block, u32 r, u32 g, u32 b) {
  W32(block, r);
  W32(block + 4, g);
  W32(block + 8, b);
}
// A box's fill from the corner block at sp+16.
void BoxFill(Context& c, u32 sp, u32 ra) { CallArgs(c, ra - 8, game::kFlat, {sp, sp + 16, kFillPrim}); }
// A box's four border lines in (10, 10, 10) through the line block at sp+48, each line's ends
// read back from the corner block: left, right one pixel inside, top, bottom one line inside.
void BoxLines(Context& c, u32 sp, const u32 (&line_ra)[4]) {
  Rgb(sp, 10, 10, 10);
  for (u32 off : {56u, 72u}) {
    W32(sp + off, 0xFFFFF0);
    W32(sp + off + 4, 0x10);
  }
  for (int line = 0; line < 4; ++line) {
    const u32 x1 = R32(sp + 16), y1 = R32(sp + 20), x2 = R32(sp + 32), y2 = R32(sp + 36);
    u32 ax = x1, ay = y1, bx = x1, by = y2;
    if (line == 1) ax = bx = x2 - 16;
    if (line == 2) bx = x2, by = y1;
    if (line == 3) ay = by = y2 - 16, bx = x2;
    W32(sp + 48, ax);
    W32(sp + 52, ay);
    W32(sp + 64, bx);
    W32(sp + 68, by);
    CallArgs(c, line_ra[line] - 8, game::kLine, {sp, sp + 48, kLinePrim});
  }
}
void Corners(u32 sp, u32 x1, u32 y1, u32 x2, u32 y2) {
  W32(sp + 16, x1);
  W32(sp + 20, y1);
  W32(sp + 32, x2);
  W32(sp + 36, y2);
}
// 32-bit signed division truncating toward zero of a product that may wrap.
i32 Scaled(i32 h, i32 by, i32 over) { return Mul32(h, by) / over; }

}  // namespace

// One frame of the balance panel at offset a0: three framed panels opening with the record's
// counter +8, eight fading captions, the five amounts and their total.
void F_00106140(lifted::Context& c) {
  W32(Sp(c) - 16, c.fpr[20]);
  Frame frame(c, 256);
  const u32 sp = frame.Sp();
  const u64 whole = c.gpr[lifted::kA0];
  const i32 a0 = SLo(c, lifted::kA0);
  const u32 ua0 = static_cast<u32>(a0);
  const i32 h = RS32(R32(game::kResultPointer) + 8);
  for (u32 k = 0; k < 4; ++k) W32(sp + 4 * k, 128);
  if (whole == 0) SheetSprite(c, 0x001061CC, 476, 60, 136, 16, kSheetA, sp, kF0, 0x43140000);
  for (u32 off : {24u, 40u}) {
    W32(sp + off, 0xFFFF28);
    W32(sp + off + 4, 0x10);
  }
  const u32 x = 16 * ua0;
  const i32 half1 = h <= 17 ? Scaled(h, 20, 18) : 20;
  Corners(sp, x + 0x7080, 0x7D60 - 16 * static_cast<u32>(half1), x + 0x8F80, 0x7D60 + 16 * static_cast<u32>(half1));
  Rgb(sp, 6, 18, 12);
  BoxFill(c, sp, 0x0010627C);
  BoxLines(c, sp, {0x001062E0, 0x00106314, 0x00106344, 0x00106378});
  const i32 half2 = h <= 17 ? Scaled(h, 28, 18) : 28;
  Corners(sp, x + 0x7080, 0x8120 - 16 * static_cast<u32>(half2), x + 0x8F80, 0x8120 + 16 * static_cast<u32>(half2));
  Rgb(sp, 18, 7, 9);
  BoxFill(c, sp, 0x00106400);
  BoxLines(c, sp, {0x0010645C, 0x00106490, 0x001064C0, 0x001064F4});
  const i32 half3 = h <= 17 ? h / 2 : 9;
  Corners(sp, x + 0x7D00, 0x8410 - 16 * static_cast<u32>(half3), x + 0x8F80, 0x8410 + 16 * static_cast<u32>(half3));
  Rgb(sp, 6, 12, 18);
  BoxFill(c, sp, 0x00106570);
  BoxLines(c, sp, {0x001065CC, 0x00106600, 0x00106630, 0x00106664});

  Rgb(sp, 128, 128, 128);
  c.fpr[20] = kF0;
  struct Caption {
    u32 ra, x, y, w, h, u, v;
  };
  // clang-format off
  const Caption captions[] = {
      {0x001066D4, 92, 108, 128, 24, 0, 0x00000000},          {0x00106738, 232, 112, 188, 20, 0, 0x41C00000},
      {0x00106798, 232, 144, 188, 20, 0, 0x42300000},         {0x001067F8, 92, 212, 128, 24, 0x43000000, 0x00000000},
      {0x00106858, 232, 216, 188, 20, 0, 0x42800000},         {0x001068BC, 232, 248, 188, 20, 0, 0x43100000},
      {0x00106920, 232, 280, 188, 20, 0, 0x43240000},         {0x00106984, 288, 344, 88, 20, 0, 0x43380000},
  };
  // clang-format on
  for (u32 k = 1; k <= 8; ++k) {
    const Caption& cap = captions[k - 1];
    i32 alpha = static_cast<i32>(8 * static_cast<u32>(h) - 64 * k);
    if (alpha <= 0) alpha = 0;
    if (alpha >= 128) alpha = 128;
    W32(sp + 12, static_cast<u32>(alpha));
    SheetSprite(c, cap.ra, ua0 + cap.x, cap.y, cap.w, cap.h, kSheetB, sp, cap.u == 0 ? c.fpr[20] : cap.u,
                k == 1 || k == 4 ? c.fpr[20] : cap.v);
  }
  struct Row {
    i32 from;
    u32 item, y, ra;
  };
  for (const Row& row : {Row{32, 16, 112, 0x001069C0}, Row{40, 20, 144, 0x001069FC}, Row{48, 24, 216, 0x00106A38},
                         Row{56, 28, 248, 0x00106A74}, Row{64, 32, 280, 0x00106AAC}}) {
    if (h < row.from) break;
    Number(c, row.ra, 0x00105E70, ua0 + 536, row.y, R32(R32(game::kResultPointer) + row.item), 1);
  }
  const u32 p = R32(game::kResultPointer);
  u32 total = 0, word = 0;
  for (u32 off = 16; off <= 32; off += 4) {
    lifted::LoopHead(c, 0x00106AC0);
    word = R32(p + off);
    total += word;
  }
  Set(c, kV0, word);
  Set(c, kV1, p + 36);
  if (h >= 72) Number(c, 0x00106B0C, 0x00105E70, ua0 + 536, 344, total, 1);
  c.fpr[20] = R32(sp + 240);
}

// One frame of the breakdown panel at offset a0 (in place at -1200): the reward and penalty
// boxes opening with the record's counter +0, their rows, sums and category names.
void F_00106B40(lifted::Context& c) {
  W32(Sp(c) - 16, c.fpr[20]);
  W32(Sp(c) - 8, c.fpr[21]);
  Frame frame(c, 288);
  const u32 sp = frame.Sp();
  const u32 off = Lo(c, lifted::kA0);
  for (u32 k = 0; k < 4; ++k) W32(sp + 4 * k, 128);
  if (static_cast<i32>(off) == -1200) SheetSprite(c, 0x00106BCC, 32, 60, 136, 16, kSheetA, sp, kF0, 0x43040000);
  for (u32 o : {0x18u, 0x28u}) {
    W32(sp + o, 0xFFFF28);
    W32(sp + o + 4, 0x10);
  }
  for (u32 o : {0x38u, 0x48u}) {
    W32(sp + o, 0xFFFFF0);
    W32(sp + o + 4, 0x10);
  }
  const auto half = [&]() {
    const i32 n = RS32(R32(game::kResultPointer));
    return static_cast<u32>(n > 17 ? 70 : Scaled(n, 70, 18));
  };
  u32 v = half();
  Corners(sp, 16 * off + 0xB880, 0x8080 - 16 * v, 16 * off + 0xCA00, 0x8080 + 16 * v);
  Rgb(sp, 6, 18, 12);
  BoxFill(c, sp, 0x00106C84);
  BoxLines(c, sp, {0x00106CE8, 0x00106D1C, 0x00106D4C, 0x00106D80});
  v = half();
  Corners(sp, 16 * off + 0xCAC0, 0x8080 - 16 * v, 16 * off + 0xDD80, 0x8080 + 16 * v);
  Rgb(sp, 18, 7, 9);
  BoxFill(c, sp, 0x00106E28);
  W32(sp + 0x60, off + 1788);
  BoxLines(c, sp, {0x00106E9C, 0x00106ED8, 0x00106F08, 0x00106F3C});
  Rgb(sp, 128, 128, 128);
  W32(sp + 12, 128);
  SheetSprite(c, 0x00106F8C, off + 1232, 108, 240, 24, kSheetB, sp, kF0, 0x43640000);
  SheetSprite(c, 0x00106FC4, off + 1264, 352, 88, 20, kSheetB, sp, kF0, 0x43380000);
  SheetSprite(c, 0x00107000, off + 1524, 108, 240, 24, kSheetB, sp, kF0, 0x434C0000);
  SheetSprite(c, 0x00107038, off + 1556, 352, 88, 20, kSheetB, sp, kF0, 0x43380000);

  // The rows of one box from its line count at record + count: the lines at + 0x20, the
  // amounts per unit at + 0x10, the tallies at + 2; the sign and the tally 16 and 48 pixels
  // right of the amount, their calls 0x40 and 0x80 bytes after the amount's.
  const auto rows = [&](u32 head, u32 count, u32 x, u32 ra) {
    u32 sum = 0;
    const u32 lines = count + 0x20, amounts = count + 0x10, tallies = count + 2;
    for (i32 i = 0; i < RS16(R32(game::kResultPointer) + count); ++i) {
      lifted::LoopHead(c, head);
      const u32 y = 148 + 28 * static_cast<u32>(i);
      const auto cat = [&]() {
        return static_cast<u32>(RS16(R32(game::kResultPointer) + lines + 2 * static_cast<u32>(i)));
      };
      Number(c, ra, 0x00105FD0, off + x, y, static_cast<u32>(RS16(R32(game::kResultPointer) + amounts + 2 * cat())), 0);
      SheetSprite(c, ra + 0x40, off + x + 16, y, 16, 16, kSheetB, sp, 0x43680000, 0x42F80000);
      Number(c, ra + 0x80, 0x00105FD0, off + x + 48, y,
             static_cast<u32>(RS16(R32(game::kResultPointer) + tallies + 2 * cat())), 0);
      const u32 q = R32(game::kResultPointer), m = cat();
      sum += static_cast<u32>(Mul32(RS16(q + tallies + 2 * m), RS16(q + amounts + 2 * m)));
    }
    return sum;
  };
  const u32 rewards = rows(0x00107048, 0x30, 1432, 0x00107098);
  Number(c, 0x00107180, 0x00105E70, off + 1476, 356, rewards, 0);
  const u32 penalties = rows(0x00107190, 0x60, 1744, 0x001071E0);
  Number(c, 0x001072C8, 0x00105E70, R32(sp + 0x60), 352, penalties, 0);

  const auto names = [&](u32 head, u32 count, u32 lines, u32 x, u32 u, u32 ra) {
    for (i32 i = 0; i < RS16(R32(game::kResultPointer) + count); ++i) {
      lifted::LoopHead(c, head);
      const i32 cat = RS16(R32(game::kResultPointer) + lines + 2 * static_cast<u32>(i));
      SheetSprite(c, ra, off + x, 148 + 28 * static_cast<u32>(i), 128, 20, kSheetC, sp, u,
                  generated::FloatMul(0x41A00000, FloatFromInt(cat)));
    }
  };
  names(0x001072E8, 0x30, 0x50, 1232, kF0, 0x00107338);
  names(0x00107370, 0x60, 0x80, 1524, 0x43000000, 0x001073C4);
  c.fpr[20] = R32(sp + 0x110);
  c.fpr[21] = R32(sp + 0x118);
}

// The frame loop of the screen after a sortie: the unfolding picture, the banners, caption and
// credits, the two panels paged by triangle, and the leave fade started by circle or cross.
void F_00107410(lifted::Context& c) {
  W32(Sp(c) - 16, c.fpr[20]);
  Frame frame(c, 288);
  const u32 sp = frame.Sp();
  const u32 colour = sp + 16;
  const u32 credits = R32(game::kProgress);
  i32 offset = 0;
  CallArgs(c, 0x00107464, game::kScreenFill, {0, 0, 0, 128});
  const auto fresh = [](u32 bit) {
    return (R32(game::kFrameLoopButtons) & R32(game::kFrameLoopButtons + 4) & bit) != 0;
  };
  const auto confirm = [&](u32 bit) {
    if (!fresh(bit)) return;
    const u32 p = R32(game::kResultPointer);
    if (RS32(p + 8) <= 95) {
      W32(p + 8, 96);
    } else {
      W8(p + 5, 1);
    }
  };
  for (;;) {
    lifted::LoopHead(c, 0x00107478);
    CallFrom(c, 0x00107478, game::kSwap);
    CallFrom(c, 0x00107480, game::kPadPoll);
    CallFrom(c, 0x00107488, game::kPadEdge);
    W16(game::kFrameLoopButtons, R16(game::kPadHeld));
    W16(game::kFrameLoopButtons + 8, R16(kHeld1));
    Flush(c, 0x001074A4);
    CallArgs(c, 0x001074C0, game::kAlphaPreset, {0, 2, 0, 1, 0, 1});
    W32(sp, 1);
    CallArgs(c, 0x001074E8, game::kSetPixelTest, {1, 0, 0, 1, 0, 0, 1, 1});
    CallArgs(c, 0x00107504, game::kAlphaPreset, {2, 0, 0, 1, 0, 2});
    W32(sp, 2);
    CallArgs(c, 0x00107530, game::kSetPixelTest, {1, 0, 0, 1, 0, 0, 1, 1});

    u32 p = R32(game::kResultPointer);
    const i32 n = RS32(p);
    i32 k = n < 8 ? n : Mul32(n, 9);
    if (k > 112) k = 112;
    for (u32 w = 0; w < 4; ++w) W32(colour + 4 * w, 128);
    const u32 band = 16 * static_cast<u32>(k);
    for (u32 v : {32u, 48u}) {
      W32(sp + v, v == 32 ? 0x6C00 : 0x9400);
      W32(sp + v + 4, v == 32 ? 0x8000 - band : 0x8000 + band);
      W32(sp + v + 8, 0xFFFFF0);
      W32(sp + v + 12, 16);
    }
    W32(sp + 96, kF0);
    W32(sp + 100, kF0);
    W32(sp + 104, 0x3F200000);  // 0.625
    W32(sp + 108, 0x3F600000);  // 0.875
    c.fpr[20] = kF0;
    PutArgs(c, {colour, sp + 32});
    c.gpr[lifted::kA2] = kUnfoldPicture;
    Set(c, lifted::kA3, sp + 96);
    Set(c, kT0, 0x302B4000);
    CallFrom(c, 0x00107608, game::kBlit);

    if (k == 112) {
      const i32 shown = RS32(p + 8) + 1;
      W32(p + 8, static_cast<u32>(shown));
      i32 alpha = Mul32(shown, 8);
      if (alpha >= 128) alpha = 128;
      W32(colour + 12, static_cast<u32>(alpha));
      const u32 f20 = c.fpr[20];
      SheetSprite(c, 0x00107678, 0, 0, 256, 76, kHeaderSheet, colour, f20, f20);
      SheetSprite(c, 0x001076B4, 256, 0, 256, 76, kHeaderSheet, colour, f20, 0x42980000);
      SheetSprite(c, 0x001076F0, 512, 0, 128, 76, kHeaderSheet, colour, f20, 0x43180000);
      SheetSprite(c, 0x00107728, 0, 404, 256, 44, kSheetA, colour, f20, f20);
      SheetSprite(c, 0x00107764, 256, 404, 256, 44, kSheetA, colour, f20, 0x42300000);
      SheetSprite(c, 0x001077A0, 512, 404, 128, 44, kSheetA, colour, f20, 0x42B00000);
      alpha = static_cast<i32>(static_cast<u32>(Mul32(shown, 8)) - 640);
      if (alpha < 1) alpha = 0;
      if (alpha > 127) alpha = 128;
      W32(colour + 12, static_cast<u32>(alpha));
      SheetSprite(c, 0x0010780C, 248, 400, 136, 20, kSheetB, colour, 0x42B00000, 0x43380000);
      if (shown >= 96) {
        SheetSprite(c, 0x0010785C, 588, 396, 32, 20, kSheetB, colour, c.fpr[20], 0x42F80000);
        Number(c, 0x001078A8, 0x00105D10, 560, 396, credits, 1);
      }
      CallArgs(c, 0x001078A8, 0x00106140, {static_cast<u32>(offset)});
      CallArgs(c, 0x001078B0, 0x00106B40, {static_cast<u32>(offset)});
    }

    p = R32(game::kResultPointer);
    if (R8(p + 5) != 0) {
      const u32 h = R16(p + 6) + 1;
      W16(p + 6, h);
      CallArgs(c, 0x001078E0, game::kFadeSprite, {255, 255, 255, 4 * h});
      if (RS16(R32(game::kResultPointer) + 6) > 63) break;
    } else {
      lifted::LoopHead(c, 0x00107908);
      p = R32(game::kResultPointer);
      if (RS32(p + 8) >= 96) {
        if (offset == -1200) lifted::LoopHead(c, 0x00107930);
        if ((offset == 0 || offset == -1200) && fresh(0x1000)) W8(p + 4, R8(p + 4) == 0 ? 1 : 0);
        if (R8(p + 4) == 0) {
          offset = offset + 60 > 0 ? 0 : offset + 60;
        } else {
          offset = offset - 60 < -1200 ? -1200 : offset - 60;
        }
      }
      confirm(0x2000);
    }
    lifted::LoopHead(c, 0x001079BC);
    confirm(0x4000);

    CallFrom(c, 0x001079F0, game::kSoundTick);
    Flush(c, 0x001079F8);
    WaitChannelIdle(c, kD2Chcr, 0x00107A08);
    CallArgs(c, 0x00107A28, game::kSync, {0, 0});
    p = R32(game::kResultPointer);
    W32(p, R32(p) + 1);
    W32(game::kFrameLoopButtons + 4, ~R32(game::kFrameLoopButtons));
    W32(game::kFrameLoopButtons + 12, ~R32(game::kFrameLoopButtons + 8));
  }
  c.fpr[20] = R32(sp + 272);
  Set(c, kV0, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00104230, F_00104230, nullptr, 4532},
    {0x001053E8, F_001053E8, nullptr, 16},
    {0x001053F8, F_001053F8, nullptr, 200},
    {0x001054C0, F_001054C0, nullptr, 16},
    {0x001054D0, F_001054D0, nullptr, 264},
    {0x001055D8, F_001055D8, nullptr, 16},
    {0x001055E8, F_001055E8, nullptr, 192},
    {0x001056A8, F_001056A8, nullptr, 376},
    {0x00105820, F_00105820, nullptr, 24},
    {0x00105838, F_00105838, nullptr, 216},
    {0x00105910, F_00105910, nullptr, 120},
    {0x00105988, F_00105988, nullptr, 904},
    {0x00105D10, F_00105D10, nullptr, 352},
    {0x00105E70, F_00105E70, nullptr, 352},
    {0x00105FD0, F_00105FD0, nullptr, 368},
    {0x00106140, F_00106140, nullptr, 2556},
    {0x00106B40, F_00106B40, nullptr, 2256},
    {0x00107410, F_00107410, nullptr, 1660},
    {0x00107A90, F_00107A90, nullptr, 300},
    {0x00107BC0, F_00107BC0, nullptr, 284},
    {0x00107CE0, F_00107CE0, nullptr, 292},
    {0x00107E08, F_00107E08, nullptr, 260},
    {0x00107F10, F_00107F10, nullptr, 80},
    {0x00107F60, F_00107F60, nullptr, 8},
    {0x00107F68, F_00107F68, nullptr, 124},
    {0x00107FE8, F_00107FE8, nullptr, 8},
    {0x00107FF0, F_00107FF0, nullptr, 180},
    {0x001080A8, F_001080A8, nullptr, 8},
    {0x001080B0, F_001080B0, nullptr, 648},
    {0x00108338, F_00108338, nullptr, 2384},
    {0x00108C88, F_00108C88, nullptr, 1288},
    {0x00109190, F_00109190, nullptr, 368},
    {0x00109300, F_00109300, nullptr, 1560},
};
// clang-format on
