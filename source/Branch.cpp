/*
 * Implements the Branch object for the host, with its parameters kept in the object's container.
 * Init writes the first values, and the menu message adds the children and the tag a new object
 * starts with. After that SetDParameter keeps the preset number and the node values in step:
 * choosing a preset writes the values, and editing one of them resets the number to 0.
 * GetDEnabling reads the same container to decide which fields can be edited.
 */
#include "Branch.h"

#include <new>

#include "CurveDataType.h"
#include "CurvePreset.h"
#include "RegisterRow.h"
#include "c4d/BaseObject.h"
#include "c4d/BaseTag.h"
#include "c4d/Ids.h"
#include "c4d/SplineObject.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Branch parameter ids (the component's).
constexpr c4d::Long kNodeGrowth = 1303;
// Flap, elements, screw and mode are the four values applyPreset writes. SetDParameter tests for
// the same four, so a value added to the presets has to be added there too.
constexpr c4d::Long kNodeFlap = 1305;
constexpr c4d::Long kNodeElements = 1308;
constexpr c4d::Long kNodeScrew = 1309;
constexpr c4d::Long kNodeDensity = 1310;
constexpr c4d::Long kNodeMode = 1311;
// The two switches that GetDEnabling reads: node growth and node density can be edited only while
// their switch is on.
constexpr c4d::Long kUseNodeGrowth = 1323;
constexpr c4d::Long kUseNodeDensity = 1330;
constexpr c4d::Long kUnused1005 = 1005;

struct NodePreset {
    double flap;
    double screw;
    bool mode;
};

// Presets 1 to 6: the flap and screw of every node and whether the nodes
// use mode 1.
constexpr NodePreset kPresets[6] = {
    {kPi, 3.883221519818898, false},   {kPi / 2, 3.883221519818898, false}, {kPi, kPi, false},
    {kPi / 2, kPi, false},             {kPi, kPi, true},                    {kPi / 2, kPi, true}};

// When the curve cannot be wrapped, the result is false and the container keeps what it had under
// the id.
bool storeCurve(c4d::BaseContainer& data, c4d::Long id, const sylvo::CurveParam& curve) {
    c4d::GeData value;
    if (!value.SetCustomDataType(CurveDataTypeClass::ID, CurveData(curve))) return false;
    data.SetData(id, value);
    return true;
}

// Writes straight into the container and not through SetDParameter, so storing these four values
// does not reset the preset number.
void applyPreset(c4d::BaseContainer& data, const NodePreset& preset) {
    storeCurve(data, kNodeFlap, makeCurvePreset(c4d::String("id"), -kPi, 2 * kPi, preset.flap, preset.flap));
    storeCurve(data, kNodeScrew, makeCurvePreset(c4d::String("id"), 0.0, 2 * kPi, preset.screw, preset.screw));
    // In presets 5 and 6 the mode is true, which makes GetDEnabling lock the element count, so it
    // stays at this 1 until the mode is turned off.
    data.SetLong(kNodeElements, 1);
    data.SetBool(kNodeMode, preset.mode);
}

// Must run before addPath: each child is appended as the last one, which makes the circle the
// first child and the path the second. Once inserted, the circle belongs to the branch.
bool addProfileCircle(c4d::BaseObject& branch) {
    c4d::BaseObject* circle = c4d::BaseObject::Alloc(c4d::Osplinecircle);
    if (!circle) return false;
    c4d::BaseContainer& data = *circle->GetDataInstance();
    data.SetLong(c4d::PRIM_PLANE, 0);
    data.SetReal(c4d::PRIM_CIRCLE_RADIUS, 20.0);
    data.SetLong(c4d::SPLINEOBJECT_INTERPOLATION, 3);
    // 20 degrees in radians, the angle limit that goes with adaptive interpolation (3).
    data.SetReal(c4d::SPLINEOBJECT_ANGLE, 0.3490658503988659);
    circle->InsertUnderLast(&branch);
    return true;
}

