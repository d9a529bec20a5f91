// The CD/DVD service against a genisoimage-made disc: sector reads into EE and IOP memory equal
// dd's copy of the same sectors, the reply's due time is the drive's, searches find what isoinfo
// lists, and the clock, disc type and readiness answers. Requests go through SifSetDma.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "host/base/notes.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/iop/iop.h"
#include "host/kernel/timers.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/sif_kit.h"
#include "tests/support/allocations.h"
#include "tests/support/capture.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

using namespace sif_test;
using testing::OutputCapture;

constexpr u32 kInit = 0x80000592;
constexpr u32 kSCommand = 0x80000593;
constexpr u32 kNCommand = 0x80000595;
constexpr u32 kSearch = 0x80000597;
constexpr u32 kReady = 0x8000059A;
constexpr u32 kReady2 = 0x8000059C;
constexpr u32 kDestination = 0x00300000;
// Where IOP memory appears in the guest's address space: what a request stores at IOP offset
// 0x100000 is read back at kIopRam + 0x100000.
constexpr u32 kIopRam = 0x1C000000;

// Returning early from SetUp does not stop the test body, so each test checks iso_ again and
// leaves when the fixture is absent. A failed ASSERT_TRUE in SetUp, by contrast, keeps the body
// from running.
class Cdvd : public ::testing::Test {
 protected:
  void SetUp() override {
    iso_ = testing::RequireFixture("sif/sif.iso");
    if (iso_.empty()) return;
    ASSERT_TRUE(GuestDisc().Open(iso_));
    // Time now moves only through AdvanceClock, which lets the tests check due times to the
    // nanosecond.
    SetVirtualClock(true);
    InstallIopServers();
  }

  // Reads count sectors from first to the EE with the given read pattern; the reply word.
  i32 ReadToEe(u32 first, u32 count, u32 destination, u32 clear = 0, u8 pattern = 0) {
    // The request is 20 bytes: first sector at 0, count at 4, destination at 8, the read pattern
    // in the single byte 14, and the address of the clear area at 16. Callers without a clear area
    // pass 0 there.
    std::vector<u8> request = Build(20, {W(0, first), W(4, count), W(8, destination), W(16, clear)});
    request[14] = pattern;
    return link_.CallWord(kNCommand, 1, request);
  }

  std::string iso_;
  Client link_;
};

std::string Fixture(const std::string& name) { return testing::ReadFixture(testing::FixturePath(name)); }

std::vector<u8> AsBytes(const std::string& text) { return std::vector<u8>(text.begin(), text.end()); }

TEST_F(Cdvd, ReadToEeRamEqualsDdAndIsDueAfterTheDrivesTime) {
  if (iso_.empty()) return;
  // The filler runs 16 bytes beyond the five sectors, so a read that wrote too much would show.
  PutBytes(kDestination, std::vector<u8>(5 * 2048 + 16, 0xEE));
  PutBytes(kScratch, std::vector<u8>(32, 0xEE));
  EXPECT_EQ(ReadToEe(16, 5, kDestination, kScratch), 1);
  // The clock has not moved yet, so the sectors are in memory as soon as the call is made. Only
  // the reply waits for the drive's time.
  EXPECT_EQ(Bytes(kDestination, 5 * 2048), AsBytes(Fixture("sif/sectors_16_5.dd")));
  EXPECT_EQ(Bytes(kDestination + 5 * 2048, 16), std::vector<u8>(16, 0xEE));  // nothing past the read
  EXPECT_EQ(Bytes(kScratch, 16), Zeros(16));                                // the clear area
  EXPECT_EQ(Bytes(kScratch + 16, 16), std::vector<u8>(16, 0xEE));
  // 10240 x 1e9 / 3686400 + 2e6 = 4777777 ns (unless ZO2ZORI_DISC_SPEED divides it).
  EXPECT_FALSE(IopReplyPending());
  // Stops one nanosecond short of the due time; the single step after it must make the reply
  // pending. This pins the rounding as well as the formula.
  AdvanceClock(4777776);
  EXPECT_FALSE(IopReplyPending());
  AdvanceClock(1);
  EXPECT_TRUE(IopReplyPending());
  EXPECT_EQ(DeliverAll(), 1);
  EXPECT_EQ(Word(kReceive + 32), kCall);
}

