// The formatters of categories 0 to 12 at their interface, with recording stand-ins for the
// formatted print, the string copy, the name lookup and the object float: the calls of each body with their return
// addresses and values, the worked cases (flag-selected name offsets and
// absent-value lines, float lines, signed fields, side 1's record), the indexes past the table and
// the budget sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kF = 0x002122E0;

// A formatter, its jump table, its bodies in address order, its category table and record size,
// and t0 (the category table, for categories 10 and 11).
struct Formatter {
  // The guest address of the routine's entry and that of the jump table it reads; LayTable fills
  // the second, so a formatter cannot be called before its table has been laid.
  u32 address, table;
  // The index is the line number, since LayTable stores bodies[k] as table word k. Line expects v0
  // = 0 from the last body and 1 from the others, so an entry added or dropped here also moves
  // that expectation. The last test takes front() as the end of the entry code.
  std::vector<u32> bodies;
  // The record of a side is own + size * side. The category tables lie end to end with two records
  // each: 0x00421C40 + 2 * 192 = 0x00421DC0, where the table of kThree begins. A wrong size would
  // therefore make side 1 read the wrong fields without leaving the data.
  u32 own, size, t0 = 0;
};
const Formatter kZero = {kF, 0x00436130, {0x212328, 0x212338, 0x212344, 0x212350, 0x21235C, 0x212368, 0x212374,
                                          0x2123B4, 0x2123F8, 0x212428, 0x212458, 0x212488, 0x2124E8, 0x21252C,
                                          0x212570, 0x2125A0, 0x2125E0, 0x212628, 0x212680, 0x2126CC, 0x2126E8},
                         game::kPairs, 160};
const Formatter kOne = {0x00212710, 0x00436190, {0x212750, 0x212784, 0x212790, 0x21279C, 0x2127A8, 0x2127B4,
                                                 0x2127C0, 0x2127F0, 0x212820, 0x212850, 0x212880, 0x2128B0,
                                                 0x2128E0, 0x212910, 0x21292C},
                        0x00421AE0, 176};

const Formatter kTwoA = {0x00212950, 0x004361D0, {0x212990, 0x2129B8, 0x2129C4, 0x2129D0, 0x2129DC, 0x2129E8,
                                                  0x2129F4, 0x212A40, 0x212A70, 0x212AA0, 0x212AD0, 0x212AEC},
                         0x00421C40, 192};
const Formatter kTwoB = {0x00212B10, 0x00436200, {0x212B54, 0x212B7C, 0x212B88, 0x212B94, 0x212BA0, 0x212BD0,
                                                  0x212C10, 0x212C50, 0x212CC4, 0x212D08, 0x212D48, 0x212D94,
                                                  0x212DD4, 0x212E14, 0x212EAC, 0x212EFC, 0x212F18},
                         0x00421C40, 192};
const Formatter kTwoC = {0x00212F38, 0x00436250, {0x212F78, 0x212FA0, 0x212FAC, 0x212FB8, 0x212FC4, 0x212FF4,
                                                  0x213024, 0x21305C, 0x21308C, 0x2130BC, 0x213108, 0x213138,
                                                  0x213168, 0x213184},
                         0x00421C40, 192};

const Formatter kThree = {0x00212048, 0x004360F0, {0x212090, 0x2120B8, 0x2120C4, 0x2120D0, 0x2120DC, 0x2120E8,
                                                   0x2120F4, 0x212124, 0x212154, 0x212184, 0x2121B4, 0x2121E8,
                                                   0x212218, 0x21226C, 0x21229C, 0x2122B8},
                          0x00421DC0, 208};
const Formatter kFour = {0x00211EE8, 0x004360D0, {0x211F24, 0x211F58, 0x211F64, 0x211F80, 0x211FB0, 0x211FE0,
                                                  0x212028},
                         0x00421F60, 144};

const Formatter kFive = {0x00211BA0, 0x004360A0, {0x211BE4, 0x211C0C, 0x211C18, 0x211C34, 0x211C64, 0x211CC0,
                                                  0x211D18, 0x211D60, 0x211DC8, 0x211E60, 0x211E90, 0x211EC0},
                         0x00422080, 208};
const Formatter kSix = {0x00211A30, 0x00436080, {0x211A6C, 0x211AA0, 0x211ABC, 0x211AEC, 0x211B1C, 0x211B4C,
                                                 0x211B7C},
                        0x00422220, 144};
const Formatter kSeven = {0x00211918, 0x00436060, {0x211954, 0x211988, 0x211994, 0x2119B0, 0x2119E0, 0x211A10},
                          0x00422340, 144};

const Formatter kEight = {0x002114A8, 0x00436020, {0x2114EC, 0x211514, 0x211550, 0x21155C, 0x211568, 0x2115B0,
                                                   0x2115E8, 0x211628, 0x2116B0, 0x211704, 0x211744, 0x211790,
                                                   0x2117D0, 0x21184C, 0x21188C, 0x2118F4},
                          0x00422460, 144};

// The kNine formatters also share one record layout of 144 bytes at 0x00422580. kNineA needs the
// category record alone; kNineB and kNineC also follow the index at +136 to a part record, so
// their tests must set kPartDataWord first.
const Formatter kNineA = {0x00210B88, 0x00435F80, {0x210BC4, 0x210BEC, 0x210C3C, 0x210C48, 0x210C64, 0x210C94,
                                                   0x210CC4},
                          0x00422580, 144};
const Formatter kNineB = {0x002110B0, 0x00435FE0, {0x2110F0, 0x211118, 0x211134, 0x211140, 0x21114C, 0x21118C,
                                                   0x2111CC, 0x211254, 0x211298, 0x2112D8, 0x211324, 0x2113A0,
                                                   0x2113E0, 0x211420, 0x211484},
                          0x00422580, 144};

const Formatter kNineC = {0x00210CE8, 0x00435FA0, {0x210D28, 0x210D50, 0x210D94, 0x210DA0, 0x210DAC, 0x210DEC,
                                                   0x210E74, 0x210EC8, 0x210F08, 0x210F38, 0x210F68, 0x210FE4,
                                                   0x211024, 0x21108C},
                          0x00422580, 144};

// The kTen formatters fall into two pairs by category table: kTenB and kTenA use 0x004227E0, kTenD
// and kTenC use 0x004226A0. In each, t0 repeats own and stays the base of the table, while a2 gets
// the record of the side under test.
const Formatter kTenB = {0x00210338, 0x00435ED0, {0x210384, 0x2103AC, 0x2103E0, 0x2103EC, 0x210408, 0x210424,
                                                  0x210440, 0x210470, 0x2104A4, 0x2104EC},
                         0x004227E0, 160, 0x004227E0};
// The delay slot 0x210560 and every body; the table's 16 words are the first 16 of these.
const Formatter kTenA = {0x00210518, 0x00435F00, {0x210560, 0x21058C, 0x2105C0, 0x2105CC, 0x2105D8, 0x210618,
                                                  0x210650, 0x210688, 0x210708, 0x210754, 0x21078C, 0x2107D0,
                                                  0x210808, 0x210874, 0x2108AC, 0x21090C},
                         0x004227E0, 160, 0x004227E0};

const Formatter kTenD = {0x00210938, 0x00435F40, {0x210984, 0x2109AC, 0x2109EC, 0x2109F8, 0x210A14, 0x210A3C},
                         0x004226A0, 160, 0x004226A0};
const Formatter kTenC = {0x00210A68, 0x00435F60, {0x210AB4, 0x210ADC, 0x210B1C, 0x210B28, 0x210B44, 0x210B60},
                         0x004226A0, 160, 0x004226A0};

const Formatter kTwelve = {0x0020FEC0, 0x00435E90, {0x20FF00, 0x20FF2C, 0x20FF68, 0x20FF74, 0x20FF80, 0x20FFC8,
                                                    0x210008, 0x210048, 0x2100D0, 0x210124, 0x210164, 0x2101B0,
                                                    0x2101F0, 0x21026C, 0x2102AC, 0x210314},
                           0x00422920, 144};

void LayTable(const Formatter& f = kZero) {
  // Writes exactly bodies.size() words. Some tables touch: the 16 words of kTenA end at 0x00435F00
  // + 64 = 0x00435F40, where the table of kTenD starts, so one entry too many would overwrite the
  // neighbour's first word.
  for (u32 k = 0; k < f.bodies.size(); ++k) Put32(f.table + 4 * k, f.bodies[k]);
}

