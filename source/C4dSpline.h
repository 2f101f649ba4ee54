#pragma once

#include "c4d/BaseObject.h"
#include "c4d/Matrix.h"
#include "foundation/CurveBase.h"

// A host line object as an engine curve: its points (placed by a matrix, in
// host axes, then turned to engine axes), its segments and the line
// parameters of its points. Points can be moved in place; counts never
// change through it.
class C4dSpline : public sylvo::CurveBase {
public:
    C4dSpline() = default;
    C4dSpline(c4d::BaseObject* object, const c4d::Matrix& matrix, bool owns)
        : matrix_(matrix), object_(object), ownsObject_(owns) {}
    C4dSpline(const C4dSpline&) = delete;
    C4dSpline& operator=(const C4dSpline&) = delete;
    ~C4dSpline() override;

    // Shows another object with the matrix, not owned; an object owned
    // before is freed.
    void wrap(c4d::BaseObject* object, const c4d::Matrix& matrix);

    bool isValid() const override { return object_ != nullptr; }
    bool isInvalid() const override { return object_ == nullptr; }
    uint32_t segmentCount() const override;
    uint32_t segmentPointCount(uint32_t segment) const override;
    bool isSegmentClosed(uint32_t segment) const override;
    // The point of segment s where the line parameter reaches t, between the
    // two points around it. Zero without line data for every point, for a
    // missing or empty segment; a segment with a negative count, or reaching
    // past the points, counts as empty.
    sylvo::Vector positionAt(uint32_t segment, double t) const override;
    uint32_t pointCount() const override;
    // The matrix applies; false without line data for the point.
    bool getPoint(uint32_t index, double* u, sylvo::Vector* position) const override;
    bool isEditable() const override { return true; }
    bool resize(uint32_t points, uint32_t segments) override;
    // Tells the host the points changed.
    bool finish() override;
    // Stores the point as given: neither the matrix nor u is applied.
    bool setPoint(uint32_t index, const sylvo::Vector& position, double u) override;

private:
    template <class Record>
    const Record* records(c4d::Long type, c4d::Long* count) const;
    void release();

    c4d::Matrix matrix_;
    c4d::BaseObject* object_ = nullptr;
    bool ownsObject_ = false;
};
