#include "Classes/Logic/Account/AccountValidators.h"

#include <regex>

namespace {

constexpr size_t kShortestPassword = 8;
constexpr size_t kLongestPassword = 128;
/// The mail protocol's limit. It also bounds the matcher, which recurses for every character.
constexpr size_t kLongestEmail = 254;

}  // namespace

bool EmailValidator::validate() {
    static const std::regex form(R"(([a-zA-Z0-9._]+)@([a-zA-Z0-9]+)\.([a-zA-Z0-9]+))");
    return (getEmail().size() <= kLongestEmail && std::regex_match(getEmail(), form)) || fail("W102002");
}

bool PasswordValidator::validate() {
    if (getPassword().size() < kShortestPassword || getPassword().size() > kLongestPassword) return fail("W102004");
    if (getDoConfirmPassword() && getPassword() != getConfirmPassword()) return fail("W102003");
    return true;
}
