#pragma once

namespace Engine {

/// The payload of a stream whose events carry no value.
struct Unit {
  friend bool operator==(Unit, Unit) = default;
};

}  // namespace Engine
