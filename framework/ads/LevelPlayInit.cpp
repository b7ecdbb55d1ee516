/*
 * Starts the mediation SDK and carries its answer to the main thread. The start hands the SDK two
 * callbacks that post success or failure to a shared inbox; handleEvents later drains that inbox
 * into the two event methods, which log the text. Success also raises the atomic flag inside the
 * callback, so code that asks for it need not wait for a drain.
 */
#include "LevelPlayInit.h"
#include "MediationSdk.h"
#include "engine/app/Application.h"
#include "framework/config/AppParams.h"
#include "framework/log/Logs.h"

void LevelPlayInit::startLevelPlay() {
    if (isLevelPlayEnable_) return;
    MediationSdk* sdk = MediationSdk::current();
    if (!sdk) {
        Logs::warn("No mediation SDK is installed; rewarded videos stay off");
        return;
    }
    Logs::debug("[LevelPlaySample] LevelPlay.ValidateIntegration");
    sdk->validateIntegration();
    Logs::debug("[LevelPlaySample] Runtime version " + sdk->runtimeVersion());
    Logs::debug("[LevelPlaySample] Register initialization callbacks");
    // The callbacks capture this local copy, not the static, so they keep their inbox alive and
    // still post to it after resetForTests has put another in its place.
    std::shared_ptr<EventInbox<Event>> inbox = inbox_;
    Logs::debug("[LevelPlaySample] LevelPlay SDK initialization");
    sdk->init(
        AppParams::gameId(), std::nullopt,
        [inbox](const std::string& config) {
            // Raised at once: the rewarded button may be created in this very frame.
            isLevelPlayEnable_ = true;
            inbox->post({true, config});
        },
        [inbox](const std::string& error) {
            inbox->post({false, error});
        });
}

void LevelPlayInit::SdkInitializationCompletedEvent(const std::string& config) {
    Logs::debug("[LevelPlaySample] Received SdkInitializationCompletedEvent with Config: " +
                config);
    // The callback has already raised the flag for a report that came through the inbox; this
    // matters only when the method is called directly.
    isLevelPlayEnable_ = true;
}

void LevelPlayInit::SdkInitializationFailedEvent(const std::string& error) {
    Logs::debug("[LevelPlaySample] Received SdkInitializationFailedEvent with Error: " + error);
}

void LevelPlayInit::handleEvents() {
    for (Event& e : inbox_->take()) {
        if (e.ok)
            SdkInitializationCompletedEvent(e.text);
        else
            SdkInitializationFailedEvent(e.text);
    }
}

void LevelPlayInit::resetForTests() {
    isLevelPlayEnable_ = false;
    inbox_ = std::make_shared<EventInbox<Event>>();
}
