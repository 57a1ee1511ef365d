#pragma once

#include <cstdint>
#include <string>

#include "Tests/Classes/View/Widget/GameViewTest.h"

class MainScene;
namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace test {

/// The string of the named text, or the title of the named button, under the root; "<none>" when there is neither.
std::string textOf(engine::Widget* root, const char* name);

/// An alliance record as the server sends it inside "alliance_info".
std::string allianceInfoJson(const std::string& id = "7", const std::string& name = "Iron Wardens",
                             const std::string& shortName = "IRW");

/// A finished building of the player "me": id `id`, of type `type` at level `level`, standing at place `pos`.
void standBuilding(int32_t id, int32_t type, int32_t level, int32_t pos);

/// The main scene on the whole client, offline, its bottom menu out of the way, for the player "me".
class AllianceViewTest : public GameViewTest {
protected:
    AllianceViewTest();
    ~AllianceViewTest() override;

    /// The player becomes a member of rank `rank` (1 to 5; 5 leads) of the alliance with this id, sent as
    /// `alliance` (by default `allianceInfoJson(id)`), and every window closes.
    void joinAs(int32_t rank, const std::string& id = "7", const std::string& alliance = "");
    /// Taps the middle of the node, then one frame.
    void tapOn(const engine::Node* node);

    MainScene* main = nullptr;
};

}  // namespace test
