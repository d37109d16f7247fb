// Type information and asset readers of the game's config and catalogue types, and the two
// lookup tables by full name.
#include "src/core/configs/config_types.h"

#include <array>

#include "engine/assets/asset_ref.h"
#include "engine/audio/audio_clip.h"
#include "src/core/configs/configs_catalogs.h"

using Core::Configs::Config;
using Core::Configs::ReadField;

// The string is what an asset writes in its "type" member, so changing it breaks assets that use
// it. The third argument is the parent that DerivesFrom() walks to. Each definition keeps one
// static record, and types are compared by that record's address.
CONFIG_TYPE_DEFINE(GameConfig, "GameConfig", Config, false)
CONFIG_TYPE_DEFINE(DebugLogConfig, "DebugLogConfig", Config, false)
CONFIG_TYPE_DEFINE(GameLevelsConfig, "GameLevelsConfig", Config, false)
CONFIG_TYPE_DEFINE(AdvertisementRewardConfig, "AdvertisementRewardConfig", Config, false)
CONFIG_TYPE_DEFINE(PlayHelpConfig, "PlayHelpConfig", Config, false)

namespace Core::Audio {
CONFIG_TYPE_DEFINE(AudioConfig, "Core.Audio.AudioConfig", Config, false)
}
namespace Adapters {
// Abstract, so its create pointer is null and an asset that names it is refused. It still serves
// as the declared type of the advertisementConfig field, which takes configs derived from it.
// AnalyticsConfig below is not abstract and can be named itself.
CONFIG_TYPE_DEFINE(AdvertisementConfig, "Adapters.AdvertisementConfig", Config, true)
CONFIG_TYPE_DEFINE(AnalyticsConfig, "Adapters.AnalyticsConfig", Config, false)
}  // namespace Adapters
namespace Adapters::AdNetwork {
// The parent here must be AdvertisementConfig: the chain AdNetworkConfig, AdvertisementConfig,
// Config is what lets this type pass the check for the advertisementConfig field.
CONFIG_TYPE_DEFINE(AdNetworkConfig, "Adapters.AdNetwork.AdNetworkConfig", AdvertisementConfig,
                   false)
}
namespace Adapters::TallyAnalytics {
CONFIG_TYPE_DEFINE(TallyConfig, "Adapters.TallyAnalytics.TallyConfig", AnalyticsConfig, false)
}
namespace Adapters::PallixAnalytics {
CONFIG_TYPE_DEFINE(PallixConfig, "Adapters.PallixAnalytics.PallixConfig", AnalyticsConfig, false)
}

CATALOG_TYPE_DEFINE(GameConfigsCatalog, "GameConfigsCatalog")
namespace Adapters {
CATALOG_TYPE_DEFINE(AdaptersConfigsCatalog, "Adapters.AdaptersConfigsCatalog")
}

namespace Core::Configs {

const ConfigTypeInfo* ConfigTypes::Find(const std::string& fullName) {
    // A type missing from this list cannot be named by an asset, even if it is defined above. The
    // size must match the entries: with a size of 12 and 11 entries the last pointer would be null
    // and the loop would dereference it.
    static const std::array<const ConfigTypeInfo*, 11> types = {
        &GameConfig::TypeInfo(),
        &DebugLogConfig::TypeInfo(),
        &GameLevelsConfig::TypeInfo(),
        &AdvertisementRewardConfig::TypeInfo(),
        &PlayHelpConfig::TypeInfo(),
        &Core::Audio::AudioConfig::TypeInfo(),
        &Adapters::AdvertisementConfig::TypeInfo(),
        &Adapters::AnalyticsConfig::TypeInfo(),
        &Adapters::AdNetwork::AdNetworkConfig::TypeInfo(),
        &Adapters::TallyAnalytics::TallyConfig::TypeInfo(),
        &Adapters::PallixAnalytics::PallixConfig::TypeInfo(),
    };
    for (const ConfigTypeInfo* type : types) {
        if (type->fullName == fullName) {
            return type;
        }
    }
    return nullptr;
}

const CatalogTypeInfo* CatalogTypes::Find(const std::string& fullName) {
    // Whole names are compared, case included, so the second catalogue is found only with its
    // Adapters prefix.
    for (const CatalogTypeInfo* type :
         {&GameConfigsCatalog::TypeInfo(), &Adapters::AdaptersConfigsCatalog::TypeInfo()}) {
        if (type->fullName == fullName) {
            return type;
        }
    }
    return nullptr;
}

}  // namespace Core::Configs

// ---- asset readers -------------------------------------------------------------------------

void DebugLogConfig::Read(const nlohmann::json& data) {
    ReadField(data, "saveAndLoadData", saveAndLoadData);
}

void AdvertisementRewardConfig::Read(const nlohmann::json& data) {
    ReadField(data, "LevelCompleteMoneyReward", LevelCompleteMoneyReward);
    ReadField(data, "LeveleCompleteRewardMultiply", LeveleCompleteRewardMultiply);
    ReadField(data, "StoreMoneyReward", StoreMoneyReward);
}

