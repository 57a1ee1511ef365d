#pragma once

#include "Engine/Widgets/ScrollView.h"

namespace engine {

/// A scroll view that lines its child widgets, the items, up in its direction and grows to hold them.
class ListView : public ScrollView {
public:
    CREATE_WITH_INIT(ListView)

    void setItemModel(Widget* model) { model_ = model; }
    /// Appends a clone of the model and returns it. Without a model: a fault, and null.
    Widget* pushBackDefaultItem();
    void pushBackCustomItem(Widget* item) { addChild(item); }
    void removeAllItems() { removeAllChildren(); }
    const RefVector<Widget>& getItems() const { return items_; }
    /// Null if there is no such item.
    Widget* getItem(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }

    void setItemsMargin(float margin);
    void setGravity(Gravity gravity);
    /// Lines the items up now instead of by the next frame.
    void refreshView() { doLayout(); }

    void doLayout() override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void attachChild(Node* child) override;
    void onChildChanged() override { requestDoLayout(); }
    void onSizeChanged() override;

private:
    RefVector<Widget> items_;
    Ref<Widget> model_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::Start;
};

}  // namespace engine
