// SDL2's virtual joysticks as controllers (see virtual_pads.h).
#include "tests/support/virtual_pads.h"

#include <SDL.h>

namespace zo2zori::testing {
namespace {

// SDL hands back desc.userdata as user, so each pad appends to the log it was attached with;
// returning 0 reports success to SDL.
int OnRumble(void* user, Uint16 low, Uint16 high) {
  static_cast<VirtualPadLog*>(user)->rumbles.emplace_back(low, high);
  return 0;
}

int OnEffect(void* user, const void* data, int size) {
  const u8* bytes = static_cast<const u8*>(data);
  // Copies the bytes, since the packet belongs to the caller and may be gone after the call.
  static_cast<VirtualPadLog*>(user)->effects.emplace_back(bytes, bytes + size);
  return 0;
}

}  // namespace

int AttachVirtualPad(u16 vendor, u16 product, VirtualPadLog* log) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  // SDL rejects a descriptor whose version does not match.
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.vendor_id = vendor;
  desc.product_id = product;
  desc.userdata = log;
  desc.Rumble = OnRumble;
  desc.SendEffect = OnEffect;
  // SDL copies the local descriptor but keeps log only as a pointer.
  return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace zo2zori::testing
