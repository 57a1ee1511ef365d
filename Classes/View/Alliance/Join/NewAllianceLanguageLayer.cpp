/*
 * Builds the alliance language picker: a scrolling list with a row for each language name, and the
 * full screen around it with a header and a confirm button. The opener presets a choice through
 * the setters, and a click on a row moves it. The choice is held as an index into entries, while
 * rows are found by name, so several codes can lead to one row. Confirming passes the chosen name
 * and code to the opener's callback and then closes the screen.
 */
#include "Classes/View/Alliance/Join/NewAllianceLanguageLayer.h"

#include <algorithm>

#include "Classes/Constants/Guard.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/TabRows.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kPickerTitle[] = "135042";
constexpr int32_t kRowZOrder = 500;

void registerAllianceLanguageScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceLanguageLayer>(ScreenId::NewAllianceLanguageLayer);
}
// The initialiser hands the registration to the registry while static objects are set up; the
// constant itself is not read, hence the attribute.
[[maybe_unused]] const bool kAllianceLanguageScreensRegistered =
    ScreenRegistry::family(&registerAllianceLanguageScreens);

}  // namespace

// The list

bool NewAllianceLanguageScrollLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight() + kTopRoom, kBottomBorder);
    entries.assign(allianceLanguages().begin(), allianceLanguages().end());
    // One row for each name: the codes that share a name share its row.
    float y = rowsTop();
    for (size_t index = 0; index < entries.size(); ++index) {
        const std::string textKey(entries[index].textKey);
        // A name already seen adds no row: entries named A, A, B give two rows, with data indices
        // 0 and 2.
        if (!seenTextKeys.insert(textKey).second) continue;
        engine::Widget* row = game::ui::createWidget(container, kRowLayout, {0, y - kRowHeight});
        if (!VERIFY(row)) continue;
        y -= kRowHeight;
        row->setLocalZOrder(kRowZOrder);
        row->setEnabled(false);
        row->setTouchEnabled(false);
        game::ui::fill(row, {Fill::key("Label_3", textKey), Fill::hidden("Image_5"),
                             Fill::shown("Image_2", index % 2 == 0), Fill::shown("Image_3", index % 2 == 1)});
        // The index into entries, not the row's place in the list; onClick passes it to select.
        row->setDataIndex(static_cast<int32_t>(index));
        rowsByTextKey[textKey] = row;
    }
    // Counts the rows really made, not the entries: 12 rows take 600 on top of the two borders.
    actualHeight = topBorder + bottomBorder + kRowHeight * static_cast<float>(rowsByTextKey.size());
    resize();
    return true;
}

engine::Widget* NewAllianceLanguageScrollLayer::rowOf(const std::string& textKey) const {
    const auto found = rowsByTextKey.find(textKey);
    return found == rowsByTextKey.end() ? nullptr : found->second;
}

// The old mark goes before the new one is shown. If a setter chose the second code of a name and
// the lord then clicks that name's row, both indices share the row, and the reverse order would
// leave it unmarked.
void NewAllianceLanguageScrollLayer::select(int32_t index) {
    if (selectedIndex >= 0 && selectedIndex != index) {
        game::ui::fill(rowOf(std::string(entries[static_cast<size_t>(selectedIndex)].textKey)),
                       {Fill::hidden("Image_5")});
    }
    selectedIndex = index;
    game::ui::fill(rowOf(std::string(entries[static_cast<size_t>(index)].textKey)), {Fill::shown("Image_5")});
}

bool NewAllianceLanguageScrollLayer::onClick(engine::Touch* touch) {
    for (const auto& [textKey, row] : rowsByTextKey) {
        if (!ui_child_is_clicked(row, "Image_4", touch)) continue;
        select(static_cast<int32_t>(row->getDataIndex()));
        // Called after select, so a listener that asks for the chosen language gets the new one.
        onChosen();
        return true;
    }
    return false;
}

std::pair<std::string, std::string> NewAllianceLanguageScrollLayer::getSelectLanguageCode() const {
    if (selectedIndex < 0) return {};
    const AllianceLanguage& language = entries[static_cast<size_t>(selectedIndex)];
    return {std::string(language.textKey), std::string(language.code)};
}

// Neither setter clears a mark that an earlier choice left.
void NewAllianceLanguageScrollLayer::setCurSelectLanguage(const std::string& textKey) {
    const auto found = std::ranges::find(entries, textKey, &AllianceLanguage::textKey);
    if (found == entries.end()) return;
    selectedIndex = static_cast<int32_t>(found - entries.begin());
    game::ui::fill(rowOf(textKey), {Fill::shown("Image_5")});
}

// The chosen index may be that of a later code sharing its name. getSelectLanguageCode then
// returns exactly that code, although a click on the same row would choose the first one. An
// unknown code leaves the earlier choice in place.
void NewAllianceLanguageScrollLayer::setCurSelectLanguageCode(const std::string& code) {
    const auto found = std::ranges::find(entries, code, &AllianceLanguage::code);
    if (found == entries.end()) return;
    selectedIndex = static_cast<int32_t>(found - entries.begin());
    game::ui::fill(rowOf(std::string(found->textKey)), {Fill::shown("Image_5")});
}

// The picker

bool NewAllianceLanguageLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kPickerTitle);
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, header, kHeaderLayout,
                  {0, visibleSize_.height - getUIResourceMenuHeight() - kHeaderRoom});
    if (header) fill(header, {Fill::key("Label_4", "135043")});
    languageList = NewAllianceLanguageScrollLayer::create();
    if (VERIFY(languageList)) {
        languageList->setTouchChainPriority(kListPriority);
        addChild(languageList, kRowZOrder);
        addTouchChainNode(languageList);
    }
    addPoolWidget(this, &poolWidgets_, buttonPanel, kButtonLayout, {0, kButtonY});
    if (buttonPanel) confirmButton = ui_mission_06_single_button(buttonPanel, "B100033");
    return true;
}

void NewAllianceLanguageLayer::setCurSelectLanguage(const std::string& textKey) {
    if (languageList) languageList->setCurSelectLanguage(textKey);
}

void NewAllianceLanguageLayer::setCurSelectLanguageCode(const std::string& code) {
    if (languageList) languageList->setCurSelectLanguageCode(code);
}

bool NewAllianceLanguageLayer::onClick(engine::Touch* touch) {
    if (!confirmButton || !ui_button_is_clicked(confirmButton, touch)) return false;
    // With no list or no choice both strings are empty, and the opener still hears them.
    const auto [textKey, code] =
        languageList ? languageList->getSelectLanguageCode() : std::pair<std::string, std::string>{};
    // onSelected has no default, and calling an empty std::function would throw. The opener hears
    // the choice before the screen is closed.
    if (onSelected) onSelected(textKey, code);
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeNewAllianceLanguageLayer();
    return true;
}
