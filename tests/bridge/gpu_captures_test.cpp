// The bridge's frame-end bookkeeping and diagnostic output on the test doubles: the shadow
// comparison's tolerances and its line, pictures and run summary; the primary mode's Kick,
// periodic counters and summary; pass dumps and screen captures, whose BMP files Python PIL opens
// at the expected sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

using testing::RecordingRenderer;
using testing::bridge_kit::Started;
using namespace testing::draw_kit;
using Op = RecordingRenderer::Op;

// Drives frame ends by hand and checks what the bridge then reports: text on standard error,
// summaries, counters and BMP files. Each test calls Start first, which sets the switches, renews
// the GS and the bridge, and points the display at a 640-wide buffer at page 0. Tests then draw
// through the GS or write straight into the bridge's counters, the reference renderer or GS
// memory, and a frame end turns that state into output. Frame ends also empty some of what they
// report, so a test that needs the state twice must fill it again.
class Captures : public ::testing::Test {
 protected:
  void Start(GpuMode mode, const std::vector<std::pair<const char*, const char*>>& switches = {}) {
    // Switches go into the environment before the reset and the start, so that both see them. The
    // list is kept for TearDown to unset.
    for (const auto& [name, value] : switches) setenv(name, value, 1);
    names_ = switches;
    testing::ResetAreas({"gs threads", "gs", "gs draw", "gs pipeline", "gpu bridge", "gpu factories", "gpu targets",
                         "texture pack", "settings", "timeline", "profile"});
    testing::OutputCapture quiet;
    started_ = std::make_unique<Started>(mode);
    // An ASSERT in a helper leaves only the helper: the test body goes on after a failed start,
    // with the display registers not set.
    ASSERT_TRUE(started_->ok) << started_->error;
    gs::Gs& g = gs::TheGs();
    g.pmode = 1;
    // FBP 0 with FBW 10, which counts in units of 64 pixels, makes a buffer 640 wide.
    g.dispfb1 = 0 | 10u << 9;
    g.display1 = 2559ull << 32 | 447ull << 44;
  }
  void TearDown() override {
    // The bridge's doubles go first, then the variables and the areas. A shorter list is enough
    // here, as Start renews the full one for the next test.
    started_.reset();
    for (const auto& [name, value] : names_) unsetenv(name);
    testing::ResetAreas({"gs threads", "gs", "gpu bridge", "gpu factories"});
  }
  bridge::Bridge& B() { return started_->B(); }
  // The frame end's lines on standard error.
  std::string End(u64 frame, const std::string& folder = "") {
    // The capture begins just before the frame end, so text written earlier, such as notes while
    // drawing, is not in the result.
    testing::OutputCapture err;
    GpuShadowFrame(frame, folder);
    return err.Text();
  }
  // Python PIL's size of each file, "W H" per line in the files' order.
  static std::string PilSizes(const std::vector<std::string>& files) {
    const std::string python = ZO2ZORI_DEBIAN_PYTHON;
    // Opening an image in PIL reads only its header; load() decodes the pixels too, so a file cut
    // short raises an error. That gives a status other than 0, and the traceback is in the output
    // through 2>&1.
    std::string command = python +
                          " -c \"import sys; from PIL import Image\nfor f in sys.argv[1:]:\n"
                          " i = Image.open(f); i.load(); print(i.size[0], i.size[1])\"";
    // Names are joined by plain spaces for the shell, so the paths given must contain none.
    for (const std::string& f : files) command += " " + f;
    int status = 0;
    const std::string out = testing::CommandOutput(command + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    return out;
  }

  std::unique_ptr<Started> started_;
  // Only the pointers are kept, so the names must last until TearDown; string literals do.
  std::vector<std::pair<const char*, const char*>> names_;
};

TEST_F(Captures, TheShadowComparisonsTolerances) {
  Start(kGpuShadow);
  // In 16-bit formats a 5-bit channel is widened by 8: red 31 becomes 0xF8. A GPU red of 0xF0 is 8
  // off and agrees, a green of 9 against 0 does not, and alpha is left out. In CT32 each channel
  // may be 2 off, alpha included: 0x82 against 0x80 agrees, 0x83 does not. CT24 has red and green
  // 1 off, which agrees, and its alpha of 0xFF is ignored.
  struct Row {
    const char* what;
    u32 psm;
    u32 soft;  // the word in GS memory
    u32 gpu;   // the GPU's pixel, red in the low byte
    bool agrees;
  } rows[] = {
      {"CT16 red with its alpha bit, any GPU alpha", 0x02, 0x801F, 0x120000F8, true},
      {"CT16 red, the GPU's blue 255", 0x02, 0x801F, 0x12FF00F8, false},
      {"CT16 within 8", 0x02, 0x001F, 0x000800F0, true},
      {"CT16S red, green off by 9", 0x0A, 0x001F, 0x000009F8, false},
      {"CT32 alpha off by 2", 0x00, 0x80102030, 0x82102030, true},
      {"CT32 alpha off by 3", 0x00, 0x80102030, 0x83102030, false},
      {"CT32 red off by 3", 0x00, 0x80102030, 0x80102033, false},
      {"CT24 alpha never compared", 0x01, 0x00102030, 0xFF102131, true},
  };
  u64 frame = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The two sides are set apart from each other, one word in GS memory and one pixel in the
    // reference renderer, so that their difference is exactly the row's.
    gs::TheGs().memory.Write(0, 10, 0, 0, row.psm, row.soft);
    started_->reference->UploadTarget(0, 10, row.psm, &row.gpu, 1, 1);
    // No draw happened, so the extent that a draw would have left is entered by hand; without it
    // the frame end has nothing to compare. One pixel can give only 100.0% or 0.0%.
    B().drawn_extents[{0, 10, row.psm}] = bridge::Bridge::Extent{1, 1};
    char line[96];
    std::snprintf(line, sizeof line, "[gpu-shadow] frame %llu: 0/10/%02X 1x1 %s (shown 0)\n",
                  static_cast<unsigned long long>(frame), row.psm, row.agrees ? "100.0%" : "0.0%");
    EXPECT_EQ(End(frame++), line);
    // The frame end uses up the extents, so each row's line names its own buffer only.
    EXPECT_TRUE(B().drawn_extents.empty());
  }
}

