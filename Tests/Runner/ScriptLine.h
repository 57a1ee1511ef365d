#pragma once

#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>

namespace test {

/// The arguments of one command of a journey, read from left to right. What is amiss is thrown.
class ScriptLine {
public:
    explicit ScriptLine(const std::string& arguments) : words_(arguments) {}

    /// A bare word, or a text in double quotes.
    std::string word() {
        std::string word;
        if (!(words_ >> std::quoted(word))) throw std::runtime_error("a name or a text is missing");
        return word;
    }
    float number() {
        float number = 0;
        if (!(words_ >> number)) throw std::runtime_error("a number is missing");
        return number;
    }
    /// Whether no word is left.
    bool atEnd() { return (words_ >> std::ws).eof(); }
    std::string rest() {
        std::string rest;
        std::getline(words_ >> std::ws, rest);
        return rest;
    }

private:
    std::istringstream words_;
};

}  // namespace test
