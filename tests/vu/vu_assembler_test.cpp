// The VU assembler (tools/vu_assembler): the family-A listing gives the 152 pairs of the image
// word for word, every instruction word known of the game's programs comes out of its mnemonic, every
// form of the instruction set gives the words of the test encoder (whose words the interpreter's
// own tests run as those instructions), and what it cannot assemble stops it naming the line.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/vu_encoder.h"
#include "tools/vu_assembler/assembler.h"
#include "tests/vu/block_sources.h"

namespace {

using vu_assembler::AssembledPair;
using vu_assembler::u32;
using namespace zo2zori::testing::vu;
namespace up = zo2zori::testing::vu::upper;
namespace lo = zo2zori::testing::vu::lower;

// An image file: address -> (lower, upper).
std::map<u32, std::pair<u32, u32>> Image(const std::string& text) {
  std::map<u32, std::pair<u32, u32>> image;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string a, l, u;
    f >> a >> l >> u;
    image[static_cast<u32>(std::stoul(a, nullptr, 16))] = {static_cast<u32>(std::stoul(l, nullptr, 16)),
                                                           static_cast<u32>(std::stoul(u, nullptr, 16))};
  }
  return image;
}

TEST(VuAssembler, TheFamilyAListingGivesTheImageWordForWord) {
  const std::string listing = ReadSource("tools/vu_translator/family_a.vus");
  const auto image = Image(ReadSource("tools/vu_translator/family_a.txt"));
  ASSERT_EQ(image.size(), 152u);
  std::vector<AssembledPair> pairs;
  std::string error;
  ASSERT_TRUE(vu_assembler::AssembleListing(listing, "family_a.vus", 0x4000, &pairs, &error)) << error;
  ASSERT_EQ(pairs.size(), 152u);
  for (const AssembledPair& p : pairs) {
    const auto at = image.find(p.address);
    ASSERT_NE(at, image.end()) << std::hex << p.address;
    EXPECT_EQ(p.lower, at->second.first) << "pair 0x" << std::hex << p.address << " (line " << std::dec << p.line
                                         << ")";
    EXPECT_EQ(p.upper, at->second.second)
        << "pair 0x" << std::hex << p.address << " (line " << std::dec << p.line << ")";
  }
  // And the image the tool writes from it is the translator's format, pair for pair.
  EXPECT_EQ(Image(vu_assembler::Image(pairs, "x")), image);
}

// Family B's listing, our rebuilding of what the game's program computes, gives its image; the
// words known of the game's program stand in it: the first pair and the end pairs, and program
// 10's branch back to the prologue with its delay slot in the public encodings (B: opcode 0x20 with the pair offset
// (target - pc - 8) / 8 in 11 bits; NOP: MOVE without lanes, and the upper special NOP).
TEST(VuAssembler, TheFamilyBListingGivesItsImageWithTheKnownWords) {
  const auto image = Image(ReadSource("tools/vu_translator/family_b.txt"));
  std::vector<AssembledPair> pairs;
  std::string error;
  ASSERT_TRUE(vu_assembler::AssembleListing(ReadSource("tools/vu_translator/family_b.vus"), "family_b.vus", 0x4000,
                                            &pairs, &error))
      << error;
  ASSERT_EQ(pairs.size(), 137u);  // 0x3000-0x3440
  EXPECT_EQ(Image(vu_assembler::Image(pairs, "x")), image);
  u32 at = 0x3000;
  for (const AssembledPair& p : pairs) {
    EXPECT_EQ(p.address, at);
    EXPECT_NE(p.lower, 0u) << std::hex << p.address;  // no zero word after the empty pairs
    EXPECT_NE(p.upper, 0u) << std::hex << p.address;
    at += 8;
  }
  // clang-format off
  const std::map<u32, std::pair<u32, u32>> kFixed = {
      {0x3000, {0x01E10000u, 0x01E004ECu}},  // LQ.xyzw VF01, 0(VI00) | SUB.xyzw VF19, VF00, VF00
      {0x3428, {0x8000033Cu, 0x400002FFu}},  // NOP | NOP with the E bit
      {0x3430, {0x8000033Cu, 0x000002FFu}},
      {0x3438, {0x40000796u, 0x000002FFu}},  // B 0x30F0 | NOP
      {0x3440, {0x8000033Cu, 0x000002FFu}},
  };
  // clang-format on
  for (const auto& [pc, words] : kFixed) EXPECT_EQ(image.at(pc), words) << std::hex << pc;
  EXPECT_EQ(image.at(0x3438), std::make_pair(lo::B(lo::Offset(0x3438, 0x30F0)), up::Nop()));
  EXPECT_EQ(image.at(0x3440), std::make_pair(lo::Nop(), up::Nop()));
}

