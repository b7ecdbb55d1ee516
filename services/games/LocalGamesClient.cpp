/*
 * Plays the part of an online games service on this machine: sign-in, scores, achievements and
 * saved games run against a GamesStore, and the screens are built as GamesScreens descriptions.
 * Requests for scores, achievements and saved games copy their arguments into a closure passed to
 * post(), so their checks happen at delivery and not at the call. The screens check at once, so
 * authenticate() must have completed before one will show. A saved game is first opened, which
 * hands out a handle; read and commit demand that handle, and a successful commit ends it.
 */
#include "LocalGamesClient.h"
#include "GamesScreens.h"
#include "engine/app/Application.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/text/Utf8.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {
// The service's own limits on a saved game.
constexpr size_t MAX_DATA_BYTES = 3 * 1024 * 1024;
constexpr size_t MAX_COVER_BYTES = 800 * 1024;
constexpr size_t MAX_DESCRIPTION = 1000;
constexpr size_t MAX_NAME = 100;

std::string localTimeText(int64_t ms) {
    std::time_t t = std::time_t(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

// A negative time counts as zero. 3,725,000 ms is 3725 s: 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and
// 3725 % 60 = 5, so "1:02:05". Hours are not wrapped into days.
std::string durationText(int64_t ms) {
    int64_t s = std::max<int64_t>(0, ms / 1000);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}
std::string T(const std::string& tag, const std::string& english) {
    return GamesScreens::text(tag, english);
}

// A project name in the player's language (see GamesProject).
std::string named(const std::string& text, const std::string& subject) {
    // The project text serves as both tag and fallback, so without a translation it is shown as
    // written: "{name} master" with the subject "Algebra" becomes "Algebra master".
    std::string s = T(text, text);
    return subject.empty() ? s : GamesScreens::fill(s, "name", T(subject, subject));
}

std::string yourBest(int64_t best) {
    return GamesScreens::fill(T("games_your_best", "Your best: {n}"), "n", std::to_string(best));
}

// The marks are filled one after the other: for 3 and 10, "{n} of {m}" becomes "3 of {m}" and then
// "3 of 10". A translation may put them in either order.
std::string nOfM(int64_t n, int64_t m) {
    return GamesScreens::fill(
        GamesScreens::fill(T("games_n_of_m", "{n} of {m}"), "n", std::to_string(n)), "m",
        std::to_string(m));
}
} // namespace

// self_ is a shared pointer to a cell that holds this. Callbacks keep a weak pointer to it, which
// expires with the client, so they can tell whether the client still exists. The environment is
// read once, here, while the store is opened only when first needed.
LocalGamesClient::LocalGamesClient(GamesProject project, std::string dbPath)
    : project_(std::move(project)), dbPath_(std::move(dbPath)), mode_(signInModeFromEnvironment()),
      self_(std::make_shared<LocalGamesClient*>(this)) {}

std::optional<LocalGamesClient::SignInMode>
LocalGamesClient::parseSignInMode(const std::string& t) {
    if (t == "succeed" || t == "success") return SignInMode::Succeed;
    if (t == "fail") return SignInMode::Fail;
    if (t == "cancel") return SignInMode::Cancel;
    if (t == "never") return SignInMode::Never;
    return std::nullopt;
}

LocalGamesClient::SignInMode LocalGamesClient::signInModeFromEnvironment() {
    const char* v = std::getenv(SIGNIN_ENV);
    if (!v || !*v) return SignInMode::Succeed;
    if (auto m = parseSignInMode(v)) return *m;
    Log::warning(std::string("Games services: ") + SIGNIN_ENV +
                 " must be succeed, fail, cancel or never; signing in normally.");
    return SignInMode::Succeed;
}

// Opened at first use and then kept, so the application's data folder must be known by then unless
// a path was given. With neither, the path stays empty and the store lives in memory for as long
// as this client does.
GamesStore& LocalGamesClient::store() {
    if (!store_) {
        std::string path = dbPath_;
        if (path.empty() && !Application::persistentDataPath().empty())
            path = Application::persistentDataPath() + "/" + FILE_NAME;
        store_ = std::make_unique<GamesStore>(path);
    }
    return *store_;
}

// Loads the id and the name together at the first call and keeps them, so playerName_ can be
// relied on only after this has run; sign-in and setPlayerName() both call it first.
const std::string& LocalGamesClient::playerId() {
    if (playerId_.empty()) {
        auto p = store().localPlayer();
        playerId_ = p.id;
        playerName_ = p.name;
    }
    return playerId_;
}

bool LocalGamesClient::setPlayerName(const std::string& name) {
    constexpr size_t MAX_BYTES = 64; // about 24 letters of any script: fits a top-list row
    // An empty name, one of spaces only, one over 64 bytes and one of broken UTF-8 are refused
    // before the store is touched.
    bool ok = !name.empty() && name.size() <= MAX_BYTES && Utf8::isValid(name) &&
              name.find_first_not_of(' ') != std::string::npos;
    // Control characters are refused. The unsigned type matters: bytes of multi-byte UTF-8 letters
    // are 0x80 and up and would be negative, and so refused, as a signed char.
    for (unsigned char c : name)
        ok = ok && c >= 0x20 && c != 0x7F;
    if (!ok) return false;
    // Called for its effect: it fills playerId_, without which the next line could store the name
    // under an empty id.
    playerId();
    if (!store().putPlayer({playerId_, name})) return false;
    playerName_ = name;
    return true;
}

std::string LocalGamesClient::signedInAs() const {
    // The store's built-in name reads as the word for "player" in the player's language.
    std::string name = playerName_ == "Player" ? T("player", "Player") : playerName_;
    return GamesScreens::fill(T("games_signed_in_as", "Signed in as {name}"), "name", name);
}

void LocalGamesClient::trace(const std::string& what) const {
    if (debug_) Log::info("Games services: " + what);
}

// The wrapper checks that the client still exists before it runs f, which is why the closures
// given to it may capture this. If the client is destroyed first, f is dropped and its caller's
// callback never runs.
void LocalGamesClient::post(std::function<void()> f) {
    std::weak_ptr<LocalGamesClient*> alive = self_;
    queue_.post([alive, f = std::move(f)] {
        if (alive.lock()) f();
    });
}

int64_t LocalGamesClient::nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               WallClock::now().time_since_epoch())
        .count();
}

