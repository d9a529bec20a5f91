// The EE's device models, as the run installs and configures them.
#pragma once

namespace zo2zori {

// Installs the device-register handlers and the DMA channels.
void InstallDevices();
// Whether VIF1 work may run on its own worker thread (off with --vif1-sync).
void SetVif1Worker(bool on);
// Whether the VIF1 chain guesses are checked against the real outcome (--check-guesses).
void SetCheckGuesses(bool on);

}  // namespace zo2zori
