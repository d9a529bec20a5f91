// What the pad tests share: the pad data as text (the recording's byte format), pad requests as
// the game's libraries build them, and guest memory read back around the pad areas and blocks.
#pragma once

#include <string>
#include <vector>

#include "host/window/dbc.h"
#include "tests/iop/sif_kit.h"
#include "zo2zori/types.h"

namespace zo2zori::dbc_test {

// EE RAM the tests hand to the servers.
constexpr u32 kArea = 0x00300000;       // a padman area (256 bytes)
constexpr u32 kOtherArea = 0x00300200;  // another one
constexpr u32 kBlock0 = 0x00301000;     // a socket's receive blocks (128 bytes each)
constexpr u32 kBlock1 = 0x00301100;
constexpr u32 kTable = 0x00302000;      // the socket status table

// "FF FF 80 ..." for bytes.
std::string Hex(const u8* bytes, size_t count);
std::string Hex(const std::vector<u8>& bytes);
// PadData of port 0 as text.
std::string PadText();
constexpr const char* kNeutral = "FF FF 80 80 80 80 00 00 00 00 00 00 00 00 00 00 00 00";

// Padman requests: open (command 1) and close (command 14).
std::vector<u8> PadOpen(u32 port, u32 slot, u32 area);
std::vector<u8> PadClose(u32 port, u32 slot);
// Opens a pad area straight on the handler.
void OpenArea(u32 port, u32 slot, u32 area);
// Dbcman: open a socket on port with its blocks (the socket number answered); SendData2 with
// the motor bytes.
i32 OpenSocket(u32 port, u32 first, u32 second);
std::vector<u8> Motor(u32 socket, u8 low, u8 high);

// Guest memory filled with a byte, to see what a frame leaves alone.
void Fill(u32 address, u32 count, u8 value);

}  // namespace zo2zori::dbc_test
