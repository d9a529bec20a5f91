// Scripted input and recordings: the press, key and mouse texts taken and refused, scripted keys
// in place of the real keyboard, scripted mouse steps for both mouse readers, a recording
// worked out by hand line by line, record then replay then record again, and replay files with
// damaged lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/window/dbc_kit.h"
#include "tests/window/window_kit.h"

namespace zo2zori::dbc_test {
namespace {

class Scripts : public window_test::WindowTest {
 protected:
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Pad frames up to and including last, the pad area opened before frame `open`.
  static void RunTo(u64 last, u64 open = 1) {
    while (PadFrame() < last) {
      if (PadFrame() + 1 == open) OpenArea(0, 0, kArea);
      DbcFrame();
    }
  }
};

TEST_F(Scripts, PressTextsTakenAndRefused) {
  const struct {
    const char* text;
    bool taken;
  } kCases[] = {{"cross", true},       {"select", true},        {"ls_up", true},      {"rs_right", true},
                {"pad1:cross", true},  {"pad65535:l2", true},   {"Cross", false},     {"x", false},
                {"pad0:cross", false}, {"pad70000:cross", false}, {"pad1:rs_up", false}, {"pad:cross", false},
                {"padx:cross", false}, {"pad1:", false},        {"", false},          {"pad1x:cross", false}};
  for (const auto& c : kCases) EXPECT_EQ(ScriptPress(c.text, 1, 2, 255), c.taken) << c.text;
  const std::vector<scripts::Press>& presses = scripts::Presses();
  ASSERT_EQ(presses.size(), 6u) << "nothing added for a refused text";
  EXPECT_EQ(presses[2].button, 23);
  EXPECT_EQ(presses[3].button, 16);
  EXPECT_EQ(presses[4].button, 14);
  EXPECT_EQ(presses[4].controller, 1u);
  EXPECT_EQ(presses[5].controller, 65535u);
}

TEST_F(Scripts, KeyTextsAndScriptedKeysHideTheRealKeyboard) {
  const struct {
    const char* text;
    int code;  // 0: refused
  } kCases[] = {{"a", 65},   {"A", 65},      {"7", 55},      {"0x7B", 123}, {"0X20", 32}, {"lshift", 160},
                {"enter", 13}, {"f1", 0},    {"0x0", 0},     {"0xFF", 0},   {"0xFE", 254}, {"0x", 0},
                {"!", 0},    {"ab", 0},      {"Enter", 0},   {"", 0}};
  for (const auto& c : kCases) EXPECT_EQ(ScriptKey(c.text, 5, 7), c.code != 0) << c.text;
  testing::FakeDisplay* display = Open();
  display->keys_down = {27, 225};  // the real X and left Shift
  EXPECT_TRUE(KeysScripted());
  EXPECT_FALSE(HostKeyDown(88)) << "a scripted key hides the real keyboard";
  EXPECT_FALSE(HostKeyDown(65));
  RunTo(5);
  EXPECT_TRUE(HostKeyDown(65));
  EXPECT_TRUE(HostKeyDown(123));
  EXPECT_FALSE(HostKeyDown(88));
  RunTo(7);
  EXPECT_TRUE(ScriptedKeyDown(254));
  RunTo(8);
  EXPECT_FALSE(HostKeyDown(65));
  // Scripted keys reach the pad without the focus: A is not bound, ENTER (START) is.
  display->focused = false;
  ASSERT_TRUE(ScriptKey("enter", 9, 9));
  RunTo(9);
  EXPECT_EQ(PadText(), "F7 FF 80 80 80 80 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(Scripts, MouseStepsForTheGameAndThePanel) {
  for (const char* text : {"30:0.5", "x:1,2", "", "30,0.5,0.5"}) EXPECT_FALSE(ScriptMouse(text)) << text;
  HostMouseState m;
  EXPECT_FALSE(ScriptedMouse(&m));
  ASSERT_TRUE(ScriptMouse("30:0.5,0.5,L"));
  ASSERT_TRUE(ScriptMouse("10:0.25,0.75"));
  ASSERT_TRUE(ScriptMouse("31:0.1,0.2,U"));
  ASSERT_TRUE(ScriptMouse("31:0.1,0.2,R"));
  ASSERT_TRUE(ScriptMouse("31:0.1,0.2,D"));
  ASSERT_TRUE(ScriptMouse("31:0.1,0.2,U"));
  m.held = 7;
  ASSERT_TRUE(TakeHostMouse(&m)) << "scripted: no window needed";
  EXPECT_FALSE(m.inside) << "before the first step";
  EXPECT_EQ(m.held, 0u);
  RunTo(10);
  ASSERT_TRUE(ScriptedMouse(&m));
  EXPECT_TRUE(m.inside);
  EXPECT_FLOAT_EQ(m.x, 0.25f);
  EXPECT_FLOAT_EQ(m.y, 0.75f);
  EXPECT_TRUE(m.moved);
  RunTo(30);
  ASSERT_TRUE(TakeHostMouse(&m));
  EXPECT_FLOAT_EQ(m.x, 0.5f);
  EXPECT_EQ(m.pressed, 1u);
  EXPECT_TRUE(m.moved);
  EXPECT_EQ(m.held, 0u);
  EXPECT_EQ(m.dx, 0.0f);
  // The panel mouse in window pixels, once the window's size is known.
  PanelMouseState p;
  EXPECT_FALSE(TakePanelMouse(&p)) << "no window, no pixel size";
  testing::FakeDisplay* display = Open();
  display->panel_mouse.held = 1;
  ASSERT_TRUE(TakePanelMouse(&p));
  EXPECT_FLOAT_EQ(p.x, 320.0f);
  EXPECT_FLOAT_EQ(p.y, 224.0f);
  EXPECT_EQ(p.pressed, 1u);
  EXPECT_EQ(p.held, 0u) << "never held";
  RunTo(31);
  ASSERT_TRUE(TakeHostMouse(&m));
  EXPECT_FLOAT_EQ(m.x, 0.1f);
  EXPECT_EQ(m.pressed, 4u);
  EXPECT_FLOAT_EQ(m.wheel, 1.0f);
  RunTo(32);
  ASSERT_TRUE(TakeHostMouse(&m));
  EXPECT_TRUE(m.inside);
  EXPECT_FLOAT_EQ(m.y, 0.2f);
  EXPECT_EQ(m.pressed, 0u);
  EXPECT_FALSE(m.moved);
  EXPECT_EQ(m.wheel, 0.0f);
  // With a zero pixel size the real panel mouse answers.
  display->pixel_width = 0;
  ASSERT_TRUE(TakePanelMouse(&p));
  EXPECT_EQ(p.held, 1u);
}

TEST_F(Scripts, TheRecordingOfAHandWorkedScript) {
  const std::string path = Path("input.txt");
  ASSERT_TRUE(RecordInput(path));
  ASSERT_TRUE(ScriptKey("x", 120, 130));
  RunTo(200, 40);
  EXPECT_EQ(Read(path), "40 FF FF 80 80 80 80 00 00 00 00 00 00 00 00 00 00 00 00\n"
                        "120 FF BF 80 80 80 80 00 00 00 00 00 00 FF 00 00 00 00 00\n"
                        "131 FF FF 80 80 80 80 00 00 00 00 00 00 00 00 00 00 00 00\n");
  // A pad that never changes: one line, for the first frame composed.
  ASSERT_TRUE(RecordInput(Path("still.txt")));
  RunTo(260);
  EXPECT_EQ(Read(Path("still.txt")), "201 FF FF 80 80 80 80 00 00 00 00 00 00 00 00 00 00 00 00\n");
  EXPECT_FALSE(RecordInput((folder_ / "no" / "input.txt").string()));
}

TEST_F(Scripts, RecordThenReplayThenRecordAgainIsByteIdentical) {
  const std::string first = Path("first.txt"), second = Path("second.txt");
  ASSERT_TRUE(RecordInput(first));
  ScriptPress("cross", 12, 20, 255);
  ScriptPress("l2", 15, 40, 0x31);
  ScriptPress("ls_left", 18, 25, 255);
  ScriptPress("pad2:r2", 30, 33, 0x99);
  ScriptKey("v", 28, 29);
  RunTo(60, 10);
  const std::string recorded = Read(first);
  ASSERT_GE(std::count(recorded.begin(), recorded.end(), '\n'), 8) << recorded;

  testing::ResetRuntime();
  window_test::UseScript();
  ASSERT_TRUE(ReplayInput(first));
  ASSERT_TRUE(RecordInput(second));
  RunTo(60, 10);
  EXPECT_EQ(Read(second), recorded);
}

TEST_F(Scripts, ReplayFilesWithDamagedLines) {
  const std::string path = Path("replay.txt");
  Write(path, "garbage\n"
              "100 FF BF 80 80 80 80 00 00 00 00 00 00 FF 00 00 00 00\n"            // seventeen bytes
              "100 FF 1FF 80 80 80 80 00 00 00 00 00 00 FF 00 00 00 00 00\n"        // 1FF is FF
              "  105\tFF  FE 80 80 80 80 00 00 00 00 00 00 00 00 00 00 10 00 trailing\n"
              "110 FF FF 12 34 56 78 00 00 00 00 00 00 00 00 00 00 00 zz\n"
              "120 EF FF 80 80 80 80 00 00 FF 00 00 00 00 00 00 00 00 00\n"
              "115 FF FF 80 80 80 80 00 00 00 00 00 00 00 00 00 00 00 55\n");       // reached with 120
  ASSERT_TRUE(ReplayInput(path));
  ASSERT_TRUE(ScriptPress("circle", 1, 200, 255));  // the replay overrides the scripts
  RunTo(99, 1);
  EXPECT_EQ(PadText(), kNeutral) << "before its first record";
  RunTo(100);
  EXPECT_EQ(PadText(), "FF FF 80 80 80 80 00 00 00 00 00 00 FF 00 00 00 00 00");
  RunTo(119);
  EXPECT_EQ(PadText(), "FF FE 80 80 80 80 00 00 00 00 00 00 00 00 00 00 10 00");
  RunTo(150);
  EXPECT_EQ(PadText(), "FF FF 80 80 80 80 00 00 00 00 00 00 00 00 00 00 00 55")
      << "records are reached in file order: the last one reached";

  // A file without a record: false, and the pad is neutral for the whole run.
  testing::ResetRuntime();
  window_test::UseScript();
  Write(path, "nothing here\n");
  EXPECT_FALSE(ReplayInput(path));
  EXPECT_FALSE(ReplayInput(Path("missing.txt")));
  ScriptPress("circle", 1, 200, 255);
  RunTo(3);
  EXPECT_EQ(PadText(), kNeutral);
}

}  // namespace
}  // namespace zo2zori::dbc_test
