// Tests of the effect attachment restart and per-frame update and of the state-change effects hub
// (generated/guest/lifted_002/001389f8.cpp): the call sequences with their registers, the emitter
// list, the intensity and the sound channel 1 values, the countdowns and the object spawn.
// Expected integers are worked by hand from the rules (products exact in single precision, the
// conversions truncating).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kHub = 0x0013A398;
// Fixed guest address of the body record. The spawn test finds it again as the little-endian bytes
// 00 00 00 01.
constexpr u32 kBody = 0x01000000;

// Address of group attachment j. The records are 480 bytes apart, the same distance as between the
// pair's two at +0x2440 and +0x2620.
constexpr u32 G(u32 j) { return game::kMachine0 + 0x2BC0 + 480 * j; }

// A non-zero pair count resets the first record of the pair and makes the second follow it; 1 and
// 2 act alike. The group goes in twos, with the even record reset and the odd one following it, so
// a group of 3 ends with a lone reset of record 2.
TEST(AttachmentRestart, ResetsThePairAndTheGroupInTwos) {
  Rows rows({game::kRestart});
  const u32 m = game::kMachine0;
  struct Case {
    u8 pair, group;
    std::vector<std::pair<u32, std::vector<u32>>> calls;  // callee, a0 (and a1 for followers)
    // Returns to the head of the group loop, one less than its passes: a group of 3 takes two
    // passes and counts 1, a group of 1 counts 0.
    size_t heads;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0, {}, 0},
      {1, 0, {{game::kAttachmentReset, {m + 0x2440}}, {game::kFollower, {m + 0x2620, m + 0x2440}}}, 0},
      {0, 1, {{game::kAttachmentReset, {G(0)}}}, 0},
      {2, 3,
       {{game::kAttachmentReset, {m + 0x2440}}, {game::kFollower, {m + 0x2620, m + 0x2440}},
        {game::kAttachmentReset, {G(0)}}, {game::kFollower, {G(1), G(0)}},
        {game::kAttachmentReset, {G(2)}}},
       1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int{k.pair} << " " << int{k.group});
    StandIns s;
    AddAll(s, {game::kAttachmentReset, game::kFollower});
    Put8(m + 0xDA2, k.pair);
    Put8(m + 0xDA1, k.group);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {m});
    CallGuest(ctx, game::kRestart);
    ASSERT_EQ(s.Order().size(), k.calls.size());
    // The order list is shared by all callees, but the recorded calls are kept per callee. Two
    // cursors, 0 for resets and 1 for followers, match each step with its own record.
    std::vector<size_t> next(2, 0);
    for (size_t i = 0; i < k.calls.size(); ++i) {
      const u32 callee = k.calls[i].first;
      EXPECT_EQ(s.Order()[i], callee) << i;
      const RecordedCall& c = s.Calls(callee)[next[callee == game::kFollower]++];
      // Compares just the registers a case lists. A reset has no second argument to check, a
      // follower has its leader there.
      for (size_t a = 0; a < k.calls[i].second.size(); ++a)
        EXPECT_EQ(c.Arg(static_cast<int>(a)), k.calls[i].second[a]) << i;
    }
    EXPECT_EQ(heads.Count(0x0013A720), k.heads);
  }
}

// The update's machine: ground kind 2 and level kind 5 under the body, sound channel 1 data.
void UpdateMachine(u8 pair, u8 group) {
  const u32 m = game::kMachine0;
  Put8(m + 0xDA2, pair);
  Put8(m + 0xDA1, group);
  Put32(m + 0xC44, kBody);
  Put8(kBody + 0x11A, 2);
  Put8(kBody + 0x11B, 5);
  Put8(m + 0x18, 0x33);
  // The first value is not above the second, so the update picks ground kind 2 and passes 1.0 on.
  // The mode 3 test reverses the two to get level kind 5.
  PutF32(m + 0xAC, 1.0f);
  PutF32(m + 0xB0, 2.0f);
  // Sound data for channel 1: the volume scale 101, the level call's float 7, and the pitch ends
  // 10 and 13, whose difference of 3 scales the pitch.
  Put32(0x0042993C, 101);
  Put32(0x0042996C, 7);
  Put32(0x00429970, 10);
  Put32(0x00429974, 13);
  PutF32(0x0043DA04, 0.25f);
  PutF32(game::kTurnBounds, 0.25f);
}

