// Tests of the attachment profiles, rotating sets and holders (generated/guest/lifted_003/
// 0014b1d8.cpp): profiles from descriptor rows or the templates at the type edges, pairs that fall
// back whole to their template, the set's creation order, frame, mirror and placement chains, and
// the holders' spawn periods and counting.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kPair = 0x0014B708;
constexpr u32 kColours = 0x0014B7E0, kSetCreate = 0x0014B818;
constexpr u32 kHolderCreate = 0x0014BB50;
constexpr u32 kHolderSpawnCreate = 0x0014BBF0, kEmpty = 0x0014BD40;
// The regions lie far enough apart that the 480 bytes of a set, the 128 of a holder and a 64-byte
// matrix do not meet. A set has a 24-byte header, then four 112-byte instances at +32, +144, +256
// and +368. A holder keeps one instance at +16, so that instance's effect pointer (+8) is holder
// +24 and its matrix (+48) is holder +64.
constexpr u32 kTable = 0x00700000, kDest = 0x00600000, kSet = 0x00610000, kHolder = 0x00620000;
constexpr u32 kParent = 0x00630000, kLocal = 0x00630100, kEffect = 0x00640000;

// Descriptor rows are 256 bytes apart and row 0 sits at the table itself. There is no range check
// here: type 256 gives kTable + 0x10000, which is why the range tests can lay data there and see
// it ignored.
u32 RowAt(u32 t) { return kTable + 256 * t; }

// Stands in for the quadword copy, a0 being the destination and a1 the source. Both addresses lose
// their low four bits, as the EE's quadword loads and stores do, so a misaligned pointer lands on
// the 16-byte block below it.
void VecCopy(Context& c) {
  const u32 to = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, from = static_cast<u32>(c.gpr[lifted::kA1]) & ~15u;
  for (u32 i = 0; i < 16; i += 4) Put32(to + i, Get32(from + i));
}

// Every byte of row t distinct: byte i of the row is (t * 7 + i) & 0xFF; u16 +12 = 0xFFFF.
void PutRow(u32 t) {
  // The 256 consecutive values make a wrong offset within a row visible, and the step of 7 makes
  // neighbouring rows differ at the same offset: byte 0 is 7 in row 1 and 14 in row 2.
  for (u32 i = 0; i < 256; ++i) Put8(RowAt(t) + i, static_cast<u8>(t * 7 + i));
  // This must follow the fill, since it overwrites two of its bytes. With the top bit set, a
  // sign-extending load would give 0xFFFFFFFF where ProfileFrom expects 0x0000FFFF.
  Put16(RowAt(t) + 12, 0xFFFF);
}
// One fill covers two adjoining templates: the 176-byte pair template at 0x003C8F70 and the
// 80-byte single profile at 0x003C9020, which is 0x003C8F70 + 176. The 256 bytes are all distinct,
// so the single template starts with 0x30 and cannot be mistaken for the start of the pair's,
// 0x80.
void PutTemplates() {
  for (u32 i = 0; i < 176 + 80; ++i) Put8(0x003C8F70 + i, static_cast<u8>(0x80 + i));
}

// The profile row t gives, field by field as the profile's table lays it out.
std::vector<u8> ProfileFrom(u32 t) {
  // Builds the expected 80 bytes from guest memory, so PutRow(t) has to run first. Row order and
  // profile order differ: row +96 goes to profile +48 and row +112 to +32, while row +48 goes
  // last, to +64.
  std::vector<u8> p(80);
  auto take = [&](u32 to, u32 from, u32 n) {
    for (u32 i = 0; i < n; ++i) p[to + i] = Get8(RowAt(t) + from + i);
  };
  take(0, 32, 12);
  p[12] = 0xFF, p[13] = 0xFF, p[14] = 0, p[15] = 0;  // 0xFFFF zero-extended: 65535
  take(16, 80, 16);
  take(48, 96, 16);
  take(32, 112, 16);
  take(64, 48, 16);
  return p;
}

