#pragma once

#include "c4d/Filename.h"
#include "c4d/HostApi.h"
#include "c4d/String.h"

// Free host functions. Each forwards through the host table and does nothing
// (or answers a neutral value) while there is none.
namespace c4d {

// One line on the host console.
inline void GePrint(const String& line) {
    if (const HostApi* t = hostTable()) t->print(t->context, line);
}

// One line of debug output. The text is passed as data, never as a format.
inline void GeDebugOut(const String& line) {
    if (const HostApi* t = hostTable()) t->debugOut(t->context, "%s", line.Bytes().c_str());
}

// The host's millisecond timer.
inline Long GeGetTimer() {
    const HostApi* t = hostTable();
    return t ? t->getTimer(t->context) : 0;
}

inline void StatusClear() {
    if (const HostApi* t = hostTable()) t->statusClear(t->context);
}
inline void StatusSetSpin() {
    if (const HostApi* t = hostTable()) t->statusSetSpin(t->context);
}
inline void StatusSetBar(Long percent) {
    if (const HostApi* t = hostTable()) t->statusSetBar(t->context, percent);
}
inline void StatusSetText(const String& text) {
    if (const HostApi* t = hostTable()) t->statusSetText(t->context, text);
}

// String resource `id` of this plug-in, "" when it has none; each "#" of the
// string takes p1, then p2.
inline String GeLoadString(Long id) {
    const HostApi* t = hostTable();
    return t ? t->loadString(t->context, id, nullptr, nullptr) : String();
}
inline String GeLoadString(Long id, const String& p1) {
    const HostApi* t = hostTable();
    return t ? t->loadString(t->context, id, &p1, nullptr) : String();
}
inline String GeLoadString(Long id, const String& p1, const String& p2) {
    const HostApi* t = hostTable();
    return t ? t->loadString(t->context, id, &p1, &p2) : String();
}

// The folder of this plug-in's library.
inline Filename GeGetPluginPath() {
    const HostApi* t = hostTable();
    return t ? t->pluginPath(t->context) : Filename();
}

// Sends a plug-in message to every loaded plug-in, this one included.
inline Bool GePluginMessage(Long id, void* data) {
    const HostApi* t = hostTable();
    return t ? t->pluginMessage(t->context, id, data) : false;
}

// Answers of GeGetCurrentOS.
inline constexpr Long OS_WINDOWS = 1;
inline constexpr Long OS_MACOS = 2;

inline Long GeGetCurrentOS() {
    const HostApi* t = hostTable();
    return t ? t->currentOs(t->context) : 0;
}

// Opens the address in the system browser; false when that fails.
inline Bool GeOpenHTML(const String& address) {
    const HostApi* t = hostTable();
    return t && t->openHtml(t->context, address);
}

// The first file of that name in the folder or below it; an empty name when
// there is none.
inline Filename GeSearchFile(const Filename& folder, const Filename& file) {
    const HostApi* t = hostTable();
    return t ? t->searchFile(t->context, folder, file) : Filename();
}

// Where the host finds the texture `srcname` of a document whose folder is
// docpath, also trying the suggested folder; false, with dstname emptied,
// when it finds none.
inline Bool GenerateTexturePath(const Filename& docpath, const Filename& srcname, const Filename& suggestedfolder,
                                Filename* dstname) {
    const HostApi* t = hostTable();
    if (dstname) *dstname = Filename();
    return t && dstname && t->generateTexturePath(t->context, docpath, srcname, suggestedfolder, dstname);
}

}  // namespace c4d
