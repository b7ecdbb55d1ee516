/*
 * Plays a text script against the engine with no window or player. run() reads lines until the
 * input ends or a quit is requested and hands each to execute(), which takes the first word as the
 * command and the rest as its argument. Game frames run only through runFrames(), so the scene
 * stands still between commands that don't call it. A failure goes through fail() or malformed(),
 * and the message and flag they leave become run()'s error line and exit code.
 */
#include "frontends/headless/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/text/JsonText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include <cerrno>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace {
// The stored value as JSON (a number, a quoted string) or null when absent.
std::string prefJson(const std::string& key) {
    auto v = Prefs::store().value(key);
    if (!v) return "null";
    if (v->type == PreferencesStore::Type::String) return JsonText::quote(v->text);
    return JsonText::number(v->number, v->type == PreferencesStore::Type::Int);
}

// Writes the object and then its children into one flat array, parents first; the nesting shows
// only in the paths. The flag first is shared by the whole walk, across roots too, so one comma
// falls between two objects.
void dumpObject(const SceneObject* o, std::string& out, bool& first) {
    if (!first) out += ",";
    first = false;
    out += "{\"path\":" + JsonText::quote(o->path()) + ",\"name\":" + JsonText::quote(o->name()) +
           ",\"tag\":" + JsonText::quote(o->tag()) +
           ",\"active\":" + (o->activeInHierarchy() ? "true" : "false") + ",\"components\":[";
    bool firstC = true;
    for (auto& c : o->components()) {
        out += (firstC ? "" : ",") + JsonText::quote(c->typeName());
        firstC = false;
    }
    out += "]";
    if (auto* t = o->getComponent<Text>()) out += ",\"text\":" + JsonText::quote(t->text);
    if (auto* b = o->getComponent<Button>())
        out += std::string(",\"interactable\":") + (b->interactable() ? "true" : "false");
    out += "}";
    for (auto& c : o->children())
        dumpObject(c.get(), out, first);
}

// The object's own text, or the first text below it.
Text* textOf(SceneObject* o) {
    if (auto* t = o->getComponent<Text>()) return t;
    return o->getComponentInChildren<Text>();
}
} // namespace

// Moves the clock before the frame, so code in the frame already sees the new time. A quit request
// ends the run before n frames are up.
void ScriptRunner::runFrames(long n) {
    Runtime& rt = Runtime::instance();
    for (long i = 0; i < n && !rt.quitRequested(); ++i) {
        WallClock::advance(FRAME);
        rt.frame(FRAME);
    }
}

std::string ScriptRunner::dump() const {
    Runtime& rt = Runtime::instance();
    std::string out = "{\"scene\":" + JsonText::quote(rt.sceneName()) + ",\"objects\":[";
    bool first = true;
    for (auto* r : rt.roots())
        dumpObject(r, out, first);
    return out + "]}";
}

bool ScriptRunner::fail(const std::string& why) {
    error_ = why;
    malformed_ = false;
    return false;
}

// fail() clears the flag, so it has to be set after that call.
bool ScriptRunner::malformed(const std::string& why) {
    fail(why);
    malformed_ = true;
    return false;
}

