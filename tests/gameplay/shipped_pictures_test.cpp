#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"

namespace {

bool IsPicturePath(const std::string& text) {
    for (const char* end : {".png", ".jpg", ".jpeg", ".bmp", ".tga"}) {
        const std::string e(end);
        if (text.size() > e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0) {
            return true;
        }
    }
    return false;
}

// Every picture path, and every sprite a renderer or image names (a drawn sprite's .json too).
void CollectPictures(const nlohmann::json& value, std::set<std::string>& pictures) {
    if (value.is_string() && IsPicturePath(value.get<std::string>())) {
        pictures.insert(value.get<std::string>());
    }
    if (value.is_object()) {
        if (const auto it = value.find("sprite"); it != value.end() && it->is_string() &&
                                                   !it->get<std::string>().empty()) {
            pictures.insert(it->get<std::string>());
        }
    }
    if (value.is_structured()) {
        for (const auto& item : value) {
            CollectPictures(item, pictures);
        }
    }
}

// A window run reads every picture the scene and the levels name; one that does not ship would
// be a warning on every run.
TEST(ShippedPictures, EveryPictureTheAssetsNameShipsAndReads) {
    const std::filesystem::path assets = RS_SOURCE_ASSETS_DIR;
    std::set<std::string> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            CollectPictures(nlohmann::json::parse(in, nullptr, false), pictures);
        }
    }
    ASSERT_FALSE(pictures.empty()) << "the shape visuals name pictures";
    engine::Resources::SetRoot(assets);
    for (const std::string& picture : pictures) {
        std::string error;
        EXPECT_NE(engine::Sprites::Load(picture, error), nullptr) << error;
    }
    engine::Sprites::Clear();
}

}  // namespace
