/*
 * Evaluates the ordered cells of a designed list into a copy of its workbook. RunList and
 * RunListCell both go through Run, where row 0 stands for the whole list. Run makes the viewer,
 * copies the design into it and hands its sheet to a TDesignThread, which asks the engine for one
 * cell after another and writes each result back on the window thread. The engine is shared by
 * both threads, so the worker lends it its own entries and message list for the length of DoWork.
 */
#include "app/designedlists/TDesignRun.h"

#include "app/designedlists/engine/TDesignCom.h"
#include "base/containers/TXThread.h"
#include "base/containers/TfrmThread.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/report/SheetHelpers.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"

#include <QApplication>

#include <vector>

namespace designedlists {

namespace {

class TDesignThread : public TXThread {
public:
    // Runs on the caller's thread, so the order and the design entries are copied before the
    // worker starts.
    TDesignThread(TDesignCom& engine, TF1Book6& target, int row, int col)
        : engine_(engine), target_(target), order_(engine.Order()), entries_(engine.CopyDesignEntries()),
          row_(row), col_(col)
    {
    }

protected:
    void DoWork() override
    {
        // Messages gather here while the cells run and are handed over together at the end.
        QStringList messages;
        engine_.UseDesignEntries(&entries_);
        engine_.CollectMessages(&messages);
        if (row_ > 0) {
            Position = 0;
            SetActionText(Tr(QStringLiteral("rsElokeszites=Előkészítés...")));
            for (const TOrderEntry& entry : order_)
                if (entry.Row == row_ && entry.Col == col_) {
                    Evaluate(entry, messages);
                    break;
                }
        } else {
            // A cancel is noticed between cells only: the cell in hand is finished first. With 40
            // cells Position goes from 0 to 39 against a maximum of 40.
            for (size_t j = 0; j < order_.size() && !Terminated(); ++j) {
                Position = int(j);
                Evaluate(order_[j], messages);
            }
        }
        // The engine outlives this call, so it must not keep pointers to the thread's entries or
        // the local list.
        engine_.UseDesignEntries(nullptr);
        engine_.CollectMessages(nullptr);
        for (const QString& message : messages)
            AddMessage(message);
    }

private:
    void Evaluate(const TOrderEntry& entry, QStringList& messages)
    {
        const QString cell = CellName(entry.Row, entry.Col);
        SetActionText(QStringLiteral("%1 - %2").arg(cell, entry.Text).left(255));
        QString result;
        try {
            result = engine_.EvaluateCell(entry.Text, entry.Row, entry.Col);
        } catch (const EBorvikaException& error) {
            // A failed cell leaves its message with the cell's name and writes no result; the loop
            // goes on to the next cell.
            messages << QStringLiteral("%1 (%2)").arg(error.Message(), cell);
            return;
        } catch (const std::exception&) {
            messages << Tr(QStringLiteral("rsErrorCell=Hiba a cella feldolgozása közben (%1)")).arg(cell);
            return;
        }
        // The lambda holds entry and result by reference, so it has to finish before Evaluate
        // returns.
        Synchronize([&] { target_.SetEntry(entry.Row, entry.Col, result); });
    }

    TDesignCom& engine_;
    TF1Book6& target_;
    const std::vector<TOrderEntry> order_;
    const TDesignEntries entries_;
    const int row_;
    const int col_;
};

TF1Form* Run(TDesignCom& engine, int row, int col)
{
    auto* viewer = new TF1Form(QApplication::activeWindow());
    viewer->setWindowTitle(engine.ListName);
    TF1Book6& sheet = viewer->F1Book();
    if (engine.Book())
        sheet.CopyAll(*engine.Book());
    // The copy is open to editing, the reverse of the protection OpenListAndTemplate puts on the
    // design.
    sheet.SetEnableProtection(false);
    sheet.SetAllowDelete(true);
    TfrmThread progress;
    progress.SetTitle(Tr(QStringLiteral("rsFeldolgozas=Feldolgozás...")));
    progress.SetMax(int(engine.Order().size()));
    // A cancelled thread may still be between two cells, writing one through
    // the window thread: it ends before the sheet goes.
    const bool completed = progress.ExecuteToEnd(new TDesignThread(engine, sheet, row, col));
    if (!completed) {
        delete viewer;
        return nullptr;
    }
    if (row > 0)
        sheet.SetActiveCell(row, col);
    viewer->show();
    // AfterRun belongs to a completed run of the whole list; a single cell skips it.
    if (row <= 0)
        engine.AfterRun();
    return viewer;
}

} // namespace

TF1Form* RunList(TDesignCom& engine)
{
    return Run(engine, 0, 0);
}

TF1Form* RunListCell(TDesignCom& engine, int row, int col)
{
    return Run(engine, row, col);
}

} // namespace designedlists
