#include "scenes/game/CloneLimitDisplay.h"

#include "common/access/UiSizeFollower.h"
#include "engine/core/Objects.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/CloneLimitImageController.h"
#include "game/ui/CloneLimitViewer.h"
#include "scenes/game/HudLayout.h"
#include "scenes/shared/UiKit.h"

namespace Scenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

// A 16 px clone picture on its 20 px frame, at the frame's pixel scale.
constexpr float PICTURE_SIZE = CloneLimitDisplay::ICON_SIZE * 16.0f / 20.0f;
// The picture sits a pixel high on the frame, over its lip.
constexpr float PICTURE_LIFT = CloneLimitDisplay::ICON_SIZE / 20.0f;

/// Lines the row's active icons up side by side, centred on the row, every frame (icons come and
/// go with the count).
class CloneRowLayout : public Engine::Component {
 protected:
  void Update(float) override {
    int active = 0;
    for (Engine::Transform* child : GetTransform().Children())
      if (child->Object().ActiveSelf()) ++active;
    const float step = CloneLimitDisplay::ICON_SIZE + CloneLimitDisplay::ICON_GAP;
    float x = -0.5f * step * static_cast<float>(active - 1);
    for (Engine::Transform* child : GetTransform().Children()) {
      if (!child->Object().ActiveSelf()) continue;
      if (auto* rect = child->Object().GetComponent<RectTransform>())
        rect->SetAnchoredPosition({x, 0.0f});
      x += step;
    }
  }
};

RectTransform& Centred(SceneObject& object, Engine::Vector2 position, Engine::Vector2 size) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

void BuildItem(SceneObject& root) {
  const float size = CloneLimitDisplay::ICON_SIZE;
  Centred(root, {0.0f, 0.0f}, {size, size});
  UiKit::Image(root, "clone_limit_frame").RaycastTarget = false;
  SceneObject& picture = root.CreateChild("Image");
  Centred(picture, {0.0f, PICTURE_LIFT}, {PICTURE_SIZE, PICTURE_SIZE});
  auto& image = picture.AddComponent<Engine::UiImage>();
  image.RaycastTarget = false;
  root.AddComponent<Game::UI::CloneLimitImageController>().image = &image;
}

}  // namespace

Engine::Template CloneLimitDisplay::Item() {
  return {"CloneLimitItem", BuildItem};
}

Game::UI::CloneLimitViewer& CloneLimitDisplay::Build() {
  SceneObject& canvasObject = Engine::CreateObject("CloneLimitCanvas");
  canvasObject.AddComponent<Engine::Canvas>();
  auto& canvasRect = canvasObject.AddComponent<RectTransform>();
  canvasRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  canvasRect.SetSizeDelta({0.0f, 0.0f});

  SceneObject& row = canvasObject.CreateChild("CloneLimitRow");
  auto& rowRect = row.AddComponent<RectTransform>();
  rowRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rowRect.SetAnchoredPosition({0.0f, ROW_Y});
  rowRect.SetSizeDelta({0.0f, ICON_SIZE});
  auto& group = row.AddComponent<Engine::GroupFader>();
  group.BlocksRaycasts = false;
  row.AddComponent<CloneRowLayout>();
  // The row keeps above the pad, which grows and reflows with the interface's size.
  RectTransform* rowPlace = &rowRect;
  canvasObject.AddComponent<Common::Access::UiSizeFollower>().OnScale([rowPlace](float scale) {
    rowPlace->SetAnchoredPosition({0.0f, HudLayout::For(scale).CloneRowY});
  });
  auto& viewer = row.AddComponent<Game::UI::CloneLimitViewer>();
  viewer.cloneLimitItemTemplate = Item();
  viewer.canvasGroup = &group;
  return viewer;
}

}  // namespace Scenes
