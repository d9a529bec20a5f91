// libFuzzer target: any bytes as a guest's requests to the host's IOP services, sent over the SIF
// link as the guest's SDK sends them (a request block to the server's receive buffer, then the
// call packet, through SifSetDma) with the replies delivered: the memory card server on a card
// folder of a few saves, file I/O and the CD/DVD services on a small disc image, module loading,
// the IOP heap, the pad and controller servers and the native sound drivers' two servers.
// Input: calls one after another, each a server byte (an index into the table below), a
// procedure byte, a 16-bit little-endian request size, a receive size byte (x 16) and the request
// bytes. Every outcome is fine (replies, errors, a stop of the run with its text) except a crash,
// a hang, a leak or a sanitizer report, or a card file written outside the card folder.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/sound/tq.h"
#include "host/base/reset.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/iop/iop.h"
#include "host/iop/mc2.h"
#include "tests/support/fuzz_folder.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace {

namespace fs = std::filesystem;

constexpr u32 kServers[] = {0x80000400, 0x80000001, 0x80000006, 0x80000003, 0x8000059C, 0x8000059A,
                            0x80000592, 0x80000595, 0x80000597, 0x80000593, 0x80001300, 0x8000131B,
                            0x8000131C, 0x80000100, 0x80000101, 0x00001010, 0x80000701};
constexpr u32 kList = 0x00200000;     // descriptor lists
constexpr u32 kBlocks = 0x00210000;   // the blocks they send
constexpr u32 kReceive = 0x00280000;  // where the link delivers packets
constexpr u32 kReply = 0x00290000;    // receive areas
constexpr u32 kSetReceive = 0x80000000, kBind = 0x80000009, kCall = 0x8000000A;

void Put(std::vector<u8>& bytes, size_t offset, u32 value) { std::memcpy(bytes.data() + offset, &value, 4); }

std::vector<u8> Packet(u32 size, u32 command) {
  std::vector<u8> p(size, 0);
  p[0] = static_cast<u8>(size);
  Put(p, 8, command);
  return p;
}

// The blocks in EE RAM from kBlocks on, their descriptors at kList, sent at once.
void Send(const std::vector<std::pair<std::vector<u8>, u32>>& blocks) {
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  u32 at = kBlocks;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const std::vector<u8>& bytes = blocks[i].first;
    memory.WriteBytes(at, bytes.data(), bytes.size());
    const u32 d = kList + 16 * static_cast<u32>(i);
    memory.Write(d, at, 4);
    memory.Write(d + 4, blocks[i].second, 4);
    memory.Write(d + 8, static_cast<u32>(bytes.size()), 4);
    memory.Write(d + 12, 0, 4);
    at += (static_cast<u32>(bytes.size()) + 15) & ~15u;
  }
  zo2zori::SifDma(kList, static_cast<u32>(blocks.size()));
  while (zo2zori::DeliverIopReply()) {
  }
}

void WriteFile(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

struct Folders {
  std::string card;
  std::string outside;  // beside the card folder: nothing may appear here
};

const Folders& SetUp() {
  static const Folders folders = [] {
    Folders f;
    const std::string base = zo2zori::testing::MakeFuzzFolder("zo2zori-iop-services-fuzz");
    f.card = base + "/card";
    f.outside = base + "/outside";
    fs::create_directories(f.outside);
    zo2zori::testing::ResetRuntime();
    const char* image = std::getenv("ZO2ZORI_FUZZ_DISC");
    if (image == nullptr || !zo2zori::GuestDisc().Open(image)) {
      std::fprintf(stderr, "iop-services-fuzz: ZO2ZORI_FUZZ_DISC names no disc image\n");
      std::abort();
    }
    return f;
  }();
  return folders;
}

// A card of two saves, made anew for every input.
void NewCard(const Folders& f) {
  std::error_code error;
  fs::remove_all(f.card, error);
  fs::create_directories(f.card + "/BASLUS-12345SAVE", error);
  fs::create_directories(f.card + "/BASLUS-12345OPT", error);
  WriteFile(f.card + "/BASLUS-12345SAVE/icon.sys", std::string(964, 'i'));
  WriteFile(f.card + "/BASLUS-12345SAVE/DATA", std::string(4096, 'd'));
  WriteFile(f.card + "/BASLUS-12345OPT/OPT", "options");
  zo2zori::mc2::SetCardDirectory(f.card);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Folders& folders = SetUp();
  zo2zori::testing::ResetAreas({"host", "sif", "iop", "fileio", "loadfile", "mcserv", "dbc", "dbc pad",
                                "dbc scripts", "sound driver", "sound remote", "sound sequencer",
                                "sound synthesizer", "sound streams"});
  NewCard(folders);
  zo2zori::InstallIopServers();
  kv2::sound::RegisterNativeSound();
  try {
    std::vector<u8> set_receive = Packet(24, kSetReceive);
    Put(set_receive, 16, kReceive);
    Send({{set_receive, 0}});
    std::vector<u32> bound(std::size(kServers), 0);
    for (size_t at = 0; at + 5 <= size;) {
      const size_t index = data[at] % std::size(kServers);
      const u32 procedure = data[at + 1];
      const size_t request_size = std::min<size_t>(data[at + 2] | data[at + 3] << 8, size - at - 5);
      const u32 receive_size = 16u * data[at + 4];
      const std::vector<u8> request(data + at + 5, data + at + 5 + request_size);
      at += 5 + request_size;
      if (bound[index] == 0) {
        std::vector<u8> bind = Packet(36, kBind);
        Put(bind, 28, 0x00123450);
        Put(bind, 32, kServers[index]);
        Send({{bind, 0}});
        bound[index] = static_cast<u32>(zo2zori::GuestMemory().Read(kReceive + 36, 4));
      }
      const u32 server = bound[index];
      std::vector<u8> call = Packet(56, kCall);
      Put(call, 28, 0x00123460);
      Put(call, 32, procedure);
      Put(call, 36, static_cast<u32>(request.size()));
      Put(call, 40, kReply);
      Put(call, 44, receive_size);
      Put(call, 52, server);
      std::vector<std::pair<std::vector<u8>, u32>> blocks;
      if (!request.empty()) blocks.push_back({request, server + 0x100});
      blocks.push_back({call, 0});
      Send(blocks);
    }
  } catch (const zo2zori::MemoryFault&) {
  } catch (const zo2zori::Unimplemented&) {
  }
  std::error_code error;
  if (!fs::is_empty(folders.outside, error)) {
    std::fprintf(stderr, "iop-services-fuzz: a card request wrote beside the card folder\n");
    std::abort();
  }
  return 0;
}
