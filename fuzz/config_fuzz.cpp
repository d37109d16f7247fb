// The config catalogue reader on any JSON: a bad asset is refused with an error, never a crash
// or a value that escaped its field's range.
#include <stdexcept>

#include "engine/assets/json_limits.h"
#include "fuzz/fuzz_support.h"
#include "src/core/configs/config_types.h"
#include "src/core/configs/configs_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<nlohmann::json> parsed =
        engine::ParseJsonWithinLimits(fuzz::Text(data, size), error);
    if (!parsed) {
        return 0;
    }
    for (const char* type : {"GameConfigsCatalog", "Adapters.AdaptersConfigsCatalog"}) {
        const Core::Configs::CatalogTypeInfo* info = Core::Configs::CatalogTypes::Find(type);
        if (info == nullptr) {
            fuzz::Fail("a catalogue type is missing");
        }
        std::unique_ptr<Core::Configs::ConfigsCatalog> catalog = info->create();
        try {
            catalog->Read(*parsed);
        } catch (const std::runtime_error&) {
            // refused with a message: what a bad asset gets
        }
    }
    return 0;
}
