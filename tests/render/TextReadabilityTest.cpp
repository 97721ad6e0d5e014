// Every text a player reads, on every screen but the editor, in both languages, on a phone-sized
// window (540 x 960) at the interface's own size: at least 18 pixels to the em, and at least 4.5:1
// against what is really drawn behind it (WCAG's contrast ratio, at the worst pixel of its glyphs
// in sight: no percentile, every pixel counts). Over the drifting clouds the frame is sampled
// across a whole drift, so a text must hold against the clouds wherever they go.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <fcntl.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/access/AccessSettings.h"
#include "engine/input/InputState.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/game_manager/GameStateHandler.h"
#include "scenes/thanks/ThanksScene.h"
#include "tests/render/RenderWindow.h"
#include "tests/render/TextAudit.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

constexpr float MIN_PIXELS = 18.0f;
constexpr double MIN_CONTRAST = 4.5;

// A pit beside the start and no clone to climb out with: one step right is a dead end.
constexpr const char* PIT_STAGE = R"(clone_limit = 0
camera_offset = [0, 0]
camera_size_offset = 0
map = """
S..G
#.##
####
"""
)";

// Two steps to the goal.
constexpr const char* WALK_STAGE = R"(clone_limit = 1
camera_offset = [0, 0]
camera_size_offset = 0
map = """
S.G
###
"""
)";

// Every stage of the first world cleared (the second one opens), some with stars.
constexpr const char* ALL_OF_WORLD_ONE = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18";

enum class Before { Nothing, DeadEnd, GameOver, StoreHeld };

struct ScreenCase {
  const char* name;
  // A text the screen is about (part of its object's path): the audit must have measured it.
  const char* shows;
  const char* scene;
  // An inline stage for every entry of the catalogue; null plays the real one.
  const char* stage = nullptr;
  int stageId = 1;
  // Presses in order ("key:escape" hits a key, "key:z" and the like).
  std::vector<const char*> presses;
  Before before = Before::Nothing;
  // Over the drifting clouds: sampled across their slowest drift.
  bool sky = false;
  const char* cleared = "";
  // Seconds after each press (and after the game over).
  float settle = 1.0f;
};

struct AuditParam {
  ScreenCase screen;
  const char* language;
};

void PrintTo(const AuditParam& param, std::ostream* out) {
  *out << param.screen.name << " in " << param.language;
}

class TextReadabilityTest : public MenuSceneFixture,
                            public ::testing::WithParamInterface<AuditParam> {
 protected:
  TextReadabilityTest() : MenuSceneFixture(OpenPhoneWindow) {}

  static std::unique_ptr<Engine::Platform> OpenPhoneWindow() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The window's renderer wants the shaders before it opens.
    LoadRenderAssetsIfMissing();
    Engine::SdlPlatformOptions options;
    options.WindowSize = {540, 960};
    options.Vsync = false;
    options.Mute = true;
    options.FixedStep = true;
    options.Paced = false;
    std::string error;
    return Engine::SdlPlatform::Create(options, &error);
  }

  void Reach(const ScreenCase& c) {
    if (c.before == Before::StoreHeld) HoldTheStore();
    Engine::PreferenceStore& store = Engine::PreferenceStore::I();
    if (c.stage) UseStage(ParseStage(c.stage), c.stageId, 18);
    if (!c.stage) store.SetInt("STAGE_ID", c.stageId);
    if (*c.cleared) {
      store.SetString("CLEAR_STAGE_IDS", c.cleared);
      store.SetString("BEST_STARS", "1:3,2:2,3:1");
    }
    Open(c.scene);
    Runtime().RunFor(1.5f);
    for (const char* press : c.presses) {
      const std::string action = press;
      if (action.rfind("key:", 0) == 0)
        HitKey(KeyNamed(action.substr(4)));
      else
        Press(action);
      Runtime().RunFor(c.settle);
    }
    if (c.before == Before::DeadEnd) {
      Press("right");
      Runtime().RunFor(2.0f);
    }
    if (c.before == Before::GameOver) {
      Game::GameManager::GameStateHandler::OnGameOver();
      Runtime().RunFor(c.settle);
    }
  }

  // Another game holding the data folder: the notice says so on every screen.
  void HoldTheStore() {
    lockFd = ::open((dataDir / "prefs.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lockFd, 0);
    Engine::PreferenceStore::ResetForTests();
    ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
    ASSERT_FALSE(Engine::PreferenceStore::I().Open(dataDir.string()).has_value());
    ASSERT_TRUE(Engine::PreferenceStore::I().HeldByAnother());
  }

  static Engine::Key KeyNamed(const std::string& name) {
    if (name == "escape") return Engine::Key::Escape;
    if (name == "z") return Engine::Key::Z;
    if (name == "l") return Engine::Key::L;
    ADD_FAILURE() << "no key " << name;
    return Engine::Key::Unknown;
  }

  ~TextReadabilityTest() override {
    if (lockFd >= 0) ::close(lockFd);
  }

  int lockFd = -1;
};

std::string Hex(std::uint32_t rgba) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgba >> 8));
  return text;
}

