#pragma once

#include <cstdint>

namespace sylvo::test {

// The scene test program replaces the global operator new and delete: every
// allocation is counted, and a chosen non-throwing allocation can be made to
// fail.
namespace allocation {
// Allocations of any kind since the program started.
uint64_t count();
// The non-throwing allocation after `skip` more of them answers null; a
// negative skip disarms.
void failNothrowAfter(int64_t skip);
// Whether the failure asked for is still to come.
bool failurePending();
}  // namespace allocation

}  // namespace sylvo::test
