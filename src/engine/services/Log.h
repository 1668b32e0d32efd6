// Process-wide logging: every engine and game message goes through Log, which hands it to one
// replaceable sink (stderr by default). Tests swap in a CaptureLogSink to read what was said.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "Info", "Warning" or "Error".
const char* LogLevelName(LogLevel level);

// Receives finished log lines. Called with Log's lock held: must not call Log itself.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    // Takes one message at one level; must not throw.
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Writes "[Level] message" lines to stderr.
class StderrLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
};

// Keeps every message in memory, for tests.
class CaptureLogSink final : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, std::string_view message) override;
    // Copy of the lines captured so far, oldest first.
    std::vector<Line> Lines() const;
    // True when some captured line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

// The logging entry points. Safe to call from any thread.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // Installs `sink` (nullptr restores stderr) and returns the previous one.
    static std::shared_ptr<ILogSink> SetSink(std::shared_ptr<ILogSink> sink);
    // Logs `message` at `level` only the first time `key` is seen in this process
    // (or since ResetOnceKeys); for warnings that would otherwise repeat every frame.
    static void Once(std::string_view key, std::string_view message, LogLevel level = LogLevel::Warning);
    // Forgets the keys seen by Once, so tests start clean.
    static void ResetOnceKeys();
};

// Shorthand for Log::Once at warning level.
void LogOnce(std::string_view key, std::string_view message);

// Captures log lines for its lifetime, then restores the previous sink. Not copyable.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CaptureLogSink& sink() { return *sink_; }
    bool Contains(std::string_view fragment) const { return sink_->Contains(fragment); }

private:
    std::shared_ptr<CaptureLogSink> sink_;
    std::shared_ptr<ILogSink> previous_;
};

}  // namespace engine
