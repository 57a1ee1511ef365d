/*
 * Generates ground for the game's maps from .map sources. Each source gives layers of ground, area
 * templates made of them and the kingdoms that use them. Every area becomes a server file of cells
 * and image ids, and every kingdom gets an area id for each of its cells, collected over all
 * sources into app files. Choices that look random come from noise over seeds, ids and positions,
 * never from a running generator, so they don't depend on the order of the work.
 */
#include "Classes/Config/World/TmxIds_generated.h"
#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Noise.h"
#include "Tools/Packer/Steps.h"
#include "Tools/Packer/Table.h"

namespace packer {

namespace {

constexpr int kAreaWidth = 256;
constexpr int kAreaHeight = 128;
// Makes one number of a cell's column and row; it must stay above the area's width, or cells of
// different rows would share keys.
constexpr int kKeysPerRow = 2000;
constexpr size_t kMostAreas = 20;
constexpr int kCellsPerKingdom = 27;
constexpr int kKingdomsPerFile = 200;

/// Smooth noise with hills and hollows about one unit apart.
double landscape(int seed, double x, double y) {
    // Flattens the slope at whole coordinates, so neighbouring squares meet without a crease: 0.25
    // becomes about 0.16, and 0.5 stays.
    const auto ease = [](double t) { return t * t * (3 - 2 * t); };
    // The cast cuts towards zero, which is rounding down only because coordinates here are never
    // negative.
    const auto left = static_cast<int64_t>(x), top = static_cast<int64_t>(y);
    const auto along = [&](int64_t row) {
        return std::lerp(noise({seed, left, row}), noise({seed, left + 1, row}), ease(x - left));
    };
    return std::lerp(along(top), along(top + 1), ease(y - top));
}

/// One coat of ground; later ones paint over earlier ones.
struct Layer {
    // In the same order as the keywords in readLayer, which turns a keyword's index into a kind.
    enum class Kind { Fill, Patches, Disc };

    Kind kind = Kind::Fill;
    std::vector<int> images;
    double size = 0;
    double level = 0;

