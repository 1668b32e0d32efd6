/*
 * Runs HTTP GETs without blocking and hands each caller a shared request that is filled in later.
 * Get checks the address and queues a transfer; Poll drives the queue, turns each result into an
 * outcome and calls Finish, after which the client drops its own reference. Until Poll runs, a
 * queued request stays in progress, while one refused by Get comes back already finished. The
 * scripted client follows the same two steps from a table of prepared answers, so waiting code
 * behaves alike with either.
 */
#include "engine/services/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>


namespace engine {

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::InProgress: return "InProgress";
        case HttpOutcome::Success: return "Success";
        case HttpOutcome::ConnectionError: return "ConnectionError";
        case HttpOutcome::ProtocolError: return "ProtocolError";
        case HttpOutcome::DataProcessingError: return "DataProcessingError";
    }
    return "InProgress";
}

void HttpRequest::Finish(HttpOutcome outcome, long responseCode, std::string error, std::string body) {
    // The first final result wins, and InProgress is refused as a result, so a request that is
    // Done never changes again.
    if (Done() || outcome == HttpOutcome::InProgress) return;
    outcome_ = outcome;
    responseCode_ = responseCode;
    error_ = std::move(error);
    body_ = std::move(body);
}

bool IsWebAddress(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Rejects spaces, line breaks and other ASCII control characters; bytes from 0x80 up, such
        // as UTF-8 letters, pass.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

namespace {

// Covers failures of the transfer itself. A code of 400 or more still arrives here as CURLE_OK,
// because Get does not ask libcurl to fail on it; Poll sorts that out afterwards.
HttpOutcome OutcomeOfCurlCode(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpOutcome::Success;
        case CURLE_HTTP_RETURNED_ERROR: return HttpOutcome::ProtocolError;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_OUT_OF_MEMORY: return HttpOutcome::DataProcessingError;
        default: return HttpOutcome::ConnectionError;
    }
}

void InitCurlOnce() {
    // libcurl's global setup must come before its other calls; the flag lets several clients be
    // constructed, even from different threads, with one setup between them.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// What one running transfer needs. libcurl holds raw pointers to this object and its error buffer,
// so it must stay at one address and outlive the easy handle.
struct CurlHttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        std::size_t bytes = size * count;
        // Checked before appending, so the body never grows past the limit: with a limit of 10 and
        // 8 bytes held, a chunk of 3 is refused whole. The flag lets Poll tell this stop from
        // other write errors.
        if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
            transfer->tooLarge = true;
            return 0;  // makes the transfer stop with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& [easy, transfer] : transfers_) {
        // Each easy handle leaves the multi handle before being cleaned up, and the multi handle
        // goes last, the order libcurl asks for. Finishing the requests releases anyone still
        // waiting on them.
        curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
        transfer->request->Finish(HttpOutcome::ConnectionError, 0, "request aborted", "");
    }
    transfers_.clear();
    if (multi) curl_multi_cleanup(multi);
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string_view url, double timeoutSeconds,
                                                 std::size_t maxBodyBytes) {
    auto request = std::make_shared<HttpRequest>(std::string(url));
    if (!IsWebAddress(url)) {
        request->Finish(HttpOutcome::ConnectionError, 0,
                        "refused address \"" + std::string(url) + "\": only http and https addresses are fetched", "");
        return request;
    }
    CURL* easy = curl_easy_init();
    // Also covers a multi handle that could not be created in the constructor; the caller still
    // receives a finished request, not a null pointer.
    if (!multi_ || !easy) {
        if (easy) curl_easy_cleanup(easy);
        request->Finish(HttpOutcome::ConnectionError, 0, "could not start the transfer", "");
        return request;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = easy;
    // A caller can lower the client's limit but not raise it: with a 64 MB client, asking for 100
    // MB gives 64 and asking for 0 gives 64.
    transfer->maxBodyBytes = maxBodyBytes == 0 ? maxBodyBytes_ : std::min(maxBodyBytes, maxBodyBytes_);

    curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // The library's defaults, said out loud: what comes over https is from the named host.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Lets libcurl give up early when the server announces too large a size; OnData still counts
    // the bytes for answers that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBodyBytes));
    if (timeoutSeconds > 0) {
        // Rounded up because libcurl reads 0 as no timeout: 0.0004 seconds becomes 1 ms, not an
        // unlimited wait.
        long milliseconds = static_cast<long>(std::ceil(timeoutSeconds * 1000.0));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds);
    }

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->Finish(HttpOutcome::ConnectionError, 0, "could not start the transfer", "");
        return request;
    }
    // Moving the unique_ptr leaves the Transfer where it is on the heap, so the pointers given to
    // libcurl above remain valid.
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

