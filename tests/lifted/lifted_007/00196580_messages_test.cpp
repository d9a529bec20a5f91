// Tests of the two message boxes (generated/guest/lifted_007/00196580.cpp): the openers, the
// per-frame drivers frame by frame with the real sound-effect entry points and the real text
// drawing, the clears, and the frame and text drawing against the game's primitive calls.
// Expected values come from the game's record layout, coordinates (pixel x -> x*16 + 0x6c00,
// line y -> y*16 + 0x7900) and typing rule (glyph i: alpha 8*min(2*a3 - 8i, 16), 0 below).
#include <cstring>
#include <initializer_list>
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/device_fakes.h"
#include "tests/lifted/lifted_007/00196580_kit.h"
#include "zo2zori/memory.h"

namespace {

using namespace sound_kit;

// Offsets into a message box record, whose text starts at offset 0. State is 16 bits wide, cue and
// mark are single bytes, and the rest are words. State 0 is idle, 1 is set by an opener and 2 is
// held while the text is shown. The voice word is 0xFFFFFFFF when no voice was asked for. The slot
// word holds the sound slot plus one, so that 0 can mean no voice: slot 11 is stored as 12.
constexpr u32 kState = 0xF8, kCue = 0xFA, kMark = 0xFB, kCounter = 0xFC, kVoice = 0x100, kShown = 0x104;
constexpr u32 kKind = 0x108, kSlot = 0x10C, kNoBanner = 0x110;
// Per-frame driver of box 1. One call is one frame, which is how the tests below count time.
constexpr u32 kRender = 0x00199AF8;
constexpr u32 kClear1 = 0x00199AA8;
constexpr u32 kBoxFrameSize = 1680;  // the frame drawing's code bytes

// The sound request the entry points fill, and the stand-ins for the two allocators, which
// return the slot numbers given.
void SoundStandIns(StandIns& s, u64 effect_slot, u64 voice_slot) {
  // Plants the gp-relative pointer to the request record, so that the record filled by the real
  // entry points is the one captured below.
  Put32(kTestGp - 16540, game::kRequestRecord);
  s.Add(game::kAllocator, StandIns::Script({StandIns::Returns(effect_slot), StandIns::Returns(voice_slot)}));
  s.Add(game::kVoiceAllocator, StandIns::Returns(voice_slot));
  s.Add(game::kKeyOff);
  // Copies the record at the moment of the call. Both sounds go through the same record, so
  // reading it after the run would show the last request in place of the first.
  s.Capture(game::kAllocator, {StandIns::At(game::kRequestRecord, 128)});
  s.Capture(game::kVoiceAllocator, {StandIns::At(game::kRequestRecord, 128)});
}

// The text drawing's own callees.
void DrawingStandIns(StandIns& s) {
  for (u32 a : {game::kAlphaPreset, game::kUploadCell, game::kTexFlush, game::kSetUpSprite, game::kLine}) s.Add(a);
}

// ---- box 1 frame by frame ----

struct Frames {
  std::vector<u32> frame_steps;  // a0 of every box-frame call
  std::vector<u32> text_counts;  // a3 of every text call
  // Frame numbers counted from 1. The first two get an entry per sound call; stop_frames gets one
  // entry for a frame in which the key-off count rose.
  std::vector<int> effect_frames, voice_frames, stop_frames;
};

// Runs box 1 for n frames with the box frame stood in and the text drawing real; records on
// which frame (1-based) the sound calls came.
Frames RunBox1(StandIns& s, int n) {
  Frames f;
  size_t effects = 0, voices = 0, system = 0, stops = 0;
  for (int k = 1; k <= n; ++k) {
    Call(kRender);
    // Compares the combined length of both allocator lists with the calls already assigned; a
    // difference means that this frame requested a sound.
    if (s.Calls(game::kAllocator).size() + s.Calls(game::kVoiceAllocator).size() != effects + voices + system) {
      // an allocator ran: opening sound (sound number 60) or the voice
      const auto& all = s.Calls(game::kAllocator);
      for (size_t j = effects + voices; j < all.size(); ++j) {
        // The number alone would not tell the two apart, since a voice could also be number 60.
        // Byte 3 of the request settles it: 0 for the opening sound, 3 for a message voice.
        if (Lo32(all[j].Arg(0)) == 60 && all[j].windows[0][3] == 0)
          f.effect_frames.push_back(k), ++effects;
        else
          f.voice_frames.push_back(k), ++voices;
      }
      // System voices come through the second allocator. They are counted separately but reported
      // in the same voice_frames list.
      for (size_t j = system; j < s.Calls(game::kVoiceAllocator).size(); ++j) f.voice_frames.push_back(k), ++system;
    }
    // The comma keeps the frame entry and the new count under the one condition, so a stop is
    // reported on the frame it happened and not on the frames after it.
    if (s.Calls(game::kKeyOff).size() != stops) f.stop_frames.push_back(k), stops = s.Calls(game::kKeyOff).size();
  }
  for (const auto& c : s.Calls(game::kBoxFrame)) f.frame_steps.push_back(Lo32(c.Arg(0)));
  return f;
}

// Builds the step sequences expected of the box frame: 0 to 21 for opening, 21 to 1 for closing. A
// descending range has to end at 1 or higher, since k is unsigned and k >= 0 would hold forever.
std::vector<u32> Range(u32 from, u32 to) {  // from..to inclusive, either way
  std::vector<u32> v;
  if (from <= to)
    for (u32 k = from; k <= to; ++k) v.push_back(k);
  else
    for (u32 k = from; k >= to; --k) v.push_back(k);
  return v;
}

// Joins the phases in the order given, so one comparison checks the steps, their order and the
// length of each phase.
std::vector<u32> Concat(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// Follows one dialogue line through its whole life. The text drawing sets the cue when typing
// passes the line end, the driver answers the cue with the voice, and the closing stops that voice
// and returns the record to idle.
TEST(MessageBox1, DialogueLineTypesOutStartsItsVoiceAtTheFirstLineEndAndCloses) {
  Rows rows({game::kQueueDialogue, kRender, game::kBoxText, game::kSound, game::kMessageVoice, game::kVoiceStop,
             game::kStringCopy, game::kStringLength});
  StandIns s;
  SoundStandIns(s, 5, 9);
  DrawingStandIns(s);
  // Standing in for the box frame keeps its own alpha preset calls out of the record, so that the
  // presets counted later come from the text drawing.
  s.Add(game::kBoxFrame);
  // With this byte set the box is drawn; the hidden-box test below runs with it at 0.
  Put8(0x003B8E83, 1);
  // The hold byte has to be clear, or the driver would leave the box where it is.
  Put8(game::kReticleBlock, 0);
  Put8(game::kSoundVoiceSlots + 128 * 9, 1);  // the voice's slot is playing when the closing stops it
  // Halfword 54 of a slot is the value handed to the key-off, so 0x33 identifies this slot in the
  // check further down.
  Put16(game::kSoundVoiceSlots + 128 * 9 + 54, 0x33);
  // Four characters, counting the line end at index 2. Both the shown time and the frame on which
  // the voice starts follow from this text.
  PutString(0x01000000, "AB\nC");
  Call(game::kQueueDialogue, {0x01000000, 7});
  EXPECT_EQ(GetString(game::kMessageBox1), "AB\nC");
  EXPECT_EQ(Get16(game::kMessageBox1 + kState), 1);
  EXPECT_EQ(Get32(game::kMessageBox1 + kVoice), 7u);
  // Four frames a character plus 150. The line end counts as a character, giving 4 * 4 + 150 = 166
  // frames.
  EXPECT_EQ(Get32(game::kMessageBox1 + kShown), 4u * 4 + 150);
  EXPECT_EQ(Get32(game::kMessageBox1 + kKind), 0u);

  // The full life of the box: 22 opening + 166 shown + 21 closing = 209 frames. The last of them
  // is the one that stops the voice.
  const Frames f = RunBox1(s, 209);
  // 22 opening frames (steps 0..21), 166 shown frames, 21 closing frames (steps 21..1).
  EXPECT_EQ(f.frame_steps, Concat({Range(0, 21), std::vector<u32>(166, 999), Range(21, 1)}));
  std::vector<u32> typed;
  // The text drawing makes one alpha preset call per run, whatever the text, so the number of
  // presets is the number of text drawings.
  for (const auto& c : s.Calls(game::kAlphaPreset)) typed.push_back(Lo32(c.Arg(0)));
  EXPECT_EQ(typed.size(), 166u) << "one text drawing per shown frame";
  EXPECT_EQ(f.effect_frames, std::vector<int>{1});
  // The first line end is passed by the typing at counter 8 (2*8 >= 8*2), drawn on shown frame 9
  // (frame 31); the voice starts on the next frame.
  EXPECT_EQ(f.voice_frames, std::vector<int>{32});
  EXPECT_EQ(f.stop_frames, std::vector<int>{209});
  // Every call is made from inside the driver, each kind of call from its own site.
  const std::vector<u32> sites = {s.Calls(game::kBoxFrame)[0].Ra(), s.Calls(game::kBoxFrame)[22].Ra(),
                                  s.Calls(game::kBoxFrame)[188].Ra(), s.Calls(game::kAlphaPreset)[0].Ra()};
  // A return address lies after its call, so the routine's own start is excluded and its end is
  // included.
  for (u32 ra : {sites[0], sites[1], sites[2]}) EXPECT_TRUE(ra > kRender && ra <= kRender + 520) << std::hex << ra;
  EXPECT_NE(sites[0], sites[1]);
  EXPECT_NE(sites[1], sites[2]);
  EXPECT_NE(sites[0], sites[2]);
  EXPECT_TRUE(sites[3] > game::kBoxText && sites[3] <= game::kBoxText + 792) << "the text drawing's own call";
  const auto& req = s.Calls(game::kAllocator);
  ASSERT_EQ(req.size(), 2u);
  EXPECT_EQ(Args(req[0], 2), (std::vector<u32>{60, game::kRequestRecord}));
  EXPECT_EQ(req[0].windows[0][12], 96) << "opening sound at level 96";
  EXPECT_EQ(req[0].windows[0][56], 60) << "note 60";
  EXPECT_EQ(Args(req[1], 2), (std::vector<u32>{7, game::kRequestRecord}));
  EXPECT_EQ(req[1].windows[0][12], 127);
  EXPECT_EQ(req[1].windows[0][3], 3) << "message voice variant";
  EXPECT_EQ(Lo32(s.Calls(game::kKeyOff)[0].Arg(0)), 0x33u);
  // The mark is the slot the allocator gave the opening sound. It outlives the closing, unlike the
  // state, counter and slot words checked next.
  EXPECT_EQ(Get8(game::kMessageBox1 + kMark), 5);
  EXPECT_EQ(Get16(game::kMessageBox1 + kState), 0);
  EXPECT_EQ(Get32(game::kMessageBox1 + kCounter), 0u);
  EXPECT_EQ(Get32(game::kMessageBox1 + kSlot), 0u);
  EXPECT_EQ(Get8(game::kSoundVoiceSlots + 128 * 9), 0) << "freed by the closing stop";
}

// A hidden box keeps the same timing without drawing. No text drawing runs to set the cue at a
// line end, so the cue has to come during the opening, and the voice starts as soon as the shown
// phase does, on frame 22 + 1 = 23.
TEST(MessageBox1, HiddenBoxCuesInOpeningAndDrawsNothing) {
  Rows rows({game::kQueueDialogue, kRender, game::kBoxText, game::kSound, game::kMessageVoice, game::kVoiceStop,
             game::kStringCopy, game::kStringLength});
  StandIns s;
  // Both numbers stand for failed allocations. They check that such a result is carried through
  // the box's life without a key-off at closing.
  SoundStandIns(s, 81, 82);
  DrawingStandIns(s);
  s.Add(game::kBoxFrame);
  Put8(0x003B8E83, 0);
  PutString(0x01000000, "AB\nC");
  Call(game::kQueueDialogue, {0x01000000, 3});
  // The same 209 frames as for the visible box, enough for the state to be back at 0.
  const Frames f = RunBox1(s, 209);
  EXPECT_TRUE(f.frame_steps.empty());
  EXPECT_TRUE(s.Calls(game::kAlphaPreset).empty()) << "no text drawing";
  EXPECT_EQ(f.effect_frames, std::vector<int>{1});
  EXPECT_EQ(f.voice_frames, std::vector<int>{23}) << "the first shown frame";
  EXPECT_EQ(Get8(game::kMessageBox1 + kMark), 81) << "the failure code kept as the mark";
  EXPECT_TRUE(f.stop_frames.empty()) << "slot 82 is ignored by the stop";
  EXPECT_EQ(Get16(game::kMessageBox1 + kState), 0);
}

// A system message differs from dialogue in three ways: its kind word is 1, it makes no opening
// sound, and its voice goes through the other allocator without waiting for the typing to reach a
// line end.
TEST(MessageBox1, SystemMessageVariantVoiceOnFirstShownFrameNoOpeningSound) {
  Rows rows({game::kSystemMessage, kRender, game::kBoxText, game::kSound, game::kSystemVoice, game::kVoiceStop,
             game::kStringCopy, game::kStringLength});
  StandIns s;
  SoundStandIns(s, 5, 11);
  DrawingStandIns(s);
  s.Add(game::kBoxFrame);
  Put8(0x003B8E83, 1);
  // The routine reaches the variant byte through this pointer, so the test supplies a small record
  // of its own for it to read.
  Put32(0x002BC058, 0x01100000);
  Put8(0x01100000 + 0x8C, 0x71);  // variant 1
  // Text pointers are laid out in rows of 80 bytes per variant with 4 bytes per message. Message 2
  // uses index 1 of its row, so the pointer sits at 80 + 4 = 84 bytes from the table start.
  Put32(0x003E8B90 + 80 * 1 + 4 * 1, 0x01000100);
  PutString(0x01000100, "HELLO\nX");
  Call(game::kSystemMessage, {2});
  EXPECT_EQ(GetString(game::kMessageBox1), "HELLO\nX");
  EXPECT_EQ(Get32(game::kMessageBox1 + kVoice), 1u);
  EXPECT_EQ(Get32(game::kMessageBox1 + kKind), 1u);
  EXPECT_EQ(Get32(game::kMessageBox1 + kShown), 7u * 4 + 150);
  // Thirty frames cover the 22 of the opening and the first 8 shown ones, enough to see the voice
  // start and well short of closing.
  const Frames f = RunBox1(s, 30);
  EXPECT_TRUE(f.effect_frames.empty());
  EXPECT_EQ(f.voice_frames, std::vector<int>{23});
  const auto& v = s.Calls(game::kVoiceAllocator);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(Args(v[0], 2), (std::vector<u32>{1, game::kRequestRecord}));
  // Slot 11 stored plus one.
  EXPECT_EQ(Get32(game::kMessageBox1 + kSlot), 12u);
  EXPECT_EQ(Get8(game::kMessageBox1 + kCue), 2) << "the text drawing does not cue a system message";
}

// Queues an empty text over a message that is still being shown. The opener has to silence the old
// voice before it resets the slot word, because that word is its way of finding the voice.
TEST(MessageBox1, EmptyTextNoVoiceAndRequeueStopsTheRunningVoice) {
  Rows rows({game::kQueueDialogue, game::kVoiceStop, game::kStringCopy, game::kStringLength});
  StandIns s;
  s.Add(game::kKeyOff);
  // Slot 3 is playing and the box refers to it as 4, one higher.
  Put8(game::kSoundVoiceSlots + 128 * 3, 1);
  Put16(game::kSoundVoiceSlots + 128 * 3 + 54, 0x44);
  PutString(game::kMessageBox1, "OLD TEXT");
  // The fields from here on start with values that differ from what the opener should leave, so an
  // unwritten field cannot pass by luck.
  Put16(game::kMessageBox1 + kState, 2);
  Put32(game::kMessageBox1 + kCounter, 77);
  Put32(game::kMessageBox1 + kSlot, 4);
  Put8(game::kMessageBox1 + kCue, 2);
  Put8(game::kMessageBox1 + kMark, 9);
  Put32(game::kMessageBox1 + kKind, 1);
  PutString(0x01000000, "");
  // 0xFFFFFFFF asks for no voice. The number is stored as given, as the check of the voice word
  // shows.
  Call(game::kQueueDialogue, {0x01000000, Arg32(0xFFFFFFFF)});
  ASSERT_EQ(s.Calls(game::kKeyOff).size(), 1u);
  EXPECT_EQ(Lo32(s.Calls(game::kKeyOff)[0].Arg(0)), 0x44u);
  EXPECT_EQ(Get8(game::kMessageBox1), 0);
  EXPECT_EQ(Get8(game::kMessageBox1 + 1), 'L') << "a string copy: only the terminator of the empty text";
  // No characters leave just the fixed part, 0 * 4 + 150.
  EXPECT_EQ(Get32(game::kMessageBox1 + kShown), 150u);
  EXPECT_EQ(Get32(game::kMessageBox1 + kVoice), 0xFFFFFFFFu);
  for (u32 off : {kCounter, kKind, kSlot}) EXPECT_EQ(Get32(game::kMessageBox1 + off), 0u) << off;
  EXPECT_EQ(Get8(game::kMessageBox1 + kCue), 0);
  EXPECT_EQ(Get8(game::kMessageBox1 + kMark), 0);
  EXPECT_EQ(Get16(game::kMessageBox1 + kState), 1);
}

TEST(MessageBox1, FixedMessageAndTheHoldByte) {
  Rows rows({game::kMessageStateReset, kRender, game::kVoiceStop});
  StandIns s;
  s.Add(game::kBoxFrame);
  s.Add(game::kBoxText);
  s.Add(game::kSound);
  s.Add(game::kMessageVoice);
  std::vector<u8> fixed;
  // Twenty-five different bytes with no zero among them, so a copy that ran on to a terminator,
  // stopped early or mixed up the order would be noticed.
  for (u8 k = 0; k < 25; ++k) fixed.push_back(static_cast<u8>(0x41 + k));
  PutBytes(0x00434310, fixed);
  Poison(game::kMessageBox1, 0x120, 0xEE);
  // The poison would otherwise read as a running voice in some slot. Zero tells the reset that
  // there is nothing to stop.
  Put32(game::kMessageBox1 + kSlot, 0);
  Call(game::kMessageStateReset);
  EXPECT_EQ(GetBytes(game::kMessageBox1, 25), fixed);
  EXPECT_EQ(Get8(game::kMessageBox1 + 25), 0xEE) << "25 bytes, no more";
  EXPECT_EQ(Get16(game::kMessageBox1 + kState), 1);
  EXPECT_EQ(Get32(game::kMessageBox1 + kVoice), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(game::kMessageBox1 + kShown), 200u);
  EXPECT_EQ(Get8(game::kMessageBox1 + kCue), 0xEE) << "the cue is not written";
  EXPECT_TRUE(s.Calls(game::kVoiceStop).empty());
  // While the hold byte is set nothing moves; afterwards the box goes on where it was.
  Put8(0x003B8E83, 1);
  Put8(game::kReticleBlock, 1);
  // Taken after the reset and over the whole record, so a held frame that merely advanced the
  // counter would show up.
  MemorySnapshot snap({{game::kMessageBox1, 0x120}});
  for (int k = 0; k < 3; ++k) Call(kRender);
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_TRUE(s.Order().empty());
  Put8(game::kReticleBlock, 0);
  Call(kRender);
  EXPECT_TRUE(CallsAre(s, {game::kBoxFrame})) << "no opening sound without a voice number";
  // One step of the opening, counted from 0. The held frames have left no trace in the counter.
  EXPECT_EQ(Get32(game::kMessageBox1 + kCounter), 1u);
}

TEST(MessageBoxClears, WriteOnlyTheirFields) {
  Rows rows({kClear1, game::kMessageReset});
  StandIns s;
  s.Add(game::kVoiceStop);
  // Fills both records, which lie one after the other. Poison makes a store of zero visible as a
  // change and leaves untouched fields recognisable. It also makes both slot words nonzero, so the
  // check that no voice is stopped means something.
  Poison(game::kMessageBox1, 0x240, 0xEE);
  MemorySnapshot snap({{game::kMessageBox1, 0x240}});
  Call(kClear1);
  Call(game::kMessageReset);
  EXPECT_TRUE(s.Order().empty()) << "no voice stopped";
  // Box 1: +0xf8 (16 bits), +0xfa, +0xfb, +0xfc, +0x100, +0x108, +0x10c; box 2: +0xf8, +0xfc,
  // +0x100, +0x108, +0x10c, +0x110.
  EXPECT_EQ(snap.ChangesOutside({{game::kMessageBox1 + 0xF8, 2},
                                 {game::kMessageBox1 + 0xFA, 2},
                                 {game::kMessageBox1 + 0xFC, 8},
                                 {game::kMessageBox1 + 0x108, 8},
                                 {game::kMessageBox2 + 0xF8, 2},
                                 {game::kMessageBox2 + 0xFC, 8},
                                 {game::kMessageBox2 + 0x108, 12}}),
            "");
  for (u32 b : {game::kMessageBox1, game::kMessageBox2}) {
    EXPECT_EQ(Get16(b + kState), 0);
    for (u32 off : {kCounter, kVoice, kKind, kSlot}) EXPECT_EQ(Get32(b + off), 0u) << std::hex << b + off;
    // The shown time survives both clears, so an opener has to write it anew.
    EXPECT_EQ(Get32(b + kShown), 0xEEEEEEEEu);
  }
  // A 16-bit read takes in the cue and the mark beside it.
  EXPECT_EQ(Get16(game::kMessageBox1 + kCue), 0);
  EXPECT_EQ(Get32(game::kMessageBox2 + kNoBanner), 0u);
  EXPECT_EQ(Get32(game::kMessageBox1 + kNoBanner), 0xEEEEEEEEu) << "box 1 has no banner word";
}

// Checks what a before-and-after comparison cannot: the sequence of the stores and the size of
// each. A pair of byte stores and a halfword store would leave the same memory behind.
TEST(MessageBoxClears, StoreOrderAndWidths) {
  struct Case {
    u32 routine, box;
    std::vector<std::pair<u32, u32>> stores;  // {offset, width}
  };
  for (const Case& k : {Case{kClear1,
                             game::kMessageBox1,
                             {{0x10C, 4}, {0xF8, 2}, {0xFC, 4}, {0x100, 4}, {0x108, 4}, {0xFA, 1}, {0xFB, 1}}},
                        Case{game::kMessageReset,
                             game::kMessageBox2,
                             {{0x110, 4}, {0xF8, 2}, {0xFC, 4}, {0x100, 4}, {0x108, 4}, {0x10C, 4}}}}) {
    SCOPED_TRACE(k.routine);
    Rows rows({k.routine});
    std::vector<u32> watched;
    // The shown-time word is watched although neither routine writes it, so a stray store there
    // would appear as an extra entry.
    for (u32 off : {0xF8u, 0xFAu, 0xFBu, 0xFCu, 0x100u, 0x104u, 0x108u, 0x10Cu, 0x110u}) watched.push_back(k.box + off);
    zo2zori::GuestMemory().WatchWrites(watched);
    ::testing::internal::CaptureStderr();
    Call(k.routine);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // An empty list ends the watching, so that what follows in the test is not logged.
    zo2zori::GuestMemory().WatchWrites({});
    std::vector<std::pair<u32, u32>> got;
    // Picks the stores out of the log in the order they were printed. A 2-byte store to the box
    // address + 0xF8 becomes {0xF8, 2}.
    for (size_t at = log.find("[write] "); at != std::string::npos; at = log.find("[write] ", at + 1)) {
      unsigned address = 0, width = 0;
      unsigned long long value = 0;
      std::sscanf(log.c_str() + at, "[write] 0x%X <- 0x%llX (%u bytes)", &address, &value, &width);
      got.push_back({address - k.box, width});
    }
    EXPECT_EQ(got, k.stores);
  }
}

// ---- box 2 ----

TEST(MessageBox2, BannerFromThe160thShownFrameUnlessSuppressed) {
  struct Case {
    u32 mode, text_at, length, no_banner;
    // Number of banner calls in 200 shown frames, whose counters run from 0 to 199. The banner
    // joins at counter 159, so 200 - 159 = 41.
    int banners;
  };
  for (const Case k : {Case{0, 0x00434330, 26, 0, 41}, Case{2, 0x00434310, 25, 1, 0}}) {
    SCOPED_TRACE(k.mode);
    Rows rows({game::kMessageOpen, game::kMessageReset, game::kMessageDraw});
    StandIns s;
    s.Add(game::kBoxFrame);
    s.Add(game::kBoxText);
    s.Add(game::kBannerBox);
    // The fill byte depends on the mode, so text taken from the other mode's address would not
    // match.
    std::vector<u8> text(k.length, static_cast<u8>(0x30 + k.mode));
    PutBytes(k.text_at, text);
    Poison(game::kMessageBox2, 0x120, 0xEE);
    // The reset does not write the shown time, so the 0 expected in that word below has to come
    // from the opener.
    Call(game::kMessageReset);
    Call(game::kMessageOpen, {k.mode});
    EXPECT_EQ(GetBytes(game::kMessageBox2, k.length), text);
    EXPECT_EQ(Get8(game::kMessageBox2 + k.length), 0xEE);
    EXPECT_EQ(Get32(game::kMessageBox2 + kNoBanner), k.no_banner);
    EXPECT_EQ(Get32(game::kMessageBox2 + kVoice), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(game::kMessageBox2 + kShown), 0u);
    for (int f = 0; f < 22 + 200; ++f) Call(game::kMessageDraw);
    // A shown time of 0 means no limit: after 200 frames the box is still in the shown state.
    EXPECT_EQ(Get16(game::kMessageBox2 + kState), 2) << "no shown-time limit";
    EXPECT_EQ(Get32(game::kMessageBox2 + kCounter), 200u);
    std::vector<u32> steps;
    for (const auto& c : s.Calls(game::kBoxFrame)) steps.push_back(Lo32(c.Arg(0)));
    EXPECT_EQ(steps, Concat({Range(0, 21), std::vector<u32>(200, 999)}));
    const auto& t = s.Calls(game::kBoxText);
    ASSERT_EQ(t.size(), 200u);
    // Pixel x and y, the text address, which is the start of the record itself, and the counter
    // that drives the typing.
    EXPECT_EQ(Args(t[0], 4), (std::vector<u32>{170, 167, game::kMessageBox2, 0}));
    EXPECT_EQ(Lo32(t[199].Arg(3)), 199u);
    ASSERT_EQ(s.Calls(game::kBannerBox).size(), static_cast<size_t>(k.banners));
    if (k.banners > 0) {
      EXPECT_EQ(Args(s.Calls(game::kBannerBox)[0], 3), (std::vector<u32>{0x003C30E0, 0, 160}));
      // The first banner follows the text drawn with counter 159.
      const auto& order = s.Order();
      size_t texts = 0;
      for (u32 a : order) {
        if (a == game::kBannerBox) break;
        if (a == game::kBoxText) ++texts;
      }
      EXPECT_EQ(texts, 160u);
    }
  }
}

TEST(MessageBox2, GivenShownTimeClosesOver21Frames) {
  Rows rows({game::kMessageOpen, game::kMessageDraw});
  StandIns s;
  s.Add(game::kBoxFrame);
  s.Add(game::kBoxText);
  s.Add(game::kBannerBox);
  Call(game::kMessageOpen, {2});
  // Has to follow the opener, which sets the shown time to 0 and would leave the box open.
  Put32(game::kMessageBox2 + kShown, 1);
  // A nonzero slot word, so that the zero expected at the end proves the closing cleared it.
  Put32(game::kMessageBox2 + kSlot, 5);
  for (int f = 0; f < 22 + 1 + 21; ++f) Call(game::kMessageDraw);
  std::vector<u32> steps;
  for (const auto& c : s.Calls(game::kBoxFrame)) steps.push_back(Lo32(c.Arg(0)));
  // The braces make a list holding the single step 999, for the one shown frame between opening
  // and closing.
  EXPECT_EQ(steps, Concat({Range(0, 21), {999}, Range(21, 1)}));
  EXPECT_EQ(Get16(game::kMessageBox2 + kState), 0);
  EXPECT_EQ(Get32(game::kMessageBox2 + kSlot), 0u);
}

// ---- text drawing ----

struct Glyph {
  u32 cell;
  std::vector<u32> colour, corners, coords;
};

// Pairs the k-th upload with the k-th sprite, which relies on the text drawing uploading one cell
// for each glyph it draws. The windows are read in the order CaptureSprite sets up: colour,
// corners, texture coordinates.
std::vector<Glyph> Glyphs(const StandIns& s) {
  std::vector<Glyph> g;
  const auto& cells = s.Calls(game::kUploadCell);
  const auto& sprites = s.Calls(game::kSetUpSprite);
  for (size_t k = 0; k < sprites.size(); ++k) {
    g.push_back({k < cells.size() ? Lo32(cells[k].Arg(0)) : 0, WordsOf(sprites[k].windows[0]),
                 WordsOf(sprites[k].windows[1]), WordsOf(sprites[k].windows[2])});
  }
  return g;
}

// Copies what the sprite call points to while the call is being made. The colour is a single
// shared record whose alpha changes from glyph to glyph, so its final contents would not show the
// earlier glyphs.
void CaptureSprite(StandIns& s) {
  s.Capture(game::kSetUpSprite, {StandIns::At(game::kMessageColour, 16), StandIns::AtRegister(lifted::kA1, 32),
                      StandIns::AtRegister(lifted::kA3, 16)});
}

TEST(MessageText, GlyphsSpacesColourCodeLineEndAndTwoByteCode) {
  Rows rows({game::kBoxText});
  StandIns s;
  DrawingStandIns(s);
  CaptureSprite(s);
  Put8(game::kColourSelect, 2);
  // Colour entries are 16 bytes apart, so selection 2 reads at + 32. The three words are the
  // colour; the fourth, alpha, is set glyph by glyph.
  PutRecord(game::kColourTable + 32, {U32(0, 10), U32(4, 20), U32(8, 30)});
  Put32(game::kMessageBox1 + kKind, 0);
  Put8(game::kMessageBox1 + kCue, 0);
  // The space moves the position on without a sprite. The underscore and its three digits set the
  // colour to 0, 4 * 16 = 64 and 8 * 16 = 128, taking no room. The code 0x81 swallows the x after
  // it, and neither draws nor advances, which leaves A at the start of the second line.
  PutBytes(0x01000000, {'!', '"', ' ', '_', '0', '4', '8', '#', '\n', 0x81, 'x', 'A', 0});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {170, 167, 0x01000000, 5});
  CallGuest(ctx, game::kBoxText);
  // One preset for the whole text, then upload, flush and sprite for each of the four visible
  // glyphs. The flush stands between the upload and the sprite that uses it.
  ASSERT_TRUE(CallsAre(s, {game::kAlphaPreset, game::kUploadCell, game::kTexFlush, game::kSetUpSprite,
                           game::kUploadCell, game::kTexFlush, game::kSetUpSprite, game::kUploadCell, game::kTexFlush,
                           game::kSetUpSprite, game::kUploadCell, game::kTexFlush, game::kSetUpSprite}));
  EXPECT_EQ(Args(s.Calls(game::kAlphaPreset)[0], 6), (std::vector<u32>{0, 1, 0, 1, 0, 1}));
  for (const auto& c : s.Calls(game::kUploadCell)) EXPECT_EQ(Lo32(c.Arg(1)), 0x01CB7B00u);
  for (const auto& c : s.Calls(game::kSetUpSprite)) {
    EXPECT_EQ(Lo32(c.Arg(0)), game::kMessageColour);
    EXPECT_EQ(c.Arg(2), 0x4007FF8555407A60ull);
    EXPECT_EQ(Lo32(c.Arg(4)), 0x302B4000u);
    EXPECT_EQ(Lo32(c.Arg(5)), 1u);
  }
  const u32 y0 = 167 * 16 + 0x7900, y1 = y0 + 160;
  auto at = [](u32 x) { return x * 16 + 0x6C00; };
  // Two characters share a cell, the first from 0 to l and the second from l to r. Counting from
  // '!', the character A is number 32, so it is the left half of cell 16; '#' is number 2, the
  // left half of cell 1.
  const float l = 0.3125f, r = 0.625f;
  // clang-format off
  const std::vector<Glyph> want = {
      {0x01CB7B40, {10, 20, 30, 80}, {at(170), y0, 0x124F800, 0, at(170) + 160, y0 + 160, 0x124F800, 0},
       {Bits(0), 0, Bits(l), Bits(r)}},
      {0x01CB7B40, {10, 20, 30, 16}, {at(180), y0, 0x124F800, 0, at(180) + 160, y0 + 160, 0x124F800, 0},
       {Bits(l), 0, Bits(r), Bits(r)}},
      {0x01CB7B40 + 320, {0, 64, 128, 0}, {at(200), y0, 0x124F800, 0, at(200) + 160, y0 + 160, 0x124F800, 0},
       {Bits(0), 0, Bits(l), Bits(r)}},
      {0x01CB7B40 + 320 * 16, {0, 64, 128, 0}, {at(170), y1, 0x124F800, 0, at(170) + 160, y1 + 160, 0x124F800, 0},
       {Bits(0), 0, Bits(l), Bits(r)}},
  };
  // clang-format on
  const std::vector<Glyph> got = Glyphs(s);
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(got[k].cell, want[k].cell) << k;
    EXPECT_EQ(got[k].colour, want[k].colour) << k;
    EXPECT_EQ(got[k].corners, want[k].corners) << k;
    EXPECT_EQ(got[k].coords, want[k].coords) << k;
  }
  // Typing has reached 2 * 5 = 10, short of the 8 * 3 = 24 this line end needs.
  EXPECT_EQ(Get8(game::kMessageBox1 + kCue), 0) << "the line end (glyph 3) not reached at counter 5";
}

