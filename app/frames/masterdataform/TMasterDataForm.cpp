#include "app/frames/masterdataform/TMasterDataForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/users/StatusPanelUser.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ControlHelpers.h"
#include "base/lists/TBlstd.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>


#include <cstring>

namespace {

// A status-bar panel that reports its double-click.
class TPanelLabel : public QLabel {
public:
    TPanelLabel(QWidget* parent, std::function<void()> onDoubleClick)
        : QLabel(parent), onDoubleClick_(std::move(onDoubleClick))
    {
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { onDoubleClick_(); }

private:
    std::function<void()> onDoubleClick_;
};

} // namespace

TMasterDataForm::TMasterDataForm(QWidget* owner, const QString& objectName, const QString& title,
                                 const QString& newCaption)
    : QDialog(owner)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* menu = menuBar->addMenu(QStringLiteral("&Adatállomány"));
    MenuUj = menu->addAction(QStringLiteral("&Uj rekord felvitel"), this, [this] { BtnUjClick(); });
    MenuModos = menu->addAction(QStringLiteral("Rekord &módosítás"), this, [this] { BtnModosClick(); });
    MenuErvenyesit = menu->addAction(QStringLiteral("Rekord érvény&esítés"), this, [this] { RekordErvClick(); });
    MenuErvenytelenit =
        menu->addAction(QStringLiteral("Rekord érvény&telenítés"), this, [this] { RekordErvtlenClick(); });
    menu->addAction(QStringLiteral("&Segédlista"), this, [this] { BtnListaClick(); });
    menu->addAction(QStringLiteral("Módosító"), this, [this] { ShowModifier(); });
    menu->addAction(QStringLiteral("Kilépés"), this, [this] { BtnPardonClick(); });
    NameMenuItems(menu, {"MenuUj", "MenuModos", "MenuErvenyesit", "MenuErvenytelenit", "MnuSegedlista", "MnuModosito",
                         "MnuKilepes"});

    Header = new TBorvikaHeader(this);
    Header->SetTitle(title);
    layout->addWidget(Header);
    Body = new QVBoxLayout;
    layout->addLayout(Body);

    auto* buttons = new QHBoxLayout;
    // The spin button: its two arrows on one named box.
    auto* spin = new QWidget(this);
    spin->setObjectName(QStringLiteral("btnPrevNext"));
    auto* arrows = new QHBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    BtnPrev = new QToolButton(spin);
    BtnPrev->setObjectName(QStringLiteral("btnPrevNextUp"));
    BtnPrev->setArrowType(Qt::UpArrow);
    BtnNext = new QToolButton(spin);
    BtnNext->setObjectName(QStringLiteral("btnPrevNextDown"));
    BtnNext->setArrowType(Qt::DownArrow);
    arrows->addWidget(BtnPrev);
    arrows->addWidget(BtnNext);
    BtnUj = new TBtnUj(this);
    BtnUj->setText(newCaption);
    BtnModos = new TBtnModos(this);
    BtnLista = new TBtnLista(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(spin);
    for (TXButton* button : {BtnUj, BtnModos, BtnLista, BtnRendben, BtnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    StatusBar = new QStatusBar(this);
    // A double click shows the user only on the panel of the modifying user.
    for (QLabel*& panel : Panels) {
        const bool userPanel = &panel == &Panels[1];
        panel = new TPanelLabel(StatusBar, [this, userPanel] {
            if (userPanel)
                ShowModifier();
        });
        StatusBar->addWidget(panel, 1);
    }
    layout->addWidget(StatusBar);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));

    connect(BtnUj, &QAbstractButton::clicked, this, [this] { BtnUjClick(); });
    connect(BtnModos, &QAbstractButton::clicked, this, [this] { BtnModosClick(); });
    connect(BtnLista, &QAbstractButton::clicked, this, [this] { BtnListaClick(); });
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon, &QAbstractButton::clicked, this, [this] { BtnPardonClick(); });
    connect(BtnPrev, &QAbstractButton::clicked, this, [this] { StepRecord(false); });
    connect(BtnNext, &QAbstractButton::clicked, this, [this] { StepRecord(true); });
}

