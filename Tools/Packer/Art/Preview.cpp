/*
 * Lays out the matching pictures in rows, each under its name, as one large SVG, and renders that
 * to a PNG. The drawings are nested in the sheet as SVG, not as pixels, and the sheet grows
 * downwards as rows fill.
 */
#include "Tools/Packer/Art/Preview.h"

#include "Tools/Packer/Art/Raster.h"
#include "Tools/Packer/Bytes.h"

namespace packer {

namespace {

constexpr int kWidth = 1400;
constexpr int kGap = 12;
constexpr int kCaptionHeight = 18;
constexpr int kLetterWidth = 6;

/// A drawing's elements, with ids that no other drawing on the sheet has.
std::string embedded(const Drawing& drawing) {
    // Cuts off the opening svg tag but leaves the closing one, which ends the tag that preview
    // writes around the drawing.
    std::string svg = drawing.svg.substr(drawing.svg.find('>') + 1);
    // Definitions and references must get the same prefix. Without it the paint0 of one drawing
    // would clash with that of the next.
    for (const std::string_view mark : {" id=\"", "url(#"}) {
        for (size_t at = 0; (at = svg.find(mark, at)) != std::string::npos;)
            svg.insert(at += mark.size(), 'd' + drawing.digest);
    }
    return svg;
}

}  // namespace

std::string preview(const Catalogue& catalogue, const std::string& word) {
    std::string body;
    std::set<std::string> shown;
    int x = kGap, top = kGap, bottom = kGap;
    for (const auto& [name, picture] : catalogue.pictures()) {
        const Drawing& drawing = *picture.drawing;
        const std::string file = std::filesystem::path(picture.at.file).filename();
        // A digest is entered only when the name or file matches, so `shown` stays empty if
        // nothing does.
        if ((name + ' ' + file).find(word) == std::string::npos || !shown.insert(drawing.digest).second) continue;
        const int width = std::max(drawing.width, kLetterWidth * static_cast<int>(name.size()));
        // At widths of 700 the second picture would run from 724 to 1424, past 1400, so it starts
        // a new row below the tallest so far.
        if (x + width > kWidth) x = kGap, top = bottom;
        body += fmt::format(R"(<svg x="{}" y="{}" width="{}" height="{}">{})", x, top + kCaptionHeight, drawing.width,
                            drawing.height, embedded(drawing));
        body += fmt::format(R"(<text x="{}" y="{}" font-family="Lato" font-size="12" fill="#DDD">{}</text>)", x,
                            top + kGap, escapeXml(name));
        x += width + kGap;
        bottom = std::max(bottom, top + kCaptionHeight + drawing.height + kGap);
    }
    if (shown.empty()) fail({"--preview"}, "no picture matches '{}'", word);
    const std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {1}"><rect width="{0}" height="{1}" fill="#3C4654"/>{2}</svg>)",
        kWidth, bottom, body);
    return encodePicture(render({{"--preview"}, svg, {}, kWidth, bottom}, 1, {}), ".png");
}

}  // namespace packer
