// The launcher's title, setup, mods and update screens over the backdrop and rings, and the message
// band's text for every screen but SYSTEM. The setup, mods and update screens share one detail page: the
// header strip, a left tab, the page title with its underline, paragraphs on the left and a
// chamfered panel on the right. The screens only draw: the frame loop hit-tests the same
// rectangles (launcher.cpp) and the actions live in launcher_actions.cpp.
//
// "Centred in (t, h)" is DrawTextCenteredV over the band t to t + h; "right-aligned at x" starts
// the text at x minus its measured width.
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "game/launcher/brand_art.h"
#include "game/launcher/decorations.h"
#include "game/launcher/launcher.h"
#include "game/launcher/settings_catalog.h"
#include "game/launcher/text.h"
#include "game/launcher/ui_strings.h"
#include "game/launcher/updater_check.h"
#include "game/launcher/updater_https.h"
#include "game/launcher/updater_versions.h"

namespace kv2 {
namespace {

using ui::Canvas;
using ui::FontId;
using ui::Rgba;
using ui::kAmber;
using ui::kMars;
using ui::kMute;
using ui::kOk;
using ui::kWhite;

// The palette's plain colours, beside the five named ones of canvas.h.
constexpr Rgba kIce{214, 236, 245, 255};
constexpr Rgba kPale{207, 230, 240, 255};
constexpr Rgba kSteel{191, 224, 238, 255};
constexpr Rgba kProse{169, 199, 212, 255};
constexpr Rgba kCyan{95, 224, 255, 255};
constexpr Rgba kSky{63, 180, 255, 255};
constexpr Rgba kTeal{44, 159, 196, 255};
constexpr Rgba kNavy{14, 52, 66, 255};
constexpr Rgba kInk{9, 32, 44, 255};
constexpr Rgba kDeep{2, 10, 18, 255};
constexpr Rgba kSlate{51, 84, 102, 255};
constexpr Rgba kDim{95, 122, 138, 255};
constexpr Rgba kFog{85, 120, 138, 255};
constexpr Rgba kBrick{196, 59, 24, 255};
constexpr Rgba kShadow{0, 0, 0, 255};

constexpr const char* kDot = " \xC2\xB7 ";  // space, U+00B7, space

// Replaces the alpha instead of scaling it: At(kTeal, 78) is {44, 159, 196, 78}, and At(kMars, 0)
// is the transparent end of a fade.
Rgba At(Rgba c, u8 alpha) { return {c.r, c.g, c.b, alpha}; }

void Text(Canvas& canvas, FontId font, int px, float spacing, const std::string& text, float x, float t, float h,
          Rgba colour, float max_width = 0) {
  ui::DrawTextCenteredV(canvas, font, px, spacing, text, x, t, h, colour, max_width);
}

void RightText(Canvas& canvas, FontId font, int px, float spacing, const std::string& text, float right, float t,
               float h, Rgba colour) {
  // The measurement must use the same font, size and spacing as the drawing, or the right edge
  // drifts. Text 60 pixels wide with right at 1214 starts at 1154.
  Text(canvas, font, px, spacing, text, right - ui::MeasureText(font, px, spacing, text), t, h, colour);
}

// A one-pixel frame just inside the rectangle: the top and bottom rows whole, the sides between.
void Frame(Canvas& canvas, int x, int y, int w, int h, Rgba colour) {
  canvas.FillRect(x, y, w, 1, colour);
  canvas.FillRect(x, y + h - 1, w, 1, colour);
  // The sides leave out the top and bottom rows, so no corner pixel is painted twice, which would
  // show with a translucent colour. A frame 22 high gets sides of 20.
  canvas.FillRect(x, y + 1, 1, h - 2, colour);
  canvas.FillRect(x + w - 1, y + 1, 1, h - 2, colour);
}

void Outline(Canvas& canvas, const Canvas::Pt* p, int count, Rgba colour, float width) {
  for (int i = 0; i < count; ++i) {
    const Canvas::Pt& a = p[i];
    // The modulo closes the shape: with four points the last edge runs from point 3 back to point
    // 0.
    const Canvas::Pt& b = p[(i + 1) % count];
    canvas.DrawLineAA(a.x, a.y, b.x, b.y, colour, width);
  }
}

// A detail-page button: the slanted shape (x + 10, y), (x + w, y), (x + w - 10, y + 42), (x, y + 42)
// with its label centred in the box (x, y, w, 42).
void Button(Canvas& canvas, float x, float y, float w, const char* label, bool selected) {
  // BROWSE, at x 996 and y 148 with width 114, becomes (1006, 148), (1110, 148), (1100, 190),
  // (996, 190).
  const Canvas::Pt p[4] = {{x + 10, y}, {x + w, y}, {x + w - 10, y + 42}, {x, y + 42}};
  canvas.FillPolygon(p, 4, selected ? At(kSky, 145) : At(kTeal, 78));
  Outline(canvas, p, 4, selected ? kAmber : kTeal, selected ? 2.0f : 1.1f);
  ui::DrawTextCentered(canvas, FontId::Orbitron700, 14, 1.8f, label, x, y, w, 42, selected ? kWhite : kIce);
}

// SORTIE of the setup screen: the same shape in a brick-to-orange gradient.
void SortieButton(Canvas& canvas, bool selected) {
  // These are the corners Button would compute for x 1082, y 542 and width 136. Selection changes
  // just the outline here; the gradient and the white label stay the same.
  const Canvas::Pt p[4] = {{1092, 542}, {1218, 542}, {1208, 584}, {1082, 584}};
  canvas.FillPolygon(p, 4, kBrick, &kMars, 1082, 1218);
  Outline(canvas, p, 4, selected ? kAmber : kMars, selected ? 2.0f : 1.1f);
  ui::DrawTextCentered(canvas, FontId::Orbitron700, 14, 1.8f, "SORTIE", 1082, 542, 136, 42, kWhite);
}

// The detail page's frame: header strip, left tab, page title and underline.
void DetailHead(Canvas& canvas, const char* section, const char* page, float tab_width, const char* tab,
                const char* title) {
  ui::DrawHeaderStrip(canvas, section, page, 1.0f);
  canvas.DrawRightSlantBox(52, 96, tab_width, 26, 13, At(kTeal, 95), At(kTeal, 70), kTeal);
  Text(canvas, FontId::Rajdhani700, 14, 2.2f, tab, 64, 96, 26, kWhite);
  Text(canvas, FontId::Orbitron900, 26, 2.0f, title, 52, 134, 34, kWhite);
  // The underline starts in full orange and fades out towards x 172.
  canvas.FillRectGradH(52, 178, 120, 3, kMars, At(kMars, 0));
}

float Paragraph(Canvas& canvas, const char* text, float top, float max_height) {
  // The callers use the returned value as the y where this text ended and add a gap to it for the
  // next paragraph, so a longer text pushes down what follows.
  return ui::DrawTextWrapped(canvas, FontId::Rajdhani600, 17, 23, text, 52, top, 360, max_height, kProse);
}

// The panel spans x 450 to 1244 and y 96 to 608. Its content keeps to x 476 to 1218, 26 pixels
// inside either edge, which is where the recurring width of 742 comes from.
void RightPanel(Canvas& canvas) { canvas.DrawChamferPanel(450, 96, 794, 512, 16, At(kNavy, 148), kTeal, true); }

void SectionHeader(Canvas& canvas, float y, const std::string& title, const std::string& tag) {
  Text(canvas, FontId::Orbitron700, 13, 2.8f, title, 476, y, 22, kCyan);
  RightText(canvas, FontId::Orbitron700, 12, 2.0f, tag, 1218, y, 22, kMute);
}

void Separator(Canvas& canvas, int y) { canvas.FillRect(476, y, 742, 1, At(kSky, 36)); }

// The highlight of a selected row has to be drawn before the row's switch and text, since later
// drawing lands on top of it.
void Glow(Canvas& canvas, int y, int h) { canvas.FillRectGradH(476, y, 742, h, At(kSky, 86), At(kSky, 10)); }

// A 12 x 12 status square at (x, y): filled, or hollow in kMute lines.
void Square(Canvas& canvas, int x, int y, bool filled, Rgba colour) {
  // A hollow square disregards the colour passed in.
  if (filled) {
    canvas.FillRect(x, y, 12, 12, colour);
  } else {
    Frame(canvas, x, y, 12, 12, kMute);
  }
}

// A mods switch at top t: the track, its frame, the knob right in cyan when on, left in slate.
void Switch(Canvas& canvas, int t, bool on) {
  canvas.FillRect(484, t, 46, 22, At(kDeep, 215));
  Frame(canvas, 484, t, 46, 22, kTeal);
  // The track covers x 484 to 530; the knob takes 507 to 525 when on and 487 to 505 when off.
  canvas.FillRect(on ? 507 : 487, t + 3, 18, 14, on ? kCyan : kSlate);
}

// The catalog's value of a setting in the launcher, or fallback when the catalog has no such row.
std::string SettingValue(const char* key, const char* fallback) {
  const ui::CatalogRow* row = ui::FindCatalogRow(key);
  return row != nullptr ? ui::CurrentSettingValue(*row, true) : fallback;
}

// An on/off setting, on when its row is missing.
bool SettingIsOn(const char* key) {
  const ui::CatalogRow* row = ui::FindCatalogRow(key);
  // Treating a missing row as on agrees with ActivateModsItem, which lets the upscale factor
  // change when hd_textures has no row.
  return row == nullptr || ui::IsOnValue(ui::CurrentSettingValue(*row, true));
}

// The label of a setting's value in effect; empty when the catalog has no such row.
std::string SettingLabel(const char* key) {
  const ui::CatalogRow* row = ui::FindCatalogRow(key);
  return row != nullptr ? ui::DisplaySettingLabel(*row, ui::CurrentSettingValue(*row, true)) : "";
}

std::string Plural(int count, const char* word, const char* s) {
  // The word brings its own leading space: 1 with " custom file" gives "1 custom file", and 0 or 2
  // take the plural ending.
  return std::to_string(count) + word + (count == 1 ? "" : s);
}

// The mods screen's footer note from the switches and the custom files counted.
std::string ModsNoteOf(bool hd, const std::string& scale, bool exists, int count) {
  std::string note = hd ? "Built-in HD Texture Pack (" + scale + ") active" : "Built-in HD Texture Pack off";
  if (exists && count > 0) note += kDot + Plural(count, " custom file", "s");
  return note;
}

bool AllDigits(const std::string& text) {
  // Without this test an empty text would pass the loop and count as a number.
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The number of UTF-8 characters (bytes other than continuation bytes).
size_t Characters(const std::string& text) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx, so a two-byte letter adds one, from its first byte.
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The text without its first UTF-8 character.
std::string DropFirstCharacter(const std::string& text) {
  // The first byte goes whatever it is, then its continuation bytes. The text must not be empty,
  // as substr(1) on an empty string throws; the caller's minimum of 16 characters ensures that.
  size_t at = 1;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return text.substr(at);
}

// The setup screen's check-row dot states.
enum DotState : int { kDotNone = 0, kDotBusy = 1, kDotGood = 2, kDotBad = 3 };

}  // namespace

// ---- the message band ----

std::string VelloranLauncher::BandText(bool* warning) const {
  *warning = false;
  // The comparison includes the last frame. An expired notice keeps its text but no longer hides
  // the messages below.
  if (!notice.empty() && notice_until >= frame) {
    *warning = notice_is_problem;
    return notice;
  }
  if (browsing) return "Choose your disc image in the file picker...";
  switch (screen) {
    case LauncherScreen::Update: {
      if (installing) {
        // The install worker changes the progress while this runs, so the message is copied into
        // the returned string before the lock is released.
        std::lock_guard<std::mutex> lock(mutex);
        return !install_progress.message.empty() ? install_progress.message : "Installing update...";
      }
      // The order of these tests matters: each one assumes the earlier ones failed, so the release
      // is read only after a finished check that found an update.
      if (checking) return "Checking GitHub for newer releases...";
      if (!checked) return "Press CHECK NOW to check GitHub for updates.";
      if (!check.completed) {
        *warning = true;
        return !check.error.empty() ? check.error : "Could not check GitHub for updates.";
      }
      if (!check.update_available) return "You are running the latest version (v" + check.current_version + ").";
      const std::string& version = check.release.version;
      // A missing package is reported before the folder is considered, because being able to write
      // there doesn't help without something to install.
      if (check.release.asset_name.empty() || check.release.asset_url.empty()) {
        return "v" + version + " is available on GitHub (no automatic package for this platform). Use OPEN RELEASES.";
      }
      if (can_install) return "v" + version + " is ready to install. Updating keeps your disc, saves and settings.";
      *warning = true;
      // The specific reason, when there is one, takes precedence over the general wording about
      // the folder.
      return !install_blocker.empty() ? install_blocker
                                      : "v" + version + " is available, but this folder isn't writable.";
    }
    case LauncherScreen::Setup:
      switch (disc.state) {
        case DiscState::NotSet: return "Choose your disc image with BROWSE.";
        case DiscState::Verified: return "The disc checks out. Press SORTIE to launch, or return to the main menu.";
        case DiscState::Checking: return "Checking your disc image...";
        default:
          *warning = true;
          return disc.message;
      }
    // NextStepText sets the warning flag itself, so the title band and a refused SORTIE share one
    // wording.
    case LauncherScreen::Title: return NextStepText(warning);
    default: return "Texture pack changes apply when you sortie (Tab toggles live in-game).";
  }
}

// ---- the title screen ----

void VelloranLauncher::RenderTitle(ui::Canvas& canvas, bool blink) {
  const BrandArt& art = Art();
  // Without the picture its space is left blank and the text beside it stays where it is.
  if (!art.icon.rgba.empty()) {
    canvas.BlitRgba(52, 40, 64, 64, art.icon.rgba.data(), art.icon.width, art.icon.height);
  }
  Text(canvas, FontId::Orbitron900, 21, 2.0f, "ORVANE", 130, 46, 28, kIce);
  Text(canvas, FontId::Rajdhani600, 14, 3.2f, "KV2 RECOMP \xC2\xB7 V" + ui::ToUpper(context->version), 130, 74, 22,
       kMute);

  int count = 0;
  {
    // The texture worker writes the count under this mutex. Copying it first keeps the lock out of
    // the drawing that follows.
    std::lock_guard<std::mutex> lock(mutex);
    count = texture_count;
  }
  // The PARTS badge: the built-in upscaler, else a custom pack with files, else off.
  std::string parts_badge = "OFF";
  Rgba parts_colour = kMute;
  // The upscaler wins over the custom pack in the badge: with both on it reads HD and the factor,
  // and PACK needs the upscaler off and at least one counted file.
  if (SettingIsOn("hd_textures")) {
    parts_badge = "HD " + ui::ToUpper(SettingValue("hd_texture_scale", "4X"));
    parts_colour = kMars;
  } else if (SettingIsOn("texture_pack") && count > 0) {
    parts_badge = "PACK";
    parts_colour = kMars;
  }
  // The UPDATES badge: an install, a check running, or a finished check's outcome.
  std::string update_badge;
  Rgba update_colour = kMute;
  if (installing) {
    update_badge = "UPDATING";
    update_colour = kAmber;
  } else if (checking) {
    update_badge = "CHECKING";
    update_colour = kAmber;
  } else if (checked && check.completed) {
    // A check that failed gets no badge at all; its error appears on the update screen.
    if (check.update_available) {
      update_badge = "V" + ui::ToUpper(check.release.version);
      update_colour = kMars;
    } else {
      update_badge = "LATEST";
      update_colour = kOk;
    }
  }

  // An empty badge means none is drawn. The disabled flag merely dims the label: the item can
  // still be chosen, and TriggerSortie then answers with a notice.
  struct Item {
    const char* number;
    const char* label;
    const char* caption;
    bool disabled;
    std::string badge;
    Rgba badge_colour;
  };
  // The array order is the index that title_item holds and ActivateTitleItem switches on, so a
  // change of order here must be made there too.
  const Item items[6] = {
      {"01", "SORTIE", "Play the game", disc.state != DiscState::Verified, "", kMute},
      {"02", "ASSEMBLY", "Disc image setup", false, "", kMute},
      {"03", "PARTS", "Mods and textures", false, parts_badge, parts_colour},
      {"04", "SYSTEM", "Display, graphics, controls", false, "", kMute},
      {"05", "UPDATES", "GitHub releases & version", false, update_badge, update_colour},
      {"06", "EXIT", "Close the launcher", false, "", kMute},
  };
  for (int i = 0; i < 6; ++i) {
    const Item& item = items[i];
    // Rows are 68 apart and 60 high, leaving gaps of 8: the first covers y 144 to 204, the sixth
    // 484 to 544.
    const float y = 144.0f + 68.0f * static_cast<float>(i);
    const bool selected = i == title_item;
    // The fifth point cuts 12 pixels off the lower right corner.
    const Canvas::Pt plate[5] = {{52, y}, {432, y}, {432, y + 48}, {420, y + 60}, {52, y + 60}};
    if (selected) {
      // FillPolygon takes the gradient's end colour by pointer, so it needs a named variable. The
      // selected plate fades from alpha 108 at x 52 to 22 at x 432.
      const Rgba right = At(kSky, 22);
      canvas.FillPolygon(plate, 5, At(kSky, 108), &right, 52, 432);
    } else {
      canvas.FillPolygon(plate, 5, At(kInk, 118));
    }
    Outline(canvas, plate, 5, selected ? kCyan : At(kSky, 74), selected ? 1.4f : 1.0f);
    if (selected) {
      const Canvas::Pt marker[3] = {{58, y + 22}, {68, y + 30}, {58, y + 38}};
      canvas.FillPolygon(marker, 3, kAmber);
    }
    Text(canvas, FontId::Orbitron700, 12, 0.8f, item.number, 76, y, 60, kTeal);
    Text(canvas, FontId::Orbitron900, 21, 2.6f, item.label, 112, y + 7, 26,
         item.disabled ? kDim : selected ? kWhite : kPale);
    Text(canvas, FontId::Rajdhani600, 15, 0.8f, item.caption, 112, y + 33, 20, kMute);
    if (item.badge.empty()) continue;
    // The 18 added pixels are 9 of padding on either side of the text. The badge's right edge
    // rests at x 414: text 60 wide gives a width of 78 and a left edge of 336.
    const float w = ui::MeasureText(FontId::Rajdhani700, 12, 2.0f, item.badge) + 18;
    const float bx = 432 - w - 18;
    const float by = y + 19;
    if (w >= 1) Frame(canvas, static_cast<int>(bx), static_cast<int>(by), static_cast<int>(w), 22, item.badge_colour);
    ui::DrawTextCentered(canvas, FontId::Rajdhani700, 12, 2.0f, item.badge, bx, y + 19, w, 22, item.badge_colour);
  }

  if (!art.patch.rgba.empty()) {
    // The shadow goes under the patch and must be drawn first. The patch's centre is (862, 250),
    // so the shadow sits 8 pixels lower.
    canvas.FillCircleAA(862, 258, 133.2f, At(kShadow, 88));
    canvas.BlitRgba(714, 102, 296, 296, art.patch.rgba.data(), art.patch.width, art.patch.height);
  }
  canvas.DrawChamferPanel(520, 418, 348, 190, 16, At(kNavy, 148), kTeal, true);
  canvas.DrawChamferPanel(886, 418, 318, 190, 16, At(kNavy, 148), kTeal, true);
  canvas.DrawRightSlantBox(538, 430, 114, 26, 13, At(kTeal, 95), At(kTeal, 70), kTeal);
  Text(canvas, FontId::Rajdhani700, 14, 2.2f, "STATUS", 550, 430, 26, kWhite);

  // The screen compares plain numbers, with 1 leading to CHECKING DISC and 6 to SYSTEM READY.
  // Reordering the values of DiscState would therefore change colours and texts here and in
  // RenderSetup.
  const int state = static_cast<int>(disc.state);
  // This announces a newer version even when it has no package for this platform or the folder
  // can't be updated, unlike the preselection in ActivateTitleItem.
  const bool offered = checked && check.completed && check.update_available;
  const std::string renderer_label = SettingLabel("renderer");
  const struct {
    const char* label;
    std::string value;
    Rgba colour;
  } rows[4] = {
      // clang-format off
      {"DISC IMAGE", DiscStateWord(disc.state),
       state == 0 || state == 1 ? kAmber : state == 6 ? kOk : kMars},
      {"REGION", !disc.region.empty() ? disc.region : "-", kWhite},
      {"NATIVE BUILD",
       offered ? "V" + ui::ToUpper(check.release.version) + " AVAIL" : "V" + ui::ToUpper(context->version) + " READY",
       offered ? kAmber : kOk},
      {"RENDERER", ui::FindCatalogRow("renderer") != nullptr ? ui::ToUpper(renderer_label) : "AUTO", kWhite},
      // clang-format on
  };
  for (int r = 0; r < 4; ++r) {
    // Four rows of 28 at a step of 32 run from y 466 to 590, inside the panel that ends at 608.
    const float y = 466.0f + 32.0f * static_cast<float>(r);
    Text(canvas, FontId::Rajdhani600, 17, 1.2f, rows[r].label, 538, y, 28, kSteel);
    RightText(canvas, FontId::Orbitron700, 13, 0.8f, rows[r].value, 850, y, 28, rows[r].colour);
  }

  const Rgba system = state == 6 ? kOk : state == 1 ? kAmber : kMars;
  // Blinking lowers the square's alpha from 255 to 68; the words next to it keep their full
  // colour.
  canvas.FillRect(908, 456, 10, 10, At(system, blink ? 255 : 68));
  Text(canvas, FontId::Rajdhani700, 15, 2.8f,
       state == 6   ? "SYSTEM READY"
       : state == 1 ? "CHECKING DISC"
                    : "DISC NEEDED",
       926, 448, 26, system);

  // The frame-rate figure: a number large, a word smaller, a long label smaller still.
  const ui::CatalogRow* rate_row = ui::FindCatalogRow("frame_rate");
  const std::string rate(ui::ShownPart(rate_row != nullptr ? ui::CurrentSettingValue(*rate_row, true) : "60"));
  std::string figure;
  int figure_px = 30;
  // Digits get 54 pixels and the two known words 30. Other values go by their catalog label, where
  // eight characters still fit at 30 and nine drop to 24.
  if (AllDigits(rate)) {
    figure = rate;
    figure_px = 54;
  } else if (rate == "display" || rate == "unlocked") {
    figure = ui::ToUpper(rate);
  } else {
    figure = rate_row != nullptr ? ui::ToUpper(ui::DisplaySettingLabel(*rate_row, rate)) : ui::ToUpper(rate);
    figure_px = Characters(figure) >= 9 ? 24 : 30;
  }
  Text(canvas, FontId::Orbitron900, figure_px, 1.0f, figure, 908, 484, 64, kSky, 226);
  const float figure_w = ui::MeasureText(FontId::Orbitron900, figure_px, 1.0f, figure);
  // FPS follows the figure, 10 pixels after it. The width is capped at the 226 the figure was
  // given, so it starts no further right than x 1144; a figure 120 wide puts it at 1038.
  Text(canvas, FontId::Orbitron700, 15, 2.4f, "FPS", 908 + std::min(226.0f, figure_w) + 10, 510, 26, kCyan);

  std::string summary;
  const auto add = [&](const std::string& part) {
    // Settings without a catalog row arrive as empty labels; skipping them avoids doubled or
    // leading dots.
    if (part.empty()) return;
    if (!summary.empty()) summary += kDot;
    summary += part;
  };
  add(SettingLabel("resolution"));
  add(SettingLabel("aspect"));
  // Fullscreen is named in both states, while HDR is mentioned just when on. A missing row leaves
  // out its part.
  if (const ui::CatalogRow* row = ui::FindCatalogRow("fullscreen")) {
    add(ui::IsOnValue(ui::CurrentSettingValue(*row, true)) ? "Fullscreen" : "Windowed");
  }
  if (const ui::CatalogRow* row = ui::FindCatalogRow("hdr")) {
    if (ui::IsOnValue(ui::CurrentSettingValue(*row, true))) add("HDR");
  }
  Text(canvas, FontId::Rajdhani600, 16, 0.4f, summary, 908, 558, 26, kProse, 274);

  bool warning = false;
  // The band is asked for anew in each frame, so a notice that has run out gives way to the
  // screen's own text without any further step.
  const std::string band = BandText(&warning);
  ui::DrawBand(canvas, {36, 622, 1208, 38}, band, warning, 1.0f);
  DrawFooter(canvas, "Requires your own disc image \xC2\xB7 no game assets included", false);
}

// ---- the setup screen ----

void VelloranLauncher::RenderSetup(ui::Canvas& canvas) {
  DetailHead(canvas, "ASSEMBLY", "DISC", 138, "DISC IMAGE", "SELECT YOUR DISC");
  // The wrapped height depends on the measured font, so the second paragraph's top is taken from
  // where this one ended instead of being fixed.
  const float end =
      Paragraph(canvas,
                "Choose the ISO or CHD you dumped from your own PlayStation 2 disc. Nothing is downloaded "
                "or sent anywhere.",
                196, 120);
  Paragraph(canvas,
            "The port reads all game data directly from your disc image. Your choice is saved in pc_settings.ini.",
            end + 12, 120);
  RightPanel(canvas);
  SectionHeader(canvas, 118, "DISC IMAGE", ui::ToUpper(context->title) + " / " + ui::ToUpper(context->boot_file));

  canvas.FillRect(476, 148, 510, 42, At(kDeep, 215));
  canvas.FillRect(476, 148, 510, 1, kTeal);
  canvas.FillRect(476, 189, 510, 1, kTeal);
  canvas.FillRect(476, 149, 1, 40, kTeal);
  canvas.FillRect(985, 149, 1, 40, kTeal);
  if (disc.path.empty()) {
    // The field is 510 wide; text starting at 490 with a limit of 482 leaves 14 pixels free at
    // both ends.
    Text(canvas, FontId::Rajdhani600, 17, 0.5f, "No disc image selected (.iso, .chd, .cue, .bin)", 490, 148, 42, kFog,
         482);
  } else {
    std::string shown = disc.path;
    // A path that fits is shown whole. A longer one loses characters from its front, so the file
    // name at the end stays readable.
    if (ui::MeasureText(FontId::Rajdhani600, 17, 0.5f, shown) > 482) {
      // Each try is measured with the dots included. Trimming ends at 16 characters even if the
      // text is still too wide, and the width limit of the drawing call then applies.
      while (Characters(shown) > 16 && ui::MeasureText(FontId::Rajdhani600, 17, 0.5f, "..." + shown) > 482) {
        // Dropping whole UTF-8 characters keeps the shortened text from starting in the middle of
        // one.
        shown = DropFirstCharacter(shown);
      }
      shown = "..." + shown;
    }
    Text(canvas, FontId::Rajdhani600, 17, 0.5f, shown, 490, 148, 42, kWhite, 482);
  }
  Button(canvas, 996, 148, 114, "BROWSE", setup_item == 0);
  Button(canvas, 1118, 148, 100, "CHECK", setup_item == 1);

  // Rows follow each other every 46 pixels, at y 208, 254, 300 and 346. The state of the dot also
  // decides how strongly label and value are drawn, so an unknown item looks dimmed.
  const auto check_row = [&](float y, DotState dot, const std::string& label, const std::string& value) {
    canvas.FillRect(476, static_cast<int>(y + 44), 742, 1, At(kSky, 36));
    const int d = static_cast<int>(y + 16);
    if (dot == kDotNone) {
      Square(canvas, 480, d, false, kMute);
    } else {
      Square(canvas, 480, d, true, dot == kDotGood ? kOk : dot == kDotBusy ? kAmber : dot == kDotBad ? kMars : kMute);
    }
    Text(canvas, FontId::Rajdhani600, 18, 0.8f, label, 506, y, 44, dot == kDotNone ? At(kIce, 130) : kIce);
    RightText(canvas, FontId::Orbitron700, 14, 0.8f, value, 1214, y, 44,
              dot == kDotBad ? kMars : dot == kDotNone ? At(kWhite, 130) : kWhite);
  };
  const int state = static_cast<int>(disc.state);
  const bool busy = disc.state == DiscState::Checking;
  std::string size = "-";
  if (disc.size_known) {
    char text[32];
    // Sizes use decimal units: 4700000000 bytes reads 4.70 GB.
    std::snprintf(text, sizeof text, "%.2f GB", static_cast<double>(disc.size_bytes) / 1e9);
    size = text;
  } else if (disc.state == DiscState::NotFound) {
    size = "NOT FOUND";
  }
  // Busy has to be tested first. StartVerifyDisc replaces just the path, state and message, so the
  // size and boot name of the previous image are still in disc and would otherwise colour the
  // dots.
  check_row(208, busy ? kDotBusy : disc.size_known ? kDotGood : disc.state == DiscState::NotFound ? kDotBad : kDotNone,
            "Disc image found", size);
  // Both names are put in upper case, so a difference in case alone doesn't count as a mismatch.
  // An empty boot name is no match.
  const bool matched = !disc.boot_name.empty() && ui::ToUpper(disc.boot_name) == ui::ToUpper(context->boot_file);
  check_row(254, busy ? kDotBusy : disc.boot_name.empty() ? kDotNone : matched ? kDotGood : kDotBad,
            "PlayStation 2 boot executable", !disc.boot_name.empty() ? disc.boot_name : "-");
  // A region turns green only together with a matching boot file, and this row has no red state.
  check_row(300, !busy && matched && !disc.region.empty() ? kDotGood : kDotNone, "Region",
            !disc.region.empty() ? disc.region : "-");
  const bool digest_row = !disc.boot_sha256.empty();
  if (digest_row) {
    // The first 12 characters stand for the whole digest, which would be too wide for the row.
    check_row(346, state == 6 ? kDotGood : kDotBad, "Executable checksum (SHA-256)",
              disc.boot_sha256.substr(0, 12) + "...");
  }
  if (!disc.message.empty()) {
    // The message moves down by one row, from 358 to 404, when the checksum row is present.
    ui::DrawTextWrapped(canvas, FontId::Rajdhani600, 16, 22, disc.message, 480, digest_row ? 404 : 358, 734, 64,
                        state == 6 ? kOk : kProse);
  }
  // These two buttons are items 2 and 3 of ActivateSetupItem, which applies the same condition, so
  // neither acts while it is hidden.
  if (state == 6) {
    Button(canvas, 866, 542, 204, "MAIN MENU", setup_item == 2);
    SortieButton(canvas, setup_item == 3);
  }
  bool warning = false;
  const std::string band = BandText(&warning);
  ui::DrawBand(canvas, {36, 622, 1208, 38}, band, warning, 1.0f);
  DrawFooter(canvas, "The disc path is saved in pc_settings.ini beside the executable", true);
}

// ---- the mods screen ----

std::string VelloranLauncher::ModsNote() {
  bool exists = false;
  int count = 0;
  {
    // Both values are read in one locked section, since the texture worker publishes them
    // together.
    std::lock_guard<std::mutex> lock(mutex);
    exists = texture_dir_exists;
    count = texture_count;
  }
  return ModsNoteOf(SettingIsOn("hd_textures"), SettingValue("hd_texture_scale", "4X"), exists, count);
}

void VelloranLauncher::RenderMods(ui::Canvas& canvas) {
  const bool hd = SettingIsOn("hd_textures");
  const std::string scale = SettingValue("hd_texture_scale", "4X");
  const bool pack = SettingIsOn("texture_pack");
  std::string folder;
  bool exists = false;
  int count = 0;
  {
    // The three fields are copied at once and the lock is dropped before drawing, so a texture
    // worker that wants to publish waits for just the copy.
    std::lock_guard<std::mutex> lock(mutex);
    folder = texture_dir;
    exists = texture_dir_exists;
    count = texture_count;
  }
  // No folder is recorded until the first count starts; until then the path is worked out from the
  // setting.
  if (folder.empty()) folder = ResolveTextureDir(*context);

  DetailHead(canvas, "PARTS", "MODS", 220, "BUILT-IN & CUSTOM MODS", "MODS & TEXTURES");
  float end = Paragraph(canvas,
                        "The built-in HD Texture Pack upscales every game texture on the GPU with neural/edge-aware "
                        "super-resolution, mipmaps and 16x anisotropic filtering, including custom KV paint schemes.",
                        196, 130);
  end = Paragraph(canvas,
                  "Press Tab in-game to compare HD and original textures live. Custom PCSX2 PNG/DDS packs override "
                  "individual textures on top.",
                  end + 10, 100);
  ui::DrawTextWrapped(canvas, FontId::Rajdhani600, 16, 22,
                      exists ? Plural(count, " custom pack file", "s") + " found."
                             : "No custom pack folder yet. OPEN FOLDER creates it.",
                      52, end + 10, 360, 60, kCyan);
  RightPanel(canvas);
  SectionHeader(canvas, 118, "BUILT-IN MOD", "GPU UPSCALER");

  // Row 0: the built-in pack.
  if (mods_item == 0) Glow(canvas, 148, 63);
  Separator(canvas, 211);
  Switch(canvas, 169, hd);
  const char* hd_label = "HD Texture Pack";
  Text(canvas, FontId::Rajdhani600, 19, 0.8f, hd_label, 544, 156, 24, mods_item == 0 ? kWhite : kIce);
  // The tag is placed by the measured width of the label, so a changed label or font doesn't run
  // into it.
  const float bx = 544 + ui::MeasureText(FontId::Rajdhani600, 19, 0.8f, hd_label) + 10;
  const int ibx = static_cast<int>(bx);
  canvas.FillRect(ibx, 159, 74, 18, At(kTeal, 46));
  Frame(canvas, ibx, 159, 74, 18, kTeal);
  ui::DrawTextCentered(canvas, FontId::Orbitron700, 10, 1.2f, "BUILT-IN", bx, 159, 74, 18, kCyan);
  Text(canvas, FontId::Rajdhani600, 14, 0.4f, "Upscales all decoded textures on the GPU (no extra disc assets needed).",
       544, 182, 22, kMute);
  RightText(canvas, FontId::Orbitron700, 14, 1.0f, hd ? scale + " ON" : "OFF", 1210, 148, 64, hd ? kWhite : kMute);

  // Row 1: the upscale factor, dimmed while the upscaler is off.
  if (mods_item == 1) Glow(canvas, 214, 51);
  Separator(canvas, 265);
  // ActivateModsItem refuses to change the factor while the upscaler is off, and the lower alpha
  // shows that on the whole row, its value included.
  const u8 alpha = hd ? 255 : 120;
  Text(canvas, FontId::Rajdhani600, 18, 0.8f, "Upscale resolution", 484, 214, 52,
       At(mods_item == 1 ? kWhite : kIce, alpha));
  Text(canvas, FontId::Rajdhani600, 14, 0.4f, "4x is sharpest; 2x uses less VRAM", 654, 214, 52, At(kMute, alpha));
  RightText(canvas, FontId::Orbitron700, 14, 1.0f, scale, 1210, 214, 52, At(kWhite, alpha));

  // Row 2: the custom pack.
  SectionHeader(canvas, 286, "CUSTOM TEXTURE PACK", "PCSX2 FORMAT");
  if (mods_item == 2) Glow(canvas, 316, 63);
  Separator(canvas, 379);
  Switch(canvas, 337, pack);
  Text(canvas, FontId::Rajdhani600, 19, 0.8f, "Use custom texture pack", 544, 324, 24, mods_item == 2 ? kWhite : kIce);
  Text(canvas, FontId::Rajdhani600, 14, 0.4f, "Overrides built-in HD textures with PNG/DDS files in the pack folder.",
       544, 350, 22, kMute);
  RightText(canvas, FontId::Orbitron700, 14, 1.0f, pack ? "ON" : "OFF", 1210, 316, 64, pack ? kWhite : kMute);

  // The pack folder with its status and count.
  Text(canvas, FontId::Orbitron700, 12, 2.4f, "PACK FOLDER", 476, 400, 20, kCyan);
  Separator(canvas, 474);
  Square(canvas, 480, 444, exists, kOk);
  const std::string counted = exists ? Plural(count, " FILE", "S") : "NOT FOUND";
  RightText(canvas, FontId::Orbitron700, 14, 0.8f, counted, 1214, 428, 44, exists ? kWhite : kMute);
  // The path may take what the count leaves. With a count 60 wide the limit is 630, so the path
  // ends by x 1136 and the count starts at 1154, which leaves 18 pixels between them.
  Text(canvas, FontId::Rajdhani600, 17, 0.4f, folder, 506, 428, 44, exists ? kIce : At(kIce, 130),
       690 - ui::MeasureText(FontId::Orbitron700, 14, 0.8f, counted));
  Text(canvas, FontId::Rajdhani600, 15, 0.4f,
       "Drop PNG or DDS texture replacements in this folder beside pc_settings.ini.", 476, 484, 26, kProse);
  Button(canvas, 1018, 540, 200, "OPEN FOLDER", mods_item == 3);

  bool warning = false;
  const std::string band = BandText(&warning);
  ui::DrawBand(canvas, {36, 622, 1208, 38}, band, warning, 1.0f);
  // The note is built from the values copied above. Calling ModsNote would lock and read again,
  // and the footer could then disagree with the rows.
  DrawFooter(canvas, ModsNoteOf(hd, scale, exists, count), true);
}

// ---- the update screen ----

namespace {

// An update-screen button: the secondary style (sky when selected, teal otherwise) or the primary
// one (brick running to orange), its label in the update screen's smaller type.
void UpdateButton(Canvas& canvas, float x, float w, const char* label, bool selected, bool primary, bool polygon) {
  constexpr float y = 542;
  const Rgba fill = selected ? At(kSky, 145) : At(kTeal, 78);
  const Rgba edge = primary ? (selected ? kAmber : kMars) : (selected ? kAmber : kTeal);
  const float width = selected ? 2.0f : 1.1f;
  // The polygon form is tested before the primary style, so it takes the plain fill even if both
  // flags were set. The calls below set at most one of them.
  if (polygon) {
    const Canvas::Pt p[4] = {{x + 10, y}, {x + w, y}, {x + w - 10, y + 42}, {x, y + 42}};
    canvas.FillPolygon(p, 4, fill);
    Outline(canvas, p, 4, edge, width);
  } else if (primary) {
    // The primary button keeps its gradient when selected; the amber, thicker edge alone marks the
    // selection.
    canvas.DrawSlantBox(x, y, w, 42, 10, kBrick, edge, width, &kMars);
  } else {
    canvas.DrawSlantBox(x, y, w, 42, 10, fill, edge, width);
  }
  ui::DrawTextCentered(canvas, FontId::Orbitron700, 13, 1.6f, label, x, y, w, 42,
                       primary || selected ? kWhite : kIce);
}

// The host of an https base address ("https://api.github.com/" gives api.github.com).
std::string HostOf(const std::string& base) {
  const size_t start = base.find("://");
  const size_t from = start == std::string::npos ? 0 : start + 3;
  return base.substr(from, base.find('/', from) == std::string::npos ? std::string::npos : base.find('/', from) - from);
}

}  // namespace

void VelloranLauncher::RenderUpdate(ui::Canvas& canvas) {
  const updater::ReleaseInfo& release = check.release;
  // Before a check, or when the check left no version, the version from the context is shown.
  const std::string installed = checked && !check.current_version.empty() ? check.current_version : context->version;
  const bool shown = checked && check.completed && check.has_release;
  const bool has_package = !release.asset_name.empty() && !release.asset_url.empty();
  // A new check in progress takes the offer back for its duration, so the three-button layout
  // gives way to the two-button one.
  const bool installable = checked && !checking && check.update_available && has_package && can_install;

  DetailHead(canvas, "UPDATES", "GITHUB", 186, "GITHUB RELEASES", "PORT UPDATES");
  float end = Paragraph(canvas, "Checks GitHub for newer Orvane releases and installs them in place.", 196, 90);
  end = Paragraph(canvas,
                  "Updating replaces the port executable and keeps your disc setting, memory card, and texture packs "
                  "untouched.",
                  end + 10, 110);
  end = ui::DrawTextWrapped(canvas, FontId::Rajdhani600, 16, 22, "Repository: " + config.repository, 52, end + 16, 360,
                            44, kCyan);
  ui::DrawTextWrapped(canvas, FontId::Rajdhani600, 16, 22,
                      std::string("Package: ") + updater::PackageLabel(package_kind), 52, end + 4, 360, 44, kMute);
  RightPanel(canvas);
  SectionHeader(canvas, 118, "RELEASE STATUS", ui::ToUpper(config.repository));

  // Unlike the setup rows, the value takes the colour of its dot. It is cut to 440 pixels so that
  // it can't reach back past x 774 into the label.
  const auto status_row = [&](float y, DotState dot, const std::string& label, const std::string& value) {
    canvas.FillRect(476, static_cast<int>(y + 44), 742, 1, At(kSky, 36));
    const int d = static_cast<int>(y + 16);
    if (dot == kDotNone) {
      Square(canvas, 480, d, false, kMute);
    } else {
      Square(canvas, 480, d, true, dot == kDotGood ? kOk : dot == kDotBusy ? kAmber : dot == kDotBad ? kMars : kMute);
    }
    Text(canvas, FontId::Rajdhani600, 18, 0.8f, label, 506, y, 44, dot == kDotNone ? At(kIce, 145) : kIce);
    const std::string cut = ui::TruncateText(FontId::Orbitron700, 13, 0.8f, value, 440);
    RightText(canvas, FontId::Orbitron700, 13, 0.8f, cut, 1214, y, 44,
              dot == kDotGood ? kOk : dot == kDotBusy ? kAmber : dot == kDotBad ? kMars : kMute);
  };
  status_row(148, kDotGood, "Installed version", "V" + ui::ToUpper(installed));
  // The running check comes first because the result of an earlier one may still be stored. The
  // later tests each rely on the ones before: has_release is looked at only after a completed
  // check.
  if (checking) {
    status_row(194, kDotBusy, "Latest GitHub release", "CHECKING...");
  } else if (!checked) {
    status_row(194, kDotNone, "Latest GitHub release", "NOT CHECKED");
  } else if (!check.completed) {
    status_row(194, kDotBad, "Latest GitHub release", "CHECK FAILED");
  } else if (!check.has_release) {
    status_row(194, kDotNone, "Latest GitHub release", "NO RELEASES");
  } else if (check.update_available) {
    // An available update uses the busy state for its amber colour, to draw the eye, not because
    // work is going on.
    status_row(194, kDotBusy, "Latest GitHub release", "V" + ui::ToUpper(release.version) + " AVAILABLE");
  } else {
    status_row(194, kDotGood, "Latest GitHub release", "V" + ui::ToUpper(release.version) + " (UP TO DATE)");
  }
  if (!shown) {
    status_row(240, kDotNone, "Release package", "-");
  } else if (!has_package) {
    status_row(240, kDotBad, "Release package", "NONE FOR THIS PLATFORM");
  } else {
    std::string value = release.asset_name;
    // A size of 0 counts as unknown and is left out. Units are decimal: 52430000 bytes adds "
    // (52.4 MB)".
    if (release.asset_size != 0) {
      char size[32];
      std::snprintf(size, sizeof size, " (%.1f MB)", static_cast<double>(release.asset_size) / 1e6);
      value += size;
    }
    // Amber here means that a package exists but can't be installed in this folder.
    status_row(240, can_install ? kDotGood : kDotBusy, "Release package", value);
  }

  if (installing) {
    updater::Progress progress;
    {
      // The worker updates the progress during the install; one copy keeps phase, numbers and
      // message from the same moment.
      std::lock_guard<std::mutex> lock(mutex);
      progress = install_progress;
    }
    Text(canvas, FontId::Orbitron700, 12, 2.4f, "INSTALLING UPDATE", 476, 302, 20, kCyan);
    // The bar is full in every phase but downloading. There, an unknown total of 0 gives 0 instead
    // of a division by zero, and min holds the share at 1 if more arrives than was announced.
    float f = 1.0f;
    if (progress.phase == updater::Progress::Phase::Downloading) {
      f = progress.total != 0
              ? std::min(1.0f,
                         static_cast<float>(static_cast<double>(progress.done) / static_cast<double>(progress.total)))
              : 0.0f;
    }
    // Adding a half rounds to the nearest whole number: 0.456 becomes 46%.
    const std::string percent = std::to_string(static_cast<int>(f * 100 + 0.5f)) + "%";
    Text(canvas, FontId::Orbitron900, 44, 1.0f, percent, 476, 336, 52, kSky);
    const float w = ui::MeasureText(FontId::Orbitron900, 44, 1.0f, percent);
    // The message starts after the measured percentage and loses the same width from its limit, so
    // its right end stays at x 1202 or before however wide the number is.
    Text(canvas, FontId::Rajdhani600, 17, 0.5f, progress.message, 492 + w, 354, 26, kIce, 710 - w);
    canvas.FillRect(476, 404, 742, 20, At(kDeep, 215));
    Frame(canvas, 476, 404, 742, 20, kTeal);
    // The bar's inside is 738 wide, 2 pixels in from the frame on both sides. Half done gives n =
    // 369.
    const int n = static_cast<int>(f * 738);
    // Blocks of 10 repeat every 13 pixels and the last is trimmed to the progress: with n = 369
    // the final block starts at 364 and is 5 wide.
    for (int i = 0; i < n; i += 13) canvas.FillRect(478 + i, 406, std::min(10, n - i), 16, kSky);
    ui::DrawTextWrapped(canvas, FontId::Rajdhani600, 15, 21,
                        "The download is verified with SHA-256 before replacing any files. Orvane will restart "
                        "automatically when done.",
                        476, 442, 742, 64, kProse);
  } else {
    Text(canvas, FontId::Orbitron700, 12, 2.4f, checked && !check.completed ? "ERROR DETAILS" : "RELEASE NOTES", 476,
         304, 20, kCyan);
    canvas.FillRect(476, 328, 742, 192, At(kDeep, 215));
    Frame(canvas, 476, 328, 742, 192, At(kSky, 64));
    // The same order as in the status row above, so the box and the row describe the same state.
    if (checking) {
      Text(canvas, FontId::Rajdhani600, 17, 0.5f, "Contacting " + HostOf(updater::ApiBase()) + "...", 492, 340, 26,
           kAmber);
    } else if (!checked || (check.completed && !check.has_release)) {
      ui::DrawTextWrapped(canvas, FontId::Rajdhani600, 16, 22,
                          "Press CHECK NOW to query GitHub Releases, or OPEN RELEASES to browse them in your browser.",
                          492, 340, 710, 160, kProse);
    } else if (!check.completed) {
      ui::DrawTextWrapped(canvas, FontId::Rajdhani600, 17, 23,
                          !check.error.empty() ? check.error : "Unable to contact GitHub.", 492, 340, 710, 160, kMars);
    } else {
      const std::vector<std::string> lines = updater::ExtractReleaseNotesLines(release.body, 6);
      // An empty list draws this sentence, and the loop below then has nothing to do.
      if (lines.empty()) {
        ui::DrawTextWrapped(canvas, FontId::Rajdhani600, 16, 22,
                            "Release " + release.tag + " has no release notes. Use OPEN RELEASE to view it on GitHub.",
                            492, 340, 710, 160, kProse);
      }
      float y = 340;
      for (const std::string& line : lines) {
        // Each line is cut to the width instead of wrapped, because every line has exactly one row
        // of 27 pixels.
        Text(canvas, FontId::Rajdhani600, 16, 0.4f, ui::TruncateText(FontId::Rajdhani600, 16, 0.4f, line, 710), 492, y,
             24, kProse, 710);
        y += 27;
        // Six lines start at 340 to 475, and after the sixth y is 502, which ends the loop.
        // Raising the limit of 6 above would therefore not show more lines in this box.
        if (y > 492) break;
      }
    }
  }

  // The layouts have one, three and two buttons, numbered from the left. The same update_item can
  // thus mean another button after a change of state: 2 is UPDATE NOW and exists in the middle
  // layout alone.
  if (installing) {
    UpdateButton(canvas, 1058, 160, "CANCEL", update_item == 0, false, true);
  } else if (installable) {
    UpdateButton(canvas, 640, 178, "CHECK AGAIN", update_item == 0, false, true);
    UpdateButton(canvas, 830, 194, "OPEN RELEASE", update_item == 1, false, false);
    UpdateButton(canvas, 1036, 182, "UPDATE NOW", update_item == 2, true, false);
  } else {
    // CHECK NOW has the polygon form until a check has completed, and after a failed one as well.
    UpdateButton(canvas, 824, 178, checking ? "CHECKING..." : "CHECK NOW", update_item == 0,
                 !(checked && check.completed), false);
    UpdateButton(canvas, 1014, 204, "OPEN RELEASES", update_item == 1, false, false);
  }

  bool warning = false;
  const std::string band = BandText(&warning);
  ui::DrawBand(canvas, {36, 622, 1208, 38}, band, warning, 1.0f);
  DrawFooter(canvas, "Toggle automatic checks in SYSTEM \xC2\xB7 Check for updates", true);
}

}  // namespace kv2