bool addPath(c4d::BaseObject& branch) {
    // Three points in one segment of cubic type, straight up the y axis in steps of 200.
    c4d::SplineObject* path = c4d::SplineObject::Alloc(3, 1);
    if (!path) return false;
    c4d::Vector* points = path->GetPointW();
    if (points) {
        points[0] = c4d::Vector(0.0, 0.0, 0.0);
        points[1] = c4d::Vector(0.0, 200.0, 0.0);
        points[2] = c4d::Vector(0.0, 400.0, 0.0);
    }
    c4d::BaseContainer& data = *path->GetDataInstance();
    data.SetLong(c4d::SPLINEOBJECT_INTERPOLATION, 2);
    data.SetLong(c4d::SPLINEOBJECT_SUB, 9);
    // The points were written directly into the array, so the spline has to be told to refresh
    // what it derives from them.
    path->Message(c4d::MSG_UPDATE);
    path->InsertUnderLast(&branch);
    return true;
}

bool addPhongTag(c4d::BaseObject& branch) {
    // MakeTag attaches the tag to the branch at once, so there is nothing to insert or free here.
    c4d::BaseTag* phong = branch.MakeTag(c4d::Tphong);
    if (!phong) return false;
    c4d::BaseContainer& data = *phong->GetDataInstance();
    data.SetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT, true);
    // 80 degrees in radians.
    data.SetReal(c4d::PHONGTAG_PHONG_ANGLE, 1.3962634015954636);
    data.SetBool(c4d::PHONGTAG_PHONG_USEEDGES, true);
    return true;
}

}  // namespace

c4d::NodeData* BranchObject::Alloc() {
    // This form of new gives null instead of throwing, so a lack of memory reaches the host as a
    // null object.
    auto* object = new (std::nothrow, "BranchObject") BranchObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

// The preset itself is not applied: 1349 reads 1 while the node curves
// keep the component's defaults until the user picks a preset.
c4d::Bool BranchObject::Init(c4d::GeListNode* node) {
    if (!SylvoObjectData::Init(node)) return false;
    c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    // A direct container write does not pass through SetDParameter, which is why applyPreset is
    // not run here.
    data.SetLong(PRESET, 1);
    data.SetLong(kUnused1005, 5);
    return true;
}

c4d::Bool BranchObject::Message(c4d::GeListNode* node, c4d::Long type, void* data) {
    if (type == c4d::MSG_MENUPREPARE) {
        auto& branch = *static_cast<c4d::BaseObject*>(node);
        // The first failure ends the chain and returns before the base class sees the message.
        if (!addProfileCircle(branch) || !addPath(branch) || !addPhongTag(branch)) return false;
    }
    return SylvoObjectData::Message(node, type, data);
}

c4d::Bool BranchObject::GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                                     c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) {
    const c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    switch (id[0].id) {
        case kNodeGrowth: return data.GetBool(kUseNodeGrowth, false);
        case kNodeDensity: return data.GetBool(kUseNodeDensity, false);
        // The element count counts only without mode 1; an unset mode reads as false and leaves
        // the field editable.
        case kNodeElements: return !data.GetBool(kNodeMode, false);
        default: return SylvoObjectData::GetDEnabling(node, id, t_data, flags, itemdesc);
    }
}

c4d::Bool BranchObject::SetDParameter(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& value,
                                      c4d::DESCFLAGS_SET& flags) {
    c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    const c4d::Long which = id[0].id;
    // A change by hand means the values no longer match a preset. The new value itself is stored
    // by the base class call at the end.
    if (which == kNodeFlap || which == kNodeElements || which == kNodeScrew || which == kNodeMode) {
        data.SetLong(PRESET, 0);
    }
    if (which == PRESET) {
        const c4d::Long k = value.GetLong();
        // Number k uses row k - 1: preset 2 takes kPresets[1], flap pi/2 and screw 3.88. For 0 or
        // a number above 6 the node values stay as they are.
        if (k >= 1 && k <= 6) applyPreset(data, kPresets[k - 1]);
        // Preset 4 has always stored its own number and told the host so;
        // the outcome is the same as for the others.
        if (k == 4) {
            data.SetLong(PRESET, 4);
            flags |= c4d::DESCFLAGS_SET_PARAM_SET;
        }
    }
    return SylvoObjectData::SetDParameter(node, id, value, flags);
}

bool RegisterBranchObject() {
    // The flags declare a generator that takes its child objects as input.
    return registerObjectRow(BranchObject::ID, 10000, "#$09", c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT, BranchObject::Alloc, "Obranch", "branch.tif");
}
