// A small model of the IPU's bitstream side for the tests of the movie library's IPU command
// layer and header parsers, written from the registers' published behaviour: a video stream
// given as bytes, a bit pointer into it, FDEC moving the pointer and answering the 32 bits there,
// VDEC answering from a script, IPU_CTRL and IPU_CMD reading busy for a set number of reads after
// each command, IPU_TOP the 32 bits at the pointer and IPU_BP the pointer within its quadword;
// SETIQ takes 64 bytes from the stream unless a BCLR made room for data sent from memory.
// Every command written is kept in order.
#pragma once

#include <deque>
#include <vector>

#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/memory.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::movie {

class IpuStream {
 public:
  static constexpr u32 kCmd = 0x10002000, kCtrl = 0x10002010, kBp = 0x10002020, kTop = 0x10002030;
  static constexpr u64 kBusy64 = u64{1} << 63;

  explicit IpuStream(std::vector<u8> stream = {}) : stream_(std::move(stream)) {
    Memory& m = GuestMemory();
    m.OnWrite(kCmd, [this](u32, u64 v) { Command(static_cast<u32>(v)); });
    m.OnRead(kCmd, [this](u32, u64) { return ReadCmd(); });
    m.OnRead(kCtrl, [this](u32, u64) { return ReadCtrl(); });
    m.OnWrite(kCtrl, [this](u32, u64 v) {
      ctrl_writes_.push_back(static_cast<u32>(v));
      ctrl_ = static_cast<u32>(v) & 0x00FF0000u;  // the picture parameters written (IDP, AS, IVF, QST)
    });
    m.OnRead(kBp, [this](u32, u64) { return static_cast<u64>(bit_ % 128); });
    m.OnRead(kTop, [this](u32, u64) { return (top_busy_ ? kBusy64 : 0) | Bits32(bit_); });
  }
  ~IpuStream() {
    Memory& m = GuestMemory();
    for (const u32 a : {kCmd, kCtrl, kBp, kTop}) m.OnRead(a, {});
    m.OnWrite(kCmd, {});
    m.OnWrite(kCtrl, {});
  }
  IpuStream(const IpuStream&) = delete;
  IpuStream& operator=(const IpuStream&) = delete;

  // The 32 stream bits from bit position `at`, first bit in bit 31 (zeros past the end).
  u32 Bits32(u64 at) const {
    u32 v = 0;
    for (u64 i = 0; i < 32; ++i) {
      const u64 b = at + i;
      const u32 bit = b / 8 < stream_.size() ? (stream_[b / 8] >> (7 - b % 8)) & 1 : 0;
      v = v << 1 | bit;
    }
    return v;
  }

  // After each command IPU_CTRL reads BUSY for `ctrl` reads and IPU_CMD for `cmd` reads.
  IpuStream& Delays(u32 ctrl, u32 cmd) {
    ctrl_delay_ = ctrl;
    cmd_delay_ = cmd;
    return *this;
  }
  // IPU_CTRL reads BUSY for the next n reads, now.
  IpuStream& CtrlBusyFor(u32 n) {
    ctrl_busy_ = n;
    return *this;
  }
  IpuStream& CmdBusyFor(u32 n) {
    cmd_busy_ = n;
    return *this;
  }
  // ECD (IPU_CTRL bit 14) reads set from the k-th IPU_CTRL read on (1 = the next).
  IpuStream& EcdFrom(u32 k) {
    ecd_from_ = ctrl_reads_ + k;
    return *this;
  }
  // The next VDECs answer these DATA words in turn and move the pointer by the code lengths.
  IpuStream& Vdec(u32 data, u32 length) {
    vdec_.push_back({data, length});
    return *this;
  }
  IpuStream& TopBusy(bool busy) {
    top_busy_ = busy;
    return *this;
  }
  IpuStream& Position(u64 bit) {
    bit_ = bit;
    return *this;
  }

  u64 Position() const { return bit_; }
  const std::vector<u32>& Commands() const { return commands_; }
  u32 CtrlReads() const { return ctrl_reads_; }
  u32 CmdReads() const { return cmd_reads_; }
  // The picture parameter bits as last written, and every IPU_CTRL write.
  u32 CtrlParameters() const { return ctrl_; }
  const std::vector<u32>& CtrlWrites() const { return ctrl_writes_; }

 private:
  struct Code {
    u32 data, length;
  };

  void Command(u32 w) {
    commands_.push_back(w);
    ctrl_busy_ = ctrl_delay_;
    cmd_busy_ = cmd_delay_;
    switch (w >> 28) {
      case 4:  // FDEC
        bit_ += w & 0x3F;
        result_ = Bits32(bit_);
        break;
      case 3:  // VDEC
        if (!vdec_.empty()) {
          result_ = vdec_.front().data;
          bit_ += vdec_.front().length;
          vdec_.pop_front();
        } else {
          result_ = 0;
        }
        break;
      case 0:  // BCLR: the FIFO emptied for data the library sends itself (a matrix); the stream
               // comes again after it, from where it stood
        from_memory_ = true;
        break;
      case 5:  // SETIQ: 64 bytes from the stream, or from the data sent after a BCLR
        if (!from_memory_) bit_ += 512;
        from_memory_ = false;
        break;
      default:
        break;
    }
  }
  u64 ReadCmd() {
    ++cmd_reads_;
    if (cmd_busy_ > 0) {
      --cmd_busy_;
      return kBusy64 | result_;
    }
    return result_;
  }
  u64 ReadCtrl() {
    ++ctrl_reads_;
    u64 v = ctrl_ | (ecd_from_ != 0 && ctrl_reads_ >= ecd_from_ ? 0x4000 : 0);
    if (ctrl_busy_ > 0) {
      --ctrl_busy_;
      v |= 0x80000000u;
    }
    return v;
  }

  std::vector<u8> stream_;
  u64 bit_ = 0;
  u32 result_ = 0;
  u32 ctrl_delay_ = 0, cmd_delay_ = 0;
  u32 ctrl_busy_ = 0, cmd_busy_ = 0;
  u32 ecd_from_ = 0;
  u32 ctrl_reads_ = 0, cmd_reads_ = 0;
  u32 ctrl_ = 0;
  std::vector<u32> ctrl_writes_;
  bool top_busy_ = false;
  bool from_memory_ = false;
  std::deque<Code> vdec_;
  std::vector<u32> commands_;
};

}  // namespace zo2zori::testing::movie
