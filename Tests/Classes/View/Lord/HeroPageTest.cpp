// The hero page, the hero's picture, the level-up window and the hero screens' confirmation, on the whole client
// offline: replies come in as the server would send them.

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Hero/HeroBoostConfig.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Lord/HeroImageWidget.h"
#include "Classes/View/Lord/HeroInfoLayer.h"
#include "Classes/View/Lord/HeroPopupWindowWidget.h"
#include "Classes/View/Lord/HeroUpdateWindow.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/ListView.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using test::textOf;

// heroJson writes this id out as the literal 75900, so the two must change together.
constexpr int32_t kHero = 75900;
/// A cap worn in position 1 and a sword in position 5.
constexpr int32_t kCap = 320101;
constexpr int32_t kHeroPageSword = 320001;

bool waiting(const engine::Node* node) { return RequestingSprite::hasRequestingSprite(node); }

std::string wornPictureOf(engine::Widget* parent, const char* name) {
    auto* image = parent->findWidget<engine::ImageView>(name);
    return image && image->getSpriteFrame() ? image->getSpriteFrame()->getName() : "<none>";
}

// Keeps the order of sending, so comparing the result with a list checks the order of the requests
// as well as their names.
std::vector<std::string> commandsOf(const std::vector<SFSExtensionRequest>& sent) {
    std::vector<std::string> commands;
    for (const auto& request : sent) commands.push_back(request.getCommand());
    return commands;
}

// Sets up the tables the hero page reads and supplies the replies. A test usually opens the page,
// which then waits, and calls answerHero to have it built; the panels and places are to be read
// after that.
class HeroPageTest : public test::AllianceViewTest {
protected:
    HeroPageTest() {
        HeroConfig::addHeroConfig({{"id", kHero}, {"skill_type", "0|1"}, {"view_type1", 3}, {"view_type2", 5}});
        // The list's element type is deduced from the first entry, which is why that one alone
        // spells out std::pair.
        for (const auto& [id, type] : {std::pair{kCap, 1}, {kHeroPageSword, 0}}) {
            EquipmentConfig::addEquipmentConfig(
                {{"id", id}, {"type", type}, {"type_core", 0}, {"icon", "icon_equipment_0000"}});
        }
        // The effect text "2000" is what ties this boost to the "egel" replies below, whose
        // effect_id is 2000. Its name is the key under which the page keeps the floating text.
        HeroBoostConfig::addHeroBoostConfig({{"id", 6},
                                             {"type_name", "dev"},
                                             {"name", "Construction speed"},
                                             {"type1", 1},
                                             {"type2", 1},
                                             {"effect", "2000"},
                                             {"type_show", 1}});
        ReleasedIds::set(Released::HeroBoost, {6});
    }

    /// The own hero's record, as "ghi" answers it.
    static std::string piece(int32_t pos, int32_t id, int32_t equipmentId) {
        // Gives one entry without outer braces or a trailing comma, so several can be joined with
        // ",". For example, piece(1, 11, kCap) starts with "pos1":{"id":11,"equipment_id":320101.
        return R"("pos)" + std::to_string(pos) + R"(":{"id":)" + std::to_string(id) + R"(,"equipment_id":)" +
               std::to_string(equipmentId) + R"(,"equipment_quality":1,"gem1":0,"gem2":0,"gem3":0,"gem4":0})";
    }
    /// The hero's record, as "ghi" answers it: by default with the cap in position 1 and the seventh place locked.
    static std::string heroJson(const std::string& uid, const std::string& extra = "",
                                const std::string& worn = piece(1, 11, kCap)) {
        // The extra text goes in last and must start with a comma. If it holds "exp" with both
        // quotes, the default exp is left out; "exp_max" does not match, because of the closing
        // quote. Other keys are simply repeated: an extra "physical":40 follows the default 60,
        // and the tests count on the later one being taken.
        return R"({"target_id":")" + uid + R"(","hero_id":75900,"hero_name":"Aldric","hero_head":1,"level":24,)" +
               R"("skill_point":3,"monster_point":2,"physical":60,"physical_max":100,"energy_speed":0,)" +
               R"("equipment":{"pos7_unlock":false,)" + worn + "}" +
               (extra.find("\"exp\"") == std::string::npos ? R"(,"exp":41800)" : "") + R"(,"exp_max":68000)" + extra +
               "}";
    }
    // Returns the page while it still waits for its hero, before any reply has been fed in.
    HeroInfoLayer* openOwnPage() {
        HeroController::getInstance()->openSelfHeroInfoLayer();
        frames(1);
        return findPage();
    }
    // Gives the first hero page among the children, whoever's it is. With two pages open, tell
    // them apart by getHeroUid instead.
    HeroInfoLayer* findPage() {
        for (engine::Node* child : main->getChildren()) {
            if (auto* page = dynamic_cast<HeroInfoLayer*>(child)) return page;
        }
        return nullptr;
    }
    /// The hero's reply, and the frames that load the sheets and build the page.
    void answerHero(const std::string& json) {
        test::receive("eghi", json);
        seconds(0.5F);
    }
};

