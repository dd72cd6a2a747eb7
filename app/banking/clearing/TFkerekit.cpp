/*
 * Lists the invoices whose remainder is small enough to be written off and prepares their posting.
 * The constructor offers dates, a threshold and the accounts found in the ledger; PrepareRun
 * copies the fields into parameters, and TWriteOffListing collects the rows and writes them to a
 * sheet. RunEnded then joins TkerekF1Form to the viewer and gives it a callback to
 * PostingSettings, so the posting date and accounts are read from the form when the callback runs,
 * not when the list was made.
 */
#include "app/banking/clearing/TFkerekit.h"

#include "app/frames/listings/ListingField.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace clearing {
namespace {

namespace ops = vouchers::ops;

constexpr int kFkerekitTextLeft = 6, kTextRight = 7, kFkerekitAmount = 5, kFkerekitDecimals = 12;
// Positions in ListTexts. kButtons is the first of three captions in a row, positions 5 to 7,
// which RunEnded cuts out together.
constexpr int kFkerekitTitle = 0, kDateLabel = 1, kFkerekitHeadings1 = 2, kFkerekitHeadings2 = 3, kFkerekitWidths = 4, kButtons = 5;
// The item role that carries the account code in its stored 8-byte form, while the visible column
// shows it decoded and trimmed.
constexpr int kAccountCode = Qt::UserRole;

// An all-zero day gives an invalid QDate, not an error.
QDate ToDate(const PackedDate& d) { return QDate(d.Century * 100 + d.Year, d.Month, d.Day); }

void MoveIntoBusinessYear(TSuperIO* field)
{
    PackedDate day = field->GetDate();
    TPrfStdBusinessYear::MoveIntoBusinessYear(day);
    field->SetDate(day);
}

// The section's accounts that the ledger holds, with their names.
std::vector<std::pair<QByteArray, QString>> LedgerAccounts(TTopMan& man, int kind)
{
    vouchers::TAccountList list{};
    vouchers::LoadAccountList(list, kind);
    std::vector<std::pair<QByteArray, QString>> found;
    for (const QByteArray& account : list) {
        // The list is filled from the front, so the first empty entry is its end.
        if (account.isEmpty())
            break;
        schema::SZAMLA_Record record{};
        // The ledger's key 0 is searched over 8 bytes, so a shorter code has to be padded first.
        // An account that the settings name but the ledger lacks is left out.
        const QByteArray code = ops::FixedCode(account, 8);
        if (ops::ReadEqual(man.Szamla(), 0, code.constData(), 8, record))
            found.emplace_back(code, FromCp1250(QByteArrayView(record.nev, 40)).trimmed());
    }
    return found;
}

// "Nyereség:" or "Veszteség:": the section's accounts, else the system's
// own account when the ledger holds it; the first one chosen.
QComboBox* AccountChoice(QWidget* parent, const char* name, TTopMan& man, int kind, const QByteArray& fallback)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    std::vector<std::pair<QByteArray, QString>> accounts = LedgerAccounts(man, kind);
    // The system's own account is tried only when none of the section's accounts is in the ledger.
    // If it is missing there too, the box stays empty and its current data is an empty code.
    if (accounts.empty() && !fallback.trimmed().isEmpty()) {
        schema::SZAMLA_Record record{};
        const QByteArray code = ops::FixedCode(fallback, 8);
        if (ops::ReadEqual(man.Szamla(), 0, code.constData(), 8, record))
            accounts.emplace_back(code, FromCp1250(QByteArrayView(record.nev, 40)).trimmed());
    }
    for (const auto& [code, title] : accounts)
        box->addItem(FromCp1250(code) + u':' + title, code);
    return box;
}

QString FkerekitText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

class TWriteOffListing : public listings::TListingWork {
public:
    TWriteOffListing(TWriteOffParams params, QStringList texts) : params_(std::move(params)), texts_(std::move(texts))
    {
    }
    // Has its value only after Execute has written the page head; before that it is 0.
    int FirstDataRow() const { return firstDataRow_; }
    const std::vector<TWriteOffRow>& Rows() const { return rows_; }

