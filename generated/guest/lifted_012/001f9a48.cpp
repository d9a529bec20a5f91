// The menu picture path (guest 0x1f9a48-0x1faf07): the immediate GS register write through the
// fixed four-quadword packet on DMA channel 1, the synchronous picture transfers on DMA channel 2
// (pixels only, and pixels with the CLUT, its staging and the texture-cache flush queued or
// written at once), the menu picture upload with its MenuTextureList registration, the
// host-to-local transfer and the two fixed GS-to-GS copies appended to the menu display chain,
// the loader of the menu's common picture pack (file 3101), and the two machine texture loaders
// over the 14 part files with the palettes built last.
//
// How these functions are written:
//  - The transfer routines keep the GsLoadImagePacket at the base of a 96-byte frame; the other
//    routines that call lower sp by 16.
//  - The waits on D1_CHCR, D2_CHCR and GIF_STAT are charged one unit a pass, the first included,
//    at their routine's entry; so are the passes of the loaders' loops (the pack's entry loop;
//    every set, colour and component of the colour table built from a MachineRecord, every word
//    of the one copied from a MachineAssemblyStore; the slot loop and the picture loop).
//  - The CLUT staging and the texture list never write past their areas: a CLUT staged while the
//    slot counter is 32 or more, like a registration while the texture count is 32 or more, is
//    left out and its counter stays as it is. A staged slot takes the CLUT the picture carries
//    (16 entries of a PSMT4 picture, 256 of a PSMT8 one) and zeros in the rest of its 1024 bytes,
//    so that nothing is read past the picture's own data.
//  - A disc read that the read routine declines (v0 not 0, another request still pending) leaves
//    the block as the heap gave it: the pack loader then takes the pack as empty, and the machine
//    texture loaders skip that slot; the block is freed as usual.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Device registers.
constexpr u32 kD1Chcr = 0x10009000, kD1Madr = 0x10009010, kD1Qwc = 0x10009020, kD1Tadr = 0x10009030;

// GsRegisterWritePacket and the word that receives its end.
constexpr u32 kRegisterPacketEnd = 0x01D21B70, kRegisterPacketEndWord = 0x0044156C;

// MenuClutStage, MenuClutAddressTable, MenuTextureList and their counters; the upload count.
constexpr u32 kSlots = 32;

// MenuPicture.
constexpr u32 kPictureSize = 0x04, kPictureTex0 = 0x10, kPictureTex1 = 0x18, kPicturePixels = 0x20;

// GsLoadImagePacket: the set-up GIF tag, the four register values, the image GIF tag.
constexpr u32 kLoadImageBytes = 96, kLoadImageTag = 0x50;

// The picture pack and its flag table; the part file base table and the machine sources.
constexpr u32 kPackFile = 3101, kPackBlockBytes = 0xF0000;
constexpr u32 kEmptyPartFile = 3780, kPartBlockBytes = 0x48000;
constexpr u32 kMachineRecordBytes = 4736;
constexpr u32 kAssemblyStoreBytes = 42112;
constexpr u32 kRecordColours = 0x1D22F80, kRecordPaletteWork = 0x1D21B80;
constexpr u32 kStoreColours = 0x1D24480, kStorePaletteWork = 0x1D23080;

// TEX0 of a MenuPicture, by field.
struct Tex0 {
  u64 v;
  u32 Tbp0() const { return static_cast<u32>(v & 0x3FFF); }
  u32 Tbw() const { return static_cast<u32>(v >> 14 & 0x3F); }
  u32 Psm() const { return static_cast<u32>(v >> 20 & 0x3F); }
  u32 Tw() const { return static_cast<u32>(v >> 26 & 0xF); }
  u32 Th() const { return static_cast<u32>(v >> 30 & 0xF); }
  u32 Cbp() const { return static_cast<u32>(v >> 37 & 0x3FFF); }
  u32 Cpsm() const { return static_cast<u32>(v >> 51 & 0xF); }
  bool Refused() const { return (v >> 51 & 0x1F) != 0; }
};

