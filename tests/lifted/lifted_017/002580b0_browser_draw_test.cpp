// The picture browser's draw and the panel picture: the packet's quadwords byte for byte, the
// sprite and caption colours and places, the passes over the outgoing and the incoming item with
// their uploads, the alpha cap and the blended and unblended tags, and the arrow icons.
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

// kB is the browser's part of the work block, and the offsets in the tests below count from it.
// 0x7580 is 30080.
constexpr u32 kWork = 0x00600000, kB = kWork + 0x7580, kPacket = 0x00700000;

struct Seen {
  std::vector<u32> order;
  std::vector<std::vector<u32>> sprite_colours, caption_colours;
  std::vector<std::vector<u8>> packets;  // quadwords 0-6 at each sprite call
  std::vector<RecordedCall> vertices;
};

struct Drawing {
  StandIns s;
  Seen seen;
  Drawing(u32 fn) {
    s.Add(game::kPictureUpload, [this](lifted::Context& c) {
      seen.order.push_back(game::kPictureUpload);
      // The upload itself writes at the buffer's start: the packet is written after it.
      Poison(kPacket, 112, 0x77);
      (void)c;
    });
    s.Add(game::kSpriteWriter, [this](lifted::Context& c) {
      seen.order.push_back(game::kSpriteWriter);
      seen.sprite_colours.push_back(GetWords(static_cast<u32>(c.gpr[lifted::kA2]), 4));
      seen.packets.push_back(GetBytes(kPacket, 112));
      // Stands for the address just past the written sprite. The drawing code must hand it on to
      // the sender, which the tests check as kPacket + 208.
      c.gpr[lifted::kV0] = kPacket + 208;
    });
    s.Add(game::kSender, [this](lifted::Context&) { seen.order.push_back(game::kSender); });
    s.Add(game::kSmallText, [this](lifted::Context& c) {
      seen.order.push_back(game::kSmallText);
      seen.caption_colours.push_back(GetWords(static_cast<u32>(c.gpr[lifted::kA2]), 4));
    });
    s.Add(game::kIcon, [this](lifted::Context&) { seen.order.push_back(game::kIcon); });
    s.Strict({fn});
    Put32(game::kHubPreviewWork, kWork);
    // Index 1 selects the second word of kBufferStarts, so the packet address is stored at +4.
    Put32(game::kBufferIndex, 1);
    Put32(game::kBufferStarts + 4, kPacket);
    // The fourth word, 0x40, should not turn up in a result: the drawing code replaces it with its
    // own alpha and keeps the first three.
    PutWords4(0x00437220, {0x10, 0x20, 0x30, 0x40});
    Put32(game::kTextColour, 0x51), Put32(0x00427204, 0x52), Put32(0x00427208, 0x53);
  }
  static void PutWords4(u32 a, std::vector<u32> w) {
    for (u32 k = 0; k < 4; ++k) Put32(a + 4 * k, w[k]);
  }
};

// Seven quadwords, 7 * 16 = 112 bytes, little-endian, which is why the sprite data is expected at
// kPacket + 112. The blended and unblended forms differ in a single bit: 0x30AB4000 against
// 0x308B4000 is 0x00200000.
std::vector<u8> Expected(bool blended) {
  std::vector<u8> out;
  auto w32 = [&](u32 v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<u8>(v >> (8 * k)));
  };
  auto w64 = [&](u64 v) {
    w32(static_cast<u32>(v));
    w32(static_cast<u32>(v >> 32));
  };
  w32(5), w32(0x10000000), w32(14), w32(0);
  w64(0xFFFFFFFF), w64(0x3F);
  w64(0x30003), w64(0x47);
  w64(0x44), w64(0x42);
  w64(0), w64(0x14);
  w64(0x4007948621313240ull), w64(0x06);
  w32(0x8002), w32(blended ? 0x30AB4000 : 0x308B4000), w32(0x513), w32(0);
  return out;
}

