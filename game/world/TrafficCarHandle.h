#pragma once
// One traffic car. The ride places one car per template at start-up and gives each its cruising
// speed from the scene's speed pool; from then on the car drives itself: it cruises in its lane,
// brakes hard when its sensor (ComboHandler) finds a car just ahead, speeds away when one closes
// in behind it or the bike bumps it, and in two-way traffic the cars of the two oncoming lanes
// face the bike. A car that falls behind, or is pushed far ahead, is sent to a random lane a few
// hundred units ahead of the bike; the pool never grows or shrinks. Overlapping cars are pulled
// apart only while they are far from the bike, so nothing jumps in view.
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class BikeHandler;

class TrafficCarHandle : public engine::Behaviour {
  LS_BEHAVIOUR(TrafficCarHandle)

 public:
  static void Reflect(engine::Reflector<TrafficCarHandle>& r);

  // Far from the bike beyond these the car may be moved without anyone seeing it.
  static constexpr float kSeparateBeyond = 170.0f;
  static constexpr float kPushedAwayBeyond = 200.0f;
  static constexpr float kBehindCamera = 40.0f;

  bool ComboFlag = true;        // still counts for a close pass; set again at every recycle
  bool BikeOverlapFlag = true;  // false while escaping after the bike bumped it
  float carSpeesCons = 0.0f;    // cruising speed, copied from carSpeed when the car starts
  BikeHandler* BH = nullptr;
  float carSpeed = 0.0f;  // current speed factor; assigned at placement
  engine::Camera* cam = nullptr;
  float distance = 0.0f;  // from the bike's root to this car's root, refreshed every frame
  engine::MeshRenderer* OverLapProtect = nullptr;  // scene: the car's own overlap volume
  std::vector<engine::GameObject*> CarRender;      // every car's overlap volume ("Protect")
  bool frontFlag = false;                          // a car is close behind: speed up
  bool backFlag = false;                           // close behind another car: brake
  glm::vec3 pos{0.0f};                             // displacement of the current physics step

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // The cars that have started and are not yet destroyed, for the sensors' quick look round.
  static const std::vector<TrafficCarHandle*>& Live() { return live_; }
  // The car's body volumes ("Destroy") lie within this distance of its root.
  float BodyReach() const { return bodyReach_; }

  // Sends the car to a random lane `from` to `to` (exclusive) units ahead of the bike, back at
  // its cruising speed and countable again.
  void Recycle(int from, int to);

  // Yaw in degrees, in [0, 360).
  float Yaw() const;
  // Turned round to face the bike (yaw 180); cars only ever face one way or the other.
  bool FacesBike() const;

  // The horn a car of this name sounds (SoundMAnager::TraffficSound): 0 the small truck horn,
  // 1 the big truck horn, 2 a car horn.
  static int HornFor(const std::string& carName);

 private:
  friend class TrafficIndex;
  struct Volume {
    engine::MeshRenderer* renderer = nullptr;
    engine::Transform* car = nullptr;         // the root of the car the volume belongs to
    engine::Bounds local;                     // the mesh's own box, which never changes
    float reach = 0.0f;                       // the world box lies within this distance of the root
    const TrafficCarHandle* owner = nullptr;  // the car of `car`, if it is a traffic car
  };
  // Every car of a scene finds the same overlap volumes, so they share one table of them, and
  // a car looks only at the volumes of the cars near it (TrafficIndex), in the table's order.
  struct SharedVolumes {
    std::vector<engine::GameObject*> from;  // the CarRender list it was made from
    std::vector<Volume> volumes;            // in that order
    std::unordered_map<const TrafficCarHandle*, std::vector<int>> byCar;  // each car's volumes
    std::vector<int> orphans;  // volumes of no car the index knows, as of `stamp`
    uint64_t stamp = 0;
    uint64_t generation = 0;  // a new number for every table made
    float maxReach = 0.0f;
    int users = 0;
  };
  // Where this car's own volume is during one round of separation, found once and again only
  // after something has been moved.
  struct OwnPlace {
    bool known = false;
    float z = 0.0f;  // of the car's root
    bool placedBox = false;
    engine::Bounds box;  // the own volume's world box
  };

  Volume MakeVolume(engine::GameObject* protect) const;
  void ShareVolumes();
  // The shared volumes that may overlap this car's own, in table order, after `after`.
  void VolumesNear(int after, std::vector<int>& out) const;
  void SeparateOverlaps();
  void SeparateFromAll();
  void SeparateFromNear();
  // One step of the separation against `other`; true when this car itself was moved.
  bool SeparateFrom(const Volume& other, int mode, OwnPlace& own);
  void Escape(float step);
  void FaceByLane();
  void PlaceInLane(engine::Transform* car, float x, float z) const;
  float RandomLaneFrom(int first, int endExclusive) const;
  static engine::Bounds WorldBounds(const Volume& v);
  static float ReachOf(const engine::Transform* volume, const engine::Transform* car,
                       const engine::Bounds& local);
  static glm::vec3 BikePosition(const BikeHandler* bike);

  engine::Rigidbody* body_ = nullptr;
  std::vector<Volume> volumes_;  // CarRender's renderers, looked up once, unless shared
  bool shared_ = false;          // CarRender is the shared table's list
  float indexZ_ = 0.0f;          // where TrafficIndex has this car
  bool indexed_ = false;         // TrafficIndex knows this car
  std::vector<engine::Collider*> colliders_;  // this car's, in registration order (TrafficIndex)
  static SharedVolumes sharedVolumes_;
  // This car's entry of the shared table's byCar, as looked up for table `volumesOf_`.
  mutable const std::vector<int>* ownVolumes_ = nullptr;
  mutable uint64_t volumesOf_ = 0;
  Volume own_;
  bool honked_ = false;  // the horn of the current escape has sounded
  float bodyReach_ = 0.0f;
  static inline std::vector<TrafficCarHandle*> live_;
};

}  // namespace game
