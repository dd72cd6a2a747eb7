/*
 * Keeps a line edit's text a decimal number in the locale's notation. A typed key is tried on a
 * copy of the text and enters the edit if the result is acceptable, while a paste is done first
 * and then undone or capped. The lower bound waits until the focus leaves or a value is set. The
 * number is not stored but parsed from the text when asked for, except between BeginLoading and
 * Loaded, when a held value stands in for it. The spin variant's own steps go through the same
 * reading and setting.
 */
#include "base/ll/TllFloatEdit.h"

#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QToolButton>

#include <cmath>
#include <utility>

namespace {

constexpr QChar kEnter = u'\r';
constexpr QChar kLineFeed = u'\n';
constexpr QChar kEscape = u'\x1b';

bool IsExponent(QChar key)
{
    return key == u'E' || key == u'e';
}

} // namespace

TllCustomFloatEdit::TllCustomFloatEdit(QWidget* parent)
    : QLineEdit(parent)
    , separator_(QLocale().decimalPoint().at(0))
{
    setAlignment(Qt::AlignRight);
    setText(QString::number(min_, 'f', 1).replace(u'.', separator_));
}

QString TllCustomFloatEdit::Formatted(double value) const
{
    return QString::number(value, 'f', digits_).replace(u'.', separator_);
}

// Surrounding blanks are ignored. The C locale does the parsing, so with a comma as separator
// "1,5" is first turned into "1.5". An infinite or NaN result counts as no number.
bool TllCustomFloatEdit::ToNumber(const QString& text, double& number) const
{
    QString plain = text.trimmed();
    if (separator_ != u'.') {
        // A point is no separator here: "1.5" is no number where "1,5" is.
        if (plain.contains(u'.'))
            return false;
        plain.replace(separator_, u'.');
    }
    bool ok = false;
    number = QLocale::c().toDouble(plain, &ok);
    return ok && std::isfinite(number);
}

double TllCustomFloatEdit::Value() const
{
    if (loading_)
        return heldValue_;
    const QString shown = text();
    double number = 0;
    if (shown.isEmpty() || shown == QStringLiteral("-") || shown == QString(separator_) || shown == QStringLiteral("E"))
        number = 0;
    else if (!ToNumber(shown, number))
        number = min_;
    // The bounds apply to the zeros above as well: with a minimum of 5 an empty text reads as 5.
    return qBound(min_, number, max_);
}

void TllCustomFloatEdit::SetValue(double value)
{
    if (loading_) {
        heldValue_ = value;
        return;
    }
    if (value > max_) {
        ShowError();
        value = max_;
    } else if (value < min_) {
        ShowError();
        value = min_;
    }
    // Formatting rounds to the set decimals, and Value later reads the rounded text: with one
    // decimal 2.34 is kept as 2.3.
    setText(Formatted(value));
}

void TllCustomFloatEdit::SetMin(double value)
{
    if (value == min_)
        return;
    // The check is against the present maximum, so outside loading a range of 0..100 is moved to
    // 200..300 by setting the maximum first. The shown text is not touched here; Value clamps it
    // when read.
    if (value > max_ && !loading_)
        throw EllFloatEdit(QStringLiteral("Minimum value must not be greater than maximum value !"));
    min_ = value;
}

void TllCustomFloatEdit::SetMax(double value)
{
    if (value == max_)
        return;
    if (value < min_ && !loading_)
        throw EllFloatEdit(QStringLiteral("Maximum value must not be less than minimum value !"));
    max_ = value;
}

void TllCustomFloatEdit::Loaded()
{
    // Cleared first, since SetValue would otherwise only store the held value again. The bounds
    // are put in order next, because SetValue clamps against them.
    loading_ = false;
    if (min_ > max_)
        std::swap(min_, max_);
    SetValue(heldValue_);
}

void TllCustomFloatEdit::ShowError() const
{
    if (!ErrorMessage.isEmpty())
        PrfStd().ShowMsg(ErrorMessage);
}

void TllCustomFloatEdit::RestoreRemembered()
{
    setText(Formatted(remembered_));
    selectAll();
}

