#pragma once

#include "classic/PathFrame.h"

namespace sylvo {

class CurveBase;
class CurveParam;
class GeometryStream;

// Sweeps the profile along the frames into the stream: one bilinear patch
// per profile segment, streamed point by point, with one ring of profile
// points per frame up to the extent (the last ring blended between the two
// frames around it when the extent falls between them).
//
// Ring j is the profile scaled by radius(t_j / e)·radiusScale (the argument
// clamped to [0, 1], e = min(extent, 1)), each point pushed out from the axis
// by 1 + displacement(u) in the frame's xy plane (the profile's z is not
// used) and placed by the frame. With `top`, the ring of the list's last
// frame or a blended ring closes to the frame's origin. Texture u runs
// 0 .. 1 along the profile, texture v is the ring index.
//
// The frames are swept up to the last one before the first whose t is not
// finite or falls below its predecessor's. Nothing is written for an extent
// that is negative, not a number or at most 1e-8, for fewer than two rings,
// or without a stream or profile; a segment without points, or whose points
// cannot all be read, is skipped. A missing radius curve reads 0, a missing
// displacement 0. Always answers true.
bool sweepProfileAlongFrames(GeometryStream* stream, const PathFrames& frames, const CurveParam* radius,
                             const CurveBase* profile, bool top, double extent, double radiusScale,
                             const CurveParam* displacement);

}  // namespace sylvo
