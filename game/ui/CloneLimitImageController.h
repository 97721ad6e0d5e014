#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
struct Sprite;
class UiImage;
}  // namespace Engine

namespace Game::UI {

/// One icon of the clone-limit row.
class CloneLimitImageController : public Engine::Component {
 public:
  CloneLimitImageController() { SetWantsUpdate(false); }

  /// Scene data: the image that shows the icon's picture.
  Engine::Ref<Engine::UiImage> image;

  /// Shows `sprite` (not owned). Without a sprite the picture is left out rather than drawn as a
  /// plain block.
  void SetSprite(const Engine::Sprite* sprite);
};

}  // namespace Game::UI
