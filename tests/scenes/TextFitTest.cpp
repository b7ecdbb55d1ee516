/*
 * Measures the game's texts against the rects they are drawn in, using TextRenderer::fittedSize
 * and TextLayout instead of comparing pixels. One test switches Idioma through the languages and
 * visits scenes, dialogs, toasts and overlays; the other puts the longest entries of the question
 * banks into the question card and an answer button. Both pass their texts to check(), which
 * records a misfit in `problems` and goes on, so one run lists them together in a single final
 * expectation. The language has to be saved before the helpers run, because they fetch their
 * wording through Idioma::getText. The helpers for ad and games overlays load no scene and open on
 * top of the one left by the helper before them.
 */
#include "SceneFixture.h"
#include "engine/image/Texture.h"
#include "framework/coins/DailyCoinsManager.h"
#include "framework/i18n/DialogChangeLanguage.h"
#include "framework/i18n/TextScript.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"
#include "game/review/ReviewPanel.h"
#include "render/FontLibrary.h"
#include "render/FrameRenderer.h"
#include "render/TextLayout.h"
#include "render/TextRenderer.h"
#include "services/ads/ConsentFormOverlay.h"
#include "services/ads/HouseAdOverlay.h"
#include "services/ads/HouseBannerOverlay.h"
#include "services/ads/HouseVideoOverlay.h"
#include "services/games/GamesScreens.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <unicode/brkiter.h>

// Lays out every translated text of every scene and overlay in all fourteen languages
// with the renderer's own text layout, at the reference size of the canvas, and names
// each one that would be cut or shrunk below the smallest readable size.
namespace {
// Drives the first test only: each code is passed to Idioma::saveIdioma and printed in the
// reports. The bank test takes its languages from the file names instead, so a new language has to
// be added here to have its interface texts measured.
const char* const LANGUAGES[] = {"en", "es", "fr", "de", "ca", "it", "pt",
                                 "nl", "hu", "ru", "ro", "pl", "th", "no"};

// Holds the measuring helpers for both tests. GoogleTest builds a new fixture object for each
// test, so the findings of one never reach the other.
class TextFitTest : public SceneFixture {
  protected:
    // One line per misfit, added by check() and printed by the tests at their end; a test passes
    // its last expectation only when this is empty.
    std::vector<std::string> problems;

    // The base set-up comes before the skip because GoogleTest still runs TearDown after a skip in
    // SetUp, and that calls the base tear-down. Without a usable font there is nothing to measure
    // with, so the test body does not run.
    void SetUp() override {
        SceneFixture::SetUp();
        if (!FontLibrary::shared().usable()) GTEST_SKIP() << "no usable font on this machine";
    }
    // checkGamesScreens installs a translate function in GamesScreens, which belongs to no fixture
    // object; clearing it keeps it from reaching later tests in the same process.
    void TearDown() override {
        GamesScreens::setTranslate(nullptr);
        SceneFixture::TearDown();
    }

    // The text as the renderer would draw it in its rect: the size best fit picks, and
    // whether the lines still spill out of the rect at that size.
    void check(const std::string& where, const std::string& lang, Text* t) {
        // A missing or empty text counts as no problem here. Callers that need the text to exist
        // have to assert it themselves, as checkIn and the settings loop do.
        if (!t || t->text.empty()) return;
        RectF r = t->sceneObject()->worldRect();
        // Rounds to the nearest pixel where a cast would cut off: a width of 199.6 is measured as
        // 200, not 199.
        int w = int(std::lround(r.w)), h = int(std::lround(r.h));
        // Scale 1 keeps the result in the canvas's own units, so it can be compared directly with
        // Style::FONT_SMALL below.
        int px = TextRenderer::fittedSize(*t, w, h, 1.0f);
        // Laid out again at the size just chosen, since best fit may reach its lower limit with
        // the text still too large for the rect.
        TextLayout layout(t->text, px, t->bold, t->wrap, w);
        std::string what;
        // Spilling is tested first, so a text that is both cut and tiny is reported once, as cut.
        // A size equal to FONT_SMALL is still accepted.
        if (!layout.fits(w, h))
            what = "is cut";
        else if (px < Style::FONT_SMALL)
            what = "shrinks to " + std::to_string(px) + " px";
        if (what.empty()) return;
        std::ostringstream s;
        s << where << " [" << lang << "] \"" << t->text << "\" " << what << " in " << w << " x "
          << h;
        problems.push_back(s.str());
    }

