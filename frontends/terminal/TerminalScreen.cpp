#include "frontends/terminal/TerminalScreen.h"
#include "engine/core/Runtime.h"
#include "engine/text/Whitespace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "frontends/terminal/TerminalTexts.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>

namespace {
std::string trimmed(const std::string& s) {
    std::string out = Whitespace::trim(s);
    // Line breaks inside a label read as spaces on one terminal line.
    for (char& c : out)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return out;
}

bool coversScreen(Graphic* g) {
    RectF r = g->sceneObject()->worldRect();
    float area = std::max(0.f, r.w) * std::max(0.f, r.h);
    return g->raycastTarget && g->color.a >= 0.3f &&
           area >= 0.9f * Canvas::REFERENCE_WIDTH * Canvas::REFERENCE_HEIGHT;
}

Button* buttonOf(SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}
} // namespace

const std::string& TerminalScreen::keyOrder() {
    static const std::string keys = "abcdefghijklmnopqrstuvwxyz567890";
    return keys;
}

std::string TerminalScreen::labelFromName(const std::string& name) {
    std::string n = name;
    for (const char* prefix : {"Button", "Btn", "button_", "btn_"})
        if (n.size() > std::strlen(prefix) && n.rfind(prefix, 0) == 0) {
            n = n.substr(std::strlen(prefix));
            break;
        }
    std::string out;
    for (size_t i = 0; i < n.size(); ++i) {
        char c = n[i];
        if (c == '_' || c == '-') c = ' ';
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty() && out.back() != ' ')
            out += ' ';
        out += out.empty() ? char(std::toupper(static_cast<unsigned char>(c)))
                           : char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out.empty() ? "Button" : out;
}

TerminalScreen TerminalScreen::capture() {
    TerminalKeys fresh(keyOrder());
    return capture(fresh);
}

TerminalScreen TerminalScreen::capture(TerminalKeys& keys) {
    // A scene loaded at the end of the last frame is shown started, never half set up.
    Runtime::instance().startPending();
    TerminalScreen screen;
    std::vector<Graphic*> order = UiEvents::drawOrder();
    size_t first = 0;
    for (size_t i = 0; i < order.size(); ++i)
        if (coversScreen(order[i])) first = i;

    // One item per button (its texts joined) and one per free-standing text.
    std::map<Button*, size_t> buttonItem;
    for (size_t i = first; i < order.size(); ++i) {
        Graphic* g = order[i];
        SceneObject* o = g->sceneObject();
        Button* b = buttonOf(o);
        auto* t = dynamic_cast<Text*>(g);
        std::string text = t ? trimmed(t->text) : "";
        if (b) {
            auto it = buttonItem.find(b);
            if (it == buttonItem.end()) {
                // A button a tap cannot reach (covered, off screen) is not offered.
                RectF r = b->sceneObject()->worldRect();
                if (UiEvents::handlerAt(r.center()) != b->sceneObject()) continue;
                Item item;
                item.button = true;
                item.interactable = b->interactable();
                item.rect = r;
                Graphic* face = b->targetGraphic.get();
                item.color = face ? face->color : Color::white();
                item.object = b->sceneObject();
                buttonItem[b] = screen.items_.size();
                screen.items_.push_back(item);
                it = buttonItem.find(b);
            }
            Item& item = screen.items_[it->second];
            if (!text.empty() && t->color.a > 0.05f)
                item.text += (item.text.empty() ? "" : " ") + text;
            continue;
        }
        if (text.empty() || t->color.a <= 0.05f) continue;
        Item item;
        item.text = text;
        item.rect = o->worldRect();
        item.color = t->color;
        item.object = o;
        screen.items_.push_back(item);
    }
    for (auto& item : screen.items_) {
        if (!item.button || !item.text.empty()) continue;
        SceneObject* o = item.object.get();
        auto* img = o ? o->getComponent<Image>() : nullptr;
        item.text = TerminalTexts::label(img && img->sprite && !img->sprite->name.empty()
                                             ? labelFromName(img->sprite->name)
                                             : labelFromName(o ? o->name() : ""));
    }
    // Reading order: rows top to bottom (tops within ROW_TOLERANCE share a row), each
    // row left to right; keys are given out in that order.
    std::stable_sort(screen.items_.begin(), screen.items_.end(),
                     [](const Item& a, const Item& b) { return a.rect.y < b.rect.y; });
    std::vector<Item> ordered;
    for (size_t i = 0; i < screen.items_.size();) {
        size_t j = i + 1;
        while (j < screen.items_.size() &&
               screen.items_[j].rect.y - screen.items_[i].rect.y <= ROW_TOLERANCE)
            ++j;
        std::stable_sort(screen.items_.begin() + long(i), screen.items_.begin() + long(j),
                         [](const Item& a, const Item& b) { return a.rect.x < b.rect.x; });
        for (size_t k = i; k < j; ++k)
            ordered.push_back(screen.items_[k]);
        i = j;
    }
    screen.items_ = std::move(ordered);
    // A locked button keeps the letter it holds but is given none, and ignores it.
    keys.forgetGone();
    for (auto& item : screen.items_)
        if (item.button && item.interactable && item.object)
            item.key = keys.assign(item.object.get());
    return screen;
}

std::vector<std::vector<const TerminalScreen::Item*>> TerminalScreen::rows() const {
    std::vector<std::vector<const Item*>> out;
    float rowTop = 0;
    for (auto& item : items_) {
        // Same grouping as capture(): a row starts at its topmost item.
        if (out.empty() || item.rect.y - rowTop > ROW_TOLERANCE ||
            item.rect.x < out.back().back()->rect.x) {
            out.emplace_back();
            rowTop = item.rect.y;
        }
        out.back().push_back(&item);
    }
    return out;
}

const TerminalScreen::Item* TerminalScreen::byKey(char key) const {
    for (auto& item : items_)
        if (item.key && item.key == key) return &item;
    return nullptr;
}

bool TerminalScreen::press(char key) const {
    const Item* item = byKey(key);
    if (!item || !item->object) return false;
    return UiEvents::tap(item->object.get()) != nullptr;
}

std::string TerminalScreen::signature() const {
    std::string s;
    for (auto& item : items_) {
        s += item.text;
        s += '\x1f';
        s += item.key ? item.key : '-';
        s += item.interactable ? 'i' : 'n';
        s += std::to_string(int(item.rect.y)) + ',' + std::to_string(int(item.rect.x));
        s += ',' + std::to_string(item.color.r8()) + ',' + std::to_string(item.color.g8()) + ',' +
             std::to_string(item.color.b8());
        s += '\x1e';
    }
    return s;
}