// Walks the typing over the fade of three glyphs. At 7, A has 8 * 14 = 112 and B has 8 * 6 = 48.
// At 12, C has 8 * (24 - 16) = 64: it is glyph 2, since the line end takes no number. The cue is
// set from 8 on, when 2 * 8 reaches 8 * 2, but not for kind 1, and a cue already at 2 stays there.
TEST(MessageText, AlphaRampAndTheVoiceCue) {
  struct Case {
    u32 typed, kind, cue;
    std::vector<u32> alphas;  // glyphs A, B, C
    u8 cue_after;
  };
  for (const Case& k : {Case{0, 0, 0, {0, 0, 0}, 0}, Case{3, 0, 0, {48, 0, 0}, 0},
                        Case{7, 0, 0, {112, 48, 0}, 0}, Case{8, 0, 0, {128, 64, 0}, 1},
                        Case{12, 0, 0, {128, 128, 64}, 1}, Case{16, 0, 0, {128, 128, 128}, 1},
                        Case{8, 1, 0, {128, 64, 0}, 0}, Case{8, 0, 2, {128, 64, 0}, 2}}) {
    SCOPED_TRACE(::testing::Message() << k.typed << " " << k.kind << " " << k.cue);
    Rows rows({game::kBoxText});
    StandIns s;
    DrawingStandIns(s);
    CaptureSprite(s);
    Put32(game::kMessageBox1 + kKind, k.kind);
    Put8(game::kMessageBox1 + kCue, static_cast<u8>(k.cue));
    PutString(0x01000000, "AB\nC");
    Context ctx = NewGuestContext();
    SetArgs(ctx, {170, 167, 0x01000000, k.typed});
    CallGuest(ctx, game::kBoxText);
    std::vector<u32> alphas;
    for (const Glyph& g : Glyphs(s)) alphas.push_back(g.colour[3]);
    EXPECT_EQ(alphas, k.alphas);
    EXPECT_EQ(Get8(game::kMessageBox1 + kCue), k.cue_after);
  }
}

