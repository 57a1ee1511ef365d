/*
 * Lets the player choose one language filter and one preference filter, with LocalDataManager's
 * filter data as the only record of both. onClick finds the tapped area, writes a changed choice
 * to that store and redraws through doUpdateFilter, which reads the store back. A choice is
 * therefore kept as soon as it is tapped, while onCloseClick announces it to listeners on
 * confirmation. Changes and confirmations are logged with the filter as JSON.
 */
#include "Classes/View/Alliance/Join/NewJoinAllianceFilterWidget.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"

namespace {

constexpr char kFilterLayout[] = "new/league_new_league17_1";
constexpr char kEnglish[] = "en";
constexpr char kEnglishName[] = "115000";

using FilterChoices = std::vector<std::pair<std::string, int32_t>>;

// Pairs each check mark with the filter value that lights it. languageClicks gives the same
// numbers to the tap areas, whose names end in 1, so the two tables must change together; the
// preference tables are tied in the same way.
const FilterChoices& languages() {
    static const FilterChoices kLanguages{{"Image_cn", 0}, {"Image_all", 1}, {"Image_en", 2}};
    return kLanguages;
}

const FilterChoices& preferences() {
    static const FilterChoices kPreferences{
        {"Image_power", 0}, {"Image_kills", 1}, {"Image_gift", 2}, {"Image_talk", 3}};
    return kPreferences;
}

const std::unordered_map<std::string, int32_t>& languageClicks() {
    static const std::unordered_map<std::string, int32_t> kClicks{
        {"Image_cn1", 0}, {"Image_all1", 1}, {"Image_en1", 2}};
    return kClicks;
}

const std::unordered_map<std::string, int32_t>& preferenceClicks() {
    static const std::unordered_map<std::string, int32_t> kClicks{
        {"Image_power1", 0}, {"Image_kills1", 1}, {"Image_gift1", 2}, {"Image_talk1", 3}};
    return kClicks;
}

// Several codes may lead to one name: "zh-CHS", "zh" and "cn" all give "115001". Codes are matched
// exactly, letter case included.
const std::map<std::string, std::string>& languageNames() {
    static const std::map<std::string, std::string> kNames{
        {"en", "115000"},    {"zh-CHS", "115001"}, {"zh", "115001"}, {"cn", "115001"}, {"zh-CHT", "115002"},
        {"zh-tw", "115002"}, {"zh-hk", "115002"},  {"es", "115003"}, {"fr", "115004"}, {"pt", "115005"},
        {"de", "115006"},    {"ru", "115007"},     {"ko", "115008"}, {"it", "115009"}, {"cs", "115010"},
        {"da", "115011"},    {"el", "115012"},     {"fi", "115013"}, {"hu", "115014"}, {"ja", "115015"},
        {"no", "115016"},    {"nl", "115017"},     {"pl", "115018"}, {"ro", "115019"}, {"sk", "115020"},
        {"sv", "115021"},    {"th", "115022"},     {"tr", "115023"}, {"uk", "115024"}, {"vi", "115025"},
        {"ca", "115026"},    {"he", "115027"},     {"id", "115028"}, {"ms", "115029"}};
    return kNames;
}

std::string filterJson(const AllianceFilterData& filter) { return RapidJSONUtil::getJsonString(filter.toValueMap()); }

}  // namespace

std::string get_translation_language_id(const std::string& code) {
    const auto found = languageNames().find(code);
    // "de" gives "115006", and a code that is not in the table gives "115000", the key of English.
    return found == languageNames().end() ? kEnglishName : found->second;
}

NewJoinAllianceFilterWidget* NewJoinAllianceFilterWidget::create() {
    return createNoThrow<NewJoinAllianceFilterWidget>();
}

