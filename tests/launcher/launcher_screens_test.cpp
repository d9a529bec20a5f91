// The title, setup, mods and update screens and the message band: which text each draws where (font, size,
// spacing, position, colour), through the text functions' recording, for the disc states, the
// texture folder's states, the switches, the update checks and installs; the pixels the layout's numbers fix
// (badge frames, dots, squares, switch knobs, the blinking status dot, the progress bar's
// segments); and the band's text rules
// on every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "game/launcher/backdrop.h"
#include "game/launcher/brand_art.h"
#include "game/launcher/text.h"
#include "game/launcher/updater_check.h"
#include "host/base/settings.h"
#include "tests/launcher/launcher_kit.h"

namespace kv2::launcher_test {
namespace {

namespace fs = std::filesystem;

using ui::FontId;
using ui::Rgba;
using ui::testing::DrawnText;

// The palette is written out as numbers here, so a colour changed in the launcher shows up as a
// failed comparison. The entries are opaque; where a screen fades a text, the expected colour is
// made from one of these with At.
constexpr Rgba kWhite{255, 255, 255, 255}, kMute{127, 163, 181, 255}, kAmber{255, 210, 58, 255};
constexpr Rgba kOk{76, 255, 138, 255}, kMars{255, 106, 47, 255}, kIce{214, 236, 245, 255};
constexpr Rgba kPale{207, 230, 240, 255}, kSteel{191, 224, 238, 255}, kProse{169, 199, 212, 255};
constexpr Rgba kCyan{95, 224, 255, 255}, kSky{63, 180, 255, 255}, kTeal{44, 159, 196, 255};
constexpr Rgba kSlate{51, 84, 102, 255}, kDim{95, 122, 138, 255}, kFog{85, 120, 138, 255};

// Keeps the channels and replaces the alpha, as for the label of a row without a result: At(kIce,
// 130) is ice at roughly half strength.
Rgba At(Rgba c, u8 a) { return {c.r, c.g, c.b, a}; }
// Packs a colour as a pixel of the frame is stored: full alpha in the top byte, then red, green
// and blue. kAmber (255, 210, 58) gives 0xFFFFD23A. The colour's own alpha is dropped, so this
// suits places painted opaque, not faded ones.
u32 Word(Rgba c) { return 0xFF000000u | u32{c.r} << 16 | u32{c.g} << 8 | c.b; }

// The baseline that centres a line of font at px in the band t to t + h.
float Centred(FontId font, int px, float t, float h) {
  // The metrics depend on both the font and the size, so they are asked for on each call. The
  // expected baseline then follows the font's real numbers and no text needs a hand-written one.
  float ascent = 0, descent = 0;
  ui::VerticalMetrics(font, px, &ascent, &descent);
  // Half of the descent counts, not the whole of it. With t 100, h 26, an ascent of 20 and a
  // descent of -4, the baseline is 100 + (26 + 20 - 2) / 2 = 122. The screens have to use the same
  // formula, as the comparison allows 0.001 of a pixel.
  return t + (h + ascent + descent / 2) / 2;
}

// One text as the layout places it: at x (its left edge, or its right edge when right), centred in (t, h).
struct Want {
  std::string text;
  FontId font;
  int px;
  float spacing;
  float x;
  // A band and not a baseline: the top and height are the layout's own numbers, and Centred turns
  // them into the y that the recording holds.
  float t, h;
  Rgba colour;
  // Last and with a default, so a left-aligned text can leave it out of its braces.
  bool right = false;
};

// Holds one launcher and one frame buffer for a whole test. Tests draw many cases in a row on the
// same launcher, so a case has to set or reset whatever state its expectations depend on, or it
// sees what the case before it left.
class ScreensTest : public LauncherTest {
 protected:
  // The frame of a screen as the dumps draw it, with every text recorded.
  std::vector<DrawnText> Draw(LauncherScreen screen, bool blink = true) {
    // Recording goes into this local vector, so it has to be switched off again before the
    // function returns. Left on, the text functions would keep a pointer to a vector the caller
    // now owns or has already destroyed.
    std::vector<DrawnText> texts;
    ui::testing::RecordTexts(&texts);
    launcher_.screen = screen;
    // The second argument is the same for each Draw, so two draws of one state differ through
    // blink alone. The title test's comparison of two whole frames relies on that.
    launcher_.RenderFrame(&frame_, 0.25f, blink);
    ui::testing::RecordTexts(nullptr);
    return texts;
  }
  // Rows are 1280 pixels wide, so (908, 456) is element 456 * 1280 + 908 = 584588. Nothing checks
  // the range: draw a frame first and keep x below 1280 and y below 720.
  u32 Pixel(int x, int y) const { return frame_[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)]; }
  void SetTextures(bool exists, int count, const std::string& dir = "") {
    // The texture fields are written under the launcher's mutex, the one the mods test takes to
    // read texture_counting. The guard ends with this function, so the lock isn't held while a
    // later Draw runs.
    std::lock_guard<std::mutex> lock(launcher_.mutex);
    launcher_.texture_dir_exists = exists;
    launcher_.texture_count = count;
    launcher_.texture_dir = dir;
  }