TEST_F(HeroPageTest, TheOwnPageAsksOnceForTheHeroAndFillsItsLevelEnergyAndPlaces) {
    HeroInfoLayer* page = openOwnPage();
    ASSERT_NE(page, nullptr);
    // The own page sends three requests in this order, while another lord's page sends "ghi"
    // alone.
    EXPECT_EQ(commandsOf(socket->takeSent()), (std::vector<std::string>{"ob", "ghi", "gsg"}));
    page->updateHero("me");  // still waiting: nothing more goes out
    EXPECT_TRUE(socket->takeSent().empty());
    EXPECT_TRUE(waiting(page));

    answerHero(heroJson("me"));
    EXPECT_FALSE(waiting(page));
    engine::Widget* body = page->getMainPanel();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(textOf(body, "Label_name"), "Aldric");
    EXPECT_EQ(textOf(body, "Label_99"), "24");
    EXPECT_EQ(textOf(body, "Label_9"), "41,800 / 68,000");
    // The label adds both kinds of unspent points from the reply: skill_point 3 and monster_point
    // 2 make 5.
    EXPECT_EQ(textOf(body, "Label_qp"), "5");
    EXPECT_EQ(page->getXpButton(), ui_get_child_widget(body, "Button_4"));
    // No regeneration: the numbers and the bar, and no countdown.
    EXPECT_EQ(textOf(page->getEnergyPanel(), "Label_9"), "60 / 100");
    // With energy_speed 0 the store never fills by itself, so there is no time to count and the
    // total stays 0.
    EXPECT_FLOAT_EQ(page->getEnergyTotal(), 0);
    // The cap in position 1 is shown; the seventh place is locked.
    const auto slot = std::ranges::find(page->getSlots(), 1, &HeroInfoLayer::EquipmentSlot::pos);
    // The iterator points into the page's own list, which works because getSlots gives back a
    // reference. The check has to come before slot is dereferenced.
    ASSERT_NE(slot, page->getSlots().end());
    EXPECT_TRUE(ui_is_visible(slot->widget, "Panel_a"));
    EXPECT_FALSE(ui_is_visible(slot->widget, "Panel_b"));
    EXPECT_TRUE(page->getLockedSlot()->isVisible());
    // The list is not sorted by position: its first entry is position 5. Look places up by pos,
    // never by index.
    EXPECT_EQ(page->getSlots().front().pos, 5);
}

