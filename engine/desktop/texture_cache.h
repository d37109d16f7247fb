#pragma once

#include <string>
#include <vector>

#include "engine/desktop/gl_functions.h"

namespace engine {
struct Sprite;
}

namespace engine::desktop {

// GL textures of the sprites' pictures, made on first use and kept for the run.
class TextureCache {
public:
    explicit TextureCache(const GlFunctions& gl) : gl_(gl) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The texture of a picture sprite; 0 for a drawn shape or an empty picture.
    unsigned TextureOf(const Sprite& sprite);

private:
    struct Entry {
        const Sprite* sprite = nullptr;
        std::string path;  // a sprite loaded again after a clear may reuse the address
        int width = 0;
        int height = 0;
        unsigned texture = 0;
    };
    const GlFunctions& gl_;
    std::vector<Entry> entries_;
};

}  // namespace engine::desktop