void UpdateStandIns(StandIns& s) {
  AddAll(s, {game::kLeadUpdate, game::kFollower, game::kGlowEntry, game::kChannelLevel, game::kSetVoiceParam,
             game::kProduct});
  s.Add(game::kEmitters);
  // The emitter list lies in the update's own stack frame, so it has to be copied while the call
  // is being made. The 32 bytes hold eight addresses, and the longest list here has three.
  s.Capture(game::kEmitters, {StandIns::AtRegister(lifted::kA3, 32)});
}

// Reads n little-endian words from a captured window, which must hold at least 4 * n bytes. With n
// = 0 the result is empty, which matches a case with no emitters.
std::vector<u32> Words(const std::vector<u8>& b, size_t n) {
  std::vector<u32> w;
  for (size_t i = 0; i < 4 * n; i += 4)
    w.push_back(u32{b[i]} | u32{b[i + 1]} << 8 | u32{b[i + 2]} << 16 | u32{b[i + 3]} << 24);
  return w;
}

// The group's leads are updated before the pair's. A group lead gets state bit 0x2 as its flag and
// the pair's lead gets bit 0x1, so state 3 with both present gives {2, 1}.
TEST(AttachmentUpdate, UpdatesEveryAttachmentAndListsTheDrivenEmitters) {
  Rows rows({game::kAttachmentUpdate});
  const u32 m = game::kMachine0;
  struct Case {
    const char* name;
    u8 pair, group;
    u16 state;
    std::vector<u32> lead_flags;  // a1 of the lead updates, in order
    // Addresses of the matrices at +0x50 of the records. The group is listed when bit 0x2 or bit
    // 0x2000 is set, but when the pair is on its two matrices take the group's place.
    std::vector<u32> list;
    size_t heads;
  };
  const std::vector<Case> cases = {
      {"nothing", 0, 0, 0x0003, {}, {}, 0},
      {"group of 3 on bit 0x2", 0, 3, 0x0002, {2, 2}, {G(0) + 0x50, G(1) + 0x50, G(2) + 0x50}, 1},
      {"group listed on bit 0x2000 alone", 0, 1, 0x2000, {0}, {G(0) + 0x50}, 0},
      {"group off: not listed", 0, 2, 0x0001, {0}, {}, 0},
      {"pair on: only its two matrices", 1, 2, 0x0003, {2, 1}, {m + 0x2490, m + 0x2670}, 0},
      {"pair off", 1, 0, 0x0002, {0}, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    UpdateStandIns(s);
    UpdateMachine(k.pair, k.group);
    Put16(m + 0x16, k.state);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {m, k.state});
    CallGuest(ctx, game::kAttachmentUpdate);
    std::vector<u32> flags;
    for (const RecordedCall& c : s.Calls(game::kLeadUpdate)) flags.push_back(static_cast<u32>(c.Arg(1)));
    EXPECT_EQ(flags, k.lead_flags);
    // Integer division leaves out an unpaired last record: a group of 3 has one follower, and a
    // group of 2 together with the pair has two.
    const size_t followers = k.group / 2 + (k.pair != 0 ? 1 : 0);
    EXPECT_EQ(s.Calls(game::kFollower).size(), followers);
    ASSERT_EQ(s.Calls(game::kGlowEntry).size(), 1u);
    EXPECT_EQ(s.Calls(game::kGlowEntry)[0].Arg(0), m);
    ASSERT_EQ(s.Calls(game::kEmitters).size(), 1u);
    const RecordedCall& e = s.Calls(game::kEmitters)[0];
    EXPECT_EQ(e.Arg(0), m);
    EXPECT_EQ(e.Arg(1), 2u) << "A not above B: the ground";
    EXPECT_EQ(e.Arg(2), k.list.size());
    // The list starts 128 bytes into the frame, just above the two 64-byte matrices that mode 3
    // builds at sp and sp + 64.
    EXPECT_EQ(e.Arg(3), e.Sp() + 128);
    EXPECT_EQ(e.Arg(4), 0x33u);
    EXPECT_EQ(e.fpr[1], Bits(1.0f));
    EXPECT_EQ(Words(e.windows[0], k.list.size()), k.list);
    EXPECT_EQ(heads.Count(0x0013A7D0), k.heads);
    EXPECT_TRUE(CallsInclude(s, {game::kGlowEntry, game::kChannelLevel, game::kSetVoiceParam, game::kEmitters}));
  }
}

