// The game's GS library (guest 0x2810e8 up to the end of 0x282be0), translated: the library's
// settings record and the graphics reset, the VIF1 and GIF path reset and the vertical-blank
// wait; display records and draw environments; the double buffer with its flip and clear sprite;
// the wait for the paths that feed the GS; image uploads into GS local memory and downloads back.
//
// How these functions are written:
//  - Frames are opened (sp lowered by the routine's frame size) around the calls, and the words a
//    callee reads there (the clear sprite's colour and depth) are stored at the offsets the callee
//    takes them from.
//  - Arguments taken as 16-bit values are the low halves of their registers, sign-extended.
//  - Every pass of a wait on the hardware is a yield point charged at its routine's entry (the
//    waits' own head addresses are not known); the waits count their re-reads with one counter
//    per call and give up past 0x1000000.
//  - The image upload builder and the download jump through a table of their own code addresses
//    in game data and are written in the per-instruction form: any instruction of the routine is
//    a valid target. Its known addresses (the entry, the size cases, the point after them, the
//    routine's end) cut it into stretches, each the step that starts there; a table word naming
//    an instruction inside a stretch enters the stretch there (charged from that instruction, its
//    step run as from its first one), and a word past the routine is a tail jump. Each stretch is
//    charged on every arrival, one unit for each of its instructions at its own address; the
//    download's waits charge each re-read at the entry as every wait does.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- registers and memory ----

u64 S64(i64 v) { return static_cast<u64>(v); }
// v sign-extended to 64 bits and shifted left (a doubleword shift: the bits above 63 are lost).
u64 Shifted(i64 v, u32 shift) { return static_cast<u64>(v) << shift; }
// The low 16 bits of a register, sign-extended.
i32 Half(const Context& c, unsigned r) { return static_cast<i16>(static_cast<u16>(c.gpr[r])); }


// ---- devices ----

constexpr u32 kGifCtrl = 0x10003000;
constexpr u32 kGifStat = 0x10003020;
constexpr u32 kVif1Stat = 0x10003C00;
constexpr u32 kVif1Fbrst = 0x10003C10;
constexpr u32 kVif1Err = 0x10003C20;
constexpr u32 kVif1Fifo = 0x10005000;
constexpr u32 kD1Chcr = 0x10009000;
constexpr u32 kD2Chcr = 0x1000A000;
constexpr u32 kMadr = 0x10, kQwc = 0x20, kTadr = 0x30;
constexpr u32 kStr = 0x100;
constexpr u32 kCsr = 0x12001000;
constexpr u32 kBusDir = 0x12001040;

constexpr u32 kPollLimit = 0x1000000;
constexpr u32 kPollsAtTimeOut = 0x1000002;

// The address a DMA channel's MADR takes for guest address a: the scratchpad (bits 28-30 all
// set) with bit 31, everything else with its segment bits cleared.
u32 DmaAddress(u32 a) { return (a & 0x0FFFFFFF) | ((a & 0x70000000) == 0x70000000 ? 0x80000000 : 0); }

// One quadword from guest memory into the VIF1 FIFO: the low doubleword, then the high one.
void FifoQuadword(u32 source) {
  const u64 low = R64(source);
  const u64 high = R64(source + 8);
  W64(kVif1Fifo, low);
  W64(kVif1Fifo + 8, high);
}

// ---- the library's settings ----

// S, the settings record, through its routine (called with ra = the return address given).
u32 State(Context& c, u32 ra) {
  CallFrom(c, ra - 8, game::kGsLibState);
  return Lo(c, kV0);
}

// The GS privileged registers a display record is put into.
constexpr u32 kPmode = 0x12000000, kSmode2 = 0x12000020, kDispfb1 = 0x12000070, kDisplay1 = 0x12000080,
              kDispfb2 = 0x12000090, kDisplay2 = 0x120000A0, kExtdata = 0x120000C0, kBgcolor = 0x120000E0;

// The draw environment's TEST_1 for a Z mode: always pass for 0, else ZTST = z & 3.
u64 DepthTest(i32 z) { return z == 0 ? 0x30000 : 0x10000 | (static_cast<u64>(z & 3) << 17); }

// ---- waits ----

// The re-reads of one call's waits: one counter for all of them.
struct Polls {
  u32 entry;  // where each re-read is charged
  u32 count = 0;

  // Re-reads the register at address (32 bits) while busy(value) holds; false when the wait
  // gave up (the counter past the limit), true once it is not busy.
  template <typename Busy>
  bool Wait(Context& c, u32 address, Busy busy) {
    for (u32 value = R32(address); busy(value); value = R32(address)) {
      if (count > kPollLimit) return false;
      ++count;
      lifted::LoopHead(c, entry);
    }
    return true;
  }
};

bool Running(u32 chcr) { return (chcr & kStr) != 0; }

}  // namespace

// ==== state, graphics reset, path reset, vertical-blank wait ====

// game::kGsLibStateRecord: GsLibState
void F_00281228(lifted::Context& c) { Set(c, kV0, game::kGsLibStateRecord); }

