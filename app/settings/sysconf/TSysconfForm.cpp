#include "app/settings/sysconf/TSysconfForm.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/records/TTopFile.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

const QByteArray TSysconfForm::DocumentKey = QByteArrayLiteral("WSYSCONF");

namespace {

// A stored bank part: its characters but the last, blank-padded to 15, and
// the last one in the byte after them.
constexpr int kBankHeadLength = 15;

QString BankRecordText(const char (&field)[16])
{
    const QString head = TPrfStdFields::FromDbText(QByteArrayView(field, kBankHeadLength));
    const char last = field[kBankHeadLength];
    return last == '\0' || last == ' ' ? head : head + QLatin1Char(last);
}

void PutBankPart(const QString& typed, char (&field)[16])
{
    const QByteArray bytes = TPrfStdFields::ToDbText(typed).left(kBankHeadLength + 1);
    std::memset(field, ' ', kBankHeadLength);
    field[kBankHeadLength] = '\0';
    if (bytes.isEmpty())
        return;
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size() - 1));
    field[kBankHeadLength] = bytes.back();
}

TCustomSuperIO* TextField(QWidget* parent, const char* name, const QString& caption, int length, int width)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    if (!caption.isEmpty()) {
        field->SetCaptionEnabled(true);
        field->SetCaptionWidth(170);
        field->SetCaption(caption);
    }
    field->SetEditEnabled(true);
    field->SetEditWidth(width);
    field->SetMaxLength(length);
    field->setFixedHeight(22);
    field->DOSConvert = true;  // record texts
    return field;
}

TCustomSuperIO* DayField(QWidget* parent, const char* name, const QString& caption, int highest)
{
    TCustomSuperIO* field = TextField(parent, name, caption, 2, 36);
    field->SetValueType(u'i');
    field->SetValueMin(1);
    field->SetValueMax(highest);
    field->SetUpDownEnabled(true);
    return field;
}

bool InRange(const TCustomSuperIO* field)
{
    const int value = field->GetAsInteger();
    return value >= field->ValueMin() && value <= field->ValueMax();
}

QString DocumentFileName()
{
    return QStringLiteral("FILEXX") + PrgIni().YearText + QStringLiteral(".BDT");
}

} // namespace

bool BankAccountPartValid(const QString& part)
{
    const QString taken = part.left(16).section(u' ', 0, 0);
    if (taken.isEmpty())
        return true;
    static constexpr int kWeights[] = {9, 7, 3, 1};
    int sum = 0;
    for (int i = 0; i < taken.size(); ++i) {
        if (!taken.at(i).isDigit() || taken.at(i).unicode() > '9')
            return false;
        if (i < taken.size() - 1)
            sum += kWeights[i % 4] * (taken.at(i).unicode() - '0');
    }
    return taken.back().unicode() - '0' == (10 - sum % 10) % 10;
}

