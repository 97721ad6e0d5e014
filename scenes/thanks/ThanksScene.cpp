/*
 * Builds the ending screen as one canvas and leaves its running to components. Build creates the
 * widgets back to front: captions and empty total texts, then the character stacks, the confetti
 * and last the title button with the world line. The stacks go to a HopParade and the paper bits
 * to a Confetti component, while ThanksUIController receives pointers to the empty texts and the
 * stage data. That wiring comes last because it needs the finished widgets. Register stores Build
 * as the scene's builder, so nothing is created until the scene is built.
 */
#include "scenes/thanks/ThanksScene.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/MenuFocus.h"
#include "common/UiPalette.h"
#include "common/access/AccessSettings.h"
#include "common/save/SaveManager.h"
#include "engine/core/AsciiLower.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/player/skin/SkinData.h"
#include "game/player/skin/SkinDataHolder.h"
#include "game/stage/GameSession.h"
#include "game/stage/StageDataHolder.h"
#include "scenes/shared/GameSceneOptions.h"
#include "scenes/shared/MenuScreen.h"
#include "scenes/shared/SkinCatalogue.h"
#include "scenes/shared/StageCatalogue.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"
#include "scenes/title/TitleBackdrop.h"
#include "scenes/title/TitleWidgets.h"
#include "screens/thanks/Confetti.h"
#include "screens/thanks/HopParade.h"
#include "screens/thanks/ThanksUIController.h"
#include "utilities/SpriteAnimator.h"

