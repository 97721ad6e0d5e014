/*
 * Sets up what a menu screen shares with the others, services first and backdrop next, so that the
 * caller only adds widgets to the canvas it gets back.
 */
#include "scenes/shared/MenuScreen.h"

#include "common/transition/TransitionManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "scenes/shared/ServiceObjects.h"
#include "scenes/shared/UiLayout.h"
#include "scenes/title/TitleBackdrop.h"

namespace Scenes {

Engine::SceneObject& MenuScreen::Begin(Engine::World& world, const std::string& canvasName,
                                       int groundRows, bool withStack) {
  ServiceObjects::Ensure();
  // Made anew on each call, unlike the services above, which Ensure skips once they exist.
  world.CreateObject("TransitionManager").AddComponent<Common::Transition::TransitionManager>();
  TitleBackdrop::Build(world, groundRows, withStack);

  Engine::SceneObject& canvas = world.CreateObject(canvasName);
  canvas.AddComponent<Engine::Canvas>();
  UiLayout::Stretch(canvas);
  return canvas;
}

}  // namespace Scenes
