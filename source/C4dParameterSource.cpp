/*
 * Answers the engine's parameter requests from a host object or a bare container. setObject or
 * setContainer has to come first. Most ids go straight to the container, but some are answered
 * from elsewhere: the object's name and transform, its data tag, an ancestor, or the linked
 * proxies. Each getter reports through found whether it had a source and returns a default when it
 * had none. Curves take a further step: their variables are set for the current time and instance
 * before they are handed out.
 */
#include "C4dParameterSource.h"

#include <cmath>
#include <set>
#include <vector>

#include "AxisConversion.h"
#include "Branch.h"
#include "CurveDataType.h"
#include "SceneSearch.h"
#include "c4d/Ids.h"

namespace {

// What the host sees of an engine id.
c4d::Long hostId(int64_t id) { return static_cast<c4d::Long>(static_cast<uint32_t>(id)); }

// Lets a getter set the flag and return in one statement; the flag may be null. Where the value is
// a bare nullptr, the caller has to name T, as it cannot be deduced.
template <class T>
T answer(bool* found, bool was, T value) {
    if (found) *found = was;
    return value;
}

constexpr int64_t kName = 1000;
constexpr int64_t kPosition = 1001;
constexpr int64_t kScale = 1002;
constexpr int64_t kRotation = 1003;
constexpr int64_t kTargetLink = 7002;
constexpr int64_t kAncestorGrowth = 1010;
constexpr int64_t kBranchSegments = 8301;
constexpr int64_t kBranchCurveA = 8306;
constexpr int64_t kBranchCurveB = 8309;
// Of the ancestors: the sweep's growth, the Branch's growth and its value
// that 8301 answers.
constexpr c4d::Long kSweepGrowth = 1002;
constexpr c4d::Long kBranchGrowth = 1103;
constexpr c4d::Long kBranchSegmentValue = 1301;
constexpr int64_t kBranchCurveOffset = 7000;

// These three belong to the instance, so getReal takes them from the data tag and not from the
// container.
bool isInstanceReal(int64_t id) {
    return id == sylvo::ParamId::Growth || id == sylvo::ParamId::Thickness || id == sylvo::ParamId::Density;
}

// A grandparent of another type counts as none, so callers need only test for null.
c4d::BaseObject* branchGrandparent(c4d::BaseObject* object) {
    c4d::BaseObject* g = grandparent(object);
    return g && g->GetType() == BranchObject::ID ? g : nullptr;
}

}  // namespace

C4dParameterSource::~C4dParameterSource() {
    // The source owns the proxies in these four links, so whoever sets one hands it over and must
    // not delete it.
    for (sylvo::ObjectProxy** link : {&geometryLink, &pathLink, &targetLink, &rayTarget}) {
        delete *link;
        *link = nullptr;
    }
}

// The object and its container are borrowed and must outlive their use here. A null object clears
// the container too, after which the numeric setters answer false.
void C4dParameterSource::setObject(c4d::BaseObject* object, c4d::BaseDocument* document) {
    object_ = object;
    document_ = document;
    container_ = object ? object->GetDataInstance() : nullptr;
}

void C4dParameterSource::setContainer(c4d::BaseContainer* container, c4d::BaseDocument* document) {
    container_ = container;
    document_ = document;
    // Without an object, the name, vectors, matrices and links are reported as not found, and the
    // instance values fall back to 1.
    object_ = nullptr;
}

bool C4dParameterSource::setString(int64_t, const std::string&) { return true; }

bool C4dParameterSource::setReal(int64_t id, double value) {
    if (!container_) return false;
    // hostId keeps the low 32 bits, so ids that differ only above them name the same entry.
    container_->SetReal(hostId(id), value);
    return true;
}

bool C4dParameterSource::setInt(int64_t id, int32_t value) {
    if (!container_) return false;
    container_->SetLong(hostId(id), value);
    return true;
}

bool C4dParameterSource::setVector(int64_t, const sylvo::Vector&) { return container_ != nullptr; }

bool C4dParameterSource::setMatrix(int64_t, const sylvo::Matrix4&) { return container_ != nullptr; }

bool C4dParameterSource::setCurve(int64_t id, const sylvo::CurveParam& value) {
    if (!container_) return false;
    c4d::GeData data;
    if (!data.SetCustomDataType(CurveDataTypeClass::ID, CurveData(value))) return false;
    // The container stores a copy of its own, which can fail as well.
    container_->SetData(hostId(id), data);
    return container_->GetCustomDataType(hostId(id), CurveDataTypeClass::ID) != nullptr;
}

