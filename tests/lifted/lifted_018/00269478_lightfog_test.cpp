// Tests of the stage light and fog editor (generated/guest/lifted_018/00269478.cpp): one editor
// frame over a stage block fixture with the menu, the angle routine, the rotations and the line
// as recording stand-ins (the integer stepper, the conversions and the fog coefficients run for
// real), the selection and the save chord frame by frame, the fog coefficients and the line
// against the independent float model beside these tests (00269478_lightfog_model.py), and the
// table file writer's calls and the bytes it sends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;

// ModelRows hands this script a list of text commands and gives back one row of words for each.
// The tests compare those words as bits, so a result that is off in the last place fails.
const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_018/00269478_lightfog_model.py";

// The three tables lie end to end from block + 0x76280: 512 bytes of fog entries (32 each), 2048
// of light sets (128 each) and 256 of ranges (16 each). Together they make 0xB00 bytes, the size
// that PutStage fills and the snapshot covers.
constexpr u32 kBlock = 0x00800000, kFogs = kBlock + 0x76280, kLights = kBlock + 0x76480, kRanges = kBlock + 0x76C80;
// Pi as the bits of a single float, since both the guest constants and the model's commands take
// raw words.
constexpr u32 kPi = 0x40490FDB;

// Eight digits with leading zeros and no prefix, the form in which the model's commands carry a
// float's bits.
std::string Hex(u32 v) {
  char b[12];
  std::snprintf(b, sizeof b, "%08x", v);
  return b;
}

// The previous buttons are stored inverted, so a plain AND of the two words gives the buttons that
// went down this frame. For now 0xF00 and before 0xD00 that is 0x200.
void Pad(u32 now, u32 before) {
  Put32(game::kPadDown, now);
  Put32(game::kPadPrevious, ~before);
}

// The three tables with distinct bytes, the stage block word and the angle constants.
void PutStage() {
  // Each word carries its own offset, so a read from the wrong place or a stray write shows up.
  // Read as floats the words are all near -6.94, finite values that the conversions can take when
  // a test sets no values of its own.
  for (u32 i = 0; i < 0xB00; i += 4) Put32(kFogs + i, 0xC0DE0000 + i);
  Put32(game::kStageData, kBlock);
  Put32(game::kRadiansToDegrees, kPi);
  Put32(game::kDegreesToRadians, kPi);
}

// The stand-ins every editor frame meets; the menu runs edit when given.
struct EditorFrame {
  StandIns s;
  explicit EditorFrame(StandIns::Behaviour edit = {}) {
    s.Add(game::kFloatMenu, edit);
    s.Add(game::kAngles);
    s.Add(game::kRotateX);
    s.Add(game::kRotateY);
    s.Add(game::kLightLine);
    s.Add(game::kSprintf);
    s.Add(game::kTableWriter);
  }
};

