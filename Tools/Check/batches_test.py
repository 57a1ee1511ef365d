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

    def test_a_batch_is_of_one_folder_of_the_second_level(self):
        self.assertEqual(batches.batch_area("Classes/View/World/Battle/MarchLayer.cpp"), "Classes/View")
        self.assertEqual(batches.batch_area("Desktop/Main.cpp"), "Desktop")


if __name__ == "__main__":
    unittest.main()
