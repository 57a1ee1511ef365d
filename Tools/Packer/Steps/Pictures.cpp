/*
 * Reads the art sources line by line, then draws and files what they ordered. Reading only
 * collects: colours and shapes go into the kit, sheets, orders, aliases and exports into members,
 * so a picture may use a shape, colour or sheet that is declared after it. Drawing then runs in
 * parallel, and one thread defines the results in the order they were read. Every picture and
 * alias passes through define(), which sends it to a folder as a file or to a sheet as a frame.
 * Sheets are written last, once their frames are known.
 */
#include <set>

#include "Secrets.h"
#include "Tools/Packer/Art/Canvas.h"
#include "Tools/Packer/Art/CardBlocks.h"
#include "Tools/Packer/Art/Raster.h"
#include "Tools/Packer/Art/Sheet.h"
#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Steps.h"

namespace packer {

namespace {

constexpr std::string_view kApp = "app/";
constexpr const char* kIconSize = "80x80";
constexpr const char* kIconTint = "gilt";
constexpr int kDensity = 2;
constexpr int kLargestSide = 4000;  // Pixels: with its margin a picture has to fit a texture of 4096.

/// A picture that is yet to be drawn.
struct Order {
    Position at;
    std::string name;
    // A sheet's name, "SHEET:GROUP", or a folder, which is told from a sheet by its closing slash.
    std::string home;
    // The line's options, to which addOrder() adds `width` and `height`; draw() reads its settings
    // from here, and the drawing's lines get the same values.
    Variables variables;
    // Shared by all orders of one series, which differ only in their variables.
    std::shared_ptr<const std::vector<Line>> lines;
};

/// A further name or file for a picture.
struct Alias {
    Position at;
    std::string original;
    std::string name;
    std::string home;
};

/// The line's options, once for every combination of the ranges among them, which the others' formulas may name.
std::vector<Variables> series(const Arguments& arguments) {
    const Variables& options = arguments.options;
    // Starts from one copy of the options and multiplies it by each range: ranges of three and two
    // numbers give six sets. An option for which parseRange() yields no number leaves the list as
    // it is.
    std::vector<Variables> all{options};
    for (const auto& [key, value] : options) {
        std::vector<Variables> longer;
        for (const int number : parseRange(value)) {
            for (const Variables& variables : all) longer.emplace_back(variables)[key] = std::to_string(number);
        }
        if (!longer.empty()) all = std::move(longer);
    }
    for (Variables& variables : all) {
        // This waits until the ranges are plain numbers, so that formulas see one number each.
        // Values are replaced in place: an option later in the iteration is given the finished
        // values of those before it, while an earlier one is given the later ones' unexpanded
        // text.
        for (auto& [key, value] : variables) value = expand(value, variables, arguments.at);
    }
    return all;
}

Insets parseInsets(const std::string& text, const Position& at) {
    std::vector<int> sides;
    for (const std::string& side : split(text, ',')) sides.push_back(toInteger(side, at));
    if (sides.size() == 3 || sides.size() > 4) fail(at, "insets are 'all', 'x,y' or 'left,top,right,bottom'");
    // The remainder repeats a short list: "5" gives 5, 5, 5, 5 and "3,7" gives 3, 7, 3, 7, while
    // four numbers stay as they are. Three would pair up wrongly, hence the check above.
    return {sides[0], sides[1 % sides.size()], sides[2 % sides.size()], sides[3 % sides.size()]};
}

std::shared_ptr<const Drawing> draw(const Kit& kit, const Order& order) {
    const Arguments options{order.at, {}, order.variables};
    Drawing drawing{order.at};
    drawing.width = toInteger(options.text("width"), order.at);
    drawing.height = toInteger(options.text("height"), order.at);
    drawing.density = toInteger(options.text("density", std::to_string(kDensity)), order.at);
    const Insets insets = drawing.insets = parseInsets(options.text("insets", "0"), order.at);
    // Width and height are in points, and the limit holds for pixels: at density 2 a side of 2000
    // passes with 4000, and 2001 fails with 4002. The product is taken in 64 bits, so a huge side
    // cannot overflow past the check.
    if (std::min({drawing.width, drawing.height, drawing.density}) < 1 ||
        int64_t{std::max(drawing.width, drawing.height)} * drawing.density > kLargestSide) {
        fail(order.at, "a picture's side is from 1 to {} pixels, at its density", kLargestSide);
    }
    // At least one point must remain between opposite insets: a width of 80 allows 79 for left and
    // right together.
    if (insets.left + insets.right >= drawing.width || insets.top + insets.bottom >= drawing.height)
        fail(order.at, "the insets leave nothing to stretch");
    drawing.svg = drawSvg(kit, *order.lines, order.variables);
    drawing.digest = md5(drawing.svg);
    return std::make_shared<const Drawing>(std::move(drawing));
}

/// Reads the art sources, and puts each picture into the catalogue and into its sheet or file.
class ArtPacker {
public:
    explicit ArtPacker(Pack& pack) : pack_(pack), kit_{Glyphs(pack.options().icons)} {}

