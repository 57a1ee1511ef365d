/*
 * Lays pictures out in a grid, six to a row, each under its caption, and saves the grid as one
 * image. The grid is built as a scene on a surface of exactly its size, drawn for one frame and
 * captured, and then the engine's singletons are destroyed.
 */
#include "Tests/Runner/ContactSheet.h"

#include "Engine/Core/Singleton.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Tests/Support/SceneTest.h"

using namespace engine;

namespace test {
namespace {

constexpr size_t kColumns = 6;
constexpr float kScale = 0.5f;
// Holds a half-size picture under its caption: one of 640x1386 takes 320x693, and with the caption
// 729 of the 740.
constexpr Size kCell{336, 740};
constexpr float kCaptionHeight = 36;
constexpr float kCaptionSize = 17;
constexpr Color kPaper{70, 70, 76};
constexpr Color kFailed{255, 110, 100};

void addExhibit(Scene& sheet, const Exhibit& exhibit, Vec2 top) {
    auto* caption = Label::create(exhibit.file.stem().string(), fonts::kBody, kCaptionSize);
    caption->setTextColor(exhibit.passed ? colors::kWhite : kFailed);
    caption->setAnchorPoint(anchors::kMiddle);
    caption->setPosition(top - Vec2(0, kCaptionHeight / 2));
    sheet.addChild(caption);
    // A missing picture keeps its caption and its cell, so the gap shows which one it is.
    if (!std::filesystem::exists(exhibit.file)) return;

    auto* picture = Sprite::create(exhibit.file.string());
    if (!picture) return;
    picture->setAnchorPoint(anchors::kMiddleTop);
    picture->setScale(kScale);
    picture->setPosition(top - Vec2(0, kCaptionHeight));
    sheet.addChild(picture);
}

}  // namespace

bool writeContactSheet(std::span<const Exhibit> exhibits, const std::filesystem::path& file) {
    // Rounds up, so a part-filled row counts: 12 exhibits give 2 rows, 13 give 3.
    const size_t rows = (exhibits.size() + kColumns - 1) / kColumns;
    const Size size(kCell.width * std::min(kColumns, exhibits.size()), kCell.height * rows);
    Director* director = Director::getInstance();
    director->setSurface(sharedSurface(size));
    director->setDesignResolutionSize(size);

    auto* sheet = Scene::create();
    sheet->addChild(ColorLayer::create(kPaper, size));
    for (size_t index = 0; index < exhibits.size(); ++index) {
        const size_t row = index / kColumns, column = index % kColumns;
        // Heights count from the bottom, so the first row starts at the sheet's top edge and each
        // later one 740 lower.
        addExhibit(*sheet, exhibits[index], {kCell.width * (column + 0.5), size.height - kCell.height * row});
    }
    director->runWithScene(sheet);
    director->tick(0);
    const bool written = director->captureScreen().savePng(file);
    destroySingletons();
    return written;
}

}  // namespace test
