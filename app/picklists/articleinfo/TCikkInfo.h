// The article information list: every article of the year in one sortable,
// searchable view, one row per article and supplier line, with the columns
// the company chose in cikklis.par (CikkListLayout.h). The article pick list
// owns one, loads it once (at creation in the background, or when the user
// first asks for it) and positions itself on the article chosen here.
#pragma once

#include "app/picklists/articleinfo/CikkListLayout.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SZALIT.h"

#include <QByteArray>
#include <QDialog>
#include <QStringList>

#include <memory>

class QAbstractButton;
class QComboBox;
class TBtnKeres;
class TBtnPardon;
class TBtnRendben;
class TCikkInfoThread;
class TCtkiegx;
class TTopFile;
class TTopMan;
class TXDialog;
class TXListView;

// What the owning window gives the list; read once, at creation.
struct TCikkInfoOwner {
    QWidget* Window = nullptr;
    // The user-defined field columns need it; without one there are none.
    TCtkiegx* Extension = nullptr;
    // Disabled while the list loads, enabled again when loading ran to its end.
    QAbstractButton* ListButton = nullptr;
    bool LoadInBackground = false;
};

class TCikkInfo : public QDialog {
    Q_OBJECT
public:
    explicit TCikkInfo(const TCikkInfoOwner& owner);
    ~TCikkInfo() override;

    TXListView* LV = nullptr;
    QComboBox* SortIO = nullptr;
    TBtnKeres* BtnKeres = nullptr;
    TBtnRendben* BtnRendben = nullptr;
    TBtnPardon* BtnPardon = nullptr;
    TXDialog* XDialog = nullptr;

    const TCikkListLayout& Layout() const { return layout_; }
    // Three characters per column, in column order: "@00" code, "@01" name,
    // "@02" and "@03" the supplier columns, then the field codes.
    const QList<QByteArray>& ColumnCodes() const { return columnCodes_; }
    int ColumnOfCode(const QByteArray& code) const;  // -1 when none

    // Opens the two record files read-only and starts loading; the rows are
    // loaded once, later calls do nothing.
    void Load();
    bool Loading() const;
    bool Loaded() const { return loader_ != nullptr; }
    // Asks the loader to stop before the next article.
    void TerminateLoading();

    // After the window closed: the chosen article code (8 bytes,
    // blank-padded), or 8 zero bytes when none was chosen.
    QByteArray ChosenCode() const { return chosenCode_; }
    int SearchColumn() const { return searchColumn_; }

    // Steps of the loader, one article at a time.
    bool GetFirst();
    bool GetCikkNext();
    void LoadArticle();
    // Lets the view show the rows added so far.
    void ShowLoadedRows();
    void ThreadDone(bool terminated);

    void SetListaSort();
    void LVColumnClick(int column);
    void BtnKeresClick();
    // Selects the first row whose text in the search column is not smaller
    // than word (character order), the last row when none is; nothing in an
    // empty list.
    void SearchFor(const QString& word);
    void BtnRendbenClick();

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void AddColumns();
    bool LoadItem1();
    bool GetSzalitNext();
    void LoadItem2();
    void AddRow(const QString& supplierCode, const QString& supplierName);
    void SortByCode();
    int StandardChoice() const;
    int SelectedRow() const;

    TCikkInfoOwner owner_;
    TCikkListLayout layout_;
    QList<QByteArray> columnCodes_;
    QList<QByteArray> fieldColumns_;  // the field codes that got a column
    int searchColumn_ = 0;
    QByteArray chosenCode_ = QByteArray(8, '\0');

    std::unique_ptr<TTopMan> files_;
    TTopFile* ctorzs_ = nullptr;
    TTopFile* szalit_ = nullptr;
    std::unique_ptr<TCikkInfoThread> loader_;
    schema::CTORZS_Record cikk_{};
    schema::SZALIT_Record szalitRec_{};
    uint8_t cikkKey_[255] = {};
    uint8_t szalitKey_[255] = {};
    QString code_;
    QString name_;
    QStringList fieldTexts_;
};
