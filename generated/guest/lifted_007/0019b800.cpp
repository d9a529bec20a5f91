// The area-map overlay of the map screen and the shared 2D routines beside it (guest 0x19b800-
// 0x1a02d0), translated: the one-slot deferred disc load, the overlay's GS mode packet and its
// textured quad, the VU1 set-up switch and the set-up of the overlay's state, the terrain block
// cylinder test, the textured sprite and picture blits, the small-font text line and the
// small-font label at a 3D point, the eased 2D point step, the positional sound's volume, pan and
// pitch, the empty guest entries, the text printer with its font load, glyph uploads and
// formatters, and the sprite blit with its optional texture set-up.
//
// How these functions are written:
//  - Calls are made from the guest call sites (return address - 8) the routines are known by;
//    a jump into another routine is a tail call with ra as it came in.
//  - Float constants the code forms as immediates are written here by their bit patterns, those the
//    game keeps in its data are read from their guest address at every use. Comparisons are made on
//    the operands as the FPU reads them (FloatValue).
//  - The frames are opened and closed as the guest code does; what the routines store in them
//    (corner and texture records, locals passed by address) is written as the records are laid out,
//    so callees read them from guest memory. The formatters keep s0-s2 and ra at the game's slots for them
//    as doublewords.
//  - The small-glyph upload's frame holds its image transfer record at sp, as the glyph upload's
//    does (its place is not recorded).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The deferred load's request record and the file loader's words.
constexpr u32 kLoadDest = 0x01CFFB88;

// The GIF packet buffer pair and the scratchpad staging words of the 2D packets.
constexpr u32 kWritePtr = 0x700000E4;
constexpr u32 kVertexTag = 0x70000090, kSetTag = 0x700000A0, kSetTag2 = 0x700000B0;

// The overlay's GS mode packet.
constexpr u32 kModePacket = 0x01CFFB90;

// The overlay's state.
constexpr u32 kStatePtr = 0x004413E4;
constexpr u32 kTiltAngle = 0x0043F7F0, kYawBase = 0x0043F7F4;
constexpr u32 kD1Chcr = 0x10009000;

// Float bit patterns the code forms as immediates.
constexpr u32 kOne = 0x3F800000, k255 = 0x437F0000, k12 = 0x41400000, k124 = 0x42F80000;
constexpr u32 k10 = 0x41200000, k30 = 0x41F00000, k100 = 0x42C80000, k1000 = 0x447A0000;
constexpr u32 k44 = 0x42300000, k52 = 0x42500000, k60 = 0x42700000;
constexpr u32 k360 = 0x43B40000, k180 = 0x43340000, k63 = 0x427C0000, k90 = 0x42B40000;
constexpr u32 k127 = 0x42FE0000, k108 = 0x42D80000, k20 = 0x41A00000;
constexpr u32 k2 = 0x40000000, k6 = 0x40C00000, k600 = 0x44160000, k8 = 0x41000000, k248 = 0x43780000;

constexpr u32 kScreenX = 0x6C00, kScreenY = 0x7900, kSpriteZ = 0xFFFFF0;
constexpr u64 kSmallFontTex0 = 0x8007EC0622411580ull;

// The two-vertex textured sprite of a screen rectangle in 448-line pixels, sent through the
// textured blit: corners at sp and sp+16, texture coordinates (s1, t1 given) at sp+32.
void SpriteToBlit(Context& c, u32 ret, u32 s0, u32 t0, u32 s1, u32 t1) {
  const u32 x = Lo(c, kA0), y = Lo(c, kA1), w = Lo(c, kA2), h = Lo(c, kA3);
  const u64 tex0 = c.gpr[kT0];
  const u32 colour = Lo(c, kT1);
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  const u32 half_y = static_cast<u32>(static_cast<i32>(y) / 2), half_h = static_cast<u32>(static_cast<i32>(h) / 2);
  StoreFourWords(sp, x * 16 + kScreenX, half_y * 16 + kScreenY, kSpriteZ, 16);
  StoreFourWords(sp + 16, (x + w) * 16 + kScreenX, (half_y + half_h) * 16 + kScreenY, kSpriteZ, 16);
  StoreFourWords(sp + 32, s0, t0, s1, t1);
  Set(c, kA0, colour);
  Set(c, kA1, sp);
  c.gpr[kA2] = tex0;
  Set(c, kA3, sp + 32);
  Set(c, kT0, 0x302B4000);
  CallFrom(c, ret - 8, game::kBlit);
}

// The glyph loop of the small font: the text at (x, y) in 448-line pixels, one 12 x 8 cell per
// character, the other row's v read from digit_row.
void SmallFontLine(Context& c, u32 x, u32 y, u32 colour, u32 text, u32 head, u32 ret, u32 digit_row) {
  c.fpr[20] = k12;
  for (u32 p = text; R8(p) != 0; ++p) {
    lifted::LoopHead(c, head);
    const u32 ch = R8(p);
    if (ch != 32) {
      const u32 letter = (ch - 65) & 0xFF;
      u32 u = 0, v = 0;
      if (letter < 27) {
        u32 index = 0;
        if (letter <= 10) {
          index = ch - 65;
          v = k44;
        } else if (letter <= 21) {
          index = ch - 76;
          v = k52;
        } else {
          index = ch - 87;
          v = k60;
        }
        u = FloatAdd(FloatMul(FloatFromInt(index), c.fpr[20]), k124);
      } else {
        const u32 n = static_cast<u32>(static_cast<i32>(static_cast<i8>(static_cast<u8>(ch - 48))));
        u = FloatAdd(FloatMul(FloatFromInt(n), c.fpr[20]), 0);
        v = R32(digit_row);
      }
      PutArgs(c, {x, y, 12, 8});
      c.gpr[kT0] = kSmallFontTex0;
      Set(c, kT1, colour);
      c.fpr[12] = u;
      c.fpr[13] = v;
      CallFrom(c, ret - 8, game::kSpriteBlit);
    }
    x += 12;
  }
}

}  // namespace

// ============================================================================================
// Deferred disc file load
// ============================================================================================

// a0 = file number, a1 = destination: queued while another read is pending, else started.
void F_0019B800(lifted::Context& c) {
  const u32 file = Lo(c, kA0), dest = Lo(c, kA1);
  const u32 pending = R32(game::kPending);
  W32(game::kLoadFile, file);
  if (pending != 0) {
    W32(kLoadDest, dest);
    W32(game::kFileRequestState, 1);
    Set(c, kV0, 1);
    return;
  }
  W32(kLoadDest, dest);
  W32(game::kFileRequestState, 2);
  PutArgs(c, {file, dest, 0, 0});
  // game::kReadFile: starts a background file read
  lifted::TailCall(c, game::kReadFile);
}

// Per frame: starts a queued request when the drive is free; v0 = the file number once done.
void F_0019B840(lifted::Context& c) {
  Frame frame(c, 32);
  W64(frame.Sp() + 16, c.gpr[kRa]);
  const i32 state = RS32(game::kFileRequestState);
  u32 result = 0;
  if (state == 1) {
    if (R32(game::kPending) == 0) {
      W32(game::kFileRequestState, 2);
      CallArgs(c, 0x0019B8C4 - 8, game::kReadFile, {R32(game::kLoadFile), R32(kLoadDest), 0, 0});
    }
  } else if (state == 2) {
    if (R32(game::kPending) == 0 && R32(game::kReadDone) == R32(game::kLoadFile) + 1) {
      W32(game::kFileRequestState, 0);
      result = R32(game::kLoadFile);
    }
  } else if (state == 0) {
    result = R32(game::kLoadFile);
  }
  Set(c, kV0, result);
}

// ============================================================================================
// GS mode packet and textured quad of the overlay
// ============================================================================================

// a0 = 0: the terrain mode (fixed 20/128 blend, depth always); else the overlay mode.
void F_0019B910(lifted::Context& c) {
  const bool overlay = Lo(c, kA0) != 0;
  {
    Frame frame(c, 16);
    W64(frame.Sp(), c.gpr[kRa]);
    W32(kModePacket, overlay ? 0x8007 : 0x8008);
    W32(kModePacket + 4, 0x10004000);
    W32(kModePacket + 8, 0xE);
    W32(kModePacket + 12, 0);
    StorePair(kModePacket + 16, 0, 0x49);
    StorePair(kModePacket + 32, overlay ? 0x48 : 0x0000001400000064ull, 0x42);
    StorePair(kModePacket + 48, 0, 0x49);
    StorePair(kModePacket + 64, 0x44, 0x43);
    StorePair(kModePacket + 80, overlay ? 0x71001 : 0x31001, 0x47);
    StorePair(kModePacket + 96, overlay ? 0x70FF5 : 0x10FF1, 0x48);
    StorePair(kModePacket + 112, overlay ? 1 : 0, 0x1A);
    if (!overlay) StorePair(kModePacket + 128, 0x40, 0x1B);
    // game::kSendMain: GIF packet from main memory on PATH3
    CallArgs(c, (overlay ? 0x0019BAFC : 0x0019BA10) - 8, game::kSendMain, {kModePacket, overlay ? 8u : 9u});
  }
  PutArgs(c, {0, 0});
  // game::kSync: GS path wait
  lifted::TailCall(c, game::kSync);
}

