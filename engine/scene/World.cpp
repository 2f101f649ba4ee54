/*
 * Builds the root node and deletes every pointer given to addOwned, so each object may be added
 * only once.
 */
#include "scene/World.h"

#include <new>

#include "components/Simple.h"

namespace sylvo {

World::World() {
    setName("World");
    setShape(new (std::nothrow) Simple());
}

World::~World() {
    for (OwnedObject* object : owned_) delete object;
}

bool World::addOwned(OwnedObject* object) {
    if (!object) return false;
    owned_.push_back(object);
    return true;
}

}  // namespace sylvo
