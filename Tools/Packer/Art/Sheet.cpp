#include "Tools/Packer/Art/Sheet.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "Tools/Packer/Art/Raster.h"
#include "Tools/Packer/Bytes.h"

namespace packer {

namespace {

constexpr int kMargin = 1;
constexpr int kSmallestSide = 4;

/// A drawing's place on a page, and the frames that show it.
struct Cell {
    std::shared_ptr<const Drawing> drawing;
    std::vector<std::pair<std::string, Insets>> frames;
    int x = 0;
    int y = 0;

    int width() const { return drawing->width * drawing->density; }
    int height() const { return drawing->height * drawing->density; }
};

using Cells = std::vector<Cell>;

/// One cell for each different drawing of a source file, by that file. A drawing that two files share is packed with
/// each, so that it lies on the pages of both and a picture added to one file never moves another's.
std::map<std::string, Cells> cellsBySource(const Sheet& sheet) {
    std::map<std::string, Cells> groups;
    std::unordered_map<std::string, std::pair<Cells*, size_t>> known;
    for (const auto& [name, drawing] : sheet.frames) {
        auto& [cells, index] = known[fmt::format("{} {} {}", drawing->at.file, drawing->digest, drawing->density)];
        if (!cells) {
            cells = &groups[drawing->at.file];
            index = cells->size();
            cells->push_back({drawing});
        }
        (*cells)[index].frames.emplace_back(name, drawing->insets);
    }
    return groups;
}

/// Places as many of `cells` as fit one page, and returns them; the rest stay in `cells`.
Cells takePage(Cells& cells, int side) {
    std::vector<stbrp_rect> rects;
    for (const Cell& cell : cells) {
        const stbrp_rect& rect =
            rects.emplace_back(stbrp_rect{.w = cell.width() + 2 * kMargin, .h = cell.height() + 2 * kMargin});
        side = std::max({side, rect.w, rect.h});
    }
    std::vector<stbrp_node> nodes(side);
    stbrp_context context{};
    stbrp_init_target(&context, side, side, nodes.data(), side);
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    Cells page, rest;
    for (size_t index = 0; index < cells.size(); ++index) {
        cells[index].x = rects[index].x + kMargin;
        cells[index].y = rects[index].y + kMargin;
        (rects[index].was_packed ? page : rest).push_back(std::move(cells[index]));
    }
    cells = std::move(rest);
    return page;
}

/// A source's pictures join the last page only if they all fit, so a new picture seldom moves those of other sources.
std::vector<Cells> layOut(const Sheet& sheet) {
    std::vector<Cells> pages;
    for (auto& [file, cells] : cellsBySource(sheet)) {
        if (!pages.empty()) {
            Cells joined = pages.back();
            joined.insert(joined.end(), cells.begin(), cells.end());
            if (Cells page = takePage(joined, sheet.pageSide); joined.empty()) {
                pages.back() = std::move(page);
                continue;
            }
        }
        while (!cells.empty()) pages.push_back(takePage(cells, sheet.pageSide));
    }
    pages.resize(std::max<size_t>(pages.size(), sheet.leastPages));
    return pages;
}

std::string frameList(const Cells& page, const std::string& texture) {
    std::string frames;
    const auto add = [&frames](std::string_view key, int value) {
        frames += fmt::format("<key>{}</key><integer>{}</integer>", key, value);
    };
    for (const Cell& cell : page) {
        const int density = cell.drawing->density;
        for (const auto& [name, insets] : cell.frames) {
            frames += fmt::format("<key>{}</key><dict>", escapeXml(name));
            add("x", cell.x);
            add("y", cell.y);
            add("width", cell.width());
            add("height", cell.height());
            add("density", density);
            if (insets != Insets{}) {
                add("insetLeft", insets.left * density);
                add("insetTop", insets.top * density);
                add("insetRight", insets.right * density);
                add("insetBottom", insets.bottom * density);
            }
            frames += "</dict>\n";
        }
    }
    return propertyList(fmt::format("<key>texture</key><string>{}</string>\n<key>frames</key><dict>\n{}</dict>\n",
                                    escapeXml(texture), frames));
}

engine::Pixels compose(const Cells& cells, const std::filesystem::path& cache) {
    engine::Pixels page{kSmallestSide, kSmallestSide};
    for (const Cell& cell : cells) {
        page.width = std::max(page.width, cell.x + cell.width() + kMargin);
        page.height = std::max(page.height, cell.y + cell.height() + kMargin);
    }
    page.rgba.resize(static_cast<size_t>(page.width) * page.height * 4, 0);
    for (const Cell& cell : cells) paste(render(*cell.drawing, cell.drawing->density, cache), page, cell.x, cell.y);
    return page;
}

void makeTexture(Pack& pack, const std::string& path, const Cells& page) {
    // A picture of one pixel stands for the file's format and key.
    std::string inputs = encodePicture({1, 1, {0, 0, 0, 0}}, path);
    for (const Cell& cell : page)
        inputs += fmt::format("{} {} {} {}\n", cell.drawing->digest, cell.drawing->density, cell.x, cell.y);
    pack.make(path, inputs, [=, cache = pack.options().cache] {
        return cached(cache, inputs, [&] { return encodePicture(compose(page, cache), path); });
    });
}

}  // namespace

std::map<std::string, std::string> writeSheet(Pack& pack, const Sheet& sheet) {
    std::map<std::string, std::string> lists;
    int number = 0;
    for (const Cells& page : layOut(sheet)) {
        const std::string stem = sheet.stem + std::to_string(number++);
        const std::filesystem::path texture = stem + sheet.textureExtension;
        pack.write(stem + ".plist", frameList(page, texture.filename()));
        makeTexture(pack, texture, page);
        for (const Cell& cell : page) {
            for (const auto& frame : cell.frames) lists[frame.first] = stem + ".plist";
        }
    }
    return lists;
}

std::string propertyList(std::string_view entries) {
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n{}</dict>\n</plist>\n", entries);
}

}  // namespace packer
