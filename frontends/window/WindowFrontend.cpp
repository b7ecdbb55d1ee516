// The window front end: the software-rendered frame in a resizable portrait window.
#include "engine/app/Application.h"
#include "engine/app/Clipboard.h"
#include "engine/app/FrameLayout.h"
#include "engine/app/Screen.h"
#include "engine/core/LoopWake.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEvents.h"
#include "frontends/EventLoop.h"
#include "frontends/Frontends.h"
#include "frontends/audio/MixerAudioPlayer.h"
#include "render/FrameRenderer.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool keyOf(SDL_Keycode k, Key& out) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        out = Key::Escape;
        return true;
    case SDLK_1:
    case SDLK_KP_1:
        out = Key::Digit1;
        return true;
    case SDLK_2:
    case SDLK_KP_2:
        out = Key::Digit2;
        return true;
    case SDLK_3:
    case SDLK_KP_3:
        out = Key::Digit3;
        return true;
    case SDLK_4:
    case SDLK_KP_4:
        out = Key::Digit4;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        out = Key::Enter;
        return true;
    case SDLK_SPACE:
        out = Key::Space;
        return true;
    case SDLK_UP:
        out = Key::Up;
        return true;
    case SDLK_DOWN:
        out = Key::Down;
        return true;
    case SDLK_LEFT:
        out = Key::Left;
        return true;
    case SDLK_RIGHT:
        out = Key::Right;
        return true;
    case SDLK_k:
        out = Key::K;
        return true;
    case SDLK_5:
    case SDLK_KP_5:
        out = Key::Digit5;
        return true;
    case SDLK_6:
    case SDLK_KP_6:
        out = Key::Digit6;
        return true;
    case SDLK_TAB:
        out = Key::Tab;
        return true;
    default:
        return false;
    }
}

// Where the window was when the player last closed it, in the preferences store.
constexpr const char* KEY_X = "window_x";
constexpr const char* KEY_Y = "window_y";
constexpr const char* KEY_W = "window_w";
constexpr const char* KEY_H = "window_h";
constexpr int MIN_W = 180, MIN_H = 320;

// The window's first place: where the player left it when that still fits a display,
// otherwise the reference size (smaller on short displays), centred.
SDL_Rect initialPlace() {
    SDL_Rect r{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED),
               int(Canvas::REFERENCE_WIDTH), int(Canvas::REFERENCE_HEIGHT)};
    SDL_Rect usable;
    bool haveUsable = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0;
    if (haveUsable && usable.h < r.h) {
        float k = usable.h * 0.95f / r.h;
        r.w = int(r.w * k);
        r.h = int(r.h * k);
    }
    if (!Prefs::hasKey(KEY_W)) return r;
    SDL_Rect saved{Prefs::getInt(KEY_X), Prefs::getInt(KEY_Y), Prefs::getInt(KEY_W),
                   Prefs::getInt(KEY_H)};
    if (saved.w < MIN_W || saved.h < MIN_H) return r;
    if (haveUsable && (saved.w > usable.w || saved.h > usable.h)) return r;
    r.w = saved.w;
    r.h = saved.h;
    // A place on a display that is no longer there centres the window instead.
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect b;
        SDL_Point corner{saved.x, saved.y};
        if (SDL_GetDisplayBounds(d, &b) == 0 && SDL_PointInRect(&corner, &b)) {
            r.x = saved.x;
            r.y = saved.y;
            break;
        }
    }
    return r;
}

