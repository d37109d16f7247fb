#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/core/configs/configs_catalog.h"

namespace Core::Configs {

// Finds the catalogue assets (files ending in ".catalog.json" anywhere under the assets root),
// selects one catalogue per catalogue type and answers config requests by exact type.
class ConfigsCatalogsManager {
public:
    // Loads every catalogue, in the loader's order (sorted asset paths), and fixes the selection:
    // a type with no selected catalogue gets its first one selected. Throws std::runtime_error on
    // no catalogue at all and on a catalogue asset that cannot be read (naming the file).
    static const std::vector<std::unique_ptr<ConfigsCatalog>>& LoadCatalogs();

    // Loads from catalogues made elsewhere (tests, tools); the same selection rule applies.
    static const std::vector<std::unique_ptr<ConfigsCatalog>>& LoadCatalogs(
        std::vector<std::unique_ptr<ConfigsCatalog>> catalogs);

    // The config of exactly type T from the selected catalogues, in load order.
    template <class T>
    static T* GetConfig() {
        for (const auto& catalog : catalogs()) {
            if (catalog->selected) {
                if (T* config = catalog->template GetConfig<T>()) {
                    return config;
                }
            }
        }
        throw std::runtime_error(MissingConfigMessage(T::TypeInfo().fullName));
    }

    // The first loaded catalogue of exactly type T, selected or not, or null.
    template <class T>
    static T* GetCatalog() {
        for (const auto& catalog : catalogs()) {
            if (&catalog->typeInfo() == &T::TypeInfo()) {
                return static_cast<T*>(catalog.get());
            }
        }
        return nullptr;
    }

    static void Reset();
    static bool loaded();

    static std::string MissingConfigMessage(const std::string& typeName);

private:
    static const std::vector<std::unique_ptr<ConfigsCatalog>>& catalogs();
};

}  // namespace Core::Configs
