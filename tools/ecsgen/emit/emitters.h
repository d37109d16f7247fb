#pragma once

// One emitter per kind of generated file. Each takes the checked catalogue (or one context of it)
// and gives complete texts; WriteLayer puts them in order.

#include <vector>

#include "catalogue.h"
#include "code_writer.h"

namespace ecsgen {

// records.cpp: the field types, enums, component records and the components lookup.
GeneratedFile FieldTypesHeader(const Catalogue& catalogue);
GeneratedFile EnumsHeader(const Catalogue& catalogue);
GeneratedFile SharedComponentsHeader(const Catalogue& catalogue);
GeneratedFile ComponentsHeader(const Context& ctx);
std::vector<GeneratedFile> LookupFiles(const Context& ctx);

// entity.cpp: the entity types with their accessors, and the interfaces of shared kinds.
GeneratedFile SharedInterfacesHeader(const Catalogue& catalogue);
std::vector<GeneratedFile> EntityFiles(const Context& ctx);

// context.cpp: each context with its unique-component accessors, and its matchers.
std::vector<GeneratedFile> MatcherFiles(const Context& ctx);
std::vector<GeneratedFile> ContextFiles(const Context& ctx);

// contexts_holder.cpp: the holder of every context with its entity indices, the context markers
// and the base of the system groups.
GeneratedFile AttributesHeader(const Catalogue& catalogue);
GeneratedFile FeatureHeader(const Catalogue& catalogue);
std::vector<GeneratedFile> ContextsFiles(const Catalogue& catalogue);

// events.cpp: the listener interfaces, the event systems and their groups.
GeneratedFile ListenersHeader(const Context& ctx);
std::vector<GeneratedFile> EventSystemFiles(const Context& ctx);
GeneratedFile EventSystemsUmbrella(const Catalogue& catalogue);

// cleanups.cpp: the cleanup systems and their groups.
std::vector<GeneratedFile> CleanupSystemFiles(const Context& ctx);
GeneratedFile CleanupSystemsUmbrella(const Catalogue& catalogue);

// storable.cpp: the storage contract of stored components and their conversions.
std::vector<GeneratedFile> SavableDataFiles(const Catalogue& catalogue);

}  // namespace ecsgen
