// Tests of the save write start, the icon header builder and the icon texture
// (generated/guest/lifted_009/001af458.cpp) on fresh guest memory, against the independent model
// 001af458_save_model.py of the icon header layout and of the texel rule, with the C library's
// routines and the cache flush as recording stand-ins.
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001af458_kit.h"
#include "tests/support/capture.h"

namespace {

using namespace save_layer;

// The regions start 0x10000 bytes apart, so the 0x4430 bytes written from kMainData and the
// 0x10000 bytes poisoned from kIconModel do not run into a neighbour.
constexpr u32 kHeader = 0x01320000;
constexpr u32 kMainData = 0x01330000, kIconModel = 0x01340000;

// Turns hex digits into bytes up to the first line end, so "0aff" and a newline give {0x0A, 0xFF}.
// The line end is looked for at even positions, which is where it falls after whole bytes; a lone
// digit at the end of the text is dropped.
std::vector<u8> FromHex(const std::string& text) {
  std::vector<u8> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    if (text[i] == '\n') break;
    out.push_back(static_cast<u8>(std::stoul(text.substr(i, 2), nullptr, 16)));
  }
  return out;
}

std::vector<u8> Model(const std::string& args) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_009/001af458_save_model.py";
  int status = 0;
  // The script's error output is joined to its answer, so its message is printed when the status
  // is not 0.
  const std::string text = CommandOutput("python3 " + script + " " + args + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  return FromHex(text);
}

// The game data the header is built from, by the model's rules, each with bytes behind it that
// must not be copied.
void HeaderData() {
  // Since 37 is odd, the 176 values all differ modulo 256, and a copy shifted by even one byte
  // shows.
  for (u32 i = 0; i < 176; ++i) Put8(0x00434DE0 + i, static_cast<u8>(37 * i + 11));
  // The pattern ends after 61 bytes and does not itself contain 0xEE, so one of the three bytes
  // behind it in the header means that the copy ran too far.
  for (u32 i = 0; i < 64; ++i) Put8(0x00434E90 + i, static_cast<u8>(i < 61 ? 5 * i + 0x40 : 0xEE));
  for (u32 i = 0; i < 36; ++i) Put8(0x00434ED0 + i, static_cast<u8>(i < 33 ? 3 * i + 0x21 : 0xEE));
  PutString(game::kIconNameS, "ICONSAVS");
  Put8(0x00434D91, 0xEE);
  PutString(game::kIconNameE, "ICONSAVE");
  Put8(0x00434DA1, 0xEE);
  PutString(0x00440AB8, "PS2D");
  // The byte after the four letters is 0x5A and not zero, so a copy of more than four bytes shows.
  Put8(0x00440ABC, 0x5A);
  PutBytes(0x00440AB0, {1, 2, 3});
  // The builder finds its destination through this word, so it has to be set before the call.
  Put32(game::kHeaderWord, kHeader);
}

struct HeaderCall {
  Rows rows{game::kIconHeader};
  StandIns s;
  HeaderCall() {
    s.Add(game::kFill);
    // The clear does its real work here: the header is poisoned before the call, and the bytes no
    // later step writes must come out zero as in the model.
    s.Add(game::kClearWords, [](Context& c) {
      const u32 at = static_cast<u32>(c.gpr[lifted::kA0]);
      for (u32 w = 0; w < static_cast<u32>(c.gpr[lifted::kA1]); ++w) Put32(at + 4 * w, 0);
    });
    s.Add(game::kSaveEntryFind, StandIns::Returns(Entry(2)));
    s.Add(game::kStringCopy);
    // The frame is copied out during the fill, because its contents cannot be relied on after the
    // return. The 0xD4 bytes take in the 176-byte block at offset 0 and the four bytes at 0xD0.
    s.Capture(game::kFill, {StandIns::AtRegister(lifted::kSp, 0xD4)});
  }
};

