// The component records and what they are made of: the outside types fields point at, the enums,
// the records of each context and of the shared kinds, and the components lookup of a context.

#include <map>

#include "emit/emitters.h"
#include "emit/text.h"

namespace ecsgen {

namespace {

// Writes the C++ text of the data side of the entity layer: enums, forward declarations of outside
// types, component records, and the table that maps each component index to a name and a factory.
// WriteRecord produces a single record, and the shared and per-context headers both use it. A
// shared kind is written only in the shared header, and ComponentsHeader skips it and includes
// that header instead. Namespaces are opened and closed through NamespaceBlocks, whose Close has
// to come before the text is taken.
void WriteRecord(Text& out, const Component& c) {
    // A flag has no data, so its record is an empty struct and its presence on an entity is the
    // whole value.
    if (c.isFlag()) {
        out("struct " + c.record + " : ecs::IComponent {};");
    } else {
        const std::string bases =
            c.stored ? "ecs::IComponent, Core::DataStorage::ISavableData" : "ecs::IComponent";
        out("struct " + c.record + " : " + bases + " {");
        for (const auto& f : c.fields) {
            out("    " + CppType(f.type) + " " + f.name + Initializer(f.type) + ";");
        }
        // Only declarations are written here, and they must match the virtual functions of the
        // ISavableData base. That base needs savable_data.h, which the calling headers include
        // when AnyStored finds a stored component.
        if (c.stored) {
            out.Lines(R"(

    nlohmann::json GetValue() const override;
    bool SetValue(const nlohmann::json& newValue) override;
)");
        }
        out("};");
    }
    out();
}

}  // namespace

GeneratedFile FieldTypesHeader(const Catalogue& catalogue) {
    Text out;
    out(Header(catalogue.typesFile));
    out.Lines(R"(
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/ui/rect.h"

// Engine and game objects that components point at. Components never own them: the scene,
// the resources or the service's creator do.
)");
    // The map groups the names, and the vector remembers the order in which namespaces first
    // appear, which the sorted map would lose. References B.x, A.y, B.z give a block for B with x
    // and z, then one for A with y.
    std::map<std::string, std::vector<std::string>> byNamespace;
    std::vector<std::string> order;
    for (const auto& r : catalogue.references) {
        // Has to be tested before the push_back below, since operator[] creates the missing key
        // and every namespace would then look known.
        if (!byNamespace.contains(r.ns)) {
            order.push_back(r.ns);
        }
        byNamespace[r.ns].push_back(r.name);
    }
    for (const auto& ns : order) {
        // Types without a namespace cannot go into a named block; they are written at global scope
        // after the loop.
        if (ns.empty()) {
            continue;
        }
        out("namespace " + DottedToCpp(ns) + " {");
        for (const auto& name : byNamespace[ns]) {
            out("class " + name + ";");
        }
        out("}  // namespace " + DottedToCpp(ns));
        out();
    }
    // When no reference lacks a namespace, operator[] yields an empty list here and nothing is
    // written.
    for (const auto& name : byNamespace[""]) {
        out("class " + name + ";");
    }
    return {"component_field_types.h", out.str()};
}

GeneratedFile EnumsHeader(const Catalogue& catalogue) {
    Text out;
    out(Header(catalogue.typesFile));
    out.Lines(R"(
#pragma once

#include <cstdint>

)");
    NamespaceBlocks blocks(out);
    for (const auto& e : catalogue.enums) {
        blocks.Enter(e.ns);
        out("enum class " + e.name + " : " + e.underlying + " {");
        // Each value is written out explicitly, so reordering the enumerators in the catalogue
        // does not change their numbers.
        for (const auto& v : e.values) {
            out("    " + v.name + " = " + std::to_string(v.value) + ",");
        }
        out("};");
        out();
    }
    blocks.Close();
    return {"component_enums.h", out.str()};
}

GeneratedFile SharedComponentsHeader(const Catalogue& catalogue) {
    Text out;
    out(Header(AllSources(catalogue)));
    out.Lines(R"(
#pragma once

// Records of the kinds that belong to more than one context: one type, an index per context.

#include "ecs/component.h"
)");
    out(Include("component_enums.h"));
    out(Include("component_field_types.h"));
    if (AnyStored(SharedComponents(catalogue))) {
        out(Include("savable_data.h"));
    }
    out();
    NamespaceBlocks blocks(out);
    for (const Component* c : SharedComponents(catalogue)) {
        blocks.Enter(c->ns);
        WriteRecord(out, *c);
    }
    blocks.Close();
    return {"shared_components.h", out.str()};
}

GeneratedFile ComponentsHeader(const Context& ctx) {
    Text out;
    out(Header(ctx.file));
    out.Lines(R"(
#pragma once

#include <string>
#include <vector>

#include "ecs/component.h"
)");
    out(Include("component_enums.h"));
    out(Include("component_field_types.h"));
    if (!SharedOf(ctx).empty()) {
        out(Include("shared_components.h"));
    }
    if (AnyStored(Pointers(ctx))) {
        out(Include("savable_data.h"));
    }
    out();
    // A forward declaration suffices because listener records hold only pointers to these
    // interfaces. It is written before any namespace block opens, since the listeners header
    // defines the interfaces at global scope.
    bool anyListener = false;
    for (const auto& c : ctx.components) {
        if (c.event != EventKind::None) {
            out("class " + ListenerInterface(c) + ";");
            anyListener = true;
        }
    }
    if (anyListener) {
        out();
    }
    NamespaceBlocks blocks(out);
    for (const auto& c : ctx.components) {
        // The shared header already defines this record, and a second definition would clash
        // wherever both headers are included.
        if (c.shared) {
            continue;
        }
        blocks.Enter(c.ns);
        WriteRecord(out, c);
    }
    blocks.Close();
    return {FileStem(ctx.name) + "_components.h", out.str()};
}

std::vector<GeneratedFile> LookupFiles(const Context& ctx) {
    const std::string lookup = LookupType(ctx);
    const std::string stem = FileStem(ctx.name);
    Text h;
    h(Header(ctx.file));
    h.Lines(R"(
#pragma once

#include <string>
#include <vector>

#include "ecs/component.h"

// The component kinds of the ${context} context and their indices.
struct ${lookup} {
)",
            {{"context", ctx.name}, {"lookup", lookup}});
    // The constants take c.index, while the name and type tables in the source are filled by
    // position and the total is the list size. These agree only if the components are listed in
    // index order, from 0 without gaps: with three components, the indices must be 0, 1 and 2.
    for (const auto& c : ctx.components) {
        h("    static constexpr int " + c.name + " = " + std::to_string(c.index) + ";");
    }
    h.Lines(R"(

    static constexpr int TotalComponents = ${total};

    // Component names and record types, in index order.
    static const std::vector<std::string> componentNames;
    static const std::vector<ecs::ComponentType> componentTypes;
};
)",
            {{"total", std::to_string(ctx.components.size())}});

    Text cpp;
    cpp(Header(ctx.file));
    cpp(Include(stem + "_components_lookup.h"));
    cpp();
    cpp("#include <memory>");
    cpp();
    // The factory calls make_unique on each record, which needs the complete types; the lookup
    // header itself does without them.
    cpp(Include(stem + "_components.h"));
    cpp.Lines(R"(

namespace {

template <class TRecord>
std::unique_ptr<ecs::IComponent> Create() {
    return std::make_unique<TRecord>();
}

}  // namespace

const std::vector<std::string> ${lookup}::componentNames = {
)",
              {{"lookup", lookup}});
    for (const auto& c : ctx.components) {
        cpp("    \"" + c.name + "\",");
    }
    cpp("};");
    cpp();
    cpp("const std::vector<ecs::ComponentType> " + lookup + "::componentTypes = {");
    // Each entry pairs the full record name with the address of a Create instance, so a component
    // can be made from its index alone. The order must equal that of componentNames above, because
    // one index is used for both tables.
    for (const auto& c : ctx.components) {
        // Qualified from the global scope: a bare record name may equal a constant of this struct.
        cpp("    {\"" + RecordFullName(c) + "\", &Create<::" + RecordCpp(c) + ">},");
    }
    cpp("};");
    return {{stem + "_components_lookup.h", h.str()}, {stem + "_components_lookup.cpp", cpp.str()}};
}

}  // namespace ecsgen
