#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/Unit.h"

namespace Engine {

class SceneManager;

/// How a loaded scene joins the others.
enum class LoadSceneMode {
  Single,    ///< replaces every loaded scene; only objects marked to survive stay
  Additive,  ///< joins the loaded scenes
};

/// One asynchronous scene load or unload, shared between the SceneManager and whoever asked for
/// it. Progress climbs over the frames in which the manager steps it; while activation is held it
/// stops at 0.9, and it reaches 1 only once the scene has been built (or unloaded).
class SceneLoadOperation {
 public:
  /// Whether the operation builds a scene or takes one away.
  enum class Kind { Load, Unload };

  /// Engine-internal: the SceneManager makes operations.
  SceneLoadOperation(Kind kind, std::string sceneName, LoadSceneMode mode)
      : kind(kind), sceneName(std::move(sceneName)), mode(mode) {}

  /// 0..1; 0.9 means "loaded up to activation".
  float Progress() const { return progress; }
  /// Whether the scene has been built (or unloaded), or the operation failed.
  bool IsDone() const { return done; }
  /// True when the operation ended without loading or unloading anything (an unknown scene).
  bool Failed() const { return failed; }

  /// Whether the scene may be activated once loaded; true by default. Setting it false holds the
  /// operation at 0.9 until it is set true again.
  bool AllowSceneActivation() const { return allowActivation; }
  /// Holds the operation at 0.9 (false) or lets it finish (true).
  void SetAllowSceneActivation(bool allow) { allowActivation = allow; }

  /// Load or unload.
  Kind GetKind() const { return kind; }
  /// Single or additive.
  LoadSceneMode Mode() const { return mode; }
  /// The name of the scene asked for.
  const std::string& SceneName() const { return sceneName; }
  /// The scene this operation built or unloads; 0 until it is known.
  SceneHandle Scene() const { return scene; }

  /// Published once, when the operation becomes done (after the scene-loaded event of a load).
  /// An operation that is already done publishes nothing more: check IsDone first.
  const EventStream<Unit>& Completed() const { return completed; }

 private:
  friend class SceneManager;

  Kind kind;
  std::string sceneName;
  LoadSceneMode mode;
  float progress = 0.0f;
  bool allowActivation = true;
  bool done = false;
  bool failed = false;
  SceneHandle scene = 0;
  EventStream<Unit> completed;
};

}  // namespace Engine
