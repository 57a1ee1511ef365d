#pragma once

#include "Tools/Packer/Layout/Element.h"

namespace packer {

/// The styles and fragments that layouts share.
class Theme {
public:
    /// Takes a `style` or a `fragment` line.
    void define(const Line& line);
    /// The tree of a `layout` line, whose formulas know `name` as `layout`.
    Element build(const Line& layout, const std::string& name) const;

private:
    using Words = std::vector<Word>;

    /// What the lines of a layout, or of one use of a fragment, can see.
    struct Scope {
        std::map<std::string, std::string> variables;
        std::optional<Position> call;
        const std::vector<Element>* children = nullptr;
        int depth = 0;
    };

    void addAll(std::span<const Line> lines, const Scope& scope, std::vector<Element>& into) const;
    void add(const Line& line, const Scope& scope, std::vector<Element>& into) const;
    void addLoop(const Line& line, const Words& words, const Position& at, Scope scope,
                 std::vector<Element>& into) const;
    void addFragment(const Line& fragment, const Words& words, const Position& at, const std::vector<Element>& children,
                     int depth, std::vector<Element>& into) const;
    Element makeWidget(const std::string& keyword, WidgetKind kind, const Words& words, const Position& at) const;
    void apply(const Words& words, const Position& at, Settings& settings, int depth = 0) const;
    void applyStyle(const std::string& name, const Position& at, Settings& settings, int depth) const;

    std::map<std::string, Line> styles_;
    std::map<std::string, Line> fragments_;
};

}  // namespace packer
