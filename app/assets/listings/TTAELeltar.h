// "Tárgyi eszköz leltár ív" (ESZK07): the inventory sheet of the location
// chosen with "&Lista" and of every location under it.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <QByteArray>

#include <functional>

class QLabel;

namespace assets {

class TTAELeltar : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TTAELeltar(QWidget* owner);

    QLabel* szervezet;
    // Opens the location chooser; true with the chosen location's 27-byte
    // path. Set by whoever makes the window.
    std::function<bool(QWidget* owner, QByteArray& path)> ChooseLocation;

    void BtnListaClick();
    // Takes the location as chosen.
    void SetLocation(const QByteArray& path);
    const QString& Chosen() const { return chosen_; }

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    QString chosen_;
};

QWidget* CreateTAELeltar(QWidget* owner);

} // namespace assets
