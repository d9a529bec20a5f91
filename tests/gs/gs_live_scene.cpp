// A scripted scene fed through the GS producers with a GS stream record running: the software
// GS draws it on its GS thread(s), the frame handler writes each frame's picture, and the record
// is what a capture writes. live_replay_check.py then replays the record with --gs-replay and
// compares the pictures byte for byte.
//
//   gs_live_scene FOLDER      writes FOLDER/live_N.bmp (N = 0, 1, ...) and FOLDER/replay.bin
//
// ZO2ZORI_GS_SPLIT=1 runs the GS in split mode. The state set before the record starts (the
// drawing registers, the display, textures and the CLUT in memory, a loaded CLUT) reaches the
// replay only through the record's header and snapshot.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/gs/gs.h"
#include "host/gs/gs_thread.h"
#include "tests/gs/gs_kit.h"

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using u8 = std::uint8_t;
using zo2zori::testing::gs_kit::Gif;

constexpr u32 kW = 320, kH = 240;
constexpr u32 kOffset = 0x6000;  // XYOFFSET: window coordinate 0 is 1536.0

u64 Xyz(float x, float y, u32 z = 0) {
  return (kOffset + static_cast<u32>(x * 16.0f)) | (kOffset + static_cast<u32>(y * 16.0f)) << 16 |
         static_cast<u64>(z) << 32;
}

u64 Rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24 | 0x3F800000ull << 32; }

u64 Tex0(u32 tbp, u32 tbw, u32 psm, u32 tw, u32 th, u32 tcc, u32 tfx) {
  return tbp | tbw << 14 | psm << 20 | tw << 26 | static_cast<u64>(th) << 30 | static_cast<u64>(tcc) << 34 |
         static_cast<u64>(tfx) << 35;
}

void Send(const Gif& g) { zo2zori::GsWords(3, g.w.data(), static_cast<u32>(g.w.size()), 0xFFFFFFFFu); }

// A host-to-local upload of w x h pixels of psm at dbp (width dbw), through an IMAGE packet.
void Upload(u32 dbp, u32 dbw, u32 psm, u32 x, u32 y, u32 w, u32 h, const std::vector<u8>& bytes) {
  Gif g;
  g.AD({{0x50, static_cast<u64>(dbp) << 32 | static_cast<u64>(dbw) << 48 | static_cast<u64>(psm) << 56},
        {0x51, static_cast<u64>(x) << 32 | static_cast<u64>(y) << 48},
        {0x52, w | static_cast<u64>(h) << 32},
        {0x53, 0}});
  const u32 qwords = static_cast<u32>((bytes.size() + 15) / 16);
  g.TagQ(qwords, 2, 1, 0);
  std::vector<u8> padded(bytes);
  padded.resize(16ull * qwords);
  const size_t at = g.w.size();
  g.w.resize(at + 4ull * qwords);
  std::memcpy(g.w.data() + at, padded.data(), padded.size());
  Send(g);
}

u32 g_seed = 12345;
u32 Next() {
  g_seed = g_seed * 1103515245u + 12345u;
  return g_seed >> 8;
}

