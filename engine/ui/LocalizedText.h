#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/Unit.h"
#include "engine/text/MessageCatalogue.h"

namespace Engine {

class SceneObject;
class UiText;

/// Keeps the UiText (or, in the world, the TextRenderer) on its object showing one message of the
/// catalogue in the language in use: set again, with the same arguments, whenever the language
/// changes. The text's owner sets the key and arguments; nothing else writes the UiText.
class LocalizedText : public Component {
 public:
  LocalizedText() { SetWantsUpdate(false); }

  /// The LocalizedText of `text`'s object, added when it has none.
  static LocalizedText& Of(UiText& text);
  /// The LocalizedText of `object` (which carries a UiText or a TextRenderer), added when it has
  /// none.
  static LocalizedText& Of(SceneObject& object);

  /// Shows `key` with `args` now and after every change of language.
  void Set(std::string key, MessageArgs args = {});
  /// Shows `text` as it is, the same in every language (a name the player gave), until the next
  /// Set.
  void SetPlain(std::string text);
  /// The key shown (empty before the first Set, and after SetPlain).
  const std::string& Key() const { return key; }
  /// Published after the text was set again (its width may have changed: labels laid out
  /// around their text listen).
  const EventStream<Unit>& Changed() const { return changed; }

 private:
  void Apply();

  std::string key;
  MessageArgs args;
  Subscription languageChanged;
  EventStream<Unit> changed;
};

}  // namespace Engine