// One textured quad as a four-vertex strip: a0 colour, a1 four corners (x pixels, y frame
// lines), a2 TEX0_1, a3 texture coordinates.
void F_0019C1E8(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), corners = Lo(c, kA1), tex = Lo(c, kA3);
  const u64 tex0 = c.gpr[kA2];
  W32(kSetTag + 4, 0x10004000);
  W32(kWritePtr, GifPacketStart());
  W32(kSetTag, 0x8004);
  W32(kSetTag + 8, 0xE);
  W32(kSetTag + 12, 0);
  u32 p = R32(kWritePtr);
  for (u32 k = 0; k < 16; ++k) W8(p + k, R8(kSetTag + k));
  W32(kWritePtr, p + 16);
  W32(kVertexTag, 0x8004);
  const u32 r = R32(kWritePtr);
  W32(kVertexTag + 4, 0x302A4000);
  StorePair(r, 0, 0x00);
  StorePair(r + 16, tex0, 0x06);
  StorePair(r + 32, 0, 0x14);
  StorePair(r + 48, 5, 0x08);
  W32(kVertexTag + 8, 0x412);
  W32(kWritePtr, r + 64);
  W32(kVertexTag + 12, 0);
  p = R32(kWritePtr);
  for (u32 k = 0; k < 16; ++k) W8(p + k, R8(kVertexTag + k));
  W32(kWritePtr, p + 16);
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, 0x0019C330);
    const u32 q = R32(kWritePtr), corner = corners + 16 * i;
    W32(q + 32, R32(corner) * 16 + kScreenX);
    W32(q + 40, kSpriteZ);
    W32(q + 44, 16);
    W32(q + 36, R32(corner + 4) * 16 + kScreenY);
    for (u32 k = 0; k < 16; k += 4) W32(q + 16 + k, R32(colour + k));
    W32(q, R32(tex + ((i & 1) != 0 ? 8 : 0)));
    W32(q + 4, R32(tex + (i >= 2 ? 12 : 4)));
    W32(q + 8, kOne);
    W32(q + 12, 0);
    W32(kWritePtr, q + 48);
  }
  const u32 start = GifPacketStart();
  const u32 bytes = R32(kWritePtr) - start;
  {
    Frame frame(c, 96);
    // game::kGifSend: GIF packet from the scratchpad on PATH3
    CallArgs(c, 0x0019C408 - 8, game::kGifSend, {start, static_cast<u32>(static_cast<i32>(bytes) >> 4)});
  }
  FlipGifPacketBuffer();
  Set(c, kV1, R32(game::kBufferIndex));
}

// ============================================================================================
// VU1 set-up switch and the overlay's set-up
// ============================================================================================

// a0 = 0: the overlay's VU1 set-up packet (then the GS path wait); else the game's own.
void F_0019BB10(lifted::Context& c) {
  const bool leaving = Lo(c, kA0) != 0;
  {
    Frame frame(c, 16);
    W64(frame.Sp(), c.gpr[kRa]);
    // game::kChannel: DMA channel register block
    CallArgs(c, (leaving ? 0x0019BB24 : 0x0019BB7C) - 8, game::kChannel, {1});
    const u32 handle = Lo(c, kV0);
    W32(handle, R32(handle) | 0x40);
    // game::kChainSend: DMA source chain start
    CallArgs(c, (leaving ? 0x0019BB44 : 0x0019BB9C) - 8, game::kChainSend,
             {handle, leaving ? 0x00431430u : 0x00432150u});
    const u32 head = leaving ? 0x0019BB50 : 0x0019BBA8;
    do {
      lifted::LoopHead(c, head);
    } while ((R32(kD1Chcr) & 0x100) != 0);
  }
  if (leaving) {
    Set(c, kV0, 0);
    Set(c, kV1, kD1Chcr);
    return;
  }
  PutArgs(c, {0});
  lifted::TailCall(c, game::kSync);
}

// Set-up when the map opens: the camera fields from player 1's machine, the tilt matrix, the
// terrain chain and the sound effect-area entry.
void F_0019BBE0(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0);
  const u32 f20 = c.fpr[20];
  {
    Frame frame(c, 208);
    const u32 sp = frame.Sp();
    CallArgs(c, 0x0019BC14 - 8, game::kFill, {sp + 96, 0, 16});
    W32(sp + 108, kOne);
    c.fpr[20] = R32(kTiltAngle);
    W32(kStatePtr, game::kAreaMapState);
    const u32 rec = R32(kStatePtr);
    CallArgs(c, 0x0019BC44 - 8, game::kCopyQuadword, {rec + 192, game::kFirstPlayer});
    W32(sp, 0);
    W32(sp + 4, k100);
    W32(sp + 8, 0);
    W32(rec + 228, 0);
    W32(rec + 224, 0);
    c.fpr[12] = c.fpr[20];
    CallArgs(c, 0x0019BC80 - 8, game::kRotateX, {sp + 32, game::kBaseMatrix});
    CallArgs(c, 0x0019BC90 - 8, game::kTransform, {sp, sp + 32, sp});
    CallArgs(c, 0x0019BCA0 - 8, game::kCopyQuadword, {rec + 208, sp});
    for (u32 k = 192; k < 204; k += 4) W32(rec + k, FloatNeg(R32(rec + k)));
    W32(rec + 228, FloatSub(R32(kYawBase), R32(game::kHeadings)));
    c.fpr[12] = c.fpr[20];
    CallArgs(c, 0x0019BCE8 - 8, game::kRotateX, {rec + 64, game::kBaseMatrix});
    CallFrom(c, 0x0019BCF0 - 8, game::kChainBuild);
    CallArgs(c, 0x0019BD10 - 8, game::kEffectRecord, {4, 0x2700, 0x2700, 120, 120, 0x2700, 0x2700});
    const u32 entry = Lo(c, kV0);
    W32(rec + 248, entry);
    CallArgs(c, 0x0019BD20 - 8, game::kEffectSend, {entry});
    W32(rec + 244, 0xFFFFFFFF);
    W32(rec + 240, 0);
  }
  c.fpr[20] = f20;
  Set(c, kV0, a0 + 256);
}

