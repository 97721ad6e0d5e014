/*
 * Builds the stage editor's screen and turns a share code into the name of the scene to open.
 * Build creates the controller first and then the widgets, whose callbacks call the controller and
 * whose changing texts are stored in it. The palette, size, edit and bottom buttons are also
 * collected row by row and handed to the cursor at the end. Strokes on the grid go to the
 * controller too, their start by way of the cursor. OpenCode needs none of these widgets and works
 * through the controller's static functions.
 */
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

// Positions with this anchor count from the middle of the parent's top edge, so y is negative
// going down and x is zero in the middle.
constexpr Vector2 TOP{0.5f, 1.0f};
constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr int GROUND_ROWS = 1;
// Editor buttons neither lock nor are locked: every one of them may be pressed again at once.
constexpr std::int32_t UNLOCKED_ID = -20;

// Rows from the top down, in layout units. Every text is at least MIN_TEXT (18 px on a 540 x 960
// phone, which shows the layout at half size); the grid keeps the most height that leaves, so the
// largest stage (nine cells wide, ten high with the clones' room) still gets cells of 66.
constexpr float MIN_TEXT = 36.0f;
constexpr float BAR_Y = -90.0f;
constexpr Vector2 BACK_SIZE{130.0f, 130.0f};
constexpr float NAME_Y = BAR_Y;
constexpr Vector2 NAME_SIZE{600.0f, 90.0f};
// The grid spans 665 around this centre, from -177 to -842, which leaves 10 units before the
// palette at -852. A taller grid means shifting the rows beneath it.
constexpr float GRID_Y = -509.5f;
constexpr Vector2 GRID_SIZE{1000.0f, 665.0f};
// The palette: rows of three, each kind's picture over its whole name.
constexpr float PALETTE_TOP = -852.0f;
constexpr float PALETTE_WIDTH = 1040.0f;
constexpr std::size_t PALETTE_COLUMNS = 3;
constexpr float PALETTE_GAP = 12.0f;
constexpr float PALETTE_ROW_GAP = 8.0f;
// Three rows take 3 * 116 + 2 * 8 = 364 units, from -852 to -1216, and the size row's buttons
// begin at -1226. A fourth row would reach down to -1340, so the layout has room for nine kinds.
constexpr float PALETTE_HEIGHT = 116.0f;
constexpr float PALETTE_ICON = 40.0f;
constexpr float SIZE_Y = -1272.0f;
constexpr Vector2 STEP_SIZE{80.0f, 92.0f};
constexpr float STEP_LABEL = 48.0f;
// From the middle of a stepper's value to the middle of its buttons.
constexpr float STEP_REACH = 125.0f;
// A stepper reaches 125 + 40 = 165 units to each side of its middle, so groups 355 apart leave 25
// between them.
constexpr float GROUP_STEP = 355.0f;
constexpr float EDIT_Y = -1375.0f;
constexpr Vector2 EDIT_SIZE{240.0f, 98.0f};
// Half of the panel's height of 290 on either side gives -1434 to -1724, between the edit row
// ending at -1424 and the bottom row starting at -1736.
constexpr float PANEL_Y = -1579.0f;
constexpr Vector2 PANEL_SIZE{1020.0f, 290.0f};
// Two-line texts in the panel sit a little closer than the font's own lines.
constexpr float PANEL_LINE_SPACING = 0.85f;
constexpr float BOTTOM_Y = -1806.0f;
constexpr Vector2 BOTTOM_SIZE{320.0f, 140.0f};
// Quiet ink (messages, a field's placeholder): lighter than the ink, still 5:1 on cream.
constexpr float QUIET_INK = 0.72f;
constexpr float PIXEL = 6.0f;

// The button hangs from the top middle of `parent`, be that the canvas or a panel. It comes back
// without a click handler; callers push their own onto onClick.
Common::ButtonController& TextButton(SceneObject& parent, const std::string& name,
                                     const std::string& label, float labelSize, Vector2 position,
                                     Vector2 size, const char* action,
                                     const char* base = "button") {
  TitleWidgets::ButtonLook look;
  look.base = base;
  // Compared as a std::string, since == on two char pointers would compare addresses. A base other
  // than "button" gets the green pressed picture, so a third look needs its own case here.
  look.pressed = base == std::string("button") ? "button_pressed" : "button_green_pressed";
  look.label = label;
  look.labelSize = labelSize;
  look.pressOffset = 8.0f;
  return TitleWidgets::Button(parent, name, look, TOP, position, size, UNLOCKED_ID, action);
}

