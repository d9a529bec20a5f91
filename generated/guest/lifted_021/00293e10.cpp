// The inner half of the game's MPEG movie library (guest 0x293e10-0x2957a8), translated: the
// picture numbering and the group of pictures header with the quant matrix, picture display and
// copyright extensions; the nine picture slots with the per-picture set-up, slice decoding and
// output steps; the picture output with its time stamps and flags words, the buffer size check
// and the delivery mark; the RAW8 copy through the scratchpad; the IPU's colour conversion in one
// or two IPU_FROM transfers with the channel-3 interrupt handler, the stop, save and restart of
// the IPU's DMA, the IPU wait and the IPU start-up; and the stream bit reader under the library's
// program stream parser.
//
// How these functions are written:
//  - What a routine keeps across a call (its s registers in the guest) is a host local. A frame is
//    opened (sp lowered) only where something on it is read by a callee: the size error's text (288
//    bytes, the text at the frame's start) and the callback records of the colour conversion (32
//    bytes, the record's type word at sp + 0).
//  - The polling loops on IPU_CTRL, the two IPU channels, the scratchpad channels and the words
//    the channel-3 handler writes are charged at their guest loop heads on every arrival, the
//    first included; no other loop charges anything.
//  - Device registers are read and written with 32-bit accesses in the order the routines have
//    them; the quadwords fed to the IPU's input FIFO are single 128-bit stores (low half first).
//  - The field pair's output applies the size check to the top field with its height doubled
//    itself, with the same report (the single-picture check reads the heights from the record).
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the library's static words ----

constexpr u32 kDecoderState = 64;

constexpr u32 kCopyrightFlag = 0x0042FF04;
constexpr u32 kCopyrightIdentifier = 0x0042FF08;
constexpr u32 kOriginalOrCopy = 0x0042FF0C;
constexpr u32 kCopyrightNumber1 = 0x0042FF10, kCopyrightNumber2 = 0x0042FF14, kCopyrightNumber3 = 0x0042FF18;
constexpr u32 kDropFrame = 0x0042FF1C;
constexpr u32 kTimeCodeHours = 0x0042FF20, kTimeCodeMinutes = 0x0042FF24;
constexpr u32 kTimeCodeSeconds = 0x0042FF28, kTimeCodePictures = 0x0042FF2C;

// The IPU's start-up data.
constexpr u32 kIntraMatrix = 0x004306E0;
constexpr u32 kNonIntraRow = 0x00430720;
constexpr u32 kVqTable = 0x00430730;

// Messages.
constexpr u32 kChromaIntraMessage = 0x0043BD40;
constexpr u32 kChromaNonIntraMessage = 0x0043BD68;
constexpr u32 kFieldAwaitedMessage = 0x0043BD98;
constexpr u32 kBadStructureMessage = 0x0043BDB8;

// MpegPictureRecord.
constexpr u32 kPicFrameMemory = 0, kPicWidth = 4, kPicHeight = 8, kPicMbWidth = 12, kPicMbHeight = 16;
constexpr u32 kPicStamp = 24, kPicSecondStamp = 32, kPicDecoded = 40, kPicCodingType = 44;
constexpr u32 kPicStructure = 48, kPicProgressiveSequence = 52, kPicProgressiveFrame = 56;
constexpr u32 kPicTopFieldFirst = 60, kPicRepeatFirstField = 64;
constexpr u32 kPicCentreHorizontal = 68, kPicCentreVertical = 80;
constexpr u32 kPicDisplayWidth = 92, kPicDisplayHeight = 96;

// MpegDecoderRecord's stamp and flags slots.
constexpr u32 kRecStamp = 16, kRecSecondStamp = 24, kRecFlags = 32;
constexpr u32 kRecLaterStamp = 40, kRecLaterSecondStamp = 48, kRecLaterFlags = 56;

// MpegDecoderState.
constexpr u32 kStOutputState = 8;
constexpr u32 kStExtrapolate = 112, kStStep = 120, kStBase = 128, kStDuration = 136, kStAlternator = 144;
constexpr u32 kStIntraCount = 160, kStPredictedCount = 164;
constexpr u32 kStFirstDelivery = 172, kStRgb32 = 176;
constexpr u32 kStCentreHorizontal = 180, kStCentreVertical = 192;
constexpr u32 kStDisplayWidth = 204, kStDisplayHeight = 208;
constexpr u32 kStOutput = 216, kStWidthLimit = 220, kStHeightLimit = 224, kStCapacity = 228;
constexpr u32 kStDiscardForward = 232;
constexpr u32 kStPendingStamp = 240, kStPendingState = 248;

// ---- device registers ----

constexpr u32 kIpuCmd = 0x10002000;
constexpr u32 kIpuCtrl = 0x10002010;
constexpr u32 kIpuBp = 0x10002020;
constexpr u32 kIpuInFifo = 0x10007010;
constexpr u32 kFromChcr = 0x1000B000, kFromMadr = 0x1000B010, kFromQwc = 0x1000B020;
constexpr u32 kToChcr = 0x1000B400, kToMadr = 0x1000B410, kToQwc = 0x1000B420, kToTadr = 0x1000B430;
constexpr u32 kFromSprChcr = 0x1000D000, kFromSprMadr = 0x1000D010, kFromSprQwc = 0x1000D020;
constexpr u32 kFromSprSadr = 0x1000D080;
constexpr u32 kToSprChcr = 0x1000D400, kToSprMadr = 0x1000D410, kToSprQwc = 0x1000D420, kToSprSadr = 0x1000D480;
constexpr u32 kDStat = 0x1000E010;

constexpr u32 kBusy = 0x80000000;
constexpr u32 kEcd = 0x4000;
constexpr u32 kOfc = 0xF0;
constexpr u32 kIpuReset = 0x40000000;
constexpr u32 kStr = 0x100;
constexpr u32 kPhysical = 0x0FFFFFFF;
constexpr u32 kCsc = 0x70000000;

// ---- shared steps ----

// game::kCurrentDecoder: MpegDecoderRecord; its +64 is the state
u32 State() { return R32(R32(game::kCurrentDecoder) + kDecoderState); }

