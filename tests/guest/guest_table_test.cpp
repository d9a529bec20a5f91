// The manifest of the translated game code and the table the build merges from the slice files:
// the manifest keeps its own invariants, the built table agrees with it, and every check finds
// a fault planted in a small bad manifest, table or slice list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/folders.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_manifest.h"

namespace {

using namespace zo2zori::testing;
using ::testing::IsEmpty;

// Checks the manifest, the built table and the slice list through functions that return a list of
// problem texts, where an empty list means agreement. Good input must give no problem. Each
// planted-fault case then alters good input and looks for the text that names the fault. Manifest
// faults are edited into the file's text and loaded again from a test folder, while table faults
// are made in rows that Whole() builds from the manifest, so they do not depend on how many slices
// are built. Work is never called here; it only supplies a non-null function pointer.
void Work(lifted::Context&) {}

// A substring of one problem is enough, because a single planted fault may break several rules and
// bring other problems with it.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// Builds failure messages with one problem per line; the fixed text for an empty list shows that a
// check found nothing.
std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out += p + "\n";
  return out.empty() ? "(no problem)" : out;
}

// ---- the manifest ----

TEST(GuestManifest, LoadsAndKeepsItsInvariants) {
  const GuestManifest& m = TheManifest();
  // Stops here on a wrong row count, before single rows are looked up.
  ASSERT_EQ(m.Rows().size(), kGuestTableRows);
  EXPECT_THAT(ManifestProblems(m), IsEmpty()) << Joined(ManifestProblems(m));

  // Rows whose facts are known outright.
  struct Case {
    u32 address;
    const char* name;
    // A size of 0 means the size is not checked for this row.
    u32 size;
    GuestForm form;
  };
  // clang-format off
  const Case cases[] = {
      {0x00100008, "F_00100008", 168, GuestForm::kPlain},
      {0x00282D00, "F_00282D00", 16, GuestForm::kPlain},         // a kernel call entry
      {0x00283580, "RFU127", 16, GuestForm::kPlain},
      {0x002885E0, "F_002885E0", 12, GuestForm::kNull},
      {0x002885F0, "F_002885F0", 224, GuestForm::kNull},
      {0x0029E520, "StringAppend", 0, GuestForm::kPlain},
      {0x002A0678, "F_002A0678", 706 * 4, GuestForm::kPerInstruction},  // the scan engine
      {0x001D0050, "F_001D0050", 1354 * 4, GuestForm::kPerInstruction},
      {0x002726F8, "F_002726F8", 48 * 4, GuestForm::kPerInstruction},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Find gives null for an address without a row, so the ASSERT has to come before the row is
    // used.
    const ManifestRow* row = m.Find(c.address);
    ASSERT_NE(row, nullptr) << FunctionSymbol(c.address);
    EXPECT_EQ(row->name, c.name);
    if (c.size != 0) {
      EXPECT_EQ(row->size, c.size) << c.name;
    }
    EXPECT_EQ(row->form, c.form) << c.name;
  }
  // A file holds several rows and is named by its first: row 0x002A6788 lives in the file of
  // 0x002A4A60, while 0x0029D2D8 below is itself the first row of its file.
  EXPECT_EQ(m.Find(0x002A6788)->file, "lifted_022/002a4a60.cpp");
  EXPECT_EQ(m.Find(0x0029D2D8)->file, "lifted_022/0029d2d8.cpp");
  // Ten characters cover the folder name, so only the folder is fixed here and not the file within
  // it.
  EXPECT_EQ(m.Find(0x00215F40)->file.substr(0, 10), "lifted_014");
  EXPECT_EQ(m.Find(0x001D0050)->file.substr(0, 10), "lifted_010");
}