TEST(PanelPicture, SendsOneBlendedSpriteWithTheFadeLevel) {
  // The fade word is passed on as alpha unchanged: 0 still sends a sprite and 0xFFFFFFF0 is not
  // limited. The packet keeps its blended form for all three values.
  for (u32 fade : {0u, 90u, 0xFFFFFFF0u}) {
    SCOPED_TRACE(fade);
    ResetRuntime();
    Rows rows({game::kPanelPicture});
    Drawing d(game::kPanelPicture);
    const u32 window = kWork + 0x65C0;
    Put32(window + 0x7C, fade);
    Put32(0x004402F0, 0x3F123456);
    Call(game::kPanelPicture, {window});
    ASSERT_EQ(d.seen.order, (std::vector<u32>{game::kSpriteWriter, game::kSender}));
    EXPECT_EQ(d.seen.packets[0], Expected(true));
    EXPECT_EQ(d.seen.sprite_colours[0], (std::vector<u32>{0x10, 0x20, 0x30, fade}));
    const RecordedCall& v = d.s.Calls(game::kSpriteWriter)[0];
    EXPECT_EQ(v.Arg(0), kPacket + 112);
    EXPECT_EQ(v.Arg(1), 0x00427C80u);
    EXPECT_EQ(v.Ra(), game::kPanelPicture + 16);
    EXPECT_EQ(std::vector<u32>(v.fpr.begin(), v.fpr.begin() + 5),
              (std::vector<u32>{Bits(200.0f), Bits(120.0f), Bits(240.0f), Bits(180.0f), 0x3F123456}));
    EXPECT_EQ(d.s.Calls(game::kSender)[0].Arg(0), kPacket + 208);
    EXPECT_EQ(d.s.Calls(game::kSender)[0].Ra(), game::kPanelPicture + 24);
  }
}

