// The entity type of each context with an accessor set per component, and the interfaces that
// let code handle the entities of several contexts through a kind they share.

#include "emit/emitters.h"
#include "emit/text.h"

namespace ecsgen {

// Writes the C++ text of the entity classes: typed accessors over the index-based calls of
// ecs::Entity, plus an interface for each kind that several contexts share. EntityFiles goes
// through the components twice, with DeclareAccessors filling the class body and DefineAccessors
// the source, so a changed signature has to change in both. For a shared kind it must change in
// SharedInterfacesHeader too, because the entity class overrides those functions. All three split
// on isFlag first, giving flags a boolean pair and other kinds a getter, a has-test, Add, Replace
// and Remove.
GeneratedFile SharedInterfacesHeader(const Catalogue& catalogue) {
    Text out;
    out(Header(AllSources(catalogue)));
    out.Lines(R"(
#pragma once

// A kind that belongs to several contexts gets one interface that each of those entity types
// implements, so code can handle either entity through it.

#include <string>

)");
    out(Include("shared_components.h"));
    out();
    for (const Component* c : SharedComponents(catalogue)) {
        const Holes holes = {{"interface", SharedInterface(*c)},
                             {"name", c->name},
                             {"flag", FlagAccessor(*c)},
                             {"getter", LowerFirst(c->name)},
                             {"record", c->isFlag() ? "" : RecordCpp(*c)},
                             {"params", Params(*c)}};
        out.Lines(R"(
class ${interface} {
public:
    virtual ~${interface}() = default;

)",
                  holes);
        // These functions are pure virtual, so one added here without a counterpart in
        // DeclareAccessors would leave the entity classes abstract.
        if (c->isFlag()) {
            out.Lines(R"(
    virtual bool ${flag}() const = 0;
    virtual void ${flag}(bool value) = 0;
)",
                      holes);
        } else {
            out.Lines(R"(
    virtual const ${record}* ${getter}() const = 0;
    virtual bool has${name}() const = 0;
    virtual void Add${name}(${params}) = 0;
    virtual void Replace${name}(${params}) = 0;
    virtual void Remove${name}() = 0;
)",
                      holes);
        }
        out("};");
        out();
    }
    return {"shared_entity_interfaces.h", out.str()};
}

namespace {

// The declarations of one component's accessors inside the entity class.
void DeclareAccessors(Text& h, const Context& ctx, const Component& c) {
    // The virt and over pieces carry their own spaces, so both vanish cleanly for a kind that is
    // not shared. They follow c.shared, while the base list in EntityFiles follows SharedOf; the
    // two must agree, or a generated override has nothing to override. A listener component must
    // have its interface as the target of its first field.
    const Holes holes = {{"name", c.name},
                         {"index", IndexOf(ctx, c)},
                         {"over", c.shared ? " override" : ""},
                         {"virt", c.shared ? "virtual " : ""},
                         {"flag", FlagAccessor(c)},
                         {"getter", LowerFirst(c.name)},
                         {"record", c.isFlag() ? "" : RecordCpp(c)},
                         {"params", Params(c)},
                         {"iface", c.isListener() ? c.fields[0].type.target : ""}};
    h("    // " + c.name);
    if (c.isFlag()) {
        h.Lines(R"(
    ${virt}bool ${flag}() const${over} { return HasComponent(${index}); }
    ${virt}void ${flag}(bool value)${over};
)",
                holes);
        return;
    }
    // The generated cast is unchecked and relies on this index holding only this record type,
    // which the generated Add and Replace ensure by creating that record for the same index. A
    // null from GetComponent stays null through the cast. Since the cast is inline, the header
    // needs the full record definitions and includes the components header.
    h.Lines(R"(
    ${virt}const ${record}* ${getter}() const${over} {
        return static_cast<const ${record}*>(GetComponent(${index}));
    }
    ${virt}bool has${name}() const${over} { return HasComponent(${index}); }
    ${virt}void Add${name}(${params})${over};
    ${virt}void Replace${name}(${params})${over};
    ${virt}void Remove${name}()${over};
)",
            holes);
    // These overloads are neither virtual nor overrides, even for a shared kind, because the
    // shared interface declares only the forms that take the component's fields.
    if (c.isListener()) {
        h.Lines(R"(
    // Registers one more listener (the list is created when the entity has none).
    void Add${name}(${iface}* listener);
    // Unregisters a listener; an emptied list is removed unless removeComponentWhenEmpty is
    // false.
    void Remove${name}(${iface}* listener, bool removeComponentWhenEmpty = true);
)",
                holes);
    }
}

