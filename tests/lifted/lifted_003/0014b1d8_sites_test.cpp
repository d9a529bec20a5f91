// Tests of the call sites of the attachment routines (generated/guest/lifted_003/0014b1d8.cpp):
// with every callee a stand-in, each call returns to the site of its own call instruction,
// entry + 8 + 8n for the routine's n-th written call, on every path; a call inside a loop returns
// to one address on every pass, and a call after a branch to the same address whichever way the
// branch went.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kSignedRandom = 0x0014B248, kPair = 0x0014B708, kSetCreate = 0x0014B818;
constexpr u32 kHolderCreate = 0x0014BB50, kHolderSpawnCreate = 0x0014BBF0;
constexpr u32 kInst = 0x00600000, kProf = 0x00610000, kEffect = 0x00620000, kTable = 0x00700000;

TEST(AttachmentSites, EachWrittenCallReturnsToItsOwnSite) {
  struct Case {
    const char* name;
    u32 entry;
    std::vector<u32> args;
    std::vector<float> floats;
    std::function<void()> lay;
    std::vector<u32> callees;
    std::vector<u32> offsets;  // return address - entry, call by call
  } cases[] = {
      // clang-format off
      {"random toward", game::kRandomToward, {}, {1, 2}, [] {}, {game::kRandom}, {16}},
      {"signed random, two bounds", kSignedRandom, {}, {1, 2}, [] {}, {game::kRandom}, {16, 24}},
      {"signed random, equal bounds: the sign's draw only", kSignedRandom, {}, {1, 1}, [] {}, {game::kRandom}, {24}},
      {"create instance", game::kCreateInstance, {kInst, kProf}, {}, [] {}, {game::kMatrixCopy, game::kAttached},
       {16, 24}},
      {"advance, active, drawn targets", game::kAdvance, {kInst, 1}, {}, [] {
         Put32(kInst + 4, kProf);
         Put8(kInst, 1);
       },
       {game::kApproach, game::kRandomToward}, {16, 24, 24, 24, 40, 40, 40}},
      {"advance, active, the profile's targets", game::kAdvance, {kInst, 1}, {}, [] { Put32(kInst + 4, kProf); },
       {game::kApproach, game::kRandomToward}, {16, 40, 40, 40}},
      {"advance, inactive", game::kAdvance, {kInst, 0}, {}, [] { Put32(kInst + 4, kProf); },
       {game::kApproach, game::kRandomToward}, {32, 40, 40, 40}},
      {"copy look", game::kCopyLook, {kInst, kProf}, {}, [] {}, {game::kCopyQuadword}, {16, 24}},
      {"place with an effect object", game::kPlace14B580, {kInst, kProf}, {}, [] { Put32(kInst + 8, kEffect); },
       {game::kCopyQuadword, game::kScale}, {16, 24, 24, 24, 32}},
      {"place without one", game::kPlace14B580, {kInst, kProf}, {}, [] {}, {game::kCopyQuadword, game::kScale},
       {16, 24, 24, 24}},
      {"profile from the template", game::kProfile, {kProf, 0}, {}, [] {},
       {game::kCopyProfileTemplate, game::kCopyQuadword}, {16}},
      {"profile from a row", game::kProfile, {kProf, 3}, {}, [] { Put32(game::kDescriptorWord, kTable); },
       {game::kCopyProfileTemplate, game::kCopyQuadword}, {24, 32, 40}},
      {"pair, both rows", kPair, {kProf, 3}, {}, [] {}, {game::kCopyPairTemplate}, {16, 24}},
      {"set create", kSetCreate, {kInst, kProf, kEffect, kTable}, {}, [] {},
       {game::kProduct, game::kCreateInstance, game::kMatrixCopy}, {16, 24, 32, 40, 48, 24, 32, 40, 48}},
      {"set reset", game::kAttachmentReset, {kInst}, {}, [] {}, {game::kReset, game::kCopyLook}, {16, 24, 32, 40}},
      {"set frame", game::kLeadUpdate, {kInst, 1}, {}, [] {},
       {game::kWrappedSum, game::kAdvance, game::kCopyLook, game::kPlacePair}, {16, 24, 32, 40, 48, 56, 64, 72}},
      {"mirror frame", game::kFollower, {kInst, kProf}, {}, [] {}, {game::kCopyLook, game::kPlacePair},
       {16, 16, 16, 16, 24, 32}},
      {"pair placement", game::kPlacePair, {kInst, kProf}, {0.5f}, [] {},
       {game::kRotZ, game::kProduct, game::kPlace14B580}, {16, 24, 32, 40, 16, 24, 32, 40}},
      {"holder create", kHolderCreate, {kInst, kProf}, {}, [] {}, {game::kCreateInstance}, {16}},
      {"holder frame", game::kPartEffect, {kInst, 1}, {}, [] {},
       {game::kAdvance, game::kProduct, game::kPlace14B580}, {16, 24, 32}},
      {"spawning holder create", kHolderSpawnCreate, {kInst, 0, kProf, kEffect, kTable}, {}, [] {},
       {game::kCreateInstance}, {16}},
      {"spawning holder, inactive", game::kPartEffectAlt, {kInst, 0}, {}, [] {},
       {game::kAdvance, game::kProduct, game::kPlace14B580, game::kEffectSpawn}, {16, 24, 32}},
      {"spawning holder, period reached", game::kPartEffectAlt, {kInst, 1}, {}, [] {},
       {game::kAdvance, game::kProduct, game::kPlace14B580, game::kEffectSpawn}, {16, 24, 32, 40}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();  // an earlier case's stand-in may sit on this case's routine
    Rows rows({k.entry});
    StandIns s;
    for (u32 f : k.callees) s.Add(f, StandIns::Returns(0));
    if (k.entry == kPair) s.Add(game::kProfile, StandIns::Returns(kTable));  // both profiles from rows
    Poison(kInst, 0x400, 0);
    Poison(kProf, 0x400, 0);
    k.lay();
    Context ctx = NewGuestContext();
    for (size_t i = 0; i < k.args.size(); ++i) SetArg(ctx, static_cast<int>(i), k.args[i]);
    for (size_t i = 0; i < k.floats.size(); ++i) SetFloatArg(ctx, static_cast<int>(i), k.floats[i]);
    CallGuest(ctx, k.entry);
    std::vector<u32> returns;
    for (u32 o : k.offsets) returns.push_back(k.entry + o);
    EXPECT_EQ(ReturnAddresses(s), returns);
  }
}

// The pair falls back to its template after its first or its second profile fails: the copy is
// one call, at the same site on both paths.
TEST(AttachmentSites, PairTemplateIsOneCallAfterEitherFailure) {
  struct Case {
    const char* name;
    std::vector<u32> profiles;  // the profile routine's replies
    std::vector<u32> offsets;
  } cases[] = {
      {"first row missing", {0}, {16, 32}},
      {"second row missing", {kTable, 0}, {16, 24, 32}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kPair});
    StandIns s;
    std::vector<StandIns::Behaviour> replies;
    for (u32 v : k.profiles) replies.push_back(StandIns::Returns(v));
    s.Add(game::kProfile, StandIns::Script(replies));
    s.Add(game::kCopyPairTemplate);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kProf, 3});
    CallGuest(ctx, kPair);
    std::vector<u32> returns;
    for (u32 o : k.offsets) returns.push_back(kPair + o);
    EXPECT_EQ(ReturnAddresses(s), returns);
  }
}

}  // namespace
