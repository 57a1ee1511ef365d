#pragma once

#include <algorithm>
#include <memory>

#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"

/// The base of the reply handlers. It takes a reply on the network thread, sets the server clock from it, and calls
/// onSuccess or onError on the main thread. Both do nothing unless overridden.
class ResponseHandler : public std::enable_shared_from_this<ResponseHandler> {
public:
    static constexpr int32_t kSuccess = 200;
    static constexpr int32_t kUserDataError = 300;
    static constexpr int32_t kLogicError = 400;
    static constexpr int32_t kServerError = 500;

    virtual ~ResponseHandler() = default;

    virtual void handle(ValueMap params);
    virtual void onSuccess(const ValueMap& /*params*/) {}
    virtual void onError(int32_t /*status*/, const ValueMap& /*params*/) {}

private:
    void doHandle(int32_t status, ValueMap params);
    void deliver(int32_t status, const ValueMap& params);
};

/// A literal as a template argument.
template <size_t kSize>
struct Literal {
    constexpr Literal(const char (&literal)[kSize]) { std::copy_n(literal, kSize, text); }
    char text[kSize]{};
};

// Handlers that only announce the outcome need no body:
//     struct SendGiftHandler : Posts<"ui_send_gift_updated"> {};

/// Posts the notification without a payload, if the reply has all of the given keys.
template <Literal kName, Literal... kRequiredKeys>
struct Posts : ResponseHandler {
    void onSuccess([[maybe_unused]] const ValueMap& reply) override {
        if ((containsKey(reply, kRequiredKeys.text) && ...)) notify(kName.text);
    }
};

/// Posts the notification with the reply, if that has all of the given keys.
template <Literal kName, Literal... kRequiredKeys>
struct PostsReply : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if ((containsKey(reply, kRequiredKeys.text) && ...)) notify(kName.text, reply);
    }
};

/// If the reply has a "status", posts the first notification for 0 and the second otherwise, with the reply.
template <Literal kOk, Literal kError>
struct PostsStatus : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "status")) return;
        notify(try_get_int_value(reply, "status") == 0 ? std::string_view(kOk.text) : kError.text, reply);
    }
};
