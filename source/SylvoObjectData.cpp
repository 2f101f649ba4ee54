/*
 * Builds a generator's geometry, reshapes line objects for a modifier and writes a new object's
 * defaults. Parameters reach the component through a C4dParameterSource, which also carries
 * proxies for linked objects and child splines. A generation request sorts the children by role,
 * returns the cache if nothing changed, and otherwise evaluates the component into a mesh and
 * places copies of the remaining children at the links it reports. Child clones belong to the
 * request until they are placed, line objects to the host.
 */
#include "SylvoObjectData.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "C4dObjectProxy.h"
#include "C4dParameterSource.h"
#include "C4dPolygonMesh.h"
#include "C4dSpline.h"
#include "AxisConversion.h"
#include "CopyPlacement.h"
#include "Main.h"
#include "c4d/BaseDocument.h"
#include "c4d/HierarchyHelp.h"
#include "c4d/Ids.h"
#include "c4d/LineObject.h"
#include "c4d/SplineObject.h"
#include "foundation/PolygonStream.h"

namespace {

// On, the copies go through placeCopiesAtLinks; off, through mergeCopiesAtLinks.
constexpr c4d::Long kSeparateCopies = 1115;
constexpr c4d::Long kRayTarget = 1120;
constexpr c4d::Long kModifierTarget = 7002;
constexpr c4d::Long kBranch = 1009761;
constexpr double kPi = 3.14159265358979323846;

// What one generation request keeps per child.
struct Input {
    c4d::BaseObject* child = nullptr;
    c4d::BaseObject* clone = nullptr;  // a line object (the host's) or a hierarchy clone (the request's)
    bool line = false;
    c4d::Matrix matrix;
    // The component's code for this child, tested as bits; at 0, which also stands for a missing
    // code, the child is not copied.
    int32_t role = 0;

    bool spline() const { return (child->GetInfo() & c4d::OBJECT_ISSPLINE) != 0; }
    // Only a spline child can feed the component as a line: role 1 as its geometry, role 2 as its
    // path.
    bool readAsLine() const { return spline() && (role == 1 || role == 2); }
    void fetchLine(c4d::BaseObject* op, c4d::HierarchyHelp* hh, c4d::Bool* dirty) {
        clone = op->GetVirtualLineObject(child, hh, child->GetMl(), false, false, &matrix, dirty);
        line = true;
    }
    void fetchClone(c4d::BaseObject* op, c4d::HierarchyHelp* hh) {
        // Releasing first lets an input change from a line to a clone: the flag goes back to
        // false, so a later release frees the new clone.
        release();
        clone = op->GetHierarchyClone(hh, child, c4d::HIERARCHYCLONEFLAGS_ASIS, nullptr, nullptr);
    }
    // Frees a clone of the request's; a line object stays the host's.
    void release() {
        if (!line) c4d::BaseObject::Free(clone);
        clone = nullptr;
        line = false;
    }
};

// A role-1 child is copied only when the component does not read its
// geometry; role 0 and 2 children never are.
bool copied(const Input& in, bool used, int32_t produced) {
    if (in.role == 0 || in.role == 2 || (in.role == 1 && used)) return false;
    // The role must share a bit with what was produced: role 4 is copied when `produced` is 6, but
    // not when it is 3.
    return (in.role & produced) != 0;
}

void progressBegin(const c4d::String& name, int32_t total) {
    if (statusProgress) statusProgress->begin(name, total);
}

void progressEnd() {
    if (statusProgress) statusProgress->end();
}

// The generator's name, without its Phong tag, with copies of its tags.
void dressLike(c4d::BaseObject* op, c4d::BaseObject* result) {
    result->SetName(op->GetName());
    // Killed before the copying, so that a Phong tag arriving with the generator's own tags is not
    // removed again.
    result->KillTag(c4d::Tphong, 0);
    op->CopyTagsTo(result, 1, 0, 0, nullptr);
}

sylvo::ObjectProxy* lineProxy(c4d::BaseObject* line, const c4d::Matrix& m) {
    return new (std::nothrow, "C4dObjectProxy") C4dObjectProxy(line, &m);
}

// The source a new object's defaults are written through. The components
// write their defaults without looking at each setter's answer, so the
// source itself remembers a default that did not get into the container
// (a curve whose copy could not be made).
class DefaultsSource : public C4dParameterSource {
public:
    bool allWritten() const { return allWritten_; }

