/*
 * Holds the GLSL text that draws a batch's shapes, sprites and glyphs. The vertex stage passes on
 * interpolated item data; the fragment stage picks a branch by v_params.x, scales alpha by
 * coverage and, under LIT, multiplies the colour by lightAt. A program's source needs the preamble
 * first, then numeric defines for KIND_0 to KIND_8, ONE_KIND and LIT, because GLSL ES does not
 * read an undefined name in a preprocessor test as 0. The literal 16 in the light arrays and loop
 * must equal kMaxPointLights; GLSL ES 100 wants a constant loop bound, so u_lightCount ends the
 * loop by a break.
 */
#include "platform/render/gl/shaders.h"

namespace pf::gl {

// The returned text has to open the shader source, since GLSL allows only comments and white space
// before the version line. Both variants end in a newline, so a define appended after them starts
// on its own line, as the preprocessor needs. The pointer refers to a string literal: it stays
// valid for the whole run and must not be freed.
const char* ShaderPreamble(bool desktopGl) {
    // GLSL ES gives floats no default precision in a fragment shader, so without the mediump
    // statement the plain float, vec2 and vec4 declarations there would not compile. GLSL 120 has
    // no such statement, so that branch leaves it out and defines the three qualifiers as nothing,
    // which turns "mediump vec2" into "vec2".
    return desktopGl ? "#version 120\n#define lowp\n#define mediump\n#define highp\n"
                     : "#version 100\nprecision mediump float;\n";
}

// The matrix takes a_position to clip space, while v_world carries it untouched, so lights are
// compared in the same units whatever the camera does. a_local holds the point relative to the
// item's centre (xy) and the half size (zw); a_params holds the kind, a corner radius or glyph
// edge width, and units per pixel. Kind, half size and params must be equal at all of an item's
// vertices, or interpolation would change them across it. With 0.02 units per pixel, coverage is 1
// at distance -0.01, 0.5 at 0 and 0 at 0.01.
const char* const kItemVertexShader = R"(
uniform mat4 u_viewProjection;
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_local;
attribute vec4 a_params;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_local;
varying vec4 v_params;
varying vec2 v_world;
void main() {
    v_world = a_position;
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_params = a_params;
    gl_Position = u_viewProjection * vec4(a_position, 0.0, 1.0);
}
)";

// Shapes are drawn from their signed distance in the item's own units; `aa` (units per pixel)
// turns the distance into a one-pixel soft edge at any size. A program is compiled for the kinds
// a batch holds (KIND_0 … KIND_8 defined to 1 or 0): software GL runs every branch a block of
// pixels needs and some run them all, so a batch pays only for its own kinds. A lit world (LIT)
// multiplies each item by the light where it is drawn, which is the same as multiplying the
// finished layer by a light map, without a pass over the whole screen.
const char* const kItemFragmentShader = R"(
uniform sampler2D u_sprites;
uniform sampler2D u_glyphs;
uniform vec2 u_spriteTexel;
uniform vec2 u_glyphTexel;
uniform vec4 u_ambient;
uniform vec4 u_lightShape[16];
uniform vec4 u_lightColor[16];
uniform float u_lightCount;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_local;
varying vec4 v_params;
varying vec2 v_world;

