/*
 * Paints the form being designed and tells which field lies under a point. BoxOf turns a field's
 * stored corner and widths into a rectangle that the hit test, the canvas size and the painting
 * share, while PaintEdit lays out the parts inside it, so the two must agree on widths and gaps.
 * Whoever changes Fields or Selected has to call Fit and update, as nothing here watches them.
 */
#include "app/tasks/forms/FormCanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <qdrawutil.h>

#include <algorithm>

namespace tasks {

namespace {

// The sizes the task page's controls take.
constexpr int kEditHeight = 20;
constexpr int kButtonHeight = 25;
constexpr int kDropDownWidth = 18;
constexpr int kPostScriptGap = 5;
constexpr QSize kFirstSize(1200, 900);

// A range test that relies on the order of the kinds: one put between fkList and fkDocument gets
// the drop-down button and its width too.
bool HasDropDown(int32_t kind) { return kind >= fkList && kind <= fkDocument; }

} // namespace

TFormCanvas::TFormCanvas(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    resize(kFirstSize);
}

// Adds up the parts PaintEdit draws side by side: a caption of 100, a value width of 80, 18 for a
// drop-down and a postscript of 30 with its gap of 5 make 233. The floor of 1 keeps a field of
// zero widths from an empty box that no point could hit.
QRect TFormCanvas::BoxOf(const TFormField& field)
{
    if (field.Kind == fkButton)
        return QRect(field.Left, field.Top, std::max(1, field.EditWidth), kButtonHeight);
    int width = field.CapWidth + TFormField::ValueWidth(field.Kind, field.EditWidth);
    if (HasDropDown(field.Kind))
        width += kDropDownWidth;
    if (field.PostWidth > 0)
        width += field.PostWidth + kPostScriptGap;
    return QRect(field.Left, field.Top, std::max(1, width), kEditHeight);
}

int TFormCanvas::FieldAt(const QPoint& at) const
{
    for (int i = int(Fields.size()) - 1; i >= 0; --i)
        if (BoxOf(Fields[size_t(i)]).contains(at))
            return i;
    return -1;
}

// Starts from kFirstSize, not the present size, so the canvas also shrinks when an outlying field
// comes back. A box ending at column 1399 asks for a width of 1439.
void TFormCanvas::Fit()
{
    QSize size = kFirstSize;
    for (const TFormField& field : Fields) {
        const QRect box = BoxOf(field);
        size = size.expandedTo(QSize(box.right() + 40, box.bottom() + 40));
    }
    if (size != this->size())
        resize(size);
}

void TFormCanvas::PaintEdit(QPainter& painter, const TFormField& field, const QRect& box) const
{
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawText(QRect(box.x(), box.y(), field.CapWidth, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     field.Caption);
    const QRect edit(box.x() + field.CapWidth, box.y(), TFormField::ValueWidth(field.Kind, field.EditWidth),
                     box.height());
    painter.fillRect(edit, colours.color(QPalette::Base));
    painter.setPen(colours.color(QPalette::Dark));
    // With a one pixel pen drawRect covers one more column and row than the rectangle's size,
    // hence the -1.
    painter.drawRect(edit.adjusted(0, 0, -1, -1));
    // A list field shows no item until one is chosen on the task page.
    if (field.Kind != fkList) {
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(edit.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, field.Text);
    }
    int right = edit.right() + 1;
    if (HasDropDown(field.Kind)) {
        const QRect button(right, box.y() + 1, kDropDownWidth, box.height() - 2);
        qDrawShadePanel(&painter, button, colours, false, 1, &colours.brush(QPalette::Button));
        painter.setPen(colours.color(QPalette::ButtonText));
        painter.drawText(button, Qt::AlignCenter, field.Kind == fkList ? QStringLiteral("▾") : QStringLiteral("…"));
        right += kDropDownWidth;
    }
    if (field.PostWidth > 0) {
        const QRect post(right + kPostScriptGap, box.y(), field.PostWidth, box.height());
        qDrawShadePanel(&painter, post, colours, true, 1);
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(post.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, field.PostText);
    }
}

void TFormCanvas::PaintButton(QPainter& painter, const TFormField& field, const QRect& box)
{
    QStyleOptionButton option;
    option.initFrom(this);
    // initFrom copies the canvas's own state, focus included; overwriting it keeps that off the
    // painted button.
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    option.rect = box;
    option.text = field.Caption;
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

void TFormCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (size_t i = 0; i < Fields.size(); ++i) {
        const TFormField& field = Fields[i];
        const QRect box = BoxOf(field);
        // The margin takes in the selection frame, which lies two pixels outside the box.
        if (!box.adjusted(-2, -2, 2, 2).intersects(dirty))
            continue;
        if (field.Kind == fkButton)
            PaintButton(painter, field, box);
        else
            PaintEdit(painter, field, box);
        if (int(i) == Selected) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(-2, -2, 1, 1));
        }
    }
}

} // namespace tasks
