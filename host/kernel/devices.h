// The EE's device models: the DMA controller and its channels, the interrupt controller's status,
// the GIF and VIF1 registers with the GIF PATH3 queue and the PATH2 filter, the guesses of
// GIF_STAT while the VIF1 worker is behind, and the GS registers the EE sees (privileged
// registers, CSR, the GS-to-EE download).
//
// No DMA transfer takes guest time: a CHCR write with STR set runs the whole transfer inside the
// write (or hands a private copy of a VIF1 or GIF chain to the VIF1 worker), writes the channel's
// registers back as the hardware leaves them, clears STR, sets the channel's D_STAT bit and posts
// its interrupt for the guest's next scheduling point.
#pragma once

#include <atomic>
#include <functional>

#include "zo2zori/types.h"

namespace zo2zori {

// Installs the device-register handlers, the DMA channels, the VIF/VU output hooks, the timers
// and the IPU; once per run, after guest memory exists.
void InstallDevices();
// Whether VIF1 work may run on its own worker thread (off with --vif1-sync); the start of real
// time starts the worker when this is on (g_vif1_worker_wanted).
void SetVif1Worker(bool on);
// Check mode of the GIF_STAT guesses (--check-guesses): real reads are compared with the
// prediction, which is kept up to date even without the worker.
void SetCheckGuesses(bool on);

// The ending of a channel that another device runs itself (the IPU model, the movie override):
// its D_STAT bit and its DMAC interrupt. The device clears its own STR bit.
void DmaChannelEnded(u32 channel);

// The game layer's rewrite of PATH2 (VIF1 DIRECT) data on its way to the GS: it may change the
// words, not their number. The predicate, when set, switches it on and off.
void SetPath2Filter(std::function<void(u32* words, u32 count, u32 source)> filter);
void SetPath2FilterActive(std::function<bool()> active);

// The frame end's PATH3 release: sends every held PATH3 word to the GS unless PATH3 is masked.
// Runs on the thread that feeds the GIF (queue it with Vif1Run).
void ReleaseHeldPath3AtFrameEnd();

// Counters of the frame-times line: VIF1 channel starts, words copied into chain copies for the
// worker, GIF_STAT reads answered by a guess (check mode: compared), and wrong guesses plus
// check-mode mismatches.
extern std::atomic<u64> g_vif1_transfers;
extern std::atomic<u64> g_chain_words;
extern std::atomic<u64> g_guesses;
extern std::atomic<u64> g_wrong;

}  // namespace zo2zori