TEST(MessageText, EmptyTextOnlyPresetAndColour) {
  Rows rows({game::kBoxText});
  StandIns s;
  DrawingStandIns(s);
  // The selector is read as a signed byte, so the entry lies 16 bytes before the table.
  Put8(game::kColourSelect, 0xFF);  // entry -1
  PutRecord(0x003C2A10, {U32(0, 1), U32(4, 2), U32(8, 3)});
  // The fourth word must keep the poison: alpha belongs to the glyphs, and an empty text has none.
  Poison(game::kMessageColour, 16, 0xEE);
  PutString(0x01000000, "");
  MemorySnapshot snap({{0x003E8C80, 0x240}});
  Call(game::kBoxText, {170, 167, 0x01000000, 100});
  EXPECT_TRUE(CallsAre(s, {game::kAlphaPreset}));
  EXPECT_EQ(WordsOf(GetBytes(game::kMessageColour, 16)), (std::vector<u32>{1, 2, 3, 0xEEEEEEEE}));
  EXPECT_EQ(snap.Describe(), "");
}

// The wait loop's head is the routine's own first address, so going round again looks like
// entering the routine again. With the fake set to 3 the head is reported three times.
TEST(MessageText, GifWaitChargesEachRereadAtTheEntry) {
  Rows rows({game::kBoxText});
  StandIns s;
  DrawingStandIns(s);
  PutString(0x01000000, "A");
  GifStatFake gif(3);
  Context ctx = NewGuestContext();
  // Attached before the call so that the first pass through the entry is seen too.
  LoopHeads heads(ctx);
  SetArgs(ctx, {170, 167, 0x01000000, 0});
  CallGuest(ctx, game::kBoxText);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{game::kBoxText, game::kBoxText, game::kBoxText}));
}