    void run() {
        for (const Source& source : pack_.sources("Art", ".art")) {
            // A home does not carry over to the next source, so each source has to say its own
            // `in` before its pictures.
            home_.clear();
            for (const Line& line : source.lines()) read(line);
        }
        // These are the icons that the catalogue holds by now. Each brings its own home, and all
        // have the default size.
        for (const auto& [name, icon] : pack_.catalogue().icons()) {
            orderIcon({icon.at, name, icon.home}, icon.glyph, icon.tint, icon.frame, kIconSize);
        }
        std::vector<std::shared_ptr<const Drawing>> drawings(orders_.size());
        // Each call writes only its own slot of a vector that is already at full size, and the kit
        // and the orders are only read, so no lock is needed. Nothing may add to either while this
        // runs.
        inParallel(orders_.size(), [&](size_t index) { drawings[index] = draw(kit_, orders_[index]); });
        for (size_t index = 0; index < orders_.size(); ++index) {
            const Order& order = orders_[index];
            const auto card = order.variables.find("card");
            define(order.name, order.home,
                   {order.at, drawings[index], {}, {}, card == order.variables.end() ? "" : card->second});
        }
        // Aliases come after all pictures, so an original may stand further down or in another
        // source. They are defined one by one, so an alias may also name one defined before it.
        for (const Alias& alias : aliases_) defineAlias(alias);
        for (const Alias& copy : exports_)
            writePicture(copy.name, {copy.at, pack_.catalogue().picture(copy.original, copy.at).drawing});
        // This needs the finished catalogue, aliases included, to know which files exist already.
        writeServed();
        writeSheets();
    }

private:
    void read(const Line& line) {
        using Reader = void (ArtPacker::*)(const Line&, const Arguments&);
        constexpr std::pair<std::string_view, Reader> kReaders[] = {
            {"color", &ArtPacker::readColor}, {"shape", &ArtPacker::readShape},     {"sheet", &ArtPacker::readSheet},
            {"in", &ArtPacker::readHome},     {"picture", &ArtPacker::readPicture}, {"icon", &ArtPacker::readIcon},
            {"alias", &ArtPacker::readAlias}, {"export", &ArtPacker::readExport}};
        const Arguments arguments = line.arguments();
        const std::string& keyword = arguments.word(0, "a keyword");
        // Only these three keywords read their indented lines. Elsewhere such lines would be
        // dropped silently, so they are an error.
        if (!line.children.empty() && keyword != "shape" && keyword != "picture" && keyword != "alias")
            fail(line.children[0].at, "nothing may be indented under '{}'", keyword);
        for (const auto& [known, reader] : kReaders) {
            if (keyword == known) return (this->*reader)(line, arguments);
        }
        fail(line.at, "unknown keyword '{}' (known: color, shape, sheet, in, picture, icon, alias, export)", keyword);
    }

    void readColor(const Line& line, const Arguments& arguments) {
        const std::string& name = arguments.word(1, "'color NAME PAINT'");
        const Paint& paint = kit_.palette.define(name, arguments.word(2, "a paint"), line.at);
        // Other kinds of paint have no single colour to put into the catalogue, so they can be
        // used in drawings only.
        if (paint.kind == Paint::Kind::Solid) pack_.catalogue().defineColor(name, paint.stops[0].hex(), line.at);
    }

    void readShape(const Line& line, const Arguments& arguments) {
        const std::string& name = arguments.word(1, "'shape NAME PARAMETERS'");
        if (isReservedWord(name)) fail(line.at, "'{}' cannot name a shape", name);
        const std::vector<Word> words = line.words();
        // The first two words are the keyword and the name; the rest are parameters. When the name
        // is taken, emplace() leaves the earlier shape in place, and the message below quotes its
        // position.
        const auto [first, added] = kit_.shapes.emplace(name, Shape{{words.begin() + 2, words.end()}, line});
        if (!added) fail(line.at, "duplicate shape '{}' (first at {})", name, first->second.definition.at.text());
    }

    void readSheet(const Line& line, const Arguments& arguments) {
        arguments.allow({"pages", "side", "held"});
        const std::string& name = arguments.word(1, "'sheet NAME'");
        // The prefix of the sheet's files: `sheet ui` gives "app/plist/ui-". It has to begin with
        // kApp, which writeSheets() cuts off again.
        Sheet sheet{"app/plist/" + name + '-'};
        sheet.leastPages = static_cast<int>(arguments.number("pages", sheet.leastPages));
        sheet.pageSide = static_cast<int>(arguments.number("side", sheet.pageSide));
        sheet.heldGroup = arguments.text("held", "");
        if (!sheets_.emplace(name, std::move(sheet)).second) fail(line.at, "duplicate sheet '{}'", name);
    }

