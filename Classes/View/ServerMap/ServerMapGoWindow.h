#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Classes/View/Window/AbstractWindowWidget.h"

class ServerMapGoInputWidget;

/// The small window of the server map where the player types the number of a kingdom and goes there.
class ServerMapGoWindow : public AbstractWindowWidget {
public:
    static ServerMapGoWindow* create();
    ~ServerMapGoWindow() override;

    bool init();
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    /// The server whose shown number is the field's, if any: the first configuration row by server id.
    static std::optional<int32_t> findServer(const std::string& text);
    ServerMapGoInputWidget* getInputWidget() const { return inputWidget; }

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    ServerMapGoWindow() = default;
    /// The server of the field's number, when that kingdom may be visited.
    std::optional<int32_t> findVisitableServer() const;
    bool hits(const char* name, const engine::Touch* touch) const;
    void logButton(const std::string& action, const std::string& detail = "") const;

    engine::Widget* layoutRoot = nullptr;
    ServerMapGoInputWidget* inputWidget = nullptr;
};
