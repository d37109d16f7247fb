// The holder of every context with the entity indices over primary-index components, the markers
// that name a context, and the base of the named system groups.

#include <set>
#include <utility>

#include "emit/emitters.h"
#include "emit/text.h"

namespace ecsgen {

// Builds the C++ text that ties the contexts of a catalogue together: a marker type per context,
// the base of the system groups, and the holder class with its primary-index lookups. For the
// holder, ContextsFiles drives the work: PrimaryIndices gathers context and component pairs,
// IndexHoles turns a pair into template values, and ContextsHeader and ContextsSource put those
// values into declarations and definitions. Both need the same list, since the source defines the
// functions the header declares. The pairs point into the catalogue, so it has to outlive them and
// stay unchanged meanwhile.
GeneratedFile AttributesHeader(const Catalogue& catalogue) {
    Text out;
    out(Header(AllSources(catalogue)));
    out.Lines(R"(
#pragma once

#include <string>
#include <utility>

// Markers that name a context; a component kind belongs to the contexts whose markers it
// carries (the catalogue files record the same membership).
struct ContextAttribute {
    explicit ContextAttribute(std::string contextName) : name(std::move(contextName)) {}
    std::string name;
};

)");
    // The context name serves twice, as the prefix of the type and as the string kept by the base:
    // a context named Game gives GameAttribute, whose name field holds "Game".
    for (const auto& ctx : catalogue.contexts) {
        out.Lines(R"(
struct ${context}Attribute : ContextAttribute {
    ${context}Attribute() : ContextAttribute("${context}") {}
};

)",
                  {{"context", ctx.name}});
    }
    return {"context_attributes.h", out.str()};
}

// The class text is the same for every catalogue, which only feeds the file header. In the
// generated constructor the cast to void marks the parameter as deliberately unused, so it raises
// no compiler warning.
GeneratedFile FeatureHeader(const Catalogue& catalogue) {
    Text out;
    out(Header(AllSources(catalogue)));
    out.Lines(R"(
#pragma once

#include <string>

#include "ecs/systems.h"

// The base of the named system groups. The name only documents the group; it is not kept.
class Feature : public ecs::Systems {
public:
    Feature() = default;
    explicit Feature(const std::string& name) { static_cast<void>(name); }
};
)");
    return {"feature.h", out.str()};
}

namespace {

// A component looked up by its one field, with the context it belongs to.
struct PrimaryIndex {
    const Context* ctx;
    const Component* c;
};

// A shared kind stands in the component list of each of its contexts, so it gives one entry per
// context. The order, by context and then by component, carries over to the constants, key
// functions and lookups.
std::vector<PrimaryIndex> PrimaryIndices(const Catalogue& catalogue) {
    std::vector<PrimaryIndex> indices;
    for (const auto& ctx : catalogue.contexts) {
        for (const auto& c : ctx.components) {
            if (c.primaryIndex) {
                indices.push_back({&ctx, &c});
            }
        }
    }
    return indices;
}

// Requires a component with at least one field: the first is read without a check and becomes the
// key, and further fields play no part in the lookup. keyType is the template argument of the
// index and the result of the key function, while keyParam is the parameter type of the lookup
// function.
Holes IndexHoles(const PrimaryIndex& index) {
    const Field& key = index.c->fields[0];
    return {{"context", index.ctx->name},
            {"member", MemberName(index.ctx->name)},
            {"entity", EntityType(*index.ctx)},
            {"type", ContextType(*index.ctx)},
            {"matcher", MatcherType(*index.ctx)},
            {"name", index.c->name},
            {"record", RecordCpp(*index.c)},
            {"lookupIndex", IndexOf(*index.ctx, *index.c)},
            {"field", key.name},
            {"keyType", CppType(key.type)},
            {"keyParam", ParamType(key.type)}};
}

std::string ContextsHeader(const Catalogue& catalogue, const std::vector<PrimaryIndex>& indices) {
    Text h;
    h(Header(AllSources(catalogue)));
    h.Lines(R"(
#pragma once

// The typed entity layer: every context with its entity, matcher and components lookup, and
// the holder of all contexts.

#include <array>

#include "ecs/context.h"
#include "ecs/exception.h"
)");
    for (const char* file : {"component_enums.h", "component_field_types.h", "context_attributes.h",
                             "feature.h", "shared_components.h", "shared_entity_interfaces.h"}) {
        h(Include(file));
    }
    for (const auto& ctx : catalogue.contexts) {
        const std::string stem = FileStem(ctx.name);
        for (const char* suffix : {"_components.h", "_components_lookup.h", "_context.h",
                                   "_entity.h", "_listeners.h", "_matcher.h"}) {
            h(Include(stem + suffix));
        }
    }
    h.Lines(R"(

// Owns the contexts. The application uses the one shared instance, made on first use and kept
// until the process ends.
class Contexts {
public:
)");
    // insert reports true only for a name not met before. With a kind Id indexed in two contexts,
    // the class gets one constant Id, as a second definition would not compile, while the lookup
    // loop further down still writes two functions, overloaded on the context type.
    std::set<std::string> indexNames;
    for (const auto& index : indices) {
        if (indexNames.insert(index.c->name).second) {
            h.Lines(R"(
    // Name of the entity index over ${name}.${field}.
    static constexpr const char* ${name} = "${name}";

)",
                    IndexHoles(index));
        }
    }
    h.Lines(R"(
    Contexts();
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

    static Contexts& sharedInstance();

    // The contexts in field order.
    std::array<ecs::Context*, ${count}> allContexts();
    // Destroys every entity of every context and restarts their creation numbering.
    void Reset();
    // Run once by the constructor.
    void InitializeEntityIndices();

)",
            {{"count", std::to_string(catalogue.contexts.size())}});
    // The members are constructed before the constructor body runs, so InitializeEntityIndices can
    // already ask them for groups.
    for (const auto& ctx : catalogue.contexts) {
        h("    " + ContextType(ctx) + " " + MemberName(ctx.name) + ";");
    }
    h("};");
    if (!indices.empty()) {
        h();
        h("// Entity index lookups: the entity whose component holds the key, or null.");
        for (const auto& index : indices) {
            h.Lines(R"(
${entity}* GetEntityWith${name}(${type}& context, ${keyParam} ${field});
)",
                    IndexHoles(index));
        }
    }
    return h.str();
}

