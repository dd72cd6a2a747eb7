// "Helyettesítő cikkek listája": the substitutes of an article with their
// stock, one chosen for the item row's article.
#pragma once

#include <QByteArray>
#include <QDialog>

#include <vector>

class QTreeWidget;
class TTopFile;
class TXButton;

class TSameItems : public QDialog {
    Q_OBJECT
public:
    explicit TSameItems(QWidget* owner);

    QTreeWidget* XLV = nullptr;  // "Kód", "Megnevezés", "Raktár", "Mennyiség"
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The substitutes of the article with their stock in the warehouse
    // ("??????": every warehouse holding some).
    void LoadSubstitutes(TTopFile& ctorzs, TTopFile& ugyfel, const QByteArray& article, const QByteArray& warehouse,
                         TTopFile& akeszl);
    // The chosen article's code; 8 blanks when none is chosen.
    QByteArray SelectedArticle() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    std::vector<QByteArray> articles_;  // per list row
};