// One frame of the overlay: a0 = held buttons, a1 = complement of the previous frame's. The terrain
// chain is kicked with last frame's matrices, the pad moves the camera, the matrices are rebuilt
// and the 2D layer drawn; v0 = -1 when SELECT closes the map, else 0. The rotation matrices P and
// Y, the product M and the vector V lie in the frame at sp+0x40, sp+0x80, sp+0xc0 and sp+0x100.
void F_0019BD58(lifted::Context& c) {
  const u32 held = Lo(c, kA0), previous_not = Lo(c, kA1);
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  u32 result = 0, rec = 0, counter = 0;
  {
    Frame frame(c, 448);
    const u32 sp = frame.Sp();
    const u32 rot_p = sp + 0x40, rot_y = sp + 0x80, m = sp + 0xC0, v = sp + 0x100;
    CallArgs(c, 0x0019BDA4 - 8, game::kFill, {sp, 0, 16});
    c.fpr[20] = 0;
    c.fpr[21] = 0;
    CallArgs(c, 0x0019BDB4 - 8, game::kModeSwitch, {0});
    CallArgs(c, 0x0019BDC4 - 8, game::kSync, {0});
    const u32 head = R32(game::kChainHead);
    if (head != 0) CallArgs(c, 0x0019BDD8 - 8, game::kKick, {head});
    const bool select = (held & 1) != 0;
    do {
      lifted::LoopHead(c, 0x0019BE20);
    } while ((R32(kD1Chcr) & 0x100) != 0);
    CallArgs(c, 0x0019BE48 - 8, game::kSync, {0});
    CallArgs(c, 0x0019BE50 - 8, game::kModeSwitch, {1});
    CallArgs(c, 0x0019BE5C - 8, game::kSync, {0});
    CallFrom(c, 0x0019BE64 - 8, game::kSoundRefresh);
    rec = R32(kStatePtr);
    bool moved = false;
    u32 dx = R32(sp), dy = R32(sp + 4), dz = R32(sp + 8);
    if ((held & 0x0400) != 0) {
      dz = FloatAdd(dz, k2);
      moved = true;
    }
    if ((held & 0x0800) != 0) {
      dz = FloatSub(dz, k2);
      moved = true;
    }
    if ((held & 0x2000) != 0) {
      if ((held & 0x10) != 0) {
        dy = FloatSub(dy, k6);
        moved = true;
      }
      if ((held & 0x40) != 0) {
        dy = FloatAdd(dy, k6);
        moved = true;
      }
      if ((held & 0x20) != 0) {
        dx = FloatAdd(dx, k6);
        moved = true;
      }
      if ((held & 0x80) != 0) {
        dx = FloatSub(dx, k6);
        moved = true;
      }
    } else {
      if ((held & 0x20) != 0) {
        c.fpr[20] = FloatAdd(c.fpr[20], R32(0x0043F7F8));
        moved = true;
      }
      if ((held & 0x80) != 0) {
        c.fpr[20] = FloatSub(c.fpr[20], R32(0x0043F7FC));
        moved = true;
      }
      if ((held & 0x10) != 0) {
        c.fpr[21] = FloatAdd(c.fpr[21], R32(0x0043F800));
        moved = true;
      }
      if ((held & 0x40) != 0) {
        c.fpr[21] = FloatSub(c.fpr[21], R32(0x0043F804));
        moved = true;
      }
    }
    W32(sp, dx);
    W32(sp + 4, dy);
    W32(sp + 8, dz);
    const i32 voice = RS32(rec + 244);
    if (moved && voice == -1) {
      CallArgs(c, 0x0019BF8C - 8, game::kPlayOther, {42, 50});
      W32(rec + 244, Lo(c, kV0));
    } else if (!moved && voice != -1) {
      CallArgs(c, 0x0019BFB0 - 8, game::kVoiceStop, {static_cast<u32>(voice), 0});
      W32(rec + 244, 0xFFFFFFFF);
    }
    u32 pitch = FloatAdd(R32(rec + 224), c.fpr[21]);
    if (FloatBelow(R32(0x0043F808), pitch)) pitch = FloatSub(pitch, R32(0x0043F80C));
    if (FloatBelow(pitch, R32(0x0043F810))) pitch = FloatAdd(R32(0x0043F814), pitch);
    W32(rec + 224, pitch);
    u32 yaw = FloatAdd(R32(rec + 228), c.fpr[20]);
    if (FloatBelow(R32(0x0043F808), yaw)) yaw = FloatSub(yaw, R32(0x0043F818));
    if (FloatBelow(yaw, R32(0x0043F810))) yaw = FloatAdd(R32(0x0043F81C), yaw);
    W32(rec + 228, yaw);
    c.fpr[12] = R32(rec + 224);
    CallArgs(c, 0x0019C06C - 8, game::kRotateX, {rot_p, game::kBaseMatrix});
    c.fpr[12] = R32(rec + 228);
    CallArgs(c, 0x0019C080 - 8, game::kRotateY, {rot_y, game::kBaseMatrix});
    CallArgs(c, 0x0019C094 - 8, game::kAdd, {rec + 208, rec + 208, sp});
    if (FloatBelow(k600, R32(rec + 216))) W32(rec + 216, k600);
    if (FloatBelow(R32(rec + 216), k20)) W32(rec + 216, k20);
    CallArgs(c, 0x0019C0E8 - 8, game::kTranslate, {m, rec + 64, rec + 208});
    CallArgs(c, 0x0019C0F8 - 8, game::kProduct, {m, m, rot_p});
    CallArgs(c, 0x0019C108 - 8, game::kProduct, {m, m, rot_y});
    CallArgs(c, 0x0019C11C - 8, game::kTransform, {v, m, rec + 192});
    CallArgs(c, 0x0019C130 - 8, game::kTranslate, {rec + 128, m, v});
    CallArgs(c, 0x0019C144 - 8, game::kProduct, {rec, game::kViewToScreen, rec + 128});
    CallArgs(c, 0x0019C154 - 8, game::kMatrixCopy, {game::kFrameWorldToScreen, rec});
    if (select && (previous_not & 1) != 0) {
      result = 0xFFFFFFFF;
      const i32 playing = RS32(rec + 244);
      if (playing != -1) {
        CallArgs(c, 0x0019C188 - 8, game::kVoiceStop, {static_cast<u32>(playing), 0});
        CallArgs(c, 0x0019C194 - 8, game::kEffectFree, {R32(rec + 248)});
      }
    }
    CallFrom(c, 0x0019C19C - 8, game::kMapLayer);
    counter = R32(rec + 240) + 1;
    W32(rec + 240, counter);
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
  Set(c, kV0, result);
  Set(c, kV1, counter);
  Set(c, kA0, rec);
}

// ============================================================================================
// The overlay's 2D layer
// ============================================================================================

namespace {

constexpr u64 kOverlaySheetTex0 = 0x2007EC0622C11580ull, kDigitSheetTex0 = 0x8007EC0622411180ull;
constexpr u64 kViewQuadTex0 = 0x8007E086213139C0ull;
constexpr u32 kMarkerLabels = 0x003EAED0, kViewQuadCorners = 0x00434990;
constexpr u32 kBarS0 = 0x3DC80000, kBarT0 = 0x3F780000, kBarT1 = 0x3F7A0000;

// One piece of a sheet at its natural size through the sprite blit, in the routine's colour.
void SheetBlit(Context& c, u32 sp, u32 ret, u32 x, u32 y, u32 w, u32 h, u32 u, u32 v, u64 tex0 = kOverlaySheetTex0) {
  PutArgs(c, {x, y, w, h});
  c.gpr[kT0] = tex0;
  Set(c, kT1, sp + 32);
  c.fpr[12] = u;
  c.fpr[13] = v;
  CallFrom(c, ret - 8, game::kSpriteBlit);
}

// A stretched piece sent directly: the corners at sp and the texture rectangle at [sp+304].
void DirectSprite(Context& c, u32 sp, u32 ret, u64 tex0) {
  PutArgs(c, {sp + 32, sp});
  c.gpr[kA2] = tex0;
  Set(c, kA3, R32(sp + 304));
  Set(c, kT0, 0x302B4000);
  CallFrom(c, ret - 8, game::kBlit);
}

void GsWait(Context& c, u32 ret) { CallArgs(c, ret - 8, game::kSync, {0, 0}); }

// The three-pass loop of one column piece: 8 x 8 marks at x = 24 from texels (228 + 8k, 212).
void ColumnMarks(Context& c, u32 sp, u32 head, u32 ret, u32 y) {
  for (u32 k = 0; k < 3; ++k) {
    lifted::LoopHead(c, head);
    SheetBlit(c, sp, ret, 24, y + 12 * k, 8, 8, FloatFromInt(228 + 8 * k), FloatFromInt(212));
  }
}

// One number readout block: three rows of `digits` digits from `x0`, rows 12 apart from `y0`, a
// minus bar (corners x_bar0/x_bar1, y_bar0/y_bar1 + 96 i, depth word at sp + depth, s1) before
// a negative value's digits.
struct Readout {
  struct {
    u32 digits, x0, y0;
  } rows;
  struct {
    u32 x0, y0, x1, y1, depth, s1;
  } bar;
  struct {
    u32 row, digit, power;
  } heads;
  struct {
    u32 bar, bar_wait, digit, row_wait;  // a wait of 0: no wait there
  } rets;
};

void ReadoutRows(Context& c, u32 sp, const Readout& r) {
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, r.heads.row);
    const u32 p = R32(sp + 312) + 4 * i;
    const i32 value = RS32(p);
    if (value < 0) {
      W32(p, 0u - static_cast<u32>(value));
      const u32 z = R32(sp + r.bar.depth);
      StoreFourWords(sp, r.bar.x0, r.bar.y0 + 96 * i, z, 16);
      StoreFourWords(sp + 16, r.bar.x1, r.bar.y1 + 96 * i, z, 16);
      StoreFourWords(sp + 48, kBarS0, kBarT0, r.bar.s1, kBarT1);
      DirectSprite(c, sp, r.rets.bar, kDigitSheetTex0);
      if (r.rets.bar_wait != 0) GsWait(c, r.rets.bar_wait);
    }
    for (u32 j = 0; j < r.rows.digits; ++j) {
      lifted::LoopHead(c, r.heads.digit);
      const u32 k = r.rows.digits - 1 - j;
      i32 divisor = 1;
      for (u32 m = 0; m < k; ++m) {
        lifted::LoopHead(c, r.heads.power);
        divisor *= 10;
      }
      const i32 digit = (RS32(p) / divisor) % 10;
      c.fpr[20] = k8;
      SheetBlit(c, sp, r.rets.digit, r.rows.x0 + 8 * j, r.rows.y0 + 12 * i, 8, 8,
                FloatMul(FloatFromInt(static_cast<u32>(digit)), c.fpr[20]), k248, kDigitSheetTex0);
    }
    if (r.rets.row_wait != 0) GsWait(c, r.rets.row_wait);
  }
}

}  // namespace

