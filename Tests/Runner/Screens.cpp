#include "Tests/Runner/Screens.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "Classes/Constants/Guard.h"

namespace test {
namespace {

/// Filled before `main()`, as each family's file adds its pages, in the order they come; put in order of their names
/// when first asked for: sorting each page into place as it came moved every page after it, a hundredth of a second of
/// every run's start under the sanitizers.
struct Pages {
    std::vector<Screen> pages;
    std::unordered_set<std::string> names;
    bool sorted = true;
};

Pages& galleryPages() {
    static Pages pages;
    return pages;
}

}  // namespace

bool addPages(std::initializer_list<Screen> pages) {
    Pages& all = galleryPages();
    for (const Screen& page : pages) {
        if (!VERIFY(all.names.insert(page.name).second)) continue;
        all.pages.push_back(page);
        all.sorted = false;
    }
    return true;
}

std::span<const Screen> registeredScreens() {
    Pages& all = galleryPages();
    if (!all.sorted) {
        std::ranges::sort(all.pages, {}, &Screen::name);
        all.sorted = true;
    }
    return all.pages;
}

}  // namespace test
