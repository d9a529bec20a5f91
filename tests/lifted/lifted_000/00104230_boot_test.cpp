// Tests of the boot sequence and its closing menu of the slice
// generated/guest/lifted_000/00104230.cpp, frame by frame with a scripted pad and movie player:
// the order of pictures and movies for both starts, the fade of the still pictures, their
// transfers and draws, the pad words around the movies, and the menu's cursor, key repeat,
// colours and positions, confirmation, fade and time-out; every callee is a stand-in.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kFrame = kTestSp - 480;
constexpr u32 kPictures = 0x00500000;  // the boot picture buffer
constexpr u32 kDirectory7 = 0x00001000;
constexpr u32 kWorkArea = 0x01C30000;
constexpr u32 kMenuPad = 0x00104A70;  // ra of the menu's pad edge update

enum class Stage { kPicture1, kPicture2, kMenu };

struct Frame {
  Stage stage;
  u32 index;  // frame of its stage
};

struct BootRun {
  GuestTable table;
  StandIns stand_ins;
  std::vector<Frame> frames;  // one per pad edge update
  std::function<u16(const Frame&)> pad = [](const Frame&) { return u16{0}; };
  std::vector<u32> movie_flags;  // MovieSkipFlag after each movie (the last repeats)
  struct MovieCall {
    u32 name, latch0, latch4, mask, flag;
  };
  std::vector<MovieCall> movies;
  struct Draw {
    Frame frame;
    u32 rgba[4];
    u64 x, y, w, h, tex0;
    u32 f12, f13, f14, f15;
  };
  std::vector<Draw> draws;
  std::vector<bool> latch_complement_ok;  // per picture frame after the first: +4 == ~+0 and +12 == ~+8

  BootRun() {
    AddGameRow(table, game::kBoot);
    table.Register();
    for (u32 a : {game::kAlphaPreset, game::kSetPixelTest, game::kScreenFill, game::kPadPoll, game::kFlushCache,
                  game::kFillUpload, game::kRunLoadImage, game::kSync, game::kSoundTick, game::kZeroWords,
                  game::kSoundSystemStartUp, game::kDebugDraw, game::kFadeSprite}) {
      stand_ins.Add(a);
    }
    stand_ins.Add(game::kSwap);
    stand_ins.Add(game::kPadEdge, [this](Context& c) {
      const u32 ra = static_cast<u32>(c.gpr[lifted::kRa]);
      const Stage stage = ra == kMenuPad ? Stage::kMenu : ra < 0x00104600 ? Stage::kPicture1 : Stage::kPicture2;
      const u32 index = !frames.empty() && frames.back().stage == stage ? frames.back().index + 1 : 0;
      if (!frames.empty() && frames.back().stage == stage && stage != Stage::kMenu) {
        latch_complement_ok.push_back(Get32(game::kNotHeld0) == ~Get32(game::kFrameLoopButtons) &&
                                      Get32(game::kPadPrevious) == ~Get32(game::kPadDown));
      }
      frames.push_back({stage, index});
      Put16(game::kPadHeld, pad(frames.back()));
      Put16(0x002AD132, static_cast<u16>(0x0F00 + index));
    });
    stand_ins.Add(game::kMoviePlayer, [this](Context& c) {
      movies.push_back({static_cast<u32>(c.gpr[lifted::kA0]), Get32(game::kFrameLoopButtons), Get32(game::kNotHeld0),
                        Get32(game::kSkipMask), Get32(game::kSkipRequested)});
      const size_t k = std::min(movies.size(), movie_flags.size()) - 1;
      Put32(game::kSkipRequested, movie_flags.empty() ? 0 : movie_flags[k]);
    });
    stand_ins.Add(game::kSplashBlit, [this](Context& c) {
      Draw d{frames.back(), {}, c.gpr[lifted::kA0], c.gpr[lifted::kA1], c.gpr[lifted::kA2], c.gpr[lifted::kA3],
             c.gpr[lifted::kT0], c.fpr[12], c.fpr[13], c.fpr[14], c.fpr[15]};
      for (int k = 0; k < 4; ++k) d.rgba[k] = Get32(static_cast<u32>(c.gpr[lifted::kT1]) + 4 * k);
      draws.push_back(d);
    });
    Put32(0x004406CC, kPictures);
    Put32(game::kWorkAreaBase, kWorkArea);
    Put32(kPictures + 128, kDirectory7);
    PutF32(0x0043D490, 300.0f);
  }
  GuestResult Run(u32 a0) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {a0});
    const GuestResult r = CallGuest(ctx, game::kBoot, Returns::kWord);
    for (u32 h : heads.Heads()) ++head_count[h];
    return r;
  }
  std::map<u32, size_t> head_count;  // loop heads charged in the run
  size_t FramesOf(Stage s) const {
    size_t n = 0;
    for (const Frame& f : frames) n += f.stage == s;
    return n;
  }
  std::vector<u32> MovieNames() const {
    std::vector<u32> out;
    for (const MovieCall& m : movies) out.push_back(m.name);
    return out;
  }
  std::vector<const Draw*> DrawsOf(Stage s, u32 index) const {
    std::vector<const Draw*> out;
    for (const Draw& d : draws) {
      if (d.frame.stage == s && d.frame.index == index) out.push_back(&d);
    }
    return out;
  }
};

