/*
 * Fills a table of GL function pointers by asking SDL for each listed name, and stops at the first
 * one not found, reporting its name if wanted; entries after it are then left as they were.
 */
#include "engine/internal/render/GlApi.h"

#include <SDL.h>

namespace eng::gl {

bool Load(Api& api, const char** missing) {
#define CRUSHLINE_GL_LOAD(ret, name, args)                                                     \
    api.name = reinterpret_cast<ret(GL_APIENTRY*) args>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!api.name) {                                                                           \
        if (missing) *missing = "gl" #name;                                                    \
        return false;                                                                          \
    }
    CRUSHLINE_GL_FUNCTIONS(CRUSHLINE_GL_LOAD)
#undef CRUSHLINE_GL_LOAD
    return true;
}

}  // namespace eng::gl
