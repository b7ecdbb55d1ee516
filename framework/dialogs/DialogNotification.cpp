// Sections: creation and showing; the dialog; the two requests; images; stored state;
// the layout.
#include "DialogNotification.h"
#include "DialogFrame.h"
#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/image/Texture.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/text/Whitespace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "engine/web/WebRequest.h"
#include "framework/config/GameConfig.h"
#include "framework/crypto/Base64.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/os/UrlPolicy.h"
#include "framework/platform/Platform.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"
#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {
std::string trim(const std::string& s) {
    return Whitespace::trim(s);
}

// Goes on after each inserted text, so a replacement that itself contains `from` is not replaced
// again. With "1.2.3", "." and "" the result is "123".
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
    return s;
}

// Keeps empty pieces and yields at least one: "a;;b" split at ";" gives "a", "" and "b", and an
// empty text gives one empty piece. getIdNotificationSaved() relies on that when it reads element
// 0. The separator must not be empty, or the search would stay at the same place.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t pos = s.find(sep); pos != std::string::npos; pos = s.find(sep, start)) {
        out.push_back(s.substr(start, pos - start));
        start = pos + sep.size();
    }
    out.push_back(s.substr(start));
    return out;
}

// A decimal integer of the given width; nothing when the text is not one.
template <typename T> std::optional<T> parseNumber(const std::string& s) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed and the value must fit T: "7x" and " 7" give nothing, and
    // neither does "40000" for int16_t.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<std::string> checkedAddress(const std::string& key) {
    auto v = GameConfig::find(key);
    // A missing or blank setting switches the requests off silently; only a filled-in address that
    // is refused gets a log line.
    if (!v || trim(*v).empty()) return std::nullopt;
    std::string url = trim(*v);
    if (UrlPolicy::isAllowed(url, {"http", "https"})) return url;
    Logs::warn("Settings: " + key + " is not an http or https address; no notices are fetched");
    return std::nullopt;
}

// PNG: signature, then the IHDR chunk with width and height as 32-bit big-endian.
bool pngSize(const std::vector<uint8_t>& b, uint32_t& w, uint32_t& h) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Width and height end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each. Checking the size here lets be32() index without tests of its own.
    if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return false;
    auto be32 = [&](size_t o) {
        return uint32_t(b[o]) << 24 | uint32_t(b[o + 1]) << 16 | uint32_t(b[o + 2]) << 8 | b[o + 3];
    };
    w = be32(16);
    h = be32(20);
    return true;
}

// True means refuse. A side of exactly 2048 passes. The 64-bit parameters take the unsigned 32-bit
// sizes of a PNG header without turning large ones negative.
bool tooLarge(int64_t w, int64_t h, const std::string& what) {
    if (w <= DialogNotification::MAX_IMAGE_SIDE && h <= DialogNotification::MAX_IMAGE_SIDE)
        return false;
    Logs::warn("Notice image refused: " + what + " is " + std::to_string(w) + " x " +
               std::to_string(h) + ", more than " +
               std::to_string(DialogNotification::MAX_IMAGE_SIDE) + " x " +
               std::to_string(DialogNotification::MAX_IMAGE_SIDE));
    return true;
}

// The first text on or under the button.
Text* captionOf(Button* b) {
    if (!b) return nullptr;
    if (Text* t = b->sceneObject()->getComponent<Text>()) return t;
    return b->sceneObject()->getComponentInChildren<Text>(true);
}

// A missing root, child or component all give null, and create() skips what it did not find. A
// name changed in build() alone therefore leaves that part quietly unfilled.
template <typename T> T* at(SceneObject* root, const std::string& path) {
    SceneObject* o = root ? root->findChild(path) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}
} // namespace

// ---- Creation and showing -----------------------------------------------------------

void DialogNotification::onCreate() {
    // Both values are midnights in ticks, so the difference is a whole number of days: 0 on the
    // day saveTicks() was called, 1 on the next. With no day stored getTicks() gives 0 and the
    // count is far above 1.
    int64_t today = todayTicks();
    int64_t days = (today - getTicks()) / TICKS_PER_DAY;
    // The flag is static and outlives the scene, so it has to be cleared before showDialog() tests
    // it.
    shaMostrat = false;
    if (isFirstOpenApp())
        saveFirstOpenApp(false);
    else if (days >= 1)
        showDialog();
    // Comes after showDialog(), which works on the record of an earlier start; the reply then
    // replaces that record.
    run(downloadNotifications());
}

