#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/PixelImage.h"
#include "engine/render/internal/DrawList.h"

namespace Engine {

class Camera;
class GlProgram;
class ImageEffect;
class Material;
class World;
struct Shader;

/// Draws a World with OpenGL (3.3 core or ES 3.0): cameras in depth order, each drawing the
/// drawables by sort order in batches (one draw call per run of texture and material), post passes
/// through render textures, then the UI canvases in layout space over it, inside the letterboxed
/// 9:16 area; a camera that fills the window, and UI quads marked unclipped, reach past it. Frames
/// go straight to the window; only while frames must stay readable (KeepFramesReadable) are they
/// composed off screen and copied over. A frame that would look exactly like the last one drawn is
/// not drawn again, and where the target keeps its pixels from one frame to the next only the part
/// that changed is drawn anew. Lives while its GL context is current.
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
  /// start-up (the shaders' `_Time`). The frame ends up on the window's framebuffer. False, and
  /// nothing drawn, when it would look exactly like the frame drawn last: nothing to present.
  bool RenderFrame(World& world, Vector2Int windowSize, float time);
  /// The next frame is drawn whatever it looks like, and all of it (the window lost its pixels).
  void Invalidate() { lastDigest = 0; }
  /// Whether the window's back buffer still holds the frame drawn last when the next one starts
  /// (a swap that copies); then a frame that changes in a few places is drawn only there.
  void SetBackBufferKept(bool kept) { backBufferKept = kept; }
  /// The part of the window the last frame drew: x, y (GL rows, from the bottom), width, height.
  std::array<int, 4> LastDrawnArea() const { return drawnArea; }
  /// While on, frames are composed off screen so ReadFrame can read the last one back.
  void KeepFramesReadable(bool keep);
  /// The last frame, rows top to bottom, opaque; false unless frames are kept readable.
  bool ReadFrame(PixelImage& out) const;
  /// Draw calls of the last frame (batches plus full-screen passes).
  int DrawCallsLastFrame() const { return drawCalls; }

  void Blit(const RenderImage& source, const RenderImage& destination,
            const Material* material) override;
  void Shade(const RenderImage& destination, const Material* material) override;

 private:
  struct GlTexture {
    unsigned id = 0;
    std::uint64_t version = 0;
    Vector2Int size{};  // of the pixels uploaded last: the same size is replaced in place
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
  // What one quad of a frame looks like, and the window pixels it may touch (x0, y0, x1, y1).
  struct QuadKey {
    std::uint64_t look = 0;
    std::array<int, 4> box{};
  };

  // One camera's part of a frame, collected before anything is drawn.
  struct CameraFrame {
    Camera* camera = nullptr;
    DrawList list;
    std::vector<Material*> passes;
    std::vector<ImageEffect*> effects;
    /// Effects drawn straight over the picture (ImageEffect::DrawsAsShade): no pass of their own.
    std::vector<ImageEffect*> shades;
    std::array<float, 16> viewProjection{};
  };

  void EnsureTarget(Target& target, Vector2Int size, const char* name);
  void FreeTarget(Target& target);
  void BindTexture(TextureId texture, int unit);
  GlProgram* ProgramFor(const Material* material);
  GlProgram* ProgramForShader(const Shader& shader);
  void ApplyMaterial(GlProgram& program, const Material* material, TextureId mainTexture,
                     const std::array<float, 16>& viewProjection);
  /// `clip`: a GL scissor box for every batch that is not unclipped (null: none). `firstHides`:
  /// the first quad covers the view opaquely and goes unblended; `skipFirst`: it was drawn
  /// another way already.
  void Draw(const DrawList& list, const std::array<float, 16>& viewProjection,
            const int* clip = nullptr, bool firstHides = false, bool skipFirst = false);
  void RenderCamera(const CameraFrame& frame);
  /// The full-screen quad of a pass or a shade into the vertex buffer, drawn once bound.
  void DrawFullScreenQuad(GlProgram& program, const Material* material, TextureId texture);
  /// The digest of everything but the quads themselves; those go to `quads`, in drawing order.
  std::uint64_t FrameDigest(const std::vector<CameraFrame>& cameras, const DrawList& ui,
                            const std::array<float, 16>& uiProjection, bool& animated,
                            std::vector<QuadKey>& quads);
  /// Scissor to `x, y, w, h` within the part of the window being drawn; ScissorOff: to that part.
  void Scissor(int x, int y, int w, int h);
  void ScissorOff();
  /// Layout units to the window's clip space: the UI is drawn over the whole window.
  std::array<float, 16> UiProjection() const;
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
  // The size of the viewport drawn into, where pixel-art quads are put on whole pixels.
  Vector2 viewportSize{1.0f, 1.0f};
  std::unordered_map<const Shader*, std::unique_ptr<GlProgram>> programs;
  std::unordered_map<const Shader*, bool> brokenShaders;
  GlProgram* defaultProgram = nullptr;
  GlProgram* blitProgram = nullptr;
  std::unordered_map<TextureId, GlTexture> textures;
  Target frame;            // the whole window, read back for screenshots
  unsigned screenFbo = 0;  // where the picture goes: the window, or frame
  bool keepReadable = false;
  std::uint64_t lastDigest = 0;  // of the frame drawn last; 0 forces the next one
  std::uint64_t lastLayout = 0;  // its FrameDigest, and its quads
  std::vector<QuadKey> lastQuads;
  std::vector<QuadKey> quadKeys;  // the frame being digested, kept to spare an allocation a frame
  bool backBufferKept = false;
  bool partial = false;  // this frame draws only `drawnArea`
  std::array<int, 4> drawnArea{};
  std::array<int, 2> scissorOrigin{};  // the window pixel at the bound target's corner
  Target passTargets[2];               // ping-pong for post passes, letterbox sized
  int letterbox[4] = {0, 0, 0, 0};     // GL viewport of the 9:16 area in the frame: x, y, w, h
  int screenArea[4] = {0, 0, 0, 0};    // what "the screen" is now: the letterbox or the window
  Vector2Int windowSize{};
  float time = 0.0f;
  int drawCalls = 0;
  bool overlayPasses = false;  // the camera being drawn keeps what is under it
};

}  // namespace Engine