    // Every translated text under `root`, shown or not: hidden panels (the signed-in
    // buttons, the unavailable-question panel, the new-record label) get their wording
    // too, as they would when shown.
    void checkTree(const std::string& scene, const std::string& lang, SceneObject* root) {
        // A std::function rather than a plain lambda, because the walk calls itself by name and
        // captures that name by reference.
        std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
            // Only objects with a tagged TextScript and a Text are measured. Labels that
            // controllers fill in by code are left alone here and need a check of their own, which
            // is what the checkIn calls are for.
            if (auto* script = o->getComponent<TextScript>(); script && !script->tagName.empty())
                if (Text* t = o->getComponent<Text>()) {
                    // Writes the wording straight into the label instead of waiting for the script
                    // to do it. The upper-case variant has to be chosen the same way as in the
                    // scene, since capitals usually run wider.
                    t->text = script->mayusculas ? Idioma::getTextUp(script->tagName)
                                                 : Idioma::getText(script->tagName);
                    check(scene + ": " + o->path(), lang, t);
                }
            // Goes down into the children whether or not this object had a text, so labels below
            // plain containers are reached.
            for (auto& c : o->children())
                walk(c.get());
        };
        walk(root);
    }

    // Gives null both when the object is missing and when it has no Text; checkIn turns either
    // into a failure, while a direct call to check() passes over it.
    Text* textAt(const std::string& path) {
        SceneObject* o = rt().find(path);
        return o ? o->getComponent<Text>() : nullptr;
    }

    // One text in the rect of `path`, as the scene's controller would set it.
    void checkIn(const std::string& scene, const std::string& lang, const std::string& path,
                 const std::string& text) {
        Text* t = textAt(path);
        // A fatal assertion leaves only the function it stands in. A wrong path fails the test
        // here, but the caller carries on with its next text.
        ASSERT_NE(t, nullptr) << path << " in " << scene;
        t->text = text;
        check(scene + ": " + path + " (" + text + ")", lang, t);
    }

    // Covers the tagged labels of three scenes, then the verdict phrases, which share one label
    // and so have to be put into it one after another.
    void checkScenes(const std::string& lang) {
        for (const char* scene : {"MainScene", "GameScene", "FinishGameScene"}) {
            // Each scene is loaded afresh after the language change, and the frames that follow
            // let its objects start and take their places before their rects are read.
            rt().loadSceneNow(scene);
            frames(2);
            for (SceneObject* root : rt().roots())
                checkTree(scene, lang, root);
        }
        // The verdict phrases in the results card.
        rt().loadSceneNow("FinishGameScene");
        frames(1);
        for (const std::string group : {"muyBien", "regular", "mal"}) {
            // The number of phrases in each group: muyBien1 to muyBien7, regular1 to regular4 and
            // mal1 to mal5, 16 in all. A phrase added to a group is measured only once its count
            // here is raised.
            int count = group == "muyBien" ? 7 : group == "regular" ? 4 : 5;
            for (int i = 1; i <= count; ++i) {
                std::string tag = group + std::to_string(i);
                checkIn("FinishGameScene", lang, "Canvas/ResultHolder/Result/TextCompleto",
                        Idioma::getText(tag));
            }
        }
    }

