#pragma once

#include "foundation/ParameterSource.h"

namespace sylvo {

// A parameter source that answers every getter from another source and
// refuses every setter (false, nothing stored). The source is not owned.
// A curve it hands out is still the source's own.
class ReadOnlyParams : public ParameterSource {
public:
    explicit ReadOnlyParams(ParameterSource* source) : source_(source) {}

    bool setString(int64_t id, const std::string& value) override;
    bool setReal(int64_t id, double value) override;
    bool setInt(int64_t id, int32_t value) override;
    bool setVector(int64_t id, const Vector& value) override;
    bool setMatrix(int64_t id, const Matrix4& value) override;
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

private:
    ParameterSource* source_;
};

}  // namespace sylvo