TEST(LightFogEditor, OneFrameFillsTheBufferRunsTheMenuAndWritesBack) {
  Rows rows({game::kLightFogEditor, game::kStepWord, game::kToFloats, game::kToInt, game::kFogCoefficients});
  PutStage();
  Put32(game::kLightIndex, 2);
  Put32(game::kFogIndex, 5);
  // With no button down the indices stay at 2 and 5 and the save does not run.
  Pad(0, 0);
  const u32 fog = kFogs + 32 * 5, range = kRanges + 16 * 5, light = kLights + 128 * 2;
  // Each word tests a different path: 7 and -3 are replaced by the menu's edits, 1000 must come
  // through the float round trip unchanged, and the last word needs 25 significant bits where a
  // float has 24.
  PutWords(fog, {7, static_cast<u32>(-3), 1000, 0x01000001});
  // The range holds z1, z2, then the lowest and highest fog values. The fog command below takes
  // them in another order: lowest, highest, z1, z2.
  PutVec(range, 100.0f, 1000.0f, 0.0f, 255.0f);
  const float colours[4][3] = {{0.2f, 0.4f, 0.6f}, {1.0f, 0.0f, 0.5f}, {0.3f, 0.7f, 0.9f}, {0.1f, 0.25f, 0.75f}};
  for (u32 r = 0; r < 4; ++r)
    for (u32 k = 0; k < 3; ++k) PutF32(light + 0x40 + 16 * r + 4 * k, colours[r][k]);
  // Direction columns: light k = (k + 1, 10 + k, 20 + k, 30 + k) down column k.
  for (u32 k = 0; k < 3; ++k)
    for (u32 row = 0; row < 4; ++row) PutF32(light + 16 * row + 4 * k, static_cast<float>(10 * row + k + 1));
  const float pitch[3] = {0.5f, -1.25f, 0.0f}, yaw[3] = {3.0f, -0.75f, 1.5f};
  EditorFrame f([&](lifted::Context&) {
    // 12.9 and -0.5 tell truncation from rounding: they must come back as 12 and 0, where rounding
    // down would give -1 for the second.
    PutF32(game::kEditParams, 12.9f);
    PutF32(game::kEditParams + 4, -0.5f);
    PutF32(game::kEditColours, 127.5f);     // colour row 0 red: 0.5 after the division
    PutF32(game::kEditRange + 4, 2000.0f);  // z2
  });
  // The routine is called once per light in order, so the counter picks the pitch and yaw of that
  // light.
  int angle_call = 0;
  f.s.Add(game::kAngles, [&](lifted::Context& c) {
    const u32 out = static_cast<u32>(c.gpr[lifted::kA0]);
    PutF32(out, pitch[angle_call]);
    PutF32(out + 4, yaw[angle_call]);
    ++angle_call;
  });
  // The direction is copied at the time of the call, because the memory behind the pointer may
  // hold something else by the time the checks run.
  f.s.Capture(game::kAngles, {StandIns::AtRegister(lifted::kA1, 16)});
  int rot_call = 0;
  // Just row 2 of the result is written, the row the editor takes as the light's new direction.
  // The values differ per light, and the fourth, 9, must reach the line but not the light set.
  f.s.Add(game::kRotateY, [&](lifted::Context& c) {
    const u32 m = static_cast<u32>(c.gpr[lifted::kA0]);
    const float k = static_cast<float>(rot_call++);
    PutVec(m + 0x20, k + 0.5f, -k, 0.25f, 9.0f);
  });
  f.s.Capture(game::kLightLine, {StandIns::AtRegister(lifted::kA0, 16)});
  MemorySnapshot snap({{kFogs, 0xB00}});
  Call(game::kLightFogEditor);

  // The menu ran once over its rows, with the buffer filled from the tables.
  ASSERT_EQ(f.s.Calls(game::kFloatMenu).size(), 1u);
  EXPECT_EQ(f.s.Calls(game::kFloatMenu)[0].Arg(0), 0x0042A880u);
  EXPECT_EQ(f.s.Calls(game::kFloatMenu)[0].Arg(1), 27u);
  // The directions handed to the angle routine are the columns of the direction matrix.
  ASSERT_EQ(f.s.Calls(game::kAngles).size(), 3u);
  // Light 0 must arrive as 1, 11, 21, 31, read 16 bytes apart. A routine that passed the matrix
  // row would hand over 1, 2, 3 instead.
  for (u32 k = 0; k < 3; ++k) {
    std::vector<u8> want;
    for (u32 row = 0; row < 4; ++row) {
      // The window holds raw bytes, so each float is split lowest byte first, as it lies in guest
      // memory.
      const u32 b = Bits(static_cast<float>(10 * row + k + 1));
      for (int i = 0; i < 4; ++i) want.push_back(static_cast<u8>(b >> (8 * i)));
    }
    EXPECT_EQ(f.s.Calls(game::kAngles)[k].windows[0], want) << k;
  }

  // Expected values of the float model.
  std::vector<std::string> commands;
  // The order of the commands fixes the row numbers used below: rows 0 to 5 are pitch and yaw in
  // turn for each light, rows 6 to 17 the colours, and the last row is the fog result.
  for (u32 k = 0; k < 3; ++k) {
    commands.push_back("deg " + Hex(Bits(pitch[k])) + " " + Hex(kPi));
    commands.push_back("deg " + Hex(Bits(yaw[k])) + " " + Hex(kPi));
  }
  for (u32 r = 0; r < 4; ++r)
    for (u32 k = 0; k < 3; ++k) commands.push_back("mul " + Hex(Bits(colours[r][k])) + " 437f0000");
  // The four words are 0, 255, 100 and 2000. The last is the z2 set by the menu, not the 1000
  // loaded from the table, so the coefficients must be computed after the edit.
  commands.push_back("fog 00000000 437f0000 42c80000 44fa0000");
  const auto m = ModelRows(kModel, commands);
  std::vector<std::string> back;
  // The return trip starts from the model's own first results. Going to degrees and back, or times
  // 255 and back, can change the last bit, so the original inputs are not the expected values.
  for (u32 k = 0; k < 6; ++k) back.push_back("rad " + Hex(m[k][0]) + " " + Hex(kPi));
  for (u32 i = 0; i < 12; ++i) back.push_back("div " + Hex(m[6 + i][0]) + " 437f0000");
  const auto mb = ModelRows(kModel, back);

  // The rotations take the angles back to radians; the second rotates the first's result.
  ASSERT_EQ(f.s.Calls(game::kRotateX).size(), 3u);
  ASSERT_EQ(f.s.Calls(game::kRotateY).size(), 3u);
  for (u32 k = 0; k < 3; ++k) {
    const RecordedCall& x = f.s.Calls(game::kRotateX)[k];
    const RecordedCall& y = f.s.Calls(game::kRotateY)[k];
    EXPECT_EQ(x.Arg(1), 0x002AC180u);
    EXPECT_EQ(y.Arg(0), x.Arg(0));
    EXPECT_EQ(y.Arg(1), x.Arg(0));
    // Pitch goes to the X rotation and yaw to the Y rotation. Swapping them would still make the
    // right number of calls, but these bits would differ.
    EXPECT_EQ(x.fpr[0], mb[2 * k][0]) << k;
    EXPECT_EQ(y.fpr[0], mb[2 * k + 1][0]) << k;
    // The line gets row 2 of the rotation and colour row k.
    const RecordedCall& line = f.s.Calls(game::kLightLine)[k];
    EXPECT_EQ(line.Arg(0), x.Arg(0) + 0x20);
    EXPECT_EQ(line.Arg(1), light + 0x40 + 16 * k);
    EXPECT_EQ(WordsOf(line.windows[0]), (std::vector<u32>{Bits(k + 0.5f), Bits(-static_cast<float>(k)), Bits(0.25f),
                                                         Bits(9.0f)}));
  }
  // The edit buffer: the angles in degrees.
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(Get32(game::kEditAngles + 4 * k), m[k][0]) << k;

  // Written back: parameter words truncated, colours divided back, directions from row 2, the
  // range with the edited z2 and the fog coefficients from it.
  // 2^24 + 1 does not survive the float.
  EXPECT_EQ(GetWords(fog, 4), (std::vector<u32>{12, 0, 1000, 0x01000000}));
  const auto fog_model = m.back();
  // The two coefficients go to +0x18 and +0x1C of the fog entry. The words at +0x10 and +0x14
  // between them and the parameters must stay as they were, which the snapshot check below
  // confirms.
  EXPECT_EQ(Get32(fog + 0x18), fog_model[0]);
  EXPECT_EQ(Get32(fog + 0x1C), fog_model[1]);
  EXPECT_EQ(GetWords(range, 4), (std::vector<u32>{Bits(100.0f), Bits(2000.0f), 0, Bits(255.0f)}));
  for (u32 r = 0; r < 4; ++r)
    for (u32 k = 0; k < 3; ++k) {
      // Red of row 0 was edited to 127.5, and 127.5 / 255 is exactly 0.5. The other eleven
      // components take the model's round trip.
      const u32 want = r == 0 && k == 0 ? Bits(0.5f) : mb[6 + 3 * r + k][0];
      EXPECT_EQ(Get32(light + 0x40 + 16 * r + 4 * k), want) << r << " " << k;
    }
  // The direction is stored down column k again, one component per row, the reverse of how it was
  // read.
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(GetF32(light + 4 * k), k + 0.5f);
    EXPECT_EQ(GetF32(light + 0x10 + 4 * k), -static_cast<float>(k));
    EXPECT_EQ(GetF32(light + 0x20 + 4 * k), 0.25f);
    EXPECT_EQ(GetF32(light + 0x30 + 4 * k), static_cast<float>(31 + k));  // row 3 kept
  }
  // Only the selected entry, range and light set changed; the fourth colour words stayed.
  EXPECT_EQ(snap.ChangesOutside({{fog, 16}, {fog + 0x18, 8}, {range + 4, 4}, {light, 0x0C},
                                 {light + 0x10, 0x0C}, {light + 0x20, 0x0C}, {light + 0x40, 0x0C},
                                 {light + 0x50, 0x0C}, {light + 0x60, 0x0C}, {light + 0x70, 0x0C}}),
            "");
  EXPECT_TRUE(f.s.Calls(game::kSprintf).empty());
  EXPECT_TRUE(f.s.Calls(game::kTableWriter).empty());
}

