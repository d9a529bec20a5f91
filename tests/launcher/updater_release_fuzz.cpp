// libFuzzer target: any bytes as the releases service's answer to the updater's release check, a
// JSON release list, selected from as the check selects for each kind of package (the version
// texts compared, the package's name, size and digest read), with the offered release's notes
// cut into the update screen's lines. The first byte chooses the running version (the byte's
// value as a.b.c), the rest is the answer. Every outcome is fine (a release, none, or the check's
// sentence for the player) except a crash, a hang, a leak or a sanitizer report, or a check that
// failed without a sentence.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/launcher/updater_check.h"
#include "game/launcher/updater_records.h"

namespace updater = kv2::updater;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  updater::Config config;
  config.current_version = std::to_string(data[0] >> 5) + "." + std::to_string(data[0] >> 2 & 7) + "." +
                           std::to_string(data[0] & 3);
  config.asset_prefix = "KV2-PC";
  config.repository = "O/N";
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (const updater::PackageKind kind : {updater::PackageKind::LinuxTarGz, updater::PackageKind::LinuxAppImage}) {
    const updater::CheckResult result = updater::SelectReleaseFromJson(body, config, kind);
    if (!result.completed && result.error.empty()) {
      std::fprintf(stderr, "updater-release-fuzz: a failed check without a sentence\n");
      std::abort();
    }
    if (result.has_release) updater::ExtractReleaseNotesLines(result.release.body, 6);
  }
  return 0;
}