// The manifest's text with one line changed.
std::string ManifestText() {
  // If the file cannot be opened the text is empty; ReplaceLine then finds no line to edit, and
  // the cases miss their expected problem.
  std::ifstream in(ManifestPath());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ReplaceLine(const std::string& text, const std::string& starts,
                        const std::function<std::string(std::string)>& edit) {
  // Searching with the newline in front matches only at the start of a line, not inside a callee
  // list, for example. The very first line of the text can therefore not be replaced. Without a
  // match the text comes back unchanged.
  const size_t at = text.find("\n" + starts);
  if (at == std::string::npos) return text;
  const size_t end = text.find('\n', at + 1);
  // The edit gets the line without its newline, and the newline stays with the rest of the text.
  // The line must therefore end in one, even if it is the last.
  return text.substr(0, at + 1) + edit(text.substr(at + 1, end - at - 1)) + text.substr(end);
}

// Replaces one tab-separated cell, counted from 0: address, name, size, form, file, callees. The
// column must exist in the line, since nothing is added to reach it.
std::string Cell(const std::string& line, int column, const std::string& value) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, '\t')) cells.push_back(cell);
  cells[column] = value;
  std::string out;
  for (size_t i = 0; i < cells.size(); ++i) out += (i ? "\t" : "") + cells[i];
  return out;
}

TEST(GuestManifest, ItsChecksFindPlantedFaults) {
  const std::string text = ManifestText();
  // The second row: the first starts at 0x00100008 and is 168 (0xA8) bytes long, which ends at
  // 0x001000B0. Being second, it has a row before it to fall below and a row after it to reach
  // into. The tab makes the match cover the whole address cell.
  const std::string row2 = "0x001000B0\t";
  struct Case {
    const char* what;
    // Builds the faulty text when the case runs, starting from the unchanged manifest, so that
    // faults do not add up.
    std::function<std::string()> make;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {"rows out of order",
       [&] { return ReplaceLine(text, row2, [](std::string l) { return Cell(l, 0, "0x00100000"); }); },
       "not above the row before"},
      {"a size below 8", [&] { return ReplaceLine(text, row2, [](std::string l) { return Cell(l, 2, "4"); }); },
       "below 8"},
      {"a size into the next row",
       [&] { return ReplaceLine(text, row2, [](std::string l) { return Cell(l, 2, "20"); }); },
       "reaches into the next row"},
      {"a file outside lifted_000-022",
       [&] { return ReplaceLine(text, row2, [](std::string l) { return Cell(l, 4, "lifted_023/00100008.cpp"); }); },
       "is not lifted_000"},
      {"a file not named by its first row",
       [&] { return ReplaceLine(text, "0x00100008\t",
                                [](std::string l) { return Cell(l, 4, "lifted_000/001000b0.cpp"); }); },
       "not named by its first row"},
      {"a second form null", [&] { return ReplaceLine(text, row2, [](std::string l) { return Cell(l, 3, "null"); }); },
       "a null row"},
      {"a name of its own", [&] { return ReplaceLine(text, row2, [](std::string l) { return Cell(l, 1, "Exit"); }); },
       "name Exit, not F_001000B0"},
      {"a callee that is no row",
       [&] { return ReplaceLine(text, row2, [](std::string l) { return Cell(l, 5, "F_00100004"); }); }, "is no row"},
      {"a row missing", [&] { return ReplaceLine(text, row2, [](std::string) { return std::string("# gone"); }); },
       "4808 rows, not 4809"},
  };
  // clang-format on
  const std::filesystem::path folder = FreshTestFolder("guest-manifest");
  const std::string path = (folder / "manifest.tsv").string();
  // The cases share one file. The inner braces end the stream, which writes out and closes the
  // file before Load opens it.
  for (const Case& c : cases) {
    { std::ofstream(path) << c.make(); }
    std::string error;
    const GuestManifest bad = GuestManifest::Load(path, &error);
    // These faults leave each line readable, so Load must accept them and the finding must come
    // from ManifestProblems.
    ASSERT_EQ(error, "") << c.what;
    const std::vector<std::string> problems = ManifestProblems(bad);
    EXPECT_TRUE(Mentions(problems, c.expected)) << c.what << ": " << Joined(problems);
  }
  // Lines it cannot read at all.
  for (const auto& [edit, expected] : std::vector<std::pair<std::function<std::string(std::string)>, std::string>>{
           {[](std::string l) { return Cell(l, 3, "jumpy"); }, "unknown form jumpy"},
           {[](std::string l) { return Cell(l, 2, "ten"); }, "bad size ten"},
           {[](std::string l) { return l.substr(0, l.rfind('\t')); }, "5 columns"},
       }) {
    { std::ofstream(path) << ReplaceLine(text, row2, edit); }
    std::string error;
    const GuestManifest bad = GuestManifest::Load(path, &error);
    EXPECT_THAT(error, ::testing::HasSubstr(expected));
    // One unreadable line makes the whole load fail: no rows are kept, not even those from the
    // good lines.
    EXPECT_TRUE(bad.Rows().empty());
  }
  RemoveTestFolder(folder);
}

