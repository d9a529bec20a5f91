// The native video frame: the one decoded movie picture shown in place of the game's own GS
// picture while it is held, the switch that sends movies the native way, and the picture's
// conversions to 32-bit pixels (BT.601 studio range in 6-bit fixed point) and to IPU output
// macroblocks.
//
// The native MPEG path publishes and clears on the EE thread; the window's and the GPU bridge's
// presentation and the frame capture read the frame from their own threads.
#pragma once

#include <vector>

#include "host/movie/mpeg2_decoder.h"
#include "zo2zori/types.h"

namespace ps2gpu {
class Display;
}

namespace zo2zori {

// Whether movies go the native way: ZO2ZORI_NATIVE_VIDEO when set ("0", "off" and "false" turn
// it off, anything else on), else the setting "native_video" (on when absent). Read anew at
// every call.
bool NativeVideoEnabled();
// Stores the setting "native_video"; turning it off also clears the frame.
void SetNativeVideoEnabled(bool on);
// ZO2ZORI_NATIVE_VIDEO_NEAREST is exactly "1" or "on": chroma without interpolation.
bool NativeVideoNearestChroma();

// Makes a copy of frame the picture on show; a frame under 2 x 2, with an empty plane, or with
// planes shorter than its sizes and strides is ignored.
void PublishNativeVideoFrame(const Yuv420Frame& frame);
bool HasNativeVideoFrame();
// Ends the showing and releases the picture.
void ClearNativeVideoFrame();

// Shows the picture on show on display: its YUV planes when the display takes them, else 32-bit
// pixels converted here. False when none is held (the caller shows the game's picture). The
// native picture is shown at once, whatever due says.
bool PresentNativeVideoFrame(ps2gpu::Display& display, u64 due);
// The picture on show as BGRA pixels (alpha 255) for a capture; false when none is held.
bool NativeVideoBgra(std::vector<u32>* pixels, u32* width, u32* height);

// The picture as IPU colour output: at most `macroblocks` macroblocks of 256 words (R in the low
// byte, alpha 0x80), in raster order, the last column and row repeated past the picture's edges.
void Yuv420ToIpuMacroblocks(const Yuv420Frame& frame, u32* out, u32 macroblocks, bool nearest);

// The timing record a native movie session keeps: its picture rate, then two flags, 16 bytes and
// a word, which this path only ever sets to zero.
struct NativeVideoSync {
  double frame_rate = 30000.0 / 1001.0;
  u8 first_flag = 0;
  u8 bytes[16] = {};
  u8 second_flag = 0;
  u64 word = 0;

  // frame_rate when 1 < frame_rate <= 120, else 29.97...
  void Reset(double frame_rate);
};

}  // namespace zo2zori
