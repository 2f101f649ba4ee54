// The scene builder's registry, its objects and their placement in the
// document, and its console and document settings.
#include "C4dSceneBuilder.h"

#include <unordered_set>

#include "AxisConversion.h"
#include "HostText.h"
#include "c4d/General.h"
#include "foundation/DecimalText.h"

std::string uniqueObjectName(const std::string& base, const SceneObjects& objects) {
    // The counter is dropped afterwards, so each call searches from 1: with "leaf" and "leaf1"
    // taken, the answer is "leaf2".
    uint64_t next = 1;
    return uniqueObjectName(base, objects, next);
}

std::string uniqueObjectName(const std::string& base, const SceneObjects& objects, uint64_t& next) {
    if (!objects.count(base)) return base;
    // A fresh nextNumber_ entry is 0 and is raised to 1 here. Registering "leaf" three times gives
    // "leaf" with next still 0, then "leaf1" with next 2, then "leaf2" with next 3.
    for (next = next < 1 ? 1 : next;; ++next) {
        std::string name = base + std::to_string(next);
        if (!objects.count(name)) {
            ++next;
            return name;
        }
    }
}

C4dSceneBuilder::C4dSceneBuilder(c4d::BaseDocument* document, c4d::BaseContainer* settings,
                                 const c4d::Filename& sceneFile, uint32_t sceneFilter)
    : document_(document), settings_(settings), sceneFile_(sceneFile), sceneFilter_(sceneFilter) {}

// Every object the builder made is in one tree whose root the builder made
// too: insertUnder only places under its own objects or at the top level.
// So the roots without a document are the free-standing trees.
C4dSceneBuilder::~C4dSceneBuilder() {
    std::vector<c4d::BaseObject*> roots;
    for (const c4d::GeData& link : made_) {
        auto* object = static_cast<c4d::BaseObject*>(link.GetLink(nullptr));
        // An object with a parent is left out because freeing its root takes it along; one in the
        // document belongs to the document.
        if (object && !object->GetUp() && !object->GetDocument()) roots.push_back(object);
    }
    for (c4d::BaseObject* root : roots) c4d::BaseObject::Free(root);
    for (c4d::LineObject* line : lines_) c4d::LineObject::Free(line);
}

c4d::BaseObject* C4dSceneBuilder::find(const std::string& name) const {
    const auto it = objectsByName_.find(name);
    return it == objectsByName_.end() ? nullptr : it->second;
}

std::string C4dSceneBuilder::registerObject(const std::string& name, c4d::BaseObject* object) {
    object->SetName(hostText(name));
    // This key, not the host object's name, is what find and insertUnder look up, so callers must
    // keep the name returned.
    std::string unique = uniqueObjectName(name, objectsByName_, nextNumber_[name]);
    objectsByName_[unique] = object;
    c4d::GeData link;
    link.SetBaseList2D(object);
    made_.push_back(link);
    return unique;
}

std::string C4dSceneBuilder::discard(c4d::BaseObject* object) {
    c4d::BaseObject::Free(object);
    return std::string();
}

c4d::BaseObject* C4dSceneBuilder::makeObject(c4d::Long type, const sylvo::ComponentInfo& info) {
    if (!document_) return nullptr;
    c4d::BaseObject* object = c4d::BaseObject::Alloc(type);
    if (!object) return nullptr;
    const c4d::Long mode = info.hidden ? c4d::MODE_OFF : c4d::MODE_UNDEF;
    object->SetEditorMode(mode);
    object->SetRenderMode(mode);
    object->SetName(hostText(info.name));
    object->SetMl(toHostMatrix(info.transform));
    // The full range 0 to 1 needs no display tag. If the tag or the Phong tag cannot be made, the
    // object is freed, so the caller gets a complete object or null.
    if (info.existenceLow != 0.0 || info.existenceHigh != 1.0) {
        c4d::BaseTag* display = object->MakeTag(c4d::Tdisplay);
        if (!display) {
            discard(object);
            return nullptr;
        }
        c4d::BaseContainer visibility;
        visibility.SetBool(c4d::DISPLAYTAG_AFFECT_VISIBILITY, true);
        display->SetData(visibility, true);
    }
    if (info.smooth && !object->SetPhong(true, false, C4dSceneBuilder::PHONG_ANGLE)) {
        discard(object);
        return nullptr;
    }
    return object;
}

