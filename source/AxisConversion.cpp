/*
 * Carries matrices, vectors and strings between engine and host. A matrix is multiplied on both
 * sides by the conversion matrix going out and by its inverse coming back, so a round trip
 * restores it up to rounding; vectors only exchange y and z. The matrix functions read constants
 * built at load, so a static initialiser in another file must not call them: it could run first.
 */
#include "AxisConversion.h"

#include <vector>

namespace {

// Rotation on the left, as the host multiplies.
c4d::Matrix conversionMatrix() { return c4d::MatrixRotX(-1.5707963267948966) * c4d::MatrixScale(c4d::Vector(1.0, 1.0, -1.0)); }

}  // namespace

const c4d::Matrix engineToHostAxes = conversionMatrix();
const c4d::Matrix hostToEngineAxes = conversionMatrix();

namespace {

// The inverses, taken once: the same numbers as taking them on every call.
const c4d::Matrix engineToHostInverse = !engineToHostAxes;
// Both inverses must stay below the axes: constants of one file are built in the order they are
// written.
const c4d::Matrix hostToEngineInverse = !hostToEngineAxes;

}  // namespace

c4d::Matrix toHostMatrix(const sylvo::Matrix4& m) {
    const c4d::Matrix h(c4d::Vector(m(3, 0), m(3, 1), m(3, 2)), c4d::Vector(m(0, 0), m(0, 1), m(0, 2)),
                        c4d::Vector(m(1, 0), m(1, 1), m(1, 2)), c4d::Vector(m(2, 0), m(2, 1), m(2, 2)));
    // With identity axes and row 3 = (1, 2, 3), the host offset is (1, 3, 2) up to rounding, in
    // agreement with toHostVector.
    return hostToEngineAxes * h * engineToHostAxes;
}

sylvo::Matrix4 toEngineMatrix(c4d::Matrix h) {
    const c4d::Matrix e = engineToHostInverse * h * hostToEngineInverse;
    sylvo::Matrix4 m;
    m.setRow(0, sylvo::Vector(e.v1.x, e.v1.y, e.v1.z));
    m.setRow(1, sylvo::Vector(e.v2.x, e.v2.y, e.v2.z));
    m.setRow(2, sylvo::Vector(e.v3.x, e.v3.y, e.v3.z));
    m.setRow(3, sylvo::Vector(e.off.x, e.off.y, e.off.z));
    return m;
}

c4d::Vector toHostVector(const sylvo::Vector& v) { return c4d::Vector(v.x, v.z, v.y); }

sylvo::Vector toEngineVector(c4d::Vector v) { return sylvo::Vector(v.x, v.z, v.y); }

sylvo::Vector toVector(float x, float y, float z) {
    return sylvo::Vector(static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
}

std::string toStdString(const c4d::String& text, c4d::STRINGENCODING encoding) {
    const c4d::Long length = text.GetCStringLen(encoding);
    if (length <= 0) return std::string();
    // One byte more than the length, for the closing zero at which the returned string ends.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    text.GetCString(buffer.data(), length + 1, encoding);
    return std::string(buffer.data());
}
