#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ParamSet.h"

namespace sylvo::test {

// A ParamSet that logs every write, in order, with the kind it came as.
class RecordingParams : public ParamSet {
public:
    struct Write {
        int64_t id;
        char kind;  // 's' string, 'r' real, 'i' int, 'v' vector, 'm' matrix, 'c' curve, 'b' bool, 'l' link
        bool operator==(const Write& o) const { return id == o.id && kind == o.kind; }
    };

    bool setString(int64_t id, const std::string& v) override { return log(id, 's') && ParamSet::setString(id, v); }
    bool setReal(int64_t id, double v) override { return log(id, 'r') && ParamSet::setReal(id, v); }
    bool setInt(int64_t id, int32_t v) override { return log(id, 'i') && ParamSet::setInt(id, v); }
    bool setVector(int64_t id, const Vector& v) override { return log(id, 'v') && ParamSet::setVector(id, v); }
    bool setMatrix(int64_t id, const Matrix4& v) override { return log(id, 'm') && ParamSet::setMatrix(id, v); }
    bool setCurve(int64_t id, const CurveParam& v) override { return log(id, 'c') && ParamSet::setCurve(id, v); }
    bool setBool(int64_t id, bool v) override { return log(id, 'b') && ParamSet::setBool(id, v); }
    bool setLink(int64_t id, ObjectProxy* v) override { return log(id, 'l') && ParamSet::setLink(id, v); }

    std::vector<Write> writes;

private:
    bool log(int64_t id, char kind) {
        writes.push_back({id, kind});
        return true;
    }
};

}  // namespace sylvo::test