TEST(BootSequence, PicturesThenMoviesThenTheMenuWithItsChoice) {
  BootRun run;
  run.movie_flags = {0, 1};
  run.pad = [](const Frame& f) -> u16 {
    if (f.stage != Stage::kMenu) return 0x4008;  // Start and Cross held: pictures keep their length
    return f.index == 10 ? 0x4000 : 0;
  };
  const GuestResult r = run.Run(0);
  EXPECT_EQ(r.Word(), 0);
  EXPECT_EQ(run.FramesOf(Stage::kPicture1), 271u);
  EXPECT_EQ(run.FramesOf(Stage::kPicture2), 271u);
  EXPECT_EQ(run.FramesOf(Stage::kMenu), 74u) << "Cross in frame 10, then 63 drawn fade steps and the pass that leaves";
  // Every frame charges its loop head; the menu's key repeat head only while input is read, its
  // closing head in every pass but the leaving one; idle channels charge no wait.
  EXPECT_EQ(run.head_count, (std::map<u32, size_t>{{0x0010426C, 1}, {0x00104340, 271}, {0x001046A0, 271},
                                                   {0x00104A58, 74}, {0x00104AFC, 1}, {0x001052F8, 73}}));
  EXPECT_EQ(run.MovieNames(), (std::vector<u32>{0x004335B0, 0x004335C8}));
  for (const auto& m : run.movies) {
    EXPECT_EQ(m.latch0, 0u);
    EXPECT_EQ(m.latch4, 0u);
    EXPECT_EQ(m.mask, 8u);
    EXPECT_EQ(m.flag, 0u);
  }
  for (const RecordedCall& c : run.stand_ins.Calls(game::kMoviePlayer)) {
    EXPECT_EQ((std::vector<u64>{c.Arg(1), c.Arg(2), c.Arg(3)}), (std::vector<u64>{kWorkArea + 0x500000, 0xA00000, 1}));
  }
  for (bool ok : run.latch_complement_ok) EXPECT_TRUE(ok);
  EXPECT_EQ(run.latch_complement_ok.size(), 2u * 270u);
  // The colour record's alpha over a picture stage.
  const std::map<u32, u32> alpha = {{0, 0}, {1, 2}, {59, 125}, {60, 128}, {61, 128}, {210, 128},
                                    {211, 125}, {269, 2}, {270, 0}};
  for (Stage s : {Stage::kPicture1, Stage::kPicture2}) {
    for (const auto& [n, a] : alpha) {
      const auto d = run.DrawsOf(s, n);
      ASSERT_EQ(d.size(), 2u);
      for (u32 h = 0; h < 2; ++h) {
        SCOPED_TRACE(testing::Message() << "stage " << (s == Stage::kPicture1 ? 1 : 2) << ", frame " << n << ", half "
                                        << h);
        EXPECT_EQ((std::vector<u32>(d[h]->rgba, d[h]->rgba + 4)), (std::vector<u32>{128, 128, 128, a}));
        EXPECT_EQ((std::vector<u64>{d[h]->x, d[h]->y, d[h]->w, d[h]->h}), (std::vector<u64>{0, 256 * h, 640, 256}));
        EXPECT_EQ(d[h]->tex0, 0x4007680629341A40ull);
        EXPECT_EQ(d[h]->f12, FloatCanary(20)) << "the caller's f20";
        EXPECT_EQ(d[h]->f13, FloatCanary(20));
        EXPECT_EQ(d[h]->f14, s == Stage::kPicture1 ? Bits(300.0f) : Bits(160.0f));
        EXPECT_EQ(d[h]->f15, Bits(256.0f));
      }
    }
  }
  // One frame of each picture stage sends the palette and then the two halves.
  const auto& sends = run.stand_ins.Calls(game::kRunLoadImage);
  const u32 first = kPictures + kDirectory7 + 32, second = kPictures + 176;
  EXPECT_EQ((std::vector<u64>{sends[0].Arg(1), sends[1].Arg(1), sends[2].Arg(1)}),
            (std::vector<u64>{first + 0x80000, first, first + 0x40000}));
  EXPECT_EQ((std::vector<u64>{sends[3 * 271].Arg(1), sends[3 * 271 + 1].Arg(1), sends[3 * 271 + 2].Arg(1)}),
            (std::vector<u64>{kPictures + 0x800B0, second, second + 0x40000}));
  for (const RecordedCall& c : sends) EXPECT_EQ(c.Arg(0), kFrame + 16);
  // The picture stages clear every drawing buffer to black first.
  for (u32 a : {0x002B9090u, 0x002B9180u, 0x002B92C0u, 0x002B93B0u}) EXPECT_EQ(Get64(a), 0x100000000ull);
  const RecordedCall& test = run.stand_ins.Calls(game::kSetPixelTest)[0];
  EXPECT_EQ((std::vector<u64>{test.Arg(0), test.Arg(1), test.Arg(2), test.Arg(3), test.Arg(4), test.Arg(5), test.Arg(6),
                              test.Arg(7), test.Word(0)}),
            (std::vector<u64>{1, 0, 0, 1, 0, 0, 1, 1, 1}));
  // Each call of a stage returns to its own place: picture 1's set-up counts from 0x104270 and
  // its frame from 0x104348, where the two halves' calls, written once in their loop, keep
  // theirs; the movies count from 0x104900 and 0x104980.
  const std::vector<u32> ras = ReturnAddresses(run.stand_ins);
  const std::vector<u32> half = {0x104390, 0x104398, 0x1043A0, 0x1043A8, 0x1043B0};
  std::vector<u32> picture = {0x104278, 0x104280, 0x104288, 0x104350, 0x104358, 0x104360,
                              0x104368, 0x104370, 0x104378, 0x104380, 0x104388};
  picture.insert(picture.end(), half.begin(), half.end());
  picture.insert(picture.end(), half.begin(), half.end());
  picture.insert(picture.end(), {0x1043B8, 0x1043C0, 0x1043C8, 0x104350});
  ASSERT_GE(ras.size(), picture.size());
  EXPECT_EQ(std::vector<u32>(ras.begin(), ras.begin() + static_cast<long>(picture.size())), picture);
  std::vector<u32> movies;
  for (const RecordedCall& c : run.stand_ins.Calls(game::kMoviePlayer)) movies.push_back(c.Ra());
  EXPECT_EQ(movies, (std::vector<u32>{0x104928, 0x104998}));
  std::vector<u32> start_ups;
  for (const RecordedCall& c : run.stand_ins.Calls(game::kSoundSystemStartUp)) start_ups.push_back(c.Ra());
  EXPECT_EQ(start_ups, (std::vector<u32>{0x104910, 0x104930, 0x1049A0}));
  std::vector<u32> clears;
  for (const RecordedCall& c : run.stand_ins.Calls(game::kZeroWords)) clears.push_back(c.Ra());
  EXPECT_EQ(clears, (std::vector<u32>{0x104600, 0x104908, 0x104918, 0x104920, 0x104988, 0x104990, 0x104A00}));
}

