/*
 * Looks up a joint's finish before passing the entity to the base.
 */
#include "src/gameplay/rail_joint.h"

#include "src/gameplay/finish.h"

void RailJoint::Init(ecs::Entity* iEntity) {
    if (Finish* finish = sceneObject().GetBehaviourInParent<Finish>()) {
        finishRef = finish;
    }
    BehAdvGameLevelCleanup::Init(iEntity);
}
