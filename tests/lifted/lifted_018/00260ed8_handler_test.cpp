// The button assignment screen's handler. Pad sequences run frame by frame through the real
// group switch and the real default map, the cursor, views, the button map byte for byte, the
// sounds, leaving and the result against an independent Python model of the pad rules
// (00260ed8_handler_model.py); the message window path; leaving with its fade and the 30
// elements; the layout pass (lines leaving and re-entering the visible rows, the settled count
// and the input lock, the selection bytes), the scroll markers and the pulse table; the call
// sites and the loop heads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kHandler = 0x00261AE8, kSwitch = 0x00262C40, kDefaults = 0x0025C190;
constexpr u32 kSound = 0x00198770, kMove = 0x0024B680, kAnimate = 0x0024C928, kInit = 0x0024C8A0,
              kMessageStep = 0x0024ED78, kClose = 0x001B5998;
constexpr u32 kWorkWord = 0x0044111C, kWork = 0x00A00000, kWorkBytes = 0x7000;
constexpr u32 kRecordWord = 0x00440FA8, kRecord = 0x003B8F10, kMap = kRecord + 512 + 18;
constexpr u32 kPad = 0x003F8630;
constexpr u32 kGroups[] = {19888, 22288, 24688, 24848};
constexpr u32 kScreen = 9;

u32 Slot(u32 g, u32 j) { return kWork + kGroups[g] + 160 * j; }

// The screen as the set-up leaves it (lists A 1-15 and B 1-14), every element's byte +33 set,
// the map 0..13 unless given.
void LayScreen(const std::vector<u16>& codes = {}) {
  Poison(kWork, kWorkBytes);
  Put32(kWorkWord, kWork);
  Put32(kRecordWord, kRecord);
  Poison(kRecord, 656);
  Put8(kWork + 0, kScreen);
  Put8(kWork + 3, 0);
  Put32(kWork + 24, 16);
  Put16(kWork + 19856, 0);
  Put16(kWork + 19858, 1);
  for (u32 b = 19860; b < 19868; ++b) Put8(kWork + b, 0);
  PutF32(kWork + 19868, 28.0f);
  Put16(kWork + 19872, 0);
  Put16(kWork + 19874, 0);
  PutF32(kWork + 19876, 0.0f);
  for (u32 k = 0; k < 17; ++k) {
    Put8(kWork + 27632 + 4 * k, k >= 1 && k <= 15);
    Put8(kWork + 27700 + 4 * k, k >= 1 && k <= 14);
  }
  for (u32 g = 0; g < 4; ++g) {
    for (u32 j = 0; j < (g == 2 ? 1u : 15u); ++j) PutRecord(Slot(g, j), {U8(32, 1), U8(33, 1), U8(34, 0)});
  }
  for (u32 k = 0; k < 14; ++k) Put16(kMap + 2 * k, codes.empty() ? static_cast<u16>(k) : codes[k]);
  Put64(kPad, 0);
}

void StandInCallees(StandIns& s) {
  s.Strict({kHandler, kSwitch, kDefaults});
  for (u32 a : {kSound, kMove, kAnimate, kInit, kMessageStep, kClose}) s.Add(a);
}

// One handler call with the pad word and the input lock open (the layout pass over the
// stand-in animator locks it again).
i32 RunFrame(u64 pad) {
  Put64(kPad, pad);
  Put8(kWork + 19861, 0);
  return Call(kHandler, {}, Returns::kWord).Word();
}

struct Sequence {
  const char* name;
  std::vector<u16> codes;  // empty: 0..13
  std::vector<std::string> frames;  // "pad:calls:lock" in hex
};

std::string CodesText(const std::vector<u16>& codes) {
  std::string out;
  for (u32 k = 0; k < 14; ++k) {
    char t[8];
    std::snprintf(t, sizeof t, "%s%x", k ? "," : "", codes.empty() ? k : codes[k]);
    out += t;
  }
  return out;
}

