/*
 * Runs a real HTTP server on a thread of its own, so code under test goes through an actual
 * connection. The test thread sets the replies and reads the recorded targets while handlers run
 * on the server's side, with the mutex between them. Construction returns once the server is
 * running, and destruction stops it and joins the thread.
 */
#pragma once
#include "engine/image/Texture.h"
#include <atomic>
#include <chrono>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The maker's notice service and image host, on 127.0.0.1 for one test: "/notice"
// answers `reply` with `status`, "/img/<id>" answers `image` (or 404 for an id not
// served). Every request target is kept as it arrived, undecoded.
class NoticeServer {
  public:
    NoticeServer() {
        server.Get("/notice", [this](const httplib::Request& req, httplib::Response& r) {
            std::lock_guard lock(mutex);
            targets.push_back(req.target);
            r.status = status;
            r.set_content(reply, "text/plain");
            // Raised after the target is stored, so a test that sees the count go up also finds
            // the request in requests(). Being atomic, it can be polled without the mutex.
            ++hits;
        });
        server.Get(R"(/img/(.*))", [this](const httplib::Request& req, httplib::Response& r) {
            std::lock_guard lock(mutex);
            targets.push_back(req.target);
            // The id is not looked at: without an image any id gets 404, and with one any id gets
            // the same bytes.
            if (image.empty()) {
                r.status = 404;
            } else {
                r.set_content(std::string(image.begin(), image.end()), "image/png");
            }
            ++hits;
        });
        server.Get("/games/games.txt", [this](const httplib::Request& req, httplib::Response& r) {
            std::lock_guard lock(mutex);
            targets.push_back(req.target);
            r.set_content(games, "text/plain");
            ++hits;
        });
        // Binding before the thread starts means port is known to url() from then on, and a free
        // port keeps tests running side by side from colliding.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~NoticeServer() {
        server.stop();
        // The handlers use the members below, so the thread must have ended before those are
        // destroyed.
        thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Sets body and status under one lock, so no request gets the new text with the old code.
    // Leaving code out returns the status to 200.
    void answer(const std::string& body, int code = 200) {
        std::lock_guard lock(mutex);
        reply = body;
        status = code;
    }
    void serveImage(std::vector<uint8_t> bytes) {
        std::lock_guard lock(mutex);
        image = std::move(bytes);
    }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex);
        return targets;
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::string reply = "[\"\"]";
    int status = 200;
    std::vector<uint8_t> image;
    std::string games;
    std::vector<std::string> targets;
    std::atomic<int> hits{0};
};

// A small picture as PNG bytes: a blue square with a lighter disc.
inline std::vector<uint8_t> samplePng(int w = 96, int h = 96) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = t.at(x, y);
            int dx = x - w / 2, dy = y - h / 2;
            // The radius is a third of the width, whatever the height. At 96 by 96 it is 32 around
            // (48, 48): x = 79 on the middle row gives 961 < 1024 and is disc, x = 80 gives 1024
            // and is not.
            bool disc = dx * dx + dy * dy < (w / 3) * (w / 3);
            p[0] = disc ? 0xFF : 0x2F;
            p[1] = disc ? 0xC9 : 0x80;
            p[2] = disc ? 0x40 : 0xED;
            p[3] = 255;
        }
    return Png::encode(t);
}
