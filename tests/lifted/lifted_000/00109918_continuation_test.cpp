// Tests of the textured-model builder's continuation row 0x10b100 of the slice
// generated/guest/lifted_000/00109918.cpp: no routine enters the builder's code there, so a call
// of the row stops the run with a text that names the row and the builder, and touches nothing.
#include <gtest/gtest.h>

#include <string>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

TEST(BuilderContinuation, ACallStopsTheRunNamingTheRowAndTheBuilder) {
  GuestTable table;
  AddGameRow(table, 0x0010B100);
  table.Register();
  StandIns stand_ins;  // the builder's callees: none of them may run
  for (u32 callee : {0x0010A408u, game::kGifSend, game::kBuilder, game::kHeaderMatrices, 0x00111740u, 0x00276478u,
                     0x00276488u, game::kLoadFog, game::kProject1, game::kProjectFog3, game::kSync}) {
    stand_ins.Add(callee);
  }
  lifted::Context ctx = NewGuestContext();
  const lifted::Context before = ctx;
  std::string text;
  try {
    CallGuest(ctx, 0x0010B100);
    ADD_FAILURE() << "the call came back";
  } catch (const Unimplemented& stop) {
    text = stop.text;
  }
  EXPECT_NE(text.find("0x0010B100"), std::string::npos) << text;
  EXPECT_NE(text.find("0x0010AAF0"), std::string::npos) << text;
  EXPECT_TRUE(CallsAre(stand_ins, {}));
  for (unsigned r = 0; r < 32; ++r) EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << "register " << r;
}

}  // namespace
}  // namespace zo2zori::testing
