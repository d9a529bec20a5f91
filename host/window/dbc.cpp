// The pad and controller servers (see dbc.h): padman's pad areas and dbcman's sockets, their
// RPC procedures, and the per-frame writes of the pad data into the guest memory the game
// registered.
#include "host/window/dbc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "host/base/format.h"
#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/iop/iop.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

// One pad area the game opened: 256 bytes, whose halves the frames write in turn.
struct PadArea {
  u32 port = 0;
  u32 slot = 0;
  u32 area = 0;
  // WriteArea raises this before it picks the half by parity, so the first pass (1) writes the
  // upper half at area + 128 and the second the lower.
  u32 sequence = 0;
};

// One controller socket: the two receive blocks the frames write in turn.
struct Socket {
  u32 port = 0;
  u32 blocks[2] = {};
  // Raised after the block is chosen, so the first pass sees 0 and fills blocks[1]; the next fills
  // blocks[0].
  u32 sequence = 0;
};

struct Dbc {
  u32 status_table = 0;  // a u32 per socket number; 0: none
  std::map<int, Socket> sockets;
};

u64 g_frame = 0;
std::map<u64, PadArea> g_areas;
Dbc g_dbc;
int g_pad_log = -1;  // ZO2ZORI_PAD_LOG, read on first need; -1 not yet

void ResetServers() {
  g_frame = 0;
  g_areas.clear();
  g_dbc = Dbc{};
  // Back to -1 so that WriteArea reads the environment variable again.
  g_pad_log = -1;
}

const testing::ResetHook kReset("dbc", 25, ResetServers);

// The port takes the upper 32 bits, so no two port and slot pairs share a key: port 1, slot 2
// gives 0x100000002. DbcFrame therefore visits the areas by port, then by slot.
u64 AreaKey(u32 port, u32 slot) { return static_cast<u64>(port) << 32 | slot; }

// Does no bounds check: offset + 4 must fit the reply, so callers size it first with CopyOf or
// resize.
void PutWord(std::vector<u8>& reply, size_t offset, u32 value) { std::memcpy(reply.data() + offset, &value, 4); }

// A reply that starts as the request, zero padded to at least `least` bytes.
std::vector<u8> CopyOf(const std::vector<u8>& request, size_t least) {
  std::vector<u8> reply(std::max(least, request.size()), 0);
  std::copy(request.begin(), request.end(), reply.begin());
  return reply;
}

// Being open is not enough: a socket on ports 1-3 exists but counts as unplugged, as does a number
// that is not open.
bool Connected(u32 socket) {
  const auto it = g_dbc.sockets.find(static_cast<int>(socket));
  return it != g_dbc.sockets.end() && it->second.port == 0;
}

// Takes the lowest free number of 0-15, so a closed socket's number is given out again. Returns -1
// for a port above 3 or when all 16 are taken; the server sends that as 0xFFFFFFFF. A request
// under 12 bytes is read as port 0 with both blocks 0, for which WriteSocket fills no block.
i32 OpenSocket(const std::vector<u8>& request) {
  const bool full = request.size() >= 12;
  const u32 port = full ? PacketWord(request, 8) : 0;
  const u32 first = full ? PacketWord(request, 40) : 0;
  const u32 second = full ? PacketWord(request, 44) : 0;
  int number = -1;
  if (port <= 3) {
    for (int n = 0; n < 16; ++n) {
      if (g_dbc.sockets.count(n) == 0) {
        number = n;
        break;
      }
    }
  }
  if (number >= 0) g_dbc.sockets[number] = Socket{port, {first, second}, 0};
  const char* suffix = number < 0 ? ": no such port" : port == 0 ? "" : ": nothing plugged in";
  Note("dbc socket " + std::to_string(port),
       Format("DBC: socket %d on port %u (blocks 0x%08X, 0x%08X)%s", number, port, first, second, suffix));
  return number;
}

