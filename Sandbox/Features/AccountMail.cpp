// The account web server's reset mails of a forgotten password or PIN. Their query "p" is the enciphered JSON object
// {"email", "language"}; the sandbox sends no mail, but answers as the service does: status 0 for the address of an
// account, 1 for any other, 2 for a query it cannot read. The PIN's reset counts as made at once, as an address counts
// as confirmed: the account has no PIN from then on.

#include "Sandbox/Digest.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/Account.h"
#include "Secrets.h"

namespace sandbox {
namespace {

constexpr int32_t kUnknownAddress = 1;
constexpr int32_t kUnreadable = 2;

/// The request's object, deciphered with the application's key; null if it cannot be read.
Json readMailRequest(const Context& c) {
    const std::optional<std::string> plain = decipherAes128Ecb(c.params["p"].asString(), secrets::kCipherKey);
    if (!plain) return nullptr;
    std::optional<Json> request = Json::parse(*plain);
    return request && request->isObject() ? *request : Json();
}

/// The account that the request names, or "" after setting the answer's status.
std::string accountOf(const Context& c, Json& answer) {
    const Json request = readMailRequest(c);
    if (request.isNull() || !request["email"].isString()) {
        answer = {{"status", kUnreadable}};
        return "";
    }
    const std::string uid = account::findByEmail(c, request["email"].asString());
    answer = {{"status", uid.empty() ? kUnknownAddress : 0}};
    return uid;
}

Json forgetEmailPassword(Context& c) {
    Json answer;
    accountOf(c, answer);
    return answer;
}

Json forgetPinCode(Context& c) {
    Json answer;
    if (const std::string uid = accountOf(c, answer); !uid.empty()) account::forgetPin(c, uid);
    return answer;
}

const Registration kAccountMail({
    .name = "account-mail",
    .pages = {{"/GameWebServer/ForgetEmailPassword", forgetEmailPassword},
              {"/GameWebServer/ForgetPinCode", forgetPinCode}},
});

}  // namespace
}  // namespace sandbox
