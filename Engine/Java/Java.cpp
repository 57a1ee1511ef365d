#include "Engine/Java/Java.h"

#include <algorithm>
#include <atomic>

#include "Engine/Core/Log.h"
#include "Engine/Core/Singleton.h"

namespace engine::java {
namespace {

constexpr jint kLocalReferences = 32;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

/// What onLoad() found.
struct Runtime {
    jobject classLoader = nullptr;
    jmethodID loadClass = nullptr;
    /// Set last: whoever sees it sees the others.
    std::atomic<JavaVM*> machine = nullptr;
};

/// Detaches a thread that we attached, when it ends.
struct Attachment {
    ~Attachment() {
        if (machine) machine->DetachCurrentThread();
    }
    JavaVM* machine = nullptr;
};

/// Android's header and the JDK's disagree about the type of the first parameter.
template <class Environment>
void attach(JavaVM* machine, jint (JavaVM::*attachThread)(Environment**, void*), JNIEnv** env) {
    (machine->*attachThread)(reinterpret_cast<Environment**>(env), nullptr);
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jobject callGetter(JNIEnv* env, jobject object, const char* name, const char* signature) {
    jobject result = env->CallObjectMethod(object, env->GetMethodID(env->GetObjectClass(object), name, signature));
    return clearException(env) ? nullptr : result;
}

jobject findClassLoader(JNIEnv* env, const char* appClass) {
    constexpr const char* kGivesLoader = "()Ljava/lang/ClassLoader;";
    jclass anchor = appClass ? env->FindClass(appClass) : nullptr;
    if (!clearException(env) && anchor) return callGetter(env, anchor, "getClassLoader", kGivesLoader);

    jclass threads = env->FindClass("java/lang/Thread");
    jobject thread =
        env->CallStaticObjectMethod(threads, env->GetStaticMethodID(threads, "currentThread", "()Ljava/lang/Thread;"));
    return clearException(env) ? nullptr : callGetter(env, thread, "getContextClassLoader", kGivesLoader);
}

jclass findClass(JNIEnv* env, const char* name) {
    const Runtime& runtime = processState<Runtime>();
    std::string dotted = name;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jobject found = runtime.classLoader
                        ? env->CallObjectMethod(runtime.classLoader, runtime.loadClass, newString(env, dotted))
                        : env->FindClass(name);
    return clearException(env) ? nullptr : static_cast<jclass>(found);
}

bool isSurrogate(char32_t unit, char32_t half) { return (unit & ~char32_t{0x3FF}) == half; }
bool isSurrogate(char32_t unit) { return isSurrogate(unit, kHighSurrogate) || isSurrogate(unit, kLowSurrogate); }

char32_t takeCodePoint(std::string_view& text) {
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, kFirstPaired};
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    if (lead < 0xC0 || lead >= 0xF8) return kReplacement;

    const int followers = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t point = lead & (0x3F >> followers);
    for (int count = 0; count < followers; ++count, text.remove_prefix(1)) {
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
        point = point << 6 | (text.front() & 0x3F);
    }
    return point < kSmallest[followers] || point > kLastCodePoint || isSurrogate(point) ? kReplacement : point;
}

void appendUtf8(std::string& text, char32_t point) {
    constexpr char32_t kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    int followers = point < 0x80 ? 0 : point < 0x800 ? 1 : point < kFirstPaired ? 2 : 3;
    text += static_cast<char>(kLeads[followers] | point >> 6 * followers);
    while (followers-- > 0) text += static_cast<char>(0x80 | (point >> 6 * followers & 0x3F));
}

}  // namespace

void onLoad(JavaVM* machine, const char* appClass) {
    Runtime& runtime = processState<Runtime>();
    JNIEnv* env = nullptr;
    if (machine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK &&
        env->PushLocalFrame(kLocalReferences) == JNI_OK) {
        if (jobject loader = findClassLoader(env, appClass)) {
            runtime.classLoader = env->NewGlobalRef(loader);
            runtime.loadClass =
                env->GetMethodID(env->GetObjectClass(loader), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        }
        env->PopLocalFrame(nullptr);
    }
    runtime.machine = machine;
}

JNIEnv* getEnv() {
    JavaVM* machine = processState<Runtime>().machine;
    JNIEnv* env = nullptr;
    if (machine && machine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED) {
        // As a daemon, so that our threads do not keep the machine from ending.
        attach(machine, &JavaVM::AttachCurrentThreadAsDaemon, &env);
        thread_local Attachment attachment;
        if (env) attachment.machine = machine;
    }
    return env;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    while (!text.empty()) {
        const char32_t point = takeCodePoint(text);
        if (point >= kFirstPaired) units += static_cast<char16_t>(kHighSurrogate | (point - kFirstPaired) >> 10);
        units += static_cast<char16_t>(point >= kFirstPaired ? kLowSurrogate | (point & 0x3FF) : point);
    }
    return units;
}

std::string toUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (size_t at = 0; at < units.size(); ++at) {
        char32_t point = units[at];
        if (isSurrogate(point, kHighSurrogate) && at + 1 < units.size() && isSurrogate(units[at + 1], kLowSurrogate)) {
            point = kFirstPaired + ((point - kHighSurrogate) << 10) + (units[++at] - kLowSurrogate);
        }
        appendUtf8(text, isSurrogate(point) ? kReplacement : point);
    }
    return text;
}

std::string toString(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return clearException(env) ? "" : toUtf8(units);
}

jstring newString(JNIEnv* env, std::string_view text) {
    const std::u16string units = toUtf16(text);
    jstring string = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    return clearException(env) ? nullptr : string;
}

namespace detail {

Call::Call(const char* className, const char* name, const char* signature,
           std::initializer_list<std::string_view> argumentCodes, std::string_view resultCode)
    : name_(name), resultKind_(resultCode.front()) {
    std::string actual = "(";
    for (std::string_view code : argumentCodes) actual += code;
    actual.append(")").append(resultCode);
    if (actual != signature) {
        fault("jni: %s%s is called as %s", name, signature, actual.c_str());
        return;
    }

    JNIEnv* env = getEnv();
    if (!env) return;
    clearException(env);
    if (env->PushLocalFrame(kLocalReferences) != JNI_OK) {
        clearException(env);
        return;
    }
    env_ = env;
    class_ = findClass(env, className);
    if (class_) method_ = env->GetStaticMethodID(class_, name, signature);
    clearException(env);
}

Call::~Call() {
    if (env_) env_->PopLocalFrame(nullptr);
}

jvalue Call::invoke(const jvalue* arguments) {
    jvalue result{.j = 0};
    switch (resultKind_) {
        case 'V': env_->CallStaticVoidMethodA(class_, method_, arguments); break;
        case 'Z': result.z = env_->CallStaticBooleanMethodA(class_, method_, arguments); break;
        case 'I': result.i = env_->CallStaticIntMethodA(class_, method_, arguments); break;
        case 'J': result.j = env_->CallStaticLongMethodA(class_, method_, arguments); break;
        case 'F': result.f = env_->CallStaticFloatMethodA(class_, method_, arguments); break;
        case 'D': result.d = env_->CallStaticDoubleMethodA(class_, method_, arguments); break;
        default: result.l = env_->CallStaticObjectMethodA(class_, method_, arguments); break;
    }
    if (!env_->ExceptionCheck()) return result;

    jthrowable thrown = env_->ExceptionOccurred();
    env_->ExceptionClear();
    const auto description = static_cast<jstring>(callGetter(env_, thrown, "toString", "()Ljava/lang/String;"));
    log("jni: %s threw %s", name_, toString(env_, description).c_str());
    return {.j = 0};
}

jobject Call::newObject(std::string_view text) { return newString(env_, text); }

jobject Call::newObject(const Bytes& bytes) {
    const auto size = static_cast<jsize>(bytes.data.size());
    jbyteArray array = env_->NewByteArray(size);
    if (array) env_->SetByteArrayRegion(array, 0, size, reinterpret_cast<const jbyte*>(bytes.data.data()));
    return clearException(env_) ? nullptr : array;
}

jobject Call::newObject(const Strings& texts) {
    const auto size = static_cast<jsize>(texts.size());
    jobjectArray array = env_->NewObjectArray(size, env_->FindClass("java/lang/String"), nullptr);
    for (jsize index = 0; !clearException(env_) && index < size; ++index) {
        jstring text = newString(env_, texts[static_cast<size_t>(index)]);
        env_->SetObjectArrayElement(array, index, text);
        env_->DeleteLocalRef(text);
    }
    return array;
}

Bytes Call::readBytes(jobject object) {
    const auto array = static_cast<jbyteArray>(object);
    if (!array) return {};
    const jsize size = env_->GetArrayLength(array);
    Bytes bytes{std::string(static_cast<size_t>(size), '\0')};
    env_->GetByteArrayRegion(array, 0, size, reinterpret_cast<jbyte*>(bytes.data.data()));
    return clearException(env_) ? Bytes() : bytes;
}

Strings Call::readStrings(jobject object) {
    const auto array = static_cast<jobjectArray>(object);
    Strings texts;
    for (jsize index = 0, size = array ? env_->GetArrayLength(array) : 0; index < size; ++index) {
        jobject text = env_->GetObjectArrayElement(array, index);
        if (clearException(env_)) break;
        texts.push_back(toString(env_, static_cast<jstring>(text)));
        env_->DeleteLocalRef(text);
    }
    return texts;
}

}  // namespace detail
}  // namespace engine::java
