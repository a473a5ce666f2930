// Small pieces of the window driver that need no window: size parsing, frame pacing, blending
// poses between steps and screenshot names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/PoseInterpolator.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlDriver.h"

namespace {

// A draw between two steps shows each object part way; the game's own poses are untouched after
// it. Objects new since the last step and ones that jumped are drawn where they are.
TEST(PoseInterpolatorTest, BlendsBetweenStepsAndPutsThePosesBack) {
  engine::Engine engine;
  engine::GameObject* mover = engine::GameObject::Create("Mover");
  engine::GameObject* jumper = engine::GameObject::Create("Jumper");
  platform::PoseInterpolator poses;
  poses.Capture(engine);
  mover->transform()->localPosition = {1.0f, 0.0f, 2.0f};
  mover->transform()->localRotation = engine::Transform::Euler({0.0f, 90.0f, 0.0f});
  jumper->transform()->localPosition = {0.0f, 0.0f, -500.0f};  // the world re-centred
  engine::GameObject* newcomer = engine::GameObject::Create("Newcomer");
  newcomer->transform()->localPosition = {5.0f, 0.0f, 0.0f};
  poses.Capture(engine);

  poses.Blend(0.25f);
  EXPECT_FLOAT_EQ(mover->transform()->localPosition.x, 0.25f);
  EXPECT_FLOAT_EQ(mover->transform()->localPosition.z, 0.5f);
  EXPECT_NEAR(mover->transform()->localEulerAngles().y, 22.5f, 1e-3f);
  EXPECT_FLOAT_EQ(jumper->transform()->localPosition.z, -500.0f);
  EXPECT_FLOAT_EQ(newcomer->transform()->localPosition.x, 5.0f);
  poses.Restore();
  EXPECT_EQ(mover->transform()->localPosition, glm::vec3(1.0f, 0.0f, 2.0f));
  EXPECT_NEAR(mover->transform()->localEulerAngles().y, 90.0f, 1e-3f);
}

TEST(SdlDriverTest, ParseWindowSize) {
  const struct {
    const char* text;
    bool ok;
    int w, h;
  } cases[] = {
      {"1280x720", true, 1280, 720}, {"800X600", true, 800, 600}, {"1920x1080 ", false, 0, 0},
      {"1280*720", false, 0, 0},     {"x720", false, 0, 0},       {"10x10", false, 0, 0},
      {"-5x720", false, 0, 0},       {"", false, 0, 0},           {"99999x99999", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int w = 1, h = 2;
    EXPECT_EQ(platform::ParseWindowSize(c.text, w, h), c.ok);
    EXPECT_EQ(w, c.ok ? c.w : 1);  // untouched on failure
    EXPECT_EQ(h, c.ok ? c.h : 2);
  }
}

TEST(FramePacerTest, HoldsTheAverageRateAndRecoversFromStalls) {
  platform::FramePacer pacer;
  const double period = 1.0 / 30;
  EXPECT_EQ(pacer.NextWait(0.0, 30, false), 0.0);  // the first frame has no schedule yet
  // Frames that take 10 ms wait out the rest of their period.
  EXPECT_NEAR(pacer.NextWait(0.010, 30, false), period - 0.010, 1e-9);
  // Oversleeping by 3 ms is taken from the next wait, so the rate does not drift.
  EXPECT_NEAR(pacer.NextWait(period + 0.003 + 0.010, 30, false), period - 0.013, 1e-9);
  // A slow frame gets no wait, and the next frames catch up with the schedule.
  EXPECT_EQ(pacer.NextWait(2 * period + 0.040, 30, false), 0.0);
  EXPECT_NEAR(pacer.NextWait(2 * period + 0.040 + 0.020, 30, false),
              4 * period - (2 * period + 0.060), 1e-9);
  // A stall of seconds restarts the schedule instead of running frames back to back.
  EXPECT_EQ(pacer.NextWait(10.0, 30, false), 0.0);
  EXPECT_NEAR(pacer.NextWait(10.010, 30, false), period - 0.010, 1e-9);
  // Unpaced: a zero rate, or vertical sync doing the job.
  EXPECT_EQ(pacer.NextWait(11.0, 0, false), 0.0);
  EXPECT_EQ(pacer.NextWait(12.0, 30, true), 0.0);
  EXPECT_EQ(pacer.NextWait(13.0, -1, false), 0.0);
}

TEST(ScreenshotTest, NamesDoNotOverwriteAndBadPathsFail) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("lanesplit-shots-" + std::to_string(::getpid()));
  const std::string first = platform::ScreenshotPathIn(dir.string());
  EXPECT_EQ(std::filesystem::path(first).parent_path(), dir);
  EXPECT_EQ(std::filesystem::path(first).extension(), ".png");
  const std::vector<uint8_t> px(4 * 4 * 4, 128);
  ASSERT_TRUE(platform::WritePng(first, 4, 4, px));  // creates the folder
  EXPECT_NE(platform::ScreenshotPathIn(dir.string()), first);
  EXPECT_FALSE(platform::WritePng((dir / "x.png").string(), 0, 4, px));
  std::ofstream(dir / "file") << "not a folder";
  EXPECT_FALSE(platform::WritePng((dir / "file" / "x.png").string(), 4, 4, px));
  std::filesystem::remove_all(dir);
}

}  // namespace