void F_002810E8(lifted::Context& c) {
  const u32 mode = static_cast<u16>(c.gpr[kA0]);
  if (mode == 1) {
    W64(kCsr, 0x100);
    Set(c, kV0, kCsr);
    return;
  }
  if (mode != 0) {
    c.gpr[kV0] = 1;
    return;
  }
  const u64 ra = c.gpr[kRa];
  const i32 interlace = Half(c, kA1);
  const i32 video = Half(c, kA2);
  const i32 field_frame = Half(c, kA3);
  OpenFrame(c, 128);
  const u32 s = State(c, 0x00281158);
  W64(kCsr, 0x200);
  generated::Write16(s + 0, static_cast<u32>(interlace));
  const u64 csr = R64(kCsr);
  generated::Write16(s + 2, static_cast<u32>(video));
  generated::Write16(s + 6, static_cast<u32>(csr >> 16) & 0xFF);
  Set(c, kA0, 0xFF00);
  CallFrom(c, 0x00281188, 0x00283460);
  const i32 handler = static_cast<i32>(R32(s + 8));
  generated::Write16(s + 4, field_frame != 0 ? 1 : 0);
  if (handler != 0) {
    c.gpr[kA0] = 2;
    CallFrom(c, 0x002811A0, game::kDisableIntc283B80);
    c.gpr[kA0] = 2;
    c.gpr[kA1] = generated::ReadS32(s + 12);
    CallFrom(c, 0x002811AC, game::kRemoveIntcHandler);
    W32(s + 12, 0);
    W32(s + 8, 0);
  }
  CloseFrame(c, 128);
  c.gpr[kRa] = ra;
  c.gpr[kA0] = static_cast<u64>(interlace & 1);
  c.gpr[kA1] = static_cast<u64>(video & 0xFF);
  c.gpr[kA2] = static_cast<u64>(field_frame & 1);
  lifted::TailCall(c, 0x00282D20);
}

void F_00281238(lifted::Context& c) {
  W32(kVif1Fbrst, 1);
  W32(kVif1Err, 2);
  c.vi[lifted::kVuFbrst] |= 0x200;
  // game::kVifCodes: two quadwords of VIF codes for the path reset
  FifoQuadword(game::kVifCodes);
  FifoQuadword(game::kVifCodes + 16);
  W32(kGifCtrl, 1);
  c.gpr[kV0] = R64(game::kVifCodes + 16);
  Set(c, kV1, kGifCtrl);
}

void F_00281BA0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 32);
  const u32 s = State(c, 0x00281BB4);
  const i32 handler = static_cast<i32>(R32(s + 8));
  u64 csr;
  u32 v1_interlaced;
  if (handler == 0) {
    CallFrom(c, 0x00281BC4, 0x00283590);
    const i32 interlace = static_cast<i16>(generated::ReadU16(s));
    if (interlace != 1) {
      c.gpr[kV0] = 1;
      c.gpr[kV1] = S64(interlace);
      CloseFrame(c, 32);
      c.gpr[kRa] = ra;
      return;
    }
    csr = R64(kCsr);
    v1_interlaced = kCsr;
  } else {
    CallFrom(c, 0x00281C00, 0x002835C8);
    csr = c.gpr[kV0];
    const i32 interlace = static_cast<i16>(generated::ReadU16(s));
    if (interlace != 1) {
      c.gpr[kV0] = 1;
      c.gpr[kV1] = S64(interlace);
      CloseFrame(c, 32);
      c.gpr[kRa] = ra;
      return;
    }
    v1_interlaced = 1;
  }
  c.gpr[kV0] = (csr >> 13) & 1;
  Set(c, kV1, v1_interlaced);
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// ==== display records ====

void F_002812A0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 record = Lo(c, kA0);
  const i32 psm = Half(c, kA1);
  const i32 w = Half(c, kA2);
  const i32 h = Half(c, kA3);
  const i32 dx = Half(c, kT0);
  const i32 dy = Half(c, kT1);
  OpenFrame(c, 112);
  const u32 s = State(c, 0x002812F0);
  W64(record + 0, 0x66);
  const i32 interlace = static_cast<i16>(generated::ReadU16(s + 0));
  const u32 field_frame = static_cast<u32>(generated::ReadU16(s + 4));
  W64(record + 8, interlace == 0 ? 2 : field_frame != 0 ? 3 : 1);
  const u32 width_u = static_cast<u16>(w);
  W64(record + 16, static_cast<u64>((static_cast<u32>(psm) & 0xF) << 15 | (((width_u << 3) + 0x1F8) & 0x7E00)));
  const i32 video = static_cast<i16>(generated::ReadU16(s + 2));
  if (video != 2 && video != 3) {
    Set(c, kA0, 0x0043AC48);
    c.gpr[kA1] = S64(video);
    Set(c, kA2, s);
    CallFrom(c, 0x002814D0, game::kPrintf);
  } else {
    const bool interlaced = interlace == 1;
    const i32 x0 = video == 2 ? 636 : 656;
    const i32 y0 = video == 2 ? (interlaced ? 50 : 25) : (interlaced ? 72 : 36);
    if (w == 0) {
      lifted::Trap(video == 2 ? (interlaced ? 0x0028136C : 0x002813C4) : (interlaced ? 0x00281410 : 0x00281488));
    }
    const i32 q = (w + 2559) / w;
    const u64 display_x = static_cast<u32>(dx * q + x0) & 0xFFF;
    const u64 display_y = (static_cast<u32>(dy + y0) << 12) & 0xFFF000;
    const u64 magh = Shifted(q - 1, 23);
    const u64 dw = static_cast<u64>(static_cast<u32>(w * q - 1)) << 32;
    const u32 dh_shift = interlaced && field_frame != 0 ? 45 : 44;
    const u64 dh = Shifted(h, dh_shift) - (u64{1} << 44);
    const u64 display = display_x | display_y | magh | dw | dh;
    W64(record + 24, display);
    c.gpr[kV0] = display;
  }
  W64(record + 32, 0);
  CloseFrame(c, 112);
  c.gpr[kRa] = ra;
}

