/*
 * Prints asset cards, each on its own page with a block of master data above its movement rows.
 * The window takes a range of inventory numbers and a closing date, checks each number when its
 * field is left and offers a pick list for both. PrepareRun turns the inputs into fixed-length
 * keys for the work object. Execute then receives the cards one by one through a callback, and the
 * page header reads the card at hand through a shared pointer.
 */
#include "app/assets/listings/TTAEkarton.h"

#include "app/assets/listings/AssetListings.h"
#include "app/assets/listings/ListingFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/assets/TEszkozLis.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QGroupBox>
#include <QApplication>
#include <QHBoxLayout>

#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;

// The order follows the depreciation type, which counts from 1: type 1 is the first name and type
// 5 the last.
const QStringList kMethods{QStringLiteral("Lineáris"), QStringLiteral("Degresszív"), QStringLiteral("Összeg szerinti"),
                           QStringLiteral("Teljesítmény szerinti"), QStringLiteral("Egyösszegu")};

QString TAEkartonText(const char* field, int length) { return TPrfStdFields::FromDbText(QByteArrayView(field, length)).trimmed(); }

QByteArray Inventory(const QString& text)
{
    // Gives a key of exactly kInventoryLength bytes: shorter text is filled with blanks, longer
    // text is cut. Conversion comes first so that the length is counted in database bytes. An
    // empty field becomes a key of blanks, not an empty array.
    return TPrfStdFields::ToDbText(text.trimmed()).leftJustified(kInventoryLength, ' ').left(kInventoryLength);
}

bool ReadArticle(TTopMan& man, const char* code, schema::CTORZS_Record& article)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    // Copies eight bytes without looking for a terminator, so the caller must pass a field at
    // least that long. The record holds usable data only when the result is true.
    std::memcpy(key, code, 8);
    return man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key);
}

class TCardWork : public listings::TListingWork {
public:
    TCardWork(QStringList texts, bool tax, QString kind, QByteArray from, QByteArray to, PackedDate until)
        : texts_(std::move(texts)), tax_(tax), kind_(std::move(kind)), from_(std::move(from)), to_(std::move(to)),
          until_(until)
    {
    }

