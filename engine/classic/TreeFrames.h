#pragma once

#include <cstdint>
#include <vector>

#include "classic/PathFrame.h"
#include "classic/SplinePath.h"
#include "foundation/Matrix4.h"
#include "foundation/PathSample.h"

namespace sylvo {

class CurveParam;

// The routines that turn a classic tree's curves into the frames of its trunk.
// Each keeps every intermediate value in the call.

// The branch positions along the trunk: 0.0 followed by n positions at which
// the area under the density's control-point polyline reaches i/n of the
// whole, n = count + 1 (version below 4) or (count + 1) / divisor. The list
// is empty when n is below 1 or not finite, or the area is below 1e-6. The
// number of positions is capped at the engine's element limit.
std::vector<double> sampleByDensity(const CurveParam& density, uint16_t version, double count,
                                    double divisor);

// Refines the knots twice: densely (knotFactor samples per interval) into the
// trunk line, laid along the tree path or the z axis and, unless both curves
// are flat three-point defaults, kinked at the knots and wobbled between
// them; and into trunkSamples (about `segments` in all), re-timed to the
// shaped line's arc length. trunkLength becomes the shaped length (the path's
// or `length` when nothing is shaped). The last trunk sample is t = 1, not a
// knot. Counts are capped at the engine's element limit.
SplinePath buildPathSamples(const std::vector<double>& knots, uint16_t version,
                            const CurveParam& wobble, const CurveParam& kink,
                            const SplinePath& treePath, const CurveParam& screw,
                            std::vector<KnotSample>& trunkSamples, double& trunkLength,
                            double segments, double length, double knotFactor, double density);

// One frame per sample along the trunk line: each step turns the previous
// frame towards the next line point and advances it by the sample's share of
// the trunk length; at knots the frame follows the chord between the
// neighbouring knots; a roll keeps each frame's y axis perpendicular to
// world x. A sample on the current frame's origin repeats the frame.
std::vector<PathFrame> buildBranchFrames(uint16_t version, const SplinePath& trunkLine,
                                         const std::vector<KnotSample>& samples,
                                         const SplinePath& treePath, double pathScale,
                                         double trunkLength, double oldFactor);

// Tilts the chain of frames, placed under base, frame by frame towards +z by
// up and towards -z by down, the curves read at t / scale, clamped to [0, 1]
// and multiplied by amount. A scale below 1e-8 or not finite changes
// nothing. Always true.
bool applyTropisms(const CurveParam& up, const CurveParam& down, std::vector<PathFrame>& frames,
                   const Matrix4& base, double scale, double amount);

}  // namespace sylvo
