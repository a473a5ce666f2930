#pragma once
// The game's log. Everything logs through here so that only Log.cpp knows which logging
// library sits underneath (it is heavy to compile and must stay out of widely included headers).
//
// Lines go to stderr and, once Init names a file, to that file as well. The terminal can be held
// to a higher level than the file, so a player's terminal shows only what needs their attention
// while the file keeps the whole story. Before Init the log writes to stderr at Info level, so
// early start-up messages are never lost.
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::Log {

enum class Level { Debug, Info, Warn, Error, Off };

// Sends lines to stderr and, when logFilePath is not empty, appends them to that file (its folder
// is created). Can be called again to switch file or level. A file that cannot be opened is
// reported on stderr and logging carries on to stderr alone. The terminal shows lines at or above
// both `level` and `terminalLevel`.
void Init(const std::string& logFilePath, Level level, Level terminalLevel = Level::Debug);

// Where the terminal's lines go, one sink per platform: stderr on the desktop (the default), the
// system log on a phone. A sink gets each finished line (time, level and message) at the terminal
// level, from whichever thread logs, one line at a time.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Write(Level level, std::string_view line) = 0;
};
// Replaces the terminal's sink, keeping the file and the levels; null puts stderr back.
void SetTerminalSink(std::shared_ptr<Sink> sink);

// Lines below this level are not written to stderr or the file. Off silences both.
void SetLevel(Level level);
Level GetLevel();
// Lines below this level (or below SetLevel's) stay off stderr; the file still gets them.
void SetTerminalLevel(Level level);
Level GetTerminalLevel();

// Test hook: the callback sees every line at every level, whatever SetLevel says, so tests and the
// headless runner can check what happened (which sound cue played, which warning fired) without
// turning the console output up. Pass an empty function to remove it. The callback may be called
// from any thread that logs, and must not log itself (it would be fed its own line)
// or use the profile store (which may be logging while it holds its lock).
void SetCapture(std::function<void(Level, std::string_view)> capture);

// True when a line at this level would reach any output; the templates use it to skip formatting.
bool IsEnabled(Level level);

// Writes one finished line. Level::Off is not a line level: such lines are dropped.
void Write(Level level, std::string_view message);

template <class... A>
void Debug(fmt::format_string<A...> format, A&&... args) {
  if (IsEnabled(Level::Debug)) Write(Level::Debug, fmt::format(format, std::forward<A>(args)...));
}

template <class... A>
void Info(fmt::format_string<A...> format, A&&... args) {
  if (IsEnabled(Level::Info)) Write(Level::Info, fmt::format(format, std::forward<A>(args)...));
}

template <class... A>
void Warn(fmt::format_string<A...> format, A&&... args) {
  if (IsEnabled(Level::Warn)) Write(Level::Warn, fmt::format(format, std::forward<A>(args)...));
}

template <class... A>
void Error(fmt::format_string<A...> format, A&&... args) {
  if (IsEnabled(Level::Error)) Write(Level::Error, fmt::format(format, std::forward<A>(args)...));
}

}  // namespace engine::Log