  // Built together with the fixture object, before any SetUp runs, which lets
  // UpdateScreenTest::SetUp change its configuration.
  VelloranLauncher launcher_{&context};
  // Holds the last frame drawn. The next draw writes over it, so comparing two frames needs a copy
  // of the first.
  std::vector<u32> frame_;
};

// Matches the whole text and returns the first in drawing order, or null when it wasn't drawn; the
// tests use the null to prove a text absent. The pointer goes into the vector passed in, so that
// has to be a named one that outlives the use, not the temporary result of Draw.
const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text) {
  for (const DrawnText& t : texts) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

// Alpha counts here, unlike in Word: At(kIce, 130) and kIce are different colours, which is how
// faded rows are told from lit ones.
bool SameColour(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The texts are drawn as wanted, each found by its text.
void ExpectTexts(const std::vector<DrawnText>& texts, const std::vector<Want>& wants) {
  // Wants are checked one way: a drawn text that no Want names passes unnoticed. To show that
  // something is missing from a screen, use Find or FindStart and expect null.
  for (const Want& w : wants) {
    SCOPED_TRACE("\"" + w.text + "\"");
    // The recording holds left edges, so a right-aligned Want is turned into one by taking off the
    // measured width. A text 70 wide that ends at 850 is expected at 780.
    const float x = w.right ? w.x - ui::MeasureText(w.font, w.px, w.spacing, w.text) : w.x;
    // Of the same text drawn twice, the one nearest the wanted place.
    const DrawnText* t = nullptr;
    // The setup screen draws DISC IMAGE twice, for instance, so taking the first match could
    // compare the wrong one. Distance is the sum of the horizontal and vertical gaps, and of two
    // equally near texts the earlier one is kept.
    for (const DrawnText& d : texts) {
      if (d.text != w.text) continue;
      if (t == nullptr || std::abs(d.x - x) + std::abs(d.y - Centred(w.font, w.px, w.t, w.h)) <
                              std::abs(t->x - x) + std::abs(t->y - Centred(w.font, w.px, w.t, w.h))) {
        t = &d;
      }
    }
    // A failed ASSERT returns from this helper, not from the calling test. The wants after a
    // missing text go unchecked, while the test itself carries on.
    ASSERT_NE(t, nullptr) << "not drawn";
    EXPECT_EQ(t->font, w.font);
    EXPECT_EQ(t->px, w.px);
    EXPECT_FLOAT_EQ(t->spacing, w.spacing);
    // Positions get a small tolerance because the test may add the same floats in another order
    // than the screen does. It is far below a pixel, so a real shift of the layout still fails.
    EXPECT_NEAR(t->x, x, 1e-3);
    EXPECT_NEAR(t->y, Centred(w.font, w.px, w.t, w.h), 1e-3);
    EXPECT_TRUE(SameColour(t->colour, w.colour))
        << int(t->colour.r) << "," << int(t->colour.g) << "," << int(t->colour.b) << "@" << int(t->colour.a);
  }
}

// ---- the title screen ----

TEST_F(ScreensTest, TitleScreenByDiscState) {
  DecodeBrandArt();
  // Keeps the first plate selected through the cases, so its marker can be looked for at one fixed
  // place: y 174 is the middle of the plate's band from 144 to 204.
  launcher_.title_item = 0;
  // One row for each state, with the status word, the system line, the colour of SORTIE and the
  // band's text. The row made from the number 9 covers the fallback: it shares the word NOT SET
  // with the first row, but in mars and with a warning instead of an invitation to choose a disc.
  struct Case {
    DiscState state;
    const char* word;
    Rgba word_colour;
    const char* system;
    Rgba system_colour;
    Rgba sortie;
    const char* band;
    bool warning;
  } cases[] = {
      {DiscState::NotSet, "NOT SET", kAmber, "DISC NEEDED", kMars, kDim,
       "Choose your disc image in ASSEMBLY to get started.", false},
      {DiscState::Checking, "CHECKING", kAmber, "CHECKING DISC", kAmber, kDim, "Checking your disc image...", false},
      {DiscState::WrongDisc, "WRONG DISC", kMars, "DISC NEEDED", kMars, kDim, "This is another game's disc.", true},
      {DiscState::BadDump, "BAD DUMP", kMars, "DISC NEEDED", kMars, kDim,
       "The disc image can't be used. Choose it again in ASSEMBLY.", true},
      {DiscState::Verified, "VERIFIED", kOk, "SYSTEM READY", kOk, kWhite,
       "Ready for sortie. Your disc image is verified.", false},
      {static_cast<DiscState>(9), "NOT SET", kMars, "DISC NEEDED", kMars, kDim,
       "The disc image can't be used. Choose it again in ASSEMBLY.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // Starts from an empty DiscInfo, so a message or region from the case before can't leak into
    // this one.
    launcher_.disc = DiscInfo{};
    launcher_.disc.state = c.state;
    // A message is given to the wrong disc alone, and there it is the band's text. The other
    // failures leave it empty and expect the launcher's general sentence, so both sources of the
    // text are covered.
    launcher_.disc.message = c.state == DiscState::WrongDisc ? "This is another game's disc." : "";
    // Without a region the row shows "-", so an empty string here is a case of its own and not
    // just a missing value.
    launcher_.disc.region = c.state == DiscState::Verified ? "NTSC-J" : "";
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Title);
    // The positions follow the layout's steps: plates are 68 apart, so EXIT, the sixth, has its
    // label at 151 + 5 * 68 = 491, and the status rows are 32 apart from 466 to 562, with values
    // ending at 850.
    ExpectTexts(texts, {
                           {"ORVANE", FontId::Orbitron900, 21, 2.0f, 130, 46, 28, kIce},
                           {"KV2 RECOMP \xC2\xB7 V0.1", FontId::Rajdhani600, 14, 3.2f, 130, 74, 22, kMute},
                           {"SORTIE", FontId::Orbitron900, 21, 2.6f, 112, 151, 26, c.sortie},
                           {"01", FontId::Orbitron700, 12, 0.8f, 76, 144, 60, kTeal},
                           {"Play the game", FontId::Rajdhani600, 15, 0.8f, 112, 177, 20, kMute},
                           {"ASSEMBLY", FontId::Orbitron900, 21, 2.6f, 112, 219, 26, kPale},
                           {"EXIT", FontId::Orbitron900, 21, 2.6f, 112, 491, 26, kPale},
                           {"Close the launcher", FontId::Rajdhani600, 15, 0.8f, 112, 517, 20, kMute},
                           {"STATUS", FontId::Rajdhani700, 14, 2.2f, 550, 430, 26, kWhite},
                           {"DISC IMAGE", FontId::Rajdhani600, 17, 1.2f, 538, 466, 28, kSteel},
                           {c.word, FontId::Orbitron700, 13, 0.8f, 850, 466, 28, c.word_colour, true},
                           {"REGION", FontId::Rajdhani600, 17, 1.2f, 538, 498, 28, kSteel},
                           {c.state == DiscState::Verified ? "NTSC-J" : "-", FontId::Orbitron700, 13, 0.8f, 850, 498,
                            28, kWhite, true},
                           {"V0.1 READY", FontId::Orbitron700, 13, 0.8f, 850, 530, 28, kOk, true},
                           {"AUTOMATIC", FontId::Orbitron700, 13, 0.8f, 850, 562, 28, kWhite, true},
                           {c.system, FontId::Rajdhani700, 15, 2.8f, 926, 448, 26, c.system_colour},
                       });
    // Starts as the opposite of what is expected, so the check fails if BandText leaves the flag
    // untouched, whichever value the case wants.
    bool warning = !c.warning;
    EXPECT_EQ(launcher_.BandText(&warning), c.band);
    EXPECT_EQ(warning, c.warning);
    // BandText was asked directly above; this makes sure the frame really draws the same sentence,
    // unshortened.
    ASSERT_NE(Find(texts, c.band), nullptr) << "the band";
    // The status dot in the system state's colour while the blink is on.
    EXPECT_EQ(Pixel(908, 456), Word(c.system_colour));
    // The opposite corner of the dot, 9 right and 9 down from the first, so the two checks
    // together fix its size at 10 by 10.
    EXPECT_EQ(Pixel(917, 465), Word(c.system_colour));
    // The selected plate's amber marker.
    EXPECT_EQ(Pixel(60, 174), Word(kAmber));
  }
  // The blink only changes the status dot.
  const std::vector<u32> on = frame_;
  // Nothing else changed since the last case of the loop, so the copy in on and this frame show
  // the same state apart from the blink.
  Draw(LauncherScreen::Title, false);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      // The dot covers x 908 to 917 and y 456 to 465. Inside, each of the 100 pixels has to
      // change; outside, none may. ASSERT ends the test at the first wrong pixel, as a shifted
      // frame could otherwise report up to 921600 failures.
      const bool dot = x >= 908 && x < 918 && y >= 456 && y < 466;
      if (dot) {
        ASSERT_NE(Pixel(x, y), on[static_cast<size_t>(y) * 1280 + x]) << x << "," << y;
      } else {
        ASSERT_EQ(Pixel(x, y), on[static_cast<size_t>(y) * 1280 + x]) << x << "," << y;
      }
    }
}

TEST_F(ScreensTest, TitleBadgesFromTheTexturesAndTheUpdates) {
  // A badge depends on settings and on the number of files found. The pack needs both its switch
  // on and at least one file: on with 0 files gives OFF, and so does off with 7 files. The first
  // row sets nothing and so pins the defaults, an upscaler on at 4x.
  struct Case {
    const char* what;
    const char* hd;  // the settings; null: absent
    const char* scale;
    const char* pack;
    int count;
    const char* badge;
    Rgba colour;
  } parts[] = {
      {"the upscaler on", nullptr, nullptr, nullptr, 0, "HD 4X", kMars},
      {"the upscaler at 2x", "on", "2x", "off", 0, "HD 2X", kMars},
      {"the pack without files", "off", nullptr, "on", 0, "OFF", kMute},
      {"the pack with a file", "off", nullptr, "on", 1, "PACK", kMars},
      {"both off", "off", nullptr, "off", 7, "OFF", kMute},
  };
  // The top of the third plate: 144 + 2 * 68 = 280. The badge sits 19 below it, so its frame runs
  // from y 299 to 320.
  const float parts_top = 144 + 68 * 2;
  for (const Case& c : parts) {
    SCOPED_TRACE(c.what);
    // Settings outlive a case, so they are removed first. A null in the table then really means
    // absent, which is not the same test as an explicit "off".
    for (const char* key : {"hd_textures", "hd_texture_scale", "texture_pack"}) zo2zori::RemoveSetting(key);
    if (c.hd != nullptr) zo2zori::SetSetting("hd_textures", c.hd);
    if (c.scale != nullptr) zo2zori::SetSetting("hd_texture_scale", c.scale);
    if (c.pack != nullptr) zo2zori::SetSetting("texture_pack", c.pack);
    // Sets the count directly, without a folder on the disk, so no counting has to be waited for.
    SetTextures(true, c.count);
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Title);
    // The frame leaves 9 pixels on either side of the text.
    const float w = ui::MeasureText(FontId::Rajdhani700, 12, 2.0f, c.badge) + 18;
    // The badge is anchored at its right, at x 414, and grows leftwards with its text. A text 40
    // wide gives w 58 and bx 356, and the text itself starts at 365.
    const float bx = 432 - w - 18;
    const DrawnText* t = Find(texts, c.badge);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->font, FontId::Rajdhani700);
    EXPECT_EQ(t->px, 12);
    EXPECT_NEAR(t->x, bx + (w - ui::MeasureText(FontId::Rajdhani700, 12, 2.0f, c.badge)) / 2, 1e-3);
    EXPECT_NEAR(t->y, Centred(FontId::Rajdhani700, 12, parts_top + 19, 22), 1e-3);
    EXPECT_TRUE(SameColour(t->colour, c.colour));
    // The frame's corners in the badge's colour.
    const int fx = static_cast<int>(bx), fy = static_cast<int>(parts_top + 19), fw = static_cast<int>(w);
    EXPECT_EQ(Pixel(fx, fy), Word(c.colour));
    EXPECT_EQ(Pixel(fx + fw - 1, fy + 21), Word(c.colour));
  }

  // The UPDATES badge and the NATIVE BUILD row.
  struct Update {
    const char* what;
    bool installing, checking, checked, completed, available;
    const char* badge;  // "" for none
    Rgba colour;
    const char* build;
    Rgba build_colour;
  } updates[] = {
      {"nothing known", false, false, false, false, false, "", kMute, "V0.1 READY", kOk},
      {"a newer release", false, false, true, true, true, "V1.2.0-RC1", kMars, "V1.2.0-RC1 AVAIL", kAmber},
      {"the latest", false, false, true, true, false, "LATEST", kOk, "V0.1 READY", kOk},
      {"a failed check", false, false, true, false, false, "", kMute, "V0.1 READY", kOk},
      {"a check over an older result", false, true, true, true, true, "CHECKING", kAmber, "V1.2.0-RC1 AVAIL", kAmber},
      {"an install over both", true, true, true, true, true, "UPDATING", kAmber, "V1.2.0-RC1 AVAIL", kAmber},
  };
  for (const Update& u : updates) {
    SCOPED_TRACE(u.what);
    launcher_.installing = u.installing;
    launcher_.checking = u.checking;
    launcher_.checked = u.checked;
    // Emptied for each row, then filled with the flags the row names. The version is set even
    // where no update is available, so a screen that showed it without looking at the flag would
    // fail.
    launcher_.check = {};
    launcher_.check.completed = u.completed;
    launcher_.check.update_available = u.available;
    launcher_.check.release.version = "1.2.0-rc1";
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Title);
    ExpectTexts(texts, {{u.build, FontId::Orbitron700, 13, 0.8f, 850, 530, 28, u.build_colour, true}});
    // Looks for each possible badge, not just the wanted one, so two badges drawn together would
    // fail. Find compares whole texts, so "V1.2.0-RC1 AVAIL" in the NATIVE BUILD row isn't taken
    // for the badge "V1.2.0-RC1".
    for (const char* badge : {"V1.2.0-RC1", "LATEST", "CHECKING", "UPDATING"}) {
      const DrawnText* t = Find(texts, badge);
      // The std::string makes this compare characters; two const char* would compare addresses.
      if (badge == std::string(u.badge)) {
        ASSERT_NE(t, nullptr) << badge;
        EXPECT_TRUE(SameColour(t->colour, u.colour)) << badge;
        // The UPDATES plate is the fifth, with its top at 144 + 4 * 68 = 416, so the badge's band
        // starts at 435.
        EXPECT_NEAR(t->y, Centred(FontId::Rajdhani700, 12, 144 + 68 * 4 + 19, 22), 1e-3);
      } else {
        EXPECT_EQ(t, nullptr) << badge;
      }
    }
  }
}

