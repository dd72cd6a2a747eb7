/*
 * Lets the user pick a colour from one popup window that all the colour boxes share. A box's
 * showPopup() hands itself to OpenFor(), which remembers it in box_, places the window beside it
 * and checks the swatch of its current colour. A click on a swatch, or an accepted colour dialog,
 * ends in Choose(), which writes the colour back through SetActiveColor() and hides the window.
 * The window is created with the first box and deleted when the application quits; it loads the
 * dialog's 16 custom colours at the start and stores them at the end.
 */
#include "base/ll/TllColorEdit.h"

#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStylePainter>

namespace {

constexpr int kButtonSize = 20;
constexpr int kSwatchSize = 14;

// The table's order matters: entry i belongs to button i of system_, both when the buttons are
// created and when OpenFor() recolours them.
struct TSystemColor {
    const char* Hint;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The system's colours by the names the palette shows, each read from the
// desktop's palette when the window opens.
const TSystemColor kSystemColors[] = {
    {"Active Border", QPalette::Active, QPalette::Mid},
    {"Active Caption", QPalette::Active, QPalette::Highlight},
    {"Application Workspace", QPalette::Active, QPalette::Dark},
    {"Background", QPalette::Active, QPalette::Window},
    {"Button Face", QPalette::Active, QPalette::Button},
    {"Button Highlight", QPalette::Active, QPalette::Light},
    {"Button Shadow", QPalette::Active, QPalette::Mid},
    {"ButtonText", QPalette::Active, QPalette::ButtonText},
    {"Caption Text", QPalette::Active, QPalette::HighlightedText},
    {"Gradient active Caption", QPalette::Active, QPalette::Link},
    {"Gradient inactive Caption", QPalette::Inactive, QPalette::Link},
    {"Gray Text", QPalette::Disabled, QPalette::Text},
    {"Highlight", QPalette::Active, QPalette::Highlight},
    {"Highlight Text", QPalette::Active, QPalette::HighlightedText},
    {"Inactive Border", QPalette::Inactive, QPalette::Midlight},
    {"Inactive Caption", QPalette::Inactive, QPalette::Highlight},
    {"Inactive Caption Text", QPalette::Inactive, QPalette::HighlightedText},
    {"Info Back", QPalette::Active, QPalette::ToolTipBase},
    {"Info Text", QPalette::Active, QPalette::ToolTipText},
    {"Menu", QPalette::Active, QPalette::Window},
    {"Menu Text", QPalette::Active, QPalette::WindowText},
    {"Scroll Bar", QPalette::Active, QPalette::Midlight},
    {"3D Shadow", QPalette::Active, QPalette::Shadow},
    {"3D Light", QPalette::Active, QPalette::Light},
    {"Window", QPalette::Active, QPalette::Base},
    {"Window Frame", QPalette::Active, QPalette::Shadow},
    {"Window Text", QPalette::Active, QPalette::Text},
};

// Null until Instance() first runs and again after Release(); a later Instance() would build a new
// window.
TfrmllColor* theWindow = nullptr;

QString CustomColorName(int index)
{
    return QStringLiteral("Color") + QChar(u'A' + index);
}

} // namespace

TColorComboBoxButton::TColorComboBoxButton(QWidget* parent)
    : QPushButton(parent)
{
    setFlat(true);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kButtonSize, kButtonSize);
}

void TColorComboBoxButton::SetSqareColor(const QColor& color)
{
    color_ = color;
    update();
}

void TColorComboBoxButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    // The bevel marks the checked or pressed swatch; the others show just the square, centred with
    // 3 pixels around it.
    if (isChecked() || isDown())
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect swatch((width() - kSwatchSize) / 2, (height() - kSwatchSize) / 2, kSwatchSize, kSwatchSize);
    painter.fillRect(swatch, color_);
    painter.setPen(Qt::gray);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

