// "Minimumkészlet-kezelés": the grid of the minimum-stock records of a
// filter, where rows are added, changed and removed and saved as a whole.
#pragma once

#include "app/orders/minstock/TMinKeszlet.h"

#include "app/picklists/common/TopSL.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QAction;
class TCustomSuperGrid;
class TXButton;

namespace minstock {

class TfrmMinKeszlet02 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMinKeszlet02(QWidget* owner);
    ~TfrmMinKeszlet02() override;

    // Sets the filters, loads and shows the window modally; true on OK.
    bool ShowFiltered(const QString& warehouse, const QString& article, TDateTime periodEnd, TDateTime periodStart);

    TMinKeszlet& Engine() { return *engine_; }
    TCustomSuperGrid* sgTetelek = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnTorles = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    void alListaExecute();
    void alUjExecute();
    void alTorlesExecute();
    void alRendbenExecute();

    // What the pick lists' first phase admits (also the grid's edit check).
    bool PartnerFilter(const void* partner) const;
    bool ArticleFilter(const void* article) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool RowComplete(int row) const;
    bool NewBegin(int row);
    void CellEnter(int col);
    void EditEnd(int col, int row);
    void FillFilterCodes(int row);

    std::unique_ptr<TMinKeszlet> engine_;
    std::unique_ptr<TUgyfelSegedLista> partnerList_;
    std::unique_ptr<TCikkSegedLista> articleList_;
    QPointer<QWidget> lastEntered_;
};

} // namespace minstock