TEST_F(ScreensTest, TitleFrameRateFigureAndSummary) {
  // The size depends on the figure: numbers are drawn at 54, words at 30, and the 15 characters of
  // TRIPLE-BUFFERED at 24. HALF takes 30 although it is hardly longer than 144.
  struct Rate {
    const char* value;
    const char* figure;
    int px;
  } rates[] = {{"144", "144", 54},       {"60", "60", 54},         {"display", "DISPLAY", 30},
               {"unlocked", "UNLOCKED", 30}, {"half", "HALF", 30}, {"triple-buffered", "TRIPLE-BUFFERED", 24}};
  for (const Rate& r : rates) {
    SCOPED_TRACE(r.value);
    zo2zori::SetSetting("frame_rate", r.value);
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Title);
    const DrawnText* figure = Find(texts, r.figure);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->font, FontId::Orbitron900);
    EXPECT_EQ(figure->px, r.px);
    EXPECT_FLOAT_EQ(figure->spacing, 1.0f);
    EXPECT_FLOAT_EQ(figure->x, 908);
    EXPECT_NEAR(figure->y, Centred(FontId::Orbitron900, r.px, 484, 64), 1e-3);
    // The width the figure may take. It is also the cap in the position of FPS below, so the two
    // numbers have to change together.
    EXPECT_FLOAT_EQ(figure->max_width, 226);
    EXPECT_TRUE(SameColour(figure->colour, kSky));
    // FPS follows the figure, never further right than 908 + 226 + 10.
    const float width = std::min(226.0f, ui::MeasureText(FontId::Orbitron900, r.px, 1.0f, r.figure));
    ExpectTexts(texts, {{"FPS", FontId::Orbitron700, 15, 2.4f, 908 + width + 10, 510, 26, kCyan}});
  }
  // The summary: the resolution and aspect labels as the catalog gives them, the window mode, HDR.
  struct Summary {
    // Null leaves the setting out, so the first row shows the defaults. HDR adds a part to the
    // line when on and leaves no trace when off, and an aspect of "auto" is shown by its longer
    // label, not by the stored value.
    const char* resolution;
    const char* aspect;
    const char* fullscreen;
    const char* hdr;
    const char* text;
  } summaries[] = {
      {nullptr, nullptr, nullptr, nullptr, "1x (640x448) \xC2\xB7 4:3 \xC2\xB7 Windowed"},
      {"2x", "auto", "on", "on", "2x (1280x896) \xC2\xB7 Auto (fill window) \xC2\xB7 Fullscreen \xC2\xB7 HDR"},
      {"display", "16:9", "off", "off", "Match the screen \xC2\xB7 16:9 \xC2\xB7 Windowed"},
  };
  for (const Summary& s : summaries) {
    SCOPED_TRACE(s.text);
    // Removed before each case, as the settings of the row before would otherwise fill in for the
    // nulls of this one.
    for (const char* key : {"resolution", "aspect", "fullscreen", "hdr"}) zo2zori::RemoveSetting(key);
    if (s.resolution != nullptr) zo2zori::SetSetting("resolution", s.resolution);
    if (s.aspect != nullptr) zo2zori::SetSetting("aspect", s.aspect);
    if (s.fullscreen != nullptr) zo2zori::SetSetting("fullscreen", s.fullscreen);
    if (s.hdr != nullptr) zo2zori::SetSetting("hdr", s.hdr);
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Title);
    ExpectTexts(texts, {{s.text, FontId::Rajdhani600, 16, 0.4f, 908, 558, 26, kProse}});
    // The line may take 274 from 908, so it has to end by x 1182.
    EXPECT_FLOAT_EQ(Find(texts, s.text)->max_width, 274);
  }
}

// ---- the band on every screen ----

