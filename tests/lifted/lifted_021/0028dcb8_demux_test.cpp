// The movie library's program-stream side at its interface: stream keys from stream types and
// back, the stream-callback registration, and the demultiplexer with its pack, system and PES
// header parsers over program streams built byte by byte after ISO/IEC 13818-1, the deliveries
// and byte counts compared with the independent reference script beside these tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"  // the PES packets name only the fields they set

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;

// Each table entry is 24 bytes: key at +0, mask at +8, callback at +0x10 and its argument at
// +0x14. The work area holds the table's address at +0x44 and the number of entries at +0x48.
constexpr u32 kTable = kWork + 0x118;  // the stream-callback table
// Marks the entry that the reference reports by the word "default" instead of by index, so
// Referenced looks for this exact key.
constexpr u64 kDefaultKey = 0xBDFF000000ull;

// Plain lower-case digits without a 0x prefix. The same form labels traces and goes to the
// reference script as key/mask, so changing it changes the script's input too.
std::string Hex64(u64 v) {
  char text[24];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(v));
  return text;
}

// ---- stream keys ----

TEST(StreamKeys, TheKeyOfATypeAndChannelShiftsTheChannelByTheRowsMask) {
  GuestTable table;
  UseRows(table, {kStreamKey});
  LayStreamTypes();
  struct Case {
    u64 type, channel;
    // The shifted channel is ORed into the row's base, not added. Type 0 has 0xE0 in bits 32-39,
    // so channel 0x1FF gives 0xE0 | 0x1FF = 0x1FF there, where a sum would give 0x2DF.
    u64 key;
  };
  // clang-format off
  const Case cases[] = {
      {0, 3, 0xE300000000ull},         // mask 0xff00000000: the channel in the stream_id
      {2, 0, 0xBD00000000ull},
      {3, 5, 0xBD85000000ull},         // mask 0xffff000000: the sub-stream byte
      {6, 0x1234, 0xBF00001234ull},    // any other mask: the channel itself
      {8, 0x77, 0xBD88000077ull},
      {0, 0x1FF, 0x1FF00000000ull},  // the channel is not limited to the mask's bits
      {10, 1, 0},
      {~0ull, 1, 0},                   // type -1 as a 64-bit value
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE("type " + Hex64(k.type) + " channel " + Hex64(k.channel));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.type, k.channel});
    const GuestResult r = CallGuest(ctx, kStreamKey);
    EXPECT_EQ(r.v0, k.key);
    // The key must stand in both result registers, and a type past the last row must leave zero in
    // both.
    EXPECT_EQ(r.v1, k.key);
  }
}

TEST(StreamKeys, TheTypeAndChannelOfAKeyComeFromTheFirstRowThatMatches) {
  GuestTable table;
  UseRows(table, {kStreamOfKey});
  LayStreamTypes();
  struct Case {
    u64 key;
    bool match;
    // The channel is what remains of the key below the row's base. For 0xBD3F000000 the byte 0x3F
    // less the base 0x20 leaves 31, and for 0xBD85001234 the low 24 bits play no part.
    u32 type, channel;
  };
  // clang-format off
  const Case cases[] = {
      {0xE300000000ull, true, 0, 3},
      {0xEF00000000ull, true, 0, 15},
      {0xC000000000ull, true, 1, 0},
      {0xDF00000000ull, true, 1, 31},
      {0xBD00000000ull, true, 2, 0},     // row 2: mask 0xffff000000, any other base
      {0xBD85001234ull, true, 3, 5},     // row 3: 0xbd80..., channel in bits 24-26
      {0xBD3F000000ull, true, 4, 31},    // row 4: 0xbd20...
      {0xBDA6000000ull, true, 5, 6},
      {0xBF00004321ull, true, 6, 0x4321},
      {0xBC00000000ull, true, 7, 0},
      {0xBD90000000ull, true, 9, 0},     // row 8's mask is not recognised: row 9 matches
      {0xBE00000000ull, false, 0, 0},
      {0x0000000001ull, false, 0, 0},
  };
  // clang-format on
  constexpr u32 kOut = 0x00620000;
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex64(k.key));
    // Two different markers, so that a key without a matching row can be seen to write neither
    // output word, and a match to write both.
    Put32(kOut, 0xAAAAAAAA);
    Put32(kOut + 4, 0xBBBBBBBB);
    Context ctx = NewGuestContext();
    // The type goes to the first address and the channel to the second; the key follows as a full
    // 64-bit argument because its stream_id lies above bit 31.
    SetArgs(ctx, {kOut, kOut + 4, k.key});
    EXPECT_EQ(CallGuest(ctx, kStreamOfKey, Returns::kWord).v0, k.match ? 1u : 0u);
    EXPECT_EQ(Get32(kOut), k.match ? k.type : 0xAAAAAAAAu);
    EXPECT_EQ(Get32(kOut + 4), k.match ? k.channel : 0xBBBBBBBBu);
  }
}

