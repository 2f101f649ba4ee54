#pragma once

#include <cstdint>
#include <vector>

#include "components/Link.h"

namespace sylvo {

// Output type codes: the bits of an evaluation's mask and result.
namespace OutputType {
inline constexpr int32_t None = 0;
inline constexpr int32_t Geometry = 1;  // input geometry, or copies along path pieces / frames
inline constexpr int32_t Consumed = 2;  // an input the component consumes, never copied
inline constexpr int32_t Elements = 4;  // nodes, arms, elements
inline constexpr int32_t Tip = 8;
inline constexpr int32_t Standard = 16;  // one copy per Link of the standard output
}  // namespace OutputType

// Bits of Simple::deformerKind.
namespace DeformerKind {
inline constexpr int32_t None = 0;
inline constexpr int32_t CollectedGeometry = 1;
inline constexpr int32_t PathModifier = 2;
inline constexpr int32_t ChildPoints = 4;
}  // namespace DeformerKind

// One output of an evaluation. `flag` is set when the placements follow a
// closed path.
struct ComponentOutput {
    int32_t type = OutputType::None;
    bool flag = false;
    std::vector<Link> links;
};

}  // namespace sylvo
