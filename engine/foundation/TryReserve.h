#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

namespace sylvo {

// Reserves room for `count` elements; false, with the vector unchanged, when
// the memory cannot be had.
template <class T>
bool tryReserve(std::vector<T>& values, size_t count) {
    try {
        values.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

}  // namespace sylvo
