#include "platform/headless/ScenarioScript.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/TypeInfo.h"
#include "engine/input/KeyBindings.h"
#include "platform/headless/HeadlessDriver.h"

namespace platform {

namespace {

// Newlines are missing because getline removes them. The carriage return is listed so that scripts
// with Windows line endings parse the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  // For a string of blanks only, b and e meet at the end and the result is empty.
  return s.substr(b, e - b);
}

// A `#` opening the line or following a blank starts a comment; one inside a word does not, so
// paths and values like "Item#2" survive.
std::string StripComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
  return line;
}

// A line split into words, keeping where each starts so "the rest of the line" can be taken.
struct Words {
  std::string line;
  std::vector<std::string> words;
  // Runs parallel to words. For "press A  B" it holds 0, 6 and 9, so RestFrom(1) returns "A  B"
  // with both inner blanks.
  std::vector<size_t> starts;

  explicit Words(std::string l) : line(std::move(l)) {
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsBlank(line[i])) ++i;
      if (i >= line.size()) break;
      const size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      starts.push_back(start);
      words.push_back(line.substr(start, i - start));
    }
  }
  size_t size() const { return words.size(); }
  // Everything from word `i` to the end of the line, inner blanks kept.
  std::string RestFrom(size_t i) const { return i < size() ? Trim(line.substr(starts[i])) : ""; }
};

// Going through int keeps the count within the range the runner casts back to for a scene index.
// On failure out is left unchanged.
bool ParseCount(const std::string& text, long& out) {
  int v = 0;
  if (!engine::ParseFieldText(text, v) || v < 0) return false;
  out = v;
  return true;
}

// NaN must be refused here, because the callers' range checks are comparisons, and each of those
// is false for NaN.
bool ParseFinite(const std::string& text, float& out) {
  return engine::ParseFieldText(text, out) && std::isfinite(out);
}

