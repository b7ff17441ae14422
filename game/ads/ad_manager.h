// AdManager: the game's one contact with the platform's mobile ad service. It initialises the
// service, asks for the ad kinds its settings switch on, remembers what the service reports,
// shows an ad only when one is ready, and after a network error initialises again after a
// delay. One log line per event on standard output.
//
// There is one manager for the whole game, reached by the global name `ad_manager`.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "ads/ad_service.h"
#include "engine/task_scope.h"
#include "engine/world.h"

namespace sortie {

class AdManager : public AdEvents {
public:
    // ---- settings ----------------------------------------------------------------------------
    static constexpr double retryConnectionInterval = 8.0;  // seconds; 0 or less: no retries
    static constexpr bool useTestAds = false;
    static constexpr bool bannerDisplayTop = true;
    static constexpr bool useBanner = false;
    static constexpr bool useInterstitial = true;
    static constexpr bool useRewardedVideo = false;
    static constexpr bool useContentRating = false;
    static constexpr bool childDirectedTreatment = true;
    static constexpr const char* maxContentRating = "G";
    static const char* const testAdBannerId;
    static const char* const testAdInterstitialId;
    static const char* const testAdRewardedId;
    static const char* const adBannerId;
    static const char* const adInterstitialId;
    static const char* const adRewardedId;

    // Where the log lines go, one call a line (without its newline).
    using Log = std::function<void(const std::string& line)>;
    // Each line on `to`, as it comes.
    static Log lines_to(std::FILE* to);

    // `service` is null where the platform has none; log lines go to `log`.
    AdManager(World& world, AdService* service, Log log);

    // ---- state -------------------------------------------------------------------------------
    AdService* service = nullptr;   // set by start() when the platform offers a service
    bool bannerReady = false;
    bool interstitialReady = false;
    bool rewardedReady = false;

    // Start-up: initialises the service and asks for the ad kinds switched on.
    void start();

    // ---- operations --------------------------------------------------------------------------
    void loadBanner();
    void loadInterstitial();
    void loadRewardedVideo();
    bool showBanner();
    bool hideBanner();
    bool showInterstitial();
    bool showRewardedVideo();
    void onResize();

    // ---- events from the service ---------------------------------------------------------------
    void on_network_error() override;
    void on_banner_loaded() override;
    void on_interstitial_failed_to_load() override;
    void on_interstitial_loaded() override;
    void on_interstitial_closed() override;
    void on_rewarded_video_loaded() override;
    void on_rewarded_video_closed() override;
    void on_reward_earned(const std::string& currency, double amount) override;

    void _initialize_ads();
    Task _retry_connection_with_delay();

private:
    void write_log(const std::string& line);
    bool show(bool ready, void (AdService::*operation)(), const char* name);

    World& world_;
    AdService* offered_;   // what the platform offers; kept until start() takes it
    Log log_;

public:
    // The manager's routines (the delayed retry): they end with it. Declared last, so that they
    // end before what they use.
    TaskScope routines;
};

// The one ad manager of the running game (null before a game exists).
extern AdManager* ad_manager;

// A number as the log writes it: decimal, without trailing zeros ("8", "2.5").
std::string decimal_text(double value);

}  // namespace sortie
