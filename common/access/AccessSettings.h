#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/rx/EventStream.h"
#include "engine/rx/Unit.h"

namespace Common::Access {

/// The settings that let more players play: the language, reduced motion and the interface's
/// size. The first two follow the system until the player picks one; a pick is kept in the store
/// and forced to disk at once.
/// Class-wide, main thread only.
class AccessSettings {
 public:
  /// Store keys: the language's code, reduced motion (1 or 0).
  static constexpr std::string_view LANGUAGE_KEY = "LANGUAGE";
  static constexpr std::string_view REDUCED_MOTION_KEY = "REDUCED_MOTION_BOOL";
  /// Store key of the interface's size, in percent.
  static constexpr std::string_view UI_SIZE_KEY = "UI_SIZE";
  /// The sizes on offer, in percent, the first the default.
  static constexpr std::array<int, 3> UI_SIZES{100, 125, 150};

  /// At start-up, once the store is open: the stored language, else the one `systemLocale` names,
  /// else English; reduced motion when `forceReducedMotion` (the command line), else as stored,
  /// else as the system asks; the size `forceUiSize` (the command line; 0: none), else as stored.
  /// A stored size that is not one of UI_SIZES reads as 100%.
  static void Start(std::string_view systemLocale, bool systemReducedMotion,
                    bool forceReducedMotion, int forceUiSize = 0);

  /// Switches to the next loaded language and keeps the choice.
  static void NextLanguage();
  /// Switches to `code` (when it is loaded) and keeps the choice.
  static void ChooseLanguage(std::string_view code);

  /// Whether glitches, shakes, flashes and drifting scenery are left out.
  static bool ReducedMotion() { return reducedMotion; }
  /// Turns reduced motion on or off and keeps the choice.
  static void SetReducedMotion(bool reduced);

  /// The interface's size in percent, one of UI_SIZES.
  static int UiSize() { return uiSize; }
  /// The size as a factor (1, 1.25, 1.5).
  static float UiScale() { return static_cast<float>(uiSize) / 100.0f; }
  /// Whether `percent` is one of the sizes on offer.
  static bool IsUiSize(int percent);
  /// Switches to the next size (after the largest, back to 100%) and keeps the choice.
  static void NextUiSize();
  /// Switches to `percent` when it is on offer, and keeps it.
  static void SetUiSize(int percent);

  /// Published after reduced motion changed (the language has its own notice).
  static const Engine::EventStream<Engine::Unit>& Changed();

  /// Published after the interface's size changed.
  static const Engine::EventStream<Engine::Unit>& UiSizeChanged();

  /// Back to English, full motion and 100%, without touching the store.
  static void ResetForTests();

 private:
  static void Keep(std::string_view key, int value);
  static inline bool reducedMotion = false;
  static inline int uiSize = UI_SIZES[0];
};

}  // namespace Common::Access
