#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/SceneLoaderData.h"

class C4dParameterSource;

// The scene loader for classic plant files (suffix "syv", first line
// "Version 0.93"). Its node's container holds the import settings; the
// import mode chooses one polygon object with materials (2) or the
// plug-in's own objects (3). Modes 0 and 1 belong to the companion
// importer, which takes such files through a plug-in message while it is
// there.
class SyvImport : public c4d::SceneLoaderData {
public:
    static constexpr c4d::Long ID = 1009919;
    static constexpr c4d::Long DESCRIPTION = 1011638;
    static constexpr c4d::Long IMPORT_MODE = 1004;
    static constexpr c4d::Long IMPORT_SCALE = 2011;
    static constexpr c4d::Long IMPORTMODE_MESH = 2;
    static constexpr c4d::Long IMPORTMODE_HIERARCHY = 3;
    static constexpr c4d::Long MSG_COMPANION_IMPORT = 1011639;

    static c4d::NodeData* Alloc();

    c4d::Bool Init(c4d::GeListNode* node) override;
    c4d::Bool GetDDescription(c4d::GeListNode* node, c4d::Description* description,
                              c4d::DESCFLAGS_DESC& flags) override;
    c4d::Bool GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                           c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) override;
    c4d::Bool Identify(c4d::GeListNode* node, const c4d::Filename& name, const c4d::UChar* probe,
                       c4d::Long size) override;
    // 0 on success, FILEERROR_READ (-3) when the file cannot be read and
    // built, the document is missing or the stored mode is none of the
    // above (that last one also printed on the console).
    c4d::Long Load(c4d::GeListNode* node, const c4d::Filename& name, c4d::BaseDocument* doc, c4d::Long filterFlags,
                   c4d::String* error, c4d::BaseThread* thread) override;
};

// The one-mesh import (SyvImportMesh.cpp): the plant as one polygon object
// named after the file, with a material and a texture tag per classic
// material its polygons use, inserted at the document's top; nothing when
// the plant gives no polygon. 0, or FILEERROR_READ when the file cannot be
// read and built.
c4d::Long importSyvMesh(const c4d::Filename& name, c4d::BaseDocument* doc, c4d::BaseContainer* settings,
                        C4dParameterSource* source);

// The hierarchy import (SyvImportHierarchy.cpp): the classic scene as host
// primitives and the plug-in's generator objects, lattices fitted after.
// 0, or FILEERROR_READ when the file cannot be read and built; what was
// placed in the document before a failure stays there.
c4d::Long importSyvHierarchy(const c4d::Filename& name, c4d::BaseDocument* doc, c4d::BaseContainer* settings,
                             C4dParameterSource* source, c4d::Long filterFlags);

// Answers false when the loader's name resource is blank; otherwise the
// host's verdict on the loader. A refused description is reported on the
// console and the loader registered all the same.
bool RegisterSyvImport();
