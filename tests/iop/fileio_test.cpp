// The file I/O service against a genisoimage-made disc: open, read, seek and close with their
// handle numbering, the bytes read compared with isoinfo's extract, both request layouts, the
// result word and the guest semaphore of the header layout, and the failures. Requests go
// through SifSetDma.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/iop/iop.h"
#include "host/kernel/threads.h"
#include "lifted/context.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/sif_kit.h"
#include "tests/support/capture.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace sif_test;
using testing::OutputCapture;

constexpr u32 kFileIo = 0x80000001;
constexpr u32 kResult = kScratch;         // the header layout's result word
constexpr u32 kDestination = 0x00300000;  // reads land here

// Header-layout requests: semaphore, result address, then the operation's words at 12-20.
std::vector<u8> OpenRequest(const std::string& path, u32 semaphore = 0, u32 result = kResult) {
  // The extra byte leaves room for the path's terminator, so the 9 characters of "host:file" make
  // a 30-byte request.
  return Build(20 + path.size() + 1, {W(0, semaphore), W(4, result), T(20, path)});
}
// The meaning of the three words depends on the procedure: a read takes handle, destination and
// count, a seek takes handle, offset and origin, and a close looks only at the handle.
std::vector<u8> Request(u32 a, u32 b = 0, u32 c = 0, u32 semaphore = 0, u32 result = kResult) {
  return Build(24, {W(0, semaphore), W(4, result), W(12, a), W(16, b), W(20, c)});
}

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    iso_ = testing::RequireFixture("sif/sif.iso");
    // Returning from SetUp does not stop the test body, so each test repeats this check before it
    // touches the disc. A failed ASSERT below does keep the body from running.
    if (iso_.empty()) return;
    ASSERT_TRUE(GuestDisc().Open(iso_));
    InstallIopServers();
  }

  // One header-layout call: the result word it stores (the reply itself must be 1).
  i32 Serve(u32 procedure, const std::vector<u8>& request) {
    // The marker shows up as a wrong result if the service stores nothing, since no test expects
    // 0xDEADBEEF back.
    PutWord(kResult, 0xDEADBEEF);
    // The reply is 1 even when the operation fails; success or failure travels only in the result
    // word, for example 0xFFFFFFF7 for -9.
    EXPECT_EQ(link_.CallWord(kFileIo, procedure, request), 1);
    return static_cast<i32>(Word(kResult));
  }
  i32 Open(const std::string& path) { return Serve(0, OpenRequest(path)); }
  // The parameters are swapped on the way into the request: the destination goes at offset 16 and
  // the count at 20.
  i32 Read(i32 handle, u32 count, u32 destination = kDestination) {
    return Serve(2, Request(static_cast<u32>(handle), destination, count));
  }
  // Origin 0 counts from the start, 1 from the current position and 2 from the end. The result is
  // the new position.
  i32 Seek(i32 handle, i32 offset, u32 origin) {
    return Serve(4, Request(static_cast<u32>(handle), static_cast<u32>(offset), origin));
  }
  i32 Close(i32 handle) { return Serve(1, Request(static_cast<u32>(handle))); }

  std::string iso_;
  Client link_;
};

std::vector<u8> Reference(const std::string& name) {
  // The fixture comes back as a string; copying it into bytes lets it be compared directly with
  // guest memory.
  const std::string text = testing::ReadFixture(testing::FixturePath(name));
  return std::vector<u8>(text.begin(), text.end());
}

TEST_F(FileIo, HandlesStartAtThreeAndAreNeverReused) {
  if (iso_.empty()) return;
  EXPECT_EQ(Open("cdrom0:\\DATA\\FILE.BIN;1"), 3);
  EXPECT_EQ(Close(3), 0);
  // The first close ended handle 3, so the second one gets the answer for a handle that is not
  // open.
  EXPECT_EQ(Close(3), -9);
  EXPECT_EQ(Open("cdrom0:\\DATA\\FILE.BIN;1"), 4);
  EXPECT_EQ(Open("cdrom:/data/f2100.bin"), 5);  // either slash, any case, no version
  EXPECT_EQ(Open("cdrom0:\\DATA\\NONE.BIN;1"), -2);
  // This is 6 and not 7, because the failed open before it used up no number.
  EXPECT_EQ(Open("cdrom0:\\DATA\\F2100.BIN;1"), 6);
}

