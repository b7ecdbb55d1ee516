/*
 * Runs a drop-down menu that either slides or jumps into place, over a shade that closes it when
 * tapped. MovePanel() is the toggle behind the opener, the rows, the shade and the back key;
 * onFixedStep() then carries a sliding panel to its goal. isOpen tells what the next toggle does:
 * it is true while the menu is closed. refresh() must follow a change of state, as it sets the
 * shade, the modal flag and the drawing of the canvas.
 */
#include "ButtonDropdown.h"
#include "MenuShade.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/dialogs/DialogBackKey.h"
#include "framework/i18n/TextScript.h"
#include "framework/log/Logs.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"
#include <cmath>

namespace {
struct Entry {
    const char* path;
    const char* tag;
    void (*action)();
};
// The order must match fields[] in onCreate(), where the null actions are filled in by index: 4
// gets openAbout() and 5 gets openLanguage().
const Entry ENTRIES[] = {
    {"VerticalLayout/ButtonShare", "share", [] { Util::share(); }},
    {"VerticalLayout/ButtonRate", "rate_now", [] { Util::goToRateThisApp(); }},
    {"VerticalLayout/ButtonSendMail", "send_bug", [] { Util::SendEmail(); }},
    {"VerticalLayout/ButtonMyAPPs", "my_apps", [] { Util::goToMyAPPs(); }},
    {"VerticalLayout/ButtonAbout", "about", nullptr},
    {"VerticalLayout/ButtonLanguage", "choose_language", nullptr},
};

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
} // namespace

Vec2 ButtonDropdown::smoothDamp(Vec2 current, Vec2 target, Vec2& vel, float smooth, float maxSpeed,
                                float dt) {
    // The floor keeps 2 / s finite when smooth is zero or negative.
    float s = std::max(0.0001f, smooth);
    float omega = 2.f / s;
    float x = omega * dt;
    // Close to exp(-x): smooth 4 and dt 1 give x = 0.5 and e = 0.606. Starting at rest from 0
    // towards 100, within the speed limit, out becomes 100 - 150 * 0.606 = 9.1 and vel 25 * 0.606
    // = 15.2.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec2 change = current - target;
    Vec2 original = target;
    float maxChange = maxSpeed * s;
    float len2 = dot(change, change);
    if (len2 > maxChange * maxChange) change = change * (maxChange / std::sqrt(len2));
    target = current - change;
    Vec2 temp = (vel + change * omega) * dt;
    vel = (vel - temp * omega) * e;
    Vec2 out = target + (change + temp) * e;
    // Positive once out lies beyond the real target, as with 101 on the way from 95 to 100; the
    // motion then ends at the target instead of swinging back.
    if (dot(original - current, out - original) > 0) {
        out = original;
        vel = {0, 0};
    }
    return out;
}

void ButtonDropdown::onCreate() {
    SceneObject* o = sceneObject();
    Ref<Button>* fields[] = {&ButtonShare,  &ButtonRate,  &ButtonSendMail,
                             &ButtonMyAPPs, &ButtonAbout, &ButtonLanguage};
    Ref<ButtonDropdown> self(this);
    for (size_t i = 0; i < std::size(ENTRIES); ++i) {
        SceneObject* b = o->findChild(ENTRIES[i].path);
        Button* button = b ? b->getComponent<Button>() : nullptr;
        *fields[i] = button;
        if (!button) continue;
        std::vector<TextScript*> scripts;
        b->getComponentsInChildren<TextScript>(scripts, true);
        if (!scripts.empty()) scripts.front()->setTagName(ENTRIES[i].tag);
        void (*action)() = ENTRIES[i].action;
        if (!action) action = i == 4 ? &ButtonDropdown::openAbout : &ButtonDropdown::openLanguage;
        // The menu is toggled before the action runs; the action is a plain function pointer, so
        // it runs even when the menu component is gone.
        button->addListener([self, action] {
            if (ButtonDropdown* d = self.get()) d->MovePanel();
            action();
        });
    }
    // The open check matters because MovePanel() is a toggle: without it a tap could open a closed
    // menu.
    if (SceneObject* shade = o->findChild("Shade"))
        if (auto* tap = shade->getComponent<MenuShade>())
            tap->onTap = [self] {
                if (ButtonDropdown* d = self.get(); d && d->isMenuOpen()) d->MovePanel();
            };
}

void ButtonDropdown::onEnable() {
    Runtime::instance().clock().setTimeScale(1);
}

void ButtonDropdown::onStart() {
    isOpen = true;
    SceneObject* p = panelDropdown.get();
    float x = p ? p->position.x : 0;
    // local_ counts y upwards from anchorY while the object's position counts downwards; place()
    // converts back with the same subtraction.
    local_ = {x, p ? anchorY - p->position.y : 0};
    downPos = {x, float(downPosY)};
    upPos = {x, float(UpPosY)};
    if (!isMoviment) place({x, float(UpPosY)});
    refresh();
}

Vec2 ButtonDropdown::panelPosition() const {
    return local_;
}

void ButtonDropdown::place(Vec2 pos) {
    local_ = pos;
    if (SceneObject* p = panelDropdown.get()) p->position = {pos.x, anchorY - pos.y};
}

void ButtonDropdown::MovePanel() {
    SceneObject* p = panelDropdown.get();
    // A panel hidden by closeMenu() comes back when the menu opens again.
    if (p && isOpen && !p->activeSelf()) p->setActive(true);
    if (isMoviment) {
        // Puts a sliding panel at the end it is to leave, so the slide covers the full way;
        // onFixedStep() moves it only once iMove() has set move.
        place(isOpen ? upPos : downPos);
        startSequence(iMove(delay));
    } else {
        place(isOpen ? downPos : upPos);
    }
    // Flipped after the placing, which needs the old value, and before refresh(), which needs the
    // new one.
    isOpen = !isOpen;
    refresh();
}

