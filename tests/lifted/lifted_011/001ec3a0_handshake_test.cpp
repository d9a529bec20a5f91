// Tests of the link identification handshake (generated/guest/lifted_011/001ec3a0.cpp): the
// other console is scripted through stand-ins of the link module's buffer routines, the string
// routines are the real guest ones, the pad read and the menu frame recording stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// A scripted link: what we queue goes out after send_delay updates; the peer's bytes arrive
// after recv_delay updates (its string at once, its role word once ours has been received).
struct Link {
  std::string peer_id;
  i32 peer_role = 0;
  // The delays count module updates. fail_at is the number of an update and cancel_at that of a
  // pad read, both counted from 1, so -1 means it does not happen.
  int send_delay = 0, recv_delay = 0, fail_at = -1, cancel_at = -1;
  u32 side = 0;
  // Bytes queued but not yet sent, bytes arrived but not yet taken, and all that has left so far.
  std::vector<u8> out, in, sent;
  int updates = 0, pad_reads = 0;
  bool role_queued = false;
  StandIns s;

  void Install() {
    s.Add(game::kLinkQueue, [this](Context& c) {
      const std::vector<u8> b = GetBytes(Lo(c, lifted::kA0), Lo(c, lifted::kA1));
      out.insert(out.end(), b.begin(), b.end());
      // The size alone would not do: the string ZOE2 is also 4 bytes long, so the address tells
      // the role word apart.
      if (Lo(c, lifted::kA1) == 4 && Lo(c, lifted::kA0) == game::kRole) role_queued = true;
      c.gpr[lifted::kV0] = 1;
    });
    s.Add(game::kModuleUpdate, [this](Context& c) {
      ++updates;
      // A failing update returns before it moves a byte in either direction.
      if (updates == fail_at) {
        c.gpr[lifted::kV0] = static_cast<u64>(-1);
        return;
      }
      // With send_delay 2, updates 1 and 2 hold the bytes back and update 3 sends them.
      if (updates > send_delay) {
        sent.insert(sent.end(), out.begin(), out.end());
        out.clear();
      }
      // The equality delivers the string exactly once; recv_delay 1 means on the second update.
      if (updates == recv_delay + 1) in.insert(in.end(), peer_id.begin(), peer_id.end());
      // The peer's role must follow its string in the incoming bytes, so it waits until ours is
      // out and the string's update has passed. Clearing the flag keeps it from being sent twice.
      if (role_queued && out.empty() && updates > recv_delay) {
        // Lowest byte first, as the guest reads the word back from memory.
        for (int i = 0; i < 4; ++i) in.push_back(static_cast<u8>(static_cast<u32>(peer_role) >> (8 * i)));
        role_queued = false;
      }
      c.gpr[lifted::kV0] = 0;
    });
    s.Add(game::kLinkFill, [this](Context& c) { c.gpr[lifted::kV0] = out.size(); });
    s.Add(game::kLinkCount, [this](Context& c) { c.gpr[lifted::kV0] = in.size(); });
    s.Add(game::kIncomingTake, [this](Context& c) {
      const u32 n = Lo(c, lifted::kA1);
      // Taking more than has arrived would mean that the routine did not check the count first.
      ASSERT_LE(n, in.size());
      PutBytes(Lo(c, lifted::kA0), std::vector<u8>(in.begin(), in.begin() + n));
      in.erase(in.begin(), in.begin() + n);
      c.gpr[lifted::kV0] = 1;
    });
    s.Add(game::kSide, [this](Context& c) { c.gpr[lifted::kV0] = side; });
    s.Add(game::kPadRead, [this](Context&) {
      // The screen state has to be 2 during the pad read and 0 again by the menu frame, so input
      // is open only around the read.
      EXPECT_EQ(Get32(game::kScreenState), 2u);
      ++pad_reads;
      // The other reads report 0x20000000, which must not end the wait; only 0x40000000 cancels.
      Put64(game::kMenuPadWord, pad_reads == cancel_at ? 0x40000000ull : 0x20000000ull);
    });
    s.Add(game::kMenuFrame, [](Context&) { EXPECT_EQ(Get32(game::kScreenState), 0u); });
  }
};