    void Execute(listings::TListingRun& run) override
    {
        TTopMan& man = run.Man();
        TF1Pri pri(run.Book(), [this, &pri] { WritePageHead(pri); }, texts_.value(kFkerekitWidths), run.Options().pageFeed);
        pri.NewPage(false);
        // Stored so that the posting can find the first invoice under a page head of any height.
        firstDataRow_ = pri.Book->Row();
        // A local copy takes the callback, because that refers to run and must not outlive this
        // call.
        TWriteOffParams params = params_;
        params.step = [&run](const vouchers::THeader& header) {
            // The progress line shows the partner code of the invoice being looked at, and the
            // return value tells the collection about a stop.
            run.Progress([&header] { return FkerekitText(header.ugyf, 6); });
            return !run.Stopped();
        };
        rows_ = CollectWriteOffRows(man, params);
        // A stopped run writes no invoice rows to the sheet.
        if (run.Stopped())
            return;
        const std::vector<TWriteOffRow>& rows = rows_;
        const PackedDate& today = TPrfStdDates::Today;
        // Century, year, month, day: the byte order in which the rate look-up is given its date.
        // The rate shown is thus today's, whatever period is listed.
        const uint8_t today4[4] = {today.Century, today.Year, today.Month, today.Day};
        for (const TWriteOffRow& row : rows) {
            schema::UGYFEL_Record partner{};
            // A partner code without a record does not drop the invoice; its name is shown as
            // forty question marks.
            const bool known = ops::ReadEqual(man.Ugyfel(), 0, row.invoice.ugyf, 6, partner);
            pri.WriteCell(1, BizIdShortText(&row.invoice, QLatin1Char('b')), kFkerekitTextLeft);
            pri.WriteCell(2, FkerekitText(row.invoice.ugyf, 6), kFkerekitTextLeft);
            pri.WriteCell(3, known ? FkerekitText(partner.nev, 40) : QString(40, u'?'), kFkerekitTextLeft);
            pri.WriteFloat(4, 2, row.amount, kFkerekitAmount);
            pri.WriteFloat(5, 2, row.foreignAmount, kFkerekitAmount);
            pri.WriteFloat(6, 2, row.settled, kFkerekitAmount);
            pri.WriteFloat(7, 2, row.foreignSettled, kFkerekitAmount);
            // The columns named kKerek are shared constants, the others plain numbers. When a
            // column is moved, both kinds and the heading texts have to be kept in step.
            pri.WriteFloat(kKerekRemainder, 2, row.Remainder(), kFkerekitAmount);
            pri.WriteFloat(kKerekForeignRemainder, 2, row.ForeignRemainder(), kFkerekitAmount);
            pri.WriteCell(kKerekCurrency, row.currency, kFkerekitTextLeft);
            // An empty currency means there is no rate to look up, and 0 is written.
            const double rate = row.currency.isEmpty()
                                    ? 0.0
                                    : vouchers::GetCurrencyRate(man.Deviza(), 'k', today4, ToCp1250(row.currency),
                                                                false);
            pri.WriteFloat(kKerekRate, 4, rate, kFkerekitDecimals);
            pri.WriteInt(12, vouchers::GetVoucherProcessNumber(man.Protet(), row.invoice), 0);
            // The cell is left untouched when the invoice has no job, so it stays empty and does
            // not hold an empty text.
            if (!row.job.isEmpty())
                pri.WriteCell(kKerekJob, row.job, kFkerekitTextLeft);
            pri.NewLine();
        }
    }

private:
    // Writes two information rows, the second one blank, and then two heading rows of fourteen
    // centred columns. Execute reads its first data row only after this has run.
    void WritePageHead(TF1Pri& pri)
    {
        pri.WritePageHeader(texts_.value(kFkerekitTitle), QStringLiteral("FKV111"));
        pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 2);
        pri.WriteCell(2, texts_.value(kDateLabel), kTextRight);
        pri.WriteCell(3,
                      params_.from.toString(QStringLiteral("yyyy.MM.dd")) + u'-'
                          + params_.to.toString(QStringLiteral("yyyy.MM.dd")),
                      kFkerekitTextLeft);
        pri.NewLine();
        pri.NewLine();
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 2);
        pri.WriteRow(1, texts_.value(kFkerekitHeadings1), QStringLiteral("cccccccccccccc"));
        pri.NewLine();
        pri.WriteRow(1, texts_.value(kFkerekitHeadings2), QStringLiteral("cccccccccccccc"));
        pri.NewLine();
    }

    TWriteOffParams params_;
    QStringList texts_;
    int firstDataRow_ = 0;
    std::vector<TWriteOffRow> rows_;
};

} // namespace

