#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

class CoinGrant;
class SceneObject;

// The daily gift: the first time the screen shows on a new calendar day, a toast with
// the gift and a packet of coins that fly into the counter, each paying one coin as it
// lands. Whatever has not landed when the screen goes (or the game quits) is paid then,
// so the gift is always paid in full and only once.
//
// The day of the last gift is kept under "dailyCoins" as the decimal count of
// 100-nanosecond ticks from 0001-01-01 to that day's local midnight; "0" (the default)
// means no gift yet. Dates come from WallClock, so tests and scripts can move the day.
class DailyCoinsManager : public Component {
  public:
    static constexpr const char* TEMPLATE = "CanvasToastDailyCoins";
    static inline const std::string dailyCoins = "dailyCoins";
    static constexpr int64_t TICKS_PER_DAY = 864'000'000'000;
    // The last tick of 9999-12-31: a stamp beyond it is no date.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    static constexpr double TOAST_SECONDS = 3.5;

    // Coins per gift, and the coin count of the gift's packet.
    static inline int coinsToUp = 10;

    // The counter the coins fly to.
    Ref<SceneObject> coinsUpMeter;

    // The stored stamp. One that is not a decimal integer, or is no date from year 1 to
    // 9999, is logged as a warning and read as 0 (never granted): the next gift rewrites
    // it, rather than an unreadable stamp stopping every gift for good.
    static int64_t getTicks();
    // Stores today's local midnight as the stamp.
    static void saveTicks();
    // "123", "-5": the number; anything else (spaces, signs, letters, too many digits)
    // nothing.
    static std::optional<int64_t> parseTicks(const std::string& text);
    // Local midnight of the calendar day `local` falls on, in ticks from 0001-01-01.
    static int64_t midnightTicks(const std::tm& local);

    // The gift's toast and its coins, unless a toast is already on screen. `seconds`
    // later every toast goes.
    void showToast(const std::string& text, double seconds);

    // Registers TEMPLATE (and the coin) unless a scene registered its own.
    static void registerTemplate();

    // The coins of the current gift still owed; none while this screen granted nothing.
    const std::shared_ptr<CoinGrant>& grant() const { return grant_; }

    void onEnable() override;
    void onDisable() override;
    // The runtime disables every component on its way out too; settling here already
    // pays the coins still in the air before anything else of the quit happens.
    void onQuit() override { settle(); }

    static void resetForTests() { coinsToUp = 10; }

  private:
    void settle();
    std::shared_ptr<CoinGrant> grant_;
};
