/*
 * Turns a RenderFrame into OpenGL calls. Meshes and textures are uploaded under numeric ids, and
 * render() draws each camera's items, then the UI quads over them. A digest of the frame and of a
 * resource counter is taken first; if it equals the last one, nothing is drawn. Otherwise items
 * pass the frustum, are split into opaque and blended lists, sorted, and drawn with shader
 * variants built on first use. The state is shared through Impl, and the GL context must be
 * current for whatever touches the GPU, the destructor included.
 */
#include "engine/render/GLRenderer.hpp"

// Must stand before the GL header: with it the header declares the functions themselves and not
// just their pointer types, so they can be called directly below.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/Frustum.hpp"
#include "engine/render/TexturePrewarm.hpp"
#include "engine/render/TextureRecipes.hpp"

namespace engine {

namespace {

// The mesh shaders are built in variants (detail count, lit, fog): software GL runs both sides of a
// branch, so features a material does not use must not be in its shader at all.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#if INSTANCES > 0
// Many items of one mesh and material in one draw, each with its own placement.
uniform mat4 uWorlds[INSTANCES];
uniform mat3 uNormalMatrices[INSTANCES];
#define WORLD uWorlds[gl_InstanceID]
#define NORMAL_MATRIX uNormalMatrices[gl_InstanceID]
#else
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
#define WORLD uWorld
#define NORMAL_MATRIX uNormalMatrix
#endif
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
#if LIT
// Diffuse light from the sun and the sky varies slowly over a surface: lit per vertex, it looks the same
// as per pixel and costs nothing per pixel.
out vec3 vLight;
#if DOUBLE_SIDED
out vec3 vLightBack;
#endif
vec3 lightFor(vec3 n) {
    float diffuse = max(dot(n, uToLight), 0.0);
    // Light from the sky above, less from the ground below.
    vec3 ambient = uAmbient * mix(0.65, 1.0, n.y * 0.5 + 0.5);
    return ambient + uLightColor * diffuse;
}
#endif
void main() {
    vec4 world = WORLD * vec4(aPosition, 1.0);
#if LIT
    vec3 n = normalize(NORMAL_MATRIX * aNormal);
    vLight = lightFor(n);
#if DOUBLE_SIDED
    vLightBack = lightFor(-n);
#endif
#endif
    vUv = aUv;
    vColor = aColor;
    vDistance = length((uView * world).xyz);
    gl_Position = uViewProjection * world;
}
)";

// Works on premultiplied colour throughout. A detail texel is doubled, so 0.5 leaves the colour as
// it is. Fog mixes towards uFogColor * c.a, so a half-clear pixel takes on only half the fog. With
// a range of 100 to 300, a distance of 200 gives f = 0.5 and any distance past 300 gives pure fog;
// the 1e-4 keeps the divisor above zero when both ends are equal.
const char* kMeshFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
#if LIT
in vec3 vLight;
#if DOUBLE_SIDED
in vec3 vLightBack;
#endif
#endif
uniform sampler2D uTexture;
uniform sampler2D uDetail0;
uniform sampler2D uDetail1;
uniform vec4 uColor;
uniform vec4 uTextureST;
uniform vec4 uDetailST0;
uniform vec4 uDetailST1;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 outColor;
void main() {
    // Textures hold premultiplied alpha; the tint is straight.
    vec4 t = texture(uTexture, vUv * uTextureST.xy + uTextureST.zw);
    vec4 tint = uColor * vColor;
    vec4 c = vec4(t.rgb * tint.rgb, t.a) * tint.a;
#if DETAILS > 0
    c.rgb *= texture(uDetail0, vUv * uDetailST0.xy + uDetailST0.zw).rgb * 2.0;
#endif
#if DETAILS > 1
    c.rgb *= texture(uDetail1, vUv * uDetailST1.xy + uDetailST1.zw).rgb * 2.0;
#endif
#if LIT
#if DOUBLE_SIDED
    c.rgb *= gl_FrontFacing ? vLight : vLightBack;
#else
    c.rgb *= vLight;
#endif
#endif
#if FOG
    float f = clamp((uFogRange.y - vDistance) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    c.rgb = mix(uFogColor * c.a, c.rgb, f);
#endif
    outColor = c;
}
)";

// The sky is a grid over the screen: the view rays, the sun's glow and the height above the horizon are
// worked out per vertex, leaving the fragments a gradient lookup and the sun's disc.
constexpr int kSkyColumns = 32, kSkyRows = 18;

// Needs no vertex buffer: gl_VertexID alone gives the cell and its corner. With 32 columns, vertex
// 200 is corner 2 of cell 33, so the upper right corner of column 1 in row 1. Each ray runs from
// the near to the far point behind the same spot of the screen. Depth and w are both 1, which puts
// the grid exactly on the far plane.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform ivec2 uGrid;
out float vUp;
out float vSun;
out vec3 vGlow;
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(cell % uGrid.x + dx) / float(uGrid.x), float(cell / uGrid.x + dy) / float(uGrid.y));
    p = p * 2.0 - 1.0;
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vUp = dir.y;
    float sun = max(dot(dir, uToSun), 0.0);
    float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    vSun = sun;
    vGlow = uSunColor * (s16 * 0.12);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The disc is the 256th power of the cosine, reached by squaring: s32 * s32 is the 64th power and
// two more squarings finish it. It is taken per pixel because it falls off too fast to be
// interpolated across a grid cell, unlike the wide glow from the vertices. The square root lets
// the horizon colour give way quickly: at vUp = 0.25 the mix is already halfway.
const char* kSkyFragment = R"(#version 330 core
in float vUp;
in float vSun;
in vec3 vGlow;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
    vec3 c = mix(uHorizon, uTop, sqrt(clamp(vUp, 0.0, 1.0)));
    float s2 = vSun * vSun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float s256 = s32 * s32;
    s256 *= s256;
    s256 *= s256;
    c += vGlow + uSunColor * (s256 * 0.8);
    // A little noise breaks the gradient's 8-bit bands.
    float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    c += (n - 0.5) / 255.0;
    outColor = vec4(c, 1.0);
}
)";

// Takes positions in pixels from the top left and turns y over, since clip space grows upwards: on
// an 800 by 600 screen (0, 0) becomes (-1, 1) and (400, 300) becomes (0, 0).
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The texture is premultiplied and the vertex colour straight, so rgb takes the tint and the whole
// is then scaled by the tint's alpha. The result is premultiplied again, as the UI's blend factors
// expect.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    outColor = vec4(t.rgb * vColor.rgb, t.a) * vColor.a;
}
)";

// Interleaved layout of a mesh's vertex buffer, 36 bytes a vertex. uploadMesh describes it to GL
// by sizeof and offsetof, so a change of a field's type or length must be matched in the attribute
// calls there and in the shader's inputs.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

// Layout of the UI stream, 20 bytes a corner. create() describes it to GL once, on uiVao, and
// render() relies on that description for every frame.
struct UiVertex {
    float position[2];
    float uv[2];
    std::uint8_t color[4];
};

// Clamps before scaling, so a colour brighter than 1 cannot wrap round in the byte: 1.5 gives 255,
// -0.2 gives 0 and 0.5 gives 127.5, rounded to 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Returns 0 on failure, with the driver's log in `error` and the shader object already deleted, so
// the caller owns something only when the result is non-zero.
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program from two sources. On failure it returns 0, puts `name` in front of the error
// text and frees what was made so far: a fragment shader that does not compile takes the finished
// vertex shader with it.
GLuint link(const char* vs, const char* fs, const char* name, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) {
        error = std::string(name) + " " + error;
        return 0;
    }
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        error = std::string(name) + " " + error;
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion and frees it together with the program, so
    // neither shader needs an owner from here on, whether the link worked or not.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string(name) + " program: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// The picture as GL wants it: bottom row first (so v = 1 is the picture's top) and premultiplied.
