// The draw scopes around the game's HUD element, radar, versus, message, pause, title, splash and
// reticle routines: the ids and half widths the routines draw under (mission and versus), their
// defaults as the layout editor decides them, the real editor's listing and blinking on wide
// pictures only, the reticle pivot from the projection, and the scope put back after each routine,
// also when an exception passes.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/widescreen_scopes.h"
#include "host/base/settings.h"
#include "host/guest/dispatch.h"
#include "host/window/dbc.h"
#include "host/window/hud.h"
#include "tests/game/widescreen_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace kv2::test {
namespace {

using zo2zori::hud::ElementId;

constexpr u32 kVersusShared = 0x1153f0;
constexpr u32 kReplayHud = 0x115460;
constexpr u32 kRadarBlips = 0x11ea18;
constexpr u32 kProject = 0x123cc8;
constexpr u32 kReticleMain = 0x159080;
constexpr u32 kReticleSub = 0x1595d0;
constexpr u32 kReticleSend = 0x159c30;
constexpr u32 kMessageText = 0x198d80;
constexpr u32 kMessageFrame = 0x199098;
constexpr u32 kPauseDraw = 0x1036e0;
constexpr u32 kTitleLoop = 0x107410;
constexpr u32 kTitleMenu = 0x106b40;
constexpr u32 kSplash = 0x19ede0;
constexpr u32 kEnergySlot = 0x116908;
constexpr u32 kVsTimer = 0x121888;
constexpr u32 kScratch = 0x70000000;
constexpr u32 kOutput = 0x00480000;  // where the tests' reticles have their point projected
constexpr u64 kQuarterSecond = 250000000;

std::string Describe(const DrawScope& s) {
  char text[96];
  std::snprintf(text, sizeof text, "kind %u %06X %06X %s half %X pivot %s %X %X", s.kind, s.id.caller, s.id.slot,
                s.id.cell, s.half_width, s.pivot_valid ? "yes" : "no", s.pivot_x, s.pivot_y);
  return text;
}

std::string Element(u32 caller, u32 slot, const char* cell, u32 half) {
  DrawScope s = HudScope(slot, cell);
  s.id.caller = caller;
  s.half_width = static_cast<i32>(half);
  return Describe(s);
}

std::string Reticle(bool pivot = false, i32 x = 0x8000, i32 y = 0x8000) {
  DrawScope s;
  s.kind = kScopeReticle;
  s.pivot_valid = pivot;
  s.pivot_x = x;
  s.pivot_y = y;
  return Describe(s);
}

class WidescreenScopes : public WidescreenTest {
 protected:
  // Every call of the routine records the scope it runs in.
  void Records(u32 routine) {
    kit_->Act(routine, [this](lifted::Context&) { scopes_.push_back(Describe(g_scope)); });
  }
  // A call of outer's stand-in calls inner (from the stand-in's own call site) and then records.
  void Calls(u32 outer, u32 inner) {
    kit_->Act(outer, [this, inner](lifted::Context& ctx) {
      lifted::Context c = ctx;
      c.gpr[lifted::kRa] = zo2zori::testing::kNoSiteRa;
      zo2zori::Dispatch(c, inner);
      scopes_.push_back("after " + Describe(g_scope));
    });
  }
  // The reticle's projection of the point into kOutput, as the game's reticles make it.
  static void ProjectPoint(lifted::Context& ctx, u32 out = kOutput) {
    lifted::Context c = ctx;
    c.gpr[lifted::kA1] = out;
    c.gpr[lifted::kRa] = zo2zori::testing::kNoSiteRa;
    zo2zori::Dispatch(c, kProject);
  }
  // The routine draws one vertex at (x, y) through the PATH3 send, as the game's routines do.
  void SendsVertex(u32 routine, u32 x, u32 y) {
    kit_->Act(routine, [x, y](lifted::Context& ctx) {
      Gif g;
      g.TagQ(1, 0, 1, Regs({5}), true).Xyz2(x, y, 0);
      zo2zori::testing::PutWords(kScratch, g.w);
      lifted::Context c = ctx;
      zo2zori::testing::SetArgs(c, {kScratch, 2});
      c.gpr[lifted::kRa] = zo2zori::testing::kNoSiteRa;
      zo2zori::Dispatch(c, kPath3Send);
    });
  }
  u32 SentX() const { return kit_->Calls(kPath3Send).back().packet.at(4) & 0xffff; }
  // The next frame, with the editor's input of it (keys held for this pad frame).
  void EditorFrame(std::initializer_list<const char*> keys = {}) {
    zo2zori::testing::NextFrame();
    const u64 frame = zo2zori::PadFrame();
    for (const char* key : keys) zo2zori::ScriptKey(key, frame, frame);
    WidescreenOnFrame();
  }
  void OpenEditor() {
    EditorFrame({"0x79"});  // F10
    ASSERT_TRUE(zo2zori::hud::EditorOn());
  }
  size_t Drawn(u32 routine) const { return kit_->Calls(routine).size(); }

