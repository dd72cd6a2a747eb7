/*
 * Lets the user put a job number together from one input per segment. SelectMuszamMode drives a
 * whole session: SetFile builds the inputs and their widths, SetMode and SetCode set the starting
 * state, Execute runs the dialog and GetCode joins the parts again. A user's change goes through
 * InputChange to UpdateInputs, which refills the value lists from left to right, because what one
 * input offers can depend on the others. The flag updating_ keeps changes made by the code itself
 * from starting that round again. SetFile has to come before SetCode, which splits by the widths
 * it gathers.
 */
#include "app/managers/jobsegments/TfrmMunkaszam.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

TfrmMunkaszam::TfrmMunkaszam(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmMunkaszam"));
    setWindowTitle(QStringLiteral("Munkaszám"));
    setMinimumSize(400, 300);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);

    sbKomponensek = new QScrollArea(this);
    sbKomponensek->setObjectName(QStringLiteral("sbKomponensek"));
    sbKomponensek->setWidgetResizable(true);
    auto* inputs = new QWidget(sbKomponensek);
    inputLayout_ = new QVBoxLayout(inputs);
    inputLayout_->setContentsMargins(5, 5, 5, 5);
    inputLayout_->setSpacing(5);
    inputLayout_->addStretch();
    sbKomponensek->setWidget(inputs);
    layout->addWidget(sbKomponensek, 1);

    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);

    // The buttons carry F10 and Esc; the menu repeats them.
    alFRendben = new QAction(QStringLiteral("&Rendben"), this);
    alFRendben->setObjectName(QStringLiteral("alFRendben"));
    alFPardon = new QAction(QStringLiteral("&Kilépés"), this);
    alFPardon->setObjectName(QStringLiteral("alFPardon"));
    QMenu* functions = menuBar->addMenu(QStringLiteral("&Funkciók"));
    functions->addAction(alFRendben);
    functions->addSeparator();
    functions->addAction(alFPardon);
    connect(alFRendben, &QAction::triggered, BtnRendben, &QPushButton::click);
    connect(alFPardon, &QAction::triggered, BtnPardon, &QPushButton::click);
    connect(BtnRendben, &QPushButton::clicked, this, [this] {
        if (BtnRendben->isEnabled())
            accept();
    });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);

    QMenu* settings = menuBar->addMenu(QStringLiteral("&Beállítások"));
    QMenu* modes = settings->addMenu(QStringLiteral("Adatbevitel típusa"));
    AdatbevitelTipusa = modes->menuAction();
    AdatbevitelTipusa->setObjectName(QStringLiteral("AdatbevitelTipusa"));
    auto* group = new QActionGroup(this);
    const auto modeItem = [&](const char* name, const QString& caption) {
        QAction* item = modes->addAction(caption);
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        group->addAction(item);
        return item;
    };
    Adatrogzites = modeItem("Adatrogzites", QStringLiteral("Adatrögzítés"));
    Szures = modeItem("Szures", QStringLiteral("Szűrés"));
    Szerkesztes = modeItem("Szerkesztes", QStringLiteral("Szerkesztés"));
    Adatrogzites->setChecked(true);
    // The edit mode is the edit entry point's own, never chosen here.
    Szerkesztes->setEnabled(false);
    connect(Adatrogzites, &QAction::triggered, this, [this] { SetMode(mmEntry); });
    connect(Szures, &QAction::triggered, this, [this] { SetMode(mmFilter); });
    SetModeMenu(false);
    LoadFormPlacement(this);
}

TfrmMunkaszam::~TfrmMunkaszam() { SaveFormPlacement(this); }

void TfrmMunkaszam::SetFile(TTopFile* file)
{
    file_ = file;
    BuildInputs();
}

void TfrmMunkaszam::BuildInputs()
{
    const TMunkaszam& definition = GetMunkaszam(file_);
    const std::vector<TMuszamSegment> segments = definition.Segments();
    if (segments.empty())
        return;
    // Checked before any input exists: SetCode and GetCode cut and join by widths alone, so a gap
    // or an overlap would shift every later part.
    if (const TMuszamSegment* misplaced = definition.MisplacedSegment())
        throw EBorvikaException(
            QStringLiteral("A(z) \"%1\" munkaszám szelet (kezdet: %2, hossz: %3) nem az előző szelet után "
                           "kezdődik, vagy túlnyúlik a munkaszám 12 karakterén; a muszam.par javítandó!")
                .arg(misplaced->caption)
                .arg(misplaced->position)
                .arg(misplaced->width));
    for (const TMuszamSegment& segment : segments) {
        if (segment.type != msTyped && segment.type != msList)
            throw EBorvikaException(QStringLiteral("Ismeretlen munkaszám szelet típus: %1").arg(segment.type));
        auto* input = new TSuperIO(sbKomponensek->widget());
        input->setObjectName(QStringLiteral("edSzelet%1").arg(inputs_.size() + 1));
        input->SetCaptionEnabled(true);
        input->SetCaption(segment.caption);
        input->SetCaptionWidth(100);
        // The caption's 100 and 30 more are taken off the visible width, with 50 as the least: a
        // viewport of 390 gives 260, one of 150 gives 50.
        input->SetEditWidth(qMax(50, sbKomponensek->viewport()->width() - 100 - 30));
        input->SetEditEnabled(true);
        input->setFixedHeight(22);
        if (segment.type == msTyped) {
            input->SetMaxLength(segment.width);
        } else {
            input->SetDropDownEnabled(true);
            input->Edit()->setReadOnly(true);
        }
        // The last layout item is the stretch added in the constructor; inserting in front of it
        // keeps the inputs in segment order at the top.
        inputLayout_->insertWidget(inputLayout_->count() - 1, input);
        connect(input, &TCustomSuperIO::OnChange, this, [this] { InputChange(); });
        connect(input, &TCustomSuperIO::OnSelected, this, [this] { InputChange(); });
        inputs_.push_back(input);
        widths_.push_back(segment.width);
    }
}

