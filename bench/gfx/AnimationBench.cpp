// Step lookup runs on every repaint of every animation: it must stay
// logarithmic. Compared with a linear scan over the same table in the same run.
#include <benchmark/benchmark.h>

#include "gfx/AnimationTiming.h"

namespace zembla {
namespace {

Animation makeAnimation(int steps) {
    Animation a;
    uint32_t sum = 0;
    for (int i = 0; i < steps; ++i) {
        AnimationStep s;
        s.duration = 20 + (i * 37) % 60;
        sum += uint32_t(s.duration);
        a.steps.push_back(s);
        a.stepEnd.push_back(sum);
    }
    a.length = sum;
    a.index.build(a.stepEnd);
    return a;
}

void BM_StepAt200(benchmark::State& state) {
    const Animation a = makeAnimation(200);
    uint32_t t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stepAt(a, t, true));
        t += 7919;
    }
}
BENCHMARK(BM_StepAt200);

void BM_LinearScan200(benchmark::State& state) {
    const Animation a = makeAnimation(200);
    uint32_t t = 0;
    for (auto _ : state) {
        const uint32_t lt = loopTime(t, a.length, true);
        int found = int(a.stepEnd.size()) - 1;
        for (size_t i = 0; i < a.stepEnd.size(); ++i)
            if (a.stepEnd[i] >= lt) {
                found = int(i);
                break;
            }
        benchmark::DoNotOptimize(found);
        t += 7919;
    }
}
BENCHMARK(BM_LinearScan200);

}  // namespace
}  // namespace zembla
