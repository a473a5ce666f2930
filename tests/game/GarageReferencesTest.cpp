// The garage controller and the scene fader name their scene references once, in their
// registration; a copy of either then refers to its own parts, not back into the original.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shell/SceneFader.h"

namespace {

using engine::GameObject;

// The template owns Store and Label while Canvas stands outside it, so one copy shows both
// outcomes: references to objects under the template move to their counterparts, and others keep
// their target.
TEST(GarageReferences, ACopiedControllerAndFaderPointAtTheirOwnParts) {
  engine::Engine engine;
  GameObject* outside = GameObject::Create("Canvas");
  GameObject* tpl = GameObject::CreateTemplate("Garage");
  GameObject* store = GameObject::Create("Store", tpl->transform());
  GameObject* label = GameObject::Create("Label", tpl->transform());
  auto* h = tpl->AddComponent<game::ShowCaseHandler>();
  h->Store_Panel = store;
  // This refers to a component rather than an object, so the copy must find the matching Text on
  // its own Label.
  h->LevelText = label->AddComponent<engine::Text>();
  // An inner object, an outer one and an empty slot together check that the list is remapped
  // element by element, keeping its order and its null.
  h->EmojiText = {label, outside, nullptr};
  h->LoadingScreen = outside;
  auto* fader = tpl->AddComponent<game::SceneFader>();
  fader->fadeOutUIImage = store->AddComponent<engine::Image>();

  GameObject* copy = engine::Instantiate(tpl);
  GameObject* copiedStore = copy->transform()->Find("Store")->gameObject();
  GameObject* copiedLabel = copy->transform()->Find("Label")->gameObject();
  // Were this the template's own child, the comparisons below could pass without any remapping, so
  // the test stops here.
  ASSERT_NE(copiedStore, store);
  const auto* ch = copy->GetComponent<game::ShowCaseHandler>();
  EXPECT_EQ(ch->Store_Panel, copiedStore);
  EXPECT_EQ(ch->LevelText, copiedLabel->GetComponent<engine::Text>());
  EXPECT_EQ(ch->EmojiText, (std::vector<GameObject*>{copiedLabel, outside, nullptr}));
  EXPECT_EQ(ch->LoadingScreen, outside) << "a reference out of the copy stays";
  EXPECT_EQ(copy->GetComponent<game::SceneFader>()->fadeOutUIImage,
            copiedStore->GetComponent<engine::Image>());
  EXPECT_EQ(h->Store_Panel, store) << "the original keeps its own";
}

}  // namespace
