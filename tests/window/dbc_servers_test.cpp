// The pad and controller servers: dbcman's sockets and procedures, padman's commands, and what
// each frame writes into the pad areas, the receive blocks and the status table in guest memory
// over three frames; rumble from SendData2; both servers once through the SIF link.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "host/iop/iop.h"
#include "tests/support/capture.h"
#include "tests/window/dbc_kit.h"
#include "tests/window/window_kit.h"

namespace zo2zori::dbc_test {
namespace {

using sif_test::Build;
using sif_test::Bytes;
using sif_test::Le;
using sif_test::W;
using sif_test::Word;
using sif_test::WordOf;
using testing::OutputCapture;

u8 Byte(u32 address) { return Bytes(address, 1)[0]; }
// Keeps the low 16 bits of a little-endian word. At offset 0x50 of a pad area's half this drops
// bytes 0x52 and 0x53, the first of which holds a 7 of its own.
u32 Half(u32 address) { return Word(address) & 0xFFFF; }

TEST(Dbcman, SocketsTakeTheLowestFreeNumberAndRefuseA17thAndPort4) {
  OutputCapture err;
  EXPECT_EQ(OpenSocket(0, kBlock0, kBlock1), 0);
  EXPECT_EQ(OpenSocket(0, kBlock0, kBlock1), 1);
  // Procedure 0x80001302 closes the socket named in word 0. Socket 1 stays open across this, so
  // getting 0 back shows a search from the lowest number and not a running counter.
  dbc::Server(0x80001302, Le({0}));
  EXPECT_EQ(OpenSocket(0, kBlock0, kBlock1), 0) << "a closed socket's number is taken again";
  // Numbers 0 and 1 are taken, so this fills 2 to 15 and leaves none of the sixteen free. The
  // ports cycle through 0 to 3: socket 3 lands on port 3, which one of the log lines below relies
  // on.
  for (int n = 2; n < 16; ++n) EXPECT_EQ(OpenSocket(n % 4, 0, 0), n);
  EXPECT_EQ(OpenSocket(0, 0, 0), -1) << "the seventeenth";
  // Number 5 is freed first so that the next refusal can come only from the port. The open on port
  // 1 then takes 5, which shows that the refused open did not use the number up.
  dbc::Server(0x80001302, Le({5}));
  EXPECT_EQ(OpenSocket(4, 0, 0), -1) << "port 4, with a number free";
  EXPECT_EQ(OpenSocket(1, 0, 0), 5);
  // A request under 12 bytes opens a port-0 socket with no blocks (when a number is free).
  EXPECT_EQ(WordOf(dbc::Server(0x80001301, Le({0, 9})), 36), 0xFFFFFFFFu) << "all sixteen in use";
  // Frees a number for the short request that has just been refused. That request is 8 bytes long,
  // and its second word, 9, is not taken as a port: socket 3 ends up on port 0.
  dbc::Server(0x80001302, Le({3}));
  EXPECT_EQ(WordOf(dbc::Server(0x80001301, Le({0, 9})), 36), 3u);
  EXPECT_EQ(WordOf(dbc::Server(0x80001303, Le({3})), 4), 0u) << "on port 0";
  const std::string text = err.Text();
  for (const char* line : {"[host] DBC: socket 0 on port 0 (blocks 0x00301000, 0x00301100)\n",
                           "[host] DBC: socket 3 on port 3 (blocks 0x00000000, 0x00000000): nothing plugged in\n",
                           "[host] DBC: socket -1 on port 4 (blocks 0x00000000, 0x00000000): no such port\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
}

TEST(Dbcman, RepliesKeepTheRequestAndReportConnectedOnlyForPort0) {
  ASSERT_EQ(OpenSocket(0, kBlock0, kBlock1), 0);
  ASSERT_EQ(OpenSocket(1, kBlock0, kBlock1), 1);
  // The reply is the request, at least 48 bytes.
  std::vector<u8> request(60);
  // Gives the bytes different values, 0x40 up to 0x7B, so that a reply that shifted or overwrote
  // part of the request would not compare equal.
  for (size_t i = 0; i < request.size(); ++i) request[i] = static_cast<u8>(0x40 + i);
  request[0] = request[1] = request[2] = request[3] = 0;  // socket 0
  std::vector<u8> reply = dbc::Server(0x80001303, request);
  ASSERT_EQ(reply.size(), 60u);
  EXPECT_EQ(WordOf(reply, 4), 0u);
  // Word 4 is where the server puts its answer. Copying the request's own bytes back over it lets
  // the whole of the rest be compared in one go.
  reply[4] = request[4], reply[5] = request[5], reply[6] = request[6], reply[7] = request[7];
  EXPECT_EQ(reply, request);
  EXPECT_EQ(dbc::Server(0x80001303, Le({1})).size(), 48u);
  for (const u32 socket : {1u, 7u}) {  // port 1; never opened
    SCOPED_TRACE(socket);
    EXPECT_EQ(WordOf(dbc::Server(0x80001303, Le({socket})), 4), 0xFFFFFFFFu);
    // In the reply to 0x8000131A the result is the last word, at 524: 0 for port 0 and -1
    // otherwise. Word 8 and byte 12 are 1 or 0 to match.
    const std::vector<u8> state = dbc::Server(0x8000131A, Le({socket}));
    ASSERT_EQ(state.size(), 528u);
    EXPECT_EQ(WordOf(state, 524), 0xFFFFFFFFu);
    EXPECT_EQ(WordOf(state, 8), 0u);
    EXPECT_EQ(state[12], 0);
  }
  // The two 0x77777777 words cover bytes 8 to 15 of the request. Word 8 is overwritten with 1, but
  // only one byte is written at 12, so bytes 13 to 15 still show 77.
  const std::vector<u8> state = dbc::Server(0x8000131A, Le({0, 0, 0x77777777, 0x77777777}));
  ASSERT_EQ(state.size(), 528u);
  EXPECT_EQ(WordOf(state, 524), 0u);
  EXPECT_EQ(WordOf(state, 8), 1u);
  EXPECT_EQ(Hex(std::vector<u8>(state.begin() + 12, state.begin() + 16)), "01 77 77 77");
  EXPECT_EQ(WordOf(dbc::Server(0x80001363, Le({9, 9})), 0), 0x300u);
  // A request shorter than a word reads socket 0.
  EXPECT_EQ(WordOf(dbc::Server(0x80001303, {1, 0}), 4), 0u);

  OutputCapture err;
  // An unknown procedure does not echo its request: the reply has the same 64 bytes of length, all
  // cleared. The second call below adds no line to the log, so the message appears once for a
  // procedure and not once for each call.
  const std::vector<u8> zeros = dbc::Server(0x80001399, std::vector<u8>(64, 0xAB));
  EXPECT_EQ(zeros, std::vector<u8>(64, 0));
  dbc::Server(0x80001399, {});
  EXPECT_EQ(err.Text(), "[host] IOP: dbcman procedure 0x80001399 is not implemented (zeros)\n");
}

TEST(Padman, CommandsAndTheirReplyWords) {
  OutputCapture err;
  // The first argument is 0x12345678 here and 0 in the calls below, and the commands are answered
  // either way: the command is taken from word 0 of the request.
  std::vector<u8> reply = Padman(0x12345678, PadOpen(0, 0, kArea));
  ASSERT_EQ(reply.size(), 128u);
  EXPECT_EQ(WordOf(reply, 12), 1u);
  EXPECT_EQ(WordOf(reply, 20), 0x1F0000u);
  EXPECT_EQ(WordOf(reply, 16), kArea) << "the rest is the request";
  EXPECT_EQ(WordOf(Padman(0, PadOpen(1, 1, kOtherArea)), 20), 0x1F0500u);
  EXPECT_EQ(WordOf(Padman(0, PadClose(1, 1)), 12), 1u);
  // word3, word4 and word5 are the reply's words at byte offsets 12, 16 and 20.
  const struct {
    u32 command;
    u32 word3, word4, word5;
  } kCases[] = {{15, 1, 0, 0}, {16, 1, 0, 0}, {18, 0x400, 0, 0}, {6, 1, 0, 1}, {7, 1, 0, 1},
                {8, 1, 0, 1},  {10, 1, 1, 0}, {2, 1, 0, 0},      {0, 1, 0, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    // The 0xCAFE at offset 28 lies beyond the answer words, so finding it in the reply shows that
    // the request is carried over. The 200-byte request also comes back at its full length.
    reply = Padman(0, Build(200, {W(0, c.command), W(28, 0xCAFE)}));
    ASSERT_EQ(reply.size(), 200u);
    EXPECT_EQ(WordOf(reply, 12), c.word3);
    EXPECT_EQ(WordOf(reply, 16), c.word4);
    EXPECT_EQ(WordOf(reply, 20), c.word5);
    EXPECT_EQ(WordOf(reply, 28), 0xCAFEu);
  }
  // Three bytes or fewer: command 0.
  EXPECT_EQ(WordOf(Padman(0, {1, 0, 0}), 12), 1u);
  const std::string text = err.Text();
  for (const char* line : {"[host] PAD: port 0 slot 0 open (pad area 0x00300000)\n",
                           "[host] PAD: port 1 slot 1 open (pad area 0x00300200): nothing plugged in\n",
                           "[host] PAD: padman command 0xA (answered done)\n",
                           "[host] PAD: padman command 0x0 (answered done)\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
}

class PadFrames : public window_test::WindowTest {};

TEST_F(PadFrames, TheAreasHalvesAndSequenceOverThreeFrames) {
  OpenArea(0, 0, kArea);
  OpenArea(1, 1, kOtherArea);
  // Filled after the opens, so that a byte that is no longer 0xEE afterwards was written by a
  // frame.
  Fill(kArea, 256, 0xEE);
  Fill(kOtherArea, 256, 0xEE);
  DbcFrame();
  EXPECT_EQ(PadFrame(), 1u);
  // The second half, sequence 1; the first half untouched.
  EXPECT_EQ(Bytes(kArea, 128), std::vector<u8>(128, 0xEE));
  // An area is two halves of 128 bytes written in turn: odd sequences go to the second half, even
  // ones to the first. The sequence is the word at 0x58 of the half.
  const std::vector<u8> half = Bytes(kArea + 128, 128);
  std::vector<u8> expected(128, 0);
  const std::vector<std::pair<u32, u8>> kBytes = {
      {0x01, 0x73}, {0x02, 0xFF}, {0x03, 0xFF}, {0x04, 0x80}, {0x05, 0x80}, {0x06, 0x80}, {0x07, 0x80},
      {0x50, 4},    {0x52, 7},    {0x58, 1},    {0x60, 8},    {0x64, 2},    {0x65, 0x73}, {0x68, 2},
      {0x69, 1},    {0x6A, 2},    {0x70, 6},    {0x72, 1}};
  // Offsets missing from the list are expected to be 0 and not 0xEE, so the half must be cleared
  // before its fields are set.
  for (const auto& [offset, value] : kBytes) expected[offset] = value;
  EXPECT_EQ(Hex(half), Hex(expected));
  // Port 1 slot 1: cleared, its sequence, state 0.
  std::vector<u8> other(128, 0);
  other[0x58] = 1;
  EXPECT_EQ(Hex(Bytes(kOtherArea + 128, 128)), Hex(other));

  DbcFrame();
  // Frame 2 goes to the first half while the second keeps sequence 1. A reader can therefore find
  // the newest half by the larger sequence.
  EXPECT_EQ(Word(kArea + 0x58), 2u);
  EXPECT_EQ(Byte(kArea + 0x70), 6);
  EXPECT_EQ(Word(kArea + 128 + 0x58), 1u);
  EXPECT_EQ(Word(kOtherArea + 0x58), 2u);
  EXPECT_EQ(Byte(kOtherArea + 0x70), 0);
  DbcFrame();
  EXPECT_EQ(Word(kArea + 128 + 0x58), 3u);
  EXPECT_EQ(Word(kArea + 0x58), 2u);
  EXPECT_EQ(Half(kArea + 128 + 0x50), 4u);

  // Re-opening restarts the sequence; a closed area is not written.
  OpenArea(0, 0, kArea);
  Padman(0, PadClose(1, 1));
  Fill(kOtherArea, 256, 0xEE);
  DbcFrame();
  // Without the restart this frame would carry sequence 4 and go to the first half. A 1 in the
  // second half shows that counting began again.
  EXPECT_EQ(Word(kArea + 128 + 0x58), 1u);
  EXPECT_EQ(Bytes(kOtherArea, 256), std::vector<u8>(256, 0xEE));
}

TEST_F(PadFrames, SocketsBlocksStatusTableAndAZeroSecondBlock) {
  ASSERT_EQ(OpenSocket(0, kBlock0, kBlock1), 0);
  ASSERT_EQ(OpenSocket(1, kBlock0 + 0x400, kBlock1 + 0x400), 1);
  ASSERT_EQ(OpenSocket(0, kBlock0 + 0x800, 0), 2);
  dbc::Server(0x80001304, Le({0, kTable}));
  // The 0x1000 bytes from kBlock0 take in both blocks of the three sockets, which lie 0x400 apart.
  Fill(kBlock0, 0x1000, 0xEE);
  Fill(kTable, 16, 0xEE);
  DbcFrame();
  // The table has one word per socket number: 1 for sockets 0 and 2 on port 0, 0 for socket 1 on
  // port 1. The fourth word stays EE because no socket 3 is open. Socket 2 is reported although it
  // has no second block.
  EXPECT_EQ(Hex(Bytes(kTable, 16)), "01 00 00 00 00 00 00 00 01 00 00 00 EE EE EE EE");
  // The first frame after the open writes the second block.
  EXPECT_EQ(Bytes(kBlock0, 128), std::vector<u8>(128, 0xEE));
  // Unlike a pad area's half, a receive block is not cleared first: bytes the server does not set
  // keep their 0xEE, so the expectation starts from that fill.
  std::vector<u8> expected(128, 0xEE);
  const u8 head[8] = {1, 0, 0x12, 5, 1, 0, 0, 0};
  std::copy(head, head + 8, expected.begin());
  // The twelve bytes without an initialiser are 0, so 0x1C to 0x2D reads FF FF, four 80s, then
  // zeros.
  const u8 neutral[18] = {0xFF, 0xFF, 0x80, 0x80, 0x80, 0x80};
  std::copy(neutral, neutral + 18, expected.begin() + 0x1C);
  for (u32 i = 0x2E; i < 0x32; ++i) expected[i] = 0xFF;
  expected[0x32] = 0;
  expected[0x7C] = 1, expected[0x7D] = expected[0x7E] = expected[0x7F] = 0;
  EXPECT_EQ(Hex(Bytes(kBlock1, 128)), Hex(expected));
  // Port 1: nothing plugged in.
  EXPECT_EQ(Hex(Bytes(kBlock1 + 0x400, 8)), "00 EE EE EE 00 00 00 00");
  // The sequence at 0x7C advances even with nothing plugged in.
  EXPECT_EQ(Word(kBlock1 + 0x400 + 0x7C), 1u);
  // The socket without a second block is never written: its sequence stays 0.
  DbcFrame();
  EXPECT_EQ(Word(kBlock0 + 0x7C), 2u);
  EXPECT_EQ(Byte(kBlock0 + 2), 0x12);
  EXPECT_EQ(Word(kBlock1 + 0x7C), 1u);
  DbcFrame();
  EXPECT_EQ(Word(kBlock1 + 0x7C), 3u);
  EXPECT_EQ(Bytes(kBlock0 + 0x800, 128), std::vector<u8>(128, 0xEE));
  // A closed socket is not written, and the table's entry is left as it was.
  dbc::Server(0x80001302, Le({0}));
  // Puts the marker back in socket 0's entry alone, so that any write to it, even of the value it
  // already had, would show.
  Fill(kTable, 4, 0xEE);
  DbcFrame();
  EXPECT_EQ(Word(kBlock1 + 0x7C), 3u);
  EXPECT_EQ(Word(kTable), 0xEEEEEEEEu);
}

TEST_F(PadFrames, SendData2AsksForRumbleOnlyForTheMotorCommand) {
  testing::FakeDisplay* display = Open();
  ASSERT_EQ(OpenSocket(0, 0, 0), 0);
  ASSERT_EQ(OpenSocket(1, 0, 0), 1);
  // Calls made while the display was being opened are left out of the comparison below.
  const size_t before = display->Calls().size();
  // The expected calls fit the last two arguments read as one word, the second being the high
  // byte: bit 0 is the small motor, the bits above it the large one. 0x01FF gives 255 and small
  // on; 0x0040 gives 32, and 32 * 257 = 8224; 0x0001 gives the small motor alone.
  dbc::Server(0x8000131B, Motor(0, 0xFF, 0x01));
  dbc::Server(0x8000131B, Motor(0, 0x40, 0x00));
  dbc::Server(0x8000131B, Motor(7, 0x01, 0x00));  // no such socket: the main pad
  dbc::Server(0x8000131B, Motor(1, 0xFF, 0x01));  // port 1: nothing
  OutputCapture err;
  std::vector<u8> other = Motor(0, 0xFF, 0x01);
  // This one byte is the sole difference from the first request above, and it is enough to have
  // the command logged and ignored.
  other[22] = 2;
  dbc::Server(0x8000131B, other);
  dbc::Server(0x8000131B, Build(40, {W(12, 4), W(16, 6)}));
  // Fifteen bytes end before the word at 12 is complete, so both lengths are logged as 0.
  dbc::Server(0x8000131B, Build(15, {W(8, 4)}));
  const auto calls = display->Calls();
  EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(before), calls.end()),
            (std::vector<std::string>{"SetRumble(65535,65535)", "SetRumble(8224,0)", "SetRumble(0,65535)"}));
  EXPECT_EQ(err.Text(), "[host] DBC: SendData2 command length 1, data length 2 (ignored)\n"
                        "[host] DBC: SendData2 command length 4, data length 6 (ignored)\n"
                        "[host] DBC: SendData2 command length 0, data length 0 (ignored)\n");
}

TEST_F(PadFrames, TheRumbleAndPadLogs) {
  Open();
  ASSERT_EQ(OpenSocket(0, 0, 0), 0);
  setenv("ZO2ZORI_RUMBLE_LOG", "", 1);
  setenv("ZO2ZORI_PAD_LOG", "1", 1);
  OutputCapture err;
  dbc::Server(0x8000131B, Motor(0, 0xFF, 0x01));
  unsetenv("ZO2ZORI_RUMBLE_LOG");
  dbc::Server(0x8000131B, Motor(0, 0x40, 0x00));  // read at each call: no line
  OpenArea(0, 0, kArea);
  DbcFrame();  // neutral: no line
  // Scripted for pad frame 2 alone, so it has to be set before that frame runs. Pressed buttons
  // are cleared bits: cross is bit 14, giving BFFF, and circle in frame 3 is bit 13, giving DFFF.
  ScriptPress("cross", 2, 2, 255);
  DbcFrame();
  unsetenv("ZO2ZORI_PAD_LOG");
  ScriptPress("circle", 3, 3, 255);
  DbcFrame();  // read once: still on
  EXPECT_EQ(err.Text(), "[pad] motors: large 255 small 255 (0x01FF)\n"
                        "[host] PAD: port 0 slot 0 open (pad area 0x00300000)\n"
                        "[pad] frame 2 port 0 area 0x00300000 frame# 2 buttons BFFF\n"
                        "[pad] frame 3 port 0 area 0x00300080 frame# 3 buttons DFFF\n");
}

TEST_F(PadFrames, BothServersThroughTheSifLink) {
  InstallDbc();
  sif_test::Client link;
  // The areas are swapped compared with the tests above: port 1 slot 1 gets kArea, and port 0 gets
  // kOtherArea.
  const std::vector<u8> open = link.Call(0x80000101, 0, PadOpen(1, 1, kArea), 128);
  EXPECT_EQ(WordOf(open, 20), 0x1F0500u);
  EXPECT_EQ(WordOf(link.Call(0x80000100, 0, PadOpen(0, 0, kOtherArea), 128), 20), 0x1F0000u);
  const std::vector<u8> socket =
      link.Call(0x8000131C, 0x80001301, Build(48, {W(8, 0), W(40, kBlock0), W(44, kBlock1)}), 48);
  EXPECT_EQ(WordOf(socket, 36), 0u);
  // The dbcman calls here go to three different server numbers, 0x8000131C, 0x80001300 and
  // 0x8000131B; the procedure number chooses the answer.
  EXPECT_EQ(WordOf(link.Call(0x80001300, 0x80001363, Le({0}), 16), 0), 0x300u);
  EXPECT_EQ(WordOf(link.Call(0x8000131B, 0x8000131A, Le({0}), 528), 524), 0u);
  // One frame serves both servers: the two pad areas and the socket's second block each receive
  // sequence 1.
  DbcFrame();
  EXPECT_EQ(Word(kOtherArea + 128 + 0x58), 1u);
  EXPECT_EQ(Word(kArea + 128 + 0x58), 1u);
  EXPECT_EQ(Word(kBlock1 + 0x7C), 1u);
}

}  // namespace
}  // namespace zo2zori::dbc_test