class Window {
  public:
    bool open() {
        // A software frame gains nothing from an accelerated window surface, which
        // costs start-up time and memory.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The game holds the screen saver off only while a question runs (Util::screenOn).
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::error(std::string("Cannot start the window: ") + SDL_GetError());
            return false;
        }
        SDL_Rect place = initialPlace();
        window_ = SDL_CreateWindow(Application::productName().c_str(), place.x, place.y, place.w,
                                   place.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::error(std::string("Cannot open the window: ") + SDL_GetError());
            return false;
        }
        // The frame is rendered at the window surface's size, which on a high-density
        // display is its pixel size, not its size in points: text stays sharp.
        int pw, ph;
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
        Screen::setSize(pw, ph);
        SDL_SetWindowMinimumSize(window_, MIN_W, MIN_H);
        setIcon();
        return true;
    }

    // The application icon in the title bar and the task switcher; none is no error.
    void setIcon() {
        auto sprite = Resources::sprite("ic_launcher");
        if (!sprite) return;
        SDL_RWops* rw = SDL_RWFromFile(sprite->path.c_str(), "rb");
        SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, 64, 64) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!icon) return;
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }

    // Remembers where the window is, unless it is full screen (the size to come back to
    // is the windowed one).
    void rememberPlace() {
        if (!window_ || fullscreen_) return;
        int x, y, w, h;
        SDL_GetWindowPosition(window_, &x, &y);
        SDL_GetWindowSize(window_, &w, &h);
        Prefs::setInt(KEY_X, x);
        Prefs::setInt(KEY_Y, y);
        Prefs::setInt(KEY_W, w);
        Prefs::setInt(KEY_H, h);
    }

    void toggleFullscreen() {
        if (!fullscreen_) rememberPlace();
        Uint32 flag = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_SetWindowFullscreen(window_, flag) != 0) {
            Log::warning(std::string("Cannot change full screen: ") + SDL_GetError());
            return;
        }
        fullscreen_ = !fullscreen_;
        dirty_ = true;
    }

    ~Window() {
        rememberPlace();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last subsystem out also releases what SDL set up for all (D-Bus).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    void handle(const SDL_Event& e) {
        Runtime& rt = Runtime::instance();
        switch (e.type) {
        case SDL_QUIT:
            rt.quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_EXPOSED)
                dirty_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int pw, ph;
                SDL_GetWindowSizeInPixels(window_, &pw, &ph);
                Screen::setSize(pw, ph);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                UiEvents::pointerMove(toCanvas(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                UiEvents::pointerDown(toCanvas(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                UiEvents::pointerUp(toCanvas(e.button.x, e.button.y));
            break;
        // Touch positions are fractions of the window; mouse events synthesised from
        // touches are skipped above so a tap counts once.
        case SDL_FINGERDOWN:
            UiEvents::pointerDown(fingerToCanvas(e.tfinger));
            break;
        case SDL_FINGERMOTION:
            UiEvents::pointerMove(fingerToCanvas(e.tfinger));
            break;
        case SDL_FINGERUP:
            UiEvents::pointerUp(fingerToCanvas(e.tfinger));
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode sym = e.key.keysym.sym;
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (!e.key.repeat &&
                (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))) {
                toggleFullscreen();
                break;
            }
            Key k;
            if (!e.key.repeat && keyOf(sym, k)) {
                if (k == Key::Tab) Input::setShift((e.key.keysym.mod & KMOD_SHIFT) != 0);
                Input::press(k);
            }
            break;
        }
        default:
            break;
        }
    }

    // Draws what changed and pushes only those rectangles to the screen; whether
    // anything was pushed.
    bool present() {
        SDL_Surface* screen = SDL_GetWindowSurface(window_);
        if (!screen) {
            Log::error(std::string("No window surface: ") + SDL_GetError());
            return false;
        }
        Runtime::instance().startPending(); // a scene loaded in the last frame is drawn started
        // The cameras decide where the frame sits and what paints the border around it.
        FrameLayout box = FrameLayout::of(screen->w, screen->h);
        std::string place = signature(box);
        FrameRenderer& r = FrameRenderer::shared();
        SDL_Surface* frame = r.render(box.scale);
        bool moved = dirty_ || screen->w != lastW_ || screen->h != lastH_ || place != lastPlace_;
        if (!frame || (!r.lastRedrew() && !moved)) return false;
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE); // opaque: the fast copy
        if (moved) {
            for (const FrameLayout::Fill& f : box.fills) {
                SDL_Rect rc{f.x, f.y, f.w, f.h};
                SDL_FillRect(screen, &rc,
                             SDL_MapRGB(screen->format, f.color.r8(), f.color.g8(), f.color.b8()));
            }
            SDL_Rect dst{box.x, box.y, frame->w, frame->h};
            SDL_BlitSurface(frame, nullptr, screen, &dst);
            SDL_UpdateWindowSurface(window_);
        } else {
            pushed_.clear();
            for (const SDL_Rect& d : r.lastDirty()) {
                SDL_Rect src = d, dst{box.x + d.x, box.y + d.y, d.w, d.h};
                SDL_BlitSurface(frame, &src, screen, &dst);
                pushed_.push_back(dst);
            }
            SDL_UpdateWindowSurfaceRects(window_, pushed_.data(), int(pushed_.size()));
        }
        lastW_ = screen->w;
        lastH_ = screen->h;
        lastPlace_ = place;
        dirty_ = false;
        return true;
    }

  private:
    static std::string signature(const FrameLayout& b) {
        std::string s = std::to_string(b.x) + "," + std::to_string(b.y) + "," +
                        std::to_string(b.w) + "," + std::to_string(b.h);
        for (auto& f : b.fills)
            s += ";" + std::to_string(f.x) + "," + std::to_string(f.y) + "," + std::to_string(f.w) +
                 "," + std::to_string(f.h) + "#" + std::to_string(f.color.r8()) + "." +
                 std::to_string(f.color.g8()) + "." + std::to_string(f.color.b8());
        return s;
    }
    Vec2 toCanvas(int x, int y) {
        // Window coordinates are in points; the surface may have more pixels (HiDPI).
        int ww, wh;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        float kx = s && ww > 0 ? float(s->w) / ww : 1, ky = s && wh > 0 ? float(s->h) / wh : 1;
        int pw = s ? s->w : ww, ph = s ? s->h : wh;
        Input::setPointer({x * kx, y * ky}, ph);
        return FrameLayout::of(pw, ph).toCanvas(x * kx, y * ky);
    }
    Vec2 fingerToCanvas(const SDL_TouchFingerEvent& f) {
        int ww, wh;
        SDL_GetWindowSize(window_, &ww, &wh);
        return toCanvas(int(f.x * ww), int(f.y * wh));
    }

    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    bool dirty_ = true;
    std::vector<SDL_Rect> pushed_;
    int lastW_ = 0, lastH_ = 0;
    std::string lastPlace_;
};
} // namespace

