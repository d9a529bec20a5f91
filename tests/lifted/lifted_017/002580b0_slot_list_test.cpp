// The preview's slot list text: the 14 drawn rows with label and value in order, positions and
// depths, the colour quadword, own names trimmed of their trailing spaces, the placeholder, and
// the pairing of slots 10 and 11 by slot number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBox = 0x00610000, kData = 0x00620000, kLabelText = 0x00630000;
// The three patterns differ only in their last bits, so comparing the raw words shows which depth
// was used for a text.
constexpr u32 kLabelZ = 0x3F000001, kPlaceholderZ = 0x3F000002, kNameZ = 0x3F000003;

struct Drawn {
  u32 routine;
  std::string text;
  float x, y;
  u32 depth;
};

struct Seen {
  std::vector<Drawn> drawn;
  std::vector<u32> colours;
};

// The fixture: rows i take slot table[i]; slot n's record has part +48 and data +32 as given.
void Lay(const std::vector<i32>& table, const std::vector<std::pair<i16, std::string>>& slots, u8 flag10, u8 flag11) {
  for (u32 i = 0; i < 17; ++i) Put32(game::kSlotRowTable + 4 * i, static_cast<u32>(i < table.size() ? table[i] : 0));
  for (u32 i = 0; i < 16; ++i) {
    Put32(game::kRowLabels + 4 * i, kLabelText + 32 * i);
    PutString(kLabelText + 32 * i, "L" + std::to_string(i));
  }
  // Records lie 64 bytes apart and name data 256 bytes apart. Names are copied without terminator
  // or padding, so a test that needs spaces up to the 18th byte must write them after this call.
  for (u32 n = 0; n < slots.size(); ++n) {
    const u32 r = game::kSlotRecords + 64 * n;
    Put16(r + 48, static_cast<u16>(slots[n].first));
    // An empty string means a data word of 0, which is a different case from a part number of -1:
    // either one alone leads to the placeholder.
    if (slots[n].second.empty()) {
      Put32(r + 32, 0);
    } else {
      const u32 d = kData + 256 * n;
      PutBytes(d, std::vector<u8>(slots[n].second.begin(), slots[n].second.end()));
      Put8(d + 128, n == 10 ? flag10 : n == 11 ? flag11 : 1);
      Put32(r + 32, d);
    }
  }
  PutString(game::kEmptySlotText, "----");
  Put32(game::kTextColour, 0x11), Put32(0x00427204, 0x22), Put32(0x00427208, 0x33);
  Put32(0x004402B4, kLabelZ), Put32(0x004402B8, kPlaceholderZ), Put32(0x004402BC, kNameZ);
  // The expected positions derive from these: labels at x = 100 + 8 = 108, values at 100 + 300 - 8
  // = 392, row i at y = 50 + 4 + 16 * i. The word at +60 becomes the fourth colour word.
  PutRecord(kBox, {F32(16, 100.0f), F32(20, 50.0f), F32(24, 300.0f), U32(60, 0x80)});
}

Seen DrawList() {
  Seen seen;
  StandIns s;
  // Text and colour are read during the call, because the guest may reuse that memory for the next
  // row. The routine address is captured by value, as the returned lambda outlives this parameter.
  auto draw = [&seen](u32 routine) {
    return [&seen, routine](lifted::Context& c) {
      const u32 colour = static_cast<u32>(c.gpr[lifted::kA2]);
      EXPECT_EQ(c.gpr[lifted::kA1], 255u);
      EXPECT_EQ(colour % 16, 0u) << "the colour quadword is 16-byte aligned";
      for (u32 k = 0; k < 4; ++k) seen.colours.push_back(Get32(colour + 4 * k));
      seen.drawn.push_back({routine, GetString(static_cast<u32>(c.gpr[lifted::kA0])), Float(c.fpr[12]),
                            Float(c.fpr[13]), c.fpr[14]});
    };
  };
  s.Add(game::kTitleText, draw(game::kTitleText));
  s.Add(game::kRightText, draw(game::kRightText));
  s.Add(game::kCopyBytes, [](lifted::Context& c) {
    for (u32 k = 0; k < static_cast<u32>(c.gpr[lifted::kA2]); ++k)
      Put8(static_cast<u32>(c.gpr[lifted::kA0]) + k, Get8(static_cast<u32>(c.gpr[lifted::kA1]) + k));
  });
  // Copies the format unchanged, which is enough for texts without conversions such as the
  // placeholder.
  s.Add(game::kSprintf, [](lifted::Context& c) {
    PutString(static_cast<u32>(c.gpr[lifted::kA0]), GetString(static_cast<u32>(c.gpr[lifted::kA1])));
  });
  s.Strict({game::kFrameTexts});
  EXPECT_EQ(Call(game::kFrameTexts, {kBox}, Returns::kWord).v0, 0u);
  return seen;
}

