#pragma once

#include <cstdint>
#include <vector>

#include "c4d/BaseObject.h"
#include "c4d/BaseThread.h"
#include "c4d/HierarchyHelp.h"
#include "components/ComponentOutput.h"

// Copies of a generator's child at the Links of the outputs that serve its
// role (an output serves a role when their codes share a bit). Host matrix
// products take a point through the right factor first.

// The progress steps the placement of a child of that role takes: one per
// Link, empty or not, of every output that serves the role.
int32_t placementSteps(const std::vector<sylvo::ComponentOutput>& outputs, int32_t role);

// Separate copies under result: the first is clone itself, each later one
// a clone of the one before, named "<clone's name>.<Link index>", placed by
// H . C . S and tagged with the Link's instance values. Takes over clone;
// answers the number of copies.
int32_t placeCopiesAtLinks(const std::vector<sylvo::ComponentOutput>& outputs, int32_t role, c4d::BaseObject* clone,
                           const c4d::Matrix& C, c4d::BaseObject* result, c4d::BaseThread* thread, double scale);

// Each Link's copy converted to polygons and joined into result or its
// polygon children. Takes over clone; answers the number of Links merged.
int32_t mergeCopiesAtLinks(c4d::BaseObject* generator, c4d::HierarchyHelp* hh, c4d::BaseObject* result,
                           const std::vector<sylvo::ComponentOutput>& outputs, int32_t role, double scale,
                           c4d::BaseObject* clone, const c4d::Matrix& C, const c4d::Matrix& G,
                           c4d::BaseThread* thread);

// Marks the object dirty in matrix and data, updates it, and does the same
// for its Curvature Spline, Tropism and Deviation children without a
// SylvoTag.
void markHierarchy(c4d::BaseObject* object);

// A caller-owned polygon form of the object (the host's current state of a
// clone of it), null when it cannot be had.
c4d::BaseObject* currentStateCopy(c4d::BaseObject* object, c4d::BaseDocument* doc, int32_t flags);

// Joins object's polygons and those of its children into target or one of
// target's polygon children, by tags and display modes; tags are the
// hierarchical tags inherited from object's ancestors.
bool mergeHierarchy(c4d::HierarchyHelp* hh, c4d::BaseObject* object, c4d::BaseObject* target,
                    std::vector<c4d::BaseTag*> tags, int32_t editorMode, const c4d::Matrix& M, int32_t renderMode);

// Whether target carries the tags a polygon object made from object would
// carry (SylvoTags aside), with every inherited tag matched.
bool tagsCompatible(c4d::BaseObject* object, c4d::BaseObject* target, const std::vector<c4d::BaseTag*>& tags);

// Appends source's points (moved by M), polygons, UVWs and polygon
// selections to target; false, with nothing written, when target cannot
// grow.
bool copyPolygonTags(c4d::BaseObject* source, c4d::BaseObject* target, const c4d::Matrix& M);