TEST(BootSequence, ANonZeroStartBeginsAtTheSecondMovieAndAMovieSeenToItsEndStartsOver) {
  BootRun run;
  run.movie_flags = {0, 0, 1};
  run.pad = [](const Frame& f) -> u16 { return f.stage == Stage::kMenu && f.index == 12 ? 0x0008 : 0; };
  // The first GIF wait: the channel busy once, then a path active once; both must clear together.
  ScriptedRegister d2(0x1000A000);
  d2.Reads({0x100, 0x000});
  ScriptedRegister gif(0x10003020);
  gif.Reads({0x400, 0x000});
  const GuestResult r = run.Run(1);
  EXPECT_EQ(run.head_count[game::kBoot], 2u) << "each re-read of the wait is charged at the entry";
  const auto& log = DeviceLog();
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ((std::vector<u32>{log[0].address, log[1].address, log[2].address, log[3].address, log[4].address}),
            (std::vector<u32>{0x1000A000, 0x1000A000, 0x10003020, 0x1000A000, 0x10003020}));
  EXPECT_EQ(r.Word(), 0);
  EXPECT_EQ(run.MovieNames(), (std::vector<u32>{0x004335C8, 0x004335B0, 0x004335C8}));
  EXPECT_EQ(run.frames.front().stage, Stage::kPicture1) << "no picture before the first movie";
  EXPECT_EQ(run.FramesOf(Stage::kPicture1), 271u);
  EXPECT_EQ(run.FramesOf(Stage::kPicture2), 271u);
}

