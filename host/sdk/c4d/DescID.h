#pragma once

#include "c4d/Types.h"

namespace c4d {

// One level of a parameter id: the id, the data type of the parameter and
// the plug-in that declares it (0 when not given).
struct DescLevel {
    Long id = 0;
    Long dtype = 0;
    Long creator = 0;

    constexpr DescLevel() = default;
    constexpr DescLevel(Long id_) : id(id_) {}
    constexpr DescLevel(Long id_, Long dtype_, Long creator_) : id(id_), dtype(dtype_), creator(creator_) {}
    constexpr bool operator==(const DescLevel&) const = default;
};

// A parameter id: a path of levels. One level names a parameter of a node,
// a second one a sub-parameter of a custom data type's value.
class DescID {
public:
    static constexpr Long MAX_DEPTH = 7;

    constexpr DescID() = default;
    constexpr DescID(const DescLevel& a) { PushId(a); }
    constexpr DescID(const DescLevel& a, const DescLevel& b) {
        PushId(a);
        PushId(b);
    }

    constexpr Long GetDepth() const { return depth_; }
    // Level `i`; the empty level past the depth.
    constexpr DescLevel operator[](Long i) const { return i >= 0 && i < depth_ ? levels_[i] : DescLevel(); }
    // Appends a level; ignored at the maximal depth.
    constexpr void PushId(const DescLevel& level) {
        if (depth_ < MAX_DEPTH) levels_[depth_++] = level;
    }
    // The id below the first level: what a sub-parameter is called by the
    // value that holds it.
    constexpr DescID WithoutFirst() const {
        DescID rest;
        for (Long i = 1; i < depth_; ++i) rest.PushId(levels_[i]);
        return rest;
    }

    constexpr bool operator==(const DescID& o) const {
        if (depth_ != o.depth_) return false;
        for (Long i = 0; i < depth_; ++i) {
            if (!(levels_[i] == o.levels_[i])) return false;
        }
        return true;
    }

private:
    DescLevel levels_[MAX_DEPTH] = {};
    Long depth_ = 0;
};

// The group of a description's top level.
inline constexpr Long ID_DESCRIPTION_ROOT = 1000000;
inline constexpr DescID DESCID_ROOT{DescLevel(ID_DESCRIPTION_ROOT)};

// Flags of the description and parameter calls. A plug-in sets the flag to
// tell the host it did the work itself.
enum DESCFLAGS_DESC : Long { DESCFLAGS_DESC_0 = 0, DESCFLAGS_DESC_LOADED = 1 << 1 };
enum DESCFLAGS_GET : Long { DESCFLAGS_GET_0 = 0, DESCFLAGS_GET_PARAM_GET = 1 << 1 };
enum DESCFLAGS_SET : Long { DESCFLAGS_SET_0 = 0, DESCFLAGS_SET_PARAM_SET = 1 << 1, DESCFLAGS_SET_USERINTERACTION = 1 << 2 };
enum DESCFLAGS_ENABLE : Long { DESCFLAGS_ENABLE_0 = 0 };

template <class F>
constexpr F descFlagsOr(F a, F b) {
    return static_cast<F>(static_cast<Long>(a) | static_cast<Long>(b));
}
constexpr DESCFLAGS_DESC operator|(DESCFLAGS_DESC a, DESCFLAGS_DESC b) { return descFlagsOr(a, b); }
constexpr DESCFLAGS_GET operator|(DESCFLAGS_GET a, DESCFLAGS_GET b) { return descFlagsOr(a, b); }
constexpr DESCFLAGS_SET operator|(DESCFLAGS_SET a, DESCFLAGS_SET b) { return descFlagsOr(a, b); }
constexpr DESCFLAGS_DESC& operator|=(DESCFLAGS_DESC& a, DESCFLAGS_DESC b) { return a = a | b; }
constexpr DESCFLAGS_GET& operator|=(DESCFLAGS_GET& a, DESCFLAGS_GET b) { return a = a | b; }
constexpr DESCFLAGS_SET& operator|=(DESCFLAGS_SET& a, DESCFLAGS_SET b) { return a = a | b; }
template <class F>
constexpr Bool HasDescFlag(F flags, F flag) {
    return (static_cast<Long>(flags) & static_cast<Long>(flag)) != 0;
}

}  // namespace c4d
