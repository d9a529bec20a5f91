/*
 * Lets tests act as the EE side of a SIF conversation with the host IOP code. Packets are built as
 * byte vectors, staged in guest memory, sent through the lifted syscall, and the replies are
 * pumped until none remain. Client adds the order this needs: its constructor registers the
 * receive buffer, Bind reads the server address from that buffer, and Call reuses the address for
 * each later request to the same sid. The remaining helpers check write faults, make temporary
 * folders and write disc images whose directory record claims a chosen file size.
 */
#include "tests/iop/sif_kit.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/iop/iop.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/iso_claims.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori::sif_test {

u32 Word(u32 address) { return static_cast<u32>(GuestMemory().Read(address, 4)); }

void PutWord(u32 address, u32 value) { GuestMemory().Write(address, value, 4); }

std::vector<u8> Bytes(u32 address, u32 count) {
  std::vector<u8> bytes(count);
  GuestMemory().ReadBytes(address, bytes.data(), count);
  return bytes;
}

void PutBytes(u32 address, const std::vector<u8>& bytes) {
  GuestMemory().WriteBytes(address, bytes.data(), bytes.size());
}

std::vector<u8> Zeros(u32 count) { return std::vector<u8>(count, 0); }

// Low byte first, so 0x11223344 becomes 44 33 22 11.
std::vector<u8> Le(std::initializer_list<u32> words) {
  std::vector<u8> bytes;
  for (const u32 w : words) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<u8>(w >> (8 * i)));
  }
  return bytes;
}

Field W(size_t offset, u32 value) { return Field{offset, Le({value})}; }

Field T(size_t offset, const std::string& text) {
  std::vector<u8> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return Field{offset, bytes};
}

// Bytes that no field covers stay zero. Where fields overlap the later one wins, and whatever runs
// past size is dropped silently.
std::vector<u8> Build(size_t size, std::initializer_list<Field> fields) {
  std::vector<u8> bytes(size, 0);
  for (const Field& f : fields) {
    for (size_t i = 0; i < f.bytes.size() && f.offset + i < size; ++i) bytes[f.offset + i] = f.bytes[i];
  }
  return bytes;
}

