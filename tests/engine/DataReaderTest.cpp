// The reader of designer data and settings files: values that do not fit, values that must be
// there, keys nobody reads (a typo) and text that is no JSON object, each named in a warning
// while the default stays.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataReader.h"

using engine::DataReader;
namespace Log = engine::Log;
using engine::Need;

namespace {

// Reads JSON text into variables that already hold defaults, then checks both the values and the
// warnings. The fixture captures log lines of level Warn and above for the whole test, and Warned
// looks for a piece of text in them. Keys left unread are reported by Finish, so it has to come
// after the last read and before the checks on warnings. The same problems can be read from the
// root reader through Problems, which also gathers those found in nested objects and list
// elements.
class DataReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture([this](Log::Level level, std::string_view text) {
      if (level >= Log::Level::Warn) warnings.emplace_back(text);
    });
  }
  // The capture holds a pointer to this fixture, so it must be gone before the fixture is
  // destroyed.
  void TearDown() override { Log::SetCapture(nullptr); }
  bool Warned(const std::string& part) const {
    for (const std::string& w : warnings)
      if (w.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> warnings;
};

TEST_F(DataReaderTest, AValueThatDoesNotFitIsNamedAndKeepsItsDefault) {
  // Each key but "ok" and the containers fails in its own way: "count" has a fraction, "big" is
  // past the 2147483647 a 32-bit int can hold, and "tint" has two numbers where three or four are
  // needed.
  const DataReader r = DataReader::FromText(R"({
    "speed": "fast", "lanes": [1, "x"], "count": 2.5, "big": 9999999999, "tint": [1, 0],
    "name": 3, "on": 1, "ok": 7, "hud": {"colors": {"panel": "red"}}, "cars": [{"model": true}, 5]
  })",
                                            "ride data (test)");
  float speed = 1.0f;
  // The list in the file starts with a good 1 and then a string. It is refused as a whole, so the
  // old -3 stays instead of a half-read list.
  std::vector<float> lanes{-3.0f};
  int count = 4, big = 5, ok = 0;
  glm::vec4 tint(0.5f);
  std::string name = "Car1";
  bool on = false;
  EXPECT_FALSE(r.Read("speed", speed));
  EXPECT_FALSE(r.Read("lanes", lanes));
  EXPECT_FALSE(r.Read("count", count));
  EXPECT_FALSE(r.Read("big", big));
  EXPECT_FALSE(r.Read("tint", tint));
  EXPECT_FALSE(r.Read("name", name));
  EXPECT_FALSE(r.Read("on", on));
  EXPECT_TRUE(r.Read("ok", ok));
  glm::vec4 panel(0.1f);
  // Nested readers know their path from the root, which is how the warning can say
  // 'hud.colors.panel'.
  r.Object("hud").Object("colors").Read("panel", panel);
  // The count takes in the 5, which is no object. Reading from that element leaves model at 3.
  ASSERT_EQ(r.Count("cars"), 2u);
  int model = 3;
  r.Element("cars", 0).Read("model", model);
  r.Element("cars", 1).Read("model", model);
  r.Finish();

  EXPECT_EQ(speed, 1.0f);
  EXPECT_EQ(lanes, std::vector<float>{-3.0f});
  EXPECT_EQ(count, 4);
  EXPECT_EQ(big, 5);
  EXPECT_EQ(tint, glm::vec4(0.5f));
  EXPECT_EQ(name, "Car1");
  EXPECT_FALSE(on);
  EXPECT_EQ(ok, 7);
  EXPECT_EQ(model, 3);
  for (const char* w :
       {"ride data (test): 'speed' should be a number", "'lanes' should be a non-empty array",
        "'count' should be a whole number", "'big' should be a whole number",
        "'tint' should be an array of 3 or 4 numbers", "'name' should be a string",
        "'on' should be true or false", "'hud.colors.panel' should be an array",
        "'cars[0].model' should be a whole number", "'cars[1]' should be an object"})
    EXPECT_TRUE(Warned(w)) << w;
  EXPECT_FALSE(Warned("'ok'"));
  EXPECT_FALSE(Warned("unknown key")) << "every key was asked for";
  EXPECT_EQ(r.Problems().size(), warnings.size()) << "every problem is kept for the caller";
  // Problems keep the order they were found in and leave out the source name that begins the log
  // line.
  EXPECT_EQ(r.Problems().front(), "'speed' should be a number; keeping the default");
}

