/*
 * Plays out a consent flow from the settings and one remembered answer. Calling update first
 * matters: it copies a stored answer into answer_, and the form step then skips the form when an
 * answer is there. The form's result goes to the same shared atomic and to the file, and
 * canRequestAds and playerConsent read only memory.
 */
#include "HouseConsentSdk.h"
#include "ConsentFormOverlay.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {
std::filesystem::path answerFile() {
    return std::filesystem::path(Application::persistentDataPath()) / HouseConsentSdk::FILE_NAME;
}
} // namespace

HouseConsentSdk::HouseConsentSdk(AdStandInSettings s) : settings(std::move(s)) {}

std::optional<bool> HouseConsentSdk::storedAnswer() {
    std::error_code ec;
    std::filesystem::path p = answerFile();
    // Only a small regular file: anything else in its place is no answer.
    if (!std::filesystem::is_regular_file(p, ec) || std::filesystem::file_size(p, ec) > 64 || ec)
        return std::nullopt;
    std::ifstream f(p);
    std::string word;
    // Reads one word, so the trailing newline is dropped; an empty file leaves the word empty and
    // counts as no answer.
    f >> word;
    if (word == "accepted") return true;
    if (word == "refused") return false;
    return std::nullopt;
}

// Writes beside the real file and renames over it, so a failed write leaves the earlier answer as
// it was.
bool HouseConsentSdk::storeAnswer(bool accepted) {
    std::filesystem::path p = answerFile(), tmp = p;
    tmp += ".new";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream f(tmp, std::ios::trunc);
        f << (accepted ? "accepted" : "refused") << "\n";
        f.flush();
        if (!f) {
            Log::warning("The consent answer cannot be kept in " + p.filename().string() +
                         "; it lasts until the game closes");
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, p, ec);
    if (ec) {
        Log::warning("The consent answer cannot be kept: " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

void HouseConsentSdk::update(const RequestParameters&, Done done) {
    using C = AdStandInSettings::Consent;
    // The file is read only while memory holds no answer, so one given in this run stands even if
    // it could not be stored.
    if (settings.consent != C::NotRequired && *answer_ < 0)
        if (auto a = storedAnswer()) *answer_ = *a ? 1 : 0;
    bool fails = settings.consent == C::Error;
    updated_ = !fails;
    worker_->post(settings.eventDelayMs, [done, fails] {
        if (!done) return;
        if (fails)
            done(std::string("Consent information could not be updated (no connection)."));
        else
            done(std::nullopt);
    });
}

void HouseConsentSdk::loadAndShowConsentFormIfRequired(Done dismissed) {
    using C = AdStandInSettings::Consent;
    int delay = settings.eventDelayMs;
    // The posted task copies the callback and the error and does not capture this.
    auto answerLater = [this, dismissed, delay](std::optional<std::string> error) {
        worker_->post(delay, [dismissed, error] {
            if (dismissed) dismissed(error);
        });
    };
    if (settings.consent == C::FormError) {
        answerLater(std::string("The consent form could not be loaded."));
        return;
    }
    if (settings.consent != C::Required || *answer_ >= 0) {
        answerLater(std::nullopt);
        return;
    }
    ++forms_;
    // The form is answered later, so its callback shares ownership of the worker and the answer
    // instead of using this. The answer is set before dismissed is posted, so dismissed already
    // sees it.
    std::shared_ptr<AdWorker> worker = worker_;
    std::shared_ptr<std::atomic<int>> answer = answer_;
    ConsentFormOverlay::open(settings, [worker, answer, dismissed, delay](bool accepted) {
        *answer = accepted ? 1 : 0;
        storeAnswer(accepted);
        worker->post(delay, [dismissed] {
            if (dismissed) dismissed(std::nullopt);
        });
    });
}

bool HouseConsentSdk::canRequestAds() const {
    using C = AdStandInSettings::Consent;
    if (settings.consent == C::NotRequired) return updated_;
    // A refusal (0) also permits requests; only a missing answer (-1) blocks them.
    return *answer_ >= 0;
}

std::optional<bool> HouseConsentSdk::playerConsent() const {
    int a = *answer_;
    if (a < 0) return std::nullopt;
    return a == 1;
}
