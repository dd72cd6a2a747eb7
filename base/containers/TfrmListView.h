// "Lista megjelenítő": a list of ";"-separated lines shown as columns.
#pragma once

#include <QDialog>

class QTreeWidget;
class TBtnPardon;

class TfrmListView : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListView(QWidget* parent = nullptr);
    ~TfrmListView() override;

    // Line 0 the column letters, line 1 the captions, then one row a line.
    void Fill(const QString& caption, const QStringList& lines);
    QString ColumnLetters() const { return letters_; }

    QTreeWidget* LVLista;
    TBtnPardon* BtnPardon1;

private:
    QString letters_;
};
