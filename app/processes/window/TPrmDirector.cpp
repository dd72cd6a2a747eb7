/*
 * Edits a box's automatic filing conditions and its mail and folder settings in a dialog that is
 * created once per process manager window and reused. EditBoxConditions reads the selected node's
 * record, fills the dialog through SetBox, runs it, and after a confirmation has StoreInto write
 * the fields into the record ChangeStoredBox supplies. Codes can be picked from lists: ShowList
 * opens one over the buffer chosen_, and TakeListChoice fetches the result when the dialog becomes
 * active again. The right to change, handed to SetBox, is kept in mayChange_ and governs the
 * conditions, the lists and confirming.
 */
#include "app/processes/window/TPrmDirector.h"

#include "app/picklists/articles/TCikkLista2.h"
#include "app/picklists/partners/AccountLists.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/processes/ProcessTree.h"
#include "app/processes/TPrMD.h"
#include "app/processes/window/PrmFields.h"
#include "app/processes/rules/ItemRowTexts.h"
#include "app/processes/rules/MailboxPassword.h"
#include "app/processes/window/TPrM.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/processes/window/BoxChange.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/VatKinds.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace processes {
namespace {

constexpr int kDirectorChangeRight = 2;
constexpr uint8_t kWarehouseBit = 0x20;
constexpr int kPaymentModes = 10;
constexpr uint8_t kAutoFilingOff = 1;

TSuperIO* DateField(QWidget* parent, const char* name, const QString& caption)
{
    TSuperIO* field = PrmField(parent, name, caption, u'y', 0);
    field->SetDateCenturyEnabled(true);
    field->SetDateYearEnabled(true);
    return field;
}

// A text's position is the stored payment mode: entry 0 is the unset one and entries 1 to 10
// follow, 11 in all. SetBox selects by that index and StoreInto searches for the text to get it
// back, so the order must stay.
QStringList PaymentModeTexts()
{
    QStringList texts{QStringLiteral("0 - ") + Tr(QStringLiteral("rsStfizmo0=Nincs kitöltve"))};
    for (int mode = 1; mode <= kPaymentModes; ++mode)
        texts << QStringLiteral("%1 - %2").arg(mode).arg(vouchers::GetFizmoText(mode));
    return texts;
}

// The record holds its dates as plain byte arrays, so the raw bytes are copied; PackedDate has to
// be exactly four bytes for this and for the counterpart below.
PackedDate DirectorDateOf(const uint8_t (&bytes)[4])
{
    PackedDate date{};
    std::memcpy(&date, bytes, sizeof date);
    return date;
}

void DirectorStoreDate(uint8_t (&bytes)[4], const PackedDate& date) { std::memcpy(bytes, &date, sizeof bytes); }

// A code as the masters key it: in their code page, blank-filled.
template <size_t N>
void StoreCode(char (&field)[N], const QString& text)
{
    // The cut to N bytes comes after the conversion, so the copy can't overrun the field. A 6-byte
    // field given "AB12" holds those four bytes and two blanks; no terminating zero is written.
    const QByteArray bytes = PrfStd().ToDbText(text).left(int(N));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

template <size_t N>
QString CodeText(const char (&field)[N])
{
    return PrfStd().FromDbText(QByteArrayView(field, N));
}

template <size_t N>
void StoreText(char (&field)[N], const QString& text)
{
    // Same layout as StoreCode but in code page 1250, the one PlainText reads. A field written by
    // one pair and read by the other could show wrong accented letters.
    const QByteArray bytes = ToCp1250(text).left(int(N));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

template <size_t N>
QString PlainText(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, N)).trimmed();
}

// A folder as typed with its closing separator.
QString WithSeparator(const QString& folder)
{
    const QString text = folder.trimmed();
    // Either separator counts as closing, so "mail\" stays and "mail" becomes "mail/". An empty
    // folder stays empty, since a lone "/" would mean the root.
    return text.isEmpty() || text.endsWith(u'/') || text.endsWith(u'\\') ? text : text + u'/';
}

// The name of the record of the key in the file, "????" when there is none.
QString MasterName(TTopFile* file, const QByteArray& key, int nameOffset, int recordLength)
{
    if (!file)
        return QStringLiteral("????");
    QByteArray record(recordLength, '\0');
    // The search buffer has room for the longest key and is zero beyond the given one, and the
    // copy is capped at that length. The caller has to pass the key in the form key 0 of the file
    // uses.
    uint8_t search[engine::kMaxKeyLength] = {};
    std::memcpy(search, key.constData(), size_t(std::min<qsizetype>(key.size(), engine::kMaxKeyLength)));
    if (!QuietOp(*file, engine::op::kGetEqual, record.data(), uint16_t(record.size()), 0, search))
        return QStringLiteral("????");
    // recordLength has to reach nameOffset + 40, as sliced() needs the whole range inside the
    // buffer.
    return PrfStd().FromDbText(QByteArrayView(record).sliced(nameOffset, 40));
}

// A movement code's account that is set must be an active account of SZAMLA.
bool AccountUsable(TTopFile* accounts, const char (&code)[8])
{
    // A blank account passes, as there is nothing to check. A set one fails when the accounts file
    // is null, the read finds no record or stat isn't 1.
    if (QByteArray(code, 8).trimmed().isEmpty())
        return true;
    schema::SZAMLA_Record account{};
    uint8_t search[engine::kMaxKeyLength] = {};
    std::memcpy(search, code, sizeof code);
    return accounts && QuietOp(*accounts, engine::op::kGetEqual, &account, sizeof account, 0, search)
           && account.stat == 1;
}

} // namespace

