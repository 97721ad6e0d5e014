#include "scenes/editor/EditorScene.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "common/ButtonController.h"
#include "common/FocusFrame.h"
#include "common/MenuFocus.h"
#include "common/transition/SceneName.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInput.h"
#include "game/editor/CellPalette.h"
#include "game/editor/ShareCode.h"
#include "game/game_manager/CustomStage.h"
#include "scenes/shared/MenuScreen.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"
#include "scenes/title/TitleWidgets.h"
#include "screens/editor/EditorController.h"
#include "screens/editor/EditorCursor.h"
#include "screens/editor/EditorGrid.h"

namespace Scenes {

namespace {

using Editor::EditorController;
using Engine::SceneObject;
using Engine::Vector2;

constexpr Vector2 TOP{0.5f, 1.0f};
constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr int GROUND_ROWS = 1;
// Editor buttons neither lock nor are locked: every one of them may be pressed again at once.
constexpr std::int32_t UNLOCKED_ID = -20;

constexpr float BAR_Y = -130.0f;
constexpr Vector2 BACK_SIZE{170.0f, 170.0f};
constexpr float NAME_Y = -120.0f;
constexpr Vector2 NAME_SIZE{560.0f, 110.0f};
constexpr float GRID_Y = -625.0f;
constexpr Vector2 GRID_SIZE{1000.0f, 650.0f};
constexpr float PALETTE_Y = -1064.0f;
constexpr float PALETTE_WIDTH = 1040.0f;
constexpr float PALETTE_GAP = 12.0f;
constexpr std::size_t SINGLE_ROW_KINDS = 5;
constexpr float PALETTE_HEIGHT = 150.0f;
constexpr float PALETTE_LINE_HEIGHT = 100.0f;
constexpr float SIZE_Y = -1235.0f;
constexpr Vector2 STEP_SIZE{88.0f, 110.0f};
// From the middle of a stepper's value to the middle of its buttons.
constexpr float STEP_REACH = 118.0f;
constexpr float GROUP_STEP = 355.0f;
constexpr float EDIT_Y = -1370.0f;
constexpr Vector2 EDIT_SIZE{240.0f, 115.0f};
constexpr float PANEL_Y = -1560.0f;
constexpr Vector2 PANEL_SIZE{1020.0f, 230.0f};
constexpr float BOTTOM_Y = -1780.0f;
constexpr Vector2 BOTTOM_SIZE{320.0f, 150.0f};
constexpr float PIXEL = 6.0f;

Common::ButtonController& TextButton(SceneObject& parent, const std::string& name,
                                     const std::string& label, float labelSize, Vector2 position,
                                     Vector2 size, const char* action,
                                     const char* base = "button") {
  TitleWidgets::ButtonLook look;
  look.base = base;
  look.pressed = base == std::string("button") ? "button_pressed" : "button_green_pressed";
  look.label = label;
  look.labelSize = labelSize;
  look.pressOffset = 8.0f;
  return TitleWidgets::Button(parent, name, look, TOP, position, size, UNLOCKED_ID, action);
}

Engine::UiText& Label(SceneObject& parent, const std::string& name, const std::string& text,
                      float size, Vector2 anchor, Vector2 position, Vector2 box,
                      Engine::Color color = Common::UiPalette::INK) {
  SceneObject& object = parent.CreateChild(name);
  UiLayout::Element(object, anchor, position, box);
  return text.empty() ? UiKit::Text(object, text, size, color)
                      : UiKit::Label(object, text, size, color);
}

Engine::UiTextInput& Field(SceneObject& parent, const std::string& name, Vector2 anchor,
                           Vector2 position, Vector2 size, const std::string& placeholder,
                           int limit) {
  SceneObject& field = parent.CreateChild(name);
  UiLayout::Element(field, anchor, position, size);
  UiKit::Image(field, "white").SetColor(Common::UiPalette::CREAM);
  auto& input = field.AddComponent<Engine::UiTextInput>();
  input.CharacterLimit = limit;
  SceneObject& shown = field.CreateChild("Text");
  UiLayout::Stretch(shown);
  input.TextDisplay = &UiKit::Text(shown, "", 52.0f);
  SceneObject& hint = field.CreateChild("Placeholder");
  UiLayout::Stretch(hint);
  input.Placeholder = &UiKit::Text(hint, placeholder, 46.0f,
                                   Common::UiPalette::Faded(Common::UiPalette::INK, 0.4f));
  return input;
}

// The palette: one row of tall buttons for a few kinds, two rows of wide ones for more.
void BuildPalette(SceneObject& canvas, EditorController& editor,
                  std::vector<std::vector<Engine::Ref<SceneObject>>>& rows) {
  const auto kinds = Game::Editor::CellPalette::Kinds();
  const std::size_t lines = kinds.size() > SINGLE_ROW_KINDS ? 2 : 1;
  const std::size_t perLine = (kinds.size() + lines - 1) / lines;
  const float step = PALETTE_WIDTH / static_cast<float>(perLine);
  const float height = lines == 1 ? PALETTE_HEIGHT : PALETTE_LINE_HEIGHT;
  const Vector2 size{step - PALETTE_GAP, height};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const auto& kind = kinds[i];
    const std::size_t line = i / perLine;
    const std::size_t inLine = std::min(perLine, kinds.size() - line * perLine);
    if (i % perLine == 0) rows.emplace_back();
    const float x =
        step * (static_cast<float>(i % perLine) - static_cast<float>(inLine - 1) * 0.5f);
    const float y = PALETTE_Y - (static_cast<float>(line) - static_cast<float>(lines - 1) * 0.5f) *
                                    (height + PALETTE_GAP);
    TitleWidgets::ButtonLook look;
    look.icon = kind.Sprite.empty() ? nullptr : kind.Sprite.data();
    look.iconSize = std::min(64.0f, height * 0.55f);
    // The kinds' names are the catalogue's where it has them ("cell.WALL"), the table's otherwise.
    const std::string key = "cell." + std::string(kind.Label);
    const Engine::MessageCatalogue* english =
        Engine::Localization::Catalogue(Engine::Localization::FALLBACK);
    look.label = english && english->Find(key) ? key : std::string(kind.Label);
    // The longest names in the smallest type that still reads: with lines of five buttons, a
    // label of nine letters or more needs the smallest.
    look.labelSize = kind.Label.size() > 8 ? 21.0f : kind.Label.size() > 6 ? 24.0f : 30.0f;
    look.pressOffset = 8.0f;
    auto& button = TitleWidgets::Button(canvas, "Cell" + std::to_string(i + 1), look, TOP, {x, y},
                                        size, UNLOCKED_ID, nullptr);
    button.action = "cell " + std::to_string(i + 1);
    SceneObject& mark = button.Object().CreateChild("Chosen");
    UiLayout::Element(mark, {1.0f, 1.0f}, {-14.0f, -14.0f}, {44.0f, 44.0f});
    UiKit::Image(mark, "clear_check").RaycastTarget = false;
    editor.paletteMarks.push_back(&mark);
    const int index = static_cast<int>(i);
    button.onClick.push_back([&editor, index] { editor.PickKind(index); });
    rows.back().push_back(&button.Object());
  }
}

// "-" value "+" for one of the size, the height and the clone limit.
Engine::UiText& Stepper(SceneObject& canvas, const std::string& name, float x, const char* less,
                        const char* more, const std::function<void()>& down,
                        const std::function<void()>& up,
                        std::vector<Engine::Ref<SceneObject>>& row) {
  auto& minus =
      TextButton(canvas, name + "Less", "-", 72.0f, {x - STEP_REACH, SIZE_Y}, STEP_SIZE, less);
  minus.onClick.push_back(down);
  auto& plus =
      TextButton(canvas, name + "More", "+", 72.0f, {x + STEP_REACH, SIZE_Y}, STEP_SIZE, more);
  plus.onClick.push_back(up);
  row.push_back(&minus.Object());
  row.push_back(&plus.Object());
  return Label(canvas, name, "", 34.0f, TOP, {x, SIZE_Y}, {150.0f, 100.0f});
}

void BuildCodeWindow(SceneObject& canvas, EditorController& editor) {
  SceneObject& window = canvas.CreateChild("CodeWindow");
  UiLayout::Stretch(window);
  UiKit::Image(window, "dim").FillsWindow = true;
  SceneObject& panel = window.CreateChild("Panel");
  UiLayout::Element(panel, CENTRE, {0.0f, 0.0f}, {940.0f, 1000.0f});
  UiKit::Image(panel, "panel", PIXEL);
  Label(panel, "Title", "editor.share_title", 64.0f, TOP, {0.0f, -100.0f}, {860.0f, 90.0f});
  Label(panel, "CodeLabel", "editor.its_code", 40.0f, TOP, {0.0f, -190.0f}, {860.0f, 60.0f});
  editor.codeText = &Label(panel, "Code", "", 52.0f, TOP, {0.0f, -290.0f}, {860.0f, 140.0f});
  Engine::TextStyle style = editor.codeText->GetStyle();
  style.Wrap = true;
  editor.codeText->SetStyle(style);
  auto& copy = TextButton(panel, "CopyButton", "editor.copy", 56.0f, {0.0f, -440.0f},
                          {560.0f, 130.0f}, Scenes::EditorScene::COPY_LINK_ACTION);
  copy.onClick.push_back([&editor] { editor.CopyLink(); });
  editor.copyButton = &copy.Object();
  Label(panel, "PasteLabel", "editor.or_paste", 40.0f, TOP, {0.0f, -560.0f}, {860.0f, 60.0f});
  editor.codeField = &Field(panel, "CodeField", TOP, {-110.0f, -650.0f}, {600.0f, 110.0f},
                            Engine::Localization::Text("editor.type_here"), static_cast<int>(96));
  auto& paste = TextButton(panel, "PasteButton", "editor.paste", 44.0f, {310.0f, -650.0f},
                           {200.0f, 110.0f}, Scenes::EditorScene::PASTE_ACTION);
  paste.onClick.push_back([&editor] { editor.PasteCode(); });
  editor.pasteButton = &paste.Object();
  editor.codeMessageText =
      &Label(panel, "CodeMessage", "", 32.0f, TOP, {0.0f, -735.0f}, {860.0f, 50.0f},
             Common::UiPalette::Faded(Common::UiPalette::INK, 0.75f));
  auto& open = TextButton(panel, "OpenButton", "editor.open", 56.0f, {-200.0f, -820.0f},
                          {340.0f, 130.0f}, Scenes::EditorScene::OPEN_CODE_ACTION, "button_green");
  open.onClick.push_back([&editor] { editor.OpenTypedCode(); });
  auto& close = TextButton(panel, "CloseButton", "title.close", 56.0f, {200.0f, -820.0f},
                           {340.0f, 130.0f}, Scenes::EditorScene::CLOSE_ACTION);
  close.onClick.push_back([&editor] { editor.CloseCodeWindow(); });
  auto& focus = Common::MenuFocus::Create(window, "CodeFocus");
  focus.Add(open.Object());
  focus.Add(paste.Object());
  focus.Add(copy.Object());
  focus.Add(close.Object());
  editor.codeWindow = &window;
}

}  // namespace