// Works out the text the key would produce and inserts the key only when that text passes the
// tests; Enter, Escape, a lone minus and a lone separator are dealt with here and not inserted.
bool TllCustomFloatEdit::FilterCharacter(QChar key)
{
    if (key == kEnter || key == kLineFeed) {
        if (OnEnterPress)
            OnEnterPress(this);
        return false;
    }
    if (key == kEscape) {
        RestoreRemembered();
        return false;
    }
    if (!(key == u'-' || key.isDigit() || IsExponent(key) || key == separator_))
        return false;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? selectedText().size() : 0;
    const QString shown = text();
    // The key replaces the selection, as insert does later: "12.5" with the 2 selected and a typed
    // 7 gives "17.5".
    const QString result = shown.left(start) + key + shown.mid(start + length);
    // A lone minus does not parse, so a zero is added and selected for the next digit to replace:
    // "-" and then "5" gives "-5".
    if (result == QStringLiteral("-")) {
        setText(QStringLiteral("-0"));
        setSelection(1, 1);
        return false;
    }
    if (result == QString(separator_)) {
        setText(QStringLiteral("0") + separator_ + QStringLiteral("0"));
        setSelection(2, 1);
        return false;
    }
    double number = 0;
    // Only the upper bound is tested. With a minimum of 10, the 1 that begins "15" must be let in
    // although it is too small.
    if (!ToNumber(result, number) || number > max_)
        return false;
    // "5." has no digit after the separator, so the count below would not stop it when no decimals
    // are allowed.
    if (key == separator_ && digits_ == 0)
        return false;
    const int separatorAt = result.indexOf(separator_);
    // With one decimal "1.25" is refused, as 4 - 1 - 1 = 2 digits follow the point. With an
    // exponent those digits are not the number's decimals, so the count is skipped.
    if (!result.contains(u'E', Qt::CaseInsensitive) && separatorAt >= 0 && result.size() - separatorAt - 1 > digits_)
        return false;
    insert(QString(key));
    return true;
}

void TllCustomFloatEdit::keyPressEvent(QKeyEvent* event)
{
    // Caught before QLineEdit sees it, as its own paste would skip the checks; the virtual call
    // also lets the spin edit refuse.
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QChar key = typed.at(0);
        if (!AdditionalDecimalSeparator.isNull() && key == AdditionalDecimalSeparator)
            key = separator_;
        // Backspace, tab and the other control characters pass as they are.
        if (key.unicode() >= 32 || key == kEnter || key == kLineFeed || key == kEscape) {
            FilterCharacter(key);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TllCustomFloatEdit::Paste()
{
    // Text, cursor and selection are noted before pasting, because setText moves the cursor and
    // drops the selection.
    const QString before = text();
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = hasSelectedText() ? selectedText().size() : 0;
    paste();
    double number = 0;
    if (!ToNumber(text(), number)) {
        setText(before);
        if (length > 0)
            setSelection(start, length);
        else
            setCursorPosition(cursor);
    } else if (number > max_) {
        ShowError();
        setText(Formatted(max_));
    }
}

void TllCustomFloatEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            // The menu's paste action is wired to QLineEdit's unchecked paste; it is cut off and
            // led to the checked one.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { Paste(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TllCustomFloatEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    remembered_ = Value();
}

void TllCustomFloatEdit::focusOutEvent(QFocusEvent* event)
{
    if (text().isEmpty())
        setText(Formatted(min_));
    double number = 0;
    // The raw number is tested instead of Value, which clamps and so would hide a number out of
    // range.
    if (!ToNumber(text(), number) || number < min_ || number > max_) {
        ShowError();
        RestoreRemembered();
        // The focus stays and the exit is not reported.
        setFocus();
        return;
    }
    setText(Formatted(number));
    QLineEdit::focusOutEvent(event);
}

TllSpinFloatEdit::TllSpinFloatEdit(QWidget* parent)
    : TllCustomFloatEdit(parent)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setCursor(Qt::ArrowCursor);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { Step(true); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(false); });
    // The text ends 2 pixels before the buttons.
    setTextMargins(0, 0, 15 + 2, 0);
    // With both fonts 16 pixels high this gives 4 + 16 + 4 + 2 = 26.
    const int font = fontMetrics().height();
    const int systemFont = QFontMetrics(QApplication::font()).height();
    setMinimumHeight(4 + font + qMin(font, systemFont) / 4 + 2);
}

void TllSpinFloatEdit::Step(bool up)
{
    if (isReadOnly()) {
        MessageBeep();
        return;
    }
    // Going up by 1 from 99.5 with a maximum of 100 asks for 100.5, so SetValue shows the message
    // and sets 100.
    if (OnComputedIncrement)
        OnComputedIncrement(this, up);
    else
        SetValue(Value() + (up ? Increment : -Increment));
}

void TllSpinFloatEdit::Paste()
{
    if (EditorEnabled && !isReadOnly())
        TllCustomFloatEdit::Paste();
}

void TllSpinFloatEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        if (EditorEnabled)
            Step(event->key() == Qt::Key_Up);
        return;
    }
    // With the editor off, Escape still restores the value and keys that type no text, such as the
    // cursor keys, go straight to QLineEdit.
    if (!EditorEnabled) {
        if (event->key() == Qt::Key_Escape)
            RestoreRemembered();
        else if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste) || !event->text().isEmpty())
            return;
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Cut) && isReadOnly())
        return;
    TllCustomFloatEdit::keyPressEvent(event);
}

void TllSpinFloatEdit::resizeEvent(QResizeEvent* event)
{
    TllCustomFloatEdit::resizeEvent(event);
    // At least 2, so each button keeps a pixel. An odd height gives the spare pixel to the lower
    // button: 21 splits into 10 and 11.
    const int height = qMax(2, this->height() - 5);
    const int left = width() - 5 - 15;
    up_->setGeometry(left, 0, 15, height / 2);
    down_->setGeometry(left, height / 2, 15, height - height / 2);
}