void SendData2(const std::vector<u8>& request) {
  const u32 command = PacketWord(request, 12), data = PacketWord(request, 16);
  // The size test comes first because bytes 20-22 are indexed directly.
  if (request.size() >= 23 && command == 1 && data == 2 && request[22] == 3) {
    const u32 v = request[20] | request[21] << 8;
    // Bit 0 switches the small motor and the bits above it give the large motor's strength, held
    // to 255: bytes 01 01 make v 257, so large is 128 and small 255.
    const u8 large = static_cast<u8>(std::min<u32>(v >> 1, 255));
    const u8 small = (request[20] & 1) != 0 ? 255 : 0;
    if (std::getenv("ZO2ZORI_RUMBLE_LOG") != nullptr) {
      std::fprintf(stderr, "[pad] motors: large %u small %u (0x%04X)\n", large, small, v);
    }
    const auto it = g_dbc.sockets.find(static_cast<int>(PacketWord(request, 0)));
    // Only a socket open on another port is left out; a number that is not open still drives the
    // motors.
    if (it == g_dbc.sockets.end() || it->second.port == 0) HostRumble(large, small);
    return;
  }
  Note("dbc senddata2 " + std::to_string(command) + "/" + std::to_string(data),
       Format("DBC: SendData2 command length %u, data length %u (ignored)", command, data));
}

Memory& M() { return GuestMemory(); }

// The padman pass over one area.
void WriteArea(PadArea& a) {
  ++a.sequence;
  const u32 half = (a.sequence & 1) != 0 ? a.area + 128 : a.area;
  Memory& m = M();
  // The half still holds what an earlier pass wrote, and the writes below set only some of its
  // bytes.
  for (u32 i = 0; i < 128; i += 4) m.Write(half + i, 0, 4);
  const bool main = a.port == 0 && a.slot == 0;
  m.Write(half + 0x58, a.sequence, 4);
  m.Write(half + 0x70, main ? 6 : 0, 1);
  m.Write(half + 0x71, 0, 1);
  // Any other area still gets its running sequence and a zero at 0x70, but no pad data.
  if (!main) return;
  u8 pad[18];
  PadData(0, pad);
  if (g_pad_log < 0) g_pad_log = std::getenv("ZO2ZORI_PAD_LOG") != nullptr ? 1 : 0;
  // Buttons are active low, so two 0xFF bytes mean none is held and nothing is printed. The high
  // byte prints first: CROSS alone, bit 14, shows as BFFF.
  if (g_pad_log != 0 && (pad[0] != 0xFF || pad[1] != 0xFF)) {
    std::fprintf(stderr, "[pad] frame %llu port %u area 0x%08X frame# %u buttons %02X%02X\n",
                 static_cast<unsigned long long>(g_frame), a.port, half, a.sequence, pad[1], pad[0]);
  }
  m.Write(half + 0x00, 0, 1);
  m.Write(half + 0x01, 0x73, 1);
  // Buttons and sticks only; the pressures in bytes 6-17 do not go into a pad area.
  for (u32 i = 0; i < 6; ++i) m.Write(half + 2 + i, pad[i], 1);
  m.Write(half + 0x50, 4, 2);
  m.Write(half + 0x52, 7, 2);
  m.Write(half + 0x58, a.sequence, 4);
  m.Write(half + 0x60, 8, 4);
  m.Write(half + 0x64, 2, 1);
  m.Write(half + 0x65, 0x73, 1);
  m.Write(half + 0x68, 2, 1);
  m.Write(half + 0x69, 1, 1);
  m.Write(half + 0x6A, 2, 1);
  m.Write(half + 0x70, 6, 1);
  m.Write(half + 0x71, 0, 1);
  m.Write(half + 0x72, 1, 1);
}

// The dbcman pass over one socket.
void WriteSocket(int number, Socket& s) {
  Memory& m = M();
  // Done before the block test, so the status word stays current even when the block is 0.
  if (g_dbc.status_table != 0) m.Write(g_dbc.status_table + 4 * static_cast<u32>(number), s.port == 0 ? 1 : 0, 4);
  const u32 block = s.blocks[(s.sequence & 1) == 0 ? 1 : 0];
  if (block == 0) return;
  if (s.port == 0) {
    u8 pad[18];
    PadData(0, pad);
    m.Write(block + 0x00, 1, 1);
    m.Write(block + 0x01, 0, 1);
    m.Write(block + 0x02, 18, 1);
    m.Write(block + 0x03, 5, 1);
    m.Write(block + 0x04, 1, 4);
    for (u32 i = 0; i < 18; ++i) m.Write(block + 0x1C + i, pad[i], 1);
    for (u32 i = 0; i < 4; ++i) m.Write(block + 0x2E + i, 0xFF, 1);
    m.Write(block + 0x32, 0, 1);
  } else {
    // Only these two fields are cleared; the rest of the block keeps its contents, and the
    // sequence below still moves on.
    m.Write(block + 0x00, 0, 1);
    m.Write(block + 0x04, 0, 4);
  }
  ++s.sequence;
  m.Write(block + 0x7C, s.sequence, 4);
}

}  // namespace