// The pixel transfer of the routine at entry, its fill, write-back and send from the site first
// on: false when the picture is refused (nothing sent).
bool SendPixels(Context& c, u32 entry, u32 first, u32 packet, u32 picture, const Tex0& t, u32 tbp_offset) {
  if (t.Refused()) return false;
  CallArgs(c, first, game::kFillUpload,
           {packet, SignExtend16(tbp_offset + t.Tbp0()), t.Tbw(), t.Psm(), 0, 0, SignExtend16(1u << t.Tw()),
            SignExtend16(1u << t.Th())});
  CallArgs(c, first + 8, game::kFlushCache, {0});
  CallArgs(c, first + 16, game::kRunLoadImage, {packet, picture + kPicturePixels});
  WaitGifIdle(c, entry);
  return true;
}

// The CLUT transfer of F_001F9E58 and F_001F9B48 after the pixels: the address table and the
// staging for mode 2, the CLUT itself for PSMT4 and PSMT8 without the skip field, then the
// texture-cache flush, queued in the display list or written at once; its calls from the site
// first on (the CLUT's fill, write-back and send, then the flush).
void SendClut(Context& c, u32 first, u32 packet, u32 picture, const Tex0& t, u32 mode, u32 cbp_offset,
              bool queue_flush) {
  const u32 slot = R32(game::kClutSlot);
  const bool stage = mode == 2 && slot < kSlots;
  if (stage) W32(game::kClutAddresses + 4 * slot, static_cast<u32>(t.v >> 29) & 0x3FFF00);
  const u32 clut = picture + kPicturePixels + R32(picture + kPictureSize);
  const u32 psm = t.Psm();
  if ((R32(picture + kPictureTex1) >> 21) == 0 && (psm == 0x14 || psm == 0x13)) {
    const u32 w = psm == 0x14 ? 8 : 16, h = psm == 0x14 ? 2 : 16;
    CallArgs(c, first, game::kFillUpload, {packet, SignExtend16(cbp_offset + t.Cbp()), 1, t.Cpsm(), 0, 0, w, h});
    CallArgs(c, first + 8, game::kFlushCache, {0});
    CallArgs(c, first + 16, game::kRunLoadImage, {packet, clut});
  }
  if (stage) {
    const u32 carried = psm == 0x14 ? 16 : psm == 0x13 ? 256 : 0;
    const u32 to = game::kClutStage + 1024 * slot;
    for (u32 j = 0; j < 256; ++j) W32(to + 4 * j, j < carried ? R32(clut + 4 * j) : 0);
    W32(game::kClutSlot, slot + 1);
  }
  // The flush is the one call of the two routines' common code that differs: F_001F9E58 queues it,
  // F_001F9B48 writes it at once, each from the same place.
  if (queue_flush) {
    PutArgs(c, {0x3F, 0, 1, 0});
  } else {
    PutArgs(c, {0x3F, 0});
  }
  CallFrom(c, first + 24, queue_flush ? game::kOpenSection : game::kRegisterWrite);
}

void ClutTransferRoutine(Context& c, u32 entry, u32 tbp_offset, u32 cbp_offset, bool queue_flush) {
  const u32 picture = Lo(c, kA0), mode = Lo(c, kA1) & 0xFF;
  Frame frame(c, kLoadImageBytes);
  const CallSites sites(entry + 8);
  const Tex0 t{R64(picture + kPictureTex0)};
  if (!SendPixels(c, entry, sites.At(0), frame.Sp(), picture, t, tbp_offset)) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  SendClut(c, sites.At(3), frame.Sp(), picture, t, mode, cbp_offset, queue_flush);
  Set(c, kV0, 1);
}

// An A+D quadword at a: the value and the register number.
void PutAd(u32 a, u64 value, u32 reg) {
  W64(a, value);
  W32(a + 8, reg);
  W32(a + 12, 0);
}

// A fixed local-to-local copy through the display chain.
void ChainCopy(Context& c, u32 entry, u64 bitbltbuf, u64 trxreg) {
  Frame frame(c, 16);
  CallFrom(c, entry + 8, game::kCallTag);
  const u32 p = R32(game::kPacketPointer);
  StoreFourWords(p + 0x00, 0x10000006, 0, 0, 0);
  StoreFourWords(p + 0x10, 0, 0, 0x11000000, 0x51000005);
  W64(p + 0x20, 0x1000000000008004ull);
  W32(p + 0x28, 0xE);
  W32(p + 0x2C, 0);
  PutAd(p + 0x30, bitbltbuf, 0x50);
  PutAd(p + 0x40, 0, 0x51);
  PutAd(p + 0x50, trxreg, 0x52);
  PutAd(p + 0x60, 2, 0x53);
  W32(game::kPacketPointer, p + 0x70);
  CallFrom(c, entry + 16, game::kCloseSection);
}

