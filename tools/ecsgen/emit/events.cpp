// The listener interfaces of each context, its event systems and their group: an event system
// tells the listeners when its component is added or replaced.

#include "emit/emitters.h"
#include "emit/text.h"

namespace ecsgen {

// Writes the C++ text that carries a component change to its listeners: the interfaces, one
// reactive system per event component, and their group. In the generated code a collector picks up
// entities whose component was added, Filter drops those that no longer qualify, and Execute
// copies the values and calls the listeners. EventSystemFiles runs DeclareSystem and DefineSystem
// over the same list of system names, and both start from SystemHoles, so names agree between
// header and source. An event of kind Any reaches the listeners of every holder, while other
// events reach only those on the changed entity.
GeneratedFile ListenersHeader(const Context& ctx) {
    Text out;
    out(Header(ctx.file));
    out.Lines(R"(
#pragma once

#include <string>
#include <vector>

)");
    out(Include("component_enums.h"));
    out(Include("component_field_types.h"));
    out();
    // A forward declaration is enough, as the interfaces take the entity by reference. Including
    // the entity header instead would form a cycle, because that header includes this one.
    out("class " + EntityType(ctx) + ";");
    out();
    for (const auto& c : ctx.components) {
        if (c.event == EventKind::None) {
            continue;
        }
        // No comma stands between the entity and the params hole, so ListenerParams has to bring
        // its own. Its order must follow the component's fields, since DefineSystem passes them in
        // that order.
        out.Lines(R"(
// Told by ${system} when ${name} is added or replaced ${where}.
class ${interface} {
public:
    virtual ~${interface}() = default;
    virtual void ${method}(${entity}& entity${params}) = 0;
};

)",
                  {{"system", EventSystemName(c)},
                   {"name", c.name},
                   {"where", c.event == EventKind::Any ? "on any entity"
                                                       : "on the entity it is registered on"},
                   {"interface", ListenerInterface(c)},
                   {"method", ListenerMethod(c)},
                   {"entity", EntityType(ctx)},
                   {"params", ListenerParams(c)}});
    }
    return {FileStem(ctx.name) + "_listeners.h", out.str()};
}

namespace {

// Holds the values that the declaration and the definition have in common. Each caller then
// appends present and listenersToo itself: DeclareSystem as words for a comment, DefineSystem as
// C++ conditions.
Holes SystemHoles(const Context& ctx, const std::string& system, const Component& c) {
    return {{"system", system},
            {"entity", EntityType(ctx)},
            {"member", MemberName(ctx.name)},
            {"matcher", MatcherType(ctx)},
            {"name", c.name},
            {"flag", FlagAccessor(c)},
            {"getter", LowerFirst(c.name)},
            {"listeners", ListenerComponent(c)},
            {"listenersGetter", LowerFirst(ListenerComponent(c))},
            {"interface", ListenerInterface(c)},
            {"method", ListenerMethod(c)}};
}

void DeclareSystem(Text& h, const Context& ctx, const std::string& system) {
    const Component& c = EventComponent(ctx, system);
    const bool any = c.event == EventKind::Any;
    Holes holes = SystemHoles(ctx, system, c);
    holes.emplace_back("present",
                       c.isFlag() ? "the flag is still set" : "the entity still has " + c.name);
    holes.emplace_back("listenersToo", any ? "" : " and has " + ListenerComponent(c));
    h.Lines(R"(

// Trigger: ${name} added. Filter: ${present}${listenersToo}.
)",
            holes);
    if (any) {
        h.Lines(R"(
// Calls the listeners of every entity that carries ${listeners}.
)",
                holes);
    }
    // The using line is needed because declaring Execute with a vector hides the other Execute
    // overloads of the base class.
    h.Lines(R"(
class ${system} final : public ecs::ReactiveSystem<${entity}> {
public:
    explicit ${system}(Contexts& contexts);
    using ecs::ReactiveSystem<${entity}>::Execute;

protected:
    std::unique_ptr<ecs::Collector> GetTrigger(ecs::Context& context) override;
    bool Filter(${entity}& entity) override;
    void Execute(std::vector<${entity}*>& entities) override;

private:
)",
            holes);
    // Only an Any system looks beyond the changed entity, so only it keeps the group of listener
    // holders and a buffer for them.
    if (any) {
        h.Lines(R"(
    ecs::Group& listenerEntities_;
    std::vector<${entity}*> entityBuffer_;
)",
                holes);
    }
    h.Lines(R"(
    std::vector<${interface}*> listenerBuffer_;
};
)",
            holes);
}

