/*
 * Uploads a sprite's RGBA bytes as a GL texture on first request and returns the same texture on
 * later ones. The GL functions are held by reference and used again in the destructor, so the
 * cache must go before them and while its context is current.
 */
#include "engine/desktop/texture_cache.h"

#include "engine/render/sprite.h"

namespace engine::desktop {

TextureCache::~TextureCache() {
    for (const Entry& entry : entries_) {
        gl_.DeleteTextures(1, &entry.texture);
    }
}

unsigned TextureCache::TextureOf(const Sprite& sprite) {
    // GL reads width * height * 4 bytes from the pointer, so a shorter buffer is refused here; a 2
    // by 2 picture needs 16.
    if (sprite.isDrawnShape() || sprite.width <= 0 || sprite.height <= 0 ||
        sprite.pixels.size() < static_cast<std::size_t>(sprite.width) * sprite.height * 4) {
        return 0;
    }
    // The address alone does not identify a sprite: when its path or size differs, the old texture
    // is deleted and the emptied slot is reused below.
    for (Entry& entry : entries_) {
        if (entry.sprite == &sprite) {
            if (entry.path == sprite.path && entry.width == sprite.width &&
                entry.height == sprite.height) {
                return entry.texture;
            }
            gl_.DeleteTextures(1, &entry.texture);
            entry = Entry{};
            break;
        }
    }
    Entry entry;
    entry.sprite = &sprite;
    entry.path = sprite.path;
    entry.width = sprite.width;
    entry.height = sprite.height;
    gl_.GenTextures(1, &entry.texture);
    gl_.BindTexture(GL_TEXTURE_2D, entry.texture);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite.width, sprite.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, sprite.pixels.data());
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    for (Entry& slot : entries_) {
        if (slot.sprite == nullptr) {
            slot = entry;
            return entry.texture;
        }
    }
    entries_.push_back(entry);
    return entry.texture;
}

}  // namespace engine::desktop