// The file number of a part slot's file: empty slots read file 3780.
u32 PartFile(u32 slot, i32 part, i32 empty, i32 first) {
  if (part == empty) return kEmptyPartFile;
  return R32(game::kPartFileBase + 4 * slot) + static_cast<u32>(part - first);
}

// The slot loop of both machine texture loaders; part(n) reads slot n's part number now.
template <typename Part>
void LoadPartTextures(Context& c, u32 entry, u32 tbp_offset, u32 cbp_offset, i32 empty, i32 first, Part part) {
  for (u32 n = 0; n < 14; ++n) {
    lifted::LoopHead(c, entry);
    CallArgs(c, entry + 8, game::kAllocate, {kPartBlockBytes, 1});
    const u32 block = Lo(c, kV0);
    CallArgs(c, entry + 16, game::kReadWhole, {PartFile(n, part(n), empty, first), block});
    const bool read = V0(c) == 0;
    if (read && part(n) != empty) {
      u32 from = 0;
      for (u32 count = 0;;) {
        lifted::LoopHead(c, entry);
        CallArgs(c, entry + 24, game::kFindEntry, {block, from, 1});
        const i32 i = V0(c);
        if (i < 0) break;
        const i32 offset = RS32(block + 0x34 + 4 * static_cast<u32>(i));
        if (offset == -1) break;
        const bool clut = n >= 4;
        CallArgs(c, entry + 32, game::kUpload,
                 {block + static_cast<u32>(offset), 0, clut ? 1u : 0u, tbp_offset, clut ? cbp_offset : 0});
        ++count;
        from = static_cast<u32>(i) + 1;
        if (count == 4) break;
        if (part(n) == empty) break;
      }
    }
    CallArgs(c, entry + 40, game::kHeapFree, {block});
  }
}

}  // namespace

// Writes GS register a0 with the 64-bit value a1 at once through channel 1; no result.
void F_001F9A48(lifted::Context& c) {
  const u32 reg = Lo(c, kA0);
  const u64 value = c.gpr[kA1];
  Frame frame(c, 16);
  StoreFourWords(game::kRegisterPacket + 0x00, 0x70000003, 0, 0, 0);
  StoreFourWords(game::kRegisterPacket + 0x10, 0, 0, 0x11000000, 0x51000002);
  W64(game::kRegisterPacket + 0x20, 0x1000000000008001ull);
  W32(game::kRegisterPacket + 0x28, 0xE);
  W32(game::kRegisterPacket + 0x2C, 0);
  W64(game::kRegisterPacket + 0x30, value);
  W64(game::kRegisterPacket + 0x38, reg);
  W32(kRegisterPacketEndWord, kRegisterPacketEnd);
  CallArgs(c, game::kRegisterWrite + 8, game::kFlushCache, {0});
  WaitChannelIdle(c, kD1Chcr, game::kRegisterWrite);
  W32(kD1Qwc, 0);
  W32(kD1Madr, 0);
  W32(kD1Tadr, game::kRegisterPacket);
  W32(kD1Chcr, 0x105);
}

// The CLUT transfer at the picture's own addresses, its flush written at once: a0 = picture,
// a1 = mode; v0 = 1, or -1 for a refused picture.
void F_001F9B48(lifted::Context& c) { ClutTransferRoutine(c, 0x001F9B48, 0, 0, false); }

// The CLUT transfer: a0 = picture, a1 = mode, a2 = TBP offset, a3 = CBP offset; v0 = 1 or -1.
void F_001F9E58(lifted::Context& c) { ClutTransferRoutine(c, 0x001F9E58, Lo(c, kA2), Lo(c, kA3), true); }

// The pixel transfer: a0 = picture, a2 = TBP offset; v0 = 1 or -1.
void F_001FA1A8(lifted::Context& c) {
  const u32 picture = Lo(c, kA0), tbp_offset = Lo(c, kA2);
  Frame frame(c, kLoadImageBytes);
  const CallSites sites(game::kPixelTransfer + 8);
  if (!SendPixels(c, game::kPixelTransfer, sites.At(0), frame.Sp(), picture, Tex0{R64(picture + kPictureTex0)},
                  tbp_offset)) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  CallArgs(c, sites.At(3), game::kRegisterWrite, {0x3F, 0});
  Set(c, kV0, 1);
}