TEST(PictureBrowserDraw, PassesOverTheItemsInOrder) {
  struct Case {
    const char* name;
    i8 shown, target;
    // The slot byte names the picture slot of the target item; the outgoing item uses the other
    // one. In the change from 2 to 3 with slot 1, item 2 is uploaded from slot 0 and item 3 from
    // slot 1. Only the ready flag of the slot in use matters to a pass, and a slot that is not
    // ready drops its picture and caption.
    u8 slot, ready0, ready1;
    float alpha2, alpha3;
    // The sprite's alpha is the item's float cut to a whole number and then limited by the cap:
    // 100.0 with cap 64 gives 64. The caption keeps 100. A result of 0 skips the sprite but not
    // the upload or caption, and 128 is drawn unblended while 127 is blended.
    i32 cap;
    u8 left, right;
    std::vector<u32> order;
    std::vector<u32> uploads;           // slot of each upload
    std::vector<u32> sprite_alphas;     // word 3 of each sprite colour
    std::vector<bool> blended;
    std::vector<u32> caption_alphas;
  };
  const std::vector<u32> pass = {game::kPictureUpload, game::kSpriteWriter, game::kSender, game::kSmallText};
  auto cat = [](std::vector<std::vector<u32>> parts) {
    std::vector<u32> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // clang-format off
  const Case cases[] = {
      {"both -1: only the arrows", -1, -1, 0, 1, 1, 50, 50, 128, 1, 1, {game::kIcon, game::kIcon}, {}, {}, {}, {}},
      {"shown -1, target 3: item 3 from the slot named", -1, 3, 1, 0, 1, 0, 100.0f, 128, 0, 0, pass, {1}, {100}, {true},
       {100}},
      {"a change from 2 to 3: outgoing first", 2, 3, 1, 1, 1, 60.0f, 128.0f, 128, 0, 1,
       cat({pass, pass, {game::kIcon}}), {0, 1}, {60, 128}, {true, false}, {60, 128}},
      {"the needed slot not ready", 3, 3, 0, 0, 1, 0, 100.0f, 128, 0, 0, {}, {}, {}, {}, {}},
      {"alpha 0: no picture, the caption still", 3, 3, 0, 1, 0, 0, 0.0f, 128, 0, 0,
       {game::kPictureUpload, game::kSmallText}, {0}, {}, {},
       {0}},
      {"a cap of 0: no picture, caption uncapped", 3, 3, 0, 1, 0, 0, 90.0f, 0, 0, 0,
       {game::kPictureUpload, game::kSmallText}, {0}, {}, {},
       {90}},
      {"127.9 truncates to 127: blended", 3, 3, 0, 1, 0, 0, 127.9f, 128, 0, 0, pass, {0}, {127}, {true}, {127}},
      {"cap 64 and alpha 100", 3, 3, 0, 1, 0, 0, 100.0f, 64, 0, 0, pass, {0}, {64}, {true}, {100}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kBrowserDraw});
    Drawing d(game::kBrowserDraw);
    Put8(kB + 0x01, static_cast<u8>(t.shown));
    Put8(kB + 0x02, static_cast<u8>(t.target));
    Put8(kB + 0x0C, t.slot);
    Put8(kB + 0x0D, t.ready0);
    Put8(kB + 0x0E, t.ready1);
    Put8(kB + 0x04, t.left);
    Put8(kB + 0x05, t.right);
    // Alpha, horizontal place and caption pointer are arrays of words indexed by item, so items 2
    // and 3 are at +8 and +12 in each of them.
    PutF32(kB + 0x20 + 8, t.alpha2);
    PutF32(kB + 0x20 + 12, t.alpha3);
    PutF32(kB + 0x70 + 8, 200.0f);
    PutF32(kB + 0x70 + 12, 210.0f);
    Put32(kWork + 0x6FCC, static_cast<u32>(t.cap));
    Put32(0x00427B00 + 8, 0x00450002);
    Put32(0x00427B00 + 12, 0x00450003);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kBrowserDraw);
    EXPECT_EQ(d.seen.order, t.order);
    const auto& uploads = d.s.Calls(game::kPictureUpload);
    ASSERT_EQ(uploads.size(), t.uploads.size());
    // The picture slots start at kB + 0xC0 and are 0x10420 bytes apart.
    for (size_t k = 0; k < uploads.size(); ++k) EXPECT_EQ(uploads[k].Arg(0), kB + 0xC0 + t.uploads[k] * 0x10420);
    ASSERT_EQ(d.seen.sprite_colours.size(), t.sprite_alphas.size());
    for (size_t k = 0; k < t.sprite_alphas.size(); ++k) {
      EXPECT_EQ(d.seen.sprite_colours[k], (std::vector<u32>{0x10, 0x20, 0x30, t.sprite_alphas[k]}));
      EXPECT_EQ(d.seen.packets[k], Expected(t.blended[k]));
      const RecordedCall& v = d.s.Calls(game::kSpriteWriter)[k];
      EXPECT_EQ(v.Arg(0), kPacket + 112);
      EXPECT_EQ(v.Arg(1), 0x00427C60u);
      // With two passes the first draws item 2 at 200.0. A single pass in these cases draws item 3
      // at 210.0.
      EXPECT_EQ(v.fpr[0], t.sprite_alphas.size() == 2 && k == 0 ? Bits(200.0f) : Bits(210.0f));
      EXPECT_EQ(v.fpr[1], Bits(120.0f));
      EXPECT_EQ(d.s.Calls(game::kSender)[k].Arg(0), kPacket + 208);
    }
    ASSERT_EQ(d.seen.caption_colours.size(), t.caption_alphas.size());
    for (size_t k = 0; k < t.caption_alphas.size(); ++k) {
      EXPECT_EQ(d.seen.caption_colours[k], (std::vector<u32>{0x51, 0x52, 0x53, t.caption_alphas[k]}));
      const RecordedCall& text = d.s.Calls(game::kSmallText)[k];
      EXPECT_EQ(text.Arg(0), t.caption_alphas.size() == 2 && k == 0 ? 0x00450002u : 0x00450003u);
      EXPECT_EQ(text.Arg(1), 255u);
      EXPECT_EQ(text.fpr[0], Bits(180.0f));
    }
    const auto& icons = d.s.Calls(game::kIcon);
    if (t.left && t.right) {
      ASSERT_EQ(icons.size(), 2u);
      EXPECT_EQ(icons[0].Arg(0), 2u);
      EXPECT_EQ(icons[0].fpr[0], Bits(148.0f));
      EXPECT_EQ(icons[1].Arg(0), 3u);
      EXPECT_EQ(icons[1].fpr[0], Bits(476.0f));
    }
    // The loop goes round a second time whenever shown and target differ, even when shown is -1
    // and that pass draws nothing. Equal values take one pass, so the same item is not drawn
    // twice.
    EXPECT_EQ(heads.Count(game::kBrowserDraw), t.shown != t.target ? 1u : 0u) << "the second pass's back edge";
  }
}

}  // namespace
}  // namespace zo2zori::testing
