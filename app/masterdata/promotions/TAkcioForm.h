// The promotions (ERT02): the list "Akció lista" over AKCIOK by partner,
// article and start date, with the current promotion's partner and article
// below it; "&Uj" adds ticked partners by ticked articles, "&Módosít"
// changes the current one, "&Törlés" deletes the selected ones.
#pragma once

#include "schema/records/AKCIOK.h"

#include <QDialog>

#include <memory>

class QLabel;
class TAkcioModForm;
class TAkcioUjForm;
class TBlstd;
class TTopFile;
class TTopMan;
class TXButton;

class TAkcioForm : public QDialog {
    Q_OBJECT
public:
    explicit TAkcioForm(QWidget* owner);
    ~TAkcioForm() override;

    TBlstd* blAkciok = nullptr;
    QLabel* SbUgyfel = nullptr;
    QLabel* SbCikk = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnTorol = nullptr;
    TXButton* BtnPardon = nullptr;
    TAkcioUjForm* UjForm = nullptr;
    TAkcioModForm* ModForm = nullptr;

    void BtnUjClick();
    void BtnModosClick();
    void BtnTorolClick();
    // The list from its first page again.
    void Reload();

private:
    void ShowCurrent();

    std::unique_ptr<TTopMan> man_;
    TTopFile* akciok_ = nullptr;
    schema::AKCIOK_Record buffer_{};
};

QWidget* CreateAkcioForm(QWidget* owner);
