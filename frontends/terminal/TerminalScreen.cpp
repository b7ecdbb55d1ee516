/*
 * Turns the scene's draw order into items a text terminal can show. capture() collects buttons,
 * texts and pictures, merges captions with their values, names unlabelled buttons, sorts the items
 * into reading order and hands out letters; captions must be joined before leftover caption-only
 * pictures are dropped, and letters follow the sorting. On the result, rows() groups the items
 * into lines, press() taps the object behind a letter, and signature() lets a caller tell a
 * changed screen from an unchanged one. The TerminalKeys passed in carries letters from one
 * capture to the next.
 */
#include "frontends/terminal/TerminalScreen.h"
#include "engine/core/Runtime.h"
#include "engine/text/Whitespace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "frontends/terminal/TerminalTexts.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace {
std::string trimmed(const std::string& s) {
    std::string out = Whitespace::trim(s);
    // Line breaks inside a label read as spaces on one terminal line.
    for (char& c : out)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return out;
}

// Decides where capture() starts: the last graphic that takes taps, is at least 30% opaque and
// spans at least 90% of the reference canvas hides what was drawn before it, as a dialog does.
bool coversScreen(Graphic* g) {
    RectF r = g->sceneObject()->worldRect();
    // Clamped one by one, since two negative sides would multiply to a positive area.
    float area = std::max(0.f, r.w) * std::max(0.f, r.h);
    return g->raycastTarget && g->color.a >= 0.3f &&
           area >= 0.9f * Canvas::REFERENCE_WIDTH * Canvas::REFERENCE_HEIGHT;
}

float middle(const TerminalScreen::Item& i) {
    return i.rect.y + i.rect.h / 2;
}

bool visible(Image* img) {
    return img->color.a > 0.05f && (img->type != Image::Type::Filled || img->fillAmount() >= 0.5f);
}

bool sameRect(const RectF& a, const RectF& b) {
    return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1 && std::fabs(a.w - b.w) < 1 &&
           std::fabs(a.h - b.h) < 1;
}

// A small caption right above a larger value of the same group ("Level" over "3/10"),
// or a picture's words just left of it (a theme's name before its score), read as one
// item: label beside value, as a terminal shows it.
void joinCaptions(std::vector<TerminalScreen::Item>& items,
                  const std::map<SceneObject*, int>& sizes,
                  const std::set<SceneObject*>& pictures) {
    constexpr float GAP = 8;
    auto captionOf = [&](size_t c, size_t v) {
        const RectF &a = items[c].rect, &b = items[v].rect;
        if (items[c].object->parent() != items[v].object->parent()) return false;
        // With a picture whose right edge is at 100, the text may start anywhere from 92 (a slight
        // overlap) to 132.
        if (pictures.count(items[c].object.get()))
            return std::fabs(middle(items[c]) - middle(items[v])) <=
                       TerminalScreen::ROW_TOLERANCE &&
                   a.x + a.w <= b.x + GAP && b.x - (a.x + a.w) <= 4 * GAP;
        // The value is known to be in sizes, as the loop below checks it first, so only the
        // caption's lookup can miss.
        auto caption = sizes.find(items[c].object.get());
        auto value = sizes.find(items[v].object.get());
        if (caption == sizes.end() || caption->second >= value->second) return false;
        if (std::fabs(a.y + a.h - b.y) > GAP) return false;
        // At least half the narrower width has to be shared: spans 0 to 40 and 10 to 110 overlap
        // by 30, more than the 20 needed.
        float overlap = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        return overlap >= 0.5f * std::min(a.w, b.w);
    };
    for (size_t v = 0; v < items.size(); ++v) {
        if (!sizes.count(items[v].object.get())) continue;
        for (size_t c = 0; c < items.size(); ++c) {
            if (c == v || items[c].button || !captionOf(c, v)) continue;
            const RectF &a = items[c].rect, &b = items[v].rect;
            items[v].text = items[c].text + " " + items[v].text;
            float top = std::min(a.y, b.y), bottom = std::max(a.y + a.h, b.y + b.h);
            float left = std::min(a.x, b.x), right = std::max(a.x + a.w, b.x + b.w);
            items[v].rect = {left, top, right - left, bottom - top};
            items.erase(items.begin() + long(c));
            // Erasing an earlier item moves the value down one place; without this step the loop
            // would skip the next item.
            if (c < v) --v;
            break;
        }
    }
}

// Finds the nearest live button at or above the object. A disabled one is passed over, so its text
// may end up free-standing or with a button further up.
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

// btn_playAgain becomes Play again: one prefix goes, then each later capital starts a new
// lower-case word, and underscores or dashes turn into spaces.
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

