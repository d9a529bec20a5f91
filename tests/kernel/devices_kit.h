// What the device tests share: a recorder of everything that reaches the GS (the GS's own stream
// record, read back), GIF tags, and guest memory helpers that go through the register handlers.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/gs/gs.h"
#include "host/gs/gs_record.h"
#include "zo2zori/memory.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

// The GS stream of the test as the GS's own stream record has it (records only, no header):
// GIF word runs by path and privileged writes, in the order the GS took them.
class GsRecorder {
 public:
  struct Record {
    char kind;   // 'W' words, 'P' privileged write
    int path;    // 'W'
    std::vector<u32> words;
    u32 address; // 'P'
    u64 value;
  };

  GsRecorder() {
    file_ = open_memstream(&buffer_, &size_);
    gs::TheGs().record_file = file_;
  }
  ~GsRecorder() {
    gs::TheGs().record_file = nullptr;
    std::fclose(file_);
    std::free(buffer_);
  }
  GsRecorder(const GsRecorder&) = delete;
  GsRecorder& operator=(const GsRecorder&) = delete;

  std::vector<Record> Records() {
    std::fflush(file_);
    std::vector<Record> out;
    const u8* stream = reinterpret_cast<const u8*>(buffer_);
    for (size_t offset = 0; offset < size_;) {
      gs::RecordView view;
      if (!gs::ReadRecord(stream, size_, offset, &view)) {
        ADD_FAILURE() << "no GS record at offset " << offset;
        break;
      }
      offset += view.size;
      if (view.kind == 'W') {
        Record r{'W', view.path, std::vector<u32>(view.words), 0, 0};
        std::memcpy(r.words.data(), view.data, 4ull * view.words);
        out.push_back(std::move(r));
      } else if (view.kind == 'P') {
        out.push_back(Record{'P', 0, {}, view.reg, view.value});
      }
    }
    return out;
  }

  // Every word of one path, in order.
  std::vector<u32> Words(int path) {
    std::vector<u32> out;
    for (const Record& r : Records()) {
      if (r.kind == 'W' && r.path == path) out.insert(out.end(), r.words.begin(), r.words.end());
    }
    return out;
  }

  std::vector<Record> Privileged() {
    std::vector<Record> out;
    for (Record& r : Records()) {
      if (r.kind == 'P') out.push_back(std::move(r));
    }
    return out;
  }

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
  FILE* file_ = nullptr;
};

// The four words of a GIF tag. flg: 0 PACKED, 1 REGLIST, 2 IMAGE; every register NOP (0xF).
inline std::vector<u32> GifTag(u32 nloop, bool eop, u32 flg, u32 nreg) {
  const u32 e = (nloop & 0x7FFF) | (eop ? 0x8000u : 0u);
  const u32 g = (flg << 26) | ((nreg & 15) << 28);
  return {e, g, 0xFFFFFFFFu, 0xFFFFFFFFu};
}

// A whole packet: the tag and `quadwords` data quadwords, each word tagged with seed + index.
inline std::vector<u32> GifPacket(u32 nloop, bool eop, u32 flg, u32 nreg, u32 quadwords, u32 seed) {
  std::vector<u32> words = GifTag(nloop, eop, flg, nreg);
  for (u32 i = 0; i < 4 * quadwords; ++i) words.push_back(seed + i);
  return words;
}

inline void Put(u32 address, u32 value) { GuestMemory().Write(address, value, 4); }
inline u32 Get(u32 address) { return static_cast<u32>(GuestMemory().Read(address, 4)); }

// Each word its own 32-bit store through the address handlers, in order (a FIFO sees one write a
// word); tests/support's PutWords copies the bytes at once.
inline void StoreWords(u32 address, const std::vector<u32>& words) {
  for (size_t i = 0; i < words.size(); ++i) Put(address + 4 * static_cast<u32>(i), words[i]);
}

// The words of guest memory at address, straight from the host copy (no handler, no wait).
inline std::vector<u32> Peek(u32 address, u32 count) {
  std::vector<u32> out(count);
  std::memcpy(out.data(), GuestMemory().Translate(address, 4 * count), 4ull * count);
  return out;
}

// A gate a worker job can wait at until the test opens it; it reports when a job waits there.
class Gate {
 public:
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    waiting_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void AwaitWaiter() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool waiting_ = false;
  bool open_ = false;
};

}  // namespace zo2zori::testing
