#pragma once
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Sprite;
struct Texture;
class SceneObject;

// One notice at a time from the maker's notice service: an update, a message or another
// game. Each start of its scene it shows the notice stored at an earlier start (when the
// rules allow), then asks the service for the current one and stores it, with its image,
// for the next start. The player's answers are kept per notice.
//
// The service and the image host are settings ("notice_url", "notice_image_url"). With
// no notice_url (the default) no request is made: the game stays offline.
//
// Stored record ("text_information2", fields joined with ";"): 0 message id, 1 type,
// 2 package, 3 message, 4 image id, 5 the image as Base64 PNG (filled in here).
class DialogNotification : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "DialogNotification";

    // True once a dialog was shown in this scene start; the rate prompt reads it too.
    static inline bool shaMostrat = false;

    static constexpr int32_t CRITICAL_UPDATE = 1;
    static constexpr int32_t UPDATE = 2;
    static constexpr int32_t PUBLICITY = 3;
    static constexpr int32_t INTERNAL_MESSAGE = 4;
    static constexpr int32_t MESSAGE = 5;
    static constexpr int32_t PUBLICITY_MESSAGE_FIX = 6;
    static constexpr int32_t PUBLICITY_MESSAGE_LINK = 7;
    static constexpr const char* BOTO_OK = "OK";
    static constexpr const char* BOTO_DESCARGAR = "download";
    static constexpr const char* BOTO_CANCELAR = "close";
    static constexpr const char* BOTO_DESPRES = "later";
    static constexpr const char* BOTO_NO_GRACIES = "no_thanks";

    static inline const std::string KEY_INFORMATION = "text_information2";
    static inline const std::string KEY_TICKS = "DialogNoti";
    static inline const std::string KEY_FIRST_OPEN = "firts_time_open_app";
    static inline const std::string KEY_NO_MORE = "NO_MORE";

    // A notice image is outside input: larger ones are refused with a log line.
    static constexpr int MAX_IMAGE_SIDE = 2048;
    static constexpr size_t MAX_IMAGE_BASE64 = 4u << 20;
    // What the image host may send: no more than fits in MAX_IMAGE_BASE64 once encoded.
    static constexpr size_t MAX_IMAGE_BYTES = MAX_IMAGE_BASE64 / 4 * 3;
    static constexpr size_t MAX_REPLY_BYTES = 64u << 10;
    // 100-nanosecond ticks in a day (the stored resting day counts ticks from 0001-01-01).
    static constexpr int64_t TICKS_PER_DAY = 864000000000LL;

    // The version sent to the service; empty: the application's (tests set another).
    std::string appVersion;

    void onCreate() override;
    void onEnable() override;

    // ---- Formats (public: the service's contract) -----------------------------------

    // A reply: ["f0","f1",...] written without spaces. The first two and last two
    // characters go, the rest splits at every "," with its quotes; nothing else is
    // unescaped. Shorter than four characters: no fields.
    static std::vector<std::string> JSonToArray(const std::string& text);
    // The stored record split at ";" (an empty store gives one empty field).
    std::vector<std::string> getSplitInformation() const;
    // A query value, percent-escaped: letters, digits and - _ . ~ stay as they are.
    static std::string escapeQueryValue(const std::string& value);
    // The notice request for the service at `base`.
    std::string requestUrl(const std::string& base) const;
    // The platform name sent to the service ("Android" on Android).
    static std::string platformName();
    // Local midnight of today, in ticks from 0001-01-01 00:00.
    static int64_t todayTicks();

    // ---- Images ---------------------------------------------------------------------

    // The sprite of a stored Base64 PNG; nothing for an empty, broken, oversized or
    // undecodable image.
    static std::shared_ptr<Sprite> Base64ToSprite(const std::string& base64);
    // Big-endian 16 bits at `offset`; -1 when the bytes end before offset + 2.
    static int32_t ReadInt(const std::vector<uint8_t>& imageData, size_t offset);
    static std::optional<std::string> Texture2DToBase64(const Texture& texture);
    // The received image bytes as the Base64 PNG to store; nothing when refused.
    static std::optional<std::string> imageToBase64(const std::vector<uint8_t>& bytes);

    // The settings, checked: an address that is not http or https is logged and unused.
    static std::optional<std::string> pathNotification(); // "notice_url"
    static std::optional<std::string> urlImage();         // "notice_image_url"

    // Builds the notice dialog under the dialog container.
    static DialogNotification* build(SceneObject* container);

    static void resetForTests() { shaMostrat = false; }

  private:
    // Runs `s` on this component; during creation (before the component is enabled)
    // it is handed over on enable.
    void run(Sequence s);
    std::vector<Sequence> deferred_;

    void showDialog();
    void create(int32_t type, const std::string& missatge, const std::string& package,
                const std::string& messageId, const std::string& image, const std::string& url);
    Sequence downloadNotifications();
    Sequence downloadImage(std::vector<std::string> info);

    std::string getInformation() const;
    void saveInformation(const std::vector<std::string>& info);
    std::string getIdNotificationSaved() const;
    std::string getPackageNameNotificationSaved() const;
    void saveTicks();
    void resetTicks();
    int64_t getTicks() const;
    static void dontShowMore(const std::string& messageId, const std::string& package);
    static bool isDontShowMore(const std::string& messageId, const std::string& package);
    static bool isFirstOpenApp();
    static void saveFirstOpenApp(bool firtsCoins);
};
