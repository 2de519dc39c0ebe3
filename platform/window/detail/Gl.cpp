/*
 * Defines the function pointers, null until Load fills them in list order.
 */
#include "platform/window/detail/Gl.h"

namespace sk::gl {

#define SK_GL_DEFINE(type, name) type name = nullptr;
SK_GL_FUNCTIONS(SK_GL_DEFINE)
#undef SK_GL_DEFINE

bool Load(void* (*getProc)(const char* name), std::string& missing) {
// The lookup name is built by the preprocessor, so Clear is fetched as "glClear". A failure leaves
// the pointers after it null.
#define SK_GL_LOAD(type, name)                          \
    name = reinterpret_cast<type>(getProc("gl" #name)); \
    if (name == nullptr) {                              \
        missing = "gl" #name;                           \
        return false;                                   \
    }
    SK_GL_FUNCTIONS(SK_GL_LOAD)
#undef SK_GL_LOAD
    return true;
}

}  // namespace sk::gl
