// "Postakönyv előkészítő": the items gathered for a mail book, one row
// each (the box, the filing number, the identifier; a document's sender and
// addressee beside them), the item id in the row's data. "&Törlés" drops
// the selected row; "&Feldolgozás" hands the rest back.
#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QTreeWidget;
class TBtnFeldolg;
class TBtnPardon;
class TBtnTorol;

namespace processes {

class TFrmPostakonyv : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPostakonyv(QWidget* owner);

    // A row for the item unless one is already gathered for it; texts are
    // the columns from "Doboz" on.
    void AddRow(int32_t itemId, const QStringList& texts);
    std::vector<int32_t> ItemIds() const;
    bool Holds(int32_t itemId) const;
    void RemoveItem(int32_t itemId);
    void Clear();
    // "&Törlés": the selected row goes.
    void RemoveSelected();

    QTreeWidget* LvPostaelo = nullptr;
    TBtnFeldolg* BtnFeldolg = nullptr;
    TBtnTorol* BtnTorol = nullptr;
    TBtnPardon* BtnPardon = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace processes