void DialogNotification::onEnable() {
    // The list is taken over and emptied before anything starts, so a later enable does not start
    // a sequence twice and an addition to deferred_ cannot disturb the loop.
    std::vector<Sequence> waiting = std::move(deferred_);
    deferred_.clear();
    for (Sequence& s : waiting)
        startSequence(std::move(s));
}

void DialogNotification::run(Sequence s) {
    if (isActiveAndEnabled())
        startSequence(std::move(s));
    else
        deferred_.push_back(std::move(s));
}

void DialogNotification::showDialog() {
    if (shaMostrat) return;
    try {
        std::vector<std::string> f = getSplitInformation();
        if (f.size() < 6) return;
        std::string id = trim(f[0]);
        auto type = parseNumber<int16_t>(trim(f[1]));
        if (!type) throw std::invalid_argument("notice type '" + f[1] + "' is not a number");
        std::string package = trim(f[2]), message = trim(f[3]), image = trim(f[5]);
        std::string url;
        if (*type == PUBLICITY_MESSAGE_LINK) {
            // With "Big sale#Play now: ADDRESS" the url becomes "ADDRESS". create() later cuts the
            // same text into "Big sale", "Play now" and "ADDRESS" and uses the first two as title
            // and message.
            auto colon = f[3].find(": ");
            if (colon != std::string::npos) url = f[3].substr(colon + 2);
        }
        // Types above 7 are let through and get the default buttons in create(). The player's
        // refusal is looked up by id and package, so a new id for the same game is shown again.
        if (*type <= 0 || isDontShowMore(id, package) || Util::isAppIsntalled(package)) return;
        create(*type, message, package, id, image, url);
    } catch (const std::exception& e) {
        // A bad type number or a link notice with too few pieces ends up here. shaMostrat is still
        // false then, so the rate prompt can appear.
        Logs::exception(e, this);
    }
}

// ---- The dialog ---------------------------------------------------------------------