// The lookup answers 100 + key.
struct Recorder {
  // The entry addresses of the formatters under test. The first two, 0x0020FA68 and 0x0020FC88,
  // have no constant at the top; they are described only inside the last test.
  Rows rows{{0x0020FA68, 0x0020FC88, 0x0020FEC0, 0x00210338, 0x00210518, 0x00210938, 0x00210A68,
             0x00210B88, 0x00210CE8, 0x002110B0, 0x002114A8, 0x00211918, 0x00211A30, 0x00211BA0,
             0x00211EE8, 0x00212048, kF,         0x00212710, 0x00212950, 0x00212B10, 0x00212F38}};
  float object = 0;
  StandIns s;
  Recorder() {
    // Makes the name index depend on the key alone: key 9 answers 109, and a signed byte of -2 in
    // the record then selects name 107. The expected Copy indexes below are written as such sums,
    // so a wrong key and a wrong offset show up as different numbers.
    s.Add(game::kFindName, [](Context& c) { c.gpr[lifted::kV0] = 100 + c.gpr[lifted::kA0]; });
    s.Add(game::kStringCopy);
    s.Add(game::kSprintf);
    // Captures this, so a Recorder has to stay where it was built; a copy would still answer from
    // the first one's object. The float is handed back as its bits in f0, where the guest code
    // expects a float result.
    s.Add(game::kObjectFloat, [this](Context& c) { c.fpr[0] = Bits(object); });
  }
};

// What line k wrote: {callee, ra, a1, a2} of each call, and the lookup's key as a1 of its entry.
struct Seen {
  u32 callee, ra, a1, a2;
  // Lets whole vectors of calls be compared with EXPECT_EQ, which also checks the order and the
  // number of the calls; an unexpected extra call fails as surely as a missing one.
  bool operator==(const Seen&) const = default;
};
// The calls made since the recorder's order held mark calls and its three callees next[] each.
std::vector<Seen> SeenSince(Recorder& rec, size_t mark, size_t next[3]) {
  // Walks the common call order and picks each call's arguments from its callee's own list. The
  // next array holds the first unread position in the lists of lookup, copy and print; it is
  // advanced in place, so a caller must fill it afresh before each guest call.
  std::vector<Seen> seen;
  for (size_t i = mark; i < rec.s.Order().size(); ++i) {
    const u32 callee = rec.s.Order()[i];
    // The object float has no position in next, so its latest call is taken. That holds as long as
    // a run calls it at most once, as the expected lists here do. Its a0, the part record's
    // address, is stored in the a1 field.
    if (callee == game::kObjectFloat) {
      const RecordedCall& call = rec.s.Calls(callee).back();
      seen.push_back({callee, call.Ra(), static_cast<u32>(call.Arg(0)), 0});
      continue;
    }
    const int slot = callee == game::kFindName ? 0 : callee == game::kStringCopy ? 1 : 2;
    const RecordedCall& call = rec.s.Calls(callee)[next[slot]++];
    // The copy and the print must both write to the row text buffer. This is checked here once for
    // all tests, which is why Seen has no field for the destination.
    if (callee != game::kFindName) {
      EXPECT_EQ(call.Arg(0), game::kRowText);
    }
    // The lookup's only operand is its key in a0, and the copy's source is in a1. The value in a2
    // is recorded for the print alone; for the other callees it is set to 0, since what happens to
    // be left in that register is not part of the expectation.
    seen.push_back({callee, call.Ra(), static_cast<u32>(callee == game::kFindName ? call.Arg(0) : call.Arg(1)),
                    static_cast<u32>(callee == game::kSprintf ? call.Arg(2) : 0)});
  }
  return seen;
}

std::vector<Seen> Line(Recorder& rec, u64 line, u32 side = 0, const Formatter& f = kZero) {
  // The order's length and the three list lengths are taken before the call, so that a Recorder
  // used for many lines yields only the calls of this one.
  const size_t mark = rec.s.Order().size();
  size_t next[3] = {rec.s.Calls(game::kFindName).size(), rec.s.Calls(game::kStringCopy).size(),
                    rec.s.Calls(game::kSprintf).size()};
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, side, f.own + f.size * side, game::kRowText, f.t0});
  // Replaces the 0 laid in a0 by the whole 64-bit line number. The tests pass indexes such as 1 <<
  // 63, whose low half is 0, and these must reach the formatter's range check with their upper
  // half intact.
  ctx.gpr[lifted::kA0] = line;
  const GuestResult r = CallGuest(ctx, f.address, Returns::kWord);
  // Only the last body answers 0. An index past the table is expected to answer 1 like an ordinary
  // line, though it makes no call; for ~0 the sum wraps to 0, which equals no table size, so 1 is
  // expected there too.
  EXPECT_EQ(r.v0, line + 1 == f.bodies.size() ? 0u : 1u) << line;
  return SeenSince(rec, mark, next);
}

Seen Find(u32 ra, u32 key) { return {game::kFindName, ra, key, 0}; }
// Names are 44 bytes apart from 0x3FF464: index 107 gives 0x3FF464 + 4708 = 0x4006C8. The product
// is unsigned 32-bit, so an index below zero wraps to an address before the base: -19 gives
// 0x3FF464 - 836 = 0x3FF120.
Seen Copy(u32 ra, u32 index) { return {game::kStringCopy, ra, 0x3FF464 + 44 * index, 0}; }
// The value is what a2 holds at the print, after any widening or conversion: a negative number has
// to be written as its 32-bit pattern, -2 as 0xFFFFFFFE.
Seen Print(u32 ra, u32 value) { return {game::kSprintf, ra, game::kRowNumberFormat, value}; }
// The absent-value line: a print with a format of its own and a fixed text address as its operand.
// The default return address belongs to category 0; the other formatters pass theirs.
Seen Placeholder(u32 ra = 0x00212368) { return {game::kSprintf, ra, 0x00440D00, 0x00440D08}; }

TEST(CategoryZeroFormatter, EveryBodyMakesItsCalls) {
  Recorder rec;
  LayTable();
  // Most fields hold their own offset, so a body that reads the wrong field prints a number that
  // names it. The others are picked for their bits: 0xFE at +40 is -2 as a signed byte (109 - 2 =
  // 107), 0x1A at +140 has low nibble 10 and bit 4 set, and 0x07 at +143 sets the three flags read
  // separately below.
  PutRecord(game::kPairs, {U8(40, 0xFE), U16(114, 114), U16(116, 116), U16(128, 128), U16(130, 130), U16(132, 132),
                     U16(134, 134), U16(136, 136), U16(138, 138), U8(140, 0x1A), U8(141, 0x02), U8(142, 142),
                     U8(143, 0x07), F32(144, 37.9f), U16(152, 152), U16(154, 154), U8(157, 200)});
  const std::vector<std::vector<Seen>> want = {
      {Find(0x2122F0, 9), Copy(0x2122F8, 107)},
      {Print(0x212300, 114)},
      {Print(0x212300, 116)},
      {Print(0x212300, 128)},
      {Print(0x212300, 130)},
      {Print(0x212300, 132)},
      {Find(0x212308, 10), Copy(0x212310, 110 + 0xA)},
      {Find(0x212318, 11), Copy(0x212310, 111 + 1)},
      {Print(0x212320, 136)},
      {Print(0x212328, 138)},
      {Print(0x212330, 142)},
      {Find(0x212338, 12), Copy(0x212310, 112 + 1)},
      {Find(0x212340, 13), Copy(0x212310, 113 + 1)},
      {Find(0x212348, 13), Copy(0x212310, 113 + 1)},
      {Print(0x212350, 154)},
      {Find(0x212358, 13), Copy(0x212310, 113 + 1)},
      {Print(0x212360, 37)},
      {Find(0x212370, 14), Copy(0x2122F8, 114 + 200)},
      {Print(0x212300, 152)},
      {Print(0x212300, 134)},
      {},
  };
  // Runs one index per body. The closing empty list stands for the last body, which calls nothing;
  // Line checks its result of 0.
  for (u32 line = 0; line < want.size(); ++line) EXPECT_EQ(Line(rec, line), want[line]) << "line " << line;
}

TEST(CategoryZeroFormatter, FlagBitsSelectOffsetsAndPlaceholders) {
  Recorder rec;
  LayTable();
  // Body 0x212488: b = 0x03 gives + 3, 0x02 + 1, 0x01 + 2, 0x00 + 0.
  for (const auto& [b, offset] : std::vector<std::pair<u8, u32>>{{3, 3}, {2, 1}, {1, 2}, {0, 0}, {0xFC, 0}}) {
    Put8(game::kPairs + 141, b);
    EXPECT_EQ(Line(rec, 11).back(), Copy(0x212310, 112 + offset)) << int(b);
  }
  // 0x1F at +140: key 10 + 15, key 11 + 1; 0x0F: key 11 + 0.
  Put8(game::kPairs + 140, 0x1F);
  EXPECT_EQ(Line(rec, 6).back(), Copy(0x212310, 110 + 15));
  EXPECT_EQ(Line(rec, 7).back(), Copy(0x212310, 111 + 1));
  Put8(game::kPairs + 140, 0x0F);
  EXPECT_EQ(Line(rec, 7).back(), Copy(0x212310, 111));
  // Bits 1, 2 and 0 of +143 for the three key-13 names.
  for (u8 flags : {0x00, 0x01, 0x02, 0x04, 0x07}) {
    Put8(game::kPairs + 143, flags);
    EXPECT_EQ(Line(rec, 12).back(), Copy(0x212310, 113 + ((flags >> 1) & 1))) << int(flags);
    EXPECT_EQ(Line(rec, 13).back(), Copy(0x212310, 113 + ((flags >> 2) & 1))) << int(flags);
    EXPECT_EQ(Line(rec, 15).back(), Copy(0x212310, 113 + (flags & 1))) << int(flags);
  }
  // Bit 0 clear: three placeholder lines, and body 0x212628 looks nothing up.
  Put8(game::kPairs + 143, 0x06);
  for (u32 line : {16u, 17u, 18u}) EXPECT_EQ(Line(rec, line), std::vector<Seen>{Placeholder()}) << line;
  // The float line: cvt.w.s of +144.
  Put8(game::kPairs + 143, 0x01);
  for (const auto& [value, printed] : std::vector<std::pair<float, u32>>{
           {37.9f, 37}, {-2.5f, 0xFFFFFFFE}, {3.0e9f, 0x7FFFFFFF}, {-3.0e9f, 0x80000000}}) {
    PutF32(game::kPairs + 144, value);
    EXPECT_EQ(Line(rec, 16), std::vector<Seen>{Print(0x212360, printed)}) << value;
  }
}

