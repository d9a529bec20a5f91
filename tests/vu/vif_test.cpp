// The VIF command stream: register codes, codes without a meaning, the interrupt bit, MPG uploads
// and the code generation, DIRECT to the hooks, MSKPATH3 and FLUSHA, microprogram starts with
// double buffering and MSCNT, UNPACK split over calls, the diagnostics words, the summary, and
// the deferred UNPACKs (ExecuteUnpack and the flush points) by direct calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "host/kernel/vif1_worker.h"
#include "host/vu/vif.h"
#include "host/vu/vu_jit.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vif_kit.h"
#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

// The counts of compiled pairs below are those of programs compiled before their first run.
const bool kCompileAtFirstRun = (SetJitInterpretedRuns(0), true);

using namespace testing::vif;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;
using testing::vu::Pair;

// Lower half first, then upper, the order in which the two words of a pair lie in micro memory. It
// fills programs and serves as the delay slot after an E bit.
const Pair kNop{lo::Nop(), up::Nop()};

// A program of two pairs that ends (the E bit and its delay slot).
void WriteEnd(Vu& vu, u32 pc) { testing::vu::Write(vu, pc, {{lo::Nop(), up::Nop() | up::kE}, kNop}); }

// Copies through memcpy because micro memory is an array of bytes. The address is in bytes and is
// not wrapped here, so it must be at most the memory size minus 4.
u32 MicroWord(const Vu& vu, u32 address) {
  u32 w;
  std::memcpy(&w, vu.micro.bytes + address, 4);
  return w;
}

// The parameter is the way the words reach the stream, so each TEST_P on this fixture runs once
// per feed and must give the same result whether the words come in one call or many.
class Feeding : public ::testing::TestWithParam<Feed> {};

INSTANTIATE_TEST_SUITE_P(All, Feeding, ::testing::Values(Feed::kWords, Feed::kWordByWord, Feed::kSplit),
                         [](const ::testing::TestParamInfo<Feed>& info) { return FeedName(info.param); });

// ---- register codes ----

TEST_P(Feeding, RegisterCodesSetTheirRegisters) {
  Unit u(1);
  VifStream& s = u.stream;
  // OFFSET must clear DBF, so it starts at 1; from 0 the check below would pass even if OFFSET
  // left it alone.
  s.dbf = 1;
  FeedWords(s, Join({{Stcycl(0x34, 0x12), Base(0xFFFF), Offset(0x1234), Itop(0xFC05), Stmod(7)}, Stmask(0xE4E4E4E4),
                     Strow(1, 2, 3, 4), Stcol(5, 6, 7, 8), {Mark(), Flushe(), Flush()}}),
            GetParam());
  // CL is the first argument of Stcycl and WL the second; the two differ here so that swapped
  // fields would show.
  EXPECT_EQ(s.cl, 0x34u);
  EXPECT_EQ(s.wl, 0x12u);
  // Ten bits are kept: 0xFFFF gives 0x3FF, the OFFSET 0x1234 gives 0x234 and the ITOP 0xFC05 gives
  // 0x005. MODE keeps two bits, so 7 becomes 3.
  EXPECT_EQ(s.base, 0x3FFu);
  EXPECT_EQ(s.offset, 0x234u);
  EXPECT_EQ(s.dbf, 0u);      // OFFSET clears DBF
  EXPECT_EQ(s.tops, 0x3FFu); // and sets TOPS = BASE
  EXPECT_EQ(s.itops, 0x005u);
  EXPECT_EQ(s.itop, 0u);     // ITOP takes effect at the next start
  EXPECT_EQ(s.mode, 3u);
  EXPECT_EQ(s.mask, 0xE4E4E4E4u);
  EXPECT_EQ(std::vector<u32>(s.row, s.row + 4), (std::vector<u32>{1, 2, 3, 4}));
  EXPECT_EQ(std::vector<u32>(s.col, s.col + 4), (std::vector<u32>{5, 6, 7, 8}));
  // STMASK took its one data word and STROW and STCOL their four each, so the codes after them
  // were read as codes.
  EXPECT_EQ(s.words_left, 0u);
  // The counts are indexed by the command without bit 31. A data word taken for a code would raise
  // a count or leave a later code uncounted, so each must be exactly 1.
  for (const u32 cmd : {0x01u, 0x02u, 0x03u, 0x04u, 0x05u, 0x20u, 0x30u, 0x31u, 0x07u, 0x10u, 0x11u}) {
    EXPECT_EQ(s.counts[cmd], 1u) << std::hex << cmd;
  }
}

TEST_P(Feeding, CodesWithoutAMeaningAreCountedAndTakeNoData) {
  // The ranges leave out the commands that have a meaning, such as 0x13, 0x14, 0x15 and 0x17
  // between 0x12 and 0x18, and everything from 0x60 on, which is UNPACK. The list comes to 76
  // commands.
  std::vector<u32> cmds;
  for (u32 c = 0x08; c <= 0x0F; ++c) cmds.push_back(c);
  for (u32 c : {0x12u, 0x16u}) cmds.push_back(c);
  for (u32 c = 0x18; c <= 0x1F; ++c) cmds.push_back(c);
  for (u32 c = 0x21; c <= 0x2F; ++c) cmds.push_back(c);
  for (u32 c = 0x32; c <= 0x49; ++c) cmds.push_back(c);
  for (u32 c = 0x4B; c <= 0x4F; ++c) cmds.push_back(c);
  for (u32 c = 0x52; c <= 0x5F; ++c) cmds.push_back(c);
  Unit u(1);
  std::vector<u32> words;
  for (const u32 c : cmds) {
    // NUM and IMMEDIATE are at their largest. If either were taken as a data length, the MARK that
    // follows would be swallowed as data and the count of MARKs would fall short of the number of
    // commands.
    words.push_back(Code(c, 0xFF, 0xFFFF));
    words.push_back(Mark());  // a code, not data
  }
  FeedWords(u.stream, words, GetParam());
  for (const u32 c : cmds) EXPECT_EQ(u.stream.counts[c], 1u) << std::hex << c;
  EXPECT_EQ(u.stream.counts[0x07], cmds.size());
  EXPECT_EQ(u.stream.words_left, 0u);
}

