/*
 * Drives a slider and a text field through queued pointer, key and text input, and checks the
 * values they publish. Input given to the feed has no effect until Frame steps the runtime, so
 * each test queues events, steps, then looks at the widget and at what its subscribers recorded.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInput.h"
#include "engine/ui/internal/UiSystem.h"

namespace {

using Engine::SceneObject;
using Strings = std::vector<std::string>;

class WidgetTest : public ::testing::Test {
 protected:
  void Frame() { runtime.Step(); }
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
  // Has to be declared after the runtime, since its constructor registers an input hook there and
  // members are built in declaration order.
  UiTest::InputFeed feed{runtime};
};

TEST_F(WidgetTest, TheSliderHandsItsPresentValueToANewSubscriberAndFollowsADrag) {
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& o = UiTest::MakeElement(canvas, "Volume", 100, 500, 800, 60);
  SceneObject& fill = UiTest::MakeElement(o, "Fill", 0, 0, 0, 60);
  auto& slider = o.AddComponent<Engine::UiSlider>();
  slider.FillRect = fill.GetComponent<Engine::RectTransform>();
  slider.SetValue(0.4f);

  std::vector<float> seen;
  auto sub = slider.OnValueChanged().Subscribe([&](float v) { seen.push_back(v); });
  int ups = 0;
  auto upSub = slider.OnPointerUpStream().Subscribe([&](auto) { ++ups; });
  EXPECT_EQ(seen, (std::vector<float>{0.4f}));

  // Press at a quarter, drag to three quarters, then past the end.
  feed.Down({300, 530});
  Frame();
  feed.Move({700, 530});
  Frame();
  feed.Move({1000, 530});
  feed.Up({1000, 530});
  Frame();
  // The slider spans x 100..900, so 300 gives 200 / 800 = 0.25 and 700 gives 0.75, while 1000 is
  // clamped to 1. The first 0.4 arrived on subscribing.
  EXPECT_EQ(seen, (std::vector<float>{0.4f, 0.25f, 0.75f, 1.0f}));
  EXPECT_EQ(ups, 1);
  EXPECT_FLOAT_EQ(fill.GetComponent<Engine::RectTransform>()->AnchorMax().x, 1.0f);

  // Setting the same value again notifies nobody; a value out of range is clamped.
  slider.SetValue(1.0f);
  slider.SetValue(-3.0f);
  EXPECT_EQ(seen.back(), 0.0f);
  // Only the clamped 0 was added to the four earlier values.
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(WidgetTest, ATextFieldTakesTheFocusOnClickAndEditsUntilEnter) {
  SceneObject& canvas = UiTest::MakeCanvas();
  SceneObject& o = UiTest::MakeElement(canvas, "Score", 100, 100, 600, 100);
  SceneObject& label = UiTest::MakeElement(o, "Text", 0, 0, 600, 100, false);
  auto& text = label.AddComponent<Engine::UiText>();
  auto& field = o.AddComponent<Engine::UiTextInput>();
  field.TextDisplay = &text;
  field.ContentType = Engine::UiTextInput::Content::Integer;
  Strings changes, ends;
  auto s1 = field.OnValueChanged().Subscribe([&](const std::string& v) { changes.push_back(v); });
  auto s2 = field.OnEndEdit().Subscribe([&](const std::string& v) { ends.push_back(v); });

  // Typing before the field has the focus does nothing.
  feed.Type("12");
  Frame();
  EXPECT_EQ(field.Text(), "");

  feed.Down({200, 150});
  feed.Up({200, 150});
  // The feed pushes pointers before text, so a click and typing queued for one frame work
  // together. The integer field drops the x, and the earlier 12 must not reappear.
  feed.Type("-4x2");
  Frame();
  EXPECT_TRUE(field.IsFocused());
  EXPECT_EQ(field.Text(), "-42");
  EXPECT_EQ(text.GetText(), "-42");

  feed.Key(Engine::Key::Backspace);
  Frame();
  EXPECT_EQ(field.Text(), "-4");
  feed.Key(Engine::Key::Enter);
  Frame();
  EXPECT_FALSE(field.IsFocused());
  // The text typed within one frame is reported as a single change.
  EXPECT_EQ(changes, (Strings{"-42", "-4"}));
  EXPECT_EQ(ends, (Strings{"-4"}));

  // A press elsewhere also ends an edit.
  field.Focus();
  // This point is outside the field. Ending the edit publishes the text again even though it did
  // not change.
  feed.Down({900, 1800});
  Frame();
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ends, (Strings{"-4", "-4"}));
}

}  // namespace