// ---- registration ----

struct Registration {
  GuestTable table;
  // Starts with an empty table. Only guest memory carries state from one Add to the next, so a
  // test can read the count and entries there between calls.
  Registration() {
    UseRows(table, {game::kAddStreamCallback, kStreamKey});
    LayStreamTypes();
    LayDecoder();
    Put32(kWork + 0x44, kTable);
    Put32(kWork + 0x48, 0);
    // 1536 bytes are the 64 entries of 24 bytes; the further 24 cover the place where a 65th would
    // go, so a write past the end shows up.
    Poison(kTable, 1536 + 24);
  }
  // Returns the callback that was replaced, or 0 if the key was not in the table.
  u64 Add(u32 type, u64 channel, u32 callback, u32 argument) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, type, channel, callback, argument});
    return CallGuest(ctx, game::kAddStreamCallback, Returns::kWord).v0;
  }
};

TEST(StreamCallbacks, ANewKeyAppendsAnEntryAndAKnownKeyReplacesItsEntry) {
  Registration r;
  EXPECT_EQ(r.Add(2, 0, kCallbacks, 0x11), 0u);
  EXPECT_EQ(Get32(kWork + 0x48), 1u);
  EXPECT_EQ(Get64(kTable + 0x00), 0xBD00000000ull);
  EXPECT_EQ(Get64(kTable + 0x08), 0xFFFF000000ull) << "the row's mask";
  EXPECT_EQ(Get32(kTable + 0x10), kCallbacks);
  EXPECT_EQ(Get32(kTable + 0x14), 0x11u);
  EXPECT_EQ(r.Add(0, 0, kCallbacks + 16, 0x22), 0u);
  EXPECT_EQ(Get32(kWork + 0x48), 2u);
  EXPECT_EQ(Get64(kTable + 24), 0xE000000000ull);
  // Taken once both entries exist, so that replacing the first can be shown to touch only the 8
  // bytes of its callback and argument. Its key and mask, the second entry and the count must stay
  // as they are.
  MemorySnapshot snapshot({{kTable, 1536 + 24}, {kWork + 0x48, 4}});
  EXPECT_EQ(r.Add(2, 0, kCallbacks + 32, 0x33), kCallbacks) << "the callback replaced";
  EXPECT_EQ(Get32(kWork + 0x48), 2u);
  EXPECT_EQ(Get32(kTable + 0x10), kCallbacks + 32);
  EXPECT_EQ(Get32(kTable + 0x14), 0x33u);
  EXPECT_EQ(snapshot.ChangesOutside({{kTable + 0x10, 8}}), "");
}

TEST(StreamCallbacks, AFullTableTakesNoSixtyFifthKey) {
  Registration r;
  // Type 6 puts the channel itself into the low bits of the key, so 64 channels give 64 different
  // keys and fill the table exactly.
  for (u32 channel = 0; channel < 64; ++channel) r.Add(6, channel, kCallbacks, channel);
  EXPECT_EQ(Get32(kWork + 0x48), 64u);
  MemorySnapshot snapshot({{kTable, 1536 + 24}, {kWork + 0x48, 4}});
  // A refused key returns 0, just as a newly appended one does, so the result alone cannot tell
  // them apart. The unchanged table and count are what prove the refusal.
  EXPECT_EQ(r.Add(6, 64, kCallbacks + 16, 0x99), 0u);
  EXPECT_EQ(snapshot.Describe(), "");
  EXPECT_EQ(r.Add(6, 63, kCallbacks + 16, 0x99), kCallbacks) << "a known key is still replaced";
  EXPECT_EQ(Get32(kTable + 63 * 24 + 0x10), kCallbacks + 16);
}