TEST_F(HeroPageTest, TheTimeToAFullStoreCountsFromTheEnergyNowAsTheMonsterWindowDoes) {
    HeroInfoLayer* page = openOwnPage();
    ASSERT_NE(page, nullptr);
    // 40 points stored 40 seconds ago at half a point a second: 60 now, and full in 80 seconds, not 120.
    const std::string stored =
        R"(,"physical":40,"energy_speed":0.5,"last_update_time":)" + std::to_string(server_timestamp() - 40'000);
    // The extra text overrides the default energy: 40 stored plus 40 seconds at 0.5 gives 60, and
    // the 40 points missing to 100 take 80 seconds.
    answerHero(heroJson("me", stored));
    EXPECT_EQ(HeroController::getInstance()->getRealtimePhysical(), 60);
    EXPECT_FLOAT_EQ(page->getEnergyTotal(), 80);
    EXPECT_EQ(textOf(page->getEnergyPanel(), "Label_10"), getTimeDiffDeviationString(80));
    // The controller works the time out for other windows too, so its figure must agree with the
    // page's total and its countdown text.
    EXPECT_EQ(HeroController::getInstance()->getSecondsUntilFullEnergy(), 80);
}

TEST_F(HeroPageTest, AnErrorEndsTheWaitAndAHeroAtTheTopOfALockedLevelOffersItsUnlock) {
    HeroInfoLayer* page = openOwnPage();
    ASSERT_NE(page, nullptr);
    // A put-on's error builds the page, empty, but answers another request: the hero's refusal ends the wait.
    notify(note::kUiHeroInfoError);
    seconds(0.5F);
    ASSERT_NE(page->getMainPanel(), nullptr);  // built, and empty
    EXPECT_TRUE(waiting(page));
    // This refuses the very request the page is waiting for, unlike the notice above, so now the
    // busy mark must go.
    test::refuse("ghi");
    frames(1);
    EXPECT_FALSE(waiting(page));

    // An exp of 68000 equals exp_max, and upgrade_item names what the unlock costs; together they
    // turn the level bar into the unlock offer.
    answerHero(heroJson("me", R"(,"exp":68000,"upgrade_item":"1000120;3|1000121;1")"));
    engine::Widget* body = page->getMainPanel();
    EXPECT_TRUE(ui_is_visible(body, "Button_gold"));
    EXPECT_TRUE(ui_is_visible(body, "Image_lock"));
    EXPECT_FALSE(ui_is_visible(body, "Button_4"));
    EXPECT_EQ(textOf(body, "Label_9"), "Unlock Level");
    // getXpButton follows the state: Button_4 while the hero can gain experience, Button_gold
    // while the level is locked. Code that uses it must not keep the old pointer across a refresh.
    EXPECT_EQ(page->getXpButton(), ui_get_child_widget(body, "Button_gold"));
}

TEST_F(HeroPageTest, AnotherLordsPageIsReadOnly) {
    HeroController::getInstance()->openHeroInfoLayer("other");
    frames(1);
    HeroInfoLayer* page = findPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(commandsOf(socket->takeSent()), (std::vector<std::string>{"ghi"}));
    answerHero(heroJson("other"));
    // These three are null on another lord's page, not merely hidden, so callers have to check
    // them before use.
    EXPECT_EQ(page->getEnergyPanel(), nullptr);
    EXPECT_EQ(page->getXpButton(), nullptr);
    EXPECT_EQ(page->getLockedSlot(), nullptr);
    EXPECT_FALSE(ui_is_visible(page->getMainPanel(), "Panel_21"));
    const auto slot = std::ranges::find(page->getSlots(), 1, &HeroInfoLayer::EquipmentSlot::pos);
    // A worn piece is drawn in Panel_c on another lord's page and in Panel_a on the player's own.
    EXPECT_TRUE(ui_is_visible(slot->widget, "Panel_c"));
    EXPECT_FALSE(ui_is_visible(slot->widget, "Panel_a"));
    // Its empty place says so in the tip, which the next tap closes.
    const auto empty = std::ranges::find(page->getSlots(), 2, &HeroInfoLayer::EquipmentSlot::pos);
    // The default reply fills position 1 only, so position 2 is an empty place.
    tapOn(empty->widget);
    ASSERT_NE(page->getTipWindow(), nullptr);
    EXPECT_TRUE(page->getTipWindow()->isVisible());
    tapOn(page->getMainPanel());
    EXPECT_FALSE(page->getTipWindow()->isVisible());
}

// Another lord's page waits for his hero: the player's own hero, levelled up or back from a march meanwhile, leaves
// the wait.
TEST_F(HeroPageTest, AnotherLordsPageWaitsForHisHeroWhateverTheOwnHerosNewsMeanwhile) {
    // Gives the player a hero first, so that the level-up and the march news below change one that
    // is already known.
    test::receive("eghi", heroJson("me"));
    HeroController::getInstance()->openHeroInfoLayer("other");
    frames(1);
    HeroInfoLayer* page = findPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(commandsOf(socket->takeSent()), (std::vector<std::string>{"ghi"}));
    test::receive("pgl", R"({"level":25,"exp":100,"exp_max":70000})");
    // The target_id "me" is what tells this reply apart from the awaited one for "other"; a page
    // that took any "eghi" as its answer would stop waiting here.
    test::receive("eghi", R"({"target_id":"me","status":1})");
    // As long as answerHero allows for building the page, so a wait ended by mistake would show by
    // now.
    seconds(0.5F);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(page)) << "the own hero's news ended the wait for his";
    answerHero(heroJson("other"));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(page));
    // Still no energy panel: the page was built from the other lord's hero and not from the
    // player's.
    EXPECT_EQ(page->getEnergyPanel(), nullptr);
}

