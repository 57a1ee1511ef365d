#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace engine {
class Widget;
}

/// Named pools of layout widgets, so that rows that come and go often are read from their layout file once. A pool's
/// widgets bear its name, which is how one finds its way back; each holds one reference of the pool's. A widget taken
/// again from its pool looks as its file has it, whatever the row that had it showed.
class UIPoolManager : public engine::Object, public engine::Singleton<UIPoolManager> {
public:
    ~UIPoolManager();

    /// A fresh widget of "ui/" + name + ".csb", unpooled and autoreleased; null if the file cannot be read.
    engine::Widget* getWidget(const std::string& name);
    /// Keeps nothing: a widget that is given up this way goes with its parent.
    void recycleWidget(engine::Widget* widget);

    void initWidgetPool(const std::string& name);
    /// The oldest widget of the pool, as its file has it, or a new one named after it. It comes with the pool's
    /// reference.
    engine::Widget* getPoolWidget(const std::string& name);
    /// Gives the children of a pool's widget back every property that its layout file gives them and a fill may change:
    /// whether each shows, where it lies and how it is turned, its size, colours and opacity, its words, their size
    /// and its pictures, and whether it takes touches. Whether a button is lit is its list's own (it is dimmed while
    /// its row's request waits), and so are what ties a widget to the code, its tags and callbacks, and the children
    /// that the code added. A row that keeps its layout for another record starts its fill so; a widget of no pool, or
    /// of a pool that has read no file, keeps its look.
    void restorePoolWidget(engine::Widget* widget);
    /// Puts the widget at the back of the pool of its own name; the caller then takes it off its parent.
    void recyclePoolWidget(engine::Widget* widget);
    /// Releases the pool's widgets and keeps the empty pool.
    void clearPoolWidget(const std::string& name);
    /// The same for every pool: the next widget of each is read from its file.
    void clearPoolWidgets();

private:
    /// `lit`: the buttons lit as in the file too.
    void restore(engine::Widget* widget, bool lit);

    struct Pool {
        std::deque<engine::Widget*> widgets;
        /// Whether the pool has read its widgets from the file of its name, rather than only been given them.
        bool read = false;
        /// A widget as the file has it, read at the first restoring and never handed out.
        engine::Ref<engine::Widget> asRead;
    };
    std::unordered_map<std::string, std::shared_ptr<Pool>> pools_;
};