    bool setString(int64_t id, const std::string& v) override { return noted(C4dParameterSource::setString(id, v)); }
    bool setReal(int64_t id, double v) override { return noted(C4dParameterSource::setReal(id, v)); }
    bool setInt(int64_t id, int32_t v) override { return noted(C4dParameterSource::setInt(id, v)); }
    bool setVector(int64_t id, const sylvo::Vector& v) override { return noted(C4dParameterSource::setVector(id, v)); }
    bool setMatrix(int64_t id, const sylvo::Matrix4& v) override { return noted(C4dParameterSource::setMatrix(id, v)); }
    bool setCurve(int64_t id, const sylvo::CurveParam& v) override { return noted(C4dParameterSource::setCurve(id, v)); }
    bool setBool(int64_t id, bool v) override { return noted(C4dParameterSource::setBool(id, v)); }

private:
    bool noted(bool written) {
        // Once false this stays false, whatever later defaults succeed; the setter's own answer is
        // still passed on unchanged.
        allWritten_ = allWritten_ && written;
        return written;
    }

    bool allWritten_ = true;
};

}  // namespace

// False when a default could not be written: the host then frees the node
// instead of handing out an object with defaults missing.
c4d::Bool SylvoObjectData::Init(c4d::GeListNode* node) {
    auto* op = static_cast<c4d::BaseObject*>(node);
    op->GetDataInstance()->SetBool(kSeparateCopies, false);
    DefaultsSource params;
    params.setObject(op, nullptr);
    const bool answered = initParams(&params, 100.0);
    return answered && params.allWritten();
}

c4d::SplineObject* SylvoObjectData::GetContour(c4d::BaseObject* op, c4d::BaseDocument* doc, c4d::Real lod,
                                               c4d::BaseThread* thread) {
    (void)op, (void)doc, (void)lod, (void)thread;
    return nullptr;
}

