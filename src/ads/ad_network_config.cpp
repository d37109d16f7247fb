// How the ad network's configuration chooses identifiers for the platform.
#include "src/core/configs/adapters_configs.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Adapters::AdNetwork {

// Decided at compile time. Apple's header can define TARGET_OS_IOS as 0, so its value is tested as
// well as its presence; a desktop build, Apple's included, gets Android.
AdPlatform CurrentAdPlatform() {
#if defined(__APPLE__) && defined(TARGET_OS_IOS) && TARGET_OS_IOS
    return AdPlatform::IOS;
#else
    return AdPlatform::Android;
#endif
}

IdentifiersSet AdNetworkConfig::AndroidIdentifiersSetTest() {
    return IdentifiersSet("sample/android/banner", "sample/android/interstitial",
                          "sample/android/rewarded");
}

IdentifiersSet AdNetworkConfig::IOSIdentifiersSetTest() {
    return IdentifiersSet("sample/ios/banner", "sample/ios/interstitial", "sample/ios/rewarded");
}

// The sample set stands in when the platform's own set is not filled, and the switch for test
// identifiers overrides even a filled one. Only the requested platform's set is examined, so an
// unfilled iOS set does not affect Android.
std::optional<IdentifiersSet> AdNetworkConfig::GetIdentifiersSet(AdPlatform platform) const {
    switch (platform) {
        case AdPlatform::Android:
            if (!androidIdentifiersSet.IsFilled() || useTestIdentifiersInstead) {
                return AndroidIdentifiersSetTest();
            }
            return androidIdentifiersSet;
        case AdPlatform::IOS:
            if (!iOSIdentifiersSet.IsFilled() || useTestIdentifiersInstead) {
                return IOSIdentifiersSetTest();
            }
            return iOSIdentifiersSet;
        case AdPlatform::Other:
            break;
    }
    // Reached for Other, which has no identifiers at all; callers must check for the empty result
    // before using it.
    return std::nullopt;
}

// The conditions mirror those in GetIdentifiersSet, so a device list is returned exactly when the
// sample units are chosen; change both together. Null means that the configured units are in use
// or the platform has none. The list itself may still be empty.
const std::vector<std::string>* AdNetworkConfig::GetTestDeviceIdentifier(
    AdPlatform platform) const {
    switch (platform) {
        case AdPlatform::Android:
            if (!androidIdentifiersSet.IsFilled() || useTestIdentifiersInstead) {
                return &_testDeviceIdentifiersAndroid;
            }
            return nullptr;
        case AdPlatform::IOS:
            if (!iOSIdentifiersSet.IsFilled() || useTestIdentifiersInstead) {
                return &_testDeviceIdentifiersIOS;
            }
            return nullptr;
        case AdPlatform::Other:
            break;
    }
    return nullptr;
}

}  // namespace Adapters::AdNetwork
