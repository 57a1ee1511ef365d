// The account web server's reset mail of a forgotten password. Its query "p" is the enciphered JSON object
// {"email", "language"}; the sandbox sends no mail, but answers as the service does: status 0 for the address of an
// account, 1 for any other, 2 for a query it cannot read.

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

Json forgetEmailPassword(Context& c) {
    const Json request = readMailRequest(c);
    if (request.isNull() || !request["email"].isString()) return {{"status", kUnreadable}};
    const bool known = !account::findByEmail(c, request["email"].asString()).empty();
    return {{"status", known ? 0 : kUnknownAddress}};
}

const Registration kAccountMail({
    .name = "account-mail",
    .pages = {{"/GameWebServer/ForgetEmailPassword", forgetEmailPassword}},
});

}  // namespace
}  // namespace sandbox
