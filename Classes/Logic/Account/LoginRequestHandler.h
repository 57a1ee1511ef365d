#pragma once

#include "Classes/Logic/Account/LoginRequest.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

/// One login attempt: chooses the server, connects, sends the signed login and acts on the answer.
class LoginRequestHandler : public engine::Object {
public:
    LoginRequestHandler();

    void handle(std::shared_ptr<LoginRequest> request);

    PROPERTY(std::string, IP);
    PROPERTY(int32_t, Port);
    PROPERTY(std::string, Zone);
    PROPERTY(std::string, UserName);

private:
    void setIpAndPort();
    /// Takes this server, and tells whether its address is whole.
    bool chooseServer(std::string address, int32_t port, std::string zone);
    void doConnect();
    void reconnect();
    void login();
    void doLogin();
    ValueMap makeLoginParams(const std::string& deviceId) const;
    void onLoginSuccess();
    void onLoginError(engine::Payload payload);
    void moveToBalanceServer(const std::vector<std::string>& fields);

    std::shared_ptr<LoginRequest> request_;
    bool loggingIn_ = false;
};