bool ScriptRunner::execute(const std::string& rawLine) {
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') return true;
    line = line.substr(start);
    std::string cmd = line.substr(0, line.find(' '));
    // The argument is everything after the first space, inner spaces included, so click can name
    // an object with spaces in its path.
    std::string arg = line.size() > cmd.size() ? line.substr(cmd.size() + 1) : "";
    Runtime& rt = Runtime::instance();

    if (cmd == "wait") {
        char* end = nullptr;
        // Trailing text, as in 2s, leaves end short of the terminator and is refused. The range
        // test is a negated acceptance because NaN fails both comparisons.
        double s = std::strtod(arg.c_str(), &end);
        // strtod also takes "nan", "inf" and 1e300; a wait is a number of frames.
        if (arg.empty() || *end || !(s >= 0 && s <= MAX_FRAMES * FRAME))
            return malformed("wait: expected seconds from 0 to " +
                             std::to_string(long(MAX_FRAMES * FRAME)) + ", found '" + arg + "'");
        // Part of a frame counts as a whole one: 0.51 s is 30.6 frames and runs 31. The small
        // subtraction keeps a quotient that rounding left just above a whole number from costing
        // an extra frame.
        runFrames(long(std::ceil(s / FRAME - 1e-6)));
    } else if (cmd == "frames") {
        char* end = nullptr;
        // strtol sets errno on overflow but doesn't clear it on success, so an old ERANGE would
        // refuse a good count.
        errno = 0;
        long n = std::strtol(arg.c_str(), &end, 10);
        // Beyond the range of long strtol gives LONG_MAX: a run that never ends.
        if (arg.empty() || *end || errno == ERANGE || n < 0 || n > MAX_FRAMES)
            return malformed("frames: expected a count from 0 to " + std::to_string(MAX_FRAMES) +
                             ", found '" + arg + "'");
        runFrames(n);
    } else if (cmd == "click") {
        SceneObject* o = rt.find(arg);
        if (!o) return fail("click: no active object '" + arg + "' in scene " + rt.sceneName());
        SceneObject* took = UiEvents::tap(o);
        if (!took) return fail("click: nothing clickable at '" + arg + "'");
        runFrames(1);
    } else if (cmd == "key") {
        Key k;
        bool shift = false;
        if (!Input::parse(arg, k, shift))
            return malformed("key: unknown key '" + arg +
                             "' (escape, 1 to 6, enter, space, up, down, left, right, tab, "
                             "shift+tab, k)");
        Input::setShift(shift);
        Input::press(k);
        runFrames(1);
    } else if (cmd == "expect-text") {
        // The target ends at the first space and the rest is the wanted text: Title Hello world
        // looks for Hello world in Title. With no space the wanted text is empty, and only an
        // empty text passes.
        auto sp = arg.find(' ');
        std::string target = arg.substr(0, sp);
        std::string want = sp == std::string::npos ? "" : arg.substr(sp + 1);
        SceneObject* o = rt.find(target);
        if (!o)
            return fail("expect-text: no active object '" + target + "' in scene " +
                        rt.sceneName());
        Text* t = textOf(o);
        if (!t) return fail("expect-text: '" + target + "' has no text");
        if (t->text != want)
            return fail("expect-text: expected '" + want + "' in '" + target + "', found '" +
                        t->text + "'");
        out_ << "ok " << target << "\n";
    } else if (cmd == "shot") {
        if (arg.empty()) return malformed("shot: expected a file name");
        if (!render_ && !frameSource_) return fail("shot: no renderer in this build");
        rt.startPending(); // a scene loaded in the last frame is drawn started
        // Declared out here because frame may point into it until the picture is saved.
        std::optional<Texture> rendered;
        const Texture* frame = nullptr;
        if (frameSource_)
            frame = frameSource_();
        else if ((rendered = render_()))
            frame = &*rendered;
        if (!frame || !Png::save(*frame, arg)) return fail("shot: could not write '" + arg + "'");
        out_ << "shot " << arg << "\n";
    } else if (cmd == "dump") {
        out_ << dump() << "\n";
    } else if (cmd == "set-time") {
        auto t = WallClock::parseIso8601(arg);
        if (!t)
            return malformed("set-time: expected an ISO-8601 time from " +
                             std::to_string(WallClock::FIRST_YEAR) + " to " +
                             std::to_string(WallClock::LAST_YEAR) +
                             " like 2026-12-22T10:00:00Z, found '" + arg + "'");
        WallClock::set(*t);
    } else if (cmd == "pref") {
        if (arg.empty()) return malformed("pref: expected a key");
        out_ << "{\"key\":" << JsonText::quote(arg) << ",\"value\":" << prefJson(arg) << "}\n";
    } else if (cmd == "quit") {
        rt.quit();
        quit_ = true;
    } else {
        return malformed(
            "unknown command '" + cmd +
            "' (wait, frames, click, key, expect-text, shot, dump, set-time, pref, quit)");
    }
    out_.flush();
    return true;
}

int ScriptRunner::run(std::istream& in) {
    std::string line;
    long n = 0;
    // The quit tests come before getline, so a finished script doesn't wait for another line from
    // the program that drives it.
    while (!quit_ && !Runtime::instance().quitRequested() && std::getline(in, line)) {
        // Blank lines and remarks count too, so the number matches the line in the script.
        ++n;
        if (!execute(line)) {
            err_ << "script line " << n << ": " << error_ << std::endl;
            return malformed_ ? 2 : 1;
        }
    }
    // When the input simply ends, the game is asked to quit here; a quit already requested isn't
    // repeated.
    if (!Runtime::instance().quitRequested()) Runtime::instance().quit();
    return 0;
}
