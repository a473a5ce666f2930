// The rate-us row of the exit dialog: five faces, a marker that slides to the chosen one while
// its label drops in white, and the store page for the two best faces (a thanks for the others).
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/ShowCaseHandler.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"

namespace game {

namespace {

namespace Log = engine::Log;

constexpr float kLabelSpeed = 50.0f;     // canvas units a second
constexpr float kMarkerSpeed = 1000.0f;  // screen pixels a second
constexpr float kOpenStoreAfterSeconds = 0.254f;
constexpr int kFirstStoreFace = 3;  // faces 3 and 4 are the two best

// The face's index is its control's name; anything but a plain decimal number names no face.
int FaceIndex(const engine::GameObject& obj) {
  int k = -1;
  const char* first = obj.name.data();
  const char* last = first + obj.name.size();
  const auto [end, ec] = std::from_chars(first, last, k);
  return ec == std::errc() && end == last ? k : -1;
}

engine::RectTransform* RectOf(engine::GameObject* obj) {
  return obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
}

void Colour(engine::GameObject* label, const engine::Color& c) {
  if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->color = c;
}

}  // namespace

void ShowCaseHandler::ClickOnRateUsEmoji(GameObject* obj) {
  Sound(&SoundMAnager::BtnSoundPlay);
  const int k = obj ? FaceIndex(*obj) : -1;
  if (k < 0 || k >= static_cast<int>(EmojiText.size())) {
    Log::Warn("garage: \"{}\" is not a rating face (0 to {})", obj ? obj->name : "",
              static_cast<int>(EmojiText.size()) - 1);
    return;
  }
  if (SelectedEmoji && k < static_cast<int>(OriginalEmoji.size()))
    SelectedEmoji->sprite = OriginalEmoji[static_cast<size_t>(k)];
  if (SelectEmoji_flag) {
    SelectEmoji_flag = false;
    if (SelectedEmoji) {
      engine::RectTransform* marker = RectOf(SelectedEmoji->gameObject());
      engine::RectTransform* face = RectOf(obj);
      if (marker && face) marker->anchoredPosition = face->anchoredPosition;
      SelectedEmoji->enabled = true;
    }
    MoveFaceLabel(k, true);
    OpenRateUsUrl(k);
  } else {
    MoveFaceLabel(SelectedEmoji_index, false);
    MoveFaceLabel(k, true);
    engine::RectTransform* face = RectOf(obj);
    const float x = face ? face->position().x : 0.0f;
    StopCoroutine(emojiMove_);
    emojiMove_ = StartCoroutine(EmojiMove(x, k));
  }
  SelectedEmoji_index = k;
}

// A label moving one way is stopped before it moves the other, or the two steps would cancel
// out and leave it hanging half-way for good.
void ShowCaseHandler::MoveFaceLabel(int k, bool down) {
  if (k < 0 || k >= static_cast<int>(EmojiText.size())) return;
  emojiTextMoves_.resize(EmojiText.size());
  engine::RoutineId& running = emojiTextMoves_[static_cast<size_t>(k)];
  StopCoroutine(running);
  GameObject* label = EmojiText[static_cast<size_t>(k)];
  running = StartCoroutine(down ? EmojiTextMoveDown(label) : EmojiTextMoveUP(label));
}

engine::Routine ShowCaseHandler::EmojiTextMoveDown(GameObject* obj) {
  engine::RectTransform* rect = RectOf(obj);
  if (!rect) co_return;
  for (;;) {
    rect->anchoredPosition.y -= kLabelSpeed * engine::Time::deltaTime;
    if (rect->anchoredPosition.y <= kEmojiTextChosenY) {
      Colour(obj, kEmojiTextChosenColor);
      rect->anchoredPosition.y = kEmojiTextChosenY;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine ShowCaseHandler::EmojiTextMoveUP(GameObject* obj) {
  engine::RectTransform* rect = RectOf(obj);
  if (!rect) co_return;
  for (;;) {
    rect->anchoredPosition.y += kLabelSpeed * engine::Time::deltaTime;
    if (rect->anchoredPosition.y >= kEmojiTextRestY) {
      Colour(obj, kEmojiTextRestColor);
      rect->anchoredPosition.y = kEmojiTextRestY;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine ShowCaseHandler::EmojiMove(float second_x, int obj) {
  engine::RectTransform* marker = SelectedEmoji ? RectOf(SelectedEmoji->gameObject()) : nullptr;
  if (!marker) co_return;
  for (;;) {
    glm::vec3 at = marker->position();
    const float step = kMarkerSpeed * engine::Time::deltaTime;
    const float gap = second_x - at.x;
    at.x = std::abs(gap) <= step ? second_x : at.x + (gap > 0.0f ? step : -step);
    marker->SetPosition(at);
    if (at.x == second_x) {
      OpenRateUsUrl(obj);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void ShowCaseHandler::OpenRateUsUrl(int obj) {
  if (obj >= kFirstStoreFace) {
    StartCoroutine(WaitForOpenRateUs());
  } else {
    PlayAnim(ThanksForReviewPanel, "ThanksForReview");
  }
}

engine::Routine ShowCaseHandler::WaitForOpenRateUs() {
  co_await engine::WaitForSeconds{kOpenStoreAfterSeconds};
  const std::string& url = platform::Settings::Current().storePageUrl;
  if (url.empty()) {
    Log::Info("garage: no store page is configured (storePageUrl); nothing opens");
    co_return;
  }
  Log::Info("garage: opening the store page {}", url);
  platform::ServiceHub::Get().urls().OpenURL(url);
}

engine::Routine ShowCaseHandler::DisableThanksForReview() {
  co_await engine::WaitForSeconds{2.0f};
  if (ThanksForReviewPanel) ThanksForReviewPanel->SetActive(false);
}

}  // namespace game
