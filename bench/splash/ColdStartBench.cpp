// A cold start of the program on a new installation (an empty data folder): the program binary runs
// as a subprocess with --headless --autoplay (which answers the start-up's popups as a player would);
// the time runs from the fork to the line "scene VelkScene", which the program prints once the hub's
// scene is built, just before its first frame is drawn. Each repetition starts from a fresh data folder.
#include <benchmark/benchmark.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Seconds from the fork to the hub's line; negative when the program ended without reaching the hub.
double ColdStartSeconds(const fs::path& data) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string xdgData = "XDG_DATA_HOME=" + data.string();
        const std::string xdgConfig = "XDG_CONFIG_HOME=" + (data / "config").string();
        putenv(const_cast<char*>(xdgData.c_str()));
        putenv(const_cast<char*>(xdgConfig.c_str()));
        unsetenv("DISPLAY");
        unsetenv("ZANPO_SERVICES_FILE");
        std::freopen("/dev/null", "w", stderr);
        execl(ZANPO_APP, ZANPO_APP, "--headless", "--autoplay", "--frames", "3600",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::FILE* lines = fdopen(out[0], "r");
    double seconds = -1;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, lines) != nullptr) {
        if (std::string(buffer) == "scene VelkScene\n") {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            break;
        }
    }
    kill(pid, SIGTERM);
    std::fclose(lines);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

void BM_ColdStartToTheHub(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("zanpo-coldstart-" + std::to_string(getpid()));
    int run = 0;
    for (auto _ : state) {
        const fs::path data = root / std::to_string(run++);
        fs::create_directories(data);
        const double seconds = ColdStartSeconds(data);
        if (seconds < 0) {
            state.SkipWithError("the program ended before the hub's scene");
            break;
        }
        state.SetIterationTime(seconds);
    }
    fs::remove_all(root);
}

}  // namespace

BENCHMARK(BM_ColdStartToTheHub)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9);
