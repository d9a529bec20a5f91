// One slot's record from a preview file section at its interface: the worked layout (a data
// block and a three-mesh part model after the header, the draw records at the rounded address,
// the cursor), the empty section, the pictures' treatments by the mode table in painted, plain
// and slot-4 slots (palette copies, cache write-back before the TEX0 change, skipping), the
// part models' texture moves before their copy, and the draw records' words. The picture and
// model routines are recording stand-ins (the skip and place give the next part, the copy and
// round-up do the routines' work).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00244368_kit.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_module;

constexpr u32 kMachine = 0x01200000, kRecord = 0x01200200, kSection = 0x01300000, kBufferC = 0x01400000;

// The constructor leaves all eight parts absent and the free address at kBufferC, so a test names
// only the parts it wants. Expected addresses count from that start, which is why each run needs a
// fresh Slot.
struct Slot {
  StandIns s;
  Slot() {
    AddCopyWords(s);
    s.Add(game::kRoundUp, [](lifted::Context& c) {
      const u32 a = Lo(c, lifted::kA0);
      SetV0(c, (a + 15) & ~15u);
    });
    // The first word of a picture is its byte length here, so the skip and the upload both answer
    // with the address of the part behind it.
    s.Add(game::kPictureNext, [](lifted::Context& c) { SetV0(c, Lo(c, lifted::kA0) + Get32(Lo(c, lifted::kA0))); });
    s.Add(game::kPictureUpload, [](lifted::Context& c) { SetV0(c, Lo(c, lifted::kA0) + Get32(Lo(c, lifted::kA0))); });
    for (u32 a : {game::kBuildPalettes, game::kPictureMoveTex, game::kPictureSetTex, game::kModelMoveTex,
                  game::kModelSetTex, game::kFlushCache})
      s.Add(a);
    Poison(kMachine, 160);
    Poison(kRecord, 64);
    // These four words are zeroed beforehand, so a zero in them later may be the fixture's own.
    // Words 6 and 7 of the record keep the poison and show that the routine leaves them alone.
    PutWords(kRecord, {0, 0});
    PutWords(kRecord + 40, {0, 0});
    Put32(game::kFreeAddress, kBufferC);
    PutWords(game::kAreaTableD24A00, {0x00900000, 0x00910000, 0x00920000});
    Poison(kSection, 96);
    // Kinds are signed bytes, so 0xFF reads as -1, an absent part.
    for (u32 i = 0; i < 8; ++i) Put8(kSection + 6 + i, 0xFF);
  }
  void Kind(u32 i, i8 kind, u32 size) {
    Put8(kSection + 6 + i, static_cast<u8>(kind));
    Put32(kSection + 20 + 4 * i, size);
  }
  u32 Run(u32 slot) {
    return static_cast<u32>(
        Call(game::kPlacePart, {kMachine, kRecord, slot, kSection, game::kFreeAddress}, Returns::kWord).v0);
  }
};

TEST(PreviewSlotRecord, AnEmptySectionCopiesItsHeaderOnly) {
  Rows rows({game::kPlacePart});
  Slot t;
  Put16(kMachine + 48 + 2 * 6, 1234);
  Poison(kBufferC, 128);
  EXPECT_EQ(t.Run(6), kSection + 96);
  EXPECT_EQ(GetBytes(kBufferC, 96), GetBytes(kSection, 96));
  EXPECT_EQ(Get32(game::kFreeAddress), kBufferC + 96);
  std::vector<u8> record(64, 0xCD);
  // Offsets 24 and 28 are left out because they must still hold poison, as must everything from 50
  // on. The halfword at 48 is the slot's entry from the machine record, low byte first.
  for (u32 o : {0u, 4u, 8u, 12u, 16u, 20u, 32u, 36u, 40u, 44u})
    for (u32 b = 0; b < 4; ++b) record[o + b] = 0;
  record[48] = 1234 & 0xFF;
  record[49] = 1234 >> 8;
  EXPECT_EQ(GetBytes(kRecord, 64), record);
  ASSERT_TRUE(CallsAre(t.s, {game::kCopyWords}));
  EXPECT_EQ(t.s.Calls(game::kCopyWords)[0].Ra(), game::kPlacePart + 24);
}