struct MenuCase {
  const char* what;
  std::map<u32, u16> presses;  // menu frame -> buttons held (only then)
  i32 code;
};

TEST(BootMenu, TheCursorPicksTheCentrePictureAndItsCode) {
  const std::vector<MenuCase> cases = {
      {"no move", {{10, 0x4000}}, 0},
      {"one up", {{10, 0x0010}, {20, 0x4000}}, 2},
      {"two up", {{10, 0x0010}, {12, 0x0010}, {20, 0x0008}}, 1},
      {"one down", {{10, 0x0040}, {20, 0x4000}}, 3},
      {"up and down together: only up", {{10, 0x0050}, {20, 0x4000}}, 2},
      {"presses before frame 10 are ignored", {{9, 0x0010}, {20, 0x4000}}, 0},
      {"a confirm before frame 10 is ignored", {{5, 0x4000}, {30, 0x0040}, {40, 0x4000}}, 3},
      {"a confirm at frame 9 is ignored, the next press counts", {{9, 0x4000}, {11, 0x4000}}, 0},
      {"a confirm held into frame 10 is not new", {{9, 0x4000}, {10, 0x4000}, {30, 0x0010}, {31, 0x4000}}, 2},
  };
  for (const MenuCase& k : cases) {
    SCOPED_TRACE(k.what);
    BootRun run;
    run.movie_flags = {1};
    run.pad = [&](const Frame& f) -> u16 {
      if (f.stage != Stage::kMenu) return 0;
      const auto it = k.presses.find(f.index);
      return it == k.presses.end() ? 0 : it->second;
    };
    EXPECT_EQ(run.Run(1).Word(), k.code);
    // The fade after the confirmation: 63 drawn steps, the pass reaching 256 leaves.
    std::vector<u64> levels;
    for (const RecordedCall& c : run.stand_ins.Calls(game::kFadeSprite)) levels.push_back(c.Arg(0));
    std::vector<u64> want;
    for (u64 l = 4; l <= 252; l += 4) want.push_back(l);
    EXPECT_EQ(levels, want);
    EXPECT_EQ(run.FramesOf(Stage::kPicture1), 0u);
  }
}

