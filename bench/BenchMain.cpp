// The benchmarks' own main: Google Benchmark's flags, and --busy, which keeps every core this program
// may use busy with a spinning process while it measures, as on a machine that is doing other work.
// The spinners are children that end with this program, however it ends.

#include <benchmark/benchmark.h>

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int usableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0)
        return int(sysconf(_SC_NPROCESSORS_ONLN));
    return CPU_COUNT(&cores);
}

std::vector<pid_t> startSpinners(int count)
{
    std::vector<pid_t> spinners;
    const pid_t parent = getpid();
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(0);
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
        if (pid > 0)
            spinners.push_back(pid);
    }
    return spinners;
}

void stopSpinners(const std::vector<pid_t>& spinners)
{
    for (const pid_t pid : spinners)
        kill(pid, SIGKILL);
    for (const pid_t pid : spinners)
        waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    bool busy = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--busy") == 0)
            busy = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::vector<pid_t> spinners;
    if (busy) {
        spinners = startSpinners(usableCores());
        std::fprintf(stderr, "every core busy: %zu spinning processes\n", spinners.size());
    }
    benchmark::AddCustomContext("load", busy ? "every core busy" : "no load added");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stopSpinners(spinners);
    return 0;
}