float boxDistance(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float ellipseDistance(vec2 p, vec2 h) {
    float k = min(h.x, h.y);
    return (length(p / h) - 1.0) * k;
}
float triangleDistance(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a; vec2 e1 = c - b; vec2 e2 = a - c;
    vec2 v0 = p - a; vec2 v1 = p - b; vec2 v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                     vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float coverage(float d, float aa) { return clamp(0.5 - d / aa, 0.0, 1.0); }
vec3 lightAt(vec2 world) {
    vec3 light = u_ambient.rgb;
    for (int i = 0; i < 16; ++i) {
        if (float(i) >= u_lightCount) break;
        vec4 s = u_lightShape[i];
        float d = length(world - s.xy);
        float t = s.w > s.z ? clamp((s.w - d) / (s.w - s.z), 0.0, 1.0) : step(d, s.z);
        light += u_lightColor[i].rgb * (t * t * (3.0 - 2.0 * t));
    }
    return clamp(light, 0.0, 1.0);
}

// With one kind (ONE_KIND) nothing is tested.
#if ONE_KIND
#define DRAWS(k) if (true)
#else
#define DRAWS(k) if (abs(kind - float(k)) < 0.5)
#endif

void main() {
    vec4 color = v_color;
    vec2 p = v_local.xy;
    vec2 h = max(v_local.zw, vec2(1e-5));
    float aa = max(v_params.z, 1e-6);
    float cover = 1.0;
    float kind = v_params.x;
#if KIND_0
    DRAWS(0) {
        cover = coverage(boxDistance(p, h, 0.0), aa);
    }
#endif
#if KIND_1
    DRAWS(1) {
        cover = coverage(ellipseDistance(p, h), aa);
    }
#endif
#if KIND_2
    DRAWS(2) {
        cover = coverage(boxDistance(p, h, clamp(v_params.y, 0.0, min(h.x, h.y))), aa);
    }
#endif
#if KIND_3
    DRAWS(3) {
        // Fish, facing +x, in units of the half size: body, forked tail, dorsal fin, gill, eye.
        vec2 q = p / h;
        float k = min(h.x, h.y);
        float body = ellipseDistance(q - vec2(0.15, 0.0), vec2(0.82, 0.7));
        float tail = triangleDistance(q, vec2(-0.5, 0.0), vec2(-1.0, 0.8), vec2(-1.0, -0.8));
        float notch = triangleDistance(q, vec2(-0.82, 0.0), vec2(-1.05, 0.32), vec2(-1.05, -0.32));
        float dorsal = triangleDistance(q, vec2(-0.35, 0.5), vec2(0.3, 0.6), vec2(-0.5, 0.96));
        float fins = min(max(tail, -notch), dorsal);
        cover = coverage(min(body, fins) * k, aa);
        // Darker back, lighter belly; fins a shade darker than the body.
        float shade = mix(1.12, 0.82, smoothstep(-0.6, 0.6, q.y));
        shade = mix(shade, 0.78, coverage(body * k, aa) < 0.5 ? 1.0 : 0.0);
        float pectoral = ellipseDistance(q - vec2(0.05, -0.18), vec2(0.2, 0.1));
        shade *= mix(1.0, 0.85, coverage(pectoral * k, aa));
        float gill = abs(length(q - vec2(0.78, 0.0)) - 0.42) - 0.025;
        if (q.x < 0.52) shade *= mix(1.0, 0.85, coverage(gill * k, aa));
        color.rgb *= shade;
        float eye = length(q - vec2(0.6, 0.16)) - 0.11;
        float pupil = length(q - vec2(0.63, 0.16)) - 0.06;
        color.rgb = mix(color.rgb, vec3(1.0), coverage(eye * k, aa));
        color.rgb = mix(color.rgb, vec3(0.05, 0.05, 0.1), coverage(pupil * k, aa));
    }
#endif
#if KIND_4
    DRAWS(4) {
        // Bubble: a bright rim, a faint body and a small highlight.
        float d = ellipseDistance(p, h);
        float k = min(h.x, h.y);
        float rim = abs(d + 0.09 * k) - 0.07 * k;
        float a = max(coverage(rim, aa), 0.22 * coverage(d, aa));
        float spot = length(p / h - vec2(-0.35, 0.35)) - 0.18;
        a = max(a, 0.9 * coverage(spot * k, aa));
        color.a *= a;
    }
#endif
#if KIND_5
    DRAWS(5) {
        float r = clamp(length(p / h), 0.0, 1.0);
        float g = 1.0 - r;
        color.a *= g * g;
    }
#endif
#if KIND_6
    DRAWS(6) {
        color.rgb *= mix(0.4, 1.0, clamp(p.y / h.y * 0.5 + 0.5, 0.0, 1.0));
        cover = coverage(boxDistance(p, h, 0.0), aa);
    }
#endif
#if KIND_7
    DRAWS(7) {
        vec4 art = texture2D(u_sprites, v_uv * u_spriteTexel);
        // The atlas is premultiplied, so filtering never darkens soft edges; the colour is divided back out.
        color *= vec4(art.rgb / max(art.a, 1.0 / 255.0), art.a);
        cover = coverage(boxDistance(p, h, 0.0), aa);
    }
#endif
#if KIND_8
    DRAWS(8) {
        float distance = texture2D(u_glyphs, v_uv * u_glyphTexel).a;
        float w = v_params.y;
        cover = smoothstep(0.5 - w, 0.5 + w, distance);
    }
#endif
#if LIT
    color.rgb *= lightAt(v_world);
#endif
    gl_FragColor = vec4(color.rgb, color.a * cover);
}
)";

}  // namespace pf::gl
