#include "Tools/Packer/Art/Sheet.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <vector>

#include "Tools/Packer/Art/Raster.h"
#include "Tools/Packer/Bytes.h"

namespace packer {

namespace {

constexpr int kMargin = 1;
/// The widest page that every device takes.
constexpr int kWidestPage = 2048;
constexpr int kSmallestSide = 4;

/// A part of a drawing's pixels, from their top-left corner.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Box&) const = default;
};

/// A drawing's place on a page, and the frames that show it. Only the part of the drawing that is not transparent is
/// stored, with a clear pixel around it where the drawing has one, so that filtering at its edges reads what it would
/// read in the whole drawing. Within that part, `opaque` is where it is opaque wherever it is sampled; empty if
/// nowhere.
struct Cell {
    std::shared_ptr<const Drawing> drawing;
    std::vector<std::pair<std::string, Insets>> frames;
    Box kept;
    Box opaque;
    int x = 0;
    int y = 0;

    int wholeWidth() const { return drawing->width * drawing->density; }
    int wholeHeight() const { return drawing->height * drawing->density; }
    int width() const { return kept.width; }
    int height() const { return kept.height; }
    bool isTrimmed() const { return kept != Box{0, 0, wholeWidth(), wholeHeight()}; }
};

using Cells = std::vector<Cell>;

/// The part of the pixels outside which they are clear, grown by a pixel on each side where there is room; a single
/// pixel if all are clear.
Box keptPart(const engine::Pixels& pixels) {
    int left = pixels.width, top = pixels.height, right = -1, bottom = -1;
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* row = pixels.rgba.data() + static_cast<size_t>(y) * pixels.width * 4;
        for (int x = 0; x < pixels.width; ++x) {
            if (row[4 * x + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {0, 0, 1, 1};
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    right = std::min(right + 1, pixels.width - 1);
    bottom = std::min(bottom + 1, pixels.height - 1);
    return {left, top, right - left + 1, bottom - top + 1};
}

/// The largest rectangle, by area, of fully opaque pixels within `box`, less a pixel on each side, from the box's
/// top-left corner: a sample anywhere within what is left blends none but those. Empty if there is none so large.
Box opaquePart(const engine::Pixels& pixels, const Box& box) {
    Box best;
    int64_t bestArea = 0;
    // Row by row, the opaque pixels that run up from each column to this row, and the columns of a rising stack of
    // those heights: each column that leaves the stack closes the widest rectangle of its height.
    std::vector<int> heights(static_cast<size_t>(box.width) + 1, 0);
    std::vector<int> stack;
    for (int y = 0; y < box.height; ++y) {
        const uint8_t* row = pixels.rgba.data() + (static_cast<size_t>(box.top + y) * pixels.width + box.left) * 4;
        for (int x = 0; x < box.width; ++x) heights[x] = row[4 * x + 3] == 255 ? heights[x] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= box.width; ++x) {
            while (!stack.empty() && heights[stack.back()] >= heights[x]) {
                const int height = heights[stack.back()];
                stack.pop_back();
                const int first = stack.empty() ? 0 : stack.back() + 1;
                if (int64_t{height} * (x - first) > bestArea) {
                    bestArea = int64_t{height} * (x - first);
                    best = {first, y - height + 1, x - first, height};
                }
            }
            stack.push_back(x);
        }
    }
    if (best.width < 3 || best.height < 3) return {};
    return {best.left + 1, best.top + 1, best.width - 2, best.height - 2};
}

/// What of the cell's drawing is stored: all of a nine-slice, whose borders are measured on the whole picture; and
/// where that is opaque, from its top-left corner.
std::pair<Box, Box> keptPartOf(const Cell& cell, const std::filesystem::path& cache) {
    const Box whole{0, 0, cell.wholeWidth(), cell.wholeHeight()};
    const auto slices = [](const auto& frame) { return frame.second != Insets{}; };
    const bool isNineSlice = std::ranges::any_of(cell.frames, slices);
    const Drawing& drawing = *cell.drawing;
    const std::string key =
        fmt::format("kept and opaque parts {} {} {} {}", drawing.digest, drawing.density, isNineSlice, LIBRSVG_VERSION);
    const std::string found = cached(cache, key, [&] {
        const engine::Pixels pixels = render(drawing, drawing.density, cache);
        const Box kept = isNineSlice ? whole : keptPart(pixels);
        const Box opaque = opaquePart(pixels, kept);
        return fmt::format("{} {} {} {} {} {} {} {}", kept.left, kept.top, kept.width, kept.height, opaque.left,
                           opaque.top, opaque.width, opaque.height);
    });
    Box kept, opaque;
    if (std::sscanf(found.c_str(), "%d %d %d %d %d %d %d %d", &kept.left, &kept.top, &kept.width, &kept.height,
                    &opaque.left, &opaque.top, &opaque.width, &opaque.height) != 8) {
        return {whole, {}};
    }
    return {kept, opaque};
}

engine::Pixels crop(const engine::Pixels& pixels, const Box& box) {
    engine::Pixels part{box.width, box.height};
    part.rgba.resize(static_cast<size_t>(box.width) * box.height * 4);
    for (int y = 0; y < box.height; ++y) {
        const auto from = pixels.rgba.begin() + (static_cast<ptrdiff_t>(box.top + y) * pixels.width + box.left) * 4;
        std::copy(from, from + ptrdiff_t{box.width} * 4, part.rgba.begin() + ptrdiff_t{y} * box.width * 4);
    }
    return part;
}

/// The pictures that are packed together: those of a group of the sheet, which come first, or of a source file.
struct SheetSource {
    bool isGroup = false;
    std::string name;

    bool operator<(const SheetSource& other) const { return isGroup != other.isGroup ? isGroup : name < other.name; }
};

SheetSource sourceOf(const Sheet& sheet, const Drawing& drawing) {
    const auto group = sheet.groups.find(&drawing);
    return group == sheet.groups.end() ? SheetSource{false, drawing.at.file} : SheetSource{true, group->second};
}

/// One cell for each different drawing of a group or else of a source file, by that group or file. A drawing that two
/// files share is packed with each, so that it lies on the pages of both and a picture added to one file never moves
/// another's.
std::map<SheetSource, Cells> cellsBySource(const Sheet& sheet, const std::filesystem::path& cache) {
    std::map<SheetSource, Cells> groups;
    std::unordered_map<std::string, std::pair<Cells*, size_t>> known;
    for (const auto& [name, drawing] : sheet.frames) {
        const SheetSource source = sourceOf(sheet, *drawing);
        auto& [cells, index] =
            known[fmt::format("{} {} {} {}", source.isGroup, source.name, drawing->digest, drawing->density)];
        if (!cells) {
            cells = &groups[source];
            index = cells->size();
            cells->push_back({drawing});
        }
        (*cells)[index].frames.emplace_back(name, drawing->insets);
    }
    std::vector<Cell*> all;
    for (auto& [file, cells] : groups) {
        for (Cell& cell : cells) all.push_back(&cell);
    }
    inParallel(all.size(),
               [&](size_t index) { std::tie(all[index]->kept, all[index]->opaque) = keptPartOf(*all[index], cache); });
    return groups;
}

/// The side of a page that holds `cells`: the sheet's, or a larger picture's.
int sideOf(const Cells& cells, int side) {
    for (const Cell& cell : cells) side = std::max({side, cell.width() + 2 * kMargin, cell.height() + 2 * kMargin});
    return side;
}

/// Places as many of `cells` as fit one page, and returns them; the rest stay in `cells`.
Cells takePage(Cells& cells, int side) {
    side = sideOf(cells, side);
    std::vector<stbrp_rect> rects;
    for (const Cell& cell : cells)
        rects.emplace_back(stbrp_rect{.w = cell.width() + 2 * kMargin, .h = cell.height() + 2 * kMargin});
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

/// The pixels of the page that the cells take where they lie.
int64_t areaOf(const Cells& page) {
    int width = 0, height = 0;
    for (const Cell& cell : page) {
        width = std::max(width, cell.x + cell.width() + kMargin);
        height = std::max(height, cell.y + cell.height() + kMargin);
    }
    return int64_t{width} * height;
}

/// Places all of `cells` within `width` x `height`, the largest first, each at the lowest and then leftmost corner of
/// the room still free; false if one does not fit. The free room is kept as every largest free rectangle, overlapping,
/// so that a picture may fill a hole that a skyline would have closed over.
bool placeInFreeRoom(Cells& cells, int width, int height) {
    struct Room {
        int x, y, width, height;
        bool contains(const Room& o) const {
            return x <= o.x && y <= o.y && o.x + o.width <= x + width && o.y + o.height <= y + height;
        }
    };
    std::vector<size_t> order(cells.size());
    for (size_t index = 0; index < order.size(); ++index) order[index] = index;
    const auto area = [&cells](size_t index) { return int64_t{cells[index].width()} * cells[index].height(); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return area(a) > area(b); });
    std::vector<Room> free{{0, 0, width, height}}, split;
    for (const size_t index : order) {
        const int w = cells[index].width() + 2 * kMargin, h = cells[index].height() + 2 * kMargin;
        const Room* best = nullptr;
        for (const Room& room : free) {
            if (w <= room.width && h <= room.height &&
                (!best || std::pair(room.y, room.x) < std::pair(best->y, best->x))) {
                best = &room;
            }
        }
        if (!best) return false;
        const Room used{best->x, best->y, w, h};
        cells[index].x = used.x + kMargin;
        cells[index].y = used.y + kMargin;
        split.clear();
        for (const Room& room : free) {
            if (used.x >= room.x + room.width || used.x + w <= room.x || used.y >= room.y + room.height ||
                used.y + h <= room.y) {
                split.push_back(room);
                continue;
            }
            if (used.x > room.x) split.push_back({room.x, room.y, used.x - room.x, room.height});
            if (used.x + w < room.x + room.width)
                split.push_back({used.x + w, room.y, room.x + room.width - used.x - w, room.height});
            if (used.y > room.y) split.push_back({room.x, room.y, room.width, used.y - room.y});
            if (used.y + h < room.y + room.height)
                split.push_back({room.x, used.y + h, room.width, room.y + room.height - used.y - h});
        }
        free.clear();
        for (size_t a = 0; a < split.size(); ++a) {
            bool within = false;
            for (size_t b = 0; b < split.size() && !within; ++b) {
                within = b != a && split[b].contains(split[a]) && (!split[a].contains(split[b]) || b < a);
            }
            if (!within) free.push_back(split[a]);
        }
    }
    return true;
}

/// Places a page's cells again where they take the fewest pixels, of a square of any side up to the page's filled
/// along its skyline, or a strip of any width up to `widest` filled into its free room: on a page of the whole side a
/// few pictures would spread along its width, as tall as the tallest of them.
void tighten(Cells& page, int side, int widest) {
    constexpr int kStep = 16;
    int64_t best = areaOf(page);
    const auto keep = [&](Cells& placed) {
        if (areaOf(placed) >= best) return;
        best = areaOf(placed);
        page = std::move(placed);
    };
    for (int trial = kStep; trial < side; trial += kStep) {
        Cells placed = page;
        if (Cells packed = takePage(placed, trial); placed.empty()) keep(packed);
    }
    for (int trial = kStep; trial <= widest; trial += kStep) {
        if (Cells placed = page; placeInFreeRoom(placed, trial, side)) keep(placed);
    }
}

/// A source's pictures join the last page only if they all fit, so a new picture seldom moves those of other sources.
/// A group's pages hold nothing else.
std::vector<Cells> layOut(const Sheet& sheet, const std::filesystem::path& cache) {
    std::vector<Cells> pages;
    bool lastIsGroup = false;
    for (auto& [source, cells] : cellsBySource(sheet, cache)) {
        const bool mayJoin = !pages.empty() && !source.isGroup && !lastIsGroup;
        lastIsGroup = source.isGroup;
        if (mayJoin) {
            Cells joined = pages.back();
            joined.insert(joined.end(), cells.begin(), cells.end());
            if (Cells page = takePage(joined, sheet.pageSide); joined.empty()) {
                pages.back() = std::move(page);
                continue;
            }
        }
        while (!cells.empty()) pages.push_back(takePage(cells, sheet.pageSide));
    }
    for (Cells& page : pages) {
        // A page that a picture made larger than the sheet's side may be as wide as any: beside a wide picture the
        // others take no rows of their own.
        const int side = sideOf(page, sheet.pageSide);
        tighten(page, side, side > sheet.pageSide ? std::max(side, kWidestPage) : side);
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
            if (cell.isTrimmed()) {
                add("sourceWidth", cell.wholeWidth());
                add("sourceHeight", cell.wholeHeight());
                add("trimLeft", cell.kept.left);
                add("trimTop", cell.kept.top);
            }
            add("density", density);
            if (insets != Insets{}) {
                add("insetLeft", insets.left * density);
                add("insetTop", insets.top * density);
                add("insetRight", insets.right * density);
                add("insetBottom", insets.bottom * density);
            }
            if (cell.opaque.width > 0) {
                add("opaqueLeft", cell.opaque.left);
                add("opaqueTop", cell.opaque.top);
                add("opaqueWidth", cell.opaque.width);
                add("opaqueHeight", cell.opaque.height);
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
    for (const Cell& cell : cells) {
        engine::Pixels pixels = render(*cell.drawing, cell.drawing->density, cache);
        paste(cell.isTrimmed() ? crop(pixels, cell.kept) : pixels, page, cell.x, cell.y);
    }
    return page;
}

void makeTexture(Pack& pack, const std::string& path, const Cells& page) {
    // A picture of one pixel stands for the file's format and key.
    std::string inputs = encodePicture({1, 1, {0, 0, 0, 0}}, path);
    for (const Cell& cell : page)
        inputs += fmt::format("{} {} {} {} {} {} {} {}\n", cell.drawing->digest, cell.drawing->density, cell.x, cell.y,
                              cell.kept.left, cell.kept.top, cell.kept.width, cell.kept.height);
    pack.make(path, inputs, [=, cache = pack.options().cache] {
        return cached(cache, inputs, [&] { return encodePicture(compose(page, cache), path); });
    });
}

}  // namespace

std::map<std::string, std::string> writeSheet(Pack& pack, const Sheet& sheet) {
    std::map<std::string, std::string> lists;
    int number = 0;
    for (const Cells& page : layOut(sheet, pack.options().cache)) {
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