void Frame(int f) {
  const u32 fbp = f % 2 == 0 ? 0 : 64;  // two frame buffers of 320 x 240 (5 x 8 pages each)
  Gif g;
  g.AD({{0x4C, fbp | 5u << 16}, {0x00, 6}, {0x01, Rgba(0x10, 0x18, 0x20 + 8 * f, 0x80)}, {0x05, Xyz(0, 0)},
        {0x05, Xyz(kW, kH)}});
  // A Gouraud strip with depth (GEQUAL) and fog.
  g.AD({{0x47, 1u << 16 | 2u << 17}, {0x3D, 0x204060}, {0x00, 4 | 1 << 3 | 1 << 5}});
  for (int i = 0; i < 8; ++i) {
    g.AD({{0x01, Rgba(Next() & 255, Next() & 255, Next() & 255, 0x80)},
          {0x04, Xyz(10.0f + 35.0f * i + f, i % 2 ? 200.0f : 30.0f + f, 1000 + 50 * i) | static_cast<u64>(30 * i)
                                                                                             << 56}});
  }
  if (f == 0) {
    // The T8 texture through the CLUT that was loaded before the record began.
    g.AD({{0x00, 6 | 1 << 4 | 1 << 8}, {0x01, Rgba(0x80, 0x80, 0x80, 0x80)}, {0x03, 0}, {0x05, Xyz(150, 20)},
          {0x03, 64u * 16 | (64u * 16) << 16}, {0x05, Xyz(278.5f, 148.5f)}});
  } else {
    // A fresh CT32 texture each frame, drawn on blended, bilinear, STQ triangles.
    std::vector<u8> texels(64 * 64 * 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<u8>(Next());
    Upload(0x2000, 1, 0, 0, 0, 64, 64, texels);
    g.AD({{0x06, Tex0(0x2000, 1, 0, 6, 6, 1, 0)}, {0x14, 1u << 5 | 1u << 6}, {0x08, 0},
          {0x42, 0 | 1u << 2 | 0u << 4 | 1u << 6}, {0x00, 3 | 1 << 3 | 1 << 4 | 1 << 6}});
    for (int t = 0; t < 6; ++t) {
      for (int v = 0; v < 3; ++v) {
        const float s = static_cast<float>(Next() % 1000) / 500.0f, tt = static_cast<float>(Next() % 1000) / 500.0f;
        u32 sb, tb;
        std::memcpy(&sb, &s, 4);
        std::memcpy(&tb, &tt, 4);
        g.AD({{0x01, Rgba(Next() & 255, Next() & 255, Next() & 255, Next() & 255)},
              {0x02, sb | static_cast<u64>(tb) << 32},
              {0x05, Xyz(static_cast<float>(Next() % (kW * 16)) / 16.0f, static_cast<float>(Next() % (kH * 16)) / 16.0f,
                         Next())}});
      }
    }
    // Lines and points, and a local-to-local copy of a corner.
    g.AD({{0x47, 0}, {0x00, 2 | 1 << 3}});
    for (int i = 0; i < 6; ++i) {
      g.AD({{0x01, Rgba(255, Next() & 255, 0, 0x80)},
            {0x05, Xyz(static_cast<float>(Next() % kW), static_cast<float>(Next() % kH))}});
    }
    g.AD({{0x00, 0}, {0x05, Xyz(5, 5)}, {0x05, Xyz(7.5f, 9.25f)}});
    g.AD({{0x50, fbp * 32ull | 5ull << 16 | static_cast<u64>(fbp * 32) << 32 | 5ull << 48},
          {0x51, 0 | 200ull << 32 | 150ull << 48}, {0x52, 64 | 48ull << 32}, {0x53, 2}});
  }
  Send(g);
  // Show the buffer just drawn.
  zo2zori::GsPrivileged(0x12000070, fbp | 5u << 9);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gs_live_scene FOLDER\n");
    return 64;
  }
  const std::string folder = argv[1];
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();

  // Before the record: textures and a CLUT in memory, a loaded CLUT, drawing registers, display.
  zo2zori::StartGsThread();
  std::vector<u8> t8(64 * 64), clut(256 * 4);
  for (auto& b : t8) b = static_cast<u8>(Next());
  for (auto& b : clut) b = static_cast<u8>(Next() | 0x01);
  Upload(0x2400, 1, 19, 0, 0, 64, 64, t8);
  Upload(0x2800, 1, 0, 0, 0, 16, 16, clut);
  Gif g;
  g.AD({{0x06, Tex0(0x2400, 1, 19, 6, 6, 1, 0) | 0x2800ull << 37 | 1ull << 61},
        {0x18, kOffset | static_cast<u64>(kOffset) << 32},
        {0x40, (kW - 1) << 16 | static_cast<u64>(kH - 1) << 48},
        {0x4E, 140},  // Z32 depth at page 140
        {0x3B, 0x80 | 0x80ull << 32}});
  Send(g);
  zo2zori::GsPrivileged(0x12000000, 1);
  zo2zori::GsPrivileged(0x12000080, static_cast<u64>(kW - 1) << 32 | static_cast<u64>(kH - 1) << 44);
  zo2zori::SyncGs();

  int written = 0;
  zo2zori::SetGsFrameHandler([&](u64 frame) {
    if (gs.WriteBmp(folder + "/live_" + std::to_string(frame) + ".bmp")) ++written;
  });
  FILE* record = std::fopen((folder + "/replay.bin").c_str(), "wb");
  if (record == nullptr) {
    std::fprintf(stderr, "gs_live_scene: cannot write %s/replay.bin\n", folder.c_str());
    return 1;
  }
  gs.BeginRecord(record);
  constexpr int kFrames = 6;
  for (int f = 0; f < kFrames; ++f) {
    Frame(f);
    zo2zori::GsFrame(static_cast<u64>(f));
  }
  zo2zori::SyncGs();
  gs.EndRecord();
  zo2zori::StopGsThread();
  std::printf("gs_live_scene: %d frames to %s\n", written, folder.c_str());
  return written == kFrames ? 0 : 1;
}
