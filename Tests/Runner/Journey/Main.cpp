/*
 * Plays the scripts named on the command line one by one through playJourney and prints a verdict
 * for each, going on after a failure. The exit status is 0 if all passed, 1 if one or more failed,
 * and 2 if the arguments were refused before anything was played.
 */
#include <fmt/format.h>

#include <charconv>
#include <string_view>

#include "Tests/Runner/Journey.h"
#include "Tests/Support/Folders.h"

int main(int argc, char** argv) {
    std::span<char*> arguments(argv + 1, argv + argc);
    // With `--batch K`, a line that runs in batches plays only its Kth.
    int32_t batch = 0;
    if (arguments.size() >= 2 && std::string_view(arguments[0]) == "--batch") {
        const std::string_view number(arguments[1]);
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), batch);
        // For `3x`, from_chars gives 3 and no error; only the comparison of `end` refuses it.
        if (error != std::errc() || end != number.data() + number.size() || batch < 1) {
            fmt::print(stderr, "voz-journey: a batch is a number from 1, not {}\n", number);
            return 2;
        }
        arguments = arguments.subspan(2);
    }
    if (arguments.empty()) {
        fmt::print(stderr, "usage: voz-journey [--batch K] SCRIPT...\n");
        return 2;
    }
    test::keepDecodedPictures();
    bool passed = true;
    for (const char* script : arguments) {
        const std::string failure = test::playJourney(script, test::readFile(script), test::registeredScreens(), batch);
        fmt::print("{}\n", failure.empty() ? fmt::format("ok {}", script) : failure);
        passed &= failure.empty();
    }
    return passed ? 0 : 1;
}
