/*
 * Shows the designer's commands as buttons in a small window that can lie flat or stand upright. A
 * click passes the button's number to the callback given to SetCommand; the window does not know
 * what the commands do. Arrange builds the layout from the current direction, and both the context
 * menu and a double click on the title bar reach it through SetHorizontal. The direction is read
 * from the user registry at construction and written back by the destructor.
 */
#include "app/designedlists/designer/TfrmDesFloat.h"

#include "base/controls/FormPlacement.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/TextHelpers.h"
#include "base/helpers/UserRegIni.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

namespace designedlists {

namespace {

// A position in this table is the command number sent to the callback, so entries must not be
// moved to change the order on screen; kOrder does that. Number 5, "Új lista", stands first there.
const char* const kHints[15] = {
    "Font", "Szegély", "Minta", "Igazítás", "Formátum", "Új lista", "Lista megnyitása", "Lista mentése más néven",
    "Másol", "Kivág", "Beilleszt", "Sor beszúrása", "Sor törlése", "Oszlop beszúrása", "Oszlop törlése",
};
// The order of the buttons; -1 a separator.
const int kOrder[] = {5, 6, 7, -1, 8, 9, 10, -1, 11, 12, 13, 14, -1, 0, 1, 2, 3, 4};

QString RegistryName() { return QStringLiteral("FloatingHorizontal"); }

} // namespace

TfrmDesFloat::TfrmDesFloat(QWidget* designer) : QWidget(designer, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmDesFloat"));
    setWindowTitle(QStringLiteral("Eszköztár"));
    for (int number = 0; number < 15; ++number) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("btn%1").arg(number));
        button->setText(QString::fromUtf8(kHints[number]));
        button->setToolTip(QString::fromUtf8(kHints[number]));
        connect(button, &QToolButton::clicked, this, [this, number] {
            // The callback is looked up at the click, so it may be set after construction. Until
            // then a click does nothing.
            if (command_)
                command_(number);
        });
        buttons_[number] = button;
    }
    // A missing entry counts as "1", horizontal; any other stored text gives the vertical form.
    horizontal_ = ReadUserRegString(RegistryName(), QStringLiteral("1")) == QStringLiteral("1");
    // Needs the buttons and the direction set above. It ends by resizing the window, so the saved
    // placement is loaded only afterwards.
    Arrange();
    SetFormTopmost(this);
    LoadFormPlacement(this);
}

TfrmDesFloat::~TfrmDesFloat()
{
    SaveFormPlacement(this);
    WriteUserRegString(RegistryName(), BoolTo01(horizontal_));
}

void TfrmDesFloat::SetHorizontal(bool horizontal)
{
    horizontal_ = horizontal;
    Arrange();
}

void TfrmDesFloat::Arrange()
{
    // A widget accepts a new layout only when it has none, so the old one goes first. The buttons
    // belong to the window and not to the layout, so they survive and are added again.
    delete layout();
    auto* box = new QBoxLayout(horizontal_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(1);
    for (int number : kOrder) {
        if (number >= 0) {
            box->addWidget(buttons_[number]);
            continue;
        }
        auto* line = new QFrame;
        // A separator runs across the direction of the row: an upright line between buttons side
        // by side, a flat one between stacked buttons.
        line->setFrameShape(horizontal_ ? QFrame::VLine : QFrame::HLine);
        box->addWidget(line);
    }
    adjustSize();
}

void TfrmDesFloat::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu;
    QAction* horizontal = menu.addAction(QStringLiteral("Vízszintes"), this, [this] { SetHorizontal(true); });
    QAction* vertical = menu.addAction(QStringLiteral("Függőleges"), this, [this] { SetHorizontal(false); });
    horizontal->setCheckable(true);
    vertical->setCheckable(true);
    horizontal->setChecked(horizontal_);
    vertical->setChecked(!horizontal_);
    menu.exec(event->globalPos());
}

bool TfrmDesFloat::event(QEvent* event)
{
    // A double click on the title bar turns the window.
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        SetHorizontal(!horizontal_);
        return true;
    }
    return QWidget::event(event);
}

} // namespace designedlists