void DialogNotification::create(int32_t type, const std::string& missatge,
                                const std::string& package, const std::string& messageId,
                                const std::string& image, const std::string& url) {
    SceneObject* body = sceneObject()->findChild("Body");
    if (!body) return;
    std::string title, message = missatge;
    if (type == PUBLICITY_MESSAGE_FIX) {
        title = Idioma::getText("new_free_game");
        message = replaceAll(Idioma::getText("msg_publicitat"), Util::APP_NAME_TAG, missatge);
    } else if (type == PUBLICITY_MESSAGE_LINK) {
        std::vector<std::string> pieces = split(replaceAll(missatge, ": ", "#"), "#");
        // Checked before anything is shown, so a broken notice blocks no other dialog.
        if (pieces.size() < 2)
            throw std::invalid_argument("type-7 notice without a '#' between title and text");
        title = pieces[0];
        message = pieces[1];
    }
    shaMostrat = true;

    const std::string v = "ImageBackground/PanelVertical/";
    SceneObject* strip = body->findChild(v + "PanelSubtitle");
    Image* picture = at<Image>(body, v + "PanelSubtitle/ImageTitleMessage");
    Text* textTitle = at<Text>(body, v + "PanelSubtitle/TextTitleMessage");
    Text* textMessage = at<Text>(body, v + "TextMessage");
    Text* header = at<Text>(body, v + "TextHeader");
    Button* primary = at<Button>(body, "ImageBackground/Buttons2/Button2");
    Button* second = at<Button>(body, "ImageBackground/Buttons2/Button1");
    Button* decline = at<Button>(body, "ImageBackground/Buttons2/Button0");
    if (picture) picture->sceneObject()->setActive(false);
    if (strip) strip->setActive(false);

    bool promotion =
        type == PUBLICITY || type == PUBLICITY_MESSAGE_FIX || type == PUBLICITY_MESSAGE_LINK;
    if (promotion) {
        // A missing or refused image does not hold the notice back: the strip opens without its
        // picture while the image is requested again.
        if (auto sprite = Base64ToSprite(image); sprite && picture) {
            picture->sprite = sprite;
            picture->sceneObject()->setActive(true);
        } else {
            run(downloadImage(getSplitInformation())); // there at a later start
        }
        if (strip) strip->setActive(true);
    }
    if (header) {
        // Our own heading where the notice has no title strip.
        bool update = type == CRITICAL_UPDATE || type == UPDATE;
        header->text = Idioma::getText(update ? "update_title" : "notice_title");
        header->sceneObject()->setActive(!promotion);
    }
    if (textTitle) {
        // No title: the strip is just the picture.
        textTitle->text = title;
        textTitle->sceneObject()->setActive(!title.empty());
        if (strip) strip->size.y = title.empty() ? 128 : 176;
    }
    if (textMessage) {
        textMessage->text = message;
        // The message takes what the heading or the strip leave of the column.
        SceneObject* m = textMessage->sceneObject();
        if (SceneObject* column = m->parent()) {
            // Each visible sibling costs its height plus the 12 of layout spacing set in build().
            // With a heading of 44 the message gets 340 - 56 = 284, with a titled strip 340 - 188
            // = 152. Heading and strip must have their final size and visibility by now.
            float used = 0;
            for (auto& c : column->children())
                if (c.get() != m && c->activeSelf()) used += c->size.y + 12;
            m->size.y = std::max(80.f, column->size.y - used);
        }
    }

    // A null tag hides the button. Types without a branch below, such as UPDATE, MESSAGE and
    // PUBLICITY_MESSAGE_LINK, keep OK and close.
    const char* tags[3] = {BOTO_OK, BOTO_CANCELAR, nullptr}; // primary, second, decline
    if (type == CRITICAL_UPDATE)
        tags[0] = BOTO_DESCARGAR, tags[1] = nullptr;
    else if (type == PUBLICITY || type == PUBLICITY_MESSAGE_FIX)
        tags[0] = BOTO_DESCARGAR, tags[1] = BOTO_DESPRES, tags[2] = BOTO_NO_GRACIES;
    else if (type == INTERNAL_MESSAGE)
        tags[1] = nullptr;
    Button* buttons[3] = {primary, second, decline};
    for (int i = 0; i < 3; ++i) {
        if (!buttons[i]) continue;
        buttons[i]->sceneObject()->setActive(tags[i] != nullptr);
        if (Text* c = captionOf(buttons[i]); c && tags[i]) c->text = Idioma::getText(tags[i]);
    }
    // The buttons shown sit together at the bottom of their area, the primary one first.
    constexpr float SPACING = 12;
    // Starting at minus one gap makes n buttons count n - 1 gaps. Three fill the area of 3 * BH +
    // 24 exactly and start at 0; a single one starts at 2 * BH + 24.
    float used = -SPACING;
    for (int i = 0; i < 3; ++i)
        if (buttons[i] && tags[i]) used += buttons[i]->sceneObject()->size.y + SPACING;
    float y = 0;
    if (SceneObject* area = body->findChild("ImageBackground/Buttons2")) y = area->size.y - used;
    for (int i = 0; i < 3; ++i)
        if (buttons[i] && tags[i]) {
            buttons[i]->sceneObject()->position.y = y;
            y += buttons[i]->sceneObject()->size.y + SPACING;
        }
    // The listeners outlive this call, so they keep a Ref and test it at the tap instead of
    // holding a bare pointer to an object that may be gone.
    Ref<SceneObject> bodyRef(body);
    auto close = [bodyRef] {
        if (SceneObject* b = bodyRef.get()) b->setActive(false);
    };
    if (primary) {
        // Listeners of an earlier create() would otherwise run too, with the old notice's id and
        // package.
        primary->removeAllListeners();
        Ref<Button> self(primary);
        // Capturing by copy matters: the strings are reference parameters whose originals end with
        // showDialog().
        primary->addListener([=] {
            Text* c = self ? captionOf(self.get()) : nullptr;
            // What the tap does follows from the caption, compared with the current translation,
            // so changing the text of the button changes its action.
            if (c && c->text == Idioma::getText(BOTO_DESCARGAR)) {
                // A critical update is not marked as answered, so it can come back at the next
                // start; the two promotions stay away under this id and package.
                if (type == PUBLICITY || type == PUBLICITY_MESSAGE_FIX)
                    dontShowMore(messageId, package);
                Util::goToRateApp(package); // opens nothing for a text that is no package id
            }
            if (type == PUBLICITY_MESSAGE_LINK) Util::goToURL(url); // http, https, mailto only
            close();
        });
    }
    if (second) {
        second->removeAllListeners();
        Ref<DialogNotification> me(this);
        second->addListener([=] {
            // Stores today as the resting day, so onCreate() shows no notice again before the next
            // local day, unless a different notice arrives and resets it.
            if (DialogNotification* d = me.get()) d->saveTicks();
            close();
        });
    }
    if (decline) {
        decline->removeAllListeners();
        Ref<Button> self(decline);
        decline->addListener([=] {
            Text* c = self ? captionOf(self.get()) : nullptr;
            if (c && c->text == Idioma::getText(BOTO_NO_GRACIES)) dontShowMore(messageId, package);
            close();
        });
    }
    body->setActive(true);
}

