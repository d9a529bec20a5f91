// The game's controllers: the host's answers to its pad services ("padman", servers 0x80000100
// and 0x80000101) and controller services ("dbcman", 0x80001300, 0x8000131B, 0x8000131C), the
// pad areas and sockets their open calls create, and the per-frame writes of the pad data into
// the guest memory the game registered (dbc.cpp); the composition of the 18 bytes of pad data
// from the keyboard, the controllers, the scripts and a replayed recording, with the game
// layer's keyboard mapper and controller filter (dbc_pad.cpp); and the input scripts and
// recordings that the command line feeds (dbc_scripts.cpp).
//
// The pad data is the pressure-sensitive analog pad's: bytes 0-1 the buttons, active low (bit n
// of the word is button bit n of HostPadState); bytes 2-5 the right and left sticks (x, y), 0x80
// at rest; bytes 6-17 the pressures of RIGHT, LEFT, UP, DOWN, TRIANGLE, CIRCLE, CROSS, SQUARE,
// L1, R1, L2, R2. Everything here runs on the EE thread, without locks.
#pragma once

#include <string>
#include <vector>

#include "host/window/bindings.h"
#include "host/window/window.h"
#include "zo2zori/types.h"

namespace zo2zori {

// ---- the servers and the frame (dbc.cpp) ----
// Registers the dbcman servers, then the padman servers.
void InstallDbc();
// The padman server: dispatches on request word 0 (the procedure number is not looked at).
std::vector<u8> Padman(u32 procedure, const std::vector<u8>& request);
namespace dbc {
// The dbcman server: dispatches on the procedure number.
std::vector<u8> Server(u32 procedure, const std::vector<u8>& request);
}  // namespace dbc
// The end of a game frame: the pad frame advances, then every pad area and every socket gets
// the frame's data.
void DbcFrame();
// The pad frame: the frames DbcFrame has begun, so the game's first finished frame is 1.
u64 PadFrame();

// ---- the pad data (dbc_pad.cpp) ----
// Composes the 18 bytes of pad data of a port (any port but 0 is neutral).
void PadData(u32 port, u8* out);
// Buttons 0xFFFF, the sticks at rest, no pressure.
void NeutralPadData(u8* out);
// The device the player used last (0 none yet, 1 a controller, 2 the keyboard) and its pad
// frame (when frame is not null).
int LastInputDevice(u64* frame);
// The game layer's hooks (null removes one): the keyboard's 16 button bits in place of the game
// keyboard table, and a look at (and change of) each controller record before it is merged.
void SetKeyboardMapper(u16 (*mapper)());
void SetControllerFilter(void (*filter)(HostPadState* state));

namespace bindings {
// The game keyboard table ("bind.keyboard.game.*"), loaded on first use.
Table& GameKeys();
// Binds a key to a slot of the game keyboard table and saves the table.
void SetGameKey(int slot, int key);
// A keyboard mapper is installed (the game keyboard table is not used).
bool PortMapsKeyboard();
}  // namespace bindings

// ---- scripted input and recordings (dbc_scripts.cpp) ----
// Holds a pad button over the pad frames from-to with the pressure: "cross", "ls_up" (a stick
// direction), "pad2:cross" (scripted controller 2; not a stick direction). False, adding
// nothing, for any other text.
bool ScriptPress(const std::string& button, u64 from, u64 to, u8 pressure);
// Holds a host key over the pad frames from-to: a letter or digit, "0x" and a hexadecimal code,
// or a name ("enter", "lshift" ...). False unless the code lies in 1-254.
bool ScriptKey(const std::string& key, u64 from, u64 to);
// A scripted hold of this key covers the pad frame / some key is scripted.
bool ScriptedKeyDown(int key);
bool KeysScripted();
// Adds a mouse step "FRAME:X,Y[,L|R|U|D]"; false when the text does not read so.
bool ScriptMouse(const std::string& text);
// The scripted mouse for the pad frame; false, leaving state alone, when no step is scripted.
bool ScriptedMouse(HostMouseState* state);
// Opens path (created or emptied) as the recording of the pad data; false when it cannot be.
bool RecordInput(const std::string& path);
// Loads a recording to play back; false when the file cannot be opened or holds no record.
bool ReplayInput(const std::string& path);

namespace scripts {
// One scripted press: a button bit 0-15 or a stick direction 16-23 (rs_right, rs_left, rs_down,
// rs_up, ls_right, ls_left, ls_down, ls_up), active from <= pad frame <= to; controller 0 is
// the main pad, N the scripted controller N.
struct Press {
  int button = 0;
  u64 from = 0;
  u64 to = 0;
  u8 pressure = 255;
  u32 controller = 0;
};
// One scripted key hold (a virtual-key code 1-254).
struct KeyPress {
  int key = 0;
  u64 from = 0;
  u64 to = 0;
};
// One scripted mouse step: x and y are fractions of the picture (or of the window, for the
// panel mouse); action 'L', 'R', 'U', 'D' or 0.
struct MouseStep {
  u64 frame = 0;
  float x = 0;
  float y = 0;
  char action = 0;
};
// One record of a loaded recording.
struct Report {
  u64 frame = 0;
  u8 data[18] = {};
};

// The presses in the order they were added.
const std::vector<Press>& Presses();
// True when a press is active in the pad frame.
inline bool Active(const Press& p, u64 frame) { return p.from <= frame && frame <= p.to; }
// With a replay loaded: moves past every record at or before the pad frame and puts the data of
// the last one reached in out (the neutral data before the first); true. False, out untouched,
// without a replay.
bool Replay(u64 frame, u8* out);
// Writes the pad data to the recording when it differs from the last line written.
void Record(u64 frame, const u8* data);
}  // namespace scripts

}  // namespace zo2zori
