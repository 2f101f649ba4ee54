/*
 * Puts a generator's child at the Links of component outputs, either as separate objects or baked
 * into one polygon result. Both ways go through eachLink, which picks the outputs, advances the
 * progress and watches for a break, while a lambda does the work for one Link. Separate placement
 * grows a chain of clones that result ends up owning; merging moves one clone from Link to Link,
 * converts it at each stop and frees it at the end.
 */
#include "CopyPlacement.h"

#include "AxisConversion.h"
#include "Main.h"
#include "SylvoTag.h"
#include "c4d/General.h"
#include "c4d/ModelingCommand.h"
#include "c4d/Ids.h"
#include "foundation/ParameterSource.h"

namespace {

// Plug-in ids by which markHierarchy recognises the modifier children it descends into.
constexpr c4d::Long kCurvatureSpline = 1011291;
constexpr c4d::Long kTropism = 1011500;
constexpr c4d::Long kDeviation = 1015132;

// Type 6 serves role 2, as 6 & 2 is 2; type 4 does not, as 4 & 2 is 0. Role 0 matches no output.
bool serves(const sylvo::ComponentOutput& output, int32_t role) { return (output.type & role) != 0; }

// Without a statusProgress this does nothing, so placement also runs with no progress shown.
void step() {
    if (statusProgress) statusProgress->step();
}

// The instance values of the Link; 6002 is the number of Links of the
// output being placed.
void writeInstanceValues(c4d::BaseTag* tag, const sylvo::Link& link, int32_t links) {
    // This is the tag's live container, so the values count without being set back.
    c4d::BaseContainer* bc = tag->GetDataInstance();
    bc->SetReal(static_cast<c4d::Long>(sylvo::ParamId::Growth), link.growth);
    bc->SetReal(static_cast<c4d::Long>(sylvo::ParamId::Thickness), link.thickness);
    bc->SetReal(static_cast<c4d::Long>(sylvo::ParamId::Density), link.density);
    bc->SetLong(static_cast<c4d::Long>(sylvo::ParamId::InstanceIndex), link.index);
    bc->SetLong(static_cast<c4d::Long>(sylvo::ParamId::InstanceCount), links);
}

int32_t linkCount(const sylvo::ComponentOutput& output) {
    return output.links.size() > 0x7fffffffu ? 0x7fffffff : static_cast<int32_t>(output.links.size());
}

bool breakRequested(c4d::BaseThread* thread) { return thread && thread->TestBreak(); }

// Placed lets eachLink test for a break, Skipped goes straight to the next Link, and Stop ends the
// walk over all outputs.
enum class Visit { Placed, Skipped, Stop };

// Walks the Links of the outputs that serve the role: a progress step for
// each, fn for each that places a copy; after a placed one, a break request
// ends the output.
template <class Fn>
void eachLink(const std::vector<sylvo::ComponentOutput>& outputs, int32_t role, c4d::BaseThread* thread, Fn fn) {
    for (const sylvo::ComponentOutput& output : outputs) {
        if (!serves(output, role)) continue;
        const int32_t links = linkCount(output);
        for (const sylvo::Link& link : output.links) {
            // Stepping before the test keeps the total equal to placementSteps: ten Links of which
            // four place a copy still take ten steps.
            step();
            if (!sylvo::linkPlacesCopy(link)) continue;
            const Visit v = fn(link, links);
            if (v == Visit::Stop) return;
            // Leaves the inner loop only, so the walk goes on with the next output.
            if (v == Visit::Placed && breakRequested(thread)) break;
        }
    }
}

}  // namespace

int32_t placementSteps(const std::vector<sylvo::ComponentOutput>& outputs, int32_t role) {
    // Summed in 64 bits so that the total cannot wrap before it is capped.
    int64_t steps = 0;
    for (const sylvo::ComponentOutput& o : outputs) {
        if (serves(o, role)) steps += static_cast<int64_t>(o.links.size());
    }
    return steps > 0x7fffffff ? 0x7fffffff : static_cast<int32_t>(steps);
}

void markHierarchy(c4d::BaseObject* object) {
    if (!object) return;
    object->SetDirty(c4d::DIRTYFLAGS_MATRIX | c4d::DIRTYFLAGS_DATA);
    object->Message(c4d::MSG_UPDATE);
    for (c4d::BaseObject* c = object->GetDown(); c; c = c->GetNext()) {
        const bool modifier =
            c->IsInstanceOf(kCurvatureSpline) || c->IsInstanceOf(kTropism) || c->IsInstanceOf(kDeviation);
        // Descent follows modifiers only: one that sits below any other kind of child is not
        // reached.
        if (modifier && !c->GetTag(SylvoTag::ID)) markHierarchy(c);
    }
}