    void Execute(listings::TListingRun& run) override
    {
        TTopMan& man = run.Man();
        TTopFile* journal = tax_ ? man.Bizado() : man.Bizall();
        // Null until the first card arrives; the header callback dereferences it, so no page may
        // begin before it is set.
        const schema::ESZKOZ_Record* asset = nullptr;
        TF1Pri pri(run.Book(), [&] { Head(man, pri, *asset); }, texts_.value(3), run.Options().pageFeed);
        bool first = true;
        AssetCards(man, journal, from_, to_, until_, [&](const TCard& card) {
            // This must come before NewPage, whose header describes this asset. With the lines
            // swapped, a card would carry the data of the previous asset, and the first would have
            // none.
            asset = &card.asset;
            // The first card passes false, as the other listings do for their opening page, and
            // later cards pass true. If no card arrives, no page is started here.
            pri.NewPage(!first);
            first = false;
            for (const TCardRow& row : card.rows)
                WriteRow(pri, row);
        }, [&run] {
            run.Progress([] { return QString(); });
            return !run.Stopped();
        });
    }

private:
    void Head(TTopMan& man, TF1Pri& pri, const schema::ESZKOZ_Record& asset)
    {
        pri.WritePageHeader(kind_ + QStringLiteral(" - ") + texts_.value(0), QStringLiteral("Eszk06"));
        // Number of yearly rates to print. Types below 2 have a single rate; the others count up
        // to the first zero, at most 30. Rates of 30, 20, 10 and 0 give 3, so a zero in the middle
        // hides the rates after it.
        int keys = 1;
        if (asset.leirtip >= 2) {
            keys = 0;
            while (keys < 30 && asset.kulcs[keys] != 0)
                ++keys;
        }
        pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), keys + 6);
        const auto info = [&](const QString& label, const QString& value) {
            pri.WriteCell(1, label, kTextCell);
            // A null value leaves column 5 untouched, which suits a row that is only a label; an
            // empty but not null one is still written.
            if (!value.isNull())
                pri.WriteCell(5, value, kTextCell);
            pri.NewLine();
        };
        info(texts_.value(5) + u':', TAEkartonText(asset.lszam, kInventoryLength) + u' ' + TAEkartonText(asset.lnev, 40));
        QString key = QStringLiteral("");
        schema::CTORZS_Record article{};
        schema::CTORZS_Record keyArticle{};
        // Two reads in a chain: the asset's article supplies a code in itj, and that code is the
        // key of a second record in the same table. The second read depends on the first, so the
        // order of the tests matters. The text is built only if both succeed.
        if (ReadArticle(man, asset.ckod, article) && ReadArticle(man, article.itj, keyArticle))
            key = TAEkartonText(keyArticle.ckod, 8) + u' ' + TAEkartonText(keyArticle.cnev, 40) + u' ' + QString::number(keyArticle.afa)
                  + u'%';
        info(texts_.value(6) + u':', key);
        // The field is a fixed six bytes, so the length is given instead of relying on a
        // terminator.
        info(texts_.value(7) + u':', man.UgyfelName(QString::fromLatin1(QByteArray(asset.ugyf, 6))));
        pri.WriteCell(1, texts_.value(10), kTextCell);
        pri.WriteFloat(5, 2, asset.marad, kAmountCell);
        pri.NewLine();
        info(texts_.value(12), QString());
        // The range test guards the list index; any other type leaves the value cell unwritten.
        info(texts_.value(11), asset.leirtip >= 1 && asset.leirtip <= 5 ? kMethods[asset.leirtip - 1] : QString());
        pri.WriteCell(1, texts_.value(8) + QStringLiteral("%:"), kTextCell);
        pri.WriteFloat(5, 2, asset.akulcs, kAmountCell);
        pri.NewLine();
        pri.WriteCell(1, texts_.value(9) + u':', kTextCell);
        if (asset.leirtip < 2) {
            pri.WriteFloat(5, 2, asset.szkulcs, kAmountCell);
            pri.NewLine();
        } else {
            // Each rate has its own row, with the year number counted from 1 in column 5 and the
            // rate in column 6. The first shares the row of the label. With no rates the loop
            // writes nothing, and the NewLine after this block ends the label row.
            for (int year = 0; year < keys; ++year) {
                pri.WriteCell(5, QString::number(year + 1), kTextCell);
                pri.WriteFloat(6, 2, asset.kulcs[year], kAmountCell);
                pri.NewLine();
            }
        }
        pri.NewLine();
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 2);
        pri.WriteRow(1, texts_.value(1), QString(12, u'c'));
        pri.NewLine();
        pri.WriteRow(1, texts_.value(2), QString(12, u'c'));
        pri.NewLine();
    }

    void WriteRow(TF1Pri& pri, const TCardRow& row)
    {
        pri.WriteCell(1, row.first, kTextCell);
        pri.WriteCell(2, row.second, kTextCell);
        pri.WriteCell(3, row.number, kTextCell);
        pri.WriteCell(4, row.voucher, kTextCell);
        pri.WriteCell(5, row.debit, kTextCell);
        pri.WriteCell(6, row.credit, kTextCell);
        pri.WriteCell(7, row.event, kTextCell);
        // A movement that is not zero is printed even when the row carries no gross balance; a
        // zero one appears only together with the balance.
        if (row.hasGross || row.grossMove != 0)
            pri.WriteFloat(8, 0, row.grossMove, kAmountCell);
        if (row.hasGross)
            pri.WriteFloat(9, 0, row.gross, kAmountCell);
        if (row.hasDepreciation) {
            pri.WriteFloat(10, 0, row.depreciationMove, kAmountCell);
            pri.WriteFloat(11, 0, row.depreciation, kAmountCell);
        }
        // One of the two balances is enough for a net value: gross 100000 and depreciation 30000
        // give 70000. The subtraction uses both fields whichever flag is set.
        if (row.hasGross || row.hasDepreciation)
            pri.WriteFloat(12, 0, row.gross - row.depreciation, kAmountCell);
        pri.NewLine();
        // A location adds a line of its own below the movement.
        if (!row.location.isEmpty()) {
            pri.WriteCell(1, texts_.value(4) + u':' + row.location, kTextCell);
            pri.NewLine();
        }
    }

    QStringList texts_;
    bool tax_;
    QString kind_;
    QByteArray from_, to_;
    PackedDate until_;
};

} // namespace

