/*
 * Reads the tab-separated manifest into rows, then checks those rows, a host function table and
 * the slices the table came from, giving back a message for each mismatch. Load gives up at the
 * first line it can't parse, so the checks see rows whose cells were well formed but whose values
 * may still disagree. ManifestProblems judges the rows by themselves; the table and slice checks
 * look rows up through Find, a binary search, so their answers mean something only once the
 * manifest's ascending order holds. WholeTableProblems starts from TableProblems and adds what
 * only a complete table has to satisfy.
 */
#include "tests/support/guest_manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "host/guest/dispatch.h"

namespace zo2zori::testing {

namespace {

// The rows of the table that carry a name: the platform-library routines other code looks up
// by name.
struct NamedRow {
  u32 address;
  const char* name;
};
// clang-format off
constexpr NamedRow kNamedRows[] = {
    {0x2817a8, "sceGsPutDrawEnv"},    {0x282d70, "ExecPS2"},           {0x282dd0, "SetVTLBRefillHandler"},
    {0x282de0, "SetVCommonHandler"},  {0x282e00, "AddIntcHandler"},    {0x282e10, "AddIntcHandler"},
    {0x282e20, "RemoveIntcHandler"},  {0x282e30, "AddDmacHandler"},    {0x282e40, "AddDmacHandler"},
    {0x282e50, "RemoveDmacHandler"},  {0x282e60, "_EnableIntc"},       {0x282e70, "_DisableIntc"},
    {0x282e80, "_EnableDmac"},        {0x282e90, "_DisableDmac"},      {0x282f20, "CreateThread"},
    {0x282f30, "DeleteThread"},       {0x282f40, "StartThread"},       {0x282f60, "ExitDeleteThread"},
    {0x282f70, "TerminateThread"},    {0x282fb0, "ChangeThreadPriority"}, {0x282fd0, "RotateThreadReadyQueue"},
    {0x283010, "GetThreadId"},        {0x283020, "ReferThreadStatus"}, {0x283040, "SleepThread"},
    {0x283050, "WakeupThread"},       {0x283090, "SuspendThread"},     {0x2830b0, "ResumeThread"},
    {0x283100, "EndOfHeap"},          {0x283120, "CreateSema"},        {0x283130, "DeleteSema"},
    {0x283140, "SignalSema"},         {0x283160, "WaitSema"},          {0x283170, "PollSema"},
    {0x2831c0, "SetOsdConfigParam"},  {0x2831d0, "GetOsdConfigParam"}, {0x283280, "Deci2Call_alt"},
    {0x2832d0, "GetMemorySize_or_rfu"}, {0x2833a0, "FlushCache"},      {0x2833f0, "RFU107"},
    {0x283430, "RFU111"},             {0x283440, "GsGetIMR"},          {0x283460, "GsPutIMR"},
    {0x283490, "SetVSyncFlag"},       {0x2834a0, "SetSyscall"},        {0x2834c0, "SifDmaStat"},
    {0x2834e0, "SifSetDma"},          {0x2834f0, "iSifSetDma"},        {0x283500, "SifSetDChain"},
    {0x283510, "iSifSetDChain"},      {0x283520, "SifSetReg"},         {0x283530, "SifGetReg"},
    {0x283550, "Deci2Call"},          {0x283580, "RFU127"},            {0x29e520, "StringAppend"},
    {0x29e8a4, "StringLength"},
};
// clang-format on
static_assert(std::size(kNamedRows) == 55);

// Keeps empty cells, so a column count made from the result is exact. An empty line gives no cells
// at all.
std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, by)) out.push_back(cell);
  // getline yields nothing after a final separator, so the empty last cell is added by hand:
  // "a,b," gives a and b from the loop and "" from here.
  if (!line.empty() && line.back() == by) out.emplace_back();
  return out;
}

// Accepts just "0x" and eight upper-case digits; lower case is refused, which holds the manifest
// to one spelling. Eight digits can't overflow a u32, and *out is written only on success.
// "0x0000001F" ends as 1 * 16 + 15 = 31.
bool ParseHex(const std::string& text, u32* out) {
  if (text.size() != 10 || text.compare(0, 2, "0x") != 0) return false;
  u32 v = 0;
  for (size_t i = 2; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      v = v * 16 + static_cast<u32>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      v = v * 16 + static_cast<u32>(c - 'A' + 10);
    } else {
      return false;
    }
  }
  *out = v;
  return true;
}

