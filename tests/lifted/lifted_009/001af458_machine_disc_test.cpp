// The machine load driver (generated/guest/lifted_009/001af458.cpp) under the scheduler for both
// players, reading every file of the machine and of its companion body through the game's own
// disc loaders, archive read and CD/DVD library from the host's CD/DVD servers, on a genisoimage
// disc whose archive the machine model 001af458_machine_model.py writes: the main body's six pack
// files with mesh heads and packets in their data blocks, an image archive, two sub-objects'
// model files (attach flags 1 and 0) and motion files, the main body's motion file of two
// motions, and the companion body's six pack files and two companion sub-objects' model files.
// Two games: an ordinary one (game mode 0, an image archive of no pictures) and a versus one
// (game mode 3: the main body's pack files and the sub-objects' first files from the versus
// numbers, the ordinary files on the disc beside them; an image archive of three pictures, a
// PSMCT32, a PSMT8 and a PSMT4 one with their palettes). The loading frames stand in (each polls
// the archive read until nothing is pending, letting the IOP side run between polls, as the
// frames do), and so do the two-frame wait and the MachineObject build; the pack parsers, the
// picture uploads through the GS library, channel 2 and the software GS, the attach, the
// motion-file loader, the part switches, the mesh links, the part pass, the texture moves of
// player 1, the draw chain set-up with its packet patch, marker test and copy, and the companion
// body loader with its pool links all run for real. The part switch bytes, the part-pointer
// slots (the machine's own and the companions'), the chain block, the driver's answer and the
// pictures in GS memory at each player's offsets are checked against the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "tests/support/model_rows.h"
#include "tests/lifted/lifted_009/001af458_kit.h"
#include "tests/lifted/lifted_009/archive_disc.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/guest_program.h"

