#pragma once

#include <cstdint>
#include <string>

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

namespace sylvo {

class CurveBase;
class CurveParam;
class ObjectProxy;
class PolygonMesh;

// The ids that every parameter source answers from its scene rather than
// from stored values.
namespace ParamId {
inline constexpr int64_t GlobalMatrix = 1004;
inline constexpr int64_t LocalMatrix = 1005;
inline constexpr int64_t GeometryLink = 1006;
inline constexpr int64_t PathLink = 1007;
inline constexpr int64_t RayTarget = 1120;
inline constexpr int64_t Growth = 6000;
inline constexpr int64_t InstanceIndex = 6001;
inline constexpr int64_t InstanceCount = 6002;
inline constexpr int64_t Thickness = 6003;
inline constexpr int64_t Density = 6004;
}  // namespace ParamId

// Typed parameters by integer id: the one way a component reads and writes
// its parameters. Each getter takes an optional found flag, set to whether
// the answer came from stored data; an absent id answers "", 0.0, 0, the
// zero vector, the identity, false or null.
class ParameterSource {
public:
    virtual ~ParameterSource() = default;

    virtual bool setString(int64_t id, const std::string& value) = 0;
    virtual bool setReal(int64_t id, double value) = 0;
    virtual bool setInt(int64_t id, int32_t value) = 0;
    virtual bool setVector(int64_t id, const Vector& value) = 0;
    virtual bool setMatrix(int64_t id, const Matrix4& value) = 0;
    // The source keeps its own copy.
    virtual bool setCurve(int64_t id, const CurveParam& value) = 0;
    virtual bool setBool(int64_t id, bool value) = 0;
    // The proxy is not owned by the source.
    virtual bool setLink(int64_t id, ObjectProxy* value) = 0;

    virtual std::string getString(int64_t id, bool* found = nullptr) = 0;
    virtual double getReal(int64_t id, bool* found = nullptr) = 0;
    virtual int32_t getInt(int64_t id, bool* found = nullptr) = 0;
    virtual Vector getVector(int64_t id, bool* found = nullptr) = 0;
    virtual Matrix4 getMatrix(int64_t id, bool* found = nullptr) = 0;
    // The curve stays owned by the source.
    virtual CurveParam* getCurve(int64_t id, bool* found = nullptr) = 0;
    virtual bool getBool(int64_t id, bool* found = nullptr) = 0;
    virtual ObjectProxy* getLink(int64_t id, bool* found = nullptr) = 0;

    // The linked object as a curve or a mesh (its proxy's view); found says
    // whether a usable one came back, not whether the link is set.
    virtual CurveBase* getLinkedSpline(int64_t id, bool* found = nullptr);
    virtual PolygonMesh* getLinkedMesh(int64_t id, bool* found = nullptr);
};

}  // namespace sylvo