TPrmDirector::TPrmDirector(QWidget* parent, TTopMan& tables) : QDialog(parent), tables_(tables)
{
    // EditBoxConditions finds the dialog again by this name; under another one it would make a new
    // dialog at each call.
    setObjectName(QStringLiteral("PrmDirector"));
    setWindowTitle(QStringLiteral("Automatikus iktatás paraméterei"));
    BuildWindow();
}

TPrmDirector::~TPrmDirector() = default;

void TPrmDirector::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    Doboz = PrmField(this, "Doboz", QString(), u's', 0);
    Doboz->SetPostScriptEnabled(true);
    Doboz->SetPostScriptWidth(260);
    Doboz->setMinimumWidth(Doboz->minimumWidth() + 260);
    Doboz->setEnabled(false);
    layout->addWidget(Doboz);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    TabBizonylat = new QWidget(PageControl);
    TabBizonylat->setObjectName(QStringLiteral("TabBizonylat"));
    auto* voucherPage = new QVBoxLayout(TabBizonylat);
    CbAutoiktat = new QCheckBox(QStringLiteral("Automatikus bizonylat iktatás engedélyezve"), TabBizonylat);
    CbAutoiktat->setObjectName(QStringLiteral("CbAutoiktat"));
    voucherPage->addWidget(CbAutoiktat);
    GbFeltetelek = new QGroupBox(QStringLiteral("Független feltételek"), TabBizonylat);
    GbFeltetelek->setObjectName(QStringLiteral("GbFeltetelek"));
    auto* conditions = new QFormLayout(GbFeltetelek);
    BTip = new QComboBox(GbFeltetelek);
    BTip->setObjectName(QStringLiteral("BTip"));
    BTip->setEditable(true);
    BTip->addItems(VoucherTypeTexts());
    Relacio = new QComboBox(GbFeltetelek);
    Relacio->setObjectName(QStringLiteral("Relacio"));
    Relacio->addItems({QStringLiteral("VAGY kapcsolat"), QStringLiteral("ÉS kapcsolat")});
    Partner = PrmField(GbFeltetelek, "Partner", QStringLiteral("Partner:"), u's', 6);
    Raktar = PrmField(GbFeltetelek, "Raktar", QStringLiteral("Raktar:"), u's', 6);
    Cikk = PrmField(GbFeltetelek, "Cikk", QStringLiteral("Cikk:"), u's', 8);
    Kontir = PrmField(GbFeltetelek, "Kontir", QStringLiteral("Mozgás:"), u'w', 4);
    for (TSuperIO* code : {Partner, Raktar, Cikk, Kontir}) {
        code->SetPostScriptEnabled(true);
        code->SetPostScriptWidth(220);
        code->setMinimumWidth(code->minimumWidth() + 220);
    }
    Fizmo = new QComboBox(GbFeltetelek);
    Fizmo->setObjectName(QStringLiteral("Fizmo"));
    Fizmo->setEditable(true);
    Fizmo->addItems(PaymentModeTexts());
    Munkaszam = PrmField(GbFeltetelek, "Munkaszam", QStringLiteral("Munkaszám:"), u's', 12);
    conditions->addRow(QStringLiteral("Típus:"), BTip);
    conditions->addRow(QStringLiteral("Kapcsolatok típusa"), Relacio);
    conditions->addRow(Partner);
    conditions->addRow(Raktar);
    conditions->addRow(Cikk);
    conditions->addRow(Kontir);
    conditions->addRow(QStringLiteral("Fizetési mód:"), Fizmo);
    conditions->addRow(Munkaszam);
    voucherPage->addWidget(GbFeltetelek);
    GbDatumok = new QGroupBox(QStringLiteral("Dátumok"), TabBizonylat);
    GbDatumok->setObjectName(QStringLiteral("GbDatumok"));
    auto* dates = new QFormLayout(GbDatumok);
    BDatTol = DateField(GbDatumok, "BDatTol", QStringLiteral("Bizonylat:"));
    BDatIg = DateField(GbDatumok, "BDatIg", QString());
    TDatTol = DateField(GbDatumok, "TDatTol", QStringLiteral("Teljesítés:"));
    TDatIg = DateField(GbDatumok, "TDatIg", QString());
    KDatTol = DateField(GbDatumok, "KDatTol", QStringLiteral("Könyvelés:"));
    KDatIg = DateField(GbDatumok, "KDatIg", QString());
    for (auto [from, to] : {std::pair{BDatTol, BDatIg}, std::pair{TDatTol, TDatIg}, std::pair{KDatTol, KDatIg}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("-tól"), GbDatumok));
        row->addWidget(to);
        row->addWidget(new QLabel(QStringLiteral("-ig"), GbDatumok));
        dates->addRow(row);
    }
    voucherPage->addWidget(GbDatumok);
    PageControl->addTab(TabBizonylat, QStringLiteral("Bizonylat"));

    TabEgyeb = new QWidget(PageControl);
    TabEgyeb->setObjectName(QStringLiteral("TabEgyeb"));
    auto* otherPage = new QVBoxLayout(TabEgyeb);
    auto* mail = new QGroupBox(QStringLiteral("E-mail"), TabEgyeb);
    mail->setObjectName(QStringLiteral("GbEmail"));
    auto* mailLayout = new QVBoxLayout(mail);
    SioMailUser = PrmField(mail, "SioMailUser", QStringLiteral("Felhasználó:"), u's', 20);
    SioMailPasw = PrmField(mail, "SioMailPasw", QStringLiteral("Jelszó:"), u's', 20);
    SioMailPasw->SetPasswordChar(u'*');
    mailLayout->addWidget(SioMailUser);
    mailLayout->addWidget(SioMailPasw);
    otherPage->addWidget(mail);
    SioMailDir = PrmField(TabEgyeb, "SioMailDir", QStringLiteral("Cél könyvtár:"), u's', 80);
    SioFromDir = PrmField(TabEgyeb, "SioFromDir", QStringLiteral("Forrás könyvtár:"), u's', 80);
    for (TSuperIO* folder : {SioMailDir, SioFromDir}) {
        // Leaving the field adds the separator at once, so the user sees the folder as it will be
        // stored. The pointer is captured by value because the loop variable is gone when the
        // handler runs.
        folder->OnExit = [folder](TCustomSuperIO*) {
            folder->SetText(WithSeparator(folder->Text()));
            return true;
        };
        otherPage->addWidget(folder);
    }
    otherPage->addStretch();
    PageControl->addTab(TabEgyeb, QStringLiteral("Egyéb"));

    auto* buttons = new QHBoxLayout;
    BtnLista = new TBtnLista(this);
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnLista);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnLista, &QPushButton::clicked, this, &TPrmDirector::ShowList);
    connect(BtnRendben, &QPushButton::clicked, this, &TPrmDirector::Confirm);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // toggled comes only when the state changes, so SetBox also calls EnableConditions itself.
    connect(CbAutoiktat, &QCheckBox::toggled, this, &TPrmDirector::EnableConditions);
}

