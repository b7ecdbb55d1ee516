// The data folder as the real binary uses it: an empty name is refused, and a second
// copy of the game on a folder that one already uses says so and leaves it alone.
#include "engine/app/DataFolderLock.h"
#include "frontends/ChildProcess.h"
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using frontend_test::output;
using frontend_test::Process;
using frontend_test::waitFor;

namespace {
std::string binary() {
    return std::string(MARLUNE_BINARY_DIR) + "/marlune";
}

// Runs the binary to its end; its standard output and error together.
std::string runToEnd(const std::vector<std::string>& args, int& status) {
    std::vector<std::string> argv = {"sh", "-c", "exec \"$0\" \"$@\" 2>&1", binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    return output(argv, {{"MARLUNE_ADS_FILL", "0"}}, &status);
}

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("marlune-data-folder-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // A script the game reads as the test writes it, so the game stays open meanwhile.
    struct HeldScript {
        explicit HeldScript(const fs::path& p) : path(p) {
            mkfifo(p.c_str(), 0600);
            fd =
                ::open(p.c_str(), O_RDWR); // a writer from the start: the game never blocks opening
        }
        ~HeldScript() { close(); }
        void send(const std::string& s) {
            if (fd >= 0 && ::write(fd, s.data(), s.size()) < 0) close();
        }
        void close() {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
        fs::path path;
        int fd = -1;
    };
    // The game on a held script, with its standard output in a pipe.
    std::unique_ptr<Process> startHeld(HeldScript& script, int& outFd) {
        int fds[2];
        if (pipe(fds) != 0) return nullptr;
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        fcntl(fds[1], F_SETFD, FD_CLOEXEC);
        auto p = std::make_unique<Process>(
            std::vector<std::string>{binary(), "--headless", "--data-dir", data.string(),
                                     "--script", script.path.string()},
            std::map<std::string, std::string>{{"MARLUNE_ADS_FILL", "0"}}, fds[1]);
        ::close(fds[1]);
        outFd = fds[0];
        return p;
    }
    static std::string drain(int fd) {
        std::string out;
        char buf[4096];
        ssize_t k;
        while ((k = ::read(fd, buf, sizeof buf)) > 0)
            out.append(buf, size_t(k));
        return out;
    }

    fs::path data;
    static inline int n = 0;
};

// A data folder the game cannot use stops it before any scene opens, naming the folder
// and what to do, and nothing is written anywhere else.
TEST_F(DataFolderTest, AFolderThatIsAFileReadOnlyOrFullStopsTheGameAtOnce) {
    fs::path file = data / "taken";
    std::ofstream(file) << "not a folder";
    int status = -1;
    std::string out =
        runToEnd({"--headless", "--data-dir", file.string(), "--script", "-"}, status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("The data folder '" + file.string() + "' is not a folder"),
              std::string::npos)
        << out;

    // Read-only and full disks: small file systems of their own (needs the right to mount).
    fs::path ro = data / "ro", full = data / "full";
    fs::create_directories(ro);
    fs::create_directories(full);
    int mounted = -1;
    output({"mount", "-t", "tmpfs", "-o", "ro,size=64k", "tmpfs", ro.string()}, {}, &mounted);
    if (mounted != 0) GTEST_SKIP() << "cannot mount a small file system here";
    output({"mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", full.string()}, {}, &mounted);
    struct Unmount {
        std::vector<fs::path> paths;
        ~Unmount() {
            for (auto& p : paths)
                output({"umount", p.string()});
        }
    } unmount{{ro, full}};
    {
        std::ofstream filler(full / "filler", std::ios::binary);
        std::string block(4096, 'x');
        while (filler.write(block.data(), std::streamsize(block.size())))
            ;
    }
    const std::pair<fs::path, const char*> cases[] = {{ro, "cannot be written"}, {full, "is full"}};
    for (const auto& [dir, says] : cases) {
        SCOPED_TRACE(dir.string());
        std::string before = output({"ls", "-A", dir.string()});
        out = runToEnd({"--headless", "--data-dir", dir.string(), "--script", "-"}, status);
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find("The data folder '" + dir.string() + "' " + says), std::string::npos)
            << out;
        EXPECT_EQ(output({"ls", "-A", dir.string()}), before) << "nothing left behind";
    }
}

TEST_F(DataFolderTest, AnEmptyFolderNameIsRefused) {
    bool logAtRoot = fs::exists("/log.txt"), prefsAtRoot = fs::exists("/prefs.db");
    int status = -1;
    std::string out = runToEnd({"--headless", "--data-dir", "", "--script", "-"}, status);
    EXPECT_EQ(status, 2) << out;
    EXPECT_NE(out.find("The data folder name is empty"), std::string::npos) << out;
    EXPECT_EQ(fs::exists("/log.txt"), logAtRoot);
    EXPECT_EQ(fs::exists("/prefs.db"), prefsAtRoot);
}

TEST_F(DataFolderTest, ASecondCopyOnTheSameFolderSaysSoAndExitsWithOne) {
    HeldScript script(data / "first.script");
    int outFd = -1;
    auto first = startHeld(script, outFd);
    ASSERT_TRUE(first && first->started());
    // Once it answers a command it holds the folder.
    script.send("frames 2\npref game_coins\n");
    std::string firstOut;
    ASSERT_TRUE(waitFor(
        [&] {
            firstOut += drain(outFd);
            return firstOut.find("\"game_coins\"") != std::string::npos || first->wait(0) >= 0;
        },
        60));
    ASSERT_NE(firstOut.find("{\"key\":\"game_coins\",\"value\":250}"), std::string::npos)
        << firstOut;

    std::ofstream(data / "second.script") << "frames 2\npref game_coins\nquit\n";
    int status = -1;
    std::string second = runToEnd(
        {"--headless", "--data-dir", data.string(), "--script", (data / "second.script").string()},
        status);
    EXPECT_EQ(status, 1) << second;
    EXPECT_NE(second.find("is already running with the data folder '" + data.string() + "'"),
              std::string::npos)
        << second;
    EXPECT_EQ(second.find("game_coins"), std::string::npos) << "the second copy ran nothing";

    script.send("quit\n");
    EXPECT_EQ(first->wait(60), 0);
    ::close(outFd);
    // With the first copy gone the folder is free again.
    std::string third = runToEnd(
        {"--headless", "--data-dir", data.string(), "--script", (data / "second.script").string()},
        status);
    EXPECT_EQ(status, 0) << third;
    // What the first copy kept: the first-start coins and the day's gift, whose coins
    // still in the air were paid when it quit.
    EXPECT_NE(third.find("{\"key\":\"game_coins\",\"value\":260}"), std::string::npos) << third;
}

// Two copies started together on a fresh folder: exactly one plays, and it keeps its
// settings in the file (no "database is locked" while it set the file up).
TEST_F(DataFolderTest, TwoCopiesStartedTogetherOnAFreshFolder) {
    HeldScript scriptA(data / "a.script"), scriptB(data / "b.script");
    int outA = -1, outB = -1;
    auto a = startHeld(scriptA, outA);
    auto b = startHeld(scriptB, outB);
    ASSERT_TRUE(a && a->started() && b && b->started());
    int statusA = -1, statusB = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            statusA = a->wait(0);
            statusB = b->wait(0);
            return statusA >= 0 || statusB >= 0;
        },
        60));
    for (HeldScript* s : {&scriptA, &scriptB})
        s->send("frames 2\npref game_coins\nquit\n");
    statusA = a->wait(60);
    statusB = b->wait(60);
    EXPECT_EQ(std::min(statusA, statusB), 0);
    EXPECT_EQ(std::max(statusA, statusB), 1);
    std::string winner = drain(statusA == 0 ? outA : outB);
    EXPECT_NE(winner.find("{\"key\":\"game_coins\",\"value\":250}"), std::string::npos) << winner;
    ::close(outA);
    ::close(outB);
    std::string log = frontend_test::readFile((data / "log.txt").string());
    EXPECT_EQ(log.find("locked"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot be written"), std::string::npos) << log;
}
} // namespace

TEST(DataFolderLockTest, OneHolderAtATimeAndAFolderThatCannotHoldTheFile) {
    fs::path dir = fs::temp_directory_path() / ("marlune-lock-" + std::to_string(getpid()));
    fs::create_directories(dir);
    DataFolderLock first, second;
    EXPECT_EQ(first.acquire(dir.string()), DataFolderLock::Result::Held);
    EXPECT_EQ(second.acquire(dir.string()), DataFolderLock::Result::Busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(dir.string()), DataFolderLock::Result::Held);
    EXPECT_EQ(first.acquire((dir / "missing" / "deeper").string()), DataFolderLock::Result::Failed);
    EXPECT_NE(first.error().find("cannot open"), std::string::npos) << first.error();
    fs::remove_all(dir);
}