// Known procedures overwrite single fields of the copied request, so the rest goes back as it
// came.
std::vector<u8> dbc::Server(u32 procedure, const std::vector<u8>& request) {
  std::vector<u8> reply = CopyOf(request, 48);
  const u32 socket = PacketWord(request, 0);
  switch (procedure) {
    case 0x80001301:
      PutWord(reply, 36, static_cast<u32>(OpenSocket(request)));
      break;
    case 0x80001302:
      g_dbc.sockets.erase(static_cast<int>(socket));
      break;
    case 0x80001303:
      PutWord(reply, 4, Connected(socket) ? 0 : 0xFFFFFFFF);
      break;
    case 0x80001304:
      g_dbc.status_table = PacketWord(request, 4);
      break;
    case 0x8000131A: {
      // The word at 524 needs 528 bytes, far more than the 48 that CopyOf ensures.
      if (reply.size() < 528) reply.resize(528, 0);
      const bool connected = Connected(socket);
      PutWord(reply, 524, connected ? 0 : 0xFFFFFFFF);
      PutWord(reply, 8, connected ? 1 : 0);
      reply[12] = connected ? 1 : 0;
      break;
    }
    case 0x8000131B:
      SendData2(request);
      break;
    case 0x80001363:
      PutWord(reply, 0, 0x300);
      break;
    default:
      Note("dbcman " + std::to_string(procedure),
           Format("IOP: dbcman procedure 0x%08X is not implemented (zeros)", procedure));
      // Wipes the copied request but keeps the reply's length.
      std::fill(reply.begin(), reply.end(), 0);
      break;
  }
  return reply;
}

std::vector<u8> Padman(u32, const std::vector<u8>& request) {
  std::vector<u8> reply = CopyOf(request, 128);
  const u32 command = PacketWord(request, 0);
  switch (command) {
    case 1: {
      const u32 port = PacketWord(request, 4), slot = PacketWord(request, 8), area = PacketWord(request, 16);
      // Opening the same port and slot again replaces the record, so the new area starts over at
      // sequence 0.
      g_areas[AreaKey(port, slot)] = PadArea{port, slot, area, 0};
      Note("padman open " + std::to_string(port),
           Format("PAD: port %u slot %u open (pad area 0x%08X)%s", port, slot, area,
                  port == 0 && slot == 0 ? "" : ": nothing plugged in"));
      PutWord(reply, 12, 1);
      PutWord(reply, 20, 0x1F0000 + port * 0x400 + slot * 0x100);
      break;
    }
    case 14:
      g_areas.erase(AreaKey(PacketWord(request, 4), PacketWord(request, 8)));
      PutWord(reply, 12, 1);
      break;
    case 15:
    case 16:
      PutWord(reply, 12, 1);
      break;
    case 18:
      PutWord(reply, 12, 0x400);
      break;
    default:
      Note("padman " + std::to_string(command), Format("PAD: padman command 0x%X (answered done)", command));
      PutWord(reply, 12, 1);
      if (command >= 6 && command <= 8) PutWord(reply, 20, 1);
      if (command == 10) PutWord(reply, 16, 1);
      break;
  }
  return reply;
}

void InstallDbc() {
  // One handler can serve all three ids because it tells requests apart by procedure number.
  for (const u32 id : {0x80001300u, 0x8000131Bu, 0x8000131Cu}) RegisterRpcServer(id, dbc::Server);
  for (const u32 id : {0x80000100u, 0x80000101u}) RegisterRpcServer(id, Padman);
}

void DbcFrame() {
  // Must come before the writes: PadData picks scripted presses and replay records by PadFrame, so
  // the first pass already works on frame 1.
  ++g_frame;
  for (auto& [key, area] : g_areas) WriteArea(area);
  for (auto& [number, socket] : g_dbc.sockets) WriteSocket(number, socket);
}

u64 PadFrame() { return g_frame; }

}  // namespace zo2zori
