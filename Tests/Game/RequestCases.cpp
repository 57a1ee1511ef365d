#include "Tests/Game/RequestCases.h"

namespace test {
namespace {

std::vector<RequestCase>& cases() {
    static std::vector<RequestCase> all;
    return all;
}

}  // namespace

RequestCases::RequestCases(std::vector<RequestCase> added) {
    for (auto& entry : added) cases().push_back(std::move(entry));
}

const std::vector<RequestCase>& getRequestCases() { return cases(); }

}  // namespace test
