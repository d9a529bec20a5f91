// What the tests of the slice generated/guest/lifted_021/00293e10.cpp share (the inner half of
// the movie library): strict tables of its rows over code that cannot be taken for a copy, the
// library's fixed guest addresses, a decoder record with its state, the nine picture records in
// their slots, and a get-bits stand-in that reads a bit string given by the test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/memory.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::mpeg {

// The whole movie library (both halves), laid with distinct words.
inline constexpr u32 kLibraryStart = 0x0028DCB8;
inline constexpr u32 kLibraryEnd = 0x002959B8;

// A strict table of the rows given, with every word of the movie library's and the SDK's code set
// to its own address (a callee that was not stood in for then stops the run).
inline void UseRows(GuestTable& table, std::initializer_list<u32> addresses) {
  for (u32 a = kLibraryStart; a < kLibraryEnd; a += 4) GuestMemory().Write(a, a, 4);
  sdk::UseRows(table, addresses);
}

// ---- routines of the other half and of other slices ----

inline constexpr u32 kRaiseCallback = 0x0028EF50;
inline constexpr u32 kReportMessage = 0x0028F780;
inline constexpr u32 kDecodeSlices = 0x002923E0;
inline constexpr u32 kIpuCommand = 0x00293148;
inline constexpr u32 kIpuWait = 0x00293178;
inline constexpr u32 kGetBits = 0x002936A8;
inline constexpr u32 kExtensionLoop = 0x00293AE8;

// ---- this slice's routines ----

inline constexpr u32 kNumbering = 0x00293E10;
inline constexpr u32 kSetUp = 0x002943A0;
inline constexpr u32 kRaw8Copy = 0x002947F8;
inline constexpr u32 kDeliveryMark = 0x00294A18;
inline constexpr u32 kReaderSetUp = 0x00295358;
inline constexpr u32 kReaderShow = 0x00295390;
inline constexpr u32 kReaderConsume = 0x002953B0;
inline constexpr u32 kReaderSeek = 0x002954D0;
inline constexpr u32 kReaderAddress = 0x00295528;
inline constexpr u32 kDmaSave = 0x00295558;
inline constexpr u32 kDmaRestart = 0x00295620;
inline constexpr u32 kIpuIdleWait = 0x00295740;
inline constexpr u32 kIpuStartUp = 0x002957A8;

// ---- the library's static words ----

// game::kDescriptors: nine MpegPictureRecords of 104 bytes
inline constexpr u32 Record(u32 k) { return game::kDescriptors + 104 * k; }

// ---- MpegPictureRecord, MpegDecoderRecord and MpegDecoderState offsets ----

inline constexpr u32 kPicFrameMemory = 0, kPicWidth = 4, kPicHeight = 8, kPicMbWidth = 12, kPicMbHeight = 16;
inline constexpr u32 kPicStamp = 24, kPicSecondStamp = 32, kPicDecoded = 40;
inline constexpr u32 kStOutputState = 8, kStExtrapolate = 112, kStStep = 120, kStBase = 128, kStDuration = 136;
inline constexpr u32 kStAlternator = 144, kStIntraCount = 160, kStPredictedCount = 164, kStFirstDelivery = 172;
inline constexpr u32 kStRgb32 = 176, kStOutput = 216, kStWidthLimit = 220, kStHeightLimit = 224, kStCapacity = 228;
inline constexpr u32 kStDiscardForward = 232, kStPendingStamp = 240, kStPendingState = 248;

// A decoder record at 0x00300000 with its state at 0x00300100 (256 bytes), made current.
inline constexpr u32 kDecoder = 0x00300000;
inline constexpr u32 kState = 0x00300100;
inline void PutDecoder() {
  PutRecord(kDecoder, {U32(64, kState)});
  Put32(game::kCurrentDecoder, kDecoder);
}

// The nine slot words holding the nine records in order, as sceMpegCreate leaves them.
inline void PutSlots() {
  // game::kFrameSlot0: nine slot words
  for (u32 k = 0; k < 9; ++k) Put32(game::kFrameSlot0 + 4 * k, Record(k));
}

// A get-bits stand-in over a string of '0' and '1' (other characters are skipped): each call
// takes a0 bits, the first the most significant; running past the end fails the test.
class BitSource {
 public:
  explicit BitSource(StandIns& stand_ins, const std::string& bits) {
    for (const char ch : bits) {
      if (ch == '0' || ch == '1') bits_.push_back(ch == '1');
    }
    stand_ins.Add(kGetBits, [this](lifted::Context& c) {
      const u32 n = static_cast<u32>(c.gpr[lifted::kA0]);
      counts_.push_back(n);
      u32 v = 0;
      for (u32 i = 0; i < n; ++i) {
        if (at_ >= bits_.size()) {
          ADD_FAILURE() << "the stream ran out";
          break;
        }
        v = v << 1 | (bits_[at_++] ? 1u : 0u);
      }
      c.gpr[lifted::kV0] = v;
    });
  }
  // The bit counts asked for, in order, and the bits left.
  const std::vector<u32>& Counts() const { return counts_; }
  size_t Left() const { return bits_.size() - at_; }

 private:
  std::vector<bool> bits_;
  size_t at_ = 0;
  std::vector<u32> counts_;
};

// value in count bits, most significant first, as '0'/'1' text.
inline std::string BitText(u32 value, u32 count) {
  std::string s;
  for (u32 i = count; i-- > 0;) s += ((value >> i) & 1) != 0 ? '1' : '0';
  return s;
}

}  // namespace zo2zori::testing::mpeg
