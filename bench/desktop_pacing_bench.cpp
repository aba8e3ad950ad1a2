// How evenly the window's pacing shows the game's 60 steps a second on displays of several
// rates: a minute of presents, each waiting for its refresh give or take a compositor's
// jitter, fed to the pacer. Counters: how long each step stays on screen (mean, spread as a
// standard deviation, shortest, longest, in ms) and the steps run. The time per iteration is
// the pacer's own cost for that minute.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "desktop/ZUFramePacer.h"

namespace {

struct ZUScreenTimes {
    double mean = 0;
    double spread = 0;
    double shortest = 0;
    double longest = 0;
    int steps = 0;
};

// A synchronised display at `hz`, its presents returning up to `jitter` s off their refresh.
ZUScreenTimes synchronisedMinute(double hz, double jitter) {
    ZUFramePacer pacer(hz, true);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> noise(-jitter, jitter);
    std::vector<double> onScreen;
    ZUScreenTimes times;
    double previous = 0;
    double lastNew = -1;
    for (int refresh = 1; refresh <= int(hz * 60); ++refresh) {
        const double returned = refresh / hz + noise(random);
        const int steps = pacer.stepsAfterPresent(returned - previous);
        previous = returned;
        if (steps > 0) {
            // The new picture is shown from the next refresh on.
            const double shownAt = (refresh + 1) / hz;
            if (lastNew >= 0) {
                onScreen.push_back((shownAt - lastNew) * 1000.0);
            }
            lastNew = shownAt;
            times.steps += steps;
        }
    }
    double sum = 0, squares = 0;
    for (double t : onScreen) {
        sum += t;
    }
    times.mean = sum / double(onScreen.size());
    for (double t : onScreen) {
        squares += (t - times.mean) * (t - times.mean);
    }
    times.spread = std::sqrt(squares / double(onScreen.size()));
    times.shortest = *std::min_element(onScreen.begin(), onScreen.end());
    times.longest = *std::max_element(onScreen.begin(), onScreen.end());
    return times;
}

void BM_SynchronisedDisplay(benchmark::State& state) {
    const double hz = double(state.range(0));
    ZUScreenTimes times;
    for (auto _ : state) {
        times = synchronisedMinute(hz, 0.0005);
        benchmark::DoNotOptimize(times);
    }
    state.counters["step_ms_mean"] = times.mean;
    state.counters["step_ms_spread"] = times.spread;
    state.counters["step_ms_min"] = times.shortest;
    state.counters["step_ms_max"] = times.longest;
    state.counters["steps"] = times.steps;
}
BENCHMARK(BM_SynchronisedDisplay)->Arg(60)->Arg(75)->Arg(120)->Arg(144)->Arg(165)->Arg(240);

// No refresh to wait for: the clock paces, each sleep waking 0 to 1.5 ms late.
void BM_ClockPaced(benchmark::State& state) {
    ZUScreenTimes times;
    for (auto _ : state) {
        ZUFramePacer pacer(0, false);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> late(0.0, 0.0015);
        std::vector<double> shown;
        double now = 0;
        times.steps = 0;
        while (now < 60.0) {
            const int steps = pacer.stepsDue(now);
            if (steps > 0) {
                shown.push_back(now * 1000.0);
                times.steps += steps;
            }
            now += pacer.secondsToWait(now) + late(random);
        }
        double sum = 0, squares = 0;
        std::vector<double> gaps;
        for (size_t i = 1; i < shown.size(); ++i) {
            gaps.push_back(shown[i] - shown[i - 1]);
            sum += gaps.back();
        }
        times.mean = sum / double(gaps.size());
        for (double g : gaps) {
            squares += (g - times.mean) * (g - times.mean);
        }
        times.spread = std::sqrt(squares / double(gaps.size()));
        times.shortest = *std::min_element(gaps.begin(), gaps.end());
        times.longest = *std::max_element(gaps.begin(), gaps.end());
        benchmark::DoNotOptimize(times);
    }
    state.counters["step_ms_mean"] = times.mean;
    state.counters["step_ms_spread"] = times.spread;
    state.counters["step_ms_min"] = times.shortest;
    state.counters["step_ms_max"] = times.longest;
    state.counters["steps"] = times.steps;
}
BENCHMARK(BM_ClockPaced);

}  // namespace
