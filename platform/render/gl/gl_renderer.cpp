/*
 * Draws a frame from a draw list with OpenGL. Init loads the calls and builds two general
 * programs, and Render clears the screen, has Geometry build the triangles, brings the atlas
 * textures up to date and leaves the drawing to DrawLayers. That uploads one vertex buffer and
 * draws it batch by batch, with UseProgram finding or building a program for the kinds in the
 * batch. Programs are kept in programs_ by key, and textures are remade only when their atlas
 * reports a new revision. All of it needs the GL context to be current, the destructor included.
 */
#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/base/log.h"
#include "platform/render/gl/shaders.h"

namespace pf {

namespace {

// Fixed slots shared by all programs: Link binds the names to these numbers, so the vertex layout
// set once in DrawLayers stays valid when the program changes.
enum Attribute : GLuint { kPosition = 0, kUv, kColor, kLocal, kParams };

// True when the shader or program reports success for `status`; otherwise says why and deletes it.
template <class GetIv, class GetLog, class Delete>
bool Succeeded(GLuint id, GLenum status, GetIv getIv, GetLog getLog, Delete remove, const char* what, std::string& error) {
    GLint ok = 0;
    getIv(id, status, &ok);
    if (ok) return true;
    // Zeroed, so the message still ends properly when the driver writes no log; a longer log is
    // cut to fit.
    char log[1024] = {};
    getLog(id, sizeof log, nullptr, log);
    error = std::string(what) + log;
    remove(id);
    return false;
}

GLuint Compile(const gl::Api& api, GLenum type, const std::string& preamble, const char* source, std::string& error) {
    const GLuint shader = api.CreateShader(type);
    // GL joins the strings in order, so the preamble's defines come before the code that tests
    // them. The null lengths mean both strings end in a zero.
    const char* parts[2] = {preamble.c_str(), source};
    api.ShaderSource(shader, 2, parts, nullptr);
    api.CompileShader(shader);
    return Succeeded(shader, GL_COMPILE_STATUS, api.GetShaderiv, api.GetShaderInfoLog, api.DeleteShader,
                     "a shader does not compile: ", error)
               ? shader
               : 0;
}

// Returns 0 and sets error on failure, with nothing left for the caller to delete.
GLuint Link(const gl::Api& api, const std::string& preamble, const char* vertex, const char* fragment,
            std::initializer_list<std::pair<GLuint, const char*>> attributes, std::string& error) {
    const GLuint vs = Compile(api, GL_VERTEX_SHADER, preamble, vertex, error);
    if (!vs) return 0;
    const GLuint fs = Compile(api, GL_FRAGMENT_SHADER, preamble, fragment, error);
    if (!fs) {
        api.DeleteShader(vs);
        return 0;
    }
    const GLuint program = api.CreateProgram();
    api.AttachShader(program, vs);
    api.AttachShader(program, fs);
    // Bindings take effect at link time only, so they must come before LinkProgram.
    for (const auto& [location, name] : attributes) api.BindAttribLocation(program, location, name);
    api.LinkProgram(program);
    // Attached shaders are only marked here; GL frees them when the program itself is deleted.
    api.DeleteShader(vs);
    api.DeleteShader(fs);
    return Succeeded(program, GL_LINK_STATUS, api.GetProgramiv, api.GetProgramInfoLog, api.DeleteProgram,
                     "the shaders do not link: ", error)
               ? program
               : 0;
}

}  // namespace

namespace gl {

// An RGBA or alpha texture with linear filtering, clamped at the edges.
GLuint MakeTexture(const Api& api, int width, int height, GLenum format, const void* pixels) {
    GLuint texture = 0;
    api.GenTextures(1, &texture);
    api.BindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. With the default alignment of 4, an alpha page whose width is not a
    // multiple of 4 would be read skewed.
    api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ES 2 wants the internal format and the pixel format to be the same, hence one parameter for
    // both.
    api.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping is also what lets ES 2 sample a texture whose sides are not powers of two.
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace gl

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() { Release(); }

void GlRenderer::Release() {
    // Before a successful Init there are no objects to delete, and the function pointers may still
    // be null. It also makes a second call harmless.
    if (!ready_) return;
    for (GLuint texture : {white_, atlasTexture_, spriteTexture_})
        if (texture) api_.DeleteTextures(1, &texture);
    api_.DeleteBuffers(1, &vertexBuffer_);
    // A borrowed entry shares its id with one of the general programs, so only the real owner
    // deletes it.
    for (ItemProgram& program : programs_)
        if (!program.borrowed) api_.DeleteProgram(program.id);
    programs_.clear();
    ready_ = false;
}

bool GlRenderer::Init(gl::ProcLoader loader, bool desktopGl, std::string& error) {
    // Calling Init again starts afresh: the old objects go while the old function pointers are
    // still in place.
    Release();
    if (!gl::LoadApi(api_, loader, error)) return false;
    preamble_ = gl::ShaderPreamble(desktopGl);
    // Every kind, lit and unlit: the shaders build here or the renderer does not start.
    constexpr uint32_t kEveryKind = (1u << gl::kKindCount) - 1;
    programs_.clear();
    if (!ProgramFor(kEveryKind, error) || !ProgramFor(kEveryKind | kLitKey, error)) {
        // ready_ is still false, so Release would skip these; what was built must be deleted here.
        for (ItemProgram& program : programs_) api_.DeleteProgram(program.id);
        programs_.clear();
        return false;
    }

    api_.GenBuffers(1, &vertexBuffer_);
    // One white pixel, bound wherever an atlas has no texture yet, so that the samplers have
    // something valid to read.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = gl::MakeTexture(api_, 1, 1, GL_RGBA, white);
    // The handles belonged to the objects just released. With the remembered revisions back at 0,
    // an atlas with any other revision is uploaded again.
    atlasTexture_ = 0;
    atlasRevision_ = 0;
    spriteTexture_ = 0;
    spriteRevision_ = 0;
    ready_ = true;
    return true;
}

void GlRenderer::UploadSpriteAtlas() {
    const SpriteAtlas& atlas = art_.Atlas();
    if (atlas.Revision() == spriteRevision_) return;
    spriteRevision_ = atlas.Revision();
    if (spriteTexture_) api_.DeleteTextures(1, &spriteTexture_);
    // An empty page leaves 0, which Render takes as the sign to draw the built-in shapes.
    spriteTexture_ = atlas.Pixels().empty() ? 0
                                            : gl::MakeTexture(api_, atlas.Width(), atlas.Height(), GL_RGBA, atlas.Pixels().data());
}

void GlRenderer::UploadAtlas() {
    if (atlas_.Revision() == atlasRevision_) return;
    // A texture's storage has a fixed size, so a grown atlas needs a new one, while other changes
    // overwrite the old in place. Only the height is compared, so the width must stay the same for
    // as long as a texture lives.
    if (!atlasTexture_ || atlas_.Height() != atlasHeight_) {
        if (atlasTexture_) api_.DeleteTextures(1, &atlasTexture_);
        atlasTexture_ = gl::MakeTexture(api_, atlas_.Width(), atlas_.Height(), GL_ALPHA, atlas_.Pixels().data());
        atlasHeight_ = atlas_.Height();
    } else {
        api_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
        api_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        api_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas_.Width(), atlas_.Height(), GL_ALPHA, GL_UNSIGNED_BYTE,
                           atlas_.Pixels().data());
    }
    atlasRevision_ = atlas_.Revision();
}

namespace {

// The ambient light, the global light's colour at its intensity.
Color Ambient(const LightingItem& lighting) {
    // Not clamped: 0.75 at intensity 2 goes on as 1.5, and Render limits it for the background
    // itself.
    const float g = lighting.globalIntensity;
    return Color{lighting.globalColor.r * g, lighting.globalColor.g * g, lighting.globalColor.b * g, 1.0f};
}

}  // namespace

// The units match the samplers set in UseProgram, 0 for sprites and 1 for glyphs. Unit 0 goes last
// and stays active, so the next frame's uploads bind there. Those uploads disturb the binding,
// which is why this runs after them.
void GlRenderer::BindTextures() {
    api_.ActiveTexture(GL_TEXTURE1);
    api_.BindTexture(GL_TEXTURE_2D, atlasTexture_ ? atlasTexture_ : white_);
    api_.ActiveTexture(GL_TEXTURE0);
    api_.BindTexture(GL_TEXTURE_2D, spriteTexture_ ? spriteTexture_ : white_);
}

// Uniforms go to the program in use, so api_.UseProgram must have run for this one first.
void GlRenderer::UseLights(const ItemProgram& program, const LightingItem& lighting) {
    // A copy, since the sort below must not reorder the draw list; the member keeps its storage
    // between calls.
    lights_.assign(lighting.pointLights.begin(), lighting.pointLights.end());
    if (lights_.size() > static_cast<size_t>(gl::kMaxPointLights)) {
        // The shader takes a fixed number of lights, so only those of highest intensity stay.
        // Colour, radius and distance play no part in the choice.
        std::partial_sort(lights_.begin(), lights_.begin() + gl::kMaxPointLights, lights_.end(),
                          [](const PointLightItem& a, const PointLightItem& b) { return a.intensity > b.intensity; });
        lights_.resize(gl::kMaxPointLights);
    }
    // Zeroed because the arrays are sent whole: slots past lightCount then hold no leftovers.
    float shapes[gl::kMaxPointLights * 4] = {};
    float colors[gl::kMaxPointLights * 4] = {};
    for (size_t i = 0; i < lights_.size(); ++i) {
        const PointLightItem& l = lights_[i];
        // Packed as the shader's vec4: x and y the position, z the inner and w the outer radius.
        const float s[4] = {l.position.x, l.position.y, l.innerRadius, l.outerRadius};
        const float c[4] = {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 1.0f};
        std::memcpy(&shapes[i * 4], s, sizeof s);
        std::memcpy(&colors[i * 4], c, sizeof c);
    }
    const Color ambient = Ambient(lighting);
    api_.Uniform4f(program.ambient, ambient.r, ambient.g, ambient.b, 0.0f);
    api_.Uniform4fv(program.lightShape, gl::kMaxPointLights, shapes);
    api_.Uniform4fv(program.lightColor, gl::kMaxPointLights, colors);
    api_.Uniform1f(program.lightCount, static_cast<float>(lights_.size()));
}

// Looks the key up first and builds only on a miss. Adding an entry can move the others, so the
// returned pointer holds only until the next one is added.
const GlRenderer::ItemProgram* GlRenderer::ProgramFor(uint32_t key, std::string& error) {
    for (const ItemProgram& program : programs_)
        if (program.key == key) return &program;
    const uint32_t kinds = key & ~kLitKey;
    // ONE_KIND is 1 when a single bit is set: for kinds 4, 4 & 3 is 0; for kinds 5, 5 & 4 is 4, so
    // it is 0.
    std::string defines = std::string("#define LIT ") + ((key & kLitKey) ? "1" : "0") + "\n#define ONE_KIND " +
                          ((kinds & (kinds - 1)) == 0 ? "1" : "0") + "\n";
    // All of the macros are defined, as 0 or 1. Rectangles with glyphs, kinds 1 + 256 = 257, set
    // KIND_0 and KIND_8 to 1 and the rest to 0.
    for (int k = 0; k < gl::kKindCount; ++k) defines += "#define KIND_" + std::to_string(k) + ((kinds >> k) & 1u ? " 1\n" : " 0\n");
    ItemProgram program;
    program.key = key;
    program.id = Link(api_, preamble_ + defines, gl::kItemVertexShader, gl::kItemFragmentShader,
                      {{kPosition, "a_position"}, {kUv, "a_uv"}, {kColor, "a_color"}, {kLocal, "a_local"}, {kParams, "a_params"}},
                      error);
    if (!program.id) return nullptr;
    // A uniform that a variant does not use gets location -1, and GL ignores values set there, so
    // callers need not ask which ones exist.
    program.viewProjection = api_.GetUniformLocation(program.id, "u_viewProjection");
    program.sprites = api_.GetUniformLocation(program.id, "u_sprites");
    program.glyphs = api_.GetUniformLocation(program.id, "u_glyphs");
    program.spriteTexel = api_.GetUniformLocation(program.id, "u_spriteTexel");
    program.glyphTexel = api_.GetUniformLocation(program.id, "u_glyphTexel");
    program.ambient = api_.GetUniformLocation(program.id, "u_ambient");
    program.lightShape = api_.GetUniformLocation(program.id, "u_lightShape");
    program.lightColor = api_.GetUniformLocation(program.id, "u_lightColor");
    program.lightCount = api_.GetUniformLocation(program.id, "u_lightCount");
    current_ = nullptr;  // the list may move
    programs_.push_back(program);
    return &programs_.back();
}

void GlRenderer::UseProgram(const gl::Batch& batch, const DrawList& list, const float* screen) {
    const bool world = batch.layer == gl::Layer::World;
    // UI is never lit, and a world whose light changes nothing takes the cheaper unlit program.
    const bool lit = world && gl::LightingChangesPixels(list.lighting);
    const uint32_t key = batch.kinds | (lit ? kLitKey : 0u);
    std::string error;
    const ItemProgram* found = ProgramFor(key, error);
    if (!found) {
        // The same text built for every kind at the start, so this rarely happens; the set then
        // borrows that program for good, so it is not linked again every frame.
        Log(LogLevel::Warning, "A drawing program did not build, the general one draws instead: " + error);
        ItemProgram standIn = programs_[lit ? 1 : 0];
        // Stored under the batch's own key, so the next lookup finds this entry instead of trying
        // to build again.
        standIn.key = key;
        standIn.borrowed = true;
        programs_.push_back(standIn);
        current_ = nullptr;
        found = &programs_.back();
    }
    const ItemProgram& program = *found;
    if (&program == current_) return;
    current_ = &program;
    api_.UseProgram(program.id);
    api_.UniformMatrix4fv(program.viewProjection, 1, GL_FALSE, world ? glm::value_ptr(list.camera.viewProjection) : screen);
    api_.Uniform1i(program.sprites, 0);
    api_.Uniform1i(program.glyphs, 1);
    const SpriteAtlas& sprites = art_.Atlas();
    // Texture coordinates come in page pixels, and this scale brings them to 0..1: on a page 512
    // wide, pixel 128 becomes 0.25.
    api_.Uniform2f(program.spriteTexel, spriteTexture_ ? 1.0f / static_cast<float>(sprites.Width()) : 1.0f,
                   spriteTexture_ ? 1.0f / static_cast<float>(sprites.Height()) : 1.0f);
    // Read after all texts are laid out, so glyphs placed before the atlas grew are scaled by its
    // final size too.
    api_.Uniform2f(program.glyphTexel, 1.0f / static_cast<float>(atlas_.Width()), 1.0f / static_cast<float>(atlas_.Height()));
    if (lit) UseLights(program, list.lighting);
}

void GlRenderer::DrawLayers(const DrawList& list, int framebufferWidth, int framebufferHeight) {
    const std::vector<gl::Vertex>& vertices = geometry_.Vertices();
    if (vertices.empty()) return;
    BindTextures();
    // Must be bound before the attribute pointers are set, since they refer to the buffer bound at
    // that moment.
    api_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    api_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(gl::Vertex)), vertices.data(),
                    GL_STREAM_DRAW);
    const GLsizei stride = sizeof(gl::Vertex);
    // With a buffer bound, GL reads the pointer argument as a byte offset into it.
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    api_.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(gl::Vertex, x)));
    api_.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(gl::Vertex, u)));
    api_.VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(gl::Vertex, r)));
    // Four floats from localX on, so localY, halfW and halfH must follow it directly in Vertex.
    // The params below depend in the same way on kind, param, aa and pad.
    api_.VertexAttribPointer(kLocal, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(gl::Vertex, localX)));
    api_.VertexAttribPointer(kParams, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(gl::Vertex, kind)));
    for (GLuint a : {kPosition, kUv, kColor, kLocal, kParams}) api_.EnableVertexAttribArray(a);
    // Camera, lights and atlas sizes may have changed since the last frame, so the first batch
    // must set its uniforms anew.
    current_ = nullptr;

    // Bottom at 0 and top at the height, so the UI's y grows upward like GL's own window
    // coordinates.
    const glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(std::max(1, list.screenWidth)), 0.0f,
                                        static_cast<float>(std::max(1, list.screenHeight)), -1.0f, 1.0f);
    // Clips are in the list's screen pixels but the scissor wants framebuffer pixels: on a
    // framebuffer 1600 wide for a screen of 800, a clip at x 10 starts at 20.
    const float toFbX = list.screenWidth > 0 ? static_cast<float>(framebufferWidth) / static_cast<float>(list.screenWidth) : 1.0f;
    const float toFbY = list.screenHeight > 0 ? static_cast<float>(framebufferHeight) / static_cast<float>(list.screenHeight) : 1.0f;
    for (const gl::Batch& batch : geometry_.Batches()) {
        UseProgram(batch, list, glm::value_ptr(screen));
        if (batch.clip.width > 0.0f) {
            api_.Enable(GL_SCISSOR_TEST);
            // GL rejects a negative width or height, hence the floor at 0.
            api_.Scissor(static_cast<GLint>(batch.clip.x * toFbX), static_cast<GLint>(batch.clip.y * toFbY),
                         static_cast<GLsizei>(std::max(0.0f, batch.clip.width * toFbX)),
                         static_cast<GLsizei>(std::max(0.0f, batch.clip.height * toFbY)));
        } else {
            // Without this, a batch with no clip would be cut by the clip of the one before it.
            api_.Disable(GL_SCISSOR_TEST);
        }
        api_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
        const float* matrix = batch.layer == gl::Layer::World ? glm::value_ptr(list.camera.viewProjection)
                                                              : glm::value_ptr(screen);
        ++stats_.drawCalls;
        stats_.vertices += batch.vertexCount;
        stats_.overdraw += gl::ScreenShareOfTriangles(&vertices[batch.firstVertex], batch.vertexCount, matrix);
    }
    // The scissor also limits glClear, so one left on would keep the next frame from clearing the
    // whole screen.
    api_.Disable(GL_SCISSOR_TEST);
    for (GLuint a : {kLocal, kParams}) api_.DisableVertexAttribArray(a);
}

