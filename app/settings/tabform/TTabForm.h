// The report-table editor: a ".TAB" table of the ledger's report generator
// in a grid of chapters, numbered lines and separators. Inserting and
// deleting rows renumber the ids and the formulas' references; a row a
// formula refers to is not deleted; cells that must stay empty are kept so.
#pragma once

#include "app/settings/tabform/ReportTable.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;

class TTabForm : public QDialog {
    Q_OBJECT
public:
    enum { ColId = 0, ColName = 1, ColFormula = 2 };

    // The folder without its trailing "/" and the file name; the table is
    // loaded when the window is shown.
    TTabForm(QWidget* owner, const QString& folder, const QString& fileName);
    ~TTabForm() override;

    QLineEdit* TabCaption;
    QTableWidget* TabGrid;
    QLabel* PositionPanel;
    QLabel* ModifiedPanel;
    QMenu* MnuSzurok;

    const TReportTable& Table() const { return table_; }
    QString FilePath() const;
    bool Modified() const { return modified_; }

    void LoadTable();
    // Writes the file whole; false after the message of a failed write.
    bool SaveTable();
    void NewTable();
    void NewLine();
    void NewSeparator();
    void NewChapter(bool pageBreak);
    void DeleteLine();
    void Undo();
    // Puts the text at the caret of the current cell's editor, in place of
    // its selection.
    void InsertIntoFormula(const QString& text);
    // "Cella lista": the ids and names of the numbered rows; the chosen id
    // goes into the formula. Beeps outside the formula column.
    void CellList();
    // Closes the window and opens the file in the text editor.
    void EditAsText();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus(QLayout* layout);
    void FillGrid(int currentRow, int currentColumn);
    void CellEdited(int row, int column);
    void CurrentCellChanged(int row, int column, int previousRow, int previousColumn);
    bool RefusesText(int row, int column) const;
    void SetModified(bool modified);
    void Refused(const TTabDeleteRefusal& refusal);
    QLineEdit* CellEditor() const;

    QString folder_;
    QString fileName_;
    TReportTable table_;
    QString enteredText_;
    bool modified_ = false;
    bool loaded_ = false;
    bool filling_ = false;
    bool editAsText_ = false;
};
