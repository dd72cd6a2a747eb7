// The engine as the designer and the runner own it: the function catalogue
// and the recursive-cells window open from it.
#pragma once

#include "app/designedlists/TfrmFuncNote.h"
#include "app/designedlists/engine/TDesignCom.h"

#include <QPointer>

#include <functional>

class QMenu;
class QTreeWidget;
class TF1Form;

namespace designedlists {

class TDesignWindowCom : public TDesignCom {
public:
    TDesignWindowCom();
    ~TDesignWindowCom() override;

    // Made on first use and kept while the engine lives; a second request
    // shows the same window.
    void ShowFunctionNotes() override;
    TfrmFuncNote* FunctionNotes() const { return notes_; }
    // One item an ordered cell in the order of evaluation: its text, its
    // name, its row and column as the item's data.
    void FillOrderView(QTreeWidget* view) const;
    // One item a recent list, "&1 - name" on, its data the list's id in the
    // store now (a list deleted since gets the next new id, which opens none).
    void FillRecentMenu(QMenu* menu, const std::function<void(int32_t listId)>& onClick) const;
    // "Sablon-összerendelés": the cell parameters of the current template as
    // a sheet, one row a cell; the viewer closes with the engine.
    TF1Form* ShowCellDataSheet();
    // The export and import windows, shown modally; without a list to
    // export, "Nincs exportálható lista" is raised instead.
    void ExportLists();
    void ImportLists();

protected:
    void ShowRecursiveCells() override;

private:
    QPointer<TfrmFuncNote> notes_;
    QPointer<TF1Form> cellSheet_;
};

} // namespace designedlists