TEST(AttachmentUpdate, IntensityDrivesSoundChannelOne) {
  Rows rows({game::kAttachmentUpdate});
  const u32 m = game::kMachine0;
  // The intensity is the stored value over 128: 64 gives 0.5 and 192 gives 1.5. A pair at 16 gives
  // 0.125, which is too weak, so half the group's 1.5 is used: 0.75, volume trunc(75.75) = 75,
  // pitch 10 + trunc(2.25) = 12. An intensity above 1 is not cut back, since 1.5 takes the pitch
  // to 14, past the upper end of 13.
  struct Case {
    const char* name;
    u8 pair, group;
    float pair_i, group_i;
    u16 state;
    u32 volume, pitch;
    float intensity;
  };
  // Volume trunc(I * 101), pitch 10 + trunc(I * 3).
  const std::vector<Case> cases = {
      {"nothing", 0, 0, 64, 192, 0, 0, 10, 0.0f},
      {"least intensity under 0x2000", 0, 0, 64, 192, 0x2000, 25, 10, 0.25f},
      {"pair at the threshold or above", 1, 1, 64, 192, 0, 50, 11, 0.5f},
      {"weak pair: half the group", 1, 1, 16, 192, 0, 75, 12, 0.75f},
      {"group alone: its full value", 0, 1, 64, 192, 0, 151, 14, 1.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    UpdateStandIns(s);
    UpdateMachine(k.pair, k.group);
    // Both values sit at +0x11C of a lead record, the pair's and the group's. They are filled in
    // even when the counts are 0, and the first case shows that an absent attachment's value is
    // ignored.
    PutF32(m + 0x255C, k.pair_i);
    PutF32(m + 0x2CDC, k.group_i);
    Put16(m + 0x16, k.state);
    Context ctx = NewGuestContext();
    // The a1 flags are 0 here, so the least intensity of the 0x2000 case has to come from the
    // state word at +0x16.
    SetArgs(ctx, {m, 0});
    CallGuest(ctx, game::kAttachmentUpdate);
    ASSERT_EQ(s.Calls(game::kChannelLevel).size(), 1u);
    EXPECT_EQ(s.Calls(game::kChannelLevel)[0].Arg(1), 1u);
    EXPECT_EQ(s.Calls(game::kChannelLevel)[0].Arg(2), k.volume);
    // The integer 7 stored by the set-up must arrive converted to a float, not as raw bits.
    EXPECT_EQ(s.Calls(game::kChannelLevel)[0].fpr[0], Bits(7.0f));
    ASSERT_EQ(s.Calls(game::kSetVoiceParam).size(), 1u);
    EXPECT_EQ(s.Calls(game::kSetVoiceParam)[0].Arg(1), 1u);
    EXPECT_EQ(s.Calls(game::kSetVoiceParam)[0].Arg(2), k.pitch);
    EXPECT_EQ(s.Calls(game::kEmitters)[0].fpr[0], Bits(k.intensity));
  }
}

// In mode 3 the emitters are matrices built from two 80-byte machine records, and the attachments
// no longer supply the list. They still decide the sound, so the two intensities part ways: the
// emitters get 1.0 while channel 1 works from 64 / 128 = 0.5.
TEST(AttachmentUpdate, ModeThreeUsesTheEmitterRecordsAndTheSecondLevel) {
  Rows rows({game::kAttachmentUpdate});
  StandIns s;
  UpdateStandIns(s);
  const u32 m = game::kMachine0;
  UpdateMachine(1, 0);
  PutF32(m + 0x255C, 64);
  Put16(m + 0xD0, 3);
  // The word at +0x40 of each record points to its parent matrix, which the product takes ahead of
  // the record's own matrix.
  Put32(m + 0x1350 + 0x40, 0x01000100);
  Put32(m + 0x13A0 + 0x40, 0x01000200);
  PutF32(m + 0xAC, 3.0f);
  PutF32(m + 0xB0, 2.0f);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {m, 1});
  CallGuest(ctx, game::kAttachmentUpdate);
  ASSERT_EQ(s.Calls(game::kProduct).size(), 2u);
  const RecordedCall& e = s.Calls(game::kEmitters)[0];
  const u32 sp = e.Sp();
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(s.Calls(game::kProduct)[i].Arg(0), sp + 64 * i);
    EXPECT_EQ(s.Calls(game::kProduct)[i].Arg(1), 0x01000100u + 0x100 * i);
    EXPECT_EQ(s.Calls(game::kProduct)[i].Arg(2), m + 0x1350 + 80 * i);
  }
  // The list names the products on the stack and not the pair's matrices, although the pair is on.
  EXPECT_EQ(Words(e.windows[0], 2), (std::vector<u32>{sp, sp + 64}));
  EXPECT_EQ(e.Arg(2), 2u);
  EXPECT_EQ(e.Arg(1), 5u) << "A above B: the second level";
  EXPECT_EQ(e.fpr[0], Bits(1.0f));
  EXPECT_EQ(e.fpr[1], Bits(2.0f));
  EXPECT_EQ(s.Calls(game::kChannelLevel)[0].Arg(2), 50u) << "channel 1 keeps the attachments' value";
  EXPECT_EQ(heads.Count(0x0013A980), 1u);
}