// The overlay's 2D layer, once per frame: title strip, left column, flag indicators, one of the
// two bar sets, the lower-left panel, the number readouts, the clamped number, the point labels
// and the view quad, over the sheets' pieces.
void F_0019C438(lifted::Context& c) {
  Frame frame(c, 544);
  const u32 sp = frame.Sp();
  W32(sp + 536, c.fpr[23]);
  W32(sp + 528, c.fpr[22]);
  W32(sp + 520, c.fpr[21]);
  W32(sp + 512, c.fpr[20]);
  // Phase 1: the entry.
  const i32 variant = RS8(R32(0x002BC058) + 40);
  W32(sp + 24, kSpriteZ);
  W32(sp + 8, kSpriteZ);
  const u32 rec = R32(kStatePtr);
  W32(sp + 32, 160);
  W32(sp + 36, 16);
  W32(sp + 40, 0);
  const i32 frames = RS32(rec + 240);
  const i32 r96 = frames % 96, r48 = frames % 48;
  const u32 pulse = static_cast<u32>(r96 < 48 ? 32 + 2 * r48 : 128 - 2 * r48);
  if (RS32(rec + 240) % 96 == 48) CallArgs(c, 0x0019C564 - 8, game::kSound, {41, 80});
  W32(sp + 44, 128);
  // Phase 2: the title strip.
  SheetBlit(c, sp, 0x0019C5BC, 16, 16, 84, 20, FloatFromInt(0), FloatFromInt(236));
  SheetBlit(c, sp, 0x0019C5F8, 100, 16, 28, 20, FloatFromInt(0), FloatFromInt(236));
  SheetBlit(c, sp, 0x0019C638, 128, 16, 28, 20, FloatFromInt(84), FloatFromInt(236));
  SheetBlit(c, sp, 0x0019C674, 156, 16, 28, 20, FloatFromInt(0), FloatFromInt(236));
  SheetBlit(c, sp, 0x0019C6B0, 184, 16, 28, 20, FloatFromInt(112), FloatFromInt(236));
  // Phase 3: the left-hand column.
  W32(sp + 44, 128);
  W32(sp + 36, 128);
  W32(sp + 32, 255);
  W32(sp + 40, 0);
  SheetBlit(c, sp, 0x0019C704, 16, 44, 136, 8, FloatFromInt(0), FloatFromInt(212));
  SheetBlit(c, sp, 0x0019C740, 16, 56, 8, 32, FloatFromInt(240), FloatFromInt(172));
  SheetBlit(c, sp, 0x0019C77C, 92, 56, 8, 32, FloatFromInt(248), FloatFromInt(172));
  W32(sp + 304, sp + 48);
  for (u32 i = 0; i < 10; ++i) W32(sp + 308 + 4 * i, sp + 128 + 16 * i);
  ColumnMarks(c, sp, 0x0019C7D8, 0x0019C818, 56);
  SheetBlit(c, sp, 0x0019C868, 16, 96, 92, 8, FloatFromInt(136), FloatFromInt(212));
  SheetBlit(c, sp, 0x0019C8AC, 16, 108, 8, 32, FloatFromInt(240), FloatFromInt(172));
  SheetBlit(c, sp, 0x0019C8EC, 92, 108, 8, 32, FloatFromInt(248), FloatFromInt(172));
  ColumnMarks(c, sp, 0x0019C8F8, 0x0019C938, 108);
  SheetBlit(c, sp, 0x0019C988, 16, 356, 120, 8, FloatFromInt(84), FloatFromInt(220));
  SheetBlit(c, sp, 0x0019C9CC, 16, 368, 8, 32, FloatFromInt(240), FloatFromInt(172));
  SheetBlit(c, sp, 0x0019CA0C, 92, 368, 8, 32, FloatFromInt(248), FloatFromInt(172));
  ColumnMarks(c, sp, 0x0019CA18, 0x0019CA58, 368);
  // Phase 4: the flag indicators, pulsing.
  if ((R8(game::kFlagByte) & 2) != 0) {
    const u32 v = R32(0x0043F820);
    W32(sp + 44, pulse);
    SheetBlit(c, sp, 0x0019CAB8, 516, 332, 108, 28, FloatFromInt(0), v);
    SheetBlit(c, sp, 0x0019CAF8, 516, 364, 108, 16, FloatFromInt(108), FloatFromInt(196));
  }
  if ((R8(game::kFlagByte) & 1) != 0) {
    const u32 v = R32(0x0043F824);
    W32(sp + 44, pulse);
    SheetBlit(c, sp, 0x0019CB40, 516, 388, 108, 28, FloatFromInt(0), v);
    SheetBlit(c, sp, 0x0019CB80, 516, 420, 108, 16, FloatFromInt(108), FloatFromInt(196));
  }
  W32(sp + 44, 128);
  // Phase 5: one of the two bar sets.
  if (variant != 0) {
    SheetBlit(c, sp, 0x0019CBD8, 216, 16, 48, 4, FloatFromInt(204), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CC18, 264, 16, 48, 4, FloatFromInt(206), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CC58, 312, 16, 48, 4, FloatFromInt(206), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CC90, 360, 16, 48, 4, FloatFromInt(206), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CCC8, 408, 16, 48, 4, FloatFromInt(206), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CD00, 456, 16, 44, 4, FloatFromInt(206), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CD3C, 500, 16, 28, 20, FloatFromInt(172), FloatFromInt(236));
    const u32 t0 = R32(0x0043F828);
    W32(sp + 20, 0x7A20);
    W32(sp + 4, 0x7980);
    W32(sp + 16, 0x9240);
    W32(sp + 0, 0x8D00);
    W32(sp + 8, kSpriteZ);
    W32(sp + 12, 16);
    W32(sp + 24, kSpriteZ);
    W32(sp + 28, 16);
    StoreFourWords(sp + 48, 0x3F3C0000, t0, 0x3F4B0000, kOne);
    DirectSprite(c, sp, 0x0019CDD4, kOverlaySheetTex0);
    SheetBlit(c, sp, 0x0019CE10, 612, 16, 12, 20, FloatFromInt(192), FloatFromInt(236));
    SheetBlit(c, sp, 0x0019CE4C, 204, 420, 20, 16, FloatFromInt(140), FloatFromInt(240));
    SheetBlit(c, sp, 0x0019CE88, 224, 420, 28, 16, FloatFromInt(144), FloatFromInt(240));
    SheetBlit(c, sp, 0x0019CEC0, 252, 432, 48, 4, FloatFromInt(206), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CEF8, 300, 432, 48, 4, FloatFromInt(206), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CF30, 348, 432, 48, 4, FloatFromInt(206), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CF68, 396, 432, 48, 4, FloatFromInt(206), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CFA0, 444, 432, 48, 4, FloatFromInt(206), FloatFromInt(248));
    SheetBlit(c, sp, 0x0019CFD8, 492, 432, 20, 4, FloatFromInt(236), FloatFromInt(248));
    c.fpr[20] = FloatFromInt(248);
    c.fpr[21] = FloatFromInt(206);
    c.fpr[22] = FloatFromInt(236);
    c.fpr[23] = FloatFromInt(240);
  } else {
    c.fpr[20] = FloatFromInt(236);
    c.fpr[21] = FloatFromInt(212);
    c.fpr[22] = FloatFromInt(204);
    SheetBlit(c, sp, 0x0019D030, 216, 16, 44, 12, c.fpr[22], c.fpr[20]);
    for (u32 k = 0; k < 11; ++k) {
      const bool last = k == 10;
      SheetBlit(c, sp, 0x0019D068 + 0x38 * k, 260 + 32 * k, 16, last ? 44 : 32, 12, c.fpr[21], c.fpr[20]);
    }
    SheetBlit(c, sp, 0x0019D2D0, 204, 424, 44, 12, c.fpr[22], c.fpr[20]);
    for (u32 k = 0; k < 7; ++k)
      SheetBlit(c, sp, 0x0019D308 + 0x38 * k, 248 + 32 * k, 424, 32, 12, c.fpr[21], c.fpr[20]);
    SheetBlit(c, sp, 0x0019D494, 472, 424, 40, 12, FloatFromInt(216), c.fpr[20]);
  }
  // Phase 6: the lower-left panel, then the number readouts.
  GsWait(c, 0x0019D4A0);
  c.fpr[20] = FloatFromInt(220);
  SheetBlit(c, sp, 0x0019D4E4, 16, 408, 184, 8, FloatFromInt(0), FloatFromInt(228));
  c.fpr[21] = FloatFromInt(208);
  SheetBlit(c, sp, 0x0019D528, 68, 420, 48, 16, FloatFromInt(204), c.fpr[20]);
  W32(sp + 292, 0x00FF0000);
  SheetBlit(c, sp, 0x0019D56C, 116, 420, 36, 16, c.fpr[21], c.fpr[20]);
  SheetBlit(c, sp, 0x0019D5A4, 152, 420, 48, 16, c.fpr[21], c.fpr[20]);
  W32(sp + 292, R32(sp + 292) | 0xFFF0);
  GsWait(c, 0x0019D5BC);
  {
    W32(sp + 288, IntFromFloat(FloatAdd(R32(0x002C2B98), R32(0x0043F82C))));
    i32 n = RS32(sp + 288);
    if (!(n < 1000)) n = 999;
    W32(sp + 288, static_cast<u32>(n));
    if (n < -99) n = -99;
    W32(sp + 288, static_cast<u32>(n));
  }
  CallArgs(c, 0x0019D614 - 8, game::kTransposeRoutine, {sp + 64, R32(kStatePtr) + 128});
  CallArgs(c, 0x0019D628 - 8, game::kTransform, {R32(sp + 308), sp + 64, R32(kStatePtr) + 176});
  W32(sp + 128, FloatNeg(R32(sp + 128)));
  W32(sp + 136, FloatNeg(R32(sp + 136)));
  CallArgs(c, 0x0019D64C - 8, game::kToInt, {R32(sp + 312), R32(sp + 308)});
  ReadoutRows(c, sp,
              {{6, 44, 56},
               {0x6E50, 0x7AD0, 0x6EB0, 0x7AE0, 292, 0x3DD00000},
               {0x0019D650, 0x0019D748, 0x0019D758},
               {0x0019D70C, 0x0019D718, 0x0019D7DC, 0}});
  CallArgs(c, 0x0019D808 - 8, game::kToInt, {R32(sp + 312), game::kFirstPlayer});
  const u32 y = R32(sp + 148);
  W32(sp + 296, 0x00FF0000);
  W32(sp + 296, 0x00FFFFF0);
  W32(sp + 148, 0u - y);
  ReadoutRows(c, sp,
              {{6, 44, 368},
               {0x6E50, 0x8490, 0x6EB0, 0x84B0, 296, 0x3DD80000},
               {0x0019D828, 0x0019D920, 0x0019D930},
               {0x0019D8E4, 0x0019D8F0, 0x0019D9B4, 0}});
  W32(sp + 300, 0x00FF0000);
  c.fpr[12] = R32(0x0043F830);
  CallArgs(c, 0x0019D9EC - 8, game::kScale, {R32(sp + 308), R32(kStatePtr) + 224});
  W32(sp + 300, R32(sp + 300) | 0xFFF0);
  CallArgs(c, 0x0019DA04 - 8, game::kToInt, {R32(sp + 312), R32(sp + 308)});
  ReadoutRows(c, sp,
              {{3, 68, 108},
               {0x6FD0, 0x7C70, 0x7030, 0x7C80, 300, 0x3DD00000},
               {0x0019DA08, 0x0019DAF8, 0x0019DB10},
               {0x0019DACC, 0, 0x0019DB90, 0x0019DBA4}});
  // Phase 7a: the clamped number.
  {
    const i32 n = RS32(sp + 288);
    u32 first = 2;
    if (n < 0) {
      StoreFourWords(sp, 0x6D00, 0x8650, 0x00FFFFF0, 16);
      StoreFourWords(sp + 16, 0x6DB0, 0x8670, 0x00FFFFF0, 16);
      StoreFourWords(sp + 48, kBarS0, kBarT0, 0x3DD00000, kBarT0);
      W32(sp + 288, 0u - static_cast<u32>(n));
      DirectSprite(c, sp, 0x0019DC5C, kDigitSheetTex0);
      first = 1;
    }
    c.fpr[20] = k12;
    for (u32 i = first + 1; i-- > 0;) {
      lifted::LoopHead(c, 0x0019DC88);
      i32 d = 1;
      for (u32 m = 0; m < i; ++m) {
        lifted::LoopHead(c, 0x0019DCA0);
        d *= 10;
      }
      const i32 digit = (RS32(sp + 288) / d) % 10;
      SheetBlit(c, sp, 0x0019DD28, 40 - 12 * i, 421, 12, 14, FloatMul(FloatFromInt(static_cast<u32>(digit)), c.fpr[20]),
                FloatFromInt(224), kDigitSheetTex0);
    }
    SheetBlit(c, sp, 0x0019DD70, 52, 421, 12, 14, FloatFromInt(120), FloatFromInt(224), kDigitSheetTex0);
  }
  // Phase 7b: the point labels.
  GsWait(c, 0x0019DD7C);
  CallArgs(c, 0x0019DD94 - 8, game::kPointLabel, {game::kFirstPlayer, sp + 32, R32(kMarkerLabels)});
  if ((R8(game::kFlagByte) & 2) != 0 && RS32(game::kMarkerCount) > 0) {
    i32 i = 0;
    do {
      lifted::LoopHead(c, 0x0019DDD0);
      const u32 marker = game::kMarkers3EAF50 + 32 * static_cast<u32>(i);
      if (RS8(marker + 1) != 0) {
        const i32 kind = RS8(marker);
        CallArgs(c, 0x0019DDF4 - 8, game::kPointLabel,
                 {marker + 16, sp + 32, R32(kMarkerLabels + 4 * static_cast<u32>(kind))});
      }
      ++i;
    } while (i < RS32(game::kMarkerCount));
  }
  // Phase 7c: the view quad.
  for (u32 k = 0; k < 64; k += 8) W64(sp + 160 + k, R64(kViewQuadCorners + k));
  for (u32 k = 3; k <= 6; ++k) {
    const u32 corner = R32(sp + 304 + 4 * k);
    CallArgs(c, 0x0019DE68 + 0x14 * (k - 3) - 8, game::kPointTransform, {corner, R32(kStatePtr) + 128, corner});
  }
  for (u32 k = 3; k <= 6; ++k) {
    CallArgs(c, 0x0019DEB0 + 0xC * (k - 3) - 8, game::kToInt, {R32(sp + 304 + 4 * (k + 4)), R32(sp + 304 + 4 * k)});
  }
  for (u32 a = sp + 224; a < sp + 288; a += 16) {
    const i32 x = RS32(a), y2 = RS32(a + 4);
    W32(a, static_cast<u32>(x / 2 + 560));
    W32(a + 4, static_cast<u32>(y2 / 4 + 40));
  }
  W32(sp + 44, 128);
  W32(sp + 32, 128);
  W32(sp + 36, 128);
  W32(sp + 40, 128);
  W32(sp + 56, R32(0x0043F834));
  W32(sp + 48, R32(0x0043F838));
  W32(sp + 60, 0x3EA00000);
  W32(sp + 52, 0);
  PutArgs(c, {sp + 32, R32(sp + 332)});
  c.gpr[kA2] = kViewQuadTex0;
  Set(c, kA3, R32(sp + 304));
  CallFrom(c, 0x0019E004 - 8, game::kViewQuad);
  // Phase 8: the exit.
  c.fpr[23] = R32(sp + 536);
  c.fpr[22] = R32(sp + 528);
  c.fpr[21] = R32(sp + 520);
  c.fpr[20] = R32(sp + 512);
}

