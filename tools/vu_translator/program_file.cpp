// Reading programs.txt and the microcode images.
#include "tools/vu_translator/program_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vu_translator {
namespace {

// Base 0 lets the prefix choose the radix: "0x40" gives 64, "40" gives 40 and "040" gives 32. On
// failure *out keeps its old value.
bool Number(const std::string& text, u32* out) {
  try {
    size_t used = 0;
    const unsigned long value = std::stoul(text, &used, 0);
    // stoul stops at the first character it cannot use, so "12ab" would pass as 12 without the
    // length check. The range check matters where unsigned long is wider than 32 bits.
    if (used != text.size() || value > 0xFFFFFFFFul) return false;
    *out = static_cast<u32>(value);
    return true;
  } catch (...) {
    // stoul throws when there are no digits or the value does not fit. Both become a plain false,
    // so callers can chain Number calls in one condition.
    return false;
  }
}

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  // A bare file name gives ".", so that appending "/" and an image name always forms a usable
  // path.
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// An image: address -> (lower, upper).
bool ReadImage(const std::string& path, std::map<u32, std::pair<u32, u32>>* image, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream fields(line);
    std::string a, lo, up, extra;
    // Blank and comment-only lines are skipped after being counted, which keeps the line numbers
    // in error messages right.
    if (!(fields >> a)) continue;
    u32 address, lower, upper;
    // Image fields are hex without a prefix, so "0x" is put in front; a field that already has one
    // fails, since "0x0x10" stops parsing at the second x. A pair takes 8 bytes, hence the
    // alignment test.
    if (!(fields >> lo >> up) || (fields >> extra) || !Number("0x" + a, &address) || !Number("0x" + lo, &lower) ||
        !Number("0x" + up, &upper) || (address & 7) != 0) {
      *error = path + ":" + std::to_string(number) + ": not \"<address> <lower word> <upper word>\"";
      return false;
    }
    // emplace keeps the first pair and reports the clash, so a repeated address is an error even
    // when its words are equal.
    if (!image->emplace(address, std::make_pair(lower, upper)).second) {
      *error = path + ":" + std::to_string(number) + ": pair " + a + " twice";
      return false;
    }
  }
  return true;
}

// Whether one of the program's registry rows is row.
bool Holds(const ProgramSpec& p, u32 row) {
  return p.row == row ||
         std::any_of(p.more_entries.begin(), p.more_entries.end(), [&](const auto& e) { return e.second == row; });
}

}  // namespace