int32_t placeCopiesAtLinks(const std::vector<sylvo::ComponentOutput>& outputs, int32_t role, c4d::BaseObject* clone,
                           const c4d::Matrix& C, c4d::BaseObject* result, c4d::BaseThread* thread, double scale) {
    if (!result || !clone) return 0;
    // Read before the loop because the first copy is clone itself and gets renamed. Otherwise
    // "Leaf" would become "Leaf.0" and the next copy "Leaf.0.1".
    const std::string base = clone->GetName().Bytes();
    const c4d::Matrix S = c4d::MatrixScale(c4d::Vector(scale, scale, scale));
    int32_t made = 0;
    c4d::BaseObject* previous = nullptr;
    bool previousTagged = false;
    eachLink(outputs, role, thread, [&](const sylvo::Link& link, int32_t links) {
        c4d::BaseObject* copy = clone;
        if (previous) {
            // A clone whose copy fails gives its Link no copy.
            copy = static_cast<c4d::BaseObject*>(previous->GetClone(c4d::COPYFLAGS_0, nullptr));
            // previous stays as it was, so the next Link tries again from the same copy.
            if (!copy) return Visit::Skipped;
            // The previous copy's own tag is not this copy's.
            if (previousTagged) copy->KillTag(SylvoTag::ID, 0);
        }
        copy->SetName((base + "." + c4d::LongToString(link.index).Bytes()).c_str());
        // The scale acts first and so leaves the offset in C alone: with scale 2 and a C that only
        // moves by 10, a point at 1 goes to 2, then 12, not 22.
        copy->SetMl(toHostMatrix(link.transform) * C * S);
        // Cleared for each copy, as a Link without instance data or a failed MakeTag adds no tag.
        previousTagged = false;
        if (link.hasInstanceData) {
            if (c4d::BaseTag* tag = copy->MakeTag(SylvoTag::ID, nullptr)) {
                writeInstanceValues(tag, link, links);
                previousTagged = true;
            } else {
                // Only a warning: the copy is still placed, whereas mergeCopiesAtLinks stops here.
                c4d::GePrint("Sylvo Warning: Data Tag Insertion failed!");
            }
        }
        copy->InsertUnderLast(result);
        markHierarchy(copy);
        previous = copy;
        ++made;
        return Visit::Placed;
    });
    // The first placement always uses clone, so a count of zero means it was never inserted and is
    // still owned here. After that it belongs to result and must not be freed.
    if (!made) c4d::BaseObject::Free(clone);
    return made;
}

c4d::BaseObject* currentStateCopy(c4d::BaseObject* object, c4d::BaseDocument* doc, int32_t flags) {
    if (!object) return nullptr;
    // The command runs on a clone, which leaves the caller's object as it was.
    auto* clone = static_cast<c4d::BaseObject*>(object->GetClone(flags, nullptr));
    if (!clone) return nullptr;
    c4d::BaseObject* answer = nullptr;
    {
        // The inner scope ends data, which points to the clone, before the clone is freed.
        c4d::ModelingCommandData data;
        data.doc = doc;
        data.op = clone;
        if (c4d::SendModelingCommand(c4d::MCOMMAND_CURRENTSTATETOOBJECT, data) && data.result) {
            answer = static_cast<c4d::BaseObject*>(data.result->GetIndex(0));
        }
    }
    clone->Remove();
    c4d::BaseObject::Free(clone);
    return answer;
}

int32_t mergeCopiesAtLinks(c4d::BaseObject* generator, c4d::HierarchyHelp* hh, c4d::BaseObject* result,
                           const std::vector<sylvo::ComponentOutput>& outputs, int32_t role, double scale,
                           c4d::BaseObject* clone, const c4d::Matrix& C, const c4d::Matrix& G,
                           c4d::BaseThread* thread) {
    if (!result || !clone) return 0;
    const c4d::Matrix S = c4d::MatrixScale(c4d::Vector(scale, scale, scale));
    c4d::BaseDocument* doc = hh ? hh->GetDocument() : nullptr;
    int32_t merged = 0;
    eachLink(outputs, role, thread, [&](const sylvo::Link& link, int32_t links) {
        if (link.hasInstanceData) {
            c4d::BaseTag* tag = clone->GetTag(SylvoTag::ID, 0);
            // Made at most once, since later Links find the tag on the same clone and overwrite
            // its values.
            if (!tag) tag = clone->MakeTag(SylvoTag::ID, nullptr);
            if (!tag) {
                c4d::GePrint("Sylvo Error: Data Tag insertion failed!");
                // Ends the walk, but the clone is still freed below and the Links merged so far
                // are counted.
                return Visit::Stop;
            }
            writeInstanceValues(tag, link, links);
        }
        const c4d::Matrix HC = toHostMatrix(link.transform) * C;
        clone->SetMl(HC);
        // Set last, so G * HC is the placement the conversion works with; the merge below gets HC
        // on its own.
        clone->SetMg(G * HC);
        // The same clone serves every Link, so it must be marked again or it could keep the
        // geometry built for the one before.
        markHierarchy(clone);
        c4d::BaseObject* poly = currentStateCopy(clone, doc, 0);
        // The scale enters only here, so the conversion itself runs on the unscaled clone.
        mergeHierarchy(hh, poly, result, {}, generator->GetEditorMode(), HC * S, generator->GetRenderMode());
        // Freed per Link, so only one converted form exists at a time.
        c4d::BaseObject::Free(poly);
        ++merged;
        return Visit::Placed;
    });
    c4d::BaseObject::Free(clone);
    return merged;
}