// ============================================================================================
// Terrain block cylinder test
// ============================================================================================

// a0 = terrain block record, a1 = point: v0 = 0 inside the block's widened cylinder, else 1.
void F_0019E048(lifted::Context& c) {
  const u32 record = Lo(c, kA0), point = Lo(c, kA1);
  const u32 block = R32(record + 192);
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x0019E070 - 8, game::kVectorSub, {sp, point, block + 16});
  W32(sp + 12, kOne);
  const u32 y = R32(point + 4);
  const u32 r = FloatAdd(R32(block + 52), k30);
  const u32 dz = R32(sp + 8), dx = R32(sp);
  const u32 d2 = FloatAdd(FloatMul(dz, dz), FloatMul(dx, dx));
  const u32 r2 = FloatMul(r, r);
  const u32 top = FloatAdd(R32(record + 332), k10);
  u32 result = 1;
  if (FloatBelow(y, top)) {
    const u32 bottom = FloatSub(R32(record + 328), k10);
    if (FloatBelow(bottom, y) && FloatBelow(d2, r2)) result = 0;
  }
  Set(c, kV0, result);
  Set(c, kV1, block);
}

// ============================================================================================
// The area-map draw chain
// ============================================================================================

namespace {

// The link step: the first linked segment becomes the chain head; the previous record's closing
// slot gets a NEXT tag naming this one.
void LinkSegment(u32 flag, u32 previous, u32 record) {
  if (R32(flag) != 0) {
    const u32 segment = R32(record + 284);
    W32(flag, 0);
    W32(game::kChainHead, segment);
  }
  if (previous != 0) {
    const u32 slot = R32(previous + 288);
    W32(slot, 0x20000000);
    W32(slot + 4, R32(record + 284));
    W32(slot + 12, 0);
    W32(slot + 8, 0);
  }
}

// 16 bytes from any byte address, all read before any is stored.
void CopyBytes16(u32 to, u32 from) {
  u8 bytes[16];
  for (u32 k = 0; k < 16; ++k) bytes[k] = static_cast<u8>(R8(from + k));
  for (u32 k = 0; k < 16; ++k) W8(to + k, bytes[k]);
}

u64 FogColour(u32 fog) {
  const u64 g = S32(R32(fog + 4)), b = S32(R32(fog + 8)), r = S32(R32(fog));
  return r | g << 8 | b << 16;
}

// The head's first quadwords: the projection matrix by reference and the matrix UNPACK.
void HeadStart(u32 p) {
  StoreFourWords(p, 0x10000001, 0, 0, 0);
  StoreFourWords(p + 0x10, 0, 0, 0, 0x6C040000);
  StoreFourWords(p + 0x20, 0x30000004, game::kFrameWorldToScreen, 0, 0);
  StoreFourWords(p + 0x30, 0x10000009, 0, 0, 0);
  StoreFourWords(p + 0x40, 0, 0, 0, 0x6C08000C);
}

// The head's light part: the light word and bytes 0-31 of the record's four timed entries.
void HeadLights(u32 p, u32 record) {
  StoreFourWords(p + 0x140, 0x1000000A, 0, 0, 0);
  StoreFourWords(p + 0x150, 0, 0, 0, 0x6C090040);
  W32(p + 0x160, 0);
  W32(p + 0x164, 0);
  W32(p + 0x168, 0);
  W32(p + 0x16C, R32(record + 296));
  for (u32 k = 0; k < 4; ++k) CopyBytes16(p + 0x170 + 16 * k, game::kTimedEntries + 128 * R8(record + 300 + k));
  for (u32 k = 0; k < 4; ++k) CopyBytes16(p + 0x1B0 + 16 * k, game::kTimedEntries + 16 + 128 * R8(record + 300 + k));
}

// The fog block of a stage object: through its terrain block index.
u32 ObjectFog(u32 record) {
  const u32 table = R32(game::kObjectTableWord);
  const u32 block = R32(table + 384 * R16(record + 280) + 192);
  return R32(block + 44);
}

}  // namespace

