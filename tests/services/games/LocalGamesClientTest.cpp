/*
 * Drives a local games client, which keeps scores, achievements and saved games in a database
 * file, and checks both the stored rows and the screens it shows. Answers come to completions on a
 * later frame, so the fixture's helpers make a call, advance one frame and return what the
 * completion captured. Most tests sign in first, because scores and screens are refused to a
 * signed-out player. What was stored is read through the client's store, and what is shown is read
 * as text from the children of the current overlay. The damage and lock tests open the store
 * directly on a prepared file.
 */
#include "services/games/LocalGamesClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/games/GamesScreens.h"
#include "support/DamagedStoreFiles.h"
#include "support/EngineFixture.h"
#include "support/HeldDatabase.h"
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

using Status = GamesClient::RequestStatus;
using Select = GamesClient::SelectStatus;
using SavedGame = GamesClient::SavedGame;

namespace {
// A step count of 0 makes ACBEAT a standard achievement that unlocks by progress; ACTEN needs ten
// steps. The order matters too: screen rows are named by position, so LBSPORTS is Leaderboard1 and
// ACTEN is Achievement1.
GamesProject testProject() {
    GamesProject p;
    p.leaderboards = {{"LBSCIENCE", "Science"}, {"LBSPORTS", "Sports"}};
    p.achievements = {{"ACBEAT", "Beat it", "Score 5000", 0},
                      {"ACTEN", "Ten games", "Play ten", 10}};
    return p;
}

class GamesClientTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        client = makeClient();
    }
    // The mode is set here so that the tests don't depend on the one a client starts with. A
    // second client made while the first still lives plays a later start of the game: it has its
    // own memory but works on the same games.db.
    std::unique_ptr<LocalGamesClient> makeClient() {
        auto c = std::make_unique<LocalGamesClient>(testProject());
        c->setSignInMode(LocalGamesClient::SignInMode::Succeed);
        return c;
    }
    // A failed ASSERT_TRUE leaves only this helper. The calling test records the failure and goes
    // on signed out.
    void signIn(LocalGamesClient& c) {
        c.authenticate(nullptr);
        frames(1);
        ASSERT_TRUE(c.isSignedIn());
    }
    // Runs one call through the queue and returns its result.
    bool run(const std::function<void(GamesClient::Done)>& call) {
        // The completion writes to these locals by reference, so it has to arrive in the one frame
        // below, before they go out of scope.
        bool result = false, called = false;
        call([&](bool ok) {
            result = ok;
            called = true;
        });
        frames(1);
        // Without this check a completion that never came would look like a refusal, and the tests
        // that expect false would pass for the wrong reason.
        EXPECT_TRUE(called);
        return result;
    }
    // Opens with the longest-playtime policy, which is what the conflict test relies on. The
    // returned game is the handle that read and commit need, and it is good for one commit.
    SavedGame open(const std::string& name) {
        SavedGame out;
        client->openSavedGame(name, GamesClient::DataSource::CacheOrNetwork,
                              GamesClient::ConflictPolicy::LongestPlaytime,
                              [&](Status s, const SavedGame& g) {
                                  EXPECT_EQ(s, Status::Success) << GamesClient::statusName(s);
                                  out = g;
                              });
        frames(1);
        return out;
    }
    // The description is built from the data, so commit(g, "#", 5000) is stored as "desc #"; the
    // picker test finds its rows by these descriptions. Status starts as InternalError so that a
    // missing completion can't pass for Success.
    Status commit(const SavedGame& g, const std::string& data, int64_t playedMs) {
        Status status = Status::InternalError;
        GamesClient::SavedGameUpdate u;
        u.description = "desc " + data;
        u.playedTimeMs = playedMs;
        // Just four bytes, not a whole picture. The saved game test counts them in the stored row.
        u.coverPng = std::vector<uint8_t>{0x89, 'P', 'N', 'G'};
        client->commitSavedGame(g, u, std::vector<uint8_t>(data.begin(), data.end()),
                                [&](Status s, const SavedGame&) { status = s; });
        frames(1);
        return status;
    }
    // An empty game reads as "" with success, so a test that expects a refusal must pass status to
    // see it.
    std::string read(const SavedGame& g, Status* status = nullptr) {
        std::string out;
        client->readSavedGame(g, [&](Status s, const std::vector<uint8_t>& d) {
            if (status) *status = s;
            out.assign(d.begin(), d.end());
        });
        frames(1);
        return out;
    }
    // Gives null both when no screen is open and when the open one has no such child. Tests use
    // the second case to show that a button or row is absent.
    SceneObject* overlayChild(const std::string& path) {
        GamesOverlay* ov = GamesScreens::current();
        return ov ? ov->sceneObject()->findChild(path) : nullptr;
    }
    // A missing object or a missing Text gives a marker such as "<missing Card/Title>", so a
    // comparison fails with the path in its message instead of crashing on null.
    std::string textAt(const std::string& path) {
        SceneObject* o = overlayChild(path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<missing " + path + ">";
    }
    std::unique_ptr<LocalGamesClient> client;
};
} // namespace

