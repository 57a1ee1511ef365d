#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class RechargeBannerWidget;

/// The folders of the mail home, each a row with its picture, its name and the badge of its count; a tap opens the
/// folder.
class NewMailListLayer : public ScrollLayer {
public:
    static constexpr float kListBottomBorder = 150;
    static constexpr float kTitleRowHeight = 40;
    static constexpr int32_t kRowZOrder = 500;

    static NewMailListLayer* create() { return createScreen<NewMailListLayer>(); }
    bool init();

    /// Every badge again, from the counts that the mail model holds.
    void updateList();
    bool onClick(engine::Touch* touch) override;
    void showOverviewLayer(MailType type);
    void createItem(MailType type, const std::string& nameKey, const std::string& icon, std::function<void()> callback);
    void createTitleItem(const std::string& titleKey, const std::string& icon);

    /// The row of a folder, or null.
    engine::Widget* getFolderRow(MailType type) const;
    size_t getFolderCount() const { return folderItems.size(); }

private:
    /// A row in its place from the top of the list, placed once the list knows its height.
    void addRow(engine::Widget* row, float rowHeight);

    std::map<MailType, std::pair<engine::Widget*, std::function<void()>>> folderItems;
    engine::Widget* itemTemplate = nullptr;
    std::vector<std::pair<engine::Widget*, float>> placedRows;
};

/// The mail home: the head with the title, the write button and the close, the optional store banner, and the folder
/// list. It shows the counts that the mail model holds and redraws when they come.
class NewMailLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kTopBarZOrder = 2000;
    static constexpr int32_t kListZOrder = 400;

    static NewMailLayer* create() { return createScreen<NewMailLayer>(); }
    ~NewMailLayer() override;
    bool init();

    void updateMail();
    void onOverviewUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void onExit() override;
    NewMailListLayer* getFolderList() const { return folderList; }

private:
    void doUpdateMail();
    void writeMail();

    engine::Widget* topBar = nullptr;
    engine::Widget* background = nullptr;
    NewMailListLayer* folderList = nullptr;
    RechargeBannerWidget* banner = nullptr;
};
