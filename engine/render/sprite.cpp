/*
 * Loads sprites by asset path and caches them. Load answers from the cache first; otherwise it
 * checks the path and takes one of two routes: a ".json" path is read as a drawn shape by
 * ReadShape, and everything else is decoded by stb_image into RGBA8 pixels. A sprite enters the
 * cache only once it is complete, so a failed load leaves nothing behind and the next call tries
 * the file again. The returned pointers belong to the cache and end with Clear.
 */
#include "engine/render/sprite.h"

#include <cmath>
#include <map>
#include <memory>

#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_file.h"
#include "engine/assets/resources.h"
#include "engine/runtime/engine_state.h"

namespace engine {
namespace {

// The map owns each sprite through a unique_ptr, so its address holds while others are added.
// std::less<> lets find take a string_view without building a string.
struct SpriteCache {
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
};

std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Cache() {
    return EngineState::Slot<SpriteCache>().sprites;
}

// stb_image's reasons are single words ("outofdata"), and none when the data ends early
// inside a chunk: said in words here.
std::string FailureReason() {
    // The reason may be null, which must not reach std::string's constructor.
    const char* reason = stbi_failure_reason();
    const std::string word = reason != nullptr ? reason : "";
    if (word.empty() || word == "outofdata" || word == "out of data") {
        return "its data ends early (a header without pixels, or a cut file)";
    }
    if (word == "unknown image type") {
        return "it is not a picture of a known type (PNG, JPEG, BMP, TGA, GIF)";
    }
    return word;
}

// The length test has to come first: with a shorter text the subtraction would wrap and substr
// would throw. Case counts, so "a.JSON" is treated as a picture.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Returns an empty string on success, otherwise a phrase that Load puts after the sprite's path.
// Fields read before a fault stay written in `sprite`, which Load then discards.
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
            // Alpha starts at 1, so [0.5, 0, 0] becomes an opaque 0.5, 0, 0, 1.
            float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            for (std::size_t i = 0; i < c.size(); ++i) {
                if (!c[i].is_number()) {
                    return "\"color\" must hold numbers";
                }
                channels[i] = c[i].get<float>();
            }
            sprite.color = {channels[0], channels[1], channels[2], channels[3]};
        } else if (it.key() == "cornerRadius") {
            // is_number goes first because get<float>() throws on a value such as a string. The
            // finite test is made on the float, since a valid double like 1e39 is beyond its
            // range.
            if (!it.value().is_number() || !std::isfinite(it.value().get<float>()) ||
                it.value().get<float>() < 0.0f) {
                return "\"cornerRadius\" must be a number of 0 or more";
            }
            sprite.cornerRadius = it.value().get<float>();
        } else if (it.key() == "width" || it.key() == "height") {
            // The range is tested as long long, before narrowing: 4294967297 could turn into 1 as
            // an int. A number written as 24.0 is not an integer to the JSON library and is
            // refused.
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
    // A hit skips the path check and the disk, so a file changed after loading is not seen until
    // Clear.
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
        // `pixels` is left empty on this route, which is what makes isDrawnShape true.
        const std::string fault = ReadShape(*doc, *sprite);
        if (!fault.empty()) {
            error = "sprite \"" + path + "\" " + fault;
            return nullptr;
        }
    } else {
        std::string bytes;
        if (!ReadRegularFile(Resources::FullPath(path), bytes, why, kMaxPictureFileBytes)) {
            error = "sprite \"" + path + "\" " + why;
            return nullptr;
        }
        const auto* encoded = reinterpret_cast<const stbi_uc*>(bytes.data());
        // The limit passed above is 64 MiB, well within the int that stb_image takes for a length.
        const int length = static_cast<int>(bytes.size());
        int w = 0;
        int h = 0;
        int channels = 0;
        // The size comes from the header, before a single pixel is decoded.
        if (stbi_info_from_memory(encoded, length, &w, &h, &channels) == 0) {
            error = "sprite \"" + path + "\" cannot be read as a picture: " + FailureReason();
            return nullptr;
        }
        if (w > kMaxPictureSide || h > kMaxPictureSide) {
            error = "sprite \"" + path + "\" is " + std::to_string(w) + "x" + std::to_string(h) +
                    " pixels, more than the " + std::to_string(kMaxPictureSide) + "x" +
                    std::to_string(kMaxPictureSide) + " a picture may have";
            return nullptr;
        }
        // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's
        // own count and is not used for the size.
        stbi_uc* data = stbi_load_from_memory(encoded, length, &w, &h, &channels, 4);
        if (data == nullptr) {
            error = "sprite \"" + path + "\" cannot be read as a picture: " + FailureReason();
            return nullptr;
        }
        // The picture is held once: the decoder's buffer is the sprite's pixels.
        sprite->width = w;
        sprite->height = h;
        // The buffer is owned from here and freed by PixelBuffer. Widening w first keeps the whole
        // product in size_t: 4096 x 4096 x 4 is 67108864 bytes.
        sprite->pixels = PixelBuffer(data, static_cast<std::size_t>(w) * h * 4);
    }
    const Sprite* result = sprite.get();
    cache.emplace(path, std::move(sprite));
    return result;
}

PixelBuffer::PixelBuffer(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

// Memory from stb_image must go back through its own free function, not delete.
void PixelBuffer::Free::operator()(std::uint8_t* data) const {
    stbi_image_free(data);
}

// Destroys the cached sprites, so pointers from earlier Load calls must not be used afterwards.
void Sprites::Clear() {
    Cache().clear();
}

}  // namespace engine
