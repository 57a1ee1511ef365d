"""The list of shared text keys on small trees: it fails on a key shown from a second file that the list lacks, and on a
listed use that the code no longer has."""

import unittest

import names
import shared_keys

DEFINED = {"B100033", "131007", "W10000", "130001"}
HEADER = """#pragma once
inline constexpr char kOk[] = "B100033";
"""
PANEL = """#pragma once
class Panel {
    static constexpr char kTitle[] = "130001";
};
"""
TRANSFER = """#include "Names.h"
void AllianceTransferLayer::updateRow(Widget* row) {
    setText(row, "Label_power", "131007");
    reply["W10000"];
}
"""
REPORT = """void BattleSection::updateGeneral(Widget* row) {
    setText(row, "Label_1", "131007");
    showAlertWindow("W10000", "", kOk);
}
"""
LIST = """# Two uses of the power's label; the line says why it reads right in each.

131007
    Classes/A/AllianceTransferLayer.cpp  updateRow
    Classes/B/BattleSection.cpp  updateGeneral

# The OK button.
B100033
    Classes/B/BattleSection.cpp  updateGeneral
    Classes/C/Dialog.cpp  show
"""
DIALOG = 'void Dialog::show() {\n    button(kOk);\n    const char* kTitle = "x";\n    use(kTitle);\n}\n'
# Another class's own constant of the same name, from its own header.
OTHER = 'void Other::init() { setTitle(kTitle); }\n'


def tree(**changed):
    files = {"Classes/Names.h": HEADER, "Classes/Panel.h": PANEL, "Classes/A/AllianceTransferLayer.cpp": TRANSFER,
             "Classes/B/BattleSection.cpp": REPORT, "Classes/C/Dialog.cpp": DIALOG,
             "Classes/E/Other.cpp": OTHER, **changed}
    return {path: names.masked(text) for path, text in files.items() if text is not None}


def breaches(files, written=LIST):
    return list(shared_keys.breaches_in(shared_keys.uses_in(files, DEFINED), shared_keys.listed(written)))


class SharedKeysTest(unittest.TestCase):
    def test_the_list_that_names_every_use_holds(self):
        self.assertEqual(breaches(tree()), [])

    def test_uses_are_literals_and_constants_by_file_and_place(self):
        uses = shared_keys.uses_in(tree(), DEFINED)
        self.assertEqual(uses["131007"], {("Classes/A/AllianceTransferLayer.cpp", "updateRow"),
                                          ("Classes/B/BattleSection.cpp", "updateGeneral")})
        # The header's constant is used where it is named, not where it stands; a class's own constant, named by
        # no file of its class, stays where it stands; a map's key is no text.
        self.assertEqual(uses["B100033"], {("Classes/B/BattleSection.cpp", "updateGeneral"),
                                           ("Classes/C/Dialog.cpp", "show")})
        self.assertEqual(uses["130001"], {("Classes/Panel.h", "kTitle")})
        self.assertEqual(uses["W10000"], {("Classes/B/BattleSection.cpp", "updateGeneral")})

    def test_a_use_that_the_list_lacks_fails(self):
        cases = {
            "a literal in a third file": {"Classes/D/Row.cpp": 'void Row::fill() { setText(row, "Label", "131007"); }\n'},
            "a header's constant named from a third file": {"Classes/D/Row.cpp": "void Row::fill() { caption(kOk); }\n"},
            "a literal in another function of a listed file": {
                "Classes/B/BattleSection.cpp": REPORT + 'void BattleSection::updateHero() { setText(r, "L", "131007"); }\n'},
        }
        for how, files in cases.items():
            with self.subTest(how):
                found = breaches(tree(**files))
                self.assertEqual(len(found), 1, found)
                self.assertIn("too; list that use", found[0])

    def test_a_classs_constant_counts_where_its_class_names_it(self):
        files = tree(**{"Classes/Panel.cpp": "void Panel::init() { setText(root, \"Label\", kTitle); }\n",
                        "Classes/D/Row.cpp": 'void Row::fill() { setText(row, "Label", "130001"); }\n'})
        found = breaches(files)
        self.assertEqual(sorted(found), [
            f"{shared_keys.LIST}: the key 130001 is shown in Classes/D/Row.cpp (fill) too; list that use and read the key there",
            f"{shared_keys.LIST}: the key 130001 is shown in Classes/Panel.cpp (init) too; list that use and read the key there"])

    def test_a_listed_use_that_the_code_no_longer_has_fails(self):
        moved = REPORT.replace("updateGeneral", "updateSide")
        found = breaches(tree(**{"Classes/B/BattleSection.cpp": moved}))
        self.assertTrue(any("131007 is no longer shown in Classes/B/BattleSection.cpp (updateGeneral)" in line
                            for line in found), found)
        self.assertTrue(any("131007 is shown in Classes/B/BattleSection.cpp (updateSide) too" in line for line in found))

    def test_a_key_left_in_one_file_is_taken_off(self):
        found = breaches(tree(**{"Classes/C/Dialog.cpp": None}), LIST.replace("    Classes/C/Dialog.cpp  show\n", ""))
        self.assertEqual(found, [f"{shared_keys.LIST}: the key B100033 is shown from one file only now; take it off the list"])


if __name__ == "__main__":
    unittest.main()
