#pragma once
#include "engine/core/Component.h"

namespace Select::UI {

/// The stage-select screen's music and its way back to the title screen.
class SelectUIController : public Engine::Component {
 public:
  SelectUIController() { SetWantsUpdate(false); }

  /// Bound to the back button: the title screen replaces this one once it has loaded.
  void OnTitleButton();

 protected:
  /// Keeps "title" playing (it goes on unchanged when the title screen started it).
  void OnStarted() override;
};

}  // namespace Select::UI