bool NewJoinAllianceFilterWidget::init() {
    if (!engine::Widget::init()) return false;
    // The layout has to be loaded before the texts are filled in and before its size is taken over
    // as the widget's own.
    if (!loadLayout(this, kFilterLayout)) return false;
    fill({Fill::key("Label_1", "137001"), Fill::key("Label_2", "137002"), Fill::lines("Label_power", "137003"),
          Fill::lines("Label_kills", "137004"), Fill::lines("Label_gift", "137005"),
          Fill::lines("Label_talk", "137006"), Fill::key("Button_ok", "B100033")});
    doUpdateFilter();
    setContentSize(ui_->getContentSize());
    return true;
}

void NewJoinAllianceFilterWidget::doUpdateFilter() {
    const std::string device = LanguageConfig::getUserLanguage();
    // For a player whose language is English the first row already reads English, so the separate
    // English row is hidden with its mark and tap area.
    const bool otherThanEnglish = device != kEnglish;
    fill({Fill::key("Label_cn", get_translation_language_id(device)), Fill::key("Label_all", "135119"),
          Fill::shown("Label_en", otherThanEnglish), Fill::shown("Image_en", otherThanEnglish),
          Fill::shown("Image_en1", otherThanEnglish)});
    if (otherThanEnglish) fill({Fill::key("Label_en", kEnglishName)});
    const auto filter = LocalDataManager::getInstance()->getAllianceFilterData();
    for (const auto& [name, value] : languages()) {
        // English's mark stays hidden where English is the player's own language.
        const bool mark = value == filter->getLanuageFilter() && (name != "Image_en" || otherThanEnglish);
        setVisible(name, mark);
    }
    // A stored value of 2 lights Image_gift and turns the other three marks off. A value outside 0
    // to 3 lights none.
    for (const auto& [name, value] : preferences()) setVisible(name, value == filter->getPreferenceFilter());
}

// A touch on the panel returns true even when it hits no choice, so the caller can tell it from a
// touch outside.
bool NewJoinAllianceFilterWidget::onClick(engine::Touch* touch) {
    if (!ui_is_clicked(ui_, touch)) return false;
    const auto filter = LocalDataManager::getInstance()->getAllianceFilterData();
    // Returns true once an area is hit, whether or not the choice changed, which stops the search
    // through the second table.
    auto choose = [&](const std::unordered_map<std::string, int32_t>& areas, bool language) {
        for (const auto& [name, value] : areas) {
            engine::Widget* area = child(name);
            // Visibility is tested here so that the hidden English area cannot be chosen.
            if (!area || !area->isVisible() || !ui_is_clicked(area, touch)) continue;
            const int32_t current = language ? filter->getLanuageFilter() : filter->getPreferenceFilter();
            // Tapping the current choice counts as handled but writes and logs nothing.
            if (value == current) return true;
            // The text is taken before the setter runs, because the filter object is changed in
            // place and the log needs both states.
            const std::string before = filterJson(*filter);
            if (language) {
                filter->setLanuageFilter(static_cast<AllianceFilterData::AllianceLanguageFilter>(value));
            } else {
                filter->setPreferenceFilter(value);
            }
            // The store is written before the redraw, since doUpdateFilter fetches the filter from
            // there.
            LocalDataManager::getInstance()->setAllianceFilterData(filter);
            doUpdateFilter();
            LogController::getInstance()->forceLogOperation(
                language ? "change_alliance_filter_1" : "change_alliance_filter_2", before, filterJson(*filter));
            return true;
        }
        return false;
    };
    if (!choose(languageClicks(), true)) choose(preferenceClicks(), false);
    return true;
}

bool NewJoinAllianceFilterWidget::onCloseClick(engine::Touch* touch) {
    if (!clicked("Button_ok", touch)) return false;
    // The choices were stored as they were tapped, so confirming only has to tell the listeners.
    notify(note::kUiUpdateAllianceFilter);
    const auto filter = LocalDataManager::getInstance()->getAllianceFilterData();
    LogController::getInstance()->forceLogOperation("apply_alliance_filter", filterJson(*filter), "");
    return true;
}
