#include "game/ride/CrackedScreen.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/world/RideView.h"

namespace game {

namespace {

void Fade(engine::Image* image, bool shown, float alpha) {
  if (!image) return;
  image->enabled = shown && alpha > 0.0f;
  image->color.a = alpha;
}

}  // namespace

void CrackedScreen::OnEnable() {
  const RideView* view = RideView::instance;
  chase_ = !view || view->view() == RideView::Chase;
  time_ = 0.0f;
  Show(0.0f);
}

void CrackedScreen::Update() {
  time_ += engine::Time::deltaTime;
  Show(time_);
}

void CrackedScreen::Show(float t) {
  Fade(Cracks, !chase_, 1.0f);
  const float flash = flashFor > 0.0f ? std::clamp(1.0f - t / flashFor, 0.0f, 1.0f) : 0.0f;
  Fade(Flash, chase_, 0.85f * flash * flash);
  const float edges = edgesIn > 0.0f ? std::clamp(t / edgesIn, 0.0f, 1.0f) : 1.0f;
  Fade(EdgeCracks, chase_, edges);
}

void CrackedScreen::Reflect(engine::Reflector<CrackedScreen>& r) {
  r.Field("flashFor", &CrackedScreen::flashFor)
      .Field("edgesIn", &CrackedScreen::edgesIn)
      .Computed("chaseLook", [](const CrackedScreen& c) -> engine::Value { return c.chaseLook(); });
}

}  // namespace game