TEST(LightFogEditor, ShoulderButtonsStepAndWrapTheTwoIndices) {
  // R1 and L1 step the light index through 0 to 15, R2 and L2 the fog index through 0 to 7. The
  // four bits together are 0xF00, the save chord.
  constexpr u32 kR1 = 0x800, kL1 = 0x400, kR2 = 0x200, kL2 = 0x100;
  struct Case {
    u32 light, fog, now, before, light_after, fog_after;
  };
  // clang-format off
  const Case cases[] = {
      {3, 4, kR1, 0, 4, 4},          {3, 4, kL1, 0, 2, 4},          {15, 4, kR1, 0, 0, 4},
      {0, 4, kL1, 0, 15, 4},         {3, 7, kR2, 0, 3, 0},          {3, 0, kL2, 0, 3, 7},
      {3, 4, kR1 | kL1, 0, 3, 4},    {3, 4, kR2 | kL2, 0, 3, 4},    {3, 4, kR1, kR1, 3, 4},
      {3, 4, 0xF00, 0, 3, 4},        {3, 4, 0xF00, 0xD00, 3, 5},  // the chord completed with R2
  };
  // clang-format on
  for (const Case& k : cases) {
    // A step needs a fresh press: R1 held from the frame before leaves 3 as it is. Opposite
    // buttons pressed together cancel, so four new presses move neither index. With 0xD00 already
    // down just R2 is new, and the fog index goes from 4 to 5.
    SCOPED_TRACE(::testing::Message() << std::hex << k.now << " " << k.before);
    Rows rows({game::kLightFogEditor, game::kStepWord, game::kToFloats, game::kToInt, game::kFogCoefficients});
    PutStage();
    Put32(game::kLightIndex, k.light);
    Put32(game::kFogIndex, k.fog);
    Pad(k.now, k.before);
    EditorFrame f;
    Call(game::kLightFogEditor);
    EXPECT_EQ(Get32(game::kLightIndex), k.light_after);
    EXPECT_EQ(Get32(game::kFogIndex), k.fog_after);
    // The entry taken is the one the new indices select.
    ASSERT_EQ(f.s.Calls(game::kLightLine).size(), 3u);
    // The indices are stepped before the tables are read, so a press shows the new light set in
    // the same frame. Stepping afterwards would write one entry's values while another is
    // selected.
    EXPECT_EQ(f.s.Calls(game::kLightLine)[0].Arg(1), kLights + 128 * k.light_after + 0x40);
  }
}