// Types 1 to 255 select a row; the others get the single template and a zero result. The value
// 0xFFFFFFFF guards the width of the range check, because its low byte alone would pass as row
// 255.
TEST(AttachmentProfile, FromRowOrTemplateAtTheTypeEdges) {
  for (u32 t : {0u, 1u, 255u, 256u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(t);
    GuestTable table;
    AddGameRow(table, game::kProfile);
    AddGameRow(table, game::kCopyProfileTemplate);
    table.Register();
    Put32(game::kDescriptorWord, kTable);
    PutTemplates();
    for (u32 r : {1u, 255u}) PutRow(r);
    // Sixteen bytes more than a profile are filled with 0xCD, so that a copy running past byte 79
    // shows in the check of +80.
    Poison(kDest, 96);
    StandIns s;
    s.Add(game::kCopyQuadword, VecCopy);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kDest, t});
    CallGuest(ctx, game::kProfile, Returns::kWord);
    const bool row = t == 1 || t == 255;
    EXPECT_EQ(ctx.gpr[lifted::kV0], row ? Arg32(RowAt(t)) : 0u);
    EXPECT_EQ(GetBytes(kDest, 80), row ? ProfileFrom(t) : GetBytes(0x003C9020, 80));
    EXPECT_EQ(Get32(kDest + 80), 0xCDCDCDCDu) << "nothing past the 80 bytes";
    EXPECT_EQ(s.Calls(game::kCopyQuadword).size(), row ? 3u : 0u);
  }
}

// A pair for type t is built from rows t and t + 1 and takes 176 bytes: a 16-byte head and two
// 80-byte profiles at +16 and +96. If either row is out of range, the whole block must come from
// the pair template, with nothing left over from the half that was found.
TEST(AttachmentProfile, PairWholeFromRowsOrWholeTemplate) {
  // The two failing cases cover both halves: for 255 the first profile resolves and the second
  // does not, for 0 the first fails although row 1 is there for the second.
  struct Case {
    u32 t;
    std::vector<u32> rows;  // rows present (the others read as none through the type range)
    bool whole;
  } cases[] = {
      {1, {1, 2}, true},
      {255, {255}, false},  // needs row 256, which no type reaches
      {0, {1}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.t);
    GuestTable table;
    for (u32 a : {kPair, game::kProfile, game::kCopyProfileTemplate, game::kCopyPairTemplate}) AddGameRow(table, a);
    table.Register();
    Put32(game::kDescriptorWord, kTable);
    PutTemplates();
    for (u32 r : k.rows) PutRow(r);
    Poison(kDest, 192);
    StandIns s;
    s.Add(game::kCopyQuadword, VecCopy);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kDest, k.t});
    CallGuest(ctx, kPair, Returns::kWord);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.whole ? 1u : 0u);
    if (k.whole) {
      // The head takes one word from +128 of each row. With the fill of PutRow these are
      // 0x8A898887 for row 1 and 0x91908F8E for row 2, so swapped rows would show. Set creation
      // later reads these two words as the spin rates.
      EXPECT_EQ(Get32(kDest + 0), Get32(RowAt(1) + 128));
      EXPECT_EQ(Get32(kDest + 4), Get32(RowAt(2) + 128));
      EXPECT_EQ(Get64(kDest + 8), 0xCDCDCDCDCDCDCDCDu) << "bytes 8-15 not written";
      EXPECT_EQ(GetBytes(kDest + 16, 80), ProfileFrom(1));
      EXPECT_EQ(GetBytes(kDest + 96, 80), ProfileFrom(2));
    } else {
      // Here bytes 8-15 are written too, since the template is copied as one block of 176 bytes.
      EXPECT_EQ(GetBytes(kDest, 176), GetBytes(0x003C8F70, 176));
    }
    EXPECT_EQ(Get32(kDest + 176), 0xCDCDCDCDu);
  }
}

// Within the pair block the colours are the first 12 bytes of each profile, at +16 and +96. The
// kind word right behind them, at +28 and +108, has to survive, as do the head and the scale
// targets.
TEST(AttachmentProfile, ColourCopyTakesOnlyTheSixColourWords) {
  GuestTable table;
  AddGameRow(table, kColours);
  table.Register();
  for (u32 i = 0; i < 176; ++i) Put8(kTable + i, static_cast<u8>(i));
  Poison(kDest, 176);
  // Taken after the poison and before the call, so the comparison sees just what the routine
  // wrote.
  MemorySnapshot snap({{kDest, 176}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kDest, kTable});
  CallGuest(ctx, kColours);
  EXPECT_EQ(GetBytes(kDest + 16, 12), GetBytes(kTable + 16, 12));
  EXPECT_EQ(GetBytes(kDest + 96, 12), GetBytes(kTable + 96, 12));
  EXPECT_EQ(snap.ChangesOutside({{kDest + 16, 12}, {kDest + 96, 12}}), "");
}