void PlayHelpConfig::Read(const nlohmann::json& data) {
    ReadField(data, "HintCost", HintCost);
    // Checked after the read, so zero passes while -5 throws, and the catalogue then drops the
    // half-filled config.
    if (HintCost < 0) {
        throw std::runtime_error("field \"HintCost\": a hint cannot cost less than nothing (" +
                                 std::to_string(HintCost) + ")");
    }
    if (auto it = data.find("blocked"); it != data.end()) {
        engine::AssetRef<engine::AudioClip> clip;
        if (const std::string error = clip.Read(*it); !error.empty()) {
            throw std::runtime_error("field \"blocked\": " + error);
        }
        blocked = const_cast<engine::AudioClip*>(clip.get());
    }
}

const std::string& Core::GameLevels::GameLevel::LevelSchema() const {
    // Checked on use, not in Read(), so an entry without a schema loads and only fails once its
    // schema is asked for.
    if (levelSchema.empty()) {
        throw std::runtime_error("GameLevel does not contain reference to LevelSchema!");
    }
    return levelSchema;
}

void GameLevelsConfig::Read(const nlohmann::json& data) {
    // Cleared before the early return, so an asset without the member yields an empty list and a
    // second read replaces the levels instead of appending.
    gameLevels.clear();
    auto it = data.find("gameLevels");
    if (it == data.end() || it->is_null()) {
        return;
    }
    if (!it->is_array()) {
        throw std::runtime_error("field \"gameLevels\" must be an array");
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& entry = (*it)[i];
        if (!entry.is_object()) {
            throw std::runtime_error("gameLevels[" + std::to_string(i) + "] must be an object");
        }
        // A new object for each entry, so a member left out keeps the struct's default and not the
        // previous entry's value.
        Core::GameLevels::GameLevel level;
        try {
            ReadField(entry, "levelSchema", level.levelSchema);
            ReadField(entry, "reusable", level.reusable);
        } catch (const std::exception& e) {
            // Indexes count from zero: a bad value in the third entry is reported under
            // gameLevels[2].
            throw std::runtime_error("gameLevels[" + std::to_string(i) + "]: " + e.what());
        }
        gameLevels.push_back(std::move(level));
    }
}

namespace {
void ReadIdentifiers(const nlohmann::json& data, const char* member,
                     Adapters::AdNetwork::IdentifiersSet& set) {
    auto it = data.find(member);
    if (it == data.end() || it->is_null()) {
        return;
    }
    if (!it->is_object()) {
        throw std::runtime_error(std::string("field \"") + member + "\" must be an object");
    }
    // An identifier left out of a new config stays empty, and one empty identifier is enough to
    // make IsFilled() false for the whole set.
    ReadField(*it, "banner", set.banner);
    ReadField(*it, "interstitial", set.interstitial);
    ReadField(*it, "rewarded", set.rewarded);
}
}  // namespace

void Adapters::AdNetwork::AdNetworkConfig::Read(const nlohmann::json& data) {
    ReadIdentifiers(data, "androidIdentifiersSet", androidIdentifiersSet);
    ReadIdentifiers(data, "iOSIdentifiersSet", iOSIdentifiersSet);
    ReadField(data, "useTestIdentifiersInstead", useTestIdentifiersInstead);
    ReadField(data, "_testDeviceIdentifiersAndroid", _testDeviceIdentifiersAndroid);
    ReadField(data, "_testDeviceIdentifiersIOS", _testDeviceIdentifiersIOS);
}

void Adapters::TallyAnalytics::TallyConfig::Read(const nlohmann::json& data) {
    ReadField(data, "apiKey", apiKey);
    ReadField(data, "exceptionsReporting", exceptionsReporting);
    // Unsigned 32-bit, so -1, 1.5 and 4294967296 each fail the load, while 4294967295 still fits.
    ReadField(data, "sessionTimeoutSec", sessionTimeoutSec);
    ReadField(data, "locationTracking", locationTracking);
    ReadField(data, "logs", logs);
    ReadField(data, "handleFirstActivationAsUpdate", handleFirstActivationAsUpdate);
    ReadField(data, "statisticsSending", statisticsSending);
}

// ---- catalogue fields, in declaration order --------------------------------------------------

std::vector<Core::Configs::ConfigsCatalog::ConfigField> GameConfigsCatalog::ConfigFields() {
    // The entries point into this very object, so they are only good while it lives. The string is
    // the key under "configs" in the asset. The type beside it must suit the pointer by hand,
    // since the fields share one static type and the compiler cannot tell them apart.
    return {
        {"advertisementRewardConfig", &AdvertisementRewardConfig::TypeInfo(),
         &advertisementRewardConfig},
        {"audioConfig", &Core::Audio::AudioConfig::TypeInfo(), &audioConfig},
        {"gameConfig", &GameConfig::TypeInfo(), &gameConfig},
        {"gameLevelsConfig", &GameLevelsConfig::TypeInfo(), &gameLevelsConfig},
        {"debugLogConfig", &DebugLogConfig::TypeInfo(), &debugLogConfig},
        {"playHelpConfig", &PlayHelpConfig::TypeInfo(), &playHelpConfig},
    };
}

std::vector<Core::Configs::ConfigsCatalog::ConfigField>
Adapters::AdaptersConfigsCatalog::ConfigFields() {
    // Both declared types are direct children of Config, which LoadConfigs() requires, while the
    // config held may be a grandchild such as TallyConfig. It is then found by asking GetConfig()
    // for TallyConfig, not for AnalyticsConfig.
    return {
        {"advertisementConfig", &Adapters::AdvertisementConfig::TypeInfo(), &advertisementConfig},
        {"analyticsConfig", &Adapters::AnalyticsConfig::TypeInfo(), &analyticsConfig},
    };
}
