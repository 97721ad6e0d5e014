/*
 * Supplies the builders for walls, one-way cells, crumbling floors and goals, and the sprite sets
 * used to dress them. Each template holds a lambda that fills in an empty root object; Terrain()
 * gathers the ground templates under their cell kinds, while Goal() stands apart. Within a
 * builder, children and renderers are made before the pointers to them are handed to a controller.
 * The goal is the most involved: its caption, the dark ring around it and the pop animation all
 * hang on one text object, so that they scale together.
 */
#include "scenes/game/StageTemplates.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/LocalizedText.h"
#include "game/stage/block/CrumbleBlockController.h"
#include "game/stage/block/GoalController.h"
#include "game/stage/block/WallBlockController.h"
#include "utilities/SpriteAnimator.h"

namespace Scenes {

namespace {

using Engine::SceneObject;
using Engine::SpriteRenderer;

constexpr const char* WALL_INNER = "wall_inner_0";
constexpr const char* WALL_TOPS[] = {"wall_top_0", "wall_top_1", "wall_top_2", "wall_top_3",
                                     "wall_top_4"};
constexpr const char* GOAL_SPRITE = "goal";
constexpr float GOAL_TWINKLE_INTERVAL = 1.0f / 6.0f;
constexpr const char* GOAL_CAPTION = "goal.caption";
constexpr float GOAL_CAPTION_Y = 0.85f;
// The largest size the caption takes; the fitting step in Goal() only ever shrinks it.
constexpr float GOAL_CAPTION_SIZE = 0.7f;
// World units: about the width "GOAL" takes at GOAL_CAPTION_SIZE.
constexpr float GOAL_CAPTION_MAX_WIDTH = 1.5f;
// Dark copies a font pixel away on every side ring the caption, so that every pixel of its
// letters stands on dark, over pale sky, grass or a cloud alike (a drop shadow alone left the
// letters' upper edges on the sky, where orange hardly shows).
constexpr float GOAL_CAPTION_FONT_PIXELS = 16.0f;
// Offsets in font pixels, one for each ring copy. Goal() makes the copies in this order and later
// places copy i by entry i.
constexpr Engine::Vector2 GOAL_CAPTION_RING[] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                                 {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
constexpr Engine::Color GOAL_CAPTION_COLOR{1.0f, 0.62f, 0.18f, 1.0f};
constexpr Engine::Color GOAL_CAPTION_RING_COLOR{0.2f, 0.14f, 0.17f, 0.85f};

// The caption's pop: one scale per frame, played once, holding the last.
constexpr float GOAL_POP_SCALES[] = {0.3f, 0.8f, 1.25f, 1.1f, 0.95f, 1.0f};
// The number after the slash is an index into GOAL_POP_SCALES, so the frame list and that array
// must change together. Six frames at 15 per second make a pop of 0.4 seconds.
constexpr const char* GOAL_TEXT_CONTROLLER = R"(default = "pop"

[states.pop]
frames = ["pop/0", "pop/1", "pop/2", "pop/3", "pop/4", "pop/5"]
fps = 15
loop = false
)";

SpriteRenderer& AddSprite(SceneObject& object, const char* name, int sortOrder) {
  auto& renderer = object.AddComponent<SpriteRenderer>(Engine::SpriteLibrary::Find(name));
  renderer.SetSortOrder(sortOrder);
  return renderer;
}

SpriteRenderer* AddShadow(SceneObject& wall, const char* childName, const char* sprite) {
  return &AddSprite(wall.CreateChild(childName), sprite, StageTemplates::SHADOW_SORT);
}

// Parsed on the first call and then shared by every goal. A failed load is logged once and leaves
// a null controller for the rest of the process, since the static is never filled again.
std::shared_ptr<const Engine::AnimatorController> GoalTextController() {
  static std::shared_ptr<const Engine::AnimatorController> controller = [] {
    Engine::AssetError error;
    auto loaded =
        Engine::AnimatorControllerLoader::LoadText(GOAL_TEXT_CONTROLLER, "goal_text", error, false);
    if (!loaded) Engine::Log::Error("goal text animation: " + error.Message());
    return std::shared_ptr<const Engine::AnimatorController>(std::move(loaded));
  }();
  return controller;
}

}  // namespace

// The order is fixed: top, middle, bottom.
std::array<const Engine::Sprite*, 3> StageTemplates::GoalColumnSprites() {
  return {Engine::SpriteLibrary::Find("goal_column_top"),
          Engine::SpriteLibrary::Find("goal_column_middle"),
          Engine::SpriteLibrary::Find("goal_column_bottom")};
}

// Names without a sprite are dropped, so the list may be shorter than WALL_TOPS, or empty; callers
// can't rely on five entries or on fixed positions.
std::vector<const Engine::Sprite*> StageTemplates::WallTopSprites() {
  std::vector<const Engine::Sprite*> sprites;
  for (const char* name : WALL_TOPS)
    if (const Engine::Sprite* sprite = Engine::SpriteLibrary::Find(name)) sprites.push_back(sprite);
  return sprites;
}

Engine::Template StageTemplates::Wall() {
  return {"Wall", [](SceneObject& root) {
            AddSprite(root, WALL_INNER, WALL_SORT);
            auto& wall = root.AddComponent<Game::Stage::Block::WallBlockController>();
            wall.bottomShadow = AddShadow(root, "BottomShadow", "wall_shadow_bottom");
            wall.rightShadow = AddShadow(root, "RightShadow", "wall_shadow_right");
            wall.bothShadow = AddShadow(root, "BothShadow", "wall_shadow_both");
            wall.lineShadow = AddShadow(root, "LineShadow", "wall_shadow_line");
          }};
}

// The lambda keeps the pointer and not a copy of the name, so `sprite` must outlive the template.
// The string literals passed by Terrain() do.
Engine::Template StageTemplates::OneWay(const char* sprite) {
  return {"OneWay", [sprite](SceneObject& root) {
            AddSprite(root, sprite, WALL_SORT);
            root.AddComponent<Game::Stage::Block::WallBlockController>();
          }};
}

Engine::Template StageTemplates::Crumble() {
  return {"Crumble", [](SceneObject& root) {
            AddSprite(root, "crumbling_floor", WALL_SORT);
            root.AddComponent<Game::Stage::Block::CrumbleBlockController>().fragment =
                Engine::SpriteLibrary::Find("crumble_fragment");
          }};
}

std::map<Game::Rules::CellKind, Engine::Template> StageTemplates::Terrain() {
  using Game::Rules::CellKind;
  return {
      {CellKind::Wall, Wall()},
      {CellKind::OneWayLeft, OneWay("one_way_left")},
      {CellKind::OneWayRight, OneWay("one_way_right")},
      {CellKind::Crumble, Crumble()},
      {CellKind::CloneGate, OneWay("clone_gate")},
  };
}

Engine::Template StageTemplates::Goal() {
  return {
      "Goal", [](SceneObject& root) {
        SceneObject& sprite =
            root.CreateChild(Game::Stage::Block::GoalController::SPRITE_CHILD_NAME);
        AddSprite(sprite, GOAL_SPRITE, GOAL_SORT);
        const auto frames = Engine::SpriteLibrary::Frames(GOAL_SPRITE);
        // Without frames the goal keeps the still sprite set above.
        if (!frames.empty())
          sprite.AddComponent<Utilities::SpriteAnimator>(frames, GOAL_TWINKLE_INTERVAL);

        SceneObject& text = root.CreateChild("GoalText");
        text.GetTransform().SetLocalPosition({0.0f, GOAL_CAPTION_Y, 0.0f});
        auto& caption = text.AddComponent<Engine::TextRenderer>();
        Engine::LocalizedText::Of(text).Set(GOAL_CAPTION);
        caption.SetSize(GOAL_CAPTION_SIZE);
        caption.SetColor(GOAL_CAPTION_COLOR);
        caption.SetSortOrder(GOAL_TEXT_SORT);
        std::vector<Engine::Ref<Engine::TextRenderer>> ring;
        for (std::size_t i = 0; i < std::size(GOAL_CAPTION_RING); ++i) {
          // The copies are children of the caption, so the pop's scale on the parent carries them
          // along and their offsets stay in proportion to the letters.
          SceneObject& shadow = text.CreateChild("GoalTextShadow");
          auto& shade = shadow.AddComponent<Engine::TextRenderer>();
          // The same key as the caption's, so the ring spells the same word in every language.
          Engine::LocalizedText::Of(shadow).Set(GOAL_CAPTION);
          shade.SetColor(GOAL_CAPTION_RING_COLOR);
          // One below the caption, so the letters cover the ring, yet still above the characters.
          shade.SetSortOrder(GOAL_TEXT_SORT - 1);
          ring.push_back(&shade);
        }
        // A longer word (another language's) is set smaller, so it never runs past the edge
        // cells of the stage; the ring keeps to one of its font pixels.
        Engine::Ref<Engine::TextRenderer> captionRef = &caption;
        // Text width grows in proportion to size, so one measurement at size 1 is enough. A word 2
        // units wide takes 1.4 at size 0.7 and keeps it; one 3 units wide would take 2.1, so its
        // size becomes 1.5 / 3 = 0.5 and the ring step 0.5 / 16 = 0.03125. Without a default font
        // the full size stays. The captures are by value because the subscription below calls this
        // after the builder has returned.
        const auto fit = [captionRef, ring] {
          if (!captionRef.alive()) return;
          float size = GOAL_CAPTION_SIZE;
          if (Engine::Font* font = Engine::Font::Default()) {
            const float width =
                Engine::TextLayout::MeasureWidth(*font, captionRef->GetText(), 1.0f);
            // The division can't meet a zero width: an empty text fails the comparison first.
            if (width * size > GOAL_CAPTION_MAX_WIDTH) size = GOAL_CAPTION_MAX_WIDTH / width;
          }
          captionRef->SetSize(size);
          const float step = size / GOAL_CAPTION_FONT_PIXELS;
          for (std::size_t i = 0; i < ring.size(); ++i) {
            if (!ring[i].alive()) continue;
            ring[i]->SetSize(size);
            const Engine::Vector2 side = GOAL_CAPTION_RING[i];
            ring[i]->Object().GetTransform().SetLocalPosition({side.x * step, side.y * step, 0.0f});
          }
        };
        // Sets the first sizes and ring offsets, which nothing above has given the copies; the
        // subscription then repeats it whenever the text changes.
        fit();
        Engine::LocalizedText::Of(text)
            .Changed()
            .Subscribe([fit](Engine::Unit) { fit(); })
            .AddTo(text);
        auto& animator = text.AddComponent<Engine::Animator>(GoalTextController());
        Engine::Transform* textTransform = &text.GetTransform();
        // The animation's frames serve only as names here: the sprite is ignored and the name
        // picks a scale. "pop/2" gives index 2 and scale 1.25, and the last frame, "pop/5", leaves
        // the caption at 1. A name without a slash falls back to the first scale, 0.3.
        animator.SetFrameCallback([textTransform](const Engine::Sprite*, const std::string& frame) {
          const std::size_t slash = frame.find('/');
          const int index = slash == std::string::npos ? 0 : std::stoi(frame.substr(slash + 1));
          const float scale = GOAL_POP_SCALES[index];
          textTransform->SetLocalScale({scale, scale, 1.0f});
        });

        // Added last, since it needs the animator made above.
        auto& goal = root.AddComponent<Game::Stage::Block::GoalController>();
        goal.textAnimator = &animator;
      }};
}

}  // namespace Scenes
