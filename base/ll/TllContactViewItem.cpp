/*
 * Keeps the tree behind the contact view: a parent owns its children, and a child points back to
 * its parent without owning it. Changes climb those pointers to the topmost item, which holds the
 * view if there is one, and ask it to repaint. Bad indexes and misplaced children are reported by
 * throwing EllContactView.
 */
#include "base/ll/TllContactView.h"

namespace {
[[noreturn]] void TllContactViewItemFail(const char* text) { throw EllContactView(QString::fromLatin1(text)); }
}

TllContactViewItem::~TllContactViewItem()
{
    ClearItems();
}

void TllContactViewItem::Changed() const
{
    if (auto* view = GetView())
        view->viewport()->update();
}

void TllContactViewItem::SetText(const QString& text)
{
    text_ = text;
    Changed();
}

void TllContactViewItem::SetImageIndex(int index)
{
    imageIndex_ = index;
    Changed();
}

TllContactViewItem* TllContactViewItem::AddField(const QString& caption, const QString& value,
                                                 const QString& cardTemplate, const QString& link,
                                                 const QString& cardCaption, TllContactViewItem** card)
{
    TllContactViewItem* owner = this;
    // With a card caption the row goes to the first card of exactly that caption, so two calls
    // naming "Ann" give one card with two rows. An existing card keeps its template; cardTemplate
    // is used for a new card, or for the row itself when no card is named.
    if (!cardCaption.isEmpty()) {
        owner = FindChild(cardCaption);
        if (!owner) {
            auto made = std::make_unique<TllContactViewItem>();
            made->Caption = cardCaption;
            made->Template = cardTemplate;
            made->parent_ = this;
            owner = made.get();
            children_.push_back(std::move(made));
        }
    }
    if (card)
        *card = owner;
    auto row = std::make_unique<TllContactViewItem>();
    row->Caption = caption;
    row->text_ = value;
    row->Link = link;
    row->parent_ = owner;
    if (cardCaption.isEmpty())
        row->Template = cardTemplate;
    // The pointer stays valid as siblings are added, since the vector moves its owning pointers
    // and not the items.
    TllContactViewItem* made = row.get();
    owner->children_.push_back(std::move(row));
    if (auto* view = GetView()) {
        view->FitLabel(caption);
        view->UpdateScrollBars();
    }
    Changed();
    return made;
}

TllContactViewItem* TllContactViewItem::Add(const QString& caption, const QString& value,
                                            const QString& cardTemplate, const QString& link)
{
    return AddField(caption, value, cardTemplate, link, QString());
}

void TllContactViewItem::ClearItems()
{
    // A dying child still climbs through parent_ to report its change, so children go while this
    // item is whole.
    while (!children_.empty())
        children_.pop_back();
    Changed();
}

std::unique_ptr<TllContactViewItem> TllContactViewItem::RemoveItem(int index)
{
    if (index < 0 || index >= GetCount())
        TllContactViewItemFail("SMenuIndexError");
    // Moved out first, so that erase drops an empty pointer and not the child.
    std::unique_ptr<TllContactViewItem> child = std::move(children_[static_cast<size_t>(index)]);
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    Changed();
    return child;
}

void TllContactViewItem::InsertItem(int index, std::unique_ptr<TllContactViewItem> child)
{
    // The child must be non-null and detached, as RemoveItem leaves it. An index equal to the
    // count appends; if the call throws, the child passed in is destroyed.
    if (child->parent_)
        TllContactViewItemFail("SMenuReinserted");
    if (index < 0 || index > GetCount())
        TllContactViewItemFail("SMenuIndexError");
    child->parent_ = this;
    children_.insert(children_.begin() + index, std::move(child));
    Changed();
}

std::unique_ptr<TllContactViewItem> TllContactViewItem::RemoveChild(TllContactViewItem* child)
{
    for (int i = 0; i < GetCount(); ++i)
        if (children_[static_cast<size_t>(i)].get() == child)
            return RemoveItem(i);
    TllContactViewItemFail("SMenuNotFound");
}

TllContactViewItem* TllContactViewItem::GetItem(int index) const
{
    if (children_.empty() || index < 0 || index >= GetCount())
        TllContactViewItemFail("SMenuIndexError");
    return children_[static_cast<size_t>(index)].get();
}

int TllContactViewItem::GetIndex() const
{
    if (!parent_)
        return -1;
    for (int i = 0; i < parent_->GetCount(); ++i)
        if (parent_->children_[static_cast<size_t>(i)].get() == this)
            return i;
    return -1;
}

TllContactViewItem* TllContactViewItem::FindChild(const QString& caption) const
{
    for (const auto& child : children_)
        if (child->Caption == caption)
            return child.get();
    return nullptr;
}

TllCustomContactView* TllContactViewItem::GetView() const
{
    const TllContactViewItem* item = this;
    while (item->parent_)
        item = item->parent_;
    // Null for a detached tree, which is why callers test the result.
    return item->view_;
}