// The save needs the buttons to be exactly 0xF00 and at least one of them to be new. Without the
// second condition, holding the chord would write the file again each frame.
TEST(LightFogEditor, TheSaveChordSavesOnTheFrameItCompletes) {
  struct Case {
    const char* name;
    u32 now, before;
    bool saves;
  };
  // clang-format off
  const Case cases[] = {
      {"completed", 0xF00, 0x700, true},
      {"all four at once", 0xF00, 0, true},
      {"held from before", 0xF00, 0xF00, false},
      {"with another button", 0xF01, 0x700, false},
      {"three of four", 0xE00, 0x600, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kLightFogEditor, game::kStepWord, game::kToFloats, game::kToInt, game::kFogCoefficients});
    PutStage();
    // One mode number fills both number arguments of the name's format, so the two checks below
    // expect the same value.
    Put32(game::kNextMode, 0x1234);
    Pad(k.now, k.before);
    EditorFrame f;
    Call(game::kLightFogEditor);
    ASSERT_EQ(f.s.Calls(game::kSprintf).size(), k.saves ? 1u : 0u);
    ASSERT_EQ(f.s.Calls(game::kTableWriter).size(), k.saves ? 1u : 0u);
    if (!k.saves) continue;
    const RecordedCall& p = f.s.Calls(game::kSprintf)[0];
    EXPECT_EQ(p.Arg(0), game::kEditName);
    EXPECT_EQ(p.Arg(1), 0x00439B90u);
    EXPECT_EQ(p.Arg(2), 0x1234u);
    EXPECT_EQ(p.Arg(3), 0x1234u);
    EXPECT_EQ(f.s.Calls(game::kTableWriter)[0].Arg(0), game::kEditName);
    // The save comes after the last light is written back, so the file gets this frame's edits.
    EXPECT_TRUE(CallsInclude(f.s, {game::kFloatMenu, game::kLightLine, game::kLightLine, game::kLightLine,
                                   game::kSprintf, game::kTableWriter}));
  }
}