TEST(CategoryZeroFormatter, SideOneAndIndexesPastTheTable) {
  Recorder rec;
  LayTable();
  Put16(0x00421AC8, 4321);
  EXPECT_EQ(Line(rec, 8, 1), std::vector<Seen>{Print(0x212320, 4321)});
  PutString(game::kRowText, "previous");
  for (u64 line : {21ull, 22ull, 1ull << 63, ~0ull}) EXPECT_TRUE(Line(rec, line).empty()) << line;
  // No callee ran for these indexes, as the empty lists show, so this check catches a store the
  // formatter itself might make into the row buffer.
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryOneFormatter, EveryBodyMakesItsCalls) {
  Recorder rec;
  LayTable(kOne);
  const u32 t = 0x00421AE0 + 176;  // side 1: 0x421B90
  PutRecord(t, {U8(40, 0xFF), U16(114, 114), U16(116, 116), U16(128, 128), U16(130, 130), U16(132, 132),
                U16(134, 134), U16(136, 136), U8(140, 140), U16(142, 142), U16(144, 144), U16(156, 0xFFF6),
                U8(161, 0xFF), U16(162, 0xFFF6)});
  const std::vector<std::vector<Seen>> want = {
      {Find(0x212720, 9), Copy(0x212728, 108)},
      {Print(0x212730, 114)},
      {Print(0x212730, 116)},
      {Print(0x212730, 128)},
      {Print(0x212730, 130)},
      {Print(0x212730, 132)},
      {Print(0x212738, 136)},
      {Print(0x212740, 255)},
      {Print(0x212748, 0xFFFFFFF6)},
      {Print(0x212750, 140)},
      {Print(0x212758, 142)},
      {Print(0x212760, 144)},
      {Print(0x212768, 65526)},
      {Print(0x212730, 134)},
      {},
  };
  for (u32 line = 0; line < want.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kOne), want[line]) << "line " << line;
  // Ties the offsets to absolute addresses: 0x00421C18 is 0x00421B90 + 136 and 0x00421C32 is
  // 0x00421B90 + 162. It also shows that formatting left the record as it was laid.
  EXPECT_EQ(Get16(0x00421C18), 136);
  EXPECT_EQ(Get16(0x00421C32), 0xFFF6);
  PutString(game::kRowText, "previous");
  for (u64 line : {15ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kOne).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryTwoFormatters, EveryBodyMakesItsCalls) {
  Recorder rec;
  LayTable(kTwoA);
  LayTable(kTwoC);
  const u32 t = 0x00421C40 + 192;  // side 1
  // One record serves both formatters here. 65535 at +130 must print unsigned in kTwoA; 99.9 at
  // +188 must print as 99 in kTwoC, which does not print +130 at all.
  PutRecord(t, {U8(40, 0xFE), U16(114, 114), U16(116, 116), U16(128, 128), U16(130, 65535), U16(132, 132),
                U16(134, 134), U8(137, 0xFF), U16(138, 138), U16(142, 142), U16(144, 144), U16(158, 158),
                U16(160, 160), U16(166, 166), U16(168, 168), F32(188, 99.9f)});
  const std::vector<std::vector<Seen>> variant0 = {
      {Find(0x212960, 9), Copy(0x212968, 107)},
      {Print(0x212970, 114)},
      {Print(0x212978, 116)},
      {Print(0x212980, 128)},
      {Print(0x212988, 65535)},
      {Print(0x212990, 132)},
      {Find(0x212998, 13), Copy(0x2129A0, 114)},
      {Print(0x2129A8, 138)},
      {Print(0x2129B0, 142)},
      {Print(0x2129B8, 144)},
      {Print(0x2129C0, 134)},
      {},
  };
  for (u32 line = 0; line < variant0.size(); ++line) {
    EXPECT_EQ(Line(rec, line, 1, kTwoA), variant0[line]) << "line " << line;
  }
  const std::vector<std::vector<Seen>> variant2 = {
      {Find(0x212F48, 9), Copy(0x212F50, 107)},
      {Print(0x212F58, 114)},
      {Print(0x212F60, 116)},
      {Print(0x212F68, 128)},
      {Print(0x212F70, 166)},
      {Print(0x212F78, 160)},
      {Print(0x212F80, 99)},
      {Print(0x212F88, 158)},
      {Print(0x212F90, 168)},
      {Find(0x212F98, 13), Copy(0x212FA0, 114)},
      {Print(0x212FA8, 138)},
      {Print(0x212FB0, 142)},
      {Print(0x212FB8, 134)},
      {},
  };
  for (u32 line = 0; line < variant2.size(); ++line) {
    EXPECT_EQ(Line(rec, line, 1, kTwoC), variant2[line]) << "line " << line;
  }
  // Only bit 0 of +137 counts; the float line converts by the EE's rule.
  Put8(t + 137, 0xFE);
  EXPECT_EQ(Line(rec, 6, 1, kTwoA).back(), Copy(0x2129A0, 113));
  EXPECT_EQ(Line(rec, 9, 1, kTwoC).back(), Copy(0x212FA0, 113));
  // -0.5 becomes plain 0 and -7.9 becomes -7 (0xFFFFFFF9): the fraction is dropped toward zero,
  // not rounded down. 3.0e9 stops at the largest signed word.
  for (const auto& [value, printed] :
       std::vector<std::pair<float, u32>>{{-0.5f, 0}, {3.0e9f, 0x7FFFFFFF}, {-7.9f, 0xFFFFFFF9}}) {
    PutF32(t + 188, value);
    EXPECT_EQ(Line(rec, 6, 1, kTwoC), std::vector<Seen>{Print(0x212F80, printed)}) << value;
  }
  PutString(game::kRowText, "previous");
  for (u64 line : {12ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kTwoA).empty()) << line;
  for (u64 line : {14ull, 19ull, 1ull << 63}) EXPECT_TRUE(Line(rec, line, 1, kTwoC).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryTwoFormatters, VariantOneReadsThePartRecord) {
  Recorder rec;
  LayTable(kTwoB);
  // The part record is found at the base stored in kPartDataWord plus 128 times the index at +156
  // of the category record: index 3 gives 0x01C40000 + 384. Both have to be laid before a line
  // that reads the part.
  const u32 t = 0x00421C40 + 192, parts = 0x01C40000, p = parts + 128 * 3;
  Put32(game::kPartDataWord, parts);
  PutRecord(t, {U8(40, 0xFF), U16(114, 114), U16(116, 116), U16(128, 128), U16(134, 134), U8(137, 0x01),
                U16(156, 3)});
  PutRecord(p, {U16(4, 4), U16(6, 6), U8(8, 200), U8(10, 10), U8(16, 0xF0), U16(24, 0xFFEF), U16(26, 26),
                U16(28, 28)});
  rec.object = -3.7f;
  std::vector<std::vector<Seen>> want = {
      {Find(0x212B20, 9), Copy(0x212B28, 108)},
      {Print(0x212B30, 114)},
      {Print(0x212B38, 116)},
      {Print(0x212B40, 128)},
      {Find(0x212B48, 15), Copy(0x212B50, 115 + 200)},
      {Print(0x212B58, 26)},
      {Print(0x212B60, 4)},
      {Find(0x212B68, 16), Copy(0x212B70, 117)},
      {Placeholder(0x212B80)},
      {Print(0x212B88, 28)},
      {{game::kObjectFloat, 0x212B90, p, 0}, Print(0x212B98, 0xFFFFFFFD)},
      {Print(0x212BA0, 10)},
      {Print(0x212BA8, 0xF0)},
      {Print(0x212BB8, 6)},
      {Find(0x212BC0, 13), Copy(0x212BC8, 114)},
      {Print(0x212BD0, 134)},
      {},
  };
  for (u32 line = 0; line < want.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kTwoB), want[line]) << "line " << line;
  // Bit 4 of the flags set: the name of index + 0, u16 +6, then the absent-value line.
  Put16(p + 24, 0x0010);
  EXPECT_EQ(Line(rec, 7, 1, kTwoB).back(), Copy(0x212B70, 116));
  EXPECT_EQ(Line(rec, 8, 1, kTwoB), std::vector<Seen>{Print(0x212B78, 6)});
  EXPECT_EQ(Line(rec, 13, 1, kTwoB), std::vector<Seen>{Placeholder(0x212BB0)});
  rec.object = 1.0e10f;
  EXPECT_EQ(Line(rec, 10, 1, kTwoB).back(), Print(0x212B98, 0x7FFFFFFF));
  // A null part record (base 0, index 0): the flag counts as clear, and body 0x212E14 prints the
  // halfword at guest 6.
  Put32(game::kPartDataWord, 0);
  Put16(t + 156, 0);
  Put16(6, 0x0606);
  EXPECT_EQ(Line(rec, 7, 1, kTwoB).back(), Copy(0x212B70, 117));
  EXPECT_EQ(Line(rec, 8, 1, kTwoB), std::vector<Seen>{Placeholder(0x212B80)});
  EXPECT_EQ(Line(rec, 13, 1, kTwoB), std::vector<Seen>{Print(0x212BB8, 0x0606)});
  PutString(game::kRowText, "previous");
  for (u64 line : {17ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kTwoB).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryThreeFormatter, EveryBodyMakesItsCalls) {
  Recorder rec;
  LayTable(kThree);
  const u32 t = 0x00421DC0 + 208;  // side 1: 0x421E90
  PutRecord(t, {U8(40, 0xFF), U16(114, 114), U16(116, 116), U16(128, 128), U16(130, 130), U16(132, 132),
                U16(134, 134), U8(136, 5), U16(138, 138), U16(140, 140), U16(142, 142), U16(144, 144),
                U16(146, 146), U16(150, 150), U16(158, 0xFFFF)});
  const std::vector<std::vector<Seen>> want = {
      {Find(0x212058, 9), Copy(0x212264, 108)},
      {Print(0x2122AC, 114)},
      {Print(0x2122AC, 116)},
      {Print(0x2122AC, 128)},
      {Print(0x2122AC, 130)},
      {Print(0x2122AC, 132)},
      {Print(0x212060, 138)},
      {Print(0x212068, 140)},
      {Print(0x212070, 144)},
      {Print(0x212078, 146)},
      {Print(0x212080, 262140)},
      {Print(0x212088, 150)},
      {Find(0x212090, 13), Copy(0x212264, 114)},
      {Print(0x212098, 142)},
      {Print(0x2122AC, 134)},
      {},
  };
  for (u32 line = 0; line < want.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kThree), want[line]) << "line " << line;
  // The byte at +136 selects the second name for 0, 1, 2, 5 and 255 and the first for 3 and 4
  // alone. The neighbours 2 and 5 mark both edges of that range, and 255 shows that large bytes
  // stay outside it.
  for (const auto& [b, offset] :
       std::vector<std::pair<u8, u32>>{{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 1}, {255, 1}}) {
    Put8(t + 136, b);
    EXPECT_EQ(Line(rec, 12, 1, kThree).back(), Copy(0x212264, 113 + offset)) << int(b);
  }
  PutString(game::kRowText, "previous");
  for (u64 line : {16ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kThree).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryFourFormatter, EveryBodyMakesItsCalls) {
  Recorder rec;
  LayTable(kFour);
  const u32 t = 0x00421F60 + 144;
  PutRecord(t, {U8(40, 0xFF), U16(114, 114), U16(116, 116), U16(128, 128), U16(130, 7)});
  const std::vector<std::vector<Seen>> want = {
      {Find(0x211EF8, 9), Copy(0x211F00, 108)},
      {Print(0x211F74, 114)},
      {Print(0x211F74, 116)},
      {Print(0x211F08, 128)},
      {Print(0x211F10, 7)},
      {Print(0x211F18, 548742)},
      {},
  };
  for (u32 line = 0; line < want.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kFour), want[line]) << "line " << line;
}

