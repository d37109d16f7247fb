/*
 * Loads the catalogue assets and keeps them in one file-level set that the manager's methods
 * share. LoadCatalogs() reads the listed files, then hands the result to its overload, which
 * stores the set, indexes each catalogue and marks one per catalogue type as selected. The set
 * lives until another load or Reset(), and pointers to its configs end with it.
 */
#include "src/core/configs/configs_catalogs_manager.h"

#include <algorithm>
#include <optional>

#include "engine/assets/resources.h"

namespace Core::Configs {
namespace {

std::optional<std::vector<std::unique_ptr<ConfigsCatalog>>> _catalogs;  // null until loaded

const char* kCatalogExtension = ".catalog.json";

std::unique_ptr<ConfigsCatalog> ReadCatalogAsset(const std::string& path) {
    std::optional<nlohmann::json> data = engine::Resources::LoadJson(path);
    if (!data) {
        throw std::runtime_error("catalogue asset " + path + " could not be read");
    }
    try {
        if (!data->is_object() || !data->contains("type") || !(*data)["type"].is_string()) {
            throw std::runtime_error("it needs a \"type\" naming the catalogue type");
        }
        const std::string typeName = (*data)["type"].get<std::string>();
        const CatalogTypeInfo* type = CatalogTypes::Find(typeName);
        if (type == nullptr) {
            throw std::runtime_error("unknown catalogue type " + typeName);
        }
        std::unique_ptr<ConfigsCatalog> catalog = type->create();
        // Gives messages a name from the start; Read() overrides it when the asset has a string
        // "name".
        catalog->name(path);
        catalog->Read(*data);
        return catalog;
    } catch (const std::exception& e) {
        throw std::runtime_error("catalogue asset " + path + ": " + e.what());
    }
}

}  // namespace

const std::vector<std::unique_ptr<ConfigsCatalog>>& ConfigsCatalogsManager::LoadCatalogs() {
    std::vector<std::unique_ptr<ConfigsCatalog>> loaded;
    for (const std::string& path : engine::Resources::ListAssets("", kCatalogExtension)) {
        // Collected locally, so an unreadable asset throws while the set from an earlier load is
        // still in place.
        loaded.push_back(ReadCatalogAsset(path));
    }
    return LoadCatalogs(std::move(loaded));
}

const std::vector<std::unique_ptr<ConfigsCatalog>>& ConfigsCatalogsManager::LoadCatalogs(
    std::vector<std::unique_ptr<ConfigsCatalog>> catalogs) {
    _catalogs = std::move(catalogs);
    if (_catalogs->empty()) {
        throw std::runtime_error("No catalogs found at any Resource folder root");
    }

    std::vector<const CatalogTypeInfo*> types;
    for (const auto& catalog : *_catalogs) {
        catalog->LoadConfigs();
        // One record per catalogue type exists, so comparing addresses is enough to list each type
        // once.
        if (std::find(types.begin(), types.end(), &catalog->typeInfo()) == types.end()) {
            types.push_back(&catalog->typeInfo());
        }
    }
    for (const CatalogTypeInfo* type : types) {
        ConfigsCatalog* candidate = nullptr;
        for (const auto& catalog : *_catalogs) {
            // The first of a type is the fallback and a selected one replaces it. With A and B of
            // one type and only B selected, candidate goes from A to B; with neither selected it
            // stays A.
            if (&catalog->typeInfo() == type && (catalog->selected || candidate == nullptr)) {
                candidate = catalog.get();
            }
        }
        // Not null, since the type was taken from a catalogue in this same set.
        candidate->selected = true;
    }
    return *_catalogs;
}

void ConfigsCatalogsManager::Reset() {
    _catalogs.reset();
}

bool ConfigsCatalogsManager::loaded() {
    return _catalogs.has_value();
}

std::string ConfigsCatalogsManager::MissingConfigMessage(const std::string& typeName) {
    return "Requested config with type   " + typeName +
           "   does not exists in any configs catalogs!";
}

const std::vector<std::unique_ptr<ConfigsCatalog>>& ConfigsCatalogsManager::catalogs() {
    // Asking before anything was loaded finds nothing, like asking an empty set of catalogues.
    static const std::vector<std::unique_ptr<ConfigsCatalog>> none;
    return _catalogs ? *_catalogs : none;
}

}  // namespace Core::Configs
