/*
 * Lays out a two-page dialog, fills its choice boxes and turns what was picked and typed into an
 * event for the caller to write; nothing is stored here. Prepare has to run before the dialog is
 * shown, because the constructor leaves both choice boxes empty. Run then reports whether the
 * entry was accepted, and Result reads the widgets, which keep their values after closing. The due
 * date is checked in the click handler, so Result relies on an accepted Run.
 */
#include "app/crm/events/TfrmNewEvent.h"

#include "app/records/users/TUsersNames.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Adds the label and its box to the layout one under the other. The parent owns both, so the
// returned pointer must not be deleted.
QComboBox* NewEventChoice(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box);
    return box;
}

} // namespace

TfrmNewEvent::TfrmNewEvent(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewEvent"));
    setWindowTitle(QStringLiteral("Új esemény felvétel"));
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    layout->addWidget(Pages);

    auto* entry = new QWidget(Pages);
    auto* entryLayout = new QVBoxLayout(entry);
    // The kind's label and box sit on a panel of their own so that Prepare can hide both with one
    // call.
    PanelEsemeny = new QWidget(entry);
    PanelEsemeny->setObjectName(QStringLiteral("PanelEsemeny"));
    auto* kindLayout = new QVBoxLayout(PanelEsemeny);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    Esemeny = NewEventChoice(PanelEsemeny, kindLayout, "Esemeny", QStringLiteral("Esemény"));
    entryLayout->addWidget(PanelEsemeny);
    Felelos = NewEventChoice(entry, entryLayout, "Felelos", QStringLiteral("Felelős"));
    Hatarido = new TSuperIO(entry);
    Hatarido->setObjectName(QStringLiteral("Hatarido"));
    Hatarido->SetCaptionEnabled(true);
    Hatarido->SetCaption(QStringLiteral("Határidő"));
    Hatarido->SetCaptionWidth(90);
    Hatarido->SetValueType(u'y');
    Hatarido->SetDateYearEnabled(true);
    Hatarido->SetDateCenturyEnabled(true);
    Hatarido->SetEditEnabled(true);
    Hatarido->SetMaxLength(10);
    Hatarido->SetEditWidth(90);
    Hatarido->setFixedHeight(22);
    entryLayout->addWidget(Hatarido);
    Memo = new QPlainTextEdit(entry);
    Memo->setObjectName(QStringLiteral("Memo"));
    entryLayout->addWidget(Memo, 1);
    // Added first, so this page has index 0, which Prepare and the due date check use to bring it
    // forward.
    Pages->addTab(entry, QStringLiteral("Új esemény"));

    Elozmenyek = new QTreeWidget(Pages);
    Elozmenyek->setObjectName(QStringLiteral("Elozmenyek"));
    Elozmenyek->setRootIsDecorated(false);
    Elozmenyek->setHeaderLabels({QStringLiteral("Bejegyzés"), QStringLiteral("Dátum"), QStringLiteral("Idő"),
                                 QStringLiteral("Határidő"), QStringLiteral("Rögzítő"), QStringLiteral("Felelős"),
                                 QStringLiteral("Tipus")});
    Pages->addTab(Elozmenyek, QStringLiteral("Előzmények"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, [this] {
        // A typed due date that is no date is refused, never taken as none.
        const PackedDate due = Hatarido->GetDate();
        // Four zero parts mean an empty field, which passes. Parts that are not all zero while
        // GetAsDateTime gives 0 are refused, and the dialog stays open with the text kept.
        const bool none = due.Century == 0 && due.Year == 0 && due.Month == 0 && due.Day == 0;
        if (!none && Hatarido->GetAsDateTime() == 0) {
            PrfStd().Alert(Tr(QStringLiteral("rsHibasDatum=Hibás dátum: \"%1\"")).arg(Hatarido->Text().trimmed()));
            // The button can also be pressed from the history page, where the due date field is
            // hidden and could not show the focus.
            Pages->setCurrentIndex(0);
            Hatarido->setFocus();
            return;
        }
        accept();
    });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmNewEvent::NoEventsText()
{
    return Tr(QStringLiteral("rsNoEvents=Nincs felvéve esemény term.ini: [LogMessages].LogMsg"));
}

// Both choice boxes are cleared first, so a second call does not double their items. The text, the
// due date and the history rows are left as they are. With no kind to choose it throws before the
// responsible users are touched.
void TfrmNewEvent::Prepare(TMode mode, bool responsibleObligatory)
{
    Esemeny->clear();
    // The number travels as item data, which is what Result reads back; the text is for display
    // only.
    for (const crmevents::TEventKind& kind : crmevents::ChoosableKinds())
        Esemeny->addItem(kind.Text, kind.Number);
    if (Esemeny->count() == 0)
        throw EBorvikaException(NoEventsText());
    Esemeny->setCurrentIndex(0);
    Felelos->clear();
    for (const auto& [name, user] : crmevents::ResponsibleChoices(responsibleObligatory))
        Felelos->addItem(name, user);
    Felelos->setCurrentIndex(Felelos->count() > 0 ? 0 : -1);
    // Hiding the panel does not unselect the kind: in a reply Result still returns the first kind
    // of the list, so it is no choice of the user.
    PanelEsemeny->setVisible(mode == FullMode);
    Pages->setCurrentIndex(0);
    if (mode == ReplyMode)
        Felelos->setFocus();
    else
        Esemeny->setFocus();
}

// The cells follow the order of the header labels set in the constructor. The date comes from the
// separate date bytes, while the time is taken from the message's own moment.
void TfrmNewEvent::AddHistory(const crmevents::TMessageObj& message, int kind, const std::uint8_t (&date)[4])
{
    auto* row = new QTreeWidgetItem(Elozmenyek);
    row->setText(0, message.Text);
    row->setText(1, crmevents::NodeDateText(date));
    row->setText(2, crmevents::MomentOf(message.Moment).time().toString(QStringLiteral("hh:mm")));
    row->setText(3, crmevents::DueDateText(message.DueDate, QString()));
    row->setText(4, UsersNames().GetLongName(message.Recorder));
    row->setText(5, crmevents::ResponsibleText(message.Responsible));
    row->setText(6, crmevents::KindText(kind));
}

crmevents::TNewEvent TfrmNewEvent::Result() const
{
    crmevents::TNewEvent result;
    result.Kind = Esemeny->currentData().toInt();
    // Without a selection currentData would convert to 0 and look like user 0, so -1 marks that
    // there is none.
    result.Responsible = Felelos->currentIndex() < 0 ? -1 : Felelos->currentData().toInt();
    result.DueDate = Hatarido->GetAsDateTime();
    result.Text = Memo->toPlainText();
    return result;
}

bool TfrmNewEvent::Run()
{
    return ShowModalScripted(this) == QDialog::Accepted;
}
