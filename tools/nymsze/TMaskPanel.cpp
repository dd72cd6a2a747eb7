/*
 * Paints a mask page's fields and lets one of them be edited in place. TPageCanvas owns the fields
 * and draws them itself, while a single TFieldEdit is laid over the field being typed into and
 * writes its text straight into that field's Stored. Left presses on either widget end up in the
 * canvas's Press, Drag and Release, so both share one drag state. Box holds a field's place while
 * it is on the page, and Field() merges it back into the record.
 */
#include "tools/nymsze/TMaskPanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>

namespace nymsze {

// The top byte picks the encoding: 0x80 means a palette index in the low byte, anything else is
// read as red in the lowest byte, then green, then blue. So 0x000000FF is pure red and 0x80000005
// the palette's Base. An index without a case gives Window.
QColor MaskColor(uint32_t value)
{
    if ((value & 0xFF000000u) == 0x80000000u) {
        // The system colours a mask may name, by the platform's index.
        QPalette::ColorRole role = QPalette::Window;
        switch (value & 0xFFu) {
        case 5: role = QPalette::Base; break;
        case 8: role = QPalette::Text; break;
        case 9: role = QPalette::WindowText; break;
        case 13: role = QPalette::Highlight; break;
        case 14: role = QPalette::HighlightedText; break;
        case 15: role = QPalette::Button; break;
        case 18: role = QPalette::ButtonText; break;
        case 23: role = QPalette::ToolTipText; break;
        case 24: role = QPalette::ToolTipBase; break;
        default: break;
        }
        return QApplication::palette().color(role);
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Writes plain RGB with a top byte of 0, so a system colour that went through MaskColor comes back
// as the fixed colour it had then. Red 255, green 128, blue 0 gives 0x000080FF.
uint32_t MaskColorValue(const QColor& color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

// --- the field ---

void TMaskPanel::SetField(const TMaskField& field)
{
    // The stored place goes stale once Box moves, but the stored height is still needed: Field()
    // compares against it.
    Stored = field;
    Stored.text = field.text.left(kMaxText);
    // No height stored: the font size plus 6.
    Box = QRect(field.left, field.top, field.width, field.height != 0 ? field.height : field.fontSize + 6);
}

// With font size 10 and no stored height the box is 16 high. While it stays 16 the record gets 0
// back; a box changed to 20 stores 20.
TMaskField TMaskPanel::Field() const
{
    TMaskField field = Stored;
    field.left = Box.x();
    field.top = Box.y();
    field.width = Box.width();
    // A box that kept the height it was given for "none stored" stores none again.
    field.height = Stored.height == 0 && Box.height() == Stored.fontSize + 6 ? 0 : Box.height();
    return field;
}

QFont TMaskPanel::Font() const
{
    QFont font(Stored.fontName);
    // Qt refuses point sizes of 0 or less, so such a record gets 1.
    font.setPointSize(qMax(1, Stored.fontSize));
    // The style is a set of bits: 5, for example, gives bold and underlined.
    font.setBold(Stored.fontStyle & 1);
    font.setItalic(Stored.fontStyle & 2);
    font.setUnderline(Stored.fontStyle & 4);
    font.setStrikeOut(Stored.fontStyle & 8);
    return font;
}

Qt::Alignment TMaskPanel::Alignment() const
{
    return Stored.alignment == 1 ? Qt::AlignRight : Stored.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

// --- the edit control ---

TFieldEdit::TFieldEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("MaskPanel"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The same inset of 1 that paintEvent leaves around the drawn text.
    document()->setDocumentMargin(1);
    hide();
    // Runs at each text change, typed or pasted, so the field needs no separate commit.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!panel_)
            return;
        QString text = toPlainText();
        if (text.size() > TMaskPanel::kMaxText) {
            text.truncate(TMaskPanel::kMaxText);
            // Unblocked, setPlainText would fire textChanged and enter this handler again. It also
            // resets the cursor, hence the move to the end: a paste that makes 300 characters
            // keeps the first 255.
            const QSignalBlocker block(this);
            setPlainText(text);
            moveCursor(QTextCursor::End);
        }
        panel_->Stored.text = text;
        emit TextEdited();
    });
}

TPageCanvas* TFieldEdit::Canvas() const
{
    return qobject_cast<TPageCanvas*>(parentWidget());
}

// The panel is not owned, so Edit has to be called again before the canvas removes the field it
// points to. A style box counts as nullptr because it is never painted.
void TFieldEdit::Edit(TMaskPanel* panel)
{
    if (!panel || panel->IsStyleBox()) {
        panel_ = nullptr;
        hide();
        return;
    }
    panel_ = panel;
    // An unchanged text is left alone, which keeps the cursor and the undo history when the same
    // field is laid out again. The block keeps loading from counting as typing.
    if (toPlainText() != panel->Stored.text) {
        const QSignalBlocker block(this);
        setPlainText(panel->Stored.text);
    }
    // The control is the canvas's child, so Box fits without mapping. It is read once here; a Box
    // that moves later does not take the control along.
    setGeometry(panel->Box);
    setFont(panel->Font());
    QPalette colours = palette();
    colours.setColor(QPalette::Base, MaskColor(panel->Stored.background));
    colours.setColor(QPalette::Text, MaskColor(panel->Stored.fontColor));
    setPalette(colours);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(panel->Alignment());
    document()->setDefaultTextOption(option);
    setFrameShape(panel->Bordered() ? QFrame::Box : QFrame::NoFrame);
    show();
    raise();
}

void TFieldEdit::keyPressEvent(QKeyEvent* event)
{
    // Adds no line break; the ignored key goes on to the parent widget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TFieldEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && panel_ && Canvas())
        Canvas()->Press(panel_, event->modifiers(), event->globalPosition().toPoint());
    QPlainTextEdit::mousePressEvent(event);
}

void TFieldEdit::mouseMoveEvent(QMouseEvent* event)
{
    // A move that drags is consumed, so it does not select text as well.
    if (Canvas() && Canvas()->Drag(event->globalPosition().toPoint()))
        return;
    QPlainTextEdit::mouseMoveEvent(event);
}

void TFieldEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && Canvas())
        Canvas()->Release();
    QPlainTextEdit::mouseReleaseEvent(event);
}

void TFieldEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (panel_ && Canvas())
        emit Canvas()->ContextMenuAsked(panel_, event->globalPos());
}

