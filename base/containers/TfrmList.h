// "Lista": a pick list of texts; OK needs a chosen line while a selection is
// required ("Nincs kiválasztott elem").
#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;
class TBtnPardon;
class TBtnRendben;

class TfrmList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmList(QWidget* parent = nullptr);
    ~TfrmList() override;

    void SetPrompt(const QString& text);
    QString GetSelectedText() const;
    bool SelectionRequired = true;

    QLabel* lbCaption;
    QTreeWidget* List;
    TBtnRendben* BtnRendben1;
    TBtnPardon* BtnPardon1;

private:
    void Confirm();
};
