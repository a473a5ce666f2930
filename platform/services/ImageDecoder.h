#pragma once
// Encoded pictures (PNG, JPEG and the other formats the decoder knows) into textures, for pictures
// that arrive as files rather than being drawn in code.
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/Texture.h"

namespace platform {

// Largest width or height accepted; a bigger picture is refused rather than decoded.
inline constexpr int kMaxImageSide = 4096;

// The picture as an RGBA texture named `name` (bottom row first, as textures are kept), or null
// with a log line when the bytes are not a picture the decoder can read.
engine::TexturePtr DecodeImage(std::span<const uint8_t> bytes, const std::string& name);

}  // namespace platform
