/*
 * Derives a sprite's name from its path by dropping the folders and the last extension.
 */
#include "engine/render/sprite_renderer.h"

namespace engine {

std::string SpriteRenderer::SpriteName(const std::string& assetPath) {
    const std::size_t slash = assetPath.find_last_of('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = assetPath.find_last_of('.');
    // A dot before the file name belongs to a folder: "ui.v2/star" gives "star".
    const std::size_t end = dot == std::string::npos || dot < start ? assetPath.size() : dot;
    return assetPath.substr(start, end - start);
}

}  // namespace engine
