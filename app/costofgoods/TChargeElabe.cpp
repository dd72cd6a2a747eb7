/*
 * Builds a list of serial numbers with their issue and purchase amounts in a worker thread, writes
 * it to the form's sheet and lets the user sort, check and post it. The sheet is the working copy:
 * sorting rearranges it and posting reads its items back from it, so both are refused for a
 * paginated list. The build also keeps the collected serials in serials_, which the check window
 * uses without reading them again. The workers hand over their results in OnFinish, and vouchers
 * are saved on the window thread through Synchronize.
 */
#include "app/costofgoods/TChargeElabe.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "app/frames/listings/TListingForm.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/SmallDialogs.h"
#include "base/containers/TXThread.h"
#include "base/containers/TfrmThread.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace costofgoods {
namespace {

constexpr int kTextKind = 6;
constexpr int kNumberKind = 0;
constexpr int kGroupedKind = 12;
const QString kTitle = QStringLiteral("Charge ELÁBÉ");
const QString kCheckTitle = QStringLiteral("Charge ellenőrzés");
const QString kListCode = QStringLiteral("frmChargeElabe");
// Eleven widths, one for each name in kColumns; the format string in ChargeListHead has the same
// length. A new column has to be added to all three, and to the column limit in SortByCurrent.
const QString kWidths = QStringLiteral("7, 15, 10, 8, 17, 8, 5, 7, 17, 8, 8");
const QString kCheckWidths = QStringLiteral("18, 12, 16, 12, 12");
const QString kColumns = QStringLiteral(
    "Cikk-kód|Megnevezés|Gyáriszám|Raktár|Bizonylat|Érték|Kontírkód|Munkaszám|Bizonylat|Érték|Árrés");

class TChargeThread : public TXThread {
public:
    // Results for the form, which moves them out in OnFinish.
    std::vector<TChargeRow> Rows;
    TSerials Serials;

protected:
    void DoWork() override
    {
        // The thread opens its own table manager and shares none with the window.
        TTopMan man;
        costs::TKltg engine;
        engine.SetTopMan(&man);
        SetActionText(QStringLiteral("Gyári számok beolvasása...(Kód: %1)").arg(QStringLiteral("Inicializálás")));
        // The callback shows the serial being read and also returns the stop request, so a
        // cancelled run can end between serials.
        Serials = CollectSerials(man, [this](const QByteArray& serial) {
            SetActionText(QStringLiteral("Gyári számok beolvasása...(Kód: %1)").arg(FromCp1250(serial).trimmed()));
            return Terminated();
        });
        Position = 50;
        SetActionText(QStringLiteral("Lista elkészítése (Gyári szám: %1)").arg(QString()));
        QStringList messages;
        // The rows are built from the collected serials, so the collection has to come first.
        // Messages are gathered in a list and passed to the progress form after the rows are done.
        Rows = ChargeRows(Serials, man, engine, messages);
        for (const QString& message : messages)
            AddMessage(message);
        Position = 100;
    }
};

// Posts the listed rows; the vouchers are saved on the window thread.
class TKonyvelThread : public TXThread {
public:
    // The book is held by reference and must outlive the worker; the day is copied.
    TKonyvelThread(const TF1Book6& book, const PackedDate& day) : book_(book), day_(day) {}
    QStringList Numbers;

protected:
    void DoWork() override
    {
        TChargeItems items;
        {
            // The block closes this table manager before the posting opens another one on the
            // window thread.
            TTopMan man;
            SetActionText(QStringLiteral("Gyáriszám: %1").arg(QString()));
            items = ChargeItems(book_, man);
        }
        TElabePosting posting;
        // The lambda writes to a local by reference, and the lines below read it, so this relies
        // on Synchronize returning only after the lambda has run.
        Synchronize([&] {
            TTopMan man;
            posting = PostChargeItems(man, vouchers::TVoucherSettings::Current(), items.items, day_);
        });
        Numbers = posting.numbers;
        Position = 100;
        // Up to three messages: from reading the sheet, from posting, and the text of what was
        // passed over. Empty ones are left out.
        for (const QString& failure : {items.failure, posting.failure, posting.passedOver.Text()})
            if (!failure.isEmpty())
                AddMessage(failure);
    }

private:
    const TF1Book6& book_;
    PackedDate day_;
};

void ChargeListHead(TF1Pri& pri)
{
    pri.WritePageHeader(kTitle, kListCode);
    // The row is noted before anything is written, so that shading and boxes land on the group
    // captions: columns 5 to 8 for the issue, 9 and 10 for the purchase.
    const int row = pri.Book->Row();
    pri.ShadeRange(5, 6, row, 1, 1, 0xC0C0C0, 0xC0C0C0);
    pri.DrawBox(5, 4, row, 1);
    pri.DrawBox(9, 2, row, 1);
    pri.WriteCenteredAcross(5, 8, QStringLiteral("Kiadás"));
    pri.WriteCenteredAcross(9, 10, QStringLiteral("Beszerzés"));
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, kColumns, QString(11, u'c'));
    pri.NewLine();
    // Blank rows fill the space up to kFirstChargeRow, so the first data row never stands above
    // it. A taller head than that would push the data further down.
    while (pri.Book->Row() < kFirstChargeRow)
        pri.NewLine();
}