// Links the segments of the shown terrain blocks and of the stage objects into one VIF1 chain,
// rewriting each segment's head; the chain head word names the first.
void F_0019E108(lifted::Context& c) {
  const u32 blocks = R16(R32(game::kStageData));
  Frame frame(c, 0x140);
  const u32 sp = frame.Sp();
  const u32 flag = sp + 0x90;
  W32(flag, 1);
  CallArgs(c, 0x0019E15C - 8, game::kCopyQuadword, {sp + 0x80, game::kFirstPlayer});
  const u32 table = R32(game::kObjectTableWord);
  W32(game::kChainHead, 0);
  u32 previous = 0;
  if (blocks != 0) {
    u32 i = 0, record = table;
    do {
      lifted::LoopHead(c, 0x0019E188);
      if ((R16(record + 170) & 0x42) == 0 && ((R8(game::kBitmap + (i >> 3)) >> (i & 7)) & 1) != 0 &&
          (R16(record + 2) & 1) == 0) {
        LinkSegment(flag, previous, record);
        const u32 p = R32(record + 284);
        const u32 fog = R32(R32(record + 192) + 44);
        HeadStart(p);
        StoreFourWords(p + 0xD0, 0x10000002, 0, 0, 0);
        StoreFourWords(p + 0xE0, 0, 0, 0, 0x6C010014);
        CopyBytes16(p + 0xF0, fog + 16);
        StoreFourWords(p + 0x100, 0x10000003, 0, 0, 0);
        StoreFourWords(p + 0x110, 0, 0, 0, 0x6C020015);
        W32(p + 0x120, 0x8001);
        W32(p + 0x128, 14);
        W32(p + 0x12C, 0);
        W32(p + 0x124, 0x10004000);
        W32(p + 0x138, 61);
        W32(p + 0x13C, 0);
        W64(p + 0x130, FogColour(fog));
        HeadLights(p, record);
        previous = record;
      }
      ++i;
      record += 384;
    } while (static_cast<i32>(i) < static_cast<i32>(blocks));
  }
  i32 count = RS32(game::kMachineCount);
  u32 result = static_cast<u32>(count);
  if (count >= 1) {
    i32 i = 0;
    do {
      lifted::LoopHead(c, 0x0019E630);
      const u32 record = game::kMachines + 384 * static_cast<u32>(i);
      if ((R16(record + 2) & 1) == 0) {
        LinkSegment(flag, previous, record);
        const u32 p = R32(record + 284);
        HeadStart(p);
        for (u32 half = 0; half < 2; ++half) {
          for (u32 q = 0; q < 4; ++q) LoadVf(c, 16 + q, sp + 0x40 * half + 16 * q);
          for (u32 q = 0; q < 4; ++q) StoreVf(c, 16 + q, p + 0x50 + 0x40 * half + 16 * q);
        }
        const u32 fog = ObjectFog(record);
        StoreFourWords(p + 0xD0, 0x10000002, 0, 0, 0);
        StoreFourWords(p + 0xE0, 0, 0, 0, 0x6C010014);
        CopyBytes16(p + 0xF0, fog + 16);
        const u32 fog_again = ObjectFog(record);
        StoreFourWords(p + 0x100, 0x10000003, 0, 0, 0);
        StoreFourWords(p + 0x110, 0, 0, 0, 0x6C020015);
        W32(p + 0x124, 0x10004000);
        W32(p + 0x120, 0x8001);
        W32(p + 0x128, 14);
        W32(p + 0x12C, 0);
        W64(p + 0x130, FogColour(fog_again));
        W32(p + 0x138, 61);
        W32(p + 0x13C, 0);
        HeadLights(p, record);
        previous = record;
        for (u32 k = 0; k < 6; ++k) {
          const u32 model = game::kFurtherMachines + 768 * k + 384 * static_cast<u32>(i);
          if (R16(model + 4) == 0) continue;
          const u32 head = 0x0019EAF8 + (k == 0 ? 0 : 0x40 + 0x48 * (k - 1));
          u32 j = 0, parts = R32(model + 160);
          for (;;) {
            lifted::LoopHead(c, head);
            CallArgs(c, head + 0x14 - 8, game::kMatrixCopy, {parts + 256 * j, parts + 256 * j + 64});
            ++j;
            if (j >= R16(model + 4)) break;
            parts = R32(model + 160);
          }
        }
      }
      ++i;
      count = RS32(game::kMachineCount);
    } while (i < count);
    result = 0;
  }
  if (previous != 0) {
    const u32 end = R32(previous + 288);
    W32(end, 0x70000000);
    W32(end + 12, 0);
    W32(end + 4, 0);
    W32(end + 8, 0);
    result = end;
  }
  Set(c, kV0, result);
}

// ============================================================================================
// Textured sprite blit and splash picture blit
// ============================================================================================

// A rectangle at the texture's natural size: (a0, a1) w a2 x h a3, texel (f12, f13), TEX0 t0,
// colour t1.
void F_0019ECE0(lifted::Context& c) {
  const u32 u = c.fpr[12], v = c.fpr[13];
  const u32 s1 = FloatDiv(FloatAdd(u, FloatFromInt(Lo(c, kA2))), k255);
  const u32 t1 = FloatDiv(FloatAdd(v, FloatFromInt(Lo(c, kA3))), k255);
  SpriteToBlit(c, 0x0019EDD4, FloatDiv(u, k255), FloatDiv(v, k255), s1, t1);
}

// The same rectangle with the source corners given: (f12, f13) top-left, (f14, f15) bottom-right.
void F_0019EDE0(lifted::Context& c) {
  SpriteToBlit(c, 0x0019EEB8, FloatDiv(c.fpr[12], k255), FloatDiv(c.fpr[13], k255), FloatDiv(c.fpr[14], k255),
               FloatDiv(c.fpr[15], k255));
}

// ============================================================================================
// Small-font text line
// ============================================================================================

// a0 = x, a1 = y (448-line pixels), a2 = colour, a3 = text.
void F_0019F118(lifted::Context& c) {
  const u32 x = Lo(c, kA0), y = Lo(c, kA1), colour = Lo(c, kA2), text = Lo(c, kA3);
  const u32 f20 = c.fpr[20];
  {
    Frame frame(c, 112);
    W32(frame.Sp() + 96, f20);
    SmallFontLine(c, x, y, colour, text, 0x0019F160, 0x0019F230, 0x0043F840);
  }
  c.fpr[20] = f20;
}

// a0 = world-space point (one quadword), a1 = colour, a2 = text: the point projected, a leader
// line up and to the right of it and the text at the line's end, each only near the screen.
void F_0019EEC8(lifted::Context& c) {
  const u32 point = Lo(c, kA0), colour = Lo(c, kA1), text = Lo(c, kA2);
  const u32 f20 = c.fpr[20];
  {
    Frame frame(c, 176);
    const u32 sp = frame.Sp();
    W32(sp + 160, f20);
    CallSites sites(game::kPointLabel + 8);
    CallArgs(c, sites.Next(), game::kCopyQuadword, {sp + 48, point});
    W32(sp + 60, kOne);
    // game::kProject: world point to screen
    CallArgs(c, sites.Next(), game::kProject, {sp + 48, sp});
    // game::kCopyQuad: the second entry of the quadword copy
    CallArgs(c, sites.Next(), game::kCopyQuad, {sp + 16, sp});
    CallArgs(c, sites.Next(), game::kCopyQuad, {sp + 32, sp});
    const i32 z = RS32(sp + 8);
    if (z <= 0xFFFFF0 && z >= 0) {
      W32(sp + 24, 0xFFFFFA);
      W32(sp + 28, 16);
      W32(sp + 32, R32(sp + 32) + 512);
      W32(sp + 36, R32(sp + 36) - 256);
      W32(sp + 40, 0xFFFFFA);
      W32(sp + 44, 16);
      const u32 lx = R32(sp + 16), ly = R32(sp + 20);
      if (lx - 0x6A00 <= 0x9400 - 0x6A00 && ly - 0x7900 <= 0x8900 - 0x7900) {
        // game::kLine: two-vertex untextured primitive
        CallArgs(c, 0x0019EFB8 - 8, game::kLine, {colour, sp + 16, 0x2020C000});
      }
      const i32 px = RS32(sp + 0) >> 4;
      const i32 py = static_cast<i32>(static_cast<u32>(RS32(sp + 4) >> 4) * 2 - 3872);
      if (px >= 1056 && px <= 2336 && py >= -184 && py <= 488) {
        SmallFontLine(c, static_cast<u32>(px) - 1696, static_cast<u32>(py) - 40, colour, text, 0x0019F010, 0x0019F0E0,
                      0x0043F83C);
      }
    }
  }
  c.fpr[20] = f20;
}

// ============================================================================================
// Empty entries and the eased 2D point step
// ============================================================================================

void F_0019F268(lifted::Context&) {}
void F_0019F270(lifted::Context&) {}
void F_0019F278(lifted::Context&) {}
void F_0019F280(lifted::Context&) {}
void F_0019F8A8(lifted::Context&) {}
void F_001A0000(lifted::Context&) {}

// a0 = the eased point record: the current point between start and end along a sine by step.
void F_0019F288(lifted::Context& c) {
  const u32 point = Lo(c, kA0);
  const u32 saved[4] = {c.fpr[20], c.fpr[21], c.fpr[22], c.fpr[23]};
  {
    Frame frame(c, 64);
    for (u32 k = 0; k < 4; ++k) W32(frame.Sp() + 32 + 8 * k, saved[k]);
    const i32 step = RS32(point + 24), steps = RS32(point + 28);
    if (step < steps) {
      c.fpr[12] = FloatDiv(FloatMul(FloatFromInt(static_cast<u32>(step)), R32(0x0043F844)),
                           FloatFromInt(static_cast<u32>(steps)));
      CallFrom(c, 0x0019F320 - 8, game::kSine);
      const u32 s = c.fpr[0];
      const u32 sy = FloatFromInt(R32(point + 4)), ey = FloatFromInt(R32(point + 12));
      W32(point + 20, IntFromFloat(FloatAdd(sy, FloatMul(s, FloatSub(ey, sy)))));
      const u32 sx = FloatFromInt(R32(point)), ex = FloatFromInt(R32(point + 8));
      W32(point + 16, IntFromFloat(FloatAdd(sx, FloatMul(s, FloatSub(ex, sx)))));
    } else {
      W32(point + 16, R32(point + 8));
      W32(point + 20, R32(point + 12));
    }
  }
  for (u32 k = 0; k < 4; ++k) c.fpr[20 + k] = saved[k];
}

