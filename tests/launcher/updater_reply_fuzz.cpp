// libFuzzer target: any bytes as the replies the updater's install gets besides the release list:
// the package download (with the release's published size or none), the redirects it follows
// itself (wget's reports on standard error: status lines and Location headers, resolved against
// the URL they came from), the release's checksum file, and the listing of the archive that is
// checked for unsafe paths before anything is unpacked. The requests go to a stand-in wget and the
// archive to a stand-in tar, two scripts in a folder that is the harness's whole PATH, which give
// the input's replies in turn; nothing reaches a network. The install never succeeds (the
// stand-in unpacks nothing), so every outcome must be a failure with a sentence that leaves the
// install folder as it was.
//
// Input: a flags byte (bit 0: the digest comes from the checksum file, else it is the SHA-256 of
// reply n's body for n in bits 1-2, so that the download can pass and the archive be listed; bit
// 3: the release publishes the size in the next four bytes; bit 4: unpacking fails; bit 5: listing
// fails), four bytes of size (little-endian), then up to eight replies, each an exit status byte
// (8 for a server's error, as wget gives with a redirect), a 16-bit little-endian length and that
// much of standard error, another length and that much of body; whatever follows is the archive's
// listing.
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/launcher/updater_install.h"
#include "game/launcher/updater_records.h"
#include "host/base/sha256.h"
#include "tests/support/fuzz_folder.h"

namespace {

namespace fs = std::filesystem;
namespace updater = kv2::updater;

void Put(const fs::path& path, const std::string& text, bool executable = false) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (executable) ::chmod(path.c_str(), 0755);
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file under the folder with its content.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> out;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    out[it->path().lexically_relative(folder).string()] = it->is_regular_file() ? Read(it->path()) : "(folder)";
  }
  return out;
}

struct Reply {
  int status = 0;
  std::string err, out;
};

void Fail(const std::string& what) {
  std::fprintf(stderr, "updater-reply-fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path base = [] {
    const fs::path folder = zo2zori::testing::MakeFuzzFolder("zo2zori-updater-reply-fuzz");
    const fs::path bin = folder / "bin", replies = folder / "replies";
    fs::create_directories(bin);
    fs::create_directories(replies);
    const std::string d = replies.string();
    Put(bin / "wget",
        "#!/bin/sh\n"
        "d='" + d + "'\n"
        "read n < \"$d/count\"\n"
        "echo $((n + 1)) > \"$d/count\"\n"
        "r=\"$d/reply$n\"\n"
        "[ -f \"$r.status\" ] || r=\"$d/last\"\n"
        "/bin/cat \"$r.err\" >&2\n"
        "/bin/cat \"$r.out\"\n"
        "read s < \"$r.status\"\n"
        "exit \"$s\"\n",
        true);
    Put(bin / "tar",
        "#!/bin/sh\n"
        "d='" + d + "'\n"
        "if [ \"$1\" = -tzf ]; then /bin/cat \"$d/listing\"; read s < \"$d/list_status\"; exit \"$s\"; fi\n"
        "read s < \"$d/unpack_status\"\n"
        "exit \"$s\"\n",
        true);
    setenv("PATH", bin.c_str(), 1);
    unsetenv("ZO2ZORI_GITHUB_TOKEN");
    unsetenv("APPIMAGE");
    return folder;
  }();
  if (size < 5) return 0;
  const uint8_t flags = data[0];
  const u32 published = data[1] | data[2] << 8 | data[3] << 16 | static_cast<u32>(data[4]) << 24;
  size_t at = 5;
  const auto length = [&]() -> size_t {
    if (at + 2 > size) {
      at = size;
      return 0;
    }
    const size_t n = data[at] | data[at + 1] << 8;
    at += 2;
    return std::min(n, size - at);
  };
  std::vector<Reply> replies;
  while (replies.size() < 8 && at < size && data[at] != 0xFF) {
    Reply r;
    r.status = data[at++] % 9;
    const size_t e = length();
    r.err.assign(reinterpret_cast<const char*>(data + at), e);
    at += e;
    const size_t o = length();
    r.out.assign(reinterpret_cast<const char*>(data + at), o);
    at += o;
    replies.push_back(std::move(r));
  }
  if (at < size && data[at] == 0xFF) ++at;
  const std::string listing(reinterpret_cast<const char*>(data + at), size - at);

  const fs::path dir = base / "replies";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) fs::remove(entry.path(), error);
  Put(dir / "count", "0\n");
  for (size_t i = 0; i < replies.size(); ++i) {
    const std::string stem = (dir / ("reply" + std::to_string(i))).string();
    Put(stem + ".status", std::to_string(replies[i].status) + "\n");
    Put(stem + ".err", replies[i].err);
    Put(stem + ".out", replies[i].out);
  }
  const Reply last = replies.empty() ? Reply{} : replies.back();
  Put(dir / "last.status", std::to_string(last.status) + "\n");
  Put(dir / "last.err", last.err);
  Put(dir / "last.out", last.out);
  Put(dir / "listing", listing);
  Put(dir / "list_status", (flags & 32) != 0 ? "2\n" : "0\n");
  Put(dir / "unpack_status", (flags & 16) != 0 ? "2\n" : "0\n");

  const fs::path install = base / "install";
  fs::remove_all(install, error);
  fs::create_directories(install, error);
  Put(install / "kv2", "old");
  const std::map<std::string, std::string> before = Tree(install);

  updater::Config config;
  config.title = "Karvath 2";
  config.current_version = "1.0.0";
  config.product = "kv2";
  config.asset_prefix = "KV2-PC";
  config.install_dir = install.string();
  updater::ReleaseInfo release;
  release.tag = "v1.2.0";
  release.version = "1.2.0";
  release.asset_name = "KV2-PC-1.2.0-linux-x64.tar.gz";
  release.asset_url = "https://127.0.0.1/files/package";
  if ((flags & 8) != 0) release.asset_size = published;
  if ((flags & 1) != 0) {
    release.sums_url = "https://127.0.0.1/files/SHA256SUMS.txt";
  } else {
    const size_t n = (flags >> 1) & 3;
    const std::string& body = n < replies.size() ? replies[n].out : last.out;
    zo2zori::Sha256 hash;
    hash.Update(reinterpret_cast<const u8*>(body.data()), body.size());
    release.asset_sha256 = hash.FinalHex();
  }
  std::atomic<bool> cancel{false};
  const updater::InstallResult result = updater::DownloadAndInstall(config, release, cancel, nullptr);
  if (result.installed || result.relaunched) Fail("an install that cannot succeed succeeded");
  if (result.message.empty()) Fail("a failed install without a sentence");
  if (Tree(install) != before) Fail("a failed install changed the install folder");
  return 0;
}