    // The dialogs and the overflow menu of the main scene with the texts their components
    // put in them: the about box as it opens, every heading, title and caption a notice
    // can show, in the places the notice gives them.
    void checkDialogs(const std::string& lang) {
        rt().loadSceneNow("MainScene");
        frames(2);
        SceneObject* about = rt().find("DialogAbout")->findChild("Body");
        // The frame after opening gives the components in the box a chance to write their texts,
        // so what is measured is what they put there and not a wording set by the test.
        about->setActive(true);
        frames(1);
        for (const char* name : {"TextAppName", "TextAbout", "TextVersionLabel", "TextVersion",
                                 "TextDevelopedLabel", "TextDeveloped", "ButtonOK/Text"})
            check(std::string("about: ") + name, lang,
                  about->findChild(std::string("ImageBackground/") + name)->getComponent<Text>());
        // Closed again so that the settings are measured with no other dialog open.
        about->setActive(false);
        // The settings as they open: the title, the switches' captions and the buttons.
        SceneObject* settings = rt().find("Dialogs")->findChild("DialogSettings/Body");
        settings->setActive(true);
        frames(1);
        for (const char* name :
             {"TextTitle", "GridSwitches/ButtonSoundLabel", "GridSwitches/ButtonSpeechLabel",
              "ButtonLanguage/Text", "ButtonReset/Text", "ButtonClose/Text"}) {
            Text* t =
                settings->findChild(std::string("ImageBackground/") + name)->getComponent<Text>();
            // check() passes over empty texts, so without this a caption that was never filled in
            // would look like one that fits.
            ASSERT_FALSE(t->text.empty()) << name << " [" << lang << "]";
            check(std::string("settings: ") + name, lang, t);
        }
        settings->setActive(false);
        // The notice body is closed: its texts are reached from the dialog's object.
        SceneObject* dialog = rt().find("Dialogs/DialogNotification");
        ASSERT_NE(dialog, nullptr);
        // Puts a wording into one label of the notice and measures it there. Paths are relative to
        // Body/ImageBackground, and a failed assertion ends only this call of the lambda.
        auto in = [&](const std::string& path, const std::string& text) {
            SceneObject* o = dialog->findChild("Body/ImageBackground/" + path);
            ASSERT_NE(o, nullptr) << path;
            Text* t = o->getComponent<Text>();
            t->text = text;
            check("notice: " + path + " (" + text + ")", lang, t);
        };
        for (const char* tag : {"update_title", "notice_title"})
            in("PanelVertical/TextHeader", Idioma::getText(tag));
        in("PanelVertical/PanelSubtitle/TextTitleMessage", Idioma::getText("new_free_game"));
        std::string promo = Idioma::getText("msg_publicitat");
        // The 8 is the length of "#appname", which the translation must contain: with no match,
        // find returns npos and replace throws. The 16 characters of the sample name take its
        // place, so the message is measured longer than its raw form.
        promo.replace(promo.find("#appname"), 8, "Word Rush Deluxe");
        in("PanelVertical/TextMessage", promo);
        // Each of the three buttons is tried with each of the five captions, 15 combinations per
        // language, so a notice may place any of these captions on any button.
        for (const char* button : {"Button2", "Button1", "Button0"})
            for (const char* tag : {"OK", "download", "close", "later", "no_thanks"})
                in(std::string("Buttons2/") + button + "/Text", Idioma::getText(tag));
    }

    // The language picker: its translated title and close button are checked with the
    // main scene; here the language names, in their buttons and as the current language.
    void checkLanguagePicker(const std::string& lang) {
        rt().loadSceneNow("MainScene");
        frames(2);
        auto* dialog = rt().find("DialogChangeLanguage")->getComponent<DialogChangeLanguage>();
        ASSERT_NE(dialog, nullptr);
        // The dialog is opened before its buttons are asked for, so the captions are measured in
        // the open picker.
        dialog->showDialog();
        for (Button* b : dialog->languageButtons())
            check("language picker: " + b->sceneObject()->name(), lang, UiKit::caption(b));
        // Every offered language name is put in turn into the label for the current language,
        // because any of them can be the one chosen.
        for (const auto& l : dialog->languages())
            checkIn("language picker", lang, "LanguagePicker/Card/TextIdioma", l.idiomaText);
    }

    // Shows each message through Util::showToast, so the toast measured is built the way the game
    // builds it.
    void checkToasts(const std::string& lang) {
        rt().loadSceneNow("GameScene");
        frames(2);
        for (const char* tag :
             {"no_coins", "nomes_pots_utilizar_un_cop_aquest_comodi", "shared_to_clipboard",
              "opening_link", "sign_in_failed", "sign_in_cancelled", "no_video"}) {
            // Clears the toasts still up, and the frame after it lets the removal finish.
            // Otherwise findWithTag could return the toast of the previous tag, and the new
            // message would go unmeasured.
            for (SceneObject* old : rt().findAllWithTag(Util::TOAST_TAG))
                rt().destroy(old);
            frames(1);
            Util::showToast(nullptr, Idioma::getText(tag), 1);
            SceneObject* toast = rt().findWithTag(Util::TOAST_TAG);
            ASSERT_NE(toast, nullptr);
            check(std::string("toast ") + tag, lang,
                  toast->findChild("Toast/TextToast")->getComponent<Text>());
        }
    }

