// vu_translate: the translator of VU microprograms into the C++ of generated/vu/.
//
//   vu_translate <programs.txt> <folder>           writes the files into the folder
//   vu_translate <programs.txt> <folder> --check   compares them with the folder's files; status 1
//                                                  and one line per file that differs
//   vu_translate <programs.txt> --list             the programs' pairs: address, words, mnemonics
//
// An instruction it has no translation for stops it with status 2, naming the program and the pair.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vu_translator/microcode.h"
#include "tools/vu_translator/program_file.h"
#include "tools/vu_translator/translator.h"

namespace {

using namespace vu_translator;

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

int List(const ProgramList& list) {
  for (const ProgramSpec& p : list.programs) {
    std::printf("program %d\n", p.number);
    for (const Segment& s : p.segments) {
      for (size_t i = 0; i + 1 < s.words.size(); i += 2) {
        const u32 pc = s.address + static_cast<u32>(4 * i);
        const Pair pair = Decode(pc, s.words[i], s.words[i + 1], p.unit == 1 ? 0x4000 : 0x1000);
        std::printf("%04X %08X %08X %s\n", pc, s.words[i], s.words[i + 1], pair.text.c_str());
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--check") != 0)) {
    std::fprintf(stderr, "usage: vu_translate <programs.txt> <folder> [--check] | <programs.txt> --list\n");
    return 64;
  }
  ProgramList programs;
  std::string error;
  if (!ReadPrograms(argv[1], &programs, &error)) {
    std::fprintf(stderr, "[vu-translate] %s\n", error.c_str());
    return 2;
  }
  if (std::strcmp(argv[2], "--list") == 0) return List(programs);
  std::vector<GeneratedFile> files;
  if (!Translate(programs, &files, &error)) {
    std::fprintf(stderr, "[vu-translate] %s\n", error.c_str());
    return 2;
  }
  const std::string folder = argv[2];
  const bool check = argc == 4;
  int differing = 0;
  for (const GeneratedFile& f : files) {
    const std::string path = folder + "/" + f.name;
    if (check) {
      std::string old;
      if (!ReadFile(path, &old) || old != f.text) {
        std::fprintf(stderr,
                     "[vu-translate] %s is not what the translator writes: regenerate it (target vu_regenerate)\n",
                     path.c_str());
        ++differing;
      }
      continue;
    }
    std::string old;
    if (ReadFile(path, &old) && old == f.text) continue;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << f.text;
    if (!out.flush()) {
      std::fprintf(stderr, "[vu-translate] cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return differing == 0 ? 0 : 1;
}
