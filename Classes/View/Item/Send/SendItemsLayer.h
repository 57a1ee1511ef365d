#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

class AllianceMember;
class ContactsData;
class JoinAllianceWindowWidget;
namespace engine {
class Button;
class TextField;
}  // namespace engine

/// The receivers that a gift item may go to: the alliance's members or the player's contacts, one row each; a tap on
/// a row opens the dialog that sends the item.
class SendItemsAllianceMemberList : public ScrollLayer {
public:
    /// The list's records.
    enum Mode : int32_t { Members = 0, Contacts = 1 };

    static SendItemsAllianceMemberList* create() { return createScreen<SendItemsAllianceMemberList>(); }
    ~SendItemsAllianceMemberList() override;

    bool init();
    void initScrollView(int32_t top, int32_t bottom);
    /// Every member of the player's alliance but the player.
    void refreshView(int32_t giftItem, int32_t mode = Members);
    /// Every contact of the player.
    void refreshContactsView(int32_t giftItem, int32_t mode);
    /// The rows of the list's records whose names contain the text, case aside.
    void filterName(const std::string& text);
    void recycleCopiedItems();
    bool onClick(engine::Touch* touch) override;
    void onEquipmentDataUpdated(engine::Payload payload);

    const std::vector<engine::Widget*>& getRows() const { return rows; }
    engine::Widget* getEmptyLabel() const { return emptyLabel; }
    int32_t getContactsMode() const { return contactsMode; }

private:
    /// One receiver as a row shows it.
    struct Receiver {
        std::string uid;
        std::string nickname;
        int32_t head = 0;
        std::string customHead;
        int32_t privilege = 0;
    };
    std::vector<Receiver> receivers(const std::string& text) const;
    /// Rebuilds the rows of the receivers whose names hold the text (all for an empty one).
    void showRows(const std::string& text);
    void addRow(const Receiver& receiver);

    std::vector<std::shared_ptr<AllianceMember>> members;
    std::vector<std::shared_ptr<ContactsData>> contacts;
    engine::Widget* emptyLabel = nullptr;
    engine::Widget* rowTemplate = nullptr;
    std::vector<engine::Widget*> rows;
    float nextRowTop = 0;
    int32_t giftItem = 0;
    int32_t contactsMode = Members;
    /// The filter of the last rebuild, for a rebuild as it was.
    std::string shownFilter;
};

/// Where the player picks who receives a gift item: an alliance member or a contact, in two tabs, with a name filter.
class SendItemsLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    static SendItemsLayer* create() { return createScreen<SendItemsLayer>(); }
    ~SendItemsLayer() override;

    bool init();
    void setGiftItem(int32_t itemId) { giftItem = itemId; }
    void update(float seconds) override;
    bool onClick(engine::Touch* touch) override;
    /// Shows the list of the tab: 0 the members, 1 the contacts.
    void updateList(int32_t tab);
    void onMemberListUpdated(engine::Payload payload);
    void onContactsListUpdated(engine::Payload payload);
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    int32_t getGiftItem() const { return giftItem; }
    int32_t getCurrentTab() const { return currentTab; }
    SendItemsAllianceMemberList* getMemberList() const { return memberList; }
    SendItemsAllianceMemberList* getContactsList() const { return contactsList; }
    bool isMemberListLoading() const;

private:
    void clearFilter();
    void selectTab(int32_t tab);
    SendItemsAllianceMemberList* addList(int32_t zOrder, float top);

    engine::EditBox* filterBox = nullptr;
    engine::TextField* filterField = nullptr;
    JoinAllianceWindowWidget* joinWindow = nullptr;
    SendItemsAllianceMemberList* memberList = nullptr;
    SendItemsAllianceMemberList* contactsList = nullptr;
    engine::Widget* headerWidget = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::Button* clearButton = nullptr;
    engine::Widget* backgroundWidget = nullptr;
    PoolList pool;
    int32_t giftItem = 0;
    int32_t currentTab = 0;
};
