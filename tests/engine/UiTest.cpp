// UI layout under canvas scaling, hit-testing, per-finger pointer tracking and the widgets.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDump.h"

using namespace engine;

namespace {

// Receiver for calls bound by method name. One method takes no argument and the other takes an
// int, so the tests can check both forms of AddCall.
class ClickCounter : public Behaviour {
  LS_BEHAVIOUR(ClickCounter)
 public:
  int clicks = 0;
  // Starts at -1, which is no option index, so a later 0 proves that a call arrived with its
  // value.
  int lastValue = -1;
  void Clicked() { ++clicks; }
  void Changed(int v) { lastValue = v; }
  // The strings are the names that AddCall is given in the tests below. Renaming a method here
  // means changing its string in both places.
  static void Reflect(Reflector<ClickCounter>& r) {
    r.Method("Clicked", &ClickCounter::Clicked).Method("Changed", &ClickCounter::Changed);
  }
};

// Compares field by field with a tolerance of a thousandth of a unit, because layout multiplies by
// float scale factors and sums of offsets need not come out exact.
void ExpectRect(const Rect& r, const Rect& want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

// Holds one engine and one event log per test. The screen size is static state that outlives a
// test, so it is set on the way in and put back on the way out. The expected coordinates in tests
// that leave the size alone count on 1280x720, where the canvas scale is 1.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::width = 1280;
    Screen::height = 720;
  }
  void TearDown() override {
    Screen::width = 1280;
    Screen::height = 720;
  }

