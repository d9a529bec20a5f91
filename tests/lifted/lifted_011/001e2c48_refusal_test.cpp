// Tests of the dialog openers (generated/guest/lifted_011/001e2c48.cpp) when slot 460 is taken
// or menu heap 0 has no room for the record: nothing opens and nothing is written at slot -1 or
// at guest address 0.
#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e2c48_kit.h"

namespace {

using namespace menu_dialogs;

TEST(DialogOpenRefusal, NoSlotOrNoRecordOpensNothing) {
  const u32 openers[] = {kFirstKind.open, kSecondKind.open, 0x001E3B68};
  struct Case {
    u32 slot, record;
    size_t calls;
  } cases[] = {{0xFFFFFFFF, kRecord, 1}, {460, 0, 2}};
  for (u32 open : openers) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << open << " slot " << k.slot << " record " << k.record);
      Rows rows({open});
      StandIns s;
      s.Add(game::kSlotAllocate, StandIns::Returns(Arg32(k.slot)));
      s.Add(game::kAllocate, StandIns::Returns(k.record));
      Prepare(1, 1);
      Poison(0, 0x400, 0x3C);
      MemorySnapshot memory({{0, 0x400},
                             {0x00421960, 0x60},
                             {game::kPreviousAssembly, 0x30},
                             {game::kCost422CB0, 0x1810},
                             {kRecord, 608},
                             {kParams, 96}});
      const CallResult r = Call(open, {kParams}, Returns::kWord);
      EXPECT_EQ(r.v0, 0u);
      EXPECT_EQ(s.Order().size(), k.calls);
      EXPECT_EQ(memory.Describe(), "");
    }
  }
}

}  // namespace
