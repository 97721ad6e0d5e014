#pragma once
#include <string>
#include <string_view>

#include "engine/rx/EventStream.h"
#include "engine/rx/Unit.h"

namespace Common::Access {

/// The settings that let more players play: the language and reduced motion. Each follows the
/// system until the player picks one; a pick is kept in the store and forced to disk at once.
/// Class-wide, main thread only.
class AccessSettings {
 public:
  /// Store keys: the language's code, reduced motion (1 or 0).
  static constexpr std::string_view LANGUAGE_KEY = "LANGUAGE";
  static constexpr std::string_view REDUCED_MOTION_KEY = "REDUCED_MOTION_BOOL";

  /// At start-up, once the store is open: the stored language, else the one `systemLocale` names,
  /// else English; reduced motion when `forceReducedMotion` (the command line), else as stored,
  /// else as the system asks.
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

  /// Published after reduced motion changed (the language has its own notice).
  static const Engine::EventStream<Engine::Unit>& Changed();

  /// Back to English and full motion, without touching the store.
  static void ResetForTests();

 private:
  static void Keep(std::string_view key, int value);
  static inline bool reducedMotion = false;
};

}  // namespace Common::Access
