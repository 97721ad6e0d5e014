#pragma once
// One tween for every "drive this property of that element" shortcut: the property is named by a
// getter and a setter (member functions, a data member, or callables taking the owner), and the
// handle comes back bound to the owner's scene object so that the tween dies with it.
#include <functional>
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Engine::Tweens {

namespace PropertyAccess {

/// The property's value as `get` reads it from `owner`.
template <class T, class Owner, class Get>
T Read(Owner& owner, const Get& get) {
  return static_cast<T>(std::invoke(get, owner));
}

/// Writes `value` through `set`: a data member is assigned, anything else is called.
template <class Owner, class Set, class T>
void Write(Owner& owner, const Set& set, T value) {
  if constexpr (std::is_member_object_pointer_v<Set>)
    owner.*set = value;
  else
    std::invoke(set, owner, value);
}

}  // namespace PropertyAccess

// The getter and setter hold the owner by reference: the binding guarantees they are never called
// once its object is gone.

/// Tweens the property of `owner` read by `get` and written by `set` to `to` over `duration` s.
template <Tweenable T, class Owner, class Get, class Set>
TweenHandle Property(Owner& owner, Get get, Set set, std::type_identity_t<T> to, float duration) {
  return Tween::To<T>([&owner, get] { return PropertyAccess::Read<T>(owner, get); },
                      [&owner, set](T v) { PropertyAccess::Write(owner, set, v); }, to, duration)
      .BindTo(owner.Object());
}

/// Tweens one component (`axis`, e.g. `&Vector2::x`) of a vector property to `to`; the other
/// components are read afresh at every write, so other tweens may drive them meanwhile.
template <class V, class Owner, class Get, class Set>
TweenHandle PropertyAxis(Owner& owner, Get get, Set set, float V::*axis, float to, float duration) {
  return Tween::To<float>([&owner, get, axis] { return PropertyAccess::Read<V>(owner, get).*axis; },
                          [&owner, get, set, axis](float v) {
                            V value = PropertyAccess::Read<V>(owner, get);
                            value.*axis = v;
                            PropertyAccess::Write(owner, set, value);
                          },
                          to, duration)
      .BindTo(owner.Object());
}

/// Turns an angle property in degrees to `degrees` the shortest way round.
template <class Owner, class Get, class Set>
TweenHandle AngleProperty(Owner& owner, Get get, Set set, float degrees, float duration) {
  return Tween::ToAngle([&owner, get] { return PropertyAccess::Read<float>(owner, get); },
                        [&owner, set](float d) { PropertyAccess::Write(owner, set, d); }, degrees,
                        duration)
      .BindTo(owner.Object());
}

}  // namespace Engine::Tweens