// ---- the demultiplexer ----

// What one delivery handed its callback.
struct Delivery {
  u32 callback;
  // Comes from the third argument register of the callback, while the fields below are read from
  // the record the second one points to.
  u32 argument;
  u32 type;
  // Guest addresses inside the ring: the packet's start code, and the first byte after its PES
  // header.
  u32 packet, payload;
  i32 length;
  // All ones where the packet carries no such time stamp.
  u64 pts, dts;
};

// A stream key is compared under the mask, so the mask decides how much of it counts. There is no
// callback here because its address follows from the entry's index.
struct Entry {
  u64 key, mask;
  u32 argument;
};

struct DemuxRun {
  std::vector<Delivery> deliveries;
  // The number of bytes consumed, counted from the position the call started at and not from the
  // ring's base.
  u32 result = 0;
  // The first argument of each call to the report function, in order.
  std::vector<u32> reports;
};

constexpr u32 kRing = 0x00700000;

// Runs the demultiplexer once over `stream` laid into a ring of ring_size bytes at kRing, from
// ring offset `at` (the stream's byte i at kRing + (at + i) % ring_size), over `size` bytes,
// with the entries given (entry e's callback at kCallbacks + 16e) and the deliveries in
// `declined` (1 = the first) declined.
DemuxRun Demux(const std::vector<u8>& stream, u32 size, const std::vector<Entry>& entries,
               std::vector<int> declined = {}, u32 ring_size = 0x10000, u32 at = 0) {
  ResetRuntime();
  DemuxRun run;
  GuestTable table;
  LayDistinctCode();
  for (const u32 a : {game::kDemux, kPackHeader, kSystemHeader, kPesHeader}) AddGameRow(table, a);
  StandIns stand_ins;
  UseBitReader(table);  // the stream bit reader of the library's other slice runs for real
  table.Register();
  stand_ins.Add(kReport, [&run](Context& c) {
    run.reports.push_back(static_cast<u32>(c.gpr[lifted::kA0]));
    c.gpr[lifted::kV0] = 1;
  });
  // One counter shared by the callbacks of all entries, so the numbers in `declined` count
  // deliveries over the whole call and not per entry.
  int calls = 0;
  for (size_t e = 0; e < entries.size(); ++e) {
    const u32 callback = kCallbacks + 16 * static_cast<u32>(e);
    // Each entry gets its own address, 16 bytes apart, which lets a recorded delivery show which
    // entry was chosen.
    stand_ins.Add(callback, [&run, &calls, declined, callback](Context& c) {
      // The record lies in the demultiplexer's own stack frame, so its fields are copied out here,
      // while the call is still running.
      const u32 record = static_cast<u32>(c.gpr[lifted::kA1]);
      EXPECT_EQ(record, kTestSp - 0x150 + 0x80) << "the record at +0x80 of the 0x150-byte frame";
      run.deliveries.push_back({callback, static_cast<u32>(c.gpr[lifted::kA2]), Get32(record), Get32(record + 4),
                                Get32(record + 8), static_cast<i32>(Get32(record + 12)), Get64(record + 16),
                                Get64(record + 24)});
      EXPECT_EQ(c.gpr[lifted::kA0], kRecord);
      ++calls;
      // The counter has already been raised, so the first delivery is number 1. With {2}, the
      // first delivery returns 1 and is accepted, and the second returns 0 and is declined.
      c.gpr[lifted::kV0] = std::find(declined.begin(), declined.end(), calls) != declined.end() ? 0 : 1;
    });
  }
  LayDecoder();
  LayPesFlagBits();
  Put32(kWork + 0x44, kTable);
  Put32(kWork + 0x48, static_cast<u32>(entries.size()));
  for (size_t e = 0; e < entries.size(); ++e) {
    const u32 entry = kTable + 24 * static_cast<u32>(e);
    // Written straight into the table instead of through the registration function, so a test can
    // pair a key with a mask that no stream type would give, such as one covering all 40 bits.
    Put64(entry, entries[e].key);
    Put64(entry + 8, entries[e].mask);
    Put32(entry + 0x10, kCallbacks + 16 * static_cast<u32>(e));
    Put32(entry + 0x14, entries[e].argument);
  }
  // Bytes the stream does not cover are zero, and zeros alone never form the 00 00 01 prefix of a
  // start code.
  Poison(kRing, ring_size, 0x00);
  for (size_t i = 0; i < stream.size() && i < ring_size; ++i)
    Put8(kRing + (at + static_cast<u32>(i)) % ring_size, stream[i]);
  Context ctx = NewGuestContext();
  // The read position and the ring's base are separate arguments: data starts at the first and
  // continues at the second once the ring's end is reached.
  SetArgs(ctx, {kRecord, kRing + at, size, kRing, ring_size});
  run.result = static_cast<u32>(CallGuest(ctx, game::kDemux, Returns::kWord).v0);
  return run;
}