TFkerekit::TFkerekit(QWidget* owner)
    : TListingForm(owner, QStringLiteral("Fkerekit"), QStringLiteral("Folyószámla kerekítés"), QStringLiteral("FKV111"),
                   {}, true),
      man_(std::make_unique<TTopMan>())
{
    ParamGroup->setTitle(QString());
    SioTol = MakeListingField(ParamGroup, "SioTol", QStringLiteral("Könyvelési dátum:"), 10, true);
    SioIg = MakeListingField(ParamGroup, "SioIg", QStringLiteral("-ig"), 10, true);
    tolugyf = MakeListingField(ParamGroup, "tolugyf", QStringLiteral("Ügyfél kód:"), 6, false);
    igugyf = MakeListingField(ParamGroup, "igugyf", QStringLiteral("-ig"), 6, false);
    KerekHatar = MakeListingField(ParamGroup, "KerekHatar", QStringLiteral("Határérték:"), 12, false);
    KonyvDat = MakeListingField(ParamGroup, "KonyvDat", QStringLiteral("Könyvelés:"), 10, true);
    PackedDate start, end;
    // Both ends of the business year are needed twice: as the default period and, for the end, in
    // the default posting date.
    TPrfStdBusinessYear::YearStartDatum(start);
    TPrfStdBusinessYear::YearEndDatum(end);
    SioTol->SetDate(start);
    SioIg->SetDate(end);
    const PackedDate& today = TPrfStdDates::Today;
    KonyvDat->SetDate(today.Century * 100 + today.Year < end.Century * 100 + end.Year ? today : end);
    float threshold = 1;
    // The threshold is kept as a raw float together with the window's placement, so closeEvent has
    // to save the same type and size. When nothing can be loaded it is 1 and shown as 1.00.
    if (!LoadFormPlacement(this, &threshold, sizeof threshold))
        threshold = 1;
    KerekHatar->SetText(QString::number(threshold, 'f', 2));
    for (TSuperIO* date : {SioTol, SioIg, KonyvDat})
        date->OnExit = [](TCustomSuperIO* field) {
            MoveIntoBusinessYear(static_cast<TSuperIO*>(field));
            return true;
        };

    // Sections 8 and 9 of the account lists are the choices for gain and loss, each with its own
    // system account to fall back on.
    Nyereseg = AccountChoice(ParamGroup, "Nyereseg", *man_, 8, Sysr().kerekplus);
    Veszteseg = AccountChoice(ParamGroup, "Veszteseg", *man_, 9, Sysr().kerekminus);
    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("Nyereség:"), Nyereseg);
    choices->addRow(QStringLiteral("Veszteség:"), Veszteseg);

    auto* accountGroup = new QGroupBox(QStringLiteral("Vizsgált számlák"), ParamGroup);
    XLVFSzla = new QTreeWidget(accountGroup);
    XLVFSzla->setObjectName(QStringLiteral("XLVFSzla"));
    XLVFSzla->setRootIsDecorated(false);
    XLVFSzla->setHeaderLabels({QStringLiteral("Számlaszám"), QStringLiteral("Megnevezés"), QStringLiteral("T")});
    // Side 0 is the customers and side 1 the suppliers. An account in both sections gets two
    // items, which can be ticked separately.
    for (int side : {0, 1})
        for (const auto& [code, title] : LedgerAccounts(*man_, side)) {
            // The third column is more than display: Ticked compares its text, "1" or "2", with
            // the side it is asked for.
            auto* item = new QTreeWidgetItem(XLVFSzla, {FromCp1250(code).trimmed(), title, QString::number(side + 1)});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // All accounts start ticked, so a list made without touching the tree examines every
            // account shown.
            item->setCheckState(0, Qt::Checked);
            item->setData(0, kAccountCode, code);
        }
    (new QVBoxLayout(accountGroup))->addWidget(XLVFSzla);

    for (QWidget* field : std::initializer_list<QWidget*>{SioTol, SioIg, tolugyf, igugyf, KerekHatar, KonyvDat})
        ParamLayout->addWidget(field);
    ParamLayout->addLayout(choices);
    ParamLayout->addWidget(accountGroup);

    partnerPick_ = picklists::TCodePick::Partners(this, *man_);
    for (TSuperIO* field : {tolugyf, igugyf})
        field->OnEnter = [this, field](TCustomSuperIO*) {
            // The field is remembered because the button click comes later, when the focus may no
            // longer be in the field that wants the code.
            pickedField_ = field;
            BtnLista->setEnabled(true);
            return true;
        };
    // The pick list offers partners, so the button is switched off in the fields that take no
    // partner code.
    EnableOnEnter(BtnLista, false, {SioTol, SioIg, KerekHatar, KonyvDat});
    // The form opens with the focus in a date field, where there is no partner to pick.
    BtnLista->setEnabled(false);
    connect(BtnLista, &QPushButton::clicked, this, [this] {
        // pickedField_ stays null until one of the two partner fields has been entered.
        if (pickedField_)
            partnerPick_->Open(pickedField_);
    });
    CheckGroup->setTitle(QString());
    ProcessBar->SetInfoCaption(QStringLiteral("Ügyfél:"));
    resize(520, 500);
    SioTol->setFocus();
}