TEST_F(Cdvd, TheDrivesTime) {
  if (iso_.empty()) return;
  const char* speed_text = std::getenv("ZO2ZORI_DISC_SPEED");
  // An unset variable gives 1. Text that is not a number reads as 0 and is raised to 1, as is any
  // value below 1, so the setting can shorten the drive's time but not lengthen it.
  const double speed = speed_text == nullptr ? 1.0 : std::max(1.0, std::atof(speed_text));
  struct Case {
    const char* what;
    bool fast;
    u32 count;
    u64 ns;  // at speed 1
  } const cases[] = {
      // clang-format off
      {"one sector", false, 1, 2555555},        // 555555 + 2000000
      {"no sector", false, 0, 2000000},         // the 2 ms alone
      {"fast disc, one sector", true, 1, 54882},  // 2048 x 1e9 / 419430400 + 50000, no speed factor
      {"fast disc, no sector", true, 0, 50000},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeliverAll();
    SetFastDisc(c.fast);
    EXPECT_EQ(ReadToEe(16, c.count, kDestination), 1);
    // The division is truncated to whole nanoseconds: at speed 4, 2555555 / 4 = 638888.75 becomes
    // 638888. Fast disc times are taken as they stand.
    const u64 expected = c.fast ? c.ns : static_cast<u64>(static_cast<double>(c.ns) / speed);
    AdvanceClock(expected - 1);
    EXPECT_FALSE(IopReplyPending());
    AdvanceClock(1);
    EXPECT_TRUE(IopReplyPending());
    EXPECT_EQ(DeliverAll(), 1);
  }
  // This block runs only when the variable is exactly "4". It uses the fixed number 638888 (638887
  // and then 1), so it does not depend on the calculation above.
  if (speed_text != nullptr && std::string(speed_text) == "4") {
    // (555555 + 2000000) / 4, as an operator would check it.
    SetFastDisc(false);
    EXPECT_EQ(ReadToEe(16, 1, kDestination), 1);
    AdvanceClock(638887);
    EXPECT_FALSE(IopReplyPending());
    AdvanceClock(1);
    EXPECT_TRUE(IopReplyPending());
  }
}

TEST_F(Cdvd, ReadToIopMemory) {
  if (iso_.empty()) return;
  // 20 bytes: a 16-byte block starting with the byte 16 and this word at 8 would be a SIF packet.
  const std::vector<u8> request = Build(20, {W(0, 16), W(4, 1), W(8, 0xBC100000)});
  // Procedure 13 takes an IOP address. The high bits of 0xBC100000 only select a view of the
  // memory, so the data lands at offset 0x100000.
  EXPECT_EQ(link_.CallWord(kNCommand, 13, request), 1);
  EXPECT_EQ(Bytes(kIopRam + 0x100000, 2048), AsBytes(Fixture("sif/sectors_16_1.dd")));
  // One nanosecond less than the 2555555 of a one-sector read: the drive's time applies to IOP
  // reads too.
  AdvanceClock(2555554);
  EXPECT_FALSE(IopReplyPending());
}