TEST(LightFogEditor, CallsComeFromTheirSitesInOrder) {
  Rows rows({game::kLightFogEditor});
  PutStage();
  Pad(0xF00, 0);
  StandIns s;
  for (u32 a : {game::kStepWord, game::kToFloats, game::kAngles, game::kFloatMenu, game::kToInt, game::kFogCoefficients,
                game::kRotateX, game::kRotateY, game::kLightLine, game::kSprintf, game::kTableWriter})
    s.Add(a);
  lifted::Context ctx = NewGuestContext();
  // The counter is attached to the context before the call, since it has to see the loop passes as
  // they are charged.
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kLightFogEditor);
  ASSERT_TRUE(
      CallsAre(s, {game::kStepWord, game::kStepWord,  game::kToFloats,  game::kAngles,          game::kAngles,
                   game::kAngles,   game::kFloatMenu, game::kToInt,     game::kFogCoefficients, game::kRotateX,
                   game::kRotateY,  game::kLightLine, game::kRotateX,   game::kRotateY,         game::kLightLine,
                   game::kRotateX,  game::kRotateY,   game::kLightLine, game::kSprintf,         game::kTableWriter}));
  // Twenty calls come from twelve sites, 8 bytes apart. The angle call at 24 repeats for the three
  // lights, and so do the rotations and the line at 56, 64 and 72.
  const u32 sites[] = {0, 8, 16, 24, 24, 24, 32, 40, 48, 56, 64, 72, 56, 64, 72, 56, 64, 72, 80, 88};
  for (size_t i = 0; i < s.Order().size(); ++i) {
    const u32 a = s.Order()[i];
    // Calls are recorded per function, so the i-th call overall is found by counting earlier calls
    // to the same function. The second rotation about X, for example, has one before it and is
    // record 1.
    size_t nth = 0;
    for (size_t j = 0; j < i; ++j) nth += s.Order()[j] == a;
    EXPECT_EQ(s.Calls(a)[nth].Ra(), game::kLightFogEditor + 16 + sites[i]) << i;
  }
  // The stepper's arguments.
  const RecordedCall& light = s.Calls(game::kStepWord)[0];
  // After the two button masks and the index address come the step of 1 and the bounds 0 and 15.
  // The fog call differs in its masks, its address and its upper bound of 7.
  EXPECT_EQ((std::vector<u64>{light.Arg(1), light.Arg(2), light.Arg(3), light.Arg(4), light.Arg(5), light.Arg(6),
                              light.Arg(7)}),
            (std::vector<u64>{0x800, 0x400, game::kLightIndex, 1, 0, 15, 1}));
  const RecordedCall& fog = s.Calls(game::kStepWord)[1];
  EXPECT_EQ((std::vector<u64>{fog.Arg(1), fog.Arg(2), fog.Arg(3), fog.Arg(4), fog.Arg(5), fog.Arg(6), fog.Arg(7)}),
            (std::vector<u64>{0x200, 0x100, game::kFogIndex, 1, 0, 7, 1}));
  EXPECT_EQ(light.Arg(0), 0xF00u);
  // Colour loops of 12 passes each and light loops of 3, charged at the entry.
  EXPECT_EQ(heads.Count(game::kLightFogEditor), 30u);
}