TEST_P(Feeding, NopRunsAreCountedWithOrWithoutTheInterruptBit) {
  Unit u(1);
  // The command is bits 24 to 30, so 0x80FF1234 is a NOP too, whatever its NUM and IMMEDIATE. The
  // MARK breaks the run, which checks that counting a run stops at the first other code and starts
  // again after it.
  FeedWords(u.stream, {0, 0x80000000u, 0x0000FFFFu, 0x80FF1234u, Mark(), 0}, GetParam());
  EXPECT_EQ(u.stream.counts[0], 5u);
  EXPECT_EQ(u.stream.counts[0x07], 1u);
}

// A stream of every kind of code; where each code sits, so that bit 31 can be set on them.
std::vector<std::pair<u32, bool>> EveryKind() {
  // The second member is true for a code and false for a data word. Setting bit 31 on a data word
  // would change its value, not its interrupt bit, so the caller has to tell them apart.
  std::vector<std::pair<u32, bool>> out;
  const auto code = [&](u32 w) { out.push_back({w, true}); };
  const auto data = [&](std::initializer_list<u32> ws) {
    for (const u32 w : ws) out.push_back({w, false});
  };
  code(Stcycl(2, 4));
  code(Stmod(1));
  // Built from the bare command because the Stmask, Strow and Stcol helpers return code and data
  // together, and here the two must be marked differently.
  code(Code(0x20));
  data({0x1B1B1B1B});
  code(Code(0x30));
  data({1, 2, 3, 4});
  code(Code(0x31));
  data({5, 6, 7, 8});
  code(Base(0x40));
  code(Offset(0x100));
  code(Itop(9));
  // Under CL 2 WL 4 the six writes split into a cycle of four, of which two take data, and a cycle
  // of two, which both take data: four data elements.
  code(Unpack(0x9, 6, 3, true, false, true));
  data({0x80017FFF, 0x00021234, 0xFFFF0003, 0x00040005, 0xABCD0006});  // 4 elements of 6 bytes: 6 words
  data({0x12345678});
  // IMMEDIATE counts pairs of 8 bytes, so 0x40 is byte address 0x200 and 0x41 is 0x208. The two
  // uploads form one program, the E bit in the first pair and its delay slot in the second.
  code(Code(0x4A, 1, 0x40));
  data({lo::Nop(), up::Nop() | up::kE});
  code(Code(0x4A, 1, 0x41));
  data({lo::Nop(), up::Nop()});
  // Runs the program just uploaded at 0x200. It stops after 0x208, so the MSCNT after it starts at
  // 0x210, where the caller must have put a program that ends.
  code(Mscal(0x40));
  code(Mscnt());
  code(Direct(1));
  data({9, 10, 11, 12});
  code(Mskpath3(true));
  code(Flusha());
  code(Unpack(0xC, 1, 0));
  data({0x3F800000, 0x40000000, 0x40400000, 0x40800000});
  code(Mark(7));
  return out;
}

TEST(VifCodes, TheInterruptBitChangesNothing) {
  std::vector<u32> plain, flagged;
  for (const auto& [w, is_code] : EveryKind()) {
    plain.push_back(w);
    flagged.push_back(is_code ? w | 0x80000000u : w);
  }
  // The MSCNT continues after the program's two pairs.
  Unit a(1), b(1);
  // Both units need the same program at 0x210 before feeding. Without an E bit there, the MSCNT in
  // the stream would run on through whatever micro memory holds.
  for (Unit* u : {&a, &b}) WriteEnd(*u->vu, 0x210);
  std::vector<u32> direct_a, direct_b;
  a.stream.direct_word_hook = [&](u32 w) { direct_a.push_back(w); };
  b.stream.direct_word_hook = [&](u32 w) { direct_b.push_back(w); };
  FeedWords(a.stream, plain, Feed::kWords);
  FeedWords(b.stream, flagged, Feed::kWords);
  // The first stream is held to fixed values and the second to the first. Comparing only the two
  // with each other would let a fault that both share go by.
  EXPECT_EQ(direct_a, (std::vector<u32>{9, 10, 11, 12}));
  EXPECT_EQ(direct_b, direct_a);
  EXPECT_EQ(std::memcmp(a.vu->data.bytes, b.vu->data.bytes, a.vu->data.size), 0);
  EXPECT_EQ(std::memcmp(a.vu->micro.bytes, b.vu->micro.bytes, a.vu->micro.size), 0);
  EXPECT_EQ(std::memcmp(a.stream.counts, b.stream.counts, sizeof a.stream.counts), 0);
  EXPECT_EQ(std::memcmp(a.stream.row, b.stream.row, 16), 0);
  EXPECT_EQ(a.stream.Summary(), b.stream.Summary());
  EXPECT_EQ(a.stream.top, b.stream.top);
  EXPECT_EQ(a.stream.tops, b.stream.tops);
  EXPECT_EQ(a.stream.dbf, b.stream.dbf);
  EXPECT_EQ(a.stream.itop, b.stream.itop);
  EXPECT_EQ(a.stream.next_pc, b.stream.next_pc);
  // The MSCNT started at 0x210 and ran two pairs of 8 bytes, which gives 0x220 and shows that both
  // starts really ran.
  EXPECT_EQ(a.stream.next_pc, 0x220u);
}

// ---- MPG ----

