#include "engine/screen.h"

namespace engine {
namespace {

int g_width = 720;
int g_height = 1280;

}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    // A zero size would divide by zero in every camera conversion.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

}  // namespace engine
