// The checks that need the whole catalogue: kinds shared by contexts, events and their
// listener components, the group lists and the names of the generated accessors.

#include <map>
#include <set>

#include "catalogue_parts.h"

namespace ecsgen {

namespace {

// Gives the same wording as the reader's own entry label, so messages from both stages read alike,
// for example: component 3 "Health".
std::string Where(const Component& c) {
    return "component " + std::to_string(c.index) + " " + Quoted(c.name);
}

// Field order counts, and types are compared by their spelling in the catalogue. The index, event
// and cleanup marks are left out, so a shared kind may sit at another position, raise an event or
// be cleaned up in one context only.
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
    // Both maps keep the first declaration seen, as pointers into the catalogue's own vectors.
    // They hold only as long as no context or component is added or removed while this function
    // runs.
    std::map<std::string, std::pair<const Context*, const Component*>> byName;
    std::map<std::string, std::pair<const Context*, const Component*>> byRecord;
    std::set<std::string> sharedNames;
    for (const auto& ctx : catalogue.contexts) {
        for (const auto& c : ctx.components) {
            const std::string record = FullName(c.ns, c.record);
            // Tested before the shared-kind branch, because that branch leaves the loop body early
            // and would skip it.
            if (catalogue.FindEnum(record) || catalogue.FindReference(record)) {
                Fail(ctx.file, Where(c),
                     "the record type " + Quoted(record) + " is also declared in " +
                         catalogue.typesFile);
            }
            // The reader refuses a repeated name within one context, so a hit here comes from an
            // earlier context. Every later declaration is compared with the first one, which makes
            // them all equal to each other.
            if (auto it = byName.find(c.name); it != byName.end()) {
                if (!SameDeclaration(*it->second.second, c)) {
                    Fail(ctx.file, Where(c),
                         "declared differently in " + it->second.first->file +
                             " (a kind shared by two contexts needs the same record, namespace, "
                             "fields, prefix, unique and stored marks)");
                }
                sharedNames.insert(c.name);
                // A shared kind names its record type again by design. Going on to the record test
                // would report it as clashing with itself.
                continue;
            }
            // Reached only by a new component name, so a known record type here means two
            // different kinds want the same record, whether in one context or in two.
            if (auto it = byRecord.find(record); it != byRecord.end()) {
                Fail(ctx.file, Where(c),
                     "the record type " + Quoted(record) + " is already used by component " +
                         Quoted(it->second.second->name) + " in " + it->second.first->file);
            }
            byName[c.name] = {&ctx, &c};
            byRecord[record] = {&ctx, &c};
        }
    }
    // A second pass is needed because the first context that declares a kind can't know yet that a
    // later one repeats it. Its component must be marked too.
    for (auto& ctx : catalogue.contexts) {
        for (auto& c : ctx.components) {
            c.shared = sharedNames.contains(c.name);
        }
    }
}

// Reads the shared marks, so CheckAcrossContexts must have set them. The first loop names the
// events, the second ties each listener component to its event, and the last finds events left
// without one.
void CheckEvents(Context& ctx) {
    std::map<std::string, Component*>
        eventByListener;  // listener component name -> event component
    for (auto& c : ctx.components) {
        if (c.event == EventKind::None) {
            continue;
        }
        // The context name goes in only for shared kinds, whose events would otherwise have equal
        // names in two contexts. An "any" event on a shared "Dead" in context "Game" gives
        // "AnyGameDead"; a "self" event on an unshared "Dead" stays "Dead".
        c.eventBase =
            (c.event == EventKind::Any ? "Any" : "") + (c.shared ? ctx.name : "") + c.name;
        eventByListener[ListenerComponent(c)] = &c;
    }
    for (auto& c : ctx.components) {
        // The size test comes first, so a flag, which has no fields, never reaches fields[0].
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
        // The reader accepts any element name shaped like a listener interface. Here it must be
        // the very interface of the event found by the component's name.
        if (c.fields[0].name != "value" || c.fields[0].type.target != ListenerInterface(event)) {
            Fail(ctx.file, Where(c),
                 "a listener component has one field \"value\" of type \"list<" +
                     ListenerInterface(event) + ">\"");
        }
        // The primary index and stored marks need no test: the reader allows them only on an int
        // or string field, never on a list.
        if (c.event != EventKind::None || c.cleanup != CleanupKind::None || c.unique) {
            Fail(ctx.file, Where(c), "a listener component carries no marks");
        }
        // Holds the plain component name, not eventBase with its "Any" or context part.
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
    // Collects the listed names for both directions: the first loop refuses unknown and repeated
    // entries, the second finds systems never listed. With A and B expected, the list A, A fails
    // as a repeat and the list A fails for B.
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
    // emplace leaves an existing entry alone, so the message can name the component that took the
    // accessor first.
    auto claim = [&](const std::string& member, const Component& c) {
        auto [it, inserted] = owners.emplace(member, &c);
        if (!inserted) {
            Fail(ctx.file, Where(c),
                 "its accessor " + Quoted(member) + " clashes with component " +
                     Quoted(it->second->name));
        }
    };
    // Different component names can still meet in one accessor: a flag "Health" with prefix
    // "hasBig" and a value component "BigHealth" both claim "hasBigHealth".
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

// The order matters: sharing is settled over all contexts first, then CheckEvents fills eventBase,
// and only then are the system names collected and compared with the lists.
void CheckCatalogue(Catalogue& catalogue) {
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
}

}  // namespace ecsgen