// Family C's listing (programs 6, 7, 9, 11, 12 and 17, and the programs that enter the same image later), our
// rebuilding, gives its image; the pairs known of the game's programs stand in it, and the pair
// at 0x1290 is the first from 0x10F0 on that carries the I bit.
TEST(VuAssembler, TheFamilyCListingGivesItsImageWithTheKnownWords) {
  const auto image = Image(ReadSource("tools/vu_translator/family_c.txt"));
  std::vector<AssembledPair> pairs;
  std::string error;
  ASSERT_TRUE(vu_assembler::AssembleListing(ReadSource("tools/vu_translator/family_c.vus"), "family_c.vus", 0x4000,
                                            &pairs, &error))
      << error;
  ASSERT_EQ(pairs.size(), 265u);  // 0x1000-0x1840
  EXPECT_EQ(Image(vu_assembler::Image(pairs, "x")), image);
  u32 at = 0x1000;
  for (const AssembledPair& p : pairs) {
    EXPECT_EQ(p.address, at);
    at += 8;
  }
  const std::map<u32, std::pair<u32, u32>> kFixed = {
      {0x1000, {0x01E10000u, 0x01E004ECu}},  // LQ.xyzw VF01, 0(VI00) | SUB.xyzw VF19, VF00, VF00
      {0x1088, {0x44FFE000u, 0x81E809BCu}},  // LOI 2047.0 | MULAx.xyzw ACC, VF01, VF08x
      {0x10C0, {0x81E3637Du, 0x01E8C368u}},  // SQI.xyzw VF12, (VI03++) | ADD.xyzw VF13, VF24, VF08
      {0x10F0, {0x8000033Cu, 0x01CDA52Cu}},  // NOP | SUB.xyz VF20, VF20, VF13
      {0x1110, {0x8000033Cu, 0x011451BCu}},  // NOP | MULAx.x ACC, VF10, VF20x
      {0x1290, {0x437F0000u, 0x81E709BCu}},  // LOI 255.0 | MULAx.xyzw ACC, VF01, VF07x
      {0x1828, {0x8000033Cu, 0x400002FFu}},  // NOP | NOP with the E bit
      {0x1830, {0x8000033Cu, 0x000002FFu}},
      // program 12's entry: B 0x12E8 (-171 pairs from 0x1840, 0x755 in the 11-bit field) | NOP, then NOPs
      {0x1838, {0x40000755u, 0x000002FFu}},
      {0x1840, {0x8000033Cu, 0x000002FFu}},
  };
  for (const auto& [pc, words] : kFixed) EXPECT_EQ(image.at(pc), words) << std::hex << pc;
  EXPECT_EQ(image.at(0x10C8).first, 0x5C00582Cu);  // IBLEZ VI11, 0x1230
  EXPECT_EQ(image.at(0x1098).first, 0x800076FCu);  // XGKICK VI14
  EXPECT_EQ(image.at(0x1818).first, 0x800046FCu);  // XGKICK VI08
  for (u32 pc = 0x10F0; pc < 0x1290; pc += 8) EXPECT_EQ(image.at(pc).second >> 31, 0u) << std::hex << pc;
}

enum Half { kUpper, kLower };

// One instruction (or "upper | lower", a pair) at pc: the word of the half asked for.
u32 Assemble(u32 pc, const std::string& text, Half half, std::string* error) {
  if (text.find('|') != std::string::npos) {
    std::vector<AssembledPair> pairs;
    char line[160];
    std::snprintf(line, sizeof line, "%04X %s\n", pc, text.c_str());
    if (!vu_assembler::AssembleListing(line, "pair", 0x4000, &pairs, error)) return 0xDEADBEEF;
    return half == kUpper ? pairs.at(0).upper : pairs.at(0).lower;
  }
  u32 word = 0xDEADBEEF;
  bool i_bit = false;
  if (half == kUpper) {
    vu_assembler::AssembleUpper(text, &word, error);
  } else {
    vu_assembler::AssembleLower(text, pc, 0x4000, &word, &i_bit, error);
  }
  return word;
}