    // For patches the size stretches the noise, so hills lie about that many cells apart, and a
    // higher level leaves fewer of them. For a disc the size is the radius around the area's
    // middle, cell (128, 64). A fill ignores both numbers.
    bool covers(int seed, int x, int y) const {
        if (kind == Kind::Patches) return landscape(seed, x / size, y / size) > level;
        return kind == Kind::Fill || std::hypot(x - kAreaWidth / 2, y - kAreaHeight / 2) <= size;
    }
};

/// A template of ground, which paints the given cells of every kingdom or, without any, cells drawn by lot.
struct Area {
    std::vector<int> cells;
    std::vector<Layer> layers;
};

struct Map {
    int seed = 0;
    std::vector<int> kingdoms;
    std::vector<Area> areas;
};

/// "7", "1..4", or a list of either: "0..199,19013".
std::vector<int> numbers(std::string_view text, const Position& at) {
    std::vector<int> all;
    for (const std::string& piece : split(text, ',')) {
        const std::vector<int> range = parseRange(piece);
        if (range.empty()) {
            all.push_back(toInteger(piece, at));
        } else {
            all.insert(all.end(), range.begin(), range.end());
        }
    }
    return all;
}

/// The image ids that the game has tile properties for.
std::set<int> knownImages(const Pack& pack, const std::string& tableName, const Position& at) {
    // The first table found answers; the failure below is reached only if there is none.
    for (const Source& source : pack.sources("Tables", "/" + tableName + ".table")) {
        Catalogue unused;
        const Table table = readTable(source, unused);
        const size_t key = table.columnIndex("key", at);
        std::set<int> images;
        for (const Row& row : table.rows) images.insert(toInteger(row.cells[key].value_or(""), row.at));
        return images;
    }
    fail(at, "unknown table '{}'", tableName);
}

Layer readLayer(const Arguments& line, const std::set<int>& images) {
    constexpr std::string_view kKinds[] = {"fill", "patches", "disc"};
    const auto* kind = std::find(std::begin(kKinds), std::end(kKinds), line.word(0, "a keyword"));
    if (kind == std::end(kKinds)) fail(line.at, "unknown keyword '{}'", line.plain[0]);
    line.allow({"size", "level"});
    Layer layer{static_cast<Layer::Kind>(kind - kKinds), numbers(line.word(1, "image ids"), line.at),
                line.number("size", 1), line.number("level", 0.5)};
    if (layer.size <= 0) fail(line.at, "the size must be above 0");
    for (const int image : layer.images) {
        if (!images.contains(image)) fail(line.at, "no tile has the key {}", image);
    }
    return layer;
}

// Order matters in a source. The tiles line must come before the first layer, since until then no
// image id is known and readLayer refuses them all.
Map readMap(const Pack& pack, const Source& source) {
    Map map;
    std::set<int> images;
    std::vector<Layer> shared;
    for (const Line& line : source.lines()) {
        const Arguments arguments = line.arguments();
        const std::string& keyword = arguments.word(0, "a keyword");
        if (keyword == "seed") {
            map.seed = toInteger(arguments.word(1, "a number"), line.at);
        } else if (keyword == "kingdoms") {
            map.kingdoms = numbers(arguments.word(1, "server ids"), line.at);
        } else if (keyword == "tiles") {
            images = knownImages(pack, arguments.word(1, "a table"), line.at);
        } else if (keyword == "areas") {
            arguments.allow({"cells"});
            // Starts with a copy of the shared layers read so far, and its own are laid on top. A
            // shared layer further down reaches only the areas after it.
            Area area{.layers = shared};
            if (arguments.options.contains("cells")) area.cells = numbers(arguments.text("cells"), line.at);
            for (const Line& layer : line.children) area.layers.push_back(readLayer(layer.arguments(), images));
            const int count = toInteger(arguments.word(1, "how many"), line.at);
            if (count < 1 || map.areas.size() + count > kMostAreas)
                fail(line.at, "a map has 1 to {} areas", kMostAreas);
            // "areas 3" adds three equal templates; they still come out different, because each
            // one's id goes into its noise.
            map.areas.insert(map.areas.end(), count, area);
        } else {
            shared.push_back(readLayer(arguments, images));
        }
    }
    return map;
}

// Needs at least one choice and a chance from 0 to below 1. Of three choices, 0.5 takes 1.5, cut
// to index 1.
int drawLot(const std::vector<int>& choices, double chance) {
    return choices[static_cast<size_t>(chance * choices.size())];
}

std::string bytesOf(const flatbuffers::FlatBufferBuilder& builder) {
    return {reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()};
}

std::string encodeArea(const Area& area, int id, int mapSeed) {
    std::vector<int> keys, values;
    for (int y = 0; y < kAreaHeight; ++y) {
        // Only every other column is used, the even ones in even rows and the odd ones in odd
        // rows, like one colour of a chessboard: 16384 cells in all.
        for (int x = y % 2; x < kAreaWidth; x += 2) {
            // Looks from the top coat down and stops at the first that covers the cell, as the
            // lower ones would be hidden. A cell that no layer covers is left out of the file.
            for (int index = static_cast<int>(area.layers.size()) - 1; index >= 0; --index) {
                // Each layer of each area has its own seed, so patches of different layers don't
                // fall on the same spots.
                const auto seed = static_cast<int>(noise({mapSeed, id, index}) * INT32_MAX);
                if (!area.layers[index].covers(seed, x, y)) continue;
                // Column 3 of row 1 has the key 2003.
                keys.push_back(x + y * kKeysPerRow);
                values.push_back(drawLot(area.layers[index].images, noise({x, y, seed})));
                break;
            }
        }
    }
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(Game::CreateTMXIdsDirect(builder, id, &keys, &values));
    return bytesOf(builder);
}

// Gives each of the kingdom's cells an area id, counted from 1 like the numbers in the area files'
// names. A cell claimed by an area gets that one, the later if several claim it; the others draw
// among the areas without cells.
Game::AreaIdsT layOutKingdom(const Map& map, int server, const Position& at) {
    std::map<int, int> fixed;
    std::vector<int> free;
    for (int id = 1; id <= std::ssize(map.areas); ++id) {
        for (const int cell : map.areas[id - 1].cells) fixed[cell] = id;
        if (map.areas[id - 1].cells.empty()) free.push_back(id);
    }
    // Checked before any drawing, as a lot can't be drawn from an empty list.
    if (free.empty()) fail(at, "a map with kingdoms needs areas that fit any cell");
    Game::AreaIdsT kingdom;
    kingdom.id = server;
    for (int cell = 0; cell < kCellsPerKingdom; ++cell) {
        kingdom.keys.push_back(cell);
        kingdom.values.push_back(fixed.contains(cell) ? fixed[cell] : drawLot(free, noise({map.seed, server, cell})));
    }
    return kingdom;
}

}  // namespace

void packMaps(Pack& pack) {
    std::map<int, Game::TMXAreaIdsT> files;
    std::set<int> servers;
    for (const Source& source : pack.sources("Maps", ".map")) {
        const Map map = readMap(pack, source);
        for (int id = 1; id <= std::ssize(map.areas); ++id) {
            // The area and seed are copied into the function, since the map lives only for this
            // turn of the loop. Every area has the whole source as its inputs.
            pack.make(
                fmt::format("server/maps/{}/tmx_ids_{:02}.fbb", source.stem(), id), source.bytes(),
                [area = map.areas[id - 1], id, seed = map.seed] { return encodeArea(area, id, seed); },
                source.position());
        }
        for (const int server : map.kingdoms) {
            // The set spans all sources, so two maps can't both lay out the same kingdom.
            if (!servers.insert(server).second) fail(source.position(), "duplicate kingdom {}", server);
            // Server 450 goes to file 2, which holds 400 to 599.
            files[server / kKingdomsPerFile].ids.push_back(
                std::make_unique<Game::AreaIdsT>(layOutKingdom(map, server, source.position())));
        }
    }
    // Runs after all sources are read, because one file may gather kingdoms from several maps.
    // Numbers without a kingdom get no file.
    for (const auto& [number, kingdoms] : files) {
        flatbuffers::FlatBufferBuilder builder;
        builder.Finish(Game::TMXAreaIds::Pack(builder, &kingdoms));
        pack.write(fmt::format("app/config/tmx_area_ids_{:02}.fbb", number), bytesOf(builder));
    }
}

}  // namespace packer