// --- the page ---

TPageCanvas::TPageCanvas(const TMaskPage& settings, QWidget* parent) : QWidget(parent), settings_(settings)
{
    // The page settings are held by reference and must outlive the canvas.
    setObjectName(u"Canvas"_qs);
    setAutoFillBackground(true);
}

void TPageCanvas::SetPicture(const QImage& picture)
{
    Picture = picture;
    // A picture of 50 by 300 gives a canvas of 200 by 300.
    resize(picture.isNull() ? QSize(800, 1100) : picture.size().expandedTo(QSize(200, 200)));
    update();
}

TMaskPanel* TPageCanvas::Add(const TMaskField& field)
{
    // Each field is a heap object of its own, so the pointer handed out stays valid when the
    // vector grows, until Remove or Clear.
    fields_.push_back(std::make_unique<TMaskPanel>());
    fields_.back()->SetField(field);
    update();
    return fields_.back().get();
}

void TPageCanvas::Remove(TMaskPanel* panel)
{
    // A drag still running would otherwise reach for the deleted field.
    if (dragged_ == panel)
        dragged_ = nullptr;
    std::erase_if(fields_, [panel](const std::unique_ptr<TMaskPanel>& field) { return field.get() == panel; });
    update();
}

void TPageCanvas::Clear()
{
    dragged_ = nullptr;
    fields_.clear();
    update();
}

