/*
 * Scatters paper bits by hashing the order in which they were added, then each frame lowers every
 * stored position, wraps it at the bottom and writes it, with a sine sway, to the bit's rect.
 */
#include "screens/thanks/Confetti.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Thanks::UI {

namespace {

// A fixed scatter in [0, 1) from the bit's index and a salt: no two runs differ.
float Scatter(std::size_t index, unsigned salt) {
  unsigned h = static_cast<unsigned>(index) * 2654435761u + salt * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h % 10000u) / 10000.0f;
}

}  // namespace

void Confetti::Add(Engine::RectTransform& bit) {
  const std::size_t index = bits.size();
  Bit b;
  b.rect = &bit;
  b.x = Scatter(index, 1) * 1080.0f;
  b.y = BOTTOM + Scatter(index, 2) * (TOP - BOTTOM);
  b.speed = FALL_MIN + Scatter(index, 3) * (FALL_MAX - FALL_MIN);
  b.phase = Scatter(index, 4) * 6.2831853f;
  bits.push_back(b);
  bit.SetAnchoredPosition({b.x, b.y});
}

void Confetti::Update(float deltaTime) {
  clock += deltaTime;
  for (Bit& b : bits) {
    b.y -= b.speed * deltaTime;
    // Adding the band's height of 2000 keeps the overshoot, so -43 becomes 1957, where a reset to
    // TOP would lose it.
    if (b.y < BOTTOM) b.y += TOP - BOTTOM;
    if (Engine::RectTransform* rect = b.rect.Get())
      rect->SetAnchoredPosition({b.x + SWAY * std::sin(clock * 2.0f + b.phase), b.y});
  }
}

}  // namespace Thanks::UI
