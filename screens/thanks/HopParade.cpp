/*
 * Runs every stack from one clock, giving each in turn 0.45 seconds of hop and 0.15 of pause.
 */
#include "screens/thanks/HopParade.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Thanks::UI {

namespace {

constexpr float PI = 3.14159265f;
constexpr float TURN = HopParade::HOP_SECONDS + HopParade::PAUSE_SECONDS;

}  // namespace

void HopParade::AddStack(std::vector<Engine::Ref<Engine::RectTransform>> characters) {
  Stack stack{std::move(characters), {}};
  // A null character still gets an entry, since Place pairs the two lists by index.
  for (const auto& character : stack.characters)
    stack.rest.push_back(character ? character->AnchoredPosition() : Engine::Vector2{});
  stacks.push_back(std::move(stack));
}

int HopParade::Hopping() const {
  if (stacks.empty()) return -1;
  const float inTurn = std::fmod(clock, TURN);
  if (inTurn >= HOP_SECONDS) return -1;
  // With three stacks, a clock of 0.7 is 1.17 turns, so stack 1 hops.
  return static_cast<int>(std::fmod(clock / TURN, static_cast<float>(stacks.size())));
}

void HopParade::Place(Stack& stack, float lift) {
  for (std::size_t i = 0; i < stack.characters.size(); ++i)
    if (Engine::RectTransform* character = stack.characters[i].Get())
      character->SetAnchoredPosition({stack.rest[i].x, stack.rest[i].y + lift});
}

void HopParade::Update(float deltaTime) {
  if (stacks.empty()) return;
  // Wrapping after a whole round keeps the clock small and its float steps fine.
  clock = std::fmod(clock + deltaTime, TURN * static_cast<float>(stacks.size()));
  const int hopping = Hopping();
  const float inTurn = std::fmod(clock, TURN);
  for (std::size_t k = 0; k < stacks.size(); ++k) {
    const bool hops = static_cast<int>(k) == hopping;
    // The others are placed too, at lift 0, so a stack whose hop ended between frames lands
    // exactly.
    Place(stacks[k], hops ? HOP_HEIGHT * std::sin(PI * inTurn / HOP_SECONDS) : 0.0f);
  }
}

}  // namespace Thanks::UI
