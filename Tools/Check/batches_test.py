"""The batches' check finds the sources of one folder that would not compile in one batch, and lets through those that
would."""

import unittest

import batches


def clashes(*files):
    return list(batches.clashes_among(files))


FILL_TEST = """
#include "Classes/View/Toolkit/Fill.h"
namespace {
using game::ui::Fill;
TEST(FillTest, Shows) { Fill::text("Label", "a"); }
}  // namespace
"""

MARCH_RULES_TEST = """
#include "Classes/View/World/Battle/MarchRules.h"
namespace {
using namespace march_rules;
TEST(MarchRules, Fills) {
    const Fill fill = quickFill(stocks, 1000);  // march_rules::Fill, but for the other's using-declaration
}
}  // namespace
"""


class ClashesTest(unittest.TestCase):
    def test_a_using_declaration_hides_what_a_directive_of_another_source_brings(self):
        [clash] = clashes(("Tests/Classes/View/Toolkit/FillTest.cpp", FILL_TEST),
                          ("Tests/Classes/View/World/Battle/MarchRulesTest.cpp", MARCH_RULES_TEST))
        self.assertIn("Tests/Classes/View/Toolkit/FillTest.cpp:4: `Fill` (game::ui::Fill)", clash)
        self.assertIn("`using namespace march_rules` in Tests/Classes/View/World/Battle/MarchRulesTest.cpp", clash)

    def test_two_meanings_of_one_name_in_one_namespace_clash(self):
        for first, second in (
            ("namespace { using Kind = Village::ResourceType; }", "namespace { using Kind = TileMapBookmark::Type; }"),
            ("namespace sandbox { namespace {\nenum EventStatus : int { kA };\n} }",
             "namespace sandbox {\nnamespace {\nenum EventStatus : int32_t { kB };\n}\n}"),
            ("namespace { struct Frame { int a; }; }", "namespace { struct Frame final { int b; }; }"),
            ("namespace { using a::Info; }", "namespace { using Info = b::Info; }"),
            # A using-directive within a function brings its names to the namespace round it, behind the other's.
            ("namespace { using game::ui::Fill; }",
             "namespace {\nvoid f() {\nusing namespace march_rules;\nFill fill;\n}\n}"),
        ):
            with self.subTest(first=first, second=second):
                self.assertEqual(len(clashes(("Classes/View/A.cpp", first), ("Classes/View/World/B.cpp", second))), 1)

    def test_what_would_compile_in_one_batch_passes(self):
        for first, second in (
            # One meaning, however it is spelt.
            ("namespace { using game::ui::Fill; }", "namespace { using Fill = game::ui::Fill; }"),
            ("namespace asio = boost::asio;\nnamespace { using Tcp = asio::ip::tcp; }",
             "namespace { using Tcp = boost::asio::ip::tcp; }"),
            # The other names it in full, or brings it in within a function, or uses it in another namespace.
            ("namespace { using game::ui::Fill; }",
             "namespace {\nusing namespace march_rules;\nconst march_rules::Fill fill = quickFill();\n}"),
            ("namespace { using game::ui::Fill; }",
             "namespace {\nvoid f() {\nusing march_rules::Fill;\nFill fill;\n}\n}"),
            ("namespace game::coffers { namespace { using game::ui::fill; } }",
             "namespace {\nusing namespace queue_rows;\nvoid f() { fill(); }\n}"),
            # A type of a class's own, or a template's parameter, is no name of the namespace.
            ("namespace { struct Row {}; }", "struct Panel { struct Row {}; };\ntemplate <class Row> void f(Row);"),
            # Sources of different folders never share a batch.
            ("namespace { struct Frame {}; }", "namespace { struct Frame {}; }"),
        ):
            with self.subTest(first=first, second=second):
                second_path = "Tests/Bench/B.cpp" if first == second else "Classes/View/World/B.cpp"
                self.assertEqual(clashes(("Classes/View/A.cpp", first), (second_path, second)), [])

    def test_what_two_sources_define_in_one_namespace_clashes(self):
        for first, second in (
            ("namespace {\nconstexpr int32_t kTimeSavedEffect = 10107;\n}",
             "namespace {\n/// Its own.\nconstexpr int kTimeSavedEffect{10107};\n}"),
            ("namespace sandbox { namespace {\nconst Registration kGarden({.name = \"garden\"});\n} }",
             "namespace sandbox {\nnamespace {\nconst Registration kGarden({.name = \"yard\"});\n}\n}"),
            ("namespace {\nbool isPlayer(const std::string& uid) { return uid == me; }\n}",
             "namespace {\nbool isPlayer(const std::string& other) {\n    return !other.empty();\n}\n}"),
            ("static float heightOf(const engine::Widget* w) { return 1; }",
             "static float heightOf(const engine::Widget* row) { return row ? 1 : 0; }"),
            ("namespace {\ntemplate <class T>\nT widest(T a, T b) { return a; }\n}",
             "namespace {\ntemplate <class T>\nT widest(T x, T y) { return y; }\n}"),
            ("namespace {\nconst std::map<int, std::function<void(int)>> kRules = {{1, nullptr}};\n}",
             "namespace {\nconstexpr std::array<int, 2> kRules{1, 2};\n}"),
            # A function and a constant of one name.
            ("namespace { int kLimit() { return 3; } }", "namespace { constexpr int kLimit = 3; }"),
        ):
            with self.subTest(first=first, second=second):
                [clash] = clashes(("Classes/Config/A.cpp", first), ("Classes/Config/B/B.cpp", second))
                self.assertIn("Classes/Config/A.cpp:", clash)
                self.assertIn("is defined again at Classes/Config/B/B.cpp:", clash)

    def test_what_two_sources_may_both_define_passes(self):
        for first, second in (
            # Overloads, members of classes, what functions hold, declarations, and other namespaces.
            ("namespace { int twice(int a) { return 2 * a; } }", "namespace { float twice(float a) { return a; } }"),
            ("int Panel::height() const { return 1; }", "int Row::height() const { return 2; }"),
            ("void f() { constexpr int kGap = 1; }", "void g() {\n    constexpr int kGap = 2;\n}"),
            ("struct A { static constexpr int kGap = 1; };", "struct B { static constexpr int kGap = 2; };"),
            ("namespace { void draw(int); }", "namespace { void draw(int); }"),
            ("namespace a { namespace { constexpr int kGap = 1; } }", "namespace b { namespace { constexpr int kGap = 1; } }"),
            ("namespace { constexpr int kGap = 1; }\nTEST(Rows, Gap) { EXPECT_EQ(kGap, 1); }",
             "namespace { constexpr int kSpace = 1; }\nTEST(Rows, Space) { EXPECT_EQ(kSpace, 1); }"),
        ):
            with self.subTest(first=first, second=second):
                self.assertEqual(clashes(("Classes/Config/A.cpp", first), ("Classes/Config/B/B.cpp", second)), [])
        # Sources of different folders never share a batch.
        self.assertEqual(clashes(("Classes/Config/A.cpp", "namespace { constexpr int kGap = 1; }"),
                                 ("Classes/View/B.cpp", "namespace { constexpr int kGap = 1; }")), [])

    def test_a_batch_is_of_one_folder_of_the_second_level(self):
        self.assertEqual(batches.batch_area("Classes/View/World/Battle/MarchLayer.cpp"), "Classes/View")
        self.assertEqual(batches.batch_area("Desktop/Main.cpp"), "Desktop")


if __name__ == "__main__":
    unittest.main()
