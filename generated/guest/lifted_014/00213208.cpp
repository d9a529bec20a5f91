// Record list screen 1 (guest 0x213208-0x215917): its init, its per-frame update, its data loader
// and its close handler, the screen's pass-B routine, which takes the screen down in the frame in
// which the update has raised the close request (`ListScreen1State`, address in the word
// 0x4415b4).
//
// How it is written:
//  - The close handler's calls stand at entry + 8, + 16, + 24 and + 32 (the four key-repeat
//    switches), + 40 (the state record's free), + 48 (the data file's free) and + 56 (the model
//    fade pass, whose v0 it leaves as its own), in a 16-byte frame.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kStateWord = 0x004415B4, kWorkWord = 0x00440BCC, kListPosition = 0x004415B0;
constexpr u32 kDataFileWord = 0x00421984, kPassAWords = 0x004244C0, kPassBWords = 0x004244F0;
constexpr u32 kRepeatOff = 0x00277CB0, kHeapFree = 0x001ED900, kModelFade = 0x001DF070;

}  // namespace

// List screen 1's close handler: a0 the screen slot (not read).
void F_00215828(lifted::Context& c) {
  constexpr u32 kAt = 0x00215828;
  const u32 state = R32(kStateWord), work = R32(kWorkWord);
  if (R8(state + 0x1FE9) == 0) return;
  Frame frame(c, 16);
  const i32 context = RS8(work + 0xA43A);
  W16(work + 0xA374 + 2 * static_cast<u32>(context), R16(kListPosition));
  CallArgs(c, kAt + 8, kRepeatOff, {0, 0, 0x10});
  CallArgs(c, kAt + 16, kRepeatOff, {0, 0, 0x40});
  CallArgs(c, kAt + 24, kRepeatOff, {1, 0, 0x10});
  CallArgs(c, kAt + 32, kRepeatOff, {1, 0, 0x40});
  const u32 slot = R32(state + 0x1FC8);
  W32(kPassAWords + 4 * slot, 0);
  W32(kPassBWords + 4 * slot, 0);
  CallArgs(c, kAt + 40, kHeapFree, {state});
  W32(kStateWord, 0);
  const u32 file = R32(kDataFileWord);
  if (file != 0) CallArgs(c, kAt + 48, kHeapFree, {file});
  W32(kDataFileWord, 0);
  CallArgs(c, kAt + 56, kModelFade, {1});
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00215828, F_00215828, nullptr, 240},
};
