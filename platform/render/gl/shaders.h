#pragma once
// The renderer's shaders, written in GLSL 100 (OpenGL ES 2 / WebGL); desktop GL 2.1 compiles them
// behind a preamble that maps the precision words away.

namespace pf::gl {

// "#version 100" and precisions for ES, "#version 120" and empty precision words for desktop GL.
const char* ShaderPreamble(bool desktopGl);

extern const char* const kItemVertexShader;
extern const char* const kItemFragmentShader;

// The most point lights a lit layer adds up; the brightest beyond that are dropped.
constexpr int kMaxPointLights = 16;

}  // namespace pf::gl
