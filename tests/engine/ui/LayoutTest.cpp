/*
 * Checks where elements end up, from one rectangle placed in its parent, through the canvas scale,
 * to a whole canvas laid out with groups and a grid. The canvas tests build objects through the
 * fixture, call layoutCanvas, and look up the resulting node by object. Node rectangles are in
 * canvas units, while the screen size and hit tests are in pixels, so the scale stands between the
 * two.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/UiLayout.h"

using namespace gh;
using namespace gh::test;
using CanvasLayouts = UiFixture;

TEST(RectTransform, AnchorsPivotAndSizePlaceAnElementInItsParent) {
  const UiRect parent{{0, 0}, {1280, 720}};
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect expected;
  };
  // Anchors give a span in the parent, and the size is added to it. Stretched: 1280 - 40 = 1240
  // wide about x = 640, so 20 to 1260. Top right: the pivot sits at (1280 - 10, 720 - 10) = (1270,
  // 710), and the size extends down and left from there.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{540, 310}, {740, 410}}},
      {"bottom left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {{20, 30}, {120, 80}}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{1170, 660}, {1270, 710}}},
      {"stretched, inset by 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{20, 20}, {1260, 700}}},
      {"a bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}, {{0, 0}, {1280, 60}}},
  };
  for (const Case& c : cases) {
    RectTransform rt;
    rt.anchorMin = c.anchorMin, rt.anchorMax = c.anchorMax, rt.pivot = c.pivot;
    rt.anchoredPosition = c.position, rt.sizeDelta = c.size;
    const UiRect r = rt.place(parent, Vec2(1));
    EXPECT_EQ(r.min, c.expected.min) << c.what;
    EXPECT_EQ(r.max, c.expected.max) << c.what;
  }
}

TEST(Canvas, ScalesFromTheReferenceScreenMatchingWidthAndHeight) {
  Canvas c;
  EXPECT_FLOAT_EQ(c.scaleFor({1280, 720}), 1);
  EXPECT_FLOAT_EQ(c.scaleFor({2560, 1440}), 2);
  // By default the scale is the geometric mean of the width and height ratios. For 2560x720 these
  // are 2 and 1, giving the square root of 2.
  EXPECT_FLOAT_EQ(c.scaleFor({854, 480}), std::sqrt(854.0f / 1280 * 480.0f / 720));
  EXPECT_FLOAT_EQ(c.scaleFor({2560, 720}), std::sqrt(2.0f)) << "halfway, in log space";
  c.match = 1;
  EXPECT_FLOAT_EQ(c.scaleFor({2560, 720}), 1) << "matching height";
  // A zero size gives no usable ratio; the expected answer is 1, not 0.
  EXPECT_FLOAT_EQ(c.scaleFor({0, 0}), 1) << "a window minimised to nothing";
}

TEST_F(CanvasLayouts, FollowActivityGroupsAndScale) {
  ui.setScreenSize({2560, 1440});
  Canvas& canvas = addCanvas("Hud");
  GameObject& panel = addElement(canvas.gameObject(), "Panel", {640, 360}, {400, 200});
  CanvasGroup& group = panel.addComponent<CanvasGroup>();
  group.alpha = 0.5f;
  group.blocksRaycasts = false;
  GameObject& icon = addElement(panel, "Icon", {0, 0}, {50, 50});
  panel.transform().setLocalScale({2, 2, 1});
  addElement(canvas.gameObject(), "Hidden", {0, 0}, {10, 10}).setActive(false);

  const CanvasLayout layout = layoutCanvas(canvas, ui.screenSize());
  EXPECT_FLOAT_EQ(layout.scale, 2);
  ASSERT_EQ(layout.nodes.size(), 3u) << "canvas, panel, icon: the inactive element is left out";
  const UiNode* p = layout.find(&panel);
  // The panel is 400x200 about (640, 360). Its local scale of 2 makes it 800x400 about the same
  // point, so x runs from 640 - 400 = 240 to 1040. The canvas scale does not enter these numbers.
  EXPECT_EQ(p->rect.min, Vec2(240, 160)) << "scaled about its pivot";
  EXPECT_EQ(p->rect.max, Vec2(1040, 560));
  const UiNode* i = layout.find(&icon);
  EXPECT_FLOAT_EQ(i->alpha, 0.5f) << "the group's alpha reaches its children";
  EXPECT_FALSE(i->blocksRaycasts);
  // Pixel (1280, 720) over the scale of 2 is (640, 360), the middle of the panel, so a hit there
  // would be found if the group blocked it.
  EXPECT_EQ(ui.hitTest({1280, 720}), nullptr) << "a group that lets hits through";
}

TEST_F(UiFixture, AGridTakesFiveAcrossOnAWideScreenAndTwoOnAnUprightOne) {
  Canvas& canvas = addCanvas("Map");
  GameObject& levels = addElement(canvas.gameObject(), "Levels", {0, 0}, {0, 0}, false);
  RectTransform& area = *levels.getComponent<RectTransform>();
  // Stretches the area over the whole canvas, so its width follows the screen size.
  area.anchorMin = Vec2(0), area.anchorMax = Vec2(1);
  GridLayout& grid = levels.addComponent<GridLayout>();
  grid.cellSize = {100, 100};
  grid.spacing = {10, 20};
  std::vector<GameObject*> cells;
  for (int i = 0; i < 10; ++i) {
    // Each child stands by its own rectangle inside its cell: here a smaller icon near the top.
    GameObject& c = addElement(levels, "Cell", {0, 20}, {60, 60});
    RectTransform& rt = *c.getComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = Vec2(0.5f);
    cells.push_back(&c);
  }
  cells[9]->setActive(false);  // an inactive child takes no cell

  struct Case {
    Vec2 screen;
    int across;
  };
  // Both screens have scale 1: upright, the ratios 720/1280 and 1280/720 cancel out. The canvas is
  // then 1280 or 720 units wide, where eleven or six cells would fit, so the count is not simply
  // as many as fit.
  for (const Case& c : {Case{{1280, 720}, 5}, Case{{720, 1280}, 2}}) {
    ui.setScreenSize(c.screen);
    const CanvasLayout layout = layoutCanvas(canvas, c.screen);
    const UiRect first = layout.find(cells[0])->rect, second = layout.find(cells[1])->rect;
    // Counting from 0, the cell at index `across` is the first of the second row.
    const UiRect wrapped = layout.find(cells[size_t(c.across)])->rect;
    EXPECT_EQ(first.size(), Vec2(60, 60));
    EXPECT_FLOAT_EQ(second.min.x - first.min.x, 110) << "one cell and its spacing along";
    EXPECT_FLOAT_EQ(first.min.y - wrapped.min.y, 120) << c.across << " across, then the next row";
    EXPECT_FLOAT_EQ(wrapped.min.x, first.min.x);
    // The midpoint between the first cell's left edge and the last cell's right edge in a row must
    // be the middle of the canvas.
    EXPECT_FLOAT_EQ((first.min.x + layout.find(cells[size_t(c.across - 1)])->rect.max.x) / 2, layout.root.centre().x)
        << "centred";
    EXPECT_EQ(layout.find(cells[9]), nullptr);
  }
}
