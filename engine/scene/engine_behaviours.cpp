/*
 * Tells the behaviour registry the name of each engine component and which of its fields can be
 * read from JSON and copied to another instance. Plain members are registered with Field; values
 * that need parsing, or that sit behind a getter and setter, use Custom with a reader and a
 * copier. A reader reports success with an empty string and failure with a message that describes
 * the rejected value. The same entries serve spawning: Scene::CopyTree creates behaviours through
 * their registered type, and Scene::InstantiateImpl then runs each field's copier.
 */
#include "engine/scene/engine_behaviours.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

// Null clears the sprite and a string is loaded as an asset path. A value of another kind leaves
// the current sprite alone, while a failed load leaves it null and passes on the loader's message.
std::string ReadSprite(Image& image, const nlohmann::json& v, FieldReadContext&) {
    if (v.is_null()) {
        image.sprite = nullptr;
        return {};
    }
    if (!v.is_string()) {
        return "expected a sprite's asset path or null, got " + detail::Describe(v);
    }
    std::string error;
    image.sprite = Sprites::Load(v.get<std::string>(), error);
    return image.sprite != nullptr ? std::string() : error;
}

// The lookup writes its result straight into text.alignment. The string check has to come first:
// the short circuit keeps get<std::string>() from throwing on a number or an object.
std::string ReadAlignment(Text& text, const nlohmann::json& v, FieldReadContext&) {
    if (!v.is_string() || !Text::AnchorFromName(v.get<std::string>(), text.alignment)) {
        return "expected one of upper-left, upper-center, upper-right, middle-left, "
               "middle-center, middle-right, lower-left, lower-center, lower-right, got " +
               detail::Describe(v);
    }
    return {};
}

// A JSON value compares directly with a string literal, so a number or null simply matches neither
// name and ends in the error branch, with the canvas's mode unchanged.
std::string ReadScaleMode(Canvas& canvas, const nlohmann::json& v, FieldReadContext&) {
    if (v == "constant-pixel-size") {
        canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    } else if (v == "scale-with-screen-size") {
        canvas.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    } else {
        return "expected \"constant-pixel-size\" or \"scale-with-screen-size\", got " +
               detail::Describe(v);
    }
    return {};
}

}  // namespace

// The strings are the names data refers to, so renaming a C++ member leaves them valid while
// changing a string does not. A member that is not listed here is not carried over by the field
// copying in Scene::InstantiateImpl.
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
    // When an object is spawned, the rectangle is first added, which lets Scene::OnBehaviourAdded
    // tie it to its transform, and only afterwards do the field copies fill in these values.
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // The primitive is written as a name in data but held as a converted value, so it needs its
    // own reader; the copier can assign the converted value directly and needs no remap.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Custom(
            "primitive",
            [](MeshRenderer& renderer, const nlohmann::json& value,
               FieldReadContext&) -> std::string {
                // get<std::string>() throws on any other JSON type, so the type is checked before
                // the conversion.
                if (!value.is_string()) {
                    return "expected a primitive name, got " + detail::Describe(value);
                }
                const auto primitive = PrimitiveFromName(value.get<std::string>());
                // An unknown name comes back empty. The message uses dump(), which keeps the
                // quotes around the offending name.
                if (!primitive) {
                    return "unknown primitive " + value.dump() +
                           " (cube, sphere, cylinder, cone or quad)";
                }
                // Reached only after both checks, so a rejected value leaves the renderer's
                // primitive unchanged.
                renderer.primitive = *primitive;
                return {};
            },
            [](const MeshRenderer& from, MeshRenderer& to, const ReferenceRemap&) {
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
        .Field("size", &SpriteRenderer::size)
        .Field("outlineOnly", &SpriteRenderer::outlineOnly)
        .Field("outlineColor", &SpriteRenderer::outlineColor)
        .Field("outlineWidth", &SpriteRenderer::outlineWidth);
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
    // scaleMode is read from one of two names and copied as an enum; the other canvas settings are
    // plain members.
    registry.Register<Canvas>("Canvas")
        .Custom("scaleMode", &ReadScaleMode,
                [](const Canvas& from, Canvas& to, const ReferenceRemap&) {
                    to.scaleMode = from.scaleMode;
                })
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("fixedScaleFactor", &Canvas::fixedScaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder);
    registry.Register<Image>("Image")
        .Custom(
            "sprite", &ReadSprite,
            [](const Image& from, Image& to, const ReferenceRemap&) { to.sprite = from.sprite; })
        .Field<Color>("color", &Image::color)
        .Field<bool>("raycastTarget", &Image::raycastTarget);
    // The string is reached through the text() getter and setter instead of a member pointer, so
    // both the reader and the copier go through those calls.
    registry.Register<Text>("Text")
        .Custom(
            "text",
            [](Text& text, const nlohmann::json& v, FieldReadContext&) -> std::string {
                if (!v.is_string()) {
                    return "expected a string, got " + detail::Describe(v);
                }
                text.text(v.get<std::string>());
                return {};
            },
            [](const Text& from, Text& to, const ReferenceRemap&) { to.text(from.text()); })
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Custom("alignment", &ReadAlignment,
                [](const Text& from, Text& to, const ReferenceRemap&) {
                    to.alignment = from.alignment;
                })
        .Field<Color>("color", &Text::color)
        .Field<bool>("raycastTarget", &Text::raycastTarget);
    // The range is listed ahead of the value, whose setter runs with whatever bounds the slider
    // holds at that moment.
    registry.Register<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Custom(
            "value",
            [](Slider& slider, const nlohmann::json& v, FieldReadContext&) -> std::string {
                // Parsed into a local first, so the setter is called only with a number that was
                // read successfully; on failure the slider keeps its value.
                float value = 0.0f;
                std::string error = detail::ReadValue(value, v);
                if (error.empty()) {
                    slider.value(value);
                }
                return error;
            },
            [](const Slider& from, Slider& to, const ReferenceRemap&) { to.value(from.value()); })
        .Field("fillRect", &Slider::fillRect);
}

}  // namespace engine