TSysconfForm::TSysconfForm(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("SysconfForm"));
    setWindowTitle(QStringLiteral("Cégadatok karbantartása"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    layout->addWidget(Pages);

    FieldGroup = new QGroupBox(Pages);
    FieldGroup->setObjectName(QStringLiteral("FieldGroup"));
    auto* fields = new QVBoxLayout(FieldGroup);
    const TOwnCompanyRecord& r = shown_;
    cegnev = TextField(FieldGroup, "cegnev", QStringLiteral("Cég neve:"), sizeof r.cegnev, 420);
    irszam = TextField(FieldGroup, "irszam", QStringLiteral("Irányítószám:"), sizeof r.irszam, 70);
    cim1 = TextField(FieldGroup, "cim1", QStringLiteral("Címe (város):"), sizeof r.varos, 320);
    cim2 = TextField(FieldGroup, "cim2", QStringLiteral("Utca, házszám:"), sizeof r.utca, 320);
    banknev = TextField(FieldGroup, "banknev", QStringLiteral("Bank neve:"), 30, 240);
    bank1 = TextField(FieldGroup, "bank1", QStringLiteral("Pénzforgalmi jelzőszám:"), 8, 80);
    bank2 = TextField(FieldGroup, "bank2", QString(), 16, 150);
    adoszam = TextField(FieldGroup, "adoszam", QStringLiteral("Adóigazgatási szám:"), sizeof r.adoszam, 120);
    tb = TextField(FieldGroup, "tb", QStringLiteral("TB törzsszám:"), sizeof r.tbszam, 120);
    GazdHoTol = DayField(FieldGroup, "GazdHoTol", QStringLiteral("Gazdasági év:"), 12);
    GazdNapTol = DayField(FieldGroup, "GazdNapTol", QString(), 31);
    GazdHoIg = DayField(FieldGroup, "GazdHoIg", QStringLiteral("-"), 12);
    GazdNapIg = DayField(FieldGroup, "GazdNapIg", QString(), 31);
    GazdHoIg->SetCaptionWidth(14);
    EUadoszam = TextField(FieldGroup, "EUadoszam", QStringLiteral("EU adószám:"), sizeof r.euadosz, 170);
    SioAdojel = TextField(FieldGroup, "SioAdojel", QStringLiteral("Adóazonosító jel:"), sizeof r.adoazon, 100);

    // Each row keeps its fields at their own widths, left-aligned.
    const auto addRow = [fields](std::initializer_list<TCustomSuperIO*> row) {
        auto* line = new QHBoxLayout;
        for (TCustomSuperIO* field : row) {
            field->setFixedWidth(field->width());
            line->addWidget(field);
        }
        line->addStretch();
        fields->addLayout(line);
    };
    addRow({cegnev});
    addRow({irszam});
    addRow({cim1});
    addRow({cim2});
    addRow({banknev});
    addRow({bank1, bank2});
    addRow({adoszam});
    addRow({tb});
    addRow({GazdHoTol, GazdNapTol, GazdHoIg, GazdNapIg});
    addRow({EUadoszam});
    addRow({SioAdojel});
    fields->addStretch();
    const QList<TCustomSuperIO*> order{cegnev,    irszam,     cim1,    cim2,      banknev,   bank1,    bank2, adoszam,
                                       tb,        GazdHoTol, GazdNapTol, GazdHoIg, GazdNapIg, EUadoszam, SioAdojel};
    for (int i = 0; i < order.size(); ++i)
        order[i]->NextControl = order[(i + 1) % order.size()];
    for (TCustomSuperIO* part : {bank1, bank2})
        part->OnExit = [this](TCustomSuperIO* sender) {
            // Leaving towards "Pardon" cancels: the part is not looked at.
            if (!BtnPardon->hasFocus())
                CheckBankPart(sender);
            return true;
        };
    Pages->addTab(FieldGroup, QStringLiteral("Cégadatok"));

    Documents = new TFileContainer(Pages);
    Documents->setObjectName(QStringLiteral("Documents"));
    Documents->SetAcceptFiles(true);
    Documents->installEventFilter(this);
    Documents->OnDropFiles = [this](TFileContainer*, const QString&) {
        // The dropped file is added after this answer; the save follows it.
        QMetaObject::invokeMethod(this, &TSysconfForm::SaveDocuments, Qt::QueuedConnection);
        return true;
    };
    Pages->addTab(Documents, QStringLiteral("Dokumentumok"));
    connect(Pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (Pages->widget(index) == Documents)
            LoadDocuments();
    });

    BtnModosit = new TBtnModos(this);
    BtnModosit->setObjectName(QStringLiteral("BtnModosit"));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    for (QPushButton* button : {static_cast<QPushButton*>(BtnModosit), static_cast<QPushButton*>(BtnRendben),
                                static_cast<QPushButton*>(BtnPardon)})
        button->setAutoDefault(false);
    layout->addLayout(CentredButtonRow({BtnModosit, BtnRendben, BtnPardon}));
    connect(BtnModosit, &QPushButton::clicked, this, &TSysconfForm::Modify);
    connect(BtnRendben, &QPushButton::clicked, this, &TSysconfForm::Save);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);

    ShowRecord();
}