TEST(VifMpg, UnchangedMicrocodeLeavesTheGenerationAlone) {
  Unit u(1);
  Vu& vu = *u.vu;
  const std::vector<u32> code = {0x11111111, 0x22222222, 0x33333333, 0x44444444};
  u64 g = vu.code_generation;
  FeedWords(u.stream, Mpg(0x100, code), Feed::kWords);
  // Four new words arrive in one call, and the generation goes up by one, not by four.
  EXPECT_EQ(vu.code_generation, g + 1);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(MicroWord(vu, 0x100 + 4 * i), code[i]);
  // The same words again, in each way of feeding: the upload compares with what micro memory
  // holds, and equal words must not make compiled code stale.
  for (const Feed f : {Feed::kWords, Feed::kWordByWord, Feed::kSplit}) {
    g = vu.code_generation;
    FeedWords(u.stream, Mpg(0x100, code), f);
    EXPECT_EQ(vu.code_generation, g) << FeedName(f);
  }
}

TEST(VifMpg, ChangedWordsRaiseTheGenerationOncePerCallOrOncePerWord) {
  Unit u(1);
  Vu& vu = *u.vu;
  // The starting contents for the steps below. Each later step is counted against what the step
  // before it left in memory, so their order matters.
  FeedWords(u.stream, Mpg(0x100, {1, 2, 3, 4}), Feed::kWords);
  u64 g = vu.code_generation;
  // Words: one call, three changed words in two commands.
  FeedWords(u.stream, Join({Mpg(0x100, {1, 5, 3, 6}), Mpg(0x200, {7, 8})}), Feed::kWords);
  EXPECT_EQ(vu.code_generation, g + 1);
  // Word: once per changed word.
  g = vu.code_generation;
  FeedWords(u.stream, Mpg(0x100, {9, 5, 10, 11}), Feed::kWordByWord);
  // Memory held 1, 5, 3, 6 and receives 9, 5, 10, 11. The second word is equal and adds nothing;
  // the other three each arrive in a call of their own.
  EXPECT_EQ(vu.code_generation, g + 3);
  EXPECT_EQ(MicroWord(vu, 0x10C), 11u);
  // Split calls: once in each call that changed something.
  g = vu.code_generation;
  FeedWords(u.stream, Mpg(0x100, {9, 12, 10, 13}), Feed::kSplit);  // calls of 1 (code), 2, 3 words
  // Memory held 9, 5, 10, 11 and receives 9, 12, 10, 13. The call with the code changes nothing,
  // the next brings 9 and the changed 12, and the last brings 10 and the changed 13, so two calls
  // raise it.
  EXPECT_EQ(vu.code_generation, g + 2);
}

TEST(VifMpg, AChangeAfterAStartInTheSameCallRaisesItAgain) {
  // A run between two uploads may have cached the first upload's code.
  Unit u(1);
  Vu& vu = *u.vu;
  const u64 g = vu.code_generation;
  FeedWords(u.stream,
            Join(
                {Mpg(0x100, {lo::Nop(), up::Nop() | up::kE, lo::Nop(), up::Nop()}), {Mscal(0x20)}, Mpg(0x300, {1, 2})}),
            Feed::kWords);
  // One raise for the upload before the start and one for the upload after it. Folding both into a
  // single raise per call would leave code compiled by the run in between looking current.
  EXPECT_EQ(vu.code_generation, g + 2);
  // Starts are keyed by byte address: MSCAL takes a pair number, and 0x20 times 8 is 0x100.
  EXPECT_EQ(vu.starts().at(0x100), 1u);
}

TEST(VifMpg, WrapsAtTheEndOfMicroMemory) {
  for (const Feed f : {Feed::kWords, Feed::kWordByWord}) {
    SCOPED_TRACE(FeedName(f));
    Unit u(1);
    // Pair 0x7FF is byte address 0x3FF8, the last pair of 16 KiB. The second pair of the same
    // upload therefore goes on at address 0.
    FeedWords(u.stream, {Code(0x4A, 2, 0x7FF), 0xA0, 0xA1, 0xA2, 0xA3, Mark()}, f);
    EXPECT_EQ(MicroWord(*u.vu, 0x3FF8), 0xA0u);
    EXPECT_EQ(MicroWord(*u.vu, 0x3FFC), 0xA1u);
    EXPECT_EQ(MicroWord(*u.vu, 0x0000), 0xA2u);
    EXPECT_EQ(MicroWord(*u.vu, 0x0004), 0xA3u);
    EXPECT_EQ(u.stream.counts[0x07], 1u);
  }
  // VU0 has 4 KiB: the same IMMEDIATE lands at 0xFF8.
  Unit v(0, false);
  FeedWords(v.stream, {Code(0x4A, 1, 0x7FF), 0xB0, 0xB1}, Feed::kWords);
  // 0x7FF times 8 is 0x3FF8, and the low 12 bits of that are 0xFF8, the last pair of the smaller
  // memory.
  EXPECT_EQ(MicroWord(*v.vu, 0xFF8), 0xB0u);
}

TEST(VifMpg, NumZeroIs256PairsAndWithoutAUnitTheDataIsDropped) {
  VifStream s;
  s.Word(Code(0x4A, 0, 0));
  // NUM 0 stands for 256 pairs, and a pair is two words.
  EXPECT_EQ(s.words_left, 512u);
  std::vector<u32> data(512, 0x12345678);
  data.push_back(Mark());
  // The MARK behind the 512 data words is counted just when exactly that many were dropped; one
  // more and it would be swallowed.
  s.Words(data.data(), static_cast<u32>(data.size()), 0);
  EXPECT_EQ(s.words_left, 0u);
  EXPECT_EQ(s.counts[0x07], 1u);
}

// ---- DIRECT, MSKPATH3, FLUSHA ----