// Every instruction word known of the game's VU programs besides family A's table, with its
// mnemonic (where only a short form of the mnemonic is known, ADD VF13, VF24, VF08 for instance,
// written out with the field mask its word carries).
TEST(VuAssembler, EveryKnownWordComesOutOfItsMnemonic) {
  const struct {
    u32 pc;
    const char* text;
    Half half;
    u32 word;
  } kKnown[] = {
    // clang-format off
    {0x04A0, "NOP [E]", kUpper, 0x400002FFu},
    {0x04A0, "NOP", kLower, 0x8000033Cu},
    {0x04A8, "NOP", kUpper, 0x000002FFu},
    {0x3900, "ADDx. vf00, vf00, vf00x", kUpper, 0x00000000u},
    {0x3900, "LQ. vf00, 0(vi00)", kLower, 0x00000000u},
    {0x0118, "LOI 2048.0", kLower, 0x45000000u},
    {0x0088, "LOI 2047.0", kLower, 0x44FFE000u},
    {0x00D0, "LOI 255.0", kLower, 0x437F0000u},
    {0x0110, "LOI 16777216.0", kLower, 0x4B800000u},
    {0x0220, "LOI 1.0", kLower, 0x3F800000u},
    {0x3000, "LQ.xyzw VF01, 0(VI00)", kLower, 0x01E10000u},
    {0x3000, "SUB.xyzw VF19, VF00, VF00", kUpper, 0x01E004ECu},
    {0x1110, "MULAx.x ACC, VF10, VF20x", kUpper, 0x011451BCu},
    {0x10C0, "SQI.xyzw VF12, (VI03++)", kLower, 0x81E3637Du},
    {0x10C0, "ADD.xyzw VF13, VF24, VF08", kUpper, 0x01E8C368u},
    {0x10C8, "IBLEZ VI11, 0x1230", kLower, 0x5C00582Cu},
    {0x1088, "MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0", kUpper, 0x81E809BCu},
    {0x1088, "MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0", kLower, 0x44FFE000u},
    {0x1098, "XGKICK VI14", kLower, 0x800076FCu},
    {0x10F0, "SUB.xyz VF20, VF20, VF13", kUpper, 0x01CDA52Cu},
    {0x1290, "MULAx.xyzw ACC, VF01, VF07.x | LOI 255.0", kUpper, 0x81E709BCu},
    {0x1290, "MULAx.xyzw ACC, VF01, VF07.x | LOI 255.0", kLower, 0x437F0000u},
    {0x1818, "XGKICK vi08", kLower, 0x800046FCu},
    {0x2800, "IADDIU VI14, VI0, 0", kLower, 0x100E0000u},
    // clang-format on
  };
  for (const auto& q : kKnown) {
    std::string error;
    EXPECT_EQ(Assemble(q.pc, q.text, q.half, &error), q.word) << q.text << " " << error;
  }
}

