/*
 * Sends messages to one process-wide sink, with a single lock held across the call, so messages
 * from different threads reach the sink one at a time and a swap cannot happen in the middle of a
 * write. The level shorthands pass through Log::Write, while Log::Once tests its key and writes
 * under one hold of the same lock. ScopedLogCapture builds on SetSink, so nested captures must end
 * in reverse order of creation for the right sink to come back.
 */
#include "engine/services/Log.h"

#include <cstdio>
#include <set>

namespace engine {
namespace {

// The logger is one of the process-wide services: a lock, the sink and the once-keys.
struct LogState {
    std::mutex mutex;
    std::shared_ptr<ILogSink> sink = std::make_shared<StderrLogSink>();
    std::set<std::string, std::less<>> onceKeys;
};

// Built on first use, and C++ makes that initialisation thread-safe, so logging works even from
// another file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "Info";
}

void StderrLogSink::Write(LogLevel level, std::string_view message) {
    // A string_view need not end in a zero byte, so the length is passed as the precision, which
    // printf expects as an int.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void CaptureLogSink::Write(LogLevel level, std::string_view message) {
    // Readers call Lines and Contains directly, without Log's lock, so the sink needs its own.
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(message)});
}

std::vector<CaptureLogSink::Line> CaptureLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_) {
        if (line.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sink->Write(level, message);
}

std::shared_ptr<ILogSink> Log::SetSink(std::shared_ptr<ILogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::shared_ptr<ILogSink> previous = std::move(state.sink);
    // A null sink becomes a stderr sink here, which lets Write and Once dereference it unchecked.
    state.sink = sink ? std::move(sink) : std::make_shared<StderrLogSink>();
    return previous;
}

void Log::Once(std::string_view key, std::string_view message, LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The key alone decides: a repeat with another message or level is dropped too. Calling
    // Log::Write from here would lock the non-recursive mutex twice.
    if (!state.onceKeys.emplace(key).second) return;
    state.sink->Write(level, message);
}

void Log::ResetOnceKeys() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.onceKeys.clear();
}

void LogOnce(std::string_view key, std::string_view message) { Log::Once(key, message); }

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureLogSink>()) {
    previous_ = Log::SetSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(previous_); }

}  // namespace engine