std::vector<std::uint8_t> glPixels(const Image& image) {
    const int w = image.width(), h = image.height();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    const auto& src = image.bytes();
    for (int y = 0; y < h; ++y) {
        // Rows are read from the far end: with h = 4, output row 0 takes source row 3.
        const std::uint8_t* s = &src[static_cast<std::size_t>(h - 1 - y) * w * 4];
        std::uint8_t* d = &out[static_cast<std::size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x, s += 4, d += 4) {
            const unsigned a = s[3];
            // Adding 127 rounds the division to the nearest value: 200 at alpha 128 gives (25600 +
            // 127) / 255 = 100. At alpha 255 a colour comes out unchanged, at alpha 0 it becomes
            // black.
            d[0] = static_cast<std::uint8_t>((s[0] * a + 127) / 255);
            d[1] = static_cast<std::uint8_t>((s[1] * a + 127) / 255);
            d[2] = static_cast<std::uint8_t>((s[2] * a + 127) / 255);
            d[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

// The inverse transpose keeps normals at right angles to their surface when the world matrix
// scales unevenly. For a scale of (2, 1, 1) a normal's x is halved, not doubled. The vertex shader
// normalises the result, so its length does not matter.
Matrix4x4 normalMatrix(const Matrix4x4& world) {
    return world.inverse().transpose();
}

// A 64-bit digest of everything that decides a frame's picture, so an unchanged frame can be recognised.
class FrameDigest {
  public:
    // Xor, then multiply, for each byte, with the product wrapping at 64 bits. Each step works on
    // the result of the one before, so the order of the bytes counts as well as their values.
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= b[i];
            h_ *= 1099511628211ull;
        }
    }
    template <typename T>
    void value(const T& v) {
        // The object's own bytes are hashed, so a type that keeps its content elsewhere, such as
        // std::string, must not come through here; text() is there for that.
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void floats(const float* f, std::size_t n) { bytes(f, n * sizeof(float)); }
    // Relies on four floats lying side by side from r on; rect, vec2 and vec3 read their types
    // from x on in the same way.
    void color(const Color& c) { floats(&c.r, 4); }
    void rect(const Rect& r) { floats(&r.x, 4); }
    void vec2(const Vector2& v) { floats(&v.x, 2); }
    void vec3(const Vector3& v) { floats(&v.x, 3); }
    void text(const std::string& t) {
        // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
        // must differ from "a" then "bc".
        value(t.size());
        bytes(t.data(), t.size());
    }
    // Zero is never given out, which leaves it free to stand for no frame at all.
    std::uint64_t result() const { return h_ ? h_ : 1; }

  private:
    std::uint64_t h_ = 1469598103934665603ull;
};

// Has to take in every part of the frame that render() draws from. A new field that alters the
// picture must be added here, or a change in that field alone leaves the old picture standing. The
// resource counter is needed because a texture keeps its id when its pixels are replaced.
std::uint64_t digestOf(const RenderFrame& frame, std::uint64_t resources) {
    FrameDigest d;
    d.value(resources);
    d.value(frame.width);
    d.value(frame.height);
    for (const CameraPass& c : frame.cameras) {
        d.floats(c.view.m, 16);
        d.floats(c.projection.m, 16);
        d.rect(c.viewport);
        d.value(int(c.clear));
        d.color(c.clearColor);
        d.color(c.skyTop);
        d.color(c.skyHorizon);
        d.value(c.fog.enabled);
        d.color(c.fog.color);
        d.value(c.fog.start);
        d.value(c.fog.end);
        d.vec3(c.light.direction);
        d.color(c.light.color);
        d.value(c.light.intensity);
        d.color(c.light.ambient);
        // The count comes before the items, so the end of one camera's list cannot be mistaken for
        // the start of the next.
        d.value(c.items.size());
        for (const DrawItem& item : c.items) {
            d.value(item.mesh.value);
            d.floats(item.world.m, 16);
            const Material& m = item.material;
            d.color(m.color);
            d.value(m.texture.value);
            d.vec2(m.textureScale);
            d.vec2(m.textureOffset);
            d.value(m.details.size());
            for (const auto& [property, detail] : m.details) {
                d.text(property);
                d.value(detail.texture.value);
                d.vec2(detail.tiling);
                d.vec2(detail.offset);
            }
            // The flags are gathered side by side first, so no padding between them gets into the
            // digest.
            const bool flags[4] = {m.unlit, m.transparent, m.doubleSided, m.fog};
            d.bytes(flags, sizeof flags);
        }
    }
    d.value(frame.ui.size());
    for (const UiDraw& u : frame.ui) {
        d.rect(u.rect);
        d.value(u.texture.value);
        d.rect(u.uv);
        d.color(u.color);
        d.value(u.rotation);
        d.vec2(u.pivot);
        d.value(u.clip.has_value());
        if (u.clip) d.rect(*u.clip);
        d.value(u.atlas ? u.atlas->id() : 0);
        // The version stands in for the atlas's pixels, which are not hashed; 0 is used for a draw
        // without an atlas.
        d.value(u.atlas ? u.atlas->version() : 0);
        d.value(u.glyphs.size());
        for (const GlyphQuad& g : u.glyphs) {
            d.rect(g.rect);
            d.rect(g.source);
        }
    }
    return d.result();
}

}  // namespace

// A large mesh is kept in pieces of about this many triangles, grouped by place, so the frustum can drop
// the pieces out of view (a ground that stretches behind the camera) and no single draw is huge.
constexpr std::size_t kChunkTriangles = 2048;

// Drawn items whose box in the world is wider than this (metres, corner to corner) count as ground.
constexpr float kGroundSize = 150.0f;

// A run of the mesh's index buffer with the box of its corners in mesh space. Both numbers count
// indices, so they are multiples of 3.
struct MeshChunk {
    GLsizei first = 0;  // index of its first index
    GLsizei count = 0;  // indices
    Bounds bounds;
};

// Reorders the triangles of `indices` into chunks by where their centres lie across the mesh's two widest
// axes; nothing for a mesh small enough to draw whole.
std::vector<MeshChunk> chunkTriangles(const Mesh& mesh, std::vector<std::uint32_t>& indices) {
    const std::size_t triangles = indices.size() / 3;
    // A mesh is split from 2 * 2048 = 4096 triangles on; below that its indices keep their order.
    if (triangles < 2 * kChunkTriangles) return {};
    const Bounds b = mesh.bounds();
    const Vector3 size = b.size();
    // Three compare-and-swap steps order the axes from widest to narrowest. A ground of size (400,
    // 20, 600) ends with a0 = 2, a1 = 0 and a2 = 1, so it is cut along z and x and not by height.
    int a0 = 0, a1 = 1, a2 = 2;
    if (size[a1] > size[a0]) std::swap(a0, a1);
    if (size[a2] > size[a0]) std::swap(a0, a2);
    if (size[a2] > size[a1]) std::swap(a1, a2);
    // A mesh may have no extent along an axis; the lower limit keeps the divisions by e0 and e1
    // finite.
    const float e0 = std::max(size[a0], 1e-3f), e1 = std::max(size[a1], 1e-3f);
    const double cells = double(triangles) / double(kChunkTriangles);
    // Aims at roughly square cells. 40960 triangles want 20 cells; over 600 by 400 that gives n0 =
    // round(sqrt(20 * 1.5)) = 5 and n1 = ceil(20 / 5) = 4. The limit of 64 a side holds the table
    // to 4096 cells.
    const int n0 = std::clamp(int(std::lround(std::sqrt(cells * e0 / e1))), 1, 64);
    const int n1 = std::clamp(int(std::ceil(cells / n0)), 1, 64);
    std::vector<int> cellOf(triangles);
    // One slot more than there are cells, since counts are stored one place to the right. After
    // the running sum below, count[c] is where cell c starts and count[c + 1] where it ends:
    // counts of 3, 0 and 2 become 0, 3, 3, 5.
    std::vector<std::size_t> count(std::size_t(n0 * n1) + 1, 0);
    for (std::size_t t = 0; t < triangles; ++t) {
        const Vector3 c = (mesh.positions[indices[3 * t]] + mesh.positions[indices[3 * t + 1]] +
                           mesh.positions[indices[3 * t + 2]]) *
                          (1.0f / 3.0f);
        // A centre lying on the far edge would give n0, one past the last cell; the clamp keeps it
        // in the last one.
        const int i0 = std::clamp(int((c[a0] - b.min[a0]) / e0 * float(n0)), 0, n0 - 1);
        const int i1 = std::clamp(int((c[a1] - b.min[a1]) / e1 * float(n1)), 0, n1 - 1);
        cellOf[t] = i1 * n0 + i0;
        ++count[std::size_t(cellOf[t]) + 1];
    }
    for (std::size_t i = 1; i < count.size(); ++i)
        count[i] += count[i - 1];
    std::vector<std::uint32_t> sorted(indices.size());
    std::vector<std::size_t> next(count.begin(), count.end() - 1);
    // Each triangle goes to the next free place of its cell. Triangles of a cell keep their order,
    // and the three corners move together in sequence, so the winding that culling depends on is
    // unchanged.
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::size_t at = 3 * next[std::size_t(cellOf[t])]++;
        for (int k = 0; k < 3; ++k)
            sorted[at + std::size_t(k)] = indices[3 * t + std::size_t(k)];
    }
    // From here on `indices` is in chunk order, and this is the array to upload: with mesh.indices
    // the chunk ranges would name other triangles.
    indices.swap(sorted);
    std::vector<MeshChunk> chunks;
    for (int cell = 0; cell < n0 * n1; ++cell) {
        const std::size_t from = count[std::size_t(cell)], to = count[std::size_t(cell) + 1];
        // Empty cells give no chunk, so each chunk starts where the one before it ended. render()
        // uses that to join neighbouring chunks into one draw.
        if (from == to) continue;
        MeshChunk chunk;
        chunk.first = GLsizei(from * 3);
        chunk.count = GLsizei((to - from) * 3);
        // The box is taken over the corners and not over the cell, because a triangle belongs to a
        // cell by its centre and may reach beyond it. The box of the cell alone could be culled
        // with part of a triangle still in view.
        for (std::size_t i = from * 3; i < to * 3; ++i)
            chunk.bounds.encapsulate(mesh.positions[indices[i]]);
        chunks.push_back(chunk);
    }
    return chunks;
}

// Holds the GL handles, the tables that lead to them from ids and names, and the counters and
// scratch space of render(). Ids count up from 1 and released ones are not handed out again, so an
// old id finds nothing instead of somebody else's resource.
struct GLRenderer::Impl {
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        Bounds bounds;
        // Kept so that releaseMesh can find the entry in meshNames; empty for a mesh uploaded
        // without a name.
        std::string name;
        std::vector<MeshChunk> chunks;  // empty: drawn whole
    };
    struct GpuTexture {
        GLuint handle = 0;
        int width = 0, height = 0;
        // Kept from the upload so that updateTexture gives the new picture the same wrapping and
        // filtering.
        TextureOptions options;
        std::string name;
    };
    struct AtlasTexture {
        TextureId texture;
        // The atlas version last uploaded; atlasHandle sends the pixels again when the atlas has
        // moved on from it.
        int version = -1;
        std::weak_ptr<const FontAtlas> atlas;  // its texture goes when the atlas does
    };
    // A shader variant with its uniform locations. A uniform that the variant does not use has
    // location -1, which GL's uniform calls ignore, so most values are set without asking which
    // variant it is. An id of 0 marks a variant that did not build.
    struct MeshProgram {
        GLuint id = 0;
        GLint world, worlds, normalMatrices, viewProjection, view, normalMatrix, color, textureST, detailST0,
            detailST1, toLight, lightColor, ambient, fogColor, fogRange;
        int cameraStamp = -1;  // the camera pass whose uniforms it holds
    };

    std::unordered_map<int, MeshProgram> meshPrograms;  // by variant key
    GLuint skyProgram = 0, uiProgram = 0;
    GLint skyInverse = -1, skyTop = -1, skyHorizon = -1, skyToSun = -1, skySunColor = -1, skyGrid = -1;
    GLint uiScreen = -1;
    // A core profile context refuses to draw without a bound vertex array, even for the sky, which
    // reads no attributes.
    GLuint emptyVao = 0;
    GLuint uiVao = 0, uiVbo = 0;
    // Bytes last allocated for the UI buffer. It only grows, and at least doubles when it does, so
    // reallocation soon stops.
    std::size_t uiCapacity = 0;
    // Stands in for any texture id that is not in the table, so an untextured item shows its plain
    // tint.
    TextureId white;

    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    std::unordered_map<std::string, MeshId> meshNames;
    std::uint32_t nextMesh = 1;
    std::unordered_map<std::uint32_t, GpuTexture> textures;
    std::unordered_map<std::string, TextureId> textureNames;
    std::uint32_t nextTexture = 1;
    // Keyed by the atlas's id and not its address, since a new atlas may be placed where a deleted
    // one was.
    std::unordered_map<std::uint64_t, AtlasTexture> atlases;
    std::set<std::string> warned;

    // Size of the last frame drawn, which is the area readPixels() reads; zero before the first.
    int frameWidth = 0, frameHeight = 0;
    // Runs on from frame to frame without a reset, so a program stamped in an earlier pass does
    // not pass for up to date in a later one.
    int cameraCounter = 0;
    // Items drawn per instanced draw at most; 0 when instancing is not used.
    int instanceCap = 0;
    // Scratch of the frame's draw lists, kept so a frame allocates nothing.
    std::vector<int> nextInGroup, groupHeads, groupTails;
    // 16 and 9 floats an instance, refilled for each instanced draw.
    std::vector<float> instanceWorlds, instanceNormals;
    // Moves on with every upload, update or release of a mesh or texture: a frame that names the same ids
    // may look different after one.
    std::uint64_t resourceGeneration = 0;
    // Null until prewarmRecipeTextures() is first called; the other users test for that.
    std::unique_ptr<TexturePrewarm> prewarm;

    // Names that begin with "icon/", and "particle", get clamped edges so that filtering does not
    // bring in colour from the opposite side; the rest repeat. recipeTexture() and
    // uploadPrewarmed() both ask here, so a texture gets the same options whichever of them
    // uploads it.
    static TextureOptions recipeOptions(const std::string& name) {
        const bool clamp = name.rfind("icon/", 0) == 0 || name == "particle";
        return TextureOptions{!clamp, true, true};
    }

    // Packs the choices into one number: the two lowest bits hold the detail count, the next ones
    // lit, fog, double-sided and instanced. Two details, lit and fogged make 2 + 4 + 8 = 14.
    // Double-sided counts only with light, because an unlit shader is the same either way and one
    // program can then serve both.
    static int variantKey(int details, bool lit, bool fog, bool doubleSided = false, bool instanced = false) {
        return details | (lit ? 4 : 0) | (fog ? 8 : 0) | (lit && doubleSided ? 16 : 0) | (instanced ? 32 : 0);
    }

    // The program of a variant, built on first use; null when it does not build.
    MeshProgram* meshProgram(int key, std::string* error = nullptr) {
        auto it = meshPrograms.find(key);
        if (it != meshPrograms.end()) return it->second.id ? &it->second : nullptr;
        // GLSL wants #version ahead of everything else, so the defines follow it and the mesh
        // sources carry no version line. The instance count is written into the shader, so
        // instanceCap must be settled before an instanced variant is built and must not grow
        // after.
        const std::string defines = "#version 330 core\n#define DETAILS " + std::to_string(key & 3) +
                                    "\n#define LIT " + std::to_string((key >> 2) & 1) + "\n#define FOG " +
                                    std::to_string((key >> 3) & 1) + "\n#define DOUBLE_SIDED " +
                                    std::to_string((key >> 4) & 1) + "\n#define INSTANCES " +
                                    std::to_string((key & 32) ? instanceCap : 0) + "\n";
        const std::string vs = defines + kMeshVertex, fs = defines + kMeshFragment;
        std::string why;
        MeshProgram p;
        p.id = link(vs.c_str(), fs.c_str(), "mesh", why);
        if (!p.id) {
            if (error) *error = why;
            Log::error("GLRenderer: " + why);
            // The failure is stored too, with id 0, so the variant is compiled and logged once and
            // not again for every item that asks for it.
            meshPrograms[key] = p;
            return nullptr;
        }
        auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
        p.world = u("uWorld");
        p.worlds = u("uWorlds");
        p.normalMatrices = u("uNormalMatrices");
        p.viewProjection = u("uViewProjection");
        p.view = u("uView");
        p.normalMatrix = u("uNormalMatrix");
        p.color = u("uColor");
        p.textureST = u("uTextureST");
        p.detailST0 = u("uDetailST0");
        p.detailST1 = u("uDetailST1");
        p.toLight = u("uToLight");
        p.lightColor = u("uLightColor");
        p.ambient = u("uAmbient");
        p.fogColor = u("uFogColor");
        p.fogRange = u("uFogRange");
        // Uniform calls write to the program in use, so it is bound first. The samplers stay on
        // units 0, 1 and 2 for good, which are the units that drawList binds the base texture and
        // the two details to.
        glUseProgram(p.id);
        glUniform1i(u("uTexture"), 0);
        glUniform1i(u("uDetail0"), 1);
        glUniform1i(u("uDetail1"), 2);
        // The map does not move its elements when it grows, so this pointer stays good while
        // further variants are added.
        return &(meshPrograms[key] = p);
    }

    // The text itself is the key, so a fault that comes back every frame is logged once, while
    // messages that name different ids count separately.
    void warnOnce(const std::string& text) {
        if (warned.insert(text).second) Log::warning(text);
    }

    // An unknown or released id falls back to the white texture; the result is 0 only while that
    // one has not been uploaded yet.
    GLuint textureHandle(TextureId id) {
        auto it = textures.find(id.value);
        if (it == textures.end()) it = textures.find(white.value);
        return it == textures.end() ? 0 : it->second.handle;
    }

    // Replaces the whole storage, so the new picture may have another size than the old. The
    // texture is left bound to the active unit.
    void setTextureData(GpuTexture& t, const Image& image) {
        const auto pixels = glPixels(image);
        glBindTexture(GL_TEXTURE_2D, t.handle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        const GLint wrap = t.options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        const GLint mag = t.options.smooth ? GL_LINEAR : GL_NEAREST;
        // Only the shrinking filter may use mipmaps. A texture without them needs a plain filter
        // here, because GL's default expects mipmaps and would treat the texture as incomplete.
        GLint min = mag;
        if (t.options.mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
            min = t.options.smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        t.width = image.width();
        t.height = image.height();
    }

    // A font atlas is one channel on the GPU as well: read as (c, c, c, c), which is white premultiplied by
    // its coverage, as a full RGBA picture of it would be.
    void setCoverageData(GpuTexture& t, const FontAtlas& atlas) {
        const int w = atlas.width(), h = atlas.height();
        const auto& src = atlas.coverage();
        // The rows are turned over as glPixels does, so glyphs and pictures share one convention:
        // v = 1 is the top.
        std::vector<std::uint8_t> rows(src.size());
        for (int y = 0; y < h; ++y)
            std::memcpy(&rows[static_cast<std::size_t>(y) * w], &src[static_cast<std::size_t>(h - 1 - y) * w],
                        static_cast<std::size_t>(w));
        glBindTexture(GL_TEXTURE_2D, t.handle);
        // With one byte a pixel a row can have any length. GL's default alignment of 4 would take
        // each row as padded to a multiple of 4, and an atlas 30 pixels wide would come out
        // slanted.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, rows.data());
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        t.width = w;
        t.height = h;
    }

    // Returns the GL texture of an atlas and its size in pixels, creating the texture at first
    // sight and sending all of it again when the version differs. render() calls it before the
    // digest, so that the moved resource counter is seen there, and again for the quads, when
    // nothing is left to upload.
    GLuint atlasHandle(const std::shared_ptr<const FontAtlas>& atlas, Vector2& size) {
        AtlasTexture& a = atlases[atlas->id()];
        if (!a.texture) {
            GpuTexture t;
            t.options = TextureOptions{false, false, true};
            glGenTextures(1, &t.handle);
            setCoverageData(t, *atlas);
            a.texture = TextureId{nextTexture++};
            // Entered in the common texture table, though without a name, so that textureHandle
            // finds it and releaseTexture can free it.
            textures[a.texture.value] = t;
            ++resourceGeneration;
            a.version = atlas->version();
            a.atlas = atlas;
        } else if (a.version != atlas->version()) {
            auto it = textures.find(a.texture.value);
            if (it != textures.end()) setCoverageData(it->second, *atlas);
            ++resourceGeneration;
            a.version = atlas->version();
        }
        size = Vector2(float(atlas->width()), float(atlas->height()));
        return textureHandle(a.texture);
    }

    // Frees the textures of atlases that nobody owns any more. erase() hands back the next entry,
    // so the loop steps on by itself only when nothing was erased. Each release moves the resource
    // counter, so the next frame is drawn afresh.
    void dropUnusedAtlases(GLRenderer& owner) {
        for (auto it = atlases.begin(); it != atlases.end();) {
            if (it->second.atlas.expired()) {
                owner.releaseTexture(it->second.texture);
                it = atlases.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Expects the camera's viewport to be set and its opaque items to be in the depth buffer.
    // Leaves depth writes, blending and culling off; whatever is drawn next must set these for
    // itself, as drawList and the blended pass do.
    void drawSky(const CameraPass& cam, const Matrix4x4& viewProjection) {
        glUseProgram(skyProgram);
        glUniformMatrix4fv(skyInverse, 1, GL_FALSE, viewProjection.inverse().m);
        glUniform3f(skyTop, cam.skyTop.r, cam.skyTop.g, cam.skyTop.b);
        glUniform3f(skyHorizon, cam.skyHorizon.r, cam.skyHorizon.g, cam.skyHorizon.b);
        // The light's direction is the way the light travels, so the sun lies the opposite way.
        const Vector3 toSun = (-cam.light.direction).normalized();
        glUniform3f(skyToSun, toSun.x, toSun.y, toSun.z);
        const Color sun = cam.light.color * cam.light.intensity;
        glUniform3f(skySunColor, sun.r, sun.g, sun.b);
        glUniform2i(skyGrid, kSkyColumns, kSkyRows);
        // Drawn after the opaque items at the far plane, so only uncovered pixels pay for it.
        glEnable(GL_DEPTH_TEST);
        // The grid's depth equals the cleared depth of 1, so a strict less-than test would reject
        // the whole sky.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(emptyVao);
        // 32 * 18 cells of two triangles each make 3456 vertices, numbered by gl_VertexID in the
        // shader.
        glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

// The context must still be current here. GL ignores the deletion of name 0, so this also serves a
// renderer that create() gave up on halfway, with some handles never made.
GLRenderer::~GLRenderer() {
    for (auto& [id, m] : impl_->meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : impl_->textures)
        glDeleteTextures(1, &t.handle);
    glDeleteVertexArrays(1, &impl_->emptyVao);
    glDeleteVertexArrays(1, &impl_->uiVao);
    glDeleteBuffers(1, &impl_->uiVbo);
    for (auto& [key, p] : impl_->meshPrograms)
        glDeleteProgram(p.id);
    glDeleteProgram(impl_->skyProgram);
    glDeleteProgram(impl_->uiProgram);
}

// The only path to a working renderer. A missing context, an old GL or a program that does not
// build gives null, with the reason logged and copied to `error` if that is given. What was made
// up to then is freed as `r` goes out of scope.
std::unique_ptr<GLRenderer> GLRenderer::create(std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<GLRenderer> {
        const std::string text = "GLRenderer: " + why;
        Log::error(text);
        if (error) *error = text;
        return nullptr;
    };
    // Asked before anything else: without a version string there is no context for the calls below
    // to work on.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return fail("no current OpenGL context");
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // The two numbers are compared as one: 3.2 gives 32 and is refused, 3.3 gives 33 and 4.1 gives
    // 41, which both pass.
    if (major * 10 + minor < 33) return fail(std::string("OpenGL 3.3 needed, the context has ") + version);

    std::unique_ptr<GLRenderer> r(new GLRenderer());
    Impl& I = *r->impl_;
    std::string why;
    // A variant is built now, so a broken shader shows at creation, not mid-game: lit and fogged, which
    // the menu and every track draw with (each variant built holds memory in the driver).
    if (!I.meshProgram(Impl::variantKey(0, true, true), &why)) return fail(why);
    // Items of one mesh and material are drawn as instances, as many a draw as the vertex uniforms hold
    // (a mat4 and a mat3, three vec4 slots, each).
    GLint components = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &components);
    // An instance takes 16 + 12 = 28 components, and 512 are held back from the count. A limit of
    // 1024 gives 512 / 28 = 18 instances and a limit of 4096 gives 128, cut to 64.
    I.instanceCap = std::clamp((components - 512) / 28, 0, 64);
    // Instancing is optional. If fewer than two instances fit, or the variant does not build, the
    // cap becomes 0 and items are drawn one by one; creation goes on.
    if (I.instanceCap < 2 || !I.meshProgram(Impl::variantKey(0, true, true, false, true), &why))
        I.instanceCap = 0;
    I.skyProgram = link(kSkyVertex, kSkyFragment, "sky", why);
    // The UI program is tried only after the sky program succeeded, so `why` keeps the first error
    // and the single test below covers both.
    if (I.skyProgram) I.uiProgram = link(kUiVertex, kUiFragment, "ui", why);
    if (!I.uiProgram) return fail(why);

    I.skyInverse = glGetUniformLocation(I.skyProgram, "uInverseViewProjection");
    I.skyTop = glGetUniformLocation(I.skyProgram, "uTop");
    I.skyHorizon = glGetUniformLocation(I.skyProgram, "uHorizon");
    I.skyToSun = glGetUniformLocation(I.skyProgram, "uToSun");
    I.skySunColor = glGetUniformLocation(I.skyProgram, "uSunColor");
    I.skyGrid = glGetUniformLocation(I.skyProgram, "uGrid");
    I.uiScreen = glGetUniformLocation(I.uiProgram, "uScreen");
    glUseProgram(I.uiProgram);
    glUniform1i(glGetUniformLocation(I.uiProgram, "uTexture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &I.emptyVao);
    glGenVertexArrays(1, &I.uiVao);
    glGenBuffers(1, &I.uiVbo);
    // The vertex array records which buffer each attribute reads, as bound at the time of the
    // pointer call, so the buffer is bound before them. render() then needs only uiVao to draw.
    // The buffer gets its storage with the first UI frame.
    glBindVertexArray(I.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE makes the shader see bytes 0 to 255 as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    I.white = r->uploadTexture(Image(2, 2, Color::white()), TextureOptions{true, false, false}, "white");
    return r;
}

// Copies a mesh into GPU buffers and returns its id, or an empty id and a logged error if
// validate() objects. If the name is already taken it passes to the new mesh, and the former one
// stays reachable by its id.
MeshId GLRenderer::uploadMesh(const Mesh& mesh, const std::string& name) {
    // Comes first because the loop below and chunkTriangles index the mesh's arrays without checks
    // of their own.
    const std::string fault = mesh.validate();
    if (!fault.empty()) {
        Log::error("GLRenderer: mesh '" + (name.empty() ? std::string("(unnamed)") : name) +
                   "' refused: " + fault);
        return {};
    }
    const std::size_t n = mesh.positions.size();
    std::vector<Vertex> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        const Vector3 p = mesh.positions[i];
        // Streams the mesh lacks are filled with neutral values: normals point up, and a white
        // vertex colour leaves the material's tint as it is.
        const Vector3 nn = mesh.normals.empty() ? Vector3::up() : mesh.normals[i];
        const Vector2 uv = mesh.uvs.empty() ? Vector2::zero() : mesh.uvs[i];
        const Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        v = {{p.x, p.y, p.z},
             {nn.x, nn.y, nn.z},
             {uv.x, uv.y},
             {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}};
    }
    Impl::GpuMesh g;
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    g.bounds = mesh.bounds();
    g.name = name;
    // A copy, since chunkTriangles reorders it in place while the mesh is const.
    std::vector<std::uint32_t> indices = mesh.indices;
    g.chunks = chunkTriangles(mesh, indices);
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array, so it is made while g.vao is bound.
    // useMesh can then switch meshes with the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Unbound so that a later index buffer binding cannot change this mesh's record.
    glBindVertexArray(0);
    const MeshId id{impl_->nextMesh++};
    impl_->meshes[id.value] = g;
    ++impl_->resourceGeneration;
    if (!name.empty()) impl_->meshNames[name] = id;
    return id;
}

MeshId GLRenderer::findMesh(const std::string& name) const {
    const auto it = impl_->meshNames.find(name);
    return it == impl_->meshNames.end() ? MeshId{} : it->second;
}

// `make` runs only for a name not yet known, so asking again costs one lookup. A mesh that was
// refused leaves no name behind, and the next call builds it again.
MeshId GLRenderer::mesh(const std::string& name, const std::function<Mesh()>& make) {
    if (MeshId id = findMesh(name)) return id;
    return uploadMesh(make(), name);
}

// The box is in mesh space, without any item's placement; an unknown id gives a default Bounds.
Bounds GLRenderer::meshBounds(MeshId id) const {
    const auto it = impl_->meshes.find(id.value);
    return it == impl_->meshes.end() ? Bounds() : it->second.bounds;
}

int GLRenderer::meshTriangles(MeshId id) const {
    const auto it = impl_->meshes.find(id.value);
    return it == impl_->meshes.end() ? 0 : int(it->second.indexCount / 3);
}

void GLRenderer::releaseMesh(MeshId id) {
    const auto it = impl_->meshes.find(id.value);
    if (it == impl_->meshes.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    // The name is read from the entry itself, so the name table must be cleared before the entry
    // is erased.
    if (!it->second.name.empty()) impl_->meshNames.erase(it->second.name);
    impl_->meshes.erase(it);
    ++impl_->resourceGeneration;
}

// Refuses an empty picture with an empty id; otherwise the picture is converted by setTextureData
// and is not kept. An existing name passes to the new texture, as with meshes.
TextureId GLRenderer::uploadTexture(const Image& image, TextureOptions options, const std::string& name) {
    if (image.empty()) {
        Log::error("GLRenderer: texture '" + (name.empty() ? std::string("(unnamed)") : name) +
                   "' refused: empty picture");
        return {};
    }
    Impl::GpuTexture t;
    t.options = options;
    t.name = name;
    glGenTextures(1, &t.handle);
    impl_->setTextureData(t, image);
    const TextureId id{impl_->nextTexture++};
    impl_->textures[id.value] = t;
    ++impl_->resourceGeneration;
    if (!name.empty()) impl_->textureNames[name] = id;
    return id;
}

TextureId GLRenderer::findTexture(const std::string& name) const {
    const auto it = impl_->textureNames.find(name);
    return it == impl_->textureNames.end() ? TextureId{} : it->second;
}

// The options take effect only when the picture is made now: a texture found by name keeps the
// ones it was uploaded with.
TextureId GLRenderer::texture(const std::string& name, const std::function<Image()>& make,
                              TextureOptions options) {
    if (TextureId id = findTexture(name)) return id;
    return uploadTexture(make(), options, name);
}

// Tries the cheapest source first: a texture already uploaded, then a picture prepared ahead, and
// last the recipe itself, worked out during this call. An unknown recipe gives an empty id and is
// logged on every call, as nothing is stored for it.
TextureId GLRenderer::recipeTexture(const std::string& recipeName) {
    if (TextureId id = findTexture(recipeName)) return id;
    std::optional<Image> image;
    if (impl_->prewarm) image = impl_->prewarm->take(recipeName);
    if (!image) image = TextureRecipes::byName(recipeName);
    if (!image) {
        Log::error("GLRenderer: unknown texture recipe '" + recipeName + "'");
        return {};
    }
    return uploadTexture(*image, Impl::recipeOptions(recipeName), recipeName);
}

// Only hands the names over; no texture is uploaded here. Names that already have a texture are
// left out, and later calls add to the same TexturePrewarm.
void GLRenderer::prewarmRecipeTextures(const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!findTexture(name)) missing.push_back(name);
    if (!impl_->prewarm)
        impl_->prewarm = std::make_unique<TexturePrewarm>(std::move(missing));
    else
        impl_->prewarm->add(missing);
}

// Takes at most `count` pictures, so a caller can spread the uploads over several frames, and
// stops early when none is ready to be taken.
void GLRenderer::uploadPrewarmed(int count) {
    if (!impl_->prewarm) return;
    for (int i = 0; i < count; ++i) {
        auto made = impl_->prewarm->takeAny();
        if (!made) return;
        // The texture may have been uploaded under this name in the meantime; a second upload
        // would give the name a second id. The skipped picture still uses up one of `count`.
        if (findTexture(made->first)) continue;
        // A new id that no frame names yet: the last picture stays valid.
        const std::uint64_t generation = impl_->resourceGeneration;
        uploadTexture(made->second, Impl::recipeOptions(made->first), made->first);
        // Undoes the step made by uploadTexture, so that an unchanged frame still matches its
        // digest and is not drawn again.
        impl_->resourceGeneration = generation;
    }
}

// Id, name and options stay, while the size may change. An unknown id or an empty picture leaves
// everything as it was.
void GLRenderer::updateTexture(TextureId id, const Image& image) {
    const auto it = impl_->textures.find(id.value);
    if (it == impl_->textures.end() || image.empty()) return;
    impl_->setTextureData(it->second, image);
    // The id is the same as before, so this counter is what tells render() that the picture has
    // changed.
    ++impl_->resourceGeneration;
}

Vector2 GLRenderer::textureSize(TextureId id) const {
    const auto it = impl_->textures.find(id.value);
    return it == impl_->textures.end() ? Vector2::zero()
                                       : Vector2(float(it->second.width), float(it->second.height));
}

// The white texture is kept whoever asks, because textureHandle falls back on it: draws that still
// name a released id show white.
void GLRenderer::releaseTexture(TextureId id) {
    const auto it = impl_->textures.find(id.value);
    if (it == impl_->textures.end() || id == impl_->white) return;
    glDeleteTextures(1, &it->second.handle);
    if (!it->second.name.empty()) impl_->textureNames.erase(it->second.name);
    impl_->textures.erase(it);
    ++impl_->resourceGeneration;
}

// Draws the cameras in the order of the frame and the UI last, over all of them. When the digest
// equals that of the last frame it returns early with reused_ set, and stats_ keeps the numbers of
// the frame that was drawn.
void GLRenderer::render(const RenderFrame& frame) {
    Impl& I = *impl_;
    // Font atlases grow while text is laid out: bring their textures up to date before judging the frame.
    for (const UiDraw& d : frame.ui)
        if (d.atlas) {
            Vector2 size;
            I.atlasHandle(d.atlas, size);
        }
    const std::uint64_t signature = digestOf(frame, I.resourceGeneration);
    reused_ = signature == lastSignature_;
    if (reused_) return;
    lastSignature_ = signature;
    stats_ = {};
    // A frame of size 0 is drawn as 1, since the UI shader divides by the width and height.
    const int W = std::max(1, frame.width), H = std::max(1, frame.height);
    I.frameWidth = W;
    I.frameHeight = H;
    // Clockwise faces are the front ones in this left-handed world.
    glFrontFace(GL_CW);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // An item that passed the frustum. It points into the frame and the mesh table, so it must not
    // outlive this call. The distance is squared, which sorts the same and saves a root.
    struct Visible {
        const DrawItem* item;
        const Impl::GpuMesh* mesh;
        float distance;
        std::size_t firstRange = 0, rangeCount = 0;  // into `ranges`, for a mesh drawn in chunks
        bool ground = false;
    };
    struct IndexRange {
        GLsizei first, count;
    };
    std::vector<Visible> opaque, transparent;
    std::vector<IndexRange> ranges;

    for (const CameraPass& cam : frame.cameras) {
        // The viewport is given in fractions of the frame, from the bottom left as GL counts: at
        // 1280 by 720, (0.5, 0, 0.5, 1) becomes x = 640, y = 0, 640 wide and 720 high.
        const int vx = int(std::lround(cam.viewport.x * W)), vy = int(std::lround(cam.viewport.y * H));
        const int vw = std::max(1, int(std::lround(cam.viewport.width * W)));
        const int vh = std::max(1, int(std::lround(cam.viewport.height * H)));
        glViewport(vx, vy, vw, vh);
        // Software GL clears a scissored buffer by drawing; a whole-frame clear is far cheaper.
        const bool whole = vx == 0 && vy == 0 && vw == W && vh == H;
        if (whole) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            glScissor(vx, vy, vw, vh);
        }
        // glClear obeys the depth mask, so writes must be on before the switch below, or the
        // depths of an earlier pass would stay.
        glDepthMask(GL_TRUE);
        const Matrix4x4 viewProjection = cam.projection * cam.view;
        switch (cam.clear) {
            case CameraPass::Clear::SolidColor:
                glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraPass::Clear::Sky:
                // The colour is not cleared because drawSky later fills each pixel the opaque
                // items leave free.
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraPass::Clear::DepthOnly:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraPass::Clear::Nothing:
                break;
        }

        const Frustum frustum(viewProjection);
        // The inverse of the view matrix is the camera's placement in the world, so its position
        // is the eye.
        const Vector3 eye = cam.view.inverse().getPosition();
        opaque.clear();
        transparent.clear();
        ranges.clear();
        for (const DrawItem& item : cam.items) {
            const auto it = I.meshes.find(item.mesh.value);
            if (it == I.meshes.end()) {
                I.warnOnce("GLRenderer: a draw item names mesh id " + std::to_string(item.mesh.value) +
                           ", which is not uploaded");
                continue;
            }
            const Bounds wb = it->second.bounds.transformed(item.world);
            if (!frustum.intersects(wb)) {
                ++stats_.culled;
                continue;
            }
            Visible v{&item, &it->second, (wb.center() - eye).sqrMagnitude()};
            // Blended items are never ground, as they must keep to plain distance order.
            v.ground = !item.material.transparent && wb.size().magnitude() > kGroundSize;
            // Ground pieces go by the nearest point of their box: the camera stands on or over them, so
            // their centres say little about which is in front.
            if (v.ground) v.distance = (Vector3::min(Vector3::max(eye, wb.min), wb.max) - eye).sqrMagnitude();
            if (!it->second.chunks.empty()) {
                // Chunks next to each other in the index buffer are drawn in one call.
                v.firstRange = ranges.size();
                for (const MeshChunk& c : it->second.chunks) {
                    if (!frustum.intersects(c.bounds.transformed(item.world))) continue;
                    // Two visible chunks covering indices 0 to 600 and 600 to 900 become one range
                    // of 900. The comparison with firstRange keeps a range of the previous item,
                    // possibly another mesh, from being extended.
                    if (ranges.size() > v.firstRange && ranges.back().first + ranges.back().count == c.first)
                        ranges.back().count += c.count;
                    else
                        ranges.push_back({c.first, c.count});
                }
                v.rangeCount = ranges.size() - v.firstRange;
                // The box of the whole mesh can touch the view while no chunk does. Such an item
                // must be dropped here, because further on a rangeCount of 0 means a mesh drawn
                // whole.
                if (v.rangeCount == 0) {
                    ++stats_.culled;
                    continue;
                }
            }
            (item.material.transparent ? transparent : opaque).push_back(v);
        }
        // Near to far lets the depth test skip hidden pixels; blended items must go far to near. Items as
        // large as the ground (terrain, merged scenery with its ground) go after the rest: what stands on
        // them hides much of them, and those pixels then fail the depth test before they are shaded.
        std::sort(opaque.begin(), opaque.end(), [](const Visible& a, const Visible& b) {
            // When just one of the two is ground, the other goes first; among equals the nearer
            // one does.
            return a.ground != b.ground ? b.ground : a.distance < b.distance;
        });
        // A stable sort keeps items at the same distance in the frame's order, so their blending
        // does not change from frame to frame.
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const Visible& a, const Visible& b) { return a.distance > b.distance; });

        const int stamp = ++I.cameraCounter;
        const Vector3 toLight = (-cam.light.direction).normalized();
        const Color lc = cam.light.color * cam.light.intensity;
        // A program keeps its uniforms while another is in use, so the camera's values are sent
        // only the first time a program appears in this pass, which the stamp shows.
        auto useProgram = [&](Impl::MeshProgram& p) {
            glUseProgram(p.id);
            if (p.cameraStamp == stamp) return;
            p.cameraStamp = stamp;
            glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
            glUniformMatrix4fv(p.view, 1, GL_FALSE, cam.view.m);
            glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
            glUniform3f(p.lightColor, lc.r, lc.g, lc.b);
            glUniform3f(p.ambient, cam.light.ambient.r, cam.light.ambient.g, cam.light.ambient.b);
            glUniform3f(p.fogColor, cam.fog.color.r, cam.fog.color.g, cam.fog.color.b);
            glUniform2f(p.fogRange, cam.fog.start, cam.fog.end);
        };
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);

        // Draws a list in its order, except that instancing pulls equal items forward to the first
        // of their group. The order of opaque items affects only speed, but blended ones depend on
        // it, so those are drawn without instancing.
        auto drawList = [&](const std::vector<Visible>& list, bool instancing) {
            // Only what differs from the item before is set: every state change costs the driver a check
            // of the whole draw state on the next draw.
            int culling = -1;
            // Textures left bound by earlier passes are unknown here: ~0 matches none.
            GLuint program = 0, vao = 0, bound[3] = {~0u, ~0u, ~0u};
            int activeUnit = -1;
            auto bind = [&](int unit, GLuint texture) {
                if (bound[unit] == texture) return;
                // The active unit decides which binding glBindTexture changes; it starts at -1 so
                // that the first bind selects its unit in any case.
                if (activeUnit != unit) glActiveTexture(GLenum(GL_TEXTURE0 + unit));
                activeUnit = unit;
                glBindTexture(GL_TEXTURE_2D, texture);
                bound[unit] = texture;
            };
            // Sets the material's state and program; null when its program does not build.
            auto useMaterial = [&](const Material& m, bool instanced) -> Impl::MeshProgram* {
                // The starting value -1 equals neither 0 nor 1, so the first material sets culling
                // whatever was left by earlier drawing.
                if (culling != int(!m.doubleSided)) {
                    culling = int(!m.doubleSided);
                    if (m.doubleSided) {
                        glDisable(GL_CULL_FACE);
                    } else {
                        glEnable(GL_CULL_FACE);
                        glCullFace(GL_BACK);
                    }
                }
                int details = 0;
                const Material::Detail* used[2] = {nullptr, nullptr};
                // Entries without a texture do not count: with one empty and one filled entry, the
                // filled one becomes detail 0 on unit 1 and the variant for a single detail is
                // used.
                for (const auto& [property, d] : m.details) {
                    if (!d.texture) continue;
                    if (details == 2) {
                        I.warnOnce("GLRenderer: only two detail textures are drawn; '" + property +
                                   "' is left out");
                        break;
                    }
                    used[details++] = &d;
                }
                Impl::MeshProgram* p = I.meshProgram(
                    Impl::variantKey(details, !m.unlit, cam.fog.enabled && m.fog, m.doubleSided, instanced));
                if (!p) return nullptr;
                if (program != p->id) {
                    useProgram(*p);
                    program = p->id;
                }
                // Sent for each material, since the program may still hold the values of another
                // one that shares it.
                glUniform4f(p->color, m.color.r, m.color.g, m.color.b, m.color.a);
                glUniform4f(p->textureST, m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                            m.textureOffset.y);
                bind(0, I.textureHandle(m.texture));
                for (int k = 0; k < details; ++k) {
                    bind(1 + k, I.textureHandle(used[k]->texture));
                    glUniform4f(k == 0 ? p->detailST0 : p->detailST1, used[k]->tiling.x, used[k]->tiling.y,
                                used[k]->offset.x, used[k]->offset.y);
                }
                return p;
            };
            auto useMesh = [&](const Impl::GpuMesh& mesh) {
                if (vao != mesh.vao) {
                    glBindVertexArray(mesh.vao);
                    vao = mesh.vao;
                }
            };
            auto normal3 = [](const Matrix4x4& world, float* out) {
                const Matrix4x4 nm = normalMatrix(world);
                // Picks the upper left 3 by 3 out of 16 column-major values; 3, 7 and 11 belong to
                // the bottom row, and 12 to 15 to the translation, which must not move a normal.
                const int from[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
                for (int k = 0; k < 9; ++k)
                    out[k] = nm.m[from[k]];
            };

            // Opaque items of one whole mesh and one material are drawn together as instances, in the
            // place of the nearest of them; each group is listed by `nextInGroup`.
            const bool instanced = instancing && I.instanceCap >= 2;
            std::vector<int>& nextInGroup = I.nextInGroup;
            std::vector<int>& groupHeads = I.groupHeads;
            // Linked lists kept in one flat array: entry i holds the list index of the next item
            // in its group, or -1 at the end. If items 0, 2 and 5 match, 0 leads to 2, 2 to 5 and
            // 5 to -1, with 0 in groupHeads.
            nextInGroup.assign(list.size(), -1);
            groupHeads.clear();
            if (instanced) {
                std::vector<int>& tails = I.groupTails;
                tails.clear();
                for (std::size_t i = 0; i < list.size(); ++i) {
                    const Visible& v = list[i];
                    // A value of groupHeads.size() means that no group was found. An item drawn in
                    // chunks keeps it and stands alone, because its visible ranges are its own.
                    std::size_t g = groupHeads.size();
                    if (v.rangeCount == 0)
                        for (g = 0; g < groupHeads.size(); ++g) {
                            // Only the head is compared, as all members of a group equal it; the
                            // pointer test goes first because comparing materials costs more.
                            const Visible& head = list[std::size_t(groupHeads[g])];
                            if (head.mesh == v.mesh && head.rangeCount == 0 &&
                                head.item->material == v.item->material)
                                break;
                        }
                    if (g == groupHeads.size()) {
                        groupHeads.push_back(int(i));
                        tails.push_back(int(i));
                    } else {
                        nextInGroup[std::size_t(tails[g])] = int(i);
                        tails[g] = int(i);
                    }
                }
            } else {
                // Every item is a group of its own, so the order of the list is kept.
                for (std::size_t i = 0; i < list.size(); ++i)
                    groupHeads.push_back(int(i));
            }

            for (int head : groupHeads) {
                const Visible& v = list[std::size_t(head)];
                const Material& m = v.item->material;
                // Only a head with a follower takes the instanced variant; a lone item goes on to
                // the plain one below.
                if (nextInGroup[std::size_t(head)] >= 0) {
                    Impl::MeshProgram* p = useMaterial(m, true);
                    if (!p) continue;
                    useMesh(*v.mesh);
                    std::vector<float>& worlds = I.instanceWorlds;
                    std::vector<float>& normals = I.instanceNormals;
                    for (int at = head; at >= 0;) {
                        worlds.clear();
                        normals.clear();
                        int n = 0;
                        // A group larger than the cap is split: 150 items at a cap of 64 are drawn
                        // as 64, 64 and 22. `at` is not reset between batches, so each goes on
                        // where the last one stopped.
                        for (; at >= 0 && n < I.instanceCap; at = nextInGroup[std::size_t(at)], ++n) {
                            const Matrix4x4& w = list[std::size_t(at)].item->world;
                            worlds.insert(worlds.end(), w.m, w.m + 16);
                            normals.resize(normals.size() + 9);
                            normal3(w, normals.data() + normals.size() - 9);
                        }
                        glUniformMatrix4fv(p->worlds, n, GL_FALSE, worlds.data());
                        // An unlit variant uses no normals, so the uniform does not exist in it
                        // and the upload is spared.
                        if (p->normalMatrices >= 0)
                            glUniformMatrix3fv(p->normalMatrices, n, GL_FALSE, normals.data());
                        glDrawElementsInstanced(GL_TRIANGLES, v.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                                n);
                        ++stats_.drawCalls;
                        stats_.triangles += n * (v.mesh->indexCount / 3);
                    }
                    continue;
                }
                Impl::MeshProgram* p = useMaterial(m, false);
                if (!p) continue;
                glUniformMatrix4fv(p->world, 1, GL_FALSE, v.item->world.m);
                float n3[9];
                normal3(v.item->world, n3);
                glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, n3);
                useMesh(*v.mesh);
                // No ranges means the whole mesh in one draw, and the loop that follows then has
                // nothing to do.
                if (v.rangeCount == 0) {
                    glDrawElements(GL_TRIANGLES, v.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
                    ++stats_.drawCalls;
                    stats_.triangles += v.mesh->indexCount / 3;
                }
                for (std::size_t r = v.firstRange; r < v.firstRange + v.rangeCount; ++r) {
                    // With an index buffer bound, the pointer argument is an offset in bytes: a
                    // range that starts at index 600 lies at byte 2400.
                    glDrawElements(GL_TRIANGLES, ranges[r].count, GL_UNSIGNED_INT,
                                   reinterpret_cast<const void*>(std::uintptr_t(ranges[r].first) *
                                                                 sizeof(std::uint32_t)));
                    ++stats_.drawCalls;
                    stats_.triangles += ranges[r].count / 3;
                }
            }
        };
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Opaque items fill the depth buffer first, the sky takes what they leave, and blended
        // items come last so that they mix with both.
        drawList(opaque, true);
        if (cam.clear == CameraPass::Clear::Sky) I.drawSky(cam, viewProjection);
        if (!transparent.empty()) {
            glEnable(GL_BLEND);
            // The shader's colours are already multiplied by alpha, so the source factor is one;
            // using the alpha again would darken them.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Blended items are still tested against the opaque depths but write none, so they
            // cannot hide one another.
            glDepthMask(GL_FALSE);
            drawList(transparent, false);
            glDepthMask(GL_TRUE);
        }
    }

    // The UI: one vertex stream, drawn in runs that share a texture and a clip rectangle.
    if (!frame.ui.empty()) {
        // Consecutive vertices that go out in one draw; `first` and `count` are in vertices, six
        // to a quad.
        struct Run {
            GLuint texture;
            std::optional<Rect> clip;
            GLint first;
            GLsizei count;
        };
        std::vector<UiVertex> verts;
        std::vector<Run> runs;
        verts.reserve(frame.ui.size() * 6);
        auto push = [&](GLuint tex, const std::optional<Rect>& clip, const Vector2 corners[4],
                        const Vector2 uvs[4], Color c) {
            // Only the latest run can be extended. Joining an earlier one would save draws but
            // change which quad lies on top.
            const bool same = !runs.empty() && runs.back().texture == tex && runs.back().clip == clip;
            if (!same) runs.push_back({tex, clip, GLint(verts.size()), 0});
            const std::uint8_t col[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
            static const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k : order)
                verts.push_back(
                    {{corners[k].x, corners[k].y}, {uvs[k].x, uvs[k].y}, {col[0], col[1], col[2], col[3]}});
            runs.back().count += 6;
            ++stats_.uiQuads;
        };
        for (const UiDraw& d : frame.ui) {
            // A fully clear draw would leave the picture as it is, so it adds no vertices and does
            // not break up a run.
            if (d.color.a <= 0.0f) continue;
            if (d.atlas) {
                Vector2 size;
                const GLuint tex = I.atlasHandle(d.atlas, size);
                for (const GlyphQuad& g : d.glyphs) {
                    const Vector2 corners[4] = {
                        Vector2(g.rect.xMin(), g.rect.yMin()), Vector2(g.rect.xMax(), g.rect.yMin()),
                        Vector2(g.rect.xMax(), g.rect.yMax()), Vector2(g.rect.xMin(), g.rect.yMax())};
                    // `source` counts pixels from the top while v counts from the bottom: in an
                    // atlas 256 high, a glyph from row 32 to row 64 gets v0 = 0.875 and v1 = 0.75.
                    const float u0 = g.source.xMin() / size.x, u1 = g.source.xMax() / size.x;
                    const float v0 = 1.0f - g.source.yMin() / size.y, v1 = 1.0f - g.source.yMax() / size.y;
                    const Vector2 uvs[4] = {Vector2(u0, v0), Vector2(u1, v0), Vector2(u1, v1),
                                            Vector2(u0, v1)};
                    push(tex, d.clip, corners, uvs, d.color);
                }
                continue;
            }
            Vector2 corners[4] = {
                Vector2(d.rect.xMin(), d.rect.yMin()), Vector2(d.rect.xMax(), d.rect.yMin()),
                Vector2(d.rect.xMax(), d.rect.yMax()), Vector2(d.rect.xMin(), d.rect.yMax())};
            if (d.rotation != 0.0f) {
                // The pivot is a fraction of the rectangle, so (0.5, 0.5) turns it about its
                // middle.
                const Vector2 pivot(d.rect.x + d.pivot.x * d.rect.width,
                                    d.rect.y + d.pivot.y * d.rect.height);
                const float r = d.rotation * 3.14159265f / 180.0f;
                const float cs = std::cos(r), sn = std::sin(r);
                for (Vector2& c : corners) {
                    const Vector2 o = c - pivot;
                    // With y pointing down, positive angles turn clockwise on the screen: at 90
                    // degrees the offset (10, 0) becomes (0, 10), straight below the pivot.
                    c = pivot + Vector2(o.x * cs - o.y * sn, o.x * sn + o.y * cs);
                }
            }
            const Rect& uv = d.uv;
            // The corners run from the top left clockwise, and v grows upwards, so the two upper
            // corners take yMax.
            const Vector2 uvs[4] = {Vector2(uv.xMin(), uv.yMax()), Vector2(uv.xMax(), uv.yMax()),
                                    Vector2(uv.xMax(), uv.yMin()), Vector2(uv.xMin(), uv.yMin())};
            push(I.textureHandle(d.texture), d.clip, corners, uvs, d.color);
        }
        if (!verts.empty()) {
            // The last camera may have left a smaller viewport, while UI positions refer to the
            // whole frame.
            glViewport(0, 0, W, H);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glUseProgram(I.uiProgram);
            glUniform2f(I.uiScreen, float(W), float(H));
            glEnable(GL_SCISSOR_TEST);
            glBindVertexArray(I.uiVao);
            // Bound for the uploads below: the vertex array does not bring this binding along when
            // it is bound.
            glBindBuffer(GL_ARRAY_BUFFER, I.uiVbo);
            const std::size_t bytes = verts.size() * sizeof(UiVertex);
            if (bytes > I.uiCapacity) {
                // With 10000 bytes in place and 12000 needed, 20000 are allocated; a need above
                // twice the old size is met exactly.
                I.uiCapacity = std::max(bytes, I.uiCapacity * 2);
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(I.uiCapacity), nullptr, GL_STREAM_DRAW);
            } else {
                // Orphaning spares a wait on the previous frame's draws.
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(I.uiCapacity), nullptr, GL_STREAM_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), verts.data());
            // drawList may have ended on the unit of a detail texture, and the UI shader samples
            // unit 0.
            glActiveTexture(GL_TEXTURE0);
            for (const Run& run : runs) {
                if (run.clip) {
                    const Rect& c = *run.clip;
                    // Rounded outwards, so a clip from 10.4 to 20.2 keeps pixels 10 to 20 whole,
                    // and clamped to the frame.
                    const int x0 = std::clamp(int(std::floor(c.xMin())), 0, W),
                              x1 = std::clamp(int(std::ceil(c.xMax())), 0, W);
                    const int y0 = std::clamp(int(std::floor(c.yMin())), 0, H),
                              y1 = std::clamp(int(std::ceil(c.yMax())), 0, H);
                    // glScissor counts from the bottom: in a frame 720 high, a clip from 100 to
                    // 300 starts at 720 - 300 = 420 and is 200 high. A negative size would be a GL
                    // error, so it becomes 0, which draws nothing.
                    glScissor(x0, H - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
                } else {
                    // The scissor test stays on for all runs, so one without a clip must open it
                    // to the full frame, or the previous clip would still apply.
                    glScissor(0, 0, W, H);
                }
                glBindTexture(GL_TEXTURE_2D, run.texture);
                glDrawArrays(GL_TRIANGLES, run.first, run.count);
                ++stats_.drawCalls;
            }
        }
    }
    // Done after drawing; the atlases named by this frame are still held by it and so are not
    // dropped.
    I.dropUnusedAtlases(*this);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        I.warnOnce("GLRenderer: OpenGL error " + std::to_string(e) + " in a frame");
}

// Draws the frame at a single pixel, so the programs and atlas textures it needs are made at
// almost no cost in shading. The frame is taken by value, so the caller's copy keeps its size.
// Until the next render(), readPixels() sees a 1 by 1 frame.
void GLRenderer::warmUp(RenderFrame frame) {
    frame.width = frame.height = 1;
    render(frame);
    invalidate();
}

// Reads the back buffer, whose content is undefined once the buffers are swapped, so it belongs
// between render() and the swap. Before the first drawn frame it returns an empty image.
Image GLRenderer::readPixels() const {
    const int W = impl_->frameWidth, H = impl_->frameHeight;
    if (W <= 0 || H <= 0) return {};
    Image img(W, H);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, img.bytes().data());
    // GL hands over the bottom row first, while an Image starts with the top one.
    img.flipVertically();
    // The frame's alpha is whatever blending left; a screenshot is opaque.
    auto& b = img.bytes();
    // Alpha is every fourth byte, starting at index 3.
    for (std::size_t i = 3; i < b.size(); i += 4)
        b[i] = 255;
    return img;
}

}  // namespace engine