// The side whose string is fully sent before the peer's arrives claims 1, otherwise 0. Different
// claims stand as they are; equal ones are settled by the side value, where side 0 ends as 1 and,
// when both claim 1, side 1 ends as 0.
TEST(LinkHandshake, RolesAndOutcomes) {
  const struct {
    const char* what;
    std::string own_id, peer_id;
    int send_delay, recv_delay;
    i32 peer_role;
    u32 side;
    int fail_at, cancel_at;
    // v0 is 0 on agreement and 1 on mismatch, failure or cancel. The role is compared only on
    // agreement, so -99 is a filler.
    i32 v0, role;
  } cases[] = {
      {"sent before anything arrived, peer 0", "ZOE2", "ZOE2", 0, 1, 0, 0, -1, -1, 0, 1},
      {"arrived before sent, peer 1", "ZOE2", "ZOE2", 2, 0, 1, 0, -1, -1, 0, 0},
      {"both claim 1, side 0", "ZOE2", "ZOE2", 0, 1, 1, 0, -1, -1, 0, 1},
      {"both claim 1, side 1", "ZOE2", "ZOE2", 0, 1, 1, 1, -1, -1, 0, 0},
      {"both 0, side 0", "ZOE2", "ZOE2", 2, 0, 0, 0, -1, -1, 0, 1},
      {"mismatched string", "ZOE2", "ZOE1", 0, 0, 0, 0, -1, -1, 1, -99},
      {"update fails in the first wait", "ZOE2", "ZOE2", 0, 5, 0, 0, 2, -1, 1, -99},
      {"cancel in the first wait", "ZOE2", "ZOE2", 0, 5, 0, 0, -1, 2, 1, -99},
      {"empty string: claims 1 at once", "", "", 0, 0, 0, 1, -1, -1, 0, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kHandshake, game::kStringLength, game::kStrcmp});
    Link link;
    link.peer_id = k.peer_id;
    link.peer_role = k.peer_role;
    link.send_delay = k.send_delay;
    link.recv_delay = k.recv_delay;
    link.fail_at = k.fail_at;
    link.cancel_at = k.cancel_at;
    link.side = k.side;
    link.Install();
    // Clears the 8 bytes so that no tail of the previous case's string remains behind the new one.
    Poison(game::kLinkId, 8, 0);
    PutString(game::kLinkId, k.own_id);
    // A value that is neither role, so a role left unwritten cannot pass.
    Put32(game::kRole, 0xDDDD);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kHandshake, Returns::kWord).Word(), k.v0);
    if (k.v0 == 0) {
      EXPECT_EQ(static_cast<i32>(Get32(game::kRole)), k.role);
      EXPECT_EQ(link.sent.size(), k.own_id.size() + 4) << "the string without its terminator, then the role word";
      EXPECT_TRUE(link.in.empty());
    }
    // Holds for each outcome, so a cancel or a failed update must also leave the input closed.
    EXPECT_EQ(Get32(game::kScreenState), 0u);
  }
}

TEST(LinkHandshake, CallSitesAndTheFirstPassWithoutAFrame) {
  Rows rows({game::kHandshake, game::kStringLength, game::kStrcmp});
  Link link;
  link.peer_id = "ZOE2";
  // One update of delay forces a second pass of the first wait, so at least one menu frame is
  // there to check below.
  link.recv_delay = 1;
  link.Install();
  PutString(game::kLinkId, "ZOE2");
  Call(game::kHandshake, {}, Returns::kWord);
  const auto& order = link.s.Order();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], game::kLinkQueue);
  EXPECT_EQ(order[1], game::kModuleUpdate) << "the first pass runs straight after the queue";
  EXPECT_EQ(link.s.Calls(game::kLinkQueue)[0].Ra(), game::kHandshake + 24);
  EXPECT_EQ(link.s.Calls(game::kLinkQueue)[0].Arg(1), 4u);
  EXPECT_EQ(link.s.Calls(game::kLinkQueue)[1].Arg(0), game::kRole);
  EXPECT_EQ(link.s.Calls(game::kModuleUpdate)[0].Ra(), game::kHandshake + 32);
  EXPECT_EQ(link.s.Calls(game::kMenuFrame)[0].Ra(), game::kHandshake + 72);
  EXPECT_EQ(link.s.Calls(game::kIncomingTake)[0].Ra(), game::kHandshake + 80);
  // The first take fetches the string and the last one the role word, from two different call
  // sites.
  EXPECT_EQ(link.s.Calls(game::kIncomingTake).back().Ra(), game::kHandshake + 128);
}

}  // namespace