TFkerekit::~TFkerekit() = default;

void TFkerekit::closeEvent(QCloseEvent* event)
{
    // Read from the field at closing, so the threshold is remembered even when no list was made
    // with it.
    const float threshold = float(TPrfStdNumbers::StrToNum(KerekHatar->Text().trimmed()));
    SaveFormPlacement(this, &threshold, sizeof threshold);
    TListingForm::closeEvent(event);
}

// Packs the ticked accounts of one side without gaps: with the first and third ticked, slots 0 and
// 1 are filled. The remaining slots stay empty and mark the end, as LedgerAccounts expects of such
// a list. When the list is full, further ticked accounts are not taken.
vouchers::TAccountList TFkerekit::Ticked(int side) const
{
    vouchers::TAccountList list{};
    size_t slot = 0;
    for (int n = 0; n < XLVFSzla->topLevelItemCount() && slot < list.size(); ++n) {
        const QTreeWidgetItem* item = XLVFSzla->topLevelItem(n);
        // The code is trimmed here, unlike the padded form held by the item.
        if (item->checkState(0) == Qt::Checked && item->text(2) == QString::number(side + 1))
            list[slot++] = item->data(0, kAccountCode).toByteArray().trimmed();
    }
    return list;
}

// Reads the fields as they stand at the moment of the call. A user can therefore change the
// posting date, the gain and loss accounts or the ticks after the list is on the sheet, and the
// next call returns the new choice.
TWriteOffPosting TFkerekit::PostingSettings() const
{
    TWriteOffPosting posting;
    posting.date = ToDate(KonyvDat->GetDate());
    // With no account in the box currentData is invalid and converts to an empty code.
    posting.gain = Nyereseg->currentData().toByteArray();
    posting.loss = Veszteseg->currentData().toByteArray();
    posting.customerAccounts = Ticked(0);
    posting.supplierAccounts = Ticked(1);
    return posting;
}

// Copies everything the run needs, so later typing in the form does not reach a run in progress.
// An empty partner field is passed on as an empty string, and no input makes this return null.
std::unique_ptr<listings::TListingWork> TFkerekit::PrepareRun()
{
    TWriteOffParams params;
    params.from = ToDate(SioTol->GetDate());
    params.to = ToDate(SioIg->GetDate());
    params.fromPartner = tolugyf->Text().trimmed();
    params.toPartner = igugyf->Text().trimmed();
    params.threshold = TPrfStdNumbers::StrToNum(KerekHatar->Text().trimmed());
    params.customerAccounts = Ticked(0);
    params.supplierAccounts = Ticked(1);
    return std::make_unique<TWriteOffListing>(std::move(params), ListTexts);
}

void TFkerekit::RunEnded()
{
    TF1Form* viewer = Viewer();
    // PrepareRun creates only this kind of work, which is what makes the cast valid. Without a
    // viewer or a work there is no sheet to post from.
    auto* work = static_cast<TWriteOffListing*>(LastWork());
    if (!viewer || !work)
        return;
    posting_ = new TkerekF1Form(*viewer, *man_, work->FirstDataRow(), work->Rows(),
                                [this] { return PostingSettings(); }, ListTexts.mid(kButtons, 3));
}

// The new window's parent is the owner's top-level window and not the owner itself; without an
// owner it has no parent.
QWidget* CreateFkerekit(QWidget* owner) { return new TFkerekit(owner ? owner->window() : nullptr); }

} // namespace clearing