// Polls IPU_CTRL, charged at head, until BUSY reads clear; the last value read.
u32 WaitIpuIdle(Context& c, u32 head) {
  u32 ctrl;
  do {
    lifted::LoopHead(c, head);
    ctrl = R32(kIpuCtrl);
  } while ((ctrl & kBusy) != 0);
  return ctrl;
}

// Polls the register, charged at head, until the bits of mask read clear.
void WaitClear(Context& c, u32 head, u32 address, u32 mask) {
  do {
    lifted::LoopHead(c, head);
  } while ((R32(address) & mask) != 0);
}

// The arguments of a callback of the given type of the current decoder, its record at record.
void CallbackArgs(Context& c, u32 record, u32 type) {
  W32(record, type);
  Set(c, kA0, R32(game::kCurrentDecoder));
  Set(c, kA1, record);
}

bool Decoded(u32 slot) { return RS32(R32(slot) + kPicDecoded) == 1; }

// The size error's formatting into text, of a picture of width x height pixels.
void SizeTextArgs(Context& c, u32 text, u32 width, u32 height) {
  Set(c, kA0, text);
  Set(c, kA1, game::kSizeFormat);
  Set(c, kA2, width);
  Set(c, kA3, height);
}

// Whether a picture of width x height pixels, mb_width x mb_height macroblocks fits the
// current request's output buffer.
bool Fits(u32 st, u32 width, u32 height, u32 mb_width, u32 mb_height) {
  if (RS32(st + kStHeightLimit) == 0) {
    return RS32(st + kStCapacity) >= static_cast<i32>(mb_width * mb_height);
  }
  return static_cast<i32>(width) <= RS32(st + kStWidthLimit) && static_cast<i32>(height) <= RS32(st + kStHeightLimit);
}

// Stores one quadword of guest memory into the IPU's input FIFO.
void FeedFifo(u32 from) { StoreQuad(kIpuInFifo, LoadQuad(from)); }

// The bit reader's record.
constexpr u32 kBrWindow = 0, kBrBase = 8, kBrNext = 12, kBrValid = 16, kBrPosition = 24;
constexpr u32 kBrRingStart = 32, kBrRingEnd = 36, kBrRingSize = 40;

// The top n bits of the reader's window, as the show routine gives them in v0.
u64 Shown(u32 reader, u32 n) { return S32(static_cast<u32>(R64(reader + kBrWindow) >> ((64 - n) & 63))); }

}  // namespace

// ---- picture numbering and the group header ----

// Picture numbering: the number of the picture whose header was just read.
void F_00293E10(lifted::Context& c) {
  (void)c;
  const i32 tr = RS32(game::kTemporalReference);
  if (RS32(game::kPictureType) != 3 && tr != RS32(game::kLastAnchorReference)) {
    if (R32(game::kWrapPending) != 0) {
      W32(game::kWrapPending, 0);
      W32(game::kGroupBase, R32(game::kGroupBase) + 1024);
    }
    if (tr < RS32(game::kLastAnchorReference) && R32(game::kGroupStart) == 0) W32(game::kWrapPending, 1);
    W32(game::kGroupStart, 0);
    W32(game::kLastAnchorReference, static_cast<u32>(tr));
  }
  u32 number = R32(game::kGroupBase) + static_cast<u32>(tr);
  if (R32(game::kWrapPending) != 0 && !(RS32(game::kLastAnchorReference) < tr)) number += 1024;
  W32(game::kPictureNumber, number);
  if (static_cast<i32>(number) > RS32(game::kHighestNumber)) W32(game::kHighestNumber, number);
}

// Group of pictures header: the new group base, the time code, closed_gop and broken_link; then
// the extension and user-data loop.
void F_00293EE0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const auto bits = [&c](u32 site, u32 count) {
    Set(c, kA0, count);
    CallFrom(c, site, 0x002936A8);
    return Lo(c, kV0);
  };
  W32(State() + kStDiscardForward, 0);
  W32(game::kGroupBase, R32(game::kHighestNumber) + 1);
  W32(game::kGroupStart, 1);
  W32(kDropFrame, bits(game::kGroupHeader + 8, 1));
  W32(kTimeCodeHours, bits(game::kGroupHeader + 16, 5));
  W32(kTimeCodeMinutes, bits(game::kGroupHeader + 24, 6));
  bits(game::kGroupHeader + 32, 1);  // marker bit
  W32(kTimeCodeSeconds, bits(game::kGroupHeader + 40, 6));
  W32(kTimeCodePictures, bits(game::kGroupHeader + 48, 6));
  W32(game::kClosedGop, bits(game::kGroupHeader + 56, 1));
  W32(game::kBrokenLink, bits(game::kGroupHeader + 64, 1));
  c.gpr[kRa] = ra;
  lifted::TailCall(c, 0x00293AE8);
}

// Quant matrix extension: the two load flags, each matrix taken by the IPU from the stream with
// SETIQ; a chroma matrix flag is reported.
void F_00293FC8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const auto bits = [&c](u32 site, u32 count) {
    Set(c, kA0, count);
    CallFrom(c, site, 0x002936A8);
    return Lo(c, kV0);
  };
  const u32 intra = bits(game::kQuantExtension + 8, 1);
  W32(game::kLoadIntra, intra);
  if (intra == 1) {
    CallFrom(c, game::kQuantExtension + 16, 0x00293178);
    Set(c, kA0, 0x50000000);
    CallFrom(c, game::kQuantExtension + 24, 0x00293148);
    CallFrom(c, game::kQuantExtension + 32, 0x00293178);
  }
  const u32 non_intra = bits(game::kQuantExtension + 40, 1);
  W32(game::kLoadNonIntra, non_intra);
  if (non_intra == 1) {
    CallFrom(c, game::kQuantExtension + 48, 0x00293178);
    Set(c, kA0, 0x58000000);
    CallFrom(c, game::kQuantExtension + 56, 0x00293148);
    CallFrom(c, game::kQuantExtension + 64, 0x00293178);
  }
  if (bits(game::kQuantExtension + 72, 1) == 1) {
    Set(c, kA0, kChromaIntraMessage);
    CallFrom(c, game::kQuantExtension + 80, 0x0028F780);
  }
  const u32 chroma_non_intra = bits(game::kQuantExtension + 88, 1);
  c.gpr[kRa] = ra;
  if (chroma_non_intra == 1) {
    Set(c, kA0, kChromaNonIntraMessage);
    lifted::TailCall(c, 0x0028F780);
  }
}