    // Kept as written, since it may hold a formula that gives a different home for each picture of
    // a series.
    void readHome(const Line&, const Arguments& arguments) { home_ = arguments.word(1, "'in SHEET' or 'in FOLDER/'"); }

    void readPicture(const Line& line, const Arguments& arguments) {
        const auto lines = std::make_shared<const std::vector<Line>>(line.children);
        for (const Variables& variables : series(arguments)) {
            const auto word = [&](size_t index) {
                return expand(arguments.word(index, "'picture NAME WIDTHxHEIGHT'"), variables, line.at);
            };
            // A series may spread over pages: "in SHEET{if(stage < 3, ':early', '')}" picks each one's group.
            addOrder({line.at, word(1), expand(home_, variables, line.at), variables, lines}, word(2));
        }
    }

    void readIcon(const Line& line, const Arguments& arguments) {
        arguments.word(2, "'icon NAME GLYPH [TINT] [FRAME]'");
        for (const Variables& variables : series(arguments)) {
            const auto word = [&](size_t index) {
                // TINT and FRAME may be missing. They become empty here, and orderIcon() puts the
                // defaults in their place.
                return index < arguments.plain.size() ? expand(arguments.plain[index], variables, line.at) : "";
            };
            orderIcon({line.at, word(1), expand(home_, variables, line.at), variables}, word(2), word(3), word(4),
                      variables.contains("size") ? variables.at("size") : kIconSize);
        }
    }

    void readAlias(const Line& line, const Arguments& arguments) {
        const std::string& original = arguments.word(1, "'alias PICTURE NAMES'");
        // This needs two plain words to skip, so the request for word 1 has to stay ahead of it.
        std::vector<std::string> names(arguments.plain.begin() + 2, arguments.plain.end());
        for (const Line& more : line.children) {
            for (const Word& word : more.words()) names.push_back(word.value);
        }
        for (const Variables& variables : series(arguments)) {
            // Every name is combined with every set of the series: two sets and three names give
            // six aliases.
            for (const std::string& name : names)
                aliases_.push_back(
                    {line.at, expand(original, variables, line.at), expand(name, variables, line.at), home_});
        }
    }

    void readExport(const Line& line, const Arguments& arguments) {
        for (const Variables& variables : series(arguments)) {
            const auto word = [&](size_t index) {
                return expand(arguments.word(index, "'export PICTURE PATH'"), variables, line.at);
            };
            exports_.push_back({line.at, word(1), word(2)});
        }
    }

    /// An icon is a picture of one line: its frame's shape with the glyph and the tint.
    void orderIcon(Order order, const std::string& glyph, const std::string& tint, const std::string& frame,
                   const std::string& size) {
        // With neither frame nor tint, a glyph `sword` becomes the line "frame_none sword gilt",
        // which is drawn like any line written under a picture.
        const std::string call =
            fmt::format("frame_{} {} {}", frame.empty() ? "none" : frame, glyph, tint.empty() ? kIconTint : tint);
        order.lines = std::make_shared<const std::vector<Line>>(1, Line{order.at, call});
        addOrder(std::move(order), size);
    }

    void addOrder(Order order, const std::string& size) {
        // "80x40" gives 80 and 40. A size without an 'x' is both the first and the last part, so
        // "64" makes a square. Both replace options of the same name, and draw() checks the
        // numbers.
        const auto sides = split(size, 'x');
        order.variables["width"] = sides.front();
        order.variables["height"] = sides.back();
        orders_.push_back(std::move(order));
    }

