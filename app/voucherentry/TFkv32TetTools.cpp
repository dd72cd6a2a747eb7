// The tools of the item window that are not row entry: the advance
// deduction over the advance list, the partner's yearly purchases, the
// attachment, the warranty retentions and the part invoices, the partner's
// agricultural producer documents, the substitute articles and the
// movement-code menus "Bes&zállítások" / "K&iszállítások" of the ERT sections
// "[KONTIR01]" and "[KONTIR02]".
#include "app/voucherentry/TFkv32Tet.h"

#include "app/invoicing/agridocs/TfrmDocsOK.h"
#include "app/invoicing/warranty/TfrmGarancialisReszszamlak.h"
#include "app/invoicing/warranty/TfrmGarancialisVisszaterites.h"
#include "app/picklists/advances/Teloleglis.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/procedures/PartnerPurchases.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/params/ParamTable.h"
#include "base/records/TTopFile.h"
#include "base/settings/SectionText.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

bool DeductsAdvances(int btip) { return btip == 1 || btip == 2 || btip == 7 || btip == 8; }
bool ShowsPurchases(int btip) { return btip != 2 && btip != 8; }

// The voucher's currency as typed; blank for the home currency.
QByteArray VoucherCurrency(const QString& typed)
{
    // With homedev "HUF", a typed " huf " gives an empty result and "EUR" gives "EUR". An empty
    // field gives an empty result too.
    const QString currency = typed.trimmed();
    return currency.compare(Sysr().homedev.trimmed(), Qt::CaseInsensitive) == 0 ? QByteArray() : ToCp1250(currency);
}

// The tool windows are made once per item window, which owns them.
template <typename Window, typename... Arguments>
Window* OwnedWindow(QWidget* owner, Arguments&&... arguments)
{
    // A window found here is returned as it is and the constructor arguments are ignored, so
    // callers must load partner, currency or invoice data after this call.
    if (auto* window = owner->findChild<Window*>(QString(), Qt::FindDirectChildrenOnly))
        return window;
    return new Window(std::forward<Arguments>(arguments)..., owner);
}

} // namespace

// Wires the tool actions and fills both movement menus. It adds menu entries and connections on
// each run, so a second call would double them.
void TFkv32Tet::ConnectTools()
{
    connect(elollevon, &QAction::triggered, this, [this] { elollevonClick(); });
    connect(vasarlas, &QAction::triggered, this, [this] { vasarlasClick(); });
    connect(aFileLoad, &QAction::triggered, this, [this] { aFileLoadExecute(); });
    connect(MnuGarancialis, &QAction::triggered, this, [this] { MnuGarancialisClick(); });
    connect(MnuReszSzamlak, &QAction::triggered, this, [this] { MnuReszSzamlakClick(); });
    // The new entry is inserted into the menu that owns MnuGarancialis, so that action's parent
    // must be a QMenu.
    auto* tools = qobject_cast<QMenu*>(MnuGarancialis->parent());
    QAction* documents = new QAction(QStringLiteral("Dokumentumok ellenőrzése"), tools);
    documents->setObjectName(QStringLiteral("MnuDocsOK"));
    tools->insertAction(aFileLoad, documents);
    connect(documents, &QAction::triggered, this, [this] {
        auto* window = OwnedWindow<TfrmDocsOK>(this, Sysr().ugyffield ? PartnerFields() : nullptr);
        // The window is kept between openings, so the partner and tax number are set again each
        // time.
        window->LoadPartner(header_->Header.ugyf);
        window->SetTaxNumber(itemtext::Text(header_->Partner.adoszam));
        ShowModalScripted(window);
    });
    // The grid reports when browsing begins and ends; tools that work on finished rows are
    // switched off while a row is being typed.
    tetelek->OnNezegetBegin = [this] { EnableTools(true); };
    tetelek->OnNezegetEnd = [this] { EnableTools(false); };
    LoadMovementMenu(MnuBe, "[KONTIR01]", &TFkv32Tet::MnuBeClick);
    LoadMovementMenu(MnuKi, "[KONTIR02]", &TFkv32Tet::MnuKiClick);
}

