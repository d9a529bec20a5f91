// The EE's device models. Stand-in until the device registers, the DMA channels and the VIF1
// worker are built: no handler is installed (registers behave as memory) and VIF1 work runs on
// the EE thread whatever the switch says.
#include "host/devices.h"

#include "host/host.h"

namespace zo2zori {

void InstallDevices() {}

void SetVif1Worker(bool) {}

void SetCheckGuesses(bool on) {
  if (on) Note("guesses stand-in", "VIF1 chain guesses are not built yet: --check-guesses checks nothing");
}

}  // namespace zo2zori