TEST(CategoryFiveToSevenFormatters, EveryBodyMakesItsCalls) {
  Recorder rec;
  LayTable(kFive);
  LayTable(kSix);
  LayTable(kSeven);
  const u32 five = 0x00422080 + 208, six = 0x00422220 + 144, seven = 0x00422340 + 144;
  PutRecord(five, {U8(40, 0x02), U16(114, 114), U16(116, 116), U8(128, 200), U8(129, 0), U8(130, 130), U8(131, 131),
                   U8(132, 132)});
  // Four groups of 16 bytes fill +144 to +207, the end of the 208-byte record. The floats 1 to 4
  // average 2.5 and print as 2; 0xFFFB is -5 and -5 / 4 prints as -1; the 6 at +4 and the 9 at +6
  // give 10 * (6 / 4) + 4 * (9 / 4) = 10 + 8 = 18.
  for (u32 k = 0; k < 4; ++k) {
    PutRecord(five + 144 + 16 * k, {F32(0, 1.0f + k), U16(4, k == 0 ? 6 : 0), U16(6, k == 3 ? 9 : 0),
                                    U16(12, k == 1 ? 0xFFFB : 0)});
  }
  const std::vector<std::vector<Seen>> want5 = {
      {Find(0x211BB0, 9), Copy(0x211D58, 111)},
      {Print(0x211C28, 114)},
      {Print(0x211C28, 116)},
      {Print(0x211BB8, 130)},
      {Print(0x211BC0, 0xFFFFFFFF)},
      {{game::kSprintf, 0x211BC8, 0x00440D00, 0x00440D18}},
      {Find(0x211BD0, 17), Copy(0x211D58, 117 + 200)},
      {Print(0x211BD8, 2)},
      {Print(0x211BE0, 18)},
      {Print(0x211BE8, 132)},
      {Print(0x211BF0, 131)},
      {},
  };
  for (u32 line = 0; line < want5.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kFive), want5[line]) << "line " << line;
  PutRecord(six, {U8(40, 0x02), U16(114, 0xFFFF), U16(128, 128), U16(130, 130), U16(132, 132), U16(134, 134)});
  // clang-format off
  const std::vector<std::vector<Seen>> want6 = {
      {Find(0x211A40, 9), Copy(0x211A48, 111)}, {Print(0x211A50, 65535)}, {Print(0x211A58, 128)},
      {Print(0x211A60, 130)}, {Print(0x211A68, 132)}, {Print(0x211A70, 134)}, {},
  };
  // clang-format on
  for (u32 line = 0; line < want6.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kSix), want6[line]) << "line " << line;
  PutRecord(seven, {U8(40, 0xFF), U16(114, 114), U16(116, 116), U16(128, 128), U16(130, 0xFFFF)});
  // clang-format off
  const std::vector<std::vector<Seen>> want7 = {
      {Find(0x211928, 9), Copy(0x211930, 108)}, {Print(0x211938, 114)}, {Print(0x211938, 116)},
      {Print(0x211940, 128)}, {Print(0x211948, 65535)}, {},
  };
  // clang-format on
  for (u32 line = 0; line < want7.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kSeven), want7[line]) << "line " << line;
  // 0x00422450 is +128 of side 1's record, 0x004223D0 + 128; the check pins the record's absolute
  // place and shows that it was not changed by the runs.
  EXPECT_EQ(Get16(0x00422450), 128);
  PutString(game::kRowText, "previous");
  for (u64 line : {12ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kFive).empty()) << line;
  for (u64 line : {7ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kSix).empty()) << line;
  for (u64 line : {6ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kSeven).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryFiveFormatter, GroupSumsFloatAverageAndText) {
  Recorder rec;
  LayTable(kFive);
  const u32 t = 0x00422080;
  // Writes one halfword into each of the four groups at the same offset, so v must have four
  // elements. Since all four are rewritten, nothing of an earlier case stays in the sum.
  auto groups = [&](u32 offset, std::vector<u16> v) {
    for (u32 k = 0; k < 4; ++k) Put16(t + 144 + 16 * k + offset, v[k]);
  };
  // Group +12 sums 7, -1, -4, -5: 1, 0, -1, -1.
  for (const auto& [v, q] : std::vector<std::pair<std::vector<u16>, u32>>{{{7, 0, 0, 0}, 1},
                                                                          {{0xFFFF, 0, 0, 0}, 0},
                                                                          {{0xFFFE, 0xFFFE, 0, 0}, 0xFFFFFFFF},
                                                                          {{0xFFFB, 0, 0, 0}, 0xFFFFFFFF},
                                                                          {{0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF}, 32767}}) {
    groups(12, v);
    EXPECT_EQ(Line(rec, 4, 0, kFive).back().a2, q);
  }
  // 10 × (A / 4) + 4 × (B / 4), each quotient first.
  groups(4, {3, 3, 0, 0});
  groups(6, {4, 5, 0, 0});
  EXPECT_EQ(Line(rec, 8, 0, kFive).back().a2, 18u);
  // The negative case rounds toward zero in both parts: -5 / 4 = -1 and -1 / 4 = 0, so the result
  // is -10 with nothing from the second sum.
  groups(4, {0xFFFB, 0, 0, 0});
  groups(6, {0xFFFF, 0, 0, 0});
  EXPECT_EQ(Line(rec, 8, 0, kFive).back().a2, static_cast<u32>(-10));
  // The float average.
  for (const auto& [v, q] : std::vector<std::pair<std::vector<float>, u32>>{
           {{1, 2, 3, 4}, 2}, {{-1, -2, -3, -4}, 0xFFFFFFFE}, {{3.0e38f, 3.0e38f, 0, 0}, 0x7FFFFFFF}}) {
    for (u32 k = 0; k < 4; ++k) PutF32(t + 144 + 16 * k, v[k]);
    EXPECT_EQ(Line(rec, 7, 0, kFive).back().a2, q);
  }
  Put32(t + 144, 0x7F800000);  // +infinity, three finite
  EXPECT_EQ(Line(rec, 7, 0, kFive).back().a2, 0x7FFFFFFFu);
  // The text by the byte +129.
  for (const auto& [b, text] : std::vector<std::pair<u8, u32>>{{0, 0x00440D18}, {1, 0x00440D10}, {255, 0x00440D10}}) {
    Put8(t + 129, b);
    EXPECT_EQ(Line(rec, 5, 0, kFive), (std::vector<Seen>{{game::kSprintf, 0x211BC8, 0x00440D00, text}})) << int(b);
  }
}

