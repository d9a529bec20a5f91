// DMA source chains: the walk of a channel's tags in guest memory, handing every block of
// quadwords, in order, to a sink (a VIF command stream or the GIF path). The walk runs on the
// calling thread, without DMA timing, and leaves its progress in the channel's registers, so that
// a walk stopped at its tag limit goes on at the next call.
//
// Tags (one quadword; the low 64 bits steer the walk): QWC bits 0-15, PCE 26-27 (ignored), ID
// 28-30, IRQ 31, ADDR 32-62 (quadword aligned), SPR 63 (ADDR names the scratchpad). The high 64
// bits travel to the sink only when the tag transfer (CHCR's TTE) is on.
//
//   ID  name  data from   TADR afterwards                  ends after the block
//   0   refe  ADDR        unchanged                        yes
//   1   cnt   TADR+16     TADR+16+QWC*16                   no
//   2   next  TADR+16     ADDR                             no
//   3   ref   ADDR        TADR+16                          no
//   4   refs  ADDR        TADR+16                          no
//   5   call  TADR+16     ADDR; TADR+16+QWC*16 pushed      no
//   6   ret   TADR+16     popped; unchanged when empty     only when the stack is empty
//   7   end   TADR+16     unchanged                        yes
//
// The call stack has two entries (ASR0, ASR1), its depth in CHCR's ASP; a third nested call
// overwrites ASR1. An address with bit 31 set names the scratchpad: (address & 0x3FF0) | 0x70000000.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

// A channel's registers, as the device layer hands them over and gets them back.
struct DmaChannelState {
  u32 chcr;  // MOD bits 2-3 (1 chain), ASP 4-5, TTE 6, TIE 7; bits 16-31 the last tag's
  u32 madr;
  u32 qwc;
  u32 tadr;
  u32 asr0;
  u32 asr1;
};

// The result of a walk.
struct DmaOutcome {
  u64 quadwords = 0;   // data quadwords handed to the sink (transferred tag halves not counted)
  u32 tags = 0;        // tags read
  bool ended = false;  // the chain or transfer finished (false: stopped at the tag limit)
};

// Receives (words, count, guest address of the first word). The words are valid only during the
// call; they may point straight into guest memory.
using DmaSink = std::function<void(const u32* words, u32 count, u32 address)>;

// (word count, guest address) of one contiguous run of collected words.
using DmaSpan = std::pair<u32, u32>;

// Walks the channel and hands every piece to sink; the fast walker unless ZO2ZORI_DMA_FAST is
// "0" or "off". A tag read or block word outside guest memory passes MemoryFault through.
DmaOutcome SendDmaBlocks(DmaChannelState& channel, const DmaSink& sink, u32 max_tags, bool tte_allowed);

// The same walk with plain guest-memory access, piece by piece.
DmaOutcome SendDmaBlocksReference(DmaChannelState& channel, const DmaSink& sink, u32 max_tags, bool tte_allowed);

// The same walk, appending the words to words and their runs to spans (never clearing either):
// a piece that starts where the last span ends extends it.
DmaOutcome CollectDmaChain(DmaChannelState& channel, std::vector<u32>& words, std::vector<DmaSpan>& spans,
                           u32 max_tags, bool tte_allowed);

}  // namespace zo2zori
