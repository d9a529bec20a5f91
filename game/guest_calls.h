// The game's own routines as the game layer calls them. An override that runs the game's routine
// calls it here directly, with the calling guest thread's context: each function runs the
// registered table's row for its address past any override of that address (so an override never
// reaches itself), and a routine without a translation ends the run as the dispatcher does for an
// untranslated call (zo2zori::CallTableRow). In the program the row is the translation; in a test
// it is whatever the test registered at that address.
//
// The comments say what the layer relies on; the routines belong to the game's code.
#pragma once

#include <utility>
#include <vector>

#include "lifted/context.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/types.h"

namespace kv2::guest {

// ---- platform library: vertical blank, view matrix, MPEG library ----
void F_00281BA0(lifted::Context& ctx);  // waits for the next vertical blank (through the two below)
void F_00283590(lifted::Context& ctx);  // vertical-blank poll, loop head 0x2835a0
void F_002835C8(lifted::Context& ctx);  // vertical-blank poll, loop head 0x2835f0
void F_0028AD48(lifted::Context& ctx);  // VU0 view-screen matrix at a0 (m00 = f12 × f13, m11 = f12 × f14)
void F_0028EA78(lifted::Context& ctx);  // sceMpegInit
void F_0028EAC8(lifted::Context& ctx);  // sceMpegCreate
void F_0028ED08(lifted::Context& ctx);  // sceMpegDelete
void F_0028ED48(lifted::Context& ctx);  // sceMpegGetPicture
void F_0028ED90(lifted::Context& ctx);  // sceMpegGetPictureRAW8
void F_0028EE28(lifted::Context& ctx);  // sceMpegSetDecodeMode
void F_0028EE60(lifted::Context& ctx);  // sceMpegIsEnd
void F_0028EE70(lifted::Context& ctx);  // sceMpegIsRefIErr
void F_0028EE80(lifted::Context& ctx);  // sceMpegReset
void F_0028EF28(lifted::Context& ctx);  // sceMpegAddCallback

// ---- start-up, frame loops, title, pause and map ----
void F_001030A0(lifted::Context& ctx);  // the pause menu (its own frames until the player leaves)
void F_00102AC8(lifted::Context& ctx);  // the map overlay (its own frames until closed)
void F_00108338(lifted::Context& ctx);  // the mission frame loop
void F_00109300(lifted::Context& ctx);  // an arena frame loop
void F_00109B10(lifted::Context& ctx);  // an arena frame loop
void F_001036E0(lifted::Context& ctx);  // draws the pause menu's rectangles and sprites
void F_00107410(lifted::Context& ctx);  // the title screen loop
void F_00106B40(lifted::Context& ctx);  // draws the title menu items, returns the selection
void F_0010A8B8(lifted::Context& ctx);  // frame boundary: vertical blank, field offsets, buffer swap
void F_00108C88(lifted::Context& ctx);  // mission pause check (a0, a1: the pad button words)
void F_00101F10(lifted::Context& ctx);  // pad edge update into the game's pad state at 0x2ad100

// ---- packets, presets, geometry, stage ----
void F_0010A980(lifted::Context& ctx);  // sends a scratchpad packet over GIF PATH3 (a0 packet, a1 qwords)
void F_0010E1B0(lifted::Context& ctx);  // starts the VIF1 chain at a0
void F_001102F8(lifted::Context& ctx);  // the per-frame GS register preset
void F_00123CC8(lifted::Context& ctx);  // projects a point; the screen position to a1
void F_0012CA78(lifted::Context& ctx);  // builds the terrain's VIF1 chain (its address to gp−19844)
void F_0012B5D0(lifted::Context& ctx);  // builds the dynamic objects' VIF1 chain
void F_0012B600(lifted::Context& ctx);  // the scene render (a0: 1 a running frame, 0 a held one)
void F_00277438(lifted::Context& ctx);  // the pad poll

// ---- player machine, cameras, reticles ----
void F_00138AB8(lifted::Context& ctx);  // input and machine update of player a0 from the pad word a1
void F_0013E9D0(lifted::Context& ctx);  // pitch and camera control of the machine object a0
void F_00159080(lifted::Context& ctx);  // main lock-on reticle
void F_001595D0(lifted::Context& ctx);  // secondary lock-on reticle
void F_00159C30(lifted::Context& ctx);  // reticle sprite packet, sent with 0x10a980

// ---- HUD: renders, primitives, mission elements ----
void F_00115250(lifted::Context& ctx);  // split-screen versus HUD render
void F_001153F0(lifted::Context& ctx);  // versus HUD parts shared by both players
void F_00115460(lifted::Context& ctx);  // replay HUD render
void F_001144A0(lifted::Context& ctx);  // HUD textured sprite (a2 texture word, a3 the ST floats)
void F_001146D8(lifted::Context& ctx);  // HUD texture registers packet for the texture word a0
void F_00114800(lifted::Context& ctx);  // HUD glyph sprite (t0 texture word)
void F_00114A98(lifted::Context& ctx);  // HUD glyph sprite with a scale (t0 texture word)
void F_00115CA8(lifted::Context& ctx);  // mission HUD element "RADAR"
void F_001160E0(lifted::Context& ctx);  // mission HUD element "AP"
void F_001164E0(lifted::Context& ctx);  // mission HUD element "ENEMY AP"
void F_00116908(lifted::Context& ctx);  // mission HUD element "ENERGY"
void F_00116E30(lifted::Context& ctx);  // mission HUD element "WEAPON"
void F_00117258(lifted::Context& ctx);  // mission HUD element "BOOST IND"
void F_001173E0(lifted::Context& ctx);  // mission HUD element "SUB WEAPON"
void F_00117D80(lifted::Context& ctx);  // mission HUD element "TIMER"
void F_00118050(lifted::Context& ctx);  // mission HUD element "HEAT"
void F_001182E0(lifted::Context& ctx);  // mission HUD element "OVERBOOST"
void F_00118568(lifted::Context& ctx);  // mission HUD element "ARENA BAR"
void F_00119438(lifted::Context& ctx);  // mission HUD element "STATUS"
void F_00119780(lifted::Context& ctx);  // mission HUD element "VS P1"
void F_00119990(lifted::Context& ctx);  // mission HUD element "VS P2"
void F_00119BA8(lifted::Context& ctx);  // mission HUD element "HEAT NUM"
void F_0011A130(lifted::Context& ctx);  // mission HUD element "SPEED"
void F_0011A498(lifted::Context& ctx);  // mission HUD element "ALTITUDE"
void F_0011AAF8(lifted::Context& ctx);  // mission HUD element "TARGET AP"
void F_0011B160(lifted::Context& ctx);  // mission HUD element "BL GAUGE"
void F_0011B5C0(lifted::Context& ctx);  // mission HUD element "BL INFO"
void F_00117B30(lifted::Context& ctx);  // mission HUD element "EXTENSION"
void F_00117550(lifted::Context& ctx);  // mission HUD element "AREA WARN"
void F_00117938(lifted::Context& ctx);  // mission HUD element "WARN BOX"
void F_0011C5C8(lifted::Context& ctx);  // mission HUD element "BANNER" (row 23)
void F_0011C9E0(lifted::Context& ctx);  // mission HUD element "BANNER" (row 24)
void F_0011CEA0(lifted::Context& ctx);  // mission HUD element "BANNER" (row 25)
void F_0011D3D0(lifted::Context& ctx);  // mission HUD element "BANNER" (row 26)
void F_0011D838(lifted::Context& ctx);  // mission HUD element "START"
void F_0011DBD8(lifted::Context& ctx);  // mission HUD element "BANNER" (row 28)
void F_0011DE08(lifted::Context& ctx);  // mission HUD element "BANNER" (row 29)
void F_0011E070(lifted::Context& ctx);  // mission HUD element "BANNER" (row 30)
void F_0011E308(lifted::Context& ctx);  // mission HUD element "BANNER" (row 31)
void F_0011E5C0(lifted::Context& ctx);  // mission HUD element "BANNER" (row 32)
void F_0011B7D0(lifted::Context& ctx);  // mission HUD element "PITCH"
void F_00115078(lifted::Context& ctx);  // the mission HUD render

// ---- radar and versus HUD elements ----
void F_0011EA18(lifted::Context& ctx);  // radar blips and area bounds
void F_0011F8E8(lifted::Context& ctx);  // versus HUD element "VS RADAR"
void F_0011FA50(lifted::Context& ctx);  // versus HUD element "VS AP"
void F_00120358(lifted::Context& ctx);  // versus HUD element "VS ENERGY"
void F_001206C8(lifted::Context& ctx);  // versus HUD element "VS WEAPON"
void F_00120998(lifted::Context& ctx);  // versus HUD element "VS IND L"
void F_00120AD0(lifted::Context& ctx);  // versus HUD element "VS SUBWPN"
void F_00120C38(lifted::Context& ctx);  // versus HUD element "VS HEAT"
void F_00120ED0(lifted::Context& ctx);  // versus HUD element "VS BL"
void F_00121060(lifted::Context& ctx);  // versus HUD element "VS EXT"
void F_001212A8(lifted::Context& ctx);  // versus HUD element "VS WARN"
void F_00121690(lifted::Context& ctx);  // versus HUD element "VS WARN2"
void F_00121888(lifted::Context& ctx);  // versus HUD element "VS TIMER"
void F_00121E38(lifted::Context& ctx);  // versus HUD element "REPLAY"

// ---- sound, messages, event scripts, movies ----
void F_00196F38(lifted::Context& ctx);  // per-frame sound tick
void F_00197748(lifted::Context& ctx);  // per-frame music stream poll
void F_00197EF8(lifted::Context& ctx);  // starts a sound-effect voice (v0 the slot, 81 or 82 for none)
void F_001978D0(lifted::Context& ctx);  // stops the streamed music
void F_00198708(lifted::Context& ctx);  // stops voice slot a0
void F_00198D80(lifted::Context& ctx);  // draws the text of the message box a2
void F_00199098(lifted::Context& ctx);  // draws the dialogue box frame
void F_0019EDE0(lifted::Context& ctx);  // draws a splash or loading-screen picture
void F_00199AF8(lifted::Context& ctx);  // per-frame message render
void F_00199780(lifted::Context& ctx);  // queues a dialogue message
void F_00199AA8(lifted::Context& ctx);  // resets the dialogue message box at 0x3e8c80
void F_001AB6E0(lifted::Context& ctx);  // event-script opcode: camera field of view
void F_001AB248(lifted::Context& ctx);  // event-script operation: music fade-out
void F_0026B320(lifted::Context& ctx);  // movie field kick: GIF DMA chain a0
void F_00269500(lifted::Context& ctx);  // plays one movie to its end

// ---- menus ----
void F_001B3D90(lifted::Context& ctx);  // menu 3D view-screen matrix at a0
void F_001B57D0(lifted::Context& ctx);  // menu window a0, three-slice frame
void F_001B6580(lifted::Context& ctx);  // menu window a0, bordered
void F_001B6ED8(lifted::Context& ctx);  // menu window a0, third style
void F_001EC3A0(lifted::Context& ctx);  // menu frame start
void F_001DFCB0(lifted::Context& ctx);  // menu 3D machine model parts
void F_001FEAE0(lifted::Context& ctx);  // menu backdrop vignette
void F_001FECA0(lifted::Context& ctx);  // backdrop vignette clipped behind dialogs
void F_00232B90(lifted::Context& ctx);  // menu header text line
void F_00232688(lifted::Context& ctx);  // sends the current menu scratchpad packet (a0 qwords)
void F_00232440(lifted::Context& ctx);  // writes one GS register over PATH3 (a0 register, a1 value)
void F_002425B0(lifted::Context& ctx);  // submenu preview 3D machine model
void F_00242ED8(lifted::Context& ctx);  // submits the submenu preview's 3D packets
void F_00248778(lifted::Context& ctx);  // sends the current menu 2D GIF packet (a0 its end)

// Every routine above with its address, in the order above.
const std::vector<std::pair<u32, zo2zori::HostFunction>>& Routines();

}  // namespace kv2::guest
