#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetError.h"

namespace Engine {

/// Reads animation controllers from TOML. The format:
///
///   default = "idle"                 # the state entered at start, on Restart and on a swap
///
///   [parameters]
///   isMove = "bool"                  # a bool, false at start
///   grounded = { kind = "bool", default = true }
///   clear = "trigger"                # set by SetTrigger, consumed by the transition it fires
///
///   [states.idle]
///   frames = ["hero_idle/0", "hero_idle/1"]   # sprite names from the SpriteLibrary, in order,
///                                             # or one name: that sprite's frames ("hero_idle")
///   fps = 4                          # frames per second, > 0
///   loop = true                      # false: plays once and holds the last frame
///
///   [states.clear]
///   frames = "hero_clear"
///   fps = 10
///   loop = false
///   events = [{ time = "end", call = "OnEndClearAnim" }, { time = 0.1, call = "OnStep" }]
///                                    # at a time in seconds into the clip, or "end"; each calls
///                                    # the named operation of a component on the same object
///
///   [[transitions]]                  # tried in file order, any-state ones first
///   from = "idle"                    # a state, or "any" (every state but `to`)
///   to = "walk"
///   when = ["isMove"]                # all must hold: "name" = bool true or trigger set,
///                                    # "!name" = bool false
///   after_end = false                # true: only once the clip has played to its end
///   self = false                     # with from = "any": may restart `to` itself
///
/// Every key is checked: an unknown key, a missing state or parameter, a wrong type, an empty
/// clip, a sprite the library does not have: each is an error with the file, line and reason.
class AnimatorControllerLoader {
 public:
  /// Null with `error` filled on failure. With `resolveSprites` the frame names must exist in the
  /// SpriteLibrary (load it first); without, sprites stay null (tests, tools).
  static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& path,
                                                      AssetError& error,
                                                      bool resolveSprites = true);
  /// `sourceName` stands for the path in errors; the controller is named after it.
  static std::shared_ptr<AnimatorController> LoadText(std::string_view text,
                                                      std::string_view sourceName,
                                                      AssetError& error,
                                                      bool resolveSprites = true);
};

}  // namespace Engine
