// AdService: the platform's mobile ad service as the game sees it — the operations the ad
// manager asks of it and the events it reports back. Phones put their ad SDK behind this
// interface; the desktop has none; tests and the simulator use a fake.
//
// Events reach the receiver on the game's thread, between ticks: a service whose SDK calls back
// on other threads queues them and hands them over in deliver_events(), which the game calls
// at the start of every tick.
#pragma once

#include <string>

namespace sortie {

// What the service reports. The ad manager is the one receiver.
class AdEvents {
public:
    virtual ~AdEvents() = default;
    virtual void on_network_error() = 0;
    virtual void on_banner_loaded() = 0;
    virtual void on_interstitial_failed_to_load() = 0;
    virtual void on_interstitial_loaded() = 0;
    virtual void on_interstitial_closed() = 0;
    virtual void on_rewarded_video_loaded() = 0;
    virtual void on_rewarded_video_closed() = 0;
    virtual void on_reward_earned(const std::string& currency, double amount) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void initialize(bool real_ads, AdEvents& receiver) = 0;
    virtual void initialize_with_content_rating(bool real_ads, AdEvents& receiver, bool child_directed,
                                                const std::string& max_content_rating) = 0;
    virtual void load_banner(const std::string& unit_id, bool on_top) = 0;
    virtual void load_interstitial(const std::string& unit_id) = 0;
    virtual void load_rewarded_video(const std::string& unit_id) = 0;
    virtual void show_banner() = 0;
    virtual void hide_banner() = 0;
    virtual void show_interstitial() = 0;
    virtual void show_rewarded_video() = 0;
    virtual void resize() = 0;

    // Hands the events that arrived since the last call to the receiver, in order.
    virtual void deliver_events() = 0;
};

}  // namespace sortie
