#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/PixelImage.h"

namespace Engine {

class Camera;
class GlProgram;
class Material;
class World;
struct Shader;

/// Draws a World with OpenGL (3.3 core or ES 3.0): cameras in depth order, each drawing the
/// drawables by sort order in batches (one draw call per run of texture and material), post passes
/// through render textures, then the UI canvases in layout space over it, inside the letterboxed
/// 9:16 area; a camera that fills the window, and UI quads marked unclipped, reach past it. The
/// frame is composed off screen so it can be read back at any time. Lives while its GL context is
/// current.
class GlRenderer : public Graphics::Backend {
 public:
  /// `gles`: the context is OpenGL ES (the shaders get "#version 300 es").
  explicit GlRenderer(bool gles);
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer() override;

  /// Builds the default shaders; false with a reason when they are missing or do not compile.
  bool Initialize(std::string* error);
  /// Draws one frame of `world` for a window of `windowSize` pixels; `time` is seconds since
  /// start-up (the shaders' `_Time`). The frame ends up on the window's framebuffer.
  void RenderFrame(World& world, Vector2Int windowSize, float time);
  /// The last frame, rows top to bottom, opaque.
  bool ReadFrame(PixelImage& out) const;
  /// Draw calls of the last frame (batches plus full-screen passes).
  int DrawCallsLastFrame() const { return drawCalls; }

  void Blit(const RenderImage& source, const RenderImage& destination,
            const Material* material) override;

 private:
  struct GlTexture {
    unsigned id = 0;
    std::uint64_t version = 0;
  };
  struct Target {
    TextureId texture = -1;
    unsigned fbo = 0;
    unsigned color = 0;
    Vector2Int size{};
  };
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };

  void EnsureTarget(Target& target, Vector2Int size, const char* name);
  void FreeTarget(Target& target);
  void BindTexture(TextureId texture, int unit);
  GlProgram* ProgramFor(const Material* material);
  GlProgram* ProgramForShader(const Shader& shader);
  void ApplyMaterial(GlProgram& program, const Material* material, TextureId mainTexture,
                     const std::array<float, 16>& viewProjection);
  /// `clip`: a GL scissor box for every batch that is not unclipped (null: none).
  void Draw(const DrawList& list, const std::array<float, 16>& viewProjection,
            const int* clip = nullptr);
  void RenderCamera(World& world, Camera& camera);
  void BindDestination(const RenderImage& destination);
  RenderImage ScreenImage() const;
  /// What "the screen" is for the pass being drawn: the letterbox, or the whole window (a camera
  /// that fills it, and the UI, which cuts its own quads at the letterbox).
  void SetScreenArea(bool wholeWindow);
  void ForgetReleasedTextures();

  bool gles;
  std::string versionLine;
  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ibo = 0;
  std::size_t indexCapacity = 0;  // quads the index buffer covers
  std::vector<Vertex> vertices;
  std::unordered_map<const Shader*, std::unique_ptr<GlProgram>> programs;
  std::unordered_map<const Shader*, bool> brokenShaders;
  GlProgram* defaultProgram = nullptr;
  GlProgram* blitProgram = nullptr;
  std::unordered_map<TextureId, GlTexture> textures;
  Target frame;                      // the whole window, read back for screenshots
  Target passTargets[2];             // ping-pong for post passes, letterbox sized
  int letterbox[4] = {0, 0, 0, 0};   // GL viewport of the 9:16 area in the frame: x, y, w, h
  int screenArea[4] = {0, 0, 0, 0};  // what "the screen" is now: the letterbox or the window
  Vector2Int windowSize{};
  float time = 0.0f;
  int drawCalls = 0;
  bool overlayPasses = false;  // the camera being drawn keeps what is under it
};

}  // namespace Engine