TEST_F(ScreensTest, TheBandsTextRules) {
  // The rows pin which text wins when several apply. A fresh notice beats an install in progress,
  // an install's own message beats the general sentence, and with nothing special going on each
  // screen has a text of its own. A row changes a new launcher through its function, and BandText
  // is asked without drawing a frame.
  struct Case {
    const char* what;
    LauncherScreen screen;
    std::function<void(VelloranLauncher&)> set;
    const char* text;
    bool warning;
  } cases[] = {
      {"a notice on the update screen, over an install", LauncherScreen::Update,
       [](VelloranLauncher& l) {
         // An install is running as well, so this row fails if the install's text is preferred to
         // the notice.
         l.installing = true;
         l.PostNotice("Cancelling download...", false);
       },
       "Cancelling download...", false},
      {"a problem notice on the mods screen", LauncherScreen::Mods,
       [](VelloranLauncher& l) { l.PostNotice("Could not open folder: /x", true); }, "Could not open folder: /x", true},
      {"a notice run out", LauncherScreen::Mods,
       [](VelloranLauncher& l) {
         l.PostNotice("old", true);
         // One frame beyond the notice's life, after which the band goes back to the screen's
         // usual text and the notice's warning is gone with it.
         l.frame += VelloranLauncher::kNoticeFrames + 1;
       },
       "Texture pack changes apply when you sortie (Tab toggles live in-game).", false},
      {"the chooser open", LauncherScreen::Setup, [](VelloranLauncher& l) { l.browsing = true; },
       "Choose your disc image in the file picker...", false},
      {"an install with its progress", LauncherScreen::Update,
       [](VelloranLauncher& l) {
         l.installing = true;
         // With a message the band repeats it word for word; the next row leaves it empty and gets
         // the general sentence.
         l.install_progress.message = "Downloading 3 of 9 MB";
       },
       "Downloading 3 of 9 MB", false},
      {"an install without", LauncherScreen::Update, [](VelloranLauncher& l) { l.installing = true; },
       "Installing update...", false},
      {"a check running", LauncherScreen::Update, [](VelloranLauncher& l) { l.checking = true; },
       "Checking GitHub for newer releases...", false},
      {"no check yet", LauncherScreen::Update, [](VelloranLauncher&) {}, "Press CHECK NOW to check GitHub for updates.",
       false},
      {"a failed check", LauncherScreen::Update,
       [](VelloranLauncher& l) {
         // A check that has run without completing counts as failed. The error becomes the
         // sentence, and the row after this one shows the fallback for an empty error.
         l.checked = true;
         l.check.error = "GitHub did not answer.";
       },
       "GitHub did not answer.", true},
      {"a failed check without a sentence", LauncherScreen::Update, [](VelloranLauncher& l) { l.checked = true; },
       "Could not check GitHub for updates.", true},
      {"the latest", LauncherScreen::Update,
       [](VelloranLauncher& l) {
         l.checked = true;
         // Completed with update_available left false is what the band reads as the latest
         // version. The stored version has no "v"; the band adds it.
         l.check.completed = true;
         l.check.current_version = "0.1";
       },
       "You are running the latest version (v0.1).", false},
      {"no package", LauncherScreen::Update,
       [](VelloranLauncher& l) {
         // The asset has a name here but no URL, and the band still says there is no package, so
         // the URL is what decides. The row after this adds the URL and can_install and is ready
         // to install.
         l.checked = l.check.completed = l.check.update_available = true;
         l.check.release.version = "1.2.0";
         l.check.release.asset_name = "KV2-PC-1.2.0.tar.gz";
       },
       "v1.2.0 is available on GitHub (no automatic package for this platform). Use OPEN RELEASES.", false},
      {"ready to install", LauncherScreen::Update,
       [](VelloranLauncher& l) {
         l.checked = l.check.completed = l.check.update_available = l.can_install = true;
         l.check.release.version = "1.2.0";
         l.check.release.asset_name = "KV2-PC-1.2.0.tar.gz";
         l.check.release.asset_url = "https://example.invalid/p";
       },
       "v1.2.0 is ready to install. Updating keeps your disc, saves and settings.", false},
      {"not writable", LauncherScreen::Update,
       [](VelloranLauncher& l) {
         l.checked = l.check.completed = l.check.update_available = true;
         l.check.release.version = "1.2.0";
         l.check.release.asset_name = "KV2-PC-1.2.0.tar.gz";
         l.check.release.asset_url = "https://example.invalid/p";
         // Emptied so that the band has to use its own sentence about the folder. The next row
         // gives a reason, and that is shown instead. Both are warnings.
         l.install_blocker.clear();
       },
       "v1.2.0 is available, but this folder isn't writable.", true},
      {"blocked", LauncherScreen::Update,
       [](VelloranLauncher& l) {
         l.checked = l.check.completed = l.check.update_available = true;
         l.check.release.version = "1.2.0";
         l.check.release.asset_name = "KV2-PC-1.2.0.tar.gz";
         l.check.release.asset_url = "https://example.invalid/p";
         l.install_blocker = "The program folder is read-only.";
       },
       "The program folder is read-only.", true},
      {"setup without a disc", LauncherScreen::Setup, [](VelloranLauncher&) {}, "Choose your disc image with BROWSE.",
       false},
      {"setup verified", LauncherScreen::Setup, [](VelloranLauncher& l) { l.disc.state = DiscState::Verified; },
       "The disc checks out. Press SORTIE to launch, or return to the main menu.", false},
      {"setup checking", LauncherScreen::Setup, [](VelloranLauncher& l) { l.disc.state = DiscState::Checking; },
       "Checking your disc image...", false},
      {"setup with a failure", LauncherScreen::Setup,
       [](VelloranLauncher& l) {
         l.disc.state = DiscState::Unreadable;
         l.disc.message = "Not a disc image.";
       },
       "Not a disc image.", true},
      {"setup with a failure and no sentence", LauncherScreen::Setup,
       [](VelloranLauncher& l) {
         l.disc.state = DiscState::NotFound;
         // A failed state without a message leaves the band empty, yet still as a warning: the
         // colour follows the state and not the text.
         l.disc.message.clear();
       },
       "", true},
      {"the mods screen", LauncherScreen::Mods, [](VelloranLauncher&) {},
       "Texture pack changes apply when you sortie (Tab toggles live in-game).", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new launcher for each row, as the rows set flags and post notices that would otherwise add
    // up.
    VelloranLauncher l(&context);
    // The notice's life is counted in frames, so starting at 50 checks that it is measured from
    // the frame it was posted in and not from zero.
    l.frame = 50;
    l.screen = c.screen;
    c.set(l);
    bool warning = !c.warning;
    EXPECT_EQ(l.BandText(&warning), c.text);
    EXPECT_EQ(warning, c.warning);
  }
}

// ---- the setup screen ----

TEST_F(ScreensTest, SetupCheckRowsByDiscState) {
  // The first three rows are there for each state. The checksum row appears once a checksum is
  // known, which is why its dot is -1 and its value null elsewhere. A value can be shown without a
  // verdict: another game's region reads PAL but keeps dot 0. The boot name in lower case still
  // counts as good.
  struct Case {
    const char* what;
    DiscState state;
    bool size_known;
    const char* boot;
    const char* region;
    const char* sha;
    const char* message;
    // The rows' values and dots (0 none, 1 busy, 2 good, 3 bad; -1 the row is not drawn).
    const char* values[4];
    int dots[4];
  } cases[] = {
      // clang-format off
      {"no disc", DiscState::NotSet, false, "", "", "", "", {"-", "-", "-", nullptr}, {0, 0, 0, -1}},
      {"checking after a verified one", DiscState::Checking, false, "KRVX_319.07", "NTSC-J", "",
       "Checking disc image...",
       {"-", "KRVX_319.07", "NTSC-J", nullptr}, {1, 1, 0, -1}},
      {"no file", DiscState::NotFound, false, "", "", "", "No file at this path.", {"NOT FOUND", "-", "-", nullptr},
       {3, 0, 0, -1}},
      {"another game", DiscState::WrongDisc, true, "SLES_123.45", "PAL", "", "This is another game's disc.",
       {"1.23 GB", "SLES_123.45", "PAL", nullptr}, {2, 3, 0, -1}},
      {"another dump", DiscState::BadDump, true, "krvx_319.07", "NTSC-J", "0123456789abcdef", "Bad dump.",
       {"1.23 GB", "krvx_319.07", "NTSC-J", "0123456789ab..."}, {2, 2, 2, 3}},
      {"verified", DiscState::Verified, true, "KRVX_319.07", "NTSC-J", "fedcba9876543210", "Verified: KRVX_319.07.",
       {"1.23 GB", "KRVX_319.07", "NTSC-J", "fedcba987654..."}, {2, 2, 2, 2}},
      // clang-format on
  };
  const char* labels[4] = {"Disc image found", "PlayStation 2 boot executable", "Region",
                           "Executable checksum (SHA-256)"};
  // Indexed by the dot codes of the table, so the order has to stay none, busy, good, bad.
  const Rgba dot_colours[4] = {kMute, kAmber, kOk, kMars};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    launcher_.disc = DiscInfo{};
    launcher_.disc.state = c.state;
    launcher_.disc.path = c.state == DiscState::NotSet ? "" : "/images/k.iso";
    launcher_.disc.size_known = c.size_known;
    // Given in each case, so the size must stay hidden while size_known is false. The unit is
    // decimal: 1234567890 bytes are 1.23 GB.
    launcher_.disc.size_bytes = 1234567890;
    launcher_.disc.boot_name = c.boot;
    launcher_.disc.region = c.region;
    launcher_.disc.boot_sha256 = c.sha;
    launcher_.disc.message = c.message;
    // Item 3 is SORTIE, which is there to select once the disc is verified. Otherwise BROWSE is
    // selected, and this is why its label is expected in ice in one branch below and in white in
    // the other.
    launcher_.setup_item = c.state == DiscState::Verified ? 3 : 0;
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Setup);
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(labels[r]);
      // The rows are 46 apart, with tops at 208, 254, 300 and 346.
      const float top = 208.0f + 46.0f * static_cast<float>(r);
      // The dot is a square of 12 that starts 16 below the row's top. In the first row it covers y
      // 224 to 235 and x 480 to 491.
      const int d = static_cast<int>(top + 16);
      if (c.dots[r] < 0) {
        // A row that isn't wanted has to be missing altogether, label included, not just faded.
        EXPECT_EQ(Find(texts, labels[r]), nullptr);
        continue;
      }
      const int dot = c.dots[r];
      // Without a verdict both label and value fade to alpha 130. A bad one turns the value to
      // mars but leaves the label in ice.
      ExpectTexts(texts, {{labels[r], FontId::Rajdhani600, 18, 0.8f, 506, top, 44, dot == 0 ? At(kIce, 130) : kIce},
                          {c.values[r], FontId::Orbitron700, 14, 0.8f, 1214, top, 44,
                           dot == 3 ? kMars : dot == 0 ? At(kWhite, 130) : kWhite, true}});
      if (dot == 0) {
        EXPECT_EQ(Pixel(480, d), Word(kMute));
        EXPECT_EQ(Pixel(491, d + 11), Word(kMute));
        // An empty dot is a mere outline: two opposite corners are in mute while the middle is
        // not. A filled one has the same colour at its corner and its middle.
        EXPECT_NE(Pixel(486, d + 6), Word(kMute));
      } else {
        EXPECT_EQ(Pixel(480, d), Word(dot_colours[dot]));
        EXPECT_EQ(Pixel(486, d + 6), Word(dot_colours[dot]));
      }
    }
    // The message under the rows, green once verified.
    if (*c.message != '\0') {
      // The message isn't checked through ExpectTexts because it isn't centred in a band; its
      // first baseline is measured from a fixed top.
      const DrawnText* m = Find(texts, c.message);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->font, FontId::Rajdhani600);
      EXPECT_EQ(m->px, 16);
      EXPECT_FLOAT_EQ(m->x, 480);
      float ascent = 0;
      ui::VerticalMetrics(FontId::Rajdhani600, 16, &ascent, nullptr);
      // The message moves down with the rows: 404 is 358 plus the 46 of the fourth row. The
      // baseline lies one ascent below that top.
      EXPECT_NEAR(m->y, (c.dots[3] >= 0 ? 404 : 358) + ascent, 1e-3);
      EXPECT_TRUE(SameColour(m->colour, c.state == DiscState::Verified ? kOk : kProse));
    }
    // MAIN MENU and SORTIE only with the disc verified; SORTIE selected outlined in amber.
    const bool verified = c.state == DiscState::Verified;
    EXPECT_EQ(Find(texts, "MAIN MENU") != nullptr, verified);
    EXPECT_EQ(Find(texts, "SORTIE") != nullptr, verified);
    if (verified) {
      // The label is centred in a button 114 wide from x 996. A label 74 wide starts at 996 + 20 =
      // 1016.
      ExpectTexts(texts, {{"BROWSE", FontId::Orbitron700, 14, 1.8f,
                           996 + (114 - ui::MeasureText(FontId::Orbitron700, 14, 1.8f, "BROWSE")) / 2, 148, 42, kIce}});
      EXPECT_EQ(Pixel(1150, 542), Word(kAmber));
    } else {
      ExpectTexts(texts, {{"BROWSE", FontId::Orbitron700, 14, 1.8f,
                           996 + (114 - ui::MeasureText(FontId::Orbitron700, 14, 1.8f, "BROWSE")) / 2, 148, 42,
                           kWhite}});
    }
  }
  // Drawn with the state the last case left, the verified disc. DISC IMAGE is wanted twice, as a
  // panel heading and above the title, and the nearest match keeps the two apart.
  ExpectTexts(Draw(LauncherScreen::Setup),
              {{"DISC IMAGE", FontId::Orbitron700, 13, 2.8f, 476, 118, 22, kCyan},
               {"KARVATH 2 / KRVX_319.07", FontId::Orbitron700, 12, 2.0f, 1218, 118, 22, kMute, true},
               {"DISC IMAGE", FontId::Rajdhani700, 14, 2.2f, 64, 96, 26, kWhite},
               {"SELECT YOUR DISC", FontId::Orbitron900, 26, 2.0f, 52, 134, 34, kWhite},
               {"The disc path is saved in pc_settings.ini beside the executable", FontId::Rajdhani600, 15, 0.6f, 36,
                672, 30, kMute}});
}

