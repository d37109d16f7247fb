#include "catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace ecsgen {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
    throw CatalogueError(file + ": " + where + ": " + what);
}

bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) {
        return false;
    }
    return std::all_of(s.begin(), s.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
    });
}

bool IsNamespace(const std::string& s) {
    if (s.empty()) {
        return true;
    }
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, '.')) {
        if (!IsIdentifier(part)) {
            return false;
        }
    }
    return s.back() != '.';
}

bool IsUpper(char ch) {
    return std::isupper(static_cast<unsigned char>(ch)) != 0;
}
bool IsLower(char ch) {
    return std::islower(static_cast<unsigned char>(ch)) != 0;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Checks an object's keys against the ones allowed and the ones required.
void CheckKeys(const json& object, const std::set<std::string>& allowed,
               const std::set<std::string>& required, const std::string& file,
               const std::string& where) {
    if (!object.is_object()) {
        Fail(file, where, "expected a JSON object");
    }
    for (const auto& item : object.items()) {
        if (!allowed.contains(item.key())) {
            Fail(file, where, "unknown key " + Quoted(item.key()));
        }
    }
    for (const auto& key : required) {
        if (!object.contains(key)) {
            Fail(file, where, "missing key " + Quoted(key));
        }
    }
}

std::string GetString(const json& object, const std::string& key, const std::string& file,
                      const std::string& where) {
    const auto& value = object.at(key);
    if (!value.is_string()) {
        Fail(file, where, Quoted(key) + " must be a string");
    }
    return value.get<std::string>();
}

json ParseJson(const SourceText& source) {
    try {
        return json::parse(source.text);
    } catch (const json::parse_error& e) {
        throw CatalogueError(source.file + ": not valid JSON: " + e.what());
    }
}

const std::set<std::string> kUnderlyingTypes = {"int8_t",  "uint8_t",  "int16_t", "uint16_t",
                                                "int32_t", "uint32_t", "int64_t", "uint64_t"};

void ParseTypes(const SourceText& source, Catalogue& catalogue) {
    const json root = ParseJson(source);
    const std::string& file = source.file;
    CheckKeys(root, {"enums", "references"}, {"enums", "references"}, file, "top level");
    if (!root["enums"].is_array() || !root["references"].is_array()) {
        Fail(file, "top level", "\"enums\" and \"references\" must be arrays");
    }
    std::set<std::string> typeNames;
    int n = 0;
    for (const auto& e : root["enums"]) {
        std::string where = "enum " + std::to_string(n++);
        CheckKeys(e, {"name", "namespace", "underlying", "values"},
                  {"name", "namespace", "underlying", "values"}, file, where);
        EnumType type;
        type.name = GetString(e, "name", file, where);
        where += " " + Quoted(type.name);
        type.ns = GetString(e, "namespace", file, where);
        type.underlying = GetString(e, "underlying", file, where);
        if (!IsIdentifier(type.name)) {
            Fail(file, where, "the name is not an identifier");
        }
        if (!IsNamespace(type.ns)) {
            Fail(file, where, "bad namespace " + Quoted(type.ns));
        }
        if (!kUnderlyingTypes.contains(type.underlying)) {
            Fail(file, where, "unknown underlying type " + Quoted(type.underlying));
        }
        if (!e["values"].is_array() || e["values"].empty()) {
            Fail(file, where, "\"values\" must be a non-empty array");
        }
        std::set<std::string> valueNames;
        for (const auto& v : e["values"]) {
            CheckKeys(v, {"name", "value"}, {"name", "value"}, file, where);
            EnumValue value;
            value.name = GetString(v, "name", file, where);
            if (!IsIdentifier(value.name) || !valueNames.insert(value.name).second) {
                Fail(file, where, "bad or duplicate value name " + Quoted(value.name));
            }
            if (!v["value"].is_number_integer()) {
                Fail(file, where, "the value of " + Quoted(value.name) + " must be an integer");
            }
            value.value = v["value"].get<long long>();
            type.values.push_back(value);
        }
        if (!typeNames.insert(FullName(type.ns, type.name)).second) {
            Fail(file, where, "type declared twice");
        }
        catalogue.enums.push_back(std::move(type));
    }
    n = 0;
    for (const auto& r : root["references"]) {
        std::string where = "reference " + std::to_string(n++);
        CheckKeys(r, {"name", "namespace"}, {"name", "namespace"}, file, where);
        ReferenceType type;
        type.name = GetString(r, "name", file, where);
        where += " " + Quoted(type.name);
        type.ns = GetString(r, "namespace", file, where);
        if (!IsIdentifier(type.name)) {
            Fail(file, where, "the name is not an identifier");
        }
        if (!IsNamespace(type.ns)) {
            Fail(file, where, "bad namespace " + Quoted(type.ns));
        }
        if (!typeNames.insert(FullName(type.ns, type.name)).second) {
            Fail(file, where, "type declared twice");
        }
        catalogue.references.push_back(std::move(type));
    }
}

// Parses a field type as written: a built-in word, an enum or reference by full dotted name, or
// list<...> of a reference or of a listener interface.
bool ParseFieldType(const Catalogue& catalogue, const std::string& spelling, FieldType& type) {
    static const std::map<std::string, FieldKind> builtins = {
        {"bool", FieldKind::Bool},     {"int", FieldKind::Int},   {"float", FieldKind::Float},
        {"string", FieldKind::String}, {"vec2", FieldKind::Vec2}, {"vec3", FieldKind::Vec3},
        {"quat", FieldKind::Quat},     {"rect", FieldKind::Rect}, {"color", FieldKind::Color},
    };
    type.spelling = spelling;
    if (auto it = builtins.find(spelling); it != builtins.end()) {
        type.kind = it->second;
        return true;
    }
    if (catalogue.FindEnum(spelling) != nullptr) {
        type.kind = FieldKind::Enum;
        type.target = spelling;
        return true;
    }
    if (catalogue.FindReference(spelling) != nullptr) {
        type.kind = FieldKind::Reference;
        type.target = spelling;
        return true;
    }
    const std::string open = "list<";
    if (spelling.starts_with(open) && spelling.ends_with(">")) {
        std::string element = spelling.substr(open.size(), spelling.size() - open.size() - 1);
        if (catalogue.FindReference(element) != nullptr) {
            type.kind = FieldKind::ReferenceList;
            type.target = element;
            return true;
        }
        // Listener interfaces are made by the generator itself; whether this one exists is
        // checked once every event of the context is known.
        if (element.size() > 9 && element[0] == 'I' && IsUpper(element[1]) &&
            element.ends_with("Listener") && IsIdentifier(element)) {
            type.kind = FieldKind::ListenerList;
            type.target = element;
            return true;
        }
    }
    return false;
}

Component ParseComponent(const Catalogue& catalogue, const json& entry, int index,
                         const std::string& file) {
    std::string where = "component " + std::to_string(index);
    // Name the entry in every message, even one about its other keys.
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
        where += " " + Quoted(entry["name"].get<std::string>());
    }
    CheckKeys(entry,
              {"name", "record", "namespace", "fields", "prefix", "unique", "event", "cleanup",
               "index", "stored"},
              {"name", "record", "namespace"}, file, where);
    Component c;
    c.index = index;
    c.name = GetString(entry, "name", file, where);
    if (!IsIdentifier(c.name) || !IsUpper(c.name[0])) {
        Fail(file, where, "a component name is an identifier starting with a capital letter");
    }
    c.record = GetString(entry, "record", file, where);
    if (!IsIdentifier(c.record)) {
        Fail(file, where, "the record type " + Quoted(c.record) + " is not an identifier");
    }
    c.ns = GetString(entry, "namespace", file, where);
    if (!IsNamespace(c.ns)) {
        Fail(file, where, "bad namespace " + Quoted(c.ns));
    }
    const bool hasFields = entry.contains("fields");
    const bool hasPrefix = entry.contains("prefix");
    if (hasFields == hasPrefix) {
        Fail(file, where, "give either \"fields\" (a value component) or \"prefix\" (a flag)");
    }
    if (hasPrefix) {
        c.prefix = GetString(entry, "prefix", file, where);
        if (!IsIdentifier(c.prefix) || !IsLower(c.prefix[0])) {
            Fail(file, where, "the flag prefix " + Quoted(c.prefix) + " must start lower-case");
        }
    } else {
        const auto& fields = entry["fields"];
        if (!fields.is_array() || fields.empty()) {
            Fail(file, where, "\"fields\" must be a non-empty array");
        }
        std::set<std::string> names;
        for (const auto& f : fields) {
            CheckKeys(f, {"name", "type"}, {"name", "type"}, file, where);
            Field field;
            field.name = GetString(f, "name", file, where);
            if (!IsIdentifier(field.name)) {
                Fail(file, where, "the field name " + Quoted(field.name) + " is not an identifier");
            }
            if (!names.insert(field.name).second) {
                Fail(file, where, "duplicate field " + Quoted(field.name));
            }
            const std::string spelling = GetString(f, "type", file, where);
            if (!ParseFieldType(catalogue, spelling, field.type)) {
                Fail(file, where,
                     "unknown field type " + Quoted(spelling) + " of field " + Quoted(field.name));
            }
            c.fields.push_back(std::move(field));
        }
    }
    if (entry.contains("unique")) {
        if (!entry["unique"].is_boolean()) {
            Fail(file, where, "\"unique\" must be true or false");
        }
        c.unique = entry["unique"].get<bool>();
    }
    if (entry.contains("index")) {
        if (GetString(entry, "index", file, where) != "primary") {
            Fail(file, where, "the only entity index kind is \"primary\"");
        }
        if (c.fields.size() != 1 || (c.fields[0].type.kind != FieldKind::Int &&
                                     c.fields[0].type.kind != FieldKind::String)) {
            Fail(file, where, "a primary index needs a component with one int or string field");
        }
        c.primaryIndex = true;
    }
    if (entry.contains("stored")) {
        if (!entry["stored"].is_boolean()) {
            Fail(file, where, "\"stored\" must be true or false");
        }
        c.stored = entry["stored"].get<bool>();
        // The stored form is one JSON number per component, so only a single int can be stored.
        if (c.stored && (c.fields.size() != 1 || c.fields[0].type.kind != FieldKind::Int)) {
            Fail(file, where, "a stored component has one int field");
        }
    }
    if (entry.contains("event")) {
        const std::string event = GetString(entry, "event", file, where);
        if (event == "self") {
            c.event = EventKind::Self;
        } else if (event == "any") {
            c.event = EventKind::Any;
        } else {
            Fail(file, where, "unknown event kind " + Quoted(event) + " (self or any)");
        }
    }
    if (entry.contains("cleanup")) {
        const std::string cleanup = GetString(entry, "cleanup", file, where);
        if (cleanup == "remove") {
            c.cleanup = CleanupKind::Remove;
        } else if (cleanup == "destroy") {
            c.cleanup = CleanupKind::Destroy;
        } else {
            Fail(file, where, "unknown cleanup kind " + Quoted(cleanup) + " (remove or destroy)");
        }
    }
    return c;
}