TEST_F(HeroPageTest, ANewEffectListFloatsTheBoostsThatMovedAndOnlyOnTheOwnPage) {
    // The first list is the starting point. It arrives before the page is open, so the next list
    // has 2 percent to be compared with.
    test::receive("egel", R"({"effect":[{"id":1,"uid":"me","effect_id":2000,"effect_value":0,"effect_percent":2}]})");
    frames(1);
    HeroInfoLayer* page = openOwnPage();
    answerHero(heroJson("me"));
    test::receive("egel", R"({"effect":[{"id":1,"uid":"me","effect_id":2000,"effect_value":0,"effect_percent":5}]})");
    frames(2);
    ASSERT_EQ(page->getBoostTexts().count("Construction speed"), 1u);
    // The text shows the difference and not the new value: 5 percent after 2 percent gives "+3%",
    // and the direction is 1 for a rise.
    EXPECT_EQ(page->getBoostTexts().at("Construction speed"), "+3%");
    EXPECT_EQ(page->getBoostDirections().at("Construction speed"), 1);
    EXPECT_EQ(page->getFloatingGroups().size(), 1u);
    seconds(4);
    EXPECT_TRUE(page->getFloatingGroups().empty());

    HeroController::getInstance()->openHeroInfoLayer("other");
    frames(1);
    // The list grows again, from 5 to 8 percent, so there is a change that could float; another
    // lord's page must leave it alone, because the boosts are the player's.
    test::receive("egel", R"({"effect":[{"id":1,"uid":"me","effect_id":2000,"effect_value":0,"effect_percent":8}]})");
    frames(2);
    for (engine::Node* child : main->getChildren()) {
        auto* other = dynamic_cast<HeroInfoLayer*>(child);
        // The own page may still be among the children, so the check picks the page by its uid.
        if (other && other->getHeroUid() == "other") EXPECT_TRUE(other->getFloatingGroups().empty());
    }
}

TEST_F(HeroPageTest, APutOnShowsTheBusyMarkOnItsPlaceUntilTheHerosReply) {
    HeroInfoLayer* page = openOwnPage();
    answerHero(heroJson("me"));
    const Value position(1);
    // The notice carries a pointer to a local value, which stays valid for the length of the call.
    // The busy mark is checked with no frame in between, so the page has to act on the notice
    // within post itself.
    engine::NotificationCenter::getInstance()->post(note::kUiBeginEquipEquipment, &position);
    HeroInfoLayer::EquipmentSlot* slot = page->getEquipmentSlot(1);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(waiting(slot->widget));
    // The same record again is enough: the reply ends the wait even when the piece worn has not
    // changed.
    answerHero(heroJson("me"));
    EXPECT_FALSE(waiting(slot->widget));
}

TEST_F(HeroPageTest, OnePlaceWaitsAtATimeAndAGemReplyEndsItsWait) {
    HeroInfoLayer* page = openOwnPage();
    answerHero(heroJson("me"));
    engine::Widget* cap = page->getEquipmentSlot(1)->widget;
    engine::Widget* sword = page->getEquipmentSlot(5)->widget;
    // The order matters: position 1 comes first and takes the single wait, so it is position 5
    // that gets none.
    for (const int32_t pos : {1, 5}) {
        const Value position(pos);
        engine::NotificationCenter::getInstance()->post(note::kUiBeginEquipEquipment, &position);
    }
    // The page waits for one put-on: the second place gets no wait of its own.
    EXPECT_TRUE(waiting(cap));
    EXPECT_FALSE(waiting(sword));
    // The gem reply refreshes the page, and with it ends the wait.
    test::receive("eeig", R"({"equipment":{},"gem":{}})");
    frames(1);
    EXPECT_FALSE(waiting(cap));
    const Value position(5);
    engine::NotificationCenter::getInstance()->post(note::kUiBeginUnequipEquipment, &position);
    // Position 5 was turned down before; that it may wait now shows that the page has really let
    // go of position 1 and not just hidden its mark.
    EXPECT_TRUE(waiting(sword));
}

