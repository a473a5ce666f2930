#pragma once
// A ride's input, frame by frame, with what the app needs to start the ride again (its seed,
// settings and profile, kept as named values the app chooses) and how the ride ended (its
// results line and state hash). Written as plain text so a person can read it; a checksum over
// the whole text tells a damaged or cut-short file from a good one before anything is replayed.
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

  // Named values in the order they were set; setting a name again replaces its value.
  void SetMeta(const std::string& name, const std::string& value);
  // "" when the name was never set.
  std::string Meta(const std::string& name) const;
  bool HasMeta(const std::string& name) const;
  const std::vector<std::pair<std::string, std::string>>& meta() const { return meta_; }

  void Add(const RecordedStep& step) { steps_.push_back(step); }
  const std::vector<RecordedStep>& steps() const { return steps_; }

  std::string results;
  uint64_t stateHash = 0;

  std::string Serialize() const;
  // False with `problem` saying what is wrong in a player's words (not a recording, another
  // format, cut short, damaged and where).
  static bool Parse(const std::string& text, InputRecording& out, std::string& problem);

  bool Save(const std::string& path, std::string& problem) const;
  static bool Load(const std::string& path, InputRecording& out, std::string& problem);

 private:
  std::vector<std::pair<std::string, std::string>> meta_;
  std::vector<RecordedStep> steps_;
};

}  // namespace engine
