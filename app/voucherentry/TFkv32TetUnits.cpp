// Units of measure on item rows (with SYSTEM "mennyi"): the units menu of
// the row's article, the unit chosen for the row, the quantities window,
// and the user-field values the unit formulas ask for.
#include "app/voucherentry/TFkv32Tet.h"

#include "app/records/units/ArticleFieldValue.h"
#include "app/records/units/TMennyCalc.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/voucherentry/TMeShow.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/MENNYI.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <cstring>

using vouchers::IsBlank;
using itemtext::Padded;
using itemtext::Text;

namespace {

QString UnitItemCaption(const QString& code, const QString& name) { return u'[' + code + u']' + name; }

} // namespace

void TFkv32Tet::ConnectUnits()
{
    MePopupMenu = new QMenu(this);
    connect(MnuMeShow, &QAction::triggered, this, [this] { MnuMeShowClick(); });
    MnuMeShow->setCheckable(true);
}

QString TFkv32Tet::UnitName(const QByteArray& unit) const
{
    schema::MENNYI_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, unit.leftJustified(2, ' ', true).constData(), 2);
    std::memset(key + 2, ' ', 10);
    TTopFile* units = header_->Tables().Mennyi();
    const bool savedErrorMsg = units->ErrorMsg;
    units->ErrorMsg = false;
    const bool found = units->btrv(engine::op::kGetEqual, &record, 0, key);
    units->ErrorMsg = savedErrorMsg;
    return found ? Text(record.nev) : QString();
}

void TFkv32Tet::MennyMnuLoad(const QByteArray& article)
{
    // 1
    MePopupMenu->clear();
    if (!Sysr().mennyi)
        return;
    auto* group = new QActionGroup(MePopupMenu);
    auto add = [&](const QString& code, const QString& name) {
        QAction* item = MePopupMenu->addAction(UnitItemCaption(code, name));
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { MennyClick(item); });
    };
    // 2: the article's own unit first.
    const QByteArray own(CurrentArticle.mee, 2);
    add(FromCp1250(own).trimmed(), UnitName(own));
    // 3: the article's units (kod2 blank) by key 1.
    TTopFile* units = header_->Tables().Mennyi();
    schema::MENNYI_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, article.leftJustified(8, ' ', true).constData(), 8);
    for (bool more = units->btrv(engine::op::kGetGreaterOrEqual, &record, 1, key);
         more && std::memcmp(record.cikk, key, 8) == 0; more = units->btrv(engine::op::kGetNext, &record, 1, key)) {
        if (vouchers::IsBlank(record.kod2, 2))
            add(Text(record.kod1), Text(record.nev));
        std::memcpy(key, article.leftJustified(8, ' ', true).constData(), 8);
    }
}

void TFkv32Tet::MennyClick(QAction* item)
{
    const int row = tetelek->Row();
    if (row < 1)
        return;
    const QString caption = item->text();
    WriteCell(cMe, row, caption.mid(caption.indexOf(u'[') + 1, 2).trimmed());
    rowPriced_ = false;
    tetelek->viewport()->update();
}

void TFkv32Tet::ShowUnitMenu()
{
    if (!MePopupMenu->isEmpty())
        MePopupMenu->popup(mapToGlobal(rect().center()));
}

void TFkv32Tet::MnuMeShowClick()
{
    if (MnuMeShow->isChecked())
        PlaceQuantities();
    else if (meShow_)
        meShow_->hide();
    tetelek->setFocus();
}

void TFkv32Tet::PlaceQuantities()
{
    if (!Sysr().mennyi)
        return;
    if (!meShow_)
        meShow_ = new TMeShow(this);
    const QRect owner = header_->frameGeometry();
    meShow_->move(owner.right() - meShow_->frameGeometry().width(), owner.top() + 20);
    meShow_->show();
}

// The article cell left: the unit of Def is the article's.
void TFkv32Tet::QuantitiesOfArticle()
{
    if (meShow_)
        meShow_->Def->SetPostScript(UnitName(QByteArray(CurrentArticle.mee, 2)));
}

// The quantity cell left: the quantity in the article's unit, and as typed
// when it is in another unit.
void TFkv32Tet::QuantitiesOfRow(int row)
{
    if (!meShow_)
        return;
    const QByteArray unit = Padded<2>(CellText(cMe, row));
    const double typed = CellNumber(cMenny, row);
    if (std::memcmp(unit.constData(), CurrentArticle.mee, 2) != 0 && ArticleHasUnit(unit)) {
        meShow_->Def->SetText(QString::number(AlapMenny(row), 'f', 2));
        meShow_->Alt->SetText(QString::number(typed, 'f', 2));
        meShow_->Alt->SetPostScript(UnitName(unit));
    } else {
        meShow_->Def->SetText(QString::number(typed, 'f', 2));
        meShow_->Alt->SetText(QString());
        meShow_->Alt->SetPostScript(QString());
    }
}

TCtkiegx& TFkv32Tet::ArticleFields()
{
    if (!articleFields_)
        articleFields_ = std::make_unique<TCtkiegx>(header_->Tables().Ctkieg(), nullptr);
    return *articleFields_;
}

// A computed field's formula is evaluated for 1 and asks no computed field
// again.
double TFkv32Tet::UserDefValue(const QByteArray& article, bool computeFormulas, const QByteArray& code)
{
    if (!articleFieldValue_)
        articleFieldValue_ = std::make_unique<TArticleFieldValue>(ArticleFields(), 1, false);
    return (*articleFieldValue_)(article, computeFormulas, code);
}

// The summary-list entry of the row's article that gives the voucher type a
// movement code (ERT [AMOUNTFORMULA]); none without article user fields.
const Tert::TFormulaRow* TFkv32Tet::SummaryEntry() const
{
    const int type = header_->Header.btip;
    if (!Sysr().cikkfield || type > 14)
        return nullptr;
    const QByteArray article(CurrentArticle.ckod, 8);
    for (const Tert::TFormulaRow& entry : Ert().AmountFormulas)
        if (entry.First == article && entry.Values[size_t(type)] != 0)
            return &entry;
    return nullptr;
}

// The summary article's quantity: the field's formula of each article above
// the row over that row's quantity, summed.
double TFkv32Tet::SummaryQuantity(int row, const QByteArray& field)
{
    double sum = 0;
    for (int above = 1; above < row; ++above) {
        const QByteArray article = Padded<8>(CellText(cCkod, above));
        if (IsBlank(article.constData(), 8))
            continue;
        TArticleFieldValue value(ArticleFields(), CellNumber(cMenny, above), false);
        sum += value(article, true, field);
    }
    return TPrfStdNumbers::RoundTo(sum, Sysr().kpmenytiz);
}

double TFkv32Tet::ArticleFieldNumber(const QByteArray& article, const QByteArray& code)
{
    return ArticleFields().GetFieldNumberByCode(article.leftJustified(8, ' ', true).constData(), code);
}