TEST(ButtonScreenHandler, PadSequencesAgainstTheModel) {
  Rows rows({kHandler, kSwitch, kDefaults});
  const std::vector<u16> shared = {0, 1, 2, 3, 4, 7, 6, 7, 8, 9, 10, 11, 12, 13};
  const std::vector<u16> scrambled = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  const std::vector<Sequence> sequences = {
      {"up at the top, down to the bottom and past it",
       {},
       {"10:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0",
        "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "50:10:0", "10:10:0"}},
      {"give line 3's function (code 2) to the button of line 6",
       {},
       {"40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "20000000:10:0", "40:10:0", "40:10:0",
        "20000000:10:0"}},
      {"the second view stops at line 14", {}, {"20000000:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0",
        "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0",
        "40:10:0", "40:10:0", "20000000:10:0"}},
      {"cancel the second view keeps the map", {}, {"40:10:0", "20000000:10:0", "40:10:0", "40000000:10:0"}},
      {"confirm and cancel in one frame", {}, {"40:10:0", "60000000:10:0"}},
      {"the input lock holds all but cancel",
       {},
       {"40:10:1", "20000000:10:1", "20000000:10:0", "40:10:1", "40000000:10:1", "40:10:0"}},
      {"no cancel in the first 16 calls", {}, {"40000000:0:0", "40000000:f:0", "20000000:f:0", "40000000:f:0"}},
      {"shared functions refuse the leave, defaults then leave", shared,
       {"40000000:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0",
        "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "20000000:10:0", "40000000:10:0", "0:10:0",
        "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0",
        "0:10:0", "0:10:0", "0:10:0", "0:10:0", "70000050:10:0"}},
      {"a scrambled map is kept and edited", scrambled,
       {"40:10:0", "40:10:0", "20000000:10:0", "40:10:0", "20000000:10:0", "40000000:10:0"}},
  };
  for (const Sequence& q : sequences) {
    SCOPED_TRACE(q.name);
    std::string command = CodesText(q.codes);
    for (const std::string& f : q.frames) command += " " + f;
    const std::vector<std::vector<u32>> model =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_018/00260ed8_handler_model.py",
                  std::vector<std::string>{command});
    ASSERT_EQ(model[0].size(), 26 * q.frames.size());
    LayScreen(q.codes);
    StandIns s;
    StandInCallees(s);
    for (size_t f = 0; f < q.frames.size(); ++f) {
      SCOPED_TRACE(f);
      unsigned pad = 0, calls = 0, lock = 0;
      std::sscanf(q.frames[f].c_str(), "%x:%x:%x", &pad, &calls, &lock);
      Put32(kWork + 24, calls);
      Put8(kWork + 19861, static_cast<u8>(lock));
      Put64(kPad, pad);
      const size_t sounds_before = s.Calls(kSound).size();
      const i32 v0 = Call(kHandler, {}, Returns::kWord).Word();
      std::vector<u32> got = {static_cast<u32>(v0), Get8(kWork + 3), Get16(kWork + 19858), Get16(kWork + 19856),
                              Get8(kWork + 19862), Get16(kWork + 19872), Get16(kWork + 19874)};
      for (u32 k = 0; k < 14; ++k) got.push_back(Get16(kMap + 2 * k));
      const auto& sounds = s.Calls(kSound);
      got.push_back(static_cast<u32>(sounds.size() - sounds_before));
      for (size_t n = 0; n < 4; ++n) {
        const size_t at = sounds_before + n;
        got.push_back(at < sounds.size() ? static_cast<u32>(sounds[at].Arg(0)) : 0);
        if (at < sounds.size()) {
          EXPECT_EQ(sounds[at].Arg(1), 127u);
        }
      }
      const std::vector<u32> want(model[0].begin() + 26 * f, model[0].begin() + 26 * (f + 1));
      ASSERT_EQ(got, want);
    }
    // The map's neighbours are left alone.
    EXPECT_EQ(Get16(kMap - 2), 0xCDCD);
    EXPECT_EQ(Get16(kMap + 28), 0xCDCD);
  }
}

TEST(ButtonScreenHandler, ConfirmAndCancelCallTheSwitchesAndSoundsFromTheirSites) {
  Rows rows({kHandler, kSwitch, kDefaults});
  LayScreen();
  StandIns s;
  StandInCallees(s);
  s.Add(kSwitch);
  Put16(kWork + 19858, 6);
  Put16(kWork + 19856, 5);
  RunFrame(0x20000000);  // to the second view
  RunFrame(0x40);        // line 2
  RunFrame(0x40);        // line 3
  RunFrame(0x20000000);  // button 5 gets function 2: the halfword at +512 + 28
  EXPECT_EQ(Get16(kRecord + 512 + 28), 2);
  Put16(kMap + 2 * 5, 9);
  Put16(kMap + 2 * 9, 5);  // no duplicate
  RunFrame(0x20000000);
  RunFrame(0x40000000);  // back from the second view
  RunFrame(0x40000000);  // leave
  const auto& sw = s.Calls(kSwitch);
  ASSERT_EQ(sw.size(), 20u);
  const u64 modes[5][4] = {{2, 2, 1, 1}, {1, 1, 2, 2}, {2, 2, 1, 1}, {1, 1, 2, 2}, {2, 2, 2, 2}};
  const u32 sites[5] = {104, 64, 104, 144, 176};
  for (u32 k = 0; k < 20; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(sw[k].Arg(0), k % 4);
    EXPECT_EQ(sw[k].Arg(1), modes[k / 4][k % 4]);
    EXPECT_EQ(sw[k].Arg(2), 0u);
    EXPECT_EQ(sw[k].Ra(), kHandler + sites[k / 4] + 8 * (k % 4) + 8);
  }
  const auto& close = s.Calls(kClose);
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0].Arg(0), 10u);
  EXPECT_EQ(close[0].Arg(1), 11u);
  EXPECT_EQ(close[0].Ra(), kHandler + 216);
  EXPECT_EQ(Get8(kWork + 3), 1);
  EXPECT_EQ(Get8(kWork + 19864), 0);
  EXPECT_EQ(Get8(kWork + 19865), 0);
  std::vector<u32> sound_sites;
  for (const RecordedCall& c : s.Calls(kSound)) sound_sites.push_back(c.Ra() - kHandler);
  EXPECT_EQ(sound_sites, (std::vector<u32>{64, 56, 56, 64, 64, 144, 144}));
  // The defaults from line 15.
  LayScreen(std::vector<u16>(14, 3));
  Put16(kWork + 19858, 15);
  Put16(kWork + 19856, 11);
  RunFrame(0x20000000);
  EXPECT_EQ(GetWords(kMap, 7), (std::vector<u32>{0x10000, 0x30002, 0x90008, 0xB000A, 0x50004, 0x70006, 0xD000C}));
  EXPECT_EQ(Get8(kWork + 19862), 0);
}