// "F_XXXXXXXX" -> address.
bool ParseSymbol(const std::string& text, u32* out) {
  // Swaps the prefix so that ParseHex applies the same digit rule: "F_0028A7F8" is parsed as
  // "0x0028A7F8".
  return text.size() == 10 && text.compare(0, 2, "F_") == 0 && ParseHex("0x" + text.substr(2), out);
}

// Looks up by address because names repeat: AddIntcHandler stands at both 0x282e00 and 0x282e10.
// Null means that the row must go by its F_ symbol.
const NamedRow* NamedAt(u32 address) {
  for (const NamedRow& n : kNamedRows) {
    if (n.address == address) return &n;
  }
  return nullptr;
}

bool IsNullRow(u32 address) {
  return std::find(std::begin(kNullRows), std::end(kNullRows), address) != std::end(kNullRows);
}

}  // namespace

std::string FunctionSymbol(u32 address) {
  // The symbol takes 10 characters and a terminator, so 16 bytes always hold it.
  char text[16];
  std::snprintf(text, sizeof text, "F_%08X", address);
  return text;
}

GuestManifest GuestManifest::Load(const std::string& path, std::string* error) {
  GuestManifest m;
  std::ifstream in(path);
  if (!in) {
    *error = "cannot open " + path;
    // The failure paths return a fresh object instead of m, so rows read before a bad line are
    // dropped and no caller sees half a manifest.
    return {};
  }
  const std::vector<std::string> header = {"address", "name", "size", "form", "file", "callees"};
  bool seen_header = false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the number in a message is the line's
    // place in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> cells = Split(line, '\t');
    const std::string where = path + ":" + std::to_string(number) + ": ";
    // The first line that is neither blank nor a comment must be the header, with the columns in
    // this order, because the cells below are read by index.
    if (!seen_header) {
      if (cells != header) {
        *error = where + "the header must be address name size form file callees";
        return {};
      }
      seen_header = true;
      continue;
    }
    // Split keeps a trailing empty cell, so a row that ends in a tab still counts that column.
    if (cells.size() != header.size()) {
      *error = where + std::to_string(cells.size()) + " columns, not 6";
      return {};
    }
    ManifestRow row;
    row.line = number;
    if (!ParseHex(cells[0], &row.address)) {
      *error = where + "bad address " + cells[0];
      return {};
    }
    row.name = cells[1];
    // Digits only, and at most nine of them, means that stoul below can't throw and that the value
    // fits a u32: the largest is 999999999.
    if (cells[2].empty() || cells[2].find_first_not_of("0123456789") != std::string::npos || cells[2].size() > 9) {
      *error = where + "bad size " + cells[2];
      return {};
    }
    row.size = static_cast<u32>(std::stoul(cells[2]));
    if (cells[3] == "plain") {
      row.form = GuestForm::kPlain;
    } else if (cells[3] == "per-instruction") {
      row.form = GuestForm::kPerInstruction;
    } else if (cells[3] == "null") {
      row.form = GuestForm::kNull;
    } else {
      *error = where + "unknown form " + cells[3];
      return {};
    }
    row.file = cells[4];
    // "-" stands for no callees. An empty cell also gives none, since Split returns nothing for
    // it, but a trailing comma leaves an empty name that ParseSymbol refuses.
    if (cells[5] != "-") {
      for (const std::string& callee : Split(cells[5], ',')) {
        u32 address = 0;
        if (!ParseSymbol(callee, &address)) {
          *error = where + "bad callee " + callee;
          return {};
        }
        row.callees.push_back(address);
      }
    }
    m.rows_.push_back(std::move(row));
  }
  // Reached with an empty file or one of comments only. A header with no rows under it loads
  // without error and is left for ManifestProblems to report.
  if (!seen_header) {
    *error = path + ": no header line";
    return {};
  }
  return m;
}

