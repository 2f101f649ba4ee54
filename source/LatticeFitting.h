#pragma once

#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"
#include "c4d/Vector.h"

// Widens min and max by the points of every polygon object in the
// hierarchy from object down (object included), each taken into the
// reference's coordinates (the reference's inverse world matrix after the
// object's world matrix; without a reference, world coordinates). A
// comparison that fails (NaN) leaves the bound. False for a null object.
// Walks with a stack of its own, so any depth is measured.
bool boundsOfHierarchy(c4d::BaseObject* object, c4d::BaseObject* reference, c4d::Vector& min, c4d::Vector& max);

// Fits every lattice (FFD) in the hierarchy from object down, inner ones
// before those around them: a lattice's children are converted to their
// current state in the document and measured in the lattice's coordinates;
// with geometry found, the bounds grow by 1e-4 on every side, the grid size
// becomes their largest extent m on all three axes, every point the lattice
// holds (whatever its counts) goes from p to p * m - m / 2 on each axis,
// the lattice gets the update message and moves to the middle of the
// bounds, its children with it. A lattice without geometry below keeps its
// size, points and place. The answer is object's own: false without a
// document, or when object is a lattice whose child cannot be converted
// (lattices fitted before stay fitted); true otherwise. A stack of its own
// walks any depth.
bool fitLattices(c4d::BaseDocument* document, c4d::BaseObject* object);

// The same with the document of the scene builder of an import.
template <class Builder>
    requires requires(const Builder& b) { b.getDocument(); }
bool fitLattices(const Builder& builder, c4d::BaseObject* object) {
    return fitLattices(builder.getDocument(), object);
}
