#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParameterSource.h"

// A component's parameters on the host: ids are read from and written to a
// host container (an object's, or a bare one), ids reach the host as their
// low 32 bits, and a handful of ids are answered from the scene instead:
//   1000 the object's name; 1001 to 1003 its position, scale and rotation
//   (host axes); 1004 its world matrix through generators' caches and 1005
//   its own matrix (engine axes); 1006, 1007, 7002 and 1120 the link
//   proxies; 1010 the growth of a Branch or sweep up to two levels above;
//   6000 to 6004 the instance values of the nearest SylvoTag; 8301, 8306 and
//   8309 values of a Branch grandparent.
// Curves read get the variables f (frame), i (6001), n (6002) and t (time in
// seconds) bound. One lives for one host callback; it owns the proxies in
// the link fields.
class C4dParameterSource : public sylvo::ParameterSource {
public:
    C4dParameterSource() = default;
    C4dParameterSource(const C4dParameterSource&) = delete;
    C4dParameterSource& operator=(const C4dParameterSource&) = delete;
    ~C4dParameterSource() override;

    void setObject(c4d::BaseObject* object, c4d::BaseDocument* document);
    void setContainer(c4d::BaseContainer* container, c4d::BaseDocument* document);
    c4d::BaseContainer* getContainer() const { return container_; }

    bool setString(int64_t id, const std::string& value) override;
    bool setReal(int64_t id, double value) override;
    bool setInt(int64_t id, int32_t value) override;
    bool setVector(int64_t id, const sylvo::Vector& value) override;
    bool setMatrix(int64_t id, const sylvo::Matrix4& value) override;
    // Stores a copy as curve custom data; false also when the curve type is
    // not registered.
    bool setCurve(int64_t id, const sylvo::CurveParam& value) override;
    bool setBool(int64_t id, bool value) override;
    // Stores nothing: the links are the fields below.
    bool setLink(int64_t id, sylvo::ObjectProxy* value) override;

    std::string getString(int64_t id, bool* found = nullptr) override;
    double getReal(int64_t id, bool* found = nullptr) override;
    int32_t getInt(int64_t id, bool* found = nullptr) override;
    sylvo::Vector getVector(int64_t id, bool* found = nullptr) override;
    sylvo::Matrix4 getMatrix(int64_t id, bool* found = nullptr) override;
    // The host's stored curve itself, with its variables bound; null
    // without a document.
    sylvo::CurveParam* getCurve(int64_t id, bool* found = nullptr) override;
    // An absent bool reads true.
    bool getBool(int64_t id, bool* found = nullptr) override;
    sylvo::ObjectProxy* getLink(int64_t id, bool* found = nullptr) override;

    // Owned: deleted with the source.
    sylvo::ObjectProxy* geometryLink = nullptr;  // 1006
    sylvo::ObjectProxy* pathLink = nullptr;      // 1007
    sylvo::ObjectProxy* targetLink = nullptr;    // 7002
    sylvo::ObjectProxy* rayTarget = nullptr;     // 1120

private:
    // The stored curve at the id of the container, null when none.
    static sylvo::CurveParam* storedCurve(const c4d::BaseContainer* container, int64_t id);
    void bindVariables(sylvo::CurveParam& curve);

    c4d::BaseContainer* container_ = nullptr;
    c4d::BaseObject* object_ = nullptr;
    c4d::BaseDocument* document_ = nullptr;
};
