// FakeAdService: an ad service for tests and `sortie-sim --ads fake`. It records every call
// (trace event "ad") and reports the events a scenario asks for, at the start of the next tick.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "engine/trace.h"

namespace sortie {

class FakeAdService : public AdService {
public:
    // Calls are traced once a trace is attached.
    void attach(Trace& trace) { trace_ = &trace; }

    void initialize(bool real_ads, AdEvents& receiver) override;
    void initialize_with_content_rating(bool real_ads, AdEvents& receiver, bool child_directed,
                                        const std::string& max_content_rating) override;
    void load_banner(const std::string& unit_id, bool on_top) override;
    void load_interstitial(const std::string& unit_id) override;
    void load_rewarded_video(const std::string& unit_id) override;
    void show_banner() override { record("show_banner()"); }
    void hide_banner() override { record("hide_banner()"); }
    void show_interstitial() override { record("show_interstitial()"); }
    void show_rewarded_video() override { record("show_rewarded_video()"); }
    void resize() override { record("resize()"); }
    void deliver_events() override;

    // Queues the event a scenario names: loaded, failed, closed, network-error, banner-loaded,
    // rewarded-loaded, rewarded-closed, or reward NAME AMOUNT. False for an unknown event.
    bool report(const std::string& event, const std::vector<std::string>& args = {});

    std::vector<std::string> calls;   // every call, as "name(arguments)"

private:
    void record(std::string call);

    Trace* trace_ = nullptr;
    AdEvents* receiver_ = nullptr;    // whoever initialised the service last
    std::deque<std::function<void(AdEvents&)>> pending_;
};

}  // namespace sortie
