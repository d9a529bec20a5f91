// Stand-ins for the game's own routines that the game layer calls (game/guest_calls.h), for tests
// of the layer before, and beside, the translated game code: part of the guest test kit
// (guest_kit.h).
//
// Each stand-in is a row of a GuestTable at the routine's address, so the layer's forwarders and
// the dispatcher both find it (the layer's overrides stay in force in front of it). At every call
// it records the context it was handed and the one it returns, with the frame number, then does
// the part of the routine's work that the layer relies on and nothing else, then runs the test's
// scripted action. Where the layer relies on no effect of a routine, the stand-in only records.
// What the stand-ins do of their own (the rest is a test's action):
//
//   0x0026B320  movie field kick: D2_TADR = a0 AND 0x0FFFFFFF, then D2_CHCR = 0x105
//   0x00138AB8  player input: calls the pitch and camera control 0x13e9d0 with the object of
//               player a0 (0 or 1) in a0, its own a0 and ra kept
//   0x0010A8B8  frame boundary: waits for the vertical blank (calls 0x281ba0); its calls count the
//               swaps
//   0x00281BA0  vertical-blank wait: the blank comes (NextFrame); with the translated blank wait
//               (AddAll) the game's own 0x281ba0, 0x283590 and 0x2835c8 run instead, under the
//               scheduler (guest_program.h), which brings the blank
//   0x00277438  pad poll: reads the pad data of ports 0 and 1 (zo2zori::PadData)
//   0x0028A7F8  the mission loop's matrix copy: the 64 bytes at a1 to a0
//   0x0028AD48  view-screen matrix at a0: m00 = f12 x f13 at a0, m11 = f12 x f14 at a0 + 0x14
//   0x001B3D90  menu view-screen matrix at a0: m00 and m11 as 0x28ad48, f15 at a0 + 0x20 and f16
//               at a0 + 0x24
//   0x001AB6E0  cutscene field of view: the f32 at a0 + 8 to 0x2b5880, half of it to 0x2b5894
//   0x0012B600  scene render: moves the fade level (u16 at 0x2b68ee) by the step (s8 at 0x2b68f0),
//               within 0 to 255, while the fade kind (0x2b68ed) is not 0
//   0x00115078  mission HUD render, for the player p of the word at 0x440728 (machine M =
//               0x2bb8f0 + 14560 p): adds 1 to the HUD's animation word at 0x3c2adc (in its 2176
//               bytes at 0x3c2aa0), decrements the mission timer word 0x440814 while it is
//               positive; its triggers: bit 0 of M's HUD flag word (u16 at M + 16) sets the
//               first sub-weapon counter of p (s16 at 0x1c7dbc8 + 24 p) to 120 and adds 1 to p's
//               event-0 counter (u32 at 0x441318 + 4 p), then p's twelve boost and twelve
//               sub-weapon counters count down to 0; then bits 0, 1, 4 and 5 of M's HUD flag word
//               are cleared
//   0x00199AF8  message render: in state 1 (u16 at 0x3e8d78) one more character shown (s32 at
//               0x3e8d7c); then, unless the byte at 0x2b6905 is nonzero or the byte at 0x3b8e83
//               is 0, draws: in states 1 and 3 0x199098 (a0 = the count), in state 2 0x199098
//               (a0 = 999) and 0x198d80 (a0 = 170, a1 = 167, a2 = 0x3e8c80, a3 = the count)
//   0x00199AA8  dialogue box reset: 0 into the u16 at 0x3e8d78, the bytes at 0x3e8d7a and
//               0x3e8d7b and the words at 0x3e8d7c, 0x3e8d80, 0x3e8d88 and 0x3e8d8c; v0 = 0x3e8c80
//   0x00197EF8  sound effect: v0 = 0, the voice slot it started
//   0x0010A980  PATH3 send: takes the a1 quadwords of the scratchpad packet at a0 (its packet)
//   0x00123CC8  projection: writes the next scripted screen position (Project) at a1 as two s32,
//               x then y; with a1 0 it writes and takes nothing, and with none scripted the test
//               fails
//   0x00232688  menu PATH3 send: takes the a0 quadwords at the u32 read from 0x440db0 + 4 x (u32 at
//               0x4415fc) (its packet), then flips that index (XOR 1)
//
// and of the guest MPEG library, whose routines the native movie path replaces (the library's
// decoder state is put at the work area's start; its stores to fields whose offsets are not known
// are left out, and so is sceMpegInit's continuation into the IPU reset routine):
//
//   0x0028EA78  sceMpegInit: D3_QWC and D4_QWC = 0, bit 0x100 of D3_CHCR and D4_CHCR cleared
//   0x0028EAC8  sceMpegCreate: record a0 + 64 = the state's address a1; v0 = a0
//   0x0028ED08  sceMpegDelete: v0 = 1
//   0x0028EE60  sceMpegIsEnd: v0 = the state's first word
//   0x0028EE70  sceMpegIsRefIErr: v0 = 1 when the state's word at + 4 is 0, else 0
//   (sceMpegGetPicture 0x0028ED48, sceMpegGetPictureRAW8 0x0028ED90, sceMpegSetDecodeMode
//   0x0028EE28, sceMpegReset 0x0028EE80 and sceMpegAddCallback 0x0028EF28 only record)
//
// A call from no known call site of the game is made with kNoSiteRa.
//
// RunMissionFrames is the game's mission frame loop: each frame calls the routines in the game's
// order with the game's return addresses.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "lifted/context.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

