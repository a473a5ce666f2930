// Decoding pictures that arrive as files: pixels land bottom row first, anything else is refused.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HostLogCapture.h"
#include "platform/services/ImageDecoder.h"

using platform::DecodeImage;
using servicestest::HostLogCapture;

namespace {

// The write callback for stb, which may hand over a picture in several pieces; each is added to
// the end of the vector passed as context.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// `pixels` top row first, as files keep them.
std::vector<uint8_t> Png(int w, int h, int channels, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  // The last argument is the length of a row in bytes, without padding: 3 pixels of 4 channels
  // give 12.
  stbi_write_png_to_func(&Append, &out, w, h, channels, pixels.data(), w * channels);
  return out;
}

std::vector<uint8_t> Pixel(const engine::Texture& t, int x, int y) {
  // Textures hold 4 bytes per pixel and y counts from the bottom. In a picture 3 wide, pixel (2,
  // 1) starts at byte (1 * 3 + 2) * 4 = 20.
  const auto* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(DecodeImage, PngKeepsEveryPixelBottomRowFirst) {
  // 3 x 2: top row red, green, blue; bottom row white, half-transparent black, clear.
  const std::vector<uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                                     255, 255, 255, 255, 0, 0,   0, 128, 0, 0, 0,   0};
  auto texture = DecodeImage(Png(3, 2, 4, rgba), "Icon0");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->name, "Icon0");
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  EXPECT_TRUE(texture->Valid());
  // The file's last row is the texture's row 0, so white is at (0, 0) and the red from the file's
  // first row is at (0, 1).
  EXPECT_EQ(Pixel(*texture, 0, 0), (std::vector<uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(*texture, 1, 0), (std::vector<uint8_t>{0, 0, 0, 128}));
  EXPECT_EQ(Pixel(*texture, 0, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(*texture, 2, 1), (std::vector<uint8_t>{0, 0, 255, 255}));
}

TEST(DecodeImage, PicturesWithoutAlphaAreOpaque) {
  // Three channels go in and four come out, with alpha filled in as 255.
  auto png = DecodeImage(Png(1, 1, 3, {10, 20, 30}), "rgb");
  ASSERT_TRUE(png);
  EXPECT_EQ(Pixel(*png, 0, 0), (std::vector<uint8_t>{10, 20, 30, 255}));

  std::vector<uint8_t> jpeg;
  // One flat colour loses little in JPEG, which is why a tolerance of 3 is enough below.
  const std::vector<uint8_t> grey(8 * 8 * 3, 200);
  stbi_write_jpg_to_func(&Append, &jpeg, 8, 8, 3, grey.data(), 95);
  auto decoded = DecodeImage(jpeg, "texture0");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 8);
  const auto p = Pixel(*decoded, 4, 4);
  EXPECT_NEAR(p[0], 200, 3);  // lossy
  EXPECT_EQ(p[3], 255);
}

TEST(DecodeImage, AnythingElseIsRefusedWithALogLine) {
  const std::vector<uint8_t> good = Png(2, 2, 4, std::vector<uint8_t>(16, 7));
  // The signature and the IHDR chunk take 8 + 25 = 33 bytes, so 40 bytes still state the size but
  // break off before the pixel data is complete.
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 40);
  // IHDR's width is the 4 bytes after the 8-byte signature, length and type: claim 100000.
  std::vector<uint8_t> huge = good;
  // PNG numbers are big-endian: 1 * 65536 + 134 * 256 + 160 = 100000. The chunk's checksum stays
  // as it was.
  huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xa0;
  const std::string text = "<html>not a picture</html>";
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"text", {text.begin(), text.end()}},
      {"truncated", truncated},
      {"huge", huge},
      {"signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    // A new capture for each case, so the count below covers this decode alone.
    HostLogCapture log;
    EXPECT_EQ(DecodeImage(bytes, label), nullptr);
    // The label is also the name given to DecodeImage, and the log line has to contain it so that
    // a refused picture can be identified.
    EXPECT_EQ(log.Count(label, engine::Log::Level::Warn), 1);
  }
}

}  // namespace