// Every form against the test encoder, the register fields chosen apart so that a swapped field
// shows.
TEST(VuAssembler, EveryFormGivesTheWordsOfTheTestEncoder) {
  const struct {
    const char* text;
    Half half;
    u32 word;
    u32 pc = 0x0400;
  } kForms[] = {
      // upper: vector, broadcast, Q and I forms
      {"ADD.xyzw vf01, vf02, vf03", kUpper, up::Add(kXYZW, 1, 2, 3)},
      {"MADD.xz vf04, vf05, vf06", kUpper, up::Madd(kX | kZ, 4, 5, 6)},
      {"MUL.w vf07, vf08, vf09", kUpper, up::Mul(kW, 7, 8, 9)},
      {"MAX.xy vf10, vf11, vf12", kUpper, up::Max(kXY, 10, 11, 12)},
      {"SUB.yzw vf13, vf14, vf15", kUpper, up::Sub(kY | kZ | kW, 13, 14, 15)},
      {"MSUB.z vf16, vf17, vf18", kUpper, up::Msub(kZ, 16, 17, 18)},
      {"OPMSUB.xyz vf19, vf20, vf21", kUpper, up::Opmsub(kXYZ, 19, 20, 21)},
      {"MINI.xyzw vf22, vf23, vf24", kUpper, up::Mini(kXYZW, 22, 23, 24)},
      {"ADDx.xyzw vf01, vf02, vf03x", kUpper, up::AddBc(kLaneX, kXYZW, 1, 2, 3)},
      {"SUBy.x vf01, vf02, vf03y", kUpper, up::SubBc(kLaneY, kX, 1, 2, 3)},
      {"MADDz.y vf04, vf05, vf06.z", kUpper, up::MaddBc(kLaneZ, kY, 4, 5, 6)},
      {"MSUBw.z vf07, vf08, vf09w", kUpper, up::MsubBc(kLaneW, kZ, 7, 8, 9)},
      {"MAXx.w vf10, vf11, vf12x", kUpper, up::MaxBc(kLaneX, kW, 10, 11, 12)},
      {"MINIy.xyz vf13, vf14, vf15y", kUpper, up::MiniBc(kLaneY, kXYZ, 13, 14, 15)},
      {"MULw.xyzw vf16, vf17, vf18w", kUpper, up::MulBc(kLaneW, kXYZW, 16, 17, 18)},
      {"MULq.xyz vf30, vf31, Q", kUpper, up::MulQ(kXYZ, 30, 31)},
      {"MAXi.x vf01, vf02, I", kUpper, up::MaxI(kX, 1, 2)},
      {"MULi.y vf03, vf04, I", kUpper, up::MulI(kY, 3, 4)},
      {"MINIi.z vf05, vf06, I", kUpper, up::MiniI(kZ, 5, 6)},
      {"ADDq.w vf07, vf08, Q", kUpper, up::AddQ(kW, 7, 8)},
      {"MADDq.xy vf09, vf10, Q", kUpper, up::MaddQ(kXY, 9, 10)},
      {"ADDi.w vf18, vf18, I", kUpper, up::AddI(kW, 18, 18)},
      {"MADDi.xyzw vf11, vf12, I", kUpper, up::MaddI(kXYZW, 11, 12)},
      {"SUBq.x vf13, vf14, Q", kUpper, up::SubQ(kX, 13, 14)},
      {"MSUBq.y vf15, vf16, Q", kUpper, up::MsubQ(kY, 15, 16)},
      {"SUBi.z vf17, vf18, I", kUpper, up::SubI(kZ, 17, 18)},
      {"MSUBi.w vf19, vf20, I", kUpper, up::MsubI(kW, 19, 20)},
      // upper: the ACC forms
      {"ADDAx.xyzw ACC, vf02, vf03x", kUpper, up::AddaBc(kLaneX, kXYZW, 2, 3)},
      {"SUBAy.x ACC, vf04, vf05y", kUpper, up::SubaBc(kLaneY, kX, 4, 5)},
      {"MADDAz.xyzw ACC, vf03, vf25z", kUpper, up::MaddaBc(kLaneZ, kXYZW, 3, 25)},
      {"MSUBAw.z ACC, vf06, vf07w", kUpper, up::MsubaBc(kLaneW, kZ, 6, 7)},
      {"MULAx.xyzw ACC, vf01, vf25x", kUpper, up::MulaBc(kLaneX, kXYZW, 1, 25)},
      {"MULAq.xy ACC, vf08, Q", kUpper, up::MulaQ(kXY, 8)},
      {"MULAi.w ACC, vf09, I", kUpper, up::MulaI(kW, 9)},
      {"ADDAq.x ACC, vf10, Q", kUpper, up::AddaQ(kX, 10)},
      {"MADDAq.y ACC, vf11, Q", kUpper, up::MaddaQ(kY, 11)},
      {"ADDAi.z ACC, vf12, I", kUpper, up::AddaI(kZ, 12)},
      {"MADDAi.xyzw ACC, vf13, I", kUpper, up::MaddaI(kXYZW, 13)},
      {"SUBAq.w ACC, vf14, Q", kUpper, up::SubaQ(kW, 14)},
      {"MSUBAq.xz ACC, vf15, Q", kUpper, up::MsubaQ(kX | kZ, 15)},
      {"SUBAi.yw ACC, vf16, I", kUpper, up::SubaI(kY | kW, 16)},
      {"MSUBAi.xyz ACC, vf17, I", kUpper, up::MsubaI(kXYZ, 17)},
      {"ADDA.xyzw ACC, vf18, vf19", kUpper, up::Adda(kXYZW, 18, 19)},
      {"MADDA.x ACC, vf20, vf21", kUpper, up::Madda(kX, 20, 21)},
      {"MULA.y ACC, vf22, vf23", kUpper, up::Mula(kY, 22, 23)},
      {"SUBA.z ACC, vf24, vf25", kUpper, up::Suba(kZ, 24, 25)},
      {"MSUBA.w ACC, vf26, vf27", kUpper, up::Msuba(kW, 26, 27)},
      {"OPMULA.xyz ACC, vf28, vf29", kUpper, up::Opmula(kXYZ, 28, 29)},
      // upper: conversions, NOP and the flag bits
      {"ITOF0.xyzw vf01, vf02", kUpper, up::Itof(0, kXYZW, 1, 2)},
      {"ITOF4.x vf03, vf04", kUpper, up::Itof(1, kX, 3, 4)},
      {"ITOF12.y vf05, vf06", kUpper, up::Itof(2, kY, 5, 6)},
      {"ITOF15.z vf07, vf08", kUpper, up::Itof(3, kZ, 7, 8)},
      {"FTOI0.xyzw vf20, vf28", kUpper, up::Ftoi(0, kXYZW, 20, 28)},
      {"FTOI4.xyzw vf21, vf31", kUpper, up::Ftoi(1, kXYZW, 21, 31)},
      {"FTOI12.w vf09, vf10", kUpper, up::Ftoi(2, kW, 9, 10)},
      {"FTOI15.xy vf11, vf12", kUpper, up::Ftoi(3, kXY, 11, 12)},
      {"ABS.xyz vf13, vf14", kUpper, up::Abs(kXYZ, 13, 14)},
      {"NOP", kUpper, up::Nop()},
      {"NOP [E]", kUpper, up::Nop() | up::kE},
      {"NOP [M]", kUpper, up::Nop() | up::kM},
      {"ADD.x vf01, vf01, vf01 [D T]", kUpper, up::Add(kX, 1, 1, 1) | up::kD | up::kT},
      // lower: memory
      {"LQ.xyzw vf27, -2(vi07)", kLower, lo::Lq(kXYZW, 27, 7, -2)},
      {"LQ.xz vf01, 1023(vi15)", kLower, lo::Lq(kX | kZ, 1, 15, 1023)},
      {"SQ.xyzw vf29, 0(vi12)", kLower, lo::Sq(kXYZW, 29, 12, 0)},
      {"SQ.w vf03, -1024(vi04)", kLower, lo::Sq(kW, 3, 4, -1024)},
      {"LQI.xyzw vf01, (vi01++)", kLower, lo::Lqi(kXYZW, 1, 1)},
      {"SQI.yz vf09, (vi03++)", kLower, lo::Sqi(kY | kZ, 9, 3)},
      {"LQD.x vf05, (--vi06)", kLower, lo::Lqd(kX, 5, 6)},
      {"SQD.xyzw vf07, (--vi08)", kLower, lo::Sqd(kXYZW, 7, 8)},
      {"ILW.x vi02, 0(vi05)", kLower, lo::Ilw(kX, 2, 5, 0)},
      {"ISW.w vi02, 2(vi12)", kLower, lo::Isw(kW, 2, 12, 2)},
      {"ISW.xyzw vi03, -5(vi04)", kLower, lo::Isw(kXYZW, 3, 4, -5)},
      {"ILWR.y vi06, (vi07)", kLower, lo::Ilwr(kY, 6, 7)},
      {"ISWR.xy vi08, (vi09)", kLower, lo::Iswr(kXY, 8, 9)},
      // lower: integers
      {"IADD vi06, vi00, vi01", kLower, lo::Iadd(6, 0, 1)},
      {"ISUB vi06, vi06, vi13", kLower, lo::Isub(6, 6, 13)},
      {"IAND vi11, vi02, vi03", kLower, lo::Iand(11, 2, 3)},
      {"IOR vi09, vi08, vi01", kLower, lo::Ior(9, 8, 1)},
      {"IADDI vi01, vi02, -16", kLower, lo::Iaddi(1, 2, -16)},
      {"IADDI vi03, vi04, 15", kLower, lo::Iaddi(3, 4, 15)},
      {"IADDIU vi03, vi00, 0x7FFF", kLower, lo::Iaddiu(3, 0, 0x7FFF)},
      {"ISUBIU vi11, vi11, 0x2", kLower, lo::Isubiu(11, 11, 2)},
      {"ISUBIU vi05, vi06, 0x4801", kLower, lo::Isubiu(5, 6, 0x4801)},
      // lower: moves, Q, P and R
      {"MOVE.xyzw vf01, vf02", kLower, lo::Move(kXYZW, 1, 2)},
      {"MR32.xz vf03, vf04", kLower, lo::Mr32(kX | kZ, 3, 4)},
      {"MFIR.w vf05, vi06", kLower, lo::Mfir(kW, 5, 6)},
      {"MTIR vi02, vf21w", kLower, lo::Mtir(2, 21, kLaneW)},
      {"MTIR vi07, vf08.y", kLower, lo::Mtir(7, 8, kLaneY)},
      {"MFP.xyzw vf09, P", kLower, lo::Mfp(kXYZW, 9)},
      {"DIV Q, vf00w, vf31w", kLower, lo::Div(0, kLaneW, 31, kLaneW)},
      {"DIV Q, vf01x, vf02z", kLower, lo::Div(1, kLaneX, 2, kLaneZ)},
      {"SQRT Q, vf03y", kLower, lo::Sqrt(3, kLaneY)},
      {"RSQRT Q, vf04z, vf05x", kLower, lo::Rsqrt(4, kLaneZ, 5, kLaneX)},
      {"WAITQ", kLower, lo::Waitq()},
      {"WAITP", kLower, lo::Waitp()},
      {"RINIT R, vf06x", kLower, lo::Rinit(6, kLaneX)},
      {"RXOR R, vf07w", kLower, lo::Rxor(7, kLaneW)},
      {"RGET.xyzw vf08, R", kLower, lo::Rget(kXYZW, 8)},
      {"RNEXT.x vf09, R", kLower, lo::Rnext(kX, 9)},
      // lower: flags
      {"FCEQ vi01, 0x000001", kLower, lo::Fceq(1)},
      {"FCSET 0x000000", kLower, lo::Fcset(0)},
      {"FCAND vi01, 0x0003E0", kLower, lo::Fcand(0x3E0)},
      {"FCOR vi01, 0xFFFFFF", kLower, lo::Fcor(0xFFFFFF)},
      {"FCGET vi05", kLower, lo::Fcget(5)},
      {"FSEQ vi02, 0xFFF", kLower, lo::Fseq(2, 0xFFF)},
      {"FSSET 0x800", kLower, lo::Fsset(0x800)},
      {"FSAND vi03, 0x0C3", kLower, lo::Fsand(3, 0xC3)},
      {"FSOR vi04, 0x001", kLower, lo::Fsor(4, 1)},
      {"FMEQ vi05, vi06", kLower, lo::Fmeq(5, 6)},
      {"FMAND vi07, vi08", kLower, lo::Fmand(7, 8)},
      {"FMOR vi09, vi10", kLower, lo::Fmor(9, 10)},
      // lower: branches (from 0x0400) and the X instructions
      {"B 0x0128", kLower, lo::B(lo::Offset(0x0400, 0x0128))},
      {"BAL vi15, 0x0800", kLower, lo::Bal(15, lo::Offset(0x0400, 0x0800))},
      {"JR vi03", kLower, lo::Jr(3)},
      {"JALR vi15, vi04", kLower, lo::Jalr(15, 4)},
      {"IBEQ vi01, vi02, 0x0408", kLower, lo::Ibeq(1, 2, lo::Offset(0x0400, 0x0408))},
      {"IBNE vi11, vi00, 0x0238", kLower, lo::Ibne(11, 0, lo::Offset(0x0400, 0x0238))},
      {"IBLTZ vi03, 0x0000", kLower, lo::Ibltz(3, lo::Offset(0x0400, 0x0000))},
      {"IBGTZ vi04, 0x2400", kLower, lo::Ibgtz(4, lo::Offset(0x0400, 0x2400))},
      {"IBLEZ vi05, 0x0400", kLower, lo::Iblez(5, lo::Offset(0x0400, 0x0400))},
      {"IBGEZ vi06, 0x04A0", kLower, lo::Ibgez(6, lo::Offset(0x0400, 0x04A0))},
      {"XTOP vi05", kLower, lo::Xtop(5)},
      {"XITOP vi06", kLower, lo::Xitop(6)},
      {"XGKICK vi04", kLower, lo::Xgkick(4)},
      // lower: the EFU
      {"ESADD P, vf01", kLower, lo::Esadd(1)},
      {"ERSADD P, vf02", kLower, lo::Ersadd(2)},
      {"ELENG P, vf03", kLower, lo::Eleng(3)},
      {"ERLENG P, vf04", kLower, lo::Erleng(4)},
      {"EATANxy P, vf05", kLower, lo::Eatanxy(5)},
      {"EATANxz P, vf06", kLower, lo::Eatanxz(6)},
      {"ESUM P, vf07", kLower, lo::Esum(7)},
      {"ESQRT P, vf08x", kLower, lo::Esqrt(8, kLaneX)},
      {"ERSQRT P, vf09y", kLower, lo::Ersqrt(9, kLaneY)},
      {"ERCPR P, vf10z", kLower, lo::Ercpr(10, kLaneZ)},
      {"ESIN P, vf11w", kLower, lo::Esin(11, kLaneW)},
      {"EATAN P, vf12x", kLower, lo::Eatan(12, kLaneX)},
      {"EEXP P, vf13y", kLower, lo::Eexp(13, kLaneY)},
      {"NOP", kLower, lo::Nop()},
      {"LOI 0x12345678", kLower, 0x12345678u},
      {"LOI -0.5", kLower, 0xBF000000u},
  };
  for (const auto& f : kForms) {
    std::string error;
    EXPECT_EQ(Assemble(f.pc, f.text, f.half, &error), f.word) << f.text << " " << error;
  }
  // Targets further than the offset reaches go around the end of micro memory.
  std::string error;
  EXPECT_EQ(Assemble(0x0008, "B 0x3FF8", kLower, &error), lo::B(-3)) << error;
  EXPECT_EQ(Assemble(0x0000, "B 0x2008", kLower, &error), lo::B(-1024)) << error;
}

