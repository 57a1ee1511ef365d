#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>

#include "Classes/View/Screens/ScreenRegistry.h"
#include "Engine/Render/Texture.h"
#include "Tests/Runner/ContactSheet.h"
#include "Tests/Runner/Journey.h"
#include "Tests/Runner/Screens.h"
#include "Tests/Support/Folders.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeights[] = {960, 1136, 1386};
constexpr size_t kPicturesPerSheet = 12;
/// How often each screen is opened and closed, and at what height. A round under the sanitizers costs some twelve
/// times what it costs in the optimised build, and the optimised build draws the same pixels: so --cycles draws the
/// pictures and weighs the counts over many rounds, and the few openings of --pages look under the sanitizers for what
/// opening, drawing, closing and the scene's end break, at the tallest size, which shows the most rows. A count that
/// grows in every round, or in every few, stands out of its first rounds by the last of 25 as it does by those of 50.
constexpr int32_t kCycleRounds = 25;
constexpr int32_t kCycleHeight = 1136;
constexpr int32_t kTallestHeight = 1386;

/// Prints the row that ./check counts.
bool report(const std::string& what, const std::string& failure) {
    fmt::print("{:<7}{}\n", failure.empty() ? "ok" : "FAILED", what);
    if (!failure.empty()) fmt::print("  {}\n", failure);
    std::fflush(stdout);
    return failure.empty();
}

/// "-de" where VOZ_LANGUAGE has the games play in a language other than English, whose pictures and rows are named
/// apart from the English ones.
std::string languageSuffix() {
    const char* language = std::getenv("VOZ_LANGUAGE");
    return language && *language && std::strcmp(language, "en") != 0 ? fmt::format("-{}", language) : "";
}

std::string pictureName(const std::string& screen, int32_t height) {
    return fmt::format("{}-{}x{}{}", screen, kWidth, height, languageSuffix());
}

/// Beside the picture of a page that failed lies a mark, so that a later run can caption it in red.
std::filesystem::path failureMark(const std::filesystem::path& picture) {
    std::filesystem::path mark = picture;
    return mark += ".failed";
}

/// Draws the screen at one size and audits the picture.
test::Stage pictureStage(const std::string& screen, int32_t height) {
    const std::string name = pictureName(screen, height);
    return {name, fmt::format("size {} {}\nopen {}\nwait 1\npicture gallery/{}\n", kWidth, height, screen, name)};
}

/// Opens and closes the screen so many times, at the size that journeys start with.
test::Stage cycleStage(const std::string& screen, int32_t rounds) {
    return {screen, fmt::format("size {} {}\ncycle {} {}\n", kWidth, kCycleHeight, screen, rounds)};
}

std::string cycleRow(const std::string& screen, int32_t rounds) {
    return fmt::format("{} opens and closes {} times", screen, rounds);
}

/// Opens the screen, fills the rows of its lists again with each other's records, as they are filled when they scroll
/// or reload, posts each of its parts again what it observes, as a refresh, a push or a reconnect does, closes it in
/// its main scene and opens it there again, as a cycle does, and then opens it in a main scene of its own that takes
/// the place of the one before, with the screen open; one game serves them all.
test::Stage openingsStage(const std::string& screen) {
    return {fmt::format("{} opened, reopened and opened anew", screen),
            fmt::format("size {} {}\nopen {}\nwait 1\nexpect rows filled again as new\nexpect notified again as "
                        "new\nreopen {}\nwait 1\nopen {}\nwait 1\n",
                        kWidth, kTallestHeight, screen, screen, screen)};
}

/// Opens and closes each screen a few times under the sanitizers, each screen in a game of its own.
bool examineOpenings(std::span<const std::string> screens) {
    bool passed = true;
    for (const std::string& screen : screens) {
        const test::Stage stage = openingsStage(screen);
        passed &= report(stage.name, test::playJourney(stage.name, stage.script));
    }
    return passed;
}

