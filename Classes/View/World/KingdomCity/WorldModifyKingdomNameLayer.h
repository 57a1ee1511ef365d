#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class TextField;
}  // namespace engine

/// The king renames the kingdom, paid with kingdom score, once the last rename has cooled down; the name is checked
/// for its length as it is typed.
class WorldModifyKingdomNameLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    static constexpr char kLayout[] = "new/kingship_01_1";
    static constexpr int32_t kShortestName = 3;
    static constexpr int32_t kLongestName = 12;

    static WorldModifyKingdomNameLayer* create() { return createScreen<WorldModifyKingdomNameLayer>(); }
    bool init();

    void updateInfo(const std::string& title, int32_t serverId, int32_t cost);
    void doUpdateInfo();
    void onCheckServerNameOK(engine::Payload payload);
    void onKingdPowerUpdate(engine::Payload) { doUpdateInfo(); }
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override {}
    bool onClick(engine::Touch* touch) override;
    void update(float seconds) override;

    /// The name typed, trimmed, with what the screen says of it.
    void validate(const std::string& typed);

    engine::EditBox* getEditBox() const { return editBox_; }
    engine::Widget* getRenameButton() const { return renameButton_; }
    const std::string& getName() const { return name_; }

private:
    /// The cooldown or the cost, by the name timestamp; whether the cooldown runs.
    bool showCooldown();
    void showCharactersLeft(int32_t left);
    void setRenameEnabled(bool enabled);
    void rename();

    engine::Widget* background_ = nullptr;
    engine::Widget* tip_ = nullptr;
    engine::Widget* renamePanel_ = nullptr;
    engine::Widget* renameButton_ = nullptr;
    engine::Widget* costPanel_ = nullptr;
    engine::Widget* cooldownPanel_ = nullptr;
    engine::TextField* textField_ = nullptr;
    engine::EditBox* editBox_ = nullptr;
    int32_t serverId_ = 0;
    int32_t cost_ = 0;
    std::string name_;
    int64_t nameTimestamp_ = 0;
    std::string countdown_;
};
