/*
 * Loads classic plant files into a document, with settings kept in the loader node's container.
 * Init fills that container, GetDDescription adds the mode and scale fields to the loaded
 * description, and GetDEnabling decides which fields can be edited. Identify tests a probed file,
 * and Load hands it to the mesh or the hierarchy import. The stored import mode steers all but
 * Init, and companionPresent decides what modes 0 and 1 mean.
 */
#include "SyvImport.h"

#include <new>

#include "C4dParameterSource.h"
#include "C4dSceneBuilder.h"
#include "Main.h"
#include "c4d/BaseList2D.h"
#include "c4d/Description.h"
#include "c4d/General.h"
#include "c4d/Registration.h"

namespace {

// The description's group that the run-time settings join.
constexpr c4d::Long kGroup = 3003;

// A null node gives null, which the callers test for. Otherwise the pointer is to the node's own
// container, so a write through it changes the stored settings.
c4d::BaseContainer* settingsOf(c4d::GeListNode* node) {
    return node ? static_cast<c4d::BaseList2D*>(node)->GetDataInstance() : nullptr;
}

void setNames(c4d::BaseContainer& settings, c4d::Long stringId) {
    const c4d::String name = c4d::GeLoadString(stringId);
    settings.SetString(c4d::DESC_NAME, name);
    settings.SetString(c4d::DESC_SHORT_NAME, name);
}

c4d::DescID groupId() { return c4d::DescID(c4d::DescLevel(kGroup, c4d::DTYPE_GROUP, 0)); }

}  // namespace

c4d::NodeData* SyvImport::Alloc() { return new (std::nothrow, "SyvImport") SyvImport; }

c4d::Bool SyvImport::Init(c4d::GeListNode* node) {
    c4d::BaseContainer* data = settingsOf(node);
    if (!data) return false;
    // With mode 2 as the start, GetDEnabling keeps the scale editable and holds 2002 and 2005 to
    // 2010 disabled until mode 3 is chosen. Their defaults are written here all the same.
    data->SetLong(IMPORT_MODE, IMPORTMODE_MESH);
    data->SetReal(IMPORT_SCALE, 100.0);
    data->SetBool(1000, false);
    data->SetBool(1001, false);
    data->SetBool(1002, false);
    data->SetBool(1003, true);
    data->SetLong(2002, 1);
    data->SetBool(2005, true);
    data->SetBool(2006, false);
    data->SetBool(2007, false);
    data->SetBool(2008, false);
    data->SetBool(2009, false);
    data->SetLong(2010, 0);
    return true;
}

c4d::Bool SyvImport::GetDDescription(c4d::GeListNode* node, c4d::Description* description,
                                     c4d::DESCFLAGS_DESC& flags) {
    (void)node;
    // The resource has to be loaded first, because the two parameters set below join its group
    // 3003.
    if (!description || !description->LoadDescription(DESCRIPTION)) return false;

    c4d::BaseContainer mode = c4d::GetCustomDataTypeDefault(c4d::DTYPE_LONG);
    setNames(mode, 10108);
    c4d::BaseContainer entries;
    // Each entry's id is the mode value that gets stored. Without the companion, 0 and 1 are not
    // offered and the list holds only 2 and 3.
    if (companionPresent) {
        entries.SetString(0, c4d::GeLoadString(10109));
        entries.SetString(1, c4d::GeLoadString(10110));
    }
    entries.SetString(IMPORTMODE_MESH, c4d::GeLoadString(10112));
    entries.SetString(IMPORTMODE_HIERARCHY, c4d::GeLoadString(10111));
    mode.SetContainer(c4d::DESC_CYCLE, entries);
    description->SetParameter(c4d::DescID(c4d::DescLevel(IMPORT_MODE, c4d::DTYPE_LONG, 0)), mode, groupId());

    c4d::BaseContainer scale = c4d::GetCustomDataTypeDefault(c4d::DTYPE_REAL);
    setNames(scale, 10113);
    scale.SetReal(c4d::DESC_MIN, 0.0);
    // Makes the minimum itself invalid, so the field takes values above 0 and up to 10000.
    scale.SetBool(c4d::DESC_MINEX, true);
    scale.SetReal(c4d::DESC_MAX, 10000.0);
    scale.SetReal(c4d::DESC_STEP, 1.0);
    scale.SetLong(c4d::DESC_UNIT, c4d::FORMAT_REAL);
    description->SetParameter(c4d::DescID(c4d::DescLevel(IMPORT_SCALE, c4d::DTYPE_REAL, 0)), scale, groupId());

    flags |= c4d::DESCFLAGS_DESC_LOADED;
    return true;
}

