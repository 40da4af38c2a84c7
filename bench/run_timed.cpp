// Times a command as a whole process: bench-run RUNS CMD [ARGS...]
// Runs it once to warm the file cache, then RUNS times with its output discarded, and prints one
// line: the median, lowest and highest wall time in milliseconds and the highest peak resident
// memory in KiB. Exits 1 when a run fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One run; false when the command could not run or did not exit with 0.
bool runOnce(char** argv, double& ms, long& peakKiB)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 2 ? std::atoi(argv[1]) : 0;
    if (runs < 1) {
        std::fprintf(stderr, "usage: bench-run RUNS CMD [ARGS...]\n");
        return 2;
    }
    std::vector<double> times;
    long peak = 0;
    for (int i = 0; i <= runs; ++i) {
        double ms = 0;
        long kib = 0;
        if (!runOnce(argv + 2, ms, kib)) {
            std::fprintf(stderr, "bench-run: %s failed\n", argv[2]);
            return 1;
        }
        if (i > 0)
            times.push_back(ms);
        peak = std::max(peak, kib);
    }
    std::sort(times.begin(), times.end());
    const double median = times.size() % 2 ? times[times.size() / 2]
                                           : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    std::printf("%.2f %.2f %.2f %ld\n", median, times.front(), times.back(), peak);
    return 0;
}