// The reference's deliveries and result for the same call, as the test's Delivery records (the
// addresses mapped into the ring; the payload fields of packets without the optional header,
// which the reference gives as None, are left out of the comparison: payload = length = ~0).
struct Reference {
  std::vector<Delivery> deliveries;
  u32 result = ~0u;
};
Reference Referenced(const std::vector<u8>& stream, u32 size, const std::vector<Entry>& entries,
                     std::vector<int> declined = {}, u32 ring_size = 0x10000, u32 at = 0) {
  // The script reads the stream from this file, which therefore has to exist until RunReference
  // has returned its output.
  const std::string file = WriteTemporary("stream.mpg", stream);
  std::vector<std::string> args = {"demux", "--stream", file, "--size", std::to_string(size)};
  for (const Entry& e : entries) args.push_back("--entry " + Hex64(e.key) + "/" + Hex64(e.mask));
  for (const int d : declined) args.push_back("--decline " + std::to_string(d));
  std::istringstream out(RunReference(args));
  std::remove(file.c_str());
  Reference ref;
  std::string word;
  // The script counts offsets from the start of the stream, and this applies the ring's wrap. With
  // a ring of 0x200 bytes and a start at 0x1EC, offset 30 becomes (492 + 30) % 512 = 10.
  const auto address = [&](u64 offset) { return kRing + static_cast<u32>((at + offset) % ring_size); };
  // A line either begins with "result" and gives the byte count, or begins with another word,
  // which is dropped, and describes one delivery in six fields.
  while (out >> word) {
    if (word == "result") {
      out >> ref.result;
      continue;
    }
    std::string who, packet, payload, length, pts, dts;
    out >> who >> packet >> payload >> length >> pts >> dts;
    size_t e = 0;
    // The index is needed even for the default entry, since both the expected callback address and
    // the argument are derived from it.
    if (who == "default") {
      while (e < entries.size() && entries[e].key != kDefaultKey) ++e;
    } else {
      e = std::stoul(who);
    }
    // The script prints no stream type, so 6 is expected for every delivery. Offsets are decimal,
    // time stamps hexadecimal. Payload and length start as markers and are filled in only if the
    // script gives them.
    Delivery d{kCallbacks + 16 * static_cast<u32>(e), entries[e].argument, 6, address(std::stoull(packet)), ~0u, -1,
               std::stoull(pts, nullptr, 16), std::stoull(dts, nullptr, 16)};
    if (payload != "None") {
      d.payload = address(std::stoull(payload));
      d.length = std::stoi(length);
    }
    ref.deliveries.push_back(d);
  }
  return ref;
}

// Turns deliveries into one line of text each, so that a single comparison covers order, number
// and fields, and a failure prints both lists. Without with_payload, a payload of ~0 is left out
// of its line together with the length.
std::string Describe(const std::vector<Delivery>& deliveries, bool with_payload) {
  std::string out;
  for (const Delivery& d : deliveries) {
    out += Hex32(d.callback) + " arg " + Hex32(d.argument) + " type " + std::to_string(d.type) + " packet " +
           Hex32(d.packet);
    if (with_payload || d.payload != ~0u) out += " payload " + Hex32(d.payload) + " length " + std::to_string(d.length);
    out += " pts " + Hex64(d.pts) + " dts " + Hex64(d.dts) + "\n";
  }
  return out;
}

