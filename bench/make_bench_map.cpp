// Writes a square map for the benchmark scripts:
//   make_bench_map OUT SIDE [demo|shuffled]
#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/editor_config.h"

#include "demo_map.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Prints each error to standard error and confirms every question, so a write is never held up
// waiting for an answer.
class ErrorPrinter : public UserPrompt
{
public:
    void ShowError(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool AskOkCancel(const std::string&) override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    // A missing or non-numeric SIDE gives 0 here and fails the check below: `make_bench_map out x`
    // exits 2 with the usage line.
    const int side = argc >= 3 ? std::atoi(argv[2]) : 0;
    const std::string kind = argc >= 4 ? argv[3] : "demo";
    if (side <= 0 || (kind != "demo" && kind != "shuffled")) {
        std::fprintf(stderr, "usage: make_bench_map OUT SIDE [demo|shuffled]\n");
        return 2;
    }
    ErrorPrinter prompt;
    const Map map = kind == "demo" ? MakeDemoMap(side, side) : MakeShuffledDemoMap(side);
    // Exit status 0 once written, 1 if WriteMapFile reports failure.
    return WriteMapFile(argv[1], map, prompt) ? 0 : 1;
}
