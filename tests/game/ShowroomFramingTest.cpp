// The showroom camera's framing: the bike's middle shows in the middle of the room the panels
// leave, the bike fills that room in a wide and a tall window, and only panels on screen, beside
// the bike, take room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/ShowroomFraming.h"

namespace {

using engine::GameObject;
using engine::Screen;
using game::ShowroomFraming;
using Side = ShowroomFraming::Side;

class ShowroomFramingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>();
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<engine::RectTransform>();
    canvas_ = canvasObj->AddComponent<engine::Canvas>();
    canvas_->minimumSize = glm::vec2(1120, 0);

    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->localPosition = glm::vec3(0, 0.72f, 0);
    rig->transform()->localRotation = engine::Transform::Euler(glm::vec3(0, 30, 0));
    GameObject* eye = GameObject::Create("Eye", rig->transform());
    eye->transform()->localRotation = engine::Transform::Euler(glm::vec3(13, 90, 0));
    cam_ = eye->AddComponent<engine::Camera>();
    cam_->fieldOfView = 46.0f;
    framing_ = eye->AddComponent<ShowroomFraming>();
    framing_->cam = cam_;
    framing_->canvas = canvas_;
    framing_->fieldOfView = 46.0f;
    rig_ = rig;
  }
  void TearDown() override {
    engine_.reset();
    engine::Time::Reset();
    Screen::width = 1280;
    Screen::height = 720;
  }

  // A panel of the canvas at `anchor`, placed like the garage's.
  GameObject* Panel(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Side side) {
    GameObject* p = GameObject::Create("Panel", canvas_->transform());
    p->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
    framing_->blockers.push_back({p, side});
    return p;
  }
  glm::vec3 Shown(const glm::vec3& world) const { return cam_->WorldToScreenPoint(world); }

  std::unique_ptr<engine::Engine> engine_;
  engine::Canvas* canvas_ = nullptr;
  engine::Camera* cam_ = nullptr;
  ShowroomFraming* framing_ = nullptr;
  GameObject* rig_ = nullptr;
};

TEST_F(ShowroomFramingTest, TheBikeFillsTheFreeRoomAndSitsInItsMiddle) {
  struct Case {
    int w, h;
    bool statsNarrow;  // the statistics panel at the top left is beside the bike
  } cases[] = {{1280, 720, true}, {960, 540, true}, {800, 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::width = c.w;
    Screen::height = c.h;
    framing_->blockers.clear();
    Panel({0, 1}, {24, -112}, {230, 206}, Side::Left);  // the statistics
    Panel({0, 0}, {0, 0}, {1280, 160}, Side::Bottom);   // the bottom bar
    Panel({1, 1}, {-24, -20}, {250, 78}, Side::Top);    // the coins
    const engine::Rect free = framing_->FreeArea();
    const float sf = canvas_->scaleFactor();
    EXPECT_EQ(free.xMin() > 200.0f * sf, c.statsNarrow);
    EXPECT_NEAR(free.yMin(), 180.0f * sf, 0.5f);
    EXPECT_NEAR(free.yMax(), c.h - 118.0f * sf, 0.5f);

    framing_->LateUpdate();
    const glm::vec3 middle = Shown(rig_->transform()->position());
    EXPECT_NEAR(middle.x, free.center().x, 1.0f);
    EXPECT_NEAR(middle.y, free.center().y, 1.0f);
    // The subject's width and height at the bike's depth: both inside, one edge to edge.
    const glm::quat view = cam_->transform()->rotation();
    const glm::vec3 half = framing_->subject * 0.5f;
    const glm::vec3 right = Shown(rig_->transform()->position() + view * glm::vec3(half.x, 0, 0));
    const glm::vec3 up = Shown(rig_->transform()->position() + view * glm::vec3(0, half.y, 0));
    const float wide = 2.0f * (right.x - middle.x) / free.width;
    const float tall = 2.0f * (up.y - middle.y) / free.height;
    EXPECT_LE(std::max(wide, tall), 1.001f);
    EXPECT_NEAR(std::max(wide, tall), 1.0f, 0.01f);
  }
}

TEST_F(ShowroomFramingTest, OnlyPanelsOnScreenTakeRoomAndTheBikeGlidesToTheNewRoom) {
  Screen::width = 1280;
  Screen::height = 720;
  GameObject* gloves = Panel({0.5f, 0}, {0, -400}, {800, 190}, Side::Bottom);  // slid away
  EXPECT_EQ(framing_->FreeArea().yMin(), 0.0f);
  framing_->LateUpdate();
  const float before = Shown(rig_->transform()->position()).y;

  gloves->GetComponent<engine::RectTransform>()->anchoredPosition = glm::vec2(0, 126);
  EXPECT_NEAR(framing_->FreeArea().yMin(), 126 + 190 + 20, 0.5f);
  engine::Time::deltaTime = 1.0f / 30.0f;
  framing_->LateUpdate();
  const float step = Shown(rig_->transform()->position()).y;
  EXPECT_GT(step, before) << "the bike moves up, clear of the panel";
  for (int i = 0; i < 90; ++i) framing_->LateUpdate();
  EXPECT_GT(Shown(rig_->transform()->position()).y, step);
  EXPECT_NEAR(Shown(rig_->transform()->position()).y, framing_->FreeArea().center().y, 1.0f);

  gloves->SetActive(false);  // a closed panel takes no room either
  EXPECT_EQ(framing_->FreeArea().yMin(), 0.0f);
}

}  // namespace
