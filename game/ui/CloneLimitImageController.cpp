/*
 * Puts a picture on the icon's image and switches the image off when there is no picture to show.
 */
#include "game/ui/CloneLimitImageController.h"

#include "engine/ui/UiImage.h"

namespace Game::UI {

void CloneLimitImageController::SetSprite(const Engine::Sprite* sprite) {
  image->SetSprite(sprite);
  image->SetEnabled(sprite != nullptr);
}

}  // namespace Game::UI