// ---- The two requests ---------------------------------------------------------------

std::string DialogNotification::escapeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a UTF-8 "é" becomes "%C3%A9" and a space "%20". The unsigned type
    // keeps c >> 4 within 0 to 15; a negative char would index outside the table.
    for (unsigned char c : value) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string DialogNotification::platformName() {
    if (Platform::isAndroid()) return "Android";
    if (Platform::isIPhone()) return "iOS";
    return Application::platform() == RuntimePlatform::WindowsEditor ? "Windows" : "Linux";
}

std::string DialogNotification::requestUrl(const std::string& base) const {
    // The dots go, so "1.4.2" is sent as "142".
    std::string version =
        replaceAll(appVersion.empty() ? Application::version() : appVersion, ".", "");
    std::string lang = escapeQueryValue(Idioma::getIdioma());
    return base + "?package=" + escapeQueryValue(Application::identifier()) +
           "&platform=" + escapeQueryValue(platformName()) + "&language=" + lang +
           "&lastDialogId=" + escapeQueryValue(getIdNotificationSaved()) +
           "&version=" + escapeQueryValue(version) + "&lang=" + lang;
}

std::vector<std::string> DialogNotification::JSonToArray(const std::string& text) {
    if (text.size() < 4) return {};
    // For ["a","b"], nine characters, the inner five a","b remain and split into a and b. The cut
    // counts from the end, so the closing quote and bracket must be the last two characters.
    return split(text.substr(2, text.size() - 4), "\",\"");
}

Sequence DialogNotification::downloadNotifications() {
    auto base = pathNotification();
    if (!base) co_return; // no service configured: the game makes no request
    std::string url = requestUrl(*base);
    Logs::debug(url);
    auto req = WebRequest::get(url);
    req->allowedProtocols = "http,https";
    req->maxBytes = MAX_REPLY_BYTES;
    co_await req->send();
    if (req->result() == WebRequest::Result::ConnectionError) {
        Logs::debug("Notices: the service did not answer (" + req->error() + ")");
        co_return;
    }
    // An HTTP error status still has its body read as a reply.
    std::string body = req->text();
    if (body.empty()) co_return;
    std::vector<std::string> info = JSonToArray(body);
    if (info.size() <= 4) co_return;
    for (const std::string& field : info)
        if (field.find(';') != std::string::npos) {
            // The stored record splits at ";": such a field would shift every other one.
            Logs::warn("Notices: a reply field holds ';'; the reply is ignored");
            co_return;
        }
    std::vector<std::string> stored = getSplitInformation();
    // A different package or id is a new notice, so the resting day chosen for the old one is
    // dropped. This must come before saveInformation(), which overwrites the record compared here.
    if (stored.size() > 4) {
        if (trim(stored[2]) != trim(info[2]))
            resetTicks();
        else if (trim(stored[0]) != trim(info[0]))
            resetTicks();
    }
    // Replaces the whole record, stored image included. If downloadImage() then fails, field 5
    // keeps whatever the reply sent.
    saveInformation(info);
    auto type = parseNumber<int32_t>(info[1]);
    if (type &&
        (*type == PUBLICITY || *type == PUBLICITY_MESSAGE_FIX || *type == PUBLICITY_MESSAGE_LINK))
        run(downloadImage(info));
}