void TPrmDirector::SetBox(const schema::PROFEJ_Record& box, const QString& password, bool mayChange)
{
    // Set before the check box is, because its toggled signal runs EnableConditions, which reads
    // mayChange_.
    mayChange_ = mayChange;
    Doboz->SetText(QString::number(box.azon));
    Doboz->SetPostScript(ProcessName(box));
    CbAutoiktat->setChecked(box.lezart != kAutoFilingOff);
    BTip->setCurrentIndex(box.btip < BTip->count() ? box.btip : 0);
    // The dialog is reused, and setCurrentIndex leaves the edit text alone when the index stays
    // the same. Without this line, text typed in an earlier run and then cancelled could show
    // again.
    BTip->setEditText(BTip->itemText(BTip->currentIndex()));
    Relacio->setCurrentIndex(box.mind ? 1 : 0);
    Partner->SetText(CodeText(box.ugyf));
    Raktar->SetText(CodeText(box.raktar));
    Cikk->SetText(CodeText(box.ckod));
    // 0 means no movement code and shows as an empty field; in StoreInto, toUInt() turns the empty
    // text back into 0.
    Kontir->SetText(box.kod ? QString::number(box.kod) : QString());
    // kPaymentModes is itself a valid index because of the extra entry 0: mode 10 is kept, while
    // 11 shows entry 0.
    Fizmo->setCurrentIndex(box.fizmo <= kPaymentModes ? box.fizmo : 0);
    Fizmo->setEditText(Fizmo->itemText(Fizmo->currentIndex()));
    Munkaszam->SetText(PlainText(box.muszam));
    // Pointers to the record's byte arrays let one loop fill all six fields. StoreInto repeats the
    // same pairing, and a swap in just one of the two tables would move dates between fields.
    const std::pair<TSuperIO*, const uint8_t(*)[4]> dates[] = {
        {BDatTol, &box.bdatumtol}, {BDatIg, &box.bdatumig}, {TDatTol, &box.tdatumtol},
        {TDatIg, &box.tdatumig},   {KDatTol, &box.kdatumtol}, {KDatIg, &box.kdatumig}};
    for (const auto& [field, bytes] : dates)
        field->SetDate(DirectorDateOf(*bytes));
    SioMailUser->SetText(PlainText(box.mailuser));
    SioMailPasw->SetText(password);
    SioMailDir->SetText(PlainText(box.celkonyvtar));
    SioFromDir->SetText(PlainText(box.forraskonyvtar));
    ShowNames();
    // Kinds 0 and 2 show the filing conditions. For another kind, such as 1, the voucher tab is
    // hidden and the other one brought forward; StoreInto still writes the hidden fields, which
    // hold the values loaded above.
    const bool collects = box.allapot == 0 || box.allapot == 2;
    PageControl->setTabVisible(PageControl->indexOf(TabBizonylat), collects);
    PageControl->setCurrentWidget(collects ? TabBizonylat : TabEgyeb);
    for (QWidget* control : std::initializer_list<QWidget*>{CbAutoiktat, BTip, BtnLista, BtnRendben})
        control->setEnabled(mayChange);
    EnableConditions();
}

