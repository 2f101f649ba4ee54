// The scene builder's materials: one new host material and one texture tag
// for each object that reports one.
#include "C4dSceneBuilder.h"
#include "SceneMaterials.h"

namespace {

// The scene filter's bit for materials.
constexpr uint32_t kMaterialsWanted = 2;

}  // namespace

// The texture tag takes the lengths and offsets handed in, not the record's
// own; the material index is not needed here.
bool C4dSceneBuilder::addMaterial(const std::string& name, const sylvo::MaterialRecord& material,
                                  const sylvo::Vector& uvScale, const sylvo::Vector& uvOffset, int materialIndex) {
    (void)materialIndex;
    if (!(sceneFilter_ & kMaterialsWanted)) return true;
    if (!document_ || !settings_) return false;
    c4d::BaseObject* object = find(name);
    if (!object) return false;
    c4d::Material* host = createMaterial(sceneFile_, settings_, material);
    if (!host) return false;
    c4d::TextureTag* tag = createTextureTag(host, uvOffset, uvScale, std::string());
    if (!tag) {
        c4d::Material::Free(host);
        return false;
    }
    object->InsertTag(tag, nullptr);
    document_->InsertMaterial(host, nullptr, false);
    return true;
}
