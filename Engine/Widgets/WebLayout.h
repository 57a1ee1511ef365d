#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Color.h"

// The layout of web pages lies in a module of its own, with the libraries that parse and lay out HTML and CSS, which
// the engine opens the first time that a page is read: most games never show one, and those libraries would weigh on
// every game's start and memory. The module calls nothing of the engine but through these classes.
namespace engine::web {

/// A box of a page, in points from its top left corner.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A face at a size, as a page's styles ask for it.
struct FaceAsked {
    std::string families;
    int size = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

/// How tall a face's lines are and where their baseline lies.
struct FaceMeasures {
    int height = 0;
    int ascent = 0;
    float size = 0;
};

/// What the layout asks of the engine as it reads and lays out a page: faces and their measures, and pictures.
class PageHost {
public:
    /// A handle for the face, which lasts as long as the host, with its measures.
    virtual uintptr_t face(const FaceAsked& asked, FaceMeasures& measures) = 0;
    virtual int textWidth(uintptr_t face, const char* text) = 0;
    /// A picture that the page names, its address resolved, the first time that it names it.
    virtual void askPicture(const std::string& address) = 0;
    /// The size of a picture that has come; 0 by 0 for one that has not.
    virtual Box pictureSize(const std::string& address) const = 0;

protected:
    ~PageHost() = default;
};

/// What one drawing of a page makes, in the order in which its pieces cover each other.
class PageCanvas {
public:
    /// A word or words of a line, which may be joined to the words before them.
    virtual void text(uintptr_t face, Color color, const Box& box, const std::string& text) = 0;
    /// Ends the text run so far.
    virtual void endText() = 0;
    virtual void rectangle(const Box& box, Color color) = 0;
    /// A disc at the middle of the box, `share` of the box's larger side across.
    virtual void disc(const Box& box, float share, Color color) = 0;
    virtual void picture(const std::string& address, const Box& box) = 0;

protected:
    ~PageCanvas() = default;
};

/// A page, read and laid out by the module.
class PageDocument {
public:
    virtual ~PageDocument() = default;
    virtual bool isEmpty() const = 0;
    virtual const std::string& getCaption() const = 0;
    /// Breaks the page into lines this wide.
    virtual void render(int width) = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    /// Draws what of the page meets the heights from `top` to `bottom`, in points from its top: a piece that reaches
    /// into the band from above or below may come too, and the canvas keeps those that it wants.
    virtual void draw(PageCanvas& canvas, int top, int bottom) const = 0;
    /// The address that a tap at this point follows, as the page writes it; empty for none.
    virtual std::string click(int x, int y) = 0;
    /// The text that the page shows, its words one space apart, and every link's address as the page writes it.
    virtual std::string getText() const = 0;
    virtual std::vector<std::string> getLinks() const = 0;
};

/// The module's calls.
struct LayoutModule {
    using StyleSheets = std::unordered_map<std::string, std::string>;
    std::unique_ptr<PageDocument> (*read)(std::string_view html, const std::string& address, PageHost& host,
                                          StyleSheets sheets);
    std::vector<std::string> (*styleSheetsOf)(std::string_view html, const std::string& address);
};

/// The module, opened on the first call and kept for the rest of the process; null, with the reason told once, if it
/// cannot be opened. Any thread.
const LayoutModule* layoutModule();

}  // namespace engine::web

/// The module's one entry.
extern "C" [[gnu::visibility("default")]] const engine::web::LayoutModule* vozWebLayoutModule();
