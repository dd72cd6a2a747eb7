/*
 * Arranges a tree of cards in top-down columns and draws, hit-tests and scrolls them. Painting,
 * mouse lookup and the scroll range take card places from a fresh MakeLayout, so no stored places
 * can go stale. The horizontal scroll position is a card index, not pixels: the layout starts at
 * that card. A mouse press selects a card, then either starts a column drag or runs the link under
 * the pointer, and a mouse move stores the point that the next paint uses to underline a link.
 */
#include "base/ll/TllContactView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

namespace {
constexpr int Margin = 5;
constexpr int PageCards = 10;
// Limits the filling of a template, since a row's text may itself hold a placeholder and keep the
// loop going.
constexpr int MaxTemplatePasses = 16;
}

TllCustomContactView::TllCustomContactView(QWidget* parent)
    : TllCustomControl(parent)
{
    // Items reach the view by climbing to the root, so without this link no change to an item
    // would repaint.
    root_.view_ = this;
    viewport()->setBackgroundRole(QPalette::Base);
    SetBorderStyle(bsSingle);
    SetScrollBars(ssHorizontal);
    resize(100, 100);
}

void TllCustomContactView::SetItemIndex(int value)
{
    // -1 is accepted and clears the selection; an unchanged or out-of-range value returns before
    // OnChange.
    if (value < -1 || value >= root_.GetCount() || value == itemIndex_)
        return;
    itemIndex_ = value;
    viewport()->update();
    if (OnChange)
        OnChange(this);
}

void TllCustomContactView::SetColWidth(int value)
{
    colWidth_ = qMax(value, labelWidth_);
    viewport()->update();
}

void TllCustomContactView::SetHideSelection(bool value)
{
    hideSelection_ = value;
    viewport()->update();
}

void TllCustomContactView::SetImages(const QList<QPixmap>& images)
{
    images_ = images;
    viewport()->update();
}

void TllCustomContactView::FitLabel(const QString& caption)
{
    const int width = fontMetrics().horizontalAdvance(caption);
    // The column only grows: at 50 pixels a caption of 48 changes nothing, while one of 60 makes
    // it 65.
    if (labelWidth_ < width)
        labelWidth_ = width + 5;
}

QString TllCustomContactView::RowLabel(const QString& caption)
{
    // "Phone#home" gives "Phone"; a caption without "#" gets an empty label.
    const int hash = caption.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : caption.left(hash).trimmed();
}

QString TllCustomContactView::HeaderText(const TllContactViewItem& card)
{
    if (card.Template.isEmpty()) {
        const int colon = card.Caption.indexOf(QLatin1Char(':'));
        return colon < 0 ? QString() : card.Caption.left(colon).trimmed();
    }
    static const QRegularExpression placeholder(QStringLiteral("<([^<>]*)>"));
    QString text = card.Template;
    // Each pass fills the first placeholder left and its repeats in any letter case. "<Name>,
    // <City>" with rows "Name#" = "Ann" and "City#" = "Rome" becomes "Ann, <City>", then "Ann,
    // Rome". A name that matches no row is replaced by nothing.
    for (int pass = 0; pass < MaxTemplatePasses; ++pass) {
        const QRegularExpressionMatch match = placeholder.match(text);
        if (!match.hasMatch())
            break;
        const QString name = match.captured(1).trimmed();
        QString value;
        for (int i = 0; i < card.GetCount(); ++i) {
            const TllContactViewItem* row = card.GetItem(i);
            // A prefix is enough: "<Tel>" takes the first row whose caption begins with "tel", so
            // row order decides between several.
            if (row->Caption.trimmed().startsWith(name, Qt::CaseInsensitive)) {
                value = row->Text();
                break;
            }
        }
        text.replace(match.captured(0), value, Qt::CaseInsensitive);
    }
    return text.isEmpty() ? card.Caption : text;
}

