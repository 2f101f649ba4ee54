/*
 * Turns an imported material record into a host material, and puts materials on objects through
 * texture tags. createMaterial settles the texture question once, at the top, and the channel
 * blocks then draw on the same results: the file found, the name to write and the interpolation.
 * Each block fills a container and hands it to its channel; a channel the host does not give is
 * skipped without failing the material. Inserting the material or the tag is left to the caller.
 */
#include "SceneMaterials.h"

#include "HostText.h"
#include "TextureSearch.h"
#include "c4d/BaseBitmap.h"

namespace {

// Loader settings read here.
constexpr c4d::Long SETTING_MAPPING = 1000;     // on: interpolation 1, off: 6
constexpr c4d::Long SETTING_MIX = 1002;         // on: mix mode 0, off: 3
constexpr c4d::Long SETTING_IMAGE_ALPHA = 1003;  // the alpha channel's image alpha

// The fallback is the same for null settings and for an id missing from them: true for 1003, false
// for 1000 and 1002.
bool setting(const c4d::BaseContainer* settings, c4d::Long id) {
    return settings ? settings->GetBool(id, id == SETTING_IMAGE_ALPHA) : id == SETTING_IMAGE_ALPHA;
}

c4d::Vector colour(const sylvo::MaterialRecord::Rgb& c) {
    return c4d::Vector(static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b));
}

c4d::BaseContainer colourSettings(const sylvo::MaterialRecord::Rgb& c) {
    c4d::BaseContainer bc;
    bc.SetVector(c4d::BASECHANNEL_COLOR_EX, colour(c));
    bc.SetReal(c4d::BASECHANNEL_BRIGHTNESS_EX, 1.0);
    return bc;
}

// Whether the picture loads and has an alpha channel; the bitmap is freed
// in every case.
bool hasAlpha(const c4d::Filename& texture) {
    c4d::BaseBitmap* bitmap = c4d::BaseBitmap::Alloc();
    if (!bitmap) return false;
    // The channels are counted only after a successful load; a picture that fails to load counts
    // as having no alpha.
    const bool alpha = bitmap->Init(texture) == c4d::IMAGERESULT_OK && bitmap->GetChannelCount() >= 1;
    c4d::BaseBitmap::Free(bitmap);
    return alpha;
}

}  // namespace