void DefineSystem(Text& cpp, const Context& ctx, const std::string& system) {
    const Component& c = EventComponent(ctx, system);
    const bool any = c.event == EventKind::Any;
    Holes holes = SystemHoles(ctx, system, c);
    // The values a listener is called with, copied before the calls.
    std::string args = "*entity";
    // For fields x and y this gives "*entity, x, y". The names refer to the local copies that the
    // loop over the fields writes into Execute below, so both must use f.name unchanged.
    for (const auto& f : c.fields) {
        args += ", " + f.name;
    }
    holes.emplace_back("args", args);
    holes.emplace_back(
        "present", c.isFlag() ? "entity." + FlagAccessor(c) + "()" : "entity.has" + c.name + "()");
    holes.emplace_back("listenersToo", any ? "" : " && entity.has" + ListenerComponent(c) + "()");

    cpp.Lines(R"(

${system}::${system}(Contexts& contexts)
)",
              holes);
    // The group member is a reference and has to be bound in the initialiser list. This also means
    // that the contexts must exist before the system is constructed.
    if (any) {
        cpp.Lines(R"(
    : ecs::ReactiveSystem<${entity}>(contexts.${member}),
      listenerEntities_(contexts.${member}.GetGroup(${matcher}::${listeners}())) {}
)",
                  holes);
    } else {
        cpp.Lines(R"(
    : ecs::ReactiveSystem<${entity}>(contexts.${member}) {}
)",
                  holes);
    }
    // Filter needs the component to be present still; for an event bound to its own entity it also
    // needs the listener component, so entities nobody listens to never reach Execute.
    cpp.Lines(R"(

std::unique_ptr<ecs::Collector> ${system}::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(${matcher}::${name}()), ecs::GroupEvent::Added);
}

bool ${system}::Filter(${entity}& entity) {
    return ${present}${listenersToo};
}

void ${system}::Execute(std::vector<${entity}*>& entities) {
    for (${entity}* entity : entities) {
)",
              holes);
    // A listener called for an earlier entity of this pass may have taken the component away.
    if (c.isFlag()) {
        cpp.Lines(R"(
        if (!entity->${flag}()) {
            continue;  // cleared by a listener earlier in this pass
        }
)",
                  holes);
    } else {
        cpp.Lines(R"(
        const auto* component = entity->${getter}();
        if (component == nullptr) {
            continue;  // removed by a listener earlier in this pass
        }
        // Copied before the calls: a listener may replace the component.
)",
                  holes);
        // All listeners of one entity get the same values, even when the first of them replaces
        // the component, because the calls read these locals and not the record.
        for (const auto& f : c.fields) {
            cpp("        const auto " + f.name + " = component->" + f.name + ";");
        }
    }
    // The holders are fetched again for each changed entity, so one that registers during the
    // first entity's calls is included for the second. Two changed entities and three holders with
    // one listener each make six calls. Looping over the buffers keeps the iteration valid while
    // listeners alter the group or their own list.
    if (any) {
        cpp.Lines(R"(
        listenerEntities_.GetEntities(entityBuffer_);
        for (${entity}* holder : entityBuffer_) {
            const auto* listeners = holder->${listenersGetter}();
            if (listeners == nullptr) {
                continue;  // unregistered by a listener earlier in this pass
            }
            listenerBuffer_.assign(listeners->value.begin(), listeners->value.end());
            for (auto* listener : listenerBuffer_) {
                listener->${method}(${args});
            }
        }
)",
                  holes);
    } else {
        // Only the list on the changed entity is used. If A in {A, B} unregisters itself while
        // being called, the stored list becomes {B}, but the buffer still holds both and B is
        // called as well.
        cpp.Lines(R"(
        const auto* listeners = entity->${listenersGetter}();
        if (listeners == nullptr) {
            continue;  // unregistered by a listener earlier in this pass
        }
        listenerBuffer_.assign(listeners->value.begin(), listeners->value.end());
        for (auto* listener : listenerBuffer_) {
            listener->${method}(${args});
        }
)",
                  holes);
    }
    cpp.Lines(R"(
    }
}
)");
}

}  // namespace

std::vector<GeneratedFile> EventSystemFiles(const Context& ctx) {
    const std::string stem = FileStem(ctx.name);
    Text h;
    h(Header(ctx.file));
    h.Lines(R"(
#pragma once

#include <memory>
#include <vector>

#include "ecs/collector.h"
#include "ecs/group.h"
#include "ecs/reactive_system.h"
)");
    h(Include(stem + "_entity.h"));
    h(Include(stem + "_listeners.h"));
    h(Include("feature.h"));
    h.Lines(R"(

class Contexts;

// Event systems of the ${context} context. Each reacts to the addition (or replacement) of
// its component and calls the registered listeners with the values it finds when it runs. The
// listener list is copied into a kept buffer first, so listeners may register or unregister
// while being called; the change counts from the next event.
)",
            {{"context", ctx.name}});
    for (const auto& name : ctx.eventSystems) {
        DeclareSystem(h, ctx, name);
    }
    // Written after the loop, so the system classes are already declared where the group appears.
    DeclareGroup(h, ctx, "event");

    Text cpp;
    cpp(Header(ctx.file));
    cpp(Include(stem + "_event_systems.h"));
    cpp();
    // The header only forward-declares Contexts, but the constructors read its members, so the
    // source needs the full class.
    cpp(Include("contexts.h"));
    for (const auto& name : ctx.eventSystems) {
        DefineSystem(cpp, ctx, name);
    }
    DefineGroup(cpp, ctx, "event");
    return {{stem + "_event_systems.h", h.str()}, {stem + "_event_systems.cpp", cpp.str()}};
}

GeneratedFile EventSystemsUmbrella(const Catalogue& catalogue) {
    // The suffix has to stay equal to the one EventSystemFiles gives its headers.
    return Umbrella(catalogue, "event_systems.h", "_event_systems.h", &HasEvents,
                    "Every event system and event group.");
}

}  // namespace ecsgen
