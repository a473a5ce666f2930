#include "engine/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine::Log {
namespace {

using Capture = std::function<void(Level, std::string_view)>;

struct State {
  std::mutex mutex;  // guards logger and capture; the level is read without it on every call
  std::shared_ptr<spdlog::logger> logger;
  spdlog::sink_ptr terminal;  // the logger's stderr sink, whose own level holds the terminal back
  std::shared_ptr<const Capture> capture;
  std::shared_ptr<Sink> platformSink;  // null: stderr
  std::string logFilePath;
  std::atomic<Level> level{Level::Info};
  std::atomic<Level> terminalLevel{Level::Debug};
  std::atomic<bool> hasCapture{false};
};

// Never destroyed: code running during static destruction may still log.
State& GetState() {
  static State* state = new State();
  return *state;
}

spdlog::level::level_enum ToSpdlog(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
    case Level::Off:
      break;
  }
  return spdlog::level::off;
}

Level FromSpdlog(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::trace:
    case spdlog::level::debug:
      return Level::Debug;
    case spdlog::level::info:
      return Level::Info;
    case spdlog::level::warn:
      return Level::Warn;
    default:
      return Level::Error;
  }
}

// A platform's sink as one of the logger's: the line formatted as stderr would show it.
class PlatformSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit PlatformSink(std::shared_ptr<Sink> sink) : sink_(std::move(sink)) {}

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    std::string_view text(line.data(), line.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    sink_->Write(FromSpdlog(msg.level), text);
  }
  void flush_() override {}

 private:
  std::shared_ptr<Sink> sink_;
};

// Builds the logger; a file that cannot be opened leaves its reason in fileProblem.
std::shared_ptr<spdlog::logger> MakeLogger(const std::string& logFilePath, std::string& fileProblem,
                                           spdlog::sink_ptr& terminal,
                                           const std::shared_ptr<Sink>& platformSink) {
  std::vector<spdlog::sink_ptr> sinks;
  if (platformSink)
    terminal = std::make_shared<PlatformSink>(platformSink);
  else
    terminal = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  sinks.push_back(terminal);
  if (!logFilePath.empty()) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(logFilePath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Opening a FIFO for writing would wait for a reader for ever, a device would take the
    // lines somewhere else: only a regular file (or none yet) becomes the log.
    const std::filesystem::file_status status = std::filesystem::status(logFilePath, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      fileProblem = "it is not a regular file";
    } else {
      try {
        sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFilePath, false));
      } catch (const std::exception& e) {
        fileProblem = e.what();
      }
    }
  }
  auto logger = std::make_shared<spdlog::logger>("lanesplit", sinks.begin(), sinks.end());
  logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%^%l%$] %v");
  // Filtering happens in Write, so the logger itself passes everything it is given.
  logger->set_level(spdlog::level::trace);
  // A crash must not eat the lines that explain it; game logging is light enough to flush each.
  logger->flush_on(spdlog::level::trace);
  return logger;
}

// Called with the mutex held.
void ApplyTerminalLevel(State& state) {
  if (!state.terminal) return;
  state.terminal->set_level(ToSpdlog(std::max(state.level.load(), state.terminalLevel.load())));
}

std::shared_ptr<spdlog::logger> CurrentLogger(State& state) {
  std::lock_guard lock(state.mutex);
  std::string unused;
  if (!state.logger) {
    state.logger = MakeLogger("", unused, state.terminal, state.platformSink);
    ApplyTerminalLevel(state);
  }
  return state.logger;
}

}  // namespace

void Init(const std::string& logFilePath, Level level, Level terminalLevel) {
  State& state = GetState();
  std::string fileProblem;
  spdlog::sink_ptr terminal;
  std::shared_ptr<Sink> platformSink;
  {
    std::lock_guard lock(state.mutex);
    platformSink = state.platformSink;
  }
  auto logger = MakeLogger(logFilePath, fileProblem, terminal, platformSink);
  {
    std::lock_guard lock(state.mutex);
    state.logFilePath = logFilePath;
    state.logger = std::move(logger);
    state.terminal = std::move(terminal);
    state.level = level;
    state.terminalLevel = terminalLevel;
    ApplyTerminalLevel(state);
  }
  if (!fileProblem.empty()) {
    Error("cannot open log file '{}' ({}); logging to stderr only", logFilePath, fileProblem);
  }
}

void SetTerminalSink(std::shared_ptr<Sink> sink) {
  State& state = GetState();
  std::string path, unused;
  {
    std::lock_guard lock(state.mutex);
    state.platformSink = sink;
    path = state.logFilePath;
  }
  spdlog::sink_ptr terminal;
  auto logger = MakeLogger(path, unused, terminal, sink);
  std::lock_guard lock(state.mutex);
  state.logger = std::move(logger);
  state.terminal = std::move(terminal);
  ApplyTerminalLevel(state);
}

void SetLevel(Level level) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.level = level;
  ApplyTerminalLevel(state);
}

Level GetLevel() { return GetState().level; }

void SetTerminalLevel(Level level) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.terminalLevel = level;
  ApplyTerminalLevel(state);
}

Level GetTerminalLevel() { return GetState().terminalLevel; }

void SetCapture(std::function<void(Level, std::string_view)> capture) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  if (capture) {
    state.capture = std::make_shared<const Capture>(std::move(capture));
  } else {
    state.capture.reset();
  }
  state.hasCapture = static_cast<bool>(state.capture);
}

bool IsEnabled(Level level) {
  if (level == Level::Off) return false;
  const State& state = GetState();
  return state.hasCapture || level >= state.level;
}

void Write(Level level, std::string_view message) {
  if (level == Level::Off) return;
  State& state = GetState();
  std::shared_ptr<const Capture> capture;
  std::shared_ptr<Sink> platformSink;  // null: stderr
  std::string logFilePath;
  if (state.hasCapture) {
    std::lock_guard lock(state.mutex);
    capture = state.capture;
  }
  // Called outside the lock so a slow capture never holds up logging on other threads.
  if (capture) (*capture)(level, message);
  if (level < state.level) return;
  CurrentLogger(state)->log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
}

}  // namespace engine::Log
