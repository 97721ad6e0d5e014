#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputState.h"

namespace Soak {

/// Random input from one seed: taps anywhere on the layout, presses of the on-screen buttons by
/// action, keys, gamepad buttons, and waits. Fed to the game once a frame through the same input
/// path as the platform's events, so every gate of the game applies.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint64_t seed) : random(seed) {}

  /// One frame of input; called in the platform-events phase.
  void Feed(Engine::InputState& input);

  std::uint64_t Taps() const { return taps; }
  std::uint64_t Presses() const { return presses; }
  std::uint64_t Keys() const { return keys; }
  std::uint64_t PadPresses() const { return pads; }
  /// What this frame's Feed did ("" for a wait), for the account of a finding.
  const std::string& LastAction() const { return lastAction; }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; }
  template <class T>
  const T& Pick(const T* items, std::size_t count) {
    return items[std::uniform_int_distribution<std::size_t>(0, count - 1)(random)];
  }

  std::mt19937_64 random;
  std::optional<Engine::Vector2> tapUp;
  std::optional<Engine::Key> keyUp;
  std::optional<Engine::GamepadButton> padUp;
  std::uint64_t taps = 0;
  std::uint64_t presses = 0;
  std::uint64_t keys = 0;
  std::uint64_t pads = 0;
  std::string lastAction;
};

}  // namespace Soak
