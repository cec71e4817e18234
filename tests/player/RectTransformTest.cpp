/*
 * Checks how a rect is placed in its parent's rect by anchors, pivot, anchored position and size
 * delta, and what becomes of that placement when the object is re-parented or its parent is
 * resized. The tests create objects on an empty screen, set their rects and read back local, world
 * and corner positions.
 */
#include <gtest/gtest.h>

#include <array>

#include "Stage.hpp"
#include "player/scene/Object.hpp"

namespace player_test {
namespace {

using player::Affine;
using player::Object;
using player::Player;
using player::Rect;
using player::Vec2;
using player::Vec3;

class RectTransforms : public ::testing::Test {
 protected:
  RectTransforms() {
    stage.add_screen("t", "[]");
    player = &stage.start("t");
  }

  // A root at (100, 200) on the canvas whose rect, 200 × 100, has its origin a quarter in from
  // the left: its local rect is (-50, -50) to (150, 50).
  Object& frame() {
    Object& frame = player->create_object("Frame");
    frame.rect().set_anchors({0.0F, 0.0F}, {0.0F, 0.0F});
    frame.rect().set_pivot({0.25F, 0.5F});
    frame.rect().set_anchored_position(Vec2{100.0F, 200.0F});
    frame.rect().set_size_delta({200.0F, 100.0F});
    return frame;
  }

  Stage stage;
  Player* player = nullptr;
};

// For results that went through rotation, where rounding can defeat an exact comparison; the other
// checks use values that a float holds exactly.
void expect_near(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3F);
  EXPECT_NEAR(actual.y, expected.y, 1e-3F);
}

// The order is lower left, lower right, upper left, upper right. Together the corners reveal a
// change of position, angle or size.
std::array<Vec2, 4> world_corners(const Object& object) {
  const Affine world = object.rect().world_matrix();
  const Rect r = object.rect().local_rect();
  return {world.apply({r.x, r.y}), world.apply({r.x + r.width, r.y}), world.apply({r.x, r.y + r.height}),
          world.apply({r.x + r.width, r.y + r.height})};
}

TEST_F(RectTransforms, PlaceThePivotFromTheAnchorsReferencePoint) {
  struct Case {
    const char* name;
    Vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
    Vec2 local, size;
  };
  // The reference point lies between the anchors at the pivot's share, and the size is the
  // anchors' span plus the size delta. In the last case both anchors are at y -50 + 0.25 × 100 =
  // -25, so local y is -25 + 10 = -15; x is the middle of -50..150, which is 50; the width is 200
  // - 100 = 100.
  const Case cases[] = {
      {"defaults", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {100, 100}, {50, 0}, {100, 100}},
      {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 30}, {-40, -30}, {30, 30}},
      {"upper right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {30, 30}, {140, 30}, {30, 30}},
      {"stretched, centred", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {-20, -10}, {50, 0}, {180, 90}},
      {"stretched, pivot at its top left", {0, 0}, {1, 1}, {0, 1}, {5, -5}, {0, 0}, {-45, 45}, {200, 100}},
      {"stretched across, a quarter up", {0, 0.25F}, {1, 0.25F}, {0.5F, 0}, {0, 10}, {-100, 30}, {50, -15}, {100, 30}},
  };
  Object& parent = frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& child = player->create_object(c.name);
    child.set_parent(&parent, false);
    child.rect().set_anchors(c.anchor_min, c.anchor_max);
    child.rect().set_pivot(c.pivot);
    child.rect().set_anchored_position(c.anchored);
    child.rect().set_size_delta(c.size_delta);

    const Vec3 local = child.rect().local_position();
    EXPECT_EQ((Vec2{local.x, local.y}), c.local);
    EXPECT_EQ(child.rect().size(), c.size);
    // The parent is neither turned nor scaled and its pivot is at (100, 200), so world is a plain
    // shift of local.
    EXPECT_EQ(child.rect().world_position(), (c.local + Vec2{100.0F, 200.0F}));
  }
}

TEST_F(RectTransforms, ReParentingKeepsTheWorldPlacementThroughScaleAndRotation) {
  Object& turned = player->create_object("Turned");
  turned.rect().set_anchored_position(Vec2{-150.0F, 120.0F});
  turned.rect().set_rotation({0.0F, 0.0F, 90.0F});
  // The factor is the same on x and y: unequal ones could shear a rotated child, which no rotation
  // and scale of its own would reproduce.
  turned.rect().set_scale({2.0F, 2.0F, 1.0F});
  Object& rider = player->create_object("Rider");
  rider.set_parent(&turned, false);
  rider.rect().set_anchored_position(Vec2{30.0F, 10.0F});
  rider.rect().set_rotation({0.0F, 0.0F, 15.0F});
  rider.rect().set_size_delta({50.0F, 20.0F});
  Object& tilted = player->create_object("Tilted");
  tilted.rect().set_anchored_position(Vec2{90.0F, -40.0F});
  tilted.rect().set_rotation({0.0F, 0.0F, -30.0F});
  tilted.rect().set_scale({0.5F, 0.5F, 1.0F});

  // The second pass starts from where the first left the rider. Under Turned it stands at 15 + 90
  // = 105 degrees and scale 2; under Tilted that takes a local 135 degrees and scale 4. The cast
  // gives the list a single element type.
  for (Object* parent : {&tilted, static_cast<Object*>(nullptr)}) {
    SCOPED_TRACE(parent != nullptr ? "under a tilted, shrunk parent" : "as a root");
    const std::array<Vec2, 4> before = world_corners(rider);
    rider.set_parent(parent, true);
    EXPECT_EQ(rider.parent(), parent);
    const std::array<Vec2, 4> after = world_corners(rider);
    for (std::size_t i = 0; i < before.size(); ++i) expect_near(after[i], before[i]);
  }
}

TEST_F(RectTransforms, AResizedParentKeepsItsPointAnchoredChildrenOnTheirAnchors) {
  Object& parent = frame();
  Object& corner = player->create_object("Corner");
  corner.set_parent(&parent, false);
  corner.rect().set_anchors({1.0F, 1.0F}, {1.0F, 1.0F});
  corner.rect().set_pivot({1.0F, 1.0F});
  corner.rect().set_anchored_position(Vec2{-10.0F, -10.0F});
  const Vec3 before = corner.rect().local_position();
  EXPECT_EQ((Vec2{before.x, before.y}), (Vec2{140.0F, 40.0F}));

  // With its pivot a quarter in, the grown rect runs from (-100, -150) to (300, 150). Its upper
  // right corner moves from (150, 50) to (300, 150), and the child, 10 inside it both ways, from
  // (140, 40) to (290, 140).
  parent.rect().set_size_delta({400.0F, 300.0F});

  EXPECT_EQ(corner.rect().anchored_position(), (Vec2{-10.0F, -10.0F}));
  const Vec3 after = corner.rect().local_position();
  EXPECT_EQ((Vec2{after.x, after.y}), (Vec2{290.0F, 140.0F}));
}

}  // namespace
}  // namespace player_test