TEST_F(ScreensTest, SetupPathBox) {
  // No path: the placeholder in fog.
  launcher_.disc = DiscInfo{};
  ExpectTexts(Draw(LauncherScreen::Setup),
              {{"No disc image selected (.iso, .chd, .cue, .bin)", FontId::Rajdhani600, 17, 0.5f, 490, 148, 42, kFog}});
  // A path that fits is shown whole; a long one loses characters at its start behind "...".
  for (const size_t length : {24, 200}) {
    std::string path = "/";
    while (path.size() < length) path += "folder/";
    // Cuts the path so that it has exactly the wanted length with its ending. For 24 the loop
    // stops at 29 characters, 20 are kept and ".iso" makes 24.
    path = path.substr(0, length - 4) + ".iso";
    launcher_.disc.path = path;
    launcher_.disc.state = DiscState::NotFound;
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Setup);
    const DrawnText* shown = nullptr;
    for (const DrawnText& t : texts) {
      // A shortened path can't be looked up by its text, so it is found by the place and size of
      // the path box.
      if (t.x == 490 && t.px == 17) shown = &t;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SameColour(shown->colour, kWhite));
    EXPECT_FLOAT_EQ(shown->max_width, 482);
    if (length == 24) {
      EXPECT_EQ(shown->text, path);
      continue;
    }
    ASSERT_EQ(shown->text.substr(0, 3), "...");
    const std::string rest = shown->text.substr(3);
    // At least 16 characters of the path have to be left, so a version that shortens to little
    // more than the dots fails.
    EXPECT_GE(rest.size(), 16u);
    // What is kept has to be the end of the path, where the file's name is, without a gap or a
    // changed character.
    EXPECT_EQ(path.substr(path.size() - rest.size()), rest);
    EXPECT_LE(ui::MeasureText(FontId::Rajdhani600, 17, 0.5f, shown->text), 482);
    // One character more would not fit.
    EXPECT_GT(ui::MeasureText(FontId::Rajdhani600, 17, 0.5f, "..." + path.substr(path.size() - rest.size() - 1)), 482);
  }
}

// ---- the mods screen ----

TEST_F(ScreensTest, ModsScreenByTextureFolder) {
  const fs::path folder = fs::path(context.data_dir) / "texture pack";
  struct Case {
    const char* what;
    // The names show what counts as a pack file: .png and .dds in either case, at any depth below
    // the folder. notes.txt and e.png.txt don't count, so five files give 4 in the last row.
    std::vector<const char*> files;  // empty with made false: no folder
    bool made;
    const char* status;
    const char* counted;
    const char* note;
  } cases[] = {
      // clang-format off
      {"missing", {}, false, "No custom pack folder yet. OPEN FOLDER creates it.", "NOT FOUND",
       "Built-in HD Texture Pack (4x) active"},
      {"empty", {}, true, "0 custom pack files found.", "0 FILES", "Built-in HD Texture Pack (4x) active"},
      {"one file", {"A.PNG", "notes.txt"}, true, "1 custom pack file found.", "1 FILE",
       "Built-in HD Texture Pack (4x) active \xC2\xB7 1 custom file"},
      {"several files", {"a.png", "B.PNG", "sub/c.DDS", "sub/deeper/d.dds", "e.png.txt"}, true,
       "4 custom pack files found.", "4 FILES", "Built-in HD Texture Pack (4x) active \xC2\xB7 4 custom files"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case without the folder, or files from the one before would be counted again.
    // The missing row stays like this.
    fs::remove_all(folder);
    if (c.made) fs::create_directories(folder);
    for (const char* name : c.files) WriteFile(folder / name, "x");
    launcher_.RefreshTextureCount(true);
    // The count doesn't have to be finished when RefreshTextureCount returns, so drawing straight
    // away could show the old number. The lock is taken anew for each look and released between
    // them, which leaves the counting free to store its result.
    ASSERT_TRUE(WaitFor([&] {
      std::lock_guard<std::mutex> lock(launcher_.mutex);
      return !launcher_.texture_counting;
    }));
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Mods);
    const DrawnText* status = Find(texts, c.status);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->font, FontId::Rajdhani600);
    EXPECT_EQ(status->px, 16);
    EXPECT_FLOAT_EQ(status->x, 52);
    EXPECT_TRUE(SameColour(status->colour, kCyan));
    // The folder's path and the count share a line, so the path's room depends on how wide the
    // count is.
    const float counted_w = ui::MeasureText(FontId::Orbitron700, 14, 0.8f, c.counted);
    ExpectTexts(texts, {{c.counted, FontId::Orbitron700, 14, 0.8f, 1214, 428, 44, c.made ? kWhite : kMute, true},
                        {folder.string(), FontId::Rajdhani600, 17, 0.4f, 506, 428, 44, c.made ? kIce : At(kIce, 130)},
                        {c.note, FontId::Rajdhani600, 15, 0.6f, 36, 672, 30, kMute}});
    // A count 70 wide starts at 1214 - 70 = 1144 and leaves the path 620 from 506, up to 1126. The
    // gap between them stays at 18 whatever the count says.
    EXPECT_NEAR(Find(texts, folder.string())->max_width, 690 - counted_w, 1e-3);
    if (c.made) {
      // The folder's dot is the same square of 12 as on the setup screen, 16 below the row's top
      // of 428. It is filled in green when the folder exists and is an outline in mute when it
      // doesn't, even though an existing folder may hold no file.
      EXPECT_EQ(Pixel(480, 444), Word(kOk));
      EXPECT_EQ(Pixel(486, 450), Word(kOk));
    } else {
      EXPECT_EQ(Pixel(480, 444), Word(kMute));
      EXPECT_EQ(Pixel(491, 455), Word(kMute));
      EXPECT_NE(Pixel(486, 450), Word(kOk));
    }
  }
  // Before any count the folder shown is the one the settings name.
  SetTextures(false, 0, "");
  zo2zori::SetSetting("texture_pack_dir", "/srv/packs");
  ExpectTexts(Draw(LauncherScreen::Mods),
              {{"/srv/packs", FontId::Rajdhani600, 17, 0.4f, 506, 428, 44, At(kIce, 130)}});
}

