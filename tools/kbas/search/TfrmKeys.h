// "Kulcsszó lista": a keyword to search for, picked from every keyword of
// the database. The caller fills Keywords; the list sorts them as the user's
// locale does, without regard to case.
#pragma once

#include <QDialog>
#include <QStringList>

class QListView;
class QPushButton;
class QStringListModel;

namespace kbas {

class TfrmKeys : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKeys(QWidget* parent = nullptr);

    QStringList Keywords;
    // The selected row's keyword; empty without one.
    QString Selected() const;

    QListView* lvKeys;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringListModel* model_;
};

} // namespace kbas
