/*
 * Turns the types file and the context files into one checked Catalogue and derives the names used
 * in generated code. LoadCatalogue reads the files and passes their texts to ParseCatalogue, which
 * parses the types, then each context, and checks the whole at the end. Faults are thrown, so a
 * caller gets a complete catalogue or none.
 */
#include "catalogue.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "catalogue_parts.h"

namespace ecsgen {

// The pointer leads into the components vector and lasts only until that vector changes; null
// means no such name.
const Component* Context::Find(const std::string& componentName) const {
    for (const auto& c : components) {
        if (c.name == componentName) {
            return &c;
        }
    }
    return nullptr;
}

const EnumType* Catalogue::FindEnum(const std::string& fullName) const {
    for (const auto& e : enums) {
        if (FullName(e.ns, e.name) == fullName) {
            return &e;
        }
    }
    return nullptr;
}

const ReferenceType* Catalogue::FindReference(const std::string& fullName) const {
    for (const auto& r : references) {
        if (FullName(r.ns, r.name) == fullName) {
            return &r;
        }
    }
    return nullptr;
}

std::string DisplayName(const std::filesystem::path& file) {
    // "/work/catalogue/game.json" becomes "catalogue/game.json", while a bare "game.json" has no
    // folder and stays as it is.
    const auto parent = file.parent_path().filename();
    return parent.empty() ? file.filename().string() : (parent / file.filename()).string();
}

Catalogue ParseCatalogue(const SourceText& types, const std::vector<SourceText>& contexts) {
    Catalogue catalogue;
    catalogue.typesFile = types.file;
    // Types go first because ParseContext is handed the catalogue and needs its enums and
    // references in place.
    ParseTypes(types, catalogue);
    if (contexts.empty()) {
        throw CatalogueError("no context files given");
    }
    for (const auto& source : contexts) {
        Context ctx = ParseContext(catalogue, source);
        // Only earlier contexts are compared, so the later file is blamed and the message names
        // the first.
        for (const auto& other : catalogue.contexts) {
            if (other.name == ctx.name) {
                Fail(ctx.file, "top level",
                     "context " + Quoted(ctx.name) + " is already declared in " + other.file);
            }
        }
        catalogue.contexts.push_back(std::move(ctx));
    }
    // Runs once all contexts are in, since facts such as Component::shared span several of them.
    CheckCatalogue(catalogue);
    return catalogue;
}

Catalogue LoadCatalogue(const std::filesystem::path& typesFile,
                        const std::vector<std::filesystem::path>& contextFiles) {
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw CatalogueError(DisplayName(path) + ": cannot be read (" + path.string() + ")");
        }
        std::stringstream text;
        text << in.rdbuf();
        return SourceText{DisplayName(path), text.str()};
    };
    std::vector<SourceText> contexts;
    for (const auto& file : contextFiles) {
        contexts.push_back(read(file));
    }
    // The context files have been read by now, so an unreadable one is reported before any fault
    // in the types.
    return ParseCatalogue(read(typesFile), contexts);
}

std::string FullName(const std::string& ns, const std::string& name) {
    return ns.empty() ? name : ns + "." + name;
}

std::string CppName(const std::string& ns, const std::string& name) {
    return ns.empty() ? name : DottedToCpp(ns) + "::" + name;
}

std::string DottedToCpp(const std::string& dotted) {
    std::string result;
    for (char ch : dotted) {
        if (ch == '.') {
            result += "::";
        } else {
            result += ch;
        }
    }
    return result;
}

std::string LowerFirst(const std::string& s) {
    std::string r = s;
    if (!r.empty()) {
        // The cast matters: tolower is undefined for negative char values. Only the first letter
        // changes, "PlayerMoney" to "playerMoney".
        r[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(r[0])));
    }
    return r;
}

std::string UpperFirst(const std::string& s) {
    std::string r = s;
    if (!r.empty()) {
        r[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(r[0])));
    }
    return r;
}

// eventBase is filled by the checks, so this name and the two listener names below mean something
// only for a checked event component.
std::string EventSystemName(const Component& c) {
    return c.eventBase + "EventSystem";
}
std::string ListenerInterface(const Component& c) {
    return "I" + c.eventBase + "Listener";
}
std::string ListenerComponent(const Component& c) {
    return c.eventBase + "Listener";
}
std::string ListenerMethod(const Component& c) {
    // Built from the name, not eventBase: an Any event on Game gives "OnAnyGame", a Self event on
    // PlayerMoney "OnPlayerMoney".
    return std::string("On") + (c.event == EventKind::Any ? "Any" : "") + c.name;
}

std::string CleanupSystemName(const Context& ctx, const Component& c) {
    // Anything but Remove reads as Destroy, None included, so call it only for components that
    // have a cleanup.
    return (c.cleanup == CleanupKind::Remove ? "Remove" : "Destroy") + c.name + ctx.name + "System";
}

}  // namespace ecsgen
