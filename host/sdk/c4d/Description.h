#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/DescID.h"
#include "c4d/Ids.h"

namespace c4d {

// What the attribute manager is told about parameters: the host hands a
// Description to the plug-in, which declares parameters in it one by one.
class Description {
public:
    // Declares the parameter `id` with its settings (DESC_* entries) in the
    // group `group`.
    virtual Bool SetParameter(const DescID& id, const BaseContainer& settings, const DescID& group) = 0;
    // Declares every parameter of the static description registered under
    // `id` (RegisterDescription), in the file's order; false when none is
    // registered or it cannot be read.
    virtual Bool LoadDescription(Long id) {
        (void)id;
        return false;
    }

protected:
    Description() = default;
    ~Description() = default;
};

// Ids of a parameter's settings.
inline constexpr Long DESC_NAME = 1;        // String
inline constexpr Long DESC_SHORT_NAME = 2;  // String
inline constexpr Long DESC_MIN = 3;         // Real
inline constexpr Long DESC_MAX = 4;         // Real
inline constexpr Long DESC_MINEX = 5;       // Bool: the minimum itself is excluded
inline constexpr Long DESC_MAXEX = 6;       // Bool: the maximum itself is excluded
inline constexpr Long DESC_STEP = 7;        // Real
inline constexpr Long DESC_ANIMATE = 8;     // Long: DESC_ANIMATE_OFF or DESC_ANIMATE_ON
inline constexpr Long DESC_UNIT = 9;        // Long: a FORMAT_*
inline constexpr Long DESC_CYCLE = 10;      // container: entry value -> its name
inline constexpr Long DESC_CUSTOMGUI = 11;  // Long: the id of the GUI that shows the parameter

inline constexpr Long DESC_ANIMATE_OFF = 0;
inline constexpr Long DESC_ANIMATE_ON = 1;

// How a number is shown.
inline constexpr Long FORMAT_REAL = 1;
inline constexpr Long FORMAT_LONG = 2;
inline constexpr Long FORMAT_PERCENT = 3;
inline constexpr Long FORMAT_DEGREE = 4;
inline constexpr Long FORMAT_METER = 5;

// The settings a parameter of a host data type starts from: animatable,
// numbers shown plainly.
inline BaseContainer GetCustomDataTypeDefault(Long type) {
    BaseContainer settings(type);
    settings.SetLong(DESC_ANIMATE, DESC_ANIMATE_ON);
    if (type == DTYPE_REAL) settings.SetLong(DESC_UNIT, FORMAT_REAL);
    if (type == DTYPE_LONG) settings.SetLong(DESC_UNIT, FORMAT_LONG);
    return settings;
}

}  // namespace c4d
