/*
 * Assembles a bike showroom and its menu, and hands every piece the menu needs to one RideMenu
 * component. BuildRideMenuScene creates that component first; the builders below then fill in its
 * turntable, bike models, names, texts and loading screen. Control comes back the other way:
 * buttons call the component by method name through its game object. The canvas builders share a
 * Menu bundle, whose canvas has to exist before they run.
 */
#include "content/scenes/RideMenuScene.h"

#include <memory>
#include <string>

#include "content/data/RideData.h"
#include "content/models/BikeModels.h"
#include "content/models/MeshBuilder.h"
#include "content/scenes/DirectLaunch.h"
#include "content/scenes/Survivors.h"
#include "content/scenes/UiAnimations.h"
#include "content/scenes/UiBuilder.h"
#include "content/textures/Sprites.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/RideMenu.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::TextAnchor;
using engine::Transform;
using glm::vec2;
using glm::vec3;
using namespace ui;

// Where the bike stands: right of the middle, leaving the left of the screen to the choices.
constexpr vec3 kPlinthAt{1.1f, 0.0f, 0.0f};
// Shared by the stand's height, the accent ring's base and the bikes' footing, so changing it
// moves all three together.
constexpr float kPlinthHeight = 0.22f;

// Takes the mesh by value and moves it into shared storage, so callers hand over a mesh they no
// longer need. The material is shared instead: objects given the same pointer change together when
// it is edited.
engine::MeshRenderer* AddMesh(GameObject* obj, engine::Mesh mesh, const std::string& name,
                              MaterialPtr material) {
  auto shared = std::make_shared<engine::Mesh>(std::move(mesh));
  shared->name = name;
  auto* r = obj->AddComponent<engine::MeshRenderer>();
  r->mesh = std::move(shared);
  r->sharedMaterial = std::move(material);
  return r;
}

// The position is in the parent's space, so whatever is built here moves and turns with its
// parent.
GameObject* Child(const std::string& name, GameObject* parent, const vec3& at = vec3(0)) {
  GameObject* obj = GameObject::Create(name, parent->transform());
  obj->transform()->localPosition = at;
  return obj;
}

// ---- The backdrop -------------------------------------------------------------------------------

void BuildSkyAndLight() {
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->localRotation = Transform::Euler(vec3(42.0f, -28.0f, 0.0f));
  auto* light = sun->AddComponent<engine::Light>();
  light->color = Color(1.0f, 0.93f, 0.84f, 1.0f);
  light->intensity = 1.1f;

  using engine::RenderSettings;
  auto sky = Material::Create("Sky", Color(1.0f));
  sky->SetColor("_SkyTint",
                Color(0.22f, 0.3f, 0.62f, 1.0f));  // an evening blue over a pale horizon
  sky->SetColor("_GroundColor", Color(0.06f, 0.07f, 0.09f, 1.0f));
  sky->SetFloat("_Exposure", 1.3f);
  sky->SetFloat("_SunSize", 0.0f);  // the light is the showroom's, not a sun in the sky
  sky->fog = false;
  // These settings are static, and the ride's world builder writes the same ones, so fog is
  // switched off explicitly and not left to whatever was set before.
  RenderSettings::skybox = sky;
  RenderSettings::fog = false;
  RenderSettings::ambientLight = Color(0.42f, 0.44f, 0.52f, 1.0f);
}

void BuildCamera() {
  GameObject* obj = GameObject::Create("Main Camera");
  obj->tag = "MainCamera";
  // The camera stays at x = 0 while the plinth stands at 1.1, which puts the bike right of centre.
  // Pitched down 9 degrees from a height of 1.45, its centre line passes the plinth's depth at
  // about 1.45 - 4.6 x tan 9 = 0.72, half a unit above the stand's top.
  obj->transform()->localPosition = vec3(0.0f, 1.45f, -4.6f);
  obj->transform()->localRotation = Transform::Euler(vec3(9.0f, 0.0f, 0.0f));
  auto* camera = obj->AddComponent<engine::Camera>();
  camera->fieldOfView = 50.0f;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 200.0f;
  camera->clearColor = Color(0.1f, 0.12f, 0.18f, 1.0f);
  camera->clearFlags = engine::CameraClearFlags::Skybox;
}