// Picture display extension: as many frame centre offset sets as the picture shows fields or
// frames, each a horizontal and a vertical offset after a marker bit.
void F_00294078(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const auto bits = [&c](u32 site, u32 count) {
    Set(c, kA0, count);
    CallFrom(c, site, 0x002936A8);
    return Lo(c, kV0);
  };
  u32 sets;
  if (R32(game::kProgressiveSequence) != 0) {
    sets = R32(game::kRepeatFirstField) == 0 ? 1 : R32(game::kTopFieldFirst) == 0 ? 2 : 3;
  } else if (RS32(game::kPictureStructure) != 3) {
    sets = 1;
  } else {
    sets = R32(game::kRepeatFirstField) == 0 ? 2 : 3;
  }
  for (u32 i = 0; i < sets; ++i) {
    // game::kCentreHorizontal: three words
    W32(game::kCentreHorizontal + 4 * i, bits(game::kDisplayExtension + 8, 16));
    bits(game::kDisplayExtension + 16, 1);
    // game::kCentreVertical: three words
    W32(game::kCentreVertical + 4 * i, bits(game::kDisplayExtension + 24, 16));
    bits(game::kDisplayExtension + 32, 1);
  }
  c.gpr[kRa] = ra;
}

// Copyright extension.
void F_00294150(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const auto bits = [&c](u32 site, u32 count) {
    Set(c, kA0, count);
    CallFrom(c, site, 0x002936A8);
    return Lo(c, kV0);
  };
  W32(kCopyrightFlag, bits(game::kExtension4 + 8, 1));
  W32(kCopyrightIdentifier, bits(game::kExtension4 + 16, 8));
  W32(kOriginalOrCopy, bits(game::kExtension4 + 24, 1));
  bits(game::kExtension4 + 32, 7);  // reserved
  bits(game::kExtension4 + 40, 1);
  W32(kCopyrightNumber1, bits(game::kExtension4 + 48, 20));
  bits(game::kExtension4 + 56, 1);
  W32(kCopyrightNumber2, bits(game::kExtension4 + 64, 22));
  bits(game::kExtension4 + 72, 1);
  W32(kCopyrightNumber3, bits(game::kExtension4 + 80, 22));
  c.gpr[kRa] = ra;
}

// ---- picture slots and the per-picture steps ----

// Slice decoding of the current picture into its record; v0 = v1 = the slice loop's result.
void F_00294200(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 number = c.gpr[kA0];
  i32 structure = RS32(game::kPictureStructure);
  if (structure == 3 && R32(game::kHalfPair) != 0) {
    Set(c, kA0, kFieldAwaitedMessage);
    CallFrom(c, game::kSlices + 8, 0x0028F780);
    W32(game::kHalfPair, 0);
    structure = RS32(game::kPictureStructure);
  }
  u32 current = game::kFrameOutput;
  if (structure == 2) {
    current = game::kCurrentBottom;
  } else if (structure == 1) {
    current = game::kCurrentTop;
  } else if (structure != 3) {
    Set(c, kA0, kBadStructureMessage);
    CallFrom(c, game::kSlices + 16, 0x0028F780);
  }
  const u32 record = R32(current);
  c.gpr[kA0] = number;
  CallFrom(c, game::kSlices + 24, 0x002923E0);
  const u64 result = c.gpr[kV0];
  if (result != 0) W32(record + kPicDecoded, 1);
  c.gpr[kV0] = result;
  c.gpr[kV1] = result;
  c.gpr[kRa] = ra;
}

// Output step: hands the pictures now due for display to the frame or field-pair output; v0 = 2,
// v1 = 1 when it arms the pending time stamp, else v0 = 1, v1 = the pending state.
void F_002942E8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 n = Lo(c, kA0);
  if (c.gpr[kA1] != 0) {
    const bool anchor = RS32(game::kPictureType) != 3;
    if (RS32(game::kPictureStructure) == 3) {
      Set(c, kA0, R32(anchor ? game::kFrameSlot0 : game::kFrameSlot2));
      Set(c, kA1, n - 1);
      Set(c, kA2, n);
      CallFrom(c, game::kOutputStep + 8, game::kOutputFrame);
    } else {
      Set(c, kA0, R32(anchor ? game::kTopSlot0 : game::kTopSlot2));
      Set(c, kA1, R32(anchor ? game::kBottomSlot0 : game::kBottomSlot2));
      Set(c, kA2, n - 1);
      CallFrom(c, game::kOutputStep + 16, game::kOutputPair);
    }
  }
  const u32 st = State();
  const u32 pending = R32(st + kStPendingState);
  if (pending == 1) {
    W32(st + kStPendingState, 2);
    Set(c, kV0, 2);
    Set(c, kV1, 1);
  } else {
    Set(c, kV0, 1);
    Set(c, kV1, pending);
  }
  c.gpr[kRa] = ra;
}