void F_00281500(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 record = Lo(c, kA0);
  OpenFrame(c, 32);
  const u32 s = State(c, 0x00281514);
  const u64 pmode = R64(record);
  const u32 revision = static_cast<u32>(generated::ReadU16(s + 6));
  W64(kPmode, pmode);
  if (revision == 1) {
    W64(kDispfb1, R64(record + 16));
    W64(kDisplay1, R64(record + 24));
    W64(kExtdata, R64(record + 32));
  } else {
    W64(kSmode2, R64(record + 8));
    W64(kDispfb2, R64(record + 16));
    W64(kDisplay2, R64(record + 24));
    W64(kBgcolor, R64(record + 32));
  }
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// ==== draw environments ====

void F_002815C0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 block = Lo(c, kA0);
  const i32 psm = Half(c, kA1);
  const i32 w = Half(c, kA2);
  const i32 h = Half(c, kA3);
  const i32 z = Half(c, kT0);
  const i32 zpsm = Half(c, kT1);
  W64(block + 8, 0x4C);
  W64(block + 0,
      static_cast<u64>((static_cast<u32>(psm) & 0xF) << 24 | ((static_cast<u32>(w) * 1024 + 0xFC00) & 0x3F0000)));
  W64(block + 24, 0x4E);
  OpenFrame(c, 112);
  c.gpr[kA0] = S64(psm);
  c.gpr[kA1] = S64(w);
  c.gpr[kA2] = S64(h);
  CallFrom(c, z == 0 ? 0x00281648 : 0x0028167C, 0x00282B18);
  CloseFrame(c, 112);
  const u64 zbp = S64(static_cast<i16>(static_cast<u16>(c.gpr[kV0])));
  W64(block + 16, (static_cast<u64>(static_cast<u32>(zpsm) & 0xF) << 24) | zbp | (z == 0 ? u64{1} << 32 : 0));
  const u64 prmodecont = R64(block + 64);
  const u64 colclamp = R64(block + 80);
  W64(block + 40, 0x18);
  W64(block + 32, S64(0x8000 - (w >> 1) * 16) | Shifted(0x8000 - (h >> 1) * 16, 32));
  W64(block + 56, 0x40);
  W64(block + 48, Shifted(w - 1, 16) | Shifted(h - 1, 48));
  W64(block + 72, 0x1A);
  W64(block + 64, prmodecont | 1);
  W64(block + 88, 0x46);
  W64(block + 80, colclamp | 1);
  W64(block + 104, 0x45);
  const u64 dthe = R64(block + 96);
  W64(block + 96, (psm & 2) != 0 ? dthe | 1 : dthe & ~u64{1});
  W64(block + 120, 0x47);
  W64(block + 112, DepthTest(z));
  c.gpr[kV0] = 8;
  c.gpr[kRa] = ra;
}

void F_002817A8(lifted::Context& c) {
  const u32 packet = Lo(c, kA0);
  u32 chcr = R32(kD2Chcr);
  if (Running(chcr)) {
    u32 polls = 0;
    while (Running(chcr)) {
      if (polls == kPollLimit + 1) {
        const u64 ra = c.gpr[kRa];
        OpenFrame(c, 16);
        Set(c, kA0, 0x0043AC80);
        Set(c, kA1, kPollLimit);
        Set(c, kA2, packet);
        CallFrom(c, 0x0028184C, game::kPrintf);
        CloseFrame(c, 16);
        c.gpr[kRa] = ra;
        c.gpr[kV0] = S32(0xFFFFFFFF);
        return;
      }
      lifted::LoopHead(c, game::kSceGsPutDrawEnv);
      chcr = R32(kD2Chcr);
      ++polls;
    }
  }
  W32(kD2Chcr + kQwc, static_cast<u32>((R64(packet) & 0x7FFF) + 1));
  W32(kD2Chcr + kMadr, DmaAddress(packet));
  W32(kD2Chcr, 0x101);
  c.gpr[kV0] = 0;
  Set(c, kV1, kD2Chcr);
}

// ==== double buffer and flip ====