TEST_F(FileIo, AWholeFileReadsAsIsoinfoExtractsIt) {
  if (iso_.empty()) return;
  const std::vector<u8> expected = Reference("sif/FILE.BIN.isoinfo");
  ASSERT_EQ(expected.size(), 5000u);
  const i32 handle = Open("cdrom0:\\DATA\\FILE.BIN;1");
  // The file ends 904 bytes into its third 2,048-byte sector. The 0xEE fill beyond 5,000 bytes
  // shows that nothing from the rest of that sector reaches the guest.
  PutBytes(kDestination, std::vector<u8>(6000, 0xEE));
  EXPECT_EQ(Read(handle, 6000), 5000);
  EXPECT_EQ(Bytes(kDestination, 5000), expected);
  EXPECT_EQ(Bytes(kDestination + 5000, 1000), std::vector<u8>(1000, 0xEE));
  // The position now stands at the end, where a read gives 0 and not an error.
  EXPECT_EQ(Read(handle, 10), 0);
}

TEST_F(FileIo, ReadAcrossASectorBoundaryAndAtTheEnd) {
  if (iso_.empty()) return;
  const std::vector<u8> expected = Reference("sif/F2100.BIN.isoinfo");
  ASSERT_EQ(expected.size(), 2100u);
  const i32 handle = Open("cdrom0:\\DATA\\F2100.BIN;1");
  EXPECT_EQ(Seek(handle, 2000, 0), 2000);
  // Taken after the open and the seek, so that only the sector reads of the calls below are
  // counted.
  const u64 reads = GuestDisc().Counts().file_reads;
  // Bytes 2000 to 2099 straddle the boundary at 2048: 48 come from the first sector and 52 from
  // the second.
  EXPECT_EQ(Read(handle, 100), 100);
  EXPECT_EQ(GuestDisc().Counts().file_reads, reads + 1);  // sectors first + 0 and + 1 in one read
  EXPECT_EQ(Bytes(kDestination, 100), std::vector<u8>(expected.begin() + 2000, expected.end()));
  // Moving by 0 from the current position reports it: the read advanced it from 2000 to 2100.
  EXPECT_EQ(Seek(handle, 0, 1), 2100);
  EXPECT_EQ(Read(handle, 100), 0);
  EXPECT_EQ(GuestDisc().Counts().file_reads, reads + 1);  // nothing left: no sector read
}

TEST_F(FileIo, SeekRules) {
  if (iso_.empty()) return;
  const i32 handle = Open("cdrom0:\\DATA\\F2100.BIN;1");
  // The order matters, because all cases share one handle and origin 1 starts where the previous
  // case ended: 100 + 50 gives 150, then 150 - 200 is held at 0. The unknown origin 7 counts from
  // the end, 2100 + 10, and a position beyond the file is accepted.
  struct Case {
    i32 offset;
    u32 origin;
    i32 position;
  } const cases[] = {
      {-10, 2, 2090}, {-5, 0, 0}, {100, 0, 100}, {50, 1, 150}, {-200, 1, 0}, {10, 7, 2110}, {5000, 0, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " from " + std::to_string(c.origin));
    EXPECT_EQ(Seek(handle, c.offset, c.origin), c.position);
  }
  EXPECT_EQ(Read(handle, 10), 0);  // past the end
  EXPECT_EQ(Seek(99, 0, 0), -9);
  EXPECT_EQ(Read(99, 10), -9);
}

TEST_F(FileIo, ReadsIntoVuMemoryGoThroughGuestStores) {
  if (iso_.empty()) return;
  const std::vector<u8> expected = Reference("sif/F2100.BIN.isoinfo");
  const i32 handle = Open("cdrom0:\\DATA\\F2100.BIN;1");
  // The count is taken after the open, so its change comes from the read alone. A copy that went
  // round the guest stores would fill the memory but leave this number as it was.
  const u64 generation = Vu1().code_generation;
  EXPECT_EQ(Read(handle, 256, 0x11008000), 256);  // VU1 micro memory
  EXPECT_EQ(Bytes(0x11008000, 256), std::vector<u8>(expected.begin(), expected.begin() + 256));
  EXPECT_EQ(Vu1().code_generation, generation + 256);  // one store per byte
}

