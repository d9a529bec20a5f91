// The movie player's playback as a chain under the scheduler in virtual time (generated/guest/
// lifted_018/00269478.cpp): the entry 0x269500 on the caller's thread runs the real set-up, play
// loop and teardown beside the real idle and decode threads (all three at priority 0) and the real
// vertical-blank and GIF handlers, over the real kernel, GS library and SIF DMA. The guest MPEG
// library is stood in for: its demultiplexer splits a scripted stream of video and sound packets
// and hands them to the registered stream callbacks; its picture decode raises the callbacks of
// types 4 and 1 (and once types 2 and 3, as when it loads a quantiser matrix) while it waits for
// the picture's bytes, and writes a picture into the frame image. The IPU registers and DMA
// channels 3 and 4 are the kit's scripted registers; the test moves channel 4 along the ring's
// DMA tags itself (an independent walker of the source chain) and keeps what reached the IPU. The
// field chains go out on the runtime's GIF channel into the software GS; the sound is moved by
// the real SIF DMA into IOP memory, where in the second test the real sound remote client and the
// game's native sound remote (server 0x80000701) play it and report the play position. The file
// I/O client, the IOP heap, the pad poll and the prints are recording stand-ins, and so is the
// sound remote in the first test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/threads.h"
#include "game/sound/tq.h"
#include "tests/lifted/lifted_018/movie_player_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using sdk::GuestCall;

using namespace player;  // the entry and the stand-ins' routines

constexpr u32 kQueueCount = 0x004288DC;
// The work memory and the slots the entry carves from it (the carve's offsets).
constexpr u32 kWork = 0x01000000;
constexpr u32 kVideoData = kWork + 0x14C000, kImages = kWork + 0x18C840, kElements = kWork + 0x704840;
constexpr u32 kImageBytes = 0x118000, kElementBytes = 0x85740;
constexpr u32 kIopSeen = 0x1C000000, kIopSize = 0x6000;
// Records the stand-ins hand to the player's callbacks.
constexpr u32 kPacket = 0x00F80000, kCallbackData = 0x00F80100;

constexpr u32 kD3Chcr = 0x1000B000, kD3Madr = 0x1000B010, kD3Qwc = 0x1000B020;
constexpr u32 kD4Chcr = 0x1000B400, kD4Madr = 0x1000B410, kD4Qwc = 0x1000B420, kD4Tadr = 0x1000B430;
constexpr u32 kD2Tadr = 0x1000A030;

constexpr u32 kPictures = 10, kPictureBytes = 0x10000, kSoundBytes = 0x8000;
constexpr u32 kVideoKind = 0x1E0, kSoundKind = 0x1C0;

// Picture p: constant in 4 x 4 bands (so that a bilinear sample half a texel either way reads the
// band's colour), the picture's number in the low byte.
u32 Colour(u32 x, u32 y, u32 p) { return 0x80000000u | (y / 4) << 16 | (x / 4) << 8 | (16 * p + 1); }

// The picture in the decoder's layout: 16 x 16 blocks of 1024 bytes, column by column.
std::vector<u8> PictureBytes(u32 p) {
  std::vector<u8> bytes(kImageBytes);
  for (u32 cx = 0; cx < 40; ++cx) {
    for (u32 cy = 0; cy < 28; ++cy) {
      for (u32 r = 0; r < 16; ++r) {
        for (u32 col = 0; col < 16; ++col) {
          const u32 v = Colour(16 * cx + col, 16 * cy + r, p);
          const size_t at = 4 * (256 * (cx * 28 + cy) + 16 * r + col);
          for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<u8>(v >> (8 * b));
        }
      }
    }
  }
  return bytes;
}

// The movie: the video stream (each picture a start code and its bytes), the sound stream (a
// 40-byte header and the sound data) and the file that multiplexes them in packets of an 8-byte
// header {kind, payload length} and the payload; a sound payload begins with 4 bytes the player
// skips. The first sound packets come first, so that the sound preloads while pictures decode.
struct Movie {
  std::vector<u8> video, sound, file;
  u32 video_packets = 0;

