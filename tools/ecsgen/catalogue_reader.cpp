// Reads the catalogue's JSON files into its structures, checking each entry as it is read:
// keys, names, field types and marks. What needs the whole catalogue is checked afterwards
// (catalogue_checks.cpp).

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "catalogue_parts.h"

namespace ecsgen {

// Being noreturn, it lets callers go on after a failed test as if the condition held, with no
// return of their own. Reading therefore stops at the first fault.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
    throw CatalogueError(file + ": " + where + ": " + what);
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

namespace {

using nlohmann::json;

// The empty test guards s[0]. The casts to unsigned char are needed because the cctype functions
// are undefined for negative char values, which bytes outside ASCII can have.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) {
        return false;
    }
    return std::all_of(s.begin(), s.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
    });
}

// An empty string is accepted and means no namespace. Otherwise each dotted part must be an
// identifier, so "a..b" fails on its empty middle part.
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
    // getline yields no last empty part after a closing dot, so "a.b." gets through the loop and
    // has to be caught here.
    return s.back() != '.';
}

bool IsUpper(char ch) {
    return std::isupper(static_cast<unsigned char>(ch)) != 0;
}
bool IsLower(char ch) {
    return std::islower(static_cast<unsigned char>(ch)) != 0;
}

// Checks an object's keys against the ones allowed and the ones required.
void CheckKeys(const json& object, const std::set<std::string>& allowed,
               const std::set<std::string>& required, const std::string& file,
               const std::string& where) {
    if (!object.is_object()) {
        Fail(file, where, "expected a JSON object");
    }
    // Refusing unknown keys turns a misspelt optional key, such as "uniqe", into an error instead
    // of a mark that is silently lost.
    for (const auto& item : object.items()) {
        if (!allowed.contains(item.key())) {
            Fail(file, where, "unknown key " + Quoted(item.key()));
        }
    }
    // Callers rely on this: they read required keys with operator[] on const JSON, which is
    // undefined for a key that is absent.
    for (const auto& key : required) {
        if (!object.contains(key)) {
            Fail(file, where, "missing key " + Quoted(key));
        }
    }
}

// The key must be present, as at() throws the JSON library's own exception otherwise, without file
// or entry. Callers make sure through CheckKeys or contains().
std::string GetString(const json& object, const std::string& key, const std::string& file,
                      const std::string& where) {
    const auto& value = object.at(key);
    if (!value.is_string()) {
        Fail(file, where, Quoted(key) + " must be a string");
    }
    return value.get<std::string>();
}

// Turns the library's parse error into a CatalogueError, so that a syntax fault names its file
// like the other faults do.
json ParseJson(const SourceText& source) {
    try {
        return json::parse(source.text);
    } catch (const json::parse_error& e) {
        throw CatalogueError(source.file + ": not valid JSON: " + e.what());
    }
}

const std::set<std::string> kUnderlyingTypes = {"int8_t",  "uint8_t",  "int16_t", "uint16_t",
                                                "int32_t", "uint32_t", "int64_t", "uint64_t"};

// Parses a field type as written: a built-in word, an enum or reference by full dotted name, or
// list<...> of a reference or of a listener interface.
bool ParseFieldType(const Catalogue& catalogue, const std::string& spelling, FieldType& type) {
    // Built-in words are tried first, then enums, references and lists. On false the type has only
    // its spelling set, and the caller reports it together with the field's name.
    static const std::map<std::string, FieldKind> builtins = {
        {"bool", FieldKind::Bool},     {"int", FieldKind::Int},   {"float", FieldKind::Float},
        {"string", FieldKind::String}, {"vec2", FieldKind::Vec2}, {"vec3", FieldKind::Vec3},
        {"quat", FieldKind::Quat},     {"rect", FieldKind::Rect}, {"color", FieldKind::Color},
    };
    // Kept for every kind, because SameDeclaration compares shared components by this text.
    type.spelling = spelling;
    if (auto it = builtins.find(spelling); it != builtins.end()) {
        type.kind = it->second;
        return true;
    }
    // Enums and references are found only if ParseTypes has already filled the catalogue.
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
        // Takes what stands between the brackets: "list<a.B>" has 9 characters, and 9 - 5 - 1
        // leaves the 3 of "a.B". The shortest text to get here is "list<>" with 6, so the
        // subtraction can't wrap below zero.
        std::string element = spelling.substr(open.size(), spelling.size() - open.size() - 1);
        // Only references can be listed this way. A list of a built-in word or of an enum matches
        // neither branch and ends in false.
        if (catalogue.FindReference(element) != nullptr) {
            type.kind = FieldKind::ReferenceList;
            type.target = element;
            return true;
        }
        // Listener interfaces are made by the generator itself; whether this one exists is
        // checked once every event of the context is known.
        if (element.size() > 9 && element[0] == 'I' && IsUpper(element[1]) &&
            element.ends_with("Listener") && IsIdentifier(element)) {
            // The length test asks for at least ten characters: the "I", one or more for the
            // event, and the eight of "Listener". The bare "IListener" has nine and is refused,
            // though it passes the other tests.
            type.kind = FieldKind::ListenerList;
            type.target = element;
            return true;
        }
    }
    return false;
}

