// The VIF0/VIF1 command streams, as far as the device layer and guest memory need them now: the
// unit each stream drives, the hooks the VIF1 stream calls at MSKPATH3, FLUSHA and DIRECT, the
// word inputs, and the deferred UNPACKs that must be made visible before the EE thread touches
// VU1 data memory. The command decoder and the unpacker join this with the VIF code.
#pragma once

#include <functional>
#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

struct Vu;

struct VifStream {
  // Set while UNPACKs are being deferred; nothing defers until the unpacker exists.
  u8 deferral = 0;
  // The vector unit the stream drives (the device set-up points VIF0 at VU0, VIF1 at VU1).
  Vu* vu = nullptr;
  // Set on the VIF1 stream: its MSKPATH3, FLUSHA and DIRECT codes mean something.
  bool unit1 = false;

  // Hooks the VIF1 stream calls: MSKPATH3 with bit 15 of the code, FLUSHA with "FLUSHA", DIRECT
  // one word at a time, DIRECT runs of words (guest address of the first, 0xFFFFFFFF: none).
  std::function<void(bool masked)> mskpath3;
  std::function<void(const char* reason)> flusha;
  std::function<void(u32 word)> direct_word;
  std::function<void(const u32* words, u32 count, u32 source)> direct_words;

  // Words into the stream, in order. Not built yet: the command decoder ends the run.
  void Words(const u32* words, u32 count, u32 source);
  void Word(u32 word);
  // The VIF1 command summary of the host report; empty until the decoder counts commands.
  std::string Summary() const;

  // Executes every deferred UNPACK in order, writing VU memory as the UNPACK would have.
  void FlushDeferred();
};

VifStream& Vif0();
VifStream& Vif1();

}  // namespace zo2zori