bool C4dParameterSource::setBool(int64_t id, bool value) {
    if (!container_) return false;
    container_->SetBool(hostId(id), value);
    return true;
}

bool C4dParameterSource::setLink(int64_t, sylvo::ObjectProxy*) { return true; }

std::string C4dParameterSource::getString(int64_t id, bool* found) {
    if (id != kName || !object_) return answer(found, false, std::string());
    // Encoding 1 into 1024 bytes: a longer name is cut at 1023.
    char buffer[1024];
    // UTF-8 here, while C4dObjectProxy::getName uses the 8-bit encoding, so a name with accents
    // can differ in bytes between the two.
    object_->GetName().GetCString(buffer, sizeof buffer, c4d::STRINGENCODING_UTF8);
    return answer(found, true, std::string(buffer));
}

double C4dParameterSource::getReal(int64_t id, bool* found) {
    if (id == kAncestorGrowth) {
        c4d::BaseObject* a = object_ ? findBranchOrSweepAncestor(object_, 3) : nullptr;
        if (!a) return answer(found, false, 1.0);
        // The two kinds of ancestor keep their growth under different ids: 1002 for a sweep, 1103
        // for a Branch. Without such an ancestor the answer is 1.0, not found.
        const c4d::Long growth = a->GetType() == c4d::Osweep ? kSweepGrowth : kBranchGrowth;
        return answer(found, true, a->GetDataInstance()->GetReal(growth, 1.0));
    }
    if (isInstanceReal(id)) {
        c4d::BaseTag* tag = object_ ? findDataTag(object_) : nullptr;
        c4d::BaseContainer* data = tag ? tag->GetDataInstance() : nullptr;
        // Counts as found even without a tag: an object that is no instance gets the neutral 1.0.
        return answer(found, true, data ? data->GetReal(hostId(id), 1.0) : 1.0);
    }
    if (id == kBranchSegments) {
        c4d::BaseObject* branch = branchGrandparent(object_);
        // The 10.0 is for an object without a Branch as grandparent. A Branch that lacks the value
        // gives 0.0, reported as found.
        if (!branch) return answer(found, false, 10.0);
        return answer(found, true, branch->GetDataInstance()->GetReal(kBranchSegmentValue, 0.0));
    }
    if (!container_) return answer(found, false, 0.0);
    // Found means that a container is bound, not that it holds the id: a missing entry reads as
    // 0.0 and still counts as found.
    return answer(found, true, container_->GetReal(hostId(id), 0.0));
}

int32_t C4dParameterSource::getInt(int64_t id, bool* found) {
    if (id == sylvo::ParamId::InstanceIndex || id == sylvo::ParamId::InstanceCount) {
        c4d::BaseTag* tag = object_ ? findDataTag(object_) : nullptr;
        c4d::BaseContainer* data = tag ? tag->GetDataInstance() : nullptr;
        // Without a tag both index and count are 1, as for a single copy; a tag that lacks the
        // entry gives 0.
        return answer(found, true, data ? data->GetLong(hostId(id), 0) : 1);
    }
    if (!container_) return answer(found, false, 0);
    return answer(found, true, container_->GetLong(hostId(id), 0));
}

sylvo::Vector C4dParameterSource::getVector(int64_t id, bool* found) {
    if (!object_ || (id != kPosition && id != kScale && id != kRotation)) return answer(found, false, sylvo::Vector());
    // Values relative to the parent, with x, y and z in the host's order; unlike in getMatrix, no
    // axes are converted.
    const c4d::Vector v = id == kPosition ? object_->GetRelPos() : id == kScale ? object_->GetRelScale() : object_->GetRelRot();
    return answer(found, true, sylvo::Vector(v.x, v.y, v.z));
}

