/*
 * Lets the user split the rows of a partner's delivery notes into a part to hand over and a part
 * that stays, and choose who receives it. Load fills the list when the dialog is first shown,
 * EditQuantity moves quantity between the two columns, and Moves turns the result into note keys
 * and row numbers. The list texts are the only store for this: quantities and note identities are
 * parsed back out of the cells. The receiving partner comes from the typed code or from the pick
 * list, and both ways meet in ShowPartner. Accept checks the code once more before the dialog
 * closes with 1.
 */
#include "app/voucherentry/TSzlevMove.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/picklists/common/TopSL.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "base/lists/TLstd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace op = engine::op;

// Amounts are read back from these texts, so nothing finer than kpmenytiz decimals survives in the
// list.
QString Quantity(double value) { return TPrfStdNumbers::FloatToFixed(value, Sysr().kpmenytiz); }

// The note and row a list caption names: "<note> (<row>)".
bool ParseCaption(const QString& caption, std::array<uint8_t, 12>& note, int& row)
{
    // The last " (" is taken, so brackets inside the note's own text do no harm. For "AB12 (3)"
    // open is 4 and close is 7, and the one character from position 6 gives row 3.
    const int open = caption.lastIndexOf(QStringLiteral(" ("));
    const int close = caption.lastIndexOf(u')');
    if (open < 0 || close < open)
        return false;
    bool number = false;
    row = caption.mid(open + 2, close - open - 2).toInt(&number);
    schema::BIZFEJ_Record header{};
    // Load writes the text with the same format letter; the two have to change together.
    ParseBizId(caption.left(open), &header, u'b');
    // Copies the first 12 bytes of the header record, which hold the type, number and date that
    // make up the note's key.
    std::memcpy(note.data(), &header, note.size());
    return number && row > 0;
}

} // namespace

TSzlevMove::TSzlevMove(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SzlevMove"));
    setWindowTitle(QStringLiteral("Szállítások tételeinek megbontása"));
    auto* layout = new QVBoxLayout(this);
    auto* partnerLine = new QHBoxLayout;
    partnerLine->addWidget(new QLabel(QStringLiteral("Partner"), this));
    UgyfelIO = new QLineEdit(this);
    UgyfelIO->setMaxLength(6);
    UgyfelIO->setFixedWidth(80);
    partnerLine->addWidget(UgyfelIO);
    UgyfelNev = new QLabel(this);
    partnerLine->addWidget(UgyfelNev, 1);
    layout->addLayout(partnerLine);
    Szlev = new QTreeWidget(this);
    Szlev->setRootIsDecorated(false);
    Szlev->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Cikk"), QStringLiteral("Neve"),
                            QStringLiteral("Átadott"), QStringLiteral("Maradvány")});
    Szlev->header()->setStretchLastSection(false);
    layout->addWidget(Szlev);
    auto* buttons = new QHBoxLayout;
    BtnLista = new TBtnLista(this);
    BtnMeny = new TXButton(this);
    BtnMeny->setText(QStringLiteral("&Mennyiség"));
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnLista);
    buttons->addWidget(BtnMeny);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    resize(640, 420);

    // The signal also comes when the field loses focus. On the way to the list or to cancel the
    // check is skipped, so a half-typed code raises no alert there.
    connect(UgyfelIO, &QLineEdit::editingFinished, this, [this] {
        if (focusWidget() != BtnLista && !BtnPardon->hasFocus())
            UgyfelIOExit();
    });
    connect(BtnLista, &QPushButton::clicked, this, [this] { RunPartnerList(); });
    connect(BtnMeny, &QPushButton::clicked, this, [this] { EditQuantity(Szlev->currentItem()); });
    connect(Szlev, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) { EditQuantity(row); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { Accept(); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { done(2); });
}

// Defined here, where TUgyfelSegedLista is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TSzlevMove::~TSzlevMove() = default;

void TSzlevMove::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Showing the dialog again keeps the quantities already entered. A caller that runs Load
    // itself beforehand also suppresses this block.
    if (!loaded_) {
        CentreForm(this);
        Load();
    }
    UgyfelIO->setFocus();
}

