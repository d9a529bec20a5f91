// The IPU (the movie decoder's device): its registers, its FIFOs and its two DMA channels,
// IPU_FROM (0x1000B000) and IPU_TO (0x1000B400), with the command engine behind them; and the
// two host operations the native movie path uses on it.
#pragma once

#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

// Installs the IPU's register handlers and channels; the device set-up calls it last.
void InstallIpu();

// Hands the stream queued for the IPU to the native decoder: appends to out the bytes from the
// bit pointer's byte on (bit buffer, input FIFO, then straight from IPU_TO) until at least count
// bytes are appended or nothing is left, ending IPU_TO when its data runs out. Returns the bytes
// appended (up to 15 more than count); 0 for a null out or a count of 0.
u64 IpuDrainToChannel(std::vector<u8>* out, u64 count);

// Empties the FIFOs and the bit buffer and drops the command in progress (the matrices, the
// colour table, the thresholds, the DC predictors and both channels stay).
void IpuResetState();

}  // namespace zo2zori