// The record is taken by value because the coroutine goes on using it after co_await, when a
// caller's vector may be gone.
Sequence DialogNotification::downloadImage(std::vector<std::string> info) {
    auto base = urlImage();
    if (!base || info.size() < 5) co_return;
    // The id is escaped like a query value: a file id needs no escaping and is sent as is.
    auto req = WebRequest::get(*base + escapeQueryValue(info[4]));
    req->allowedProtocols = "http,https";
    req->maxBytes = MAX_IMAGE_BYTES;
    co_await req->send();
    if (req->result() != WebRequest::Result::Success) {
        Logs::debug("Notices: no image (" + req->error() + ")");
        co_return;
    }
    auto base64 = imageToBase64(req->data());
    if (!base64 || info.size() < 6) co_return;
    // Base64 has no ";" in its alphabet, so the image cannot disturb the split of the stored
    // record.
    info[5] = *base64;
    saveInformation(info);
}

// ---- Images -------------------------------------------------------------------------

int32_t DialogNotification::ReadInt(const std::vector<uint8_t>& imageData, size_t offset) {
    // The bytes 01 2C give 1 * 256 + 44 = 300. Real values run from 0 to 65535, so -1 cannot be
    // mistaken for one.
    if (offset + 2 > imageData.size()) return -1;
    return int32_t(imageData[offset]) * 256 + imageData[offset + 1];
}

std::optional<std::string> DialogNotification::Texture2DToBase64(const Texture& texture) {
    std::vector<uint8_t> png = Png::encode(texture);
    if (png.empty()) return std::nullopt;
    return Base64::encode(png);
}

std::optional<std::string> DialogNotification::imageToBase64(const std::vector<uint8_t>& bytes) {
    uint32_t w = 0, h = 0;
    // The header is read first, so a small file that claims huge sides is refused before it is
    // decoded.
    if (pngSize(bytes, w, h) && tooLarge(w, h, "the PNG")) return std::nullopt;
    std::optional<Texture> t = Png::decode(bytes);
    if (!t) {
        Logs::warn("Notice image refused: it cannot be decoded");
        return std::nullopt;
    }
    if (tooLarge(t->width, t->height, "the image")) return std::nullopt;
    auto b64 = Texture2DToBase64(*t);
    // The stored form is encoded anew from the pixels, so its length can differ from that of the
    // received file and needs its own limit although the download was capped.
    if (b64 && b64->size() > MAX_IMAGE_BASE64) {
        Logs::warn("Notice image refused: " + std::to_string(b64->size()) +
                   " bytes of Base64, more than " + std::to_string(MAX_IMAGE_BASE64));
        return std::nullopt;
    }
    return b64;
}

