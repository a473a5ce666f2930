#include "engine/input/InputRecording.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/core/ReadFile.h"
#include "engine/core/WriteFile.h"

namespace engine {

namespace {

constexpr const char* kFirstLine = "lanesplit input recording ";

// The loop takes unsigned bytes, so characters from 0x80 up hash the same whether plain char is
// signed or not. The multiplication wraps modulo 2^64, which is well defined for uint64_t.
uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// Names stay one token each: spaces, '%' and anything unprintable become %XX. Texts that end a
// line (values, the results) keep their spaces, so a person can read them.
std::string Escape(const std::string& text, bool keepSpaces = false) {
  std::string out;
  // With keepSpaces false, "a b%" becomes "a%20b%25". A newline becomes %0A either way, so no text
  // can break out of its line.
  for (unsigned char c : text) {
    if ((c == ' ' && !keepSpaces) || c < 0x20 || c >= 0x7f || c == '%')
      out += fmt::format("%{:02X}", c);
    else
      out += static_cast<char>(c);
  }
  return out.empty() ? "%" : out;  // a lone % is the empty text
}

// Undoes Escape. On false, out may hold the part decoded so far, so callers must not use it.
bool Unescape(const std::string& token, std::string& out) {
  out.clear();
  if (token == "%") return true;
  for (size_t i = 0; i < token.size(); ++i) {
    if (token[i] != '%') {
      out += token[i];
      continue;
    }
    // Both digits must be there: in "%4" the index 0 + 2 reaches the size 2, so the token is
    // refused.
    if (i + 2 >= token.size()) return false;
    char* end = nullptr;
    const std::string hex = token.substr(i + 1, 2);
    const long v = std::strtol(hex.c_str(), &end, 16);
    // The end pointer shows whether both characters were hex digits: "%2G" stops at the G and is
    // refused.
    if (hex.size() != 2 || *end != '\0') return false;
    out += static_cast<char>(v);
    i += 2;
  }
  return true;
}

// Why `frames` frames are refused.
std::string TooLong(long frames) {
  return fmt::format("{} frames, more than the {} (a day of riding) a recording holds", frames,
                     InputRecording::kMaxFrames);
}

// Nine significant digits are enough for any finite float to read back as the same value.
std::string Float(float f) { return fmt::format("{:.9g}", f); }

// A fresh press that is still held gives 1 + 2 = 3; a press and release within one frame gives 2 +
// 4 = 6. FromBits undoes it, and ReadStep accepts 0 to 7.
int Bits(const ButtonBits& b) { return (b.held ? 1 : 0) | (b.down ? 2 : 0) | (b.up ? 4 : 0); }
ButtonBits FromBits(int v) { return ButtonBits{(v & 1) != 0, (v & 2) != 0, (v & 4) != 0}; }

// Both lists are written after their length, since ReadStep has no other way to tell where the
// touches stop and the buttons start. Phases are stored as enum numbers, so reordering TouchPhase
// would change the meaning of saved files.
std::string StepFields(const RecordedStep& s) {
  const InputFrame& f = s.input;
  std::string out = fmt::format(
      "{} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}", s.screenWidth, s.screenHeight,
      Escape(s.appPauses), Float(f.acceleration.x), Float(f.acceleration.y),
      Float(f.acceleration.z), f.mousePresent ? 1 : 0, Float(f.mousePosition.x),
      Float(f.mousePosition.y), Float(f.mouseDelta.x), Float(f.mouseDelta.y), Bits(f.mouse[0]),
      Bits(f.mouse[1]), Bits(f.mouse[2]), f.back ? 1 : 0, Float(f.scroll), f.touches.size());
  for (const Touch& t : f.touches)
    out +=
        fmt::format(" {} {} {} {} {} {}", t.fingerId, Float(t.position.x), Float(t.position.y),
                    Float(t.deltaPosition.x), Float(t.deltaPosition.y), static_cast<int>(t.phase));
  out += fmt::format(" {}", f.buttons.size());
  for (const auto& [name, bits] : f.buttons) out += fmt::format(" {} {}", Escape(name), Bits(bits));
  return out;
}

// Reads the tokens of one line in order; the first failure sticks.
class Tokens {
 public:
  explicit Tokens(const std::string& line) : in_(line) {}
  bool ok() const { return ok_; }
  // Consumes a token when there is one, so it belongs after the last read of a line.
  bool AtEnd() {
    std::string rest;
    return !(in_ >> rest);
  }
  // After a failure this and the other reads return zero or empty values, so a caller can read a
  // whole line and check ok() once. Numbers too big for long are clamped by strtol and then fail
  // the range check.
  long Int(long lo, long hi) {
    std::string t;
    if (!ok_ || !(in_ >> t)) return Fail();
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return Fail();
    return v;
  }
  float Real() {
    std::string t;
    if (!ok_ || !(in_ >> t)) return static_cast<float>(Fail());
    char* end = nullptr;
    const float v = std::strtof(t.c_str(), &end);
    if (*end != '\0') return static_cast<float>(Fail());
    return v;
  }
  std::string Text() {
    std::string t, out;
    if (!ok_ || !(in_ >> t) || !Unescape(t, out)) return Fail(), "";
    return out;
  }
  // The rest of the line after one space.
  std::string Rest() {
    // An empty text is written as "%", so finding nothing here means the line is incomplete.
    // Reading up to the end of the line also makes a following AtEnd true.
    std::string t, out;
    if (in_.peek() == ' ') in_.get();
    std::getline(in_, t);
    if (!ok_ || t.empty() || !Unescape(t, out)) return Fail(), "";
    return out;
  }
  uint64_t Hex() {
    std::string t;
    // Serialize pads to 16 digits, so any other length is refused.
    if (!ok_ || !(in_ >> t) || t.size() != 16) return static_cast<uint64_t>(Fail());
    char* end = nullptr;
    const uint64_t v = std::strtoull(t.c_str(), &end, 16);
    if (*end != '\0') return static_cast<uint64_t>(Fail());
    return v;
  }

