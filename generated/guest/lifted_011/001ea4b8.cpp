// The menu state reset (guest 0x1ea4b8-0x1ea75f), translated: the start values of the menu state
// block and of the globals beside it, the display-list pointers copied from their buffer bases,
// the six menu text loaders and the four handler tables emptied; and the two-instruction routine
// behind it that clears the set-up skip byte.
//
// How these functions are written:
//  - The reset lowers sp by 32 around the six loader calls and the table loops after them (a frame
//    that holds no data) and gives it back before it returns.
#include "generated/accessors.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// MenuDisplayList buffer bases (buffer half 0) and the pointers the reset sets from them.
constexpr u32 kMainPacketBase = 0x00440B64, kMainChainBase = 0x00440B68, kSecondPacketBase = 0x00440B6C,
              kSecondChainBase = 0x00440B70;
constexpr u32 kMainPacket = 0x003F8910, kMainChain = 0x003F8920, kSecondPacket = 0x003F8930,
              kSecondChain = 0x003F8940;

constexpr u32 kTextureCount = 0x003F8044, kPaletteStaging = 0x003F8048;
constexpr u32 kPaletteBases = 0x0041EAC0;
constexpr u32 kDialogResult = 0x00421974, kDialogLevel = 0x00421979, kDialogOpen = 0x0042197A;
constexpr u32 kGpWord = 0x00440BB4, kSkipByte = 0x00440BD0;

// The handler tables.
constexpr u32 kTaskArguments = 0x0041E810, kSpecialArguments = 0x0041EA90;
constexpr u32 kObjectUpdate = 0x00422CC0, kObjectDraw = 0x004234C0, kObjectClose = 0x00423CC0;
constexpr u32 kScreenPassA = 0x004244C0, kScreenPassB = 0x004244F0;
constexpr u32 kTaskRoutines = 0x00424520, kSpecialRoutines = 0x004247A0;

// The menu text loaders, in calling order: files 3201, 3300, 3303, 3302, 3301 and 3200.
constexpr u32 kLoad3201 = 0x001EDF38, kLoad3300 = 0x001EE268, kLoad3303 = 0x001EE558, kLoad3302 = 0x001EE3E0,
              kLoad3301 = 0x001EE9C0, kLoad3200 = 0x001EE0D0;

}  // namespace

// The menu state reset: no arguments, no result.
void F_001EA4B8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001EA4B8;
  W32(kPaletteStaging, 0);
  const u32 main_chain = R32(kMainChainBase), main_packet = R32(kMainPacketBase),
            second_chain = R32(kSecondChainBase), second_packet = R32(kSecondPacketBase);
  W32(0x003F8664, 10);
  W8(0x003F8958, 1);
  W32(0x003F8944, 1);
  W32(0x003F8640, 0);
  W32(kTextureCount, 0);
  W32(kMainChain, main_chain);
  W32(kMainPacket, main_packet);
  W32(kSecondChain, second_chain);
  W32(kSecondPacket, second_packet);
  for (u32 a : {0x003F8668u, 0x003F866Cu, 0x003F8670u, 0x003F8674u, 0x003F8678u}) W32(a, 0);
  W32(0x003F88E4, 0xFFFFFFFF);
  for (u32 a : {0x003F88ECu, 0x003F88F0u, 0x003F88FCu, 0x003F88F4u, 0x003F88F8u, 0x003F88E8u, 0x003F8900u}) W32(a, 0);
  for (u32 a : {0x003F8651u, 0x003F8658u, 0x003F8659u, 0x003F865Au, 0x003F865Bu}) W8(a, 0);
  W32(kGpWord, 0);
  W8(0x003F8650, 0);
  W16(kPaletteBases + 0, 0x3D40);
  W16(kPaletteBases + 14, 0x3D5C);
  W8(0x003F8951, 0);
  W8(kDialogLevel, 0xFF);
  for (u32 i = 1; i <= 6; ++i) W16(kPaletteBases + 2 * i, 0x3D40 + 4 * i);
  W32(kDialogResult, 0);
  for (u32 a = 0x003F8652; a <= 0x003F8657; ++a) W8(a, 0);
  W8(kDialogOpen, 0);

  Frame frame(c, 32);
  CallSites sites(kEntry + 8);
  for (u32 loader : {kLoad3201, kLoad3300, kLoad3303, kLoad3302, kLoad3301, kLoad3200}) {
    CallFrom(c, sites.Next(), loader);
  }

  // Each pass of the six loops is charged at the entry.
  auto pass = [&] { lifted::LoopHead(c, kEntry); };
  for (u32 i = 160; i-- > 0;) {
    pass();
    W32(kTaskArguments + 4 * i, 0);
  }
  for (u32 i = 0; i < 5; ++i) {
    pass();
    W32(kSpecialArguments + 8 * i, 0);
    W32(kSpecialArguments + 8 * i + 4, 0);
  }
  for (u32 s = 0; s < 512; ++s) {
    pass();
    W32(kObjectUpdate + 4 * s, 0);
    W32(kObjectDraw + 4 * s, 0);
    W32(kObjectClose + 4 * s, 0);
  }
  for (u32 i = 0; i < 10; ++i) {
    pass();
    W32(kScreenPassA + 4 * i, 0);
    W32(kScreenPassB + 4 * i, 0);
  }
  for (u32 i = 160; i-- > 0;) {
    pass();
    W32(kTaskRoutines + 4 * i, 0);
  }
  for (u32 i = 5; i-- > 0;) {
    pass();
    W32(kSpecialRoutines + 4 * i, 0);
  }
}

// Clears the set-up skip byte; every register comes back as it was.
void F_001EA758(lifted::Context&) { W8(kSkipByte, 0); }

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001EA4B8, F_001EA4B8, nullptr, 668},
    {0x001EA758, F_001EA758, nullptr, 8},
};
