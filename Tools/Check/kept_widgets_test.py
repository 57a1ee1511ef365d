"""The scan of kept widgets finds one placed only when it is made, and lets through one placed on every fill, one that
a holder of kept widgets keeps and one excused; an excuse that matches nothing is reported."""

import unittest

import kept_widgets

PLACED_WHEN_MADE = """
void CityLayer::showCity() {
    if (!panel) {
        panel = LayoutReader::getInstance()->read(kLayout);
        if (!panel) return;
        addChild(panel);
        panel->setPosition(picture->getPosition());
    }
    fill(panel, {});
}
"""

PLACED_ON_EVERY_FILL = """
namespace {
constexpr float kGap = 50;
}

void CityLayer::showCity() {
    if (!panel) {
        panel = LayoutReader::getInstance()->read(kLayout);
        if (!panel) return;
        addChild(panel);
        panel->setPosition({});
    }
    // Placed again with the picture.
    panel->setPosition(picture->getPosition());
}
"""


def breaches(text, excused=(), holders=()):
    return list(kept_widgets.breaches_among([("Classes/View/CityLayer.cpp", text)], set(excused), set(holders)))


class KeptWidgetsTest(unittest.TestCase):
    def test_a_widget_placed_only_when_it_is_made_is_found(self):
        [breach] = breaches(PLACED_WHEN_MADE)
        self.assertIn("Classes/View/CityLayer.cpp:3: panel is placed only when it is made", breach)
        [breach] = breaches(PLACED_WHEN_MADE.replace("if (!panel) {", "if (panel == nullptr) {", 1))
        self.assertIn("panel is placed only when it is made", breach)

    def test_one_placed_on_every_fill_held_or_excused_is_let_through(self):
        self.assertEqual(breaches(PLACED_ON_EVERY_FILL), [])
        self.assertEqual(breaches(PLACED_WHEN_MADE, holders=["Classes/View/CityLayer.cpp"]), [])
        self.assertEqual(breaches(PLACED_WHEN_MADE, excused=["Classes/View/CityLayer.cpp: panel"]), [])
        # A comment that places it is no placing.
        self.assertEqual(len(breaches(PLACED_WHEN_MADE.replace("fill(panel", "// panel->setPosition(at);\n    fill(panel"))), 1)

    def test_an_excuse_that_matches_nothing_is_reported(self):
        [breach] = breaches(PLACED_ON_EVERY_FILL, excused=["Classes/View/CityLayer.cpp: panel"])
        self.assertIn("Classes/View/CityLayer.cpp: panel is kept no longer as it says", breach)

    def test_the_exceptions_are_read_as_path_and_member(self):
        listed = kept_widgets.exceptions()
        self.assertIn("Classes/View/MainScene.cpp: clouds_", listed)
        self.assertFalse(any("#" in line for line in listed))


if __name__ == "__main__":
    unittest.main()
