// What the tests of the SIF link and the host IOP services share: guest requests built in EE RAM
// the way the guest's SDK builds them, sent through the kernel's SifSetDma (syscall 119), and
// the packets the link delivers back.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::sif_test {

// EE RAM the tests use.
constexpr u32 kList = 0x00200000;     // descriptor lists
constexpr u32 kBlocks = 0x00210000;   // the blocks they send
constexpr u32 kReceive = 0x00280000;  // where the link delivers packets
constexpr u32 kReply = 0x00290000;    // RPC receive areas
constexpr u32 kScratch = 0x002A0000;  // records the services write (file records, results)

constexpr u32 kSetReceive = 0x80000000;
constexpr u32 kRpcEnd = 0x80000008;
constexpr u32 kBind = 0x80000009;
constexpr u32 kCall = 0x8000000A;

// Guest memory as words and bytes.
u32 Word(u32 address);
void PutWord(u32 address, u32 value);
std::vector<u8> Bytes(u32 address, u32 count);
void PutBytes(u32 address, const std::vector<u8>& bytes);
std::vector<u8> Zeros(u32 count);

// A little-endian byte vector of words.
std::vector<u8> Le(std::initializer_list<u32> words);
// Bytes with words, texts and bytes put at offsets, zero elsewhere.
struct Field {
  size_t offset;
  std::vector<u8> bytes;
};
Field W(size_t offset, u32 value);
Field T(size_t offset, const std::string& text);  // the text and a NUL
std::vector<u8> Build(size_t size, std::initializer_list<Field> fields);
u32 WordOf(const std::vector<u8>& bytes, size_t offset);

// One block of a descriptor list: its bytes and its IOP destination.
struct Block {
  std::vector<u8> bytes;
  u32 destination = 0;
};
// Lays the blocks (from kBlocks on) and their descriptors (at kList) in RAM and makes the
// kernel call SifSetDma(kList, count); returns its v0.
u64 SifSetDma(const std::vector<Block>& blocks);

// SIF command packets from the EE, each of the given size (the first byte).
std::vector<u8> SetReceivePacket(u32 address, u32 size = 24);
std::vector<u8> BindPacket(u32 sid, u32 client, u32 size = 36);
std::vector<u8> CallPacket(u32 server, u32 procedure, u32 request_size, u32 receive, u32 receive_size,
                           u32 client, u32 size = 56);

// Delivers every due packet; how many.
int DeliverAll();

// A guest client of the link: sets the receive address at kReceive, binds servers by id and
// calls them with a request block sent to the server's receive buffer, as the SDK does.
class Client {
 public:
  Client();
  // The server address the bind's end packet carries (the packet is delivered).
  u32 Bind(u32 sid);
  // Calls procedure of the server bound for sid (binding it first) with request; the receive
  // area (receive_size bytes at kReply) afterwards. The call's end stays queued until due.
  std::vector<u8> Call(u32 sid, u32 procedure, const std::vector<u8>& request, u32 receive_size = 64);
  // The first word of the reply.
  i32 CallWord(u32 sid, u32 procedure, const std::vector<u8>& request, u32 receive_size = 64);

 private:
  std::map<u32, u32> servers_;
};

// A call that must stop the run with a MemoryFault of a write at address.
struct WriteFault {
  const char* what;
  std::function<void()> run;
  u32 address;
};
// Runs every case; a case that ends otherwise fails the test, named by its what.
void ExpectWriteFaults(std::initializer_list<WriteFault> cases);

// The stdout of a shell command (for the reference tools).
std::string Shell(const std::string& command);
// A fresh empty folder under the system's temporary folder.
std::string TempFolder(const std::string& stem);

// The ISO at iso with the record of path (names separated by '/', "DATA/F2100.BIN") claiming claim
// bytes, written at out as a sparse image that holds the claim, so that nothing but the size
// stops a read of all of it; false when the ISO or the record is not there.
bool WriteClaimingImage(const std::string& iso, const std::string& out, const std::string& path, u32 claim);

}  // namespace zo2zori::sif_test
