#pragma once
// Helpers for the tests that drive a real front end from outside: this test program
// started again as a child that runs one front end on a small test scene, external
// tools (Xvfb, xdotool, tmux) and a result file the child writes to.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace frontend_test {

// The environment variables that turn this program into the front-end child.
constexpr const char* CHILD_MODE = "MARLUNE_FRONTEND_CHILD";
constexpr const char* CHILD_RESULT = "MARLUNE_FRONTEND_RESULT";
// A preferences file for the child, for what a front end remembers between runs.
constexpr const char* CHILD_PREFS = "MARLUNE_FRONTEND_PREFS";
// Set: the child's scene also has the game's camera (portrait aspect, border).
constexpr const char* CHILD_CAMERA = "MARLUNE_FRONTEND_CAMERA";
// The gtest arguments that run only the child's test.
inline std::vector<std::string> childArgs() {
    return {"--gtest_filter=FrontendChild.DISABLED_Run", "--gtest_also_run_disabled_tests"};
}

inline std::string selfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

inline bool onPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream ss(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(ss, dir, ':'))
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    return false;
}

// Polls until pred() holds or the time is up.
inline bool waitFor(const std::function<bool()>& pred, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pred();
}

inline std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A process started with an argument vector (no shell) and extra environment.
class Process {
  public:
    Process() = default;
    Process(const std::vector<std::string>& argv,
            const std::map<std::string, std::string>& env = {}, int stdoutFd = -1) {
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) {
            std::string kv = *e;
            if (!env.count(kv.substr(0, kv.find('=')))) envStrings.push_back(kv);
        }
        for (auto& [k, v] : env)
            envStrings.push_back(k + "=" + v);
        std::vector<char*> a, ev;
        for (auto& s : argv)
            a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        for (auto& s : envStrings)
            ev.push_back(const_cast<char*>(s.c_str()));
        ev.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&fa, stdoutFd, 1);
        if (posix_spawnp(&pid_, a[0], &fa, nullptr, a.data(), ev.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { stop(); }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void signal(int sig) {
        if (pid_ > 0) ::kill(pid_, sig);
    }
    // Waits for the exit; -1 when it did not end in time.
    int wait(double seconds) {
        if (pid_ <= 0) return status_;
        bool done = waitFor(
            [&] {
                int st = 0;
                pid_t r = waitpid(pid_, &st, WNOHANG);
                if (r == pid_) {
                    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                    pid_ = -1;
                    return true;
                }
                return false;
            },
            seconds);
        return done ? status_ : -1;
    }
    // Asks it to end, then insists.
    void stop() {
        if (pid_ <= 0) return;
        signal(SIGTERM);
        if (wait(5) < 0) {
            signal(SIGKILL);
            wait(5);
        }
    }

  private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// Runs a tool to completion and returns its standard output ("" when it failed).
// Reads until the tool exits, not until end of file: a server it starts (tmux) may
// keep the pipe open.
inline std::string output(const std::vector<std::string>& argv,
                          const std::map<std::string, std::string>& env = {},
                          int* status = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC); // the tool gets it as its stdout only
    std::string out;
    int st = -1;
    {
        Process p(argv, env, fds[1]);
        close(fds[1]);
        auto drain = [&] {
            char buf[4096];
            ssize_t n;
            while ((n = read(fds[0], buf, sizeof buf)) > 0)
                out.append(buf, size_t(n));
        };
        if (p.started()) {
            waitFor(
                [&] {
                    drain();
                    return (st = p.wait(0)) >= 0;
                },
                30);
            drain();
        }
        close(fds[0]);
    }
    if (status) *status = st;
    return out;
}

// A private X server: Xvfb picks a free display and tells us its number.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const std::string& screen = "720x1000x24") {
        int fds[2];
        if (pipe(fds) != 0) return;
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        server_ = std::make_unique<Process>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     screen, "-nolisten", "tcp"});
        close(fds[1]);
        std::string num;
        char c;
        // The number arrives once the server accepts connections.
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            num += c;
        close(fds[0]);
        if (!num.empty()) display_ = ":" + num;
    }
    ~VirtualDisplay() {
        if (server_) server_->stop();
    }
    const std::string& name() const { return display_; }
    bool ok() const { return !display_.empty(); }

  private:
    std::unique_ptr<Process> server_;
    std::string display_;
};

} // namespace frontend_test