c4d::Bool SyvImport::GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                                  c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) {
    (void)t_data;
    (void)flags;
    (void)itemdesc;
    const c4d::BaseContainer* data = settingsOf(node);
    // A missing container reads as mode 0, which disables the scale and the hierarchy settings
    // alike.
    const c4d::Long mode = data ? data->GetLong(IMPORT_MODE) : 0;
    switch (id[0].id) {
        case IMPORT_SCALE: return mode == IMPORTMODE_HIERARCHY || mode == IMPORTMODE_MESH;
        case 2002:
        case 2005:
        case 2006:
        case 2007:
        case 2008:
        case 2009:
        case 2010: return mode == IMPORTMODE_HIERARCHY;
        default: return true;
    }
}

c4d::Bool SyvImport::Identify(c4d::GeListNode* node, const c4d::Filename& name, const c4d::UChar* probe,
                              c4d::Long size) {
    c4d::BaseContainer* settings = settingsOf(node);
    if (!settings) return false;
    // The companion takes every probed file while one of its modes is
    // chosen, whatever the file is; only the settings go with it.
    if (companionPresent && settings->GetLong(IMPORT_MODE) < IMPORTMODE_MESH) {
        c4d::GePluginMessage(MSG_COMPANION_IMPORT, settings);
        return false;
    }
    if (!name.CheckSuffix("syv")) return false;
    // A probe too short to hold the version line is not read at all.
    if (!probe || size < 12) return false;
    // Only the version check is wanted here, so the builder gets neither document nor settings.
    // The 12 bytes required above are the length of "Version 0.93".
    C4dSceneBuilder header(nullptr, nullptr, name, 0);
    return header.checkVersion(reinterpret_cast<const char*>(probe), size);
}

c4d::Long SyvImport::Load(c4d::GeListNode* node, const c4d::Filename& name, c4d::BaseDocument* doc,
                          c4d::Long filterFlags, c4d::String* error, c4d::BaseThread* thread) {
    (void)error;
    (void)thread;
    c4d::BaseContainer* settings = settingsOf(node);
    if (!settings || !doc) return c4d::FILEERROR_READ;
    // Without the companion its modes fall back to the one mesh, and the
    // stored choice says so from now on.
    if (!companionPresent && settings->GetLong(IMPORT_MODE) < IMPORTMODE_MESH) {
        settings->SetLong(IMPORT_MODE, IMPORTMODE_MESH);
    }
    // Filled after the fallback above, so the import sees the settled mode. It lives on this stack
    // frame and is only lent to the import, which must not keep the pointer.
    C4dParameterSource source;
    source.setContainer(settings, doc);
    // Stored mode 1 without the companion has become 2 by now and imports a mesh. With the
    // companion present it is still 1 and ends in the default branch as a read error.
    switch (settings->GetLong(IMPORT_MODE)) {
        case IMPORTMODE_MESH: return importSyvMesh(name, doc, settings, &source);
        case IMPORTMODE_HIERARCHY: return importSyvHierarchy(name, doc, settings, &source, filterFlags);
        default:
            // A mode no import knows imported nothing: a failure, not the
            // success the bare message would suggest.
            c4d::GePrint("Sylvo Import Error: Unknown Import Mode");
            return c4d::FILEERROR_READ;
    }
}

bool RegisterSyvImport() {
    const c4d::String name = c4d::GeLoadString(10009);
    if (!name.Content()) return false;
    // The description goes in under the id that GetDDescription loads, ahead of the loader that
    // uses it.
    if (!c4d::RegisterDescription(SyvImport::DESCRIPTION, "Fsyvimport")) c4d::GePrint(" ! Fsyvimport ");
    return c4d::RegisterSceneLoaderPlugin(SyvImport::ID, name, 0, SyvImport::Alloc, "");
}