TEST_F(FileIo, TheOldLayoutAnswersInTheReply) {
  if (iso_.empty()) return;
  const std::vector<u8> expected = Reference("sif/F2100.BIN.isoinfo");
  PutWord(kResult, 0xDEADBEEF);
  // Here the path starts at offset 4 and the reply itself is the handle.
  EXPECT_EQ(link_.CallWord(kFileIo, 0, Build(40, {W(0, 1), T(4, "cdrom0:\\DATA\\F2100.BIN;1")})), 3);
  // These requests hold their words from offset 0, with no semaphore or result address in front.
  // Seeking to 10 makes the next read return bytes 10 to 29.
  EXPECT_EQ(link_.CallWord(kFileIo, 4, Le({3, 10, 0})), 10);
  EXPECT_EQ(link_.CallWord(kFileIo, 2, Le({3, kDestination, 20})), 20);
  EXPECT_EQ(Bytes(kDestination, 20), std::vector<u8>(expected.begin() + 10, expected.begin() + 30));
  EXPECT_EQ(link_.CallWord(kFileIo, 1, Le({3})), 0);
  EXPECT_EQ(link_.CallWord(kFileIo, 1, Le({3})), -9);
  EXPECT_EQ(Word(kResult), 0xDEADBEEFu);  // nothing stored elsewhere
}

TEST_F(FileIo, WithoutSemaphoreOrResultAddressOnlyTheReplySaysDone) {
  if (iso_.empty()) return;
  // If address 0 were taken as a real result address, the new handle would overwrite this word.
  PutWord(0, 0x12345678);
  EXPECT_EQ(link_.CallWord(kFileIo, 0, OpenRequest("cdrom0:\\DATA\\F2100.BIN;1", 0, 0)), 1);
  EXPECT_EQ(Word(0), 0x12345678u);
  EXPECT_EQ(Close(3), 0);  // it was opened all the same
}

TEST_F(FileIo, OtherDevicesAndProceduresFail) {
  if (iso_.empty()) return;
  OutputCapture err;
  EXPECT_EQ(Open("host:file"), -2);
  EXPECT_EQ(Open("host:file"), -2);
  EXPECT_EQ(Open("DATA\\F2100.BIN"), -2);
  EXPECT_EQ(Open("mc0:/SAVE/x"), -2);
  // The result address at offset 4 still fits in 19 bytes, so the failure can be reported there
  // although no path can follow.
  EXPECT_EQ(Serve(0, Build(19, {W(4, kResult)})), -2);  // shorter than 20 bytes
  EXPECT_EQ(Serve(3, Request(3, kDestination, 10)), -1);
  // Repeated, like the open of host:file above, so that the find and rfind comparisons below can
  // show that each message is printed once.
  EXPECT_EQ(Serve(3, Request(3, kDestination, 10)), -1);
  EXPECT_EQ(link_.Call(kFileIo, 255, {}, 8), std::vector<u8>({'2', '8', '0', '0', 0, 0, 0, 0}));
  const std::string text = err.Text();
  const std::string host = "[host] file I/O: open host:file (not found)\n";
  EXPECT_NE(text.find(host), std::string::npos) << text;
  EXPECT_EQ(text.find(host), text.rfind(host));
  EXPECT_NE(text.find("[host] file I/O: open DATA\\F2100.BIN (not found)\n"), std::string::npos);
  const std::string procedure = "[host] file I/O: procedure 3 (not implemented: fails)\n";
  EXPECT_NE(text.find(procedure), std::string::npos);
  EXPECT_EQ(text.find(procedure), text.rfind(procedure));
}