void WriteChargeList(TF1Book6& book, const std::vector<TChargeRow>& rows, bool paginate)
{
    // A rebuild writes into the same sheet, so the old rows go first; a shorter list would
    // otherwise leave some behind. The lower bound of 1 keeps the range valid on an empty sheet.
    book.ClearRange(1, 1, std::max(1, book.LastRow()), std::max(1, book.LastCol()), 3);
    // The head callback needs the writer that is still being constructed. The pointer is filled
    // right after construction and before NewPage, the first call that starts a page here.
    TF1Pri* writer = nullptr;
    TF1Pri pri(book, [&] { ChargeListHead(*writer); }, kWidths, paginate);
    writer = &pri;
    pri.NewPage(false);
    const int amounts = Sysr().kpkerekit;
    for (const TChargeRow& row : rows) {
        // Taken before the cells are written, since the formula must name the row that holds these
        // amounts.
        const int line = pri.Book->Row();
        pri.WriteCell(1, row.article, kTextKind);
        pri.WriteCell(2, row.name, kTextKind);
        pri.WriteCell(3, row.serial, kTextKind);
        pri.WriteCell(4, row.warehouse, kTextKind);
        pri.WriteCell(5, row.issueVoucher, kTextKind);
        pri.WriteFloat(6, amounts, row.issueAmount, kGroupedKind);
        pri.WriteInt(7, row.code, kNumberKind);
        pri.WriteCell(8, row.job, kTextKind);
        pri.WriteCell(9, row.receiptVoucher, kTextKind);
        pri.WriteFloat(10, amounts, row.purchaseValue, kGroupedKind);
        // The margin is a formula over column 6 (F) and column 10 (J) of the same row. On row 8 it
        // reads F8-J8, so an issue of 1200 against a purchase of 1000 shows 200. Both %1 marks are
        // filled by the one arg call.
        pri.Book->SetFormula(line, kChargeMargin, QStringLiteral("F%1-J%1").arg(line));
        pri.NewLine();
    }
    // Works out the margins after the last row, so that they hold values before a sort or the
    // posting.
    book.Recalc();
}

} // namespace

TfrmChargeElabe::TfrmChargeElabe(QWidget* owner) : TF1Form(owner)
{
    setObjectName(QStringLiteral("frmChargeElabe"));
    setWindowTitle(kTitle);
    SetRegName(QStringLiteral("frmChargeElabe"));
    BuildMenus();
    resize(1040, 600);
}

