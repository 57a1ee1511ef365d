#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "Classes/View/Screens/ScreenRegistry.h"
#include "Tests/Runner/ContactSheet.h"
#include "Tests/Runner/Journey.h"
#include "Tests/Runner/Screens.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeights[] = {960, 1136, 1386};
constexpr size_t kPicturesPerSheet = 12;

/// Prints the row that ./check counts.
bool report(const std::string& what, const std::string& failure) {
    fmt::print("{:<7}{}\n", failure.empty() ? "ok" : "FAILED", what);
    if (!failure.empty()) fmt::print("  {}\n", failure);
    std::fflush(stdout);
    return failure.empty();
}

test::Exhibit photograph(const std::string& screen, int32_t height) {
    const std::string name = fmt::format("{}-{}x{}", screen, kWidth, height);
    const std::filesystem::path file = test::pictureFile("gallery/" + name);
    std::filesystem::remove(file);
    const std::string script =
        fmt::format("size {} {}\nopen {}\nwait 1\npicture gallery/{}", kWidth, height, screen, name);
    return {file, report(name, test::playJourney(name, script))};
}

/// Every hosted screen that has a factory must have its page; a row without one is a screen still to be written.
bool auditHostedScreens() {
    const std::span<const test::Screen> pages = test::registeredScreens();
    size_t written = 0;
    bool passed = true;
    for (const HostedScreen& row : hostedScreens()) {
        if (!ScreenRegistry::getInstance()->find(row.id)) continue;
        ++written;
        const bool paged =
            std::ranges::any_of(pages, [&](const test::Screen& page) { return page.name == row.className; });
        passed &= report(fmt::format("hosted screen {} has a gallery page", row.className),
                         paged ? "" : "it has a factory but no line in registeredScreens()");
    }
    report(fmt::format("hosted screens: {} of {} rows have a factory", written, hostedScreens().size()), "");
    return passed;
}

}  // namespace

/// usage: voz-gallery [SCREEN...], or voz-gallery --hosted to audit the hosted screens
int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--hosted") return auditHostedScreens() ? 0 : 1;
    std::vector<std::string> screens(argv + 1, argv + argc);
    if (screens.empty()) {
        for (const test::Screen& screen : test::registeredScreens()) screens.push_back(screen.name);
    }
    std::vector<test::Exhibit> exhibits;
    for (const std::string& screen : screens) {
        for (int32_t height : kHeights) exhibits.push_back(photograph(screen, height));
    }
    bool passed = std::ranges::all_of(exhibits, &test::Exhibit::passed);
    for (size_t first = 0; first < exhibits.size(); first += kPicturesPerSheet) {
        const auto page = std::span(exhibits).subspan(first, std::min(kPicturesPerSheet, exhibits.size() - first));
        const auto file = test::pictureFile(fmt::format("contact-sheet-{}", first / kPicturesPerSheet + 1));
        passed &= report(file.string(), test::writeContactSheet(page, file) ? "" : "cannot be written");
    }
    return passed ? 0 : 1;
}