  Movie() {
    for (u32 p = 0; p < kPictures; ++p) {
      for (u8 b : {0, 0, 1, 0}) video.push_back(b);
      for (u32 j = 4; j < kPictureBytes; ++j) video.push_back(static_cast<u8>(p * 31 + j * 7 + (j >> 8)));
    }
    for (u32 j = 0; j < 40 + kSoundBytes; ++j) sound.push_back(static_cast<u8>(j * 13 + (j >> 9) + 5));
    size_t v = 0, s = 0;
    auto packet = [&](u32 kind, const std::vector<u8>& from, size_t& at, size_t most) {
      const size_t n = std::min(most, from.size() - at);
      std::vector<u8> payload;
      if (kind == kSoundKind) payload = {0xA1, 0xA2, 0xA3, 0xA4};
      payload.insert(payload.end(), from.begin() + static_cast<long>(at), from.begin() + static_cast<long>(at + n));
      at += n;
      for (u32 w : {kind, static_cast<u32>(payload.size())})
        for (int b = 0; b < 4; ++b) file.push_back(static_cast<u8>(w >> (8 * b)));
      file.insert(file.end(), payload.begin(), payload.end());
      if (kind == kVideoKind) ++video_packets;
    };
    for (int i = 0; i < 13; ++i) packet(kSoundKind, sound, s, 0x7FC);
    while (v < video.size()) {
      for (int i = 0; i < 8 && v < video.size(); ++i) packet(kVideoKind, video, v, 0x7F0);
      if (s < sound.size()) packet(kSoundKind, sound, s, 0x7FC);
    }
    while (s < sound.size()) packet(kSoundKind, sound, s, 0x7FC);
  }
};

// DMA channel 4 as the IPU's input: when started, it sends what is left of its current transfer
// and, unless the latched tag was a refe or end, walks the source chain from D4_TADR (ref: send
// and go on; refe: send and stop; next: go to ADDR); it leaves the registers as the channel ends.
struct ChannelFour {
  std::vector<u8> received;
  u32 starts = 0;
  void Run() {
    u32 chcr = Get32(kD4Chcr);
    if ((chcr & 0x100) == 0) return;
    ++starts;
    u32 madr = Get32(kD4Madr), tadr = Get32(kD4Tadr);
    const u32 qwc = Get32(kD4Qwc) & 0xFFFF;
    auto send = [&](u32 address, u32 quadwords) {
      const std::vector<u8> bytes = GetBytes(address, 16 * quadwords);
      received.insert(received.end(), bytes.begin(), bytes.end());
    };
    send(madr, qwc);
    madr += 16 * qwc;
    u32 id = (chcr >> 28) & 7;
    u32 tag_bits = chcr & 0xFFFF0000;
    for (int tags = 0; id != 0 && id != 7; ++tags) {
      if (tags > 1000) throw std::runtime_error("channel 4 walked 1000 tags without an end");
      const u64 tag = Get64(tadr);
      const u32 q = static_cast<u32>(tag & 0xFFFF), address = static_cast<u32>(tag >> 32);
      id = static_cast<u32>(tag >> 28) & 7;
      tag_bits = static_cast<u32>(tag) & 0xFFFF0000;
      if (id == 3 || id == 0) {
        send(address, q);
        madr = address + 16 * q;
        tadr += 16;
      } else if (id == 2) {
        tadr = address;
      } else {
        throw std::runtime_error("channel 4 met a tag of ID " + std::to_string(id));
      }
    }
    Put32(kD4Madr, madr);
    Put32(kD4Tadr, tadr);
    Put32(kD4Qwc, 0);
    Put32(kD4Chcr, (chcr & 0xFEFF) | tag_bits);
  }
};

std::vector<u64> Values(const std::vector<RegisterAccess>& writes, size_t from = 0, size_t to = SIZE_MAX) {
  std::vector<u64> out;
  for (size_t i = from; i < writes.size() && i < to; ++i) out.push_back(writes[i].value);
  return out;
}