TEST(AttachmentSet, CreateFillsHeaderAndMakesInstancesInOrder) {
  GuestTable table;
  AddGameRow(table, kSetCreate);
  table.Register();
  PutRecord(kTable, {F32(0, 0.25f), F32(4, -0.5f)});
  Poison(kSet, 480);
  StandIns s;
  s.Add(game::kProduct);
  s.Add(game::kCreateInstance);
  s.Add(game::kMatrixCopy);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSet, kTable, kParent, kLocal});
  CallGuest(ctx, kSetCreate);
  EXPECT_EQ(Get32(kSet + 0), 0u);
  EXPECT_EQ(Get32(kSet + 4), 0u);
  EXPECT_EQ(Get32(kSet + 8), Bits(0.25f));
  EXPECT_EQ(Get32(kSet + 12), Bits(-0.5f));
  EXPECT_EQ(Get32(kSet + 16), kParent);
  EXPECT_EQ(Get32(kSet + 20), kLocal);
  const auto& prod = s.Calls(game::kProduct)[0];
  EXPECT_EQ(prod.Arg(1), Arg32(kParent));
  EXPECT_EQ(prod.Arg(2), Arg32(kLocal));
  // The product's destination is a temporary chosen by the routine; its address is kept because
  // the four matrix copies below must all read from it.
  const u64 t = prod.Arg(0);
  // The matrix copies have to come after the creations, because creating an instance writes the
  // base matrix to its +48 and would undo the placement.
  ASSERT_TRUE(
      CallsAre(s, {game::kProduct, game::kCreateInstance, game::kCreateInstance, game::kMatrixCopy, game::kMatrixCopy,
                   game::kCreateInstance, game::kCreateInstance, game::kMatrixCopy, game::kMatrixCopy}));
  // Instances in creation order, with the profile for each below: the pair at +256 and +368 uses
  // the second profile (+96), the pair at +32 and +144 the first (+16).
  const u32 inst[] = {256, 32, 368, 144};
  const u32 prof[] = {96, 16, 96, 16};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.Calls(game::kCreateInstance)[i].Arg(0), Arg32(kSet + inst[i]));
    EXPECT_EQ(s.Calls(game::kCreateInstance)[i].Arg(1), Arg32(kTable + prof[i]));
    EXPECT_EQ(s.Calls(game::kMatrixCopy)[i].Arg(0), Arg32(kSet + inst[i] + 48));
    EXPECT_EQ(s.Calls(game::kMatrixCopy)[i].Arg(1), t);
  }
  EXPECT_EQ(Get64(kSet + 24), 0xCDCDCDCDCDCDCDCDu);
}