TEST_F(ScreensTest, ModsSwitchesAndRows) {
  // Each row selects another item and sets another mix of the switches, so the colour of a
  // selected label can't be confused with the colour of a switch that is on. The chosen scale
  // stays readable with the upscaler off, as in the second row, where 2x is still shown.
  struct Case {
    const char* what;
    const char* hd;
    const char* scale;
    const char* pack;
    int selected;
    const char* hd_value;
    const char* scale_value;
    const char* pack_value;
  } cases[] = {
      {"defaults, row 0", nullptr, nullptr, nullptr, 0, "4x ON", "4x", "ON"},
      {"the upscaler off at 2x, row 1", "off", "2x", "on", 1, "OFF", "2x", "ON"},
      {"the pack off, row 2", "on", "2x", "off", 2, "2x ON", "2x", "OFF"},
      {"OPEN FOLDER", "off", nullptr, "off", 3, "OFF", "4x", "OFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* key : {"hd_textures", "hd_texture_scale", "texture_pack"}) zo2zori::RemoveSetting(key);
    if (c.hd != nullptr) zo2zori::SetSetting("hd_textures", c.hd);
    if (c.scale != nullptr) zo2zori::SetSetting("hd_texture_scale", c.scale);
    if (c.pack != nullptr) zo2zori::SetSetting("texture_pack", c.pack);
    launcher_.mods_item = c.selected;
    // Both switches are derived from the expected values instead of the settings, since a null
    // setting means on here.
    const bool hd = std::string(c.hd_value) != "OFF", pack = std::string(c.pack_value) == "ON";
    // Turning the upscaler off fades the whole resolution row, its label, hint and value alike, to
    // alpha 120. The row can still be selected, and its label is then white at that alpha.
    const u8 alpha = hd ? 255 : 120;
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Mods);
    ExpectTexts(texts,
                {{"HD Texture Pack", FontId::Rajdhani600, 19, 0.8f, 544, 156, 24, c.selected == 0 ? kWhite : kIce},
                 {"Upscales all decoded textures on the GPU (no extra disc assets needed).", FontId::Rajdhani600, 14,
                  0.4f, 544, 182, 22, kMute},
                 {c.hd_value, FontId::Orbitron700, 14, 1.0f, 1210, 148, 64, hd ? kWhite : kMute, true},
                 {"Upscale resolution", FontId::Rajdhani600, 18, 0.8f, 484, 214, 52,
                  At(c.selected == 1 ? kWhite : kIce, alpha)},
                 {"4x is sharpest; 2x uses less VRAM", FontId::Rajdhani600, 14, 0.4f, 654, 214, 52, At(kMute, alpha)},
                 {c.scale_value, FontId::Orbitron700, 14, 1.0f, 1210, 214, 52, At(kWhite, alpha), true},
                 {"Use custom texture pack", FontId::Rajdhani600, 19, 0.8f, 544, 324, 24,
                  c.selected == 2 ? kWhite : kIce},
                 {c.pack_value, FontId::Orbitron700, 14, 1.0f, 1210, 316, 64, pack ? kWhite : kMute, true},
                 {"BUILT-IN MOD", FontId::Orbitron700, 13, 2.8f, 476, 118, 22, kCyan},
                 {"GPU UPSCALER", FontId::Orbitron700, 12, 2.0f, 1218, 118, 22, kMute, true},
                 {"CUSTOM TEXTURE PACK", FontId::Orbitron700, 13, 2.8f, 476, 286, 22, kCyan},
                 {"PCSX2 FORMAT", FontId::Orbitron700, 12, 2.0f, 1218, 286, 22, kMute, true},
                 {"PACK FOLDER", FontId::Orbitron700, 12, 2.4f, 476, 400, 20, kCyan},
                 {"BUILT-IN & CUSTOM MODS", FontId::Rajdhani700, 14, 2.2f, 64, 96, 26, kWhite},
                 {"MODS & TEXTURES", FontId::Orbitron900, 26, 2.0f, 52, 134, 34, kWhite},
                 {"OPEN FOLDER", FontId::Orbitron700, 14, 1.8f,
                  1018 + (200 - ui::MeasureText(FontId::Orbitron700, 14, 1.8f, "OPEN FOLDER")) / 2, 540, 42,
                  c.selected == 3 ? kWhite : kIce}});
    // The knobs: right in cyan when on, left in slate when off.
    EXPECT_EQ(Pixel(hd ? 515 : 495, 179), Word(hd ? kCyan : kSlate));
    // The knob moves 20 pixels between its two places. Both switches are probed 31 below their
    // row's top, at 148 + 31 = 179 and 316 + 31 = 347.
    EXPECT_EQ(Pixel(pack ? 515 : 495, 347), Word(pack ? kCyan : kSlate));
    // The BUILT-IN badge after the label, framed in teal.
    const int bx = static_cast<int>(544 + ui::MeasureText(FontId::Rajdhani600, 19, 0.8f, "HD Texture Pack") + 10);
    // The badge follows the measured label with a gap of 10, so its place depends on the font. The
    // frame is 74 wide and 18 high, from bx to bx + 73 and from y 159 to 176.
    EXPECT_EQ(Pixel(bx, 159), Word(kTeal));
    EXPECT_EQ(Pixel(bx + 73, 176), Word(kTeal));
    const DrawnText* badge = Find(texts, "BUILT-IN");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->px, 10);
    EXPECT_TRUE(SameColour(badge->colour, kCyan));
    // The selected button's amber outline.
    EXPECT_EQ(Pixel(1118, 540) == Word(kAmber), c.selected == 3);
  }
}

// ---- the update screen ----

// The texts whose first line starts with prefix (wrapped texts are drawn line by line).
const DrawnText* FindStart(const std::vector<DrawnText>& texts, const std::string& prefix) {
  for (const DrawnText& t : texts) {
    // Searching backwards from position 0 can match at the start alone, so a long text isn't
    // searched through to its end.
    if (t.text.rfind(prefix, 0) == 0) return &t;
  }
  return nullptr;
}

// Adds the launcher's update settings and helpers that put it into a finished check or a running
// install without any network access. The states are written straight into the launcher's fields.
class UpdateScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    // The base comes first, so what it prepares can't overwrite the values below.
    ScreensTest::SetUp();
    launcher_.config.repository = "owner/kv2";
    // Fixed here, so the package line reads Linux x64 whatever system the tests run on.
    launcher_.package_kind = updater::PackageKind::LinuxTarGz;
    launcher_.can_install = true;
    launcher_.context->version = "1.0.0";
  }
  // A finished check that found v1.2.0 with a 12.3 MB package.
  void Found(const std::string& body) {
    launcher_.checked = true;
    // Clears an error or other leftovers of an earlier case before the fields of a good result are
    // filled in.
    launcher_.check = {};
    launcher_.check.completed = true;
    launcher_.check.has_release = true;
    launcher_.check.update_available = true;
    launcher_.check.current_version = "1.0.0";
    launcher_.check.release.tag = "v1.2.0";
    launcher_.check.release.version = "1.2.0";
    launcher_.check.release.body = body;
    launcher_.check.release.asset_name = "KV2-PC-1.2.0-linux-x64.tar.gz";
    launcher_.check.release.asset_url = "https://example.invalid/p.tar.gz";
    // Shown in decimal megabytes and rounded to one place: 12345678 bytes become 12.3 MB.
    launcher_.check.release.asset_size = 12345678;
  }
  void Progress(updater::Progress::Phase phase, u64 done, u64 total, const std::string& message) {
    // No install is started; the flag alone brings up the progress view. Nothing here clears it,
    // so later draws in the same test show that view too.
    launcher_.installing = true;
    std::lock_guard<std::mutex> lock(launcher_.mutex);
    launcher_.install_progress.phase = phase;
    launcher_.install_progress.done = done;
    launcher_.install_progress.total = total;
    launcher_.install_progress.message = message;
  }
  // The buttons' labels drawn on the button row.
  std::vector<std::string> Buttons(const std::vector<DrawnText>& texts) const {
    std::vector<std::string> labels;
    for (const DrawnText& t : texts) {
      // Other texts share the font and the size, such as the version values, so the wider spacing
      // of 1.6 and a baseline within the button row, 542 to 584, tell the labels apart. Labels
      // come back in drawing order, and the tests compare that order as well.
      if (t.font == FontId::Orbitron700 && t.px == 13 && std::abs(t.spacing - 1.6f) < 1e-6 && t.y > 542 && t.y < 584) {
        labels.push_back(t.text);
      }
    }
    return labels;
  }
  // Columns of the bar's middle row in sky, as [start, end) runs.
  std::vector<std::pair<int, int>> BarRuns() const {
    std::vector<std::pair<int, int>> runs;
    // Covers the bar's whole width of 742, frame included. Only the exact sky colour counts, so
    // the teal frame and the gaps between segments end a run.
    for (int x = 476; x < 1218; ++x) {
      if (Pixel(x, 414) != Word(kSky)) continue;
      // A pixel that touches the last run makes it longer; after a gap a new one begins. Sky at
      // 478 to 487 gives the run 478 to 488, with the end not included.
      if (!runs.empty() && runs.back().second == x) {
        ++runs.back().second;
      } else {
        runs.push_back({x, x + 1});
      }
    }
    return runs;
  }
};

