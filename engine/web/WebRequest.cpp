/*
 * Runs each GET on its own detached thread and carries the result to the main thread in two steps.
 * The worker fills the pending fields and sets finished_; then pumpCompletions, or waitBlocking if
 * someone blocks, moves them into the fields the getters read and sets done_. The mutex guards the
 * list of requests in flight, while the atomic finished_ is what makes the pending fields readable
 * from the main thread.
 */
#include "engine/web/WebRequest.h"
#include "engine/core/LoopWake.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <mutex>
#include <thread>

namespace {
std::mutex inFlightMutex;
std::vector<std::shared_ptr<WebRequest>>& inFlight() {
    static std::vector<std::shared_ptr<WebRequest>> v;
    return v;
}
std::once_flag curlInit;

// Finished transfers reach their requests through a frame hook, added with the first
// request and again after the runtime was replaced (tests).
void ensurePump() {
    static FrameHook pump;
    if (!pump.installed()) pump = Runtime::instance().addFrameHook(WebRequest::pumpCompletions);
}

struct Sink {
    std::vector<uint8_t> body;
    size_t limit;
    bool tooLarge = false;
};

size_t collect(char* ptr, size_t size, size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    // Tested before the append, so the body never grows past the limit: with a limit of 100 and 90
    // bytes held, a chunk of 16 is refused, while one of 10 still fits.
    if (sink->body.size() + size * n > sink->limit) {
        sink->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    sink->body.insert(sink->body.end(), ptr, ptr + size * n);
    return size * n;
}
} // namespace

std::shared_ptr<WebRequest> WebRequest::get(const std::string& url) {
    return std::shared_ptr<WebRequest>(new WebRequest(url));
}

WaitUntil WebRequest::send() {
    // A second send starts no new transfer; it only returns another wait on the same one.
    if (!started_) {
        started_ = true;
        ensurePump();
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        auto self = shared_from_this();
        {
            std::lock_guard lock(inFlightMutex);
            inFlight().push_back(self);
        }
        // The thread holds its own reference, so the request outlives a caller that drops it
        // during the transfer.
        std::thread([self] { self->perform(); }).detach();
    }
    auto self = shared_from_this();
    return WaitUntil{[self] { return self->isDone(); }};
}

void WebRequest::perform() {
    // The limit, the timeouts and the protocols are read on the worker from here on, so set them
    // before send.
    Sink sink{{}, maxBytes};
    CURL* curl = curl_easy_init();
    if (!curl) {
        pendingResult_ = Result::ConnectionError;
        pendingError_ = "cannot start a transfer";
        // Stored last: once the main thread sees it, the pending fields are complete and the
        // worker writes them no more.
        finished_ = true;
        LoopWake::wake();
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, allowedProtocols.c_str());
    // Narrower than allowedProtocols: a redirect cannot lead to a file URL.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    // Without this, curl may use signals for its timeouts, which does not work well with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    CURLcode rc = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);

    // Comes before the rc test, because the refused write makes rc an error too and its general
    // message would hide the real reason.
    if (sink.tooLarge) {
        pendingResult_ = Result::ConnectionError;
        pendingError_ = "the reply is larger than " + std::to_string(maxBytes) + " bytes";
        sink.body.clear();
    } else if (rc != CURLE_OK) {
        pendingResult_ = Result::ConnectionError;
        pendingError_ = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    } else if (code >= 400) {
        // curl reports success for an error status; the game must not.
        pendingResult_ = Result::ProtocolError;
        pendingError_ = "HTTP/1.1 " + std::to_string(code);
    } else {
        pendingResult_ = Result::Success;
    }
    pendingCode_ = code;
    pendingData_ = std::move(sink.body);
    finished_ = true;
    LoopWake::wake(); // the completion is delivered in the next frame
}

void WebRequest::complete(Result r, long code, std::string err, std::vector<uint8_t> body) {
    result_ = r;
    responseCode_ = code;
    error_ = std::move(err);
    data_ = std::move(body);
    done_ = true;
}

void WebRequest::pumpCompletions() {
    std::vector<std::shared_ptr<WebRequest>> ready;
    {
        std::lock_guard lock(inFlightMutex);
        auto& v = inFlight();
        for (auto it = v.begin(); it != v.end();) {
            if ((*it)->finished_) {
                ready.push_back(*it);
                it = v.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Completed after the lock is released, from references that keep the requests alive once they
    // have left the list.
    for (auto& r : ready)
        if (!r->done_)
            r->complete(r->pendingResult_, r->pendingCode_, std::move(r->pendingError_),
                        std::move(r->pendingData_));
}

size_t WebRequest::pendingCount() {
    std::lock_guard lock(inFlightMutex);
    return inFlight().size();
}

void WebRequest::waitBlocking() {
    if (!started_) send();
    while (!finished_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        // Taken off the list so that the next pump does not find it; done_ below covers a pump
        // that delivered it earlier.
        std::lock_guard lock(inFlightMutex);
        auto& v = inFlight();
        v.erase(std::remove_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; }),
                v.end());
    }
    if (!done_)
        complete(pendingResult_, pendingCode_, std::move(pendingError_), std::move(pendingData_));
}