TEST(VifDirect, ImmediateZeroExpects262144Words) {
  for (const u32 cmd : {0x50u, 0x51u}) {
    VifStream s;
    s.Word(Code(cmd, 0, 0));
    // IMMEDIATE counts quadwords of four words, and 0 stands for 65536 of them.
    EXPECT_EQ(s.words_left, 262144u);
    // This word looks like a DIRECT code itself. While data is owed it must be taken as data, so
    // the count goes down by one instead of being set anew.
    s.Word(Code(cmd, 0, 3));  // data, dropped without a hook
    EXPECT_EQ(s.words_left, 262143u);
  }
  VifStream s;
  s.Word(Directhl(0x10));
  // IMMEDIATE 0x10 is 16 quadwords, or 64 words.
  EXPECT_EQ(s.words_left, 64u);
}

TEST(VifDirect, RunsGoToTheBlockHookWithTheirGuestAddresses) {
  Unit u(1);
  std::vector<std::pair<std::vector<u32>, u32>> blocks;
  std::vector<u32> singles;
  u.stream.direct_block_hook = [&](const u32* w, u32 n, u32 source) {
    blocks.push_back({std::vector<u32>(w, w + n), source});
  };
  u.stream.direct_word_hook = [&](u32 w) { singles.push_back(w); };
  const std::vector<u32> words = {Direct(2), 1, 2, 3, 4, 5, 6, 7, 8, Mark()};
  FeedWords(u.stream, words, Feed::kSplit);  // calls of 1, 2, 3, 4 words
  // The first call brings just the code, so it gives no block. The last one brings three data
  // words and the MARK, and its block must stop before the MARK.
  ASSERT_EQ(blocks.size(), 3u);
  // The address is that of the first data word in each run: word 1 of the stream is at 0x100004,
  // word 3 at 0x10000C and word 6 at 0x100018.
  EXPECT_EQ(blocks[0], (std::pair<std::vector<u32>, u32>{{1, 2}, 0x100004}));
  EXPECT_EQ(blocks[1], (std::pair<std::vector<u32>, u32>{{3, 4, 5}, 0x10000C}));
  EXPECT_EQ(blocks[2], (std::pair<std::vector<u32>, u32>{{6, 7, 8}, 0x100018}));
  EXPECT_TRUE(singles.empty());
  EXPECT_EQ(u.stream.counts[0x07], 1u);
  // Word by word, and Words without the block hook: one word at a time.
  blocks.clear();
  FeedWords(u.stream, words, Feed::kWordByWord);
  // With the block hook gone, a run passed to Words has to fall back to the word hook and still
  // deliver each word in order.
  u.stream.direct_block_hook = nullptr;
  FeedWords(u.stream, {Directhl(1), 9, 10, 11, 12}, Feed::kWords);
  EXPECT_TRUE(blocks.empty());
  // Words 1 to 8 came from the word-by-word feed and 9 to 12 from Words without a block hook. With
  // both hooks set, the split feed above must have sent nothing here.
  EXPECT_EQ(singles, (std::vector<u32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(VifDirect, Vif0DropsTheDataAndSkipsTheHooks) {
  Unit u(0, false);
  FeedWords(u.stream, {Direct(1), 1, 2, 3, 4, Mskpath3(true), Flusha(), Mark()}, Feed::kWords);
  // The four data words must still be consumed on VIF0. If they were read as codes, or the MARK as
  // data, these counts would be off.
  EXPECT_EQ(u.stream.counts[0x07], 1u);
  EXPECT_EQ(u.stream.counts[0x06], 1u);
  EXPECT_EQ(u.stream.counts[0x13], 1u);
}

TEST_P(Feeding, Mskpath3TakesBit15AndFlushaItsName) {
  Unit u(1);
  std::vector<std::string> calls;
  u.stream.mskpath3_hook = [&](bool masked) { calls.push_back(masked ? "mask" : "unmask"); };
  u.stream.flusha_hook = [&](const char* reason) { calls.push_back(reason); };
  // 0x7FFF sets each bit below bit 15 and must unmask, while 0xFFFF masks whatever NUM is. The
  // FLUSHA between them checks that the hooks are called in stream order.
  FeedWords(u.stream, {Mskpath3(true), Code(0x06, 0, 0x7FFF), Flusha(), Code(0x06, 0xFF, 0xFFFF)}, GetParam());
  EXPECT_EQ(calls, (std::vector<std::string>{"mask", "unmask", "FLUSHA", "mask"}));
}

// ---- microprogram starts ----

TEST(VifStart, MscntGoesOnWhereTheLastProgramStopped) {
  Unit u(1);
  Vu& vu = *u.vu;
  // The 18 pairs fill 0x100 to 0x18F, so they run straight into the ending pair at 0x190. The
  // second program sits right behind its delay slot, where MSCNT must go on.
  std::vector<Pair> program(18, kNop);
  for (u32 i = 0; i < program.size(); ++i) testing::vu::Write(vu, 0x100 + 8 * i, {program[i]});
  WriteEnd(vu, 0x190);  // the E bit at 0x190, its delay slot at 0x198
  WriteEnd(vu, 0x1A0);
  FeedWords(u.stream, {Mscalf(0x20)}, Feed::kWords);
  EXPECT_EQ(vu.tpc, 0x1A0u);
  EXPECT_EQ(u.stream.next_pc, 0x1A0u);
  FeedWords(u.stream, {Mscnt()}, Feed::kWords);
  EXPECT_EQ(vu.starts(), (std::map<u32, u64>{{0x100, 1}, {0x1A0, 1}}));
  EXPECT_EQ(u.stream.next_pc, 0x1B0u);
  // The first start runs 18 fillers and the two ending pairs, the second start two pairs: 20 plus
  // 2.
  EXPECT_EQ(vu.pairs, 22u);
}

TEST(VifStart, Vif1DoubleBuffersAndHandsTopAndItopToTheUnit) {
  Unit u(1);
  Vu& vu = *u.vu;
  WriteEnd(vu, 0);
  VifStream& s = u.stream;
  FeedWords(s, {Base(0x10), Offset(0x200), Itop(0x33)}, Feed::kWords);
  // OFFSET comes after BASE, so it copies the new BASE into TOPS and leaves DBF at 0. The starts
  // below build on this state.
  EXPECT_EQ(s.dbf, 0u);
  EXPECT_EQ(s.tops, 0x10u);
  FeedWords(s, {Mscal(0)}, Feed::kWords);
  // A start first hands the old TOPS to TOP, then flips DBF and works out the new TOPS: BASE plus
  // OFFSET, 0x10 + 0x200, while DBF is 1. The program thus reads the buffer that was just filled.
  EXPECT_EQ(s.top, 0x10u);
  EXPECT_EQ(s.dbf, 1u);
  EXPECT_EQ(s.tops, 0x210u);
  EXPECT_EQ(s.itop, 0x33u);
  EXPECT_EQ(vu.top, 0x10u);
  EXPECT_EQ(vu.itop, 0x33u);
  FeedWords(s, {Itop(0x44), Mscal(0)}, Feed::kWords);
  // The second start swaps back: TOP takes 0x210, DBF returns to 0 and TOPS is BASE alone again.
  EXPECT_EQ(s.top, 0x210u);
  EXPECT_EQ(s.dbf, 0u);
  EXPECT_EQ(s.tops, 0x10u);
  EXPECT_EQ(vu.top, 0x210u);
  EXPECT_EQ(vu.itop, 0x44u);
  // An UNPACK with FLG lands at its address plus TOPS.
  FeedWords(s, {Unpack(0x0, 1, 5, false, false, true), 0xCAFE}, Feed::kWords);
  // TOPS is 0x10 after two starts, so address 5 becomes qword 0x15. Data() counts words, four to a
  // qword.
  EXPECT_EQ(u.Data()[4 * 0x15], 0xCAFEu);
  EXPECT_EQ(vu.starts().at(0), 2u);
}

TEST(VifStart, Vif0KeepsTopAndTopsAndIgnoresFlg) {
  Unit u(0, false);
  Vu& vu = *u.vu;
  WriteEnd(vu, 0);
  VifStream& s = u.stream;
  FeedWords(s, {Base(0x10), Offset(0x20), Itop(7), Mscal(0), Mscal(0)}, Feed::kWords);
  // Two starts have run, yet TOP stays 0 and DBF does not flip: VIF0 has no double buffering. ITOP
  // still reaches the unit.
  EXPECT_EQ(s.top, 0u);
  EXPECT_EQ(s.tops, 0x10u);  // OFFSET's TOPS = BASE only
  EXPECT_EQ(s.dbf, 0u);
  EXPECT_EQ(vu.top, 0u);
  EXPECT_EQ(vu.itop, 7u);
  FeedWords(s, {Unpack(0x0, 1, 5, false, false, true), 0xCAFE}, Feed::kWords);
  EXPECT_EQ(u.Data()[4 * 5], 0xCAFEu);
  // The qword that FLG would have picked with TOPS 0x10 must stay untouched.
  EXPECT_EQ(u.Data()[4 * 0x15], 0u);
}

TEST(VifStart, WithoutAUnitOnlyTheRegistersMove) {
  VifStream s;
  s.is_vif1 = true;
  FeedWords(s, {Base(1), Offset(2), Itop(3), Mscal(0), Mscnt()}, Feed::kWords);
  // The first start gives TOP 1, DBF 1 and TOPS 1 + 2 = 3; the second moves that 3 into TOP and
  // brings TOPS back to 1.
  EXPECT_EQ(s.top, 3u);
  EXPECT_EQ(s.tops, 1u);
  EXPECT_EQ(s.itop, 3u);
  EXPECT_EQ(s.counts[0x14] + s.counts[0x17], 2u);
  // AdvanceBuffers is the register part alone.
  Unit u(1);
  // The fields are set directly, without the OFFSET code, so TOPS is still 0 here. That is why TOP
  // becomes 0 below while TOPS becomes 4 + 8 = 12.
  u.stream.base = 4;
  u.stream.offset = 8;
  u.stream.itops = 9;
  u.stream.AdvanceBuffers();
  EXPECT_EQ(u.stream.top, 0u);
  EXPECT_EQ(u.stream.tops, 12u);
  EXPECT_EQ(u.stream.dbf, 1u);
  EXPECT_EQ(u.vu->itop, 9u);
  // No program runs: ITOP reaches the unit, but not one pair is executed.
  EXPECT_EQ(u.vu->pairs, 0u);
}

// ---- UNPACK through the stream ----

TEST(VifUnpackStream, ASplitUnpackGoesOnWithTheSameCountAndAddress) {
  // V3-8 with NUM 5 (15 bytes: 4 words) and V4-16 with NUM 3 (6 words), split at every word.
  // clang-format off
  const std::vector<std::vector<u32>> cases = {
      Join({{Stcycl(4, 4), Unpack(0xA, 5, 0x3FE)}, {0x03020100, 0x07060504, 0x0B0A0908, 0x0F0E0D0C}, {Mark()}}),
      Join({{Stcycl(1, 1), Unpack(0xD, 3, 7, false, true)}, {0x80000001, 0x7FFF0002, 0x00030004, 0xFFFF0005,
                                                           0x11110006, 0x22220007},
            {Mark()}}),
  };
  // clang-format on
  for (const std::vector<u32>& words : cases) {
    // The reference: the same words in one call. The first case also wraps, as its five writes
    // start at qword 0x3FE of 1024 and go on at 0.
    Unit whole(1);
    FeedWords(whole.stream, words, Feed::kWords);
    // The cut runs from 1 to the size minus 1, so both calls get at least one word. Cuts inside
    // the data leave V3-8 elements of three bytes half delivered.
    for (u32 cut = 1; cut < words.size(); ++cut) {
      SCOPED_TRACE(cut);
      Unit split(1);
      split.stream.Words(words.data(), cut, 0);
      split.stream.Words(words.data() + cut, static_cast<u32>(words.size()) - cut, 0);
      EXPECT_EQ(std::memcmp(whole.vu->data.bytes, split.vu->data.bytes, whole.vu->data.size), 0);
      EXPECT_EQ(split.stream.counts[0x07], 1u);
      EXPECT_EQ(split.stream.unpack_written, split.stream.unpack_count);
    }
  }
}

TEST(VifUnpackStream, DiagnosticsWordsNameTheSourceAndTheThingKind) {
  Unit u(1);
  std::vector<u32> seen;
  // Reads the global inside the hook, since later words of the same call may overwrite it.
  u.stream.mskpath3_hook = [&](bool) { seen.push_back(g_dma_source); };
  const std::vector<u32> words = {Nop(), Nop(), Mskpath3(false), Unpack(0xC, 3, 0), 1, 2, 3, 4, 5, 6, 7, 8,
                                  9, 10, 11, 12, Mskpath3(false)};
  u.stream.Words(words.data(), static_cast<u32>(words.size()), 0x200000);
  // MSKPATH3 codes are words 2 and 16 of the stream, so their addresses are the base plus 8 and
  // plus 0x40. The 12 data words between them must be counted in.
  EXPECT_EQ(seen, (std::vector<u32>{0x200008, 0x200040}));
  // Equals the data words of the UNPACK to address 0: three V4-32 elements of four words. The next
  // one, two S-32 elements, gives 2.
  EXPECT_EQ(g_vu_thing_kind, 12u);
  // A run of UNPACK data alone: the source of its first word.
  u.stream.Word(Unpack(0x0, 2, 0));
  u.stream.Words(words.data(), 2, 0x300000);
  EXPECT_EQ(g_dma_source, 0x300000u);
  EXPECT_EQ(g_vu_thing_kind, 2u);
  // Not at address 0, or with FLG: the thing kind stays.
  u.stream.Words(std::vector<u32>{Unpack(0x0, 1, 1), 0, Unpack(0x0, 1, 0, false, false, true), 0}.data(), 4, 0);
  EXPECT_EQ(g_vu_thing_kind, 2u);
}

// ---- the summary ----

TEST(VifSummary, AnEmptyStream) {
  Unit u(1);
  // With a unit attached the second part appears even when all counts are zero; without one and
  // without codes the result is empty.
  EXPECT_EQ(u.stream.Summary(),
            "; VU: 0 instruction pairs (0 AOT, 0 JIT: 0 entered, 0 stale, 0 MB checked), 0 XGKICKs; started at");
  VifStream alone;
  EXPECT_EQ(alone.Summary(), "");
}

TEST(VifSummary, CountsInTheirOrderThenTheUnitAndItsStarts) {
  Unit u(1);
  Vu& vu = *u.vu;
  WriteEnd(vu, 0);
  WriteEnd(vu, 0x10);
  // A kick of an empty packet at 0x20 in the program at 0x30.
  testing::vu::Write(vu, 0x30, {{lo::Iaddiu(1, 0, 0x20), up::Nop()}, {lo::Xgkick(1), up::Nop() | up::kE}, kNop});
  // A GIF tag with its end bit (bit 15) set and no data behind it, so the kick finishes at this
  // one qword.
  u.Data()[4 * 0x20] = 0x8000;
  // Five bytes over 3 MB: the summary divides by 1048576 and drops the rest.
  vu.bytes_compared = 3 * 1048576 + 5;
  FeedWords(u.stream,
            Join({{Nop(), Nop(), Mark(), Stcycl(1, 1), Mscal(0), Mscnt(), Mscal(6)},
                  Stmask(0),
                  {Unpack(0x0, 1, 0), 1, Unpack(0xE, 1, 0), 2},
                  Mpg(0x200, {0, 0}),
                  {Directhl(1), 1, 2, 3, 4, Mscal(0)}}),
            Feed::kWords);
  // The order is that of the command numbers, not of the stream, and both UNPACK formats share one
  // count. The pairs are 2 for each start at 0x0, 2 at 0x10, where the MSCNT goes on, and 3 at
  // 0x30.
  EXPECT_EQ(u.stream.Summary(),
            " NOP 2 STCYCL 1 MARK 1 MSCAL 3 MSCNT 1 STMASK 1 MPG 1 DIRECTHL 1 UNPACK 2; VU: 9 instruction pairs "
            "(0 AOT, 9 JIT: 0 entered, 0 stale, 3 MB checked), 1 XGKICKs; started at 0x0 x2 0x10 x1 0x30 x1");
}

// ---- deferred UNPACKs, replayed ----

// An UNPACK run inline: registers set by codes, TOPS 0x40 on VIF1, the UNPACK with FLG.
struct Inline {
  u32 cl, wl, mode, mask;
  u32 row[4], col[4];
  u32 code;
  std::vector<u32> data;
};

std::vector<u32> InlineWords(const Inline& c) {
  // BASE must come before OFFSET, which copies it into TOPS. OFFSET 0 keeps TOPS at 0x40, the
  // value the replays pass in.
  return Join({{Stcycl(c.cl, c.wl), Stmod(c.mode), Base(0x40), Offset(0)}, Stmask(c.mask),
               Strow(c.row[0], c.row[1], c.row[2], c.row[3]), Stcol(c.col[0], c.col[1], c.col[2], c.col[3]), {c.code},
               c.data});
}

// clang-format off
const Inline kReplays[] = {
    {2, 4, 2, 0x00000000, {1, 2, 3, 4}, {5, 6, 7, 8}, Unpack(0x8, 6, 3, false, false, true),
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {1, 1, 1, 0xE4E4E4E4, {10, 11, 12, 13}, {20, 21, 22, 23}, Unpack(0x5, 4, 0x3FE, true, true, true),
     {0xFFFF8000, 1, 2, 3}},
    {4, 4, 2, 0x1B1B1B1B, {100, 0, 0, 7}, {9, 9, 9, 9}, Unpack(0xF, 5, 0, true), {0x7FFFFFFF, 0x04210421, 0x1234}},
};
// clang-format on

TEST(VifDeferred, ExecuteUnpackWithSavedRegistersEqualsTheInlineUnpack) {
  for (const Inline& c : kReplays) {
    SCOPED_TRACE(c.code);
    Unit inline_unit(1);
    FeedWords(inline_unit.stream, InlineWords(c), Feed::kWords);
    Unit replay(1);
    VifStream& s = replay.stream;
    const u32 other_row[4] = {0xA0, 0xA1, 0xA2, 0xA3}, other_col[4] = {0xB0, 0xB1, 0xB2, 0xB3};
    // Each register gets a value that no replay uses. The UNPACK must therefore run on the
    // arguments, and the checks below can tell whether the stream's own registers came back.
    s.cl = 9, s.wl = 8, s.mode = 3, s.mask = 0x5555, s.tops = 0x77;
    std::memcpy(s.row, other_row, 16);
    std::memcpy(s.col, other_col, 16);
    s.ExecuteUnpack(c.code, c.data.data(), static_cast<u32>(c.data.size()), c.cl, c.wl, c.mode, c.mask, c.row, c.col,
                    0x40);
    EXPECT_EQ(std::memcmp(inline_unit.vu->data.bytes, replay.vu->data.bytes, replay.vu->data.size), 0);
    EXPECT_EQ(s.cl, 9u);
    EXPECT_EQ(s.wl, 8u);
    EXPECT_EQ(s.mode, 3u);
    EXPECT_EQ(s.mask, 0x5555u);
    EXPECT_EQ(s.tops, 0x77u);
    EXPECT_EQ(std::memcmp(s.col, other_col, 16), 0);
    // Difference mode's accumulation stays in ROW; any other mode gives ROW back.
    EXPECT_EQ(std::memcmp(s.row, c.mode == 2 ? inline_unit.stream.row : other_row, 16), 0);
    // The replay must leave the stream between codes, with no data owed, so that the next word is
    // read as a code.
    EXPECT_EQ(s.words_left, 0u);
    EXPECT_EQ(s.pending_kind, 0u);
  }
}

TEST(VifDeferred, FlushRunsTheListInOrderAndEmptiesIt) {
  Unit inline_unit(1);
  for (const Inline& c : kReplays) FeedWords(inline_unit.stream, InlineWords(c), Feed::kWords);
  Unit later(1);
  VifStream& s = later.stream;
  s.side = std::make_unique<VifStream::Side>();
  for (const Inline& c : kReplays) {
    VifStream::Deferred d;
    d.code = c.code;
    // Equal counts mark an UNPACK whose data has arrived in full, so the flush can run it from
    // start to end.
    d.expected = d.received = static_cast<u32>(c.data.size());
    d.cl = c.cl, d.wl = c.wl, d.mode = c.mode, d.mask = c.mask, d.tops = 0x40;
    std::memcpy(d.row, c.row, 16);
    std::memcpy(d.col, c.col, 16);
    // The words of all entries share one list, and an entry finds its own by their start. The
    // index has to be taken before its data is appended.
    d.index = static_cast<u32>(s.side->words.size());
    s.side->words.insert(s.side->words.end(), c.data.begin(), c.data.end());
    s.side->deferred.push_back(d);
  }
  s.FlushDeferred();  // deferral off: nothing happens
  EXPECT_EQ(s.side->deferred.size(), 3u);
  s.deferral_on = true;
  s.current_deferred = true;
  s.FlushDeferred();
  EXPECT_FALSE(s.deferral_on);
  EXPECT_FALSE(s.current_deferred);
  EXPECT_TRUE(s.side->deferred.empty());
  EXPECT_TRUE(s.side->words.empty());
  // The same three UNPACKs, each with the registers saved in its entry, must give the memory that
  // the inline codes gave.
  EXPECT_EQ(std::memcmp(inline_unit.vu->data.bytes, later.vu->data.bytes, later.vu->data.size), 0);
}

// Sets up the current UNPACK of the stream as deferred, as a native segment handler would.
void DeferCurrent(VifStream& s, u32 code) {
  // The code goes in first because the stream works out the number of data words from it; expected
  // is read from words_left below.
  s.Word(code);
  if (s.side == nullptr) s.side = std::make_unique<VifStream::Side>();
  VifStream::Deferred d;
  d.code = code;
  d.expected = s.words_left;
  // Copies of the registers as they stand now. Codes that come before the flush may change them,
  // and the UNPACK must still run with these.
  d.cl = s.cl, d.wl = s.wl, d.mode = s.mode, d.mask = s.mask, d.tops = s.tops;
  std::memcpy(d.row, s.row, 16);
  std::memcpy(d.col, s.col, 16);
  s.side->deferred.push_back(d);
  // deferral_on says that the list holds work for a flush; current_deferred says that the data now
  // arriving belongs to its last entry. A test below clears the second alone, to let an UNPACK run
  // inline behind a waiting one.
  s.deferral_on = true;
  s.current_deferred = true;
}

TEST(VifDeferred, DeferredDataIsKeptUntilAFlushPoint) {
  const u32 code = Unpack(0xC, 2, 4);
  std::vector<u32> data = {1, 2, 3, 4, 5, 6, 7, 8};
  Unit u(1);
  WriteEnd(*u.vu, 0);
  DeferCurrent(u.stream, code);
  // All its words in one run: the caller's words are copied before Words returns.
  u.stream.Words(data.data(), 8, 0);
  ASSERT_EQ(u.stream.side->deferred.size(), 1u);
  // No pointer into the caller's buffer may remain once Words has returned, as the caller is free
  // to reuse it.
  EXPECT_EQ(u.stream.side->deferred[0].caller, nullptr);
  EXPECT_EQ(u.stream.side->deferred[0].received, 8u);
  EXPECT_EQ(u.stream.side->words, data);
  // Overwrites the caller's buffer. Had the stream kept a pointer instead of a copy, the flush
  // would write 0xDEAD to data memory.
  data.assign(8, 0xDEAD);
  EXPECT_EQ(u.Data()[16], 0u);
  // The microprogram start flushes first.
  u.stream.Word(Mscal(0));
  // Two qwords at address 4 are words 16 to 23, so the first and last data words are checked.
  EXPECT_EQ(u.Data()[16], 1u);
  EXPECT_EQ(u.Data()[23], 8u);
  EXPECT_FALSE(u.stream.deferral_on);

  // Word by word, then a changed MPG word flushes.
  Unit v(1);
  DeferCurrent(v.stream, code);
  for (const u32 w : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) v.stream.Word(w);
  EXPECT_EQ(v.Data()[16], 0u);
  // Micro memory already holds zeros, so this upload changes no code and the waiting UNPACK may go
  // on waiting.
  FeedWords(v.stream, Mpg(0, {0, 0}), Feed::kWords);  // unchanged: no flush
  EXPECT_EQ(v.Data()[16], 0u);
  FeedWords(v.stream, Mpg(0, {0, 1}), Feed::kWords);
  EXPECT_EQ(v.Data()[16], 1u);
  EXPECT_EQ(v.Data()[23], 8u);
}

TEST(VifDeferred, AFlushInTheMiddleOfAnUnpackLetsItGoOn) {
  // V3-16 with NUM 4 under CL 1 WL 2 (every other element filled): 2 data elements, 3 words; the
  // flush comes before its data or after its first word, with half an element staged.
  const std::vector<u32> setup = Join({{Stcycl(1, 2), Stmod(2)}, Strow(1, 2, 3, 4)});
  // MODE 2 makes a lost or doubled element visible. ROW starts at 1, 2, 3, 4; the first element
  // adds 0x10, 0x20, 0x30, so write 1 is filled with 0x11, 0x22, 0x33, 4. The second adds 0x11,
  // 0x22, 0x33, and write 3 is filled with 0x22, 0x44, 0x66, 4.
  const u32 code = Unpack(0x9, 4, 0x20);
  const std::vector<u32> data = {0x00200010, 0x00110030, 0x00330022};
  Unit inline_unit(1);
  FeedWords(inline_unit.stream, Join({setup, {code}, data}), Feed::kWords);
  ASSERT_EQ(inline_unit.stream.words_left, 0u);
  const struct {
    u32 before;  // data words before the flush
    bool current_deferred;
  } kFlushes[] = {{0, false}, {0, true}, {1, false}, {1, true}};
  for (const auto& [before, current_deferred] : kFlushes) {
    SCOPED_TRACE(std::to_string(before) + (current_deferred ? " words, the UNPACK itself is deferred"
                                                             : " words, an earlier UNPACK is deferred"));
    Unit u(1);
    VifStream& s = u.stream;
    // An earlier UNPACK, elsewhere, waits in the list; this one is deferred too or runs inline.
    DeferCurrent(s, Unpack(0xC, 1, 0x100));
    s.Words(std::vector<u32>{5, 6, 7, 8}.data(), 4, 0);
    // The earlier entry stays in the list with deferral_on set, while the words that follow are no
    // longer collected for it.
    s.current_deferred = false;
    FeedWords(s, setup, Feed::kWords);
    if (current_deferred) {
      DeferCurrent(s, code);
    } else {
      s.Word(code);
    }
    s.Words(data.data(), before, 0);
    // Runs what the list holds, including the part of this UNPACK that has arrived if it is
    // deferred. The rest of its data must then go on inline from the same element and byte.
    s.FlushDeferred();
    s.Words(data.data() + before, 3 - before, 0);
    EXPECT_EQ(s.unpack_written, 4u);
    EXPECT_EQ(std::memcmp(u.Data() + 4 * 0x20, inline_unit.Data() + 4 * 0x20, 4 * 16), 0);
    // ROW carries the running sum from before the flush to after it, so the flush may not put back
    // an older copy.
    EXPECT_EQ(std::memcmp(s.row, inline_unit.stream.row, 16), 0);
    // The earlier UNPACK, far from the one compared, reached memory as well.
    EXPECT_EQ(u.Data()[4 * 0x100 + 3], 8u);
  }
}

TEST(VifDeferred, JoiningTheWorkerAndGuestAccessToVu1DataFlushVif1) {
  // The guest read below goes through the mapped devices, so they must be installed first.
  InstallDevices();
  Vu& vu = Vu1();
  const std::vector<u32> data = {1, 2, 3, 4};
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    // The unit is shared by the whole process. Without clearing, the second round would find the
    // data of the first and pass without a flush.
    std::memset(vu.data.bytes, 0, vu.data.size);
    DeferCurrent(Vif1(), Unpack(0xC, 1, 2));
    Vif1().Words(data.data(), 4, 0);
    EXPECT_EQ(vu.Quad(2)[0], 0u);
    if (way == 0) {
      JoinVif1();
    } else {
      // VU1 data memory starts at guest address 0x1100C000, so qword 2 is at 0x20 past it. The
      // read has to flush before it fetches, as its own result is checked.
      EXPECT_EQ(GuestMemory().Read(0x1100C020, 4), 1u);
    }
    EXPECT_EQ(vu.Quad(2)[3], 4u);
    EXPECT_FALSE(Vif1().deferral_on);
  }
}

}  // namespace
}  // namespace zo2zori
