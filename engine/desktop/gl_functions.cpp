/*
 * Fills the table of GL pointers by asking SDL for each name, which needs a current context.
 */
#include "engine/desktop/gl_functions.h"

#include <SDL.h>

namespace engine::desktop {

bool GlFunctions::Load(const char** missing) {
// The return leaves Load itself at the first missing name, so the pointers after it keep their old
// values.
#define RS_GL_LOAD(type, name, symbol)                                    \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(symbol));        \
    if (name == nullptr) {                                                \
        if (missing != nullptr) {                                         \
            *missing = symbol;                                            \
        }                                                                 \
        return false;                                                     \
    }
    // Becomes one lookup and one check for each row of the list.
    RS_GL_FUNCTIONS(RS_GL_LOAD)
#undef RS_GL_LOAD
    return true;
}

}  // namespace engine::desktop