// Runs three set routines with their callees replaced, so what is compared is the call order, the
// pointers passed and the angles kept in the header.
TEST(AttachmentSet, RestartFrameAndMirrorCallChains) {
  // One expected call. The arguments are not compared for the angle step, and a1 is not compared
  // for the reset, so the zeros there are fillers.
  struct Call {
    u32 routine, a0, a1;
  };
  // The a1 given to the routine is the active flag for the frame update and the source set for the
  // mirror; the reset takes no account of it in these checks.
  struct Case {
    u32 routine;
    u32 a1;
    std::vector<Call> want;
  } cases[] = {
      // clang-format off
      {game::kAttachmentReset, 0,
       {{game::kReset, kSet + 256, 0}, {game::kCopyLook, kSet + 368, kSet + 256}, {game::kReset, kSet + 32, 0},
        {game::kCopyLook, kSet + 144, kSet + 32}}},
      {game::kLeadUpdate, 5,
       {{game::kWrappedSum, 0, 0}, {game::kWrappedSum, 0, 0}, {game::kAdvance, kSet + 32, 5},
        {game::kCopyLook, kSet + 144, kSet + 32},
                      {game::kAdvance, kSet + 256, 5}, {game::kCopyLook, kSet + 368, kSet + 256},
        {game::kPlacePair, kSet, kSet + 32}, {game::kPlacePair, kSet, kSet + 256}}},
      {game::kFollower, kDest,
       {{game::kCopyLook, kSet + 32, kDest + 32}, {game::kCopyLook, kSet + 144, kDest + 144},
        {game::kCopyLook, kSet + 256, kDest + 256},
                        {game::kCopyLook, kSet + 368, kDest + 368}, {game::kPlacePair, kSet, kSet + 32},
        {game::kPlacePair, kSet, kSet + 256}}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    PutRecord(kSet, {F32(0, 1.0f), F32(4, -2.0f), F32(8, 0.5f), F32(12, 0.25f)});
    PutRecord(kDest, {F32(0, 3.0f), F32(4, -0.0f)});
    StandIns s;
    int step = 0;
    // The first call answers for the angle at +0 and the second for the one at +4. The replies
    // equal the plain sums, 1.0 + 0.5 = 1.5 and -2.0 + 0.25 = -1.75, so no wrap is involved.
    s.Add(game::kWrappedSum, [&](Context& c) { c.fpr[0] = Bits(step++ == 0 ? 1.5f : -1.75f); });
    for (u32 r : {game::kReset, game::kCopyLook, game::kAdvance, game::kPlacePair}) s.Add(r);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kSet, k.a1});
    CallGuest(ctx, k.routine);
    ASSERT_EQ(s.Order().size(), k.want.size());
    for (size_t i = 0; i < k.want.size(); ++i) {
      EXPECT_EQ(s.Order()[i], k.want[i].routine) << i;
      const auto& calls = s.Calls(k.want[i].routine);
      size_t j = 0;
      // Calls are recorded per routine, so the position in the overall order is turned into an
      // index by counting earlier calls of the same routine. In the frame update, step 5 is a look
      // copy with one before it at step 3, which gives j = 1.
      for (size_t m = 0; m < i; ++m) j += s.Order()[m] == k.want[i].routine;
      if (k.want[i].routine == game::kWrappedSum) continue;
      EXPECT_EQ(calls[j].Arg(0), Arg32(k.want[i].a0)) << i;
      if (k.want[i].routine != game::kReset) {
        EXPECT_EQ(calls[j].Arg(1), Arg32(k.want[i].a1)) << i;
      }
    }
    // The new angles must be stored in the header and also be the ones passed to the placement of
    // the same frame; passing the old ones would leave the picture a frame behind.
    if (k.routine == game::kLeadUpdate) {
      const auto& steps = s.Calls(game::kWrappedSum);
      EXPECT_EQ(steps[0].fpr[0], Bits(1.0f));
      EXPECT_EQ(steps[0].fpr[1], Bits(0.5f));
      EXPECT_EQ(steps[1].fpr[0], Bits(-2.0f));
      EXPECT_EQ(steps[1].fpr[1], Bits(0.25f));
      EXPECT_EQ(Get32(kSet + 0), Bits(1.5f));
      EXPECT_EQ(Get32(kSet + 4), Bits(-1.75f));
      EXPECT_EQ(s.Calls(game::kPlacePair)[0].fpr[0], Bits(1.5f));
      EXPECT_EQ(s.Calls(game::kPlacePair)[1].fpr[0], Bits(-1.75f));
    }
    if (k.routine == game::kFollower) {
      // The mirror turns the opposite way: it stores the source's angles with the sign flipped,
      // 3.0 becoming -3.0 and -0.0 becoming +0.0. The comparison is on bits, so the sign of zero
      // counts.
      EXPECT_EQ(Get32(kSet + 0), Bits(-3.0f));
      EXPECT_EQ(Get32(kSet + 4), Bits(0.0f));
      EXPECT_EQ(Get32(kSet + 8), Bits(0.5f)) << "the mirror's own rates stay";
      EXPECT_EQ(s.Calls(game::kPlacePair)[0].fpr[0], Bits(-3.0f));
      EXPECT_EQ(s.Calls(game::kPlacePair)[1].fpr[0], Bits(0.0f));
    }
  }
}