// ============================================================================================
// Positional sound volume, pan and pitch
// ============================================================================================

// a0, a1 = the two positions, a2 = base volume, a3 = the placement record, f12 = audible range.
void F_0019F360(lifted::Context& c) {
  const u32 from = Lo(c, kA0), to = Lo(c, kA1), base = Lo(c, kA2), place = Lo(c, kA3);
  const u32 f20 = c.fpr[20];
  i32 volume = static_cast<i32>(base);
  u32 v1 = static_cast<u32>(-8191);
  {
    Frame frame(c, 160);
    W32(frame.Sp() + 144, f20);
    const i32 range = static_cast<i32>(IntFromFloat(c.fpr[12]));
    const u32 old = R32(place + 12);
    CallArgs(c, 0x0019F3AC - 8, game::kDistance, {from, to});
    const u32 now = IntFromFloat(FloatMul(c.fpr[0], k1000));
    CallArgs(c, 0x0019F3CC - 8, game::kDistance, {from, to});
    const i32 dist = static_cast<i32>(IntFromFloat(c.fpr[0]));
    c.fpr[20] = R32(game::kViewMode) == 2 ? R32(0x003C35A4) : R32(0x002B60A4 + 256 * R32(game::kCurrentPlayer));
    CallArgs(c, 0x0019F414 - 8, game::kHeadingTo, {from, to});
    u32 r = FloatMul(FloatSub(c.fpr[0], c.fpr[20]), R32(0x0043F848));
    if (FloatBelow(k360, r)) r = FloatSub(r, k360);
    if (FloatBelow(r, 0)) r = FloatAdd(r, k360);
    u32 p = FloatAdd(FloatDiv(FloatMul(FloatSub(r, k180), k63), k90), k63);
    if (FloatBelow(k127, p)) p = FloatSub(k255, p);
    if (FloatBelow(k108, p)) p = k108;
    if (FloatBelow(p, 0)) p = FloatNeg(p);
    if (FloatBelow(p, k20)) p = k20;
    const u32 pan = IntFromFloat(p);
    const i32 delta = static_cast<i32>((old - now) * 2);
    const i32 q = delta / 3;
    i32 pitch = 0;
    if (delta < 3) {
      pitch = q < -8191 ? -8191 : q;
    } else {
      pitch = q < 0x6000 ? q / 3 : 8191;
    }
    if (range < 11) {
    } else if (dist >= range) {
      volume = 0;
    } else if (dist < 10) {
    } else {
      const u32 product = static_cast<u32>(dist - 10) * static_cast<u32>(volume);
      volume = static_cast<i32>(static_cast<u32>(volume) -
                                static_cast<u32>(static_cast<i32>(product) / (range - 10)));
      if (volume < 0) volume = 0;
      v1 = 1;
    }
    W32(place + 12, now);
    W32(place + 4, pan);
    W32(place + 8, static_cast<u32>(pitch));
    W32(place, static_cast<u32>(volume));
  }
  c.fpr[20] = f20;
  Set(c, kV0, static_cast<u32>(volume));
  Set(c, kV1, v1);
}

// ============================================================================================
// Text printer with uploaded font glyphs
// ============================================================================================

namespace {

constexpr u32 kFontCodes = 0x004413F0;
constexpr u32 kGlyphZ = 0x0124F800;
constexpr u32 kGlyphBlock = 0x3B20, kTableBlock = 0x3FFC;

// The upload of the 16 x 16 colour table from table to the colour-table block through the
// transfer record at sp, then the wait at head; its three calls from first, first + 8 and
// first + 16.
void ColourTableUpload(Context& c, u32 first, u32 sp, u32 table, u32 head) {
  CallArgs(c, first, game::kFillUpload, {sp, kTableBlock, 1, 0, 0, 0, 16, 16});
  CallArgs(c, first + 8, game::kFlushCache, {0});
  CallArgs(c, first + 16, game::kRunLoadImage, {sp, table});
  WaitGifIdle(c, head);
}

// A formatter: the value(s) printed with format into the print buffer, then the printer at
// (a0, a1) with the buffer; with swap the print gets a3 first and a2 second.
void Formatter(Context& c, u32 entry, u32 format, bool swap) {
  const u32 x = Lo(c, kA0), y = Lo(c, kA1);
  {
    Frame frame(c, 64);
    const u32 sp = frame.Sp();
    W64(sp + 0, c.gpr[lifted::kS0]);
    W64(sp + 16, c.gpr[lifted::kS1]);
    W64(sp + 32, c.gpr[lifted::kS2]);
    W64(sp + 48, c.gpr[kRa]);
    const u64 a2 = c.gpr[kA2], a3 = c.gpr[kA3];
    PutArgs(c, {game::kPrintBuffer, format});
    if (swap) {
      c.gpr[kA2] = a3;
      c.gpr[kA3] = a2;
    }
    CallFrom(c, entry + 8, game::kSprintf);
  }
  PutArgs(c, {x, y, game::kPrintBuffer});
  lifted::TailCall(c, game::kPrinter);
}

// One glyph after its upload: the texture flush, the corners of a w x h sprite at the pen, and
// the sprite with the texture set-up.
void DrawGlyph(Context& c, u32 sp, u32 x, u32 y, u32 w, u32 h, u64 tex0, u32 flush_ret, u32 sprite_ret) {
  CallFrom(c, flush_ret - 8, game::kTexFlush);
  W32(sp, x * 16 + kScreenX);
  W32(sp + 4, y * 16 + kScreenY);
  W32(sp + 8, kGlyphZ);
  W32(sp + 16, (x + w) * 16 + kScreenX);
  W32(sp + 20, (y + h) * 16 + kScreenY);
  W32(sp + 24, kGlyphZ);
  PutArgs(c, {game::kPrinterColour, sp});
  c.gpr[kA2] = tex0;
  Set(c, kA3, sp + 32);
  Set(c, kT0, 0x306B4000);
  c.gpr[kT1] = 1;
  CallFrom(c, sprite_ret - 8, game::kSetUpSprite);
}

}  // namespace

// The state words reset; v0 = 9999.
void F_0019F5E0(lifted::Context& c) {
  W32(0x00441404, 0);
  W32(0x00440A74, 9999);
  W32(0x00441408, 0);
  Set(c, kV0, 9999);
}

// a0 = font data: the load buffer filled from disc file 6 with its pictures uploaded, then the
// font pointers set.
void F_0019F5F8(lifted::Context& c) {
  const u32 font = Lo(c, kA0);
  Frame frame(c, 32);
  CallArgs(c, game::kFontLoad + 8, game::kFileRead, {6, R32(game::kLoadBufferWord), 1});
  CallFrom(c, game::kFontLoad + 16, game::kReadWait);
  W32(game::kFontBank, font);
  W32(0x00441408, 0);
  W32(kFontCodes, font + 0x108C00);
}

// a0 = glyph image, a1 = colour table, a2 = flags (bit 4: 24 texels wide, else 16; bit 0: the
// colour table too): the image to the glyph block, the table with waits around it.
void F_0019F648(lifted::Context& c) {
  const u32 image = Lo(c, kA0), table = Lo(c, kA1), flags = Lo(c, kA2);
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x0019F698 - 8, game::kFillUpload, {sp, kGlyphBlock, 0, 0x13, 0, 0, (flags & 0x10) != 0 ? 24u : 16u, 24});
  CallArgs(c, 0x0019F6A0 - 8, game::kFlushCache, {0});
  CallArgs(c, 0x0019F6AC - 8, game::kRunLoadImage, {sp, image});
  if ((flags & 1) != 0) {
    WaitGifIdle(c, 0x0019F6C8);
    ColourTableUpload(c, game::kGlyphUpload + 8, sp, table, 0x0019F738);
  }
}

// a0 = glyph number, a1 nonzero: colour table A too. The 16 x 16 glyph to the glyph block, then
// a wait; the table with a wait after it.
void F_0019F778(lifted::Context& c) {
  const u32 glyph = Lo(c, kA0);
  const bool with_table = c.gpr[kA1] != 0;
  Frame frame(c, 144);
  const u32 sp = frame.Sp();
  CallSites sites(game::kSmallUpload + 8);
  CallArgs(c, sites.At(0), game::kFillUpload, {sp, kGlyphBlock, 0, 0x13, 0, 0, 16, 16});
  CallArgs(c, sites.At(1), game::kFlushCache, {0});
  CallArgs(c, sites.At(2), game::kRunLoadImage, {sp, R32(game::kFontBank) + 0xBA000 + 256 * glyph});
  WaitGifIdle(c, 0x0019F7F0);
  if (with_table) ColourTableUpload(c, sites.At(3), sp, R32(game::kFontBank), 0x0019F868);
}