// Picture set-up: the anchor slots rotated for a new anchor, the current-picture words, the
// group flags for B pictures, the picture's header fields into its record; v0 = 1 when the
// picture's reference pictures are decoded.
void F_002943A0(lifted::Context& c) {
  const i32 structure = RS32(game::kPictureStructure);
  const u32 decoder = R32(game::kCurrentDecoder);
  const i32 type = RS32(game::kPictureType);
  const bool second_field = c.gpr[kA0] != 0;
  if (type != 3) {
    if (!second_field) {
      for (const u32 slot0 : {game::kFrameSlot0, game::kTopSlot0, game::kBottomSlot0}) {
        const u32 previous = R32(slot0);
        W32(slot0, R32(slot0 + 4));
        W32(slot0 + 4, previous);
      }
    }
    W32(game::kFrameOutput, R32(game::kFrameSlot1));
    W32(game::kCurrentTop, R32(game::kTopSlot1));
    W32(game::kCurrentBottom, R32(game::kBottomSlot1));
  } else {
    W32(game::kFrameOutput, R32(game::kFrameSlot2));
    W32(game::kCurrentTop, R32(game::kTopSlot2));
    W32(game::kCurrentBottom, R32(game::kBottomSlot2));
    const u32 st = R32(decoder + kDecoderState);
    const i32 anchors = static_cast<i32>(R32(st + kStIntraCount) + R32(st + kStPredictedCount));
    if (anchors >= (structure == 3 ? 2 : 4)) {
      W32(st + kStDiscardForward, 0);
      W32(game::kClosedGop, 0);
      W32(game::kBrokenLink, 0);
    }
    if ((R32(st + kStDiscardForward) != 0 || R32(game::kBrokenLink) != 0) && R32(game::kClosedGop) == 0) {
      W32(R32(game::kFrameSlot0) + kPicDecoded, 0);
      W32(R32(game::kTopSlot0) + kPicDecoded, 0);
      W32(R32(game::kBottomSlot0) + kPicDecoded, 0);
    }
    W32(st + kStDiscardForward, 0);
    W32(game::kBrokenLink, 0);
  }

  bool ready = true;
  if (type == 2) {
    const bool previous_fields = Decoded(game::kTopSlot0) && Decoded(game::kBottomSlot0);
    if (structure == 3) {
      ready = Decoded(game::kFrameSlot0);
    } else if (second_field && structure == 1) {
      ready = Decoded(game::kBottomSlot1) || previous_fields;
    } else if (second_field && structure == 2) {
      ready = Decoded(game::kTopSlot1) || previous_fields;
    } else {
      ready = previous_fields;
    }
  } else if (type == 3) {
    const bool closed = R32(game::kClosedGop) != 0;
    if (structure == 3) {
      ready = (Decoded(game::kFrameSlot0) || closed) && Decoded(game::kFrameSlot1);
    } else {
      ready = ((Decoded(game::kTopSlot0) && Decoded(game::kBottomSlot0)) || closed) && Decoded(game::kTopSlot1) &&
              Decoded(game::kBottomSlot1);
    }
  }

  const u32 current = structure == 3   ? game::kFrameOutput
                      : structure == 1 ? game::kCurrentTop
                      : structure == 2 ? game::kCurrentBottom
                                       : 0;
  if (current != 0) {
    const u32 r = R32(current);
    W32(r + kPicCodingType, static_cast<u32>(type));
    W32(r + kPicStructure, static_cast<u32>(structure));
    W32(r + kPicProgressiveSequence, R32(game::kProgressiveSequence));
    W32(r + kPicProgressiveFrame, R32(game::kProgressiveFrame));
    W32(r + kPicTopFieldFirst, R32(game::kTopFieldFirst));
    W32(r + kPicRepeatFirstField, R32(game::kRepeatFirstField));
    W32(r + kPicDecoded, 0);
    for (u32 i = 0; i < 3; ++i) W32(r + kPicCentreHorizontal + 4 * i, R32(game::kCentreHorizontal + 4 * i));
    for (u32 i = 0; i < 3; ++i) W32(r + kPicCentreVertical + 4 * i, R32(game::kCentreVertical + 4 * i));
    W64(r + kPicStamp, R64(game::kPictureTimeStamp0));
    W64(r + kPicSecondStamp, R64(game::kPictureTimeStamp1));
    W32(r + kPicDisplayWidth, R32(game::kDisplayWidth));
    W32(r + kPicDisplayHeight, R32(game::kDisplayHeight));
  }
  Set(c, kV0, ready ? 1 : 0);
}

// ---- picture output ----

// Size check of a picture record against the current request's buffer; v0 = 1 when it fits,
// else 0 after reporting the size error.
void F_00294758(lifted::Context& c) {
  const u32 picture = Lo(c, kA0);
  const u32 st = State();
  if (Fits(st, R32(picture + kPicWidth), R32(picture + kPicHeight), R32(picture + kPicMbWidth),
           R32(picture + kPicMbHeight))) {
    Set(c, kV0, 1);
    return;
  }
  Frame f(c, 288);
  SizeTextArgs(c, f.Sp(), R32(picture + kPicWidth), R32(picture + kPicHeight));
  CallFrom(c, game::kSizeCheck + 8, game::kSprintf);
  Set(c, kA0, f.Sp());
  CallFrom(c, game::kSizeCheck + 16, 0x0028F780);
  Set(c, kV0, 0);
}

// RAW8 copy of a picture's macroblock columns into the request's buffer, each column in and out
// of the scratchpad by DMA; v0 = 0.
void F_002947F8(lifted::Context& c) {
  const u32 picture = Lo(c, kA0);
  const u32 st = State();
  u32 source = R32(picture + kPicFrameMemory) & kPhysical;
  u32 base = R32(st + kStOutput) & kPhysical;
  const u32 height = R32(picture + kPicMbHeight);
  const i32 height_limit = RS32(st + kStHeightLimit);
  u32 stretch, stride, passes;
  if (RS32(game::kPictureStructure) == 3 || height_limit == 0) {
    stretch = height * 384;
    stride = height_limit == 0 ? stretch : static_cast<u32>(height_limit >> 4) * 384;
    passes = 1;
  } else {
    stretch = (height >> 1) * 384;
    stride = static_cast<u32>(height_limit >> 4) * 192;
    passes = 2;
  }
  const u32 count = static_cast<u32>(static_cast<i32>(stretch) >> 4);
  for (u32 pass = 0; pass < passes; ++pass) {
    u32 destination = base;
    for (i32 column = 0; column < RS32(picture + kPicMbWidth); ++column) {
      W32(kToSprSadr, 0);
      W32(kToSprMadr, source);
      W32(kToSprQwc, count);
      W32(kToSprChcr, 0x101);
      WaitClear(c, 0x00294940, kToSprChcr, kStr);
      W32(kFromSprSadr, 0);
      W32(kFromSprMadr, destination);
      W32(kFromSprQwc, count);
      W32(kFromSprChcr, 0x100);
      WaitClear(c, 0x00294978, kFromSprChcr, kStr);
      WaitClear(c, 0x002949A0, kFromSprQwc, 0xFFFFFFFF);
      source += stretch;
      destination += stride;
    }
    base += R32(st + kStCapacity) * 192;
  }
  Set(c, kV0, 0);
}