TEST_F(UpdateScreenTest, BeforeAnyCheck) {
  const std::vector<DrawnText> texts = Draw(LauncherScreen::Update);
  // The values come from SetUp alone, as no check was made. Rows without a result have their label
  // at alpha 145, and the repository is in capitals in the heading while the box below keeps it as
  // configured.
  ExpectTexts(texts, {
      // clang-format off
      {"GITHUB RELEASES", FontId::Rajdhani700, 14, 2.2f, 64, 96, 26, kWhite},
      {"PORT UPDATES", FontId::Orbitron900, 26, 2.0f, 52, 134, 34, kWhite},
      {"RELEASE STATUS", FontId::Orbitron700, 13, 2.8f, 476, 118, 22, kCyan},
      {"OWNER/KV2", FontId::Orbitron700, 12, 2.0f, 1218, 118, 22, kMute, true},
      {"Installed version", FontId::Rajdhani600, 18, 0.8f, 506, 148, 44, kIce},
      {"V1.0.0", FontId::Orbitron700, 13, 0.8f, 1214, 148, 44, kOk, true},
      {"Latest GitHub release", FontId::Rajdhani600, 18, 0.8f, 506, 194, 44, At(kIce, 145)},
      {"NOT CHECKED", FontId::Orbitron700, 13, 0.8f, 1214, 194, 44, kMute, true},
      {"Release package", FontId::Rajdhani600, 18, 0.8f, 506, 240, 44, At(kIce, 145)},
      {"-", FontId::Orbitron700, 13, 0.8f, 1214, 240, 44, kMute, true},
      {"RELEASE NOTES", FontId::Orbitron700, 12, 2.4f, 476, 304, 20, kCyan},
      {"CHECK NOW", FontId::Orbitron700, 13, 1.6f,
       824 + (178 - ui::MeasureText(FontId::Orbitron700, 13, 1.6f, "CHECK NOW")) / 2, 542, 42, kWhite},
      {"OPEN RELEASES", FontId::Orbitron700, 13, 1.6f,
       1014 + (204 - ui::MeasureText(FontId::Orbitron700, 13, 1.6f, "OPEN RELEASES")) / 2, 542, 42, kIce},
      {"Toggle automatic checks in SYSTEM \xC2\xB7 Check for updates", FontId::Rajdhani600, 15, 0.6f, 36, 672, 30,
       kMute},
      // clang-format on
  });
  // Looked up by its start, because the sentence may be wrapped and the line break depends on the
  // font's widths.
  const DrawnText* hint = FindStart(texts, "Press CHECK NOW to query GitHub Releases");
  ASSERT_NE(hint, nullptr);
  EXPECT_FLOAT_EQ(hint->x, 492);
  EXPECT_TRUE(SameColour(hint->colour, kProse));
  EXPECT_NE(FindStart(texts, "Repository: owner/kv2"), nullptr);
  EXPECT_NE(FindStart(texts, "Package: Linux x64 (.tar.gz)"), nullptr);
  EXPECT_EQ(Buttons(texts), (std::vector<std::string>{"CHECK NOW", "OPEN RELEASES"}));
  // The hollow dots, and CHECK NOW in the primary style: brick at its left, running to orange.
  EXPECT_EQ(Pixel(480, 210), Word(kMute));
  EXPECT_NE(Pixel(486, 216), Word(kMute));
  EXPECT_EQ(Pixel(486, 170), Word(kOk));
  // Between brick (196, 59, 24) and orange (255, 106, 47) by column.
  const u32 fill = Pixel(840, 563);
  const int r = (fill >> 16) & 255, g = (fill >> 8) & 255, b = fill & 255;
  EXPECT_TRUE(r >= 196 && r < 215 && g >= 59 && g < 75 && b >= 24 && b < 32) << r << "," << g << "," << b;
  // About nine tenths across, where red is near 249. The limit of 240 leaves room for rounding but
  // fails for a button in one flat colour.
  const u32 far = Pixel(985, 563);
  EXPECT_GT((far >> 16) & 255, 240u);
}

TEST_F(UpdateScreenTest, CheckStates) {
  // Each row starts from a found update with a package and then takes something away. UPDATE NOW
  // needs three things at once: an available update, a package URL and permission to install. With
  // any of them missing the row falls back to CHECK NOW and OPEN RELEASES.
  struct Case {
    const char* what;
    // May be empty, in which case the found update is drawn as it is.
    std::function<void(VelloranLauncher&)> set;
    const char* latest;
    Rgba latest_colour;
    const char* package;
    Rgba package_colour;
    const char* label;
    const char* box;  // the start of the box's first text
    Rgba box_colour;
    std::vector<std::string> buttons;
  } cases[] = {
      // clang-format off
      {"a first check running",
       [](VelloranLauncher& l) {
         // The result of Found is still stored, so this row also proves that a first check in
         // progress shows neither its version nor its package.
         l.checked = false;
         l.checking = true;
       },
       "CHECKING...", kAmber, "-", kMute,
       "RELEASE NOTES", "Contacting api.github.com...", kAmber, {"CHECKING...", "OPEN RELEASES"}},
      {"a failed check",
       [](VelloranLauncher& l) {
         l.checked = true;
         l.check = {};
         l.check.error = "Could not reach GitHub (timeout).";
       },
       "CHECK FAILED", kMars, "-", kMute, "ERROR DETAILS", "Could not reach GitHub (timeout).", kMars,
       {"CHECK NOW", "OPEN RELEASES"}},
      {"a failed check without a text",
       [](VelloranLauncher& l) {
         l.checked = true;
         l.check = {};
       },
       "CHECK FAILED", kMars, "-", kMute, "ERROR DETAILS", "Unable to contact GitHub.", kMars,
       {"CHECK NOW", "OPEN RELEASES"}},
      {"no releases",
       [](VelloranLauncher& l) {
         l.checked = true;
         l.check = {};
         // Completed but without has_release: GitHub answered and had nothing to offer. That is
         // told apart from a failed check, where completed stays false.
         l.check.completed = true;
       },
       "NO RELEASES", kMute, "-", kMute, "RELEASE NOTES", "Press CHECK NOW", kProse, {"CHECK NOW", "OPEN RELEASES"}},
      {"an update with a package", nullptr, "V1.2.0 AVAILABLE", kAmber, "", kOk,
       "RELEASE NOTES", "v1.2.0", kProse, {"CHECK AGAIN", "OPEN RELEASE", "UPDATE NOW"}},
      {"an update that cannot be installed here", [](VelloranLauncher& l) { l.can_install = false; },
       "V1.2.0 AVAILABLE", kAmber, "", kAmber, "RELEASE NOTES", "v1.2.0", kProse, {"CHECK NOW", "OPEN RELEASES"}},
      {"an update without a package", [](VelloranLauncher& l) { l.check.release.asset_url.clear(); },
       "V1.2.0 AVAILABLE", kAmber, "NONE FOR THIS PLATFORM", kMars, "RELEASE NOTES", "v1.2.0", kProse,
       {"CHECK NOW", "OPEN RELEASES"}},
      {"up to date", [](VelloranLauncher& l) { l.check.update_available = false; }, "V1.2.0 (UP TO DATE)", kOk, "",
       kOk, "RELEASE NOTES", "v1.2.0", kProse, {"CHECK NOW", "OPEN RELEASES"}},
      {"empty release notes", [](VelloranLauncher& l) { l.check.release.body.clear(); }, "V1.2.0 AVAILABLE", kAmber, "",
       kOk, "RELEASE NOTES",
       "Release v1.2.0 has no release notes. Use OPEN RELEASE to view it on GitHub.", kProse,
       {"CHECK AGAIN", "OPEN RELEASE", "UPDATE NOW"}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings back the full result before each row, together with the two flags below, because the
    // rows clear parts of it.
    Found("## v1.2.0\n- Fixes the map screen\n- Faster loading\n");
    launcher_.checking = false;
    launcher_.can_install = true;
    if (c.set) c.set(launcher_);
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Update);
    ExpectTexts(texts, {{c.latest, FontId::Orbitron700, 13, 0.8f, 1214, 194, 44, c.latest_colour, true},
                        {c.label, FontId::Orbitron700, 12, 2.4f, 476, 304, 20, kCyan}});
    // An empty package text: the package's name with its size.
    const std::string package = *c.package != '\0' ? c.package : "KV2-PC-1.2.0-linux-x64.tar.gz (12.3 MB)";
    ExpectTexts(texts, {{package, FontId::Orbitron700, 13, 0.8f, 1214, 240, 44, c.package_colour, true}});
    const DrawnText* box = FindStart(texts, c.box);
    ASSERT_NE(box, nullptr) << c.box;
    EXPECT_FLOAT_EQ(box->x, 492);
    EXPECT_TRUE(SameColour(box->colour, c.box_colour));
    EXPECT_EQ(Buttons(texts), c.buttons);
  }
  // The notes lines: bullets, one every 27 pixels from 340.
  Found("## v1.2.0\n- Fixes the map screen\n- Faster loading\n");
  const std::vector<DrawnText> texts = Draw(LauncherScreen::Update);
  // The expected lines come from the same function the notes are split with, so this part checks
  // where and how they are drawn, not how they are split. Three lines stay below the limit of 6.
  const std::vector<std::string> lines = updater::ExtractReleaseNotesLines(launcher_.check.release.body, 6);
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Gives tops of 340, 367 and 394.
    ExpectTexts(texts, {{lines[i], FontId::Rajdhani600, 16, 0.4f, 492, 340 + 27.0f * i, 24, kProse}});
  }
}

