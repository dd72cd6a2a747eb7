/*
 * Prints the yearly movement schedule as a report, one total row per account and, if asked, one
 * row per asset. PrepareRun copies the choices of the window into a work object, and Execute then
 * works from those copies and the run's own tables. It first collects all the records, then walks
 * them once, adding each to a running total that is printed and cleared when the account changes.
 * The same column formulas serve asset rows and totals.
 */
#include "app/assets/listings/TTAEAdo.h"

#include "app/assets/listings/AssetListings.h"
#include "app/assets/listings/ListingFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/ESZKOZ.h"

#include <QVBoxLayout>

#include <array>
#include <cstring>

namespace assets {
namespace {

class TScheduleWork : public listings::TListingWork {
public:
    TScheduleWork(QStringList texts, bool tax, bool itemised, QString kind)
        : texts_(std::move(texts)), tax_(tax), itemised_(itemised), kind_(std::move(kind))
    {
    }

    void Execute(listings::TListingRun& run) override
    {
        TTopMan& man = run.Man();
        TTopFile* journal = tax_ ? man.Bizado() : man.Bizall();
        // The callback both reports progress and tells the collection whether to go on; once the
        // run is stopped it returns false.
        const std::vector<TScheduleRecord> records = MovementSchedule(man, journal, [&run] {
            run.Progress([] { return QString(); });
            return !run.Stopped();
        });
        // Leaving here, before the report object exists, means that an empty schedule prints no
        // page header either.
        if (run.Stopped() || records.empty())
            return;
        QString title = texts_.value(0);
        // Only the first "####" is replaced, by the century and year texts joined together; a
        // title without it stays as it is.
        if (const int at = title.indexOf(QStringLiteral("####")); at >= 0)
            title.replace(at, 4, PrgIni().CenturyText() + PrgIni().YearText);
        const int decimals = Sysr().kpkerekit;
        // The header callback uses pri itself, so it relies on running after pri is constructed.
        TF1Pri pri(run.Book(), [&] {
            pri.WritePageHeader(title + u' ' + kind_, QStringLiteral("Eszk11"));
            pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 3);
            for (int line = 1; line <= 3; ++line) {
                pri.WriteRow(1, texts_.value(line), QString(15, u'c'));
                pri.NewLine();
            }
        }, texts_.value(4), run.Options().pageFeed);
        pri.NewPage(false);
        std::array<double, 6> totals{};
        const auto values = [&](const std::array<double, 6>& v) {
            // With opening 1000, additions 200, disposals 100, depreciation to year end 500, of
            // which 150 this year, and 50 removed, column 8 gets 1100, column 9 gets 350, column
            // 12 gets 450 and column 13 gets 1100 - 500 + 50 = 650. Columns 5 and 7 get no value.
            const double g0 = v[0], a = v[1], d = v[2], c = v[3], y = v[4], r = v[5];
            const std::pair<int, double> cells[] = {{3, g0}, {4, a}, {6, d}, {8, g0 + a - d}, {9, c - y},
                                                    {10, y}, {11, r}, {12, c - r}, {13, (g0 + a - d) - c + r}};
            for (const auto& [column, value] : cells)
                pri.WriteFloat(column, decimals, value, kAmountCell);
        };
        const auto totalRow = [&](const QString& account) {
            if (itemised_)
                pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteCell(1, account, kTextCell);
            values(totals);
            pri.NewLine();
            if (itemised_)
                pri.NewLine();
            // Without this reset the next account would start from this one's sums.
            totals = {};
        };
        for (size_t n = 0; n < records.size(); ++n) {
            const TScheduleRecord& record = records[n];
            const std::array<double, 6> own = {record.opening, record.additions, record.disposals,
                                               record.depreciationToYearEnd, record.yearDepreciation,
                                               record.removedInYear};
            if (itemised_) {
                pri.WriteCell(1, record.account, kTextCell);
                pri.WriteCell(2, record.inventory, kTextCell);
                values(own);
                schema::ESZKOZ_Record asset{};
                uint8_t key[engine::kMaxKeyLength] = {};
                // The inventory number is compared as 16 bytes padded with blanks, so the blanks
                // go in first and the text is copied over them, cut at 16.
                std::memset(key, ' ', 16);
                const QByteArray inventory = record.inventory.toLatin1();
                std::memcpy(key, inventory.constData(), size_t(std::min<qsizetype>(inventory.size(), 16)));
                // If the asset is not found, only columns 14 and 15 stay unwritten; the row and
                // its share of the totals remain.
                if (man.Eszkoz()->btrv(engine::op::kGetEqual, &asset, 0, key)) {
                    pri.WriteCell(14, TPrfStdFields::FromDbText(QByteArrayView(asset.lnev, 40)).trimmed(), kTextCell);
                    pri.WriteCell(15, LocationName(man, asset.hely), kTextCell);
                }
                pri.NewLine();
            }
            for (size_t v = 0; v < own.size(); ++v)
                totals[v] += own[v];
            // A total is due at the last record or when the next one has another account. The size
            // test comes first, so the look ahead never passes the end. Records of one account
            // must be adjacent, or the account would get several totals.
            if (n + 1 == records.size() || records[n + 1].account != record.account)
                totalRow(record.account);
        }
    }

private:
    QStringList texts_;
    bool tax_, itemised_;
    QString kind_;
};

} // namespace

TTAEAdo::TTAEAdo(QWidget* owner)
    : TListingForm(owner, QStringLiteral("TAEAdo"), QStringLiteral("Tárgyi eszköz lista adóbevalláshoz"),
                   QStringLiteral("Eszk11"), {}, false)
{
    RadioGroup = new TRadioGroup(QStringLiteral("Paraméterek"),
                                 {QStringLiteral("Csak kivonat"), QStringLiteral("Tételes lista")}, ParamGroup, false);
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    RadioGroup->SetItemIndex(0);
    ParamLayout->addWidget(RadioGroup);
    KartonTipus = CardTypeGroup(ParamGroup, QStringLiteral("Számvitel"), QStringLiteral("Adó"));
    ParamLayout->addWidget(KartonTipus);
    resize(480, 260);
}

std::unique_ptr<listings::TListingWork> TTAEAdo::PrepareRun()
{
    // Index 1 means tax in one group and itemised in the other, so the item order set in the
    // constructor must not change.
    return std::make_unique<TScheduleWork>(ListTexts, KartonTipus->ItemIndex() == 1, RadioGroup->ItemIndex() == 1,
                                           CardTypeText(KartonTipus));
}

QWidget* CreateTAEAdo(QWidget* owner) { return new TTAEAdo(owner ? owner->window() : nullptr); }

} // namespace assets