// The menu picture upload: a0 = picture, a1 = mode, a2 = transfer routine (1: with CLUT),
// a3 = TBP offset, t0 = CBP offset; v0 = 1 or -1.
void F_001FA2D8(lifted::Context& c) {
  const u32 picture = Lo(c, kA0), mode = Lo(c, kA1) & 0xFF, routine = Lo(c, kA2) & 0xFF;
  const u32 tbp_offset = Lo(c, kA3), cbp_offset = Lo(c, kT0);
  Frame frame(c, 16);
  if (mode != 0) {
    const u32 n = R32(game::kTextureCount);
    if (n < kSlots) {
      W64(game::kTextureList + 16 * n, R64(picture + kPictureTex0));
      W64(game::kTextureList + 16 * n + 8, R64(picture + kPictureTex1));
      W32(game::kTextureCount, n + 1);
    }
  }
  if (routine == 1) {
    CallArgs(c, game::kUpload + 8, game::kClutTransfer, {picture, mode, tbp_offset, cbp_offset});
  } else {
    CallArgs(c, game::kUpload + 16, game::kPixelTransfer, {picture, mode, tbp_offset});
  }
  if (V0(c) == -1) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  W32(game::kUploadCount, R32(game::kUploadCount) + 1);
  Set(c, kV0, 1);
}

// Appends a host-to-local transfer to the menu display chain: a0 = data, a1 = block, a2 = buffer
// width, a3 = storage mode, t0, t1 = x, y, t2, t3 = width, height; no result.
void F_001FA388(lifted::Context& c) {
  const u32 data = Lo(c, kA0);
  const u32 block = SignExtend16(Lo(c, kA1)), width = SignExtend16(Lo(c, kA2)), psm = SignExtend16(Lo(c, kA3));
  const u32 x = SignExtend16(Lo(c, kT0)), y = SignExtend16(Lo(c, kT1)), w = SignExtend16(Lo(c, kT2)),
            h = SignExtend16(Lo(c, kT3));
  Frame frame(c, kLoadImageBytes);
  const u32 record = frame.Sp();
  CallArgs(c, game::kLinkPicture + 8, game::kFillUpload, {record, block, width, psm, x, y, w, h});
  CallFrom(c, game::kLinkPicture + 16, game::kCallTag);
  const u32 n = R32(record + kLoadImageTag) & 0x7FFF;
  const u32 p = R32(game::kPacketPointer);
  StoreFourWords(p + 0x00, 0x10000007, 0, 0, 0);
  StoreFourWords(p + 0x10, 0, 0, 0x11000000, 0x51000000 | (6 + n));
  StoreQuad(p + 0x20, LoadQuad(record + 0x00));
  PutAd(p + 0x30, R64(record + 0x10), 0x50);
  PutAd(p + 0x40, R64(record + 0x20), 0x51);
  PutAd(p + 0x50, R64(record + 0x30), 0x52);
  PutAd(p + 0x60, R64(record + 0x40), 0x53);
  StoreQuad(p + 0x70, LoadQuad(record + kLoadImageTag));
  W32(game::kPacketPointer, p + 0x80);
  CallFrom(c, game::kLinkPicture + 24, game::kCloseSection);
  CallFrom(c, game::kLinkPicture + 32, game::kCallTag);
  const u32 q = R32(game::kPacketPointer);
  StoreFourWords(q, 0x30000000 | n, data, 0, 0);
  W32(game::kPacketPointer, q + 0x10);
  CallFrom(c, game::kLinkPicture + 40, game::kCloseSection);
}

// Loads the menu's common picture pack: a1 = mode (-1: nothing registered); no result.
void F_001FA5A0(lifted::Context& c) {
  const i32 mode = static_cast<i8>(Lo(c, kA1) & 0xFF);
  Frame frame(c, 16);
  CallArgs(c, game::kPicturePack + 8, game::kAllocate, {kPackBlockBytes, 0});
  const u32 block = Lo(c, kV0);
  CallArgs(c, game::kPicturePack + 16, game::kReadWhole, {kPackFile, block});
  if (V0(c) == 0) {
    CallArgs(c, game::kPicturePack + 24, game::kFlushCache, {0});
    CallArgs(c, game::kPicturePack + 32, game::kPackCount, {block});
    const i32 n = V0(c);
    for (i32 i = 0; i < n; ++i) {
      lifted::LoopHead(c, game::kPicturePack);
      const u32 flag_at = game::kPictureFlags + static_cast<u32>(i);
      if (RS8(flag_at) == 5) continue;
      CallArgs(c, game::kPicturePack + 40, game::kPackEntry, {block, static_cast<u32>(i)});
      const u32 picture = Lo(c, kV0);
      CallArgs(c, game::kPicturePack + 48, game::kUpload, {picture, mode == -1 ? 0 : R8(flag_at), 1, 0, 0});
    }
  }
  PutArgs(c, {block});
  frame.Leave();
  lifted::TailCall(c, game::kFree);
}

