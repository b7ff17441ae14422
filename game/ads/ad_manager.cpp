// AdManager: settings, the seven operations, the event handlers and the delayed retry.
#include "ads/ad_manager.h"

#include <cstdio>
#include <utility>

#include "ads/ad_settings.h"

namespace sortie {

// Turns the service's reports into three ready flags and lets a show call through only while its
// flag is set. start() moves the offered service into `service`; while that is null, the load,
// show and resize calls ask nothing of it. Events then set or clear the flags from outside, so a
// show call never changes one itself. As the settings stand, start() requests only an
// interstitial.
AdManager* ad_manager = nullptr;

const char* const AdManager::testAdBannerId = settings::kTestAdBannerId;
const char* const AdManager::testAdInterstitialId = settings::kTestAdInterstitialId;
const char* const AdManager::testAdRewardedId = settings::kTestAdRewardedId;
const char* const AdManager::adBannerId = settings::kAdBannerId;
const char* const AdManager::adInterstitialId = settings::kAdInterstitialId;
const char* const AdManager::adRewardedId = settings::kAdRewardedId;

// Six decimals are printed, then trailing zeros and a bare point are cut: 2.5 goes "2.500000",
// "2.5"; 100 goes "100.000000", "100.", "100". The point stops the erase, so a whole number keeps
// its own zeros. A tiny negative such as -0.0000001 comes down to "-0" and is returned as "0".
std::string decimal_text(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", value);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// The returned function keeps only the pointer, so `to` must stay open for as long as lines are
// logged. The flush makes each line visible at once.
AdManager::Log AdManager::lines_to(std::FILE* to) {
    return [to](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), to);
        std::fputc('\n', to);
        std::fflush(to);
    };
}

AdManager::AdManager(World& world, AdService* service, Log log)
    : world_(world), offered_(service), log_(std::move(log)) {}

void AdManager::write_log(const std::string& line) {
    if (log_) log_(line);
    // The trace gets the line even when no log function was given.
    if (world_.trace.on()) world_.trace.emit("log", {{"text", line}});
}

void AdManager::start() {
    if (!offered_) return;  // no ad service here: the game runs without ads
    // Must come before _initialize_ads(), which uses `service` without a null check.
    service = offered_;
    _initialize_ads();
    if (useBanner) {
        loadBanner();
        world_.on_screen_resized.push_back([this] { onResize(); });
    }
    if (useInterstitial) loadInterstitial();
    if (useRewardedVideo) loadRewardedVideo();
}

void AdManager::_initialize_ads() {
    const bool real_ads = !useTestAds;
    if (!useContentRating) service->initialize(real_ads, *this);
    else service->initialize_with_content_rating(real_ads, *this, childDirectedTreatment, maxContentRating);
}

Task AdManager::_retry_connection_with_delay() {
    // Ties the routine to `routines` before the wait, so that it ends with the manager instead of
    // waking to a destroyed one.
    co_await owned_by(routines);
    write_log("Trying to reconnect after: " + decimal_text(retryConnectionInterval) + " seconds");
    co_await world_.scheduler.wait(retryConnectionInterval);
    _initialize_ads();
}

// ---- operations ------------------------------------------------------------------------------

void AdManager::loadBanner() {
    if (service) service->load_banner(useTestAds ? testAdBannerId : adBannerId, bannerDisplayTop);
}

void AdManager::loadInterstitial() {
    if (service) service->load_interstitial(useTestAds ? testAdInterstitialId : adInterstitialId);
}

void AdManager::loadRewardedVideo() {
    if (service) service->load_rewarded_video(useTestAds ? testAdRewardedId : adRewardedId);
}

// True means the service was asked, not that an ad appeared. The trace records refused calls too,
// with a false result.
bool AdManager::show(bool ready, void (AdService::*operation)(), const char* name) {
    const bool shown = service && ready;
    if (shown) (service->*operation)();
    if (world_.trace.on()) world_.trace.emit("ad", {{"call", name}, {"result", shown}});
    return shown;
}

bool AdManager::showBanner() { return show(bannerReady, &AdService::show_banner, "showBanner"); }
bool AdManager::hideBanner() { return show(bannerReady, &AdService::hide_banner, "hideBanner"); }
bool AdManager::showInterstitial() { return show(interstitialReady, &AdService::show_interstitial, "showInterstitial"); }
bool AdManager::showRewardedVideo() { return show(rewardedReady, &AdService::show_rewarded_video, "showRewardedVideo"); }

void AdManager::onResize() {
    if (service) service->resize();
}

// ---- events ----------------------------------------------------------------------------------

void AdManager::on_network_error() {
    write_log("Network Error");
    if (retryConnectionInterval > 0) _retry_connection_with_delay();
}

void AdManager::on_banner_loaded() {
    bannerReady = true;
    write_log("Banner load success");
}

void AdManager::on_interstitial_failed_to_load() {
    interstitialReady = false;
    write_log("Error: Interstitial not loaded");
}

void AdManager::on_interstitial_loaded() {
    interstitialReady = true;
    write_log("Interstitial loaded");
}

// An interstitial serves once: showInterstitial() returns false from here until another one is
// reported loaded.
void AdManager::on_interstitial_closed() {
    interstitialReady = false;
    write_log("Interstitial closed");
}

void AdManager::on_rewarded_video_loaded() {
    rewardedReady = true;
    write_log("Rewarded loaded success");
}

void AdManager::on_rewarded_video_closed() {
    rewardedReady = false;
    write_log("Rewarded closed");
    // Comes after the flag is cleared, so a load reported during this call would not be
    // overwritten.
    loadRewardedVideo();
}

void AdManager::on_reward_earned(const std::string& currency, double amount) {
    write_log("Reward: " + currency + ", " + decimal_text(amount));
}

}  // namespace sortie