TEST(LightFogEditor, FogCoefficientsFollowTheFloatModel) {
  Rows rows({game::kFogCoefficients});
  // clang-format off
  const float cases[][4] = {
      {0.0f, 255.0f, 100.0f, 1000.0f}, {40.0f, 200.0f, 50.0f, 3000.0f}, {128.0f, 128.0f, 10.0f, 20.0f},
      {0.0f, 0.0f, 100.0f, 100.0f},  // z1 = z2: the slope is the largest finite float
      {10.0f, 250.0f, 500.0f, 100.0f}, {255.0f, 0.0f, 0.1f, 7777.7f},
  };
  // clang-format on
  std::vector<std::string> commands;
  for (const auto& k : cases)
    commands.push_back("fog " + Hex(Bits(k[0])) + " " + Hex(Bits(k[1])) + " " + Hex(Bits(k[2])) + " " +
                       Hex(Bits(k[3])));
  const auto model = ModelRows(kModel, commands);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(commands[i]);
    // Both results and the 8 bytes after them are filled first, so a result left unwritten or a
    // store wider than a word is caught.
    Put64(0x00500000, 0xEEEEEEEEEEEEEEEEull);
    Put64(0x00500008, 0xEEEEEEEEEEEEEEEEull);
    Call(game::kFogCoefficients, {0x00500000, 0x00500004}, Returns::kNothing,
         {cases[i][0], cases[i][1], cases[i][2], cases[i][3]});
    EXPECT_EQ(GetWords(0x00500000, 2), model[i]);
    EXPECT_EQ(GetWords(0x00500008, 2), (std::vector<u32>{0xEEEEEEEE, 0xEEEEEEEE}));
  }
  // 0xFF7FFFFF is the negative finite float of largest size, not an infinity. Pinning it here
  // keeps the case meaningful even if the model and the routine were to change together.
  EXPECT_EQ(model[3][1], 0xFF7FFFFFu);
}

TEST(LightFogEditor, TheLineRunsFromTheDirectionsScreenOffsetToTheAnchor) {
  Rows rows({game::kLightLine});
  StandIns s;
  const float t[4] = {10.0f, 20.0f, 30.0f, 1.0f};
  // The first result stands for the direction in view space, the second for its offset on the
  // screen. Negative and positive fractions in the second show which way the conversion to
  // integers rounds.
  s.Add(game::kTransform, StandIns::Script({[&](lifted::Context& c) {
                                          PutVec(static_cast<u32>(c.gpr[lifted::kA0]), t[0], t[1], t[2], t[3]);
                                        },
                                        [](lifted::Context& c) {
                                          PutVec(static_cast<u32>(c.gpr[lifted::kA0]), -3.7f, 5.9f, 8.0f, 1.0f);
                                        }}));
  // Both inputs are copied at each call, because the second transform reads its vector from the
  // address the first one wrote to, and the z there changes in between.
  s.Capture(game::kTransform, {StandIns::AtRegister(lifted::kA1, 48), StandIns::AtRegister(lifted::kA2, 16)});
  s.Add(game::kLine);
  s.Capture(game::kLine, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32)});
  for (u32 i = 0; i < 64; i += 4) Put32(game::kWorldToView + i, 0x3F000000 + i);
  PutVec(0x00500000, 0.1f, 0.2f, 0.3f, 0.0f);
  PutVec(0x00500010, {0.5f, 1.0f, 0.2f});
  Call(game::kLightLine, {0x00500000, 0x00500010});
  ASSERT_EQ(s.Calls(game::kTransform).size(), 2u);
  const RecordedCall& first = s.Calls(game::kTransform)[0];
  const RecordedCall& second = s.Calls(game::kTransform)[1];
  EXPECT_EQ(first.Arg(2), 0x00500000u);
  // The matrix is compared by its contents over the first three rows; nothing is claimed here
  // about the fourth row.
  EXPECT_EQ(first.windows[0], GetBytes(game::kWorldToView, 48));
  EXPECT_EQ(second.Arg(1), 0x002B5880u);
  EXPECT_EQ(second.Arg(2), first.Arg(0));
  // The z of 30 is cleared before the second transform, while x, y and w pass through.
  EXPECT_EQ(WordsOf(second.windows[1]), (std::vector<u32>{Bits(10.0f), Bits(20.0f), 0, Bits(1.0f)}));
  ASSERT_EQ(s.Calls(game::kLine).size(), 1u);
  const RecordedCall& prim = s.Calls(game::kLine)[0];
  EXPECT_EQ(prim.Arg(2), 0x2060C000u);
  // 0.2 times 255 lies so close to 51 that the last bit decides between 50 and 51 after
  // truncation, so the model does both steps. The product 127.5 for red needs no model: it becomes
  // 127.
  const auto product = ModelRows(kModel, std::vector<std::string>{"mul 3e4ccccd 437f0000"});
  const u32 blue = ModelRows(kModel, std::vector<std::string>{"trunc " + Hex(product[0][0])})[0][0];
  EXPECT_EQ(WordsOf(prim.windows[0]), (std::vector<u32>{127, 255, blue, 128}));
  // The offset is truncated toward zero and added to the anchor: -3.7 gives 0x8E00 - 3 and 5.9
  // gives 0x8480 + 5. The second point is the anchor itself.
  EXPECT_EQ(WordsOf(prim.windows[1]), (std::vector<u32>{0x8E00 - 3, 0x8480 + 5, 0, 0, 0x8E00, 0x8480, 0, 0}));
  EXPECT_TRUE(CallsAre(s, {game::kTransform, game::kTransform, game::kLine}));
  EXPECT_EQ(prim.Ra(), game::kLightLine + 32);
}