// ---- the hub ----

void HubMachine() {
  // Sets the values that the hub cases start from. A case that needs another ground, limit or
  // height must write it after this call.
  const u32 m = game::kMachine0;
  Put32(m + 0xC44, kBody);
  Put8(kBody + 0x11A, 0);
  PutF32(m + 0x54, 1.0f);
  PutF32(m + 0xAC, 1.0f);
  PutF32(0x0043DA00, 0.5f);
  // The length is exact: 9 + 16 + 144 = 169, whose root is 13. The speed comparison can therefore
  // be tested at equality, where a limit of 13 must not start the level effect and 12 must.
  PutVec(m + 0x90, {3, 4, 12});  // speed 13
  PutF32(0x0043D9FC, 12.0f);
  Put32(0x00429914, 90);
  Put32(0x00429944, 3);
}

TEST(EffectsHub, RunsTheEffectsInTheirOrder) {
  Rows rows({kHub});
  // s is the state word of this frame and p that of the frame before. Bits 0x1 and 0x200 act when
  // they come on, so having them in p as well silences them. Bit 0x400 works the other way: set in
  // this frame alone, it does not bring effect 49.
  struct Case {
    const char* name;
    u16 s, p;
    u8 gate, ground;
    float speed_limit, y;
    std::vector<u32> order;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"quiet frame", 0, 0, 0, 1, 12, 1,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kPartEffects}},
      {"gate byte 2", 0, 0, 2, 1, 12, 1, {game::kAttachmentUpdate, game::kSecondPair, game::kPartEffects}},
      {"bit 0x1 comes on", 0x1, 0, 0, 1, 12, 1,
       {game::kRestart, game::kSoundAt, game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair,
        game::kPartEffects}},
      {"bit 0x1 stays on", 0x1, 0x1, 0, 1, 12, 1,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kPartEffects}},
      {"bit 0x200 comes on, fast", 0x200, 0, 0, 1, 12, 1,
       {game::kLevelEntry, game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kPartEffects}},
      {"bit 0x200, speed at the limit", 0x200, 0, 0, 1, 13, 1,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kPartEffects}},
      {"bit 0x200 stays on", 0x200, 0x200, 0, 1, 12, 1,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kPartEffects}},
      {"contact 0x80 wins", 0x1980, 0, 0, 1, 12, 1,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kContactObjectsKind5, game::kPartEffects}},
      {"contact 0x1800", 0x1800, 0, 0, 1, 12, 1,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kAllPoints, game::kPartEffects}},
      {"ground marks", 0x4, 0, 0, 0, 12, 1.0f,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kFootprint, game::kFootprint,
        game::kPartEffects}},
      {"ground marks: not bare ground", 0x4, 0, 0, 1, 12, 1.0f,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kPartEffects}},
      {"ground marks: y at the margin", 0x4, 0, 0, 0, 12, 0.5f,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kPartEffects}},
      {"bit 0x400 of the previous word", 0x400, 0x400, 0, 1, 12, 1,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kPartEffects, game::kEffect49}},
      {"bit 0x400 of this frame only", 0x400, 0, 0, 1, 12, 1,
       {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kPartEffects}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddAll(s, {game::kLevelEntry, game::kRestart, game::kSoundAt, game::kAttachmentUpdate, game::kFirstPair,
               game::kSecondPair, game::kContactObjectsKind5, game::kAllPoints, game::kFootprint, game::kPartEffects,
               game::kEffect49, game::kSpawn});
    HubMachine();
    const u32 m = game::kMachine0;
    Put8(m + 0x1861, k.gate);
    Put8(kBody + 0x11A, k.ground);
    PutF32(0x0043D9FC, k.speed_limit);
    PutF32(m + 0x54, k.y);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m, k.s, k.p});
    CallGuest(ctx, kHub);
    // The whole order is compared, so an extra effect fails as surely as a missing one. A failure
    // has to stop here, since the checks below index into calls that may not have happened.
    ASSERT_EQ(s.Order(), k.order);
    // Each written call at a site of its own (the square root's first), in the order of the
    // routine: the two footprints have two, each contact routine one for its two choices.
    const std::map<u32, u32> site_of = {{game::kLevelEntry, 1},          {game::kRestart, 2},   {game::kSoundAt, 3},
                                        {game::kAttachmentUpdate, 4},    {game::kFirstPair, 5}, {game::kSecondPair, 6},
                                        {game::kContactObjectsKind5, 7}, {game::kAllPoints, 8}, {game::kFootprint, 9},
                                        {game::kPartEffects, 11},        {game::kEffect49, 12}};
    // Site n returns to kHub + 16 + 8 * n, so a quiet frame, with sites 4, 5, 6 and 11, gives
    // offsets 48, 56, 64 and 104. This ties each call to its place in the routine as well as to
    // its callee.
    std::vector<u32> want_returns;
    u32 footprints = 0;
    for (u32 a : k.order) {
      // The counter moves only for footprints, which sends the first to site 9 and the second to
      // site 10.
      const u32 n = site_of.at(a) + (a == game::kFootprint ? footprints++ : 0);
      want_returns.push_back(kHub + 16 + 8 * n);
    }
    EXPECT_EQ(ReturnAddresses(s), want_returns);
    // These two receive the whole state word, unlike the pair routines, which get masked bits.
    for (u32 a : {game::kAttachmentUpdate, game::kPartEffects}) {
      EXPECT_EQ(s.Calls(a)[0].Arg(0), m);
      EXPECT_EQ(s.Calls(a)[0].Arg(1), k.s);
    }
    if (!s.Calls(game::kSoundAt).empty()) {
      const RecordedCall& snd = s.Calls(game::kSoundAt)[0];
      EXPECT_EQ(snd.Arg(1), 2u);
      EXPECT_EQ(snd.Arg(2), 90u);
      EXPECT_EQ(snd.fpr[0], Bits(3.0f));
    }
    if (!s.Calls(game::kContactObjectsKind5).empty()) {
      EXPECT_EQ(s.Calls(game::kContactObjectsKind5)[0].Arg(1), 0u);
    }
    if (!s.Calls(game::kAllPoints).empty()) {
      EXPECT_EQ(s.Calls(game::kAllPoints)[0].Arg(1), 3u);
    }
    if (s.Calls(game::kFootprint).size() == 2) {
      EXPECT_EQ(s.Calls(game::kFootprint)[0].Arg(1), m + 0xFE0);
      EXPECT_EQ(s.Calls(game::kFootprint)[1].Arg(1), m + 0x1030);
    }
  }
}