void F_00281890(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 db = Lo(c, kA0);
  const i32 psm = Half(c, kA1);
  const i32 w = Half(c, kA2);
  const i32 h = Half(c, kA3);
  const i32 z = Half(c, kT0);
  const i32 zpsm = Half(c, kT1);
  const i32 clear = Half(c, kT2);
  OpenFrame(c, 208);
  const u32 s = State(c, game::kDoubleBufferSetUp + 16);
  for (u32 k = 0; k < 2; ++k) {
    Set(c, kA0, db + 40 * k);
    c.gpr[kA1] = S64(psm);
    c.gpr[kA2] = S64(w);
    c.gpr[kA3] = S64(h);
    c.gpr[kT0] = 0;
    c.gpr[kT1] = 0;
    CallFrom(c, game::kDoubleBufferSetUp + 16 + 8 * k, game::kGsDisplayRecord);
  }
  for (u32 k = 0; k < 2; ++k) {
    Set(c, kA0, db + 96 + 240 * k);
    c.gpr[kA1] = S64(psm);
    c.gpr[kA2] = S64(w);
    c.gpr[kA3] = S64(h);
    c.gpr[kT0] = S64(z);
    c.gpr[kT1] = S64(zpsm);
    CallFrom(c, game::kDoubleBufferSetUp + 32 + 8 * k, game::kFillDrawEnv);
  }
  if (clear != 0) {
    for (u32 k = 0; k < 2; ++k) {
      W32(Sp(c) + 0, 0);
      W32(Sp(c) + 8, 0);
      W32(Sp(c) + 16, 0);
      Set(c, kA0, db + 224 + 240 * k);
      c.gpr[kA1] = S64(z);
      c.gpr[kA2] = S64(2048 - (w >> 1));
      c.gpr[kA3] = S64(2048 - (h >> 1));
      c.gpr[kT0] = S64(w);
      c.gpr[kT1] = S64(h);
      c.gpr[kT2] = 0;
      c.gpr[kT3] = 0;
      CallFrom(c, game::kDoubleBufferSetUp + 48 + 8 * k, 0x00282BE0);
    }
  }
  for (const u32 tag : {db + 80, db + 320}) {
    W64(tag, 0);
    W64(tag + 8, 0);
  }
  const u64 tag_low = clear != 0 ? 0x100000000000800Eull : 0x1000000000008008ull;
  for (const u32 tag : {db + 80, db + 320}) {
    W64(tag, tag_low);
    W64(tag + 8, 0xE);
  }
  c.gpr[kA0] = S64(psm);
  c.gpr[kA1] = S64(w);
  c.gpr[kA2] = S64(h);
  CallFrom(c, game::kDoubleBufferSetUp + 64, 0x00282B18);
  const i32 pages = static_cast<i16>(static_cast<u16>(c.gpr[kV0]));
  const u64 settings = R64(s);
  const i32 interlace = static_cast<i16>(static_cast<u16>(settings));
  const i32 field_frame = static_cast<i16>(static_cast<u16>(settings >> 32));
  if ((interlace == 1 && field_frame == 1) || interlace == 0) {
    const u64 base = static_cast<u64>(pages >> 1) & 0x1FF;
    W64(db + 96, (R64(db + 96) & ~u64{0x1FF}) | base);
    W64(db + 56, (R64(db + 56) & ~u64{0x1FF}) | base);
    c.gpr[kV0] = base;
  } else {
    c.gpr[kV0] = S64(interlace);
  }
  CloseFrame(c, 208);
  c.gpr[kRa] = ra;
}