TEST_P(TextReadabilityTest, EveryTextIsLargeEnoughAndStandsOutFromWhatIsBehindIt) {
  const ScreenCase& c = GetParam().screen;
  if (Runtime().GetPlatform().IsHeadless()) SKIP_OR_FAIL_UNDER_CI("no window with GL here");
  Common::Access::AccessSettings::Start(GetParam().language, false, false);
  Reach(c);
  if (HasFatalFailure()) return;

  TextAudit audit(Runtime(), dataDir);
  // The clouds drift to and fro over 5 to 9.5 seconds each way.
  const int samples = c.sky ? 15 : 1;
  for (int k = 0; k < samples; ++k) {
    // Coarse frames between samples: only where the clouds have drifted to matters, and a
    // real window's frame is the costly part of this test.
    if (k > 0)
      for (int frame = 0; frame < 7; ++frame) Runtime().Step(0.1f);
    audit.Sample();
    if (HasFatalFailure()) return;
  }
  const std::vector<AuditedText> texts = audit.Results();
  bool shown = false;
  for (const AuditedText& t : texts) {
    shown |= t.path.find(c.shows) != std::string::npos;
    const std::string where =
        std::string(c.name) + " in " + GetParam().language + ": '" + t.text + "' (" + t.path + ")";
    EXPECT_GE(t.pixelSize, MIN_PIXELS - 0.01f) << where << " is " << t.pixelSize << " px";
    EXPECT_GE(t.contrast, MIN_CONTRAST)
        << where << " drawn " << Hex(t.drawn) << " over " << Hex(t.background) << " at " << t.at.x
        << "," << t.at.y << ": " << t.contrast << ":1";
  }
  EXPECT_TRUE(shown) << c.name << ": " << c.shows << " was not measured";
}

// WCAG's own figures: the ends of the scale, and the grey that just passes on white.
TEST(TextContrast, MeasuresAsWcagDoes) {
  struct Case {
    std::uint32_t a, b;
    double ratio;
  };
  for (const Case c : {Case{0x000000ffu, 0xffffffffu, 21.0}, Case{0x777777ffu, 0x777777ffu, 1.0},
                       Case{0x767676ffu, 0xffffffffu, 4.54}, Case{0xffffffffu, 0x767676ffu, 4.54}})
    EXPECT_NEAR(TextAudit::Contrast(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " " << c.b;
}

const ScreenCase SCREENS[] = {
    {"title", "PlayButton", "Title", nullptr, 1, {}, Before::Nothing, true},
    {"credits", "CreditText", "Title", nullptr, 1, {"credits"}, Before::Nothing, true},
    {"quit", "QuestionText", "Title", nullptr, 1, {"key:escape"}, Before::Nothing, true},
    {"settings", "LanguageLabel", "Title", nullptr, 1, {"gear"}, Before::Nothing, true},
    {"keys",
     "KeyRow clone/Face/Keys",
     "Title",
     nullptr,
     1,
     {"gear", "keys"},
     Before::Nothing,
     true},
    {"keytaken",
     "KeyList/Panel/Message",
     "Title",
     nullptr,
     1,
     {"gear", "keys", "key clone", "key:z"}},
    {"notice", "StoreNotice", "Title", nullptr, 1, {}, Before::StoreHeld, true},
    {"world1", "WorldTab2", "Select", nullptr, 1, {}, Before::Nothing, true, "1,2,3"},
    {"world2",
     "WorldTab1",
     "Select",
     nullptr,
     1,
     {"world 2"},
     Before::Nothing,
     true,
     ALL_OF_WORLD_ONE},
    {"stage1", "InputHints", "Game", nullptr, 1, {}},
    {"stage4", "InputHints", "Game", nullptr, 4, {}},
    {"stage21", "StageNoText", "Game", nullptr, 21, {}, Before::Nothing, false, ALL_OF_WORLD_ONE},
    {"deadend", "DeadEndText", "Game", PIT_STAGE, 4, {}, Before::DeadEnd},
    {"goal", "GoalText", "Game", WALK_STAGE, 4, {"right", "right"}},
    {"clear",
     "ClearText",
     "Game",
     WALK_STAGE,
     4,
     {"right", "right"},
     Before::Nothing,
     false,
     "",
     2.5f},
    // On its first frame: it fades out at once.
    {"gameover",
     "GameOverText",
     "Game",
     WALK_STAGE,
     4,
     {},
     Before::GameOver,
     false,
     "",
     1.0f / 60.0f},
    {"gamesettings", "SelectButton", "Game", nullptr, 4, {"settings"}},
    {"ending",
     "ThanksCanvas/Lines/Caption",
     Scenes::ThanksScene::NAME,
     nullptr,
     1,
     {},
     Before::Nothing,
     true},
};

std::vector<AuditParam> Params() {
  std::vector<AuditParam> params;
  for (const char* language : {"en", "ja"})
    for (const ScreenCase& screen : SCREENS) params.push_back({screen, language});
  return params;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextReadabilityTest, ::testing::ValuesIn(Params()),
                         [](const ::testing::TestParamInfo<AuditParam>& info) {
                           return std::string(info.param.screen.name) + "_" + info.param.language;
                         });

}  // namespace
}  // namespace StackstepTests