// Loads a MachineRecord's part textures and palettes: a0 = record index (signed byte), a1 = TBP
// offset, a2 = CBP offset.
void F_001FA6A8(lifted::Context& c) {
  const i32 r = static_cast<i8>(Lo(c, kA0) & 0xFF);
  const u32 tbp_offset = Lo(c, kA1), cbp_offset = Lo(c, kA2);
  const u32 record = game::kMachineRecord0 + kMachineRecordBytes * static_cast<u32>(r);
  Frame frame(c, 16);
  for (u32 s = 0; s < 4; ++s) {
    lifted::LoopHead(c, game::kMachineTextures);
    for (u32 j = 0; j < 5; ++j) {
      lifted::LoopHead(c, game::kMachineTextures);
      for (u32 k = 0; k < 3; ++k) {
        lifted::LoopHead(c, game::kMachineTextures);
        W32(kRecordColours + 64 * s + 12 * j + 4 * k, R8(record + 0x24 + 16 * s + 3 * j + k));
      }
    }
  }
  LoadPartTextures(c, game::kMachineTextures, tbp_offset, cbp_offset, 0, 1,
                   [&](u32 n) { return RS16(record + 2 * n); });
  PutArgs(c, {kRecordColours, kRecordPaletteWork, cbp_offset});
  frame.Leave();
  lifted::TailCall(c, game::kPalettes);
}

// Loads the selected entry of a MachineAssemblyStore: a0 = TBP offset, a1 = CBP offset, a2 = store
// index (signed byte).
void F_001FA928(lifted::Context& c) {
  const u32 tbp_offset = Lo(c, kA0), cbp_offset = Lo(c, kA1);
  const i32 p = static_cast<i8>(Lo(c, kA2) & 0xFF);
  const u32 store = game::kSlotParts + kAssemblyStoreBytes * static_cast<u32>(p);
  const u32 e = static_cast<u32>(RS8(store + 0x243A));
  const u32 list = store + 60 * e, colours = store + 0xDE0 + 768 * e;
  Frame frame(c, 16);
  for (u32 w = 0; w < 64; ++w) {
    lifted::LoopHead(c, game::kPictures);
    W32(kStoreColours + 4 * w, R32(colours + 4 * w));
  }
  LoadPartTextures(c, game::kPictures, tbp_offset, cbp_offset, -1, 0, [&](u32 n) { return RS32(list + 4 * n); });
  PutArgs(c, {kStoreColours, kStorePaletteWork, cbp_offset});
  frame.Leave();
  lifted::TailCall(c, game::kPalettes);
}

// The copy of 1024 x 24 pixels from block 0x1a40 to block 0x2040, through the display chain.
void F_001FABD8(lifted::Context& c) { ChainCopy(c, 0x001FABD8, 0x0010204000101A40ull, 0x0000001800000400ull); }

// The copy of 1024 x 1 pixels from block 0x3d40 to block 0x3d80, through the display chain.
void F_001FAD70(lifted::Context& c) { ChainCopy(c, 0x001FAD70, 0x00103D8000103D40ull, 0x0000000100000400ull); }

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001F9A48, F_001F9A48, nullptr, 256},
    {0x001F9B48, F_001F9B48, nullptr, 784},
    {0x001F9E58, F_001F9E58, nullptr, 848},
    {0x001FA1A8, F_001FA1A8, nullptr, 304},
    {0x001FA2D8, F_001FA2D8, nullptr, 176},
    {0x001FA388, F_001FA388, nullptr, 536},
    {0x001FA5A0, F_001FA5A0, nullptr, 264},
    {0x001FA6A8, F_001FA6A8, nullptr, 640},
    {0x001FA928, F_001FA928, nullptr, 688},
    {0x001FABD8, F_001FABD8, nullptr, 408},
    {0x001FAD70, F_001FAD70, nullptr, 408},
};
// clang-format on