QString TPrmDirector::Password() const { return SioMailPasw->Text(); }

void TPrmDirector::EnableConditions()
{
    // Disabled conditions keep their contents, so switching automatic filing off and confirming
    // still stores them.
    const bool enabled = mayChange_ && CbAutoiktat->isChecked();
    GbFeltetelek->setEnabled(enabled);
    GbDatumok->setEnabled(enabled);
}

void TPrmDirector::ShowNames()
{
    TTopFile* partners = tables_.Ugyfel();
    const int partnerLength = int(sizeof(schema::UGYFEL_Record));
    const int partnerName = int(offsetof(schema::UGYFEL_Record, nev));
    const auto partnerKey = [](const QString& text) { return PrfStd().ToDbText(text).leftJustified(6, ' '); };
    Partner->SetPostScript(Partner->Text().trimmed().isEmpty()
                               ? QString()
                               : MasterName(partners, partnerKey(Partner->Text()), partnerName, partnerLength));
    Raktar->SetPostScript(Raktar->Text().trimmed().isEmpty()
                              ? QString()
                              : MasterName(partners, partnerKey(Raktar->Text()), partnerName, partnerLength));
    Cikk->SetPostScript(Cikk->Text().trimmed().isEmpty()
                            ? QString()
                            : MasterName(tables_.Ctorzs(), PrfStd().ToDbText(Cikk->Text()).leftJustified(8, ' '),
                                         int(offsetof(schema::CTORZS_Record, cnev)),
                                         int(sizeof(schema::CTORZS_Record))));
    const uint16_t movement = uint16_t(Kontir->Text().trimmed().toUInt());
    Kontir->SetPostScript(movement == 0 ? QString()
                                        : MasterName(tables_.Mozgas(),
                                                     QByteArray(reinterpret_cast<const char*>(&movement), 2),
                                                     int(offsetof(schema::MOZGAS_Record, nev)),
                                                     int(sizeof(schema::MOZGAS_Record))));
}