void LocalGamesClient::activate() {
    activated_ = true;
    trace("client activated");
}

void LocalGamesClient::authenticate(Done done) {
    ++attempts_;
    // A second sign-in succeeds whatever the mode is, even Never, and still arrives through the
    // queue.
    if (signedIn_) {
        post([done] {
            if (done) done(true);
        });
        return;
    }
    switch (mode_) {
    case SignInMode::Succeed:
        // signedIn_ is set at delivery, not here, so a screen asked for in the same frame is still
        // refused.
        post([this, done] {
            playerId();
            signedIn_ = true;
            trace("signed in as " + playerName_);
            if (done) done(true);
        });
        break;
    case SignInMode::Fail:
        post([this, done] {
            trace("sign-in failed");
            if (done) done(false);
        });
        break;
    case SignInMode::Cancel:
        post([this, done] {
            trace("sign-in cancelled by the player");
            if (done) done(false);
        });
        break;
    case SignInMode::Never:
        // As when the game is closed during the attempt: no answer ever comes.
        trace("sign-in started; it will not complete");
        break;
    }
}

// Plain ranges rather than isalnum() keep the answer independent of the locale. From 1 to 64
// characters pass.
bool LocalGamesClient::validId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '_' || c == '-';
    });
}

// Handle and name must both match, so a SavedGame whose name was changed after opening is refused.
bool LocalGamesClient::isOpen(uint64_t handle, const std::string& name) const {
    auto it = open_.find(handle);
    return it != open_.end() && it->second == name;
}

bool LocalGamesClient::validSaveName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '.' || c == '_' || c == '~';
    });
}

void LocalGamesClient::reportScore(int64_t score, const std::string& leaderboardId, Done done) {
    post([this, score, leaderboardId, done] {
        bool ok = false;
        if (!signedIn_) {
            // The service drops it without a word.
        } else if (!validId(leaderboardId) || !project_.leaderboard(leaderboardId)) {
            Log::warning("Games services: there is no leaderboard \"" + leaderboardId +
                         "\" in the games project; the score " + std::to_string(score) +
                         " was refused.");
        } else {
            // The answer is true whenever the store ran the statement, also for a score below the
            // player's best, which leaves the best in place.
            ok = store().submitScore(leaderboardId, playerId(), score, nowMs());
            trace("score " + std::to_string(score) + " sent to " + leaderboardId);
        }
        if (done) done(ok);
    });
}

