/*
 * Runs WebRequest against a local HTTP server, files on disk and an unsupported scheme, and checks
 * how each outcome is classed. A 404 is a ProtocolError, while a refused port, a timeout, an
 * oversized body, an absent file and a foreign scheme are all a ConnectionError. Requests are
 * driven either by fetch(), which steps frames while a sequence awaits the reply, or by
 * waitBlocking().
 */
#include "engine/web/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/Loopback.h"
#include <fstream>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace {
// A local HTTP server on 127.0.0.1 for the duration of a test.
class LocalServer {
  public:
    // The routes and the port are set before the thread starts, and the constructor returns only
    // once the server is running, so a test can connect at once.
    LocalServer() {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("[\"a\",\"b\"]", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(200000, 'x'), "text/plain");
        });
        server.Get("/missing",
                   [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            // Longer than the 1 second timeout the test gives this route, so the client gives up
            // first.
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            r.set_content("late", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Stopping makes the listening call return. Without it join() would wait forever, and a
        // thread destroyed unjoined ends the program.
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    httplib::Server server;
    int port;
    std::thread thread;
};

class WebRequestTest : public EngineFixture {
  protected:
    // Awaits the request in a timed sequence, as game code does.
    struct Fetcher : Component {
        std::shared_ptr<WebRequest> req;
        bool finished = false;
        Sequence fetch() {
            co_await req->send();
            finished = true;
        }
    };
    std::shared_ptr<WebRequest> fetch(const std::string& url, long timeout = 30) {
        auto* f = rt().createObject("fetcher")->addComponent<Fetcher>();
        // The request is set before the sequence starts, because fetch() in the component
        // dereferences it.
        f->req = WebRequest::get(url);
        f->req->timeoutSeconds = timeout;
        f->startSequence(f->fetch());
        // Gives up after 2000 rounds of at least 5 ms, about 10 seconds. The frame in each round
        // lets the sequence move on, and an unfinished request is reported as a failure but still
        // returned.
        for (int i = 0; i < 2000 && !f->finished; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(f->finished) << url;
        return f->req;
    }
};

} // namespace

TEST_F(WebRequestTest, ResultKindsFromALocalServer) {
    LocalServer server;
    auto ok = fetch(server.url("/ok"));
    EXPECT_EQ(ok->result(), WebRequest::Result::Success);
    EXPECT_EQ(ok->responseCode(), 200);
    EXPECT_EQ(ok->text(), "[\"a\",\"b\"]");

    auto missing = fetch(server.url("/missing"));
    EXPECT_EQ(missing->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(missing->responseCode(), 404);

    auto refused = fetch("http://127.0.0.1:" + std::to_string(refusedPort()) + "/x");
    EXPECT_EQ(refused->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(refused->error().empty());

    auto slow = fetch(server.url("/slow"), 1);
    EXPECT_EQ(slow->result(), WebRequest::Result::ConnectionError);
}

TEST_F(WebRequestTest, AnOversizedReplyIsRefused) {
    LocalServer server;
    auto req = WebRequest::get(server.url("/big"));
    // The reply has 200000 bytes, twice this limit. The request must fail as a whole and keep no
    // partial data.
    req->maxBytes = 100000;
    req->waitBlocking();
    EXPECT_EQ(req->result(), WebRequest::Result::ConnectionError);
    EXPECT_NE(req->error().find("larger than 100000 bytes"), std::string::npos) << req->error();
    EXPECT_TRUE(req->data().empty());
}

TEST_F(WebRequestTest, FileUrlsAndBlockingWait) {
    auto path = dataDir / "EN.zip";
    {
        std::ofstream f(path, std::ios::binary);
        f << "PK\x03\x04 archive bytes";
    }
    auto req = WebRequest::get("file://" + path.string());
    req->waitBlocking();
    EXPECT_EQ(req->result(), WebRequest::Result::Success);
    EXPECT_EQ(req->text(), "PK\x03\x04 archive bytes");

    auto none = WebRequest::get("file://" + (dataDir / "absent.zip").string());
    none->waitBlocking();
    EXPECT_EQ(none->result(), WebRequest::Result::ConnectionError);
}

TEST_F(WebRequestTest, OtherSchemesAreRefused) {
    auto req = WebRequest::get("gopher://127.0.0.1/");
    req->waitBlocking();
    EXPECT_EQ(req->result(), WebRequest::Result::ConnectionError);
}