void TfrmMunkaszam::SetMode(int mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    UpdateInputs(0);
    if (mode_ == mmEntry)
        EnableConfirmByCode();
    else
        BtnRendben->setEnabled(true);
}

void TfrmMunkaszam::SetModeMenu(bool enabled)
{
    AdatbevitelTipusa->setEnabled(enabled);
}

void TfrmMunkaszam::SetCode(const QString& code)
{
    const QStringList parts = SplitMuszamCode(widths_, code);
    const bool was = updating_;
    // Each SetText may fire OnChange; without the flag InputChange would rebuild the lists from a
    // half-filled code. The earlier value is put back, not false, so a call made during an update
    // does not end it.
    updating_ = true;
    for (size_t i = 0; i < inputs_.size(); ++i)
        inputs_[i]->SetText(parts[qsizetype(i)]);
    updating_ = was;
}

QStringList TfrmMunkaszam::Parts() const
{
    QStringList parts;
    for (TSuperIO* input : inputs_)
        parts << input->Text();
    return parts;
}

QString TfrmMunkaszam::GetCode() const
{
    const QString code = ComposeMuszamCode(widths_, Parts(), mode_);
    // In the entry mode an unknown number or a missing file gives an empty code, which
    // EnableConfirmByCode takes as the sign to lock the button.
    if (mode_ == mmEntry && (file_ == nullptr || !MuszamExists(*file_, code)))
        return QString();
    return code;
}

void TfrmMunkaszam::EnableConfirmByCode() { BtnRendben->setEnabled(!GetCode().isEmpty()); }

// In the entry mode an input opens only when the one before it has text. Going left to right makes
// clearing cascade: with three inputs, emptying the first disables and empties the second, and the
// third then finds the second empty and goes the same way. In the other modes the inputs do not
// wait for each other.
void TfrmMunkaszam::UpdateInputs(int from)
{
    const bool was = updating_;
    updating_ = true;
    for (size_t i = size_t(from); i < inputs_.size(); ++i) {
        TSuperIO* input = inputs_[i];
        input->NextControl = nullptr;
        if (mode_ != mmEntry) {
            FillValueList(int(i));
            continue;
        }
        const bool enabled = i == 0 || !inputs_[i - 1]->Text().trimmed().isEmpty();
        input->setEnabled(enabled);
        if (enabled)
            FillValueList(int(i));
        else
            input->SetText(QString());
    }
    // Enter in the last input that can be typed into goes to the button.
    if (!inputs_.empty()) {
        // With inputs 1 and 2 enabled and 3 disabled, firstDisabled is 2 and the second input
        // leads to the button; with none disabled it is the last one, and with the first disabled
        // the first.
        size_t firstDisabled = inputs_.size();
        for (size_t i = 0; i < inputs_.size(); ++i)
            if (!inputs_[i]->isEnabled()) {
                firstDisabled = i;
                break;
            }
        inputs_[firstDisabled == 0 ? 0 : firstDisabled - 1]->NextControl = BtnRendben;
    }
    updating_ = was;
}

void TfrmMunkaszam::FillValueList(int index)
{
    TTopFile* file = file_;
    if (file == nullptr)
        return;
    QStringList entries;
    // Parts() is read anew for each input, so texts cleared earlier in the same pass already
    // count. False leaves the input's list and enabled state alone.
    if (!MuszamValueList(GetMunkaszam(file), *file, index, Parts(), mode_, PrgIni().UserNumber, entries))
        return;
    TSuperIO* input = inputs_[size_t(index)];
    input->SetItems(entries);
    // entries begins with the blank line, so 3 values make 4 entries and a drop-down count of 5,
    // while 25 entries give 10. With just the blank line there is nothing to choose and the input
    // is disabled.
    input->SetDropDownCount(entries.size() <= 10 ? int(entries.size()) + 1 : 10);
    input->setEnabled(entries.size() > 1);
}

void TfrmMunkaszam::InputChange()
{
    if (updating_)
        return;
    UpdateInputs(0);
    if (mode_ != mmFilter)
        EnableConfirmByCode();
}

bool TfrmMunkaszam::Execute()
{
    if (mode_ == mmEntry)
        EnableConfirmByCode();
    if (inputs_.empty()) {
        BtnPardon->setFocus();
    } else {
        UpdateInputs(0);
        // FillValueList may have disabled the first input for lack of values; it is enabled again
        // because the focus goes there.
        inputs_.front()->setEnabled(true);
        inputs_.front()->setFocus();
    }
    return ShowModalScripted(this) == QDialog::Accepted;
}

bool SelectMuszamMode(TTopFile* file, int mode, QString& code, bool allowModeChange, QWidget* owner)
{
    const auto window = std::make_unique<TfrmMunkaszam>(owner);
    window->SetFile(file);
    window->SetMode(mode);
    window->SetModeMenu(allowModeChange);
    window->SetCode(code);
    if (!window->Execute())
        return false;
    // Read in the mode the window has now, which the user may have changed from the menu; on
    // cancel code is left as it was.
    code = window->GetCode();
    return true;
}

bool SelectMuszam(TTopFile* file, QString& code, bool allowModeChange, QWidget* owner)
{
    return SelectMuszamMode(file, mmEntry, code, allowModeChange, owner);
}

bool SelectMuszamForEdit(TTopFile* file, QString& code, bool allowModeChange, QWidget* owner)
{
    return SelectMuszamMode(file, mmEdit, code, allowModeChange, owner);
}
