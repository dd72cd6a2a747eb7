// "Helyettesítő cikkek listája": the substitutes of an article with their
// stock in every warehouse; "&Rendben" takes the chosen one.
#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QTreeWidget;
class TTopFile;
class TXButton;

class TSameItems : public QDialog {
    Q_OBJECT
public:
    explicit TSameItems(QWidget* owner);
    ~TSameItems() override;

    QLabel* Fejlec = nullptr;
    QTreeWidget* XLV = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The substitutes of the article (8 characters) in the warehouse, or in
    // every warehouse with "??????".
    void LoadSubstitutes(TTopFile& ctorzs, TTopFile& ugyfel, const QByteArray& article, const QByteArray& warehouse,
                         TTopFile& akeszl);
    // The chosen article's code, 8 blanks when none.
    QByteArray SelectedArticle() const;
};