// 1004 composes the matrices up to the scene's root, taking at each step the
// generator whose cache holds the object before its parent.
sylvo::Matrix4 C4dParameterSource::getMatrix(int64_t id, bool* found) {
    if (!object_ || (id != sylvo::ParamId::GlobalMatrix && id != sylvo::ParamId::LocalMatrix)) {
        return answer(found, false, sylvo::Matrix4::identity());
    }
    c4d::Matrix m = object_->GetMl();
    if (id == sylvo::ParamId::GlobalMatrix) {
        auto above = [](c4d::BaseObject* o) { return o->GetCacheParent() ? o->GetCacheParent() : o->GetUp(); };
        // The parent's matrix goes on the left, so the object's own transform applies first.
        // Without rotation or scale, an offset of 10 under a parent at 100 ends at 110. The
        // conversion to engine axes is done once, on the finished product.
        for (c4d::BaseObject* p = above(object_); p; p = above(p)) m = p->GetMl() * m;
    }
    return answer(found, true, toEngineMatrix(m));
}

sylvo::CurveParam* C4dParameterSource::storedCurve(const c4d::BaseContainer* container, int64_t id) {
    if (!container) return nullptr;
    // The curve is the container's own, not a copy: the caller must not delete it, nor keep it
    // past a change to that entry.
    return static_cast<CurveData*>(container->GetCustomDataType(hostId(id), CurveDataTypeClass::ID));
}

sylvo::CurveParam* C4dParameterSource::getCurve(int64_t id, bool* found) {
    // bindVariables reads time and frame rate from the document, so without one no curve is given
    // out.
    if (!document_) return answer<sylvo::CurveParam*>(found, false, nullptr);
    sylvo::CurveParam* curve = nullptr;
    if (id == kBranchCurveA || id == kBranchCurveB) {
        c4d::BaseObject* branch = branchGrandparent(object_);
        // Taking off 7000 gives the id in the Branch's container: 8306 reads 1306, and 8309 reads
        // 1309, the node screw curve.
        curve = branch ? storedCurve(branch->GetDataInstance(), id - kBranchCurveOffset) : nullptr;
    } else {
        curve = storedCurve(container_, id);
    }
    // Done on each fetch and on the stored curve itself, so the values are those of the moment it
    // was last asked for.
    if (curve) bindVariables(*curve);
    return answer(found, curve != nullptr, curve);
}

// f is the current frame: floor(numerator * fps) / floor(denominator),
// truncated, on doubles; 0 when floor(denominator) is 0, as t is when the
// denominator is.
void C4dParameterSource::bindVariables(sylvo::CurveParam& curve) {
    std::set<char> letters;
    curve.getVariables(letters);
    sylvo::VariableMap variables;
    const c4d::BaseTime time = document_->GetTime();
    const double numerator = time.GetNumerator();
    const double denominator = time.GetDenominator();
    // Only the letters the curve uses are worked out; one that is not known here is left out of
    // the map.
    for (char letter : letters) {
        switch (letter) {
            case 'f': {
                const double frames = std::floor(denominator);
                // A time of 7/4 at 30 frames per second gives floor(210) / 4 = 52.5, so frame 52;
                // t is then 1.75 seconds.
                variables[letter] =
                    frames == 0.0 ? 0.0 : std::trunc(std::floor(numerator * document_->GetFps()) / frames);
                break;
            }
            // Passes through getInt, so a curve on an object without a data tag sees i = 1 and n =
            // 1.
            case 'i': variables[letter] = getInt(sylvo::ParamId::InstanceIndex); break;
            case 'n': variables[letter] = getInt(sylvo::ParamId::InstanceCount); break;
            case 't': variables[letter] = denominator == 0.0 ? 0.0 : numerator / denominator; break;
            default: break;
        }
    }
    curve.setVariables(variables);
}

bool C4dParameterSource::getBool(int64_t id, bool* found) {
    if (!container_) return answer(found, false, false);
    // A missing entry reads as true, unlike the numbers, which read as 0; only a missing container
    // gives false.
    return answer(found, true, container_->GetBool(hostId(id), true));
}

sylvo::ObjectProxy* C4dParameterSource::getLink(int64_t id, bool* found) {
    sylvo::ObjectProxy* link = nullptr;
    switch (id) {
        case sylvo::ParamId::GeometryLink: link = geometryLink; break;
        case sylvo::ParamId::PathLink: link = pathLink; break;
        case kTargetLink: link = targetLink; break;
        case sylvo::ParamId::RayTarget: link = rayTarget; break;
        default: return answer<sylvo::ObjectProxy*>(found, false, nullptr);
    }
    // With an object bound, a known id counts as found even when its link is empty, so the caller
    // has to test the pointer as well. The proxy stays owned by this source.
    return answer(found, object_ != nullptr, object_ ? link : nullptr);
}
