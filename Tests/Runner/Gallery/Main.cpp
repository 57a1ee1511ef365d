#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include "Classes/View/Screens/ScreenRegistry.h"
#include "Tests/Runner/ContactSheet.h"
#include "Tests/Runner/Journey.h"
#include "Tests/Runner/Screens.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeights[] = {960, 1136, 1386};
constexpr size_t kPicturesPerSheet = 12;
/// How often --cycles opens and closes each screen.
constexpr int32_t kCycleRounds = 50;

/// Prints the row that ./check counts.
bool report(const std::string& what, const std::string& failure) {
    fmt::print("{:<7}{}\n", failure.empty() ? "ok" : "FAILED", what);
    if (!failure.empty()) fmt::print("  {}\n", failure);
    std::fflush(stdout);
    return failure.empty();
}

std::string pictureName(const std::string& screen, int32_t height) {
    return fmt::format("{}-{}x{}", screen, kWidth, height);
}

/// Beside the picture of a page that failed lies a mark, so that a later run can caption it in red.
std::filesystem::path failureMark(const std::filesystem::path& picture) {
    std::filesystem::path mark = picture;
    return mark += ".failed";
}

test::Exhibit photograph(const std::string& screen, int32_t height) {
    const std::string name = pictureName(screen, height);
    const std::filesystem::path file = test::pictureFile("gallery/" + name);
    std::filesystem::remove(file);
    std::filesystem::remove(failureMark(file));
    const std::string script =
        fmt::format("size {} {}\nopen {}\nwait 1\npicture gallery/{}", kWidth, height, screen, name);
    const bool passed = report(name, test::playJourney(name, script));
    if (!passed) std::ofstream(failureMark(file)) << "failed\n";
    return {file, passed};
}

/// The pictures that earlier runs drew, as they left them.
test::Exhibit drawn(const std::string& screen, int32_t height) {
    const std::filesystem::path file = test::pictureFile("gallery/" + pictureName(screen, height));
    return {file, std::filesystem::exists(file) && !std::filesystem::exists(failureMark(file))};
}

bool writeContactSheets(std::span<const test::Exhibit> exhibits) {
    bool passed = true;
    for (size_t first = 0; first < exhibits.size(); first += kPicturesPerSheet) {
        const auto page = exhibits.subspan(first, std::min(kPicturesPerSheet, exhibits.size() - first));
        const auto file = test::pictureFile(fmt::format("contact-sheet-{}", first / kPicturesPerSheet + 1));
        passed &= report(file.string(), test::writeContactSheet(page, file) ? "" : "cannot be written");
    }
    return passed;
}

/// Opens and closes each screen so many times, in a game of its own, and tells whether it leaves what it found.
bool cycleScreens(std::span<const std::string> screens) {
    bool passed = true;
    for (const std::string& screen : screens) {
        const std::string script = fmt::format("cycle {} {}", screen, kCycleRounds);
        passed &= report(fmt::format("{} opens and closes {} times", screen, kCycleRounds),
                         test::playJourney(screen, script));
    }
    return passed;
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

/// usage: voz-gallery [--pictures|--sheets|--cycles] [SCREEN...], voz-gallery --list, or voz-gallery --hosted
///
/// Without an option it draws the screens (all of them if none is named) and their contact sheets. Runs in parallel
/// each draw a share with --pictures, and one run with --sheets then puts the contact sheets together. --cycles opens
/// and closes each screen many times and checks that it leaves no nodes, observers or timers behind.
int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    const std::string option = !words.empty() && words.front().starts_with("--") ? words.front() : "";
    if (!option.empty()) words.erase(words.begin());
    if (option == "--hosted") return auditHostedScreens() ? 0 : 1;
    if (words.empty()) {
        for (const test::Screen& screen : test::registeredScreens()) words.push_back(screen.name);
    }
    if (option == "--list") {
        std::set<std::string> seen;
        for (const std::string& screen : words) {
            if (!seen.insert(screen).second) {
                fmt::print(stderr, "voz-gallery: the page {} is registered twice\n", screen);
                return 1;
            }
        }
        for (const std::string& screen : words) fmt::print("{}\n", screen);
        return 0;
    }
    if (option == "--cycles") return cycleScreens(words) ? 0 : 1;
    if (!option.empty() && option != "--pictures" && option != "--sheets") {
        fmt::print(stderr, "voz-gallery: unknown option {}\n", option);
        return 2;
    }
    std::vector<test::Exhibit> exhibits;
    for (const std::string& screen : words) {
        for (int32_t height : kHeights) {
            exhibits.push_back(option == "--sheets" ? drawn(screen, height) : photograph(screen, height));
        }
    }
    if (option == "--pictures") return std::ranges::all_of(exhibits, &test::Exhibit::passed) ? 0 : 1;
    const bool passed = option == "--sheets" || std::ranges::all_of(exhibits, &test::Exhibit::passed);
    return writeContactSheets(exhibits) && passed ? 0 : 1;
}