void TSysconfForm::ShowRecord()
{
    SetEditing(false);
    try {
        ReadOwnCompanyRecord(shown_, -1);
    } catch (const Exception& error) {
        BtnModosit->setEnabled(false);  // nothing read, nothing to build a version on
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return;
    }
    cegnev->SetAsField(shown_.cegnev);
    irszam->SetAsField(shown_.irszam);
    cim1->SetAsField(shown_.varos);
    cim2->SetAsField(shown_.utca);
    banknev->SetText(TPrfStdFields::FromDbText(QByteArrayView(shown_.banknev, sizeof shown_.banknev)));
    bank1->SetText(BankRecordText(shown_.bankszl1));
    bank2->SetText(BankRecordText(shown_.bankszl2));
    adoszam->SetAsField(shown_.adoszam);
    tb->SetAsField(shown_.tbszam);
    GazdHoTol->SetAsInteger(shown_.kezdho);
    GazdNapTol->SetAsInteger(shown_.kezdnap);
    GazdHoIg->SetAsInteger(shown_.vegho);
    GazdNapIg->SetAsInteger(shown_.vegnap);
    EUadoszam->SetAsField(shown_.euadosz);
    SioAdojel->SetAsField(shown_.adoazon);
}

void TSysconfForm::SetEditing(bool editing)
{
    FieldGroup->setEnabled(editing);
    BtnRendben->setEnabled(editing);
}

void TSysconfForm::Modify()
{
    if (BtnRendben->isEnabled()) {
        Save();
        return;
    }
    SetEditing(true);
    Pages->setCurrentWidget(FieldGroup);
    cegnev->Activate();
}

void TSysconfForm::CheckBankPart(const TCustomSuperIO* field)
{
    if (BankAccountPartValid(field->Text()))
        return;
    MessageBeep();
    PrfStd().MessageBox(Tr(QStringLiteral("rsBankerror=Hibás bankszámlaszám")), mtWarning, mbOK, 0);
}

bool TSysconfForm::Save()
{
    for (TCustomSuperIO* day : {GazdHoTol, GazdNapTol, GazdHoIg, GazdNapIg})
        if (!InRange(day)) {
            MessageBeep();
            day->Activate();
            return false;
        }
    CheckBankPart(bank1);
    CheckBankPart(bank2);

    // The fields not shown here (the company's identity among them) stay as
    // the version shown held them.
    TOwnCompanyRecord record = shown_;
    cegnev->GetAsField(record.cegnev);
    irszam->GetAsField(record.irszam);
    cim1->GetAsField(record.varos);
    cim2->GetAsField(record.utca);
    std::memset(record.banknev, ' ', sizeof record.banknev);
    banknev->GetAsField(record.banknev);
    PutBankPart(bank1->Text(), record.bankszl1);
    PutBankPart(bank2->Text(), record.bankszl2);
    adoszam->GetAsField(record.adoszam);
    tb->GetAsField(record.tbszam);
    record.kezdho = static_cast<uint8_t>(GazdHoTol->GetAsInteger());
    record.kezdnap = static_cast<uint8_t>(GazdNapTol->GetAsInteger());
    record.vegho = static_cast<uint8_t>(GazdHoIg->GetAsInteger());
    record.vegnap = static_cast<uint8_t>(GazdNapIg->GetAsInteger());
    EUadoszam->GetAsField(record.euadosz);
    SioAdojel->GetAsField(record.adoazon);
    try {
        InsertOwnCompanyRecord(record);
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return false;
    }
    shown_ = record;
    PrfStd().MessageBox(QStringLiteral("Csak a rendszer újra indtásakor jut érvényre"), mtInformation, mbOK, 0);
    SetEditing(false);
    BtnModosit->setFocus();
    return true;
}

void TSysconfForm::LoadDocuments()
{
    try {
        TTopFile file(PrgIni().DataDir, DocumentFileName(), 0, nullptr);
        Documents->LoadEntries(DocumentKind, DocumentKey, file, DocumentKey.size());
        documentsLoaded_ = true;
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
}

void TSysconfForm::SaveDocuments()
{
    // A list never loaded would replace the stored entries by nothing.
    if (!documentsLoaded_)
        return;
    try {
        TTopFile file(PrgIni().DataDir, DocumentFileName(), 0, nullptr);
        Documents->SaveEntries(DocumentKind, DocumentKey, file, DocumentKey.size());
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
}

bool TSysconfForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Documents && event->type() == QEvent::FocusOut)
        SaveDocuments();
    return QDialog::eventFilter(watched, event);
}

void TSysconfForm::done(int result)
{
    SaveDocuments();
    QDialog::done(result);
}

QWidget* CreateSysconfForm(QWidget* owner)
{
    auto* form = new TSysconfForm(owner ? owner->window() : nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}