// The sizes sit on the edges of the arithmetic. 0x1FF800 plus two sectors ends at 0x200800, past
// the 2 MiB limit of 0x200000. 0x10000000 sectors are 2^39 bytes, which is zero in 32 bits, and 2
// + 0xFFFFFFFF wraps to sector 1. A check done in 32 bits would let these through. The 19-byte and
// 11-byte requests are each one byte short of holding their last needed word.
TEST_F(Cdvd, ReadsThatCannotBeServedAnswerZeroWithoutReadingOrDelay) {
  if (iso_.empty()) return;
  struct Case {
    const char* what;
    u32 procedure;
    std::vector<u8> request;
  } const cases[] = {
      // clang-format off
      {"to IOP memory, ending past its 2 MiB", 13, Build(16, {W(0, 16), W(4, 2), W(8, 0x1FF800)})},
      {"to IOP memory, 2^31 sectors (the size wraps in 32 bits)", 13,
       Build(16, {W(0, 16), W(4, 0x80000000), W(8, 0x1000)})},
      {"to the EE, past the disc's end", 1, Build(20, {W(0, 1000000), W(4, 1), W(8, kDestination)})},
      {"to the EE, 0x10000000 sectors", 1, Build(20, {W(0, 16), W(4, 0x10000000), W(8, kDestination)})},
      {"to the EE, 0xFFFFFFFF sectors from 2", 1, Build(20, {W(0, 2), W(4, 0xFFFFFFFF), W(8, kDestination)})},
      {"to the EE, 19 bytes", 1, Build(19, {W(0, 16), W(4, 1), W(8, kDestination)})},
      {"to IOP memory, 11 bytes", 13, Build(11, {W(0, 16), W(4, 1)})},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeliverAll();
    PutBytes(kDestination, std::vector<u8>(64, 0xEE));
    const u64 reads = GuestDisc().Counts().file_reads;
    // The reset comes right before the call and the result is taken right after it, so the vectors
    // that the test itself builds for its checks are not counted.
    testing::ResetLargestAllocation();
    const i32 answer = link_.CallWord(kNCommand, c.procedure, c.request);
    const std::size_t largest = testing::LargestAllocation();
    EXPECT_EQ(answer, 0);
    EXPECT_LT(largest, 64u * 1024u);  // no buffer for the read
    EXPECT_EQ(Bytes(kDestination, 64), std::vector<u8>(64, 0xEE));
    EXPECT_LE(GuestDisc().Counts().file_reads, reads + 1);  // at most the one sector that tells
    EXPECT_EQ(IopRepliesQueued(), 0u);                       // no delay: the end went at once
  }
}

TEST_F(Cdvd, ShortReadRequestsAreNotNoted) {
  if (iso_.empty()) return;
  OutputCapture err;
  EXPECT_EQ(link_.CallWord(kNCommand, 1, Build(19, {W(0, 16), W(4, 1)})), 0);
  // This must be checked before the next read, since both calls write to the same capture and the
  // second one does leave a note.
  EXPECT_EQ(err.Text().find("CD: read"), std::string::npos);
  EXPECT_EQ(ReadToEe(1000000, 1, kDestination, 0x1234), 0);
  EXPECT_NE(err.Text().find("[host] CD: read 1 sectors at 1000000 to 0x00300000 (pattern 0, ends 0x00001234) - past "
                            "the disc's end\n"),
            std::string::npos)
      << err.Text();
}