// A text that is not empty goes through UiKit::Label as a catalogue key. An empty one makes a
// plain text with nothing in it, for callers that store the returned text in the controller.
Engine::UiText& Label(SceneObject& parent, const std::string& name, const std::string& text,
                      float size, Vector2 anchor, Vector2 position, Vector2 box,
                      Engine::Color color = Common::UiPalette::INK) {
  SceneObject& object = parent.CreateChild(name);
  UiLayout::Element(object, anchor, position, box);
  return text.empty() ? UiKit::Text(object, text, size, color)
                      : UiKit::Label(object, text, size, color);
}

// A text field; `placeholder` is the catalogue key of what it shows while empty.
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
  // The typed text and the placeholder are two children stretched over the same field, and the
  // input has to be given both.
  input.TextDisplay = &UiKit::Text(shown, "", 52.0f);
  SceneObject& hint = field.CreateChild("Placeholder");
  UiLayout::Stretch(hint);
  input.Placeholder = &UiKit::Label(hint, placeholder, 46.0f,
                                    Common::UiPalette::Faded(Common::UiPalette::INK, QUIET_INK));
  return input;
}

// A palette button: the kind's picture above its name, which has the button's whole width.
Common::ButtonController& KindButton(SceneObject& canvas, const std::string& name,
                                     const Game::Editor::CellPalette::Kind& kind, Vector2 position,
                                     Vector2 size) {
  SceneObject& object = canvas.CreateChild(name);
  UiLayout::Element(object, TOP, position, size);
  const float lift = 4.0f;
  return UiKit::Button(
      object, {"button", "button_pressed", TitleWidgets::BORDER_SCALE, 8.0f}, UNLOCKED_ID, nullptr,
      [&kind, size, lift](SceneObject& face) {
        UiLayout::Stretch(face);
        if (!kind.Sprite.empty()) {
          SceneObject& icon = face.CreateChild("Icon");
          UiLayout::Element(icon, CENTRE, {0.0f, lift + 27.0f}, {PALETTE_ICON, PALETTE_ICON});
          // The picture lies over the button, so it must not take the press itself.
          UiKit::Image(icon, kind.Sprite.data()).RaycastTarget = false;
        }
        SceneObject& label = face.CreateChild("Label");
        // With a picture, the icon's middle is 4 + 27 = 31 above the button's and the name's is at
        // 4 - 14 = -10; a kind without a picture has its name alone at 4.
        UiLayout::Element(label, CENTRE, {0.0f, lift + (kind.Sprite.empty() ? 0.0f : -14.0f)},
                          {size.x - MIN_TEXT, 44.0f});
        UiKit::Label(label, "cell." + std::string(kind.Label), MIN_TEXT);
      });
}

