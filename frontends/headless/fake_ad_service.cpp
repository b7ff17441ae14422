// FakeAdService: calls become trace lines; reported events wait for the next tick.
#include "headless/fake_ad_service.h"

#include <cstdlib>

namespace sortie {
namespace {
// Stands in for an ad service by writing each call down as text and playing back events on
// request. Calls go through record, while report turns an event's name into a stored callback that
// deliver_events later runs on the receiver given by the latest initialise call.
const char* flag(bool b) { return b ? "true" : "false"; }
}  // namespace

// The trace is given the text first, because the move into calls empties it. calls grows even with
// no trace attached.
void FakeAdService::record(std::string call) {
    if (trace_ && trace_->on()) trace_->emit("ad", {{"call", call}});
    calls.push_back(std::move(call));
}

void FakeAdService::initialize(bool real_ads, AdEvents& receiver) {
    // Only the address is kept, so the receiver must outlive any later deliver_events.
    receiver_ = &receiver;
    record(std::string("initialize(") + flag(real_ads) + ")");
}

void FakeAdService::initialize_with_content_rating(bool real_ads, AdEvents& receiver, bool child_directed,
                                                   const std::string& max_content_rating) {
    receiver_ = &receiver;
    record(std::string("initialize_with_content_rating(") + flag(real_ads) + ", " + flag(child_directed) + ", " +
           max_content_rating + ")");
}

void FakeAdService::load_banner(const std::string& unit_id, bool on_top) {
    record("load_banner(" + unit_id + ", " + flag(on_top) + ")");
}

void FakeAdService::load_interstitial(const std::string& unit_id) { record("load_interstitial(" + unit_id + ")"); }

void FakeAdService::load_rewarded_video(const std::string& unit_id) { record("load_rewarded_video(" + unit_id + ")"); }

// Names are checked here, not at delivery: an unknown one, or a reward without exactly two
// arguments, returns false and queues nothing.
bool FakeAdService::report(const std::string& event, const std::vector<std::string>& args) {
    std::function<void(AdEvents&)> deliver;
    if (event == "loaded") deliver = [](AdEvents& r) { r.on_interstitial_loaded(); };
    else if (event == "failed") deliver = [](AdEvents& r) { r.on_interstitial_failed_to_load(); };
    else if (event == "closed") deliver = [](AdEvents& r) { r.on_interstitial_closed(); };
    else if (event == "network-error") deliver = [](AdEvents& r) { r.on_network_error(); };
    else if (event == "banner-loaded") deliver = [](AdEvents& r) { r.on_banner_loaded(); };
    else if (event == "rewarded-loaded") deliver = [](AdEvents& r) { r.on_rewarded_video_loaded(); };
    else if (event == "rewarded-closed") deliver = [](AdEvents& r) { r.on_rewarded_video_closed(); };
    else if (event == "reward" && args.size() == 2) {
        // Copied into the callback, since args may be gone by the time it runs.
        const std::string currency = args[0];
        // strtod reads the leading number and reports no error here: "2.5x" gives 2.5 and "abc"
        // gives 0.
        const double amount = std::strtod(args[1].c_str(), nullptr);
        deliver = [currency, amount](AdEvents& r) { r.on_reward_earned(currency, amount); };
    } else {
        return false;
    }
    pending_.push_back(std::move(deliver));
    return true;
}

void FakeAdService::deliver_events() {
    while (!pending_.empty()) {
        auto event = std::move(pending_.front());
        // Removed before it runs, so an event reported from within a callback joins the back of
        // the queue and is delivered in this same loop.
        pending_.pop_front();
        // A service nobody initialised has no one to tell.
        if (receiver_) event(*receiver_);
    }
}

}  // namespace sortie