// Parses line by line straight into *list, then fills in the row count and normalises blocks and
// segments. After a failure *list keeps whatever was read up to then.
bool ReadPrograms(const std::string& path, ProgramList* list, std::string* error) {
  std::vector<ProgramSpec>* const programs = &list->programs;
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  // Images parsed so far, by the name used in the code lines, so that several segments can draw on
  // one file that is read once.
  std::map<std::string, std::map<u32, std::pair<u32, u32>>> images;
  std::string line;
  int number = 0;
  const auto fail = [&](const std::string& what) {
    *error = path + ":" + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    if (f.empty()) continue;
    if (f[0] == "registry") {
      // The row count must come first because each later row is checked against it as it is read.
      // Zero is refused since it stands for "not declared" below.
      if (f.size() != 2 || !Number(f[1], &list->rows) || list->rows == 0 || list->rows > 4096 || !programs->empty()) {
        return fail("not \"registry <rows>\" before the first program");
      }
      continue;
    }
    if (f[0] == "program") {
      ProgramSpec p;
      u32 value;
      if ((f.size() != 6 && f.size() != 8) || f[2] != "unit" || f[4] != "entry" || !Number(f[1], &value) ||
          !Number(f[3], &p.unit) || p.unit > 1 || !Number(f[5], &p.entry) ||
          (f.size() == 8 && (f[6] != "row" || !Number(f[7], &p.row)))) {
        return fail("not \"program <number> unit <0|1> entry <address> [row <row>]\"");
      }
      // The default follows the previous program's own row, not its further entries: after a
      // program at row 3 with an extra entry at row 4, the default is 4 again, which the check
      // below rejects, so an explicit row is needed.
      if (f.size() == 6) p.row = programs->empty() ? 0 : programs->back().row + 1;
      for (const ProgramSpec& other : *programs) {
        if (Holds(other, p.row))
          return fail("row " + std::to_string(p.row) + " is program " + std::to_string(other.number) + "'s");
        if (other.number == static_cast<int>(value)) return fail("program " + f[1] + " twice");
      }
      if (list->rows != 0 && p.row >= list->rows)
        return fail("row " + std::to_string(p.row) + " past the registry's rows");
      p.number = static_cast<int>(value);
      programs->push_back(p);
      continue;
    }
    if (programs->empty()) return fail("\"" + f[0] + "\" before the first program");
    ProgramSpec& p = programs->back();
    if (f[0] == "entry") {
      u32 entry, row;
      if (f.size() != 4 || f[2] != "row" || !Number(f[1], &entry) || !Number(f[3], &row)) {
        return fail("not \"entry <address> row <row>\"");
      }
      // The current program is among those searched, so a row it already holds is refused too.
      for (const ProgramSpec& other : *programs) {
        if (Holds(other, row))
          return fail("row " + std::to_string(row) + " is program " + std::to_string(other.number) + "'s");
      }
      if (list->rows != 0 && row >= list->rows) return fail("row " + std::to_string(row) + " past the registry's rows");
      // Only repeats are caught here; that the address is a block start is checked later, in the
      // translator's Prepare.
      if (entry == p.entry ||
          std::any_of(p.more_entries.begin(), p.more_entries.end(), [&](const auto& e) { return e.first == entry; })) {
        return fail("entry " + f[1] + " twice");
      }
      p.more_entries.emplace_back(entry, row);
      continue;
    }
    if (f[0] == "code") {
      Segment s;
      u32 count;
      if (f.size() != 4 || !Number(f[1], &s.address) || !Number(f[3], &count) || (s.address & 7) != 0 || count == 0 ||
          count % 2 != 0) {
        return fail("not \"code <address> <image|zeros> <even word count>\"");
      }
      if (f[2] == "zeros") {
        s.words.assign(count, 0);
      } else {
        // ReadImage has already put the image's own path and line into *error, so this returns
        // without going through fail.
        if (!images.count(f[2]) && !ReadImage(Folder(path) + "/" + f[2], &images[f[2]], error)) return false;
        const auto& image = images[f[2]];
        // Each step takes one pair, lower word first: 6 words from 0x100 look up 0x100, 0x108 and
        // 0x110.
        for (u32 i = 0; i < count / 2; ++i) {
          const auto at = image.find(s.address + 8 * i);
          if (at == image.end()) return fail(f[2] + " has no pair at " + std::to_string(s.address + 8 * i));
          s.words.push_back(at->second.first);
          s.words.push_back(at->second.second);
        }
      }
      p.segments.push_back(std::move(s));
      continue;
    }
    if (f[0] == "words") {
      if (f.size() != 2 || (f[1] != "exact" && f[1] != "rebuilt") || !p.words.empty()) {
        return fail("not \"words <exact|rebuilt>\", once a program");
      }
      p.words = f[1];
      continue;
    }
    if (f[0] == "block") {
      BlockSpec b;
      if (f.size() < 2 || !Number(f[1], &b.start) || (b.start & 7) != 0) return fail("not \"block <start> ...\"");
      for (size_t i = 2; i < f.size(); ++i) {
        u32 start;
        if (f[i] == "entry-copy") {
          b.entry_copy = true;
        } else if (f[i] == "loop-copy") {
          b.loop_copy = true;
        } else if (f[i] == "safe-copy") {
          b.safe_copy = true;
        } else if (f[i] == "fast-calls") {
          b.fast_calls = true;
        } else if (f[i] == "fast-entry-copy") {
          b.fast_entry_copy = true;
        } else if ((f[i] == "carries" || f[i] == "entry-copy-carries" || f[i] == "loop-copy-carries" ||
                    f[i] == "fast-carries") &&
                   i + 1 < f.size() && Number(f[i + 1], &start)) {
          (f[i] == "carries"              ? b.carries
           : f[i] == "entry-copy-carries" ? b.entry_copy_carries
           : f[i] == "loop-copy-carries"  ? b.loop_copy_carries
                                          : b.fast_carries) = start;
          ++i;
        } else {
          // A carries word with no valid number after it also ends up here, because the number is
          // part of its condition above.
          return fail("unknown block word \"" + f[i] + "\"");
        }
      }
      // Tested after the whole line is read, so the two words may come in either order. The
      // optional tests presence, so a carried block at address 0 counts.
      if (b.loop_copy_carries && !b.loop_copy) return fail("\"loop-copy-carries\" without \"loop-copy\"");
      p.blocks.push_back(b);
      continue;
    }
    return fail("unknown directive \"" + f[0] + "\"");
  }
  // Without a registry line the count is the highest row plus one: rows 0, 1 and 5 give 6, leaving
  // 2 to 4 empty.
  if (list->rows == 0) {
    for (const ProgramSpec& p : *programs) {
      list->rows = std::max(list->rows, p.row + 1);
      for (const auto& e : p.more_entries) list->rows = std::max(list->rows, e.second + 1);
    }
  }
  for (ProgramSpec& p : *programs) {
    std::sort(p.blocks.begin(), p.blocks.end(),
              [](const BlockSpec& a, const BlockSpec& b) { return a.start < b.start; });
    // The joining below compares a segment only with the one before it, so it needs ascending
    // addresses.
    std::sort(p.segments.begin(), p.segments.end(),
              [](const Segment& a, const Segment& b) { return a.address < b.address; });
    // A segment that begins where the one before it ends continues it.
    std::vector<Segment> joined;
    for (Segment& s : p.segments) {
      // Addresses count bytes and a word is four: 4 words at 0x100 end at 0x110, so a segment
      // starting there is appended, while one at 0x118 stays separate.
      if (!joined.empty() && joined.back().address + 4 * joined.back().words.size() == s.address) {
        joined.back().words.insert(joined.back().words.end(), s.words.begin(), s.words.end());
      } else {
        joined.push_back(std::move(s));
      }
    }
    p.segments = std::move(joined);
    // This can only be judged once the whole file is read, as block and code lines may come in any
    // order; the message therefore names the program and no line.
    if (p.blocks.empty() || p.segments.empty()) {
      *error = path + ": program " + std::to_string(p.number) + " has no blocks or no code";
      return false;
    }
  }
  return true;
}

}  // namespace vu_translator