int runWindow(const FrontendOptions& o) {
    Runtime& rt = Runtime::instance();
    Window win;
    if (!win.open()) return 2;
    Clipboard::setHandler(
        [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    installSceneCapture();
    // Shots and shared pictures are drawn when asked for (SceneCapture): no frame is
    // copied aside as it is drawn.
    FrameRenderer::shared().setCaptureFrames(false);
    if (!rt.loadSceneNow(o.firstScene)) return 2;
    MixerAudioPlayer::open();
    // Another thread's news for the game wakes the loop through the event queue.
    static Uint32 wakeEvent = SDL_RegisterEvents(1);
    LoopWake::install([] {
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    });
    const double freq = double(SDL_GetPerformanceFrequency());
    EventLoop loop({
        [freq] { return double(SDL_GetPerformanceCounter()) / freq; },
        [](double seconds) {
            if (!std::isfinite(seconds)) {
                SDL_WaitEvent(nullptr);
                return;
            }
            SDL_WaitEventTimeout(nullptr, int(std::clamp(std::ceil(seconds * 1000), 1.0, 1e9)));
        },
        [&win] {
            bool any = false;
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                win.handle(e);
                any = true;
            }
            return any;
        },
        [&win] { return win.present(); },
    });
    loop.run();
    LoopWake::install(nullptr);
    rt.shutdown();
    MixerAudioPlayer::close();
    Clipboard::setHandler(nullptr);
    return 0;
}
