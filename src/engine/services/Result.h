// Outcome values for services that can fail on outside input (files, network, content):
// a failure carries a readable message instead of throwing.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// Success or a failure with a message; for operations that produce no value.
class Status {
public:
    // A success.
    static Status Ok() { return Status{}; }
    // A failure described by `message` (never empty; an empty one becomes "unknown error").
    static Status Fail(std::string message) {
        Status s;
        s.error_ = message.empty() ? std::string("unknown error") : std::move(message);
        s.ok_ = false;
        return s;
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // The failure message; empty on success.
    const std::string& error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

// A value or a failure message. Reading the value of a failure is a programming error.
template <class T>
class Result {
public:
    static Result Ok(T value) {
        Result r;
        r.value_.emplace(std::move(value));
        return r;
    }
    static Result Fail(std::string message) {
        Result r;
        r.error_ = message.empty() ? std::string("unknown error") : std::move(message);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // The value, or `fallback` on failure.
    T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace engine
