#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/core/configs/config_types.h"
#include "src/core/configs/event_game_level_parameters.h"

namespace Adapters {

// Base of an ad network adapter's configuration; no fields of its own.
class AdvertisementConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
};

// Base of the analytics services' configurations.
class AnalyticsConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
public:
    using EventGameLevelParameters = ::Adapters::EventGameLevelParameters;

    // A fresh default parameter list on every call.
    EventGameLevelParameters::Map GetDummyParameters() const;
};

}  // namespace Adapters

namespace Adapters::AdNetwork {

struct IdentifiersSet {
    IdentifiersSet() = default;
    IdentifiersSet(std::string banner, std::string interstitial, std::string rewarded)
        : banner(std::move(banner)),
          interstitial(std::move(interstitial)),
          rewarded(std::move(rewarded)) {}

    std::string banner;
    std::string interstitial;
    std::string rewarded;

    bool IsFilled() const { return !banner.empty() && !interstitial.empty() && !rewarded.empty(); }
};

// The platform whose identifiers an ad network build uses. Desktop and headless builds choose
// like an Android build; Other stands for a platform without identifiers.
enum class AdPlatform { Android, IOS, Other };
AdPlatform CurrentAdPlatform();

class AdNetworkConfig : public AdvertisementConfig {
    CONFIG_TYPE_DECLARE()
public:
    void Read(const nlohmann::json& data) override;

    // The ad network's public sample units, built anew on each call.
    static IdentifiersSet AndroidIdentifiersSetTest();
    static IdentifiersSet IOSIdentifiersSetTest();

    // The set to use: the sample set when the platform's own set is not filled or the samples
    // are asked for; none for a platform without identifiers.
    std::optional<IdentifiersSet> GetIdentifiersSet(
        AdPlatform platform = CurrentAdPlatform()) const;
    // The test devices to register, only while the sample set is in use; otherwise null.
    const std::vector<std::string>* GetTestDeviceIdentifier(
        AdPlatform platform = CurrentAdPlatform()) const;

    IdentifiersSet androidIdentifiersSet;
    IdentifiersSet iOSIdentifiersSet;
    bool useTestIdentifiersInstead = false;
    std::vector<std::string> _testDeviceIdentifiersAndroid;
    std::vector<std::string> _testDeviceIdentifiersIOS;
};

}  // namespace Adapters::AdNetwork

namespace Adapters::TallyAnalytics {

class TallyConfig : public AnalyticsConfig {
    CONFIG_TYPE_DECLARE()
public:
    void Read(const nlohmann::json& data) override;

    // The service's application key: configuration only, never written to the log.
    const std::string& ApiKey() const { return apiKey; }
    bool ExceptionsReporting() const { return exceptionsReporting; }
    std::uint32_t SessionTimeoutSec() const { return sessionTimeoutSec; }
    bool LocationTracking() const { return locationTracking; }
    bool Logs() const { return logs; }
    bool HandleFirstActivationAsUpdate() const { return handleFirstActivationAsUpdate; }
    bool StatisticsSending() const { return statisticsSending; }

    std::string apiKey;
    bool exceptionsReporting = false;
    std::uint32_t sessionTimeoutSec = 0;
    bool locationTracking = false;
    bool logs = false;
    bool handleFirstActivationAsUpdate = false;
    bool statisticsSending = false;
};

}  // namespace Adapters::TallyAnalytics

namespace Adapters::PallixAnalytics {

class PallixConfig : public AnalyticsConfig {
    CONFIG_TYPE_DECLARE()
};

}  // namespace Adapters::PallixAnalytics