// Needs the four file pointers, the codes and the type to be set. It rebuilds the list, so
// quantities entered so far are lost.
void TSzlevMove::Load()
{
    loaded_ = true;
    Szlev->clear();
    uint8_t key[255] = {};
    // The key is the type in byte 0 and the partner in bytes 1 to 6. The zeros behind them place
    // the first read at the partner's first note, and the walk ends when either part changes.
    key[0] = VoucherType;
    const QByteArray partner = PartnerCode.leftJustified(6, ' ', true);
    const QByteArray warehouse = WarehouseCode.leftJustified(6, ' ', true);
    std::memcpy(key + 1, partner.constData(), 6);
    schema::BIZFEJ_Record note{};
    for (bool found = Bizfej->btrv(op::kGetGreaterOrEqual, &note, 2, key);
         found && note.btip == VoucherType && std::memcmp(note.ugyf, partner.constData(), 6) == 0;
         found = Bizfej->btrv(op::kGetNext, &note, 2, key)) {
        // An invalid note hands nothing over: its rows are no delivery.
        if (note.stat == 0 || (note.fejjel & kInvoicedNoteBit)
            || std::memcmp(note.kulso_rakt, warehouse.constData(), 6) != 0)
            continue;
        const QString id = BizIdText(&note, u'b');
        for (int line = 1; line <= note.tetdb; ++line) {
            uint8_t rowKey[vouchers::kRowKeyLength] = {};
            vouchers::RowKeyOf(note, uint8_t(line), rowKey);
            schema::BIZTET_Record row{};
            // Missing rows and rows without a positive quantity have nothing to hand over. The
            // remaining ones keep their real row number in the caption, so gaps do not shift it.
            if (!vouchers::ops::ReadEqual(Biztet, 0, rowKey, sizeof rowKey, row) || row.menny <= 0)
                continue;
            schema::CTORZS_Record article{};
            const bool known = vouchers::ops::ReadEqual(Ctorzs, 0, row.ckod, 8, article);
            auto* item = new QTreeWidgetItem(Szlev);
            // ParseCaption takes this text apart again, so its form "<note> (<row>)" must not
            // change on one side alone.
            item->setText(cBizonylat, id + QStringLiteral(" (") + QString::number(line) + u')');
            item->setText(cCikk, FieldText(row.ckod));
            item->setText(cNeve, known ? FieldText(article.cnev) : QString());
            // Everything starts as staying: a row of 10 begins with 0 handed over and 10 left.
            item->setText(cAtadott, Quantity(0));
            item->setText(cMaradvany, Quantity(row.menny));
            item->setTextAlignment(cAtadott, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(cMaradvany, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    for (int column = 0; column < cColumns; ++column)
        Szlev->resizeColumnToContents(column);
    // An empty list gives a null item here, and EditQuantity returns at once for a null row.
    Szlev->setCurrentItem(Szlev->topLevelItem(0));
}

void TSzlevMove::EditQuantity(QTreeWidgetItem* row)
{
    if (row == nullptr)
        return;
    // The sum of the two columns is the row's full quantity and stays the same through repeated
    // edits. From 10, entering 4 gives 4 and 6; entering 0 later restores 0 and 10.
    const double total = TPrfStdNumbers::StrToNum(row->text(cAtadott)) + TPrfStdNumbers::StrToNum(row->text(cMaradvany));
    QInputDialog input(this);
    input.setObjectName(QStringLiteral("XDialog"));
    input.setWindowTitle(windowTitle());
    input.setLabelText(QStringLiteral("Átadandó mennyiség:"));
    input.setInputMode(QInputDialog::DoubleInput);
    input.setDoubleDecimals(Sysr().kpmenytiz);
    input.setDoubleRange(0, 1e12);
    // The full quantity is offered, so accepting the input unchanged hands over the whole row.
    input.setDoubleValue(total);
    if (ShowModalScripted(&input) != QDialog::Accepted)
        return;
    const double handed = input.doubleValue();
    // More than the row holds is refused without a message and both columns stay as they were.
    if (handed > total)
        return;
    row->setText(cAtadott, Quantity(handed));
    row->setText(cMaradvany, Quantity(total - handed));
}

bool TSzlevMove::UgyfelIOExit()
{
    const QByteArray code = ToCp1250(UgyfelIO->text().trimmed()).leftJustified(6, ' ', true);
    schema::UGYFEL_Record partner{};
    // An empty or unknown code clears the partner without an alert. The code is padded to the 6
    // characters of the key before the look-up.
    if (UgyfelIO->text().trimmed().isEmpty() || !vouchers::ops::ReadEqual(Ugyfel, 0, code.constData(), 6, partner)) {
        ClearPartner();
        return false;
    }
    // A warehouse partner cannot receive the goods; the alert names its code before the field is
    // cleared.
    if (partner.kapcs & kPartnerWarehouse) {
        PrfStd().Alert(Tr(QStringLiteral("rsPartnertip=Nem megfelelő partnertípus")), FieldText(partner.kod));
        ClearPartner();
        return false;
    }
    ShowPartner(partner);
    return true;
}

void TSzlevMove::ShowPartner(const schema::UGYFEL_Record& partner)
{
    // Partner, the code field and the name label are set together here and emptied together in
    // ClearPartner, so that they describe the same partner.
    Partner = partner;
    UgyfelIO->setText(FieldText(partner.kod));
    UgyfelNev->setText(FieldText(partner.nev) + QStringLiteral(" - ") + FieldText(partner.varos));
}

void TSzlevMove::ClearPartner()
{
    Partner = {};
    UgyfelIO->clear();
    UgyfelNev->clear();
}

void TSzlevMove::RunPartnerList()
{
    // The list is created on first use and kept for later calls; its callbacks capture this
    // dialog, which owns it.
    if (!partnerList_) {
        partnerList_ = std::make_unique<TUgyfelSegedLista>(this);
        partnerList_->setObjectName(QStringLiteral("UgyfelLista"));
        partnerList_->Modal = true;
        partnerList_->TopFile = Ugyfel;
        partnerList_->OnFilter = [this](uint8_t kind) {
            const auto& partner = *static_cast<const schema::UGYFEL_Record*>(partnerList_->GetBuffer());
            // A record has to pass the caller's filter, if one is set, and the list's own filter
            // as well.
            return (!PartnerFilter || PartnerFilter(kind, partner)) && partnerList_->FormFilter(kind);
        };
        partnerList_->OnExecuted = [this](TLstd*) {
            // The picked record is copied out of the list's buffer. The warehouse check does not
            // run at this point; Accept makes up for it by passing the code through UgyfelIOExit.
            ShowPartner(*static_cast<const schema::UGYFEL_Record*>(partnerList_->GetBuffer()));
            Szlev->setFocus();
        };
    }
    partnerList_->List()->ExitCode = 0;
    partnerList_->Execute(this);
}

void TSzlevMove::Accept()
{
    // "&Rendben" by its key leaves the field without its exit: check it here.
    const bool typed = !UgyfelIO->text().trimmed().isEmpty();
    if (typed && !UgyfelIOExit())
        return;
    if (!typed) {
        PrfStd().Alert(Tr(QStringLiteral("rsPartnertip=Nem megfelelő partnertípus")));
        UgyfelIO->setFocus();
        return;
    }
    done(1);
}

std::vector<TSzlevMove::TMove> TSzlevMove::Moves() const
{
    std::vector<TMove> moves;
    for (int i = 0; i < Szlev->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Szlev->topLevelItem(i);
        TMove move;
        move.Quantity = TPrfStdNumbers::StrToNum(item->text(cAtadott));
        move.Caption = item->text(cBizonylat);
        // Rows left at 0 are dropped, as is a caption that does not parse. Note and Row are filled
        // by ParseCaption as a side effect of this condition.
        if (move.Quantity > 0 && ParseCaption(move.Caption, move.Note, move.Row))
            moves.push_back(move);
    }
    return moves;
}