// Runs each mode on a client of its own, so that sign-in state and the attempt count start afresh.
TEST_F(GamesClientTest, SignInEndsAsItsModeSaysAndAlwaysOnALaterFrame) {
    using M = LocalGamesClient::SignInMode;
    struct Case {
        M mode;
        bool answers;
        bool signedIn;
    } cases[] = {{M::Succeed, true, true},
                 {M::Fail, true, false},
                 {M::Cancel, true, false},
                 {M::Never, false, false}};
    for (const Case& c : cases) {
        auto cl = makeClient();
        cl->setSignInMode(c.mode);
        int answers = 0;
        // Starts as the opposite of the expected answer, so only a completion that really wrote to
        // it can pass. For Succeed it starts false, for Fail and Cancel true.
        bool result = !c.signedIn;
        cl->authenticate([&](bool ok) {
            ++answers;
            result = ok;
        });
        EXPECT_EQ(answers, 0) << "a completion must never arrive inside the call";
        // One frame would do for the answer; the extra ones give a second, unwanted answer time to
        // show up in the count.
        frames(3);
        EXPECT_EQ(answers, c.answers ? 1 : 0);
        // In Never mode nothing writes to result. It still holds its starting value, true, and
        // comparing it would fail.
        if (c.answers) {
            EXPECT_EQ(result, c.signedIn);
        }
        EXPECT_EQ(cl->isSignedIn(), c.signedIn);
        // The attempt counts even when it fails or is never answered.
        EXPECT_EQ(cl->signInAttempts(), 1);
    }
}

// Parsing gives nothing for a word it doesn't know, and the lookup turns that into Succeed with a
// warning that names the variable.
TEST_F(GamesClientTest, SignInModeComesFromTheEnvironment) {
    using M = LocalGamesClient::SignInMode;
    EXPECT_EQ(LocalGamesClient::parseSignInMode("cancel"), M::Cancel);
    EXPECT_EQ(LocalGamesClient::parseSignInMode("never"), M::Never);
    EXPECT_EQ(LocalGamesClient::parseSignInMode("Cancel; DROP"), std::nullopt);

    const char* old = std::getenv(LocalGamesClient::SIGNIN_ENV);
    // Copied before the first setenv, which may invalidate the text getenv pointed to. After that,
    // old is only tested for null.
    std::string saved = old ? old : "";
    setenv(LocalGamesClient::SIGNIN_ENV, "fail", 1);
    EXPECT_EQ(LocalGamesClient::signInModeFromEnvironment(), M::Fail);
    // Starts after the lookup of "fail", so the warning found below belongs to "sometimes".
    LogCapture log;
    setenv(LocalGamesClient::SIGNIN_ENV, "sometimes", 1);
    EXPECT_EQ(LocalGamesClient::signInModeFromEnvironment(), M::Succeed);
    EXPECT_TRUE(log.contains(Log::Level::Warning, LocalGamesClient::SIGNIN_ENV));
    // A variable that was not set is removed again rather than set to "", as the two are different
    // states for later tests in this process.
    if (old)
        setenv(LocalGamesClient::SIGNIN_ENV, saved.c_str(), 1);
    else
        unsetenv(LocalGamesClient::SIGNIN_ENV);
}