std::vector<std::string> ParseNameList(const json& root, const std::string& key,
                                       const std::string& file) {
    std::vector<std::string> names;
    if (!root.contains(key)) {
        return names;
    }
    if (!root[key].is_array()) {
        Fail(file, Quoted(key), "must be an array of system names");
    }
    for (const auto& item : root[key]) {
        if (!item.is_string()) {
            Fail(file, Quoted(key), "must be an array of system names");
        }
        names.push_back(item.get<std::string>());
    }
    return names;
}

Context ParseContext(const Catalogue& catalogue, const SourceText& source) {
    const json root = ParseJson(source);
    const std::string& file = source.file;
    CheckKeys(root, {"context", "components", "eventSystems", "cleanupSystems"},
              {"context", "components"}, file, "top level");
    Context ctx;
    ctx.file = file;
    ctx.name = GetString(root, "context", file, "top level");
    if (!IsIdentifier(ctx.name) || !IsUpper(ctx.name[0])) {
        Fail(file, "top level", "the context name " + Quoted(ctx.name) + " is not a type name");
    }
    if (!root["components"].is_array() || root["components"].empty()) {
        Fail(file, "top level", "\"components\" must be a non-empty array");
    }
    int index = 0;
    for (const auto& entry : root["components"]) {
        Component c = ParseComponent(catalogue, entry, index, file);
        if (ctx.Find(c.name) != nullptr) {
            Fail(file, "component " + std::to_string(index) + " " + Quoted(c.name),
                 "duplicate component (also at index " + std::to_string(ctx.Find(c.name)->index) +
                     ")");
        }
        ctx.components.push_back(std::move(c));
        ++index;
    }
    ctx.eventSystems = ParseNameList(root, "eventSystems", file);
    ctx.cleanupSystems = ParseNameList(root, "cleanupSystems", file);
    return ctx;
}

