#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/rx/EventStream.h"

namespace Engine {

/// An axis-aligned box around its object's world position: `Size` and `Offset` in the object's
/// local units, scaled by its world scale (rotation is not applied). A trigger box reports
/// overlaps, solid ones only take part in them: a contact exists between two active, enabled boxes
/// that overlap (touching edges count) when at least one is a trigger. The contact system checks
/// every pair once a frame, after the updates (phase 4).
///
/// A contact's start is delivered once, when the overlap begins, and its end once, when the boxes
/// part; both go to the streams of both boxes and to every TriggerReceiver2D component on both
/// objects. A box that is disabled, deactivated or destroyed just leaves its contacts, without an
/// end notice.
class BoxCollider2D : public Component {
 public:
  BoxCollider2D() { SetWantsUpdate(false); }
  BoxCollider2D(Vector2 size, bool isTrigger, Vector2 offset = {})
      : Size(size), Offset(offset), IsTrigger(isTrigger) {
    SetWantsUpdate(false);
  }
  ~BoxCollider2D() override;

  Vector2 Size{1, 1};
  Vector2 Offset{};
  bool IsTrigger = false;

  /// The box in world units: minimum corner and maximum corner.
  Vector2 WorldMin() const;
  Vector2 WorldMax() const;
  bool Overlaps(const BoxCollider2D& other) const;

  /// The other box of a contact that began / ended.
  const EventStream<BoxCollider2D*>& OnTriggerEnter() const { return enter; }
  const EventStream<BoxCollider2D*>& OnTriggerExit() const { return exit; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class ContactSystem2D;
  EventStream<BoxCollider2D*> enter;
  EventStream<BoxCollider2D*> exit;
};

}  // namespace Engine