// One angle places two neighbouring instances, the first turned by +angle and the one 112 bytes on
// by -angle. Each rotation starts afresh from the base matrix, so the second turn does not build
// on the first.
TEST(AttachmentSet, PlacePairTurnsBothWaysThroughLocalThenParent) {
  GuestTable table;
  AddGameRow(table, game::kPlacePair);
  table.Register();
  PutRecord(kSet, {U32(16, kParent), U32(20, kLocal)});
  StandIns s;
  for (u32 r : {game::kRotZ, game::kProduct, game::kPlace14B580}) s.Add(r);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSet, kSet + 256});
  SetFloatArg(ctx, 0, 0.75f);
  CallGuest(ctx, game::kPlacePair);
  ASSERT_TRUE(CallsAre(s, {game::kRotZ, game::kProduct, game::kProduct, game::kPlace14B580, game::kRotZ, game::kProduct,
                           game::kProduct, game::kPlace14B580}));
  for (size_t k = 0; k < 2; ++k) {
    const auto& rot = s.Calls(game::kRotZ)[k];
    EXPECT_EQ(rot.fpr[0], Bits(k == 0 ? 0.75f : -0.75f));
    EXPECT_EQ(rot.Arg(1), Arg32(0x002AC180));
    const u64 r = rot.Arg(0);
    // Two products belong to each half, hence the indices 2k and 2k + 1. The first multiplies
    // local into the rotation in place.
    const auto& p1 = s.Calls(game::kProduct)[2 * k];
    const auto& p2 = s.Calls(game::kProduct)[2 * k + 1];
    EXPECT_EQ(p1.Arg(0), r);
    EXPECT_EQ(p1.Arg(1), Arg32(kLocal));
    EXPECT_EQ(p1.Arg(2), r);
    EXPECT_EQ(p2.Arg(1), Arg32(kParent));
    EXPECT_EQ(p2.Arg(2), r);
    // The product with the parent goes to a separate temporary, and that one is what the placement
    // receives.
    EXPECT_NE(p2.Arg(0), r);
    const auto& pl = s.Calls(game::kPlace14B580)[k];
    EXPECT_EQ(pl.Arg(0), Arg32(kSet + 256 + 112 * static_cast<u32>(k)));
    EXPECT_EQ(pl.Arg(1), p2.Arg(0));
  }
}

// Both creators fill the same holder; the one with a spawn type also sets the period at +4 and the
// type at +6. The period is half the row's u16 at +8, rounded up, and an unusable type stores
// 0x7FFF and type 0 instead.
TEST(AttachmentHolder, CreateSetsSpawnFieldsOnlyWithSpawnType) {
  struct Case {
    u32 routine;
    u32 type;
    // Written to +8 of the row. The 0xFFFF case needs arithmetic wider than 16 bits: (0xFFFF + 1)
    // >> 1 is 0x8000, where a 16-bit sum would wrap to 0.
    u16 period_source;
    u16 period, spawn;  // expected +4, +6
  } cases[] = {
      // clang-format off
      {kHolderSpawnCreate, 3, 9, 5, 3},         // (9 + 1) >> 1
      {kHolderSpawnCreate, 0x10003, 2, 1, 3},   // low 16 bits; 2 gives period 1
      {kHolderSpawnCreate, 4, 0, 0, 4},         // period 0: spawns every active frame
      {kHolderSpawnCreate, 0, 9, 0x7FFF, 0},
      {kHolderSpawnCreate, 256, 9, 0x7FFF, 0},
      {kHolderSpawnCreate, 255, 0xFFFF, 0x7FFF + 1, 255},  // (0xFFFF + 1) >> 1 = 0x8000
      {kHolderCreate, 3, 9, 0xCDCD, 0xCDCD},    // leaves +4 and +6 as they were
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " " << k.type);
    for (u32 effect : {kEffect, 0u}) {
      GuestTable table;
      AddGameRow(table, k.routine);
      table.Register();
      Put32(game::kDescriptorWord, kTable);
      // The value is laid for types 0 and 256 as well, so the fallback there comes from the type
      // range and not from an empty row.
      Put16(RowAt(k.type & 0xFFFF) + 8, k.period_source);
      Poison(kHolder, 128);
      Poison(kEffect, 64);
      StandIns s;
      s.Add(game::kCreateInstance, [&](Context&) { Put32(kHolder + 24, effect); });
      Context ctx = NewGuestContext();
      if (k.routine == kHolderCreate) {
        SetArgs(ctx, {kHolder, kDest, kParent, kLocal});
      } else {
        // The spawn type is the second argument and moves the profile, parent and local pointers
        // one place along.
        SetArgs(ctx, {kHolder, k.type, kDest, kParent, kLocal});
      }
      MemorySnapshot snap({{kHolder, 128}, {kEffect, 64}});
      CallGuest(ctx, k.routine, Returns::kWord);
      ASSERT_TRUE(CallsAre(s, {game::kCreateInstance}));
      EXPECT_EQ(s.Calls(game::kCreateInstance)[0].Arg(0), Arg32(kHolder + 16));
      EXPECT_EQ(s.Calls(game::kCreateInstance)[0].Arg(1), Arg32(kDest));
      EXPECT_EQ(Get32(kHolder + 0), 0u);
      EXPECT_EQ(Get16(kHolder + 4), k.period);
      EXPECT_EQ(Get16(kHolder + 6), k.spawn);
      EXPECT_EQ(Get32(kHolder + 8), kParent);
      EXPECT_EQ(Get32(kHolder + 12), kLocal);
      EXPECT_EQ(ctx.gpr[lifted::kV0], Arg32(effect));
      // Byte 40 of a new effect is cleared. A zero pointer means no effect was made, so there is
      // nothing to clear and the creator returns 0.
      if (effect != 0) {
        EXPECT_EQ(Get8(kEffect + 40), 0);
      }
      EXPECT_EQ(snap.ChangesOutside({{kHolder, 16}, {kHolder + 24, 4}, {kEffect + 40, 1}}), "");
    }
  }
}