// What it cannot assemble stops it, naming the line and what is wrong.
TEST(VuAssembler, WhatItCannotAssembleStopsItNamingTheLine) {
  const struct {
    const char* line;
    const char* says;
  } kBad[] = {
      {"0000 FROB.xyzw vf01, vf02, vf03 | NOP", "unknown mnemonic \"FROB.xyzw\""},
      {"0000 NOP | LQ.xyzw vf01, 0(vi00), vi02", "LQ.xyzw takes 2 operands, not 3"},
      {"0000 ADD.xyzw vi01, vf02, vf03 | NOP", "operand \"vi01\" of ADD.xyzw is not a VF register"},
      {"0000 ADD.zyx vf01, vf02, vf03 | NOP", "field mask \"zyx\" of ADD.zyx is not a set of x, y, z, w in that order"},
      {"0000 ADD vf01, vf02, vf03 | NOP", "ADD needs a field mask"},
      {"0000 ADDx.xyzw vf01, vf02, vf03y | NOP", "is not a VF register with the mnemonic's lane"},
      {"0000 MAXq.xyzw vf01, vf02, Q | NOP", "unknown mnemonic \"MAXq.xyzw\""},
      {"0000 CLIPw.xy vf30, vf18w | NOP", "CLIPw.xy is CLIPw.xyz"},
      {"0000 NOP [Q] | NOP", "flag \"Q\" is not one of E, M, D, T"},
      {"0000 NOP | IADDIU vi03, vi00, 0x8000", "is not an immediate from 0 to 0x7FFF"},
      {"0000 NOP | IADDI vi03, vi00, 16", "is not an immediate from -16 to 15"},
      {"0000 NOP | LQ.xyzw vf01, 1024(vi00)", "an offset (-1024 to 1023)"},
      {"0000 NOP | ISW.w vi16, 0(vi00)", "operand \"vi16\" of ISW.w is not a VI register"},
      {"0000 NOP | FCAND vi02, 0x3E0", "is not vi01, the register it writes"},
      {"0000 NOP | FCSET 0x1000000", "is not a 24-bit immediate"},
      {"0000 NOP | IBNE vi01, vi02, 0x023C", "is not a pair's address"},
      {"0000 NOP | B 0x4000", "is not a micro byte address inside micro memory"},
      {"0000 NOP | ILW.xy vi01, 0(vi02)", "ILW.xy loads one lane"},
      {"0000 NOP | LOI 1.0x", "is not a float or a 0x word"},
      {"0000 NOP | XGKICK.x vi01", "XGKICK.x takes no field mask"},
      {"0000 NOP NOP", "not \"<address> <upper instruction> | <lower instruction>\""},
      {"0004 NOP | NOP", "a line starts with the pair's micro byte address"},
      {"4000 NOP | NOP", "a line starts with the pair's micro byte address"},
  };
  for (const auto& b : kBad) {
    const std::string listing = std::string("# a listing\n0008 NOP | NOP\n\n") + b.line + "\n0010 NOP | NOP\n";
    std::vector<AssembledPair> pairs;
    std::string error;
    EXPECT_FALSE(vu_assembler::AssembleListing(listing, "bad.vus", 0x4000, &pairs, &error)) << b.line;
    EXPECT_EQ(error.rfind("bad.vus:4: ", 0), 0u) << b.line << ": " << error;
    EXPECT_NE(error.find(b.says), std::string::npos) << b.line << ": " << error;
  }
  std::vector<AssembledPair> pairs;
  std::string error;
  EXPECT_FALSE(vu_assembler::AssembleListing("0008 NOP | NOP\n0008 NOP | NOP\n", "twice.vus", 0x4000, &pairs, &error));
  EXPECT_EQ(error, "twice.vus:2: pair 0008 twice");
}