TEST(IconHeader, EveryByteOfTheHeaderAsTheLayoutGivesIt) {
  struct Case {
    const char* what;
    u8 kind;
    u32 n;
    i16 count;
  };
  // Kind byte 0 takes the S layout, and both other values tried, 1 and 5, take the E layout. The
  // count is signed: -5 lies in memory as 0xFFFB and goes to the model as -5.
  for (const Case& k : {Case{"kind E, 7", 1, 7, 0}, Case{"kind E, 0, kind byte 5", 5, 0, 0},
                        Case{"kind S, 0, count 1234", 0, 0, 1234}, Case{"kind S, 5, count 42", 0, 5, 42},
                        Case{"kind S, 3, count 5", 0, 3, 5}, Case{"kind S, 7, count -5", 0, 7, -5}}) {
    SCOPED_TRACE(k.what);
    HeaderCall call;
    SaveRecords();
    HeaderData();
    // Sixteen poisoned bytes on either side of the 964 show a write beyond the header's ends.
    Poison(kHeader - 16, 964 + 32);
    Poison(kMainData, 64);
    Put32(kRecord1, kMainData);
    Put8(kRecord1 + 0x17, k.kind);
    Put32(kMainData, 0x11223344);
    Put16(kMainData + 0xC, static_cast<u16>(k.count));
    // The snapshot comes after all the set-up, so a difference found later was made by the call.
    MemorySnapshot snap({{kHeader - 16, 964 + 32}, {kEntries, 8 * 36}, {kMainData, 64}, {kRecord0, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, k.n});
    const GuestResult r = CallGuest(ctx, game::kIconHeader, Returns::kWordPair);
    const bool s_kind = k.kind == 0;
    std::ostringstream args;
    args << "header " << (s_kind ? "s" : "e") << " " << k.n << " " << k.count;
    EXPECT_EQ(GetBytes(kHeader, 964), Model(args.str()));
    // The second result register is compared too, so the values left in v0 and v1 are both part of
    // what must stay the same.
    EXPECT_EQ(static_cast<u32>(r.v0), 0x00440000u);
    EXPECT_EQ(static_cast<u32>(r.v1), kHeader);
    // The calls in order, from their sites, with the 0x140-byte frame.
    const std::vector<u32> order(call.s.Order().begin(), call.s.Order().end());
    const std::vector<u32> want_order =
        s_kind ? std::vector<u32>{game::kFill, game::kClearWords, game::kSaveEntryFind, game::kStringCopy}
               : std::vector<u32>{game::kFill, game::kClearWords, game::kSaveEntryFind};
    EXPECT_EQ(order, want_order);
    const RecordedCall& fill = call.s.Calls(game::kFill)[0];
    // The fill covers one byte at frame offset 0xD3, right behind the three-byte local at 0xD0,
    // which makes four bytes in all.
    EXPECT_EQ(fill.Arg(0), kTestSp - 0x140 + 0xD3);
    EXPECT_EQ(fill.Arg(2), 1u);
    // The return addresses tell the call sites apart: entry + 16, + 24, + 32 and, for kind S, +
    // 40, in the order of the calls.
    EXPECT_EQ(fill.Ra(), game::kIconHeader + 16);
    // The frame holds the lighting block and the small local at the fill.
    const std::vector<u8>& frame = fill.windows.at(0);
    for (u32 i = 0; i < 176; ++i) ASSERT_EQ(frame[i], static_cast<u8>(37 * i + 11)) << i;
    EXPECT_EQ(std::vector<u8>(frame.begin() + 0xD0, frame.begin() + 0xD3), (std::vector<u8>{1, 2, 3}));
    EXPECT_EQ(call.s.Calls(game::kClearWords)[0].Arg(0), kHeader);
    // 0xF1 is 241 words, and 241 x 4 = 964 bytes, exactly the header.
    EXPECT_EQ(call.s.Calls(game::kClearWords)[0].Arg(1), 0xF1u);
    EXPECT_EQ(call.s.Calls(game::kClearWords)[0].Ra(), game::kIconHeader + 24);
    const RecordedCall& find = call.s.Calls(game::kSaveEntryFind)[0];
    EXPECT_EQ(find.Arg(0), 1u);
    EXPECT_EQ(find.Arg(1), k.n);
    EXPECT_EQ(find.Arg(2), 1u);
    EXPECT_EQ(find.Ra(), game::kIconHeader + 32);
    if (s_kind) {
      const RecordedCall& copy = call.s.Calls(game::kStringCopy)[0];
      EXPECT_EQ(copy.Arg(0), Entry(2) + 2);
      EXPECT_EQ(copy.Arg(1), kMainData + 0x30);
      EXPECT_EQ(copy.Ra(), game::kIconHeader + 40);
      EXPECT_EQ(Get32(Entry(2) + 0x20), 0x11223344u);
      EXPECT_EQ(Get16(Entry(2) + 0x1C), static_cast<u16>(k.count));
      EXPECT_EQ(snap.ChangesOutside({{kHeader, 964}, {Entry(2) + 0x20, 4}, {Entry(2) + 0x1C, 2}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{kHeader, 964}}), "");
    }
  }
}

TEST(IconHeader, AFullEntryTableLeavesTheEntryAlone) {
  HeaderCall call;
  call.s.Add(game::kSaveEntryFind, StandIns::Returns(0));
  SaveRecords();
  HeaderData();
  // With an entry address of 0, the writes to entry + 0x1C and entry + 0x20 would land at guest
  // addresses 0x1C and 0x20, so the first 64 bytes are poisoned and watched.
  Poison(0, 64);
  Put32(kRecord0, kMainData);
  Put8(kRecord0 + 0x17, 0);
  MemorySnapshot snap({{0, 64}, {kEntries, 8 * 36}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 4});
  CallGuest(ctx, game::kIconHeader);
  // This test does not set the count, so the value that happens to lie in the main data is read
  // back and given to the model.
  EXPECT_EQ(GetBytes(kHeader, 964), Model("header s 4 " + std::to_string(static_cast<i16>(Get16(kMainData + 0xC)))));
  EXPECT_TRUE(call.s.Calls(game::kStringCopy).empty());
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

// ---- the icon texture ----

// An icon model of `shapes` shapes, `vertices` vertices and the frames with these key counts;
// the texture's address.
u32 IconModel(u32 shapes, u32 vertices, const std::vector<u32>& frames) {
  Poison(kIconModel, 0x10000);
  Put32(kIconModel + 4, shapes);
  Put32(kIconModel + 16, vertices);
  // Skips the 20-byte head and the vertex data. For 2 shapes and 3 vertices that is 20 + 4 x 3 x 8
  // = 116 bytes.
  const u32 a = kIconModel + 20 + 4 * vertices * (2 * shapes + 4);
  Put32(a + 16, static_cast<u32>(frames.size()));
  u32 p = a + 20;
  for (const u32 q : frames) {
    Put32(p + 4, q);
    // A frame takes 8 bytes and 8 more for each key. Frames {1, 3} take 16 + 32 = 48 bytes, so
    // with the 116 above and the 20 up to the first frame the texture starts at model + 184.
    p += 8 + 8 * q;
  }
  return p;
}

void Picture() {
  Poison(kMainData, 0x4420 + 16);
  // Rows are 128 pixels long. From one row to the next the first byte moves by 131 x 128 + 17,
  // which is 145 modulo 256, so the 128 rows all start with different bytes and a swapped or
  // repeated row shows.
  for (u32 i = 0; i < 16384; ++i) Put8(kMainData + 0x20 + i, static_cast<u8>(131 * i + 17 * (i >> 7)));
  // The factor is odd, so the 256 palette words all differ, and taking the wrong slot gives
  // another colour word.
  for (u32 s = 0; s < 256; ++s) Put32(kMainData + 0x4020 + 4 * s, static_cast<u32>(2654435761u * s));
}

TEST(IconTexture, ThePictureThroughItsPaletteBecomesTheTextureAfterTheFrames) {
  struct Case {
    u32 shapes, vertices;
    std::vector<u32> frames;
  };
  // The cases cover frames of unequal length, no frames at all, and no shapes or vertices with
  // frames that have no keys, so each length the routine must walk over is also tried at zero.
  for (const Case& k : {Case{2, 3, {1, 3}}, Case{1, 5, {}}, Case{0, 0, {0, 2, 0}}}) {
    SCOPED_TRACE(k.vertices);
    Rows rows({game::kIconTexture});
    StandIns s;
    // The answer 0x77 must come back as the routine's own result, which shows that nothing changes
    // v0 after the flush.
    s.Add(game::kFlushCache, StandIns::Returns(0x77));
    SaveRecords();
    Put32(kRecord1, kMainData);
    Put32(kRecord1 + 4, kIconModel);
    Picture();
    const u32 texture = IconModel(k.shapes, k.vertices, k.frames);
    MemorySnapshot snap({{kIconModel, 0x10000}, {kMainData, 0x4420 + 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1});
    EXPECT_EQ(CallGuest(ctx, game::kIconTexture, Returns::kWord).Word(), 0x77);
    // 16384 texels of two bytes each make the 32768 bytes.
    EXPECT_EQ(GetBytes(texture, 32768), Model("texture"));
    EXPECT_EQ(snap.ChangesOutside({{texture, 32768}}), "");
    ASSERT_EQ(s.Calls(game::kFlushCache).size(), 1u);
    EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kFlushCache)[0].Ra(), game::kIconTexture + 16);
  }
}

TEST(IconTexture, TheDocumentedTexelsAndPaletteSlots) {
  struct Case {
    u8 index;
    u32 slot;   // the palette slot the index takes
    u32 colour;
    u16 texel;
  };
  // In these cases the slot is the index with bits 3 and 4 exchanged: 0x08 and 0x10 trade places,
  // while 0x18, 0x00 and 0xE7 stay. Each channel keeps its upper five bits, red lowest: 0x00123456
  // gives red 0x0A, green 0x06 and blue 0x02, so 0x0A + 0xC0 + 0x800 = 0x08CA. The three colours
  // with a nonzero top byte have 0x1000 set.
  for (const Case& k : {Case{0x08, 0x10, 0x00F8F8F8, 0x7FFF}, Case{0x10, 0x08, 0x80000000, 0x1000},
                        Case{0x18, 0x18, 0xFF0000FF, 0x101F}, Case{0x00, 0x00, 0x01000007, 0x1000},
                        Case{0xE7, 0xE7, 0x00123456, 0x08CA}}) {
    SCOPED_TRACE(static_cast<int>(k.index));
    Rows rows({game::kIconTexture});
    StandIns s;
    s.Add(game::kFlushCache);
    SaveRecords();
    Put32(kRecord0, kMainData);
    Put32(kRecord0 + 4, kIconModel);
    Poison(kMainData, 0x4420);
    // With one index in all pixels a single slot decides the whole texture. The other slots hold
    // poison, so a lookup without the exchange of bits does not find the colour.
    for (u32 i = 0; i < 16384; ++i) Put8(kMainData + 0x20 + i, k.index);
    Put32(kMainData + 0x4020 + 4 * k.slot, k.colour);
    const u32 texture = IconModel(1, 1, {});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kIconTexture);
    EXPECT_EQ(Get16(texture), k.texel);
    // The last texel, 2 x 16383 bytes in, shows that the loop reaches the end of the picture.
    EXPECT_EQ(Get16(texture + 32766), k.texel);
    EXPECT_EQ(heads.Count(game::kIconTexture), 16384u);
  }
}