    void define(std::string name, const std::string& home, Picture picture) {
        if (home.empty()) fail(picture.at, "say where the picture goes first: 'in SHEET' or 'in FOLDER/'");
        if (!name.ends_with(".png") && !name.ends_with(".jpg") && !name.ends_with(".epng")) name += ".png";
        // Has to be asked before definePicture() below, after which the name would be found. A
        // repeated name thus does not write its file again, but still reaches the catalogue.
        const bool isNew = !pack_.catalogue().findPicture(name);
        if (!picture.card.empty() && (picture.card != "etc1" || !home.ends_with('/')))
            fail(picture.at, "only a picture in a folder may be kept on the card, as 'card=etc1'");
        if (home.ends_with('/')) {
            picture.file = home + name;
            if (isNew) writePicture(picture.file, picture);
        } else {
            // "SHEET:GROUP" puts the picture on the pages of that group of the sheet.
            const size_t colon = home.find(':');
            // "ui:early" gives the sheet "ui" and the group "early". Without a colon the whole
            // home is the sheet's name.
            const std::string named = home.substr(0, colon);
            const auto sheet = sheets_.find(named);
            if (sheet == sheets_.end()) fail(picture.at, "unknown sheet '{}'", named);
            if (colon != std::string::npos) {
                const std::string group = home.substr(colon + 1);
                if (group.empty() || group == kPagesOutsideGroups)
                    fail(picture.at, "'{}' names no group of the sheet", home);
                // The key is the drawing, not the name, so all names of one drawing share a group,
                // and the first one given stays.
                sheet->second.groups.emplace(picture.drawing.get(), group);
                // The group is not empty here, so a sheet without `held` matches none of its
                // groups.
                picture.held = group == sheet->second.heldGroup;
            } else {
                picture.held = sheet->second.heldGroup == kPagesOutsideGroups;
            }
            // Names that share a drawing become several frames pointing at the same object.
            sheet->second.frames.emplace(name, picture.drawing);
            picture.sheet = named;
        }
        pack_.catalogue().definePicture(name, std::move(picture));
    }

    /// An alias joins its original's sheet, where it takes no room, unless a folder is asked for.
    void defineAlias(const Alias& alias) {
        const Picture& original = pack_.catalogue().picture(alias.original, alias.at);
        // The original's sheet is stored without its group, so the alias passes a bare sheet name
        // to define().
        const bool joins = !original.sheet.empty() && !alias.home.ends_with('/');
        define(alias.name, joins ? original.sheet : alias.home, {alias.at, original.drawing});
    }

    /// A file says nothing of its density, so it has one pixel to a point.
    void writePicture(const std::string& path, const Picture& picture) {
        if (!picture.card.empty()) {
            // Captures its own copies and a share of the drawing, not the Picture, which several
            // callers pass as a temporary.
            const auto produce = [at = picture.at, drawing = picture.drawing, cache = pack_.options().cache] {
                const engine::Pixels pixels = render(*drawing, 1, cache);
                // Pixels are four bytes each with alpha last, so the loop visits bytes 3, 7, 11
                // and so on.
                for (size_t alpha = 3; alpha < pixels.rgba.size(); alpha += 4) {
                    if (pixels.rgba[alpha] != 255) fail(at, "a picture kept on the card in blocks must be opaque");
                }
                return engine::encodeCardPicture(encodeEtc1(pixels), secrets::kTextureKey);
            };
            // The card's kind is part of the inputs, which sets this file apart from a plain one
            // with the same digest.
            return pack_.make(path, picture.drawing->digest + ' ' + picture.card, produce, picture.at);
        }
        const auto produce = [path, drawing = picture.drawing, cache = pack_.options().cache] {
            return encodePicture(render(*drawing, 1, cache), path);
        };
        pack_.make(path, picture.drawing->digest, produce, picture.at);
    }

    /// The pictures of a table's column that the game downloads are also files of the content server. An unknown one
    /// is reported by the catalogue's check, at its row.
    void writeServed() {
        std::set<std::string> written;
        for (const auto& [name, picture] : pack_.catalogue().pictures()) {
            if (!picture.file.empty()) written.insert(picture.file);
        }
        for (const Alias& copy : exports_) written.insert(copy.name);
        for (const ServedPicture& served : pack_.catalogue().served()) {
            const Picture* picture = pack_.catalogue().findPicture(served.name);
            // The order matters: an unknown picture must not claim the path. A path that a folder,
            // an export or an earlier row has taken is skipped.
            if (!picture || !written.insert(served.path).second) continue;
            writePicture(served.path, {served.at, picture->drawing});
        }
    }

    void writeSheets() {
        std::string index;
        for (const auto& [name, sheet] : sheets_) {
            for (const auto& [frame, list] : writeSheet(pack_, sheet)) {
                // Lists are named relative to the app's folder, so the leading "app/" is cut off.
                index += fmt::format("<key>{}</key><string>{}</string>\n", escapeXml(frame),
                                     escapeXml(list.substr(kApp.size())));
            }
        }
        pack_.write("app/plist/index.plist", propertyList(index));
    }

    Pack& pack_;
    Kit kit_;
    std::string home_;
    // Sorted by name, so the index does not depend on the order in which the sheets were read.
    std::map<std::string, Sheet> sheets_;
    std::vector<Order> orders_;
    std::vector<Alias> aliases_;
    // Here `name` is the path to write, and `home` stays empty.
    std::vector<Alias> exports_;
};

}  // namespace

void packPictures(Pack& pack) { ArtPacker(pack).run(); }

}  // namespace packer