// A dark floor with the plinth on it; the plinth turns and carries one model per bike.
GameObject* BuildPlinth(const HudColors& c) {
  // White, so the vertex colours of the floor and the plinth show unchanged.
  auto plain = Material::Create("VertexColored", Color(1.0f));
  engine::Mesh floor;
  // The offset is baked into the floor's mesh because the floor stays still. The plinth carries it
  // on its transform instead, with its mesh built round the local origin, so it turns about its
  // own axis.
  AddDisc(floor, Translate(kPlinthAt), 14.0f, 48, Rgb(26, 29, 36));
  AddMesh(GameObject::Create("Floor"), std::move(floor), "MenuFloor", plain);

  GameObject* plinth = GameObject::Create("Plinth");
  plinth->transform()->localPosition = kPlinthAt;
  engine::Mesh stand;
  // The side tapers from 1.75 to 1.7, so the ring's radius of 1.72 lets it stand slightly proud of
  // the top edge.
  AddCylinder(stand, glm::mat4(1.0f), 1.75f, 1.7f, kPlinthHeight, 40, Rgb(52, 56, 66),
              Rgb(74, 79, 92));
  // A thin ring in the HUD's accent colour round the top, the one bright line of the stage.
  AddCylinder(stand, Translate(0, kPlinthHeight, 0), 1.72f, 1.72f, 0.02f, 40, c.accent,
              Rgb(74, 79, 92), false, false);
  AddMesh(plinth, std::move(stand), "MenuPlinth", plain);
  return plinth;
}

// The bike as it stands in a showroom: machine and wheels, no rider and no hands.
GameObject* BuildShowBike(int position, const BikeSpec& spec, GameObject* turntable,
                          const MaterialPtr& plain) {
  BikeParts parts = BuildBike(spec.model);
  // The list position keeps mesh and material names distinct between bikes.
  const std::string id = std::to_string(position);
  GameObject* root = Child("Bike_" + spec.name, turntable, vec3(0, kPlinthHeight, 0));
  // Stood across the view, a little turned, so the first frame shows its side.
  root->transform()->localRotation = Transform::Euler(vec3(0, 90.0f, 0));
  // Each bike needs its own paint material to keep its own body colour; the remaining parts can
  // share the plain one.
  auto paint = Material::Create("BikePaint" + id, spec.bodyColor);
  AddMesh(Child("Body", root), std::move(parts.body), "ShowBikeBody" + id, paint);
  AddMesh(Child("Frame", root), std::move(parts.frame), "ShowBikeFrame" + id, plain);
  // Wheels and handlebar hang at their own pivots. Moving the meshes out of parts leaves these
  // positions readable.
  AddMesh(Child("FrontWheel", root, parts.frontAxle), std::move(parts.frontWheel),
          "ShowBikeFrontWheel" + id, plain);
  AddMesh(Child("RearWheel", root, parts.rearAxle), std::move(parts.rearWheel),
          "ShowBikeRearWheel" + id, plain);
  AddMesh(Child("HandleBar", root, parts.steeringHead), std::move(parts.handlebar),
          "ShowBikeHandleBar" + id, plain);
  root->SetActive(false);  // the menu shows the chosen one
  return root;
}

// ---- The canvas ---------------------------------------------------------------------------------

struct Menu {
  // Both references must outlive the canvas build. Builders take the bundle as const, yet can
  // still set the component's fields through this reference.
  game::RideMenu& menu;
  const HudColors& c;
  // Null until BuildCanvas creates it; the builders use it as the parent of their elements.
  GameObject* canvas = nullptr;
  GameObject* target() const { return menu.gameObject(); }
};

