/*
 * Answers questions about a behaviour through its owning object, which must be set before
 * transform or name is called.
 */
#include "engine/scene/behaviour.h"

#include <typeinfo>

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

Behaviour::~Behaviour() = default;

Transform& Behaviour::transform() const {
    return owner_->transform();
}

const std::string& Behaviour::name() const {
    return owner_->name();
}

bool Behaviour::isActiveAndEnabled() const {
    // False without an owner.
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

std::string Behaviour::typeName() const {
    if (typeInfo_ != nullptr) {
        return typeInfo_->name;
    }
    // The spelling of this fallback depends on the compiler.
    return typeid(*this).name();
}

}  // namespace engine
