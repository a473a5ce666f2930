/*
 * Keeps the chosen view and passes its distances to the CameraHandler on the same object. Start
 * reads the choice from the profile, and SetView changes and stores it; both end in Apply, which
 * sets the camera, the rider's body and the caption together. Update calls Apply again when the
 * bike's RiderEye differs from the one last applied, since the bike may appear later than this
 * object.
 */
#include "game/world/RideView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Text.h"
#include "game/ride/BikeHandler.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/CameraHandler.h"

namespace game {

void RiderEye::RemapReferences(const engine::CloneMap& map) { RiderBody = map.Map(RiderBody); }

void RiderEye::Reflect(engine::Reflector<RiderEye>& r) {
  r.Computed("RiderBody", [](const RiderEye& e) -> engine::Value {
    return e.RiderBody ? e.RiderBody->name : std::string();
  });
}

void RideView::Awake() { instance = this; }

void RideView::OnDestroy() {
  // The check keeps a dying object from clearing the pointer after another has taken it over.
  if (instance == this) instance = nullptr;
}

void RideView::Start() {
  chase_ = {Constant::Camera_Height, Constant::Camera_Offset, Constant::Camera_Distance,
            Constant::Camera_x_angle};
  const int stored = engine::Profile::GetInt(ProfileKeys::RideView, Chase);
  if (stored != Chase && stored != FirstPerson)
    engine::Log::Warn("ride view {} in the profile is no view; riding in the chase view", stored);
  // An unknown stored number falls back to the chase view, and the profile keeps it until SetView
  // next writes.
  view_ = stored == FirstPerson ? FirstPerson : Chase;
  Apply();
}

void RideView::Update() {
  if (engine::Input::GetButtonDown("View")) ClickOnViewBtn();
  // The bike is spawned after the camera starts; its rider follows the view once it is there.
  const BikeHandler* bike = BikeHandler::instance;
  const RiderEye* eye = bike ? bike->gameObject()->GetComponent<RiderEye>() : nullptr;
  // This also catches the bike going away: the eye becomes null and the camera returns to the
  // chase distances.
  if (eye != appliedTo_) Apply();
}

void RideView::ClickOnViewBtn() { SetView(view_ == Chase ? FirstPerson : Chase); }

void RideView::SetView(int view) {
  // Any number other than FirstPerson is taken as Chase, so the profile gets one of the two known
  // values.
  view_ = view == FirstPerson ? FirstPerson : Chase;
  engine::Profile::SetInt(ProfileKeys::RideView, view_);
  Apply();
}

const char* RideView::ViewName(int view) { return view == FirstPerson ? "RIDER" : "CHASE"; }

void RideView::Apply() {
  const BikeHandler* bike = BikeHandler::instance;
  const RiderEye* eye = bike ? bike->gameObject()->GetComponent<RiderEye>() : nullptr;
  // Noted even when null, or Update would apply the view again on every frame.
  appliedTo_ = eye;
  // Without an eye the chase distances stand in, while view_ and the caption keep the player's
  // choice.
  const ViewDistances& v = view_ == FirstPerson && eye ? eye->eye : chase_;
  if (CameraHandler* cam = gameObject()->GetComponent<CameraHandler>()) {
    cam->height = v.height;
    cam->offset = v.offset;
    cam->distance = v.distance;
    cam->x_angle = v.x_angle;
  }
  if (eye && eye->RiderBody) eye->RiderBody->SetActive(view_ != FirstPerson);
  if (ViewText) ViewText->text = ViewName(view_);
}

void RideView::Reflect(engine::Reflector<RideView>& r) {
  r.Method("ClickOnViewBtn", &RideView::ClickOnViewBtn)
      .Computed("view", [](const RideView& v) -> engine::Value { return v.view(); });
}

}  // namespace game