void TfrmChargeElabe::BuildMenus()
{
    QMenu* functions = menuBar()->addMenu(QStringLiteral("F&unkciók"));
    // Shared by all the menus here. The object name identifies the action, and an empty key
    // sequence leaves it without a shortcut.
    const auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys,
                            const std::function<void()>& run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    add(functions, "aCreateList", QStringLiteral("Feldolgozás újra..."), {}, [this] { BuildChargeList(); });
    add(functions, "aCheck", QStringLiteral("Kiadás-beszerzés számosságának ellenőrzése..."), {},
        [this] { aCheckExecute(); });
    ProcessAction = add(functions, "aProcess", QStringLiteral("Könyvelés"), QKeySequence(Qt::Key_F10),
                        [this] { aProcessExecute(); });
    // The sorts join the sheet window's own edit menu.
    QMenu* edit = nullptr;
    // The base window's menu is found by its caption, including the place of the ampersand. If
    // that caption changes, the sorts go into a separate menu and do not join the existing one.
    for (QAction* item : menuBar()->actions())
        if (item->menu() && item->text() == QStringLiteral("S&zerkesztés"))
            edit = item->menu();
    if (!edit)
        edit = menuBar()->addMenu(QStringLiteral("&Szerkesztés"));
    add(edit, "aSortUp", QStringLiteral("Rendezés kiválasztott mezo szerint növekvo sorrendben"), {},
        [this] { SortByCurrent(1); });
    add(edit, "aSortDown", QStringLiteral("Rendezés kiválasztott mezo szerint csökkeno sorrendben"), {},
        [this] { SortByCurrent(-1); });
    QMenu* sorts = edit->addMenu(QStringLiteral("&Rendezés"));
    const struct {
        const char* name;
        const char* caption;
        int column;
    } byField[] = {{"aSort1", "&1 Cikk-kód szerint", 1},         {"aSort2", "&2 Megnevezés szerint", 2},
                   {"aSort3", "&3 Gyáriszám szerint", 3},        {"aSort4", "&4 Kiadási bizonylat szerint", 4},
                   {"aSort5", "&5 Kiadási érték szerint", 6},    {"aSort6", "&6 Beszerzési bizonylat szerint", 9},
                   {"aSort7", "&7 Beszerzési érték szerint", 10}, {"aSort8", "&8 Árrés szerint", 11}};
    for (const auto& sort : byField) {
        // Copied so that the lambda holds the number itself: the table is a local array and is
        // gone when the action is triggered.
        const int column = sort.column;
        add(sorts, sort.name, QString::fromUtf8(sort.caption), {}, [this, column] { SortByField(column); });
    }
}

void TfrmChargeElabe::showEvent(QShowEvent* event)
{
    TF1Form::showEvent(event);
    // The window can be shown again after being hidden; only the first time starts a build.
    if (shown_)
        return;
    shown_ = true;
    // Built once the window is visible, so that the progress form sits over it.
    QTimer::singleShot(0, this, [self = QPointer<TfrmChargeElabe>(this)] {
        // If this first build does not complete, the window closes, as it has no list to show. The
        // menu's rebuild ignores the result and leaves the window open.
        if (self && !self->BuildChargeList())
            self->close();
    });
}

bool TfrmChargeElabe::BuildChargeList()
{
    // Remembered for the list being built. Sorting, posting and the check window go by this value,
    // so changing the option later has no effect until the next build.
    paginated_ = listings::CurrentListingOptions().pageFeed;
    TfrmThread progress(this);
    progress.SetTitle(QStringLiteral("Feldolgozás..."));
    // The worker frees itself when done: its results are taken as it finishes.
    std::vector<TChargeRow> rows;
    auto* thread = new TChargeThread;
    // The callback writes to a local by reference, which relies on ExecuteToEnd not returning
    // before the worker has finished.
    thread->OnFinish = [this, &rows](TXThread* sender) {
        auto* finished = static_cast<TChargeThread*>(sender);
        serials_ = std::move(finished->Serials);
        rows = std::move(finished->Rows);
    };
    // On false the sheet is not touched, so an earlier list stays visible.
    if (!progress.ExecuteToEnd(thread))
        return false;
    WriteChargeList(F1Book(), rows, paginated_);
    return true;
}