// Needs rows_ in ascending address order, which Load doesn't enforce. The pointer goes into rows_,
// so it lasts only as long as the manifest.
const ManifestRow* GuestManifest::Find(u32 address) const {
  const auto it = std::lower_bound(rows_.begin(), rows_.end(), address,
                                   [](const ManifestRow& r, u32 a) { return r.address < a; });
  // lower_bound stops at the first row not below address, which may be a later row or the end, so
  // the address has to be compared again.
  return it != rows_.end() && it->address == address ? &*it : nullptr;
}

// Tells a real name from the generated symbol by building the symbol again. The pointer belongs to
// row.name, so row must outlive its use.
const char* GuestManifest::TableName(const ManifestRow& row) {
  return row.name == FunctionSymbol(row.address) ? nullptr : row.name.c_str();
}

std::string ManifestPath() { return std::string(ZO2ZORI_SOURCE_DIR) + "/generated/guest/manifest.tsv"; }

const GuestManifest& TheManifest() {
  // Declared before the manifest because Load writes to it while the manifest is being
  // initialised.
  static std::string error;
  static const GuestManifest manifest = GuestManifest::Load(ManifestPath(), &error);
  // The file is read once but this runs on each call, so every test that asks for an unreadable
  // manifest fails, not just the first.
  if (!error.empty()) ADD_FAILURE() << error;
  return manifest;
}

std::vector<std::string> ManifestProblems(const GuestManifest& manifest) {
  std::vector<std::string> out;
  const std::vector<ManifestRow>& rows = manifest.Rows();
  const auto at = [](const ManifestRow& r) {
    return "manifest line " + std::to_string(r.line) + " (" + Hex(r.address) + "): ";
  };
  if (rows.size() != kGuestTableRows) {
    out.push_back("the manifest has " + std::to_string(rows.size()) + " rows, not " + std::to_string(kGuestTableRows));
  }
  // front() and back() below need at least one row.
  if (rows.empty()) return out;
  if (rows.front().address != kFirstGuestRow) out.push_back("the first row is " + Hex(rows.front().address));
  if (rows.back().address != kLastGuestRow) out.push_back("the last row is " + Hex(rows.back().address));

  std::set<u32> addresses;
  std::map<std::string, u32> file_first;  // file -> first address
  std::string previous_file;
  // Starts below zero so that lifted_000 is accepted as the first file.
  int previous_lifted = -1;
  // Files whose run of rows has ended. Meeting one of them again means that its rows are split up.
  std::set<std::string> closed_files;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ManifestRow& r = rows[i];
    addresses.insert(r.address);
    // Find depends on this strict order; an equal address, a duplicate, is reported too.
    if (i > 0 && r.address <= rows[i - 1].address) out.push_back(at(r) + "not above the row before");
    if (r.address % 4 != 0) out.push_back(at(r) + "not a multiple of 4");
    if (r.size < 8) out.push_back(at(r) + "guest size " + std::to_string(r.size) + " below 8");
    // The next address must be higher before subtracting, or the unsigned difference would wrap.
    // Rows at 0x100008 and 0x100018 leave 16 bytes, so size 16 passes and size 20 is reported.
    if (i + 1 < rows.size() && rows[i + 1].address > r.address && r.size > rows[i + 1].address - r.address) {
      out.push_back(at(r) + "guest size " + std::to_string(r.size) + " reaches into the next row");
    }
    const NamedRow* named = NamedAt(r.address);
    const std::string expected = named != nullptr ? named->name : FunctionSymbol(r.address);
    if (r.name != expected) out.push_back(at(r) + "name " + r.name + ", not " + expected);
    // The two sides must agree, so this catches a null form on an ordinary address as well as
    // another form on one of kNullRows.
    if ((r.form == GuestForm::kNull) != IsNullRow(r.address)) {
      out.push_back(at(r) + (r.form == GuestForm::kNull
                                 ? "a null row that the table gives a host function"
                                 : "a row without a host function in the table, not marked null"));
    }
    // lifted_NNN/xxxxxxxx.cpp, named by the file's first row, files in address order.
    int lifted = -1;
    // The %c proves that the text after the digits was matched, since sscanf doesn't count
    // literals that follow its last conversion. "lifted_022/0029d2d8.cpp" gives 22, 0x0029d2d8 and
    // 'p'. The length test turns down "lifted_22/0029d2d8.cpp", which scans as well but is one
    // character short.
    unsigned first = 0;
    char tail = 0;
    if (std::sscanf(r.file.c_str(), "lifted_%3d/%8x.cp%c", &lifted, &first, &tail) != 3 || tail != 'p' ||
        r.file.size() != std::string("lifted_000/00000000.cpp").size() || lifted < 0 || lifted >= kLiftedFiles) {
      out.push_back(at(r) + "file " + r.file + " is not lifted_000 ... lifted_022/xxxxxxxx.cpp");
      // Leaves previous_file as it was, so one bad path doesn't break up the run of rows around
      // it.
      continue;
    }
    if (r.file != previous_file) {
      if (closed_files.count(r.file) != 0) out.push_back(at(r) + "the rows of " + r.file + " are not together");
      if (!previous_file.empty()) closed_files.insert(previous_file);
      if (first != r.address) out.push_back(at(r) + "file " + r.file + " is not named by its first row");
      // Equal numbers are fine, as one lifted_NNN directory can hold several files.
      if (lifted < previous_lifted) out.push_back(at(r) + "file " + r.file + " out of lifted_NNN order");
      previous_file = r.file;
      previous_lifted = lifted;
    }
  }
  // A second pass, because a callee may stand later in the table than its caller and the address
  // set is complete only now.
  for (const ManifestRow& r : rows) {
    for (const u32 callee : r.callees) {
      if (addresses.count(callee) == 0) out.push_back(at(r) + "callee " + FunctionSymbol(callee) + " is no row");
      if (callee == r.address) out.push_back(at(r) + "lists itself as a callee");
    }
  }
  // The loop above judges rows that exist. These two find fixed addresses that have no row at all.
  for (const u32 null_row : kNullRows) {
    if (addresses.count(null_row) == 0) out.push_back("no row at " + Hex(null_row) + ", a row without host function");
  }
  for (const NamedRow& n : kNamedRows) {
    if (addresses.count(n.address) == 0) out.push_back(std::string("no row at ") + Hex(n.address) + " for " + n.name);
  }
  return out;
}