  GameObject* MakeCanvas(const std::string& name, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // Reuses a RectTransform that is already there, else adds one. The anchor serves as pivot too:
  // with anchor (0, 0) the position is the rect's bottom-left corner, with (1, 1) it is the
  // top-right corner.
  static RectTransform* Place(GameObject* go, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->Place(anchor, pos, size);
    return rt;
  }
  // An image with a trigger that records its events as "<name>:<event>".
  GameObject* MakeTrigger(const std::string& name, GameObject* parent, glm::vec2 pos,
                          glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    Place(go, glm::vec2(0.0f), pos, size);
    go->AddComponent<Image>();
    auto* t = go->AddComponent<EventTrigger>();
    // The order must match the values 0 to 4 of EventTriggerType, since the loop below casts the
    // index to that type. The listener copies the element name because the parameter is a
    // reference that may end with the call.
    const char* names[] = {"enter", "exit", "down", "up", "click"};
    for (int i = 0; i < 5; ++i)
      t->AddListener(static_cast<EventTriggerType>(i),
                     [this, name, n = names[i]] { events.push_back(name + ":" + n); });
    return go;
  }
  // The click count belongs to the caller and is held by pointer, so it must outlive the last
  // click on the button.
  GameObject* MakeButton(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                         int* clicks) {
    GameObject* go = GameObject::Create(name, parent->transform());
    Place(go, glm::vec2(0.0f), pos, size);
    go->AddComponent<Image>();
    go->AddComponent<Button>()->onClick.AddListener([clicks] { ++*clicks; });
    return go;
  }
  // One frame of input as a driver feeds it.
  void Frame(const std::function<void()>& feed = {}) {
    // The order matters: the new input frame is opened first, the feed then writes into it, and
    // the engine handles it last. Called without a feed, it runs a frame with no new input.
    Input::NewFrame();
    if (feed) feed();
    engine.Frame(1.0f / 30);
  }
  // Hands out the log and leaves it empty, so each check sees just the events since the previous
  // Take.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  Engine engine;
  std::vector<std::string> events;
};

// ---------------------------------------------------------------------------------------------
// Layout

TEST_F(UiTest, CanvasScaleBlendsWidthAndHeightLogarithmically) {
  // At 1920x720 the width ratio is 1.5 and the height ratio 1. Match 0 takes the width, match 1
  // the height, and 0.5 gives the square root of 1.5 * 1, about 1.2247, where a plain average
  // would give 1.25.
  struct Case {
    int w, h;
    float match;
    float want;
  } cases[] = {
      {1280, 720, 0.5f, 1.0f},
      {2560, 1440, 0.5f, 2.0f},
      {1920, 720, 0.0f, 1.5f},
      {1920, 720, 1.0f, 1.0f},
      {1920, 720, 0.5f, 1.2247449f},
      {2560, 360, 0.5f, 1.0f},  // twice as wide, half as tall: the log-average keeps 1
  };
  GameObject* c = MakeCanvas("Canvas");
  for (const Case& k : cases) {
    Screen::width = k.w;
    Screen::height = k.h;
    c->GetComponent<Canvas>()->matchWidthOrHeight = k.match;
    // No frame runs between the cases, so the factor has to follow the screen size and the match
    // value at the moment it is asked for.
    EXPECT_NEAR(c->GetComponent<Canvas>()->scaleFactor(), k.want, 1e-4f) << k.w << "x" << k.h;
  }
}

TEST_F(UiTest, CanvasNeverShrinksBelowItsMinimumSize) {
  // A zero component sets no bound on that axis. For 800x1000 the ratios are 0.625 and 1.389,
  // which blend to 0.9317; with 1120 units of width required the factor drops to 800 / 1120, about
  // 0.714. For 2560x600 the blend of about 1.291 would leave some 465 units of height, so 600 /
  // 700 applies instead.
  struct Case {
    int w, h;
    glm::vec2 minimum;
    float want;
  } cases[] = {
      {1280, 720, {1120, 0}, 1.0f},           // wide enough: the blend holds
      {800, 1000, {1120, 0}, 800.0f / 1120},  // the blend would leave 858 units across
      {800, 1000, {0, 0}, 0.9316950f},        // unbounded
      {2560, 600, {0, 700}, 600.0f / 700},    // a low window keeps 700 units of height
  };
  GameObject* c = MakeCanvas("Canvas");
  Canvas* canvas = c->GetComponent<Canvas>();
  for (const Case& k : cases) {
    Screen::width = k.w;
    Screen::height = k.h;
    canvas->minimumSize = k.minimum;
    EXPECT_NEAR(canvas->scaleFactor(), k.want, 1e-4f) << k.w << "x" << k.h;
    // Screen width divided by the factor is the width in canvas units. The slack of 0.01 absorbs
    // float rounding in the cases that land exactly on the bound.
    EXPECT_GE(static_cast<float>(k.w) / canvas->scaleFactor(), k.minimum.x - 0.01f);
  }
}

TEST_F(UiTest, AnchoredAndStretchedRectsFollowTheScaledCanvas) {
  // The canvas is 1280x720 units here. Centred case: the pivot lies at (640 + 10, 360 + 20), half
  // the size is taken off to give (600, 355), and doubling gives (1200, 710). Where the anchors
  // span an axis, the size is added to that span: 1280 - 20 units across become 2520 pixels.
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect want;  // on a 2560x1440 screen, scale factor 2
  } cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {100, 50},
       {1280 + 20 - 100, 720 + 40 - 50, 200, 100}},
      {"bottom-right corner",
       {1, 0},
       {1, 0},
       {1, 0},
       {-170, 25},
       {100, 80},
       {2560 - 340 - 200, 50, 200, 160}},
      {"stretched, inset 10",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {20, 20, 2560 - 40, 1440 - 40}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {0, 1440 - 10 - 120, 2560, 120}},
  };
  Screen::width = 2560;
  Screen::height = 1440;
  GameObject* canvas = MakeCanvas("Canvas");
  for (const Case& k : cases) {
    GameObject* go = GameObject::Create(k.what, canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    // The fields are set one by one because Place takes a single anchor and so cannot describe a
    // stretched rect.
    rt->anchorMin = k.anchorMin;
    rt->anchorMax = k.anchorMax;
    rt->pivot = k.pivot;
    rt->anchoredPosition = k.pos;
    rt->sizeDelta = k.size;
    SCOPED_TRACE(k.what);
    ExpectRect(rt->ScreenRect(), k.want);
  }
}

