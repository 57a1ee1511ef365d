// The support desk's pages: the articles and the section that name the documents a player consents to.

#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

class SupportTest : public SandboxTest {
protected:
    std::string page(const std::string& path, const Json& params) {
        const std::optional<Json> served = game().servePage(path, params);
        return served ? served->asString() : std::string("<none>");
    }
};

TEST_F(SupportTest, TheLinksToTheTermsAndThePrivacyPolicyOpenThemAndTheHelpOpensItsQuestions) {
    struct Case {
        const char* path;
        const char* id;
        const char* shows;
        const char* lacks;
    } cases[] = {
        // The account's form: the section on the terms and the privacy policy holds both.
        {"/support/section", "41", "Fair play", "How do I make my city grow?"},
        {"/support/section", "41", "What is kept", "How do I make my city grow?"},
        // The consent's two articles, as the data setting names them.
        {"/support/faq", "1", "Fair play", "What is kept"},
        {"/support/faq", "2", "What is kept", "Fair play"},
        // Any other article or section of the help is its questions.
        {"/support/section", "74", "How do I make my city grow?", "Fair play"},
        {"/support/faqs", "", "How do I make my city grow?", "Fair play"},
    };
    for (const Case& c : cases) {
        const std::string served = page(c.path, {{"id", c.id}});
        EXPECT_NE(served.find(c.shows), std::string::npos) << c.path << " " << c.id;
        EXPECT_EQ(served.find(c.lacks), std::string::npos) << c.path << " " << c.id;
    }
}

}  // namespace
}  // namespace test
