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
// Description-only types: a Bool parameter (its value is held as a Long) and
// a group that gathers the parameters after it.
inline constexpr Long DTYPE_BOOL = 400006001;
inline constexpr Long DTYPE_GROUP = 1;

// What a scene loader is asked to load (Load's filter flags).
inline constexpr Long SCENEFILTER_OBJECTS = 1 << 0;
inline constexpr Long SCENEFILTER_MATERIALS = 1 << 1;

// Object, tag and material types the host itself provides. Every object
// type from 5100 to 5999 is one of the host's; those not named here are
// plain objects.
inline constexpr Long Obase = 5155;
inline constexpr Long Onull = 5140;
inline constexpr Long Opolygon = 5100;
inline constexpr Long Ospline = 5101;
inline constexpr Long Osweep = 5118;
inline constexpr Long Oline = 5137;
inline constexpr Long Ocube = 5159;
inline constexpr Long Osphere = 5160;
inline constexpr Long Osplinecircle = 5181;
inline constexpr Long Osplinearc = 5182;
inline constexpr Long Offd = 5108;
inline constexpr Long Oinstance = 5126;
inline constexpr Long Ocone = 5162;
inline constexpr Long Odisc = 5164;
inline constexpr Long Ocylinder = 5170;
inline constexpr Long Osinglepoly = 5174;
inline constexpr Long Osplinenside = 5179;
inline constexpr Long OBJECT_BUILTIN_FIRST = 5100;
inline constexpr Long OBJECT_BUILTIN_LAST = 5999;

inline constexpr Long Tbase = 5698;
inline constexpr Long Tpoint = 5600;
inline constexpr Long Tpolygon = 5604;
inline constexpr Long Tphong = 5612;
inline constexpr Long Tdisplay = 5613;
inline constexpr Long Ttexture = 5616;
inline constexpr Long Tuvw = 5671;
inline constexpr Long Tsegment = 5672;
inline constexpr Long Tpolygonselection = 5673;
inline constexpr Long Tline = 5680;

inline constexpr Long Mbase = 5702;
inline constexpr Long Mmaterial = 5703;

// Channels of the standard material and their settings.
inline constexpr Long CHANNEL_COLOR = 0;
inline constexpr Long CHANNEL_LUMINANCE = 1;
inline constexpr Long CHANNEL_ALPHA = 7;
inline constexpr Long CHANNEL_SPECULARCOLOR = 9;
inline constexpr Long BASECHANNEL_COLOR_EX = 1000;       // Vector
inline constexpr Long BASECHANNEL_BRIGHTNESS_EX = 1001;  // Real
inline constexpr Long BASECHANNEL_TEXTURE = 1002;        // String, the texture file
inline constexpr Long BASECHANNEL_INTERPOLATION = 1005;  // Long
inline constexpr Long BASECHANNEL_MIXMODE_EX = 1006;     // Long
inline constexpr Long MATERIAL_ALPHA_SOFT = 1012;        // Bool
inline constexpr Long MATERIAL_ALPHA_IMAGEALPHA = 1014;  // Bool
inline constexpr Long MATERIAL_ALPHA_PREMULTIPLIED = 1027;  // Bool

// Settings of the texture tag.
inline constexpr Long TEXTURETAG_OFFSETX = 1000;   // Real
inline constexpr Long TEXTURETAG_OFFSETY = 1001;   // Real
inline constexpr Long TEXTURETAG_LENGTHX = 1002;   // Real
inline constexpr Long TEXTURETAG_LENGTHY = 1003;   // Real
inline constexpr Long TEXTURETAG_PROJECTION = 1004;  // Long, 6 UVW mapping
inline constexpr Long TEXTURETAG_SIDE = 1005;      // Long
inline constexpr Long TEXTURETAG_RESTRICTION = 1006;  // String, a polygon selection's name
inline constexpr Long TEXTURETAG_TILE = 1007;      // Bool
inline constexpr Long TEXTURETAG_SEAMLESS = 1008;  // Bool
inline constexpr Long TEXTURETAG_PROJECTION_UVW = 6;