void TPrmDirector::ShowList()
{
    if (!mayChange_)
        return;
    // SIOLastName() decides which field the list is for, by comparison with the object names; a
    // name that matches none of the four opens nothing. Each list window is created at first use
    // and kept.
    const QString last = SIOLastName();
    if (last == Partner->objectName() || last == Raktar->objectName()) {
        // Both fields share one list, whose filter reads listField_ when it runs, so the field has
        // to be set before Execute.
        listField_ = last == Partner->objectName() ? Partner : Raktar;
        if (!partners_) {
            partners_ = std::make_unique<TUgyfLis>(this);
            partners_->lista->AssignTopFile(tables_.Ugyfel());
            // The warehouse field shows only warehouses, with their kinds in the status bar.
            TLstd::TFilterEvent own = partners_->lista->OnLsFilter;
            // The list's own handler was copied first because this assignment replaces it; what
            // the new filter doesn't reject is handed on to it.
            partners_->lista->OnLsFilter = [this, own](TLstd* list, uint8_t phase) {
                const auto* partner = static_cast<const schema::UGYFEL_Record*>(list->Buffer);
                // For the warehouse field a partner with kapcs 0x21 has the bit and stays, while
                // one with 0x01 is left out. For Partner the test is skipped.
                if (listField_ == Raktar && partner && phase == TLstd::lsData && (partner->kapcs & kWarehouseBit) == 0)
                    return false;
                const bool passes = own ? own(list, phase) : true;
                if (listField_ == Raktar && partner && phase == TLstd::lsHipos)
                    partners_->CimPanel->setText(PartnerKindText(partner->kapcs, partner->kapcs2));
                return passes;
            };
        }
        // A zeroed record with the current code in its first bytes is handed to Execute, and
        // TakeListChoice reads the chosen code from the same place. The buffer must not be
        // reallocated while the list is using it.
        chosen_ = QByteArray(int(sizeof(schema::UGYFEL_Record)), '\0');
        std::memcpy(chosen_.data(), PrfStd().ToDbText(listField_->Text()).leftJustified(6, ' ').constData(), 6);
        openList_ = partners_->lista;
    } else if (last == Cikk->objectName()) {
        listField_ = Cikk;
        if (!articles_) {
            articles_ = std::make_unique<TCikkLista2>(this, tables_.Ctorzs());
            // Phases other than lsData and a null Buffer pass. A data row needs stat 1 unless
            // Sysr().statusz is set, which lets every article through.
            articles_->lista->OnLsFilter = [](TLstd* list, uint8_t phase) {
                return phase != TLstd::lsData || !list->Buffer || Sysr().statusz
                       || static_cast<const schema::CTORZS_Record*>(list->Buffer)->stat == 1;
            };
        }
        chosen_ = QByteArray(int(sizeof(schema::CTORZS_Record)), '\0');
        std::memcpy(chosen_.data(), PrfStd().ToDbText(Cikk->Text()).leftJustified(8, ' ').constData(), 8);
        openList_ = articles_->lista;
    } else if (last == Kontir->objectName()) {
        listField_ = Kontir;
        if (!movements_) {
            movements_ = std::make_unique<TKontirLis>(this);
            movements_->lista->AssignTopFile(tables_.Mozgas());
            TLstd::TFilterEvent own = movements_->lista->OnLsFilter;
            movements_->lista->OnLsFilter = [this, own](TLstd* list, uint8_t phase) {
                // Neither an inactive code nor one whose account is missing or inactive.
                const auto* movement = static_cast<const schema::MOZGAS_Record*>(list->Buffer);
                // Sysr().statusz lifts the ervenyes test only; the two accounts are checked
                // regardless.
                if (movement && phase == TLstd::lsData
                    && ((!Sysr().statusz && movement->ervenyes == 0)
                        || !AccountUsable(tables_.Szamla(), movement->fk1)
                        || !AccountUsable(tables_.Szamla(), movement->fk2)))
                    return false;
                // Without a handler of the list's own, every phase that gets this far is accepted
                // except lsSelected.
                return own ? own(list, phase) : phase != TLstd::lsSelected;
            };
        }
        chosen_ = QByteArray(int(sizeof(schema::MOZGAS_Record)), '\0');
        const uint16_t code = uint16_t(Kontir->Text().trimmed().toUInt());
        std::memcpy(chosen_.data(), &code, sizeof code);
        openList_ = movements_->lista;
    } else {
        return;
    }
    openList_->Execute(chosen_.data());
}

