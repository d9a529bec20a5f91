// Tests of the machine model object's event routine and the machine's registered-object list
// (generated/guest/lifted_002/0013bfb0.cpp): the list's 16 entries byte for byte, the flag
// raised and the results.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_state_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace machine_state_kit;
using lifted::Context;

constexpr u32 kRegister = 0x0013E088;
// The list has 16 entries of 8 bytes: the object's address at 0, its serial at 4 and a halfword at
// 6 that the routine leaves alone.
constexpr u32 kList = game::kMachine0 + 14336;
constexpr u32 kObj = 0x01CB0000, kOther = 0x01CB0400;
constexpr u16 kSerial = 0x0123;

struct Entry {
  u32 obj;
  u16 serial;
};
using List = std::array<Entry, 16>;

void PutList(const List& l) {
  for (u32 i = 0; i < 16; ++i) {
    Put32(kList + 8 * i, l[i].obj);
    Put16(kList + 8 * i + 4, l[i].serial);
    Put16(kList + 8 * i + 6, 0xBEEF);  // not used: left alone
  }
}

// Each entry gets an address different from kObj, and none is zero, so the list has neither a free
// entry nor a match until a case puts one in.
List Full() {
  List l{};
  for (u32 i = 0; i < 16; ++i) l[i] = {kOther + 16 * i, static_cast<u16>(i)};
  return l;
}

// An entry is free when its object word is 0, and it matches when both object and serial agree.
// The first entry that is free or matches takes the object. Matches after it are freed by clearing
// the object word alone, so their serial stays behind. The same object with another serial is no
// match and is neither reused nor freed.
TEST(RegisteredObjects, FirstFreeOrHeldEntryAndLaterDuplicatesFreed) {
  GuestTable table;
  AddGameRow(table, kRegister);
  table.Register();
  struct Case {
    const char* name;
    List before, after;
  };
  std::vector<Case> cases;
  {
    List l = Full();
    l[3] = {kObj, kSerial};
    cases.push_back({"already held in entry 3", l, l});
  }
  {
    // Entry 1 is free and comes before the match in entry 3. The object therefore moves to entry 1
    // and entry 3 is freed, which keeps one matching entry in the list.
    List l{};
    l[0] = {kOther, 1};
    l[3] = {kObj, kSerial};
    List a = l;
    a[1] = {kObj, kSerial};
    a[3] = {0, kSerial};
    cases.push_back({"entry 1 free, entry 3 freed", l, a});
  }
  {
    List l = Full();
    l[2] = {kObj, static_cast<u16>(kSerial - 1)};
    l[5] = {0, 0};
    List a = l;
    a[5] = {kObj, kSerial};
    cases.push_back({"older serial passed over", l, a});
  }
  // With no free or matching entry the object is not registered. The list stays as it was and the
  // result is still 0, so the caller cannot tell from it.
  cases.push_back({"all taken", Full(), Full()});
  {
    List l{};
    l[4] = {kObj, kSerial};
    l[9] = {kObj, kSerial};
    l[12] = {kObj, static_cast<u16>(kSerial + 5)};
    List a = l;
    a[0] = {kObj, kSerial};
    a[4].obj = 0;
    a[9].obj = 0;
    cases.push_back({"every later duplicate freed, other serials kept", l, a});
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    PutList(k.before);
    // The routine takes the serial from the object itself, at +30, so the caller passes just the
    // machine and the object.
    Put16(kObj + 30, kSerial);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}, {kObj, 64}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, kObj});
    EXPECT_EQ(CallGuest(ctx, kRegister).v0, 0u);
    for (u32 i = 0; i < 16; ++i) {
      EXPECT_EQ(Get32(kList + 8 * i), k.after[i].obj) << i;
      EXPECT_EQ(Get16(kList + 8 * i + 4), k.after[i].serial) << i;
      EXPECT_EQ(Get16(kList + 8 * i + 6), 0xBEEF) << i;
    }
    EXPECT_EQ(snap.ChangesOutside({{kList, 128}}), "");
  }
}

// Event 1 passes the object on to the registration routine and answers 0. Event 2 raises bit 0x20
// in the machine's halfword at +16 and answers its new value: 0x0101 becomes 0x0121. Events 0 and
// 3 answer 2 and change nothing.
TEST(ModelEvent, RegistersRaisesTheFlagOrAnswers2) {
  GuestTable table;
  AddGameRow(table, game::kEvent);
  table.Register();
  struct Case {
    u32 event;
    u32 v0;
    u16 flags;
    bool registers;
  } cases[] = {
      // clang-format off
      {1, 0, 0x0101, true}, {2, 0x0121, 0x0121, false}, {0, 2, 0x0101, false}, {3, 2, 0x0101, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.event);
    LayMachine();
    // The event routine is given the model, not the machine, and finds the machine through this
    // pointer at +136.
    Put32(kModel + 136, game::kMachine0);
    Put16(game::kMachine0 + 16, 0x0101);
    Put16(kObj + 30, kSerial);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}, {kModel, 384}});
    StandIns s;
    s.Add(kRegister, StandIns::Returns(0));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kModel, k.event, kObj});
    EXPECT_EQ(CallGuest(ctx, game::kEvent).v0, k.v0);
    EXPECT_EQ(Get16(game::kMachine0 + 16), k.flags);
    ASSERT_EQ(s.Order(), k.registers ? std::vector<u32>{kRegister} : std::vector<u32>{});
    if (k.registers) {
      EXPECT_EQ(A(s.Calls(kRegister)[0], 0), game::kMachine0);
      EXPECT_EQ(A(s.Calls(kRegister)[0], 1), kObj);
    }
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 16, 2}}), "");
  }
}

}  // namespace
