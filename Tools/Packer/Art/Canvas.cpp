/*
 * Turns the parsed lines of a picture into one SVG text. The walk is recursive: draw passes each
 * line to drawLine, which expands its formulas, takes off the placement options and hands the rest
 * to drawCall, which comes back to draw for nested lines. Output is appended to one shared body,
 * so the order of the lines is the order of painting, while gradients met on the way gather in a
 * separate text. Names live in a Scope that is copied for each block. document joins both texts,
 * so it comes after the drawing.
 */
#include "Tools/Packer/Art/Canvas.h"

#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Formula.h"

namespace packer {

namespace {

constexpr std::string_view kElements[] = {"g",        "rect", "circle", "ellipse",  "line", "polygon",
                                          "polyline", "path", "text",   "clipPath", "mask"};
constexpr std::string_view kStatements[] = {"let", "if", "for", "children", "glyph"};
// Counts nested lines of every sort, elements and loops as well as shapes: 64 levels pass and the
// 65th fails. Without it a shape that uses itself would exhaust the stack.
constexpr int kDeepestNesting = 64;

bool isIn(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// The names that a line sees, and the lines that its shape was given to draw at `children`.
struct Scope {
    Variables variables;
    const std::vector<Line>* children = nullptr;
    // Set together with `children` in drawShape and null for a picture's own lines. Both point
    // into calls that are still running, so a Scope must not outlive the draw it was made for.
    const Scope* caller = nullptr;
};

/// The place on the picture of "x,y" or "x,y,z": x runs down to the right, y down to the left, z up.
std::string project(std::string_view point, const Position& at) {
    const auto numbers = toNumbers(point, ',', at);
    if (numbers.size() < 2 || numbers.size() > 3) fail(at, "expected 'x,y' or 'x,y,z', not '{}'", point);
    const double z = numbers.size() == 3 ? numbers[2] : 0;
    // For example, "3,1" lands at 2,2 and "3,1,1" at 2,1: height only lifts the point.
    return formatNumber(numbers[0] - numbers[1]) + ',' + formatNumber((numbers[0] + numbers[1]) / 2 - z);
}

std::string projectAll(std::string_view points, const Position& at) {
    std::string projected;
    for (const std::string& point : split(points, ' ')) {
        if (!point.empty()) projected += project(point, at) + ' ';
    }
    return projected;
}

/// Removes the options that place any element or shape, and returns their SVG transform.
std::string takePlacement(Arguments& call) {
    // SVG applies the rightmost transform first, so in this order a shape is scaled, then turned,
    // then moved. The options must be extracted, or they would end up as attributes of an element
    // or as unknown parameters of a shape.
    std::string transform;
    if (const auto option = call.options.extract("move")) transform += fmt::format("translate({})", option.mapped());
    if (const auto option = call.options.extract("at"))
        transform += fmt::format("translate({})", project(option.mapped(), call.at));
    if (const auto option = call.options.extract("turn")) transform += fmt::format("rotate({})", option.mapped());
    if (const auto option = call.options.extract("scale")) transform += fmt::format("scale({})", option.mapped());
    return transform;
}

/// Writes the SVG of one picture.
class Canvas {
public:
    Canvas(const Kit& kit, const Variables& variables)
        : kit_(kit), size_{{"width", variables.at("width")}, {"height", variables.at("height")}} {}

    // Takes the scope by value, so a `let` serves the later lines of its block and what they nest,
    // and is gone when the block ends.
    void draw(const std::vector<Line>& lines, Scope scope) {
        for (const Line& line : lines) {
            if (++depth_ > kDeepestNesting) fail(line.at, "a shape draws itself without end");
            drawLine(line, scope);
            --depth_;
        }
    }

    std::string document() const {
        return fmt::format(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {} {}\" "
            "preserveAspectRatio=\"none\">\n<defs>{}</defs>\n{}</svg>\n",
            size_.at("width"), size_.at("height"), definitions_, body_);
    }

private:
    void drawLine(const Line& line, Scope& scope) {
        if (line.text.starts_with('<')) {
            // No closing tag is added, so an element left open here has to be closed by a later
            // line. Formulas go first, so that they may supply part of a "$paint".
            body_ += withPaints(expand(line.text, scope.variables, line.at), line.at) + '\n';
            return draw(line.children, scope);
        }
        if (line.text.starts_with("let ")) return assign(line, scope);
        Arguments call = line.arguments();
        for (std::string& word : call.plain) word = expand(word, scope.variables, line.at);
        for (auto& [key, value] : call.options) value = expand(value, scope.variables, line.at);
        const std::string transform = takePlacement(call);
        if (!transform.empty()) body_ += fmt::format("<g transform=\"{}\">", transform);
        drawCall(call, line.children, scope);
        if (!transform.empty()) body_ += "</g>\n";
    }

    void drawCall(const Arguments& call, const std::vector<Line>& children, const Scope& scope) {
        const std::string& name = call.word(0, "an element or a shape");
        if (name == "if") {
            if (toNumber(call.word(1, "a condition"), call.at) != 0) draw(children, scope);
        } else if (name == "for") {
            drawLoop(call, children, scope);
        } else if (name == "children") {
            // These lines were written by the caller, so they are drawn with the caller's names,
            // not the shape's. A `children` among them then means the lines given to the caller,
            // not these again.
            if (scope.children) draw(*scope.children, *scope.caller);
        } else if (name == "glyph") {
            drawGlyph(call);
        } else if (isIn(kElements, name)) {
            drawElement(call, children, scope);
        } else {
            drawShape(call, children, scope);
        }
    }

    static void assign(const Line& line, Scope& scope) {
        const std::vector<Word> words = line.words();
        for (const Word& word : std::span(words).subspan(1)) {
            if (word.key.empty()) fail(line.at, "expected 'let name=value'");
            scope.variables[word.key] = expand(word.value, scope.variables, line.at);
        }
    }

    // The name is set in this copy of the scope, so the lines after the loop do not see it. draw
    // copies once more, so a `let` in one pass does not carry into the next.
    void drawLoop(const Arguments& call, const std::vector<Line>& children, Scope scope) {
        const std::string& name = call.word(1, "'for NAME VALUES'");
        const auto pass = [&](const std::string& value) {
            scope.variables[name] = value;
            draw(children, scope);
        };
        for (const std::string& value : std::span(call.plain).subspan(2)) {
            if (value.find("..") == std::string::npos) pass(value);
            for (const int number : parseRange(value)) pass(std::to_string(number));
        }
    }

    /// Draws a glyph around the origin.
    void drawGlyph(const Arguments& call) {
        call.allow({"stroke", "stroke-width"});
        const double size = toNumber(call.word(2, "'glyph NAME SIZE PAINT'"), call.at);
        const double scale = size / Glyphs::kSide;
        const std::string fill = paint(call.word(3, "a paint"), call.at);
        std::string body = kit_.glyphs.body(call.plain[1], call.at);
        constexpr std::string_view kPlaceholder = "currentColor";
        for (size_t at = 0; (at = body.find(kPlaceholder, at)) != std::string::npos;)
            body.replace(at, kPlaceholder.size(), fill);
        // With size 64 the scale is 64 / 512 = 0.125 and the glyph shifts by -32, which centres
        // it. The stroke's width is divided by the scale that will shrink it: 2 becomes 16 in
        // glyph units and shows as 2.
        body_ += fmt::format(
            R"svg(<g transform="translate({0},{0})scale({1})" stroke="{2}" stroke-width="{3}" stroke-linejoin="round">{4}</g>)svg",
            -size / 2, scale, paint(call.text("stroke", "none"), call.at), call.number("stroke-width", 1) / scale,
            body);
    }

    void drawElement(const Arguments& call, const std::vector<Line>& children, const Scope& scope) {
        const std::string& name = call.plain[0];
        const size_t allowedWords = name == "text" ? 2 : 1;
        if (call.plain.size() > allowedWords) fail(call.at, "unexpected '{}'", call.plain.back());
        body_ += '<' + name;
        for (const auto& [key, value] : call.options) {
            if (key == "iso") {
                body_ += " points=\"" + projectAll(value, call.at) + '"';
            } else {
                body_ += ' ' + key + "=\"" +
                         (key == "fill" || key == "stroke" ? paint(value, call.at) : escapeXml(value)) + '"';
            }
        }
        body_ += '>' + (call.plain.size() > 1 ? escapeXml(call.plain[1]) : "");
        if (!children.empty()) draw(children, scope);
        body_ += "</" + name + ">\n";
    }

    void drawShape(const Arguments& call, const std::vector<Line>& children, const Scope& scope) {
        const auto found = kit_.shapes.find(call.plain[0]);
        if (found == kit_.shapes.end()) fail(call.at, "unknown shape '{}'", call.plain[0]);
        const Scope inner{bind(found->second, call), &children, &scope};
        // True for lines drawn in the picture's own scope. Calls inside a shape's definition pass
        // the error up unchanged.
        const bool isPicturesOwnLine = scope.caller == nullptr;
        try {
            draw(found->second.definition.children, inner);
        } catch (const Error& error) {
            // The mistake is more often in a picture's arguments than in the shared shape.
            if (!isPicturesOwnLine) throw;
            fail(call.at, "cannot draw '{}':\n{}", call.plain[0], error.what());
        }
    }

    // Starts from the picture's size alone, so a shape sees none of its caller's other names. A
    // parameter is filled from an option of its name, else from the next plain word, else from its
    // default. With parameters a, b=2 and c=3, the call `s 1 c=5 7` gives a 1, b 7 and c 5.
    Variables bind(const Shape& shape, Arguments call) const {
        Variables variables = size_;
        size_t next = 1;
        for (const Word& parameter : shape.parameters) {
            const std::string& name = parameter.key.empty() ? parameter.value : parameter.key;
            if (const auto option = call.options.extract(name)) {
                variables[name] = option.mapped();
            } else if (next < call.plain.size() || parameter.key.empty()) {
                variables[name] = call.word(next++, "a value for '" + name + "'");
            } else {
                // A default sees the parameters filled before it, so their order in the definition
                // matters.
                variables[name] = expand(parameter.value, variables, shape.definition.at);
            }
        }
        if (next < call.plain.size()) fail(call.at, "no parameter is left for '{}'", call.plain[next]);
        // Options were extracted as they were used, so one that is left matched no parameter.
        if (!call.options.empty())
            fail(call.at, "shape '{}' has no parameter '{}'", call.plain[0], call.options.begin()->first);
        return variables;
    }

    std::string paint(const std::string& text, const Position& at) {
        if (text == "none" || text.starts_with("url(")) return text;
        const Paint parsed = kit_.palette.parse(text, at);
        if (parsed.kind == Paint::Kind::Solid) return parsed.stops[0].css();
        // The id is made before the insertion, so the first gradient is paint0 and the second
        // paint1. The key is the text as written: the same text again finds its old id and adds no
        // second definition.
        const auto [gradient, added] = gradientIds_.emplace(text, fmt::format("paint{}", gradientIds_.size()));
        if (added) definitions_ += parsed.definition(gradient->second);
        return "url(#" + gradient->second + ')';
    }

    /// Replaces each "$paint" in a line of plain SVG.
    std::string withPaints(std::string svg, const Position& at) {
        for (size_t start = 0; (start = svg.find('$', start)) != std::string::npos;) {
            // The mark ends before a quote, semicolon or space, or at the end of the text, where
            // replace and substr cut the oversized length. In `fill="$sky*0.5"` the paint is
            // `sky*0.5`; a gradient written here can hold no spaces.
            const size_t length = svg.find_first_of("\"'; ", start) - start;
            svg.replace(start, length, paint(svg.substr(start + 1, length - 1), at));
        }
        return svg;
    }

    const Kit& kit_;
    Variables size_;
    std::map<std::string, std::string> gradientIds_;
    std::string definitions_;
    std::string body_;
    int depth_ = 0;
};

}  // namespace

std::string expand(std::string_view text, const Variables& variables, const Position& at) {
    const Lookup lookup = [&variables](const std::string& name) {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    };
    return expand(text, lookup, at);
}

// A statement or element added to drawCall belongs in these lists too. Otherwise a shape could
// take its name and never be reached, as drawCall looks for shapes last.
bool isReservedWord(std::string_view name) { return isIn(kElements, name) || isIn(kStatements, name); }

std::string drawSvg(const Kit& kit, const std::vector<Line>& lines, const Variables& variables) {
    Canvas canvas(kit, variables);
    canvas.draw(lines, {variables});
    return canvas.document();
}

}  // namespace packer