// Works in fixed stages: roles, cache test, fetching of lines and clones, links, evaluation,
// placement. The roles come first because they decide which children are read as lines, and the
// links must be set before the component is asked whether it uses them or is evaluated.
c4d::BaseObject* SylvoObjectData::GetVirtualObjects(c4d::BaseObject* op, c4d::HierarchyHelp* hh) {
    c4d::BaseDocument* doc = hh ? hh->GetDocument() : nullptr;
    std::vector<Input> inputs;
    for (c4d::BaseObject* c = op->GetDown(); c; c = c->GetNext()) inputs.push_back(Input{c});
    const auto n = static_cast<uint32_t>(inputs.size());

    C4dParameterSource params;
    params.setObject(op, doc);
    bool linkChanged = false;
    if (auto* linked = static_cast<c4d::BaseObject*>(op->GetDataInstance()->GetLink(kRayTarget, doc, 0))) {
        params.rayTarget = new (std::nothrow, "C4dObjectProxy") C4dObjectProxy(linked, doc);
        // The target need not be a child, so the test of the children can miss a change to it. Its
        // change count is therefore kept in `linkDirty` from one request to the next.
        const auto count = static_cast<c4d::Long>(linked->GetDirty(c4d::DIRTYFLAGS_MATRIX | c4d::DIRTYFLAGS_DATA));
        if (count != linkDirty) {
            linkDirty = count;
            linkChanged = true;
        }
    }

    // Roles: the first n codes the component appends, a missing one 0.
    std::vector<int32_t> roles;
    listOutputTypes(&params, &roles, n);
    for (uint32_t i = 0; i < n && i < roles.size(); ++i) inputs[i].role = roles[i];

    // The cache test; only spline children of role 1 or 2 are dependences,
    // in the test as in the rebuild, so an unchanged generator matches.
    c4d::Bool dirty = op->CheckCache(hh) || op->IsDirty(c4d::DIRTYFLAGS_DATA);
    if (!dirty) {
        op->NewDependenceList();
        for (Input& in : inputs) {
            if (in.spline()) {
                c4d::Matrix m;
                // Every spline child is asked for its line, so that a change shows in `dirty`;
                // only a line the component reads is kept, and the rebuild reuses it.
                c4d::BaseObject* line = op->GetVirtualLineObject(in.child, hh, in.child->GetMl(), false, false, &m, &dirty);
                if (in.readAsLine()) {
                    in.clone = line;
                    in.line = true;
                    in.matrix = m;
                    if (line) op->AddDependence(hh, line);
                }
            } else {
                // Cloned only to learn through `dirty` whether the child changed, then freed at
                // once.
                c4d::BaseObject* unused =
                    op->GetHierarchyClone(hh, in.child, c4d::HIERARCHYCLONEFLAGS_ASIS, &dirty, nullptr);
                c4d::BaseObject::Free(unused);
            }
        }
        // All three must hold. A moved ray target alone is enough to rebuild, even when the
        // children and the dependence list match.
        if (!dirty && op->CompareDependenceList() && !linkChanged) {
            op->TouchDependenceList();
            return op->GetCache(hh);
        }
    }

    // Rebuild: line objects of the path and geometry splines, hierarchy
    // clones of everything else.
    op->NewDependenceList();
    for (Input& in : inputs) {
        if (in.readAsLine()) {
            if (!in.clone) {
                c4d::Bool ignored = false;
                in.fetchLine(op, hh, &ignored);
            }
            if (in.clone) {
                op->AddDependence(hh, in.clone);
                in.clone->Touch();
            }
        } else {
            in.fetchClone(op, hh);
        }
    }

    int32_t mask = 0;
    const bool branch = op->IsInstanceOf(kBranch);
    for (Input& in : inputs) {
        // The union of the roles present, handed to evaluate: children of roles 1, 2 and 4 give 7,
        // and a role of 0 adds nothing.
        mask |= in.role;
        const bool lineClone = in.line && in.clone && in.clone->GetType() == c4d::Oline;
        if (in.role == 1) {
            // The last child of a role wins: each one replaces the link of the one before, and a
            // child without a usable line leaves the link null.
            delete params.geometryLink;
            params.geometryLink = nullptr;
            if (lineClone) {
                // For a Branch the geometry line is turned by -90 degrees about X on top of its
                // own matrix; other generators take it as it is.
                const c4d::Matrix m = branch ? c4d::MatrixRotX(-kPi / 2) * in.matrix : in.matrix;
                params.geometryLink = lineProxy(in.clone, m);
            }
        } else if (in.role == 2) {
            delete params.pathLink;
            params.pathLink = lineClone ? lineProxy(in.clone, in.matrix) : nullptr;
        }
    }

    // Decides the fate of role-1 children: geometry the component reads is not copied as well.
    const bool used = usesLinkedGeometry(&params);
    std::vector<sylvo::ComponentOutput> outputs;
    c4d::BaseObject* result = nullptr;
    int32_t produced = 0;
    {
        C4dPolygonMesh mesh;
        sylvo::PolygonStream stream(&mesh, 1);
        produced = evaluate(&params, &stream, mask, &outputs, hh ? hh->GetLOD() : 1.0);
        // Flushed before the object is taken from the mesh, so that polygons still held in the
        // stream are part of it.
        stream.flush();
        if ((result = mesh.releaseObject())) dressLike(op, result);
    }

    // The steps are added up before any placing, since the bar needs its total at the start. The
    // test is the one the placing loop uses, so children that are not copied do not count.
    int32_t total = 0;
    for (const Input& in : inputs) {
        if (in.clone && copied(in, used, produced)) total += placementSteps(outputs, in.role);
    }
    progressBegin(op->GetName(), total);

    // Init writes false into new objects, so the fallback of true reaches only a container without
    // this value.
    const bool separate = op->GetDataInstance()->GetBool(kSeparateCopies, true);
    c4d::BaseThread* thread = hh ? hh->GetThread() : nullptr;
    for (size_t i = 0; i < inputs.size(); ++i) {
        Input& in = inputs[i];
        if (!copied(in, used, produced)) {
            in.release();
            continue;
        }
        if (!in.clone) continue;
        // A line object is never handed over: its copies are spline copies.
        if (in.line) in.fetchClone(op, hh);
        if (!in.clone) continue;
        // The component may have made no mesh; a null object then holds the copies, created only
        // once there is a clone to place.
        if (!result) {
            result = c4d::BaseObject::Alloc(c4d::Onull);
            if (!result) {
                progressEnd();
                // Inputs before i have been placed or released already, so only i and those after
                // it still hold clones to free. The progress is ended on this exit too, to keep
                // begin and end paired.
                for (size_t k = i; k < inputs.size(); ++k) inputs[k].release();
                return nullptr;
            }
            dressLike(op, result);
        }
        c4d::BaseObject* clone = in.clone;
        // Cleared before the call, so that the request no longer frees a clone it has given to the
        // placement.
        in.clone = nullptr;
        if (separate) {
            placeCopiesAtLinks(outputs, in.role, clone, clone->GetMl(), result, thread, 1.0);
        } else {
            mergeCopiesAtLinks(op, hh, result, outputs, in.role, 1.0, clone, clone->GetMl(), op->GetMg(), thread);
        }
    }
    progressEnd();

    // A null object with exactly one child gives way to that child; with none or several it stays.
    // The child is removed first, because freeing the null object would free everything still
    // under it.
    if (result && result->IsInstanceOf(c4d::Onull)) {
        c4d::BaseObject* only = result->GetDown();
        if (only && !only->GetNext()) {
            only->Remove();
            c4d::BaseObject::Free(result);
            result = only;
        }
    }
    if (result) result->Message(c4d::MSG_UPDATE);
    return result;
}

