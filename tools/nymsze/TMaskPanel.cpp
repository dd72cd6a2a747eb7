#include "tools/nymsze/TMaskPanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace nymsze {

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

uint32_t MaskColorValue(const QColor& color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

TMaskPanel::TMaskPanel(QWidget* canvas) : QPlainTextEdit(canvas)
{
    setObjectName(QStringLiteral("MaskPanel"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    document()->setDocumentMargin(1);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = toPlainText();
        if (text.size() > kMaxText) {
            const QSignalBlocker block(this);
            setPlainText(text.left(kMaxText));
            moveCursor(QTextCursor::End);
        }
    });
}

void TMaskPanel::SetField(const TMaskField& field)
{
    Stored = field;
    setPlainText(field.text);
    // No height stored: the font size plus 6.
    setGeometry(field.left, field.top, field.width, field.height != 0 ? field.height : field.fontSize + 6);
    ApplyLook();
    setVisible(!IsStyleBox());
}

TMaskField TMaskPanel::Field() const
{
    TMaskField field = Stored;
    field.text = toPlainText();
    field.left = x();
    field.top = y();
    field.width = width();
    // A box that kept the height it was given for "none stored" stores none again.
    field.height = Stored.height == 0 && height() == Stored.fontSize + 6 ? 0 : height();
    return field;
}

void TMaskPanel::SetBordered(bool bordered)
{
    bordered_ = bordered;
    setFrameShape(bordered ? QFrame::Box : QFrame::NoFrame);
}

void TMaskPanel::ApplyLook()
{
    QFont font(Stored.fontName);
    font.setPointSize(qMax(1, Stored.fontSize));
    font.setBold(Stored.fontStyle & 1);
    font.setItalic(Stored.fontStyle & 2);
    font.setUnderline(Stored.fontStyle & 4);
    font.setStrikeOut(Stored.fontStyle & 8);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, MaskColor(Stored.background));
    colours.setColor(QPalette::Text, MaskColor(Stored.fontColor));
    setPalette(colours);
    const Qt::Alignment align = Stored.alignment == 1 ? Qt::AlignRight : Stored.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(align);
    document()->setDefaultTextOption(option);
}

void TMaskPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMaskPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit Pressed(this, event->modifiers() & Qt::ControlModifier);
        dragging_ = true;
        grab_ = event->globalPosition().toPoint();
        startPos_ = pos();
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    QPlainTextEdit::mousePressEvent(event);
}

void TMaskPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        move(startPos_ + event->globalPosition().toPoint() - grab_);
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

void TMaskPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        viewport()->unsetCursor();
        emit Released(this, pos() != startPos_);
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void TMaskPanel::contextMenuEvent(QContextMenuEvent* event)
{
    emit ContextMenuAsked(this, event->globalPos());
}

} // namespace nymsze
