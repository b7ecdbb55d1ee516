#pragma once
#include "engine/image/Texture.h"
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

// Runs a headless script on the virtual clock: one command a line (see README).
// Answers go to `out`, flushed after each command so another program can drive the
// game step by step; a failing command stops the script and says what was expected.
class ScriptRunner {
  public:
    static constexpr double FRAME = 1.0 / 60.0;
    // The most frames one command runs (about 46 hours of game time).
    static constexpr long MAX_FRAMES = 10'000'000;
    using Renderer = std::function<std::optional<Texture>()>;
    // The picture a shot writes, kept by whoever answers until the next call; used
    // instead of the renderer when set, so a frame already in memory is not copied.
    using FrameSource = std::function<const Texture*()>;

    ScriptRunner(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void setRenderer(Renderer r) { render_ = std::move(r); }
    void setFrameSource(FrameSource f) { frameSource_ = std::move(f); }

    // Returns the process exit code: 0 when every command passed, 1 when one found the
    // game other than it expected, 2 when a line is no command it knows.
    int run(std::istream& in);
    // One command; false (with the reason in lastError()) when it failed.
    bool execute(const std::string& line);
    const std::string& lastError() const { return error_; }
    void runFrames(long n);
    std::string dump() const;

  private:
    bool fail(const std::string& why);
    bool malformed(const std::string& why);
    std::ostream& out_;
    std::ostream& err_;
    Renderer render_;
    FrameSource frameSource_;
    std::string error_;
    bool quit_ = false;
    bool malformed_ = false;
};
