/*
 * Keeps the renderer's GL calls in one macro list and builds everything else from it. The list
 * expands once into the members of Api and once, in LoadApi, into the code that fetches them, so
 * the two cannot drift apart. A renderer holds an Api, has LoadApi fill it through the backend's
 * loader, and makes its GL calls through the members. The pointers start out null, so no call may
 * be made before LoadApi has returned true.
 */
#pragma once
// The OpenGL ES 2 calls the renderer makes, as function pointers fetched through the backend's
// loader. Nothing here links against a GL library, so the renderer compiles on every platform;
// the same calls exist in desktop GL 2.1 and in WebGL.
#include <string>

// Must stand before the include. At 0 the header leaves out the function prototypes but still
// declares the PFNGL...PROC pointer types, the constants and the GL types, which is all that is
// needed when no GL library is linked.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

namespace pf::gl {

// An X-macro: X is the name of another macro, applied to each pair of pointer type and call name.
// The name goes without its gl prefix, which LoadApi puts back, so ActiveTexture is fetched as
// glActiveTexture. To use another call, add a line here and nothing else, but note that it then
// becomes required, since LoadApi fails when one is missing. The type must be the one of that very
// call: the loader's void* is cast to it, so the compiler cannot notice a mismatch. Each line but
// the last needs its closing backslash.
#define PF_GL_FUNCTIONS(X)                                                                                        \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                      \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                        \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                            \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                            \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                          \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                              \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                            \
    X(PFNGLCLEARPROC, Clear)                                                                                      \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                            \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                      \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                      \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                        \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                      \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                      \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                        \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                    \
    X(PFNGLDISABLEPROC, Disable)                                                                                  \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                                                \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                            \
    X(PFNGLENABLEPROC, Enable)                                                                                    \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                  \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                            \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                          \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                              \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                        \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                          \
    X(PFNGLGETSTRINGPROC, GetString)                                                                              \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                            \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                          \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                          \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                            \
    X(PFNGLSCISSORPROC, Scissor)                                                                                  \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                        \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                            \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                      \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                      \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                              \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                              \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                              \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                              \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                            \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                                \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                            \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                          \
    X(PFNGLVIEWPORTPROC, Viewport)

// A plain table of pointers, cheap to copy and owning nothing.
struct Api {
// Turns an entry into a member, so (PFNGLCLEARPROC, Clear) becomes PFNGLCLEARPROC Clear = nullptr.
// It is undefined again right after use, which keeps the helper from leaking into the files that
// include this header.
#define PF_GL_MEMBER(type, name) type name = nullptr;
    // Members stand in the order of the list, which is also the order in which LoadApi looks them
    // up and so decides which missing call is reported.
    PF_GL_FUNCTIONS(PF_GL_MEMBER)
#undef PF_GL_MEMBER
};

using ProcLoader = void* (*)(const char* name);

// Fetches every call by its "gl" name. On failure names the first missing call.
bool LoadApi(Api& api, ProcLoader loader, std::string& error);

}  // namespace pf::gl
