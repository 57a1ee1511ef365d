#include "Tests/Runner/Screens.h"

#include <algorithm>
#include <vector>

#include "Classes/Constants/Guard.h"

namespace test {
namespace {

/// Filled before `main()`, as each family's file adds its pages.
std::vector<Screen>& galleryPages() {
    static std::vector<Screen> pages;
    return pages;
}

}  // namespace

bool addPages(std::initializer_list<Screen> pages) {
    std::vector<Screen>& all = galleryPages();
    for (const Screen& page : pages) {
        if (!VERIFY(std::ranges::find(all, page.name, &Screen::name) == all.end())) continue;
        all.insert(std::ranges::upper_bound(all, page.name, {}, &Screen::name), page);
    }
    return true;
}

std::span<const Screen> registeredScreens() { return galleryPages(); }

}  // namespace test