/// Draws each screen at every size, each picture in a game of its own, as a page may change what the game holds, and
/// then cycles it so many rounds, if any, in the game of the last picture: starting one costs more than drawing. Adds
/// the pictures to the exhibits, and tells whether every stage passed.
bool examine(std::span<const std::string> screens, int32_t rounds, std::vector<test::Exhibit>& exhibits) {
    bool passed = true;
    for (const std::string& screen : screens) {
        std::vector<test::Stage> stages;
        std::vector<std::filesystem::path> files;
        for (int32_t height : kHeights) {
            stages.push_back(pictureStage(screen, height));
            files.push_back(test::pictureFile("gallery/" + pictureName(screen, height)));
            std::filesystem::remove(files.back());
            std::filesystem::remove(failureMark(files.back()));
        }
        if (rounds > 0) stages.push_back(cycleStage(screen, rounds));
        std::vector<std::string> failures;
        const size_t shared = rounds > 0 ? 2 : 1;
        for (size_t index = 0; index + shared < stages.size(); ++index) {
            failures.push_back(test::playJourney(stages[index].name, stages[index].script));
        }
        std::ranges::copy(test::playStages(std::span(stages).last(shared)), std::back_inserter(failures));
        for (size_t index = 0; index < stages.size(); ++index) {
            const bool isPicture = index < files.size();
            const bool ok = report(isPicture ? stages[index].name : cycleRow(screen, rounds), failures[index]);
            passed &= ok;
            if (!isPicture) continue;
            if (!ok) std::ofstream(failureMark(files[index])) << "failed\n";
            exhibits.push_back({files[index], ok});
        }
    }
    return passed;
}

/// The pictures that earlier runs drew, as they left them.
test::Exhibit drawn(const std::string& screen, int32_t height) {
    const std::filesystem::path file = test::pictureFile("gallery/" + pictureName(screen, height));
    return {file, std::filesystem::exists(file) && !std::filesystem::exists(failureMark(file))};
}

/// Puts the pictures on sheets numbered from `number`.
bool writeContactSheets(std::span<const test::Exhibit> exhibits, size_t number = 1) {
    bool passed = true;
    for (size_t first = 0; first < exhibits.size(); first += kPicturesPerSheet) {
        const auto page = exhibits.subspan(first, std::min(kPicturesPerSheet, exhibits.size() - first));
        const auto file = test::pictureFile(fmt::format("contact-sheet-{}", number + first / kPicturesPerSheet));
        passed &= report(file.string(), test::writeContactSheet(page, file) ? "" : "cannot be written");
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

/// usage: voz-gallery [--pictures|--cycles|--pages|--sheets [--first=N]] [SCREEN...], voz-gallery --list, or
/// voz-gallery --hosted
///
/// Without an option it draws the screens (all of them if none is named) and their contact sheets. --pictures only
/// draws them, --cycles draws them and then opens and closes each many times and checks that it leaves no nodes,
/// observers or timers behind, and --pages opens and closes each a few times, for the sanitizers. Runs in parallel
/// each take some screens, and runs with --sheets then put the contact sheets together, each numbering its sheets from
/// the one that --first names (1 by default).
int main(int argc, char** argv) {
    test::keepDecodedPictures();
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
    std::vector<test::Exhibit> exhibits;
    if (option == "--sheets") {
        // Each page's picture goes on a sheet once: kept as a prepared file too, the pictures of every page would only
        // fill the build's folder, with gigabytes that no run reads again.
        engine::Texture::keepPreparedFilesIn("");
        size_t first = 1;
        if (!words.empty() && words.front().starts_with("--first=")) {
            first = std::max(1, std::atoi(words.front().c_str() + std::strlen("--first=")));
            words.erase(words.begin());
        }
        for (const std::string& screen : words) {
            for (int32_t height : kHeights) exhibits.push_back(drawn(screen, height));
        }
        return writeContactSheets(exhibits, first) ? 0 : 1;
    }
    if (!option.empty() && option != "--pictures" && option != "--cycles" && option != "--pages") {
        fmt::print(stderr, "voz-gallery: unknown option {}\n", option);
        return 2;
    }
    if (option == "--pages") return examineOpenings(words) ? 0 : 1;
    const bool passed = examine(words, option == "--cycles" ? kCycleRounds : 0, exhibits);
    if (!option.empty()) return passed ? 0 : 1;
    return writeContactSheets(exhibits) && passed ? 0 : 1;
}