 private:
  long Fail() {
    ok_ = false;
    return 0;
  }
  std::istringstream in_;
  bool ok_ = true;
};

constexpr long kMaxPixels = 1 << 20;

bool ReadStep(Tokens& t, RecordedStep& s) {
  InputFrame& f = s.input;
  s.screenWidth = static_cast<int>(t.Int(0, kMaxPixels));
  s.screenHeight = static_cast<int>(t.Int(0, kMaxPixels));
  s.appPauses = t.Text();
  // Only the letters p and r may appear; an empty text passes.
  if (s.appPauses.find_first_not_of("pr") != std::string::npos) return false;
  // Values in a braced list are evaluated left to right, so x, y and z take their tokens in file
  // order. Ordinary function arguments would not promise that.
  f.acceleration = {t.Real(), t.Real(), t.Real()};
  f.mousePresent = t.Int(0, 1) == 1;
  f.mousePosition = {t.Real(), t.Real()};
  f.mouseDelta = {t.Real(), t.Real()};
  for (ButtonBits& b : f.mouse) b = FromBits(static_cast<int>(t.Int(0, 7)));
  f.back = t.Int(0, 1) == 1;
  f.scroll = t.Real();
  const long touches = t.Int(0, 64);
  // Checking ok() stops the loop at the first bad token instead of adding touches made of zeros.
  for (long i = 0; i < touches && t.ok(); ++i) {
    Touch touch;
    touch.fingerId = static_cast<int>(t.Int(-1000000000, 1000000000));
    touch.position = {t.Real(), t.Real()};
    touch.deltaPosition = {t.Real(), t.Real()};
    // The upper bound relies on Canceled being the last value of TouchPhase.
    touch.phase = static_cast<TouchPhase>(t.Int(0, static_cast<long>(TouchPhase::Canceled)));
    f.touches.push_back(touch);
  }
  const long buttons = t.Int(0, 1024);
  for (long i = 0; i < buttons && t.ok(); ++i) {
    const std::string name = t.Text();
    f.buttons[name] = FromBits(static_cast<int>(t.Int(0, 7)));
  }
  return t.ok();
}

}  // namespace

void InputRecording::Add(const RecordedStep& step, long times) {
  if (times <= 0) return;
  if (!runs_.empty() && runs_.back().step == step) {
    runs_.back().end += times;
    return;
  }
  runs_.push_back(Run{step, frameCount() + times});
}

const RecordedStep& InputRecording::Step(long i) const {
  // The first run that ends after frame i.
  const auto run = std::upper_bound(runs_.begin(), runs_.end(), i,
                                    [](long frame, const Run& r) { return frame < r.end; });
  return run->step;
}

// A known name keeps its place and gets the new value. Parse adds its lines through here too, so
// the last of several meta lines with one name wins.
void InputRecording::SetMeta(const std::string& name, const std::string& value) {
  for (auto& [n, v] : meta_)
    if (n == name) {
      v = value;
      return;
    }
  meta_.emplace_back(name, value);
}

// Gives an empty text both for a missing name and for an empty value; HasMeta tells them apart.
std::string InputRecording::Meta(const std::string& name) const {
  for (const auto& [n, v] : meta_)
    if (n == name) return v;
  return "";
}

bool InputRecording::HasMeta(const std::string& name) const {
  for (const auto& [n, v] : meta_)
    if (n == name) return true;
  return false;
}

std::string InputRecording::Serialize() const {
  std::string body = fmt::format("{}{}\n", kFirstLine, kFormat);
  for (const auto& [name, value] : meta_)
    body += fmt::format("meta {} {}\n", Escape(name), Escape(value, true));
  // A run of identical frames is one line with its count: a ride held steady is mostly those.
  long start = 0;
  for (const Run& run : runs_) {
    body += fmt::format("step {} {}\n", run.end - start, StepFields(run.step));
    start = run.end;
  }
  body += fmt::format("results {}\n", Escape(results, true));
  body += fmt::format("hash {:016x}\n", stateHash);
  return body + fmt::format("end {} {:016x}\n", frameCount(), Fnv1a(body));
}

bool InputRecording::Parse(const std::string& text, InputRecording& out, std::string& problem) {
  out = InputRecording{};
  const std::string first = text.substr(0, text.find('\n'));
  if (first.rfind(kFirstLine, 0) != 0) {
    problem = "not a ride recording (it does not start with \"lanesplit input recording\")";
    return false;
  }
  const std::string format = first.substr(std::string(kFirstLine).size());
  if (format != std::to_string(kFormat)) {
    problem = fmt::format("a recording in format {}; this game reads format {}", format, kFormat);
    return false;
  }
  // The end line closes the file; without it the file was cut short.
  const size_t endAt = text.rfind("\nend ");
  const size_t lastNewline = text.empty() ? std::string::npos : text.find_last_of('\n');
  if (endAt == std::string::npos || text.back() != '\n' ||
      text.find('\n', endAt + 1) != lastNewline) {
    problem = "cut short: it has no end line (the recording did not finish writing)";
    return false;
  }
  const std::string body = text.substr(0, endAt + 1);
  Tokens end(text.substr(endAt + 5, lastNewline - endAt - 5));
  const long count = end.Int(0, std::numeric_limits<long>::max());
  const uint64_t checksum = end.Hex();
  if (!end.ok() || !end.AtEnd() || checksum != Fnv1a(body)) {
    problem = "damaged: its contents do not match its checksum";
    return false;
  }
  if (count > kMaxFrames) {
    problem = TooLong(count);
    return false;
  }

  std::istringstream lines(body);
  std::string line;
  std::getline(lines, line);
  int number = 1;
  bool haveResults = false, haveHash = false;
  auto damaged = [&](const std::string& what) {
    problem = fmt::format("damaged: line {}: {}", number, what);
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    const std::string word = line.substr(0, line.find(' '));
    Tokens t(line.substr(word.size()));
    if (word == "meta") {
      const std::string name = t.Text();
      const std::string value = t.Rest();
      if (!t.ok() || !t.AtEnd()) return damaged("a meta line needs a name and a value");
      out.SetMeta(name, value);
    } else if (word == "step") {
      const long repeat = t.Int(1, std::numeric_limits<long>::max());
      RecordedStep step;
      if (!ReadStep(t, step) || !t.AtEnd()) return damaged("a frame of input is unreadable");
      if (repeat > kMaxFrames - out.frameCount())
        return damaged(fmt::format("a step repeated {} times makes {}", repeat,
                                   TooLong(out.frameCount() + repeat)));
      out.Add(step, repeat);
    } else if (word == "results") {
      out.results = t.Rest();
      if (!t.ok() || !t.AtEnd()) return damaged("the results line is unreadable");
      haveResults = true;
    } else if (word == "hash") {
      out.stateHash = t.Hex();
      if (!t.ok() || !t.AtEnd()) return damaged("the state hash is unreadable");
      haveHash = true;
    } else {
      return damaged("\"" + word + "\" is not a line of a recording");
    }
  }
  if (!haveResults || !haveHash) return damaged("the results or the state hash are missing");
  if (out.frameCount() != count) {
    problem = fmt::format("damaged: it holds {} frames where its end line says {}",
                          out.frameCount(), count);
    return false;
  }
  return true;
}

bool InputRecording::Save(const std::string& path, std::string& problem) const {
  if (frameCount() > kMaxFrames) {
    problem = "the ride ran longer than a recording holds: " + TooLong(frameCount());
    return false;
  }
  // Written beside the target and renamed over it, so a crash never leaves half a recording
  // under the name asked for (and a FIFO there is replaced, not waited on).
  return WriteFileReplacing(path, Serialize(), problem);
}

bool InputRecording::Load(const std::string& path, InputRecording& out, std::string& problem) {
  // Like every file the game is pointed at: a FIFO or a device is refused, not read forever.
  const FileRead file = ReadRegularFile(path, kMaxFileBytes);
  if (!file.ok) {
    problem = "cannot be read (" + file.error + ")";
    return false;
  }
  return Parse(file.bytes, out, problem);
}

}  // namespace engine