void LocalGamesClient::reportProgress(const std::string& achievementId, double percent, Done done) {
    post([this, achievementId, percent, done] {
        const GamesProject::Achievement* a =
            validId(achievementId) ? project_.achievement(achievementId) : nullptr;
        bool ok = false;
        if (!signedIn_) {
        } else if (!a) {
            Log::warning("Games services: there is no achievement \"" + achievementId +
                         "\" in the games project.");
        } else if (!std::isfinite(percent) || percent < 0) {
            Log::warning("Games services: achievement progress must be 0 to 100, not " +
                         std::to_string(percent));
        } else {
            auto s = store().achievement(a->id, playerId());
            double p = std::min(100.0, percent);
            // Progress never goes down: 150 is cut to 100, and a report of 40 after one of 60
            // leaves 60.
            s.percent = std::max(s.percent, p);
            // Percent becomes whole steps, rounded down: 30 percent of 8 steps is 2.4, so 2 steps.
            if (a->totalSteps > 0)
                s.steps = std::max(s.steps, int(std::floor(p / 100.0 * a->totalSteps)));
            bool complete = a->totalSteps > 0 ? s.steps >= a->totalSteps : s.percent >= 100.0;
            // The unlock time is set once, so later reports keep the first date.
            if (complete && !s.unlockedAtMs) {
                s.unlockedAtMs = nowMs();
                trace("achievement unlocked: " + a->title);
            }
            ok = store().putAchievement(a->id, playerId(), s);
        }
        if (done) done(ok);
    });
}

void LocalGamesClient::incrementAchievement(const std::string& achievementId, int steps,
                                            Done done) {
    post([this, achievementId, steps, done] {
        const GamesProject::Achievement* a =
            validId(achievementId) ? project_.achievement(achievementId) : nullptr;
        bool ok = false;
        if (!signedIn_) {
        } else if (!a) {
            Log::warning("Games services: there is no achievement \"" + achievementId +
                         "\" in the games project.");
        } else if (a->totalSteps <= 0) {
            Log::warning("Games services: \"" + a->id +
                         "\" is not an incremental achievement; unlock it instead.");
        } else if (steps <= 0) {
            Log::warning("Games services: an increment needs at least one step.");
        } else {
            auto s = store().achievement(a->id, playerId());
            // The sum is made in 64 bits, because a large increment could overflow an int, and
            // then capped: 9 of 10 steps plus 5 is 14, stored as 10.
            s.steps = int(std::min<int64_t>(a->totalSteps, int64_t(s.steps) + steps));
            // Steps lead here and the percent follows from them: 2 of 8 steps plus 1 gives 3, and
            // 100.0 * 3 / 8 = 37.5.
            s.percent = 100.0 * s.steps / a->totalSteps;
            if (s.steps >= a->totalSteps && !s.unlockedAtMs) {
                s.unlockedAtMs = nowMs();
                trace("achievement unlocked: " + a->title);
            }
            ok = store().putAchievement(a->id, playerId(), s);
        }
        if (done) done(ok);
    });
}

// ---- Screens ---------------------------------------------------------------------

void LocalGamesClient::showLeaderboardsUI() {
    if (!signedIn_) {
        trace("the leaderboards need a signed-in player");
        return;
    }
    GamesScreens::Screen s;
    s.title = T("leaderboard_title", "Leaderboards");
    s.subtitle = signedInAs();
    s.emptyText = T("games_no_leaderboards", "This game has no leaderboards.");
    int i = 0;
    std::weak_ptr<LocalGamesClient*> alive = self_;
    for (auto& lb : project_.leaderboards) {
        auto best = store().bestScore(lb.id, playerId());
        // Copied so that the row's click keeps its own id. The click needs no finish(): showing
        // the board closes this list by itself.
        std::string id = lb.id;
        s.rows.push_back({"Leaderboard" + std::to_string(i++), named(lb.title, lb.subject),
                          best ? yourBest(*best) : T("games_no_score", "No score yet"),
                          [alive, id](GamesOverlay&) {
                              if (auto self = alive.lock()) (*self)->showLeaderboardUI(id);
                          },
                          nullptr});
    }
    GamesScreens::show(s);
}

