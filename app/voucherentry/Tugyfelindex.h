// "Ügyfélindexek": the partner index values (UGYFIN) to pick for the
// partner manager's filter. "&Rendben" replaces the owner's result table
// by the chosen values, each blank-padded to 30 characters.
#pragma once

#include <QDialog>

#include <memory>

class QListWidget;
class TImemFile;
class TTopFile;
class TXButton;

class Tugyfelindex : public QDialog {
    Q_OBJECT
public:
    // result: the owner's table, replaced on "&Rendben".
    Tugyfelindex(QWidget* owner, TTopFile& ugyfin, std::unique_ptr<TImemFile>& result);

    QListWidget* ListBox = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    void BtnRendbenClick();

private:
    std::unique_ptr<TImemFile>& result_;
};
