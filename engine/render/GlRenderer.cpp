#include "engine/render/internal/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Digest.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/RenderQueue.h"
#include "engine/ui/internal/UiSystem.h"

namespace Engine {

namespace {

// Blit's corners are already in clip space, so its matrix changes nothing.
constexpr std::array<float, 16> IDENTITY{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr std::string_view BLIT_SHADER = "Hidden/Blit";

// Layout units (1080 x 1920, origin top-left, y down) to clip space.
std::array<float, 16> LayoutProjection() {
  // The matrix is column-major, so the offsets sit in the last four entries. x = 0 maps to -1 and
  // x = 1080 to 1, while y = 0 maps to 1 and y = 1920 to -1.
  const float sx = 2.0f / Screen::LAYOUT_WIDTH;
  const float sy = -2.0f / Screen::LAYOUT_HEIGHT;
  return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
}

GLint GlFilter(TextureFilter filter) {
  return filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
}

// Whether `q` is opaque, square to the view and covers all of it: nothing drawn before it shows,
// so the clear under it can go and it needs no blending.
bool HidesView(const DrawQuad& q, const std::array<float, 16>& m) {
  if (!q.opaque || m[1] != 0.0f || m[4] != 0.0f) return false;
  const auto& c = q.corners;
  const bool square =
      (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
      (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
  if (!square) return false;
  const float x0 = m[0] * c[0].x + m[12];
  const float x1 = m[0] * c[2].x + m[12];
  const float y0 = m[5] * c[0].y + m[13];
  const float y1 = m[5] * c[2].y + m[13];
  return std::min(x0, x1) <= -1.0f && std::max(x0, x1) >= 1.0f && std::min(y0, y1) <= -1.0f &&
         std::max(y0, y1) >= 1.0f;
}

// A hiding quad (see HidesView) whose texture rows are each one colour and whose v runs along y
// only, as a stepped sky: its bands, as runs of viewport rows `viewportY`.. with one colour each,
// premultiplied. Empty when the quad is not like that (its texture has no CPU pixels, say).
struct Band {
  int firstRow = 0;
  int rows = 0;
  Color color{};
};
std::vector<Band> FlatRowBands(const DrawQuad& q, const std::array<float, 16>& m, int viewportY,
                               int viewportHeight) {
  std::vector<Band> bands;
  const Texture* texture = Texture::Get(q.texture);
  if (!texture || texture->IsTarget() || texture->Filter() != TextureFilter::Nearest) return bands;
  const PixelImage& image = texture->Image();
  if (image.Empty()) return bands;
  const auto& c = q.corners;
  const auto& uv = q.uvs;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    if (c[i].y == c[j].y && uv[i].y != uv[j].y) return bands;
  }
  const float y0 = m[5] * c[0].y + m[13];
  const float y2 = m[5] * c[2].y + m[13];
  if (y0 == y2) return bands;
  const float u0 = std::min({uv[0].x, uv[1].x, uv[2].x, uv[3].x});
  const float u1 = std::max({uv[0].x, uv[1].x, uv[2].x, uv[3].x});
  const int left = std::clamp(static_cast<int>(std::floor(u0 * image.Width)), 0, image.Width - 1);
  const int right =
      std::clamp(static_cast<int>(std::ceil(u1 * image.Width)), left + 1, image.Width);
  const auto rowColor = [&](int row, Color& out) {
    const std::uint8_t* first =
        image.Pixels.data() + (static_cast<std::size_t>(row) * image.Width + left) * 4;
    for (int x = left + 1; x < right; ++x)
      if (!std::equal(first, first + 4, first + (x - left) * 4)) return false;
    const float a = first[3] / 255.0f * q.color.a;
    out = {first[0] / 255.0f * q.color.r * a, first[1] / 255.0f * q.color.g * a,
           first[2] / 255.0f * q.color.b * a, a};
    return true;
  };
  int lastTexel = -1;
  for (int row = 0; row < viewportHeight; ++row) {
    // Where the rasteriser samples this row: its centre, in clip space, then along the quad.
    const float clip =
        (static_cast<float>(row) + 0.5f) / static_cast<float>(viewportHeight) * 2.0f - 1.0f;
    const float t = (clip - y0) / (y2 - y0);
    const float v = uv[0].y + t * (uv[2].y - uv[0].y);
    const int texel =
        std::clamp(static_cast<int>(std::floor(v * image.Height)), 0, image.Height - 1);
    if (texel == lastTexel) {
      ++bands.back().rows;
      continue;
    }
    Color color;
    if (!rowColor(texel, color)) return {};
    if (!bands.empty() && bands.back().color.r == color.r && bands.back().color.g == color.g &&
        bands.back().color.b == color.b && bands.back().color.a == color.a) {
      ++bands.back().rows;
    } else {
      bands.push_back({viewportY + row, 1, color});
    }
    lastTexel = texel;
  }
  return bands;
}

void AddMaterial(Digest& digest, const Material* material) {
  digest.Add(material);
  if (!material) return;
  for (const Material::Property& p : material->Properties()) {
    digest.AddText(p.Name).Add(p.Kind).Add(p.ColorValue.r).Add(p.ColorValue.g);
    digest.Add(p.ColorValue.b).Add(p.ColorValue.a).Add(p.FloatValue).Add(p.TextureValue);
    digest.Add(p.Scale.x).Add(p.Scale.y).Add(p.Offset.x).Add(p.Offset.y);
  }
}

// Where a pixel-art quad (nearest filtering, square to the view, each texel a whole number of
// pixels) lands in the viewport: corners 0 and 2 in pixels; nothing for any other quad.
struct PixelPlace {
  float x0, y0, x2, y2;
};
std::optional<PixelPlace> PixelArtPlace(const DrawQuad& q, const std::array<float, 16>& m,
                                        Vector2 viewport) {
  if (m[1] != 0.0f || m[4] != 0.0f) return std::nullopt;
  const Texture* texture = Texture::Get(q.texture);
  if (!texture || texture->IsTarget() || texture->Filter() != TextureFilter::Nearest)
    return std::nullopt;
  const auto& c = q.corners;
  const auto& uv = q.uvs;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const bool horizontal = c[i].y == c[j].y && uv[i].y == uv[j].y && c[i].x != c[j].x;
    const bool vertical = c[i].x == c[j].x && uv[i].x == uv[j].x && c[i].y != c[j].y;
    if (!horizontal && !vertical) return std::nullopt;
  }
  const PixelPlace place{(m[0] * c[0].x + m[12] + 1.0f) * 0.5f * viewport.x,
                         (m[5] * c[0].y + m[13] + 1.0f) * 0.5f * viewport.y,
                         (m[0] * c[2].x + m[12] + 1.0f) * 0.5f * viewport.x,
                         (m[5] * c[2].y + m[13] + 1.0f) * 0.5f * viewport.y};
  const Vector2Int size = texture->Size();
  const float texelsX = std::fabs(uv[2].x - uv[0].x) * static_cast<float>(size.x);
  const float texelsY = std::fabs(uv[2].y - uv[0].y) * static_cast<float>(size.y);
  if (texelsX < 0.5f || texelsY < 0.5f) return std::nullopt;
  const auto whole = [](float pixelsPerTexel) {
    return pixelsPerTexel >= 1.0f && std::fabs(pixelsPerTexel - std::round(pixelsPerTexel)) < 1e-3f;
  };
  // The texel edges of uvs in between would fall inside pixels.
  const auto onTexels = [](float texels) { return std::fabs(texels - std::round(texels)) < 1e-3f; };
  if (!whole(std::fabs(place.x2 - place.x0) / texelsX) ||
      !whole(std::fabs(place.y2 - place.y0) / texelsY) || !onTexels(texelsX) || !onTexels(texelsY))
    return std::nullopt;
  return place;
}

// The first pixel column (row) whose centre a pixel-art quad's edge has passed: with the size in
// pixels, all that decides which pixels it draws and with which texels.
float FirstCentre(float edge) {
  return std::ceil(edge - 0.5f);
}

// A pixel-art quad is drawn with its corner moved onto the edge of the first pixel it covers:
// the same pixels as where it is, but never an edge on a row of pixel centres, a tie that the
// rasteriser and the sampler would break by the exact place (so a sprite drifting along it would
// flicker a row, and a frame drawn in part could keep a sliver). The move in the quad's units.
Vector2 SnapShift(const PixelPlace& p, const std::array<float, 16>& m, Vector2 viewport) {
  const float left = std::min(p.x0, p.x2);
  const float bottom = std::min(p.y0, p.y2);
  return {(FirstCentre(left) - left) / (m[0] * 0.5f * viewport.x),
          (FirstCentre(bottom) - bottom) / (m[5] * 0.5f * viewport.y)};
}

// Digesting a pixel-art quad's first pixels and size instead of its exact corners lets a sprite
// drifting by a fraction of a pixel leave the frame unchanged; false for any other quad.
bool AddSnapped(Digest& digest, const DrawQuad& q, const std::array<float, 16>& m,
                Vector2 viewport) {
  const std::optional<PixelPlace> p = PixelArtPlace(q, m, viewport);
  if (!p) return false;
  digest.Add(FirstCentre(std::min(p->x0, p->x2))).Add(FirstCentre(std::min(p->y0, p->y2)));
  digest.Add(std::lround(std::fabs(p->x2 - p->x0))).Add(std::lround(std::fabs(p->y2 - p->y0)));
  digest.Add(p->x2 > p->x0).Add(p->y2 > p->y0);
  for (int i = 0; i < 4; ++i) digest.Add(q.uvs[i].x).Add(q.uvs[i].y);
  return true;
}

// The window pixels a quad drawn through `m` into the viewport `area` (x, y, w, h) may touch,
// a pixel wider all round than its corners so rounding never leaves one out.
std::array<int, 4> PixelBox(const DrawQuad& q, const std::array<float, 16>& m, const int* area,
                            Vector2Int window) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vector2& c : q.corners) {
    const float x = (m[0] * c.x + m[4] * c.y + m[12] + 1.0f) * 0.5f * area[2] + area[0];
    const float y = (m[1] * c.x + m[5] * c.y + m[13] + 1.0f) * 0.5f * area[3] + area[1];
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  const auto to = [](float v, float limit) {
    return static_cast<int>(std::clamp(v, -1.0f, limit + 1.0f));
  };
  return {std::max(0, to(std::floor(x0), window.x) - 1),
          std::max(0, to(std::floor(y0), window.y) - 1),
          std::min(window.x, to(std::ceil(x1), window.x) + 1),
          std::min(window.y, to(std::ceil(y1), window.y) + 1)};
}

// Each quad's look and box into `keys` (GlRenderer's QuadKeys).
template <class Keys>
void AddList(Digest& digest, Keys& keys, const DrawList& list, const std::array<float, 16>& m,
             const int* area, Vector2Int window) {
  digest.Add(list.Size());
  const Vector2 viewport{static_cast<float>(area[2]), static_cast<float>(area[3])};
  for (const DrawQuad& q : list.Quads()) {
    Digest look;
    if (!AddSnapped(look, q, m, viewport)) {
      for (int i = 0; i < 4; ++i)
        look.Add(q.corners[i].x).Add(q.corners[i].y).Add(q.uvs[i].x).Add(q.uvs[i].y);
    }
    look.Add(q.color.r).Add(q.color.g).Add(q.color.b).Add(q.color.a).Add(q.texture);
    look.Add(q.material).Add(q.unclipped);
    keys.push_back({look.Value(), PixelBox(q, m, area, window)});
  }
}

}  // namespace

GlRenderer::GlRenderer(bool gles)
    : gles(gles), versionLine(gles ? "#version 300 es" : "#version 330 core") {}

GlRenderer::~GlRenderer() {
  // Uninstalled first, so no later Graphics::Blit can reach a destroyed renderer.
  Graphics::SetBackend(nullptr);
  programs.clear();
  // The map also holds the targets' colour textures; GL ignores those names when FreeTarget
  // deletes them again.
  for (auto& [id, texture] : textures) glDeleteTextures(1, &texture.id);
  FreeTarget(frame);
  FreeTarget(passTargets[0]);
  FreeTarget(passTargets[1]);
  if (ibo) glDeleteBuffers(1, &ibo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
}

bool GlRenderer::Initialize(std::string* error) {
  // The copy program is built on its first pass: most screens never need one.
  for (std::string_view name : {ShaderLibrary::DEFAULT_SHADER, BLIT_SHADER}) {
    if (!ShaderLibrary::Find(name)) {
      if (error) *error = "the shader \"" + std::string(name) + "\" is not registered";
      return false;
    }
  }
  const Shader* shader = ShaderLibrary::Find(ShaderLibrary::DEFAULT_SHADER);
  auto program = std::make_unique<GlProgram>();
  if (!program->Build(*shader, versionLine, error)) return false;
  defaultProgram = program.get();
  programs[shader] = std::move(program);
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(GlProgram::POSITION_ATTRIBUTE);
  glVertexAttribPointer(GlProgram::POSITION_ATTRIBUTE, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(GlProgram::UV_ATTRIBUTE);
  glVertexAttribPointer(GlProgram::UV_ATTRIBUTE, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(GlProgram::COLOR_ATTRIBUTE);
  glVertexAttribPointer(GlProgram::COLOR_ATTRIBUTE, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  Graphics::SetBackend(this);
  return true;
}

// Rebuilds only when the size changes. A rebuild can change target.texture and leaves this
// framebuffer bound, so callers read the id and bind their destination afterwards.
void GlRenderer::EnsureTarget(Target& target, Vector2Int size, const char* name) {
  if (target.fbo && target.size == size) return;
  FreeTarget(target);
  target.size = size;
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // There are no mipmaps, and GL's default minifying filter needs them, so it has to be replaced
  // for the texture to be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &target.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error(std::string("render target '") + name + "' is incomplete");
  // Registered so materials can sample it; the GL texture is the target's own.
  target.texture = Texture::CreateTarget(name, size);
  textures[target.texture] = GlTexture{target.color, 0};
}

void GlRenderer::FreeTarget(Target& target) {
  if (target.texture >= 0) {
    // The entry goes first: ForgetReleasedTextures deletes the GL texture of a released id still
    // in the map, and this one is deleted below.
    textures.erase(target.texture);
    Texture::Release(target.texture);
  }
  if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
  if (target.color) glDeleteTextures(1, &target.color);
  // Back to id -1 and zero names, so freeing twice does nothing.
  target = Target{};
}

void GlRenderer::ForgetReleasedTextures() {
  for (auto it = textures.begin(); it != textures.end();) {
    if (!Texture::Get(it->first)) {
      glDeleteTextures(1, &it->second.id);
      // erase returns the next entry, so the iterator is advanced by hand only for entries that
      // stay.
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::BindTexture(TextureId id, int unit) {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  const Texture* texture = Texture::Get(id);
  if (!texture) {
    id = WHITE_TEXTURE;
    texture = Texture::Get(id);
  }
  GlTexture& gl = textures[id];
  if (!gl.id) glGenTextures(1, &gl.id);
  glBindTexture(GL_TEXTURE_2D, gl.id);
  if (texture->IsTarget() || gl.version == texture->Version()) return;
  const PixelImage& image = texture->Image();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go up top row first, so texture coordinate v = 0 is the picture's top row. New pixels of
  // the same size (a glyph atlas filling up) go into the storage the texture has: the driver
  // would otherwise allocate its copy anew, and hold both for a moment.
  const Vector2Int size{image.Width, image.Height};
  if (gl.version != 0 && gl.size == size) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.Pixels.data());
    gl.version = texture->Version();
    return;
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Pixels.data());
  gl.size = size;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(texture->Filter()));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(texture->Filter()));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  gl.version = texture->Version();
}

GlProgram* GlRenderer::ProgramForShader(const Shader& shader) {
  if (auto it = programs.find(&shader); it != programs.end()) return it->second.get();
  // Without this check a failing shader would be compiled again for each batch that uses it.
  if (brokenShaders.count(&shader)) return nullptr;
  auto program = std::make_unique<GlProgram>();
  std::string error;
  if (!program->Build(shader, versionLine, &error)) {
    // One line per broken shader, not one per frame; its quads fall back to the default shader.
    Log::Error("shader \"" + shader.Name + "\" failed: " + error);
    brokenShaders[&shader] = true;
    return nullptr;
  }
  GlProgram* raw = program.get();
  programs[&shader] = std::move(program);
  return raw;
}

// Does not return null once Initialize has succeeded, which is why Draw uses the result unchecked.
GlProgram* GlRenderer::ProgramFor(const Material* material) {
  if (!material) return defaultProgram;
  GlProgram* program = ProgramForShader(material->GetShader());
  return program ? program : defaultProgram;
}

void GlRenderer::ApplyMaterial(GlProgram& program, const Material* material, TextureId mainTexture,
                               const std::array<float, 16>& viewProjection) {
  // Must come first: glUniform calls act on the program in use. Names the shader lacks give
  // location -1, which GL ignores.
  glUseProgram(program.Id());
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
  BindTexture(mainTexture, 0);
  glUniform1i(program.Uniform("_MainTex"), 0);
  if (const Texture* t = Texture::Get(mainTexture)) {
    // A 256 x 128 texture gives (0.00390625, 0.0078125, 256, 128); the lower limit of 1 prevents a
    // division by zero.
    const float w = static_cast<float>(std::max(1, t->Size().x));
    const float h = static_cast<float>(std::max(1, t->Size().y));
    glUniform4f(program.Uniform("_MainTex_TexelSize"), 1.0f / w, 1.0f / h, w, h);
  }
  glUniform1f(program.Uniform("_Time"), time);
  if (!material) return;
  int unit = 1;
  for (const Material::Property& p : material->Properties()) {
    const int location = program.Uniform(p.Name);
    switch (p.Kind) {
      case Material::PropertyKind::Color:
        glUniform4f(location, p.ColorValue.r, p.ColorValue.g, p.ColorValue.b, p.ColorValue.a);
        break;
      case Material::PropertyKind::Float:
        glUniform1f(location, p.FloatValue);
        break;
      case Material::PropertyKind::Texture:
        // Only textures the shader really samples take a unit, counting up from 1 because unit 0
        // holds the main texture.
        if (location >= 0) {
          BindTexture(p.TextureValue >= 0 ? p.TextureValue : WHITE_TEXTURE, unit);
          glUniform1i(location, unit);
          ++unit;
        }
        // Scale goes in xy and offset in zw: tiling twice across with no offset is (2, 1, 0, 0).
        glUniform4f(program.Uniform(p.Name + "_ST"), p.Scale.x, p.Scale.y, p.Offset.x, p.Offset.y);
        break;
    }
  }
  // Later plain glBindTexture calls, such as the one in EnsureTarget, then land on unit 0.
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::Draw(const DrawList& list, const std::array<float, 16>& viewProjection,
                      const int* clip, bool firstHides, bool skipFirst) {
  if (list.Empty()) return;
  vertices.clear();
  vertices.reserve(list.Size() * 4);
  for (const DrawQuad& q : list.Quads()) {
    Vector2 shift{0.0f, 0.0f};
    if (const auto place = PixelArtPlace(q, viewProjection, viewportSize))
      shift = SnapShift(*place, viewProjection, viewportSize);
    for (int i = 0; i < 4; ++i)
      vertices.push_back({q.corners[i].x + shift.x, q.corners[i].y + shift.y, q.uvs[i].x,
                          q.uvs[i].y, q.color.r, q.color.g, q.color.b, q.color.a});
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STREAM_DRAW);
  if (list.Size() > indexCapacity) {
    indexCapacity = std::max(list.Size(), indexCapacity * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(indexCapacity * 6);
    for (std::uint32_t q = 0; q < indexCapacity; ++q)
      for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  std::vector<DrawBatch> batches = list.Batches();
  if (skipFirst) {
    ++batches.front().first;
    if (--batches.front().count == 0) batches.erase(batches.begin());
    if (batches.empty()) return;
  }
  if (firstHides) {
    // The hiding quad goes alone and unblended: it is the most pixels of the frame.
    DrawBatch& first = batches.front();
    if (first.count > 1) {
      DrawBatch rest = first;
      ++rest.first;
      --rest.count;
      first.count = 1;
      batches.insert(batches.begin() + 1, rest);
    }
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
  }
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const DrawBatch& batch = batches[i];
    if (i == 1 && firstHides) glEnable(GL_BLEND);
    if (clip && !batch.unclipped)
      Scissor(clip[0], clip[1], clip[2], clip[3]);
    else
      ScissorOff();
    GlProgram* program = ProgramFor(batch.material);
    ApplyMaterial(*program, batch.material, batch.texture, viewProjection);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.first * 6 * sizeof(std::uint32_t)));
    ++drawCalls;
  }
  ScissorOff();
}

RenderImage GlRenderer::ScreenImage() const {
  return {-1, {screenArea[2], screenArea[3]}};
}

void GlRenderer::SetScreenArea(bool wholeWindow) {
  const int window[4] = {0, 0, windowSize.x, windowSize.y};
  std::copy(std::begin(wholeWindow ? window : letterbox),
            std::end(wholeWindow ? window : letterbox), std::begin(screenArea));
}

void GlRenderer::BindDestination(const RenderImage& destination) {
  if (destination.IsScreen()) {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glViewport(screenArea[0], screenArea[1], screenArea[2], screenArea[3]);
    viewportSize = {static_cast<float>(screenArea[2]), static_cast<float>(screenArea[3])};
    scissorOrigin = {0, 0};
    ScissorOff();
    return;
  }
  for (Target* t : {&passTargets[0], &passTargets[1], &frame}) {
    if (t->texture == destination.texture) {
      glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
      glViewport(0, 0, t->size.x, t->size.y);
      viewportSize = {static_cast<float>(t->size.x), static_cast<float>(t->size.y)};
      // A pass target holds the screen area, from its corner.
      scissorOrigin = {t == &frame ? 0 : screenArea[0], t == &frame ? 0 : screenArea[1]};
      ScissorOff();
      return;
    }
  }
}

void GlRenderer::Blit(const RenderImage& source, const RenderImage& destination,
                      const Material* material) {
  BindDestination(destination);
  if (!blitProgram) blitProgram = ProgramForShader(*ShaderLibrary::Find(BLIT_SHADER));
  GlProgram* program = material ? ProgramFor(material) : blitProgram;
  if (program == defaultProgram) program = blitProgram;
  if (!program) return;
  // A camera that does not clear lays its processed picture over what is already on screen.
  if (destination.IsScreen() && overlayPasses) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  DrawFullScreenQuad(*program, material, source.texture);
}

void GlRenderer::Shade(const RenderImage& destination, const Material* material) {
  if (!material) return;
  BindDestination(destination);
  GlProgram* program = ProgramFor(material);
  if (program == defaultProgram) return;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
  DrawFullScreenQuad(*program, material, WHITE_TEXTURE);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::DrawFullScreenQuad(GlProgram& program, const Material* material,
                                    TextureId texture) {
  DrawQuad q;
  q.corners = {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}};
  // Render targets keep GL's bottom-up rows: v = 0 is the image's bottom.
  q.uvs = {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
  vertices.clear();
  for (int i = 0; i < 4; ++i)
    vertices.push_back({q.corners[i].x, q.corners[i].y, q.uvs[i].x, q.uvs[i].y, 1, 1, 1, 1});
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STREAM_DRAW);
  if (indexCapacity == 0) {
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    indexCapacity = 1;
  }
  ApplyMaterial(program, material, texture, IDENTITY);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  ++drawCalls;
}

void GlRenderer::RenderCamera(const CameraFrame& cameraFrame) {
  const Camera& camera = *cameraFrame.camera;
  const DrawList& list = cameraFrame.list;
  const auto& passes = cameraFrame.passes;
  const auto& effects = cameraFrame.effects;
  const std::size_t passCount = passes.size() + effects.size();
  const std::array<float, 16>& viewProjection = cameraFrame.viewProjection;
  const bool hidden = !list.Empty() && HidesView(list.Quads().front(), viewProjection);
  const bool solid = camera.GetClearMode() == CameraClear::SolidColor;

  // A hiding quad of one colour a row is drawn as a few scissored clears: a fraction of the cost
  // of shading its pixels.
  const auto drawBands = [&](int x, int y, int width, int height) {
    if (!hidden) return false;
    const std::vector<Band> bands = FlatRowBands(list.Quads().front(), viewProjection, y, height);
    if (bands.empty()) return false;
    for (const Band& band : bands) {
      Scissor(x, band.firstRow, width, band.rows);
      glClearColor(band.color.r, band.color.g, band.color.b, band.color.a);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    ScissorOff();
    return true;
  };

  SetScreenArea(camera.GetFillsWindow());
  const Color bg = camera.GetBackgroundColor();
  if (passCount == 0) {
    BindDestination(ScreenImage());
    if (solid && !hidden) {
      Scissor(screenArea[0], screenArea[1], screenArea[2], screenArea[3]);
      glClearColor(bg.r * bg.a, bg.g * bg.a, bg.b * bg.a, bg.a);
      glClear(GL_COLOR_BUFFER_BIT);
      ScissorOff();
    }
    const bool banded = drawBands(screenArea[0], screenArea[1], screenArea[2], screenArea[3]);
    Draw(list, viewProjection, nullptr, hidden && !banded, banded);
    for (ImageEffect* shade : cameraFrame.shades) shade->OnRenderShade(ScreenImage());
    SetScreenArea(false);
    return;
  }
  const Vector2Int size{screenArea[2], screenArea[3]};
  EnsureTarget(passTargets[0], size, "post pass A");
  if (passCount > 1) EnsureTarget(passTargets[1], size, "post pass B");
  int current = 0;
  BindDestination({passTargets[0].texture, size});
  // A camera that does not clear starts from transparent: its passes see only what it drew.
  if (!(solid && hidden)) {
    glClearColor(solid ? bg.r * bg.a : 0, solid ? bg.g * bg.a : 0, solid ? bg.b * bg.a : 0,
                 solid ? bg.a : 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  const bool banded = solid && drawBands(0, 0, size.x, size.y);
  Draw(list, viewProjection, nullptr, solid && hidden && !banded, banded);
  overlayPasses = !solid;
  for (std::size_t i = 0; i < passCount; ++i) {
    const RenderImage source{passTargets[current].texture, size};
    const bool last = i + 1 == passCount;
    const RenderImage destination =
        last ? ScreenImage() : RenderImage{passTargets[1 - current].texture, size};
    if (i < passes.size())
      Blit(source, destination, passes[i]);
    else
      effects[i - passes.size()]->OnRenderImage(source, destination);
    current = 1 - current;
  }
  overlayPasses = false;
  SetScreenArea(false);
}

std::uint64_t GlRenderer::FrameDigest(const std::vector<CameraFrame>& cameras, const DrawList& ui,
                                      const std::array<float, 16>& uiProjection, bool& animated,
                                      std::vector<QuadKey>& quads) {
  Digest digest;
  digest.Add(windowSize.x).Add(windowSize.y).Add(Texture::Changes()).Add(keepReadable);
  for (int v : letterbox) digest.Add(v);
  const auto timed = [this](const Material* material) {
    return material && ProgramFor(material)->Uniform("_Time") >= 0;
  };
  animated = false;
  const int window[4] = {0, 0, windowSize.x, windowSize.y};
  for (const CameraFrame& c : cameras) {
    const bool fills = c.camera->GetFillsWindow();
    digest.Add(c.camera).Add(c.camera->GetClearMode()).Add(fills);
    const Color bg = c.camera->GetBackgroundColor();
    digest.Add(bg.r).Add(bg.g).Add(bg.b).Add(bg.a);
    for (float v : c.viewProjection) digest.Add(v);
    AddList(digest, quads, c.list, c.viewProjection, fills ? window : letterbox, windowSize);
    for (const DrawBatch& batch : c.list.Batches()) {
      AddMaterial(digest, batch.material);
      animated = animated || timed(batch.material);
    }
    for (const Material* pass : c.passes) {
      AddMaterial(digest, pass);
      animated = animated || timed(pass);
    }
    for (const auto* effects : {&c.effects, &c.shades})
      for (const ImageEffect* effect : *effects) {
        digest.Add(effect).Add(effect->SettingsDigest()).Add(effects == &c.shades);
        animated = animated || effect->IsAnimated();
      }
  }
  AddList(digest, quads, ui, uiProjection, window, windowSize);
  for (const DrawBatch& batch : ui.Batches()) {
    AddMaterial(digest, batch.material);
    animated = animated || timed(batch.material);
  }
  return digest.Value();
}

void GlRenderer::Scissor(int x, int y, int w, int h) {
  if (partial) {
    const int ax = drawnArea[0] - scissorOrigin[0];
    const int ay = drawnArea[1] - scissorOrigin[1];
    const int x1 = std::min(x + w, ax + drawnArea[2]);
    const int y1 = std::min(y + h, ay + drawnArea[3]);
    x = std::max(x, ax);
    y = std::max(y, ay);
    w = std::max(0, x1 - x);
    h = std::max(0, y1 - y);
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
}

void GlRenderer::ScissorOff() {
  if (partial) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(drawnArea[0] - scissorOrigin[0], drawnArea[1] - scissorOrigin[1], drawnArea[2],
              drawnArea[3]);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void GlRenderer::KeepFramesReadable(bool keep) {
  keepReadable = keep;
}

std::array<float, 16> GlRenderer::UiProjection() const {
  const std::array<float, 16> toArea = LayoutProjection();
  const float ex = static_cast<float>(letterbox[2]) / static_cast<float>(windowSize.x);
  const float ey = static_cast<float>(letterbox[3]) / static_cast<float>(windowSize.y);
  // The area's centre in the window's clip space.
  const float cx = (static_cast<float>(letterbox[0]) + 0.5f * static_cast<float>(letterbox[2])) /
                       static_cast<float>(windowSize.x) * 2.0f -
                   1.0f;
  const float cy = (static_cast<float>(letterbox[1]) + 0.5f * static_cast<float>(letterbox[3])) /
                       static_cast<float>(windowSize.y) * 2.0f -
                   1.0f;
  std::array<float, 16> toWindow = toArea;
  toWindow[0] *= ex;
  toWindow[5] *= ey;
  toWindow[12] = toArea[12] * ex + cx;
  toWindow[13] = toArea[13] * ey + cy;
  return toWindow;
}

bool GlRenderer::RenderFrame(World& world, Vector2Int window, float seconds) {
  windowSize = {std::max(1, window.x), std::max(1, window.y)};
  time = seconds;
  ForgetReleasedTextures();
  const PixelRect box = Screen::Letterbox();
  letterbox[0] = static_cast<int>(std::lround(box.x));
  letterbox[2] = std::max(1, static_cast<int>(std::lround(box.width)));
  letterbox[3] = std::max(1, static_cast<int>(std::lround(box.height)));
  // GL counts rows from the bottom.
  letterbox[1] = windowSize.y - static_cast<int>(std::lround(box.y)) - letterbox[3];
  SetScreenArea(false);

  std::vector<CameraFrame> cameras;
  for (Camera* camera : RenderQueue::Cameras(world)) {
    CameraFrame& c = cameras.emplace_back();
    c.camera = camera;
    RenderQueue::CollectWorld(world, *camera, c.list);
    for (Material* m : camera->PostPasses())
      if (m) c.passes.push_back(m);
    // An effect that would leave the picture as it is costs nothing, not a pass.
    for (ImageEffect* e : camera->Object().GetComponents<ImageEffect>())
      if (e->Enabled() && e->ChangesPicture()) c.effects.push_back(e);
    // Shades only scale colours, which over an opaque clear keeps every pixel opaque: drawn
    // straight over the picture they save the off-screen picture and the pass through it.
    const bool opaque =
        camera->GetClearMode() == CameraClear::SolidColor && camera->GetBackgroundColor().a >= 1.0f;
    if (opaque && c.passes.empty() &&
        std::all_of(c.effects.begin(), c.effects.end(),
                    [](const ImageEffect* e) { return e->DrawsAsShade(); }))
      c.shades.swap(c.effects);
    SetScreenArea(camera->GetFillsWindow());
    const Vector2 extent{static_cast<float>(screenArea[2]) / static_cast<float>(letterbox[2]),
                         static_cast<float>(screenArea[3]) / static_cast<float>(letterbox[3])};
    c.viewProjection = camera->ViewProjection(extent);
    SetScreenArea(false);
  }
  DrawList ui;
  if (Runtime::HasCurrent()) Runtime::Current().Ui().CollectDraw(world, ui);
  const std::array<float, 16> uiProjection = UiProjection();

  bool animated = false;
  std::vector<QuadKey>& quads = quadKeys;
  quads.clear();
  const std::uint64_t layout = FrameDigest(cameras, ui, uiProjection, animated, quads);
  Digest whole;
  whole.Add(layout);
  for (const QuadKey& q : quads) whole.Add(q.look);
  // Never 0: that value asks for the next frame to be drawn whatever it holds.
  const std::uint64_t digest = whole.Value() | 1u;
  if (!animated && digest == lastDigest) return false;

  // Where the target still holds the last frame and only some quads changed, the pixels those
  // quads covered before and cover now are all that can differ: only they are drawn again, with
  // everything that overlaps them, in the same order, so each comes out as a whole frame would
  // have it. Most passes read pixels from anywhere, so a camera with one draws the whole frame;
  // an effect that keeps each pixel in place (a vignette) is drawn through only there too, from
  // a pass picture that also still holds the last frame.
  bool passesKept = true;
  int passCameras = 0;
  for (const CameraFrame& c : cameras) {
    if (c.passes.empty() && c.effects.empty()) continue;
    ++passCameras;
    const Vector2Int size =
        c.camera->GetFillsWindow() ? windowSize : Vector2Int{letterbox[2], letterbox[3]};
    const std::size_t count = c.passes.size() + c.effects.size();
    passesKept = passesKept && c.passes.empty() && passTargets[0].fbo &&
                 passTargets[0].size == size &&
                 (count == 1 || (passTargets[1].fbo && passTargets[1].size == size)) &&
                 std::all_of(c.effects.begin(), c.effects.end(),
                             [](const ImageEffect* e) { return e->KeepsPixelsInPlace(); });
  }
  const bool kept = keepReadable ? frame.fbo && frame.size == windowSize : backBufferKept;
  partial = kept && !animated && passesKept && passCameras <= 1 && lastDigest != 0 &&
            layout == lastLayout && quads.size() == lastQuads.size();
  drawnArea = {0, 0, windowSize.x, windowSize.y};
  if (partial) {
    int box[4] = {windowSize.x, windowSize.y, 0, 0};
    for (std::size_t i = 0; i < quads.size(); ++i) {
      if (quads[i].look == lastQuads[i].look) continue;
      for (const auto& b : {quads[i].box, lastQuads[i].box}) {
        box[0] = std::min(box[0], b[0]);
        box[1] = std::min(box[1], b[1]);
        box[2] = std::max(box[2], b[2]);
        box[3] = std::max(box[3], b[3]);
      }
    }
    drawnArea = {box[0], box[1], std::max(0, box[2] - box[0]), std::max(0, box[3] - box[1])};
  }
  lastDigest = digest;
  lastLayout = layout;
  // The buffers trade places: this frame's keys become the last, the last's vector is refilled.
  std::swap(lastQuads, quadKeys);

  drawCalls = 0;
  if (keepReadable) {
    EnsureTarget(frame, windowSize, "frame");
    screenFbo = frame.fbo;
  } else {
    FreeTarget(frame);
    screenFbo = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
  glViewport(0, 0, windowSize.x, windowSize.y);
  // The bars beside the letterbox are black; the first camera's clear covers the rest, or all of
  // the window when it fills it.
  const bool barsShow = letterbox[2] != windowSize.x || letterbox[3] != windowSize.y;
  const Camera* first = cameras.empty() ? nullptr : cameras.front().camera;
  ScissorOff();
  if (!first || first->GetClearMode() != CameraClear::SolidColor ||
      (barsShow && !first->GetFillsWindow())) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  for (const CameraFrame& c : cameras) RenderCamera(c);
  if (passCameras == 0) {
    FreeTarget(passTargets[0]);
    FreeTarget(passTargets[1]);
  }

  if (!ui.Empty()) {
    // Over the whole window, so that the quads allowed past the 9:16 area (dims) reach its
    // edges; the rest stay cut at the area as before.
    SetScreenArea(true);
    BindDestination(ScreenImage());
    Draw(ui, uiProjection, letterbox);
    SetScreenArea(false);
  }

  // The window itself is not taken to keep its pixels here: it gets the whole frame.
  partial = false;
  glDisable(GL_SCISSOR_TEST);
  if (screenFbo != 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, windowSize.x, windowSize.y, 0, 0, windowSize.x, windowSize.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

bool GlRenderer::ReadFrame(PixelImage& out) const {
  if (!keepReadable || !frame.fbo) return false;
  PixelImage image(frame.size.x, frame.size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, frame.size.x, frame.size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  out = PixelImage(frame.size.x, frame.size.y);
  const std::size_t row = static_cast<std::size_t>(frame.size.x) * 4;
  for (int y = 0; y < frame.size.y; ++y) {
    const std::uint8_t* src =
        image.Pixels.data() + static_cast<std::size_t>(frame.size.y - 1 - y) * row;
    std::copy(src, src + row, out.Pixels.data() + static_cast<std::size_t>(y) * row);
  }
  for (std::size_t i = 3; i < out.Pixels.size(); i += 4) out.Pixels[i] = 255;
  return true;
}

}  // namespace Engine