// The palette: rows of PALETTE_COLUMNS kinds, the last row centred.
void BuildPalette(SceneObject& canvas, EditorController& editor,
                  std::vector<std::vector<Engine::Ref<SceneObject>>>& rows) {
  const auto kinds = Game::Editor::CellPalette::Kinds();
  const float step = PALETTE_WIDTH / static_cast<float>(PALETTE_COLUMNS);
  const Vector2 size{step - PALETTE_GAP, PALETTE_HEIGHT};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::size_t line = i / PALETTE_COLUMNS;
    const std::size_t inLine = std::min(PALETTE_COLUMNS, kinds.size() - line * PALETTE_COLUMNS);
    if (i % PALETTE_COLUMNS == 0) rows.emplace_back();
    // Offsets are taken from the middle of the row. The step is about 346.7, so a full row sits at
    // -346.7, 0 and 346.7, and a last row of two at -173.3 and 173.3.
    const float x =
        step * (static_cast<float>(i % PALETTE_COLUMNS) - static_cast<float>(inLine - 1) * 0.5f);
    const float y = PALETTE_TOP - PALETTE_HEIGHT * 0.5f -
                    static_cast<float>(line) * (PALETTE_HEIGHT + PALETTE_ROW_GAP);
    auto& button = KindButton(canvas, "Cell" + std::to_string(i + 1), kinds[i], {x, y}, size);
    // Object names and actions count from 1 while PickKind takes an index from 0, so "cell 1"
    // belongs to index 0.
    button.action = "cell " + std::to_string(i + 1);
    SceneObject& mark = button.Object().CreateChild("Chosen");
    UiLayout::Element(mark, {1.0f, 1.0f}, {-14.0f, -14.0f}, {44.0f, 44.0f});
    UiKit::Image(mark, "clear_check").RaycastTarget = false;
    // Marks are pushed in the order of the kinds, the same order as the indices given to PickKind.
    editor.paletteMarks.push_back(&mark);
    const int index = static_cast<int>(i);
    // `editor` refers to the component itself, so the capture stays good after this function
    // returns, for as long as the component lives. `index` is a copy of its own for this button.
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
      TextButton(canvas, name + "Less", "-", STEP_LABEL, {x - STEP_REACH, SIZE_Y}, STEP_SIZE, less);
  minus.onClick.push_back(down);
  auto& plus =
      TextButton(canvas, name + "More", "+", STEP_LABEL, {x + STEP_REACH, SIZE_Y}, STEP_SIZE, more);
  plus.onClick.push_back(up);
  // Less goes before more, as they stand from left to right, because the cursor receives the row
  // in this order.
  row.push_back(&minus.Object());
  row.push_back(&plus.Object());
  // The value's box is exactly the gap between the two buttons: (125 - 80 * 0.5) * 2 = 170 wide.
  return Label(canvas, name, "", MIN_TEXT, TOP, {x, SIZE_Y},
               {(STEP_REACH - STEP_SIZE.x * 0.5f) * 2.0f, STEP_SIZE.y});
}

// Builds the window for sharing and opening codes, and stores in the controller the parts it
// refers to later. Positions of the texts and buttons are measured from the top of the 1040 high
// panel, not from the canvas.
void BuildCodeWindow(SceneObject& canvas, EditorController& editor) {
  SceneObject& window = canvas.CreateChild("CodeWindow");
  UiLayout::Stretch(window);
  UiKit::Image(window, "dim").FillsWindow = true;
  SceneObject& panel = window.CreateChild("Panel");
  UiLayout::Element(panel, CENTRE, {0.0f, 0.0f}, {940.0f, 1040.0f});
  UiKit::Image(panel, "panel", PIXEL);
  Label(panel, "Title", "editor.share_title", 64.0f, TOP, {0.0f, -100.0f}, {860.0f, 90.0f});
  Label(panel, "CodeLabel", "editor.its_code", 40.0f, TOP, {0.0f, -185.0f}, {860.0f, 60.0f});
  editor.codeText = &Label(panel, "Code", "", 52.0f, TOP, {0.0f, -285.0f}, {860.0f, 140.0f});
  Engine::TextStyle style = editor.codeText->GetStyle();
  style.Wrap = true;
  // The style was changed in a local copy, so it has to be handed back to the text.
  editor.codeText->SetStyle(style);
  auto& copy = TextButton(panel, "CopyButton", "editor.copy", 56.0f, {0.0f, -430.0f},
                          {560.0f, 130.0f}, Scenes::EditorScene::COPY_LINK_ACTION);
  copy.onClick.push_back([&editor] { editor.CopyLink(); });
  editor.copyButton = &copy.Object();
  Label(panel, "PasteLabel", "editor.or_paste", 40.0f, TOP, {0.0f, -550.0f}, {860.0f, 60.0f});
  editor.codeField = &Field(panel, "CodeField", TOP, {-110.0f, -640.0f}, {600.0f, 110.0f},
                            "editor.type_here", static_cast<int>(96));
  auto& paste = TextButton(panel, "PasteButton", "editor.paste", 44.0f, {310.0f, -640.0f},
                           {200.0f, 110.0f}, Scenes::EditorScene::PASTE_ACTION);
  paste.onClick.push_back([&editor] { editor.PasteCode(); });
  editor.pasteButton = &paste.Object();
  // Two lines: a reason inside "cannot open" runs long in some languages.
  editor.codeMessageText =
      &Label(panel, "CodeMessage", "", MIN_TEXT, TOP, {0.0f, -755.0f}, {860.0f, 100.0f},
             Common::UiPalette::Faded(Common::UiPalette::INK, QUIET_INK));
  style = editor.codeMessageText->GetStyle();
  style.Wrap = true;
  style.LineSpacing = PANEL_LINE_SPACING;
  editor.codeMessageText->SetStyle(style);
  auto& open = TextButton(panel, "OpenButton", "editor.open", 56.0f, {-200.0f, -880.0f},
                          {340.0f, 130.0f}, Scenes::EditorScene::OPEN_CODE_ACTION, "button_green");
  open.onClick.push_back([&editor] { editor.OpenTypedCode(); });
  auto& close = TextButton(panel, "CloseButton", "title.close", 56.0f, {200.0f, -880.0f},
                           {340.0f, 130.0f}, Scenes::EditorScene::CLOSE_ACTION);
  close.onClick.push_back([&editor] { editor.CloseCodeWindow(); });
  // Open is added first and so heads the list, though copy stands higher in the panel; the code
  // field is not in the list.
  auto& focus = Common::MenuFocus::Create(window, "CodeFocus");
  focus.Add(open.Object());
  focus.Add(paste.Object());
  focus.Add(copy.Object());
  focus.Add(close.Object());
  editor.codeWindow = &window;
}

}  // namespace

