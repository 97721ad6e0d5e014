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
  int writes = 0;

 private:
  Vector2 offset{};
};

class PropertyTweenTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.05f)};
  Gauge& gauge = Engine::CreateObject("Gauge").AddComponent<Gauge>();
};

TEST_F(PropertyTweenTest, ADataMemberIsReadAndAssignedThroughItsPointer) {
  gauge.Level = 2.0f;
  auto fill = Tweens::Property<float>(gauge, &Gauge::Level, &Gauge::Level, 4.0f, 0.2f)
                  .SetEase(Engine::Ease::Linear);
  runtime.RunFor(0.1f);
  EXPECT_FLOAT_EQ(gauge.Level, 3.0f);
  runtime.RunFor(0.1f);
  EXPECT_FLOAT_EQ(gauge.Level, 4.0f);
}

TEST_F(PropertyTweenTest, AnAxisTweenKeepsWhatAnotherWriterPutOnTheOtherAxis) {
  auto across =
      Tweens::PropertyAxis(gauge, &Gauge::Offset, &Gauge::SetOffset, &Vector2::x, 5.0f, 0.2f);
  runtime.RunFor(0.1f);
  gauge.SetOffset({gauge.Offset().x, 7.0f});
  runtime.RunFor(0.1f);
  EXPECT_EQ(gauge.Offset(), (Vector2{5.0f, 7.0f}));
}

TEST_F(PropertyTweenTest, AnAngleTurnsTheShortWayAndLandsOnTheAngleAsked) {
  gauge.Level = 350.0f;
  auto turn = Tweens::AngleProperty(gauge, &Gauge::Level, &Gauge::Level, 10.0f, 0.2f)
                  .SetEase(Engine::Ease::Linear);
  runtime.RunFor(0.1f);
  EXPECT_FLOAT_EQ(gauge.Level, 360.0f);
  runtime.RunFor(0.1f);
  EXPECT_FLOAT_EQ(gauge.Level, 10.0f);
}

TEST_F(PropertyTweenTest, TheTweenDiesWithTheOwnersObject) {
  auto slide = Tweens::Property<Vector2>(gauge, &Gauge::Offset, &Gauge::SetOffset, {1, 1}, 1.0f);
  runtime.RunFor(0.1f);
  const int writesBefore = gauge.writes;
  EXPECT_GT(writesBefore, 0);
  gauge.Object().Destroy();
  runtime.RunFor(0.5f);
  EXPECT_FALSE(slide.IsActive());
}

}  // namespace
