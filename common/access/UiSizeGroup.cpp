/*
 * Scales one group of interface elements by the interface's size, at creation and after each
 * change of it. Apply puts the group back to 100%, caps the wanted scale, lets Place adjust it,
 * and may then measure the content and shrink the scale until it fits the screen. The measuring
 * relies on that reset, so the order matters.
 */
#include "common/access/UiSizeGroup.h"

#include <algorithm>

#include "common/access/AccessSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiGraphic.h"

namespace Common::Access {

namespace {

// The most a span from `pivot` out to `edge` may grow before it passes `limit`.
float Room(float wanted, float pivot, float edge, float limit) {
  const float reach = edge - pivot;
  // An edge level with the pivot stays put at any scale.
  if (reach == 0.0f) return wanted;
  // From pivot 100, an edge at 300 with limit 400 has room for 300 / 200 = 1.5. Towards the left
  // or top both differences are negative and the signs cancel.
  const float room = (limit - pivot) / reach;
  // A pivot on or past the limit leaves no positive scale that fits, so this side sets no bound.
  return room > 0.0f ? std::min(wanted, room) : wanted;
}

}  // namespace

float UiSizeGroup::FitInScreen(float wanted, const Engine::UiRect& content, Engine::Vector2 pivot) {
  if (content.width <= 0.0f || content.height <= 0.0f) return wanted;
  const float right = Engine::Screen::LAYOUT_WIDTH - SCREEN_MARGIN;
  const float bottom = Engine::Screen::LAYOUT_HEIGHT - SCREEN_MARGIN;
  float k = wanted;
  // Each check takes the `k` left by the one before, so the tightest side decides.
  if (content.x < pivot.x) k = Room(k, pivot.x, content.x, SCREEN_MARGIN);
  if (content.x + content.width > pivot.x) k = Room(k, pivot.x, content.x + content.width, right);
  if (content.y < pivot.y) k = Room(k, pivot.y, content.y, SCREEN_MARGIN);
  if (content.y + content.height > pivot.y)
    k = Room(k, pivot.y, content.y + content.height, bottom);
  return k;
}

void UiSizeGroup::OnCreated() {
  AccessSettings::UiSizeChanged().Subscribe([this](Engine::Unit) { Apply(); }).AddTo(Object());
  Apply();
}

void UiSizeGroup::Apply() {
  auto* rect = Object().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  // Otherwise the rects below would include the scale applied last time.
  rect->SetScale({1.0f, 1.0f});
  float k = std::min(AccessSettings::UiScale(), MaxScale);
  if (Place) k = Place(k);
  if (FitScreen) {
    // What the children show, as they stand at 100%, and the group itself when it is drawn (a
    // panel).
    Engine::UiRect content;
    bool any = false;
    if (Object().GetComponent<Engine::UiGraphic>()) {
      content = rect->LayoutRect();
      any = true;
    }
    // Direct children only, whether active or not; deeper descendants are not measured.
    const Engine::Transform& self = Object().GetTransform();
    for (int i = 0; i < self.ChildCount(); ++i) {
      const Engine::SceneObject& child = self.Child(i)->Object();
      const auto* childRect = child.GetComponent<Engine::RectTransform>();
      if (!childRect) continue;
      const Engine::UiRect r = childRect->LayoutRect();
      if (!any) {
        content = r;
        any = true;
        continue;
      }
      const float x0 = std::min(content.x, r.x);
      const float y0 = std::min(content.y, r.y);
      content = {x0, y0, std::max(content.x + content.width, r.x + r.width) - x0,
                 std::max(content.y + content.height, r.y + r.height) - y0};
    }
    // The local origin is the point that stays fixed as the group scales.
    if (any) k = std::min(k, FitInScreen(k, content, rect->LocalToLayout({0.0f, 0.0f})));
  }
  // MinScale comes last and wins over the fit, so content may still pass the margin.
  applied = std::max(MinScale, k);
  rect->SetScale({applied, applied});
}

}  // namespace Common::Access
