/*
 * Passes tab presses to the stage grid's manager, which keeps the shown world, and repaints the
 * labels from its answers. A closed world gets a refusal sound and leaves the page as it was.
 */
#include "screens/select/WorldTabs.h"

#include <string>

#include "common/audio/AudioManager.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiText.h"
#include "screens/select/StageButtonManager.h"

namespace Select {

void WorldTabs::OnTab(int index) {
  if (!manager) return;
  if (!manager->IsWorldOpen(index)) {
    if (auto* audio = Common::Audio::AudioManager::I()) audio->SEPlay("cantClone");
    return;
  }
  manager->ShowWorld(index);
  Refresh();
}

void WorldTabs::Refresh() {
  if (!manager) return;
  // Update compares against this value, so a page turned elsewhere is noticed on a later frame and
  // painted once.
  shown = manager->Shown();
  for (std::size_t w = 0; w < labels.size(); ++w) {
    Engine::UiText* label = labels[w];
    if (!label) continue;
    const int index = static_cast<int>(w);
    const bool open = manager->IsWorldOpen(index);
    Engine::LocalizedText::Of(*label).Set(open ? "select.world" : "select.world_locked",
                                          {{"n", std::to_string(index + 1)}});
    // The shown world is tested first, so its label is at full strength whatever `open` says.
    label->SetAlpha(index == manager->World() ? 1.0f : open ? OTHER_ALPHA : CLOSED_ALPHA);
  }
}

void WorldTabs::Update(float deltaTime) {
  (void)deltaTime;
  // The cursor may turn the page too.
  if (manager && shown != manager->Shown()) Refresh();
}

}  // namespace Select
