#pragma once

#include <jni.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Calls static methods of the app's Java part, from any thread:
///
///     if (!java::call(kNet, "connect", "(Ljava/lang/String;I)V", host, port)) log("jni: no method: connect");
///     return java::call<std::string>(kNet, "getIp", "()Ljava/lang/String;").value_or("");
namespace engine::java {

/// A Java byte[].
struct Bytes {
    std::string data;
};
/// A Java String[].
using Strings = std::vector<std::string>;

/// To be called from JNI_OnLoad. Threads that we start cannot see the app's classes by themselves, so the class loader
/// is taken here: that of `appClass` ("com/example/Main") if it exists, else the loading thread's.
void onLoad(JavaVM* machine, const char* appClass = nullptr);

/// The calling thread's environment; the thread is attached until it ends. Null without a virtual machine.
JNIEnv* getEnv();

// Texts are real UTF-8 here and UTF-16 there; what is malformed becomes U+FFFD. Java's null reads as empty.
std::string toString(JNIEnv* env, jstring text);
jstring newString(JNIEnv* env, std::string_view text);
std::u16string toUtf16(std::string_view text);
std::string toUtf8(std::u16string_view text);

namespace detail {

/// The way a C++ type travels, and its letters in a signature.
template <class T>
constexpr std::string_view typeCode() {
    if constexpr (std::is_void_v<T>)
        return "V";
    else if constexpr (std::is_same_v<T, bool>)
        return "Z";
    else if constexpr (std::is_integral_v<T>)
        return sizeof(T) == sizeof(jlong) ? "J" : "I";
    else if constexpr (std::is_same_v<T, float>)
        return "F";
    else if constexpr (std::is_same_v<T, double>)
        return "D";
    else if constexpr (std::is_same_v<T, Bytes>)
        return "[B";
    else if constexpr (std::is_same_v<T, Strings>)
        return "[Ljava/lang/String;";
    else
        return "Ljava/lang/String;";
}

/// One call: it finds the method, and frees every local reference made meanwhile when it ends.
class Call {
public:
    Call(const char* className, const char* name, const char* signature,
         std::initializer_list<std::string_view> argumentCodes, std::string_view resultCode);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    bool isFound() const { return method_ != nullptr; }

    template <class T>
    jvalue pack(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return {.z = value};
        else if constexpr (typeCode<T>() == "I")
            return {.i = static_cast<jint>(value)};
        else if constexpr (typeCode<T>() == "J")
            return {.j = static_cast<jlong>(value)};
        else if constexpr (std::is_same_v<T, float>)
            return {.f = value};
        else if constexpr (std::is_same_v<T, double>)
            return {.d = value};
        else
            return {.l = newObject(value)};
    }

    template <class T>
    T unpack(jvalue value) {
        if constexpr (std::is_same_v<T, bool>)
            return value.z != JNI_FALSE;
        else if constexpr (typeCode<T>() == "I")
            return static_cast<T>(value.i);
        else if constexpr (typeCode<T>() == "J")
            return static_cast<T>(value.j);
        else if constexpr (std::is_same_v<T, float>)
            return value.f;
        else if constexpr (std::is_same_v<T, double>)
            return value.d;
        else if constexpr (std::is_same_v<T, Bytes>)
            return readBytes(value.l);
        else if constexpr (std::is_same_v<T, Strings>)
            return readStrings(value.l);
        else
            return toString(env_, static_cast<jstring>(value.l));
    }

    /// All zero if the method throws.
    jvalue invoke(const jvalue* arguments);

private:
    jobject newObject(std::string_view text);
    jobject newObject(const Bytes& bytes);
    jobject newObject(const Strings& texts);
    Bytes readBytes(jobject array);
    Strings readStrings(jobject array);

    const char* name_ = nullptr;
    char resultKind_ = 'V';
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
};

}  // namespace detail

/// The signature of a method with this result and these arguments.
template <class Result, class... Arguments>
std::string signatureOf() {
    std::string signature = "(";
    (signature.append(detail::typeCode<Arguments>()), ...);
    return signature.append(")").append(detail::typeCode<Result>());
}

/// Calls a static method. Arguments and result are bool, integers, float, double, texts, Bytes or Strings, and must fit
/// `signature`: a mismatch is a fault.
///
/// If the machine, the class or the method is missing, the result is false (for void) or nothing, and it is for the
/// caller to log that. An exception that the method throws is logged and cleared, and the result is zero or empty.
template <class Result = void, class... Arguments>
auto call(const char* className, const char* method, const char* signature, const Arguments&... arguments)
    -> std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> {
    detail::Call call(className, method, signature, {detail::typeCode<Arguments>()...}, detail::typeCode<Result>());
    if (!call.isFound()) return {};
    const std::array<jvalue, sizeof...(Arguments)> values{call.pack(arguments)...};
    [[maybe_unused]] const jvalue result = call.invoke(values.data());
    if constexpr (std::is_void_v<Result>) {
        return true;
    } else {
        return call.template unpack<Result>(result);
    }
}

}  // namespace engine::java
