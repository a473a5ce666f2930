// The input state as drivers feed it and the game reads it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  struct Frame {
    std::function<void()> feed;
    int count;
    TouchPhase phase;
    glm::vec2 delta;
  } frames[] = {
      {[] {
         Input::SetTouch(4, {10, 10});
       },
       1,
       TouchPhase::Began,
       {0, 0}},
      {[] {}, 1, TouchPhase::Stationary, {0, 0}},
      {[] {
         Input::SetTouch(4, {10, 10});
       },
       1,
       TouchPhase::Stationary,
       {0, 0}},
      {[] {
         Input::SetTouch(4, {15, 10});
         Input::SetTouch(4, {20, 13});
       },
       1,
       TouchPhase::Moved,
       {10, 3}},  // movement adds up within a frame
      {[] { Input::EndTouch(4); }, 1, TouchPhase::Ended, {0, 0}},
      {[] {}, 0, TouchPhase::Began, {0, 0}},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    Input::NewFrame();
    frames[i].feed();
    ASSERT_EQ(Input::touchCount(), frames[i].count) << "frame " << i;
    if (frames[i].count == 0) continue;
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 4);
    EXPECT_EQ(t.phase, frames[i].phase) << "frame " << i;
    EXPECT_EQ(t.deltaPosition, frames[i].delta) << "frame " << i;
  }
}

TEST_F(InputTest, ShortTapsAndSecondFingersKeepTheirOwnState) {
  Input::NewFrame();
  Input::SetTouch(0, {5, 5});
  Input::SetTouch(1, {50, 50});
  Input::EndTouch(1);  // touched and lifted between two frames
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  Input::NewFrame();
  Input::CancelTouch(0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Input::NewFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0);  // out of range: a default touch and a warning
}

TEST_F(InputTest, ButtonsKeysAndAxes) {
  Input::NewFrame();
  Input::SetButton("Accelerate", true);
  Input::PressBack();
  Input::AddScroll(2.0f);
  EXPECT_TRUE(Input::GetButtonDown("Accelerate") && Input::GetButton("Accelerate"));
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_EQ(Input::mouseScrollDelta.y, 2.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);

  Input::NewFrame();  // edges last one frame; holding does not
  EXPECT_FALSE(Input::GetButtonDown("Accelerate"));
  EXPECT_TRUE(Input::GetButton("Accelerate"));
  EXPECT_FALSE(Input::GetBackKeyDown());
  EXPECT_EQ(Input::mouseScrollDelta.y, 0.0f);
  Input::SetButton("Accelerate", false);
  EXPECT_TRUE(Input::GetButtonUp("Accelerate"));
  EXPECT_FALSE(Input::GetButton("Unmapped"));

  // The pointer axes follow the mouse, or the first finger when there is one.
  Input::NewFrame();
  Input::SetMouse({100, 100}, true);  // the first position is not a movement
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Input::NewFrame();
  Input::SetMouse({130, 80}, true);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  Input::SetTouch(0, {0, 0});
  Input::NewFrame();
  Input::SetTouch(0, {-40, 10});
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -4.0f);
  EXPECT_EQ(Input::GetAxis("Wobble"), 0.0f);
  EXPECT_FALSE(Input::GetMouseButton(7));
}

}  // namespace
