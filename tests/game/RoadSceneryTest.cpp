// The endless road and its scenery helpers: leapfrogging pieces, mesh merging, planar texture
// coordinates and the snow overlay.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ride/BikeHandler.h"
#include "game/world/MeshCombine.h"
#include "game/world/PlanarUVMap.h"
#include "game/world/ReapeatObject.h"
#include "game/world/SnowHandler.h"
#include "tests/game/RidingFixture.h"

using namespace game;
using engine::GameObject;
using ridetest::kFrame;

namespace {

// A bare engine with a camera, for the scenery behaviours on their own.
class SceneryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture([this](engine::Log::Level level, std::string_view line) {
      // Keeps only warnings and worse, so tests can count them without ordinary log lines getting
      // in.
      if (level >= engine::Log::Level::Warn) warnings.emplace_back(line);
    });
    engine_ = std::make_unique<engine::Engine>();
    camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    // The reverse of the order in RidingTest: the capture is still in place while the engine is
    // destroyed, so warnings from that moment are recorded too.
    engine_.reset();
    engine::Log::SetCapture({});
  }
  void Frame() {
    engine::Input::NewFrame();
    engine_->Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The x of 3 and y of -0.5 are deliberately not zero, so a jump that disturbed anything but z
  // would show in a comparison of the whole position.
  GameObject* Piece(const char* name, float z) {
    GameObject* piece = GameObject::Create(name);
    piece->transform()->localPosition = glm::vec3(3.0f, -0.5f, z);
    piece->AddComponent<ReapeatObject>();
    return piece;
  }
  void CameraTo(float z) { camera->transform()->localPosition = glm::vec3(0.0f, 2.0f, z); }

  std::unique_ptr<engine::Engine> engine_;
  GameObject* camera = nullptr;
  std::vector<std::string> warnings;
};

// A flat triangle facing up, with its right angle at the local origin and reaching `size` along x
// and z, so the bounds of a placed copy are easy to work out by hand.
engine::MeshPtr Triangle(float size) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->positions = {glm::vec3(0), glm::vec3(size, 0, 0), glm::vec3(0, 0, size)};
  mesh->normals = {glm::vec3(0, 1, 0), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)};
  mesh->indices = {0, 1, 2};
  return mesh;
}

// ---------------------------------------------------------------------------------------------
// Leapfrogging pieces

TEST_F(SceneryTest, APieceJumpsTheChainLengthOnceItIs500BehindTheCamera) {
  GameObject* piece = Piece("Piece", 100.0f);
  // Here the piece at 100 is 499.9 behind and must stay. At 600 it is exactly 500 behind and must
  // jump by 1612 to 1712, so the limit itself counts as far enough.
  CameraTo(599.9f);
  Frame();
  EXPECT_FLOAT_EQ(piece->transform()->position().z, 100.0f);
  CameraTo(600.0f);  // exactly 500 behind
  Frame();
  EXPECT_EQ(piece->transform()->position(), glm::vec3(3.0f, -0.5f, 1712.0f));
  // Far behind, it still moves just once a frame.
  CameraTo(5000.0f);
  Frame();
  // One jump takes it from 1712 to 3324, which is still 1676 behind the camera. A loop that caught
  // up within the frame would have moved it further.
  EXPECT_FLOAT_EQ(piece->transform()->position().z, 3324.0f);
}