// A plate with a small caption over a large value; returns the value's text.
engine::Text* ReadOut(const Menu& m, const std::string& name, vec2 pos, float width,
                      const std::string& caption, const std::string& icon) {
  GameObject* plate =
      Plate(name, m.canvas, kTopRight, pos, vec2(width, 76), 22, m.c.panel)->gameObject();
  // With an icon, the text starts at 64: 14 of margin, 40 of picture and a gap of 10. On a plate
  // 200 wide that leaves 200 - 64 - 12 = 124 for the text, against 170 without an icon.
  const float left = icon.empty() ? 18.0f : 64.0f;
  if (!icon.empty()) Picture("Icon", plate, kLeft, vec2(14, 0), vec2(40), icon, Color(1));
  Label("Caption", plate, kTopLeft, vec2(left, -6), vec2(width - left - 12, 20), caption, 15,
        m.c.textDim, TextAnchor::MiddleLeft, true);
  return Label("Value", plate, kBottomLeft, vec2(left, 6), vec2(width - left - 12, 44), "", 32,
               m.c.text, TextAnchor::MiddleLeft, true);
}

// "CAPTION  [<]  value  [>]": the arrows step the choice through `method` by -1 / +1.
engine::Text* Chooser(const Menu& m, GameObject* parent, const std::string& name, float y,
                      const std::string& caption, const std::string& method) {
  // The row leaves 24 on both sides of the 440 wide panel. Two 44 wide arrows and the 290 wide
  // value fit its 392 with 7 to spare on either side of the value.
  GameObject* row = Element(name, parent, kTopLeft, vec2(24, y), vec2(392, 66));
  Label("Caption", row, kTopLeft, vec2(4, 0), vec2(200, 20), caption, 15, m.c.textDim,
        TextAnchor::MiddleLeft, true);
  engine::Button* prev = RoundIconButton("PreviousBtn", row, kBottomLeft, vec2(0, 0), 44,
                                         "ArrowLeft", m.c.panelLight, m.c.text);
  // The method is passed as a string, so renaming a step method in RideMenu means changing the
  // name in BuildChoices too.
  OnClick(prev, m.target(), method, -1);
  engine::Button* next = RoundIconButton("NextBtn", row, kBottomRight, vec2(0, 0), 44, "ArrowRight",
                                         m.c.panelLight, m.c.text);
  OnClick(next, m.target(), method, 1);
  return Label("Value", row, kBottom, vec2(0, 0), vec2(290, 44), "", 26, m.c.text,
               TextAnchor::MiddleCenter, true);
}

void BuildTitle(const Menu& m) {
  TopShade(m.canvas);

  Label("Title", m.canvas, kTopLeft, vec2(40, -26), vec2(520, 80), "LANESPLIT", 68, m.c.text,
        TextAnchor::MiddleLeft, true);
  Picture("TitleBar", m.canvas, kTopLeft, vec2(44, -108), vec2(200, 6), "White", m.c.accent);
}

void BuildReadOuts(const Menu& m) {
  // Plates are 76 high and placed 88 apart, which leaves gaps of 12; a taller plate needs new
  // offsets here.
  m.menu.CoinText = ReadOut(m, "CoinPlate", vec2(-24, -24), 200, "COINS", "Coin");
  m.menu.LevelText = ReadOut(m, "LevelPlate", vec2(-24, -112), 200, "LEVEL", "");
  m.menu.BestScoreText = ReadOut(m, "BestScorePlate", vec2(-24, -200), 200, "BEST SCORE", "");
}

void BuildChoices(const Menu& m) {
  GameObject* panel =
      Plate("ChoicePanel", m.canvas, kLeft, vec2(40, -40), vec2(440, 290), 28, m.c.panel)
          ->gameObject();
  // Rows are 66 high at steps of 90, so the last one ends at 266 in the 290 high panel.
  m.menu.ModeText = Chooser(m, panel, "Mode", -20, "MODE", "StepMode");
  m.menu.CityText = Chooser(m, panel, "Road", -110, "ROAD", "StepCity");
  m.menu.BikeText = Chooser(m, panel, "Bike", -200, "BIKE", "StepBike");

  engine::Button* ride = TextButton("RideBtn", m.canvas, kBottomRight, vec2(-40, 40), vec2(300, 96),
                                    "RIDE", 44, m.c.accent, Color(0.08f, 0.08f, 0.1f, 1.0f));
  OnClick(ride, m.target(), "ClickOnRideBtn");
}

