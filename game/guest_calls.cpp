// The forwarders of game/guest_calls.h: each runs the registered table's row for its address.
#include "game/guest_calls.h"

#include "host/guest/dispatch.h"

namespace kv2::guest {

// The routines of guest_calls.h, in its order.
#define KV2_GUEST_ROUTINES(X) \
  X(00281BA0) \
  X(00283590) \
  X(002835C8) \
  X(0028AD48) \
  X(0028EA78) \
  X(0028EAC8) \
  X(0028ED08) \
  X(0028ED48) \
  X(0028ED90) \
  X(0028EE28) \
  X(0028EE60) \
  X(0028EE70) \
  X(0028EE80) \
  X(0028EF28) \
  X(001030A0) \
  X(00102AC8) \
  X(00108338) \
  X(00109300) \
  X(00109B10) \
  X(001036E0) \
  X(00107410) \
  X(00106B40) \
  X(0010A8B8) \
  X(00108C88) \
  X(00101F10) \
  X(0010A980) \
  X(0010E1B0) \
  X(001102F8) \
  X(00123CC8) \
  X(0012CA78) \
  X(0012B5D0) \
  X(0012B600) \
  X(00277438) \
  X(00138AB8) \
  X(0013E9D0) \
  X(00159080) \
  X(001595D0) \
  X(00159C30) \
  X(00115250) \
  X(001153F0) \
  X(00115460) \
  X(001144A0) \
  X(001146D8) \
  X(00114800) \
  X(00114A98) \
  X(00115CA8) \
  X(001160E0) \
  X(001164E0) \
  X(00116908) \
  X(00116E30) \
  X(00117258) \
  X(001173E0) \
  X(00117D80) \
  X(00118050) \
  X(001182E0) \
  X(00118568) \
  X(00119438) \
  X(00119780) \
  X(00119990) \
  X(00119BA8) \
  X(0011A130) \
  X(0011A498) \
  X(0011AAF8) \
  X(0011B160) \
  X(0011B5C0) \
  X(00117B30) \
  X(00117550) \
  X(00117938) \
  X(0011C5C8) \
  X(0011C9E0) \
  X(0011CEA0) \
  X(0011D3D0) \
  X(0011D838) \
  X(0011DBD8) \
  X(0011DE08) \
  X(0011E070) \
  X(0011E308) \
  X(0011E5C0) \
  X(0011B7D0) \
  X(00115078) \
  X(0011EA18) \
  X(0011F8E8) \
  X(0011FA50) \
  X(00120358) \
  X(001206C8) \
  X(00120998) \
  X(00120AD0) \
  X(00120C38) \
  X(00120ED0) \
  X(00121060) \
  X(001212A8) \
  X(00121690) \
  X(00121888) \
  X(00121E38) \
  X(00196F38) \
  X(00197748) \
  X(00197EF8) \
  X(001978D0) \
  X(00198708) \
  X(00198D80) \
  X(00199098) \
  X(0019EDE0) \
  X(00199AF8) \
  X(00199780) \
  X(00199AA8) \
  X(001AB6E0) \
  X(001AB248) \
  X(0026B320) \
  X(00269500) \
  X(001B3D90) \
  X(001B57D0) \
  X(001B6580) \
  X(001B6ED8) \
  X(001EC3A0) \
  X(001DFCB0) \
  X(001FEAE0) \
  X(001FECA0) \
  X(00232B90) \
  X(00232688) \
  X(00232440) \
  X(002425B0) \
  X(00242ED8) \
  X(00248778)

#define KV2_FORWARD(hex) \
  void F_##hex(lifted::Context& ctx) { zo2zori::CallTableRow(ctx, 0x##hex, F_##hex); }
KV2_GUEST_ROUTINES(KV2_FORWARD)
#undef KV2_FORWARD

const std::vector<std::pair<u32, zo2zori::HostFunction>>& Routines() {
#define KV2_ROW(hex) {0x##hex, F_##hex},
  static const std::vector<std::pair<u32, zo2zori::HostFunction>> routines = {KV2_GUEST_ROUTINES(KV2_ROW)};
#undef KV2_ROW
  return routines;
}

}  // namespace kv2::guest