// The controller is added before the widgets because their callbacks capture its pointer. It must
// live as long as the buttons and the grid that call it.
void EditorScene::Build(Engine::World& world) {
  SceneObject& canvas = MenuScreen::Begin(world, "EditorCanvas", GROUND_ROWS, false);
  auto& editor = canvas.AddComponent<EditorController>();
  EditorController* controller = &editor;
  std::vector<std::vector<Engine::Ref<SceneObject>>> rows;

  TitleWidgets::ButtonLook backLook;
  backLook.icon = "icon_back";
  backLook.iconSize = 80.0f;
  auto& back = TitleWidgets::Button(canvas, "BackButton", backLook, {0.0f, 1.0f}, {110.0f, BAR_Y},
                                    BACK_SIZE, UNLOCKED_ID, BACK_ACTION);
  back.onClick.push_back([controller] { controller->Back(); });
  Label(canvas, "Caption", "editor.name", 44.0f, TOP, {-200.0f, NAME_Y}, {180.0f, 100.0f});
  editor.nameField = &Field(canvas, "NameField", TOP, {175.0f, NAME_Y}, NAME_SIZE,
                            "editor.stage_name", static_cast<int>(24));

  SceneObject& gridObject = canvas.CreateChild("Grid");
  UiLayout::Element(gridObject, TOP, {0.0f, GRID_Y}, GRID_SIZE);
  // Clear but hit: the whole area takes the strokes, also where there is no cell.
  UiKit::Image(gridObject, "white").SetAlpha(0.0f);
  auto& grid = gridObject.AddComponent<Editor::EditorGrid>();
  // Moving and ending a stroke need only the controller. The handler for its start is set further
  // down, once the cursor it moves aside exists.
  grid.onStrokeMove = [controller](int c, int r) { controller->ContinueStroke(c, r); };
  grid.onStrokeEnd = [controller] { controller->EndStroke(); };
  editor.grid = &grid;

  BuildPalette(canvas, editor, rows);

  rows.emplace_back();
  // This reference holds only until the next rows.emplace_back, which may move the rows in memory,
  // so all three steppers must be built before that.
  auto& sizeRow = rows.back();
  editor.widthText = &Stepper(
      canvas, "Width", -GROUP_STEP, NARROWER_ACTION, WIDER_ACTION,
      [controller] {
        // The draft is read at the press, not while building, so the step starts from the size of
        // that moment: with 7 columns it asks for 6. No limit is checked here; the request goes to
        // Resize as it is.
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
  // The clone limit changes by a difference, unlike the size, so these callbacks need not read the
  // draft.
  editor.clonesText = &Stepper(
      canvas, "Clones", GROUP_STEP, FEWER_CLONES_ACTION, MORE_CLONES_ACTION,
      [controller] { controller->ChangeCloneLimit(-1); },
      [controller] { controller->ChangeCloneLimit(1); }, sizeRow);

  rows.emplace_back();
  const struct {
    const char* name;
    const char* label;
    const char* action;
    // The handlers in the table share this signature, which lets one loop build and connect the
    // buttons.
    void (EditorController::*call)();
  } EDITS[] = {{"UndoButton", "editor.undo", UNDO_ACTION, &EditorController::Undo},
               {"RedoButton", "editor.redo", REDO_ACTION, &EditorController::Redo},
               {"ClearButton", "editor.clear", CLEAR_ACTION, &EditorController::Clear},
               {"CodeButton", "editor.code", CODE_ACTION, &EditorController::OpenCodeWindow}};
  // Four buttons 260 apart run from -390 to 390, which centres the row; another entry in the table
  // needs a new start.
  float x = -390.0f;
  for (const auto& edit : EDITS) {
    auto& button =
        TextButton(canvas, edit.name, edit.label, 52.0f, {x, EDIT_Y}, EDIT_SIZE, edit.action);
    // The member pointer is copied because EDITS is gone once Build returns, while presses come
    // later.
    const auto call = edit.call;
    button.onClick.push_back([controller, call] { (controller->*call)(); });
    rows.back().push_back(&button.Object());
    x += 260.0f;
  }

  SceneObject& panel = canvas.CreateChild("Panel");
  UiLayout::Element(panel, TOP, {0.0f, PANEL_Y}, PANEL_SIZE);
  UiKit::Image(panel, "panel", PIXEL);
  editor.verdictText = &Label(panel, "Verdict", "", 44.0f, TOP, {0.0f, -46.0f}, {970.0f, 60.0f});
  editor.figuresText =
      &Label(panel, "Figures", "", MIN_TEXT, TOP, {0.0f, -122.0f}, {970.0f, 100.0f});
  // Two lines: what went wrong may run long.
  editor.messageText =
      &Label(panel, "Message", "", MIN_TEXT, TOP, {0.0f, -220.0f}, {970.0f, 100.0f},
             Common::UiPalette::Faded(Common::UiPalette::INK, QUIET_INK));
  for (Engine::UiText* wrapped : {editor.figuresText.Get(), editor.messageText.Get()}) {
    Engine::TextStyle style = wrapped->GetStyle();
    style.Wrap = true;
    style.LineSpacing = PANEL_LINE_SPACING;
    wrapped->SetStyle(style);
  }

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
  // Three buttons 345 apart, from -345 to 345, leave 25 between them at a width of 320.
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
  // The rows must be complete by now: the palette's, then size, edit and bottom, from the top of
  // the screen down. After the move `rows` must not be relied on.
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

// Returns the name of the scene to go to: the game when the code gives a stage that can be played,
// otherwise the editor.
const char* EditorScene::OpenCode(const std::string& code) {
  const auto decoded = Game::Editor::ShareCode::Decode(code);
  if (const auto* error = std::get_if<Game::Editor::EditorReason>(&decoded)) {
    // Load is not reached for a code that fails to decode, so the editor gets the reason and no
    // new draft.
    EditorController::Tell(EditorController::CannotOpen(*error));
    return NAME;
  }
  const auto& draft = std::get<Game::Editor::StageDraft>(decoded);
  // Loaded before the conversion, so a draft that cannot become stage data is still handed to the
  // editor to be worked on.
  EditorController::Load(draft, "");
  const std::optional<Game::Stage::StageData> data = draft.ToStageData();
  if (!data) return NAME;
  // The stage is handed over before returning, since the name "Game" alone does not say which
  // stage to play.
  Game::GameManager::CustomStage::Begin({*data, "", Common::Transition::SceneName::Editor});
  return "Game";
}

// NAME is also what OpenCode returns to end up in the editor, so both must keep using the same
// constant.
void EditorScene::Register(Engine::SceneManager& scenes) {
  scenes.RegisterScene(NAME, Build);
}

}  // namespace Scenes
