#include <fmt/format.h>

#include "Engine/Render/Image.h"
#include "Tests/Runner/Journey.h"
#include "Tests/Support/Folders.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        fmt::print(stderr, "usage: voz-journey SCRIPT...\n");
        return 2;
    }
    engine::Image::keepDecodedFiles(test::kDecodedPictureBudget);
    bool passed = true;
    for (const char* script : std::span(argv + 1, argv + argc)) {
        const std::string failure = test::playJourney(script, test::readFile(script));
        fmt::print("{}\n", failure.empty() ? fmt::format("ok {}", script) : failure);
        passed &= failure.empty();
    }
    return passed ? 0 : 1;
}
