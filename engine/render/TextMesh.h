#pragma once
// Text placed in the world (signs, floating score popups). It lies in its object's local x/y
// plane, reading along +x, and faces a camera that looks along the object's +z.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"  // TextAnchor, shared with UI text

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public ComponentOf<TextMesh> {
 public:
  std::string text;  // "\n" starts a new line
  Color color{1.0f};
  float characterSize = 1.0f;
  int fontSize = 0;  // 0 means the default size, 13
  bool bold = false;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1.0f;
  bool enabled = true;

  // Height of one line in the object's local units: characterSize * fontSize / 10.
  float LineHeight() const {
    return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 13) / 10.0f;
  }
  bool isVisible() const;

  void OnAttached() override;
  void OnDetached() override;
};

}  // namespace engine