TEST_F(SceneryTest, PiecesKeepTheirOrderAndTheRoadAlwaysLiesAheadOfTheCamera) {
  // With the jump of 1612 expected above, each of the three pieces is about 537.3 long. Their
  // centres start near 268.7, 806 and 1343.3, so the chain begins at z 0.
  const float length = ReapeatObject::kChainLength / 3.0f;
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 3; ++i) pieces.push_back(Piece("Piece", length * (i + 0.5f)));
  // Camera and pieces carry on from one speed to the next. The 600 frames are 20 seconds, covering
  // 200, 2500 and 8000 units, so the pieces leapfrog many times, with camera steps of up to 13.3
  // units.
  for (float speed : {10.0f, 125.0f, 400.0f}) {
    SCOPED_TRACE(speed);
    for (int frame = 0; frame < 600; ++frame) {
      CameraTo(camera->transform()->position().z + speed * kFrame);
      Frame();
      std::vector<float> z;
      for (GameObject* p : pieces) z.push_back(p->transform()->position().z);
      // Each jump changes which piece is in front, so the spacing is checked by position and not
      // by creation order.
      std::sort(z.begin(), z.end());
      // Still laid end to end, and the camera is never past the far end of the chain.
      EXPECT_NEAR(z[1] - z[0], length, 1e-2f);
      EXPECT_NEAR(z[2] - z[1], length, 1e-2f);
      // The tightest moment is just before a jump, when the rear centre is nearly 500 behind. The
      // front centre is then about 574.7 ahead and its far edge about 843, well over the 500 asked
      // for.
      EXPECT_GT(z[2] + length * 0.5f, camera->transform()->position().z + 500.0f);
    }
  }
}

class RideRoadTest : public ridetest::RidingTest {};

