/*
 * Gives each object its life record and clears the record's pointer on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : _life(std::make_shared<ObjectLife>(ObjectLife{this})) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
    MarkDestroyed();
}

} // namespace engine