// Row must be 0 to 6 and column 0 to 7, as both index the tables unchecked. Columns 0 and 1 are
// greys. In the others, rows 0 to 3 brighten the hue from dark to pure, and rows 4 to 6 lighten it
// by raising the remaining channels: in the red column, row 1 gives (0x80, 0, 0), row 3 (0xFF, 0,
// 0) and row 4 (0xFF, 0x40, 0x40).
QColor TfrmllColor::PaletteColor(int row, int column)
{
    static const int darkGreys[] = {0x00, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70};
    static const int lightGreys[] = {0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xFF};
    static const int full[] = {0x40, 0x80, 0xC0, 0xFF};
    static const int others[] = {0x40, 0x80, 0xC0};
    if (column == 0)
        return QColor(darkGreys[row], darkGreys[row], darkGreys[row]);
    if (column == 1)
        return QColor(lightGreys[row], lightGreys[row], lightGreys[row]);
    const int on = row < 4 ? full[row] : 0xFF;
    const int off = row < 4 ? 0 : others[row - 4];
    // Red, yellow, green, cyan, blue, magenta: which channels are full.
    static const bool channels[6][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
    const bool* hue = channels[column - 2];
    return QColor(hue[0] ? on : off, hue[1] ? on : off, hue[2] ? on : off);
}

TfrmllColor& TfrmllColor::Instance()
{
    if (!theWindow) {
        theWindow = new TfrmllColor;
        // The application owns it: its custom colours are written at the end.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &TfrmllColor::Release);
    }
    return *theWindow;
}

void TfrmllColor::Release()
{
    // The destructor writes the custom colours, so the settings store must still be usable at this
    // point.
    delete theWindow;
    theWindow = nullptr;
}

TfrmllColor::TfrmllColor()
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(255, 177);
    auto* group = new QButtonGroup(this);
    // One exclusive group spans the palette, the system colours and the custom swatch, so checking
    // one unchecks the previous one wherever it stands.
    group->setExclusive(true);
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 8; ++column) {
            palette_.push_back(AddButton(5 + column * kButtonSize, 5 + row * kButtonSize, PaletteColor(row, column),
                                         QString()));
            group->addButton(palette_.back());
        }
    for (int i = 0; i < int(std::size(kSystemColors)); ++i) {
        const TSystemColor& entry = kSystemColors[i];
        // Four to a row, right of the palette, which ends at x = 165: the last of the 27 entries,
        // index 26, lands in column 2 of row 6, at (210, 125).
        system_.push_back(AddButton(170 + (i % 4) * kButtonSize, 5 + (i / 4) * kButtonSize,
                                    QApplication::palette().color(entry.Group, entry.Role),
                                    QString::fromLatin1(entry.Hint)));
        group->addButton(system_.back());
    }
    custom_ = AddButton(5, 150, Qt::white, QStringLiteral("Custom Color, from standard Windows Color Dialogue"));
    group->addButton(custom_);
    other_ = new QPushButton(this);
    other_->setGeometry(28, 150, width() - 5 - 28, kButtonSize);
    other_->setToolTip(QStringLiteral("Open standard Windows Color Dialogue"));
    connect(other_, &QPushButton::clicked, this, &TfrmllColor::OtherColors);
    ReadCustomColors();
}

TfrmllColor::~TfrmllColor()
{
    WriteCustomColors();
}

TColorComboBoxButton* TfrmllColor::AddButton(int x, int y, const QColor& color, const QString& hint)
{
    auto* button = new TColorComboBoxButton(this);
    button->move(x, y);
    button->SetSqareColor(color);
    button->setToolTip(hint);
    connect(button, &QPushButton::clicked, this, [this, button] { Choose(button); });
    return button;
}

void TfrmllColor::ReadCustomColors()
{
    CustomColors.clear();
    for (int i = 0; i < 16; ++i) {
        const QString text = PrfStd().RegReadString(TRegRoot::CurrentUser, QString::fromLatin1(kRegistryKey),
                                                    CustomColorName(i));
        bool ok = false;
        // Kept as the colour value of the system: blue, green, red from the top.
        const uint value = text.toUInt(&ok, 16);
        // Red is the lowest byte: "0080FF" reads as red 0xFF, green 0x80, blue 0. Text that is not
        // a hexadecimal number, an empty one included, becomes white, so the list ends up with 16
        // entries either way.
        CustomColors.append(ok ? QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF))
                               : QColor(Qt::white));
    }
}

void TfrmllColor::WriteCustomColors() const
{
    for (int i = 0; i < CustomColors.size() && i < 16; ++i) {
        const QColor& color = CustomColors.at(i);
        // Must mirror the byte order of ReadCustomColors(), or red and blue would swap with each
        // run.
        const uint value = uint(color.red()) | uint(color.green()) << 8 | uint(color.blue()) << 16;
        PrfStd().RegWriteString(TRegRoot::CurrentUser, QString::fromLatin1(kRegistryKey), CustomColorName(i),
                                QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper());
    }
}

// Null until the window has been opened once, since nothing is checked before that.
TColorComboBoxButton* TfrmllColor::PressedButton() const
{
    for (const auto* list : {&palette_, &system_})
        for (TColorComboBoxButton* button : *list)
            if (button->isChecked())
                return button;
    return custom_->isChecked() ? custom_ : nullptr;
}

