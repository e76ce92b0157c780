// Runs a command and prints, after its own output, its CPU time in microseconds and its peak
// resident memory in KB. A benchmark starts its children through this small process because
// Linux carries a process's peak memory over into the program it executes: spawned straight
// from a benchmark holding a large picture, a child would report the benchmark's peak as its own.
// Its own peak (about 1.5 MB of mapped libraries) is the floor of what it can report.
//
//   bench_launch COMMAND [ARGS...]
#include <cstdio>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    pid_t pid;
    if (posix_spawnp(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0)
        return 127;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 1;
    std::fflush(stdout);
    std::printf("\n%lld %ld\n",
                (long long)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
                    usage.ru_utime.tv_usec + usage.ru_stime.tv_usec,
                usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
