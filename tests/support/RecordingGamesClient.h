#pragma once
#include "framework/games_services/GamesClient.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A games service on paper for the tests: writes down every call the game makes, one
// line each ("score 4321 [id]", "progress 100 [id]", "leaderboard [id]"...), and the
// scores, unlocks and screens by kind for the tests that check values. Sign-in stays
// unanswered until the test answers it (answerSignIn), as a service answers later.
class RecordingGamesClient : public GamesClient {
  public:
    bool signedIn = true;
    std::vector<std::string> calls;
    std::vector<std::pair<int64_t, std::string>> scores;
    std::vector<std::pair<std::string, double>> progress;
    int leaderboardScreens = 0, achievementScreens = 0;

    // Delivers the pending sign-in's answer, if one is waiting.
    void answerSignIn(bool success) {
        signedIn = success;
        if (Done done = std::exchange(pendingSignIn_, nullptr)) done(success);
    }

    void setDebugLogging(bool) override {}
    void activate() override {}
    void authenticate(Done done) override {
        calls.push_back("authenticate");
        pendingSignIn_ = std::move(done);
    }
    bool isSignedIn() const override { return signedIn; }
    void reportScore(int64_t s, const std::string& id, Done) override {
        calls.push_back("score " + std::to_string(s) + " [" + id + "]");
        scores.emplace_back(s, id);
    }
    void reportProgress(const std::string& id, double p, Done) override {
        calls.push_back("progress " + std::to_string(int(p)) + " [" + id + "]");
        progress.emplace_back(id, p);
    }
    void incrementAchievement(const std::string& id, int steps, Done) override {
        calls.push_back("increment " + std::to_string(steps) + " [" + id + "]");
    }
    void showLeaderboardsUI() override {
        calls.push_back("leaderboards");
        ++leaderboardScreens;
    }
    void showLeaderboardUI(const std::string& id) override {
        calls.push_back("leaderboard [" + id + "]");
        ++leaderboardScreens;
    }
    void showAchievementsUI() override {
        calls.push_back("achievements");
        ++achievementScreens;
    }
    void openSavedGame(const std::string& n, DataSource, ConflictPolicy, OpenDone) override {
        calls.push_back("open " + n);
    }
    void showSavedGamePicker(const std::string& t, int, bool, bool, SelectDone) override {
        calls.push_back("picker " + t);
    }
    void readSavedGame(const SavedGame&, ReadDone) override { calls.push_back("read"); }
    void commitSavedGame(const SavedGame&, const SavedGameUpdate&, const std::vector<uint8_t>&,
                         OpenDone) override {
        calls.push_back("commit");
    }

  private:
    Done pendingSignIn_;
};
