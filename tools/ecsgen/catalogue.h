#pragma once

// The component catalogue as the generator sees it: the contexts in file order, their components in
// index order, the enums and the outside types that fields refer to. LoadCatalogue checks
// everything the code writers rely on, so they never have to.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace ecsgen {

// A catalogue fault, named by file and entry: "catalogue/game.json: component 3 "Foo": ...".
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct EnumValue {
    std::string name;
    long long value = 0;
};

struct EnumType {
    std::string name;
    std::string ns;          // dotted, "" for none
    std::string underlying;  // a fixed-width integer type, "int32_t"
    std::vector<EnumValue> values;
};

// An engine or game object that components point at without owning it.
struct ReferenceType {
    std::string name;
    std::string ns;
};

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Quat,
    Rect,
    Color,
    Enum,           // target: full dotted enum name
    Reference,      // target: full dotted reference name
    ReferenceList,  // target: full dotted reference name
    ListenerList,   // target: the listener interface name
};

struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::string target;
    std::string spelling;  // as written in the catalogue
};

struct Field {
    std::string name;
    FieldType type;
};

enum class EventKind { None, Self, Any };
enum class CleanupKind { None, Remove, Destroy };

struct Component {
    int index = 0;
    std::string name;
    std::string record;
    std::string ns;      // dotted, "" for none
    std::string prefix;  // flags only
    std::vector<Field> fields;
    bool unique = false;
    bool primaryIndex = false;  // looked up by its one field through a primary entity index
    bool stored = false;        // written and read by the data storage (ISavableData)
    EventKind event = EventKind::None;
    CleanupKind cleanup = CleanupKind::None;

    // Filled by the checks.
    bool shared = false;      // declared in more than one context
    std::string listenerFor;  // for a listener component: the event component's name
    std::string
        eventBase;  // for an event component: "PlayerMoney", "AnyGame", "GameSceneObjectEnabled"

    bool isFlag() const { return fields.empty(); }
    bool isListener() const { return !listenerFor.empty(); }
};

struct Context {
    std::string name;
    std::string file;  // as shown in messages and header comments: "catalogue/game.json"
    std::vector<Component> components;
    std::vector<std::string> eventSystems;    // group member order
    std::vector<std::string> cleanupSystems;  // group member order

    const Component* Find(const std::string& componentName) const;
};

struct Catalogue {
    std::string typesFile;
    std::vector<EnumType> enums;
    std::vector<ReferenceType> references;
    std::vector<Context> contexts;

    const EnumType* FindEnum(const std::string& fullName) const;
    const ReferenceType* FindReference(const std::string& fullName) const;
};

// Short name for messages: the file with its folder ("catalogue/game.json").
std::string DisplayName(const std::filesystem::path& file);

// Reads the types file and the context files (in Contexts holder order) and checks them.
// Throws CatalogueError naming the file and the entry at the first fault.
Catalogue LoadCatalogue(const std::filesystem::path& typesFile,
                        const std::vector<std::filesystem::path>& contextFiles);

// The same, from texts already in memory (file names are used only in messages).
struct SourceText {
    std::string file;
    std::string text;
};
Catalogue ParseCatalogue(const SourceText& types, const std::vector<SourceText>& contexts);

// Names derived from the catalogue, shared by the checks and the code writers.
std::string FullName(const std::string& ns, const std::string& name);  // dotted
std::string CppName(const std::string& ns, const std::string& name);   // "Core::Common::X"
std::string DottedToCpp(const std::string& dotted);  // "Core.Input" -> "Core::Input"
std::string LowerFirst(const std::string& s);
std::string UpperFirst(const std::string& s);
std::string EventSystemName(const Component& c);    // "AnyGameEventSystem"
std::string ListenerInterface(const Component& c);  // "IAnyGameListener"
std::string ListenerComponent(const Component& c);  // "AnyGameListener"
std::string ListenerMethod(const Component& c);     // "OnAnyGame"
std::string CleanupSystemName(const Context& ctx, const Component& c);

}  // namespace ecsgen
