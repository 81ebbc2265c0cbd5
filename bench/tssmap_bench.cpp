// The command-line program as a user runs it: one whole process per call
// (start-up, reading the map, the work, writing), on a 255 x 255 map.
#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/editor_config.h"

#include "demo_map.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// Times the tssmap program as separate processes: every benchmark iteration spawns one child with
// posix_spawn, sends its standard output and error to /dev/null, and waits for it. LargeMap writes
// one shared 255 x 255 demo map to the temporary folder on its first call, and each benchmark's
// arguments refer to that file. Run repeats the call, stops at the first non-zero exit, and
// reports the size of any output file before deleting it. main removes the shared map once all
// benchmarks have finished.
extern char** environ;

namespace {

// Drops errors and answers every question with OK, so WriteMapFile never waits for a user.
class QuietPrompt : public UserPrompt
{
public:
    void ShowError(const std::string&) override {}
    bool AskOkCancel(const std::string&) override { return true; }
};

// The process id in the name keeps parallel runs apart; for pid 4242 and "map.png" the result is
// <temp>/tssmap-bench-4242-map.png.
std::string WorkFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("tssmap-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

const std::string& LargeMap()
{
    // The static lambda runs once, on the first call, and resets the editor configuration to
    // defaults before the file is written.
    static const std::string file = [] {
        TheEditorConfig() = EditorConfig{};
        const std::string name = WorkFile("map.tss");
        QuietPrompt prompt;
        WriteMapFile(name, MakeDemoMap(255, 255), prompt);
        return name;
    }();
    return file;
}

// Runs tssmap with the arguments, its output thrown away; its exit status.
int RunProgram(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    std::string program = TSSMAP_PATH;
    argv.push_back(program.data());
    // posix_spawn wants mutable char pointers, so the arguments are copied; the copies must
    // outlive the spawn, and the list ends with nullptr.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are reopened in the child only; the benchmark's own output is untouched.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // -1 covers both a failed spawn and a child ended by a signal, and it cannot clash with a real
    // exit status, which is 0 to 255.
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void Run(benchmark::State& state, std::vector<std::string> args, const std::string& output)
{
    for (auto _ : state) {
        if (RunProgram(args) != 0) {
            state.SkipWithError("tssmap failed");
            break;
        }
    }
    // The size comes from the last run's file; an empty output path skips this step.
    if (!output.empty() && std::filesystem::exists(output)) {
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(output));
        std::filesystem::remove(output);
    }
}

void BM_Info(benchmark::State& state)
{
    Run(state, {"info", LargeMap()}, "");
}
BENCHMARK(BM_Info)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InfoJson(benchmark::State& state)
{
    Run(state, {"info", LargeMap(), "--json"}, "");
}
BENCHMARK(BM_InfoJson)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Status(benchmark::State& state)
{
    Run(state, {"status", LargeMap()}, "");
}
BENCHMARK(BM_Status)->Unit(benchmark::kMillisecond)->UseRealTime();

// Without a symmetry, and with the three-image ones.
void BM_Balance(benchmark::State& state)
{
    static const char* const modes[] = {"none", "both", "quarter-turn"};
    // DenseRange(0, 2) gives 0, 1 and 2, which index these three modes.
    Run(state, {"balance", LargeMap(), "--json", "--symmetry", modes[state.range(0)]}, "");
}
BENCHMARK(BM_Balance)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderTerritory(benchmark::State& state)
{
    const std::string output = WorkFile("territory.png");
    Run(state, {"render", LargeMap(), output, "--territory"}, output);
}
BENCHMARK(BM_RenderTerritory)->Unit(benchmark::kMillisecond)->UseRealTime();

// Full size, half size and the miniature.
void BM_Render(benchmark::State& state)
{
    // The nullptr entry renders at full size with no extra option.
    static const char* const options[] = {nullptr, "--half", "--mini"};
    const std::string output = WorkFile("map.png");
    std::vector<std::string> args = {"render", LargeMap(), output};
    if (options[state.range(0)])
        args.push_back(options[state.range(0)]);
    Run(state, args, output);
}
BENCHMARK(BM_Render)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every cell through the Filled Square's placement, then written.
void BM_EditFilledRect(benchmark::State& state)
{
    const std::string script = WorkFile("steps.txt");
    const std::string output = WorkFile("edited.tss");
    std::FILE* file = std::fopen(script.c_str(), "w");
    // Cells 0 to 254 on both axes cover the whole 255 x 255 map; the script is written once,
    // outside the timing.
    std::fputs("filledrect 0 0 254 254 90\n", file);
    std::fclose(file);
    Run(state, {"edit", LargeMap(), output, "--script", script}, output);
    std::filesystem::remove(script);
}
BENCHMARK(BM_EditFilledRect)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If no benchmark ran, this call writes the map first and then removes it.
    std::filesystem::remove(LargeMap());
    return 0;
}