int TllCustomContactView::RowHeight() const
{
    int height = fontMetrics().height();
    for (const QPixmap& image : images_)
        height = qMax(height, image.height());
    return height + 2;
}

int TllCustomContactView::CardHeight(const TllContactViewItem& card) const
{
    if (!card.HasItems())
        return RowHeight();
    // The header counts as one more row, and the last pixel is for DrawCard's closing line: three
    // rows of 18 pixels give 18 * 4 + 1 = 73.
    return RowHeight() * (card.GetCount() + 1) + 1;
}

TllCustomContactView::Layout TllCustomContactView::MakeLayout() const
{
    Layout layout;
    const int clientHeight = viewport()->height();
    int x = Margin;
    int y = Margin;
    for (int i = ScrollPosition().x(); i < root_.GetCount(); ++i) {
        const int height = CardHeight(*root_.GetItem(i));
        // The y > Margin test lets a card taller than the window stay at the top of its column;
        // without it such a card would leave an empty column behind.
        if (y > Margin && y + height + Margin > clientHeight) {
            // With a width of 250 the first column starts at 5, its separator stands at 260 and
            // the next column starts at 265.
            layout.Separators.push_back(x + colWidth_ + Margin);
            x += colWidth_ + 2 * Margin;
            y = Margin;
        }
        layout.Cards.push_back({i, QRect(x, y, colWidth_, height)});
        y += height + Margin;
    }
    if (!layout.Cards.empty())
        layout.Separators.push_back(x + colWidth_ + Margin);
    return layout;
}

int TllCustomContactView::CardAt(QPoint point) const
{
    // The loop keeps the temporary layout alive because Cards is a data member of it; an accessor
    // returning a reference would not.
    for (const CardPlace& place : MakeLayout().Cards)
        if (place.Rect.contains(point))
            return place.Index;
    return -1;
}

QRect TllCustomContactView::CardRect(int index) const
{
    for (const CardPlace& place : MakeLayout().Cards)
        if (place.Index == index)
            return place.Rect;
    return {};
}

TllContactViewItem* TllCustomContactView::RowAt(QPoint point) const
{
    const int card = CardAt(point);
    if (card < 0)
        return nullptr;
    TllContactViewItem* item = root_.GetItem(card);
    const QRect rect = CardRect(card);
    if (point.x() < rect.left() + labelWidth_)
        return nullptr;
    if (!item->HasItems())
        return item;
    // The header comes out as row -1. With rows of 18 pixels an offset of 10 gives 0 - 1, and an
    // offset of 40 gives 2 - 1, the second row.
    const int row = (point.y() - rect.top()) / RowHeight() - 1;
    return row >= 0 && row < item->GetCount() ? item->GetItem(row) : nullptr;
}

bool TllCustomContactView::IsLink(TllContactViewItem* row) const
{
    if (!row)
        return false;
    bool accept = !row->Link.isEmpty();
    if (OnIsExecute)
        OnIsExecute(const_cast<TllCustomContactView*>(this), row, accept);
    return accept;
}

int TllCustomContactView::GetHorzScrollMax() const
{
    int beyond = 0;
    // right() is the last pixel inside, hence the + 1. The maximum is the position plus the cards
    // cut off or hidden at the right: position 2 with 3 such cards gives 5.
    for (const CardPlace& place : MakeLayout().Cards)
        if (place.Rect.right() + 1 > viewport()->width())
            ++beyond;
    return ScrollPosition().x() + beyond;
}

void TllCustomContactView::ScrollStep(TScrollBarKind bar, TScrollCode code, int& position)
{
    if (OnScrollStep || bar != sbHorizontal) {
        TllCustomControl::ScrollStep(bar, code, position);
        return;
    }
    switch (code) {
    case scLineUp: position -= 1; break;
    case scPageUp: position -= PageCards; break;
    case scPageDown: position += PageCards; break;
    case scLineDown: {
        // Forward by the cards of the first column that is cut off at the right.
        const Layout layout = MakeLayout();
        int cutX = -1;
        int step = 0;
        // Cards come column by column, so the first one cut off fixes the column and those sharing
        // its x are counted: three cards there move the position by 3.
        for (const CardPlace& place : layout.Cards) {
            if (cutX < 0 && place.Rect.right() + 1 > viewport()->width())
                cutX = place.Rect.x();
            if (cutX >= 0 && place.Rect.x() == cutX)
                ++step;
        }
        position += qMax(1, step);
        break;
    }
    case scTrack: break;
    }
    position = qBound(0, position, qMax(0, root_.GetCount() - 1));
}