TEST_F(Cdvd, SearchFindsWhatIsoinfoLists) {
  if (iso_.empty()) return;
  // isoinfo -l: "... [ extent 02]  NAME;1" with the size before the date.
  const std::string listing = Shell("isoinfo -i '" + iso_ + "' -l");
  // The groups are size, first sector and name without its version, in the order isoinfo prints
  // them. The map stores the sector first, so groups 2 and 1 change places below.
  const std::regex row(R"((\d+) \w{3} [ \d]\d \d{4} \[\s*(\d+) \d+\]\s+(\S+);1)");
  std::map<std::string, std::pair<u32, u32>> listed;  // name -> (first sector, size)
  for (std::sregex_iterator it(listing.begin(), listing.end(), row), end; it != end; ++it) {
    listed[(*it)[3]] = {static_cast<u32>(std::stoul((*it)[2])), static_cast<u32>(std::stoul((*it)[1]))};
  }
  // These stop the test if the listing was not parsed. Otherwise listed[...] would quietly create
  // a zero entry for the missing name and the comparisons would mean nothing.
  ASSERT_TRUE(listed.count("F2100.BIN")) << listing;
  ASSERT_TRUE(listed.count("LONGFILENAME_01.BIN")) << listing;
  // The second row shows that case, slash direction and a missing ";1" do not matter to the
  // search, and that the record keeps the name as the request spelled it, not as the disc does.
  struct Case {
    const char* what;
    u32 length;
    std::string name;
    std::string listed;
    std::string recorded;  // bytes 8-23
  } const cases[] = {
      {"292 bytes: name at 32, record address at 288", 292, "\\DATA\\F2100.BIN;1", "F2100.BIN", "F2100.BIN;1"},
      {"296 bytes: name at 36, record address at 292", 296, "/data/f2100.bin", "F2100.BIN", "f2100.bin"},
      {"a last component longer than 16 is cut", 300, "\\DATA\\LONGFILENAME_01.BIN;1", "LONGFILENAME_01.BIN",
       "LONGFILENAME_01."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The request's length alone tells the layouts apart: from 296 bytes on, both the name and the
    // record address sit 4 bytes later.
    const bool short_layout = c.length < 296;
    const std::vector<u8> request = short_layout ? Build(c.length, {T(32, c.name), W(288, kScratch)})
                                                 : Build(c.length, {T(36, c.name), W(292, kScratch)});
    PutBytes(kScratch, std::vector<u8>(40, 0xEE));
    EXPECT_EQ(link_.CallWord(kSearch, 0, request), 1);
    EXPECT_EQ(Word(kScratch), listed[c.listed].first);
    EXPECT_EQ(Word(kScratch + 4), listed[c.listed].second);
    // Shorter names are padded with zeros to 16 bytes. "LONGFILENAME_01." fills all 16, so the
    // recorded name has no terminating zero in that case.
    std::vector<u8> name(16, 0);
    std::copy(c.recorded.begin(), c.recorded.end(), name.begin());
    EXPECT_EQ(Bytes(kScratch + 8, 16), name);
    EXPECT_EQ(Bytes(kScratch + 24, 8), Zeros(8));
    // The record is 32 bytes long; the last 8 bytes of the filler must survive.
    EXPECT_EQ(Bytes(kScratch + 32, 8), std::vector<u8>(8, 0xEE));
  }
}

TEST_F(Cdvd, SearchMissesAndUnknownLayouts) {
  if (iso_.empty()) return;
  OutputCapture err;
  PutBytes(kScratch, std::vector<u8>(32, 0xEE));
  EXPECT_EQ(link_.CallWord(kSearch, 0, Build(296, {T(36, "\\DATA\\NONE.BIN;1"), W(292, kScratch)})), 0);
  // One byte less than the shorter known layout, so the record address at 288 is incomplete. The
  // file does exist, which means the miss comes from the length alone.
  EXPECT_EQ(link_.CallWord(kSearch, 0, Build(291, {T(32, "\\DATA\\F2100.BIN;1"), W(288, kScratch)})), 0);
  // Neither miss may touch the record area: the caller has only the zero answer to go by.
  EXPECT_EQ(Bytes(kScratch, 32), std::vector<u8>(32, 0xEE));
  const std::string text = err.Text();
  EXPECT_NE(text.find("[host] CD: search \\DATA\\NONE.BIN;1 (not found)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[host] CD: search request of 291 bytes, a layout the host does not know: answered not found\n"),
            std::string::npos);
}

TEST_F(Cdvd, TheSmallAnswers) {
  if (iso_.empty()) return;
  OutputCapture err;
  // In the clock row a result word of 1 and a zero byte come first, followed by second, minute and
  // hour, another zero byte, then day, month and year. The values are binary-coded decimal, so 12
  // hours is the byte 0x12.
  struct Case {
    u32 sid;
    u32 procedure;
    std::vector<u8> reply;  // the first bytes of the receive area; the rest is zero
  } const cases[] = {
      {kInit, 7, Le({1})},
      {kReady, 0, Le({2})},
      {kReady2, 3, Le({2})},
      {kNCommand, 14, Le({2})},
      {kNCommand, 99, {}},
      {kSCommand, 1, {1, 0, 0, 0, 0x00, 0x01, 0x00, 0x12, 0x00, 0x07, 0x09, 0x04}},  // 12:00:01, 2004-09-07
      {kSCommand, 3, Le({18})},
      {kSCommand, 4, Le({0})},
      {kSCommand, 5, Le({1, 0})},
      {kSCommand, 34, Le({1})},
      {kSCommand, 77, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sid) + " " + std::to_string(c.procedure));
    std::vector<u8> expected = c.reply;
    // Padding to the full receive size also checks the bytes after the answer. For the unknown
    // procedures 99 and 77 the expected reply is therefore 32 zeros.
    expected.resize(32, 0);
    EXPECT_EQ(link_.Call(c.sid, c.procedure, Le({0, 0, 0, 0, 0}), 32), expected);
  }
  const std::string text = err.Text();
  EXPECT_NE(text.find("[host] CD: N-command 99 (answered with zeros)\n"), std::string::npos);
  EXPECT_NE(text.find("[host] CD: S-command 77 (answered with zeros)\n"), std::string::npos);
}