void TMasterDataForm::DefStat()
{
    mode_ = Browsing;
    for (QWidget* control : {static_cast<QWidget*>(BtnUj), static_cast<QWidget*>(BtnModos),
                             static_cast<QWidget*>(BtnLista), static_cast<QWidget*>(BtnPrev),
                             static_cast<QWidget*>(BtnNext)})
        control->setEnabled(true);
    BtnRendben->setEnabled(false);
    for (QAction* item : {MenuUj, MenuModos, MenuErvenyesit, MenuErvenytelenit})
        item->setEnabled(true);
    BtnNext->setFocus();
}

void TMasterDataForm::ModStat()
{
    BtnPrev->setEnabled(false);
    BtnNext->setEnabled(false);
    BtnRendben->setEnabled(true);
    MenuErvenyesit->setEnabled(false);
    MenuErvenytelenit->setEnabled(false);
    const bool creating = mode_ == NewRecord;
    BtnUj->setEnabled(creating);
    MenuUj->setEnabled(creating);
    BtnModos->setEnabled(!creating);
    MenuModos->setEnabled(!creating);
}

void TMasterDataForm::SetStatusPanels(int valid, int user, const uint8_t (&date)[3])
{
    Panels[0]->setText(ledger::ValidPanelText(valid));
    Panels[1]->setText(ledger::ModifierPanelText(user));
    Panels[2]->setText(ledger::ModifiedPanelText(date));
}

void TMasterDataForm::BtnRendbenClick()
{
    if (mode_ == NewRecord) {
        setUpdatesEnabled(false);
        const int saved = SavedCount;
        BtnUjClick();
        // A refused save keeps the typed record in the window.
        if (mode_ == NewRecord && SavedCount != saved)
            BtnPardonClick();
        setUpdatesEnabled(true);
    } else {
        BtnModosClick();
    }
}

void TMasterDataForm::ShowModifier()
{
    ShowStatusPanelUser(Panels[1]->text(), this);
}

bool TMasterDataForm::StepInListOrder(TBlstd& list, bool forward, void* record, int32_t& position)
{
    if (position == 0)
        return false;
    list.CurrentPos = position;
    if (!(forward ? list.b_next(record, list.OnLsFilter) : list.b_prev(record, list.OnLsFilter)))
        return false;
    position = list.CurrentPos;
    return true;
}

bool TMasterDataForm::FocusTowardsListOrPardon() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus == BtnLista || focus == BtnPardon;
}

bool TMasterDataForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        TakeListChoices();
    return QDialog::event(event);
}

void TMasterDataForm::keyPressEvent(QKeyEvent* event)
{
    // Enter moves to the next field, as in every data-entry window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMasterDataForm::reject()
{
    // Esc and the close box go through "&Pardon", which leaves an edit first.
    if (mode_ != Browsing)
        BtnPardonClick();
    else
        QDialog::reject();
}

TSuperIO* MakeMasterDataField(QWidget* parent, const QString& name, const QString& caption, int maxLength,
                              int editWidth, int captionWidth)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(name);
    field->SetCaption(caption);
    field->SetCaptionEnabled(true);
    field->SetCaptionWidth(captionWidth);
    field->SetEditEnabled(true);
    field->SetEditWidth(editWidth);
    field->SetMaxLength(maxLength);
    field->setFixedHeight(22);
    return field;
}

bool NumberWithin(TSuperIO* field, int max)
{
    const double value = field->GetAsDouble();
    if (value >= 0 && value <= max)
        return true;
    QString text = Tr(QStringLiteral("rsInvalidValue=Érvénytelen adat! (min. %d, max. %d lehet)"));
    for (const QString& bound : {QStringLiteral("0"), QString::number(max)})
        text.replace(text.indexOf(QStringLiteral("%d")), 2, bound);
    ledger::Refuse(text);
    field->Activate();
    return false;
}

TSuperIO* MakeMasterDataChoice(QWidget* parent, const QString& name, const QString& caption,
                               const QStringList& lines, int captionWidth)
{
    TSuperIO* field = MakeMasterDataField(parent, name, caption, 30, 180, captionWidth);
    field->SetItems(lines);
    field->SetDropDownEnabled(true);
    field->SetEditEnabled(false);
    return field;
}
