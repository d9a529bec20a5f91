#pragma once

#include "zo2zori/dispatch.h"

// Rows of every translated guest function, sorted by guest address.
extern const zo2zori::FunctionEntry kGuestFunctions[];
extern const u64 kGuestFunctionCount;
