// "Leltár bizonylatok értékelése" (LKON): the evaluation workbook of a
// stock-taking read in, its counted quantities corrected ("&Leltározás"
// writes them into the count sheets, in one transaction), priced
// ("Értékek") and posted as "Z" stock vouchers ("&Könyvelés"). The rules
// are EvaluationWorkbook, CountCorrections and CountPosting. On a row the
// user adds, "&Lista" picks its article and, on a location-managed
// warehouse's sheet, its box.
#pragma once

#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/EvaluationWorkbook.h"

#include <QDialog>

#include <memory>
#include <set>
#include <vector>

class QComboBox;
class QTreeWidget;
class TCikkLista;
class TF1Book6;
class TSheetView;
class TTopMan;
class TXButton;

namespace stock {
class TLokDM;
}

namespace stocktaking {

class TLeltarKonyvForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarKonyvForm(QWidget* owner);
    ~TLeltarKonyvForm() override;

    QTreeWidget* XLVLeltar;
    TSheetView* LBook;
    QComboBox* Keszletar;
    TXButton* BtnFeldolg;
    TXButton* BtnRendben1;
    TXButton* XButton1;
    TXButton* BtnLista;
    TXButton* BtnLeltaroz;
    TXButton* BtnKonyvel;
    TXButton* BtnPardon1;
    TXButton* BtnRendezes;

    TF1Book6& Book() { return *book_; }
    // The file behind "Beolvasás" and "Kiírás"; false with the message shown
    // (a damaged file leaves the open workbook as it was).
    bool ReadWorkbook(const QString& path);
    bool WriteWorkbook(const QString& path, int fileType);

    void BtnFeldolgClick();
    void BtnRendben1Click();
    void XButton1Click();
    // "&Lista" only where RowPickAt offers a pick at the active cell.
    void LBookSelChange();
    void BtnListaClick();
    void BtnLeltarozClick();
    void BtnKonyvelClick();

private:
    bool Chosen(TStockTaking& chosen) const;
    bool LocationSheet();
    void EntryAboutToStore(int row, int col);
    void EntryStored(int row, int col);

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<stock::TLokDM> location_;
    std::unique_ptr<TF1Book6> book_;
    // The stock-moving articles that are not void; made at the first pick.
    TCikkLista* articleList_ = nullptr;
    std::vector<TStockTaking> stockTakings_;
    std::set<TEditedRow> edited_;
    // The counted quantity and difference of the row being edited, as they
    // were before the entry.
    double oldCounted_ = 0;
    double oldDifference_ = 0;
    QString path_;
};

QWidget* CreateLeltarKonyvForm(QWidget* owner);

} // namespace stocktaking