TEST(LightFogEditor, TheWriterSendsTheThreeTablesToTheSecondDescriptor) {
  struct Case {
    i32 second_open;
    u32 v0;
  };
  // Descriptor 0 counts as open; a negative second result makes the writer return 0.
  for (const Case& k : {Case{3, 1}, Case{0, 1}, Case{-2, 0}}) {
    SCOPED_TRACE(k.second_open);
    Rows rows({game::kTableWriter});
    PutStage();
    // A second stage block with other bytes: the block word is read again before each write.
    constexpr u32 kOther = 0x00900000;
    for (u32 i = 0; i < 0xB00; i += 4) Put32(kOther + 0x76280 + i, 0xB10C0000 + i);
    PutString(0x00500000, "host0:light.dat");
    StandIns s;
    // The first open fails in every case, yet the writer goes on to the second, whose result alone
    // decides what follows.
    s.Add(game::kFileOpen, StandIns::Script({StandIns::Returns(static_cast<u64>(-5)),
                                   StandIns::Returns(static_cast<u64>(static_cast<i64>(k.second_open)))}));
    s.Add(game::kFileClose);
    s.Add(game::kFlushCache);
    // The first write moves the stage block, so the next two must come from the other one. The
    // second write returns -1, and the writer still sends the third table, closes the file and
    // returns 1.
    s.Add(game::kFileWrite,
          StandIns::Script({[](lifted::Context&) { Put32(game::kStageData, kOther); }, StandIns::Returns(-1)}));
    // The window is sized for the largest table; the checks of the smaller ones compare just its
    // first 512 or 256 bytes.
    s.Capture(game::kFileWrite, {StandIns::AtRegister(lifted::kA1, 2048)});
    const CallResult r = Call(game::kTableWriter, {0x00500000}, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    if (k.second_open < 0) {
      // After a refused second open there is no flush, no write and no second close.
      ASSERT_TRUE(CallsAre(s, {game::kFileOpen, game::kFileClose, game::kFileOpen}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kFileOpen, game::kFileClose, game::kFileOpen, game::kFlushCache, game::kFileWrite,
                               game::kFileWrite, game::kFileWrite, game::kFileClose}));
      const auto& w = s.Calls(game::kFileWrite);
      EXPECT_EQ(w[0].Arg(1), kBlock + 0x76280);
      EXPECT_EQ(w[1].Arg(1), kOther + 0x76480);
      EXPECT_EQ(w[2].Arg(1), kOther + 0x76C80);
      const u32 sizes[] = {512, 2048, 256};
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w[i].Arg(0), static_cast<u64>(k.second_open));
        EXPECT_EQ(w[i].Arg(2), sizes[i]);
        EXPECT_EQ(w[i].Ra(), game::kTableWriter + 48 + 8 * i);
      }
      EXPECT_EQ(std::vector<u8>(w[0].windows[0].begin(), w[0].windows[0].begin() + 512), GetBytes(kFogs, 512));
      EXPECT_EQ(w[1].windows[0], GetBytes(kOther + 0x76480, 2048));
      EXPECT_EQ(std::vector<u8>(w[2].windows[0].begin(), w[2].windows[0].begin() + 256),
                GetBytes(kOther + 0x76C80, 256));
      EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
      EXPECT_EQ(s.Calls(game::kFileClose)[1].Arg(0), static_cast<u64>(k.second_open));
    }
    const auto& o = s.Calls(game::kFileOpen);
    EXPECT_EQ(o[0].Arg(0), 0x00500000u);
    EXPECT_EQ(o[0].Arg(1), 0x202u);
    EXPECT_EQ(o[1].Arg(1), 2u);
    // The result of the first open goes to the close unchecked, even when it is negative.
    EXPECT_EQ(s.Calls(game::kFileClose)[0].Arg(0), static_cast<u64>(-5));
  }
}

}  // namespace