// ---- frame drawing ----

struct Prim {
  // A sprite or a line in one common shape. For a line, tex0 is 0 and coords_at carries the tag
  // word; for a sprite, coords_at is the address of its texture coordinates.
  u32 address;
  std::vector<u32> colour, corners;
  u64 tex0;
  u32 coords_at;
};

// Merges sprites and lines back into drawing order. The overall order says which kind came next,
// and a separate index for each kind finds the matching call in that kind's own list.
std::vector<Prim> Prims(const StandIns& s) {
  std::vector<Prim> out;
  size_t sprite = 0, line = 0;
  for (u32 a : s.Order()) {
    if (a == game::kSetUpSprite) {
      const auto& c = s.Calls(game::kSetUpSprite)[sprite++];
      out.push_back({a, WordsOf(c.windows[0]), WordsOf(c.windows[1]), c.Arg(2), Lo32(c.Arg(3))});
    } else if (a == game::kLine) {
      const auto& c = s.Calls(game::kLine)[line++];
      out.push_back({a, WordsOf(c.windows[0]), WordsOf(c.windows[1]), 0, Lo32(c.Arg(2))});
    }
  }
  return out;
}

// Draws the box at several opening steps in both top-edge styles. The background grows by 4 pixels
// a step up to 50, so step 11 gives 44 and step 13 gives 50 in place of 52. Step 999, used for
// shown frames, gives the full height by the same limit.
TEST(MessageFrame, OpeningStepsAndTopEdgeStyles) {
  struct Case {
    u32 step;
    bool tab;  // record address 0: the name-tab style
    u32 bottom;  // background's lower Y
    // The bottom edge is absent at step 10 and present from step 11. It sits at the full-height
    // position 0x8660 = 0x8340 + 16 * 50 even while the background is still at 44.
    bool bottom_edge;
  };
  for (const Case& k : {Case{0, true, 0x8340, false}, Case{11, false, 0x8340 + 16 * 44, true},
                        Case{13, false, 0x8340 + 16 * 50, true}, Case{999, true, 0x8340 + 16 * 50, true},
                        Case{10, false, 0x8340 + 16 * 40, false}}) {
    SCOPED_TRACE(k.step);
    Rows rows({game::kBoxFrame});
    StandIns s;
    DrawingStandIns(s);
    // The colour has to be copied at each call, because the drawing changes it from dark to tint
    // between the fills and the edges.
    s.Capture(game::kSetUpSprite, {StandIns::At(game::kMessageColour, 16), StandIns::AtRegister(lifted::kA1, 32)});
    s.Capture(game::kLine, {StandIns::At(game::kMessageColour, 16), StandIns::AtRegister(lifted::kA1, 32)});
    Put32(kTestGp - 19784, 1);
    Put32(0x002BC058 + 14560, k.tab ? 0 : 0x01100000);
    Put8(0x01100000 + 40, 1);
    Put8(game::kColourSelect, 1);
    // Entry 1 of the colour table, the tint expected on the edges and top pieces.
    PutRecord(0x003C2A30, {U32(0, 7), U32(4, 8), U32(8, 9)});
    MemorySnapshot boxes({{game::kMessageBox1, 0x240}, {kTestGp - 16536, 8}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.step});
    CallGuest(ctx, game::kBoxFrame);
    EXPECT_EQ(boxes.Describe(), "") << "no message state changed";
    const auto& alpha = s.Calls(game::kAlphaPreset);
    ASSERT_EQ(alpha.size(), 2u);
    EXPECT_EQ(Args(alpha[0], 6), (std::vector<u32>{2, 0, 0, 1, 0, 1}));
    EXPECT_EQ(Args(alpha[1], 6), (std::vector<u32>{0, 1, 0, 1, 0, 1}));
    const std::vector<u32> dark = {64, 64, 64, 96}, tint = {7, 8, 9, 128};
    // Two opposite corners as the primitive calls receive them: x, y, depth and 16 for each.
    auto c2 = [](u32 x0, u32 y0, u32 x1, u32 y1, u32 d) { return std::vector<u32>{x0, y0, d, 16, x1, y1, d, 16}; };
    constexpr u32 d0 = 0x124F800, d1 = 0x124FA80, frame_tex = 0x22C11580, frame_hi = 0x4007EC06;
    const u64 tex = static_cast<u64>(frame_hi) << 32 | frame_tex;
    // Drawing order is part of the expectation: dark fills, then edges, then top pieces. A last
    // value of 0 means the coordinate address is not compared.
    std::vector<Prim> want = {{game::kSetUpSprite, dark, c2(0x7540, 0x8340, 0x8AC0, k.bottom, d0), tex, 0}};
    if (k.tab) want.push_back({game::kSetUpSprite, dark, c2(0x7B40, 0x82C0, 0x8AC0, 0x8340, d0), tex, 0});
    const u32 lb = k.bottom;
    // The left edge starts below the top strip and the right edge at its top. Both end at the
    // background's lower Y, so at step 0 the left edge has no height.
    want.push_back({game::kLine, tint, c2(0x7540, 0x8340, 0x7540, lb, d1), 0, 0x2020C000});
    want.push_back({game::kLine, tint, c2(0x8AB0, 0x82C0, 0x8AB0, lb, d1), 0, 0x2020C000});
    want.push_back({game::kLine, tint, c2(0x7C80, 0x82C0, 0x8AC0, 0x82C0, d1), 0, 0x2020C000});
    if (k.bottom_edge) want.push_back({game::kLine, tint, c2(0x7540, 0x8660, 0x8AC0, 0x8660, d1), 0, 0x2020C000});
    if (k.tab) {
      want.push_back({game::kSetUpSprite, tint, c2(0x7540, 0x82C0, 0x7C80, 0x8340, d1), tex, 0x0043F7DC});
    } else {
      // Four adjoining pieces span the whole width from 0x7540 to 0x8AC0. In the tab style a
      // single piece ends at 0x7C80, where the top line begins.
      want.push_back({game::kSetUpSprite, tint, c2(0x7540, 0x82C0, 0x75C0, 0x8340, d1), tex, 0x0043F79C});
      want.push_back({game::kSetUpSprite, tint, c2(0x75C0, 0x82C0, 0x7B40, 0x8340, d1), tex, 0x0043F7AC});
      want.push_back({game::kSetUpSprite, tint, c2(0x7B40, 0x82C0, 0x8A40, 0x8340, d1), tex, 0x0043F7BC});
      want.push_back({game::kSetUpSprite, tint, c2(0x8A40, 0x82C0, 0x8AC0, 0x8340, d1), tex, 0x0043F7CC});
    }
    const std::vector<Prim> got = Prims(s);
    // Stops here on a different count, since the loop below indexes got by the positions of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t j = 0; j < want.size(); ++j) {
      SCOPED_TRACE(j);
      EXPECT_EQ(got[j].address, want[j].address);
      EXPECT_EQ(got[j].colour, want[j].colour);
      EXPECT_EQ(got[j].corners, want[j].corners);
      if (want[j].address == game::kSetUpSprite) {
        EXPECT_EQ(got[j].tex0, want[j].tex0);
        if (want[j].coords_at != 0) {
          EXPECT_EQ(got[j].coords_at, want[j].coords_at);
        }
      } else {
        EXPECT_EQ(got[j].coords_at, want[j].coords_at) << "the line's tag word";
      }
    }
    // The untextured sprites: sprite tag without texture; pieces: textured sprite tag.
    const auto& sprites = s.Calls(game::kSetUpSprite);
    EXPECT_EQ(Lo32(sprites[0].Arg(4)), 0x30234000u);
    EXPECT_EQ(Lo32(sprites.back().Arg(4)), 0x302B4000u);
    for (const auto& c : sprites) EXPECT_EQ(Lo32(c.Arg(5)), 1u);
    // Each outline edge and each top-edge piece is a call of its own.
    EXPECT_TRUE(OwnSites(ReturnAddresses(s), game::kBoxFrame, kBoxFrameSize));
    // The background + 24 and the tab's + 32, the edges + 48 to + 72, the tab's piece + 80 or
    // the four plain pieces + 88 to + 112.
    std::vector<u32> sprite_sites = {24};
    if (k.tab) sprite_sites.insert(sprite_sites.end(), {32, 80});
    if (!k.tab) sprite_sites.insert(sprite_sites.end(), {88, 96, 104, 112});
    std::vector<u32> line_sites = {48, 56, 64};
    if (k.bottom_edge) line_sites.push_back(72);
    EXPECT_TRUE(
        CallsReturnTo(s, game::kBoxFrame,
                      {{game::kAlphaPreset, {16, 40}}, {game::kSetUpSprite, sprite_sites}, {game::kLine, line_sites}}));
  }
}

}  // namespace