TEST_F(DataReaderTest, UnknownKeysAndMissingRequiredValuesAreNamed) {
  const DataReader r = DataReader::FromText(R"({
    "adverts": {"loadFail": true, "videoSeconds": 5}, "advert": {"x": 1},
    "bikes": [{"name": "Racer", "colour": [1, 0, 0]}], "lanes": [1, 2]
  })",
                                            "settings test");
  double video = 0;
  r.Object("adverts").Read("videoSeconds", video);
  std::string bikeName;
  r.Element("bikes", 0).Read("name", bikeName);
  float fov = 60.0f;
  // Asking for an object that is absent still gives a reader, so calls can be chained without a
  // check and the missing value is reported by its full path.
  r.Object("camera").Read("fieldOfView", fov, Need::Required);  // its object is missing too
  std::string url = "https://default.example/";
  r.Read("storePageUrl", url, Need::Required);
  std::vector<float> lanes;
  r.Read("lanes", lanes);
  r.Finish();
  // Three keys were never read (adverts.loadFail, advert, bikes[0].colour) and two required values
  // are missing, which makes 5.
  ASSERT_EQ(r.Problems().size(), 5u) << "unknown keys and missing values count as problems";

  EXPECT_EQ(video, 5.0);
  EXPECT_EQ(bikeName, "Racer");
  EXPECT_EQ(url, "https://default.example/");
  EXPECT_TRUE(Warned("settings test: unknown key 'adverts.loadFail' ignored"));
  EXPECT_TRUE(Warned("unknown key 'advert' ignored"));
  EXPECT_FALSE(Warned("'advert.x'")) << "a section nobody reads is reported once, not per member";
  EXPECT_TRUE(Warned("unknown key 'bikes[0].colour'"));
  EXPECT_TRUE(Warned("'storePageUrl' is missing; using the default"));
  EXPECT_TRUE(Warned("'camera.fieldOfView' is missing"));
  EXPECT_FALSE(Warned("'lanes'"));
}