// ---- the table ----

TEST(GuestTable, TheBuiltTableAgreesWithTheManifest) {
  const GuestManifest& m = TheManifest();
  // These two checks accept a table that still lacks rows, so they hold while slices are being
  // added. The whole-table check below would report the missing rows, and therefore waits until
  // the counts match.
  EXPECT_THAT(TableProblems(GameRows(), GameRowCount(), m), IsEmpty());
  EXPECT_THAT(SliceProblems(GameSlices(), GameRows(), GameRowSlices(), GameRowCount(), m), IsEmpty());
  // Once every slice has landed the table is the whole one.
  if (GameRowCount() == m.Rows().size()) {
    EXPECT_THAT(WholeTableProblems(GameRows(), GameRowCount(), m), IsEmpty());
  }
}

// The manifest's rows as a table: a host function on every row but the null ones.
std::vector<zo2zori::FunctionEntry> Whole() {
  std::vector<zo2zori::FunctionEntry> rows;
  for (const ManifestRow& r : TheManifest().Rows()) {
    // Null rows stay in the table with a null function, because the checks count them.
    rows.push_back({r.address, r.form == GuestForm::kNull ? nullptr : Work, GuestManifest::TableName(r), r.size});
  }
  return rows;
}

TEST(GuestTable, TheWholeTableFromTheManifestPassesEveryCheck) {
  const std::vector<zo2zori::FunctionEntry> rows = Whole();
  EXPECT_THAT(WholeTableProblems(rows.data(), rows.size(), TheManifest()), IsEmpty());
}

TEST(GuestTable, ItsChecksFindPlantedFaults) {
  const GuestManifest& m = TheManifest();
  const std::vector<zo2zori::FunctionEntry> whole = Whole();
  // A piece of the table: the rows from 0x100008 on.
  const std::vector<zo2zori::FunctionEntry> part(whole.begin(), whole.begin() + 6);
  struct Case {
    const char* what;
    // Changes the table in place; it is given a fresh copy for each case.
    std::function<void(std::vector<zo2zori::FunctionEntry>&)> plant;
    const char* expected;
  };
  const Case cases[] = {
      {"two rows swapped", [](auto& t) { std::swap(t[1], t[2]); }, "below the row before"},
      {"a row twice", [](auto& t) { t[2] = t[1]; }, "a second row at this address"},
      {"below the range", [](auto& t) { t[0].address = 0x00100000; }, "outside 0x00100008-0x002A6788"},
      {"an address the manifest lacks", [](auto& t) { t[1].address += 4; }, "no manifest row at this address"},
      {"a wrong size", [](auto& t) { t[3].size += 4; }, "guest size"},
      {"a name the row does not carry", [](auto& t) { t[3].name = "Main"; }, "name Main"},
      {"a row without its function", [](auto& t) { t[4].function = nullptr; }, "no host function"},
  };
  for (const Case& c : cases) {
    std::vector<zo2zori::FunctionEntry> t = part;
    c.plant(t);
    const std::vector<std::string> problems = TableProblems(t.data(), t.size(), m);
    // Other problems may appear beside the expected one: a moved address, for instance, can also
    // upset the checks against its neighbours.
    EXPECT_TRUE(Mentions(problems, c.expected)) << c.what << ": " << Joined(problems);
  }
  EXPECT_THAT(TableProblems(part.data(), part.size(), m), IsEmpty()) << "a part of the table is fine";

  // The whole-table checks: rows missing, a function on a null row, a name lost.
  const std::vector<std::string> partial = WholeTableProblems(part.data(), part.size(), m);
  EXPECT_TRUE(Mentions(partial, "the table has 6 rows, not 4809")) << Joined(partial);
  // The last row of the manifest, far beyond the six that were kept.
  EXPECT_TRUE(Mentions(partial, "no table row at 0x002A6788")) << Joined(partial);
  std::vector<zo2zori::FunctionEntry> t = whole;
  for (auto& row : t) {
    // This row has the null form in the manifest. Giving it a function lowers the count of rows
    // without one from 4 to 3.
    if (row.address == 0x002885F0) row.function = Work;
    // Taking one name away lowers the count from 55 to 54.
    if (row.address == 0x0029E8A4) row.name = nullptr;
  }
  const std::vector<std::string> problems = WholeTableProblems(t.data(), t.size(), m);
  EXPECT_TRUE(Mentions(problems, "3 rows without host function, not 4")) << Joined(problems);
  EXPECT_TRUE(Mentions(problems, "54 rows with a name, not 55")) << Joined(problems);
}

