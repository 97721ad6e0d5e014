#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

constexpr std::array<float, 16> IDENTITY{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr std::string_view BLIT_SHADER = "Hidden/Blit";

// Layout units (1080 x 1920, origin top-left, y down) to clip space.
std::array<float, 16> LayoutProjection() {
  const float sx = 2.0f / Screen::LAYOUT_WIDTH;
  const float sy = -2.0f / Screen::LAYOUT_HEIGHT;
  return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
}

GLint GlFilter(TextureFilter filter) {
  return filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
}

}  // namespace

GlRenderer::GlRenderer(bool gles)
    : gles(gles), versionLine(gles ? "#version 300 es" : "#version 330 core") {}

GlRenderer::~GlRenderer() {
  Graphics::SetBackend(nullptr);
  programs.clear();
  for (auto& [id, texture] : textures) glDeleteTextures(1, &texture.id);
  FreeTarget(frame);
  FreeTarget(passTargets[0]);
  FreeTarget(passTargets[1]);
  if (ibo) glDeleteBuffers(1, &ibo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
}

bool GlRenderer::Initialize(std::string* error) {
  for (std::string_view name : {ShaderLibrary::DEFAULT_SHADER, BLIT_SHADER}) {
    const Shader* shader = ShaderLibrary::Find(name);
    if (!shader) {
      if (error) *error = "the shader \"" + std::string(name) + "\" is not registered";
      return false;
    }
    auto program = std::make_unique<GlProgram>();
    if (!program->Build(*shader, versionLine, error)) return false;
    (name == BLIT_SHADER ? blitProgram : defaultProgram) = program.get();
    programs[shader] = std::move(program);
  }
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

void GlRenderer::EnsureTarget(Target& target, Vector2Int size, const char* name) {
  if (target.fbo && target.size == size) return;
  FreeTarget(target);
  target.size = size;
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
    textures.erase(target.texture);
    Texture::Release(target.texture);
  }
  if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
  if (target.color) glDeleteTextures(1, &target.color);
  target = Target{};
}

void GlRenderer::ForgetReleasedTextures() {
  for (auto it = textures.begin(); it != textures.end();) {
    if (!Texture::Get(it->first)) {
      glDeleteTextures(1, &it->second.id);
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
  // Rows go up top row first, so texture coordinate v = 0 is the picture's top row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(texture->Filter()));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(texture->Filter()));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  gl.version = texture->Version();
}

GlProgram* GlRenderer::ProgramForShader(const Shader& shader) {
  if (auto it = programs.find(&shader); it != programs.end()) return it->second.get();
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

GlProgram* GlRenderer::ProgramFor(const Material* material) {
  if (!material) return defaultProgram;
  GlProgram* program = ProgramForShader(material->GetShader());
  return program ? program : defaultProgram;
}

void GlRenderer::ApplyMaterial(GlProgram& program, const Material* material, TextureId mainTexture,
                               const std::array<float, 16>& viewProjection) {
  glUseProgram(program.Id());
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
  BindTexture(mainTexture, 0);
  glUniform1i(program.Uniform("_MainTex"), 0);
  if (const Texture* t = Texture::Get(mainTexture)) {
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
        if (location >= 0) {
          BindTexture(p.TextureValue >= 0 ? p.TextureValue : WHITE_TEXTURE, unit);
          glUniform1i(location, unit);
          ++unit;
        }
        glUniform4f(program.Uniform(p.Name + "_ST"), p.Scale.x, p.Scale.y, p.Offset.x, p.Offset.y);
        break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::Draw(const DrawList& list, const std::array<float, 16>& viewProjection,
                      const int* clip) {
  if (list.Empty()) return;
  vertices.clear();
  vertices.reserve(list.Size() * 4);
  for (const DrawQuad& q : list.Quads())
    for (int i = 0; i < 4; ++i)
      vertices.push_back({q.corners[i].x, q.corners[i].y, q.uvs[i].x, q.uvs[i].y, q.color.r,
                          q.color.g, q.color.b, q.color.a});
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
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const DrawBatch& batch : list.Batches()) {
    if (clip && !batch.unclipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(clip[0], clip[1], clip[2], clip[3]);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    GlProgram* program = ProgramFor(batch.material);
    ApplyMaterial(*program, batch.material, batch.texture, viewProjection);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.first * 6 * sizeof(std::uint32_t)));
    ++drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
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
    glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
    glViewport(screenArea[0], screenArea[1], screenArea[2], screenArea[3]);
    return;
  }
  for (Target* t : {&passTargets[0], &passTargets[1], &frame}) {
    if (t->texture == destination.texture) {
      glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
      glViewport(0, 0, t->size.x, t->size.y);
      return;
    }
  }
}

void GlRenderer::Blit(const RenderImage& source, const RenderImage& destination,
                      const Material* material) {
  BindDestination(destination);
  GlProgram* program = material ? ProgramFor(material) : blitProgram;
  if (program == defaultProgram) program = blitProgram;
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
  // A camera that does not clear lays its processed picture over what is already on screen.
  if (destination.IsScreen() && overlayPasses) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  ApplyMaterial(*program, material, source.texture, IDENTITY);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  ++drawCalls;
}

void GlRenderer::RenderCamera(World& world, Camera& camera) {
  DrawList list;
  RenderQueue::CollectWorld(world, camera, list);

  std::vector<Material*> passes;
  for (Material* m : camera.PostPasses())
    if (m) passes.push_back(m);
  std::vector<ImageEffect*> effects;
  for (ImageEffect* e : camera.Object().GetComponents<ImageEffect>())
    if (e->Enabled()) effects.push_back(e);
  const std::size_t passCount = passes.size() + effects.size();

  SetScreenArea(camera.GetFillsWindow());
  const Vector2 extent{static_cast<float>(screenArea[2]) / static_cast<float>(letterbox[2]),
                       static_cast<float>(screenArea[3]) / static_cast<float>(letterbox[3])};
  const std::array<float, 16> viewProjection = camera.ViewProjection(extent);
  const Color bg = camera.GetBackgroundColor();
  if (passCount == 0) {
    BindDestination(ScreenImage());
    if (camera.GetClearMode() == CameraClear::SolidColor) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(screenArea[0], screenArea[1], screenArea[2], screenArea[3]);
      glClearColor(bg.r * bg.a, bg.g * bg.a, bg.b * bg.a, bg.a);
      glClear(GL_COLOR_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
    }
    Draw(list, viewProjection);
    SetScreenArea(false);
    return;
  }
  const Vector2Int size{screenArea[2], screenArea[3]};
  EnsureTarget(passTargets[0], size, "post pass A");
  EnsureTarget(passTargets[1], size, "post pass B");
  int current = 0;
  BindDestination({passTargets[0].texture, size});
  // A camera that does not clear starts from transparent: its passes see only what it drew.
  const bool solid = camera.GetClearMode() == CameraClear::SolidColor;
  glClearColor(solid ? bg.r * bg.a : 0, solid ? bg.g * bg.a : 0, solid ? bg.b * bg.a : 0,
               solid ? bg.a : 0);
  glClear(GL_COLOR_BUFFER_BIT);
  Draw(list, viewProjection);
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

void GlRenderer::RenderFrame(World& world, Vector2Int window, float seconds) {
  windowSize = {std::max(1, window.x), std::max(1, window.y)};
  time = seconds;
  drawCalls = 0;
  ForgetReleasedTextures();
  EnsureTarget(frame, windowSize, "frame");
  const PixelRect box = Screen::Letterbox();
  letterbox[0] = static_cast<int>(std::lround(box.x));
  letterbox[2] = std::max(1, static_cast<int>(std::lround(box.width)));
  letterbox[3] = std::max(1, static_cast<int>(std::lround(box.height)));
  // GL counts rows from the bottom.
  letterbox[1] = windowSize.y - static_cast<int>(std::lround(box.y)) - letterbox[3];
  SetScreenArea(false);

  glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
  glViewport(0, 0, windowSize.x, windowSize.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  for (Camera* camera : RenderQueue::Cameras(world)) RenderCamera(world, *camera);

  if (Runtime::HasCurrent()) {
    DrawList ui;
    Runtime::Current().Ui().CollectDraw(world, ui);
    // Over the whole window, so that the quads allowed past the 9:16 area (dims) reach its
    // edges; the rest stay cut at the area as before.
    SetScreenArea(true);
    BindDestination(ScreenImage());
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
    Draw(ui, toWindow, letterbox);
    SetScreenArea(false);
  }

  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, windowSize.x, windowSize.y, 0, 0, windowSize.x, windowSize.y,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::ReadFrame(PixelImage& out) const {
  if (!frame.fbo) return false;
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
