#pragma once

#include "c4d/Types.h"

// Identifiers of dialogs, user areas, input events and popup menus. The
// numbers are this host's own.
namespace c4d {

// Messages a dialog or user area receives or sends (the container's id).
inline constexpr Long BFM_ACTION = 1648;  // a gadget reports a change
inline constexpr Long BFM_INPUT = 1649;   // an input event

// Entries of an action message.
inline constexpr Long BFM_ACTION_ID = 1;      // Long: the gadget or dialog id
inline constexpr Long BFM_ACTION_VALUE = 2;   // the new value
inline constexpr Long BFM_ACTION_VALCHG = 3;  // Bool: the value changed

// Entries of an input event, and of the answer of GetInputState.
inline constexpr Long BFM_INPUT_DEVICE = 101;       // Long: BFM_INPUT_MOUSE or BFM_INPUT_KEYBOARD
inline constexpr Long BFM_INPUT_CHANNEL = 102;      // Long: a button or key
inline constexpr Long BFM_INPUT_VALUE = 103;        // Long: non-zero while pressed
inline constexpr Long BFM_INPUT_QUALIFIER = 104;    // Long: QSHIFT and QCTRL bits
inline constexpr Long BFM_INPUT_X = 105;            // Long: global position
inline constexpr Long BFM_INPUT_Y = 106;
inline constexpr Long BFM_INPUT_DOUBLECLICK = 107;  // Bool

inline constexpr Long BFM_INPUT_MOUSE = 1;
inline constexpr Long BFM_INPUT_KEYBOARD = 2;
inline constexpr Long BFM_INPUT_MOUSELEFT = 1;
inline constexpr Long BFM_INPUT_MOUSERIGHT = 2;
inline constexpr Long KEY_SHIFT = 20;

inline constexpr Long QSHIFT = 1;
inline constexpr Long QCTRL = 2;

// Layout modes of a custom GUI.
inline constexpr Long LAYOUTMODE_NONE = 0;
inline constexpr Long LAYOUTMODE_MINIMIZED = 1;
inline constexpr Long LAYOUTMODE_MAXIMIZED = 2;

// ShowPopupMenu: the position that means "where the mouse is".
inline constexpr Long MOUSEPOS = 2147483647;

// Popup entry markers the host reads at the end of an entry's text.
inline constexpr const char* POPUP_DISABLED = "&d&";
inline constexpr const char* POPUP_CHECKED = "&c&";

// Button rows of AddDlgGroup, and the ids of their buttons.
inline constexpr Long DLG_OK = 1;
inline constexpr Long DLG_CANCEL = 2;

}  // namespace c4d
