/*
 * Checks the shortcuts that tween a property of a component, reached either through a pointer to a
 * data member or through a getter and setter. The Gauge component offers both kinds, and a
 * headless runtime advances in 0.05 s frames, so that the halfway and end points fall on whole
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/tween/PropertyTween.h"

namespace {

using Engine::Vector2;
namespace Tweens = Engine::Tweens;

// A component with a bare field and an accessor pair, the two kinds of property the shortcuts use.
class Gauge final : public Engine::Component {
 public:
  float Level = 0.0f;
  Vector2 Offset() const { return offset; }
  void SetOffset(Vector2 v) {
    offset = v;
    ++writes;
  }
  // Counts setter calls, so a test can tell that the tween has really written something.
  int writes = 0;

 private:
  Vector2 offset{};
};

class PropertyTweenTest : public ::testing::Test {
 protected:
  // Must stay declared before gauge: members are initialised in this order, and the object is
  // created within the runtime.
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.05f)};
  Gauge& gauge = Engine::CreateObject("Gauge").AddComponent<Gauge>();
};

TEST_F(PropertyTweenTest, ADataMemberIsDrivenThroughItsPointerAndAnAngleTurnsTheShortWay) {
  using Make = Engine::TweenHandle (*)(Gauge&, float to);
  // The lambdas in the table capture nothing, so they convert to this plain function pointer.
  struct Case {
    const char* what;
    float from, to;
    Make make;
    float halfway;
  };
  // From 350 to 10 a plain value passes (350 + 10) / 2 = 180, while an angle climbs the short 20
  // degrees and reads 360 halfway.
  const Case cases[] = {
      {"a value", 2.0f, 4.0f,
       [](Gauge& g, float to) {
         return Tweens::Property<float>(g, &Gauge::Level, &Gauge::Level, to, 0.2f);
       },
       3.0f},
      {"a value across 0", 350.0f, 10.0f,
       [](Gauge& g, float to) {
         return Tweens::Property<float>(g, &Gauge::Level, &Gauge::Level, to, 0.2f);
       },
       180.0f},
      {"an angle across 0", 350.0f, 10.0f,
       [](Gauge& g, float to) {
         return Tweens::AngleProperty(g, &Gauge::Level, &Gauge::Level, to, 0.2f);
       },
       360.0f},
  };
  for (const Case& c : cases) {
    gauge.Level = c.from;
    auto tween = c.make(gauge, c.to).SetEase(Engine::Ease::Linear);
    runtime.RunFor(0.1f);
    EXPECT_FLOAT_EQ(gauge.Level, c.halfway) << c.what;
    runtime.RunFor(0.1f);
    // The angle also lands on the 10 it was given, not on the 370 its path leads to.
    EXPECT_FLOAT_EQ(gauge.Level, c.to) << c.what;
  }
}

TEST_F(PropertyTweenTest, AnAxisTweenKeepsWhatAnotherWriterPutOnTheOtherAxis) {
  auto across =
      Tweens::PropertyAxis(gauge, &Gauge::Offset, &Gauge::SetOffset, &Vector2::x, 5.0f, 0.2f);
  runtime.RunFor(0.1f);
  // Writes y while the tween is halfway. The tween has to take the current offset and replace x
  // alone, or its next write would undo the 7.
  gauge.SetOffset({gauge.Offset().x, 7.0f});
  runtime.RunFor(0.1f);
  EXPECT_EQ(gauge.Offset(), (Vector2{5.0f, 7.0f}));
}

TEST_F(PropertyTweenTest, TheTweenDiesWithTheOwnersObject) {
  auto slide = Tweens::Property<Vector2>(gauge, &Gauge::Offset, &Gauge::SetOffset, {1, 1}, 1.0f);
  runtime.RunFor(0.1f);
  const int writesBefore = gauge.writes;
  EXPECT_GT(writesBefore, 0);
  // The gauge belongs to this object, so from here on only the tween's handle is examined.
  gauge.Object().Destroy();
  runtime.RunFor(0.5f);
  EXPECT_FALSE(slide.IsActive());
}

}  // namespace
