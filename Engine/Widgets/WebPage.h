#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Geometry.h"
#include "Engine/Widgets/WebAddress.h"

namespace engine {

class Image;
class Node;
class Texture;

/// A web page as the engine's own web view shows it: HTML and CSS laid out in boxes of text, colour, borders and
/// pictures, drawn into nodes. Scripts are not run. A page larger than `kMaxBytes` is read as far as that; a broken one
/// as far as it makes sense. Lengths are in points, from the page's top left corner.
class WebPage {
public:
    /// As much of a page as is read, parsed and laid out, and drawn as far as it first shows, within a frame of the
    /// game with room to spare on a slow phone: several times what any page of the game holds.
    static constexpr size_t kMaxBytes = 12 * 1024;
    /// Pictures larger than this on either side are left out.
    static constexpr int32_t kMaxPictureSide = 4096;

    /// A page reads at most so many style sheets of its own besides the styles it holds, and so much of each.
    static constexpr size_t kMaxStyleSheets = 8;
    static constexpr size_t kMaxStyleSheetBytes = 64 * 1024;

    /// Asked for each picture that the page shows, with its address resolved against the page's.
    using PictureSource = std::function<void(const std::string& address)>;
    /// The text of each style sheet that was fetched for a page, by its address.
    using StyleSheets = std::unordered_map<std::string, std::string>;

    WebPage();
    ~WebPage();
    WebPage(WebPage&&) noexcept;
    WebPage& operator=(WebPage&&) noexcept;

    /// Reads a document found at `address`. Pictures that it names are asked of `pictures` as it is laid out; the style
    /// sheets that it links to or imports are taken from `sheets`, and one that is not there is left out.
    void load(std::string_view html, const std::string& address, PictureSource pictures = {}, StyleSheets sheets = {});
    bool isEmpty() const;
    const std::string& getTitle() const { return title_; }
    /// The text that the page shows, its words one space apart.
    std::string getText() const;
    /// Every link's address as the page writes it, in the order of the page.
    std::vector<std::string> getLinks() const;

    /// The addresses of the style sheets that the part of a page that is read links to (`<link rel="stylesheet">`) or
    /// imports in its `<style>` blocks, in their order, resolved against `address`.
    static std::vector<std::string> styleSheetsOf(std::string_view html, const std::string& address);
    /// The addresses of the style sheets that a style sheet found at `address` imports.
    static std::vector<std::string> importsOf(std::string_view css, const std::string& address);

    /// A picture that came for a page: PNG or JPEG, no larger than `kMaxPictureSide`, checked before it is unpacked.
    static std::optional<Image> decodePicture(std::string_view bytes);
    /// A picture that the page asked for has come; null for one that could not be had. Lay out again to show it.
    void setPicture(const std::string& address, Texture* picture);

    /// Breaks the page into lines this wide; returns its height.
    float layOut(float width);
    float getHeight() const { return height_; }
    /// Adds nodes that show the laid-out page to `parent`, whose height is `height`, with the page at its top: those
    /// of the pieces whose tops lie from `top` to `bottom` (left out, at or below), in points from the page's top.
    /// Drawn band after band downwards, the bands meeting, the page is drawn once whole, each piece over those that
    /// it covers.
    void drawInto(Node* parent, float height, float top = 0,
                  float bottom = std::numeric_limits<float>::infinity()) const;
    /// The address, as the page writes it, of the link at this point of the page; empty if there is none.
    std::string linkAt(Vec2 point);

private:
    class Document;

    std::unique_ptr<Document> document_;
    std::string title_;
    float height_ = 0;
};

}  // namespace engine
