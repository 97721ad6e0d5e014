#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace Engine {
class GroupFader;
struct Sprite;
}  // namespace Engine
namespace Game::Player::Skin {
struct SkinData;
}

namespace Game::UI {

class CloneLimitImageController;

/// The row of clone icons: one for every clone still allowed in the stage, each showing the
/// current skin's clone picture. Fades in shortly after each stage initialization and vanishes at
/// once on a clear or a retry. Icons are pooled under the row's own transform: one is created only
/// when more are needed than ever before, and the rest are switched off.
class CloneLimitViewer : public Engine::Component {
 public:
  CloneLimitViewer() { SetWantsUpdate(false); }

  // Scene data (never reassigned).
  /// The icon; its root carries a CloneLimitImageController.
  Engine::Template cloneLimitItemTemplate;
  /// Shows and hides the whole row.
  Engine::Ref<Engine::GroupFader> canvasGroup;

  /// Seconds the row stays transparent after an initialization, and of its fade-in.
  static constexpr float FADE_IN_DELAY = 0.7f;
  static constexpr float FADE_IN_DURATION = 0.3f;

 protected:
  void OnCreated() override;

 private:
  void ShowLimit(std::int32_t num);
  void SetSkinAll(const Player::Skin::SkinData* skinData);
  void ReleaseAll();
  CloneLimitImageController& GetOrCreateItem();
  static const Engine::Sprite* CurrentCloneThumbnail();

  /// Every icon made so far, in creation order (which is their order under the row); never
  /// shrinks.
  std::vector<Engine::Ref<CloneLimitImageController>> cloneLimitItems;
};

}  // namespace Game::UI