// Program 34's listing gives its image: family C's, pair for pair, but the LOI at 0x1088, which
// holds 1024.0 (0x44800000) for 2047.0.
TEST(VuAssembler, ProgramThirtyFoursListingIsFamilyCsWithTheHalfWidth1024) {
  const auto image = Image(ReadSource("tools/vu_translator/family_c_1024.txt"));
  std::vector<AssembledPair> pairs;
  std::string error;
  ASSERT_TRUE(vu_assembler::AssembleListing(ReadSource("tools/vu_translator/family_c_1024.vus"), "family_c_1024.vus",
                                            0x4000, &pairs, &error))
      << error;
  EXPECT_EQ(Image(vu_assembler::Image(pairs, "x")), image);
  auto expected = Image(ReadSource("tools/vu_translator/family_c.txt"));
  ASSERT_EQ(expected.count(0x1088), 1u);
  expected[0x1088].first = 0x44800000u;
  EXPECT_EQ(image, expected);
}


// Family E's listing from 0x1000 (programs 33 and 35, our rebuilding) gives its image; the lower
// words known of the batch part at their addresses stand in it: XTOP at the set-up's first pair, the
// DIV, MTIR and FCAND at the loop's head, the loop's IBNE vi11 at 0x1438, the kicks of vi04 at
// 0x1580 and 0x15E8, the all-culled IBGEZ vi06 at 0x15B0, the E bit at 0x15F8 and the entry's
// B 0x12E0 at 0x1608 with its empty delay slot.
TEST(VuAssembler, TheFamilyEListingGivesItsImageWithTheKnownWords) {
  const auto image = Image(ReadSource("tools/vu_translator/family_e.txt"));
  std::vector<AssembledPair> pairs;
  std::string error;
  ASSERT_TRUE(vu_assembler::AssembleListing(ReadSource("tools/vu_translator/family_e.vus"), "family_e.vus", 0x4000,
                                            &pairs, &error))
      << error;
  ASSERT_EQ(pairs.size(), 195u);  // 0x1000-0x1610
  EXPECT_EQ(Image(vu_assembler::Image(pairs, "x")), image);
  EXPECT_EQ(pairs.front().address, 0x1000u);
  const std::map<u32, u32> kLower = {
      {0x12E0, lo::Xtop(5)},
      {0x13B8, lo::Div(0, 3, 31, 3)},
      {0x13C0, lo::Mtir(2, 21, 3)},
      {0x13C8, lo::Fcand(0x3E0)},
      {0x1438, lo::Ibne(11, 0, lo::Offset(0x1438, 0x13B0))},
      {0x14E8, lo::Fcand(0x3E0)},
      {0x1580, lo::Xgkick(4)},
      {0x15B0, lo::Ibgez(6, lo::Offset(0x15B0, 0x15F8))},
      {0x15C8, lo::Mtir(2, 21, 3)},
      {0x15E8, lo::Xgkick(4)},
      {0x1608, lo::B(lo::Offset(0x1608, 0x12E0))},
  };
  for (const auto& [pc, lower] : kLower) EXPECT_EQ(image.at(pc).first, lower) << std::hex << pc;
  EXPECT_EQ(image.at(0x15F8), std::make_pair(lo::Nop(), up::Nop() | up::kE));
  EXPECT_EQ(image.at(0x1608).second, up::Nop());
  EXPECT_EQ(image.at(0x1610), std::make_pair(lo::Nop(), up::Nop()));
  for (const auto& [pc, words] : image) {
    if (pc != 0x15F8) {
      EXPECT_EQ(words.second & up::kE, 0u) << std::hex << pc;  // one E bit
    }
  }
}

}  // namespace
