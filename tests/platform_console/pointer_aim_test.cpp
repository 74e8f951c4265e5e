// The terminal's pointer aimed at a menu's items: wait by wait, the steps that bring the bar to
// the item pointed at, and a click only once it is there.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing.h"

namespace {

using platform::PointerTargets;
using platform::terminal::MouseStep;
using platform::terminal::PointerAim;

// Five items as the installer's main menu has them (rows 8-10, 12, 13, columns 12-70), or side
// by side on row 5, twelve columns each.
PointerTargets Menu(bool horizontal, int chosen) {
  PointerTargets targets;
  targets.count = 5;
  targets.chosen = static_cast<uint8_t>(chosen);
  targets.horizontal = horizontal;
  targets.wheelMoves = true;
  const int rows[5] = {8, 9, 10, 12, 13};
  for (int i = 0; i < 5; ++i) {
    platform::PointerItem& item = targets.items[i];
    item.row = static_cast<uint8_t>(horizontal ? 5 : rows[i]);
    item.left = static_cast<uint8_t>(horizontal ? 2 + 12 * i : 12);
    item.right = static_cast<uint8_t>(horizontal ? 11 + 12 * i : 70);
  }
  return targets;
}

// The centre cell of item `item` (1-based).
void CellOf(const PointerTargets& menu, int item, int& column, int& row) {
  const platform::PointerItem& place = menu.items[item - 1];
  column = (place.left + place.right) / 2;
  row = place.row;
}

// A menu's waits as the kit makes them: the mouse in the middle of its box (316 ± 50, 96 ± 15);
// a move out of it moves the bar one item and starts the next wait; a click ends the menu.
struct MenuModel {
  bool horizontal;
  int chosen;
  int x = 316, y = 96;
  bool clicked = false;
  int waits = 0;

  void Apply(const MouseStep& step) {
    x += step.dx;
    y += step.dy;
    clicked = clicked || step.click;
  }
  // One wait's end: true while the menu goes on.
  bool Pass() {
    const bool forward = horizontal ? x > 366 : y > 111;
    const bool back = horizontal ? x < 266 : y < 81;
    if (forward && chosen < 5) ++chosen;
    if (back && chosen > 1) --chosen;
    x = 316;
    y = 96;
    ++waits;
    return !clicked && (forward || back);
  }
};

TEST(PointerAim, AClickOnAnItemChoosesItWhereverTheBarWas) {
  for (const bool horizontal : {false, true}) {
    for (int from = 1; from <= 5; ++from) {
      for (int to = 1; to <= 5; ++to) {
        SCOPED_TRACE(std::string(horizontal ? "horizontal" : "vertical") + ", from " +
                     std::to_string(from) + " to " + std::to_string(to));
        PointerAim aim;
        MenuModel menu{horizontal, from};
        menu.Apply(aim.Offer(Menu(horizontal, menu.chosen)));
        int column = 0, row = 0;
        CellOf(Menu(horizontal, 1), to, column, row);
        aim.MovedTo(79, 24);  // the pointer comes from far away, beside the menu
        menu.Apply(aim.MovedTo(column, row));
        menu.Apply(aim.Pressed(column, row));
        while (menu.Pass() && menu.waits < 20) menu.Apply(aim.Offer(Menu(horizontal, menu.chosen)));
        EXPECT_TRUE(menu.clicked);
        EXPECT_EQ(menu.chosen, to);
        EXPECT_EQ(menu.waits, std::abs(to - from) + 1);
      }
    }
  }
}

TEST(PointerAim, TheBarFollowsThePointerButNotAgainstTheKeys) {
  PointerAim aim;
  const PointerTargets at2 = Menu(false, 2);
  EXPECT_EQ(aim.Offer(at2), MouseStep{});  // a pointer resting on the menu moves nothing
  int column = 0, row = 0;
  CellOf(at2, 4, column, row);
  EXPECT_EQ(aim.MovedTo(column, row), (MouseStep{0, PointerAim::kStepY, false}));
  EXPECT_EQ(aim.MovedTo(column + 1, row), MouseStep{});  // one step a wait
  EXPECT_EQ(aim.Offer(Menu(false, 3)), (MouseStep{0, PointerAim::kStepY, false}));
  EXPECT_EQ(aim.Offer(Menu(false, 4)), MouseStep{});  // there: no click without one
  // A key moves the bar away; the pointer resting on item 4 leaves it, its next move brings it
  // back.
  EXPECT_EQ(aim.Offer(Menu(false, 5)), MouseStep{});
  EXPECT_EQ(aim.MovedTo(column + 2, row), (MouseStep{0, -PointerAim::kStepY, false}));
  // Beside the items the pointer leaves the bar where it is, and a click there chooses nothing.
  EXPECT_EQ(aim.Offer(Menu(false, 4)), MouseStep{});
  EXPECT_EQ(aim.MovedTo(column, 11), MouseStep{});
  EXPECT_EQ(aim.Pressed(column, 11), MouseStep{});
  EXPECT_EQ(aim.Offer(Menu(false, 4)), MouseStep{});
}

TEST(PointerAim, AStepTheMenuDoesNotTakeIsNotRepeated) {
  PointerAim aim;
  int column = 0, row = 0;
  CellOf(Menu(false, 1), 3, column, row);
  aim.Offer(Menu(false, 1));
  EXPECT_EQ(aim.Pressed(column, row), (MouseStep{0, PointerAim::kStepY, false}));
  EXPECT_EQ(aim.Offer(Menu(false, 1)), MouseStep{});  // the bar did not move: give up
  EXPECT_EQ(aim.Offer(Menu(false, 1)), MouseStep{});
}

TEST(PointerAim, TheWheelGivesTheKeysThatMoveTheItems) {
  PointerAim aim;
  EXPECT_FALSE(aim.Aiming());
  EXPECT_EQ(aim.WheelScan(true), 0);  // nothing to move: the wheel does nothing
  aim.Offer(Menu(false, 1));
  EXPECT_TRUE(aim.Aiming());
  EXPECT_EQ(aim.WheelScan(true), platform::kScanUp);
  EXPECT_EQ(aim.WheelScan(false), platform::kScanDown);
  aim.Offer(Menu(true, 1));
  EXPECT_EQ(aim.WheelScan(true), platform::kScanLeft);
  EXPECT_EQ(aim.WheelScan(false), platform::kScanRight);
  PointerTargets pager;  // no items, but Up and Down scroll
  pager.wheelMoves = true;
  aim.Offer(pager);
  EXPECT_FALSE(aim.Aiming());
  EXPECT_EQ(aim.WheelScan(false), platform::kScanDown);
  aim.Offer(PointerTargets());
  EXPECT_EQ(aim.WheelScan(false), 0);
}

}  // namespace
