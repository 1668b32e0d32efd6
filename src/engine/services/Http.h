// HTTP GET of texts and pictures. Requests run without blocking: the client's Poll, called
// once a frame, moves every transfer on, and a routine waits until its request is Done.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HttpOutcome {
    InProgress,           // not finished yet
    Success,              // the server answered with a code below 400
    ConnectionError,      // no answer: refused, unresolved, timed out, refused address
    ProtocolError,        // the server answered with a code of 400 or more
    DataProcessingError,  // the answer arrived but could not be taken in (too large, bad encoding)
};

// "Success", "ConnectionError", ...
const char* HttpOutcomeName(HttpOutcome outcome);

// One GET request, shared by the client and whoever waits on it. Filled in by the client.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return url_; }
    // True once the request has finished, well or badly.
    bool Done() const { return outcome_ != HttpOutcome::InProgress; }
    // True when finished with HttpOutcome::Success.
    bool Succeeded() const { return outcome_ == HttpOutcome::Success; }
    HttpOutcome Outcome() const { return outcome_; }
    // The HTTP status code; 0 when no answer arrived.
    long ResponseCode() const { return responseCode_; }
    // Why the request failed ("HTTP 404", the transfer library's message, ...); empty on success.
    const std::string& Error() const { return error_; }
    // The body as text (bytes unchanged).
    const std::string& Text() const { return body_; }
    // The body as bytes.
    std::vector<std::uint8_t> Bytes() const { return {body_.begin(), body_.end()}; }

    // Finishes the request; for client implementations only. Later calls are ignored.
    void Finish(HttpOutcome outcome, long responseCode, std::string error, std::string body);

private:
    std::string url_;
    HttpOutcome outcome_ = HttpOutcome::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
};

// True for "http://..." and "https://..." addresses (scheme in any case), with no spaces or
// control characters.
bool IsWebAddress(std::string_view url);

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // Starts a GET of `url` that fails with ConnectionError after `timeoutSeconds` (0 or less:
    // no limit). Addresses that are not http or https fail at once, before returning. An answer
    // longer than `maxBodyBytes` (0: the client's own limit; never above it) is refused as a
    // DataProcessingError, so text from outside is bounded before anyone reads it.
    virtual std::shared_ptr<HttpRequest> Get(std::string_view url, double timeoutSeconds,
                                             std::size_t maxBodyBytes) = 0;
    std::shared_ptr<HttpRequest> Get(std::string_view url, double timeoutSeconds) {
        return Get(url, timeoutSeconds, 0);
    }
    // Moves every transfer on and finishes those that completed; call once a frame.
    virtual void Poll() = 0;
    // Number of requests not yet finished.
    virtual std::size_t ActiveCount() const = 0;
};

// The real client, on libcurl's multi interface. Destroying it fails the unfinished requests.
// TLS peers and host names are always verified; redirects are followed only to http and https
// addresses, at most five times.
class CurlHttpClient final : public IHttpClient {
public:
    // `maxBodyBytes` bounds an answer's size; a larger one is a DataProcessingError.
    explicit CurlHttpClient(std::size_t maxBodyBytes = 64u * 1024u * 1024u);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    using IHttpClient::Get;
    std::shared_ptr<HttpRequest> Get(std::string_view url, double timeoutSeconds, std::size_t maxBodyBytes) override;
    void Poll() override;
    std::size_t ActiveCount() const override { return transfers_.size(); }

private:
    struct Transfer;
    void* multi_ = nullptr;  // CURLM*, kept opaque so the header needs no curl include
    std::size_t maxBodyBytes_;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;  // keyed by CURL* easy handle
};

// A headless client for tests: answers come from a table set up beforehand and are delivered
// on the next Poll; unknown addresses fail with ConnectionError.
class ScriptedHttpClient final : public IHttpClient {
public:
    ScriptedHttpClient() = default;
    ScriptedHttpClient(const ScriptedHttpClient&) = delete;
    ScriptedHttpClient& operator=(const ScriptedHttpClient&) = delete;

    // Answers `url` with `body` and `responseCode` (400 or more becomes a ProtocolError).
    void SetResponse(std::string url, std::string body, long responseCode = 200);
    // Answers `url` with a failure of `outcome` and `error`.
    void SetFailure(std::string url, HttpOutcome outcome, std::string error);
    // Every address asked for, in order.
    const std::vector<std::string>& RequestedUrls() const { return requested_; }

    using IHttpClient::Get;
    // Answers longer than `maxBodyBytes` (when not 0) fail as the real client's do.
    std::shared_ptr<HttpRequest> Get(std::string_view url, double timeoutSeconds, std::size_t maxBodyBytes) override;
    void Poll() override;
    std::size_t ActiveCount() const override { return pending_.size(); }

private:
    struct Answer {
        HttpOutcome outcome;
        long code;
        std::string error;
        std::string body;
    };
    std::map<std::string, Answer, std::less<>> answers_;
    std::vector<std::pair<std::shared_ptr<HttpRequest>, std::size_t>> pending_;  // with its size limit
    std::vector<std::string> requested_;
};

}  // namespace engine