namespace Scenes {

namespace {

using Engine::SceneObject;
using Engine::Vector2;

// Passed both to MenuScreen::Begin and, in BuildStacks, to GroundTop, so the menu's ground and the
// characters' feet go by one number. Two rows put the top of the ground at 320 layout units.
constexpr int GROUND_ROWS = 2;
// Anchors on the middle of the top and bottom edges: heights under TOP are negative and count
// downwards, heights over BOTTOM are positive and count upwards.
constexpr Vector2 TOP{0.5f, 1.0f};
constexpr Vector2 BOTTOM{0.5f, 0.0f};
// The world just completed, over the caption.
constexpr float WORLD_Y = -170.0f;
constexpr float CAPTION_Y = -300.0f;
constexpr float SUBCAPTION_Y = -440.0f;
// The totals: the stars, the moves, the pars.
constexpr float STARS_Y = -560.0f;
constexpr float TOTAL_Y = -660.0f;
constexpr float PAR_Y = -745.0f;
// Clear of the highest hop of the stacks under it.
constexpr float TITLE_Y = -910.0f;
constexpr int CONFETTI_BITS = 48;
constexpr float CONFETTI_SIZE = 24.0f;
// The palette's cheerful colours for the paper bits.
constexpr Engine::Color CONFETTI_COLOURS[] = {{1.0f, 0.804f, 0.459f, 1.0f},
                                              {0.937f, 0.490f, 0.341f, 1.0f},
                                              {0.655f, 0.941f, 0.439f, 1.0f},
                                              {0.255f, 0.651f, 0.965f, 1.0f},
                                              {1.0f, 0.620f, 0.690f, 1.0f}};
constexpr Vector2 TITLE_SIZE{560.0f, 160.0f};
// The title button leaves the screen: no repeat lock needed.
constexpr std::int32_t UNLOCKED_ID = -10;
// One character is one cell of the game screen's home view: 1920 / 12 layout units.
constexpr float CELL = 160.0f;
constexpr float STACK_GAP = 80.0f;
constexpr float FRAME_INTERVAL = 0.25f;

// A character of `skin` in the `role` look ("owner" or "clone"), cycling its idle frames.
Engine::RectTransform* Character(SceneObject& parent, const std::string& skin, const char* role,
                                 Vector2 position) {
  // The sprite lookup joins skin and role into one name, so `skin` has to arrive in the lower case
  // BuildStacks gives it.
  std::vector<const Engine::Sprite*> frames =
      Engine::SpriteLibrary::Frames(skin + "_" + role + "_idle");
  // Without frames no child is created, and the caller must be ready for null; frames.front()
  // below relies on this check.
  if (frames.empty()) return nullptr;
  SceneObject& object = parent.CreateChild(skin + "_" + role);
  Engine::RectTransform& rect = UiLayout::Element(object, BOTTOM, position, {CELL, CELL});
  object.AddComponent<Engine::UiImage>(frames.front()).RaycastTarget = false;
  object.AddComponent<Utilities::SpriteAnimator>(frames, FRAME_INTERVAL);
  return &rect;
}

// Every skin side by side on the ground, each a stack of two clones on its owner; the stacks
// hop in turn.
void BuildStacks(SceneObject& canvas, const std::filesystem::path& assetDir) {
  auto& parade = canvas.AddComponent<Thanks::UI::HopParade>();
  const auto& skins = SkinCatalogue::Get(assetDir).SkinDataList;
  const float ground = TitleBackdrop::GroundTop(GROUND_ROWS);
  const float count = static_cast<float>(skins.size());
  for (std::size_t k = 0; k < skins.size(); ++k) {
    const std::string name = Engine::AsciiLower(skins[k].Name);
    // Centres the row on the screen: three skins stand at -240, 0 and 240, two at -120 and 120.
    const float x = (static_cast<float>(k) - (count - 1.0f) * 0.5f) * (CELL + STACK_GAP);
    std::vector<Engine::Ref<Engine::RectTransform>> stack;
    // Listed from the ground up, the owner first. Over ground at 320 the centres lie at 400, 560
    // and 720, so a full stack reaches 800. The height comes from the level and not from the
    // characters found, so a missing look leaves its cell empty and the others stay in place.
    for (int level = 0; level < 3; ++level)
      if (Engine::RectTransform* character =
              Character(canvas, name, level == 0 ? "owner" : "clone",
                        {x, ground + CELL * (0.5f + static_cast<float>(level))}))
        stack.emplace_back(character);
    parade.AddStack(std::move(stack));
  }
}

// Paper bits over everything but the button, falling for as long as the screen shows.
void BuildConfetti(SceneObject& canvas) {
  SceneObject& layer = canvas.CreateChild("Confetti");
  UiLayout::Stretch(layer);
  auto& confetti = layer.AddComponent<Thanks::UI::Confetti>();
  // Shapes alternate between 24 x 24 and 24 x 14.4 while the five colours go round, so each colour
  // turns up in both shapes and the mix repeats after ten bits.
  for (int i = 0; i < CONFETTI_BITS; ++i) {
    SceneObject& bit = layer.CreateChild("Bit");
    Engine::RectTransform& rect =
        UiLayout::Element(bit, {0.0f, 0.0f}, {0.0f, 0.0f},
                          {CONFETTI_SIZE, CONFETTI_SIZE * (i % 2 == 0 ? 1.0f : 0.6f)});
    auto& image = UiKit::Image(bit, "white");
    // The layer covers the canvas, so the bits must not catch presses meant for what lies under
    // them.
    image.RaycastTarget = false;
    image.SetColor(CONFETTI_COLOURS[static_cast<std::size_t>(i) % std::size(CONFETTI_COLOURS)]);
    confetti.Add(rect);
  }
}

}  // namespace

void ThanksScene::Build(Engine::World& world, const GameSceneOptions& options) {
  SceneObject& canvas = MenuScreen::Begin(world, "ThanksCanvas", GROUND_ROWS, false);

  SceneObject& caption = canvas.CreateChild("Caption");
  UiLayout::Element(caption, TOP, {0.0f, CAPTION_Y}, {1000.0f, 200.0f});
  UiKit::Label(caption, "thanks.caption", 150.0f);
  SceneObject& subcaption = canvas.CreateChild("Subcaption");
  UiLayout::Element(subcaption, TOP, {0.0f, SUBCAPTION_Y}, {1000.0f, 140.0f});
  UiKit::Label(subcaption, "thanks.subcaption", 96.0f);
  SceneObject& stars = canvas.CreateChild("StarsText");
  // Text and star share one line: the text's box is moved 40 to the right and the star stands at
  // -190, left of the middle.
  UiLayout::Element(stars, TOP, {40.0f, STARS_Y}, {600.0f, 120.0f});
  Engine::UiText& starsText = UiKit::Text(stars, "", 88.0f);
  SceneObject& star = canvas.CreateChild("Star");
  UiLayout::Element(star, TOP, {-190.0f, STARS_Y}, {100.0f, 100.0f});
  Engine::UiImage& starImage = UiKit::Image(star, "icon_star_light");
  starImage.SetColor(Common::UiPalette::BUTTER);
  starImage.RaycastTarget = false;
  SceneObject& total = canvas.CreateChild("TotalText");
  UiLayout::Element(total, TOP, {0.0f, TOTAL_Y}, {1000.0f, 110.0f});
  Engine::UiText& totalText = UiKit::Text(total, "", 72.0f);
  SceneObject& par = canvas.CreateChild("ParText");
  UiLayout::Element(par, TOP, {0.0f, PAR_Y}, {1000.0f, 100.0f});
  Engine::UiText& parText = UiKit::Text(par, "", 60.0f);

  // Built before the confetti, so that the bits fall in front of the characters.
  BuildStacks(canvas, options.AssetDir);
  // Falling confetti is left out with reduced motion.
  if (!Common::Access::AccessSettings::ReducedMotion()) BuildConfetti(canvas);

  // Button and world line are created after the confetti, which keeps them in front of the falling
  // bits.
  TitleWidgets::ButtonLook titleLook;
  titleLook.icon = "icon_home";
  titleLook.iconSize = 96.0f;
  titleLook.label = "thanks.title";
  titleLook.labelSize = 80.0f;
  auto& title = TitleWidgets::Button(canvas, "TitleButton", titleLook, TOP, {0.0f, TITLE_Y},
                                     TITLE_SIZE, UNLOCKED_ID, TITLE_ACTION);

  SceneObject& worldLine = canvas.CreateChild("WorldText");
  UiLayout::Element(worldLine, TOP, {0.0f, WORLD_Y}, {1000.0f, 100.0f});
  Engine::UiText& worldText = UiKit::Text(worldLine, "", 64.0f);

  auto& thanks = canvas.AddComponent<Thanks::UI::ThanksUIController>();
  thanks.totalText = &totalText;
  thanks.starsText = &starsText;
  thanks.parText = &parText;
  thanks.worldText = &worldText;
  // With no stage catalogue both fields keep the controller's own defaults. The holder is
  // borrowed, not copied, so it has to outlive its use by the controller.
  if (const Game::Stage::StageDataHolder* holder = StageCatalogue::Get(options)) {
    thanks.stageCount = static_cast<std::int32_t>(holder->StageDataList.size());
    thanks.holder = holder;
  }
  // The click handler captures this pointer by value; capturing the local reference `thanks` by
  // reference would tie the handler to a scope that ends with Build.
  Thanks::UI::ThanksUIController* controller = &thanks;
  title.onClick.push_back([controller] { controller->OnTitleButton(); });
  // Enter, Space or South press the one button; Escape leaves by it too.
  auto& focus = Common::MenuFocus::Create(canvas, "ThanksFocus");
  focus.Add(title.Object());
  focus.SetCancel(title.Object());
}

void ThanksScene::Register(Engine::SceneManager& scenes, const GameSceneOptions& options) {
  // The builder runs later, when the caller's options may be gone, hence the capture by value.
  scenes.RegisterScene(NAME, [options](Engine::World& world) { Build(world, options); });
}

}  // namespace Scenes
