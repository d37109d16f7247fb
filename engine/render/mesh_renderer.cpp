/*
 * Translates primitive types to their file names and back through one table, so the two directions
 * cannot disagree.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

struct PrimitiveEntry {
    PrimitiveType primitive;
    const char* name;
};

// A primitive without a row here is refused by PrimitiveFromName, and PrimitiveName calls it
// "cube".
constexpr PrimitiveEntry kPrimitives[] = {
    {PrimitiveType::Cube, "cube"},         {PrimitiveType::Sphere, "sphere"},
    {PrimitiveType::Cylinder, "cylinder"}, {PrimitiveType::Cone, "cone"},
    {PrimitiveType::Quad, "quad"},
};

}  // namespace

// The match is exact and case-sensitive: "Cube" gives nothing.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
    for (const PrimitiveEntry& entry : kPrimitives) {
        if (name == entry.name) {
            return entry.primitive;
        }
    }
    return std::nullopt;
}

const char* PrimitiveName(PrimitiveType primitive) {
    for (const PrimitiveEntry& entry : kPrimitives) {
        if (entry.primitive == primitive) {
            return entry.name;
        }
    }
    return "cube";
}

}  // namespace engine
