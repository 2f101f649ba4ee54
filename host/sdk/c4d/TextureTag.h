#pragma once

#include "c4d/BaseMaterial.h"
#include "c4d/BaseTag.h"
#include "c4d/Ids.h"

namespace c4d {

// Puts a material on an object (Ttexture); the material is linked, so it
// reads null once the material is freed.
class TextureTag : public BaseTag {
public:
    static TextureTag* Alloc() { return static_cast<TextureTag*>(BaseTag::Alloc(Ttexture)); }

    void SetMaterial(BaseMaterial* material) { GetDataInstance()->SetLink(TEXTURETAG_MATERIAL, material); }
    BaseMaterial* GetMaterial() {
        return static_cast<BaseMaterial*>(GetDataInstance()->GetLink(TEXTURETAG_MATERIAL, nullptr, Mbase));
    }
};

}  // namespace c4d