// Delivery mark: the output state and the first delivery's counter, and the picture-delivered
// word that ends the decode loop; v0 = 1.
void F_00294A18(lifted::Context& c) {
  const u32 st = State();
  if (RS32(st + kStOutputState) != 2) {
    W32(st + kStOutputState, 2);
    W32(st + kStFirstDelivery, R32(game::kPictureCounter));
  }
  W32(game::kPictureComplete, 1);
  Set(c, kV0, 1);
}

// Time stamps and flags word of a picture record into the slots at a1, a2 and a3 (a picture
// without a time stamp extrapolated when the state asks for it); v0 = the flags word.
void F_00294A50(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 picture = Lo(c, kA0);
  const u32 stamp_slot = Lo(c, kA1);
  const u32 second_slot = Lo(c, kA2);
  const u32 flags_slot = Lo(c, kA3);
  const u32 st = State();
  u64 stamp = R64(picture + kPicStamp);
  if (RS32(st + kStExtrapolate) != 0 && static_cast<i64>(stamp) < 0 && RS32(st + kStBase) >= 0) {
    const u64 step = R64(st + kStStep);
    const u64 duration = S32(R32(st + kStDuration));
    const u64 alternator = S32(R32(st + kStAlternator));
    const auto multiply = [&](u32 site, u64 a, u64 b) {
      c.gpr[kA0] = a;
      c.gpr[kA1] = b;
      CallFrom(c, site, game::kMultiply64);
      return c.gpr[kV0];
    };
    const u64 odd = multiply(game::kStampsAndFlags + 8, duration & 1, step & 1);
    const u64 extra = multiply(game::kStampsAndFlags + 16, odd, alternator & 1);
    const u64 full = multiply(game::kStampsAndFlags + 24, step, duration);
    stamp = S32(static_cast<u32>(full >> 1) + static_cast<u32>(extra) + R32(st + kStBase));
    if (odd != 0) W32(st + kStAlternator, static_cast<u32>(alternator) + 1);
  }
  if (RS32(st + kStPendingState) == 2 && static_cast<i64>(R64(st + kStPendingStamp)) >= 0) {
    stamp = R64(st + kStPendingStamp);
    W32(st + kStPendingState, 0);
    W64(st + kStPendingStamp, ~u64{0});
  }
  const u32 flags = R32(picture + kPicCodingType) | R32(picture + kPicStructure) << 3 |
                    R32(picture + kPicRepeatFirstField) << 5 | R32(picture + kPicTopFieldFirst) << 6 |
                    R32(picture + kPicProgressiveFrame) << 7 | R32(picture + kPicProgressiveSequence) << 8;
  W64(stamp_slot, stamp);
  W64(second_slot, R64(picture + kPicSecondStamp));
  W64(flags_slot, S32(flags));
  c.gpr[kV0] = S32(flags);
  c.gpr[kRa] = ra;
}

// Output of one frame picture: its stamps and flags, the extrapolation base and duration, its
// display fields; then, when it fits and was decoded in full, the transfer and the delivery mark.
void F_00294BE8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 picture = Lo(c, kA0);
  u32 decoder = R32(game::kCurrentDecoder);
  const u32 st = R32(decoder + kDecoderState);
  Set(c, kA0, picture);
  Set(c, kA1, decoder + kRecStamp);
  Set(c, kA2, decoder + kRecSecondStamp);
  Set(c, kA3, decoder + kRecFlags);
  CallFrom(c, game::kOutputFrame + 8, game::kStampsAndFlags);
  decoder = R32(game::kCurrentDecoder);
  W32(st + kStBase, R32(decoder + kRecStamp));
  const u32 entry = static_cast<u32>(R64(decoder + kRecFlags) >> 5) & 15;
  W64(st + kStDuration, S32(R32(game::kDurationTable + 4 * entry)));
  W32(st + kStDisplayWidth, R32(picture + kPicDisplayWidth));
  W32(st + kStDisplayHeight, R32(picture + kPicDisplayHeight));
  for (u32 i = 0; i < 3; ++i) W32(st + kStCentreHorizontal + 4 * i, R32(picture + kPicCentreHorizontal + 4 * i));
  for (u32 i = 0; i < 3; ++i) W32(st + kStCentreVertical + 4 * i, R32(picture + kPicCentreVertical + 4 * i));
  Set(c, kA0, picture);
  CallFrom(c, game::kOutputFrame + 16, game::kSizeCheck);
  if (c.gpr[kV0] == 0 || RS32(picture + kPicDecoded) != 1) {
    c.gpr[kRa] = ra;
    return;
  }
  Set(c, kA0, picture);
  if (R32(st + kStRgb32) == 0) {
    CallFrom(c, game::kOutputFrame + 24, 0x002947F8);
  } else {
    CallFrom(c, game::kOutputFrame + 32, game::kConvertPictureColours);
  }
  c.gpr[kRa] = ra;
  lifted::TailCall(c, 0x00294A18);
}

