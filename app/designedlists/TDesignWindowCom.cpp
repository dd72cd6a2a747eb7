/*
 * Gives the list engine its windows and views: the function notes, the order tree, the menu of
 * recent lists, the sheet of cell parameters and the modal exchange dialogs. The notes and the
 * parameter sheet are windows without a parent, held through QPointer, so the engine deletes them
 * itself and notices when one has gone earlier. The order tree and the recent menu belong to the
 * caller and are only refilled here.
 */
#include "app/designedlists/TDesignWindowCom.h"

#include "app/designedlists/TfrmDesExport.h"
#include "app/designedlists/TfrmDesImport.h"
#include "app/designedlists/TfrmFuncNote.h"
#include "app/designedlists/TfrmRecurs.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/report/SheetHelpers.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"

#include "app/users/TBorvikaDM.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QTreeWidget>

namespace designedlists {

TDesignWindowCom::TDesignWindowCom() = default;

TDesignWindowCom::~TDesignWindowCom()
{
    // A QPointer whose window is already gone is null, and deleting null does nothing.
    delete notes_.data();
    delete cellSheet_.data();
}

void TDesignWindowCom::ShowFunctionNotes()
{
    // The notes are filled only when the window is made; later calls just bring it to the front.
    if (!notes_) {
        notes_ = new TfrmFuncNote();
        notes_->Fill(*this);
    }
    notes_->show();
    notes_->raise();
}

void TDesignWindowCom::FillOrderView(QTreeWidget* view) const
{
    view->clear();
    for (const TOrderEntry& entry : Order()) {
        auto* item = new QTreeWidgetItem(QStringList{entry.Text, CellName(entry.Row, entry.Col)});
        item->setIcon(0, BorvikaDM().Image(0));
        // QPoint is x then y, so the column comes first: row 5, column 2 is kept as QPoint(2, 5),
        // and a reader takes the row from y().
        item->setData(0, Qt::UserRole, QPoint(entry.Col, entry.Row));
        view->addTopLevelItem(item);
    }
}

void TDesignWindowCom::FillRecentMenu(QMenu* menu, const std::function<void(int32_t listId)>& onClick) const
{
    constexpr int kListImage = 19;
    menu->clear();
    int number = 0;
    for (const auto& [name, id] : RecentLists()) {
        // The id is looked up by name at each fill; the remembered id serves only when there is no
        // data module.
        const int32_t listId = DataModule() ? DataModule()->ListIdOfName(name) : id;
        QAction* item = menu->addAction(BorvikaDM().Image(kListImage), QStringLiteral("&%1 - %2").arg(++number).arg(name));
        item->setData(listId);
        // The callback and the id are captured by value, since the action is clicked long after
        // this call has returned.
        QObject::connect(item, &QAction::triggered, menu, [onClick, listId] { onClick(listId); });
    }
    menu->setEnabled(number > 0);
}

TF1Form* TDesignWindowCom::ShowCellDataSheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each call builds a new sheet from the current cells, and the viewer of the call before goes
    // first.
    delete cellSheet_.data();
    cellSheet_ = new TF1Form(nullptr);
    TF1Book6& book = cellSheet_->F1Book();
    // The header callback needs the writer, and the writer takes the callback in its constructor.
    // The pointer, captured by reference, closes that circle and must be set before the first page
    // begins.
    TF1Pri* pri = nullptr;
    auto pageHead = [&] {
        pri->WritePageHeader(Tr(QStringLiteral("rsTempAssign=Sablon-összerendelés")), QStringLiteral("DesignCom"));
        pri->StyleColumnHeader(1, pri->ColCount, pri->Book->Row(), 1);
        pri->WriteRow(1,
                      QStringLiteral("Cella|Szöveg|Dátumtól|Dátumig|Cikk|Partner|Munkaszám|Főkönyvi szám|Mozgáskód|Általános"),
                      QStringLiteral("cccccccccc"));
        pri->NewLine();
    };
    TF1Pri writer(book, pageHead, QStringLiteral("10,10,10,10,10,10,10,10,10,10"), false);
    pri = &writer;
    writer.NewPage(false);
    // A date of 0 means none and gives a blank cell, as a movement code of 0 does below.
    auto date = [](double value) { return value == 0 ? QString() : DesignDateText(value); };
    for (const auto& [position, cell] : Cells) {
        writer.WriteCell(1, CellName(cell.Row, cell.Col), 6);
        writer.WriteCell(2, CellText(cell.Row, cell.Col), 6);
        writer.WriteCell(3, date(cell.DatumTol), 6);
        writer.WriteCell(4, date(cell.DatumIg), 6);
        writer.WriteCell(5, cell.Cikk.trimmed(), 6);
        writer.WriteCell(6, cell.Partner.trimmed(), 6);
        writer.WriteCell(7, cell.Munkaszam.trimmed(), 6);
        writer.WriteCell(8, cell.Fkv.trimmed(), 6);
        if (cell.Mozgaskod != 0)
            writer.WriteInt(9, cell.Mozgaskod, 0);
        writer.WriteCell(10, cell.Altalanos, 6);
        writer.NewLine();
    }
    QApplication::restoreOverrideCursor();
    cellSheet_->show();
    return cellSheet_;
}

void TDesignWindowCom::ShowRecursiveCells()
{
    TfrmRecurs::ShowPending(Book(), Pending());
}

void TDesignWindowCom::ExportLists()
{
    // Checked before the window is made, so an empty store gives the message alone.
    if (DataModule()->ListNames().empty())
        throw EBorvikaException(Tr(QStringLiteral("rsNoExportableList=Nincs exportálható lista")));
    TfrmDesExport window(QApplication::activeWindow(), *this);
    ShowModalScripted(&window);
}

void TDesignWindowCom::ImportLists()
{
    TfrmDesImport window(QApplication::activeWindow(), *this);
    ShowModalScripted(&window);
}

} // namespace designedlists
