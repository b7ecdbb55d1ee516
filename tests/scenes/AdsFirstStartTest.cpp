// The ads as a player meets them: the real binary from a first start (the consent form,
// then the main scene with its banner on a phone platform, and no form at the second
// start), and the rewarded video stand-in paying its coins. Screenshots of each go to
// the build's screenshots folder.
#include "SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "framework/ads/LevelPlayInit.h"
#include "framework/ads/RewardedAdsButton.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"
#include "frontends/ChildProcess.h"
#include "frontends/headless/ScriptRunner.h"
#include "render/FrameRenderer.h"
#include "services/ads/HouseConsentSdk.h"
#include "services/ads/HouseMediationSdk.h"
#include "services/ads/HouseVideoOverlay.h"
#include <fcntl.h>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;
using frontend_test::Process;
using frontend_test::waitFor;

fs::path shots() {
    fs::path dir = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

bool activeRoot(const std::string& dump, const std::string& name, const std::string& tag) {
    return dump.find("{\"path\":\"" + name + "\",\"name\":\"" + name + "\",\"tag\":\"" + tag +
                     "\",\"active\":true") != std::string::npos;
}

// The game on a script it reads as the test writes it; its answers come back through a
// pipe, so the test can wait for what the ad stand-ins answer from their own thread.
class DrivenGame {
  public:
    DrivenGame(const fs::path& data, const std::vector<std::string>& extraArgs) {
        fifo_ = data / "drive.script";
        mkfifo(fifo_.c_str(), 0600);
        fd_ = ::open(fifo_.c_str(), O_RDWR);
        int fds[2];
        if (pipe(fds) != 0) return;
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        fcntl(fds[1], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> argv = {std::string(MARLUNE_BINARY_DIR) + "/marlune",
                                         "--headless",
                                         "--data-dir",
                                         data.string(),
                                         "--script",
                                         fifo_.string()};
        argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
        process_ = std::make_unique<Process>(argv, std::map<std::string, std::string>{}, fds[1]);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~DrivenGame() {
        send("quit\n");
        if (process_) process_->wait(30);
        if (fd_ >= 0) ::close(fd_);
        if (out_ >= 0) ::close(out_);
    }
    bool started() const { return process_ && process_->started(); }
    void send(const std::string& s) {
        if (fd_ >= 0 && ::write(fd_, s.data(), s.size()) < 0) {
        }
    }
    // Runs a few frames and dumps the scene until `pred` holds for the dump; false when
    // it never does within a generous bound (not a timing check: a stuck game fails
    // instead of hanging).
    bool until(const std::function<bool(const std::string&)>& pred) {
        return waitFor(
            [&] {
                send("frames 6\ndump\n");
                std::string line;
                if (!nextDump(line)) return false;
                last = line;
                return pred(line);
            },
            60);
    }
    // Everything it wrote so far.
    std::string output() {
        read();
        return all_;
    }
    std::string last;

  private:
    void read() {
        char buf[65536];
        ssize_t k;
        while ((k = ::read(out_, buf, sizeof buf)) > 0) {
            all_.append(buf, size_t(k));
            pending_.append(buf, size_t(k));
        }
    }
    bool nextDump(std::string& line) {
        for (int i = 0; i < 400; ++i) {
            read();
            size_t at;
            while ((at = pending_.find('\n')) != std::string::npos) {
                std::string l = pending_.substr(0, at);
                pending_.erase(0, at + 1);
                if (l.rfind("{\"scene\"", 0) == 0) {
                    line = l;
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    fs::path fifo_;
    int fd_ = -1, out_ = -1;
    std::unique_ptr<Process> process_;
    std::string all_, pending_;
};

TEST(AdsFirstStart, TheConsentFormThenTheMainSceneWithItsBannerAndNoFormTheSecondTime) {
    fs::path data = fs::temp_directory_path() / ("marlune-ads-first-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path dir = shots();
    const std::vector<std::string> phone = {"--platform", "AndroidPlayer"};
    {
        DrivenGame game(data, phone);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.until([](const std::string& d) {
            return activeRoot(d, "ConsentCanvas", "ConsentForm");
        })) << game.output();
        EXPECT_NE(game.last.find("\"scene\":\"MainScene\""), std::string::npos);
        EXPECT_FALSE(activeRoot(game.last, "HouseBannerCanvas", "HouseBanner"))
            << "no ad before the answer";
        game.send("shot " + (dir / "consent.png").string() + "\n");
        game.send("click ConsentCanvas/Card/ButtonAccept\n");
        ASSERT_TRUE(game.until([](const std::string& d) {
            return !activeRoot(d, "ConsentCanvas", "ConsentForm") &&
                   activeRoot(d, "HouseBannerCanvas", "HouseBanner");
        })) << game.output();
        // The theme buttons and the sign-in panel stay reachable above the strip.
        game.send("shot " + (dir / "main_banner.png").string() + "\nclick ButtonThemehistory\n");
        ASSERT_TRUE(game.until([](const std::string& d) {
            return d.find("\"scene\":\"GameScene\"") != std::string::npos;
        })) << game.output();
        EXPECT_FALSE(activeRoot(game.last, "HouseBannerCanvas", "HouseBanner"))
            << "the banner never stays over the answers and helps";
    }
    EXPECT_EQ(frontend_test::readFile((data / HouseConsentSdk::FILE_NAME).string()), "accepted\n");
    {
        DrivenGame again(data, phone);
        ASSERT_TRUE(again.started());
        ASSERT_TRUE(again.until([](const std::string& d) {
            return activeRoot(d, "HouseBannerCanvas", "HouseBanner");
        })) << again.output();
        EXPECT_FALSE(activeRoot(again.last, "ConsentCanvas", "ConsentForm"))
            << "answered once, not at every start";
    }
    for (const char* shot : {"consent.png", "main_banner.png"}) {
        auto t = Png::load((dir / shot).string());
        ASSERT_TRUE(t) << shot;
        EXPECT_EQ(t->width, 540);
        EXPECT_EQ(t->height, 960);
    }
    fs::remove_all(data);
}

// ---- The rewarded video on the real stand-in ----------------------------------------

class RewardedVideoTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        AdStandInSettings s;
        s.eventDelayMs = 0;
        s.translate = [](const std::string& tag) { return Idioma::getText(tag); };
        med = std::make_shared<HouseMediationSdk>(s);
        MediationSdk::install(med);
        Logs::isDebug = false;
        // A shop-like test scene: the coin counter and one video item.
        rt().registerScene("VideoShop", [](Runtime& r) {
            SceneObject* canvas = UiKit::screen(r, "Canvas");
            canvas->addComponent<LevelPlayInit>();
            UiKit::coinCounter(canvas, "CoinCounter", {24, 24, 150, 56}, Style::GLASS,
                               Style::LABEL_LIGHT, Style::FONT_LABEL);
            UiKit::text(canvas, "Title", {24, 120, 492, 64}, "Marlune Quiz", 44, Style::LABEL_LIGHT,
                        Text::Align::Center, true);
            std::string label = Idioma::getText("watch_video_coins");
            label.replace(label.find("{n}"), 3, "10");
            Button* b = UiKit::textButton(canvas, "ButtonVideo", {24, 420, 492, 88}, Style::GOLD,
                                          44, label, Style::FONT_ANSWER, Style::LABEL_DARK);
            b->sceneObject()->addComponent<RewardedAdsButton>();
        });
    }
    // The stand-in answers from its thread; the scene acts on it in its next frame.
    void settle() {
        med->drain();
        frames(1);
    }
    Button* videoButton() { return rt().find("Canvas/ButtonVideo")->getComponent<Button>(); }
    std::shared_ptr<HouseMediationSdk> med;
};

TEST_F(RewardedVideoTest, TheVideoCountsDownThenPaysTenCoinsAndClosingEarlyPaysNothing) {
    Idioma::saveIdioma("en");
    CoinsHelper::saveCoins(250);
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    runner.setRenderer([] { return renderCurrentFrame(); });
    const fs::path dir = shots();

    // The mediation start comes first, as on the main scene.
    rt().loadSceneNow("VideoShop");
    settle();
    ASSERT_TRUE(LevelPlayInit::isLevelPlayEnable());
    rt().loadSceneNow("VideoShop");
    EXPECT_FALSE(videoButton()->interactable()) << "off until its video has loaded";
    settle();
    ASSERT_TRUE(videoButton()->interactable());

    ASSERT_TRUE(runner.execute("click Canvas/ButtonVideo")) << runner.lastError();
    EXPECT_FALSE(videoButton()->interactable());
    ASSERT_NE(rt().findWithTag(HouseVideoOverlay::TAG), nullptr);
    ASSERT_TRUE(runner.execute("wait 1.6")) << runner.lastError();
    EXPECT_EQ(rt().find("HouseVideoCanvas/Countdown/Text")->getComponent<Text>()->text,
              "Reward in 4 s");
    ASSERT_TRUE(runner.execute("shot " + (dir / "rewarded_video.png").string()))
        << runner.lastError();
    ASSERT_TRUE(runner.execute("wait 3.5")) << runner.lastError();
    EXPECT_EQ(rt().findWithTag(HouseVideoOverlay::TAG), nullptr);
    settle();
    EXPECT_EQ(CoinsHelper::getCoins(), 260);
    EXPECT_EQ(rt().find("Canvas/CoinCounter/TextCoins")->getComponent<Text>()->text, "260");
    ASSERT_NE(rt().findWithTag(Util::TOAST_TAG), nullptr);
    EXPECT_EQ(
        rt().findWithTag(Util::TOAST_TAG)->findChild("Toast/TextToast")->getComponent<Text>()->text,
        "+ 10");
    settle(); // the next video loads
    EXPECT_TRUE(videoButton()->interactable());
    ASSERT_TRUE(runner.execute("shot " + (dir / "rewarded_paid.png").string()))
        << runner.lastError();

    // Closed early: nothing more is paid and the button stays off.
    ASSERT_TRUE(runner.execute("wait 2")) << runner.lastError();
    ASSERT_TRUE(runner.execute("click Canvas/ButtonVideo")) << runner.lastError();
    ASSERT_TRUE(runner.execute("wait 1")) << runner.lastError();
    ASSERT_TRUE(runner.execute("click HouseVideoCanvas/ButtonClose")) << runner.lastError();
    settle();
    ASSERT_TRUE(runner.execute("wait 6")) << runner.lastError();
    settle();
    EXPECT_EQ(CoinsHelper::getCoins(), 260);
    EXPECT_FALSE(videoButton()->interactable());
    for (const char* shot : {"rewarded_video.png", "rewarded_paid.png"})
        EXPECT_TRUE(Png::load((dir / shot).string())) << shot;
}
} // namespace