void F_00281B40(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 db = Lo(c, kA0);
  const u32 i = Lo(c, kA1) & 1;
  OpenFrame(c, 48);
  Set(c, kA0, db + 40 * i);
  CallFrom(c, game::kFlip + 16, game::kGsPutDisplay);
  Set(c, kA0, db + 80 + 240 * i);
  CallFrom(c, game::kFlip + 32, game::kSceGsPutDrawEnv);
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// ==== path synchronisation ====

void F_00281C38(lifted::Context& c) {
  if (c.gpr[kA0] != 0) {
    const u32 d1 = R32(kD1Chcr);
    const u32 d2 = R32(kD2Chcr);
    const u32 vif1 = R32(kVif1Stat);
    const u32 gif = R32(kGifStat);
    c.gpr[kV0] = ((d1 >> 8) & 1) | (((d2 >> 8) & 1) << 1) | ((vif1 & 0x1F000003) != 0 ? 4 : 0) |
                 ((gif & 0xC00) != 0 ? 16 : 0);
    return;
  }
  struct Path {
    u32 address;
    u32 busy_mask;
    u32 format;
  };
  const Path paths[] = {
      {kD1Chcr, kStr, 0x0043ACB0},
      {kD2Chcr, kStr, 0x0043AD90},
      {kVif1Stat, 0x1F000003, 0x0043ADC0},
      {kGifStat, 0xC00, 0x0043AE18},
  };
  Polls polls{0x00281C38};
  for (u32 k = 0; k < 4; ++k) {
    const u32 mask = paths[k].busy_mask;
    if (polls.Wait(c, paths[k].address, [mask](u32 v) { return (v & mask) != 0; })) continue;
    const u64 ra = c.gpr[kRa];
    OpenFrame(c, 16);
    Set(c, kA0, paths[k].format);
    Set(c, kA1, kPollsAtTimeOut);
    if (k == 2) Set(c, kA2, kPollLimit);
    if (k == 3) c.gpr[kA2] = 0;
    u32 site = 0x00281C38 + 8;
    CallFrom(c, site, game::kPrintf);
    // Each register as it reads now: CHCR, TADR, MADR and QWC of both channels (formats 16
    // bytes apart from 0x43ace0), then VIF1_STAT and GIF_STAT.
    const auto show = [&](u32 format, u32 address) {
      Set(c, kA0, format);
      Set(c, kA1, R32(address));
      site += 8;
      CallFrom(c, site, game::kPrintf);
    };
    u32 format = 0x0043ACE0;
    for (const u32 channel : {kD1Chcr, kD2Chcr}) {
      for (const u32 offset : {0u, kTadr, kMadr, kQwc}) {
        show(format, channel + offset);
        format += 16;
      }
    }
    show(0x0043AD60, kVif1Stat);
    show(0x0043AD78, kGifStat);
    CloseFrame(c, 16);
    c.gpr[kRa] = ra;
    c.gpr[kV0] = S32(0xFFFFFFFF);
    return;
  }
  c.gpr[kV0] = 0;
}

// ==== image upload ====

// Per-instruction form: the pixel-size cases are entered through the table at 0x43ae70.
namespace {

constexpr u32 kUploadEnd = game::kFillUpload + 488;
constexpr u32 kUpload32 = 0x00281FBC, kUpload24 = 0x00281FC8, kUpload16 = 0x00281FDC, kUpload8 = 0x00281FE8,
              kUpload4 = 0x00281FF4, kUploadSizeTest = 0x00281FFC;

bool UploadNamed(u32 t) {
  switch (t) {
    case game::kFillUpload:
    case kUpload32:
    case kUpload24:
    case kUpload16:
    case kUpload8:
    case kUpload4:
    case kUploadSizeTest:
      return true;
    default:
      return false;
  }
}

}  // namespace

void F_00281F50(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kFillUpload;
  u32 packet = 0;
  i32 base = 0, width = 0, psm = 0, x = 0, y = 0, w = 0, h = 0, p = 0, q = 0;
  for (;;) {
    switch (at) {
      case game::kFillUpload: {
        entry.Charge(c, game::kFillUpload, kUpload32);
        packet = Lo(c, kA0);
        base = Half(c, kA1);
        width = Half(c, kA2);
        psm = Half(c, kA3);
        x = Half(c, kT0);
        y = Half(c, kT1);
        w = Half(c, kT2);
        h = Half(c, kT3);
        p = static_cast<i32>(static_cast<u32>(w) * static_cast<u32>(h));
        q = 0;
        at = kUploadSizeTest;
        if (static_cast<u32>(psm) >= 59) continue;
        const u32 target = R32(0x0043AE70 + 4 * static_cast<u32>(psm));
        if (!entry.Jump(target, game::kFillUpload, kUploadEnd, UploadNamed, at)) {
          lifted::TailCall(c, target);
          return;
        }
        continue;
      }
      case kUpload32:
        entry.Charge(c, kUpload32, kUpload24);
        q = p >> 2;
        at = kUploadSizeTest;
        continue;
      case kUpload24:
        entry.Charge(c, kUpload24, kUpload16);
        q = static_cast<i32>(3 * static_cast<u32>(p)) >> 4;
        at = kUploadSizeTest;
        continue;
      case kUpload16:
        entry.Charge(c, kUpload16, kUpload8);
        q = p >> 3;
        at = kUploadSizeTest;
        continue;
      case kUpload8:
        entry.Charge(c, kUpload8, kUpload4);
        q = p >> 4;
        at = kUploadSizeTest;
        continue;
      case kUpload4:
        entry.Charge(c, kUpload4, kUploadSizeTest);
        q = p >> 5;
        at = kUploadSizeTest;
        continue;
      default:
        break;
    }
    break;
  }
  // The size test, the packet and the return.
  entry.Charge(c, kUploadSizeTest, kUploadEnd);
  if (q > 0x7FFF) {
    const u64 ra = c.gpr[kRa];
    OpenFrame(c, 16);
    Set(c, kA0, 0x0043AE40);
    Set(c, kA1, static_cast<u32>(base) << 16);
    c.gpr[kA2] = S64(q);
    c.gpr[kA3] = S64(base);
    CallFrom(c, kUploadSizeTest + 0x10, game::kPrintf);
    CloseFrame(c, 16);
    c.gpr[kRa] = ra;
    c.gpr[kV0] = 0;
    return;
  }
  for (const u32 tag : {packet + 80, packet + 0}) {
    W64(tag, 0);
    W64(tag + 8, 0);
  }
  W64(packet + 0, 4 | u64{1} << 60);
  W64(packet + 8, 0xE);
  W64(packet + 80, static_cast<u64>(q & 0x7FFF) | 0x8000 | u64{2} << 58);
  W64(packet + 16, Shifted(base, 32) | Shifted(width, 48) | Shifted(psm, 56));
  W64(packet + 24, 0x50);
  W64(packet + 32, Shifted(x, 32) | Shifted(y, 48));
  W64(packet + 40, 0x51);
  W64(packet + 48, S64(w) | Shifted(h, 32));
  W64(packet + 56, 0x52);
  W64(packet + 64, 0);
  W64(packet + 72, 0x53);
  c.gpr[kV0] = 6;
}

void F_00282278(lifted::Context& c) {
  const u32 packet = Lo(c, kA0);
  const u32 data = Lo(c, kA1);
  Polls polls{0x00282278};
  const auto time_out = [&](u32 shown) {
    const u64 ra = c.gpr[kRa];
    OpenFrame(c, 16);
    Set(c, kA0, 0x0043AF60);
    Set(c, kA1, shown);
    Set(c, kA2, kPollsAtTimeOut);
    Set(c, kA3, packet);
    Set(c, kT0, data);
    CallFrom(c, game::kRunLoadImage + 0x138, game::kPrintf);
    CloseFrame(c, 16);
    c.gpr[kRa] = ra;
    c.gpr[kV0] = S32(0xFFFFFFFF);
  };
  if (!polls.Wait(c, kD2Chcr, Running)) {
    time_out(data);
    return;
  }
  W32(kD2Chcr + kQwc, 6);
  W32(kD2Chcr + kMadr, DmaAddress(packet));
  W32(kD2Chcr, 0x101);
  if (!polls.Wait(c, kD2Chcr, Running)) {
    time_out(6);
    return;
  }
  W32(kD2Chcr + kQwc, static_cast<u32>(R64(packet + 80) & 0x7FFF));
  W32(kD2Chcr + kMadr, DmaAddress(data));
  W32(kD2Chcr, 0x101);
  c.gpr[kV0] = 0;
}

// ==== image download ====

void F_00282138(lifted::Context& c) {
  const u32 packet = Lo(c, kA0);
  const i64 base = Half(c, kA1);
  const i64 width = Half(c, kA2);
  const i64 psm = Half(c, kA3);
  const i64 x = Half(c, kT0);
  const i64 y = Half(c, kT1);
  const i64 w = Half(c, kT2);
  const i64 h = Half(c, kT3);
  W64(packet + 16, 0);
  W64(packet + 24, 0);
  W64(packet + 16, 0x1000000000008005ull);
  W64(packet + 24, 0xE);
  W32(packet + 0, 0x00000000);
  W32(packet + 4, 0x06008000);
  W32(packet + 8, 0x13000000);
  W32(packet + 12, 0x50000006);
  W64(packet + 32, S64(base) | Shifted(width, 16) | Shifted(psm, 24));
  W64(packet + 40, 0x50);
  W64(packet + 48, S64(x) | Shifted(y, 16));
  W64(packet + 56, 0x51);
  W64(packet + 64, S64(w) | Shifted(h, 32));
  W64(packet + 72, 0x52);
  W64(packet + 80, 0);
  W64(packet + 88, 0x61);
  W64(packet + 96, 1);
  W64(packet + 104, 0x53);
  c.gpr[kV0] = 7;
}

// Per-instruction form: the pixel-size computations are entered through the table at 0x43b080.
namespace {

constexpr u32 kDownloadEnd = game::kDownload + 1688;
constexpr u32 kDownload32 = 0x00282494, kDownload24 = 0x002824CC, kDownload16 = 0x0028251C,
              kDownload8 = 0x00282554, kDownload4 = 0x00282588, kDownloadSized = 0x002825D4;

bool DownloadNamed(u32 t) {
  switch (t) {
    case game::kDownload: case kDownload32: case kDownload24: case kDownload16: case kDownload8: case kDownload4:
    case kDownloadSized:
      return true;
    default:
      return false;
  }
}

// The size computation that starts at a named address: the bytes of p pixels, the height
// transferred for h and the whole quadwords of p pixels.
struct PixelSize {
  i32 (*bytes)(i32);
  i32 (*height)(i32);
  i32 (*quadwords)(i32);
};
PixelSize PixelSizeAt(u32 at) {
  switch (at) {
    case kDownload32:
      return {[](i32 p) { return 4 * p; }, [](i32 v) { return (v + 3) & 0x1FFC; }, [](i32 p) { return p >> 2; }};
    case kDownload24:
      return {[](i32 p) { return 3 * p; }, [](i32 v) { return (v + 15) & 0x1FF0; },
              [](i32 p) { return (3 * p) >> 4; }};
    case kDownload16:
      return {[](i32 p) { return 2 * p; }, [](i32 v) { return (v + 7) & ~7; }, [](i32 p) { return p >> 3; }};
    case kDownload8:
      return {[](i32 p) { return p; }, [](i32 v) { return (v + 7) & ~7; }, [](i32 p) { return p >> 4; }};
    default:  // kDownload4
      return {[](i32 p) { return p >> 1; }, [](i32 v) { return (v + 7) & ~7; }, [](i32 p) { return p >> 5; }};
  }
}

// The next named address after a size computation's start.
u32 PixelSizeEnd(u32 at) {
  switch (at) {
    case kDownload32: return kDownload24;
    case kDownload24: return kDownload16;
    case kDownload16: return kDownload8;
    case kDownload8: return kDownload4;
    default: return kDownloadSized;
  }
}

}  // namespace

void F_002823F8(lifted::Context& c) {
  constexpr u32 kEntry = game::kDownload;
  StretchEntry entry;
  u64 ra = 0;
  u32 packet = 0, destination = 0, scratch = 0;
  i32 w = 0, h = 0;
  i32 whole = 0, tail = 0, by_dma = 0, from_fifo = 0, surplus = 0;
  const auto leave = [&](i32 result) {
    CloseFrame(c, 144);
    c.gpr[kRa] = ra;
    c.gpr[kV0] = S64(result);
  };

  // The entry and the sizes, from the packet.
  for (u32 at = game::kDownload; at != kDownloadSized;) {
    if (at == game::kDownload) {
      entry.Charge(c, game::kDownload, kDownload32);
      ra = c.gpr[kRa];
      packet = Lo(c, kA0);
      destination = Lo(c, kA1);
      OpenFrame(c, 144);
      scratch = Sp(c);
      const u64 trxreg = R64(packet + 64);
      const u64 bitbltbuf = R64(packet + 32);
      w = static_cast<i32>(trxreg & 0xFFF);
      h = static_cast<i32>((trxreg >> 32) & 0xFFF);
      const u32 psm = static_cast<u32>(bitbltbuf >> 24) & 0x3F;
      whole = tail = by_dma = from_fifo = surplus = 0;
      at = kDownloadSized;
      if (psm >= 59) continue;
      const u32 target = R32(0x0043B080 + 4 * psm);
      if (!entry.Jump(target, game::kDownload, kDownloadEnd, DownloadNamed, at)) {
        CloseFrame(c, 144);
        c.gpr[kRa] = ra;
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    // A size computation.
    entry.Charge(c, at, PixelSizeEnd(at));
    const PixelSize size = PixelSizeAt(at);
    const i32 b = size.bytes(w * h);
    whole = b >> 4;
    tail = b & 15;
    by_dma = whole & ~7;
    from_fifo = whole & 7;
    if (tail != 0) {
      const i32 height_sent = size.height(h);
      surplus = size.quadwords(w * height_sent) - whole - 1;
      W64((packet + 64) | 0x20000000, static_cast<u64>(w) | static_cast<u64>(static_cast<u32>(height_sent)) << 32);
    }
    at = kDownloadSized;
  }
  entry.Charge(c, kDownloadSized, kDownloadEnd);

  Polls polls{kEntry};
  u32 site = kDownloadSized + 0x20;
  const auto time_out = [&](u32 format) {
    Set(c, kA0, format);
    CallFrom(c, kEntry + 0x2F8, game::kPrintf);
  };
  const auto reset_paths = [] {
    W64(kCsr, 0x100);
    W64(kBusDir, 0);
    W32(kGifCtrl, 1);
    W32(kVif1Fbrst, 1);
  };
  const auto fifo_ready = [&] {
    if (polls.Wait(c, kVif1Stat, [](u32 v) { return (v & 0x1F000000) == 0; })) return true;
    time_out(0x0043B048);
    reset_paths();
    return false;
  };

  if (!polls.Wait(c, kD1Chcr, Running)) {
    time_out(0x0043AFA0);
    return leave(-1);
  }
  site += 8;
  CallFrom(c, site, 0x00283440);
  Set(c, kA0, Lo(c, kV0) | 0x200);
  site += 8;
  CallFrom(c, site, 0x00283460);
  const u64 mask_before = c.gpr[kV0];
  W64(kCsr, 2);
  W32(kD1Chcr + kQwc, 7);
  W32(kD1Chcr + kMadr, DmaAddress(packet));
  W32(kD1Chcr, 0x101);
  if (!polls.Wait(c, kD1Chcr, Running)) {
    time_out(0x0043AFA0);
    return leave(-1);
  }
  for (u64 csr = R64(kCsr); (csr & 2) == 0; csr = R64(kCsr)) {
    if (polls.count > kPollLimit) {
      time_out(0x0043AFD8);
      // game::kDownloadClose: the VIF code quadword that ends a download
      FifoQuadword(game::kDownloadClose);
      return leave(-1);
    }
    ++polls.count;
    lifted::LoopHead(c, kEntry);
  }
  W32(kVif1Stat, 0x800000);
  W64(kBusDir, 1);
  if (by_dma != 0) {
    W32(kD1Chcr + kQwc, static_cast<u32>(by_dma));
    W32(kD1Chcr + kMadr, DmaAddress(destination));
    W32(kD1Chcr, 0x100);
    if (!polls.Wait(c, kD1Chcr, Running)) {
      time_out(0x0043B008);
      reset_paths();
      return leave(-1);
    }
  }
  // The copy loops, whose heads are not known, charge each further pass at the start of their
  // stretch.
  const auto further = [&c](i32 pass) {
    if (pass > 0) lifted::LoopHead(c, kDownloadSized);
  };
  for (i32 i = 0; i < from_fifo; ++i) {
    further(i);
    if (!fifo_ready()) return leave(-1);
    const u64 low = R64(kVif1Fifo);
    const u64 high = R64(kVif1Fifo + 8);
    const u32 to = destination + 16 * static_cast<u32>(by_dma + i);
    W64(to, low);
    W64(to + 8, high);
  }
  const auto fifo_to_scratch = [&] {
    const u64 low = R64(kVif1Fifo);
    const u64 high = R64(kVif1Fifo + 8);
    W64(scratch, low);
    W64(scratch + 8, high);
  };
  if (tail != 0) {
    if (!fifo_ready()) return leave(-1);
    fifo_to_scratch();
    for (i32 k = 0; k < tail; ++k) {
      further(k);
      generated::Write8(destination + 16 * static_cast<u32>(whole) + static_cast<u32>(k),
                        static_cast<u32>(generated::ReadU8(scratch + static_cast<u32>(k))));
    }
  }
  if (surplus != 0) {
    i32 left = surplus;
    for (i32 pass = 0;; ++pass) {
      further(pass);
      if (!fifo_ready()) return leave(-1);
      fifo_to_scratch();
      if (--left <= 0) break;
    }
  }
  W32(kVif1Stat, 0);
  W64(kBusDir, 0);
  c.gpr[kA0] = mask_before;
  site += 8;
  CallFrom(c, site, 0x00283460);
  W64(kCsr, 2);
  FifoQuadword(game::kDownloadClose);
  leave(0);
}

// ==== drawing offset, page count, clear sprite ====

void F_00282A90(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  const i32 x = Half(c, kA1);
  const i32 y = Half(c, kA2);
  const i32 odd = Half(c, kA3);
  const u64 scissor = R64(block + 48);
  const u32 half_width = ((static_cast<u32>(scissor >> 16) & 0x7FF) + 1) >> 1;
  const u32 half_height = ((static_cast<u32>(scissor >> 48) & 0x7FF) + 1) >> 1;
  const u64 value = (static_cast<u64>(static_cast<u32>(y - static_cast<i32>(half_height))) << 36) |
                    (odd != 0 ? u64{8} << 32 : 0) |
                    Shifted(x - static_cast<i32>(half_width), 4);
  W64(block + 32, value);
  c.gpr[kV0] = value;
  c.gpr[kV1] = half_width;
}

void F_00282B18(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const i32 psm = Half(c, kA0);
  const i32 w = Half(c, kA1);
  const i32 h = Half(c, kA2);
  const i32 b = (psm >> 1) & 1;
  const i32 rows = (h + 31 + 32 * b) / (32 << b);
  const i32 cols = (w + 63) / 64;
  const i32 n = static_cast<i32>(static_cast<u32>(rows) * static_cast<u32>(cols));
  OpenFrame(c, 64);
  const u32 s = State(c, 0x00282B48);
  CloseFrame(c, 64);
  const bool field_mode = (R64(s) & 0xFFFF0000FFFFull) == 1;
  const u32 count = field_mode ? static_cast<u32>(n) : 2 * static_cast<u32>(n);
  c.gpr[kV0] = S64(static_cast<i16>(static_cast<u16>(count)));
  c.gpr[kRa] = ra;
}

void F_00282BE0(lifted::Context& c) {
  const u32 packet = Lo(c, kA0);
  const i32 z = Half(c, kA1);
  const i32 x = Half(c, kA2);
  const i32 y = Half(c, kA3);
  const i32 w = Half(c, kT0);
  const i32 h = Half(c, kT1);
  const u32 red = Lo(c, kT2) & 0xFF;
  const u32 green = Lo(c, kT3) & 0xFF;
  const u32 sp = Sp(c);
  const u32 blue = static_cast<u32>(generated::ReadU8(sp + 0));
  const u32 alpha = static_cast<u32>(generated::ReadU8(sp + 8));
  const u64 depth = static_cast<u64>(R32(sp + 16)) << 32;
  const auto xyz = [depth](i32 px, i32 py) {
    return static_cast<u64>(static_cast<u32>(px * 16) | static_cast<u32>(py * 16) << 16) | depth;
  };
  W64(packet + 0, 0x30000);
  W64(packet + 8, 0x47);
  W64(packet + 16, 6);
  W64(packet + 24, 0x00);
  W64(packet + 32, static_cast<u64>(red | green << 8 | blue << 16 | alpha << 24) | u64{0x3F800000} << 32);
  W64(packet + 40, 0x01);
  W64(packet + 48, xyz(x, y));
  W64(packet + 56, 0x05);
  W64(packet + 64, xyz(x + w, y + h));
  W64(packet + 72, 0x05);
  W64(packet + 80, DepthTest(z));
  W64(packet + 88, 0x47);
  c.gpr[kV0] = 6;
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x002810E8, F_002810E8, nullptr, 320},
    {0x00281228, F_00281228, nullptr, 16},
    {0x00281238, F_00281238, nullptr, 104},
    {0x002812A0, F_002812A0, nullptr, 608},
    {0x00281500, F_00281500, nullptr, 192},
    {0x002815C0, F_002815C0, nullptr, 488},
    {0x002817A8, F_002817A8, "sceGsPutDrawEnv", 232},
    {0x00281890, F_00281890, nullptr, 688},
    {0x00281B40, F_00281B40, nullptr, 96},
    {0x00281BA0, F_00281BA0, nullptr, 152},
    {0x00281C38, F_00281C38, nullptr, 792},
    {0x00281F50, F_00281F50, nullptr, 488},
    {0x00282138, F_00282138, nullptr, 320},
    {0x00282278, F_00282278, nullptr, 384},
    {0x002823F8, F_002823F8, nullptr, 1688},
    {0x00282A90, F_00282A90, nullptr, 136},
    {0x00282B18, F_00282B18, nullptr, 200},
    {0x00282BE0, F_00282BE0, nullptr, 288},
};
