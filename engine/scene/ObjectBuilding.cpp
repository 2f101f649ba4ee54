// Building one classic object: its material, component, children, branch
// links, groups and switch variations.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "foundation/ProgressHolder.h"
#include "scene/ClassicImporter.h"
#include "scene/ComponentCreation.h"
#include "scene/Struct.h"

namespace sylvo {

namespace {

// For these types buildAt keeps the children apart from the branch links, and only these may have
// branch links at all.
bool growsAlongSpine(const std::string& type) { return type == "Horn" || type == "Tree" || type == "Leaf"; }

// Not the same set as growsAlongSpine: a Leaf keeps two lists but gets no group for the first,
// while Hydra and Wreath have one list and get it grouped.
bool groupsItsLinks(const std::string& type) {
    return type == "Tree" || type == "Horn" || type == "Hydra" || type == "Wreath";
}

// Whether a Struct's primitive asks for a material of its own; an object
// that asks none keeps its parent's.
bool asksOwnMaterial(const Struct& object) {
    return object.primitive.useGfxColor || object.primitive.textureHandler == 1;
}

// The material a Struct's primitive asks for, written over its parent's
// `record`.
void ownMaterial(const Struct& object, MaterialRecord& record) {
    // Colour and texture are taken over independently, so whichever the primitive does not ask for
    // stays as the parent's record had it.
    const PrimitiveAttributes& p = object.primitive;
    const bool colour = p.useGfxColor;
    const bool texture = p.textureHandler == 1;
    auto rgb = [](const ColorRGB& c) { return MaterialRecord::Rgb{c.r, c.g, c.b}; };
    if (colour) {
        record.colorName = p.color;
        record.ambient = rgb(p.ambient);
        record.diffuse = rgb(p.diffuse);
        record.specular = rgb(p.specular);
        record.emission = rgb(p.emission);
        record.alpha = p.alpha.x;
    }
    if (texture) {
        record.texture = p.texture;
        record.textureFile = p.textureFile == "None" ? std::string() : p.textureFile;
        record.uvOffset = Vector(p.textureShiftS.x, p.textureShiftT.x, 0.0);
        record.uvScale = Vector(p.textureScaleS.x, p.textureScaleT.x, 1.0);
    }
    // An object "Stem" with colour "Red" gives "Stem_Red". The colour's name goes in even when
    // only a texture was asked for.
    record.name = p.color.empty() ? object.name : object.name + "_" + p.color;
}

// The texture placement handed with a material: plain, except that a
// growing component's swept primitive spreads the texture over its segments.
// Without segments to spread over it stays plain.
void textureArguments(const Struct& object, Vector& uvScale, Vector& uvOffset) {
    uvScale = Vector(1.0, 1.0, 1.0);
    uvOffset = Vector(0.0, 0.0, 0.0);
    const std::string& type = object.component.type;
    const std::string& primitive = object.primitive.type;
    const bool swept = type == "Tree" || type == "Horn" || type == "Leaf" || type == "Revo";
    if (!swept || (primitive != "Area" && primitive != "Tube")) return;
    // A Tree spreads over one segment fewer. With 5 segments, a T scale of 2 and a T shift of 0.5,
    // the divisor is 4, the offset 0.5 * 2 / 4 = 0.25 and the scale -2 / 4 = -0.5.
    const double segments = object.component.segments.x - (type == "Tree" ? 1.0 : 0.0);
    const PrimitiveAttributes& p = object.primitive;
    const Vector offset(p.textureShiftS.x, p.textureShiftT.x * p.textureScaleT.x / segments, 0.0);
    const Vector scale(p.textureScaleS.x, -p.textureScaleT.x / segments, 1.0);
    // Tested before the outputs are written, so a zero count, as for a Tree of one segment, leaves
    // the plain placement set at the top.
    if (segments == 0.0 || !std::isfinite(offset.y) || !std::isfinite(scale.y)) return;
    uvOffset = offset;
    uvScale = scale;
}

}  // namespace

std::string ClassicImporter::buildObject(ParameterSource* settings, const Struct& object, BuildContext& context,
                                         const StructMap& structs) {
    return buildAt(settings, object, context, structs, 0);
}

// Needs the name createComponent returned, so it runs after the component exists. A failure is
// only logged and the object stays built.
void ClassicImporter::addObjectMaterial(const Struct& object, const BuildContext& context,
                                        const std::string& name) {
    Vector uvScale, uvOffset;
    textureArguments(object, uvScale, uvOffset);
    if (!addMaterial(name, context.material, uvScale, uvOffset, static_cast<int>(context.materialIndex))) {
        logWarning("Could not create Material for Object \"" + name + "\"");
    }
}

// Builds the object a link names, one level deeper, and fills `built` for insertEntries. On false
// the caller leaves the link out, and `built` must not be used.
bool ClassicImporter::buildLink(ParameterSource* settings, const std::string& linkName,
                                const BuildContext& context, const StructMap& structs, int depth,
                                BuiltEntry& built) {
    if (linkName.empty()) return false;
    const auto found = structs.find(linkName);
    if (found == structs.end()) return false;
    const Struct& linked = found->second;
    // The path holds only the objects whose links are being followed right now, so two siblings
    // may link to the same object, but a descendant cannot link back to an ancestor.
    if (buildPath_.count(&linked)) {
        logDebug("Link to \"" + linkName + "\" skipped: it contains the object itself");
        return false;
    }
    // Objects at depth kMaxBuildDepth are still built, but not their links. A name already in
    // builtNames passes at any depth, since buildAt returns it at once without going deeper.
    if (depth + 1 > kMaxBuildDepth && !(context.builtNames && context.builtNames->count(linkName))) {
        if (!depthWarned_) {
            logWarning("Objects nested deeper than " + std::to_string(kMaxBuildDepth) + " levels are not built");
            depthWarned_ = true;
        }
        return false;
    }
    built.name = buildAt(settings, linked, context, structs, depth + 1);
    built.source = &linked;
    return !built.name.empty();
}

void ClassicImporter::insertEntries(const std::vector<BuiltEntry>& entries, const std::string& group,
                                    const std::string& objectName) {
    const std::string& parent = group.empty() ? objectName : group;
    for (const BuiltEntry& entry : entries) {
        // Only linked objects bring switch words; the primitive's entry has a null source and goes
        // straight under the parent. The -1 makes the switches start at bit 0.
        if (entry.source) {
            createSwitches(entry.name, parent, entry.source->switchWords, -1);
        } else {
            insertUnder(entry.name, parent);
        }
    }
    if (!group.empty()) insertUnder(group, objectName);
}

// An object that takes a material of its own builds with a copy of the
// context it inherits, which its children then inherit; any other object
// hands its parent's context on as it is.
std::string ClassicImporter::buildAt(ParameterSource* settings, const Struct& object,
                                     const BuildContext& inherited, const StructMap& structs, int depth) {
    // With a shared name table, an object reached a second time is not built again: its first
    // node's name is handed back, links and all.
    if (inherited.builtNames) {
        const auto built = inherited.builtNames->find(object.name);
        if (built != inherited.builtNames->end()) return built->second;
    }
    const bool tookMaterial = asksOwnMaterial(object);
    // Lives until the function returns, so the reference below stays valid through the whole
    // recursion; without a material of its own the object causes no copy of the context.
    std::optional<BuildContext> own;
    if (tookMaterial) {
        MaterialRecord record = inherited.material;
        ownMaterial(object, record);
        own.emplace(inherited);
        own->setMaterial(record);
    }
    const BuildContext& context = own ? *own : inherited;

    std::string primitiveName;
    const std::string name = createComponent(settings, this, object, context, &primitiveName);
    // An empty name makes buildLink answer false, so after a failure or a cancel each level above
    // leaves this object out.
    if (name.empty() || (context.progress && context.progress->cancelled())) return "";
    if (context.builtNames) context.builtNames->emplace(object.name, name);
    if (tookMaterial) addObjectMaterial(object, context, name);

    const std::string& type = object.component.type;
    const bool spine = growsAlongSpine(type);
    // For spine types `a` takes the primitive and the branch links and `b` the children. For other
    // types `a` takes the primitive and the children, and `b` stays empty.
    std::vector<BuiltEntry> a, b;
    if (!primitiveName.empty()) a.push_back({primitiveName, nullptr});

    // Each return below has to take the object off the path again, or later links to it would be
    // skipped as cycles.
    buildPath_.insert(&object);
    for (const std::string& childName : object.children) {
        BuiltEntry built;
        if (buildLink(settings, childName, context, structs, depth, built)) (spine ? b : a).push_back(built);
    }
    for (const std::string& linkName : object.component.ribs) {
        // Comes before the type check, so a branch link that names nothing is no error in an
        // object of another type.
        if (linkName.empty() || !structs.count(linkName)) continue;
        if (!spine) {
            logError("Found Branch/Rib Link in non Tree/Horn Object \"" + object.name + "\"");
            buildPath_.erase(&object);
            return "";
        }
        BuiltEntry built;
        if (buildLink(settings, linkName, context, structs, depth, built)) a.push_back(built);
    }
    buildPath_.erase(&object);

    std::string groupA;
    // A Tree with no entry in `a` but one child still gets an empty group, which keeps the first
    // place under the object so that the child comes second. A single entry in `a` fills that
    // place itself and needs no group.
    if (groupsItsLinks(type) && (a.size() >= 2 || (a.empty() && !b.empty()))) {
        groupA = createClassicSimple(placeholderInfo("Standard_Link"));
    }
    insertEntries(a, groupA, name);
    std::string groupB;
    if (b.size() >= 2) groupB = createClassicSimple(placeholderInfo("Special_Link"));
    insertEntries(b, groupB, name);
    return name;
}

// Nests the child under one variation per clear bit. If only bits 0 and 1 are clear, the parent
// holds Switch_0, which holds Switch_1 and then Switch_0_Null; Switch_1 holds the child and then
// Switch_1_Null. With no clear bit the child goes directly under the parent.
bool ClassicImporter::createSwitches(const std::string& child, const std::string& parent,
                                     const std::vector<uint64_t>& words, int last) {
    // The clear bits above `last`, bit n being bit n % 16 of word n / 16.
    std::vector<int> levels;
    // Only the low 16 bits of each word count, although the words are 64 bits wide.
    const int64_t bitCount = static_cast<int64_t>(words.size()) * 16;
    for (int64_t n = last < 0 ? 0 : int64_t{last} + 1; n < bitCount; ++n) {
        if (words[static_cast<size_t>(n / 16)] & (uint64_t{1} << (n % 16))) continue;
        // Tested only once a further clear bit has turned up, so an object with exactly
        // kMaxSwitchLevels switches gives no warning.
        if (static_cast<int>(levels.size()) == kMaxSwitchLevels) {
            if (!switchWarned_) {
                logWarning("Switches beyond the first " + std::to_string(kMaxSwitchLevels) + " of an object are ignored");
                switchWarned_ = true;
            }
            break;
        }
        levels.push_back(static_cast<int>(n));
    }
    // The chain of variations, each under the one before.
    std::vector<std::string> switches;
    std::string under = parent;
    for (const int n : levels) {
        const std::string name = createVariation("Switch_" + std::to_string(n), 3, 4357, n);
        if (name.empty()) return false;
        insertUnder(name, under);
        switches.push_back(name);
        under = name;
    }
    if (!insertUnder(child, under)) return false;
    // Each variation's empty branch, after its inner part, innermost first.
    for (size_t i = levels.size(); i-- > 0;) {
        const std::string placeholder =
            createClassicSimple(placeholderInfo("Switch_" + std::to_string(levels[i]) + "_Null"));
        if (placeholder.empty()) return false;
        insertUnder(placeholder, switches[i]);
    }
    return true;
}

}  // namespace sylvo
