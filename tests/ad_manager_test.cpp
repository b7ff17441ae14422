// The ad manager against the fake ad service: what it asks, what it shows, what it logs.
#include <sstream>

#include "game_fixture.h"

namespace sortie {
namespace {

// Boots a game with or without the fake ad service, feeds it events and compares what comes out:
// the calls the service received, the log text and the trace. boot_with has to come first, since
// the other helpers reach into the running simulator. report also runs one tick, so a check
// straight after it already sees the event's effect.
class Ads : public GameFixture {
protected:
    void boot_with(bool service) { boot(1, &log, service); }
    void report(const std::string& event, std::vector<std::string> args = {}) {
        // A failed ASSERT_TRUE returns from this helper only, which is why it returns void; the
        // calling test carries on.
        ASSERT_TRUE(sim->fake_ads()->report(event, args));
        wait(1.0 / 60);  // delivered at the start of the next tick
    }
    AdManager& ads() { return game().ads; }
    const std::vector<std::string>& calls() { return sim->fake_ads()->calls; }
    // getline drops the line ends, and the last one adds no empty entry, so back() is the last
    // line logged.
    std::vector<std::string> log_lines() const {
        std::vector<std::string> lines;
        std::istringstream in(log.str());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::ostringstream log;
};

TEST_F(Ads, WithoutAServiceEveryShowIsFalseAndNothingIsLogged) {
    boot_with(false);
    ads().loadBanner();
    ads().loadInterstitial();
    ads().loadRewardedVideo();
    EXPECT_FALSE(ads().showInterstitial());
    EXPECT_FALSE(ads().showBanner());
    EXPECT_FALSE(ads().hideBanner());
    EXPECT_FALSE(ads().showRewardedVideo());
    EXPECT_EQ(ads().service, nullptr);
    EXPECT_EQ(log.str(), "");
    EXPECT_TRUE(events("log").empty());
    EXPECT_EQ(ad_manager, &ads()) << "the global name reaches this game's manager";
}

TEST_F(Ads, StartUpInitialisesForRealAdsAndAsksForOneInterstitial) {
    boot_with(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"initialize(true)", "load_interstitial(sortie-interstitial-unit)"}));
    EXPECT_TRUE(game().world.on_screen_resized.empty()) << "no banner: no resize handler";
}

TEST_F(Ads, AnInterstitialShowsOnlyBetweenItsLoadedAndClosedEvents) {
    boot_with(true);
    EXPECT_FALSE(ads().showInterstitial());
    report("loaded");
    EXPECT_TRUE(ads().showInterstitial());
    EXPECT_TRUE(ads().showInterstitial()) << "showing does not clear the flag; only the close does";
    report("closed");
    EXPECT_FALSE(ads().showInterstitial());
    const std::vector<std::string> expected = {"initialize(true)", "load_interstitial(sortie-interstitial-unit)",
                                               "show_interstitial()", "show_interstitial()"};
    EXPECT_EQ(calls(), expected) << "no new interstitial is asked for after the close";
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Interstitial loaded", "Interstitial closed"}));

    // Raises the ready flag again, so that the refusal below can only come from the failure having
    // cleared it.
    report("loaded");
    report("failed");
    EXPECT_FALSE(ads().showInterstitial());
    EXPECT_EQ(log_lines().back(), "Error: Interstitial not loaded");
}

TEST_F(Ads, ANetworkErrorRetriesEightSecondsLaterWithoutAskingForAds) {
    boot_with(true);
    report("network-error");
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Network Error", "Trying to reconnect after: 8 seconds"}));
    const std::size_t before = calls().size();
    // Eight seconds are 480 ticks. report ran the first, this wait runs 478 and the next wait runs
    // the last, which pins the retry to its exact tick.
    wait(8 - 2.0 / 60);
    EXPECT_EQ(calls().size(), before) << "not a tick early";
    wait(1.0 / 60);
    ASSERT_EQ(calls().size(), before + 1);
    EXPECT_EQ(calls().back(), "initialize(true)");
    // Long enough for a second retry to show itself: a retry that meets no new error neither
    // repeats nor loads anything.
    wait(20);
    EXPECT_EQ(calls().size(), before + 1) << "no load request follows";
}

TEST_F(Ads, EveryNetworkErrorStartsARetryOfItsOwn) {
    boot_with(true);
    report("network-error");
    wait(3);
    report("network-error");
    report("network-error");
    // Ten seconds outlast the eight of the latest error, so all three retries have run by now,
    // including the two whose errors came one tick apart.
    wait(10);
    int inits = 0;
    for (const auto& c : calls()) inits += c == "initialize(true)";
    // One call from start-up and one for each of the three errors; retries that were merged or
    // replaced each other would give fewer.
    EXPECT_EQ(inits, 1 + 3);
    const auto lines = log_lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Trying to reconnect after: 8 seconds"), 3);
}

TEST(AdManagerRoutines, ARetryStillWaitingEndsWithTheManager) {
    World world;
    FakeAdService service;
    std::ostringstream log;
    {
        // The block ends the manager's life while the world and the service live on. The pending
        // count falls from 1 to 0 at its end, so destroying the manager also removes its waiting
        // routine from the scheduler.
        AdManager manager(world, &service, [&log](const std::string& line) { log << line << '\n'; });
        manager.start();
        manager.on_network_error();
        EXPECT_EQ(world.scheduler.pending(), 1u);
    }
    EXPECT_EQ(world.scheduler.pending(), 0u);
    // Runs the clock past the moment the retry was due. There is no Game here, so the world is
    // advanced directly.
    for (int i = 0; i < ticks_for(10); ++i) world.advance_clock();
    EXPECT_EQ(service.calls, (std::vector<std::string>{"initialize(true)", "load_interstitial(sortie-interstitial-unit)"}))
        << "no manager is left to initialise again";
}

TEST_F(Ads, ARewardWritesItsLineAndChangesNothingElse) {
    boot_with(true);
    const std::size_t before = calls().size();
    report("reward", {"coins", "25"});
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Reward: coins, 25"});
    EXPECT_EQ(calls().size(), before);
    // One check covers the three flags: it fails if any of them was raised.
    EXPECT_FALSE(ads().interstitialReady || ads().rewardedReady || ads().bannerReady);
    // The same line goes to the trace as a "log" event as well as to the log stream.
    EXPECT_EQ(events("log").back()["text"], "Reward: coins, 25");
}

TEST_F(Ads, BannersAndRewardedVideosFollowTheirEvents) {
    boot_with(true);
    EXPECT_FALSE(ads().hideBanner()) << "no banner loaded yet";
    report("banner-loaded");
    // Hiding depends on a banner being loaded, not on its being shown: nothing has called
    // showBanner here.
    EXPECT_TRUE(ads().hideBanner());
    report("rewarded-loaded");
    EXPECT_TRUE(ads().showRewardedVideo());
    report("rewarded-closed");
    EXPECT_FALSE(ads().rewardedReady);
    // Unlike an interstitial, whose close is followed by no new request, a closed rewarded video
    // is replaced straight away.
    EXPECT_EQ(calls().back(), "load_rewarded_video(sortie-rewarded-unit)") << "the next one is asked for at once";
}

TEST(DecimalText, WritesNoTrailingZeros) {
    // These values are all exact in binary, so the expected texts do not hang on rounding; 10 and
    // 0 check that only zeros after the decimal point are dropped.
    for (auto [value, text] : {std::pair{8.0, "8"}, {2.5, "2.5"}, {0.125, "0.125"}, {10.0, "10"}, {0.0, "0"}}) {
        EXPECT_EQ(decimal_text(value), text);
    }
}

}  // namespace
}  // namespace sortie
