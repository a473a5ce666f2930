#include "game/shared/FixedNumberText.h"

#include <bit>
#include <cstdint>

#include "engine/ui/Text.h"
#include "game/shared/NumberFormat.h"

namespace game {

void FixedNumberText::Show(engine::Text* label, double value) {
  if (!label) return;
  // The text is fixed by the rounded number; compared by bits so that a NaN matches itself.
  const double rounded = RoundFixed(value, decimals_);
  if (!formatted_ || std::bit_cast<uint64_t>(rounded) != std::bit_cast<uint64_t>(shown_)) {
    text_ = prefix_ + FormatFixed(value, decimals_);
    shown_ = rounded;
    formatted_ = true;
  }
  // The label may have been written by something else since; copying only a differing text
  // keeps the usual frame free of allocations.
  if (label->text != text_) label->text = text_;
}

}  // namespace game