void TPrmDirector::TakeListChoice()
{
    // The dialog also becomes active when no list was opened or none of its rows was taken, so the
    // fields change only when TakePickListChoice accepts the exit code.
    if (!openList_ || !listField_ || !TakePickListChoice(openList_->ExitCode))
        return;
    if (listField_ == Kontir) {
        // The movement code is binary in the first two bytes. The other codes are text: 8 bytes
        // for the article, 6 for partner and warehouse.
        uint16_t code = 0;
        std::memcpy(&code, chosen_.constData(), sizeof code);
        Kontir->SetText(QString::number(code));
    } else {
        listField_->SetText(PrfStd().FromDbText(QByteArrayView(chosen_).first(listField_ == Cikk ? 8 : 6)));
    }
    ShowNames();
    // Delayed until the running activation event is done, so that its own focus handling doesn't
    // undo the move. The field is captured by value because listField_ may point elsewhere by
    // then; as the context object it also cancels the call if it is destroyed.
    QTimer::singleShot(0, listField_, [field = listField_] { field->Activate(); });
}

bool TPrmDirector::Valid() const
{
    // Both boxes accept typed text, and StoreInto casts the same searches to uint8_t, so an
    // unmatched text, -1, would be stored as 255. Case and spaces count in the match.
    return VoucherTypeTexts().indexOf(BTip->currentText()) >= 0 && PaymentModeTexts().indexOf(Fizmo->currentText()) >= 0;
}

