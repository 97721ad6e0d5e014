/*
 * Finds the element's rectangle and mixes the final colour, where any zero among the three alphas
 * makes the result fully transparent.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* UiGraphic::Rect() const {
  return Object().GetComponent<RectTransform>();
}

Color UiGraphic::DrawColor(float groupAlpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

}  // namespace Engine