// Says nothing about absent rows, so a partial table can pass. Order is checked between
// neighbours, and a row that can't be matched to the manifest skips the remaining comparisons.
std::vector<std::string> TableProblems(const FunctionEntry* rows, u64 count, const GuestManifest& manifest) {
  std::vector<std::string> out;
  for (u64 i = 0; i < count; ++i) {
    const FunctionEntry& e = rows[i];
    const std::string at = "table row " + std::to_string(i) + " (" + Hex(e.address) + "): ";
    if (i > 0 && e.address <= rows[i - 1].address) {
      out.push_back(at + (e.address == rows[i - 1].address ? "a second row at this address" : "below the row before"));
    }
    if (e.address < kFirstGuestRow || e.address > kLastGuestRow) {
      out.push_back(at + "outside " + Hex(kFirstGuestRow) + "-" + Hex(kLastGuestRow));
      continue;
    }
    const ManifestRow* m = manifest.Find(e.address);
    if (m == nullptr) {
      out.push_back(at + "no manifest row at this address");
      continue;
    }
    if (e.size != m->size) {
      out.push_back(at + "guest size " + std::to_string(e.size) + ", the manifest says " + std::to_string(m->size));
    }
    const char* name = GuestManifest::TableName(*m);
    // The first half catches a name on one side only. When it is false both are null or both are
    // set, so the text comparison never reads a null e.name.
    if ((name == nullptr) != (e.name == nullptr) || (name != nullptr && std::string(name) != e.name)) {
      out.push_back(at + "name " + (e.name != nullptr ? e.name : "(none)") + ", the manifest says " +
                    (name != nullptr ? name : "(none)"));
    }
    // Together with the next test this ties a null function to the null form in both directions.
    if (m->form == GuestForm::kNull && e.function != nullptr)
      out.push_back(at + "a host function on a row the manifest has none for");
    if (m->form != GuestForm::kNull && e.function == nullptr) out.push_back(at + "no host function");
  }
  return out;
}