// One playback of the movie; the sound remote either a recording stand-in whose stream status
// answers a play position alternating between the buffer's halves, or the real client over the
// game's native sound remote (server 0x80000701) with its mixer playing the stream.
void PlayTheMovie(bool native_sound) {
  ResetRuntime();
  gslib::UseEveryRow();
  InstallDevices();
  u32 kIop = 0x00120000;
  if (native_sound) {
    kv2::sound::RegisterNativeSound();
    kIop = iop::Allocate(kIopSize);
  }
  gs::Gs& gs = gs::TheGs();
  const Movie movie;
  Put32(game::kSkipMask, 0);
  Put32(game::kSkipRequested, 0);
  PutBytes(game::kEndCodeBytes, {0x00, 0x00, 0x01, 0xB7});
  PutBytes(kIopSeen + kIop, std::vector<u8>(kIopSize + 0x200, 0xEE));

  // The IPU and channels 3 and 4 under the test's control; channel 2's TADR recorded.
  IpuFake ipu;
  ScriptedRegister d3chcr(kD3Chcr), d3madr(kD3Madr), d3qwc(kD3Qwc);
  ScriptedRegister d4chcr(kD4Chcr), d4madr(kD4Madr), d4qwc(kD4Qwc), d4tadr(kD4Tadr);
  ScriptedRegister d2tadr(kD2Tadr);
  ipu.Ctrl().Reads({0});
  ChannelFour channel;

  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  for (u32 a : {game::kPrintf, game::kDebugPrint, game::kPadPoll, game::kPadEdge, game::kIopFree, game::kMpegCreate,
                game::kMpegReset})
    s.Add(a);
  s.Add(game::kMpegDelete, StandIns::Returns(1));
  s.Add(game::kSprintf, [](Context& c) {
    const std::string path = "cdrom0:\\" + GetString(static_cast<u32>(c.gpr[lifted::kA2])) + ";1";
    PutString(static_cast<u32>(c.gpr[lifted::kA0]), path);
    c.gpr[lifted::kV0] = path.size();
  });
  // The file I/O client over the movie's bytes.
  size_t cursor = 0;
  s.Add(game::kFileOpen, StandIns::Returns(3));
  s.Add(game::kFileSeek, [&](Context& c) {
    cursor = c.gpr[lifted::kA2] == 2 ? movie.file.size() : 0;
    c.gpr[lifted::kV0] = cursor;
  });
  s.Add(game::kFileServerRead, [&](Context& c) {
    const size_t n = std::min<size_t>(c.gpr[lifted::kA2], movie.file.size() - cursor);
    PutBytes(static_cast<u32>(c.gpr[lifted::kA1]),
             std::vector<u8>(movie.file.begin() + static_cast<long>(cursor),
                             movie.file.begin() + static_cast<long>(cursor + n)));
    cursor += n;
    c.gpr[lifted::kV0] = n;
  });
  s.Add(game::kFileClose, StandIns::Returns(0));
  s.Add(game::kIopAlloc, StandIns::Returns(kIop));
  // The sound remote, its stream status answers noted.
  u32 status_calls = 0, sent_at_sound_on = 0, sent_at_sound_off = 0;
  std::vector<u32> positions;
  s.Add(game::kSoundRemote, [&](Context& c) {
    const u32 command = static_cast<u32>(c.gpr[lifted::kA1]);
    if (command == 0x80E0 && c.gpr[lifted::kA3] == 0x10) sent_at_sound_on = Get32(game::kFmvAudioStream + 0x50);
    if (command == 0x8010 && c.gpr[lifted::kA2] == 0x0980) sent_at_sound_off = Get32(game::kFmvAudioStream + 0x50);
    if (native_sound) {
      GameFunction(game::kSoundRemote)(c);
    } else {
      c.gpr[lifted::kV0] = command == 0x8100 ? kIop + (status_calls++ % 2 == 0 ? 0x3000 : 0) : 0;
    }
    if (command == 0x8100) positions.push_back(static_cast<u32>(c.gpr[lifted::kV0]) & 0xFFFFFF);
  });

  // The field kick runs as it is, noting the chain and the field the GS shows.
  std::vector<std::pair<u32, u32>> kicks;
  s.Add(game::kFieldKick, [&](Context& c) {
    kicks.push_back({static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(Get64(0x12001000) >> 13) & 1});
    GameFunction(game::kFieldKick)(c);
  });

  // The library: its callbacks by type, the stream callbacks by stream type.
  std::map<u32, u32> callbacks, stream_callbacks, stream_arguments;
  s.Add(game::kAddCallback, [&](Context& c) {
    callbacks[static_cast<u32>(c.gpr[lifted::kA1])] = static_cast<u32>(c.gpr[lifted::kA2]);
    c.gpr[lifted::kV0] = 0;
  });
  s.Add(game::kAddStreamCallback, [&](Context& c) {
    stream_callbacks[static_cast<u32>(c.gpr[lifted::kA1])] = static_cast<u32>(c.gpr[lifted::kA3]);
    stream_arguments[static_cast<u32>(c.gpr[lifted::kA1])] = static_cast<u32>(c.gpr[lifted::kT0]);
    c.gpr[lifted::kV0] = 0;
  });
  // The demultiplexer takes whole packets from the ring (wrapping at its end) as long as the
  // callbacks take them.
  std::vector<Handler> intc_during, dmac_during;
  size_t video_taken = 0;
  s.Add(game::kDemux, [&](Context& c) {
    if (intc_during.empty()) {
      intc_during = IntcHandlers();
      dmac_during = DmacHandlers();
    }
    const u32 decoder = static_cast<u32>(c.gpr[lifted::kA0]), held = static_cast<u32>(c.gpr[lifted::kA2]);
    const u32 ring = static_cast<u32>(c.gpr[lifted::kA3]), size = static_cast<u32>(c.gpr[lifted::kT0]);
    const u32 start = static_cast<u32>(c.gpr[lifted::kA1]) - ring;
    auto word = [&](u32 at) {
      u32 w = 0;
      for (u32 b = 0; b < 4; ++b) w |= static_cast<u32>(Get8(ring + (start + at + b) % size)) << (8 * b);
      return w;
    };
    u32 consumed = 0;
    while (held - consumed >= 8) {
      const u32 kind = word(consumed), length = word(consumed + 4);
      if (held - consumed < 8 + length) break;
      Put32(kPacket + 8, ring + (start + consumed + 8) % size);
      Put32(kPacket + 12, length);
      // A video packet's time stamps tell its place in the video stream.
      const i64 pts = kind == kVideoKind ? 3000 * static_cast<i64>(video_taken / 0x7F0) : -1;
      Put64(kPacket + 16, static_cast<u64>(pts));
      Put64(kPacket + 24, static_cast<u64>(pts < 0 ? -1 : pts + 1000));
      const u32 type = kind == kVideoKind ? 0 : 2;
      if (GuestCall(c, stream_callbacks.at(type), {decoder, kPacket, stream_arguments.at(type)}) == 0) break;
      if (kind == kVideoKind) video_taken += length;
      consumed += 8 + length;
    }
    c.gpr[lifted::kV0] = consumed;
  });
  auto raise = [&](Context& c, u32 type) {
    Put32(kCallbackData, type);
    Put64(kCallbackData + 8, ~0ull);
    Put64(kCallbackData + 16, ~0ull);
    EXPECT_EQ(GuestCall(c, callbacks.at(type), {game::kFmvPlayerState, kCallbackData, 0}), 1) << "type " << type;
  };
  // The picture decode: a picture needs its own bytes and the next start code (the end code after
  // the last one). Picture 2 begins with the library's own use of channel 4 between the
  // callbacks of types 2 and 3: the IPU holds 3 quadwords (IFC 2, FP 1, bit pointer 0x25) that
  // its input clear loses, and channel 3 has a transfer pending.
  u32 decoded = 0, round_d3_stop = 0;
  std::vector<std::pair<i64, i64>> stamps, stamps_expected;
  i64 last_taken = -1;
  std::vector<u64> d3_resumed, ipu_ctrl_restored;
  s.Add(game::kGetPicture, [&](Context& c) {
    const u32 p = decoded;
    const u32 image = static_cast<u32>(c.gpr[lifted::kA1]);
    // The time stamps of the picture: those of the packet that holds the next byte the IPU reads
    // (the channel's position, nothing held in the IPU), when that packet is in the ring and its
    // time stamps were not taken already by the picture before.
    const size_t at = channel.received.size();
    raise(c, 5);
    stamps.push_back({static_cast<i64>(Get64(kCallbackData + 8)), static_cast<i64>(Get64(kCallbackData + 16))});
    const i64 packet = at < video_taken ? static_cast<i64>(at / 0x7F0) : -1;
    const i64 pts = packet >= 0 && packet != last_taken ? 3000 * packet : -1;
    if (packet >= 0) last_taken = packet;
    stamps_expected.push_back({pts, pts < 0 ? -1 : pts + 1000});
    raise(c, 4);
    if (p == 2) {
      ipu.Bp().Reads({0x10225});
      ipu.Ctrl().Reads({0x30, 0x20, 0, 0x800});
      Put32(kD3Madr, 0x00D00000);
      Put32(kD3Qwc, 0x40);
      Put32(kD3Chcr, 0x10000105);
      const size_t chcr_before = d3chcr.Writes().size();
      raise(c, 2);
      round_d3_stop = static_cast<u32>(Values(d3chcr.Writes(), chcr_before).back());
      channel.received.resize(channel.received.size() - 48);
      Put32(kD4Madr, 0x00E00000);
      Put32(kD4Qwc, 0);
      Put32(kD4Chcr, 0x00000001);
      Put32(kD3Madr, 0);
      Put32(kD3Qwc, 0);
      const size_t madr = d3madr.Writes().size(), qwc = d3qwc.Writes().size(), chcr = d3chcr.Writes().size(),
                   ctrl = ipu.Ctrl().Writes().size();
      raise(c, 3);
      d3_resumed = {Values(d3madr.Writes(), madr).at(0), Values(d3qwc.Writes(), qwc).at(0),
                    Values(d3chcr.Writes(), chcr).at(0)};
      ipu_ctrl_restored = Values(ipu.Ctrl().Writes(), ctrl);
      ipu.Ctrl().Reads({0});
      ipu.Bp().Reads({0});
    }
    const size_t need = (p + 1) * kPictureBytes + 4;
    for (int pass = 0; channel.received.size() < need; ++pass) {
      if (pass > 20000) throw std::runtime_error("picture " + std::to_string(p) + " never got its bytes");
      raise(c, 1);
      channel.Run();
    }
    PutBytes(image & 0x0FFFFFFF, PictureBytes(p));
    ++decoded;
    Put32(game::kFmvPlayerState + 8, decoded);
    c.gpr[lifted::kV0] = 0;
  });
  s.Add(game::kIsEnd, [&](Context& c) { c.gpr[lifted::kV0] = decoded == kPictures ? 1 : 0; });
  // The reference-error test never reports drained, so the wind-down ends by the decode thread's
  // stop word 3, after the last picture has been shown.
  s.Add(game::kIsRefIErr, StandIns::Returns(0));

  PutString(0x00F90000, "MOVIE.PSS");
  i32 result = 99;
  RunSettings settings;
  settings.frames = 400;
  u64 end_frame = 0;
  // The runtime's kernel does not carry out TerminateThread and DeleteThread, so the idle thread
  // outlives the playback; the run ends with Exit 0 after the entry has returned.
  const std::string outcome = guest.RunEntry(
      [&](Context& c) {
        if (native_sound) GuestCall(c, 0x002959B8, {});  // the sound remote client's start-up
        result = GuestCall(c, game::kMoviePlayer, {0x00F90000, kWork, 0xA00000, 1});
        end_frame = S().frame;
        GuestCall(c, game::kExit, {0});
      },
      settings);
  std::string threads;
  for (const auto& [id, t] : S().threads)
    threads += " thread " + std::to_string(id) + " entry " + Hex32(t->entry) + " state " + std::to_string(t->state);
  ASSERT_EQ(outcome, "GuestExit 0") << threads << " frame " << S().frame << ", pictures " << decoded << ", audio state "
                                    << Get32(game::kFmvAudioStream) << " sent " << Get32(game::kFmvAudioStream + 0x50)
                                    << " fill " << Get32(game::kFmvAudioStream + 0x38) << ", stop word "
                                    << Get32(game::kStopWord) << ", queue " << Get32(kQueueCount) << ", at the IPU "
                                    << channel.received.size() << ", read " << cursor << ", sound remote "
                                    << s.Calls(game::kSoundRemote).size();
  EXPECT_EQ(result, 0);
  EXPECT_GE(end_frame, 2 * kPictures) << "each picture takes a field-0 and a field-1 blank";

  // The player's set-up, its library and its file.
  EXPECT_EQ(GetString(static_cast<u32>(s.Calls(game::kFileOpen).at(0).Arg(0))), "cdrom0:\\MOVIE.PSS;1");
  EXPECT_EQ((std::map<u32, u32>{{0, 0x26D1A0}, {1, 0x26D1C8}, {2, 0x26D200}, {3, 0x26D228}, {4, 0x26D250},
                                {5, 0x26D278}}),
            callbacks);
  EXPECT_EQ((std::map<u32, u32>{{0, 0x26B500}, {2, 0x26B628}}), stream_callbacks);
  EXPECT_EQ(cursor, movie.file.size()) << "the whole file read";
  EXPECT_EQ(s.Calls(game::kFileServerRead).size(), (movie.file.size() + 0xFFFF) / 0x10000);
  // The player's two handlers (beside any the sound remote's start-up installed).
  auto movie_handlers = [](const std::vector<Handler>& list) {
    std::vector<std::pair<u32, u32>> out;
    for (const Handler& h : list)
      if (h.function == 0x26B350 || h.function == 0x26B470) out.push_back({h.cause, h.function});
    return out;
  };
  using Pairs = std::vector<std::pair<u32, u32>>;
  EXPECT_EQ(movie_handlers(intc_during), (Pairs{{2, 0x26B350}})) << "vertical-blank start";
  EXPECT_EQ(movie_handlers(dmac_during), (Pairs{{2, 0x26B470}})) << "GIF channel";
  EXPECT_TRUE(movie_handlers(IntcHandlers()).empty()) << "removed by the teardown";
  EXPECT_TRUE(movie_handlers(DmacHandlers()).empty());
  for (const RecordedCall& call : s.Calls(game::kPrintf))
    ADD_FAILURE() << "message " << Hex32(static_cast<u32>(call.Arg(1)));
  EXPECT_TRUE(s.Calls(game::kPadEdge).empty()) << "the pad is not sampled below 11 pictures";

  // The decode thread: eight pictures into the five frame images in queue order, then the end.
  const auto& pictures = s.Calls(game::kGetPicture);
  ASSERT_EQ(pictures.size(), kPictures);
  for (u32 p = 0; p < kPictures; ++p) {
    EXPECT_EQ(pictures[p].Arg(0), game::kFmvPlayerState);
    EXPECT_EQ(pictures[p].Arg(1), ((kImages + (p % 5) * kImageBytes) & 0x0FFFFFFF) | 0x20000000) << p;
    EXPECT_EQ(pictures[p].Arg(2), 1120u);
  }
  EXPECT_EQ(stamps, stamps_expected);
  EXPECT_EQ(s.Calls(game::kMpegReset).size(), 1u);
  EXPECT_EQ(Get32(game::kStopWord), 3u) << "the decode thread finished";
  EXPECT_EQ(Get32(kQueueCount), 0u) << "every picture shown and released";
  EXPECT_EQ(Get32(game::kSkipRequested), 0u);

  // What reached the IPU: the video stream in order, then the end code, without the 3 quadwords
  // lost at the library's input clear (the restart rewound channel 4 over them).
  ASSERT_GE(channel.received.size(), movie.video.size() + 4);
  EXPECT_TRUE(std::equal(movie.video.begin(), movie.video.end(), channel.received.begin()))
      << "the video stream reached the IPU in order";
  EXPECT_EQ(std::vector<u8>(channel.received.begin() + static_cast<long>(movie.video.size()),
                            channel.received.begin() + static_cast<long>(movie.video.size() + 4)),
            (std::vector<u8>{0, 0, 1, 0xB7}));
  EXPECT_EQ(channel.received.size() % 2048, 0u) << "whole blocks: the last one completed";
  EXPECT_EQ(Values(ipu.Cmd().Writes()), (std::vector<u64>{0x25})) << "one BCLR with the saved bit pointer";
  EXPECT_EQ(ipu_ctrl_restored, (std::vector<u64>{0x800}));
  EXPECT_EQ(round_d3_stop, 0u) << "the feed stop stops channel 3";
  EXPECT_EQ(d3_resumed, (std::vector<u64>{0x00D00000, 0x40, 0x100})) << "the pending channel 3 transfer resumed";

  // The handlers: each picture's field B chain at a blank of field 0, then its field A chain at
  // the next blank of field 1; channel 2 started on each chain's physical address.
  std::vector<std::pair<u32, u32>> expected;
  std::vector<u64> tadr;
  for (u32 p = 0; p < kPictures; ++p) {
    const u32 element = kElements + (p % 5) * kElementBytes;
    expected.push_back({element + 0x1AB40, 0});
    expected.push_back({element + 0x40, 1});
    tadr.push_back((element + 0x1AB40) & 0x0FFFFFFF);
    tadr.push_back((element + 0x40) & 0x0FFFFFFF);
  }
  EXPECT_EQ(kicks, expected);
  EXPECT_EQ(Values(d2tadr.Writes()), tadr);

  // GS memory: the texture area holds the last picture, frame buffer 1 its odd lines (drawn by
  // its field A chain), frame buffer 0 the even lines of the picture before it (drawn by the last
  // field B chain from the texture that picture's field A chain had uploaded).
  gs.Finish();
  for (const auto& [x, y] : {std::pair{0u, 0u}, {15u, 15u}, {16u, 16u}, {333u, 222u}, {639u, 447u}})
    EXPECT_EQ(gs.memory.Read(4480, 10, x, y, 0), Colour(x, y, kPictures - 1)) << "texture " << x << "," << y;
  for (u32 j : {0u, 2u, 100u, 222u}) {
    for (u32 x : {1u, 321u, 637u}) {
      EXPECT_EQ(gs.memory.Read(0, 10, x, 224 + j, 0) & 0xFFFFFF, Colour(x, 2 * j + 1, kPictures - 1) & 0xFFFFFF)
          << "frame buffer 1 " << x << "," << j;
      EXPECT_EQ(gs.memory.Read(0, 10, x, j, 0) & 0xFFFFFF, Colour(x, 2 * j, kPictures - 2) & 0xFFFFFF)
          << "frame buffer 0 " << x << "," << j;
    }
  }

  // The sound: preloaded once before the sound went on, then refilled behind the play position;
  // the IOP play buffer holds, at each offset, the last sound byte sent there.
  std::vector<std::vector<u64>> commands;
  for (const RecordedCall& call : s.Calls(game::kSoundRemote)) {
    if (call.Arg(1) == 0x8100) continue;
    commands.push_back({call.Arg(0), call.Arg(1), call.Arg(2), call.Arg(3), call.Arg(4), call.Arg(5)});
  }
  auto param = [](u64 code, u64 value) { return std::vector<u64>{1, 0x8010, code, value}; };
  std::vector<std::vector<u64>> on_off = {param(0x0F80, 0x7FFF), param(0x1080, 0x7FFF), param(0x0D81, 0x7FFF),
                                          param(0x0E81, 0x7FFF), param(0x0800, 0xC0),   param(0x0801, 0x0C),
                                          {1, 0x80E0, 0, 0x10, kIop, kIopSize},
                                          param(0x0980, 0),      param(0x0A80, 0),      param(0x0981, 0),
                                          param(0x0A81, 0),      {1, 0x80E0, 0, 2, 0, 0},
                                          {1, 0x80E0, 1, 2, 0, 0}};
  ASSERT_EQ(commands.size(), on_off.size());
  for (size_t i = 0; i < commands.size(); ++i) {
    commands[i].resize(on_off[i].size());
    EXPECT_EQ(commands[i], on_off[i]) << "sound command " << i;
  }
  EXPECT_EQ(sent_at_sound_on, kIopSize) << "the play buffer filled exactly once before the sound went on";
  EXPECT_GT(sent_at_sound_off, kIopSize) << "refilled while playing";
  EXPECT_EQ(sent_at_sound_off % 512, 0u);
  EXPECT_LE(sent_at_sound_off, kSoundBytes);
  std::vector<u8> play(kIopSize);
  for (u32 i = 0; i < sent_at_sound_off; ++i) play[i % kIopSize] = movie.sound[40 + i];
  EXPECT_EQ(GetBytes(kIopSeen + kIop, kIopSize), play);
  EXPECT_EQ(GetBytes(kIopSeen + kIop + kIopSize, 0x200), std::vector<u8>(0x200, 0xEE)) << "nothing past the buffer";
  ASSERT_EQ(s.Calls(game::kIopFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kIopFree).at(0).Arg(0), kIop);
  ASSERT_FALSE(positions.empty()) << "the stream status asked while playing";
  for (const u32 at : positions) EXPECT_TRUE(at == kIop || at == kIop + kIopSize / 2) << Hex32(at);
  const bool both = std::count(positions.begin(), positions.end(), kIop) > 0 &&
                    std::count(positions.begin(), positions.end(), kIop + kIopSize / 2) > 0;
  EXPECT_TRUE(both) << "the stream went through both halves while the movie played";
}