TEST_F(GamesClientTest, LeaderboardKeepsEachPlayersBestAndRanksThem) {
    signIn(*client);
    // The best score goes 3000, 3000, 5000, 5000. A report that doesn't beat the best still
    // succeeds; it just changes nothing.
    for (int64_t s : {3000, 1000, 5000, 4000})
        EXPECT_TRUE(run([&](auto done) { client->reportScore(s, "LBSCIENCE", done); }));
    const std::string me = client->playerId();
    EXPECT_EQ(client->store().bestScore("LBSCIENCE", me), 5000);
    // A board without a score gives nullopt, not 0, so that a real score of 0 stays distinct.
    EXPECT_EQ(client->store().bestScore("LBSPORTS", me), std::nullopt);

    // Rivals on the same board; an equal score ranks behind whoever got it first.
    client->store().putPlayer({"rival1", "Ana"});
    client->store().putPlayer({"rival2", "Joan"});
    client->store().submitScore("LBSCIENCE", "rival1", 7000, 1);
    // The last argument decides between equal scores. With the largest possible value Joan comes
    // after the player, whenever the player's own 5000 was stored, so the order is Ana 7000, the
    // player 5000, Joan 5000.
    client->store().submitScore("LBSCIENCE", "rival2", 5000, std::numeric_limits<int64_t>::max());
    auto top = client->store().topScores("LBSCIENCE", 10);
    // Must stop the test on failure, since the lines below index three entries.
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].playerName, "Ana");
    EXPECT_EQ(top[1].score, 5000);
    // The player's default name isn't fixed by this test, so it only checks that the row is not
    // Joan's.
    EXPECT_NE(top[1].playerName, "Joan");
    EXPECT_EQ(top[2].playerName, "Joan");
    EXPECT_EQ(top[2].rank, 3);

    // It is all in games.db: a later start sees the same best.
    auto later = makeClient();
    // The player id has to survive a start as well. Under a new id the old best would belong to
    // somebody else.
    EXPECT_EQ(later->playerId(), me);
    EXPECT_EQ(later->store().bestScore("LBSCIENCE", me), 5000);
    EXPECT_TRUE(later->store().isPersistent());
    EXPECT_TRUE(std::filesystem::exists(dataDir / LocalGamesClient::FILE_NAME));
}

// The player's own name on the top lists, kept across starts; a name that cannot show
// on a row is refused and the old one stays.
TEST_F(GamesClientTest, ThePlayerChoosesTheNameOnTheLeaderboards) {
    signIn(*client);
    // The score comes before the name, so the checks below also show that the list takes a
    // player's present name and not the one held when the score was made.
    ASSERT_TRUE(run([&](auto done) { client->reportScore(4200, "LBSCIENCE", done); }));
    ASSERT_TRUE(client->setPlayerName("Núria 🦊"));
    // In turn: empty, only blanks, 65 characters long, a control character, and bytes that are not
    // valid UTF-8. The accepted name above has an accent and an emoji, so the rule is not plain
    // ASCII.
    for (const std::string& bad : {std::string(), std::string("   "), std::string(65, 'x'),
                                   std::string("tab\there"), std::string("\xff\xfe")})
        EXPECT_FALSE(client->setPlayerName(bad)) << bad;
    EXPECT_EQ(client->store().topScores("LBSCIENCE", 10).at(0).playerName, "Núria 🦊");
    auto later = makeClient();
    // Called for its effect alone. If looking up the player wrote a default name over the chosen
    // one, the next line would show it.
    later->playerId();
    EXPECT_EQ(later->store().topScores("LBSCIENCE", 10).at(0).playerName, "Núria 🦊");
}

