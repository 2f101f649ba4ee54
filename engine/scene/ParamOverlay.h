#pragma once

#include "foundation/ParamSet.h"

namespace sylvo {

// The parameters a node's shape evaluates with: the node's own set seen
// through a layer that holds the fixed fields of this evaluation and keeps
// whatever the shape writes. A read answers the layer's value when the
// layer has one (always, for a fixed field) and the base set's otherwise,
// so the shape sees what a member-wise copy of the base with the fixed
// fields overwritten would show, and the base is never changed. An overlay
// on which nothing is written allocates nothing.
//
// A curve read through the overlay is the base set's own: shapes read
// curves and never change them.
class ParamOverlay : public ParamSet {
public:
    // Starts with every fixed field of the base; the base outlives the overlay.
    explicit ParamOverlay(ParamSet& base);

    std::string getString(int64_t id, bool* found = nullptr) override;
    double getReal(int64_t id, bool* found = nullptr) override;
    int32_t getInt(int64_t id, bool* found = nullptr) override;
    Vector getVector(int64_t id, bool* found = nullptr) override;
    Matrix4 getMatrix(int64_t id, bool* found = nullptr) override;
    CurveParam* getCurve(int64_t id, bool* found = nullptr) override;
    bool getBool(int64_t id, bool* found = nullptr) override;
    ObjectProxy* getLink(int64_t id, bool* found = nullptr) override;

private:
    ParamSet& base_;
};

}  // namespace sylvo