TEST_F(HeroPageTest, AGemSetOrTakenOutAndAnUpgradeShowWhereThePieceIsWornAsOnAFreshPage) {
    constexpr int32_t kRuby = 310001;
    GemConfig::addGemConfig({{"id", kRuby}, {"type", 1}, {"color", 0}, {"icon", "icon_material_0000"}});
    // A preset that holds the cap as well.
    LordDataManager::getInstance()->addPreSetData(
        ValueMap{{"id", 1},
                 {"status", 0},
                 {"hero_equipment", ValueMap{{"pos1", ValueMap{{"id", 11},
                                                               {"equipment_id", kCap},
                                                               {"equipment_quality", 1},
                                                               {"gem1", 0},
                                                               {"gem2", 0},
                                                               {"gem3", 0},
                                                               {"gem4", 0}}}}}});
    // Opened with the cap worn as piece 11, the same id the preset holds, so one change to that
    // piece has to reach both.
    HeroInfoLayer* page = openOwnPage();
    answerHero(heroJson("me"));
    // This panel is fetched once and read after each later refresh, so a refresh must update the
    // widgets in place and not build new ones.
    engine::Widget* cap = ui_get_child_widget(page->getEquipmentSlot(1)->widget, "Panel_a");
    ASSERT_NE(cap, nullptr);
    EXPECT_FALSE(ui_is_visible(cap, "Image_gem1"));
    EXPECT_EQ(wornPictureOf(cap, "Image_lv"), ResourceController::getQualityBackground(1) + ".png");
    /// The owned pieces as the server lists them after each answer: the cap, and a sword in the bag.
    const auto owned = [](int32_t quality, int32_t gem) {
        // The list says what each piece is like but not where it is worn; the id 11 alone leads to
        // position 1. For example, owned(2, kRuby) gives the cap quality 2 with the gem in gem1
        // and leaves the sword, piece 12, plain.
        return R"([{"id":11,"equipment_id":)" + std::to_string(kCap) + R"(,"equipment_quality":)" +
               std::to_string(quality) + R"(,"gem1":)" + std::to_string(gem) +
               R"(,"gem2":0,"gem3":0,"gem4":0},{"id":12,"equipment_id":)" + std::to_string(kHeroPageSword) +
               R"(,"equipment_quality":0,"gem1":0,"gem2":0,"gem3":0,"gem4":0}])";
    };

    // No new hero record follows this reply, so the gem can appear on the page only if the worn
    // copy is brought up to date from the list of owned pieces.
    test::receive("eeig", R"({"equipment":)" + owned(1, kRuby) + R"(,"gem":[]})");
    frames(1);
    EXPECT_TRUE(ui_is_visible(cap, "Image_gem1"));
    test::receive("eerg", R"({"equipment":)" + owned(1, 0) + R"(,"gem":[]})");
    frames(1);
    EXPECT_FALSE(ui_is_visible(cap, "Image_gem1"));

    // An upgrade: the hero's place and the preset's name the cap at its new quality, as the server's next hero
    // data would.
    test::receive("eeup", R"({"equipment":)" + owned(2, kRuby) + R"(,"material":[],"item_list":[]})");
    frames(1);
    // The whole record is compared. The fields not named here keep their defaults, which have to
    // match the zeros the reply gives for gem2 to gem4.
    const EquipmentInfo raised{.id = 11, .equipmentId = kCap, .quality = 2, .gem1 = kRuby};
    EXPECT_EQ(GameUser::getInstance()->getGeneral()->getEquipmentInfo(1), raised);
    EXPECT_EQ(LordDataManager::getInstance()->getPreSetData(1)->getEquipmentInfo(1), raised);
    // Makes the page draw itself again from the hero's stored record, so the picture and the gem
    // below show what was stored there.
    engine::NotificationCenter::getInstance()->post(note::kUiHeroInfoUpdated);
    frames(1);
    EXPECT_EQ(wornPictureOf(cap, "Image_lv"), ResourceController::getQualityBackground(2) + ".png");
    EXPECT_TRUE(ui_is_visible(cap, "Image_gem1"));
    // The sword, which nothing wears, is nowhere worn after it.
    EXPECT_EQ(GameUser::getInstance()->getGeneral()->getEquipmentInfo(5), EquipmentInfo{});
}

