#include "common/save/StoreNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiText.h"

namespace Common::Save {

StoreNotice* StoreNotice::I() {
  return instance.alive() ? instance.Get() : nullptr;
}

std::string StoreNotice::Message() {
  const Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  if (store.HeldByAnother()) return Engine::Localization::Text("notice.held_elsewhere");
  if (const auto& failure = store.SaveFailure())
    return Engine::Localization::Text("notice.save_failed", {{"reason", *failure}});
  return {};
}

void StoreNotice::OnCreated() {
  if (instance.alive() && instance.Get() != this) {
    Object().Destroy();
    return;
  }
  instance = this;
  Object().SetSurviveSceneChange(true);
  if (panel) panel->SetActive(false);
  Update(0.0f);
}

// A save can fail in any frame (a clear, a settings change, the window losing the focus), so the
// notice looks every frame; reading two fields costs nothing.
void StoreNotice::Update(float) {
  const std::string message = Message();
  if (message != shown) Show(message);
}

void StoreNotice::Show(const std::string& message) {
  shown = message;
  if (text) text->SetText(message);
  if (panel) panel->SetActive(!message.empty());
  Engine::Trace::Line("notice", message);
}

void StoreNotice::ResetForTests() {
  instance = nullptr;
}

}  // namespace Common::Save
