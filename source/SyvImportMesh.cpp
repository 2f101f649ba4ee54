// The one-mesh import of a classic plant file.
#include <map>
#include <string>

#include "C4dParameterSource.h"
#include "C4dPolygonMesh.h"
#include "SceneMaterials.h"
#include "SyvImport.h"
#include "c4d/BaseDocument.h"
#include "c4d/Ids.h"
#include "scene/ClassicMeshImport.h"

namespace {

// The phong angle of the imported mesh: 89 degrees.
constexpr c4d::Real kPhongAngle = 1.5533430342749535;

// The polygon selections the mesh named after material indices, by name,
// each name's first tag. Taken in one pass before any is renamed, so that a
// material whose own name is an index ("2") cannot be found again for that
// index.
std::map<std::string, c4d::SelectionTag*> selectionsByName(c4d::BaseObject* object) {
    std::map<std::string, c4d::SelectionTag*> out;
    for (c4d::BaseTag* tag = object->GetFirstTag(); tag; tag = tag->GetNext()) {
        if (tag->GetType() != c4d::Tpolygonselection) continue;
        out.emplace(tag->GetName().Bytes(), static_cast<c4d::SelectionTag*>(tag));
    }
    return out;
}

// A zero scale would send the coordinate to infinity: it counts as 1, and
// the coordinate is only shifted.
double usableScale(double scale) { return scale == 0.0 ? 1.0 : scale; }

c4d::Vector rescaled(const c4d::Vector& uvw, const sylvo::Vector& scale, const sylvo::Vector& offset) {
    return c4d::Vector(uvw.x / usableScale(scale.x) - offset.x, uvw.y / usableScale(scale.y) - offset.y,
                       uvw.z / usableScale(scale.z) - offset.z);
}

// Rescales the texture coordinates of the selection's polygons by the
// record's scale and offset.
void rescaleSelection(c4d::PolygonObject* object, c4d::SelectionTag* selection, const sylvo::MaterialRecord& record) {
    auto* uvw = static_cast<c4d::UVWTag*>(object->GetTag(c4d::Tuvw, 0));
    c4d::BaseSelect* select = selection->GetBaseSelect();
    if (!uvw || !select) return;
    const c4d::Long polygons = object->GetPolygonCount();
    for (c4d::Long i : select->Indices()) {
        if (i >= polygons) break;
        c4d::UVWStruct corners = uvw->Get(i);
        for (c4d::Vector* p : {&corners.a, &corners.b, &corners.c, &corners.d}) {
            *p = rescaled(*p, record.uvScale, record.uvOffset);
        }
        uvw->Set(i, corners);
    }
}

// Gives each material index that occurs in the geometry its record's name
// on its selection, its texture coordinates, a material and a texture tag
// restricted to that selection. Indices whose selection is missing are
// passed over.
void applyMaterials(c4d::PolygonObject* object, const sylvo::ClassicNodeBuilder::MaterialMap& materials,
                    const c4d::Filename& name, c4d::BaseDocument* doc, c4d::BaseContainer* settings) {
    const std::map<std::string, c4d::SelectionTag*> selections = selectionsByName(object);
    for (const auto& [index, record] : materials) {
        const auto found = selections.find(std::to_string(index));
        if (found == selections.end()) continue;
        c4d::SelectionTag* selection = found->second;
        selection->SetName(c4d::String(record.name.c_str()));
        rescaleSelection(object, selection, record);
        c4d::Material* material = createMaterial(name, settings, record);
        if (!material) continue;
        doc->InsertMaterial(material, nullptr);
        if (c4d::TextureTag* tag =
                createTextureTag(material, c4d::Vector(0, 0, 0), c4d::Vector(1, -1, 1), record.name)) {
            object->InsertTag(tag, nullptr);
        }
    }
}

}  // namespace

c4d::Long importSyvMesh(const c4d::Filename& name, c4d::BaseDocument* doc, c4d::BaseContainer* settings,
                        C4dParameterSource* source) {
    C4dPolygonMesh mesh;
    sylvo::ClassicNodeBuilder::MaterialMap materials;
    if (!sylvo::importClassicMesh(source, name.GetString().Bytes(), &mesh, &materials)) return c4d::FILEERROR_READ;
    c4d::PolygonObject* object = mesh.releaseObject();
    if (!object) return c4d::FILEERROR_NONE;
    applyMaterials(object, materials, name, doc, settings);
    object->SetName(name.GetFile().GetString());
    object->SetPhong(true, false, kPhongAngle);
    doc->InsertObject(object, nullptr, nullptr);
    return c4d::FILEERROR_NONE;
}