// Starts with no letters held, so a button may get another letter at the next call. Pass a kept
// TerminalKeys for stable ones.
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

    // One item per button (its texts joined) and one per free-standing text or picture.
    std::map<Button*, size_t> buttonItem;
    std::set<SceneObject*> pictures, captionOnly;
    std::map<SceneObject*, int> captions; // free-standing texts and their sizes
    for (size_t i = first; i < order.size(); ++i) {
        Graphic* g = order[i];
        SceneObject* o = g->sceneObject();
        Button* b = buttonOf(o);
        auto* t = dynamic_cast<Text*>(g);
        std::string text = t ? trimmed(t->text) : "";
        if (b) {
            // buttonItem holds indexes, not pointers, because push_back may move the items. They
            // stay right as nothing is erased until this loop is over.
            auto it = buttonItem.find(b);
            if (it == buttonItem.end()) {
                // A button a tap cannot reach (covered, off screen) is not offered.
                RectF r = b->sceneObject()->worldRect();
                // Skipping here also keeps the unreachable button's texts from being listed as
                // free-standing ones.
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
            auto* img = t ? nullptr : dynamic_cast<Image*>(g);
            if (img && img->sprite && visible(img)) {
                TerminalTexts::PictureWords said = TerminalTexts::picture(img->sprite->name);
                if (said.onButton && !said.text.empty()) item.text += " " + said.text;
            }
            continue;
        }
        if (!t) {
            // A picture that means something (a theme, a star) is read as its words; a
            // later one in the same place (a star filling an empty one) stands for both.
            auto* img = dynamic_cast<Image*>(g);
            TerminalTexts::PictureWords said = img && img->sprite && visible(img)
                                                   ? TerminalTexts::picture(img->sprite->name)
                                                   : TerminalTexts::PictureWords{};
            std::string words = trimmed(said.text);
            if (words.empty()) continue;
            RectF r = o->worldRect();
            // The older text is cleared, not erased, because erasing would shift the indexes in
            // buttonItem.
            for (Item& i : screen.items_)
                if (!i.button && pictures.count(i.object.get()) && sameRect(i.rect, r))
                    i.text.clear(); // covered: dropped below

            Item item;
            item.text = words;
            item.rect = r;
            item.color = img->color;
            item.object = o;
            pictures.insert(o);
            if (said.onlyAsCaption) captionOnly.insert(o);
            screen.items_.push_back(item);
            continue;
        }
        if (text.empty() || t->color.a <= 0.05f) continue;
        Item item;
        item.text = text;
        item.rect = o->worldRect();
        item.color = t->color;
        item.object = o;
        captions[o] = t->fontSize;
        screen.items_.push_back(item);
    }
    // Buttons without text stay, since they get a name further down.
    std::erase_if(screen.items_, [](const Item& i) { return !i.button && i.text.empty(); });
    joinCaptions(screen.items_, captions, pictures);
    // Caption-only pictures that met a value were merged into it and are gone by now; those left
    // found none and are dropped.
    std::erase_if(screen.items_, [&](const Item& i) { return captionOnly.count(i.object.get()); });
    for (auto& item : screen.items_) {
        if (!item.button || !item.text.empty()) continue;
        SceneObject* o = item.object.get();
        auto* img = o ? o->getComponent<Image>() : nullptr;
        std::string said = img && img->sprite ? TerminalTexts::picture(img->sprite->name).text : "";
        // First choice is the words known for the picture, then the sprite's name, then the
        // object's name.
        item.text = !said.empty()
                        ? said
                        : TerminalTexts::label(img && img->sprite && !img->sprite->name.empty()
                                                   ? labelFromName(img->sprite->name)
                                                   : labelFromName(o ? o->name() : ""));
    }
    // Reading order: rows top to bottom (middles within ROW_TOLERANCE share a row, so a
    // small picture beside a tall text reads on its line), each row left to right; keys
    // are given out in that order.
    std::stable_sort(screen.items_.begin(), screen.items_.end(),
                     [](const Item& a, const Item& b) { return middle(a) < middle(b); });
    std::vector<Item> ordered;
    for (size_t i = 0; i < screen.items_.size();) {
        size_t j = i + 1;
        // Measured from the row's first item, not from the neighbour, so a staircase of items
        // doesn't chain into one row: with tolerance T, middles at 0, 0.6T and 1.2T give two rows.
        while (j < screen.items_.size() &&
               middle(screen.items_[j]) - middle(screen.items_[i]) <= ROW_TOLERANCE)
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
    Button* focus = FocusManager::focused();
    // Letters of vanished buttons were freed just above, so new buttons can take them in this same
    // capture.
    for (auto& item : screen.items_) {
        if (item.button && item.interactable && item.object)
            item.key = keys.assign(item.object.get());
        item.focused = focus && item.object.get() == focus->sceneObject();
    }
    return screen;
}

// The pointers lead into items_, so the rows are good only while this screen exists and isn't
// changed.
std::vector<std::vector<const TerminalScreen::Item*>> TerminalScreen::rows() const {
    std::vector<std::vector<const Item*>> out;
    float rowTop = 0;
    for (auto& item : items_) {
        // Same grouping as capture(): a row starts at its highest item.
        if (out.empty() || middle(item) - rowTop > ROW_TOLERANCE ||
            item.rect.x < out.back().back()->rect.x) {
            // A step back to the left opens a row too, since capture() sorted each row by x.
            out.emplace_back();
            rowTop = middle(item);
        }
        out.back().push_back(&item);
    }
    return out;
}

// A key of 0 means no letter, so it never matches, not even an item whose key is 0.
const TerminalScreen::Item* TerminalScreen::byKey(char key) const {
    for (auto& item : items_)
        if (item.key && item.key == key) return &item;
    return nullptr;
}

// The object may have gone since the capture; the result is false then, and also when no item has
// the key or nothing takes the tap.
bool TerminalScreen::press(char key) const {
    const Item* item = byKey(key);
    if (!item || !item->object) return false;
    return UiEvents::tap(item->object.get()) != nullptr;
}

// Separators after the text and after the item keep neighbours from running together, so the texts
// ab, c and a, bc give different strings.
std::string TerminalScreen::signature() const {
    std::string s;
    for (auto& item : items_) {
        s += item.text;
        s += '\x1f';
        s += item.key ? item.key : '-';
        s += item.interactable ? 'i' : 'n';
        s += item.focused ? 'f' : '-';
        // Positions are cut to whole units, so a drift from 10.2 to 10.8 doesn't count as a
        // change.
        s += std::to_string(int(item.rect.y)) + ',' + std::to_string(int(item.rect.x));
        s += ',' + std::to_string(item.color.r8()) + ',' + std::to_string(item.color.g8()) + ',' +
             std::to_string(item.color.b8());
        s += '\x1e';
    }
    return s;
}
