// The IOP library export table and the export names: the embedded name list as a text, the
// lookups, which rows share a handler, and that a handler not built yet stops the run plainly.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/iop/iop_libs.h"
#include "host/iop/iop_sound.h"
#include "tests/iop/iop_kit.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

using namespace iop_kit;
using iop::ExportName;
using iop::FindLibrary;

using HandlerFunction = Outcome (*)(Vm&, Context&);

// The stored type has to match exactly: a handler that wraps a lambda, or an empty one, gives
// nullptr here. Tests can thus compare rows by function address.
HandlerFunction Target(const LibraryHandler& h) {
  const HandlerFunction* f = h.target<HandlerFunction>();
  return f == nullptr ? nullptr : *f;
}

// getline drops each newline and adds no empty line after a final one, so a text without blank
// lines gives only non-empty strings, and callers may look at line[0].
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(IopExportNames, TheEmbeddedList) {
  const std::string_view text = iop::kExports;
  // The size in bytes is pinned beside the line counts below, so a name that grows or shrinks in
  // place shows up too.
  EXPECT_EQ(text.size(), 14913u);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find("\n\n"), std::string_view::npos);
  int comments = 0, headers = 0;
  std::map<std::string, int> per_library;
  std::vector<std::string> order;
  for (const std::string& line : Lines(text)) {
    if (line[0] == '#') {
      ++comments;
      continue;
    }
    if (line == "library,index,name") {
      ++headers;
      continue;
    }
    // library,index,name: a name of the library, a decimal index, a name, nothing else.
    const size_t a = line.find(','), b = line.find(',', a + 1);
    // This one check covers both missing commas: with none, a is npos, a + 1 wraps to 0 and the
    // second find fails as well. It has to be an ASSERT, since the substr calls below need real
    // positions.
    ASSERT_NE(b, std::string::npos) << line;
    EXPECT_EQ(line.find(',', b + 1), std::string::npos) << line;
    EXPECT_EQ(line.find(' '), std::string::npos) << line;
    // For "ioman,4,ioman_open", a is 5 and b is 7, so the index is the one character at 6.
    const std::string index = line.substr(a + 1, b - a - 1);
    // An empty index passes this search, which is why the next line tests for it, together with a
    // name of no length.
    EXPECT_EQ(index.find_first_not_of("0123456789"), std::string::npos) << line;
    EXPECT_FALSE(index.empty() || line.size() == b + 1) << line;
    const std::string library = line.substr(0, a);
    // A name is added only when it differs from the line before. A library split into two runs
    // would enter twice and push the size above the number of distinct libraries.
    if (order.empty() || order.back() != library) order.push_back(library);
    // Counts lines, not distinct indices: ioman's 46 include the lines that later ones replace.
    ++per_library[library];
  }
  EXPECT_EQ(comments, 6);
  EXPECT_EQ(headers, 1);
  EXPECT_EQ(order.size(), 29u) << "each library's lines are together";
  const std::map<std::string, int> expected = {
      {"alloc", 8},     {"cdvdman", 58}, {"dmacman", 33}, {"excepman", 6}, {"heaplib", 10}, {"intrman", 29},
      {"ioman", 46},    {"iomanx", 31},  {"iopmgr", 14},  {"libsd", 25},   {"loadcore", 23}, {"modload", 26},
      {"msifrpc", 3},   {"sbusintr", 5}, {"sifcmd", 27},  {"sifman", 30},  {"siftoo", 10},  {"ssbusc", 14},
      {"stdio", 11},    {"sysclib", 39}, {"sysmem", 12},  {"thbase", 45},  {"thevent", 10}, {"thfpool", 8},
      {"thmsgbx", 8},   {"thsemap", 8},  {"thvpool", 8},  {"timrman", 21}, {"vblank", 7}};
  EXPECT_EQ(per_library, expected);
  int total = 0;
  for (const auto& [library, n] : per_library) total += n;
  EXPECT_EQ(total, 575);
}

