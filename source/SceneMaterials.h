#pragma once

#include <string>

#include "c4d/BaseContainer.h"
#include "c4d/Filename.h"
#include "c4d/Material.h"
#include "c4d/TextureTag.h"
#include "foundation/Vector.h"
#include "scene/MaterialRecord.h"

// A host material for a classic material record: its name, the colour
// channel (the diffuse colour; with a texture file, the texture's name and
// the mapping the loader settings 1000 and 1002 choose), the specular colour
// channel when the specular colour is not white, the luminance channel when
// the record emits, and the alpha channel when the texture is found and has
// an alpha channel (then the material's alpha settings from setting 1003).
// The texture is looked for with findTexture; the colour channel names the
// found file, else the file part of the record's texture name, and only a
// found texture reaches luminance and alpha. Without settings the loader's
// defaults hold (1000 and 1002 off, 1003 on). Null when the host cannot
// make a material.
c4d::Material* createMaterial(const c4d::Filename& sceneFile, const c4d::BaseContainer* settings,
                              const sylvo::MaterialRecord& record);

// A texture tag putting the material on an object with UVW mapping,
// restricted to the polygon selection of that name (empty for the whole
// object), not inserted anywhere. The offset's x is written and then
// overwritten by 0.0, so it never reaches the tag. Null, with nothing made,
// for a null material or when the host cannot make the tag.
c4d::TextureTag* createTextureTag(c4d::BaseMaterial* material, const c4d::Vector& offset, const c4d::Vector& length,
                                  const std::string& restriction);
// The same for the engine's vectors, taken as they are (texture lengths and
// offsets have no axes to exchange).
c4d::TextureTag* createTextureTag(c4d::BaseMaterial* material, const sylvo::Vector& offset,
                                  const sylvo::Vector& length, const std::string& restriction);
