/*
 * Lets the user pick one step for a production line, with proposed times, and hands it back
 * through getters. Choosing a kind refills the combo box and choices_ in the same order, so the
 * combo index finds the record behind the shown text; choosing an entry then fills in duration and
 * delay. SetLine has to come before SetKind, because the list is built from the article, variant
 * and composed line stored there. The getters read the widgets live, so they follow the current
 * selection.
 */
#include "app/production/lines/TfrmGyartosor04.h"

#include "app/records/term/ProductionLines.h"
#include "app/production/lines/DialogButtons.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmGyartosor04::TfrmGyartosor04(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGyartosor04"));
    setWindowTitle(QStringLiteral("Gyártósor tétel"));
    auto* layout = new QVBoxLayout(this);
    auto* kindBox = new QGroupBox(QStringLiteral(" Típus "), this);
    kindBox->setObjectName(QStringLiteral("rgTipus"));
    auto* kindLayout = new QHBoxLayout(kindBox);
    rbGyartosor = new QRadioButton(QStringLiteral("Gyártósor"), kindBox);
    rbGyartosor->setObjectName(QStringLiteral("rbGyartosor"));
    rbGep = new QRadioButton(QStringLiteral("Gép"), kindBox);
    rbGep->setObjectName(QStringLiteral("rbGep"));
    kindLayout->addWidget(rbGyartosor);
    kindLayout->addWidget(rbGep);
    // The ids given here are the kinds that Kind() returns and SetKind accepts.
    kinds_ = new QButtonGroup(this);
    kinds_->addButton(rbGyartosor, 0);
    kinds_->addButton(rbGep, 1);
    layout->addWidget(kindBox);

    auto* data = new QGroupBox(QStringLiteral(" Adatok "), this);
    auto* dataLayout = new QVBoxLayout(data);
    auto* choiceRow = new QHBoxLayout;
    auto* choiceCaption = new QLabel(QStringLiteral("Gép / Gyártósor:"), data);
    cbGepGyartosor = new QComboBox(data);
    cbGepGyartosor->setObjectName(QStringLiteral("cbGepGyartosor"));
    cbGepGyartosor->setMinimumWidth(220);
    choiceCaption->setBuddy(cbGepGyartosor);
    choiceRow->addWidget(choiceCaption);
    choiceRow->addWidget(cbGepGyartosor, 1);
    dataLayout->addLayout(choiceRow);
    const auto minutes = [this, dataLayout, data](const char* name, const QString& caption) {
        auto* row = new QHBoxLayout;
        auto* io = new TSuperIO(data);
        io->setObjectName(QString::fromLatin1(name));
        io->SetCaption(caption);
        io->SetCaptionEnabled(true);
        io->SetCaptionWidth(100);
        io->SetEditEnabled(true);
        io->SetValueType(u'i');
        io->SetMaxLength(9);
        io->SetEditWidth(80);
        io->setFixedSize(100 + 80 + 4, 22);
        io->SetText(QStringLiteral("0"));
        connect(io, &TCustomSuperIO::OnChange, this, &TfrmGyartosor04::UpdateOk);
        row->addWidget(io);
        row->addWidget(new QLabel(QStringLiteral("perc"), data));
        row->addStretch();
        dataLayout->addLayout(row);
        return io;
    };
    ioKeslelt = minutes("ioKeslelt", QStringLiteral("Késleltetés:"));
    ioIdotart = minutes("ioIdotart", QStringLiteral("Időtartam:"));
    layout->addWidget(data);

    btnRendben = new TBtnRendben(this);
    btnPardon = new TBtnPardon(this);
    layout->addLayout(RightButtonRow({btnRendben, btnPardon}));
    OnDialogKey(this, Qt::Key_F10, [this] {
        if (btnRendben->isEnabled())
            accept();
    });
    connect(btnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked reports only clicks by the user; SetKind checks the button in code and therefore
    // calls KindClicked itself.
    connect(kinds_, &QButtonGroup::idClicked, this, [this] { KindClicked(); });
    // This signal also comes from index changes made in code, including the one to -1, which
    // ChoiceChanged answers by returning at once.
    connect(cbGepGyartosor, &QComboBox::currentIndexChanged, this, [this] { ChoiceChanged(); });
    btnRendben->setEnabled(false);
    LoadFormPlacement(this);
    cbGepGyartosor->setFocus();
}

TfrmGyartosor04::~TfrmGyartosor04()
{
    SaveFormPlacement(this);
}

// The manager stays the caller's property and must outlive its use here. Set it before the first
// call that needs files, or Files() makes one of its own.
void TfrmGyartosor04::UseTableManager(TTopMan* man)
{
    man_ = man;
}

void TfrmGyartosor04::SetLine(const QByteArray& article, int variant, int32_t composedLine)
{
    // Pads or cuts the article code to exactly 8 bytes, so "AB12" gets four trailing spaces.
    article_ = article.leftJustified(8, ' ', true);
    variant_ = variant;
    composedLine_ = composedLine;
}

