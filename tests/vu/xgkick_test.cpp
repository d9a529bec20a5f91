// XGKICK: the GIF packet sizes of PACKED, REGLIST and IMAGE tags, pieces that wrap at the end of
// data memory, the 4096-tag cap, the quadword sink's order and the access observer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

constexpr u64 kEop = u64{1} << 15;

u64 GifTag(u32 nloop, u32 flg, u32 nreg, bool eop) {
  return nloop | (eop ? kEop : 0) | (u64{flg} << 58) | (u64{nreg} << 60);
}

void PutQuad(Vu& vu, u32 a, u64 low, u64 high) {
  u32* q = vu.Quad(a);
  q[0] = static_cast<u32>(low);
  q[1] = static_cast<u32>(low >> 32);
  q[2] = static_cast<u32>(high);
  q[3] = static_cast<u32>(high >> 32);
}

struct Piece {
  u32 quadword;  // where the piece starts in data memory
  u32 words;
  bool operator==(const Piece&) const = default;
};

struct PacketRecorder {
  std::vector<Piece> pieces;
  void Attach(Vu& vu) {
    vu.packet_sink = [this, &vu](const u32* words, u32 count) {
      pieces.push_back({static_cast<u32>((reinterpret_cast<const u8*>(words) - vu.data.bytes) / 16), count});
    };
  }
};

TEST(Xgkick, PacketSizesFollowTheTagsFormat) {
  struct Case {
    const char* name;
    u64 tag;
    u32 at;    // where the tag lies
    u32 kick;  // the VI value
    std::vector<Piece> pieces;
  };
  const Case cases[] = {
      {"PACKED, NLOOP 3, NREG 0 (16)", GifTag(3, 0, 0, true), 0, 0, {{0, 4 * 49}}},
      {"PACKED, NLOOP 2, NREG 5", GifTag(2, 0, 5, true), 7, 7, {{7, 4 * 11}}},
      {"REGLIST, NLOOP 3, NREG 3", GifTag(3, 1, 3, true), 0, 0, {{0, 4 * 6}}},
      {"REGLIST, NLOOP 2, NREG 3", GifTag(2, 1, 3, true), 0, 0, {{0, 4 * 4}}},
      {"IMAGE, NLOOP 6, at 1020", GifTag(6, 2, 1, true), 1020, 1020, {{1020, 16}, {0, 12}}},
      {"FLG 3 as IMAGE", GifTag(2, 3, 7, true), 1, 1, {{1, 12}}},
      {"a kick address beyond data memory", GifTag(1, 2, 0, true), 1, 1025, {{1, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vu vu(1);
    PutQuad(vu, c.at, c.tag, 0);
    PacketRecorder r;
    r.Attach(vu);
    vu.Kick(c.kick);
    EXPECT_EQ(r.pieces, c.pieces);
    EXPECT_EQ(vu.kicks, 1u);
  }
}

TEST(Xgkick, APacketGoesOnTagByTagUntilEop) {
  Vu vu(1);
  PutQuad(vu, 10, GifTag(2, 2, 0, false), 0);
  PutQuad(vu, 13, GifTag(1, 0, 1, true), 0);
  PutQuad(vu, 15, GifTag(9, 2, 0, true), 0);  // after the packet: never read
  PacketRecorder r;
  r.Attach(vu);
  vu.Kick(10);
  EXPECT_EQ(r.pieces, (std::vector<Piece>{{10, 12}, {13, 8}}));
}

TEST(Xgkick, AChainWithoutEopStopsAfter4096Tags) {
  // Zeroed data memory reads as PACKED tags with NLOOP 0 and no EOP; IMAGE tags with one data
  // quadword each fill the second unit.
  Vu zeros(1);
  u64 quadwords = 0;
  u64 calls = 0;
  zeros.qword_sink = [&](u64, u64) { ++quadwords; };
  zeros.Kick(0);
  EXPECT_EQ(quadwords, 4096u);

  Vu images(1);
  for (u32 a = 0; a < 1024; a += 2) PutQuad(images, a, GifTag(1, 2, 0, false), 0);
  images.packet_sink = [&](const u32*, u32 count) {
    ++calls;
    quadwords += count / 4;
  };
  quadwords = 0;
  images.Kick(0);
  EXPECT_EQ(calls, 4096u);
  EXPECT_EQ(quadwords, 2u * 4096);
  EXPECT_EQ(images.kicks, 1u);
}

TEST(Xgkick, TheQuadwordSinkGetsTheTagFirstLowHalfThenHighHalf) {
  Vu vu(1);
  const u64 tag = GifTag(2, 2, 0, true);
  PutQuad(vu, 1023, tag, 0x1111222233334444);
  PutQuad(vu, 0, 0x0A0A, 0x0B0B);
  PutQuad(vu, 1, 0x0C0C, 0x0D0D);
  std::vector<std::pair<u64, u64>> got;
  vu.qword_sink = [&](u64 low, u64 high) { got.emplace_back(low, high); };
  vu.Kick(1023);
  EXPECT_EQ(got, (std::vector<std::pair<u64, u64>>{{tag, 0x1111222233334444}, {0x0A0A, 0x0B0B}, {0x0C0C, 0x0D0D}}));
  // With both sinks set the packet sink alone gets the packet.
  PacketRecorder r;
  r.Attach(vu);
  got.clear();
  vu.Kick(1023);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(r.pieces, (std::vector<Piece>{{1023, 4}, {0, 8}}));
}

struct Log : Vu::Accesses {
  std::vector<std::string>* events;
  void Read(u32 quadword, u32 lanes) override {
    events->push_back("read " + std::to_string(quadword) + " " + std::to_string(lanes));
  }
  void Write(u32 quadword, u32 lanes) override { events->push_back("write"); }
};

TEST(Xgkick, TheObserverSeesEveryQuadwordWithAllLanesBeforeItIsPassedOn) {
  std::vector<std::string> events;
  Log log;
  log.events = &events;
  Vu vu(1);
  PutQuad(vu, 1022, GifTag(1, 2, 0, false), 0);
  PutQuad(vu, 0, GifTag(1, 0, 1, true), 0);
  vu.accesses = &log;
  vu.packet_sink = [&](const u32* words, u32 count) {
    events.push_back("piece " + std::to_string((reinterpret_cast<const u8*>(words) - vu.data.bytes) / 16) + " " +
                     std::to_string(count));
  };
  vu.Kick(1022);
  EXPECT_EQ(events, (std::vector<std::string>{"read 1022 15", "read 1023 15", "piece 1022 8", "read 0 15",
                                              "read 1 15", "piece 0 8"}));
  // A unit without sinks still walks the packet (and reports it).
  events.clear();
  vu.packet_sink = nullptr;
  vu.Kick(1022);
  EXPECT_EQ(events, (std::vector<std::string>{"read 1022 15", "read 1023 15", "read 0 15", "read 1 15"}));
  EXPECT_EQ(vu.kicks, 2u);
}

}  // namespace
}  // namespace zo2zori