TEST(CategoryEightFormatter, EveryBodyMakesItsCalls) {
  Recorder rec;
  LayTable(kEight);
  const u32 t = 0x00422460 + 144, parts = 0x01C40000, p = parts + 128 * 2;
  Put32(game::kPartDataWord, parts);
  // The halfword at +132 is the part index, so p lies two records of 128 bytes past the base. The
  // 3 at +130 is the offset for key 7: 107 + 3 = 110.
  PutRecord(t, {U8(40, 0xFF), U16(114, 114), U16(116, 116), U16(130, 3), U16(132, 2)});
  PutRecord(p, {U16(4, 4), U16(6, 6), U8(8, 8), U8(10, 10), U8(16, 16), U8(17, 0), U16(24, 0x0010), U16(26, 0),
                U16(28, 28)});
  rec.object = -1.0e10f;
  const std::vector<std::vector<Seen>> want = {
      {Find(0x2114B8, 9), Copy(0x2114C0, 108)},
      {Find(0x2114C8, 7), Copy(0x2114D0, 110)},
      {Print(0x2114D8, 114)},
      {Print(0x2114E0, 116)},
      {Find(0x2114E8, 15), Copy(0x2114F0, 123)},
      {Placeholder(0x211500)},
      {Print(0x211508, 4)},
      {Find(0x211510, 16), Copy(0x211518, 116)},
      {Print(0x211520, 6)},
      {Print(0x211530, 28)},
      {{game::kObjectFloat, 0x211538, p, 0}, Print(0x2114D8, 0x80000000)},
      {Print(0x211540, 10)},
      {Placeholder(0x211548)},
      {Print(0x211558, 16)},
      {Placeholder(0x211568)},
      {},
  };
  for (u32 line = 0; line < want.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kEight), want[line]) << "line " << line;
  // The flag clear: index + 1, the absent-value line, u16 +6; the zero-tested fields set.
  PutRecord(p, {U16(24, 0xFFEF), U16(26, 0xFFFF), U8(17, 0xFF)});
  EXPECT_EQ(Line(rec, 7, 1, kEight).back(), Copy(0x211518, 117));
  EXPECT_EQ(Line(rec, 8, 1, kEight), std::vector<Seen>{Placeholder(0x211528)});
  EXPECT_EQ(Line(rec, 12, 1, kEight), std::vector<Seen>{Print(0x211550, 6)});
  EXPECT_EQ(Line(rec, 5, 1, kEight), std::vector<Seen>{Print(0x2114F8, 65535)});
  EXPECT_EQ(Line(rec, 14, 1, kEight), std::vector<Seen>{Print(0x211560, 255)});
  rec.object = -3.7f;
  EXPECT_EQ(Line(rec, 10, 1, kEight).back(), Print(0x2114D8, 0xFFFFFFFD));
  // A null part record: the flag counts as clear; body 0x2117D0 reads the halfword at guest 6.
  Put32(game::kPartDataWord, 0);
  Put16(t + 132, 0);
  Put16(6, 0x0606);
  EXPECT_EQ(Line(rec, 12, 1, kEight), std::vector<Seen>{Print(0x211550, 0x0606)});
  EXPECT_EQ(Line(rec, 8, 1, kEight), std::vector<Seen>{Placeholder(0x211528)});
  PutString(game::kRowText, "previous");
  for (u64 line : {16ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kEight).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryNineFormatters, EveryBodyMakesItsCalls) {
  Recorder rec;
  LayTable(kNineA);
  LayTable(kNineB);
  const u32 t = 0x00422580 + 144, parts = 0x01C40000, p = parts + 128;
  Put32(game::kPartDataWord, parts);
  // 0x8000 at +114 must print as 32768 and 0xFFFF at +132 as 65535, both unsigned. The 1 at +136
  // is the part index, used by kNineB and matching p = parts + 128.
  PutRecord(t, {U8(40, 0xFF), U16(114, 0x8000), U16(116, 116), U8(128, 0x80), U16(130, 130), U16(132, 0xFFFF),
                U16(136, 1)});
  PutRecord(p, {U16(4, 4), U16(6, 6), U8(12, 12), U8(16, 16), U8(17, 17), U16(24, 0xFFFF), U16(26, 26), U16(28, 28)});
  // clang-format off
  const std::vector<std::vector<Seen>> variant01 = {
      {Find(0x210B98, 9), Copy(0x210C34, 108)}, {Find(0x210BA0, 7), Copy(0x210C34, 107 + 40)},
      {Print(0x210C5C, 32768)},                 {Print(0x210C5C, 116)},
      {Print(0x210BA8, 130)},                   {Print(0x210BB0, 65535)},
      {},
  };
  // clang-format on
  for (u32 line = 0; line < variant01.size(); ++line) {
    EXPECT_EQ(Line(rec, line, 1, kNineA), variant01[line]) << "line " << line;
  }
  Put8(t + 128, 0);
  EXPECT_EQ(Line(rec, 1, 1, kNineA).back(), Copy(0x210C34, 107 + 39));
  rec.object = 2.9f;
  const std::vector<std::vector<Seen>> variant2 = {
      {Find(0x2110C0, 9), Copy(0x21124C, 108)},
      {Find(0x2110C8, 7), Copy(0x21124C, 107 + 41)},
      {Print(0x211458, 32768)},
      {Print(0x211458, 116)},
      {Print(0x2110D0, 26)},
      {Print(0x2110D8, 4)},
      {Find(0x2110E0, 16), Copy(0x21124C, 116)},
      {Print(0x211458, 6)},
      {Print(0x2110E8, 28)},
      {{game::kObjectFloat, 0x2110F0, p, 0}, Print(0x2110F8, 2)},
      {Placeholder(0x21146C)},
      {Print(0x211108, 12)},
      {Print(0x211110, 16)},
      {Print(0x211458, 17)},
      {},
  };
  for (u32 line = 0; line < variant2.size(); ++line) {
    EXPECT_EQ(Line(rec, line, 1, kNineB), variant2[line]) << "line " << line;
  }
  // The flag clear, the byte +17 zero, the float's edge values.
  PutRecord(p, {U16(24, 0xFFEF), U8(17, 0)});
  EXPECT_EQ(Line(rec, 6, 1, kNineB).back(), Copy(0x21124C, 117));
  EXPECT_EQ(Line(rec, 7, 1, kNineB), std::vector<Seen>{Placeholder(0x21146C)});
  EXPECT_EQ(Line(rec, 10, 1, kNineB), std::vector<Seen>{Print(0x211100, 6)});
  EXPECT_EQ(Line(rec, 13, 1, kNineB), std::vector<Seen>{Placeholder(0x21146C)});
  for (const auto& [value, printed] : std::vector<std::pair<float, u32>>{
           {-2.9f, 0xFFFFFFFE}, {3.0e9f, 0x7FFFFFFF}, {-3.0e9f, 0x80000000}, {Float(1), 0}}) {
    rec.object = value;
    EXPECT_EQ(Line(rec, 9, 1, kNineB).back(), Print(0x2110F8, printed)) << value;
  }
  // The side's own record gives the part index whatever a2 holds; a null part record.
  Put32(game::kPartDataWord, 0);
  Put16(t + 136, 0);
  Put16(6, 0x0606);
  EXPECT_EQ(Line(rec, 6, 1, kNineB).back(), Copy(0x21124C, 117));
  EXPECT_EQ(Line(rec, 7, 1, kNineB), std::vector<Seen>{Placeholder(0x21146C)});
  EXPECT_EQ(Line(rec, 10, 1, kNineB), std::vector<Seen>{Print(0x211100, 0x0606)});
  PutString(game::kRowText, "previous");
  for (u64 line : {7ull, 19ull, 1ull << 63}) EXPECT_TRUE(Line(rec, line, 1, kNineA).empty()) << line;
  for (u64 line : {15ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kNineB).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryNineFormatters, VariantsThreeAndFour) {
  Recorder rec;
  LayTable(kNineC);
  const u32 t = 0x00422580 + 144, parts = 0x01C40000, p = parts + 128 * 3;
  Put32(game::kPartDataWord, parts);
  PutRecord(t, {U8(40, 0xFF), U16(114, 114), U16(116, 116), U8(128, 3), U16(136, 3), U8(138, 0xFE), U16(142, 0xFFFF)});
  PutRecord(p, {U16(4, 4), U16(6, 6), U8(16, 16), U8(17, 0), U16(24, 0x0010), U16(28, 28)});
  const std::vector<std::vector<Seen>> want = {
      {Find(0x210CF8, 9), Copy(0x210E6C, 108)},
      {Find(0x210D00, 7), Copy(0x210E6C, 107 + 42)},
      {Print(0x210EBC, 114)},
      {Print(0x210EBC, 116)},
      {Print(0x210D08, 4)},
      {Find(0x210D10, 16), Copy(0x210E6C, 116)},
      {Print(0x210EBC, 6)},
      {Print(0x210D18, 28)},
      {Print(0x210D20, 0xFFFFFFFF)},
      {Print(0x210D28, 0xFE)},
      {Placeholder(0x211074)},
      {Print(0x210D38, 16)},
      {Placeholder(0x211074)},
      {},
  };
  for (u32 line = 0; line < want.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kNineC), want[line]) << "line " << line;
  // Only the value 3 selects offset 42; 4, 0 and 255 all give 43. It is a test for equality, not
  // for a range or for the byte being set.
  for (const auto& [b, offset] : std::vector<std::pair<u8, u32>>{{3, 42}, {4, 43}, {0, 43}, {0xFF, 43}}) {
    Put8(t + 128, b);
    EXPECT_EQ(Line(rec, 1, 1, kNineC).back(), Copy(0x210E6C, 107 + offset)) << int(b);
  }
  // The two ends of the signed halfword: 0x8000 must widen to 0xFFFF8000, and 0x7FFF must stay as
  // it is.
  for (const auto& [h, v] : std::vector<std::pair<u16, u32>>{{0x8000, 0xFFFF8000}, {0x7FFF, 0x7FFF}}) {
    Put16(t + 142, h);
    EXPECT_EQ(Line(rec, 8, 1, kNineC).back(), Print(0x210D20, v));
  }
  PutRecord(p, {U16(24, 0xFFEF), U8(17, 9)});
  EXPECT_EQ(Line(rec, 5, 1, kNineC).back(), Copy(0x210E6C, 117));
  EXPECT_EQ(Line(rec, 6, 1, kNineC), std::vector<Seen>{Placeholder(0x211074)});
  EXPECT_EQ(Line(rec, 10, 1, kNineC), std::vector<Seen>{Print(0x210D30, 6)});
  EXPECT_EQ(Line(rec, 12, 1, kNineC), std::vector<Seen>{Print(0x210D40, 9)});
  Put32(game::kPartDataWord, 0);
  Put16(t + 136, 0);
  Put16(6, 0x0606);
  EXPECT_EQ(Line(rec, 5, 1, kNineC).back(), Copy(0x210E6C, 117));
  EXPECT_EQ(Line(rec, 6, 1, kNineC), std::vector<Seen>{Placeholder(0x211074)});
  EXPECT_EQ(Line(rec, 10, 1, kNineC), std::vector<Seen>{Print(0x210D30, 0x0606)});
  PutString(game::kRowText, "previous");
  for (u64 line : {14ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kNineC).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryTenAndElevenFormatters, VariantOne) {
  Recorder rec;
  LayTable(kTenB);
  const u32 r = 0x004227E0 + 160;  // t0 = the category-11 table, side 1: 0x422880
  PutRecord(r, {U8(40, 0xFF), U16(114, 114), U16(116, 116), U16(130, 0xFFFF), F32(144, -2.9f), U8(156, 0x1C),
                U8(157, 255)});
  const std::vector<std::vector<Seen>> want = {
      {Find(0x210348, 9), Copy(0x2104E4, 108)},
      {Find(0x210350, 7), Copy(0x2104E4, 107 + 65535)},
      {Print(0x210400, 114)},
      {Print(0x210400, 116)},
      {Find(0x2104C4, 13), Copy(0x2104E4, 114)},
      {Find(0x2104C4, 13), Copy(0x2104E4, 114)},
      {Print(0x210358, 0xFFFFFFFE)},
      {Find(0x210360, 14), Copy(0x2104E4, 114 + 255)},
      {Find(0x2104C4, 13), Copy(0x2104E4, 114)},
      {},
  };
  for (u32 line = 0; line < want.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kTenB), want[line]) << "line " << line;
  Put8(r + 156, 0xE3);
  for (u32 line : {4u, 5u, 8u}) EXPECT_EQ(Line(rec, line, 1, kTenB).back(), Copy(0x2104E4, 113)) << line;
  Put8(r + 156, 0x10);
  EXPECT_EQ(Line(rec, 4, 1, kTenB).back(), Copy(0x2104E4, 114));
  EXPECT_EQ(Line(rec, 5, 1, kTenB).back(), Copy(0x2104E4, 113));
  for (const auto& [value, printed] :
       std::vector<std::pair<float, u32>>{{2.9f, 2}, {3.0e9f, 0x7FFFFFFF}, {-3.0e9f, 0x80000000}}) {
    PutF32(r + 144, value);
    EXPECT_EQ(Line(rec, 6, 1, kTenB).back(), Print(0x210358, printed)) << value;
  }
  PutString(game::kRowText, "previous");
  for (u64 line : {10ull, 19ull, 1ull << 63}) EXPECT_TRUE(Line(rec, line, 1, kTenB).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryTenAndElevenFormatters, VariantsTwoToFour) {
  Recorder rec;
  LayTable(kTenD);
  LayTable(kTenC);
  const u32 r = 0x004226A0 + 160;  // t0 = the category-10 table, side 1
  // 0x80 at +40 is -128, so the name index is 109 - 128 = -19 and the copy's source lies before
  // the first name. 0x8000 at +134 must print sign-extended in kTenD, while 0xFFFF at +114 prints
  // as 65535.
  PutRecord(r, {U8(40, 0x80), U16(114, 0xFFFF), U16(116, 116), U16(130, 0xFFFF), U16(134, 0x8000)});
  // clang-format off
  const std::vector<std::vector<Seen>> four = {
      {Find(0x210948, 9), Copy(0x2109E4, 100 + 9 - 128)}, {Find(0x210950, 7), Copy(0x2109E4, 107 + 65535)},
      {Print(0x210A0C, 65535)}, {Print(0x210A0C, 116)}, {Print(0x210958, 0xFFFF8000)}, {},
  };
  // clang-format on
  for (u32 line = 0; line < four.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kTenD), four[line]) << "line " << line;
  Put16(r + 134, 0xFFFF);
  EXPECT_EQ(Line(rec, 4, 1, kTenD).back(), Print(0x210958, 0xFFFFFFFF));
  // clang-format off
  const std::vector<std::vector<Seen>> two = {
      {Find(0x210A78, 9), Copy(0x210B14, 100 + 9 - 128)}, {Find(0x210A80, 7), Copy(0x210B14, 107 + 65535)},
      {Print(0x210B3C, 65535)}, {Print(0x210B3C, 116)}, {Print(0x210A88, 999)}, {},
  };
  // clang-format on
  for (u32 line = 0; line < two.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kTenC), two[line]) << "line " << line;
  EXPECT_EQ(Line(rec, 4, 0, kTenC).back(), Print(0x210A88, 999));
  PutString(game::kRowText, "previous");
  for (u64 line : {6ull, 19ull, 1ull << 63}) {
    EXPECT_TRUE(Line(rec, line, 1, kTenD).empty()) << line;
    EXPECT_TRUE(Line(rec, line, 1, kTenC).empty()) << line;
  }
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryTenAndElevenFormatters, VariantZero) {
  Recorder rec;
  LayTable(kTenA);
  const u32 s = 0x004227E0 + 160, parts = 0x01C40000, p = parts + 128 * 2;
  Put32(game::kPartDataWord, parts);
  // The record of side 1 carries the part index 2 at +132, which matches p, and the key-7 offset 3
  // at +130. Line's t0 still points at side 0's record, the base of the table.
  PutRecord(s, {U8(40, 0xFF), U16(114, 114), U16(116, 116), U16(130, 3), U16(132, 2)});
  PutRecord(p, {U16(4, 4), U16(6, 6), U8(8, 8), U8(10, 10), U8(16, 16), U8(17, 200), U16(24, 0x0010), U16(26, 26),
                U16(28, 28)});
  rec.object = 1.0e10f;
  const std::vector<std::vector<Seen>> want = {
      {Find(0x210528, 9), Copy(0x210700, 108)},  // through the delay slot
      {Find(0x210530, 7), Copy(0x210700, 110)},
      {Print(0x2107C4, 114)},
      {Print(0x210748, 116)},
      {Find(0x210538, 15), Copy(0x210700, 123)},
      {Print(0x210540, 26)},
      {Print(0x210548, 4)},
      {Find(0x210550, 16), Copy(0x210700, 116)},
      {Print(0x210748, 6)},
      {Print(0x210558, 28)},
      {{game::kObjectFloat, 0x210560, p, 0}, Print(0x2107C4, 0x7FFFFFFF)},
      {Print(0x210568, 10)},
      {Placeholder(0x210588)},
      {Print(0x210578, 16)},
      {Print(0x210580, 200)},
      {},
  };
  for (u32 line = 0; line < want.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kTenA), want[line]) << "line " << line;
  PutRecord(p, {U16(24, 0xFFEF), U8(17, 0)});
  EXPECT_EQ(Line(rec, 7, 1, kTenA).back(), Copy(0x210700, 117));
  EXPECT_EQ(Line(rec, 8, 1, kTenA), std::vector<Seen>{Placeholder(0x210588)});
  EXPECT_EQ(Line(rec, 12, 1, kTenA), std::vector<Seen>{Print(0x210570, 6)});
  EXPECT_EQ(Line(rec, 14, 1, kTenA), std::vector<Seen>{Placeholder(0x210588)});
  rec.object = -3.7f;
  EXPECT_EQ(Line(rec, 10, 1, kTenA).back(), Print(0x2107C4, 0xFFFFFFFD));
  Put32(game::kPartDataWord, 0);
  Put16(s + 132, 0);
  Put16(6, 0x0606);
  EXPECT_EQ(Line(rec, 7, 1, kTenA).back(), Copy(0x210700, 117));
  EXPECT_EQ(Line(rec, 8, 1, kTenA), std::vector<Seen>{Placeholder(0x210588)});
  EXPECT_EQ(Line(rec, 12, 1, kTenA), std::vector<Seen>{Print(0x210570, 0x0606)});
  // The absent-value body, named by a table word of its own.
  Put32(0x00435F00 + 4 * 14, 0x002108EC);
  EXPECT_EQ(Line(rec, 14, 1, kTenA), std::vector<Seen>{Placeholder(0x210588)});
  PutString(game::kRowText, "previous");
  for (u64 line : {16ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kTenA).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryTwelveFormatter, EveryBodyMakesItsCalls) {
  Recorder rec;
  LayTable(kTwelve);
  const u32 s = 0x00422920 + 144, parts = 0x01C40000, p = parts + 128 * 2;  // side 1: 0x4229B0
  Put32(game::kPartDataWord, parts);
  // Same field places as in category 8: the key-7 offset at +130 and the part index at +132, here
  // in the record at 0x004229B0.
  PutRecord(s, {U8(40, 0xFF), U16(114, 114), U16(116, 116), U16(130, 3), U16(132, 2)});
  PutRecord(p, {U16(4, 4), U16(6, 6), U8(8, 8), U8(10, 10), U8(16, 16), U8(17, 0), U16(24, 0x0010), U16(26, 26),
                U16(28, 28)});
  rec.object = -3.7f;
  const std::vector<std::vector<Seen>> want = {
      {Find(0x20FED0, 9), Copy(0x2100C8, 108)},  // through the delay slot
      {Find(0x20FED8, 7), Copy(0x2100C8, 110)},
      {Print(0x2101A4, 114)},
      {Print(0x210118, 116)},
      {Find(0x20FEE0, 15), Copy(0x2100C8, 123)},
      {Print(0x20FEE8, 26)},
      {Print(0x20FEF0, 4)},
      {Find(0x20FEF8, 16), Copy(0x2100C8, 116)},
      {Print(0x210118, 6)},
      {Print(0x20FF00, 28)},
      {{game::kObjectFloat, 0x20FF08, p, 0}, Print(0x2101A4, 0xFFFFFFFD)},
      {Print(0x20FF10, 10)},
      {Placeholder(0x20FF30)},
      {Print(0x20FF20, 16)},
      {Placeholder(0x20FF30)},
      {},
  };
  for (u32 line = 0; line < want.size(); ++line) EXPECT_EQ(Line(rec, line, 1, kTwelve), want[line]) << "line " << line;
  PutRecord(p, {U16(24, 0xFFEF), U8(17, 5)});
  EXPECT_EQ(Line(rec, 7, 1, kTwelve).back(), Copy(0x2100C8, 117));
  EXPECT_EQ(Line(rec, 8, 1, kTwelve), std::vector<Seen>{Placeholder(0x20FF30)});
  EXPECT_EQ(Line(rec, 12, 1, kTwelve), std::vector<Seen>{Print(0x20FF18, 6)});
  EXPECT_EQ(Line(rec, 14, 1, kTwelve), std::vector<Seen>{Print(0x20FF28, 5)});
  rec.object = 1.0e10f;
  EXPECT_EQ(Line(rec, 10, 1, kTwelve).back(), Print(0x2101A4, 0x7FFFFFFF));
  Put32(game::kPartDataWord, 0);
  Put16(s + 132, 0);
  Put16(6, 0x0606);
  EXPECT_EQ(Line(rec, 7, 1, kTwelve).back(), Copy(0x2100C8, 117));
  EXPECT_EQ(Line(rec, 8, 1, kTwelve), std::vector<Seen>{Placeholder(0x20FF30)});
  EXPECT_EQ(Line(rec, 12, 1, kTwelve), std::vector<Seen>{Print(0x20FF18, 0x0606)});
  Put32(0x00435E90 + 4 * 14, 0x002102F4);
  EXPECT_EQ(Line(rec, 14, 1, kTwelve), std::vector<Seen>{Placeholder(0x20FF30)});
  PutString(game::kRowText, "previous");
  for (u64 line : {16ull, 19ull, ~0ull}) EXPECT_TRUE(Line(rec, line, 1, kTwelve).empty()) << line;
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryNineFormatters, VariantTwoKeepsItsRegistersInItsFrame) {
  Recorder rec;
  LayTable(kNineB);
  Put32(game::kPartDataWord, 0x01C40000);
  u64 s0 = 0, s1 = 0, t0 = 0;
  std::vector<u64> frame;
  rec.s.Add(game::kSprintf, [&](Context& c) {
    s0 = c.gpr[lifted::kS0];
    s1 = c.gpr[lifted::kS1];
    t0 = c.gpr[lifted::kT0];
    const u32 sp = static_cast<u32>(c.gpr[lifted::kSp]);
    frame = {Get64(sp), Get64(sp + 16), Get64(sp + 32)};
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {2, 1, 0x01C30000, game::kRowText});
  ctx.gpr[lifted::kS0] = 0x1111;
  ctx.gpr[lifted::kS1] = 0x2222;
  const u64 ra = ctx.gpr[lifted::kRa];
  const GuestResult r = CallGuest(ctx, 0x002110B0, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  // During the call s0 holds the incoming a2, s1 the row text address from a3, and t0 the side
  // from a1. The caller's s0, s1 and return address must sit in the frame at +0, +16 and +32.
  EXPECT_EQ(s0, 0x01C30000u);
  EXPECT_EQ(s1, game::kRowText);
  EXPECT_EQ(t0, 1u);
  EXPECT_EQ(frame, (std::vector<u64>{0x1111, 0x2222, ra}));
  // t0 is not a register the callee has to restore, so the side number is expected to remain there
  // after the return.
  EXPECT_EQ(ctx.gpr[lifted::kT0], 1u);
}

TEST(SecondListFormatterEntries, BudgetSweep) {
  // A formatter, the address just past its code and the lines to sweep. The end is the entry of
  // the routine that follows, 0x00210338 for kTwelve being the entry of kTenB. In the first list
  // 15 is the body that returns 0 and 16 is already past the table.
  struct Sweep {
    const Formatter* f;
    u32 end;
    std::vector<u32> lines;
  };
  for (const Sweep& k :
       {Sweep{&kTwelve, 0x00210338, {0, 2, 3, 8, 10, 12, 14, 15, 16}}, Sweep{&kTenD, 0x00210A68, {0, 1, 2, 4, 5, 6}},
        Sweep{&kTenC, 0x00210B88, {1, 3, 4, 5}}, Sweep{&kTenB, 0x00210518, {0, 2, 4, 6, 9, 10}},
        Sweep{&kTenA, 0x00210938, {0, 1, 3, 4, 8, 10, 14, 15, 16}}, Sweep{&kNineA, 0x00210CE8, {0, 1, 2, 4, 6, 7}},
        Sweep{&kNineB, 0x002114A8, {0, 1, 6, 7, 9, 10, 13, 14, 15}},
        Sweep{&kNineC, 0x002110B0, {0, 1, 2, 5, 6, 10, 12, 13, 14}}, Sweep{&kEight, 0x00211918, {1, 5, 10, 12, 15, 16}},
        Sweep{&kFive, 0x00211EE8, {0, 2, 4, 5, 7, 8, 11, 12}}, Sweep{&kSix, 0x00211BA0, {0, 3, 6}},
        Sweep{&kSeven, 0x00211A30, {1, 2, 5, 6}}, Sweep{&kThree, 0x002122E0, {0, 1, 12, 14, 15, 16}},
        Sweep{&kFour, 0x00212048, {1, 2, 5, 6, 7}}, Sweep{&kZero, 0x00212710, {0, 5, 17, 20, 21}},
        Sweep{&kOne, 0x00212950, {0, 8, 13, 14, 15}}, Sweep{&kTwoA, 0x00212B10, {0, 6, 11, 12}},
        Sweep{&kTwoB, 0x00212F38, {8, 10, 13, 16, 17}}, Sweep{&kTwoC, 0x002131A8, {6, 9, 13, 14}}}) {
    for (u32 line : k.lines) {
      SCOPED_TRACE(std::to_string(k.f->address) + " line " + std::to_string(line));
      // Built once for each line and shared by all runs of the sweep, which is why the lambda
      // takes its own mark on every run.
      Recorder rec;
      const auto units = BudgetSweep(
          [&](Context& ctx) {
            LayTable(*k.f);
            PutRecord(k.f->own, {U8(143, 1), U8(157, 3), U16(134, 9), U16(162, 0x8001), U16(130, 3)});
            const size_t mark = rec.s.Order().size();
            SetArgs(ctx, {line, 0, k.f->own, game::kRowText, k.f->t0});
            const GuestResult r = CallGuest(ctx, k.f->address, Returns::kWord);
            // Sums up a run as text: the result, then the callees in order, then the last printed
            // value. A run that was interrupted and resumed wrongly would show a repeated or
            // missing callee here.
            std::string left = std::to_string(r.v0);
            for (size_t i = mark; i < rec.s.Order().size(); ++i) left += " " + std::to_string(rec.s.Order()[i]);
            if (!rec.s.Calls(game::kSprintf).empty())
              left += " " + std::to_string(rec.s.Calls(game::kSprintf).back().Arg(2));
            return left;
          },
          k.f->address, k.end);
      EXPECT_FALSE(units.empty());
      // The first unit reported must be the formatter's own entry, so the sweep is known to have
      // started there.
      EXPECT_EQ(units.front(), k.f->address);
    }
  }
}

// A table word inside a formatter enters the stretch that holds it: the middle of a body runs the
// body; a shared tail makes its call with the operand register as the jump left it (a1 the side,
// a2 the category record; a tail that forms its format or its placeholder forms it), then gives
// v0 = 1; the exit gives back the frame with v0 as it was (0x55).
TEST(SecondListFormatterEntries, AWordInsideAStretchEntersItThere) {
  // The word goes into table slot 0 of f; v0 is the expected result, either the 1 set by a
  // finished line or the 0x55 laid beforehand. The calls are written as bare entries where a1 is a
  // leftover side number, since Copy would turn it into a name address.
  struct Case {
    const Formatter* f;
    u32 word, v0;
    std::vector<Seen> seen;
  };
  const u32 nine = 0x00422580 + 144, ten_a = 0x004227E0 + 160, ten_d = 0x004226A0 + 160, twelve = 0x00422920 + 144;
  const Case cases[] = {
      // The key-9 name line of body 0x2110f0, its s8 at +40 being -1.
      {&kNineB, 0x002110F4, 1, {Find(0x2110C0, 9), Copy(0x21124C, 100 + 9 - 1)}},
      {&kNineB, 0x00211240, 1, {{game::kStringCopy, 0x21124C, 1, 0}}},
      {&kNineB, 0x00211248, 1, {{game::kStringCopy, 0x21124C, 1, 0}}},
      {&kNineB, 0x0021145C, 1, {Print(0x211458, nine)}},
      {&kNineB, 0x00211468, 1, {Placeholder(0x21146C)}},
      {&kNineB, 0x00211490, 0x55, {}},
      {&kNineB, 0x002114A0, 0x55, {}},
      {&kNineC, 0x00210E60, 1, {{game::kStringCopy, 0x210E6C, 1, 0}}},
      {&kNineC, 0x0021106C, 1, {Placeholder(0x211074)}},
      {&kTwelve, 0x002100BC, 1, {{game::kStringCopy, 0x2100C8, 1, 0}}},
      {&kTwelve, 0x002101A0, 1, {Print(0x2101A4, twelve)}},
      {&kTwelve, 0x002102F8, 1, {Placeholder(0x20FF30)}},
      // The key-13 lookup takes bit 0 of the byte +156 (0x1D).
      {&kTenB, 0x002104BC, 1, {Find(0x2104C4, 13), Copy(0x2104E4, 100 + 13 + 1)}},
      {&kTenB, 0x002103FC, 1, {Print(0x210400, ten_a)}},
      {&kTenA, 0x002105D0, 1, {Print(0x210748, 116)}},
      {&kTenA, 0x002106F4, 1, {{game::kStringCopy, 0x210700, 1, 0}}},
      {&kTenD, 0x00210A04, 1, {Print(0x210A0C, ten_d)}},
      {&kFive, 0x00211D54, 1, {{game::kStringCopy, 0x211D58, 1, 0}}},
  };
  Recorder rec;
  PutRecord(nine, {U8(40, 0xFF)});
  PutRecord(ten_a, {U16(116, 116), U8(156, 0x1D)});
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.word));
    LayTable(*k.f);
    Put32(k.f->table, k.word);
    const size_t mark = rec.s.Order().size();
    size_t next[3] = {rec.s.Calls(game::kFindName).size(), rec.s.Calls(game::kStringCopy).size(),
                      rec.s.Calls(game::kSprintf).size()};
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 1, k.f->own + k.f->size, game::kRowText, k.f->t0});
    // A marker no formatter line returns: if v0 still holds it afterwards, the code entered was
    // the exit alone, which gives the frame back without setting a result. Line cannot be used
    // here, as it expects 0 or 1 by the line number.
    ctx.gpr[lifted::kV0] = 0x55;
    const GuestResult r = CallGuest(ctx, k.f->address, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(SeenSince(rec, mark, next), k.seen);
  }
}