// The pair routines receive their bit in place, not shifted down to 1. One contact effect runs per
// frame, chosen in the order 0x80, 0x100, 0x800, 0x1000: 0x1160 holds both 0x100 and 0x1000, and
// the former wins with a1 = 1.
TEST(EffectsHub, PassesTheMaskedPairBitsAndTheSecondContactChoices) {
  Rows rows({kHub});
  struct Case {
    u16 s;
    u32 first, second;
    u32 contact, a1;
  };
  for (const Case& k :
       std::vector<Case>{{0x1160, 0x40, 0x20, game::kContactObjectsKind5, 1}, {0x1000, 0, 0, game::kAllPoints, 4}}) {
    StandIns s;
    AddAll(s, {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kContactObjectsKind5,
               game::kAllPoints, game::kPartEffects});
    HubMachine();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, k.s, 0});
    CallGuest(ctx, kHub);
    EXPECT_EQ(s.Calls(game::kFirstPair)[0].Arg(1), k.first);
    EXPECT_EQ(s.Calls(game::kSecondPair)[0].Arg(1), k.second);
    ASSERT_EQ(s.Calls(k.contact).size(), 1u);
    EXPECT_EQ(s.Calls(k.contact)[0].Arg(1), k.a1);
  }
}

// The countdown is reduced in 16 bits first, and a negative result then becomes 0. 0x8001 turns
// into 0x8000, which is negative, and ends at 0; 0x8000 wraps to 0x7FFF, which is positive, and
// stays. The spawn depends on the signed object count being above 0, so -1 spawns nothing.
TEST(EffectsHub, CountsDownAndSpawnsObject238) {
  Rows rows({kHub});
  struct Case {
    u16 countdown, after;
    i16 objects;
    bool spawns;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, false}, {1, 0, -1, false}, {5, 4, 1, true}, {0x8001, 0, 0, false}, {0x8000, 0x7FFF, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.countdown);
    StandIns s;
    AddAll(s, {game::kAttachmentUpdate, game::kFirstPair, game::kSecondPair, game::kPartEffects});
    s.Add(game::kSpawn);
    // The captured bytes at sp + 80 lie 64 bytes into the block at sp + 16 that is passed as the
    // first stack argument. They are taken during the call because the block belongs to the hub's
    // frame.
    s.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kSp, 8, 80)});
    HubMachine();
    const u32 m = game::kMachine0;
    Put16(m + 0xCAA, k.countdown);
    Put16(m + 0xC8C, static_cast<u16>(k.objects));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m, 0, 0});
    CallGuest(ctx, kHub);
    EXPECT_EQ(Get16(m + 0xCAA), k.after);
    ASSERT_EQ(s.Calls(game::kSpawn).size(), k.spawns ? 1u : 0u);
    if (!k.spawns) continue;
    const RecordedCall& sp = s.Calls(game::kSpawn)[0];
    EXPECT_EQ(sp.Arg(0), 238u);
    for (int a = 1; a < 8; ++a) EXPECT_EQ(sp.Arg(a), 0u) << a;
    EXPECT_EQ(sp.Word(0), sp.Sp() + 16);
    EXPECT_EQ(sp.windows[0], (std::vector<u8>{0x00, 0x00, 0x00, 0x01, 0, 0, 0, 0})) << "body address, then 0.0";
  }
}

}  // namespace
