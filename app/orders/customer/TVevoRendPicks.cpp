// The order window's pick lists: the partner of the header ("&Lista"), and
// on the rows (F6) the article, the job number, the currency and the
// article's variant.
#include "app/orders/customer/TVevoRend.h"

#include "app/orders/customer/rules/OrderGridRules.h"
#include "app/picklists/articles/TCikkLista2.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/currency/TDevListaForm.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TBlstd.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/STRFEJ.h"

#include <cstring>

namespace orders {

// Call this once, with man_, XGrid and the two list buttons already set, since they are used right
// away. A second call would connect BtnLista again, and one click would then open the partner list
// twice.
void TVevoRend::BuildPicks()
{
    partnerPick_ = picklists::TCodePick::Partners(this, *man_);
    connect(BtnLista, &QAbstractButton::clicked, this, [this] { partnerPick_->Open(SioPartner); });
    TTopFile* articles = man_->Ctorzs();
    // The factory lambda can run after BuildPicks has returned, so it captures the articles
    // pointer by value and not the local variable by reference.
    articlePick_ = new picklists::TCodePick(this, 8, sizeof(schema::CTORZS_Record), [articles](QWidget* owner) {
        auto* list = new TCikkLista2(owner, articles);
        list->ProductsMaterialsAndGroups = true;
        return picklists::TPickList(list->lista);
    });
    jobPick_ = picklists::TCodePick::Jobs(this, *man_);
    // A choice goes into the cell of the row the list was opened for.
    for (auto [pick, col] : {std::pair{articlePick_, int(ColCikk)}, {jobPick_, int(ColMuszam)}})
        pick->SetOnChosen([this, pick = pick, col = col](const QByteArray& record) {
            // pickRow_ was set when the list was opened, so mode and range are tested again when
            // the choice arrives. A choice is dropped if the grid is back in browse mode or no
            // longer has that row; row 0 never takes one.
            if (XGrid->Mode() != TXGrid::mdBrowse && pickRow_ >= 1 && pickRow_ < XGrid->RowCount())
                XGrid->SetCellText(col, pickRow_, pick->Code(record));
        });
    XGrid->SetButtonLista(BtnTetLista);
    // These are the same four columns that the switch in ListaClick handles. A further column
    // needs both places, or its button would do nothing.
    for (int col : {int(ColMuszam), int(ColDeviza), int(ColCikk), int(ColVaria)})
        XGrid->ListColumns[size_t(col)] = true;
    XGrid->OnLista = [this](int col, int row) { ListaClick(col, row); };
}

void TVevoRend::ListaClick(int col, int row)
{
    if (XGrid->Mode() == TXGrid::mdBrowse || row < 1)
        return;
    // Must be set before OpenAt, because the chosen-callback from BuildPicks reads pickRow_ to
    // find its cell. The currency and variant branches write to row directly and don't depend on
    // it.
    pickRow_ = row;
    const QString code = XGrid->Cell(col, row).trimmed();
    switch (col) {
    case ColCikk:
        articlePick_->OpenAt(code);
        return;
    case ColMuszam:
        jobPick_->OpenAt(code);
        return;
    case ColDeviza: {
        TDevListaForm currencies(this);
        currencies.Deviza = man_->Deviza();
        currencies.Bankxx = man_->Bankxx();
        ShowModalScripted(&currencies);
        // Without a choice the cell keeps its old currency.
        if (currencies.Chosen)
            XGrid->SetCellText(ColDeviza, row, currencies.ChosenIso());
        return;
    }
    case ColVaria:
        PickVariant(row);
        return;
    default:
        return;
    }
}

void TVevoRend::PickVariant(int row)
{
    const QByteArray article = ToCp1250(XGrid->Cell(ColCikk, row).trimmed()).leftJustified(8, ' ');
    QStringList names;
    QList<QVariant> numbers;
    schema::STRFEJ_Record head{};
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    // The key holds the 8-character code followed by zeros, so greater-or-equal lands on the
    // article's lowest variant. The loop then walks upwards and stops at the first record with
    // another code. The same key buffer must be passed on to each kGetNext.
    for (bool more = man_->Strfej()->btrv(engine::op::kGetGreaterOrEqual, &head, 0, key);
         more && std::memcmp(head.kod, article.constData(), 8) == 0;
         more = man_->Strfej()->btrv(engine::op::kGetNext, &head, 0, key)) {
        // names and numbers grow in step: the entry shown at one index belongs to the variant
        // number at the same index. The name is a fixed-width field, so its length is given
        // explicitly and the padding trimmed.
        names << QString::number(head.varia) + u' ' + FromCp1250(QByteArrayView(head.nev, sizeof head.nev)).trimmed();
        numbers << int(head.varia);
    }
    QString caption;
    QVariant chosen;
    // An article without heads opens no list, and a list left without a choice leaves the cell as
    // it was.
    if (!names.isEmpty() && SelectFromList(names, numbers, caption, chosen, QStringLiteral("Gyártmány")))
        XGrid->SetCellText(ColVaria, row, QString::number(chosen.toInt()));
}

} // namespace orders
