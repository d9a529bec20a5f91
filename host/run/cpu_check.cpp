// The processor check. The program is built for SSE4.1; on a processor without it the first
// such instruction would end the program with an illegal-instruction signal. So before any static
// constructor runs (a pre-initialisation function) the processor is asked, and without SSE4.1 the
// program says why in one write and ends with status 70. The check itself must not use SSE4.1.
#include <unistd.h>

#include "host/run/platform.h"

namespace {

[[gnu::target("no-sse4.1,no-sse4.2,no-avx")]] void Cpuid(unsigned leaf, unsigned* eax, unsigned* ecx) {
  unsigned ebx, edx;
  __asm__ volatile("cpuid" : "=a"(*eax), "=b"(ebx), "=c"(*ecx), "=d"(edx) : "a"(leaf), "c"(0u));
}

[[gnu::target("no-sse4.1,no-sse4.2,no-avx")]] void Say(const char* text, unsigned long length) {
  const ssize_t written = write(2, text, length);
  (void)written;
}

[[gnu::target("no-sse4.1,no-sse4.2,no-avx")]] void CheckProcessor(int, char**, char**) {
  unsigned eax = 0, ecx = 0;
  Cpuid(0, &eax, &ecx);
  if (eax != 0) {
    Cpuid(1, &eax, &ecx);
    if ((ecx & (1u << 19)) != 0) return;
  }
  static const char kMessage[] = "This build needs a processor with SSE4.1 (2008 or later).\n";
  Say(kMessage, sizeof kMessage - 1);
  _exit(70);
}

// Runs before every static constructor of the program (and of the libraries it loads).
[[gnu::used, gnu::section(".preinit_array")]] void (*kCheckProcessor)(int, char**, char**) = CheckProcessor;

}  // namespace

namespace zo2zori {

void KeepProcessorCheck() {}

}  // namespace zo2zori
