// The table of translated guest functions, in guest-address order. The translated game code has
// not landed yet, so the table has no rows.
#include "generated/guest/functions.h"

const zo2zori::FunctionEntry kGuestFunctions[1] = {{0, nullptr, nullptr, 0}};
const u64 kGuestFunctionCount = 0;