void GlRenderer::Render(const DrawList& list, const DrawListBuilder& builder, int framebufferWidth, int framebufferHeight) {
    if (!ready_) return;
    stats_ = {};
    api_.Viewport(0, 0, framebufferWidth, framebufferHeight);
    // With no camera the world is skipped and the UI lies on black.
    Color bg = list.camera.present ? list.camera.background : Color{0, 0, 0, 1};
    if (list.camera.present && gl::LightingChangesPixels(list.lighting)) {
        // The background lies under the world's items, so it is lit as they are: by the ambient
        // light (the lights' pools fall on the items, which cover the view in a scene).
        const Color ambient = Ambient(list.lighting);
        // The same limit as for items: a background of 0.5 under ambient 0.4 becomes 0.2, under
        // 1.5 it stays 0.5.
        bg = Color{bg.r * std::clamp(ambient.r, 0.0f, 1.0f), bg.g * std::clamp(ambient.g, 0.0f, 1.0f),
                   bg.b * std::clamp(ambient.b, 0.0f, 1.0f), 1.0f};
    }
    api_.ClearColor(bg.r, bg.g, bg.b, 1.0f);
    api_.Clear(GL_COLOR_BUFFER_BIT);
    // The order of the batches alone decides what lies on top.
    api_.Disable(GL_DEPTH_TEST);
    // A mirroring transform reverses a sprite's winding, and culling could then drop it.
    api_.Disable(GL_CULL_FACE);
    api_.Enable(GL_BLEND);
    api_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Comes before the geometry is built, because the next step depends on whether a sprite page
    // exists.
    UploadSpriteAtlas();
    // Without a page on the GPU every art draws its built-in shape.
    art_.SetBuilder(spriteTexture_ ? &builder : nullptr);
    geometry_.Clear();
    if (list.camera.present) {
        geometry_.AddWorld(list, &art_);
    }
    // After the world, so the UI is drawn over it.
    geometry_.AddUi(list, atlas_, &art_);
    // Laying out the texts can add glyphs to the atlas, so its upload waits until the UI is built
    // and still precedes the drawing.
    UploadAtlas();
    DrawLayers(list, framebufferWidth, framebufferHeight);
}

void GlRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
    // Sized and zeroed first, so a caller gets an all-zero image when the renderer is not ready.
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (!ready_ || width <= 0 || height <= 0) return;
    // No padding between rows, as the row length used for the flip assumes.
    api_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    api_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads the bottom row first.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in until the top row comes first. With height 5 it swaps 0 with
    // 4 and 1 with 3, and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[static_cast<size_t>(y) * row];
        uint8_t* b = &rgba[static_cast<size_t>(height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace pf
