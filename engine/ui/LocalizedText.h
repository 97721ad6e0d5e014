#pragma once
#include <functional>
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
  /// Shows what `compose` makes of the catalogue, now and after every change of language: a
  /// text built from several messages (a reason inside a sentence, a list of them).
  void SetComposed(std::function<std::string()> compose);
  /// Shows `text` as it is, the same in every language (a name the player gave), until the next
  /// Set.
  void SetPlain(std::string text);
  /// The key shown (empty before the first Set, after SetComposed and after SetPlain).
  const std::string& Key() const { return key; }
  /// Whether the text is shown as it was given (SetPlain): the same in every language.
  bool Plain() const { return plain; }
  /// Published after the text was set again (its width may have changed: labels laid out
  /// around their text listen).
  const EventStream<Unit>& Changed() const { return changed; }

 private:
  void Apply();

  std::string key;
  MessageArgs args;
  std::function<std::string()> composed;
  bool plain = false;
  Subscription languageChanged;
  EventStream<Unit> changed;
};

}  // namespace Engine
