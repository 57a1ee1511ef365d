/*
 * The game's socket interface is carried out here by a connection that lives in Java. Requests go
 * out through static Java methods, with parameters and commands' contents turned into JSON, and
 * state such as the address or the user is asked of Java each time instead of being remembered.
 * Answers from the server do not come back through this class, whose send returns nothing.
 */
#include "Classes/Plugin/Android/AndroidPlatform.h"
#include "Classes/Plugin/Android/JavaMethod.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSPlatformClient.h"

namespace android {
namespace {

constexpr JavaMethod<> java_connect{kNet, "connect"};
// A third argument replaces the usual log line and is written out word for word when the method is
// missing.
constexpr JavaMethod<> java_disconnect{kNet, "disconnect", "jni: no method java_disconnect"};
constexpr JavaMethod<> java_login{kNet, "login", "jni: no method java_login"};
constexpr JavaMethod<> java_logout{kNet, "logout", "jni: no method: java_logout"};
constexpr JavaMethod<> java_send{kNet, "send", "jni: no method: java_send"};
constexpr JavaMethod<> java_killConnection{kNet, "killConnection", "jni: no method: killConnection()"};
constexpr JavaMethod<> java_reset{kNet, "reset", "jni: no method: reset()"};
constexpr JavaMethod<bool> java_isConnected{kNet, "isConnected"};
constexpr JavaMethod<bool> java_hasUser{kNet, "hasUser"};
// Java has this under the same name as the constant above; the string argument alone selects the
// other overload.
constexpr JavaMethod<bool> java_hasUserNamed{kNet, "hasUser", "jni: no method: hasUser(const std::string&)"};
constexpr JavaMethod<std::string> java_getIp{kNet, "getIp"};
constexpr JavaMethod<int32_t> java_getPort{kNet, "getPort"};
constexpr JavaMethod<std::string> java_getZone{kNet, "getZone"};
constexpr JavaMethod<bool> java_isNetworkReachable{kNet, "isNetworkReachable"};
constexpr JavaMethod<bool> java_isNetworkReachableViaWiFi{kNet, "isNetworkReachableViaWiFi"};
constexpr JavaMethod<bool> java_isNetworkReachableViaWWAN{kNet, "isNetworkReachableViaWWAN"};
constexpr JavaMethod<bool> java_isHostReachable{kNet, "isHostReachable",
                                                "jni: no method: isHostReachable(const std::string&)"};
constexpr JavaMethod<bool> java_isSocketReachable{kNet, "isSocketReachable",
                                                  "jni: no method: isSocketReachable(const std::string&)"};

/// The socket that the Java part owns.
class SFSAndroidClient : public SFSPlatformClient {
public:
    // An open connection is left alone and the answer is 0. Otherwise 1 means only that the Java
    // method was found, not that the connection is up; isConnected tells that. If Java's
    // isConnected is missing it counts as false, and the attempt goes ahead.
    int32_t connect(Text host, int32_t port) override { return !isConnected() && java_connect(host, port); }
    int32_t disconnect() override { return java_disconnect(); }
    int32_t login(Text userName, Text password, Text zoneName, const ValueMap& params) override {
        // The parameters travel as a fourth string. As with connect, the result says whether the
        // call could be made, not whether the login succeeded.
        return java_login(userName, password, zoneName, RapidJSONUtil::getJsonString(params));
    }
    int32_t logout() override { return java_logout(); }
    void send(const SFSExtensionRequest& request) override {
        // The Bytes wrapper changes the signature that is looked up: without it the JSON would go
        // as a string and a different Java method would be sought.
        java_send(request.getCommand(), engine::java::Bytes{RapidJSONUtil::getJsonString(request.getParams())});
    }
    void killConnection() override {
        // Written before the call, so it comes ahead of the line about a missing method, if there
        // is one.
        engine::log("jni: java_killConnection");
        java_killConnection();
    }
    void reset() override {
        engine::log("jni: java_reset");
        java_reset();
    }

    bool isConnected() override { return java_isConnected(); }
    bool hasUser() override { return java_hasUser(); }
    bool hasUser(Text name) override { return java_hasUserNamed(name); }
    std::string getIp() override { return java_getIp(); }
    int32_t getPort() override { return java_getPort(); }
    std::string getZone() override { return java_getZone(); }

    // In these checks a missing Java method gives false, the same answer as no network.
    bool isNetworkReachable() override { return java_isNetworkReachable(); }
    bool isNetworkReachableViaWiFi() override { return java_isNetworkReachableViaWiFi(); }
    bool isNetworkReachableViaWWAN() override { return java_isNetworkReachableViaWWAN(); }
    bool isHostReachable(Text host) override { return java_isHostReachable(host); }
    bool isSocketReachable(Text host, int32_t port) override { return java_isSocketReachable(host, port); }
};

}  // namespace

std::shared_ptr<SFSPlatformClient> makeSocket() { return std::make_shared<SFSAndroidClient>(); }

}  // namespace android