std::shared_ptr<Sprite> DialogNotification::Base64ToSprite(const std::string& base64) {
    if (base64.empty()) return nullptr;
    if (base64.size() > MAX_IMAGE_BASE64) {
        Logs::warn("Notice image refused: " + std::to_string(base64.size()) +
                   " bytes of Base64, more than " + std::to_string(MAX_IMAGE_BASE64));
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    // A damaged record costs the notice its picture and nothing else: create() carries on when it
    // gets no sprite.
    try {
        bytes = Base64::decode(base64);
    } catch (const std::exception& e) {
        Logs::exception(e);
        return nullptr;
    }
    // Offsets 18 and 22 are the low halves of width and height. ReadInt() is negative only past
    // the end, so the test at 22 demands 24 bytes; the values themselves are not used.
    if (ReadInt(bytes, 18) < 0 || ReadInt(bytes, 22) < 0) return nullptr; // under 24 bytes
    uint32_t w = 0, h = 0;
    if (pngSize(bytes, w, h) && tooLarge(w, h, "the stored PNG")) return nullptr;
    std::optional<Texture> t = Png::decode(bytes);
    if (!t || tooLarge(t->width, t->height, "the stored image")) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "notice";
    sprite->texture = std::make_shared<Texture>(std::move(*t));
    return sprite;
}

std::optional<std::string> DialogNotification::pathNotification() {
    return checkedAddress("notice_url");
}

std::optional<std::string> DialogNotification::urlImage() {
    return checkedAddress("notice_image_url");
}

// ---- Stored state -------------------------------------------------------------------

std::string DialogNotification::getInformation() const {
    return Prefs::getString(KEY_INFORMATION, "");
}

void DialogNotification::saveInformation(const std::vector<std::string>& info) {
    std::string joined;
    // Fields are joined without escaping, which is why downloadNotifications() turns down a reply
    // with ";" in it.
    for (size_t i = 0; i < info.size(); ++i)
        joined += (i ? ";" : "") + info[i];
    Prefs::setString(KEY_INFORMATION, joined);
}

std::vector<std::string> DialogNotification::getSplitInformation() const {
    return split(getInformation(), ";");
}

std::string DialogNotification::getIdNotificationSaved() const {
    return trim(getSplitInformation()[0]);
}

std::string DialogNotification::getPackageNameNotificationSaved() const {
    auto f = getSplitInformation();
    return f.size() > 2 ? trim(f[2]) : "";
}

int64_t DialogNotification::todayTicks() {
    // tm counts years from 1900 and months from 0, hence the two corrections. The time of day is
    // left out, so the result is a multiple of TICKS_PER_DAY.
    std::tm t = WallClock::localNow();
    return WallClock::daysFromYearOne(t.tm_year + 1900, unsigned(t.tm_mon + 1),
                                      unsigned(t.tm_mday)) *
           TICKS_PER_DAY;
}

void DialogNotification::saveTicks() {
    Prefs::setString(KEY_TICKS, std::to_string(todayTicks()));
}

void DialogNotification::resetTicks() {
    // Zero lies far more than a day back, so the test in onCreate() passes.
    Prefs::setString(KEY_TICKS, "0");
}

int64_t DialogNotification::getTicks() const {
    std::string s = Prefs::getString(KEY_TICKS, "0");
    if (auto v = parseNumber<int64_t>(trim(s))) return *v;
    Logs::warn("Notices: the stored day '" + s + "' is not a number; taken as none");
    return 0;
}

void DialogNotification::dontShowMore(const std::string& messageId, const std::string& package) {
    // Package and id together form the key, for example "NO_MORE" + "pkg" + "12" = "NO_MOREpkg12";
    // isDontShowMore() must join them in the same order.
    Prefs::setInt(KEY_NO_MORE + package + messageId, 1);
}

bool DialogNotification::isDontShowMore(const std::string& messageId, const std::string& package) {
    return Prefs::getInt(KEY_NO_MORE + package + messageId, 0) == 1;
}

bool DialogNotification::isFirstOpenApp() {
    // The stored number is inverted: a missing or 0 entry means first opening, and
    // saveFirstOpenApp(false) writes 1.
    return Prefs::getInt(KEY_FIRST_OPEN, 0) == 0;
}

void DialogNotification::saveFirstOpenApp(bool firtsCoins) {
    Prefs::setInt(KEY_FIRST_OPEN, firtsCoins ? 0 : 1);
}

// ---- Layout -------------------------------------------------------------------------

DialogNotification* DialogNotification::build(SceneObject* container) {
    // CW is 460 - 2 * 28 = 404, the width inside the margins. The object names used from here on
    // are the paths create() looks up, so both must change together.
    constexpr float W = 460, H = 620, IN = 28, CW = W - 2 * IN, BH = Style::TOUCH_HEIGHT;
    DialogFrame::Parts d = DialogFrame::build(container, OBJECT_NAME, W, H);
    SceneObject* p = d.panel;
    SceneObject* column = UiKit::node(p, "PanelVertical", {IN, IN, CW, 340});
    auto* layout = column->addComponent<VerticalLayout>();
    layout->spacing = 12;
    DialogFrame::text(column, "TextHeader", {0, 0, CW, 44}, "", 26, true);
    SceneObject* strip = UiKit::node(column, "PanelSubtitle", {0, 0, CW, 176});
    auto* picture = UiKit::node(strip, "ImageTitleMessage", {0, 0, CW, 128})->addComponent<Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    DialogFrame::text(strip, "TextTitleMessage", {0, 132, CW, 44}, "", 26, true);
    Text* msg = DialogFrame::text(column, "TextMessage", {0, 0, CW, 200}, "", Style::FONT_LABEL);
    msg->minFontSize = Style::FONT_SMALL;
    // Room for three buttons and two gaps of 12, ending 28 above the panel's lower edge. The
    // buttons are made at y 0; create() hides and places them for each notice.
    SceneObject* area =
        UiKit::node(p, "Buttons2", {IN, H - IN - (3 * BH + 2 * 12), CW, 3 * BH + 24});
    for (const char* name : {"Button2", "Button1", "Button0"})
        DialogFrame::button(area, name, {0, 0, CW, BH}, "");
    return d.dialog->addComponent<DialogNotification>();
}
