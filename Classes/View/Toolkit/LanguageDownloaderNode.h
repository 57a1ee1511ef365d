#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Scene/Node.h"

namespace engine {
class Widget;
}

/// A text whose template takes, among its arguments, a text of the downloadable pack.
struct LanguageDownloaderTextInfo {
    std::string templateKey;
    std::string packKey;
    /// One that equals `packKey` stands for that key's text.
    std::vector<std::string> arguments;
};

/// Shows texts of the downloadable pack. While the pack is on its way, a node of this class waits as an unseen child of
/// the root widget; a later request for the same child of the root (or a later event of the root) replaces it, and the
/// other children's texts still come.
class LanguageDownloaderNode : public engine::Node {
public:
    using TextInfo = LanguageDownloaderTextInfo;
    static constexpr int32_t kTag = 65389338;

    CREATE_WITH_INIT(LanguageDownloaderNode)
    bool init();

    static void setText(engine::Widget* root, const std::string& childName, const std::string& key,
                        const std::string& interimText = "", bool multiLine = false);
    /// Calls back only if the text could be set at once.
    static void setTextWithCallback(engine::Widget* root, const std::string& childName, const std::string& key,
                                    const std::string& interimText, bool multiLine,
                                    const std::function<void()>& callback);
    static void setText(engine::Widget* root, const std::string& childName, const TextInfo& textInfo,
                        bool multiLine = false);
    static void doSetText(engine::Widget* root, const std::string& childName, const TextInfo& textInfo, bool multiLine);
    /// Posts `eventName` when the pack arrives; never, if the text of `key` needs no download.
    static void addEvent(engine::Node* node, const std::string& key, const std::string& eventName);

private:
    static void endWaitOf(engine::Node* parent, const std::string& childName);
    static LanguageDownloaderNode* attachTo(engine::Node* parent, bool multiLine, const std::string& childName);
    void startDownload(const std::string& childName, const std::string& key);
    void startDownload(const std::string& childName, const TextInfo& textInfo);
    void startDownload(const std::string& eventName);
    void onLanguageDownloaded();

    std::string childName_;
    std::string packKey_;
    TextInfo textInfo_;
    std::string eventName_;
    bool multiLine_ = false;
};
