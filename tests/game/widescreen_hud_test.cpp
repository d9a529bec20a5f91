// The HUD's description for the layout editor (the element tables, the corner defaults, the names,
// the layout applied as "hud_layout" says, elements listed as the rewrite draws them) and the HUD
// texel fixes around the game's sprite, texture set-up and glyph routines.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/base/settings.h"
#include "host/window/hud.h"
#include "host/window/window.h"
#include "tests/game/widescreen_kit.h"
#include "zo2zori/memory.h"

namespace kv2::test {
namespace {

using zo2zori::hud::AnchorOf;
using zo2zori::hud::ElementId;

// Gives a slot as one line to compare, for example "115CA8 RADAR TR 2": the routine's address in
// six hex digits, the name, the cell and the side (0 centre, 1 left, 2 right).
std::string Row(const HudSlot& slot) {
  char text[64];
  std::snprintf(text, sizeof text, "%06X %s %s %u", slot.routine, slot.name, slot.cell, slot.side);
  return text;
}

class WidescreenHud : public WidescreenTest {};

TEST_F(WidescreenHud, TheElementTablesAreTheGamesHudRoutines) {
  const std::vector<std::string> mission = {
      // clang-format off
      "115CA8 RADAR TR 2",     "1160E0 AP TL 1",        "1164E0 ENEMY AP TL 1",  "116908 ENERGY ML 1",
      "116E30 WEAPON MR 2",    "117258 BOOST IND ML 1", "1173E0 SUB WEAPON MR 2", "117D80 TIMER TC 0",
      "118050 HEAT BR 2",      "1182E0 OVERBOOST BC 0", "118568 ARENA BAR BC 0", "119438 STATUS BC 0",
      "119780 VS P1 TC 0",     "119990 VS P2 TC 0",     "119BA8 HEAT NUM BR 2",  "11A130 SPEED ML 1",
      "11A498 ALTITUDE TR 2",  "11AAF8 TARGET AP TC 0", "11B160 BL GAUGE BL 1",  "11B5C0 BL INFO BL 1",
      "117B30 EXTENSION TR 2", "117550 AREA WARN TR 2", "117938 WARN BOX TR 2",  "11C5C8 BANNER MC 0",
      "11C9E0 BANNER MC 0",    "11CEA0 BANNER MC 0",    "11D3D0 BANNER MC 0",    "11D838 START MC 0",
      "11DBD8 BANNER MC 0",    "11DE08 BANNER MC 0",    "11E070 BANNER MC 0",    "11E308 BANNER MC 0",
      "11E5C0 BANNER MC 0",    "11B7D0 PITCH MC 0"};
      // clang-format on
  const std::vector<std::string> versus = {
      // clang-format off
      "11F8E8 VS RADAR TR 2", "11FA50 VS AP TL 1",     "120358 VS ENERGY ML 1", "1206C8 VS WEAPON MR 2",
      "120998 VS IND L ML 1", "120AD0 VS SUBWPN MR 2", "120C38 VS HEAT BR 2",   "120ED0 VS BL BL 1",
      "121060 VS EXT TR 2",   "1212A8 VS WARN TR 2",   "121690 VS WARN2 TR 2",  "121888 VS TIMER TC 0",
      "121E38 REPLAY TL 1"};
      // clang-format on
  std::vector<std::string> rows;
  // The whole vectors are compared, so a row added, dropped or moved fails here as much as a
  // changed field does.
  for (const HudSlot& slot : kHudSlots) rows.push_back(Row(slot));
  EXPECT_EQ(rows, mission);
  rows.clear();
  for (const HudSlot& slot : kVsSlots) rows.push_back(Row(slot));
  EXPECT_EQ(rows, versus);

  // Each row's function runs the game's routine of its address.
  for (const auto* table : {&kHudSlots[0], &kVsSlots[0]}) {
    // The two tables are walked through a pointer to their first row, which carries no length, so
    // the length is picked by which table the pointer belongs to.
    const size_t n = table == &kHudSlots[0] ? kHudSlots.size() : kVsSlots.size();
    for (size_t i = 0; i < n; ++i) {
      // The recorded calls are dropped before each row, so the single call expected below can only
      // come from this row's function.
      kit_->Forget();
      lifted::Context ctx = zo2zori::testing::NewGuestContext();
      table[i].function(ctx);
      ASSERT_EQ(kit_->Order().size(), 1u) << table[i].name;
      EXPECT_EQ(kit_->Order()[0], table[i].routine) << table[i].name;
    }
  }
}

TEST_F(WidescreenHud, TheCornersDefaultsAreEveryOuterElementUnderItsHudsCaller) {
  const std::vector<std::string> keys = {
      "hud.115078.1160E0. 1", "hud.115078.1164E0. 1", "hud.115078.116908. 1", "hud.115078.117258. 1",
      "hud.115078.11A130. 1", "hud.115078.11B160. 1", "hud.115078.11B5C0. 1", "hud.115078.115CA8. 2",
      "hud.115078.116E30. 2", "hud.115078.1173E0. 2", "hud.115078.118050. 2", "hud.115078.119BA8. 2",
      "hud.115078.11A498. 2", "hud.115078.117B30. 2", "hud.115078.117550. 2", "hud.115078.117938. 2",
      "hud.115250.11FA50. 1", "hud.115250.120358. 1", "hud.115250.120998. 1", "hud.115250.120ED0. 1",
      "hud.115250.121E38. 1", "hud.115250.11F8E8. 2", "hud.115250.1206C8. 2", "hud.115250.120AD0. 2",
      "hud.115250.120C38. 2", "hud.115250.121060. 2", "hud.115250.1212A8. 2", "hud.115250.121690. 2"};
  // A default's key is "hud.", the caller, the slot and a closing dot with no cell after it, which
  // is why one default covers the element in any cell. The anchor follows: 1 is left, 2 is right.
  std::vector<std::string> rows;
  for (const auto& row : kCornerDefaults) rows.push_back(std::string(row.key) + " " + std::to_string(row.anchor));
  EXPECT_EQ(rows, keys);
  // They agree with the tables' sides: every slot off the centre, under its own HUD's caller.
  for (const auto& [caller, table] : {std::pair{kMissionHud, &kHudSlots[0]}, {kVersusHud, &kVsSlots[0]}}) {
    const size_t n = caller == kMissionHud ? kHudSlots.size() : kVsSlots.size();
    for (size_t i = 0; i < n; ++i) {
      // The slot's own cell from the table comes first. The second look-up uses "BC", which no
      // off-centre slot has as its own, so a default that depended on the cell would fail there.
      const ElementId id{caller, table[i].routine, {table[i].cell[0], table[i].cell[1], 0}};
      EXPECT_EQ(AnchorOf(id), static_cast<zo2zori::hud::Anchor>(table[i].side)) << table[i].name;
      const ElementId elsewhere{caller, table[i].routine, {'B', 'C', 0}};
      EXPECT_EQ(AnchorOf(elsewhere), static_cast<zo2zori::hud::Anchor>(table[i].side)) << "in any cell";
    }
  }
  // A versus slot's default belongs to the versus HUD only.
  EXPECT_EQ(AnchorOf(ElementId{kMissionHud, 0x11fa50, {'T', 'L', 0}}), zo2zori::hud::kCentre);
}

TEST_F(WidescreenHud, TheLayoutHandedToTheEditorFollowsHudLayout) {
  const ElementId ap{kMissionHud, kApSlot, {'T', 'L', 0}};
  const ElementId radar{kMissionHud, kRadarSlot, {'T', 'R', 0}};
  const ElementId timer{kMissionHud, kTimerSlot, {'T', 'C', 0}};
  // Nothing has set "hud_layout" yet, so the corners layout is what a fresh settings file gives.
  EXPECT_TRUE(g_last_hud_corners);
  EXPECT_EQ(AnchorOf(ap), zo2zori::hud::kLeft);
  EXPECT_EQ(AnchorOf(radar), zo2zori::hud::kRight);
  EXPECT_EQ(AnchorOf(timer), zo2zori::hud::kCentre);
  // The game screen is a 224-line field.
  char cell[3];
  zo2zori::hud::CellOf(300, 100, cell);
  EXPECT_STREQ(cell, "MC");

  // "centered" reaches the editor at the next frame; the player's own choice wins in both.
  zo2zori::SetSetting("hud.115078.115CA8.TR", "left");
  zo2zori::SetSetting("hud_layout", "centered");
  // The layout is taken over in the frame call, so each change of "hud_layout" needs one before
  // the anchors are read.
  WidescreenOnFrame();
  EXPECT_FALSE(g_last_hud_corners);
  EXPECT_EQ(AnchorOf(ap), zo2zori::hud::kCentre);
  EXPECT_EQ(AnchorOf(radar), zo2zori::hud::kLeft);
  zo2zori::SetSetting("hud_layout", "corners");
  WidescreenOnFrame();
  EXPECT_TRUE(g_last_hud_corners);
  EXPECT_EQ(AnchorOf(ap), zo2zori::hud::kLeft);
  EXPECT_EQ(AnchorOf(radar), zo2zori::hud::kLeft);
}

TEST_F(WidescreenHud, ElementsAreNamedByTheirOwnerOrTheirSlot) {
  // The caller is looked at first: a known owner such as PAUSE names the element even when the
  // slot is the radar's. Under either HUD caller the slot's table name is used, and the radar is
  // RADAR under the versus caller too, although its corner default is not shared. With neither
  // known the name is empty, not null.
  struct Case {
    u32 caller, slot;
    const char* name;
  };
  // clang-format off
  const Case cases[] = {
      {0x1030a0, 0x1036e0, "PAUSE"},    {0x107410, 0x106b40, "TITLE"},     {0x199af8, 0x199098, "MESSAGE"},
      {0x19ede0, 0x19ede0, "SPLASH"},   {0x232688, 0x232c00, "MENU"},      {0x232689, 0x232689, "MENU"},
      {0x1030a0, kRadarSlot, "PAUSE"},  {kMissionHud, kRadarSlot, "RADAR"}, {kVersusHud, kRadarSlot, "RADAR"},
      {kVersusHud, 0x121888, "VS TIMER"}, {kMissionHud, 0x11d838, "START"}, {kMissionHud, 0x123456, ""},
      {0, 0, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_STREQ(HudElementName(ElementId{c.caller, c.slot, {'?', '?', 0}}), c.name) << c.caller << " " << c.slot;
  }
}

TEST_F(WidescreenHud, TheEditorListsTheElementsTheRewriteDrawsOnWidePictures) {
  Aspect("16:9");
  // The key is held for exactly one frame call and then released, which switches the editor on. It
  // has to be on before the rewrite, as that is when elements are listed.
  display_->keys_down.insert(zo2zori::KeyScancode(0x79));
  WidescreenOnFrame();
  display_->keys_down.clear();
  ASSERT_TRUE(zo2zori::hud::EditorOn());
  // GS coordinates count sixteenths of a pixel: 0x9000 is 0x1000 / 16 = 256 pixels right of
  // 0x8000, and 0x8600 is 0x600 / 16 = 96 lines below it. That is the lower right of the picture,
  // the "BR" expected below.
  std::vector<VertexForm> forms = VertexForms(0x9000, 0x8600);
  Rewrite(forms[0].words, CurrentAspectScale(), HudScope(kRadarSlot));
  EXPECT_EQ(zo2zori::hud::testing::Editor().seen, 1u);
  // The element was listed in the cell the batch lies in.
  display_->keys_down.insert(zo2zori::KeyScancode(0x22));
  WidescreenOnFrame();
  EXPECT_EQ(zo2zori::hud::testing::Editor().selected.slot, kRadarSlot);
  EXPECT_STREQ(zo2zori::hud::testing::Editor().selected.cell, "BR");
  // Nothing is listed at 4:3, nor for menu data.
  Aspect("4:3");
  forms = VertexForms(0x7000, 0x8000);
  Rewrite(forms[0].words, CurrentAspectScale(), HudScope(kApSlot));
  Aspect("16:9");
  // The aspect is back at 16:9 for this call, so it is the menu path, not the picture's shape,
  // that keeps the vertex off the list.
  Path2MenuFilter(forms[1].words.data(), static_cast<u32>(forms[1].words.size()), 0x700000);
  EXPECT_EQ(zo2zori::hud::testing::Editor().seen, 1u);
}

// ---- texel fixes ----

u64 Texture(u32 log2_width, u32 log2_height) {
  // Builds the two size fields of a GS TEX0 value, both as powers of two: width from bit 26,
  // height from bit 30. Texture(8, 8) is a 256 x 256 sheet, 0x220000000. The height crosses bit
  // 32, so the widening to 64 bits must come before the shift.
  return static_cast<u64>(log2_width) << 26 | static_cast<u64>(log2_height) << 30;
}

// The factor for a side of 2^n texels is (2^n - 1) / 2^n: 15/16, 255/256 and 1023/1024 here. These
// fractions are exact in a float, so plain equality is right.
TEST_F(WidescreenHud, SheetSizeFactorsAreOneTexelShort) {
  EXPECT_EQ(HudSizeFactor(4), 0.9375f);
  EXPECT_EQ(HudSizeFactor(8), 0.99609375f);
  EXPECT_EQ(HudSizeFactor(10), 1023.0f / 1024.0f);
}

TEST_F(WidescreenHud, AHudSpriteSamplesWithinItsCellsAndItsSendGetsTheClampFix) {
  constexpr u32 kSprite = 0x1144a0;
  constexpr u32 kCoordinates = 0x430000;
  std::vector<float> during;
  i32 depth = -1;
  kit_->Act(kSprite, [&](lifted::Context&) {
    during.clear();
    for (u32 k = 0; k < 4; ++k) during.push_back(ReadFloat(kCoordinates + 4 * k));
    depth = g_hud_clamp_depth;
  });
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // st is the record as the game leaves it, sent is what the routine must see, and depth is the
  // clamp depth during the call. The record holds S, T, S, T, so a 16 x 1024 sheet scales entries
  // 0 and 2 by 15/16 and entries 1 and 3 by 1023/1024. One coordinate outside 0 to 1 leaves all
  // four unscaled but keeps the clamp fix; a sheet side of 8 or 2048 texels, or a record that
  // cannot be read, turns off both.
  struct Case {
    const char* what;
    u64 texture;
    u32 coordinates;
    std::vector<float> st, sent;
    i32 depth;
  };
  // clang-format off
  const Case cases[] = {
      {"256 x 256", Texture(8, 8), kCoordinates, {0, 0.25f, 1.0f, 0.5f}, {0, 0.2490234375f, 0.99609375f, 0.498046875f},
       1},
      {"16 x 1024", Texture(4, 10), kCoordinates, {1, 1, 0.5f, 0.5f},
       {0.9375f, 1023.0f / 1024.0f, 0.46875f, 0.5f * 1023.0f / 1024.0f}, 1},
      {"a coordinate past the sheet", Texture(8, 8), kCoordinates, {0, 0, 1.02f, 0.5f}, {0, 0, 1.02f, 0.5f}, 1},
      {"a negative one", Texture(8, 8), kCoordinates, {-0.5f, 0, 1, 1}, {-0.5f, 0, 1, 1}, 1},
      {"a 2048-texel sheet", Texture(11, 8), kCoordinates, {0, 0, 1, 1}, {0, 0, 1, 1}, 0},
      {"an 8-texel sheet", Texture(8, 3), kCoordinates, {0, 0, 1, 1}, {0, 0, 1, 1}, 0},
      {"no coordinates", Texture(8, 8), 0, {0, 0, 1, 1}, {0, 0, 1, 1}, 0},
      {"coordinates out of reach", Texture(8, 8), 0xDEAD0000, {0, 0, 1, 1}, {0, 0, 1, 1}, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 k = 0; k < 4; ++k) WriteFloat(kCoordinates + 4 * k, c.st[k]);
    Call(kSprite, {0, 0, c.texture, c.coordinates});
    EXPECT_EQ(depth, c.depth);
    EXPECT_EQ(g_hud_clamp_depth, 0);
    if (c.coordinates == kCoordinates) { EXPECT_EQ(during, c.sent); }
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(ReadFloat(kCoordinates + 4 * k), c.st[k]) << "the game's record comes back";
  }
  // A NaN is neither below 0 nor above 1, so a range check that only looks for values outside
  // would let it through. It also never equals itself, which rules out comparing the whole record
  // as above.
  WriteFloat(kCoordinates + 4, nan);
  Call(kSprite, {0, 0, Texture(8, 8), kCoordinates});
  EXPECT_EQ(depth, 1) << "not a number: no scaling, still the clamp fix";
  EXPECT_EQ(during[0], 0.0f);

  // The sprite's own send turns its REPEAT wrap into CLAMP, at 4:3 too; the scratchpad is kept.
  Gif g;
  // Three quadwords, 48 bytes: the tag and two writes to register 0x08, CLAMP_1. The first value,
  // 0, is REPEAT both ways; the second is not zero and must pass unchanged.
  g.AD({{0x08, 0}, {0x08, 0x1234}});
  std::memcpy(zo2zori::GuestMemory().Translate(0x70000300, 48), g.w.data(), 48);
  kit_->Act(kSprite, [](lifted::Context& c) {
    lifted::Context send = c;
    send.gpr[lifted::kA0] = 0x70000300;
    send.gpr[lifted::kA1] = 3;
    send.gpr[lifted::kRa] = 0x114600;
    zo2zori::Dispatch(send, kPath3Send);
  });
  for (u32 k = 0; k < 4; ++k) WriteFloat(kCoordinates + 4 * k, 0.5f);
  Call(kSprite, {0, 0, Texture(8, 8), kCoordinates});
  std::vector<u32> fixed = g.w;
  // Word 4 is the low word of the first value, after the tag's four words. 5 sets both wrap modes
  // to 1, CLAMP: 1 for S and 1 << 2 for T.
  fixed[4] = 5;
  EXPECT_EQ(kit_->Calls(kPath3Send).back().packet, fixed);
  // The bytes at the source address are unchanged, so the fix must reach the send without altering
  // the game's own packet.
  EXPECT_EQ(std::memcmp(zo2zori::GuestMemory().Translate(0x70000300, 48), g.w.data(), 48), 0);
}

TEST_F(WidescreenHud, AHudTextureSetupOfAFittingSheetClampsInsteadOfRepeating) {
  constexpr u32 kSetup = 0x1146d8;
  constexpr u32 kPacket = 0x440000;
  struct Case {
    const char* what;
    u64 texture;
    u64 value, reg;
    u64 after;
  };
  // clang-format off
  const Case cases[] = {
      {"REPEAT", Texture(8, 8), 0, 0x08, 5},
      {"a region", Texture(8, 8), 0x10, 0x08, 0x10},
      {"another register", Texture(8, 8), 0, 0x09, 0},
      {"a 2048-texel sheet", Texture(11, 8), 0, 0x08, 0},
      {"an 8-texel sheet", Texture(3, 8), 0, 0x08, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    Write32(0x44134c, kPacket);
    // Appends 0x40 bytes as the game's routine does, the register write being the last quadword:
    // value at 0x30, register at 0x38. The fix finds it from the moved write pointer, so it can
    // only act after the routine. The texture must be kept from before, as the argument register
    // is overwritten here.
    kit_->Act(kSetup, [c](lifted::Context& ctx) {
      zo2zori::GuestMemory().Write(kPacket + 0x30, c.value, 8);
      zo2zori::GuestMemory().Write(kPacket + 0x38, c.reg, 8);
      Write32(0x44134c, kPacket + 0x40);
      ctx.gpr[lifted::kA0] = 0;  // the routine's own use of its argument register
    });
    Call(kSetup, {c.texture});
    // Only a value of 0 in register 0x08, with a sheet that fits, becomes 5. A value that is
    // already something else, another register or a side of 8 or 2048 texels leaves the packet as
    // written.
    EXPECT_EQ(zo2zori::GuestMemory().Read(kPacket + 0x30, 8), c.after) << c.what;
  }
  // A write pointer that leads nowhere: the game's packet is its own business.
  Write32(0x44134c, 0xDEAD0000);
  kit_->Act(kSetup, {});
  Call(kSetup, {Texture(8, 8)});
  EXPECT_EQ(kit_->Calls(kSetup).size(), 6u);
}

TEST_F(WidescreenHud, GlyphsOfAFullSheetSampleWithinTheirCells) {
  constexpr u32 kPacket = 0x450000;
  const std::vector<float> st = {1.0f, 0.5f, -0.5f, 1.02f};
  for (const u32 routine : {0x114800u, 0x114a98u}) {
    for (const auto& [texture, scaled] : {std::pair{Texture(8, 8), true}, {Texture(7, 8), false}}) {
      Write32(0x44134c, kPacket);
      kit_->Act(routine, [&st](lifted::Context& ctx) {
        const u32 offsets[] = {16, 20, 64, 68};
        for (int k = 0; k < 4; ++k) WriteFloat(kPacket + offsets[k], st[k]);
        WriteFloat(kPacket + 24, 1.0f);
        Write32(0x44134c, kPacket + 0x60);
        ctx.gpr[lifted::kT0] = 0;
      });
      Call(routine, {0, 0, 0, 0, texture});
      SCOPED_TRACE(std::to_string(routine) + (scaled ? " 256 x 256" : " 128 x 256"));
      EXPECT_EQ(ReadFloat(kPacket + 16), scaled ? 0.99609375f : 1.0f);
      EXPECT_EQ(ReadFloat(kPacket + 20), scaled ? 0.498046875f : 0.5f);
      // The second pair lies outside 0 to 1 and stays, while the first pair is still scaled; in
      // the sprite's record one such value stops all four.
      EXPECT_EQ(ReadFloat(kPacket + 64), -0.5f);
      EXPECT_EQ(ReadFloat(kPacket + 68), 1.02f);
      // Offset 24 is the third word of the first ST quadword, its Q, which must not be scaled with
      // S and T.
      EXPECT_EQ(ReadFloat(kPacket + 24), 1.0f) << "only the two ST entries";
    }
  }
  // Out of reach: skipped.
  FixHudSpriteStPacket(0xDEAD0000);
  // This address is itself in main memory, but only 16 bytes remain before the 32 MB end, so the
  // entries from offset 16 on are out of reach.
  FixHudSpriteStPacket(0x01FFFFF0);
}

}  // namespace
}  // namespace kv2::test
