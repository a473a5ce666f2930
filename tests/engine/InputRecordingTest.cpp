// A ride's input captured frame by frame, written out, read back and fed to the game again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputRecording.h"

using namespace engine;

namespace {

// What the game can read in a frame, through the calls it really makes.
struct Seen {
  // Equality compares these in order, so Read must add them in a fixed order.
  std::vector<std::string> lines;
  bool operator==(const Seen&) const = default;
};

// Button and mouse flags print as three digits: held, went down, went up. std::to_string rounds
// floats to six decimals, so exact equality is left to the comparison of captured frames.
Seen Read() {
  Seen s;
  for (const Touch& t : Input::touches())
    s.lines.push_back("touch " + std::to_string(t.fingerId) + " " +
                      std::to_string(static_cast<int>(t.phase)) + " " +
                      std::to_string(t.position.x) + "," + std::to_string(t.position.y) + " d" +
                      std::to_string(t.deltaPosition.x) + "," + std::to_string(t.deltaPosition.y));
  for (const char* b : {"Accelerate", "Boost", "Left"})
    s.lines.push_back(std::string(b) + " " + std::to_string(Input::GetButton(b)) +
                      std::to_string(Input::GetButtonDown(b)) +
                      std::to_string(Input::GetButtonUp(b)));
  s.lines.push_back("mouse " + std::to_string(Input::GetMouseButton(0)) +
                    std::to_string(Input::GetMouseButtonDown(0)) +
                    std::to_string(Input::GetMouseButtonUp(0)) + " " +
                    std::to_string(Input::GetAxis("Mouse X")) + " " +
                    std::to_string(Input::mousePosition.x));
  s.lines.push_back("back " + std::to_string(Input::GetBackKeyDown()) + " tilt " +
                    std::to_string(Input::acceleration.x) + " scroll " +
                    std::to_string(Input::mouseScrollDelta.y));
  return s;
}

// Frames a driver might feed, with the awkward cases: a touch that begins and moves in one frame,
// a key pressed and let go within one, one let go and pressed again, a finger lifted and put down
// again, a cancelled touch, the mouse and a second finger at once.
const std::vector<std::function<void()>> kFrames = {
    [] {
      Input::SetTouch(0, {100, 100});
      Input::SetTouch(0, {104, 101});
      Input::SetButton("Accelerate", true);
    },
    [] {
      Input::SetTouch(0, {110, 103});
      // The button is up again when the frame ends, so a recording of held states alone would lose
      // this press.
      Input::SetButton("Boost", true);
      Input::SetButton("Boost", false);
      Input::SetAcceleration({0.25f, 0.0f, -0.968f});
    },
    [] {
      // Held both before and after the frame, so only the down and up flags tell that it was let
      // go in between.
      Input::SetButton("Accelerate", false);
      Input::SetButton("Accelerate", true);
      Input::SetTouch(1, {500, 300});
      Input::PressBack();
    },
    [] {
      // The same finger id ends and begins again within one frame, at a new place.
      Input::EndTouch(0);
      Input::SetTouch(0, {120, 90});
      Input::CancelTouch(1);
      Input::AddScroll(-1.5f);
    },
    [] {
      Input::SetMouse({640.5f, 360.25f}, false);
      Input::SetMouse({650.0f, 362.0f}, true);
      Input::SetButton("Left", true);
    },
    [] { Input::EndTouch(0); },
    [] {},
};

TEST(InputRecordingTest, ReplayedFramesReadExactlyAsTheFedOnes) {
  Input::Reset();
  std::vector<InputFrame> captured;
  std::vector<Seen> seen;
  for (const auto& feed : kFrames) {
    Input::NewFrame();
    feed();
    captured.push_back(Input::Capture());
    seen.push_back(Read());
  }
  // Through the file as well: the floats must survive the text to the bit.
  InputRecording recording;
  for (const InputFrame& f : captured) recording.Add(RecordedStep{f, 1280, 720, ""});
  InputRecording back;
  std::string problem;
  ASSERT_TRUE(InputRecording::Parse(recording.Serialize(), back, problem)) << problem;
  ASSERT_EQ(back.frameCount(), static_cast<long>(captured.size()));

  Input::Reset();
  for (size_t i = 0; i < captured.size(); ++i) {
    Input::Replay(back.Step(static_cast<long>(i)).input);
    EXPECT_EQ(Read(), seen[i]) << "frame " << i;
    EXPECT_TRUE(Input::Capture() == captured[i]) << "frame " << i;
  }
  Input::Reset();
}

TEST(InputRecordingTest, NamesValuesStepsAndOutcomeSurviveTheFile) {
  InputRecording r;
  r.SetMeta("seed", "42");
  r.SetMeta("settings", " {\"a\": \"50% off\"}\n{second line}\t ");
  r.SetMeta("empty", "");
  r.SetMeta("seed", "43");  // replaces, keeps its place
  InputFrame held;
  held.buttons["Accelerate"] = ButtonBits{true, false, false};
  held.buttons["Odd name%"] = ButtonBits{false, true, true};
  for (int i = 0; i < 5; ++i) r.Add(RecordedStep{held, 800, 600, ""});
  r.Add(RecordedStep{held, 1024, 600, "pr"});
  r.Add(RecordedStep{InputFrame{}, 1024, 600, ""});
  r.results = "1.00 km, score 12 (nothing banked)";
  r.stateHash = 0x0123456789abcdefULL;

  const std::string text = r.Serialize();
  EXPECT_NE(text.find("step 5 800 600"), std::string::npos) << "a held run is one line\n" << text;
  EXPECT_NE(text.find("results 1.00 km, score 12"), std::string::npos) << "readable\n" << text;

  InputRecording back;
  std::string problem;
  ASSERT_TRUE(InputRecording::Parse(text, back, problem)) << problem;
  EXPECT_EQ(back.meta(), r.meta());
  ASSERT_EQ(back.frameCount(), r.frameCount());
  for (long i = 0; i < r.frameCount(); ++i) EXPECT_TRUE(back.Step(i) == r.Step(i)) << i;
  EXPECT_EQ(back.results, r.results);
  EXPECT_EQ(back.stateHash, r.stateHash);
}

// Signs a body the way a good file is signed, to make files that pass the checksum but are
// wrong inside.
std::string Signed(const std::string& body, long frames) {
  // The start value, the multiplier and the xor-then-multiply order must match what Parse
  // computes. Otherwise the signed cases below would be refused for their checksum and never reach
  // the check they are meant for. The product wraps at 64 bits.
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : body) h = (h ^ c) * 1099511628211ULL;
  char end[64];
  std::snprintf(end, sizeof end, "end %ld %016llx\n", frames, static_cast<unsigned long long>(h));
  return body + end;
}

