#pragma once
#include "engine/core/Sequence.h"
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An HTTP(S) or file:// GET run by libcurl on a worker thread. The result is handed
// back on the main thread (at the start of a frame, or by waitBlocking), so game code
// reads it without locks.
//
//   auto req = WebRequest::get(url);
//   co_await req->send();
//   if (req->result() == WebRequest::Result::Success) use(req->text());
class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static std::shared_ptr<WebRequest> get(const std::string& url);

    // Starts the transfer; await the returned value in a timed sequence.
    WaitUntil send();
    bool isDone() const { return done_; }
    // Blocks the calling (main) thread until the transfer ends.
    void waitBlocking();

    Result result() const { return result_; }
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    const std::vector<uint8_t>& data() const { return data_; }
    std::string text() const { return std::string(data_.begin(), data_.end()); }
    const std::string& url() const { return url_; }

    long connectTimeoutSeconds = 10;
    // A reply larger than this ends the transfer as a connection error.
    size_t maxBytes = 64u << 20;
    long timeoutSeconds = 30;
    // URLs from outside may only use these schemes.
    std::string allowedProtocols = "http,https,file";

    // Hands finished transfers to their requests; a frame hook calls it every frame.
    static void pumpCompletions();
    static size_t pendingCount();

  private:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    void perform();
    void complete(Result r, long code, std::string err, std::vector<uint8_t> body);
    std::string url_;
    bool started_ = false;
    bool done_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::vector<uint8_t> data_;
    // Written by the worker, read by the main thread when it pumps.
    std::atomic<bool> finished_{false};
    Result pendingResult_ = Result::InProgress;
    long pendingCode_ = 0;
    std::string pendingError_;
    std::vector<uint8_t> pendingData_;
};
