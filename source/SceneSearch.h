#pragma once

#include "c4d/BaseObject.h"
#include "c4d/BaseTag.h"

// Searches from an object upwards through its parents and the generators
// whose caches hold it. Each step tries the object, then its parents
// (recursively, with their own cache parents), then its cache parent.

// The nearest SylvoTag; null when there is none.
c4d::BaseTag* findDataTag(c4d::BaseObject* object);
// The first sweep generator or Branch within `levels` levels; null when none.
c4d::BaseObject* findBranchOrSweepAncestor(c4d::BaseObject* object, int levels);
// The parent's parent; null when the object has no parent or grandparent.
c4d::BaseObject* grandparent(c4d::BaseObject* object);
