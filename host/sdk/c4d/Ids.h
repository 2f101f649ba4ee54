#pragma once

#include "c4d/Types.h"

// Identifiers and flags of the host interface, in one place.
namespace c4d {

// The interface release this SDK describes; a host below it is refused.
inline constexpr Long API_VERSION = 14000;

// c4d_main actions.
inline constexpr Long C4DMAIN_INIT = 1;
inline constexpr Long C4DMAIN_START = 2;
inline constexpr Long C4DMAIN_END = 3;
inline constexpr Long C4DMAIN_MESSAGE = 6;

// Plug-in messages sent by the host.
inline constexpr Long C4DPL_INIT_PRIORITY = 0;   // data: Long* that receives the load priority
inline constexpr Long C4DPL_INIT_RESOURCES = 1;  // load the string resources
inline constexpr Long C4DPL_END_ACTIVITY = 1001;

// Value types of GeData (also the description data types of the same name).
inline constexpr Long DA_NIL = 0;
inline constexpr Long DA_CONTAINER = 14;
inline constexpr Long DA_LONG = 15;
inline constexpr Long DA_REAL = 19;
inline constexpr Long DA_TIME = 22;
inline constexpr Long DA_VECTOR = 23;
inline constexpr Long DA_MATRIX = 25;
inline constexpr Long DA_STRING = 130;
inline constexpr Long DA_FILENAME = 131;
inline constexpr Long DA_ALIASLINK = 133;
inline constexpr Long DA_CUSTOMDATATYPE = 1000000;
inline constexpr Long DTYPE_LONG = DA_LONG;
inline constexpr Long DTYPE_REAL = DA_REAL;
inline constexpr Long DTYPE_STRING = DA_STRING;

// Object and tag types the host itself provides.
inline constexpr Long Obase = 5155;
inline constexpr Long Onull = 5140;
inline constexpr Long Tbase = 5616;

// Plug-in info flags.
inline constexpr Long OBJECT_MODIFIER = 1;
inline constexpr Long OBJECT_HIERARCHYMODIFIER = 2;
inline constexpr Long OBJECT_GENERATOR = 4;
inline constexpr Long OBJECT_INPUT = 8;
inline constexpr Long OBJECT_ISSPLINE = 128;
inline constexpr Long TAG_VISIBLE = 1;
inline constexpr Long TAG_MULTIPLE = 2;
inline constexpr Long TAG_HIERARCHICAL = 4;
inline constexpr Long TAG_EXPRESSION = 8;
inline constexpr Long PLUGINFLAG_HIDE = 0x10000000;
inline constexpr Long PLUGINFLAG_HIDEPLUGINMENU = 0x20000000;

// Command states.
inline constexpr Long CMD_ENABLED = 1 << 30;

// Scene loader answers.
inline constexpr Long FILEERROR_NONE = 0;
inline constexpr Long FILEERROR_OPEN = -1;
inline constexpr Long FILEERROR_READ = -3;

}  // namespace c4d