TEST(GuestSlices, CompletenessAndFilesFindPlantedFaults) {
  const GuestManifest& m = TheManifest();
  const std::vector<zo2zori::FunctionEntry> whole = Whole();
  // The first slice file of the manifest and the row after it, in the next file.
  const std::string first = m.Rows()[0].file;
  // Becomes the number of rows in the first file, so Rows()[n] is the first row of the next file.
  size_t n = 0;
  while (m.Rows()[n].file == first) ++n;
  std::vector<zo2zori::FunctionEntry> rows(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
  // Runs parallel to the rows: each entry is the index of the slice that lists the row. Zeros
  // assign them to the first slice.
  std::vector<u32> from(n, 0);

  // The flag says whether the slice is finished; with its full set of rows a finished slice has no
  // problem.
  EXPECT_THAT(SliceProblems({{first, true}}, rows.data(), from.data(), n, m), IsEmpty());

  // A finished slice with a row not written.
  const std::vector<zo2zori::FunctionEntry> missing(rows.begin(), rows.end() - 1);
  // The last row is left out and the count is n - 1, so the extra entry at the end of `from` is
  // not used.
  std::vector<std::string> problems = SliceProblems({{first, true}}, missing.data(), from.data(), n - 1, m);
  EXPECT_TRUE(Mentions(problems, first + " is marked finished but has no host function for " + m.Rows()[n - 1].name))
      << Joined(problems);
  EXPECT_THAT(SliceProblems({{first, false}}, missing.data(), from.data(), n - 1, m), IsEmpty())
      << "a slice in progress may lack rows";

  // A row from the next file listed by this slice; a slice file of no rows; a file twice.
  rows.push_back(whole[n]);
  // The added row needs its own entry, to keep both lists at n + 1. The 0 claims it for the first
  // slice although the manifest puts it in the next file.
  from.push_back(0);
  problems = SliceProblems({{first, false}}, rows.data(), from.data(), n + 1, m);
  EXPECT_TRUE(Mentions(problems, "belongs to " + m.Rows()[n].file)) << Joined(problems);
  // The count is n again, which leaves the foreign row out, so the faults lie in the slice list
  // alone. Each slice is marked unfinished, so missing rows are not what gets reported.
  problems = SliceProblems({{first, false}, {"lifted_000/00100010.cpp", false}, {first, false}}, rows.data(),
                           from.data(), n, m);
  EXPECT_TRUE(Mentions(problems, "lifted_000/00100010.cpp: no manifest row belongs to this file")) << Joined(problems);
  EXPECT_TRUE(Mentions(problems, "two slices named " + first)) << Joined(problems);
}

}  // namespace
