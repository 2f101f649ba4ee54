#pragma once

#include <cstddef>
#include <new>

#include "c4d/Memory.h"

namespace c4d {

// The root of every plug-in class the host holds (node data, commands, data
// types, GUIs). It lives in a host block: made with
// `new (std::nothrow, "Label") T(...)`, which answers null on failure, and
// destroyed by the host through the virtual destructor.
class BaseData {
public:
    BaseData() = default;
    BaseData(const BaseData&) = delete;
    BaseData& operator=(const BaseData&) = delete;
    virtual ~BaseData() = default;

    static void* operator new(size_t bytes, const std::nothrow_t&, const char* label) noexcept {
        return hostAlloc(bytes, label);
    }
    static void operator delete(void* block, const std::nothrow_t&, const char*) noexcept { hostFree(block); }
    static void operator delete(void* block) noexcept { hostFree(block); }
};

}  // namespace c4d
