/*
 * Lists the cost periods of one article, each as a purchase line followed by the lines of the
 * items belonging to it. The article is typed, with CikkExit looking up its name, or taken from a
 * pick list that fills the same two fields. PrepareRun passes the code and the window title to a
 * TPeriodWork, whose Execute fetches the periods and prints them. The window's own man_ serves the
 * name lookup only, while the run uses the manager of its TListingRun.
 */
#include "app/stockvaluation/TOnKltgLista.h"

#include "app/frames/listings/ListingField.h"
#include "app/stockvaluation/rules/OnlineCostPeriods.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/VoucherTexts.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

namespace stockvaluation {
namespace {

namespace op = engine::op;

constexpr int kOnKltgListaTextKind = 6;
constexpr int kOnKltgListaAmountKind = 5;

// Record fields have a fixed width and needn't end in a zero byte, so the caller gives the width.
QString Trimmed(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

class TPeriodWork : public listings::TListingWork {
public:
    TPeriodWork(QByteArray article, QString caption) : article_(std::move(article)), caption_(std::move(caption)) {}

    void Execute(listings::TListingRun& run) override
    {
        TTopMan& man = run.Man();
        const std::vector<TCostPeriod> periods = OnlineCostPeriods(man, article_);
        // The nine widths belong to the nine headings in WritePageHead; a column added to one
        // needs its partner in the other.
        TF1Pri pri(run.Book(), [this, &pri] { WritePageHead(pri); }, QStringLiteral("24,50,50,20,12,12,12,12,12"), false);
        pri.NewPage(false);
        for (const TCostPeriod& period : periods) {
            // Looked at between periods only, so a stop never leaves a purchase line with just
            // part of its items.
            if (run.Stopped())
                return;
            run.Progress([] { return QString(); });
            const schema::BIZTET_Record& purchase = period.purchase;
            // Sets the purchase line apart; the item lines below it don't get this style.
            pri.ApplyUserStyle(1, 1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteCell(1, BizIdText(&purchase, u'b'), kOnKltgListaTextKind);
            pri.WriteCell(2, PartnerText(man, purchase.ugyf), kOnKltgListaTextKind);
            pri.WriteCell(3, ArticleText(man, purchase.ckod), kOnKltgListaTextKind);
            pri.WriteCell(4, period.periodText, kOnKltgListaTextKind);
            double price = 0;
            // The price on the purchase line comes from the totals of the period, not from the
            // purchase itself. When UnitPrice returns false the column stays empty.
            if (UnitPrice(period.period.ertek, period.period.menny, price))
                pri.WriteFloat(5, 2, price, kOnKltgListaAmountKind);
            // Columns 6 and 7 stand under the heading for the previous period, 8 and 9 under the
            // one for the new purchase; the item lines fill only the second pair.
            pri.WriteFloat(6, 2, period.period.atmenny, kOnKltgListaAmountKind);
            pri.WriteFloat(7, 2, period.period.atertek, kOnKltgListaAmountKind);
            pri.WriteFloat(8, 2, purchase.menny, kOnKltgListaAmountKind);
            pri.WriteFloat(9, 2, purchase.ertek, kOnKltgListaAmountKind);
            pri.NewLine();
            for (const schema::BIZTET_Record& item : period.items) {
                pri.WriteCell(1, BizIdText(&item, u'b') + QStringLiteral(" (") + QString::number(item.sor) + u')',
                              kOnKltgListaTextKind);
                pri.WriteCell(2, PartnerText(man, item.ugyf), kOnKltgListaTextKind);
                if (UnitPrice(item.ertek, item.menny, price))
                    pri.WriteFloat(5, 2, price, kOnKltgListaAmountKind);
                pri.WriteFloat(8, 2, item.menny, kOnKltgListaAmountKind);
                pri.WriteFloat(9, 2, item.ertek, kOnKltgListaAmountKind);
                pri.NewLine();
            }
        }
    }

private:
    static QString PartnerText(TTopMan& man, const char* code)
    {
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        std::memcpy(key, code, 6);
        // An unknown partner still prints its code in brackets, with nothing after it, so the line
        // remains traceable. ArticleText does the same with the eight-byte article code.
        const QString name = man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key) ? Trimmed(partner.nev, 40) : QString();
        return u'[' + Trimmed(code, 6) + QStringLiteral("] ") + name;
    }
    static QString ArticleText(TTopMan& man, const char* code)
    {
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        std::memcpy(key, code, 8);
        const QString name = man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key) ? Trimmed(article.cnev, 40) : QString();
        return u'[' + Trimmed(code, 8) + QStringLiteral("] ") + name;
    }
    void WritePageHead(TF1Pri& pri)
    {
        pri.WritePageHeader(caption_, QStringLiteral("OnKltgLista"));
        const int first = pri.Book->Row();
        // The head takes two rows, and the style has to cover both: quantity and value appear
        // twice in the second row, and only the group titles above tell the pairs apart.
        pri.StyleColumnHeader(1, pri.ColCount, first, 2);
        pri.WriteCenteredAcross(6, 7, QStringLiteral("Előző időszak"));
        pri.WriteCenteredAcross(8, 9, QStringLiteral("Új beszerzés"));
        pri.NewLine();
        pri.WriteRow(1, QStringLiteral("Bizonylat|Partner|Cikk|Időszak|Átlagár|Mennyiség|Érték|Mennyiség|Érték"),
                     QStringLiteral("ccccccccc"));
        pri.NewLine();
    }

    QByteArray article_;
    QString caption_;
};

} // namespace

TOnKltgLista::TOnKltgLista(QWidget* owner)
    : TListingForm(owner, QStringLiteral("OnKltgLista"), QStringLiteral("OnLine költség elemzés"), QString(), {}, true)
{
    // Created before the article field, whose exit handler needs it for the lookup.
    man_ = std::make_unique<TTopMan>();
    auto* row = new QHBoxLayout;
    Cikk = MakeListingField(ParamGroup, "Cikk", QStringLiteral("Cikk:"), 8, false, 50);
    Cikk->setMinimumWidth(Cikk->CaptionWidth() + Cikk->EditWidth());
    CikkNev = new QLabel(ParamGroup);
    CikkNev->setObjectName(QStringLiteral("CikkNev"));
    row->addWidget(Cikk);
    row->addWidget(CikkNev, 1);
    ParamLayout->addLayout(row);
    // The result of CikkExit is dropped: the handler returns true even for an unknown article,
    // after the message was shown and with the name left empty.
    Cikk->OnExit = [this](TCustomSuperIO*) {
        CikkExit();
        return true;
    };
    connect(BtnLista, &QPushButton::clicked, this, [this] {
        // The pick list is built on the first click and kept, so its handler is attached once and
        // later clicks only execute it again.
        if (!articleList_) {
            articleList_ = std::make_unique<TCikkSegedLista>(this);
            articleList_->OnExecuted = [this](TLstd*) {
                // The raw record is read as a CTORZS record, which holds only as long as the pick
                // list runs over that table. Code and name come from the same record, so no
                // further lookup is needed.
                const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
                Cikk->SetText(Trimmed(article->ckod, 8));
                CikkNev->setText(Trimmed(article->cnev, 40));
                Cikk->setFocus();
            };
        }
        articleList_->Execute(this);
    });
    LoadFormPlacement(this, nullptr, 0);
    resize(520, 220);
    Cikk->setFocus();
}

// Uses the same arguments as the loading in the constructor, so that the placement is found again.
TOnKltgLista::~TOnKltgLista() { SaveFormPlacement(this, nullptr, 0); }

bool TOnKltgLista::CikkExit()
{
    const QString code = Cikk->Text().trimmed();
    // Cleared before any check, so that the name of an earlier article can't stay beside an empty
    // or unknown code.
    CikkNev->clear();
    if (code.isEmpty())
        return true;
    schema::CTORZS_Record article{};
    try {
        // An article that can't be found arrives as an exception; its message is shown and the
        // answer is false.
        man_->FindCtorzs(code, &article);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
    CikkNev->setText(Trimmed(article.cnev, 40));
    return true;
}

std::unique_ptr<listings::TListingWork> TOnKltgLista::PrepareRun()
{
    // The code is passed as trimmed code page 1250 bytes and isn't filled up to eight here. It is
    // read from the field at the start of the run, so a typed and a picked article are treated
    // alike.
    return std::make_unique<TPeriodWork>(ToCp1250(Cikk->Text().trimmed()), windowTitle());
}

QWidget* CreateOnKltgLista(QWidget* owner) { return new TOnKltgLista(owner ? owner->window() : nullptr); }

} // namespace stockvaluation
