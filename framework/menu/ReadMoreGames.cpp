/*
 * Takes a base address from the settings at construction, then downloads one text file below it
 * and logs that file line by line. An empty URL is the single "off" state: a missing or refused
 * setting leaves it empty, and readServerCopyLocal() then starts no request.
 */
#include "ReadMoreGames.h"
#include "engine/text/Whitespace.h"
#include "engine/web/WebRequest.h"
#include "framework/config/GameConfig.h"
#include "framework/log/Logs.h"
#include "framework/os/UrlPolicy.h"

ReadMoreGames::ReadMoreGames() {
    if (auto v = GameConfig::find("more_games_url")) {
        std::string url = Whitespace::trim(*v);
        // getURL() and getURLImatge() add their own slash, so "a/b//" is cut to "a/b" and gives
        // "a/b/games.txt".
        while (!url.empty() && url.back() == '/')
            url.pop_back();
        if (UrlPolicy::isAllowed(url, {"http", "https"}))
            URL = url;
        else if (!url.empty())
            Logs::warn("Settings: more_games_url is not an http or https address; not used");
    }
}

std::string ReadMoreGames::getURL() const {
    return URL + "/" + FILE;
}

std::string ReadMoreGames::getURLImatge(const std::string& nomImage) const {
    return URL + "/img/" + nomImage;
}

void ReadMoreGames::readServerCopyLocal() {
    if (!hasServer()) return; // no server configured: no request
    startSequence(fetch());
}

Sequence ReadMoreGames::fetch() {
    auto req = WebRequest::get(getURL());
    req->allowedProtocols = "http,https";
    req->maxBytes = MAX_BYTES;
    co_await req->send();
    // A failed request has no body: one empty line.
    std::string body = req->result() == WebRequest::Result::Success ? req->text() : "";
    size_t start = 0;
    for (size_t pos = body.find('\n'); pos != std::string::npos; pos = body.find('\n', start)) {
        Logs::info(body.substr(start, pos - start));
        start = pos + 1;
    }
    // Text after the last newline is logged even when empty: "a\nb\n" logs "a", "b" and "".
    Logs::info(body.substr(start));
}
