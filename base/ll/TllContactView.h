// Contact data shown as cards laid out in columns like an address book: each
// card has a bold header and rows of label and value pairs; a value can be a
// link that the window executes on a click. The partner CRM window fills it.
#pragma once

#include "base/core/Exceptions.h"
#include "base/ll/TllCustomControl.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QImageList;
class QPainter;
class TllCustomContactView;

class EllContactView : public Exception {
public:
    using Exception::Exception;
};

// An item of the card tree: the root's children are the cards, a card's
// children its rows. A row's caption shows the part before "#" as its label.
class TllContactViewItem {
public:
    TllContactViewItem() = default;
    ~TllContactViewItem();
    TllContactViewItem(const TllContactViewItem&) = delete;
    TllContactViewItem& operator=(const TllContactViewItem&) = delete;

    QString Caption;
    QString Link;
    QString Template;

    QString Text() const { return text_; }
    void SetText(const QString& text);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    QStringList& Lines() { return lines_; }

    // Adds a row; with a card caption the row goes to that card (appended
    // with the template when missing), else directly under this item.
    TllContactViewItem* AddField(const QString& caption, const QString& value, const QString& cardTemplate,
                                 const QString& link, const QString& cardCaption,
                                 TllContactViewItem** card = nullptr);
    TllContactViewItem* Add(const QString& caption, const QString& value, const QString& cardTemplate = QString(),
                            const QString& link = QString());
    void ClearItems();
    // Detaches the child and hands it to the caller.
    std::unique_ptr<TllContactViewItem> RemoveItem(int index);
    void InsertItem(int index, std::unique_ptr<TllContactViewItem> child);
    std::unique_ptr<TllContactViewItem> RemoveChild(TllContactViewItem* child);

    int GetCount() const { return static_cast<int>(children_.size()); }
    TllContactViewItem* GetItem(int index) const;
    int GetIndex() const;
    bool HasItems() const { return !children_.empty(); }
    TllContactViewItem* FindChild(const QString& caption) const;
    TllContactViewItem* Parent() const { return parent_; }
    TllCustomContactView* GetView() const;

private:
    friend class TllCustomContactView;
    void Changed() const;

    QString text_;
    int imageIndex_ = -1;
    QStringList lines_;
    std::vector<std::unique_ptr<TllContactViewItem>> children_;
    TllContactViewItem* parent_ = nullptr;
    TllCustomContactView* view_ = nullptr;
};

class TllCustomContactView : public TllCustomControl {
    Q_OBJECT
public:
    using TItemEvent = std::function<void(TllCustomContactView* sender, TllContactViewItem* item)>;
    using TIsExecuteEvent = std::function<void(TllCustomContactView* sender, TllContactViewItem* item, bool& accept)>;

    explicit TllCustomContactView(QWidget* parent = nullptr);

    TllContactViewItem& Items() { return root_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    int ColWidth() const { return colWidth_; }
    void SetColWidth(int value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    // Pictures of rows and headers, indexed by ImageIndex.
    void SetImages(const QList<QPixmap>& images);
    int LabelWidth() const { return labelWidth_; }
    // Widens the label column to hold the caption.
    void FitLabel(const QString& caption);

    // The header text of a card, its template filled from its rows.
    static QString HeaderText(const TllContactViewItem& card);
    static QString RowLabel(const QString& caption);
    // Index of the card drawn at the point; -1 when none.
    int CardAt(QPoint point) const;
    QRect CardRect(int index) const;

    std::function<void(TllCustomContactView*)> OnChange;
    TIsExecuteEvent OnIsExecute;
    TItemEvent OnExecute;

protected:
    int GetHorzScrollMax() const override;
    void ScrollStep(TScrollBarKind bar, TScrollCode code, int& position) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void MouseLeave(Qt::KeyboardModifiers shift, QPoint point) override;

private:
    struct CardPlace {
        int Index;
        QRect Rect;
    };
    struct Layout {
        std::vector<CardPlace> Cards;
        std::vector<int> Separators;  // x of each column separator
    };
    Layout MakeLayout() const;
    int RowHeight() const;
    int CardHeight(const TllContactViewItem& card) const;
    TllContactViewItem* RowAt(QPoint point) const;
    bool IsLink(TllContactViewItem* row) const;
    bool OnColumnGap(QPoint point) const;
    void SelectAndShow(int index);
    void DrawCard(QPainter& painter, const TllContactViewItem& card, QRect rect) const;
    void DrawRow(QPainter& painter, const TllContactViewItem& row, QRect rect) const;

    TllContactViewItem root_;
    int itemIndex_ = -1;
    int colWidth_ = 250;
    bool hideSelection_ = true;
    int labelWidth_ = 0;
    QList<QPixmap> images_;
    TllContactViewItem* hotRow_ = nullptr;
    QPoint mouse_{-1, -1};
    int dragX_ = -1;
};

class TllContactView : public TllCustomContactView {
    Q_OBJECT
public:
    using TllCustomContactView::TllCustomContactView;
};
