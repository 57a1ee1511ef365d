/*
 * Writes a text at once when its pack is present, and otherwise writes an interim text and leaves
 * a waiting node under the root. That node observes the download event from init() on, and when
 * the event comes it fills its child or posts its own event, then removes itself. What it waits
 * for is told by which of its fields are filled: event name, pack key or template. Since the
 * parent owns the waiting node, removing the root's children ends the wait too.
 */
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"

#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/DownloadController.h"
#include "Classes/Controller/LanguageDownloadController.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Toolkit/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kLanguageDownloadedEvent[] = "ui_language_downloaded";

// Either test is enough. The entry points that can attach a waiting node ask this first, so none
// waits for a text that is already here.
bool isPackPresentFor(const std::string& key) {
    return LanguageConfig::getInstance()->hasString(key) ||
           LanguageDownloadController::isLanguageDownloaded("pack", key);
}

void requestPack() {
    // The directory is made before the download that is to write into it.
    ZEMFileUtil::createDirectory("/lang");
    DownloadController::getInstance()->downloadFile(LanguageDownloadController::getLanguageFileName("pack"),
                                                    kLanguageDownloadedEvent, "");
}

void fill(engine::Widget* root, const std::string& childName, const std::string& key, bool multiLine) {
    if (multiLine) {
        game::ui::setMultiLineText(root, childName, key);
    } else {
        game::ui::setText(root, childName, key);
    }
}

}  // namespace

bool LanguageDownloaderNode::init() {
    // endWaitOf() finds waiting nodes by this tag.
    setTag(kTag);
    observe(this, kLanguageDownloadedEvent, &LanguageDownloaderNode::onLanguageDownloaded);
    return true;
}

void LanguageDownloaderNode::setText(engine::Widget* root, const std::string& childName, const std::string& key,
                                     const std::string& interimText, bool multiLine) {
    setTextWithCallback(root, childName, key, interimText, multiLine, nullptr);
}

void LanguageDownloaderNode::setTextWithCallback(engine::Widget* root, const std::string& childName,
                                                 const std::string& key, const std::string& interimText, bool multiLine,
                                                 const std::function<void()>& callback) {
    if (!root || childName.empty() || key.empty()) return;
    if (isPackPresentFor(key)) {
        // Needed even though the text is ready: an older wait for this child would otherwise
        // overwrite it when the pack arrives.
        endWaitOf(root, childName);
        fill(root, childName, key, multiLine);
        if (callback) callback();
        return;
    }
    // With no interim text the key itself is passed on to be shown.
    fill(root, childName, interimText.empty() ? key : interimText, multiLine);
    // The node is attached before the request, because onLanguageDownloaded() ignores a node
    // without a parent.
    attachTo(root, multiLine, childName)->startDownload(childName, key);
}

void LanguageDownloaderNode::setText(engine::Widget* root, const std::string& childName, const TextInfo& textInfo,
                                     bool multiLine) {
    if (!root || childName.empty()) return;
    if (textInfo.templateKey.empty() || textInfo.packKey.empty() || textInfo.arguments.empty()) return;
    if (isPackPresentFor(textInfo.packKey)) {
        endWaitOf(root, childName);
        return doSetText(root, childName, textInfo, multiLine);
    }
    fill(root, childName, textInfo.packKey, multiLine);
    attachTo(root, multiLine, childName)->startDownload(childName, textInfo);
}

void LanguageDownloaderNode::doSetText(engine::Widget* root, const std::string& childName, const TextInfo& textInfo,
                                       bool multiLine) {
    std::vector<TextArgument> texts;
    // Only an argument equal to the pack key is translated; the others go in as they are. With
    // pack key "K" and arguments "K" and "5", the template receives the text of "K" and then "5".
    for (const std::string& argument : textInfo.arguments)
        texts.emplace_back(argument == textInfo.packKey ? tr(argument) : argument);
    fill(root, childName, fillPlaceholders(tr(textInfo.templateKey), texts), multiLine);
}

void LanguageDownloaderNode::addEvent(engine::Node* node, const std::string& key, const std::string& eventName) {
    // When the pack is present nothing is posted, so a caller that needs the text must handle that
    // case itself.
    if (!node || key.empty() || eventName.empty() || isPackPresentFor(key)) return;
    // The empty child name marks an event wait. Text requests refuse an empty name, so events and
    // texts under one parent never replace each other.
    attachTo(node, false, "")->startDownload(eventName);
}

// A child that is given a text, at once or after the pack, no longer waits for the text that it was given before: a
// recycled row would show its earlier record's text once the pack came.
void LanguageDownloaderNode::endWaitOf(engine::Node* parent, const std::string& childName) {
    // Only the wait for the same child (or the root's earlier event, for an event) gives way.
    std::vector<engine::Node*> replaced;
    // Matches are collected first and removed afterwards, since removing a child changes the list
    // being walked.
    for (engine::Node* child : parent->getChildren()) {
        auto* waiting = child->getTag() == kTag ? dynamic_cast<LanguageDownloaderNode*>(child) : nullptr;
        if (waiting && waiting->childName_ == childName) replaced.push_back(waiting);
    }
    for (engine::Node* node : replaced) node->removeFromParent();
}

LanguageDownloaderNode* LanguageDownloaderNode::attachTo(engine::Node* parent, bool multiLine,
                                                         const std::string& childName) {
    endWaitOf(parent, childName);
    LanguageDownloaderNode* node = create();
    node->multiLine_ = multiLine;
    node->childName_ = childName;
    parent->addChild(node);
    return node;
}

void LanguageDownloaderNode::startDownload(const std::string& childName, const std::string& key) {
    childName_ = childName;
    packKey_ = key;
    requestPack();
}

void LanguageDownloaderNode::startDownload(const std::string& childName, const TextInfo& textInfo) {
    textInfo_ = textInfo;
    // The empty key keeps packKey_ empty, so that onLanguageDownloaded() passes over the plain
    // text branch and reaches the template one.
    startDownload(childName, "");
}

void LanguageDownloaderNode::startDownload(const std::string& eventName) {
    eventName_ = eventName;
    requestPack();
}

void LanguageDownloaderNode::onLanguageDownloaded() {
    if (!getParent()) return;                     // replaced, and only the release pool still holds it
    const engine::Ref<engine::Node> self = this;  // the event's observers may remove it
    auto* root = dynamic_cast<engine::Widget*>(getParent());
    // The event branch comes first and needs no widget, as addEvent() accepts a plain node as
    // parent; the text branches need the parent to be a widget.
    if (!eventName_.empty()) {
        notify(eventName_);
    } else if (root && !packKey_.empty()) {
        fill(root, childName_, packKey_, multiLine_);
    } else if (root && !textInfo_.templateKey.empty()) {
        doSetText(root, childName_, textInfo_, multiLine_);
    } else {
        return;
    }
    // One arrival ends the wait, so the node does not answer a later download event.
    removeFromParent();
}
