#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

// Times `command` run through the shell as a whole process, once per iteration: the cold, first-call
// figure of a one-shot run, start-up, page faults and all, beside the warm in-process ones.
inline void timeWholeProcess(benchmark::State& state, const std::string& command)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system((command + " > /dev/null").c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
