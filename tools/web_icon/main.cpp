// Draws the game's icon as a PNG of N x N pixels: on a deep blue tile, a rail between two
// joints, a red ball on the left one and the red ring of its slot on the right, as in the game.
//   web_icon FILE N
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <stb/stb_image_write.h>

namespace {

// Coverage of a shape whose signed distance (in pixels, negative inside) is `d`: one pixel of
// soft edge, so the picture is smooth at every size.
float Cover(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_icon FILE SIZE\n");
        return 2;
    }
    const int n = std::atoi(argv[2]);
    if (n < 16 || n > 4096) {
        std::fprintf(stderr, "web_icon: the size must be 16 to 4096 pixels\n");
        return 2;
    }
    const float s = static_cast<float>(n);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(n) * n * 4);
    const glm::vec2 left{0.28f * s, 0.60f * s};
    const glm::vec2 right{0.72f * s, 0.40f * s};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const glm::vec2 p{x + 0.5f, y + 0.5f};
            // The tile fills the square (platforms round it themselves): a soft vertical sky.
            const float t = p.y / s;
            glm::vec3 c = glm::mix(glm::vec3(0.29f, 0.42f, 0.72f), glm::vec3(0.13f, 0.17f, 0.35f), t);
            // The rail, light and round, with a thin shade under it.
            const float rail = Segment(p, left, right);
            c = glm::mix(c, glm::vec3(0.08f, 0.10f, 0.20f), Cover(rail - 0.05f * s) * 0.5f);
            c = glm::mix(c, glm::vec3(0.86f, 0.88f, 0.93f), Cover(rail - 0.035f * s));
            // The slot: a red ring round the right joint.
            const float ring = std::fabs(glm::length(p - right) - 0.12f * s) - 0.025f * s;
            c = glm::mix(c, glm::vec3(0.93f, 0.30f, 0.30f), Cover(ring));
            // The ball, lit from the top left.
            const glm::vec2 q = p - left;
            const float ball = glm::length(q) - 0.14f * s;
            const float light = std::clamp(1.0f - glm::length(q + glm::vec2(0.05f, 0.05f) * s) /
                                                      (0.2f * s),
                                           0.0f, 1.0f);
            const glm::vec3 red = glm::mix(glm::vec3(0.70f, 0.12f, 0.14f),
                                           glm::vec3(1.0f, 0.55f, 0.52f), light * light);
            c = glm::mix(c, red, Cover(ball));
            unsigned char* px = &pixels[(static_cast<std::size_t>(y) * n + x) * 4];
            for (int i = 0; i < 3; ++i) {
                px[i] = static_cast<unsigned char>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
            }
            px[3] = 255;
        }
    }
    if (stbi_write_png(argv[1], n, n, 4, pixels.data(), n * 4) == 0) {
        std::fprintf(stderr, "web_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
