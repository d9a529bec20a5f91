// The manifest of the translated game code (generated/guest/manifest.tsv) as tests read it, and
// the checks over it and over a table of translated functions built from the slice files:
//
//  - ManifestProblems: the manifest's own invariants (its rows, sizes, forms, names and files);
//  - TableProblems: a table's rows agree with the manifest, in order, each row present once;
//  - WholeTableProblems: the complete table (every manifest row present);
//  - SliceProblems: each slice's rows belong to its file, and a slice that declares itself
//    finished has every row of its file with a host function.
//
// Each check returns one line per fault found (empty: none), so a test can feed it a small bad
// table and expect the fault to be named.
#pragma once

#include <string>
#include <vector>

#include "zo2zori/dispatch.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

// The rows of the game's whole table: every known routine of the game's code, and the four rows
// that carry a guest size but no host function.
inline constexpr u64 kGuestTableRows = 4809;
inline constexpr u32 kFirstGuestRow = 0x00100008;
inline constexpr u32 kLastGuestRow = 0x002A6788;
inline constexpr u32 kNullRows[] = {0x002885E0, 0x002885F0, 0x00288870, 0x002888B0};
inline constexpr int kLiftedFiles = 23;  // lifted_000 ... lifted_022

enum class GuestForm { kPlain, kPerInstruction, kNull };

struct ManifestRow {
  u32 address = 0;
  std::string name;     // F_XXXXXXXX, or the table's name for the rows that carry one
  u32 size = 0;         // guest code bytes
  GuestForm form = GuestForm::kPlain;
  std::string file;     // "lifted_022/0029d2d8.cpp"
  std::vector<u32> callees;
  int line = 0;         // in the manifest file
};

class GuestManifest {
 public:
  // Reads a manifest file; on failure the result is empty and *error says why.
  static GuestManifest Load(const std::string& path, std::string* error);

  const std::vector<ManifestRow>& Rows() const { return rows_; }
  // The row at address, or null.
  const ManifestRow* Find(u32 address) const;
  // The name a table row carries for it: null unless the manifest gives a name of its own.
  static const char* TableName(const ManifestRow& row);

 private:
  std::vector<ManifestRow> rows_;
};

// The repository's manifest, loaded once (a failure to read it fails the test that asks).
const GuestManifest& TheManifest();
// The path of the repository's manifest.
std::string ManifestPath();

// "F_%08X".
std::string FunctionSymbol(u32 address);

std::vector<std::string> ManifestProblems(const GuestManifest& manifest);
std::vector<std::string> TableProblems(const FunctionEntry* rows, u64 count, const GuestManifest& manifest);
std::vector<std::string> WholeTableProblems(const FunctionEntry* rows, u64 count, const GuestManifest& manifest);

// One slice file as the build lists it, and for each table row the slice it came from.
struct SliceInfo {
  std::string file;
  bool finished = false;
};
std::vector<std::string> SliceProblems(const std::vector<SliceInfo>& slices, const FunctionEntry* rows,
                                       const u32* row_slices, u64 count, const GuestManifest& manifest);

}  // namespace zo2zori::testing