void LocalGamesClient::showLeaderboardUI(const std::string& leaderboardId) {
    if (!signedIn_) {
        trace("a leaderboard needs a signed-in player");
        return;
    }
    GamesScreens::Screen s;
    const GamesProject::Leaderboard* lb = project_.leaderboard(leaderboardId);
    if (!lb) {
        s.title = T("leaderboard", "Leaderboard");
        s.emptyText = T("games_no_such_leaderboard", "This leaderboard does not exist.");
        Log::warning("Games services: there is no leaderboard \"" + leaderboardId +
                     "\" in the games project.");
        GamesScreens::show(s);
        return;
    }
    s.title = named(lb->title, lb->subject);
    auto best = store().bestScore(lb->id, playerId());
    s.subtitle = best ? yourBest(*best) : T("games_no_score", "No score yet");
    s.emptyText = T("games_no_scores", "No scores yet.");
    for (auto& e : store().topScores(lb->id, GamesScreens::MAX_ROWS))
        s.rows.push_back(
            {"Score" + std::to_string(e.rank), "#" + std::to_string(e.rank) + "  " + e.playerName,
             GamesScreens::fill(GamesScreens::fill(T("games_points_on", "{n} points - {date}"), "n",
                                                   std::to_string(e.score)),
                                "date", localTimeText(e.achievedAtMs)),
             nullptr, nullptr});
    GamesScreens::show(s);
}

void LocalGamesClient::showAchievementsUI() {
    if (!signedIn_) {
        trace("the achievements need a signed-in player");
        return;
    }
    GamesScreens::Screen s;
    s.title = T("achievements", "Achievements");
    s.emptyText = T("games_no_achievements", "This game has no achievements.");
    // Counted over the whole project, not over the rows shown: with 12 achievements and 9
    // unlocked, the subtitle says "9 of 12 unlocked" although only 8 rows fit.
    int unlocked = 0, i = 0;
    for (auto& a : project_.achievements) {
        auto st = store().achievement(a.id, playerId());
        std::string detail;
        // An unlock date wins over step progress in the detail; a locked incremental achievement
        // reads like "4 of 10 - " followed by its description.
        if (st.unlockedAtMs) {
            ++unlocked;
            detail = GamesScreens::fill(T("games_unlocked_on", "Unlocked {date}"), "date",
                                        localTimeText(*st.unlockedAtMs));
        } else if (a.totalSteps > 0) {
            detail = nOfM(st.steps, a.totalSteps) + " - " + named(a.description, a.subject);
        } else {
            detail = named(a.description, a.subject);
        }
        s.rows.push_back({"Achievement" + std::to_string(i++), named(a.title, a.subject), detail,
                          nullptr, nullptr, st.unlockedAtMs.has_value()});
    }
    s.subtitle =
        GamesScreens::fill(GamesScreens::fill(T("games_unlocked_count", "{n} of {m} unlocked"), "n",
                                              std::to_string(unlocked)),
                           "m", std::to_string(project_.achievements.size()));
    GamesScreens::show(s);
}

// ---- Saved games -----------------------------------------------------------------

GamesClient::SavedGame LocalGamesClient::metadataOf(const GamesStore::SavedGameRow& row,
                                                    uint64_t handle) {
    return {row.name, row.description, row.playedTimeMs, row.lastModifiedMs, handle};
}

// Chooses a version and registers the open. An empty result means that a write failed, not that
// the save does not exist: a new name gives a SavedGame with zero times and a handle of its own.
std::optional<GamesClient::SavedGame>
LocalGamesClient::openNow(const std::string& name, DataSource source, ConflictPolicy policy) {
    const std::string& pid = playerId();
    auto cached = store().savedGame(GamesStore::Copy::Cache, pid, name);
    auto network = store().savedGame(GamesStore::Copy::Network, pid, name);
    std::optional<GamesStore::SavedGameRow> chosen;
    if (source == DataSource::NetworkOnly) {
        chosen = network;
    } else if (cached && network && cached->revision != network->revision) {
        // Saved elsewhere since this device last synced: keep one version everywhere.
        bool keepCached = policy == ConflictPolicy::LongestPlaytime
                              ? cached->playedTimeMs > network->playedTimeMs ||
                                    (cached->playedTimeMs == network->playedTimeMs &&
                                     cached->lastModifiedMs > network->lastModifiedMs)
                              : cached->lastModifiedMs > network->lastModifiedMs;
        // By longest playtime, equal times are decided by the later change; if that is equal as
        // well, the network copy wins.
        chosen = keepCached ? cached : network;
        // One above both, so that neither old revision can be taken for the resolved one: 4 in the
        // cache and 6 in the network give 7. Both copies get it, and the next open finds them
        // equal.
        chosen->revision = std::max(cached->revision, network->revision) + 1;
        trace("saved game \"" + name + "\" differed from the network copy; kept the " +
              (keepCached ? "copy on this device" : "network copy"));
        if (!store().putSavedGame(GamesStore::Copy::Cache, pid, *chosen) ||
            !store().putSavedGame(GamesStore::Copy::Network, pid, *chosen))
            return std::nullopt;
    } else {
        // Equal revisions count as the same save, and either copy stands in for a missing one.
        chosen = cached ? cached : network;
    }
    // Reads, commits and the picker start from the cache, so a save found only in the network copy
    // is put there first.
    if (chosen && !cached && !store().putSavedGame(GamesStore::Copy::Cache, pid, *chosen))
        return std::nullopt;
    uint64_t handle = nextHandle_++;
    open_[handle] = name;
    if (!chosen) return SavedGame{name, "", 0, 0, handle}; // new: stored by its first commit
    return metadataOf(*chosen, handle);
}

