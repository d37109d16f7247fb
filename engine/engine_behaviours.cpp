/*
 * Fills the behaviour registry with the engine's own components, each under a name, together with
 * the fields that can be set by name. Most fields are bound straight to a member; the mesh
 * primitive goes through its own reader and copier because it is written as a word. It only
 * describes types and creates no components.
 */
#include "engine/engine_behaviours.h"

#include "engine/animator.h"
#include "engine/audio_listener.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/line_renderer.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"

namespace engine {

void RegisterEngineBehaviours(BehaviourRegistry& registry) {
    // Each string is a key of its own, apart from the C++ member beside it: renaming the member
    // leaves the key as it was, while changing the string changes what data must say.
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize);
    // Made by code with their settings; a copy starts with the defaults.
    registry.Register<AudioListener>("AudioListener");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    registry.Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // The reader reports through its return value: an empty string means success, anything else is
    // the message.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Custom(
            "primitive",
            [](MeshRenderer& renderer, const nlohmann::json& value,
               FieldReadContext&) -> std::string {
                // Checked first because get<std::string>() throws on a JSON value of another type.
                if (!value.is_string()) {
                    return "expected a primitive name, got " + detail::Describe(value);
                }
                // The lookup may come back empty. The message uses dump(), which keeps the JSON
                // quotes, so a wrong name shows up as "torus" in quotes before the list of
                // choices.
                const auto primitive = PrimitiveFromName(value.get<std::string>());
                if (!primitive) {
                    return "unknown primitive " + value.dump() +
                           " (cube, sphere, cylinder, cone or quad)";
                }
                // Written only after both checks, so a rejected value leaves the renderer's
                // primitive as it was.
                renderer.primitive = *primitive;
                return {};
            },
            [](const MeshRenderer& from, MeshRenderer& to, const ReferenceRemap&) {
                // Copies the value already parsed, with no second name lookup; the remap goes
                // unused because a primitive refers to no other object.
                to.primitive = from.primitive;
            })
        .Field("color", &MeshRenderer::color);
    registry.Register<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size);
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed);
    registry.Register<Animator>("Animator").Field("controller", &Animator::controller);
}

}  // namespace engine
