/*
 * Requests one banner at a time and shows it once it has loaded. The view, its loaded flag and the
 * inbox are static, so all components of this type share them. SDK callbacks only post to the
 * inbox; handleEvents takes the events in the update, changes the flag and lets showBanner either
 * show the view or remove it.
 */
#include "AdmobSmall.h"
#include "Admob.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/config/AppParams.h"
#include "framework/log/Logs.h"
#include "framework/platform/Platform.h"

std::string AdmobSmall::adUnitId() {
    if (Platform::isAndroid()) return AppParams::admobAndroidSmallid();
    if (Platform::isIPhone()) return AppParams::admobIphoneSmallid();
    return "";
}

void AdmobSmall::CargarAnuncio() {
    // Each of these conditions also takes down a banner that is already up, so calling this again
    // applies a changed setting.
    if (!Admob::isAdmob() || Logs::isDebug || !loadFirst) {
        removeBanner();
        return;
    }
    if (!isLoaded_) RequestBanner();
}

void AdmobSmall::RequestBanner() {
    std::string id = adUnitId();
    // An empty id ends the request before removeBanner, so the current view is left as it is.
    if (isLoaded_ || id.empty()) return;
    removeBanner();
    AdSdk* sdk = AdSdk::current();
    if (!sdk) {
        Logs::warn("No ad SDK is installed; no banner is requested");
        return;
    }
    try {
        // The canvas is the game's screen: its full width, whatever the window's size.
        AdSdk::AdSize size = sdk->anchoredAdaptiveBannerSize(int(Canvas::REFERENCE_WIDTH));
        bannerView_ = sdk->createBannerView(
            id, size, isTop ? AdSdk::AdPosition::Top : AdSdk::AdPosition::Bottom);
        if (!bannerView_) return;
        ListenToAdEvents();
        // Called after the handlers are set, so that a quick answer is not missed.
        bannerView_->loadAd();
    } catch (const std::exception& e) {
        // isLoaded_ is still false here, so the next CargarAnuncio that may show a banner starts
        // over with a new view.
        Logs::exception(e);
    }
}

void AdmobSmall::removeBanner() {
    isLoaded_ = false;
    if (!bannerView_) return;
    // Moved out first, so the shared pointer is already empty while the view is hidden and
    // destroyed.
    std::shared_ptr<AdSdk::BannerView> view = std::move(bannerView_);
    bannerView_.reset();
    view->hide();
    view->destroy();
}

void AdmobSmall::showBanner() {
    if (bannerView_ && isLoaded_)
        bannerView_->show();
    else
        removeBanner();
}

void AdmobSmall::ListenToAdEvents() {
    if (!bannerView_) return;
    // The handlers capture the inbox and not this, because the SDK's thread may call them after
    // the component is gone. The view is held weakly: it keeps its handlers, and a strong
    // reference there would keep it alive for good.
    std::shared_ptr<EventInbox<Event>> inbox = inbox_;
    std::weak_ptr<AdSdk::BannerView> weak = bannerView_;
    auto post = [inbox, weak](Event::Kind k, std::string text = {}, int64_t value = 0) {
        if (auto v = weak.lock()) inbox->post({k, std::move(v), std::move(text), value});
    };
    AdSdk::BannerView::Handlers h;
    h.onLoaded = [post](const std::string& info) { post(Event::Kind::Loaded, info); };
    h.onLoadFailed = [post](const std::string& error) { post(Event::Kind::LoadFailed, error); };
    h.onPaid = [post](int64_t value, const std::string& currency) {
        post(Event::Kind::Paid, currency, value);
    };
    h.onImpressionRecorded = [post] { post(Event::Kind::Impression); };
    h.onClicked = [post] { post(Event::Kind::Clicked); };
    h.onFullScreenOpened = [post] { post(Event::Kind::Opened); };
    h.onFullScreenClosed = [post] { post(Event::Kind::Closed); };
    bannerView_->setHandlers(std::move(h));
}

void AdmobSmall::handleEvents() {
    for (Event& e : inbox_->take()) {
        // Also drops what is left of a batch once one of its events has removed the view, since
        // bannerView_ is then empty.
        if (e.view != bannerView_) continue;
        // Inside the loop, so that an exception in one event does not lose the ones after it.
        try {
            switch (e.kind) {
            case Event::Kind::Loaded:
                Logs::debug("Banner view loaded an ad with response : " + e.text);
                isLoaded_ = true;
                showBanner();
                break;
            case Event::Kind::LoadFailed:
                Log::error("Banner view failed to load an ad with error : " + e.text);
                // With the flag down, showBanner takes its other branch and removes the view.
                isLoaded_ = false;
                showBanner();
                break;
            case Event::Kind::Paid:
                Logs::debug("Banner view paid " + std::to_string(e.value) + " " + e.text + ".");
                break;
            case Event::Kind::Impression:
                Logs::debug("Banner view recorded an impression.");
                break;
            case Event::Kind::Clicked:
                Logs::debug("Banner view was clicked.");
                break;
            case Event::Kind::Opened:
                Logs::debug("Banner view full screen content opened.");
                break;
            case Event::Kind::Closed:
                Logs::debug("Banner view full screen content closed.");
                isLoaded_ = false;
                showBanner();
                break;
            }
        } catch (const std::exception& ex) {
            Logs::exception(ex);
        }
    }
}

void AdmobSmall::onDestroy() {
    removeBanner();
}

void AdmobSmall::resetForTests() {
    bannerView_.reset();
    isLoaded_ = false;
    // Handlers given out earlier keep the old inbox, so their late events do not reach the next
    // test.
    inbox_ = std::make_shared<EventInbox<Event>>();
}
