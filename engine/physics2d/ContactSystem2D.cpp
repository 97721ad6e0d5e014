/*
 * Tracks the registered boxes and once per update compares the pairs that overlap now with those
 * of the step before, reporting the differences as ended and begun contacts. Add and Remove keep
 * one shared state, and the world subscription lasts only while it holds a box.
 */
#include "engine/physics2d/ContactSystem2D.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/TriggerReceiver2D.h"

namespace Engine {

namespace {
using Serial = std::uint64_t;
using Pair = std::pair<Serial, Serial>;

struct Contacts {
  // Serials instead of addresses: a freed box's address may come back as a new box.
  std::map<Serial, BoxCollider2D*> boxes;
  // The reverse of `boxes`; the two must change together.
  std::map<BoxCollider2D*, Serial> serials;
  std::set<Pair> current;
  Serial nextSerial = 1;
  Subscription tick;
};

Contacts& State() {
  static Contacts contacts;
  return contacts;
}

void Deliver(BoxCollider2D& self, BoxCollider2D& other, bool began) {
  for (TriggerReceiver2D* r : self.Object().GetComponents<TriggerReceiver2D>()) {
    if (began)
      r->OnTriggerEnter2D(other);
    else
      r->OnTriggerExit2D(other);
  }
}
}  // namespace

void ContactSystem2D::Add(BoxCollider2D& box) {
  Contacts& s = State();
  if (s.serials.contains(&box)) return;
  const Serial id = s.nextSerial++;
  s.boxes[id] = &box;
  s.serials[&box] = id;
  // The first box starts the tick on its own world; Remove stops it with the last one.
  if (s.boxes.size() == 1)
    s.tick = box.Object().GetWorld().EveryUpdate().Subscribe([](float) { Step(); });
}

void ContactSystem2D::Remove(BoxCollider2D& box) {
  Contacts& s = State();
  const auto it = s.serials.find(&box);
  if (it == s.serials.end()) return;
  const Serial id = it->second;
  s.serials.erase(it);
  s.boxes.erase(id);
  // Forgetting the pairs here is why a box that leaves causes no end notice.
  std::erase_if(s.current, [id](const Pair& p) { return p.first == id || p.second == id; });
  if (s.boxes.empty()) s.tick.Dispose();
}

void ContactSystem2D::Step() {
  Contacts& s = State();
  std::set<Pair> now;
  for (auto a = s.boxes.begin(); a != s.boxes.end(); ++a) {
    // Starting after `a` gives each pair once, smaller serial first, so the same contact compares
    // equal in the next step.
    for (auto b = std::next(a); b != s.boxes.end(); ++b) {
      BoxCollider2D& x = *a->second;
      BoxCollider2D& y = *b->second;
      if (!x.IsTrigger && !y.IsTrigger) continue;
      if (&x.Object() == &y.Object()) continue;
      if (x.Overlaps(y)) now.insert({a->first, b->first});
    }
  }
  // Changes are collected before any handler runs, since handlers may alter the box map. If
  // {(1,2), (1,3)} becomes {(1,3), (2,3)}, then (1,2) ended and (2,3) began.
  std::vector<Pair> ended;
  std::vector<Pair> began;
  std::set_difference(s.current.begin(), s.current.end(), now.begin(), now.end(),
                      std::back_inserter(ended));
  std::set_difference(now.begin(), now.end(), s.current.begin(), s.current.end(),
                      std::back_inserter(began));
  // Stored before delivery, so a Remove from inside a handler edits the new set.
  s.current = std::move(now);
  // Handlers may disable or destroy boxes: look each pair up again before delivering it.
  auto deliver = [&s](const Pair& p, bool start) {
    const auto a = s.boxes.find(p.first);
    const auto b = s.boxes.find(p.second);
    if (a == s.boxes.end() || b == s.boxes.end()) return;
    BoxCollider2D& x = *a->second;
    BoxCollider2D& y = *b->second;
    (start ? x.enter : x.exit).Publish(&y);
    if (!s.boxes.contains(p.second)) return;
    (start ? y.enter : y.exit).Publish(&x);
    Deliver(x, y, start);
    Deliver(y, x, start);
  };
  for (const Pair& p : ended) deliver(p, false);
  for (const Pair& p : began) deliver(p, true);
}

std::size_t ContactSystem2D::ContactCount() {
  return State().current.size();
}

// `nextSerial` is not reset, so old serials are not reused.
void ContactSystem2D::ResetForTests() {
  Contacts& s = State();
  s.tick.Dispose();
  s.boxes.clear();
  s.serials.clear();
  s.current.clear();
}

}  // namespace Engine
