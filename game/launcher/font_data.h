// The four TrueType fonts compiled into the program: the files of game/launcher/fonts/, unmodified,
// turned into byte arrays at build time (game/launcher/fonts/embed_fonts.cmake).
#pragma once

#include <cstddef>

namespace kv2::ui {

extern const unsigned char kFontOrbitron700[];  // Orbitron Bold
extern const std::size_t kFontOrbitron700Size;
extern const unsigned char kFontOrbitron900[];  // Orbitron Black
extern const std::size_t kFontOrbitron900Size;
extern const unsigned char kFontRajdhani600[];  // Rajdhani SemiBold
extern const std::size_t kFontRajdhani600Size;
extern const unsigned char kFontRajdhani700[];  // Rajdhani Bold
extern const std::size_t kFontRajdhani700Size;

}  // namespace kv2::ui
