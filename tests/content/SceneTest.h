#pragma once
// The app's scenes as the game runs them, headless: every test starts from a fresh process's
// state (no profile, the designer values, the default settings, sound on), with a new engine and
// this machine's services, the headless driver and every scene registered, none loaded yet. Tests
// play by scenario script (Run) or frame by frame through driver_.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/headless/HeadlessDriver.h"

namespace contenttest {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Every log line as it is written (it must not log itself): by default the warnings and errors
  // go to `problems`.
  virtual void OnLog(engine::Log::Level level, std::string_view line);
  // Runs a scenario script to its end; what it prints is added to `output`.
  void Run(const std::string& script);

  std::vector<std::string> problems;
  std::string output;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::HeadlessDriver> driver_;
};

}  // namespace contenttest