// Designer lists are laid over the built-in entries index by index; names choose from a set and
// numbers that would overflow later sums are held to a range.
TEST_F(DataReaderTest, ListsChoicesAndRangesKeepTheirDefaultsWhereTheFileFails) {
  enum class Shade { Plain, Check };
  struct Entry {
    std::string name;
    int price = 0;
    Shade shade = Shade::Plain;
  };
  const DataReader r = DataReader::FromText(R"({
    "entries": [{"price": 5}, 7, {"name": "C", "shade": "zebra"}, {"shade": "check"}],
    "speed": 1e30, "id": 100000000000, "ok": 3.5, "none": [], "cleared": [],
    "screen": "shop", "tab": "garage", "picture": null, "poster": "dusk.png", "icon": 3
  })",
                                            "garage catalogue (test)");
  // Two defaults against four entries in the file, so the list has to grow. The third starts as a
  // copy of B with price 2, then takes the name "C" and refuses "zebra".
  std::vector<Entry> entries{{"A", 1}, {"B", 2}};
  r.ReadEach("entries", entries, [](const DataReader& e, Entry& entry) {
    e.Read("name", entry.name);
    e.Read("price", entry.price);
    e.ReadChoice("shade", entry.shade, {{"plain", Shade::Plain}, {"check", Shade::Check}});
  });
  std::vector<Entry> untouched{{"A", 1}};
  // The callback would set the price to 99, so a price still at 1 shows that it never ran for the
  // empty list.
  r.ReadEach("none", untouched, [](const DataReader&, Entry& entry) { entry.price = 99; });
  std::vector<Entry> cleared{{"A", 1}};
  // Here an empty list is a valid answer: it removes the default entry and gives no warning.
  r.ReadEach(
      "cleared", cleared, [](const DataReader&, Entry&) {}, engine::EmptyList::IsNone);
  std::string screen = "none", tab = "none";
  // A refused choice leaves the target alone, even though its value "none" is not among the
  // choices itself.
  EXPECT_FALSE(r.ReadChoice("screen", screen, {"advert", "achievements"}));
  EXPECT_TRUE(r.ReadChoice("tab", tab, {"ride", "garage"}));
  // Three outcomes for an optional value: null clears a default, a string fills an empty one, and
  // a number is refused so the default stays.
  std::optional<std::string> picture = "old.png", poster, icon = "icon.png";
  EXPECT_TRUE(r.Read("picture", picture));
  EXPECT_TRUE(r.Read("poster", poster));
  EXPECT_FALSE(r.Read("icon", icon));
  float speed = 80.0f, ok = 1.0f;
  int id = 4;
  // 1e30 fits in a float, so it is the range that stops it. The id is too big for an int, yet the
  // warning prints it in full, so it must be checked before it is narrowed.
  EXPECT_FALSE(r.ReadInRange("speed", speed, 1.0f, 1000.0f));
  EXPECT_FALSE(r.ReadInRange("id", id, 0, 1000000));
  EXPECT_TRUE(r.ReadInRange("ok", ok, 0.0f, 10.0f));
  r.Finish();

  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "A");
  EXPECT_EQ(entries[0].price, 5);
  EXPECT_EQ(entries[1].name, "B") << "an entry that is no object keeps its default";
  EXPECT_EQ(entries[2].name, "C");
  EXPECT_EQ(entries[2].price, 2) << "past the defaults, an entry starts from the last one";
  EXPECT_EQ(entries[2].shade, Shade::Plain);
  EXPECT_EQ(entries[3].shade, Shade::Check);
  ASSERT_EQ(untouched.size(), 1u);
  EXPECT_EQ(untouched[0].price, 1);
  EXPECT_TRUE(cleared.empty()) << "an empty list of none is read as none";
  EXPECT_EQ(screen, "none");
  EXPECT_EQ(tab, "garage");
  EXPECT_EQ(picture, std::nullopt) << "null says there is none";
  EXPECT_EQ(poster, "dusk.png");
  EXPECT_EQ(icon, "icon.png");
  EXPECT_EQ(speed, 80.0f);
  EXPECT_EQ(id, 4);
  EXPECT_EQ(ok, 3.5f);
  for (const char* w :
       {"'entries[1]' should be an object", "'entries[2].shade' should be \"plain\" or \"check\"",
        "'none' should be a non-empty array of objects",
        "'screen' should be \"advert\" or \"achievements\"", "'icon' should be a string or null",
        "garage catalogue (test): 'speed' is 1e+30, outside 1 to 1000; keeping the "
        "built-in 80",
        "'id' is 100000000000, outside 0 to 1000000; keeping the built-in 4"})
    EXPECT_TRUE(Warned(w)) << w;
  EXPECT_FALSE(Warned("unknown key"));
  EXPECT_FALSE(Warned("'cleared'"));
}

TEST_F(DataReaderTest, TextThatIsNoObjectGivesAnEmptyReaderWithAnError) {
  // Cut-off text, empty text, valid JSON whose top level is an array or a string, and a word that
  // does not parse.
  for (const char* text : {"{\"a\": 1", "", "[1, 2]", "\"text\"", "nul"}) {
    SCOPED_TRACE(text);
    // The list belongs to the fixture and would otherwise carry the lines of the previous text
    // into the count.
    warnings.clear();
    const DataReader r = DataReader::FromText(text, "ride data (broken.json)");
    EXPECT_FALSE(r.ok());
    int a = 4;
    // Even a required value adds no warning of its own here, since the whole text has already been
    // reported.
    EXPECT_FALSE(r.Read("a", a, Need::Required));
    EXPECT_EQ(a, 4);
    r.Finish();
    ASSERT_EQ(warnings.size(), 1u) << "one line for the file, none per value";
    EXPECT_NE(warnings[0].find("ride data (broken.json)"), std::string::npos);
    EXPECT_EQ(r.Problems().size(), 1u);
  }
  // Comments are allowed, as designers annotate their values.
  const DataReader commented = DataReader::FromText("{\n// lanes\n\"a\": 2}", "test");
  int a = 0;
  EXPECT_TRUE(commented.Read("a", a));
  EXPECT_EQ(a, 2);

  // When the file cannot be opened, opened() is false as well as ok(), so a caller can test for
  // that case.
  const DataReader absent = DataReader::FromFile("/nonexistent/ride.json", "ride data", true);
  EXPECT_FALSE(absent.opened());
  EXPECT_FALSE(absent.ok());
}

}  // namespace
