// What the tests of the slice generated/guest/lifted_021/00293e10.cpp share (the inner half of
// the movie library): strict tables of its rows over code that cannot be taken for a copy, the
// library's fixed guest addresses, a decoder record with its state, the nine picture records in
// their slots, and a get-bits stand-in that reads a bit string given by the test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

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
inline constexpr u32 kSprintf = 0x0029E2B0;
inline constexpr u32 kMultiply64 = 0x0029AE80;

// ---- this slice's routines ----

inline constexpr u32 kNumbering = 0x00293E10;
inline constexpr u32 kGroupHeader = 0x00293EE0;
inline constexpr u32 kQuantExtension = 0x00293FC8;
inline constexpr u32 kDisplayExtension = 0x00294078;
inline constexpr u32 kCopyrightExtension = 0x00294150;
inline constexpr u32 kSliceDecode = 0x00294200;
inline constexpr u32 kOutputStep = 0x002942E8;
inline constexpr u32 kSetUp = 0x002943A0;
inline constexpr u32 kSizeCheck = 0x00294758;
inline constexpr u32 kRaw8Copy = 0x002947F8;
inline constexpr u32 kDeliveryMark = 0x00294A18;
inline constexpr u32 kStampsAndFlags = 0x00294A50;
inline constexpr u32 kFrameOutput = 0x00294BE8;
inline constexpr u32 kFieldOutput = 0x00294D00;
inline constexpr u32 kOneTransfer = 0x00294EC8;
inline constexpr u32 kChannel3Handler = 0x00294FA8;
inline constexpr u32 kTwoTransfers = 0x00295058;
inline constexpr u32 kConvert = 0x00295200;
inline constexpr u32 kReaderSetUp = 0x00295358;
inline constexpr u32 kReaderShow = 0x00295390;
inline constexpr u32 kReaderConsume = 0x002953B0;
inline constexpr u32 kReaderRead = 0x00295438;
inline constexpr u32 kReaderBit = 0x00295488;
inline constexpr u32 kReaderSeek = 0x002954D0;
inline constexpr u32 kReaderAddress = 0x00295528;
inline constexpr u32 kDmaSave = 0x00295558;
inline constexpr u32 kDmaRestart = 0x00295620;
inline constexpr u32 kIpuIdleWait = 0x00295740;
inline constexpr u32 kIpuStartUp = 0x002957A8;

// ---- the library's static words ----

inline constexpr u32 kCurrentDecoder = 0x0042FCBC;
inline constexpr u32 kSlots = 0x0042FD00;  // nine slot words
inline constexpr u32 kFrameSlot0 = 0x0042FD00, kFrameSlot1 = 0x0042FD04, kFrameSlot2 = 0x0042FD08;
inline constexpr u32 kTopSlot0 = 0x0042FD0C, kTopSlot1 = 0x0042FD10, kTopSlot2 = 0x0042FD14;
inline constexpr u32 kBottomSlot0 = 0x0042FD18, kBottomSlot1 = 0x0042FD1C, kBottomSlot2 = 0x0042FD20;
inline constexpr u32 kPictureCounter = 0x0042FE04;
inline constexpr u32 kSecondField = 0x0042FE1C;
inline constexpr u32 kProgressiveSequence = 0x0042FE48;
inline constexpr u32 kDisplayWidth = 0x0042FE70, kDisplayHeight = 0x0042FE74;
inline constexpr u32 kTemporalReference = 0x0042FE78;
inline constexpr u32 kCodingType = 0x0042FE7C;
inline constexpr u32 kPictureStructure = 0x0042FEAC;
inline constexpr u32 kTopFieldFirst = 0x0042FEB0;
inline constexpr u32 kRepeatFirstField = 0x0042FEC0;
inline constexpr u32 kProgressiveFrame = 0x0042FEC8;
inline constexpr u32 kCentreHorizontal = 0x0042FEE8, kCentreVertical = 0x0042FEF8;
inline constexpr u32 kClosedGop = 0x0042FF30, kBrokenLink = 0x0042FF34;
inline constexpr u32 kPictureNumber = 0x0042FF38;
inline constexpr u32 kCurrentFrame = 0x0042FF44, kCurrentTop = 0x0042FF48, kCurrentBottom = 0x0042FF4C;
inline constexpr u32 kRecords = 0x0042FF50;  // nine MpegPictureRecords of 104 bytes
inline constexpr u32 kPictureDelivered = 0x00430580;
inline constexpr u32 kTimeStamp = 0x00430588, kSecondStamp = 0x00430590;
inline constexpr u32 kGroupBase = 0x00430630, kHighestNumber = 0x00430634, kGroupStart = 0x00430638;
inline constexpr u32 kWrapPending = 0x0043066C, kLastAnchorReference = 0x00430670;
inline constexpr u32 kDurationTable = 0x00430678;

inline constexpr u32 Record(u32 k) { return kRecords + 104 * k; }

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
  Put32(kCurrentDecoder, kDecoder);
}

// The nine slot words holding the nine records in order, as sceMpegCreate leaves them.
inline void PutSlots() {
  for (u32 k = 0; k < 9; ++k) Put32(kSlots + 4 * k, Record(k));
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
