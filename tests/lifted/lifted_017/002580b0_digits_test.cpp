// The decimal digit string writer: a table of values against Python's own decimal formatting,
// every digit's byte taken through the game's digit table (here bytes that are no ASCII digits),
// the one-byte copies it asks for, the loop heads, and a value outside its range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kGlyphs = 0x00150000, kDest = 0x00160010;
constexpr u32 kCountHead = 0x002596F8, kDigitHead = 0x00259728;

// The one-byte copy service: a2 bytes from a1 to a0.
void CopyBytes(lifted::Context& c) {
  const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
  for (u32 k = 0; k < static_cast<u32>(c.gpr[lifted::kA2]); ++k) Put8(to + k, Get8(from + k));
}

// Digit d's table word points at the byte 0xB0 + d, 3 bytes apart.
void PutDigitTable() {
  for (u32 d = 0; d < 10; ++d) {
    Put32(game::kDigitTable437230 + 4 * d, kGlyphs + 3 * d);
    Put8(kGlyphs + 3 * d, static_cast<u8>(0xB0 + d));
  }
}

TEST(DigitStringWriter, WritesEachDecimalDigitThroughTheTableThenAZero) {
  const std::vector<u32> values = {0, 9, 10, 99, 100, 101, 1000, 65535, 6553500, 10000000, 99999999,
                                   100000000, 123456789, 999999999};
  std::vector<std::string> commands;
  for (u32 v : values) commands.push_back(std::to_string(v));
  const auto digits = ModelRows(ZO2ZORI_SOURCE_DIR "/tests/lifted/lifted_017/002580b0_digits_model.py", commands);
  for (size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(values[i]);
    ResetRuntime();
    Rows rows({game::kDigits});
    StandIns s;
    s.Add(game::kCopyBytes, CopyBytes);
    s.Strict({game::kDigits});
    PutDigitTable();
    Poison(kDest - 16, 48);
    MemorySnapshot before({{kDest - 16, 48}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {values[i], kDest});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kDigits);
    const std::vector<u32>& d = digits[i];
    const u32 n = static_cast<u32>(d.size());
    for (u32 k = 0; k < n; ++k) EXPECT_EQ(Get8(kDest + k), 0xB0 + d[k]) << k;
    EXPECT_EQ(Get8(kDest + n), 0);
    EXPECT_EQ(before.ChangesOutside({{kDest, n + 1}}), "") << "only the string and its zero";
    const auto& calls = s.Calls(game::kCopyBytes);
    ASSERT_EQ(calls.size(), n);
    for (u32 k = 0; k < n; ++k) {
      EXPECT_EQ(calls[k].Arg(0), kDest + k);
      EXPECT_EQ(calls[k].Arg(1), kGlyphs + 3 * d[k]);
      EXPECT_EQ(calls[k].Arg(2), 1u);
      EXPECT_EQ(calls[k].Ra(), game::kDigits + 16);
    }
    EXPECT_EQ(heads.Count(kCountHead), n - 1);
    EXPECT_EQ(heads.Count(kDigitHead), n);
    EXPECT_EQ(heads.Heads().size(), 2 * n - 1) << "no other head";
  }
}

TEST(DigitStringWriter, ReadsTheDigitTableOnceAtEntry) {
  Rows rows({game::kDigits});
  StandIns s;
  PutDigitTable();
  // The copy service changes table word 1 after the first digit: the routine works from its copy.
  s.Add(game::kCopyBytes, [](lifted::Context& c) {
    CopyBytes(c);
    Put32(game::kDigitTable437230 + 4, kGlyphs + 3 * 9);
  });
  s.Strict({game::kDigits});
  Call(game::kDigits, {1101, kDest});
  EXPECT_EQ(GetBytes(kDest, 5), (std::vector<u8>{0xB1, 0xB1, 0xB0, 0xB1, 0}));
}

TEST(DigitStringWriter, AValueOutsideItsRangeStopsTheRunBeforeWriting) {
  Rows rows({game::kDigits});
  StandIns s;
  s.Add(game::kCopyBytes, CopyBytes);
  s.Strict({game::kDigits});
  PutDigitTable();
  for (i32 v : {-1, static_cast<i32>(0x80000000u), 1000000000}) {
    Poison(kDest, 16);
    EXPECT_THROW(Call(game::kDigits, {Arg32(static_cast<u32>(v)), kDest}), Unimplemented) << v;
    EXPECT_EQ(GetBytes(kDest, 1), std::vector<u8>{0xCD});
  }
  EXPECT_TRUE(s.Calls(game::kCopyBytes).empty());
}

}  // namespace
}  // namespace zo2zori::testing
