#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The consent SDK as the game uses it: bring the player's consent status up to date,
// show the consent form when one is required, and say whether ads may be requested.
// Completions may arrive on the SDK's own thread; calls into the SDK are made from the
// main thread, except canRequestAds and playerConsent, which any thread may ask.
//
// Header only: the SDK lives in services/ and implements this without linking the
// framework.
class ConsentSdk {
  public:
    struct RequestParameters {
        bool tagForUnderAgeOfConsent = false;
    };
    // No value: no error. An error carries its message.
    using Done = std::function<void(std::optional<std::string> error)>;

    virtual ~ConsentSdk() = default;
    virtual void update(const RequestParameters& params, Done done) = 0;
    // Shows the form only when the status asks for one; `dismissed` runs in every case.
    virtual void loadAndShowConsentFormIfRequired(Done dismissed) = 0;
    virtual bool canRequestAds() const = 0;
    // The player's answer in the form: true accepted, false refused; no value when the
    // player was never asked (consent not required, or the form never showed).
    virtual std::optional<bool> playerConsent() const = 0;
    // Whether the rules where the player is ask for consent at all.
    virtual bool consentRequired() const = 0;

    // The SDK the game talks to; nullptr until the front end installs one.
    static ConsentSdk* current() { return installed_.get(); }
    static void install(std::shared_ptr<ConsentSdk> sdk) { installed_ = std::move(sdk); }
    static void resetForTests() { installed_.reset(); }

  private:
    static inline std::shared_ptr<ConsentSdk> installed_;
};
