// Times commands as whole processes: bench-run RUNS CMD [ARGS...] [:: CMD [ARGS...] ...]
// Runs every command once to warm the file cache, then RUNS rounds in which each command runs
// once, in turn, so that a busy machine slows them alike. Output is discarded. Prints one line per
// command: the median, lowest and highest wall time and the median processor time (user + system)
// in milliseconds, and the highest peak resident memory in KiB. Exits 1 when a run fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Command {
    std::vector<char*> argv;
    std::vector<double> wall;
    std::vector<double> cpu;
    long peakKiB = 0;
};

double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// One run; false when the command could not run or did not exit with 0.
bool runOnce(Command& c, bool record)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(c.argv[0], c.argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (record) {
        c.wall.push_back(wall);
        c.cpu.push_back(ms(usage.ru_utime) + ms(usage.ru_stime));
        c.peakKiB = std::max(c.peakKiB, usage.ru_maxrss);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 2 ? std::atoi(argv[1]) : 0;
    if (runs < 1) {
        std::fprintf(stderr, "usage: bench-run RUNS CMD [ARGS...] [:: CMD [ARGS...] ...]\n");
        return 2;
    }
    std::vector<Command> commands(1);
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "::") == 0) {
            commands.emplace_back();
            continue;
        }
        commands.back().argv.push_back(argv[i]);
    }
    for (Command& c : commands) {
        if (c.argv.empty()) {
            std::fprintf(stderr, "bench-run: an empty command\n");
            return 2;
        }
        c.argv.push_back(nullptr);
    }
    for (int round = 0; round <= runs; ++round)
        for (Command& c : commands)
            if (!runOnce(c, round > 0)) {
                std::fprintf(stderr, "bench-run: %s failed\n", c.argv[0]);
                return 1;
            }
    for (const Command& c : commands)
        std::printf("%.2f %.2f %.2f %.2f %ld\n", median(c.wall), *std::min_element(c.wall.begin(), c.wall.end()),
                    *std::max_element(c.wall.begin(), c.wall.end()), median(c.cpu), c.peakKiB);
    return 0;
}
