/*
 * Moves boxes about between frames and checks which trigger notices come out. Boxes made by the
 * fixture carry a collider and a Board, which writes the enter and exit notices it gets to a
 * shared journal. Contacts are brought up to date when the runtime steps, so a move has no visible
 * effect until the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/ContactSystem2D.h"
#include "engine/physics2d/TriggerReceiver2D.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

using Engine::BoxCollider2D;
using Strings = std::vector<std::string>;

// Names itself first and the other box second, so the journal shows who was told as well as who
// was touched. The journal belongs to the fixture.
class Board : public Engine::Component, public Engine::TriggerReceiver2D {
 public:
  explicit Board(Strings* journal) : journal(journal) {}
  void OnTriggerEnter2D(BoxCollider2D& other) override {
    journal->push_back(Object().Name() + " enter " + other.Object().Name());
  }
  void OnTriggerExit2D(BoxCollider2D& other) override {
    journal->push_back(Object().Name() + " exit " + other.Object().Name());
  }

 private:
  Strings* journal;
};

class ContactTest : public ::testing::Test {
 protected:
  // An unscaled box is 1 by 1 around its position: at x = 3 it spans 2.5 to 3.5.
  Engine::SceneObject& Box(std::string name, Engine::Vector3 at, bool trigger) {
    Engine::SceneObject& o = Engine::CreateObject(std::move(name));
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider2D>(Engine::Vector2{1, 1}, trigger);
    o.AddComponent<Board>(&journal);
    return o;
  }
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
  Strings journal;
};

TEST_F(ContactTest, AnEnterFiresOncePerOverlapAndAnExitWhenItEnds) {
  Engine::SceneObject& board = Box("Board", {0, 0, 0}, true);
  Engine::SceneObject& player = Box("Player", {3, 0, 0}, false);
  int streamEnters = 0;
  auto sub =
      board.GetComponent<BoxCollider2D>()->OnTriggerEnter().Subscribe([&](BoxCollider2D* other) {
        EXPECT_EQ(&other->Object(), &player);
        ++streamEnters;
      });

  runtime.RunFrames(2);
  EXPECT_TRUE(journal.empty());

  // The player now spans x 0 to 1 and the board -0.5 to 0.5. Five frames of overlap still give one
  // enter for each side.
  player.GetTransform().SetPosition({0.5f, 0, 0});
  runtime.RunFrames(5);
  EXPECT_EQ(journal, (Strings{"Board enter Player", "Player enter Board"}));
  EXPECT_EQ(streamEnters, 1);

  player.GetTransform().SetPosition({5, 0, 0});
  // This frame sees the boxes apart. Without it they would overlap in the frames before and after
  // the move, with no gap to end the first contact.
  runtime.Step();
  // Spans x -1.4 to -0.4, which overlaps the board by 0.1.
  player.GetTransform().SetPosition({-0.9f, 0.2f, 0});
  runtime.RunFrames(3);
  EXPECT_EQ(journal, (Strings{"Board enter Player", "Player enter Board", "Board exit Player",
                              "Player exit Board", "Board enter Player", "Player enter Board"}));
  EXPECT_EQ(streamEnters, 2);
}

TEST_F(ContactTest, TwoSolidBoxesMakeNoContactAndAScaledBoxGrows) {
  Box("A", {0, 0, 0}, false);
  Engine::SceneObject& b = Box("B", {0.5f, 0, 0}, false);
  runtime.Step();
  EXPECT_TRUE(journal.empty());

  Engine::SceneObject& trigger = Box("Area", {3, 0, 0}, true);
  runtime.Step();
  EXPECT_TRUE(journal.empty());
  trigger.GetTransform().SetLocalScale({4, 1, 1});  // now spans x 1..5: touches B's edge at 1
  runtime.Step();
  // Touching edges count as contact. The box made first is told first, even though the other one
  // is the trigger.
  EXPECT_EQ(journal, (Strings{"B enter Area", "Area enter B"}));
  // Two notices went out, but the pair counts as one contact.
  EXPECT_EQ(Engine::ContactSystem2D::ContactCount(), 1u);

  // A box that goes away leaves its contacts silently.
  b.Destroy();
  runtime.Step();
  EXPECT_EQ(Engine::ContactSystem2D::ContactCount(), 0u);
  EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