namespace {

using namespace save_layer;
namespace fs = std::filesystem;

constexpr u32 kPath = 0x00400100;
// The fixture's places, as the model has them.
constexpr u32 kBuffers[2] = {0x01400000, 0x01480000};
constexpr u32 kHeap = 0x01600000;
constexpr u32 kChainArea = 0x01700000, kChainStart = 0x01700010;

u32 Record(u32 player) { return 0x002B93F0 + 4736 * player; }

// The MachineRecord of a player: the part numbers of the model's archive, the switch fields.
void LayRecord(u32 player) {
  const u32 r = Record(player);
  Poison(r, 0x400, 0);
  for (const u32 offset : {0x00u, 0x02u, 0x04u, 0x06u, 0x08u, 0x18u, 0x16u, 0x20u}) Put16(r + offset, 1);
  const u32 fields[2][4] = {{5, 1, 0x05, 0x0015}, {3, 0, 0x0A, 0xFFF0}};
  Put8(r + 0x318, static_cast<u8>(fields[player][0]));
  Put8(r + 0x148, static_cast<u8>(fields[player][1]));
  Put8(r + 0x28A, static_cast<u8>(fields[player][2]));
  Put16(r + 0x354, static_cast<u16>(fields[player][3]));
}

std::string HexBytes(u32 address, u32 count) {
  std::ostringstream o;
  for (const u8 b : GetBytes(address, count)) o << std::hex << (b >> 4) << (b & 15);
  return o.str();
}

u32 HexWord(const std::string& s) { return static_cast<u32>(std::stoul(s, nullptr, 16)); }

using ModelLines = std::map<std::string, std::vector<std::vector<std::string>>>;

// The model's lines by their first word (`mode` "versus" for the versus game, else "").
ModelLines RunMachineModel(const fs::path& archive, const std::string& mode) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_009/001af458_machine_model.py";
  int status = 0;
  const std::string text = CommandOutput("python3 " + script + " " + archive.string() + " " + mode + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  return KeyedLines(text);
}

// A rectangle of GS memory that a player's image upload fills, as the model gives it: W x H pixels
// from (0, 0) at block `base`, buffer width `width`, format `psm`, and their values in row order.
struct Texels {
  u32 player, base, width, psm, w, h;
  std::vector<u32> values;
};

std::vector<Texels> ModelTexels(const ModelLines& model) {
  std::vector<Texels> out;
  const auto found = model.find("texels");
  if (found == model.end()) return out;
  for (const auto& line : found->second) {
    Texels t{HexWord(line.at(0)), HexWord(line.at(1)), HexWord(line.at(2)), HexWord(line.at(3)),
             HexWord(line.at(4)), HexWord(line.at(5)), {}};
    const std::string& hex = line.at(6);
    const size_t digits = hex.size() / (t.w * t.h);
    for (size_t i = 0; i < hex.size(); i += digits) t.values.push_back(HexWord(hex.substr(i, digits)));
    out.push_back(std::move(t));
  }
  return out;
}

// The first pixel of the rectangle whose GS memory differs from the model's values (or, with
// `poison`, from the poison value of its format), as text; "" when all agree.
std::string TexelsDiffer(const Texels& t, bool poison) {
  const zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  gs.Finish();
  for (u32 y = 0; y < t.h; ++y) {
    for (u32 x = 0; x < t.w; ++x) {
      const u32 expected = poison ? (t.psm == 0 ? 0xA5A5A5A5u : t.psm == 0x13 ? 0xA5u : 0x5u) : t.values[t.w * y + x];
      const u32 seen = gs.memory.Read(t.base, t.width, x, y, t.psm);
      if (seen != expected) {
        std::ostringstream o;
        o << std::hex << "player " << t.player << " block 0x" << t.base << " format 0x" << t.psm << " pixel ("
          << std::dec << x << ", " << y << "): 0x" << std::hex << seen << ", expected 0x" << expected;
        return o.str();
      }
    }
  }
  return "";
}

class MachineDisc : public ::testing::Test {
 protected:
  // Writes the model's archive of the game `mode` ("" or "versus") to a disc and opens it.
  void Open(const std::string& mode) {
    folder_ = FreshTestFolder("machine_disc");
    fs::create_directories(folder_);
    model_ = RunMachineModel(folder_ / "model_archive.bin", mode);
    std::ifstream in(folder_ / "model_archive.bin", std::ios::binary);
    const std::vector<u8> archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(archive.size(), 16u * 2048);
    iso_ = archive_disc::OpenArchiveDisc(folder_, archive, "MACHINE", kPath);
  }
  void TearDown() override {
    if (!folder_.empty()) RemoveTestFolder(folder_);
  }
  // Loads both players' machines with the game mode byte `mode`, `first_machine` running when
  // player 0's MachineObject is built, and checks what the model gives.
  void LoadBothAndCheck(u8 mode, const std::function<void()>& first_machine);
  fs::path folder_;
  std::string iso_;
  ModelLines model_;
};

void MachineDisc::LoadBothAndCheck(u8 mode, const std::function<void()>& first_machine) {
  Guest guest(kTestEntry + 0x100);
  int frames = 0, polls = 0;
  archive_disc::PollingLoadingFrames(guest, frames, polls);
  guest.Stands().Add(game::kTwoFrames);
  guest.Stands().Add(game::kMachineObject, [&](Context& c) {
    if (c.gpr[lifted::kA0] == 0) first_machine();
  });
  Poison(game::kToc, 32768);
  PutWords(game::kPending, {0, 0, 0, 0});
  Poison(game::kDataCursor, 8, 0xCD);
  Put32(game::kHeapWord, game::kAreaRecord);
  Put32(game::kAreaRecord + 8, kHeap);
  Poison(kHeap, 0x10000, 0);
  Poison(kChainArea, 0x8000, 0xCD);
  Put32(game::kCursorWord, kChainStart);
  Put32(game::kCollapseMark, 0x40800000);  // 4.0: no packet's first vertex reaches it
  Put8(game::kGameMode, mode);
  Poison(game::kMachines, 0x2C5E00 - 0x2C2B00);  // main bodies, their mesh and part entry tables
  Poison(game::kFurtherMachines, 0x2CF600 - 0x2CE400);  // the sub-objects
  Poison(0x002CF600, 0x2D3B00 - 0x2CF600);  // the companion objects, their mesh and part entry tables
  Poison(0x01D0B6E0, 0x8000, 0xCD);          // both players' companion part pools
  Put32(game::kCompanionCount, 0x55);
  for (const u32 player : {0u, 1u}) {
    LayRecord(player);
    Poison(kBuffers[player], 0x10000, 0xCD);
  }
  std::vector<i32> setup;
  std::vector<u32> answers;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    setup.push_back(sdk::GuestCall(c, game::kStartUp, {}));
    setup.push_back(sdk::GuestCall(c, game::kFind, {kPath}));
    setup.push_back(sdk::GuestCall(c, game::kTocRead, {Get32(game::kArchiveRecord), game::kToc}));
    for (const u32 player : {0u, 1u}) {
      answers.push_back(
          static_cast<u32>(sdk::GuestCall(c, game::kLoadPlayerMachine, {kBuffers[player], player, Record(player)})));
    }
  });
  ASSERT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(setup, (std::vector<i32>{0, 1, 0}));
  // Per player: seven main-body reads (the image archive among them), two per sub-object, the
  // main body's motion file, six companion body files and one per companion sub-object, each with
  // its loading pass.
  EXPECT_EQ(frames, 2 * 20);
  EXPECT_GT(polls, 0);
  EXPECT_LT(polls, 100000);
  EXPECT_EQ(guest.Calls(game::kTwoFrames).size(), 4u);
  ASSERT_EQ(guest.Calls(game::kMachineObject).size(), 2u);
  // The pool count of the player loaded last: the parts of the main body and of sub-objects 1 and 4.
  EXPECT_EQ(Get32(game::kCompanionCount), 28u + 4 + 3);
  ASSERT_EQ(model_["switches"].size(), 2u);
  ASSERT_EQ(model_["answer"].size(), 2u);
  ASSERT_EQ(model_["body"].size(), 2u);
  for (const u32 player : {0u, 1u}) {
    SCOPED_TRACE(player);
    const u32 body = 0x002C2B00 + 384 * player;
    EXPECT_EQ(guest.Calls(game::kMachineObject)[player].Arg(0), player);
    EXPECT_EQ(answers[player], HexWord(model_["answer"][player].at(1)));
    // The switch bytes of every part of the main body.
    const u32 parts = Get32(body + 0xA0);
    std::string switches;
    for (u32 k = 0; k < Get16(body + 4); ++k) switches += HexBytes(parts + 256 * k + 0xA8, 1);
    EXPECT_EQ(switches, model_["switches"][player].at(1));
    EXPECT_EQ(Get32(body + 0x11C), HexWord(model_["body"][player].at(1)));
    EXPECT_EQ(Get32(body + 0x120), HexWord(model_["body"][player].at(2)));
    // The mesh and part entry tables of the six pack files, mesh entries relocated.
    ASSERT_EQ(model_["tables"].size(), 2u);
    EXPECT_EQ(Get16(body + 6), 15u);
    EXPECT_EQ(HexBytes(Get32(body + 0xB0), 16 * 15), model_["tables"][player].at(1));
    EXPECT_EQ(HexBytes(Get32(body + 8), 80 * 15), model_["tables"][player].at(2));
    EXPECT_EQ(Get32(body + 0x80), 3u);
    EXPECT_EQ(GetWords(body + 0x30, 3), (std::vector<u32>{0x3F800000, 0x3F800000, 0x3F800000}));
  }
  // The part-pointer slots of the meshes of the main bodies, the sub-objects and their companions.
  ASSERT_FALSE(model_["slot"].empty());
  for (const auto& slot : model_["slot"]) {
    EXPECT_EQ(Get32(HexWord(slot.at(0))), HexWord(slot.at(1))) << "slot at " << slot.at(0);
  }
  // The chain block: both players' link tags, reserves and copies, player 1's tag over the last
  // quadword of player 0's last copy; the free pointer 16 bytes below its end.
  ASSERT_EQ(model_["chain"].size(), 1u);
  const u32 start = HexWord(model_["chain"][0].at(0));
  const std::string& chain = model_["chain"][0].at(1);
  EXPECT_EQ(HexBytes(start, static_cast<u32>(chain.size() / 2)), chain);
  EXPECT_EQ(Get32(game::kCursorWord), start + chain.size() / 2 - 16);
}