std::vector<std::string> WholeTableProblems(const FunctionEntry* rows, u64 count, const GuestManifest& manifest) {
  std::vector<std::string> out = TableProblems(rows, count, manifest);
  if (count != kGuestTableRows) {
    out.push_back("the table has " + std::to_string(count) + " rows, not " + std::to_string(kGuestTableRows));
  }
  std::set<u32> present;
  for (u64 i = 0; i < count; ++i) present.insert(rows[i].address);
  for (const ManifestRow& m : manifest.Rows()) {
    if (present.count(m.address) == 0) out.push_back("no table row at " + Hex(m.address) + " (" + m.name + ")");
  }
  // The count test comes first because count - 1 would wrap for an empty table.
  if (count > 0 && (rows[0].address != kFirstGuestRow || rows[count - 1].address != kLastGuestRow)) {
    out.push_back("the table runs from " + Hex(rows[0].address) + " to " + Hex(rows[count - 1].address));
  }
  // Null functions and names are held against the built-in lists here, not the manifest, so a
  // mistake that the table and manifest share still shows.
  u64 nulls = 0;
  u64 names = 0;
  for (u64 i = 0; i < count; ++i) {
    if (rows[i].function == nullptr) {
      ++nulls;
      if (!IsNullRow(rows[i].address)) out.push_back("a row without host function at " + Hex(rows[i].address));
    }
    if (rows[i].name != nullptr) {
      ++names;
      const NamedRow* n = NamedAt(rows[i].address);
      if (n == nullptr || std::string(n->name) != rows[i].name) {
        out.push_back("the row at " + Hex(rows[i].address) + " carries the name " + rows[i].name);
      }
    }
  }
  // The loop can't notice a null row that was given a function, or a named row without its name;
  // the totals do, dropping to 3 or 54.
  if (nulls != std::size(kNullRows)) out.push_back(std::to_string(nulls) + " rows without host function, not 4");
  if (names != std::size(kNamedRows)) out.push_back(std::to_string(names) + " rows with a name, not 55");
  return out;
}

// row_slices runs parallel to rows: entry i is the index in slices of the file that row i came
// from, so both arrays need count elements.
std::vector<std::string> SliceProblems(const std::vector<SliceInfo>& slices, const FunctionEntry* rows,
                                       const u32* row_slices, u64 count, const GuestManifest& manifest) {
  std::vector<std::string> out;
  std::vector<std::set<u32>> written(slices.size());  // rows with their host function (or null rows)
  for (u64 i = 0; i < count; ++i) {
    if (row_slices[i] >= slices.size()) {
      out.push_back("table row " + std::to_string(i) + " comes from no listed slice");
      continue;
    }
    const SliceInfo& s = slices[row_slices[i]];
    const ManifestRow* m = manifest.Find(rows[i].address);
    if (m == nullptr) continue;  // TableProblems names it
    if (m->file != s.file) {
      out.push_back(s.file + ": the row at " + Hex(rows[i].address) + " belongs to " + m->file);
      continue;
    }
    // A null row counts as written without a function, since it is never meant to have one;
    // otherwise its slice could not be finished.
    if (rows[i].function != nullptr || m->form == GuestForm::kNull) written[row_slices[i]].insert(rows[i].address);
  }
  for (size_t k = 0; k < slices.size(); ++k) {
    // Gaps are allowed in a slice until it declares itself finished.
    if (!slices[k].finished) continue;
    for (const ManifestRow& m : manifest.Rows()) {
      if (m.file == slices[k].file && written[k].count(m.address) == 0) {
        out.push_back(slices[k].file + " is marked finished but has no host function for " + m.name);
      }
    }
  }
  std::map<std::string, int> seen;
  for (const SliceInfo& s : slices) {
    // Testing for exactly 2 reports a repeated name once, even when it is listed three times.
    if (++seen[s.file] == 2) out.push_back("two slices named " + s.file);
    bool known = false;
    for (const ManifestRow& m : manifest.Rows()) known = known || m.file == s.file;
    if (!known) out.push_back(s.file + ": no manifest row belongs to this file");
  }
  return out;
}

}  // namespace zo2zori::testing
