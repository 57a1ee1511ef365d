// Web pages as the engine's own web view reads, lays out, draws and taps them, with the style sheets that they name
// and the pictures that come for them.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Node.h"
#include "Engine/Widgets/WebPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const engine::ReleasePool pool;

    // The same bytes as a picture: too large a one is refused before it is unpacked.
    if (const std::optional<engine::Image> picture = engine::WebPage::decodePicture(bytes)) {
        if (picture->getWidth() > engine::WebPage::kMaxPictureSide) std::abort();
    }

    const auto onTheWeb = [](const std::string& address) {
        return address.starts_with("http://") || address.starts_with("https://");
    };
    // The sheets that the page names come back as the same bytes, so that the style reader sees them too.
    const std::string address = "http://127.0.0.1:1/docs/page.html";
    engine::WebPage::StyleSheets sheets;
    for (const std::vector<std::string>& found :
         {engine::WebPage::styleSheetsOf(bytes, address), engine::WebPage::importsOf(bytes, address)}) {
        if (found.size() > engine::WebPage::kMaxStyleSheets) std::abort();
        for (const std::string& sheet : found) {
            if (!onTheWeb(sheet)) std::abort();
            sheets.emplace(sheet, bytes);
        }
    }

    engine::WebPage page;
    std::vector<std::string> asked;
    page.load(
        bytes, address,
        [&](const std::string& picture) {
            if (!onTheWeb(picture)) std::abort();
            asked.push_back(picture);
        },
        std::move(sheets));
    for (const float width : {320.0F, 37.0F}) {
        const float height = page.layOut(width);
        if (!std::isfinite(height) || height < 0) std::abort();
        const engine::Ref<engine::Node> surface = engine::Node::create();
        page.drawInto(surface, height);
        page.linkAt({width / 2, height / 3});
    }
    page.getText();
    page.getLinks();
    return 0;
}