    // The shop with its item as the shop builds it, and the daily gift's toast with its
    // message and the packet's label.
    void checkShopAndGift(const std::string& lang) {
        rt().loadSceneNow("Shop");
        frames(2);
        for (SceneObject* root : rt().roots())
            checkTree("Shop", lang, root);
        // The item title and the two prices are measured with the text they hold after the frames
        // above, not with a wording supplied by the test.
        check("Shop: item title", lang, textAt("Canvas/Items/Grid/ButtonShop/TextTitle"));
        for (const char* price : {"RowFifty", "RowNewQuestion"})
            check(std::string("Shop: ") + price, lang,
                  textAt(std::string("Canvas/Spend/") + price + "/Price"));

        for (SceneObject* old : rt().findAllWithTag(Util::TOAST_TAG))
            rt().destroy(old);
        frames(1);
        // The template is registered before Resources::instantiate asks for it by name. The same
        // name then serves as the root of the paths given to checkIn below.
        DailyCoinsManager::registerTemplate();
        SceneObject* toast = Resources::instantiate(DailyCoinsManager::TEMPLATE);
        ASSERT_NE(toast, nullptr);
        std::string message = Idioma::getText("daily_coins");
        // The 3 is the length of "{n}". Every translation of daily_coins must contain it, since
        // replace throws when find returns npos.
        message.replace(message.find("{n}"), 3, "10");
        checkIn("gift toast", lang, std::string(DailyCoinsManager::TEMPLATE) + "/Toast/TextToast",
                message);
        checkIn("gift toast", lang,
                std::string(DailyCoinsManager::TEMPLATE) + "/Toast/Packet/TextCoinDown", "+10");
        // Removed before the next helper runs, so no gift toast stays on screen.
        rt().destroy(toast);
        frames(1);
    }

    // The answer review's rows with the marks and patterns the panel fills in, around a
    // short answer of the bank.
    void checkReview(const std::string& lang) {
        rt().loadSceneNow("FinishGameScene");
        frames(2);
        // The panel is looked up among the scene's roots and switched on, so its rows are measured
        // as part of an active panel.
        for (SceneObject* r : rt().roots())
            if (r->name() == "Review") r->setActive(true);
        // Only the tenth row is measured, so its rects stand for those of the other rows.
        const std::string row = "Review/Card/Row10/";
        checkIn("review", lang, row + "TimeOut", Idioma::getText("review_time_out"));
        checkIn("review", lang, row + "Help", Idioma::getText("review_help"));
        // The two escaped bytes are the UTF-8 form of the middle dot, U+00B7. The space after them
        // also ends the second escape, which would otherwise take in a following hexadecimal
        // digit. The label then reads 1000, the dot, and the seconds pattern with 30 in place of
        // {n}.
        checkIn("review", lang, row + "Score",
                "1000 \xC2\xB7 " +
                    ReviewPanel::fill(Idioma::getText("review_seconds"), "{n}", "30"));
        for (const char* part : {"Pick", "Right"}) {
            // Derives the tag from the part's first letter: "Pick" gives review_pick and "Right"
            // gives review_right. Another part in the list would fall into the second case.
            std::string tag = std::string("review_") + (part[0] == 'P' ? "pick" : "right");
            checkIn("review", lang, row + part,
                    ReviewPanel::fill(Idioma::getText(tag), "{a}", "Vienna"));
        }
    }

