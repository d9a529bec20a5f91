// SDK routines found by their code in the boot executable once it is in guest memory. Code is
// compared in a normalised form that clears what depends on where code and data were linked
// (jump targets, load and store offsets, ADDIU, ORI and LUI immediates), by its first word and
// the 64-bit FNV-1a hash of the whole routine; a routine found exactly once, at an address with
// no override yet, runs on the host from then on.
#pragma once

#include "host/guest/sdk.h"
#include "zo2zori/types.h"

namespace zo2zori {

// One known routine.
struct SdkPattern {
  const char* name;  // also the override's name and the note's
  u32 words;
  u32 first;                // the first word, normalised
  u64 hash;                 // FNV-1a 64 of the normalised words
  HostFunction routine;
};

// Looks for the known routines in the executable's code [begin, end).
void ApplySdkPatterns(u32 begin, u32 end);

// One instruction word in its normalised form.
u32 NormaliseWord(u32 word);
// FNV-1a 64 over the normalised words, four bytes each, lowest byte first.
u64 NormalisedHash(const u32* words, u32 count);

namespace testing {
// Replaces the table of known routines (null: the program's own two rows again).
void SetSdkPatterns(const SdkPattern* rows, u32 count);
}  // namespace testing

}  // namespace zo2zori
