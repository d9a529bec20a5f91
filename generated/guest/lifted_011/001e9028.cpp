// The menu mode's GS work (guest 0x1e9028-0x1ea4b7): the GS local copy sender and the set-up of
// the menu's display buffers and view-screen matrix.
//
// How these functions are written:
//  - The copy sender fills the fixed GIF packet MenuGsCopyPacket at 0x1d21920, flushes the data
//    cache, waits for DMA channel 2 (head 0x1ea338), programs and starts the channel in the
//    order QWC, MADR, TADR, CHCR, and ends with a jump to the GS path wait, its 16-byte frame
//    left first.
//  - The view set-up's 48-byte frame holds the far distance at sp + 0 for the view-screen
//    matrix; it ends with a jump to the data-cache write-back, its frame left first.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kFlushCache = 0x002833A0, kPathWait = 0x00281C38;
constexpr u32 kDoubleBufferSetUp = 0x00281890, kViewScreen = 0x001B3D90, kCacheWriteBack = 0x002839B8;
constexpr u32 kCopyPacket = 0x01D21920;
constexpr u32 kD2Chcr = 0x1000A000, kD2Madr = 0x1000A010, kD2Qwc = 0x1000A020, kD2Tadr = 0x1000A030;
constexpr u32 kMenuBuffer = 0x003EFA60, kMenuBufferEnd = 0x003EFDC0, kViewScreenMatrix = 0x003EFD00;
constexpr u32 kBufferIndex = 0x003EFCF0, kBufferIndexPartner = 0x003EFCFC, kZMax = 0x0043FDDC;

u64 Signed(i32 v) { return static_cast<u64>(static_cast<i64>(v)); }

}  // namespace

// The GS local copy sender: a0 = MenuGsCopyRequest; v0 = the path wait's result.
void F_001EA1F0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u64 bitbltbuf = u64{R32(r + 0)} | Signed(RS8(r + 40)) << 16 | Signed(RS32(r + 8)) << 24 |
                        u64{R32(r + 4)} << 32 | Signed(RS8(r + 41)) << 48 | u64{R32(r + 12)} << 56;
  const u64 trxpos =
      Signed(RS32(r + 16)) | Signed(RS32(r + 20)) << 16 | u64{R32(r + 24)} << 32 | u64{R32(r + 28)} << 48;
  const u64 trxreg = Signed(RS32(r + 32)) | u64{R32(r + 36)} << 32;
  const u32 p = kCopyPacket;
  W32(p + 0, 0x00008004);
  W32(p + 4, 0x10004000);
  W32(p + 8, 0x0000000E);
  W32(p + 12, 0);
  const u64 values[4] = {bitbltbuf, trxpos, trxreg, 2};
  for (u32 k = 0; k < 4; ++k) {
    W64(p + 16 + 16 * k, values[k]);
    W32(p + 24 + 16 * k, 0x50 + k);
    W32(p + 28 + 16 * k, 0);
  }
  Frame frame(c, 16);
  CallArgs(c, 0x001EA324, kFlushCache, {0});
  WaitChannelIdle(c, kD2Chcr, 0x001EA338);
  W32(kD2Qwc, 5);
  W32(kD2Madr, kCopyPacket);
  W32(kD2Tadr, 0);
  W32(kD2Chcr, 0x105);
  frame.Leave();
  PutArgs(c, {0, 0});
  lifted::TailCall(c, kPathWait);
}

// The menu's double buffer: 640 x 224, 32-bit colour, 24-bit Z passing greater, clear sprites,
// both clear colours black with alpha 0x80.
void F_001EA3D0(lifted::Context& c) {
  {
    Frame frame(c, 16);
    CallArgs(c, 0x001EA3FC, kDoubleBufferSetUp, {kMenuBuffer, 0, 640, 224, 3, 0x31, 1});
  }
  for (u32 at : {0x003EFB60u, 0x003EFC50u}) {
    W8(at + 0, 0);
    W8(at + 1, 0);
    W8(at + 2, 0);
    W8(at + 3, 0x80);
  }
}

// The menu's base view-screen matrix, the buffer index, and the cache write-back of the block.
void F_001EA438(lifted::Context& c) {
  const u32 zmax = R32(kZMax);
  Frame frame(c, 48);
  W32(frame.Sp() + 0, 0x47800000);  // the far distance, 65536.0
  Set(c, kA0, kViewScreenMatrix);
  CallFloats(c, 0x001EA488, kViewScreen,
             {0x44000000, 0x3F800000, 0x3F000000, 0x45000000, 0x45000000, 0x3F800000, zmax, 0x3F800000});
  W32(kBufferIndex, 0);
  W32(kBufferIndexPartner, 0);
  frame.Leave();
  PutArgs(c, {kMenuBuffer, kMenuBufferEnd});
  lifted::TailCall(c, kCacheWriteBack);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001EA1F0, F_001EA1F0, nullptr, 480},
    {0x001EA3D0, F_001EA3D0, nullptr, 104},
    {0x001EA438, F_001EA438, nullptr, 128},
};
