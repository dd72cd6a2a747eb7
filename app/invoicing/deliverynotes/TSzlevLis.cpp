/*
 * Shows a finished list of unsettled delivery notes and, for the selected one, its partner and
 * articles. The notes are handed in by the caller and kept for the life of the window; the left
 * list has one line for each, in the same order, so a line's index is also the index into notes_.
 * Selecting a line leads to ShowNote, which reads the voucher and partner and fills the right list
 * through ListArticle. The window has its own table manager and does not depend on the caller's.
 */
#include "app/invoicing/deliverynotes/TSzlevLis.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStdDates.h"
#include "base/helpers/VoucherTexts.h"
#include "base/sheetform/ListSheets.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace deliverynotes {
namespace {

namespace op = engine::op;

// The leading bytes of a voucher header that identify it; the item rows begin with the same bytes,
// which lets ShowNote use them as a key.
constexpr int kVoucherKeyLength = 12;

QString SzlevLisText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

QTreeWidget* List(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    return list;
}

} // namespace

TSzlevLis::TSzlevLis(QWidget* owner, uint8_t kind, std::vector<TUnsettledNote> notes)
    : QDialog(owner), kind_(kind), notes_(std::move(notes)), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("SzlevLis"));
    setWindowTitle(QStringLiteral("Rendezetlen szállítólevelek"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    LvSzall = List(this, "LvSzall",
                   {QStringLiteral("Szállítólevél"), QStringLiteral("Rész-számlák"), QStringLiteral("Ügyfélkód"),
                    QStringLiteral("Teljesités")});
    LvTetelek = List(this, "LvTetelek", {QStringLiteral("Cikk"), QStringLiteral("Menny."), QStringLiteral("Mee.")});
    lists->addWidget(LvSzall, 3);
    lists->addWidget(LvTetelek, 2);
    layout->addLayout(lists);
    PartnerNeve = new QLabel(this);
    PartnerNeve->setObjectName(QStringLiteral("PartnerNeve"));
    layout->addWidget(PartnerNeve);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnNyomtatas = new TXButton(this);
    BtnNyomtatas->setObjectName(QStringLiteral("BtnNyomtatas"));
    BtnNyomtatas->setText(QStringLiteral("Nyomtatás"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnNyomtatas);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);

    for (const TUnsettledNote& note : notes_) {
        const schema::BIZFEJ_Record& h = note.header;
        auto* item = new QTreeWidgetItem(LvSzall);
        // ShowNote parses this text back into a key, so the format letter 'b' must be the same in
        // both places.
        item->setText(0, BizIdShortText(&h, u'b'));
        item->setText(1, note.partials);
        item->setText(2, SzlevLisText(h.ugyf, 6));
        // The stored date has four bytes; the first is skipped to get the three that Date3 takes.
        item->setText(3, DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(Date3{h.tdatum[1], h.tdatum[2], h.tdatum[3]})));
    }
    // Connected after the lines are added, so filling the list does not start any reading. When no
    // line is current, -1 is passed and ShowNote ignores it.
    connect(LvSzall, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ShowNote(item ? LvSzall->indexOfTopLevelItem(item) : -1); });
    connect(BtnNyomtatas, &QPushButton::clicked, this, [this] { Print(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    resize(760, 420);
}

TSzlevLis::~TSzlevLis() = default;

// Looks the article up for its name and unit. An unknown code still gets a line with the code and
// quantity, so nothing of the note is dropped; just the name and unit stay empty.
void TSzlevLis::ListArticle(const QByteArray& code, double quantity)
{
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code.constData(), std::min<qsizetype>(code.size(), 8));
    man_->Ctorzs()->DataLen = sizeof article;
    const bool known = man_->Ctorzs()->btrv(op::kGetEqual, &article, 0, key);
    auto* item = new QTreeWidgetItem(LvTetelek);
    item->setText(0, FromCp1250(code).trimmed() + u' ' + (known ? SzlevLisText(article.cnev, 40) : QString()));
    item->setText(1, QString::number(quantity, 'f', 2));
    item->setText(2, known ? SzlevLisText(article.mee, 2) : QString());
}

// Both the voucher's item row and the partner must be found before anything on the screen changes;
// if either read fails, the label and the article list stay as they were.
void TSzlevLis::ShowNote(int line)
{
    if (line < 0 || line >= int(notes_.size()))
        return;
    // The key comes back from the line's text, as the list shows it.
    schema::BIZFEJ_Record header{};
    ParseBizIdShort(LvSzall->topLevelItem(line)->text(0), &header, u'b');
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &header, kVoucherKeyLength);
    // The byte after the voucher key is set to 1, and the equal read needs an item row with
    // exactly this value there.
    key[kVoucherKeyLength] = 1;
    schema::BIZTET_Record row{};
    TTopFile& items = *man_->Biztet();
    items.DataLen = sizeof row;
    if (!items.btrv(op::kGetEqual, &row, 0, key))
        return;
    schema::UGYFEL_Record partner{};
    uint8_t partnerKey[engine::kMaxKeyLength] = {};
    std::memcpy(partnerKey, notes_[line].header.ugyf, 6);
    man_->Ugyfel()->DataLen = sizeof partner;
    if (!man_->Ugyfel()->btrv(op::kGetEqual, &partner, 0, partnerKey))
        return;
    PartnerNeve->setText(SzlevLisText(partner.nev, 40) + QStringLiteral(" - ") + SzlevLisText(partner.varos, 30));
    LvTetelek->clear();
    // For outgoing notes the quantities are those gathered with the list, not the ones in the item
    // rows. Notes of the other kind take theirs from the rows read below.
    if (kind_ == kOutgoingNote) {
        for (const TNoteArticle& article : notes_[line].articles)
            ListArticle(article.code, article.quantity);
        return;
    }
    for (bool on = true; on && std::memcmp(&row, key, kVoucherKeyLength) == 0;
         on = items.btrv(op::kGetNext, &row, 0, key)) {
        ListArticle(QByteArray(row.ckod, 8), row.menny);
        items.DataLen = sizeof row;
    }
}

// Only the left list goes to the sheet; the articles of the selected note are not part of it.
void TSzlevLis::Print()
{
    ListViewToSheet(*LvSzall, this, windowTitle(), objectName(), QStringLiteral("ss"), false, {}, false);
}

} // namespace deliverynotes
