/*
 * Replaces the formulas in a text by their values. Plain parts are copied as they stand, and each
 * formula gets an Evaluator of its own, which reads it from left to right and computes as it goes,
 * without building a tree. A value is either a number or a text, and a text is turned into a
 * number only where arithmetic asks for one. Mistakes in a formula are reported at the position
 * that the caller passed in.
 */
#include "Tools/Packer/Formula.h"

#include <charconv>

#include "Tools/Packer/Noise.h"
#include "Tools/Packer/Source.h"

namespace packer {

namespace {

using Value = std::variant<double, std::string>;

std::string textOf(const Value& value) {
    const double* number = std::get_if<double>(&value);
    return number ? formatNumber(*number) : std::get<std::string>(value);
}

/// Rounds to two significant digits, as a designer would write a price.
double nice(double number) {
    // Below 100 the step is 1, so 12.6 gives 13; this case also keeps zero away from the
    // logarithm. For 1234 the logarithm's floor is 3, the step is 100 and the result 1200.
    const double step = std::abs(number) < 100 ? 1 : std::pow(10, std::floor(std::log10(std::abs(number))) - 1);
    return std::round(number / step) * step;
}

std::string withCommas(double number) {
    std::string digits = formatNumber(std::round(number));
    // The sign is left out of the count, or -123 would become -,123. Commas go in from the right:
    // 1234567 turns into 1234,567 and then into 1,234,567.
    const size_t sign = digits.starts_with('-') ? 1 : 0;
    for (size_t end = digits.size(); end > sign + 3; end -= 3) digits.insert(end - 3, ",");
    return digits;
}

struct Operator {
    std::string_view sign;
    int precedence = 0;
    double (*apply)(double, double) = nullptr;
};

// Named because two other rules depend on it: powers group to the right, and a leading minus binds
// less tightly than a power.
constexpr int kPowerPrecedence = 6;

// Longer signs come before those that they start with.
constexpr Operator kOperators[] = {
    {"||", 1, [](double a, double b) -> double { return a != 0 || b != 0; }},
    {"&&", 2, [](double a, double b) -> double { return a != 0 && b != 0; }},
    {"==", 3, [](double a, double b) -> double { return a == b; }},
    {"!=", 3, [](double a, double b) -> double { return a != b; }},
    {"<=", 3, [](double a, double b) -> double { return a <= b; }},
    {">=", 3, [](double a, double b) -> double { return a >= b; }},
    {"<", 3, [](double a, double b) -> double { return a < b; }},
    {">", 3, [](double a, double b) -> double { return a > b; }},
    {"+", 4, [](double a, double b) { return a + b; }},
    {"-", 4, [](double a, double b) { return a - b; }},
    {"*", 5, [](double a, double b) { return a * b; }},
    {"/", 5, [](double a, double b) { return a / b; }},
    {"%", 5, [](double a, double b) { return std::fmod(a, b); }},
    {"^", kPowerPrecedence, [](double a, double b) { return std::pow(a, b); }},
};

// Functions of exactly one number, which `call` tries first. Angles are in degrees. The seed of
// noise is rounded, so 1.2 and 1.4 both stand for seed 1.
constexpr std::pair<std::string_view, double (*)(double)> kFunctions[] = {
    {"round", [](double x) { return std::round(x); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"ceil", [](double x) { return std::ceil(x); }},
    {"abs", [](double x) { return std::abs(x); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"sin", [](double degrees) { return std::sin(degrees * M_PI / 180); }},
    {"cos", [](double degrees) { return std::cos(degrees * M_PI / 180); }},
    {"nice", nice},
    {"noise", [](double seed) { return noise({std::llround(seed)}); }},
};

/// Evaluates one formula while reading it.
class Evaluator {
public:
    // Only views and references are kept, so the formula, the lookup and the position must outlive
    // the evaluator.
    Evaluator(std::string_view formula, const Lookup& lookup, const Position& at)
        : formula_(formula), rest_(formula), lookup_(lookup), at_(at) {}

    std::string run() {
        const Value value = expression(0);
        // Anything left after a complete expression is an error, as the second number in "2 3" is.
        if (peek() != '\0') stop(fmt::format("unexpected '{}'", rest_));
        // Only the final value is tested, so an infinite value in a branch that `if` does not
        // choose does not stop the formula.
        if (const double* result = std::get_if<double>(&value); result && !std::isfinite(*result))
            stop("no finite result");
        return textOf(value);
    }

private:
    [[noreturn]] void stop(std::string_view why) const { fail(at_, "{} in {{{}}}", why, formula_); }

    char peek() {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        return rest_.empty() ? '\0' : rest_.front();
    }

    bool take(char c) {
        if (peek() != c) return false;
        rest_.remove_prefix(1);
        return true;
    }

    void expect(char c) {
        if (!take(c)) stop(fmt::format("expected '{}'", c));
    }

    static std::optional<double> asNumber(const Value& value) {
        const double* number = std::get_if<double>(&value);
        return number ? *number : parseNumber(std::get<std::string>(value));
    }

    double number(const Value& value) const {
        if (const auto result = asNumber(value)) return *result;
        stop(fmt::format("'{}' is not a number", textOf(value)));
    }

    const Operator* nextOperator() {
        // Called for its side effect: it skips the spaces in front of the sign.
        peek();
        for (const Operator& candidate : kOperators) {
            if (rest_.starts_with(candidate.sign)) return &candidate;
        }
        return nullptr;
    }

    // Takes operators whose precedence is at least `weakest` and leaves weaker ones to the caller.
    // The right side must bind one level tighter, so 10-4-3 is (10-4)-3 = 3. Only a power lets its
    // own level in again, so 2^3^2 is 2^9 = 512.
    Value expression(int weakest) {
        Value left = operand();
        for (const Operator* next = nullptr; (next = nextOperator()) && next->precedence >= weakest;) {
            rest_.remove_prefix(next->sign.size());
            left = apply(*next, left, expression(next->precedence + (next->precedence != kPowerPrecedence)));
        }
        return left;
    }

    Value apply(const Operator& operation, const Value& left, const Value& right) const {
        // If either side is not a number, == and != compare the texts. The other operators go on
        // to `number`, which stops and names the value. Both sides are already evaluated here, so
        // && and || never skip their right side.
        if (!asNumber(left) || !asNumber(right)) {
            if (operation.sign == "==") return static_cast<double>(textOf(left) == textOf(right));
            if (operation.sign == "!=") return static_cast<double>(textOf(left) != textOf(right));
        }
        return operation.apply(number(left), number(right));
    }

    Value operand() {
        // The minus takes a whole power first, so -2^2 is -4, whereas in -2*3 it applies to the 2
        // alone.
        if (take('-')) return -number(expression(kPowerPrecedence));
        if (take('\'')) return quotedText();
        if (take('(')) {
            Value inner = expression(0);
            expect(')');
            return inner;
        }
        if (std::isdigit(static_cast<unsigned char>(peek()))) {
            double literal = 0;
            rest_.remove_prefix(std::from_chars(rest_.data(), rest_.data() + rest_.size(), literal).ptr - rest_.data());
            return literal;
        }
        const std::string word = name();
        // A word before a bracket is a function, even if the lookup knows the same name.
        if (take('(')) return call(word, arguments());
        if (auto value = lookup_(word)) return std::move(*value);
        stop(fmt::format("unknown name '{}'", word));
    }

    std::string quotedText() {
        // Searches without skipping spaces, so those inside the quotes are kept. A quoted text
        // cannot itself hold a quote.
        const size_t end = rest_.find('\'');
        if (end == std::string_view::npos) stop("a quote is not closed");
        std::string text(rest_.substr(0, end));
        rest_.remove_prefix(end + 1);
        return text;
    }

    std::string name() {
        const auto end =
            std::find_if(rest_.begin(), rest_.end(), [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
        std::string word(rest_.begin(), end);
        if (word.empty()) stop("expected a value");
        rest_.remove_prefix(word.size());
        return word;
    }

    std::vector<Value> arguments() {
        // At least one value is needed: empty brackets stop the formula, since `expression` finds
        // no operand.
        std::vector<Value> values{expression(0)};
        while (take(',')) values.push_back(expression(0));
        expect(')');
        return values;
    }

    Value call(const std::string& function, const std::vector<Value>& values) const {
        const size_t count = values.size();
        for (const auto& [known, compute] : kFunctions) {
            if (function == known && count == 1) return compute(number(values[0]));
        }
        if (function == "min" && count == 2) return std::min(number(values[0]), number(values[1]));
        if (function == "max" && count == 2) return std::max(number(values[0]), number(values[1]));
        // All the values were evaluated beforehand, so an unknown name stops the formula even in
        // the branch not chosen. The chosen value stays a number or a text as it was.
        if (function == "if" && count == 3) return values[number(values[0]) != 0 ? 1 : 2];
        // Choices count from 1, because values[0] is the index itself. It is clamped and then cut
        // to a whole number: with two choices, 9 gives the second and 1.9 the first.
        if (function == "pick" && count > 1)
            return values[static_cast<size_t>(std::clamp(number(values[0]), 1.0, count - 1.0))];
        // The width is a minimum: 7 padded to 3 gives 007, while 1234 stays whole.
        if (function == "pad" && count == 2)
            return fmt::format("{:0>{}}", textOf(values[0]), static_cast<int>(number(values[1])));
        if (function == "commas" && count == 1) return withCommas(number(values[0]));
        if (function == "join") {
            std::string joined;
            for (const Value& value : values) joined += textOf(value);
            return joined;
        }
        stop(fmt::format("no function '{}' of {} values", function, count));
    }

    std::string_view formula_;
    std::string_view rest_;
    const Lookup& lookup_;
    const Position& at_;
};

}  // namespace

std::string expand(std::string_view text, const Lookup& lookup, const Position& at) {
    std::string result;
    // Values go straight to `result` and are not searched again, so a brace within a value is not
    // expanded.
    for (size_t open = 0; (open = text.find('{')) != std::string_view::npos;) {
        result += text.substr(0, open);
        text.remove_prefix(open + 1);
        if (text.starts_with('{')) {
            text.remove_prefix(1);
            result += '{';
            continue;
        }
        // The first closing brace ends the formula, even if it stands between quotes.
        const size_t close = text.find('}');
        if (close == std::string_view::npos) fail(at, "a brace is not closed");
        const std::string_view formula = text.substr(0, close);
        // True for digits alone and also for nothing at all, so {} passes through like {0}.
        const bool placeholder = formula.find_first_not_of("0123456789") == std::string_view::npos;
        result += placeholder ? fmt::format("{{{}}}", formula) : Evaluator(formula, lookup, at).run();
        text.remove_prefix(close + 1);
    }
    return result += text;
}

std::string formatNumber(double number) {
    // The bound keeps the cast within the range of int64_t.
    if (std::abs(number) < 1e18 && number == std::floor(number)) return std::to_string(static_cast<int64_t>(number));
    std::string text = fmt::format("{:.4f}", number);
    // 2.5000 becomes 2.5. A tiny negative such as -0.00001 shrinks to -0, which is then written as
    // 0.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace packer