TEST(BootMenu, HoldingUpRepeatsEverySeventeenFrames) {
  BootRun run;
  run.movie_flags = {1};
  run.pad = [](const Frame& f) -> u16 {
    if (f.index >= 10 && f.index <= 43) return 0x0010;
    return f.index == 50 ? 0x4000 : 0;
  };
  std::vector<u32> moves;  // menu frames whose option pictures are drawn with v = 32
  run.stand_ins.Add(game::kSetPixelTest, [&](Context& c) {
    if (static_cast<u32>(c.gpr[lifted::kRa]) == 0x00104E24 && Get32(kFrame + 208) == 32) {
      moves.push_back(run.frames.back().index);
    }
  });
  EXPECT_EQ(run.Run(1).Word(), 3) << "three moves up: cursor 3, picture 1";
  EXPECT_EQ(moves, (std::vector<u32>{0, 10, 26, 43}));
}

TEST(BootMenu, OptionColoursAndPositionsAtRestAndAfterAMove) {
  BootRun run;
  run.movie_flags = {1};
  run.pad = [](const Frame& f) -> u16 { return f.index == 20 ? 0x0010 : f.index == 40 ? 0x4000 : 0; };
  run.Run(1);
  struct Want {
    u32 y;
    std::vector<u32> rgba;
  };
  const auto check = [&](u32 m, const std::vector<Want>& want) {
    SCOPED_TRACE(testing::Message() << "menu frame " << m);
    const auto d = run.DrawsOf(Stage::kMenu, m);
    ASSERT_EQ(d.size(), 12u) << "eight strips and four options";
    for (u32 k = 0; k < 8; ++k) {
      EXPECT_EQ((std::vector<u64>{d[k]->x, d[k]->y, d[k]->w, d[k]->h}), (std::vector<u64>{0, 64 * k, 640, 64}));
      EXPECT_EQ(d[k]->tex0, 0x8007F405A8041A40ull);
      EXPECT_EQ((std::vector<u32>(d[k]->rgba, d[k]->rgba + 4)), (std::vector<u32>{128, 128, 128, 128}));
      EXPECT_EQ((std::vector<u32>{d[k]->f12, d[k]->f13, d[k]->f14, d[k]->f15}),
                (std::vector<u32>{0, 0, Bits(160.0f), Bits(256.0f)}));
    }
    for (u32 i = 0; i < 4; ++i) {
      SCOPED_TRACE(testing::Message() << "option " << i);
      const auto* o = d[8 + i];
      EXPECT_EQ((std::vector<u64>{o->x, o->y, o->w, o->h}), (std::vector<u64>{192, Arg32(320 + want[i].y), 256, 32}));
      EXPECT_EQ(o->tex0, 0x20076805A1311A40ull);
      EXPECT_EQ((std::vector<u32>(o->rgba, o->rgba + 4)), want[i].rgba);
      EXPECT_EQ((std::vector<u32>{o->f12, o->f13, o->f14, o->f15}),
                (std::vector<u32>{0, 0, Bits(256.0f), Bits(128.0f)}));
    }
  };
  // The first frame: the centre picture starts from the unselected colour with alpha 96.
  check(0, {{0, {36, 72, 91, 96}}, {32, {36, 72, 91, 32}}, {static_cast<u32>(-64), {36, 72, 91, 0}},
            {static_cast<u32>(-32), {36, 72, 91, 32}}});
  // At rest: the selected picture in its highlight, the fourth hidden.
  check(15, {{0, {246, 120, 128, 128}}, {32, {36, 72, 91, 32}}, {static_cast<u32>(-64), {36, 72, 91, 0}},
             {static_cast<u32>(-32), {36, 72, 91, 32}}});
  // The frame of a move up (v = 32): every picture 32 lines above its rest place for the new
  // cursor; the new picture (3) starts unselected at 96, the previous one (0) keeps its
  // highlight at 64.
  check(20, {{0, {246, 120, 128, 64}}, {32, {36, 72, 91, 32}}, {static_cast<u32>(-64), {36, 72, 91, 0}},
             {static_cast<u32>(-32), {36, 72, 91, 96}}});
  // Eight frames later the slide has ended: picture 3 at the centre.
  check(28, {{32, {36, 72, 91, 32}},
             {static_cast<u32>(-64), {36, 72, 91, 0}},
             {static_cast<u32>(-32), {36, 72, 91, 32}},
             {0, {246, 120, 128, 128}}});
  // The transfers of one menu frame: eight strips, then each option picture and its palette.
  std::vector<u64> sent;
  for (const RecordedCall& c : run.stand_ins.Calls(game::kRunLoadImage)) {
    if (c.Ra() != 0x00104D30 && c.Ra() != 0x00104F24 && c.Ra() != 0x00104F94) ADD_FAILURE() << std::hex << c.Ra();
    sent.push_back(c.Arg(1) - kPictures);
    if (sent.size() == 16) break;
  }
  std::vector<u64> want;
  for (u64 k = 0; k < 8; ++k) want.push_back(0x804D0 + k * 0x40000);
  for (u64 i = 0; i < 4; ++i) {
    want.push_back(0x2804F0 + i * 0x4420);
    want.push_back(0x2844F0 + i * 0x4420);
  }
  EXPECT_EQ(sent, want);
}