TEST(AttachmentHolder, RestartClearsTheCounterAndJumpsIntoTheReset) {
  GuestTable table;
  AddGameRow(table, game::kEffectReset);
  AddGameRow(table, kEmpty);
  table.Register();
  Put32(kHolder, 77);
  StandIns s;
  s.Add(game::kReset);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kHolder});
  CallGuest(ctx, game::kEffectReset);
  ASSERT_TRUE(CallsAre(s, {game::kReset}));
  EXPECT_EQ(s.Calls(game::kReset)[0].Arg(0), Arg32(kHolder + 16));
  // The return address is still the test's own, which shows a jump rather than a call: the reset
  // returns straight to the caller, and the counter has to be cleared before it.
  EXPECT_EQ(s.Calls(game::kReset)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(Get32(kHolder), 0u);
  Context e = NewGuestContext();
  MemorySnapshot snap({{kHolder, 128}});
  CallGuest(e, kEmpty);
  EXPECT_EQ(snap.Describe(), "");
}

// The counter lives in the holder, so it carries over between frames although each frame gets a
// new context. The second round makes the spawn return 0 and expects the same counts: a failed
// spawn still restarts the period.
TEST(AttachmentHolder, FramesAdvancePlaceAndSpawnEveryPeriod) {
  // Period 3, type 9: frames with flags 1, 1, 1, 0, 1, 1, 1; a spawn on the third active frame
  // in a row; an inactive frame restarts the count.
  for (u32 spawned : {kEffect, 0u}) {
    GuestTable table;
    AddGameRow(table, game::kPartEffectAlt);
    AddGameRow(table, game::kPartEffect);
    table.Register();
    PutRecord(kHolder, {U32(0, 0), U16(4, 3), U16(6, 9), U32(8, kParent), U32(12, kLocal)});
    // 0x85 has bit 0x40 clear and other bits set, so the expected 0xC5 proves that the bit is
    // added without disturbing the rest.
    Put8(kEffect + 12, 0x85);
    StandIns s;
    for (u32 r : {game::kAdvance, game::kProduct, game::kPlace14B580}) s.Add(r);
    s.Add(game::kEffectSpawn, StandIns::Returns(spawned));
    const u32 flags[] = {1, 1, 1, 0, 1, 1, 1};
    const u32 counter[] = {1, 2, 0, 0, 1, 2, 0};
    size_t spawns = 0;
    for (size_t f = 0; f < 7; ++f) {
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kHolder, flags[f]});
      CallGuest(ctx, game::kPartEffectAlt);
      EXPECT_EQ(Get32(kHolder), counter[f]) << f;
      spawns += f == 2 || f == 6;
      ASSERT_EQ(s.Calls(game::kEffectSpawn).size(), spawns) << f;
    }
    const auto& sp = s.Calls(game::kEffectSpawn)[0];
    EXPECT_EQ(sp.Arg(0), 9u);
    // Apart from the type, the seven other register arguments and both stack arguments must be
    // passed as zero.
    for (int i = 1; i < 8; ++i) EXPECT_EQ(sp.Arg(i), 0u) << i;
    EXPECT_EQ(sp.StackSlot(0), 0u);
    EXPECT_EQ(sp.StackSlot(1), 0u);
    if (spawned != 0) {
      // The effect is given the address of the holder's instance matrix (16 + 48 = 64), not a
      // copy, so later placements of the holder change what it points at.
      EXPECT_EQ(Get32(kEffect + 32), kHolder + 64);
      EXPECT_EQ(Get8(kEffect + 12), 0xC5);
    }
    // Every frame advanced with its flag, the product local then parent, placed with it.
    ASSERT_EQ(s.Calls(game::kAdvance).size(), 7u);
    for (size_t f = 0; f < 7; ++f) {
      EXPECT_EQ(s.Calls(game::kAdvance)[f].Arg(0), Arg32(kHolder + 16));
      EXPECT_EQ(s.Calls(game::kAdvance)[f].Arg(1), flags[f]);
      EXPECT_EQ(s.Calls(game::kProduct)[f].Arg(1), Arg32(kParent));
      EXPECT_EQ(s.Calls(game::kProduct)[f].Arg(2), Arg32(kLocal));
      EXPECT_EQ(s.Calls(game::kPlace14B580)[f].Arg(1), s.Calls(game::kProduct)[f].Arg(0));
    }
    // The plain frame advances and places and leaves the counter.
    Put32(kHolder, 41);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kHolder, 1});
    CallGuest(ctx, game::kPartEffect);
    EXPECT_EQ(Get32(kHolder), 41u);
    EXPECT_EQ(s.Calls(game::kAdvance).size(), 8u);
    EXPECT_EQ(s.Calls(game::kPlace14B580).size(), 8u);
  }
}

}  // namespace

