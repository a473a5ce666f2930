#pragma once
// A ride's input, frame by frame, with what the app needs to start the ride again (its seed,
// settings and profile, kept as named values the app chooses) and how the ride ended (its
// results line and state hash). Written as plain text so a person can read it; a checksum over
// the whole text tells a damaged or cut-short file from a good one before anything is replayed.
//
// A run of identical frames is kept once with its count, in memory as in the file, so what a
// recording costs follows the size of its file however many frames a line repeats. A recording
// holds at most kMaxFrames frames, and its file at most kMaxFileBytes bytes; a file asking for
// more is refused by name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputFrame.h"

namespace engine {

struct RecordedStep {
  InputFrame input;
  int screenWidth = 0, screenHeight = 0;
  // Just before this frame the app went to the background ('p') or came back ('r'), in order.
  std::string appPauses;
  bool operator==(const RecordedStep&) const = default;
};

class InputRecording {
 public:
  static constexpr int kFormat = 1;
  // A day of riding at 30 frames a second: far beyond any ride, and a replay of it still ends.
  static constexpr long kMaxFrames = 24L * 60 * 60 * 30;
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  // Named values in the order they were set; setting a name again replaces its value.
  void SetMeta(const std::string& name, const std::string& value);
  // "" when the name was never set.
  std::string Meta(const std::string& name) const;
  bool HasMeta(const std::string& name) const;
  const std::vector<std::pair<std::string, std::string>>& meta() const { return meta_; }

  // Appends one frame (a repeat of the last one only counts it again).
  void Add(const RecordedStep& step, long times = 1);
  // Frames in the recording, and frame `i` of them (0 <= i < frameCount()).
  long frameCount() const { return runs_.empty() ? 0 : runs_.back().end; }
  const RecordedStep& Step(long i) const;

  std::string results;
  uint64_t stateHash = 0;

  std::string Serialize() const;
  // False with `problem` saying what is wrong in a player's words (not a recording, another
  // format, cut short, damaged and where).
  static bool Parse(const std::string& text, InputRecording& out, std::string& problem);

  bool Save(const std::string& path, std::string& problem) const;
  static bool Load(const std::string& path, InputRecording& out, std::string& problem);

 private:
  // One frame and how many times it repeats; `end` is the frame count up to and with this run.
  struct Run {
    RecordedStep step;
    long end = 0;
  };
  std::vector<std::pair<std::string, std::string>> meta_;
  std::vector<Run> runs_;
};

}  // namespace engine