// Compares a run with the reference; payload fields only where the reference gives them.
void ExpectAsReference(const std::vector<u8>& stream, u32 size, const std::vector<Entry>& entries,
                       std::vector<int> declined = {}, u32 ring_size = 0x10000, u32 at = 0) {
  const Reference ref = Referenced(stream, size, entries, declined, ring_size, at);
  const DemuxRun run = Demux(stream, size, entries, declined, ring_size, at);
  std::vector<Delivery> seen = run.deliveries;
  // Stops at the shorter list. A delivery too many or too few still fails, because the texts
  // compared below then differ in their number of lines.
  for (size_t i = 0; i < seen.size() && i < ref.deliveries.size(); ++i) {
    if (ref.deliveries[i].payload == ~0u) {
      seen[i].payload = ~0u;
      seen[i].length = -1;
    }
  }
  EXPECT_EQ(Describe(seen, false), Describe(ref.deliveries, false));
  EXPECT_EQ(run.result, ref.result);
  // A stream that triggers a report cannot be checked through this function, so the test of the
  // pack header field calls Demux directly.
  EXPECT_TRUE(run.reports.empty());
}

// This mask covers the stream_id alone: packets of 0xE0 match whatever follows, while those of
// 0xE1 do not. The arguments of these four entries differ so that a mix-up between them shows.
const Entry kVideo{0xE000000000ull, 0xFF00000000ull, 0x0E0E0E0E};
const Entry kAudio{0xC000000000ull, 0xFF00000000ull, 0x0C0C0C0C};
// The mask takes in the first payload byte as well. A payload starting 80 01 02 03 gives the key
// 0xBD80010203, which matches under it; one starting with 0x20 does not.
const Entry kPrivate80{0xBD80000000ull, 0xFFFF000000ull, 0x0B0B0B0B};
const Entry kDefault{kDefaultKey, 0xFFFF000000ull, 0x0D0D0D0D};

// One pack, a system header and two video packets without time stamps, then the end code.
std::vector<u8> TwoVideoPackets(size_t* second_end = nullptr, size_t* end_code = nullptr) {
  ProgramStream ps;
  ps.Pack(0x123456789ull, 0x1AB);
  ps.SystemHeader({0xE0, 0xBD});
  ps.Packet({.stream_id = 0xE0, .payload = Counting(0x10, 40)});
  ps.Packet({.stream_id = 0xE0, .payload = Counting(0x80, 52)});
  // The offset of the end code is also the end of the second packet, so both output pointers
  // receive the same value.
  const size_t end = ps.End();
  if (second_end != nullptr) *second_end = end;
  if (end_code != nullptr) *end_code = end;
  return ps.bytes();
}

TEST(Demultiplexer, TwoVideoPacketsReachTheVideoCallbackWithTheirAddressesAndLengths) {
  size_t end = 0;
  const std::vector<u8> stream = TwoVideoPackets(&end);
  const DemuxRun run = Demux(stream, static_cast<u32>(stream.size()), {kVideo});
  // Worked out by hand: both packets, type 6, no time stamps, the end code unconsumed.
  ASSERT_EQ(run.deliveries.size(), 2u);
  // The pack header takes 14 bytes. The system header takes 6 for start code and length, 6 of
  // fixed fields and 3 for each of its two streams, so the first video packet begins at 14 + 18 =
  // 32.
  const size_t first = 14 + 6 + 6 + 3 * 2;
  EXPECT_EQ(run.deliveries[0].type, 6u);
  EXPECT_EQ(run.deliveries[0].packet, kRing + first);
  // A PES header without optional fields is 9 bytes: start code and stream_id 4, packet length 2,
  // flags and header length 3.
  EXPECT_EQ(run.deliveries[0].payload, kRing + first + 9);
  EXPECT_EQ(run.deliveries[0].length, 40);
  EXPECT_EQ(run.deliveries[0].pts, ~0ull);
  EXPECT_EQ(run.deliveries[0].dts, ~0ull);
  EXPECT_EQ(run.deliveries[0].argument, kVideo.argument);
  EXPECT_EQ(run.deliveries[1].packet, kRing + first + 9 + 40);
  EXPECT_EQ(run.deliveries[1].length, 52);
  // The second packet starts at 32 + 9 + 40 = 81 and ends at 81 + 9 + 52 = 142, which is the count
  // expected.
  EXPECT_EQ(run.result, end);
  // Running the hand-worked stream through the script as well ties the script to the same figures
  // before the later tests rely on it.
  ExpectAsReference(stream, static_cast<u32>(stream.size()), {kVideo});
}