TEST(ButtonScreenHandler, TheMessageWindowRunsUntilItHasFinished) {
  Rows rows({kHandler, kSwitch});
  struct Case {
    u8 state, finished;
    bool closes;
  };
  for (const Case& k : {Case{2, 1, true}, Case{2, 0, false}, Case{1, 1, false}}) {
    LayScreen();
    Put8(kWork + 19863, 1);
    Put8(kWork + 27248 + 64, k.state);
    Put8(kWork + 27248 + 65, k.finished);
    StandIns s;
    StandInCallees(s);
    EXPECT_EQ(RunFrame(0x70000050), static_cast<i32>(kScreen));
    EXPECT_TRUE(s.Calls(kSound).empty());  // the pad is not read
    ASSERT_EQ(s.Calls(kMessageStep).size(), 1u);
    EXPECT_EQ(s.Calls(kMessageStep)[0].Arg(0), kWork + 27248);
    EXPECT_EQ(s.Calls(kMessageStep)[0].Ra(), kHandler + 40);
    EXPECT_EQ(Get8(kWork + 19863), k.closes ? 0 : 1);
    EXPECT_EQ(Get16(kWork + 19858), 1);
    // The layout pass runs only while the window stays.
    EXPECT_EQ(s.Calls(kAnimate).size(), k.closes ? 0u : 15u + 15 + 1 + 15);
    ASSERT_EQ(s.Calls(kMove).size(), 1u);
    EXPECT_EQ(s.Calls(kMove)[0].Arg(0), kWork + 19876);
    EXPECT_EQ(s.Calls(kMove)[0].fpr[0], Bits(128.0f));
    EXPECT_EQ(s.Calls(kMove)[0].fpr[1], Bits(8.0f));
    EXPECT_EQ(s.Calls(kMove)[0].Ra(), kHandler + 32);
  }
}

TEST(ButtonScreenHandler, LeavingWaitsForTheCounterAndTheClosedElements) {
  Rows rows({kHandler});
  struct Case {
    u8 counter;
    u32 open;  // elements of groups 0 and 1 not closed and finished
    i32 v0;
    u8 after;
  };
  const Case cases[] = {{1, 0, kScreen, 2},  {14, 0, kScreen, 15}, {15, 0, 5, 16},
                        {15, 1, kScreen, 16}, {255, 0, 5, 255},    {254, 2, kScreen, 255}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    LayScreen();
    Put8(kWork + 3, k.counter);
    for (u32 g = 0; g < 2; ++g) {
      for (u32 j = 0; j < 15; ++j) Put8(Slot(g, j) + 32, 2);
    }
    for (u32 n = 0; n < k.open; ++n) Put8(Slot(1, 14 - n) + 33, 0);
    StandIns s;
    StandInCallees(s);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, kHandler, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Get8(kWork + 3), k.after);
    const auto& animated = s.Calls(kAnimate);
    ASSERT_EQ(animated.size(), 30u);
    for (u32 n = 0; n < 30; ++n) {
      EXPECT_EQ(animated[n].Arg(0), Slot(n / 15, n % 15));
      EXPECT_EQ(animated[n].Ra(), kHandler + 16);
    }
    std::vector<u32> want(15, 0x00261B58);
    want.insert(want.end(), 15, 0x00261B68);
    EXPECT_EQ(heads.Heads(), want);
    if (k.v0 == 5) {
      EXPECT_TRUE(s.Calls(kMove).empty());
    } else {
      ASSERT_EQ(s.Calls(kMove).size(), 1u);
      EXPECT_EQ(s.Calls(kMove)[0].fpr[0], Bits(0.0f));
      EXPECT_EQ(s.Calls(kMove)[0].Ra(), kHandler + 24);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