lines::TLineFiles TfrmGyartosor04::Files()
{
    // The own manager is made on first need and kept in ownMan_, so later calls find man_ set and
    // reuse it.
    if (man_ == nullptr) {
        ownMan_ = std::make_unique<TTopMan>();
        man_ = ownMan_.get();
    }
    return {man_->Gysfej(), man_->Gystet(), man_->Kapacita(), man_->Strfej(), man_->Strtet()};
}

void TfrmGyartosor04::SetKind(int kind)
{
    if (kind < 0 || kind > 1)
        return;
    kinds_->button(kind)->setChecked(true);
    KindClicked();
}

void TfrmGyartosor04::KindClicked()
{
    FillChoices();
    // Qt selects the first entry when items are added to an empty combo box, so the selection is
    // cleared to make the user choose. The signal blocker in FillChoices is gone by now, but
    // ChoiceChanged ignores an empty choice.
    cbGepGyartosor->setCurrentIndex(-1);
    // A machine's proposed duration may be changed from the start.
    ioIdotart->setEnabled(Kind() == 1);
    // Times proposed for the previous kind must not survive; the zero duration also keeps the
    // button disabled.
    ioIdotart->SetAsInteger(0);
    ioKeslelt->SetAsInteger(0);
    UpdateOk();
}

void TfrmGyartosor04::FillChoices()
{
    const TWaitCursor wait;
    // clear() and addItem() change the current index, and ChoiceChanged would then run while the
    // combo box and choices_ are out of step.
    const QSignalBlocker quiet(cbGepGyartosor);
    cbGepGyartosor->clear();
    choices_.clear();
    if (Kind() == 0)
        choices_ = lines::SubLineChoices(Files(), article_, variant_, composedLine_);
    else if (Kind() == 1)
        choices_ = lines::MachineChoices(Files(), article_, variant_);
    for (const lines::TStepChoice& choice : choices_)
        cbGepGyartosor->addItem(choice.Text);
}

// The pointer leads into choices_ and is valid only until FillChoices refills the vector. Null
// means nothing is selected.
const lines::TStepChoice* TfrmGyartosor04::Choice() const
{
    const int index = cbGepGyartosor->currentIndex();
    return index >= 0 && index < int(choices_.size()) ? &choices_[size_t(index)] : nullptr;
}

void TfrmGyartosor04::ChoiceChanged()
{
    const lines::TStepChoice* choice = Choice();
    if (choice == nullptr)
        return;
    const lines::TLineFiles files = Files();
    // Collects the text of a cycle met by either LineMinutes call below, so that at most one alert
    // is shown.
    QString cycle;
    if (Kind() == 0)
        ioIdotart->SetAsInteger(lines::LineMinutes(files, choice->SubLine, cycle));
    else
        ioIdotart->SetAsInteger(MachineStepMinutes(*files.Kapacita, choice->Machine.constData(), choice->Product.constData()));
    int delay = 0;
    // Proposes to start the new step one minute after the composed line as it stands ends: 45
    // minutes give a delay of 46, an empty line gives 0. A cycle already found in the chosen
    // sub-line skips this and leaves the delay at 0.
    if (composedLine_ != 0 && cycle.isEmpty()) {
        const int minutes = lines::LineMinutes(files, composedLine_, cycle);
        delay = minutes > 0 ? minutes + 1 : 0;
    }
    if (!cycle.isEmpty())
        PrfStd().Alert(cycle);
    ioKeslelt->SetAsInteger(delay);
    UpdateOk();
}

void TfrmGyartosor04::UpdateOk()
{
    // A delay of 0 is valid, a duration of 0 is not: delay 0 with duration 30 enables the button,
    // delay 5 with duration 0 does not.
    btnRendben->setEnabled(Kind() >= 0 && Choice() != nullptr && ioKeslelt->GetAsInteger() >= 0
                           && ioIdotart->GetAsInteger() != 0);
}

bool TfrmGyartosor04::Execute()
{
    return ShowModalScripted(this) == QDialog::Accepted;
}

int TfrmGyartosor04::Kind() const
{
    // checkedId() is -1 while neither button is checked, hence the tests for Kind() >= 0 and for
    // each kind separately.
    return kinds_->checkedId();
}

QString TfrmGyartosor04::ChoiceText() const
{
    return Choice() ? Choice()->Text : QString();
}

int TfrmGyartosor04::Delay() const
{
    return ioKeslelt->GetAsInteger();
}

int TfrmGyartosor04::Duration() const
{
    return ioIdotart->GetAsInteger();
}

int32_t TfrmGyartosor04::SubLine() const
{
    // 0 stands for no sub-line, either because nothing is chosen or because the step is a machine.
    // Machine() and Product() return empty arrays in the opposite case.
    return Choice() && Kind() == 0 ? Choice()->SubLine : 0;
}

QByteArray TfrmGyartosor04::Machine() const
{
    return Choice() && Kind() == 1 ? Choice()->Machine.trimmed() : QByteArray();
}

QByteArray TfrmGyartosor04::Product() const
{
    return Choice() && Kind() == 1 ? Choice()->Product.trimmed() : QByteArray();
}
