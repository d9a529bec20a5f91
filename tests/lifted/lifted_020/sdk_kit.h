// What the tests of the SDK slice (generated/guest/lifted_020/00282d00.cpp) share: strict tables
// of its rows over code that cannot be taken for a copy, guest calls made from a scheduler entry,
// and the SDK's fixed guest addresses the tests look at.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::sdk {

// The SDK's guest code stretch and the C library's routines it calls.
inline constexpr u32 kCodeStart = 0x00282D00;
inline constexpr u32 kCodeEnd = 0x00289450;

// Each word of the SDK's code stretch set to its own address: a call to an address without a
// row then never matches a row's code in the dispatcher's copy search (zero code would match any
// other zeroed address), so a callee a test forgot to stand in for stops the run.
inline void LayDistinctCode() {
  for (u32 a = kCodeStart; a < kCodeEnd; a += 4) GuestMemory().Write(a, a, 4);
}

// A strict table of the game's rows at the addresses given.
inline void UseRows(GuestTable& table, std::initializer_list<u32> addresses) {
  LayDistinctCode();
  for (const u32 a : addresses) AddGameRow(table, a);
  table.Register();
}

// The whole game's table, every SDK routine running for real.
inline void UseEveryRow() {
  LayDistinctCode();
  UseGameFunctions();
}

// A guest call made by host code that runs as a guest routine (a scheduler entry or a stand-in):
// the arguments in a0-a3, t0-t3, the ninth in the first word of a 32-byte frame, ra inside the
// caller; v0 as a signed 32-bit value.
inline i32 GuestCall(lifted::Context& c, u32 address, std::initializer_list<u64> args, u32 ninth = 0) {
  const u64 ra = c.gpr[lifted::kRa];
  const u64 sp = c.gpr[lifted::kSp];
  c.gpr[lifted::kSp] = sp - 32;
  GuestMemory().Write(static_cast<u32>(sp) - 32, ninth, 4);
  int n = 0;
  for (const u64 v : args) {
    c.gpr[n < 4 ? lifted::kA0 + n : lifted::kT0 + n - 4] = v;
    ++n;
  }
  c.gpr[lifted::kRa] = 0x00F00008;
  Dispatch(c, address);
  c.gpr[lifted::kSp] = sp;
  c.gpr[lifted::kRa] = ra;
  return static_cast<i32>(c.gpr[lifted::kV0]);
}

// A 32-bit value as the guest keeps it in a register.
inline u64 R(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

// Little-endian words of guest memory.
// The words of a window a stand-in was shown.
inline std::vector<u32> WindowWords(const std::vector<u8>& bytes) {
  std::vector<u32> out;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    out.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<u32>(bytes[i + 3]) << 24);
  }
  return out;
}

// (a0, a1) of every call a stand-in saw, oldest first: the address and length of each write-back.
inline std::vector<std::pair<u32, u32>> FirstTwoArgs(const StandIns& stand_ins, u32 address) {
  std::vector<std::pair<u32, u32>> out;
  for (const RecordedCall& call : stand_ins.Calls(address)) {
    out.emplace_back(static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(1)));
  }
  return out;
}

// ---- the SDK's fixed guest memory ----

// SIF RPC layer.
inline constexpr u32 kRpcRing = 0x01D83140;
inline constexpr u32 kRpcReplies = 0x01D83940;

// The C library's bounded string copy (zero-filled to n bytes) and memory copy, stood in for by
// what they do.
inline void CLibraryCopies(StandIns& stand_ins) {
  stand_ins.Add(game::kBoundedCopy, [](lifted::Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]);
    const u32 from = static_cast<u32>(c.gpr[lifted::kA1]);
    const u32 n = static_cast<u32>(c.gpr[lifted::kA2]);
    bool ended = false;
    for (u32 i = 0; i < n; ++i) {
      const u8 b = ended ? 0 : Get8(from + i);
      ended = ended || b == 0;
      Put8(to + i, b);
    }
    c.gpr[lifted::kV0] = c.gpr[lifted::kA0];
  });
  stand_ins.Add(game::kMemCopy, [](lifted::Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]);
    const u32 from = static_cast<u32>(c.gpr[lifted::kA1]);
    for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) Put8(to + i, Get8(from + i));
    c.gpr[lifted::kV0] = c.gpr[lifted::kA0];
  });
}

}  // namespace zo2zori::testing::sdk
