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
  /// A solid 1 x 1 box centred on its object.
  BoxCollider2D() { SetWantsUpdate(false); }
  /// A box of `size` at `offset`, a trigger when `isTrigger`.
  BoxCollider2D(Vector2 size, bool isTrigger, Vector2 offset = {})
      : Size(size), Offset(offset), IsTrigger(isTrigger) {
    SetWantsUpdate(false);
  }
  ~BoxCollider2D() override;

  /// Width and height in the object's local units.
  Vector2 Size{1, 1};
  /// The box centre's offset from the object, in local units.
  Vector2 Offset{};
  /// Whether the box reports its contacts.
  bool IsTrigger = false;

  /// The minimum corner of the box in world units.
  Vector2 WorldMin() const;
  /// The maximum corner in world units.
  Vector2 WorldMax() const;
  /// Whether the two boxes overlap; touching edges count.
  bool Overlaps(const BoxCollider2D& other) const;

  /// The other box of a contact that began.
  const EventStream<BoxCollider2D*>& OnTriggerEnter() const { return enter; }
  /// The other box of a contact that ended.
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