TEST_F(Captures, AShadowFrameWithTwoWrongPixelsItsPicturesAndTheSummary) {
  Start(kGpuShadow);
  EXPECT_EQ(GpuShadowSummary(), "");  // before any frame with drawing
  Canvas(10, 640, 448);
  Sprite(0, 0, 640, 448, Rgba(10, 20, 30, 128));
  gs::Gs& g = gs::TheGs();
  // The software GS may still be drawing the sprite; the wrong pixels go in after it is done, or
  // the sprite could cover them.
  g.FinishJobs();
  g.memory.Write(0, 10, 5, 5, 0, 0x80FFFFFF);
  g.memory.Write(0, 10, 600, 400, 0, 0x80FFFFFF);
  const std::filesystem::path folder = testing::FreshTestFolder("gpu_shadow");
  // Two wrong pixels of 286720 leave 99.9993%, which prints as 100.0% with one decimal.
  EXPECT_EQ(End(3, folder.string()), "[gpu-shadow] frame 3: 0/10/00 640x448 100.0% (shown 0)\n");
  EXPECT_EQ(GpuShadowSummary(), "gpu-shadow: 1 frames compared, 100.0% of pixels agree on average");
  const std::string gpu = (folder / "gpu_000003_0.bmp").string(), soft = (folder / "soft_000003_0.bmp").string();
  // A BMP header takes 14 + 40 = 54 bytes, and every pixel takes 4.
  EXPECT_EQ(std::filesystem::file_size(gpu), 54u + 640 * 448 * 4);
  EXPECT_EQ(PilSizes({gpu, soft}), "640 448\n640 448\n");
  // The folder was for that frame alone; a frame without drawing compares nothing.
  EXPECT_TRUE(B().shadow_dir.empty());
  EXPECT_EQ(End(4), "");
  // Frame 4 had no drawing, so it is not counted and cannot shift the average in the summary.
  EXPECT_EQ(B().shadow_frames, 1u);
  testing::RemoveTestFolder(folder);
}

