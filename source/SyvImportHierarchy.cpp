#include "C4dParameterSource.h"
#include "C4dSceneBuilder.h"
#include "LatticeFitting.h"
#include "SyvImport.h"

c4d::Long importSyvHierarchy(const c4d::Filename& name, c4d::BaseDocument* doc, c4d::BaseContainer* settings,
                             C4dParameterSource* source, c4d::Long filterFlags) {
    const c4d::Filename sceneFile = name;
    C4dSceneBuilder builder(doc, settings, sceneFile, static_cast<uint32_t>(filterFlags));
    // What the builder placed before a failure stays in the document; what
    // it made and never placed goes with it.
    if (!builder.load(source, name.GetString().Bytes())) return c4d::FILEERROR_READ;
    // Every lattice of the document is fitted, those it held before too.
    for (c4d::BaseObject* op = doc->GetFirstObject(); op; op = op->GetNext()) fitLattices(builder, op);
    return c4d::FILEERROR_NONE;
}
