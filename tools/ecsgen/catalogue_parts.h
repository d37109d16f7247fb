#pragma once

// The parts of LoadCatalogue, shared by its files: catalogue_reader.cpp reads the JSON and checks
// each entry, catalogue_checks.cpp checks what needs the whole catalogue.

#include <string>

#include "catalogue.h"

namespace ecsgen {

// Throws the CatalogueError "file: where: what".
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what);
std::string Quoted(const std::string& s);

// Reads the types file into the catalogue's enums and references.
void ParseTypes(const SourceText& source, Catalogue& catalogue);
// Reads one context file; its field types are looked up among the catalogue's types.
Context ParseContext(const Catalogue& catalogue, const SourceText& source);
// Marks the shared kinds and names the events; throws at the first fault.
void CheckCatalogue(Catalogue& catalogue);

}  // namespace ecsgen