TEST(PreviewSlotList, DrawsFourteenRowsOfLabelAndValue) {
  Rows rows({game::kFrameTexts});
  // Rows take slots 0..15 (slots 12-15 have no record laid: part 0, data 0 -> placeholder).
  std::vector<i32> table;
  for (i32 i = 0; i < 16; ++i) table.push_back(i);
  Lay(table,
      {{1, "ABCDEFGHIJKLMNOPQRSTUV"},  // 18 used, never more
       {2, "NAME WITH     "},          // trailing spaces cleared up to the 18th byte
       {-1, "IGNORED"},                // empty slot: placeholder whatever +32 holds
       {3, ""},                        // +32 = 0: placeholder
       {4, "X"},
       {5, "                  "},      // 18 spaces: empty text
       {6, "A B  C"}},
      1, 1);
  // Rewrites slot 1's name as 9 characters and 9 spaces, since the string given to Lay stops at 14
  // bytes. The next lines pad slots 4 and 6 to 18 bytes in the same way.
  PutBytes(kData + 256 * 1, std::vector<u8>{'N', 'A', 'M', 'E', ' ', 'W', 'I', 'T', 'H', ' ', ' ', ' ', ' ', ' ',
                                            ' ', ' ', ' ', ' '});
  PutBytes(kData + 256 * 4, std::vector<u8>(1, 'X'));
  PutBytes(kData + 256 * 4 + 1, std::vector<u8>(17, ' '));
  PutBytes(kData + 256 * 6 + 6, std::vector<u8>(12, ' '));
  const Seen seen = DrawList();
  ASSERT_EQ(seen.drawn.size(), 28u);
  u32 row = 0;
  for (u32 i = 0; i < 16; ++i) {
    // Rows 4 and 11 are not drawn but keep their place: row 5 is the fifth pair in the list, yet
    // its y is 54 + 16 * 5 = 134. Hence the separate counter row.
    if (i == 4 || i == 11) continue;
    SCOPED_TRACE(i);
    const Drawn& label = seen.drawn[2 * row];
    const Drawn& value = seen.drawn[2 * row + 1];
    const float y = 54.0f + 16.0f * static_cast<float>(i);
    EXPECT_EQ(label.routine, game::kTitleText);
    EXPECT_EQ(label.text, "L" + std::to_string(i));
    EXPECT_EQ(label.x, 108.0f);
    EXPECT_EQ(label.y, y);
    EXPECT_EQ(label.depth, kLabelZ);
    EXPECT_EQ(value.routine, game::kRightText);
    EXPECT_EQ(value.x, 392.0f);
    EXPECT_EQ(value.y, y);
    // Row 4 is skipped, so rows 0-3, 5, 6 show slots 0-3, 5, 6.
    const std::vector<std::string> by_slot = {"ABCDEFGHIJKLMNOPQR", "NAME WITH", "----", "----", "X", "", "A B  C"};
    const std::string expected = i < by_slot.size() ? by_slot[i] : "----";
    EXPECT_EQ(value.text, expected);
    // Slot 5's name is all spaces and is drawn as an empty text at the name depth, so it does not
    // count as an empty slot.
    EXPECT_EQ(value.depth, i <= 6 && (i < 2 || i >= 5) ? kNameZ : kPlaceholderZ);
    ++row;
  }
  for (size_t k = 0; k < seen.colours.size(); k += 4) {
    EXPECT_EQ(std::vector<u32>(seen.colours.begin() + static_cast<std::ptrdiff_t>(k),
                               seen.colours.begin() + static_cast<std::ptrdiff_t>(k) + 4),
              (std::vector<u32>{0x11, 0x22, 0x33, 0x80}));
  }
}

TEST(PreviewSlotList, EmptySlots10And11ShowTheirPartnersName) {
  struct Case {
    const char* name;
    i16 part10, part11;
    u8 flag10, flag11;
    std::string row0, row1;  // rows 0 and 1 show slots 10 and 11
    u32 depth0, depth1;
  };
  // A slot with part -1 borrows its partner's name only if the partner is filled and the partner's
  // flag byte is 1. The borrowed name is drawn at the placeholder depth. With flag10 = 2, slot 10
  // still shows its own name, but slot 11 falls back to the placeholder.
  const Case cases[] = {
      {"11 empty, 10 paired", 7, -1, 1, 1, "TEN", "TEN", kNameZ, kPlaceholderZ},
      {"10 empty, 11 paired", -1, 8, 1, 1, "ELEVEN", "ELEVEN", kPlaceholderZ, kNameZ},
      {"the partner's flag is not 1", 7, -1, 2, 1, "TEN", "----", kNameZ, kPlaceholderZ},
      {"both empty", -1, -1, 1, 1, "----", "----", kPlaceholderZ, kPlaceholderZ},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kFrameTexts});
    std::vector<i32> table = {10, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::pair<i16, std::string>> slots(12, {-1, ""});
    slots[10] = {t.part10, "TEN"};
    // The name data is laid even when the part is -1, so a routine that ignored the part number
    // would show ELEVEN here and fail.
    slots[11] = {t.part11, "ELEVEN"};
    Lay(table, slots, t.flag10, t.flag11);
    PutBytes(kData + 256 * 10 + 3, std::vector<u8>(15, ' '));
    PutBytes(kData + 256 * 11 + 6, std::vector<u8>(12, ' '));
    const Seen seen = DrawList();
    ASSERT_EQ(seen.drawn.size(), 28u);
    EXPECT_EQ(seen.drawn[1].text, t.row0);
    EXPECT_EQ(seen.drawn[1].depth, t.depth0);
    EXPECT_EQ(seen.drawn[3].text, t.row1);
    EXPECT_EQ(seen.drawn[3].depth, t.depth1);
  }
}

}  // namespace
}  // namespace zo2zori::testing