TEST_F(Cdvd, ADvdSizedImageIsADvd) {
  const std::string dvd = testing::RequireFixture("sif/dvd.iso");
  if (dvd.empty() || iso_.empty()) return;
  // The servers were installed while the first image was open and are not installed again, so the
  // type must be worked out from the disc open at the time of the call: 18 before, 20 now.
  ASSERT_TRUE(GuestDisc().Open(dvd));
  EXPECT_EQ(link_.CallWord(kSCommand, 3, {}), 20);
}

// This is a plain TEST without the fixture, so no image is opened. Readiness then answers 6
// instead of 2, the disc type is 0, and reads and searches fail with 0 instead of stopping the
// run.
TEST(CdvdNoDisc, EveryServiceSaysSo) {
  OutputCapture err;
  InstallIopServers();
  Client link;
  EXPECT_EQ(link.CallWord(kReady, 0, {}), 6);
  EXPECT_EQ(link.CallWord(kSCommand, 3, {}), 0);
  EXPECT_EQ(link.CallWord(kNCommand, 1, Build(20, {W(0, 16), W(4, 1), W(8, kDestination)})), 0);
  EXPECT_EQ(link.CallWord(kNCommand, 13, Build(16, {W(0, 16), W(4, 1), W(8, 0x1000)})), 0);
  EXPECT_EQ(link.CallWord(kSearch, 0, Build(296, {T(36, "\\SYSTEM.CNF;1"), W(292, kScratch)})), 0);
  const std::string text = err.Text();
  // With no disc, the first sector asked for already counts as past the end, so an EE read gets
  // the same note as one that overruns an image.
  EXPECT_NE(text.find("(pattern 0, ends 0x00000000) - past the disc's end\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[host] CD: read 1 sectors at 16 into IOP memory at 0x001000 - failed\n"), std::string::npos);
  EXPECT_NE(text.find("[host] CD: search \\SYSTEM.CNF;1 (not found)\n"), std::string::npos);
}

TEST_F(Cdvd, DestinationsOutsideGuestMemoryStopTheRun) {
  if (iso_.empty()) return;
  // The last value of each row is the address the fault must name, which is the first one that
  // cannot be written. The two-sector read at 0x01FFF800 fits its first 2048 bytes exactly, so it
  // faults at 0x02000000 and not at its start.
  ExpectWriteFaults({
      // clang-format off
      {"a read to an unmapped address", [this] { ReadToEe(16, 1, 0x04000000); }, 0x04000000},
      {"a read that runs past the end of RAM", [this] { ReadToEe(16, 2, 0x01FFF800); }, 0x02000000},
      {"a clear area outside guest memory", [this] { ReadToEe(16, 1, kDestination, 0x05000000); }, 0x05000000},
      {"a file record outside guest memory",
       [this] { link_.Call(kSearch, 0, Build(296, {T(36, "\\DATA\\F2100.BIN"), W(292, 0x06000000)})); }, 0x06000000},
      // clang-format on
  });
}

// A missing server shows up only as a note when a client binds to it, so the test binds to each id
// in turn and then looks for that note once. No disc is needed for this.
TEST(CdvdInstall, EveryServerIsThereToBindTo) {
  OutputCapture err;
  InstallIopServers();
  Client link;
  for (const u32 sid : {0x80000001u, 0x80000006u, 0x80001300u, 0x8000131Bu, 0x8000131Cu, 0x80000100u, 0x80000101u,
                        0x80000003u, 0x80000400u, 0x8000059Cu, 0x8000059Au, 0x80000592u, 0x80000595u, 0x80000597u,
                        0x80000593u}) {
    link.Bind(sid);
  }
  const std::string text = err.Text();
  EXPECT_EQ(text.find("no host implementation"), std::string::npos) << text;
}

}  // namespace
}  // namespace zo2zori
