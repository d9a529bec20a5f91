// The SDK code patterns and the search for them.
#include "host/guest/sdk_patterns.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

// Finds known routines in loaded guest code and overrides them with host functions.
// ApplySdkPatterns walks the active table, g_rows, and slides each row over the code a word at a
// time, comparing the normalised first word and then the normalised hash. The table's first words
// and hashes are therefore tied to NormaliseWord: changing a mask there invalidates them.
const SdkPattern kPatterns[] = {
    {"the SDK's kernel-mode store", 27, 0x40036000, 0x017368F0F4A27350ull, KernelStore},  // MFC0 $v1, Status
    {"the SDK's TTY write (DECI2)", 93, 0x27BD0000, 0x30483F2551ACEA61ull, TtyWrite},     // ADDIU $sp, $sp, ...
};

const SdkPattern* g_rows = kPatterns;
u32 g_row_count = sizeof kPatterns / sizeof kPatterns[0];

void ResetPatterns() { testing::SetSdkPatterns(nullptr, 0); }

const testing::ResetHook kReset("sdk patterns", 10, ResetPatterns);

u32 WordAt(const u8* code, u64 at) {
  u32 word;
  std::memcpy(&word, code + at, 4);
  return word;
}

}  // namespace

// The opcode and register fields survive, so 0x27BDFFE0 (ADDIU $sp, $sp, -32) becomes 0x27BD0000
// and matches whatever the frame size.
u32 NormaliseWord(u32 word) {
  const u32 op = word >> 26;
  if ((word >> 27) == 1) return word & 0x0C000000;                       // J, JAL: the target
  if (op >= 0x20 && op <= 0x2F) return word & 0xFFFF0000;                // loads, stores, CACHE: the offset
  if (op == 0x09 || op == 0x0D || op == 0x0F) return word & 0xFFFF0000;  // ADDIU, ORI, LUI: the immediate
  if (op == 0x31 || op == 0x37 || op == 0x39 || op == 0x3F) return word & 0xFFFF0000;  // LWC1, LD, SWC1, SD
  return word;
}

u64 NormalisedHash(const u32* words, u32 count) {
  u64 hash = 0xCBF29CE484222325ull;
  for (u32 i = 0; i < count; ++i) {
    const u32 word = NormaliseWord(words[i]);
    for (int b = 0; b < 4; ++b) {
      hash ^= (word >> (8 * b)) & 0xFF;
      hash *= 0x100000001B3ull;
    }
  }
  return hash;
}

void ApplySdkPatterns(u32 begin, u32 end) {
  if (end <= begin) return;
  const u64 length = end - begin;
  const u8* code = GuestMemory().Translate(begin, static_cast<u32>(length));
  if (code == nullptr) return;
  for (u32 r = 0; r < g_row_count; ++r) {
    const SdkPattern& row = g_rows[r];
    const u64 bytes = 4ull * row.words;
    if (bytes > length) continue;
    u32 matches = 0;
    u32 found = 0;
    std::vector<u32> words(row.words);
    // 64-bit arithmetic keeps p + bytes from wrapping near the top of the range.
    for (u64 p = 0; p + bytes <= length; p += 4) {
      // A cheap filter: only positions with the right first word pay for the copy and hash.
      if (NormaliseWord(WordAt(code, p)) != row.first) continue;
      std::memcpy(words.data(), code + p, bytes);
      if (NormalisedHash(words.data(), row.words) != row.hash) continue;
      ++matches;
      found = begin + static_cast<u32>(p);
    }
    // The scan never stops early because a second match makes the row ambiguous and drops it. With
    // no match, found is still 0 and is not looked at.
    if (matches != 1 || Overridden(found)) continue;
    Override(found, row.routine, row.name);
    Note(std::string("sdk ") + row.name,
         std::string("SDK routine ") + row.name + " at " + Hex(found) + " runs on the host");
  }
}

namespace testing {

// The rows are not copied, so the caller's array must outlive their use.
void SetSdkPatterns(const SdkPattern* rows, u32 count) {
  g_rows = rows != nullptr ? rows : kPatterns;
  g_row_count = rows != nullptr ? count : sizeof kPatterns / sizeof kPatterns[0];
}

}  // namespace testing
}  // namespace zo2zori
