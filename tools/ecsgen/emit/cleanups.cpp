// The cleanup systems of each context and their group: at the end of a frame each one removes
// its one-frame component, or destroys the entities that carry it.

#include "emit/emitters.h"
#include "emit/text.h"

namespace ecsgen {

namespace {

Holes SystemHoles(const Context& ctx, const std::string& system, const Component& c) {
    return {{"system", system},
            {"entity", EntityType(ctx)},
            {"member", MemberName(ctx.name)},
            {"matcher", MatcherType(ctx)},
            {"name", c.name},
            {"flag", FlagAccessor(c)}};
}

// What the system does to each member of its group.
std::string CleanupStep(const Component& c) {
    if (c.cleanup == CleanupKind::Destroy) {
        // Tested by the component, not by isEnabled(): a destroy listener may have destroyed a
        // later entity of the copy and its object may already carry a new entity.
        return c.isFlag() ? R"(
        if (entity->${flag}()) {  // an earlier destruction may have taken it along
            entity->Destroy();
        }
)"
                          : R"(
        if (entity->has${name}()) {  // an earlier destruction may have taken it along
            entity->Destroy();
        }
)";
    }
    return c.isFlag() ? R"(
        entity->${flag}(false);
)"
                      : R"(
        if (entity->has${name}()) {
            entity->Remove${name}();
        }
)";
}

}  // namespace

std::vector<GeneratedFile> CleanupSystemFiles(const Context& ctx) {
    const std::string stem = FileStem(ctx.name);
    Text h;
    h(Header(ctx.file));
    h.Lines(R"(
#pragma once

#include <vector>

#include "ecs/group.h"
#include "ecs/systems.h"
)");
    h(Include(stem + "_entity.h"));
    h(Include("feature.h"));
    h.Lines(R"(

class Contexts;

// Cleanup systems of the ${context} context: at the end of every frame each one removes its
// one-frame component, or destroys the entities that carry it. The group's members are copied
// into a kept buffer first, because the group changes while they are handled.
)",
            {{"context", ctx.name}});
    for (const auto& system : ctx.cleanupSystems) {
        h.Lines(R"(

class ${system} final : public ecs::ICleanupSystem {
public:
    explicit ${system}(Contexts& contexts);
    void Cleanup() override;

private:
    ecs::Group& group_;  // ${name}
    std::vector<${entity}*> buffer_;
};
)",
                SystemHoles(ctx, system, CleanupComponent(ctx, system)));
    }
    DeclareGroup(h, ctx, "cleanup");

    Text cpp;
    cpp(Header(ctx.file));
    cpp(Include(stem + "_cleanup_systems.h"));
    cpp.Lines(R"(

#include <memory>

)");
    cpp(Include("contexts.h"));
    for (const auto& system : ctx.cleanupSystems) {
        const Component& c = CleanupComponent(ctx, system);
        const Holes holes = SystemHoles(ctx, system, c);
        cpp.Lines(R"(

${system}::${system}(Contexts& contexts)
    : group_(contexts.${member}.GetGroup(${matcher}::${name}())) {}

void ${system}::Cleanup() {
    group_.GetEntities(buffer_);
    for (${entity}* entity : buffer_) {
)",
                  holes);
        cpp.Lines(CleanupStep(c), holes);
        cpp.Lines(R"(
    }
}
)");
    }
    DefineGroup(cpp, ctx, "cleanup");
    return {{stem + "_cleanup_systems.h", h.str()}, {stem + "_cleanup_systems.cpp", cpp.str()}};
}

GeneratedFile CleanupSystemsUmbrella(const Catalogue& catalogue) {
    return Umbrella(catalogue, "cleanup_systems.h", "_cleanup_systems.h", &HasCleanups,
                    "Every cleanup system and cleanup group.");
}

}  // namespace ecsgen
