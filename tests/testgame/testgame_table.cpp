// The test game: the same entry and runtime as the program, with a small hand-written table of
// translated functions in place of the game's. Each function is the translation of the MIPS code
// of one synthetic program that the cross toolchain builds (tests/fixtures/boot and
// tests/fixtures/run); the words each one stands for are checked by run_fixture_test.
#include "generated/accessors.h"
#include "host/kernel/threads.h"
#include "host/run/game_table.h"
#include "lifted/context.h"

namespace {

using lifted::Context;

u64 SignExtend(u32 value) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(value))); }
u32 Low(const Context& c, unsigned reg) { return static_cast<u32>(c.gpr[reg]); }

// store.S, 0x00100000 store: lui t0,0x10; lui t1,0x1234; ori t1,t1,0x5678; sw t1,0x800(t0);
// li v0,1; jr ra; nop.
void F_00100000(Context& c) {
  c.gpr[lifted::kT0] = SignExtend(0x00100000);
  c.gpr[lifted::kT1] = SignExtend(0x12340000);
  c.gpr[lifted::kT1] |= 0x5678;
  generated::Write32(Low(c, lifted::kT0) + 0x800, Low(c, lifted::kT1));
  c.gpr[lifted::kV0] = 1;
}

// boot.S, 0x00100008 __start: jr ra; nop.
void F_00100008(Context&) {}

// store.S, 0x00100020 __start: addiu sp,sp,-16; sw ra,0(sp); jal store; nop; lw ra,0(sp); jr ra;
// addiu sp,sp,16.
void F_00100020(Context& c) {
  c.gpr[lifted::kSp] = SignExtend(Low(c, lifted::kSp) - 16);
  generated::Write32(Low(c, lifted::kSp), Low(c, lifted::kRa));
  c.gpr[lifted::kRa] = 0x00100030;
  lifted::Call(c, 0x00100000);
  c.gpr[lifted::kRa] = generated::ReadS32(Low(c, lifted::kSp));
  c.gpr[lifted::kSp] = SignExtend(Low(c, lifted::kSp) + 16);
}

// count.S, 0x00100100 __start: li t0,5000; loop: addiu t0,t0,-1; bnez t0,loop; nop; jr ra; nop.
void F_00100100(Context& c) {
  c.gpr[lifted::kT0] = 5000;
  do {
    lifted::LoopHead(c, 0x00100104);
    c.gpr[lifted::kT0] = SignExtend(Low(c, lifted::kT0) - 1);
  } while (c.gpr[lifted::kT0] != 0);
}

// forever.S at 0x00100200 (a busy loop) and at 0x00100300 (an idle loop): b __start; nop.
void F_00100200(Context& c) {
  for (;;) lifted::LoopHead(c, 0x00100200);
}

void F_00100300(Context& c) {
  for (;;) lifted::LoopHead(c, 0x00100300);
}

// exit5.S, 0x00100400 __start: li a0,5; li v1,4; syscall; jr ra; nop.
void F_00100400(Context& c) {
  c.gpr[lifted::kA0] = 5;
  c.gpr[lifted::kV1] = 4;
  lifted::Syscall(c);
}

// forever.S at 0x00100500, translated wrongly on purpose: the loop spins in host code without
// its loop head, as a host that hangs would. Only the watchdog can end it.
volatile bool g_spinning = true;

void F_00100500(Context&) {
  while (g_spinning) {
  }
}

const zo2zori::FunctionEntry kTestFunctions[] = {
    {0x00100000, F_00100000, nullptr, 32},
    {0x00100008, F_00100008, "entry", 8},
    {0x00100020, F_00100020, nullptr, 28},
    {0x00100100, F_00100100, nullptr, 24},
    {0x00100200, F_00100200, nullptr, 8},
    {0x00100300, F_00100300, nullptr, 8},
    {0x00100400, F_00100400, nullptr, 20},
    {0x00100500, F_00100500, nullptr, 8},
};

// The game layer of the test game: it knows one idle loop.
void RegisterTestOverrides() { zo2zori::AddIdleLoop(0x00100300); }

}  // namespace

namespace zo2zori {

const GameTable kGameTable = {
    kTestFunctions, sizeof kTestFunctions / sizeof kTestFunctions[0],
    "zo2zori test game", "TEST-00000", "KRVX_319.07", "0.0",
#ifdef ZO2ZORI_TESTGAME_SHA256
    ZO2ZORI_TESTGAME_SHA256,
#else
    "",
#endif
    "zo2zori-testgame", RegisterTestOverrides,
};

}  // namespace zo2zori
