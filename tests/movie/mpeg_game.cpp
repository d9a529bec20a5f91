#include "tests/movie/mpeg_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "host/kernel/devices.h"
#include "host/movie/native_video.h"
#include "host/movie/sce_mpeg.h"
#include "tests/movie/ipu_driver.h"
#include "tests/support/guest_call.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {

namespace {

constexpr u32 kToChcr = 0x1000B400, kToMadr = 0x1000B410, kToQwc = 0x1000B420, kToTadr = 0x1000B430;

struct Replaced {
  const char* name;
  u32 address;
};
constexpr Replaced kReplaced[] = {
    {"sceMpegInit", kMpegInit},
    {"sceMpegCreate", kMpegCreate},
    {"sceMpegDelete", kMpegDelete},
    {"sceMpegGetPicture", kMpegGetPicture},
    {"sceMpegGetPictureRAW8", kMpegGetPictureRaw8},
    {"sceMpegSetDecodeMode", kMpegSetDecodeMode},
    {"sceMpegIsEnd", kMpegIsEnd},
    {"sceMpegIsRefIErr", kMpegIsRefIErr},
    {"sceMpegReset", kMpegReset},
    {"sceMpegAddCallback", kMpegAddCallback},
    {"sceMpegDemuxPss", kMpegDemuxPss},
    {"sceMpegDemuxPssRing", kMpegDemuxPssRing},
    {"sceMpegAddStrCallback", kMpegAddStrCallback},
};

}  // namespace

MpegGame::MpegGame() : kit_(std::make_unique<GuestStandIns>()) {
  InstallDevices();
  for (const Replaced& r : kReplaced) kit_->Add(table_, r.address);
  kit_->Add(table_, kFeeder, [this](lifted::Context& c) { FeedNext(c); });
  kit_->Add(table_, kKind4).Add(table_, kKind5).Add(table_, kStreamCallback);
  // The table goes in before the native routines, which are then registered by name at addresses
  // it already holds.
  table_.Register();
  for (const Replaced& r : kReplaced) EXPECT_TRUE(RegisterSceMpegFunction(r.name, r.address)) << r.name;
  ctx_ = NewGuestContext();
}

MpegGame::~MpegGame() = default;

u64 MpegGame::Call(u32 routine, std::initializer_list<u64> args) {
  SetArgs(ctx_, args);
  return CallGuest(ctx_, routine, Returns::kWord).v0;
}

void MpegGame::StartMovie() {
  Call(kMpegInit);
  EXPECT_EQ(Call(kMpegCreate, {kRecord, kWork, kWorkSize}), kRecord);
  EXPECT_EQ(Call(kMpegAddCallback, {kRecord, 1, kFeeder, kFeederData}), 0u);
}

void MpegGame::LoadStream(const std::vector<u8>& bytes, Feed feed, u32 packet) {
  std::vector<u8> padded = bytes;
  const u8 end_code[4] = {0, 0, 1, 0xB7};
  // Only the last four bytes are compared, so the end code goes in before the zero padding; an
  // empty stream gets none and counts as all sent at once.
  if (!padded.empty() && (padded.size() < 4 || std::memcmp(padded.data() + padded.size() - 4, end_code, 4) != 0)) {
    padded.insert(padded.end(), end_code, end_code + 4);
  }
  padded.resize((padded.size() + 15) / 16 * 16, 0);
  GuestPoke(kStreamData, padded.data(), padded.size());
  feed_ = feed;
  // Rounds down to whole quadwords but never to zero, so each transfer makes progress: 100 becomes
  // 96, and 5 becomes 16.
  packet_ = std::max<u32>(16, packet / 16 * 16);
  size_ = padded.size();
  next_ = 0;
  transfers_ = 0;
}

void MpegGame::FeedNext(lifted::Context& ctx) {
  Memory& memory = GuestMemory();
  std::vector<u8> block(64);
  memory.ReadBytes(static_cast<u32>(ctx.gpr[lifted::kA1]), block.data(), block.size());
  // Recorded before any decision, so calls that start no transfer leave a block too.
  blocks_.push_back(std::move(block));
  if (next_ >= size_) {
    ctx.gpr[lifted::kV0] = 0;
  } else if ((memory.Read(kToChcr, 4) & 0x100) != 0) {
    // Returns 1 without moving next_, so a later call sends this same packet.
    ctx.gpr[lifted::kV0] = 1;  // the last transfer is still going
  } else {
    const u32 quads = static_cast<u32>(std::min<u64>(packet_, size_ - next_) / 16);
    const u32 at = kStreamData + static_cast<u32>(next_);
    if (feed_ == Feed::kNormal) {
      memory.Write(kToMadr, at, 4);
      memory.Write(kToQwc, quads, 4);
      memory.Write(kToChcr, 0x101, 4);
    } else {
      // Two REF tags over the packet, then END.
      const u32 first = quads > 1 ? quads / 2 : quads;
      // A 2048-byte packet is 128 quadwords, sent as two tags of 64; a single quadword gets one
      // tag, with END directly after it.
      u32 tag = kChainTags;
      WriteTag(tag, {3, first, at});
      if (quads > first) WriteTag(tag += 16, {3, quads - first, at + 16 * first});
      WriteTag(tag + 16, {7, 0});
      memory.Write(kToTadr, kChainTags, 4);
      // With QWC zero the channel begins by fetching the first tag instead of moving data left at
      // MADR.
      memory.Write(kToQwc, 0, 4);
      memory.Write(kToChcr, 0x105, 4);
    }
    // Advances when the transfer starts, so AllSent can be true while the channel is still busy.
    next_ += u64{quads} * 16;
    ++transfers_;
    ctx.gpr[lifted::kV0] = 1;
  }
  if (after_feed) after_feed(ctx);
}

Planes MpegGame::Shown() {
  Planes p;
  // Presents the frame anew on each call; if that fails, the planes come back empty.
  if (!PresentNativeVideoFrame(display_, 0)) return p;
  const FakeDisplay::YuvPicture shown = display_.LastYuvPicture();
  p.width = shown.width;
  p.height = shown.height;
  p.plane[0] = shown.y;
  p.plane[1] = shown.cb;
  p.plane[2] = shown.cr;
  return p;
}

u32 MpegGame::Read32(u32 address) const { return static_cast<u32>(GuestMemory().Read(address, 4)); }
u64 MpegGame::Read64(u32 address) const { return GuestMemory().Read(address, 8); }

}  // namespace zo2zori::testing