TEST_F(HeroPageTest, AnExpiringPieceCountsDownAndAVanishedOneDoesNotStopTheOthers) {
    // The two pieces run out 60 and 90 seconds after the test clock's start, well beyond the few
    // seconds the test lets pass, so neither disappears by expiring.
    EquipmentDataManager::getInstance()->addEquipmentDatas(
        {Value(ValueMap{{"id", 11},
                        {"equipment_id", kCap},
                        {"magic_formula_id", 1},
                        {"timestamp", test::EngineTest::kStartMs + 60'000}}),
         Value(ValueMap{{"id", 12},
                        {"equipment_id", kHeroPageSword},
                        {"magic_formula_id", 1},
                        {"timestamp", test::EngineTest::kStartMs + 90'000}})});
    HeroInfoLayer* page = openOwnPage();
    const std::string worn = piece(1, 11, kCap) + "," + piece(5, 12, kHeroPageSword);
    answerHero(heroJson("me", "", worn));
    // The same reply a second time: adding to the timed places without clearing them first would
    // give four entries instead of two.
    answerHero(heroJson("me", "", worn));
    // One entry a place, however often the page is refreshed.
    EXPECT_EQ(page->getTimedSlots().size(), 2u);
    engine::Widget* sword = ui_get_child_widget(page->getEquipmentSlot(5)->widget, "Panel_a");
    const std::string before = textOf(sword, "Label_time");
    // The cap's record goes; the sword still counts down.
    EquipmentDataManager::getInstance()->addEquipmentDatas(
        {Value(ValueMap{{"id", 12},
                        {"equipment_id", kHeroPageSword},
                        {"magic_formula_id", 1},
                        {"timestamp", test::EngineTest::kStartMs + 90'000}})});
    seconds(3);
    // The second list names piece 12 alone and takes the place of the first, so the cap has no
    // record to count down from. Its entry is dropped and the loop goes on to the sword.
    EXPECT_EQ(page->getTimedSlots().size(), 1u);
    EXPECT_NE(textOf(sword, "Label_time"), before);
}

TEST_F(HeroPageTest, TheLevelUpListsWhatTheLevelBroughtForTheHerosTrees) {
    // This hero has the single tree "0", unlike the fixture's hero with "0|1", so points for the
    // other tree should not be listed.
    HeroConfig::addHeroConfig({{"id", 75901}, {"skill_type", "0"}});
    test::receive("eghi", R"({"target_id":"me","hero_id":75901,"hero_name":"Maren","hero_head":1,"level":9})");
    frames(1);
    struct Case {
        ValueMap changes;
        std::vector<std::string> rows;
    };
    // In the first case add_monster_point is 1 but gives no row, as the hero lacks that tree. In
    // the second, add_power 0 gives no row either. The third has no changes at all and must still
    // open, with an empty list.
    const Case cases[] = {
        {{{"level", 10}, {"add_power", 1000}, {"add_skill_point", 2}, {"add_monster_point", 1}, {"hero_head", 1}},
         {"Power +1,000", "Skill points +2"}},
        {{{"level", 10}, {"add_power", 0}, {"add_skill_point", 1}}, {"Skill points +1"}},
        {{}, {}},
    };
    for (const Case& levelUp : cases) {
        HeroUpdateWindow* window = HeroUpdateWindow::create();
        ASSERT_NE(window, nullptr);
        add(window);
        window->showWindow(levelUp.changes);
        seconds(0.5F);
        auto* list = dynamic_cast<engine::ListView*>(ui_get_child_widget(window->getBodyPanel(), "ListView_s"));
        ASSERT_NE(list, nullptr);
        std::vector<std::string> rows;
        for (engine::Widget* row : list->getItems())
            rows.push_back(textOf(row, "Label_left2") + " " + textOf(row, "Label_right2"));
        EXPECT_EQ(rows, levelUp.rows);
        // The level comes from the changes and not from the stored hero, who is at 9: it reads
        // "Level 10" when given and "Level 0" when the map is empty.
        EXPECT_EQ(textOf(window->getBannerPanel(), "Label_level"),
                  "Level " + std::to_string(levelUp.changes.empty() ? 0 : 10));
        // Takes the window away so that the next case starts with its own alone.
        window->removeFromParent();
    }
}

TEST_F(HeroPageTest, TheConfirmationClosesByItsButtonsAndConfirmsOnlyByItsConfirm) {
    HeroPopupWindowWidget* window = add(HeroPopupWindowWidget::create());
    ASSERT_NE(window, nullptr);
    int32_t confirmed = 0;
    // Owns the touches for the whole test. Each is allocated separately, so the pointers handed
    // out stay valid when the vector grows.
    std::vector<std::unique_ptr<engine::Touch>> touches;
    const auto touchOn = [&](const char* name) {
        engine::Widget* button = ui_get_child_widget(window, name);
        // Aims at the middle of the button, turned into world coordinates at the time of the call,
        // so a button moved by a change of layout is still hit.
        const engine::Size size = button->getContentSize();
        touches.push_back(
            std::make_unique<engine::Touch>(button->convertToWorldSpace({size.width / 2, size.height / 2})));
        return touches.back().get();
    };
    // In this form the confirm button is Button_1 and Button_left does not close the window; the
    // bounty form below uses Button_left to cancel and Button_right to confirm.
    window->updateConfirm(
        "W10000", "W1600504", [&] { ++confirmed; }, "B100033");
    EXPECT_FALSE(window->canBeClosed(touchOn("Button_left")));
    EXPECT_TRUE(window->canBeClosed(touchOn("Button_close")));
    EXPECT_TRUE(window->onClicked(touchOn("Button_1")));
    EXPECT_EQ(confirmed, 1);

    window->updateConfirmBounty(1234567.5, [&] { ++confirmed; });
    EXPECT_EQ(textOf(window, "Label_51"), "1,234,567.50");
    EXPECT_TRUE(window->canBeClosed(touchOn("Button_left")));
    // Cancelling closes the window but is not a confirmation: onClicked returns false and the
    // callback does not run, so the count of 2 below is one confirm from each form.
    EXPECT_FALSE(window->onClicked(touchOn("Button_left")));
    EXPECT_TRUE(window->onClicked(touchOn("Button_right")));
    EXPECT_EQ(confirmed, 2);
    window->updateConfirmBounty(2000, [] {});
    // A whole amount is shown without decimals, whereas 1234567.5 above was given two.
    EXPECT_EQ(textOf(window, "Label_51"), "2,000");
}

TEST_F(HeroPageTest, APackedPictureShowsAtOnceAndAnotherPicturesNoticeBuildsNothing) {
    HeroImageWidget* packed = add(HeroImageWidget::create());
    packed->showHeroImage(1, 70, 150);
    ASSERT_NE(packed->getPicture(), nullptr);
    // A picture may be shrunk to fit but is not enlarged beyond its own size.
    EXPECT_LE(packed->getPicture()->getScale(), 1.0F);
    EXPECT_FLOAT_EQ(packed->getPicture()->getPositionY(), 150);

    HeroImageWidget* fetched = add(HeroImageWidget::create());
    fetched->showHeroUpdateImage(5);
    // Picture 5 is not at hand and has to be fetched, so the widget stays without a picture;
    // callers must expect null until the file has come.
    EXPECT_EQ(fetched->getPicture(), nullptr);
    notify(note::kHeroImageDownloaded);  // for some other picture: this one's file is still missing
    EXPECT_EQ(fetched->getPicture(), nullptr);
    socket->takeSent();
}

}  // namespace