void CurlHttpClient::Poll() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi, &running);

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out now, since the message does not survive removing the handle further down.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto found = transfers_.find(easy);
        if (found == transfers_.end()) continue;
        Transfer& transfer = *found->second;

        long responseCode = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
        HttpOutcome outcome = OutcomeOfCurlCode(code);
        std::string error;
        // Tested first, because a transfer stopped by OnData would otherwise be reported as a
        // plain write error.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            outcome = HttpOutcome::DataProcessingError;
            error = "answer larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            // libcurl may leave the buffer empty, in which case its general text for the code is
            // used.
            error = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
        } else if (responseCode >= 400) {
            outcome = HttpOutcome::ProtocolError;
            error = "HTTP " + std::to_string(responseCode);
        }
        // Keeps the request alive past the erase, which destroys the Transfer and its reference.
        // The body of an error page, such as a 404, is kept; a body that failed processing is
        // dropped.
        std::shared_ptr<HttpRequest> request = transfer.request;
        std::string body = outcome == HttpOutcome::DataProcessingError ? std::string() : std::move(transfer.body);

        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        transfers_.erase(found);
        request->Finish(outcome, responseCode, std::move(error), std::move(body));
    }
}

void ScriptedHttpClient::SetResponse(std::string url, std::string body, long responseCode) {
    HttpOutcome outcome = responseCode >= 400 ? HttpOutcome::ProtocolError : HttpOutcome::Success;
    std::string error = responseCode >= 400 ? "HTTP " + std::to_string(responseCode) : std::string();
    answers_.insert_or_assign(std::move(url), Answer{outcome, responseCode, std::move(error), std::move(body)});
}

void ScriptedHttpClient::SetFailure(std::string url, HttpOutcome outcome, std::string error) {
    answers_.insert_or_assign(std::move(url), Answer{outcome, 0, std::move(error), ""});
}

std::shared_ptr<HttpRequest> ScriptedHttpClient::Get(std::string_view url, double /*timeoutSeconds*/,
                                                     std::size_t maxBodyBytes) {
    auto request = std::make_shared<HttpRequest>(std::string(url));
    // Recorded before the address check, so refused addresses are listed too.
    requested_.emplace_back(url);
    if (!IsWebAddress(url)) {
        request->Finish(HttpOutcome::ConnectionError, 0,
                        "refused address \"" + std::string(url) + "\": only http and https addresses are fetched", "");
    } else {
        pending_.emplace_back(request, maxBodyBytes);
    }
    return request;
}

void ScriptedHttpClient::Poll() {
    std::vector<std::pair<std::shared_ptr<HttpRequest>, std::size_t>> finishing;
    // Emptying the pending list first means each request is answered by one Poll. Answers are
    // looked up here and not in Get, so one set between the two calls still counts.
    finishing.swap(pending_);
    for (auto& [request, limit] : finishing) {
        auto answer = answers_.find(request->Url());
        if (answer == answers_.end()) {
            request->Finish(HttpOutcome::ConnectionError, 0, "no scripted answer for " + request->Url(), "");
        } else if (limit != 0 && answer->second.body.size() > limit) {
            request->Finish(HttpOutcome::DataProcessingError, answer->second.code,
                            "answer larger than " + std::to_string(limit) + " bytes", "");
        } else {
            request->Finish(answer->second.outcome, answer->second.code, answer->second.error, answer->second.body);
        }
    }
}

}  // namespace engine
