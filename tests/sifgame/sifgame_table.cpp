// The SIF black-box game: the program's entry with a table of one translated function per
// synthetic program of tests/fixtures/sif (sifread.c). Each stands for the program's __start with
// its callees, translated by hand at the level of the C source: the same stores, the same SIF
// kernel calls and the same waiting loop (with its loop head at the address the compiler gave it).
#include "generated/accessors.h"
#include "host/run/game_table.h"
#include "lifted/context.h"

namespace {

using lifted::Context;

constexpr u32 kList = 0x00200000;
constexpr u32 kBlocks = 0x00210000;
constexpr u32 kReceive = 0x00280000;
constexpr u32 kDest = 0x00500000;
constexpr char kPath[] = "cdrom0:\\DATA\\FILE.BIN;1";

u32 Word(u32 a) { return static_cast<u32>(generated::ReadU32(a)); }

void SifDma(Context& c, u32 count) {
  c.gpr[lifted::kV1] = 119;
  c.gpr[lifted::kA0] = kList;
  c.gpr[lifted::kA1] = count;
  lifted::Syscall(c);
}

void Block(u32 n, u32 size, u32 dest) {
  generated::Write32(kList + 16 * n, kBlocks + 0x100 * n);
  generated::Write32(kList + 16 * n + 4, dest);
  generated::Write32(kList + 16 * n + 8, size);
  generated::Write32(kList + 16 * n + 12, 0);
}

void Packet(u32 n, u32 size, u32 command) {
  for (u32 i = 0; i < size; i += 4) generated::Write32(kBlocks + 0x100 * n + i, 0);
  generated::Write32(kBlocks + 0x100 * n, size);
  generated::Write32(kBlocks + 0x100 * n + 8, command);
  Block(n, size, 0);
}

void WaitEnd(Context& c, u32 command, u32 head) {
  while (Word(kReceive + 8) != 0x80000008u || Word(kReceive + 32) != command) lifted::LoopHead(c, head);
  generated::Write32(kReceive + 8, 0);
}

// call() of sifread.c at base + 0x1B0; its waiting loop's head at base + 0x240.
u32 Call(Context& c, u32 base, u32 result, u32 server, u32 procedure, u32 size) {
  Block(0, size, server + 0x100);
  Packet(1, 56, 0x8000000Au);
  generated::Write32(kBlocks + 0x100 + 32, procedure);
  generated::Write32(kBlocks + 0x100 + 36, size);
  generated::Write32(kBlocks + 0x100 + 52, server);
  SifDma(c, 2);
  WaitEnd(c, 0x8000000Au, base + 0x240);
  return Word(result);
}

// __start of sifread.c built at base with RESULT = result; the bind's waiting loop at base + 0xD8.
template <u32 base, u32 result>
void Start(Context& c) {
  Packet(0, 24, 0x80000000u);
  generated::Write32(kBlocks + 16, kReceive);
  SifDma(c, 1);
  Packet(0, 36, 0x80000009u);
  generated::Write32(kBlocks + 32, 0x80000001u);
  SifDma(c, 1);
  WaitEnd(c, 0x80000009u, base + 0xD8);
  const u32 server = Word(kReceive + 36);
  generated::Write32(kBlocks + 0, 0);
  generated::Write32(kBlocks + 4, result);
  for (u32 i = 0; i < sizeof kPath; ++i) generated::Write8(kBlocks + 20 + i, static_cast<u8>(kPath[i]));
  const u32 handle = Call(c, base, result, server, 0, 20 + sizeof kPath);
  generated::Write32(kBlocks + 12, handle);
  generated::Write32(kBlocks + 16, kDest);
  generated::Write32(kBlocks + 20, 8192);
  Call(c, base, result, server, 2, 24);
  generated::Write32(kBlocks + 12, handle);
  Call(c, base, result, server, 1, 16);
}

const zo2zori::FunctionEntry kSifFunctions[] = {
    {0x00100000, Start<0x00100000, 0x002A0000>, "sifread", 0},
    {0x00110000, Start<0x00110000, 0x04000000>, "sifbad", 0},
};

}  // namespace

namespace zo2zori {

const GameTable kGameTable = {
    kSifFunctions, sizeof kSifFunctions / sizeof kSifFunctions[0],
    "zo2zori SIF test game", "TEST-00008", "SIFREAD.ELF", "0.0", "",
    "zo2zori-sifgame", nullptr,
};

}  // namespace zo2zori
