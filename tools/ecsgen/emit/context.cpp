// Each context: its class with the accessors of its unique components, and its matchers.

#include "emit/emitters.h"
#include "emit/text.h"

namespace ecsgen {

// Builds header and source side by side. The one-component matchers are declared in one loop and
// defined in another over the same components, so both must use the same function name and
// signature.
std::vector<GeneratedFile> MatcherFiles(const Context& ctx) {
    const std::string matcher = MatcherType(ctx);
    const std::string stem = FileStem(ctx.name);
    Text h;
    h(Header(ctx.file));
    h.Lines(R"(
#pragma once

#include <initializer_list>
#include <span>

#include "ecs/matcher.h"

// Matchers over the ${context} context. The one-component matchers are built on first use
// and kept; all of them print with the context's component names.
class ${matcher} {
public:
    static ecs::Matcher AllOf(std::initializer_list<int> indices);
    static ecs::Matcher AllOf(std::span<const int> indices);
    static ecs::Matcher AllOf(std::initializer_list<ecs::Matcher> matchers);
    static ecs::Matcher AnyOf(std::initializer_list<int> indices);
    static ecs::Matcher AnyOf(std::span<const int> indices);
    static ecs::Matcher AnyOf(std::initializer_list<ecs::Matcher> matchers);

)",
            {{"context", ctx.name}, {"matcher", matcher}});
    for (const auto& c : ctx.components) {
        h("    static const ecs::Matcher& " + c.name + "();");
    }
    h("};");

    Text cpp;
    cpp(Header(ctx.file));
    cpp(Include(stem + "_matcher.h"));
    cpp();
    cpp(Include(stem + "_components_lookup.h"));
    // The generated Named helper sits in an unnamed namespace, so each context's source can have
    // its own without a clash at link time. Every matcher made below passes through it to receive
    // the component names.
    cpp.Lines(R"(

namespace {

ecs::Matcher Named(ecs::Matcher matcher) {
    matcher.componentNames(&${lookup}::componentNames);
    return matcher;
}

}  // namespace

)",
              {{"lookup", LookupType(ctx)}});
    // AnyOf is only a chaining step of ecs::Matcher, so the any-of starters chain it onto the
    // empty matcher.
    for (const std::string op : {"AllOf", "AnyOf"}) {
        // Each pass writes three overloads that differ in their parameter. For AnyOf the body
        // reads Named(ecs::Matcher().AnyOf(indices)), for AllOf it reads
        // Named(ecs::Matcher::AllOf(indices)).
        cpp.Lines(R"(
ecs::Matcher ${matcher}::${op}(std::initializer_list<int> indices) {
    return Named(${build}(indices));
}

ecs::Matcher ${matcher}::${op}(std::span<const int> indices) {
    return Named(${build}(indices));
}

ecs::Matcher ${matcher}::${op}(std::initializer_list<ecs::Matcher> matchers) {
    return Named(${build}(matchers));
}

)",
                  {{"matcher", matcher},
                   {"op", op},
                   {"build", op == "AllOf" ? "ecs::Matcher::AllOf" : "ecs::Matcher().AnyOf"}});
    }
    // The generated function keeps its matcher in a local static: it is built once, on the first
    // call, and the returned reference stays good until the program ends.
    for (const auto& c : ctx.components) {
        cpp.Lines(R"(
const ecs::Matcher& ${matcher}::${name}() {
    static const ecs::Matcher matcher = Named(ecs::Matcher::AllOf({${index}}));
    return matcher;
}

)",
                  {{"matcher", matcher}, {"name", c.name}, {"index", IndexOf(ctx, c)}});
    }
    return {{stem + "_matcher.h", h.str()}, {stem + "_matcher.cpp", cpp.str()}};
}

namespace {

// The holes of one unique component's accessors.
Holes UniqueHoles(const Context& ctx, const Component& c) {
    // One set of holes serves the declarations and the definitions, which keeps their names and
    // parameters in step. A flag gets an empty record, since the flag templates have no place for
    // one.
    return {{"type", ContextType(ctx)},
            {"entity", EntityType(ctx)},
            {"matcher", MatcherType(ctx)},
            {"name", c.name},
            {"getter", LowerFirst(c.name)},
            {"entityGetter", LowerFirst(c.name) + "Entity"},
            {"flag", FlagAccessor(c)},
            {"record", c.isFlag() ? "" : RecordCpp(c)},
            {"fullRecord", RecordFullName(c)},
            {"params", Params(c)},
            {"args", Args(c)}};
}

// Must stay in step with DefineUnique: both split on isFlag(), and a signature changed in only one
// of them gives generated code that doesn't compile or link.
void DeclareUnique(Text& h, const Context& ctx, const Component& c) {
    const Holes holes = UniqueHoles(ctx, c);
    h.Lines(R"(

    // ${name}
    ${entity}* ${entityGetter}();
)",
            holes);
    if (c.isFlag()) {
        h.Lines(R"(
    bool ${flag}();
    // true creates an entity with the flag; false destroys the entity, whatever else it holds.
    void ${flag}(bool value);
)",
                holes);
    } else {
        h.Lines(R"(
    const ${record}* ${getter}();
    bool has${name}();
    // Creates the entity; throws ecs::Exception when one exists already.
    ${entity}* Set${name}(${params});
    void Replace${name}(${params});
    // Destroys the entity that carries it.
    void Remove${name}();
)",
                holes);
    }
}