// The definitions of one component's accessors.
void DefineAccessors(Text& cpp, const Context& ctx, const Component& c) {
    const Holes holes = {
        {"entity", EntityType(ctx)},    {"name", c.name},
        {"index", IndexOf(ctx, c)},     {"flag", FlagAccessor(c)},
        {"getter", LowerFirst(c.name)}, {"record", c.isFlag() ? "" : RecordCpp(c)},
        {"params", Params(c)},          {"iface", c.isListener() ? c.fields[0].type.target : ""}};
    // The equality test in the generated setter makes a repeated value a no-op: setting true on a
    // set flag never reaches AddComponent, and setting false on a clear one never reaches
    // RemoveComponent.
    if (c.isFlag()) {
        cpp.Lines(R"(
void ${entity}::${flag}(bool value) {
    if (value == ${flag}()) {
        return;
    }
    if (value) {
        AddComponent(${index}, CreateComponent(${index}));
    } else {
        RemoveComponent(${index});
    }
}

)",
                  holes);
        return;
    }
    for (const std::string op : {"Add", "Replace"}) {
        // Each pass works on its own copy of the holes, so the op entry of Add is not still in the
        // list when Replace is written.
        Holes withOp = holes;
        withOp.emplace_back("op", op);
        cpp.Lines(R"(
void ${entity}::${op}${name}(${params}) {
    auto component = CreateComponent<${record}>(${index});
)",
                  withOp);
        // A field left out here would keep whatever the pooled instance last held. The names from
        // ParamName have to match those that Params puts in the signature.
        for (const auto& f : c.fields) {
            cpp("    component->" + f.name + " = " + ParamName(f) + ";");
        }
        cpp("    " + op + "Component(" + IndexOf(ctx, c) + ", std::move(component));");
        cpp("}");
        cpp();
    }
    cpp.Lines(R"(
void ${entity}::Remove${name}() { RemoveComponent(${index}); }

)",
              holes);
    // The generated code edits a copy of the list and hands it to ReplaceComponent, since the
    // getter gives only const access. Adding B to {A} stores {A, B}; adding A again stores {A, A},
    // and Remove erases just the first match. Removing the last listener leaves {} and drops the
    // component, or stores the empty list when removeComponentWhenEmpty is false. The clear call
    // matters when the entity has no list yet, because a pooled instance may still hold an old
    // one.
    if (c.isListener()) {
        cpp.Lines(R"(
void ${entity}::Add${name}(${iface}* listener) {
    auto component = CreateComponent<${record}>(${index});
    if (const auto* current = ${getter}()) {
        component->value = current->value;
    } else {
        component->value.clear();
    }
    component->value.push_back(listener);
    ReplaceComponent(${index}, std::move(component));
}

void ${entity}::Remove${name}(${iface}* listener, bool removeComponentWhenEmpty) {
    const auto* current = ${getter}();
    if (current == nullptr) {
        return;  // nothing registered, so nothing to take away
    }
    auto component = CreateComponent<${record}>(${index});
    component->value = current->value;
    auto& listeners = component->value;
    if (auto it = std::find(listeners.begin(), listeners.end(), listener);
        it != listeners.end()) {
        listeners.erase(it);
    }
    if (removeComponentWhenEmpty && listeners.empty()) {
        RemoveComponent(${index});
    } else {
        ReplaceComponent(${index}, std::move(component));
    }
}

)",
                  holes);
    }
}

}  // namespace

std::vector<GeneratedFile> EntityFiles(const Context& ctx) {
    const std::string entity = EntityType(ctx);
    const std::string stem = FileStem(ctx.name);
    const auto shared = SharedOf(ctx);

    Text h;
    h(Header(ctx.file));
    h.Lines(R"(
#pragma once

#include <string>
#include <vector>

#include "ecs/entity.h"
)");
    h(Include(stem + "_components.h"));
    h(Include(stem + "_components_lookup.h"));
    h(Include(stem + "_listeners.h"));
    if (!shared.empty()) {
        h(Include("shared_entity_interfaces.h"));
    }
    // With one shared kind this grows to "public ecs::Entity, public " and the name of its
    // interface; without any, the entity has the single base.
    std::string bases = "public ecs::Entity";
    for (const Component* c : shared) {
        bases += ", public " + SharedInterface(*c);
    }
    h.Lines(R"(

// An entity of the ${context} context. Value components: a getter (null when absent), a
// has-test, Add, Replace and Remove; flags: one boolean property. Add and Replace take their
// instance from the index's pool and overwrite every field.
class ${entity} : ${bases} {
public:
)",
            {{"context", ctx.name}, {"entity", entity}, {"bases", bases}});
    bool first = true;
    for (const auto& c : ctx.components) {
        if (!first) {
            h();
        }
        first = false;
        DeclareAccessors(h, ctx, c);
    }
    h("};");

    Text cpp;
    cpp(Header(ctx.file));
    cpp(Include(stem + "_entity.h"));
    cpp.Lines(R"(

#include <algorithm>
#include <utility>

)");
    for (const auto& c : ctx.components) {
        DefineAccessors(cpp, ctx, c);
    }
    return {{stem + "_entity.h", h.str()}, {stem + "_entity.cpp", cpp.str()}};
}

}  // namespace ecsgen