// Every instruction of every formatter as the word of line 0: none stops the run. A word inside
// the entry's stretch runs for ever (the recorder ends it); every other one returns with the
// caller's registers.
TEST(SecondListFormatterEntries, NoWordInsideAFormatterStopsTheRun) {
  // Only the first body is listed for these two, because the test needs nothing but the end of the
  // entry code from bodies; the table is written through slot 0 and never laid whole.
  const Formatter thirteen_a = {0x0020FA68, 0x00435E30, {0x20FAA4}, 0x00422A40, 176};
  const Formatter thirteen_b = {0x0020FC88, 0x00435E60, {0x20FCC4}, 0x00422A40, 176};
  const std::vector<std::pair<const Formatter*, u32>> formatters = {
      // clang-format off
      {&thirteen_a, 0x0020FC88}, {&thirteen_b, 0x0020FEC0}, {&kTwelve, 0x00210338}, {&kTenB, 0x00210518},
      {&kTenA, 0x00210938},      {&kTenD, 0x00210A68},      {&kTenC, 0x00210B88},  {&kNineA, 0x00210CE8},
      {&kNineC, 0x002110B0},     {&kNineB, 0x002114A8},     {&kEight, 0x00211918}, {&kSeven, 0x00211A30},
      {&kSix, 0x00211BA0},       {&kFive, 0x00211EE8},      {&kFour, 0x00212048},  {&kThree, 0x002122E0},
      {&kZero, 0x00212710},      {&kOne, 0x00212950},       {&kTwoA, 0x00212B10},  {&kTwoB, 0x00212F38},
      {&kTwoC, 0x002131A8}};
      // clang-format on
  for (const auto& [f, end] : formatters) {
    SCOPED_TRACE(std::to_string(f->address));
    Recorder rec;
    // A table word below this address leads back into the entry code, which reads the table again
    // and jumps to the same place. For kSeven that is 0x00211918 to 0x00211950, 15 words; the 55
    // words from 0x00211954 up to 0x00211A30 must return.
    const u32 entry_end = f->bodies.front();
    for (u32 word = f->address; word < end; word += 4) {
      Put32(f->table, word);
      // Laid again for every word, since the run may enter a quotient body at any instruction;
      // without it the divisor would be whatever the memory holds, possibly zero.
      PutRecord(f->own, {U16(130, 3)});  // the divisor of the quotient bodies
      Context ctx = NewGuestContext();
      SetArgs(ctx, {0, 0, f->own, game::kRowText, f->t0});
      // Declared outside the inner block because both are checked after heads is gone;
      // LimitReached has to be asked while heads still exists, which the catch below does.
      std::vector<std::string> slips;
      bool ran_on = false;
      {
        LoopHeads heads(ctx);
        // Ends a run that circles through the entry code. The abort it causes is caught below, and
        // LimitReached tells this ending from an abort for another reason.
        heads.Limit(400);
        try {
          CallGuestChecked(ctx, f->address, Returns::kNothing, &slips);
        } catch (const lifted::Abort&) {
          ran_on = heads.LimitReached();
        } catch (const Unimplemented& stop) {
          // Reports the word and goes on with the next, so one run of the test lists all the
          // instructions that stop, not just the first.
          ADD_FAILURE() << "word " << word << ": " << stop.text;
        }
      }
      // Checks both directions: words in the entry must circle until the limit, and words after it
      // must not reach the limit.
      EXPECT_EQ(ran_on, word < entry_end) << word;
      // An aborted run stops in the middle of the formatter with its frame still open, so the
      // check for restored registers makes sense only for runs that returned.
      if (!ran_on) {
        EXPECT_TRUE(slips.empty()) << word << ": " << (slips.empty() ? "" : slips[0]);
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
