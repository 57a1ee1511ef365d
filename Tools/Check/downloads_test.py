"""The download check on a small tree: a name that the code asks for and the content lacks fails at its line."""

import tempfile
import unittest
from pathlib import Path

import downloads

CODE = """
constexpr char kBanner[] = "banner_served";
constexpr char kMissingBanner[] = "banner_missing";
constexpr char kFights[] = "fight_served,fight_missing";
void show(Widget* root, Sprite* sprite) {
    ImageDownloaderNode::downloadImage(root, "Image_icon", "icon_served", "icon_interim", false);
    ImageDownloaderNode::downloadImage(root, "Image_icon", kMissingBanner);
    ImageDownloaderNode::downloadImage(sprite, kBanner, "sprite_interim");
    ImageDownloaderNode::downloadImage(sprite, "sprite_missing", "sprite_interim");
    ImageDownloaderNode::downloadImage(root, "Image_icon", row ? row->getIcon() : "choice_missing", "icon_interim");
    ImageDownloadController::downloadImage("controller_missing", note::kUiImageDownloaded, "");
    ArmatureDownloadController::downloadArmature("fight_served", "", 0);
    fill({Fill::image("Image_bg", "in_a_sheet"), Fill::image("Image_bg", std::string("nowhere"))});
    game::ui::setImage(root, "Image_bg", "banner_served");
}
"""


class DownloadCheckTest(unittest.TestCase):
    def test_every_missing_name_is_named_at_its_line_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "Classes/View").mkdir(parents=True)
            (root / "Classes/View/Screen.cpp").write_text(CODE)
            content = root / "content"
            for served in ("image/icon_served.png", "image/banner_served.png", "csb/fight_served.csb"):
                (content / "server" / served).parent.mkdir(parents=True, exist_ok=True)
                (content / "server" / served).write_bytes(b"")
            (content / "app/plist").mkdir(parents=True)
            (content / "app/plist/index.plist").write_text("<key>in_a_sheet.png</key><string>plist/ui-0.plist</string>")
            found = list(downloads.breaches(content, root))
        self.assertEqual(found, [
            "Classes/View/Screen.cpp:7: the content server has no image/banner_missing.png",
            "Classes/View/Screen.cpp:9: the content server has no image/sprite_missing.png",
            "Classes/View/Screen.cpp:10: the content server has no image/choice_missing.png",
            "Classes/View/Screen.cpp:11: the content server has no image/controller_missing.png",
            "Classes/View/Screen.cpp:4: the content server has no csb/fight_missing.csb",
            "Classes/View/Screen.cpp:13: no sheet, file or download holds the picture nowhere",
        ])


if __name__ == "__main__":
    unittest.main()
