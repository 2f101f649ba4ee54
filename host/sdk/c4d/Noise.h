#pragma once

#include "c4d/HostApi.h"
#include "c4d/Vector.h"

namespace c4d {

// The host's shader noise at a point: deterministic, in [-1, 1]; 0 while
// there is no host.
inline Real Noise(const Vector& p) {
    const HostApi* t = hostTable();
    return t ? t->noise(t->context, p) : 0.0;
}

}  // namespace c4d