    // The daily challenge's card on the main scene and its lines on the results screen.
    void checkDaily(const std::string& lang) {
        auto fill = [](const std::string& tag, const std::string& n) {
            return ReviewPanel::fill(Idioma::getText(tag), "{n}", n);
        };
        rt().loadSceneNow("MainScene");
        frames(2);
        // Both lines share one label, so each is measured in it separately, with numbers of three
        // and five digits to take up more room than a short streak or score.
        for (const std::string& t : {fill("daily_streak", "365"), fill("daily_best", "10000")})
            checkIn("main", lang, "Canvas/ButtonDaily/TextStreak", t);
        rt().loadSceneNow("FinishGameScene");
        frames(2);
        // These two lines are switched on by hand, as no daily game has been played in this test
        // to bring them up.
        for (const char* path : {"TextDaily", "TextStreak"})
            rt().find("Canvas/HeroHolder/Hero")->findChild(path)->setActive(true);
        checkIn("results", lang, "Canvas/HeroHolder/Hero/TextDaily",
                Idioma::getText("daily_challenge"));
        for (const std::string& t : {fill("daily_streak", "365"), Idioma::getText("daily_done")})
            checkIn("results", lang, "Canvas/HeroHolder/Hero/TextStreak", t);
    }

    // Opens the full-screen house ad with the game's own translations and no callbacks, reads its
    // labels, then closes it and runs a frame so it is gone before the other overlays open.
    void checkHouseAd(const std::string& lang) {
        AdStandInSettings s;
        s.translate = [](const std::string& tag) { return Idioma::getText(tag); };
        HouseAdOverlay* ad = HouseAdOverlay::open(s, "house ad", nullptr, nullptr);
        SceneObject* root = ad->sceneObject();
        for (const char* path : {"Card/Title", "Card/Text", "Card/Network",
                                 "Card/ButtonSeeGames/Text", "ButtonClose/Text"})
            check(std::string("house ad: ") + path, lang,
                  root->findChild(path)->getComponent<Text>());
        ad->close();
        frames(1);
    }

    // The consent form, the banner strip and the rewarded video, as the stand-ins show them.
    void checkAdOverlays(const std::string& lang) {
        AdStandInSettings s;
        s.translate = [](const std::string& tag) { return Idioma::getText(tag); };
        // Asserts that each object exists before measuring it, so a renamed one fails by path. The
        // assertion leaves only the lambda, and the overlays are still destroyed at the end.
        auto checkAll = [&](const std::string& what, SceneObject* root,
                            std::initializer_list<const char*> paths) {
            for (const char* path : paths) {
                SceneObject* o = root->findChild(path);
                ASSERT_NE(o, nullptr) << what << ": " << path;
                check(what + ": " + path, lang, o->getComponent<Text>());
            }
        };
        ConsentFormOverlay* form = ConsentFormOverlay::open(s, nullptr);
        checkAll("consent form", form->sceneObject(),
                 {"Card/Title", "Card/Text", "Card/ButtonAccept/Text", "Card/ButtonRefuse/Text"});
        HouseBannerOverlay* banner =
            HouseBannerOverlay::open(s, Style::BANNER_HEIGHT, false, nullptr);
        // The strip is switched on explicitly, so the test does not depend on when the banner
        // would show itself.
        banner->sceneObject()->setActive(true);
        checkAll("banner", banner->sceneObject(),
                 {"Strip/Badge/Text", "Strip/Title", "Strip/Text", "Strip/ButtonPlay/Text"});
        s.videoSeconds = 30; // the widest countdown
        HouseVideoOverlay* video = HouseVideoOverlay::open(s, nullptr);
        checkAll("rewarded video", video->sceneObject(),
                 {"Countdown/Text", "Label", "ButtonClose/Text", "Title", "App/Name", "App/Maker",
                  "App/Free/Text"});
        // The three overlays are up together while they are measured and are removed in one go, so
        // none is left over the games screens.
        for (SceneObject* o : {form->sceneObject(), banner->sceneObject(), video->sceneObject()})
            rt().destroy(o);
        frames(1);
    }