TEST_F(UiTest, NestedRectsAndAncestorScaleAroundThePivot) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = GameObject::Create("Panel", canvas->transform());
  auto* prt =
      Place(panel, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(400, 200));  // 440..840, 260..460
  GameObject* corner = GameObject::Create("Corner", panel->transform());
  auto* crt = corner->AddComponent<RectTransform>();
  // With both anchors on one point nothing stretches, so sizeDelta is the full size.
  crt->anchorMin = crt->anchorMax = glm::vec2(0, 1);  // top-left of the panel
  crt->pivot = glm::vec2(0, 1);
  crt->sizeDelta = glm::vec2(40, 20);
  // The pivot sits on the panel's top-left corner (440, 460), so the rect hangs 20 below it. In
  // the element's own units, measured from that pivot, it runs from -20 to 0 vertically.
  ExpectRect(crt->ScreenRect(), {440, 440, 40, 20});
  ExpectRect(crt->rect(), {0, -20, 40, 20});

  // A pop-up at half size shrinks towards the panel's pivot (the screen centre), child included.
  panel->transform()->localScale = glm::vec3(0.5f);
  // Half of 400x200 around (640, 360) starts at (640 - 100, 360 - 50). The panel's top-left corner
  // is then (540, 410), and the child hangs 10 below it at half its size.
  ExpectRect(prt->ScreenRect(), {540, 310, 200, 100});
  ExpectRect(crt->ScreenRect(), {540, 400, 20, 10});
  glm::vec2 local;
  // The point is 10 right of and 5 below the pivot at (540, 410). Dividing by the scale of 0.5
  // gives (20, -10).
  ASSERT_TRUE(crt->ScreenPointToLocalPoint({550, 405}, local));
  EXPECT_NEAR(local.x, 20, 1e-3f);
  EXPECT_NEAR(local.y, -10, 1e-3f);

  // Scale 0 collapses it: nothing to hit, no local point.
  panel->transform()->localScale = glm::vec3(0.0f);
  // A scale of zero cannot be inverted, so the conversion has to report failure through its return
  // value. The point tested is the very spot the panel has collapsed to.
  EXPECT_FALSE(crt->ScreenPointToLocalPoint({640, 360}, local));
  EXPECT_EQ(crt->ScreenRect().width, 0.0f);
}

// A knob placed in its area's own units and a marker placed on screen: both move the rect that
// layout and hit-testing use, under a scaled canvas and a scaled parent.
TEST_F(UiTest, PositionsSetByCodeMoveTheRect) {
  Screen::width = 2560;  // twice the reference: the canvas scales by 2
  Screen::height = 1440;
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<Canvas>()->referenceResolution = glm::vec2(1280, 720);
  GameObject* area = GameObject::Create("Area", canvas->transform());
  auto* art = Place(area, glm::vec2(0.0f), glm::vec2(100, 50), glm::vec2(200, 100));
  art->pivot = glm::vec2(0.0f);  // local coordinates run 0..width, 0..height
  GameObject* knob = GameObject::Create("Knob", area->transform());
  auto* krt = Place(knob, glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(10, 10));  // top-right
  knob->AddComponent<Image>();
  // The local position is measured from the parent's pivot, here its bottom-left corner. An anchor
  // at the top right with no offset therefore reads as the area's full size, (200, 100).
  EXPECT_EQ(krt->localPosition(), glm::vec3(200, 100, 0));

  krt->SetLocalPosition({50, 25, 0});
  EXPECT_EQ(krt->localPosition(), glm::vec3(50, 25, 0));
  ExpectRect(krt->ScreenRect(), {280, 130, 20, 20});  // pivot (top-right) at (150, 75) * 2
  // The area has no graphic of its own, so the knob is the one thing here that a raycast can find.
  // The point is the centre of its moved rect.
  EXPECT_EQ(engine.System<EventSystem>().Raycast({290, 140})->gameObject(), knob);

  // A parent grown to double size doubles the knob's step on screen, not its local place.
  area->transform()->localScale = glm::vec3(2.0f);
  EXPECT_EQ(krt->localPosition(), glm::vec3(50, 25, 0));
  // The world position is in screen pixels and names the pivot, whatever the scales above it. The
  // setter has to undo both the canvas scale of 2 and the area's scale of 2.
  krt->SetPosition({1000, 600, 0});
  EXPECT_NEAR(krt->position().x, 1000, 1e-3f);
  EXPECT_NEAR(krt->position().y, 600, 1e-3f);
  // The pivot is still the top-right corner, so the point lies on the very edge of the rect and
  // must count as inside.
  EXPECT_TRUE(krt->ContainsScreenPoint({1000, 600}));
  // Anchors, pivot and size set by code are honoured as they stand.
  krt->pivot = glm::vec2(0.0f);
  krt->sizeDelta = glm::vec2(4, 4);
  // The pivot point stays at x = 1000, and with the pivot now bottom-left the rect begins there.
  // Its width is 4 units times 2 for the canvas times 2 for the area.
  EXPECT_NEAR(krt->ScreenRect().x, 1000, 1e-3f);
  EXPECT_NEAR(krt->ScreenRect().width, 16, 1e-3f);
}