// The same loading screen as the ride's: a ring that fills round and the percentage in it.
void BuildLoading(const Menu& m) {
  GameObject* screen = Stretched("LoadingScreen", m.canvas);
  // Fully opaque, so the menu does not show through while loading.
  AddImage(screen, nullptr, Color(0.05f, 0.06f, 0.09f, 1), true);
  Label("Title", screen, kCenter, vec2(0, 120), vec2(600, 70), "LOADING", 48, m.c.text,
        TextAnchor::MiddleCenter, true);
  GameObject* spinner = Element("Spinner", screen, kCenter, vec2(0, -10), vec2(130));
  Picture("Track", spinner, kCenter, vec2(0), vec2(130), "Ring", Color(glm::vec3(m.c.text), 0.12f));
  engine::Image* ring = AddImage(spinner, sprites::Get("Ring"), m.c.accent);
  ring->type = engine::ImageType::Filled;
  ring->fillMethod = engine::FillMethod::Radial360;
  ring->fillOrigin = 2;
  engine::Animator* a = AddAnimator(spinner, "Spin", true);
  auto spin = std::make_shared<engine::AnimationClip>();
  spin->name = "Spin";
  spin->length = 1.2f;
  spin->loop = true;
  // The empty path targets the animator's own object, which is where the filled ring's image sits.
  // The last key matches the clip's length, so the ring fills exactly once per loop. It runs on
  // time alone; progress is shown by the text.
  spin->AddTrack("", engine::AnimProperty::FillAmount, {{0, glm::vec4(0)}, {1.2f, glm::vec4(1)}});
  a->AddState("Spin", spin);
  m.menu.LoadingText = Label("LoadingText", screen, kCenter, vec2(0, -10), vec2(200, 50), "0%", 30,
                             m.c.text, TextAnchor::MiddleCenter, true);
  screen->SetActive(false);
  // The screen starts inactive, so the menu keeps this pointer to switch it on.
  m.menu.LoadingScreen = screen;
}

void BuildCanvas(game::RideMenu& menu, const HudColors& colors) {
  Menu m{menu, colors};
  m.canvas = GameObject::Create("Canvas");
  m.canvas->tag = "Canvas";
  Rect(m.canvas);
  auto* canvas = m.canvas->AddComponent<engine::Canvas>();
  // Positions and sizes in the builders are in these units. At 1920 x 1080 both axes scale by 1.5,
  // making the 300 x 96 ride button 450 x 144.
  canvas->referenceResolution = vec2(1280, 720);
  canvas->matchWidthOrHeight = 0.5f;
  BuildTitle(m);
  BuildReadOuts(m);
  BuildChoices(m);
  // Comes last so that the loading screen lies over the other elements.
  BuildLoading(m);
}

}  // namespace

void BuildRideMenuScene() {
  const RideData data = LoadRideData();
  BuildSurvivors();

  auto* menu = GameObject::Create("RideMenu")->AddComponent<game::RideMenu>();
  // Only stored here, for the menu to call later.
  menu->handOver = HandOverBikeForDirectRide;

  BuildSkyAndLight();
  BuildCamera();
  GameObject* plinth = BuildPlinth(data.hud);
  // The bikes are parented to this object, so turning it turns whichever one is shown.
  menu->Turntable = plinth;
  auto plain = Material::Create("VertexColored", Color(1.0f));
  for (size_t i = 0; i < data.bikes.size(); ++i) {
    // Models and names are filled in step, so one index selects the same bike in both lists and in
    // the ride data; keep the two pushes paired.
    menu->BikeModels.push_back(BuildShowBike(static_cast<int>(i), data.bikes[i], plinth, plain));
    menu->BikeNames.push_back(data.bikes[i].name);
  }
  BuildCanvas(*menu, data.hud);
}

}  // namespace content