std::string Where(const Component& c) {
    return "component " + std::to_string(c.index) + " " + Quoted(c.name);
}

bool SameDeclaration(const Component& a, const Component& b) {
    if (a.record != b.record || a.ns != b.ns || a.prefix != b.prefix ||
        a.fields.size() != b.fields.size() || a.unique != b.unique ||
        a.primaryIndex != b.primaryIndex || a.stored != b.stored) {
        return false;
    }
    for (size_t i = 0; i < a.fields.size(); ++i) {
        if (a.fields[i].name != b.fields[i].name ||
            a.fields[i].type.spelling != b.fields[i].type.spelling) {
            return false;
        }
    }
    return true;
}

// Kinds declared in several contexts share their record type; anything else that names the same
// record type twice is a fault.
void CheckAcrossContexts(Catalogue& catalogue) {
    std::map<std::string, std::pair<const Context*, const Component*>> byName;
    std::map<std::string, std::pair<const Context*, const Component*>> byRecord;
    std::set<std::string> sharedNames;
    for (const auto& ctx : catalogue.contexts) {
        for (const auto& c : ctx.components) {
            const std::string record = FullName(c.ns, c.record);
            if (catalogue.FindEnum(record) || catalogue.FindReference(record)) {
                Fail(ctx.file, Where(c),
                     "the record type " + Quoted(record) + " is also declared in " +
                         catalogue.typesFile);
            }
            if (auto it = byName.find(c.name); it != byName.end()) {
                if (!SameDeclaration(*it->second.second, c)) {
                    Fail(ctx.file, Where(c),
                         "declared differently in " + it->second.first->file +
                             " (a kind shared by two contexts needs the same record, namespace, "
                             "fields, prefix, unique and stored marks)");
                }
                sharedNames.insert(c.name);
                continue;
            }
            if (auto it = byRecord.find(record); it != byRecord.end()) {
                Fail(ctx.file, Where(c),
                     "the record type " + Quoted(record) + " is already used by component " +
                         Quoted(it->second.second->name) + " in " + it->second.first->file);
            }
            byName[c.name] = {&ctx, &c};
            byRecord[record] = {&ctx, &c};
        }
    }
    for (auto& ctx : catalogue.contexts) {
        for (auto& c : ctx.components) {
            c.shared = sharedNames.contains(c.name);
        }
    }
}

