#pragma once

#include "c4d/HostApi.h"

namespace c4d {

// Keeps the table handed over by action 1 (null forgets it).
void setHostTable(const HostApi* table);

}  // namespace c4d