c4d::BaseObject* C4dSceneBuilder::createObject(c4d::Long type, const sylvo::ComponentInfo& info,
                                               std::string& uniqueName) {
    c4d::BaseObject* object = makeObject(type, info);
    // On failure uniqueName is left as it was, which is why createNull answers an empty string.
    if (object) uniqueName = registerObject(info.name, object);
    return object;
}

std::string C4dSceneBuilder::createNull(const sylvo::ComponentInfo& info) {
    std::string name;
    createObject(c4d::Onull, info, name);
    return name;
}

c4d::BaseObject* C4dSceneBuilder::makeInstance(c4d::BaseObject* target) {
    c4d::BaseObject* instance = c4d::BaseObject::Alloc(c4d::Oinstance);
    if (!instance) return nullptr;
    instance->GetDataInstance()->SetLink(c4d::INSTANCEOBJECT_LINK, target);
    instance->SetName(target->GetName() + c4d::String("_Instance"));
    // The target's local matrix is copied, so the Instance sits relative to its own parent as the
    // target does to its parent.
    instance->SetMl(target->GetMl());
    instance->SetRenderMode(target->GetRenderMode());
    instance->SetEditorMode(target->GetEditorMode());
    c4d::GeData link;
    link.SetBaseList2D(instance);
    // An Instance gets no name in the registry, so find never answers one; this link is what lets
    // the destructor free it if it stays unplaced.
    made_.push_back(link);
    // reaches follows these entries, so an Instance left out here could close a cycle unnoticed.
    instancesOf_[target].push_back(instance);
    return instance;
}

// The nodes from which parent is reached are its ancestors and, through
// the links, the Instances of any of them with their own ancestors.
bool C4dSceneBuilder::reaches(c4d::BaseObject* object, c4d::BaseObject* parent) const {
    std::vector<c4d::BaseObject*> pending{parent};
    std::unordered_set<c4d::BaseObject*> seen;
    while (!pending.empty()) {
        c4d::BaseObject* node = pending.back();
        pending.pop_back();
        // Climbing stops at a node already seen, as everything above it has been walked; this also
        // bounds the search. For example, with an Instance of A under B, a request to put B under
        // A starts at A, goes on to that Instance, climbs to B and is refused.
        for (; node && seen.insert(node).second; node = node->GetUp()) {
            if (node == object) return true;
            const auto it = instancesOf_.find(node);
            if (it != instancesOf_.end()) pending.insert(pending.end(), it->second.begin(), it->second.end());
        }
    }
    return false;
}

bool C4dSceneBuilder::insertUnder(const std::string& name, const std::string& parent) {
    c4d::BaseObject* object = find(name);
    if (!object) return false;
    c4d::BaseObject* parentObject = nullptr;
    if (!parent.empty()) {
        parentObject = find(parent);
        if (!parentObject) return false;
    } else if (!document_) {
        return false;
    }
    // An Instance of target under parent reaches target, so the test is the
    // same for both.
    if (parentObject && reaches(object, parentObject)) return false;
    // Placed before by this call, or by a generator as its role child.
    const bool placed = insertedNames_.count(name) || object->GetUp() || object->GetDocument();
    // The first placement moves the object itself and later ones add Instances, so an object under
    // two parents is real under the first and linked under the second.
    c4d::BaseObject* placing = placed ? makeInstance(object) : object;
    if (!placing) return false;
    if (parentObject) {
        placing->InsertUnderLast(parentObject);
    } else {
        document_->InsertObject(placing, nullptr, nullptr, true);
    }
    insertedNames_.insert(name);
    return true;
}

bool C4dSceneBuilder::setBackground(const float* rgb) {
    // rgb must point at three floats, as the loop reads exactly that many.
    if (!document_ || !rgb) return false;
    std::string line = "Background : (";
    for (int i = 0; i < 3; ++i) {
        if (i) line += ", ";
        sylvo::appendShortDecimal(line, static_cast<double>(rgb[i]));
    }
    line += ")";
    c4d::GePrint(hostText(line));
    return true;
}

bool C4dSceneBuilder::setFrames(int frames) {
    if (!document_) return false;
    const c4d::Real fps = document_->GetFps();
    // Written as a negated comparison so that NaN is refused too, before fps is used as the
    // divisor.
    if (!(fps > 0.0)) return false;
    document_->SetMinTime(c4d::BaseTime(0.0, 1.0));
    // At 25 frames per second, 100 frames end at 4 seconds; Quantize puts the time on a whole
    // frame.
    document_->SetMaxTime(c4d::BaseTime(frames / fps).Quantize(fps));
    return true;
}