Component ParseComponent(const Catalogue& catalogue, const json& entry, int index,
                         const std::string& file) {
    // The label is made before CheckKeys has run, so the name may be missing or of the wrong type.
    // It is added only after each of these has been ruled out.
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
    // The capital is needed because accessors put the name after a lower-case word, as in "has" +
    // name. IsIdentifier goes first and guards name[0] against an empty string.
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
    // Equality catches both faults at once: neither key given, or both.
    if (hasFields == hasPrefix) {
        Fail(file, where, "give either \"fields\" (a value component) or \"prefix\" (a flag)");
    }
    if (hasPrefix) {
        c.prefix = GetString(entry, "prefix", file, where);
        // A leading underscore is a valid identifier start but is refused here, as it is not a
        // lower-case letter.
        if (!IsIdentifier(c.prefix) || !IsLower(c.prefix[0])) {
            Fail(file, where, "the flag prefix " + Quoted(c.prefix) + " must start lower-case");
        }
    } else {
        const auto& fields = entry["fields"];
        // An empty array is refused, so a component parsed through this branch has at least one
        // field.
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
            // insert reports false for a name already in the set, so one call both tests and
            // records it.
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
    // Must come after the fields are parsed, since it looks at their kinds. A flag has no fields
    // and fails on the size test, which also protects fields[0].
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
        // The limit below applies only to true. A component of any shape may say "stored": false.
        c.stored = entry["stored"].get<bool>();
        // The stored form is one JSON number per component, so only a single int can be stored.
        if (c.stored && (c.fields.size() != 1 || c.fields[0].type.kind != FieldKind::Int)) {
            Fail(file, where, "a stored component has one int field");
        }
    }
    // Without the key the event stays as the Component was made. The same goes for the cleanup
    // mark below.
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

// A missing key gives an empty list, which is no fault yet: CheckGroupList later complains if the
// marks ask for a system. The names are not tested here either, since that check compares them
// with the expected ones.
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

}  // namespace

// Has to run before any context is parsed, as field types are looked up among what it adds. Types
// are appended one by one, so a fault leaves the earlier ones in the catalogue.
void ParseTypes(const SourceText& source, Catalogue& catalogue) {
    const json root = ParseJson(source);
    const std::string& file = source.file;
    CheckKeys(root, {"enums", "references"}, {"enums", "references"}, file, "top level");
    if (!root["enums"].is_array() || !root["references"].is_array()) {
        Fail(file, "top level", "\"enums\" and \"references\" must be arrays");
    }
    // One set serves enums and references alike, so an enum and a reference can't share a full
    // name either.
    std::set<std::string> typeNames;
    int n = 0;
    for (const auto& e : root["enums"]) {
        std::string where = "enum " + std::to_string(n++);
        CheckKeys(e, {"name", "namespace", "underlying", "values"},
                  {"name", "namespace", "underlying", "values"}, file, where);
        EnumType type;
        // The name joins the label only once it has been read as a string. A fault before that is
        // reported by number alone, counted from 0.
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
            // Only the names must differ. Two names with the same number pass.
            if (!IsIdentifier(value.name) || !valueNames.insert(value.name).second) {
                Fail(file, where, "bad or duplicate value name " + Quoted(value.name));
            }
            // A number written as 1.0 is a floating-point value to the library and is refused; 1
            // passes.
            if (!v["value"].is_number_integer()) {
                Fail(file, where, "the value of " + Quoted(value.name) + " must be an integer");
            }
            value.value = v["value"].get<long long>();
            type.values.push_back(value);
        }
        // Compares namespace and name together, so the same short name may appear in two
        // namespaces.
        if (!typeNames.insert(FullName(type.ns, type.name)).second) {
            Fail(file, where, "type declared twice");
        }
        catalogue.enums.push_back(std::move(type));
    }
    // References are numbered from 0 again, matching their position in their own array.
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

// Checks only what one context file can show by itself. Whether listeners fit their events and the
// system lists fit the marks is left to CheckCatalogue.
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
        // The search runs before the component is added, so it finds only earlier entries, never
        // the component itself.
        if (ctx.Find(c.name) != nullptr) {
            Fail(file, "component " + std::to_string(index) + " " + Quoted(c.name),
                 "duplicate component (also at index " + std::to_string(ctx.Find(c.name)->index) +
                     ")");
        }
        ctx.components.push_back(std::move(c));
        // Any fault throws, so no entry is skipped and a component's index always equals its
        // position in ctx.components.
        ++index;
    }
    ctx.eventSystems = ParseNameList(root, "eventSystems", file);
    ctx.cleanupSystems = ParseNameList(root, "cleanupSystems", file);
    return ctx;
}

}  // namespace ecsgen