std::string ContextsSource(const Catalogue& catalogue, const std::vector<PrimaryIndex>& indices) {
    Text cpp;
    cpp(Header(AllSources(catalogue)));
    cpp(Include("contexts.h"));
    cpp.Lines(R"(

#include <memory>
#include <string>

#include "ecs/primary_entity_index.h"

)");
    // The key functions must come before InitializeEntityIndices, which takes their addresses.
    // Their names start with the context name, so one kind indexed in two contexts yields two
    // distinct functions, each using the component index of its own context.
    if (!indices.empty()) {
        cpp("namespace {");
        for (const auto& index : indices) {
            cpp.Lines(R"(

// The key of an entity: read from the component that brought it into the group, or
// from the entity while the index takes in the group's present members.
${keyType} ${context}${name}Key(const ecs::Entity& entity, const ecs::IComponent* component) {
    if (component == nullptr) {
        component = entity.GetComponent(${lookupIndex});
    }
    return static_cast<const ${record}*>(component)->${field};
}
)",
                      IndexHoles(index));
        }
        cpp.Lines(R"(

}  // namespace

)");
    }
    // For contexts with members a and b this becomes "&a, &b". The array size in the template is
    // the size of the same catalogue list, so the two agree.
    std::string list;
    for (const auto& ctx : catalogue.contexts) {
        list += (list.empty() ? "&" : ", &") + MemberName(ctx.name);
    }
    cpp.Lines(R"(
Contexts::Contexts() { InitializeEntityIndices(); }

Contexts& Contexts::sharedInstance() {
    // Never destroyed, so objects torn down at exit may still use their entities.
    static Contexts* instance = new Contexts();
    return *instance;
}

std::array<ecs::Context*, ${count}> Contexts::allContexts() {
    return {${list}};
}

void Contexts::Reset() {
    for (ecs::Context* context : allContexts()) {
        context->Reset();
    }
}

void Contexts::InitializeEntityIndices() {
)",
              {{"count", std::to_string(catalogue.contexts.size())}, {"list", list}});
    // The constant is named bare here because this code lands inside a member function of
    // Contexts; the free lookup functions below need the Contexts:: prefix.
    for (const auto& index : indices) {
        cpp.Lines(R"(
    ${member}.AddEntityIndex(std::make_unique<ecs::PrimaryEntityIndex<${keyType}>>(${name}, ${member}.GetGroup(${matcher}::${name}()), &${context}${name}Key));
)",
                  IndexHoles(index));
    }
    cpp("}");
    // The generated downcast to PrimaryEntityIndex is unchecked. It holds because registration and
    // lookup take the key type and the name from the same IndexHoles values, so the two templates
    // have to change together. The index is fetched from the context passed in, which keeps equal
    // names in different contexts apart.
    for (const auto& index : indices) {
        cpp.Lines(R"(

${entity}* GetEntityWith${name}(${type}& context, ${keyParam} ${field}) {
    auto* index = static_cast<ecs::PrimaryEntityIndex<${keyType}>*>(context.GetEntityIndex(Contexts::${name}));
    return static_cast<${entity}*>(index->GetEntity(${field}));
}
)",
                  IndexHoles(index));
    }
    return cpp.str();
}

}  // namespace

std::vector<GeneratedFile> ContextsFiles(const Catalogue& catalogue) {
    const auto indices = PrimaryIndices(catalogue);
    return {{"contexts.h", ContextsHeader(catalogue, indices)},
            {"contexts.cpp", ContextsSource(catalogue, indices)}};
}

}  // namespace ecsgen