  std::vector<std::string> scopes_;
};

// ---- the element slots ----

TEST_F(WidescreenScopes, SlotsDrawUnderTheirHudRenderWithItsScreenHalf) {
  std::vector<std::string> want;
  // The mission HUD's elements at mission time, then called inside the versus HUD render.
  for (const HudSlot& row : kHudSlots) {
    Records(row.routine);
    Call(row.routine, {});
    want.push_back(Element(kMissionHud, row.routine, row.cell, 0x1400));
    Calls(kVersusHud, row.routine);
    Call(kVersusHud, {});
    want.push_back(Element(kVersusHud, row.routine, row.cell, 0xa00));
    want.push_back("after " + Describe(DrawScope{}));
  }
  // The versus HUD's elements: always the versus HUD's, the full width outside a player's half.
  for (const HudSlot& row : kVsSlots) {
    Records(row.routine);
    Calls(kVersusHud, row.routine);
    Call(kVersusHud, {});
    want.push_back(Element(kVersusHud, row.routine, row.cell, 0xa00));
    want.push_back("after " + Describe(DrawScope{}));
    for (const u32 shared : {kVersusShared, kReplayHud}) {
      Calls(shared, row.routine);
      Call(shared, {});
      want.push_back(Element(kVersusHud, row.routine, row.cell, 0x1400));
      want.push_back("after " + Describe(DrawScope{}));
    }
  }
  EXPECT_EQ(scopes_, want);
  EXPECT_EQ(g_vs_split_depth, 0);
  EXPECT_EQ(Describe(g_scope), Describe(DrawScope{}));
}

TEST_F(WidescreenScopes, ScreenRoutinesDrawUnderTheirOwnersIds) {
  struct Case {
    u32 routine;
    std::string scope;
  };
  const Case cases[] = {
      {kRadarBlips, Element(kMissionHud, kRadarSlot, "TR", 0x1400)},
      {kMessageText, Element(0x199af8, kMessageFrame, "BC", 0x1400)},
      {kMessageFrame, Element(0x199af8, kMessageFrame, "BC", 0x1400)},
      {kPauseDraw, Element(0x1030a0, kPauseDraw, "MC", 0x1400)},
      {kTitleLoop, Element(kTitleLoop, kTitleLoop, "MC", 0x1400)},
      {kTitleMenu, Element(kTitleLoop, kTitleMenu, "BC", 0x1400)},
      {kSplash, Element(kSplash, kSplash, "MC", 0x1400)},
      {kReticleMain, Reticle()},
      {kReticleSub, Reticle()},
      {kReticleSend, Reticle()},
  };
  for (const Case& c : cases) {
    scopes_.clear();
    Records(c.routine);
    Call(c.routine, {});
    EXPECT_EQ(scopes_, std::vector<std::string>{c.scope}) << zo2zori::Hex(c.routine);
  }
  // The radar blips of a player's half follow that half's radar.
  scopes_.clear();
  Records(kRadarBlips);
  Calls(kVersusHud, kRadarBlips);
  Call(kVersusHud, {});
  EXPECT_EQ(scopes_, (std::vector<std::string>{Element(kVersusHud, 0x11f8e8, "TR", 0xa00),
                                               "after " + Describe(DrawScope{})}));
  // The title menu nests inside the title loop, which is its own again afterwards.
  scopes_.clear();
  Records(kTitleMenu);
  Calls(kTitleLoop, kTitleMenu);
  Call(kTitleLoop, {});
  EXPECT_EQ(scopes_, (std::vector<std::string>{Element(kTitleLoop, kTitleMenu, "BC", 0x1400),
                                               "after " + Element(kTitleLoop, kTitleLoop, "MC", 0x1400)}));
  EXPECT_EQ(Describe(g_scope), Describe(DrawScope{}));
}

TEST_F(WidescreenScopes, TheDrawnElementsTakeTheirLayoutsDefaults) {
  // The id each element routine draws under, at mission time and inside the versus HUD.
  struct Drawn {
    ElementId id;
    zo2zori::hud::Anchor corners;  // the default with "corners"
  };
  std::vector<Drawn> drawn;
  const auto record = [&](zo2zori::hud::Anchor corners) {
    return [&drawn, corners](lifted::Context&) { drawn.push_back({g_scope.id, corners}); };
  };
  for (const HudSlot& row : kHudSlots) {
    kit_->Act(row.routine, record(static_cast<zo2zori::hud::Anchor>(row.side)));
    Call(row.routine, {});
    kit_->Act(row.routine, record(zo2zori::hud::kCentre));  // no default of its own under the versus HUD
    Calls(kVersusHud, row.routine);
    Call(kVersusHud, {});
  }
  for (const HudSlot& row : kVsSlots) {
    kit_->Act(row.routine, record(static_cast<zo2zori::hud::Anchor>(row.side)));
    Calls(kVersusShared, row.routine);
    Call(kVersusShared, {});
  }
  ASSERT_EQ(drawn.size(), 2 * kHudSlots.size() + kVsSlots.size());
  for (const char* layout : {"corners", "centered"}) {
    zo2zori::SetSetting("hud_layout", layout);
    ApplyHudLayout();
    const bool corners = std::string(layout) == "corners";
    for (const Drawn& d : drawn) {
      SCOPED_TRACE(std::string(layout) + " " + zo2zori::Hex(d.id.caller) + " " + zo2zori::Hex(d.id.slot));
      EXPECT_EQ(zo2zori::hud::AnchoringOf(d.id).anchor, corners ? d.corners : zo2zori::hud::kCentre);
    }
  }
  // The player's own choice wins in both layouts, for that element alone.
  zo2zori::SetSetting("hud.115078.117D80.TC", "right");
  for (const char* layout : {"corners", "centered"}) {
    zo2zori::SetSetting("hud_layout", layout);
    ApplyHudLayout();
    EXPECT_EQ(zo2zori::hud::AnchoringOf({kMissionHud, kTimerSlot, {'T', 'C', 0}}).anchor, zo2zori::hud::kRight);
    EXPECT_EQ(zo2zori::hud::AnchoringOf({kVersusHud, kVsTimer, {'T', 'C', 0}}).anchor, zo2zori::hud::kCentre);
  }
}

TEST_F(WidescreenScopes, ASlotsDrawingMovesToItsEdgeInItsOwnHalf) {
  Aspect("16:9");
  // At 0.75 the radar (right) keeps its distance to the screen's right edge 0x9400, and inside a
  // player's half to that half's edge 0x8a00; the mission radar under the versus HUD has no
  // default and narrows about the centre.
  SendsVertex(kRadarSlot, 0x9000, 0x7a00);
  Call(kRadarSlot, {});
  EXPECT_EQ(SentX(), 0x9100u);
  Calls(kVersusHud, kRadarSlot);
  Call(kVersusHud, {});
  EXPECT_EQ(SentX(), 0x8c00u);
  SendsVertex(0x11f8e8, 0x8800, 0x7a00);
  Calls(kVersusHud, 0x11f8e8);
  Call(kVersusHud, {});
  EXPECT_EQ(SentX(), 0x8880u);
  zo2zori::SetSetting("hud_layout", "centered");
  WidescreenOnFrame();
  SendsVertex(kRadarSlot, 0x9000, 0x7a00);
  Call(kRadarSlot, {});
  EXPECT_EQ(SentX(), 0x8c00u) << "centered: scaled about the centre";
}

// ---- the layout editor ----

TEST_F(WidescreenScopes, TheEditorListsAndBlinksElementsOnWidePicturesOnly) {
  Aspect("16:9");
  OpenEditor();
  zo2zori::window_test::S().now = 40 * kQuarterSecond;  // an even quarter second
  Call(kRadarSlot, {});
  Call(kRadarBlips, {});  // follows the radar: not listed itself
  Call(kApSlot, {});
  Call(kMessageFrame, {});
  Call(kPauseDraw, {});
  for (const u32 unlisted : {kTitleLoop, kTitleMenu, kSplash, kReticleMain}) Call(unlisted, {});
  EXPECT_EQ(zo2zori::hud::testing::Editor().seen, 4u);
  // The list runs by cell: AP (TL) first, then the radar (TR).
  EditorFrame({"0x22"});
  EXPECT_EQ(zo2zori::hud::testing::Editor().selected.slot, kApSlot);
  EXPECT_STREQ(zo2zori::hud::testing::Editor().selected.cell, "TL");

  // The selected element is drawn in every other quarter second; the others always.
  std::vector<int> ap, radar;
  for (u64 quarter = 40; quarter < 44; ++quarter) {
    zo2zori::window_test::S().now = quarter * kQuarterSecond + kQuarterSecond / 2;
    const size_t a = Drawn(kApSlot), r = Drawn(kRadarSlot);
    Call(kApSlot, {});
    Call(kRadarSlot, {});
    ap.push_back(static_cast<int>(Drawn(kApSlot) - a));
    radar.push_back(static_cast<int>(Drawn(kRadarSlot) - r));
  }
  EXPECT_EQ(ap, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(radar, (std::vector<int>{1, 1, 1, 1}));

  // The radar selected: its blips blink with it.
  zo2zori::window_test::S().now = 40 * kQuarterSecond;
  EditorFrame();  // Page Down let go
  EditorFrame({"0x22"});
  ASSERT_EQ(zo2zori::hud::testing::Editor().selected.slot, kRadarSlot);
  zo2zori::window_test::S().now = 41 * kQuarterSecond;
  const size_t blips = Drawn(kRadarBlips), ap_before = Drawn(kApSlot);
  Call(kRadarBlips, {});
  Call(kApSlot, {});
  EXPECT_EQ(Drawn(kRadarBlips), blips);
  EXPECT_EQ(Drawn(kApSlot), ap_before + 1);

  // At 4:3 (the editor still open) nothing is listed and nothing blinks; the scopes stay.
  Aspect("4:3");
  const size_t seen = zo2zori::hud::testing::Editor().seen;
  const size_t radar_before = Drawn(kRadarSlot);
  Records(kRadarSlot);
  Call(kRadarSlot, {});
  Call(kEnergySlot, {});
  EXPECT_EQ(Drawn(kRadarSlot), radar_before + 1);
  EXPECT_EQ(zo2zori::hud::testing::Editor().seen, seen);
  EXPECT_EQ(scopes_, std::vector<std::string>{Element(kMissionHud, kRadarSlot, "TR", 0x1400)});
}

// ---- reticles ----

TEST_F(WidescreenScopes, AReticlesPivotIsItsLastOnScreenProjection) {
  struct Case {
    const char* what;
    std::vector<std::pair<i32, i32>> projections;
    std::string scope;  // at the reticle's end
  };
  const Case cases[] = {
      {"whole pixels", {{0x7a3c, 0x8047}}, Reticle(true, 0x7a30, 0x8040)},
      {"the last wins", {{0x7000, 0x7000}, {0x9008, 0x8804}}, Reticle(true, 0x9000, 0x8800)},
      {"the screen's corners", {{0, 0}, {0xffff, 0xffff}}, Reticle(true, 0xfff0, 0xfff0)},
      {"x negative", {{-16, 0x8000}}, Reticle()},
      {"y negative", {{0x8000, -1}}, Reticle()},
      {"x beyond 0xffff", {{0x10000, 0x8000}}, Reticle()},
      {"y beyond 0xffff", {{0x8000, 0x1000f}}, Reticle()},
      {"an off-screen one keeps the last", {{0x7810, 0x7c20}, {0x10000, 0x7c20}}, Reticle(true, 0x7810, 0x7c20)},
  };
  for (const u32 reticle : {kReticleMain, kReticleSub}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(zo2zori::Hex(reticle) + " " + c.what);
      scopes_.clear();
      kit_->Project(c.projections);
      const size_t projections = c.projections.size();
      kit_->Act(reticle, [this, projections](lifted::Context& ctx) {
        for (size_t i = 0; i < projections; ++i) ProjectPoint(ctx);
        scopes_.push_back(Describe(g_scope));
      });
      Call(reticle, {});
      EXPECT_EQ(scopes_, std::vector<std::string>{c.scope});
      EXPECT_EQ(Describe(g_scope), Describe(DrawScope{})) << "the pivot goes with its reticle";
    }
  }
  // No output address, or no reticle: no pivot.
  scopes_.clear();
  kit_->Act(kReticleMain, [this](lifted::Context& ctx) {
    ProjectPoint(ctx, 0);
    scopes_.push_back(Describe(g_scope));
  });
  Call(kReticleMain, {});
  EXPECT_EQ(scopes_, std::vector<std::string>{Reticle()});
  kit_->Project({{0x7a00, 0x7a00}});
  kit_->Act(kRadarSlot, [this](lifted::Context& ctx) {
    ProjectPoint(ctx);
    scopes_.push_back(Describe(g_scope));
  });
  Call(kRadarSlot, {});
  EXPECT_EQ(scopes_.back(), Element(kMissionHud, kRadarSlot, "TR", 0x1400));
  kit_->Project({{0x7a00, 0x7a00}});
  Call(kProject, {0, kOutput});
  EXPECT_EQ(Describe(g_scope), Describe(DrawScope{}));
}

TEST_F(WidescreenScopes, AReticlesSpritesKeepTheirShapeAboutItsPivot) {
  Aspect("16:9");
  // The main reticle projects its point, then sends its sprite through the sprite send, which
  // keeps the reticle's scope and pivot.
  kit_->Project({{0x7800, 0x7c00}});
  kit_->Act(kReticleMain, [](lifted::Context& ctx) {
    ProjectPoint(ctx);
    lifted::Context c = ctx;
    c.gpr[lifted::kRa] = zo2zori::testing::kNoSiteRa;
    zo2zori::Dispatch(c, kReticleSend);
  });
  SendsVertex(kReticleSend, 0x7900, 0x7c00);
  Call(kReticleMain, {});
  EXPECT_EQ(SentX(), 0x78c0u) << "0x100 right of the pivot becomes 0xc0";
  // Sent on its own, the send is a reticle without a pivot: a lone vertex stays.
  Call(kReticleSend, {});
  EXPECT_EQ(SentX(), 0x7900u);
}

// ---- the scope put back ----

TEST_F(WidescreenScopes, AnExceptionPassingAScopeLeavesThePreviousOne) {
  kit_->Act(kApSlot, [](lifted::Context&) { throw std::runtime_error("the game stopped"); });
  Calls(kVersusHud, kApSlot);
  Calls(kTitleLoop, kVersusHud);
  EXPECT_THROW(Call(kTitleLoop, {}), std::runtime_error);
  EXPECT_EQ(Describe(g_scope), Describe(DrawScope{}));
  EXPECT_EQ(g_vs_split_depth, 0);
  kit_->Project({{0x7800, 0x7800}});
  kit_->Act(kReticleSub, [](lifted::Context& ctx) {
    ProjectPoint(ctx);
    throw std::runtime_error("the game stopped");
  });
  EXPECT_THROW(Call(kReticleSub, {}), std::runtime_error);
  EXPECT_EQ(Describe(g_scope), Describe(DrawScope{}));
}

}  // namespace
}  // namespace kv2::test