void DefineUnique(Text& cpp, const Context& ctx, const Component& c) {
    const Holes holes = UniqueHoles(ctx, c);
    // All other generated accessors go through this entity getter, so they treat a null entity as
    // "not set". The static_cast holds because the context's entities come from the MakeEntity
    // function written by ContextFiles, which makes exactly this type.
    cpp.Lines(R"(

${entity}* ${type}::${entityGetter}() {
    return static_cast<${entity}*>(GetGroup(${matcher}::${name}()).GetSingleEntity());
}

)",
              holes);
    if (c.isFlag()) {
        // The generated setter returns early when the flag already has the wanted state: true with
        // an entity present, or false with none. Past that test, false means the entity exists, so
        // Destroy() needs no null check.
        cpp.Lines(R"(
bool ${type}::${flag}() { return ${entityGetter}() != nullptr; }

void ${type}::${flag}(bool value) {
    ${entity}* entity = ${entityGetter}();
    if (value == (entity != nullptr)) {
        return;
    }
    if (value) {
        CreateEntity()->${flag}(true);
    } else {
        entity->Destroy();
    }
}
)",
                  holes);
        // Keeps the record accessors below from being written for a flag, which has no record to
        // return or set.
        return;
    }
    // Set throws if an entity already carries the component. Replace updates that entity or else
    // falls back to Set, whose own test then passes because the getter has just found nothing.
    // Remove does nothing when there is no entity; otherwise it destroys the whole entity, along
    // with its other components.
    cpp.Lines(R"(
const ${record}* ${type}::${getter}() {
    ${entity}* entity = ${entityGetter}();
    return entity != nullptr ? entity->${getter}() : nullptr;
}

bool ${type}::has${name}() { return ${entityGetter}() != nullptr; }

${entity}* ${type}::Set${name}(${params}) {
    if (has${name}()) {
        throw ecs::Exception("Could not set ${name}!\n" + ToString() +
                                 " already has an entity with ${fullRecord}!",
                             "You should check if the context already has a ${entityGetter} before setting it or use context.Replace${name}().");
    }
    ${entity}* entity = CreateEntity();
    entity->Add${name}(${args});
    return entity;
}

void ${type}::Replace${name}(${params}) {
    if (${entity}* entity = ${entityGetter}()) {
        entity->Replace${name}(${args});
    } else {
        Set${name}(${args});
    }
}

void ${type}::Remove${name}() {
    if (${entity}* entity = ${entityGetter}()) {
        entity->Destroy();
    }
}
)",
              holes);
}

}  // namespace

// Uniqueness comes from the accessors alone: the class adds them for components marked unique, and
// a context with none gets just its constructor.
std::vector<GeneratedFile> ContextFiles(const Context& ctx) {
    const Holes holes = {{"context", ctx.name},
                         {"type", ContextType(ctx)},
                         {"entity", EntityType(ctx)},
                         {"lookup", LookupType(ctx)}};
    const std::string stem = FileStem(ctx.name);
    Text h;
    h(Header(ctx.file));
    h.Lines(R"(
#pragma once

#include "ecs/context.h"
)");
    h(Include(stem + "_entity.h"));
    h.Lines(R"(

// The ${context} context, with accessors for its unique components: at most one entity
// carries each of them.
class ${type} : public ecs::TypedContext<${entity}> {
public:
    ${type}();
)",
            holes);
    // The same filter and order are used for the definitions further down, so each declared
    // accessor gets its body.
    for (const auto& c : ctx.components) {
        if (c.unique) {
            DeclareUnique(h, ctx, c);
        }
    }
    h("};");

    Text cpp;
    cpp(Header(ctx.file));
    cpp(Include(stem + "_context.h"));
    cpp.Lines(R"(

#include <memory>
#include <string>

#include "ecs/exception.h"
#include "ecs/group.h"
)");
    cpp(Include(stem + "_matcher.h"));
    // MakeEntity is the factory handed to the base class, which knows entities only by their base
    // type. The lookup class supplies the component names and types, so its arrays have to follow
    // the order of the component indices.
    cpp.Lines(R"(

namespace {

std::unique_ptr<ecs::Entity> MakeEntity() { return std::make_unique<${entity}>(); }

}  // namespace

${type}::${type}()
    : ecs::TypedContext<${entity}>(
          ecs::ContextInfo{"${context}", ${lookup}::componentNames, ${lookup}::componentTypes},
          &MakeEntity, 0) {}
)",
              holes);
    // Kept out of the template above because each unique component needs its own holes, and its
    // form depends on whether it is a flag.
    for (const auto& c : ctx.components) {
        if (c.unique) {
            DefineUnique(cpp, ctx, c);
        }
    }
    return {{stem + "_context.h", h.str()}, {stem + "_context.cpp", cpp.str()}};
}

}  // namespace ecsgen