void ButtonDropdown::closeMenu() {
    if (isMoviment) {
        MovePanel();
        return;
    }
    if (SceneObject* p = panelDropdown.get()) p->setActive(false);
    // Closed, so the next MovePanel() opens it again.
    isOpen = true;
    refresh();
}

Sequence ButtonDropdown::iMove(float waitTime) {
    co_await waitSeconds(waitTime);
    move = true;
}

void ButtonDropdown::onFixedStep() {
    if (!move) return;
    SceneObject* p = panelDropdown.get();
    if (!p) return;
    Vec2 target = isOpen ? upPos : downPos;
    // The time step is passed as 1, so smoothTime, velocity and the limit of 500 count in fixed
    // steps, not seconds.
    place(smoothDamp(panelPosition(), target, velocity, smoothTime, 500.f, 1.f));
    refresh();
}

void ButtonDropdown::onUpdate() {
    // The back key closes the open menu before it leaves the scene.
    if (isMenuOpen() && Input::getKeyDown(Key::Escape)) {
        Canvas* mine = getComponent<Canvas>();
        // Only noted here and carried out in onLateUpdate(), so the menu stays open and modal for
        // the other updates of this frame. With another modal on top, the key is left to that one.
        if (mine && DialogBackKey::topModal() == mine) closing_ = true;
    }
}

void ButtonDropdown::onLateUpdate() {
    if (!closing_) return;
    closing_ = false;
    // Checked again, since the menu may have been closed in between and the toggle would reopen
    // it.
    if (isMenuOpen()) MovePanel();
}

void ButtonDropdown::refresh() {
    SceneObject* o = sceneObject();
    if (!o) return;
    bool open = isMenuOpen();
    if (SceneObject* shade = o->findChild("Shade")) shade->setActive(open);
    auto* canvas = getComponent<Canvas>();
    if (!canvas) return;
    canvas->modal = open;
    // A closed panel that has left the screen is not drawn, tapped or listed.
    SceneObject* p = panelDropdown.get();
    bool onScreen = p && p->activeInHierarchy() && p->worldRect().y + p->worldRect().h > 0;
    // A panel sliding shut is no longer modal but still drawn: with y -200 and height 300 its
    // lower edge is at 100; at y -300 the edge is at 0 and drawing stops.
    bool draw = open || onScreen;
    if (canvas->enabled() != draw) canvas->setEnabled(draw);
}

void ButtonDropdown::openAbout() {
    SceneObject* about = Runtime::instance().find("DialogAbout");
    SceneObject* body = about ? about->findChild("Body") : nullptr;
    if (body)
        body->setActive(true);
    else
        Logs::warn("Menu: this scene has no DialogAbout/Body");
}

void ButtonDropdown::openLanguage() {
    if (languagePicker) {
        languagePicker();
        return;
    }
    SceneObject* picker = Runtime::instance().find("DialogChangeLanguage");
    SceneObject* body = picker ? picker->findChild("Body") : nullptr;
    if (body)
        body->setActive(true);
    else
        Logs::warn("Menu: no language picker in this scene");
}

ButtonDropdown* ButtonDropdown::build(Runtime& rt, Button* opener) {
    constexpr float W = 300, ROW = Style::TOUCH_HEIGHT, PAD = 12, X = 540 - 24 - W;
    SceneObject* root = UiKit::overlay(rt, OBJECT_NAME, Style::ORDER_MENU, false);
    SceneObject* shade = UiKit::node(root, "Shade", {0, 0, 540, 960});
    shade->addComponent<Image>()->color = Style::MENU_SHADE;
    shade->addComponent<MenuShade>();
    // Six rows, the five gaps of 4 between them and the padding; a new entry in ENTRIES needs both
    // counts raised.
    const float H = 6 * ROW + 5 * 4 + 2 * PAD;
    Image* panel = UiKit::card(root, "VerticalLayout", {X, 0, W, H}, Style::CARD);
    auto* layout = panel->sceneObject()->addComponent<VerticalLayout>();
    layout->paddingTop = PAD;
    layout->paddingLeft = PAD;
    layout->spacing = 4;
    for (const Entry& e : ENTRIES) {
        // The row is named by the last part of its path and sits under "VerticalLayout", so
        // onCreate() finds it by the full path.
        std::string name = std::string(e.path).substr(std::string("VerticalLayout/").size());
        Button* b =
            UiKit::tagButton(panel->sceneObject(), name, {PAD, 0, W - 2 * PAD, ROW}, Style::ROW,
                             Style::ROW_RADIUS, "", Style::FONT_LABEL, Style::LABEL_DARK);
        Text* t = UiKit::caption(b);
        t->alignment = Text::Align::Left;
        t->sceneObject()->setRect(20, 0, W - 2 * PAD - 40, ROW);
    }
    // Added after the rows, because onCreate() looks them up.
    auto* menu = root->addComponent<ButtonDropdown>();
    menu->panelDropdown = panel->sceneObject();
    menu->isMoviment = true;
    // The sliding panel starts where it rests closed.
    panel->sceneObject()->position.y = menu->anchorY - float(menu->UpPosY);
    if (opener) {
        Ref<ButtonDropdown> m(menu);
        opener->addListener([m] {
            if (ButtonDropdown* d = m.get()) d->MovePanel();
        });
    }
    return menu;
}