// Yields 0 when fewer than four bytes remain at offset, so a short buffer looks the same as a zero
// word.
u32 WordOf(const std::vector<u8>& bytes, size_t offset) {
  u32 v = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// Each block gets a 16-byte descriptor at kList: source, destination, size, zero. Every call
// stages from kBlocks again, overwriting the previous call's blocks.
u64 SifSetDma(const std::vector<Block>& blocks) {
  u32 at = kBlocks;
  for (size_t i = 0; i < blocks.size(); ++i) {
    PutBytes(at, blocks[i].bytes);
    const u32 d = kList + 16 * static_cast<u32>(i);
    PutWord(d, at);
    PutWord(d + 4, blocks[i].destination);
    PutWord(d + 8, static_cast<u32>(blocks[i].bytes.size()));
    PutWord(d + 12, 0);
    // Rounds up to keep each source 16-byte aligned relative to kBlocks: a 20-byte block advances
    // by 32.
    at += (static_cast<u32>(blocks[i].bytes.size()) + 15) & ~15u;
  }
  lifted::Context c{};
  c.gpr[lifted::kV1] = 119;
  c.gpr[lifted::kA0] = kList;
  c.gpr[lifted::kA1] = blocks.size();
  lifted::Syscall(c);
  return c.gpr[lifted::kV0];
}

std::vector<u8> SetReceivePacket(u32 address, u32 size) {
  std::vector<u8> p = Build(size, {W(8, kSetReceive), W(16, address)});
  // Set after Build because the length shares the first word; only its low 8 bits fit.
  p[0] = static_cast<u8>(size);
  return p;
}

std::vector<u8> BindPacket(u32 sid, u32 client, u32 size) {
  std::vector<u8> p = Build(size, {W(8, kBind), W(16, 0x11111111), W(20, 0x22222222), W(24, 0x33333333),
                                   W(28, client), W(32, sid)});
  p[0] = static_cast<u8>(size);
  return p;
}

std::vector<u8> CallPacket(u32 server, u32 procedure, u32 request_size, u32 receive, u32 receive_size, u32 client,
                           u32 size) {
  std::vector<u8> p = Build(size, {W(8, kCall), W(16, 0x44444444), W(20, 0x55555555), W(24, 0x66666666),
                                   W(28, client), W(32, procedure), W(36, request_size), W(40, receive),
                                   W(44, receive_size), W(52, server)});
  p[0] = static_cast<u8>(size);
  return p;
}

int DeliverAll() {
  int n = 0;
  while (DeliverIopReply()) ++n;
  return n;
}

Client::Client() {
  SifSetDma({{SetReceivePacket(kReceive), 0}});
  DeliverAll();
}

u32 Client::Bind(u32 sid) {
  SifSetDma({{BindPacket(sid, 0x00123450), 0}});
  DeliverAll();
  // A mismatch is recorded but does not stop the test, so the word below is returned either way.
  EXPECT_EQ(Word(kReceive + 32), kBind);
  return Word(kReceive + 36);
}

std::vector<u8> Client::Call(u32 sid, u32 procedure, const std::vector<u8>& request, u32 receive_size) {
  auto it = servers_.find(sid);
  // Binds on first use only; whatever Bind returned, even zero, is kept for this sid.
  if (it == servers_.end()) it = servers_.emplace(sid, Bind(sid)).first;
  const u32 server = it->second;
  const u32 size = static_cast<u32>(request.size());
  std::vector<Block> blocks;
  // The payload precedes the call packet in the list, so the request data is listed ahead of the
  // command that uses it.
  if (!request.empty()) blocks.push_back({request, server + 0x100});
  blocks.push_back({CallPacket(server, procedure, size, kReply, receive_size, 0x00123460), 0});
  // Must come before the send, or it would erase the reply. Bytes the server leaves unwritten then
  // read back as 0xEE, so an untouched word shows up as 0xEEEEEEEE.
  PutBytes(kReply, std::vector<u8>(receive_size, 0xEE));
  SifSetDma(blocks);
  DeliverAll();
  return Bytes(kReply, receive_size);
}

i32 Client::CallWord(u32 sid, u32 procedure, const std::vector<u8>& request, u32 receive_size) {
  return static_cast<i32>(WordOf(Call(sid, procedure, request, receive_size), 0));
}

// A case that fails does not stop the later ones, but an exception other than MemoryFault leaves
// the loop.
void ExpectWriteFaults(std::initializer_list<WriteFault> cases) {
  for (const WriteFault& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.run();
      ADD_FAILURE() << "no fault";
    } catch (const MemoryFault& f) {
      EXPECT_EQ(f.address, c.address);
      EXPECT_TRUE(f.write);
    }
  }
}

std::string Shell(const std::string& command) { return testing::CommandOutput(command); }

std::string TempFolder(const std::string& stem) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + stem + "-XXXXXX";
  // mkdtemp replaces the X characters in place, so it needs a writable, terminated copy. Failure
  // gives an empty string, and removing the folder is left to the caller.
  std::vector<char> text(pattern.begin(), pattern.end());
  text.push_back('\0');
  if (::mkdtemp(text.data()) == nullptr) return {};
  return text.data();
}

bool WriteClaimingImage(const std::string& iso, const std::string& out, const std::string& path, u32 claim) {
  std::ifstream in(iso, std::ios::binary);
  std::vector<u8> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Also catches an image that could not be opened, since that reads as empty.
  if (image.size() < testing::kIsoRootRecord + 34) return false;
  const size_t record = testing::IsoRecord(image, path);
  if (record == 0) return false;
  testing::PutIsoBoth32(image.data() + record + 10, claim);
  // Widened to 64 bits before multiplying, as sector times 2048 can exceed 32 bits. With extent
  // 300 and claim 5000, end is 619400 and the size passed on rounds up to 303 sectors, 620544
  // bytes.
  const u64 end = u64{testing::IsoLe32(image.data() + record + 2)} * 2048 + claim;
  return testing::WriteSparseImage(out, image, (end + 2047) / 2048 * 2048);
}

}  // namespace zo2zori::sif_test