std::vector<TMaskPanel*> TPageCanvas::Fields() const
{
    std::vector<TMaskPanel*> fields;
    fields.reserve(fields_.size());
    for (const auto& field : fields_)
        fields.push_back(field.get());
    return fields;
}

TMaskPanel* TPageCanvas::FieldAt(QPoint at) const
{
    // Painted in creation order: the last one made lies on top.
    for (auto field = fields_.rbegin(); field != fields_.rend(); ++field)
        if (!(*field)->IsStyleBox() && (*field)->Box.contains(at))
            return field->get();
    return nullptr;
}

// Works in global points because the canvas and the edit control have different origins. The panel
// is read again after the signal, so a receiver must leave it alive.
void TPageCanvas::Press(TMaskPanel* panel, Qt::KeyboardModifiers modifiers, QPoint global)
{
    emit Pressed(panel, modifiers & Qt::ControlModifier);
    // Taken after the press, which snaps the box.
    dragged_ = panel;
    grab_ = global;
    startPos_ = panel->Box.topLeft();
    setCursor(Qt::ClosedHandCursor);
}

bool TPageCanvas::Drag(QPoint global)
{
    if (!dragged_)
        return false;
    // Reckoned from the start of the drag each time, so no steps add up. A box at (50, 40),
    // grabbed at (200, 300) with the mouse now at (207, 290), goes to (57, 30).
    dragged_->Box.moveTopLeft(startPos_ + global - grab_);
    update();
    emit Moving(dragged_);
    return true;
}

bool TPageCanvas::Release()
{
    if (!dragged_)
        return false;
    TMaskPanel* panel = dragged_;
    // Cleared before the signal, so a receiver that calls back finds no drag running.
    dragged_ = nullptr;
    unsetCursor();
    emit Released(panel, panel->Box.topLeft() != startPos_);
    return true;
}

void TPageCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    if (!Picture.isNull())
        painter.drawImage(0, 0, Picture);
    // The item rows below the first: outlines of each item field's size.
    if (settings_.itemCount > 0) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        for (const auto& field : fields_) {
            if (!field->Stored.name.startsWith(u'+'))
                continue;
            const QRect& box = field->Box;
            // Starts at 1 because the field itself is row 0. With a row distance of 20 and an item
            // count of 3, a box at y 100 gets outlines at 120, 140 and 160.
            for (int k = 1; k <= settings_.itemCount; ++k)
                painter.drawRect(box.x(), box.y() + k * settings_.rowDistance, box.width() - 1, box.height() - 1);
        }
    }
    for (const auto& field : fields_) {
        if (field->IsStyleBox() || !field->Box.intersects(dirty))
            continue;
        const QRect& box = field->Box;
        painter.fillRect(box, MaskColor(field->Stored.background));
        painter.setFont(field->Font());
        painter.setPen(MaskColor(field->Stored.fontColor));
        painter.drawText(box.adjusted(1, 1, -1, -1), int(field->Alignment() | Qt::AlignTop) | Qt::TextWordWrap,
                         field->Stored.text);
        if (field->Bordered()) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            // A one pixel pen draws one pixel past the rectangle's size, so the 1 less keeps the
            // border inside the box.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        }
    }
}

void TPageCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        if (TMaskPanel* panel = FieldAt(at))
            Press(panel, event->modifiers(), event->globalPosition().toPoint());
        else
            emit BackgroundPressed();
    }
    QWidget::mousePressEvent(event);
}

void TPageCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!Drag(event->globalPosition().toPoint()))
        QWidget::mouseMoveEvent(event);
}

void TPageCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // Release is tried for the left button only; letting go of another one leaves the drag
    // running.
    if (event->button() != Qt::LeftButton || !Release())
        QWidget::mouseReleaseEvent(event);
}

void TPageCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    if (TMaskPanel* panel = FieldAt(event->pos()))
        emit ContextMenuAsked(panel, event->globalPos());
}

} // namespace nymsze