// Hands a line object to the component's modifyPaths, together with the modifier's parameters and
// an optional target. Anything without line data is left alone and still answered with true, so
// the host carries on.
c4d::Bool SylvoObjectData::ModifyObject(c4d::BaseObject* mod, c4d::BaseDocument* doc, c4d::BaseObject* op,
                                        const c4d::Matrix& op_mg, const c4d::Matrix& mod_mg, c4d::Real lod,
                                        c4d::Long flags, c4d::BaseThread* thread) {
    (void)mod_mg, (void)flags;
    if (!op || op->GetType() != c4d::Oline || !op->GetTag(c4d::Tline, 0)) return true;
    // The spline is wrapped with an identity matrix; the object's global matrix goes to
    // modifyPaths separately, converted to the engine's axes.
    C4dSpline spline(op, c4d::Matrix(), false);
    const sylvo::Matrix4 m = toEngineMatrix(op_mg);
    C4dParameterSource params;
    params.setObject(mod, doc);
    c4d::LineObject* targetLine = nullptr;
    if (auto* target = static_cast<c4d::BaseObject*>(mod->GetDataInstance()->GetLink(kModifierTarget, doc, 0))) {
        if (c4d::SplineObject* real = target->GetRealSpline()) {
            // A spline that gives no line is no target: the component then
            // works as without a link.
            targetLine = real->GetLineObject(doc, lod, thread);
            // The points come from the real spline's line, but the placement from the linked
            // object itself.
            if (targetLine) params.targetLink = lineProxy(targetLine, target->GetMl());
        } else {
            // A target that is not a spline is passed on as an object.
            params.targetLink = new (std::nothrow, "C4dObjectProxy") C4dObjectProxy(target, doc);
        }
    }
    modifyPaths(&params, &spline, &m);
    // The proxy goes before the line it was made from, so it never refers to a freed object.
    // Clearing the pointer keeps `params` from holding a deleted proxy.
    delete params.targetLink;
    params.targetLink = nullptr;
    c4d::LineObject::Free(targetLine);
    return true;
}
