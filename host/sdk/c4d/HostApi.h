#pragma once

#include <cstddef>

#include "c4d/Filename.h"
#include "c4d/String.h"
#include "c4d/Types.h"
#include "c4d/Vector.h"

namespace c4d {

class C4DAtom;
class BaseObject;
class BaseTag;
class BaseBitmap;
class NodeData;
class CommandData;
class CustomDataTypeClass;
class CustomGuiData;
class BaseContainer;
class CDialog;
class GeDialog;
struct C4DLibrary;
class BaseList2D;
class BaseDocument;
class BaseMaterial;
class AtomArray;
class GeRayCollider;
class AliasTrans;
struct ModelingCommandData;

// The host's record of one loaded plug-in library; opaque to the plug-in.
struct HostContext;

using DataAllocator = NodeData*();

// The table of host functions that c4d_main receives with action 1. Every
// service of the host reaches the plug-in through it or through virtual
// calls on host objects; the plug-in imports no host symbol. Each function
// takes the context the table carries, so the host knows which library
// calls. The table only grows at its end; `size` tells a plug-in how much of
// it the host fills.
struct HostApi {
    int32_t apiVersion;
    uint32_t size;
    HostContext* context;

    // Memory. Every block carries a short label, the name of what it holds.
    void* (*alloc)(HostContext*, size_t bytes, const char* label);
    void (*free)(HostContext*, void* block);

    // Console, debug output and the millisecond timer.
    void (*print)(HostContext*, const String& line);
    void (*debugOut)(HostContext*, const char* format, ...);
    Long (*getTimer)(HostContext*);

    // Status bar.
    void (*statusClear)(HostContext*);
    void (*statusSetSpin)(HostContext*);
    void (*statusSetBar)(HostContext*, Long percent);
    void (*statusSetText)(HostContext*, const String& text);

    // Resources of the calling plug-in: its folder, its string table (each
    // "#" of a string takes p1, then p2) and icons from its "res" folder.
    Filename (*pluginPath)(HostContext*);
    Bool (*resourceInit)(HostContext*, const Filename& folder);
    String (*loadString)(HostContext*, Long id, const String* p1, const String* p2);
    BaseBitmap* (*bitmapLoad)(HostContext*, const String& file);
    void (*bitmapFree)(HostContext*, BaseBitmap* bitmap);

    // Plug-in messages to every loaded plug-in.
    Bool (*pluginMessage)(HostContext*, Long id, void* data);

    // Registration. A class object handed over belongs to the host from the
    // call on, whatever the answer.
    Bool (*registerDescription)(HostContext*, Long id, const String& name);
    Bool (*registerObjectPlugin)(HostContext*, Long id, const String& name, Long info, DataAllocator* alloc,
                                 const String& description, BaseBitmap* icon, Long diskLevel);
    Bool (*registerTagPlugin)(HostContext*, Long id, const String& name, Long info, DataAllocator* alloc,
                              const String& description, BaseBitmap* icon, Long diskLevel);
    Bool (*registerCommandPlugin)(HostContext*, Long id, const String& name, Long info, BaseBitmap* icon,
                                  const String& help, CommandData* command);
    Bool (*registerSceneLoaderPlugin)(HostContext*, Long id, const String& name, Long info, DataAllocator* alloc,
                                      const String& description);
    Bool (*registerCustomDataTypePlugin)(HostContext*, const String& name, Long info, CustomDataTypeClass* type,
                                         Long diskLevel);
    Bool (*registerCustomGuiPlugin)(HostContext*, const String& name, Long info, CustomGuiData* gui);
    Bool (*installLibrary)(HostContext*, Long id, C4DLibrary* library, Long version, Long size);

    // Objects.
    BaseObject* (*objectAlloc)(HostContext*, Long type);
    BaseTag* (*tagAlloc)(HostContext*, Long type);
    void (*atomFree)(HostContext*, C4DAtom* atom);

    // The class registered for a custom data type id, null when none is.
    CustomDataTypeClass* (*findCustomDataType)(HostContext*, Long type);

    // The node a link holds while it lives, else null.
    BaseList2D* (*resolveLink)(HostContext*, LLong serial);
    // Documents: a new empty one, and the one the user works in (null when
    // there is none).
    BaseDocument* (*documentAlloc)(HostContext*);
    BaseDocument* (*activeDocument)(HostContext*);
    BaseMaterial* (*materialAlloc)(HostContext*, Long type);
    // A point object of the type (polygon, spline or line object) with its
    // arrays sized: points, and polygons or segments.
    BaseObject* (*pointObjectAlloc)(HostContext*, Long type, Long points, Long second);
    AtomArray* (*atomArrayAlloc)(HostContext*);
    void (*atomArrayFree)(HostContext*, AtomArray* array);
    Bool (*sendModelingCommand)(HostContext*, Long command, ModelingCommandData* data);
    // Null when the host's ray collider library is not there.
    GeRayCollider* (*rayColliderAlloc)(HostContext*);
    void (*rayColliderFree)(HostContext*, GeRayCollider* collider);

    // Dialogs: the host's side of a new dialog (null when it cannot be had)
    // and its end; a popup menu, answering the chosen entry id (0 when
    // dismissed).
    CDialog* (*dialogOpen)(HostContext*, GeDialog* dialog);
    void (*dialogClose)(HostContext*, CDialog* dialog);
    Long (*showPopupMenu)(HostContext*, CDialog* parent, Long x, Long y, const BaseContainer& menu, Long flags);

    // The shader noise: deterministic, in [-1, 1].
    Real (*noise)(HostContext*, const Vector& p);
    // Hands an address to the system browser; answers whether it was taken.
    Bool (*openHtml)(HostContext*, const String& address);
    // The operating system: OS_WINDOWS, OS_MACOS, ...
    Long (*currentOs)(HostContext*);
    // The first file of that name in the folder or below it, "" when there is
    // none. Directory links are not followed.
    Filename (*searchFile)(HostContext*, const Filename& folder, const Filename& file);
    // A library of the host by id, when it is there and its record holds at
    // least `size` bytes; else null.
    const C4DLibrary* (*findLibrary)(HostContext*, Long id, Long size);
    // Alias translators for clones; null when one cannot be made.
    AliasTrans* (*aliasTransAlloc)(HostContext*);
    void (*aliasTransFree)(HostContext*, AliasTrans* trans);
    // An empty bitmap for BaseBitmap::Init; freed with bitmapFree.
    BaseBitmap* (*bitmapAlloc)(HostContext*);
    // The host's texture search: where the texture `name` of a document in
    // `folder` lies; false when it is not found.
    Bool (*generateTexturePath)(HostContext*, const Filename& folder, const Filename& name,
                                const Filename& suggestedFolder, Filename* found);
};

// The table handed to this plug-in by action 1; null before that, and after
// a refused action 1. Defined by the entry glue.
const HostApi* hostTable();

}  // namespace c4d
