#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/CurveParam.h"
#include "foundation/Matrix4.h"
#include "foundation/ParameterSource.h"
#include "foundation/SortedIdMap.h"
#include "foundation/Vector.h"

namespace sylvo {

// The engine's own parameter source: one sorted id map per type (an ordered
// map for the curves, whose pointers stay valid), plus fixed
// fields that the owner writes directly and that answer the matrices 1004
// and 1005, the instance values 6000 to 6004 and the links 1006, 1007 and
// 1120. Copies are member-wise: maps entry by entry, proxy pointers as they
// are (a set owns none of the proxies it points to).
//
// Writes that cannot be read back are refused: a matrix (there is no matrix
// map) and a value under a fixed field's id, which the field would hide.
class ParamSet : public ParameterSource {
public:
    ParamSet() = default;
    ParamSet(const ParamSet&) = default;
    ParamSet& operator=(const ParamSet&) = default;
    ~ParamSet() override = default;

    bool setString(int64_t id, const std::string& value) override;
    bool setReal(int64_t id, double value) override;
    bool setInt(int64_t id, int32_t value) override;
    bool setVector(int64_t id, const Vector& value) override;
    bool setMatrix(int64_t id, const Matrix4& value) override;
    // Setting an id again assigns the stored curve in place, so pointers
    // from getCurve stay valid until the set is cleared or destroyed.
    bool setCurve(int64_t id, const CurveParam& value) override;
    bool setBool(int64_t id, bool value) override;
    bool setLink(int64_t id, ObjectProxy* value) override;

    std::string getString(int64_t id, bool* found = nullptr) override;
    double getReal(int64_t id, bool* found = nullptr) override;
    int32_t getInt(int64_t id, bool* found = nullptr) override;
    Vector getVector(int64_t id, bool* found = nullptr) override;
    Matrix4 getMatrix(int64_t id, bool* found = nullptr) override;
    CurveParam* getCurve(int64_t id, bool* found = nullptr) override;
    bool getBool(int64_t id, bool* found = nullptr) override;
    ObjectProxy* getLink(int64_t id, bool* found = nullptr) override;

    // Empties every map; the fixed fields keep their values.
    virtual void clear();

    Matrix4 globalMatrix;
    Matrix4 localMatrix;
    double growth = 1.0;
    double thickness = 1.0;
    double density = 1.0;
    int32_t instanceIndex = 0;
    int32_t instanceCount = 1;
    ObjectProxy* geometryLink = nullptr;
    ObjectProxy* rayTarget = nullptr;
    ObjectProxy* pathLink = nullptr;

private:
    SortedIdMap<std::string> strings_;
    SortedIdMap<double> reals_;
    SortedIdMap<int32_t> ints_;
    SortedIdMap<Vector> vectors_;
    std::map<int64_t, CurveParam> curves_;
    SortedIdMap<bool> bools_;
    SortedIdMap<ObjectProxy*> links_;
};

}  // namespace sylvo
