#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace c4d {
class BaseDocument;
class BaseObject;
}  // namespace c4d

namespace host {

// One answer of a user area's GetInputState while a mouse button is held:
// the left button's state, the mouse position in the area's own (local)
// coordinates, and Shift. A failing poll answers false.
struct InputPoll {
    bool down = false;
    int32_t x = 0, y = 0;
    bool shift = false;
    bool fails = false;
};

// What tests set before they drive a plug-in. Registration and allocation
// failures are set on the registry and the allocator.
struct Controls {
    // Handed over in the table with action 1.
    int32_t apiVersion = 14000;
    // The table size handed over; unset hands the whole table.
    std::optional<uint32_t> tableSize;
    // Action 1 receives a null table.
    bool nullTable = false;
    // Resource strings answered instead of the plug-in's table.
    std::map<int32_t, std::string> stringOverrides;
    // The millisecond timer; unset reads the real monotonic clock.
    std::optional<int32_t> clockMs;
    // With clockMs set, each read of the timer moves it on by this much.
    int32_t clockStepMs = 0;
    // The document the user works in and the object selected in it; the
    // host forgets them when they are freed.
    c4d::BaseDocument* activeDocument = nullptr;
    c4d::BaseObject* activeObject = nullptr;
    // Every document's current time as numerator and denominator, and its
    // frame rate.
    double timeNumerator = 0.0;
    double timeDenominator = 1.0;
    int32_t fps = 30;
    // Modeling commands answer false (they are still recorded).
    bool modelingCommandsFail = false;
    // AliasTrans::Init answers false (allocation failures are set on the
    // allocator, label "AliasTrans").
    bool aliasTransInitFails = false;
    // Host libraries that are not there (LIBRARY_RAYCOLLIDER, ...).
    std::set<int32_t> absentLibraries;
    // What user areas' GetInputState answers (HostUserArea.cpp).
    std::deque<InputPoll> inputScript;
    // GeUserArea::IsEnabled of every user area.
    bool userAreasEnabled = true;
    // The entry every popup menu answers; 0 dismisses it.
    int32_t popupChoice = 0;
    // The buttons the user clicks, by id, while a modal dialog is open; the
    // host closes the dialog itself once they run out.
    std::deque<int32_t> dialogClicks;
    // What GeGetCurrentOS answers (1 Windows, 2 macOS).
    int32_t currentOs = 2;
    // What GeOpenHTML answers; the address is recorded either way.
    bool openHtmlAnswer = true;
    // Channels (CHANNEL_*) that materials made from now on lack.
    std::set<int32_t> missingChannels;
    // The filter flags openScene hands a scene loader when its caller gives
    // none: every bit, objects and materials (SCENEFILTER_*) included.
    int32_t sceneFilter = -1;
};

}  // namespace host