// Output of a field pair held in one frame memory (a0 = top field, a1 = bottom field): both
// fields' stamps and flags, the display fields, the size check of the whole frame; then, when
// both fields were decoded in full, the transfer of the frame and the delivery mark.
void F_00294D00(lifted::Context& c) {
  const u32 top = Lo(c, kA0);
  const u32 bottom = Lo(c, kA1);
  u32 decoder = R32(game::kCurrentDecoder);
  const u32 st = R32(decoder + kDecoderState);
  const i32 structure = RS32(game::kPictureStructure);
  const u32 earlier = structure == 2 ? top : bottom;
  const u32 later = structure == 2 ? bottom : top;
  {
    Frame f(c, 288);
    Set(c, kA0, earlier);
    Set(c, kA1, decoder + kRecStamp);
    Set(c, kA2, decoder + kRecSecondStamp);
    Set(c, kA3, decoder + kRecFlags);
    CallFrom(c, game::kOutputPair + 24, game::kStampsAndFlags);
    decoder = R32(game::kCurrentDecoder);
    W64(st + kStDuration, 1);
    W32(st + kStBase, R32(decoder + kRecStamp));
    Set(c, kA0, later);
    Set(c, kA1, decoder + kRecLaterStamp);
    Set(c, kA2, decoder + kRecLaterSecondStamp);
    Set(c, kA3, decoder + kRecLaterFlags);
    CallFrom(c, game::kOutputPair + 32, game::kStampsAndFlags);
    decoder = R32(game::kCurrentDecoder);
    W64(st + kStDuration, 1);
    W32(st + kStBase, R32(decoder + kRecLaterStamp));
    if (structure == 2) {
      W64(decoder + kRecFlags, R64(decoder + kRecFlags) | 0x40);
      W64(decoder + kRecLaterFlags, R64(decoder + kRecLaterFlags) | 0x40);
    }
    W32(st + kStDisplayWidth, R32(earlier + kPicDisplayWidth));
    W32(st + kStDisplayHeight, R32(earlier + kPicDisplayHeight));
    W32(st + kStCentreHorizontal, R32(earlier + kPicCentreHorizontal));
    W32(st + kStCentreVertical, R32(earlier + kPicCentreVertical));
    W32(st + kStCentreHorizontal + 4, R32(later + kPicCentreHorizontal + 4));
    W32(st + kStCentreVertical + 4, R32(later + kPicCentreVertical + 4));
    const u32 width = R32(top + kPicWidth);
    const u32 height = 2 * R32(top + kPicHeight);
    if (!Fits(st, width, height, R32(top + kPicMbWidth), 2 * R32(top + kPicMbHeight))) {
      SizeTextArgs(c, f.Sp(), width, height);
      CallFrom(c, game::kOutputPair + 8, game::kSprintf);
      Set(c, kA0, f.Sp());
      CallFrom(c, game::kOutputPair + 16, 0x0028F780);
      return;
    }
    if (RS32(top + kPicDecoded) != 1 || RS32(bottom + kPicDecoded) != 1) return;
    W32(top + kPicMbHeight, 2 * R32(top + kPicMbHeight));
    Set(c, kA0, top);
    if (R32(st + kStRgb32) == 0) {
      CallFrom(c, game::kOutputPair + 40, 0x002947F8);
    } else {
      CallFrom(c, game::kOutputPair + 48, game::kConvertPictureColours);
    }
    W32(top + kPicMbHeight, static_cast<u32>(RS32(top + kPicMbHeight) >> 1));
  }
  lifted::TailCall(c, 0x00294A18);
}

// ---- IPU control and DMA ----

// One-transfer colour conversion of n macroblocks (a1, below 1024) into the destination a0;
// v0 = the last IPU_CTRL value read.
void F_00294EC8(lifted::Context& c) {
  Frame f(c, 32);
  const u32 destination = Lo(c, kA0);
  const u32 n = Lo(c, kA1);
  WaitIpuIdle(c, 0x00294EE0);
  W32(kFromMadr, destination & kPhysical);
  W32(kFromQwc, n * 64);
  W32(kFromChcr, 0x100);
  Set(c, kA0, n | kCsc);
  CallFrom(c, game::kOneTransfer + 8, 0x00293148);
  CallbackArgs(c, f.Sp(), 4);
  CallFrom(c, game::kOneTransfer + 16, 0x0028EF50);
  WaitClear(c, 0x00294F58, kFromChcr, kStr);
  Set(c, kV0, WaitIpuIdle(c, 0x00294F80));
}

// The channel-3 interrupt handler of a two-transfer conversion: counts a finished transfer and
// starts the second one after the first; v0 = 0.
void F_00294FA8(lifted::Context& c) {
  W32(kDStat, 8);
  if (R32(kFromQwc) != 0 || (R32(kFromChcr) & kStr) != 0) {
    W32(game::kTransferError, 1);
    Set(c, kV0, 0);
    return;
  }
  const u32 ended = R32(game::kTransfersEnded);
  if (ended == 0) {
    W32(kFromMadr, R32(game::kSecondDestination));
    W32(kFromQwc, R32(game::kSecondQwc));
    W32(kFromChcr, 0x100);
    W32(kIpuCmd, R32(game::kSecondMacroblocks) | kCsc);
  }
  W32(game::kTransfersEnded, ended + 1);
  Set(c, kV0, 0);
}

// Two-transfer colour conversion of n macroblocks (a1, 1024 to 2046) into the destination a0:
// the first n - 1023 here, the last 1023 started by the channel-3 handler.
void F_00295058(lifted::Context& c) {
  Frame f(c, 32);
  const u32 destination = Lo(c, kA0);
  const u32 first = Lo(c, kA1) - 1023;
  W32(game::kSecondMacroblocks, 0x3FF);
  W32(game::kTransfersEnded, 0);
  W32(game::kSecondDestination, (destination + first * 1024) & kPhysical);
  W32(game::kSecondQwc, 0xFFC0);
  W32(game::kTransferError, 0);
  WaitIpuIdle(c, 0x002950C8);
  Set(c, kA0, 3);
  Set(c, kA1, game::kChannel3Handler);
  Set(c, kA2, 0);
  Set(c, kA3, 0x00430000);
  CallFrom(c, game::kTwoTransfers + 8, game::kAddDmacHandler);
  const u32 handler = Lo(c, kV0);
  W32(kDStat, 8);
  Set(c, kA0, 3);
  CallFrom(c, game::kTwoTransfers + 16, game::kEnable);
  W32(kFromMadr, destination & kPhysical);
  W32(kFromQwc, first * 64);
  W32(kFromChcr, 0x100);
  W32(kIpuCmd, first | kCsc);
  CallbackArgs(c, f.Sp(), 4);
  CallFrom(c, game::kTwoTransfers + 24, 0x0028EF50);
  i32 ended;
  u32 error;
  do {
    lifted::LoopHead(c, 0x00295178);
    ended = RS32(game::kTransfersEnded);
    error = R32(game::kTransferError);
  } while (ended < 2);
  if (error != 0) {
    Set(c, kA0, game::kTransferMessage);
    CallFrom(c, game::kTwoTransfers + 32, 0x0028F780);
  }
  WaitIpuIdle(c, 0x002951B0);
  Set(c, kA0, 3);
  CallFrom(c, game::kTwoTransfers + 40, game::kDisable);
  Set(c, kA0, 3);
  Set(c, kA1, handler);
  CallFrom(c, game::kTwoTransfers + 48, game::kRemoveDmacHandler);
}

