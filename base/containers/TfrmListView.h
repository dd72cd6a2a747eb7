// "Lista megjelenítő": a list of ";"-separated lines shown as columns;
// "Nyomtat" puts the list into a sheet window, where it is printed.
#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class TBtnPardon;
class TF1Form;

class TfrmListView : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListView(QWidget* parent = nullptr);
    ~TfrmListView() override;

    // Line 0 the column letters, line 1 the captions, then one row a line.
    void Fill(const QString& caption, const QStringList& lines);
    QString ColumnLetters() const { return letters_; }
    // The sheet window of the list, titled and coded by the caption; shown
    // without waiting.
    TF1Form* btnPrintClick();

    QTreeWidget* LVLista;
    QPushButton* btnPrint;
    TBtnPardon* BtnPardon1;

private:
    QString letters_;
};
