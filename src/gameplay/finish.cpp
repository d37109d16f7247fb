/*
 * Subscribes to its entity's Completed event in Init and answers it with an animation and then a
 * particle effect, where a missing animator is logged without holding back the particles.
 */
#include "src/gameplay/finish.h"

#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "src/gameplay/finish_config.h"

void Finish::Init(ecs::Entity* iEntity) {
    BehAdvGameLevelCleanup::Init(iEntity);
    GameEntity()->AddCompletedListener(this);
}

void Finish::OnCompleted(::GameEntity& /*entity*/) {
    if (animator != nullptr) {
        animator->Play(CompletedState, -1, 0.0f);
    } else {
        engine::Log::Warning("Finish \"" + name() + "\" has no animator; it completes unanimated");
    }
    if (finishConfig == nullptr || finishConfig->particleSystemTemplate == nullptr) {
        engine::Log::Warning("Finish \"" + name() +
                             "\" has no particle template in its finish config; no particles");
        return;
    }
    // The effect is spawned under this object's transform; if no ParticleSystem is found in it, it
    // stays in place but nothing is played.
    engine::SceneObject& effect =
        sceneObject().scene().Instantiate(*finishConfig->particleSystemTemplate, &transform());
    if (auto* particles = effect.GetBehaviourInChildren<engine::ParticleSystem>()) {
        particles->Play();
    }
}