TEST(NineSliceTest, BordersKeepTheirSizeAndShrinkTogetherWhenTooWide) {
  auto tex = Texture::Create("panel", 16, 8);
  auto sprite = Sprite::Create("panel", tex);
  sprite->border = glm::vec4(4, 2, 4, 2);  // left, bottom, right, top
  // The last argument scales border pixels to screen units: 4 becomes 8 at the sides and 2 becomes
  // 4 at top and bottom. The middle keeps 100 - 16 by 40 - 8. Pieces run left to right in rows
  // from the bottom, so 0, 4 and 8 lie on the diagonal.
  const auto pieces = NineSlice({10, 10, 100, 40}, *sprite, 2.0f);
  ASSERT_EQ(pieces.size(), 9u);
  ExpectRect(pieces[0].rect, {10, 10, 8, 4});    // bottom-left corner at twice its pixels
  ExpectRect(pieces[4].rect, {18, 14, 84, 32});  // stretched middle
  ExpectRect(pieces[8].rect, {102, 46, 8, 4});
  // The uv holds left, bottom, right and top as fractions of the texture. The left border ends at
  // 4 / 16 and the top border starts at 6 / 8.
  EXPECT_NEAR(pieces[4].uv.x, 0.25f, 1e-6f);
  EXPECT_NEAR(pieces[4].uv.w, 0.75f, 1e-6f);

  // Narrower than its two side borders: they meet in the middle and the middle column vanishes.
  const auto narrow = NineSlice({0, 0, 8, 40}, *sprite, 2.0f);
  // The side borders want 8 + 8 in a width of 8, so each is halved to 4. The height still has
  // room, so the vertical borders stay at 4, and two columns by three rows remain.
  ASSERT_EQ(narrow.size(), 6u);
  ExpectRect(narrow[0].rect, {0, 0, 4, 4});
  ExpectRect(narrow[1].rect, {4, 0, 4, 4});
}

// ---------------------------------------------------------------------------------------------
// Hit-testing

