// The IPU (the movie decoder's device): its registers and its two DMA channels, IPU_FROM
// (0x1000B000) and IPU_TO (0x1000B400).
#pragma once

namespace zo2zori {

// Installs the IPU's register handlers and channels; the device set-up calls it last.
void InstallIpu();

}  // namespace zo2zori
