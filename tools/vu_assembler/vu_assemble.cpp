// vu_assemble: the VU assembler (assembler.h gives the listing's form).
//
//   vu_assemble <listing> <image>           writes the image the translator reads
//   vu_assemble <listing> <image> --check   compares the image with what it would write; status 1
//                                           when they differ
//   vu_assemble <listing>                   prints the image
//
// A line it cannot assemble stops it with status 2, naming the line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vu_assembler/assembler.h"

namespace {

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--check") != 0)) {
    std::fprintf(stderr, "usage: vu_assemble <listing> [<image> [--check]]\n");
    return 64;
  }
  std::string listing;
  if (!ReadFile(argv[1], &listing)) {
    std::fprintf(stderr, "[vu-assemble] %s: cannot be read\n", argv[1]);
    return 2;
  }
  std::vector<vu_assembler::AssembledPair> pairs;
  std::string error;
  if (!vu_assembler::AssembleListing(listing, argv[1], 0x4000, &pairs, &error)) {
    std::fprintf(stderr, "[vu-assemble] %s\n", error.c_str());
    return 2;
  }
  const std::string image = vu_assembler::Image(
      pairs, "Assembled by tools/vu_assembler from " + BaseName(argv[1]) +
                 ": one instruction pair a line, its micro byte address,\nthe lower word and the upper word (hex).");
  if (argc == 2) {
    std::fputs(image.c_str(), stdout);
    return 0;
  }
  if (argc == 4) {
    std::string old;
    if (!ReadFile(argv[2], &old) || old != image) {
      std::fprintf(stderr, "[vu-assemble] %s is not what %s assembles to\n", argv[2], argv[1]);
      return 1;
    }
    return 0;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << image;
  if (!out.flush()) {
    std::fprintf(stderr, "[vu-assemble] cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