TEST_F(UiTest, RaycastFindsTheFrontMostActiveTarget) {
  GameObject* top = MakeCanvas("Top", 5);  // created first but sorts above
  GameObject* base = MakeCanvas("Base", 0);
  int dummy = 0;
  GameObject* a = MakeButton("A", base, {100, 100}, {200, 200}, &dummy);
  GameObject* aChild = MakeButton("AChild", a, {0, 0}, {50, 50}, &dummy);  // 100..150 on screen
  GameObject* b = MakeButton("B", base, {200, 200}, {200, 200}, &dummy);
  GameObject* overlay = MakeButton("Overlay", top, {600, 600}, {100, 100}, &dummy);
  auto& es = engine.System<EventSystem>();
  // Gives the name of the hit element, or a dash when nothing is hit, so a miss can be compared
  // like a hit.
  auto hit = [&](float x, float y) {
    Graphic* g = es.Raycast({x, y});
    return g ? g->gameObject()->name : std::string("-");
  };

  EXPECT_EQ(hit(250, 250), "B");       // later sibling over earlier
  EXPECT_EQ(hit(120, 120), "AChild");  // child over parent
  EXPECT_EQ(hit(150, 150), "AChild");  // on the shared edge the later-drawn wins
  EXPECT_EQ(hit(1000, 10), "-");

  // A canvas with a higher sorting order covers the other whatever the creation order.
  MakeButton("Under", base, {600, 600}, {100, 100}, &dummy);
  // The point lies inside both Overlay and Under, which share the same area on different canvases.
  EXPECT_EQ(hit(650, 650), "Overlay");
  overlay->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(hit(650, 650), "Under");
  // The canvas goes inactive before the overlay becomes a target again, so from here on its
  // inactive parent is what keeps the overlay from being hit.
  top->SetActive(false);
  overlay->GetComponent<Image>()->raycastTarget = true;
  EXPECT_EQ(hit(650, 650), "Under");

  // Inactive or disabled graphics are see-through; a transparent one still catches the pointer.
  b->SetActive(false);
  EXPECT_EQ(hit(250, 250), "A");
  a->GetComponent<Image>()->color.a = 0.0f;
  EXPECT_EQ(hit(250, 250), "A");
  // The child covers just 100 to 150 of A, so with A's image disabled nothing is left at (250,
  // 250).
  a->GetComponent<Image>()->enabled = false;
  EXPECT_EQ(hit(250, 250), "-");
  // The child has a button of its own, so the search for a handler stops there and does not climb
  // to A.
  EXPECT_EQ(EventSystem::HandlerTarget(aChild), aChild);
}