c4d::Material* createMaterial(const c4d::Filename& sceneFile, const c4d::BaseContainer* settings,
                              const sylvo::MaterialRecord& record) {
    c4d::Material* material = c4d::Material::Alloc();
    if (!material) return nullptr;
    material->SetName(hostText(record.name));
    const bool textured = !record.textureFile.empty();
    // An empty result means either that no texture is named or that none was found, so `textured`
    // is kept apart to tell the two.
    const c4d::Filename texture = textured ? findTexture(sceneFile, record.textureFile) : c4d::Filename();
    const bool found = texture.Content();
    const std::string textureName = found ? texture.GetFile().GetString().Bytes() : textureFilePart(record.textureFile);
    const c4d::Long interpolation = setting(settings, SETTING_MAPPING) ? 1 : 6;

    if (c4d::BaseChannel* channel = material->GetChannel(c4d::CHANNEL_COLOR)) {
        c4d::BaseContainer bc = colourSettings(record.diffuse);
        if (textured) {
            bc.SetString(c4d::BASECHANNEL_TEXTURE, hostText(textureName));
            bc.SetLong(c4d::BASECHANNEL_MIXMODE_EX, setting(settings, SETTING_MIX) ? 0 : 3);
            bc.SetLong(c4d::BASECHANNEL_INTERPOLATION, interpolation);
        }
        channel->SetData(bc);
    }
    const sylvo::MaterialRecord::Rgb& s = record.specular;
    c4d::BaseChannel* specular = material->GetChannel(c4d::CHANNEL_SPECULARCOLOR);
    // A specular of exactly 1, 1, 1 leaves the channel as the host made it; 1, 1, 0.9 is written
    // and the channel switched on.
    if (specular && (s.r != 1.0f || s.g != 1.0f || s.b != 1.0f)) {
        specular->SetData(colourSettings(s));
        material->SetChannelState(c4d::CHANNEL_SPECULARCOLOR, true);
    }
    const sylvo::MaterialRecord::Rgb& e = record.emission;
    c4d::BaseChannel* luminance = material->GetChannel(c4d::CHANNEL_LUMINANCE);
    // One component above zero is enough: 0, 0, 0.2 switches the channel on, while black leaves it
    // untouched.
    if (luminance && (e.r > 0.0f || e.g > 0.0f || e.b > 0.0f)) {
        c4d::BaseContainer bc = colourSettings(e);
        if (found) {
            bc.SetString(c4d::BASECHANNEL_TEXTURE, hostText(textureName));
            bc.SetLong(c4d::BASECHANNEL_MIXMODE_EX, 2);
        }
        luminance->SetData(bc);
        material->SetChannelState(c4d::CHANNEL_LUMINANCE, true);
    }
    c4d::BaseChannel* alpha = material->GetChannel(c4d::CHANNEL_ALPHA);
    // The order of the tests matters: hasAlpha loads the picture, so it runs last and only for a
    // found file.
    if (found && alpha && hasAlpha(texture)) {
        c4d::BaseContainer bc;
        bc.SetString(c4d::BASECHANNEL_TEXTURE, hostText(textureName));
        bc.SetLong(c4d::BASECHANNEL_INTERPOLATION, interpolation);
        alpha->SetData(bc);
        material->SetChannelState(c4d::CHANNEL_ALPHA, true);
        // These switches live in the material's own container, not in the channel's, so they are
        // written straight into it.
        c4d::BaseContainer* own = material->GetDataInstance();
        const bool imageAlpha = setting(settings, SETTING_IMAGE_ALPHA);
        own->SetBool(c4d::MATERIAL_ALPHA_PREMULTIPLIED, true);
        own->SetBool(c4d::MATERIAL_ALPHA_IMAGEALPHA, imageAlpha);
        // Soft is the opposite of image alpha, so exactly one of the two is on: without settings,
        // image alpha is true and soft false.
        own->SetBool(c4d::MATERIAL_ALPHA_SOFT, !imageAlpha);
    }
    return material;
}

c4d::TextureTag* createTextureTag(c4d::BaseMaterial* material, const c4d::Vector& offset, const c4d::Vector& length,
                                  const std::string& restriction) {
    if (!material) return nullptr;
    c4d::TextureTag* tag = c4d::TextureTag::Alloc();
    if (!tag) return nullptr;
    tag->SetMaterial(material);
    c4d::BaseContainer bc;
    // Only x and y of the two vectors are used; their z is ignored.
    bc.SetReal(c4d::TEXTURETAG_OFFSETX, offset.x);
    bc.SetReal(c4d::TEXTURETAG_OFFSETY, offset.y);
    bc.SetReal(c4d::TEXTURETAG_LENGTHX, length.x);
    bc.SetReal(c4d::TEXTURETAG_LENGTHY, length.y);
    bc.SetLong(c4d::TEXTURETAG_PROJECTION, c4d::TEXTURETAG_PROJECTION_UVW);
    bc.SetLong(c4d::TEXTURETAG_SIDE, 0);
    bc.SetBool(c4d::TEXTURETAG_TILE, true);
    bc.SetBool(c4d::TEXTURETAG_SEAMLESS, false);
    bc.SetBool(1009, false);
    bc.SetString(c4d::TEXTURETAG_RESTRICTION, hostText(restriction));
    // Written a second time, as the classic import always did: the x offset
    // is lost.
    bc.SetReal(c4d::TEXTURETAG_OFFSETX, 0.0);
    tag->SetData(bc, true);
    return tag;
}

c4d::TextureTag* createTextureTag(c4d::BaseMaterial* material, const sylvo::Vector& offset,
                                  const sylvo::Vector& length, const std::string& restriction) {
    return createTextureTag(material, c4d::Vector(offset.x, offset.y, offset.z),
                            c4d::Vector(length.x, length.y, length.z), restriction);
}