void TPrmDirector::Confirm()
{
    if (!mayChange_ || !Valid())
        return;
    confirmed_ = true;
    accept();
}

void TPrmDirector::StoreInto(schema::PROFEJ_Record& box) const
{
    // Only 0 and 1 are written: a record read with lezart 2 shows as switched on and is saved with
    // 0.
    box.lezart = CbAutoiktat->isChecked() ? 0 : kAutoFilingOff;
    box.btip = uint8_t(VoucherTypeTexts().indexOf(BTip->currentText()));
    box.mind = Relacio->currentIndex() == 1 ? 1 : 0;
    StoreCode(box.ugyf, Partner->Text());
    StoreCode(box.raktar, Raktar->Text());
    StoreCode(box.ckod, Cikk->Text());
    box.kod = uint16_t(Kontir->Text().trimmed().toUInt());
    box.fizmo = uint8_t(PaymentModeTexts().indexOf(Fizmo->currentText()));
    StoreText(box.muszam, Munkaszam->Text());
    const std::pair<TSuperIO*, uint8_t(*)[4]> dates[] = {
        {BDatTol, &box.bdatumtol}, {BDatIg, &box.bdatumig}, {TDatTol, &box.tdatumtol},
        {TDatIg, &box.tdatumig},   {KDatTol, &box.kdatumtol}, {KDatIg, &box.kdatumig}};
    for (const auto& [field, bytes] : dates)
        DirectorStoreDate(*bytes, field->GetDate());
    StoreText(box.mailuser, SioMailUser->Text());
    // The separator is added here again, so the stored folder has it whether or not the field's
    // exit handler ran. The password is left out of this method; EditBoxConditions stores it
    // through StoreMailboxPassword.
    StoreText(box.celkonyvtar, WithSeparator(SioMailDir->Text()));
    StoreText(box.forraskonyvtar, WithSeparator(SioFromDir->Text()));
}

void TPrmDirector::showEvent(QShowEvent* event)
{
    // The dialog outlives its run, so a true left from the last one would make a cancelled run
    // count as confirmed.
    confirmed_ = false;
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TPrmDirector::changeEvent(QEvent* event)
{
    // ActivationChange also comes when the dialog loses activation, for example to the list it has
    // just opened; the choice is taken only on the way back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TakeListChoice();
    QDialog::changeEvent(event);
}

void EditBoxConditions(TPrM& window)
{
    schema::PROFEJ_Record box{};
    QTreeWidgetItem* node = window.PTree->currentItem();
    if (!NodeRecord(node, box))
        return;
    auto* director = window.findChild<TPrmDirector*>(QStringLiteral("PrmDirector"), Qt::FindDirectChildrenOnly);
    if (!director)
        director = new TPrmDirector(&window, window.Tables());
    const bool mayChange = vouchers::PrmRightAllows(box.jogok, window.UserNumber(), kDirectorChangeRight);
    QString password;
    // The password is read before the dialog is filled, so an error leaves both the dialog and the
    // stored password untouched.
    try {
        password = MailboxPassword(box);
    } catch (const Exception& error) {
        // A password sealed under another key file: the window does not show.
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return;
    }
    director->SetBox(box, password, mayChange);
    ShowModalScripted(director);
    if (!director->Confirmed() || !mayChange)
        return;
    // The edit goes into the record ChangeStoredBox passes, not into the box read above, so fields
    // the dialog doesn't cover keep what that record holds.
    ChangeStoredBox(&window.Data().bProFej(), node, [director](schema::PROFEJ_Record& stored) {
        director->StoreInto(stored);
        StoreMailboxPassword(stored, director->Password());
    });
}

} // namespace processes
