// Text decoding and layout with the real font (SDL_ttf needs no display).
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/TextLayout.h"

namespace {

using platform::HAlign;
using platform::NextCodePoint;

TEST(Utf8Test, DecodesAndSurvivesBrokenBytes) {
  const struct {
    std::string text;
    std::u32string expected;
  } cases[] = {
      {"Go!", U"Go!"},
      {"caf\xC3\xA9", U"caf\u00E9"},  // two bytes
      {"\xE2\x82\xAC"
       "5",
       U"\u20AC"
       "5"},                                 // three bytes
      {"\xF0\x9F\x8F\x8D", U"\U0001F3CD"},   // four bytes
      {"a\xC3", U"a\uFFFD"},                 // cut off at the end
      {"\xE2\x28\xA1z", U"\uFFFD(\uFFFDz"},  // bad continuation, then a stray one
      {"\xFF", U"\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::u32string got;
    for (size_t i = 0; i < c.text.size();) got.push_back(NextCodePoint(c.text, i));
    EXPECT_EQ(got, c.expected);
  }
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = fonts_.Get(false, 20, 1);
    ASSERT_NE(font_, nullptr);
  }
  float Width(const std::string& s) {
    layout_.Layout(*font_, s, 0, HAlign::Left, 1.0f, 0);
    return layout_.size().x;
  }
  platform::FontLibrary fonts_;
  platform::FontAtlas* font_ = nullptr;
  platform::TextLayouter layout_;
};

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWordsWithoutCuttingWords) {
  const float word = Width("speed");
  const float twoWords = Width("speed speed");
  ASSERT_GT(twoWords, word * 2);

  const struct {
    const char* text;
    float maxWidth;
    int lines;
  } cases[] = {
      {"speed speed", 0, 1},                  // no limit: one line
      {"speed speed", twoWords + 1, 1},       // fits exactly
      {"speed speed", twoWords - 1, 2},       // wraps at the space
      {"speed speed speed", word * 2.2f, 2},  // two words on the first line, one on the second
      {"speedspeedspeed", word, 1},           // a single long word overflows rather than splits
      {"a\nb\n\nc", 0, 4},                    // empty lines count
      {"", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    layout_.Layout(*font_, c.text, c.maxWidth, HAlign::Left, 1.0f, 0);
    EXPECT_EQ(layout_.lineCount(), c.lines);
    if (c.maxWidth > 0 && std::string(c.text).find(' ') != std::string::npos) {
      EXPECT_LE(layout_.size().x, c.maxWidth);
    }
  }
  // Blank glyphs take space but no quad.
  layout_.Layout(*font_, "a b", 0, HAlign::Left, 1.0f, 0);
  EXPECT_EQ(layout_.quads().size(), 2u);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesWithinTheBox) {
  const float box = 400;
  float left[3];
  const HAlign aligns[3] = {HAlign::Left, HAlign::Center, HAlign::Right};
  for (int i = 0; i < 3; ++i) {
    layout_.Layout(*font_, "Lanesplit", 0, aligns[i], 1.0f, box);
    ASSERT_FALSE(layout_.quads().empty());
    left[i] = layout_.quads().front().min.x;
  }
  const float w = Width("Lanesplit");
  EXPECT_NEAR(left[0], 0.0f, 2.0f);
  EXPECT_NEAR(left[1], (box - w) / 2, 2.0f);
  EXPECT_NEAR(left[2], box - w, 2.0f);

  // Lines go downward from y = 0, spaced by the font's line skip.
  layout_.Layout(*font_, "A\nA", 0, HAlign::Left, 1.5f, 0);
  ASSERT_EQ(layout_.quads().size(), 2u);
  EXPECT_NEAR(layout_.quads()[0].max.y, 0.0f, 1e-4f);
  EXPECT_NEAR(layout_.quads()[0].max.y - layout_.quads()[1].max.y, font_->lineSkip() * 1.5f, 1e-3f);
  EXPECT_NEAR(layout_.size().y, font_->lineSkip() * 1.5f + font_->lineHeight(), 1e-3f);
}

TEST_F(TextLayoutTest, GlyphsLandInTheAtlasOnFirstUse) {
  const uint64_t rev = font_->texture()->revision;
  const platform::Glyph& g = font_->Get(U'\u00C9');  // É
  EXPECT_TRUE(g.drawable);
  EXPECT_GT(g.advance, 0);
  EXPECT_GT(font_->texture()->revision, rev);
  const uint64_t after = font_->texture()->revision;
  font_->Get(U'\u00C9');
  EXPECT_EQ(font_->texture()->revision, after);  // cached
  // Some of the glyph's cell is ink.
  const auto& t = *font_->texture();
  int ink = 0;
  for (int y = static_cast<int>(g.uv.y * t.height); y < static_cast<int>(g.uv.w * t.height); ++y)
    for (int x = static_cast<int>(g.uv.x * t.width); x < static_cast<int>(g.uv.z * t.width); ++x)
      if (t.GetPixel(x, y).a > 0.5f) ++ink;
  EXPECT_GT(ink, 10);
  EXPECT_FALSE(font_->Get(U' ').drawable);
}

// The atlas starts a few rows high and doubles as it fills; glyphs already in it stay where their
// texture coordinates say.
TEST_F(TextLayoutTest, AtlasGrowsWithItsGlyphsAndKeepsTheOnesItHas) {
  platform::FontAtlas* big = fonts_.Get(true, 48, 1);
  ASSERT_NE(big, nullptr);
  const engine::Texture& t = *big->texture();
  const int startHeight = t.height;
  EXPECT_LT(startHeight, t.width) << "no square atlas for a handful of glyphs";
  auto inkOf = [&](const platform::Glyph& g) {
    std::vector<float> alpha;
    for (int y = static_cast<int>(g.uv.y * t.height); y < static_cast<int>(g.uv.w * t.height); ++y)
      for (int x = static_cast<int>(g.uv.x * t.width); x < static_cast<int>(g.uv.z * t.width); ++x)
        alpha.push_back(t.GetPixel(x, y).a);
    return alpha;
  };
  const platform::Glyph first = big->Get(U'W');
  const std::vector<float> before = inkOf(first);
  ASSERT_FALSE(before.empty());
  std::string latin1;  // all of ASCII and of Latin-1: more than a few rows
  for (char32_t c = 0xA1; c <= 0xFF; ++c) {
    latin1.push_back(static_cast<char>(0xC0 | (c >> 6)));
    latin1.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  fonts_.Prepare(true, 48, latin1, 1);
  EXPECT_GT(t.height, startHeight);
  EXPECT_LE(t.height, t.width) << "grown only as far as its glyphs need";
  EXPECT_EQ(inkOf(big->Get(U'W')), before);
  EXPECT_TRUE(big->Get(U'\u00D6').drawable);
  const uint64_t rev = t.revision;
  for (char c = ' '; c <= '~'; ++c) big->Get(static_cast<char32_t>(c));
  EXPECT_EQ(t.revision, rev) << "prepared: nothing more to render";
}

// Numbers change as the game runs: a new size already holds what they are written with.
TEST_F(TextLayoutTest, ANewSizeComesWithPrintableAscii) {
  platform::FontAtlas* fresh = fonts_.Get(true, 26, 1);
  ASSERT_NE(fresh, nullptr);
  const uint64_t rev = fresh->texture()->revision;
  for (char c : std::string("Speed 187 km/h +300 x4 [GO!]")) fresh->Get(static_cast<char32_t>(c));
  EXPECT_EQ(fresh->texture()->revision, rev);
}

// A scene's sizes are rendered side by side: each comes out as it would alone, printable ASCII
// then its texts in the order asked, and showing those texts renders nothing more.
TEST_F(TextLayoutTest, SizesPreparedTogetherComeOutAsEachAlone) {
  const std::vector<platform::FontRequest> requests = {
      {true, 124, "LANESPLIT"},
      {false, 15, "caf\xC3\xA9 \xC3\x96l"},
      {true, 24, "TIP"},
      {true, 124, "\xC3\x89TAPE"},
      {false, 20, "\xC3\xA9"}};  // 20 is open already
  fonts_.PrepareAll(requests, 2);
  std::string ascii;
  for (char c = ' '; c <= '~'; ++c) ascii.push_back(c);
  const struct {
    bool bold;
    int size;
    std::string texts;
  } sizes[] = {{true, 124, ascii + "LANESPLIT\xC3\x89TAPE"},
               {false, 15, ascii + "caf\xC3\xA9 \xC3\x96l"},
               {true, 24, ascii + "TIP"},
               {false, 20, ascii + "\xC3\xA9"}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.size);
    platform::FontAtlas* got = fonts_.Get(c.bold, c.size, 2);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->prepared);
    std::string problem;
    const std::vector<unsigned char> face =
        platform::FontLibrary::ReadFace(platform::FontLibrary::FaceOf(c.bold), problem);
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(face.data(), int(face.size())), 1, c.size);
    ASSERT_NE(font, nullptr);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    platform::FontAtlas alone(font, c.size);
    alone.Prepare(c.texts);
    const engine::Texture &a = *got->texture(), &b = *alone.texture();
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_TRUE(a.pixels == b.pixels);
    const uint64_t rev = a.revision;
    got->Prepare(c.texts);
    EXPECT_EQ(a.revision, rev);
  }
}

// A size prepared for the canvases on screen waits for its text however long it takes (a popup
// a minute into the ride); once the canvases change it goes like any unused size.
TEST_F(TextLayoutTest, PreparedSizesOutlastTrimmingUntilTheCanvasesChange) {
  fonts_.Prepare(false, 30, "+300", 1);
  const std::weak_ptr<engine::Texture> prepared = fonts_.Get(false, 30, 1)->texture();
  const std::weak_ptr<engine::Texture> plain = fonts_.Get(false, 31, 1)->texture();
  fonts_.Trim(1000);
  EXPECT_FALSE(prepared.expired());
  EXPECT_TRUE(plain.expired());
  fonts_.ForgetPrepared();
  fonts_.Trim(2000);
  EXPECT_TRUE(prepared.expired());
}

}  // namespace
