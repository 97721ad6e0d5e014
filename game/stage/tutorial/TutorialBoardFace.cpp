/*
 * Picks front or back sprite each frame from the picture's current rotation, so it follows a swing
 * without being told of it.
 */
#include "game/stage/tutorial/TutorialBoardFace.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Stage::Tutorial {

bool TutorialBoardFace::IsBackShown(float degrees) {
  // The remainder folds the angle into -180 to 180: 200 becomes -160 and counts as back, while 270
  // becomes -90 and still shows the front.
  const float turned = std::fabs(std::remainder(degrees, 360.0f));
  return turned > 90.0f;
}

void TutorialBoardFace::Update(float deltaTime) {
  (void)deltaTime;
  const bool showBack = back && IsBackShown(GetTransform().LocalRotation());
  picture->SetSprite(showBack ? back : front);
  picture->SetFlipX(showBack);
  picture->SetFlipY(showBack);
}

}  // namespace Game::Stage::Tutorial