TEST(PreviewSlotRecord, TheWorkedLayoutOfABlockAndAThreeMeshModel) {
  Rows rows({game::kPlacePart});
  Slot t;
  PutWords(game::kPictureModes + 16 * 5, {1, 0, 0, 0});
  t.Kind(0, 2, 40);
  // Sizes are cut down to whole words: 206 / 4 gives 51 words, or 204 bytes, and the next part
  // starts right there.
  t.Kind(1, 0, 206);  // 204 bytes taken
  // An unhandled kind must not move the cursor despite its size, so the end stays at 96 + 40 +
  // 204.
  t.Kind(2, 4, 1000);  // absent
  const u32 model = kSection + 96 + 40;
  // The byte pattern has to go in before the mesh count and the mesh records, which overwrite
  // parts of it.
  for (u32 i = 0; i < 204; ++i) Put8(model + i, static_cast<u8>(i));
  Put32(model + 8, 3);
  for (u32 r = 0; r < 3; ++r) PutRecord(model + 16 + 80 * r, {U32(52, 100 + r), U32(60, 200 + r), U32(68, 300 + r)});
  for (u32 i = 0; i < 40; ++i) Put8(kSection + 96 + i, static_cast<u8>(0xA0 + i));
  EXPECT_EQ(t.Run(5), kSection + 96 + 244);
  // The copies end at 96 + 40 + 204 = 0x154, which rounds up to 0x160, and three draw records of
  // 32 bytes bring it to 0x1C0.
  EXPECT_EQ(Get32(game::kFreeAddress), kBufferC + 0x1C0);
  EXPECT_EQ(GetBytes(kBufferC + 0x60, 40), GetBytes(kSection + 96, 40));
  EXPECT_EQ(GetBytes(kBufferC + 0x88, 204), GetBytes(model, 204));
  EXPECT_EQ(GetWords(kRecord, 12), (std::vector<u32>{3, 0, kBufferC + 0x88, 0, kBufferC + 0x60, 0, 0xCDCDCDCD,
                                                     0xCDCDCDCD, 0, 0, kBufferC + 0x160, 0}));
  // Mesh 2's record lies past the model's 204 bytes (its words are read from what follows the
  // copy, the draw records themselves), so only its work-area words are checked.
  for (u32 r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    // Mesh offsets are resolved against the copy in the buffer, not the model in the section, so
    // mesh 0's first offset of 100 becomes kBufferC + 0x88 + 100.
    const u32 c = kBufferC + 0x88;
    const std::vector<u32> words = GetWords(kBufferC + 0x160 + 32 * r, 6);
    EXPECT_EQ(std::vector<u32>(words.begin(), words.begin() + 3),
              (std::vector<u32>{0x00900000, 0x00910000, 0x00920000}));
    if (r < 2) {
      EXPECT_EQ(std::vector<u32>(words.begin() + 3, words.end()),
                (std::vector<u32>{c + 100 + r, c + 200 + r, c + 300 + r}));
    }
  }
  ASSERT_EQ(t.s.Calls(game::kModelMoveTex).size(), 1u) << "mode word 0 non-zero moves the model first";
  const auto& move = t.s.Calls(game::kModelMoveTex)[0];
  // The address is the section's model, since the texture move has to be done before the copy for
  // the buffer to receive the moved version.
  EXPECT_EQ((std::vector<u64>{move.Arg(0), move.Arg(1), move.Arg(2)}), (std::vector<u64>{model, 1536, 64}));
  ASSERT_TRUE(
      CallsAre(t.s, {game::kCopyWords, game::kCopyWords, game::kModelMoveTex, game::kCopyWords, game::kRoundUp}));
  EXPECT_EQ(t.s.Calls(game::kCopyWords)[1].Arg(2), 10u);
  EXPECT_EQ(t.s.Calls(game::kCopyWords)[2].Arg(2), 51u);
  EXPECT_EQ(t.s.Calls(game::kRoundUp)[0].Arg(0), kBufferC + 0x154);
  EXPECT_EQ(t.s.Calls(game::kRoundUp)[0].Ra(), game::kPlacePart + 104);
}