void TfrmllColor::OpenFor(TllColorEdit* box)
{
    box_ = box;
    QPoint at = box->mapToGlobal(QPoint(0, box->height()));
    if (const QScreen* screen = box->screen()) {
        const QRect area = screen->availableGeometry();
        // Too far right, the window is shifted left to fit; too low, it flips above the box. With
        // the area's right edge at 1919, a box at x = 1800 gets the 255-pixel window at 1664.
        if (at.x() + width() > area.right())
            at.setX(area.right() - width());
        if (at.y() + height() > area.bottom())
            at.setY(box->mapToGlobal(QPoint(0, 0)).y() - height());
    }
    move(at);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, box->DropDnColor.isValid() ? box->DropDnColor
                                                                  : QApplication::palette().color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    // Must come before the search below, which compares against the swatches' colours; the
    // desktop's palette may have changed since the last opening.
    for (std::size_t i = 0; i < system_.size(); ++i)
        system_[i]->SetSqareColor(QApplication::palette().color(kSystemColors[i].Group, kSystemColors[i].Role));
    // The first match wins, palette before system colours, so white checks the last swatch of the
    // light greys even if a system colour is white too. A colour found in neither list is put into
    // the custom swatch.
    TColorComboBoxButton* match = nullptr;
    for (const auto* list : {&palette_, &system_})
        for (TColorComboBoxButton* button : *list)
            if (!match && button->SqareColor() == box->ActiveColor())
                match = button;
    if (!match) {
        custom_->SetSqareColor(box->ActiveColor());
        match = custom_;
    }
    // setChecked() does not emit clicked, so marking the swatch does not run Choose().
    match->setChecked(true);
    other_->setText(box->OtherBtnCaption);
    show();
}

void TfrmllColor::Choose(TColorComboBoxButton* button)
{
    // A clicked swatch is already checked, but OtherColors() calls this for the custom swatch
    // without a click.
    button->setChecked(true);
    if (box_)
        box_->SetActiveColor(button->SqareColor());
    hide();
}

void TfrmllColor::OtherColors()
{
    QColor color = custom_->SqareColor();
    bool ok = false;
    // Held for as long as the question is open, so that event() does not hide the window when the
    // dialog takes the activation.
    asking_ = true;
    if (AskColor)
        ok = AskColor(color);
    else {
        QColorDialog dialog(color, this);
        for (int i = 0; i < CustomColors.size(); ++i)
            QColorDialog::setCustomColor(i, CustomColors.at(i));
        ok = dialog.exec() == QDialog::Accepted;
        color = dialog.currentColor();
        // Copied back before the result is looked at, so custom colours edited in the dialog are
        // kept even when it is cancelled.
        for (int i = 0; i < CustomColors.size(); ++i)
            CustomColors[i] = QColorDialog::customColor(i);
    }
    asking_ = false;
    if (!ok)
        return;
    custom_->SetSqareColor(color);
    Choose(custom_);
}

void TfrmllColor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

bool TfrmllColor::event(QEvent* event)
{
    // Closes when it loses the activation, but not for its own dialog.
    if (event->type() == QEvent::WindowDeactivate && !asking_)
        hide();
    // The base must still get the event: it dispatches to keyPressEvent() and paintEvent().
    return QWidget::event(event);
}

// Draws only the border; the background is filled beforehand because OpenFor() turns on
// autoFillBackground.
void TfrmllColor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TllColorEdit::TllColorEdit(QWidget* parent)
    : QComboBox(parent)
{
    addItem(QString());
    setFixedSize(22 + 22 / 2 + 8, 22);
    // Creates the shared window now, custom colours included, rather than at the first opening.
    TfrmllColor::Instance();
}

// The colour is stored before OnChanged runs, so a handler reads the new one. Setting an equal
// colour does nothing, so a handler may set the same colour again without a loop.
void TllColorEdit::SetActiveColor(const QColor& color)
{
    if (color == active_)
        return;
    active_ = color;
    update();
    if (OnChanged)
        OnChanged(this);
}

// Replaces the combo box's own list; the base is not called.
void TllColorEdit::showPopup()
{
    TfrmllColor::Instance().OpenFor(this);
}

void TllColorEdit::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    // The width always follows the height.
    const int wanted = height() + height() / 2 + 8;
    // setFixedWidth() resizes again, and this test ends the round. A height of 30 gives 30 + 15 +
    // 8 = 53.
    if (width() != wanted)
        setFixedWidth(wanted);
}

void TllColorEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const int inset = height() / 5;
    // The extra 1 makes up for the outline reaching one pixel past its QRect: at 41 × 22 the inset
    // is 4 and stays 4 on all sides.
    const QRect swatch = rect().adjusted(inset, inset, -inset - 1, -inset - 1);
    painter.setPen(Qt::gray);
    painter.setBrush(active_);
    painter.drawRect(swatch);
}
