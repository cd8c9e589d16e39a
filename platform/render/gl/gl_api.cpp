/*
 * Fills the Api table by expanding the function list into a lookup and a null check for each call,
 * stopping at the first miss with the later pointers untouched.
 */
#include "platform/render/gl/gl_api.h"

namespace pf::gl {

bool LoadApi(Api& api, ProcLoader loader, std::string& error) {
#define PF_GL_LOAD(type, name)                                           \
    api.name = reinterpret_cast<type>(loader("gl" #name));               \
    if (!api.name) {                                                     \
        error = "the OpenGL call gl" #name " is missing";                \
        return false;                                                    \
    }
    PF_GL_FUNCTIONS(PF_GL_LOAD)
#undef PF_GL_LOAD
    return true;
}

}  // namespace pf::gl
