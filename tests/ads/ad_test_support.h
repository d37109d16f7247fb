/*
 * Helpers that build configuration JSON for the ad tests and install it as the loaded catalogues.
 * Units and AdNetworkAsset make the JSON, a test may edit it, and LoadAdaptersCatalogue reads it
 * into a new catalogue.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/core/configs/configs_catalogs.h"
#include "src/core/configs/configs_catalogs_manager.h"

namespace ads_test {

// Loads one selected adapters catalogue made of the given config members.
inline void LoadAdaptersCatalogue(nlohmann::json configs) {
    // The catalogue is created from its registered type name and filled by Read before ownership
    // moves to the manager.
    auto catalog = Core::Configs::CatalogTypes::Find("Adapters.AdaptersConfigsCatalog")->create();
    catalog->Read(
        nlohmann::json{{"name", "TestAdapters"}, {"selected", true}, {"configs", configs}});
    std::vector<std::unique_ptr<Core::Configs::ConfigsCatalog>> list;
    list.push_back(std::move(catalog));
    Core::Configs::ConfigsCatalogsManager::LoadCatalogs(std::move(list));
}

// Both device lists hold the same digits, upper case for Android and lower case for iOS, so a
// report shows which platform's list was used.
inline nlohmann::json AdNetworkAsset(nlohmann::json android, nlohmann::json ios, bool useTest) {
    return nlohmann::json{{"type", "Adapters.AdNetwork.AdNetworkConfig"},
                          {"androidIdentifiersSet", std::move(android)},
                          {"iOSIdentifiersSet", std::move(ios)},
                          {"useTestIdentifiersInstead", useTest},
                          {"_testDeviceIdentifiersAndroid", {"A1BA13C7DCAF8846544503BE9A28BE30"}},
                          {"_testDeviceIdentifiersIOS", {"a1f21ceeaab95adb242958711c60b9f0"}}};
}

inline nlohmann::json Units(const std::string& banner, const std::string& interstitial,
                            const std::string& rewarded) {
    return nlohmann::json{
        {"banner", banner}, {"interstitial", interstitial}, {"rewarded", rewarded}};
}

}  // namespace ads_test
