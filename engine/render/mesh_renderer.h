#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/live_list.h"
#include "engine/scene/behaviour.h"

namespace engine {

// The built-in meshes. Each fits the unit cube around the object's origin (size 1 on every
// axis): the cylinder and the cone stand along local +Y (the cone's tip at +0.5), the quad lies
// in the local XY plane facing -Z. A flat disc is a cylinder scaled down along Y.
enum class PrimitiveType { Cube = 0, Sphere = 1, Cylinder = 2, Cone = 3, Quad = 4 };

// "cube", "sphere", "cylinder", "cone", "quad"; nothing for any other name.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
const char* PrimitiveName(PrimitiveType primitive);

// Draws one built-in mesh with the object's world transform in one flat colour. Plain data:
// the backend reads `primitive`, `color`, `drawOffset` and the transform each frame it draws.
//
// File fields: "primitive" (a name above, default "cube"), "color" ([r, g, b] or [r, g, b, a]).
class MeshRenderer : public Behaviour, public LiveList<MeshRenderer> {
public:
    PrimitiveType primitive = PrimitiveType::Cube;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // World units the mesh is drawn away from its object, for effects (a shake) that must not
    // move the object itself: its collider, its position as the game reads it.
    glm::vec3 drawOffset{0.0f};
};

}  // namespace engine