TEST(MoviePlaybackThreads, AShortMoviePlaysToItsEndOnThreeThreadsWithBothHandlers) { PlayTheMovie(false); }

TEST(MoviePlaybackThreads, TheSoundPlaysThroughTheNativeSoundRemote) { PlayTheMovie(true); }

// A movie file that cannot be opened: the set-up prints its message and the real Exit ends the
// run with code 1, the player's two threads created but the handlers never installed.
TEST(MoviePlaybackThreads, AMissingMovieFileEndsTheRunWithExitOneBeforeAnyHandler) {
  ResetRuntime();
  gslib::UseEveryRow();
  InstallDevices();
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  for (u32 a : {game::kDebugPrint, game::kMpegCreate, game::kAddCallback, game::kAddStreamCallback}) s.Add(a);
  s.Add(game::kSprintf, [](Context& c) { PutString(static_cast<u32>(c.gpr[lifted::kA0]), "cdrom0:\\NONE.PSS;1"); });
  s.Add(game::kFileOpen, StandIns::Returns(S32(0xFFFFFFFE)));
  s.Add(game::kIopAlloc, StandIns::Returns(0x00120000));
  std::vector<Handler> intc, dmac;
  s.Add(game::kPrintf, [&](Context&) {
    intc = IntcHandlers();
    dmac = DmacHandlers();
  });
  PutString(0x00F90000, "NONE.PSS");
  bool returned = false;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kMoviePlayer, {0x00F90000, kWork, 0xA00000, 1});
    returned = true;
  });
  EXPECT_EQ(outcome, "GuestExit 1") << guest.Errors();
  EXPECT_FALSE(returned);
  const auto& prints = s.Calls(game::kPrintf);
  ASSERT_EQ(prints.size(), 2u) << "the open's message, then the set-up's";
  EXPECT_EQ(prints[1].Arg(0), 0x00438440u);
  EXPECT_EQ(prints[1].Arg(1), 0x00438428u);
  for (const Handler& h : intc) EXPECT_NE(h.function, 0x26B350u);
  for (const Handler& h : dmac) EXPECT_NE(h.function, 0x26B470u);
  EXPECT_EQ(S().threads.size(), 3u) << "the caller, the idle thread and the decode thread";
  EXPECT_EQ(Get32(game::kFileDescriptor), 0xFFFFFFFEu) << "the descriptor kept";
}

}  // namespace
}  // namespace zo2zori::testing