TTAEkarton::TTAEkarton(QWidget* owner)
    : TListingForm(owner, QStringLiteral("TAEkarton"), QStringLiteral("Tárgyi eszköz karton"), QStringLiteral("ESZK06"),
                   {}, true),
      man_(std::make_unique<TTopMan>())
{
    KartonTipus = CardTypeGroup(ParamGroup, QStringLiteral("Számvitel"), QStringLiteral("Adó"));
    ParamLayout->addWidget(KartonTipus);
    LszamTol = CodeField(ParamGroup, "LszamTol", QStringLiteral("Leltári szám:"), QStringLiteral("-tól"));
    LszamIg = CodeField(ParamGroup, "LszamIg", QString(), QStringLiteral("-ig"));
    auto* range = new QHBoxLayout;
    range->addWidget(LszamTol);
    range->addWidget(LszamIg);
    range->addStretch();
    ParamLayout->addLayout(range);
    DatIg = DateField(ParamGroup, "DatIg", QStringLiteral("Dátum:"), QStringLiteral("- ig"));
    DatIg->SetDate(TPrfStdDates::Today);
    ParamLayout->addWidget(DatIg);
    for (TSuperIO* field : {LszamTol, LszamIg})
        field->OnExit = [this, field](TCustomSuperIO*) {
            // Leaving towards the cancel or the list button skips the check, so a wrong number
            // cannot hold the user there. An empty field passes too. InventoryExit comes last
            // because it shows a message when it fails.
            QWidget* next = QApplication::focusWidget();
            return next == BtnPardon || next == BtnLista || field->Text().trimmed().isEmpty() || InventoryExit(field);
        };
    // The inventory numbers from the asset list.
    TTopFile* assets = man_->Eszkoz();
    auto* assetList = new picklists::TCodePick(this, kInventoryLength, sizeof(schema::ESZKOZ_Record),
                                               [assets](QWidget* window) {
                                                   auto* list = new TEszkozLis(window);
                                                   list->lista->AssignTopFile(assets);
                                                   return picklists::TPickList(list->lista);
                                               });
    // Both fields share one pick object; the button opens the list for whichever of them was used
    // last.
    picks_ = picklists::TCodePickTable{{LszamTol, assetList}, {LszamIg, assetList}};
    connect(BtnLista, &QPushButton::clicked, this, [this] { picks_.OpenForLastField(); });
    resize(520, 280);
    LszamTol->setFocus();
}

// Defined here, where TTopMan is a complete type, as deleting man_ requires.
TTAEkarton::~TTAEkarton() = default;

bool TTAEkarton::InventoryExit(TSuperIO* field)
{
    // A separate TTopMan keeps this lookup apart from the table object that the pick list uses.
    TTopMan man;
    schema::ESZKOZ_Record asset{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The text goes through the same padding as in PrepareRun, so the number checked here is the
    // one later used as a range end.
    std::memcpy(key, Inventory(field->Text()).constData(), kInventoryLength);
    if (!man.Eszkoz()->btrv(op::kGetEqual, &asset, 0, key)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoTargyiEszkoz=A leltári szám hiányzik a törzsből")), field->Text());
        return false;
    }
    // A record that exists but has status 0 is refused as well, with a different message from a
    // missing one.
    if (asset.stat == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")), field->Text());
        return false;
    }
    return true;
}

std::unique_ptr<listings::TListingWork> TTAEkarton::PrepareRun()
{
    // All inputs are passed as values, already in the form the work needs, so Execute does not
    // have to touch the controls.
    return std::make_unique<TCardWork>(ListTexts, KartonTipus->ItemIndex() == 1, CardTypeText(KartonTipus),
                                       Inventory(LszamTol->Text()), Inventory(LszamIg->Text()), DatIg->GetDate());
}

QWidget* CreateTAEkarton(QWidget* owner) { return new TTAEkarton(owner ? owner->window() : nullptr); }

} // namespace assets
