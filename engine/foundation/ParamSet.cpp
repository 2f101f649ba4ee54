/*
 * Answers typed parameters by id from two places: fixed fields that the owner assigns directly,
 * and one map per type for the other ids. Getters with fixed fields switch on the id first and
 * fall back to the map. The matching setters refuse those same ids, so no map holds a value that a
 * field would hide. Strings, vectors, curves and bools have no fixed ids and go straight to their
 * maps.
 */
#include "foundation/ParamSet.h"

#include <type_traits>

namespace sylvo {

namespace {

// These ids must match the cases in getReal. One missing here would let setReal accept a value
// that getReal never returns. The int and link tests pair with their getters in the same way.
bool isFixedReal(int64_t id) {
    return id == ParamId::Growth || id == ParamId::Thickness || id == ParamId::Density;
}

bool isFixedInt(int64_t id) { return id == ParamId::InstanceIndex || id == ParamId::InstanceCount; }

bool isFixedLink(int64_t id) {
    return id == ParamId::GeometryLink || id == ParamId::PathLink || id == ParamId::RayTarget;
}

// type_identity_t keeps neutral out of deduction, so T comes from the map alone; that lets getLink
// pass a plain nullptr.
template <class T>
T lookup(const SortedIdMap<T>& map, int64_t id, bool* found, std::type_identity_t<T> neutral) {
    const T* value = map.find(id);
    // Tests for the entry, not its value, so a stored 0 or false still counts as found.
    if (found) *found = value != nullptr;
    return value ? *value : neutral;
}

// Reports found even while the field still has its default, such as a growth of 1.0.
template <class Value>
Value fixed(const Value& field, bool* found) {
    if (found) *found = true;
    return field;
}

}  // namespace

bool ParamSet::setString(int64_t id, const std::string& value) {
    strings_.set(id, value);
    return true;
}

bool ParamSet::setReal(int64_t id, double value) {
    if (isFixedReal(id)) return false;
    reals_.set(id, value);
    return true;
}

bool ParamSet::setInt(int64_t id, int32_t value) {
    if (isFixedInt(id)) return false;
    ints_.set(id, value);
    return true;
}

bool ParamSet::setVector(int64_t id, const Vector& value) {
    vectors_.set(id, value);
    return true;
}

bool ParamSet::setMatrix(int64_t, const Matrix4&) { return false; }

bool ParamSet::setCurve(int64_t id, const CurveParam& value) {
    const auto it = curves_.find(id);
    if (it != curves_.end()) {
        it->second = value;
    } else {
        curves_.emplace(id, value);
    }
    return true;
}

bool ParamSet::setBool(int64_t id, bool value) {
    bools_.set(id, value);
    return true;
}

bool ParamSet::setLink(int64_t id, ObjectProxy* value) {
    if (isFixedLink(id)) return false;
    links_.set(id, value);
    return true;
}

std::string ParamSet::getString(int64_t id, bool* found) { return lookup(strings_, id, found, std::string()); }

double ParamSet::getReal(int64_t id, bool* found) {
    switch (id) {
        case ParamId::Growth: return fixed(growth, found);
        case ParamId::Thickness: return fixed(thickness, found);
        case ParamId::Density: return fixed(density, found);
        default: return lookup(reals_, id, found, 0.0);
    }
}

int32_t ParamSet::getInt(int64_t id, bool* found) {
    switch (id) {
        case ParamId::InstanceIndex: return fixed(instanceIndex, found);
        case ParamId::InstanceCount: return fixed(instanceCount, found);
        default: return lookup(ints_, id, found, 0);
    }
}

Vector ParamSet::getVector(int64_t id, bool* found) { return lookup(vectors_, id, found, Vector()); }

Matrix4 ParamSet::getMatrix(int64_t id, bool* found) {
    switch (id) {
        case ParamId::GlobalMatrix: return fixed(globalMatrix, found);
        case ParamId::LocalMatrix: return fixed(localMatrix, found);
        default:
            if (found) *found = false;
            return Matrix4();
    }
}

// Points at the stored curve itself, so changes made through it alter the set.
CurveParam* ParamSet::getCurve(int64_t id, bool* found) {
    const auto it = curves_.find(id);
    if (found) *found = it != curves_.end();
    return it != curves_.end() ? &it->second : nullptr;
}

bool ParamSet::getBool(int64_t id, bool* found) { return lookup(bools_, id, found, false); }

ObjectProxy* ParamSet::getLink(int64_t id, bool* found) {
    switch (id) {
        case ParamId::GeometryLink: return fixed(geometryLink, found);
        case ParamId::PathLink: return fixed(pathLink, found);
        case ParamId::RayTarget: return fixed(rayTarget, found);
        default: return lookup(links_, id, found, nullptr);
    }
}

// Ends the life of the stored curves, so pointers from getCurve must not be used afterwards. Links
// are only forgotten; their proxies are not deleted.
void ParamSet::clear() {
    strings_.clear();
    reals_.clear();
    ints_.clear();
    vectors_.clear();
    curves_.clear();
    bools_.clear();
    links_.clear();
}

}  // namespace sylvo