void LocalGamesClient::openSavedGame(const std::string& name, DataSource source,
                                     ConflictPolicy policy, OpenDone done) {
    post([this, name, source, policy, done] {
        SavedGame game{name, "", 0, 0, 0};
        RequestStatus status = RequestStatus::Success;
        if (!signedIn_) {
            status = RequestStatus::NotSignedIn;
        } else if (!validSaveName(name)) {
            Log::warning("Games services: \"" + name +
                         "\" is not a saved-game name (1 to 100 letters, digits, - . _ ~).");
            status = RequestStatus::BadInput;
        } else if (auto g = openNow(name, source, policy)) {
            game = *g;
        } else {
            status = RequestStatus::InternalError;
        }
        if (done) done(status, game);
    });
}

void LocalGamesClient::readSavedGame(const SavedGame& game, ReadDone done) {
    std::string name = game.name;
    uint64_t handle = game.handle;
    post([this, name, handle, done] {
        // Stays empty with status Success for a game that was opened but never committed, since
        // there is no row to read yet.
        std::vector<uint8_t> data;
        RequestStatus status = RequestStatus::Success;
        if (!signedIn_) {
            status = RequestStatus::NotSignedIn;
        } else if (!isOpen(handle, name)) {
            Log::warning("Games services: open the saved game \"" + name + "\" before reading it.");
            status = RequestStatus::BadInput;
        } else if (auto row = store().savedGame(GamesStore::Copy::Cache, playerId(), name)) {
            data = row->data;
        }
        if (done) done(status, data);
    });
}

void LocalGamesClient::commitSavedGame(const SavedGame& game, const SavedGameUpdate& update,
                                       const std::vector<uint8_t>& data, OpenDone done) {
    std::string name = game.name;
    uint64_t handle = game.handle;
    // Update and data are copied into the closure, so the caller may change or free its buffer
    // right after the call.
    post([this, name, handle, update, data, done] {
        SavedGame out{name, "", 0, 0, 0};
        RequestStatus status = RequestStatus::Success;
        if (!signedIn_) {
            status = RequestStatus::NotSignedIn;
        } else if (!isOpen(handle, name)) {
            Log::warning("Games services: open the saved game \"" + name +
                         "\" before committing to it.");
            status = RequestStatus::BadInput;
        } else if (data.size() > MAX_DATA_BYTES ||
                   (update.coverPng && update.coverPng->size() > MAX_COVER_BYTES) ||
                   (update.description && update.description->size() > MAX_DESCRIPTION) ||
                   (update.playedTimeMs && *update.playedTimeMs < 0)) {
            Log::warning("Games services: the saved game \"" + name +
                         "\" is over the service's limits (data 3 MB, cover 800 KB, description "
                         "1000 bytes) or has a negative played time.");
            status = RequestStatus::BadInput;
        } else {
            const std::string& pid = playerId();
            auto cached = store().savedGame(GamesStore::Copy::Cache, pid, name);
            auto network = store().savedGame(GamesStore::Copy::Network, pid, name);
            // Starts from the cached row so that a field missing from the update keeps its old
            // value; a first commit starts from empty fields.
            GamesStore::SavedGameRow row = cached ? *cached : GamesStore::SavedGameRow{};
            row.name = name;
            if (update.description) row.description = *update.description;
            if (update.playedTimeMs) row.playedTimeMs = *update.playedTimeMs;
            if (update.coverPng) row.cover = *update.coverPng;
            row.data = data;
            row.lastModifiedMs = nowMs();
            // One above the higher of the two, where a missing copy counts as 0: a first commit
            // gets 1, and 3 and 5 give 6. Writing the same number to both copies keeps the next
            // open from seeing a conflict.
            row.revision =
                std::max(cached ? cached->revision : 0, network ? network->revision : 0) + 1;
            if (store().putSavedGame(GamesStore::Copy::Cache, pid, row) &&
                store().putSavedGame(GamesStore::Copy::Network, pid, row)) {
                // Reached only after both writes: after a failed one the handle stays open and the
                // commit can be tried again, while a second commit after success needs a new open.
                open_.erase(handle); // a commit closes the game
                out = metadataOf(row, 0);
                trace("saved game \"" + name + "\" committed (" + std::to_string(data.size()) +
                      " bytes)");
            } else {
                status = RequestStatus::InternalError;
            }
        }
        if (done) done(status, out);
    });
}

