/*
 * Grants the daily coins when the component is enabled on a later calendar day than the stored
 * one. onEnable creates the CoinGrant, shows the toast and then stores today's stamp. The toast's
 * CoinsEffect shares that grant, so landing coins lower the same debt that settle pays off on
 * disable or quit. A toast that cannot be shown therefore costs the animation, not the coins.
 */
#include "DailyCoinsManager.h"
#include "CoinEffect.h"
#include "CoinGrant.h"
#include "CoinsEffect.h"
#include "CoinsHelper.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"
#include <charconv>

namespace {
// A damaged stamp can be of any length; the log gets at most its first 40 bytes and three dots.
std::string shown(const std::string& s) {
    return s.size() <= 40 ? s : s.substr(0, 40) + "...";
}

Sequence closeToasts(double seconds) {
    co_await waitSeconds(seconds);
    for (SceneObject* o : Runtime::instance().findAllWithTag(Util::TOAST_TAG))
        Runtime::instance().destroy(o);
}

// The gift's toast: a dark card in the middle of the screen with the message, and the
// coin packet whose coins fly to the counter. Nothing in it takes a tap.
void buildGiftToast(SceneObject& root) {
    constexpr float W = 460, H = 212;
    root.setTag(Util::TOAST_TAG);
    root.setRect(0, 0, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT);
    root.addComponent<Canvas>()->sortOrder = Style::ORDER_TOAST;

    Image* card = UiKit::card(&root, "Toast", {(Canvas::REFERENCE_WIDTH - W) / 2, 372, W, H},
                              Style::TOAST, Style::CARD_RADIUS);
    card->raycastTarget = false;
    SceneObject* c = card->sceneObject();
    Text* text = UiKit::text(c, "TextToast", {24, 16, W - 48, 72}, "", Style::FONT_ANSWER,
                             Style::LABEL_LIGHT, Text::Align::Center, true);
    text->minFontSize = Style::FONT_SMALL;

    SceneObject* packet = UiKit::node(c, "Packet", {(W - 208) / 2, 100, 208, 96});
    UiKit::image(packet, "PacketImage", {0, 0, 96, 96}, "coin_packet");
    Text* label = UiKit::text(packet, "TextCoinDown", {104, 0, 104, 96}, "", 40, Style::GOLD,
                              Text::Align::Left, true);
    // The coins leave from the packet picture; drawn after it, so they fly on top.
    SceneObject* spawn = UiKit::node(c, "CoinsSpawn", {(W - 208) / 2 + 28, 128, 40, 40});

    // The counter and the grant stay empty here because the template does not know the screen;
    // showToast must fill them before the effect's onStart copies them into its Flight.
    auto* effect = c->addComponent<CoinsEffect>();
    effect->coinEffectPref = CoinEffect::TEMPLATE;
    effect->coinsNewCoins = spawn;
    effect->paquetCoin = packet;
    effect->textCoinDown = label;
}
} // namespace

void DailyCoinsManager::registerTemplate() {
    CoinEffect::registerTemplate();
    if (!Resources::hasTemplate(TEMPLATE)) Resources::registerTemplate(TEMPLATE, buildGiftToast);
}

std::optional<int64_t> DailyCoinsManager::parseTicks(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last || (*first == '-' && text.size() == 1)) return std::nullopt;
    int64_t value = 0;
    // from_chars skips no spaces and takes no plus sign. Comparing ptr with last also refuses
    // trailing text: "12a" stops at the a and gives nothing.
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

int64_t DailyCoinsManager::midnightTicks(const std::tm& local) {
    // tm counts years from 1900 and months from 0: 1 March 2024 arrives as 124, 2, 1 and is passed
    // on as 2024, 3, 1.
    int64_t days = WallClock::daysFromYearOne(int64_t(local.tm_year) + 1900,
                                              unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
    return days * TICKS_PER_DAY;
}

int64_t DailyCoinsManager::getTicks() {
    std::string stored = Prefs::getString(dailyCoins, "0");
    std::optional<int64_t> ticks = parseTicks(stored);
    // parseTicks accepts negative numbers, so "-5" gets through it and is turned away here.
    if (!ticks || *ticks < 0 || *ticks > MAX_TICKS) {
        Logs::warn("DailyCoinsManager: the stored day of the last gift \"" + shown(stored) +
                   "\" is no date; it counts as no gift yet and the next gift rewrites it");
        return 0;
    }
    return *ticks;
}

void DailyCoinsManager::saveTicks() {
    Prefs::setString(dailyCoins, std::to_string(midnightTicks(WallClock::localNow())));
}

void DailyCoinsManager::onEnable() {
    // Whole-day division makes a stamp that is not exactly midnight count as its day:
    // 1,296,000,000,000 ticks, a day and a half, gives 1.
    int64_t today = midnightTicks(WallClock::localNow()) / TICKS_PER_DAY;
    int64_t last = getTicks() / TICKS_PER_DAY;
    // Calendar days, not 24-hour periods; a clock set back grants nothing until the
    // day of the last gift has passed.
    if (today - last <= 0) return;

    // Must exist before showToast, which hands this pointer to the toast's effect.
    grant_ = std::make_shared<CoinGrant>(coinsToUp);
    std::string message = Idioma::getText("daily_coins");
    const std::string n = std::to_string(coinsToUp);
    // The search resumes behind the inserted digits, so every placeholder is replaced and the new
    // text is not scanned again.
    for (size_t at = message.find("{n}"); at != std::string::npos;
         at = message.find("{n}", at + n.size()))
        message.replace(at, 3, n);
    showToast(message, TOAST_SECONDS);
    // Recorded whether or not the toast could show: the gift is paid either way.
    saveTicks();
    Logs::debug("DailyCoinsManager: daily gift of " + n + " coins");
}

void DailyCoinsManager::showToast(const std::string& text, double seconds) {
    // With another toast on screen the gift has no animation; grant_ keeps the full amount until
    // settle pays it.
    if (Runtime::instance().findWithTag(Util::TOAST_TAG)) return;
    registerTemplate();
    SceneObject* toast = Resources::instantiate(TEMPLATE);
    if (!toast) return;
    if (SceneObject* t = toast->findChild("Toast/TextToast"))
        if (Text* label = t->getComponent<Text>()) label->text = text;
    if (auto* effect = toast->getComponentInChildren<CoinsEffect>(true)) {
        effect->coinsUpMeter = coinsUpMeter;
        effect->grant = grant_;
    } else {
        Logs::error("DailyCoinsManager: the " + std::string(TEMPLATE) +
                    " template has no CoinsEffect; the gift is paid when the screen goes");
    }
    startSequence(closeToasts(seconds));
    // A toast whose screen part goes first (this component disabled) must not stay and
    // block every later toast.
    Runtime::instance().destroy(toast, seconds);
}

void DailyCoinsManager::settle() {
    if (!grant_) return;
    // Landed coins have already lowered the debt: after 7 of 10 this pays 3. A coin still in the
    // air shares the grant, finds nothing left and pays nothing.
    int paid = grant_->settle();
    if (paid > 0) Logs::debug("DailyCoinsManager: " + std::to_string(paid) + " gift coins paid");
    // Without the pointer a second call returns at once, so settling on quit and again on disable
    // does no harm.
    grant_.reset();
}

void DailyCoinsManager::onDisable() {
    settle();
}