TEST_F(GamesClientTest, ScoresAreRefusedSignedOutSilentlyAndForUnknownBoardsWithAReason) {
    // Made before the signed-out report, so that empty lines prove it was refused without a word.
    LogCapture log;
    EXPECT_FALSE(run([&](auto done) { client->reportScore(10, "LBSCIENCE", done); }));
    EXPECT_TRUE(log.lines().empty());
    signIn(*client);
    // The leading space shows that ids are matched exactly and not trimmed. The last one would end
    // an SQL string if it were pasted into a statement.
    for (const char* id : {" LBSCIENCE", "NOPE", "", "LB'; DROP TABLE scores;--"})
        EXPECT_FALSE(run([&](auto done) { client->reportScore(10, id, done); })) << id;
    EXPECT_TRUE(log.contains(Log::Level::Warning, "no leaderboard \" LBSCIENCE\""));
    // The known board still takes a score after the refusals, so the table is there and the client
    // is still usable.
    EXPECT_TRUE(run([&](auto done) { client->reportScore(10, "LBSCIENCE", done); }));
}

TEST_F(GamesClientTest, AchievementsUnlockAtFullProgressOrWhenTheStepsAreDone) {
    signIn(*client);
    const std::string me = client->playerId();
    // Partial progress is accepted, so the call returns true, but it sets no unlock time.
    EXPECT_TRUE(run([&](auto done) { client->reportProgress("ACBEAT", 50.0, done); }));
    EXPECT_FALSE(client->store().achievement("ACBEAT", me).unlockedAtMs);
    EXPECT_TRUE(run([&](auto done) { client->reportProgress("ACBEAT", 100.0, done); }));
    EXPECT_TRUE(client->store().achievement("ACBEAT", me).unlockedAtMs);
    // NaN is refused even though the achievement is already unlocked.
    EXPECT_FALSE(run([&](auto done) { client->reportProgress("ACBEAT", std::nan(""), done); }));

    EXPECT_FALSE(run([&](auto done) { client->incrementAchievement("ACBEAT", 1, done); }))
        << "a standard achievement has no steps";
    // An increment has to add something; 0 is refused.
    EXPECT_FALSE(run([&](auto done) { client->incrementAchievement("ACTEN", 0, done); }));
    EXPECT_TRUE(run([&](auto done) { client->incrementAchievement("ACTEN", 4, done); }));
    EXPECT_EQ(client->store().achievement("ACTEN", me).steps, 4);
    EXPECT_FALSE(client->store().achievement("ACTEN", me).unlockedAtMs);
    // 4 + 1000 steps are held to the 10 that ACTEN asks for, and reaching that number is what
    // unlocks it.
    EXPECT_TRUE(run([&](auto done) { client->incrementAchievement("ACTEN", 1000, done); }));
    EXPECT_EQ(client->store().achievement("ACTEN", me).steps, 10);
    EXPECT_TRUE(client->store().achievement("ACTEN", me).unlockedAtMs);
}