void EditorScene::Build(Engine::World& world) {
  SceneObject& canvas = MenuScreen::Begin(world, "EditorCanvas", GROUND_ROWS, false);
  auto& editor = canvas.AddComponent<EditorController>();
  EditorController* controller = &editor;
  std::vector<std::vector<Engine::Ref<SceneObject>>> rows;

  TitleWidgets::ButtonLook backLook;
  backLook.icon = "icon_back";
  backLook.iconSize = 96.0f;
  auto& back = TitleWidgets::Button(canvas, "BackButton", backLook, {0.0f, 1.0f}, {130.0f, BAR_Y},
                                    BACK_SIZE, UNLOCKED_ID, BACK_ACTION);
  back.onClick.push_back([controller] { controller->Back(); });
  Label(canvas, "Caption", "editor.name", 44.0f, TOP, {-200.0f, NAME_Y}, {160.0f, 100.0f});
  editor.nameField = &Field(canvas, "NameField", TOP, {170.0f, NAME_Y}, NAME_SIZE,
                            Engine::Localization::Text("editor.stage_name"), static_cast<int>(24));

  SceneObject& gridObject = canvas.CreateChild("Grid");
  UiLayout::Element(gridObject, TOP, {0.0f, GRID_Y}, GRID_SIZE);
  // Clear but hit: the whole area takes the strokes, also where there is no cell.
  UiKit::Image(gridObject, "white").SetAlpha(0.0f);
  auto& grid = gridObject.AddComponent<Editor::EditorGrid>();
  grid.onStrokeMove = [controller](int c, int r) { controller->ContinueStroke(c, r); };
  grid.onStrokeEnd = [controller] { controller->EndStroke(); };
  editor.grid = &grid;

  BuildPalette(canvas, editor, rows);

  rows.emplace_back();
  auto& sizeRow = rows.back();
  editor.widthText = &Stepper(
      canvas, "Width", -GROUP_STEP, NARROWER_ACTION, WIDER_ACTION,
      [controller] {
        const auto& d = EditorController::Draft();
        controller->Resize(d.Columns() - 1, d.Rows());
      },
      [controller] {
        const auto& d = EditorController::Draft();
        controller->Resize(d.Columns() + 1, d.Rows());
      },
      sizeRow);
  editor.heightText = &Stepper(
      canvas, "Height", 0.0f, LOWER_ACTION, TALLER_ACTION,
      [controller] {
        const auto& d = EditorController::Draft();
        controller->Resize(d.Columns(), d.Rows() - 1);
      },
      [controller] {
        const auto& d = EditorController::Draft();
        controller->Resize(d.Columns(), d.Rows() + 1);
      },
      sizeRow);
  editor.clonesText = &Stepper(
      canvas, "Clones", GROUP_STEP, FEWER_CLONES_ACTION, MORE_CLONES_ACTION,
      [controller] { controller->ChangeCloneLimit(-1); },
      [controller] { controller->ChangeCloneLimit(1); }, sizeRow);

  rows.emplace_back();
  const struct {
    const char* name;
    const char* label;
    const char* action;
    void (EditorController::*call)();
  } EDITS[] = {{"UndoButton", "editor.undo", UNDO_ACTION, &EditorController::Undo},
               {"RedoButton", "editor.redo", REDO_ACTION, &EditorController::Redo},
               {"ClearButton", "editor.clear", CLEAR_ACTION, &EditorController::Clear},
               {"CodeButton", "editor.code", CODE_ACTION, &EditorController::OpenCodeWindow}};
  float x = -390.0f;
  for (const auto& edit : EDITS) {
    auto& button =
        TextButton(canvas, edit.name, edit.label, 52.0f, {x, EDIT_Y}, EDIT_SIZE, edit.action);
    const auto call = edit.call;
    button.onClick.push_back([controller, call] { (controller->*call)(); });
    rows.back().push_back(&button.Object());
    x += 260.0f;
  }

  SceneObject& panel = canvas.CreateChild("Panel");
  UiLayout::Element(panel, TOP, {0.0f, PANEL_Y}, PANEL_SIZE);
  UiKit::Image(panel, "panel", PIXEL);
  editor.verdictText = &Label(panel, "Verdict", "", 46.0f, TOP, {0.0f, -45.0f}, {980.0f, 60.0f});
  editor.figuresText = &Label(panel, "Figures", "", 36.0f, TOP, {0.0f, -120.0f}, {980.0f, 90.0f});
  editor.messageText = &Label(panel, "Message", "", 32.0f, TOP, {0.0f, -195.0f}, {980.0f, 50.0f},
                              Common::UiPalette::Faded(Common::UiPalette::INK, 0.75f));

  rows.emplace_back();
  const struct {
    const char* name;
    const char* label;
    const char* action;
    const char* base;
    void (EditorController::*call)();
  } BOTTOM[] = {{"PlayButton", "editor.play", PLAY_ACTION, "button_green", &EditorController::Play},
                {"SolutionButton", "editor.solution", SOLUTION_ACTION, "button",
                 &EditorController::ToggleSolution},
                {"SaveButton", "editor.save", SAVE_ACTION, "button", &EditorController::Save}};
  x = -345.0f;
  for (const auto& entry : BOTTOM) {
    auto& button = TextButton(canvas, entry.name, entry.label, 60.0f, {x, BOTTOM_Y}, BOTTOM_SIZE,
                              entry.action, entry.base);
    const auto call = entry.call;
    button.onClick.push_back([controller, call] { (controller->*call)(); });
    rows.back().push_back(&button.Object());
    x += 345.0f;
  }
  SceneObject& home = canvas.CreateChild("CursorHome");
  UiLayout::Stretch(home);
  auto& cursor = home.AddComponent<Editor::EditorCursor>();
  cursor.grid = &grid;
  cursor.buttonRows = std::move(rows);
  cursor.home = &home;
  cursor.frame = &Common::FocusFrame::Create(home, "EditorCursor");
  editor.cursor = &cursor;
  Editor::EditorCursor* keys = &cursor;
  // A touch paints where it is: the keyboard's frame steps aside until a key moves it.
  grid.onStrokeBegin = [controller, keys](int c, int r) {
    keys->StepAside();
    controller->BeginStroke(c, r);
  };
  BuildCodeWindow(canvas, editor);
}

const char* EditorScene::OpenCode(const std::string& code) {
  const auto decoded = Game::Editor::ShareCode::Decode(code);
  if (const auto* error = std::get_if<std::string>(&decoded)) {
    EditorController::Tell(Engine::Localization::Text("editor.cannot_open", {{"reason", *error}}));
    return NAME;
  }
  const auto& draft = std::get<Game::Editor::StageDraft>(decoded);
  EditorController::Load(draft, "");
  const std::optional<Game::Stage::StageData> data = draft.ToStageData();
  if (!data) return NAME;
  Game::GameManager::CustomStage::Begin({*data, "", Common::Transition::SceneName::Editor});
  return "Game";
}

void EditorScene::Register(Engine::SceneManager& scenes) {
  scenes.RegisterScene(NAME, Build);
}

}  // namespace Scenes
