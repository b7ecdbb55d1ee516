/*
 * Runs helper programs without holding up the caller. spawn sets up the child's standard streams,
 * starts it, then hands the process id and the pipe's write end to feedAndReap on a detached
 * thread, which writes the text, waits for the exit, reports the status and wakes the loop. onPath
 * keeps no state and can be asked at any time whether a program is there to start.
 */
#include "ProcessLauncher.h"
#include "engine/core/LoopWake.h"
#include "engine/log/Log.h"
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
// Takes over fd and closes it; -1 means there is no text, and text is then not dereferenced.
void feedAndReap(pid_t pid, int fd, std::optional<std::string> text,
                 ProcessLauncher::OnExit onExit) {
    if (fd >= 0) {
        // A child that exits without reading must not kill the game with SIGPIPE.
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        // The mask belongs to this thread alone. With the signal blocked, writing to a closed pipe
        // fails with EPIPE and the loop below ends.
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        const char* p = text->data();
        size_t left = text->size();
        while (left > 0) {
            // A pipe may take only part of the text, so p and left move on by what was written.
            ssize_t n = write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            p += n;
            left -= size_t(n);
        }
        // Closing the write end is the child's end of input; a helper that reads to the end would
        // otherwise wait forever, and so would waitpid.
        close(fd);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit code of 3 is reported as 3, an end by signal 9 as 137. The wake follows the
    // callback, so the loop finds its effects in place.
    if (onExit) onExit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    LoopWake::wake();
}
} // namespace

bool ProcessLauncher::spawn(const std::vector<std::string>& argv,
                            const std::optional<std::string>& stdinText, OnExit onExit) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    // O_CLOEXEC keeps the child from inheriting the write end, which would hide the end of input
    // from it; the dup2 copy on standard input does not carry the flag.
    if (stdinText && pipe2(pipeFds, O_CLOEXEC) != 0) {
        Log::error("Could not make a pipe for " + argv[0] + ": " + std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinText)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The helpers' chatter is not the game's output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its read end, so that a write fails once the child is gone instead of
    // blocking on a full pipe.
    if (stdinText) close(pipeFds[0]);
    if (rc != 0) {
        if (stdinText) close(pipeFds[1]);
        // posix_spawnp returns the error number, so the message uses rc and not errno.
        Log::warning("Could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    try {
        // The thread gets its own copies of the text and callback, since the caller's may be gone
        // before it runs.
        std::thread(feedAndReap, pid, stdinText ? pipeFds[1] : -1, stdinText, onExit).detach();
    } catch (const std::exception&) {
        // Without a thread the child is still running; feed and reap it here.
        feedAndReap(pid, stdinText ? pipeFds[1] : -1, stdinText, onExit);
    }
    return true;
}

bool ProcessLauncher::onPath(const std::string& program) {
    if (program.empty() || program.find('/') != std::string::npos) return false;
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    size_t start = 0;
    // For "/bin::/usr/bin" this tries /bin, skips the empty entry at 5, tries /usr/bin, then stops
    // as start becomes 15, past the size of 14.
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}