// Colour conversion of one decoded picture record into the request's buffer, between the
// callbacks that stop (type 2) and restart (type 3) the IPU's DMA.
void F_00295200(lifted::Context& c) {
  Frame f(c, 32);
  const u32 picture = Lo(c, kA0);
  const u32 decoder = R32(game::kCurrentDecoder);
  const u32 width = R32(picture + kPicMbWidth);
  const u32 height = R32(picture + kPicMbHeight);
  const u32 st = R32(decoder + kDecoderState);
  W32(f.Sp(), 2);
  Set(c, kA0, decoder);
  Set(c, kA1, f.Sp());
  CallFrom(c, game::kConvertPictureColours + 8, 0x0028EF50);
  if ((R32(kIpuCtrl) & kEcd) != 0) W32(kIpuCtrl, kIpuReset);
  WaitIpuIdle(c, 0x00295278);
  Set(c, kA0, 0);
  CallFrom(c, game::kConvertPictureColours + 16, 0x00293148);
  WaitIpuIdle(c, 0x002952A8);
  const u32 macroblocks = width * height;
  W32(kToMadr, R32(picture + kPicFrameMemory) & kPhysical);
  W32(kToQwc, macroblocks * 24);
  W32(kToChcr, 0x101);
  Set(c, kA0, R32(st + kStOutput));
  Set(c, kA1, macroblocks);
  if (static_cast<i32>(macroblocks) < 1024) {
    CallFrom(c, game::kConvertPictureColours + 24, game::kOneTransfer);
  } else {
    CallFrom(c, game::kConvertPictureColours + 32, game::kTwoTransfers);
  }
  CallbackArgs(c, f.Sp(), 3);
  CallFrom(c, game::kConvertPictureColours + 40, 0x0028EF50);
}

// ---- the stream bit reader ----

// Sets the reader a0 up on the stream from a1 in the ring [a2, a2 + a3) and fills its window;
// v0 = the position, 0.
void F_00295358(lifted::Context& c) {
  const u32 reader = Lo(c, kA0);
  W32(reader + kBrNext, Lo(c, kA1));
  W32(reader + kBrRingEnd, Lo(c, kA2) + Lo(c, kA3));
  W32(reader + kBrRingSize, Lo(c, kA3));
  W32(reader + kBrBase, Lo(c, kA1));
  W64(reader + kBrWindow, 0);
  W32(reader + kBrValid, 0);
  W64(reader + kBrPosition, 0);
  W32(reader + kBrRingStart, Lo(c, kA2));
  c.gpr[kA1] = 0;
  lifted::TailCall(c, 0x002953B0);
}

// Shows the next a1 bits: v0 = them, sign-extended from 32 bits; v1 = 64 - a1.
void F_00295390(lifted::Context& c) {
  const u32 n = Lo(c, kA1);
  c.gpr[kV0] = Shown(Lo(c, kA0), n);
  Set(c, kV1, 64 - n);
}

// Consumes a1 bits and refills the window to at least 57 bits; v0 = the new position.
void F_002953B0(lifted::Context& c) {
  const u32 reader = Lo(c, kA0);
  const u32 n = Lo(c, kA1);
  u64 window = R64(reader + kBrWindow) << (n & 63);
  u32 valid = R32(reader + kBrValid) - n;
  W64(reader + kBrWindow, window);
  W32(reader + kBrValid, valid);
  if (valid <= 56) {
    u32 next = R32(reader + kBrNext);
    do {
      window |= static_cast<u64>(R8(next)) << ((56 - valid) & 63);
      ++next;
      if (next >= R32(reader + kBrRingEnd)) next = R32(reader + kBrRingStart);
      valid += 8;
      W64(reader + kBrWindow, window);
      W32(reader + kBrNext, next);
      W32(reader + kBrValid, valid);
    } while (static_cast<i32>(valid) < 57);
  }
  const u64 position = R64(reader + kBrPosition) + S32(n);
  W64(reader + kBrPosition, position);
  c.gpr[kV0] = position;
}

// Reads a1 bits: v0 = what showing them gives; then they are consumed.
void F_00295438(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 value = Shown(Lo(c, kA0), Lo(c, kA1));
  CallFrom(c, game::kReaderGet + 8, 0x002953B0);
  c.gpr[kV0] = value;
  c.gpr[kRa] = ra;
}

// Reads one bit.
void F_00295488(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 value = Shown(Lo(c, kA0), 1);
  c.gpr[kA1] = 1;
  CallFrom(c, game::kReaderBit + 8, 0x002953B0);
  c.gpr[kV0] = value;
  c.gpr[kRa] = ra;
}

// Advances the position by a1 bytes and refills the window from the byte holding it; v0 = the
// new position.
void F_002954D0(lifted::Context& c) {
  const u32 reader = Lo(c, kA0);
  const u32 base = R32(reader + kBrBase);
  u64 position = R64(reader + kBrPosition);
  const u32 end = R32(reader + kBrRingEnd);
  W64(reader + kBrWindow, 0);
  W32(reader + kBrValid, 0);
  position += S32(Lo(c, kA1) * 8);
  W64(reader + kBrPosition, position);
  u32 next = base + static_cast<u32>(position >> 3);
  if (next >= end) next -= R32(reader + kBrRingSize);
  W32(reader + kBrNext, next);
  c.gpr[kA1] = 0;
  lifted::TailCall(c, 0x002953B0);
}