TEST_F(Captures, PrimaryFramesKickAndCountEveryHundredth) {
  Start(kGpuPrimary, {{"ZO2ZORI_GPU_COUNT", "1"}, {"ZO2ZORI_GPU_LOG", "1"}});
  Canvas(10, 640, 448);
  Sprite(0, 0, 640, 448, Rgba(10, 20, 30, 128));
  // Starting and drawing may already have kicked the renderer, so the checks count from here.
  const u64 kicks = started_->recording->Count(Op::kKick);
  EXPECT_EQ(End(99).find("[gpu] frame"), std::string::npos);
  EXPECT_EQ(started_->recording->Count(Op::kKick), kicks + 1);
  // Fourteen decode kinds: the twelve most frequent, the larger name first on a tie.
  for (int i = 0; i < 14; ++i) bridge::g_decode_kinds["kind " + std::string(1, static_cast<char>('a' + i))] = i / 2 + 1;
  // Set by hand to give known figures. A block is 256 bytes, so the 8 blocks under reason 1 print
  // as 2 KB for reads.
  B().draw_serial = 12;
  B().decodes = 4;
  B().blocks_to_cpu_by_reason[1] = 8;
  // The key is the pixel format shifted up by 16, with the buffer width below it; 40 blocks are 10
  // KB, printed as "psm 13 tbw 2: 10 KB".
  B().texture_reads[0x13u << 16 | 2] = 40;
  const std::string text = End(100);
  EXPECT_EQ(started_->recording->Count(Op::kKick), kicks + 2);
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  // One line of totals, one for the last 100 frames, twelve decode kinds, one for the KB and one
  // for the single target make 16.
  ASSERT_EQ(got.size(), 16u) << text;
  EXPECT_EQ(got[0], "[gpu] frame 100: 12 draws, 0 write-backs, " + std::to_string(B().targets_reloaded) +
                        " reloads, 4 decodes, " + std::to_string(B().targets.size()) + " images, 0 textures");
  EXPECT_EQ(got[1].rfind("[gpu]   last 100 frames: ", 0), 0u);
  EXPECT_EQ(got[2], "[gpu]     GPU decodes 7: kind n");
  EXPECT_EQ(got[3], "[gpu]     GPU decodes 7: kind m");
  // Counts run from 1 for kinds a and b to 7 for m and n, so the twelve lines end at c with 2, and
  // a and b are left out.
  EXPECT_EQ(got[13], "[gpu]     GPU decodes 2: kind c");
  EXPECT_EQ(got[14], "[gpu]   KB to the CPU: 0 for textures, 2 for reads, 0 for writes; psm 13 tbw 2: 10 KB");
  EXPECT_EQ(got[15].rfind("[gpu]   C 0/10/00 blocks 0-", 0), 0u) << got[15];
  // The report empties the kinds, so the next one starts counting from nothing.
  EXPECT_TRUE(bridge::g_decode_kinds.empty());
}

TEST_F(Captures, ThePrimarySummary) {
  Start(kGpuPrimary);
  bridge::Bridge& b = B();
  // The values differ from one another, so two fields exchanged in the text would show. Blocks are
  // 256 bytes: 40 print as 10 KB and 8 as 2 KB.
  b.targets_written_back = 3, b.targets_reloaded = 4, b.blocks_to_cpu = 40, b.blocks_to_gpu = 8;
  b.decodes = 5, b.unchanged_textures = 6, b.gpu_textures = 7, b.clut_loads = 9;
  const std::string summary = GpuShadowSummary();
  const std::string first =
      "gpu: 3 images into GPU local memory, 4 out of it; 10 KB to the CPU, 2 KB from it; 5 textures decoded (6 more "
      "found unchanged), 7 on the GPU; 9 CLUTs loaded on the GPU\ngpu: ";
  // Only the beginning is compared; what follows the second "gpu: " is left open.
  EXPECT_EQ(summary.substr(0, first.size()), first);
  EXPECT_EQ(summary.find("texture pack"), std::string::npos);  // no pack indexed
}

