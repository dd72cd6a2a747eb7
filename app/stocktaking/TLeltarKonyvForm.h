// "Leltár bizonylatok értékelése" (LKON): the evaluation workbook of a
// stock-taking read in, its counted quantities corrected ("&Leltározás"
// writes them into the count sheets, in one transaction), priced
// ("Értékek") and posted as "Z" stock vouchers ("&Könyvelés"). The rules
// are EvaluationWorkbook, CountCorrections and CountPosting. On a row the
// user adds, "&Lista" picks its article and, on a location-managed
// warehouse's sheet, its box.
#pragma once

#include "app/stocktaking/TWorkbookWindow.h"
#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/EvaluationWorkbook.h"

#include <memory>
#include <set>
#include <vector>

class QTreeWidget;
class TCikkLista;

namespace stock {
class TLokDM;
}

namespace stocktaking {

class TLeltarKonyvForm : public TWorkbookWindow {
    Q_OBJECT
public:
    explicit TLeltarKonyvForm(QWidget* owner);
    ~TLeltarKonyvForm() override;

    QTreeWidget* XLVLeltar;
    QComboBox* Keszletar;
    TXButton* BtnRendben1;
    TXButton* XButton1;
    TXButton* BtnLista;
    TXButton* BtnLeltaroz;
    TXButton* BtnKonyvel;
    TXButton* BtnRendezes;

    void BtnRendben1Click();
    void XButton1Click();
    // "&Lista" only where RowPickAt offers a pick at the active cell.
    void LBookSelChange();
    void BtnListaClick();
    void BtnLeltarozClick();
    void BtnKonyvelClick();

protected:
    // A workbook just read is locked but for the counted quantities.
    bool WorkbookRead() override;

private:
    bool Chosen(TStockTaking& chosen) const;
    bool LocationSheet();
    void EntryAboutToStore(int row, int col);
    void EntryStored(int row, int col);

    std::unique_ptr<stock::TLokDM> location_;
    // The stock-moving articles that are not void; made at the first pick.
    TCikkLista* articleList_ = nullptr;
    std::vector<TStockTaking> stockTakings_;
    std::set<TEditedRow> edited_;
    // The counted quantity and difference of the row being edited, as they
    // were before the entry.
    double oldCounted_ = 0;
    double oldDifference_ = 0;
};

QWidget* CreateLeltarKonyvForm(QWidget* owner);

} // namespace stocktaking