void LocalGamesClient::showSavedGamePicker(const std::string& title, int maxShown, bool allowCreate,
                                           bool allowDelete, SelectDone done) {
    // Shared because the rows, the dismissal and the picker shown again after a deletion all hold
    // the same callback.
    auto shared = std::make_shared<SelectDone>(std::move(done));
    if (!signedIn_) {
        post([shared] {
            if (*shared) (*shared)(SelectStatus::NotSignedIn, SavedGame{});
        });
        return;
    }
    showPicker(title, maxShown, allowCreate, allowDelete, shared);
}

void LocalGamesClient::showPicker(const std::string& title, int maxShown, bool allowCreate,
                                  bool allowDelete, std::shared_ptr<SelectDone> done) {
    std::weak_ptr<LocalGamesClient*> alive = self_;
    // The answer goes through the queue, like every completion.
    auto answer = [alive, done](SelectStatus st, SavedGame g) {
        if (auto self = alive.lock())
            (*self)->post([done, st, g] {
                if (*done) (*done)(st, g);
            });
    };

    GamesScreens::Screen s;
    s.title = title;
    s.subtitle = signedInAs();
    s.emptyText = T("games_no_saves", "No saved games yet.");
    if (allowCreate)
        s.rows.push_back({"ButtonNewSave", T("new_save", "New save"),
                          T("games_new_save_detail", "Start a new saved game"),
                          [answer](GamesOverlay& ov) {
                              // finish() comes first: it marks the screen as answered, so
                              // onDismiss cannot add a ClosedByPlayer to this selection.
                              ov.finish();
                              answer(SelectStatus::Selected, SavedGame{});
                          },
                          nullptr});
    int room = GamesScreens::MAX_ROWS - (allowCreate ? 1 : 0);
    // The new-save row takes one of the 8 places. A maxShown of 20 therefore becomes 7 with that
    // row and 8 without it, and 0 or less becomes 1.
    int limit = std::clamp(maxShown, 1, room);
    int i = 0;
    for (auto& row : store().savedGames(GamesStore::Copy::Cache, playerId(), limit)) {
        // Handle 0: the picker does not open the game, the caller does with openSavedGame().
        SavedGame meta = metadataOf(row, 0);
        GamesScreens::Row r{"SavedGame" + std::to_string(i++),
                            row.description.empty() ? row.name : row.description,
                            row.name + " - " +
                                GamesScreens::fill(T("games_played", "played {time}"), "time",
                                                   durationText(row.playedTimeMs)),
                            [answer, meta](GamesOverlay& ov) {
                                ov.finish();
                                answer(SelectStatus::Selected, meta);
                            },
                            nullptr};
        if (allowDelete) {
            std::string name = row.name;
            // Deleting is no answer: done travels on to the new picker, which will give it.
            r.onDelete = [alive, done, name, title, maxShown, allowCreate,
                          allowDelete](GamesOverlay& ov) {
                auto self = alive.lock();
                if (!self) return;
                // Without finish(), showing the next picker would close this one through onDismiss
                // and report ClosedByPlayer while the player is still choosing.
                ov.finish();
                LocalGamesClient* c = *self;
                c->store().deleteSavedGame(c->playerId(), name);
                c->trace("saved game \"" + name + "\" deleted");
                c->showPicker(title, maxShown, allowCreate, allowDelete, done);
            };
        }
        s.rows.push_back(std::move(r));
    }
    GamesOverlay* ov = GamesScreens::show(s);
    // This also answers for a picker that is replaced by another games screen or destroyed with
    // its scene.
    ov->onDismiss = [answer] { answer(SelectStatus::ClosedByPlayer, SavedGame{}); };
}