// Parameters of the host's own types.
inline constexpr Long PRIM_CUBE_LEN = 1100;       // Vector, edge lengths
inline constexpr Long PRIM_CUBE_SUBX = 1102;      // Long, segments along x, y, z
inline constexpr Long PRIM_CUBE_SUBY = 1103;
inline constexpr Long PRIM_CUBE_SUBZ = 1104;
inline constexpr Long PRIM_SPHERE_RAD = 1110;     // Real
inline constexpr Long PRIM_SPHERE_SUB = 1111;     // Long, segments around
inline constexpr Long PRIM_SPHERE_PERFECT = 1113; // Bool
inline constexpr Long PRIM_CYLINDER_RADIUS = 1120;  // Real
inline constexpr Long PRIM_CYLINDER_HEIGHT = 1121;  // Real
inline constexpr Long PRIM_CYLINDER_HSUB = 1122;    // Long, segments along the height
inline constexpr Long PRIM_CYLINDER_SEG = 1123;     // Long, segments around
inline constexpr Long PRIM_CONE_TRAD = 1130;      // Real, top radius
inline constexpr Long PRIM_CONE_BRAD = 1131;      // Real, bottom radius
inline constexpr Long PRIM_CONE_HEIGHT = 1132;    // Real
inline constexpr Long PRIM_CONE_HSUB = 1133;      // Long, segments along the height
inline constexpr Long PRIM_CONE_CSUB = 1134;      // Long, cap segments
inline constexpr Long PRIM_CONE_SEG = 1135;       // Long, segments around
inline constexpr Long PRIM_DISC_IRAD = 1160;      // Real, inner radius
inline constexpr Long PRIM_DISC_ORAD = 1161;      // Real, outer radius
inline constexpr Long PRIM_DISC_DSUB = 1162;      // Long, rings
inline constexpr Long PRIM_DISC_SUB = 1163;       // Long, segments around
inline constexpr Long PRIM_POLY_WIDTH = 1270;     // Real
inline constexpr Long PRIM_POLY_HEIGHT = 1271;    // Real
inline constexpr Long PRIM_POLY_SUB = 1272;       // read as a count
inline constexpr Long PRIM_POLY_TRIANG = 1273;    // Real
inline constexpr Long PRIM_AXIS = 1300;           // Long, 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z
inline constexpr Long FFDOBJECT_SIZE = 1000;      // Vector, the grid's edge lengths
inline constexpr Long FFDOBJECT_SUBX = 1001;      // Long, grid points along x, y, z
inline constexpr Long FFDOBJECT_SUBY = 1002;
inline constexpr Long FFDOBJECT_SUBZ = 1003;
inline constexpr Long INSTANCEOBJECT_LINK = 1001;  // link, the object the instance shows
inline constexpr Long DISPLAYTAG_AFFECT_VISIBILITY = 1012;  // Bool
inline constexpr Long SPLINEOBJECT_TYPE = 1000;   // Long, 0 linear, 1 cubic
inline constexpr Long SPLINEOBJECT_INTERPOLATION = 1001;  // Long, intermediate points: 0 none, 1, 2, 3 adaptive
inline constexpr Long SPLINEOBJECT_CLOSED = 1002;  // Bool, a spline without segment data
inline constexpr Long SPLINEOBJECT_SUB = 1003;     // Long, intermediate points per span
inline constexpr Long SPLINEOBJECT_ANGLE = 1004;   // Real, the largest turn between line pieces
inline constexpr Long PRIM_CIRCLE_ELLIPSE = 2010; // Bool
inline constexpr Long PRIM_CIRCLE_RING = 2011;    // Bool
inline constexpr Long PRIM_CIRCLE_RADIUS = 2012;  // Real
inline constexpr Long PRIM_NSIDE_RADIUS = 2130;   // Real
inline constexpr Long PRIM_NSIDE_SIDES = 2131;    // Long
inline constexpr Long PRIM_NSIDE_ROUNDING = 2132; // Bool
inline constexpr Long PRIM_PLANE = 2300;          // Long, 0 XY, 1 ZY, 2 XZ
inline constexpr Long PRIM_ARC_TYPE = 2000;       // Long
inline constexpr Long PRIM_ARC_RADIUS = 2001;     // Real
inline constexpr Long PRIM_ARC_START = 2005;      // Real, radians
inline constexpr Long PRIM_ARC_END = 2006;        // Real, radians
inline constexpr Long PHONGTAG_PHONG_ANGLELIMIT = 1001;  // Bool
inline constexpr Long PHONGTAG_PHONG_ANGLE = 1002;       // Real, radians
inline constexpr Long PHONGTAG_PHONG_USEEDGES = 1003;    // Bool
inline constexpr Long TEXTURETAG_MATERIAL = 1010;        // link

// Node messages.
inline constexpr Long MSG_POINTS_CHANGED = 1;
inline constexpr Long MSG_UPDATE = 5;
// Sent by the host to an object just created from the plug-in menu.
inline constexpr Long MSG_MENUPREPARE = 22;

// Dirty counters an object keeps (GetDirty, SetDirty, IsDirty).
inline constexpr Long DIRTYFLAGS_MATRIX = 2;
inline constexpr Long DIRTYFLAGS_DATA = 4;
inline constexpr Long DIRTYFLAGS_CHILDREN = 32;
inline constexpr Long DIRTYFLAGS_TAGS = 64;
inline constexpr Long DIRTYFLAGS_ALL = -1;

// Editor and render modes of objects.
inline constexpr Long MODE_ON = 0;
inline constexpr Long MODE_OFF = 1;
inline constexpr Long MODE_UNDEF = 2;

// Hierarchy clones.
inline constexpr Long HIERARCHYCLONEFLAGS_ASIS = 1;

// Clone flags.
using COPYFLAGS = Long;
inline constexpr COPYFLAGS COPYFLAGS_0 = 0;
inline constexpr COPYFLAGS COPYFLAGS_NO_HIERARCHY = 4;

// Modeling commands.
inline constexpr Long MCOMMAND_CURRENTSTATETOOBJECT = 245;

// Host libraries.
inline constexpr Long LIBRARY_RAYCOLLIDER = 1000499;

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
inline constexpr Long TAG_VARIABLE = 16;
inline constexpr Long PLUGINFLAG_HIDE = 0x10000000;
inline constexpr Long PLUGINFLAG_HIDEPLUGINMENU = 0x20000000;

// Command states.
inline constexpr Long CMD_ENABLED = 1 << 30;

// Scene loader answers.
inline constexpr Long FILEERROR_NONE = 0;
inline constexpr Long FILEERROR_OPEN = -1;
inline constexpr Long FILEERROR_READ = -3;

}  // namespace c4d