TEST_F(UiTest, ClickGoesToTheButtonOfTheHitElementUnlessNotInteractable) {
  GameObject* canvas = MakeCanvas("Canvas");
  int backClicks = 0, frontClicks = 0;
  MakeButton("Back", canvas, {0, 0}, {400, 400}, &backClicks);
  GameObject* front = MakeButton("Front", canvas, {100, 100}, {100, 100}, &frontClicks);
  // The label catches the pointer; the click belongs to the button it sits on.
  GameObject* label = GameObject::Create("Label", front->transform());
  label->AddComponent<RectTransform>()->Stretch();
  label->AddComponent<Text>()->text = "GO";

  // Press and release fall in separate frames. The release carries no position, so it counts at
  // the place of the last touch.
  auto tap = [&](glm::vec2 p) {
    Frame([&] { Input::SetTouch(0, p); });
    Frame([&] { Input::EndTouch(0); });
  };
  tap({150, 150});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);

  // A non-interactable button still covers what lies behind it.
  front->GetComponent<Button>()->interactable = false;
  tap({150, 150});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  // This point is inside Back but outside Front, which ends at 200. It shows that the blocked taps
  // were stopped by Front and that Back does react.
  tap({300, 300});
  EXPECT_EQ(backClicks, 1);

  // Scripted clicks obey the same rule.
  auto& es = engine.System<EventSystem>();
  // Click returns whether a handler took the click. Given the label, it climbs to the button above
  // it, so that button's interactable flag decides the result.
  EXPECT_FALSE(es.Click(label));
  front->GetComponent<Button>()->interactable = true;
  EXPECT_TRUE(es.Click(label));
  EXPECT_EQ(frontClicks, 2);
  // A scripted click must leave no finger recorded as holding something.
  EXPECT_EQ(es.PressedObject(0), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Pointers

TEST_F(UiTest, EachFingerPressesAndReleasesItsOwnElement) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeTrigger("Gas", canvas, {1000, 50}, {200, 200});
  MakeTrigger("Brake", canvas, {50, 50}, {200, 200});

  Frame([] { Input::SetTouch(1, {1100, 100}); });
  EXPECT_EQ(Take(), (std::vector<std::string>{"Gas:enter", "Gas:down"}));
  // The first finger is fed again at the same place. Holding still yields no event, so the log
  // shows the second finger alone.
  Frame([] {
    Input::SetTouch(1, {1100, 100});
    Input::SetTouch(2, {100, 100});
  });
  EXPECT_EQ(Take(), (std::vector<std::string>{"Brake:enter", "Brake:down"}));
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());

  // Lifting the brake finger leaves the accelerator held.
  Frame([] {
    Input::SetTouch(1, {1100, 100});
    Input::EndTouch(2);
  });
  EXPECT_EQ(Take(), (std::vector<std::string>{"Brake:up", "Brake:click", "Brake:exit"}));
  // The pressed element is looked up by finger id, so lifting finger 2 must not clear the entry of
  // finger 1.
  EXPECT_EQ(engine.System<EventSystem>().PressedObject(1)->name, "Gas");

  // Sliding off the accelerator exits it; the release still reaches it, without a click.
  Frame([] { Input::SetTouch(1, {640, 400}); });
  EXPECT_EQ(Take(), (std::vector<std::string>{"Gas:exit"}));
  // Being over an element and holding one are separate states: finger 1 is now over nothing, yet
  // the next release still goes to Gas.
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  Frame([] { Input::EndTouch(1); });
  EXPECT_EQ(Take(), (std::vector<std::string>{"Gas:up"}));
  // An idle frame shows that the release was delivered once and the finger is no longer tracked.
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(UiTest, ClickOnlyWhenReleasedOverThePressedElement) {
  // Up goes to the element that was pressed, and a click needs the release over that same element.
  // When A is pressed and the finger ends on B, B gets enter and exit but neither up nor click. A
  // finger that lands on nothing and slides onto B never presses it.
  struct Case {
    const char* what;
    std::vector<glm::vec2>
        path;  // press at the first point, move through the rest, lift at the last
    std::vector<std::string> want;
  } cases[] = {
      {"tap", {{100, 100}}, {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
      {"slide to B",
       {{100, 100}, {400, 100}},
       {"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}},
      {"out and back",
       {{100, 100}, {700, 600}, {120, 120}},
       {"A:enter", "A:down", "A:exit", "A:enter", "A:up", "A:click", "A:exit"}},
      {"from nothing onto B", {{700, 600}, {400, 100}}, {"B:enter", "B:exit"}},
  };
  GameObject* canvas = MakeCanvas("Canvas");
  MakeTrigger("A", canvas, {0, 0}, {200, 200});
  MakeTrigger("B", canvas, {300, 0}, {200, 200});
  for (const Case& k : cases) {
    Frame([&] { Input::SetTouch(3, k.path.front()); });
    // Each further point gets its own frame, so the enter and exit events of every stop on the
    // path are seen.
    for (size_t i = 1; i < k.path.size(); ++i) Frame([&] { Input::SetTouch(3, k.path[i]); });
    Frame([] { Input::EndTouch(3); });
    EXPECT_EQ(Take(), k.want) << k.what;
  }
  // The mouse stands in for a finger when there are none; a press and release inside one frame
  // is still a click.
  Frame([] {
    Input::SetMouse({100, 100}, true);
    Input::SetMouse({100, 100}, false);
  });
  EXPECT_EQ(Take(), (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(UiTest, ElementDestroyedWhileHeldIsForgotten) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* a = MakeTrigger("A", canvas, {0, 0}, {200, 200});
  Frame([] { Input::SetTouch(0, {50, 50}); });
  // Drops the enter and down events of the press, so the empty log at the end speaks for the time
  // after the destruction alone.
  Take();
  GameObject::Destroy(a);
  // The finger stays down where the element was, which makes the event system handle a pointer
  // whose pressed and hovered element is gone. The release that follows must reach nothing.
  Frame([] { Input::SetTouch(0, {50, 50}); });
  Frame([] { Input::EndTouch(0); });
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(engine.System<EventSystem>().PressedObject(0), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Listeners and widgets

TEST(UiEventTest, ListenersChangedDuringInvokeApplyFromTheNextCall) {
  Event<int> e;
  std::vector<std::string> calls;
  // The ids are captured by reference, because the first listener is attached before the second
  // has an id. Zero means no listener, which is also what adding an empty function returns.
  ListenerId second = 0, third = 0;
  const ListenerId first = e.AddListener([&](int v) {
    calls.push_back("1:" + std::to_string(v));
    // The removed listener still runs in this call and the one added below does not yet, so the
    // first result is 1:7 and 2. The guard on the third id keeps the next Invoke from adding
    // another.
    e.RemoveListener(second);
    if (!third) third = e.AddListener([&](int) { calls.push_back("3"); });
  });
  second = e.AddListener([&](int) { calls.push_back("2"); });
  EXPECT_EQ(e.AddListener({}), 0);

  e.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"1:7", "2"}));
  calls.clear();
  // The first listener removes the second again here. Removing an id that is already gone has no
  // effect.
  e.Invoke(8);
  EXPECT_EQ(calls, (std::vector<std::string>{"1:8", "3"}));

  e.RemoveListener(first);
  // Clears the list while it is being walked. The listener attached earlier still runs in that
  // call, and the count is zero afterwards.
  e.AddListener([&](int) { e.RemoveAllListeners(); });
  calls.clear();
  e.Invoke(9);
  EXPECT_EQ(calls, (std::vector<std::string>{"3"}));
  EXPECT_EQ(e.listenerCount(), 0);
}

TEST_F(UiTest, CallsByNameFollowACopiedHierarchy) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* blueprint = GameObject::CreateTemplate("Row");
  blueprint->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {100, 100});
  blueprint->AddComponent<ClickCounter>();
  GameObject* btnObj = GameObject::Create("Buy", blueprint->transform());
  btnObj->AddComponent<RectTransform>()->Stretch();
  btnObj->AddComponent<Image>();
  // The call is bound to the blueprint itself. Instantiate has to redirect a target inside the
  // copied hierarchy to its counterpart in the copy, otherwise the row's button would count on the
  // blueprint.
  btnObj->AddComponent<Button>()->onClick.AddCall(blueprint, "Clicked");

  GameObject* row = Instantiate(blueprint, canvas->transform());
  auto& es = engine.System<EventSystem>();
  EXPECT_TRUE(es.Click(row->transform()->Find("Buy")->gameObject()));
  EXPECT_EQ(row->GetComponent<ClickCounter>()->clicks, 1);
  EXPECT_EQ(blueprint->GetComponent<ClickCounter>()->clicks, 0);
}

TEST_F(UiTest, DropdownStepsThroughOptionsAndToggleFlips) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* ddObj = GameObject::Create("Controls", canvas->transform());
  Place(ddObj, {0, 0}, {0, 0}, {200, 50});
  ddObj->AddComponent<Image>();
  auto* dd = ddObj->AddComponent<Dropdown>();
  GameObject* caption = GameObject::Create("Label", ddObj->transform());
  caption->AddComponent<RectTransform>()->Stretch();
  // The caption covers the whole control. Clicks sent to it climb to the dropdown, which the
  // clicks below rely on.
  dd->captionText = caption->AddComponent<Text>();
  dd->AddOptions({"TILT", "BUTTON", "PAD"});
  GameObject* receiver = GameObject::Create("Receiver");
  auto* counter = receiver->AddComponent<ClickCounter>();
  dd->onValueChanged.AddCall(receiver, "Changed");  // gets the new value
  std::vector<int> seen;
  dd->onValueChanged.AddListener([&](int v) { seen.push_back(v); });

  // Changes the value and the caption but calls no listener, which is why the list is still empty
  // two steps later.
  dd->SetValueWithoutNotify(1);
  EXPECT_EQ(dd->captionText->text, "BUTTON");
  dd->SetValue(1);  // unchanged: no notification
  EXPECT_TRUE(seen.empty());
  auto& es = engine.System<EventSystem>();
  // From option 1 the first click goes to 2 and the second to 0, as there are three options. Both
  // kinds of listener are told each time.
  es.Click(caption);
  es.Click(caption);  // wraps round
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  EXPECT_EQ(counter->lastValue, 0);
  EXPECT_EQ(dd->captionText->text, "TILT");
  dd->SetValue(7);  // clamped to the last option, with a warning
  EXPECT_EQ(dd->value(), 2);
  dd->interactable = false;
  // A working click would wrap from 2 to 0, so an unchanged 2 proves that it was refused.
  es.Click(caption);
  EXPECT_EQ(dd->value(), 2);

  GameObject* tgObj = GameObject::Create("Sound", canvas->transform());
  Place(tgObj, {0, 0}, {300, 0}, {50, 50});
  tgObj->AddComponent<Image>();
  auto* tg = tgObj->AddComponent<Toggle>();
  GameObject* check = GameObject::Create("Check", tgObj->transform());
  check->AddComponent<RectTransform>()->Stretch();
  tg->graphic = check->AddComponent<Image>();
  std::vector<bool> flips;
  tg->onValueChanged.AddListener([&](bool on) { flips.push_back(on); });
  // A new toggle starts switched on, so the first click turns it off and hides the check mark by
  // disabling its image.
  es.Click(tgObj);
  EXPECT_FALSE(tg->isOn());
  EXPECT_FALSE(tg->graphic->enabled);
  // Brings the check mark back without notifying, so the record holds just the one flip from the
  // click.
  tg->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(tg->graphic->enabled);
  EXPECT_EQ(flips, (std::vector<bool>{false}));
}

TEST_F(UiTest, UiListingShowsWhatIsOnScreen) {
  GameObject* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  GameObject* play = MakeButton("Play", canvas, {10, 10}, {100, 40}, &clicks);
  GameObject* label = GameObject::Create("Label", play->transform());
  label->AddComponent<RectTransform>()->Stretch();
  label->AddComponent<Text>()->text = "PLAY";
  GameObject* bar = GameObject::Create("Bar", canvas->transform());
  Place(bar, {0, 0}, {10, 100}, {100, 10});
  auto* img = bar->AddComponent<Image>();
  img->type = ImageType::Filled;
  // An amount above 1 is cut to 1, which the listing must then report.
  img->SetFillAmount(1.7f);
  GameObject* hidden = MakeButton("Hidden", canvas, {10, 200}, {100, 40}, &clicks);
  hidden->SetActive(false);
  GameObject* faded = GameObject::Create("Faded", canvas->transform());
  Place(faded, {0, 0}, {10, 300}, {100, 40});
  faded->AddComponent<Text>()->color.a = 0.0f;
  // Starts at x = 5000 on a screen 1280 wide, so it is active but out of sight.
  GameObject* away = GameObject::Create("Away", canvas->transform());
  Place(away, {0, 0}, {5000, 10}, {100, 40});

  std::map<std::string, UiElementInfo> byPath;
  for (const UiElementInfo& e : CollectUi()) byPath[e.path] = e;
  // The listing keeps elements that cannot be seen: the canvas, Play and its label, Bar, Hidden,
  // Faded and Away make seven. The check comes first because looking up a missing path in the map
  // would quietly add an empty entry.
  ASSERT_EQ(byPath.size(), 7u);
  const UiElementInfo& p = byPath["Canvas/Play"];
  EXPECT_EQ(p.kind, "Button");
  EXPECT_TRUE(p.visible && p.interactable);
  // The button has no text itself; the listing takes it from the label below it.
  EXPECT_EQ(p.text, "PLAY");
  EXPECT_EQ(byPath["Canvas/Play/Label"].kind, "Text");
  EXPECT_EQ(byPath["Canvas"].kind, "Panel");
  // The fallback of -1 turns a missing fill into a failed comparison.
  EXPECT_FLOAT_EQ(byPath["Canvas/Bar"].fill.value_or(-1.0f), 1.0f);
  EXPECT_FALSE(byPath["Canvas/Play/Label"].fill.has_value());
  for (const char* path : {"Canvas/Hidden", "Canvas/Faded", "Canvas/Away"})
    EXPECT_FALSE(byPath[path].visible) << path;
  // The button's own flag was never switched off. Being inactive is enough to make it count as not
  // interactable.
  EXPECT_FALSE(byPath["Canvas/Hidden"].interactable);
}

}  // namespace