namespace {

// A chain of the set's frame and mirror through the game's own instance routines, matrix product,
// copies and scale; stand-ins for the angle step (f12 + f13, no wrap needed at 0), the rotation
// by 0 and the random source.
TEST(AttachmentSet, FrameAndMirrorChainWithSpinRateZero) {
  UseGameFunctions();
  // Identity base, parent and local matrices.
  for (u32 m : {game::kBaseMatrix, kParent, kLocal}) {
    for (u32 i = 0; i < 16; ++i) PutF32(m + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  }
  PutF32(0x0043DC08, 2047.0f);
  PutF32(0x0043DC10, 1.0f);
  PutF32(0x0043DC14, 0.01f);
  // The profile: colour (0.5, 0.25, 1.0), active target (2, 3, 4, w 100), rates 1.0 (reach at once).
  const u32 prof = kTable;
  // The words at +64 and +72 are the rates an active frame uses for scale and alpha; at 1.0, alpha
  // goes from 0 to 0 + 1.0 * (128 - 0) = 128 in one frame. The lower flicker bounds at +48 equal
  // the targets at +16, so flickering needs no draw.
  PutRecord(prof, {F32(0, 0.5f), F32(4, 0.25f), F32(8, 1.0f), F32(16, 2.0f), F32(20, 3.0f), F32(24, 4.0f),
                   F32(28, 100.0f), F32(48, 2.0f), F32(52, 3.0f), F32(56, 4.0f), F32(64, 1.0f), F32(72, 1.0f)});
  const u32 mirror = kSet + 512;
  for (u32 set : {kSet, mirror}) {
    Poison(set, 480);
    PutRecord(set, {F32(0, 0), F32(4, 0), F32(8, 0), F32(12, 0), U32(16, kParent), U32(20, kLocal)});
    for (u32 off : {32u, 144u, 256u, 368u}) {
      const u32 inst = set + off;
      // Each instance has its own effect block, 224 bytes after the last, which leaves room for
      // the colour at +176 to +191. The mirror's blocks start 0x800 higher, so its writes cannot
      // pass for those of the first set.
      PutRecord(inst, {U8(0, 0), U32(4, prof), U32(8, kEffect + (set == kSet ? 0 : 0x800) + off * 2), F32(16, 0.5f),
                       F32(20, 0.25f), F32(24, 1.0f), F32(28, 0), F32(32, 0), F32(36, 0), F32(40, 0), F32(44, 1.0f)});
    }
  }
  StandIns s;
  s.Add(game::kWrappedSum, [](Context& c) {
    c.fpr[0] = std::bit_cast<u32>(std::bit_cast<float>(c.fpr[12]) + std::bit_cast<float>(c.fpr[13]));
  });
  s.Add(game::kRandom, StandIns::Returns(0x400));
  // The rotation by 0 (its sine and cosine read tables of the game's data): the source itself.
  s.Add(game::kRotZ, [](Context& c) {
    // The sign bit is masked off because the second of a pair is turned by the negated angle,
    // which is -0.0 here.
    EXPECT_EQ(c.fpr[12] & 0x7FFFFFFFu, 0u) << "angle 0 both ways";
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
    for (u32 i = 0; i < 64; i += 4) Put32(to + i, Get32(from + i));
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSet, 1});
  CallGuest(ctx, game::kLeadUpdate);
  // Alpha 128 and scale (2, 3, 4) at once; the second of each pair shows the same; the flicker
  // flag is set on the first only (x - w = 2 - 100 <= 0.01) and no random number is drawn yet.
  for (u32 off : {32u, 144u, 256u, 368u}) {
    SCOPED_TRACE(off);
    EXPECT_EQ(Get32(kSet + off + 28), Bits(128.0f));
    EXPECT_EQ(Get32(kSet + off + 32), Bits(2.0f));
    EXPECT_EQ(Get32(kSet + off + 40), Bits(4.0f));
    // The flag is byte 0 of the instance, outside the 32 bytes at +16 that the look copy moves, so
    // the second of each pair keeps 0.
    EXPECT_EQ(Get8(kSet + off), off == 32 || off == 256 ? 1 : 0);
    // Spin rate 0: both of a pair at angle 0, each matrix the identity with rows scaled.
    EXPECT_EQ(Get32(kSet + off + 48), Bits(2.0f));
    // The diagonal of a 4x4 float matrix at +48 is 20 bytes apart: +48, +68, +88 and +108. The
    // fourth row is the position, which no scale touches, so its last word stays 1.0.
    EXPECT_EQ(Get32(kSet + off + 68), Bits(3.0f));
    EXPECT_EQ(Get32(kSet + off + 88), Bits(4.0f));
    EXPECT_EQ(Get32(kSet + off + 108), Bits(1.0f));
    EXPECT_EQ(GetBytes(kSet + off + 48, 64), GetBytes(kSet + (off < 256 ? 32 : 256) + 48, 64));
    // The colour with alpha reaches the effect object.
    const u32 effect = kEffect + off * 2;
    EXPECT_EQ(Get32(effect + 176), Bits(0.5f));
    EXPECT_EQ(Get32(effect + 188), Bits(128.0f));
  }
  EXPECT_TRUE(s.Calls(game::kRandom).empty());
  // The mirror takes the looks without advancing its own instances: no draws, flags untouched.
  Context m = NewGuestContext();
  SetArgs(m, {mirror, kSet});
  CallGuest(m, game::kFollower);
  EXPECT_TRUE(s.Calls(game::kRandom).empty());
  for (u32 off : {32u, 144u, 256u, 368u}) {
    // These 32 bytes hold the colour with alpha and the scale with its w, the two quadwords that
    // make up a look.
    EXPECT_EQ(GetBytes(mirror + off + 16, 32), GetBytes(kSet + off + 16, 32)) << off;
    EXPECT_EQ(Get8(mirror + off), 0) << off;
    EXPECT_EQ(Get32(kEffect + 0x800 + off * 2 + 188), Bits(128.0f)) << off;
  }
  // A second frame flickers: one draw per axis whose bounds differ (none here: lower bounds equal
  // the active target), so still none.
  Context again = NewGuestContext();
  SetArgs(again, {kSet, 1});
  CallGuest(again, game::kLeadUpdate);
  EXPECT_TRUE(s.Calls(game::kRandom).empty());
}

}  // namespace