bool ParseSeed(const std::string& text, uint64_t& out) {
  // strtoull accepts a minus sign and wraps the result, so "-1" would become the largest seed.
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure. The end test then refuses trailing text such as "12x".
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// Parses one non-empty line into `c`; returns the reason when it does not make sense.
std::string ParseLine(const Words& w, ScenarioCommand& c) {
  const std::string& verb = w.words[0];
  const size_t n = w.size() - 1;  // arguments after the verb
  auto arg = [&](size_t i) -> const std::string& { return w.words[i + 1]; };
  auto noArguments = [&](ScenarioVerb v) -> std::string {
    c.verb = v;
    return n == 0 ? "" : fmt::format("`{}` takes no arguments", verb);
  };
  auto pathArgument = [&](ScenarioVerb v) -> std::string {
    c.verb = v;
    c.target = w.RestFrom(1);
    return c.target.empty() ? fmt::format("`{}` needs an object path", verb) : "";
  };

  if (verb == "seed") {
    c.verb = ScenarioVerb::Seed;
    if (n != 1) return "usage: seed N";
    if (!ParseSeed(arg(0), c.seed))
      return fmt::format("bad seed \"{}\" (a whole number >= 0)", arg(0));
    return "";
  }
  if (verb == "set") {
    if (n < 2) return "usage: set int|float|string KEY VALUE";
    const std::string& type = arg(0);
    c.target = arg(1);
    if (type == "string") {
      c.verb = ScenarioVerb::SetString;
      c.value = w.RestFrom(3);
      return "";
    }
    if (n != 3) return "usage: set int|float|string KEY VALUE";
    c.value = arg(2);
    if (type == "int") {
      c.verb = ScenarioVerb::SetInt;
      return engine::ParseFieldText(c.value, c.intValue) ? ""
                                                         : fmt::format("bad int \"{}\"", c.value);
    }
    if (type == "float") {
      c.verb = ScenarioVerb::SetFloat;
      return ParseFinite(c.value, c.x) ? "" : fmt::format("bad float \"{}\"", c.value);
    }
    return fmt::format("unknown type \"{}\" (int, float or string)", type);
  }
  if (verb == "load") {
    c.verb = ScenarioVerb::Load;
    if (n != 1) return "usage: load N";
    return ParseCount(arg(0), c.count) ? "" : fmt::format("bad scene index \"{}\"", arg(0));
  }
  if (verb == "frames") {
    c.verb = ScenarioVerb::Frames;
    if (n != 1) return "usage: frames N";
    if (!ParseCount(arg(0), c.count)) return fmt::format("bad frame count \"{}\"", arg(0));
    return c.count <= kMaxCommandFrames
               ? ""
               : fmt::format("bad frame count \"{}\" (at most {}, a day of riding)", arg(0),
                             kMaxCommandFrames);
  }
  if (verb == "seconds") {
    c.verb = ScenarioVerb::Frames;
    if (n != 1) return "usage: seconds S";
    float s = 0;
    // A cap keeps the frame count in range; a whole day of riding is far beyond any test.
    if (!ParseFinite(arg(0), s) || s < 0 || s > 86400)
      return fmt::format("bad number of seconds \"{}\"", arg(0));
    c.count = HeadlessDriver::FramesFor(s);
    return "";
  }
  if (verb == "press") return pathArgument(ScenarioVerb::Press);
  if (verb == "release") return pathArgument(ScenarioVerb::Release);
  if (verb == "click") return pathArgument(ScenarioVerb::Click);
  if (verb == "touch" || verb == "touch2") {
    c.verb = verb == "touch" ? ScenarioVerb::Touch : ScenarioVerb::Touch2;
    if (n != 2) return fmt::format("usage: {} X Y (screen fractions)", verb);
    if (!ParseFinite(arg(0), c.x) || !ParseFinite(arg(1), c.y) || c.x < 0 || c.x > 1 || c.y < 0 ||
        c.y > 1)
      return fmt::format("bad screen position \"{} {}\" (fractions from 0 to 1)", arg(0), arg(1));
    return "";
  }
  if (verb == "untouch") return noArguments(ScenarioVerb::Untouch);
  if (verb == "untouch2") return noArguments(ScenarioVerb::Untouch2);
  if (verb == "tilt") {
    c.verb = ScenarioVerb::Tilt;
    if (n != 1) return "usage: tilt X";
    return ParseFinite(arg(0), c.x) ? "" : fmt::format("bad tilt \"{}\"", arg(0));
  }
  if (verb == "call") {
    c.verb = ScenarioVerb::Call;
    if (n != 2 && n != 3) return "usage: call TYPE METHOD [INT]";
    c.target = arg(0);
    c.member = arg(1);
    c.hasArgument = n == 3;
    if (c.hasArgument && !engine::ParseFieldText(arg(2), c.intValue))
      return fmt::format("bad int argument \"{}\"", arg(2));
    return "";
  }
  if (verb == "field") {
    c.verb = ScenarioVerb::Field;
    if (n < 3) return "usage: field TYPE NAME VALUE";
    c.target = arg(0);
    c.member = arg(1);
    c.value = w.RestFrom(3);
    return "";
  }
  if (verb == "key") {
    c.verb = ScenarioVerb::Key;
    c.target = w.RestFrom(1);
    // `key NAME down` / `key NAME up`: held from the next frame on, and let go.
    const std::string& last = w.words.back();
    if (n >= 2 && (last == "down" || last == "up")) {
      c.value = last;
      c.target = Trim(c.target.substr(0, c.target.size() - last.size()));
    }
    if (c.target.empty())
      return "usage: key NAME [down|up] (Return, Escape, Up, Down, Left, Right, Tab, ...)";
    return engine::FindKeyBinding(c.target)
               ? ""
               : fmt::format(
                     "no key \"{}\" the game reads (SDL's key names: Return, Escape, Up, "
                     "Down, Left, Right, Tab, Space, C, ...)",
                     c.target);
  }
  if (verb == "back") return noArguments(ScenarioVerb::Back);
  if (verb == "pause") return noArguments(ScenarioVerb::Pause);
  if (verb == "resume") return noArguments(ScenarioVerb::Resume);
  if (verb == "hash") return noArguments(ScenarioVerb::Hash);
  if (verb == "await") {
    c.verb = ScenarioVerb::Await;
    c.x = 10.0f;
    if (n > 1) return "usage: await [SECONDS]";
    if (n == 1 && (!ParseFinite(arg(0), c.x) || c.x <= 0 || c.x > 600))
      return fmt::format("bad number of seconds \"{}\" (more than 0, at most 600)", arg(0));
    return "";
  }
  if (verb == "autopilot") {
    c.verb = ScenarioVerb::Autopilot;
    if (n != 1) return "usage: autopilot beginner|casual|skilled|perfect|off";
    c.target = arg(0);
    return "";
  }
  if (verb == "dump") {
    const std::string what = n >= 1 ? arg(0) : "";
    if (what == "profile" || what == "ui") {
      c.verb = what == "ui" ? ScenarioVerb::DumpUi : ScenarioVerb::DumpProfile;
      return n == 1 ? "" : fmt::format("`dump {}` takes nothing more", what);
    }
    if (what == "fields") {
      c.verb = ScenarioVerb::DumpFields;
      if (n != 2) return "usage: dump fields TYPE";
      c.target = arg(1);
      return "";
    }
    if (what == "objects") {
      c.verb = ScenarioVerb::DumpObjects;
      c.target = w.RestFrom(2);
      return "";
    }
    return "usage: dump profile | ui | fields TYPE | objects [TAG]";
  }
  return fmt::format("unknown command \"{}\"", verb);
}

}  // namespace

// Shared with ScenarioRunner::Fail, so parse errors and run errors read alike.
std::string ScenarioErrorText(int line, const std::string& text, const std::string& reason) {
  return fmt::format("line {}: `{}`: {}", line, text, reason);
}

// Appends to commands and stops at the first bad line. The commands before that line stay in the
// list, so a caller must check the result before using it.
bool ParseScenario(const std::string& script, std::vector<ScenarioCommand>& commands,
                   std::string& error) {
  std::istringstream in(script);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines are skipped, so the number matches what an editor shows.
    ++lineNumber;
    const Words words(Trim(StripComment(raw)));
    if (words.size() == 0) continue;
    ScenarioCommand c;
    c.line = lineNumber;
    // Taken from the raw line, so an error quotes the comment as well.
    c.text = Trim(raw);
    const std::string reason = ParseLine(words, c);
    if (!reason.empty()) {
      error = ScenarioErrorText(c.line, c.text, reason);
      return false;
    }
    commands.push_back(std::move(c));
  }
  return true;
}

}  // namespace platform
