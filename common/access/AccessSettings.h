#pragma once
#include <string>
#include <string_view>

#include "engine/rx/EventStream.h"
#include "engine/rx/Unit.h"

namespace Common::Access {

/// The settings that let more players play: the language, reduced motion and the interface's
/// size. Each follows the system until the player picks one; a pick is kept in the store and
/// forced to disk at once. Class-wide, main thread only.
class AccessSettings {
 public:
  /// Store keys: the language's code, reduced motion (1 or 0), the size in percent.
  static constexpr std::string_view LANGUAGE_KEY = "LANGUAGE";
  static constexpr std::string_view REDUCED_MOTION_KEY = "REDUCED_MOTION_BOOL";
  static constexpr std::string_view UI_SCALE_KEY = "UI_SCALE";
  /// The sizes offered, in percent, smallest first.
  static constexpr int UI_SCALES[] = {100, 125, 150};

  /// At start-up, once the store is open: the stored language, else the one `systemLocale` names,
  /// else English; reduced motion when `forceReducedMotion` (the command line), else as stored,
  /// else as the system asks; the stored size, else 100%.
  static void Start(std::string_view systemLocale, bool systemReducedMotion,
                    bool forceReducedMotion);

  /// Switches to the next loaded language and keeps the choice.
  static void NextLanguage();
  /// Switches to `code` (when it is loaded) and keeps the choice.
  static void ChooseLanguage(std::string_view code);

  /// Whether glitches, shakes, flashes and drifting scenery are left out.
  static bool ReducedMotion() { return reducedMotion; }
  /// Turns reduced motion on or off and keeps the choice.
  static void SetReducedMotion(bool reduced);

  /// The interface's size in percent (one of UI_SCALES).
  static int UiScalePercent() { return uiScalePercent; }
  /// The interface's size as a factor (1, 1.25, 1.5).
  static float UiScale() { return static_cast<float>(uiScalePercent) / 100.0f; }
  /// Steps to the next size (after the largest, the smallest) and keeps it.
  static void NextUiScale();

  /// Published after reduced motion or the size changed (the language has its own notice).
  static const Engine::EventStream<Engine::Unit>& Changed();

  /// Back to English, full motion and 100%, without touching the store.
  static void ResetForTests();

 private:
  static void Keep(std::string_view key, int value);
  static inline bool reducedMotion = false;
  static inline int uiScalePercent = 100;
};

}  // namespace Common::Access
