/*
 * Moves a spine's frames from unit size to their final size and wraps transforms as placements for
 * children. Products act left to right on row vectors, with the origin in row 3.
 */
#include "classic/SpinePlacement.h"

#include "foundation/ParameterSource.h"

namespace sylvo {

InstanceValues InstanceValues::read(ParameterSource* params) {
    return {params->getReal(ParamId::Growth), params->getReal(ParamId::Thickness),
            params->getReal(ParamId::Density)};
}

Link InstanceValues::link(const Matrix4& transform, double position, int32_t index,
                          int32_t count) const {
    Link l = instanceLink(transform, position, index, count);
    l.growth = growth;
    l.thickness = thickness;
    l.density = density;
    return l;
}

// The scales cancel in the 3x3 block and only the origin grows: with size 2, (0, 0, 3) becomes (0,
// 0, 6). A size of 0 would make 1 / size infinite.
Matrix4 conjugateByScale(const Matrix4& m, double size) {
    return Matrix4::multiply(Matrix4::multiply(Matrix4::scale(1.0 / size), m), Matrix4::scale(size));
}

void placeSpine(std::vector<PathFrame>& frames, const Matrix4& turn, double size) {
    const Matrix4 shrink = Matrix4::scale(1.0 / size), grow = Matrix4::scale(size);
    for (PathFrame& f : frames) {
        // Coming after the frame, the turn swings its origin about the zero point as well as
        // turning its axes.
        f.matrix = Matrix4::multiply(
            Matrix4::multiply(Matrix4::multiply(shrink, f.matrix), turn), grow);
    }
}

ComponentOutput tipOutput(const std::vector<PathFrame>& frames, const InstanceValues& own) {
    ComponentOutput out;
    out.type = OutputType::Tip;
    if (!frames.empty()) out.links.push_back(own.link(frames.back().matrix, frames.back().t, 0, 1));
    return out;
}

ComponentOutput standardOutput(const Matrix4& transform) {
    ComponentOutput out;
    out.type = OutputType::Standard;
    Link base;
    base.transform = transform;
    out.links.push_back(base);
    return out;
}

}  // namespace sylvo