TEST_F(UpdateScreenTest, TheProgressViewAndItsSegmentedBar) {
  using P = updater::Progress::Phase;
  // The percentage is rounded while the bar is cut down: 375 of 1000 is 37.5 %, shown as 38%, and
  // 738 * 0.375 = 276.75 fills 276. An unknown total of 0 counts as no progress, more than the
  // total is held at 100%, and the phases after the download show a full bar whatever done says.
  struct Case {
    const char* what;
    P phase;
    u64 done, total;
    const char* percent;
    int filled;  // n, the bar's filled length
  } cases[] = {
      {"37.5 % downloaded", P::Downloading, 375, 1000, "38%", 276},
      {"no published size", P::Downloading, 5000, 0, "0%", 0},
      {"more than published", P::Downloading, 2000, 1000, "100%", 738},
      {"verifying", P::Verifying, 10, 1000, "100%", 738},
      {"restarting", P::Restarting, 0, 0, "100%", 738},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Found("- notes");
    // The message has the same 0.0 figures in each case, so the view has to show it as given and
    // can't be working out the numbers itself.
    Progress(c.phase, c.done, c.total, "Downloading v1.2.0... 0.0 / 0.0 MB");
    const std::vector<DrawnText> texts = Draw(LauncherScreen::Update);
    // The message starts 16 behind the percentage, so its place moves with the number's width.
    const float w = ui::MeasureText(FontId::Orbitron900, 44, 1.0f, c.percent);
    ExpectTexts(texts, {{"INSTALLING UPDATE", FontId::Orbitron700, 12, 2.4f, 476, 302, 20, kCyan},
                        {c.percent, FontId::Orbitron900, 44, 1.0f, 476, 336, 52, kSky},
                        {"Downloading v1.2.0... 0.0 / 0.0 MB", FontId::Rajdhani600, 17, 0.5f, 492 + w, 354, 26, kIce}});
    EXPECT_NE(FindStart(texts, "The download is verified with SHA-256"), nullptr);
    EXPECT_EQ(Find(texts, "RELEASE NOTES"), nullptr);
    EXPECT_EQ(Buttons(texts), std::vector<std::string>{"CANCEL"});
    // Segments of 10 every 13 pixels from 478, the last one cut at n.
    std::vector<std::pair<int, int>> want;
    // A full bar of 738 gives 57 segments, the last from 1206 to 1216. With nothing filled the
    // loop doesn't run, and no sky pixel may be found at all.
    for (int i = 0; i < c.filled; i += 13) want.push_back({478 + i, 478 + i + std::min(10, c.filled - i)});
    EXPECT_EQ(BarRuns(), want);
    // The frame in teal around it.
    EXPECT_EQ(Pixel(476, 404), Word(kTeal));
    EXPECT_EQ(Pixel(1217, 414), Word(kTeal));
    EXPECT_EQ(Pixel(800, 423), Word(kTeal));
  }
  // At 37.5 %: 21 segments of 10 and a 22nd of 3 at x 751.
  Progress(P::Downloading, 375, 1000, "");
  Draw(LauncherScreen::Update);
  const std::vector<std::pair<int, int>> runs = BarRuns();
  ASSERT_EQ(runs.size(), 22u);
  for (size_t i = 0; i < 21; ++i) EXPECT_EQ(runs[i].second - runs[i].first, 10);
  // The 22nd segment begins at 478 + 21 * 13 = 751, and 276 - 273 leaves 3 pixels of it.
  EXPECT_EQ(runs[21], (std::pair<int, int>{751, 754}));
}

// Texts from outside as long as a hostile releases service or settings file makes them: a release
// tag and notes of 6 MiB, a frame-rate value of 1 MB. Every screen that shows them draws what it
// shows of them, and the text work of a frame stays about what a frame of short texts takes
// (counted as glyph lookups, cached or not).
TEST_F(UpdateScreenTest, TextsFromOutsideCostWhatIsShownOfThem) {
  const auto lookups = [this](LauncherScreen screen) {
    // The counter keeps running through the whole program, so a frame's share is the difference
    // around it. The frame is drawn directly and not through Draw, as no recording is needed for
    // the count.
    const u64 before = ui::testing::GlyphLookups();
    launcher_.screen = screen;
    launcher_.RenderFrame(&frame_, 0.25f, true);
    return ui::testing::GlyphLookups() - before;
  };
  Found("- notes");
  // Measured with short texts before the long ones are stored, as these counts are what the long
  // texts are compared with.
  const u64 title = lookups(LauncherScreen::Title), update = lookups(LauncherScreen::Update);
  const u64 settings = lookups(LauncherScreen::Settings);

  updater::CheckResult hostile = launcher_.check;
  const std::string huge(6 << 20, '9');
  hostile.release.tag = "v" + huge;
  hostile.release.version = huge;
  hostile.release.name = huge;
  // The first line has no break for 6 MiB, so splitting or wrapping it can't stop early at a line
  // end. The second line lies behind all of it.
  hostile.release.body = std::string(6 << 20, 'x') + "\n- more";
  // Goes through the launcher's own way of taking a result, where other tests write the field
  // directly, because this is the step that cuts the long fields.
  launcher_.TakeCheckResult(std::move(hostile));
  EXPECT_LE(launcher_.check.release.version.size(), ui::kShownBytes);
  // The version has to be cut to exactly the limit: what is kept is its beginning, unchanged.
  EXPECT_EQ(launcher_.check.release.version, std::string(ui::kShownBytes, '9'));
  zo2zori::SetSetting("frame_rate", std::string(1 << 20, '7'));
  for (const auto& [screen, usual] :
       {std::pair{LauncherScreen::Title, title}, std::pair{LauncherScreen::Update, update},
        std::pair{LauncherScreen::Settings, settings}}) {
    SCOPED_TRACE(LauncherScreenName(screen));
    // The allowance is a fixed 20000 lookups. Going once through a version or notes of about 6
    // million characters, or the setting's 1048576, would exceed it many times over.
    EXPECT_LT(lookups(screen), usual + 20000);
  }
  // What is shown of them, cut to its place.
  const std::vector<DrawnText> texts = Draw(LauncherScreen::Update);
  const DrawnText* note = FindStart(texts, "xxxx");
  ASSERT_NE(note, nullptr);
  // The line drawn from the notes may hold 32768 bytes at most, out of more than 6 million.
  EXPECT_LE(note->text.size(), 32u << 10);
  EXPECT_NE(FindStart(texts, "V9999"), nullptr);
}

}  // namespace
}  // namespace kv2::launcher_test
