/*
 * Opens a file through the host's scene loaders and turns the resulting document into OBJ and MTL
 * texts. The import mode must be on the loader before the scene is opened, and the answer code is
 * then sorted into an outcome. The OBJ text is made before the library, because converting is what
 * names the materials.
 */
#include "ImportJob.h"

#include "AttributeView.h"
#include "Host.h"
#include "MainJob.h"
#include "MtlWriter.h"
#include "c4d/BaseDocument.h"
#include "c4d/GeData.h"
#include "c4d/Ids.h"

namespace host {

namespace {

// The plug-in's scene loader and its import mode setting.
constexpr int32_t kSyvImport = 1009919;
constexpr int32_t kImportMode = 1004;

}  // namespace

int32_t importModeNamed(const std::string& name) {
    if (name == "mesh") return 2;
    if (name == "hierarchy") return 3;
    return 0;
}

c4d::BaseDocument* importDocument(Host& host, const std::string& file, int32_t mode, ImportOutcome& outcome) {
    // Set first, so both early returns report it; the second still hands back a document for the
    // caller to free.
    outcome = {ImportOutcome::NoDocument, 0};
    c4d::BaseDocument* doc = newActiveDocument(host);
    if (!doc) return nullptr;
    c4d::BaseList2D* loader = host.sceneLoaderNode(kSyvImport);
    if (!loader || !setAsUser(host, loader, kImportMode, c4d::GeData(static_cast<c4d::Long>(mode)))) return doc;
    const int32_t code = host.openScene(file, doc);
    if (code == 0) {
        outcome = {ImportOutcome::Imported, 0};
    } else if (code == kSceneNotIdentified) {
        outcome = {ImportOutcome::NotClassic, code};
    } else if (code == c4d::FILEERROR_OPEN) {
        outcome = {ImportOutcome::Unreadable, code};
    } else {
        outcome = {ImportOutcome::Failed, code};
    }
    return doc;
}

bool writeImport(Host& host, c4d::BaseDocument* doc, const std::string& mtlFile, ImportTexts& texts) {
    texts.obj = "mtllib " + mtlFile + "\n";
    ObjMaterials materials;
    const bool converted = convertDocument(host, doc, texts.obj, texts.counts, materials);
    // Runs even when an object failed, so the library covers the materials the partial text names.
    texts.materials = appendMtl(materials, texts.mtl);
    return converted;
}

}  // namespace host