void TllCustomContactView::SelectAndShow(int index)
{
    if (index < 0 || index >= root_.GetCount())
        return;
    SetItemIndex(index);
    if (index < ScrollPosition().x()) {
        SetScrollX(index);
    } else {
        // Goes one card at a time because each step lays the columns out anew. It ends at the
        // latest when the card comes first, even if its column is wider than the window.
        while (ScrollPosition().x() < index) {
            const QRect rect = CardRect(index);
            if (rect.isValid() && rect.right() + 1 <= viewport()->width())
                break;
            SetScrollX(ScrollPosition().x() + 1);
        }
    }
    // GetHorzScrollMax counts from the position, so the range must be taken again after a move.
    UpdateScrollBars();
}

void TllCustomContactView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_End: SelectAndShow(root_.GetCount() - 1); break;
    case Qt::Key_Home: SelectAndShow(0); break;
    case Qt::Key_Left:
    case Qt::Key_Up: SelectAndShow(qMax(0, itemIndex_ - 1)); break;
    case Qt::Key_Right:
    case Qt::Key_Down: SelectAndShow(itemIndex_ + 1); break;
    default: TllCustomControl::keyPressEvent(event); return;
    }
}

bool TllCustomContactView::OnColumnGap(QPoint point) const
{
    const Layout layout = MakeLayout();
    for (size_t i = 0; i < layout.Separators.size(); ++i) {
        const int x = layout.Separators[i];
        if (x > colWidth_ + Margin && qAbs(point.x() - x) <= 3)
            return true;
    }
    return false;
}

void TllCustomContactView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPoint point = event->position().toPoint();
    const int card = CardAt(point);
    if (card >= 0)
        SetItemIndex(card);
    if (OnColumnGap(point)) {
        dragX_ = point.x();
        return;
    }
    mouse_ = point;
    viewport()->update();
    if (event->button() == Qt::LeftButton) {
        // Looked up after SetItemIndex, whose OnChange handler may have changed the items.
        TllContactViewItem* row = RowAt(point);
        if (IsLink(row) && OnExecute) {
            setUpdatesEnabled(false);
            OnExecute(this, row);
            setUpdatesEnabled(true);
        }
    }
}

void TllCustomContactView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    mouse_ = point;
    if (dragX_ >= 0) {
        // The n-th separator stands at n × (column width + 10).
        int column = 1;
        const Layout layout = MakeLayout();
        for (size_t i = 0; i < layout.Separators.size(); ++i)
            if (qAbs(layout.Separators[i] - dragX_) <= 3)
                column = static_cast<int>(i) + 1;
        // Dividing by the column number keeps the dragged separator under the pointer: the second
        // one pulled to 560 gives 560 / 2 - 10 = 270, which puts separators at 280 and 560.
        SetColWidth(point.x() / column - 2 * Margin);
        dragX_ = point.x();
        return;
    }
    viewport()->setCursor(OnColumnGap(point) ? Qt::SplitHCursor : Qt::ArrowCursor);
    viewport()->update();
}

void TllCustomContactView::mouseReleaseEvent(QMouseEvent*)
{
    dragX_ = -1;
}

void TllCustomContactView::MouseLeave(Qt::KeyboardModifiers shift, QPoint point)
{
    dragX_ = -1;
    // A point outside the rows, set before the base call repaints, so that no link stays
    // underlined.
    mouse_ = QPoint(-1, -1);
    TllCustomControl::MouseLeave(shift, point);
}