// ---- starting a save write ----

TEST(StartSaveWrite, StartsOperationFourOrRefusesAsTheRecordAllows) {
  struct Case {
    const char* what;
    u8 kind, room, free, count;
    i32 space;
    u16 code;
    u32 number;
    u32 array;  // the kind E array word
    i32 v0;
    u32 started_number;
    u16 status;  // rec +0x1c after
    bool copied;
  };
  // As a signed word this is -1, which asks for the record's free number instead of naming a save.
  const u32 any = 0xFFFFFFFF;
  // The cases come in pairs around a limit where they can: kind E with 59 free units sets status 8
  // and with 60 does not; number 7 starts and number 8 is refused for both kinds 0 and 1. 0xCDCD
  // means the status halfword still holds its poison.
  const std::vector<Case> cases = {
      {"new save after 0, 1, 2: number 3", 0, 1, 3, 3, 100, 0, any, kKindEArray, 0, 3, 0xCDCD, false},
      {"no room, kind E, 59 free: status 8", 1, 0, 0, 5, 59, 0, any, kKindEArray, -1, 0, 8, false},
      {"no room, kind E, 60 free", 1, 0, 0, 5, 60, 0, any, kKindEArray, -1, 0, 0xCDCD, false},
      {"no room, kind S, 69 free: status 8", 0, 0, 0, 5, 69, 0, any, kKindEArray, -1, 0, 8, false},
      {"no room, eight saves", 0, 0, 0, 8, 0, 0, any, kKindEArray, -1, 0, 0xCDCD, false},
      {"no room, status 8 even while an operation runs", 0, 0, 0, 2, 10, 6, any, kKindEArray, -1, 0, 8, false},
      {"another operation runs", 0, 1, 0, 0, 100, 5, 2, kKindEArray, -1, 0, 0xCDCD, false},
      {"kind E, 3: copied", 1, 1, 0, 0, 100, 0, 3, kKindEArray, 0, 3, 0xCDCD, true},
      {"kind E, no array", 1, 1, 0, 0, 100, 0, 3, 0, -1, 0, 0xCDCD, false},
      {"kind E, 8", 1, 1, 0, 0, 100, 0, 8, kKindEArray, -1, 0, 0xCDCD, false},
      {"kind S, 8", 0, 1, 0, 0, 100, 0, 8, kKindEArray, -1, 0, 0xCDCD, false},
      {"kind S, 7", 0, 1, 0, 0, 100, 0, 7, kKindEArray, 0, 7, 0xCDCD, false},
      {"kind byte 2, 12: no number check", 2, 1, 0, 0, 100, 0, 12, kKindEArray, 0, 12, 0xCDCD, false},
      {"a number below -1", 0, 1, 0, 0, 100, 0, 0xFFFFFFFE, kKindEArray, -1, 0, 0xCDCD, false},
      {"free number negative", 0, 1, 0xFF, 0, 100, 0, any, kKindEArray, -1, 0, 0xCDCD, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kStartWrite});
    SaveRecords();
    // The poison that follows wipes what this wrote in the 32 bytes of the operation block, so the
    // code is put back afterwards and the other bytes can show which of them the start writes.
    Operation(0, k.code);
    Poison(game::kOpPort, 32);
    Put16(game::kOpCode, k.code);
    Put32(game::kKindEArray, k.array);
    Put32(kRecord1, kMainData);
    Put32(kRecord1 + 0x10, static_cast<u32>(k.space));
    Put8(kRecord1 + 0x16, k.count);
    Put8(kRecord1 + 0x17, k.kind);
    Put8(kRecord1 + 0x18, k.free);
    Put8(kRecord1 + 0x1B, k.room);
    for (u32 i = 0; i < 0x4420; ++i) Put8(kMainData + i, static_cast<u8>(i * 7 + (i >> 8)));
    // Numbers 0 to 7 use eight blocks; the ninth catches a copy made for the refused number 8.
    Poison(kKindEArray, 9 * 0x4420);
    MemorySnapshot snap({{game::kOpPort, 32}, {kRecord0, 0x200}, {kKindEArray, 9 * 0x4420}, {kMainData, 0x4420}});
    // The argument 2 leads to kRecord1, and the block must then hold 1 as its first word.
    EXPECT_EQ(Call(game::kStartWrite, {2, Arg32(k.number)}, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Get16(kRecord1 + 0x1C), k.status);
    std::vector<std::pair<u32, u32>> allowed;
    if (k.v0 == 0) {
      // Starting from poison, the bytes 0x08 to 0x0F and 0x18 to 0x1F are required to stay
      // untouched.
      std::vector<u8> want(32, 0xCD);
      want[0] = 1;
      want[1] = want[2] = want[3] = 0;
      for (int b = 0; b < 4; ++b) want[4 + b] = static_cast<u8>(k.started_number >> (8 * b));
      want[0x10] = 4;
      want[0x11] = 0;
      want[0x12] = 4;
      want[0x13] = 0;
      for (int b = 0x14; b < 0x18; ++b) want[b] = 0;
      EXPECT_EQ(GetBytes(game::kOpPort, 32), want);
    }
    if (k.copied) {
      // The block of number 3 starts 3 x 0x4420 = 0xCC60 bytes into the array.
      EXPECT_EQ(GetBytes(kKindEArray + k.started_number * 0x4420, 0x4420), GetBytes(kMainData, 0x4420));
      EXPECT_EQ(snap.ChangesOutside({{game::kOpPort, 32}, {kKindEArray + k.started_number * 0x4420, 0x4420}}), "");
    } else if (k.v0 == 0) {
      EXPECT_EQ(snap.ChangesOutside({{game::kOpPort, 32}}), "");
    } else {
      // A refusal may change the status halfword and nothing else; its exact value was compared
      // above.
      EXPECT_EQ(snap.ChangesOutside({{kRecord1 + 0x1C, 2}}), "");
    }
  }
}

}  // namespace
