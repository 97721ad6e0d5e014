/*
 * Runs small text scripts through the player and checks what reaches the user interface. LoadText
 * turns a script into commands or an error naming file and line; once attached, the player works
 * through its commands as the runtime steps frames. Presses travel as virtual pointer, key or
 * gamepad input to a bound button, where a recorder writes a journal and the click stream notes
 * frame numbers. Parse errors yield no player, while failures during a run set a message and exit
 * code. The last test uses a platform that stores text as pictures, to pin down which frame a
 * screenshot shows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "../ui/UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/UiButton.h"

namespace {

using Engine::InputBindings;
using Engine::SceneObject;
using Engine::ScriptPlayer;
using Strings = std::vector<std::string>;

struct ParseCase {
  const char* script;
  const char* message;
};

const ParseCase PARSE_CASES[] = {
    {"wait 1\n\n  jump 3\n", "demo.txt:3: unknown command 'jump'"},
    {"# start\nwait soon\n", "demo.txt:2: wait needs a number of seconds, not 'soon'"},
    {"frames -2\n", "demo.txt:1: frames needs a whole number, not '-2'"},
    {"press\n", "demo.txt:1: press needs an action name"},
    {"tap 10\n", "demo.txt:1: expected 'tap X Y'"},
    {"tap 10 ten\n", "demo.txt:1: tap needs two numbers (layout units)"},
    {"wait 1\nkey hyperspace\n", "demo.txt:2: unknown key 'hyperspace'"},
    {"quit now\n", "demo.txt:1: quit takes no arguments"},
    {"pad turbo\n", "demo.txt:1: unknown gamepad button 'turbo'"},
    {"expect-scene\n", "demo.txt:1: expected 'expect-scene NAME'"},
};

TEST(ScriptParseTest, ErrorsNameTheFileAndLine) {
  for (const ParseCase& c : PARSE_CASES) {
    std::string error;
    EXPECT_EQ(ScriptPlayer::LoadText(c.script, "demo.txt", error), nullptr) << c.script;
    EXPECT_EQ(error, c.message);
  }
  std::string error;
  auto ok = ScriptPlayer::LoadText("# a comment\nwait 0.5 # trailing\n\npress stage 3\nquit",
                                   "demo.txt", error);
  ASSERT_NE(ok, nullptr) << error;
  // The comment and the blank line are no commands, which leaves wait, press and quit; the last
  // needs no newline after it.
  EXPECT_EQ(ok->CommandCount(), 3u);
}

class ScriptPlayerTest : public ::testing::Test {
 protected:
  // Sets up one button that is watched twice: the recorder journals pointer events, and the click
  // stream stores frame counts. The name "left" is bound to the button so that scripts can find
  // it.
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    SceneObject& canvas = UiTest::MakeCanvas();
    SceneObject& o = UiTest::MakeElement(canvas, "Left", 100, 1600, 200, 200);
    o.AddComponent<UiTest::Recorder>(&journal);
    button = &o.AddComponent<Engine::UiButton>();
    clickSub = button->OnClickStream().Subscribe(
        [this](auto) { clickFrames.push_back(runtime.FrameCount()); });
    InputBindings::Bind("left", *button);
  }
  void TearDown() override { Engine::Log::SetQuiet(false); }

  // Attaches before a frame has run, so the script's first command acts in the first Step. The
  // caller must keep the returned player while it steps; a script that does not parse fails the
  // test and gives null.
  std::unique_ptr<ScriptPlayer> Play(const char* text) {
    std::string error;
    auto player = ScriptPlayer::LoadText(text, "run.txt", error);
    EXPECT_NE(player, nullptr) << error;
    if (player) player->Attach(runtime);
    return player;
  }

  // Each frame lasts 0.1 s, so the scripts' waits convert directly to frames: "wait 0.3" lets
  // three pass.
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.1f)};
  Engine::UiButton* button = nullptr;
  Strings journal;
  std::vector<long> clickFrames;
  Engine::Subscription clickSub;
};

TEST_F(ScriptPlayerTest, PressGoesThroughThePointerPathAfterTheWait) {
  auto player = Play("wait 0.3\npress left\npress left\n");
  runtime.RunFrames(3);
  EXPECT_TRUE(journal.empty());
  runtime.Step();  // 0.3 s have passed in this frame: the down
  EXPECT_EQ(journal, (Strings{"Left:down(virtual)"}));
  // Frame 5 brings the first up and click together with the second down, frame 6 the second up and
  // click, and frame 7 adds nothing.
  runtime.RunFrames(3);
  EXPECT_EQ(journal, (Strings{"Left:down(virtual)", "Left:up(virtual)", "Left:click(virtual)",
                              "Left:down(virtual)", "Left:up(virtual)", "Left:click(virtual)"}));
  // Frame counts are taken after each frame ends: clicks in the 5th and 6th frames.
  EXPECT_EQ(clickFrames, (std::vector<long>{4, 5}));
  EXPECT_TRUE(player->Finished());
  EXPECT_FALSE(player->QuitRequested());
  EXPECT_EQ(player->ExitCode(), 0);
}

TEST_F(ScriptPlayerTest, APressOfADisabledButtonStillRunsButClicksNothing) {
  // The recorder sits beside the button and still journals the click; it is the button's own
  // stream that stays silent.
  button->Interactable = false;
  auto player = Play("press left\nframes 2\nquit\n");
  runtime.RunFrames(4);
  EXPECT_EQ(journal, (Strings{"Left:down(virtual)", "Left:up(virtual)", "Left:click(virtual)"}));
  EXPECT_TRUE(clickFrames.empty());
  EXPECT_TRUE(player->QuitRequested());
  EXPECT_FALSE(player->Failed());
}

TEST_F(ScriptPlayerTest, AButtonThatIsNotOnScreenFailsTheRunNamingTheLine) {
  button->Object().SetActive(false);
  auto player = Play("wait 0.1\n\npress left\nquit\n");
  runtime.RunFrames(3);
  EXPECT_TRUE(player->Failed());
  EXPECT_TRUE(player->QuitRequested());
  EXPECT_EQ(player->ExitCode(), 1);
  EXPECT_EQ(player->FailureMessage(), "run.txt:3: no button for 'left' is on screen");
}

TEST_F(ScriptPlayerTest, ExpectationsCheckTheProvidersAndAMismatchFails) {
  std::string state = "Play";
  auto player = Play("expect-state Play\nexpect-scene Game\nframes 1\nexpect-state Clear\n");
  // The providers may be set after Attach, as no command runs before the first Step.
  player->SetStateProvider([&] { return state; });
  player->SetSceneProvider([] { return std::string("Game"); });
  runtime.Step();
  EXPECT_FALSE(player->Failed());
  runtime.Step();
  EXPECT_EQ(player->FailureMessage(), "run.txt:4: expected state Clear, found Play");
}

TEST_F(ScriptPlayerTest, TapHoldAndReleaseUseTheRealAndVirtualPointers) {
  // A tap is journaled as a plain "down", a hold as "down(virtual)", so the journal shows which
  // pointer was used.
  auto player = Play("tap 200 1700\nhold left\nframes 3\nrelease left\ntap 900 100\n");
  runtime.Step();
  EXPECT_EQ(journal, (Strings{"Left:down"}));
  // The tap's up comes one frame later, and the hold's down in that same frame.
  runtime.Step();
  EXPECT_EQ(journal, (Strings{"Left:down", "Left:up", "Left:click", "Left:down(virtual)"}));
  // A held pointer journals nothing more while the frames pass, so the size stays at 4.
  runtime.RunFrames(3);
  EXPECT_EQ(journal.size(), 4u);
  runtime.Step();
  EXPECT_EQ(journal, (Strings{"Left:down", "Left:up", "Left:click", "Left:down(virtual)",
                              "Left:up(virtual)", "Left:click(virtual)"}));
  EXPECT_FALSE(player->Failed());
}

TEST_F(ScriptPlayerTest, DumpWritesTheProvidersLinesAndReleasingWhatIsNotHeldFails) {
  Strings out;
  auto player = Play("dump\nrelease left\n");
  player->SetDumpProvider([] { return Strings{"grid ###", "state Play"}; });
  player->SetOutput([&](const std::string& line) { out.push_back(line); });
  // Both commands run in this one step: dump passes its lines to the output one by one, then the
  // release fails.
  runtime.Step();
  EXPECT_EQ(out, (Strings{"grid ###", "state Play"}));
  EXPECT_EQ(player->FailureMessage(), "run.txt:2: 'left' is not held");
}

TEST_F(ScriptPlayerTest, KeysGoThroughTheBindings) {
  InputBindings::BindKey("left", Engine::Key::A);
  // Key names are matched without regard to case, so both lines press the bound key.
  auto player = Play("key a\nkey A\n");
  runtime.RunFrames(4);
  EXPECT_EQ(clickFrames.size(), 2u);
}

TEST_F(ScriptPlayerTest, GamepadButtonsGoThroughTheBindings) {
  InputBindings::BindPad("left", Engine::GamepadButton::LeftShoulder);
  auto player = Play("pad lb\npad south\npad LeftShoulder\n");
  runtime.RunFrames(6);
  // "lb" and "LeftShoulder" name the same bound button; "south" has no binding to this one, so
  // three presses give two clicks.
  EXPECT_EQ(clickFrames.size(), 2u);
}

TEST_F(ScriptPlayerTest, AStickPushHoldsTheDPadForAFrame) {
  InputBindings::BindPad("left", Engine::GamepadButton::DPadLeft);
  // The stick holds the d-pad while pushed, so a push presses what the d-pad presses.
  auto player = Play("pad dpadleft\npad stickleft\npad STICKLEFT\npad stickup\n");
  runtime.RunFrames(8);
  // The d-pad press and the two left pushes click once each; the push upwards is not bound to the
  // button.
  EXPECT_EQ(clickFrames.size(), 3u);
  EXPECT_EQ(runtime.Input().LeftStick().y, 0.0f) << "a push lets the stick go a frame later";
  EXPECT_EQ(runtime.Input().LastDevice(), Engine::InputDevice::Gamepad);
}

TEST_F(ScriptPlayerTest, F11FromAScriptTogglesFullScreenLikeTheKeyboards) {
  auto& platform = static_cast<Engine::HeadlessPlatform&>(runtime.GetPlatform());
  auto player = Play("key f11\nframes 2\nkey f11\n");
  // The first key takes effect in this step; the second follows after "frames 2", within the three
  // frames below.
  runtime.Step();
  EXPECT_TRUE(platform.IsFullscreen());
  runtime.RunFrames(3);
  EXPECT_FALSE(platform.IsFullscreen());
}

// Draws nothing but remembers what the world looked like at each present, so that a
// screenshot can be told apart from the frame after it.
class PicturePlatform : public Engine::HeadlessPlatform {
 public:
  explicit PicturePlatform(std::function<std::string()> look) : look(std::move(look)) {}
  void RenderFrame(Engine::World&) override { drawn = look(); }
  bool SaveScreenshot(const std::string& path) override {
    // Stores the text of the last rendered frame, not the state at the moment of the call, so a
    // screenshot taken too early or too late differs.
    pictures.emplace_back(path, drawn);
    return true;
  }
  std::vector<std::pair<std::string, std::string>> pictures;

 private:
  std::function<std::string()> look;
  std::string drawn = "nothing";
};

TEST(ScriptScreenshotTest, APictureShowsWhatADumpInItsPlacePrintsNotTheNextLinesPress) {
  Engine::Log::SetQuiet(true);
  Strings journal;
  auto describe = [&journal] {
    std::string text;
    for (const std::string& entry : journal) text += entry + ";";
    return text;
  };
  auto owned = std::make_unique<PicturePlatform>(describe);
  // The reference is taken before ownership moves to the runtime, which keeps the platform alive
  // for the checks at the end.
  PicturePlatform& platform = *owned;
  Engine::Runtime runtime(std::move(owned));
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& o = UiTest::MakeElement(canvas, "Left", 100, 1600, 200, 200);
  o.AddComponent<UiTest::Recorder>(&journal);
  InputBindings::Bind("left", o.AddComponent<Engine::UiButton>());

  std::string error;
  auto player = ScriptPlayer::LoadText(
      "screenshot first.png\npress left\nframes 2\ndump\nscreenshot a.png\nhold left\n"
      "frames 2\nscreenshot b.png\n",
      "run.txt", error);
  ASSERT_NE(player, nullptr) << error;
  Strings dumped;
  // Dumps and pictures use the same description, so that their texts can be compared directly.
  player->SetDumpProvider([&] { return Strings{describe()}; });
  player->SetOutput([&](const std::string& line) { dumped.push_back(line); });
  player->Attach(runtime);
  runtime.RunFrames(8);
  Engine::Log::SetQuiet(false);

  ASSERT_EQ(platform.pictures.size(), 3u);
  // Before the first frame nothing is drawn: that picture is the end of the first frame, with
  // the press of the line after it already down.
  EXPECT_EQ(platform.pictures[0].second, "Left:down(virtual);");
  ASSERT_EQ(dumped.size(), 1u);
  // The dump's text ends with the first click. If the screenshot waited for the next present, the
  // hold's down would be in the picture too.
  EXPECT_EQ(platform.pictures[1], (std::pair<std::string, std::string>{"a.png", dumped[0]}));
  EXPECT_EQ(dumped[0], "Left:down(virtual);Left:up(virtual);Left:click(virtual);");
  EXPECT_EQ(platform.pictures[2].second,
            "Left:down(virtual);Left:up(virtual);Left:click(virtual);Left:down(virtual);");
}

}  // namespace