void CheckEvents(Context& ctx) {
    std::map<std::string, Component*>
        eventByListener;  // listener component name -> event component
    for (auto& c : ctx.components) {
        if (c.event == EventKind::None) {
            continue;
        }
        c.eventBase =
            (c.event == EventKind::Any ? "Any" : "") + (c.shared ? ctx.name : "") + c.name;
        eventByListener[ListenerComponent(c)] = &c;
    }
    for (auto& c : ctx.components) {
        const bool listsListeners =
            c.fields.size() == 1 && c.fields[0].type.kind == FieldKind::ListenerList;
        for (const auto& f : c.fields) {
            if (f.type.kind == FieldKind::ListenerList && !listsListeners) {
                Fail(ctx.file, Where(c),
                     "a listener list must be the one field of its listener component");
            }
        }
        if (!listsListeners) {
            continue;
        }
        auto it = eventByListener.find(c.name);
        if (it == eventByListener.end()) {
            Fail(ctx.file, Where(c),
                 "listener component without its event: no component of this context has an "
                 "event whose listener component is named " +
                     Quoted(c.name));
        }
        const Component& event = *it->second;
        if (c.fields[0].name != "value" || c.fields[0].type.target != ListenerInterface(event)) {
            Fail(ctx.file, Where(c),
                 "a listener component has one field \"value\" of type \"list<" +
                     ListenerInterface(event) + ">\"");
        }
        if (c.event != EventKind::None || c.cleanup != CleanupKind::None || c.unique) {
            Fail(ctx.file, Where(c), "a listener component carries no marks");
        }
        c.listenerFor = event.name;
    }
    for (const auto& [listener, event] : eventByListener) {
        if (ctx.Find(listener) == nullptr) {
            Fail(ctx.file, Where(*event),
                 "event without its listener component " + Quoted(listener));
        }
    }
}

