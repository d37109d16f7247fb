#include "engine/engine_behaviours.h"

#include "engine/audio_listener.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/rect_transform.h"

namespace engine {

void RegisterEngineBehaviours(BehaviourRegistry& registry) {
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
}

}  // namespace engine