// Null until elollevonClick has made the list.
Teloleglis* TFkv32Tet::AdvanceList() const { return advanceList_.data(); }

// Example: for kind 1 in browse mode the advances, purchases and retentions are on and the part
// invoices off. For kind 2 while a row is typed, all four are off.
void TFkv32Tet::EnableTools(bool browse)
{
    const int btip = header_->Header.btip;
    elollevon->setEnabled(browse && DeductsAdvances(btip));
    vasarlas->setEnabled(ShowsPurchases(btip));
    MnuGarancialis->setEnabled(browse && btip == 1);
    MnuReszSzamlak->setEnabled(browse && btip != 1);
}

void TFkv32Tet::MnuGarancialisClick()
{
    auto* dialog = OwnedWindow<TfrmGarancialisVisszaterites>(this, header_->Tables());
    // The typed rows are brought into the header first, because the exchange rate below is read
    // from its first item.
    TakeRows();
    const vouchers::THeader& header = header_->Header;
    warranty::TRetentionInvoice invoice;
    // bdatum holds the year without its century, which is derived from the year byte; fdatum below
    // carries the century in its first byte.
    invoice.date = PackedDate{vouchers::CenturyOf(header.bdatum[0]), header.bdatum[0], header.bdatum[1],
                              header.bdatum[2]};
    const PackedDate due{header.fdatum[0], header.fdatum[1], header.fdatum[2], header.fdatum[3]};
    // One day is taken off the counted days, so a count of 15 gives a term of 14. The floor keeps
    // a count of zero or less from becoming a negative term.
    invoice.term = std::max(0, TPrfStdDates::DaysBetween(invoice.date, due) - 1);
    invoice.currency = VoucherCurrency(header_->devizaIO->text()).leftJustified(3, ' ', true);
    // The first row's rate stands for the whole invoice. Without rows, without a currency or with
    // a rate that is not positive, 1.0 is used.
    const double rate = header_->ItemCount > 0 ? header_->Items()[0].arfolyam : 0;
    invoice.rate = invoice.HasCurrency() && rate > 0 ? rate : 1.0;
    try {
        dialog->SetInvoice(invoice);
        dialog->Execute(GrossTotal);
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

// Setup runs at each opening, so the kept window gets the present partner and currency. The
// function handed to it adds the chosen part invoices to the voucher's rows when the window calls
// it.
void TFkv32Tet::MnuReszSzamlakClick()
{
    auto* window = OwnedWindow<TfrmGarancialisReszszamlak>(this, header_->Tables());
    window->Setup(QByteArray(header_->Header.ugyf, 6), VoucherCurrency(header_->devizaIO->text()), [this, window] {
        // The row being typed is finished first.
        if (tetelek->Mode() == TXGrid::mdNewRow && !CellText(cKod, tetelek->Row()).isEmpty()
            && !tetelekFelvEnd(tetelek->Row()))
            return;
        TakeRows();
        // AppendItems counts in this local variable. The value is written back even after an
        // exception, so ItemCount covers whatever rows it had counted by then.
        int count = header_->ItemCount;
        try {
            window->AppendItems(header_->Items(), count);
        } catch (const EBorvikaException& error) {
            PrfStd().Alert(error.Message());
        }
        header_->ItemCount = count;
        // The grid is filled from the header's items, so this must follow the new ItemCount.
        RefillGrid();
        changed_ = true;
    });
    window->ShowList();
}

// The window itself holds what has been drawn; if it was never opened, nothing was.
bool TFkv32Tet::DrawsPartInvoices() const
{
    const auto* parts = findChild<TfrmGarancialisReszszamlak*>(QString(), Qt::FindDirectChildrenOnly);
    return parts && parts->HasDrawn();
}

// Without a part invoice window there is nothing to settle and the call does nothing.
void TFkv32Tet::SettleDrawnPartInvoices(const uint8_t (&due)[4])
{
    if (auto* parts = findChild<TfrmGarancialisReszszamlak*>(QString(), Qt::FindDirectChildrenOnly))
        parts->SettleDrawn(due);
}

void TFkv32Tet::AfterVoucherSaved()
{
    // Both pointers take over the windows and delete them on return, also after an exception. The
    // next use of OwnedWindow then makes fresh ones, with nothing carried over from the saved
    // voucher.
    std::unique_ptr<TfrmGarancialisVisszaterites> retentions(
        findChild<TfrmGarancialisVisszaterites*>(QString(), Qt::FindDirectChildrenOnly));
    std::unique_ptr<TfrmGarancialisReszszamlak> parts(
        findChild<TfrmGarancialisReszszamlak*>(QString(), Qt::FindDirectChildrenOnly));
    const vouchers::THeader& saved = header_->Header;
    try {
        if (retentions) {
            // The credit notes credit the account the invoice's first row debits.
            const QByteArray account =
                header_->ItemCount > 0 ? QByteArray(header_->Items()[0].fk1, 8) : QByteArray(8, ' ');
            retentions->PostRetentions(saved, parts && parts->HasDrawn(), account);
        }
        // An exception while posting the retentions skips this report, as both steps share one try
        // block.
        if (parts && parts->HasDrawn())
            parts->ShowRetentionReport();
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

// Each line "caption=code" or "caption=code|remark"; a missing file or
// section leaves the menu empty.
void TFkv32Tet::LoadMovementMenu(QMenu* menu, QByteArrayView section, void (TFkv32Tet::*handler)(QAction*))
{
    // A file that exists but cannot be read as expected ends the same way as a missing one: the
    // exception below is swallowed and the menu stays empty.
    const QString file = ParamFileName(PrgIni().DataDir, QStringLiteral("ERT"));
    if (!QFile::exists(file))
        return;
    QList<QByteArray> lines;
    try {
        lines = SectionLines(ParamFileLines(file), section);
    } catch (const EBorvikaException&) {
        return;
    }
    for (const QByteArray& line : lines) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const qsizetype bar = line.indexOf('|', equals);
        // For "Sale=12|note" the equals sign is at 4 and the bar at 7, so two characters from
        // position 5 give "12". Without a bar, -1 takes the rest of the line.
        const QByteArray code = line.mid(equals + 1, bar < 0 ? -1 : bar - equals - 1).trimmed();
        QAction* item = menu->addAction(FromCp1250(line.left(equals)).trimmed());
        item->setCheckable(true);
        // A code that is not a number is stored as 0.
        item->setData(code.toInt());
        connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
    }
}

void TFkv32Tet::MnuBeClick(QAction* item) { MovementMenuClick(MnuBe, item); }
void TFkv32Tet::MnuKiClick(QAction* item) { MovementMenuClick(MnuKi, item); }

// The item's mark has flipped already: unmarked, it was marked before.
void TFkv32Tet::MovementMenuClick(QMenu* menu, QAction* item)
{
    // Taking the mark off restores the caption of the default movement; the code already written
    // to the row stays.
    if (!item->isChecked()) {
        KontirCaption(QStringLiteral("def"));
        return;
    }
    // Leaves one mark in this menu. Setting it from code does not raise triggered, so the handler
    // is not entered again.
    for (QAction* other : menu->actions())
        other->setChecked(other == item);
    const int row = tetelek->Row();
    if (row >= 1) {
        // The code must be in the cell before MozgasKezel handles the row. With no row selected,
        // only the mark and the caption change.
        WriteCell(cKod, row, QString::number(item->data().toInt()));
        MozgasKezel(row);
        changed_ = true;
    }
    KontirCaption(item->text());
}

// The text "def" is a signal rather than a caption: it looks up the voucher kind's default
// movement, makes it CurrentMovement and shows its name.
void TFkv32Tet::KontirCaption(const QString& text)
{
    QString caption = windowTitle();
    // Drops the earlier remark so that repeated choices do not pile up: "Items (Sale)" is cut to
    // "Items" before " (Purchase)" is added.
    const qsizetype bracket = caption.indexOf(u'(');
    if (bracket >= 0)
        caption.truncate(bracket);
    caption = caption.trimmed();
    if (text != QStringLiteral("def")) {
        setWindowTitle(caption + QStringLiteral(" (") + text + u')');
        return;
    }
    schema::MOZGAS_Record movement{};
    movement.kod = vouchers::DefaultMovementCode(header_->Header.btip, false);
    uint8_t key[255] = {};
    std::memcpy(key, &movement.kod, sizeof movement.kod);
    // Cleared before the lookup, so a missing movement record leaves an empty one and not the
    // previous choice.
    CurrentMovement = {};
    if (header_->Tables().Mozgas()->btrv(engine::op::kGetEqual, &movement, 0, key)) {
        CurrentMovement = movement;
        setWindowTitle(caption + QStringLiteral(" (") + FromCp1250(QByteArray(movement.nev, sizeof movement.nev)).trimmed()
                       + u')');
    } else {
        setWindowTitle(caption + QStringLiteral("(Error)"));
    }
}

void TFkv32Tet::vasarlasClick()
{
    if (!ShowsPurchases(header_->Header.btip))
        return;
    // The partner code fills its fixed field without a terminator, so its length has to be given.
    const double total = vouchers::PartnerYearlyPurchases(*header_->Tables().Bizfej(),
                                                          QByteArray(header_->Header.ugyf, sizeof header_->Header.ugyf));
    PrfStd().MessageBox(Tr(QStringLiteral("rsEvesbesz=Éves göngyölített vásárlás")) + QStringLiteral(": ")
                            + TPrfStdNumbers::MoneyToStr(total, 2),
                        mtInformation, mbOK, 0);
}

// Requires browse mode, so that a half-typed row cannot be among the rows taken. The deduction
// itself is added later by TakeAdvanceChoice.
void TFkv32Tet::elollevonClick()
{
    const int btip = header_->Header.btip;
    if (!DeductsAdvances(btip) || tetelek->Mode() != TXGrid::mdBrowse)
        return;
    TakeRows();
    // The list is made and linked to the saver once; later clicks just show it again for the
    // current partner.
    if (!advanceList_) {
        advanceList_ = new Teloleglis(this);
        advanceList_->OpenTopFiles();
        advanceList_->SetLinkValue(&header_->Saver());
    }
    advanceList_->ShowForPartner(btip, QByteArray(header_->Header.ugyf, sizeof header_->Header.ugyf));
}

// Second half of the advance deduction. It returns without touching the voucher if there is no
// list, no choice was made or no rows came back.
void TFkv32Tet::TakeAdvanceChoice()
{
    if (!advanceList_ || !TakePickListChoice(advanceList_->ExitCode))
        return;
    std::vector<vouchers::TItemImage> rows;
    if (!advanceList_->AppendItems(rows))
        return;
    // The list leaves an empty image for a row that deducts nothing.
    std::erase_if(rows, [](const vouchers::TItemImage& row) {
        // All three must hold: a row with a movement code or an article stays even if its value is
        // 0.
        return row.kod == 0 && vouchers::IsBlank(row.ckod, sizeof row.ckod) && row.ertek == 0;
    });
    if (rows.empty())
        return;
    TakeRows();
    // Counted after TakeRows, so rows typed in the grid are included in the limit check.
    const int count = header_->ItemCount;
    // Nothing is appended when the rows do not all fit.
    if (count + int(rows.size()) > kWarnRows) {
        PrfStd().Alert(Tr(QStringLiteral("rsTulSokTetel=Túl sok tétel került a karbantartóba")),
                       QString::number(kWarnRows));
        return;
    }
    // With 4 rows present and 2 new ones, the new rows go to indexes 4 and 5 and the count becomes
    // 6.
    for (size_t n = 0; n < rows.size(); ++n)
        header_->Items()[size_t(count) + n] = rows[n];
    header_->ItemCount = count + int(rows.size());
    RefillGrid();
    changed_ = true;
    tetelek->Nezeget();
}

void TFkv32Tet::aFileLoadExecute() { header_->aFileLoadExecute(); }