TEST_F(MachineDisc, BothMachinesAreReadFromTheDiscSwitchedLinkedAndChainedAsTheModelHasThem) {
  Open("");
  if (iso_.empty()) return;
  ASSERT_TRUE(ModelTexels(model_).empty());
  LoadBothAndCheck(0, [] {});
}

// The versus game: the files of the versus numbers (the ordinary ones, also on the disc, hold
// other words, so a file read under its ordinary number shows in the tables, slots and chain),
// and each player's pictures in GS memory at its offsets: player 0's at the stored bases before
// player 1's load, which then puts its own at the bases moved by 0x600 (pixels) and 0x40
// (palettes) and leaves player 0's as they were.
TEST_F(MachineDisc, AVersusGameReadsTheVersusFilesAndUploadsEachPlayersPicturesAtItsOffsets) {
  Open("versus");
  if (iso_.empty()) return;
  const std::vector<Texels> texels = ModelTexels(model_);
  ASSERT_EQ(texels.size(), 2u * 5);  // three pictures and two palettes a player
  gslib::PutUploadTable();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  gs.Finish();
  for (const Texels& t : texels) {
    ASSERT_EQ(t.values.size(), t.w * t.h);
    for (u32 y = 0; y < t.h; ++y) {
      for (u32 x = 0; x < t.w; ++x) gs.memory.Write(t.base, t.width, x, y, t.psm, 0xA5A5A5A5u);
    }
  }
  bool checked = false;
  LoadBothAndCheck(3, [&] {
    checked = true;
    for (const Texels& t : texels) EXPECT_EQ(TexelsDiffer(t, t.player != 0), "") << "after player 0's load";
  });
  EXPECT_TRUE(checked);
  for (const Texels& t : texels) EXPECT_EQ(TexelsDiffer(t, false), "") << "after both loads";
}

}  // namespace
