#include "engine/render/sprite.h"

#include <cmath>
#include <map>
#include <memory>

#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/runtime/engine_state.h"

namespace engine {
namespace {

struct SpriteCache {
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
};

std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Cache() {
    return EngineState::Slot<SpriteCache>().sprites;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string ReadShape(const nlohmann::json& doc, Sprite& sprite) {
    if (!doc.is_object()) {
        return "is not a JSON object";
    }
    const auto type = doc.find("type");
    if (type == doc.end() || *type != "Sprite") {
        return "has no \"type\": \"Sprite\"";
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "type") {
            continue;
        }
        if (it.key() == "color") {
            const nlohmann::json& c = it.value();
            if (!c.is_array() || (c.size() != 3 && c.size() != 4)) {
                return "\"color\" must be [r, g, b] or [r, g, b, a]";
            }
            float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            for (std::size_t i = 0; i < c.size(); ++i) {
                if (!c[i].is_number()) {
                    return "\"color\" must hold numbers";
                }
                channels[i] = c[i].get<float>();
            }
            sprite.color = {channels[0], channels[1], channels[2], channels[3]};
        } else if (it.key() == "cornerRadius") {
            if (!it.value().is_number() || !std::isfinite(it.value().get<float>()) ||
                it.value().get<float>() < 0.0f) {
                return "\"cornerRadius\" must be a number of 0 or more";
            }
            sprite.cornerRadius = it.value().get<float>();
        } else if (it.key() == "width" || it.key() == "height") {
            if (!it.value().is_number_integer() || it.value().get<long long>() < 0 ||
                it.value().get<long long>() > 16384) {
                return "\"" + it.key() + "\" must be an integer from 0 to 16384";
            }
            (it.key() == "width" ? sprite.width : sprite.height) = it.value().get<int>();
        } else {
            return "has an unknown member \"" + it.key() + "\"";
        }
    }
    return {};
}

}  // namespace

const Sprite* Sprites::Load(std::string_view assetPath, std::string& error) {
    auto& cache = Cache();
    if (auto it = cache.find(assetPath); it != cache.end()) {
        return it->second.get();
    }
    const std::string path(assetPath);
    std::string why;
    if (!Resources::IsValidAssetPath(path, &why)) {
        error = "sprite \"" + path + "\": " + why;
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->path = path;
    if (EndsWith(path, ".json")) {
        const std::optional<nlohmann::json> doc = Resources::LoadJson(path);
        if (!doc) {
            error = "sprite \"" + path + "\" is missing or is not JSON";
            return nullptr;
        }
        const std::string fault = ReadShape(*doc, *sprite);
        if (!fault.empty()) {
            error = "sprite \"" + path + "\" " + fault;
            return nullptr;
        }
    } else {
        const std::string file = Resources::FullPath(path).string();
        int w = 0;
        int h = 0;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
        if (data == nullptr) {
            error = "sprite \"" + path + "\" cannot be read as a picture: " +
                    (stbi_failure_reason() ? stbi_failure_reason() : "unknown reason");
            return nullptr;
        }
        sprite->width = w;
        sprite->height = h;
        sprite->pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
        stbi_image_free(data);
    }
    const Sprite* result = sprite.get();
    cache.emplace(path, std::move(sprite));
    return result;
}

void Sprites::Clear() {
    Cache().clear();
}

}  // namespace engine
