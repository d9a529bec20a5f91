// libFuzzer target: any bytes as a movie the game plays through the native replacement of its
// MPEG library: the routines replaced by address as the game layer installs them, a session
// created on a decoder record, the movie sent towards the IPU by the game's kind-1 callback (or,
// for a program stream, handed to the demultiplexing routine), the picture routines called until
// the movie ends, each picture published as the native video frame and converted as the display
// and the capture take it (nearest or smooth chroma), and the RAW8 routine's macroblocks written
// into a guest buffer of the size the input gives. Input: a flags byte (bits 0-1 the transfer
// size, bit 2 the RAW8 routine, bit 3 nearest chroma, bit 4 the stream given to sceMpegDemuxPss
// rather than the callback, bits 5-7 the RAW8 buffer's room), then the stream. Every outcome is
// fine (pictures, damaged ones or none) except a crash, a hang, a leak or a sanitizer report, a
// write outside the buffer's room, or a converted picture that does not hold its size.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/guest/dispatch.h"
#include "host/kernel/devices.h"
#include "host/movie/native_video.h"
#include "host/movie/sce_mpeg.h"
#include "lifted/context.h"
#include "zo2zori/memory.h"

namespace {

using zo2zori::GuestMemory;

constexpr u32 kCreate = 0x28eac8, kDelete = 0x28ed08, kGetPicture = 0x28ed48, kGetPictureRaw8 = 0x28ed90,
              kIsEnd = 0x28ee60, kAddCallback = 0x28ef28, kDemuxPss = 0x28f600;
constexpr u32 kFeeder = 0x00300000, kRecord = 0x00400000, kWork = 0x00410000, kBuffer = 0x00500000;
constexpr u32 kStream = 0x00800000, kSp = 0x01E00000;
constexpr u32 kMaxStream = 0x00800000;

u32 g_next = 0, g_size = 0, g_transfer = 2048;

// The game's kind-1 callback: the next piece of the stream towards the IPU, normal mode.
void Feeder(lifted::Context& ctx) {
  zo2zori::Memory& m = GuestMemory();
  if (g_next >= g_size) {
    ctx.gpr[lifted::kV0] = 0;
    return;
  }
  if ((m.Read(0x1000B400, 4) & 0x100) == 0) {
    const u32 n = std::min<u32>(g_transfer, g_size - g_next);
    m.Write(0x1000B410, kStream + g_next, 4);
    m.Write(0x1000B420, (n + 15) / 16, 4);
    m.Write(0x1000B400, 0x101, 4);
    g_next += n;
  }
  ctx.gpr[lifted::kV0] = 1;
}

void Leaf(lifted::Context&) {}

// In guest-address order.
const zo2zori::FunctionEntry kTable[] = {
    {kCreate, Leaf, nullptr, 0},
    {kFeeder, Feeder, nullptr, 0},
};

u64 Call(lifted::Context& ctx, u32 address, std::initializer_list<u32> args) {
  int n = 0;
  for (const u32 a : args) ctx.gpr[lifted::kA0 + n++] = a;
  ctx.gpr[lifted::kSp] = kSp;
  zo2zori::Dispatch(ctx, address);
  return ctx.gpr[lifted::kV0];
}

void Fail(const char* what) {
  std::fprintf(stderr, "sce-mpeg-fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    zo2zori::InstallDevices();
    zo2zori::RegisterFunctions(kTable, 2);
    for (const auto& [name, address] :
         {std::pair{"sceMpegCreate", kCreate}, std::pair{"sceMpegDelete", kDelete},
          std::pair{"sceMpegGetPicture", kGetPicture}, std::pair{"sceMpegGetPictureRAW8", kGetPictureRaw8},
          std::pair{"sceMpegIsEnd", kIsEnd}, std::pair{"sceMpegAddCallback", kAddCallback},
          std::pair{"sceMpegDemuxPss", kDemuxPss}}) {
      if (!zo2zori::RegisterSceMpegFunction(name, address)) Fail("a routine was not replaced");
    }
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const u8 flags = data[0];
  const std::vector<u8> stream(data + 1, data + std::min<size_t>(size, 1 + kMaxStream));
  g_transfer = 256u << (flags & 3);
  const bool raw8 = (flags & 4) != 0;
  if ((flags & 8) != 0) {
    setenv("ZO2ZORI_NATIVE_VIDEO_NEAREST", "1", 1);
  } else {
    unsetenv("ZO2ZORI_NATIVE_VIDEO_NEAREST");
  }
  const bool demux = (flags & 16) != 0;
  const u32 room = (flags >> 5) * 0x8000;  // 0 to 224 KiB

  zo2zori::Memory& memory = GuestMemory();
  if (!stream.empty()) memory.WriteBytes(kStream, stream.data(), stream.size());
  for (u32 i = 0; i < 64; ++i) memory.Write(kBuffer + room + i, 0xA5, 1);
  g_next = 0;
  g_size = demux ? 0 : static_cast<u32>(stream.size());

  lifted::Context ctx{};
  Call(ctx, kCreate, {kRecord, kWork, 0x10000});
  Call(ctx, kAddCallback, {kRecord, 1, kFeeder, 0});
  if (demux && !stream.empty()) Call(ctx, kDemuxPss, {kRecord, kStream, static_cast<u32>(stream.size())});
  std::vector<u32> pixels;
  // The conversion's cost grows with the picture: a stream may declare pictures up to 4095 x 4095,
  // and converting such a one 48 times under the fuzzer's instrumentation takes minutes. Pictures
  // are converted until this many pixels were converted; the decoding goes on.
  u64 convert_budget = u64{1} << 22;
  for (int i = 0; i < 48; ++i) {
    Call(ctx, raw8 ? kGetPictureRaw8 : kGetPicture, {kRecord, raw8 ? kBuffer : 0u, raw8 ? room : 0u});
    u32 width = 0, height = 0;
    if (convert_budget > 0) {
      if (zo2zori::NativeVideoBgra(&pixels, &width, &height) && pixels.size() < u64{width} * height) {
        Fail("a converted picture smaller than its size");
      }
      const u64 converted = u64{width} * height;
      convert_budget = converted >= convert_budget ? 0 : convert_budget - converted;
    }
    if (Call(ctx, kIsEnd, {kRecord}) != 0) break;
  }
  for (u32 i = 0; i < 64; ++i) {
    if (memory.Read(kBuffer + room + i, 1) != 0xA5) Fail("the RAW8 routine wrote past the buffer's room");
  }
  Call(ctx, kDelete, {kRecord});
  return 0;
}
