// The updater's check of a downloaded program before it replaces the running one: an ELF
// executable of this machine (64-bit, little-endian, x86-64, a plain or position-independent
// executable) whose header tables and segments lie within the file, and for an AppImage the
// type-2 mark ("AI" and 2 at offset 8) besides. A program that fails it would not start, and the
// old one would be gone: the install refuses it instead.
#pragma once

#include <string>

namespace kv2::updater {

enum class ProgramVerdict {
  kStarts,       // passes every check
  kNotAProgram,  // not an ELF executable of this machine (or not an AppImage, when one is asked)
  kCutShort,     // its headers name tables or segments past the end of the file
};

// The verdict on the regular file at path (not followed when it is a link: a link is no program).
// appimage asks for the AppImage's mark too.
ProgramVerdict CheckProgram(const std::string& path, bool appimage);

}  // namespace kv2::updater