TEST_F(Captures, PassDumpsAndScreenCapturesOpenWithPil) {
  Start(kGpuPrimary);
  GpuSetScale(2);
  const std::filesystem::path folder = testing::FreshTestFolder("gpu_capture");
  std::filesystem::create_directories(folder / "passes");
  testing::OutputCapture quiet;  // the pass lines
  GpuCaptureBegin(1, (folder / "passes").string());
  GpuShadowFrame(0, "");
  // Frame 1: the shown buffer, a 256-wide buffer at page 200, the shown buffer again; frame 2
  // draws into the shown buffer; frame 3 is past the window.
  const auto draw = [](u32 fbp, u32 fbw, float w, float h) {
    // The scissor's bounds are inclusive, hence the less one: a width of 640 gives 0 to 639.
    Regs({{0x4C, Frame(fbp, fbw)}, {0x40, Scissor(0, static_cast<u32>(w) - 1, 0, static_cast<u32>(h) - 1)}});
    Sprite(0, 0, w, h, Rgba(200, 100, 50, 128));
  };
  draw(0, 10, 640, 448);
  draw(200, 4, 256, 64);
  draw(0, 10, 640, 448);
  GpuShadowFrame(1, "");
  draw(0, 10, 640, 448);
  GpuShadowFrame(2, "");
  draw(200, 4, 256, 64);
  draw(0, 10, 640, 448);
  GpuShadowFrame(3, "");
  std::vector<std::string> passes;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "passes")) {
    passes.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order; the padded numbers make the sorted names follow the
  // passes.
  std::sort(passes.begin(), passes.end());
  // Four draws in frames 1 and 2 give three files: a pass ends when the buffer changes, and frame
  // 2 draws on into the buffer of pass 3. Page 200 appears as hex C8.
  EXPECT_EQ(passes, (std::vector<std::string>{"pass_001_0_10_00.bmp", "pass_002_C8_4_00.bmp", "pass_003_0_10_00.bmp"}));

  EXPECT_EQ(GpuCaptureScreen(folder.string()), "shown: FBP 0 FBW 10 PSM 00; internal resolution 2x");
  // The sizes the renderer's read-backs allow.
  std::vector<u32> pixels;
  u32 width = 0, rows = 0, small_width = 0, small_rows = 0;
  // The target's height is the bridge's choice, so the expected sizes come from the renderer's
  // read-back instead of fixed numbers.
  ASSERT_TRUE(started_->reference->ReadTarget(0, 10, 0, &pixels, &width, &rows));
  ASSERT_TRUE(started_->reference->ReadTarget(200, 4, 0, &pixels, &small_width, &small_rows));
  const auto size = [](u32 w, u32 h) { return std::to_string(w) + " " + std::to_string(h) + "\n"; };
  // At scale 2 screen.bmp is at most 1280 x 896 and screen_1x.bmp 640 x 448, while a pass picture
  // is cut at 640 x 512 and is not enlarged.
  EXPECT_EQ(PilSizes({(folder / "screen.bmp").string(), (folder / "screen_1x.bmp").string(),
                      (folder / "passes" / passes[0]).string(), (folder / "passes" / passes[1]).string()}),
            size(std::min(1280u, 2 * width), std::min(896u, 2 * rows)) + size(640, std::min(448u, rows)) +
                size(std::min(640u, width), std::min(512u, rows)) +
                size(std::min(640u, small_width), std::min(512u, small_rows)));

  // A shown buffer the GPU never drew: the software GS's picture, and no screen.bmp.
  std::filesystem::remove(folder / "screen.bmp");
  // Both old pictures are removed, so any file found below was written by the second capture.
  std::filesystem::remove(folder / "screen_1x.bmp");
  gs::TheGs().dispfb1 = 300 | 10u << 9;
  EXPECT_EQ(GpuCaptureScreen(folder.string()), "shown: FBP 12C FBW 10 PSM 00; internal resolution 2x");
  EXPECT_FALSE(std::filesystem::exists(folder / "screen.bmp"));
  EXPECT_EQ(PilSizes({(folder / "screen_1x.bmp").string()}), "640 448\n");
  testing::RemoveTestFolder(folder);
}

}  // namespace
}  // namespace zo2zori
