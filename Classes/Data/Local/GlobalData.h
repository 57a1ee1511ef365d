#pragma once

#include <map>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// The read-only settings that ship with the app: server addresses and the switches that choose screen variants.
class GlobalData : public engine::Object, public engine::Singleton<GlobalData> {
public:
    GlobalData();
    ~GlobalData() override;
    static constexpr char kFile[] = "config/global_data.plist";

    bool init();

    std::string stringFromKey(const std::string& key) const;
    int32_t intFromKey(const std::string& key) const;
    /// False for an absent key, and for "", "0" and "false".
    bool booleanFromKey(const std::string& key) const;

    bool isProductionMode() const { return stringFromKey("production_mode") == "prod"; }
    bool isTestMode() const { return stringFromKey("production_mode") == "test"; }
    /// The compact look of the game's screens, which leaves out some backgrounds.
    bool isVivuzUi() const { return stringFromKey("game_ui_flag") == "vivuz"; }

private:
    std::map<std::string, std::string> settings_;
};