// a0 = x, a1 = y, a2 = value (a3 = value 1 for the two-value forms): formatted into the print
// buffer and printed.
void F_0019F8B0(lifted::Context& c) { Formatter(c, 0x0019F8B0, 0x00440A78, false); }
void F_0019F908(lifted::Context& c) { Formatter(c, 0x0019F908, 0x00440A80, false); }
void F_0019F960(lifted::Context& c) { Formatter(c, 0x0019F960, 0x004349D0, true); }
void F_0019F9C8(lifted::Context& c) { Formatter(c, 0x0019F9C8, 0x004349E0, true); }

// a0 = x (pixels), a1 = y (frame lines), a2 = text: each glyph uploaded and drawn in turn, with
// the colour, line, lookup and size codes of the text.
void F_0019FA30(lifted::Context& c) {
  u32 x = Lo(c, kA0), y = Lo(c, kA1), p = Lo(c, kA2);
  Frame frame(c, 256);
  const u32 sp = frame.Sp();
  W32(sp + 80, x);
  CallArgs(c, 0x0019FA88 - 8, game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
  StoreFourWords(game::kPrinterColour, 112, 112, 112, 128);
  W32(sp + 84, 255);
  StoreFourWords(sp + 32, 0, 0, 0x3F400000, 0x3F400000);
  W32(sp + 88, 0);
  W32(sp + 92, 0);
  W32(sp + 12, 0);
  W32(sp + 28, 0);
  for (;;) {
    lifted::LoopHead(c, 0x0019FAF0);
    const u32 ch = R8(p);
    if (ch == 0) break;
    if (ch >= 0x80) {
      const u32 second = R8(p + 1);
      u32 glyph = 0;
      if (R32(sp + 88) != 0) {
        const u32 list = R32(kFontCodes) + 0x8000;
        glyph = 1259;
        for (u32 v = 0; v < 1259; ++v) {
          if (v != 0) lifted::LoopHead(c, 0x0019FB7C);
          if (R8(list + 2 * v) == second && R8(list + 2 * v + 1) == ch) {
            glyph = v;
            break;
          }
        }
      } else {
        const u32 entry = R32(kFontCodes) + 2 * ((ch & 0x7F) * 128 + (second & 0x7F));
        glyph = R8(entry + 1) * 42 + R8(entry);
      }
      if (R32(sp + 92) != 0) {
        const u32 v = R32(0x0043F84C);
        StoreFourWords(sp + 32, 0, v, v, 0);
        CallArgs(c, 0x0019FF14 - 8, game::kSmallUpload, {glyph, 1});
        DrawGlyph(c, sp, x, y, 15, 8, 0x4007FF8511307B20ull, 0x0019FF1C, 0x0019FF84);
        x += 16;
      } else {
        const u32 kind = R32(sp + 84);
        W32(sp + 84, 16);
        const u32 bank = R32(game::kFontBank);
        CallArgs(c, 0x0019FE30 - 8, game::kGlyphUpload,
                 {bank + 0x800 + 576 * glyph, bank, 0x10u + (kind != 16 ? 1u : 0u)});
        DrawGlyph(c, sp, x, y, 24, 12, 0x4007FF8555307B20ull, 0x0019FE38, 0x0019FEA0);
        x += 24;
      }
      p += 2;
      continue;
    }
    u32 n = 0xFFFFFFFF;
    if (ch >= 48 && ch <= 57) n = ch - 48;
    if (ch >= 65 && ch <= 90) n = ch - 55;
    if (ch >= 97 && ch <= 122) n = ch - 61;
    if (n != 0xFFFFFFFF) {
      const u32 kind = R32(sp + 84);
      W32(sp + 84, 32);
      const u32 bank = R32(game::kFontBank);
      CallArgs(c, 0x0019FCBC - 8, game::kGlyphUpload,
               {bank + 0xB1B00 + 384 * n, bank + 0x400, 0x20u + (kind != 32 ? 1u : 0u)});
      DrawGlyph(c, sp, x, y, 12, 12, 0x4007FF8551307B20ull, 0x0019FCC4, 0x0019FD38);
      x += 12;
      p += 1;
    } else if (ch == 1) {
      W32(sp + 88, 1);
      p += 1;
    } else if (ch == 2) {
      W32(sp + 92, 1);
      p += 1;
    } else if (ch == 32) {
      x += 12;
      p += 1;
    } else if (ch == 63) {
      W32(game::kPrinterColour + 12, (R8(p + 1) - 48) * 16);
      p += 2;
    } else if (ch == 95) {
      for (u32 k = 0; k < 3; ++k) W32(game::kPrinterColour + 4 * k, (R8(p + 1 + k) - 48) * 16);
      p += 4;
    } else if (ch == 10) {
      x = R32(sp + 80);
      y += R32(sp + 92) != 0 ? 8 : 12;
      p += 1;
    } else {
      p += 1;
    }
  }
}

// ============================================================================================
// Sprite blit with optional texture set-up
// ============================================================================================

// a0 colour, a1 two corners, a2 TEX0, a3 texture coordinates, t0 vertex tag word, t1 = 1: with
// the texture set-up of context 1 first.
void F_001A0008(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), corners = Lo(c, kA1), tex = Lo(c, kA3), tag = Lo(c, kT0);
  const u64 tex0 = c.gpr[kA2];
  const bool setup = c.gpr[kT1] == 1;
  Frame frame(c, 64);
  const u32 start = GifPacketStart();
  W32(kWritePtr, start);
  if (setup) {
    StoreFourWords(kSetTag, 0x8004, 0x10004000, 0xE, 0);
    StoreFourWords(kSetTag2, 0x8002, 0x10004000, 0xE, 0);
    u32 p = R32(kWritePtr);
    CopyFourWords(p, kSetTag);
    W32(kWritePtr, p + 16);
    p = R32(kWritePtr);
    StorePair(p, 0, 0x00);
    StorePair(p + 16, 0, 0x14);
    StorePair(p + 32, tex0, 0x06);
    StorePair(p + 48, 0, 0x08);
    W32(kWritePtr, p + 64);
    p = R32(kWritePtr);
    CopyFourWords(p, kSetTag2);
    W32(kWritePtr, p + 16);
    p = R32(kWritePtr);
    StorePair(p, 4, 0x1C);
    StorePair(p + 16, tex0, 0x16);
    W32(kWritePtr, p + 32);
  }
  StoreFourWords(kVertexTag, 0x8002, tag, 0x412, 0);
  u32 p = R32(kWritePtr);
  CopyFourWords(p, kVertexTag);
  W32(kWritePtr, p + 16);
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, 0x001A0208);
    p = R32(kWritePtr);
    W32(p, R32(tex + 8 * i));
    W32(p + 4, R32(tex + 8 * i + 4));
    W32(p + 8, kOne);
    W32(p + 12, 0);
    CopyFourWords(p + 16, colour);
    CopyFourWords(p + 32, corners + 16 * i);
    W32(kWritePtr, p + 48);
  }
  const i32 length = static_cast<i32>(R32(kWritePtr) - start);
  if (length >= 16) {
    CallArgs(c, 0x001A02AC - 8, game::kGifSend, {start, static_cast<u32>(length >> 4)});
    FlipGifPacketBuffer();
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0019B800, F_0019B800, nullptr, 64},
    {0x0019B840, F_0019B840, nullptr, 208},
    {0x0019B910, F_0019B910, nullptr, 512},
    {0x0019BB10, F_0019BB10, nullptr, 208},
    {0x0019BBE0, F_0019BBE0, nullptr, 376},
    {0x0019BD58, F_0019BD58, nullptr, 1168},
    {0x0019C1E8, F_0019C1E8, nullptr, 592},
    {0x0019C438, F_0019C438, nullptr, 7184},
    {0x0019E048, F_0019E048, nullptr, 192},
    {0x0019E108, F_0019E108, nullptr, 3032},
    {0x0019ECE0, F_0019ECE0, nullptr, 256},
    {0x0019EDE0, F_0019EDE0, nullptr, 228},
    {0x0019EEC8, F_0019EEC8, nullptr, 592},
    {0x0019F118, F_0019F118, nullptr, 336},
    {0x0019F268, F_0019F268, nullptr, 8},
    {0x0019F270, F_0019F270, nullptr, 8},
    {0x0019F278, F_0019F278, nullptr, 8},
    {0x0019F280, F_0019F280, nullptr, 8},
    {0x0019F288, F_0019F288, nullptr, 216},
    {0x0019F360, F_0019F360, nullptr, 636},
    {0x0019F5E0, F_0019F5E0, nullptr, 24},
    {0x0019F5F8, F_0019F5F8, nullptr, 80},
    {0x0019F648, F_0019F648, nullptr, 304},
    {0x0019F778, F_0019F778, nullptr, 304},
    {0x0019F8A8, F_0019F8A8, nullptr, 8},
    {0x0019F8B0, F_0019F8B0, nullptr, 88},
    {0x0019F908, F_0019F908, nullptr, 88},
    {0x0019F960, F_0019F960, nullptr, 104},
    {0x0019F9C8, F_0019F9C8, nullptr, 104},
    {0x0019FA30, F_0019FA30, nullptr, 1488},
    {0x001A0000, F_001A0000, nullptr, 8},
    {0x001A0008, F_001A0008, nullptr, 712},
};
// clang-format on
