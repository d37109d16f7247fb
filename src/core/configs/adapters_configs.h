#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/configs/config_types.h"

namespace Adapters {

// Base of an ad network adapter's configuration; no fields of its own.
class AdvertisementConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
};

// Base of the analytics services' configurations.
class AnalyticsConfig : public Core::Configs::Config {
    CONFIG_TYPE_DECLARE()
};

}  // namespace Adapters

namespace Adapters::AdNetwork {

struct IdentifiersSet {
    std::string banner;
    std::string interstitial;
    std::string rewarded;

    bool IsFilled() const { return !banner.empty() && !interstitial.empty() && !rewarded.empty(); }
};

class AdNetworkConfig : public AdvertisementConfig {
    CONFIG_TYPE_DECLARE()
public:
    void Read(const nlohmann::json& data) override;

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