// The return address of a call from no known call site of the game (no call site is 0).
inline constexpr u32 kNoSiteRa = 0;

// The registers and fields of two contexts are the same (the padding between fields aside).
bool SameContext(const lifted::Context& a, const lifted::Context& b);

// The next frame: the scheduler's frame count and the pad frame both advance by one.
void NextFrame();

class GuestStandIns {
 public:
  using Action = std::function<void(lifted::Context&)>;
  static constexpr int kCapacity = 160;

  struct Call {
    u32 address = 0;
    lifted::Context entry{};  // as the stand-in was handed it
    lifted::Context exit{};   // as it returned
    u64 frame = 0;            // zo2zori::FrameNumber() at the call
    std::vector<u32> packet;  // a send's words as the device model took them

    u32 Arg(int n) const { return static_cast<u32>(entry.gpr[n < 4 ? lifted::kA0 + n : lifted::kT0 + n - 4]); }
    u32 Ra() const { return static_cast<u32>(entry.gpr[lifted::kRa]); }
  };

  // At most one alive at a time; its rows stop the test when called after it has gone.
  GuestStandIns();
  ~GuestStandIns();
  GuestStandIns(const GuestStandIns&) = delete;
  GuestStandIns& operator=(const GuestStandIns&) = delete;

  // Adds the stand-in of the routine at address as a row of table (before table.Register()).
  GuestStandIns& Add(GuestTable& table, u32 address, Action action = {});
  // Every routine of the game layer's list, and the mission loop's matrix copy. With
  // translated_blank_wait the game's own vertical-blank wait 0x281ba0 (with the GS library's state
  // routine 0x281228) and its two polls 0x283590 and 0x2835c8 are rows instead of stand-ins.
  GuestStandIns& AddAll(GuestTable& table, bool translated_blank_wait = false);
  // Replaces the scripted action of a stand-in (empty: none).
  void Act(u32 address, Action action);
  // The screen positions (GS 12.4, x then y) the projection stand-in writes, one per call, in order.
  void Project(std::vector<std::pair<i32, i32>> positions);

  const RecordList<Call>& Calls(u32 address) const;
  // The addresses of every call, in the order the calls began.
  const RecordList<u32>& Order() const { return order_; }
  // Forgets every recorded call.
  void Forget();

  // The pad poll's last reading: the buttons of port 0 and 1 (active high) and the 18 bytes.
  u16 PolledButtons(u32 port) const { return polled_[port & 1]; }
  u16 PreviousButtons(u32 port) const { return previous_[port & 1]; }

 private:
  struct Slot {
    u32 address = 0;
    Action action;
    RecordList<Call> calls;
  };
  friend struct StandInRows;
  template <int N>
  static void Row(lifted::Context& ctx);
  static void Hit(int slot, lifted::Context& ctx);
  void OwnEffects(u32 address, lifted::Context& ctx, int slot, size_t index);
  static std::vector<u32> Take(u32 address, u32 quadwords);

  std::vector<Slot> slots_;
  RecordList<u32> order_;
  std::vector<std::pair<i32, i32>> projections_;
  size_t next_projection_ = 0;
  u16 polled_[2] = {};
  u16 previous_[2] = {};
};

// The addresses the mission frame loop calls, each with its return address, in order: the
// buffer swap, the matrix copy, the GS preset, the terrain build, the VIF1 kick (only when the
// word at gp-19844 is not 0), the pad poll, the pad edge, the first player's input (a1 = the
// polled buttons of port 0), the pause check (a0 = sp, a1 = sp + 16: the buttons held and the
// buttons newly pressed this frame), the sound tick, the music poll, the dynamic objects, the
// scene render (a0 = 1, or 0 while the freeze word at gp-19948 is set), the HUD render and the
// message render. The loop's steps without a named routine (camera, status, scripts, replay,
// effects, reticles) stand between the pause check and the sound tick: there the game's frame
// counter (u32 at 0x2b68fc) counts the pass, and while the freeze word is 0 the mission's
// simulation runs (the simulate of RunMissionFrames).
struct MissionCall {
  u32 address;
  u32 ra;
};
const std::vector<MissionCall>& MissionFrameCalls();
// Runs frames passes of the mission frame loop on ctx through zo2zori::Dispatch, as the game's
// loop makes its calls (ctx's registers come back as they were, v0 aside).
void RunMissionFrames(lifted::Context& ctx, int frames, const std::function<void()>& simulate = {});

}  // namespace zo2zori::testing