// The ring address of the byte holding bit position a1; v0 = v1 = it.
void F_00295528(lifted::Context& c) {
  const u32 reader = Lo(c, kA0);
  u32 address = R32(reader + kBrBase) + static_cast<u32>(SLo(c, kA1) >> 3);
  if (address >= R32(reader + kBrRingEnd)) address -= R32(reader + kBrRingSize);
  Set(c, kV0, address);
  Set(c, kV1, address);
}

// ---- IPU DMA save and restart, wait and start-up ----

// Stops the IPU's DMA and saves both channels, IPU_BP and IPU_CTRL into the save area a0, once
// the output FIFO has drained.
void F_00295558(lifted::Context& c) {
  const u32 save = Lo(c, kA0);
  W32(kToChcr, 1);
  W32(save + 0, R32(kToMadr));
  W32(save + 4, R32(kToTadr));
  W32(save + 8, R32(kToQwc));
  W32(save + 12, R32(kToChcr));
  WaitClear(c, 0x002955B0, kIpuCtrl, kOfc);
  W32(kFromChcr, 0);
  W32(save + 16, R32(kFromMadr));
  W32(save + 20, R32(kFromQwc));
  W32(save + 24, R32(kFromChcr));
  W32(save + 28, R32(kIpuBp));
  W32(save + 32, R32(kIpuCtrl));
}

// Restarts the IPU's DMA from the save area a0: IPU_FROM as saved, the bit position through
// BCLR, IPU_TO rewound by the quadwords the IPU had taken and not used.
void F_00295620(lifted::Context& c) {
  const u32 save = Lo(c, kA0);
  const u32 bp = R32(save + 28);
  const u32 to_madr = R32(save + 0);
  const u32 from_madr = R32(save + 16);
  const u32 to_qwc = R32(save + 8);
  const u32 held = ((bp >> 8) & 0xF) + ((bp >> 16) & 3);
  if (from_madr != 0 && R32(save + 20) != 0) {
    W32(kFromMadr, from_madr);
    W32(kFromQwc, R32(save + 20));
    W32(kFromChcr, R32(save + 24) | kStr);
  }
  WaitIpuIdle(c, 0x002956A0);
  W32(kIpuCmd, bp & 0x7F);
  WaitIpuIdle(c, 0x002956D0);
  const u32 madr = to_madr - 16 * held;
  const u32 qwc = to_qwc + held;
  if (madr != 0 && qwc != 0) {
    W32(kToMadr, madr);
    W32(kToTadr, R32(save + 4));
    W32(kToQwc, qwc);
    W32(kToChcr, R32(save + 12) | kStr);
  }
}

// The IPU wait: mode a0 = 0 waits until the IPU is idle (v0 = 0), 1 gives IPU_CTRL's BUSY bit,
// any other mode 0; v1 = v0.
void F_00295740(lifted::Context& c) {
  const u64 mode = c.gpr[kA0];
  u32 result = 0;
  if (mode == 0) {
    WaitIpuIdle(c, 0x00295768);
  } else if (mode == 1) {
    result = R32(kIpuCtrl) >> 31;
  }
  Set(c, kV0, result);
  Set(c, kV1, result);
}

// IPU start-up: reset, the intra and non-intra matrices, the VQ colour table and the thresholds,
// a second reset and a BCLR; v0 = the last IPU_CTRL value read.
void F_002957A8(lifted::Context& c) {
  W32(kToChcr, 1);
  W32(kIpuCtrl, kIpuReset);
  WaitIpuIdle(c, 0x002957D0);
  W32(kIpuCmd, 0);
  WaitIpuIdle(c, 0x00295800);
  for (u32 q = 0; q < 4; ++q) FeedFifo(kIntraMatrix + 16 * q);
  for (u32 q = 0; q < 4; ++q) FeedFifo(kNonIntraRow);
  W32(kIpuCmd, 0x50000000);
  WaitIpuIdle(c, 0x00295880);
  W32(kIpuCmd, 0x58000000);
  WaitIpuIdle(c, 0x002958B0);
  FeedFifo(kVqTable);
  FeedFifo(kVqTable + 16);
  W32(kIpuCmd, 0x60000000);
  WaitIpuIdle(c, 0x00295900);
  W32(kIpuCmd, 0x90000000);
  WaitIpuIdle(c, 0x00295930);
  W32(kIpuCtrl, kIpuReset);
  WaitIpuIdle(c, 0x00295960);
  W32(kIpuCmd, 0);
  Set(c, kV0, WaitIpuIdle(c, 0x00295990));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00293E10, F_00293E10, nullptr, 208},
    {0x00293EE0, F_00293EE0, nullptr, 232},
    {0x00293FC8, F_00293FC8, nullptr, 176},
    {0x00294078, F_00294078, nullptr, 216},
    {0x00294150, F_00294150, nullptr, 176},
    {0x00294200, F_00294200, nullptr, 232},
    {0x002942E8, F_002942E8, nullptr, 184},
    {0x002943A0, F_002943A0, nullptr, 952},
    {0x00294758, F_00294758, nullptr, 160},
    {0x002947F8, F_002947F8, nullptr, 544},
    {0x00294A18, F_00294A18, nullptr, 56},
    {0x00294A50, F_00294A50, nullptr, 408},
    {0x00294BE8, F_00294BE8, nullptr, 280},
    {0x00294D00, F_00294D00, nullptr, 456},
    {0x00294EC8, F_00294EC8, nullptr, 224},
    {0x00294FA8, F_00294FA8, nullptr, 176},
    {0x00295058, F_00295058, nullptr, 424},
    {0x00295200, F_00295200, nullptr, 344},
    {0x00295358, F_00295358, nullptr, 56},
    {0x00295390, F_00295390, nullptr, 32},
    {0x002953B0, F_002953B0, nullptr, 136},
    {0x00295438, F_00295438, nullptr, 80},
    {0x00295488, F_00295488, nullptr, 72},
    {0x002954D0, F_002954D0, nullptr, 88},
    {0x00295528, F_00295528, nullptr, 48},
    {0x00295558, F_00295558, nullptr, 200},
    {0x00295620, F_00295620, nullptr, 288},
    {0x00295740, F_00295740, nullptr, 104},
    {0x002957A8, F_002957A8, nullptr, 528},
};
// clang-format on