TEST(Demultiplexer, ACallEndsAtTheDataEndAPackEndCodeOrADeclinedPacketAsTheReferenceSays) {
  size_t end = 0;
  const std::vector<u8> two = TwoVideoPackets(&end);
  struct Case {
    const char* what;
    std::vector<u8> stream;
    // Can be smaller than the stream, which is how data that ends early is made. With the second
    // packet ending at 142, end - 3 offers 139 bytes, and a size of 6 stops inside the 14-byte
    // pack header.
    u32 size;
    std::vector<Entry> entries;
    std::vector<int> declined;
  };
  ProgramStream mixed;  // packs, audio and video, private streams, padding
  mixed.Pack(0x1FFFFFFFFull, 0x1FF, 7);  // pack_stuffing_length 7
  mixed.Packet({.stream_id = 0xE0, .payload = Counting(0, 20), .pts = 0x1ABCDEF01ull});
  // The PTS has only its top bit, bit 32, set and the DTS has all the bits below it, so a time
  // stamp cut to 32 bits would not pass.
  mixed.Packet({.stream_id = 0xC0, .payload = Counting(1, 17), .pts = 0x100000000ull, .dts = 0x0FFFFFFFFull});
  mixed.Plain(0xBE, std::vector<u8>(11, 0xFF));
  mixed.Pack(0x2, 0x3);
  mixed.SystemHeader({0xE0, 0xC0, 0xBD, 0xBF});
  mixed.Packet({.stream_id = 0xBD, .payload = {0x80, 0x01, 0x02, 0x03, 0x44, 0x55}});
  mixed.Packet({.stream_id = 0xBD, .payload = {0x20, 0x01, 0x02, 0x03, 0x44}});
  mixed.Packet({.stream_id = 0xE0, .payload = Counting(9, 33)});
  mixed.End();
  ProgramStream fields;  // every optional field of the PES header
  fields.Pack(0x0, 0x0);
  // The two time stamps have complementary alternating bits that together make 0x1FFFFFFFF, so a
  // bit taken from the wrong place or the wrong stamp changes the value. The other fields and the
  // stuffing move the payload away from the fixed header, so its start depends on the header
  // length.
  fields.Packet({.stream_id = 0xE0,
                 .payload = Counting(3, 25),
                 .pts = 0x155555555ull,
                 .dts = 0x0AAAAAAAAull,
                 .escr = true,
                 .es_rate = true,
                 .dsm_trick = true,
                 .copy_info = true,
                 .crc = true,
                 .private_data = true,
                 .sequence_counter = true,
                 .buffer = true,
                 .extension2_bytes = 3,
                 .with_extension2 = true,
                 .stuffing = 5});
  fields.Packet({.stream_id = 0xE1, .payload = Counting(7, 8), .pts = 0x1ull, .es_rate = true, .crc = true});
  // Optional data without any time stamp: the payload still has to be found behind the field and
  // the two stuffing bytes, with PTS and DTS left at all ones.
  fields.Packet({.stream_id = 0xE0, .payload = Counting(8, 8), .dsm_trick = true, .stuffing = 2});
  fields.End();
  // clang-format off
  const Case cases[] = {
      {"the second packet cut three bytes short", two, static_cast<u32>(end - 3), {kVideo}, {}},
      {"the second packet declined", two, static_cast<u32>(two.size()), {kVideo}, {2}},
      {"the first packet declined", two, static_cast<u32>(two.size()), {kVideo}, {1}},
      {"no data", two, 0, {kVideo}, {}},
      {"the data ends inside the pack header", two, 6, {kVideo}, {}},
      {"packs, stuffing, padding and private streams", mixed.bytes(), static_cast<u32>(mixed.bytes().size()),
       {kVideo, kAudio, kPrivate80}, {}},
      {"... with a default entry", mixed.bytes(), static_cast<u32>(mixed.bytes().size()),
       {kVideo, kDefault, kPrivate80}, {}},
      {"... with only a default entry", mixed.bytes(), static_cast<u32>(mixed.bytes().size()), {kDefault}, {}},
      {"... declining the audio packet", mixed.bytes(), static_cast<u32>(mixed.bytes().size()), {kVideo, kAudio}, {2}},
      {"every optional header field", fields.bytes(), static_cast<u32>(fields.bytes().size()), {kVideo}, {}},
      {"... the second stream of the video type", fields.bytes(), static_cast<u32>(fields.bytes().size()),
       {{0xE100000000ull, 0xFF00000000ull, 0xE1}, kVideo}, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ExpectAsReference(k.stream, k.size, k.entries, k.declined);
  }
}

TEST(Demultiplexer, APrivateStreamOnePacketCarriesItsFirstFourPayloadBytesInItsKey) {
  ProgramStream ps;
  ps.Pack(0x10, 0);
  const size_t packet = ps.Packet({.stream_id = 0xBD, .payload = {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}});
  ps.End();
  // Only an entry of the whole key matches: the four bytes are in bits 0-31.
  const DemuxRun run =
      Demux(ps.bytes(), static_cast<u32>(ps.bytes().size()), {{0xBD80112233ull, 0xFFFFFFFFFFull, 0x42}});
  ASSERT_EQ(run.deliveries.size(), 1u);
  EXPECT_EQ(run.deliveries[0].packet, kRing + packet);
  EXPECT_EQ(run.deliveries[0].payload, kRing + packet + 9) << "the payload starts at the 0x80 byte";
  EXPECT_EQ(run.deliveries[0].length, 7) << "the four key bytes are part of the payload";
  // The packet follows the 14-byte pack header, so the count is 14 + 9 + 7 = 30, up to the end
  // code.
  EXPECT_EQ(run.result, packet + 9 + 7);
}

TEST(Demultiplexer, TheEndCodeStaysUnconsumedSoTheNextCallFromItFinishesNothing) {
  size_t end = 0;
  const std::vector<u8> two = TwoVideoPackets(&end);
  EXPECT_EQ(Demux(two, static_cast<u32>(two.size()), {kVideo}).result, end);
  // The remaining data begins with the end code itself, so a call that consumed it would return
  // more than 0.
  const std::vector<u8> rest(two.begin() + static_cast<long>(end), two.end());
  const DemuxRun again = Demux(rest, static_cast<u32>(rest.size()), {kVideo});
  EXPECT_EQ(again.result, 0u);
  EXPECT_TRUE(again.deliveries.empty());
}

TEST(Demultiplexer, ADeclinedPacketComesAgainOnTheNextCallFromTheCountReturned) {
  const std::vector<u8> two = TwoVideoPackets();
  const DemuxRun first = Demux(two, static_cast<u32>(two.size()), {kVideo}, {2});
  ASSERT_EQ(first.deliveries.size(), 2u);
  // The count returned stops at the start of the declined packet, 81 in this stream, so the rest
  // opens with a PES packet and has no pack header before it. The demultiplexer has to accept that
  // for a caller to be able to resume.
  const std::vector<u8> rest(two.begin() + first.result, two.end());
  const DemuxRun second = Demux(rest, static_cast<u32>(rest.size()), {kVideo});
  ASSERT_EQ(second.deliveries.size(), 1u);
  EXPECT_EQ(second.deliveries[0].packet, kRing) << "the declined packet, first in the data now";
  EXPECT_EQ(second.deliveries[0].length, first.deliveries[1].length);
}

TEST(Demultiplexer, PacketsSplitAtTheRingsEndAreReadAcrossItAndGivenRingAddresses) {
  ProgramStream ps;
  ps.Pack(0x777, 0x5);
  ps.Packet({.stream_id = 0xE0, .payload = Counting(0x40, 100), .pts = 0x12345ull});
  ps.Packet({.stream_id = 0xC0, .payload = Counting(0x50, 60), .pts = 0x23456ull});
  ps.Packet({.stream_id = 0xE0, .payload = Counting(0x60, 90), .pts = 0x34567ull, .dts = 0x34000ull});
  ps.End();
  const std::vector<u8>& stream = ps.bytes();
  constexpr u32 kRingSize = 0x200;
  // The stream takes 14 + 114 + 74 + 109 + 4 = 315 bytes. It has to fit into the 512 of the ring,
  // or its tail would overwrite its beginning.
  ASSERT_LT(stream.size(), kRingSize);
  // Starts that split the first packet's header, its time stamp, a payload and a start code.
  for (const u32 at : {kRingSize - 20, kRingSize - 28, kRingSize - 130, kRingSize - 131, kRingSize - 1}) {
    // A start of kRingSize - n leaves n bytes before the wrap. With 20, the cut is 6 bytes into
    // the packet at 14; with 130, it is 2 bytes into the start code of the second packet, at 14 +
    // 9 + 5 + 100 = 128; with 1, it follows the very first byte.
    SCOPED_TRACE("from ring offset " + std::to_string(at));
    ExpectAsReference(stream, static_cast<u32>(stream.size()), {kVideo, kAudio}, {}, kRingSize, at);
  }
}

TEST(Demultiplexer, APackHeaderFieldInTheExtensionIsReportedAndItsPacketDeliversNothing) {
  ProgramStream ps;
  ps.Pack(0x10, 0);
  // The lambda appends the first packet too, so that the offset it returns is that of the packet
  // with the pack field: 14 + 9 + 16 = 39.
  const size_t second = [&] {
    ps.Packet({.stream_id = 0xE0, .payload = Counting(0, 16)});
    return ps.Packet({.stream_id = 0xE0, .payload = Counting(0, 16), .pack_field = true});
  }();
  ps.Packet({.stream_id = 0xE0, .payload = Counting(0, 16)});
  ps.End();
  const DemuxRun run = Demux(ps.bytes(), static_cast<u32>(ps.bytes().size()), {kVideo});
  EXPECT_EQ(run.reports, (std::vector<u32>{kPackHeaderField}));
  // The checks leave open whether the third packet is delivered. They require only that the first
  // one is and that nothing comes from the second.
  ASSERT_GE(run.deliveries.size(), 1u);
  for (const Delivery& d : run.deliveries) EXPECT_NE(d.packet, kRing + second) << "nothing from that packet";
  EXPECT_EQ(run.deliveries[0].packet, kRing + 14);
  EXPECT_GE(run.result, second) << "the first packet is counted";
}

TEST(Demultiplexer, ThePlainBufferFormHasNoRingEndWithinReach) {
  GuestTable table;
  UseRows(table, {kDemuxPlain});
  StandIns stand_ins;
  // The demultiplexer itself is replaced here, so what is tested is just the arguments passed on
  // and the result handed back.
  stand_ins.Add(game::kDemux, StandIns::Returns(123));
  Context ctx = NewGuestContext();
  // The last two values are junk in the registers for ring base and ring size; they must be
  // overwritten and not passed through.
  SetArgs(ctx, {kRecord, 0x00700000, 500, 0x5555, 0x6666});
  EXPECT_EQ(CallGuest(ctx, kDemuxPlain, Returns::kWord).v0, 123u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kDemux}));
  const RecordedCall& call = stand_ins.Calls(game::kDemux)[0];
  EXPECT_EQ(call.Arg(0), kRecord);
  EXPECT_EQ(call.Arg(1), 0x00700000u);
  EXPECT_EQ(call.Arg(2), 500u);
  EXPECT_EQ(call.Arg(3), 0u);
  // A base of 0 with the largest possible size puts the ring's end beyond any address the data can
  // reach, so the reads never wrap.
  EXPECT_EQ(call.Arg(4), ~0ull);
}

}  // namespace
}  // namespace zo2zori::testing