    // The games screens with each of their texts where the games client puts it.
    void checkGamesScreens(const std::string& lang) {
        // Set before any screen is shown, because the screens word their own parts, such as the
        // buttons, through it. TearDown takes it away again.
        GamesScreens::setTranslate([](const std::string& tag) { return Idioma::getText(tag); });
        auto tr = [](const std::string& tag) { return Idioma::getText(tag); };
        auto fill = [](std::string p, const std::string& k, const std::string& v) {
            return GamesScreens::fill(p, k, v);
        };
        const std::string date = "2026-12-24 19:30";
        // Four pools of wordings, combined below by index. They need not be equally long, and the
        // order within them matters only for which texts meet on one screen.
        std::vector<std::string> titles, details, subtitles, empties;
        for (const char* theme :
             {"science", "arts", "history", "entertainment", "geography", "sports", "all"}) {
            // Each of the seven themes adds two titles, its name and the "master of" form, and one
            // detail.
            std::string name = tr(std::string("theme_") + theme);
            titles.push_back(name);
            titles.push_back(fill(tr("games_master_of"), "name", name));
            details.push_back(fill(tr("games_master_detail"), "name", name));
        }
        details.push_back(tr("games_no_score"));
        details.push_back(fill(tr("games_your_best"), "n", "10000"));
        // Two placeholders are filled one after the other: the inner call puts in the points, the
        // outer one the date.
        details.push_back(fill(fill(tr("games_points_on"), "n", "10000"), "date", date));
        details.push_back(fill(tr("games_unlocked_on"), "date", date));
        details.push_back(tr("games_new_save_detail"));
        details.push_back("slot - " + fill(tr("games_played"), "time", "12:34:56"));
        titles.push_back(tr("new_save"));
        subtitles.push_back(fill(tr("games_signed_in_as"), "name", tr("player")));
        subtitles.push_back(tr("games_no_score"));
        subtitles.push_back(fill(tr("games_your_best"), "n", "10000"));
        subtitles.push_back(fill(fill(tr("games_unlocked_count"), "n", "7"), "m", "7"));
        for (const char* tag : {"games_no_leaderboards", "games_no_such_leaderboard",
                                "games_no_scores", "games_no_achievements", "games_no_saves"})
            empties.push_back(tr(tag));
        std::vector<std::string> screenTitles = {tr("leaderboard_title"), tr("leaderboard"),
                                                 tr("achievements"), tr("saved_games")};

        // Shows one games screen and returns its root for the lookups. An empty `rowTitle` means a
        // screen without rows, the case in which the `empty` wording is to be seen. `deletable`
        // gives the row a second callback that does nothing but is not null.
        auto screenWith = [&](const std::string& title, const std::string& subtitle,
                              const std::string& rowTitle, const std::string& detail,
                              const std::string& empty, bool deletable = false) {
            GamesScreens::Screen s;
            s.title = title;
            s.subtitle = subtitle;
            s.emptyText = empty;
            if (!rowTitle.empty())
                s.rows.push_back({"Row", rowTitle, detail, [](GamesOverlay&) {},
                                  deletable
                                      ? std::function<void(GamesOverlay&)>([](GamesOverlay&) {})
                                      : nullptr});
            GamesOverlay* ov = GamesScreens::show(s);
            return ov->sceneObject();
        };
        // Returns null for a path that does not exist, and check() passes over null, so these
        // paths have to be kept in step with the names used in the overlay.
        auto textOf = [](SceneObject* root, const std::string& path) {
            SceneObject* o = root->findChild(path);
            return o ? o->getComponent<Text>() : nullptr;
        };
        // Runs to the length of the longest pool, and the shorter ones start over by remainder, so
        // every entry is shown at least once. With 15 titles, 13 details, 4 subtitles, 5 empty
        // texts and 4 screen titles, n is 15; the last pass, i = 14, takes title 14, detail 1,
        // subtitle 2, empty text 4 and screen title 2.
        size_t n = std::max(
            {titles.size(), details.size(), subtitles.size(), empties.size(), screenTitles.size()});
        for (size_t i = 0; i < n; ++i) {
            SceneObject* root =
                screenWith(screenTitles[i % screenTitles.size()], subtitles[i % subtitles.size()],
                           titles[i % titles.size()], details[i % details.size()], "");
            check("games screen: Card/Title", lang, textOf(root, "Card/Title"));
            check("games screen: Card/Subtitle", lang, textOf(root, "Card/Subtitle"));
            check("games screen: Row/Title", lang, textOf(root, "Card/List/Row/Title"));
            check("games screen: Row/Detail", lang, textOf(root, "Card/List/Row/Detail"));
            check("games screen: ButtonClose", lang, textOf(root, "Card/ButtonClose/Text"));
            SceneObject* empty =
                screenWith(screenTitles[0], subtitles[0], "", "", empties[i % empties.size()]);
            check("games screen: Empty", lang, textOf(empty, "Card/List/Empty"));
        }
        // A saved game: the only row with a delete button.
        SceneObject* saves =
            screenWith(tr("saved_games"), subtitles[0], "slot",
                       "slot - " + fill(tr("games_played"), "time", "12:34:56"), "", true);
        check("games screen: Row/Detail", lang, textOf(saves, "Card/List/Row/Detail"));
        check("games screen: ButtonDelete", lang, textOf(saves, "Card/List/Row/ButtonDelete/Text"));
        // Closes the screen still open, if there is one, so the next language starts without it.
        if (GamesOverlay* ov = GamesScreens::current()) ov->close();
        frames(1);
    }
};