TEST_F(GamesClientTest, SavedGameOpensReadsAndCommitsWithItsMetadata) {
    signIn(*client);
    SavedGame g = open("slot-1");
    EXPECT_TRUE(g.isOpen());
    EXPECT_EQ(read(g), "") << "a new game has no data until its first commit";
    EXPECT_EQ(commit(g, "#", 5000), Status::Success);

    // Starts as Success so that the BadInput below must come from the read.
    Status st = Status::Success;
    read(g, &st);
    EXPECT_EQ(st, Status::BadInput) << "a commit closes the game it was made on";

    // Opened again because the first handle was used up by its commit.
    SavedGame again = open("slot-1");
    EXPECT_EQ(read(again), "#");
    EXPECT_EQ(again.description, "desc #");
    EXPECT_EQ(again.playedTimeMs, 5000);
    auto row = client->store().savedGame(GamesStore::Copy::Cache, client->playerId(), "slot-1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->cover.size(), 4u);

    // Two opens of one game are two handles: committing one leaves the other readable.
    SavedGame a = open("slot-1"), b = open("slot-1");
    EXPECT_EQ(commit(a, "new", 6000), Status::Success);
    // Handle b was opened while the data was "#" but reads "new". A handle therefore reads what is
    // stored now, not a snapshot from its opening.
    EXPECT_EQ(read(b), "new");

    // A bad name is answered through the completion like any other result, so a frame has to pass
    // before s is checked.
    for (const char* bad : {"", "../escape", "with space", "partida\"; --"}) {
        Status s = Status::Success;
        client->openSavedGame(bad, GamesClient::DataSource::CacheOrNetwork,
                              GamesClient::ConflictPolicy::LongestPlaytime,
                              [&](Status r, const SavedGame&) { s = r; });
        frames(1);
        EXPECT_EQ(s, Status::BadInput) << bad;
    }
}

TEST_F(GamesClientTest, OpenResolvesACopyChangedElsewhereByTheLongestPlayedTime) {
    signIn(*client);
    const std::string me = client->playerId();
    // This commit has to reach the network copy as well as the cache, since the next line
    // dereferences that row.
    ASSERT_EQ(commit(open("slot"), "here", 1000), Status::Success);

    // Another device saved a longer game: the network copy wins, and both copies agree.
    auto net = *client->store().savedGame(GamesStore::Copy::Network, me, "slot");
    net.data = {'t', 'h', 'e', 'r', 'e'};
    net.playedTimeMs = 9000;
    // The higher revision is what makes the network copy look changed by another device; the cache
    // still has the old one.
    net.revision += 1;
    client->store().putSavedGame(GamesStore::Copy::Network, me, net);
    SavedGame g = open("slot");
    // 9000 ms played there beats the 1000 ms committed here.
    EXPECT_EQ(g.playedTimeMs, 9000);
    EXPECT_EQ(read(g), "there");
    EXPECT_EQ(client->store().savedGame(GamesStore::Copy::Cache, me, "slot")->revision,
              client->store().savedGame(GamesStore::Copy::Network, me, "slot")->revision);

    // A shorter game from elsewhere loses to the copy here.
    net = *client->store().savedGame(GamesStore::Copy::Network, me, "slot");
    net.data = {'s', 'h', 'o', 'r', 't'};
    net.playedTimeMs = 10;
    // Again a newer revision, but with 10 ms against 9000 ms. Played time decides, not which copy
    // is newer.
    net.revision += 1;
    client->store().putSavedGame(GamesStore::Copy::Network, me, net);
    EXPECT_EQ(read(open("slot")), "there");
    EXPECT_EQ(client->store().savedGame(GamesStore::Copy::Network, me, "slot")->data.size(), 5u);

    // Only the network has it (first start on this device): it is fetched into the cache.
    client->store().deleteSavedGame(me, "slot");
    // net still holds "short" with 10 ms. It lost the conflict above, but with no copy left in the
    // cache there is nothing to compare it with, so it is taken.
    net.revision = 1;
    client->store().putSavedGame(GamesStore::Copy::Network, me, net);
    EXPECT_EQ(read(open("slot")), "short");
    EXPECT_TRUE(client->store().savedGame(GamesStore::Copy::Cache, me, "slot"));
}

TEST_F(GamesClientTest, TheScreensTextsComeFromTheInstalledTranslation) {
    const std::map<std::string, std::string> ru = {
        {"leaderboard_title", "Таблицы лидеров"},
        {"games_signed_in_as", "Вы вошли как {name}"},
        {"games_no_score", "Пока нет результата"},
        {"games_your_best", "Ваш рекорд: {n}"},
        {"games_unlocked_count", "Открыто {n} из {m}"},
        {"close", "Закрыть"},
    };
    // Takes the translation out even when an ASSERT ends the test early. It is declared after ru,
    // so it runs before the map that the installed function refers to is destroyed.
    struct Uninstall {
        ~Uninstall() { GamesScreens::setTranslate(nullptr); }
    } uninstall;
    GamesScreens::setTranslate([&ru](const std::string& tag) {
        auto it = ru.find(tag);
        return it == ru.end() ? tag : it->second; // an unknown tag reads as itself
    });
    signIn(*client);
    run([&](auto done) { client->reportScore(4200, "LBSPORTS", done); });
    client->showLeaderboardsUI();
    ASSERT_NE(GamesScreens::current(), nullptr);
    EXPECT_EQ(textAt("Card/Title"), "Таблицы лидеров");
    // rfind with position 0 tests for a prefix. The player's name follows it, and this test
    // doesn't fix that name.
    EXPECT_EQ(textAt("Card/Subtitle").rfind("Вы вошли как ", 0), 0u) << textAt("Card/Subtitle");
    EXPECT_EQ(textAt("Card/Subtitle").find("{name}"), std::string::npos);
    EXPECT_EQ(textAt("Card/List/Leaderboard0/Detail"), "Пока нет результата");
    EXPECT_EQ(textAt("Card/List/Leaderboard1/Detail"), "Ваш рекорд: 4200");
    EXPECT_EQ(textAt("Card/ButtonClose/Text"), "Закрыть");
    // Opened without closing the leaderboards first: the new screen takes the place of the current
    // one, which textAt then reads.
    client->showAchievementsUI();
    EXPECT_EQ(textAt("Card/Subtitle"), "Открыто 0 из 2");
    // Without a translation for a tag the English text stays.
    EXPECT_EQ(textAt("Card/Title"), "Achievements");
    GamesScreens::current()->close();
    frames(1);
}

TEST_F(GamesClientTest, ProjectNamesGivenAsTagsReadInTheLanguageOfTheMomentTheScreenOpens) {
    std::string lang = "en";
    struct Uninstall {
        ~Uninstall() { GamesScreens::setTranslate(nullptr); }
    } uninstall;
    // The function reads lang by reference at each call, so assigning to lang is enough to change
    // the language.
    GamesScreens::setTranslate([&lang](const std::string& tag) -> std::string {
        static const std::map<std::string, std::pair<std::string, std::string>> table = {
            {"theme_science", {"Science & Nature", "Наука и природа"}},
            {"games_master_of", {"Master of {name}", "Мастер: {name}"}},
            {"games_master_detail", {"Score 5000 or more in {name}", "5000+ очков: {name}"}},
        };
        auto it = table.find(tag);
        if (it == table.end()) return tag;
        return lang == "ru" ? it->second.second : it->second.first;
    });
    GamesProject p;
    p.leaderboards = {{"LBSCIENCE", "theme_science", ""}};
    // The last field is a tag as well. It is translated first and then put in place of {name},
    // which is how "Мастер: {name}" becomes "Мастер: Наука и природа".
    p.achievements = {{"ACSCIENCE", "games_master_of", "games_master_detail", 0, "theme_science"}};
    LocalGamesClient c(p);
    c.setSignInMode(LocalGamesClient::SignInMode::Succeed);
    signIn(c);

    c.showLeaderboardsUI();
    EXPECT_EQ(textAt("Card/List/Leaderboard0/Title"), "Science & Nature");
    lang = "ru"; // the player changes the language while the client lives on
    // The same client opens the screen again. A title translated once, when the client was made,
    // would still be in English here.
    c.showLeaderboardsUI();
    EXPECT_EQ(textAt("Card/List/Leaderboard0/Title"), "Наука и природа");
    c.showAchievementsUI();
    EXPECT_EQ(textAt("Card/List/Achievement0/Title"), "Мастер: Наука и природа");
    EXPECT_EQ(textAt("Card/List/Achievement0/Detail"), "5000+ очков: Наука и природа");
    GamesScreens::current()->close();
    frames(1);
}

TEST_F(GamesClientTest, LeaderboardScreensShowTheBoardsAndTheirTopLists) {
    client->showLeaderboardsUI();
    EXPECT_EQ(GamesScreens::current(), nullptr) << "the screens need a signed-in player";
    signIn(*client);
    run([&](auto done) { client->reportScore(4200, "LBSPORTS", done); });

    client->showLeaderboardsUI();
    ASSERT_NE(GamesScreens::current(), nullptr);
    EXPECT_EQ(textAt("Card/Title"), "Leaderboards");
    EXPECT_EQ(textAt("Card/List/Leaderboard0/Title"), "Science");
    EXPECT_EQ(textAt("Card/List/Leaderboard0/Detail"), "No score yet");
    EXPECT_EQ(textAt("Card/List/Leaderboard1/Detail"), "Your best: 4200");

    // Tapping a board's row leads from the list of boards to that board's top scores.
    UiEvents::tap(overlayChild("Card/List/Leaderboard1"));
    frames(1);
    EXPECT_EQ(textAt("Card/Title"), "Sports");
    EXPECT_EQ(textAt("Card/Subtitle"), "Your best: 4200");
    // Score rows are numbered from 1, unlike the board rows, which start at 0.
    EXPECT_NE(textAt("Card/List/Score1/Detail").find("4200 points"), std::string::npos);
    // Going from the list to the board must not leave the first screen behind it.
    EXPECT_EQ(rt().findAllWithTag(GamesOverlay::TAG).size(), 1u);

    UiEvents::tap(overlayChild("Card/ButtonClose"));
    frames(1);
    EXPECT_EQ(GamesScreens::current(), nullptr);
    EXPECT_TRUE(rt().findAllWithTag(GamesOverlay::TAG).empty());

    client->showAchievementsUI();
    EXPECT_EQ(textAt("Card/Subtitle"), "0 of 2 unlocked");
    EXPECT_EQ(textAt("Card/List/Achievement1/Detail"), "0 of 10 - Play ten");
    // Escape closes a screen just as the close button does.
    Input::press(Key::Escape);
    frames(1);
    EXPECT_EQ(GamesScreens::current(), nullptr);
}

TEST_F(GamesClientTest, PickerAnswersOnceWithTheChoiceTheNewEntryOrAClose) {
    // The count is kept apart from the status so that a second answer with the same status is
    // still noticed.
    struct Answer {
        int count = 0;
        Select status = Select::InternalError;
        SavedGame game;
    };
    // The completion holds a reference to the Answer, so each Answer must outlive the picker it
    // was given to.
    auto pick = [&](Answer& a, bool allowCreate, bool allowDelete) {
        client->showSavedGamePicker("Pick", 4, allowCreate, allowDelete,
                                    [&a](Select s, const SavedGame& g) {
                                        ++a.count;
                                        a.status = s;
                                        a.game = g;
                                    });
    };
    Answer signedOut;
    pick(signedOut, true, true);
    frames(1);
    EXPECT_EQ(signedOut.status, Select::NotSignedIn);
    EXPECT_EQ(GamesScreens::current(), nullptr);

    signIn(*client);
    for (const char* name : {"old", "newer"}) {
        ASSERT_EQ(commit(open(name), name, 10), Status::Success);
        // Moves the clock between the commits. With equal times "newest first" would not decide
        // which of the two rows comes on top.
        WallClock::set(WallClock::now() + std::chrono::seconds(5));
    }

    Answer created;
    pick(created, true, false);
    EXPECT_EQ(textAt("Card/List/SavedGame0/Title"), "desc newer") << "newest first";
    EXPECT_EQ(overlayChild("Card/List/SavedGame0/ButtonDelete"), nullptr);
    UiEvents::tap(overlayChild("Card/List/ButtonNewSave"));
    EXPECT_EQ(created.count, 0) << "the answer comes on a later frame";
    frames(2);
    EXPECT_EQ(created.count, 1);
    EXPECT_EQ(created.status, Select::Selected);
    // The new entry also answers Selected; the empty name is what tells the caller to create a
    // game.
    EXPECT_EQ(created.game.name, "");

    Answer chosen;
    pick(chosen, false, false);
    EXPECT_EQ(overlayChild("Card/List/ButtonNewSave"), nullptr);
    UiEvents::tap(overlayChild("Card/List/SavedGame1"));
    frames(2);
    EXPECT_EQ(chosen.count, 1);
    EXPECT_EQ(chosen.game.name, "old");

    Answer deleted;
    pick(deleted, true, true);
    UiEvents::tap(overlayChild("Card/List/SavedGame1/ButtonDelete"));
    frames(1);
    EXPECT_EQ(deleted.count, 0) << "deleting keeps the picker open";
    EXPECT_FALSE(client->store().savedGame(GamesStore::Copy::Cache, client->playerId(), "old"));
    // The list closes up after the deletion: "newer" stays as row 0 and there is no row 1.
    EXPECT_EQ(overlayChild("Card/List/SavedGame1"), nullptr);
    UiEvents::tap(overlayChild("Card/ButtonClose"));
    frames(2);
    EXPECT_EQ(deleted.count, 1);
    EXPECT_EQ(deleted.status, Select::ClosedByPlayer);

    // Left with its scene: still one answer.
    Answer dropped;
    pick(dropped, true, true);
    // Destroys the object without going through close(), as happens when its scene goes away. The
    // caller is still waiting, so this path has to answer too.
    Runtime::instance().destroy(GamesScreens::current()->sceneObject());
    frames(2);
    EXPECT_EQ(dropped.count, 1);
    EXPECT_EQ(dropped.status, Select::ClosedByPlayer);
}

// A damaged games file is kept beside a fresh one, which keeps the scores of this run
// and the next.
TEST_F(GamesClientTest, ADamagedGamesFileIsKeptAsideAndAFreshOneStarted) {
    const auto path = dataDir / LocalGamesClient::FILE_NAME;
    for (auto kind : {damaged::Kind::NotADatabase, damaged::Kind::BrokenPages}) {
        SCOPED_TRACE(damaged::name(kind));
        // Both rounds set the clock to the same moment and so expect the same kept name. The file
        // kept by the first round has to go before the second.
        for (const auto& f : damaged::keptBeside(dataDir, LocalGamesClient::FILE_NAME))
            std::filesystem::remove(f);
        damaged::write(path.string(), kind);
        const std::string before = damaged::content(path.string());
        // The kept file is named after the clock, without the colons: 20:15:00 becomes T201500.
        WallClock::set(*WallClock::parseIso8601("2026-12-24T20:15:00Z"));
        const std::string kept = path.string() + ".corrupt-2026-12-24T201500";
        LogCapture log;
        {
            // The inner scope closes this store before the file is opened again, so the second
            // store can only know the score from disk.
            GamesStore store(path.string());
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(store.replacedAs(), kept);
            EXPECT_TRUE(store.submitScore("LBSCIENCE", "p1", 10, 0));
        }
        EXPECT_TRUE(log.contains(Log::Level::Error, "is damaged; it is kept as"));
        EXPECT_TRUE(damaged::content(kept) == before) << "the damaged file is kept as it was";
        GamesStore again(path.string());
        EXPECT_EQ(again.bestScore("LBSCIENCE", "p1"), 10);
        // The fresh file is sound, so a second start replaces nothing and the name stays empty.
        EXPECT_TRUE(again.replacedAs().empty());
    }
}

namespace {
// The busy timeout comes before the journal setting: on a fresh folder a second
// connection holding the file for a moment must not leave the scores in memory.
class GamesStoreTest : public EngineFixture {};

TEST_F(GamesStoreTest, WaitsForAFileAnotherConnectionHoldsForAMoment) {
    std::string path = (dataDir / "games.db").string();
    HeldDatabase other(path, std::chrono::milliseconds(200));
    // If the other connection had no lock there would be nothing to wait for, and the test would
    // pass without showing anything.
    ASSERT_TRUE(other.locked());
    LogCapture log;
    GamesStore store(path);
    // A store that gave up at once on the locked file would fall back to memory and not be
    // persistent.
    EXPECT_TRUE(store.isPersistent()) << log.all();
}
} // namespace