TEST(IopExportNames, Lookups) {
  // "?" is the answer for a miss, whether the index has no name, the library is unknown or empty,
  // or only its case differs. Two indices may carry one name, as ioman 5 and 14 do.
  struct Case {
    const char* library;
    u32 index;
    const char* name;
  } cases[] = {
      {"ioman", 4, "ioman_open"},      // the later lines replace the first 17 of ioman
      {"ioman", 5, "iomanX_close"},    {"ioman", 14, "iomanX_close"}, {"ioman", 21, "iomanX_DelDrv"},
      {"ioman", 34, "iomanX_ioctl2"},  {"iomanx", 5, "iomanX_close"}, {"sysclib", 6, "_toupper"},
      {"stdio", 4, "printf"},          {"sysmem", 8, "QueryTotalFreeMemSize"},
      {"cdvdman", 182, "sceCdDoesUniqueKeyExist"}, {"intrman", 19, "CpuSuspendIntr"},
      {"thsemap", 8, "WaitSema"},      {"vblank", 9, "ReleaseVblankHandler"},
      {"libsd", 30, "?"},              {"libsd", 27, "sceSdSetSpu2IntrHandler"}, {"SYSMEM", 4, "?"},
      {"sysmem", 2, "?"},              {"", 0, "?"},                  {"nosuchlib", 4, "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportName(c.library, c.index), c.name) << c.library << " " << c.index;
}

// Every key the handler table can hold is a named export or one of the unnamed libsd rows.
std::vector<std::pair<std::string, u32>> CandidateKeys() {
  // A set, because ioman repeats indices in the list; a repeated key would count its row twice in
  // RowsByLibrary.
  std::set<std::pair<std::string, u32>> keys;
  for (const std::string& line : Lines(iop::kExports)) {
    if (line[0] == '#' || line.starts_with("library,")) continue;
    const size_t a = line.find(','), b = line.find(',', a + 1);
    // stoul throws on text that is not a number, so this leans on the line format that
    // TheEmbeddedList checks.
    keys.insert({line.substr(0, a), static_cast<u32>(std::stoul(line.substr(a + 1, b - a - 1)))});
  }
  // Keys that are already named merge into the set. The handler table is probed by key, not
  // walked, so an unnamed row in another library is counted only once its key is added here.
  for (u32 i = 0; i < 64; ++i) keys.insert({"libsd", i});
  return {keys.begin(), keys.end()};
}

TEST(IopExportTable, RowsByLibrary) {
  std::map<std::string, int> rows;
  int total = 0;
  for (const auto& [library, index] : CandidateKeys()) {
    // The main table only: the second table's rows are counted by their own test.
    if (!FindLibrary(library, index) || iop::NetworkLibraries().count({library, index}) != 0) continue;
    ++rows[library];
    ++total;
    EXPECT_NE(Target(FindLibrary(library, index)), nullptr) << library << " " << index;  // plain functions
  }
  EXPECT_EQ(total, 168);
  // libsd has more rows than names: 25 named indices and the unnamed 28 to 33 make 31.
  const std::map<std::string, int> expected = {
      {"cdvdman", 6}, {"intrman", 9}, {"ioman", 5},   {"libsd", 31},   {"loadcore", 2}, {"sifcmd", 15},
      {"sifman", 5},  {"stdio", 2},   {"sysclib", 23}, {"sysmem", 6},  {"thbase", 28},  {"thevent", 10},
      {"thmsgbx", 6}, {"thsemap", 8}, {"timrman", 10}, {"vblank", 2}};
  EXPECT_EQ(rows, expected);
  for (u32 i : {28u, 29u, 30u, 31u, 32u, 33u}) EXPECT_TRUE(FindLibrary("libsd", i)) << i;  // no names, but rows
  // Gaps at the low end and the first index past the last row, so the unnamed range stops at 33.
  for (u32 i : {0u, 1u, 3u, 34u}) EXPECT_FALSE(FindLibrary("libsd", i)) << i;
}

TEST(IopExportTable, HandlersAndNamesAreIndependent) {
  EXPECT_EQ(Target(FindLibrary("sysmem", 8)), &iop::QueryMaxFreeMemSize);  // named QueryTotalFreeMemSize
  EXPECT_EQ(Target(FindLibrary("sysmem", 7)), &iop::QueryMaxFreeMemSize);
  EXPECT_FALSE(FindLibrary("sysmem", 9));  // QueryBlockTopAddress has a name, no handler
  EXPECT_FALSE(FindLibrary("SYSMEM", 4));  // names compare exactly
  EXPECT_FALSE(FindLibrary("sysme", 4));
  EXPECT_EQ(Target(FindLibrary("libsd", 30)), &iop::SdStopTrans);
  EXPECT_EQ(ExportName("libsd", 30), "?");

  // One function may serve several indices and libraries: Printf answers sysmem 14 and stdio 4,
  // and Succeed stands behind rows of four libraries.
  struct Shared {
    const char* library;
    u32 index;
    HandlerFunction handler;
  } shared[] = {
      {"sysmem", 14, iop::Printf},           {"stdio", 4, iop::Printf},          {"sysclib", 13, iop::Memcpy},
      {"sysclib", 12, iop::Memcpy},          {"sysclib", 15, iop::Memcmp},       {"thbase", 11, iop::TerminateThread},
      {"thbase", 36, iop::SetAlarm},         {"thsemap", 7, iop::SignalSema},    {"thmsgbx", 7, iop::SendMbx},
      {"sifcmd", 13, iop::SendCmd},          {"vblank", 5, iop::WaitVblank},     {"ioman", 4, iop::IoOpen},
      {"sifman", 5, iop::Succeed},           {"sifcmd", 14, iop::Succeed},       {"cdvdman", 4, iop::Succeed},
      {"libsd", 25, iop::Succeed},           {"libsd", 33, iop::Succeed},        {"loadcore", 5, iop::FlushDcache},
      {"loadcore", 6, iop::RegisterLibraryEntries},
  };
  for (const Shared& s : shared) EXPECT_EQ(Target(FindLibrary(s.library, s.index)), s.handler) << s.library << s.index;
}

TEST(IopExportTable, SucceedAndABuiltLibraryAnswer) {
  Vm& vm = TheVm();
  Context ctx{};
  // A stale result register, so the zero below must have been written by the handler.
  ctx.gpr[2] = 0x1234;
  EXPECT_EQ(FindLibrary("sifcmd", 4)(vm, ctx), Outcome::Done);
  EXPECT_EQ(ctx.gpr[2], 0u);
  // A row of a library that is built: sysclib memcpy copies and answers its destination.
  Put(0x3000, {0x44332211});
  ctx.gpr[4] = 0x3100;
  ctx.gpr[5] = 0x3000;
  ctx.gpr[6] = 3;
  EXPECT_EQ(FindLibrary("sysclib", 12)(vm, ctx), Outcome::Done);
  EXPECT_EQ(ctx.gpr[2], 0x3100u);
  // The source word lies in memory as 11 22 33 44. Three bytes are copied, so the top byte read
  // back is the zero already at 0x3103; a fourth copied byte would make it 44.
  EXPECT_EQ(vm.Read32(0x3100), 0x00332211u);
}

// The rows of other libraries that the main table lacks: found through the second table, each
// printed once per call site with its arguments, answering its fixed result.
TEST(IopExportTable, LoggedRowsOutsideTheMainTable) {
  // The logged name belongs to the row and can differ from the export name, as for ioman 31.
  const struct {
    const char* library;
    u32 index;
    const char* logged;
    u32 result;
    const char* export_name;
  } rows[] = {
      {"modload", 22, "SearchModuleByName", 1, "SearchModuleByName"},
      {"cdvdman", 74, "sceCdPowerOff", 1, "sceCdPowerOff"},
      {"cdvdman", 78, "sceCdPOffCallback", 0, "sceCdPOffCallback"},
      {"ioman", 31, "ioman#31", 0, "iomanX_devctl"},
  };
  Vm& vm = TheVm();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.logged);
    const LibraryHandler handler = FindLibrary(r.library, r.index);
    ASSERT_TRUE(handler);
    EXPECT_EQ(ExportName(r.library, r.index), r.export_name);
    Context ctx{};
    ctx.gpr[4] = 0xA0;
    ctx.gpr[5] = 0xA1;
    ctx.gpr[6] = 0xA2;
    ctx.gpr[7] = 0xA3;
    // A new capture for each row, so the text compared at the end holds this row's lines alone.
    OutputCapture err;
    // The repeated site must stay silent and the new one must print. Since the rows use the same
    // sites and each still prints, a site is remembered per row, not for all rows together.
    for (u32 site : {0x1000u, 0x1000u, 0x2000u}) {
      // Reset before each call, so the silent second call must also write its result.
      ctx.gpr[2] = 0x5555;
      // A MIPS call returns past its delay slot, 8 bytes after the jump: 0x1008 in the return
      // register is logged as 00001000.
      ctx.gpr[31] = site + 8;
      EXPECT_EQ(handler(vm, ctx), Outcome::Done);
      EXPECT_EQ(ctx.gpr[2], r.result);
    }
    char first[160], second[160];
    std::snprintf(first, sizeof first, "[iop] %s#%u %s(000000A0, 000000A1, 000000A2, 000000A3) from 00001000 -> %08X\n",
                  r.library, r.index, r.logged, r.result);
    std::snprintf(second, sizeof second,
                  "[iop] %s#%u %s(000000A0, 000000A1, 000000A2, 000000A3) from 00002000 -> %08X\n", r.library, r.index,
                  r.logged, r.result);
    // The whole text is compared, so a third line, a missing one or a changed order fails.
    EXPECT_EQ(err.Text(), std::string(first) + second);
  }
}

}  // namespace
}  // namespace zo2zori::testing