// Collects over all languages before it judges, so one failing run shows each misfit with its
// place, language and size.
TEST_F(TextFitTest, EveryTranslatedTextFitsItsPlaceInEveryLanguage) {
    for (const char* lang : LANGUAGES) {
        // Has to come first in the round: the helpers read their wording and load their scenes in
        // the language saved here.
        Idioma::saveIdioma(lang);
        checkScenes(lang);
        checkDialogs(lang);
        checkLanguagePicker(lang);
        checkToasts(lang);
        checkShopAndGift(lang);
        checkReview(lang);
        checkDaily(lang);
        checkHouseAd(lang);
        checkAdOverlays(lang);
        checkGamesScreens(lang);
    }
    std::ostringstream all;
    for (auto& p : problems)
        all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " texts do not fit:" << all.str();
}
} // namespace

namespace {
// The banks' longest questions and answers fit the question card and the answer buttons
// in every language: a translation that runs long is shortened, never drawn cut or tiny.
// Thai lines end only where ICU finds a word boundary, since Thai puts no spaces between
// words.
TEST_F(TextFitTest, TheLongestQuestionsAndAnswersOfEveryBankFit) {
    namespace fs = std::filesystem;
    // The scene is loaded once and its two labels are reused for all banks. Idioma is not
    // switched, as the texts come straight from the files and `lang` only names them in a report.
    rt().loadSceneNow("GameScene");
    frames(2);
    Text* question = rt().find("Canvas/QuestionCard/TextQuestion")->getComponent<Text>();
    // The first button stands for all the answer buttons.
    Text* answer = rt().find("Canvas/buttonAnswer1")->getComponentInChildren<Text>();
    for (const auto& e :
         fs::directory_iterator(fs::path(MARLUNE_SOURCE_DIR) / "content/questions")) {
        if (e.path().extension() != ".tsv") continue;
        // The language code is the file name without its extension, so "th.tsv" gives "th".
        const std::string lang = e.path().stem().string();
        std::vector<std::string> questions, answers;
        std::ifstream in(e.path());
        std::string line;
        // Drops the first line, which is not treated as a question.
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::vector<std::string> f;
            std::stringstream ss(line);
            for (std::string x; std::getline(ss, x, '\t');)
                f.push_back(x);
            // Only rows of exactly eight fields count: field 3 is the question and fields 4 to 7
            // the answers. A row whose last field is empty splits into seven, because getline
            // yields nothing after a final tab, and is left out.
            if (f.size() != 8) continue;
            questions.push_back(f[3]);
            answers.insert(answers.end(), f.begin() + 4, f.end());
        }
        // The widest at the starting size are the ones that can fail: measured among the
        // longest in characters.
        auto widest = [&](std::vector<std::string>& texts, Text* t, size_t n) {
            // Counts UTF-16 units, not bytes. A Cyrillic letter is two bytes in UTF-8 but one unit
            // here, so accented or non-Latin letters do not make a text seem longer than it is.
            auto chars = [](const std::string& x) {
                return icu::UnicodeString::fromUTF8(x).length();
            };
            std::sort(texts.begin(), texts.end(),
                      [&](const auto& x, const auto& y) { return chars(x) > chars(y); });
            // Counting is cheap and laying out is not, so only the 4 * n longest, 60 for n = 15,
            // go on to be measured. The wider margin leaves room for a text with fewer but broader
            // letters.
            texts.resize(std::min(4 * n, texts.size()));
            std::vector<std::pair<int, std::string>> measured;
            // Measured without wrapping, so the width is that of the whole text on one line at the
            // label's starting size.
            for (auto& x : texts)
                measured.push_back({TextLayout(x, t->fontSize, t->bold, false, 0).widest(), x});
            std::sort(measured.begin(), measured.end(), std::greater<>());
            texts.clear();
            // The smaller of the two bounds covers a bank with fewer than n texts. The widest ends
            // up first, which the screenshot below relies on.
            for (size_t i = 0; i < std::min(n, measured.size()); ++i)
                texts.push_back(measured[i].second);
        };
        widest(questions, question, 15);
        widest(answers, answer, 15);
        for (const auto& q : questions) {
            question->text = q;
            check("question", lang, question);
        }
        for (const auto& a : answers) {
            answer->text = a;
            check("answer", lang, answer);
        }
        if (lang != "th") continue;
        // The longest Thai question on screen, for a person to look at.
        question->text = questions.front();
        // The picture is an extra: when no frame can be rendered, the test goes on without it.
        if (auto frame = renderCurrentFrame()) {
            fs::create_directories(fs::path(MARLUNE_BINARY_DIR) / "screenshots");
            Png::save(*frame,
                      (fs::path(MARLUNE_BINARY_DIR) / "screenshots/thai_question.png").string());
        }
        // ICU expects the status to hold no error on entry, and reports through it whether the
        // Thai word rules could be loaded; the assertion below checks that before `words` is used.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> words(
            icu::BreakIterator::createWordInstance(icu::Locale("th"), status));
        ASSERT_TRUE(U_SUCCESS(status));
        for (const auto& q : questions) {
            RectF r = question->sceneObject()->worldRect();
            question->text = q;
            int px = TextRenderer::fittedSize(*question, int(r.w), int(r.h), 1.0f);
            TextLayout layout(q, px, question->bold, true, int(r.w));
            icu::UnicodeString u = icu::UnicodeString::fromUTF8(q);
            // The iterator works on `u` without owning it, so `u` must stay alive and unchanged
            // for as long as boundaries are asked for, here until the end of this round of the
            // loop.
            words->setText(u);
            size_t pos = 0; // bytes of `q` laid out so far
            for (size_t i = 0; i < layout.lines().size(); ++i) {
                while (pos < q.size() && q[pos] == ' ')
                    ++pos; // a space the layout dropped at a break
                std::string shown;
                for (const auto& run : layout.lines()[i].runs)
                    shown += run.utf8;
                // The line's runs, joined again, must match the question byte for byte at `pos`.
                // This shows that the layout lost nothing but spaces at breaks, and keeps `pos` in
                // step with the source; if it slipped, the boundaries tested below would be the
                // wrong ones.
                ASSERT_EQ(q.compare(pos, shown.size(), shown), 0) << q << " / " << shown;
                pos += shown.size();
                // The end of the last line is the end of the text, not a break chosen by the
                // layout.
                if (i + 1 == layout.lines().size()) break;
                // Moves past the spaces at the break, so the boundary is asked for where the next
                // line's first word starts. With two spaces after byte 30, `next` is 32.
                size_t next = pos;
                while (next < q.size() && q[next] == ' ')
                    ++next;
                // ICU counts positions in UTF-16 units while `next` counts bytes. A Thai letter
                // takes three bytes but one unit, so a break after 12 bytes of Thai is asked for
                // at position 4.
                int32_t at = icu::UnicodeString::fromUTF8(q.substr(0, next)).length();
                EXPECT_TRUE(words->isBoundary(at))
                    << "\"" << q << "\" breaks inside a word after \"" << q.substr(0, pos) << "\"";
            }
        }
    }
    // Thai breaks inside a word have already failed through their own expectation; this lists only
    // the texts that were cut or shrunk too far.
    std::ostringstream all;
    for (auto& p : problems)
        all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << problems.size()
                                  << " questions or answers do not fit:" << all.str();
}
} // namespace