// The group lists fix the member order; they must name exactly the systems the marks ask for.
void CheckGroupList(const Context& ctx, const std::string& key,
                    const std::vector<std::string>& listed,
                    const std::map<std::string, const Component*>& expected) {
    std::set<std::string> seen;
    for (const auto& name : listed) {
        const std::string where = Quoted(key) + " entry " + Quoted(name);
        if (!expected.contains(name)) {
            Fail(ctx.file, where, "no component of this context has a mark that makes this system");
        }
        if (!seen.insert(name).second) {
            Fail(ctx.file, where, "listed twice");
        }
    }
    for (const auto& [name, component] : expected) {
        if (!seen.contains(name)) {
            Fail(ctx.file, Where(*component),
                 "its system " + Quoted(name) + " is missing from " + Quoted(key));
        }
    }
}

// Every generated member of an entity type needs its own name.
void CheckAccessorNames(const Context& ctx) {
    std::map<std::string, const Component*> owners;
    auto claim = [&](const std::string& member, const Component& c) {
        auto [it, inserted] = owners.emplace(member, &c);
        if (!inserted) {
            Fail(ctx.file, Where(c),
                 "its accessor " + Quoted(member) + " clashes with component " +
                     Quoted(it->second->name));
        }
    };
    for (const auto& c : ctx.components) {
        if (c.isFlag()) {
            claim(c.prefix + c.name, c);
        } else {
            claim(LowerFirst(c.name), c);
            claim("has" + c.name, c);
        }
        if (c.unique) {
            claim(LowerFirst(c.name) + "Entity", c);
        }
    }
}

}  // namespace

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
    const auto parent = file.parent_path().filename();
    return parent.empty() ? file.filename().string() : (parent / file.filename()).string();
}

Catalogue ParseCatalogue(const SourceText& types, const std::vector<SourceText>& contexts) {
    Catalogue catalogue;
    catalogue.typesFile = types.file;
    ParseTypes(types, catalogue);
    if (contexts.empty()) {
        throw CatalogueError("no context files given");
    }
    for (const auto& source : contexts) {
        Context ctx = ParseContext(catalogue, source);
        for (const auto& other : catalogue.contexts) {
            if (other.name == ctx.name) {
                Fail(ctx.file, "top level",
                     "context " + Quoted(ctx.name) + " is already declared in " + other.file);
            }
        }
        catalogue.contexts.push_back(std::move(ctx));
    }
    CheckAcrossContexts(catalogue);
    for (auto& ctx : catalogue.contexts) {
        CheckEvents(ctx);
        std::map<std::string, const Component*> events;
        std::map<std::string, const Component*> cleanups;
        for (const auto& c : ctx.components) {
            if (c.event != EventKind::None) {
                events[EventSystemName(c)] = &c;
            }
            if (c.cleanup != CleanupKind::None) {
                cleanups[CleanupSystemName(ctx, c)] = &c;
            }
        }
        CheckGroupList(ctx, "eventSystems", ctx.eventSystems, events);
        CheckGroupList(ctx, "cleanupSystems", ctx.cleanupSystems, cleanups);
        CheckAccessorNames(ctx);
    }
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
    return ParseCatalogue(read(typesFile), contexts);
}

std::string FullName(const std::string& ns, const std::string& name) {
    return ns.empty() ? name : ns + "." + name;
}

std::string CppName(const std::string& ns, const std::string& name) {
    std::string result;
    for (char ch : ns) {
        if (ch == '.') {
            result += "::";
        } else {
            result += ch;
        }
    }
    return ns.empty() ? name : result + "::" + name;
}

std::string LowerFirst(const std::string& s) {
    std::string r = s;
    if (!r.empty()) {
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
    return std::string("On") + (c.event == EventKind::Any ? "Any" : "") + c.name;
}

std::string CleanupSystemName(const Context& ctx, const Component& c) {
    return (c.cleanup == CleanupKind::Remove ? "Remove" : "Destroy") + c.name + ctx.name + "System";
}

}  // namespace ecsgen
