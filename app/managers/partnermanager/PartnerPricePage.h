// "Ár": the current partner's prices of articles at the quantity breaks of
// a workbook the user gives. Row 6 holds the breaks in columns 3, 6, 9, ...;
// "Á&rlista" writes from row 7 one row per article: code, name and, for each
// break, the partner's list price, the price an invoice would charge at
// that break, and the discount between them, gross of VAT on request. The
// sheet is read and written in the formats the sheet model knows, and
// reworked in the sheet exchange window.
#pragma once

#include "app/managers/partnermanager/PartnerPage.h"
#include "schema/records/CTORZS.h"

#include <QList>

#include <memory>

class QCheckBox;
class QEvent;
class TCikkLista;
class TF1Book6;
class TllProcessBar;
class TSheetView;
class TSuperIO;
class TXButton;

class TPartnerPricePage : public TPartnerPage {
public:
    // The sheet layout.
    static constexpr int BreakRow = 6;
    static constexpr int FirstPriceRow = 7;
    static constexpr int FirstBreakCol = 3;
    static constexpr int ColumnsPerBreak = 3;  // list price, break price, discount
    // The settings record keeps the workbook's name in this many bytes.
    static constexpr int StoredNameLength = 100;

    TPartnerPricePage(const TPartnerManagerContext& context, QWidget* parent);
    ~TPartnerPricePage() override;

    // The page prices for the partner; nothing is computed until "Á&rlista".
    void LoadPartner(const schema::UGYFEL_Record& partner) override;

    // The workbook named in the window's settings record, read when the
    // window is shown; a missing, damaged or foreign file is told and leaves
    // an empty sheet. An empty name reads nothing.
    void OpenStoredWorkbook(const QString& fileName);
    // The name for the settings record: the stored one, or the workbook last
    // read by "Beolvas".
    QString WorkbookFileName() const { return workbookName_; }

    TF1Book6& Book() { return *book_; }

    TSuperIO* ArCikk = nullptr;
    QCheckBox* ChkBrutto = nullptr;
    TSheetView* ArF1Book = nullptr;
    TXButton* BtnFeldolg1 = nullptr;  // "Beolvas"
    TXButton* BtnSave = nullptr;      // "Kiírás"
    TXButton* BtnArLista = nullptr;   // "Á&rlista"
    TXButton* XButton1 = nullptr;     // "&Kiegészít"
    TXButton* BtnLista2 = nullptr;    // "&Lista"
    TllProcessBar* ProcessBar1 = nullptr;

    // Leaving "Cikk": false (told, the field keeps the focus) for a code
    // that is no article.
    bool ArCikkExit();
    void BtnLista2Click();
    // Takes the article chosen in the list into "Cikk"; false without a choice.
    bool ArticlePicked();
    void BtnFeldolg1Click();
    void BtnArListaClick();
    void BtnSaveClick();
    void XButton1Click();

    // Reads the workbook into the sheet with its headings and grid lines
    // off; false (told) when it cannot be read, the sheet then as it was.
    bool ReadWorkbook(const QString& path);
    // Writes the sheet in the format of the save dialog's entry (from 1),
    // the name given that entry's extension; the old formats are refused.
    // False (told) when nothing was written.
    bool WriteWorkbook(const QString& typed, int entry);

protected:
    // The article list's choice arrives when the window is active again.
    void changeEvent(QEvent* event) override;

private:
    bool ReadArticle(const QByteArray& code, schema::CTORZS_Record& article);
    // The articles of the head's group by the group key (3, 4 or 5).
    void ListGroupArticles(int key, const schema::CTORZS_Record& head, QList<schema::CTORZS_Record>& articles);
    QList<schema::CTORZS_Record> ArticlesToPrice();
    struct TPriceRun;
    void WritePriceRow(const schema::CTORZS_Record& article, const TPriceRun& run);

    std::unique_ptr<TF1Book6> book_;
    schema::UGYFEL_Record partner_{};
    QString workbookName_;
    // The save dialog's entry that writes what was read.
    int saveEntry_ = 2;
    TCikkLista* articleList_ = nullptr;  // owned by the page
    schema::CTORZS_Record chosenArticle_{};
    int row_ = FirstPriceRow;
};