TF1Form* TfrmChargeElabe::aCheckExecute()
{
    // Owned by this form as its parent and shown without blocking it. The caller gets the pointer
    // but not the ownership.
    auto* sheet = new TF1Form(this);
    sheet->setWindowTitle(kCheckTitle);
    sheet->setObjectName(QStringLiteral("frmChargeCheck"));
    TTopMan man;
    TF1Pri* writer = nullptr;
    TF1Pri pri(
        sheet->F1Book(),
        [&] {
            writer->WritePageHeader(kCheckTitle, kListCode);
            writer->StyleColumnHeader(1, writer->ColCount, writer->Book->Row(), 1);
            writer->WriteRow(1, QStringLiteral("Gyáriszám|Cikk-kód|Megnevezés|Kiadások száma|Beszerzések száma"),
                             QStringLiteral("ccccc"));
            writer->NewLine();
        },
        kCheckWidths, paginated_);
    writer = &pri;
    pri.NewPage(false);
    // Works on the serials of the last build; run the build again to see later changes in the
    // data.
    for (const TSerialRecord* record : UnbalancedSerials(serials_)) {
        pri.WriteCell(1, FromCp1250(record->serial).trimmed(), kTextKind);
        pri.WriteCell(2, FromCp1250(record->article).trimmed(), kTextKind);
        QString name;
        schema::CTORZS_Record article{};
        // A missing article leaves the name blank and the row is still printed.
        if (costs::records::ReadEqual(man.Ctorzs(), 0, record->article.constData(), 8, article))
            name = FromCp1250(QByteArrayView(article.cnev, 40)).trimmed();
        pri.WriteCell(3, name, kTextKind);
        pri.WriteInt(4, record->issues, kNumberKind);
        pri.WriteInt(5, record->receipts, kNumberKind);
        pri.NewLine();
    }
    sheet->show();
    return sheet;
}

bool TfrmChargeElabe::NotPaginated()
{
    try {
        // The check raises for a paginated list. The error is turned into an alert and a false
        // result here, so callers simply return.
        CheckNotPaginated(paginated_);
        return true;
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
}

void TfrmChargeElabe::aProcessExecute()
{
    if (!NotPaginated())
        return;
    const TDateTime chosen = AskDate(QStringLiteral("Az elábé könyvelésének dátuma: "));
    // A date of 0 or below means none was chosen, and nothing is posted.
    if (chosen <= 0)
        return;
    PackedDate day;
    TPrfStdDates::DateToDatum(day, chosen);
    PostOn(day);
}

QStringList TfrmChargeElabe::PostOn(const PackedDate& day)
{
    TfrmThread progress(this);
    progress.SetTitle(QStringLiteral("Könyvelés"));
    QStringList numbers;
    // The worker gets the live sheet, so what is posted is read from its present content and not
    // from the rows of the build. The sheet must stay unchanged while the worker runs.
    auto* thread = new TKonyvelThread(F1Book(), day);
    // The numbers are copied before the worker frees itself. If it hands over none, the caller
    // gets an empty list.
    thread->OnFinish = [&numbers](TXThread* sender) { numbers = static_cast<TKonyvelThread*>(sender)->Numbers; };
    progress.ExecuteToEnd(thread);
    return numbers;
}

void TfrmChargeElabe::SortByCurrent(int sign)
{
    const int column = F1Book().Col();
    // The list has 11 columns, so a cursor further right is ignored without a message.
    if (column >= 12 || !NotPaginated())
        return;
    // The sign carries the direction: column 6 sorts upwards as 6 and downwards as -6.
    SortChargeSheet(F1Book(), column * sign);
}

void TfrmChargeElabe::SortByField(int column)
{
    // The column is passed as a positive number, so the field sorts are always ascending.
    if (NotPaginated())
        SortChargeSheet(F1Book(), column);
}

QWidget* CreateChargeElabe(QWidget* owner)
{
    // The parent is the owner's top-level window; without an owner the form has no parent and Qt
    // will not delete it along with another widget.
    return new TfrmChargeElabe(owner ? owner->window() : nullptr);
}

} // namespace costofgoods