TEST(FileIoBrokenDisc, AFileThatRunsPastTheImageFailsWithoutAHugeBuffer) {
  for (const char* name : {"disc/huge_file.iso", "disc/extent_past_image.iso"}) {
    SCOPED_TRACE(name);
    // Resetting for each image makes handle numbering start at 3 again, which the check below
    // relies on.
    testing::ResetRuntime();
    const std::string iso = testing::RequireFixture(name);
    if (iso.empty()) return;
    ASSERT_TRUE(GuestDisc().Open(iso));
    InstallIopServers();
    Client link;
    PutWord(kResult, 0);
    link.Call(kFileIo, 0, OpenRequest("cdrom0:\\DATA\\FILE.BIN;1"));
    const i32 handle = static_cast<i32>(Word(kResult));
    ASSERT_EQ(handle, 3);
    PutBytes(kDestination, std::vector<u8>(64, 0xEE));
    // The open succeeds on these images, so the failure has to come from the read. The count asks
    // for as much as 32 bits can express.
    link.Call(kFileIo, 2, Request(3, kDestination, 0xFFFFFFFF));
    EXPECT_EQ(static_cast<i32>(Word(kResult)), -5);
    EXPECT_EQ(Bytes(kDestination, 64), std::vector<u8>(64, 0xEE));
    link.Call(kFileIo, 4, Request(3, 0, 1));
    EXPECT_EQ(Word(kResult), 0u);  // the position did not move
  }
}

TEST_F(FileIo, AddressesOutsideGuestMemoryStopTheRun) {
  if (iso_.empty()) return;
  const i32 handle = Open("cdrom0:\\DATA\\F2100.BIN;1");
  // The first case bypasses Serve, which would supply the valid kResult. The second keeps kResult
  // valid, so the fault can only come from storing the data.
  ExpectWriteFaults({
      {"a result address", [this] { link_.Call(kFileIo, 4, Request(3, 0, 0, 0, 0x04000000)); }, 0x04000000},
      {"a read destination", [this, handle] { Read(handle, 100, 0x05000000); }, 0x05000000},
  });
}

// The header layout's semaphore wakes a guest thread that waits on it: a guest program run by
// the scheduler, its thread waiting while another sends the request.
TEST_F(FileIo, TheHeaderLayoutSignalsTheGuestSemaphore) {
  if (iso_.empty()) return;
  // Both guest threads append here, so the finished string records the order in which they ran.
  std::string log;
  testing::StandIns functions;
  constexpr u32 kWorker = 0x00100000, kMain = 0x00100100, kParams = 0x00080000;
  const auto sys = [](lifted::Context& c, int number, u32 a0 = 0, u32 a1 = 0) {
    c.gpr[lifted::kA0] = a0;
    c.gpr[lifted::kA1] = a1;
    c.gpr[lifted::kV1] = static_cast<u64>(static_cast<i64>(number));
    lifted::Syscall(c);
    return static_cast<i32>(c.gpr[lifted::kV0]);
  };
  functions.Add(kWorker, [&](lifted::Context& c) {
    log += "waits ";
    sys(c, 68, static_cast<u32>(c.gpr[lifted::kA0]));  // WaitSema
    log += "woken";
  });
  functions.Add(kMain, [&](lifted::Context& c) {
    const i32 sema = sys(c, 64, kParams + 0x40);                    // CreateSema(count 0)
    const i32 worker = sys(c, 32, kParams);                         // CreateThread
    sys(c, 34, static_cast<u32>(worker), static_cast<u32>(sema));  // StartThread(worker, sema)
    // Main drops to priority 50, behind the worker's 10. The worker therefore reaches WaitSema and
    // blocks before the request is sent.
    sys(c, 41, 0, 50);                                              // ChangeThreadPriority: the worker runs
    PutWord(kResult, 0);
    link_.Call(kFileIo, 0, OpenRequest("cdrom0:\\DATA\\F2100.BIN;1", static_cast<u32>(sema)));
    // Main logs its result before the worker resumes, so the result word is already stored by the
    // time "woken" appears.
    log += "result " + std::to_string(Word(kResult)) + " ";
  });
  testing::PutWords(kParams, {0, kWorker, 0x00180000, 0x4000, 0x00300000, 10});
  testing::PutWords(kParams + 0x40, {0, 10, 0});
  lifted::Context ctx{};
  ctx.gpr[lifted::kSp] = 0x01FFFFF0;
  OutputCapture err;
  try {
    // The run ends by throwing GuestExit; without it the log would lack its exit code and the
    // comparison would fail.
    RunThreads(ctx, kMain, 1000000);
  } catch (const GuestExit& e) {
    log += " exit " + std::to_string(e.code);
  }
  EXPECT_EQ(log, "waits result 3 woken exit 0");
}

}  // namespace
}  // namespace zo2zori
