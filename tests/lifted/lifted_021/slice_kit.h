// What the tests of the slice generated/guest/lifted_021/002959b8.cpp share (the sound remote and
// memory card clients, the math library): strict tables of its rows over code that cannot be taken
// for a copy, the C library's routines it calls stood in for, its fixed guest addresses and the
// float and double bit helpers. The
// guest calls from a scheduler entry and the word helpers are the SDK tests' (sdk_kit.h).
#pragma once

#include <bit>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/memory.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::slice021 {

inline constexpr u32 kCodeStart = 0x002959B8;

// A strict table of the rows given, with every word of this slice's and the SDK's code set to its
// own address (a callee that was not stood in for then stops the run instead of matching zeros).
inline void UseRows(GuestTable& table, std::initializer_list<u32> addresses) {
  for (u32 a = kCodeStart; a < game::kErrorNumber; a += 4) GuestMemory().Write(a, a, 4);
  sdk::UseRows(table, addresses);
}

// The C library's string and memory routines these call, as stand-ins that do what the C
// library's routines do: bounded string copy (zero-filled), memory copy, string length.
inline void CLibraryStandIns(StandIns& stand_ins) {
  sdk::CLibraryCopies(stand_ins);
  stand_ins.Add(game::kStringLength, [](lifted::Context& c) {
    const u32 from = static_cast<u32>(c.gpr[lifted::kA0]);
    u32 n = 0;
    while (Get8(from + n) != 0) ++n;
    c.gpr[lifted::kV0] = n;
  });
}

// What an RPC call was handed (a0-a3, t0-t3 and the ninth argument at the caller's sp).
struct RpcArgs {
  u32 client, function, mode, send, send_size, receive, receive_size, callback, ninth;
  bool operator==(const RpcArgs&) const = default;
};
inline RpcArgs RpcArgsOf(const RecordedCall& call) {
  return RpcArgs{static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(1)), static_cast<u32>(call.Arg(2)),
                 static_cast<u32>(call.Arg(3)), static_cast<u32>(call.Arg(4)), static_cast<u32>(call.Arg(5)),
                 static_cast<u32>(call.Arg(6)), static_cast<u32>(call.Arg(7)), call.Word(0)};
}
inline std::string Describe(const RpcArgs& a) {
  return "client " + Hex32(a.client) + " function " + Hex32(a.function) + " mode " + std::to_string(a.mode) +
         " send " + Hex32(a.send) + "/" + std::to_string(a.send_size) + " receive " + Hex32(a.receive) + "/" +
         std::to_string(a.receive_size) + " callback " + Hex32(a.callback) + " argument " + Hex32(a.ninth);
}

// Float and double bit patterns, and a double's pattern as text.
inline u64 D(double d) { return std::bit_cast<u64>(d); }
inline double V(u64 bits) { return std::bit_cast<double>(bits); }
inline std::string Hex64(u64 v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace zo2zori::testing::slice021
