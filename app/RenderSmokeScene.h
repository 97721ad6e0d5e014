#pragma once

namespace Engine {
class World;
}

namespace App {

/// The scene the render smoke test draws (`--scene RenderSmoke`): tinted, overlapping, flipped and
/// rotated sprites, world text with per-character changes, and two cameras with post passes.
void BuildRenderSmokeScene(Engine::World& world);

}  // namespace App