TEST(PreviewSlotRecord, PicturesFollowTheModeTable) {
  struct Case {
    u32 slot;
    // Word i of the slot's four mode words governs the i-th picture, and 0 skips it.
    std::vector<u32> modes;
    std::vector<u32> calls;
    std::vector<u32> clut_sources;  // palette copies: source address
  };
  // clang-format off
  const std::vector<Case> cases = {
      {2, {7, 0, 1, 0},
       {game::kBuildPalettes, game::kCopyWords, game::kCopyWords, game::kFlushCache, game::kPictureMoveTex,
        game::kPictureUpload, game::kPictureNext,
                         game::kCopyWords, game::kFlushCache, game::kPictureMoveTex, game::kPictureUpload},
       {0x01D24F10, 0x01D24B10}},
      {5, {1, 1, 0, 0},
       {game::kCopyWords, game::kPictureMoveTex, game::kPictureUpload, game::kPictureMoveTex, game::kPictureUpload,
        game::kPictureNext}, {}},
      {4, {3, 0, 2, 0},
       {game::kCopyWords, game::kPictureSetTex, game::kPictureUpload, game::kPictureNext, game::kPictureSetTex,
        game::kPictureUpload}, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.slot);
    Rows rows({game::kPlacePart});
    Slot t;
    PutWords(game::kPictureModes + 16 * k.slot, {k.modes[0], k.modes[1], k.modes[2], k.modes[3]});
    // Each byte holds its index plus one, so a colour read from the wrong offset shows up as a
    // wrong number.
    for (u32 i = 0; i < 80; ++i) Put8(kMachine + 80 + i, static_cast<u8>(i + 1));
    const u32 count = 3;
    u32 at = kSection + 96;
    std::vector<u32> pictures;
    for (u32 i = 0; i < count; ++i) {
      // The size is zero on purpose: a picture's length comes from its own first word, so the
      // table entry must not matter.
      t.Kind(i, 1, 0);
      pictures.push_back(at);
      PutWords(at, {0x500 + 0x10 * i, 0x40});
      at += 0x500 + 0x10 * i;
    }
    EXPECT_EQ(t.Run(k.slot), at);
    ASSERT_EQ(t.s.Order(), k.calls);
    std::vector<u32> sources, targets;
    // Copy 0 is the section header, so palette copies start at index 1.
    for (size_t n = 1; n < t.s.Calls(game::kCopyWords).size(); ++n) {
      const auto& copy = t.s.Calls(game::kCopyWords)[n];
      sources.push_back(static_cast<u32>(copy.Arg(1)));
      targets.push_back(static_cast<u32>(copy.Arg(0)));
      // In slot 2, mode 1 takes 256 words from 0x01D24B10, and mode 7 takes 64 words from
      // 0x01D24F10, just behind those 256.
      EXPECT_EQ(copy.Arg(2), copy.Arg(1) == 0x01D24B10 ? 256u : 64u);
    }
    EXPECT_EQ(sources, k.clut_sources);
    if (k.slot == 2) {
      // The picture's second word, 0x40 here, is an offset counted from byte 32. Picture 1 has
      // mode 0 and gets no palette.
      EXPECT_EQ(targets, (std::vector<u32>{pictures[0] + 32 + 0x40, pictures[2] + 32 + 0x40}));
      std::vector<u32> colours;
      // Set 3 starts 3 * 15 = 45 bytes into the colours, where the bytes run from 46, and each
      // byte is widened to a word.
      for (u32 j = 0; j < 15; ++j) colours.push_back(81 + 15 * 3 - 80 + j);
      EXPECT_EQ(GetWords(0x01D24A10, 15), colours) << "colour set 3 of the machine record";
      const auto& build = t.s.Calls(game::kBuildPalettes)[0];
      EXPECT_EQ((std::vector<u64>{build.Arg(0), build.Arg(1)}), (std::vector<u64>{0x01D24A10, 0x01D24B10}));
      EXPECT_EQ(build.Ra(), game::kPlacePart + 16);
      EXPECT_EQ(t.s.Calls(game::kFlushCache)[0].Arg(0), 0u);
    }
    // This loop would pass with no calls at all, but the order check above has already fixed how
    // many there are.
    for (const auto& tex : t.s.Calls(k.slot == 4 ? game::kPictureSetTex : game::kPictureMoveTex)) {
      EXPECT_EQ(tex.Arg(1), k.slot == 4 ? 12608u : 1536u);
      EXPECT_EQ(tex.Arg(2), k.slot == 4 ? 15520u : 64u);
    }
    std::vector<u32> placed;
    for (const auto& up : t.s.Calls(game::kPictureUpload)) placed.push_back(static_cast<u32>(up.Arg(0)));
    std::vector<u32> expected_placed;
    for (u32 i = 0; i < count; ++i)
      if (k.modes[i] != 0) expected_placed.push_back(pictures[i]);
    EXPECT_EQ(placed, expected_placed);
    EXPECT_EQ(Get32(game::kFreeAddress), kBufferC + 96) << "pictures take no buffer space";
  }
}

TEST(PreviewSlotRecord, Slot4SetsTheModelsTexturePlaceAndAZeroMeshModelGetsNoRecords) {
  Rows rows({game::kPlacePart});
  Slot t;
  PutWords(game::kPictureModes + 16 * 4, {9, 0, 0, 0});
  // Entries 3 and 5 are the models, yet they fill the first and second model words of the record:
  // position follows the order found, not the entry number.
  t.Kind(3, 0, 16);
  t.Kind(5, 0, 16);
  t.Kind(6, 3, 8);
  Poison(kSection + 96, 40);
  Put32(kSection + 96 + 8, 0);
  Put32(kSection + 112 + 8, 0);
  Poison(kBufferC, 0x100);
  t.Run(4);
  ASSERT_EQ(t.s.Calls(game::kModelSetTex).size(), 2u);
  EXPECT_EQ((std::vector<u64>{t.s.Calls(game::kModelSetTex)[1].Arg(0), t.s.Calls(game::kModelSetTex)[1].Arg(1),
                              t.s.Calls(game::kModelSetTex)[1].Arg(2)}),
            (std::vector<u64>{kSection + 112, 12608, 15520}));
  // The parts end at 96 + 16 + 16 + 8 = 136, rounded to 144. With no meshes the first model uses
  // no space, so both draw-record addresses are 144.
  EXPECT_EQ(GetWords(kRecord, 12), (std::vector<u32>{0, 0, kBufferC + 96, kBufferC + 112, 0, 0, 0xCDCDCDCD, 0xCDCDCDCD,
                                                     kBufferC + 128, 0, kBufferC + 144, kBufferC + 144}));
  EXPECT_EQ(Get32(game::kFreeAddress), kBufferC + 144);
  EXPECT_EQ(GetBytes(kBufferC + 136, 8), std::vector<u8>(8, 0xCD)) << "no draw records";
}

}  // namespace
}  // namespace zo2zori::testing