TEST_F(RideRoadTest, TheWorldShiftNeverMakesAPieceJump) {
  BuildAndRide({}, [](ridetest::RideObjects& r) {
    // Added while the scene is still being built, so the pieces already carry the behaviour when
    // the ride starts.
    for (GameObject* piece : r.gm->Highway_pieces) piece->AddComponent<ReapeatObject>();
  });
  std::vector<GameObject*> pieces = bike().City;
  ASSERT_EQ(pieces.size(), 3u);
  bike().transform()->SetPosition(glm::vec3(0.0f, 0.0f, 985.0f));
  // At 250 units a second the bike covers about 8.3 units a frame, so from 985 it passes 1000
  // within a few frames.
  bike().BikeSpeed = 250.0f;
  gm().AccelaratorEnter();
  Frames(2);  // the camera catches up
  // Recorded after the camera has settled, so the only movement left to explain in the next three
  // frames is the shift of the world.
  std::vector<float> before;
  for (GameObject* p : pieces) before.push_back(p->transform()->position().z);
  const float bikeBefore = bike().transform()->position().z;
  Frames(3);
  // Without this check the test could run to the end with no shift having happened. A bike that
  // rides forward can only get a smaller z by being moved back.
  ASSERT_LT(bike().transform()->position().z, bikeBefore);  // rebased
  for (size_t i = 0; i < pieces.size(); ++i)
    EXPECT_NEAR(pieces[i]->transform()->position().z, before[i] - 1000.0f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Mesh merging

TEST_F(SceneryTest, MergingCarriesEveryActivePartIntoTheObjectsOwnMesh) {
  GameObject* root = GameObject::Create("Block");
  // The offset shows whether vertices are stored relative to the object. If world positions were
  // stored, drawing them at the object would add 500 twice and put the mesh near z 1000.
  root->transform()->localPosition = glm::vec3(0.0f, 0.0f, 500.0f);  // a piece away from the origin
  auto* own = root->AddComponent<engine::MeshRenderer>();
  own->mesh = Triangle(1.0f);
  own->sharedMaterial = engine::Material::Create("Scenery");
  GameObject* a = GameObject::Create("A", root->transform());
  a->transform()->localPosition = glm::vec3(10.0f, 0.0f, 0.0f);
  a->AddComponent<engine::MeshRenderer>()->mesh = Triangle(2.0f);
  // Nested under A and scaled by 2, so its world place needs the whole parent chain: origin (10,
  // 5, 500), reaching x 12 and z 502. A itself also reaches x 12 and z 502, but at height 0.
  GameObject* b = GameObject::Create("B", a->transform());
  b->transform()->localPosition = glm::vec3(0.0f, 5.0f, 0.0f);
  b->transform()->localScale = glm::vec3(2.0f);
  b->AddComponent<engine::MeshRenderer>()->mesh = Triangle(1.0f);
  GameObject* hidden = GameObject::Create("Hidden", root->transform());
  hidden->AddComponent<engine::MeshRenderer>()->mesh = Triangle(1.0f);
  hidden->SetActive(false);
  auto* merge = root->AddComponent<MeshCombine>();
  // Taken before the first frame, because merging switches the parts off.
  const engine::Bounds partsBefore = b->GetComponent<engine::MeshRenderer>()->bounds();

  Frame();
  // The object's own mesh, A and B make 3 parts of 3 vertices each, hence 9. The inactive part
  // would have raised that to 12.
  EXPECT_EQ(merge->meshFilters.size(), 3u);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(own->mesh->positions.size(), 9u);
  EXPECT_EQ(own->mesh->indices.size(), 9u);
  EXPECT_EQ(own->sharedMaterial->name, "Scenery");
  // Drawn at the object, the merged mesh covers what the parts covered in the world.
  const engine::Bounds merged = own->bounds();
  EXPECT_NEAR(merged.max.x, partsBefore.max.x, 1e-4f);
  EXPECT_NEAR(merged.max.y, 5.0f, 1e-4f);
  EXPECT_NEAR(merged.min.z, 500.0f, 1e-4f);
  EXPECT_NEAR(merged.max.z, 502.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Planar texture coordinates

TEST_F(SceneryTest, PlanarCoordinatesRepeat16TimesAcrossAndOnceAlong) {
  // uLeft is the u expected at x -4 and uRight the one at x 4. The flipped pair follows from 1 - u
  // applied after the scaling by 16: 0 becomes 1, and 16 becomes -15.
  struct Case {
    bool flipX;
    float uLeft, uRight;
  };
  for (const Case c : {Case{false, 0.0f, 16.0f}, Case{true, 1.0f, -15.0f}}) {
    SCOPED_TRACE(c.flipX);
    GameObject* road = GameObject::Create("Road");
    auto* renderer = road->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Mesh>();
    // x runs from -4 to 4 and z from 10 to 30, so neither range starts at zero. The last vertex is
    // raised to y 1 to show that height plays no part in the mapping.
    shared->positions = {glm::vec3(-4, 0, 10), glm::vec3(4, 0, 10), glm::vec3(0, 0, 30),
                         glm::vec3(-4, 1, 30)};
    renderer->mesh = shared;
    road->AddComponent<PlanarUVMap>()->flipX = c.flipX;
    Frame();
    // Other renderers may use the same mesh, so the coordinates must go to a copy and leave the
    // shared one without any.
    ASSERT_NE(renderer->mesh, shared);  // its own copy
    EXPECT_TRUE(shared->uvs.empty());
    const std::vector<glm::vec2>& uv = renderer->mesh->uvs;
    ASSERT_EQ(uv.size(), 4u);
    EXPECT_EQ(uv[0], glm::vec2(c.uLeft, 0.0f));
    EXPECT_EQ(uv[1], glm::vec2(c.uRight, 0.0f));
    // x 0 is halfway across, so u is 8 unflipped and -7 flipped.
    EXPECT_EQ(uv[2], glm::vec2((c.uLeft + c.uRight) * 0.5f, 1.0f));
    EXPECT_EQ(uv[3], glm::vec2(c.uLeft, 1.0f));
  }
}

TEST_F(SceneryTest, AFlatMeshIsMappedToZeroWithAWarning) {
  GameObject* line = GameObject::Create("Line");
  auto mesh = std::make_shared<engine::Mesh>();
  // Both points have x 0, so the mesh has no width to divide by and u falls back to 0. Its length
  // is normal, so v still runs from 0 to 1 and only one warning is expected.
  mesh->positions = {glm::vec3(0, 0, 0), glm::vec3(0, 0, 5)};
  line->AddComponent<engine::MeshRenderer>()->mesh = mesh;
  line->AddComponent<PlanarUVMap>();
  Frame();
  const auto& uv = line->GetComponent<engine::MeshRenderer>()->mesh->uvs;
  EXPECT_EQ(uv[1], glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(warnings.size(), 1u);
}

TEST(PlanarUVMapRemap, MapsLinearlyBetweenRanges) {
  EXPECT_FLOAT_EQ(PlanarUVMap::Remap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(PlanarUVMap::Remap(-5, 0, 10, 0, 1), -0.5f);  // not clamped
  // (2 - 4) / (0 - 4) is 0.5, so a range given from high to low needs no special handling.
  EXPECT_FLOAT_EQ(PlanarUVMap::Remap(2, 4, 0, 0, 1), 0.5f);     // reversed source
  EXPECT_FLOAT_EQ(PlanarUVMap::Remap(3, 2, 2, 7, 9), 7);        // empty source: the target's start
}

// ---------------------------------------------------------------------------------------------
// Snow overlay

class SnowTest : public SceneryTest {
 protected:
  SnowHandler* Overlay(int images) {
    GameObject* overlay = GameObject::Create("SnowObj");
    auto* snow = overlay->AddComponent<SnowHandler>();
    for (int i = 0; i < images; ++i) {
      GameObject* flake = GameObject::Create("Flake" + std::to_string(i), overlay->transform());
      flake->AddComponent<engine::RectTransform>();
      auto* img = flake->AddComponent<engine::Image>();
      // Alpha 0 means a flake is not showing. The tests rely on this to tell when a wave reaches
      // it.
      img->color = engine::Color(1, 1, 1, 0);
      snow->SnowImg.push_back(img);
    }
    return snow;
  }
};

TEST_F(SnowTest, AFlakeFadesOutOverThreeSecondsAndSkipsNoneStillFading) {
  SnowHandler* snow = Overlay(4);
  Frame();
  engine::Image* flake = snow->SnowImg[0];
  // Waves begin 2 to 4 seconds in, then a flake a second: within 5 seconds flake 0 is showing.
  int frames = 0;
  while (flake->color.a == 0.0f && frames < 200) Frame(), ++frames;
  ASSERT_LT(frames, 200);
  // 3 seconds are 90 frames and 5 seconds are 150; one frame of slack on either side allows for
  // rounding in the timers.
  EXPECT_GE(frames, 89);   // at least 2 + 1 seconds
  EXPECT_LE(frames, 151);  // at most 4 + 1 seconds
  const glm::vec2 at = flake->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition;
  EXPECT_GE(at.x, -370.0f);
  EXPECT_LE(at.x, 369.0f);
  EXPECT_GE(at.y, -220.0f);
  EXPECT_LE(at.y, 119.0f);
  // Positions are whole numbers, which is why the upper limits above are 369 and 119.
  EXPECT_EQ(at, glm::round(at));
  // The frame that shows the flake already takes one fading step of (1/30) / 3, about 0.011, so
  // the first alpha seen is about 0.989 and not 1.
  EXPECT_NEAR(flake->color.a, 1.0f - kFrame / 3.0f, 1e-5f);
  EXPECT_EQ(glm::vec3(flake->color), glm::vec3(1.0f));

  // Starts at 1 to count the step already taken in the frame that showed the flake.
  int fading = 1;
  while (flake->color.a > 0.0f && fading < 200) Frame(), ++fading;
  EXPECT_NEAR(fading, 90, 1);  // three seconds of frames
  Frame();                     // the routine sees it has faded
  EXPECT_EQ(flake->color, engine::Color(1, 1, 1, 0));

  // However many waves run, a flake never restarts while it is still visible.
  float previous = 0.0f;
  // One minute of frames, long enough for many waves to run over the same four flakes.
  for (int i = 0; i < 30 * 60; ++i) {
    Frame();
    for (engine::Image* img : snow->SnowImg) EXPECT_TRUE(img->color.a <= 1.0f);
    const float a = snow->SnowImg[2]->color.a;
    // Once alpha has reached 0, a rise is a proper new start. From any value above 0 it has to
    // keep falling.
    if (previous > 0.0f) {
      EXPECT_LT(a, previous);  // only ever fading, never reset mid-fade
    }
    previous = a;
  }
}

TEST_F(SnowTest, TooFewFlakesStopTheWaveWithAWarning) {
  SnowHandler* snow = Overlay(1);
  // 30 seconds, far beyond the latest start of a wave, so the wave surely gets past flake 0 and
  // asks for a second one.
  Frames(30 * 30);
  EXPECT_FALSE(warnings.empty());
  EXPECT_NE(warnings.front().find("flake 1 is missing"), std::string::npos) << warnings.front();
  (void)snow;
}

}  // namespace