TEST(BootMenu, TheTimeLimitFadesOutAndStartsTheSequenceAgain) {
  BootRun run;
  run.movie_flags = {1, 0, 1};
  u32 visits = 0;
  run.stand_ins.Add(game::kAlphaPreset, [&](Context& c) {
    if (static_cast<u32>(c.gpr[lifted::kRa]) == 0x00104A30) ++visits;
  });
  run.pad = [&](const Frame& f) -> u16 { return visits == 2 && f.index == 10 ? 0x4000 : 0; };
  EXPECT_EQ(run.Run(1).Word(), 0);
  EXPECT_EQ(visits, 2u);
  EXPECT_EQ(run.MovieNames(), (std::vector<u32>{0x004335C8, 0x004335B0, 0x004335C8}));
  EXPECT_EQ(run.FramesOf(Stage::kPicture1), 271u);
  // The first visit: 1200 frames, then the fade's 64 passes, the last leaving before its end.
  size_t first_visit = 0;
  for (const Frame& f : run.frames) {
    if (f.stage != Stage::kMenu) break;
    ++first_visit;
  }
  EXPECT_EQ(first_visit, 1264u);
  EXPECT_EQ(run.stand_ins.Calls(game::kFadeSprite).size(), 2u * 63u);
}

TEST(BootMenu, AConfirmationLateInTheLimitIsFadedAgainAndStillReturned) {
  BootRun run;
  run.movie_flags = {1};
  run.pad = [](const Frame& f) -> u16 { return f.index == 1150 ? 0x0040 : f.index == 1160 ? 0x4000 : 0; };
  EXPECT_EQ(run.Run(1).Word(), 3);
  // Levels 4..160 over frames 1160..1199, then from 4 again up to 252.
  std::vector<u64> levels, want;
  for (const RecordedCall& c : run.stand_ins.Calls(game::kFadeSprite)) levels.push_back(c.Arg(0));
  for (u64 l = 4; l <= 160; l += 4) want.push_back(l);
  for (u64 l = 4; l <= 252; l += 4) want.push_back(l);
  EXPECT_EQ(levels, want);
  EXPECT_EQ(run.FramesOf(Stage::kPicture1), 0u);
}

}  // namespace
