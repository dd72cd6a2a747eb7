// "Ikonok": the icons of the library, one to pick for a topic. "Új &ikon"
// adds an icon file under its file name, F2 renames the selected icon,
// "Törlés" removes it (its slot stays), "&Rendben" takes the selected one.
#pragma once

#include "tools/kbas/icons/TIconBook.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kbas {

class TfrmIcon : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIcon(const QString& libraryFile, QWidget* parent = nullptr);

    // Opens the library and lists its icons; false, after the error box,
    // when the file cannot be opened.
    bool Load();
    // The library index taken by "&Rendben"; -1 for none.
    int ChosenIndex() const { return chosen_; }

    void AddIcon();
    void RemoveIcon();

    QListWidget* lvIcons;
    QPushButton* btnNewIcon;
    QPushButton* btnDelete;
    QPushButton* btnOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill(int selectIndex);
    void Renamed(QListWidgetItem* item);
    int SelectedIndex() const;

    QString libraryFile_;
    TIconBook book_;
    int chosen_ = -1;
    bool filling_ = false;
};

} // namespace kbas
