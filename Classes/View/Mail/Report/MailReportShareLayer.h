#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

/// The places a report can be shared to, in groups that fold: the kingdom and the alliance, the contacts, the rooms.
/// At most one place is chosen.
class MailReportShareTableviewLayer : public ScrollLayer {
public:
    enum Channel : int32_t { kKingdom = 0, kAlliance = 1, kRoom = 2, kPrivate = 3 };

    struct CellInfo {
        bool selected = false;
        std::string icon;
        std::string name;
        int32_t tag = 0;
        int32_t channel = kKingdom;
        std::string roomId;
        std::string targetId;
    };
    struct TypeInfo {
        std::string title;
        int32_t count = 0;
        bool collapsed = false;
        int32_t tag = 0;
        std::vector<std::unique_ptr<CellInfo>> cells;
    };

    static MailReportShareTableviewLayer* create(int32_t topOffset);
    bool init(int32_t topOffset);

    /// Builds the groups from the contacts and rooms, once.
    void onDataBack(engine::Payload payload);
    void buildGroups(const ValueMap& reply);
    void initView();
    void refreshView();
    bool onClick(engine::Touch* touch) override;
    /// Shares the mail to the chosen place; nothing without one.
    void doShareReport(int32_t letterId);

    const std::vector<std::unique_ptr<TypeInfo>>& getGroups() const { return groups; }
    /// The heading of a group, found by its tag.
    engine::Widget* heading(const TypeInfo& group) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> groups;
    engine::Ref<engine::Widget> cellTemplate;
    int32_t topOffset = 0;
    bool laidOut = false;
};

/// The screen that shares a report into chat: a bar with its share button over the list of places.
class MailReportShareLayer : public TouchChainMiddleLayer {
public:
    static MailReportShareLayer* create() { return createScreen<MailReportShareLayer>(); }
    bool init();
    void setLetterId(int32_t id) { letterId = id; }
    bool onClick(engine::Touch* touch) override;

    MailReportShareTableviewLayer* getList() const { return list; }
    engine::Widget* getRoot() const { return root; }

private:
    MailReportShareTableviewLayer* list = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* root = nullptr;
    int32_t letterId = -1;
};