void TllCustomContactView::DrawRow(QPainter& painter, const TllContactViewItem& row, QRect rect) const
{
    int left = rect.left();
    if (row.ImageIndex() >= 0 && row.ImageIndex() < images_.size()) {
        painter.drawPixmap(left, rect.top(), images_[row.ImageIndex()]);
        left += images_[row.ImageIndex()].width() + 2;
    }
    const QFontMetrics metrics(painter.font());
    const QRect labelRect(left, rect.top(), labelWidth_, rect.height());
    painter.drawText(labelRect, Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(RowLabel(row.Caption), Qt::ElideRight, labelRect.width()));
    // Values start at a fixed distance from the left edge, with or without a picture, and RowAt
    // tests against the same limit.
    const QRect valueRect(rect.left() + labelWidth_, rect.top(), rect.width() - labelWidth_, rect.height());
    auto* self = const_cast<TllCustomContactView*>(this);
    const bool hot = valueRect.contains(mouse_);
    if (hot)
        self->hotRow_ = const_cast<TllContactViewItem*>(&row);
    painter.save();
    if (hot && IsLink(const_cast<TllContactViewItem*>(&row))) {
        QFont font = painter.font();
        font.setUnderline(true);
        painter.setFont(font);
        painter.setPen(palette().color(QPalette::Highlight));
    }
    painter.drawText(valueRect, Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(painter.font()).elidedText(row.Text(), Qt::ElideRight, valueRect.width()));
    painter.restore();
}

void TllCustomContactView::DrawCard(QPainter& painter, const TllContactViewItem& card, QRect rect) const
{
    const int rowHeight = RowHeight();
    if (!card.HasItems()) {
        DrawRow(painter, card, rect);
        return;
    }
    const QRect header(rect.left(), rect.top(), rect.width(), rowHeight);
    painter.fillRect(header, palette().color(QPalette::Button));
    int left = header.left() + 2;
    if (card.ImageIndex() >= 0 && card.ImageIndex() < images_.size()) {
        painter.drawPixmap(left, header.top(), images_[card.ImageIndex()]);
        left += images_[card.ImageIndex()].width() + 2;
    }
    QFont bold = font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    const QRect textRect(left, header.top(), header.right() - left, rowHeight);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(bold).elidedText(HeaderText(card), Qt::ElideRight, textRect.width()));
    painter.restore();
    int y = header.bottom() + 1;
    for (int i = 0; i < card.GetCount(); ++i, y += rowHeight)
        DrawRow(painter, *card.GetItem(i), QRect(rect.left(), y, rect.width(), rowHeight));
    // After the loop y lies just below the last row, on the extra pixel that CardHeight adds.
    painter.setPen(palette().color(QPalette::Button));
    painter.drawLine(rect.left(), y, rect.right(), y);
}

void TllCustomContactView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    hotRow_ = nullptr;
    const Layout layout = MakeLayout();
    for (const CardPlace& place : layout.Cards) {
        // Set anew for each card, because DrawCard and the selection frame leave other pens
        // behind.
        painter.setPen(palette().color(QPalette::Text));
        DrawCard(painter, *root_.GetItem(place.Index), place.Rect);
        if (place.Index == itemIndex_ && (hasFocus() || !hideSelection_)) {
            QPen pen(palette().color(QPalette::Dark));
            pen.setStyle(hasFocus() ? Qt::DotLine : Qt::SolidLine);
            painter.setPen(pen);
            // drawRect outlines one pixel beyond the given size, so the frame lies two pixels
            // outside on all four sides: a card spanning 5 to 254 is framed at 3 and 256.
            painter.drawRect(place.Rect.adjusted(-2, -2, 1, 1));
        }
    }
    painter.setPen(QPen(palette().color(QPalette::Button), 2));
    for (int x : layout.Separators)
        painter.drawLine(x, Margin, x, viewport()->height() - Margin);
}