TEST(InputRecordingTest, DamagedCutShortAndForeignFilesAreRefusedSayingWhy) {
  InputRecording r;
  r.SetMeta("seed", "7");
  InputFrame f;
  f.buttons["Boost"] = ButtonBits{true, true, false};
  r.Add(RecordedStep{f, 1280, 720, ""});
  r.Add(RecordedStep{InputFrame{}, 1280, 720, ""});
  r.results = "score 5";
  const std::string good = r.Serialize();
  const std::string body = good.substr(0, good.rfind("end "));
  std::string flipped = good;
  flipped[good.find("Boost")] = 'b';
  // One line asking for far more frames than any ride: refused before anything is held for it.
  std::string repeated = body;
  repeated.replace(body.find("step 1 "), 7, "step 99999999 ");

  const struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"empty", "", "not a ride recording"},
      {"another kind of file", "PNG\n", "not a ride recording"},
      {"a later format", "lanesplit input recording 2\nend 0 0\n", "format 2"},
      {"cut in the middle", good.substr(0, good.size() / 2), "cut short"},
      {"its end line lost", body, "cut short"},
      {"its last newline lost", good.substr(0, good.size() - 1), "cut short"},
      {"a changed byte", flipped, "damaged: its contents do not match"},
      {"a frame count that lies", Signed(body, 3), "holds 2 frames where its end line says 3"},
      {"an unreadable frame", Signed(body + "step 1 1280 720 % zero\n", 3), "damaged: line"},
      {"an unknown line", Signed(body + "jump 4\n", 2), "\"jump\" is not a line"},
      {"a step repeated past a day of riding", Signed(repeated, 2),
       "line 3: a step repeated 99999999 times makes 99999999 frames, more than the 2592000"},
      {"an end line past a day of riding", Signed(repeated, 100000000),
       "100000000 frames, more than the 2592000"},
  };
  for (const Case& c : cases) {
    InputRecording out;
    std::string problem;
    EXPECT_FALSE(InputRecording::Parse(c.text, out, problem)) << c.what;
    EXPECT_NE(problem.find(c.says), std::string::npos) << c.what << ": " << problem;
  }
  InputRecording out;
  std::string problem;
  EXPECT_TRUE(InputRecording::Parse(good, out, problem)) << problem;
  // A day of riding held steady is still one line, and one frame in memory.
  std::string day = body;
  day.replace(body.find("step 1 "), 7, "step 2591999 ");
  ASSERT_TRUE(InputRecording::Parse(Signed(day, InputRecording::kMaxFrames), out, problem))
      << problem;
  EXPECT_EQ(out.frameCount(), InputRecording::kMaxFrames);
  EXPECT_TRUE(out.Step(InputRecording::kMaxFrames - 2).input.buttons.count("Boost"));
  EXPECT_FALSE(out.Step(InputRecording::kMaxFrames - 1).input.buttons.count("Boost"));
}

}  // namespace
